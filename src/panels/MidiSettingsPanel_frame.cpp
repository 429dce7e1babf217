/*
 * Builds the column entries of a page, pairs of component and height, and fills the containers
 * those entries place. OutputAndChannelSection ties this together for the output destinations and
 * the channel: its constructor sets up the rows, addTo makes them children, bind ties them to a
 * node, and appendTo lists them for layout.
 */
#include "panels/MidiSettingsPanel_frame.h"

namespace midi_page_frame
{
// Heights are read at the time of the call, so a column must be rebuilt after rows are shown or
// hidden.
void appendRows (Column& column, const std::vector<ItemComponent*>& rows)
{
    for (auto* row : rows)
        column.push_back ({ row, row->getTotalHeight() });
}

std::pair<juce::Component*, int> columnEntry (ItemPanel& panel, const std::vector<ItemComponent*>& rows)
{
    int height = 0;
    for (auto* row : rows)
        height += row->getTotalHeight();

    // A column without rows gets a height of 0.
    return { &panel, height };
}

void fillColumn (ItemPanel& panel, const std::vector<ItemComponent*>& rows)
{
    for (auto* row : rows)
    {
        panel.addAndMakeVisible (row);
        panel.resized();
    }
}

void addSection (juce::Component& container, SeperatorSection& separator, TitleSection& title)
{
    separator.setTyle (SeperatorSection::plainBetweenRows);
    container.addAndMakeVisible (separator);
    container.addAndMakeVisible (title);
}

// Calls resized directly because setBounds does not trigger it when the size stays the same.
void layOutInside (std::initializer_list<juce::Component*> parts)
{
    for (auto* part : parts)
        part->resized();
}

OutputAndChannelSection::OutputAndChannelSection (PropertyHolderBase& channel, PropertyHolderBase& group)
{
    channelItem.setPropertyAndName ("Channel", &channel, ItemComponent::Type::main, false);
    channelItem.addItems (SettingsPanelUtils::midiChannelListItems);
    groupItem.setPropertyAndName ("Group", &group, ItemComponent::Type::main, true);
}

void OutputAndChannelSection::addTo (juce::Component& container)
{
    container.addAndMakeVisible (midiOutputTitle);
    for (auto* row : midiOutputDest.itemComponents)
        container.addAndMakeVisible (row);
    addSection (container, midiSeparator, midiTitle);
    container.addAndMakeVisible (channelItem);
    container.addAndMakeVisible (groupItem);
}

void OutputAndChannelSection::bind (juce::ValueTree node, juce::UndoManager* undo)
{
    // The child is kept in a named variable because the group takes its node by non-const
    // reference.
    auto outputDest = node.getChildWithName ("MidiOutputDest");
    midiOutputDest.updateAllElementStates (outputDest, undo);
    channelItem.setPropertyCallback (node, undo);
    groupItem.setPropertyCallback (node, undo);
}

void OutputAndChannelSection::appendTo (Column& column)
{
    column.push_back (entry (midiOutputTitle));
    appendRows (column, midiOutputDest.itemComponents);
    column.push_back (entry (midiSeparator));
    column.push_back (entry (midiTitle));
    column.push_back (entry (channelItem));
}
} // namespace midi_page_frame
