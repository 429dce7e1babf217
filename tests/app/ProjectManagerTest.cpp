/*
 * Drives the project manager against a simulated controller: pushing slots, live mode, pulling a
 * project, the backup before a firmware update, and project and layout files. Nothing moves by
 * itself: settle carries the messages, poll advances the clock and the link, and the tests call
 * the manager's timer callback by hand. Alerts raised by transfers are posted to the message loop,
 * so runPosted has to come before they are checked. Slots count from 0 in code and in names such
 * as LYTC05, but from 1 in alert texts and layout names.
 */
#include "app/FileSizeLimit.h"
#include "app/RecordingDialogs.h"
#include "sim/FileDumpMessages.h"
#include "sim/SettleExchange.h"
#include "sim/SimPortLayer.h"
#include "sim/SimulatedOvra2.h"
#include "support/SampleRecords.h"
#include "support/SampleTrees.h"

#include <app/ProjectManager.h>
#include <app/ProjectPullPopup.h>
#include <app/PulledLayout.h>
#include <app/TextTables.h>
#include <app/file_handler.h>
#include <device/midi_parsing_ovra_2.h>
#include <model/data_structure_conversion.h>
#include <model/mpak.h>
#include <tree/LayoutUtils.h>

#include <gtest/gtest.h>

#include <ostream>

namespace project_manager_tests
{
namespace ds = data_structure;
namespace v6 = vt_struct::v6;
using sim::Bytes;
using sim::SimulatedOvra2;

Bytes compress (const Bytes& image)
{
    // The buffer starts at the size storedFormSize gives and is then cut to the length the
    // compressor returns, so no unused bytes travel with the file.
    Bytes out (mpak::details::storedFormSize (image.size()));
    out.resize (mpak::details::compress_inplace_all (image.data(), image.size(), out.data()));
    return out;
}

/** The version-6 record of a pushed file, decoded by hand. */
ds::v6::Layout decodePushed (const Bytes& file)
{
    // 16384 bytes are the room for the unpacked image, which is then cut to its true length so
    // that the reader stops at the real end. The check further down is an EXPECT because a fatal
    // ASSERT can't be used in a function that returns a value; after a failure the partly read
    // layout is still returned.
    Bytes image (16384);
    image.resize (mpak::decompress (file.data(), file.size(), image.data(), image.size()));
    ds::v6::Layout layout;
    ziku::DefaultBinSpanReader reader (image.data(), image.size());
    EXPECT_EQ (ziku::detail::deserializeCustom (layout, reader).error, nullptr);
    return layout;
}

/** A fixed-size image of data version 1 to 5 with no elements in use. */
template <typename Layout>
Bytes legacyImage (std::uint8_t major, bool validVersion = true)
{
    // The version field is written over the raw bytes of an empty layout at offset 8: 'V', the
    // major version at byte 9, two zeros and eight commit bytes, which ends at byte 19. Bytes 20
    // to 23 are then zeroed. With validVersion false, only the commit bytes change, to 0xFF.
    const Layout layout {};
    const auto bytes = ds::helpers::bytesOf (layout);
    Bytes image (bytes.begin(), bytes.end());
    const std::uint8_t commit = validVersion ? 'a' : 0xFF;
    const Bytes version { 'V', major, 0, 0, commit, commit, commit, commit, commit, commit, commit, commit };
    std::copy (version.begin(), version.end(), image.begin() + 8);
    std::fill_n (image.begin() + 20, 4, std::uint8_t { 0 });
    // The choice goes by size and not by type, so a layout type exactly as large as the version-4
    // one takes this branch too.
    if constexpr (sizeof (Layout) == sizeof (ds::v4::Layout))
        image[22] = 2; // both footswitches in use
    return image;
}

/** The messages of a push or a pull in what the controller received, as
    short texts: "LYTC05" for a file header, "request LYT_07", the three
    slot-selection messages in hex and "end" for the end of a project push. */
std::vector<std::string> trace (const std::vector<Bytes>& received, std::size_t from = 0)
{
    // Messages that fit none of the branches, such as data packets and status polls, are left out,
    // so expected lists name only the steps of a transfer. With from set to an earlier size of
    // received, only what came after that moment is described.
    std::vector<std::string> out;
    const auto end = sim::messageBytes (ovra_2::endOfProjectPush());

    for (auto i = from; i < received.size(); ++i)
    {
        const auto& m = received[i];
        // In a file dump header the name starts at byte 14, in a dump request at byte 10, and in
        // both it ends before the closing 0xF7. The size checks come first, so that neither range
        // can start behind its end.
        if (sim::isFileDumpHeader (m) && m.size() > 15)
            out.emplace_back (m.begin() + 14, m.end() - 1);
        else if (m.size() > 12 && m[1] == 0x7E && m[3] == 0x07 && m[4] == 0x03)
            out.push_back ("request " + std::string (m.begin() + 10, m.end() - 1));
        else if (m == end)
            out.emplace_back ("end");
        else if (! m.empty() && (m[0] == 0xB0 || m[0] == 0xC0))
            out.push_back (juce::String::toHexString (m.data(), static_cast<int> (m.size())).toUpperCase().toStdString());
    }
    return out;
}

// Counts the notices that the layouts are saved and the update may start. Tests compare the count
// with 0 or 1, so a second notice would show as well.
struct UpdateListener final : OvraReadyForUpdateListener
{
    void ovraSavingLayoutDone() override { ++calls; }
    int calls = 0;
};

/** The project manager, its device link and the simulated controller, on a
    clock that only the test moves. The manager's timers are driven by
    calling its timer callback. */
class ProjectRoad : public ::testing::Test
{
protected:
    // Callbacks and the listener are in place before the controller is plugged in, so nothing the
    // connection sets off is missed. Three polls, 1.5 seconds on the test's clock, bring the link
    // to the point where it can transfer files.
    ProjectRoad()
    {
        manager.setColourNonEmptyLayoutsCb ([this] (ProjectManager::SlotFlags flags)
                                            { filled.push_back (flags); });
        manager.setBackupAbandonedCb ([this]
                                      { ++backupsAbandoned; });
        link.addOvraUpdateReadyListener (&updates);
        ovra.plugIn();
        poll (3);
    }

    // updates is declared after link and therefore destroyed before it; without this call the link
    // would be left with a pointer to a dead listener.
    ~ProjectRoad() override { link.removeOvraUpdateReadyListener (&updates); }

    /** Lets every message travel and be handled; stops early once done is true. */
    void settle (std::function<bool()> done = {})
    {
        // A failed ASSERT in a helper leaves only the helper. The test that called settle is
        // marked as failed but runs on.
        ASSERT_TRUE (sim::settleExchange (ovra, link, done)) << "the exchange never settled";
    }

    void poll (int ticks)
    {
        // The clock moves before the link's timer callback, so that the link sees 500 ms gone by.
        // Settling within each round lets the controller's replies arrive before the next tick.
        for (int i = 0; i < ticks; ++i)
        {
            clock.advance (500);
            link.timerCallback();
            settle();
        }
    }

    /** Runs what was posted to the message loop (the alerts of callbacks). */
    void runPosted() { juce::MessageManager::getInstance()->runDispatchLoopUntil (50); }

    void putLayout (int slot, const ds::v6::Layout& layout)
    {
        // Wraps the record in a slot tree with a single revision and writes it straight into the
        // project. The project still counts as saved afterwards, so tests that need unsaved
        // changes have to report them with currentLayoutChanged or layoutChanged.
        v6::OvraVekProjectInterface project (manager.getProjectTree());
        ASSERT_TRUE (project.fillLayoutInTree (v6::OvraVekLayoutInterface::createTreeFromDataStruct ("Slot", LayoutUtils::ovraVekVersion, { layout }), slot));
    }

    juce::ValueTree slotContent (int slot)
    {
        // Follows the slot's newest revision down to its layout. A juce::ValueTree is a handle to
        // shared data, so changing the returned tree changes the project itself; tests use this to
        // edit a slot or to make it invalid.
        const v6::OvraVekLayoutInterface root (manager.getSlotTree (slot));
        return v6::LayoutTagInterface (root.revisions.getLastLayoutTagTree()).layout.tree;
    }

    ds::v6::Layout slotRecord (int slot)
    {
        // Turns the slot's tree back into a record, so that tests compare values and not the
        // structure of trees.
        ds::v6::Layout layout;
        v6::LayoutInterface::createDataStruct (slotContent (slot), layout);
        return layout;
    }

    void select (int slot)
    {
        ProjectManager::SlotFlags flags {};
        manager.layoutSelectionChanged (flags, slot);
    }

    std::vector<std::string> sentSince (std::size_t mark) const { return trace (ovra.received(), mark); }

    // Counts over everything received since the fixture was built, unlike sentSince, which starts
    // at a mark.
    int requestsFor (const std::string& name) const
    {
        const auto all = trace (ovra.received());
        return static_cast<int> (std::count (all.begin(), all.end(), "request " + name));
    }

    /** Starts a pull and lets the first request go out. */
    void startPull (bool saveAfter = false)
    {
        // pullProject only prepares the pull; the first request leaves with the request timer's
        // callback, called here by hand. When the project has unsaved changes the pull asks first,
        // so a test must have put the answer 1 into alerts beforehand.
        ASSERT_TRUE (manager.pullProject (saveAfter));
        manager.timerCallback (ProjectManager::pullRequestTimerId);
        settle();
    }

    /** Answers the outstanding request of a pull through the controller and
        lets the next request go out. */
    void answerWith (int slot, const Bytes& file, bool compressed)
    {
        // Compressed files are named LYTC and raw ones LYT_, followed by two digits: slot 4
        // compressed is "LYTC04".
        const auto name = juce::String (compressed ? "LYTC" : "LYT_") + juce::String (slot).paddedLeft ('0', 2);
        ovra.fileDump().sendFile (name.toStdString(), file);
        settle();
        // After the last slot, or once a pull has ended, the request timer is no longer running
        // and there is nothing more to ask for.
        if (manager.isTimerRunning (ProjectManager::pullRequestTimerId))
        {
            manager.timerCallback (ProjectManager::pullRequestTimerId);
            settle();
        }
    }

    RecordingAlerts alerts;
    ScriptedFileChooser chooser;
    sim::ManualClock clock;
    sim::SimPortLayer ports;
    SimulatedOvra2 ovra { ports, clock };
    ProjectPullPopup popup;
    // Built before the link, which holds on to it, and destroyed after it.
    ProjectManager manager { link, popup };
    // manager is handed a reference to link before link is constructed, so its constructor can do
    // no more than keep that reference. Swapping the two declarations would turn the problem
    // round, as link takes manager as its receiver of layouts.
    MidiSysexInterface link { nullptr, manager, ports, [this]
                              { return clock.now(); } };
    UpdateListener updates;
    // One entry for each call of the manager's callback, in order; tests read the last one for the
    // present state, or the size to see whether a call was made.
    std::vector<ProjectManager::SlotFlags> filled;
    int backupsAbandoned = 0;
};

// Slot 5 gives layoutOf (3, 9, 5) and slot 7 gives layoutOf (2, 11, 7). The second argument
// differs from slot to slot, so contents stored under the wrong slot show up in the comparison.
ds::v6::Layout sample (int slot) { return samples::layoutOf (1 + slot % 3, 4 + slot, slot); }

/** A record as a slot holds it after the trip through its tree. */
ds::v6::Layout roundTrip (const ds::v6::Layout& layout)
{
    // Expected records take the same trip as the stored ones, so whatever the tree form changes or
    // drops is the same on both sides of a comparison.
    ds::v6::Layout out;
    v6::LayoutInterface::createDataStruct (v6::LayoutInterface::createTreeFromDataStruct (layout), out);
    return out;
}

//==============================================================================
TEST_F (ProjectRoad, LivePushSendsTheSelectedSlotAfterEachEdit)
{
    // Selecting a slot already marks the canvas as needing display, which is why the first live
    // tick sends slot 5 without an edit.
    putLayout (5, sample (5));
    select (5);
    manager.enableLiveMode (true);
    EXPECT_EQ (manager.getTimerInterval (ProjectManager::liveTimerId), 250);

    auto mark = ovra.received().size();
    manager.timerCallback (ProjectManager::liveTimerId);
    settle();
    // After the file come three MIDI messages: bank select with 127 and 1, then a program change
    // whose number is the slot, here 5.
    EXPECT_EQ (sentSince (mark), (std::vector<std::string> { "LYTC05", "B0 00 7F", "B0 20 01", "C0 05" }));
    EXPECT_EQ (decodePushed (ovra.fileDump().receivedFiles().at ("LYTC05")), slotRecord (5));

    // Nothing was edited: nothing goes out.
    mark = ovra.received().size();
    manager.timerCallback (ProjectManager::liveTimerId);
    settle();
    EXPECT_TRUE (sentSince (mark).empty());

    // An edit, as the canvas reports it.
    auto geometry = samples::firstOfType (slotContent (5), "Geometry");
    ASSERT_TRUE (geometry.isValid());
    // Changing the tree alone sends nothing; the live tick looks at the need-display mark set in
    // the next statement. As mark was taken before the idle tick, the list below also confirms
    // that the idle tick added nothing.
    vt_struct::v2::GeometryInterface::propXPos.setValueIntToTree (geometry, 9, &manager.getUndoManager (5), false);
    manager.getLayoutManager().setNeedDisplay (true);
    manager.timerCallback (ProjectManager::liveTimerId);
    settle();
    EXPECT_EQ (sentSince (mark), (std::vector<std::string> { "LYTC05", "B0 00 7F", "B0 20 01", "C0 05" }));
    EXPECT_EQ (decodePushed (ovra.fileDump().receivedFiles().at ("LYTC05")), slotRecord (5));
    EXPECT_FALSE (manager.isPushRunning());
}

TEST_F (ProjectRoad, ProjectPushSendsSlotsSevenToZeroThenSelectsAndCloses)
{
    // Each slot gets a different sample, and slot 2 is selected so that the closing program
    // change, C0 02, can be told apart from the last slot sent, which is 0.
    for (int slot = 0; slot < 8; ++slot)
        putLayout (slot, sample (slot));
    select (2);

    const auto mark = ovra.received().size();
    EXPECT_TRUE (manager.pushProject());
    // The call only starts the push. The remaining files follow as the controller answers, which
    // happens inside settle.
    EXPECT_TRUE (manager.isPushRunning());
    settle();

    EXPECT_EQ (sentSince (mark), (std::vector<std::string> { "LYTC07", "LYTC06", "LYTC05", "LYTC04", "LYTC03", "LYTC02", "LYTC01", "LYTC00", "B0 00 7F", "B0 20 01", "C0 02", "end" }));
    // The bytes are written out because trace recognises this message by comparing it with
    // endOfProjectPush itself, so a change to that function would go unnoticed there.
    EXPECT_EQ (ovra.received().back(), (Bytes { 0xF0, 0x00, 0x21, 0x50, 0x00, 0x01, 0x00, 0x02, 0x01, 0x01, 0x01, 0x04, 0xF7 }));
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ (decodePushed (ovra.fileDump().receivedFiles().at ("LYTC0" + std::to_string (slot))), slotRecord (slot)) << slot;
    EXPECT_FALSE (manager.isPushRunning());
    runPosted();
    // The posted alerts have to run first, or an alert still waiting would be missed. The streamed
    // message is evaluated only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE (alerts.shown.empty()) << alerts.shown.front().message;
}

TEST_F (ProjectRoad, LiveTimerWaitsForAProjectPushToEnd)
{
    manager.enableLiveMode (true);
    manager.pushProject();
    manager.getLayoutManager().setNeedDisplay (true);

    // Stops in the middle of the push: slots 7, 6 and 5 have arrived and five are still to come.
    settle ([this]
            { return ovra.fileDump().receivedFiles().count ("LYTC05") > 0; });
    // A live tick during the push must leave the mark set. If it cleared the mark without sending,
    // the edit would never reach the controller; with the mark kept, the tick after the push sends
    // slot 0.
    manager.timerCallback (ProjectManager::liveTimerId);
    EXPECT_TRUE (manager.getLayoutManager().getNeedDisplay());
    settle();

    const auto mark = ovra.received().size();
    manager.timerCallback (ProjectManager::liveTimerId);
    settle();
    EXPECT_EQ (sentSince (mark), (std::vector<std::string> { "LYTC00", "B0 00 7F", "B0 20 01", "C0 00" }));
}

TEST_F (ProjectRoad, FailedTransferIsReportedAfterThePushGoesOn)
{
    const auto mark = ovra.received().size();
    manager.pushProject();
    // Slot 7 has arrived by now, so the queued cancel hits the transfer of slot 6. Its header has
    // gone out and stays in the trace, while the file itself is not among those received.
    settle ([this]
            { return ovra.fileDump().receivedFiles().count ("LYTC07") > 0; });
    ovra.fileDump().queueReaction (sim::SimulatedController::Reaction::cancel);
    settle();

    EXPECT_EQ (sentSince (mark), (std::vector<std::string> { "LYTC07", "LYTC06", "LYTC05", "LYTC04", "LYTC03", "LYTC02", "LYTC01", "LYTC00", "B0 00 7F", "B0 20 01", "C0 00", "end" }));
    EXPECT_EQ (ovra.fileDump().receivedFiles().count ("LYTC06"), 0u);
    EXPECT_TRUE (alerts.shown.empty()) << "no alert inside the transfer's callback";

    // The alert appears only here, since one opened within the transfer's callback would hold up
    // the remaining slots. Slot 6 is layout 7 in the text.
    runPosted();
    ASSERT_EQ (alerts.shown.size(), 1u);
    EXPECT_EQ (alerts.shown[0].message, PopupTexts::layoutTransferFailed ({ 7 }));
}

TEST_F (ProjectRoad, SlotThatIsNotValidEndsTheProjectPush)
{
    // A child of an unknown type makes slot 6 invalid. The push runs from 7 downwards, so it sends
    // slot 7, stops at 6 and sends neither the slot selection nor the closing message.
    slotContent (6).appendChild (juce::ValueTree ("NotAnElement"), nullptr);

    const auto mark = ovra.received().size();
    manager.pushProject();
    settle();
    EXPECT_EQ (sentSince (mark), (std::vector<std::string> { "LYTC07" }));
    EXPECT_FALSE (manager.isPushRunning());

    // One alert, after the push, names the slot and why.
    runPosted();
    ASSERT_EQ (alerts.shown.size(), 1u);
    // Slot 6 is named as layout 7, and slots 5 to 0, which were not tried, as layouts 6 to 1.
    EXPECT_EQ (alerts.shown[0].message, PopupTexts::layoutNotValidForPush (7) + "\n" + PopupTexts::layoutsNotSentAfterStop ({ 6, 5, 4, 3, 2, 1 }, 7));
    EXPECT_FALSE (manager.pushLayout (6));

    // Live mode is not left blocked, and the rest of the project push does not follow it.
    manager.enableLiveMode (true);
    manager.timerCallback (ProjectManager::liveTimerId);
    settle();
    // mark dates from before the failed push, so its LYTC07 is listed as well; everything after it
    // comes from the live tick.
    EXPECT_EQ (sentSince (mark), (std::vector<std::string> { "LYTC07", "LYTC00", "B0 00 7F", "B0 20 01", "C0 00" }));
}

TEST_F (ProjectRoad, LayoutTooLargeForTheControllerIsNotSentAndReportedOnce)
{
    const auto large = samples::layoutOf (30, 200);
    // Makes sure the sample really is over the limit. Without this, a more compact image would let
    // the push succeed and the later failures would point to the wrong cause.
    ASSERT_GT (samples::imageOf (large).size(), ProjectManager::maxImageSize);
    putLayout (4, large);

    const auto mark = ovra.received().size();
    manager.pushProject();
    settle();
    // Slot 4 holds the large layout, so 7, 6 and 5 go out and the push ends there. The alert names
    // it as layout 5 and lists slots 3 to 0 as layouts 4 to 1.
    EXPECT_EQ (sentSince (mark), (std::vector<std::string> { "LYTC07", "LYTC06", "LYTC05" }));
    EXPECT_FALSE (manager.isPushRunning());

    runPosted();
    ASSERT_EQ (alerts.shown.size(), 1u);
    EXPECT_EQ (alerts.shown[0].message, PopupTexts::layoutTooLargeForController (5) + "\n" + PopupTexts::layoutsNotSentAfterStop ({ 4, 3, 2, 1 }, 5));
    EXPECT_EQ (alerts.shown[0].icon, juce::MessageBoxIconType::WarningIcon);
}

TEST_F (ProjectRoad, UnpluggedControllerEndsThePushAndLiveModeWorksOnceItIsBack)
{
    for (int slot = 0; slot < 8; ++slot)
        putLayout (slot, sample (slot));

    manager.pushProject();
    // Waits until slot 7 is complete and the next file is under way, so that the cable is pulled
    // in the middle of a transfer and not between two.
    settle ([this]
            { return ovra.fileDump().isReceiving() && ovra.fileDump().receivedFiles().count ("LYTC07") > 0; });
    ovra.unplug();
    poll (1);

    EXPECT_FALSE (manager.isPushRunning());
    EXPECT_EQ (manager.getTransferKind(), ProjectManager::TransferKind::idle);
    runPosted();
    ASSERT_EQ (alerts.shown.size(), 1u);
    // Layout 8 had arrived and is not listed. The interrupted layout 7 and the six that never
    // started are all reported together, in one alert.
    EXPECT_EQ (alerts.shown[0].message, PopupTexts::layoutTransferFailed ({ 7, 6, 5, 4, 3, 2, 1 }));

    ovra.plugIn();
    poll (3);
    // A new transfer manager must exist after the controller is back; the live push that follows
    // shows that nothing of the broken push still blocks it.
    ASSERT_NE (link.getFileTransferMgr(), nullptr);
    const auto mark = ovra.received().size();
    manager.enableLiveMode (true);
    manager.timerCallback (ProjectManager::liveTimerId);
    settle();
    EXPECT_EQ (sentSince (mark), (std::vector<std::string> { "LYTC00", "B0 00 7F", "B0 20 01", "C0 00" }));
    EXPECT_FALSE (manager.isPushRunning());
}

TEST_F (ProjectRoad, WithoutAControllerNothingIsSentAndThePushEnds)
{
    ovra.unplug();
    poll (2);
    ASSERT_EQ (link.getFileTransferMgr(), nullptr);

    // Both calls return true although nothing can be sent; the user learns of it through the
    // alerts. An invalid slot, by contrast, makes pushLayout return false.
    EXPECT_TRUE (manager.pushProject());
    EXPECT_TRUE (manager.pushLayout (3));
    EXPECT_FALSE (manager.isPushRunning());

    // Each push names every layout it did not send.
    runPosted();
    ASSERT_EQ (alerts.shown.size(), 2u);
    EXPECT_EQ (alerts.shown[0].message, PopupTexts::layoutsNotSentWithoutTransfer ({ 8, 7, 6, 5, 4, 3, 2, 1 }));
    EXPECT_EQ (alerts.shown[1].message, PopupTexts::layoutsNotSentWithoutTransfer ({ 4 }));
}

//==============================================================================
TEST_F (ProjectRoad, PullsEightSlotsRawAndCompressedWithProgress)
{
    // An unsaved layout makes the pull ask before it overwrites the project; the answer 1 lets it
    // go ahead. liveSwitched starts as true so that a callback that never comes is noticed.
    manager.getLayoutManager().layoutChanged();
    alerts.answers = { 1 };
    bool liveSwitched = true;
    manager.setLiveEnableCb ([&] (bool on)
                             { liveSwitched = on; });

    const auto mark = ovra.received().size();
    startPull();
    EXPECT_EQ (alerts.shown.at (0).message, PopupTexts::unsavedProjectPullingProject);
    EXPECT_FALSE (liveSwitched);
    EXPECT_TRUE (popup.isVisible());
    EXPECT_TRUE (manager.isPullRunning());
    // The request spelled out in bytes: 4C 59 54 5F 30 37 just before the closing F7 is the name
    // LYT_07.
    EXPECT_EQ (ovra.received().back(), (Bytes { 0xF0, 0x7E, 0x01, 0x07, 0x03, 0x40, 0x42, 0x49, 0x4E, 0x20, 0x4C, 0x59, 0x54, 0x5F, 0x30, 0x37, 0xF7 }));

    std::vector<double> progress;
    for (int slot = 7; slot >= 0; --slot)
    {
        const auto image = samples::imageOf (sample (slot));
        // Even slots answer compressed and odd ones raw, so a single pull has to switch between
        // both forms from one slot to the next.
        answerWith (slot, slot % 2 == 0 ? compress (image) : image, slot % 2 == 0);
        progress.push_back (popup.getPullComponent().getProgress());
    }

    // Progress is noted after each answer, so index 0 belongs to slot 7 and index 6 to slot 1. The
    // values are floats widened to double: 0.6f isn't equal to the double 0.6, hence the f. Only
    // the last slot brings exactly 1.0.
    EXPECT_EQ (progress.front(), 0.6f);
    EXPECT_DOUBLE_EQ (progress[6], 0.99f);
    EXPECT_DOUBLE_EQ (progress.back(), 1.0);
    for (int slot = 0; slot < 8; ++slot)
    {
        EXPECT_EQ (slotRecord (slot), roundTrip (sample (slot))) << slot;
        EXPECT_EQ (manager.getSlotTree (slot)["name"].toString(), "LayoutTouch_" + juce::String (slot + 1));
    }

    const auto sent = sentSince (mark);
    EXPECT_EQ (sent.front(), "request LYT_07");
    EXPECT_EQ (sent.back(), "request LYT_00");
    EXPECT_FALSE (manager.isPullRunning());
    EXPECT_TRUE (manager.isProjectUnsaved());
    ASSERT_FALSE (filled.empty());
    EXPECT_EQ (filled.back(), (ProjectManager::SlotFlags { true, true, true, true, true, true, true, true }));
    // Comparing two ValueTrees asks whether they refer to the same data, not whether their
    // contents match. The canvas has to work on the slot's own tree, or its edits would not reach
    // the project.
    EXPECT_EQ (manager.getLayoutManager().getGlobalLayoutTree(), manager.getSlotTree (0));
}

TEST_F (ProjectRoad, RequestsASlotThreeTimesThenReportsTheFailure)
{
    putLayout (3, sample (3));
    startPull (true);
    EXPECT_EQ (manager.getTimerInterval (ProjectManager::pullRetryTimerId), 1000);

    // startPull sent the first request and these two ticks send the second and third. The next
    // tick sends nothing and ends the pull, without going on to slot 6.
    manager.timerCallback (ProjectManager::pullRetryTimerId);
    manager.timerCallback (ProjectManager::pullRetryTimerId);
    settle();
    EXPECT_EQ (requestsFor ("LYT_07"), 3);
    EXPECT_TRUE (manager.isPullRunning());

    manager.timerCallback (ProjectManager::pullRetryTimerId);
    settle();
    EXPECT_EQ (requestsFor ("LYT_07"), 3);
    EXPECT_EQ (requestsFor ("LYT_06"), 0);
    EXPECT_FALSE (manager.isPullRunning());
    EXPECT_FALSE (manager.isTimerRunning (ProjectManager::pullRetryTimerId));
    EXPECT_EQ (popup.getPullComponent().getText(), "Project pulling failed, please try again");
    EXPECT_FALSE (manager.isProjectUnsaved());
    // Slot 3 was never reached, so it keeps its contents, and the project still counts as saved.
    EXPECT_EQ (slotRecord (3), roundTrip (sample (3)));

    // The backup before a firmware update is given up, never started.
    EXPECT_EQ (backupsAbandoned, 1);
    EXPECT_EQ (updates.calls, 0);
}

TEST_F (ProjectRoad, FailedPullLeavesTheCanvasOnTheSlotTheProjectHolds)
{
    putLayout (7, sample (1));
    select (7);
    startPull();
    // Slot 7 is answered and the first request for slot 6 goes out. The three ticks that follow
    // are two repeats and then the failure.
    answerWith (7, samples::imageOf (sample (7)), false);
    for (int i = 0; i < 3; ++i)
        manager.timerCallback (ProjectManager::pullRetryTimerId);

    EXPECT_FALSE (manager.isPullRunning());
    // A failed pull does not take back the slots it already stored: slot 7 holds the pulled sample
    // 7, not the earlier sample 1. The canvas was showing slot 7, so it must have moved on to the
    // new tree.
    EXPECT_EQ (slotRecord (7), roundTrip (sample (7)));
    EXPECT_EQ (manager.getLayoutManager().getGlobalLayoutTree(), manager.getSlotTree (7));
    EXPECT_EQ (filled.back()[7], true);
}

TEST_F (ProjectRoad, UnpluggedControllerEndsThePullAsFailed)
{
    startPull();
    answerWith (7, samples::imageOf (sample (7)), false);
    ovra.unplug();
    // One poll is enough for the link to notice the loss and end the pull; the retry timer is not
    // needed for it.
    poll (1);

    EXPECT_FALSE (manager.isPullRunning());
    EXPECT_FALSE (manager.isTimerRunning (ProjectManager::pullRetryTimerId));
    EXPECT_EQ (popup.getPullComponent().getText(), "Project pulling failed, please try again");
}

TEST_F (ProjectRoad, UnsolicitedLayoutIsIgnored)
{
    putLayout (3, sample (3));
    // No pull is running, so the file is dropped although its name fits slot 3.
    ovra.fileDump().sendFile ("LYT_03", samples::imageOf (sample (1)));
    settle();
    EXPECT_EQ (slotRecord (3), roundTrip (sample (3)));

    // Nor is one that arrives while the pull waits to send its next request.
    const auto slotSixBefore = manager.getSlotTree (6).toXmlString();
    startPull();
    // Sent directly and not through answerWith, which would also fire the request timer. The pull
    // has now stored slot 7 and moved on to slot 6, but has not asked for it yet; an image
    // arriving in this gap must not land in slot 6.
    ovra.fileDump().sendFile ("LYT_07", samples::imageOf (sample (7)));
    settle();
    ASSERT_TRUE (manager.isTimerRunning (ProjectManager::pullRequestTimerId));
    manager.layoutReceivedFromPadRaw (samples::imageOf (sample (1)), false);
    EXPECT_EQ (manager.getSlotTree (6).toXmlString(), slotSixBefore);
    EXPECT_EQ (slotRecord (7), roundTrip (sample (7)));
}

TEST_F (ProjectRoad, AnswerGoesToTheSlotBeingPulledWhateverItsName)
{
    startPull();
    answerWith (7, samples::imageOf (sample (7)), false);
    answerWith (6, samples::imageOf (sample (6)), false);
    // The pull is waiting for slot 5 when a file named for slot 3 arrives. It is stored in slot 5
    // and given that slot's layout name, LayoutTouch_6.
    ovra.fileDump().sendFile ("LYTC03", compress (samples::imageOf (sample (2))));
    settle();
    EXPECT_EQ (slotRecord (5), roundTrip (sample (2)));
    EXPECT_EQ (manager.getSlotTree (5)["name"].toString(), "LayoutTouch_6");
}

// One answer to a pull of slot 7: the image, the flag that tells whether it is compressed, and the
// record expected before its trip through the tree.
struct ReceivedCase
{
    const char* what;
    Bytes image;
    bool compressed;
    /** Expected slot record; the empty layout when empty. */
    std::optional<ds::v6::Layout> expected;
};

TEST_F (ProjectRoad, ReceivedImagesOfEveryVersionAndShape)
{
    namespace conv = data_structure_conversion;
    // Expected records of older versions come from the conversion itself. These rows therefore
    // check that the pull arrives at the same result, not that the converted values are right.
    const auto upgraded = [] (const Bytes& image)
    { return conv::layoutFromImage (image).layout; };

    const auto v6Image = samples::imageOf (sample (4));
    auto v5 = legacyImage<ds::v5::Layout> (5);
    auto wrongVersion = Bytes (20, 0);
    // Byte 9 is where the major version stands; 7 is none of the versions 1 to 6 used in this
    // test.
    wrongVersion[9] = 7;
    auto truncated = v6Image;
    truncated.resize (truncated.size() / 2);
    // Two forms of the same short image: the first is what arrives, 100 bytes long, the second is
    // filled up to full size with 0xFF and serves to compute the expected record. A raw version-5
    // image that breaks off is thus read as if its missing end were 0xFF.
    auto shortV5 = v5;
    shortV5.resize (100);
    auto paddedV5 = shortV5;
    paddedV5.resize (v5.size(), 0xFF);
    auto longV4 = legacyImage<ds::v4::Layout> (4);
    // The 50 extra bytes must be ignored: the expected record is that of the image without them.
    longV4.resize (longV4.size() + 50, 0x11);
    // Compressed streams whose first bytes decode but whose last byte is
    // missing: the slot holds the empty layout, which carries the current
    // version.
    auto cutStream = [] (Bytes stream)
    {
        stream.resize (stream.size() - 1);
        return stream;
    };

    // The version field ends at byte 19, so 19 bytes are one too few to hold it. A fixed-size
    // version-5 image survives being cut when raw, but a version-6 image does not, and neither
    // does a compressed stream of either version that lacks its last byte.
    const std::vector<ReceivedCase> cases {
        { "version 6 raw", v6Image, false, sample (4) },
        { "version 6 compressed", compress (v6Image), true, sample (4) },
        { "version 1", legacyImage<ds::v1::Layout> (1), false, upgraded (legacyImage<ds::v1::Layout> (1)) },
        { "version 2", legacyImage<ds::v2::Layout> (2), false, upgraded (legacyImage<ds::v2::Layout> (2)) },
        { "version 3 compressed", compress (legacyImage<ds::v3::Layout> (3)), true, upgraded (legacyImage<ds::v3::Layout> (3)) },
        { "version 4", legacyImage<ds::v4::Layout> (4), false, upgraded (legacyImage<ds::v4::Layout> (4)) },
        { "version 4 with bytes after it", longV4, false, upgraded (legacyImage<ds::v4::Layout> (4)) },
        { "version 5", v5, false, upgraded (v5) },
        { "version 5 cut short, padded", shortV5, false, upgraded (paddedV5) },
        { "19 bytes", Bytes (19, 0x06), false, std::nullopt },
        { "unknown version", wrongVersion, false, std::nullopt },
        { "compressed stream that is not one", Bytes (40, 0xCF), true, std::nullopt },
        { "version 6 cut short", truncated, false, std::nullopt },
        { "version 5 compressed, cut short", cutStream (compress (v5)), true, std::nullopt },
        { "version 6 compressed, cut short", cutStream (compress (v6Image)), true, std::nullopt },
    };

    // Each case's slot makes the project unsaved: the next pull asks, and
    // goes ahead.
    alerts.defaultAnswer = 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Slot 7 gets other contents first, so an answer that was wrongly ignored would leave
        // sample 1 there and fail. Each round starts a new pull at slot 7, although the one before
        // it had only reached slot 6.
        putLayout (7, sample (1));
        startPull();
        // Hands the image straight to the manager with the flag of the row, so no file name or
        // transfer has a part in the result.
        manager.layoutReceivedFromPadRaw (c.image, c.compressed);

        EXPECT_EQ (slotRecord (7), roundTrip (c.expected.value_or (pulled_layout::emptyLayout())));
        EXPECT_EQ (manager.getSlotTree (7)["name"].toString(), "LayoutTouch_8");
    }

    // The footswitches of a version 4 image come through the upgrade.
    EXPECT_EQ (upgraded (legacyImage<ds::v4::Layout> (4)).nonVisibleElements.size(), 2u);
}

TEST_F (ProjectRoad, ImageWithoutAUsableVersionGivesASlotThatSavesAsAFileThatOpens)
{
    // Slots 7 to 3 answer with images of versions 1 to 5 whose commit bytes
    // are all 0xFF, raw and compressed: they cannot be read. Slot 2 answers
    // with a readable version-6 image whose commit bytes are all 0xFF.
    const std::vector<std::pair<Bytes, bool>> answers {
        { legacyImage<ds::v1::Layout> (1, false), false },
        { compress (legacyImage<ds::v2::Layout> (2, false)), true },
        { legacyImage<ds::v3::Layout> (3, false), false },
        { legacyImage<ds::v4::Layout> (4, false), false },
        { compress (legacyImage<ds::v5::Layout> (5, false)), true },
    };
    // Only the commit bytes are spoilt. A version-6 image stays readable like this, unlike the
    // older ones above, and the slot is given the current data version in their place.
    auto withoutCommit = sample (2);
    withoutCommit.version.commit.fill (static_cast<char> (0xFF));

    for (int slot = 0; slot < 8; ++slot)
        putLayout (slot, sample (slot));
    startPull();
    for (int slot = 7; slot >= 0; --slot)
    {
        // Slot 7 takes answers[0] and slot 3 takes answers[4]; slots 2 to 0 answer with version-6
        // images.
        if (slot >= 3)
            answerWith (slot, answers[static_cast<std::size_t> (7 - slot)].first, answers[static_cast<std::size_t> (7 - slot)].second);
        else
            answerWith (slot, samples::imageOf (slot == 2 ? withoutCommit : sample (slot)), false);
    }
    runPosted();
    ASSERT_EQ (alerts.shown.size(), 1u);
    // Slots 7 to 3 were not readable, which makes layouts 8 to 4. Slot 2 must not be listed, as
    // only its version was replaced.
    EXPECT_EQ (alerts.shown[0].message, PopupTexts::layoutsNotRead ({ 8, 7, 6, 5, 4 }));

    auto readWithCurrentVersion = roundTrip (withoutCommit);
    readWithCurrentVersion.version = LayoutUtils::ovraDataVersion;

    const juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());
    for (int slot = 7; slot >= 2; --slot)
    {
        SCOPED_TRACE (slot);
        EXPECT_EQ (slotRecord (slot), slot == 2 ? readWithCurrentVersion : roundTrip (pulled_layout::emptyLayout()));

        // Saved as a layout file, the slot opens again.
        select (slot);
        const auto file = folder.getFile().getChildFile ("Slot" + juce::String (slot) + ".ovk");
        chooser.files = { file };
        ASSERT_TRUE (manager.getLayoutManager().saveLayoutAs());
        EXPECT_TRUE (file_handler::loadLayoutFile (file).wasOk());
        EXPECT_TRUE (manager.loadLayout (file));
    }
    // Still the one alert from the pull: saving the six slots and opening the files again raised
    // none.
    EXPECT_EQ (alerts.shown.size(), 1u);
}

TEST_F (ProjectRoad, PullNamesTheSlotsItCouldNotRead)
{
    startPull();
    // Slots 5 and 2 answer with 19 bytes, too short for a version. The pull goes on past them to
    // the end and its progress reaches 1.0; the alert names them as layouts 6 and 3.
    for (int slot = 7; slot >= 0; --slot)
        answerWith (slot, slot == 5 || slot == 2 ? Bytes (19, 0x06) : samples::imageOf (sample (slot)), false);
    EXPECT_FALSE (manager.isPullRunning());
    EXPECT_DOUBLE_EQ (popup.getPullComponent().getProgress(), 1.0);
    EXPECT_TRUE (alerts.shown.empty()) << "no alert inside the transfer's callback";

    runPosted();
    ASSERT_EQ (alerts.shown.size(), 1u);
    EXPECT_EQ (alerts.shown[0].message, PopupTexts::layoutsNotRead ({ 6, 3 }));
    // The full sentence is checked once in plain words, which covers how the text joins two layout
    // numbers.
    EXPECT_EQ (alerts.shown[0].message, "Layouts 6 and 3 could not be read from the controller and were replaced by empty layouts.");
}

TEST_F (ProjectRoad, IncompleteBackupAsksBeforeTheUpdate)
{
    // The loop's value is the answer to the question about the incomplete backup: 0 gives the
    // update up, 1 saves the project and lets the update start.
    for (const int answer : { 0, 1 })
    {
        SCOPED_TRACE (answer);
        const juce::TemporaryFile target (".ovproj");
        chooser.files = { target.getFile() };
        alerts.shown.clear();
        // Marks the project as unsaved in both rounds, so that the pull asks and uses up the first
        // answer. Otherwise that answer would go to the backup question.
        manager.currentLayoutChanged();
        alerts.answers = { 1, answer }; // pull over the unsaved project, then the question
        const auto abandonedBefore = backupsAbandoned;

        startPull (true);
        for (int slot = 7; slot >= 0; --slot)
            answerWith (slot, slot == 4 ? compress (Bytes (40, 0xCF)) : samples::imageOf (sample (slot)), slot == 4);
        runPosted();

        ASSERT_FALSE (alerts.shown.empty());
        EXPECT_EQ (alerts.shown.back().kind, AlertKind::yesNo);
        EXPECT_EQ (alerts.shown.back().message, PopupTexts::incompleteBackup ({ 5 }));
        // calls is not reset between the rounds. It stays 0 after the first and becomes 1 in the
        // second, so it can be compared with answer directly.
        EXPECT_EQ (updates.calls, answer);
        EXPECT_EQ (backupsAbandoned - abandonedBefore, 1 - answer);
        EXPECT_EQ (target.getFile().existsAsFile(), answer == 1);
    }
}

TEST_F (ProjectRoad, BackupPullSavesTheProjectThenLetsTheUpdateStart)
{
    const juce::TemporaryFile target (".ovproj");
    chooser.files = { target.getFile() };

    startPull (true);
    for (int slot = 7; slot >= 0; --slot)
        answerWith (slot, samples::imageOf (sample (slot)), false);
    // When the last answer has been handled the save dialog is only posted. It opens in runPosted,
    // and the update is announced once the file is written.
    EXPECT_TRUE (chooser.titles.isEmpty()) << "the dialog must not open inside the transfer callback";

    runPosted();
    EXPECT_EQ (chooser.titles, juce::StringArray { "Save Project" });
    EXPECT_TRUE (target.getFile().existsAsFile());
    EXPECT_FALSE (manager.isProjectUnsaved());
    EXPECT_EQ (updates.calls, 1);
    EXPECT_EQ (backupsAbandoned, 0);
}

TEST_F (ProjectRoad, CancelledBackupDialogGivesUpTheUpdate)
{
    // chooser has no file to give, which stands for a cancelled dialog. The backup then counts as
    // abandoned and the update must not start.
    startPull (true);
    for (int slot = 7; slot >= 0; --slot)
        answerWith (slot, samples::imageOf (sample (slot)), false);
    runPosted();

    EXPECT_EQ (updates.calls, 0);
    EXPECT_EQ (backupsAbandoned, 1);
}

//==============================================================================
const juce::File testData { OVRA_TEST_DATA_DIR };

// Counts how often the manager hands a layout tree to its listeners, which tells a real load from
// a call that only refreshed the flags.
struct LoadCounter final : LayoutLoadListener
{
    void loadLayoutTree (juce::ValueTree) override { ++loads; }
    int loads = 0;
};

/** File commands of the project manager; the controller stays connected
    but plays no part. */
class ProjectFiles : public ProjectRoad
{
protected:
    // By now the base constructor has connected the controller, so these lists hold only what
    // happens from here on.
    ProjectFiles()
    {
        manager.getLayoutManager().addLayoutLoadListener (&loads);
        manager.setSelectedLayoutCb ([this] (int slot, ProjectManager::SlotFlags flags)
                                     { selections.emplace_back (slot, flags); });
        manager.setUpdateProjectNameCb ([this] (const std::string& name)
                                        { names.push_back (name); });
    }

    /** An edit of a slot through its own undo history. */
    void editWithUndo (int slot)
    {
        auto geometry = samples::firstOfType (slotContent (slot), "Geometry");
        ASSERT_TRUE (geometry.isValid());
        // A transaction of its own makes the edit a separate undo step. The check after it
        // confirms that the step reached this slot's history, as callers later test whether that
        // history was kept or cleared.
        manager.getUndoManager (slot).beginNewTransaction();
        vt_struct::v2::GeometryInterface::propXPos.setValueIntToTree (geometry, 11, &manager.getUndoManager (slot), false);
        ASSERT_TRUE (manager.getUndoManager (slot).canUndo());
    }

    juce::TemporaryFile folder;
    LoadCounter loads;
    std::vector<std::pair<int, ProjectManager::SlotFlags>> selections;
    std::vector<std::string> names;
};

juce::KeyPress commandKey (char key, bool shift = false)
{
    // commandModifier is the Command key on macOS and Ctrl on the other desktop systems. The
    // letter is passed on in the case given, so tests can try both 'n' and 'O'.
    auto modifiers = juce::ModifierKeys::commandModifier | (shift ? juce::ModifierKeys::shiftModifier : 0);
    return juce::KeyPress (key, juce::ModifierKeys (modifiers), 0);
}

TEST_F (ProjectFiles, StartsWithANewProjectAndSlotZeroOnItsOwnHistory)
{
    EXPECT_EQ (manager.getProjectTree()["name"].toString(), "New Project");
    EXPECT_EQ (manager.getSelectedSlot(), 0);
    // Each slot has its own undo manager, and the canvas must hold the one of the selected slot;
    // otherwise an undo would change a slot that isn't shown.
    EXPECT_EQ (manager.getLayoutManager().getUndoManager(), &manager.getUndoManager (0));
    EXPECT_EQ (manager.getLayoutManager().getGlobalLayoutTree(), manager.getSlotTree (0));

    putLayout (3, sample (3));
    select (3);
    EXPECT_EQ (manager.getLayoutManager().getUndoManager(), &manager.getUndoManager (3));
    EXPECT_EQ (manager.getLayoutManager().getGlobalLayoutTree(), manager.getSlotTree (3));
    EXPECT_TRUE (manager.getLayoutManager().getNeedDisplay());

    // The slot already selected is not loaded again; only the flags go out.
    const auto loadsBefore = loads.loads;
    const auto flagsBefore = filled.size();
    select (3);
    EXPECT_EQ (loads.loads, loadsBefore);
    EXPECT_EQ (filled.size(), flagsBefore + 1);
}

TEST_F (ProjectFiles, OnlyGridElementsAndKeyboardsMakeASlotFilled)
{
    putLayout (1, samples::layoutOf (0, 0)); // two footswitches only
    putLayout (2, samples::layoutOf (0, 1));
    putLayout (3, samples::layoutOf (1, 0));
    // putLayout writes into the tree directly, so the flags are worked out again here. Slot 1
    // holds only footswitches and stays false.
    manager.updateFilledLayoutsList();
    EXPECT_EQ (filled.back(), (ProjectManager::SlotFlags { false, false, true, true, false, false, false, false }));
}

TEST_F (ProjectFiles, OnlyARenamedProjectReachesTheNameCallback)
{
    // A layout's tree has a property with the same name as the project's. Only a change on the
    // project's root may be reported as a new project name.
    manager.getSlotTree (0).setProperty ("name", "Renamed layout", nullptr);
    EXPECT_TRUE (names.empty());
    manager.getProjectTree().setProperty ("name", "Renamed project", nullptr);
    EXPECT_EQ (names, std::vector<std::string> { "Renamed project" });
}

TEST_F (ProjectFiles, LoadingAProjectReplacesItAndClearsEveryHistory)
{
    putLayout (0, sample (0));
    // Gives the old project an undo step and an unsaved layout, so that the checks after loading
    // can tell whether both were cleared. An old step left behind would refer to a layout the
    // project no longer holds.
    editWithUndo (0);
    manager.getLayoutManager().layoutChanged();

    const auto file = testData.getChildFile ("project_v6_valid.ovproj");
    ASSERT_TRUE (manager.loadProject (file));
    EXPECT_EQ (names.back(), file.getFileNameWithoutExtension().toStdString());
    EXPECT_FALSE (manager.isProjectUnsaved());
    EXPECT_FALSE (manager.getLayoutManager().hasUnsavedChanges());
    EXPECT_FALSE (manager.getUndoManager (0).canUndo());
    EXPECT_EQ (manager.getProjectFile(), file);
    ASSERT_FALSE (selections.empty());
    EXPECT_EQ (selections.back().first, 0);

    // A file that cannot be read changes nothing.
    const auto before = manager.getProjectTree().toXmlString();
    EXPECT_FALSE (manager.loadProject (testData.getChildFile ("project_v3_invalid.ovproj")));
    EXPECT_EQ (manager.getProjectTree().toXmlString(), before);
}

TEST_F (ProjectFiles, LoadingALayoutFillsTheSelectedSlotAndMarksTheProjectUnsaved)
{
    putLayout (0, sample (0));
    editWithUndo (0);

    ASSERT_TRUE (manager.loadLayout (testData.getChildFile ("layout_v6_valid.ovk")));
    // The project now differs from its file, while the layout is the same as its own file. That is
    // why the project counts as unsaved and the layout does not.
    EXPECT_TRUE (manager.isProjectUnsaved());
    EXPECT_FALSE (manager.getUndoManager (0).canUndo());
    EXPECT_FALSE (manager.getLayoutManager().hasUnsavedChanges());
    EXPECT_EQ (manager.getLayoutManager().getGlobalLayoutTree(), manager.getSlotTree (0));
    EXPECT_EQ (manager.getLayoutManager().getLayoutPath(), testData.getChildFile ("layout_v6_valid.ovk").getFullPathName().toStdString());
}

TEST_F (ProjectFiles, DroppedFilesByKind)
{
    // A file with an unknown extension is passed over in silence. The single alert counted below
    // belongs to the layout that can't be read.
    manager.fileDropped (testData.getChildFile ("layout_v6_valid.ovk").withFileExtension (".txt"));
    manager.fileDropped (testData.getChildFile ("layout_v1_invalid.ovk"));
    ASSERT_EQ (alerts.shown.size(), 1u);
    EXPECT_EQ (alerts.shown[0].message, PopupTexts::layoutLoadError);

    // A project over unsaved changes is asked about; Cancel keeps everything.
    manager.currentLayoutChanged();
    alerts.answers = { 0 };
    const auto before = manager.getProjectTree().toXmlString();
    manager.fileDropped (testData.getChildFile ("project_v6_valid.ovproj"));
    EXPECT_EQ (alerts.shown.back().message, PopupTexts::unsavedProjectNewProject);
    EXPECT_EQ (manager.getProjectTree().toXmlString(), before);
}

TEST_F (ProjectFiles, ImportOfAProjectOverUnsavedChangesAsksFirst)
{
    manager.currentLayoutChanged();
    chooser.files = { testData.getChildFile ("project_v6_valid.ovproj") };
    alerts.answers = { 0 };

    // One dialog, titled "Open Layout", serves for both kinds of file. The question about unsaved
    // changes follows once a project has been chosen, and the folder is remembered even though the
    // answer was Cancel.
    manager.buttonLoadFileClicked();
    EXPECT_EQ (chooser.titles, juce::StringArray { "Open Layout" });
    ASSERT_EQ (alerts.shown.size(), 1u);
    EXPECT_EQ (alerts.shown[0].message, PopupTexts::unsavedProjectNewProject);
    EXPECT_FALSE (manager.getProjectFile().has_value());
    EXPECT_EQ (manager.getLayoutManager().getLastOpenDirectory(), testData);

    // A layout over an unsaved layout is asked about once.
    manager.getLayoutManager().layoutChanged();
    chooser.files = { testData.getChildFile ("layout_v6_valid.ovk") };
    alerts.answers = { 1 };
    manager.buttonLoadFileClicked();
    // The list still holds the alert from the project import, so only alerts with this message are
    // counted.
    EXPECT_EQ (std::count_if (alerts.shown.begin(), alerts.shown.end(), [] (const RecordedAlert& a)
                              { return a.message == PopupTexts::unsavedLayoutNewLayout; }),
               1);
    EXPECT_EQ (manager.getSlotTree (0)["name"].toString(), manager.getLayoutManager().getGlobalLayoutTree()["name"].toString());
    EXPECT_EQ (manager.getLayoutManager().getLayoutPath(), testData.getChildFile ("layout_v6_valid.ovk").getFullPathName().toStdString());
}

TEST_F (ProjectFiles, SaveAsAppendsTheExtensionAndAsksBeforeReplacingAFile)
{
    folder.getFile().createDirectory();
    const auto existing = folder.getFile().getChildFile ("Live set.ovproj");
    ASSERT_TRUE (existing.replaceWithText ("keep"));
    manager.currentLayoutChanged();

    // The chosen name has no extension, and "Live set.ovproj" comes about only when it is added.
    // The question about overwriting must therefore look at the completed name, which is the one
    // that exists.
    chooser.files = { folder.getFile().getChildFile ("Live set") };
    alerts.answers = { 0 };
    manager.saveAsProjectToFile();
    EXPECT_EQ (alerts.shown.back().message, "\"Live set.ovproj\" already exists.\n Do you want to overwrite it?");
    EXPECT_EQ (existing.loadFileAsString(), "keep");
    EXPECT_FALSE (manager.getProjectFile().has_value());
    EXPECT_TRUE (manager.isProjectUnsaved());

    chooser.files = { folder.getFile().getChildFile ("Live set") };
    alerts.answers = { 1 };
    manager.saveAsProjectToFile();
    EXPECT_EQ (manager.getProjectFile(), existing);
    EXPECT_EQ (manager.getProjectTree()["name"].toString(), "Live set");
    EXPECT_FALSE (manager.isProjectUnsaved());
    EXPECT_TRUE (manager.loadProject (existing));
}

TEST_F (ProjectFiles, FailedSaveKeepsTheProjectUnsavedAndSaysSo)
{
    // The parent folder is never created, so writing must fail. The project then keeps its name,
    // its unsaved mark and its lack of a file.
    const auto unwritable = folder.getFile().getChildFile ("missing folder").getChildFile ("Set.ovproj");
    chooser.files = { unwritable };
    manager.currentLayoutChanged();
    const auto nameBefore = manager.getProjectTree()["name"].toString();

    manager.saveAsProjectToFile();
    EXPECT_TRUE (manager.isProjectUnsaved());
    EXPECT_FALSE (manager.getProjectFile().has_value());
    EXPECT_EQ (manager.getProjectTree()["name"].toString(), nameBefore) << "the project is not named after a file that was not written";
    ASSERT_EQ (alerts.shown.size(), 1u);
    EXPECT_EQ (alerts.shown[0].message, PopupTexts::fileWriteError (unwritable.getFullPathName()));
}

TEST_F (ProjectFiles, SaveThatRunsOutOfSpaceKeepsTheOldFileAndSaysSo)
{
    if (! ScopedFileSizeLimit::supported)
        GTEST_SKIP() << "no file-size limit to fill the disk with";

    folder.getFile().createDirectory();
    const auto target = folder.getFile().getChildFile ("Set.ovproj");
    chooser.files = { target };
    // A first successful save binds the project to the file and provides the old contents to
    // compare with.
    manager.saveAsProjectToFile();
    ASSERT_EQ (manager.getProjectFile(), target);
    juce::MemoryBlock before;
    ASSERT_TRUE (target.loadFileAsData (before));

    putLayout (3, sample (3));
    manager.currentLayoutChanged();
    {
        // The disk fills up 64 bytes before the end of the new file.
        const ScopedFileSizeLimit fullDisk (savedSizeOf (manager.getProjectTree()) - 64);
        // The limit holds only inside these braces. It has to be gone before the file is read and
        // saved again below.
        ASSERT_TRUE (fullDisk.isActive());
        manager.saveProjectToFile();
    }

    juce::MemoryBlock after;
    ASSERT_TRUE (target.loadFileAsData (after));
    EXPECT_TRUE (after == before) << "the old file must stay as it was";
    // The target is the one file expected in the folder; a second would be a leftover of the
    // interrupted save.
    EXPECT_EQ (folder.getFile().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "no cut temporary file left";
    EXPECT_TRUE (manager.isProjectUnsaved());
    ASSERT_EQ (alerts.shown.size(), 1u);
    EXPECT_EQ (alerts.shown[0].message, PopupTexts::fileWriteError (target.getFullPathName()));

    // The same save succeeds once there is room, so the failure left the project in a usable
    // state.
    manager.saveProjectToFile();
    EXPECT_FALSE (manager.isProjectUnsaved());
    EXPECT_TRUE (manager.loadProject (target));
}

// The names hold characters that are awkward to store or to write as XML: multi-byte letters, an
// entity already written out, quotes, comment and CDATA endings, line breaks and control
// characters. When adding one, remember that a C++ hex escape runs on over any hex digits that
// follow it.
TEST_F (ProjectFiles, ProjectsAndLayoutsSavedUnderAnyNameReopenWithIt)
{
    // Each name is the file's name and so the name stored inside it.
    const juce::StringArray savedNames {
        juce::String::fromUTF8 ("Caf\xc3\xa9 d\xc3\xa9j\xc3\xa0 vu \xc3\xb1 \xf0\x9f\xa5\x81"),
        "Rock & Roll &amp; more",
        "Say \"hi\" and 'bye'",
        "<Lead> > <Bass> ]]> <!-- -->",
        "Line one\nLine two\r\nand three",
        "Tab\tbetween",
        "Bell \x07, start \x01, unit \x1f, delete \x7f",
    };

    folder.getFile().createDirectory();
    for (const auto& name : savedNames)
    {
        SCOPED_TRACE (name.toStdString());
        alerts.shown.clear();
        // Where the system refuses the file name, the name is set on the
        // tree and the file takes a plain name.
        const bool nameAllowed = JUCE_LINUX || juce::File::createLegalFileName (name) == name;
        const auto base = folder.getFile().getChildFile (nameAllowed ? name : juce::String ("plain"));

        chooser.files = { base };
        manager.saveAsProjectToFile();
        // None of the names contains a dot, because withFileExtension would replace whatever
        // follows the last one.
        const auto projectFile = base.withFileExtension (file_handler::projectExtension);
        // The save above wrote the project under the name "plain". Setting the real name on the
        // tree and writing the file again still tests how the name is stored inside it.
        if (! nameAllowed)
        {
            manager.getProjectTree().setProperty ("name", name, nullptr);
            ASSERT_EQ (file_handler::writeTreeToFile (manager.getProjectTree(), projectFile), file_handler::WriteResult::written);
        }
        ASSERT_TRUE (projectFile.existsAsFile());
        ASSERT_TRUE (manager.loadProject (projectFile));
        EXPECT_EQ (manager.getProjectTree()["name"].toString(), name);

        chooser.files = { base };
        ASSERT_TRUE (manager.getLayoutManager().saveLayoutAs());
        const auto layoutFile = base.withFileExtension (file_handler::layoutExtension);
        if (! nameAllowed)
        {
            manager.getLayoutManager().getGlobalLayoutTree().setProperty ("name", name, nullptr);
            ASSERT_EQ (file_handler::writeTreeToFile (manager.getLayoutManager().getGlobalLayoutTree(), layoutFile), file_handler::WriteResult::written);
        }
        ASSERT_TRUE (layoutFile.existsAsFile());
        ASSERT_TRUE (manager.loadLayout (layoutFile));
        EXPECT_EQ (manager.getLayoutManager().getGlobalLayoutTree()["name"].toString(), name);
        EXPECT_TRUE (alerts.shown.empty()) << alerts.shown.front().message;
    }
}

TEST_F (ProjectFiles, NewProjectAsksAboutUnsavedChangesAndSelectsSlotZero)
{
    putLayout (0, sample (0));
    manager.currentLayoutChanged();

    alerts.answers = { 0 };
    manager.resetProject ("New Project");
    EXPECT_TRUE (manager.isProjectUnsaved());

    alerts.answers = { 1 };
    manager.resetProject ("New Project");
    EXPECT_FALSE (manager.isProjectUnsaved());
    EXPECT_EQ (slotRecord (0).gridElements.size(), 0u);
    EXPECT_EQ (static_cast<int> (manager.getProjectTree()["selectedLayouts"]), 1);
    // Slot 0 is flagged although its new layout is empty: these flags tell which slots are
    // selected, not which are filled.
    EXPECT_EQ (selections.back(), (std::pair<int, ProjectManager::SlotFlags> { 0, { true, false, false, false, false, false, false, false } }));

    // With nothing unsaved the exit is allowed without a question. After the change, Cancel makes
    // the same call return false, which keeps the program open.
    EXPECT_TRUE (manager.alertProjectNeedSaveBeforeExit());
    manager.currentLayoutChanged();
    alerts.answers = { 0 };
    EXPECT_FALSE (manager.alertProjectNeedSaveBeforeExit());
    EXPECT_EQ (alerts.shown.back().message, PopupTexts::unsavedProjectExit);
}

TEST_F (ProjectFiles, CommandKeys)
{
    putLayout (0, sample (0));

    // Without the command key a plain letter is not taken, so it stays free for other key
    // handlers. The same goes for a command key with no meaning here, such as X below.
    EXPECT_FALSE (manager.keyPressed (juce::KeyPress ('n'), nullptr));
    EXPECT_TRUE (manager.keyPressed (commandKey ('n'), nullptr));
    EXPECT_EQ (manager.getSlotTree (0)["name"].toString(), "New Layout");
    EXPECT_TRUE (manager.isProjectUnsaved());

    // The upper-case letter is accepted like the lower-case one. No file is queued in chooser, so
    // both dialogs end as cancelled and only their titles are noted.
    EXPECT_TRUE (manager.keyPressed (commandKey ('O'), nullptr));
    EXPECT_TRUE (manager.keyPressed (commandKey ('s', true), nullptr));
    EXPECT_EQ (chooser.titles, (juce::StringArray { "Open Layout", "Save Layout" }));

    const auto alt = juce::KeyPress ('S', juce::ModifierKeys (juce::ModifierKeys::commandModifier | juce::ModifierKeys::altModifier), 0);
    EXPECT_TRUE (manager.keyPressed (alt, nullptr));
    EXPECT_FALSE (manager.keyPressed (commandKey ('x'), nullptr));
}

TEST_F (ProjectFiles, AnOlderFileOpensWithOneAlertAndIsNotWrittenOverByPlainSave)
{
    // The version-2 project holds an alternate page and a ninth layout; the
    // version-4 layout a pixel canvas. The keyboard of each has a start note
    // of 48, which opens as 15.
    const auto project = testData.getChildFile ("legacy_project_v2.ovproj");
    const auto projectBytes = project.loadFileAsString();

    ASSERT_TRUE (manager.loadProject (project));
    ASSERT_EQ (alerts.shown.size(), 1u);
    EXPECT_EQ (alerts.shown[0].kind, AlertKind::information);
    EXPECT_EQ (alerts.shown[0].message, PopupTexts::contentLeftOut ({ .layoutsBeyondEighth = 1, .alternatePageElements = 1, .valuesBeyondController = 1 }));
    // The project is loaded but not tied to its old file. Saving over that file would lose the
    // parts that were left out, so a plain save has to ask for a name.
    EXPECT_FALSE (manager.getProjectFile().has_value());
    EXPECT_EQ (manager.getProjectTree()["name"].toString(), "legacy_project_v2");

    // Save asks for a file; cancelled, nothing is written anywhere.
    manager.saveProjectToFile();
    EXPECT_EQ (chooser.titles, juce::StringArray { "Save Project" });
    EXPECT_EQ (project.loadFileAsString(), projectBytes);

    const auto layout = testData.getChildFile ("legacy_layout_v4.ovk");
    const auto layoutBytes = layout.loadFileAsString();
    ASSERT_TRUE (manager.loadLayout (layout));
    ASSERT_EQ (alerts.shown.size(), 2u);
    EXPECT_EQ (alerts.shown[1].message, PopupTexts::contentLeftOut ({ .keyboardsWithoutKind = 1, .valuesBeyondController = 1 }));
    // The same holds for a single layout: without a path, command+S opens the save dialog and the
    // old file keeps its bytes.
    EXPECT_TRUE (manager.getLayoutManager().getLayoutPath().empty());

    EXPECT_TRUE (manager.keyPressed (commandKey ('s'), nullptr));
    EXPECT_EQ (chooser.titles, (juce::StringArray { "Save Project", "Save Layout" }));
    EXPECT_EQ (layout.loadFileAsString(), layoutBytes);

    // A file of the current version opens bound and without an alert.
    ASSERT_TRUE (manager.loadProject (testData.getChildFile ("project_v6_small.ovproj")));
    EXPECT_EQ (alerts.shown.size(), 2u);
    EXPECT_EQ (manager.getProjectFile(), testData.getChildFile ("project_v6_small.ovproj"));
}

TEST_F (ProjectFiles, AnOlderProjectTellsOfTheKeyboardItsLayoutCouldNotHold)
{
    // The first layout of this version-4 project lists five keyboards; its
    // record holds four, so the fifth (a pixel canvas) does not come through.
    // The four keyboards' start notes of 48 and the ten velocity and lift
    // intensities of 128 of what comes through open as 15 and 127.
    ASSERT_TRUE (manager.loadProject (testData.getChildFile ("project_v4_valid.ovproj")));
    ASSERT_EQ (alerts.shown.size(), 1u);
    EXPECT_EQ (alerts.shown[0].kind, AlertKind::information);
    // 14 is made up of the 4 start notes and the 10 intensities. The fifth keyboard is counted
    // once, as the element there was no room for.
    EXPECT_EQ (alerts.shown[0].message, PopupTexts::contentLeftOut ({ .elementsBeyondRoom = 1, .valuesBeyondController = 14 }));
    EXPECT_EQ (slotRecord (0).keyboards.size(), 4u);
}

TEST_F (ProjectFiles, TheLayoutFileBelongsToTheLayoutLoadedFromIt)
{
    folder.getFile().createDirectory();
    const auto source = testData.getChildFile ("layout_v6_every_kind.ovk");
    const auto file = folder.getFile().getChildFile ("Mine.ovk");
    ASSERT_TRUE (source.copyFileTo (file));

    // An ASSERT that fails in a lambda leaves only the lambda, so the test itself would go on
    // after a failed load.
    const auto loadIntoSlotZero = [&]
    {
        select (0);
        ASSERT_TRUE (manager.loadLayout (file));
        ASSERT_EQ (manager.getLayoutManager().getLayoutPath(), file.getFullPathName().toStdString());
    };

    // chooser has no file queued, so the dialog is cancelled. One more title shows that saving
    // asked, and the unchanged bytes show that the earlier file was not written over.
    const auto saveAsks = [&] (const char* what)
    {
        const auto before = file.loadFileAsString();
        const auto asked = chooser.titles.size();
        EXPECT_TRUE (manager.keyPressed (commandKey ('s'), nullptr)) << what;
        EXPECT_EQ (chooser.titles.size(), asked + 1) << what;
        EXPECT_EQ (file.loadFileAsString(), before) << what;
        EXPECT_TRUE (manager.getLayoutManager().getLayoutPath().empty()) << what;
    };

    loadIntoSlotZero();
    // Slot 1 was not loaded from the file, so it has no path while it is selected; going back to
    // slot 0 brings the path back. Without this, command+S would write slot 1 over the file of
    // slot 0.
    select (1);
    saveAsks ("another slot");

    // Back on the layout of the file, saving writes it again without asking.
    select (0);
    EXPECT_EQ (manager.getLayoutManager().getLayoutPath(), file.getFullPathName().toStdString());
    const auto asked = chooser.titles.size();
    EXPECT_TRUE (manager.keyPressed (commandKey ('s'), nullptr));
    EXPECT_EQ (chooser.titles.size(), asked);

    EXPECT_TRUE (manager.keyPressed (commandKey ('n'), nullptr));
    saveAsks ("a new layout");

    loadIntoSlotZero();
    // Starting a new project may ask about unsaved changes, and the default answer 1 lets it
    // proceed.
    alerts.defaultAnswer = 1;
    manager.resetProject ("New Project");
    saveAsks ("a new project");

    loadIntoSlotZero();
    ASSERT_TRUE (manager.loadProject (testData.getChildFile ("project_v6_small.ovproj")));
    saveAsks ("another project");

    // Saved under a name, the layout belongs to that file.
    const auto named = folder.getFile().getChildFile ("Named.ovk");
    chooser.files = { named };
    EXPECT_TRUE (manager.keyPressed (commandKey ('s'), nullptr));
    EXPECT_TRUE (named.existsAsFile());
    EXPECT_EQ (manager.getLayoutManager().getLayoutPath(), named.getFullPathName().toStdString());
}

//==============================================================================
/** How a layout comes to replace the selected slot. */
enum class Replacement
{
    newLayout, // command+N
    importedLayout // a layout file opened with command+O
};

// One row of the test table. The two values are independent, and the four rows at the end of the
// file cover each combination.
struct UnsavedSlotRow
{
    Replacement replacement;
    bool anotherSlotSaved; // after the edit, another slot was saved with command+S
};

std::string nameOf (const UnsavedSlotRow& row)
{
    // The result becomes part of the test's name, where GoogleTest accepts only letters, digits
    // and underscores and needs each name to be different. An example is
    // NewLayoutAfterAnotherSlotWasSaved.
    return std::string (row.replacement == Replacement::newLayout ? "NewLayout" : "ImportedLayout")
           + (row.anotherSlotSaved ? "AfterAnotherSlotWasSaved" : "WithNothingSaved");
}

// GoogleTest finds this operator by itself to print the parameter of a failed test.
[[maybe_unused]] std::ostream& operator<< (std::ostream& out, const UnsavedSlotRow& row)
{
    return out << nameOf (row);
}

// ProjectFiles is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UnsavedSlots : public ProjectFiles
    , public ::testing::WithParamInterface<UnsavedSlotRow>
{
};

TEST_P (UnsavedSlots, ReplacingAnEditedSlotAsksAndCancelKeepsItsEdits)
{
    const auto row = GetParam();
    folder.getFile().createDirectory();
    putLayout (1, sample (1));
    putLayout (2, sample (2));

    // An edit of slot 2, reported as the canvas reports it.
    select (2);
    // The edit changes the tree and the undo history, but it is layoutChanged that marks the
    // layout as unsaved. Both are needed, because the test checks the contents, the history and
    // the mark.
    editWithUndo (2);
    manager.getLayoutManager().layoutChanged();
    const auto edited = slotRecord (2);

    if (row.anotherSlotSaved)
    {
        // Saving slot 1 must not clear the unsaved mark of slot 2. With one mark shared by all
        // slots, the replacement below would discard the edits without asking.
        select (1);
        const auto saved = folder.getFile().getChildFile ("One.ovk");
        chooser.files = { saved };
        EXPECT_TRUE (manager.keyPressed (commandKey ('s'), nullptr));
        ASSERT_TRUE (saved.existsAsFile());
        select (2);
    }

    const auto replace = [&]
    {
        if (row.replacement == Replacement::importedLayout)
        {
            chooser.files = { testData.getChildFile ("layout_v6_every_kind.ovk") };
            EXPECT_TRUE (manager.keyPressed (commandKey ('o'), nullptr));
        }
        else
        {
            EXPECT_TRUE (manager.keyPressed (commandKey ('n'), nullptr));
        }
    };

    // Cancel: the slot keeps its edits and its undo history, and no dialog opens.
    const auto dialogs = chooser.titles.size();
    alerts.answers = { 0 };
    replace();
    ASSERT_EQ (alerts.shown.size(), 1u);
    EXPECT_EQ (alerts.shown[0].kind, AlertKind::okCancel);
    EXPECT_EQ (alerts.shown[0].message, PopupTexts::unsavedLayoutNewLayout);
    // For an imported layout the question comes before the file dialog, so Cancel leaves the
    // number of dialogs as it was.
    EXPECT_EQ (chooser.titles.size(), dialogs);
    EXPECT_EQ (slotRecord (2), edited);
    EXPECT_TRUE (manager.getUndoManager (2).canUndo());
    EXPECT_TRUE (manager.getLayoutManager().hasUnsavedChanges());

    // Ok: the layout takes the slot's place, and starts saved.
    alerts.answers = { 1 };
    replace();
    EXPECT_EQ (alerts.shown.size(), 2u);
    EXPECT_FALSE (slotRecord (2) == edited);
    EXPECT_FALSE (manager.getLayoutManager().hasUnsavedChanges());
    // A second replacement follows with no edit in between. It must not ask, so the count of
    // alerts stays at 2.
    replace();
    EXPECT_EQ (alerts.shown.size(), 2u);
}

// The empty first argument leaves the suite without a prefix, and nameOf replaces the running
// number at the end of each test's name.
INSTANTIATE_TEST_SUITE_P (, UnsavedSlots, ::testing::Values (UnsavedSlotRow { Replacement::newLayout, true }, UnsavedSlotRow { Replacement::importedLayout, true }, UnsavedSlotRow { Replacement::newLayout, false }, UnsavedSlotRow { Replacement::importedLayout, false }), [] (const ::testing::TestParamInfo<UnsavedSlotRow>& row)
                          { return nameOf (row.param); });
} // namespace project_manager_tests
