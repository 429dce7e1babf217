// Launch-pad and API-zone attribute nodes (schema version 3, reused unchanged
// by version 6).

#include "ValueTreeStruct_v3.h"
#include "tree_conversion.h"

namespace vt_struct::v3
{
namespace ds = data_structure;
using namespace tree_conversion;

juce::ValueTree AbletonLaunchPadAttributesInterface::createTreeFromDataStruct (const ds::v1::GridElement::AbletonLaunchPadAttributes& record)
{
    auto node = makeNode<AbletonLaunchPadAttributesInterface>();
    // A tree property holds a juce::var, which has no enum type, so both enums are stored as
    // integers. The numbers are what a saved tree keeps, so renumbering the enumerators would
    // change what existing trees mean.
    put (node, propPosition, static_cast<juce::int64> (record.position));
    put (node, propZoomLevel, static_cast<juce::int64> (record.zoomLevel));
    return node;
}

void AbletonLaunchPadAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v1::GridElement::AbletonLaunchPadAttributes& record)
{
    // Reverses the integer cast made when the node was written; the number is taken as it stands
    // and not matched against the enumerators.
    record.position = static_cast<ds::v1::GridElement::AbletonLaunchPadAttributes::Position> (getByte (node, propPosition));
    record.zoomLevel = static_cast<ds::v1::GridElement::AbletonLaunchPadAttributes::ZoomLevel> (getByte (node, propZoomLevel));
}

juce::ValueTree APIZoneAttributesInterface::createTreeFromDataStruct (const ds::v1::GridElement::APIZoneAttributes& record)
{
    auto node = makeNode<APIZoneAttributesInterface>();
    put (node, propZoneIndex, record.zoneIndex);
    put (node, propMaxNumFingers, record.maxNumFingers);
    put (node, propFingerDataRate, record.fingerDataRate);
    return node;
}

void APIZoneAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v1::GridElement::APIZoneAttributes& record)
{
    // These fields use the whole byte, so no mask follows the read, unlike the 4-bit and 7-bit
    // fields of other nodes.
    record.zoneIndex = getByte (node, propZoneIndex);
    record.maxNumFingers = getByte (node, propMaxNumFingers);
    record.fingerDataRate = getByte (node, propFingerDataRate);
}
} // namespace vt_struct::v3
