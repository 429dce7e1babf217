/*
 * Binds the click, slide and release animation groups to ValueTree nodes and checks which rows
 * they show, which choices they offer and what they write back. A test builds a node with event,
 * hands it to updateAllElementStates with an UndoManager, then reads row heights, list texts or
 * the node's properties. Shape and coloring decide which rows are visible, and a row of height 0
 * counts as hidden. After a pick in a combo box the last test calls updateHideShowItems itself
 * before it looks at the rows.
 */
#include <panels/AppearanceSettingsPanel.h>

#include <gtest/gtest.h>

namespace animation_item_struct_tests
{
juce::ValueTree event (int shape, int coloring)
{
    juce::ValueTree node { "AnimationEvent" };
    node.setProperty ("shape", shape, nullptr);
    node.setProperty ("coloring", coloring, nullptr);
    node.setProperty ("color", 0x102030, nullptr);
    node.setProperty ("speed", 2, nullptr);
    return node;
}

/** Which of the coloring, color and speed rows are shown. */
std::array<bool, 3> shownRows (const AnimationItemStruct& group)
{
    return { group.coloringItem.getTotalHeight() > 0, group.colorItem.getTotalHeight() > 0, group.speedItem.getTotalHeight() > 0 };
}

std::vector<std::string> texts (const ListSelectorItem& row)
{
    std::vector<std::string> result;
    for (const auto& item : row.getItems())
        result.push_back (item.text);
    return result;
}

TEST (AnimationItemStruct, HideRulesFollowShapeAndColoring)
{
    ClickAnimationItemStruct click;
    SlideAnimationItemStruct slide;
    ReleaseAnimationItemStruct release;
    struct Case
    {
        AnimationItemStruct& group;
        int shape, coloring;
        std::array<bool, 3> shown;
    };
    // Shape 7 hides all three rows, shape 2 hides the speed, and coloring 0 hides the colour. The
    // last case stores 263, whose low byte is 7, so it counts as disabled. The groups are held by
    // reference and reused, so a case also starts from the rows the previous one left.
    const Case cases[] {
        { click, 7, 1, { false, false, false } }, // disabled: only the shape row
        { slide, 2, 1, { true, true, false } }, // halo has no speed
        { release, 0, 0, { true, false, true } }, // colour from the element
        { click, 1, 1, { true, true, true } },
        { click, 2, 0, { true, false, false } }, // a stored shape the tab does not offer still counts
        { release, 5, 0, { true, false, true } },
        { click, 7 + 256, 1, { false, false, false } }, // compared on the low byte
    };
    juce::UndoManager undo;
    for (const auto& c : cases)
    {
        auto node = event (c.shape, c.coloring);
        c.group.updateAllElementStates (node, &undo);
        EXPECT_EQ (shownRows (c.group), c.shown) << c.shape << "/" << c.coloring;
        EXPECT_GT (c.group.shapeItem.getTotalHeight(), 0);
    }
    EXPECT_FALSE (undo.canUndo()) << "binding writes nothing";

    // Without an animation node the rows show their defaults: shape 0, colour from the element.
    juce::ValueTree none;
    slide.updateAllElementStates (none, &undo);
    EXPECT_EQ (shownRows (slide), (std::array<bool, 3> { true, false, true }));
}

TEST (AnimationItemStruct, TabsOfferTheirOwnShapes)
{
    ClickAnimationItemStruct click;
    SlideAnimationItemStruct slide;
    ReleaseAnimationItemStruct release;
    EXPECT_EQ (texts (click.shapeItem), (std::vector<std::string> { "Glow", "Ripple", "Disabled" }));
    EXPECT_EQ (texts (release.shapeItem), (std::vector<std::string> { "Glow", "Ripple", "Disabled" }));
    EXPECT_EQ (texts (slide.shapeItem), (std::vector<std::string> { "Glow", "Halo", "Disabled" }));
    EXPECT_EQ (texts (click.coloringItem), (std::vector<std::string> { "From Element", "Set" }));
    EXPECT_EQ (click.speedItem.getSlider().getMaximum(), 3.0);
    EXPECT_EQ (click.speedItem.getSlider().getInterval(), 1.0);
    EXPECT_EQ (click.itemComponents.size(), 4u);
    ASSERT_EQ (click.colorSelectorItems.size(), 1u);
    EXPECT_EQ (click.colorSelectorItems[0], &click.colorItem);

    // A stored shape the list does not offer leaves the list on its previous pick.
    juce::UndoManager undo;
    // Click offers no shape 2, so binding the second node finds no entry to pick and the text of
    // shape 1 remains.
    auto ripple = event (1, 0);
    click.updateAllElementStates (ripple, &undo);
    auto halo = event (2, 0);
    click.updateAllElementStates (halo, &undo);
    EXPECT_EQ (click.shapeItem.getComboBox().getText(), "Ripple");
}

TEST (AnimationItemStruct, ChoosingFromElementKeepsTheStoredColour)
{
    ReleaseAnimationItemStruct group;
    juce::UndoManager undo;
    auto node = event (0, 0);
    group.updateAllElementStates (node, &undo);

    // Combo box ids start at 1 while the stored values start at 0, so id 2 stores 1. The
    // synchronous notification makes the write finish before the next line reads the node.
    group.coloringItem.getComboBox().setSelectedId (2, juce::sendNotificationSync); // "Set"
    EXPECT_EQ (static_cast<int> (node["coloring"]), 1);
    group.updateHideShowItems (node);
    EXPECT_GT (group.colorItem.getTotalHeight(), 0);

    group.coloringItem.getComboBox().setSelectedId (1, juce::sendNotificationSync); // "From Element"
    group.updateHideShowItems (node);
    EXPECT_EQ (group.colorItem.getTotalHeight(), 0);
    EXPECT_EQ (static_cast<int> (node["color"]), 0x102030);

    // No new transaction was begun between the two picks, so one undo is expected to take back
    // both. Undoing just the second would leave 1.
    undo.undo();
    EXPECT_EQ (static_cast<int> (node["coloring"]), 0);
}
} // namespace animation_item_struct_tests
