#pragma once

#include <cstdint>

namespace data_structure::v1
{
/** One colour: red, green and blue in this order. As a single number the
    colour is red * 65536 + green * 256 + blue. */
struct Color
{
    std::uint8_t red {};
    std::uint8_t green {};
    std::uint8_t blue {};

    /** Moves colour a toward colour b by t (0 to 255), channel by channel:
        (a * (255 - t) + b * (t + 1)) >> 8. A step of 255 gives b exactly; a
        step of 0 gives (255 * a + b) >> 8, which is not always a. */
    static constexpr Color Blend (Color a, Color b, std::uint8_t t) noexcept
    {
        const auto mix = [t] (std::uint8_t from, std::uint8_t to)
        {
            return static_cast<std::uint8_t> ((from * (255 - t) + to * (t + 1)) >> 8);
        };
        return { mix (a.red, b.red), mix (a.green, b.green), mix (a.blue, b.blue) };
    }

    constexpr bool operator== (const Color&) const = default;
};

static_assert (sizeof (Color) == 3);
} // namespace data_structure::v1
