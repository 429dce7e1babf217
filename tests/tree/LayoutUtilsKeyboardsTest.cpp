/*
 * Exercises the removal of keyboards whose attributes hold no kind. Such keyboards come from a
 * sample record with its attributes cleared, or from a tree whose union child holds a pixel
 * canvas. The call edits the layout in place and returns how many keyboards it took out. It has to
 * run before the layout is written, because the writer throws while such a keyboard is present.
 */
#include "support/SampleRecords.h"

#include <tree/LayoutUtils.h>
#include <tree/ValueTreeStruct_v6.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace layout_keyboards_tests
{
using namespace samples;
namespace v6 = vt_struct::v6;

Keyboard withoutKind (int i)
{
    auto keyboard = samples::keyboard (i);
    keyboard.attributes = std::monostate {};
    return keyboard;
}

TEST (LayoutUtilsKeyboards, RemovesOnlyKeyboardsWithoutKindKeepingTheOrderOfTheRest)
{
    auto layout = layoutOf (0, 3);
    // The removals hit the first, a middle and the last position, so a slip in index handling
    // shows in the count or in the survivors.
    layout.keyboards = { withoutKind (0), keyboard (1), withoutKind (2), keyboard (2), withoutKind (3) };
    const auto gridElements = layout.gridElements;
    const auto footswitches = layout.nonVisibleElements;

    // The writer refuses a keyboard without a kind; after the removal the layout can be written.
    EXPECT_THROW (v6::LayoutInterface::createTreeFromDataStruct (layout), std::runtime_error);

    EXPECT_EQ (LayoutUtils::removeKeyboardsWithoutKind (layout), 3);

    ASSERT_EQ (layout.keyboards.size(), 2u);
    EXPECT_EQ (layout.keyboards[0], keyboard (1));
    EXPECT_EQ (layout.keyboards[1], keyboard (2));
    EXPECT_EQ (layout.gridElements, gridElements);
    EXPECT_EQ (layout.nonVisibleElements, footswitches);
    EXPECT_NO_THROW (v6::LayoutInterface::createTreeFromDataStruct (layout));
}

TEST (LayoutUtilsKeyboards, LayoutWhoseKeyboardsAllHaveAKindIsLeftAlone)
{
    auto layout = layoutOf (4, 2);
    const auto before = layout;

    EXPECT_EQ (LayoutUtils::removeKeyboardsWithoutKind (layout), 0);
    EXPECT_EQ (layout, before);

    Layout empty;
    EXPECT_EQ (LayoutUtils::removeKeyboardsWithoutKind (empty), 0);
}

TEST (LayoutUtilsKeyboards, PixelCanvasReadFromATreeIsRemoved)
{
    auto layout = layoutOf (1, 0);
    auto tree = v6::LayoutInterface::createTreeFromDataStruct (layout);

    // Turn the keyboard into a pixel canvas, as older layouts hold them.
    auto keyboardUnion = tree.getChildWithName ("Keyboard").getChildWithName ("KeyboardUnionInterface");
    // A ValueTree is a shared handle, so editing keyboardUnion changes the node inside tree, which
    // is read back below.
    keyboardUnion.removeAllChildren (nullptr);
    keyboardUnion.appendChild (juce::ValueTree ("PixelCanvasAttributes"), nullptr);

    Layout read;
    v6::LayoutInterface::createDataStruct (tree, read);
    // Reading keeps the keyboard in the list without a kind; dropping it is left to the removal.
    ASSERT_EQ (read.keyboards.size(), 1u);

    EXPECT_EQ (LayoutUtils::removeKeyboardsWithoutKind (read), 1);
    EXPECT_TRUE (read.keyboards.empty());
}
} // namespace layout_keyboards_tests
