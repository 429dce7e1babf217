#include "PropertyCollector.h"

#include <tree/ValueTreeStruct_v6.h>

#include <algorithm>
#include <iterator>

namespace
{
void collectChildren (const juce::ValueTree& node, const std::vector<juce::Identifier>& path, std::vector<CollectedProperty>& out)
{
    // The count is read again after each child.
    for (int i = 0; i < node.getNumChildren(); ++i)
    {
        const auto child = node.getChild (i);
        auto childPath = path;
        childPath.push_back (child.getType());
        PropertyCollector::collectPropertiesRecursive (child, std::move (childPath), out);
    }
}

template <typename NodeClass>
void collectNode (const juce::ValueTree& node, const std::vector<juce::Identifier>& path, std::vector<CollectedProperty>& out)
{
    for (auto* descriptor : NodeClass::propArray())
    {
        if (descriptor == nullptr || ! node.hasProperty (descriptor->getProperty()))
            continue;

        out.push_back ({ descriptor, descriptor->getProperty(), node.getType(), path, node });
    }

    collectChildren (node, path, out);
}

/** Collects the node through the first listed class whose type it has, and
    returns true; returns false when none of them has its type. */
template <typename... Classes>
bool SwitchCollectProperties (const juce::ValueTree& node, const std::vector<juce::Identifier>& path, std::vector<CollectedProperty>& out)
{
    const auto type = node.getType();
    return ((type == Classes::treeIdentifer() && (collectNode<Classes> (node, path, out), true)) || ...);
}

template <typename... Classes>
bool dispatch (const TreeTypeList<Classes...>*, const juce::ValueTree& node, const std::vector<juce::Identifier>& path, std::vector<CollectedProperty>& out)
{
    return SwitchCollectProperties<Classes...> (node, path, out);
}
} // namespace

std::vector<CollectedProperty> PropertyCollector::collectProperties (const juce::ValueTree& tree)
{
    std::vector<CollectedProperty> result;
    collectPropertiesRecursive (tree, { tree.getType() }, result);
    return result;
}

void PropertyCollector::collectPropertiesRecursive (const juce::ValueTree& node, std::vector<juce::Identifier> path, std::vector<CollectedProperty>& out)
{
    // The version-6 type list; the one type it lists twice is always handled
    // by its first entry.
    using Types = vt_struct::v6::Descriptor::List;

    if (! dispatch (static_cast<const Types*> (nullptr), node, path, out))
        collectChildren (node, path, out);
}

std::string CollectedProperty::getMatchKey() const
{
    // Attribute nodes that differ between element kinds; leaving them out lets
    // several kinds share a key. Identifiers compare by their pooled text, so
    // the test needs no copy of the names.
    static const juce::Identifier elementTypeAttributeTrees[] {
        "KeyAttributes",
        "IsoKeyboardAttributes",
        "ChromaKeyboardAttributes",
        "DrumpadKeyboardAttributes",
        "SequencerKeyboardAttributes",
        "Fader1DAttributes",
        "Fader2DAttributes",
        "ButtonAttributes",
        "ButtonNoteAttributes",
        "ButtonControlChangeAttributes",
        "ButtonProgramChangeAttributes",
        "ButtonControlVoltageAttributes",
        "APIZoneAttributes",
    };

    std::string key;
    key.reserve (96);

    for (const auto& entry : path)
    {
        if (std::find (std::begin (elementTypeAttributeTrees), std::end (elementTypeAttributeTrees), entry) != std::end (elementTypeAttributeTrees))
            continue;

        key += entry.getCharPointer().getAddress();
        key += '/';
    }

    key += propertyId.getCharPointer().getAddress();
    return key;
}
