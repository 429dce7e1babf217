#include "panels/ButtonProgramChangeMidiPanel.h"

#include "app/TextTables.h"

#include <tree/ValueTreeStruct_v4.h>

namespace
{
using PC = vt_struct::v4::ButtonProgramChangeAttributesInterface;
using namespace midi_page_helpers;
} // namespace

ButtonProgramChangeMidiPanel::ButtonProgramChangeMidiPanel (SideInfoPanel& sideInfo, PadLayout& canvas)
    : ButtonMidiPanelFrame ("Button Program Change", ButtonKind::programChange, true, sideInfo, canvas)
{
    presets.addTo (container);
    addSection (container, onSeparator, onTitle);
    for (auto* row : programChangeA.itemComponents)
        container.addAndMakeVisible (row);
    addSection (container, offSeparator, offTitle);
    for (auto* row : programChangeB.itemComponents)
        container.addAndMakeVisible (row);

    addHelp (learnItems, sideInfoPanel, presets.presetItem, HelperText::buttonProgramChangePresetHelpText);
    addHelp (learnItems, sideInfoPanel, presets.targetLayoutItem, HelperText::buttonProgramChangeTargetLayoutHelpText);
    addHelp (learnItems, sideInfoPanel, presets.targetProjectItem, HelperText::buttonProgramChangeTargetProjectHelpText);

    presets.presetItem.setValueChangedCallback ([this] (const juce::String& text, const int& value)
                                                { presetSelectorChanged (text, value); });
    presets.targetLayoutItem.setValueChangedCallback ([this] (const juce::String&, const int&)
                                                      { applyPreset(); });
    presets.targetProjectItem.setValueChangedCallback ([this] (const juce::String&, const int&)
                                                       { applyPreset(); });
}

ButtonProgramChangeMidiPanel::~ButtonProgramChangeMidiPanel()
{
    learnItems.clear();
}

void ButtonProgramChangeMidiPanel::updateAllElementStates()
{
    updateFrameStates();
    auto kind = getKindTree();
    programChangeA.updateAllElementStates (kind, undoManager);
    programChangeB.updateAllElementStates (kind, undoManager);
    updateHideShowItems();
    checkPreset();
}

void ButtonProgramChangeMidiPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    for (auto* flag : { &PC::propBankInvalid_A, &PC::propProgram_A_disabled, &PC::propBankInvalid_B, &PC::propProgram_B_disabled })
    {
        if (property == flag->getProperty())
        {
            updateHideShowItems();
            break;
        }
    }

    checkPreset();
}

void ButtonProgramChangeMidiPanel::presetSelectorChanged (const juce::String&, const int&)
{
    updateHideShowItems();
    applyPreset();
}

void ButtonProgramChangeMidiPanel::updateHideShowItems()
{
    auto kind = getKindTree();
    programChangeA.updateHideShowItems (kind);
    programChangeB.updateHideShowItems (kind);
    resized();
}

void ButtonProgramChangeMidiPanel::applyPreset()
{
    // A preset that changes nothing (no target chosen, or already stored)
    // notifies nobody: show again what the messages hold rather than a
    // preset they do not carry.
    if (! presets.applyPreset (getKindTree(), undoManager))
        checkPreset();
}

void ButtonProgramChangeMidiPanel::checkPreset()
{
    presets.checkPreset (getKindTree());
    resized();
}

void ButtonProgramChangeMidiPanel::resized()
{
    SettingsPanel::resized();

    auto column = frameColumn();
    presets.appendTo (column);
    column.insert (column.end(), { entry (onSeparator), entry (onTitle) });
    appendRows (column, programChangeA.itemComponents);
    column.insert (column.end(), { entry (offSeparator), entry (offTitle) });
    appendRows (column, programChangeB.itemComponents);
    addItemComponentsToContainer (column);
}
