#pragma once

// Sample layouts built with the element factories, shared by the tests and
// the benchmarks that need realistic layouts and their binary images.

#include "model/factories.h"
#include "model/layout_image.h"
#include "model/project_records.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace sample_layouts
{
namespace ds = data_structure;
using ds::v6::GridElement;
using ds::v6::Keyboard;
using ds::v6::Layout;
using ds::v6::Style;
using Bytes = std::vector<std::uint8_t>;

inline const ds::v4::MidiOutputDest kUsb { 1, 0, 0, 0 };

inline ds::v1::Geometry cell (int i, int w, int h)
{
    return ds::v1::Geometry { static_cast<std::uint8_t> (i * 3 % 40),
                              static_cast<std::uint8_t> (i / 14 % 22),
                              static_cast<std::uint8_t> (w),
                              static_cast<std::uint8_t> (h),
                              0,
                              ds::v1::Geometry::Orientation::unrotated };
}

inline ds::v4::Note note (int root, int octave)
{
    ds::v4::Note n;
    n.root = static_cast<ds::v1::Note::Root> (root);
    n.baseOctave = static_cast<std::uint8_t> (octave);
    return n;
}

inline Style solid (int i)
{
    return Style::makeSolidColorStyle ({ static_cast<std::uint8_t> (i * 40), static_cast<std::uint8_t> (255 - i * 8), 60 }, -1, 255);
}

inline Keyboard keyboard (int i)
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

inline GridElement gridElement (int i)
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

/** A layout of the given numbers of keyboards and grid elements, cycling
    through every kind the factories make, with two footswitches (a pedal and
    a note). Layouts with different offsets hold different elements. */
inline Layout layoutOf (int keyboards, int gridElements, int offset = 0)
{
    Layout layout;
    layout.uniqueID = 7;
    layout.version = ds::v6::kVersion;
    for (int i = 0; i < keyboards; ++i)
        layout.keyboards.push_back (keyboard (i + offset));
    for (int i = 0; i < gridElements; ++i)
        layout.gridElements.push_back (gridElement (i + offset));

    ds::v6::Footswitch pedal;
    pedal.attributes = ds::v4::Footswitch::FootswitchExpressionPedalAttributes {};
    layout.nonVisibleElements.push_back ({ pedal });
    ds::v6::Footswitch sustain;
    sustain.attributes = ds::v4::GridElement::ButtonAttributes::ButtonNoteAttributes { note (0, 4), {} };
    layout.nonVisibleElements.push_back ({ sustain });
    return layout;
}

/** A project of eight layouts of the given number of records each: a quarter
    of them keyboards, the rest grid elements and two footswitches; slot i has
    unique id i + 1 and elements of its own. */
inline ds::v6::Project projectOf (int records)
{
    ds::v6::Project project;
    project.uniqueID = 7;
    project.version = ds::v6::kVersion;
    const int keyboards = records / 4;
    for (int slot = 0; slot < 8; ++slot)
    {
        auto layout = layoutOf (keyboards, records - keyboards - 2, slot);
        layout.uniqueID = static_cast<std::uint64_t> (slot + 1);
        project.layouts.push_back (layout);
    }
    return project;
}

/** Eight layouts at the element budget of 256 records each: 64 keyboards,
    190 grid elements and two footswitches in each. */
inline ds::v6::Project budgetProject()
{
    return projectOf (256);
}

/** The binary image of a layout; throws when the layout cannot be written. */
inline Bytes imageOf (const Layout& layout)
{
    ziku::DefaultBinWriter writer;
    const auto result = ziku::detail::serializeCustom (layout, writer);
    if (result.error != nullptr)
        throw std::invalid_argument (result.error);
    return writer.buffer();
}
} // namespace sample_layouts
