// Faults injected into the exchanges with the controller, over the whole
// program on simulated ports. Whatever goes wrong, each exchange ends in a
// success or a failure the user is told about, leaves nothing running, keeps
// the canvas on the tree the project holds, and a fresh exchange afterwards
// works. A project opened, started or dropped in the middle of an exchange
// ends it as cancelled: the project keeps what it opened with, and the
// controller gets nothing of it.
//
// A row is an exchange (a road) and a fault. Each road is started, found
// running and checked by the functions of its own case in the switches
// below; each fault is set up before the start or injected once the
// exchange is under way. A new road adds its enumerator, its cases and its
// rows.

#include "app/RecordingDialogs.h"
#include "sim/FileDumpMessages.h"
#include "sim/SettleExchange.h"
#include "sim/SimPortLayer.h"
#include "sim/SimulatedOvra2.h"
#include "support/SampleRecords.h"

#include <app/MainComponent.h>
#include <app/PulledLayout.h>
#include <app/TextTables.h>
#include <app/file_handler.h>
#include <canvas/BaseElement.h>
#include <device/midi_parsing_ovra_2.h>
#include <tree/LayoutUtils.h>
#include <tree/ValueTreeStruct_v5.h>
#include <tree/ValueTreeStruct_v6.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <sstream>

namespace transfer_faults_tests
{
using sim::Bytes;
using sim::SimulatedOvra2;
namespace v6 = vt_struct::v6;

enum class Road
{
    push, // the whole project, slots 7 down to 0
    pull, // the whole project, slots 7 down to 0
    backup // the pull before a firmware update, saved, then the update
};

enum class Fault
{
    noAnswer, // the controller's File Dump side stays silent
    nak, // the controller refuses with NAK (twice for a push, once for a request)
    cancel, // the controller cancels (the first file pushed, the first request)
    corruptPacket, // one data packet arrives with a wrong byte
    unplugged, // the controller vanishes in the middle of the exchange
    returnsInBootloader, // it vanishes and comes back running its boot loader
    projectOpened, // the user opens a project file with the top bar's open button
    newProject, // ... starts a new project with the top bar's button
    projectDropped // ... drops a project file on the window
};

enum class Outcome
{
    success,
    failure,
    cancelled
};

struct FaultRow
{
    Road road;
    Fault fault;
    Outcome expected;
};

const char* nameOf (Road road)
{
    switch (road)
    {
        case Road::push:
            return "Push";
        case Road::pull:
            return "Pull";
        case Road::backup:
            return "Backup";
    }
    return "";
}

const char* nameOf (Fault fault)
{
    switch (fault)
    {
        case Fault::noAnswer:
            return "NoAnswer";
        case Fault::nak:
            return "Nak";
        case Fault::cancel:
            return "Cancel";
        case Fault::corruptPacket:
            return "CorruptPacket";
        case Fault::unplugged:
            return "Unplugged";
        case Fault::returnsInBootloader:
            return "ReturnsInBootloader";
        case Fault::projectOpened:
            return "ProjectOpened";
        case Fault::newProject:
            return "NewProject";
        case Fault::projectDropped:
            return "ProjectDropped";
    }
    return "";
}

bool replacesTheProject (Fault fault)
{
    return fault == Fault::projectOpened || fault == Fault::newProject || fault == Fault::projectDropped;
}

[[maybe_unused]] std::ostream& operator<< (std::ostream& out, const FaultRow& row)
{
    return out << nameOf (row.road) << nameOf (row.fault);
}

const Bytes endOfProjectPush = sim::messageBytes (ovra_2::endOfProjectPush());

/** Byte 8 of a data packet lies in its packed data. */
sim::PortFault corruptFirstPacket()
{
    sim::PortFault fault;
    fault.kind = sim::PortFault::Kind::corrupt;
    fault.matches = [] (const Bytes& m)
    { return sim::isFileDumpPacket (m); };
    fault.byteIndex = 8;
    return fault;
}

/** What tells the layouts of this test apart: keyboards and grid elements. */
using Signature = std::pair<std::size_t, std::size_t>;

Signature signatureOf (const data_structure::v6::Layout& layout) { return { layout.keyboards.size(), layout.gridElements.size() }; }

/** The controller's own layouts. */
data_structure::v6::Layout controllerLayout (int slot) { return samples::layoutOf (1 + slot % 3, 4 + slot, slot); }

/** The layouts of the project file the user opens. */
data_structure::v6::Layout openedLayout (int slot) { return samples::layoutOf (0, 2, slot); }

/** The whole program on simulated ports, with a controller running its
    firmware that holds eight layouts, connected and pulled once, and a
    project file of other layouts to open. Time is a manual clock; the
    project manager's pull timers are fired by hand as time passes, its
    alerts and dialogs are answered by recorders (Ok or Yes to every
    question). */
class WholeProgram : public ::testing::Test
{
protected:
    WholeProgram()
    {
        alerts.defaultAnswer = 1;
        ovra.submodule = { 'V', 6, 0, 0, {} };
        for (int slot = 0; slot < 8; ++slot)
            ovra.fileDump().storeFile ("LYT_0" + std::to_string (slot), samples::imageOf (controllerLayout (slot)));

        v6::OvraVekProjectInterface opened (v6::OvraVekProjectInterface::createTreeEmptyProject ("Opened"));
        for (int slot = 0; slot < 8; ++slot)
            opened.fillLayoutInTree (v6::OvraVekLayoutInterface::createTreeFromDataStruct ("Opened", LayoutUtils::ovraVekVersion, { openedLayout (slot) }), slot);
        file_handler::writeTreeToFile (opened.tree, openedFile.getFile());
        file_handler::writeTreeToFile (v6::OvraVekLayoutInterface::createTreeFromDataStruct ("Opened", LayoutUtils::ovraVekVersion, { openedLayout (0) }), layoutFile.getFile());

        const Bytes firmwareMessage { 0xF0, 0x00, 0x21, 0x50, 0x10, 0x05, 0xF7 };
        firmware.getFile().replaceWithData (firmwareMessage.data(), firmwareMessage.size());

        connect();
        selectSlot (7);
    }

    ProjectManager& manager() { return main.getProjectManager(); }
    MidiSysexInterface& link() { return main.getDeviceLink(); }
    ProjectPullComponent& pullPanel() { return main.getPullPopup().getPullComponent(); }
    OvraUpdateGUI& firmwarePanel() { return main.getFirmwareOverlay().getUpdateGUI(); }

    void settle (const std::function<bool()>& until = {})
    {
        ASSERT_TRUE (sim::settleExchange (ovra, link(), until)) << "the exchange never settled";
    }

    /** True for what starts a slot's exchange: a pull's request or the
        header of a pushed file. */
    static bool startsASlotsExchange (const Bytes& m)
    {
        return sim::isFileDumpHeader (m) || (m.size() > 4 && m[1] == 0x7E && m[3] == 0x03);
    }

    /** Lets time pass stepMs at a time, with the device link's poll every
        500 ms and the pull's retry every 1000 ms, the pull's next request
        going out at once, and the slot guard firing once a slot's exchange
        has run its limit, until done holds. A retry timer restarted by
        what arrives is modelled by retryRestarted, when set: it answers
        whether the timer was started again since the last step. */
    void runUntil (const std::function<bool()>& done, int maxMs = 30000, int stepMs = 50, const std::function<bool()>& retryRestarted = {})
    {
        std::size_t seen = ovra.received().size();
        auto exchangeStarted = clock.now();
        auto retryStarted = clock.now();

        for (int elapsed = 0; elapsed <= maxMs;)
        {
            settle (done);
            if (done())
                return;

            for (; seen < ovra.received().size(); ++seen)
                if (startsASlotsExchange (ovra.received()[seen]))
                    exchangeStarted = retryStarted = clock.now();
            if (retryRestarted && retryRestarted())
                retryStarted = clock.now();

            if (manager().isTimerRunning (ProjectManager::pullRequestTimerId))
            {
                manager().timerCallback (ProjectManager::pullRequestTimerId);
                continue;
            }

            if (manager().isTimerRunning (ProjectManager::slotGuardTimerId) && clock.now() - exchangeStarted >= static_cast<std::uint32_t> (ProjectManager::slotExchangeLimitMs))
            {
                exchangeStarted = clock.now();
                manager().timerCallback (ProjectManager::slotGuardTimerId);
                continue;
            }

            clock.advance (static_cast<std::uint32_t> (stepMs));
            elapsed += stepMs;
            if (elapsed % 500 == 0)
                link().timerCallback();
            const bool retryDue = retryRestarted ? clock.now() - retryStarted >= 1000u : elapsed % 1000 == 0;
            if (retryDue && manager().isTimerRunning (ProjectManager::pullRetryTimerId))
            {
                retryStarted = clock.now();
                manager().timerCallback (ProjectManager::pullRetryTimerId);
            }
        }
        FAIL() << "still running after " << maxMs << " ms";
    }

    bool idle() { return manager().getTransferKind() == ProjectManager::TransferKind::idle; }

    /** Plugs the controller in running its firmware (unless it is) and lets
        the automatic pull that its start sets off run to its end. */
    void connect()
    {
        // A poll first: an exchange whose messages reached no port ends at
        // once, before the link has polled and found the ports gone.
        clock.advance (500);
        link().timerCallback();
        settle();
        if (link().getOvraStatus() == OvraStatus::Running)
            return;

        ovra.plugIn();
        runUntil ([this]
                  { return manager().isPullRunning(); }); // the automatic pull
        ASSERT_NE (link().getFileTransferMgr(), nullptr);
        runUntil ([this]
                  { return idle(); });
        ASSERT_DOUBLE_EQ (pullPanel().getProgress(), 1.0);
    }

    void selectSlot (int slot)
    {
        std::array<bool, 8> flags {};
        flags[static_cast<std::size_t> (slot)] = true;
        main.getCreationComponent().getLayoutSelectorPanel().setSelectedLayout (slot, flags);
        ASSERT_EQ (manager().getSelectedSlot(), slot);
    }

    /** Runs what was posted to the message loop: the alerts of callbacks. */
    void runPosted() { juce::MessageManager::getInstance()->runDispatchLoopUntil (50); }

    data_structure::v6::Project projectRecord()
    {
        data_structure::v6::Project record;
        v6::OvraVekProjectInterface::createDataStruct (manager().getProjectTree(), record);
        return record;
    }

    std::array<Signature, 8> projectSignatures()
    {
        const auto record = projectRecord();
        std::array<Signature, 8> signatures {};
        for (std::size_t slot = 0; slot < signatures.size() && slot < record.layouts.size(); ++slot)
            signatures[slot] = signatureOf (record.layouts[slot]);
        return signatures;
    }

    /** The user replaces the project, each way through its own control. */
    void replaceProject (Fault fault)
    {
        auto& projectButtons = main.getTopModeBar();

        switch (fault)
        {
            case Fault::projectOpened:
                ASSERT_EQ (projectButtons.getProjectButton (0).getName(), "openButton");
                chooser.files = { openedFile.getFile() };
                projectButtons.getProjectButton (0).onClick();
                break;
            case Fault::newProject:
                ASSERT_EQ (projectButtons.getProjectButton (1).getName(), "newProjectButton");
                projectButtons.getProjectButton (1).onClick();
                break;
            case Fault::projectDropped:
                main.filesDropped ({ openedFile.getFile().getFullPathName() }, 0, 0);
                break;
            default:
                break;
        }
    }

    /** The project holds what the user replaced it with, unchanged and saved. */
    void expectReplacedProjectKept (Fault fault)
    {
        const auto expected = fault == Fault::newProject ? Signature {} : Signature { 0, 2 };
        const auto signatures = projectSignatures();
        for (std::size_t slot = 0; slot < signatures.size(); ++slot)
            EXPECT_EQ (signatures[slot], expected) << "slot " << slot;
        EXPECT_FALSE (manager().isProjectUnsaved());
        if (fault != Fault::newProject)
        {
            EXPECT_EQ (manager().getProjectFile(), std::optional<juce::File> (openedFile.getFile()));
        }
    }

    /** The layouts (numbered 1 to 8, in the order a push sends them) that the
        controller does not hold as the project pushed has them. */
    std::vector<int> layoutsMissingOnTheController (const data_structure::v6::Project& pushed)
    {
        std::vector<int> missing;
        const auto& files = ovra.fileDump().receivedFiles();
        for (int slot = 7; slot >= 0; --slot)
        {
            const auto file = files.find ("LYTC0" + std::to_string (slot));
            if (file == files.end() || ! (pulled_layout::decode (file->second, true).layout == pushed.layouts[static_cast<std::size_t> (slot)]))
                missing.push_back (slot + 1);
        }
        return missing;
    }

    /** The layout the controller holds in the slot, as a slot stores it. */
    data_structure::v6::Layout controllersOwn (int slot)
    {
        const auto& files = ovra.fileDump().storedFiles();
        const auto image = files.find ("LYT_0" + std::to_string (slot));
        if (image == files.end())
            return {};

        const auto root = pulled_layout::layoutRoot (pulled_layout::decode (image->second, false).layout, slot);
        data_structure::v6::Layout stored;
        v6::LayoutInterface::createDataStruct (file_handler::firstRevisionContent (root), stored);
        return stored;
    }

    /** Every layout the controller took is the layout its slot had in the
        project pushed, which is the controller's own. */
    void expectControllerHoldsThePushedProject()
    {
        for (const auto& [name, image] : ovra.fileDump().receivedFiles())
        {
            ASSERT_EQ (name.substr (0, 5), "LYTC0");
            const auto slot = name.back() - '0';
            EXPECT_EQ (signatureOf (pulled_layout::decode (image, true).layout), signatureOf (controllerLayout (slot))) << name;
        }
    }

    /** Starts the firmware update with a backup of the controller's layouts
        (Ok to the question about music software, Yes to the backup). */
    void startBackup()
    {
        firmwarePanel().onFilePicked (firmware.getFile());
        ASSERT_EQ (firmwarePanel().getOvraUpdateState(), OvraUpdateGUI::fileAccepted);
        firmwarePanel().updateFirmwareButtonClickCallback();
        ASSERT_TRUE (manager().isPullRunning());
        ASSERT_TRUE (firmwarePanel().isSavingLayouts());
    }

    /** The layouts of the backup file; none when it does not read. */
    std::vector<data_structure::v6::Layout> backupLayouts()
    {
        const auto saved = file_handler::loadProjectFile (backupFile.getFile());
        if (! saved.wasOk())
            return {};

        data_structure::v6::Project record;
        v6::OvraVekProjectInterface::createDataStruct (saved.getTree(), record);
        return record.layouts;
    }

    /** After a backup pull: the save dialog, answered with the backup file,
        and what follows it. */
    void saveBackup()
    {
        chooser.files = { backupFile.getFile() };
        runPosted();
        chooser.files.clear();
    }

    //==============================================================================
    /** What was shown, sent and asked so far is left out of the checks. */
    void markStart()
    {
        alertsBefore = alerts.shown.size();
        sentBefore = ovra.received().size();
        dialogsBefore = chooser.titles.size();
        rebootsBefore = ovra.rebootsForUpdate();
        ovra.toEditor().clearLog();
        ovra.fromEditor().clearLog();
    }

    void start (Road road)
    {
        markStart();

        switch (road)
        {
            case Road::push:
                manager().pushProject();
                break;
            case Road::pull:
                ASSERT_TRUE (manager().pullProject (false));
                break;
            case Road::backup:
                startBackup();
                break;
        }
    }

    /** Runs the exchange to its end, the backup's save included. */
    void runToTheEnd (Road road)
    {
        runUntil ([this]
                  { return idle(); });
        if (road == Road::backup)
            saveBackup();
    }

    /** True in the middle of the exchange: after its first slot. */
    bool midway (Road road)
    {
        switch (road)
        {
            case Road::push:
                return ovra.fileDump().isReceiving() && ovra.fileDump().receivedFiles().count ("LYTC07") > 0;
            case Road::pull:
            case Road::backup:
                return pullPanel().getProgress() > 0.0 && link().getFileTransferMgr() != nullptr && link().getFileTransferMgr()->isReceiving();
        }
        return false;
    }

    void setUp (Road road, Fault fault)
    {
        auto& files = ovra.fileDump();

        switch (fault)
        {
            case Fault::noAnswer:
                files.setSilent (true);
                break;
            case Fault::nak:
                if (road == Road::push)
                    files.queueReaction (sim::SimulatedController::Reaction::nak, 2);
                else
                    files.queueRequestReaction (sim::SimulatedController::Reaction::nak);
                break;
            case Fault::cancel:
                if (road == Road::push)
                    files.queueReaction (sim::SimulatedController::Reaction::cancel);
                else
                    files.queueRequestReaction (sim::SimulatedController::Reaction::cancel);
                break;
            case Fault::corruptPacket:
                (road == Road::push ? ovra.fromEditor() : ovra.toEditor()).addFault (corruptFirstPacket());
                break;
            case Fault::unplugged:
            case Fault::returnsInBootloader:
            case Fault::projectOpened:
            case Fault::newProject:
            case Fault::projectDropped:
                break;
        }
    }

    void injectMidway (Fault fault)
    {
        switch (fault)
        {
            case Fault::unplugged:
                ovra.unplug();
                break;
            case Fault::returnsInBootloader:
                ovra.plugIn ({ SimulatedOvra2::bootloaderPorts() }, true);
                break;
            case Fault::projectOpened:
            case Fault::newProject:
            case Fault::projectDropped:
                replaceProject (fault);
                break;
            default:
                break;
        }
    }

    static int handshakes (std::uint8_t kind, std::initializer_list<const sim::InMemoryMidiPort*> ports)
    {
        int count = 0;
        for (const auto* port : ports)
            for (const auto& m : port->sentMessages())
                count += sim::isHandshake (m, kind) ? 1 : 0;
        return count;
    }

    /** The fault was met: the NAK or CANCEL it causes went by, either way. */
    void expectFaultMet (Fault fault)
    {
        switch (fault)
        {
            case Fault::nak:
            case Fault::corruptPacket:
                EXPECT_GT (handshakes (sim::nakKind, { &ovra.toEditor(), &ovra.fromEditor() }), 0);
                break;
            case Fault::cancel:
                EXPECT_GT (handshakes (sim::cancelKind, { &ovra.toEditor(), &ovra.fromEditor() }), 0);
                break;
            case Fault::projectOpened:
            case Fault::newProject:
            case Fault::projectDropped:
            case Fault::noAnswer:
            case Fault::unplugged:
            case Fault::returnsInBootloader:
                break;
        }
    }

    void removeFaults()
    {
        ovra.fileDump().setSilent (false);
        ovra.fromEditor().clearFaults();
        ovra.toEditor().clearFaults();
    }

    /** The messages shown since the road started (questions left out). */
    std::vector<juce::String> newMessages() const
    {
        std::vector<juce::String> texts;
        for (auto i = alertsBefore; i < alerts.shown.size(); ++i)
            if (alerts.shown[i].kind == AlertKind::information)
                texts.push_back (alerts.shown[i].message);
        return texts;
    }

    void expectReported (Road road, Outcome outcome)
    {
        settle(); // what went out last reaches the controller
        runPosted();
        const auto shown = newMessages();

        if (outcome == Outcome::cancelled)
        {
            EXPECT_EQ (shown.size(), 1u) << "one alert tells why the exchange ended";
            if (! shown.empty())
            {
                EXPECT_TRUE (shown[0].contains ("cancelled")) << shown[0];
            }
        }

        switch (road)
        {
            case Road::push:
            {
                const auto sent = std::vector<Bytes> (ovra.received().begin() + static_cast<std::ptrdiff_t> (sentBefore), ovra.received().end());
                const bool closed = std::find (sent.begin(), sent.end(), endOfProjectPush) != sent.end();
                if (outcome == Outcome::success)
                {
                    EXPECT_TRUE (closed);
                    EXPECT_TRUE (shown.empty()) << shown.front();
                }
                else if (outcome == Outcome::cancelled)
                {
                    EXPECT_FALSE (closed);
                }
                else
                {
                    ASSERT_EQ (shown.size(), 1u) << "one alert names the layouts not sent";
                    EXPECT_TRUE (shown[0].contains ("could not be sent to the controller")) << shown[0];
                }
                break;
            }
            case Road::pull:
            case Road::backup:
                // A pull that fails after storing slots names them in one
                // alert (see PartWayPulls); nothing else is shown.
                if (outcome == Outcome::success)
                {
                    EXPECT_TRUE (shown.empty()) << shown.front();
                }
                else if (outcome == Outcome::failure)
                {
                    EXPECT_LE (shown.size(), 1u);
                    for (const auto& message : shown)
                        EXPECT_TRUE (message.startsWith (ProjectPullComponent::failureText)) << message;
                }
                if (outcome == Outcome::success)
                    EXPECT_DOUBLE_EQ (pullPanel().getProgress(), 1.0);
                else if (outcome == Outcome::failure)
                    EXPECT_EQ (pullPanel().getText(), "Project pulling failed, please try again");
                else
                    EXPECT_FALSE (main.getPullPopup().getProcessState());
                break;
        }

        if (road != Road::backup)
            return;

        // The update starts on the controller's own layouts, saved, or not at all.
        const juce::StringArray dialogs (chooser.titles.begin() + static_cast<int> (dialogsBefore), chooser.titles.size() - static_cast<int> (dialogsBefore));
        EXPECT_FALSE (firmwarePanel().isSavingLayouts());
        if (outcome == Outcome::success)
        {
            EXPECT_TRUE (dialogs.contains ("Save Project"));
            EXPECT_EQ (ovra.rebootsForUpdate(), rebootsBefore + 1);

            const auto saved = backupLayouts();
            ASSERT_EQ (saved.size(), 8u);
            for (int slot = 0; slot < 8; ++slot)
                EXPECT_EQ (signatureOf (saved[static_cast<std::size_t> (slot)]), signatureOf (controllerLayout (slot))) << "slot " << slot;
        }
        else
        {
            EXPECT_FALSE (dialogs.contains ("Save Project"));
            EXPECT_EQ (ovra.rebootsForUpdate(), rebootsBefore);
            EXPECT_FALSE (firmwarePanel().isStarted());
        }
    }

    void expectNothingLeftRunning()
    {
        EXPECT_TRUE (idle());
        EXPECT_FALSE (manager().isPushRunning());
        EXPECT_FALSE (manager().isPullRunning());
        EXPECT_FALSE (manager().isTimerRunning (ProjectManager::pullRequestTimerId));
        EXPECT_FALSE (manager().isTimerRunning (ProjectManager::pullRetryTimerId));
        EXPECT_FALSE (manager().isTimerRunning (ProjectManager::slotGuardTimerId));
    }

    void expectCanvasOnTheProjectTree()
    {
        const auto selected = manager().getSelectedSlot();
        const auto slot = manager().getSlotTree (selected);
        EXPECT_EQ (manager().getLayoutManager().getGlobalLayoutTree(), slot);

        const auto& elements = main.getCreationComponent().getPadLayout().getElements();
        EXPECT_EQ (elements.isEmpty(), projectSignatures()[static_cast<std::size_t> (selected)] == Signature {});
        for (auto* element : elements)
            EXPECT_TRUE (element->getElementTree().isAChildOf (slot));
    }

    RecordingAlerts alerts;
    ScriptedFileChooser chooser;
    const juce::TemporaryFile openedFile { ".ovproj" }, backupFile { ".ovproj" }, firmware { ".syx" }, layoutFile { ".ovk" };
    sim::ManualClock clock;
    sim::SimPortLayer ports;
    SimulatedOvra2 ovra { ports, clock };
    MainComponent main { ports, [this]
                         { return clock.now(); } };
    std::size_t alertsBefore = 0, sentBefore = 0, dialogsBefore = 0;
    int rebootsBefore = 0;
};

class TransferFaults : public WholeProgram
    , public ::testing::WithParamInterface<FaultRow>
{
};

TEST_P (TransferFaults, EndsReportedAndAFreshTransferSucceeds)
{
    const auto row = GetParam();

    setUp (row.road, row.fault);
    start (row.road);
    runUntil ([&]
              { return idle() || midway (row.road); });
    injectMidway (row.fault);

    // A project replaced ends the file on its way at once, with CANCEL.
    if (replacesTheProject (row.fault))
    {
        EXPECT_FALSE (link().getFileTransferMgr()->isSending());
        settle();
        EXPECT_GT (handshakes (sim::cancelKind, { &ovra.fromEditor() }), 0) << "the editor cancels";
        if (row.road != Road::push)
        {
            EXPECT_EQ (ovra.fileDump().sendOutcome(), sim::SimulatedController::SendOutcome::cancelled);
        }
    }

    runToTheEnd (row.road);
    expectFaultMet (row.fault);

    expectReported (row.road, row.expected);
    expectNothingLeftRunning();
    expectCanvasOnTheProjectTree();
    if (replacesTheProject (row.fault))
        expectReplacedProjectKept (row.fault);
    if (row.road == Road::push)
        expectControllerHoldsThePushedProject();

    // The controller comes back running its firmware and is pulled, then the
    // same exchange goes through.
    removeFaults();
    connect();
    start (row.road);
    runToTheEnd (row.road);
    expectReported (row.road, Outcome::success);
    expectNothingLeftRunning();
    expectCanvasOnTheProjectTree();
}

INSTANTIATE_TEST_SUITE_P (, TransferFaults, ::testing::Values (FaultRow { Road::push, Fault::noAnswer, Outcome::failure }, FaultRow { Road::push, Fault::nak, Outcome::success }, FaultRow { Road::push, Fault::cancel, Outcome::failure }, FaultRow { Road::push, Fault::corruptPacket, Outcome::success }, FaultRow { Road::push, Fault::unplugged, Outcome::failure }, FaultRow { Road::push, Fault::returnsInBootloader, Outcome::failure }, FaultRow { Road::pull, Fault::noAnswer, Outcome::failure }, FaultRow { Road::pull, Fault::nak, Outcome::success }, FaultRow { Road::pull, Fault::cancel, Outcome::success }, FaultRow { Road::pull, Fault::corruptPacket, Outcome::success }, FaultRow { Road::pull, Fault::unplugged, Outcome::failure }, FaultRow { Road::pull, Fault::returnsInBootloader, Outcome::failure }, FaultRow { Road::push, Fault::projectOpened, Outcome::cancelled }, FaultRow { Road::push, Fault::newProject, Outcome::cancelled }, FaultRow { Road::push, Fault::projectDropped, Outcome::cancelled }, FaultRow { Road::pull, Fault::projectOpened, Outcome::cancelled }, FaultRow { Road::pull, Fault::newProject, Outcome::cancelled }, FaultRow { Road::pull, Fault::projectDropped, Outcome::cancelled }, FaultRow { Road::backup, Fault::projectOpened, Outcome::cancelled }, FaultRow { Road::backup, Fault::newProject, Outcome::cancelled }, FaultRow { Road::backup, Fault::projectDropped, Outcome::cancelled }), [] (const ::testing::TestParamInfo<FaultRow>& row)
                          { return std::string (nameOf (row.param.road)) + nameOf (row.param.fault); });

//==============================================================================
/** A push started while another send is still on its way to the controller. */
class PushOverASendInFlight : public WholeProgram
{
};

TEST_F (PushOverASendInFlight, LiveSendThenPushSendsAllEightLayouts)
{
    // Live mode sends the selected slot after an edit; the controller is in
    // the middle of receiving it when Push is pressed.
    manager().enableLiveMode (true);
    manager().timerCallback (ProjectManager::liveTimerId);
    ASSERT_EQ (manager().getTransferKind(), ProjectManager::TransferKind::live);
    const auto packetsSent = [this]
    {
        const auto& log = ovra.fromEditor().sentMessages();
        return std::count_if (log.begin(), log.end(), [] (const Bytes& m)
                              { return sim::isFileDumpPacket (m); });
    };
    const auto before = packetsSent();
    settle ([&]
            { return ovra.fileDump().isReceiving() && packetsSent() > before; });
    ASSERT_TRUE (ovra.fileDump().isReceiving());

    start (Road::push);
    runUntil ([this]
              { return idle(); });

    expectReported (Road::push, Outcome::success);
    expectNothingLeftRunning();

    // The live send is ended on the wire before the push's first header.
    const auto& sent = ovra.received();
    const auto firstHeader = std::find_if (sent.begin() + static_cast<std::ptrdiff_t> (sentBefore), sent.end(), [] (const Bytes& m)
                                           { return sim::isFileDumpHeader (m); });
    ASSERT_NE (firstHeader, sent.end());
    EXPECT_EQ (*(firstHeader - 1), (Bytes { 0xF0, 0x7E, 0x01, sim::cancelKind, 0x00, 0xF7 }));

    const auto& files = ovra.fileDump().receivedFiles();
    for (int slot = 0; slot < 8; ++slot)
    {
        const auto name = "LYTC0" + std::to_string (slot);
        EXPECT_TRUE (files.count (name) > 0 && ! files.at (name).empty()) << name;
    }
}

// The controller is unplugged between two polls: the pull's request reaches
// no port, and the pull fails at once rather than waiting for its retries.
TEST_F (WholeProgram, PullWhoseRequestReachesNoPortFailsAtOnce)
{
    ASSERT_TRUE (manager().pullProject (false));
    ovra.unplug();
    manager().timerCallback (ProjectManager::pullRequestTimerId);
    EXPECT_TRUE (idle());
    EXPECT_FALSE (manager().isTimerRunning (ProjectManager::pullRetryTimerId));
    EXPECT_EQ (pullPanel().getText(), "Project pulling failed, please try again");
}

TEST_F (WholeProgram, OpenDialogUpWhenTheControllerStartsHoldsTheAutomaticPullOff)
{
    // The tool bar hears the controller leave, then start its firmware while
    // the open dialog is up.
    auto& pullButton = main.getCreationComponent().getToolCreationBar().getPullButton();
    ovra.unplug();
    runUntil ([&]
              { return ! pullButton.isEnabled(); });

    bool pullUnderTheDialog = true;
    chooser.whileShown = [&]
    {
        ovra.plugIn();
        runUntil ([&]
                  { return pullButton.isEnabled() && link().getFileTransferMgr() != nullptr; });
        pullUnderTheDialog = manager().isPullRunning();
    };
    replaceProject (Fault::projectOpened);
    chooser.whileShown = {};
    EXPECT_FALSE (pullUnderTheDialog);

    runUntil ([this]
              { return idle(); });
    runPosted();
    expectReplacedProjectKept (Fault::projectOpened);
    expectCanvasOnTheProjectTree();
}

TEST_F (WholeProgram, ProjectReplacedAfterTheBackupPullStartsNoUpdate)
{
    // The backup pull is complete; the project is dropped before its save
    // dialog comes up, or while the dialog is up.
    for (const bool whileTheDialogIsUp : { false, true })
    {
        SCOPED_TRACE (whileTheDialogIsUp ? "while the save dialog is up" : "before the save dialog");

        start (Road::backup);
        runUntil ([this]
                  { return idle(); });

        if (whileTheDialogIsUp)
            chooser.whileShown = [this]
            { replaceProject (Fault::projectDropped); };
        else
            replaceProject (Fault::projectDropped);
        saveBackup();
        chooser.whileShown = {};

        const auto shown = newMessages();
        ASSERT_EQ (shown.size(), 1u);
        EXPECT_TRUE (shown[0].contains ("cancelled")) << shown[0];
        EXPECT_FALSE (backupFile.getFile().exists()) << "nothing saved as the backup";
        EXPECT_EQ (ovra.rebootsForUpdate(), 0);
        EXPECT_FALSE (firmwarePanel().isSavingLayouts());
        EXPECT_FALSE (firmwarePanel().isStarted());
        expectReplacedProjectKept (Fault::projectDropped);
    }
}

//==============================================================================
/** How the user puts a layout into the selected slot. */
enum class SlotChange
{
    layoutDropped, // a layout file dropped on the window
    layoutImported, // a layout file opened with command+O
    newLayout // a new layout made with command+N
};

/** When, during the backup before a firmware update. */
enum class BackupStep
{
    pullAfterTheSlot, // the backup pull has stored the selected slot and goes on
    saveDialogUp // the backup pull is complete; its save dialog is up
};

/** Keys the user presses on the canvas during the backup, one after another. */
enum class CanvasKeys
{
    selectAllThenDelete, // Ctrl+A, Delete
    selectAllThenBackspace, // Ctrl+A, Backspace
    paste, // Ctrl+V, of an element copied before the backup
    deleteUndoneAndRedone // Ctrl+A, Delete, Ctrl+Z, Ctrl+Shift+Z
};

const char* nameOf (SlotChange change)
{
    const char* names[] = { "LayoutDropped", "LayoutImported", "NewLayout" };
    return names[static_cast<int> (change)];
}

const char* nameOf (CanvasKeys keys)
{
    const char* names[] = { "SelectAllThenDelete", "SelectAllThenBackspace", "Paste", "DeleteUndoneAndRedone" };
    return names[static_cast<int> (keys)];
}

/** What the user does during the backup, and when. */
template <typename Action>
struct BackupRow
{
    Action action;
    BackupStep step;
};

template <typename Action>
std::string nameOf (const BackupRow<Action>& row)
{
    const char* steps[] = { "DuringThePull", "WhileTheSaveDialogIsUp" };
    return std::string (nameOf (row.action)) + steps[static_cast<int> (row.step)];
}

template <typename Action>
std::ostream& operator<< (std::ostream& out, const BackupRow<Action>& row)
{
    return out << nameOf (row);
}

using SlotChangeRow = BackupRow<SlotChange>;
using BackupKeysRow = BackupRow<CanvasKeys>;

class BackupSlotChanges : public WholeProgram
    , public ::testing::WithParamInterface<SlotChangeRow>
{
protected:
    void changeSlot (SlotChange change)
    {
        const auto command = [this] (char key)
        { manager().keyPressed (juce::KeyPress (key, juce::ModifierKeys::commandModifier, 0), &main); };

        switch (change)
        {
            case SlotChange::layoutDropped:
                main.filesDropped ({ layoutFile.getFile().getFullPathName() }, 0, 0);
                break;
            case SlotChange::layoutImported:
                chooser.files.push_front (layoutFile.getFile());
                command ('o');
                break;
            case SlotChange::newLayout:
                command ('n');
                break;
        }
    }
};

TEST_P (BackupSlotChanges, StartNoUpdateAndSayWhy)
{
    const auto row = GetParam();

    start (Road::backup);
    if (row.step == BackupStep::pullAfterTheSlot)
    {
        runUntil ([this]
                  { return idle() || midway (Road::backup); });
        ASSERT_TRUE (manager().isPullRunning());
        changeSlot (row.action);
        runToTheEnd (Road::backup);
    }
    else
    {
        runUntil ([this]
                  { return idle(); });
        // Once: an import's own dialog comes up over the save dialog.
        bool changed = false;
        chooser.whileShown = [this, row, &changed]
        {
            if (! std::exchange (changed, true))
                changeSlot (row.action);
        };
        saveBackup();
        chooser.whileShown = {};
    }

    // The layout the user put in stays; no backup is saved, no update starts,
    // and one message says why.
    runPosted();
    const auto expected = row.action == SlotChange::newLayout ? Signature {} : signatureOf (openedLayout (0));
    EXPECT_EQ (projectSignatures()[7], expected);
    const auto shown = newMessages();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0], PopupTexts::backupCancelledForReplacedLayout);
    EXPECT_FALSE (backupFile.getFile().exists());
    EXPECT_EQ (ovra.rebootsForUpdate(), rebootsBefore);
    EXPECT_FALSE (firmwarePanel().isSavingLayouts());
    EXPECT_FALSE (firmwarePanel().isStarted());
    EXPECT_FALSE (main.getPullPopup().getProcessState());
    expectNothingLeftRunning();
    expectCanvasOnTheProjectTree();
}

INSTANTIATE_TEST_SUITE_P (, BackupSlotChanges, ::testing::Values (SlotChangeRow { SlotChange::layoutDropped, BackupStep::pullAfterTheSlot }, SlotChangeRow { SlotChange::layoutImported, BackupStep::pullAfterTheSlot }, SlotChangeRow { SlotChange::newLayout, BackupStep::pullAfterTheSlot }, SlotChangeRow { SlotChange::layoutDropped, BackupStep::saveDialogUp }, SlotChangeRow { SlotChange::layoutImported, BackupStep::saveDialogUp }, SlotChangeRow { SlotChange::newLayout, BackupStep::saveDialogUp }), [] (const ::testing::TestParamInfo<SlotChangeRow>& row)
                          { return nameOf (row.param); });

//==============================================================================
class BackupUnderKeys : public WholeProgram
    , public ::testing::WithParamInterface<BackupKeysRow>
{
protected:
    /** Delivers the key as the window does with the canvas focused: to the
        canvas, then to each component around it until one takes it. */
    void press (const juce::KeyPress& key)
    {
        for (juce::Component* target = &main.getCreationComponent().getPadLayout(); target != nullptr; target = target->getParentComponent())
            if (target->keyPressed (key))
                return;
    }

    void command (char letter, bool shift = false)
    {
        press (juce::KeyPress (letter, juce::ModifierKeys::commandModifier | (shift ? juce::ModifierKeys::shiftModifier : 0), 0));
    }

    void type (CanvasKeys keys)
    {
        switch (keys)
        {
            case CanvasKeys::selectAllThenDelete:
                command ('a');
                press (juce::KeyPress (juce::KeyPress::deleteKey));
                break;
            case CanvasKeys::selectAllThenBackspace:
                command ('a');
                press (juce::KeyPress (juce::KeyPress::backspaceKey));
                break;
            case CanvasKeys::paste:
                command ('v');
                break;
            case CanvasKeys::deleteUndoneAndRedone:
                command ('a');
                press (juce::KeyPress (juce::KeyPress::deleteKey));
                command ('z');
                command ('z', true);
                break;
        }
    }
};

TEST_P (BackupUnderKeys, LeaveTheControllersLayoutsInTheBackupFile)
{
    const auto row = GetParam();
    const auto shown = manager().getSelectedSlot();
    const auto shownBefore = manager().getSlotTree (shown);

    // A grid element of the shown layout is copied before the backup. The
    // controller holds a layout with room for a paste in the shown slot.
    auto& canvas = main.getCreationComponent().getPadLayout();
    const auto& elements = canvas.getElements();
    const auto gridElement = std::find_if (elements.begin(), elements.end(), [] (BaseElement* element)
                                           { return element->getElementTree().hasType (v6::GridElementInterface::treeIdentifer()); });
    ASSERT_NE (gridElement, elements.end());
    canvas.selectElement (*gridElement, false);
    command ('c');
    ovra.fileDump().storeFile ("LYT_0" + std::to_string (shown), samples::imageOf (samples::layoutOf (0, 3, shown)));

    const auto typeOnTheStoredSlot = [&]
    {
        ASSERT_NE (manager().getSlotTree (shown), shownBefore) << "the backup stored the shown slot";
        type (row.action);
        EXPECT_FALSE (projectRecord().layouts[static_cast<std::size_t> (shown)] == controllersOwn (shown)) << "the keys edited the layout";
    };

    start (Road::backup);
    if (row.step == BackupStep::pullAfterTheSlot)
    {
        runUntil ([this]
                  { return idle() || midway (Road::backup); });
        ASSERT_TRUE (manager().isPullRunning());
        typeOnTheStoredSlot();
        runToTheEnd (Road::backup);
    }
    else
    {
        runUntil ([this]
                  { return idle(); });
        chooser.whileShown = typeOnTheStoredSlot;
        saveBackup();
        chooser.whileShown = {};
    }
    settle();
    runPosted();

    // The file holds the controller's eight layouts, and the update starts.
    const auto saved = backupLayouts();
    ASSERT_EQ (saved.size(), 8u);
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_TRUE (saved[static_cast<std::size_t> (slot)] == controllersOwn (slot)) << "slot " << slot;
    const auto shownMessages = newMessages();
    EXPECT_TRUE (shownMessages.empty()) << shownMessages.front();
    EXPECT_EQ (ovra.rebootsForUpdate(), rebootsBefore + 1);
    EXPECT_FALSE (firmwarePanel().isSavingLayouts());

    // The editor keeps the user's edit, in the project tied to the backup
    // file and unsaved.
    EXPECT_FALSE (projectRecord().layouts[static_cast<std::size_t> (shown)] == controllersOwn (shown));
    EXPECT_EQ (manager().getProjectFile(), std::optional<juce::File> (backupFile.getFile()));
    EXPECT_TRUE (manager().isProjectUnsaved());
    expectNothingLeftRunning();
    expectCanvasOnTheProjectTree();
}

INSTANTIATE_TEST_SUITE_P (, BackupUnderKeys, ::testing::Values (BackupKeysRow { CanvasKeys::selectAllThenDelete, BackupStep::pullAfterTheSlot }, BackupKeysRow { CanvasKeys::selectAllThenBackspace, BackupStep::pullAfterTheSlot }, BackupKeysRow { CanvasKeys::paste, BackupStep::pullAfterTheSlot }, BackupKeysRow { CanvasKeys::deleteUndoneAndRedone, BackupStep::pullAfterTheSlot }, BackupKeysRow { CanvasKeys::selectAllThenDelete, BackupStep::saveDialogUp }, BackupKeysRow { CanvasKeys::selectAllThenBackspace, BackupStep::saveDialogUp }, BackupKeysRow { CanvasKeys::paste, BackupStep::saveDialogUp }, BackupKeysRow { CanvasKeys::deleteUndoneAndRedone, BackupStep::saveDialogUp }), [] (const ::testing::TestParamInfo<BackupKeysRow>& row)
                          { return nameOf (row.param); });

//==============================================================================
/** How late, after its packet's time-out, an answer comes: 1 ms, or 60 ms
    (longer than the packet time-out, shorter than the header time-out). */
class LateAnswer : public WholeProgram
    , public ::testing::WithParamInterface<std::uint32_t>
{
};

TEST_P (LateAnswer, IsNotTakenForTheNextLayout)
{
    const auto lateByMs = GetParam();

    // Eight layouts of many packets each.
    const juce::TemporaryFile largeFile { ".ovproj" };
    file_handler::writeTreeToFile (v6::OvraVekProjectInterface::createTreeFromDataStruct ("Large", samples::projectOf (40)), largeFile.getFile());
    ASSERT_TRUE (manager().loadProject (largeFile.getFile()));
    const auto pushed = projectRecord();

    // Answers take 2 ms to come back, as over a real port; the ACK of layout
    // 8's second packet comes late after that packet's time-out, and layout
    // 7's last packet arrives damaged.
    constexpr std::uint32_t portDelayMs = 2;
    ovra.toEditor().addFault ({ sim::PortFault::Kind::delay, {}, -1, portDelayMs });
    ovra.toEditor().addFault ({ sim::PortFault::Kind::delay, [] (const Bytes& m)
                                { return sim::isHandshake (m, sim::ackKind) && m[4] == 1; },
                                1,
                                sim::SimulatedController::packetTimeoutMs + lateByMs - portDelayMs });
    sim::PortFault damage;
    damage.kind = sim::PortFault::Kind::corrupt;
    damage.byteIndex = 7; // the first packed byte
    damage.matches = [lastPacket = std::optional<std::uint8_t>()] (const Bytes& m) mutable
    {
        if (sim::isFileDumpHeader (m))
        {
            const std::size_t length = m[10] | (m[11] << 7) | (m[12] << 14) | (static_cast<std::size_t> (m[13]) << 21);
            const std::string name (m.begin() + 14, m.end() - 1);
            lastPacket.reset();
            if (name == "LYTC06")
                lastPacket = static_cast<std::uint8_t> (((length + 111) / 112 - 1) & 0x7F);
        }
        return sim::isFileDumpPacket (m) && lastPacket == m[5];
    };
    ovra.fromEditor().addFault (damage);

    start (Road::push);
    runUntil ([this]
              { return idle(); },
              30000,
              1);
    runPosted();

    // Layout 8 was cancelled on its time-out; layout 7's damaged packet was
    // sent again.
    const auto missing = layoutsMissingOnTheController (pushed);
    EXPECT_EQ (missing, std::vector<int> { 8 });
    EXPECT_GT (handshakes (sim::nakKind, { &ovra.toEditor() }), 0);
    const auto shown = newMessages();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0], PopupTexts::layoutTransferFailed (missing));
}

INSTANTIATE_TEST_SUITE_P (, LateAnswer, ::testing::Values (1u, 60u), [] (const ::testing::TestParamInfo<std::uint32_t>& late)
                          { return "By" + std::to_string (late.param) + "Ms"; });

//==============================================================================
/** A pull started while a push runs: from the pull button once the guard
    after Push has run out, or from the firmware update's backup. */
[[maybe_unused]] std::ostream& operator<< (std::ostream& out, Road road)
{
    return out << nameOf (road);
}

class PullDuringAPush : public WholeProgram
    , public ::testing::WithParamInterface<Road>
{
};

TEST_P (PullDuringAPush, NamesTheLayoutsThePushDidNotSend)
{
    const auto road = GetParam();
    auto& toolBar = main.getCreationComponent().getToolCreationBar();
    const auto pushed = projectRecord();

    markStart();
    toolBar.getPushButton().onClick();
    runUntil ([this]
              { return idle() || midway (Road::push); });
    ASSERT_TRUE (manager().isPushRunning());

    if (road == Road::pull)
    {
        toolBar.getPullButton().onClick();
        EXPECT_TRUE (manager().isPushRunning()) << "the guard after Push holds the pull off";
        toolBar.timerCallback(); // the guard runs out
        toolBar.getPullButton().onClick();
    }
    else
    {
        startBackup();
    }
    ASSERT_TRUE (manager().isPullRunning());
    runToTheEnd (road);
    runPosted();

    const auto missing = layoutsMissingOnTheController (pushed);
    ASSERT_FALSE (missing.empty());
    const auto shown = newMessages();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0], PopupTexts::layoutsNotSentBeforePull (missing));
}

INSTANTIATE_TEST_SUITE_P (, PullDuringAPush, ::testing::Values (Road::pull, Road::backup), [] (const ::testing::TestParamInfo<Road>& road)
                          { return road.param == Road::pull ? "FromThePullButton" : "FromTheFirmwareBackup"; });

//==============================================================================
/** How a push stops short of sending every layout it was started for. */
enum class PushStop
{
    tooLargeInTheMiddle, // layout 5 is larger than the controller takes
    noTransferManager, // the controller never answers the data-format request
    linkLost, // the controller is unplugged in the middle of the push
    timeOut // the controller's File Dump side stays silent
};

/** Which road starts the push. */
enum class PushRoad
{
    pushButton, // the whole project, from the tool bar
    liveMode // the selected slot (layout 5), sent by live mode
};

struct PushStopRow
{
    PushRoad road;
    PushStop stop;
};

[[maybe_unused]] std::ostream& operator<< (std::ostream& out, const PushStopRow& row)
{
    const char* roads[] = { "PushButton", "LiveMode" };
    const char* stops[] = { "TooLargeInTheMiddle", "NoTransferManager", "LinkLost", "TimeOut" };
    return out << roads[static_cast<int> (row.road)] << stops[static_cast<int> (row.stop)];
}

/** The layouts a message names, as "Layout 5 ..." or "Layouts 4, 3 and 1 ...". */
std::set<int> layoutsNamedIn (const juce::String& message)
{
    std::set<int> named;
    for (auto rest = message; rest.contains ("Layout");)
    {
        rest = rest.fromFirstOccurrenceOf ("Layout", false, false);
        if (rest.startsWithChar ('s'))
            rest = rest.substring (1);

        for (juce::String separator = " "; rest.startsWith (separator) && juce::CharacterFunctions::isDigit (rest[separator.length()]);)
        {
            rest = rest.substring (separator.length());
            const auto digits = rest.initialSectionContainingOnly ("0123456789");
            named.insert (digits.getIntValue());
            rest = rest.substring (digits.length());
            separator = rest.startsWith (", ") ? ", " : " and ";
        }
    }
    return named;
}

class PushesThatStopShort : public WholeProgram
    , public ::testing::WithParamInterface<PushStopRow>
{
protected:
    static constexpr int middleSlot = 4;

    /** The controller comes back running its firmware but never says which
        data format it takes: the device link gives up asking and holds no
        transfer manager, while the push button stays enabled. */
    void loseTheTransferManager()
    {
        ovra.answersSubmodule = false;
        ovra.unplug();
        runUntil ([this]
                  { return link().getOvraStatus() != OvraStatus::Running; });
        ovra.plugIn();
        const auto pluggedIn = clock.now();
        runUntil ([&]
                  { return idle() && clock.now() - pluggedIn >= 3000u; });
        ASSERT_EQ (link().getOvraStatus(), OvraStatus::Running);
        ASSERT_EQ (link().getFileTransferMgr(), nullptr);
        ASSERT_TRUE (main.getCreationComponent().getToolCreationBar().getPushButton().isEnabled());
    }

    void putLargeLayoutInTheMiddle()
    {
        // About a hundred elements, within the element budget.
        const auto large = samples::layoutOf (30, 70, middleSlot);
        ASSERT_GT (samples::imageOf (large).size(), ProjectManager::maxImageSize);
        v6::OvraVekProjectInterface project (manager().getProjectTree());
        ASSERT_TRUE (project.fillLayoutInTree (v6::OvraVekLayoutInterface::createTreeFromDataStruct ("Large", LayoutUtils::ovraVekVersion, { large }), middleSlot));
    }

    void startPush (PushRoad road)
    {
        markStart();
        if (road == PushRoad::pushButton)
        {
            main.getCreationComponent().getToolCreationBar().getPushButton().onClick();
        }
        else
        {
            manager().enableLiveMode (true);
            manager().timerCallback (ProjectManager::liveTimerId);
        }
    }

    bool midway (PushRoad road)
    {
        // A live push sends one slot: any file on its way is the middle.
        return road == PushRoad::liveMode ? ovra.fileDump().isReceiving() : WholeProgram::midway (Road::push);
    }
};

TEST_P (PushesThatStopShort, NameEveryLayoutNotOnTheController)
{
    const auto row = GetParam();
    if (row.road == PushRoad::liveMode)
        selectSlot (middleSlot);

    switch (row.stop)
    {
        case PushStop::tooLargeInTheMiddle:
            putLargeLayoutInTheMiddle();
            break;
        case PushStop::noTransferManager:
            loseTheTransferManager();
            break;
        case PushStop::timeOut:
            ovra.fileDump().setSilent (true);
            break;
        case PushStop::linkLost:
            break;
    }
    const auto pushed = projectRecord();

    startPush (row.road);
    if (row.stop == PushStop::linkLost)
    {
        runUntil ([&]
                  { return idle() || midway (row.road); },
                  30000,
                  1);
        ASSERT_TRUE (manager().isPushRunning());
        ovra.unplug();
    }
    runUntil ([this]
              { return idle(); });
    settle();
    runPosted();
    manager().enableLiveMode (false);

    // Each layout the push was for and the controller does not hold is
    // named, and no other, in one alert.
    std::set<int> missing;
    for (const auto layout : layoutsMissingOnTheController (pushed))
        if (row.road == PushRoad::pushButton || layout == middleSlot + 1)
            missing.insert (layout);
    ASSERT_FALSE (missing.empty());

    const auto shown = newMessages();
    ASSERT_EQ (shown.size(), 1u) << "one alert after the push";
    EXPECT_EQ (layoutsNamedIn (shown[0]), missing) << shown[0];
    expectNothingLeftRunning();
}

INSTANTIATE_TEST_SUITE_P (, PushesThatStopShort, ::testing::Values (PushStopRow { PushRoad::pushButton, PushStop::tooLargeInTheMiddle }, PushStopRow { PushRoad::pushButton, PushStop::noTransferManager }, PushStopRow { PushRoad::pushButton, PushStop::linkLost }, PushStopRow { PushRoad::pushButton, PushStop::timeOut }, PushStopRow { PushRoad::liveMode, PushStop::tooLargeInTheMiddle }, PushStopRow { PushRoad::liveMode, PushStop::noTransferManager }, PushStopRow { PushRoad::liveMode, PushStop::linkLost }, PushStopRow { PushRoad::liveMode, PushStop::timeOut }), [] (const ::testing::TestParamInfo<PushStopRow>& row)
                          {
                              std::ostringstream name;
                              name << row.param;
                              return name.str(); });

//==============================================================================
/** What runs on the link when the user starts a firmware update (the file
    dropped, No to the backup). */
enum class Running
{
    pullWaiting, // a pull whose request the controller has not answered yet
    push, // the whole project, in the middle of a layout
    live // live mode, in the middle of the selected layout
};

[[maybe_unused]] std::ostream& operator<< (std::ostream& out, Running running)
{
    switch (running)
    {
        case Running::pullWaiting:
            return out << "PullWaitingForAnAnswer";
        case Running::push:
            return out << "Push";
        case Running::live:
            return out << "LiveSend";
    }
    return out;
}

class UpdateDuringATransfer : public WholeProgram
    , public ::testing::WithParamInterface<Running>
{
protected:
    std::size_t fileDumpPacketsSent()
    {
        const auto& log = ovra.fromEditor().sentMessages();
        return static_cast<std::size_t> (std::count_if (log.begin(), log.end(), [] (const Bytes& m)
                                                        { return sim::isFileDumpPacket (m); }));
    }

    void startTransfer (Running running)
    {
        switch (running)
        {
            case Running::pullWaiting:
                ovra.fileDump().setSilent (true);
                ASSERT_TRUE (manager().pullProject (false));
                manager().timerCallback (ProjectManager::pullRequestTimerId);
                settle();
                ASSERT_TRUE (manager().isPullRunning());
                ASSERT_TRUE (manager().isTimerRunning (ProjectManager::pullRetryTimerId));
                break;
            case Running::push:
                manager().pushProject();
                runUntil ([this]
                          { return idle() || midway (Road::push); });
                ASSERT_TRUE (manager().isPushRunning());
                break;
            case Running::live:
            {
                manager().enableLiveMode (true);
                manager().timerCallback (ProjectManager::liveTimerId);
                ASSERT_EQ (manager().getTransferKind(), ProjectManager::TransferKind::live);
                const auto before = fileDumpPacketsSent();
                settle ([&]
                        { return ovra.fileDump().isReceiving() && fileDumpPacketsSent() > before; });
                ASSERT_TRUE (ovra.fileDump().isReceiving());
                break;
            }
        }
    }

    /** Time passes 50 ms at a time: the link polls every 500 ms, the panel
        streams while it may, and every timer of the project manager that
        runs is fired. */
    void runTheUpdate (int ms)
    {
        for (int elapsed = 50; elapsed <= ms; elapsed += 50)
        {
            clock.advance (50);
            if (elapsed % 500 == 0)
                link().timerCallback();
            settle();
            for (int i = 0; i < 4 && firmwarePanel().isStreaming(); ++i)
            {
                firmwarePanel().timerCallback (OvraUpdateGUI::streamingTimer);
                settle();
            }
            for (const auto id : { ProjectManager::liveTimerId, ProjectManager::pullRequestTimerId, ProjectManager::pullRetryTimerId, ProjectManager::slotGuardTimerId })
                if (manager().isTimerRunning (id))
                {
                    EXPECT_EQ (id, ProjectManager::liveTimerId) << "a pull timer runs during the update";
                    manager().timerCallback (id);
                    settle();
                }
        }
    }
};

// The transfer is ended, on the wire where a file is on its way, and the user
// is told, before the controller is asked to reboot; the boot loader then
// receives the file's messages and nothing else, and nothing is retried.
TEST_P (UpdateDuringATransfer, EndsTheTransferAndTheBootLoaderReceivesTheFileAlone)
{
    const auto running = GetParam();
    markStart();
    startTransfer (running);

    firmwarePanel().onFilePicked (firmware.getFile());
    ASSERT_EQ (firmwarePanel().getOvraUpdateState(), OvraUpdateGUI::fileAccepted);
    alerts.answers.assign ({ 1, 0 }); // Ok to the question about music software, No to the backup
    firmwarePanel().updateFirmwareButtonClickCallback();
    ASSERT_TRUE (firmwarePanel().isStarted());
    EXPECT_TRUE (idle()) << "the transfer ends before the reboot request";
    EXPECT_FALSE (manager().isTimerRunning (ProjectManager::pullRequestTimerId));
    EXPECT_FALSE (manager().isTimerRunning (ProjectManager::pullRetryTimerId));
    EXPECT_EQ (link().getFileTransferMgr(), nullptr);
    settle();
    ASSERT_EQ (ovra.rebootsForUpdate(), rebootsBefore + 1);

    runTheUpdate (5000);
    EXPECT_EQ (firmwarePanel().getOvraUpdateState(), OvraUpdateGUI::finished);
    EXPECT_FALSE (firmwarePanel().hasUpdateFailed());
    EXPECT_EQ (ovra.firmwareReceived(), (std::vector<Bytes> { { 0xF0, 0x00, 0x21, 0x50, 0x10, 0x05, 0xF7 } }));
    EXPECT_TRUE (idle());

    // A file on its way was cancelled before the reboot request.
    const auto& sent = ovra.received();
    const auto reboot = std::find (sent.begin() + static_cast<std::ptrdiff_t> (sentBefore), sent.end(), sim::messageBytes (ovra_2::rebootForUpdate()));
    ASSERT_NE (reboot, sent.end());
    const Bytes cancel { 0xF0, 0x7E, 0x01, sim::cancelKind, 0x00, 0xF7 };
    if (running != Running::pullWaiting)
    {
        EXPECT_NE (std::find (sent.begin() + static_cast<std::ptrdiff_t> (sentBefore), reboot, cancel), reboot);
    }

    // The user is told as for any transfer that ended.
    runPosted();
    const auto shown = newMessages();
    if (running == Running::pullWaiting)
    {
        EXPECT_EQ (pullPanel().getText(), "Project pulling failed, please try again");
    }
    else
    {
        ASSERT_EQ (shown.size(), 1u);
        EXPECT_TRUE (shown[0].contains ("could not be sent to the controller")) << shown[0];
    }
}

INSTANTIATE_TEST_SUITE_P (, UpdateDuringATransfer, ::testing::Values (Running::pullWaiting, Running::push, Running::live), [] (const ::testing::TestParamInfo<Running>& row)
                          {
                              std::ostringstream name;
                              name << row.param;
                              return name.str(); });

//==============================================================================
/** A link on which each message from the controller takes this many ms. */
class SlowLink : public WholeProgram
    , public ::testing::WithParamInterface<std::uint32_t>
{
};

TEST_P (SlowLink, PullsALayoutOfTheLargestSizeWithOneRequest)
{
    // The largest layout image the controller takes: one grid element more
    // would not fit.
    constexpr int keyboards = 16;
    int gridElements = 0;
    while (samples::imageOf (samples::layoutOf (keyboards, gridElements + 1)).size() <= ProjectManager::maxImageSize)
        ++gridElements;
    const auto image = samples::imageOf (samples::layoutOf (keyboards, gridElements));
    ASSERT_GT (image.size(), ProjectManager::maxImageSize - 200);
    ovra.fileDump().storeFile ("LYT_07", image);

    ovra.toEditor().addFault ({ sim::PortFault::Kind::delay, {}, -1, GetParam() });
    start (Road::pull);
    runUntil ([this]
              { return idle(); },
              30000,
              1);
    runPosted();

    // The layout arrived whole, and the pull went on to its end.
    EXPECT_DOUBLE_EQ (pullPanel().getProgress(), 1.0);
    const auto shown = newMessages();
    EXPECT_TRUE (shown.empty()) << shown.front();
    const auto stored = projectRecord().layouts.at (7);
    EXPECT_EQ (stored.gridElements.size(), static_cast<std::size_t> (gridElements));
    EXPECT_TRUE (stored == controllersOwn (7));

    // The controller was asked for it once.
    const auto request = sim::messageBytes (ovra_2::layoutPullRequest (7));
    EXPECT_EQ (std::count (ovra.received().begin() + static_cast<std::ptrdiff_t> (sentBefore), ovra.received().end(), request), 1);
}

INSTANTIATE_TEST_SUITE_P (, SlowLink, ::testing::Values (8u, 15u), [] (const ::testing::TestParamInfo<std::uint32_t>& delay)
                          { return "MessagesTake" + std::to_string (delay.param) + "Ms"; });
//==============================================================================
/** How a pull or a backup stops part way, after storing some slots. */
enum class PartWayStop
{
    slotNeverAnswers, // slots 8 to 5 arrive, slot 4 never answers
    unplugged, // the controller vanishes after the first slot
    userCancel, // a pull: the user presses Push; a backup: the save dialog is cancelled
    damagedImage // slot 5 answers with an image that does not read
};

struct PartWayRow
{
    Road road;
    PartWayStop stop;
};

std::string nameOf (const PartWayRow& row)
{
    const char* stops[] = { "SlotNeverAnswers", "Unplugged", "UserCancel", "DamagedImage" };
    return std::string (nameOf (row.road)) + stops[static_cast<int> (row.stop)];
}

[[maybe_unused]] std::ostream& operator<< (std::ostream& out, const PartWayRow& row)
{
    return out << nameOf (row);
}

class PartWayPulls : public WholeProgram
    , public ::testing::WithParamInterface<PartWayRow>
{
protected:
    /** The layouts (numbered 8 down to 1) that no longer hold what the
        opened project gave them, and those that still do. */
    std::pair<std::vector<int>, std::vector<int>> replacedAndUnchanged()
    {
        std::pair<std::vector<int>, std::vector<int>> layouts;
        const auto signatures = projectSignatures();
        for (int slot = 7; slot >= 0; --slot)
            (signatures[static_cast<std::size_t> (slot)] == signatureOf (openedLayout (slot)) ? layouts.second : layouts.first).push_back (slot + 1);
        return layouts;
    }
};

TEST_P (PartWayPulls, LeaveTheProjectUnsavedAndNameTheReplacedLayouts)
{
    const auto row = GetParam();

    // A saved project of other layouts than the controller's.
    ASSERT_TRUE (manager().loadProject (openedFile.getFile()));
    ASSERT_FALSE (manager().isProjectUnsaved());

    auto& files = ovra.fileDump();
    if (row.stop == PartWayStop::slotNeverAnswers)
    {
        files.queueRequestReaction (sim::SimulatedController::Reaction::answer, 4);
        files.queueRequestReaction (sim::SimulatedController::Reaction::silence, 10);
    }
    if (row.stop == PartWayStop::damagedImage)
    {
        auto damaged = samples::imageOf (controllerLayout (4));
        damaged.resize (damaged.size() / 2);
        files.storeFile ("LYT_04", damaged);
    }

    start (row.road);
    // The backup's questions are answered; what follows is declined.
    alerts.defaultAnswer = 0;

    if (row.stop == PartWayStop::unplugged || (row.stop == PartWayStop::userCancel && row.road == Road::pull))
    {
        runUntil ([&]
                  { return idle() || midway (row.road); });
        ASSERT_TRUE (manager().isPullRunning());
        if (row.stop == PartWayStop::unplugged)
            ovra.unplug();
        else
            main.getCreationComponent().getToolCreationBar().getPushButton().onClick();
    }

    runUntil ([this]
              { return idle(); });
    if (row.road == Road::backup && row.stop != PartWayStop::userCancel)
        saveBackup();
    settle();
    runPosted();

    // Each slot stored holds another layout than the project's file: the
    // project is unsaved, and the user is told which layouts changed.
    const auto [replaced, unchanged] = replacedAndUnchanged();
    ASSERT_FALSE (replaced.empty());
    EXPECT_TRUE (manager().isProjectUnsaved());

    const auto shown = newMessages();
    if (row.stop == PartWayStop::slotNeverAnswers)
    {
        EXPECT_EQ (replaced, (std::vector<int> { 8, 7, 6, 5 }));
        ASSERT_FALSE (shown.empty());
        EXPECT_EQ (shown[0], "Project pulling failed, please try again.\n Layouts 8, 7, 6 and 5 were replaced by the layouts of the controller, and the project is not saved. Layouts 4, 3, 2 and 1 were not changed.");
    }
    switch (row.stop)
    {
        case PartWayStop::slotNeverAnswers:
        case PartWayStop::unplugged:
            ASSERT_EQ (shown.size(), 1u);
            EXPECT_EQ (shown[0], PopupTexts::pullFailedPartWay (replaced, unchanged));
            break;
        case PartWayStop::userCancel:
            if (row.road == Road::pull)
            {
                ASSERT_EQ (shown.size(), 1u);
                EXPECT_EQ (shown[0], PopupTexts::pullFailedPartWay (replaced, unchanged));
            }
            else
            {
                EXPECT_TRUE (shown.empty()) << shown.front();
            }
            break;
        case PartWayStop::damagedImage:
            if (row.road == Road::pull)
            {
                ASSERT_EQ (shown.size(), 1u);
                EXPECT_EQ (shown[0], PopupTexts::layoutsNotRead ({ 5 }));
            }
            else
            {
                EXPECT_TRUE (shown.empty()) << shown.front();
                EXPECT_EQ (alerts.shown.back().message, PopupTexts::incompleteBackup ({ 5 }));
            }
            break;
    }

    // Closing the window asks, and Cancel keeps it open.
    const auto asked = alerts.shown.size();
    EXPECT_FALSE (manager().alertProjectNeedSaveBeforeExit());
    ASSERT_EQ (alerts.shown.size(), asked + 1);
    EXPECT_EQ (alerts.shown.back().message, PopupTexts::unsavedProjectExit);

    // No update starts from a backup that stopped part way.
    EXPECT_EQ (ovra.rebootsForUpdate(), rebootsBefore);
    EXPECT_FALSE (firmwarePanel().isStarted());
    EXPECT_FALSE (firmwarePanel().isSavingLayouts());
    EXPECT_FALSE (backupFile.getFile().exists());
    expectNothingLeftRunning();
    expectCanvasOnTheProjectTree();
}

INSTANTIATE_TEST_SUITE_P (, PartWayPulls, ::testing::Values (PartWayRow { Road::pull, PartWayStop::slotNeverAnswers }, PartWayRow { Road::pull, PartWayStop::unplugged }, PartWayRow { Road::pull, PartWayStop::userCancel }, PartWayRow { Road::pull, PartWayStop::damagedImage }, PartWayRow { Road::backup, PartWayStop::slotNeverAnswers }, PartWayRow { Road::backup, PartWayStop::unplugged }, PartWayRow { Road::backup, PartWayStop::userCancel }, PartWayRow { Road::backup, PartWayStop::damagedImage }), [] (const ::testing::TestParamInfo<PartWayRow>& row)
                          { return nameOf (row.param); });

//==============================================================================
/** The controller's slot 6 holds a layout of data version 5: the layout of
    legacy_layout_v5.ovk, with its pixel-canvas keyboard, which the current
    records have no kind for, or without it. Or a layout of data version 6
    with a sequencer grid element, which the layout tree has no node for, or
    without it. */
struct OlderLayoutRow
{
    Road road;
    bool elementLeftOut;
    int answer; // to the backup's question, when it asks
    int dataVersion = 5;
};

std::string nameOf (const OlderLayoutRow& row)
{
    const auto leftOut = row.dataVersion == 5 ? "WithAKeyboardLeftOut" : "WithASequencerLeftOut";
    return std::string (nameOf (row.road)) + (row.dataVersion == 5 ? "" : "Version6") + (row.elementLeftOut ? leftOut : "WithNothingLeftOut") + (row.answer == 1 ? "" : "AnsweredNo");
}

[[maybe_unused]] std::ostream& operator<< (std::ostream& out, const OlderLayoutRow& row)
{
    return out << nameOf (row);
}

class OlderLayoutsPulled : public WholeProgram
    , public ::testing::WithParamInterface<OlderLayoutRow>
{
protected:
    /** The image of the version-5 record that the file's layout reads into. */
    static Bytes versionFiveImage (bool withPixelCanvas)
    {
        const auto root = file_handler::parseXMLFromFile (juce::File (OVRA_TEST_DATA_DIR).getChildFile ("legacy_layout_v5.ovk"));
        auto record = std::make_unique<data_structure::v5::Layout>();
        vt_struct::v5::LayoutInterface::createDataStruct (file_handler::firstRevisionContent (root), *record);
        EXPECT_EQ (record->numKeyboards, 2) << "a chromatic keyboard, then the pixel canvas";
        if (! withPixelCanvas)
            record->numKeyboards = 1;
        const auto bytes = data_structure::helpers::bytesOf (*record);
        return Bytes (bytes.begin(), bytes.end());
    }

    /** A version-6 image of a keyboard and three grid elements, and a
        sequencer grid element after them when asked. */
    static Bytes versionSixImage (bool withSequencer)
    {
        auto layout = samples::layoutOf (1, 3);
        if (withSequencer)
            layout.gridElements.push_back (data_structure::v6::GridElement::makeSequencer (samples::geometry (0, 0, 6, 21), 9, 2, { 0, 1, 1, 0 }));
        return samples::imageOf (layout);
    }

    static Bytes imageOf (const OlderLayoutRow& row)
    {
        return row.dataVersion == 5 ? versionFiveImage (row.elementLeftOut) : versionSixImage (row.elementLeftOut);
    }
};

TEST_P (OlderLayoutsPulled, TellWhatWasLeftOutAndTheBackupAsksBeforeTheUpdate)
{
    const auto row = GetParam();
    ovra.fileDump().storeFile ("LYT_05", imageOf (row));

    start (row.road);
    const auto questionsBefore = alerts.shown.size();
    alerts.defaultAnswer = row.answer;
    runToTheEnd (row.road);
    settle();
    runPosted();

    // What the slot lost is said as opening a file says it, for layout 6.
    const auto report = row.dataVersion == 5 ? LoadReport { .keyboardsWithoutKind = 1 } : LoadReport { .gridElementsWithoutKind = 1 };
    const std::vector<std::pair<int, LoadReport>> leftOut { { 6, report } };
    std::vector<juce::String> questions;
    for (auto i = questionsBefore; i < alerts.shown.size(); ++i)
        if (alerts.shown[i].kind != AlertKind::information)
            questions.push_back (alerts.shown[i].message);
    const auto shown = newMessages();

    if (row.road == Road::pull)
    {
        EXPECT_TRUE (questions.empty());
        if (row.elementLeftOut)
        {
            ASSERT_EQ (shown.size(), 1u);
            EXPECT_EQ (shown[0], PopupTexts::pulledLayoutsIncomplete ({}, leftOut));
            const juce::String element = row.dataVersion == 5 ? "keyboard" : "grid element";
            EXPECT_TRUE (shown[0].startsWith ("Some content of layout 6 pulled from the controller cannot be kept by this version and was left out:\n- 1 " + element + " of a kind")) << shown[0];
        }
        else
        {
            EXPECT_TRUE (shown.empty()) << shown.front();
        }
        EXPECT_EQ (projectSignatures()[5], Signature (1, 3));
        return;
    }

    // The backup asks before the update only when something was left out.
    EXPECT_TRUE (shown.empty()) << shown.front();
    if (row.elementLeftOut)
    {
        ASSERT_EQ (questions.size(), 1u);
        EXPECT_EQ (questions[0], PopupTexts::incompleteBackup ({}, leftOut));
    }
    else
    {
        EXPECT_TRUE (questions.empty()) << questions.front();
    }

    EXPECT_FALSE (firmwarePanel().isSavingLayouts());
    if (row.answer == 1)
    {
        EXPECT_EQ (ovra.rebootsForUpdate(), rebootsBefore + 1);
        const auto saved = backupLayouts();
        ASSERT_EQ (saved.size(), 8u);
        EXPECT_EQ (signatureOf (saved[5]), Signature (1, 3));
    }
    else
    {
        EXPECT_EQ (ovra.rebootsForUpdate(), rebootsBefore);
        EXPECT_FALSE (firmwarePanel().isStarted());
        EXPECT_FALSE (backupFile.getFile().exists());
    }
    expectNothingLeftRunning();
}

INSTANTIATE_TEST_SUITE_P (, OlderLayoutsPulled, ::testing::Values (OlderLayoutRow { Road::backup, true, 0 }, OlderLayoutRow { Road::backup, true, 1 }, OlderLayoutRow { Road::backup, false, 1 }, OlderLayoutRow { Road::pull, true, 1 }, OlderLayoutRow { Road::pull, false, 1 }, OlderLayoutRow { Road::backup, true, 0, 6 }, OlderLayoutRow { Road::backup, true, 1, 6 }, OlderLayoutRow { Road::backup, false, 1, 6 }, OlderLayoutRow { Road::pull, true, 1, 6 }, OlderLayoutRow { Road::pull, false, 1, 6 }), [] (const ::testing::TestParamInfo<OlderLayoutRow>& row)
                          { return nameOf (row.param); });

//==============================================================================
/** A push while the controller's answer to the data-format version request
    comes a second time, late (a slow controller answers the request and its
    repeat), and the same push with the answer once. */
class PushWhileTheVersionAnswerComes : public WholeProgram
    , public ::testing::WithParamInterface<int>
{
};

TEST_P (PushWhileTheVersionAnswerComes, SendsEveryLayoutWithoutAlert)
{
    const auto answers = GetParam();
    const auto settingsRequest = sim::messageBytes (ovra_2::settingsFileRequest());
    const auto pushed = projectRecord();
    markStart();
    const auto asked = ovra.countReceived (settingsRequest);

    manager().pushProject();
    runUntil ([this]
              { return idle() || midway (Road::push); });
    ASSERT_TRUE (manager().isPushRunning());

    if (answers == 2)
        ovra.play ({ 0xF0, 0x00, 0x21, 0x50, 0x00, 0x02, 0x00, 0x01, 0x40, 0x02, static_cast<std::uint8_t> (ovra.submodule.prefix), ovra.submodule.major, ovra.submodule.minor, ovra.submodule.patch, 0xF7 });

    runToTheEnd (Road::push);
    expectReported (Road::push, Outcome::success);
    EXPECT_TRUE (layoutsMissingOnTheController (pushed).empty());
    EXPECT_EQ (ovra.countReceived (settingsRequest), asked) << "nothing is asked for again";
}

INSTANTIATE_TEST_SUITE_P (, PushWhileTheVersionAnswerComes, ::testing::Values (1, 2), [] (const ::testing::TestParamInfo<int>& row)
                          { return row.param == 2 ? "TwiceOnceLate" : "Once"; });

//==============================================================================
/** Controllers that keep an exchange alive without ever finishing it. */
TEST_F (WholeProgram, APullWhoseAnswerKeepsStartingOverFailsWithinItsBound)
{
    // Slot 8's answer stalls after three packets; 100 ms after each of its
    // own time-outs the controller starts the same file again from its
    // header. Each header and packet that arrives restarts the retry timer.
    std::uint32_t lastArrival = 0;
    ovra.toEditor().addFault ({ sim::PortFault::Kind::drop, [&] (const Bytes& m)
                                {
                                    const bool arrives = sim::isFileDumpHeader (m) || (sim::isFileDumpPacket (m) && m[5] < 3);
                                    if (arrives)
                                        lastArrival = clock.now();
                                    return ! arrives && sim::isFileDumpPacket (m); },
                                -1 });
    ovra.fileDump().setStartsOverAfterTimeOut (100);

    const auto project = projectSignatures();
    start (Road::pull);
    const auto started = clock.now();
    std::uint32_t restartSeen = lastArrival;
    runUntil ([this]
              { return idle(); },
              120000,
              10,
              [&]
              { return std::exchange (restartSeen, lastArrival) != lastArrival; });
    runPosted();

    // It failed as a slot that never answers fails, after a few tries of
    // the slot's time each.
    EXPECT_LE (clock.now() - started, static_cast<std::uint32_t> (3 * ProjectManager::slotExchangeLimitMs + 2000));
    const auto request = sim::messageBytes (ovra_2::layoutPullRequest (7));
    EXPECT_EQ (std::count (ovra.received().begin() + static_cast<std::ptrdiff_t> (sentBefore), ovra.received().end(), request), 3);
    EXPECT_EQ (pullPanel().getText(), "Project pulling failed, please try again");
    EXPECT_EQ (projectSignatures(), project) << "nothing was stored";
    expectNothingLeftRunning();

    // A controller that answers whole is pulled again.
    ovra.toEditor().clearFaults();
    ovra.fileDump().setStartsOverAfterTimeOut (std::nullopt);
    const auto failedAt = clock.now();
    runUntil ([&]
              { return clock.now() - failedAt >= 1000u; });
    start (Road::pull);
    runToTheEnd (Road::pull);
    expectReported (Road::pull, Outcome::success);
}

TEST_F (WholeProgram, APushTheControllerHoldsWithWaitEndsAndNamesTheLayoutNotSent)
{
    // The controller asks the editor to wait for the first file's header,
    // and then says nothing more about it.
    ovra.fileDump().queueReaction (sim::SimulatedController::Reaction::wait);
    const auto pushed = projectRecord();
    start (Road::push);
    runUntil ([this]
              { return idle(); },
              2 * ProjectManager::slotExchangeLimitMs);
    settle();
    runPosted();

    const auto shown = newMessages();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (layoutsNamedIn (shown[0]), std::set<int> { 8 }) << shown[0];
    EXPECT_EQ (layoutsMissingOnTheController (pushed), std::vector<int> { 8 });
    expectNothingLeftRunning();
}

//==============================================================================
/** The controller's ports are renamed in the system's MIDI set-up, under the
    same identifiers, while it runs its firmware: the link opens them again
    under their new name and finds the controller afresh. */
class RenamedPorts : public WholeProgram
    , public ::testing::WithParamInterface<Road>
{
};

TEST_P (RenamedPorts, StillReachTheController)
{
    const auto opened = ports.getOpenCount ("ovra-out");
    ovra.renamePorts ("Ovra 2 Studio");
    runUntil ([&]
              { return ports.getOpenCount ("ovra-out") > opened; });
    const auto reopened = clock.now();
    runUntil ([&]
              { return clock.now() - reopened >= 5000u && idle(); });
    ASSERT_EQ (link().getOvraStatus(), OvraStatus::Running);
    ASSERT_NE (link().getFileTransferMgr(), nullptr);

    const auto road = GetParam();
    const auto pushed = projectRecord();
    start (road);
    runToTheEnd (road);
    expectReported (road, Outcome::success);
    if (road == Road::push)
    {
        EXPECT_TRUE (layoutsMissingOnTheController (pushed).empty());
    }
}

INSTANTIATE_TEST_SUITE_P (, RenamedPorts, ::testing::Values (Road::push, Road::pull), [] (const ::testing::TestParamInfo<Road>& road)
                          { return nameOf (road.param); });
} // namespace transfer_faults_tests
