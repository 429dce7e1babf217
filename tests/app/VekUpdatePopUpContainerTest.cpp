/*
 * Drives the update overlay and its credits panel without a window, passing synthetic presses
 * straight to the overlay's mouseDown. The overlay must stay open for a press on the panel's
 * content and close for one on itself or on the cross. The panel is also laid out alone at two
 * sizes.
 */
#include "app/SyntheticClick.h"

#include <app/VekUpdatePopUpContainer.h>
#include <gtest/gtest.h>

namespace vek_update_pop_up_container_tests
{
TEST (VekUpdatePopUpContainer, CreditsSitAtTheCentreAndHideOnAClickOutsideOrOnTheCross)
{
    VekUpdatePopUpContainer overlay;
    overlay.setSize (1000, 700);
    auto& credits = overlay.getCreditsPanel();
    // Centred: (1000 - 400) / 2 = 300 and (700 - 300) / 2 = 200.
    EXPECT_EQ (credits.getBounds(), juce::Rectangle<int> (300, 200, 400, 300));

    overlay.setVisible (false);
    overlay.openUpdateWindow();
    overlay.openUpdateWindow(); // shows, never toggles
    EXPECT_TRUE (overlay.isVisible());

    overlay.mouseDown (syntheticPress (overlay, credits.getVersionLabel()));
    EXPECT_TRUE (overlay.isVisible());
    overlay.mouseDown (syntheticPress (overlay, overlay));
    EXPECT_FALSE (overlay.isVisible());

    overlay.openUpdateWindow();
    credits.getCloseButton().triggerClick();
    // triggerClick only posts a message, so the loop has to run before the overlay can react.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FALSE (overlay.isVisible());
}

TEST (VekCreditAndUpdate, ShowsBothVersionsWithCommitsAndLaysOutByProportion)
{
    juce::Component parent;
    VekCreditAndUpdate credits (&parent);
    EXPECT_EQ (credits.getVersionLabel().getText(),
               "Your Current Ovra Vek version: V.1.6.3-5900cb21\n(with Ovra Data version: V.6.0.0-1087fd0d)");

    credits.setSize (400, 300);
    EXPECT_EQ (credits.getCloseButton().getBounds(), juce::Rectangle<int> (360, 15, 25, 25));
    EXPECT_EQ (credits.getVersionLabel().getBounds(), juce::Rectangle<int> (20, 60, 360, 60));
    // The link is centred vertically: 136 + 28 / 2 = 150, half of 300.
    EXPECT_EQ (credits.getDownloadLink().getBounds(), juce::Rectangle<int> (15, 136, 370, 28));
    EXPECT_EQ (credits.getCreditsLabel().getBounds(), juce::Rectangle<int> (20, 210, 360, 60));

    // Taking 15 pixels off both sides of a width of 20 would give -10.
    credits.setSize (20, 10); // the inner area never turns negative
    EXPECT_GE (credits.getDownloadLink().getWidth(), 0);
    EXPECT_GE (credits.getDownloadLink().getHeight(), 0);
}
} // namespace vek_update_pop_up_container_tests
