/*
 * Stacks a title, a divider and a read-only text label in one pane. The same local bounds feed the
 * background painting and the split that places the three children.
 */
#include "app/SideInfoPanel.h"

#include "app/AppearanceHelper.h"

SideInfoPanel::SideInfoPanel()
{
    addAndMakeVisible (seperator);
    addAndMakeVisible (title);
    addAndMakeVisible (label);

    // Neither a single nor a double click opens an editor, so the text changes only through
    // setText().
    label.setEditable (false, false, false);
    label.setFont (FontVek::getTextFont());
    label.setJustificationType (juce::Justification::topLeft);
    label.setColour (juce::Label::textColourId, juce::Colour (ColoursVek::textPanel));
    label.setText ({}, juce::dontSendNotification);
    repaint();
}

void SideInfoPanel::setText (const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    repaint();
}

void SideInfoPanel::paint (juce::Graphics& g)
{
    paintSidePane (g, getLocalBounds());
}

void SideInfoPanel::resized()
{
    // The split is recomputed on each size change, so the children need no stored positions.
    const auto areas = splitSidePane (getLocalBounds());
    title.setBounds (areas.title);
    seperator.setBounds (areas.seperator);
    label.setBounds (areas.content);
}
