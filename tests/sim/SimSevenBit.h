#pragma once

// The simulated controller's own seven-bit packing, written apart from the
// editor's so that a mistake in one cannot hide in the other: each group of up
// to seven bytes is sent as a byte of their top bits (first byte's top bit in
// bit 6) followed by their low seven bits. The packet checksum is the XOR of
// the packed bytes alone.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim
{
using Bytes = std::vector<std::uint8_t>;

inline Bytes pack7 (const std::uint8_t* raw, std::size_t size)
{
    Bytes out;

    for (std::size_t start = 0; start < size; start += 7)
    {
        const auto end = std::min (start + 7, size);
        std::uint8_t msbs = 0;

        for (std::size_t k = start; k < end; ++k)
            if ((raw[k] & 0x80) != 0)
                msbs = static_cast<std::uint8_t> (msbs | (0x40 >> (k - start)));

        out.push_back (msbs);

        for (std::size_t k = start; k < end; ++k)
            out.push_back (static_cast<std::uint8_t> (raw[k] & 0x7F));
    }

    return out;
}

inline Bytes pack7 (const Bytes& raw) { return pack7 (raw.data(), raw.size()); }

/** Groups of fewer than two packed bytes carry nothing. */
inline Bytes unpack7 (const std::uint8_t* packed, std::size_t size)
{
    Bytes out;
    std::size_t pos = 0;

    while (size - pos >= 2)
    {
        const auto msbs = packed[pos];
        const auto groupEnd = std::min (pos + 8, size);

        for (std::size_t k = pos + 1; k < groupEnd; ++k)
        {
            const bool top = (msbs & (0x40 >> (k - pos - 1))) != 0;
            out.push_back (static_cast<std::uint8_t> ((packed[k] & 0x7F) | (top ? 0x80 : 0)));
        }

        pos = groupEnd;
    }

    return out;
}

inline std::uint8_t xorOf (const std::uint8_t* bytes, std::size_t size)
{
    std::uint8_t sum = 0;

    for (std::size_t k = 0; k < size; ++k)
        sum = static_cast<std::uint8_t> (sum ^ bytes[k]);

    return sum;
}

inline std::uint8_t xorOf (const Bytes& bytes) { return xorOf (bytes.data(), bytes.size()); }
} // namespace sim
