/*
 * Lights a checkerboard over the zone's frame, black where x + y is even, so cell (0, 0) is black.
 * Repaints only for changes that isStyleChange accepts, and offers no size without a canvas.
 */
#include "canvas/APIZoneElement.h"

#include "canvas/PadLayout.h"

bool APIZoneElement::getLargestRectAtPoint (PadLayout* canvas, const juce::Point<int>& p, juce::Rectangle<int>& out)
{
    return canvas != nullptr && grid_element_helpers::proposeLargestRect (*canvas, grid_element_helpers::centredCandidates (p, 11, 11), out);
}

void APIZoneElement::paintInnerElement (juce::Graphics& g)
{
    const auto size = frameSize();
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            paintLED (x, y, (x + y) % 2 != 0 ? juce::Colours::white : juce::Colours::black, g);
}

void APIZoneElement::valueTreePropertyChangedChild (juce::ValueTree& node, const juce::Identifier&)
{
    if (isStyleChange (node))
        repaint();
}
