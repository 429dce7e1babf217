/*
 * Reads a stored layout image of any version from 1 to 6 and returns it as a version-6 layout,
 * together with an error code when that fails. The major version byte picks the reader: versions 1
 * to 5 are read as one fixed-size record and passed through the upgrade overload for that type,
 * while version 6 is deserialized straight into the result. A failed read returns the blank layout
 * from startLayout.
 */
#include "model/data_structure_conversion.h"
#include "model/layout_image.h"

#include <memory>
#include <stdexcept>

namespace data_structure_conversion
{
namespace
{
    // An all-ones ID and an empty version mark a layout into which nothing has been read.
    ds::v6::Layout startLayout()
    {
        ds::v6::Layout layout;
        layout.uniqueID = ~std::uint64_t { 0 };
        layout.version = ds::v1::Version::empty();
        return layout;
    }

    ds::v6::Layout upgrade (const ds::v1::Layout& layout)
    {
        return convertLayout (layout.version.isValid() ? details::convert_layout_to_v2 (layout) : ds::v2::Layout {});
    }

    ds::v6::Layout upgrade (const ds::v2::Layout& layout) { return convertLayout (layout); }
    // Each call climbs one version: 3 to 4, 4 to 5, then 5 to 6.
    ds::v6::Layout upgrade (const ds::v3::Layout& layout) { return convertLayout (convert (convert (layout))); }
    ds::v6::Layout upgrade (const ds::v4::Layout& layout) { return convertLayout (convert (layout)); }
    ds::v6::Layout upgrade (const ds::v5::Layout& layout) { return convertLayout (layout); }

    /** The fixed-size records are large: they live on the heap for the read. */
    template <typename Record>
    LayoutImageResult fromFixedSizeImage (std::span<const std::uint8_t> image)
    {
        using ds::helpers::ReadImageResult;

        LayoutImageResult result { startLayout() };
        const auto record = std::make_unique<Record>();
        if (ds::helpers::readImage (image, *record, ds::helpers::ImageLength::atLeast) == ReadImageResult::ok)
            result.layout = upgrade (*record);
        else
            result.error = LayoutImageError::shorterThanRecord;
        return result;
    }

    LayoutImageResult fromCompactImage (std::span<const std::uint8_t> image)
    {
        LayoutImageResult result { startLayout() };
        try
        {
            ziku::DefaultBinSpanReader reader (image.data(), image.size());
            ziku::detail::deserializeCustom (result.layout, reader);
        }
        catch (const std::out_of_range&)
        {
            // The reader may have filled part of the layout before it ran out of bytes, so the
            // whole result is replaced.
            result = { startLayout(), LayoutImageError::truncated };
        }
        return result;
    }
} // namespace

LayoutImageResult layoutFromImage (std::span<const std::uint8_t> image)
{
    // The byte at the offset itself is needed, so an image of exactly that many bytes is still too
    // short.
    if (image.size() <= kImageMajorVersionOffset)
        return { startLayout(), LayoutImageError::noVersion };

    switch (image[kImageMajorVersionOffset])
    {
        case 1:
            return fromFixedSizeImage<ds::v1::Layout> (image);
        case 2:
            return fromFixedSizeImage<ds::v2::Layout> (image);
        case 3:
            return fromFixedSizeImage<ds::v3::Layout> (image);
        case 4:
            return fromFixedSizeImage<ds::v4::Layout> (image);
        case 5:
            return fromFixedSizeImage<ds::v5::Layout> (image);
        case 6:
            return fromCompactImage (image);
        default:
            return { startLayout(), LayoutImageError::unknownVersion };
    }
}
} // namespace data_structure_conversion
