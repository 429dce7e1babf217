#pragma once

#include "app/SeperatorSection.h"
#include "app/TitleSection.h"
#include "panels/MidiSettingsPanel_groups.h"
#include "panels/SettingsPanelHelpers.h"

#include <initializer_list>
#include <utility>
#include <vector>

/*  Pieces of the fader, footswitch and zone pages: their column entries, the
    columns that hold a group's rows, and the "Midi Output" and "Midi"
    sections. */
namespace midi_page_frame
{
using Column = std::vector<std::pair<juce::Component*, int>>;

/** A column entry for anything that reports its own height. */
template <typename Part>
std::pair<juce::Component*, int> entry (Part& part)
{
    return { &part, part.getTotalHeight() };
}

/** Appends an entry for every row. */
void appendRows (Column& column, const std::vector<ItemComponent*>& rows);

/** The entry of a column of rows: as tall as its rows are now. */
std::pair<juce::Component*, int> columnEntry (ItemPanel& panel, const std::vector<ItemComponent*>& rows);

/** Puts the rows into the column one by one, laying it out after each. */
void fillColumn (ItemPanel& panel, const std::vector<ItemComponent*>& rows);

/** Adds a plain divider and a section title to the page's column. */
void addSection (juce::Component& container, SeperatorSection& separator, TitleSection& title);

/** Lays the parts out again inside their own bounds, also when those did
    not change, so that rows shown or hidden inside them are placed. */
void layOutInside (std::initializer_list<juce::Component*> parts);

/** The MIDI output destinations and the "Midi" section with the channel,
    bound to a node that holds "midiChannel", "midiGroup" and a
    "MidiOutputDest" child. The "Group" row is bound like the others but
    never laid out, so it is never seen. */
struct OutputAndChannelSection
{
    OutputAndChannelSection (PropertyHolderBase& channel, PropertyHolderBase& group);

    void addTo (juce::Component& container);
    void bind (juce::ValueTree node, juce::UndoManager* undo);
    /** Appends "Midi Output", the destinations, the divider, "Midi" and "Channel". */
    void appendTo (Column& column);

    TitleSection midiOutputTitle { "Midi Output", false, false };
    MidiOutputDestItemStruct midiOutputDest;
    SeperatorSection midiSeparator;
    TitleSection midiTitle { "Midi", false, false };
    ListSelectorItem channelItem { "", nullptr, ItemComponent::Type::main };
    ListSelectorItem groupItem { "", nullptr, ItemComponent::Type::main };
};
} // namespace midi_page_frame
