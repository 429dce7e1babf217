#pragma once

#include "ValueTreeStruct_conversion_helpers.h"
#include "ValueTreeStruct_v4.h"

namespace vt_struct::v4
{
/** The conversions shared by the four absolute CV gesture nodes ("CVVelocity",
    "CVPressure", "CVXAbsolute", "CVYAbsolute"): each holds one "CVContinous"
    child and no property. Not a node class itself. */
struct CVGestureAbsoluteInterface
{
    /** Appends to the node a "CVContinous" child written from the record. */
    template <typename Record>
    static void propulateTreeFromDataStruct (const Record& record, juce::ValueTree& node)
    {
        tree_conversion::append (node, CVContinousInterface::createTreeFromDataStruct (record.continuous));
    }

    /** Reads the node's "CVContinous" child into the record. */
    template <typename Record>
    static void createDataStruct (const juce::ValueTree& node, Record& record)
    {
        CVContinousInterface::createDataStruct (tree_conversion::child<CVContinousInterface> (node), record.continuous);
    }
};

template <typename Record>
void CVGestureRelativeInterface::propulateTreeFromDataStruct (const Record& record, juce::ValueTree& node)
{
    tree_conversion::put (node, propInitialValue, record.initialValue);
    tree_conversion::append (node, CVContinousInterface::createTreeFromDataStruct (record.continuous));
}

template <typename Record>
void CVGestureRelativeInterface::createDataStruct (const juce::ValueTree& node, Record& record)
{
    record.initialValue = static_cast<std::int16_t> (tree_conversion::get (node, propInitialValue));
    CVContinousInterface::createDataStruct (tree_conversion::child<CVContinousInterface> (node), record.continuous);
}
} // namespace vt_struct::v4
