/*
 * Checks dragging pad elements with Alt held, which previews copies as outlines and leaves the
 * originals in place. The usual order is a Canvas built from a layout, initDragElements,
 * dragElements while an AltHeld guard is alive, then dragEnd. The guard is gone before dragEnd
 * runs, so what gets added depends on what the drag step left behind, not on the key state at
 * release. Grey outlines mark copies that will be added, red ones copies that will be dropped.
 */
#include "canvas/CanvasFixture.h"
#include "canvas/OutlineElement.h"

#include <gtest/gtest.h>

namespace pad_layout_drag_copy_tests
{
using namespace canvas_fixture;

// Simulates a held Alt key through JUCE's global modifier state for as long as the object lives.
// The destructor clears all modifiers instead of restoring the earlier ones, so guards cannot be
// nested.
struct AltHeld
{
    AltHeld() { juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::altModifier); }
    ~AltHeld() { juce::ModifierKeys::currentModifiers = {}; }
};

TEST (PadLayoutDragCopy, OnlyCopiesThatFitAreAddedAndBecomeTheSelection)
{
    Canvas c (layoutWith ({ key (at (0, 0, 4, 4)), key (at (10, 0, 4, 4)), key (at (20, 10, 4, 4)) }));
    auto& pad = *c.canvas;
    pad.selectElement (&c.element (0), false);
    pad.selectElement (&c.element (1), true);
    pad.initDragElements();
    {
        AltHeld alt;
        pad.dragElements ({}, { 10, 10 }); // the second copy would land on the third key
    }
    ASSERT_EQ (pad.getNumDragCopyOutlines(), 2);
    EXPECT_EQ (pad.getDragCopyOutline (0)->getColourOutline(), juce::Colours::grey);
    EXPECT_EQ (pad.getDragCopyOutline (1)->getColourOutline(), juce::Colours::red);
    pad.dragEnd ({});
    EXPECT_EQ (pad.getNumDragCopyOutlines(), 0);
    ASSERT_EQ (pad.getElements().size(), 4);
    // Only the copy of the first key got in, at (0 + 10, 0 + 10), and it replaces the two sources
    // in the selection.
    ASSERT_EQ (pad.getNumberSelectedElements(), 1);
    EXPECT_EQ (pad.getSelectedElements()[0]->getRectangleUnits(), juce::Rectangle<int> (10, 10, 4, 4));
    EXPECT_EQ (c.element (0).getRectangleUnits(), juce::Rectangle<int> (0, 0, 4, 4));
}

TEST (PadLayoutDragCopy, CopyOverlappingItsSourceIsRedAndNotAdded)
{
    Canvas c (layoutWith ({ key (at (0, 0, 4, 4)) }));
    auto& pad = *c.canvas;
    pad.initDragElements();
    {
        AltHeld alt;
        // The copy would cover x 2 to 6 while its source stays at x 0 to 4, so they share two
        // columns and the source counts as an obstacle.
        pad.dragElements ({}, { 2, 0 });
    }
    ASSERT_EQ (pad.getNumDragCopyOutlines(), 1);
    EXPECT_EQ (pad.getDragCopyOutline (0)->getColourOutline(), juce::Colours::red);
    pad.dragEnd ({});
    EXPECT_EQ (pad.getElements().size(), 1);
}

TEST (PadLayoutDragCopy, ZavorivCopiedToTheRightHalfTakesThatHalfsPosition)
{
    using Position = ds::v1::GridElement::AbletonLaunchPadAttributes::Position;
    Canvas c (layoutWith ({ zavoriv (Position::leftHalf) }));
    auto& pad = *c.canvas;
    pad.initDragElements();
    {
        AltHeld alt;
        pad.dragElements ({}, { 21, 0 });
    }
    pad.dragEnd ({});
    ASSERT_EQ (pad.getElements().size(), 2);
    // The source fills the left 21 columns, so a shift of 21 puts the copy exactly on the other
    // half.
    EXPECT_EQ (c.element (1).getRectangleUnits(), juce::Rectangle<int> (21, 0, 21, 24));
    EXPECT_EQ (zavorivPosition (c.element (1)), (int) Position::rightHalf);
}

TEST (PadLayoutDragCopy, CopiesIntoAFullLayoutStopAtTheFirstRefusalWithOneAlert)
{
    Canvas c (rowsOfKeys (256));
    auto& pad = *c.canvas;
    for (int i = 0; i < 3; ++i)
        pad.selectElement (&c.element (i), true);
    pad.initDragElements();
    {
        AltHeld alt;
        pad.dragElements ({}, { 0, 12 });
    }
    pad.dragEnd ({});
    EXPECT_EQ (pad.getElements().size(), 256);
    // Three copies are pending, so carrying on after the first refusal would show more than one
    // alert.
    ASSERT_EQ (c.alerts.shown.size(), 1u);
    EXPECT_EQ (c.alerts.shown[0].message, "Maximum number of elements reached (254)");
}

TEST (PadLayoutDragCopy, LoadingALayoutOrRemovingTheDraggedElementEndsTheDrag)
{
    for (const bool load : { true, false })
    {
        const auto layout = layoutWith ({ key (at (0, 0, 4, 4)), key (at (10, 0, 4, 4)) });
        Canvas c (layout);
        auto& pad = *c.canvas;
        pad.initDragElements(); // the last key is selected
        pad.dragElements ({}, { -8, 0 }); // refused: onto the first key, the preview shows
        EXPECT_TRUE (pad.isOutlineActive());
        {
            AltHeld alt;
            pad.dragElements ({}, { 0, 10 });
        }
        ASSERT_EQ (pad.getNumDragCopyOutlines(), 1);

        if (load)
            c.load (layout);
        else
            c.layouts.getLayoutTree().removeChild (c.element (1).getElementTree(), &c.undo);

        EXPECT_EQ (pad.getNumDragCopyOutlines(), 0) << load;
        EXPECT_FALSE (pad.isOutlineActive()) << load;

        // The next plain click adds nothing.
        const auto elements = pad.getElements().size();
        pad.selectElement (&c.element (0), false);
        pad.initDragElements();
        pad.dragEnd ({});
        // The count was read after the load or removal, so it is 2 in the first pass and 1 in the
        // second. A copy still pending from the ended drag would raise it.
        EXPECT_EQ (pad.getElements().size(), elements) << load;
    }
}
} // namespace pad_layout_drag_copy_tests
