/*
 * Checks the wrapper structs that sit on juce::ValueTree nodes, from the project root down to
 * single elements, against sample files and small hand-built trees. A wrapper looks up its child
 * nodes once, on construction, and keeps handles to them, so a test walks down by building the
 * next wrapper from a member of the last. The handles share their nodes with the document: edits
 * to a node show through, while replaced nodes need a new wrapper. Lookups take the first child of
 * a type, and an empty handle gives empty members.
 */
#include "SchemaFixtureHelpers.h"

#include <tree/ValueTreeStruct_v1.h>
#include <tree/ValueTreeStruct_v2.h>
#include <tree/ValueTreeStruct_v3.h>
#include <tree/ValueTreeStruct_v4.h>
#include <tree/ValueTreeStruct_v5.h>
#include <tree/ValueTreeStruct_v6.h>

#include <gtest/gtest.h>

namespace tree_node_wrapper_tests
{
using namespace schema_fixtures;
namespace v6 = vt_struct::v6;

/** Layout root, first tag, its "Layout": the walk every version's loader makes. */
template <typename LayoutRoot, typename LayoutTag>
juce::ValueTree walkToLayout (const juce::ValueTree& layoutRoot)
{
    // Both wrappers are temporary, yet the returned tree stays usable, because a juce::ValueTree
    // is a counted handle that keeps its node alive.
    LayoutRoot root { layoutRoot };
    LayoutTag tag { root.revisions.tree.getChildWithName (LayoutTag::treeIdentifer()) };
    return tag.layout.tree;
}

// Slot 0 of the project's layout list. The JUCE lookups return an invalid tree when nothing is
// found, so a project without layouts gives an invalid result here and fails later, at the type
// check.
juce::ValueTree firstSlot (const juce::ValueTree& project)
{
    return project.getChildWithName ("ProjectLayouts").getChild (0);
}

TEST (TreeNodeWrappers, WalkFromAProjectToTheElementsOfASlot)
{
    const auto file = load ("project_v6_valid.ovproj");
    const v6::OvraVekProjectInterface project { file };
    ASSERT_TRUE (project.projectLayouts.tree.isValid());

    const v6::OvraVekLayoutInterface layoutRoot { project.projectLayouts.getLayout (0) };
    EXPECT_EQ (layoutRoot.tree.getProperty ("name").toString(), "Everything");

    const v6::LayoutTagInterface tag { layoutRoot.revisions.getLastLayoutTagTree() };
    EXPECT_EQ (tag.layout.tree.getType(), v6::LayoutInterface::treeIdentifer());
    // The id is 2^32 - 1, which does not fit a signed 32-bit int, so the getter has to return
    // something wider for this to hold.
    EXPECT_EQ (v6::LayoutInterface::propUniqueID.getValueIntFromTree (tag.layout.tree), 4294967295);
    EXPECT_EQ (tag.layout.tree, find (file, "Layout")) << "wrappers share the nodes of the document";

    // Slots count from 0, so 7 is the last of eight. An index past either end gives an invalid
    // tree rather than an error.
    EXPECT_TRUE (project.projectLayouts.getLayout (7).isValid());
    EXPECT_FALSE (project.projectLayouts.getLayout (8).isValid());
    EXPECT_FALSE (project.projectLayouts.getLayout (-1).isValid());
}

TEST (TreeNodeWrappers, EveryVersionReachesItsLayoutNode)
{
    // The version 1 sample is a layout file whose root is handed over directly. The samples from
    // version 2 on are projects, so their layout root is first taken from slot 0.
    const auto v1Layout = walkToLayout<vt_struct::v1::OvraVekLayoutInterface, vt_struct::v1::LayoutTagInterface> (load ("layout_v1_valid.ovk"));
    const auto v2Layout = walkToLayout<vt_struct::v2::OvraVekLayoutInterface, vt_struct::v2::LayoutTagInterface> (firstSlot (load ("project_v2_valid.ovproj")));
    const auto v3Layout = walkToLayout<vt_struct::v3::OvraVekLayoutInterface, vt_struct::v3::LayoutTagInterface> (firstSlot (load ("project_v3_valid.ovproj")));
    const auto v4Layout = walkToLayout<vt_struct::v4::OvraVekLayoutInterface, vt_struct::v4::LayoutTagInterface> (firstSlot (load ("project_v4_valid.ovproj")));
    const auto v5Layout = walkToLayout<vt_struct::v5::OvraVekLayoutInterface, vt_struct::v5::LayoutTagInterface> (firstSlot (load ("project_v5_valid.ovproj")));

    for (const auto& layout : { v1Layout, v2Layout, v3Layout, v4Layout, v5Layout })
        EXPECT_EQ (layout.getType(), juce::Identifier ("Layout"));

    // Up to version 3 the layout is a record whose element lists are cached too.
    const vt_struct::v1::LayoutInterface v1 { v1Layout };
    const vt_struct::v3::LayoutInterface v3 { v3Layout };
    EXPECT_EQ (v1.mainLayout.tree.getType(), juce::Identifier ("MainLayout"));
    EXPECT_EQ (v1.altLayout.tree.getType(), juce::Identifier ("AltLayout"));
    EXPECT_EQ (v3.mainLayout.tree.getType(), juce::Identifier ("MainLayout"));
    EXPECT_EQ (v3.altLayout.tree.getType(), juce::Identifier ("AltLayout"));
}

TEST (TreeNodeWrappers, ElementWrappersCacheTheirChildren)
{
    const auto layout = load ("layout_v6_valid.ovk");
    const v6::KeyboardInterface keyboard { find (layout, "Keyboard") };
    EXPECT_EQ (keyboard.keyboardUnion.getAttributesTree().getType(), juce::Identifier ("ChromaKeyboardAttributes"));
    EXPECT_EQ (v6::KeyboardUnionInterface::getAttributesTree (keyboard.keyboardUnion.tree), keyboard.keyboardUnion.getAttributesTree());
    EXPECT_EQ (keyboard.geometry.getPosition(), juce::Rectangle<int> (0, 0, 12, 6));

    // A deep copy, so that removing "Style" leaves the loaded layout alone. The missing child must
    // give an empty member without disturbing the lookup of its siblings.
    auto element = find (layout, "GridElement").createCopy();
    element.removeChild (element.getChildWithName ("Style"), nullptr);

    const v6::GridElementInterface wrapper { element };
    EXPECT_FALSE (wrapper.style.tree.isValid());
    EXPECT_EQ (wrapper.attribute.getAttributeTree().getType(), juce::Identifier ("KeyAttributes"));
    EXPECT_EQ (wrapper.geometry.getPosition(), juce::Rectangle<int> (36, 0, 3, 3));
}

TEST (TreeNodeWrappers, TheFirstChildOfACachedTypeWins)
{
    juce::ValueTree revisions { "Revisions" };
    revisions.appendChild (juce::ValueTree { "LayoutTag", { { "revision", 1 } } }, nullptr);
    revisions.appendChild (juce::ValueTree { "LayoutTag", { { "revision", 2 } } }, nullptr);
    // Despite its name, getLastLayoutTagTree returns the first "LayoutTag" child: revision 1 here,
    // although revision 2 stands after it.
    EXPECT_EQ (v6::RevisionsInterface { revisions }.getLastLayoutTagTree().getProperty ("revision"), juce::var (1));

    juce::ValueTree element { "GridElement" };
    element.appendChild (juce::ValueTree { "Geometry", { { "xPos", 1 } } }, nullptr);
    element.appendChild (juce::ValueTree { "Geometry", { { "xPos", 2 } } }, nullptr);
    EXPECT_EQ (v6::GridElementInterface { element }.geometry.getPosition().getX(), 1);
}

TEST (TreeNodeWrappers, CachedChildrenAreFixedWhenTheWrapperIsBuilt)
{
    juce::ValueTree element { "GridElement" };
    element.appendChild (juce::ValueTree { "Geometry", { { "xPos", 1 } } }, nullptr);

    auto before = v6::GridElementInterface { element };
    element.getChildWithName ("Geometry").setProperty ("xPos", 5, nullptr);
    EXPECT_EQ (before.geometry.getPosition().getX(), 5) << "changes through the tree are seen";

    // The old "Geometry" leaves the element, but the handle held in before keeps that node alive.
    // It therefore goes on reading 5, not the 9 of the new node.
    element.removeAllChildren (nullptr);
    element.appendChild (juce::ValueTree { "Geometry", { { "xPos", 9 } } }, nullptr);
    EXPECT_EQ (before.geometry.getPosition().getX(), 5);

    const v6::GridElementInterface after { element };
    EXPECT_EQ (after.geometry.getPosition().getX(), 9);

    // Assignment rebinds the cached handles instead of copying values into the old nodes, so
    // before now refers to the very child that stands in element.
    before = after;
    EXPECT_EQ (before.geometry.tree, element.getChild (0));
}

TEST (TreeNodeWrappers, AnEmptyHandleGivesEmptyMembers)
{
    v6::GridElementInterface element { juce::ValueTree() };
    EXPECT_FALSE (element.attribute.tree.isValid());
    EXPECT_FALSE (element.geometry.tree.isValid());
    EXPECT_FALSE (element.style.tree.isValid());
    EXPECT_FALSE (element.attribute.getAttributeTree().isValid());
    EXPECT_EQ (element.geometry.getPosition(), juce::Rectangle<int>());

    // Writing through an empty member creates no node, so the position still reads as the empty
    // rectangle afterwards.
    element.geometry.setPosition ({ 1, 2, 3, 4 }, nullptr);
    EXPECT_EQ (element.geometry.getPosition(), juce::Rectangle<int>());

    const v6::OvraVekProjectInterface project;
    EXPECT_FALSE (project.projectLayouts.getLayout (0).isValid());
    EXPECT_FALSE (v6::RevisionsInterface().getLastLayoutTagTree().isValid());
}
} // namespace tree_node_wrapper_tests
