#pragma once

#include <model/project_records.h>

#include <array>
#include <cstddef>
#include <cstdint>

/*  Use of API-zone indexes over the eight layouts of a project. */
namespace api_zone_helpers
{
inline constexpr std::size_t kNumAPIZoneIndexes = 256;

/** Counter i is the number of API zones of the project with zone index i.
    A counter stops at 255 rather than wrapping, so an index stays busy however
    often it is used. */
using APIZoneIndexCount = std::array<std::uint8_t, kNumAPIZoneIndexes>;

/** Adds the element to the counts when it is an API zone. */
void CountAPIZoneOfElement (APIZoneIndexCount& counts, const data_structure::v6::GridElement& element) noexcept;

/** Counts the API zones of every layout of the project. A project or layout
    whose unique identifier has all bits set, or whose version record is all
    0xFF, counts nothing. */
APIZoneIndexCount CountBusyAPIZonesIndexesFromProject (const data_structure::v6::Project& project) noexcept;

/** The smallest zone index that no API zone uses, or -1 when every index is used. */
int FirstAvailableAPIZonesIndex (const APIZoneIndexCount& counts) noexcept;
} // namespace api_zone_helpers
