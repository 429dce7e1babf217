/*
 * Drives the pull popup by hand, with no message loop: tests feed progress values or an error into
 * the panel, then call the popup's mouse and timer handlers directly and check whether it is still
 * visible. Progress 0.0 starts a pull and 1.0 ends it; until the end, neither a click nor the
 * timer hides the popup.
 */
#include <app/ProjectPullPopup.h>
#include <gtest/gtest.h>

namespace project_pull_popup_tests
{
juce::MouseEvent clickOn (juce::Component& target, juce::Component& listener)
{
    const auto now = juce::Time::getCurrentTime();
    // The target becomes eventComponent and the listener originalComponent, so a click on the
    // panel and one on the backdrop differ in eventComponent alone.
    return { juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &target, &listener, now, {}, now, 1, false };
}

class PullPopup : public ::testing::Test
{
protected:
    PullPopup()
    {
        popup.setBounds (0, 0, 1200, 900);
        popup.setVisible (true);
    }

    ProjectPullPopup popup;
    // Must stay declared after popup, which has to be constructed before this reference is taken
    // from it.
    ProjectPullComponent& panel = popup.getPullComponent();
};

TEST_F (PullPopup, CentresAFixedSizePanel)
{
    // Centred in 1200 x 900: (1200 - 400) / 2 = 400 and (900 - 200) / 2 = 350.
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (400, 350, 400, 200));
    EXPECT_EQ (panel.getProgressBarBounds(), juce::Rectangle<int> (100, 60, 200, 30));
    EXPECT_EQ (panel.getText(), ProjectPullComponent::idleText);
}

TEST_F (PullPopup, StaysWhileAPullRunsAndHidesASecondAfterItsEnd)
{
    panel.setProgress (0.0);
    EXPECT_EQ (panel.getText(), "Pulling Project \nThis process might take some time");

    popup.mouseDown (clickOn (popup, popup));
    popup.timerCallback();
    EXPECT_TRUE (popup.isVisible());

    panel.setProgress (0.6);
    panel.setProgress (1.0);
    EXPECT_DOUBLE_EQ (panel.getProgress(), 1.0);
    EXPECT_EQ (popup.getTimerInterval(), 1000);
    popup.timerCallback();
    EXPECT_FALSE (popup.isVisible());
    EXPECT_FALSE (popup.isTimerRunning());
}

TEST_F (PullPopup, ErrorShowsItselfWithAnEmptyBarAndHidesThreeSecondsLater)
{
    panel.setProgress (0.0);
    panel.setProgress (0.6);
    // Hidden first, so that being visible afterwards proves the error itself shows the popup.
    popup.setVisible (false);

    panel.notifyError();
    EXPECT_TRUE (popup.isVisible());
    EXPECT_EQ (panel.getText(), "Project pulling failed, please try again");
    EXPECT_DOUBLE_EQ (panel.getProgress(), 0.0);
    EXPECT_EQ (popup.getTimerInterval(), 3000);

    popup.timerCallback();
    EXPECT_FALSE (popup.isVisible());
}

TEST_F (PullPopup, AfterTheEndOnlyAClickOnTheBackdropHidesIt)
{
    panel.setProgress (0.0);
    panel.setProgress (1.0);

    popup.mouseDown (clickOn (panel, popup));
    EXPECT_TRUE (popup.isVisible());

    popup.mouseDown (clickOn (popup, popup));
    EXPECT_FALSE (popup.isVisible());
}

TEST_F (PullPopup, ANewPullDuringTheHideDelayKeepsItShown)
{
    panel.setProgress (0.0);
    panel.setProgress (1.0);
    // Restarts while the hide from the finished pull is still pending; the late callback must then
    // leave the popup up.
    panel.setProgress (0.0);

    popup.timerCallback();
    EXPECT_TRUE (popup.isVisible());
    EXPECT_TRUE (popup.getProcessState());
}
} // namespace project_pull_popup_tests
