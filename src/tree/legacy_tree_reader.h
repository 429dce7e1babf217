#pragma once

#include "LoadReport.h"

#include <juce_data_structures/juce_data_structures.h>
#include <model/layout.h>
#include <model/project_records.h>

#include <cstdint>
#include <optional>
#include <span>

/** Opening of layout and project files written by schema versions 1 to 5.

    Each function takes the root of a file's tree that has already passed the
    validation of its schema version, reads it into the fixed-size record of
    that version (pre-filled as the empty record of the version) and upgrades
    the record to version 6. The file's "name" is not read here, and the tree
    passed in is not changed.

    What the current version cannot hold is left out and counted in the
    report: elements whose kind code and settings disagree (read before
    anything else, so they never cost the file; a footswitch among them
    becomes a disabled one and keeps its input), elements beyond the room of
    their version's record, the alternate page, the elements of layouts
    without a usable data version, layouts after the eighth of a project, and
    grid elements and keyboards of a kind the editor has no form for. A
    value above what the record's field holds (files of every version accept
    more for a few settings: velocity and lift intensities, start notes, the
    version-1 line offset) is read as the field's highest value and counted
    where it opens. Every layout of the result carries the current data
    version, also one left empty.

    A layout image of the same data versions, as the controller keeps it,
    takes the same upgrade and the same counting of what it leaves out.
*/
namespace legacy_tree_reader
{
struct LayoutRead
{
    data_structure::v6::Layout layout;
    LoadReport leftOut;
};

struct ProjectRead
{
    data_structure::v6::Project project;
    LoadReport leftOut;
};

/** The layout of an "OvraVekLayout" root of schema version 1 to 5, read from
    its first "LayoutTag" in document order. std::nullopt for any other
    version. A layout whose data version is not valid upgrades as the empty
    record of its version does. */
std::optional<LayoutRead> readLayout (const juce::ValueTree& root, int schemaVersion);

/** The layout of a fixed-size layout image of data version 1 to 5 (the
    major number at byte 9), as the controller keeps it: the record is filled
    from the image's first bytes and upgraded as a file's layout is, and what
    the upgrade leaves out is counted in the same way (the alternate page,
    grid elements and keyboards of a kind the editor has no form for).
    std::nullopt for an image of any other version, one shorter than its
    record, or one whose own data version is not usable: nothing of it would
    survive the upgrade. */
std::optional<LayoutRead> readLayoutImage (std::span<const std::uint8_t> image);

/** The project of an "OvraVekProject" root of schema version 2 to 5: its
    layout slots by position (the first 8 in versions 2, 4 and 5, 16 in
    version 3, of which the upgrade keeps 8), each from its first
    "LayoutTag", upgraded to version 6. std::nullopt for any other version. */
std::optional<ProjectRead> readProject (const juce::ValueTree& root, int schemaVersion);
} // namespace legacy_tree_reader
