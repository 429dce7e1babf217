#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

/*  Choice of free resources over a whole project tree: controller numbers per
    MIDI channel and API-zone indexes. Each call converts the project tree
    ("OvraVekProject" root) into layout records; the tree is read, never
    validated or changed, and nothing is cached. */
namespace LayoutUtils
{
/** The n least-used controller numbers of the channel (0 to 15) over the
    project, in ascending order of use and then of number; reserved numbers are
    never chosen. Each value of exclude stops counting one use of that number
    (values above 127 are ignored). At most 114 numbers are chosen; any further
    positions of the result hold 0.

    Throws std::out_of_range ("invalid channel") for a channel above 15. */
std::vector<std::uint8_t> getNLeastUsedCCs (juce::ValueTree projectTree,
                                            std::uint8_t channel,
                                            std::size_t n,
                                            std::span<const std::uint8_t> exclude);

/** The zone indexes (0 to 255) used by at least one API zone of the project,
    ascending, each once. */
std::vector<std::uint8_t> getBusyAPIZonesIndexes (juce::ValueTree projectTree);

/** The smallest zone index (0 to 255) that no API zone of the project uses,
    or -1 when every index is used. */
int getFirstAvailableAPIZonesIndex (juce::ValueTree projectTree);
} // namespace LayoutUtils
