/*
 * Drives the editor's device link against a simulated controller through in-memory MIDI ports and
 * checks what the link opens, asks, reports and forwards. Each tick of poll lets 500 ms pass on a
 * clock the tests move, and the exchange carries messages between the two sides. The usual course
 * is ports first, then status, identity and versions, and then a file transfer manager through
 * which settings and layouts arrive. Callbacks gather in a shared recorder, which some tests clear
 * part-way so that later counts start from nothing.
 */
#include "sim/LinkExchange.h"

#include <device/MidiSysexInterface.h>
#include <device/OvraSettingsManager.h>
#include <device/midi_parsing_ovra_2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace device_link_tests
{
using sim::Bytes;
using sim::messageBytes;
using sim::SimulatedOvra2;
using Version = data_structure::v1::Version;
namespace settings = ovra_touch_global_settings;

// Kept as pairs in order of arrival, since the same status may be reported twice, first without
// and then with the commit.
struct StatusEvent
{
    OvraStatus status;
    Version firmware;
};

// Plays three receivers at once: the link is given it as layout receiver in its constructor, and
// the fixture adds it as status and submodule listener.
struct Recorder final : OvraStatusListener
    , OvraSubmoduleListener
    , OvraLayoutReceiver
{
    void ovraTouchStatus (OvraStatus s, Version v) override { statuses.push_back ({ s, v }); }
    void ovraSubmoduleVersion (Version v) override { submodules.push_back (v); }
    void layoutReceivedFromPadRaw (std::vector<std::uint8_t> bytes, bool compressed) override { layouts.emplace_back (std::move (bytes), compressed); }

    std::vector<StatusEvent> statuses;
    std::vector<Version> submodules;
    std::vector<std::pair<Bytes, bool>> layouts;
};

// Builds an 18-byte settings file with both pressures low byte first: 5000 is 0x1388, so byte 12
// is 0x88 and byte 13 is 0x13. Bytes not set here keep the filler 0x11, which a test looks for in
// the parsed record.
Bytes settingsBytes (std::uint16_t first, std::uint16_t second, std::uint8_t last)
{
    Bytes b (18, 0x11);
    b[12] = static_cast<std::uint8_t> (first & 0xFF);
    b[13] = static_cast<std::uint8_t> (first >> 8);
    b[14] = static_cast<std::uint8_t> (second & 0xFF);
    b[15] = static_cast<std::uint8_t> (second >> 8);
    b[16] = last;
    return b;
}

/** The editor's device link against the simulated controller, on a clock
    that only the test moves. */
class DeviceLink : public ::testing::Test
{
protected:
    DeviceLink()
    {
        link.addOvraStatusListener (&recorder);
        link.addOvraSubmoduleListener (&recorder);
        link.addOvraSettingsListener (&settingsManager);
    }

    bool step() { return exchange.step(); }
    void settle() { exchange.settle(); }
    void poll (int ticks = 1) { exchange.poll (ticks); }

    // Takes the link from nothing to running: the first tick opens the ports, the next two bring
    // the answers. A failing ASSERT leaves this helper alone, not the test that called it.
    void connect()
    {
        ovra.plugIn();
        poll (3);
        ASSERT_EQ (link.getOvraStatus(), OvraStatus::Running);
        ASSERT_NE (link.getFileTransferMgr(), nullptr);
    }

    // Members are built in the order written, and later ones are given earlier ones: ovra gets
    // ports and clock, link gets recorder and ports, exchange and settingsManager get link. Moving
    // link up would hand it objects not yet constructed.
    sim::ManualClock clock;
    /** When set, every reading of the clock moves it on by 1 ms, as a real
        clock does between two readings. */
    bool clockMovesOnRead = false;
    sim::SimPortLayer ports;
    SimulatedOvra2 ovra { ports, clock };
    Recorder recorder;
    // The link reads the time through this function, so moving clock is enough to make its waits
    // run out.
    MidiSysexInterface link { nullptr, recorder, ports, [this]
                              {
                                  if (clockMovesOnRead)
                                      clock.advance (1);
                                  return clock.now();
                              } };
    sim::LinkExchange exchange { ovra, link, clock };

    // An empty panel satisfies the settings manager's constructor; no test here looks at it.
    struct NoPanel final : OvraUpdatePanel
    {
    } panel;
    OvraSettingsManager settingsManager { panel, link };
};

TEST_F (DeviceLink, ConnectsAndLearnsStateVersionsAndSettings)
{
    // The file must be stored before the controller is plugged in, because the link asks for it as
    // part of connecting.
    ovra.setSettingsFile (settingsBytes (5000, 20000, 7));
    ovra.plugIn();

    poll(); // ports opened
    EXPECT_TRUE (ports.isInputOpen ("ovra-in"));
    EXPECT_TRUE (ports.isOutputOpen ("ovra-out"));
    EXPECT_TRUE (recorder.statuses.empty());

    poll (2); // status, identity, commit, data-format version, settings file
    ASSERT_EQ (link.getOvraStatus(), OvraStatus::Running);
    ASSERT_FALSE (recorder.statuses.empty());
    const auto last = recorder.statuses.back();
    EXPECT_EQ (last.status, OvraStatus::Running);
    EXPECT_EQ (last.firmware.major, 1);
    EXPECT_EQ (last.firmware.minor, 2);
    EXPECT_EQ (std::string (last.firmware.commit.data(), 8), "5900cb21");

    ASSERT_EQ (recorder.submodules.size(), 1u);
    EXPECT_EQ (recorder.submodules[0].major, 3);
    EXPECT_NE (link.getFileTransferMgr(), nullptr);

    const auto& s = settingsManager.getSettings();
    EXPECT_EQ (s.firstPressure, 5000);
    EXPECT_EQ (s.secondPressure, 20000);
    EXPECT_EQ (s.lastSetting, 7);
    EXPECT_EQ (s.settingBytes[0], 0x11);

    // Once running, the state is no longer polled.
    const auto statusRequests = ovra.countReceived (messageBytes (ovra_2::statusRequest()));
    poll (4);
    EXPECT_EQ (ovra.countReceived (messageBytes (ovra_2::statusRequest())), statusRequests);
}

TEST_F (DeviceLink, ListenersHearRunningAfterIdentityAndAgainWithCommit)
{
    // Holds back the commit answer, picked by its byte 9, for 700 ms. The size test comes first so
    // that byte 9 exists. The delay outlasts the ticks up to the first check, so the first report
    // has an empty commit and the second brings it.
    ovra.toEditor().addFault ({ sim::PortFault::Kind::delay, [] (const Bytes& m)
                                { return m.size() > 10 && m[9] == 0x03; },
                                1,
                                700 });
    ovra.plugIn();
    poll (3);

    ASSERT_EQ (recorder.statuses.size(), 1u);
    EXPECT_EQ (recorder.statuses[0].status, OvraStatus::Running);
    EXPECT_EQ (recorder.statuses[0].firmware.commit[0], 0);

    poll (2);
    ASSERT_EQ (recorder.statuses.size(), 2u);
    EXPECT_EQ (std::string (recorder.statuses[1].firmware.commit.data(), 8), "5900cb21");
}

TEST_F (DeviceLink, SettingsOfTheOlderRecordAreClamped)
{
    // Major 2 selects the older record: 100 is raised to 4096 and 40000 lowered to 30000. Byte 3
    // reads 0xFF although the file holds 0x11 there, while the last setting passes unchanged.
    ovra.submodule = { 'V', 2, 0, 0, {} };
    ovra.setSettingsFile (settingsBytes (100, 40000, 9));
    connect();
    EXPECT_EQ (settingsManager.getSettings().firstPressure, 4096);
    EXPECT_EQ (settingsManager.getSettings().secondPressure, 30000);
    EXPECT_EQ (settingsManager.getSettings().settingBytes[3], 0xFF);
    EXPECT_EQ (settingsManager.getSettings().lastSetting, 9);
}

TEST_F (DeviceLink, SettingsFileIsRefusedForAnUnknownMajor)
{
    // With a major that has no known record layout the settings stay at their defaults, and the
    // controller sees its send cancelled instead of completed.
    ovra.submodule = { 'V', 5, 0, 0, {} };
    ovra.setSettingsFile (settingsBytes (5000, 20000, 7));
    connect();

    EXPECT_EQ (settingsManager.getSettings(), settings::v3::SettingsData {});
    EXPECT_EQ (ovra.fileDump().sendOutcome(), sim::SimulatedController::SendOutcome::cancelled);
}

TEST_F (DeviceLink, PulledLayoutsReachTheProjectManager)
{
    connect();
    // 300 bytes need three packets, and i * 7 modulo 256 makes neighbouring bytes differ, so a
    // lost or misplaced packet would change the image.
    Bytes image (300);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t> (i * 7);
    ovra.fileDump().storeFile ("LYT_03", image);

    // Slot 3 is answered with the file LYT_03; the transfer itself needs several messages each
    // way, which settle carries to their end.
    link.sendToOutputs (ovra_2::layoutPullRequest (3));
    settle();
    ASSERT_EQ (recorder.layouts.size(), 1u);
    EXPECT_EQ (recorder.layouts[0].first, image);
    EXPECT_FALSE (recorder.layouts[0].second);

    ovra.fileDump().sendFile ("LYTC15", Bytes (16390, 0xA5));
    settle();
    ASSERT_EQ (recorder.layouts.size(), 2u);
    EXPECT_EQ (recorder.layouts[1].first.size(), 16390u);
    EXPECT_TRUE (recorder.layouts[1].second);

    // Project images are taken and discarded; unknown names are refused.
    ovra.fileDump().sendFile ("PROC", Bytes (500, 0x01));
    settle();
    EXPECT_EQ (ovra.fileDump().sendOutcome(), sim::SimulatedController::SendOutcome::completed);
    // Slots run from 00 to 15, so this is the first number without an entry.
    ovra.fileDump().sendFile ("LYT_16", Bytes (10, 0x01));
    settle();
    EXPECT_EQ (ovra.fileDump().sendOutcome(), sim::SimulatedController::SendOutcome::cancelled);
    EXPECT_EQ (recorder.layouts.size(), 2u);
}

TEST_F (DeviceLink, TriesTheAlternativePairOnceAfter1500MsOfSilence)
{
    // A pair that opens normally but gives no answer, which is what the wait is for.
    auto silent = SimulatedOvra2::firmwarePorts();
    silent.answers = false;
    ovra.plugIn ({ silent, SimulatedOvra2::editorPorts() });

    poll(); // first pair opened
    EXPECT_TRUE (ports.isInputOpen ("ovra-in"));
    // The wait starts at the second tick, so the fourth is 1000 ms into it and the fifth reaches
    // 1500 ms.
    poll (3); // 1000 ms since the wait started
    EXPECT_TRUE (ports.isInputOpen ("ovra-in"));
    EXPECT_EQ (link.getOvraStatus(), OvraStatus::Disconnected);

    poll(); // 1500 ms: switched
    EXPECT_FALSE (ports.isInputOpen ("ovra-in"));
    EXPECT_TRUE (ports.isInputOpen ("vek-in"));
    EXPECT_TRUE (ports.isOutputOpen ("vek-out"));

    poll (2);
    EXPECT_EQ (link.getOvraStatus(), OvraStatus::Running);
}

/** The clock at the start: the wait for an answer begins at 0 (start-up, or
    the millisecond counter wrapping onto it), or straddles the wrap. */
class DeviceLinkClockStart : public DeviceLink
    , public ::testing::WithParamInterface<std::uint32_t>
{
};

TEST_P (DeviceLinkClockStart, WaitsTheFull1500MsAcrossAClockOfZero)
{
    // Unsigned subtraction wraps modulo 2^32, so this sets the clock to the parameter whatever it
    // read before.
    clock.advance (GetParam() - clock.now());
    auto silent = SimulatedOvra2::firmwarePorts();
    silent.answers = false;
    ovra.plugIn ({ silent, SimulatedOvra2::editorPorts() });

    // From 0u - 1000u the ticks fall at 0u - 500u and 0, so the wait begins at exactly 0. A start
    // time of 0 must not be taken for no wait running.
    poll (2); // first pair opened, then the wait starts
    poll (2); // 1000 ms of silence
    EXPECT_TRUE (ports.isInputOpen ("ovra-in"));
    EXPECT_EQ (ports.getOpenCount ("vek-in"), 0);

    poll(); // 1500 ms: switched
    EXPECT_TRUE (ports.isInputOpen ("vek-in"));
}

TEST_F (DeviceLink, DataFormatRequestSentAtZeroWaitsItsSecond)
{
    // Two ticks of 500 ms from here end on 0, the moment the request is sent.
    clock.advance (0u - 1000u - clock.now());
    ovra.answersSubmodule = false;
    ovra.plugIn();
    poll (2); // the versions are asked for at 0
    ASSERT_EQ (clock.now(), 0u);
    const auto request = messageBytes (ovra_2::submoduleVersionRequest());
    ASSERT_EQ (ovra.countReceived (request), 1);

    // No time has passed since the request. If 0 were read as not yet asked, this tick would ask
    // again.
    link.timerCallback(); // a second tick at 0
    settle();
    EXPECT_EQ (ovra.countReceived (request), 1);
    poll (2);
    EXPECT_EQ (ovra.countReceived (request), 2);
}

// Beginning at 0u - 1000u the wait starts at 0; at 0u - 1500u it starts 500 ms earlier and a later
// tick falls on 0; at 0u - 1200u the ticks go from 0u - 200u to 300 without touching 0.
INSTANTIATE_TEST_SUITE_P (DeviceLink,
                          DeviceLinkClockStart,
                          ::testing::Values (0u - 1000u, 0u - 1500u, 0u - 1200u));

TEST_F (DeviceLink, NeverSwitchesTwiceInOneConnection)
{
    auto a = SimulatedOvra2::firmwarePorts();
    auto b = SimulatedOvra2::editorPorts();
    a.answers = b.answers = false;
    ovra.plugIn ({ a, b });

    // Twelve ticks are 6000 ms, enough for several waits of 1500 ms. An open count of 1 for each
    // pair shows that the link stays on the alternative instead of going back and forth.
    poll (12);
    EXPECT_EQ (ports.getOpenCount ("ovra-in"), 1);
    EXPECT_EQ (ports.getOpenCount ("vek-in"), 1);
    EXPECT_TRUE (ports.isInputOpen ("vek-in"));
    EXPECT_TRUE (recorder.statuses.empty());
}

TEST_F (DeviceLink, LosesAndFindsTheControllerAgain)
{
    connect();
    // Clears what connecting reported, so the counts of 1 below belong to the unplugging.
    recorder.statuses.clear();
    recorder.submodules.clear();

    ovra.unplug();
    poll();
    EXPECT_EQ (link.getOvraStatus(), OvraStatus::Disconnected);
    EXPECT_FALSE (link.isConnected());
    EXPECT_EQ (link.getFileTransferMgr(), nullptr);
    ASSERT_EQ (recorder.statuses.size(), 1u);
    EXPECT_EQ (recorder.statuses[0].status, OvraStatus::Disconnected);
    ASSERT_EQ (recorder.submodules.size(), 1u);
    EXPECT_TRUE (recorder.submodules[0].isEmpty());

    ovra.plugIn();
    poll (3);
    EXPECT_EQ (link.getOvraStatus(), OvraStatus::Running);
    EXPECT_NE (link.getFileTransferMgr(), nullptr);
    EXPECT_EQ (recorder.statuses.back().status, OvraStatus::Running);
}

TEST_F (DeviceLink, HoldsBootloaderPortsClosedFor2000Ms)
{
    ovra.plugIn ({ SimulatedOvra2::bootloaderPorts() }, true);

    poll (4); // first listed at the first tick, 1500 ms ago
    EXPECT_EQ (ports.getOpenCount ("boot-in"), 0);
    EXPECT_EQ (ports.getOpenCount ("boot-out"), 0);
    poll(); // 2000 ms
    EXPECT_TRUE (ports.isInputOpen ("boot-in"));
    poll (2); // status answer 1, then reported
    EXPECT_EQ (link.getOvraStatus(), OvraStatus::Bootloader);
    ASSERT_FALSE (recorder.statuses.empty());
    EXPECT_EQ (recorder.statuses.back().status, OvraStatus::Bootloader);
    EXPECT_EQ (link.getFileTransferMgr(), nullptr);
}

TEST_F (DeviceLink, IgnoresMpePorts)
{
    ovra.plugIn ({ SimulatedOvra2::mpePorts() });
    poll (3);
    EXPECT_EQ (ports.getOpenCount ("mpe-in"), 0);
    EXPECT_EQ (ports.getOpenCount ("mpe-out"), 0);

    ovra.plugIn ({ SimulatedOvra2::mpePorts(), SimulatedOvra2::firmwarePorts() });
    poll (3);
    EXPECT_EQ (ports.getOpenCount ("mpe-in"), 0);
    EXPECT_EQ (link.getOvraStatus(), OvraStatus::Running);
}

TEST_F (DeviceLink, SwitchesToEditorPortOnlyAboveFirmware111)
{
    // Version 1.1.1 still stays on the firmware pair, while 1.1.2 below moves. Listing the editor
    // pair first shows that list order does not decide where the link ends up.
    ovra.firmware = { 'V', 1, 1, 1, {} };
    ovra.plugIn ({ SimulatedOvra2::editorPorts(), SimulatedOvra2::firmwarePorts() });
    poll (5);
    EXPECT_EQ (link.getOvraStatus(), OvraStatus::Running);
    EXPECT_TRUE (ports.isInputOpen ("ovra-in"));
    EXPECT_FALSE (ports.isInputOpen ("vek-in"));

    ovra.unplug();
    poll();
    ovra.firmware = { 'V', 1, 1, 2, {} };
    ovra.plugIn ({ SimulatedOvra2::editorPorts(), SimulatedOvra2::firmwarePorts() });
    poll (3); // running, versions known: the submodule answer settled
    poll();
    EXPECT_TRUE (ports.isInputOpen ("vek-in"));
    EXPECT_TRUE (ports.isOutputOpen ("vek-out"));
    EXPECT_FALSE (ports.isInputOpen ("ovra-in"));
    // Changing ports does not cost the Running state.
    EXPECT_EQ (link.getOvraStatus(), OvraStatus::Running);
}

TEST_F (DeviceLink, RunningWithoutIdentityReplyIsNeverReportedNorAskedAgain)
{
    // The status answer sets the state, but reporting waits for the identity. Without it the state
    // counts as not definite, listeners hear nothing in eight ticks, and the request is not
    // repeated.
    ovra.answersIdentity = false;
    ovra.plugIn();
    poll (8);

    EXPECT_EQ (link.getOvraStatus(), OvraStatus::Running);
    EXPECT_FALSE (link.isStatusDefinite());
    EXPECT_TRUE (recorder.statuses.empty());
    EXPECT_EQ (ovra.countReceived (messageBytes (ovra_2::identityRequest())), 1);
    EXPECT_EQ (link.getFileTransferMgr(), nullptr);
}

TEST_F (DeviceLink, GivesUpTheDataFormatVersionAfterOneRepeat)
{
    // One request, one repeat after 1000 ms, and after another 1000 ms an empty version as the
    // sign of giving up. Without a version no file transfer manager exists.
    ovra.answersSubmodule = false;
    ovra.plugIn();
    poll (3);
    const auto request = messageBytes (ovra_2::submoduleVersionRequest());
    EXPECT_EQ (ovra.countReceived (request), 1);
    EXPECT_TRUE (recorder.submodules.empty());

    poll (2); // 1000 ms
    EXPECT_EQ (ovra.countReceived (request), 2);
    EXPECT_TRUE (recorder.submodules.empty());

    poll (2);
    EXPECT_EQ (ovra.countReceived (request), 2);
    ASSERT_EQ (recorder.submodules.size(), 1u);
    EXPECT_TRUE (recorder.submodules[0].isEmpty());
    EXPECT_EQ (link.getFileTransferMgr(), nullptr);
}

TEST_F (DeviceLink, PortThatCannotOpenIsHeldButNotReported)
{
    ovra.plugIn();
    // The output alone fails, yet the input must not stay open either: a pair is open as a whole
    // or not at all.
    ports.setOpenFails ("ovra-out", true);
    poll (2);
    EXPECT_EQ (link.getOvraStatus(), OvraStatus::PortNotAvailable);
    EXPECT_FALSE (link.isConnected());
    EXPECT_FALSE (ports.isInputOpen ("ovra-in"));
    EXPECT_TRUE (recorder.statuses.empty());

    ports.setOpenFails ("ovra-out", false);
    poll (3);
    EXPECT_EQ (link.getOvraStatus(), OvraStatus::Running);
    EXPECT_EQ (recorder.statuses.back().status, OvraStatus::Running);
}

TEST_F (DeviceLink, DropsMessagesForAnOutputNoLongerListed)
{
    connect();
    EXPECT_TRUE (link.sendToOutputs (ovra_2::endOfProjectPush()));
    // Delivers the first message before the count is taken, otherwise it could be mistaken for the
    // dropped one.
    settle();
    const auto before = ovra.received().size();
    ports.removeOutput ("ovra-out");
    EXPECT_FALSE (link.sendToOutputs (ovra_2::endOfProjectPush())) << "a message that reached no port is not sent";
    settle();
    EXPECT_EQ (ovra.received().size(), before);
}

TEST_F (DeviceLink, BridgesMidiBothWays)
{
    connect();
    ovra.addBridgePorts();
    // The bridge ports exist but are not open until a tick has seen them, so the message gets
    // nowhere.
    EXPECT_FALSE (ovra.sendFromDaw ({ 0x90, 0x40, 0x7F }));
    poll(); // opened at the first tick that lists both

    ASSERT_TRUE (ovra.sendFromDaw ({ 0x90, 0x40, 0x7F }));
    settle();
    EXPECT_EQ (ovra.countReceived ({ 0x90, 0x40, 0x7F }), 1);

    ovra.play ({ 0xB0, 0x01, 0x22 });
    settle();
    ASSERT_EQ (ovra.receivedByDaw().size(), 1u);
    EXPECT_EQ (ovra.receivedByDaw()[0], (Bytes { 0xB0, 0x01, 0x22 }));
}

TEST_F (DeviceLink, BridgePortsThatVanishAreOpenedAgainWhenTheyReturn)
{
    connect();
    ovra.addBridgePorts();
    poll();
    ovra.removeBridgePorts();
    poll();
    EXPECT_FALSE (ports.isInputOpen ("daw-in"));
    EXPECT_FALSE (ports.isOutputOpen ("daw-out"));

    ovra.addBridgePorts();
    poll();
    EXPECT_EQ (ports.getOpenCount ("daw-in"), 2);
    ASSERT_TRUE (ovra.sendFromDaw ({ 0x80, 0x40, 0x00 }));
    settle();
    EXPECT_EQ (ovra.countReceived ({ 0x80, 0x40, 0x00 }), 1);
}

TEST_F (DeviceLink, ParsesMessagesArrivingOnAnotherThreadOnTheMessageThread)
{
    ovra.plugIn();
    poll(); // ports open, nothing asked yet

    // A complete SysEx message arrives on a foreign thread. Joining before the dispatch loop runs
    // means the message has to wait in the link until this thread gets to parse it.
    std::thread midiThread ([this]
                            { ports.deliverToInput ("ovra-in", { 0xF0, 0x00, 0x21, 0x50, 0x00, 0x02, 0x00, 0x01, 0x40, 0x01, 0x02, 0xF7 }); });
    midiThread.join();

    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    EXPECT_EQ (link.getOvraStatus(), OvraStatus::Running);
}

TEST_F (DeviceLink, RebootIntoBootloaderBetweenTwoPollsEndsInBootloader)
{
    connect();

    // The firmware panel forgets the state, then the controller reboots: its
    // firmware ports vanish and the boot-loader ports appear before the next tick.
    link.setOvraTouchStatus (OvraStatus::Disconnected);
    ovra.plugIn ({ SimulatedOvra2::bootloaderPorts() }, true);

    // The state is already Disconnected here, so the link has to notice the change by its ports:
    // one tick closes the old pair and drops the transfer manager.
    poll();
    EXPECT_FALSE (ports.isInputOpen ("ovra-in"));
    EXPECT_FALSE (ports.isOutputOpen ("ovra-out"));
    EXPECT_EQ (link.getFileTransferMgr(), nullptr);

    poll (6); // the boot-loader hold, then status answer 1
    EXPECT_TRUE (ports.isInputOpen ("boot-in"));
    EXPECT_EQ (link.getOvraStatus(), OvraStatus::Bootloader);
    EXPECT_EQ (recorder.statuses.back().status, OvraStatus::Bootloader);
}

TEST_F (DeviceLink, WaitForStatusAnswerIsTimedFromTheTickThatStartedIt)
{
    // Two readings within one tick now differ by 1 ms. Were the start taken from a later reading
    // than the one it is compared with, the unsigned difference would be 4294967295 and the link
    // would switch at once.
    clockMovesOnRead = true;
    auto silent = SimulatedOvra2::firmwarePorts();
    silent.answers = false;
    ovra.plugIn ({ silent, SimulatedOvra2::editorPorts() });

    poll (3); // about 1000 ms of silence
    EXPECT_TRUE (ports.isInputOpen ("ovra-in"));
    EXPECT_EQ (ports.getOpenCount ("vek-in"), 0);

    poll (2);
    EXPECT_TRUE (ports.isInputOpen ("vek-in"));
}

/** Ports whose opening fails: the link ends with no controller port open. */
class DeviceLinkOpenFailure : public DeviceLink
    , public ::testing::WithParamInterface<std::vector<const char*>>
{
};

TEST_P (DeviceLinkOpenFailure, NeverHoldsAnOutputWithoutItsInput)
{
    ovra.plugIn ({ SimulatedOvra2::firmwarePorts(), SimulatedOvra2::editorPorts() });
    for (const auto* id : GetParam())
        ports.setOpenFails (id, true);

    poll (2);
    EXPECT_EQ (link.getOvraStatus(), OvraStatus::PortNotAvailable);
    EXPECT_FALSE (link.isConnected());
    for (const auto* id : { "ovra-in", "ovra-out", "vek-in", "vek-out" })
        EXPECT_FALSE (ports.isInputOpen (id) || ports.isOutputOpen (id)) << id;
    EXPECT_TRUE (recorder.statuses.empty());

    for (const auto* id : GetParam())
        ports.setOpenFails (id, false);
    poll (3);
    EXPECT_EQ (link.getOvraStatus(), OvraStatus::Running);
    EXPECT_TRUE (link.isConnected());
}

// The first set leaves the editor pair free to open, and the link still ends with nothing open;
// the other two block one port of each pair.
INSTANTIATE_TEST_SUITE_P (DeviceLink,
                          DeviceLinkOpenFailure,
                          ::testing::Values (std::vector<const char*> { "ovra-in" },
                                             std::vector<const char*> { "ovra-out", "vek-in" },
                                             std::vector<const char*> { "ovra-out", "vek-out" }));

TEST_F (DeviceLink, QueuesOnlySysExButBridgesEverything)
{
    connect();
    ovra.addBridgePorts();
    poll();

    // A note and a clock byte: neither is SysEx, so neither may be queued, but both have to reach
    // the other side of the bridge.
    ovra.play ({ 0x90, 0x40, 0x7F });
    ovra.play ({ 0xF8 });
    ovra.pump();
    EXPECT_FALSE (link.hasPendingMessages());
    EXPECT_EQ (ovra.receivedByDaw().size(), 2u);
}

TEST_F (DeviceLink, SendsOnTheControllerOutputOneMessageAtATime)
{
    connect();
    ovra.addBridgePorts();
    poll();

    std::atomic<int> inside { 0 }, sent { 0 };
    std::atomic<bool> overlapped { false };
    // fetch_add returns the earlier value, so anything but 0 means another thread is inside the
    // sink. The 20 microsecond sleep widens the window in which two sends could meet.
    ports.setOutputSink ("ovra-out", [&] (const Bytes&)
                         {
                             if (inside.fetch_add (1) != 0)
                                 overlapped = true;
                             std::this_thread::sleep_for (std::chrono::microseconds (20));
                             inside.fetch_sub (1);
                             ++sent; });

    constexpr int perThread = 400;
    // Bridge traffic goes to the controller on this thread while the test's own thread sends
    // requests, so both paths compete for one output.
    std::thread midiThread ([this]
                            {
        for (int i = 0; i < perThread; ++i)
            ports.deliverToInput ("daw-in", { 0x90, 0x40, 0x7F }); });
    for (int i = 0; i < perThread; ++i)
        link.sendToOutputs (ovra_2::statusRequest());
    midiThread.join();

    EXPECT_FALSE (overlapped.load());
    // 400 from each thread, 800 in all: keeping the sends apart must not lose any.
    EXPECT_EQ (sent.load(), 2 * perThread);
}

TEST_F (DeviceLink, ControllerVanishingDuringAPushOrAPullEndsItWithoutSuccess)
{
    connect();
    const Bytes name { 'L', 'Y', 'T', '_', '0', '2' };
    const Bytes image (3000, 0x5A);
    std::vector<bool> pushResults;
    // Looks the manager up on every call, because the link drops it when the controller is lost
    // and makes another later. The caller must make sure there is one.
    auto push = [&]
    {
        return link.getFileTransferMgr()->SendFile (sim::SimulatedController::ownId, name.data(), name.size(), image.data(), image.size(), [&] (bool ok)
                                                    { pushResults.push_back (ok); });
    };

    // The controller restarts during a push and is back, under new port
    // identifiers, before the next tick: it is lost all the same.
    ASSERT_TRUE (push());
    // 3000 bytes need 27 packets, so six steps leave the push well short of its end.
    for (int i = 0; i < 6; ++i)
        step();
    ASSERT_TRUE (ovra.fileDump().isReceiving());
    recorder.statuses.clear();
    recorder.submodules.clear();
    ovra.plugIn ({ { "Ovra 2", "ovra-in-2", "Ovra 2", "ovra-out-2" } });
    poll();
    EXPECT_EQ (link.getFileTransferMgr(), nullptr);
    ASSERT_FALSE (recorder.statuses.empty());
    EXPECT_EQ (recorder.statuses[0].status, OvraStatus::Disconnected);
    ASSERT_FALSE (recorder.submodules.empty());
    EXPECT_TRUE (recorder.submodules[0].isEmpty());
    poll (3);
    EXPECT_EQ (link.getOvraStatus(), OvraStatus::Running);
    // Asks just that no success was reported; whether the lost push reports a failure is left
    // open.
    EXPECT_EQ (std::count (pushResults.begin(), pushResults.end(), true), 0);

    // The controller vanishes during a pull.
    Bytes pulled (3000);
    for (size_t i = 0; i < pulled.size(); ++i)
        pulled[i] = static_cast<std::uint8_t> (i * 13);
    ovra.fileDump().storeFile ("LYT_03", pulled);
    link.sendToOutputs (ovra_2::layoutPullRequest (3));
    for (int i = 0; i < 6; ++i)
        step();
    ASSERT_NE (link.getFileTransferMgr(), nullptr);
    ASSERT_TRUE (link.getFileTransferMgr()->isReceiving());
    ovra.unplug();
    poll (3);
    EXPECT_EQ (link.getFileTransferMgr(), nullptr);
    EXPECT_TRUE (recorder.layouts.empty());

    // A fresh transfer manager works once the controller is back.
    ovra.plugIn();
    poll (3);
    ASSERT_NE (link.getFileTransferMgr(), nullptr);
    pushResults.clear();
    ASSERT_TRUE (push());
    settle();
    EXPECT_EQ (pushResults, std::vector<bool> { true });
    EXPECT_EQ (ovra.fileDump().receivedFiles().at ("LYT_02"), image);

    link.sendToOutputs (ovra_2::layoutPullRequest (3));
    settle();
    ASSERT_EQ (recorder.layouts.size(), 1u);
    EXPECT_EQ (recorder.layouts[0].first, pulled);
}

// A controller slow to give its data-format version answers the request and
// its repeat. The second, identical answer arrives while a file is being
// sent: the transfer manager and its send are left alone, and nothing is
// asked for again.
TEST_F (DeviceLink, RepeatedDataFormatAnswerLeavesTheSendInFlightAlone)
{
    const auto isDataFormatAnswer = [] (const Bytes& m)
    { return m.size() == 15 && m[9] == 0x02; };
    // The request goes out at the second tick and is repeated 1000 ms later. With 1200 ms of delay
    // the first answer is due after the repeat has gone out but before the next tick, at 1500 ms.
    ovra.toEditor().addFault ({ sim::PortFault::Kind::delay, isDataFormatAnswer, 1, 1200 });
    ovra.plugIn();
    poll (4);
    ASSERT_EQ (ovra.countReceived (messageBytes (ovra_2::submoduleVersionRequest())), 2);
    ASSERT_NE (link.getFileTransferMgr(), nullptr);
    ASSERT_TRUE (ovra.toEditor().hasPending()) << "the first answer is still on its way";
    // Keeps the address to compare with later, when the same manager must still be in place.
    const auto* manager = link.getFileTransferMgr().get();
    const auto settingsRequest = messageBytes (ovra_2::settingsFileRequest());
    const auto asked = ovra.countReceived (settingsRequest);
    const auto told = recorder.submodules.size();

    const Bytes name { 'L', 'Y', 'T', 'C', '0', '4' };
    const auto image = Bytes (3000, 0x3C);
    std::vector<bool> results;
    ASSERT_TRUE (link.getFileTransferMgr()->SendFile (sim::SimulatedController::ownId, name.data(), name.size(), image.data(), image.size(), [&] (bool ok)
                                                      { results.push_back (ok); }));
    for (int i = 0; i < 6; ++i)
        step();
    ASSERT_TRUE (ovra.fileDump().isReceiving());

    poll(); // the late answer arrives in the middle of the send
    EXPECT_FALSE (ovra.toEditor().hasPending());
    EXPECT_EQ (link.getFileTransferMgr().get(), manager);
    // The rest of the send also passes during this poll, so the late answer neither stops nor
    // restarts it.
    EXPECT_EQ (results, std::vector<bool> { true });
    EXPECT_EQ (ovra.fileDump().receivedFiles().at ("LYTC04"), image);
    EXPECT_EQ (ovra.countReceived (settingsRequest), asked) << "nothing is asked for again";
    EXPECT_EQ (recorder.submodules.size(), told);
}
} // namespace device_link_tests
