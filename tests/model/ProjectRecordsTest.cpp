/*
 * These tests build fixed-layout project records by writing bytes at known offsets, pass them
 * through the version converters, and check the fields or raw bytes that come out. The chain runs
 * from version 2 through 3, 4 and 5 to 6, where the fixed layout slots become a vector. An older
 * record counts only if its version bytes are valid, so a builder has to stamp the project and
 * each slot it wants kept. The older projects live on the heap because their slots make them
 * large.
 */
#include "model/data_structure_conversion.h"
#include "support/RecordBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace project_records_tests
{
namespace ds = data_structure;
namespace conv = data_structure_conversion;
using namespace record_bytes;

// Layout slots start at byte 24 of a project, so slot n begins at 24 + n * slot size. For version
// 4 the eight slots end at 24 + 8 * 7880 = 63064, which leaves 8192 bytes before the settings at
// 71256.
constexpr std::size_t kV2Slot = 12320;
constexpr std::size_t kV4Slot = 7880;
constexpr std::size_t kSettings = 71256;

/** A version-2 project whose given slots each hold one API zone. */
std::unique_ptr<ds::v2::Project> v2ProjectWithLayoutsIn (std::initializer_list<std::size_t> slots)
{
    auto project = std::make_unique<ds::v2::Project>();
    putVersion (*project, 2);
    // Only the lowest byte of the unique ID is written. The other seven keep their default 0xFF,
    // hence the odd ID expected after conversion.
    put (*project, 0, { 0x2A });
    for (auto slot : slots)
    {
        const auto base = 24 + slot * kV2Slot;
        putVersion (*project, 2, base);
        put (*project, base + 20, { 1, 0, 0, 0 });
        // The first byte of the grid element is its zone index. Storing the slot number there lets
        // a test tell which slot a converted layout came from.
        put (*project, base + 1952, { static_cast<std::uint8_t> (slot), 10, 0 });
        put (*project, base + 1952 + 53, { 200, 0, 0, 4, 4, 0, 3 });
    }
    return project;
}

TEST (LegacyProject, DefaultVersion4ProjectBytes)
{
    const auto project = std::make_unique<ds::v4::Project>();
    EXPECT_EQ (project->uniqueID, ~std::uint64_t { 0 });
    EXPECT_EQ (project->version, ds::v1::Version::empty());
    EXPECT_EQ (project->textLength, 0);
    for (std::size_t slot = 0; slot < 8; ++slot)
        EXPECT_EQ (bytesAt (*project, 24 + slot * kV4Slot + 7832, 4), (std::vector<std::uint8_t> { 0x01, 0x00, 0x0A, 0xFF }));

    // Bytes 2 and 3 are the tempo, low byte first, so 120, 0 means 120. The resize then fills only
    // the bytes after the listed ones with 0xFF.
    std::vector<std::uint8_t> settings { 0x00, 0xFF, 120, 0x00, 0x08, 0x00, 0x00 };
    settings.resize (24, 0xFF);
    EXPECT_EQ (bytesAt (*project, kSettings, 24), settings);

    const auto v5 = std::make_unique<ds::v5::Project>();
    std::vector<std::uint8_t> settings5 { 0x00, 0xFF, 120, 0x00, 0x18, 0x00, 0x00, 0x00 };
    settings5.resize (24, 0xFF);
    EXPECT_EQ (bytesAt (*v5, kSettings, 24), settings5);
}

TEST (LegacyProject, OnlyTheFirstEightSlotsSurviveVersion4)
{
    const auto v2 = v2ProjectWithLayoutsIn ({ 0, 7, 12 });
    // Version 3 still has slot 12. Slot 3 was never stamped with a version, so it has to come out
    // as a default layout and not as a converted one.
    const auto v3 = std::make_unique<ds::v3::Project> (conv::convert (*v2));
    EXPECT_EQ (v3->version, ds::v3::kVersion);
    EXPECT_EQ (v3->uniqueID, 0x2Au | (0xFFFFFFFFFFFFFF00ull));
    EXPECT_EQ (v3->layouts[12].numMainGridElements, 1);
    EXPECT_EQ (v3->layouts[12].version, ds::v3::kVersion);
    EXPECT_EQ (v3->layouts[3].version, ds::v1::Version::empty());

    const auto v4 = std::make_unique<ds::v4::Project> (conv::convert (*v3));
    EXPECT_EQ (v4->version, ds::v4::kVersion);
    EXPECT_EQ (v4->layouts[0].numGridElements, 1);
    EXPECT_EQ (v4->layouts[7].gridElements[0].attributes.apiZone.zoneIndex, 7);
    EXPECT_EQ (v4->layouts[3].version, ds::v1::Version::empty());

    // Slots keep their index in the vector: the unused slot 3 stays as a default layout, so slot 7
    // is still found at index 7.
    const auto v6 = conv::convertProject (*v4);
    ASSERT_EQ (v6.layouts.size(), 8u);
    EXPECT_EQ (v6.version, ds::v6::kVersion);
    EXPECT_EQ (v6.layouts[7].version, ds::v6::kVersion);
    ASSERT_EQ (v6.layouts[7].gridElements.size(), 1u);
    EXPECT_EQ (std::get<ds::v1::GridElement::APIZoneAttributes> (v6.layouts[7].gridElements[0].attributes).zoneIndex, 7);
    EXPECT_EQ (v6.layouts[3], ds::v6::Layout {});
}

TEST (LegacyProject, TextSurvivesOnlyWithAValidLength)
{
    // Lengths 1 to 8190 are valid. With 0 or 8191 the length becomes 0 and the text returns to
    // 0xFF. With length 1 the last character must survive too, so the whole buffer is carried
    // over, not just the counted part.
    const std::pair<std::uint16_t, std::uint16_t> cases[] { { 8190, 8190 }, { 1, 1 }, { 8191, 0 }, { 0, 0 } };
    for (const auto& [length, expected] : cases)
    {
        auto v2 = v2ProjectWithLayoutsIn ({});
        v2->text.fill ('t');
        v2->textLength = length;

        const auto v3 = std::make_unique<ds::v3::Project> (conv::convert (*v2));
        EXPECT_EQ (v3->textLength, expected) << length;
        EXPECT_EQ (v3->text[0], expected == 0 ? 0xFF : 't') << length;
        EXPECT_EQ (v3->text[8189], expected == 0 ? 0xFF : 't') << length;

        const auto v4 = std::make_unique<ds::v4::Project> (conv::convert (*v3));
        EXPECT_EQ (v4->textLength, expected);
        EXPECT_EQ (v4->text, v3->text);
    }
}

TEST (LegacyProject, Version4SettingsMoveToTheirVersion5Places)
{
    auto v4 = std::make_unique<ds::v4::Project>();
    putVersion (*v4, 4);
    // Byte 4 packs two values in version 4: bit 0 is the metronome flag and the high nibble is the
    // splitter count, here 12. Version 5 gives the count its own byte 5, which pushes 0x55 and
    // 0x03 one place along.
    put (*v4, kSettings, { 2, 0xFF, 0x2C, 0x01, 0x01 | (12 << 4), 0x55, 0x03 });

    auto v5 = std::make_unique<ds::v5::Project>();
    conv::convert (*v4, *v5);
    EXPECT_EQ (v5->version, ds::v5::kVersion);
    std::vector<std::uint8_t> expected { 2, 0xFF, 0x2C, 0x01, 0x11, 12, 0x55, 0x03 };
    expected.resize (24, 0xFF);
    EXPECT_EQ (bytesAt (*v5, kSettings, 24), expected);
    EXPECT_EQ (v5->settings.tempo, 300);
    EXPECT_EQ (v5->settings.metronomeEnabled, 1);
    EXPECT_EQ (v5->settings.footswitchAEnabled, 0);
    EXPECT_EQ (v5->settings.numSplitterCV, 12);

    const auto v6 = conv::convertProject (*v5);
    EXPECT_EQ (v6.settings, v5->settings);
}

TEST (LegacyProject, InvalidVersionsGiveDefaults)
{
    auto v2 = v2ProjectWithLayoutsIn ({ 0 });
    put (*v2, 12, { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF });
    v2->textLength = 5;
    const auto v3 = std::make_unique<ds::v3::Project> (conv::convert (*v2));
    const auto defaults = std::make_unique<ds::v3::Project>();
    // Comparing raw bytes shows that nothing leaks through, neither the text length nor the
    // validly stamped slot 0.
    EXPECT_EQ (bytesAt (*v3, 0, sizeof (ds::v3::Project)), bytesAt (*defaults, 0, sizeof (ds::v3::Project)));

    auto v4 = std::make_unique<ds::v4::Project>();
    put (*v4, 8, { 'V', 4, 0, 0 });
    auto v5 = std::make_unique<ds::v5::Project>();
    // The two-argument convert leaves its target alone when the source version is invalid, so this
    // ID must still be there afterwards. convertProject has no target to keep and returns a
    // default project instead.
    v5->uniqueID = 99;
    conv::convert (*v4, *v5);
    EXPECT_EQ (v5->uniqueID, 99u);
    EXPECT_EQ (v5->version, ds::v1::Version::empty());

    putVersion (*v5, 5);
    put (*v5, 12, { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF });
    const auto v6 = conv::convertProject (*v5);
    EXPECT_TRUE (v6.layouts.empty());
    EXPECT_EQ (v6.uniqueID, ~std::uint64_t { 0 });
    EXPECT_EQ (v6.version, ds::v1::Version::empty());
    EXPECT_EQ (v6.settings, ds::v6::Project::ProjectSettings::makeDefault());
}

TEST (LegacyProject, AVersion5SlotWithAnInvalidVersionBecomesADefaultLayout)
{
    auto v5 = std::make_unique<ds::v5::Project>();
    putVersion (*v5, 5);
    for (std::size_t slot = 0; slot < 8; ++slot)
    {
        putVersion (*v5, 5, 24 + slot * kV4Slot);
        put (*v5, 24 + slot * kV4Slot, { static_cast<std::uint8_t> (slot + 1) });
        put (*v5, 24 + slot * kV4Slot + 20, { 0, 0, 2 });
    }
    // This overwrites the first version byte of slot 5, which sits 8 bytes into the slot. It has
    // to follow the loop, since putVersion would restore it.
    put (*v5, 24 + 5 * kV4Slot + 8, { 0x80 });

    ds::v6::Project v6;
    // Starting with eleven layouts checks that convert also shrinks the vector to the eight slots
    // of the source.
    v6.layouts.resize (11);
    conv::convert (*v5, v6);
    ASSERT_EQ (v6.layouts.size(), 8u);
    for (std::size_t slot = 0; slot < 8; ++slot)
    {
        if (slot == 5)
        {
            EXPECT_EQ (v6.layouts[slot], ds::v6::Layout {});
            continue;
        }
        EXPECT_EQ (v6.layouts[slot].version, ds::v6::kVersion);
        EXPECT_EQ (v6.layouts[slot].uniqueID & 0xFF, slot + 1);
        EXPECT_EQ (v6.layouts[slot].nonVisibleElements.size(), 2u);
    }
}
} // namespace project_records_tests
