/*
 * Converts between 8-bit data and the 7-bit bytes SysEx can carry, and computes XOR checksums.
 * Both converters checksum the packed form, so with equal seeds the value from unpacking can be
 * compared with the one from packing.
 */
#include "device/bitize.h"

namespace quavix
{
namespace utils
{
    std::uint8_t bitize7chksum (const std::uint8_t* source, std::size_t length, std::uint8_t* destination, std::uint8_t seed) noexcept
    {
        auto checksum = seed;

        while (length > 0)
        {
            const auto group = length < 7 ? length : std::size_t { 7 };
            std::uint8_t topBits = 0;

            for (std::size_t i = 0; i < group; ++i)
            {
                // For source 81 02 (hex), the first top bit lands in bit 6, giving 40, and the
                // packed group is 40 01 02; with seed 0 the checksum is 43.
                topBits = static_cast<std::uint8_t> (topBits | ((source[i] >> 7) << (6 - i)));
                const auto low = static_cast<std::uint8_t> (source[i] & 0x7F);
                destination[i + 1] = low;
                checksum ^= low;
            }

            destination[0] = topBits;
            checksum ^= topBits;

            source += group;
            destination += group + 1;
            length -= group;
        }

        return checksum;
    }

    std::uint8_t unbitize7chksum (const std::uint8_t* source, std::size_t packedLength, std::uint8_t* destination, std::uint8_t seed) noexcept
    {
        auto checksum = seed;

        // At least two bytes are needed, a top-bits byte and one data byte.
        while (packedLength > 1)
        {
            const auto group = packedLength < 8 ? packedLength : std::size_t { 8 };
            const auto topBits = source[0];
            checksum ^= topBits;

            for (std::size_t i = 1; i < group; ++i)
            {
                // Undoes the packing shift: with 40 (hex), i = 1 yields 80 and restores 81 from
                // 01, while i = 2 yields 0.
                const auto topBit = static_cast<std::uint8_t> (((topBits >> (7 - i)) & 1) << 7);
                destination[i - 1] = static_cast<std::uint8_t> (source[i] | topBit);
                checksum ^= source[i];
            }

            source += group;
            destination += group - 1;
            packedLength -= group;
        }

        return checksum;
    }

    std::uint8_t chksum (const std::uint8_t* data, std::size_t length) noexcept
    {
        std::uint8_t checksum = 0;

        for (std::size_t i = 0; i < length; ++i)
            checksum ^= data[i];

        return checksum;
    }
} // namespace utils
} // namespace quavix
