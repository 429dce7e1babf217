/*
 * Looks up child nodes in version-6 trees, by position except for the layout tag, which is matched
 * by type; a child that does not exist comes back as an invalid tree.
 */
#include "ValueTreeStruct_v6.h"

namespace vt_struct::v6
{
juce::ValueTree GridElementAttributeInterface::getAttributeTree() const
{
    return tree.getChild (0);
}

juce::ValueTree KeyboardUnionInterface::getAttributesTree (const juce::ValueTree& node)
{
    return node.getChild (0);
}

juce::ValueTree KeyboardUnionInterface::getAttributesTree() const
{
    return getAttributesTree (tree);
}

juce::ValueTree RevisionsInterface::getLastLayoutTagTree() const
{
    // Takes the first match in child order.
    return tree.getChildWithName (LayoutTagInterface::treeIdentifer());
}

juce::ValueTree ProjectLayoutsInterface::getLayout (int index) const
{
    return tree.getChild (index);
}
} // namespace vt_struct::v6
