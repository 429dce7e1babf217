// Project records of data versions 2 to 5, as legacy project files hold them,
// through the whole upgrade to a version-6 project. The major number at byte
// 9 picks the version; the input is laid over that version's empty project
// (as much of it as fits), so short inputs still reach every step.

#include "model/data_structure_conversion.h"
#include "upgrade_checks.h"

#include <algorithm>
#include <memory>
#include <span>

namespace
{
namespace ds = data_structure;
namespace conv = data_structure_conversion;
using upgrade_checks::check;

void checkLayout (const ds::v6::Layout& layout)
{
    upgrade_checks::checkCapacities (layout);
    if (layout.version != ds::v6::kVersion)
        check (layout == ds::v6::Layout {});
}

void checkProject (const ds::v6::Project& project)
{
    if (project.version == ds::v1::Version::empty())
    {
        check (project.layouts.empty());
        return;
    }
    check (project.version == ds::v6::kVersion);
    check (project.layouts.size() == 8);
    for (const auto& layout : project.layouts)
        checkLayout (layout);
}

ds::v6::Project upgrade (const ds::v3::Project& project)
{
    const auto v4 = std::make_unique<ds::v4::Project> (conv::convert (project));
    return conv::convertProject (*v4);
}

ds::v6::Project upgrade (const ds::v2::Project& project)
{
    const auto v3 = std::make_unique<ds::v3::Project> (conv::convert (project));
    return upgrade (*v3);
}

ds::v6::Project upgrade (const ds::v4::Project& project) { return conv::convertProject (project); }
ds::v6::Project upgrade (const ds::v5::Project& project) { return conv::convertProject (project); }

template <typename Project>
void run (std::span<const std::uint8_t> input)
{
    const auto project = std::make_unique<Project>();
    const auto bytes = ds::helpers::bytesOf (*project);
    std::copy_n (input.begin(), std::min (input.size(), bytes.size()), bytes.begin());
    checkProject (upgrade (*project));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input (data, size);
    if (size <= conv::kImageMajorVersionOffset)
        return 0;

    switch (input[conv::kImageMajorVersionOffset])
    {
        case 2:
            run<ds::v2::Project> (input);
            break;
        case 3:
            run<ds::v3::Project> (input);
            break;
        case 4:
            run<ds::v4::Project> (input);
            break;
        case 5:
            run<ds::v5::Project> (input);
            break;
        default:
            break;
    }
    return 0;
}
