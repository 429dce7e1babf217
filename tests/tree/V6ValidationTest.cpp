/*
 * Runs the version 3 to 6 checks on the same trees to show where one version ends and the next
 * begins. A stored project file must be accepted by its own version alone, while a project of
 * empty layouts passes from version 4 up. A stored layout is read into a record and written again,
 * which ties reader, writer and file together. The remaining tests change a valid version 6 layout
 * in one place at a time, or hand a check a node of the wrong type.
 */
#include "SchemaFixtureHelpers.h"
#include "support/SampleTrees.h"

#include <tree/LayoutUtils.h>
#include <tree/ValueTreeStruct_v3.h>
#include <tree/ValueTreeStruct_v4.h>
#include <tree/ValueTreeStruct_v5.h>
#include <tree/ValueTreeStruct_v6.h>

#include <gtest/gtest.h>

#include <functional>

namespace v6_validation_tests
{
using namespace schema_fixtures;
namespace ds = data_structure;

using Check = std::function<bool (const juce::ValueTree&)>;

// Pairs a version number with its two entry checks, one for a whole project and one for a layout
// root, so a test can loop over checks that live in separate namespaces.
struct VersionChecks
{
    int version;
    Check project;
    Check layoutRoot;
};

const std::vector<VersionChecks>& checksOfVersions3To6()
{
    // Built once, on the first call. A version without a row here takes no part in the loops
    // below.
    static const std::vector<VersionChecks> checks {
        { 3, vt_struct::v3::OvraVekProjectInterface::checkTreeValid, vt_struct::v3::OvraVekLayoutInterface::checkTreeValid },
        { 4, vt_struct::v4::OvraVekProjectInterface::checkTreeValid, vt_struct::v4::OvraVekLayoutInterface::checkTreeValid },
        { 5, vt_struct::v5::OvraVekProjectInterface::checkTreeValid, vt_struct::v5::OvraVekLayoutInterface::checkTreeValid },
        { 6, vt_struct::v6::OvraVekProjectInterface::checkTreeValid, vt_struct::v6::OvraVekLayoutInterface::checkTreeValid },
    };
    return checks;
}

TEST (V6Validation, EachProjectFileValidatesOnlyAgainstItsOwnVersion)
{
    const std::pair<const char*, int> files[] {
        { "project_v3_valid.ovproj", 3 },
        { "project_v4_valid.ovproj", 4 },
        { "project_v5_valid.ovproj", 5 },
        { "project_v6_valid.ovproj", 6 },
    };

    for (const auto& [name, ownVersion] : files)
    {
        const auto project = load (name);
        const auto layoutRoot = find (project, "OvraVekLayout");

        for (const auto& checks : checksOfVersions3To6())
        {
            // The expected verdict is itself a comparison: project_v5_valid.ovproj must pass at
            // version 5 and fail at 3, 4 and 6. EXPECT lets the remaining pairs run after a
            // mismatch.
            EXPECT_EQ (checks.project (project), checks.version == ownVersion) << name << " against version " << checks.version;
            EXPECT_EQ (checks.layoutRoot (layoutRoot), checks.version == ownVersion) << name << " layout against version " << checks.version;
        }
    }
}

TEST (V6Validation, TreesWrittenByTheConversionsAreVersion6Only)
{
    const auto project = vt_struct::v6::OvraVekProjectInterface::createTreeEmptyProject ("Fresh");
    const auto layoutRoot = samples::everyKindLayoutRoot();

    for (const auto& checks : checksOfVersions3To6())
    {
        // A project of empty layouts has the shape of versions 4 and 5 too.
        EXPECT_EQ (checks.project (project), checks.version >= 4) << checks.version;
        // The sample uses content that only version 6 accepts, such as the Empty alternative named
        // below, so versions 3, 4 and 5 must refuse it.
        EXPECT_EQ (checks.layoutRoot (layoutRoot), checks.version == 6) << checks.version;
    }

    const auto layout = find (layoutRoot, "Layout");
    EXPECT_TRUE (vt_struct::v6::LayoutInterface::checkTreeValid (layout));
    EXPECT_FALSE (vt_struct::v5::LayoutInterface::checkTreeValid (layout)) << "version 5 has no Empty alternative";
}

TEST (V6Validation, StoredLayoutFileReadsIntoTheRecordItWasWrittenFrom)
{
    // The file keeps the form in which layouts were stored; a change to a
    // writer that would make older files read differently shows here.
    const auto stored = load (samples::kEveryKindLayoutFile);
    ASSERT_TRUE (vt_struct::v6::OvraVekLayoutInterface::checkTreeValid (stored));
    EXPECT_TRUE (stored.isEquivalentTo (samples::everyKindLayoutRoot()));

    ds::v6::Layout read;
    vt_struct::v6::LayoutTagInterface::createDataStruct (find (stored, "LayoutTag"), read);
    // The record is compared through its written form: reading and rewriting the stored file must
    // give the same tree as writing the sample record directly. The counts below state the
    // expected numbers independently of the sample.
    const auto rewritten = vt_struct::v6::LayoutInterface::createTreeFromDataStruct (read);
    EXPECT_TRUE (rewritten.isEquivalentTo (vt_struct::v6::LayoutInterface::createTreeFromDataStruct (samples::everyKindLayout())));
    EXPECT_EQ (read.keyboards.size(), 4u);
    EXPECT_EQ (read.gridElements.size(), 10u);
    EXPECT_EQ (read.nonVisibleElements.size(), 6u);
}

TEST (V6Validation, ChangesToAWrittenLayout)
{
    const auto gridElementHoldingAKeyboard = [] (juce::ValueTree& root)
    {
        auto element = find (root, "GridElement");
        // createCopy gives a node without a parent. Appending the found Keyboard itself would take
        // it out of the layout, and the case would change two places.
        element.appendChild (find (root, "Keyboard").createCopy(), nullptr);
    };

    const auto emptyAttribute = [] (juce::ValueTree& root)
    {
        auto attribute = find (root, "GridElementAttribute");
        // Clearing first leaves Empty as the sole child. The case that merely adds an Empty ends
        // up with two children and is refused.
        attribute.removeAllChildren (nullptr);
        attribute.appendChild (juce::ValueTree { "Empty" }, nullptr);
    };

    // Missing and repeated children are judged differently. Geometry and LayoutTag may appear
    // twice, but a grid element without Animations or a Revisions node without its tag is refused.
    // An attribute must hold exactly one child, and a Layout may be empty.
    const std::vector<Mutation> cases {
        { "grid element without animations", removeNode ("Animations"), false },
        { "grid element with two geometries", addChild ("GridElement", "Geometry"), true },
        { "attribute holding one Empty", emptyAttribute, true },
        { "Empty with a property", setProperty ("Empty", "x", 1), false },
        { "attribute with two children", addChild ("GridElementAttribute", "Empty"), false },
        { "type property on the attribute", setProperty ("GridElementAttribute", "type", 0), false },
        { "keyboard inside a grid element", gridElementHoldingAKeyboard, false },
        { "key style list of any length", [] (juce::ValueTree& root)
          { find (root, "ChromaNoteStyles").removeChild (0, nullptr); },
          true },
        { "arpeggiator without syncToMidiClock", removeProperty ("ArpeggiatorInterface", "syncToMidiClock"), true },
        { "arpeggiator without octaves", removeProperty ("ArpeggiatorInterface", "octaves"), false },
        { "empty tag name", setProperty ("LayoutTag", "tagName", ""), true },
        { "layout without any child", removeChildrenOf ("Layout"), true },
        { "two version nodes in the layout", addChild ("Layout", "VersionOvraData"), true },
        { "disabled properties in a version-6 style", renameNode ("SolidColorProperties", "DisabledProperties"), false },
        { "revisions with a second tag", addChild ("Revisions", "LayoutTag"), true },
        { "revisions without a tag", removeNode ("LayoutTag"), false },
    };

    expectVerdicts (samples::everyKindLayoutRoot(), cases, vt_struct::v6::OvraVekLayoutInterface::checkTreeValid);
}

TEST (V6Validation, ChecksOnTheWrongNodeAndOlderLayoutNodes)
{
    const auto style = vt_struct::v6::StyleInterface::createTreeFromDataStruct (samples::solid (1));
    EXPECT_TRUE (vt_struct::v6::StyleInterface::checkTreeValid (style));
    // Child 1 of a style is its StyleAttributes node, which passes its own check but not that of
    // its parent.
    EXPECT_FALSE (vt_struct::v6::StyleInterface::checkTreeValid (style.getChild (1)));
    EXPECT_TRUE (vt_struct::v6::StyleAttributesInterface::checkTreeValid (style.getChild (1)));
    EXPECT_FALSE (vt_struct::v6::StyleInterface::checkTreeValid (juce::ValueTree {}));
    EXPECT_FALSE (vt_struct::v6::LayoutInterface::checkTreeValid (juce::ValueTree {}));

    // The layout node is a record in version 3 and a list from version 4 on.
    auto v4Layout = juce::ValueTree { "Layout" };
    v4Layout.setProperty ("uniqueID", 5, nullptr);
    EXPECT_TRUE (vt_struct::v4::LayoutInterface::checkTreeValid (v4Layout));

    const auto v3Layout = find (load ("project_v3_valid.ovproj"), "Layout");
    ASSERT_TRUE (vt_struct::v3::LayoutInterface::checkTreeValid (v3Layout));
    // A ValueTree is a handle to shared data, so the child is removed from a deep copy and
    // v3Layout keeps its AltLayout.
    auto withoutAlt = v3Layout.createCopy();
    withoutAlt.removeChild (withoutAlt.getChildWithName ("AltLayout"), nullptr);
    EXPECT_FALSE (vt_struct::v3::LayoutInterface::checkTreeValid (withoutAlt));
}
} // namespace v6_validation_tests
