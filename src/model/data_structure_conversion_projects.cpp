/*
 * Raises a stored project one data version at a time, from 2 up to 6. Each step converts the
 * layouts, carries the unique ID over and stamps the new version; a source without a valid version
 * is not converted. The convertProject specialisations chain steps, so a version 4 project passes
 * through a temporary version 5 one.
 */
#include "model/data_structure_conversion.h"

#include <algorithm>
#include <memory>

namespace data_structure_conversion
{
namespace
{
    using ds::helpers::bytesOf;

    template <typename From, typename To>
    void copyText (const From& from, To& to) noexcept
    {
        to.text = from.text;
        to.textLength = from.textLength;
    }
} // namespace

ds::v3::Project convert (const ds::v2::Project& project)
{
    ds::v3::Project out;
    if (! project.version.isValid())
        return out;

    for (std::size_t i = 0; i < project.layouts.size(); ++i)
        if (project.layouts[i].version.isValid())
            out.layouts[i] = details::convert_layout_to_v3 (project.layouts[i]);

    // A length of 0 or above the maximum leaves the default text and length in place.
    if (project.textLength >= 1 && project.textLength <= ds::v2::Project::kMaxTextLength)
        copyText (project, out);

    out.uniqueID = project.uniqueID;
    out.version = ds::v3::kVersion;
    return out;
}

ds::v4::Project convert (const ds::v3::Project& project)
{
    ds::v4::Project out;
    if (! project.version.isValid())
        return out;

    // Version 4 has 8 slots: slots 8 to 15 are dropped.
    for (std::size_t i = 0; i < out.layouts.size(); ++i)
        out.layouts[i] = convert (project.layouts[i]);

    copyText (project, out);
    out.uniqueID = project.uniqueID;
    out.version = ds::v4::kVersion;
    return out;
}

void convert (const ds::v4::Project& project, ds::v5::Project& out)
{
    // Unlike the version 6 overload, this one never resets out, so an invalid source leaves it
    // exactly as the caller passed it.
    if (! project.version.isValid())
        return;

    for (std::size_t i = 0; i < out.layouts.size(); ++i)
    {
        if (project.layouts[i].version.isValid())
        {
            details::convert_layout_to_v5 (project.layouts[i], out.layouts[i]);
            out.layouts[i].version = ds::v5::kVersion;
        }
    }

    const auto from = bytesOf (project.settings);
    const auto to = bytesOf (out.settings);
    to[0] = from[0]; // clock source
    std::copy_n (from.begin() + 2, 2, to.begin() + 2); // tempo
    // The old byte 4 is split over two bytes, and the upper bits of both targets survive: 0x35
    // puts 0x15 into the low five bits here and 3 into the low nibble of byte 5.
    to[4] = static_cast<std::uint8_t> ((to[4] & 0xE0) | (from[4] & 0x0F) | 0x10); // four flags, further flag set
    to[5] = static_cast<std::uint8_t> ((to[5] & 0xF0) | (from[4] >> 4)); // CV splitter count
    // Shifted up by one, because byte 5 now holds the splitter count.
    std::copy_n (from.begin() + 5, 2, to.begin() + 6); // further setting

    copyText (project, out);
    out.uniqueID = project.uniqueID;
    out.version = ds::v5::kVersion;
}

void convert (const ds::v5::Project& project, ds::v6::Project& out)
{
    out = ds::v6::Project {};
    if (! project.version.isValid())
        return;

    // The reset above discarded earlier layouts, so the slots must exist before they are indexed;
    // invalid ones stay default and keep their position.
    out.layouts.resize (project.layouts.size());
    for (std::size_t i = 0; i < project.layouts.size(); ++i)
    {
        if (project.layouts[i].version.isValid())
        {
            details::convert_layout_to_v6 (project.layouts[i], out.layouts[i]);
            out.layouts[i].version = ds::v6::kVersion;
        }
    }

    out.uniqueID = project.uniqueID;
    out.version = ds::v6::kVersion;
    out.settings = project.settings;
}

template <>
ds::v6::Project convertProject<ds::v5::Project> (const ds::v5::Project& project)
{
    ds::v6::Project out;
    convert (project, out);
    return out;
}

template <>
ds::v6::Project convertProject<ds::v4::Project> (const ds::v4::Project& project)
{
    // make_unique value-initialises the target, which supplies the setting bits that the
    // conversion leaves alone.
    const auto v5 = std::make_unique<ds::v5::Project>();
    convert (project, *v5);
    return convertProject (*v5);
}
} // namespace data_structure_conversion
