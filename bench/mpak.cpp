// mpak against zlib (level 6) on the same binary layout images in the same
// run: compression and decompression speed, and the compression ratio of each
// (original size / compressed size) as a counter. The images are those of a
// typical layout and of a layout at the element budget of 256 records.
#include "model/mpak.h"
#include "support/SampleRecords.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace
{
using namespace samples;

/** Two keyboards, twelve grid elements and two footswitches. */
const Bytes& typicalImage()
{
    static const Bytes image = imageOf (layoutOf (2, 12));
    return image;
}

/** 16 keyboards, 238 grid elements and two footswitches: 256 records. */
const Bytes& budgetImage()
{
    static const Bytes image = imageOf (layoutOf (16, 238));
    return image;
}

const Bytes& imageFor (const benchmark::State& state)
{
    return state.range (0) == 0 ? typicalImage() : budgetImage();
}

Bytes mpakCompress (const Bytes& input)
{
    Bytes out (mpak::details::storedFormSize (input.size()));
    out.resize (mpak::details::compress_inplace_all (input.data(), input.size(), out.data()));
    return out;
}

Bytes zlibCompress (const Bytes& input)
{
    auto size = compressBound (static_cast<uLong> (input.size()));
    Bytes out (size);
    compress2 (out.data(), &size, input.data(), static_cast<uLong> (input.size()), 6);
    out.resize (size);
    return out;
}

void report (benchmark::State& state, std::size_t original, std::size_t compressed)
{
    state.SetBytesProcessed (static_cast<std::int64_t> (state.iterations() * original));
    state.counters["ratio"] = static_cast<double> (original) / static_cast<double> (compressed);
    state.counters["bytes"] = static_cast<double> (original);
}

void MpakCompress (benchmark::State& state)
{
    const auto& input = imageFor (state);
    Bytes out (mpak::details::storedFormSize (input.size()));
    std::size_t size = 0;
    for (auto _ : state)
    {
        size = mpak::details::compress_inplace_all (input.data(), input.size(), out.data());
        benchmark::DoNotOptimize (out.data());
    }
    report (state, input.size(), size);
}

// zlib keeps one stream and resets it for every image, so that its numbers
// measure compression rather than the set-up of its 256 KiB of state.
void ZlibCompress (benchmark::State& state)
{
    const auto& input = imageFor (state);
    Bytes out (compressBound (static_cast<uLong> (input.size())));
    z_stream stream {};
    deflateInit (&stream, 6);
    for (auto _ : state)
    {
        deflateReset (&stream);
        stream.next_in = const_cast<Bytef*> (input.data());
        stream.avail_in = static_cast<uInt> (input.size());
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt> (out.size());
        if (deflate (&stream, Z_FINISH) != Z_STREAM_END)
            state.SkipWithError ("zlib compression failed");
        benchmark::DoNotOptimize (out.data());
    }
    report (state, input.size(), stream.total_out);
    deflateEnd (&stream);
}

void MpakDecompress (benchmark::State& state)
{
    const auto& input = imageFor (state);
    const auto packed = mpakCompress (input);
    Bytes out (input.size());
    for (auto _ : state)
    {
        const auto size = mpak::decompress (packed.data(), packed.size(), out.data(), out.size());
        if (size != input.size())
            state.SkipWithError ("mpak round trip failed");
        benchmark::DoNotOptimize (out.data());
    }
    report (state, input.size(), packed.size());
}

void MpakStreamingDecompress (benchmark::State& state)
{
    const auto& input = imageFor (state);
    const auto packed = mpakCompress (input);
    for (auto _ : state)
    {
        mpak::OnlineDecompressor decoder (packed.data(), packed.size(), input.size());
        unsigned sum = 0;
        while (const auto next = decoder.GetNext())
            sum += next;
        benchmark::DoNotOptimize (sum);
    }
    report (state, input.size(), packed.size());
}

void ZlibDecompress (benchmark::State& state)
{
    const auto& input = imageFor (state);
    const auto packed = zlibCompress (input);
    Bytes out (input.size());
    z_stream stream {};
    inflateInit (&stream);
    for (auto _ : state)
    {
        inflateReset (&stream);
        stream.next_in = const_cast<Bytef*> (packed.data());
        stream.avail_in = static_cast<uInt> (packed.size());
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt> (out.size());
        if (inflate (&stream, Z_FINISH) != Z_STREAM_END || stream.total_out != input.size())
            state.SkipWithError ("zlib round trip failed");
        benchmark::DoNotOptimize (out.data());
    }
    report (state, input.size(), packed.size());
    inflateEnd (&stream);
}

// Argument 0: typical layout; 1: layout at the element budget.
BENCHMARK (MpakCompress)->Arg (0)->Arg (1);
BENCHMARK (ZlibCompress)->Arg (0)->Arg (1);
BENCHMARK (MpakDecompress)->Arg (0)->Arg (1);
BENCHMARK (MpakStreamingDecompress)->Arg (0)->Arg (1);
BENCHMARK (ZlibDecompress)->Arg (0)->Arg (1);
} // namespace

BENCHMARK_MAIN();
