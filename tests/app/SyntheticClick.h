/*
 * Builds a mouse event by hand for a press at the top-left corner, counted as one click and not as
 * a drag.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A mouse press that started on `origin`, as `listener` receives it. */
inline juce::MouseEvent syntheticPress (juce::Component& listener, juce::Component& origin)
{
    /* Read once and used as both event time and press time, so the press has lasted no time at
       all. */
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             {},
             {},
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &listener,
             &origin,
             now,
             {},
             now,
             1,
             false };
}
