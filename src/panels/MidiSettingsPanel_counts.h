#pragma once

#include "panels/SettingsPanelHelpers.h"

#include <model/layout.h>
#include <tree/cv_helpers.h>
#include <tree/midi_channel_helpers.h>

/*  What the MIDI pages count over the current layout: the controller numbers
    and CV outputs of the shown element that are used more than once (the
    clash warnings), and the records the CV picks count. Every pass reads the
    trees afresh; nothing is cached.

    The records built here are safe to count: an enabled CV output whose
    stored index lies outside the 24 outputs (which only a damaged tree can
    hold) is counted as not used, so counting never throws. */
namespace midi_page_counts
{
/** tree itself when every enabled "CVOutput" below it (or it) has an index
    of 0 to 23; otherwise a copy in which those outputs are disabled. */
juce::ValueTree withCountableCVOutputs (const juce::ValueTree& tree);

/** The records of a "Layout" node, a "GridElement", a "Footswitch" and a
    "Keyboard",
    read from withCountableCVOutputs of the tree. */
data_structure::v6::Layout layoutRecord (const juce::ValueTree& layoutTree);
data_structure::v6::GridElement gridElementRecord (const juce::ValueTree& element);
data_structure::v6::Footswitch footswitchRecord (const juce::ValueTree& footswitch);
data_structure::v6::Keyboard keyboardRecord (const juce::ValueTree& keyboard);

/** Controller numbers used by the layout's keyboards and grid elements, per
    channel. Footswitches are not counted. */
midi_channel_helpers::CCCountPerChannel layoutCCUses (const data_structure::v6::Layout& layout);

/** The controller of an expression pedal's pressure gesture on the
    footswitch's channel, when the footswitch is a pedal and the gesture is
    enabled; nothing otherwise. */
midi_channel_helpers::CCCountPerChannel pedalCCUses (const data_structure::v6::Footswitch& footswitch);

/** Shows warning, with a fresh text, exactly when some channel and controller
    of own is used at least twice in total. A hidden warning keeps its old
    text. */
void showCCClash (WarningComponent& warning,
                  const midi_channel_helpers::CCCountPerChannel& total,
                  const midi_channel_helpers::CCCountPerChannel& own);

/** The same for CV outputs. */
void showCVClash (WarningComponent& warning, const cv_helpers::CVCount& own, const cv_helpers::CVCount& total);
} // namespace midi_page_counts
