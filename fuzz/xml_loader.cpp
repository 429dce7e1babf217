// Arbitrary bytes as a project file and as a layout file: each load ends in a
// valid version-6 tree or the invalid-file error, never a crash. Alerts are
// answered silently.

#include "app/DialogSeams.h"
#include "app/file_handler.h"

#include <tree/ValueTreeStruct_v6.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
class SilentAlerts final : public AlertPresenter
{
public:
    int showAlert (AlertKind, juce::MessageBoxIconType, const juce::String&, juce::Component*) override { return 0; }
};

/** Replaces the file's content; unlike File::replaceWithData, an empty input
    leaves an empty file rather than none. */
bool writeBytes (const juce::File& file, const std::uint8_t* data, std::size_t size)
{
    juce::FileOutputStream out (file);
    return out.openedOk() && out.setPosition (0) && out.truncate().wasOk() && out.write (data, size);
}

void check (const FileLoadResult& result, bool project)
{
    if (result.wasOk())
    {
        const auto tree = result.getTree();
        const bool valid = project ? vt_struct::v6::OvraVekProjectInterface::checkTreeValid (tree)
                                   : vt_struct::v6::OvraVekLayoutInterface::checkTreeValid (tree);
        if (! valid)
            std::abort();
    }
    else if (result.getError() != FileLoadError::invalidFile)
    {
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static SilentAlerts alerts;
    static const DialogSeams::ScopedAlertPresenter scope (alerts);
    static const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("xml_loader", "");
    static const bool made = folder.createDirectory().wasOk();
    if (! made)
        std::abort();

    const auto project = folder.getChildFile ("input.ovproj");
    const auto layout = folder.getChildFile ("input.ovk");

    if (! writeBytes (project, data, size) || ! writeBytes (layout, data, size))
        std::abort();

    check (file_handler::loadProjectFile (project), true);
    check (file_handler::loadLayoutFile (layout), false);
    return 0;
}
