/*
 * Checks how a row of eight slot buttons reports selections, shows the selected slot and places
 * itself. A selection made in code and a click on a button reach the same listeners, but with
 * different flags. Clicks arrive through JUCE's message queue, so the tests that use them run the
 * dispatch loop before looking at the recorded calls.
 */
#include <app/LayoutSelectorPanel.h>

#include <gtest/gtest.h>

namespace layout_selector_panel_tests
{
struct RecordingSelectorListener final : LayoutSelectorListener
{
    // The flags come by reference and are copied here, so a later change to the caller's array
    // cannot alter a recorded call.
    void layoutSelectionChanged (std::array<bool, 8>& flags, int slot) override { calls.push_back ({ flags, slot }); }
    std::vector<std::pair<std::array<bool, 8>, int>> calls;
};

constexpr std::array<bool, 8> firstOnly { true, false, false, false, false, false, false, false };
constexpr std::array<bool, 8> all { true, true, true, true, true, true, true, true };

TEST (LayoutSelectorPanel, SelectionReachesListenersOnceEachInOrder)
{
    LayoutSelectorPanel panel;
    RecordingSelectorListener first, second;
    panel.addLayoutSelectorListener (&first);
    panel.addLayoutSelectorListener (&second);
    // A second registration of the same listener must not bring a second call.
    panel.addLayoutSelectorListener (&first);

    panel.setSelectedLayout (3, firstOnly);
    ASSERT_EQ (first.calls.size(), 1u);
    ASSERT_EQ (second.calls.size(), 1u);
    EXPECT_EQ (first.calls[0].second, 3);
    EXPECT_EQ (first.calls[0].first, firstOnly);

    panel.setSelectedLayout (9, firstOnly); // out of range selects slot 0
    EXPECT_EQ (panel.getSelectedLayout(), 0);
    EXPECT_EQ (second.calls.back().second, 0);

    panel.removeLayoutSelectorListener (&first);
    // Removing a listener that is no longer registered must do nothing.
    panel.removeLayoutSelectorListener (&first);
    panel.getSlotButton (5).triggerClick();
    // triggerClick only posts a message; the listeners hear of it while this loop runs.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (first.calls.size(), 2u);
    ASSERT_EQ (second.calls.size(), 3u);
    EXPECT_EQ (second.calls.back().second, 5);
    // A click reports all eight flags as true, whereas setSelectedLayout passes on the flags it
    // was given.
    EXPECT_EQ (second.calls.back().first, all);
}

TEST (LayoutSelectorPanel, ClickOnTheSelectedSlotNotifiesAgain)
{
    LayoutSelectorPanel panel;
    RecordingSelectorListener listener;
    panel.addLayoutSelectorListener (&listener);
    panel.getSlotButton (0).triggerClick();
    panel.getSlotButton (0).triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (listener.calls.size(), 2u);
}

TEST (LayoutSelectorPanel, SelectedSlotShowsItsOnImageAfterRefresh)
{
    LayoutSelectorPanel panel;
    juce::Image before (juce::Image::ARGB, 30, 30, true), after (juce::Image::ARGB, 30, 30, true);
    {
        juce::Graphics g (before);
        panel.getSlotButton (4).getNormalImage()->draw (g, 1.0f);
    }
    panel.setSelectedLayout (4, firstOnly);
    // The picture is fetched again only after this refresh, so the test does not require
    // setSelectedLayout alone to change it.
    panel.colourNonEmptyLayouts ({});
    {
        juce::Graphics g (after);
        panel.getSlotButton (4).getNormalImage()->draw (g, 1.0f);
    }
    // The on picture fills its square; the off picture leaves it hollow.
    EXPECT_EQ (before.getPixelAt (15, 6).getAlpha(), 0);
    EXPECT_GT (after.getPixelAt (15, 6).getAlpha(), 0);
}

TEST (LayoutSelectorPanel, SlotButtonPlacementTable)
{
    struct Case
    {
        int width, height;
        int side, firstX, secondX, lastX, y;
    };
    // Buttons are evenly spaced and centred: at width 500 the step is 161 - 131 = 30, the last x
    // is 131 + 7 * 30 = 341, and y is (45 - 27) / 2 = 9. At width 100 side and step are both 5, so
    // the buttons touch.
    const Case cases[] = {
        { 500, 45, 27, 131, 161, 341, 9 },
        { 700, 45, 38, 184, 226, 478, 3 },
        { 100, 45, 5, 30, 35, 65, 20 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        const auto slots = LayoutSelectorPanel::slotBounds ({ 0, 0, c.width, c.height });
        EXPECT_EQ (slots[0], juce::Rectangle<int> (c.firstX, c.y, c.side, c.side));
        EXPECT_EQ (slots[1].getX(), c.secondX);
        EXPECT_EQ (slots[7].getX(), c.lastX);
    }
}
} // namespace layout_selector_panel_tests
