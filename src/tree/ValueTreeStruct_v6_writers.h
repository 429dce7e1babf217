#pragma once

// Writers that fill a node already placed in its tree (see appendNode in
// tree_conversion.h), shared by the version-6 conversion files. Each
// createTreeFromDataStruct of these node types makes its node and fills it
// with the matching writer; the children and properties are the same either
// way, in the same order.

#include <juce_data_structures/juce_data_structures.h>
#include <model/layout.h>

namespace vt_struct::v6::writers
{
/** Fills a Style node. Throws std::runtime_error for properties in no known
    state. */
void fillStyle (juce::ValueTree node, const data_structure::v6::Style& record);

/** Fills a GridElement node. */
void fillGridElement (juce::ValueTree node, const data_structure::v6::GridElement& record);

/** Fills a Keyboard node. Throws std::runtime_error for a keyboard without
    attributes. */
void fillKeyboard (juce::ValueTree node, const data_structure::v6::Keyboard& record);
} // namespace vt_struct::v6::writers
