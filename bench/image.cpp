// Writing, probing and reading the binary image of a layout at the element
// budget: 256 records (keyboards of every kind, grid elements of every kind
// and two footswitches). Copying the layout record is the reference: it
// touches the same data without encoding it.

#include "model/factories.h"
#include "model/layout_image.h"

#include <benchmark/benchmark.h>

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

ds::v1::Geometry rect (int x, int y, int w, int h)
{
    ds::v1::Geometry g;
    g.xPos = static_cast<std::uint8_t> (x);
    g.yPos = static_cast<std::uint8_t> (y);
    g.width = static_cast<std::uint8_t> (w);
    g.height = static_cast<std::uint8_t> (h);
    return g;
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
    return Style::makeSolidColorStyle ({ static_cast<std::uint8_t> (i), 64, 128 }, -1, 255);
}

Keyboard keyboard (int i)
{
    const ds::v4::MidiOutputDest usb { 1, 0, 0, 0 };
    const ds::v4::Scale major { ds::v1::Scale::Name::MAJOR };
    std::array<Style, 12> chroma;
    for (std::size_t k = 0; k < chroma.size(); ++k)
        chroma[k] = solid (static_cast<int> (k));
    std::array<Style, 7> degrees;
    for (std::size_t k = 0; k < degrees.size(); ++k)
        degrees[k] = solid (static_cast<int> (k + 20));

    switch (i % 4)
    {
        case 0:
            return Keyboard::makeIsoKeyboard<1, 7> (0, 0, 16, 16, 4, 4, 0, 0, solid (i), {}, note (0, 4), major, { solid (1) }, degrees, Style {}, usb);
        case 1:
            return Keyboard::makeChromaKeyboard<12, 1> (0, 0, 24, 6, 4, 0, 0, solid (i), {}, note (0, 4), { ds::v1::Scale::Name::CHROMATIC }, chroma, { Style {} }, solid (2), usb);
        case 2:
            return Keyboard::makeDrumpadKeyboard<12, 1> (0, 0, 16, 16, 4, 4, 9, 0, solid (i), {}, note (0, 3), chroma, { Style {} }, Style {}, usb);
        default:
        {
            const std::array<Style, 5> five { solid (1), solid (2), solid (3), solid (4), solid (5) };
            return Keyboard::makeSequencerKeyboard<1, 5> (0, 0, solid (i), {}, note (0, 4), major, { Style {} }, five, Style {}, usb);
        }
    }
}

GridElement gridElement (int i)
{
    const ds::v4::MidiOutputDest usb { 1, 0, 0, 0 };
    const auto cell = rect (i % 40, i % 22, 2, 2);
    switch (i % 6)
    {
        case 0:
        {
            const ds::v5::GridElement::KeyAttributes key;
            return GridElement::makeKey (cell, 0, 0, note (i % 12, 4), solid (i), {}, key.velocityTune, key.liftTune, key.pressureTune, key.vibratoTune, {}, {}, {}, {}, {}, {}, usb);
        }
        case 1:
            return GridElement::makeButtonNote (cell, 0, 0, solid (i), false, note (i % 12, 4), {}, {});
        case 2:
            return GridElement::makeButtonControlChange (cell, 0, 0, Style::makeButtonCenterFillStyle ({ 1, 2, 3 }, 1), true, { false, 20 }, 127, { true, 21 }, 0, {});
        case 3:
            return GridElement::makeFader1D (cell, 0, 0, Style::makeFader1DStyle ({ 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 }), {}, 64, {}, {}, {}, {}, usb);
        case 4:
            return GridElement::makeFader2D (cell, 0, 0, Style::makeFader2DStyle ({ 5, 5, 5 }), {}, {}, 10, 20, {}, {}, {}, {}, {}, usb);
        default:
            return GridElement::makeAPIZone (cell, static_cast<std::uint8_t> (i % 128), 10, 0);
    }
}

/** 64 keyboards, 190 grid elements and two footswitches. */
Layout budgetLayout()
{
    Layout layout;
    layout.uniqueID = 42;
    layout.version = ds::v6::kVersion;
    for (int i = 0; i < 64; ++i)
        layout.keyboards.push_back (keyboard (i));
    for (int i = 0; i < 190; ++i)
        layout.gridElements.push_back (gridElement (i));

    ds::v6::Footswitch footswitch;
    footswitch.attributes = ds::v4::GridElement::ButtonAttributes::ButtonNoteAttributes { note (0, 4), {} };
    layout.nonVisibleElements.push_back ({ footswitch });
    footswitch.attributes = ds::v4::Footswitch::FootswitchExpressionPedalAttributes {};
    layout.nonVisibleElements.push_back ({ footswitch });
    return layout;
}

std::vector<std::uint8_t> writeImage (const Layout& layout)
{
    ziku::DefaultBinWriter writer;
    const auto result = ziku::detail::serializeCustom (layout, writer);
    if (result.error != nullptr)
        throw std::invalid_argument (result.error);
    return std::move (writer.buffer());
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
    const auto image = writeImage (budgetLayout());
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
