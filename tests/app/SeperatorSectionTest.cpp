/*
 * Checks the divider and the title row by their geometry, style values and reported heights,
 * without painting anything. The line's placement is tested through a call that needs no widget,
 * so a table of plain rectangles covers it. The other tests build their own widgets, change them
 * through setters and read them back through getters, so no state passes from one test to the
 * next.
 */
#include "app/SeperatorSection.h"
#include "app/AppearanceHelper.h"
#include "app/TitleSection.h"

#include <gtest/gtest.h>

namespace seperator_section_tests
{
TEST (SeperatorSection, LineKeepsTheInsetFreeAtBothEndsAcrossTheMiddle)
{
    struct Case
    {
        juce::Rectangle<int> bounds;
        int inset;
        juce::Rectangle<int> expected;
    };

    // The expected y is (height - 1) / 2 in whole numbers: 4 for a height of 10, 0 for a height of
    // 1. In the first case the width is 300 - 2 * 65 = 170. The second starts away from the
    // origin, so the offset must carry over: x is 20 + 10, y is 30 + 4. At a width of 40 the start
    // stops at the right edge instead of lying beyond it at 65.
    const Case cases[] = {
        { { 0, 0, 300, 10 }, 65, { 65, 4, 170, 1 } },
        { { 20, 30, 300, 10 }, 10, { 30, 34, 280, 1 } },
        { { 0, 0, 120, 10 }, 65, { 65, 4, 0, 1 } }, // narrower than twice the inset: nothing
        { { 0, 0, 40, 10 }, 65, { 40, 4, 0, 1 } },
        { { 0, 0, 100, 1 }, 0, { 0, 0, 100, 1 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (SeperatorSection::lineBounds (c.bounds, c.inset), c.expected) << c.bounds.toString() << " inset " << c.inset;
}

TEST (SeperatorSection, StylesSetInsetAndColoursAndUnknownStyleChangesNothing)
{
    SeperatorSection divider;
    EXPECT_EQ (divider.getPaddingWidth(), 65);
    EXPECT_EQ (divider.getStartColour(), juce::Colour (0xff9500ff));
    EXPECT_EQ (divider.getEndColour(), juce::Colour (0xffff21a6));

    divider.setTyle (SeperatorSection::plainBetweenRows);
    EXPECT_EQ (divider.getPaddingWidth(), 10);
    EXPECT_EQ (divider.getStartColour(), juce::Colour (0xff242428));
    EXPECT_EQ (divider.getEndColour(), juce::Colour (0xff242428));

    // 3 belongs to neither style checked above, so an unwanted reset to 65 or 10 would show.
    divider.setPaddingWidth (3);
    divider.setTyle (static_cast<SeperatorSection::SeperatorStyle> (2));
    EXPECT_EQ (divider.getPaddingWidth(), 3);
    EXPECT_EQ (divider.getStartColour(), juce::Colour (0xff242428));
}

TEST (SectionWidgets, ReportTheirHeightOnlyWhileShown)
{
    TitleSection title ("Title", false, true);
    SeperatorSection divider;

    EXPECT_EQ (title.getTotalHeight(), 30);
    EXPECT_EQ (divider.getTotalHeight(), 10);

    title.showItemComponent (false);
    divider.showItemComponent (false);
    EXPECT_EQ (title.getTotalHeight(), 0);
    EXPECT_EQ (divider.getTotalHeight(), 0);
}

TEST (TitleSection, LabelFillsTheComponentInsideItsMargins)
{
    TitleSection title ("Tune", true, false);
    title.setBounds (0, 0, 200, 30);
    EXPECT_EQ (title.getLabel().getBounds(), juce::Rectangle<int> (5, 5, 190, 20));
    EXPECT_TRUE (title.getLabel().getFont().isUnderlined());
    EXPECT_EQ (title.getLabel().getJustificationType(), juce::Justification (juce::Justification::left));

    // Margins of 5 on both sides would leave 6 - 10 = -4; the size stops at 0.
    title.setBounds (0, 0, 6, 6);
    EXPECT_EQ (title.getLabel().getBounds(), juce::Rectangle<int> (5, 5, 0, 0));

    title.setTitle ("Style");
    EXPECT_EQ (title.getLabel().getText(), "Style");
}
} // namespace seperator_section_tests
