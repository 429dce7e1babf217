// Control-voltage nodes (schema version 4, reused unchanged by version 6).

#include "ValueTreeStruct_v4_cv_gestures.h"

namespace vt_struct::v4
{
namespace ds = data_structure;
using namespace tree_conversion;

// Converts control-voltage records to tree nodes and back, in pairs where the writer returns a new
// node and the reader fills a record owned by the caller. The pairs nest: a key node holds one
// note node and six gesture nodes, a gesture node holds a continuous range, and ranges, on/off
// pairs and notes hold an output node. The gesture classes add no logic of their own and hand over
// to the absolute or relative gesture conversions. No state is kept between calls, but a reader
// has to use the same property names and node classes as its writer.
juce::ValueTree CVOutputInterface::createTreeFromDataStruct (const ds::v4::CVOutput& record)
{
    auto node = makeNode<CVOutputInterface>();
    put (node, propIndex, record.index);
    put (node, propDisabled, record.disabled);
    return node;
}

void CVOutputInterface::createDataStruct (const juce::ValueTree& node, ds::v4::CVOutput& record)
{
    // The mask leaves seven bits, 0 to 127, whatever getBits returns: a value of 130 would end up
    // as 2.
    record.index = getBits (node, propIndex, 7) & 0x7F;
    record.disabled = getFlag (node, propDisabled);
}

juce::ValueTree CVContinousInterface::createTreeFromDataStruct (const ds::v4::CVContinuous& record)
{
    auto node = makeNode<CVContinousInterface>();
    put (node, propMin, record.min);
    put (node, propMax, record.max);
    // The output becomes a nested node, not properties of this one, so the reader has to step down
    // through child<CVOutputInterface> to reach index and disabled.
    append (node, CVOutputInterface::createTreeFromDataStruct (record.output));
    return node;
}

void CVContinousInterface::createDataStruct (const juce::ValueTree& node, ds::v4::CVContinuous& record)
{
    // The cast narrows to 16 bits and does not clamp: a stored -5 stays -5, while 40000 comes back
    // as -25536. Nothing here compares min with max, so a range with min above max is carried
    // through as it stands.
    record.min = static_cast<std::int16_t> (get (node, propMin));
    record.max = static_cast<std::int16_t> (get (node, propMax));
    CVOutputInterface::createDataStruct (child<CVOutputInterface> (node), record.output);
}

juce::ValueTree CVOnOffInterface::createTreeFromDataStruct (const ds::v4::CVOnOff& record)
{
    auto node = makeNode<CVOnOffInterface>();
    put (node, propValueOn, record.valueOn);
    put (node, propValueOff, record.valueOff);
    append (node, CVOutputInterface::createTreeFromDataStruct (record.output));
    return node;
}

void CVOnOffInterface::createDataStruct (const juce::ValueTree& node, ds::v4::CVOnOff& record)
{
    // The two levels are signed and independent of each other; they are narrowed to 16 bits in the
    // same way as the limits of a continuous range.
    record.valueOn = static_cast<std::int16_t> (get (node, propValueOn));
    record.valueOff = static_cast<std::int16_t> (get (node, propValueOff));
    CVOutputInterface::createDataStruct (child<CVOutputInterface> (node), record.output);
}

namespace
{
    // Makes a node of the concrete class and lets Gesture add the content to it. NodeClass and
    // Gesture cannot be deduced from the argument, so they come first and are named by the caller,
    // while Record is deduced. The node type has to be set here, because the gesture conversions
    // have no node type of their own and the key reader finds a gesture by its class.
    template <typename NodeClass, typename Gesture, typename Record>
    juce::ValueTree writeGesture (const Record& record)
    {
        auto node = makeNode<NodeClass>();
        Gesture::propulateTreeFromDataStruct (record, node);
        return node;
    }
} // namespace

// The absolute gestures all have the same content, one continuous child, so the node class is the
// only thing that tells a velocity node from a pressure node in a tree.
juce::ValueTree CVVelocityInterface::createTreeFromDataStruct (const ds::v4::CVVelocity& record)
{
    return writeGesture<CVVelocityInterface, CVGestureAbsoluteInterface> (record);
}

// Hands over the gesture node itself, not a child of it: the shared reader looks for the
// continuous child directly below the node it is given.
void CVVelocityInterface::createDataStruct (const juce::ValueTree& node, ds::v4::CVVelocity& record)
{
    CVGestureAbsoluteInterface::createDataStruct (node, record);
}

juce::ValueTree CVPressureInterface::createTreeFromDataStruct (const ds::v4::CVPressure& record)
{
    return writeGesture<CVPressureInterface, CVGestureAbsoluteInterface> (record);
}

void CVPressureInterface::createDataStruct (const juce::ValueTree& node, ds::v4::CVPressure& record)
{
    CVGestureAbsoluteInterface::createDataStruct (node, record);
}

juce::ValueTree CVXAbsoluteInterface::createTreeFromDataStruct (const ds::v4::CVXAbsolute& record)
{
    return writeGesture<CVXAbsoluteInterface, CVGestureAbsoluteInterface> (record);
}

void CVXAbsoluteInterface::createDataStruct (const juce::ValueTree& node, ds::v4::CVXAbsolute& record)
{
    CVGestureAbsoluteInterface::createDataStruct (node, record);
}

juce::ValueTree CVYAbsoluteInterface::createTreeFromDataStruct (const ds::v4::CVYAbsolute& record)
{
    return writeGesture<CVYAbsoluteInterface, CVGestureAbsoluteInterface> (record);
}

void CVYAbsoluteInterface::createDataStruct (const juce::ValueTree& node, ds::v4::CVYAbsolute& record)
{
    CVGestureAbsoluteInterface::createDataStruct (node, record);
}

// A relative gesture also carries an initial value. Sending it through the absolute conversions
// would still compile but would leave initialValue out of the tree.
juce::ValueTree CVXRelativeInterface::createTreeFromDataStruct (const ds::v4::CVXRelative& record)
{
    return writeGesture<CVXRelativeInterface, CVGestureRelativeInterface> (record);
}

// Restores initialValue, narrowed to 16 bits, along with the continuous range.
void CVXRelativeInterface::createDataStruct (const juce::ValueTree& node, ds::v4::CVXRelative& record)
{
    CVGestureRelativeInterface::createDataStruct (node, record);
}

juce::ValueTree CVYRelativeInterface::createTreeFromDataStruct (const ds::v4::CVYRelative& record)
{
    return writeGesture<CVYRelativeInterface, CVGestureRelativeInterface> (record);
}

void CVYRelativeInterface::createDataStruct (const juce::ValueTree& node, ds::v4::CVYRelative& record)
{
    CVGestureRelativeInterface::createDataStruct (node, record);
}

juce::ValueTree CVNoteInterface::createTreeFromDataStruct (const ds::v4::CVNote& record)
{
    auto node = makeNode<CVNoteInterface>();
    put (node, propGateEnable, record.gateEnable);
    put (node, propNote1vPerOctEnable, record.note1vPerOctEnable);
    append (node, CVOutputInterface::createTreeFromDataStruct (record.output));
    return node;
}

void CVNoteInterface::createDataStruct (const juce::ValueTree& node, ds::v4::CVNote& record)
{
    record.gateEnable = getFlag (node, propGateEnable);
    record.note1vPerOctEnable = getFlag (node, propNote1vPerOctEnable);
    CVOutputInterface::createDataStruct (child<CVOutputInterface> (node), record.output);
}

juce::ValueTree CVKeyInterface::createTreeFromDataStruct (const ds::v4::CVKey& record)
{
    auto node = makeNode<CVKeyInterface>();
    append (node, CVNoteInterface::createTreeFromDataStruct (record.cvNote));
    append (node, CVVelocityInterface::createTreeFromDataStruct (record.velocityCV));
    append (node, CVPressureInterface::createTreeFromDataStruct (record.pressureCV));
    append (node, CVXAbsoluteInterface::createTreeFromDataStruct (record.xAbsoluteCV));
    append (node, CVYAbsoluteInterface::createTreeFromDataStruct (record.yAbsoluteCV));
    append (node, CVXRelativeInterface::createTreeFromDataStruct (record.xRelativeCV));
    append (node, CVYRelativeInterface::createTreeFromDataStruct (record.yRelativeCV));
    return node;
}

// Parts are looked up by node class, so the order in which the writer appended them does not
// matter here. A new part must be added to both methods, or it is written and not read back.
void CVKeyInterface::createDataStruct (const juce::ValueTree& node, ds::v4::CVKey& record)
{
    CVNoteInterface::createDataStruct (child<CVNoteInterface> (node), record.cvNote);
    CVVelocityInterface::createDataStruct (child<CVVelocityInterface> (node), record.velocityCV);
    CVPressureInterface::createDataStruct (child<CVPressureInterface> (node), record.pressureCV);
    CVXAbsoluteInterface::createDataStruct (child<CVXAbsoluteInterface> (node), record.xAbsoluteCV);
    CVYAbsoluteInterface::createDataStruct (child<CVYAbsoluteInterface> (node), record.yAbsoluteCV);
    CVXRelativeInterface::createDataStruct (child<CVXRelativeInterface> (node), record.xRelativeCV);
    CVYRelativeInterface::createDataStruct (child<CVYRelativeInterface> (node), record.yRelativeCV);
}
} // namespace vt_struct::v4
