// Arbitrary bytes as a received settings file. The first byte picks the data
// format major, the rest is the file. A record comes out exactly for 18 bytes
// and majors 2, 3 and 4; majors 3 and 4 carry bytes 0 to 16 unchanged, major
// 2 keeps only the pressure settings (clamped into their ranges) and the byte
// after them, and marks every other setting as not set.

#include "device/ovra_touch_global_settings.h"

#include <cstdlib>

namespace
{
namespace settings = ovra_touch_global_settings;

void require (bool condition)
{
    if (! condition)
        std::abort();
}

std::uint16_t at16 (const std::vector<std::uint8_t>& bytes, std::size_t index)
{
    return static_cast<std::uint16_t> (bytes[index] | (bytes[index + 1] << 8));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;

    // Majors around the known ones, and the extremes.
    const int major = static_cast<std::int8_t> (data[0]);
    const std::vector<std::uint8_t> file (data + 1, data + size);

    const auto record = settings::settingsFromReceivedFile (file, major);
    const bool known = major >= 2 && major <= 4;
    require (record.has_value() == (known && file.size() == settings::recordSize));

    if (! record.has_value())
        return 0;

    const auto bytes = record->toBytes();

    if (major == 2)
    {
        for (std::size_t i = 0; i < 12; ++i)
            require (bytes[i] == settings::v3::settingNotSet);

        const auto first = at16 (file, 12);
        const auto second = at16 (file, 14);
        require (record->firstPressure >= settings::v3::firstPressureMin && record->firstPressure <= settings::v3::firstPressureMax);
        require (record->secondPressure >= settings::v3::secondPressureMin && record->secondPressure <= settings::v3::secondPressureMax);
        require ((first >= settings::v3::firstPressureMin && first <= settings::v3::firstPressureMax) == (record->firstPressure == first));
        require ((second >= settings::v3::secondPressureMin && second <= settings::v3::secondPressureMax) == (record->secondPressure == second));
        require (record->lastSetting == file[16]);
    }
    else
    {
        for (std::size_t i = 0; i < settings::recordSize - 1; ++i)
            require (bytes[i] == file[i]);
    }

    // What a listener receives survives a trip through the record's bytes.
    require (settings::v3::SettingsData::fromBytes (bytes.data()) == *record);
    return 0;
}
