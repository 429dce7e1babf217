// Writing, probing and reading the binary image of a layout, against copying
// the image's bytes with memcpy in the same iterations (see BenchCompare.h).
// Layouts: a typical layout (two keyboards, twelve grid elements) at 1x, 4x
// and 16x its element counts, and one at the element budget of 256 records
// (64 keyboards of every kind, 190 grid elements of every kind and two
// footswitches).

#include "BenchCompare.h"
#include "support/SampleLayouts.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
using namespace sample_layouts;
using bench_compare::compare;

/** 0, 1, 2: a typical layout at 1x, 4x and 16x; 3: 256 records. */
const Layout& layoutFor (std::int64_t which)
{
    static const std::vector<Layout> layouts { layoutOf (2, 12), layoutOf (8, 48), layoutOf (32, 192), layoutOf (64, 190) };
    return layouts.at (static_cast<std::size_t> (which));
}

/** Times subject against copying the image with memcpy. */
template <typename Subject>
void againstMemcpy (benchmark::State& state, const Bytes& image, Subject&& subject)
{
    Bytes copy (image.size());
    compare (state, "memcpy", subject, [&]
             {
                 std::memcpy (copy.data(), image.data(), image.size());
                 benchmark::DoNotOptimize (copy.data()); });
    state.counters["bytes"] = static_cast<double> (image.size());
    state.SetBytesProcessed (static_cast<std::int64_t> (state.iterations() * image.size()));
}

void WriteLayoutImage (benchmark::State& state)
{
    const auto& layout = layoutFor (state.range (0));
    againstMemcpy (state, imageOf (layout), [&]
                   {
                       ziku::DefaultBinWriter writer;
                       benchmark::DoNotOptimize (ziku::detail::serializeCustom (layout, writer));
                       benchmark::DoNotOptimize (writer.data()); });
}

void ProbeLayoutImage (benchmark::State& state)
{
    const auto& layout = layoutFor (state.range (0));
    againstMemcpy (state, imageOf (layout), [&]
                   {
                       ziku::DefaultBinProbe probe;
                       benchmark::DoNotOptimize (ziku::detail::serializeCustom (layout, probe).count); });
}

void ReadLayoutImage (benchmark::State& state)
{
    const auto image = imageOf (layoutFor (state.range (0)));
    againstMemcpy (state, image, [&]
                   {
                       Layout layout;
                       ziku::DefaultBinSpanReader reader (image.data(), image.size());
                       ziku::detail::deserializeCustom (layout, reader);
                       benchmark::DoNotOptimize (layout); });
}

void layouts (benchmark::internal::Benchmark* b)
{
    b->ArgName ("layout")->UseManualTime();
    for (int i = 0; i < 4; ++i)
        b->Arg (i);
}

// layout 0, 1, 2: typical layout at 1x, 4x, 16x; 3: 256 records.
BENCHMARK (WriteLayoutImage)->Apply (layouts);
BENCHMARK (ProbeLayoutImage)->Apply (layouts);
BENCHMARK (ReadLayoutImage)->Apply (layouts);
} // namespace

BENCHMARK_MAIN();
