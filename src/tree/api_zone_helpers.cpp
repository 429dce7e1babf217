/*
 * Tallies how often each API-zone index occurs in a project, then finds the lowest index with no
 * uses. The array filled by the walk over the project is what the search for a free index reads.
 */
#include "api_zone_helpers.h"

#include "resource_record_helpers.h"

#include <limits>
#include <variant>

namespace api_zone_helpers
{
void CountAPIZoneOfElement (APIZoneIndexCount& counts, const data_structure::v6::GridElement& element) noexcept
{
    const auto* zone = std::get_if<data_structure::v1::GridElement::APIZoneAttributes> (&element.attributes);

    if (zone != nullptr && counts[zone->zoneIndex] < std::numeric_limits<std::uint8_t>::max())
        ++counts[zone->zoneIndex];
}

APIZoneIndexCount CountBusyAPIZonesIndexesFromProject (const data_structure::v6::Project& project) noexcept
{
    APIZoneIndexCount counts {};

    if (resource_record_helpers::isEmptyRecord (project.uniqueID, project.version))
        return counts;

    for (const auto& layout : project.layouts)
    {
        // An empty slot does not end the walk, so layouts after it still count.
        if (resource_record_helpers::isEmptyRecord (layout.uniqueID, layout.version))
            continue;

        for (const auto& element : layout.gridElements)
            CountAPIZoneOfElement (counts, element);
    }

    return counts;
}

int FirstAvailableAPIZonesIndex (const APIZoneIndexCount& counts) noexcept
{
    // With indexes 0, 1 and 3 in use, the loop stops at 2.
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (counts[i] == 0)
            return static_cast<int> (i);

    return -1;
}
} // namespace api_zone_helpers
