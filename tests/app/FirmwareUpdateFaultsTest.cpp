#include "app/FirmwareUpdateFixture.h"

#include <app/TextTables.h>

namespace firmware_update_faults_tests
{
using namespace firmware_update_test;
using State = OvraUpdateGUI::OvraUpdateState;

enum class Fault
{
    noAnswer, // the controller obeys the reboot, but none of its answers arrive
    nak, // the boot loader sends a File Dump NAK mid-stream
    cancel, // ... or a CANCEL
    corruptedAnswer, // the boot loader's first state answer arrives corrupted
    unplugged, // the controller is unplugged mid-stream
    otherMode, // after the reboot request it returns running its firmware
    unpluggedAtTheEnd, // unplugged before its last messages, within one poll
    otherPortsAtTheEnd // ... or back in its firmware under other ports
};

struct Case
{
    const char* name;
    Fault fault;
    bool succeeds;
};

const Case cases[] = {
    { "noAnswer", Fault::noAnswer, false },
    // The boot loader takes the file without handshakes: NAK and CANCEL are
    // not part of the stream, and a lost answer is asked for again.
    { "nak", Fault::nak, true },
    { "cancel", Fault::cancel, true },
    { "corruptedAnswer", Fault::corruptedAnswer, true },
    { "unplugged", Fault::unplugged, false },
    { "otherMode", Fault::otherMode, false },
    { "unpluggedAtTheEnd", Fault::unpluggedAtTheEnd, false },
    { "otherPortsAtTheEnd", Fault::otherPortsAtTheEnd, false },
};

class FirmwareUpdateFaults : public FirmwareUpdate
    , public ::testing::WithParamInterface<Case>
{
protected:
    /** Drops the file and confirms the start without a backup. */
    void startUpdate()
    {
        panel.filesDropped ({ firmwareFile.getFullPathName() }, 0, 0);
        ASSERT_EQ (panel.getOvraUpdateState(), State::fileAccepted);
        startWithAnswers ({ 1, 0 });
        ASSERT_TRUE (panel.isStarted());
        settle();
    }

    /** Streaming ticks until the update has ended (or a generous limit). */
    void streamToTheEnd()
    {
        for (int i = 0; i < 20 && panel.isStreaming(); ++i)
            tick (1);
    }

    void expectNothingLeftRunning()
    {
        EXPECT_EQ (panel.getUpdateStep(), OvraUpdateGUI::UpdateStep::none);
        EXPECT_FALSE (panel.isStarted());
        EXPECT_FALSE (panel.isStreaming());
        EXPECT_FALSE (panel.isSavingLayouts());
        EXPECT_FALSE (panel.holdsFirmwareFile());
        EXPECT_FALSE (panel.isTimerRunning (OvraUpdateGUI::streamingTimer));
        EXPECT_FALSE (panel.isTimerRunning (OvraUpdateGUI::rebootTimer));
    }
};

TEST_P (FirmwareUpdateFaults, EndsReportedWithNothingLeftSetAndAFreshUpdateSucceeds)
{
    const auto& c = GetParam();
    const std::vector<Bytes> nak { { 0xF0, 0x7E, 0x40, 0x7E, 0x00, 0xF7 } };
    const std::vector<Bytes> cancel { { 0xF0, 0x7E, 0x40, 0x7D, 0x00, 0xF7 } };

    connect();
    if (c.fault == Fault::corruptedAnswer)
        ovra.toEditor().addFault ({ sim::PortFault::Kind::corrupt, [] (const Bytes& m)
                                    { return m.size() == 12 && m[9] == 0x01; },
                                    1,
                                    0,
                                    3,
                                    0x01 });
    startUpdate();
    ASSERT_EQ (ovra.rebootsForUpdate(), 1);

    switch (c.fault)
    {
        case Fault::noAnswer:
            ovra.toEditor().addFault ({ sim::PortFault::Kind::drop, {}, -1 });
            poll (6);
            ASSERT_TRUE (panel.isStarted());
            panel.timerCallback (OvraUpdateGUI::rebootTimer); // the wait for the boot loader ends
            ovra.toEditor().clearFaults();
            break;

        case Fault::nak:
        case Fault::cancel:
            waitForBootloader();
            tick (2);
            ovra.play (c.fault == Fault::nak ? nak[0] : cancel[0]);
            settle();
            streamToTheEnd();
            break;

        case Fault::corruptedAnswer:
            waitForBootloader();
            streamToTheEnd();
            break;

        case Fault::unplugged:
            waitForBootloader();
            tick (2);
            ovra.unplug();
            poll (2);
            ovra.plugIn();
            break;

        case Fault::otherMode:
            ovra.unplug();
            poll (2);
            ovra.plugIn();
            break;

        case Fault::unpluggedAtTheEnd:
        case Fault::otherPortsAtTheEnd:
            // The ports change between two polls: the last two messages and
            // the tick after them go before the link has noticed.
            waitForBootloader();
            tick (3);
            if (c.fault == Fault::unpluggedAtTheEnd)
                ovra.unplug();
            else
                ovra.plugIn ({ SimulatedOvra2::editorPorts() });
            tick (3);
            EXPECT_NE (panel.getOvraUpdateState(), State::finished) << "messages that reached no port were counted";
            EXPECT_TRUE (panel.hasUpdateFailed());
            poll (2);
            if (c.fault == Fault::unpluggedAtTheEnd)
                ovra.plugIn();
            break;
    }
    poll (4);

    expectNothingLeftRunning();
    if (c.succeeds)
    {
        EXPECT_EQ (panel.getOvraUpdateState(), State::finished);
        EXPECT_FALSE (panel.hasUpdateFailed());
        EXPECT_EQ (ovra.firmwareReceived(), firmwareMessages());
    }
    else
    {
        EXPECT_NE (panel.getOvraUpdateState(), State::finished);
        EXPECT_NE (panel.getOvraUpdateState(), State::updateInProgress);
        EXPECT_TRUE (panel.hasUpdateFailed());
        EXPECT_TRUE (panel.getStatusText().endsWith ("\n(update failed)")) << panel.getStatusText();
        EXPECT_TRUE (panel.getDropZone().isEnabled());
    }

    // A fresh update from wherever the controller now stands.
    const auto before = ovra.firmwareReceived().size();
    startUpdate();
    waitForBootloader();
    streamToTheEnd();
    expectNothingLeftRunning();
    EXPECT_EQ (panel.getOvraUpdateState(), State::finished);
    EXPECT_FALSE (panel.hasUpdateFailed());
    const std::vector<Bytes> fresh (ovra.firmwareReceived().begin() + static_cast<std::ptrdiff_t> (before), ovra.firmwareReceived().end());
    EXPECT_EQ (fresh, firmwareMessages());
}

INSTANTIATE_TEST_SUITE_P (FirmwareUpdate,
                          FirmwareUpdateFaults,
                          ::testing::ValuesIn (cases),
                          [] (const ::testing::TestParamInfo<Case>& param)
                          { return std::string (param.param.name); });
} // namespace firmware_update_faults_tests
