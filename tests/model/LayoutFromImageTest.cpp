/*
 * Feeds byte images of stored layouts to layoutFromImage and checks the resulting layout and error
 * code. Images of versions 1 to 5 are made from the raw bytes of the matching record with a
 * patched header, while version 6 images come from the compact serializer. The tests then shorten,
 * lengthen or alter an image to reach the different errors.
 */
#include "model/data_structure_conversion.h"
#include "model/layout_image.h"

#include <gtest/gtest.h>

#include <vector>

namespace layout_from_image_tests
{
namespace ds = data_structure;
namespace conv = data_structure_conversion;
using conv::LayoutImageError;

constexpr std::uint64_t kUniqueID = 0x0123456789ABCDEFull;

// Copies the bytes into a vector, so the image can be resized and outlives the record it was made
// from.
template <typename Record>
std::vector<std::uint8_t> bytesOf (const Record& record)
{
    const auto bytes = ds::helpers::bytesOf (record);
    return { bytes.begin(), bytes.end() };
}

/** The empty image of a legacy version with the given version record and
    no elements in use. */
template <typename Layout>
std::vector<std::uint8_t> emptyImage (std::uint8_t major, bool validVersion = true)
{
    Layout layout;
    layout.uniqueID = kUniqueID;
    auto image = bytesOf (layout);
    // The flag changes only these eight bytes of the version record; the major version stays
    // readable in both cases.
    const std::uint8_t commit = validVersion ? 'a' : 0xFF;
    const std::vector<std::uint8_t> version { 'V', major, 0, 0, commit, commit, commit, commit, commit, commit, commit, commit };
    // The version record follows the eight bytes of the unique ID, which puts the major version at
    // byte 9. The counts start right after it, at byte 20.
    std::copy (version.begin(), version.end(), image.begin() + 8);
    std::fill_n (image.begin() + 20, 4, std::uint8_t { 0 }); // every count 0
    // The choice depends on the size of the record, so it applies to any layout type as large as
    // the one of version 4.
    if constexpr (sizeof (Layout) == sizeof (ds::v4::Layout))
        image[22] = 2; // both footswitches in use
    return image;
}

std::vector<std::uint8_t> legacyImage (std::uint8_t major)
{
    switch (major)
    {
        case 1: return emptyImage<ds::v1::Layout> (1);
        case 2: return emptyImage<ds::v2::Layout> (2);
        case 3: return emptyImage<ds::v3::Layout> (3);
        case 4: return emptyImage<ds::v4::Layout> (4);
        default: return emptyImage<ds::v5::Layout> (5);
    }
}

// The serializer reports failure through a message pointer, and null means success. The bytes are
// copied because the writer ends with this function.
std::vector<std::uint8_t> compactImage (const ds::v6::Layout& layout)
{
    ziku::DefaultBinWriter writer;
    EXPECT_EQ (ziku::detail::serializeCustom (layout, writer).error, nullptr);
    return { writer.buffer().begin(), writer.buffer().end() };
}

ds::v6::Layout sampleLayout()
{
    ds::v1::Geometry geometry {};
    geometry.xPos = 1;
    geometry.yPos = 2;
    geometry.width = 3;
    geometry.height = 4;

    ds::v6::Layout layout;
    layout.uniqueID = kUniqueID;
    layout.version = ds::v6::kVersion;
    layout.gridElements.push_back (ds::v6::GridElement::makeAPIZone (geometry, 5, 10, 0));
    return layout;
}

// The expected layout whenever no content was taken over: a unique ID with all bits set, an empty
// version and no elements.
void expectStartRecord (const ds::v6::Layout& layout)
{
    EXPECT_EQ (layout.uniqueID, ~std::uint64_t { 0 });
    EXPECT_EQ (layout.version, ds::v1::Version::empty());
    EXPECT_TRUE (layout.keyboards.empty() && layout.gridElements.empty() && layout.nonVisibleElements.empty());
}

TEST (LayoutFromImage, LegacyImageOfEveryVersionUpgradesToVersionSix)
{
    for (std::uint8_t major = 1; major <= 5; ++major)
    {
        SCOPED_TRACE (static_cast<int> (major));
        const auto result = conv::layoutFromImage (legacyImage (major));
        // The version found in the image selects the record type, and the result is version 6
        // whichever one it started from.
        ASSERT_EQ (result.error, LayoutImageError::none);
        EXPECT_EQ (result.layout.uniqueID, kUniqueID);
        EXPECT_EQ (result.layout.version, ds::v6::kVersion);
        EXPECT_TRUE (result.layout.gridElements.empty() && result.layout.keyboards.empty());
        // Versions 1 to 3 gain the two default footswitches on the way.
        EXPECT_EQ (result.layout.nonVisibleElements.size(), 2u);
    }
}

TEST (LayoutFromImage, LegacyImageShorterThanItsRecordGivesNoLayout)
{
    for (const std::uint8_t major : { 1, 4 })
    {
        auto image = legacyImage (major);
        // One missing byte is enough, because a legacy image must cover its whole record even if
        // no element is in use.
        image.pop_back();
        const auto result = conv::layoutFromImage (image);
        EXPECT_EQ (result.error, LayoutImageError::shorterThanRecord) << static_cast<int> (major);
        expectStartRecord (result.layout);
    }

    // A version-3 image of the length of a version-4 record is still short.
    auto image = legacyImage (3);
    image.resize (sizeof (ds::v4::Layout));
    EXPECT_EQ (conv::layoutFromImage (image).error, LayoutImageError::shorterThanRecord);
}

TEST (LayoutFromImage, LegacyImageLongerThanItsRecordSuppliesItsFirstBytes)
{
    for (const std::uint8_t major : { 2, 5 })
    {
        SCOPED_TRACE (static_cast<int> (major));
        auto image = legacyImage (major);
        const auto exact = conv::layoutFromImage (image);
        // The size must be at least that of the record, otherwise this call would shorten the
        // image instead of padding it.
        image.resize (16384, 0x00);
        const auto longer = conv::layoutFromImage (image);
        EXPECT_EQ (longer.error, LayoutImageError::none);
        EXPECT_EQ (longer.layout, exact.layout);
    }
}

TEST (LayoutFromImage, ImageWithoutAKnownVersionGivesNoLayout)
{
    // The major version is at byte 9, so nine bytes end just before it.
    const std::vector<std::uint8_t> nineBytes (9, 0x01);
    EXPECT_EQ (conv::layoutFromImage (nineBytes).error, LayoutImageError::noVersion);
    EXPECT_EQ (conv::layoutFromImage ({}).error, LayoutImageError::noVersion);

    // The rest of the image is a complete version 4 record, so the major version alone causes the
    // error. Version 6 is left out, as it selects the compact reader.
    for (const std::uint8_t major : { 0, 7, 0xFF })
    {
        auto image = legacyImage (4);
        image[9] = major;
        const auto result = conv::layoutFromImage (image);
        EXPECT_EQ (result.error, LayoutImageError::unknownVersion) << static_cast<int> (major);
        expectStartRecord (result.layout);
    }
}

// The error is none although the layout comes back empty and the unique ID of the image is lost. A
// caller can't tell this case from a filled layout by the error code alone.
TEST (LayoutFromImage, VersionOneImageWithInvalidVersionEndsWithoutElements)
{
    auto image = emptyImage<ds::v1::Layout> (1, false);
    const auto result = conv::layoutFromImage (image);
    EXPECT_EQ (result.error, LayoutImageError::none);
    expectStartRecord (result.layout);
}

TEST (LayoutFromImage, CompactImageIsReadAndIgnoresTrailingBytes)
{
    const auto layout = sampleLayout();
    auto image = compactImage (layout);

    EXPECT_EQ (conv::layoutFromImage (image).layout, layout);

    image.resize (16384, 0x00); // as decompressed into a zero-filled buffer
    const auto padded = conv::layoutFromImage (image);
    EXPECT_EQ (padded.error, LayoutImageError::none);
    EXPECT_EQ (padded.layout, layout);
}

TEST (LayoutFromImage, CompactImageThatEndsEarlyIsReportedNotThrown)
{
    const auto layout = sampleLayout();
    auto image = compactImage (layout);
    image.pop_back();

    // Declared outside the macro so that the result can be examined after the call. Elements read
    // before the data ran out must not remain in it.
    conv::LayoutImageResult result;
    EXPECT_NO_THROW (result = conv::layoutFromImage (image));
    EXPECT_EQ (result.error, LayoutImageError::truncated);
    expectStartRecord (result.layout);
}
} // namespace layout_from_image_tests
