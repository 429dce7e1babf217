// Geometry, animation, style, gesture and tune nodes of schema versions 1 to 5
// read into the fixed-size records of their data versions.

#include "LegacyReaderTestHelpers.h"

#include <tree/ValueTreeStruct_v1.h>
#include <tree/ValueTreeStruct_v2.h>
#include <tree/ValueTreeStruct_v3.h>
#include <tree/ValueTreeStruct_v5.h>

namespace legacy_leaf_reader_tests
{
using namespace legacy_reader_tests;
namespace ds = data_structure;
namespace img = data_structure::v1::image;

// Filling the record before the read makes unwritten bits visible: a bit that still holds the fill
// afterwards was not assigned by the reader. The two fills are needed together, because
// orientation 3 over 0xFF gives 0xFF whether its bits are written or not.
TEST (LegacyGeometryReader, OrientationTakesTwoBitsAndKeepsTheRestOfItsByte)
{
    auto geometry = filled<img::Geometry> (0xFF);
    vt_struct::v1::GeometryInterface::createDataStruct (tree (R"(<Geometry xPos="300" yPos="2" width="3" height="4" priority="5" orientation="3"/>)"), geometry);
    // The position keeps its low byte, so 300 becomes 300 - 256 = 44 and is not held at 255.
    EXPECT_EQ (bytes (geometry), (Bytes { 44, 2, 3, 4, 5, 0xFF }));

    geometry = filled<img::Geometry> (0xF0);
    vt_struct::v1::GeometryInterface::createDataStruct (tree (R"(<Geometry orientation="1"/>)"), geometry);
    // Properties absent from the node read as 0 and overwrite the fill. In the last byte 0xF0
    // becomes 0xF1: orientation 1 goes into the two low bits and the upper bits stay.
    EXPECT_EQ (bytes (geometry), (Bytes { 0, 0, 0, 0, 0, 0xF1 }));
}

TEST (LegacyAnimationReader, EventsComeFromTheirOwnNodesWhateverTheirOrder)
{
    // Release stands before Click and Slide is absent, so a reader that took children by position
    // would fill the wrong events.
    const auto node = tree (R"(<Animations>
        <AnimationRelease><AnimationEvent shape="1" coloring="0" color="255" speed="1"/></AnimationRelease>
        <AnimationClick><AnimationEvent shape="7" coloring="1" color="4279312947" speed="3"/></AnimationClick>
        </Animations>)");

    // Two opposite fills separate written bits from kept ones: a result bit that differs between
    // the passes was never assigned.
    for (const std::uint8_t fill : { 0x00, 0xFF })
    {
        auto animations = filled<img::Animations> (fill);
        vt_struct::v1::AnimationInterface::createDataStruct (node, animations);

        // The first byte of an event holds shape from bit 0, coloring from bit 3 and speed from
        // bit 5, so Click is 7 + 8 + 96 = 0x6F and Release 1 + 32 = 0x21. Bit 7 belongs to no
        // field and follows the fill, even in the missing Slide event.
        const std::uint8_t bit7 = fill & 0x80;
        // Click: shape 7, coloring 1, speed 3, colour FF112233 without its top byte.
        // Slide: missing, every field 0. Release: shape 1, speed 1, blue 255.
        EXPECT_EQ (bytes (animations), (Bytes { static_cast<std::uint8_t> (0x6F | bit7), 0x11, 0x22, 0x33, bit7, 0, 0, 0, static_cast<std::uint8_t> (0x21 | bit7), 0, 0, 0xFF }))
            << int (fill);
    }
}

//==============================================================================
struct StyleCase
{
    const char* what;
    const char* xml;
    // Sixteen bytes: 13 for the style's properties, then the intensity change's value and time,
    // and last the style code. Property bytes that the chosen style does not use stay at the fill
    // 0xEE.
    Bytes expected;
};

const char* const styleWithoutIntensity = "<Style><StyleAttributes type=\"0\"><SolidColorProperties color=\"1193046\"/></StyleAttributes></Style>";

// The type property contradicts the child in some cases, and the child wins: a 2D fader under type
// 0 gets code 20, and a sequencer gradient under type 4 gets code 5. The disabled style differs
// from the others in that it sets all 13 property bytes to 0xFF, leaving no fill.
TEST (LegacyStyleReader, AlternativeAndCodeFollowTheChildNotTheTypeProperty)
{
    const StyleCase cases[] = {
        { "fader 2D child under type 0",
          R"(<Style><IntensityChange value="-1" time="7"/><StyleAttributes type="0">
             <Fader2DProperties barColor="1193046" edgeColor="16711680" backgroundColor="255" offZoneIntensity="9"/></StyleAttributes></Style>)",
          { 0x12, 0x34, 0x56, 0xFF, 0, 0, 0, 0, 0xFF, 9, 0xEE, 0xEE, 0xEE, 0xFF, 7, 20 } },
        { "disabled child, intensity change still read",
          R"(<Style><IntensityChange value="5" time="6"/><StyleAttributes type="255"><DisabledProperties/></StyleAttributes></Style>)",
          { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 5, 6, 255 } },
        { "colour keeps bits 0 to 23 only; solid colour writes 3 bytes",
          R"(<Style><IntensityChange value="0" time="0"/><StyleAttributes type="0"><SolidColorProperties color="4279383126"/></StyleAttributes></Style>)",
          { 0x12, 0x34, 0x56, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0, 0, 0 } },
        { "gradient angle -90 is the signed byte A6",
          R"(<Style><IntensityChange value="0" time="0"/><StyleAttributes type="1">
             <LinearGradientProperties startColor="1" endColor="2" gradientAngle="-90" gradientCurve="200"/></StyleAttributes></Style>)",
          { 0, 0, 1, 0, 0, 2, 0xA6, 200, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0, 0, 1 } },
        { "sequencer gradient is matched before the edge colour",
          R"(<Style><IntensityChange value="0" time="0"/><StyleAttributes type="4">
             <SequencerGradientProperties startColor="3" endColor="4" gradientAngle="90" gradientCurve="1"/></StyleAttributes></Style>)",
          { 0, 0, 3, 0, 0, 4, 90, 1, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0, 0, 5 } },
        { "no intensity change child reads value 0 and time 0",
          styleWithoutIntensity,
          { 0x12, 0x34, 0x56, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0, 0, 0 } },
        { "no style attributes child is the disabled style",
          R"(<Style><IntensityChange value="1" time="2"/></Style>)",
          { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 255 } },
    };

    for (const auto& c : cases)
    {
        const auto node = tree (c.xml);
        auto v1Style = filled<img::Style> (0xEE);
        auto v2Style = filled<img::Style> (0xEE);
        // Version 3 has a record type of its own, while versions 1 and 2 share one. All three must
        // still give the same bytes, so a change to one layout or reader shows up here.
        auto v3Style = filled<ds::v3::Style> (0xEE);
        vt_struct::v1::StyleInterface::createDataStruct (node, v1Style);
        vt_struct::v2::StyleInterface::createDataStruct (node, v2Style);
        vt_struct::v3::StyleInterface::createDataStruct (node, v3Style);

        EXPECT_EQ (bytes (v1Style), c.expected) << c.what;
        EXPECT_EQ (bytes (v2Style), c.expected) << c.what;
        EXPECT_EQ (bytes (v3Style), c.expected) << c.what;
    }
}

//==============================================================================
TEST (LegacyGestureReaders, CCAttributesBaseOfVersionsOneAndTwoReadsIntensity)
{
    const auto node = tree (R"(<CCAttributesBase tracking="2" filter="1" minValue="3" maxValue="120" smoothing="9" intensity="200"/>)");
    auto v1Base = filled<img::CCAttributesBase> (0xFF);
    auto v2Base = filled<img::CCAttributesBase> (0xFF);
    vt_struct::v1::CCAttributesBaseInterface::createDataStruct (node, v1Base);
    vt_struct::v2::CCAttributesBaseInterface::createDataStruct (node, v2Base);

    // Tracking sits in the low bits and filter at bit 4, so 2 + 16 = 0x12, and the 0xFF fill shows
    // that the remaining bits are cleared. Intensity takes a whole byte, so 200 is kept, and it
    // comes before smoothing in the record.
    EXPECT_EQ (bytes (v1Base), (Bytes { 0x12, 3, 120, 200, 9 }));
    EXPECT_EQ (bytes (v2Base), bytes (v1Base));
}

TEST (LegacyGestureReaders, ControllerByteAndMissingCommonPart)
{
    auto relative = filled<img::CCXRelative> (0xAA);
    vt_struct::v2::CCXRelativeInterface::createDataStruct (
        tree (R"(<CCXRelative disabled="1" controller="127" initialValue="64">
                 <CCAttributesBase tracking="1" filter="0" minValue="0" maxValue="127" smoothing="0" intensity="0"/></CCXRelative>)"),
        relative);
    // The sixth byte packs the disabled flag in bit 0 and the controller above it: 127 * 2 + 1 =
    // 0xFF.
    EXPECT_EQ (bytes (relative), (Bytes { 0x01, 0, 127, 0, 0, 0xFF, 64 }));

    auto pressure = filled<img::CCPressure> (0xAA);
    vt_struct::v1::CCPressureInterface::createDataStruct (tree (R"(<CCPressure disabled="0" controller="74"/>)"), pressure);
    // Without a CCAttributesBase child the five common bytes are zeroed and do not keep the 0xAA
    // fill. The controller is still read from the node itself.
    EXPECT_EQ (bytes (pressure), (Bytes { 0, 0, 0, 0, 0, 74 << 1 }));
}

TEST (LegacyGestureReaders, CC74GestureChangesOnlyTheLowThreeBitsOfTheLastByte)
{
    auto tune = filled<img::CC74Tune> (0xF0);
    vt_struct::v1::CC74TuneInterface::createDataStruct (tree (R"(<CC74Tune initialValue="64" gesture="5"/>)"), tune);
    // Gesture 5 turns 0xF0 into 0xF5. The five leading zeros are the missing common part again.
    EXPECT_EQ (bytes (tune), (Bytes { 0, 0, 0, 0, 0, 64, 0xF5 }));
}

// Fields are narrowed to their bits; a value beyond a field that holds less
// than files may carry (an intensity above 127, a version-1 start note or
// line offset above 15) is read as the field's highest value, not as its low
// bits.
TEST (LegacyTuneReaders, FieldsAreNarrowedToTheirBitsAndValuesBeyondANarrowFieldToItsHighest)
{
    auto velocity = filled<img::VelocityTune> (0);
    vt_struct::v1::VelocityTuneInterface::createDataStruct (tree (R"(<VelocityTune disabled="0" intensity="200"/>)"), velocity);
    EXPECT_EQ (bytes (velocity), (Bytes { 127 << 1 }));
    // The lift tune is read into the same record type, still holding the previous result, so the
    // new value also proves that the old intensity is replaced.
    vt_struct::v2::LiftTuneInterface::createDataStruct (tree (R"(<LiftTune disabled="5" intensity="100"/>)"), velocity);
    // A disabled value of 5 ends up as the single bit 1 and does not spill into the intensity
    // above it: 100 * 2 + 1 = 201.
    EXPECT_EQ (bytes (velocity), (Bytes { (100 << 1) | 1 }));

    auto scale = filled<img::Scale> (0xAB);
    vt_struct::v1::ScaleInterface::createDataStruct (tree (R"(<Scale name="2741" startNote="20" lineOffset="24"/>)"), scale);
    // The name 2741 is 0xAB5, stored low byte first as 0xB5, 0x0A. The third byte is not written
    // and keeps the fill. Start note 20 and line offset 24 both stop at 15, which gives 0xFF.
    EXPECT_EQ (bytes (scale), (Bytes { 0xB5, 0x0A, 0xAB, 0xFF }));
    vt_struct::v1::ScaleInterface::createDataStruct (tree (R"(<Scale name="2741" startNote="9" lineOffset="12"/>)"), scale);
    // Values within range show which half is which: start note 9 is the low four bits and line
    // offset 12 the high four, hence 0xC9.
    EXPECT_EQ (bytes (scale), (Bytes { 0xB5, 0x0A, 0xAB, 0xC9 }));

    auto glissando = filled<ds::v3::GlissandoTune> (0xFF);
    vt_struct::v3::GlissandoTuneInterface::createDataStruct (
        tree (R"(<GlissandoTune disabled="0" yDisabled="1" filter="1" style="2" smoothing="250" pitchBendRange="48"/>)"),
        glissando);
    // Style starts at bit 5, so 2 * 32 = 0x40, and the y-disabled and filter flags add 0x02 and
    // 0x04. The pitch bend range precedes smoothing in the record, the reverse of the node.
    EXPECT_EQ (bytes (glissando), (Bytes { 0x46, 48, 250 }));

    auto vibrato = filled<img::VibratoTune> (0xFF);
    vt_struct::v2::VibratoTuneInterface::createDataStruct (tree (R"(<VibratoTune disabled="1" style="2" intensity="3" smoothing="4"/>)"), vibrato);
    // Here style follows directly after the disabled bit: 2 * 2 + 1 = 0x05.
    EXPECT_EQ (bytes (vibrato), (Bytes { 0x05, 3, 4 }));
}

TEST (LegacyTuneReaders, PressureTuneBitsOfVersionOneAndVersionFive)
{
    auto v1Tune = filled<img::PressureTune> (0);
    vt_struct::v1::PressureTuneInterface::createDataStruct (
        tree (R"(<PressureTune disabled="0" tracking="15" filter="1" minValue="1" maxValue="2" intensity="3" smoothing="4"/>)"),
        v1Tune);
    // Bit 0 is the cleared disabled flag. Tracking 15 and filter 1 fill the next five bits with
    // ones, giving 0x3E.
    EXPECT_EQ (bytes (v1Tune), (Bytes { 0x3E, 1, 2, 3, 4 }));

    auto v5Tune = filled<ds::v5::image::PressureTune> (0);
    vt_struct::v5::PressureTuneInterface::createDataStruct (
        tree (R"(<PressureTune disabled="1" pressureType="1" tracking="7" filter="0" minValue="1" maxValue="2" intensity="3" smoothing="4"/>)"),
        v5Tune);
    // Version 5 adds the pressure type to this byte. Disabled, pressure type and the three ones of
    // tracking 7 fill the five low bits, giving 0x1F, and filter 0 leaves the rest clear. As these
    // bits are all ones, the value does not tell their order.
    EXPECT_EQ (bytes (v5Tune), (Bytes { 0x1F, 1, 2, 3, 4 }));
}
} // namespace legacy_leaf_reader_tests
