/*
 * Pins where the fields of version 1 and version 5 layout images sit, using raw bytes at literal
 * offsets. Each decoding test fills a ByteImage with 0xFF, puts chosen bytes in, stamps the
 * version, calls readImage into a typed layout and compares named fields. Other tests cover the
 * length rules of readImage, the bytes of a default-constructed layout and the rule for an empty
 * record. bytesOf gives a view of the live object, so writing through it changes the record under
 * test. Because offsets are plain numbers, a field that moves in the structures makes a check
 * fail.
 */
#include "model/legacy_records.h"
#include "support/RecordBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace legacy_records_tests
{
namespace ds = data_structure;
using namespace record_bytes;

// The header is the 8-byte uniqueID, then 12 version bytes from byte 8, which is why the counts
// start at byte 20.
TEST (LegacyImage, FieldsOfAVersion1ImageSitAtTheirBytePositions)
{
    // The 0xFF background makes misplaced fields visible: a field expected to be 0 or a small
    // number can only get that value from a byte put in below.
    ByteImage image (12320, 0xFF);
    // Stored lowest byte first, so 0x11 at byte 0 ends up as the low byte of 0x8877665544332211.
    put (image, 0, { 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88 });
    putVersion (image, 1);
    // The last value is byte 24, where two flags share a byte: 0x02 is mainMidiFX 0 in bit 0 and
    // altMidiFX 1 in bit 1.
    put (image, 20, { 1, 1, 0, 0, 0x02 });

    // Main keyboard 0: isomorphic, scale 0xAB5 with start note 2 and line offset 6.
    const std::size_t kb = 32;
    // Two fields share each byte with the first one in the low nibble: 0x23 is channel 3, group 2,
    // and 0x45 is root 5, octave 4.
    put (image, kb + 0, { 0x23, 0x45 }); // channel 3 group 2, note root 5 octave 4
    // Seven bytes from 53 put the orientation at byte 59, the offset that the emptiness test below
    // leaves out for the older records.
    put (image, kb + 53, { 1, 4, 5, 12, 8, 0, 2 }); // type, geometry x 4 y 5 w 12 h 8 priority 0, orientation 2
    // The scale name is 16 bits, low byte first, so B5 0A reads as 0x0AB5. In 0x62 the start note
    // is the low nibble and the line offset the high one.
    put (image, kb + 72, { 0xB5, 0x0A, 0xFF, 0x62, 3, 4 });
    put (image, kb + 88, { 0x0C }); // mpeEnabled and mpeMasterChannel
    // 0x85 is 133 unsigned and 133 - 256 = -123 signed, so this also pins the signedness of the
    // intensity.
    put (image, kb + 464 + 13, { 0x85, 7, 0 }); // off-scale style: intensity -123, time 7, solid colour

    // Main grid element 0: a two-axis fader.
    const std::size_t ge = 1952;
    put (image, ge + 0, { 0x1F });
    // The controller sits in the last of these six bytes, with the disabled flag in bit 0 and the
    // number above it: (61 << 1) | 1 = 123 reads back as disabled 1, value 61.
    put (image, ge + 7, { 0x0F, 0, 127, 127, 0, (61 << 1) | 1 }); // Y absolute CC: disabled, controller 61
    put (image, ge + 13, { 10, 20 });
    put (image, ge + 53, { 21 });
    // Packs to 7 + 8 + 64 = 0x4F, with shape in bits 0 to 2, coloring from bit 3 and speed from
    // bit 5. The colour follows, and blue is its third byte.
    put (image, ge + 60, { 0x07 | (1 << 3) | (2 << 5), 1, 2, 3 }); // click: shape 7, coloring 1, speed 2

    ds::v1::Layout layout;
    // A fatal assertion, because the field checks below say nothing useful about a layout that was
    // not read.
    ASSERT_EQ (ds::helpers::readImage (image, layout), ds::helpers::ReadImageResult::ok);

    EXPECT_EQ (layout.uniqueID, 0x8877665544332211ull);
    EXPECT_EQ (layout.version, (ds::v1::Version { 'V', 1, 0, 0, { '-', '-', '-', '-', '-', '-', '-', '-' } }));
    EXPECT_EQ (layout.numMainGridElements, 1);
    EXPECT_EQ (layout.mainMidiFX, 0);
    EXPECT_EQ (layout.altMidiFX, 1);

    const auto& keyboard = layout.mainKeyboards[0];
    EXPECT_EQ (keyboard.keyAttributes.midiChannel, 3);
    EXPECT_EQ (keyboard.keyAttributes.midiGroup, 2);
    EXPECT_EQ (keyboard.keyAttributes.note.root, 5);
    EXPECT_EQ (keyboard.keyAttributes.note.baseOctave, 4);
    EXPECT_EQ (keyboard.type, ds::v1::image::Keyboard::Type::isomorphic);
    EXPECT_EQ (keyboard.geometry.width, 12);
    EXPECT_EQ (keyboard.geometry.orientation, 2);
    EXPECT_EQ (keyboard.attributes.scale.name, 0xAB5);
    EXPECT_EQ (keyboard.attributes.scale.startNote, 2);
    EXPECT_EQ (keyboard.attributes.scale.lineOffset, 6);
    EXPECT_EQ (keyboard.attributes.keyWidth, 3);
    EXPECT_EQ (keyboard.attributes.mpeEnabled, 1);
    EXPECT_EQ (keyboard.attributes.mpeMasterChannel, 1);
    EXPECT_EQ (keyboard.attributes.octaveFixed, 0);
    EXPECT_EQ (keyboard.keyStyles.offScale.intensityChange.value, -123);
    EXPECT_EQ (keyboard.keyStyles.offScale.type, ds::v1::image::Style::Type::solidColor);

    const auto& fader = layout.mainGridElements[0];
    EXPECT_EQ (fader.type, ds::v1::image::GridElement::Type::fader2D);
    EXPECT_EQ (fader.attributes.fader2D.midiChannel, 15);
    EXPECT_EQ (fader.attributes.fader2D.midiGroup, 1);
    EXPECT_EQ (fader.attributes.fader2D.yAbsoluteCC.controller.disabled, 1);
    EXPECT_EQ (fader.attributes.fader2D.yAbsoluteCC.controller.value, 61);
    EXPECT_EQ (fader.attributes.fader2D.initialXValue, 10);
    EXPECT_EQ (fader.attributes.fader2D.initialYValue, 20);
    EXPECT_EQ (fader.animations.click.shape, 7);
    EXPECT_EQ (fader.animations.click.coloring, 1);
    EXPECT_EQ (fader.animations.click.speed, 2);
    EXPECT_EQ (fader.animations.click.color.blue, 3);
}

// Checks the packed fields of the newer format, where keyboards start at byte 24, grid elements at
// 2072 and footswitches at 7832. Two 24-byte footswitch records end the image at 7880.
TEST (LegacyImage, FieldsOfAVersion5ImageSitAtTheirBytePositions)
{
    ByteImage image (7880, 0xFF);
    putVersion (image, 5);
    put (image, 20, { 1, 1, 2 });

    // Keyboard 0: v5 pressure tune, CV key, version-4 keyboard attributes.
    const std::size_t kb = 24;
    put (image, kb + 0, { 0x05 }); // usbDevice and midiA
    // Packs to 1 + 2 + 20 + 32 = 0x37: disabled in bit 0, pressureType from bit 1, tracking in
    // bits 2 to 4 and filter from bit 5.
    put (image, kb + 5, { 0x01 | (1 << 1) | (5 << 2) | (1 << 5) }); // disabled, pressureType 1, tracking 5, filter 1
    put (image, kb + 13, { 24 }); // vibrato pitch-bend range
    // Bit 0 of the first byte is the disabled flag, so 3 << 1 means enabled with index 3. Both
    // limits are signed 16-bit values, low byte first: 76 E2 is 0xE276 = 57974 - 65536 = -7562,
    // and EC 44 is 0x44EC = 17644.
    put (image, kb + 47 + 2, { (3 << 1), 0x76, 0xE2, 0xEC, 0x44 }); // velocity CV: enabled, index 3, -7562..17644
    put (image, kb + 85, { 3 }); // drum pad
    put (image, kb + 104 + 2, { 5 << 2, 3 << 2 }); // semitones 5, degrees 3
    // In 0x72 the start note 7 is the high nibble and bit 1 shows the chroma notes. In 0xF4 the
    // voice count 4 is the low nibble.
    put (image, kb + 104 + 16, { 0x72, 0xF4 }); // chroma shown, startNote 7, cvNumVoice 4
    // The third byte, 100, is pressureToVelocity. In 0x42 the rate is the low nibble and the style
    // the high one.
    put (image, kb + 104 + 18, { (8 << 1), 0x42, 100 }); // arpeggiator enabled, 8 octaves, rate 2, style 4

    // Grid element 0: program-change button.
    const std::size_t ge = 2072;
    put (image, ge + 0, { 0x01, 0x00, 1, 2 });
    // Fields run upwards from bit 0 across byte borders. 0x0B is bankInvalid_A 1 with bankMSB_A 5
    // above it; 0x8A is bankLSB_A 10 with program_A_disabled in the top bit; 0x09 is program_A 9
    // with bankInvalid_B 0 in the top bit. The next three bytes hold bankMSB_B 0, then bankLSB_B 4
    // with program_B_disabled, then program_B 3.
    put (image, ge + 4, { 0x0B, 0x8A, 0x09, 0x80, 0x84, 0x03 }); // bit 31 set, unused
    put (image, ge + 85, { 10 });

    // Footswitch B: expression pedal, latched, channel 9.
    put (image, 7832 + 24, { 0x02, 0x09, 0x01 | (4 << 1) });

    ds::v5::Layout layout;
    ASSERT_EQ (ds::helpers::readImage (image, layout), ds::helpers::ReadImageResult::ok);

    const auto& keyboard = layout.keyboards[0];
    EXPECT_EQ (keyboard.keyAttributes.midiOutputDest.usbDevice, 1);
    EXPECT_EQ (keyboard.keyAttributes.midiOutputDest.midiA, 1);
    EXPECT_EQ (keyboard.keyAttributes.midiOutputDest.usbHost, 0);
    EXPECT_EQ (keyboard.keyAttributes.pressureTune.pressureType, 1);
    EXPECT_EQ (keyboard.keyAttributes.pressureTune.tracking, 5);
    EXPECT_EQ (keyboard.keyAttributes.pressureTune.filter, 1);
    EXPECT_EQ (keyboard.keyAttributes.vibratoTune.pitchBendRange, 24);
    EXPECT_EQ (keyboard.keyAttributes.keyCV.velocityCV.continuous.output.disabled, 0);
    EXPECT_EQ (keyboard.keyAttributes.keyCV.velocityCV.continuous.output.index, 3);
    EXPECT_EQ (keyboard.keyAttributes.keyCV.velocityCV.continuous.min, -7562);
    EXPECT_EQ (keyboard.keyAttributes.keyCV.velocityCV.continuous.max, 17644);
    const auto& attributes = keyboard.attributes.keyboard;
    EXPECT_EQ (attributes.semitonesLineOffset, 5);
    EXPECT_EQ (attributes.degreesLineOffset, 3);
    EXPECT_EQ (attributes.chromaNotesShown, 1);
    EXPECT_EQ (attributes.startNote, 7);
    EXPECT_EQ (attributes.cvNumVoice, 4);
    EXPECT_EQ (attributes.arpeggiator.disabled, 0);
    EXPECT_EQ (attributes.arpeggiator.octaves, 8);
    EXPECT_EQ (attributes.arpeggiator.rate, 2);
    EXPECT_EQ (attributes.arpeggiator.style, 4);
    EXPECT_EQ (attributes.arpeggiator.pressureToVelocity, 100);

    const auto& button = layout.gridElements[0].attributes.button;
    EXPECT_EQ (button.latched, 1);
    EXPECT_EQ (button.type, 2);
    const auto& pc = button.attributes.programChange;
    EXPECT_EQ (pc.bankInvalid_A, 1);
    EXPECT_EQ (pc.bankMSB_A, 5);
    EXPECT_EQ (pc.bankLSB_A, 10);
    EXPECT_EQ (pc.program_A_disabled, 1);
    EXPECT_EQ (pc.program_A, 9);
    EXPECT_EQ (pc.bankInvalid_B, 0);
    EXPECT_EQ (pc.bankMSB_B, 0);
    EXPECT_EQ (pc.bankLSB_B, 4);
    EXPECT_EQ (pc.program_B_disabled, 1);
    EXPECT_EQ (pc.program_B, 3);

    // The third byte of the record is 0x01 | (4 << 1) = 0x09: latched is bit 0 and the type, 4,
    // starts at bit 1.
    const auto& footswitch = layout.footswitches[1];
    EXPECT_EQ (footswitch.midiOutputDest.usbHost, 1);
    EXPECT_EQ (footswitch.midiChannel, 9);
    EXPECT_EQ (footswitch.latched, 1);
    EXPECT_EQ (footswitch.type, ds::v4::image::Footswitch::expressionPedal);
}

// A v4 image is 7880 bytes, so 7879 and 7881 are the nearest wrong lengths. A short buffer fails
// under either rule, while a long one fails under exact.
TEST (LegacyImage, ReadingChecksTheLengthOfTheBuffer)
{
    using ds::helpers::ImageLength;
    using ds::helpers::ReadImageResult;
    struct Case
    {
        std::size_t size;
        ImageLength rule;
        ReadImageResult expected;
    };
    const Case cases[] {
        { 0, ImageLength::exact, ReadImageResult::tooShort },
        { 19, ImageLength::atLeast, ReadImageResult::tooShort },
        { 7879, ImageLength::atLeast, ReadImageResult::tooShort },
        { 7881, ImageLength::exact, ReadImageResult::tooLong },
        { 12320, ImageLength::exact, ReadImageResult::tooLong },
    };
    for (const auto& c : cases)
    {
        ds::v4::Layout layout;
        // A marker that must survive: the buffers hold zeros, so a read that copied anything
        // before rejecting the length would replace 42 with 0.
        layout.uniqueID = 42;
        const ByteImage image (c.size, 0x00);
        EXPECT_EQ (ds::helpers::readImage (image, layout, c.rule), c.expected) << c.size;
        EXPECT_EQ (layout.uniqueID, 42u) << c.size;
    }
}

TEST (LegacyImage, ALongerBufferCanSupplyTheImageNamedByItsVersionByte)
{
    // A 12320-byte buffer whose byte 9 says 4 holds a 7880-byte image.
    ByteImage image (12320, 0xFF);
    // The image length follows from this version and not from the buffer, so the bytes from 7880
    // on are left over and atLeast has to accept them.
    putVersion (image, 4);
    put (image, 20, { 0, 0, 2 });
    put (image, 7832, { 0x02, 0x05, 0x00 });

    ds::v4::Layout layout;
    ASSERT_EQ (ds::helpers::readImage (image, layout, ds::helpers::ImageLength::atLeast), ds::helpers::ReadImageResult::ok);
    EXPECT_EQ (layout.version.major, 4);
    EXPECT_EQ (layout.numFootswitches, 2);
    EXPECT_EQ (layout.footswitches[0].midiChannel, 5);
    EXPECT_EQ (layout.footswitches[0].midiOutputDest.usbHost, 1);
}

// Footswitches are the exception to the 0xFF fill. Their third byte 0x0A is latched 0 in bit 0
// with type 10 >> 1 = 5 above it, which is the disabled type.
TEST (LegacyImage, EmptyLayoutsAreAll0xFFWithDefaultFootswitches)
{
    const ds::v3::Layout paged;
    for (auto b : ds::helpers::bytesOf (paged))
        ASSERT_EQ (b, 0xFF);

    const ds::v4::Layout layout;
    const auto bytes = ds::helpers::bytesOf (layout);
    for (std::size_t i = 0; i < 7832; ++i)
        ASSERT_EQ (bytes[i], 0xFF) << i;
    for (std::size_t f = 0; f < 2; ++f)
    {
        const auto offset = 7832 + 24 * f;
        EXPECT_EQ (bytes[offset], 0x01);
        EXPECT_EQ (bytes[offset + 1], 0x00);
        EXPECT_EQ (bytes[offset + 2], 0x0A);
        for (std::size_t i = 3; i < 24; ++i)
            EXPECT_EQ (bytes[offset + i], 0xFF);
    }
    EXPECT_EQ (layout.footswitches[0].type, ds::v4::image::Footswitch::disabled);
}

// Record must be a plain byte image, and orientationOffset is the single byte that _empty() may
// disregard. Each other byte is changed alone and restored, so a field left out of _empty() is
// reported by its position.
template <typename Record>
void expectEmptyIgnoresOnlyTheOrientation (std::size_t orientationOffset)
{
    Record record;
    ds::helpers::fillWith0xFF (record);
    EXPECT_TRUE (record._empty());

    auto bytes = ds::helpers::bytesOf (record);
    // Stays at 0x03 for the whole loop, so the later checks run on a record whose orientation is
    // already set.
    bytes[orientationOffset] = 0x03;
    EXPECT_TRUE (record._empty());

    for (std::size_t i = 0; i < sizeof (Record); ++i)
    {
        if (i == orientationOffset)
            continue;
        const auto saved = bytes[i];
        // 0xFE differs from 0xFF in one bit only, so a check that looks at just part of a byte
        // could miss it.
        bytes[i] = 0xFE;
        EXPECT_FALSE (record._empty()) << "byte " << i;
        bytes[i] = saved;
    }
}

// In both groups the orientation comes six bytes after the type: 53 + 6 = 59 for versions 1 to 3,
// and 85 + 6 = 91 for versions 4 and 5.
TEST (LegacyImage, ElementsAreEmptyWhenAll0xFFExceptTheirOrientation)
{
    expectEmptyIgnoresOnlyTheOrientation<ds::v1::image::GridElement> (59);
    expectEmptyIgnoresOnlyTheOrientation<ds::v3::GridElement> (59);
    expectEmptyIgnoresOnlyTheOrientation<ds::v2::Keyboard> (59);
    expectEmptyIgnoresOnlyTheOrientation<ds::v3::Keyboard> (59);
    expectEmptyIgnoresOnlyTheOrientation<ds::v4::image::GridElement> (91);
    expectEmptyIgnoresOnlyTheOrientation<ds::v5::image::GridElement> (91);
    expectEmptyIgnoresOnlyTheOrientation<ds::v4::Keyboard> (91);
    expectEmptyIgnoresOnlyTheOrientation<ds::v5::Keyboard> (91);

    ds::v1::image::Style style;
    ds::helpers::fillWith0xFF (style);
    EXPECT_TRUE (style._empty());
    // A style has no byte that is left out here, so this one change must end its emptiness.
    ds::helpers::bytesOf (style)[15] = 0x00;
    EXPECT_FALSE (style._empty());
}

TEST (LegacyImage, CheckArrayOf0xFF)
{
    std::array<std::uint8_t, 53> attributes {};
    attributes.fill (0xFF);
    EXPECT_TRUE (ds::helpers::CheckArrayOf0xFF (attributes));
    // Changing the last of the 53 bytes proves that the check reaches the end of the array.
    attributes[52] = 0x7F;
    EXPECT_FALSE (ds::helpers::CheckArrayOf0xFF (attributes));
}
} // namespace legacy_records_tests
