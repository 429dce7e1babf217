/*
 * Turns a received settings file into the current settings record, and a record back into bytes.
 * settingsFromReceivedFile checks the size, picks the layout by major version and sends an older
 * record through fromV1. Both layouts have their fields at the same offsets, so the two readers
 * differ only in what the twelve leading bytes are taken to be.
 */
#include "device/ovra_touch_global_settings.h"

#include <algorithm>

namespace ovra_touch_global_settings
{
namespace
{
    std::uint16_t readLittleEndian16 (const std::uint8_t* bytes) noexcept
    {
        // The bytes 64 13 (hex) give 0x1364 = 4964, whatever the byte order of the host.
        return static_cast<std::uint16_t> (bytes[0] | (bytes[1] << 8));
    }
} // namespace

v1::SettingsData v1::SettingsData::fromBytes (const std::uint8_t* bytes) noexcept
{
    SettingsData record;
    std::copy (bytes, bytes + 12, record.legacyBytes.begin());
    record.firstPressure = readLittleEndian16 (bytes + 12);
    record.secondPressure = readLittleEndian16 (bytes + 14);
    record.lastSetting = bytes[16];
    record.padding = bytes[17];
    return record;
}

// No range is applied here: a pressure outside the limits stays as sent.
v3::SettingsData v3::SettingsData::fromBytes (const std::uint8_t* bytes) noexcept
{
    SettingsData record;
    std::copy (bytes, bytes + 12, record.settingBytes.begin());
    record.firstPressure = readLittleEndian16 (bytes + 12);
    record.secondPressure = readLittleEndian16 (bytes + 14);
    record.lastSetting = bytes[16];
    record.padding = bytes[17];
    return record;
}

// The offsets must mirror fromBytes, so that a record read and written again gives the same 18
// bytes.
std::array<std::uint8_t, recordSize> v3::SettingsData::toBytes() const noexcept
{
    std::array<std::uint8_t, recordSize> bytes {};
    std::copy (settingBytes.begin(), settingBytes.end(), bytes.begin());
    bytes[12] = static_cast<std::uint8_t> (firstPressure & 0xFF);
    bytes[13] = static_cast<std::uint8_t> (firstPressure >> 8);
    bytes[14] = static_cast<std::uint8_t> (secondPressure & 0xFF);
    bytes[15] = static_cast<std::uint8_t> (secondPressure >> 8);
    bytes[16] = lastSetting;
    bytes[17] = padding;
    return bytes;
}

v3::SettingsData v3::SettingsData::fromV1 (const v1::SettingsData& older) noexcept
{
    SettingsData record;
    record.settingBytes.fill (settingNotSet);
    // A first pressure of 3000 becomes 4096 and one of 9000 becomes 8192. The older padding byte
    // is not taken over and stays 0.
    record.firstPressure = std::clamp (older.firstPressure, firstPressureMin, firstPressureMax);
    record.secondPressure = std::clamp (older.secondPressure, secondPressureMin, secondPressureMax);
    record.lastSetting = older.lastSetting;
    return record;
}

// Records that compare equal can still differ in the last byte of toBytes.
bool v3::SettingsData::operator== (const SettingsData& other) const noexcept
{
    return settingBytes == other.settingBytes
           && firstPressure == other.firstPressure
           && secondPressure == other.secondPressure
           && lastSetting == other.lastSetting;
}

std::optional<v3::SettingsData> settingsFromReceivedFile (const std::vector<std::uint8_t>& bytes, int submoduleMajor)
{
    // fromBytes is given no length and reads 18 bytes, so the size must be settled before either
    // reader runs.
    if (bytes.size() != recordSize)
        return std::nullopt;

    if (submoduleMajor == 3 || submoduleMajor == 4)
        return v3::SettingsData::fromBytes (bytes.data());

    if (submoduleMajor == 2)
        return v3::SettingsData::fromV1 (v1::SettingsData::fromBytes (bytes.data()));

    return std::nullopt;
}
} // namespace ovra_touch_global_settings
