/*
 * Pins the version 4 schema at two levels: the descriptor objects with their names, ranges and
 * order, and the verdicts on a valid project file after a change. The changes are table rows made
 * of a label, a function that edits the tree and the expected verdict. They are judged from the
 * project root, so a bad node deep in the tree has to be noticed at the top. Glissando nodes are
 * addressed by position, because keyboards and the pixel canvas hold different shapes under one
 * type name.
 */
#include "SchemaFixtureHelpers.h"

#include <tree/LayoutUtils.h>
#include <tree/ValueTreeStruct_v4.h>

#include <gtest/gtest.h>

namespace v4_schema_tests
{
using namespace schema_fixtures;
namespace v4 = vt_struct::v4;

bool projectValid (const juce::ValueTree& tree) { return v4::OvraVekProjectInterface::checkTreeValid (tree); }

/** Gives the n-th "GlissandoTune" exactly the given properties. */
std::function<void (juce::ValueTree&)> glissandoWith (int index, std::initializer_list<std::pair<const char*, int>> properties)
{
    // The capture copies the initializer_list, which only refers to its array and does not own it.
    // The list passed in must therefore outlive the returned function, as the two namespace-level
    // constants below do; a braced list written at the call would not.
    return [=] (juce::ValueTree& root)
    {
        auto node = find (root, "GlissandoTune", index);
        // ASSERT_TRUE returns from this lambda only, so a failure is recorded and the calling code
        // carries on with the node unchanged.
        ASSERT_TRUE (node.isValid());
        // Clearing first makes the result exactly the given list; leftover properties would mix
        // two versions in one node.
        node.removeAllProperties (nullptr);

        for (const auto& [name, value] : properties)
            node.setProperty (name, value, nullptr);
    };
}

// Smoothing 250 is within the limits of both shapes, so on a keyboard it is the set of property
// names that gets this list refused.
const std::initializer_list<std::pair<const char*, int>> version3Glissando {
    { "disabled", 1 },
    { "yDisabled", 0 },
    { "filter", 0 },
    { "style", 0 },
    { "pitchBendRange", 48 },
    { "smoothing", 250 }
};
// Shares only disabled, yDisabled and smoothing with the version 3 list. Its smoothing of 255 is
// valid on a keyboard but above the 250 that the pixel canvas accepts.
const std::initializer_list<std::pair<const char*, int>> version4Glissando {
    { "disabled", 1 },
    { "yDisabled", 0 },
    { "retrigger", 0 },
    { "tuneLocation", 0 },
    { "smoothing", 255 },
    { "inTuneWidth", 100 }
};

// In the fixture the first four glissando nodes belong to keyboard attributes,
// the fifth to the pixel canvas.
constexpr int keyboardGlissando = 0;
// Positions count from zero, so 4 is the fifth node. Adding a glissando ahead of it in the fixture
// means changing this number.
constexpr int pixelCanvasGlissando = 4;

TEST (SchemaV4, TypeListAndDescriptorCounts)
{
    EXPECT_EQ (v4::Descriptor::size, 82u);
    EXPECT_EQ (v4::descriptorObjects().size(), 92u);
    // Positions are part of the expectation: inserting a descriptor before entry 20, or appending
    // one at the end, fails here even when the total above is adjusted.
    EXPECT_EQ (v4::descriptorObjects()[20], &v4::CVGestureRelativeInterface::propInitialValue);
    EXPECT_EQ (v4::descriptorObjects().back(), &v4::ProjectSettingsInterface::propNumSplitter);
}

TEST (SchemaV4, RelativeCvGesturesShareOneInitialValueDescriptor)
{
    ASSERT_EQ (v4::CVXRelativeInterface::propArray().size(), 1u);
    ASSERT_EQ (v4::CVYRelativeInterface::propArray().size(), 1u);
    // Compares addresses: both arrays must point to the one object in CVGestureRelativeInterface,
    // and a second descriptor with equal values would fail. The sizes are asserted first because
    // entry 0 is read here.
    EXPECT_EQ (v4::CVXRelativeInterface::propArray()[0], &v4::CVGestureRelativeInterface::propInitialValue);
    EXPECT_EQ (v4::CVYRelativeInterface::propArray()[0], &v4::CVGestureRelativeInterface::propInitialValue);
    EXPECT_EQ (v4::CVGestureRelativeInterface::propInitialValue.getMinInt(), -32768);
    EXPECT_EQ (v4::CVGestureRelativeInterface::propInitialValue.getMaxInt(), 32767);
}

TEST (SchemaV4, DescriptorsWithTheirOwnNamesRangesAndDescriptions)
{
    struct Case
    {
        PropertyHolderBase& descriptor;
        const char* identifier;
        const char* description;
        juce::int64 minimum;
        juce::int64 maximum;
    };

    // Identifier and description have separate columns because they can differ: Fader2D stores
    // initialXvalue but describes it as initialXValue. The limits are inclusive, so in the project
    // test below a scale name of 419 or 4095 passes while 418 and 4096 fail.
    const Case cases[] = {
        { v4::GlissandoTuneInterface::propYDisabled, "yDisabled", "Y disabled", 0, 1 },
        { v4::GlissandoTuneInterface::propTuneLocation, "tuneLocation", "Tune Location", 0, 1 },
        { v4::GlissandoTuneInterface::propInTuneWidth, "inTuneWidth", "inTuneWidth", 0, 100 },
        { v4::Fader2DAttributesInterface::propInitialXValue, "initialXvalue", "initialXValue", 0, 255 },
        { v4::VibratoTuneInterface::propPitchBendRange, "pitchBendRange", "pitchBendRange", 1, 48 },
        { v4::ButtonProgramChangeAttributesInterface::propBankLSB_B, "bankLSB_B", "bankLSB_B", 0, 127 },
        { v4::KeyboardAttributesInterface::propCVNumVoice, "cvNumVoice", "cvNumVoice", 1, 15 },
        { v4::KeyboardAttributesInterface::propDegreesLineOffset, "degreesLineOffset", "degreesLineOffset", 1, 48 },
        { v4::ArpeggiatorInterface::propOctaves, "octaves", "octaves", 0, 8 },
        { v4::ScaleInterface::propName, "name", "name", 419, 4095 },
        { v4::CVOutputInterface::propIndex, "index", "index", 0, 23 },
        { v4::ProjectSettingsInterface::propTempo, "tempo", "tempo", 20, 300 },
        { v4::ProjectSettingsInterface::propTempoSource, "tempoSource", "tempoSource", 0, 3 },
        { v4::ProjectSettingsInterface::propfootswitchBEnabled, "footswitchBEnabled", "footswitchBEnabled", 0, 1 },
        { v4::ProjectSettingsInterface::propNumSplitter, "numSplitterCV", "numSplitterCV", 0, 12 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (c.descriptor.getProperty().toString(), juce::String (c.identifier));
        EXPECT_EQ (c.descriptor.getDescription(), juce::String (c.description)) << c.identifier;
        EXPECT_EQ (c.descriptor.getMinInt(), c.minimum) << c.identifier;
        EXPECT_EQ (c.descriptor.getMaxInt(), c.maximum) << c.identifier;
    }
}

TEST (SchemaV4, ProjectSettingsIsNoTypeOfTheSchema)
{
    EXPECT_EQ (v4::ProjectSettingsInterface::treeIdentifer(), juce::Identifier ("ProjectSettings"));

    juce::ValueTree settings { "ProjectSettings" };
    // The interface has an identifier, and one of its descriptors even closes the descriptor list,
    // but the type list has no entry for it, so the check by node type refuses the node.
    EXPECT_FALSE (LayoutUtils::generalCheckTreeValid<v4::Descriptor> (settings));
}

TEST (SchemaV4, ValidProjectFilePasses)
{
    const auto project = load ("project_v4_valid.ovproj");
    EXPECT_TRUE (projectValid (project));
    EXPECT_TRUE (v4::OvraVekLayoutInterface::checkTreeValid (find (project, "OvraVekLayout")));
}

TEST (SchemaV4, ChangesToAValidProject)
{
    // Type names are matched exactly: CVContinous, CVNoteInterface and ArpeggiatorInterface are
    // the stored names, and the tidier spellings are refused. A disabled pedal takes neither a
    // property nor a child. A Layout may lose its elements or its version node, yet a child of a
    // foreign kind such as OvraVekLayout makes it invalid.
    const std::vector<Mutation> cases = {
        { "project settings child", addChild ("OvraVekProject", "ProjectSettings"), false },
        { "project without layouts", removeNode ("ProjectLayouts"), false },
        { "key attributes without CV key", removeNode ("CVKey"), false },
        { "key attributes with a glissando", addChild ("KeyAttributes", "GlissandoTune"), false },
        { "attribute without a child", removeChildrenOf ("GridElementAttribute"), false },
        { "attribute with two children", addChild ("GridElementAttribute", "APIZoneAttributes"), false },
        { "attribute without a type", removeProperty ("GridElementAttribute", "type"), false },
        { "attribute type 5", setProperty ("GridElementAttribute", "type", 5), true },
        { "attribute type 201", setProperty ("GridElementAttribute", "type", 201), false },
        { "attribute with Empty", renameNode ("APIZoneAttributes", "Empty"), false },
        { "layout without elements", removeChildrenOf ("Layout"), true },
        { "layout without its version", removeNode ("VersionOvraData", 1), true },
        { "layout holding a layout root", addChild ("Layout", "OvraVekLayout"), false },
        { "Fader2D initialXValue spelt with a capital", [] (juce::ValueTree& root)
          {
              // Moves the value from the stored identifier to the spelling used in the
              // description. 64 lies inside the range 0 to 255, so the verdict depends on the name
              // alone.
              auto fader = find (root, "Fader2DAttributes");
              fader.removeProperty ("initialXvalue", nullptr);
              fader.setProperty ("initialXValue", 64, nullptr);
          },
          false },
        { "CVContinuous", renameNode ("CVContinous", "CVContinuous"), false },
        { "CVNote", renameNode ("CVNoteInterface", "CVNote"), false },
        { "Arpeggiator", renameNode ("ArpeggiatorInterface", "Arpeggiator"), false },
        { "disabled pedal with a property", setProperty ("FootswitchDisabledPedalAttributes", "type", 5), false },
        { "disabled pedal with a child", addChild ("FootswitchDisabledPedalAttributes", "CVOutput"), false },
        { "scale 418", setProperty ("Scale", "name", 418), false },
        { "scale 419", setProperty ("Scale", "name", 419), true },
        { "scale 4095", setProperty ("Scale", "name", 4095), true },
        { "scale 4096", setProperty ("Scale", "name", 4096), false },
        { "cvNumVoice 0", setProperty ("KeyboardAttributes", "cvNumVoice", 0), false },
        { "cvNumVoice 15", setProperty ("KeyboardAttributes", "cvNumVoice", 15), true },
        { "degreesLineOffset 0", setProperty ("KeyboardAttributes", "degreesLineOffset", 0), false },
        { "arpeggiator with syncToMidiClock", setProperty ("ArpeggiatorInterface", "syncToMidiClock", 1), false },
        { "pressure tune of version 3 with tracking 15", setProperty ("PressureTune", "tracking", 15), true },
        { "pressure tune with pressureType", setProperty ("PressureTune", "pressureType", 0), false },
        { "button type 4", setProperty ("ButtonAttributes", "type", 4), false },
        { "footswitch type 6", setProperty ("Footswitch", "type", 6), false },
        { "keyboard type 5", setProperty ("Keyboard", "type", 5), true },
        { "keyboard type 6", setProperty ("Keyboard", "type", 6), false },
        { "uniqueID 4294967296", setProperty ("Layout", "uniqueID", "4294967296"), false },
        { "revisions with two tags", addChild ("Revisions", "LayoutTag"), true },
        { "revisions without a tag", removeChildrenOf ("Revisions"), false },
        { "keyboard glissando smoothing 255", setProperty ("GlissandoTune", "smoothing", 255, keyboardGlissando), true },
        { "keyboard glissando of version 3", glissandoWith (keyboardGlissando, version3Glissando), false },
        { "pixel canvas glissando of version 4", glissandoWith (pixelCanvasGlissando, version4Glissando), false },
        { "pixel canvas glissando smoothing 250", setProperty ("GlissandoTune", "smoothing", 250, pixelCanvasGlissando), true },
        { "pixel canvas glissando smoothing 251", setProperty ("GlissandoTune", "smoothing", 251, pixelCanvasGlissando), false },
    };

    const auto project = load ("project_v4_valid.ovproj");
    // Of the two lists above, only the version 3 one has filter, so this confirms that the canvas
    // still holds that shape before the glissando cases run. The inner find limits the search to
    // the canvas.
    ASSERT_TRUE (find (find (project, "PixelCanvasAttributes"), "GlissandoTune").hasProperty ("filter")) << "fixture layout changed";
    expectVerdicts (project, cases, projectValid);
}
} // namespace v4_schema_tests
