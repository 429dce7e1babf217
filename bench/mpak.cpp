// mpak against zlib (level 6) on the same binary layout images in the same
// run: compression and decompression speed, and the compression ratio of each
// (original size / compressed size) as a counter. The images are those of a
// typical layout and of a layout at the element budget of 256 records.
#include "model/mpak.h"
#include "model/factories.h"
#include "model/layout_image.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace
{
namespace ds = data_structure;
using ds::v6::GridElement;
using ds::v6::Keyboard;
using ds::v6::Layout;
using ds::v6::Style;
using Bytes = std::vector<std::uint8_t>;

const ds::v4::MidiOutputDest kUsb { 1, 0, 0, 0 };

ds::v1::Geometry cell (int i, int w, int h)
{
    return ds::v1::Geometry { static_cast<std::uint8_t> (i * 3 % 40),
                              static_cast<std::uint8_t> (i / 14 % 22),
                              static_cast<std::uint8_t> (w),
                              static_cast<std::uint8_t> (h),
                              0,
                              ds::v1::Geometry::Orientation::unrotated };
}

ds::v4::Note note (int root, int octave)
{
    ds::v4::Note n;
    n.root = static_cast<ds::v1::Note::Root> (root);
    n.baseOctave = static_cast<std::uint8_t> (octave);
    return n;
}

Style solid (int i)
{
    return Style::makeSolidColorStyle ({ static_cast<std::uint8_t> (i * 40), static_cast<std::uint8_t> (255 - i * 8), 60 }, -1, 255);
}

Keyboard keyboard (int i)
{
    std::array<Style, 12> chroma;
    for (std::size_t k = 0; k < chroma.size(); ++k)
        chroma[k] = solid (static_cast<int> (k));
    std::array<Style, 7> degrees;
    for (std::size_t k = 0; k < degrees.size(); ++k)
        degrees[k] = solid (static_cast<int> (k) + i);
    const ds::v4::Scale major { ds::v1::Scale::Name::MAJOR };

    switch (i % 4)
    {
        case 0:
            return Keyboard::makeIsoKeyboard<1, 7> (0, 0, 20, 16, 2, 2, 0, 0, solid (i), {}, note (0, 4), major, { solid (1) }, degrees, Style {}, kUsb);
        case 1:
            return Keyboard::makeChromaKeyboard<12, 1> (0, 16, 42, 8, 3, 1, 0, solid (i), {}, note (0, 3), { ds::v1::Scale::Name::CHROMATIC }, chroma, { Style {} }, solid (2), kUsb);
        case 2:
            return Keyboard::makeDrumpadKeyboard<12, 1> (20, 0, 16, 16, 4, 4, 9, 0, solid (i), {}, note (0, 3), chroma, { Style {} }, Style {}, kUsb);
        default:
            return Keyboard::makeSequencerKeyboard<1, 7> (0, 0, solid (i), {}, note (0, 4), major, { Style {} }, degrees, Style {}, kUsb);
    }
}

GridElement gridElement (int i)
{
    switch (i % 6)
    {
        case 0:
        {
            const ds::v5::GridElement::KeyAttributes key;
            return GridElement::makeKey (cell (i, 2, 2), 0, 0, note (i % 12, 4), solid (i), {}, key.velocityTune, key.liftTune, key.pressureTune, key.vibratoTune, {}, {}, {}, {}, {}, {}, kUsb);
        }
        case 1:
            return GridElement::makeButtonNote (cell (i, 2, 2), 0, 0, solid (i), false, note (i % 12, 5), {}, {});
        case 2:
            return GridElement::makeButtonControlChange (cell (i, 2, 2), 0, 0, Style::makeButtonCenterFillStyle ({ 200, 10, 10 }, 1), true, { false, static_cast<std::uint8_t> (20 + i % 60) }, 127, { true, 0 }, 0, {});
        case 3:
            return GridElement::makeFader1D (cell (i, 1, 8), 0, 0, Style::makeFader1DStyle ({ 0, 200, 0 }, { 255, 255, 255 }, { 0, 0, 0 }), {}, 64, {}, {}, {}, {}, kUsb);
        case 4:
            return GridElement::makeFader2D (cell (i, 6, 6), 0, 0, Style::makeFader2DStyle ({ 0, 0, 255 }), {}, {}, 64, 64, {}, {}, {}, {}, {}, kUsb);
        default:
            return GridElement::makeAPIZone (cell (i, 4, 4), static_cast<std::uint8_t> (i % 128), 10, 0);
    }
}

Layout layoutOf (int keyboards, int gridElements)
{
    Layout layout;
    layout.uniqueID = 7;
    layout.version = ds::v6::kVersion;
    for (int i = 0; i < keyboards; ++i)
        layout.keyboards.push_back (keyboard (i));
    for (int i = 0; i < gridElements; ++i)
        layout.gridElements.push_back (gridElement (i));

    ds::v6::Footswitch pedal;
    pedal.attributes = ds::v4::Footswitch::FootswitchExpressionPedalAttributes {};
    layout.nonVisibleElements.push_back ({ pedal });
    ds::v6::Footswitch sustain;
    sustain.attributes = ds::v4::GridElement::ButtonAttributes::ButtonNoteAttributes { note (0, 4), {} };
    layout.nonVisibleElements.push_back ({ sustain });
    return layout;
}

Bytes imageOf (const Layout& layout)
{
    ziku::DefaultBinWriter writer;
    const auto result = ziku::detail::serializeCustom (layout, writer);
    if (result.error != nullptr)
        throw std::invalid_argument (result.error);
    return writer.buffer();
}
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
