#pragma once

#include <array>
#include <cstdint>

namespace data_structure
{
namespace v1
{
    /** 12-byte version record: prefix 'V', major, minor, patch and an
        8-character short commit (not terminated). All twelve bytes 0xFF stand
        for "no version known". */
    struct Version
    {
        char prefix {};
        std::uint8_t major {};
        std::uint8_t minor {};
        std::uint8_t patch {};
        std::array<char, 8> commit {};

        /** Prefix, major, minor and patch each below 0x80 and the commit bytes
            not all 0xFF. */
        constexpr bool isValid() const noexcept
        {
            if (static_cast<unsigned char> (prefix) >= 0x80 || major >= 0x80 || minor >= 0x80 || patch >= 0x80)
                return false;
            for (auto c : commit)
                if (static_cast<unsigned char> (c) != 0xFF)
                    return true;
            return false;
        }

        /** The record whose twelve bytes are all 0xFF. */
        static constexpr Version empty() noexcept
        {
            const auto ff = static_cast<char> (0xFF);
            return { ff, 0xFF, 0xFF, 0xFF, { ff, ff, ff, ff, ff, ff, ff, ff } };
        }

        constexpr bool isEmpty() const noexcept { return *this == empty(); }

        constexpr bool operator== (const Version&) const = default;
    };

    static_assert (sizeof (Version) == 12);
} // namespace v1

namespace v2
{
    inline constexpr v1::Version kVersion { 'V', 2, 0, 0, { '-', '-', '-', '-', '-', '-', '-', '-' } };
}
namespace v3
{
    inline constexpr v1::Version kVersion { 'V', 3, 0, 0, { '-', '-', '-', '-', '-', '-', '-', '-' } };
}
namespace v4
{
    inline constexpr v1::Version kVersion { 'V', 4, 0, 0, { '-', '-', '-', '-', '-', '-', '-', '-' } };
}
namespace v5
{
    inline constexpr v1::Version kVersion { 'V', 5, 0, 0, { '-', '-', '-', '-', '-', '-', '-', '-' } };
}
namespace v6
{
    inline constexpr v1::Version kVersion { 'V', 6, 0, 0, { '1', '0', '8', '7', 'f', 'd', '0', 'd' } };
}
} // namespace data_structure
