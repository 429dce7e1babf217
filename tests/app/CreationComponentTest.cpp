/*
 * Checks the geometry of the creation page through two static functions that need no window,
 * canvasBounds and layOut, and then builds the page with a project manager to see that names and
 * selections get through. The geometry cases include areas too small for their content, where
 * sizes shrink to zero and do not turn negative.
 */
#include "app/ShellTestBench.h"

#include <app/CenterPanel.h>
#include <app/CreationComponent.h>
#include <app/TopModeBar.h>

#include <gtest/gtest.h>

namespace creation_component_tests
{
// The sizes fit a fixed strip 55 high plus a grid of about 7 to 4. In the first case 337 - 55 =
// 282 and 282 * 7 / 4 gives 493, centred at (500 - 493) / 2 = 3. In the second 500 * 4 / 7 gives
// 285, and 285 + 55 = 340. The strip keeps its 55 even in a panel 30 high, so the canvas then
// reaches below the panel.
TEST (CenterPanel, CanvasKeepsTheGridProportionTopAligned)
{
    struct Case
    {
        juce::Rectangle<int> panel, canvas;
    };
    const Case cases[] = {
        { { 0, 0, 500, 337 }, { 3, 0, 493, 337 } }, // limited by the height, centred across
        { { 0, 0, 500, 400 }, { 0, 0, 500, 340 } }, // full width, the rest below stays empty
        { { 10, 20, 500, 55 }, { 260, 20, 0, 55 } }, // no room for the grid
        { { 0, 0, 500, 30 }, { 250, 0, 0, 55 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.panel.toString());
        EXPECT_EQ (CenterPanel::canvasBounds (c.panel), c.canvas);
    }
}

TEST (CreationComponent, PanelsTakeTheirColumnsAndStrips)
{
    const auto regions = CreationComponent::layOut ({ 0, 0, 1200, 840 });
    // 50 empty at the top, 50 for the bottom bar: H = 740.
    EXPECT_EQ (regions.bottom, juce::Rectangle<int> (0, 790, 1200, 50));
    // The left column shares H = 740 as 444 for the palette (60 %), a gap of 20 and 276 for the
    // help. The centre column lies between 250 and 950, with gaps of 10 to its neighbours, and its
    // strips add up to the same height: 45 + 58 + 637 = 740.
    EXPECT_EQ (regions.palette, juce::Rectangle<int> (10, 50, 230, 444));
    EXPECT_EQ (regions.help, juce::Rectangle<int> (10, 514, 230, 276));
    EXPECT_EQ (regions.settings, juce::Rectangle<int> (960, 50, 230, 740));
    EXPECT_EQ (regions.selector, juce::Rectangle<int> (250, 50, 700, 45));
    EXPECT_EQ (regions.toolBar, juce::Rectangle<int> (250, 95, 700, 58));
    EXPECT_EQ (regions.centre, juce::Rectangle<int> (250, 153, 700, 637));

    // Too small: everything is clamped, nothing goes negative.
    const auto tiny = CreationComponent::layOut ({ 0, 0, 300, 80 });
    // The empty 50 at the top are taken first, so 80 - 50 = 30 is left for the bottom bar and
    // nothing for the panels above it. Across, the settings would start at 260 and end at 290,
    // which leaves them 30.
    EXPECT_EQ (tiny.bottom.getHeight(), 30);
    EXPECT_EQ (tiny.palette.getHeight(), 0);
    EXPECT_EQ (tiny.settings.getWidth(), 30);
    EXPECT_EQ (tiny.centre.getWidth(), 0);
}

TEST (CreationComponent, WiresProjectNameLiveAndSelection)
{
    ShellTestBench bench;
    TopModeBar topBar (nullptr, bench.manager);
    CreationComponent page (topBar, nullptr, bench.manager);

    // The name is changed through the manager alone, so the top bar can only have it from a
    // notification.
    bench.manager.resetProject ("Renamed");
    EXPECT_EQ (topBar.getProjectName(), "Renamed");

    // The manager is registered as a listener by hand and taken off again at the end, before the
    // locals are destroyed, the page first.
    page.getLayoutSelectorPanel().addLayoutSelectorListener (&bench.manager);
    page.getLayoutSelectorPanel().setSelectedLayout (3, { true, true, true, true, true, true, true, true });
    EXPECT_EQ (bench.manager.getSelectedSlot(), 3);
    page.getLayoutSelectorPanel().removeLayoutSelectorListener (&bench.manager);
}
} // namespace creation_component_tests
