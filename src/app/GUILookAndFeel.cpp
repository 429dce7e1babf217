/*
 * Draws buttons, progress bars and two-value sliders for two look-and-feels. A button is drawn in
 * two steps: its state is turned into one fill colour, then the shape is painted with that colour.
 * Both classes go through these steps and differ in corner radius and hover contrast. Progress
 * bars run through static functions that need no look-and-feel object, with the width arithmetic
 * kept apart from the painting. Nothing is stored between calls.
 */
#include "app/GUILookAndFeel.h"

#include "app/AppearanceHelper.h"

#include <algorithm>
#include <cmath>

juce::Colour button_background::fillColour (const juce::Button& button, juce::Colour background, bool over, bool down, float overContrast)
{
    auto colour = background.withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f)
                      .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);

    // Pressed is tested before hover, since a button held down usually has the pointer over it
    // too; the two contrasts never add up.
    if (down)
        return colour.contrasting (0.2f);

    if (over)
        return colour.contrasting (overContrast);

    return colour;
}

void button_background::draw (juce::Graphics& g, juce::Button& button, juce::Colour fill, float cornerRadius)
{
    // Half of the 1 pixel outline falls outside the path it follows, so this inset keeps the
    // outline within the button's bounds.
    const auto bounds = button.getLocalBounds().toFloat().reduced (0.5f);
    const auto area = juce::Rectangle<float> (bounds.getX(), bounds.getY(), std::max (0.0f, bounds.getWidth()), std::max (0.0f, bounds.getHeight()));

    g.setColour (fill);

    if (button.isConnectedOnLeft() || button.isConnectedOnRight() || button.isConnectedOnTop() || button.isConnectedOnBottom())
    {
        const bool left = button.isConnectedOnLeft(), right = button.isConnectedOnRight();
        const bool top = button.isConnectedOnTop(), bottom = button.isConnectedOnBottom();

        juce::Path path;
        // The four flags stand for top left, top right, bottom left and bottom right. A corner is
        // round only when neither side that meets there is connected: with just the left side
        // connected, both left corners are square and both right ones round.
        path.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), cornerRadius, cornerRadius, ! (left || top), ! (right || top), ! (left || bottom), ! (right || bottom));

        g.fillPath (path);
        g.setColour (button.findColour (juce::ComboBox::outlineColourId));
        g.strokePath (path, juce::PathStrokeType (1.0f));
    }
    else
    {
        g.fillRoundedRectangle (area, cornerRadius);
    }
}

//==============================================================================
void GUILookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour, bool over, bool down)
{
    button_background::draw (g, button, button_background::fillColour (button, backgroundColour, over, down, 0.15f), buttonCornerRadius);
}

int GUILookAndFeel::progressFillWidth (double progress, int trackWidth)
{
    // A negative track counts as zero, which keeps the limits below in order. With a track of 101,
    // progress 0.5 gives 50.5 and rounds to 51, while progress 1.7 is limited to 1 and fills all
    // 101.
    const auto width = std::max (0, trackWidth);
    const auto filled = static_cast<int> (std::lround (juce::jlimit (0.0, 1.0, progress) * width));
    return juce::jlimit (0, width, filled);
}

void GUILookAndFeel::paintProgress (juce::Graphics& g, int width, int height, double progress)
{
    const auto trackWidth = std::max (0, width - 2);
    const auto trackHeight = static_cast<float> (std::max (0, height - 2));

    g.setColour (juce::Colour (ColoursVek::padBackground));
    g.fillRoundedRectangle (2.0f, 2.0f, (float) trackWidth, trackHeight, progressCornerRadius);

    const auto filled = progressFillWidth (progress, trackWidth);

    if (filled <= 0)
        return;

    // The gradient spans the whole width and not just the filled part, so a growing bar uncovers
    // more of it and the colour at a given place stays the same.
    g.setGradientFill (juce::ColourGradient (juce::Colour (ColoursVek::titleGradientEnd), 0.0f, 0.0f, juce::Colour (ColoursVek::titleGradientStart), (float) width, 0.0f, false));
    g.fillRoundedRectangle (2.0f, 2.0f, (float) filled, trackHeight, progressCornerRadius);
}

void GUILookAndFeel::drawProgressBar (juce::Graphics& g, juce::ProgressBar& bar, int, int, double progress, const juce::String&)
{
    // The size is taken from the bar itself, and the text handed in is not drawn.
    paintProgress (g, bar.getWidth(), bar.getHeight(), progress);
}

void GUILookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider)
{
    if (style != juce::Slider::TwoValueHorizontal)
    {
        juce::LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        return;
    }

    const auto h = static_cast<float> (height);
    // The line grows with the slider up to a limit: a height of 30 gives 4.5 pixels, and from 40
    // upwards it stays at 6.
    const auto thickness = std::min (0.15f * h, 6.0f);
    const auto trackY = (float) y + 0.3f * h;

    juce::Path track;
    track.startNewSubPath ((float) x, trackY);
    track.lineTo ((float) (x + width), trackY);
    g.setColour (juce::Colour (ColoursVek::updateItemsColour));
    g.strokePath (track, { thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded });

    const juce::Point<float> minPoint { minSliderPos, 0.3f * h };
    const juce::Point<float> maxPoint { maxSliderPos, 0.3f * h };

    auto purple = juce::Colour (ColoursVek::titleGradientStart);
    auto pink = juce::Colour (ColoursVek::titleGradientEnd);

    if (! slider.isEnabled())
    {
        purple = purple.darker (0.4f);
        pink = pink.darker (0.4f);
    }

    g.setGradientFill (juce::ColourGradient (pink, (float) x, trackY, purple, (float) (x + width), trackY, false));
    g.fillRoundedRectangle (juce::Rectangle<float> (minPoint.x, minPoint.y - 2.0f, maxPoint.x - minPoint.x, thickness), 4.0f);

    // Used below as a diameter: a thumb radius of 10 gives a disc 12 across, and the inner disc of
    // 8.64 leaves a ring.
    const auto size = static_cast<float> (getSliderThumbRadius (slider) + 2);

    for (const auto point : { minPoint, maxPoint })
    {
        g.setGradientFill (juce::ColourGradient (pink, point.x - size, point.y, purple, point.x + size, point.y, false));
        g.fillEllipse (juce::Rectangle<float> (size, size).withCentre (point));
        g.setColour (juce::Colour (ColoursVek::sidePanelBackground));
        g.fillEllipse (juce::Rectangle<float> (0.72f * size, 0.72f * size).withCentre (point));
    }

    g.setColour (juce::Colour (ColoursVek::updateItemsColour));
    const auto textTop = static_cast<int> (0.55f * h);
    // The cast drops the fraction, so 7.9 is shown as 7. The text box is 50 wide and starts 25
    // left of the thumb, which centres the number under it.
    g.drawText (juce::String (static_cast<int> (slider.getMinValue())), static_cast<int> (minPoint.x - 25.0f), textTop, 50, 15, juce::Justification::centred, true);
    g.drawText (juce::String (static_cast<int> (slider.getMaxValue())), static_cast<int> (maxPoint.x - 25.0f), textTop, 50, 15, juce::Justification::centred, true);
}

//==============================================================================
void ToolButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour, bool over, bool down)
{
    button_background::draw (g, button, button_background::fillColour (button, backgroundColour, over, down, 0.05f), buttonCornerRadius);
}
