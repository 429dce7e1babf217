#pragma once

#include "model/layout.h"
#include "model/legacy_records.h"

#include <vector>

/*  Project records: a numbered set of layout slots with a few project-wide
    settings. Versions 2 to 5 keep a project as one fixed-size byte image that
    embeds the layout images of its version; version 6 keeps it as a value
    with a sequence of version-6 layouts.
*/
namespace data_structure
{
#pragma pack(push, 1)

namespace detail
{
    /** 205336-byte project of versions 2 and 3: 16 layout slots and a text
        block. A default-constructed project is all 0xFF with text length 0. */
    template <int DataVersion, typename LayoutRecord>
    struct SixteenSlotProject
    {
        static constexpr std::size_t kNumLayouts = 16;
        static constexpr std::size_t kMaxTextLength = 8190;

        std::uint64_t uniqueID;
        v1::Version version;
        std::array<std::uint8_t, 4> unused;
        std::array<LayoutRecord, kNumLayouts> layouts;
        std::array<std::uint8_t, kMaxTextLength> text;
        std::uint16_t textLength;

        SixteenSlotProject() noexcept
        {
            helpers::fillWith0xFF (*this);
            textLength = 0;
        }
    };
} // namespace detail

namespace v2
{
    using Project = detail::SixteenSlotProject<2, Layout>;
}

namespace v3
{
    using Project = detail::SixteenSlotProject<3, Layout>;
}

namespace v4
{
    /** 71280-byte project of version 4: 8 layout slots, a text block and the
        project settings. */
    struct Project
    {
        static constexpr std::size_t kNumLayouts = 8;
        static constexpr std::size_t kMaxTextLength = 8190;

        enum class eClockSource : std::uint8_t
        {
        };

        /** 24 bytes at the end of the project. */
        struct ProjectSettings
        {
            static constexpr std::uint16_t kMinTempo = 20;
            static constexpr std::uint16_t kMaxTempo = 300;
            static constexpr std::uint8_t kMinNumSplitterCV = 0;
            static constexpr std::uint8_t kMaxNumSplitterCV = 12;

            eClockSource tempoSource;
            std::uint8_t unused1;
            std::uint16_t tempo;
            std::uint8_t metronomeEnabled : 1;
            std::uint8_t footswitchAEnabled : 1;
            std::uint8_t footswitchBEnabled : 1;
            std::uint8_t usbCompositeMPE : 1;
            std::uint8_t numSplitterCV : 4;
            /** Bits 0-9 hold one further setting, bits 10-15 are unused. */
            std::uint16_t furtherSetting;
            std::array<std::uint8_t, 16> reserved;
            std::uint8_t unused2;

            /** Clock source 0, tempo 120, only usbCompositeMPE set, no CV
                splitter, further setting 0, reserved and unused bytes 0xFF. */
            static ProjectSettings makeDefault() noexcept;
        };

        std::uint64_t uniqueID;
        v1::Version version;
        std::array<std::uint8_t, 4> unused;
        std::array<Layout, kNumLayouts> layouts;
        std::array<std::uint8_t, kMaxTextLength> text;
        std::uint16_t textLength;
        ProjectSettings settings;

        /** The default project: uniqueID and version all 0xFF, every slot an
            empty layout with the two default footswitches, text 0xFF with
            length 0, default settings. */
        Project() noexcept;
    };

    static_assert (sizeof (Project::ProjectSettings) == 24 && offsetof (Project::ProjectSettings, tempo) == 2);
    static_assert (offsetof (Project::ProjectSettings, furtherSetting) == 5 && offsetof (Project::ProjectSettings, reserved) == 7);
} // namespace v4

namespace v5
{
    /** 71280-byte project of version 5, laid out as the version-4 one with
        its own settings. */
    struct Project
    {
        static constexpr std::size_t kNumLayouts = 8;
        static constexpr std::size_t kMaxTextLength = 8190;

        using eClockSource = v4::Project::eClockSource;

        /** 24 bytes; version 6 keeps the same layout. */
        struct ProjectSettings
        {
            eClockSource tempoSource;
            std::uint8_t unused1;
            std::uint16_t tempo;
            std::uint8_t metronomeEnabled : 1;
            std::uint8_t footswitchAEnabled : 1;
            std::uint8_t footswitchBEnabled : 1;
            std::uint8_t usbCompositeMPE : 1;
            /** A further flag, 1 by default, carried as it is. */
            std::uint8_t furtherFlag : 1;
            std::uint8_t unusedFlags : 3;
            std::uint8_t numSplitterCV : 4;
            std::uint8_t unusedBits : 4;
            /** The 16-bit unit of the version-4 settings, moved here unchanged. */
            std::uint16_t furtherSetting;
            std::array<std::uint8_t, 16> reserved;

            /** Clock source 0, tempo 120, usbCompositeMPE and the further flag
                set, no CV splitter, further setting 0, reserved bytes 0xFF;
                unused bits 0. */
            static ProjectSettings makeDefault() noexcept;

            bool operator== (const ProjectSettings& other) const noexcept
            {
                return std::memcmp (this, &other, sizeof (ProjectSettings)) == 0;
            }
        };

        std::uint64_t uniqueID;
        v1::Version version;
        std::array<std::uint8_t, 4> unused;
        std::array<Layout, kNumLayouts> layouts;
        std::array<std::uint8_t, kMaxTextLength> text;
        std::uint16_t textLength;
        ProjectSettings settings;

        /** The default project: uniqueID and version all 0xFF, every slot an
            empty layout with the two default footswitches, text 0xFF with
            length 0, default settings. */
        Project() noexcept;
    };

    static_assert (sizeof (Project::ProjectSettings) == 24 && offsetof (Project::ProjectSettings, furtherSetting) == 6);
    static_assert (offsetof (Project::ProjectSettings, reserved) == 8);
} // namespace v5

#pragma pack(pop)

static_assert (sizeof (v2::Project) == 205336 && sizeof (v3::Project) == 205336);
static_assert (offsetof (v2::Project, layouts) == 24 && offsetof (v2::Project, text) == 197144);
static_assert (offsetof (v2::Project, textLength) == 205334);
static_assert (sizeof (v4::Project) == 71280 && sizeof (v5::Project) == 71280);
static_assert (offsetof (v4::Project, layouts) == 24 && offsetof (v4::Project, text) == 63064);
static_assert (offsetof (v4::Project, textLength) == 71254 && offsetof (v4::Project, settings) == 71256);
static_assert (offsetof (v5::Project, settings) == 71256);

namespace v6
{
    /** A project of version 6: the eight layout slots (index = slot) and the
        project settings. A default project has uniqueID all ones, all twelve
        version bytes 0xFF, the default settings and no layouts. */
    struct Project
    {
        using ProjectSettings = v5::Project::ProjectSettings;

        std::uint64_t uniqueID = ~std::uint64_t { 0 };
        v1::Version version = v1::Version::empty();
        ProjectSettings settings = ProjectSettings::makeDefault();
        std::vector<Layout> layouts {};
    };
} // namespace v6
} // namespace data_structure
