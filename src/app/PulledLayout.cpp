#include "app/PulledLayout.h"

#include <model/data_structure_conversion.h>
#include <model/layout_image.h>
#include <model/mpak.h>
#include <tree/LayoutUtils.h>
#include <tree/ValueTreeStruct_v6.h>
#include <tree/legacy_tree_reader.h>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ds = data_structure;
namespace v6 = vt_struct::v6;

namespace pulled_layout
{
namespace
{
    /** Image sizes of the fixed-size layout records. */
    constexpr std::size_t legacyImageSize (int major) { return major <= 3 ? 12320 : 7880; }

    /** Bytes of a received image needed to find its version. */
    constexpr std::size_t versionHeadSize = 20;

    /** The decoded bytes of a compressed version-6 image, or nothing when the
        stream does not decode. */
    std::optional<std::vector<std::uint8_t>> decompressVersion6 (std::span<const std::uint8_t> image)
    {
        std::vector<std::uint8_t> decoded (maxImageSize, 0);
        const auto length = mpak::decompress (image.data(), image.size(), decoded.data(), decoded.size());
        if (length == 0)
            return std::nullopt;

        decoded.resize (length);
        return decoded;
    }

    ds::v6::Layout readImage (std::span<const std::uint8_t> image)
    {
        auto result = data_structure_conversion::layoutFromImage (image);
        if (result.error != data_structure_conversion::LayoutImageError::none)
            throw std::invalid_argument ("the layout image does not read as a version-6 layout");

        return std::move (result.layout);
    }

    /** The version-6 layout of a fixed-size image of versions 1 to 5. A raw
        image gives its first bytes, padded with 0xFF when it arrived short; a
        compressed one must decode to exactly the record's size. An image that
        does not decode, or whose own version record is unusable (the upgrade
        then leaves nothing of it), is unreadable and gives the empty layout. */
    Decoded decodeLegacy (int major, std::span<const std::uint8_t> image, bool compressed)
    {
        const auto size = legacyImageSize (major);
        std::vector<std::uint8_t> record (size, 0xFF);

        if (compressed)
        {
            std::vector<std::uint8_t> decoded (size);
            if (mpak::decompress (image.data(), image.size(), decoded.data(), decoded.size()) != size)
                return { emptyLayout(), false };

            record = std::move (decoded);
        }
        else
        {
            std::copy_n (image.begin(), std::min (size, image.size()), record.begin());
        }

        auto read = legacy_tree_reader::readLayoutImage (record);
        if (! read.has_value())
            return { emptyLayout(), false };

        return { std::move (read->layout), true, read->leftOut };
    }

    Decoded decodeVersion6 (std::span<const std::uint8_t> image, bool compressed)
    {
        if (! compressed)
            return readable (readImage (image));

        const auto decoded = decompressVersion6 (image);
        if (! decoded.has_value())
            return { emptyLayout(), false };

        return readable (readImage (*decoded));
    }
} // namespace

ds::v6::Layout emptyLayout()
{
    ds::v6::Layout layout;
    layout.uniqueID = ~std::uint64_t { 0 };
    layout.version = LayoutUtils::ovraDataVersion;
    return layout;
}

Decoded readable (ds::v6::Layout layout)
{
    // Grid elements of no kind stay: the tree holds them as they are.
    LoadReport leftOut;
    leftOut.gridElementsWithoutKind = LayoutUtils::removeGridElementsWithoutTreeNode (layout);
    leftOut.keyboardsWithoutKind = LayoutUtils::removeKeyboardsWithoutKind (layout);
    return { std::move (layout), true, leftOut };
}

ds::v6::Layout readVersion6Image (std::span<const std::uint8_t> image, bool compressed)
{
    return decodeVersion6 (image, compressed).layout;
}

Decoded decode (std::span<const std::uint8_t> image, bool compressed)
{
    const Decoded unreadable { emptyLayout(), false };
    std::array<std::uint8_t, versionHeadSize> head {};

    if (compressed)
    {
        mpak::OnlineDecompressor decoder (image.data(), image.size(), maxImageSize);
        for (auto& byte : head)
        {
            const auto next = decoder.GetNext();
            if (next == 0)
                return unreadable;

            byte = static_cast<std::uint8_t> (next & 0xFF);
        }
    }
    else
    {
        if (image.size() < versionHeadSize)
            return unreadable;

        std::copy_n (image.begin(), head.size(), head.begin());
    }

    try
    {
        const int major = head[data_structure_conversion::kImageMajorVersionOffset];

        if (major >= 1 && major <= 5)
            return decodeLegacy (major, image, compressed);

        if (major == 6)
            return decodeVersion6 (image, compressed);
    }
    catch (const std::exception&)
    {
    }

    return unreadable;
}

juce::ValueTree layoutRoot (ds::v6::Layout layout, int slot)
{
    // What readable counts never reaches the tree, where a sequencer would
    // become an element of no kind.
    LayoutUtils::removeGridElementsWithoutTreeNode (layout);
    LayoutUtils::removeKeyboardsWithoutKind (layout);

    // The slot holds a version-6 layout whatever the image said; a version
    // the file reader refuses would make the slot's layout file unopenable.
    if (! layout.version.isValid())
        layout.version = LayoutUtils::ovraDataVersion;

    try
    {
        auto root = v6::OvraVekLayoutInterface::createTreeFromDataStruct ("LayoutTouch_" + std::to_string (slot + 1), LayoutUtils::ovraVekVersion, { layout });
        if (v6::OvraVekLayoutInterface::checkTreeValid (root))
            return root;
    }
    catch (const std::exception&)
    {
    }

    return {};
}

juce::ValueTree emptyLayoutRoot (int slot)
{
    return v6::OvraVekLayoutInterface::createTreeFromDataStruct ("LayoutTouch_" + std::to_string (slot + 1), LayoutUtils::ovraVekVersion, { emptyLayout() });
}
} // namespace pulled_layout
