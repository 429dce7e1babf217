#include "canvas/CanvasFixture.h"
#include "canvas/OutlineElement.h"

#include <gtest/gtest.h>

using namespace canvas_fixture;

namespace
{
struct AltHeld
{
    AltHeld() { juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::altModifier); }
    ~AltHeld() { juce::ModifierKeys::currentModifiers = {}; }
};
} // namespace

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
        pad.dragElements ({}, { 2, 0 });
    }
    ASSERT_EQ (pad.getNumDragCopyOutlines(), 1);
    EXPECT_EQ (pad.getDragCopyOutline (0)->getColourOutline(), juce::Colours::red);
    pad.dragEnd ({});
    EXPECT_EQ (pad.getElements().size(), 1);
}
