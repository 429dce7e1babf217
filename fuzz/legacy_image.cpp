// Fixed-size layout images of data versions 1 to 5, as older firmware sends
// them: the length check, then the whole upgrade to a version-6 layout.

#include "model/data_structure_conversion.h"

#include <algorithm>
#include <cstdlib>
#include <span>

namespace
{
namespace ds = data_structure;
namespace conv = data_structure_conversion;

void check (bool condition)
{
    if (! condition)
        std::abort();
}

void checkLayout (const ds::v6::Layout& layout)
{
    check (layout.gridElements.size() <= 48);
    check (layout.keyboards.size() <= 4);
    check (layout.nonVisibleElements.size() <= 2);
    check (layout.version == ds::v6::kVersion || layout.version == ds::v1::Version::empty());
    if (layout.version == ds::v1::Version::empty())
        check (layout.gridElements.empty() && layout.keyboards.empty() && layout.nonVisibleElements.empty());
}

ds::v6::Layout upgrade (const ds::v1::Layout& layout)
{
    return conv::convertLayout (layout.version.isValid() ? conv::details::convert_layout_to_v2 (layout) : ds::v2::Layout {});
}

ds::v6::Layout upgrade (const ds::v2::Layout& layout) { return conv::convertLayout (layout); }
ds::v6::Layout upgrade (const ds::v3::Layout& layout) { return conv::convertLayout (conv::convert (conv::convert (layout))); }
ds::v6::Layout upgrade (const ds::v4::Layout& layout) { return conv::convertLayout (conv::convert (layout)); }
ds::v6::Layout upgrade (const ds::v5::Layout& layout) { return conv::convertLayout (layout); }

/** The exact read refuses every length but the record's own, the prefix
    read every shorter one; the image is then also laid over the record's
    empty image (as much of it as fits) so that every input reaches the
    upgrade chain. */
template <typename Layout>
void run (std::span<const std::uint8_t> image)
{
    using ds::helpers::ImageLength;
    using ds::helpers::ReadImageResult;

    Layout strict;
    const auto result = ds::helpers::readImage (image, strict);
    check ((result == ReadImageResult::ok) == (image.size() == sizeof (Layout)));
    if (result == ReadImageResult::ok)
        checkLayout (upgrade (strict));

    Layout prefix;
    const auto prefixResult = ds::helpers::readImage (image, prefix, ImageLength::atLeast);
    check ((prefixResult == ReadImageResult::ok) == (image.size() >= sizeof (Layout)));
    if (prefixResult == ReadImageResult::ok)
        checkLayout (upgrade (prefix));

    Layout fitted;
    const auto count = std::min (image.size(), sizeof (Layout));
    std::copy_n (image.begin(), count, ds::helpers::bytesOf (fitted).begin());
    checkLayout (upgrade (fitted));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> image (data, size);
    if (size < 20)
        return 0;

    switch (image[9])
    {
        case 1:
            run<ds::v1::Layout> (image);
            break;
        case 2:
            run<ds::v2::Layout> (image);
            break;
        case 3:
            run<ds::v3::Layout> (image);
            break;
        case 4:
            run<ds::v4::Layout> (image);
            break;
        case 5:
            run<ds::v5::Layout> (image);
            break;
        default:
            break;
    }
    return 0;
}
