/*
 * Answers which controller numbers and zone indexes a project uses by converting its tree to a
 * record and handing that to the counting helpers. Each call converts the whole tree again, so it
 * sees the latest edits but is costly inside a loop.
 */
#include "LayoutUtils_resources.h"

#include "ValueTreeStruct_v6.h"
#include "api_zone_helpers.h"
#include "midi_channel_helpers.h"

namespace LayoutUtils
{
namespace
{
    /** Starts from an empty project record so that a tree without an
        identifier or a version counts as empty. */
    data_structure::v6::Project projectFromTree (const juce::ValueTree& projectTree)
    {
        data_structure::v6::Project project;
        vt_struct::v6::OvraVekProjectInterface::createDataStruct (projectTree, project);
        return project;
    }
} // namespace

std::vector<std::uint8_t> getNLeastUsedCCs (juce::ValueTree projectTree,
                                            std::uint8_t channel,
                                            std::size_t n,
                                            std::span<const std::uint8_t> exclude)
{
    // The vector's size is what tells the helper how many numbers to choose; positions it cannot
    // fill keep these zeros.
    std::vector<std::uint8_t> result (n, 0);
    midi_channel_helpers::GetNLeastUsedCCInChannel (projectFromTree (projectTree), channel, result, exclude);
    return result;
}

std::vector<std::uint8_t> getBusyAPIZonesIndexes (juce::ValueTree projectTree)
{
    const auto counts = api_zone_helpers::CountBusyAPIZonesIndexesFromProject (projectFromTree (projectTree));

    std::vector<std::uint8_t> busy;
    // Walking the indexes upwards gives an ascending result without duplicates: counts starting 0,
    // 2, 0, 1 yield 1 and 3.
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (counts[i] != 0)
            busy.push_back (static_cast<std::uint8_t> (i));

    return busy;
}

int getFirstAvailableAPIZonesIndex (juce::ValueTree projectTree)
{
    return api_zone_helpers::FirstAvailableAPIZonesIndex (api_zone_helpers::CountBusyAPIZonesIndexesFromProject (projectFromTree (projectTree)));
}
} // namespace LayoutUtils
