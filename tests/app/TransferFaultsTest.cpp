// Faults injected into the exchanges with the controller, over the whole
// program on simulated ports. Whatever goes wrong, each exchange ends in a
// success or a failure the user is told about, leaves nothing running, keeps
// the canvas on the tree the project holds, and a fresh exchange afterwards
// works.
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
#include <app/TextTables.h>
#include <canvas/BaseElement.h>
#include <device/midi_parsing_ovra_2.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace transfer_faults_tests
{
using sim::Bytes;
using sim::SimulatedOvra2;

enum class Road
{
    push, // the whole project, slots 7 down to 0
    pull // the whole project, slots 7 down to 0
};

enum class Fault
{
    noAnswer, // the controller's File Dump side stays silent
    nak, // the controller refuses with NAK (twice for a push, once for a request)
    cancel, // the controller cancels (the first file pushed, the first request)
    corruptPacket, // one data packet arrives with a wrong byte
    unplugged, // the controller vanishes in the middle of the exchange
    returnsInBootloader // it vanishes and comes back running its boot loader
};

enum class Outcome
{
    success,
    failure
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
    }
    return "";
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

/** The whole program on simulated ports, with a controller running its
    firmware that holds eight layouts, connected and pulled once. Time is a
    manual clock; the project manager's pull timers are fired by hand as time
    passes, its alerts and dialogs are answered by recorders (Ok to every
    question). */
class TransferFaults : public ::testing::TestWithParam<FaultRow>
{
protected:
    TransferFaults()
    {
        alerts.defaultAnswer = 1;
        ovra.submodule = { 'V', 6, 0, 0, {} };
        for (int slot = 0; slot < 8; ++slot)
            ovra.fileDump().storeFile ("LYT_0" + std::to_string (slot), samples::imageOf (samples::layoutOf (1 + slot % 3, 4 + slot, slot)));

        connect();
        selectSlot (7);
    }

    ProjectManager& manager() { return main.getProjectManager(); }
    MidiSysexInterface& link() { return main.getDeviceLink(); }
    ProjectPullComponent& pullPanel() { return main.getPullPopup().getPullComponent(); }

    void settle (const std::function<bool()>& until = {})
    {
        ASSERT_TRUE (sim::settleExchange (ovra, link(), until)) << "the exchange never settled";
    }

    /** Lets time pass 50 ms at a time, with the device link's poll every
        500 ms and the pull's retry every 1000 ms, the pull's next request
        going out at once, until done holds. */
    void runUntil (const std::function<bool()>& done, int maxMs = 30000)
    {
        for (int elapsed = 0; elapsed <= maxMs;)
        {
            settle (done);
            if (done())
                return;

            if (manager().isTimerRunning (ProjectManager::pullRequestTimerId))
            {
                manager().timerCallback (ProjectManager::pullRequestTimerId);
                continue;
            }

            clock.advance (50);
            elapsed += 50;
            if (elapsed % 500 == 0)
                link().timerCallback();
            if (elapsed % 1000 == 0 && manager().isTimerRunning (ProjectManager::pullRetryTimerId))
                manager().timerCallback (ProjectManager::pullRetryTimerId);
        }
        FAIL() << "still running after " << maxMs << " ms";
    }

    bool idle() { return manager().getTransferKind() == ProjectManager::TransferKind::idle; }

    /** Plugs the controller in running its firmware (unless it is) and lets
        the automatic pull that its start sets off run to its end. */
    void connect()
    {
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

    //==============================================================================
    void start (Road road)
    {
        alertsBefore = alerts.shown.size();
        sentBefore = ovra.received().size();
        ovra.toEditor().clearLog();
        ovra.fromEditor().clearLog();

        switch (road)
        {
            case Road::push:
                manager().pushProject();
                break;
            case Road::pull:
                ASSERT_TRUE (manager().pullProject (false));
                break;
        }
    }

    /** True in the middle of the exchange: after its first slot. */
    bool midway (Road road)
    {
        switch (road)
        {
            case Road::push:
                return ovra.fileDump().isReceiving() && ovra.fileDump().receivedFiles().count ("LYTC07") > 0;
            case Road::pull:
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
            default:
                break;
        }
    }

    /** The fault was met: the NAK or CANCEL it causes went by, either way. */
    void expectFaultMet (Fault fault)
    {
        const auto handshakes = [this] (std::uint8_t kind)
        {
            int count = 0;
            for (const auto* port : { &ovra.toEditor(), &ovra.fromEditor() })
                for (const auto& m : port->sentMessages())
                    count += sim::isHandshake (m, kind) ? 1 : 0;
            return count;
        };

        switch (fault)
        {
            case Fault::nak:
            case Fault::corruptPacket:
                EXPECT_GT (handshakes (sim::nakKind), 0);
                break;
            case Fault::cancel:
                EXPECT_GT (handshakes (sim::cancelKind), 0);
                break;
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
                else
                {
                    ASSERT_EQ (shown.size(), 1u) << "one alert names the layouts not sent";
                    EXPECT_TRUE (shown[0].contains ("could not be sent to the controller")) << shown[0];
                }
                break;
            }
            case Road::pull:
                EXPECT_TRUE (shown.empty()) << shown.front();
                if (outcome == Outcome::success)
                    EXPECT_DOUBLE_EQ (pullPanel().getProgress(), 1.0);
                else
                    EXPECT_EQ (pullPanel().getText(), "Project pulling failed, please try again");
                break;
        }
    }

    void expectNothingLeftRunning()
    {
        EXPECT_TRUE (idle());
        EXPECT_FALSE (manager().isPushRunning());
        EXPECT_FALSE (manager().isPullRunning());
        EXPECT_FALSE (manager().isTimerRunning (ProjectManager::pullRequestTimerId));
        EXPECT_FALSE (manager().isTimerRunning (ProjectManager::pullRetryTimerId));
    }

    void expectCanvasOnTheProjectTree()
    {
        const auto slot = manager().getSlotTree (manager().getSelectedSlot());
        EXPECT_EQ (manager().getLayoutManager().getGlobalLayoutTree(), slot);

        const auto& elements = main.getCreationComponent().getPadLayout().getElements();
        EXPECT_FALSE (elements.isEmpty());
        for (auto* element : elements)
            EXPECT_TRUE (element->getElementTree().isAChildOf (slot));
    }

    RecordingAlerts alerts;
    ScriptedFileChooser chooser;
    sim::ManualClock clock;
    sim::SimPortLayer ports;
    SimulatedOvra2 ovra { ports, clock };
    MainComponent main { ports, [this]
                         { return clock.now(); } };
    std::size_t alertsBefore = 0, sentBefore = 0;
};

TEST_P (TransferFaults, EndsReportedAndAFreshTransferSucceeds)
{
    const auto row = GetParam();

    setUp (row.road, row.fault);
    start (row.road);
    runUntil ([&]
              { return idle() || midway (row.road); });
    injectMidway (row.fault);
    runUntil ([this]
              { return idle(); });

    expectFaultMet (row.fault);
    expectReported (row.road, row.expected);
    expectNothingLeftRunning();
    expectCanvasOnTheProjectTree();

    // The controller comes back running its firmware and is pulled, then the
    // same exchange goes through.
    removeFaults();
    connect();
    start (row.road);
    runUntil ([this]
              { return idle(); });
    expectReported (row.road, Outcome::success);
    expectNothingLeftRunning();
    expectCanvasOnTheProjectTree();
}

INSTANTIATE_TEST_SUITE_P (, TransferFaults, ::testing::Values (FaultRow { Road::push, Fault::noAnswer, Outcome::failure }, FaultRow { Road::push, Fault::nak, Outcome::success }, FaultRow { Road::push, Fault::cancel, Outcome::failure }, FaultRow { Road::push, Fault::corruptPacket, Outcome::success }, FaultRow { Road::push, Fault::unplugged, Outcome::failure }, FaultRow { Road::push, Fault::returnsInBootloader, Outcome::failure }, FaultRow { Road::pull, Fault::noAnswer, Outcome::failure }, FaultRow { Road::pull, Fault::nak, Outcome::success }, FaultRow { Road::pull, Fault::cancel, Outcome::success }, FaultRow { Road::pull, Fault::corruptPacket, Outcome::success }, FaultRow { Road::pull, Fault::unplugged, Outcome::failure }, FaultRow { Road::pull, Fault::returnsInBootloader, Outcome::failure }), [] (const ::testing::TestParamInfo<FaultRow>& row)
                          { return std::string (nameOf (row.param.road)) + nameOf (row.param.fault); });

//==============================================================================
/** A push started while another send is still on its way to the controller. */
class PushOverASendInFlight : public TransferFaults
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
} // namespace transfer_faults_tests
