#include "panels/ButtonProgramChangeMidiPanel.h"

using namespace midi_page_helpers;

ButtonProgramChangeMidiPanel::ButtonProgramChangeMidiPanel (SideInfoPanel& sideInfo, PadLayout& canvas)
    : ButtonMidiPanelFrame ("Button Program Change", ButtonKind::programChange, true, sideInfo, canvas)
{
    presets.addTo (
        container,
        learnItems,
        sideInfoPanel,
        [this]
        { presetSelectorChanged ({}, 0); },
        [this]
        { applyPreset(); });
    addSection (container, onSeparator, onTitle);
    for (auto* row : programChangeA.itemComponents)
        container.addAndMakeVisible (row);
    addSection (container, offSeparator, offTitle);
    for (auto* row : programChangeB.itemComponents)
        container.addAndMakeVisible (row);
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
    if (ProgramChangePresetSection::isMessageFlag (property))
        updateHideShowItems();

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
