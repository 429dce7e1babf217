/*
 * Drives a layout manager through loading, saving and unsaved-change handling, with recorded
 * alerts and scripted file choosers in place of real dialogs and scratch folders in place of the
 * user's files. Layouts are ValueTree handles, so many checks compare identity: two handles are
 * equal only when they refer to the same node. A test that saves usually marks the layout as
 * changed first, then reads the return value, the path, the unsaved flag, the alerts and the files
 * on disk, which together tell a finished save from a refused or failed one.
 */
#include "app/LayoutManager.h"
#include "FileSizeLimit.h"
#include "RecordingDialogs.h"
#include "ScratchFolder.h"
#include "app/TextTables.h"
#include "app/file_handler.h"

#include <tree/ValueTreeStruct_v6.h>

#include <gtest/gtest.h>

namespace layout_manager_tests
{
namespace v6 = vt_struct::v6;

juce::File fixture (const char* name)
{
    return juce::File (OVRA_TEST_DATA_DIR).getChildFile (name);
}

juce::ValueTree layoutRootFromFile (const char* name)
{
    return file_handler::loadLayoutFile (fixture (name)).getTree();
}

// Keeps the last tree it was handed as well as the count, so a test can check that it is the
// manager's own node and not an equal copy.
struct CountingLoadListener final : LayoutLoadListener
{
    void loadLayoutTree (juce::ValueTree newContent) override
    {
        ++calls;
        content = newContent;
    }

    int calls = 0;
    juce::ValueTree content;
};

struct CountingChangedListener final : LayoutChangedListener
{
    void currentLayoutChanged() override { ++calls; }

    int calls = 0;
};

// Counts property changes only. Added or removed children, and the redirection of a tree to
// another root, leave the count alone.
struct PropertyCounter final : juce::ValueTree::Listener
{
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }

    int changes = 0;
};

juce::String layoutName (LayoutManager& manager)
{
    return manager.getGlobalLayoutTree().getProperty ("name").toString();
}

TEST (LayoutManager, StartsWithAnEmptyNewLayout)
{
    juce::UndoManager undo;
    LayoutManager manager (&undo);

    EXPECT_EQ (layoutName (manager), "New Layout");
    EXPECT_TRUE (manager.getLayoutPath().empty());
    EXPECT_EQ (manager.getLastOpenDirectory(), juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
    EXPECT_TRUE (manager.getLayoutTree().hasType ("Layout"));
    // The limit is 256 elements, so an empty layout has all of them available.
    EXPECT_EQ (manager.getTotalNumElements(), 0);
    EXPECT_EQ (manager.getNumElementAvailable(), 256);
    EXPECT_FALSE (manager.hasUnsavedChanges());
}

TEST (LayoutManager, LoadTellsEachListenerOnceAndListenersOnTheRootKeepHearingEdits)
{
    RecordingAlerts alerts;
    juce::UndoManager undo;
    LayoutManager manager (&undo);
    CountingLoadListener loads;
    manager.addLayoutLoadListener (&loads);
    // Registered twice on purpose: one load must still give one call.
    manager.addLayoutLoadListener (&loads);

    PropertyCounter rootListener;
    // JUCE keeps listeners with the ValueTree object, not with the node it refers to. Assigning
    // another root to the manager's own object therefore carries this listener along, which works
    // only while getGlobalLayoutTree gives access to that object itself and loading assigns to it.
    manager.getGlobalLayoutTree().addListener (&rootListener);

    const auto root = layoutRootFromFile ("layout_v6_two_revisions.ovk");
    ASSERT_TRUE (manager.loadLayoutTree (root));
    EXPECT_EQ (loads.calls, 1);
    // Listeners get the inner Layout node, not the root that was passed to loadLayoutTree.
    EXPECT_EQ (loads.content, manager.getLayoutTree());
    EXPECT_EQ (manager.getLayoutTree().getProperty ("uniqueID").toString(), "11");

    // The manager holds the given tree itself, not a copy.
    EXPECT_EQ (manager.getGlobalLayoutTree(), root);
    // root is const and setProperty is not, so a temporary handle to the same node makes the edit.
    juce::ValueTree (root).setProperty ("name", "Renamed", nullptr);
    EXPECT_EQ (rootListener.changes, 1);

    ASSERT_TRUE (manager.loadLayoutTree (v6::OvraVekLayoutInterface::createTreeEmptyLayout ("Another")));
    manager.getGlobalLayoutTree().setProperty ("name", "Edited", nullptr);
    // One edit on each of the two roots makes 2, though the listener was added only once, before
    // the first load.
    EXPECT_EQ (rootListener.changes, 2);
    EXPECT_EQ (loads.calls, 2);
    // rootListener is destroyed before manager, so it has to leave the manager's tree while both
    // still exist.
    manager.getGlobalLayoutTree().removeListener (&rootListener);
}

TEST (LayoutManager, InvalidRootIsRefusedWithAWarningAndTheLayoutStays)
{
    RecordingAlerts alerts;
    juce::UndoManager undo;
    LayoutManager manager (&undo);
    CountingLoadListener loads;
    manager.addLayoutLoadListener (&loads);

    const auto before = manager.getGlobalLayoutTree();
    // Parsing the XML directly brings the bad content to the manager, so it is the manager's own
    // refusal that is tested.
    const auto invalid = file_handler::parseXMLFromFile (fixture ("layout_v6_key_width_zero.ovk"));

    EXPECT_FALSE (manager.loadLayoutTreeFromFile (invalid, fixture ("layout_v6_key_width_zero.ovk")));
    EXPECT_EQ (manager.getGlobalLayoutTree(), before);
    // A refused load must not take over the file's path either, or the next plain save would write
    // the old layout over the refused file.
    EXPECT_TRUE (manager.getLayoutPath().empty());
    EXPECT_EQ (loads.calls, 0);

    ASSERT_EQ (alerts.shown.size(), 1u);
    EXPECT_EQ (alerts.shown[0].kind, AlertKind::information);
    EXPECT_EQ (alerts.shown[0].icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (alerts.shown[0].message, "Layout loading error \n Layout format is not conform, make sure you are using the latest software version\n " + HelperText::downloadLatestVekSoftwareLink);
}

TEST (LayoutManager, UnsavedChangesBelongToTheirLayoutAndAreAskedAbout)
{
    RecordingAlerts alerts;
    // One undo manager for each layout. The test always switches the undo manager first and then
    // loads the layout that belongs to it.
    juce::UndoManager slot0, slot1;
    LayoutManager manager (&slot0);
    CountingChangedListener changes;
    manager.addLayoutChangedListener (&changes);
    const auto first = manager.getGlobalLayoutTree();
    const auto second = v6::OvraVekLayoutInterface::createTreeEmptyLayout ("Slot 1");

    // True means the caller may go on. With nothing unsaved it comes back at once, without a
    // question.
    EXPECT_TRUE (manager.alertLayoutNeedSave());
    EXPECT_TRUE (alerts.shown.empty());

    manager.layoutChanged();
    EXPECT_EQ (changes.calls, 1);

    // Another layout has nothing unsaved, and clearing its state leaves the
    // first layout's alone.
    manager.setUndoManager (&slot1);
    ASSERT_TRUE (manager.loadLayoutTree (second));
    EXPECT_FALSE (manager.hasUnsavedChanges());
    EXPECT_TRUE (manager.alertLayoutNeedSave());
    // Called while the second layout is current. If the flag were shared, the questions about the
    // first layout further down would not appear.
    manager.resetLayoutChanged();
    EXPECT_TRUE (alerts.shown.empty());

    manager.setUndoManager (&slot0);
    ASSERT_TRUE (manager.loadLayoutTree (first));
    // The answers are used in order: 0 is Cancel and gives false, 1 is Ok and gives true. Cancel
    // leaves the changes unsaved, so the second call asks again and two alerts are recorded.
    alerts.answers = { 0, 1 };
    EXPECT_FALSE (manager.alertLayoutNeedSave());
    EXPECT_TRUE (manager.alertLayoutNeedSave());
    ASSERT_EQ (alerts.shown.size(), 2u);
    EXPECT_EQ (alerts.shown[0].kind, AlertKind::okCancel);
    EXPECT_EQ (alerts.shown[0].message, PopupTexts::unsavedLayoutNewLayout);

    manager.resetLayoutChanged();
    EXPECT_TRUE (manager.alertLayoutNeedSave());
    EXPECT_EQ (alerts.shown.size(), 2u);
}

TEST (LayoutManager, SaveAsAppendsTheExtensionNamesTheLayoutUndoablyAndWritesAValidFile)
{
    RecordingAlerts alerts;
    ScriptedFileChooser chooser;
    ScratchFolder scratch;
    juce::UndoManager undo;
    LayoutManager manager (&undo);
    // A new manager has nothing unsaved, so without this the check that saving clears the flag
    // would prove nothing.
    manager.layoutChanged();

    // The chosen name has no extension: the file becomes Drums.ovk, while the layout's name
    // becomes Drums.
    chooser.files.push_back (scratch.folder.getChildFile ("Drums"));
    EXPECT_TRUE (manager.saveLayoutAs());

    const auto written = scratch.folder.getChildFile ("Drums.ovk");
    EXPECT_EQ (chooser.titles, juce::StringArray ("Save Layout"));
    EXPECT_EQ (manager.getLayoutPath(), written.getFullPathName().toStdString());
    EXPECT_EQ (manager.getLastOpenDirectory(), scratch.folder);
    EXPECT_EQ (layoutName (manager), "Drums");
    EXPECT_FALSE (manager.hasUnsavedChanges());

    const auto reloaded = file_handler::loadLayoutFile (written);
    ASSERT_TRUE (reloaded.wasOk());
    EXPECT_EQ (reloaded.getTree().getProperty ("name").toString(), "Drums");

    // The rename is a step in the undo manager given to the constructor, so a single undo brings
    // back the old name.
    undo.undo();
    EXPECT_EQ (layoutName (manager), "New Layout");
    EXPECT_TRUE (alerts.shown.empty());
}

TEST (LayoutManager, SaveAsOverAnExistingFileAsksFirstAndCancelLeavesEverything)
{
    RecordingAlerts alerts;
    // Each dialog takes the next file from the list. With the list empty it behaves as if the user
    // had cancelled.
    ScriptedFileChooser chooser;
    ScratchFolder scratch;
    const auto existing = scratch.folder.getChildFile ("Keys.ovk");
    // The content is not a layout, so reading the file back shows at once whether it was replaced.
    ASSERT_TRUE (existing.replaceWithText ("old"));

    juce::UndoManager undo;
    LayoutManager manager (&undo);
    manager.layoutChanged();

    // No file is called just Keys. The question appears only if existence is checked after the
    // extension has been added.
    chooser.files.push_back (scratch.folder.getChildFile ("Keys"));
    alerts.answers = { 0 };
    // saveLayoutAs returns true here although nothing was written, and does so for a cancelled
    // dialog and a failed write too. The path and the unsaved flag tell whether a save took place.
    EXPECT_TRUE (manager.saveLayoutAs());
    ASSERT_EQ (alerts.shown.size(), 1u);
    EXPECT_EQ (alerts.shown[0].kind, AlertKind::okCancel);
    EXPECT_EQ (alerts.shown[0].message, "\"Keys.ovk\" already exists.\n Do you want to overwrite it?");
    EXPECT_EQ (existing.loadFileAsString(), "old");
    EXPECT_TRUE (manager.getLayoutPath().empty());
    EXPECT_TRUE (manager.hasUnsavedChanges());

    // A cancelled dialog changes nothing either.
    EXPECT_TRUE (manager.saveLayoutAs());
    EXPECT_TRUE (manager.getLayoutPath().empty());

    chooser.files.push_back (scratch.folder.getChildFile ("Keys"));
    alerts.answers = { 1 };
    EXPECT_TRUE (manager.saveLayoutAs());
    EXPECT_TRUE (file_handler::loadLayoutFile (existing).wasOk());
    EXPECT_FALSE (manager.hasUnsavedChanges());
}

TEST (LayoutManager, SaveToAPathOfAnotherKindWritesNothing)
{
    RecordingAlerts alerts;
    ScriptedFileChooser chooser;
    ScratchFolder scratch;
    juce::UndoManager undo;
    LayoutManager manager (&undo);
    const auto root = layoutRootFromFile ("layout_v6_two_revisions.ovk");

    // Only the exact lower-case .ovk is accepted for writing; another extension, upper case and no
    // extension are each refused.
    for (const auto* name : { "layout.xml", "layout.OVK", "layout" })
    {
        const auto file = scratch.folder.getChildFile (name);
        // The tree is passed in and the file only supplies the path, so it need not exist and its
        // extension is not checked until the save.
        ASSERT_TRUE (manager.loadLayoutTreeFromFile (root, file));
        manager.layoutChanged();
        EXPECT_FALSE (manager.saveLayout()) << name;
        EXPECT_FALSE (file.exists()) << name;
        EXPECT_TRUE (manager.hasUnsavedChanges()) << name;
    }

    // The refusal is silent: no alert and no file dialog, just false from saveLayout and a flag
    // that stays set.
    EXPECT_TRUE (alerts.shown.empty());
    EXPECT_TRUE (chooser.titles.isEmpty());
}

TEST (LayoutManager, FailedWriteIsToldKeepsTheDocumentUnsavedAndTouchesNoFile)
{
    RecordingAlerts alerts;
    ScratchFolder scratch;
    const auto regularFile = scratch.folder.getChildFile ("old.ovk");
    ASSERT_TRUE (regularFile.replaceWithText ("previous content"));

    juce::UndoManager undo;
    LayoutManager manager (&undo);
    // The target's parent is a regular file, so it can never be created as a folder. This makes
    // the write fail whatever permissions the test runs with.
    const auto target = regularFile.getChildFile ("inside.ovk");
    // Loads the manager's own tree again just to give it a path to save to.
    ASSERT_TRUE (manager.loadLayoutTreeFromFile (manager.getGlobalLayoutTree(), target));
    manager.layoutChanged();

    EXPECT_FALSE (manager.saveLayout());
    EXPECT_TRUE (manager.hasUnsavedChanges());
    EXPECT_EQ (regularFile.loadFileAsString(), "previous content");
    // Counts every entry in the folder, so a temporary file left behind would make it 2.
    EXPECT_EQ (scratch.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    ASSERT_EQ (alerts.shown.size(), 1u);
    EXPECT_EQ (alerts.shown[0].icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (alerts.shown[0].message, PopupTexts::fileWriteError (target.getFullPathName()));
}

TEST (LayoutManager, FailedExportKeepsTheLayoutsNameAndFileForTheNextSave)
{
    RecordingAlerts alerts;
    ScriptedFileChooser chooser;
    ScratchFolder scratch;
    juce::UndoManager undo;
    LayoutManager manager (&undo);
    const auto kept = scratch.folder.getChildFile ("Kept.ovk");
    chooser.files = { kept };
    ASSERT_TRUE (manager.saveLayoutAs());
    manager.layoutChanged();

    // The parent folder does not exist, and saving must not create it, as the last check of this
    // test confirms.
    const auto unwritable = scratch.folder.getChildFile ("missing folder").getChildFile ("Elsewhere.ovk");
    chooser.files = { unwritable };
    EXPECT_TRUE (manager.saveLayoutAs());
    ASSERT_EQ (alerts.shown.size(), 1u);
    EXPECT_EQ (alerts.shown[0].message, PopupTexts::fileWriteError (unwritable.getFullPathName()));
    // Save As changes name and path only together with a successful write. Had Elsewhere been
    // kept, the plain save below would go to the unwritable place.
    EXPECT_EQ (layoutName (manager), "Kept");
    EXPECT_EQ (manager.getLayoutPath(), kept.getFullPathName().toStdString());
    EXPECT_TRUE (manager.hasUnsavedChanges());

    // The next plain save goes to the file the layout came from.
    EXPECT_TRUE (manager.saveLayout());
    // Still the one alert from the failed export, so the second save raised none.
    EXPECT_EQ (alerts.shown.size(), 1u);
    EXPECT_FALSE (manager.hasUnsavedChanges());
    EXPECT_TRUE (file_handler::loadLayoutFile (kept).wasOk());
    EXPECT_FALSE (unwritable.getParentDirectory().exists());
}

TEST (LayoutManager, SaveThatRunsOutOfSpaceIsToldAndKeepsTheOldFile)
{
    if (! ScopedFileSizeLimit::supported)
        GTEST_SKIP() << "no file-size limit to fill the disk with";

    RecordingAlerts alerts;
    ScratchFolder scratch;
    const auto target = scratch.folder.getChildFile ("Set.ovk");
    juce::UndoManager undo;
    LayoutManager manager (&undo);
    ASSERT_TRUE (manager.loadLayoutTreeFromFile (manager.getGlobalLayoutTree(), target));
    // Writes a good file first. Its bytes are kept to compare with after the failed save.
    ASSERT_TRUE (manager.saveLayout());
    juce::MemoryBlock before;
    ASSERT_TRUE (target.loadFileAsData (before));

    auto root = layoutRootFromFile ("layout_v6_every_kind.ovk");
    root.setProperty ("name", "Set", nullptr);
    ASSERT_TRUE (manager.loadLayoutTreeFromFile (root, target));
    manager.layoutChanged();

    {
        // The disk fills up 64 bytes before the end of the new file.
        const ScopedFileSizeLimit fullDisk (savedSizeOf (root) - 64);
        // Without an active limit the save would succeed, and the checks below would fail for an
        // unrelated reason.
        ASSERT_TRUE (fullDisk.isActive());
        EXPECT_FALSE (manager.saveLayout());
    }

    juce::MemoryBlock after;
    ASSERT_TRUE (target.loadFileAsData (after));
    // Saving straight into the target would have cut it short, so the new content must be complete
    // elsewhere before it replaces the old file.
    EXPECT_TRUE (after == before) << "the old file must stay as it was";
    EXPECT_EQ (scratch.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "no cut temporary file left";
    EXPECT_TRUE (manager.hasUnsavedChanges());
    ASSERT_EQ (alerts.shown.size(), 1u);
    EXPECT_EQ (alerts.shown[0].message, PopupTexts::fileWriteError (target.getFullPathName()));

    // With room again the same command saves the new layout.
    EXPECT_TRUE (manager.saveLayout());
    EXPECT_TRUE (file_handler::loadLayoutFile (target).wasOk());
    EXPECT_FALSE (manager.hasUnsavedChanges());
}

TEST (LayoutManager, CountsTheElementRecordsOfTheLayout)
{
    juce::UndoManager undo;
    LayoutManager manager (&undo);
    RecordingAlerts alerts;

    // Ten grid elements, two keyboards and two footswitch records.
    auto content = manager.getLayoutTree();
    // Supplies one valid record of each type to copy; this sample is never loaded into the
    // manager.
    const auto sample = layoutRootFromFile ("layout_v6_valid.ovk");
    const auto source = sample.getChildWithName ("Revisions").getChildWithName ("LayoutTag").getChildWithName ("Layout");
    auto add = [&] (const char* type, int count)
    {
        const auto node = source.getChildWithName (type);
        // A failed ASSERT in a lambda leaves only the lambda. The test would go on and then fail
        // at the total.
        ASSERT_TRUE (node.isValid()) << type;
        // A ValueTree node can have only one parent, so each child added has to be a copy of its
        // own.
        for (int i = 0; i < count; ++i)
            content.addChild (node.createCopy(), 0, nullptr);
    };
    add ("GridElement", 10);
    add ("Keyboard", 2);
    add ("Footswitch", 2);

    // Each record counts as one, whatever its type: 10 + 2 + 2 = 14, which leaves 256 - 14 = 242.
    EXPECT_EQ (manager.getTotalNumElements(), 14);
    EXPECT_EQ (manager.getNumElementAvailable(), 242);

    // One unexpected property makes the count 0 although the 14 children are still there, so a
    // total of 0 does not prove that the layout is empty.
    content.setProperty ("stray", 1, nullptr);
    EXPECT_EQ (manager.getTotalNumElements(), 0);
    EXPECT_EQ (manager.getNumElementAvailable(), 256);
}

TEST (LayoutManager, LastFolderTakesOnlyExistingFolders)
{
    juce::UndoManager undo;
    LayoutManager manager (&undo);
    ScratchFolder scratch;
    const auto start = manager.getLastOpenDirectory();

    // A folder that does not exist is ignored and the previous one stays, so a later dialog is not
    // given a missing place to start from.
    manager.setLastOpenDirectory (scratch.folder.getChildFile ("missing"));
    EXPECT_EQ (manager.getLastOpenDirectory(), start);

    manager.setLastOpenDirectory (scratch.folder);
    EXPECT_EQ (manager.getLastOpenDirectory(), scratch.folder);
}
} // namespace layout_manager_tests
