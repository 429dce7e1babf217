// The footswitch attribute union against the 24-byte footswitch image of data
// versions 4 and 5. The image keeps byte-exact copies of the button and pedal
// records; they are moved field by field into the records the node
// conversions take (by the same mapping as the upgrade to version 6), and
// back. Only named fields are written back, so the bits that carry no field
// keep what the image held.

#include "ValueTreeStruct_v3.h"
#include "ValueTreeStruct_v4.h"
#include "tree_conversion.h"

#include <model/data_structure_conversion.h>

namespace vt_struct::v4
{
namespace
{
    namespace ds = data_structure;
    namespace image = ds::v4::image;
    using Button = ds::v4::GridElement::ButtonAttributes;
    using data_structure_conversion::fields::toV6;

    //==============================================================================

    void toImage (const ds::v4::CVOutput& in, image::CVOutput& out)
    {
        // Writes and reads the single child of a footswitch's union node, chosen by the type field
        // stored beside the attributes. Writing lifts the matching image record with toV6 and
        // gives it to the node conversion for that kind. Reading runs through readChildThroughV6,
        // which lifts the present image, overwrites it from the child and lowers it again with the
        // matching toImage overload. The type has to be set before either direction is called,
        // because it alone decides which attribute record is used.
        out.disabled = in.disabled;
        out.index = in.index;
    }

    void toImage (const ds::v4::CVContinuous& in, image::CVContinuous& out)
    {
        // The nested output has its own overload, which the note and on/off records use as well,
        // so its fields are mapped in one place.
        toImage (in.output, out.output);
        out.min = in.min;
        out.max = in.max;
    }

    void toImage (const ds::v3::CCPressure& in, ds::v1::image::CCPressure& out)
    {
        // The enum is turned into a number and cut to its low four bits, 0 to 15: 3 stays 3, while
        // 18 would become 2.
        out.base.tracking = static_cast<std::uint8_t> (in.base.tracking) & 0xF;
        out.base.filter = static_cast<std::uint8_t> (in.base.filter) & 0xF;
        out.base.minValue = in.base.minValue;
        out.base.maxValue = in.base.maxValue;
        out.base.intensity = in.base.intensity;
        out.base.smoothing = in.base.smoothing;
        out.controller.disabled = in.controller.disabled;
        out.controller.value = in.controller.value;
    }

    void toImage (const Button::ButtonNoteAttributes& in, image::ButtonNoteAttributes& out)
    {
        // The root gets the same four-bit cut as the pressure enums, whereas baseOctave is
        // assigned as it is because the record already holds a number.
        out.note.root = static_cast<std::uint8_t> (in.note.root) & 0xF;
        out.note.baseOctave = in.note.baseOctave;
        toImage (in.cvNote.output, out.cvNote.output);
        out.cvNote.gateEnable = in.cvNote.gateEnable;
        out.cvNote.note1vPerOctEnable = in.cvNote.note1vPerOctEnable;
    }

    void toImage (const Button::ButtonControlChangeAttributes& in, image::ButtonControlChangeAttributes& out)
    {
        out.controller_A_disabled = in.controller_A_disabled;
        out.controller_A = in.controller_A;
        out.value_A = in.value_A;
        out.controller_B_disabled = in.controller_B_disabled;
        out.controller_B = in.controller_B;
        out.value_B = in.value_B;
    }

    void toImage (const Button::ButtonProgramChangeAttributes& in, image::ButtonProgramChangeAttributes& out)
    {
        // The A and B halves are copied independently. The flags do not suppress the values beside
        // them, so a disabled program keeps its number and shows it again when it is re-enabled.
        out.bankInvalid_A = in.bankInvalid_A;
        out.bankMSB_A = in.bankMSB_A;
        out.bankLSB_A = in.bankLSB_A;
        out.program_A_disabled = in.program_A_disabled;
        out.program_A = in.program_A;
        out.bankInvalid_B = in.bankInvalid_B;
        out.bankMSB_B = in.bankMSB_B;
        out.bankLSB_B = in.bankLSB_B;
        out.program_B_disabled = in.program_B_disabled;
        out.program_B = in.program_B;
    }

    void toImage (const Button::ButtonControlVoltageAttributes& in, image::ButtonControlVoltageAttributes& out)
    {
        toImage (in.cvOnOff.output, out.cvOnOff.output);
        out.cvOnOff.valueOn = in.cvOnOff.valueOn;
        out.cvOnOff.valueOff = in.cvOnOff.valueOff;
    }

    void toImage (const ds::v4::Footswitch::FootswitchExpressionPedalAttributes& in, image::Footswitch::FootswitchExpressionPedalAttributes& out)
    {
        toImage (in.pressureCC, out.pressureCC);
        // The record wraps the pedal's range in a gesture with a continuous member, while the
        // image holds the range directly, so one level is dropped here.
        toImage (in.pressureCV.continuous, out.pressureCV);
    }

    // Reads the union's child of the node class into the image's attribute
    // record; a missing child reads as a node without properties.
    template <typename NodeClass, typename ImageRecord>
    void readChildThroughV6 (const juce::ValueTree& unionNode, ImageRecord& record)
    {
        // Starting from the image's present content, not from an empty record, lets a field that
        // the node conversion leaves alone go back with the value it had.
        auto value = toV6 (record);
        // The child is looked up by the class the footswitch type calls for. If the type says
        // controlChange and the union holds a note node, that node is not used and the child
        // counts as missing.
        NodeClass::createDataStruct (tree_conversion::child<NodeClass> (unionNode), value);
        // The overload is picked from the two record types, so a new kind needs both a toV6 and a
        // toImage before this template compiles for it.
        toImage (value, record);
    }
} // namespace

juce::ValueTree FootswitchAttributesUnionInterface::createTreeFromDataStruct (const ds::v4::image::Footswitch& footswitch)
{
    auto node = tree_conversion::makeNode<FootswitchAttributesUnionInterface>();
    const auto& attributes = footswitch.attributes;

    // Only the record named by the type is lifted, as the bytes of attributes have no meaning
    // under another kind.
    switch (footswitch.type)
    {
        case ds::v4::image::Footswitch::note:
            tree_conversion::append (node, ButtonNoteAttributesInterface::createTreeFromDataStruct (toV6 (attributes.note)));
            break;
        case ds::v4::image::Footswitch::controlChange:
            tree_conversion::append (node, ButtonControlChangeAttributesInterface::createTreeFromDataStruct (toV6 (attributes.controlChange)));
            break;
        case ds::v4::image::Footswitch::programChange:
            tree_conversion::append (node, ButtonProgramChangeAttributesInterface::createTreeFromDataStruct (toV6 (attributes.programChange)));
            break;
        case ds::v4::image::Footswitch::controlVoltage:
            tree_conversion::append (node, ButtonControlVoltageAttributesInterface::createTreeFromDataStruct (toV6 (attributes.controlVoltage)));
            break;
        case ds::v4::image::Footswitch::expressionPedal:
            tree_conversion::append (node, FootswitchExpressionPedalAttributesInterface::createTreeFromDataStruct (toV6 (attributes.expressionPedal)));
            break;
        // Disabled is written as an explicit child, which keeps it distinct from an unlisted type
        // number: that one takes the default branch and gives a union node without children.
        case ds::v4::image::Footswitch::disabled:
            tree_conversion::append (node, FootswitchDisabledAttributesInterface::createTreeFromDataStruct());
            break;
        default:
            break;
    }

    return node;
}

void FootswitchAttributesUnionInterface::createDataStruct (const juce::ValueTree& unionNode, ds::v4::image::Footswitch& footswitch)
{
    auto& attributes = footswitch.attributes;

    // The type already in the record selects the branch, not the node type of the child, so the
    // caller must read the type property first.
    switch (footswitch.type)
    {
        case ds::v4::image::Footswitch::note:
            readChildThroughV6<ButtonNoteAttributesInterface> (unionNode, attributes.note);
            break;
        case ds::v4::image::Footswitch::controlChange:
            readChildThroughV6<ButtonControlChangeAttributesInterface> (unionNode, attributes.controlChange);
            break;
        case ds::v4::image::Footswitch::programChange:
            readChildThroughV6<ButtonProgramChangeAttributesInterface> (unionNode, attributes.programChange);
            break;
        case ds::v4::image::Footswitch::controlVoltage:
            readChildThroughV6<ButtonControlVoltageAttributesInterface> (unionNode, attributes.controlVoltage);
            break;
        case ds::v4::image::Footswitch::expressionPedal:
            readChildThroughV6<FootswitchExpressionPedalAttributesInterface> (unionNode, attributes.expressionPedal);
            break;
        // Disabled ends up here too: it has no data to read, so the attribute bytes stay as they
        // were.
        default:
            break;
    }
}
} // namespace vt_struct::v4
