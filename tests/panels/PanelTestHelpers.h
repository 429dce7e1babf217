#pragma once

#include <panels/ColourSelectorTriangle.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** A mouse event at a point of the component, for calling its mouse handlers
    directly. */
inline juce::MouseEvent mouseAt (juce::Component& component, juce::Point<float> position, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             mods,
             1.0f,
             0.0f,
             0.0f,
             0.0f,
             0.0f,
             &component,
             &component,
             juce::Time(),
             position,
             juce::Time(),
             1,
             false };
}

/** Keeps every colour a picker tells its listeners, in order. */
struct RecordingColourListener : ColorSelectorVekListener
{
    std::vector<juce::Colour> heard;
    void colorChanged (const juce::Colour& colour) override { heard.push_back (colour); }
};
