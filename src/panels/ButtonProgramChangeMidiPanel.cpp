/*
 * Keeps a button's two program-change messages and the preset list over them in step with the
 * settings tree. A chosen preset is written to the tree; a property change there makes the page
 * recognise the preset again and lay itself out, so the lists follow what is stored. When the
 * element changes, the rows are bound to its kind tree before they are refreshed.
 */
#include "panels/ButtonProgramChangeMidiPanel.h"

ButtonProgramChangeMidiPanel::ButtonProgramChangeMidiPanel (SideInfoPanel& sideInfo, PadLayout& canvas)
    : ButtonMidiPanelFrame ("Button Program Change", ButtonKind::programChange, true, sideInfo, canvas),
      ProgramChangeMessageRows (ProgramChangePresetSection::Carrier::offMessage)
{
    // presetSelectorChanged ignores both arguments, so the empty text and the 0 only fit its
    // signature.
    addTo (
        container,
        *this,
        [this]
        { presetSelectorChanged ({}, 0); },
        [this]
        { applyPreset(); });
}

void ButtonProgramChangeMidiPanel::updateAllElementStates()
{
    updateFrameStates();
    bind (getKindTree(), undoManager);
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
    updateShownRows (getKindTree());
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
    appendTo (column);
    addItemComponentsToContainer (column);
}
