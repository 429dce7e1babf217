#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <model/legacy_records.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace legacy_reader_tests
{
/** A value tree written as XML, as a file would hold it. */
inline juce::ValueTree tree (const char* xml)
{
    const auto element = juce::parseXML (juce::String (xml));
    EXPECT_NE (element, nullptr) << xml;
    return element != nullptr ? juce::ValueTree::fromXml (*element) : juce::ValueTree {};
}

/** A record with every byte set to the fill. */
template <typename Record>
Record filled (std::uint8_t fill)
{
    Record record;
    std::memset (static_cast<void*> (&record), fill, sizeof (Record));
    return record;
}

/** The bytes of a record from the offset on, at most count of them. */
template <typename Record>
std::vector<std::uint8_t> bytes (const Record& record, std::size_t offset = 0, std::size_t count = sizeof (Record))
{
    const auto all = data_structure::helpers::bytesOf (record);
    const auto end = std::min (sizeof (Record), offset + count);
    return { all.begin() + static_cast<std::ptrdiff_t> (offset), all.begin() + static_cast<std::ptrdiff_t> (end) };
}

using Bytes = std::vector<std::uint8_t>;
} // namespace legacy_reader_tests
