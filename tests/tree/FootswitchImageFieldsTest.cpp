// The footswitch attributes of a version-4/5 image reach the same records on
// both roads: the upgrade to a version-6 footswitch and the footswitch union
// node of the version-4 tree.

#include <model/data_structure_conversion.h>
#include <tree/ValueTreeStruct_v4.h>

#include <gtest/gtest.h>

#include <array>
#include <variant>

namespace footswitch_image_fields_tests
{
namespace ds = data_structure;
namespace v4 = vt_struct::v4;
using Button = ds::v4::GridElement::ButtonAttributes;
using Pedal = ds::v4::Footswitch::FootswitchExpressionPedalAttributes;

/** A footswitch image of the kind with the given attribute bytes; the other
    attribute bytes are 0xFF. */
ds::v4::image::Footswitch footswitch (std::uint8_t kind, std::initializer_list<std::uint8_t> attributes)
{
    auto image = ds::v4::image::Footswitch::makeDefault();
    image.type = kind & 0x0F;
    std::copy (attributes.begin(), attributes.end(), image.attributes.bytes.begin());
    return image;
}

/** The record that the tree road gives: the image's attributes written as
    the union's child node and read back by that node's class. */
template <typename NodeClass, typename Record>
Record viaTree (const ds::v4::image::Footswitch& image)
{
    const auto unionNode = v4::FootswitchAttributesUnionInterface::createTreeFromDataStruct (image);
    const auto child = unionNode.getChildWithName (NodeClass::treeIdentifer());
    EXPECT_TRUE (child.isValid());
    Record record {};
    NodeClass::createDataStruct (child, record);
    return record;
}

template <typename NodeClass, typename Record>
void expectSameOnBothRoads (const ds::v4::image::Footswitch& image)
{
    const auto upgraded = data_structure_conversion::details::convert_footswitch_to_v6 (image);
    ASSERT_TRUE (std::holds_alternative<Record> (upgraded.attributes));
    EXPECT_EQ ((viaTree<NodeClass, Record> (image)), std::get<Record> (upgraded.attributes));
}

TEST (FootswitchImageFields, EveryKindGivesTheSameRecordsOnBothRoads)
{
    // Note 5, octave 3; CV output 7 enabled, gate on, 1 V/octave off.
    expectSameOnBothRoads<v4::ButtonNoteAttributesInterface, Button::ButtonNoteAttributes> (
        footswitch (0, { 0x35, 0x0E, 0x01 }));

    // Controller A 20 disabled with value 100, controller B 64 enabled with value 1.
    expectSameOnBothRoads<v4::ButtonControlChangeAttributesInterface, Button::ButtonControlChangeAttributes> (
        footswitch (1, { 0x29, 100, 0x80, 1 }));

    // Bank A valid (MSB 3, LSB 2), program A 18; bank B invalid (MSB 0,
    // LSB 1), program B 64 disabled.
    expectSameOnBothRoads<v4::ButtonProgramChangeAttributesInterface, Button::ButtonProgramChangeAttributes> (
        footswitch (2, { 0x06, 0x02, 0x92, 0x00, 0x81, 0x40 }));

    // CV output 2 disabled, on -1000, off 2000.
    expectSameOnBothRoads<v4::ButtonControlVoltageAttributesInterface, Button::ButtonControlVoltageAttributes> (
        footswitch (3, { 0x05, 0x18, 0xFC, 0xD0, 0x07 }));

    // Pressure CC: tracking 1, filter 1, range 10..90, intensity 200,
    // smoothing 7, controller 11; CV output 4 enabled, range -7562..17644.
    expectSameOnBothRoads<v4::FootswitchExpressionPedalAttributesInterface, Pedal> (
        footswitch (4, { 0x11, 10, 90, 200, 7, 0x16, 0x08, 0x76, 0xE2, 0xEC, 0x44 }));
}
} // namespace footswitch_image_fields_tests
