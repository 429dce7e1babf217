/*
 * Finds the corner two rectangles have in common and resizes a rectangle around a corner or its
 * centre, in integer units with the top at the larger y.
 */
#include "canvas/RectangleUtils.h"

RectangleUtils::eResizeAnchor RectangleUtils::getRectangleAnchor (const juce::Rectangle<int>& a, const juce::Rectangle<int>& b)
{
    const auto sameX = a.getX() == b.getX();
    const auto sameY = a.getY() == b.getY();
    const auto sameRight = a.getRight() == b.getRight();
    const auto sameTop = a.getBottom() == b.getBottom();

    // Equal rectangles pass all four tests, so this first one decides and gives bottomLeft.
    if (sameX && sameY)
        return bottomLeft;
    if (sameRight && sameY)
        return bottomRight;
    if (sameRight && sameTop)
        return topRight;
    if (sameX && sameTop)
        return topLeft;
    return bottomLeft;
}

juce::Rectangle<int> RectangleUtils::createRectangleFromSize (juce::Rectangle<int> r, int w, int h, eResizeAnchor anchor)
{
    const auto right = r.getRight();
    const auto top = r.getBottom();
    const auto absW = std::abs (w);
    const auto absH = std::abs (h);

    switch (anchor)
    {
        case center: return { r.getX() + (r.getWidth() - w) / 2, r.getY() + (r.getHeight() - h) / 2, w, h };
        // With r = (2, 3, 4, 4) and w = -3, x is min (2, -1) = -1 and the width 3: the result
        // spans -1 to 2, flipped over the old left edge.
        case bottomLeft: return { juce::jmin (r.getX(), r.getX() + w), juce::jmin (r.getY(), r.getY() + h), absW, absH };
        case bottomRight: return { juce::jmin (right - w, right), juce::jmin (r.getY(), r.getY() + h), absW, absH };
        case topRight: return { juce::jmin (right, right - w), juce::jmin (top, top - h), absW, absH };
        case topLeft: return { juce::jmin (r.getX(), r.getX() + w), juce::jmin (top, top - h), absW, absH };
    }
    return {};
}
