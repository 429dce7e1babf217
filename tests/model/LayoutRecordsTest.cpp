/*
 * Pins down the in-memory layout records: their defaults, field widths, notion of emptiness, and
 * copy and move behaviour. Compile-time assertions guard type properties, while the tests build
 * default or factory-made records and compare them with literal values. Two helpers describe the
 * state with all bits set that a default grid element starts in, and clearing a used element has
 * to lead back to it. The emptiness tests change one field at a time on a fresh record, so each
 * result can be traced to that field. Changing a default here also changes what a default record
 * looks like when it is serialised.
 */
#include "model/layout.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace layout_records_tests
{
using namespace data_structure;

// 7, 3 and 3 are the largest values of the three small fields, matching the 0xFF of the colour
// bytes. A default grid element carries this event for click, slide and release.
v1::AnimationEvent allBitsSetEvent()
{
    v1::AnimationEvent event;
    event.shape = static_cast<v1::AnimationEvent::Shape> (7);
    event.coloring = static_cast<v1::AnimationEvent::Coloring> (3);
    event.speed = 3;
    event.color = { 255, 255, 255 };
    return event;
}

// The checks are non-fatal, so one run lists each field that differs. Orientation has its own
// expected value because 3 is all that its bits can hold.
void expectAllBitsSet (const v1::Geometry& geometry)
{
    EXPECT_EQ (geometry.xPos, 255);
    EXPECT_EQ (geometry.yPos, 255);
    EXPECT_EQ (geometry.width, 255);
    EXPECT_EQ (geometry.height, 255);
    EXPECT_EQ (geometry.priority, 255);
    EXPECT_EQ (static_cast<int> (geometry.orientation), 3);
}

// Trivially copyable records can be copied as raw bytes. Giving one of them a member that owns
// memory, such as a vector or a string, stops the build here.
static_assert (std::is_trivially_copyable_v<v5::GridElement::KeyAttributes>);
static_assert (std::is_trivially_copyable_v<v6::GridElement::ButtonAttributes>);
static_assert (std::is_trivially_copyable_v<v4::GridElement::Fader2DAttributes>);
// This one and the next hold variants, and a variant is trivially copyable only while all its
// alternatives are. A new footswitch function with an owning member would therefore break both.
static_assert (std::is_trivially_copyable_v<v6::Footswitch>);
static_assert (std::is_trivially_copyable_v<v6::NonVisibleElement>);
static_assert (std::is_trivially_copyable_v<v1::Version>);
// Fixed to exactly 64 bits, since the identifier takes eight bytes at the start of a layout image.
static_assert (std::is_same_v<decltype (v6::Layout::uniqueID), std::uint64_t>);
// A scale name is two bytes wide in the image; the chromatic scale, for example, is stored there
// as FF 0F.
static_assert (std::is_same_v<std::underlying_type_t<v1::Scale::Name>, std::uint16_t>);

TEST (LayoutRecords, VersionConstantsOfEveryDataVersion)
{
    EXPECT_EQ (v2::kVersion.major, 2);
    EXPECT_EQ (v5::kVersion.major, 5);
    // The string is built from both iterators, so all eight characters are compared and no
    // terminator is needed.
    EXPECT_EQ (std::string (v5::kVersion.commit.begin(), v5::kVersion.commit.end()), "--------");
    EXPECT_EQ (v6::kVersion.prefix, 'V');
    EXPECT_EQ (v6::kVersion.major, 6);
    EXPECT_EQ (v6::kVersion.minor, 0);
    EXPECT_EQ (v6::kVersion.patch, 0);
    EXPECT_EQ (std::string (v6::kVersion.commit.begin(), v6::kVersion.commit.end()), "1087fd0d");
}

TEST (LayoutRecords, FieldDefaultsOfKeyAttributes)
{
    const v5::GridElement::KeyAttributes key {};
    EXPECT_EQ (key.midiOutputDest, (v4::MidiOutputDest { 0, 0, 0, 0 }));
    // Root 15 and octave 15 together stand for no note. Root 0 is the real note C, so zero could
    // not serve as the empty value.
    EXPECT_EQ (static_cast<int> (key.note.root), 15);
    EXPECT_EQ (key.note.baseOctave, 15);
    EXPECT_EQ (key.velocityTune, (v3::VelocityTune { 1, 127 }));
    EXPECT_EQ (key.liftTune, (v3::LiftTune { 1, 127 }));
    EXPECT_EQ (key.pressureTune.disabled, 1);
    EXPECT_EQ (static_cast<int> (key.pressureTune.pressureType), 1);
    EXPECT_EQ (static_cast<int> (key.pressureTune.tracking), 7);
    EXPECT_EQ (key.pressureTune.maxValue, 127);
    EXPECT_EQ (key.pressureTune.intensity, 127);
    EXPECT_EQ (key.vibratoTune, (v4::VibratoTune { 1, {}, 127, 127, 12 }));

    EXPECT_EQ (static_cast<int> (key.pressureCC.base.tracking), 15);
    EXPECT_EQ (key.pressureCC.base.maxValue, 127);
    EXPECT_EQ (key.pressureCC.base.intensity, 127);
    // The controllers start out disabled but numbered, 59 to 63 in the order of the fields checked
    // here.
    EXPECT_EQ (key.pressureCC.controller, (v3::CCCommon::Controller { 1, 59 }));
    EXPECT_EQ (key.xAbsoluteCC.controller.value, 60);
    EXPECT_EQ (key.yAbsoluteCC.controller.value, 61);
    EXPECT_EQ (key.xRelativeCC.controller.value, 62);
    EXPECT_EQ (key.yRelativeCC.controller.value, 63);
    // The relative controllers have a start value as well, 63, the middle of the range 0 to 127
    // rounded down.
    EXPECT_EQ (key.xRelativeCC.initialValue, 63);
    EXPECT_EQ (key.yRelativeCC.initialValue, 63);

    EXPECT_EQ (key.keyCV.cvNote, (v4::CVNote { { 1, 0 }, 1, 1 }));
    // Velocity and y absolute share the narrower default range, while pressure spans the full
    // signed 16 bits.
    EXPECT_EQ (key.keyCV.velocityCV.continuous, (v4::CVContinuous { { 1, 0 }, -7562, 17644 }));
    EXPECT_EQ (key.keyCV.yAbsoluteCV.continuous, (v4::CVContinuous { { 1, 0 }, -7562, 17644 }));
    EXPECT_EQ (key.keyCV.pressureCV.continuous, (v4::CVContinuous { { 1, 0 }, -32768, 32767 }));
    EXPECT_EQ (key.keyCV.xRelativeCV.initialValue, 0);
}

TEST (LayoutRecords, KeyboardAttributesConstructorKeepsFieldWidths)
{
    // The two offsets are deliberately too large for their fields: 70 is 64 + 6 and 131 is 128 +
    // 3, and only the 6 and the 3 remain. The key sizes are full bytes, so 200 and 255 are kept.
    const v6::Keyboard::KeyboardAttributes attributes (v4::Scale { v1::Scale::Name::MAJOR }, 70, 131, 200, 255);
    EXPECT_EQ (attributes.semitonesLineOffset, 6);
    EXPECT_EQ (attributes.degreesLineOffset, 3);
    EXPECT_EQ (attributes.keyWidth, 200);
    EXPECT_EQ (attributes.keyHeight, 255);
    EXPECT_EQ (attributes.scale.name, v1::Scale::Name::MAJOR);

    // From here on the checks concern members that the constructor takes no argument for, so they
    // must come from the defaults.
    EXPECT_EQ (attributes.glissandoTune, (v4::GlissandoTune { 0, 0, 0, {}, 63, 50 }));
    EXPECT_EQ (attributes.cc74Tune.initialValue, 63);
    EXPECT_EQ (static_cast<int> (attributes.cc74Tune.gesture), 4);
    EXPECT_EQ (attributes.cc74Tune.base, v3::CCCommon::BaseAttributes {});
    EXPECT_EQ (attributes.octaveFixed, 0);
    EXPECT_EQ (attributes.chromaNotesShown, 1);
    EXPECT_EQ (attributes.mpeEnable, 0);
    EXPECT_EQ (static_cast<int> (attributes.mpeMasterChannel), 0);
    EXPECT_EQ (attributes.startNote, 0);
    EXPECT_EQ (attributes.cvNumVoice, 1);
    EXPECT_EQ (attributes.arpeggiator.disabled, 1);
    EXPECT_EQ (attributes.arpeggiator.syncToMidiClock, 1);
    EXPECT_EQ (attributes.arpeggiator.octaves, 0);
    EXPECT_EQ (static_cast<int> (attributes.arpeggiator.rate), 3);
    EXPECT_EQ (static_cast<int> (attributes.arpeggiator.style), 0);
    EXPECT_EQ (attributes.arpeggiator.pressureToVelocity, 40);
    // These are limits, not defaults: the default of 0 octaves and the pressure-to-velocity value
    // of 40 both lie inside them.
    EXPECT_EQ (v6::Arpeggiator::kMaxOctave, 8);
    EXPECT_EQ (v6::Arpeggiator::kMaxPressureToVelocity, 100);

    // Loops over the arrays so that the checks hold for any number of styles; the off-scale style
    // is a single member and is compared separately.
    for (const auto& style : attributes.keyStyles.chroma)
        EXPECT_EQ (style, v6::Style {});
    for (const auto& style : attributes.keyStyles.scale)
        EXPECT_EQ (style, v6::Style {});
    EXPECT_EQ (attributes.keyStyles.offScale, v6::Style {});
}

TEST (LayoutRecords, BitFieldsKeepTheirLowBits)
{
    // The values are reduced to four bits before they reach the fields: 16 & 0x0F is 0, and 17 &
    // 0x0F is 1.
    v4::Note note;
    note.root = v1::Note::Root::Ds;
    note.baseOctave = static_cast<std::uint8_t> (16 & 0x0F);
    EXPECT_EQ (note.baseOctave, 0);

    v6::Keyboard::KeyboardAttributes attributes (v4::Scale {}, 0, 0, 1, 1);
    attributes.startNote = 17 & 0x0F;
    EXPECT_EQ (attributes.startNote, 1);
}

TEST (LayoutRecords, DefaultGridElementEqualsAClearedOne)
{
    const v6::GridElement fresh;
    expectAllBitsSet (fresh.geometry);
    EXPECT_EQ (fresh.animations.click, allBitsSetEvent());
    EXPECT_EQ (fresh.animations.slide, allBitsSetEvent());
    EXPECT_EQ (fresh.animations.release, allBitsSetEvent());
    // The same -1 and 255 that show up as two 0xFF bytes at the front of a default style's image.
    EXPECT_EQ (fresh.style.intensityChange.value, -1);
    EXPECT_EQ (fresh.style.intensityChange.time, 255);
    EXPECT_EQ (fresh.style.properties.index(), 0u);
    EXPECT_EQ (fresh.attributes.index(), 0u);

    // Gives geometry, style, attributes and click animation values unlike the defaults, so a
    // member that _clear left out would make the comparison fail. The image style matters most, as
    // it owns byte sequences that have to go too.
    auto used = v6::GridElement::makeButtonNote (v1::Geometry { 1, 2, 3, 4, 0, v1::Geometry::Orientation::unrotated },
                                                 1,
                                                 2,
                                                 v6::Style::makeImageStyle (std::array<std::uint8_t, 3> { 1, 2, 3 }, {}),
                                                 true,
                                                 v4::Note {},
                                                 v4::CVNote {},
                                                 v1::Animations { v1::AnimationEvent { {}, {}, 0, { 1, 2, 3 } } });
    used._clear();
    EXPECT_EQ (used, fresh);
}

TEST (LayoutRecords, GeometryOwnDefaultIsUnrotatedAtPriorityZero)
{
    // A geometry made on its own is all zero, unlike the one inside a fresh grid element, where
    // position, size and priority are 255. The two kinds of default must not be mixed up.
    const v1::Geometry geometry {};
    EXPECT_EQ (geometry, (v1::Geometry { 0, 0, 0, 0, 0, v1::Geometry::Orientation::unrotated }));

    const auto& table = v1::GridElement::AbletonLaunchPadAttributes::kOvra2Geometry;
    // Entry 0 spans the full 42 columns. Entries 1 and 2 split it into two halves of 21, the
    // second starting at column 21, so together they cover the same area without overlapping.
    EXPECT_EQ (table[0], (v1::Geometry { 0, 0, 42, 24, 0, v1::Geometry::Orientation::unrotated }));
    EXPECT_EQ (table[1], (v1::Geometry { 0, 0, 21, 24, 0, v1::Geometry::Orientation::unrotated }));
    EXPECT_EQ (table[2], (v1::Geometry { 21, 0, 21, 24, 0, v1::Geometry::Orientation::unrotated }));
}

TEST (KeyAttributesEmpty, OnlyTheNeutralBehaviourIsEmpty)
{
    EXPECT_TRUE (v5::GridElement::KeyAttributes {}._empty());

    using Key = v5::GridElement::KeyAttributes;

    // Each case applies a single change to default attributes. Captureless lambdas convert to the
    // plain function pointer, and the text names the failing case in the output.
    struct Case
    {
        const char* change;
        void (*apply) (Key&);
        bool empty;
    };

    // On the CV side just the note output is seen to count: enabling it makes the key non-empty,
    // while a changed velocity range, the gate flag or the pressure output leaves it empty. The
    // pressure type counts although the binary image does not carry it.
    const Case cases[] = {
        { "midi channel 1", [] (Key& k)
          { k.midiChannel = 1; },
          false },
        { "group 1", [] (Key& k)
          { k.midiGroup = 1; },
          false },
        { "usb host", [] (Key& k)
          { k.midiOutputDest.usbHost = 1; },
          false },
        { "note root 0", [] (Key& k)
          { k.note.root = v1::Note::Root::C; },
          false },
        { "velocity enabled", [] (Key& k)
          { k.velocityTune.disabled = 0; },
          false },
        { "lift intensity", [] (Key& k)
          { k.liftTune.intensity = 1; },
          false },
        { "pressure type 0", [] (Key& k)
          { k.pressureTune.pressureType = {}; },
          false },
        { "vibrato range", [] (Key& k)
          { k.vibratoTune.pitchBendRange = 2; },
          false },
        { "controller number", [] (Key& k)
          { k.yRelativeCC.controller.value = 1; },
          false },
        { "relative initial value", [] (Key& k)
          { k.xRelativeCC.initialValue = 0; },
          false },
        { "same keys", [] (Key& k)
          { k.activateSameKeys = 1; },
          false },
        { "cv note output enabled", [] (Key& k)
          { k.keyCV.cvNote.output.disabled = 0; },
          false },
        { "cv velocity range", [] (Key& k)
          { k.keyCV.velocityCV.continuous.min = 0; },
          true },
        { "cv gate", [] (Key& k)
          { k.keyCV.cvNote.gateEnable = 0; },
          true },
        { "cv pressure output", [] (Key& k)
          { k.keyCV.pressureCV.continuous.output.disabled = 0; },
          true },
    };

    for (const auto& c : cases)
    {
        // A fresh key for each case, so an earlier change cannot hide the effect of a later one.
        v5::GridElement::KeyAttributes key {};
        c.apply (key);
        EXPECT_EQ (key._empty(), c.empty) << c.change;
    }
}

TEST (KeyboardEmpty, GeometryPositionAndSizeCountButNotOrientation)
{
    v6::Keyboard keyboard;
    EXPECT_TRUE (keyboard._empty());

    // Rotating a keyboard that has no position or size does not make it count as used.
    keyboard.geometry.orientation = v1::Geometry::Orientation::rotated270;
    EXPECT_TRUE (keyboard._empty());

    // Zero is an ordinary value for each of these fields, not the unset one, so writing it is
    // enough to make the keyboard non-empty. The list works because all five member pointers have
    // the same type.
    for (auto field : { &v1::Geometry::xPos, &v1::Geometry::yPos, &v1::Geometry::width, &v1::Geometry::height, &v1::Geometry::priority })
    {
        v6::Keyboard changed;
        changed.geometry.*field = 0;
        EXPECT_FALSE (changed._empty());
    }

    v6::Keyboard animated;
    // One animation field is enough, even in the last of the three events.
    animated.animations.release.speed = 1;
    EXPECT_FALSE (animated._empty());

    v6::Keyboard withKind;
    // Choosing a kind is enough on its own, even with a default scale and zero offsets.
    withKind.attributes = v6::Keyboard::DrumpadKeyboardAttributes (v4::Scale {}, 0, 0, 1, 1);
    EXPECT_FALSE (withKind._empty());

    v6::Keyboard playing;
    playing.keyAttributes.midiChannel = 3;
    EXPECT_FALSE (playing._empty());
}

TEST (LayoutRecords, FootswitchAndNonVisibleElementDefaults)
{
    const v6::Footswitch footswitch;
    // The first destination flag is set here, whereas key attributes start with all four at zero.
    EXPECT_EQ (footswitch.midiOutputDest, (v4::MidiOutputDest { 1, 0, 0, 0 }));
    EXPECT_EQ (footswitch.midiChannel, 0);
    EXPECT_EQ (footswitch.latched, 0);
    EXPECT_EQ (footswitch.attributes.index(), 0u);

    const v4::Footswitch::FootswitchExpressionPedalAttributes pedal;
    EXPECT_EQ (pedal.pressureCC, v3::CCPressure {});
    EXPECT_EQ (pedal.pressureCV, v4::CVPressure {});

    std::vector<v6::NonVisibleElement> elements;
    // Elements that resize adds are default-made, so growing the list yields empty entries and not
    // footswitches with default settings.
    elements.resize (2);
    EXPECT_EQ (elements[1].attributes.index(), 0u);
}

TEST (LayoutRecords, ButtonNoteDefaultsToTheEmptyNote)
{
    const v4::GridElement::ButtonAttributes::ButtonNoteAttributes note;
    EXPECT_EQ (static_cast<int> (note.note.root), 15);
    EXPECT_EQ (note.note.baseOctave, 15);
    EXPECT_EQ (note.cvNote, v4::CVNote {});
    // Like the other CV records it starts with its output disabled; both of its values start at 0.
    EXPECT_EQ (v4::CVOnOff {}, (v4::CVOnOff { { 1, 0 }, 0, 0 }));
}

TEST (LayoutRecords, MoveTakesTheSequencesAndCopyDuplicatesThem)
{
    v6::Layout source;
    source.uniqueID = 0x1122334455667788ull;
    source.version = v6::kVersion;
    source.keyboards.resize (1);
    source.gridElements.push_back (v6::GridElement::makeAPIZone (v1::Geometry {}, 1, 2, 3));
    source.nonVisibleElements.resize (2);

    // Changing the copy's style afterwards must leave the source untouched, which the inequality
    // shows: the two do not share their elements.
    auto copy = source;
    EXPECT_EQ (copy, source);
    copy.gridElements[0].style = v6::Style::makeSolidColorStyle ({ 1, 2, 3 }, 0, 0);
    EXPECT_NE (copy, source);

    v6::Layout target;
    // Five elements are already there, so the final size of 1 proves that the move replaces the
    // old content and does not append to it.
    target.gridElements.resize (5);
    target = std::move (source);

    EXPECT_EQ (target.uniqueID, 0x1122334455667788ull);
    EXPECT_EQ (target.keyboards.size(), 1u);
    EXPECT_EQ (target.gridElements.size(), 1u);
    EXPECT_EQ (target.nonVisibleElements.size(), 2u);
    // After the move the three sequences are empty, while identifier and version are plain values
    // that are copied and stay behind. Code that reuses a moved-from layout therefore still sees
    // the old identifier.
    EXPECT_TRUE (source.keyboards.empty());
    EXPECT_TRUE (source.gridElements.empty());
    EXPECT_TRUE (source.nonVisibleElements.empty());
    EXPECT_EQ (source.uniqueID, 0x1122334455667788ull);
    EXPECT_EQ (source.version, v6::kVersion);
}
} // namespace layout_records_tests
