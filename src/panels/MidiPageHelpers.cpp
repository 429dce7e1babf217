#include "panels/MidiPageHelpers.h"

#include "panels/MidiSettingsPanel_callbacks.h"

#include <tree/ValueTreeStruct_v4.h>
#include <tree/ValueTreeStruct_v6.h>
#include <tree/midi_panel_helper.h>

#include <string>

namespace midi_page_helpers
{
namespace
{
    data_structure::v6::Layout layoutRecordOf (const juce::ValueTree& layout)
    {
        data_structure::v6::Layout record;
        vt_struct::v6::LayoutInterface::createDataStruct (layout, record);
        return record;
    }

    void show (WarningComponent& warning, bool conflict, const std::string& text)
    {
        if (conflict)
            warning.setText (text);

        warning.setShow (conflict);
    }
} // namespace

void appendRows (Column& column, const std::vector<ItemComponent*>& rows)
{
    for (auto* row : rows)
        column.push_back (entry (*row));
}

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
    auto outputs = attributes.getChildWithName (vt_struct::v4::MidiOutputDestInterface::treeIdentifer());
    midiOutputDest.updateAllElementStates (outputs, undo);
    channelItem.setPropertyCallback (attributes, undo);
    groupItem.setPropertyCallback (attributes, undo);
}

void OutputAndChannelRows::appendTo (Column& column)
{
    column.push_back (entry (midiOutputTitle));
    appendRows (column, midiOutputDest.itemComponents);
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
    const auto own = midi_row_callbacks::ownCVCount (gridElement, {}, midi_row_callbacks::OwnCVUses::gridElement);
    const auto total = cv_helpers::cv_details::countCVFromLayout (layoutRecordOf (layout));
    std::string text;
    const bool conflict = midi_panel_helper::multipleCVUsedPerLayout (own, total, text);
    show (warning, conflict, text);
}

void showCCWarning (WarningComponent& warning, const juce::ValueTree& gridElement, const juce::ValueTree& layout)
{
    namespace cc = midi_channel_helpers;
    const auto record = layoutRecordOf (layout);
    cc::CCCountPerChannel total;

    for (const auto& keyboard : record.keyboards)
        total = total + cc::details::CountCCFromOneKeyboard (keyboard);

    for (const auto& element : record.gridElements)
        total = total + cc::details::CountCCFromOneGridElement (element);

    data_structure::v6::GridElement element;
    vt_struct::v6::GridElementInterface::createDataStruct (gridElement, element);
    const auto own = cc::details::CountCCFromOneGridElement (element);
    std::string text;
    const bool conflict = midi_panel_helper::multipleCCUsedPerChannel (total, own, text);
    show (warning, conflict, text);
}
} // namespace midi_page_helpers
