/*
 * Checks the help pane and the object that feeds it: a LearnInterface writes its text into the
 * pane on mouse entry and empties the pane on exit. The tests call the mouse handlers directly, so
 * no real pointer is involved. The pane's text is the state they share, and text placed there
 * beforehand shows whether a handler wrote to it. The pane's own layout and painting are checked
 * as well.
 */
#include "app/SyntheticMouse.h"

#include <app/AppearanceHelper.h>
#include <app/LearnInterface.h>
#include <app/SideInfoPanel.h>

#include <gtest/gtest.h>

namespace side_info_panel_tests
{
TEST (LearnInterface, ShowsTextOnEntryAndClearsItOnExit)
{
    SideInfoPanel pane;
    juce::Component control;
    LearnInterface learn (control, "Drag me", &pane);

    learn.mouseEnter (mouseEventOn (control));
    EXPECT_EQ (pane.getText(), "Drag me");

    // A new text waits for the next entry.
    learn.setLearnText ("Changed");
    EXPECT_EQ (pane.getText(), "Drag me");
    learn.mouseExit (mouseEventOn (control));
    EXPECT_EQ (pane.getText(), "");
    learn.mouseEnter (mouseEventOn (control));
    EXPECT_EQ (pane.getText(), "Changed");
}

TEST (LearnInterface, EmptyTextEmptiesThePaneAndNullPaneDoesNothing)
{
    SideInfoPanel pane;
    // Without text to begin with, the check below would pass even if entry did nothing.
    pane.setText ("left over");
    juce::Component control;
    LearnInterface silent (control, {}, &pane);
    silent.mouseEnter (mouseEventOn (control));
    EXPECT_EQ (pane.getText(), "");

    pane.setText ("kept");
    LearnInterface detached (control, "never shown", nullptr);
    detached.mouseEnter (mouseEventOn (control));
    detached.mouseExit (mouseEventOn (control));
    EXPECT_EQ (pane.getText(), "kept");

    // The pane is detached between entry and exit, so this exit must leave the text alone.
    silent.setSideInfoPanel (nullptr);
    silent.mouseExit (mouseEventOn (control));
    EXPECT_EQ (pane.getText(), "kept");
}

TEST (SideInfoPanel, SplitsTitleDividerAndTextAndPaintsItsBackground)
{
    SideInfoPanel pane;
    pane.setBounds (0, 0, 230, 200);
    EXPECT_EQ (pane.getTitle().getBounds(), juce::Rectangle<int> (0, 0, 230, 30));
    EXPECT_EQ (pane.getSeperator().getBounds(), juce::Rectangle<int> (0, 30, 230, 10));
    EXPECT_EQ (pane.getLabel().getBounds(), juce::Rectangle<int> (0, 40, 230, 160));

    // The title takes its 30 first, the divider gets the remaining 5 of its 10, and nothing is
    // left for the text.
    pane.setBounds (0, 0, 230, 35);
    EXPECT_EQ (pane.getSeperator().getHeight(), 5);
    EXPECT_EQ (pane.getLabel().getHeight(), 0);

    pane.setBounds (0, 0, 230, 200);
    // The image starts out transparent, so an alpha of 0 at the corner proves that nothing was
    // painted there.
    juce::Image image (juce::Image::ARGB, 230, 200, true);
    juce::Graphics g (image);
    pane.paintEntireComponent (g, true);
    EXPECT_EQ (image.getPixelAt (115, 150).getARGB(), ColoursVek::sidePanelBackground);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0); // rounded corner
}

TEST (LearnInterface, OutlivingItsComponentLetsItGoQuietly)
{
    // Pages free their help attachments after the rows they watch.
    SideInfoPanel pane;
    // Held by pointers to choose the order of destruction: plain locals would be destroyed in
    // reverse, the LearnInterface before its component.
    auto control = std::make_unique<juce::Component>();
    auto learn = std::make_unique<LearnInterface> (*control, "Row", &pane);
    control.reset();
    learn.reset();
    EXPECT_EQ (pane.getText(), "");
}
} // namespace side_info_panel_tests
