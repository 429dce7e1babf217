#include "canvas/ElementPainting.h"

namespace element_painting
{
void drawInsetFrame (juce::Graphics& g, juce::Rectangle<int> bounds, float corner)
{
    const juce::Rectangle<int> inset (bounds.getX() + 1,
                                      bounds.getY() + 1,
                                      juce::jmax (0, bounds.getWidth() - 2),
                                      juce::jmax (0, bounds.getHeight() - 2));
    g.drawRoundedRectangle (inset.toFloat(), corner, 2.0f);
}

void drawRoundedRectangleInside (juce::Graphics& g, const juce::Rectangle<float>& r, float corner, float thickness)
{
    const juce::Rectangle<float> inset (r.getX() + thickness / 2.0f,
                                        r.getY() + thickness / 2.0f,
                                        juce::jmax (r.getWidth() - thickness, 0.0f),
                                        juce::jmax (r.getHeight() - thickness, 0.0f));
    g.drawRoundedRectangle (inset, corner, thickness);
}
} // namespace element_painting
