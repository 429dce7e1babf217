// mpak on binary layout images, each against its reference timed in the same
// iterations (see BenchCompare.h):
// - compression against zlib level 6,
// - block decoding against zlib inflate,
// - streaming decoding against the block decoder and against inflate.
// Inputs: the image of a typical layout at 1x, 4x and 16x its element counts,
// a layout at the element budget of 256 records, and 1 MiB of different
// layout images one after another. The compression ratio of each codec is a
// counter.
#include "model/mpak.h"
#include "BenchCompare.h"
#include "support/SampleLayouts.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace
{
using namespace sample_layouts;
using bench_compare::compare;

/** 0, 1, 2: a typical layout (two keyboards, twelve grid elements) at 1x, 4x
    and 16x; 3: 256 records; 4: 1 MiB of images of different layouts. */
const Bytes& input (std::int64_t which)
{
    static const std::vector<Bytes> inputs = []
    {
        std::vector<Bytes> all;
        for (int scale : { 1, 4, 16 })
            all.push_back (imageOf (layoutOf (2 * scale, 12 * scale)));
        all.push_back (imageOf (layoutOf (16, 238)));

        Bytes mebibyte;
        for (int offset = 0; mebibyte.size() < (1u << 20); ++offset)
        {
            const auto image = imageOf (layoutOf (1 + offset % 7, 10 + offset % 23, offset));
            mebibyte.insert (mebibyte.end(), image.begin(), image.end());
        }
        mebibyte.resize (1u << 20);
        all.push_back (mebibyte);
        return all;
    }();
    return inputs.at (static_cast<std::size_t> (which));
}

Bytes mpakCompress (const Bytes& in)
{
    Bytes out (mpak::details::storedFormSize (in.size()));
    out.resize (mpak::details::compress_inplace_all (in.data(), in.size(), out.data()));
    return out;
}

/** zlib keeps one stream and resets it for every run, so that its times
    measure compression rather than the set-up of its state. */
class Zlib final
{
public:
    Zlib()
    {
        deflateInit (&deflater, 6);
        inflateInit (&inflater);
    }

    ~Zlib()
    {
        deflateEnd (&deflater);
        inflateEnd (&inflater);
    }

    std::size_t compress (const Bytes& in, Bytes& out)
    {
        deflateReset (&deflater);
        deflater.next_in = const_cast<Bytef*> (in.data());
        deflater.avail_in = static_cast<uInt> (in.size());
        deflater.next_out = out.data();
        deflater.avail_out = static_cast<uInt> (out.size());
        if (deflate (&deflater, Z_FINISH) != Z_STREAM_END)
            throw std::runtime_error ("zlib compression failed");
        return deflater.total_out;
    }

    void decompress (const Bytes& in, Bytes& out)
    {
        inflateReset (&inflater);
        inflater.next_in = const_cast<Bytef*> (in.data());
        inflater.avail_in = static_cast<uInt> (in.size());
        inflater.next_out = out.data();
        inflater.avail_out = static_cast<uInt> (out.size());
        if (inflate (&inflater, Z_FINISH) != Z_STREAM_END || inflater.total_out != out.size())
            throw std::runtime_error ("zlib round trip failed");
    }

private:
    z_stream deflater {};
    z_stream inflater {};
};

Bytes zlibCompress (const Bytes& in)
{
    Bytes deflated (compressBound (static_cast<uLong> (in.size())));
    Zlib zlib;
    deflated.resize (zlib.compress (in, deflated));
    return deflated;
}

void setSizes (benchmark::State& state, std::size_t original, std::size_t mpakSize, std::size_t zlibSize)
{
    state.SetBytesProcessed (static_cast<std::int64_t> (state.iterations() * original));
    state.counters["bytes"] = static_cast<double> (original);
    state.counters["mpakRatio"] = static_cast<double> (original) / static_cast<double> (mpakSize);
    state.counters["zlibRatio"] = static_cast<double> (original) / static_cast<double> (zlibSize);
}

void MpakCompress (benchmark::State& state)
{
    const auto& in = input (state.range (0));
    Bytes packed (mpak::details::storedFormSize (in.size()));
    Bytes deflated (compressBound (static_cast<uLong> (in.size())));
    Zlib zlib;
    std::size_t mpakSize = 0, zlibSize = 0;

    compare (
        state,
        "zlib6",
        [&]
        { mpakSize = mpak::details::compress_inplace_all (in.data(), in.size(), packed.data()); benchmark::DoNotOptimize (packed.data()); },
        [&]
        { zlibSize = zlib.compress (in, deflated); benchmark::DoNotOptimize (deflated.data()); });
    setSizes (state, in.size(), mpakSize, zlibSize);
}

/** One input in both compressed forms, with a buffer to decode into. */
struct Decoding
{
    explicit Decoding (const benchmark::State& state)
        : in (input (state.range (0)))
        , packed (mpakCompress (in))
        , deflated (zlibCompress (in))
        , out (in.size())
    {
    }

    const Bytes& in;
    const Bytes packed;
    const Bytes deflated;
    Zlib zlib;
    Bytes out;
};

void MpakBlockDecode (benchmark::State& state)
{
    Decoding d (state);
    auto& [in, packed, deflated, zlib, out] = d;

    compare (
        state,
        "inflate",
        [&]
        {
            if (mpak::decompress (packed.data(), packed.size(), out.data(), out.size()) != in.size())
                state.SkipWithError ("mpak round trip failed");
            benchmark::DoNotOptimize (out.data()); },
        [&]
        { zlib.decompress (deflated, out); benchmark::DoNotOptimize (out.data()); });
    setSizes (state, in.size(), packed.size(), deflated.size());
}

unsigned streamDecode (const Bytes& packed, std::size_t size)
{
    mpak::OnlineDecompressor decoder (packed.data(), packed.size(), size);
    unsigned sum = 0;
    while (const auto next = decoder.GetNext())
        sum += next;
    return sum;
}

/** The streaming decoder against the block decoder (reference 0) or against
    inflate (reference 1). */
void MpakStreamingDecode (benchmark::State& state, int referenceKind)
{
    Decoding d (state);
    auto& [in, packed, deflated, zlib, out] = d;

    compare (
        state,
        referenceKind == 0 ? "blockDecoder" : "inflate",
        [&]
        { benchmark::DoNotOptimize (streamDecode (packed, in.size())); },
        [&]
        {
            if (referenceKind == 0)
                mpak::decompress (packed.data(), packed.size(), out.data(), out.size());
            else
                zlib.decompress (deflated, out);
            benchmark::DoNotOptimize (out.data());
        });
    state.SetBytesProcessed (static_cast<std::int64_t> (state.iterations() * in.size()));
}

void MpakStreamingDecodeVsBlock (benchmark::State& state) { MpakStreamingDecode (state, 0); }
void MpakStreamingDecodeVsInflate (benchmark::State& state) { MpakStreamingDecode (state, 1); }

void inputs (benchmark::internal::Benchmark* b)
{
    b->ArgName ("input")->UseManualTime();
    for (int i = 0; i < 5; ++i)
        b->Arg (i);
}

// input 0, 1, 2: typical layout at 1x, 4x, 16x; 3: 256 records; 4: 1 MiB.
BENCHMARK (MpakCompress)->Apply (inputs);
BENCHMARK (MpakBlockDecode)->Apply (inputs);
BENCHMARK (MpakStreamingDecodeVsBlock)->Apply (inputs);
BENCHMARK (MpakStreamingDecodeVsInflate)->Apply (inputs);
} // namespace

BENCHMARK_MAIN();
