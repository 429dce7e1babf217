/*
 * Builds warning text by comparing an element's use counts with the total counts, slot by slot.
 * Both functions share one conflict test and append to the caller's string, writing the header
 * only when the first conflict turns up.
 */
#include "midi_panel_helper.h"

namespace midi_panel_helper
{
namespace
{
    // A total of 2 with 1 from the element conflicts, and so does 2 with both from the element
    // itself; a total of 3 with none from the element does not.
    bool isConflict (std::uint16_t total, std::uint16_t element) noexcept
    {
        return total >= 2 && element >= 1;
    }
} // namespace

bool multipleCCUsedPerChannel (const midi_channel_helpers::CCCountPerChannel& total,
                               const midi_channel_helpers::CCCountPerChannel& element,
                               std::string& out)
{
    bool appended = false;

    for (std::size_t c = 0; c < midi_channel_helpers::kNumChannels; ++c)
    {
        for (std::size_t k = 0; k < midi_channel_helpers::kNumControllers; ++k)
        {
            if (! isConflict (total[c][k], element[c][k]))
                continue;

            if (! appended)
                out += "Warning! Some CC are used simultaneously:\n";

            appended = true;
            // Channels are shown from 1 but controllers from 0: c = 0, k = 74 reads "Channel1:
            // CC74".
            out += "\t\tChannel" + std::to_string (c + 1) + ": CC" + std::to_string (k)
                   + " used " + std::to_string (total[c][k]) + " times\n";
        }
    }

    return appended;
}

bool multipleCVUsedPerLayout (const cv_helpers::CVCount& element,
                              const cv_helpers::CVCount& total,
                              std::string& out)
{
    bool appended = false;

    for (std::size_t j = 0; j < cv_helpers::kNumCVOutputs; ++j)
    {
        // Both counts have the same type, so swapped arguments would still compile but test the
        // wrong one for 2 uses.
        if (! isConflict (total[j], element[j]))
            continue;

        if (! appended)
            out += "Warning! Some CV are used simultaneously:\n";

        appended = true;
        out += "\t\tCV" + std::to_string (j + 1) + " is used " + std::to_string (total[j]) + " times\n";
    }

    return appended;
}
} // namespace midi_panel_helper
