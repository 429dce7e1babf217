#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A mouse event on component at position (its own coordinates), pressed at
    pressedAt, for calling its mouse handlers directly. It counts as a drag
    when the two points differ. */
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<int> position, juce::Point<int> pressedAt, juce::ModifierKeys mods = {}, juce::Time eventTime = {})
{
    return { juce::Desktop::getInstance().getMainMouseSource(), position.toFloat(), mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, eventTime, pressedAt.toFloat(), juce::Time(), 1, position != pressedAt };
}

/** A mouse event at the top-left corner of the component, for calling its
    mouse handlers directly. */
inline juce::MouseEvent mouseEventOn (juce::Component& component, bool dragged = false)
{
    return { juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, juce::Time(), {}, juce::Time(), 1, dragged };
}

/** The component a mouse event at position (root's coordinates) lands on, as
    the window picks it: the deepest visible one there that takes the mouse,
    or root when none does (the alert window hands its content the events
    over the parts that let the mouse through). Root itself need not be
    visible, as nothing off-screen is. Null outside root. */
inline juce::Component* componentUnderMouse (juce::Component& root, juce::Point<int> position)
{
    if (! root.getLocalBounds().contains (position))
        return nullptr;

    for (int i = root.getNumChildComponents(); --i >= 0;)
    {
        auto* child = root.getChildComponent (i);
        if (auto* target = child->getComponentAt (child->getLocalPoint (&root, position)))
            return target;
    }
    return &root;
}

/** Turns the wheel at position (target's own coordinates) over target;
    deltaY above 0 turns it up (towards the top of what it scrolls). Each turn
    has a time of its own, as the window gives it: a slider takes two turns
    of the same time for one. */
inline void turnWheelOver (juce::Component& target, juce::Point<int> position, float deltaY, juce::ModifierKeys mods = {})
{
    static juce::int64 turns = 0;
    juce::MouseWheelDetails wheel;
    wheel.deltaX = 0.0f;
    wheel.deltaY = deltaY;
    wheel.isReversed = false;
    wheel.isSmooth = false;
    wheel.isInertial = false;
    target.mouseWheelMove (mouseEventAt (target, position, position, mods, juce::Time (++turns)), wheel);
}

/** Turns the wheel at position (root's coordinates) over the component the
    window would give it to (see turnWheelOver). Returns the component it
    landed on. */
inline juce::Component* turnWheelAt (juce::Component& root, juce::Point<int> position, float deltaY, juce::ModifierKeys mods = {})
{
    auto* target = componentUnderMouse (root, position);
    if (target != nullptr)
        turnWheelOver (*target, target->getLocalPoint (&root, position), deltaY, mods);
    return target;
}
