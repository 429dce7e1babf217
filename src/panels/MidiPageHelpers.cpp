/*
 * Builds the rows that settings pages share and refreshes their clash warnings.
 * OutputAndChannelRows fixes its channel and group properties on construction; addTo() then makes
 * the rows visible, bind() ties them to the loaded element's tree and appendTo() lists them in a
 * Column for layout. The warning functions hand the element's own uses and the layout's uses to
 * midi_page_counts.
 */
#include "panels/MidiPageHelpers.h"

#include "panels/MidiSettingsPanel_callbacks.h"
#include "panels/MidiSettingsPanel_counts.h"

#include <tree/ValueTreeStruct_v4.h>
#include <tree/ValueTreeStruct_v6.h>
#include <tree/midi_panel_helper.h>

#include <string>

namespace midi_page_helpers
{
void appendRows (Column& column, const std::vector<ItemComponent*>& rows)
{
    for (auto* row : rows)
        column.push_back (entry (*row));
}

// Sums the rows' total heights, so an empty list gives 0 and rows of 30, 30 and 45 give 105. No
// pointer may be null.
int heightOfRows (const std::vector<ItemComponent*>& rows)
{
    int height = 0;

    for (auto* row : rows)
        height += row->getTotalHeight();

    return height;
}

void fillPanel (ItemPanel& panel, const std::vector<ItemComponent*>& rows)
{
    for (auto* row : rows)
    {
        panel.addAndMakeVisible (row);
        // JUCE calls resized() by itself when a component's size changes, not when a child is
        // added, so the new row needs this call to be laid out.
        panel.resized();
    }
}

OutputAndChannelRows::OutputAndChannelRows (PropertyHolderBase& channel, PropertyHolderBase& group)
{
    channelItem.setPropertyAndName ("Channel", &channel, ItemComponent::Type::main, false);
    channelItem.addItems (SettingsPanelUtils::midiChannelListItems);
    groupItem.setPropertyAndName ("Group", &group, ItemComponent::Type::main, true);
}

void OutputAndChannelRows::addTo (juce::Component& container)
{
    container.addAndMakeVisible (midiOutputTitle);
    for (auto* row : midiOutputDest.itemComponents)
        container.addAndMakeVisible (row);
    addSection (container, midiSeparator, midiTitle);
    container.addAndMakeVisible (channelItem);
    container.addAndMakeVisible (groupItem);
}

void OutputAndChannelRows::bind (juce::ValueTree attributes, juce::UndoManager* undo)
{
    // The destinations live in a child node, while the channel and group are properties of the
    // attributes node itself.
    auto outputs = attributes.getChildWithName (vt_struct::v4::MidiOutputDestInterface::treeIdentifer());
    midiOutputDest.updateAllElementStates (outputs, undo);
    channelItem.setPropertyCallback (attributes, undo);
    groupItem.setPropertyCallback (attributes, undo);
}

void OutputAndChannelRows::appendTo (Column& column)
{
    column.push_back (entry (midiOutputTitle));
    appendRows (column, midiOutputDest.itemComponents);
    // The group row gets no entry here, so a page that shows it has to add one itself.
    column.insert (column.end(), { entry (midiSeparator), entry (midiTitle), entry (channelItem) });
}

void addSection (juce::Component& container, SeperatorSection& separator, TitleSection& title)
{
    separator.setTyle (SeperatorSection::plainBetweenRows);
    container.addAndMakeVisible (separator);
    container.addAndMakeVisible (title);
}

void addHelp (juce::OwnedArray<LearnInterface>& learnItems, SideInfoPanel& sideInfoPanel, juce::Component& component, const juce::String& text)
{
    learnItems.add (new LearnInterface (component, text, &sideInfoPanel));
}

void showCVWarning (WarningComponent& warning, const juce::ValueTree& gridElement, const juce::ValueTree& layout)
{
    // The empty output node is enough because the gridElement case does not read it.
    const auto own = midi_row_callbacks::ownCVCount (gridElement, {}, midi_row_callbacks::OwnCVUses::gridElement);
    midi_page_counts::showCVClash (warning, own, cv_helpers::cv_details::countCVFromLayout (midi_page_counts::layoutRecord (layout)));
}

void showCCWarning (WarningComponent& warning, const juce::ValueTree& gridElement, const juce::ValueTree& layout)
{
    const auto own = midi_channel_helpers::details::CountCCFromOneGridElement (midi_page_counts::gridElementRecord (gridElement));
    // The layout's count comes first here and the element's own second, the reverse of
    // showCVClash().
    midi_page_counts::showCCClash (warning, midi_page_counts::layoutCCUses (midi_page_counts::layoutRecord (layout)), own);
}
} // namespace midi_page_helpers
