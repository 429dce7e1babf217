/*
 * Checks the palette of element buttons: their order, kinds and places in a scrolling two-column
 * grid, that a resize keeps the scroll offset, and that a drag without a drag-and-drop container
 * is harmless. Each test makes the side pane first, because the palette takes it by reference.
 */
#include "app/SyntheticMouse.h"

#include <app/ComposePanel.h>
#include <app/SideInfoPanel.h>

#include <gtest/gtest.h>

namespace compose_panel_tests
{
// The expected centres follow from the cell size: 115 / 2 gives 57 and 115 + 57 gives 172 across,
// and row n lies at 40 + 80 * n, so the ninth button is at 360. The kind numbers do not follow the
// grid order and have gaps, so they cannot be derived from the index.
TEST (ComposePanel, ButtonsCarryTheirElementKindsInGridOrder)
{
    SideInfoPanel pane;
    ComposePanel palette (pane);
    palette.setBounds (0, 0, 230, 400);

    struct Entry
    {
        const char* label;
        int type;
        juce::Point<int> centre;
    };
    // Two 115-pixel columns and 80-pixel rows; the ninth button starts a
    // fifth row that the palette scrolls to.
    const Entry expected[] = {
        { "Key", 2, { 57, 40 } },
        { "Keygrid", 3, { 172, 40 } },
        { "Keyboard", 4, { 57, 120 } },
        { "Drumpad", 5, { 172, 120 } },
        { "Fader 1D", 0, { 57, 200 } },
        { "Fader 2D", 1, { 172, 200 } },
        { "Button", 8, { 57, 280 } },
        { "ZavoRiv", 9, { 172, 280 } },
        { "API zone", 11, { 57, 360 } },
    };
    // Stops the test here on a wrong count, since the loop below asks for nine buttons by index.
    ASSERT_EQ (palette.getNumButtons(), 9);
    for (int i = 0; i < 9; ++i)
    {
        auto& button = palette.getButton (i);
        SCOPED_TRACE (expected[i].label);
        EXPECT_EQ (button.getLabel().getText(), expected[i].label);
        EXPECT_EQ (static_cast<int> (button.getElementType()), expected[i].type);
        EXPECT_EQ (button.getHeight(), 80);
        EXPECT_NEAR (button.getWidth(), 80, 1); // the grid rounds half-pixel edges outwards
        EXPECT_NEAR (button.getBounds().getCentreX(), expected[i].centre.x, 1);
        EXPECT_EQ (button.getBounds().getCentreY(), expected[i].centre.y);
        EXPECT_EQ (button.getLabel().getBounds(), juce::Rectangle<int> (0, 60, button.getWidth(), 20));
    }
    // The last button must lie inside the scrolled component, or the viewport could not bring it
    // into view.
    EXPECT_TRUE (palette.getViewport().getViewedComponent()->getLocalBounds().contains (palette.getButton (8).getBounds()));
}

// Five rows of 80 make 400, far more than either panel height, so an offset of 60 stays within
// range and has no reason to be clamped.
TEST (ComposePanel, ResizeKeepsTheScrollPosition)
{
    SideInfoPanel pane;
    ComposePanel palette (pane);
    palette.setBounds (0, 0, 230, 200);
    palette.getViewport().setViewPosition (0, 60);
    ASSERT_EQ (palette.getViewport().getViewPositionY(), 60);
    palette.setBounds (0, 0, 240, 210);
    EXPECT_EQ (palette.getViewport().getViewPositionY(), 60);
}

TEST (ComposePanel, DragWithoutAContainerDoesNothing)
{
    SideInfoPanel pane;
    ComposePanel palette (pane);
    auto& key = palette.getButton (0);
    key.mouseDrag (mouseEventOn (key, true)); // no drag-and-drop container among the parents
    // There is no result to compare: the test passes when the drag handler returns.
    SUCCEED();
}
} // namespace compose_panel_tests
