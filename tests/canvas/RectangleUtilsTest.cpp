/*
 * Checks two helpers for resizing a rectangle: one finds the corner that stayed in place between
 * two rectangles, the other builds a rectangle of a new size around such an anchor. Bottom means
 * the smaller y.
 */
#include "canvas/RectangleUtils.h"

#include <gtest/gtest.h>

namespace rectangle_utils_tests
{
juce::Rectangle<int> R (int x, int y, int w, int h) { return { x, y, w, h }; }
using U = RectangleUtils;

TEST (RectangleUtils, NamesTheCornerTheUserDidNotDrag)
{
    // The corners are (10, 10) and (14, 14). A request for (8, 10, 6, 3) keeps the right edge at
    // 14 and the bottom at 10, hence bottomRight.
    const auto current = R (10, 10, 4, 4);
    struct Case { juce::Rectangle<int> requested; U::eResizeAnchor anchor; };
    const Case cases[] = {
        { R (10, 10, 6, 6), U::bottomLeft },
        { R (8, 10, 6, 3), U::bottomRight },
        { R (8, 8, 6, 6), U::topRight },
        { R (10, 8, 6, 6), U::topLeft },
        { R (9, 9, 6, 6), U::bottomLeft }, // no shared corner
        { R (10, 10, 4, 4), U::bottomLeft },
    };
    for (const auto& t : cases)
        EXPECT_EQ (U::getRectangleAnchor (current, t.requested), t.anchor) << t.requested.toString();
}

TEST (RectangleUtils, ResizesAroundTheAnchorAndFlipsNegativeSizes)
{
    const auto r = R (10, 10, 4, 4);
    struct Case { int w, h; U::eResizeAnchor anchor; juce::Rectangle<int> expected; };
    // Sizes -3 and -2 extend left and down from (10, 10), giving (7, 8, 3, 2). An unknown anchor
    // gives an empty rectangle.
    const Case cases[] = {
        { 6, 2, U::center, R (9, 11, 6, 2) },
        { 1, 1, U::center, R (11, 11, 1, 1) },
        { 6, 6, U::bottomLeft, R (10, 10, 6, 6) },
        { -3, -2, U::bottomLeft, R (7, 8, 3, 2) },
        { 6, 6, U::bottomRight, R (8, 10, 6, 6) },
        { 6, 6, U::topRight, R (8, 8, 6, 6) },
        { 6, 6, U::topLeft, R (10, 8, 6, 6) },
        { 6, 6, (U::eResizeAnchor) 9, R (0, 0, 0, 0) },
    };
    for (const auto& t : cases)
        EXPECT_EQ (U::createRectangleFromSize (r, t.w, t.h, t.anchor), t.expected) << t.w << "x" << t.h << " anchor " << (int) t.anchor;
}
} // namespace rectangle_utils_tests
