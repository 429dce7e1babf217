/*
 * Pins the version 6 schema from single descriptors up to whole files. Descriptors are checked for
 * name, range and default, node tables for their content and order, and stored projects and
 * layouts for acceptance or refusal. The keyboard kinds draw on one shared table, which is why one
 * can be renamed to another and stay valid. A type property on an attribute, keyboard, button or
 * footswitch is refused. Among the arpeggiator properties syncToMidiClock alone is optional, with
 * true as its default.
 */
#include "SchemaFixtureHelpers.h"

#include <tree/LayoutUtils.h>
#include <tree/ValueTreeStruct_v6.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <type_traits>

namespace v6_schema_tests
{
using namespace schema_fixtures;
namespace v6 = vt_struct::v6;

bool projectValid (const juce::ValueTree& tree) { return v6::OvraVekProjectInterface::checkTreeValid (tree); }
// Layout files have a layout root at the top, so they need this entry check instead of the project
// one.
bool layoutValid (const juce::ValueTree& tree) { return v6::OvraVekLayoutInterface::checkTreeValid (tree); }

TEST (SchemaV6, TypeListAndDescriptorCounts)
{
    EXPECT_EQ (v6::Descriptor::size, 86u);
    EXPECT_EQ (v6::descriptorObjects().size(), 43u);

    // "ChromaKeyboardAttributes" stands twice; the first entry is the one reached.
    static_assert (std::is_same_v<TypeAt<67, v6::Descriptor::List>::type, v6::ChromaKeyboardAttributesInterface>);
    // Positions 67 and 73 name the same class, so stopping at the first match loses nothing. Both
    // entries count towards the size of 86, which makes 85 the last position.
    static_assert (std::is_same_v<TypeAt<73, v6::Descriptor::List>::type, v6::ChromaKeyboardAttributesInterface>);
    static_assert (std::is_same_v<TypeAt<0, v6::Descriptor::List>::type, v6::EmptyInterface>);
    static_assert (std::is_same_v<TypeAt<85, v6::Descriptor::List>::type, v6::ProjectLayoutsInterface>);
}

TEST (SchemaV6, DescriptorsCarryTheirRanges)
{
    struct Case
    {
        PropertyHolderBase& descriptor;
        const char* identifier;
        juce::int64 minimum;
        juce::int64 maximum;
    };

    // uniqueID ends at 4294967295, the largest unsigned 32-bit value. revision accepts
    // 18446744073709551615, the largest unsigned 64-bit value, which reads as -1 in the signed
    // juce::int64 used here. The two names report 0 to 0, but this does not limit their content:
    // the project test accepts an empty project name and the number 42 as a layout name.
    const Case cases[] = {
        { v6::PressureTuneInterface::propTracking, "tracking", 0, 7 },
        { v6::PressureTuneInterface::propPressureType, "pressureType", 0, 1 },
        { v6::KeyboardAttributesInterface::propKeyWidth, "keyWidth", 1, 255 },
        { v6::KeyboardAttributesInterface::propKeyHeight, "keyHeight", 1, 255 },
        { v6::KeyboardAttributesInterface::propDegreesLineOffset, "degreesLineOffset", 0, 63 },
        { v6::KeyboardAttributesInterface::propCVNumVoice, "cvNumVoice", 0, 15 },
        { v6::KeyboardAttributesInterface::propMPEEnabled, "mpeEnabled", 0, 1 },
        { v6::ArpeggiatorInterface::propOctaves, "octaves", 0, 8 },
        { v6::ArpeggiatorInterface::propPressureToVelocity, "pressureToVelocity", 0, 100 },
        { v6::ArpeggiatorInterface::propRate, "rate", 0, 6 },
        { v6::ArpeggiatorInterface::propSyncToMidiClock, "syncToMidiClock", 0, 1 },
        { v6::LayoutInterface::propUniqueID, "uniqueID", 0, 4294967295 },
        { v6::LayoutTagInterface::propRevision, "revision", 0, -1 },
        { v6::OvraVekProjectInterface::propSelectedLayouts, "selectedLayouts", 0, 65535 },
        { v6::OvraVekProjectInterface::propProjectName, "name", 0, 0 },
        { v6::OvraVekLayoutInterface::propLayoutName, "name", 0, 0 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (c.descriptor.getProperty().toString(), juce::String (c.identifier));
        // These rows need no description column, because the description equals the identifier in
        // all of them.
        EXPECT_EQ (c.descriptor.getDescription(), juce::String (c.identifier));
        EXPECT_EQ (c.descriptor.getMinInt(), c.minimum) << c.identifier;
        EXPECT_EQ (c.descriptor.getMaxInt(), c.maximum) << c.identifier;
    }

    EXPECT_TRUE (v6::ArpeggiatorInterface::propSyncToMidiClock.getDefaultValue());
}

TEST (SchemaV6, SyncToMidiClockMayBeAbsentAndThenReadsAsTrue)
{
    juce::ValueTree arpeggiator { v6::ArpeggiatorInterface::treeIdentifer() };
    // The node has no properties at all: checkProperty accepts the absence, and getValueOrDefault
    // falls back to the descriptor's default.
    EXPECT_TRUE (v6::ArpeggiatorInterface::propSyncToMidiClock.checkProperty (arpeggiator));
    EXPECT_TRUE (v6::ArpeggiatorInterface::propSyncToMidiClock.getValueOrDefault (arpeggiator));

    // The value is given as text. JUCE converts the string 0 to false, so a value that is present
    // wins over the default of true.
    arpeggiator.setProperty ("syncToMidiClock", "0", nullptr);
    EXPECT_FALSE (v6::ArpeggiatorInterface::propSyncToMidiClock.getValueOrDefault (arpeggiator));
}

TEST (SchemaV6, KeyboardKindsShareOneTableOfDescriptorsAndChildren)
{
    std::vector<PropertyHolderBase*> shared;
    // The table functions fill a vector passed in. Starting from an empty one yields the shared
    // table by itself, as the reference for the kinds below.
    v6::KeyboardAttributesInterface::polulatePropArray (shared);
    std::vector<juce::Identifier> sharedChildren;
    v6::KeyboardAttributesInterface::polulateSubtreeIdentifierArray (sharedChildren);

    ASSERT_EQ (shared.size(), 10u);
    EXPECT_EQ (shared.front(), &v6::KeyboardAttributesInterface::propKeyWidth);
    EXPECT_EQ (shared.back(), &v6::KeyboardAttributesInterface::propCVNumVoice);
    EXPECT_EQ (sharedChildren, (std::vector<juce::Identifier> { "Scale", "GlissandoTune", "CC74Tune", "KeyStyles", "ArpeggiatorInterface" }));

    // Equality of pointer vectors compares addresses and order, so the four kinds must use the
    // very same descriptor objects. Changing one of them, for example the upper limit of
    // keyHeight, therefore affects all four kinds at once.
    EXPECT_EQ (v6::ChromaKeyboardAttributesInterface::propArray(), shared);
    EXPECT_EQ (v6::IsoKeyboardAttributesInterface::propArray(), shared);
    EXPECT_EQ (v6::DrumpadKeyboardAttributesInterface::propArray(), shared);
    EXPECT_EQ (v6::SequencerKeyboardAttributesInterface::propArray(), shared);
    EXPECT_EQ (v6::ChromaKeyboardAttributesInterface::subtreeIdentifierArray(), sharedChildren);
    EXPECT_EQ (v6::SequencerKeyboardAttributesInterface::subtreeIdentifierArray(), sharedChildren);

    // The table functions append behind what the vector holds already.
    std::vector<PropertyHolderBase*> collected { &v6::PressureTuneInterface::propDisabled };
    v6::ArpeggiatorInterface::polulatePropArray (collected);
    // One entry put in beforehand plus six from the arpeggiator makes seven. The first must
    // survive, and syncToMidiClock lands at index 6.
    ASSERT_EQ (collected.size(), 7u);
    EXPECT_EQ (collected[0], &v6::PressureTuneInterface::propDisabled);
    EXPECT_EQ (collected[6], &v6::ArpeggiatorInterface::propSyncToMidiClock);
}

TEST (SchemaV6, NodeTablesHoldTheCurrentShapes)
{
    // Vector equality also fixes the order, so moving an identifier within the Layout table fails
    // here.
    EXPECT_EQ (v6::LayoutInterface::subtreeIdentifierArray(), (std::vector<juce::Identifier> { "GridElement", "Keyboard", "Footswitch", "VersionOvraData" }));
    EXPECT_EQ (v6::GridElementAttributeInterface::subtreeIdentifierArray().front(), juce::Identifier ("Empty"));
    EXPECT_EQ (v6::StyleAttributesInterface::subtreeIdentifierArray().size(), 12u);
    EXPECT_EQ (v6::ButtonAttributesUnionInterface::subtreeIdentifierArray().size(), 5u);
    // With no property in these two tables, a type property on an attribute or a keyboard is
    // refused in the file and project tests below.
    EXPECT_TRUE (v6::GridElementAttributeInterface::propArray().empty());
    EXPECT_TRUE (v6::KeyboardInterface::propArray().empty());
    EXPECT_EQ (v6::FootswitchInterface::propArray().size(), 3u);
    EXPECT_EQ (v6::ButtonAttributesInterface::propArray().size(), 3u);
}

TEST (SchemaV6, HandWrittenProjectAndLayoutFilesAreValid)
{
    const auto project = load ("project_v6_valid.ovproj");
    ASSERT_TRUE (project.isValid());
    EXPECT_EQ (project.getChildWithName ("ProjectLayouts").getNumChildren(), 8);
    EXPECT_TRUE (projectValid (project));
    // Reaches the same verdict by a second route: projectValid calls the project interface
    // directly, while this call finds the class through the type list.
    EXPECT_TRUE (LayoutUtils::generalCheckTreeValid<v6::Descriptor> (project));

    EXPECT_TRUE (layoutValid (load ("layout_v6_valid.ovk")));

    // A slot's "Layout" node, the one checked before a push.
    EXPECT_TRUE (v6::LayoutInterface::checkTreeValid (find (project, "Layout")));
}

TEST (SchemaV6, BrokenFilesAreRefused)
{
    for (const auto* name : { "layout_v6_key_width_zero.ovk",
                              "layout_v6_old_keyboard_node.ovk",
                              "layout_v6_arpeggiator_without_disabled.ovk",
                              "layout_v6_keyboard_without_key_attributes.ovk",
                              "layout_v6_attribute_with_two_children.ovk",
                              "layout_v6_attribute_with_type.ovk",
                              "layout_v6_geometry_with_child.ovk" })
    {
        const auto layout = load (name);
        // A file that could not be loaded must not count as refused for its content, so the tree
        // has to be valid before the negative check means anything.
        ASSERT_TRUE (layout.isValid()) << name;
        EXPECT_FALSE (layoutValid (layout)) << name;
    }

    EXPECT_FALSE (projectValid (load ("project_v6_unique_id_too_large.ovproj")));
}

TEST (SchemaV6, ChangesToAValidProject)
{
    // Left non-const because the loop below appends to it. Renaming shows which shapes are
    // interchangeable: IsoKeyboardAttributes may become DrumpadKeyboardAttributes, since both use
    // the shared table, but a PixelCanvasAttributes node renamed to ChromaKeyboardAttributes lacks
    // children such as Scale and fails. Empty takes neither properties nor children. The trailing
    // number picks a later node of the type, counted from zero, so the checks are also exercised
    // beyond the first match.
    std::vector<Mutation> cases = {
        { "arpeggiator without syncToMidiClock", removeProperty ("ArpeggiatorInterface", "syncToMidiClock"), true },
        { "syncToMidiClock off", setProperty ("ArpeggiatorInterface", "syncToMidiClock", 0), true },
        { "octaves 8", setProperty ("ArpeggiatorInterface", "octaves", 8), true },
        { "octaves 9", setProperty ("ArpeggiatorInterface", "octaves", 9), false },
        { "pressureToVelocity 101", setProperty ("ArpeggiatorInterface", "pressureToVelocity", 101), false },
        { "keyHeight 0", setProperty ("ChromaKeyboardAttributes", "keyHeight", 0), false },
        { "keyWidth 255", setProperty ("SequencerKeyboardAttributes", "keyWidth", 255), true },
        { "cvNumVoice 255", setProperty ("DrumpadKeyboardAttributes", "cvNumVoice", 255), true },
        { "layout uniqueID 4294967295", setProperty ("Layout", "uniqueID", "4294967295", 3), true },
        { "layout uniqueID 4294967296", setProperty ("Layout", "uniqueID", "4294967296", 3), false },
        { "project uniqueID 4294967296", setProperty ("OvraVekProject", "uniqueID", "4294967296"), false },
        { "revision at the top of u64", setProperty ("LayoutTag", "revision", "18446744073709551615", 2), true },
        { "empty project name", setProperty ("OvraVekProject", "name", ""), true },
        { "numeric layout name", setProperty ("OvraVekLayout", "name", 42), true },
        { "project without name", removeProperty ("OvraVekProject", "name"), false },
        { "layout tag without date", removeProperty ("LayoutTag", "date", 5), false },
        { "Empty with a property", setProperty ("Empty", "color", 0), false },
        { "Empty with a child", addChild ("Empty", "IntensityChange"), false },
        { "Style with a property", setProperty ("Style", "type", 0, 4), false },
        { "StyleAttributes with a type", setProperty ("StyleAttributes", "type", 0), false },
        { "StyleAttributes without a child", removeChildrenOf ("StyleAttributes", 7), false },
        { "attribute without a child", removeChildrenOf ("GridElementAttribute", 2), false },
        { "attribute with two children", addChild ("GridElementAttribute", "Empty", 3), false },
        { "attribute with a keyboard kind", renameNode ("APIZoneAttributes", "IsoKeyboardAttributes"), false },
        { "pixel canvas with a chromaNotesShown", setProperty ("PixelCanvasAttributes", "chromaNotesShown", 1), false },
        { "pixel canvas with a scale", addChild ("PixelCanvasAttributes", "Scale"), false },
        { "pixel canvas without glissando", removeChildrenOf ("PixelCanvasAttributes"), false },
        { "pixel canvas as a keyboard kind", renameNode ("PixelCanvasAttributes", "ChromaKeyboardAttributes"), false },
        { "iso keyboard turned drum pad", renameNode ("IsoKeyboardAttributes", "DrumpadKeyboardAttributes"), true },
        { "old keyboard attributes", renameNode ("SequencerKeyboardAttributes", "KeyboardAttributes"), false },
        { "old arpeggiator name", renameNode ("ArpeggiatorInterface", "Arpeggiator", 2), false },
        { "type in lower case", renameNode ("Geometry", "geometry", 6), false },
        { "keyboard type property", setProperty ("Keyboard", "type", 0, 1), false },
        { "button type property", setProperty ("ButtonAttributes", "type", 1), false },
        { "footswitch type property", setProperty ("Footswitch", "type", 4), false },
        { "disabled pedal as Empty", renameNode ("FootswitchDisabledPedalAttributes", "Empty"), false },
        { "layout without elements", removeChildrenOf ("Layout", 4), true },
        { "style directly in a layout", addChild ("Layout", "Style"), false },
        { "layout root without its version", removeNode ("VersionOvraVek", 6), false },
        { "revisions without a tag", removeChildrenOf ("Revisions", 1), false },
        { "revisions with two tags", addChild ("Revisions", "LayoutTag", 1), true },
        { "nine layout slots", addChild ("ProjectLayouts", "OvraVekLayout"), true },
        { "no layout slot", removeChildrenOf ("ProjectLayouts"), true },
        { "project settings", addChild ("OvraVekProject", "ProjectSettings"), false },
        { "CV output index 24", setProperty ("CVOutput", "index", 24), false },
    };

    // Adds a case for each arpeggiator property that must be present, labelled with the property
    // name. These are five of the six; syncToMidiClock is left out because the first row expects
    // its absence to pass. Index 1 picks the second arpeggiator.
    for (const auto* name : { "disabled", "octaves", "rate", "style", "pressureToVelocity" })
        cases.push_back ({ name, removeProperty ("ArpeggiatorInterface", name, 1), false });

    expectVerdicts (load ("project_v6_valid.ovproj"), cases, projectValid);
}

TEST (SchemaV6, DispatchFindsTheFirstClassOfAType)
{
    const auto project = load ("project_v6_valid.ovproj");
    const auto chroma = find (project, "ChromaKeyboardAttributes");
    ASSERT_TRUE (chroma.isValid());
    // The check by type list can start at a node inside the project as well as at its root.
    EXPECT_TRUE (LayoutUtils::generalCheckTreeValid<v6::Descriptor> (chroma));

    auto renamed = juce::ValueTree ("KeyboardAttributes");
    // This call copies the content but leaves the type alone, so renamed equals a valid chroma
    // keyboard in all but its name. The refusal shows that the type list accepts no node called
    // KeyboardAttributes, even though the class holding the shared table is
    // KeyboardAttributesInterface.
    renamed.copyPropertiesAndChildrenFrom (chroma, nullptr);
    EXPECT_FALSE (LayoutUtils::generalCheckTreeValid<v6::Descriptor> (renamed));
    EXPECT_FALSE (LayoutUtils::generalCheckTreeValid<v6::Descriptor> (juce::ValueTree()));
}
} // namespace v6_schema_tests
