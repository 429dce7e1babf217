#pragma once

// Byte-level access to the model's fixed-size records and to byte images, for
// tests that write a field at its documented position and read it back.

#include "model/legacy_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace record_bytes
{
using ByteImage = std::vector<std::uint8_t>;

inline std::span<std::uint8_t> bytesOf (ByteImage& image) noexcept
{
    return image;
}

inline std::span<const std::uint8_t> bytesOf (const ByteImage& image) noexcept
{
    return image;
}

template <typename Record>
std::span<std::uint8_t> bytesOf (Record& record) noexcept
{
    return data_structure::helpers::bytesOf (record);
}

template <typename Record>
std::span<const std::uint8_t> bytesOf (const Record& record) noexcept
{
    return data_structure::helpers::bytesOf (record);
}

/** Writes bytes into a record or an image at the given offset; a write past
    the end fails the test and writes nothing. */
template <typename Target>
void put (Target& target, std::size_t offset, std::initializer_list<std::uint8_t> bytes)
{
    const auto span = bytesOf (target);
    ASSERT_LE (offset + bytes.size(), span.size());
    std::copy (bytes.begin(), bytes.end(), span.begin() + static_cast<std::ptrdiff_t> (offset));
}

/** Writes the version field of a layout or project that starts at the given
    offset: 'V', the major number, two zero bytes and the commit "--------". */
template <typename Target>
void putVersion (Target& target, std::uint8_t major, std::size_t at = 0)
{
    put (target, at + 8, { 'V', major, 0, 0, '-', '-', '-', '-', '-', '-', '-', '-' });
}

/** A record whose every byte is 0xFF, the controller's empty value. */
template <typename Record>
Record allFF()
{
    Record record;
    data_structure::helpers::fillWith0xFF (record);
    return record;
}

template <typename Source>
std::uint8_t byteAt (const Source& source, std::size_t offset)
{
    return bytesOf (source)[offset];
}

template <typename Source>
std::vector<std::uint8_t> bytesAt (const Source& source, std::size_t offset, std::size_t count)
{
    const auto span = bytesOf (source).subspan (offset, count);
    return { span.begin(), span.end() };
}
} // namespace record_bytes
