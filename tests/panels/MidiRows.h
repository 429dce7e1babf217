#pragma once

// Small helpers for the tests of the MIDI row groups and row callbacks.

#include <panels/SettingsPanelHelpers.h>

#include "support/SampleTrees.h"

namespace midi_rows
{
/** The first node of the given type at or below root, depth first. */
inline juce::ValueTree find (const juce::ValueTree& root, const char* type)
{
    return samples::firstOfType (root, type);
}

inline int intOf (const juce::ValueTree& node, const char* property)
{
    return static_cast<int> (node[property]);
}

/** Turns a box over as a click does: it writes its property and runs its callbacks. */
inline void click (CheckboxItem& box)
{
    box.getToggleButton().setToggleState (! box.getToggleButton().getToggleState(), juce::sendNotificationSync);
}
} // namespace midi_rows
