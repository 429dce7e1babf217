// Writing, probing and reading the binary image of a layout at the element
// budget: 256 records (keyboards of every kind, grid elements of every kind
// and two footswitches). Copying the layout record is the reference: it
// touches the same data without encoding it.

#include "support/SampleRecords.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace
{
using namespace samples;

/** 64 keyboards, 190 grid elements and two footswitches. */
Layout budgetLayout()
{
    return layoutOf (64, 190);
}

void BM_CopyLayoutRecord (benchmark::State& state)
{
    const auto layout = budgetLayout();
    for (auto _ : state)
    {
        Layout copy (layout);
        benchmark::DoNotOptimize (copy);
    }
}
BENCHMARK (BM_CopyLayoutRecord);

void BM_WriteLayoutImage (benchmark::State& state)
{
    const auto layout = budgetLayout();
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        ziku::DefaultBinWriter writer;
        const auto result = ziku::detail::serializeCustom (layout, writer);
        benchmark::DoNotOptimize (writer.data());
        bytes = result.count;
    }
    state.counters["bytesPerLayout"] = static_cast<double> (bytes);
    state.SetBytesProcessed (static_cast<std::int64_t> (state.iterations() * bytes));
}
BENCHMARK (BM_WriteLayoutImage);

void BM_ProbeLayoutImage (benchmark::State& state)
{
    const auto layout = budgetLayout();
    std::uint64_t bytes = 0;
    for (auto _ : state)
    {
        ziku::DefaultBinProbe probe;
        bytes = ziku::detail::serializeCustom (layout, probe).count;
        benchmark::DoNotOptimize (bytes);
    }
    state.counters["bytesPerLayout"] = static_cast<double> (bytes);
}
BENCHMARK (BM_ProbeLayoutImage);

void BM_ReadLayoutImage (benchmark::State& state)
{
    const auto image = imageOf (budgetLayout());
    for (auto _ : state)
    {
        Layout layout;
        ziku::DefaultBinSpanReader reader (image.data(), image.size());
        ziku::detail::deserializeCustom (layout, reader);
        benchmark::DoNotOptimize (layout);
    }
    state.counters["bytesPerLayout"] = static_cast<double> (image.size());
    state.SetBytesProcessed (static_cast<std::int64_t> (state.iterations() * image.size()));
}
BENCHMARK (BM_ReadLayoutImage);
} // namespace

BENCHMARK_MAIN();
