#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quavix
{
namespace utils
{
    /** Number of bytes that length source bytes occupy once packed seven bits
        to the byte: eight for every full group of seven, r + 1 for a final
        group of r bytes. */
    constexpr std::size_t packedSize (std::size_t length) noexcept
    {
        const auto rest = length % 7;
        return 8 * (length / 7) + (rest != 0 ? rest + 1 : 0);
    }

    /** Number of bytes that packedLength packed bytes decode to. A final group
        of a single packed byte carries nothing. */
    constexpr std::size_t unpackedSize (std::size_t packedLength) noexcept
    {
        const auto rest = packedLength % 8;
        return 7 * (packedLength / 8) + (rest != 0 ? rest - 1 : 0);
    }

    /** Packs length source bytes into destination, which must hold
        packedSize (length) bytes. Each group of seven bytes becomes a byte of
        their top bits (the first byte's in bit 6) followed by their low seven
        bits. Returns the XOR of every packed byte and the seed. */
    std::uint8_t bitize7chksum (const std::uint8_t* source, std::size_t length, std::uint8_t* destination, std::uint8_t seed) noexcept;

    /** Reverses bitize7chksum: writes unpackedSize (packedLength) bytes to
        destination and returns the XOR of every packed byte consumed and the
        seed. A single trailing packed byte is neither decoded nor part of the
        checksum. The top bit of a group's first byte is ignored. */
    std::uint8_t unbitize7chksum (const std::uint8_t* source, std::size_t packedLength, std::uint8_t* destination, std::uint8_t seed) noexcept;

    /** XOR of length bytes; 0 for an empty range. */
    std::uint8_t chksum (const std::uint8_t* data, std::size_t length) noexcept;

    /** A fixed-capacity buffer in which one outgoing SysEx message is built.

        Nothing is ever written past the capacity: an append that does not fit
        writes nothing and marks the message as overflowed, and the owner must
        not send an overflowed message. reset() starts a new, empty message.
    */
    template <std::size_t Capacity>
    class MessageMaker
    {
    public:
        void reset() noexcept
        {
            count = 0;
            overflowed = false;
        }

        /** Appends one byte. Data bytes must be below 0x80; the framing
            bytes F0 and F7 are the only larger bytes a message holds. */
        bool push (std::uint8_t byte) noexcept
        {
            if (! fits (1))
                return false;

            buffer[count++] = byte;
            return true;
        }

        /** Appends length bytes unchanged, or nothing when they do not fit. */
        bool push (const std::uint8_t* data, std::size_t length) noexcept
        {
            if (! fits (length))
                return false;

            for (std::size_t i = 0; i < length; ++i)
                buffer[count++] = data[i];

            return true;
        }

        /** Packs length bytes at the end of the message and returns the
            checksum of the packed bytes with the seed. When the packed form
            does not fit, nothing is written, the message is marked as
            overflowed and the seed is returned. */
        std::uint8_t pushBitize7 (const std::uint8_t* data, std::size_t length, std::uint8_t seed) noexcept
        {
            const auto packed = packedSize (length);

            if (! fits (packed))
                return seed;

            const auto checksum = bitize7chksum (data, length, buffer.data() + count, seed);
            count += packed;
            return checksum;
        }

        const std::uint8_t* data() const noexcept { return buffer.data(); }
        std::size_t size() const noexcept { return count; }
        bool hasOverflowed() const noexcept { return overflowed; }
        static constexpr std::size_t capacity() noexcept { return Capacity; }

    private:
        bool fits (std::size_t length) noexcept
        {
            if (length > Capacity - count)
            {
                overflowed = true;
                return false;
            }

            return true;
        }

        std::size_t count = 0;
        bool overflowed = false;
        std::array<std::uint8_t, Capacity> buffer {};
    };
} // namespace utils
} // namespace quavix
