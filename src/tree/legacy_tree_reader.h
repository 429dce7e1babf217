#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <model/layout.h>
#include <model/project_records.h>

#include <optional>

/** Opening of layout and project files written by schema versions 1 to 5.

    Each function takes the root of a file's tree that has already passed the
    validation of its schema version, reads it into the fixed-size record of
    that version (pre-filled as the empty record of the version) and upgrades
    the record to version 6. The file's "name" is not read here.

    Both throw std::runtime_error when a button of schema version 4 or 5 holds
    no button kind ("ButtonAttributesUnionInterface::createDataStruct type not
    recognized: <kind>"); the caller reports it as a file that cannot be read.
*/
namespace legacy_tree_reader
{
/** The layout of an "OvraVekLayout" root of schema version 1 to 5, read from
    its first "LayoutTag" in document order. std::nullopt for any other
    version. A layout whose data version is not valid upgrades as the empty
    record of its version does. A pixel-canvas keyboard of versions 3 to 5
    becomes a version-6 keyboard without a kind. */
std::optional<data_structure::v6::Layout> readLayout (const juce::ValueTree& root, int schemaVersion);

/** The project of an "OvraVekProject" root of schema version 2 to 5: its
    layout slots by position (the first 8 in versions 2, 4 and 5, 16 in
    version 3), each from its first "LayoutTag", upgraded to version 6.
    std::nullopt for any other version. */
std::optional<data_structure::v6::Project> readProject (const juce::ValueTree& root, int schemaVersion);
} // namespace legacy_tree_reader
