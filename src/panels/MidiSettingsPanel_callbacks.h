#pragma once

#include <tree/cv_helpers.h>

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>

class CheckboxItem;
class ListSelectorItem;
class PadLayout;
class SettingsPanel;

/*  Value texts and cross-row behaviour shared by the MIDI pages. A page
    installs a callback once, in its constructor, on a row it owns; the
    callbacks keep no state and run only after the user's own edits. */
namespace midi_row_callbacks
{
/** The vibrato strength 0..255 scaled to 0..4, with two decimals: 0 reads
    "0.00", 128 "2.01", 255 "4.00". */
juce::String strengthText (int value);

/** A stored control voltage (a signed 16-bit value) in volts with two
    decimals: -32768 reads "-5.00", 0 "1.50", 32767 "8.00". */
juce::String voltText (int value);

/** Where a page takes the MIDI channel that controller numbers are picked on. */
enum class ChannelSource
{
    gridElement, ///< the channel of a key, button or fader
    keyboard, ///< the "midiChannel" of a keyboard's key attributes
    footswitch ///< the footswitch's own "midiChannel"
};

/** The MIDI channel of an element, always 0..15 whatever the tree holds, so
    the controller allocation is never handed a channel it refuses. */
std::uint8_t channelOf (const juce::ValueTree& element, ChannelSource source);

/** What a CV pick counts as the element's own use of the outputs. */
enum class OwnCVUses
{
    gridElement, ///< every output the key or button itself uses
    footswitch, ///< every output the footswitch itself uses
    currentOutput, ///< one use at the picked output's current index
    none ///< nothing (keyboards, which the layout count skips)
};

/** The own uses of an element for a CV pick on the given "CVOutput" node.
    The current index is taken into 0..23 first. */
cv_helpers::CVCount ownCVCount (const juce::ValueTree& element, const juce::ValueTree& cvOutputNode, OwnCVUses uses);

/** Lets the "Degrees" and "Semitones" lists and the "Show Offscale" box of an
    isomorphic keyboard steer each other: choosing a degree offset unticks the
    box, choosing a semitone offset ticks it (each as a click would), and the
    box greys the list that does not apply. Greying changes colours only. */
void installLineOffsetToggles (ListSelectorItem& degrees, ListSelectorItem& semitones, CheckboxItem& showOffscale);

/** Ticking a controller gesture's "Enabled" box gives the gesture the
    least-used controller number of the element's channel over the project,
    its own current number discounted (SettingsPanel::assignCCToEnabledGesture,
    with the page's undo manager). Unticking picks nothing, unless
    onEveryChange is set: then the pick runs on every change of the box. */
void installCCPick (SettingsPanel& page, PadLayout& canvas, CheckboxItem& enabled, ChannelSource channel, bool onEveryChange = false);

/** Fader pages: the CC Pressure gesture's "Enabled" box also switches the
    slide animation, to "Halo" while the gesture is enabled and to "Disabled"
    otherwise (with the page's undo manager), and picks a controller number in
    both states. An element without a slide animation only gets the pick. */
void installPressureAnimationLink (SettingsPanel& page, PadLayout& canvas, CheckboxItem& enabled);

/** Ticking a CV output's "Enabled" box gives the output the least-used CV
    output of the current layout, the element's own uses discounted
    (SettingsPanel::assignCVToEnabledGesture: not undoable). */
void installCVPick (SettingsPanel& page, PadLayout& canvas, CheckboxItem& enabled, OwnCVUses own);

/** The ON and OFF controllers of a control-change button or footswitch, all
    three rows bound to its "ButtonControlChangeAttributes" node:
    - ticking ON picks a free number for ON;
    - choosing the ON controller copies it to OFF while OFF is on;
    - ticking OFF copies ON's number while ON is on, else picks a free number.
    Numbers are the least used of the element's channel over the project, the
    controller's own number discounted; every write goes through the page's
    undo manager. */
void installOnOffControllerLink (SettingsPanel& page, PadLayout& canvas, CheckboxItem& onEnabled, ListSelectorItem& onController, CheckboxItem& offEnabled, ChannelSource channel);
} // namespace midi_row_callbacks
