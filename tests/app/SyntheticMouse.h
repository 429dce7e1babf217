#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A mouse event at the top-left corner of the component, for calling its
    mouse handlers directly. */
inline juce::MouseEvent mouseEventOn (juce::Component& component, bool dragged = false)
{
    return { juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, juce::Time(), {}, juce::Time(), 1, dragged };
}
