/*
 * Shows one footswitch slot as a titled, rounded box and passes a press on to the canvas. Binding
 * a tree decides whether a press does anything; the highlight is a separate flag set through
 * showSelected.
 */
#include "canvas/FootswitchElement.h"

#include "app/AppearanceHelper.h"
#include "canvas/ElementPainting.h"
#include "canvas/PadLayout.h"

FootswitchElement::FootswitchElement (PadLayout* canvasToUse, const std::string& name)
    : canvas (canvasToUse),
      title ("Footswitch " + juce::String (name), false, false)
{
    // The title covers part of the slot, so it must let clicks through for mouseDown to reach this
    // component.
    title.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (title);
}

void FootswitchElement::setElementTree (juce::ValueTree footswitch, juce::UndoManager* undo)
{
    footswitchTree = footswitch;
    undoManager = undo;
}

void FootswitchElement::resetElementTree()
{
    footswitchTree = {};
    undoManager = nullptr;
}

void FootswitchElement::showSelected (bool shouldShowSelected)
{
    selected = shouldShowSelected;
    repaint();
}

void FootswitchElement::paint (juce::Graphics& g)
{
    const auto corner = (float) NumericConsts::roundedCorner;
    g.setColour (juce::Colour (ColoursVek::padBackground));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), corner);
    g.setColour (selected ? juce::Colours::white : juce::Colours::darkgrey);
    element_painting::drawInsetFrame (g, getLocalBounds(), corner);
}

void FootswitchElement::resized()
{
    const auto t = juce::jmin (getHeight(), 5);
    const auto r = getHeight() - t;
    // The nested minimums keep every size at zero or above: a height of 40 leaves the title at
    // most 30, a height of 3 leaves it 0.
    title.setBounds (0, t, getWidth() - juce::jmin (getWidth(), 5), juce::jmin (r - juce::jmin (r, 5), title.getTotalHeight()));
}

void FootswitchElement::mouseDown (const juce::MouseEvent&)
{
    if (hasElemeentTree() && canvas != nullptr)
        canvas->selectFootswitchElement (this);
}
