/*
 * Draws one line of heading text in a child label and reports 30 or 0 as the height it needs;
 * turning it off changes only that number, so the owner has to lay out again.
 */
#include "app/TitleSection.h"

#include "app/AppearanceHelper.h"

#include <algorithm>

TitleSection::TitleSection (const juce::String& text, bool smallFont, bool isCentred)
    : centred (isCentred)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (smallFont ? juce::Font (14.0f, juce::Font::underlined) : FontVek::getTitleFont());
    label.setJustificationType (centred ? juce::Justification::centred : juce::Justification::left);
    label.setColour (juce::Label::textColourId, juce::Colour (ColoursVek::titlePanel));
    addAndMakeVisible (label);
}

void TitleSection::setTitle (const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    repaint();
}

void TitleSection::showItemComponent (bool shouldBeShown)
{
    shown = shouldBeShown;
}

int TitleSection::getTotalHeight() const
{
    return shown ? 30 : 0;
}

void TitleSection::resized()
{
    // Below 10 pixels the margins exceed the size, so it is clamped: width 8 gives 8 - 10 = -2,
    // hence 0.
    const auto w = std::max (0, getWidth() - 2 * horizontalMargin);
    const auto h = std::max (0, getHeight() - 2 * verticalMargin);
    label.setBounds (horizontalMargin, verticalMargin, w, h);
}
