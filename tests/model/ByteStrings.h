#pragma once

// Byte strings written out by hand in tests: numbers taken as bytes, strings
// put one after the other, a string repeated.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace byte_strings
{
using Bytes = std::vector<std::uint8_t>;

inline Bytes bytes (std::initializer_list<int> values)
{
    Bytes out;
    for (auto v : values)
        out.push_back (static_cast<std::uint8_t> (v));
    return out;
}

inline Bytes cat (std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& p : parts)
        out.insert (out.end(), p.begin(), p.end());
    return out;
}

inline Bytes repeat (const Bytes& part, std::size_t times)
{
    Bytes out;
    for (std::size_t i = 0; i < times; ++i)
        out.insert (out.end(), part.begin(), part.end());
    return out;
}
} // namespace byte_strings
