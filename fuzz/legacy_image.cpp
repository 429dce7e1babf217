// Layout images of any version through the model's image entry, whose
// upgrade steps the pulled layouts of versions 1 to 5 take as well: the
// version choice at byte 9, the length rule, and for versions 1 to 5 the
// whole upgrade to a version-6 layout. A legacy input
// shorter than its record is also padded with 0xFF, as a caller pads a short
// raw image, so that every input reaches the upgrade chain.

#include "model/data_structure_conversion.h"
#include "upgrade_checks.h"

#include <span>
#include <vector>

namespace
{
namespace ds = data_structure;
namespace conv = data_structure_conversion;
using conv::LayoutImageError;
using upgrade_checks::check;

void checkUpgraded (const ds::v6::Layout& layout)
{
    upgrade_checks::checkCapacities (layout);
    check (layout.version == ds::v6::kVersion || layout.version == ds::v1::Version::empty());
    if (layout.version == ds::v1::Version::empty())
        check (layout.gridElements.empty() && layout.keyboards.empty() && layout.nonVisibleElements.empty());
}

void checkNoLayout (const conv::LayoutImageResult& result)
{
    check (result.layout.version == ds::v1::Version::empty());
    check (result.layout.gridElements.empty() && result.layout.keyboards.empty() && result.layout.nonVisibleElements.empty());
}

std::size_t recordSize (std::uint8_t major)
{
    return major <= 3 ? sizeof (ds::v1::Layout) : sizeof (ds::v4::Layout);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> image (data, size);
    const auto result = conv::layoutFromImage (image);

    if (size <= conv::kImageMajorVersionOffset)
    {
        check (result.error == LayoutImageError::noVersion);
        checkNoLayout (result);
        return 0;
    }

    const auto major = image[conv::kImageMajorVersionOffset];
    if (major == 6)
    {
        check (result.error == LayoutImageError::none || result.error == LayoutImageError::truncated);
        if (result.error != LayoutImageError::none)
            checkNoLayout (result);
        return 0;
    }
    if (major < 1 || major > 5)
    {
        check (result.error == LayoutImageError::unknownVersion);
        checkNoLayout (result);
        return 0;
    }

    const auto expectedSize = recordSize (major);
    check ((result.error == LayoutImageError::none) == (size >= expectedSize));
    if (result.error == LayoutImageError::none)
        checkUpgraded (result.layout);
    else
        checkNoLayout (result);

    if (size < expectedSize)
    {
        std::vector<std::uint8_t> padded (expectedSize, 0xFF);
        std::copy (image.begin(), image.end(), padded.begin());
        const auto paddedResult = conv::layoutFromImage (padded);
        check (paddedResult.error == LayoutImageError::none);
        checkUpgraded (paddedResult.layout);
    }
    return 0;
}
