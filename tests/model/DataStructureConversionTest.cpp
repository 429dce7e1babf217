/*
 * Checks the upgrade of stored layouts from version 1 to version 6, both in single steps and along
 * the whole chain. A test typically fills a record with 0xFF, which stands for "not set", writes
 * chosen bytes at fixed offsets with put, converts it and reads the result through named fields or
 * byteAt. Whole layouts also need putVersion and the counts from byte 20 on, because a layout
 * without a valid version converts to an empty record and the counts decide which elements are
 * read. The steps in conv::details are called directly where one rule is checked; convert and
 * convertLayout carry whole layouts onward.
 */
#include "model/data_structure_conversion.h"
#include "support/RecordBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace data_structure_conversion_tests
{
namespace ds = data_structure;
namespace conv = data_structure_conversion;
using namespace record_bytes;

// Byte offsets of the element arrays inside a whole layout record; offsets within an element are
// added to them. Grid elements of versions 1 and 2 take 88 bytes, so the type byte of the second
// one is at 1952 + 88 + 53.
constexpr std::size_t kMainKeyboards = 32;
constexpr std::size_t kMainGrid = 1952;
constexpr std::size_t kAltGrid = 8096;
// Used for versions 4 and 5 alike, where a grid element takes 120 bytes. The 48 elements a layout
// can hold end exactly where the footswitches begin: 2072 + 48 * 120 = 7832.
constexpr std::size_t kV4Grid = 2072;
constexpr std::size_t kV4Footswitches = 7832;

/** A version-1 iso keyboard of the given width, key width and line offset. */
ds::v1::image::Keyboard v1Keyboard (std::uint8_t type, std::uint8_t width, std::uint8_t keyWidth, std::uint8_t lineOffset)
{
    // Bytes not written below stay 0xFF. Byte 53 is the type, followed by position and size, and
    // byte 59 is the orientation, where 3 means unrotated.
    auto keyboard = allFF<ds::v1::image::Keyboard>();
    put (keyboard, 0, { 0x00, 0x40 });
    put (keyboard, 53, { type, 0, 0, width, 8, 0, 3 });
    // The scale name is stored low byte first, so 0xB5, 0x0A reads as 0xAB5. The line offset sits
    // in the upper half of its byte and must stay below 16: an offset of 6 gives 0x62.
    put (keyboard, 72, { 0xB5, 0x0A, 0xFF, static_cast<std::uint8_t> (0x02 | (lineOffset << 4)), keyWidth, 4 });
    put (keyboard, 78, { 0x00, 5, 10 });
    put (keyboard, 81, { 0x0F, 0, 127, 127, 0, 63, 0x04 });
    put (keyboard, 88, { 0x0F });
    return keyboard;
}

ds::v1::Layout v1LayoutWithKeyboard (const ds::v1::image::Keyboard& keyboard)
{
    ds::v1::Layout layout;
    putVersion (layout, 1);
    // The four counts are main grid elements, main keyboards, alternative grid elements and
    // alternative keyboards. The 1 is what makes the conversion read mainKeyboards[0].
    put (layout, 20, { 0, 1, 0, 0 });
    layout.mainKeyboards[0] = keyboard;
    return layout;
}

// The control-voltage record of every key upgraded to version 4, as bytes.
const std::vector<std::uint8_t> kDefaultCVKey {
    0x01,
    0x03,
    0x01,
    0x76,
    0xE2,
    0xEC,
    0x44,
    0x01,
    0x00,
    0x80,
    0xFF,
    0x7F,
    0x01,
    0x00,
    0x80,
    0xFF,
    0x7F,
    0x01,
    0x76,
    0xE2,
    0xEC,
    0x44,
    0x01,
    0x00,
    0x80,
    0xFF,
    0x7F,
    0x00,
    0x00,
    0x01,
    0x00,
    0x80,
    0xFF,
    0x7F,
    0x00,
    0x00
};

//==============================================================================
TEST (LegacyUpgrade, Version1KeyboardAttributesAreRebuilt)
{
    const auto v2 = conv::details::convert_layout_to_v2 (v1LayoutWithKeyboard (v1Keyboard (1, 12, 2, 6)));
    ASSERT_EQ (v2.numMainKeyboards, 1);
    EXPECT_EQ (v2.version, ds::v2::kVersion);

    const auto& keyboard = v2.mainKeyboards[0];
    // The attributes start at byte 72 of a keyboard, and the first keyboard starts at byte 32 of
    // the layout.
    const std::size_t a = kMainKeyboards + 72;
    // The glissando bytes 0x00, 5, 10 of the input do not carry over; the step writes 0x00, 12, 63
    // in their place. The CC74 bytes after them pass unchanged.
    const std::vector<std::uint8_t> expected {
        0xB5,
        0x0A, // scale name
        (6 << 2) | 3,
        (6 << 2), // line offsets 6 and 6, bits 0-1 set
        2,
        4, // key size
        0x00,
        12,
        63, // default glissando
        0x0F,
        0,
        127,
        127,
        0,
        63,
        0x04, // CC74 tune
        0x0E, // MPE bits kept, chroma notes shown, octave and start note cleared
        0xFF,
        0xFF,
        0xFF,
        0xFF,
        0xFF,
        0xFF,
        0xFF
    };
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ (byteAt (v2, a + i), expected[i]) << "attribute byte " << i;
    EXPECT_EQ (keyboard.attributes.semitonesLineOffset, 6);
    EXPECT_EQ (keyboard.attributes.degreesLineOffset, 6);
}

TEST (LegacyUpgrade, Version1LineOffsetsFollowTheKeysAcross)
{
    struct Case
    {
        std::uint8_t type, width, keyWidth, lineOffset, semitones, degrees;
    };
    // For types 1 and 3 the degrees offset is the old line offset. The semitones offset equals it
    // too when it matches the number of keys across, and is 5 otherwise: width 12 with key width 3
    // makes 4 keys, so an offset of 6 becomes 5 semitones but stays 6 degrees. The drum pad rounds
    // 12 / 5 up to 3 keys. Chromatic and sequencer keyboards get fixed values whatever the old
    // offset was.
    const Case cases[] {
        { 1, 12, 2, 6, 6, 6 }, // 6 keys across
        { 1, 12, 3, 6, 5, 6 }, // 4 keys across
        { 3, 12, 5, 3, 3, 3 }, // drum pad, 3 keys across (ceiling)
        { 1, 12, 0, 0, 0, 0 }, // no key width: 0 keys across
        { 1, 12, 0, 4, 5, 4 },
        { 0, 12, 2, 6, 0, 0 }, // chromatic
        { 2, 12, 2, 6, 1, 1 }, // sequencer
    };
    for (const auto& c : cases)
    {
        const auto v2 = conv::details::convert_layout_to_v2 (v1LayoutWithKeyboard (v1Keyboard (c.type, c.width, c.keyWidth, c.lineOffset)));
        ASSERT_EQ (v2.numMainKeyboards, 1);
        // The casts make the numbers readable in a failure message; a std::uint8_t would be
        // streamed as a character.
        EXPECT_EQ (v2.mainKeyboards[0].attributes.semitonesLineOffset, c.semitones) << int (c.type) << " " << int (c.keyWidth);
        EXPECT_EQ (v2.mainKeyboards[0].attributes.degreesLineOffset, c.degrees) << int (c.type) << " " << int (c.keyWidth);
    }
}

TEST (LegacyUpgrade, Version1KeyboardOfUnknownTypeIsDroppedOnlyWhenNothingSurvives)
{
    auto keyboard = allFF<ds::v1::image::Keyboard>();
    put (keyboard, 53, { 7 });
    // The unknown type 7 is replaced by 0xFF, so the keyboard's fate hangs on bit 3 of this byte.
    // In 0x0C the bit is set, the converted record has nothing in it that differs from 0xFF, and
    // the keyboard is dropped.
    put (keyboard, 88, { 0x0C });
    EXPECT_EQ (conv::details::convert_layout_to_v2 (v1LayoutWithKeyboard (keyboard)).numMainKeyboards, 0);

    // 0x04 clears bit 3. That one bit comes through as 0xF7, and it is enough to keep the
    // keyboard; the clear bits 0 and 1 of the input leave no trace.
    put (keyboard, 88, { 0x04 });
    const auto v2 = conv::details::convert_layout_to_v2 (v1LayoutWithKeyboard (keyboard));
    ASSERT_EQ (v2.numMainKeyboards, 1);
    EXPECT_EQ (v2.mainKeyboards[0].type, 0xFF);
    EXPECT_EQ (byteAt (v2.mainKeyboards[0], 88), 0xF7);
}

TEST (LegacyUpgrade, Version1TwoAxisFaderInitialValuesChangePlaces)
{
    auto fader = allFF<ds::v1::image::GridElement>();
    put (fader, 0, { 0x05 });
    // Version 1 stores the initial Y value first and the X value second, so a plain copy of the
    // two bytes would swap the axes.
    put (fader, 13, { 10, 20 });
    put (fader, 53, { 21, 0, 0, 4, 4, 0, 3 });

    const auto v3 = conv::details::convert_grid_element_to_v3 (fader);
    EXPECT_EQ (v3.type, ds::v3::GridElement::Type::fader2D);
    EXPECT_EQ (v3.attributes.fader2D.initialXValue, 20);
    EXPECT_EQ (v3.attributes.fader2D.initialYValue, 10);
    EXPECT_EQ (v3.attributes.fader2D.midiChannel, 5);
}

TEST (LegacyUpgrade, GridElementsWithoutAMappingAreDroppedFromVersion3)
{
    ds::v2::Layout layout;
    putVersion (layout, 2);
    put (layout, 20, { 3, 0, 0, 0 });
    for (std::size_t i = 0; i < 3; ++i)
        layout.mainGridElements[i] = allFF<ds::v1::image::GridElement>();
    // This element has a position and a size, but that does not save it in this step: type 30 has
    // no counterpart in version 3.
    put (layout, kMainGrid + 53, { 30, 0, 0, 1, 1, 0, 3 }); // no mapping
    put (layout, kMainGrid + 88 + 0, { 1, 2, 3 }); // API zone
    put (layout, kMainGrid + 88 + 53, { 200, 5, 5, 1, 1, 0, 3 });
    put (layout, kMainGrid + 176 + 59, { 0 }); // empty but for its orientation

    const auto v3 = conv::details::convert_layout_to_v3 (layout);
    // The API zone was the second element and now comes first, so indexes from before the
    // conversion do not hold after it.
    ASSERT_EQ (v3.numMainGridElements, 1);
    EXPECT_EQ (v3.mainGridElements[0].type, ds::v3::GridElement::Type::apiZone);
    EXPECT_EQ (v3.mainGridElements[0].attributes.apiZone.fingerDataRate, 3);
    EXPECT_EQ (v3.numAltGridElements, 0);
    EXPECT_EQ (v3.numAltKeyboards, 0);
}

TEST (LegacyUpgrade, StylesKeepOnlyTheBytesTheirTypeUses)
{
    struct Case
    {
        std::uint8_t type;
        std::vector<std::uint8_t> properties; // expected 13 bytes
        std::uint8_t expectedType;
    };
    const std::vector<std::uint8_t> ff (13, 0xFF);
    // Type 0 keeps the first three bytes, type 5 eight, type 20 ten and type 30 four; the rest
    // goes back to 0xFF. Type 201 keeps bytes 0, 1, 4 and 5 and closes the gap, which gives 1, 2,
    // 5, 6. The unknown type 99 loses its properties and its type.
    const Case cases[] {
        { 0, { 1, 2, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }, 0 },
        { 5, { 1, 2, 3, 4, 5, 6, 7, 8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }, 5 },
        { 20, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xFF, 0xFF, 0xFF }, 20 },
        { 30, { 1, 2, 3, 4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }, 30 },
        { 201, { 1, 2, 5, 6, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }, 201 },
        { 99, ff, 0xFF },
    };
    for (const auto& c : cases)
    {
        ds::v1::image::Style style;
        // Bytes 13 and 14 are the intensity change, which survives for each type here, even for
        // 99. Its value is signed: 0xF0 is 240 - 256 = -16.
        put (style, 0, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0xF0, 0x20, c.type });
        const auto v3 = conv::details::convert_style_to_v3 (style);
        for (std::size_t i = 0; i < 13; ++i)
            EXPECT_EQ (byteAt (v3, i), c.properties[i]) << "type " << int (c.type) << " byte " << i;
        EXPECT_EQ (v3.intensityChange.value, -16);
        EXPECT_EQ (v3.intensityChange.time, 0x20);
        EXPECT_EQ (byteAt (v3, 15), c.expectedType);
    }
}

//==============================================================================
TEST (LegacyUpgrade, Version3KeyGetsAnOutputAndTheDefaultControlVoltages)
{
    auto key = allFF<ds::v3::GridElement>();
    // Each byte holds its own offset, so a value found in the result tells which source byte it
    // came from.
    for (std::uint8_t i = 0; i < 44; ++i)
        put (key, i, { i });
    put (key, 44, { 0xFF });
    put (key, 53, { 0, 1, 2, 3, 4, 0, 3 });

    const auto v4 = conv::details::convert_grid_element_to_v4 (key);
    EXPECT_EQ (v4.type, 0);
    EXPECT_EQ (byteAt (v4, 0), 0x01);
    // The new output byte at the front moves the old bytes up by one.
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ (byteAt (v4, 1 + i), i);
    EXPECT_EQ (byteAt (v4, 10), 9);
    EXPECT_EQ (byteAt (v4, 12), 11);
    // This 12 is the inserted bend range, not source byte 12, which happens to hold the same
    // number and lands in byte 14. From there on the old bytes are moved up by two.
    EXPECT_EQ (byteAt (v4, 13), 12); // pitch-bend range
    for (std::size_t i = 12; i < 44; ++i)
        EXPECT_EQ (byteAt (v4, i + 2), i);
    // Source byte 44 was 0xFF, but just its lowest bit is carried over.
    EXPECT_EQ (byteAt (v4, 46), 0x01);
    // The 36 control-voltage bytes fill 47 to 82. Bytes 83 and 84 stay 0xFF, and the type follows
    // at 85.
    for (std::size_t i = 0; i < kDefaultCVKey.size(); ++i)
        EXPECT_EQ (byteAt (v4, 47 + i), kDefaultCVKey[i]) << "CV byte " << i;
    EXPECT_EQ (byteAt (v4, 83), 0xFF);
    EXPECT_EQ (byteAt (v4, 84), 0xFF);
    EXPECT_EQ (v4.geometry.width, 3);
}

TEST (LegacyUpgrade, ProgramChangeButtonMarksABankInvalidWhenEitherBankByteIsDisabled)
{
    auto button = allFF<ds::v3::GridElement>();
    // In the old bytes bit 0 means disabled and the value is in the upper seven bits. The second
    // bank byte of A, (6 << 1) | 1, is disabled, so bankInvalid_A gets set although the first one,
    // 5 << 1, is enabled. Both bank bytes of B are enabled, and just its program is disabled.
    put (button, 0, { 0x03, 1, 5 << 1, (6 << 1) | 1, 7 << 1, 8 << 1, 9 << 1, (10 << 1) | 1 });
    put (button, 53, { 12 });

    const auto v4 = conv::details::convert_grid_element_to_v4 (button);
    EXPECT_EQ (v4.type, 10);
    EXPECT_EQ (v4.attributes.button.type, 2);
    EXPECT_EQ (v4.attributes.button.midiChannel, 3);
    EXPECT_EQ (v4.attributes.button.latched, 1);
    // Unlike a key, a button gets no output written by this step, so the byte stays 0xFF.
    EXPECT_EQ (byteAt (v4, 0), 0xFF);

    // bankInvalid_A, MSB_A 5, LSB_A 6, program A 7, MSB_B 8, bit 31 set, LSB_B 9, program B 10 disabled.
    const std::vector<std::uint8_t> expected { (5 << 1) | 1, 6, 7, 0x80 | 8, 0x80 | 9, 0x80 | 10 };
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ (byteAt (v4, 4 + i), expected[i]) << i;
}

TEST (LegacyUpgrade, Version3KeyboardTakesItsBendRangeAndGlissandoFromTheOldGlissando)
{
    auto keyboard = allFF<ds::v3::Keyboard>();
    put (keyboard, 0, { 0x00, 0x40 });
    put (keyboard, 53, { 1, 0, 0, 8, 8, 0, 3 });
    put (keyboard, 72, { 0xB5, 0x0A, 0x00, 0x00, 2, 2 });
    put (keyboard, 78, { 0x03, 24, 33 }); // disabled, Y disabled, bend range 24, smoothing 33
    // The upper half of 0x23 is the start note, 2.
    put (keyboard, 88, { 0x23 });

    const auto v4 = conv::details::convert_keyboard_to_v4 (keyboard);
    EXPECT_EQ (v4.keyAttributes.vibratoTune.pitchBendRange, 24);
    EXPECT_EQ (byteAt (v4, 0), 0x01);
    const auto& attributes = v4.attributes.keyboard;
    // These are the two line offset bytes. The input has 0x00 in both, and the step sets bits 0
    // and 1 of each.
    EXPECT_EQ (byteAt (v4, 106), 0x03);
    EXPECT_EQ (byteAt (v4, 107), 0x03);
    EXPECT_EQ (attributes.glissandoTune.disabled, 1);
    EXPECT_EQ (attributes.glissandoTune.yDisabled, 1);
    EXPECT_EQ (attributes.glissandoTune.retrigger, 0);
    // Tune location 1 and the in-tune width of 50 are values the step fills in, while the disabled
    // flags and the smoothing come from the old bytes.
    EXPECT_EQ (attributes.glissandoTune.tuneLocation, 1);
    EXPECT_EQ (attributes.glissandoTune.smoothing, 33);
    EXPECT_EQ (attributes.glissandoTune.inTuneWidth, 50);
    EXPECT_EQ (attributes.startNote, 2);
    EXPECT_EQ (attributes.cvNumVoice, 15);
    EXPECT_EQ (byteAt (v4, 104 + 17), 0xFF);
    EXPECT_EQ (byteAt (v4, 104 + 18), 0xFF);
    EXPECT_EQ (byteAt (v4, 104 + 20), 0xFF);
}

TEST (LegacyUpgrade, Version4StepReadsOnlyTheMainPageAndKeepsAtMost48Elements)
{
    ds::v3::Layout layout;
    putVersion (layout, 3);
    put (layout, 20, { 200, 0, 1, 0, 0x03 }); // a damaged main count
    for (std::size_t i = 0; i < 48; ++i)
    {
        auto& element = layout.mainGridElements[i];
        element = allFF<ds::v3::GridElement>();
        put (element, 0, { static_cast<std::uint8_t> (i), 1, 0 });
        put (element, 53, { 200, static_cast<std::uint8_t> (i), 0, 1, 1, 0, 3 });
    }
    layout.altGridElements[0] = layout.mainGridElements[0];

    // The count of 200 is cut to the 48 elements there is room for, which keeps the read inside
    // the array. The alternative element is left out, and two footswitches are added although
    // version 3 has none in this record.
    const auto v4 = conv::convert (layout);
    EXPECT_EQ (v4.version, ds::v4::kVersion);
    EXPECT_EQ (v4.numGridElements, 48);
    EXPECT_EQ (v4.numKeyboards, 0);
    EXPECT_EQ (v4.numFootswitches, 2);
    EXPECT_EQ (v4.gridElements[47].attributes.apiZone.zoneIndex, 47);
}

//==============================================================================
TEST (LegacyUpgrade, PressureTrackingAbove2BecomesPolyphonicTracking7)
{
    struct Case
    {
        std::uint8_t byte, expected;
    };
    // In the old byte bit 0 is the disabled flag, bits 1 to 4 the tracking and bits 5 to 7 the
    // filter. The new byte puts the pressure type, 1, in bit 1 and the tracking in bits 2 to 4. So
    // (3 << 1) | (5 << 5) = 0xA6 becomes 0x1C | 0xA0 | 0x02 = 0xBE: tracking 3 turns into 7 and
    // filter 5 stays. Tracking 2 is the highest that keeps its number.
    const Case cases[] {
        { (9 << 1), (7 << 2) | 0x02 },
        { (2 << 1) | 1, (2 << 2) | 0x03 },
        { (3 << 1) | (5 << 5), (7 << 2) | (5 << 5) | 0x02 },
        { 0x00, 0x02 },
        { 0xFF, 0xFF },
    };
    for (const auto& c : cases)
    {
        auto key = allFF<ds::v4::image::GridElement>();
        put (key, 5, { c.byte });
        put (key, 46, { 0xFE });
        put (key, 85, { 0 });
        const auto v5 = conv::details::convert_grid_element_to_v5 (key);
        EXPECT_EQ (byteAt (v5, 5), c.expected) << int (c.byte);
        // 0xFE has its lowest bit clear, and the other seven bits are cleared on the way.
        EXPECT_EQ (byteAt (v5, 46), 0x00);
    }
}

TEST (LegacyUpgrade, FootswitchesAreCopiedOverTheDefaults)
{
    ds::v4::Layout layout;
    putVersion (layout, 4);
    put (layout, 20, { 0, 0, 0 });
    // The footswitch count, the third byte at 20, is still 0, so these bytes are passed over and
    // both footswitches get the default, with 0x0A in byte 2.
    put (layout, kV4Footswitches, { 0x02, 0x13, 0x01, 0x2A });

    auto v5 = conv::convert (layout);
    EXPECT_EQ (v5.version, ds::v5::kVersion);
    EXPECT_EQ (v5.numFootswitches, 2);
    EXPECT_EQ (byteAt (v5, kV4Footswitches), 0x01);
    EXPECT_EQ (byteAt (v5, kV4Footswitches + 2), 0x0A);

    auto v6 = conv::convertLayout (v5);
    ASSERT_EQ (v6.nonVisibleElements.size(), 2u);
    for (const auto& element : v6.nonVisibleElements)
    {
        ASSERT_EQ (element.attributes.index(), 1u);
        const auto& footswitch = std::get<ds::v6::Footswitch> (element.attributes);
        // The 0x0A of the default is kind 5, which has no attributes in version 6, hence
        // alternative 0.
        EXPECT_EQ (footswitch.attributes.index(), 0u);
        EXPECT_EQ (footswitch.midiOutputDest.usbDevice, 1);
    }

    // With a count of 1 the bytes written above now replace the first default: 0x13 gives channel
    // 3, and 0x01 gives latched with kind 0, a note. The second footswitch keeps the default.
    put (layout, 22, { 1 });
    v5 = conv::convert (layout);
    EXPECT_EQ (v5.footswitches[0].midiChannel, 3);
    EXPECT_EQ (v5.footswitches[0].latched, 1);
    EXPECT_EQ (v5.footswitches[0].type, ds::v4::image::Footswitch::note);
    EXPECT_EQ (v5.footswitches[1].type, ds::v4::image::Footswitch::disabled);
}

TEST (LegacyUpgrade, InvalidVersionsGiveTheEmptyRecordOfTheNextVersion)
{
    ds::v3::Layout v3;
    put (v3, 8, { 'V', 3, 0, 0 }); // commit still all 0xFF
    put (v3, 20, { 1, 0, 0, 0 });
    v3.mainGridElements[0] = allFF<ds::v3::GridElement>();
    put (v3, kMainGrid + 53, { 200, 0, 0, 1, 1, 0, 3 });

    const auto v4 = conv::convert (v3);
    const ds::v4::Layout empty4;
    EXPECT_TRUE (std::equal (ds::helpers::bytesOf (v4).begin(), ds::helpers::bytesOf (v4).end(), ds::helpers::bytesOf (empty4).begin()));
    // Two would mean the default footswitches had been added; for an invalid layout the step stops
    // before that.
    EXPECT_EQ (v4.numFootswitches, 0xFF);

    // The empty version-4 record is itself invalid, so the emptiness passes on through each later
    // step.
    const auto v5 = conv::convert (v4);
    const ds::v5::Layout empty5;
    EXPECT_TRUE (std::equal (ds::helpers::bytesOf (v5).begin(), ds::helpers::bytesOf (v5).end(), ds::helpers::bytesOf (empty5).begin()));

    for (const auto& v6 : { conv::convertLayout (v5), conv::convertLayout (ds::v2::Layout {}) })
    {
        EXPECT_EQ (v6.uniqueID, ~std::uint64_t { 0 });
        EXPECT_EQ (v6.version, ds::v1::Version::empty());
        EXPECT_TRUE (v6.gridElements.empty());
        EXPECT_TRUE (v6.keyboards.empty());
        EXPECT_TRUE (v6.nonVisibleElements.empty());
    }

    ds::v4::Layout v4WithBadPrefix;
    // Here the numbers and the commit are all filled in, unlike above, yet the layout with prefix
    // 0x80 still gives the empty version.
    put (v4WithBadPrefix, 8, { 0x80, 4, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h' });
    EXPECT_EQ (conv::convert (v4WithBadPrefix).version, ds::v1::Version::empty());
}

//==============================================================================
TEST (LegacyUpgrade, StyleTypesMapToTheirVersion6Kinds)
{
    // The second number is the index of the alternative in v6.properties, and 0 means no
    // properties. Type 201, which the step to version 3 keeps, ends there together with unknown
    // types such as 6. The intensity change is kept in each case.
    const std::pair<std::uint8_t, std::size_t> cases[] {
        { 0, 1 },
        { 1, 2 },
        { 2, 5 },
        { 3, 4 },
        { 4, 6 },
        { 5, 3 },
        { 10, 7 },
        { 20, 8 },
        { 30, 9 },
        { 31, 10 },
        { 32, 11 },
        { 201, 0 },
        { 255, 0 },
        { 6, 0 }
    };
    for (const auto& [type, alternative] : cases)
    {
        ds::v3::Style style;
        put (style, 0, { 1, 2, 3, 4, 5, 6, 0xD3, 9, 10, 11, 12, 13, 14, 0x80, 7, type });
        const auto v6 = conv::details::convert_Style_to_v6 (style);
        EXPECT_EQ (v6.properties.index(), alternative) << int (type);
        EXPECT_EQ (v6.intensityChange.value, -128);
        EXPECT_EQ (v6.intensityChange.time, 7);
    }

    ds::v3::Style sequencer;
    // The gradient angle is signed: 0xD3 is 211 - 256 = -45.
    put (sequencer, 0, { 1, 2, 3, 4, 5, 6, 0xD3, 9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x05, 0x10, 5 });
    const auto v6 = conv::details::convert_Style_to_v6 (sequencer);
    const auto& gradient = std::get<ds::v1::Style::SequencerGradientProperties> (v6.properties);
    EXPECT_EQ (gradient.startColor, (ds::v1::Color { 1, 2, 3 }));
    EXPECT_EQ (gradient.endColor, (ds::v1::Color { 4, 5, 6 }));
    EXPECT_EQ (gradient.gradientAngle, -45);
    EXPECT_EQ (gradient.gradientCurve, 9);
    EXPECT_EQ (v6.intensityChange, (ds::v1::Style::IntensityChange { 5, 0x10 }));
}

TEST (LegacyUpgrade, FootswitchKindsMapToTheirVersion6Alternatives)
{
    for (std::uint8_t kind = 0; kind < 8; ++kind)
    {
        auto footswitch = ds::v4::image::Footswitch::makeDefault();
        // 0x4A holds group 4 in the upper half and channel 10 in the lower. The kind sits above
        // the latched bit, and 0xE0 sets the three top bits to show that they do not leak into it.
        put (footswitch, 1, { 0x4A, static_cast<std::uint8_t> ((kind << 1) | 0xE0) });
        put (footswitch, 3, { 0x0F, 0, 127, 127, 0, (11 << 1), 0x06, 0x10, 0x00, 0x20, 0x00 });
        const auto v6 = conv::details::convert_footswitch_to_v6 (footswitch);
        EXPECT_EQ (v6.midiChannel, 10);
        EXPECT_EQ (v6.midiGroup, 4);
        EXPECT_EQ (v6.latched, 0);
        // Kinds 0 to 4 move up by one because alternative 0 is taken by "no attributes"; kinds 5
        // to 7 end up there.
        EXPECT_EQ (v6.attributes.index(), kind < 5 ? kind + 1u : 0u) << int (kind);
        if (kind == 4)
        {
            // Byte 8 is the controller shifted left by one, with the disabled flag in bit 0. The
            // range limits are 16-bit values, low byte first: 0x10, 0x00 is 16 and 0x20, 0x00 is
            // 32.
            const auto& pedal = std::get<ds::v4::Footswitch::FootswitchExpressionPedalAttributes> (v6.attributes);
            EXPECT_EQ (pedal.pressureCC.controller.value, 11);
            EXPECT_EQ (pedal.pressureCC.controller.disabled, 0);
            EXPECT_EQ (pedal.pressureCV.continuous.output.index, 3);
            EXPECT_EQ (pedal.pressureCV.continuous.min, 16);
            EXPECT_EQ (pedal.pressureCV.continuous.max, 32);
        }
    }
}

TEST (LegacyUpgrade, Version5ElementsWithoutAMappingSurviveWithoutAttributes)
{
    ds::v5::Layout layout;
    putVersion (layout, 5);
    put (layout, 20, { 3, 0, 0 });
    for (std::size_t i = 0; i < 3; ++i)
        layout.gridElements[i] = allFF<ds::v5::image::GridElement>();
    put (layout, kV4Grid + 85, { 30, 2, 3, 4, 5, 0, 3 }); // a kind the editor does not show, with a place
    put (layout, kV4Grid + 120 + 85, { 120 }); // no place, no animation, no style, no kind
    put (layout, kV4Grid + 240 + 85, { 120 });
    put (layout, kV4Grid + 240 + 117, { 0x00 }); // ... but an intensity change

    const auto v6 = conv::convertLayout (layout);
    EXPECT_EQ (v6.version, ds::v6::kVersion);
    // The first element stays because it has a place, though the step to version 3 would drop the
    // same type. The second has nothing set and goes, so the third moves to index 1.
    ASSERT_EQ (v6.gridElements.size(), 2u);
    EXPECT_EQ (v6.gridElements[0].attributes.index(), 0u);
    EXPECT_EQ (v6.gridElements[0].geometry.xPos, 2);
    EXPECT_EQ (v6.gridElements[1].style.intensityChange.value, 0);
    EXPECT_TRUE (v6.nonVisibleElements.empty());
}

TEST (LegacyUpgrade, KeyboardTypesMapToTheirVersion6Kinds)
{
    // Sequencer (2) and drum pad (3) change order: they become alternatives 4 and 3. Types 4 and 5
    // have no kind and give 0.
    const std::pair<std::uint8_t, std::size_t> cases[] { { 0, 1 }, { 1, 2 }, { 2, 4 }, { 3, 3 }, { 4, 0 }, { 5, 0 } };
    for (const auto& [type, alternative] : cases)
    {
        auto keyboard = allFF<ds::v5::Keyboard>();
        put (keyboard, 85, { type, 0, 0, 8, 8, 0, 3 });
        EXPECT_EQ (conv::details::convert_keyboard_to_v6 (keyboard).attributes.index(), alternative) << int (type);
    }
}

//==============================================================================
TEST (LegacyUpgrade, Version1LayoutArrivesInVersion6FieldByField)
{
    ds::v1::Layout layout;
    // The id is stored low byte first, so these bytes read as 0x0102030405060708.
    put (layout, 0, { 8, 7, 6, 5, 4, 3, 2, 1 });
    putVersion (layout, 1);
    put (layout, 20, { 4, 1, 1, 0, 0x03 });

    for (auto& element : layout.mainGridElements)
        element = allFF<ds::v1::image::GridElement>();
    layout.altGridElements[0] = allFF<ds::v1::image::GridElement>();

    // Key.
    auto g = kMainGrid;
    // Several fields share a byte: 0x21 is group 2 and channel 1, and 0x47 is octave 4 and root 7.
    // 0x7E and 0x7C are 63 and 62 above a clear disabled bit. Tracking 9 with filter 1 arrives as
    // tracking 7 with filter 1.
    put (layout, g, { 0x21, 0x47, 0x7E, 0x7C, (9 << 1) | (1 << 5), 0, 127, 100, 5, 0x02, 90, 20 });
    put (layout, g + 12, { 0x10, 0, 127, 127, 0, (74 << 1) });
    put (layout, g + 53, { 0, 1, 2, 3, 4, 0, 3 });
    // Shape 7 is in bits 0 to 2, coloring 1 in bit 3 and speed 2 from bit 5 on; the color follows.
    put (layout, g + 60, { 0x07 | (1 << 3) | (2 << 5), 9, 8, 7 });
    put (layout, g + 72, { 10, 20, 30 });
    // These are the last three bytes of the style that starts at 72: the intensity change of -5
    // (0xFB) and 9, then type 0, a solid color.
    put (layout, g + 85, { 0xFB, 9, 0 });

    // Two-axis fader.
    g += 88;
    // Controller 17 has its lowest bit set and so arrives disabled. The initial values 10 and 20
    // are Y and X in that order.
    put (layout, g, { 0x05, 0x0F, 0, 127, 127, 0, (16 << 1), 0x0F, 0, 127, 127, 0, (17 << 1) | 1, 10, 20 });
    put (layout, g + 53, { 21, 5, 0, 2, 8, 1, 3 });
    put (layout, g + 72, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 50 });
    put (layout, g + 85, { 0, 0, 20 });

    // Program-change button.
    g += 88;
    put (layout, g, { 0x03, 1, 5 << 1, (6 << 1) | 1, 7 << 1, 8 << 1, 9 << 1, (10 << 1) | 1 });
    put (layout, g + 53, { 12, 8, 0, 2, 2, 0, 3 });

    // Launch pad.
    g += 88;
    put (layout, g, { 1, 1 });
    put (layout, g + 53, { 100, 0, 0, 21, 24, 0, 3 });

    // An API zone on the alternative page, which version 4 drops.
    put (layout, kAltGrid, { 1, 2, 3 });
    put (layout, kAltGrid + 53, { 200, 0, 0, 4, 4, 0, 3 });

    // Isomorphic keyboard with styles.
    auto keyboard = v1Keyboard (1, 12, 2, 6);
    // Styles take 16 bytes each with the type last. The chroma styles start at 96 and the scale
    // styles at 288, which leaves room for (288 - 96) / 16 = 12 chroma styles.
    put (keyboard, 96, { 1, 2, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0 });
    put (keyboard, 288, { 1, 2, 3, 4, 5, 6, 0, 9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 5 });
    layout.mainKeyboards[0] = keyboard;

    // An invalid version would turn the whole result into an empty record, and the checks below
    // would then fail for a reason that is hard to see.
    ASSERT_TRUE (layout.version.isValid());
    const auto v6 = conv::convertLayout (conv::details::convert_layout_to_v2 (layout));

    EXPECT_EQ (v6.uniqueID, 0x0102030405060708u);
    EXPECT_EQ (v6.version, ds::v6::kVersion);
    ASSERT_EQ (v6.gridElements.size(), 4u);
    ASSERT_EQ (v6.keyboards.size(), 1u);
    // The version-1 layout has no footswitches; these are the two defaults from the step to
    // version 4.
    ASSERT_EQ (v6.nonVisibleElements.size(), 2u);

    {
        const auto& element = v6.gridElements[0];
        EXPECT_EQ (element.geometry, (ds::v1::Geometry { 1, 2, 3, 4, 0, ds::v1::Geometry::Orientation::unrotated }));
        EXPECT_EQ (static_cast<int> (element.animations.click.shape), 7);
        EXPECT_EQ (static_cast<int> (element.animations.click.coloring), 1);
        EXPECT_EQ (element.animations.click.speed, 2);
        EXPECT_EQ (element.animations.click.color, (ds::v1::Color { 9, 8, 7 }));
        EXPECT_EQ (std::get<ds::v1::Style::SolidColorProperties> (element.style.properties).color, (ds::v1::Color { 10, 20, 30 }));
        EXPECT_EQ (element.style.intensityChange, (ds::v1::Style::IntensityChange { -5, 9 }));

        const auto& key = std::get<ds::v5::GridElement::KeyAttributes> (element.attributes);
        // Keys get the output byte 0x01 in the step to version 4. The fader below keeps 0xFF
        // there, so its four outputs all read 1.
        EXPECT_EQ (key.midiOutputDest, (ds::v4::MidiOutputDest { 1, 0, 0, 0 }));
        EXPECT_EQ (key.midiChannel, 1);
        EXPECT_EQ (key.midiGroup, 2);
        EXPECT_EQ (static_cast<int> (key.note.root), 7);
        EXPECT_EQ (key.note.baseOctave, 4);
        EXPECT_EQ (key.velocityTune, (ds::v3::VelocityTune { 0, 63 }));
        EXPECT_EQ (key.liftTune, (ds::v3::LiftTune { 0, 62 }));
        EXPECT_EQ (key.pressureTune.disabled, 0);
        EXPECT_EQ (static_cast<int> (key.pressureTune.pressureType), 1);
        EXPECT_EQ (static_cast<int> (key.pressureTune.tracking), 7);
        EXPECT_EQ (static_cast<int> (key.pressureTune.filter), 1);
        EXPECT_EQ (key.pressureTune.intensity, 100);
        EXPECT_EQ (key.pressureTune.smoothing, 5);
        EXPECT_EQ (key.vibratoTune.disabled, 0);
        EXPECT_EQ (static_cast<int> (key.vibratoTune.style), 1);
        EXPECT_EQ (key.vibratoTune.intensity, 90);
        EXPECT_EQ (key.vibratoTune.smoothing, 20);
        EXPECT_EQ (key.vibratoTune.pitchBendRange, 12);
        EXPECT_EQ (key.pressureCC.controller.value, 74);
        EXPECT_EQ (key.pressureCC.controller.disabled, 0);
        EXPECT_EQ (static_cast<int> (key.pressureCC.base.filter), 1);
        EXPECT_EQ (key.activateSameKeys, 1);
        EXPECT_EQ (key.keyCV, ds::v4::CVKey {});
    }
    {
        const auto& element = v6.gridElements[1];
        EXPECT_EQ (element.geometry, (ds::v1::Geometry { 5, 0, 2, 8, 1, ds::v1::Geometry::Orientation::unrotated }));
        const auto& fader = std::get<ds::v4::GridElement::Fader2DAttributes> (element.attributes);
        EXPECT_EQ (fader.midiChannel, 5);
        EXPECT_EQ (fader.initialXvalue, 20);
        EXPECT_EQ (fader.initialYValue, 10);
        EXPECT_EQ (fader.xAbsoluteCC.controller.value, 16);
        EXPECT_EQ (fader.yAbsoluteCC.controller.value, 17);
        EXPECT_EQ (fader.yAbsoluteCC.controller.disabled, 1);
        EXPECT_EQ (fader.midiOutputDest, (ds::v4::MidiOutputDest { 1, 1, 1, 1 }));
        const auto& style = std::get<ds::v1::Style::Fader2DProperties> (element.style.properties);
        EXPECT_EQ (style.barColor, (ds::v1::Color { 1, 2, 3 }));
        EXPECT_EQ (style.backgroundColor, (ds::v1::Color { 7, 8, 9 }));
        EXPECT_EQ (style.offZoneIntensity, 50);
    }
    {
        const auto& button = std::get<ds::v6::GridElement::ButtonAttributes> (v6.gridElements[2].attributes);
        EXPECT_EQ (button.midiChannel, 3);
        EXPECT_TRUE (button.latched);
        const auto& pc = std::get<ds::v4::GridElement::ButtonAttributes::ButtonProgramChangeAttributes> (button.attributes);
        EXPECT_EQ (pc.bankInvalid_A, 1);
        EXPECT_EQ (pc.bankMSB_A, 5);
        EXPECT_EQ (pc.bankLSB_A, 6);
        EXPECT_EQ (pc.program_A_disabled, 0);
        EXPECT_EQ (pc.program_A, 7);
        EXPECT_EQ (pc.bankInvalid_B, 0);
        EXPECT_EQ (pc.bankMSB_B, 8);
        EXPECT_EQ (pc.bankLSB_B, 9);
        EXPECT_EQ (pc.program_B_disabled, 1);
        EXPECT_EQ (pc.program_B, 10);
        // No style bytes were written for the button, and an all-0xFF style equals a default one.
        EXPECT_EQ (v6.gridElements[2].style, ds::v6::Style {});
    }
    {
        const auto& pad = std::get<ds::v1::GridElement::AbletonLaunchPadAttributes> (v6.gridElements[3].attributes);
        EXPECT_EQ (pad.position, ds::v1::GridElement::AbletonLaunchPadAttributes::Position::leftHalf);
        EXPECT_EQ (static_cast<int> (pad.zoomLevel), 1);
    }
    {
        const auto& kb = v6.keyboards[0];
        EXPECT_EQ (kb.geometry, (ds::v1::Geometry { 0, 0, 12, 8, 0, ds::v1::Geometry::Orientation::unrotated }));
        // The range takes two steps to get here: the step to version 2 writes the default
        // glissando 12 and 63, and the step to version 4 splits it into this bend range and the
        // smoothing checked below.
        EXPECT_EQ (kb.keyAttributes.vibratoTune.pitchBendRange, 12);
        EXPECT_EQ (kb.keyAttributes.midiOutputDest, (ds::v4::MidiOutputDest { 1, 0, 0, 0 }));
        EXPECT_EQ (kb.keyAttributes.note.baseOctave, 4);

        const auto& iso = std::get<ds::v6::Keyboard::IsoKeyboardAttributes> (kb.attributes);
        EXPECT_EQ (static_cast<int> (iso.scale.name), 0xAB5);
        EXPECT_EQ (iso.semitonesLineOffset, 6);
        EXPECT_EQ (iso.degreesLineOffset, 6);
        EXPECT_EQ (iso.keyWidth, 2);
        EXPECT_EQ (iso.keyHeight, 4);
        EXPECT_EQ (iso.glissandoTune.disabled, 0);
        EXPECT_EQ (static_cast<int> (iso.glissandoTune.tuneLocation), 1);
        EXPECT_EQ (iso.glissandoTune.smoothing, 63);
        EXPECT_EQ (iso.glissandoTune.inTuneWidth, 50);
        EXPECT_EQ (iso.cc74Tune.initialValue, 63);
        EXPECT_EQ (static_cast<int> (iso.cc74Tune.gesture), 4);
        // The old flags 0x0F became 0x0E in the step to version 2, which is why octaveFixed is 0
        // while the other three flags hold.
        EXPECT_EQ (iso.octaveFixed, 0);
        EXPECT_EQ (iso.chromaNotesShown, 1);
        EXPECT_EQ (iso.mpeEnable, 1);
        EXPECT_EQ (iso.mpeMasterChannel, ds::v1::Keyboard::MPEMasterChannel::channel16);
        EXPECT_EQ (iso.startNote, 0);
        EXPECT_EQ (iso.cvNumVoice, 15);
        // The arpeggiator gets no values on the way, so its fields show 0xFF cut to their width: 1
        // for a single bit, 31 for five bits and 255 for a byte.
        EXPECT_EQ (iso.arpeggiator.disabled, 1);
        EXPECT_EQ (iso.arpeggiator.syncToMidiClock, 1);
        EXPECT_EQ (iso.arpeggiator.octaves, 31);
        EXPECT_EQ (iso.arpeggiator.pressureToVelocity, 255);
        EXPECT_EQ (std::get<ds::v1::Style::SolidColorProperties> (iso.keyStyles.chroma[0].properties).color, (ds::v1::Color { 1, 2, 3 }));
        EXPECT_EQ (iso.keyStyles.scale[0].properties.index(), 3u);
        EXPECT_EQ (iso.keyStyles.chroma[1].properties.index(), 0u);
        EXPECT_EQ (iso.keyStyles.offScale.intensityChange, (ds::v1::Style::IntensityChange { -1, 255 }));
    }
    for (const auto& element : v6.nonVisibleElements)
        EXPECT_EQ (std::get<ds::v6::Footswitch> (element.attributes), ds::v6::Footswitch {});
}

TEST (LegacyUpgrade, Version5KeyboardWithNeutralKeysAndNoKindIsDropped)
{
    auto neutral = allFF<ds::v5::Keyboard>();
    put (neutral, 0, { 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x1F, 0x00, 0x7F, 0x7F, 0x00, 0x01, 0x7F, 0x7F, 0x0C });
    // The five controllers, 59 to 63, have the disabled bit set and so count as neutral.
    put (neutral, 14, { 0x0F, 0, 127, 127, 0, (59 << 1) | 1, 0x0F, 0, 127, 127, 0, (60 << 1) | 1, 0x0F, 0, 127, 127, 0, (61 << 1) | 1 });
    put (neutral, 32, { 0x0F, 0, 127, 127, 0, (62 << 1) | 1, 63, 0x0F, 0, 127, 127, 0, (63 << 1) | 1, 63, 0x00 });
    put (neutral, 47, { 0x01, 0x00 });
    put (neutral, 85, { 4 });
    put (neutral, 91, { 0x00 }); // the orientation alone does not count

    struct Case
    {
        const char* name;
        std::size_t offset;
        std::uint8_t value;
        bool kept;
    };
    // Each case changes one byte of the neutral keyboard. A kept keyboard needs a single
    // difference, and zero can be one: at 86 it is a real position where 0xFF means none, and at
    // 47 it clears the bit that holds the CV note output off.
    const Case cases[] {
        { "neutral", 85, 4, false },
        { "no kind 5", 85, 5, false },
        { "keys act together", 46, 0x01, true },
        { "CV note output enabled", 47, 0x00, true },
        { "a channel", 1, 0x01, true },
        { "a place", 86, 0, true },
        { "a kind", 85, 1, true },
    };
    for (const auto& c : cases)
    {
        // A fresh copy for each case keeps the changes from adding up.
        auto keyboard = neutral;
        put (keyboard, c.offset, { c.value });

        ds::v5::Layout layout;
        putVersion (layout, 5);
        put (layout, 20, { 0, 1, 0 });
        layout.keyboards[0] = keyboard;
        EXPECT_EQ (conv::convertLayout (layout).keyboards.size(), c.kept ? 1u : 0u) << c.name;
    }
}
} // namespace data_structure_conversion_tests
