// Grid elements of schema versions 1 to 5 read into the grid element records
// of their data versions.

#include "LegacyReaderTestHelpers.h"

#include <tree/ValueTreeStruct_v1.h>
#include <tree/ValueTreeStruct_v2.h>
#include <tree/ValueTreeStruct_v3.h>
#include <tree/ValueTreeStruct_v4.h>
#include <tree/ValueTreeStruct_v5.h>

#include <stdexcept>
#include <string>

namespace legacy_grid_element_reader_tests
{
using namespace legacy_reader_tests;
namespace ds = data_structure;
namespace img = data_structure::v1::image;

/** A grid element of versions 1 to 3 around the given attribute node. */
juce::String element88 (const juce::String& attribute)
{
    // Colour 65793 is 0x010101 and so is stored as three bytes of 1. The shapes 1 to 3 and the
    // geometry numbers 4 to 8 all differ, so a misplaced value shows up in the byte comparisons.
    return R"(<GridElement>
        <Style><IntensityChange value="2" time="3"/><StyleAttributes type="0"><SolidColorProperties color="65793"/></StyleAttributes></Style>
        <Animations>
          <AnimationClick><AnimationEvent shape="1" coloring="0" color="0" speed="0"/></AnimationClick>
          <AnimationSlide><AnimationEvent shape="2" coloring="0" color="0" speed="0"/></AnimationSlide>
          <AnimationRelease><AnimationEvent shape="3" coloring="0" color="0" speed="0"/></AnimationRelease>
        </Animations>
        <Geometry xPos="4" yPos="5" width="6" height="7" priority="8" orientation="3"/>)"
           + attribute + "</GridElement>";
}

const char* const keyV1 = R"(<KeyAttributes midiChannel="9" midiGroup="3">
      <Note root="11" baseOctave="4"/>
      <VelocityTune disabled="1" intensity="127"/>
      <LiftTune disabled="0" intensity="1"/>
      <PressureTune disabled="1" tracking="0" filter="0" minValue="1" maxValue="2" intensity="3" smoothing="4"/>
      <VibratoTune disabled="0" style="1" intensity="5" smoothing="6"/>
      <CCPressure disabled="0" controller="10"><CCAttributesBase tracking="0" filter="0" minValue="0" maxValue="127" smoothing="0" intensity="7"/></CCPressure>
      <CCXAbsolute disabled="1" controller="11"><CCAttributesBase tracking="1" filter="0" minValue="0" maxValue="127" smoothing="0" intensity="8"/></CCXAbsolute>
      <CCYAbsolute disabled="0" controller="12"><CCAttributesBase tracking="2" filter="1" minValue="0" maxValue="127" smoothing="0" intensity="9"/></CCYAbsolute>
      <CCXRelative disabled="0" controller="13" initialValue="20"><CCAttributesBase tracking="0" filter="0" minValue="0" maxValue="127" smoothing="0" intensity="0"/></CCXRelative>
      <CCYRelative disabled="1" controller="14" initialValue="21"><CCAttributesBase tracking="0" filter="0" minValue="0" maxValue="127" smoothing="0" intensity="0"/></CCYRelative>
    </KeyAttributes>)";

// The text of keyV1 packed by hand. Channel 9 in the low and group 3 in the high four bits give
// 0x39; root 11 and octave 4 give 0x4B. A disabled flag sits in bit 0 below its value: velocity
// 127 * 2 + 1 = 0xFF, lift 1 * 2 + 0 = 2, controller 11 * 2 + 1 = 23. Tracking 2 and filter 1
// share a byte as 0x12. In the control-change blocks intensity comes before smoothing, the reverse
// of their order in the text.
const Bytes keyV1Bytes { 0x39, 0x4B, 0xFF, 0x02, 0x01, 1, 2, 3, 4, 0x02, 5, 6, 0x00, 0, 127, 7, 0, 20, 0x01, 0, 127, 8, 0, 23, 0x12, 0, 127, 9, 0, 24, 0x00, 0, 127, 0, 0, 26, 20, 0x00, 0, 127, 0, 0, 29, 21 };

// Type code and child are separate arguments, so a test can pair a code with a child that does not
// belong to it.
juce::String attribute (int type, const juce::String& child)
{
    return "<GridElementAttribute type=\"" + juce::String (type) + "\">" + child + "</GridElementAttribute>";
}

TEST (LegacyGridElementReader, KeyOfVersionsOneToThreeFillsItsBytesAndKeepsTheRest)
{
    const auto node = tree (element88 (attribute (0, keyV1)).toRawUTF8());

    // The 0xFF fill makes bytes visible that the reader does not write.
    auto v1Element = filled<img::GridElement> (0xFF);
    auto v2Element = filled<img::GridElement> (0xFF);
    vt_struct::v1::GridElementInterface::createDataStruct (node, v1Element);
    vt_struct::v2::GridElementInterface::createDataStruct (node, v2Element);

    // A key takes 44 of the 53 bytes ahead of the type, so the other 9 must keep the fill.
    EXPECT_EQ (bytes (v1Element, 0, 44), keyV1Bytes);
    EXPECT_EQ (bytes (v1Element, 44, 9), Bytes (9, 0xFF));
    // From byte 53 on: type 0, geometry 4 to 8 and the orientation byte, three four-byte animation
    // events that start with 0x80 plus the shape, the colour 1, 1, 1, ten bytes a solid colour
    // does not use, then intensity change 2 and 3 and style type 0. These are 35 bytes, which
    // makes a record of 53 + 35 = 88.
    EXPECT_EQ (bytes (v1Element, 53), (Bytes { 0, 4, 5, 6, 7, 8, 0xFF, 0x81, 0, 0, 0, 0x82, 0, 0, 0, 0x83, 0, 0, 0, //
                                               1,
                                               1,
                                               1,
                                               0xFF,
                                               0xFF,
                                               0xFF,
                                               0xFF,
                                               0xFF,
                                               0xFF,
                                               0xFF,
                                               0xFF,
                                               0xFF,
                                               0xFF,
                                               2,
                                               3,
                                               0 }));
    EXPECT_EQ (bytes (v2Element), bytes (v1Element));
}

TEST (LegacyGridElementReader, KindIsChosenByTheStoredCode)
{
    // A code without a node of its own stores only the code.
    const auto unknown = tree (element88 (attribute (110, keyV1)).toRawUTF8());
    auto v1Element = filled<img::GridElement> (0xFF);
    vt_struct::v1::GridElementInterface::createDataStruct (unknown, v1Element);
    // Code 110 selects no attribute reader, so the area stays as it was although a key child is
    // present. Type and geometry are stored all the same.
    EXPECT_EQ (bytes (v1Element, 0, 53), Bytes (53, 0xFF));
    EXPECT_EQ (v1Element.type, 110);
    EXPECT_EQ (v1Element.geometry.xPos, 4);

    // Code 0 beside a control-change child reads a missing key: zeros.
    const char* const controlChange = R"(<ButtonControlChangeAttributes midiChannel="1" midiGroup="0" latched="1"
        controller_A_disabled="1" controller_A="64" value_A="3" controller_B_disabled="0" controller_B="64" value_B="5"/>)";

    auto v3Element = filled<ds::v3::GridElement> (0xFF);
    vt_struct::v3::GridElementAttributeInterface::createDataStruct (tree (attribute (11, controlChange).toRawUTF8()), v3Element);
    // A controller shares its byte with its disabled flag: 64 * 2 + 1 = 0x81 for A and 64 * 2 + 0
    // = 0x80 for B, each followed by its value. The last byte lies past the button and keeps the
    // fill.
    EXPECT_EQ (bytes (v3Element, 0, 7), (Bytes { 0x01, 1, 0x81, 3, 0x80, 5, 0xFF }));

    // Filled again, because bytes left by the first read would pass for output of the second.
    v3Element = filled<ds::v3::GridElement> (0xFF);
    vt_struct::v3::GridElementAttributeInterface::createDataStruct (tree (attribute (0, controlChange).toRawUTF8()), v3Element);
    EXPECT_EQ (v3Element.type, 0);
    // A missing key node is read as zeros rather than skipped, so all 44 key bytes are written. An
    // unknown code, by contrast, leaves the area alone.
    EXPECT_EQ (bytes (v3Element, 0, 44), Bytes (44, 0));
    EXPECT_EQ (bytes (v3Element, 44, 9), Bytes (9, 0xFF));
}

TEST (LegacyGridElementReader, AttributeKindsOfVersionsOneToThree)
{
    struct Case
    {
        int type;
        const char* child;
        // Ends in a 0xFF one byte past the kind's own data, to show that the reader stops there.
        Bytes expected;
    };

    // In the program change case each bank or program byte is number * 2 plus the disabled flag,
    // so bank 1 disabled is 3 and bank 2 enabled is 4. Program 200 does not fit the seven bits
    // left: 200 - 128 = 72, and 72 * 2 = 0x90. The faders have no CCAttributesBase child, so five
    // zeros precede each controller byte. Their initial values, 99 or 40 and 41, sit between the
    // absolute blocks and the pressure block.
    const Case cases[] = {
        { 10, R"(<ButtonNoteAttributes midiChannel="15" midiGroup="1" latched="1"><Note root="1" baseOctave="2"/></ButtonNoteAttributes>)", { 0x1F, 1, 0x21, 0xFF } },
        { 12, R"(<ButtonProgramChangeAttributes midiChannel="0" midiGroup="0" latched="0" bankMSB_A_disabled="1" bankMSB_A="1"
                 bankLSB_A_disabled="0" bankLSB_A="2" program_A_disabled="1" program_A="127" bankMSB_B_disabled="0" bankMSB_B="0"
                 bankLSB_B_disabled="1" bankLSB_B="0" program_B_disabled="0" program_B="200"/>)",
          { 0, 0, 0x03, 0x04, 0xFF, 0x00, 0x01, 0x90, 0xFF } },
        { 20, R"(<Fader1DAttributes midiChannel="2" midiGroup="0" initialYValue="99">
                 <CCYAbsolute disabled="0" controller="1"/><CCPressure disabled="1" controller="2"/></Fader1DAttributes>)",
          { 0x02, 0, 0, 0, 0, 0, 2, 99, 0, 0, 0, 0, 0, 5, 0xFF } },
        { 21, R"(<Fader2DAttributes midiChannel="3" midiGroup="0" initialXvalue="40" initialYValue="41">
                 <CCXAbsolute disabled="0" controller="1"/><CCYAbsolute disabled="0" controller="2"/><CCPressure disabled="0" controller="3"/></Fader2DAttributes>)",
          { 0x03, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 4, 40, 41, 0, 0, 0, 0, 0, 6, 0xFF } },
        { 100, R"(<AbletonZavorivAttributes position="2" zoomLevel="1"/>)", { 2, 1, 0xFF } },
        { 200, R"(<APIZoneAttributes zoneIndex="127" maxNumFingers="10" fingerDataRate="255"/>)", { 127, 10, 255, 0xFF } },
    };

    for (const auto& c : cases)
    {
        const auto node = tree (attribute (c.type, c.child).toRawUTF8());
        auto v1Element = filled<img::GridElement> (0xFF);
        auto v2Element = filled<img::GridElement> (0xFF);
        vt_struct::v1::GridElementAttributeInterface::createDataStruct (node, v1Element);
        vt_struct::v2::GridElementAttributeInterface::createDataStruct (node, v2Element);

        EXPECT_EQ (v1Element.type, c.type);
        EXPECT_EQ (bytes (v1Element, 0, c.expected.size()), c.expected) << c.type;
        // Compares the complete records, so a stray write by one of the two readers beyond the
        // expected bytes fails as well.
        EXPECT_EQ (bytes (v2Element), bytes (v1Element)) << c.type;
    }
}

//==============================================================================
const char* const keyV4 = R"(<KeyAttributes midiChannel="9" midiGroup="3">
      <MidiOutputDest usbDevice="1" usbHost="0" midiA="1" midiB="0"/>
      <Note root="0" baseOctave="5"/>
      <VelocityTune disabled="0" intensity="64"/>
      <LiftTune disabled="1" intensity="0"/>
      %PRESSURE%
      <VibratoTune disabled="1" style="0" intensity="2" smoothing="3" pitchBendRange="48"/>
      <CCPressure><CCAttributesBase tracking="0" filter="0" minValue="0" maxValue="127" smoothing="0" intensity="1"/><Controller disabled="0" value="10"/></CCPressure>
      <CCXAbsolute><CCAttributesBase tracking="0" filter="0" minValue="0" maxValue="127" smoothing="0" intensity="2"/><Controller disabled="1" value="11"/></CCXAbsolute>
      <CCYAbsolute><CCAttributesBase tracking="0" filter="0" minValue="0" maxValue="127" smoothing="0" intensity="3"/><Controller disabled="0" value="12"/></CCYAbsolute>
      <CCXRelative initialValue="30"><CCAttributesBase tracking="0" filter="0" minValue="0" maxValue="127" smoothing="0" intensity="4"/><Controller disabled="0" value="13"/></CCXRelative>
      <CCYRelative initialValue="31"><CCAttributesBase tracking="0" filter="0" minValue="0" maxValue="127" smoothing="0" intensity="5"/><Controller disabled="0" value="14"/></CCYRelative>
      <CVKey>
        <CVNoteInterface gateEnable="1" note1vPerOctEnable="0"><CVOutput index="3" disabled="0"/></CVNoteInterface>
        <CVVelocity><CVContinous min="-2" max="300"><CVOutput index="4" disabled="1"/></CVContinous></CVVelocity>
      </CVKey>
    </KeyAttributes>)";

// The pressure tune is the part in which the version 4 and version 5 texts differ. An empty
// argument leaves the key without a PressureTune node.
juce::String keyWithPressure (const char* pressureTune)
{
    return juce::String (keyV4).replace ("%PRESSURE%", pressureTune);
}

// usbDevice and midiA set bits 0 and 2 of the destination byte, whose upper four bits keep the
// fill: 0xF0 + 0x05 = 0xF5. Then come channel and group, root 0 with octave 5, velocity 64 enabled
// and lift 0 disabled.
const Bytes keyV4Head { 0xF5, 0x39, 0x50, 64 << 1, 0x01 };
// Bytes 10 to 53, behind the five pressure bytes. Vibrato comes first, ending in pitch bend range
// 48, then five control-change blocks with controller bytes such as 10 * 2 = 20 and 11 * 2 + 1 =
// 23; the relative ones add the initial values 30 and 31. The CV data starts after byte 46: note
// output 3 * 2 = 6, flags 0xFD for gate on and note1vPerOctEnable off, velocity output 4 * 2 + 1 =
// 9. Its limits are little-endian 16-bit numbers: -2 is FE FF, and 300 = 0x012C is 2C 01.
const Bytes keyV4Tail { 0x01, 2, 3, 48, //
                        0,
                        0,
                        127,
                        1,
                        0,
                        20,
                        0,
                        0,
                        127,
                        2,
                        0,
                        23,
                        0,
                        0,
                        127,
                        3,
                        0,
                        24, //
                        0,
                        0,
                        127,
                        4,
                        0,
                        26,
                        30,
                        0,
                        0,
                        127,
                        5,
                        0,
                        28,
                        31, //
                        0xFF, // byte 46 keeps its fill
                        0x06,
                        0xFD,
                        0x09,
                        0xFE,
                        0xFF,
                        0x2C,
                        0x01 };

// Head and tail are the same constants for both versions, so a difference between the readers
// outside bytes 5 to 9 fails here.
TEST (LegacyGridElementReader, KeyOfVersionsFourAndFiveDiffersOnlyInItsPressureTune)
{
    auto v4Key = filled<ds::v4::image::GridElement::KeyAttributes> (0xFF);
    vt_struct::v4::KeyAttributesInterface::createDataStruct (
        tree (keyWithPressure (R"(<PressureTune disabled="0" tracking="15" filter="0" minValue="1" maxValue="2" intensity="3" smoothing="4"/>)").toRawUTF8()),
        v4Key);

    auto v5Key = filled<ds::v5::image::GridElement::KeyAttributes> (0xFF);
    vt_struct::v5::KeyAttributesInterface::createDataStruct (
        tree (keyWithPressure (R"(<PressureTune disabled="0" pressureType="1" tracking="7" filter="0" minValue="1" maxValue="2" intensity="3" smoothing="4"/>)").toRawUTF8()),
        v5Key);

    EXPECT_EQ (bytes (v4Key, 0, 5), keyV4Head);
    // Enabled with tracking 15 is 15 * 2 + 0 = 0x1E; minimum, maximum, intensity and smoothing
    // follow.
    EXPECT_EQ (bytes (v4Key, 5, 5), (Bytes { 0x1E, 1, 2, 3, 4 }));
    EXPECT_EQ (bytes (v4Key, 10, keyV4Tail.size()), keyV4Tail);

    EXPECT_EQ (bytes (v5Key, 0, 5), keyV4Head);
    // pressureType 1 and tracking 7 together fill the four bits that tracking 15 takes in version
    // 4, so the byte is 0x1E again.
    EXPECT_EQ (bytes (v5Key, 5, 5), (Bytes { 0x1E, 1, 2, 3, 4 }));
    EXPECT_EQ (bytes (v5Key, 10, keyV4Tail.size()), keyV4Tail);
}

TEST (LegacyGridElementReader, ButtonOfVersionFourTakesItsDataFromTheChildAndItsKindFromType)
{
    // Two type codes meet here: 10 on the outer node selects the button and lands in the element's
    // type, while 2 on ButtonAttributes is the button's own kind and lands in byte 3.
    const auto node = tree (R"(<GridElementAttribute type="10">
        <ButtonAttributes midiChannel="4" midiGroup="1" latched="1" type="2">
          <MidiOutputDest usbDevice="0" usbHost="1" midiA="0" midiB="1"/>
          <ButtonAttributesUnion>
            <ButtonNoteAttributes><Note root="2" baseOctave="3"/><CVNoteInterface gateEnable="0" note1vPerOctEnable="1"><CVOutput index="5" disabled="1"/></CVNoteInterface></ButtonNoteAttributes>
          </ButtonAttributesUnion>
        </ButtonAttributes></GridElementAttribute>)");

    auto v4Element = filled<ds::v4::image::GridElement> (0xFF);
    vt_struct::v4::GridElementAttributeInterface::createDataStruct (node, v4Element);
    EXPECT_EQ (v4Element.type, 10);
    // Destination, channel byte, latched, kind 2, then note, CV output and the note flags.
    EXPECT_EQ (bytes (v4Element, 0, 8), (Bytes { 0xFA, 0x14, 1, 2, 0x32, 0x0B, 0xFE, 0xFF }));
}

TEST (LegacyGridElementReader, ButtonUnionWithoutAButtonKindThrowsAfterTheButtonBytes)
{
    // The code says button but the child is a key, so there is no ButtonAttributes node to read.
    // The button's kind then comes out as 0, which the union reader rejects.
    const auto node = tree ((R"(<GridElementAttribute type="10">)" + keyWithPressure ("") + "</GridElementAttribute>").toRawUTF8());

    const auto expectThrowsWithKindZero = [] (auto read)
    {
        try
        {
            read();
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_EQ (std::string (error.what()), "ButtonAttributesUnionInterface::createDataStruct type not recognized: 0");
        }
    };

    auto v4Element = filled<ds::v4::image::GridElement> (0xFF);
    expectThrowsWithKindZero ([&]
                              { vt_struct::v4::GridElementAttributeInterface::createDataStruct (node, v4Element); });
    EXPECT_EQ (v4Element.type, 10);
    // Type and button bytes are stored before the union is examined, so a caller that catches the
    // error holds a partly written element. The four destination bits, channel byte, latched and
    // kind are 0; byte 4, where the union data would begin, is untouched.
    EXPECT_EQ (bytes (v4Element, 0, 5), (Bytes { 0xF0, 0, 0, 0, 0xFF }));

    auto v5Element = filled<ds::v5::image::GridElement> (0xFF);
    expectThrowsWithKindZero ([&]
                              { vt_struct::v5::GridElementAttributeInterface::createDataStruct (node, v5Element); });
    EXPECT_EQ (bytes (v5Element, 0, 5), (Bytes { 0xF0, 0, 0, 0, 0xFF }));
}

TEST (LegacyGridElementReader, ElementOfVersionFiveReadsStyleAnimationsGeometryAndFader)
{
    const auto node = tree (element88 (attribute (20, R"(<Fader1DAttributes midiChannel="1" midiGroup="2" initialYValue="3">
            <MidiOutputDest usbDevice="1" usbHost="1" midiA="1" midiB="1"/>
            <CCYAbsolute><CCAttributesBase tracking="0" filter="0" minValue="0" maxValue="1" smoothing="0" intensity="0"/><Controller disabled="1" value="1"/></CCYAbsolute>
            <CCPressure><CCAttributesBase tracking="0" filter="0" minValue="0" maxValue="2" smoothing="0" intensity="0"/><Controller disabled="0" value="2"/></CCPressure>
            <CVYAbsolute><CVContinous min="1" max="-1"><CVOutput index="1" disabled="0"/></CVContinous></CVYAbsolute>
            <CVPressure><CVContinous min="256" max="0"><CVOutput index="2" disabled="1"/></CVContinous></CVPressure>
          </Fader1DAttributes>)"))
                                .toRawUTF8());

    auto element = filled<ds::v5::image::GridElement> (0xFF);
    vt_struct::v5::GridElementInterface::createDataStruct (node, element);

    // Four destinations on give 0xFF. The control-change blocks end in 1 * 2 + 1 = 3 and 2 * 2 =
    // 4, with the initial value 3 between them. Each CV block is an output byte, 1 * 2 = 2 or 2 *
    // 2 + 1 = 5, then a little-endian minimum and maximum: 1 and -1 are 01 00 FF FF, 256 and 0 are
    // 00 01 00 00. Byte 25 lies past the fader and keeps the fill.
    EXPECT_EQ (bytes (element, 0, 26), (Bytes { 0xFF, 0x21, 0, 0, 1, 0, 0, 3, 3, 0, 0, 2, 0, 0, 4, //
                                                0x02,
                                                1,
                                                0,
                                                0xFF,
                                                0xFF,
                                                0x05,
                                                0,
                                                1,
                                                0,
                                                0,
                                                0xFF }));
    EXPECT_EQ (element.type, 20);
    // The same 34 bytes that follow the type in versions 1 and 2, starting at byte 86 instead of
    // 54.
    EXPECT_EQ (bytes (element, 86), (Bytes { 4, 5, 6, 7, 8, 0xFF, 0x81, 0, 0, 0, 0x82, 0, 0, 0, 0x83, 0, 0, 0, //
                                             1,
                                             1,
                                             1,
                                             0xFF,
                                             0xFF,
                                             0xFF,
                                             0xFF,
                                             0xFF,
                                             0xFF,
                                             0xFF,
                                             0xFF,
                                             0xFF,
                                             0xFF,
                                             2,
                                             3,
                                             0 }));
}
} // namespace legacy_grid_element_reader_tests
