#pragma once

#include "BaseTreeInterface.h"

#include <juce_graphics/juce_graphics.h>
#include <model/geometry.h>
#include <model/version.h>

/** Layout utilities. Validation of a node of any schema version is
    `LayoutUtils::generalCheckTreeValid<vt_struct::vN::Descriptor> (node)`,
    declared with the tree-interface framework in BaseTreeInterface.h: it checks
    the node against the first class of the version's type list whose type
    identifier equals the node's type, and answers false when none has it. */
namespace data_structure::v6
{
struct Layout;
}

namespace LayoutUtils
{
/** The version of this application, written into every layout root it builds. */
inline constexpr data_structure::v1::Version ovraVekVersion { 'V', 1, 6, 3, { '5', '9', '0', '0', 'c', 'b', '2', '1' } };

/** The version of the current layout data format. */
inline constexpr data_structure::v1::Version ovraDataVersion = data_structure::v6::kVersion;

/** The geometry record of a rectangle in grid units: each field the low 8 bits
    of x, y, width and height; priority 0 and the unrotated orientation (3). */
data_structure::v1::Geometry rectToGeometry (juce::Rectangle<int> rect);

/** The rectangle of a geometry record; priority and orientation are not read. */
juce::Rectangle<int> geometryToRect (const data_structure::v1::Geometry& geometry);

/** Removes the keyboards that hold no kind (the empty alternative, which a
    pixel canvas of older layouts becomes) from the layout record, keeping the
    order of the others; the version-6 tree cannot hold them. Returns how many
    were removed. */
int removeKeyboardsWithoutKind (data_structure::v6::Layout& layout);

/** Removes the grid elements that the editor has no component for (no kind,
    or the sequencer, which the version-6 tree writes as an empty node),
    keeping the order of the others. Returns how many were removed. */
int removeGridElementsWithoutKind (data_structure::v6::Layout& layout);

/** Removes the grid elements of a kind that the version-6 tree has no node
    for (the sequencer, which it would write as an element of no kind),
    keeping the order of the others. Grid elements of no kind stay: the tree
    holds them as they are. Returns how many were removed. */
int removeGridElementsWithoutTreeNode (data_structure::v6::Layout& layout);

/** The number of properties in and below a version-6 node whose values lie
    outside their descriptors' ranges. The node classes are those of the
    version-6 type list, found by node type; nodes of other types are walked
    through but hold nothing to count. In a tree that passed validation only
    a property whose record field holds fewer values than files may carry
    (FieldRangePropertyHolder) can lie outside its range. */
int countValuesOutsideRanges (const juce::ValueTree& node);

/** The same count for a node of the given schema version (1 to 6), through
    the node classes of that version's type list; 0 for any other version. */
int countValuesOutsideRanges (const juce::ValueTree& node, int schemaVersion);

/** Brings each value that countValuesOutsideRanges counts to the nearer end
    of its range, without an undo manager; returns how many changed. */
int limitValuesToRanges (juce::ValueTree node);

/** A wrapper of the first "Geometry" child of an element node, of the given
    geometry node class; an empty wrapper when there is none. The element's own
    type is not examined. */
template <typename GeometryInterfaceType>
GeometryInterfaceType getGeometryInterfaceFromElementTree (const juce::ValueTree& element)
{
    return GeometryInterfaceType (element.getChildWithName (GeometryInterfaceType::treeIdentifer()));
}
} // namespace LayoutUtils
