/*
 * Builds model records in two independent ways. The every...() functions return one element of
 * each kind with hand-picked values, and everyKindLayout() gathers them into one layout.
 * keyboard() and gridElement() instead compute an element from an index, layoutOf() calls them in
 * a loop, and projectOf() stacks eight such layouts with shifted indexes. Both ways start their
 * layouts from makeLayout(), and imageOf() turns a finished layout into bytes. Nothing here keeps
 * state between calls, so equal arguments give equal records.
 */
#pragma once

// Records for the tests and the benchmarks, made with the model's factories or
// by hand: one element of every kind with values inside the tree descriptors'
// ranges, small builders for the resource-counting cases, and layouts of any
// size with their binary images. Standard C++ only, so the model tests can use
// them too.

#include "model/factories.h"
#include "model/layout.h"
#include "model/layout_image.h"
#include "model/project_records.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace samples
{
namespace ds = data_structure;
using ds::v6::GridElement;
using ds::v6::Keyboard;
using ds::v6::Layout;
using ds::v6::Style;
using Bytes = std::vector<std::uint8_t>;

// --- Small builders ----------------------------------------------------------

inline constexpr std::uint64_t kAllOnes = ~std::uint64_t { 0 };

/** An enabled controller byte on the given number. */
inline ds::v3::CCCommon::Controller on (std::uint8_t number)
{
    // The first field is the disabled flag, so 0 means enabled: on (74) gives { 0, 74 } and off
    // (74) gives { 1, 74 }.
    return { 0, number };
}

/** A disabled controller byte that still holds a number. */
inline ds::v3::CCCommon::Controller off (std::uint8_t number)
{
    return { 1, number };
}

/** A version-6 layout of the given elements, unique identifier 1. */
inline ds::v6::Layout makeLayout (std::vector<ds::v6::GridElement> elements = {},
                                  std::vector<ds::v6::Keyboard> keyboards = {},
                                  std::vector<ds::v6::NonVisibleElement> footswitches = {})
{
    ds::v6::Layout layout;
    // A placeholder that everyKindLayout() and layoutOf() overwrite with identifiers of their own.
    layout.uniqueID = 1;
    layout.version = ds::v6::kVersion;
    // The lists are taken by value and moved in, so a caller that passes a temporary pays for no
    // copy of the elements.
    layout.gridElements = std::move (elements);
    layout.keyboards = std::move (keyboards);
    layout.nonVisibleElements = std::move (footswitches);
    return layout;
}

// Takes the layouts as they are: their number is neither checked nor filled up to the eight that
// projectOf() makes, and their identifiers stay unchanged.
inline ds::v6::Project makeProject (std::vector<ds::v6::Layout> layouts)
{
    ds::v6::Project project;
    project.uniqueID = 7;
    project.version = ds::v6::kVersion;
    project.layouts = std::move (layouts);
    return project;
}

// Splits the byte into the channel in its low four bits and the group in its high four: 0x25 gives
// channel 5 in group 2. Everything else in the attributes keeps its default.
inline ds::v5::GridElement::KeyAttributes makeKeyAttributes (std::uint8_t channelByte)
{
    ds::v5::GridElement::KeyAttributes key;
    key.midiChannel = channelByte & 0x0F;
    key.midiGroup = channelByte >> 4;
    return key;
}

// Sets the attributes alone; the rest of the element keeps the model's defaults, so elements made
// this way are not placed anywhere in particular.
inline ds::v6::GridElement makeElement (ds::v6::GridElement::Attributes attributes)
{
    ds::v6::GridElement element;
    element.attributes = std::move (attributes);
    return element;
}

/** A key on the channel whose pressure and X-absolute gestures send the given controllers. */
inline ds::v6::GridElement makeKey (std::uint8_t channelByte, ds::v3::CCCommon::Controller pressure, ds::v3::CCCommon::Controller xAbsolute)
{
    // The other gestures keep the controllers of a default KeyAttributes, so a test that counts
    // controllers has to allow for those as well.
    auto key = makeKeyAttributes (channelByte);
    key.pressureCC.controller = pressure;
    key.xAbsoluteCC.controller = xAbsolute;
    return makeElement (key);
}

// The A half comes from onController and the B half from offController, each with its disabled
// flag: on (20) and off (21) give A 0/20 and B 1/21. The channel is stored whole; unlike in
// makeKey(), no group is split off its high bits.
inline ds::v6::GridElement makeCCButton (std::uint8_t channel, ds::v3::CCCommon::Controller onController, ds::v3::CCCommon::Controller offController)
{
    ds::v4::GridElement::ButtonAttributes::ButtonControlChangeAttributes cc;
    cc.controller_A_disabled = onController.disabled;
    cc.controller_A = onController.value;
    cc.controller_B_disabled = offController.disabled;
    cc.controller_B = offController.value;

    ds::v6::GridElement::ButtonAttributes button;
    button.midiChannel = channel;
    button.attributes = cc;
    return makeElement (button);
}

// Only the zone index varies; the other two values are the same 10 and 0 that gridElement() uses.
inline ds::v6::GridElement makeAPIZone (std::uint8_t zoneIndex)
{
    return makeElement (ds::v1::GridElement::APIZoneAttributes { zoneIndex, 10, 0 });
}

// As with on() and off(), the first field is the disabled flag, so 0 switches the output on and
// cvOff() passes 1.
inline ds::v4::CVOutput cvOn (std::uint8_t index)
{
    return { 0, index };
}

inline ds::v4::CVOutput cvOff (std::uint8_t index)
{
    return { 1, index };
}

// The braces in the return statement wrap the footswitch in a NonVisibleElement, the type a layout
// keeps its footswitches in. Channel, group and destination keep their defaults.
inline ds::v6::NonVisibleElement makeFootswitch (ds::v6::Footswitch::Attributes attributes)
{
    ds::v6::Footswitch footswitch;
    footswitch.attributes = std::move (attributes);
    return { footswitch };
}
// --- One element of every kind ---------------------------------------------

inline ds::v1::Geometry geometry (int x, int y, int w, int h, int priority = 2, int orientation = 1)
{
    // The casts wrap instead of clamping, so a position or size of 256 would become 0; callers
    // must stay within 0 to 255. The orientation is not checked against its enumerators either.
    ds::v1::Geometry g;
    g.xPos = static_cast<std::uint8_t> (x);
    g.yPos = static_cast<std::uint8_t> (y);
    g.width = static_cast<std::uint8_t> (w);
    g.height = static_cast<std::uint8_t> (h);
    g.priority = static_cast<std::uint8_t> (priority);
    g.orientation = static_cast<ds::v1::Geometry::Orientation> (orientation);
    return g;
}

// Shape and colouring are given by the numbers of their enumerators and are not checked, so a
// caller can also store a number that has no name.
inline ds::v1::AnimationEvent event (int shape, int coloring, int speed, ds::v1::Color colour)
{
    ds::v1::AnimationEvent e;
    e.shape = static_cast<ds::v1::AnimationEvent::Shape> (shape);
    e.coloring = static_cast<ds::v1::AnimationEvent::Coloring> (coloring);
    e.speed = static_cast<std::uint8_t> (speed);
    e.color = colour;
    return e;
}

// The three events differ in shape, speed and colour, so a reader or writer that swaps two of them
// yields a record that compares unequal.
inline ds::v1::Animations animations()
{
    return { event (1, 0, 2, { 10, 20, 30 }), event (7, 1, 3, { 0, 0, 255 }), event (3, 1, 0, { 255, 128, 1 }) };
}

// The root is the number of its enumerator; the calls in this file pass 0 to 11.
inline ds::v4::Note note (int root, int octave)
{
    ds::v4::Note n;
    n.root = static_cast<ds::v1::Note::Root> (root);
    n.baseOctave = static_cast<std::uint8_t> (octave);
    return n;
}

// Derives each field from the seed so that gestures with different seeds differ. Seed 10 gives
// tracking 1, filter 0, minimum 10, maximum 110, intensity 210 and smoothing 30. Seeds must stay
// at 55 or below: 200 + 56 no longer fits a byte and would wrap to 0.
inline ds::v3::CCCommon::BaseAttributes ccBase (int seed)
{
    ds::v3::CCCommon::BaseAttributes base;
    base.tracking = static_cast<ds::v1::CCAttributesBase::Tracking> (seed % 3);
    base.filter = static_cast<ds::v1::CCAttributesBase::Filter> (seed % 2);
    base.minValue = static_cast<std::uint8_t> (seed);
    base.maxValue = static_cast<std::uint8_t> (100 + seed);
    base.intensity = static_cast<std::uint8_t> (200 + seed);
    base.smoothing = static_cast<std::uint8_t> (seed * 3);
    return base;
}

template <typename Gesture>
Gesture cc (int controller, int seed)
{
    // An odd seed disables the controller but keeps its number: controller 11 with seed 1 is off,
    // controller 12 with seed 2 is on. Changing a seed can therefore change which controllers
    // count as used.
    Gesture gesture;
    gesture.base = ccBase (seed);
    gesture.controller.disabled = static_cast<std::uint8_t> (seed % 2);
    gesture.controller.value = static_cast<std::uint8_t> (controller);
    return gesture;
}

// The index also decides the disabled flag: odd outputs are off, even ones on. Limits are stored
// as given, with no check that min lies below max.
inline ds::v4::CVContinuous continuous (int index, std::int16_t min, std::int16_t max)
{
    ds::v4::CVContinuous c;
    c.output.disabled = static_cast<std::uint8_t> (index % 2);
    c.output.index = static_cast<std::uint8_t> (index);
    c.min = min;
    c.max = max;
    return c;
}

// Each output index occurs once, 3 to 8 and 23, so a value read back from the wrong gesture shows.
// continuous() leaves 4, 6 and 8 on and 5, 7 and 23 off, while output 3 is switched on by hand.
// The pressure limits span the whole signed 16-bit range, and the two initial values have opposite
// signs.
inline ds::v4::CVKey cvKey()
{
    ds::v4::CVKey key;
    key.cvNote.output.disabled = 0;
    key.cvNote.output.index = 3;
    key.cvNote.gateEnable = 0;
    key.cvNote.note1vPerOctEnable = 1;
    key.velocityCV.continuous = continuous (4, -100, 200);
    key.pressureCV.continuous = continuous (5, -32768, 32767);
    key.xAbsoluteCV.continuous = continuous (6, 1, 2);
    key.yAbsoluteCV.continuous = continuous (7, -3, 4);
    key.xRelativeCV.continuous = continuous (8, -5, 6);
    key.xRelativeCV.initialValue = -1234;
    key.yRelativeCV.continuous = continuous (23, -7, 8);
    key.yRelativeCV.initialValue = 4321;
    return key;
}

// Minimum, maximum, intensity and smoothing all differ, so two swapped bytes would show. An
// intensity of 250 needs all eight bits and would be damaged by a seven-bit field.
inline ds::v5::PressureTune pressureTune()
{
    ds::v5::PressureTune tune;
    tune.disabled = 0;
    tune.pressureType = static_cast<ds::v5::PressureTune::ePressureType> (1);
    tune.tracking = static_cast<ds::v5::PressureTune::Tracking> (5);
    tune.filter = static_cast<ds::v1::PressureTune::Filter> (1);
    tune.minValue = 3;
    tune.maxValue = 120;
    tune.intensity = 250;
    tune.smoothing = 7;
    return tune;
}

// Intensity, smoothing and bend range differ from one another for the same reason as in
// pressureTune().
inline ds::v4::VibratoTune vibratoTune()
{
    ds::v4::VibratoTune tune;
    tune.disabled = 0;
    tune.style = static_cast<ds::v1::VibratoTune::Style> (2);
    tune.intensity = 90;
    tune.smoothing = 30;
    tune.pitchBendRange = 48;
    return tune;
}

// Spreads one number over three fields: solid (30) gives red 30, then -30 and 60. Up to 127 all
// three fit their types; from 128 on, i * 2 wraps.
inline Style solid (int i)
{
    return Style::makeSolidColorStyle ({ static_cast<std::uint8_t> (i), 0x34, 0x56 }, static_cast<std::int8_t> (-i), static_cast<std::uint8_t> (i * 2));
}

/** One style of every kind the tree can hold, alternative 0 included. */
inline std::vector<Style> everyWritableStyle()
{
    // The order matters: everyKeyboard() skips the default style at index 0 and picks from the
    // eleven at 1 to 11. A style added or removed here needs the 11 in that loop changed too.
    return { Style {},
             solid (0x12),
             Style::makeLinearGradientStyle ({ 1, 2, 3 }, { 4, 5, 6 }, -45, 200, -128, 255),
             Style::makeSequencerGradientStyle ({ 7, 8, 9 }, { 10, 11, 12 }, 90, 3, 127, 0),
             Style::makeCircularGradientStyle ({ 13, 14, 15 }, { 16, 17, 18 }, 19, 20, 21),
             Style::makeRectangularGradientStyle ({ 22, 23, 24 }, { 25, 26, 27 }, 28, 29, 30),
             Style::makeEdgeColorStyle ({ 31, 32, 33 }, { 34, 35, 36 }, 37, 38, 39),
             Style::makeFader1DStyle ({ 40, 41, 42 }, { 43, 44, 45 }, { 46, 47, 48 }),
             Style::makeFader2DStyle ({ 49, 50, 51 }, { 52, 53, 54 }, { 55, 56, 57 }, 58),
             Style::makeButtonDualIntensityStyle ({ 59, 60, 61 }, 62),
             Style::makeButtonDualColorStyle ({ 63, 64, 65 }, { 66, 67, 68 }),
             Style::makeButtonCenterFillStyle ({ 69, 70, 71 }, { 72, 73, 74 }, 75) };
}

/** A grid element of every kind the factories make, sequencer included. */
inline std::vector<GridElement> everyGridElement()
{
    // A mix of set and clear flags, so a destination written as all ones or all zeros would show.
    // everyKeyboard() uses a different mix.
    const ds::v4::MidiOutputDest dest { 1, 0, 1, 1 };
    std::vector<GridElement> elements;

    // The seeds 1 to 5 alternate the disabled flag: controllers 11, 13 and 15 are off, 12 and 14
    // are on. Each gesture thus has its own number, and both states occur in one key.
    elements.push_back (GridElement::makeKey (geometry (1, 2, 3, 4), 3, 1, note (4, 4), solid (1), animations(), { 0, 100 }, { 1, 20 }, pressureTune(), vibratoTune(), cc<ds::v3::CCPressure> (11, 1), cc<ds::v3::CCXAbsolute> (12, 2), cc<ds::v3::CCYAbsolute> (13, 3), cc<ds::v3::CCXRelative> (14, 4), cc<ds::v3::CCYRelative> (15, 5), cvKey(), dest));
    elements.push_back (GridElement::makeButtonNote (geometry (5, 0, 2, 2), 15, 2, Style::makeButtonDualIntensityStyle ({ 1, 2, 3 }, 40), true, note (11, 10), { { 0, 9 }, 1, 0 }, animations()));
    elements.push_back (GridElement::makeButtonControlChange (geometry (7, 0, 2, 2), 4, 3, Style::makeButtonDualColorStyle ({ 1, 2, 3 }, { 4, 5, 6 }), false, { true, 45 }, 127, { false, 64 }, 0, animations()));
    elements.push_back (GridElement::makeButtonProgramChange (geometry (9, 0, 2, 2), 5, 4, Style::makeButtonCenterFillStyle ({ 7, 8, 9 }, 2), true, true, 1, 127, false, 5, false, 99, 0, true, 127, animations()));
    // The two values are the lowest and highest a signed 16-bit number can hold, so a lost sign or
    // a narrower field shows.
    elements.push_back (GridElement::makeButtonControlVoltage (geometry (11, 0, 2, 2), solid (2), false, { { 0, 22 }, -32768, 32767 }, animations()));
    elements.push_back (GridElement::makeFader1D (geometry (13, 0, 1, 8), 6, 5, Style::makeFader1DStyle ({ 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 }), cc<ds::v3::CCYAbsolute> (20, 6), 64, cc<ds::v3::CCPressure> (21, 7), { continuous (1, -10, 10) }, { continuous (2, -20, 20) }, animations(), dest));
    elements.push_back (GridElement::makeFader2D (geometry (14, 0, 8, 8), 5, 3, Style::makeFader2DStyle ({ 4, 4, 4 }, { 5, 5, 5 }, { 6, 6, 6 }, 7), cc<ds::v3::CCXAbsolute> (30, 8), cc<ds::v3::CCYAbsolute> (31, 9), 10, 250, cc<ds::v3::CCPressure> (32, 10), { continuous (3, -1, 1) }, { continuous (4, -2, 2) }, { continuous (5, -3, 3) }, animations(), dest));
    elements.push_back (GridElement::makeAbletonLaunchpad (ds::v1::GridElement::AbletonLaunchPadAttributes::Position::rightHalf, static_cast<ds::v1::GridElement::AbletonLaunchPadAttributes::ZoomLevel> (1), ds::v1::GridElement::AbletonLaunchPadAttributes::kOvra2Geometry));
    elements.push_back (GridElement::makeSequencer (geometry (0, 0, 6, 21), 1, 0, dest));
    elements.push_back (GridElement::makeAPIZone (geometry (30, 10, 5, 5), 127, 10, 200));
    return elements;
}

/** A keyboard of each of the four kinds. */
inline std::vector<Keyboard> everyKeyboard()
{
    const ds::v4::MidiOutputDest dest { 0, 1, 0, 1 };
    const ds::v4::Scale scale { ds::v1::Scale::Name::BLUES };
    std::array<Style, 12> chroma;
    std::array<Style, 11> degrees;

    // Twelve entries draw on eleven styles, so the last one wraps: i = 11 gives index 1 again, the
    // same style as entry 0. The list is rebuilt on each pass, and the chosen style is copied
    // before that temporary goes away.
    for (std::size_t i = 0; i < chroma.size(); ++i)
        chroma[i] = everyWritableStyle()[1 + i % 11];

    // Eleven different colours, solid (30) to solid (40), so each degree can be told from its
    // neighbours.
    for (std::size_t i = 0; i < degrees.size(); ++i)
        degrees[i] = solid (static_cast<int> (i + 30));

    const auto offScale = Style::makeLinearGradientStyle ({ 1, 1, 1 }, { 2, 2, 2 }, 10, 20, 30, 40);

    std::vector<Keyboard> keyboards;
    // The array sizes are left to the arguments here, twelve chroma and eleven degree styles,
    // while keyboard() names smaller ones.
    keyboards.push_back (Keyboard::makeIsoKeyboard (0, 0, 20, 10, 2, 2, 1, 0, solid (3), animations(), note (0, 3), scale, chroma, degrees, offScale, dest));
    keyboards.push_back (Keyboard::makeChromaKeyboard (0, 10, 42, 6, 2, 2, 1, solid (4), animations(), note (2, 4), scale, chroma, degrees, offScale, dest));
    keyboards.push_back (Keyboard::makeDrumpadKeyboard (20, 0, 8, 8, 2, 2, 9, 0, solid (5), animations(), note (0, 2), chroma, degrees, offScale, dest));
    keyboards.push_back (Keyboard::makeSequencerKeyboard (3, 0, solid (6), animations(), note (9, 5), ds::v4::Scale { ds::v1::Scale::Name::MAJOR }, chroma, degrees, offScale, dest));

    // The iso keyboard must stay first in the list, because std::get throws when the variant holds
    // another alternative. The reference points into the vector, so any further push_back has to
    // come before this line.
    auto& attributes = std::get<2> (keyboards[0].attributes);
    // None of these settings is an argument of the factory call above, so they are filled in
    // afterwards. The other three keyboards keep what their factories give.
    attributes.startNote = 7;
    attributes.octaveFixed = 1;
    attributes.mpeEnable = 1;
    attributes.mpeMasterChannel = ds::v1::Keyboard::MPEMasterChannel::channel16;
    attributes.cvNumVoice = 15;
    attributes.arpeggiator.disabled = 0;
    attributes.arpeggiator.syncToMidiClock = 0;
    attributes.arpeggiator.octaves = 8;
    attributes.arpeggiator.rate = static_cast<ds::v4::Arpeggiator::eRate> (6);
    attributes.arpeggiator.style = static_cast<ds::v4::Arpeggiator::eStyle> (4);
    attributes.arpeggiator.pressureToVelocity = 100;
    // Switched off but still filled in, unlike the arpeggiator above, so an image that drops the
    // values behind a disabled flag would show.
    attributes.glissandoTune.disabled = 1;
    attributes.glissandoTune.retrigger = 1;
    attributes.glissandoTune.tuneLocation = static_cast<ds::v4::GlissandoTune::eTuneLocation> (1);
    attributes.glissandoTune.smoothing = 200;
    attributes.glissandoTune.inTuneWidth = 100;
    return keyboards;
}

/** A footswitch of each of the six kinds, 0 (none) to 5 (expression pedal). */
inline std::vector<ds::v6::Footswitch> everyFootswitch()
{
    using Button = ds::v4::GridElement::ButtonAttributes;
    // The position in the list is the kind: entry 0 gets no attributes and keeps the default
    // alternative, and entries 1 to 5 are assigned below.
    std::vector<ds::v6::Footswitch> footswitches (6);

    for (std::size_t i = 0; i < footswitches.size(); ++i)
    {
        footswitches[i].midiOutputDest = { static_cast<std::uint8_t> (i % 2), 1, 0, 1 };
        // Channels run from 9 to 14 and groups from 0 to 5, so no two footswitches share either.
        // The kind without attributes gets its values here too.
        footswitches[i].midiChannel = static_cast<std::uint8_t> (i + 9);
        footswitches[i].midiGroup = static_cast<std::uint8_t> (i);
        footswitches[i].latched = static_cast<std::uint8_t> (i % 2);
    }

    footswitches[1].attributes = Button::ButtonNoteAttributes { note (5, 6), { { 1, 2 }, 1, 0 } };
    // The empty braces give the fields not set below, such as value_B, a defined start value; the
    // same goes for programChange.
    Button::ButtonControlChangeAttributes controlChange {};
    controlChange.controller_A = 64;
    controlChange.value_A = 127;
    controlChange.controller_B_disabled = 1;
    controlChange.controller_B = 1;
    footswitches[2].attributes = controlChange;
    Button::ButtonProgramChangeAttributes programChange {};
    programChange.bankMSB_A = 3;
    programChange.program_A = 126;
    // The B side is marked as having no valid bank yet holds 127 in one of its bank bytes, so the
    // flag and the number can be checked apart.
    programChange.bankInvalid_B = 1;
    programChange.bankLSB_B = 127;
    footswitches[3].attributes = programChange;
    // The two values differ in sign, so swapping them or losing the sign shows.
    footswitches[4].attributes = Button::ButtonControlVoltageAttributes { { { 1, 11 }, 5, -5 } };
    footswitches[5].attributes = ds::v4::Footswitch::FootswitchExpressionPedalAttributes { cc<ds::v3::CCPressure> (7, 2), { continuous (9, -9, 9) } };
    return footswitches;
}

/** A layout holding every kind of element above. */
inline ds::v6::Layout everyKindLayout()
{
    // Each footswitch has to be wrapped in a NonVisibleElement before makeLayout() can take the
    // list. The result holds ten grid elements, four keyboards and six footswitches, 20 records in
    // all.
    std::vector<ds::v6::NonVisibleElement> footswitches;
    for (const auto& footswitch : everyFootswitch())
        footswitches.push_back ({ footswitch });

    auto layout = makeLayout (everyGridElement(), everyKeyboard(), std::move (footswitches));
    layout.uniqueID = 0x1234;
    return layout;
}
// --- Layouts of any size and their images ------------------------------------

inline const ds::v4::MidiOutputDest kUsb { 1, 0, 0, 0 };

/** The i-th place of a loose grid, unrotated, priority 0. */
inline ds::v1::Geometry cell (int i, int w, int h)
{
    // Columns are three apart and wrap at 40, and the row advances every 14 elements: i = 13 lands
    // at (39, 0), i = 14 at (2, 1) and i = 20 at (20, 1). Rows start again at 0 from i = 308.
    // Elements wider or taller than the spacing overlap, and i must not be negative.
    return geometry (i * 3 % 40, i / 14 % 22, w, h, 0, static_cast<int> (ds::v1::Geometry::Orientation::unrotated));
}

/** A solid colour that moves from green to red as i grows. */
inline Style rampSolid (int i)
{
    // The casts wrap instead of clamping: red is 240 at i = 6 but 24 at i = 7, and green falls to
    // 7 at i = 31 and is 255 again at i = 32. Larger indexes still give valid colours, just no
    // longer a steady ramp.
    return Style::makeSolidColorStyle ({ static_cast<std::uint8_t> (i * 40), static_cast<std::uint8_t> (255 - i * 8), 60 }, -1, 255);
}

// i % 4 picks the kind, while i itself colours the keyboard and shifts the degree colours; the
// chroma colours are the same for each i. i = 5 gives a chroma keyboard in the colour (200, 215,
// 60).
inline Keyboard keyboard (int i)
{
    std::array<Style, 12> chroma;
    for (std::size_t k = 0; k < chroma.size(); ++k)
        chroma[k] = rampSolid (static_cast<int> (k));
    std::array<Style, 7> degrees;
    for (std::size_t k = 0; k < degrees.size(); ++k)
        degrees[k] = rampSolid (static_cast<int> (k) + i);
    const ds::v4::Scale major { ds::v1::Scale::Name::MAJOR };

    switch (i % 4)
    {
        case 0:
            // The seven degree styles match the seven notes of the major scale, and the chroma
            // list shrinks to one entry. Both sizes are named because a braced list gives the
            // compiler no array size to deduce.
            return Keyboard::makeIsoKeyboard<1, 7> (0, 0, 20, 16, 2, 2, 0, 0, rampSolid (i), {}, note (0, 4), major, { rampSolid (1) }, degrees, Style {}, kUsb);
        case 1:
            // The other way round from the iso case: one style for each of the twelve notes and a
            // single default style for the degrees.
            return Keyboard::makeChromaKeyboard<12, 1> (0, 16, 42, 8, 3, 1, 0, rampSolid (i), {}, note (0, 3), { ds::v1::Scale::Name::CHROMATIC }, chroma, { Style {} }, rampSolid (2), kUsb);
        case 2:
            return Keyboard::makeDrumpadKeyboard<12, 1> (20, 0, 16, 16, 4, 4, 9, 0, rampSolid (i), {}, note (0, 3), chroma, { Style {} }, Style {}, kUsb);
        default:
            return Keyboard::makeSequencerKeyboard<1, 7> (0, 0, rampSolid (i), {}, note (0, 4), major, { Style {} }, degrees, Style {}, kUsb);
    }
}

// i % 6 picks one of six kinds, and i also sets the position and some of the values. Program
// change and control voltage buttons, the launchpad and the sequencer are not among them;
// everyGridElement() supplies those.
inline GridElement gridElement (int i)
{
    switch (i % 6)
    {
        case 0:
        {
            // Needed only for its four tunes, so that this key follows the defaults of the model
            // if they change.
            const ds::v5::GridElement::KeyAttributes key;
            // i is a multiple of 6 here, so i % 12 yields only the roots 0 and 6; the button notes
            // in the next case get 1 and 7.
            return GridElement::makeKey (cell (i, 2, 2), 0, 0, note (i % 12, 4), rampSolid (i), {}, key.velocityTune, key.liftTune, key.pressureTune, key.vibratoTune, {}, {}, {}, {}, {}, {}, kUsb);
        }
        case 1:
            return GridElement::makeButtonNote (cell (i, 2, 2), 0, 0, rampSolid (i), false, note (i % 12, 5), {}, {});
        case 2:
            // i % 60 keeps the first controller number within 22 to 76 however large i grows. The
            // second controller is disabled.
            return GridElement::makeButtonControlChange (cell (i, 2, 2), 0, 0, Style::makeButtonCenterFillStyle ({ 200, 10, 10 }, 1), true, { false, static_cast<std::uint8_t> (20 + i % 60) }, 127, { true, 0 }, 0, {});
        case 3:
            return GridElement::makeFader1D (cell (i, 1, 8), 0, 0, Style::makeFader1DStyle ({ 0, 200, 0 }, { 255, 255, 255 }, { 0, 0, 0 }), {}, 64, {}, {}, {}, {}, kUsb);
        case 4:
            return GridElement::makeFader2D (cell (i, 6, 6), 0, 0, Style::makeFader2DStyle ({ 0, 0, 255 }), {}, {}, 64, 64, {}, {}, {}, {}, {}, kUsb);
        default:
            // The remainder keeps the zone index within 0 to 127: i = 131 gives 3.
            return GridElement::makeAPIZone (cell (i, 4, 4), static_cast<std::uint8_t> (i % 128), 10, 0);
    }
}

/** A layout of the given numbers of keyboards and grid elements, cycling
    through every kind the factories make, with two footswitches (a pedal and
    a note). Layouts with different offsets hold different elements. */
inline Layout layoutOf (int keyboards, int gridElements, int offset = 0)
{
    auto layout = makeLayout();
    layout.uniqueID = 7;
    // The offset moves the start of the cycle, so it changes the kinds as well as the values: with
    // offset 1 the first keyboard is a chroma keyboard and the first grid element a note button.
    for (int i = 0; i < keyboards; ++i)
        layout.keyboards.push_back (keyboard (i + offset));
    for (int i = 0; i < gridElements; ++i)
        layout.gridElements.push_back (gridElement (i + offset));

    // Both footswitches are added whatever the counts, so layoutOf (0, 0) still holds two records.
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
    // Integer division rounds down and the grid elements take up the remainder: 10 records become
    // 2 keyboards, 6 grid elements and 2 footswitches. Below 2 the grid count turns negative, the
    // loop adds nothing, and the two footswitches remain.
    const int keyboards = records / 4;
    for (int slot = 0; slot < 8; ++slot)
    {
        // The slot serves as the offset, so neighbouring slots hold mostly the same elements moved
        // by one place: grid element 1 of slot 0 equals grid element 0 of slot 1.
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
    // A null error means success. It has to be checked before the buffer is used, since a failed
    // write may leave only part of an image there.
    if (result.error != nullptr)
        throw std::invalid_argument (result.error);
    // Returned by value, so the bytes outlive the local writer.
    return writer.buffer();
}
} // namespace samples
