#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The rubber band drawn while the user drags over the empty canvas. */
class SelectionRectangle final : public juce::Component
{
public:
    SelectionRectangle()
    {
        setInterceptsMouseClicks (false, false);
    }

    void paint (juce::Graphics& g) override
    {
        g.setColour (fill.withAlpha (alpha));
        g.fillRect (getLocalBounds());
        g.drawRect (getLocalBounds().toFloat(), thickness);
    }

private:
    juce::Colour fill { juce::Colours::grey };
    float alpha = 0.2f;
    float thickness = 1.0f;
};
