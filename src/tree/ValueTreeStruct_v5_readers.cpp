// Readers of the trees of schema version 5 into the records of data version 5.

#include "ValueTreeStruct_v5.h"
#include "ValueTreeStruct_v6.h"
#include "legacy_readers.h"

namespace vt_struct::v5
{
namespace ds = data_structure;
using namespace legacy_readers;

// Fills version 5 data records from a project tree by plugging this version's node classes into
// the templates that version 4 also uses. Control runs from the project through its layouts to
// grid elements and keyboards, with key attributes below both. The pressure tune is handed to the
// version 6 conversion, so changing that conversion also changes how these trees load.
void PressureTuneInterface::createDataStruct (const juce::ValueTree& node, ds::v5::image::PressureTune& record)
{
    // Version 6 keeps this node's property names and record.
    readInto (node, record, &v6::PressureTuneInterface::createDataStruct);
}

void KeyAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v5::image::GridElement::KeyAttributes& record)
{
    // The second class is what sets this apart from version 4, which passes the version 3 pressure
    // tune here; keys of grid elements and of keyboards both get it.
    readKeyAttributes120<KeyAttributesInterface, PressureTuneInterface> (node, record);
}

void GridElementAttributeInterface::createDataStruct (const juce::ValueTree& node, ds::v5::image::GridElement& record)
{
    readGridElementAttribute120<GridElementAttributeInterface, KeyAttributesInterface> (node, record);
}

void GridElementInterface::createDataStruct (const juce::ValueTree& node, ds::v5::image::GridElement& record)
{
    readGridElement120<GridElementAttributeInterface> (node, record);
}

//==============================================================================
void KeyboardUnionInterface::createDataStruct (const juce::ValueTree& node, ds::v5::Keyboard& record)
{
    // The attributes below the union are read by the version 4 class, whose record type this
    // version's keyboard still uses.
    readKeyboardUnion<v4::KeyboardAttributesInterface> (node, record);
}

void KeyboardInterface::createDataStruct (const juce::ValueTree& node, ds::v5::Keyboard& record)
{
    readKeyboardWithUnion<KeyboardInterface, KeyAttributesInterface, KeyboardUnionInterface> (node, record);
}

void LayoutInterface::createDataStruct (const juce::ValueTree& node, ds::v5::Layout& record)
{
    // Grid elements and keyboards use this version's classes, which is how the newer pressure tune
    // reaches every key in the layout.
    readFootswitchLayout<LayoutInterface, GridElementInterface, KeyboardInterface> (node, record);
}

juce::ValueTree RevisionsInterface::getLastLayoutTagTree() const
{
    // The result is a handle into the project tree, not a copy of the tag, so changes made through
    // it are seen there.
    return child<LayoutTagInterface> (tree);
}

void OvraVekProjectInterface::createDataStruct (const juce::ValueTree& node, ds::v5::Project& record)
{
    readProject<OvraVekProjectInterface, ProjectLayoutsInterface> (node, record);
}

void ProjectLayoutsInterface::createDataStruct (const juce::ValueTree& node, ds::v5::Project& record)
{
    readProjectLayouts<OvraVekLayoutInterface, LayoutTagInterface, LayoutInterface, 8> (node, record);
}
} // namespace vt_struct::v5
