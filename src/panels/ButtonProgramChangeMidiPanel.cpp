#include "panels/ButtonProgramChangeMidiPanel.h"

#include "app/TextTables.h"

#include <tree/ValueTreeStruct_v4.h>

namespace
{
using PC = vt_struct::v4::ButtonProgramChangeAttributesInterface;
using Row = ItemComponent::Type;
using namespace midi_page_helpers;

/** The bank MSB with which message B addresses the controller itself; the
    bank LSB then tells a layout change from a project change. */
constexpr int kControllerBankMSB = 127;
constexpr int kLayoutChangeBankLSB = 1;
constexpr int kProjectChangeBankLSB = 2;
} // namespace

ButtonProgramChangeMidiPanel::ButtonProgramChangeMidiPanel (SideInfoPanel& sideInfo, PadLayout& canvas)
    : ButtonMidiPanelFrame ("Button Program Change", ButtonKind::programChange, true, sideInfo, canvas)
{
    presetItem.setLabelText ("Preset", Row::main);
    presetItem.addItems (SettingsPanelUtils::pcPresetListItems);
    targetLayoutItem.setLabelText ("Target Layout", Row::main);
    targetLayoutItem.addItems (SettingsPanelUtils::layoutNumberListItems);
    targetProjectItem.setLabelText ("Target Project", Row::main);
    targetProjectItem.addItems (SettingsPanelUtils::projectNumberListItems);

    addSection (container, presetSeparator, presetTitle);
    container.addAndMakeVisible (presetItem);
    container.addAndMakeVisible (targetLayoutItem);
    container.addAndMakeVisible (targetProjectItem);
    addSection (container, onSeparator, onTitle);
    for (auto* row : programChangeA.itemComponents)
        container.addAndMakeVisible (row);
    addSection (container, offSeparator, offTitle);
    for (auto* row : programChangeB.itemComponents)
        container.addAndMakeVisible (row);

    addHelp (learnItems, sideInfoPanel, presetItem, HelperText::buttonProgramChangePresetHelpText);
    addHelp (learnItems, sideInfoPanel, targetLayoutItem, HelperText::buttonProgramChangeTargetLayoutHelpText);
    addHelp (learnItems, sideInfoPanel, targetProjectItem, HelperText::buttonProgramChangeTargetProjectHelpText);

    presetItem.setValueChangedCallback ([this] (const juce::String& text, const int& value)
                                        { presetSelectorChanged (text, value); });
    targetLayoutItem.setValueChangedCallback ([this] (const juce::String&, const int&)
                                              { applyPreset(); });
    targetProjectItem.setValueChangedCallback ([this] (const juce::String&, const int&)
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
    int preset = 0;
    std::string text;

    if (! presetItem.getCurrentTextAndValue (preset, text))
        return;

    auto kind = getKindTree();
    const auto write = [&] (PropertyHolderBase& property, int value)
    { property.setValueIntToTree (kind, value, undoManager, false); };

    if (preset == layoutChangePreset || preset == projectChangePreset)
    {
        auto& targetItem = preset == layoutChangePreset ? targetLayoutItem : targetProjectItem;
        int target = 0;

        // Nothing to write: show again what the messages hold rather than a
        // preset they do not carry.
        if (! targetItem.getCurrentTextAndValue (target, text))
        {
            checkPreset();
            return;
        }

        write (PC::propBankInvalid_A, 1);
        write (PC::propProgram_A_disabled, 1);
        write (PC::propBankInvalid_B, 0);
        write (PC::propProgram_B_disabled, 0);
        write (PC::propBankMSB_B, kControllerBankMSB);
        write (PC::propBankLSB_B, preset == layoutChangePreset ? kLayoutChangeBankLSB : kProjectChangeBankLSB);
        write (PC::propProgram_B, target);
        return;
    }

    for (auto* flag : { &PC::propBankInvalid_A, &PC::propProgram_A_disabled, &PC::propBankInvalid_B, &PC::propProgram_B_disabled })
        write (*flag, 1);

    for (auto* number : { &PC::propBankMSB_A, &PC::propBankLSB_A, &PC::propProgram_A, &PC::propBankMSB_B, &PC::propBankLSB_B, &PC::propProgram_B })
        write (*number, (int) number->getMinInt());
}

void ButtonProgramChangeMidiPanel::checkPreset()
{
    data_structure::v4::GridElement::ButtonAttributes::ButtonProgramChangeAttributes messages;
    PC::createDataStruct (getKindTree(), messages);

    const int program = messages.program_B;
    targetProjectItem.setValue (program, juce::dontSendNotification);
    targetLayoutItem.setValue (program, juce::dontSendNotification);

    const bool controllerBank = messages.bankMSB_B == kControllerBankMSB && messages.bankInvalid_B == 0 && messages.program_B_disabled == 0;
    auto preset = disabledPreset;

    if (controllerBank && messages.bankLSB_B == kLayoutChangeBankLSB && program < (int) targetLayoutItem.getItems().size())
        preset = layoutChangePreset;
    else if (controllerBank && messages.bankLSB_B == kProjectChangeBankLSB && program < (int) targetProjectItem.getItems().size())
        preset = projectChangePreset;

    presetItem.setValue (preset, juce::dontSendNotification);
    targetLayoutItem.showItemComponent (preset == layoutChangePreset);
    targetProjectItem.showItemComponent (preset == projectChangePreset);
    resized();
}

void ButtonProgramChangeMidiPanel::resized()
{
    SettingsPanel::resized();

    auto column = frameColumn();
    column.insert (column.end(), { entry (presetSeparator), entry (presetTitle), entry (presetItem), entry (targetLayoutItem), entry (targetProjectItem), entry (onSeparator), entry (onTitle) });
    appendRows (column, programChangeA.itemComponents);
    column.insert (column.end(), { entry (offSeparator), entry (offTitle) });
    appendRows (column, programChangeB.itemComponents);
    addItemComponentsToContainer (column);
}
