// Arbitrary bytes arriving as the answer to a layout request, raw (the first
// byte even) or compressed (odd): the project manager decodes them, upgrades
// an image of any version, writes the tree and stores it. The pulled slot
// must end holding a valid layout root, the stored layout or the empty one,
// and the stored layout holds every grid element, of its own kind, and every
// keyboard of what the decode read and did not count as left out.

#include "app/DialogSeams.h"
#include "app/ProjectManager.h"
#include "app/ProjectPullPopup.h"
#include "app/PulledLayout.h"
#include "app/file_handler.h"
#include "NullPorts.h"

#include <device/MidiSysexInterface.h>
#include <tree/ValueTreeStruct_v6.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
/** Agrees to every question: a stored slot leaves the project unsaved, so
    the new project and the next pull ask first. */
class SilentAlerts final : public AlertPresenter
{
public:
    int showAlert (AlertKind, juce::MessageBoxIconType, const juce::String&, juce::Component*) override { return 1; }
};

struct Road
{
    juce::ScopedJuceInitialiser_GUI gui;
    SilentAlerts alerts;
    DialogSeams::ScopedAlertPresenter scope { alerts };
    fuzz_ports::NullPorts ports;
    ProjectPullPopup popup;
    ProjectManager manager { link, popup };
    MidiSysexInterface link { nullptr, manager, ports, []
                              { return juce::uint32 { 0 }; } };

    // The controller's port pair is open, so that the layout requests reach
    // a port and the pull waits for their answers.
    Road() { link.timerCallback(); }
};

std::vector<std::size_t> kindsOf (const data_structure::v6::Layout& layout)
{
    std::vector<std::size_t> kinds;
    for (const auto& element : layout.gridElements)
        kinds.push_back (element.attributes.index());
    return kinds;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static Road road;

    if (size == 0)
        return 0;

    auto& manager = road.manager;
    if (! manager.pullProject (false))
        std::abort();
    manager.timerCallback (ProjectManager::pullRequestTimerId);

    const std::vector<std::uint8_t> image (data + 1, data + size);
    const bool compressed = (data[0] & 1) != 0;
    manager.layoutReceivedFromPadRaw (image, compressed);

    const auto slot = manager.getSlotTree (7);
    if (! vt_struct::v6::OvraVekLayoutInterface::checkTreeValid (slot) || slot["name"].toString() != "LayoutTouch_8")
        std::abort();

    // A layout the tree cannot hold leaves the empty layout in the slot.
    const auto decoded = pulled_layout::decode (image, compressed);
    data_structure::v6::Layout stored;
    vt_struct::v6::LayoutInterface::createDataStruct (file_handler::firstRevisionContent (slot), stored);
    const bool kept = pulled_layout::layoutRoot (decoded.layout, 7).isValid();
    if (kindsOf (stored) != (kept ? kindsOf (decoded.layout) : std::vector<std::size_t> {})
        || stored.keyboards.size() != (kept ? decoded.layout.keyboards.size() : 0))
        std::abort();

    // The next pull starts over at slot 7.
    manager.getLayoutManager().resetLayoutChanged();
    manager.resetProject ("New Project");
    return 0;
}
