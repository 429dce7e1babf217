/*
 * Drives the firmware update panel against a simulated controller and checks both what the panel
 * shows and which bytes reach the controller. Most tests follow one path: connect, hand over a
 * file, confirm the alerts with scripted answers, settle so that the reboot request goes out, wait
 * for the boot loader, then tick the messages out. That order matters, because the panel acts on
 * the state the link last reported, so a plug or unplug counts only after a poll. Timer callbacks
 * are called by hand instead of waiting for them. Later tests add a local release server and a
 * controller whose version answer is late or lost.
 */
#include "app/FirmwareUpdateFixture.h"
#include "device/LocalHttpServer.h"

#include <app/OvraUpdateGUI.h>
#include <app/TextTables.h>
#include <gtest/gtest.h>

namespace ovra_update_gui_tests
{
using sim::Bytes;
using sim::SimulatedOvra2;
using State = OvraUpdateGUI::OvraUpdateState;
using namespace firmware_update_test;

// Follows one update from connection to the restarted controller. Five ticks carry the whole file,
// split here into three and two so that the panel can be disturbed in between.
TEST_F (FirmwareUpdate, StreamsEveryMessageInOrderAfterTheRebootAndReturnsToIdle)
{
    connect();
    EXPECT_EQ (panel.getOvraUpdateState(), State::checkForUpdates);
    EXPECT_EQ (panel.getStatusText(), DeviceName::Ovra2 + " firmware V.1.2.0-5900cb21");

    panel.filesDropped ({ firmwareFile.getFullPathName() }, 0, 0);
    ASSERT_EQ (panel.getOvraUpdateState(), State::fileAccepted);
    EXPECT_TRUE (panel.getStartButton().isVisible());

    // Answers are used in the order the alerts appear: 1 accepts closing the music software, 0
    // declines the backup. With the backup declined, the update counts as started straight away.
    startWithAnswers ({ 1, 0 }); // Ok, then no backup
    ASSERT_EQ (alerts.shown.size(), 2u);
    EXPECT_EQ (alerts.shown[0].kind, AlertKind::okCancel);
    EXPECT_EQ (alerts.shown[0].message, PopupTexts::closeDaw);
    EXPECT_EQ (alerts.shown[1].kind, AlertKind::yesNo);
    EXPECT_EQ (alerts.shown[1].message, PopupTexts::saveLayouts);
    EXPECT_EQ (backups, 0);
    EXPECT_TRUE (panel.isStarted());

    settle();
    EXPECT_EQ (ovra.rebootsForUpdate(), 1);
    EXPECT_EQ (ovra.countReceived ({ 0xF0, 0x00, 0x21, 0x50, 0x00, 0x01, 0x00, 0x02, 0x01, 0x7F, 0x02, 0x02, 0xF7 }), 1);

    waitForBootloader();
    EXPECT_EQ (panel.getOvraUpdateState(), State::updateInProgress);
    EXPECT_TRUE (panel.isInProgressPictureVisible());
    EXPECT_TRUE (panel.getProgressBar().isVisible());
    EXPECT_EQ (panel.getStatusText(), DeviceName::Ovra2 + " update in progress");

    // Marks where the controller's log stands before the first tick, so the check after the update
    // looks only at traffic from the streaming phase.
    const auto before = ovra.received().size();
    tick (3);
    // Three of five ticks would give 0.6 if progress counted messages, but 24/39 is about 0.615.
    // The tight tolerance keeps the two apart, so progress must weigh messages unequally.
    EXPECT_NEAR (panel.getProgress(), 24.0 / 39.0, 1e-9);

    // Opening the overlay mid-stream shows the picking state again, but a
    // file picked there does not replace the one being sent.
    panel.onSetVisible();
    EXPECT_EQ (panel.getOvraUpdateState(), State::checkForUpdates);
    // The chooser is never handed to the panel, so it has to exist before the pick button's
    // callback runs. Its file is correctly framed, so a refusal for bad content cannot be what
    // protects the running stream.
    ScriptedFileChooser chooser;
    chooser.files.push_back (writeFile ("other.syx", { { 0xF0, 0x01, 0xF7 } }));
    panel.filePickButtonClickCallback();
    EXPECT_TRUE (panel.isStreaming());

    tick (2); // the last message's tick ends the update
    EXPECT_EQ (ovra.firmwareReceived(), firmwareMessages());
    EXPECT_EQ (panel.getOvraUpdateState(), State::finished);
    EXPECT_TRUE (panel.isFinishedPictureVisible());
    EXPECT_FALSE (panel.isStreaming());
    EXPECT_FALSE (panel.isStarted());
    EXPECT_FALSE (panel.holdsFirmwareFile());
    // The finished picture stays until this timer fires after 10000 ms. The test calls the
    // callback itself below, which must both return the panel to idle and stop the timer.
    EXPECT_TRUE (panel.isTimerRunning (OvraUpdateGUI::idleTimer));
    EXPECT_EQ (panel.getTimerInterval (OvraUpdateGUI::idleTimer), 10000);

    // Nothing but the firmware and the link's own state polls went out
    // while the update ran: no layout or settings transfer.
    for (auto i = before; i < ovra.received().size(); ++i)
        EXPECT_NE (ovra.received()[i][1], 0x7E) << "a File Dump message during the update";

    panel.timerCallback (OvraUpdateGUI::idleTimer);
    EXPECT_EQ (panel.getOvraUpdateState(), State::idle);
    EXPECT_FALSE (panel.isTimerRunning (OvraUpdateGUI::idleTimer));

    // The controller restarts with its new firmware.
    ovra.unplug();
    // The link learns of the departure only by polling. Without these polls before the controller
    // is plugged in again, the restart could pass unnoticed.
    poll (2);
    ovra.plugIn();
    poll (4);
    EXPECT_EQ (link.getOvraStatus(), OvraStatus::Running);
    EXPECT_EQ (panel.getOvraUpdateState(), State::checkForUpdates);
}

// With a backup chosen, the start is split in two: confirming only begins the saving, and the
// reboot waits until the link says the update may go on.
TEST_F (FirmwareUpdate, BackupBeforeTheUpdateStartsItOnceTheLayoutsAreSaved)
{
    connect();
    panel.onFilePicked (firmwareFile);
    startWithAnswers ({ 1, 1 }); // Ok, then back up
    EXPECT_EQ (backups, 1);
    EXPECT_TRUE (panel.isSavingLayouts());
    EXPECT_FALSE (panel.isStarted());
    settle();
    EXPECT_EQ (ovra.rebootsForUpdate(), 0);

    // A file dropped while the layouts are saved does not replace the held one.
    const auto other = writeFile ("other.syx", { { 0x01, 0x02 } });
    // These bytes have no F0 start, so reading them would end in a refusal and a return to
    // picking. The state staying at fileAccepted shows the drop was ignored, and the bytes
    // received at the end confirm which file was sent.
    panel.filesDropped ({ other.getFullPathName() }, 0, 0);
    EXPECT_EQ (panel.getOvraUpdateState(), State::fileAccepted);

    // Stands for the moment the layouts are saved. It turns the pending start into a real one, and
    // the reboot request follows at the next settle.
    link.startUpdateWhenReady();
    EXPECT_FALSE (panel.isSavingLayouts());
    EXPECT_TRUE (panel.isStarted());
    settle();
    EXPECT_EQ (ovra.rebootsForUpdate(), 1);

    waitForBootloader();
    tick (6);
    EXPECT_EQ (ovra.firmwareReceived(), firmwareMessages());
    EXPECT_EQ (panel.getOvraUpdateState(), State::finished);
}

// Giving up the backup must clear the saving state without starting anything, yet keep the file,
// since the second start below succeeds without picking it again.
TEST_F (FirmwareUpdate, AnAbandonedBackupStartsNothingAndTheStartCanBeConfirmedAgain)
{
    connect();
    panel.onFilePicked (firmwareFile);
    startWithAnswers ({ 1, 1 });
    ASSERT_TRUE (panel.isSavingLayouts());

    panel.backupAbandoned();
    settle();
    EXPECT_FALSE (panel.isSavingLayouts());
    EXPECT_FALSE (panel.isStarted());
    EXPECT_EQ (ovra.rebootsForUpdate(), 0);
    EXPECT_TRUE (panel.getStartButton().isVisible());

    startWithAnswers ({ 1, 0 }); // this time without a backup
    settle();
    // The count is still 1 from the first attempt, because the second one answered 0 to the backup
    // question.
    EXPECT_EQ (backups, 1);
    EXPECT_EQ (ovra.rebootsForUpdate(), 1);
}

TEST_F (FirmwareUpdate, DecliningToCloseMusicSoftwareChangesNothing)
{
    connect();
    panel.onFilePicked (firmwareFile);
    // One answer is enough: declining the first alert ends the start, so the backup question never
    // appears. The file stays accepted and can be started later.
    startWithAnswers ({ 0 });
    settle();
    EXPECT_EQ (alerts.shown.size(), 1u);
    EXPECT_FALSE (panel.isStarted());
    EXPECT_EQ (panel.getOvraUpdateState(), State::fileAccepted);
    EXPECT_EQ (ovra.rebootsForUpdate(), 0);
}

TEST_F (FirmwareUpdate, ControllerAlreadyInItsBootLoaderStreamsAtOnceWithoutAReboot)
{
    connect (true);
    EXPECT_EQ (panel.getOvraUpdateState(), State::checkForUpdates);
    EXPECT_TRUE (panel.getStatusText().startsWith (DeviceName::Ovra2 + " Ready for update\n("));

    panel.onFilePicked (firmwareFile);
    startWithAnswers ({ 1 }); // no backup question outside the firmware
    EXPECT_EQ (alerts.shown.size(), 1u);
    // Streaming begins inside the confirmation itself, with no settle or wait for a boot loader,
    // because the controller is already there.
    EXPECT_TRUE (panel.isStreaming());

    tick (6);
    EXPECT_EQ (ovra.rebootsForUpdate(), 0);
    EXPECT_EQ (ovra.firmwareReceived(), firmwareMessages());
    EXPECT_EQ (panel.getOvraUpdateState(), State::finished);
}

TEST_F (FirmwareUpdate, OnlyOneDraggedFileWithSyxInItsPathIsTaken)
{
    // The rule is exactly one path containing lower-case ".syx" anywhere. So "x.syx.bak" passes,
    // while "FW.SYX", two files at once and an empty list do not. These checks run before
    // connecting, so the answer does not depend on a controller.
    const struct
    {
        juce::StringArray files;
        bool taken;
    } cases[] = {
        { { "/a/fw.syx" }, true },
        { { "/a/x.syx.bak" }, true },
        { { "/a/fw.syx", "/a/other.syx" }, false },
        { { "/a/fw.mid" }, false },
        { { "/a/FW.SYX" }, false },
        { {}, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (panel.isInterestedInFileDrag (c.files), c.taken) << c.files.joinIntoString (",");

    // Goes past the drag check: a file whose name merely contains ".syx" must also be accepted
    // when dropped, given that its content is good.
    connect();
    const auto backupName = writeFile ("x.syx.bak", firmwareMessages());
    panel.filesDropped ({ backupName.getFullPathName() }, 0, 0);
    EXPECT_EQ (panel.getOvraUpdateState(), State::fileAccepted);
}

TEST_F (FirmwareUpdate, AFileDroppedAfterTheRebootDoesNotReplaceTheOneBeingSent)
{
    startFromRunningFirmware();

    // A correctly framed file, so only the update already under way can keep it out. It is offered
    // both as a drop and as a pick, and the bytes received decide which file was used.
    const auto other = writeFile ("other.syx", { { 0xF0, 0x01, 0xF7 } });
    panel.filesDropped ({ other.getFullPathName() }, 0, 0);
    panel.onFilePicked (other);

    waitForBootloader();
    tick (6);
    EXPECT_EQ (ovra.firmwareReceived(), firmwareMessages());
    EXPECT_EQ (panel.getOvraUpdateState(), State::finished);
}

TEST_F (FirmwareUpdate, FilesThatCannotBeSentWholeAreRefusedWithAMessageAndNeverRebootTheController)
{
    connect();

    // Missing: back to picking, nothing said.
    panel.onFilePicked (folder.getFile().getChildFile ("missing.syx"));
    EXPECT_EQ (panel.getOvraUpdateState(), State::checkForUpdates);
    EXPECT_FALSE (panel.holdsFirmwareFile());
    EXPECT_TRUE (alerts.shown.empty());

    // Each case breaks the rule that a file is a run of complete messages from F0 to F7: a byte
    // left over after F7, no bytes at all, a second message without its F7, and an F7 that no F0
    // opened.
    const struct
    {
        const char* name;
        std::vector<Bytes> content;
    } cases[] = {
        { "framing.syx", { { 0xF0, 0x01, 0xF7, 0x05 } } },
        { "empty.syx", {} },
        { "cut.syx", { { 0xF0, 0x01, 0xF7 }, { 0xF0, 0x02, 0x03 } } },
        { "stray.syx", { { 0xF7 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = writeFile (c.name, c.content);

        // Dropping and picking are separate ways in, and both must refuse the file in the same
        // manner.
        for (const bool dropped : { true, false })
        {
            // Holding a good file first makes the refusal prove more: the bad file must also push
            // out the held one, or a later start would send firmware the user had meant to
            // replace.
            panel.onFilePicked (firmwareFile); // a good file held before
            ASSERT_EQ (panel.getOvraUpdateState(), State::fileAccepted);
            // Shown alerts pile up over the passes, so the list is emptied to make the count of
            // one below belong to this refusal alone.
            alerts.shown.clear();

            ScriptedFileChooser chooser;
            if (dropped)
            {
                panel.filesDropped ({ file.getFullPathName() }, 0, 0);
            }
            else
            {
                chooser.files.push_back (file);
                panel.filePickButtonClickCallback();
            }

            ASSERT_EQ (alerts.shown.size(), 1u);
            EXPECT_EQ (alerts.shown[0].kind, AlertKind::information);
            EXPECT_EQ (alerts.shown[0].icon, juce::MessageBoxIconType::WarningIcon);
            EXPECT_EQ (alerts.shown[0].message, PopupTexts::firmwareFileError);
            EXPECT_FALSE (panel.holdsFirmwareFile());
            EXPECT_EQ (panel.getOvraUpdateState(), State::checkForUpdates);
            EXPECT_TRUE (panel.getDropZone().isEnabled());

            // Tries to start both through the confirmation and by a direct call. Neither may
            // start, since no file is held.
            startWithAnswers ({ 1, 0 });
            panel.startFirmwareUpdate();
            settle();
            EXPECT_FALSE (panel.isStarted());
        }
    }
    // Checked after all eight passes, four files in two ways each, so a single reboot or message
    // from any of them would show here.
    EXPECT_EQ (ovra.rebootsForUpdate(), 0);
    EXPECT_TRUE (ovra.firmwareReceived().empty());
}

TEST_F (FirmwareUpdate, AFailedStreamShowsTheFailureAndTakesANewFile)
{
    connect (true);
    panel.onFilePicked (firmwareFile);
    startWithAnswers ({ 1 });
    ASSERT_TRUE (panel.isStreaming());
    tick (2);

    // Passing false ends the stream as failed. The panel then returns to picking with the drop
    // zone usable, because the controller is still able to take an update.
    panel.stopFirmwareUpdate (false); // the controller stays in its boot loader
    EXPECT_FALSE (panel.isStarted());
    EXPECT_TRUE (panel.hasUpdateFailed());
    EXPECT_EQ (panel.getOvraUpdateState(), State::checkForUpdates);
    EXPECT_EQ (panel.getStatusText(), DeviceName::Ovra2 + " Ready for update\n(update failed)");
    EXPECT_FALSE (panel.isInProgressPictureVisible());
    EXPECT_FALSE (panel.getProgressBar().isVisible());
    EXPECT_TRUE (panel.getDropZone().isVisible());
    EXPECT_TRUE (panel.getDropZone().isEnabled());

    // The same file dropped again goes through from the start.
    panel.filesDropped ({ firmwareFile.getFullPathName() }, 0, 0);
    ASSERT_EQ (panel.getOvraUpdateState(), State::fileAccepted);
    EXPECT_FALSE (panel.hasUpdateFailed());
    EXPECT_FALSE (panel.getStatusText().contains ("update failed"));
    startWithAnswers ({ 1 });
    tick (6);
    const auto messages = firmwareMessages();
    // The log keeps the first attempt: two messages from its two ticks, then the whole file again.
    // This shows that the retry begins at the first message and does not resume at the third.
    auto expected = std::vector<Bytes> (messages.begin(), messages.begin() + 2);
    expected.insert (expected.end(), messages.begin(), messages.end());
    EXPECT_EQ (ovra.firmwareReceived(), expected);
    EXPECT_EQ (panel.getOvraUpdateState(), State::finished);
}

// A report of running firmware means failure only once the controller has been away. Before that
// it is just the old firmware still answering ahead of the reboot.
TEST_F (FirmwareUpdate, AControllerThatReturnsInItsFirmwareEndsTheUpdateAsFailed)
{
    startFromRunningFirmware();

    // Still answering before it goes: waited for.
    panel.ovraTouchStatus (OvraStatus::Running, link.getFirmwareVersion());
    EXPECT_TRUE (panel.isStarted());

    ovra.unplug();
    poll (2);
    EXPECT_TRUE (panel.isStarted());
    ovra.plugIn(); // in its firmware, not its boot loader
    poll (4);
    ASSERT_EQ (link.getOvraStatus(), OvraStatus::Running);

    EXPECT_FALSE (panel.isStarted());
    EXPECT_FALSE (panel.holdsFirmwareFile());
    // The wait for the boot loader has to end with the failure, or its timer could later fire into
    // the next attempt.
    EXPECT_FALSE (panel.isTimerRunning (OvraUpdateGUI::rebootTimer));
    EXPECT_TRUE (panel.hasUpdateFailed());
    EXPECT_EQ (panel.getStatusText(), DeviceName::Ovra2 + " firmware V.1.2.0-5900cb21\n(update failed)");
    EXPECT_EQ (panel.getOvraUpdateState(), State::checkForUpdates);

    // A new file is taken and its start reboots the controller again.
    panel.filesDropped ({ firmwareFile.getFullPathName() }, 0, 0);
    ASSERT_EQ (panel.getOvraUpdateState(), State::fileAccepted);
    startWithAnswers ({ 1, 0 });
    settle();
    // The count covers the whole test: one reboot from the failed attempt and one from this start.
    EXPECT_EQ (ovra.rebootsForUpdate(), 2);
    EXPECT_TRUE (panel.isStarted());
}

TEST_F (FirmwareUpdate, ABootLoaderThatNeverReportsEndsTheUpdateAsFailed)
{
    startFromRunningFirmware();
    ASSERT_TRUE (panel.isTimerRunning (OvraUpdateGUI::rebootTimer));
    EXPECT_EQ (panel.getTimerInterval (OvraUpdateGUI::rebootTimer), OvraUpdateGUI::rebootWaitMs);
    // With the controller's answers dropped, the link cannot learn that a boot loader is there.
    // Polling alone therefore leaves the update waiting, and only the reboot timer can end it.
    ovra.toEditor().addFault ({ sim::PortFault::Kind::drop, {}, -1 });
    poll (4);
    ASSERT_TRUE (panel.isStarted());

    panel.timerCallback (OvraUpdateGUI::rebootTimer);
    EXPECT_FALSE (panel.isStarted());
    EXPECT_TRUE (panel.hasUpdateFailed());
    EXPECT_EQ (panel.getStatusText(), DeviceName::Ovra2 + " Disconnected\n(update failed)");
}

// The same unplug and poll happen twice with opposite results. During the reboot the absence is
// expected, so the update stays started even though the panel shows idle; during streaming it ends
// the update and lets go of the file.
TEST_F (FirmwareUpdate, ADisconnectDuringTheRebootIsWaitedOutButOneWhileStreamingStops)
{
    startFromRunningFirmware();

    ovra.unplug();
    poll (2);
    EXPECT_EQ (panel.getOvraUpdateState(), State::idle);
    EXPECT_TRUE (panel.isStarted());

    ovra.plugIn ({ SimulatedOvra2::firmwarePorts() }, true);
    waitForBootloader();
    tick (2);

    ovra.unplug();
    poll (2);
    EXPECT_FALSE (panel.isStarted());
    EXPECT_FALSE (panel.isStreaming());
    EXPECT_FALSE (panel.holdsFirmwareFile());
    EXPECT_EQ (panel.getOvraUpdateState(), State::idle);
    EXPECT_EQ (panel.getStatusText(), DeviceName::Ovra2 + " Disconnected\n(update failed)");
}

// There is no connect here. The file is kept, but the state stays at checkForUpdates, as there is
// no controller to offer the start for.
TEST_F (FirmwareUpdate, AFilePickedWithoutAControllerIsHeldButNotOffered)
{
    alerts.defaultAnswer = 1;
    ScriptedFileChooser chooser;
    chooser.files.push_back (firmwareFile);
    panel.filePickButtonClickCallback();

    EXPECT_EQ (chooser.titles, juce::StringArray ("Pick an update file"));
    EXPECT_TRUE (panel.holdsFirmwareFile());
    EXPECT_EQ (panel.getOvraUpdateState(), State::checkForUpdates);
    EXPECT_TRUE (panel.isEnabled());
}

TEST_F (FirmwareUpdate, AnUnreadableVersionShowsAsValidText)
{
    panel.ovraTouchStatus (OvraStatus::Bootloader, data_structure::v1::Version::empty());
    const auto text = panel.getStatusText();
    EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (text.toRawUTF8(), static_cast<int> (text.getNumBytesAsUTF8())));
    // The escapes keep the compiler from reading two question marks and a closing bracket as a
    // trigraph, which would turn them into "]". The expected text is a plain "?" for each
    // unreadable character and 255 for each number.
    EXPECT_TRUE (text.endsWith ("(?.255.255.255-\?\?\?\?\?\?\?\?)")) << text;
}

TEST_F (FirmwareUpdate, CheckButtonOpensTheFirmwareDownloadPage)
{
    panel.openDownloadPage();
    ASSERT_EQ (pages.opened.size(), 1u);
    EXPECT_EQ (pages.opened[0], juce::URL (HelperText::downloadLatestTouchFirmwareLink).toString (true));
}

/** The firmware release server at a local address. */
class FirmwareRelease : public FirmwareUpdate
{
protected:
    // Builds a release answer that holds only a tag and an empty list of links, so the tag is what
    // differs between the cases.
    static juce::String release (const juce::String& tag)
    {
        return R"({"tag_name":")" + tag + R"(","assets":{"links":[]}})";
    }

    /** Runs the message loop until the panel has evaluated a release. */
    static bool waitForRelease (OvraUpdateGUI& gui)
    {
        // Waits at most 100 rounds of 20 ms, about two seconds, and leaves as soon as a release is
        // there. The loop has to run because the panel gets its result through the message thread.
        for (int i = 0; i < 100 && gui.getCurrentRelease() == nullptr; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        return gui.getCurrentRelease() != nullptr;
    }
};

TEST_F (FirmwareRelease, ANewerFirmwareIsAnnouncedAndAnEqualOneIsUpToDate)
{
    // The controller runs 1.2.0. A tag of 1.3.0 is newer; 1.2.0 with another suffix counts as
    // equal, so the suffix does not decide; 1.1.9 is older and also up to date. Without the
    // leading "V." the tag gives no verdict, so it is neither announced nor called up to date.
    const struct
    {
        const char* tag;
        State state;
        bool announced;
        bool upToDate;
    } cases[] = {
        { "V.1.3.0-12345678", State::newerFirmwareAvailable, true, false },
        { "V.1.2.0-abcdefgh", State::upToDate, false, true },
        { "V.1.1.9-abcdefgh", State::upToDate, false, true },
        { "1.3.0", State::checkForUpdates, false, false },
    };
    connect();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.tag);
        // The server must be listening before the panel is built with its address. Both are made
        // anew for each case, so no release carries over from the one before.
        LocalHttpServer server (release (c.tag));
        std::vector<bool> told;
        OvraUpdateGUI gui { &link, &overlay, nullptr, [] {}, server.getBaseAddress() };
        // Set before the message loop runs in waitForRelease, so the verdict cannot arrive with
        // nobody listening. The last value told is the one compared, as there may be several.
        gui.newFirmwareCallback = [&] (bool newer) { told.push_back (newer); };
        gui.ovraTouchStatus (OvraStatus::Running, link.getFirmwareVersion());

        ASSERT_TRUE (waitForRelease (gui));
        EXPECT_EQ (gui.getOvraUpdateState(), c.state);
        ASSERT_FALSE (told.empty());
        EXPECT_EQ (told.back(), c.announced);
        EXPECT_EQ (gui.getCheckButton().isVisible(), ! c.upToDate);

        // Reports the status once more now that the release is known, so the text read next is one
        // made with the verdict at hand.
        gui.ovraTouchStatus (OvraStatus::Running, link.getFirmwareVersion());
        EXPECT_EQ (gui.getStatusText().endsWith ("\n(up-to-date)"), c.upToDate);
    }
}

TEST_F (FirmwareRelease, WithoutAReleaseAddressTheFirmwareIsNeverUpToDate)
{
    connect();
    // Gives a fetch time to come back, so that a missing release means none was asked for or
    // found, not that the loop never ran.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (panel.getCurrentRelease(), nullptr);
    EXPECT_EQ (panel.getOvraUpdateState(), State::checkForUpdates);
    EXPECT_FALSE (panel.getStatusText().contains ("up-to-date"));
}
//==============================================================================
/** The controller says it runs its firmware, but its version answer is slow
    (1.5 s) or never comes; the file is dropped meanwhile. */
class UnknownVersion : public FirmwareUpdate
    , public ::testing::WithParamInterface<bool>
{
};

// Without a version the panel cannot tell that a backup should be offered, so it must not offer
// the start either. The slow case goes on to show that everything works once the version arrives.
TEST_P (UnknownVersion, NoRebootWithoutTheBackupQuestion)
{
    const bool answerComes = GetParam();
    // Matches the standard MIDI identity reply (7E, then 06 02 after the device byte). The size
    // test comes first so that shorter messages are not read past their end.
    const auto isIdentityAnswer = [] (const Bytes& m)
    { return m.size() > 4 && m[1] == 0x7E && m[3] == 0x06 && m[4] == 0x02; };
    // Set before plugging in, so that the very first answer is caught. The slow case holds back
    // one answer by 1500 ms; the other loses them without limit.
    if (answerComes)
        ovra.toEditor().addFault ({ sim::PortFault::Kind::delay, isIdentityAnswer, 1, 1500 });
    else
        ovra.toEditor().addFault ({ sim::PortFault::Kind::drop, isIdentityAnswer, -1 });
    ovra.plugIn();
    poll (2);
    ASSERT_EQ (link.getOvraStatus(), OvraStatus::Running);
    ASSERT_FALSE (link.getFirmwareVersion().isValid());

    panel.filesDropped ({ firmwareFile.getFullPathName() }, 0, 0);
    EXPECT_NE (panel.getOvraUpdateState(), State::fileAccepted);
    EXPECT_FALSE (panel.getStartButton().isVisible());

    // Ok, then Yes to a backup question if it came.
    startWithAnswers ({ 1, 1 });
    settle();
    EXPECT_EQ (ovra.rebootsForUpdate(), 0);
    EXPECT_FALSE (panel.isStarted());
    EXPECT_EQ (backups, 0);
    EXPECT_FALSE (panel.getStartButton().isVisible());
    EXPECT_EQ (panel.getStatusText(), DeviceName::Ovra2 + " Disconnected") << "no state is shown that the start could act on";

    poll (4);
    EXPECT_EQ (ovra.rebootsForUpdate(), 0);
    if (! answerComes)
    {
        EXPECT_FALSE (panel.getStartButton().isVisible());
        return;
    }

    // Once the version is known, the start is offered and asks first.
    EXPECT_EQ (panel.getStatusText(), DeviceName::Ovra2 + " firmware V.1.2.0-5900cb21");
    panel.filesDropped ({ firmwareFile.getFullPathName() }, 0, 0);
    ASSERT_EQ (panel.getOvraUpdateState(), State::fileAccepted);
    // The earlier start may have shown alerts of its own, so the two questions are counted from
    // here.
    const auto asked = alerts.shown.size();
    startWithAnswers ({ 1, 1 });
    ASSERT_EQ (alerts.shown.size(), asked + 2);
    EXPECT_EQ (alerts.shown.back().message, PopupTexts::saveLayouts);
    EXPECT_EQ (backups, 1);
    settle();
    EXPECT_EQ (ovra.rebootsForUpdate(), 0) << "the update waits for the backup";
}

// Names the two runs by what happens to the answer, so a failure reads SlowVersionAnswer or
// NoVersionAnswer instead of an index.
INSTANTIATE_TEST_SUITE_P (FirmwareUpdate, UnknownVersion, ::testing::Values (true, false), [] (const ::testing::TestParamInfo<bool>& row)
                          { return row.param ? "SlowVersionAnswer" : "NoVersionAnswer"; });

TEST_F (FirmwareUpdate, StreamsWhenTheBootLoaderComesUpUnderTheFirmwaresPortIdentifiers)
{
    startFromRunningFirmware();

    // The boot loader's ports are listed where the firmware's were, before
    // the link has polled again.
    ovra.renamePorts ("Ovra 2 Bootloader");
    waitForBootloader();
    tick (5);
    EXPECT_EQ (ovra.firmwareReceived(), firmwareMessages());
    EXPECT_EQ (panel.getOvraUpdateState(), State::finished);
    EXPECT_FALSE (panel.hasUpdateFailed());
}

// Once the last message is out the update is done, so the controller vanishing must not be taken
// for a disconnect in mid-stream, even if the file has a stray byte left.
TEST_F (FirmwareUpdate, AControllerThatLeavesRightAfterTheLastMessageHasFinishedItsUpdate)
{
    // With and without a lone end byte after the last message.
    for (const bool loneEndByte : { false, true })
    {
        SCOPED_TRACE (loneEndByte);
        auto messages = firmwareMessages();
        // A lone F7 makes a file bad when it is all there is, but after complete messages it is
        // tolerated.
        if (loneEndByte)
            messages.push_back ({ 0xF7 });
        const auto file = writeFile ("leaves.syx", messages);

        connect();
        panel.onFilePicked (file);
        startWithAnswers ({ 1, 0 });
        settle();
        waitForBootloader();
        // The simulated controller keeps its log across both rounds, so the second round has to
        // count from here. Five more messages are expected either way, which shows the lone byte
        // is not sent among them.
        const auto before = ovra.firmwareReceived().size();
        tick (5);
        ASSERT_EQ (ovra.firmwareReceived().size(), before + 5);

        // It restarts at once: the poll sees it leave before another tick.
        ovra.unplug();
        poll (2);
        // A further tick after the departure must not turn the finished update into a failed one.
        tick (1);
        EXPECT_EQ (panel.getOvraUpdateState(), State::finished);
        EXPECT_TRUE (panel.isFinishedPictureVisible());
        EXPECT_FALSE (panel.hasUpdateFailed());
        EXPECT_FALSE (panel.isStarted());
        EXPECT_EQ (panel.getStatusText(), DeviceName::Ovra2 + " Disconnected");

        panel.timerCallback (OvraUpdateGUI::idleTimer);
        EXPECT_EQ (panel.getOvraUpdateState(), State::idle);
        // Brings the controller back in its firmware, so the next round can go through the reboot
        // again.
        ovra.plugIn();
        poll (3);
    }
}
} // namespace ovra_update_gui_tests
