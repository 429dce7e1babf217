#pragma once

#include <tree/PropertyHolder.h>

#include <juce_data_structures/juce_data_structures.h>

#include <string>
#include <vector>

/** One property found in one element tree: which property, on which node, and
    where that node sits below the element. The node is a shared handle on the
    document's node, so reads through it are current and writes change the
    element. */
struct CollectedProperty
{
    /** The static descriptor of the property; not owned. */
    PropertyHolderBase* holder = nullptr;

    juce::Identifier propertyId;

    /** Type of the holding node; always the last entry of path. */
    juce::Identifier nodeType;

    /** Node types from the root of the walk down to the holding node, both included. */
    std::vector<juce::Identifier> path;

    juce::ValueTree node;

    /** The text under which properties of different elements are compared:
        every path entry followed by "/", except the attribute node types that
        differ from one element kind to another, then the property identifier.
        So a key's and a fader's MIDI channel share the key
        "GridElement/GridElementAttribute/midiChannel". */
    std::string getMatchKey() const;
};

/** Lists the properties that the version-6 schema knows in an element tree.
    It only reads the document. */
class PropertyCollector final
{
public:
    /** Every property of the tree and its whole subtree, depth first: a node's
        own properties in its descriptor order, then its children in index
        order. A node of a type the schema does not know adds nothing, but its
        children are still walked. A null tree gives an empty list. */
    static std::vector<CollectedProperty> collectProperties (const juce::ValueTree& tree);

    /** Appends the properties of the node and its subtree to out; path runs
        from the root of the walk to the node, both included. */
    static void collectPropertiesRecursive (const juce::ValueTree& node, std::vector<juce::Identifier> path, std::vector<CollectedProperty>& out);

private:
    PropertyCollector() = delete;
};
