#pragma once

#include <model/version.h>

#include <cstdint>

namespace resource_record_helpers
{
/** A project or layout record stands for an empty slot when its unique
    identifier has all 64 bits set or its version record is all 0xFF; the
    resource counters skip such records. */
constexpr bool isEmptyRecord (std::uint64_t uniqueID, const data_structure::v1::Version& version) noexcept
{
    return uniqueID == ~std::uint64_t { 0 } || version.isEmpty();
}
} // namespace resource_record_helpers
