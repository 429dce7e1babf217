// mpak against zlib (level 6) on the same layout-like images in the same run:
// compression and decompression speed, and the compression ratio of each
// (original size / compressed size) as a counter.
#include "model/decompressor_interface.h"
#include "model/mpak.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

/** A stand-in for a binary layout image: a version header, then one record
    per element built from a few templates (geometry, MIDI settings, style,
    animations) with the fields that differ between elements varied. */
Bytes syntheticLayoutImage (int elements)
{
    std::mt19937 rng (static_cast<std::uint32_t> (elements));
    auto byte = [&rng] (int lo, int hi) { return static_cast<std::uint8_t> (std::uniform_int_distribution<int> (lo, hi) (rng)); };

    Bytes image { 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 'V', 6, 0, 0, '1', '0', '8', '7', 'f', 'd', '0', 'd' };

    const Bytes templates[3] = {
        // key: geometry, note attributes, solid style, animations
        { 0, 0, 2, 2, 0, 3, 0x3C, 0x00, 0x7F, 0x00, 0x01, 0x0F, 0x00, 0x00, 0x7F, 0x7F, 0x00, 0x3F, 0x04,
          0xFF, 0xFF, 0x01, 0x03, 0x00, 0x20, 0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF },
        // fader: geometry, control change, fader style
        { 0, 0, 1, 8, 0, 3, 0x02, 0x01, 0x00, 0x7F, 0x00, 0x40, 0x0F, 0x00, 0x07, 0x09, 0x00, 0x00,
          0xFF, 0x80, 0x00, 0xFF, 0xFF, 0xFF, 0x20, 0x20, 0x20, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF },
        // keyboard: geometry, keyboard attributes, twelve key styles
        { 0, 0, 12, 6, 0, 3, 0x02, 0xFF, 0x0F, 0x05, 0x02, 0x01, 0x01, 0x00, 0x3F, 0x32, 0x0F, 0x00,
          0x00, 0x7F, 0x7F, 0x00, 0x3F, 0x04, 0x01, 0x03, 0x03, 0x00, 0x28 },
    };
    const Bytes keyStyle { 0xFF, 0xFF, 0x01, 0x03, 0x00, 0x40, 0x40, 0xC0 };

    for (int i = 0; i < elements; ++i)
    {
        const auto kind = i % 16 == 0 ? 2 : (i % 5 == 0 ? 1 : 0);
        auto record = templates[kind];
        record[0] = byte (0, 41);
        record[1] = byte (0, 23);
        record[4] = static_cast<std::uint8_t> (i);
        record[6] = byte (0, 127);
        if (kind == 0)
        {
            record[24] = byte (0, 255);
            record[25] = byte (0, 255);
        }
        image.push_back (static_cast<std::uint8_t> (kind));
        image.push_back (static_cast<std::uint8_t> (record.size()));
        image.insert (image.end(), record.begin(), record.end());

        if (kind == 2)
            for (int k = 0; k < 24; ++k)
            {
                auto style = keyStyle;
                style[5] = static_cast<std::uint8_t> (k * 10);
                image.insert (image.end(), style.begin(), style.end());
            }
    }
    return image;
}

/** A layout of a dozen elements, as most users build them. */
const Bytes& typicalImage()
{
    static const Bytes image = syntheticLayoutImage (12);
    return image;
}

/** A layout at the element budget of 256 records. */
const Bytes& budgetImage()
{
    static const Bytes image = syntheticLayoutImage (256);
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
