#include "panels/MidiSettingsPanel_presets.h"

#include "app/TextTables.h"

#include <tree/ValueTreeStruct_v4.h>

#include <string>
#include <utility>

namespace
{
using PC = vt_struct::v4::ButtonProgramChangeAttributesInterface;
using Record = data_structure::v4::GridElement::ButtonAttributes::ButtonProgramChangeAttributes;

constexpr int kPresetBankMSB = 127;
constexpr int kLayoutBankLSB = 1;
constexpr int kProjectBankLSB = 2;

/** The five properties of one message. */
struct Message
{
    PropertyHolderBase& bankInvalid;
    PropertyHolderBase& bankMSB;
    PropertyHolderBase& bankLSB;
    PropertyHolderBase& programDisabled;
    PropertyHolderBase& program;
};

const Message onMessage { PC::propBankInvalid_A, PC::propBankMSB_A, PC::propBankLSB_A, PC::propProgram_A_disabled, PC::propProgram_A };
const Message offMessage { PC::propBankInvalid_B, PC::propBankMSB_B, PC::propBankLSB_B, PC::propProgram_B_disabled, PC::propProgram_B };

/** One message as the controller reads it: flags 0 or 1, values 7 bits. */
struct Stored
{
    int bankInvalid, bankMSB, bankLSB, programDisabled, program;
};

Stored storedOf (const Record& r, ProgramChangePresetSection::Carrier carrier)
{
    if (carrier == ProgramChangePresetSection::Carrier::onMessage)
        return { r.bankInvalid_A, r.bankMSB_A, r.bankLSB_A, r.program_A_disabled, r.program_A };

    return { r.bankInvalid_B, r.bankMSB_B, r.bankLSB_B, r.program_B_disabled, r.program_B };
}

/** Writes through the descriptor; true when the stored value changed. */
bool writeReportingChange (PropertyHolderBase& property, juce::ValueTree& node, int value, juce::UndoManager* undo)
{
    const auto before = node[property.getProperty()];
    property.setValueIntToTree (node, value, undo, false);
    return node[property.getProperty()] != before;
}

bool selectedValue (const ListSelectorItem& list, int& value)
{
    std::string text;
    return list.getCurrentTextAndValue (value, text);
}
} // namespace

ProgramChangePresetSection::ProgramChangePresetSection (Carrier carrierMessage)
    : carrier (carrierMessage)
{
    presetItem.setLabelText ("Preset", ItemComponent::Type::main);
    presetItem.addItems (SettingsPanelUtils::pcPresetListItems);
    targetLayoutItem.setLabelText ("Target Layout", ItemComponent::Type::main);
    targetLayoutItem.addItems (SettingsPanelUtils::layoutNumberListItems);
    targetProjectItem.setLabelText ("Target Project", ItemComponent::Type::main);
    targetProjectItem.addItems (SettingsPanelUtils::projectNumberListItems);
}

void ProgramChangePresetSection::addTo (juce::Component& container,
                                        SettingsPanel& page,
                                        std::function<void()> presetChosen,
                                        std::function<void()> targetChosen)
{
    midi_page_helpers::addSection (container, presetSeparator, presetTitle);
    container.addAndMakeVisible (presetItem);
    container.addAndMakeVisible (targetLayoutItem);
    container.addAndMakeVisible (targetProjectItem);

    page.addHelp (presetItem, HelperText::buttonProgramChangePresetHelpText);
    page.addHelp (targetLayoutItem, HelperText::buttonProgramChangeTargetLayoutHelpText);
    page.addHelp (targetProjectItem, HelperText::buttonProgramChangeTargetProjectHelpText);

    presetItem.setValueChangedCallback ([presetChosen] (const juce::String&, const int&)
                                        { presetChosen(); });
    for (auto* target : { &targetLayoutItem, &targetProjectItem })
        target->setValueChangedCallback ([targetChosen] (const juce::String&, const int&)
                                         { targetChosen(); });
}

bool ProgramChangePresetSection::isMessageFlag (const juce::Identifier& property)
{
    for (auto* flag : { &PC::propBankInvalid_A, &PC::propProgram_A_disabled, &PC::propBankInvalid_B, &PC::propProgram_B_disabled })
        if (property == flag->getProperty())
            return true;

    return false;
}

void ProgramChangePresetSection::appendTo (midi_page_helpers::Column& column)
{
    using midi_page_helpers::entry;
    column.insert (column.end(), { entry (presetSeparator), entry (presetTitle), entry (presetItem), entry (targetLayoutItem), entry (targetProjectItem) });
}

bool ProgramChangePresetSection::applyPreset (juce::ValueTree node, juce::UndoManager* undo)
{
    int preset = 0;
    if (! selectedValue (presetItem, preset))
        return false;

    // The targets are read before anything is written: every write makes the
    // page check the preset again, which may select other targets.
    const auto& sent = carrier == Carrier::onMessage ? onMessage : offMessage;
    bool changed = false;

    if (preset == layoutChangePreset || preset == projectChangePreset)
    {
        int target = 0;
        if (! selectedValue (preset == layoutChangePreset ? targetLayoutItem : targetProjectItem, target))
            return false;

        const auto sendsOn = carrier == Carrier::onMessage ? 0 : 1;
        changed |= writeReportingChange (onMessage.bankInvalid, node, sendsOn, undo);
        changed |= writeReportingChange (onMessage.programDisabled, node, sendsOn, undo);
        changed |= writeReportingChange (offMessage.bankInvalid, node, 1 - sendsOn, undo);
        changed |= writeReportingChange (offMessage.programDisabled, node, 1 - sendsOn, undo);
        changed |= writeReportingChange (sent.bankMSB, node, kPresetBankMSB, undo);
        changed |= writeReportingChange (sent.bankLSB, node, preset == layoutChangePreset ? kLayoutBankLSB : kProjectBankLSB, undo);
        changed |= writeReportingChange (sent.program, node, target, undo);
        return changed;
    }

    for (const auto* message : { &onMessage, &offMessage })
    {
        changed |= writeReportingChange (message->bankInvalid, node, 1, undo);
        changed |= writeReportingChange (message->programDisabled, node, 1, undo);
    }

    for (const auto* message : { &onMessage, &offMessage })
        for (auto* value : { &message->bankMSB, &message->bankLSB, &message->program })
            changed |= writeReportingChange (*value, node, 0, undo);

    return changed;
}

void ProgramChangePresetSection::checkPreset (const juce::ValueTree& node)
{
    Record record;
    PC::createDataStruct (node, record);
    const auto stored = storedOf (record, carrier);

    targetProjectItem.setValue (stored.program, juce::dontSendNotification);
    targetLayoutItem.setValue (stored.program, juce::dontSendNotification);

    const auto sendsBankAndProgram = stored.bankInvalid == 0 && stored.programDisabled == 0 && stored.bankMSB == kPresetBankMSB;
    auto preset = disabledPreset;

    if (sendsBankAndProgram && stored.bankLSB == kLayoutBankLSB && stored.program < (int) SettingsPanelUtils::layoutNumberListItems.size())
        preset = layoutChangePreset;
    else if (sendsBankAndProgram && stored.bankLSB == kProjectBankLSB && stored.program < (int) SettingsPanelUtils::projectNumberListItems.size())
        preset = projectChangePreset;

    presetItem.setValue (preset, juce::dontSendNotification);
    targetLayoutItem.showItemComponent (preset == layoutChangePreset);
    targetProjectItem.showItemComponent (preset == projectChangePreset);
}

//==============================================================================
ProgramChangeMessageRows::ProgramChangeMessageRows (ProgramChangePresetSection::Carrier carrier)
    : presets (carrier)
{
}

void ProgramChangeMessageRows::addTo (juce::Component& container,
                                      SettingsPanel& page,
                                      std::function<void()> presetChosen,
                                      std::function<void()> targetChosen)
{
    presets.addTo (container, page, std::move (presetChosen), std::move (targetChosen));

    midi_page_helpers::addSection (container, onSeparator, onTitle);
    for (auto* row : programChangeA.itemComponents)
        container.addAndMakeVisible (row);

    midi_page_helpers::addSection (container, offSeparator, offTitle);
    for (auto* row : programChangeB.itemComponents)
        container.addAndMakeVisible (row);
}

void ProgramChangeMessageRows::bind (juce::ValueTree node, juce::UndoManager* undo)
{
    programChangeA.updateAllElementStates (node, undo);
    programChangeB.updateAllElementStates (node, undo);
}

void ProgramChangeMessageRows::updateShownRows (juce::ValueTree node)
{
    programChangeA.updateHideShowItems (node);
    programChangeB.updateHideShowItems (node);
}

void ProgramChangeMessageRows::appendTo (midi_page_helpers::Column& column)
{
    using midi_page_helpers::entry;
    presets.appendTo (column);
    column.insert (column.end(), { entry (onSeparator), entry (onTitle) });
    midi_page_helpers::appendRows (column, programChangeA.itemComponents);
    column.insert (column.end(), { entry (offSeparator), entry (offTitle) });
    midi_page_helpers::appendRows (column, programChangeB.itemComponents);
}
