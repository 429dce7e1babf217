/*
 * Checks how project and layout files are read from disk, converted to schema version 6, clamped
 * and saved again. Most tests take a fixture or build a tree, sometimes edit a copy of it, pass it
 * to the file_handler loaders and examine the result: its error, its tree, its conversion flag and
 * its LoadReport of what was left out. Trees are compared through small helpers that walk down to
 * the first revision's content or list the properties that differ. RecordingAlerts stands by
 * during many loads to show that reading raises no dialog. The later tests write raw text or bytes
 * to temporary files to pin down which markup is refused.
 */
#include "RecordingDialogs.h"
#include "app/TextTables.h"
#include "app/file_handler.h"
#include "support/SampleRecords.h"
#include "support/SampleTrees.h"

#include <tree/LayoutUtils.h>
#include <tree/ValueTreeStruct_v2.h>
#include <tree/ValueTreeStruct_v6.h>

#include <gtest/gtest.h>

#include <model/layout.h>
#include <model/project_records.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace file_handler_tests
{
namespace v6 = vt_struct::v6;

// Only builds a path: getChildFile does not need the file to exist, which is why the missing-file
// cases can use it too.
juce::File fixture (const char* name)
{
    return juce::File (OVRA_TEST_DATA_DIR).getChildFile (name);
}

// Takes the first LayoutTag, so with several revisions the later ones are ignored.
// getChildWithName gives an invalid tree when a name is missing, so a wrong root ends in an
// invalid tree, not a crash. A project root has to be narrowed to one of its ProjectLayouts
// children first.
juce::ValueTree firstRevisionContent (const juce::ValueTree& layoutRoot)
{
    return layoutRoot.getChildWithName ("Revisions").getChildWithName ("LayoutTag").getChildWithName ("Layout");
}

// Goes straight to JUCE, without the checks that file_handler::parseXMLFromFile makes, so it suits
// only the short literals written in these tests.
juce::ValueTree parse (const juce::String& xml)
{
    return juce::ValueTree::fromXml (xml);
}

// Compares by text, so a property read from XML, which is a string, and one set as a number look
// alike. A missing property gives an empty string.
juce::String text (const juce::ValueTree& tree, const char* property)
{
    return tree.getProperty (property).toString();
}

/** The first node of the type at or below root, depth first. */
juce::ValueTree findFirst (const juce::ValueTree& root, const char* type)
{
    return samples::firstOfType (root, type);
}

// Every row must come back as a value: an error code, no tree and no dialog. One recorder spans
// the whole loop, so the check after it covers all rows at once.
TEST (FileHandler, EachFaultyFileGivesItsErrorCode)
{
    struct Case
    {
        const char* name;
        // Chooses the loader, not the kind of the file. The first two rows set it against the
        // file's extension on purpose.
        bool project;
        juce::File file;
        FileLoadError expected;
    };

    // The expected codes also fix an order of checks: a name has to pass the exact extension test
    // before a missing file is reported, and the file has to be there before its content can be
    // invalid. The folder row has an accepted extension, so it reaches the second step and must
    // give fileMissing.
    const Case cases[] = {
        { "layout file read as a project", true, fixture ("layout_v6_valid.ovk"), FileLoadError::wrongExtension },
        { "project file read as a layout", false, fixture ("project_v6_valid.ovproj"), FileLoadError::wrongExtension },
        { "extension in capitals", true, fixture ("project_v6_capitals.OVPROJ"), FileLoadError::wrongExtension },
        { "missing project", true, fixture ("no_such_project.ovproj"), FileLoadError::fileMissing },
        { "missing layout", false, fixture ("no_such_layout.ovk"), FileLoadError::fileMissing },
        { "folder named like a project", true, juce::File (OVRA_TEST_DATA_DIR).getChildFile ("..").getChildFile ("data.ovproj"), FileLoadError::fileMissing },
        { "not XML", true, fixture ("not_xml.ovproj"), FileLoadError::invalidFile },
        { "schema version 7", true, fixture ("project_schema_7.ovproj"), FileLoadError::invalidFile },
        { "version node without commit", true, fixture ("project_v6_commit_missing.ovproj"), FileLoadError::invalidFile },
        { "version node only in the first layout", true, fixture ("project_version_only_in_first_layout.ovproj"), FileLoadError::invalidFile },
        { "project failing validation", true, fixture ("project_v6_unique_id_too_large.ovproj"), FileLoadError::invalidFile },
        { "layout failing validation", false, fixture ("layout_v6_key_width_zero.ovk"), FileLoadError::invalidFile },
    };

    RecordingAlerts alerts;

    for (const auto& c : cases)
    {
        const auto result = c.project ? file_handler::loadProjectFile (c.file) : file_handler::loadLayoutFile (c.file);
        EXPECT_FALSE (result.wasOk()) << c.name;
        EXPECT_EQ (result.getError(), c.expected) << c.name;
        // A refused file must not hand out a partly read tree along with its error.
        EXPECT_FALSE (result.getTree().isValid()) << c.name;
    }

    EXPECT_TRUE (alerts.shown.empty());
}

TEST (FileHandler, OlderLayoutFilesOpenAsVersionSixWithoutTheirPixelCanvas)
{
    // Each fixture is built to the same pattern, so the expected name, ID and report all follow
    // from the version number.
    for (int version = 1; version <= 5; ++version)
    {
        // A new recorder for each version ties a dialog to the file that caused it.
        RecordingAlerts alerts;
        const auto name = "legacy_layout_v" + std::to_string (version) + ".ovk";
        const auto result = file_handler::loadLayoutFile (fixture (name.c_str()));

        // A failed ASSERT leaves the whole test function, so the versions after a failing one are
        // not tried in that run.
        ASSERT_TRUE (result.wasOk()) << name;
        const auto root = result.getTree();
        EXPECT_TRUE (v6::OvraVekLayoutInterface::checkTreeValid (root)) << name;
        EXPECT_EQ (text (root, "name"), "Legacy " + juce::String (version)) << name;

        data_structure::v6::Layout layout;
        v6::LayoutInterface::createDataStruct (firstRevisionContent (root), layout);
        // The fixture for version 3 holds ID 1003, for example. The cast keeps the comparison
        // between unsigned values.
        EXPECT_EQ (layout.uniqueID, 1000u + static_cast<unsigned> (version)) << name;
        EXPECT_EQ (layout.version.major, 6) << name;
        // One keyboard is left in every version: the pixel canvas of versions 3 to 5 was an extra
        // one.
        EXPECT_EQ (layout.keyboards.size(), 1u) << name;
        // Has to be an ASSERT, because front() on an empty vector is undefined behaviour.
        ASSERT_FALSE (layout.gridElements.empty()) << name;

        const auto& key = layout.gridElements.front().geometry;
        EXPECT_EQ (std::tuple (key.xPos, key.yPos, key.width, key.height), std::tuple (1, 2, 3, 4)) << name;

        // From version 3 on the file holds a pixel-canvas keyboard, which the
        // current schema has no kind for, and up to version 3 an alternate
        // page: both are left out and reported to the caller, which tells
        // the user; the reading itself shows nothing. From version 2 on the
        // keyboard's start note of 48 opens as 15, which is reported too.
        const LoadReport expected { .alternatePageElements = version <= 3 ? 1 : 0, .keyboardsWithoutKind = version >= 3 ? 1 : 0, .valuesBeyondController = version >= 2 ? 1 : 0 };
        // Version 1 expects 1, 0 and 0 in the order written above, version 3 expects 1, 1 and 1,
        // and version 5 expects 0, 1 and 1. The whole report is compared, so a count not named
        // there must keep its default.
        EXPECT_EQ (result.getLeftOut(), expected) << name;
        EXPECT_TRUE (result.wasConverted()) << name;
        // Reports the version the file was written in, not the 6 that its tree now has.
        EXPECT_EQ (result.getSchemaVersion(), version) << name;
        EXPECT_TRUE (alerts.shown.empty()) << name;
    }
}

// Three faulty elements must not fail the load: they are dropped and counted, and the one sound
// grid element beside them still opens.
TEST (FileHandler, MismatchedElementsCostOnlyThemselves)
{
    RecordingAlerts alerts;
    const auto result = file_handler::loadLayoutFile (fixture ("legacy_layout_v5_left_out.ovk"));

    ASSERT_TRUE (result.wasOk());
    // The outer parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma between the two fields would otherwise split the macro's arguments.
    EXPECT_EQ (result.getLeftOut(), (LoadReport { .mismatchedElements = 2, .gridElementsWithoutKind = 1 }));

    data_structure::v6::Layout layout;
    v6::LayoutInterface::createDataStruct (firstRevisionContent (result.getTree()), layout);
    ASSERT_EQ (layout.gridElements.size(), 1u);
    // Index 1 is the second alternative, counted from 0. It shows that the element left over kept
    // its own kind of attributes.
    EXPECT_EQ (layout.gridElements[0].attributes.index(), 1u);
    EXPECT_TRUE (layout.keyboards.empty());
    EXPECT_TRUE (alerts.shown.empty());
}

TEST (FileHandler, VersionSixProjectNeedsExactlyEightLayouts)
{
    // Read once and used as a template. Each round edits a deep copy, because a ValueTree is a
    // handle to shared nodes and a plain assignment would carry one round's edits into the next.
    const auto project = file_handler::parseXMLFromFile (fixture ("project_v6_small.ovproj"));
    const auto layouts = project.getChildWithName ("ProjectLayouts");
    ASSERT_EQ (layouts.getNumChildren(), 8);

    // Counts 0, 1 and 7 go through the removing loop below, 9 and 16 through the appending one,
    // and 8 through neither, which makes it the control case.
    for (int count : { 0, 1, 7, 8, 9, 16 })
    {
        auto copy = project.createCopy();
        auto list = copy.getChildWithName ("ProjectLayouts");
        while (list.getNumChildren() > count)
            list.removeChild (list.getNumChildren() - 1, nullptr);
        // A node can have only one parent, so each added slot needs a copy of its own. The copies
        // come from the untouched template, not from the list being changed.
        while (list.getNumChildren() < count)
            list.appendChild (layouts.getChild (0).createCopy(), nullptr);

        // Loads from the tree in memory, so neither the extension nor the XML text can be the
        // reason for a refusal.
        const auto result = file_handler::loadProjectTree (copy);
        if (count == 8)
            EXPECT_TRUE (result.wasOk());
        else
            EXPECT_EQ (result.getError(), FileLoadError::invalidFile) << count << " layouts";
    }
}

TEST (FileHandler, EverySlotOfAnOlderProjectSavesAsALayoutFileThatOpensAgain)
{
    // The version-3 fixture has three layouts: the other five slots are
    // filled, and slot 0 loses its pixel canvas.
    const auto result = file_handler::loadProjectFile (fixture ("legacy_project_v3.ovproj"));
    ASSERT_TRUE (result.wasOk());

    const auto layouts = result.getTree().getChildWithName ("ProjectLayouts");
    ASSERT_EQ (layouts.getNumChildren(), 8);

    for (int slot = 0; slot < 8; ++slot)
    {
        // The suffix matters, since loadLayoutFile refuses any other extension. The file is
        // deleted when the object goes out of scope at the end of each round.
        const juce::TemporaryFile saved (".ovk");
        // A project slot is itself a complete layout root, so it can be written as it stands,
        // without being wrapped first.
        ASSERT_EQ (file_handler::writeTreeToFile (layouts.getChild (slot), saved.getFile()), file_handler::WriteResult::written);
        const auto again = file_handler::loadLayoutFile (saved.getFile());
        EXPECT_TRUE (again.wasOk()) << "slot " << slot;
        // The slots were brought to version 6 when the project was opened, so reading one back
        // must not count as a conversion.
        EXPECT_FALSE (again.wasConverted()) << "slot " << slot;
    }
}

TEST (FileHandler, OlderProjectFilesOpenAsVersionSixProjectsOfEightSlots)
{
    // Starts at 2 because there were no version-1 projects; UnusableVersionsAreRefused checks that
    // such a number is turned away.
    for (int version = 2; version <= 5; ++version)
    {
        RecordingAlerts alerts;
        const auto name = "legacy_project_v" + std::to_string (version) + ".ovproj";
        const auto result = file_handler::loadProjectFile (fixture (name.c_str()));

        ASSERT_TRUE (result.wasOk()) << name;
        const auto root = result.getTree();
        EXPECT_TRUE (v6::OvraVekProjectInterface::checkTreeValid (root)) << name;
        EXPECT_EQ (text (root, "name"), "Legacy project " + juce::String (version)) << name;

        data_structure::v6::Project project;
        v6::OvraVekProjectInterface::createDataStruct (root, project);
        ASSERT_EQ (project.layouts.size(), 8u) << name;
        EXPECT_EQ (project.layouts[0].uniqueID, 2000u + static_cast<unsigned> (version)) << name;
        EXPECT_EQ (project.layouts[0].keyboards.size(), 1u) << name;
        // Only this count is compared here; the older layout files above have their full report
        // checked.
        EXPECT_EQ (result.getLeftOut().keyboardsWithoutKind, version >= 3 ? 1 : 0) << name;
        EXPECT_TRUE (result.wasConverted()) << name;
    }

    // The older fixtures written for validation open as well.
    RecordingAlerts alerts;
    for (const auto* name : { "project_v2_valid.ovproj", "project_v3_valid.ovproj", "project_v4_valid.ovproj", "project_v5_valid.ovproj" })
        EXPECT_TRUE (file_handler::loadProjectFile (fixture (name)).wasOk()) << name;
}

/** A property that differs between two trees of the same shape. */
struct Change
{
    // Both values are kept as text, so one type serves every property and can be printed when a
    // check fails.
    juce::String property, before, after;
};

// Walks both trees in step, pairing children by position and listing a node's own changes before
// those of its children. The shape checks are EXPECT and not ASSERT because GoogleTest's ASSERT
// macros work only in functions that return void. After a mismatch the walk therefore goes on, and
// the caller still gets a list.
std::vector<Change> changesBetween (const juce::ValueTree& before, const juce::ValueTree& after)
{
    std::vector<Change> changes;
    EXPECT_EQ (before.getType(), after.getType());
    EXPECT_EQ (before.getNumProperties(), after.getNumProperties());
    EXPECT_EQ (before.getNumChildren(), after.getNumChildren());

    // Properties are looked up by name, so their order may differ. One missing from the second
    // tree reads as an empty string there, while one found only in the second tree shows up just
    // in the property count above.
    for (int i = 0; i < before.getNumProperties(); ++i)
    {
        const auto name = before.getPropertyName (i);
        // Compared as text because parsed XML holds strings: "48" and the number 48 count as
        // equal, and 48 against 15 is recorded.
        if (before[name].toString() != after[name].toString())
            changes.push_back ({ name.toString(), before[name].toString(), after[name].toString() });
    }

    // Stops at the shorter list, so that a child is never paired with an invalid tree. The child
    // count check above has already reported the difference.
    for (int i = 0; i < std::min (before.getNumChildren(), after.getNumChildren()); ++i)
        for (auto& change : changesBetween (before.getChild (i), after.getChild (i)))
            changes.push_back (std::move (change));

    return changes;
}

TEST (FileHandler, VersionSixProjectComesBackUnchangedButForValuesBeyondTheControllerAndSurvivesASave)
{
    RecordingAlerts alerts;
    const auto file = fixture ("project_v6_valid.ovproj");
    const auto result = file_handler::loadProjectFile (file);

    ASSERT_TRUE (result.wasOk());
    EXPECT_FALSE (result.wasConverted());

    // The fixture's twelve velocity and lift intensities of 128 and four
    // start notes of 48 lie beyond what the controller keeps.
    const auto changes = changesBetween (file_handler::parseXMLFromFile (file), result.getTree());
    EXPECT_EQ (changes.size(), 16u);
    // With the total of 16, this rules out any further change: a changed name or ID would match
    // neither pattern and be printed.
    for (const auto& change : changes)
        EXPECT_TRUE ((change.property == "intensity" && change.before == "128" && change.after == "127")
                     || (change.property == "startNote" && change.before == "48" && change.after == "15"))
            << change.property << " " << change.before << " to " << change.after;
    EXPECT_EQ (result.getLeftOut(), LoadReport { .valuesBeyondController = 16 });

    const juce::TemporaryFile saved (".ovproj");
    ASSERT_EQ (file_handler::writeTreeToFile (result.getTree(), saved.getFile()), file_handler::WriteResult::written);
    EXPECT_TRUE (saved.getFile().loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    // The saved file now holds 127 and 15, which are in range, so the second load has nothing left
    // to clamp and its report must be empty.
    const auto again = file_handler::loadProjectFile (saved.getFile());
    ASSERT_TRUE (again.wasOk());
    EXPECT_TRUE (changesBetween (result.getTree(), again.getTree()).empty());
    EXPECT_TRUE (again.getLeftOut().isEmpty());
    EXPECT_TRUE (alerts.shown.empty());
}

// Files accept more for a few settings than the controller keeps (velocity
// and lift intensities 7 bits, line offsets 6 bits, start note and CV voices
// 4 bits). Such a value opens as the nearest value kept, never as its low
// bits, and is counted; the highest values kept open as they are. A layout
// file and a project file give the same.
TEST (FileHandler, ValuesBeyondTheControllerOpenAsTheNearestValueItKeeps)
{
    struct Case
    {
        const char* node;
        const char* property;
        // The value written to the file in the first pass. It has to be above highestKept, or the
        // count expected at the end would be too high.
        int beyond;
        int highestKept;
    };

    // The limits are the largest numbers the bits can hold: 127 for seven, 63 for six and 15 for
    // four. Keeping only the low bits would turn 200 into 72, 150 into 22, 20 into 4, 16 and 64
    // into 0, and 70 into 6, so no row could pass that way.
    const Case cases[] = {
        { "VelocityTune", "intensity", 200, 127 },
        { "LiftTune", "intensity", 150, 127 },
        { "IsoKeyboardAttributes", "startNote", 20, 15 },
        { "IsoKeyboardAttributes", "cvNumVoice", 16, 15 },
        { "IsoKeyboardAttributes", "degreesLineOffset", 64, 63 },
        { "IsoKeyboardAttributes", "semitonesLineOffset", 70, 63 },
    };

    // The keyboard chosen has to contain all three node types named in the table, as the values
    // are set on the first node of each type.
    const auto layout = samples::makeLayout ({}, { samples::everyKeyboard()[0] });
    RecordingAlerts alerts;

    for (const bool project : { false, true })
    {
        // The second pass writes the limits themselves, to catch a clamp that starts one too
        // early.
        for (const bool beyond : { true, false })
        {
            const auto where = juce::String (project ? "project" : "layout") + (beyond ? ", beyond" : ", highest kept");
            const auto root = project ? v6::OvraVekProjectInterface::createTreeFromDataStruct ("Limits", samples::makeProject ({ layout }))
                                      : v6::OvraVekLayoutInterface::createTreeFromDataStruct ("Limits", LayoutUtils::ovraVekVersion, { layout });
            // In a project the layout lies one level deeper, in slot 0 of ProjectLayouts, whereas
            // a layout file's root is the layout itself. The same lookup serves the tree being
            // written and the one read back.
            const auto contentOf = [project] (const juce::ValueTree& tree)
            { return firstRevisionContent (project ? tree.getChildWithName ("ProjectLayouts").getChild (0) : tree); };

            // The values are set on the finished tree and not in the data structure, so they reach
            // the file exactly as given. Editing the node found is enough, because it is shared
            // with root.
            for (const auto& c : cases)
                findFirst (contentOf (root), c.node).setProperty (c.property, beyond ? c.beyond : c.highestKept, nullptr);

            const juce::TemporaryFile file (project ? ".ovproj" : ".ovk");
            ASSERT_EQ (file_handler::writeTreeToFile (root, file.getFile()), file_handler::WriteResult::written);
            const auto result = project ? file_handler::loadProjectFile (file.getFile()) : file_handler::loadLayoutFile (file.getFile());
            ASSERT_TRUE (result.wasOk()) << where;

            // Both passes expect the same result: the high values are pulled down to the limit,
            // and the limits stay where they are.
            for (const auto& c : cases)
                EXPECT_EQ (static_cast<int> (findFirst (contentOf (result.getTree()), c.node)[c.property]), c.highestKept) << where << ": " << c.node << " " << c.property;

            // Each of the six properties counts once when it is clamped; a value exactly at its
            // limit is not counted.
            EXPECT_EQ (result.getLeftOut(), LoadReport { .valuesBeyondController = beyond ? 6 : 0 }) << where;
        }
    }

    EXPECT_TRUE (alerts.shown.empty());
}

// Older files accept more for a few settings than the controller keeps, as
// version-6 files do. The fixtures' keyboards have a start note of 48; the
// key gets a velocity intensity of 200. Both open as the highest value kept
// (not as 0 and 72, their low bits) and are counted.
TEST (FileHandler, OlderFilesOpenValuesBeyondTheControllerAsTheHighestValueItKeeps)
{
    RecordingAlerts alerts;

    for (const auto* name : { "legacy_project_v2.ovproj", "legacy_layout_v4.ovk" })
    {
        const bool project = juce::String (name).endsWith (".ovproj");
        // Parsing alone does not convert, so the edit below and the save that follows still have
        // the file's older schema.
        auto root = file_handler::parseXMLFromFile (fixture (name));
        findFirst (root, "VelocityTune").setProperty ("intensity", 200, nullptr);

        const juce::TemporaryFile file (project ? ".ovproj" : ".ovk");
        ASSERT_EQ (file_handler::writeTreeToFile (root, file.getFile()), file_handler::WriteResult::written);
        const auto result = project ? file_handler::loadProjectFile (file.getFile()) : file_handler::loadLayoutFile (file.getFile());
        ASSERT_TRUE (result.wasOk()) << name;
        EXPECT_TRUE (result.wasConverted()) << name;

        const auto content = firstRevisionContent (project ? result.getTree().getChildWithName ("ProjectLayouts").getChild (0) : result.getTree());
        // Goes to the first GridElement before looking for VelocityTune, so that a keyboard's own
        // node of that type cannot be taken for the key's.
        EXPECT_EQ (text (findFirst (findFirst (content, "GridElement"), "VelocityTune"), "intensity"), "127") << name;
        EXPECT_EQ (text (findFirst (content, "ChromaKeyboardAttributes"), "startNote"), "15") << name;
        // Two clamped values: the intensity set above and the start note of 48 that the fixture
        // already had.
        EXPECT_EQ (result.getLeftOut().valuesBeyondController, 2) << name;
    }

    EXPECT_TRUE (alerts.shown.empty());
}

// The file has two revisions, but the loaded tree is built anew around the first, identified by
// revision 1 and unique ID 11.
TEST (FileHandler, LayoutComesBackAsANewRootOfItsFirstRevision)
{
    RecordingAlerts alerts;
    const auto result = file_handler::loadLayoutFile (fixture ("layout_v6_two_revisions.ovk"));

    ASSERT_TRUE (result.wasOk());
    const auto root = result.getTree();
    EXPECT_TRUE (v6::OvraVekLayoutInterface::checkTreeValid (root));
    EXPECT_EQ (text (root, "name"), "Two revisions");

    const auto revisions = root.getChildWithName ("Revisions");
    ASSERT_EQ (revisions.getNumChildren(), 1);
    EXPECT_EQ (text (revisions.getChild (0), "revision"), "1");
    EXPECT_EQ (text (firstRevisionContent (root), "uniqueID"), "11");

    // The new root must carry the application version given by LayoutUtils::ovraVekVersion.
    data_structure::v1::Version appVersion {};
    vt_struct::v2::VersionOvraVekInterface::createDataStruct (root.getChildWithName ("VersionOvraVek"), appVersion);
    EXPECT_EQ (appVersion, LayoutUtils::ovraVekVersion);
}

TEST (FileHandler, LayoutRoundTripKeepsItsContentAndLeavesOutPixelCanvasKeyboards)
{
    RecordingAlerts alerts;
    const auto file = fixture ("layout_v6_valid.ovk");
    const auto result = file_handler::loadLayoutFile (file);

    ASSERT_TRUE (result.wasOk());
    // Besides the pixel canvas, the kept elements' velocity and lift
    // intensities of 128 (ten) and start notes of 48 (four) lie beyond what
    // the controller keeps: they open as 127 and 15.
    EXPECT_EQ (result.getLeftOut(), (LoadReport { .keyboardsWithoutKind = 1, .valuesBeyondController = 14 }));
    // Leaving out a keyboard and clamping values do not count as a conversion; the file was
    // already version 6.
    EXPECT_FALSE (result.wasConverted());

    // Read without the loader, so it still has the pixel canvas and the values out of range. That
    // is why one child fewer is expected in the loaded content.
    const auto original = firstRevisionContent (file_handler::parseXMLFromFile (file));
    const auto loaded = firstRevisionContent (result.getTree());
    EXPECT_EQ (loaded.getNumChildren(), original.getNumChildren() - 1);
    EXPECT_EQ (text (findFirst (loaded, "VelocityTune"), "intensity"), "127");
    EXPECT_EQ (text (findFirst (loaded, "IsoKeyboardAttributes"), "startNote"), "15");

    const juce::TemporaryFile saved (".ovk");
    ASSERT_EQ (file_handler::writeTreeToFile (result.getTree(), saved.getFile()), file_handler::WriteResult::written);
    const auto again = file_handler::loadLayoutFile (saved.getFile());

    ASSERT_TRUE (again.wasOk());
    EXPECT_TRUE (again.getLeftOut().isEmpty());
    // A deep comparison: the content must survive a save and a second load without any difference.
    EXPECT_TRUE (firstRevisionContent (again.getTree()).isEquivalentTo (loaded));
    EXPECT_TRUE (alerts.shown.empty());
}

TEST (FileHandler, VersionIsTakenFromTheFirstVersionNodeDepthFirst)
{
    RecordingAlerts alerts;

    // The project's own version node after its layouts: the first layout's counts.
    EXPECT_TRUE (file_handler::loadProjectFile (fixture ("project_v6_layouts_before_version.ovproj")).wasOk());

    // The 3 lies deeper but comes first in document order. A search level by level would find the
    // 4 instead.
    const auto nested = parse (R"(<A><B><VersionOvraData major="3"/></B><VersionOvraData major="4"/></A>)");
    EXPECT_EQ (text (file_handler::findVersionTree (nested), "major"), "3");

    // The root itself is never the answer.
    const auto versionRoot = parse (R"(<VersionOvraData prefix="86" major="6" minor="0" patch="0" commit="1087fd0d"/>)");
    EXPECT_FALSE (file_handler::findVersionTree (versionRoot).isValid());
    EXPECT_EQ (file_handler::loadProjectTree (versionRoot).getError(), FileLoadError::invalidFile);
    EXPECT_EQ (file_handler::loadLayoutTree (versionRoot).getError(), FileLoadError::invalidFile);
}

TEST (FileHandler, UnusableVersionsAreRefused)
{
    // The unedited project has to load first; only then can a refusal below be put down to the one
    // property changed.
    const auto project = file_handler::parseXMLFromFile (fixture ("project_v6_small.ovproj"));
    ASSERT_TRUE (file_handler::loadProjectTree (project).wasOk());

    struct Case
    {
        const char* name;
        const char* property;
        juce::var value;
    };

    const Case cases[] = {
        { "prefix 0x80", "prefix", 128 },
        { "major 0x80", "major", 128 },
        { "patch 0xFF", "patch", 255 },
        { "major 1, which projects never had", "major", 1 },
        { "major 0", "major", 0 },
    };

    for (const auto& c : cases)
    {
        auto copy = project.createCopy();
        // Edits the project's own version node. This has an effect only because that node comes
        // before the layouts in this fixture, as the first one found depth first decides.
        copy.getChildWithName ("VersionOvraData").setProperty (c.property, c.value, nullptr);
        EXPECT_EQ (file_handler::loadProjectTree (copy).getError(), FileLoadError::invalidFile) << c.name;
    }
}

TEST (FileHandler, FileTypeAndLayoutExtensionAreComparedExactly)
{
    struct Case
    {
        const char* path;
        // The expected number is 1 for a project, 0 for a layout and 2 for anything else.
        int type;
        bool layout;
    };

    // Only the last extension counts, so a.ovk.bak is no layout, and a file called ovk with no dot
    // has no extension at all. Capitals are not folded, whatever the file system does.
    const Case cases[] = {
        { "/tmp/a.ovproj", 1, false },
        { "/tmp/a.ovk", 0, true },
        { "/tmp/a.OVK", 2, false },
        { "/tmp/a.Ovproj", 2, false },
        { "/tmp/a.xml", 2, false },
        { "/tmp/ovk", 2, false },
        { "/tmp/a.ovk.bak", 2, false },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (file_handler::getFileType (juce::File (c.path)), c.type) << c.path;
        EXPECT_EQ (file_handler::validateLayoutFileExtension (juce::File (c.path)), c.layout) << c.path;
    }
}

TEST (FileHandler, ExternalEntitiesAreNeverRead)
{
    const juce::TemporaryFile secret (".txt");
    ASSERT_TRUE (secret.getFile().replaceWithText ("secret-layout-name"));

    const juce::TemporaryFile file (".ovk");
    ASSERT_TRUE (file.getFile().replaceWithText ("<?xml version=\"1.0\"?>\n<!DOCTYPE OvraVekLayout SYSTEM \""
                                                 + secret.getFile().getFileName()
                                                 + "\">\n<OvraVekLayout name=\"&secret;\"/>\n"));
    // The DOCTYPE gives just a file name, so it can be found beside the document only if both
    // temporary files share a directory. Without this the test would prove nothing.
    ASSERT_EQ (file.getFile().getParentDirectory(), secret.getFile().getParentDirectory());

    // Refusing the document is as good as ignoring the reference: an invalid tree gives empty
    // text, which does not contain the name either.
    const auto tree = file_handler::parseXMLFromFile (file.getFile());
    EXPECT_FALSE (tree.toXmlString().contains ("secret-layout-name"));
}

TEST (FileHandler, DeclaredEntitiesAreRefusedBeforeTheyExpand)
{
    // Each entity repeats the one before ten times: parsed, the last would
    // stand for a million elements and keep the parser busy for minutes.
    std::string xml ("<?xml version=\"1.0\"?>\n<!DOCTYPE OvraVekProject [\n<!ENTITY e0 \"<Empty/>\">\n");
    // Each round multiplies by ten: e1 stands for 10 elements, e2 for 100 and e6 for 1000000. The
    // text itself stays at a few hundred bytes, so its size gives no warning.
    for (int i = 1; i <= 6; ++i)
    {
        xml += "<!ENTITY e" + std::to_string (i) + " \"";
        for (int k = 0; k < 10; ++k)
            xml += "&e" + std::to_string (i - 1) + ";";
        xml += "\">\n";
    }
    xml += "]>\n<OvraVekProject>&e6;</OvraVekProject>\n";

    const juce::TemporaryFile file (".ovproj");
    ASSERT_TRUE (file.getFile().replaceWithText (xml));

    const auto started = juce::Time::getMillisecondCounterHiRes();
    EXPECT_FALSE (file_handler::parseXMLFromFile (file.getFile()).isValid());
    EXPECT_EQ (file_handler::loadProjectFile (file.getFile()).getError(), FileLoadError::invalidFile);
    // The limit of one second covers both calls above, the bare parse and the full load.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 1000.0);
}

TEST (FileHandler, ProcessingInstructionsAreAcceptedOnlyBeforeTheRootElement)
{
    const juce::TemporaryFile file (".ovk");
    // Writes over the same temporary file on each call and is true only if the write succeeded and
    // a valid tree came back.
    const auto parses = [&file] (const char* xml)
    {
        return file.getFile().replaceWithText (xml) && file_handler::parseXMLFromFile (file.getFile()).isValid();
    };

    EXPECT_TRUE (parses ("<?xml version=\"1.0\"?>\n<?editor hint?>\n<OvraVekLayout name=\"a\"/>"));
    // The parser would loop forever on text after an instruction in an element.
    EXPECT_FALSE (parses ("<?xml version=\"1.0\"?>\n<OvraVekLayout><?pi?>text</OvraVekLayout>"));
    // An XML declaration inside an element is treated like any other instruction there.
    EXPECT_FALSE (parses ("<OvraVekLayout><Empty><?xml version=\"1.0\"?></Empty></OvraVekLayout>"));
}

TEST (FileHandler, MarkupIsReadInTheFormTheFilesHaveOrRefused)
{
    const juce::TemporaryFile file (".ovk");
    const auto parses = [&file] (const char* xml)
    {
        return file.getFile().replaceWithText (xml) && file_handler::parseXMLFromFile (file.getFile()).isValid();
    };

    // Covers both kinds of quotes, the five predefined entities, decimal and hexadecimal character
    // references, and white space around the equals sign. Marks such as /> in a quoted value, or
    // <? in a comment or CDATA section, are plain text and must not be taken for markup.
    const char* const accepted[] = {
        "<OvraVekLayout name='a &amp; b' note=\"&lt;&gt;&quot;&apos;&#10;&#x41;\"/>",
        "<OvraVekLayout\n\tname = \"a/>b\" >text &amp; more<!-- <? --><![CDATA[<?x?>]]></OvraVekLayout>",
        "<?xml version=\"1.0\"?><!-- x -> > --><OvraVekLayout><Empty/></OvraVekLayout>",
    };

    for (const auto* xml : accepted)
        EXPECT_TRUE (parses (xml)) << xml;

    // Outside that form the parser may read on from a place of its own: the
    // first kept it busy forever on the instruction the quotes hid.
    const char* const refused[] = {
        "<OvraVekLayout><Layout a=\"on=\"1.0\"?><Empty><?pi?>text</Empty>\"></Layout></OvraVekLayout>",
        "<OvraVekLayout a=\"&#x\"?><Empty><?pi?>text</Empty></OvraVekLayout>",
        "<OvraVekLayout a=\"&name\" b=\"<?pi?>\"/>",
        "<OvraVekLayout a=\"x\">&unknown;</OvraVekLayout>",
        "<OvraVekLayout a=\"x\" <?pi?>/>",
        "<OvraVekLayout a=x/>",
        "< OvraVekLayout/>",
    };

    // Besides the hidden instructions, the rows cover a character reference without digits, a name
    // without its semicolon, an undeclared entity, an instruction inside a tag, a value without
    // quotes and a space after the opening bracket.
    for (const auto* xml : refused)
        EXPECT_FALSE (parses (xml)) << xml;
}

TEST (FileHandler, DeeplyNestedDocumentIsRefusedBeforeItIsParsed)
{
    const juce::TemporaryFile file (".ovproj");
    // Opens the given number of elements and then closes them all. The /> inside the quoted name
    // closes nothing, and each Empty element closes itself, so a depth count has to tell these
    // apart to arrive at the right number.
    const auto nested = [&file] (int depth)
    {
        std::string xml ("<?xml version=\"1.0\"?>\n<!-- a comment -> with > marks -->");
        for (int i = 0; i < depth; ++i)
            xml += "<OvraVekProject name=\"a/>b\"><Empty/>";
        for (int i = 0; i < depth; ++i)
            xml += "</OvraVekProject>";
        return file.getFile().replaceWithText (xml);
    };

    // The limit lies somewhere between the two depths tried. JUCE's parser calls itself for each
    // level, so 100000 levels could use up the stack if the text were handed to it.
    ASSERT_TRUE (nested (150));
    EXPECT_TRUE (file_handler::parseXMLFromFile (file.getFile()).isValid());

    ASSERT_TRUE (nested (100000));
    EXPECT_FALSE (file_handler::parseXMLFromFile (file.getFile()).isValid());
    EXPECT_EQ (file_handler::loadProjectFile (file.getFile()).getError(), FileLoadError::invalidFile);
}

TEST (FileHandler, BrokenUtf8IsRefusedAndAByteOrderMarkIsAccepted)
{
    const auto valid = fixture ("project_v6_small.ovproj").loadFileAsString().toStdString();
    const juce::TemporaryFile file (".ovproj");

    // Writes raw bytes, because the broken sequences below would not be sure to survive a trip
    // through juce::String.
    auto write = [&file] (const std::string& bytes)
    {
        return file.getFile().replaceWithData (bytes.data(), bytes.size());
    };

    ASSERT_TRUE (write ("\xef\xbb\xbf" + valid));
    EXPECT_TRUE (file_handler::loadProjectFile (file.getFile()).wasOk());

    // A lead byte without its continuation bytes, as a damaged file can hold.
    auto broken = valid;
    // 0xE3 announces a sequence of three bytes, but the next byte is the tag's opening bracket.
    // The tag must be spelled exactly as in the file: if find fails, insert throws.
    broken.insert (broken.find ("<ProjectLayouts>"), "\xe3");
    ASSERT_TRUE (write (broken));
    EXPECT_EQ (file_handler::loadProjectFile (file.getFile()).getError(), FileLoadError::invalidFile);

    // 0xFF occurs nowhere in UTF-8. These bytes follow the end of the root element, so the check
    // has to cover the whole file and not stop where the document ends.
    ASSERT_TRUE (write (valid + "\xff\xff"));
    EXPECT_EQ (file_handler::loadProjectFile (file.getFile()).getError(), FileLoadError::invalidFile);
}
} // namespace file_handler_tests
