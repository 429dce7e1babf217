#pragma once

#include "PropertyHolder.h"

#include <juce_data_structures/juce_data_structures.h>
#include <model/color.h>

#include <algorithm>
#include <cstdint>

/** The shared steps of every conversion between a node and a record.

    Writers clamp each value into its descriptor's range (after the bit-field
    has been taken out of its record field) and store it as a 64-bit integer
    property, without an undo manager. Readers take a property as a 64-bit
    integer (0 when it is absent, text parsed as a decimal number) and leave
    the truncation to the record field's width to the caller; nothing is
    clamped on reading, except a property whose field holds fewer values than
    files may carry (getInRange). A child is found by its type, and a missing child is
    an empty handle, whose properties all read as 0 and which has no children.
*/
namespace tree_conversion
{
/** Clamps the value into the descriptor's range and stores it on the node. */
template <typename T>
void put (juce::ValueTree& node, PropertyHolder<T>& descriptor, juce::int64 value)
{
    descriptor.setValueIntToTree (node, value, nullptr, false);
}

/** The property as a 64-bit integer; 0 when absent. */
inline juce::int64 get (const juce::ValueTree& node, PropertyHolderBase& descriptor)
{
    return readPropertyAsInt64 (node.getProperty (descriptor.getProperty()));
}

/** The property as a flag: 1 when it is not 0. */
inline std::uint8_t getFlag (const juce::ValueTree& node, PropertyHolderBase& descriptor)
{
    return get (node, descriptor) != 0 ? 1 : 0;
}

/** The low bits of the property that fit a field of the given width. */
inline std::uint32_t getBits (const juce::ValueTree& node, PropertyHolderBase& descriptor, int width)
{
    return static_cast<std::uint32_t> (static_cast<std::uint64_t> (get (node, descriptor)) & ((std::uint64_t { 1 } << width) - 1));
}

/** The property as its descriptor reads it, brought to the nearer end of the
    descriptor's range when it lies outside: for a field narrower than what
    files may carry, the nearest value the field holds rather than its low
    bits. */
inline juce::int64 getInRange (const juce::ValueTree& node, PropertyHolderBase& descriptor)
{
    return std::clamp (descriptor.getValueIntFromTree (node), descriptor.getMinInt(), descriptor.getMaxInt());
}

/** The low 8 bits of the property. */
inline std::uint8_t getByte (const juce::ValueTree& node, PropertyHolderBase& descriptor)
{
    return static_cast<std::uint8_t> (get (node, descriptor));
}

/** A colour as the number 0xRRGGBB. */
inline juce::int64 colourToInt (const data_structure::v1::Color& colour)
{
    return (juce::int64 { colour.red } << 16) | (juce::int64 { colour.green } << 8) | juce::int64 { colour.blue };
}

/** Red from bits 16-23, green from 8-15 and blue from 0-7; higher bits are ignored. */
inline data_structure::v1::Color getColour (const juce::ValueTree& node, PropertyHolderBase& descriptor)
{
    const auto value = static_cast<std::uint64_t> (get (node, descriptor));
    return { static_cast<std::uint8_t> (value >> 16), static_cast<std::uint8_t> (value >> 8), static_cast<std::uint8_t> (value) };
}

/** The first child of the node class's type; an empty handle when there is none. */
template <typename NodeClass>
juce::ValueTree child (const juce::ValueTree& node)
{
    return node.getChildWithName (NodeClass::treeIdentifer());
}

/** A new node of the node class's type. */
template <typename NodeClass>
juce::ValueTree makeNode()
{
    return juce::ValueTree { NodeClass::treeIdentifer() };
}

/** Appends a child without an undo manager. */
inline void append (juce::ValueTree& node, const juce::ValueTree& childNode)
{
    node.appendChild (childNode, nullptr);
}

/** Appends a new, empty node of the node class's type and returns it, to be
    filled in place.

    JUCE walks the whole subtree of every child it appends (to tell each node
    that its parent changed), so a tree built from its leaves up is walked
    once for every level above each node. Writers of deep trees therefore
    build from the root down: a node is attached while still empty and
    filled afterwards, and only the finished root reaches the caller, who
    attaches it in one step. A writer that throws leaves its partial nodes in
    that root, which the caller never sees. */
template <typename NodeClass>
juce::ValueTree appendNode (juce::ValueTree parent)
{
    auto node = makeNode<NodeClass>();
    parent.appendChild (node, nullptr);
    return node;
}
} // namespace tree_conversion
