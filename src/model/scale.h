#pragma once

#include <array>
#include <cstdint>

namespace data_structure
{
namespace v1
{
    /** Scope of the scale name; the fixed-size images of older versions add
        their own scale members to it. */
    struct Scale
    {
        /** A scale as its 12-bit pitch-class mask: bit p set means that the
            pitch class p semitones above the root belongs to the scale (bit 0
            the root). The named values are the built-in scales; any other mask
            is a custom scale. */
        enum class Name : std::uint16_t
        {
            CHROMATIC = 0xFFF,
            MAJOR = 0xAB5,
            MINOR = 0x5AD,
            MELMINOR = 0xAAD,
            HARMINOR = 0x9AD,
            ARABIC = 0x9B3,
            DORIAN = 0x6AD,
            PHRYGIAN = 0x5AB,
            GYPSY = 0x5CD,
            MIXOLIDIA = 0x6B5,
            ROMANIAN = 0x6CD,
            GYPSMINOR = 0x9CD,
            JAPANESE = 0x1A3,
            SPANISH = 0x5BB,
            BLUES = 0x4E9
        };
    };
} // namespace v1

namespace v4
{
    /** The scale of a keyboard. */
    struct Scale
    {
        using PitchClassSet = std::array<std::uint8_t, 12>;

        /** The built-in scales, in the order the editor offers them. */
        static constexpr std::array<v1::Scale::Name, 15> kFactoryNames {
            v1::Scale::Name::CHROMATIC,
            v1::Scale::Name::MAJOR,
            v1::Scale::Name::MINOR,
            v1::Scale::Name::MELMINOR,
            v1::Scale::Name::HARMINOR,
            v1::Scale::Name::ARABIC,
            v1::Scale::Name::DORIAN,
            v1::Scale::Name::PHRYGIAN,
            v1::Scale::Name::GYPSY,
            v1::Scale::Name::MIXOLIDIA,
            v1::Scale::Name::ROMANIAN,
            v1::Scale::Name::GYPSMINOR,
            v1::Scale::Name::JAPANESE,
            v1::Scale::Name::SPANISH,
            v1::Scale::Name::BLUES
        };

        v1::Scale::Name name {};

        /** The pitch classes of a scale in increasing order: element 0 is
            always 0 (the root), followed by every set bit from 1 to 11; the
            remaining elements are 0. */
        static PitchClassSet NameToPitchClassSet (v1::Scale::Name name) noexcept;

        /** The degree (0-based) of the note's pitch class in the scale, or 255
            when the pitch class is not in the scale. Negative notes count
            downwards (-1 is pitch class 11). */
        static std::uint8_t GetNoteDegreeInScale (v1::Scale::Name name, int note) noexcept;

        /** Semitones climbed by going step degrees up from degree from, times
            lines. On the chromatic scale this is lines * step. A mask without
            any bit in 0..11 gives 0. */
        int GetVerticalIndexOffset (int lines, int step, std::uint8_t from) const noexcept;

        constexpr bool operator== (const Scale&) const = default;
    };
} // namespace v4
} // namespace data_structure
