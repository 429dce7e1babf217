#pragma once

#include <juce_graphics/juce_graphics.h>

/** Resize anchors: which corner of a grid rectangle stays where it is while
    its size changes ("top" is the edge with the larger y). */
class RectangleUtils final
{
public:
    enum eResizeAnchor : int
    {
        center = 0,
        bottomLeft = 1,
        bottomRight = 2,
        topRight = 3,
        topLeft = 4
    };

    /** The corner that a and b share, tried in the order bottom-left,
        bottom-right, top-right, top-left; bottom-left when they share none.
        With a the current and b the requested rectangle it names the corner
        the user did not drag. */
    static eResizeAnchor getRectangleAnchor (const juce::Rectangle<int>& a, const juce::Rectangle<int>& b);

    /** r resized to width x height around the anchor; negative sizes flip
        the rectangle over the anchor. An unknown anchor gives (0, 0, 0, 0). */
    static juce::Rectangle<int> createRectangleFromSize (juce::Rectangle<int> r, int width, int height, eResizeAnchor anchor);
};
