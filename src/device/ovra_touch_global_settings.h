#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace ovra_touch_global_settings
{
/** Size in bytes of either layout of the controller's settings record. */
inline constexpr std::size_t recordSize = 18;

namespace v1
{
    /** The older layout of the settings record. Only the two pressure settings
        and the byte after them are carried into the current layout; the twelve
        leading bytes mean something else in this layout and are not kept. */
    struct SettingsData
    {
        std::array<std::uint8_t, 12> legacyBytes {};
        std::uint16_t firstPressure = 0;
        std::uint16_t secondPressure = 0;
        std::uint8_t lastSetting = 0;
        std::uint8_t padding = 0;

        /** Reads the record from recordSize bytes, little-endian. */
        static SettingsData fromBytes (const std::uint8_t* bytes) noexcept;
    };
} // namespace v1

namespace v3
{
    inline constexpr std::uint8_t settingNotSet = 0xFF;
    inline constexpr std::uint16_t firstPressureMin = 4096;
    inline constexpr std::uint16_t firstPressureMax = 8192;
    inline constexpr std::uint16_t secondPressureMin = 7500;
    inline constexpr std::uint16_t secondPressureMax = 30000;

    /** The controller's global settings record as majors 3 and 4 of the data
        format send it; the defaults are what the editor assumes until the
        controller has sent its own. */
    struct SettingsData
    {
        std::array<std::uint8_t, 12> settingBytes { settingNotSet, settingNotSet, settingNotSet, settingNotSet, settingNotSet, settingNotSet, settingNotSet, settingNotSet, settingNotSet, settingNotSet, settingNotSet, settingNotSet };
        std::uint16_t firstPressure = 4964;
        std::uint16_t secondPressure = 15000;
        std::uint8_t lastSetting = 100;
        std::uint8_t padding = 0;

        /** Reads the record from recordSize bytes, little-endian, unchanged. */
        static SettingsData fromBytes (const std::uint8_t* bytes) noexcept;

        /** The recordSize bytes of the record, little-endian. */
        std::array<std::uint8_t, recordSize> toBytes() const noexcept;

        /** Converts an older record: the twelve setting bytes become "not set",
            the pressure settings are clamped into their ranges and the byte
            after them is copied. */
        static SettingsData fromV1 (const v1::SettingsData& older) noexcept;

        /** Compares the bytes that carry settings (the padding byte is not
            read). */
        bool operator== (const SettingsData& other) const noexcept;
    };
} // namespace v3

/** The current record carried by a received settings file of the given data
    format major: 3 and 4 send the current layout unchanged, 2 the older one,
    which is converted. Gives nothing for a file of another size or for any
    other major. */
std::optional<v3::SettingsData> settingsFromReceivedFile (const std::vector<std::uint8_t>& bytes, int submoduleMajor);
} // namespace ovra_touch_global_settings
