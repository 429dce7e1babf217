// Push and pull of a whole project of eight large layouts between the project
// manager and the simulated controller, the File Dump exchange included. The
// counters give the bytes on the wire (File Dump messages, in the direction
// the file travels) per byte of the files sent and per byte of the layout
// images they carry.

#include "sim/FileDumpMessages.h"
#include "sim/SettleExchange.h"
#include "sim/SimulatedOvra2.h"
#include "support/SampleRecords.h"

#include <app/DialogSeams.h>
#include <app/ProjectManager.h>
#include <app/ProjectPullPopup.h>
#include <tree/LayoutUtils.h>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace
{
namespace ds = data_structure;
namespace v6 = vt_struct::v6;
using sim::Bytes;

// Answers each alert at once without opening a window, so a pull inside the timed loop never waits
// for a user.
class SilentAlerts final : public AlertPresenter
{
public:
    // Ok to every question: each pull replaces the project pulled before.
    int showAlert (AlertKind, juce::MessageBoxIconType, const juce::String&, juce::Component*) override { return 1; }
};

/** The layout of a slot with as many grid elements as still leave its image
    within what the controller takes. */
ds::v6::Layout largestLayout (int slot)
{
    // The one-element layout is taken as fitting without being measured. The loop then adds one
    // element at a time and keeps the last candidate within the limit, so the result holds at most
    // 255 grid elements even if the limit is never reached.
    auto best = samples::layoutOf (4, 1, slot);
    for (int elements = 2; elements < 256; ++elements)
    {
        auto candidate = samples::layoutOf (4, elements, slot);
        if (samples::imageOf (candidate).size() > ProjectManager::maxImageSize)
            break;
        best = std::move (candidate);
    }
    return best;
}

// The message logs keep growing over a run, so the caller notes the log's length before a transfer
// and passes it as from: with 40 messages noted and 55 now, only indices 40 to 54 are summed.
std::size_t fileDumpBytes (const std::vector<Bytes>& messages, std::size_t from)
{
    std::size_t total = 0;
    // Of the handshakes only the end-of-file one counts, since it travels with the file; the
    // others are left out of the total.
    for (auto i = from; i < messages.size(); ++i)
        if (sim::isFileDumpHeader (messages[i]) || sim::isFileDumpPacket (messages[i]) || sim::isHandshake (messages[i], sim::eofKind))
            total += messages[i].size();
    return total;
}

struct Rig
{
    Rig()
    {
        ovra.plugIn();
        // Time moves only by hand here: the clock is advanced before each timer callback, so the
        // link reads the new time, and the exchange it starts is settled before the next round.
        for (int i = 0; i < 3; ++i)
        {
            clock.advance (500);
            link.timerCallback();
            settle();
        }

        // Each layout goes to both ends, into the manager's project tree for the push and as a
        // stored file on the controller for the pull, so both benchmarks carry the same images.
        v6::OvraVekProjectInterface project (manager.getProjectTree());
        for (int slot = 0; slot < 8; ++slot)
        {
            layouts.push_back (largestLayout (slot));
            project.fillLayoutInTree (v6::OvraVekLayoutInterface::createTreeFromDataStruct ("Large", LayoutUtils::ovraVekVersion, { layouts.back() }), slot);
            const auto image = samples::imageOf (layouts.back());
            imageBytes += image.size();
            ovra.fileDump().storeFile ("LYT_0" + std::to_string (slot), image);
        }
    }

    void settle()
    {
        if (! sim::settleExchange (ovra, link))
            throw std::runtime_error ("the exchange never settled");
    }

    // Declaration order matters: alerts must outlive scope, and ports and clock must exist before
    // ovra. The manager is handed a reference to link before link is constructed.
    SilentAlerts alerts;
    DialogSeams::ScopedAlertPresenter scope { alerts };
    sim::ManualClock clock;
    sim::SimPortLayer ports;
    sim::SimulatedOvra2 ovra { ports, clock };
    ProjectPullPopup popup;
    ProjectManager manager { link, popup };
    // The lambda captures this, so a Rig has to stay at the address where it was built.
    MidiSysexInterface link { nullptr, manager, ports, [this]
                              { return clock.now(); } };
    std::vector<ds::v6::Layout> layouts;
    std::size_t imageBytes = 0;
};

void BM_PushProject (benchmark::State& state)
{
    Rig rig;
    std::size_t wire = 0, files = 0;

    for (auto _ : state)
    {
        const auto mark = rig.ovra.received().size();
        rig.manager.pushProject();
        rig.settle();
        wire += fileDumpBytes (rig.ovra.received(), mark);
        for (const auto& [name, bytes] : rig.ovra.fileDump().receivedFiles())
            files += bytes.size();
    }

    const auto runs = static_cast<double> (state.iterations());
    state.counters["image_bytes"] = static_cast<double> (rig.imageBytes);
    state.counters["wire_per_file_byte"] = static_cast<double> (wire) / static_cast<double> (files);
    // Here wire covers all iterations but imageBytes only one project, hence the factor runs:
    // 100000 wire bytes over 10 runs of 8000 image bytes give 1.25. The ratio above needs no such
    // factor, because files is summed per iteration too.
    state.counters["wire_per_image_byte"] = static_cast<double> (wire) / (static_cast<double> (rig.imageBytes) * runs);
}

void BM_PullProject (benchmark::State& state)
{
    Rig rig;
    std::size_t wire = 0;

    for (auto _ : state)
    {
        const auto mark = rig.ovra.toEditor().sentMessages().size();
        rig.manager.pullProject (false);
        // One timer callback and one settled exchange per slot, eight in all; the slot number
        // itself is not passed on.
        for (int slot = 7; slot >= 0; --slot)
        {
            rig.manager.timerCallback (ProjectManager::pullRequestTimerId);
            rig.settle();
        }
        wire += fileDumpBytes (rig.ovra.toEditor().sentMessages(), mark);
        // Puts the manager back to a new project, so that the next iteration does not start from
        // the layouts just pulled.
        rig.manager.getLayoutManager().resetLayoutChanged();
        rig.manager.resetProject ("New Project");
    }

    state.counters["image_bytes"] = static_cast<double> (rig.imageBytes);
    state.counters["wire_per_image_byte"] = static_cast<double> (wire) / (static_cast<double> (rig.imageBytes) * static_cast<double> (state.iterations()));
}

BENCHMARK (BM_PushProject)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PullProject)->Unit (benchmark::kMillisecond);
} // namespace

int main (int argc, char** argv)
{
    // Declared first so that JUCE stays initialised until every benchmark, and the Rig it builds,
    // is gone.
    juce::ScopedJuceInitialiser_GUI gui;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
