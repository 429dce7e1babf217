/*
 * Builds keyboards and grid elements through the static factories of v6::Keyboard and
 * v6::GridElement and checks what ends up in their fields. The tests pin the index of the
 * attribute variant first and then read the fields of that alternative. They cover the arguments
 * that were passed in and also the values a factory fills in by itself, such as line offsets, key
 * behaviour or the destination of a button. The constants and helpers at the top are shared and
 * never modified, so the tests can run in any order.
 */
#include "model/factories.h"

#include <gtest/gtest.h>

#include <array>

namespace element_factories_tests
{
using namespace data_structure;
using v6::Style;

constexpr v1::Color kRed { 255, 0, 0 };
constexpr v1::Color kGreen { 0, 255, 0 };
constexpr v1::Color kBlue { 0, 0, 255 };

// The button factories take no destination, and their results are compared with this value. The
// keyboard, single key, sequencer and one-dimensional fader tests pass it in and expect it back.
const v4::MidiOutputDest kUsbDevice { 1, 0, 0, 0 };

// Sets the root and octave and leaves the other fields of the note at their defaults, so a factory
// that altered one of those would fail the comparison.
v4::Note noteOf (v1::Note::Root root, std::uint8_t octave)
{
    v4::Note note;
    note.root = root;
    note.baseOctave = octave;
    return note;
}

// The expected fallback for style slots that were given no colour. Its blue differs from the red
// and green used for explicit slots, so a slot filled from the wrong source is noticed.
const Style kBase = Style::makeSolidColorStyle (kBlue, 3, 4);
const Style kOffScale = Style::makeEdgeColorStyle (kRed, kGreen, 1, 2, 1);

/** The fixed key behaviour that every keyboard factory gives. */
void expectKeyboardKeyBehaviour (const v5::GridElement::KeyAttributes& key)
{
    // None of the values checked here is an argument of a keyboard factory, so a change to the
    // built-in defaults shows up in this helper.
    EXPECT_EQ (key.velocityTune, (v3::VelocityTune { 0, 63 }));
    EXPECT_EQ (key.liftTune, (v3::LiftTune { 0, 63 }));
    // The pressure settings are compared field by field, and intensity is not part of the check.
    EXPECT_EQ (key.pressureTune.disabled, 0);
    EXPECT_EQ (static_cast<int> (key.pressureTune.pressureType), 1);
    EXPECT_EQ (static_cast<int> (key.pressureTune.tracking), 7);
    EXPECT_EQ (key.pressureTune.maxValue, 127);
    EXPECT_EQ (key.vibratoTune, (v4::VibratoTune { 0, {}, 127, 127, 12 }));
    EXPECT_EQ (key.pressureCC, v3::CCPressure {});
    EXPECT_EQ (key.xAbsoluteCC, v3::CCXAbsolute {});
    EXPECT_EQ (key.yAbsoluteCC, v3::CCYAbsolute {});
    EXPECT_EQ (key.xRelativeCC, v3::CCXRelative {});
    EXPECT_EQ (key.yRelativeCC, v3::CCYRelative {});
    // Keyboards switch this on, while an element from makeKey has 0 here.
    EXPECT_EQ (key.activateSameKeys, 1);
    EXPECT_EQ (key.keyCV, v4::CVKey {});
}

// Returns the part of the attributes that the keyboard kinds have in common, as a reference into
// the keyboard. The keyboard must therefore outlive the result, so callers keep it in a named
// variable.
template <typename Kind>
const v6::Keyboard::KeyboardAttributes& attributesOf (const v6::Keyboard& keyboard)
{
    // This expectation does not stop the test. With a different kind the std::get below throws
    // std::bad_variant_access, which ends the test, but the failed expectation is recorded first.
    EXPECT_TRUE (std::holds_alternative<Kind> (keyboard.attributes));
    return std::get<Kind> (keyboard.attributes);
}

// Channel and group keep their low four bits: 0x15 gives channel 5 and 0x23 gives group 3. Both
// arguments exceed 15 on purpose of the check, since smaller numbers would pass without any
// masking.
TEST (KeyboardFactories, IsoKeyboardTakesItsArgumentsAndTheFixedBehaviour)
{
    // Slots 0 and 6 get a colour and slots 1 to 5 stay default-constructed, which exercises both
    // the copy and the fallback within one array.
    std::array<Style, 7> scaleStyles;
    scaleStyles[0] = Style::makeSolidColorStyle (kRed, 0, 0);
    scaleStyles[6] = Style::makeSolidColorStyle (kGreen, 0, 0);

    // The leading numbers are x 2, y 3, width 16, height 8, key width 4 and key height 2, followed
    // by channel and group.
    const auto keyboard = v6::Keyboard::makeIsoKeyboard (2, 3, 16, 8, 4, 2, 0x15, 0x23, kBase, v1::Animations {}, noteOf (v1::Note::Root::C, 4), v4::Scale { v1::Scale::Name::MAJOR }, std::array<Style, 1> {}, scaleStyles, kOffScale, kUsbDevice);

    // The index pins the order of the alternatives as well as the kind. Across these tests chroma
    // is 1, iso 2, drumpad 3 and sequencer 4.
    EXPECT_EQ (keyboard.attributes.index(), 2u);
    EXPECT_EQ (keyboard.geometry, (v1::Geometry { 2, 3, 16, 8, 0, v1::Geometry::Orientation::unrotated }));
    EXPECT_EQ (keyboard.keyAttributes.midiChannel, 5);
    EXPECT_EQ (keyboard.keyAttributes.midiGroup, 3);
    EXPECT_EQ (keyboard.keyAttributes.midiOutputDest, kUsbDevice);
    EXPECT_EQ (keyboard.keyAttributes.note, noteOf (v1::Note::Root::C, 4));
    expectKeyboardKeyBehaviour (keyboard.keyAttributes);

    const auto& attributes = attributesOf<v6::Keyboard::IsoKeyboardAttributes> (keyboard);
    EXPECT_EQ (attributes.scale.name, v1::Scale::Name::MAJOR);
    // The offsets 5 and 3 are not arguments. One row up means five semitones when counting
    // semitones, or three degrees when counting along the scale.
    EXPECT_EQ (attributes.semitonesLineOffset, 5);
    EXPECT_EQ (attributes.degreesLineOffset, 3);
    EXPECT_EQ (attributes.keyWidth, 4);
    EXPECT_EQ (attributes.keyHeight, 2);
    EXPECT_EQ (attributes.chromaNotesShown, 1);
    EXPECT_EQ (attributes.cvNumVoice, 1);
    EXPECT_EQ (attributes.arpeggiator, v6::Arpeggiator {});

    // The one chroma style has no colour: every chroma slot takes the base style.
    for (const auto& style : attributes.keyStyles.chroma)
        EXPECT_EQ (style, kBase);

    EXPECT_EQ (attributes.keyStyles.scale[0], scaleStyles[0]);
    // These slots were passed in without a colour, so the base style replaces them.
    for (std::size_t i = 1; i < 6; ++i)
        EXPECT_EQ (attributes.keyStyles.scale[i], kBase) << i;
    EXPECT_EQ (attributes.keyStyles.scale[6], scaleStyles[6]);
    // Only seven scale styles were passed for eleven slots. Slots 7 to 10 have no counterpart in
    // the argument and fall back to the base style too.
    for (std::size_t i = 7; i < 11; ++i)
        EXPECT_EQ (attributes.keyStyles.scale[i], kBase) << i;
    EXPECT_EQ (attributes.keyStyles.offScale, kOffScale);
}

// The factory has a key width argument but none for the key height. A keyboard 3 high therefore
// has keys 3 high, and with a single row both line offsets are 0.
TEST (KeyboardFactories, ChromaKeyboardTakesTheElementHeightAsKeyHeight)
{
    std::array<Style, 12> chroma;
    // Slot 0 becomes solid black, and the comparison below expects it to survive. Black is thus a
    // colour of its own and must not be treated like a default-constructed style that falls back
    // to the base.
    for (std::size_t i = 0; i < chroma.size(); ++i)
        chroma[i] = Style::makeSolidColorStyle ({ std::uint8_t (i), 0, 0 }, 0, 0);

    const auto keyboard = v6::Keyboard::makeChromaKeyboard (0, 0, 28, 3, 4, 0, 0, kBase, v1::Animations {}, noteOf (v1::Note::Root::C, 4), v4::Scale { v1::Scale::Name::CHROMATIC }, chroma, std::array<Style, 1> {}, kOffScale, kUsbDevice);

    EXPECT_EQ (keyboard.attributes.index(), 1u);
    const auto& attributes = attributesOf<v6::Keyboard::ChromaKeyboardAttributes> (keyboard);
    EXPECT_EQ (attributes.keyWidth, 4);
    EXPECT_EQ (attributes.keyHeight, 3);
    EXPECT_EQ (attributes.semitonesLineOffset, 0);
    EXPECT_EQ (attributes.degreesLineOffset, 0);
    EXPECT_EQ (attributes.keyStyles.chroma, chroma);
    for (const auto& style : attributes.keyStyles.scale)
        EXPECT_EQ (style, kBase);
    expectKeyboardKeyBehaviour (keyboard.keyAttributes);
}

// This factory takes no scale. The chromatic scale is filled in by the factory, together with the
// same offsets 5 and 3 that the iso keyboard has.
TEST (KeyboardFactories, DrumpadKeyboardIsAlwaysChromatic)
{
    const auto keyboard = v6::Keyboard::makeDrumpadKeyboard (1, 1, 16, 16, 4, 4, 0, 0, kBase, v1::Animations {}, noteOf (v1::Note::Root::C, 3), std::array<Style, 12> {}, std::array<Style, 1> {}, kOffScale, kUsbDevice);

    EXPECT_EQ (keyboard.attributes.index(), 3u);
    const auto& attributes = attributesOf<v6::Keyboard::DrumpadKeyboardAttributes> (keyboard);
    EXPECT_EQ (attributes.scale.name, v1::Scale::Name::CHROMATIC);
    EXPECT_EQ (attributes.semitonesLineOffset, 5);
    EXPECT_EQ (attributes.degreesLineOffset, 3);
    EXPECT_EQ (attributes.chromaNotesShown, 1);
}

// The caller chooses the position but not the size. A frame of 6 by 21 with keys of 6 by 3 gives
// one column of seven rows.
TEST (KeyboardFactories, SequencerKeyboardHasAFixedRectangleAndFollowsScaleDegrees)
{
    const auto keyboard = v6::Keyboard::makeSequencerKeyboard (0, 0, kBase, v1::Animations {}, noteOf (v1::Note::Root::C, 4), v4::Scale { v1::Scale::Name::MAJOR }, std::array<Style, 1> {}, std::array<Style, 5> {}, kOffScale, kUsbDevice);

    EXPECT_EQ (keyboard.attributes.index(), 4u);
    EXPECT_EQ (keyboard.geometry, (v1::Geometry { 0, 0, 6, 21, 0, v1::Geometry::Orientation::unrotated }));
    const auto& attributes = attributesOf<v6::Keyboard::SequencerKeyboardAttributes> (keyboard);
    EXPECT_EQ (attributes.keyWidth, 6);
    EXPECT_EQ (attributes.keyHeight, 3);
    // With one column, an offset of 1 makes neighbouring rows neighbouring notes. Since
    // chromaNotesShown is 0, the step is one degree of the scale and not one semitone.
    EXPECT_EQ (attributes.semitonesLineOffset, 1);
    EXPECT_EQ (attributes.degreesLineOffset, 1);
    EXPECT_EQ (attributes.chromaNotesShown, 0);
    EXPECT_EQ (attributes.scale.name, v1::Scale::Name::MAJOR);
}

TEST (KeyboardFactories, KeyboardKindsDifferOnlyInTheirAlternative)
{
    const v6::Keyboard::KeyboardAttributes body (v4::Scale { v1::Scale::Name::MINOR }, 1, 2, 3, 4);
    v6::Keyboard::IsoKeyboardAttributes iso (v4::Scale { v1::Scale::Name::MINOR }, 1, 2, 3, 4);
    // The cast selects the comparison of the common base part, so the test shows that constructing
    // a kind adds nothing to the values it hands to the base.
    EXPECT_EQ (static_cast<const v6::Keyboard::KeyboardAttributes&> (iso), body);
}

// Channel 17 and group 18 are masked to 1 and 2. The two tunes get 10 and 11, so swapping velocity
// and lift would fail.
TEST (GridElementFactories, MakeKeyStoresItsArgumentsAndNoSameKeys)
{
    v5::PressureTune pressure {};
    pressure.intensity = 9;
    const auto style = Style::makeSolidColorStyle (kRed, 0, 0);
    const v1::Geometry geometry { 1, 2, 3, 4, 0, v1::Geometry::Orientation::rotated90 };
    const auto element = v6::GridElement::makeKey (geometry, 17, 18, noteOf (v1::Note::Root::E, 5), style, v1::Animations {}, { 0, 10 }, { 0, 11 }, pressure, v4::VibratoTune {}, {}, {}, {}, {}, {}, {}, kUsbDevice);

    // This has to be a fatal assertion, because std::get below throws when another alternative is
    // held.
    ASSERT_EQ (element.attributes.index(), 1u);
    const auto& key = std::get<1> (element.attributes);
    EXPECT_EQ (element.geometry, geometry);
    EXPECT_EQ (element.style, style);
    EXPECT_EQ (key.midiChannel, 1);
    EXPECT_EQ (key.midiGroup, 2);
    EXPECT_EQ (key.note, noteOf (v1::Note::Root::E, 5));
    EXPECT_EQ (key.velocityTune, (v3::VelocityTune { 0, 10 }));
    EXPECT_EQ (key.liftTune, (v3::LiftTune { 0, 11 }));
    EXPECT_EQ (key.pressureTune.intensity, 9);
    EXPECT_EQ (key.activateSameKeys, 0);
    EXPECT_EQ (key.midiOutputDest, kUsbDevice);
}

// Goes through the four button kinds. A button is a variant inside a variant: index 2 of the
// element selects the button, and the index inside it selects note 1, control change 2, program
// change 3 or control voltage 4.
TEST (GridElementFactories, ButtonsSendToTheUsbDevice)
{
    const v1::Geometry geometry { 0, 0, 2, 2, 0, v1::Geometry::Orientation::unrotated };
    const auto note = v6::GridElement::makeButtonNote (geometry, 0x1F, 0x12, kBase, true, noteOf (v1::Note::Root::G, 3), v4::CVNote {}, v1::Animations {});
    ASSERT_EQ (note.attributes.index(), 2u);
    const auto& noteButton = std::get<2> (note.attributes);
    EXPECT_EQ (noteButton.midiOutputDest, kUsbDevice);
    EXPECT_EQ (noteButton.midiChannel, 15);
    EXPECT_EQ (noteButton.midiGroup, 2);
    EXPECT_TRUE (noteButton.latched);
    ASSERT_EQ (noteButton.attributes.index(), 1u);
    EXPECT_EQ (std::get<1> (noteButton.attributes).note, noteOf (v1::Note::Root::G, 3));

    // The flag in each pair means disabled and is stored as given, next to the controller number.
    // Numbers keep seven bits, so 200 becomes 72.
    const auto cc = v6::GridElement::makeButtonControlChange (geometry, 1, 0, kBase, false, { true, 200 }, 90, { false, 7 }, 5, v1::Animations {});
    const auto& ccButton = std::get<2> (cc.attributes);
    ASSERT_EQ (ccButton.attributes.index(), 2u);
    const auto& ccKind = std::get<2> (ccButton.attributes);
    EXPECT_EQ (ccKind.controller_A_disabled, 1);
    EXPECT_EQ (ccKind.controller_A, 200 & 0x7F);
    EXPECT_EQ (ccKind.value_A, 90);
    EXPECT_EQ (ccKind.controller_B_disabled, 0);
    EXPECT_EQ (ccKind.controller_B, 7);
    EXPECT_EQ (ccKind.value_B, 5);

    // Here the flags mean valid and enabled, the opposite of the stored fields, so false is stored
    // as 1 and true as 0. The numbers are kept even when their flag is off: bank 10/20 and program
    // 3 are still stored. The bank LSB 130 is masked to 2.
    const auto pc = v6::GridElement::makeButtonProgramChange (geometry, 0, 0, kBase, false, false, 10, 20, true, 30, true, 1, 130, false, 3, v1::Animations {});
    const auto& pcKind = std::get<3> (std::get<2> (pc.attributes).attributes);
    EXPECT_EQ (pcKind.bankInvalid_A, 1);
    EXPECT_EQ (pcKind.bankMSB_A, 10);
    EXPECT_EQ (pcKind.bankLSB_A, 20);
    EXPECT_EQ (pcKind.program_A_disabled, 0);
    EXPECT_EQ (pcKind.program_A, 30);
    EXPECT_EQ (pcKind.bankInvalid_B, 0);
    EXPECT_EQ (pcKind.bankLSB_B, 130 & 0x7F);
    EXPECT_EQ (pcKind.program_B_disabled, 1);
    EXPECT_EQ (pcKind.program_B, 3);

    const v4::CVOnOff onOff { { 0, 5 }, 100, -100 };
    // No channel or group can be passed for this kind, and both come out as 0.
    const auto cv = v6::GridElement::makeButtonControlVoltage (geometry, kBase, true, onOff, v1::Animations {});
    const auto& cvButton = std::get<2> (cv.attributes);
    EXPECT_EQ (cvButton.midiChannel, 0);
    EXPECT_EQ (cvButton.midiGroup, 0);
    EXPECT_EQ (cvButton.midiOutputDest, kUsbDevice);
    EXPECT_EQ (std::get<4> (cvButton.attributes).cvOnOff, onOff);
}

TEST (GridElementFactories, FadersStoreTheirArguments)
{
    const v1::Geometry geometry { 0, 0, 2, 8, 0, v1::Geometry::Orientation::unrotated };
    const auto style = Style::makeFader1DStyle (kRed, kGreen, kBlue);
    v3::CCYAbsolute yCC {};
    yCC.controller = { 0, 20 };

    const auto fader1D = v6::GridElement::makeFader1D (geometry, 2, 3, style, yCC, 64, {}, {}, {}, v1::Animations {}, kUsbDevice);
    ASSERT_EQ (fader1D.attributes.index(), 3u);
    const auto& one = std::get<3> (fader1D.attributes);
    EXPECT_EQ (one.midiChannel, 2);
    EXPECT_EQ (one.midiGroup, 3);
    EXPECT_EQ (one.yAbsoluteCC, yCC);
    EXPECT_EQ (one.initialYValue, 64);
    EXPECT_EQ (one.midiOutputDest, kUsbDevice);
    EXPECT_EQ (fader1D.style, style);

    // The X controller is left empty and the Y controller is set, and the initial values are 10
    // and 20, so exchanged axes would fail.
    const auto fader2D = v6::GridElement::makeFader2D (geometry, 0, 0, style, {}, yCC, 10, 20, {}, {}, {}, {}, v1::Animations {}, {});
    ASSERT_EQ (fader2D.attributes.index(), 4u);
    const auto& two = std::get<4> (fader2D.attributes);
    EXPECT_EQ (two.yAbsoluteCC, yCC);
    EXPECT_EQ (two.initialXvalue, 10);
    EXPECT_EQ (two.initialYValue, 20);
}

TEST (GridElementFactories, LaunchpadTakesTheGeometryOfItsPosition)
{
    using Launchpad = v1::GridElement::AbletonLaunchPadAttributes;

    const auto left = v6::GridElement::makeAbletonLaunchpad (Launchpad::Position::leftHalf, Launchpad::ZoomLevel { 1 }, Launchpad::kOvra2Geometry);
    ASSERT_EQ (left.attributes.index(), 5u);
    EXPECT_EQ (left.geometry, (v1::Geometry { 0, 0, 21, 24, 0, v1::Geometry::Orientation::unrotated }));
    EXPECT_EQ (std::get<5> (left.attributes), (Launchpad { Launchpad::Position::leftHalf, Launchpad::ZoomLevel { 1 } }));
    EXPECT_EQ (left.style, Style {});
    EXPECT_EQ (left.animations, v1::Animations {});

    // Position 3 has no rectangle to offer, so the geometry becomes the value with all bits set.
    // The position itself is stored unchanged, and the element still holds the launchpad
    // alternative.
    const auto beyond = v6::GridElement::makeAbletonLaunchpad (Launchpad::Position { 3 }, Launchpad::ZoomLevel { 0 }, Launchpad::kOvra2Geometry);
    EXPECT_EQ (beyond.geometry, v1::kAllBitsSetGeometry);
    EXPECT_EQ (static_cast<int> (std::get<5> (beyond.attributes).position), 3);
}

TEST (GridElementFactories, SequencerAndApiZoneHaveTheDefaultStyleAndAnimations)
{
    const v1::Geometry geometry { 4, 4, 8, 8, 0, v1::Geometry::Orientation::unrotated };

    // Channel 0x21 and group 0x13 keep their low four bits, 1 and 3. Neither factory in this test
    // takes a style.
    const auto sequencer = v6::GridElement::makeSequencer (geometry, 0x21, 0x13, kUsbDevice);
    ASSERT_EQ (sequencer.attributes.index(), 6u);
    EXPECT_EQ (std::get<6> (sequencer.attributes).midiChannel, 1);
    EXPECT_EQ (std::get<6> (sequencer.attributes).midiGroup, 3);
    EXPECT_EQ (sequencer.style, Style {});
    EXPECT_EQ (sequencer.animations, v1::Animations {});

    const auto zone = v6::GridElement::makeAPIZone (geometry, 0, 10, 0);
    ASSERT_EQ (zone.attributes.index(), 7u);
    EXPECT_EQ (std::get<7> (zone.attributes), (v1::GridElement::APIZoneAttributes { 0, 10, 0 }));
    EXPECT_EQ (zone.geometry, geometry);
    EXPECT_EQ (zone.style, Style {});
}
} // namespace element_factories_tests
