/*
 * Checks the version 5 schema, which uses classes of versions 3 and 4 beside its own. The type
 * list is pinned by position at compile time and the descriptors by count and upper limit. The
 * combined result is then tested by changing a valid project file and judging it from the root.
 * Several verdicts follow from the reuse, because the limits of an older class stay in force where
 * version 5 keeps that class.
 */
#include "SchemaFixtureHelpers.h"

#include <tree/LayoutUtils.h>
#include <tree/ValueTreeStruct_v5.h>

#include <gtest/gtest.h>

#include <type_traits>

namespace v5_schema_tests
{
using namespace schema_fixtures;
namespace v5 = vt_struct::v5;

bool projectValid (const juce::ValueTree& tree) { return v5::OvraVekProjectInterface::checkTreeValid (tree); }

TEST (SchemaV5, TypeListAndDescriptorCounts)
{
    EXPECT_EQ (v5::Descriptor::size, 82u);
    EXPECT_EQ (v5::descriptorObjects().size(), 20u);

    // The version-4 list with twelve classes replaced in place.
    static_assert (std::is_same_v<TypeAt<33, v5::Descriptor::List>::type, v5::PressureTuneInterface>);
    // Position 66 keeps the version 3 canvas and 68 the version 4 keyboard attributes. Two
    // verdicts below rest on this: smoothing 251 fails on the canvas glissando but passes on a
    // keyboard, and cvNumVoice 0 is refused because version 4 starts that range at 1.
    static_assert (std::is_same_v<TypeAt<66, v5::Descriptor::List>::type, vt_struct::v3::PixelCanvasAttributesInterface>);
    static_assert (std::is_same_v<TypeAt<68, v5::Descriptor::List>::type, vt_struct::v4::KeyboardAttributesInterface>);
    static_assert (std::is_same_v<TypeAt<81, v5::Descriptor::List>::type, v5::ProjectLayoutsInterface>);

    // Narrower than in version 4, where a tracking of 15 passes; here 7 is the last accepted value
    // and 8 is refused.
    EXPECT_EQ (v5::PressureTuneInterface::propTracking.getMaxInt(), 7);
    EXPECT_EQ (v5::GridElementAttributeInterface::propType.getMaxInt(), 200);
    EXPECT_EQ (v5::KeyboardInterface::propType.getMaxInt(), 5);
}

TEST (SchemaV5, ValidProjectFilePasses)
{
    const auto project = load ("project_v5_valid.ovproj");
    EXPECT_TRUE (projectValid (project));
    EXPECT_TRUE (v5::OvraVekLayoutInterface::checkTreeValid (find (project, "OvraVekLayout")));
    EXPECT_FALSE (vt_struct::v4::OvraVekProjectInterface::checkTreeValid (project)) << "pressure tunes carry pressureType";
}

TEST (SchemaV5, ChangesToAValidProject)
{
    // A type number is checked against its range and not against the child held: 110 over a fader
    // and footswitch type 5 over a disabled pedal both pass. A KeyboardUnionInterface needs
    // exactly one child, so none and two are refused, while ProjectLayouts accepts no slot as well
    // as nine. The trailing number in a row picks the node by position, counted from zero.
    const std::vector<Mutation> cases = {
        { "pressure tune without pressureType", removeProperty ("PressureTune", "pressureType"), false },
        { "pressure tune tracking 7", setProperty ("PressureTune", "tracking", 7), true },
        { "pressure tune tracking 8", setProperty ("PressureTune", "tracking", 8), false },
        { "attribute without a type", removeProperty ("GridElementAttribute", "type"), false },
        { "attribute with Empty", renameNode ("APIZoneAttributes", "Empty"), false },
        { "attribute type 110 over a fader", setProperty ("GridElementAttribute", "type", 110, 5), true },
        { "attribute type 201", setProperty ("GridElementAttribute", "type", 201), false },
        { "keyboard type 5", setProperty ("Keyboard", "type", 5), true },
        { "keyboard type 6", setProperty ("Keyboard", "type", 6), false },
        { "keyboard without a type", removeProperty ("Keyboard", "type"), false },
        { "keyboard union without a child", removeChildrenOf ("KeyboardUnionInterface"), false },
        { "keyboard union with both kinds", addChild ("KeyboardUnionInterface", "PixelCanvasAttributes"), false },
        { "keyboard kind of version 6", renameNode ("KeyboardAttributes", "ChromaKeyboardAttributes"), false },
        { "keyboard attributes with cvNumVoice 0", setProperty ("KeyboardAttributes", "cvNumVoice", 0), false },
        { "footswitch type 5 over a disabled pedal", setProperty ("Footswitch", "type", 5, 1), true },
        { "footswitch type 6", setProperty ("Footswitch", "type", 6), false },
        { "pixel canvas glissando smoothing 251", setProperty ("GlissandoTune", "smoothing", 251, 4), false },
        { "keyboard glissando smoothing 251", setProperty ("GlissandoTune", "smoothing", 251, 0), true },
        { "pixel canvas glissando with retrigger", setProperty ("GlissandoTune", "retrigger", 0, 4), false },
        { "layout without elements", removeChildrenOf ("Layout"), true },
        { "layout holding a main layout", addChild ("Layout", "MainLayout"), false },
        { "nine layout slots", addChild ("ProjectLayouts", "OvraVekLayout"), true },
        { "no layout slot", removeChildrenOf ("ProjectLayouts"), true },
        { "selectedLayouts 65535", setProperty ("OvraVekProject", "selectedLayouts", 65535), true },
        { "project uniqueID 4294967295", setProperty ("OvraVekProject", "uniqueID", "4294967295"), true },
        { "project uniqueID 4294967296", setProperty ("OvraVekProject", "uniqueID", "4294967296"), false },
        { "layout uniqueID 4294967296", setProperty ("Layout", "uniqueID", "4294967296", 2), false },
        { "project settings", addChild ("OvraVekProject", "ProjectSettings"), false },
    };

    expectVerdicts (load ("project_v5_valid.ovproj"), cases, projectValid);
}
} // namespace v5_schema_tests
