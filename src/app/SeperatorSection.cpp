/*
 * Draws a divider whose inset and colours come from a style or from single setters, each of which
 * repaints. The line's geometry is computed apart from painting, from bounds and inset alone.
 */
#include "app/SeperatorSection.h"

#include "app/AppearanceHelper.h"

#include <algorithm>

SeperatorSection::SeperatorSection()
{
    setTyle (gradientUnderTitle);
}

void SeperatorSection::setTyle (SeperatorStyle style)
{
    switch (style)
    {
        case gradientUnderTitle:
            sideInset = 65;
            startColour = juce::Colour (ColoursVek::titleGradientStart);
            endColour = juce::Colour (ColoursVek::titleGradientEnd);
            break;
        case plainBetweenRows:
            sideInset = 10;
            startColour = endColour = juce::Colour (ColoursVek::seperatorPanel);
            break;
        // An unknown value returns before the repaint, leaving inset and colours as they were.
        default:
            return;
    }

    repaint();
}

void SeperatorSection::setPaddingWidth (int inset)
{
    sideInset = inset;
    repaint();
}

void SeperatorSection::setColourPlain (juce::Colour colour)
{
    startColour = endColour = colour;
    repaint();
}

void SeperatorSection::showItemComponent (bool shouldBeShown)
{
    // This affects only the height reported by getTotalHeight(); the component's own visibility
    // stays as it is.
    shown = shouldBeShown;
}

int SeperatorSection::getTotalHeight() const
{
    return shown ? 10 : 0;
}

juce::Rectangle<int> SeperatorSection::lineBounds (juce::Rectangle<int> bounds, int inset)
{
    const auto w = bounds.getWidth();
    // The left inset is served first and the right one takes what remains, so the width cannot go
    // negative: width 200 with inset 65 gives 70, width 100 gives 65, then 35 - 35 = 0.
    const auto left = std::min (w, inset);
    const auto lineWidth = (w - left) - std::min (w - left, inset);
    return { bounds.getX() + left, bounds.getY() + (bounds.getHeight() - 1) / 2, lineWidth, 1 };
}

void SeperatorSection::paint (juce::Graphics& g)
{
    const auto line = lineBounds (getLocalBounds(), sideInset);

    if (line.isEmpty())
        return;

    // Both gradient points share one y, so the colour changes only from left to right.
    g.setGradientFill (juce::ColourGradient (startColour, (float) line.getX(), (float) line.getY(), endColour, (float) line.getRight(), (float) line.getY(), false));
    g.drawRect (line, 1);
}
