// Readers of the trees of schema version 2. Grid elements fill the records of
// data version 1, whose layout version 2 keeps.

#include "ValueTreeStruct_v2.h"
#include "ValueTreeStruct_v3.h"
#include "legacy_readers.h"

namespace vt_struct::v2
{
namespace ds = data_structure;
namespace img = data_structure::v1::image;
using namespace legacy_readers;
using KeyboardRecord = ds::v2::Keyboard;
using LayoutRecord = ds::v2::Layout;

void StyleAttributesInterface::createDataStruct (const juce::ValueTree& node, img::Style& record)
{
    StyleAlternativesV2::read (node, record);
}

void ScaleInterface::createDataStruct (const juce::ValueTree& node, ds::v2::Scale& record)
{
    record.name = static_cast<std::uint16_t> (getBits (node, propName, 16));
}

#include "ValueTreeStruct_v1_v2_readers.inc"

//==============================================================================
void OvraVekProjectInterface::createDataStruct (const juce::ValueTree& node, ds::v2::Project& record)
{
    readProject<OvraVekProjectInterface, ProjectLayoutsInterface> (node, record);
}

void ProjectLayoutsInterface::createDataStruct (const juce::ValueTree& node, ds::v2::Project& record)
{
    // Version 2 reads the first eight of its sixteen slots.
    readProjectLayouts<OvraVekLayoutInterface, LayoutTagInterface, LayoutInterface, 8> (node, record);
}
} // namespace vt_struct::v2
