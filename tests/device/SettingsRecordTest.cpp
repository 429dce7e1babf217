/*
 * Checks the 18-byte settings record: its default bytes, how received records are read for each
 * major version, and which are refused. recordBytes builds the input, and settingsFromReceivedFile
 * returns a record or nothing.
 */
#include "device/ovra_touch_global_settings.h"

#include <gtest/gtest.h>

namespace settings_record_tests
{
using namespace ovra_touch_global_settings;
using Bytes = std::vector<std::uint8_t>;

// Lays out twelve setting bytes, two 16-bit pressures with the low byte first, the last setting
// and a closing zero: 12 + 2 + 2 + 1 + 1 = 18.
Bytes recordBytes (std::uint16_t first, std::uint16_t second, std::uint8_t last)
{
    Bytes bytes { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
    bytes.push_back (static_cast<std::uint8_t> (first & 0xFF));
    bytes.push_back (static_cast<std::uint8_t> (first >> 8));
    bytes.push_back (static_cast<std::uint8_t> (second & 0xFF));
    bytes.push_back (static_cast<std::uint8_t> (second >> 8));
    bytes.push_back (last);
    bytes.push_back (0);
    return bytes;
}

TEST (SettingsRecord, DefaultsUntilARecordArrives)
{
    const v3::SettingsData defaults;
    // Read low byte first, 0x64 0x13 is 4964 and 0x98 0x3A is 15000.
    const Bytes expected { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x64, 0x13, 0x98, 0x3A, 100, 0 };
    const auto bytes = defaults.toBytes();
    EXPECT_EQ (Bytes (bytes.begin(), bytes.end()), expected);
}

TEST (SettingsRecord, CurrentLayoutPassesUnchangedOlderLayoutIsClamped)
{
    struct Case
    {
        int major;
        std::uint16_t first, second;
        std::uint16_t expectedFirst, expectedSecond;
        bool settingBytesKept;
    };

    // Majors 3 and 4 keep even the extreme values 0 and 65535. Major 2 limits the first pressure
    // to 4096 to 8192 and the second to 7500 to 30000, and resets the twelve setting bytes to
    // 0xFF; the last setting survives in both.
    const Case cases[] = {
        { 3, 0, 65535, 0, 65535, true },
        { 4, 65535, 0, 65535, 0, true },
        { 2, 100, 40000, 4096, 30000, false },
        { 2, 9000, 7000, 8192, 7500, false },
        { 2, 5000, 20000, 5000, 20000, false },
    };

    for (const auto& c : cases)
    {
        const auto record = settingsFromReceivedFile (recordBytes (c.first, c.second, 77), c.major);
        ASSERT_TRUE (record.has_value()) << c.major;
        EXPECT_EQ (record->firstPressure, c.expectedFirst);
        EXPECT_EQ (record->secondPressure, c.expectedSecond);
        EXPECT_EQ (record->lastSetting, 77);
        EXPECT_EQ (record->settingBytes[0], c.settingBytesKept ? 1 : 0xFF);
        EXPECT_EQ (record->settingBytes[11], c.settingBytesKept ? 12 : 0xFF);
    }
}

TEST (SettingsRecord, RefusesWrongSizesAndUnknownMajors)
{
    // The size and both pressures are acceptable here, so the major version alone causes the
    // refusal.
    auto bytes = recordBytes (5000, 15000, 1);
    EXPECT_FALSE (settingsFromReceivedFile (bytes, 5).has_value());
    EXPECT_FALSE (settingsFromReceivedFile (bytes, 1).has_value());

    bytes.push_back (0);
    EXPECT_FALSE (settingsFromReceivedFile (bytes, 3).has_value());
    // The size must match exactly: 19 bytes were refused above, and 17 is one too few.
    bytes.resize (17);
    EXPECT_FALSE (settingsFromReceivedFile (bytes, 2).has_value());
}
} // namespace settings_record_tests
