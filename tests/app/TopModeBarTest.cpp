/*
 * Feeds the top bar with controller states and data versions and checks the live button, the
 * version button and the indicator. The live button depends on two reports, a running controller
 * and then its data version, and a disconnection discards both. Clicks go through buttonClicked to
 * the callback set by the fixture, which records the requested state and answers whether it is
 * accepted. Handlers are mostly called directly; only setLiveEnable needs the message loop to run
 * before its effect shows.
 */
#include "app/ShellTestBench.h"

#include <app/TopModeBar.h>

#include <gtest/gtest.h>

namespace top_mode_bar_tests
{
using data_structure::v1::Version;

class TopBar : public ::testing::Test
{
protected:
    TopBar()
    {
        // Records each request before answering, so liveRequests also holds the refused ones. The
        // return value decides whether the button's toggle follows.
        bar.setLiveButtonCb ([this] (bool on)
                             {
                                 liveRequests.push_back (on);
                                 return acceptLive; });
        bar.setBounds (0, 0, 1200, 60);
    }

    ShellTestBench bench;
    TopModeBar bar { nullptr, bench.manager };
    std::vector<bool> liveRequests;
    bool acceptLive = true;
};

TEST_F (TopBar, LiveButtonNeedsRunningFirmwareAndDataVersionSix)
{
    auto& live = bar.getLiveButton();
    EXPECT_FALSE (live.isEnabled());

    bar.ovraTouchStatus (OvraStatus::Running, Version::empty());
    EXPECT_FALSE (live.isEnabled());
    bar.ovraSubmoduleVersion (dataVersion (5));
    EXPECT_FALSE (live.isEnabled());
    bar.ovraSubmoduleVersion (Version::empty()); // unknown: changes nothing
    EXPECT_FALSE (live.isEnabled());
    bar.ovraSubmoduleVersion (dataVersion (6));
    EXPECT_TRUE (live.isEnabled());
    // Once version 6 is known, an empty version does not take the button away again.
    bar.ovraSubmoduleVersion (Version::empty());
    EXPECT_TRUE (live.isEnabled());
    EXPECT_TRUE (liveRequests.empty());
}

TEST_F (TopBar, LosingTheControllerSwitchesLiveOffOnce)
{
    bar.ovraTouchStatus (OvraStatus::Running, Version::empty());
    bar.ovraSubmoduleVersion (dataVersion (6));
    bar.buttonClicked (&bar.getLiveButton());
    ASSERT_EQ (liveRequests, std::vector<bool> { true });
    EXPECT_TRUE (bar.getLiveButton().getToggleState());

    bar.ovraTouchStatus (OvraStatus::Disconnected, Version::empty());
    // The repeated report must not send a second false, as live is already off by then.
    bar.ovraTouchStatus (OvraStatus::Disconnected, Version::empty());
    EXPECT_EQ (liveRequests, (std::vector<bool> { true, false }));
    EXPECT_FALSE (bar.getLiveButton().getToggleState());
    EXPECT_FALSE (bar.getLiveButton().isEnabled());

    // Back again: the data version must be reported anew.
    bar.ovraTouchStatus (OvraStatus::Running, Version::empty());
    EXPECT_FALSE (bar.getLiveButton().isEnabled());
}

TEST_F (TopBar, LiveToggleFollowsOnlyAnAcceptedRequest)
{
    bar.ovraTouchStatus (OvraStatus::Running, Version::empty());
    bar.ovraSubmoduleVersion (dataVersion (6));

    // A refused request leaves the toggle off, so the next click asks for true again and not for
    // false. That is why the list ends as true, true.
    acceptLive = false;
    bar.buttonClicked (&bar.getLiveButton());
    EXPECT_FALSE (bar.getLiveButton().getToggleState());

    acceptLive = true;
    bar.buttonClicked (&bar.getLiveButton());
    bar.buttonClicked (&bar.getVersionButton()); // not the live button: ignored
    EXPECT_TRUE (bar.getLiveButton().getToggleState());
    EXPECT_EQ (liveRequests, (std::vector<bool> { true, true }));
}

TEST_F (TopBar, SetLiveEnableClicksAsynchronouslyAndOnlyWhenEnabled)
{
    bar.setLiveEnable (true);
    // Gives a posted click the chance to arrive; without running the loop, the empty list would
    // prove nothing.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (liveRequests.empty());

    bar.ovraTouchStatus (OvraStatus::Running, Version::empty());
    bar.ovraSubmoduleVersion (dataVersion (6));
    bar.buttonClicked (&bar.getLiveButton());
    bar.setLiveEnable (false);
    // Still on, because the click is only queued until the loop below runs.
    EXPECT_TRUE (bar.getLiveButton().getToggleState());
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (liveRequests, (std::vector<bool> { true, false }));
    EXPECT_FALSE (bar.getLiveButton().getToggleState());
}

TEST_F (TopBar, StatusSetsVersionButtonAndIndicator)
{
    struct Case
    {
        OvraStatus status;
        bool enabled, toggled;
        ComponentDrawable::DrawbleState indicator;
    };
    // The rows run one after another on the same bar, so each also checks that the state of the
    // row before is replaced.
    const Case cases[] = {
        { OvraStatus::Bootloader, true, false, ComponentDrawable::on },
        { OvraStatus::Running, true, true, ComponentDrawable::on },
        { OvraStatus::PortNotAvailable, false, false, ComponentDrawable::unavailable },
        { OvraStatus::Disconnected, false, false, ComponentDrawable::off },
    };
    for (const auto& c : cases)
    {
        bar.ovraTouchStatus (c.status, Version::empty());
        SCOPED_TRACE (static_cast<int> (c.status));
        EXPECT_EQ (bar.getVersionButton().isEnabled(), c.enabled);
        EXPECT_EQ (bar.getVersionButton().getToggleState(), c.toggled);
        EXPECT_EQ (bar.getIndicator().getState(), c.indicator);
    }
}

TEST_F (TopBar, BlinkSwingsBetweenHalfAndFullAndStopsOpaque)
{
    // The three points describe one full swing of 2.5: lowest at the start, highest halfway at
    // 1.25, lowest again at the end.
    EXPECT_FLOAT_EQ (TopModeBar::blinkOpacity (0.0), 0.5f);
    EXPECT_FLOAT_EQ (TopModeBar::blinkOpacity (1.25), 1.0f);
    EXPECT_FLOAT_EQ (TopModeBar::blinkOpacity (2.5), 0.5f);

    bar.showNewVersionAvailable (true);
    EXPECT_TRUE (bar.isTimerRunning (TopModeBar::blinkTimerId));
    bar.timerCallback (TopModeBar::blinkTimerId);
    // Right after the start the opacity is still near its low point of 0.5, so 0.6 leaves room for
    // the little time that has passed.
    EXPECT_LT (bar.getVersionButton().getAlpha(), 0.6f);
    bar.showNewVersionAvailable (false);
    EXPECT_FALSE (bar.isTimerRunning (TopModeBar::blinkTimerId));
    EXPECT_FLOAT_EQ (bar.getVersionButton().getAlpha(), 1.0f);
}

TEST_F (TopBar, LaysOutNameButtonsAndRightHandControls)
{
    // The project buttons are 43 wide without gaps: 160 + 3 * 43 = 289. The right-hand controls
    // are 75 wide and count back from the edge: 1200 - 10 - 75 = 1115 for the indicator, 5 px less
    // and another 75 give 1035, then 10 px and 75 give 950.
    EXPECT_EQ (bar.getProjectButton (0).getBounds(), juce::Rectangle<int> (160, 1, 43, 57));
    EXPECT_EQ (bar.getProjectButton (3).getBounds(), juce::Rectangle<int> (289, 1, 43, 57));
    EXPECT_EQ (bar.getIndicator().getBounds(), juce::Rectangle<int> (1115, 0, 75, 60));
    EXPECT_EQ (bar.getVersionButton().getBounds(), juce::Rectangle<int> (1035, 0, 75, 60));
    EXPECT_EQ (bar.getLiveButton().getBounds(), juce::Rectangle<int> (950, 0, 75, 60));
}
} // namespace top_mode_bar_tests
