// A record that stands in for an older image record exchanges its values with
// the image by field name, whatever the order of the fields in either record.

#include <tree/legacy_readers.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace legacy_record_fields_tests
{
struct ModelRecord
{
    std::uint8_t first : 4 {};
    std::uint8_t second : 4 {};
    std::int8_t third {};
};

// The same fields at other places: a copy of the bytes would swap them.
struct ImageRecord
{
    std::int8_t third;
    std::uint8_t second : 4;
    std::uint8_t first : 4;
};

static_assert (sizeof (ModelRecord) == sizeof (ImageRecord));
} // namespace legacy_record_fields_tests

template <>
struct legacy_readers::SameFields<legacy_record_fields_tests::ModelRecord>
{
    template <typename To, typename From>
    static void copy (To& to, const From& from)
    {
        to.first = from.first;
        to.second = from.second;
        to.third = from.third;
    }
};

namespace legacy_record_fields_tests
{
TEST (LegacyRecordFields, ReaderOfAStandInRecordWritesTheSameNamedImageFieldsAndKeepsTheOthers)
{
    ImageRecord image { -3, 9, 1 };
    legacy_readers::readInto (
        juce::ValueTree {},
        image,
        +[] (const juce::ValueTree&, ModelRecord& record)
        {
                                  EXPECT_EQ (record.first, 1);
                                  EXPECT_EQ (record.second, 9);
                                  EXPECT_EQ (record.third, -3);
                                  record.first = 5; });

    EXPECT_EQ (image.first, 5);
    EXPECT_EQ (image.second, 9);
    EXPECT_EQ (image.third, -3);
}

TEST (LegacyRecordFields, WhatTheReaderWroteBeforeThrowingReachesTheImage)
{
    ImageRecord image { 4, 2, 3 };
    EXPECT_THROW (legacy_readers::readInto (
                      juce::ValueTree {},
                      image,
                      +[] (const juce::ValueTree&, ModelRecord& record)
                      {
                                                record.third = -7;
                                                throw std::runtime_error ("bad node"); }),
                  std::runtime_error);

    EXPECT_EQ (image.third, -7);
    EXPECT_EQ (image.first, 3);
    EXPECT_EQ (image.second, 2);
}
} // namespace legacy_record_fields_tests
