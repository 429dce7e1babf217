/*
 * Drives the tool bar by calling its status, version, click and timer handlers directly, then
 * reads the enabled state of its buttons and the questions that the bench recorded. Pulls are
 * counted through the question they raise, so the project must have unsaved changes before the
 * first status arrives. An automatic pull belongs to the change into Running, which is why the
 * tests go through Disconnected to set off another one. The placement test needs no bar, as it
 * calls a static function with plain rectangles.
 */
#include "app/ShellTestBench.h"

#include <app/SideInfoPanel.h>
#include <app/TextTables.h>
#include <app/ToolCreationBar.h>
#include <canvas/PadLayout.h>

#include <gtest/gtest.h>

namespace tool_creation_bar_tests
{
using data_structure::v1::Version;

/** The tool bar on a project with unsaved changes: every pull it starts asks
    first, and the recorded question counts the pulls (answered Cancel, so
    none runs). */
class ToolBarGuard : public ::testing::Test
{
protected:
    ToolBarGuard()
    {
        // Without unsaved changes a pull would have nothing to ask about, and pullsAsked would
        // miss it.
        bench.manager.currentLayoutChanged();
        bench.alerts.defaultAnswer = 0;
    }

    int pullsAsked() const
    {
        int n = 0;
        // Compares the whole message, so other alerts shown by the bench are not counted as pulls.
        for (const auto& alert : bench.alerts.shown)
            n += alert.message == PopupTexts::unsavedProjectPullingProject ? 1 : 0;
        return n;
    }

    void status (OvraStatus s) { bar.ovraTouchStatus (s, Version::empty()); }

    // The order matters: canvas takes pane and the bench's manager, and bar takes all three, so
    // each must be built before its users and destroyed after them.
    ShellTestBench bench;
    SideInfoPanel pane;
    PadLayout canvas { pane, bench.manager };
    ToolCreationBar bar { canvas, pane, bench.manager };
};

TEST_F (ToolBarGuard, RunningFirmwareEnablesPullAndPushAndPullsOncePerChange)
{
    EXPECT_FALSE (bar.getPullButton().isEnabled());
    EXPECT_FALSE (bar.getPushButton().isEnabled());

    status (OvraStatus::Running);
    EXPECT_TRUE (bar.getPullButton().isEnabled());
    EXPECT_TRUE (bar.getPushButton().isEnabled());
    EXPECT_EQ (pullsAsked(), 1);
    // Running reported again is no change, so the count stays at 1.
    status (OvraStatus::Running);
    EXPECT_EQ (pullsAsked(), 1);

    status (OvraStatus::Disconnected);
    status (OvraStatus::Running);
    EXPECT_EQ (pullsAsked(), 2);

    for (auto other : { OvraStatus::Bootloader, OvraStatus::PortNotAvailable })
    {
        status (other);
        EXPECT_FALSE (bar.getPullButton().isEnabled());
        EXPECT_FALSE (bar.getPushButton().isEnabled());
        status (OvraStatus::Running);
    }
    for (auto* button : { &bar.getToolButton (0), &bar.getToolButton (7) })
        EXPECT_TRUE (button->isEnabled());
}

TEST_F (ToolBarGuard, PushGuardHoldsOffPullsForItsPeriod)
{
    status (OvraStatus::Running);
    const int afterStart = pullsAsked();

    bar.pushClicked();
    EXPECT_TRUE (bar.isGuardRunning());
    EXPECT_EQ (bar.getTimerInterval(), ToolCreationBar::pushGuardMs);

    // A controller restart within the guard enables the buttons, no pull.
    status (OvraStatus::Disconnected);
    status (OvraStatus::Running);
    EXPECT_TRUE (bar.getPullButton().isEnabled());
    bar.pullClicked();
    EXPECT_EQ (pullsAsked(), afterStart);

    // Called directly, so the test does not have to wait for pushGuardMs to pass.
    bar.timerCallback(); // the guard runs out
    EXPECT_FALSE (bar.isGuardRunning());
    bar.pullClicked();
    EXPECT_EQ (pullsAsked(), afterStart + 1);
    status (OvraStatus::Disconnected);
    status (OvraStatus::Running);
    EXPECT_EQ (pullsAsked(), afterStart + 2);
}

TEST_F (ToolBarGuard, AutomaticPullWaitsForOtherWorkToEnd)
{
    bool firmwareUpdating = true;
    // Captures the flag by reference, so changing the variable below changes the answer without
    // setting a new blocker.
    bar.setAutomaticPullBlocker ([&] { return firmwareUpdating; });
    status (OvraStatus::Running);
    EXPECT_EQ (pullsAsked(), 0);

    firmwareUpdating = false;
    bench.alerts.defaultAnswer = 1; // this time the pull goes ahead
    status (OvraStatus::Disconnected);
    status (OvraStatus::Running);
    ASSERT_EQ (pullsAsked(), 1);
    ASSERT_TRUE (bench.manager.isPullRunning());

    // A second start while that pull runs asks nothing.
    status (OvraStatus::Disconnected);
    status (OvraStatus::Running);
    EXPECT_EQ (pullsAsked(), 1);
}

TEST_F (ToolBarGuard, DataVersionDecidesPushOnly)
{
    status (OvraStatus::Running);
    bar.ovraSubmoduleVersion (dataVersion (5));
    EXPECT_FALSE (bar.getPushButton().isEnabled());
    EXPECT_TRUE (bar.getPullButton().isEnabled());
    // An empty version after version 5 does not bring push back.
    bar.ovraSubmoduleVersion (Version::empty());
    EXPECT_FALSE (bar.getPushButton().isEnabled());
    bar.ovraSubmoduleVersion (dataVersion (6));
    EXPECT_TRUE (bar.getPushButton().isEnabled());
}

TEST (ToolCreationBar, ButtonPlacementTable)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> firstTool, lastTool, pull, push;
    };
    // The rows fit a square tool button of side s, a 10 px gap and a pull or push width of 1.6 s
    // rounded down. At 700 x 58, s is 58 - 15 = 43: tool 7 starts at 7 * 53 = 371, and push, 68
    // wide, ends at 690, 10 px from the edge. At width 500 a side of 36 would leave only 8 px
    // between the tools and pull, so s is 35.
    const Case cases[] = {
        { 700, 58, { 0, 7, 43, 43 }, { 371, 7, 43, 43 }, { 544, 7, 68, 43 }, { 622, 7, 68, 43 } },
        { 700, 40, { 0, 7, 25, 25 }, { 245, 7, 25, 25 }, { 600, 7, 40, 25 }, { 650, 7, 40, 25 } },
        // Too narrow for 43 px buttons (the bar at the smallest window):
        // every button shrinks alike, none to nothing.
        { 500, 58, { 0, 11, 35, 35 }, { 315, 11, 35, 35 }, { 368, 11, 56, 35 }, { 434, 11, 56, 35 } },
        { 300, 58, { 0, 20, 18, 18 }, { 196, 20, 18, 18 }, { 224, 20, 28, 18 }, { 262, 20, 28, 18 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height));
        const auto placement = ToolCreationBar::placeButtons ({ 0, 0, c.width, c.height });
        EXPECT_EQ (placement.tools[0], c.firstTool);
        EXPECT_EQ (placement.tools[7], c.lastTool);
        EXPECT_EQ (placement.pull, c.pull);
        EXPECT_EQ (placement.push, c.push);
    }
}
} // namespace tool_creation_bar_tests
