#include <app/ToolCreationBar.h>

#include <gtest/gtest.h>

TEST (ToolCreationBar, ButtonPlacementTable)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> firstTool, lastTool, pull, push;
    };
    const Case cases[] = {
        { 700, 58, { 0, 7, 43, 43 }, { 371, 7, 43, 43 }, { 544, 7, 68, 43 }, { 622, 7, 68, 43 } },
        { 700, 40, { 0, 7, 25, 25 }, { 245, 7, 25, 25 }, { 600, 7, 40, 25 }, { 650, 7, 40, 25 } },
        // Too narrow: the tools take what there is and pull and push get nothing.
        { 300, 58, { 0, 7, 43, 43 }, { 300, 7, 0, 43 }, { 300, 7, 0, 43 }, { 300, 7, 0, 43 } },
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
