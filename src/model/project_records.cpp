/*
 * Builds the default project images of versions 4 and 5 by setting the bytes to 0xFF and then
 * overwriting the fields that have another default, so the fill has to come first.
 */
#include "model/project_records.h"

namespace data_structure
{
namespace v4
{
    Project::ProjectSettings Project::ProjectSettings::makeDefault() noexcept
    {
        ProjectSettings settings;
        helpers::fillWith0xFF (settings);
        settings.tempoSource = eClockSource {};
        settings.tempo = 120;
        // 0x08 sets only bit 3, usbCompositeMPE; the high nibble, numSplitterCV, becomes 0.
        helpers::bytesOf (settings)[4] = 0x08;
        settings.furtherSetting = 0;
        return settings;
    }

    Project::Project() noexcept
    {
        helpers::fillWith0xFF (*this);
        layouts.fill (Layout {});
        textLength = 0;
        settings = ProjectSettings::makeDefault();
    }
} // namespace v4

namespace v5
{
    Project::ProjectSettings Project::ProjectSettings::makeDefault() noexcept
    {
        ProjectSettings settings;
        helpers::fillWith0xFF (settings);
        settings.tempoSource = eClockSource {};
        settings.tempo = 120;
        // 0x18 sets bits 3 and 4, usbCompositeMPE and furtherFlag; numSplitterCV sits in the next
        // byte here.
        helpers::bytesOf (settings)[4] = 0x18;
        helpers::bytesOf (settings)[5] = 0x00;
        settings.furtherSetting = 0;
        return settings;
    }

    Project::Project() noexcept
    {
        helpers::fillWith0xFF (*this);
        layouts.fill (Layout {});
        textLength = 0;
        settings = ProjectSettings::makeDefault();
    }
} // namespace v5
} // namespace data_structure
