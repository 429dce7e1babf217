/*
 * Scans bytes for the 0xFF empty pattern and builds the default footswitch by overwriting three
 * bytes of an all-0xFF record.
 */
#include "model/legacy_records.h"

namespace data_structure
{
namespace helpers
{
    bool allBytes0xFFExcept (std::span<const std::uint8_t> bytes, std::size_t skippedOffset) noexcept
    {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (i != skippedOffset && bytes[i] != 0xFF)
                return false;
        return true;
    }
} // namespace helpers

namespace v4::image
{
    Footswitch Footswitch::makeDefault() noexcept
    {
        Footswitch footswitch;
        helpers::fillWith0xFF (footswitch);
        auto bytes = helpers::bytesOf (footswitch);
        bytes[0] = 0x01;
        bytes[1] = 0x00;
        // 0x0A is binary 01010: bit 0 clear for latched, bits 1-4 giving 5, disabled.
        bytes[2] = 0x0A;
        return footswitch;
    }
} // namespace v4::image
} // namespace data_structure
