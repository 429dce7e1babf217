// Controller and tuning nodes (schema version 3, reused unchanged by
// version 6).

#include "ValueTreeStruct_v3.h"
#include "tree_conversion.h"

namespace vt_struct::v3
{
namespace ds = data_structure;
using namespace tree_conversion;

// Builds the child node that every gesture node in this file carries. A property added here
// therefore appears under CC74, pressure, absolute and relative gestures alike, and needs a
// matching read in createDataStruct below.
juce::ValueTree CCAttributesBaseInterface::createTreeFromDataStruct (const ds::v3::CCCommon::BaseAttributes& record)
{
    auto node = makeNode<CCAttributesBaseInterface>();
    // The two enums are widened to integers because a tree property cannot hold an enum type; the
    // reader casts them back.
    put (node, propTracking, static_cast<juce::int64> (record.tracking));
    put (node, propFilter, static_cast<juce::int64> (record.filter));
    put (node, propMinValue, record.minValue);
    put (node, propMaxValue, record.maxValue);
    put (node, propIntensity, record.intensity);
    put (node, propSmoothing, record.smoothing);
    return node;
}

void CCAttributesBaseInterface::createDataStruct (const juce::ValueTree& node, ds::v3::CCCommon::BaseAttributes& record)
{
    // Tracking and filter are read as 4-bit numbers, 0 to 15, while the four fields after them
    // take a whole byte. An enumerator of 16 or more would not fit the width asked for here.
    record.tracking = static_cast<ds::v1::CCAttributesBase::Tracking> (getBits (node, propTracking, 4));
    record.filter = static_cast<ds::v1::CCAttributesBase::Filter> (getBits (node, propFilter, 4));
    record.minValue = getByte (node, propMinValue);
    record.maxValue = getByte (node, propMaxValue);
    record.intensity = getByte (node, propIntensity);
    record.smoothing = getByte (node, propSmoothing);
}

// The controller number and its disabled flag are stored independently, so a disabled controller
// keeps its number through a write and a read.
juce::ValueTree ControllerInterface::createTreeFromDataStruct (const ds::v3::CCCommon::Controller& record)
{
    auto node = makeNode<ControllerInterface>();
    put (node, propDisabled, record.disabled);
    put (node, propValue, record.value);
    return node;
}

void ControllerInterface::createDataStruct (const juce::ValueTree& node, ds::v3::CCCommon::Controller& record)
{
    record.disabled = getFlag (node, propDisabled);
    // The mask holds the result to 0 to 127, the range of a MIDI controller number, whatever the
    // helper returns: 127 stays 127, and 128 would become 0.
    record.value = getBits (node, propValue, 7) & 0x7F;
}

// Unlike the other gestures, this node has an attributes child but no controller child. That is
// why it does not go through the gesture templates below, which need a controller member in the
// record.
juce::ValueTree CC74TuneInterface::createTreeFromDataStruct (const ds::v3::CC74Tune& record)
{
    auto node = makeNode<CC74TuneInterface>();
    put (node, propInitialValue, record.initialValue);
    put (node, propGesture, static_cast<juce::int64> (record.gesture));
    append (node, CCAttributesBaseInterface::createTreeFromDataStruct (record.base));
    return node;
}

void CC74TuneInterface::createDataStruct (const juce::ValueTree& node, ds::v3::CC74Tune& record)
{
    record.initialValue = getByte (node, propInitialValue);
    // Three bits leave room for gesture numbers 0 to 7.
    record.gesture = static_cast<ds::v1::CC74Tune::Gesture> (getBits (node, propGesture, 3));
    // The child is asked for by its node class and not by an index, so this read does not depend
    // on where the writer placed it.
    CCAttributesBaseInterface::createDataStruct (child<CCAttributesBaseInterface> (node), record.base);
}

namespace
{
    // The three absolute gestures: attributes and controller, no properties.
    template <typename NodeClass, typename Record>
    juce::ValueTree writeGesture (const Record& record)
    {
        // The node type comes from the template argument, while the record type is deduced. Any
        // record with a base and a controller member of the right types can be written this way.
        auto node = makeNode<NodeClass>();
        append (node, CCAttributesBaseInterface::createTreeFromDataStruct (record.base));
        append (node, ControllerInterface::createTreeFromDataStruct (record.controller));
        return node;
    }

    // Takes no node class, because it reads no property of the node itself, just the two children.
    // This also lets the relative gestures reuse it.
    template <typename Record>
    void readGesture (const juce::ValueTree& node, Record& record)
    {
        CCAttributesBaseInterface::createDataStruct (child<CCAttributesBaseInterface> (node), record.base);
        ControllerInterface::createDataStruct (child<ControllerInterface> (node), record.controller);
    }

    // The relative gestures write their initial value before the children.
    template <typename NodeClass, typename Record>
    juce::ValueTree writeRelativeGesture (const Record& record)
    {
        auto node = makeNode<NodeClass>();
        // The property descriptor belongs to the node class, so each relative gesture class must
        // declare its own propInitialValue for this template to compile.
        put (node, NodeClass::propInitialValue, record.initialValue);
        append (node, CCAttributesBaseInterface::createTreeFromDataStruct (record.base));
        append (node, ControllerInterface::createTreeFromDataStruct (record.controller));
        return node;
    }

    template <typename NodeClass, typename Record>
    void readRelativeGesture (const juce::ValueTree& node, Record& record)
    {
        // Reads the one property that sets relative gestures apart, then leaves both children to
        // readGesture. A child added to the gesture nodes needs a change there and in both write
        // templates.
        record.initialValue = getByte (node, NodeClass::propInitialValue);
        readGesture (node, record);
    }
} // namespace

juce::ValueTree CCPressureInterface::createTreeFromDataStruct (const ds::v3::CCPressure& record)
{
    return writeGesture<CCPressureInterface> (record);
}

void CCPressureInterface::createDataStruct (const juce::ValueTree& node, ds::v3::CCPressure& record)
{
    readGesture (node, record);
}

juce::ValueTree CCXAbsoluteInterface::createTreeFromDataStruct (const ds::v3::CCXAbsolute& record)
{
    return writeGesture<CCXAbsoluteInterface> (record);
}

void CCXAbsoluteInterface::createDataStruct (const juce::ValueTree& node, ds::v3::CCXAbsolute& record)
{
    readGesture (node, record);
}

juce::ValueTree CCYAbsoluteInterface::createTreeFromDataStruct (const ds::v3::CCYAbsolute& record)
{
    return writeGesture<CCYAbsoluteInterface> (record);
}

void CCYAbsoluteInterface::createDataStruct (const juce::ValueTree& node, ds::v3::CCYAbsolute& record)
{
    readGesture (node, record);
}

juce::ValueTree CCXRelativeInterface::createTreeFromDataStruct (const ds::v3::CCXRelative& record)
{
    // The class has to be named here, since the record type alone does not tell the template which
    // node to make.
    return writeRelativeGesture<CCXRelativeInterface> (record);
}

void CCXRelativeInterface::createDataStruct (const juce::ValueTree& node, ds::v3::CCXRelative& record)
{
    // The class is named for its initial value descriptor; the absolute gestures have none and
    // call readGesture without it.
    readRelativeGesture<CCXRelativeInterface> (node, record);
}

juce::ValueTree CCYRelativeInterface::createTreeFromDataStruct (const ds::v3::CCYRelative& record)
{
    return writeRelativeGesture<CCYRelativeInterface> (record);
}

void CCYRelativeInterface::createDataStruct (const juce::ValueTree& node, ds::v3::CCYRelative& record)
{
    readRelativeGesture<CCYRelativeInterface> (node, record);
}

namespace
{
    // Velocity and lift: a flag in bit 0 and a 7-bit intensity. Files may
    // carry intensities up to 255; a value above 127 is read as 127.
    template <typename NodeClass, typename Record>
    juce::ValueTree writeTune (const Record& record)
    {
        auto node = makeNode<NodeClass>();
        // Flag and intensity are separate properties, and the intensity is written even when the
        // tune is disabled, so it is still there when the tune is enabled again.
        put (node, NodeClass::propDisabled, record.disabled);
        put (node, NodeClass::propIntensity, record.intensity);
        return node;
    }

    template <typename NodeClass, typename Record>
    void readTune (const juce::ValueTree& node, Record& record)
    {
        record.disabled = getFlag (node, NodeClass::propDisabled);
        record.intensity = static_cast<std::uint8_t> (getInRange (node, NodeClass::propIntensity)) & 0x7F;
    }
} // namespace

juce::ValueTree VelocityTuneInterface::createTreeFromDataStruct (const ds::v3::VelocityTune& record)
{
    // Velocity and lift differ here just in node class and record type, so a change to writeTune
    // or readTune reaches both.
    return writeTune<VelocityTuneInterface> (record);
}

void VelocityTuneInterface::createDataStruct (const juce::ValueTree& node, ds::v3::VelocityTune& record)
{
    readTune<VelocityTuneInterface> (node, record);
}

juce::ValueTree LiftTuneInterface::createTreeFromDataStruct (const ds::v3::LiftTune& record)
{
    return writeTune<LiftTuneInterface> (record);
}

void LiftTuneInterface::createDataStruct (const juce::ValueTree& node, ds::v3::LiftTune& record)
{
    readTune<LiftTuneInterface> (node, record);
}
} // namespace vt_struct::v3
