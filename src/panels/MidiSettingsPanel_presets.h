#pragma once

#include "panels/MidiSettingsPanel_helpers.h"

#include <functional>

/** The "Button Preset" section of the program-change pages: a "Preset" list
    and two target lists that fill one of the two program-change messages of
    a "ButtonProgramChangeAttributes" node (the carrier) so that it switches
    the controller to another layout (bank select 127 / 1) or project
    (127 / 2), and recognise those settings when the carrier holds them.

    The lists write no property themselves; the page runs applyPreset after
    a user choice and checkPreset after every change of the node. */
class ProgramChangePresetSection
{
public:
    /** Which message carries a preset; a preset switches the other one off. */
    enum class Carrier
    {
        onMessage, ///< the "_A" properties
        offMessage ///< the "_B" properties
    };

    enum Preset
    {
        disabledPreset = 0,
        layoutChangePreset = 1,
        projectChangePreset = 2
    };

    explicit ProgramChangePresetSection (Carrier carrier);

    /** Adds the divider, the title and the three lists to the page's column,
        attaches their help and makes a choice in "Preset" run presetChosen
        and one in a target list run targetChosen. */
    void addTo (juce::Component& container,
                SettingsPanel& page,
                std::function<void()> presetChosen,
                std::function<void()> targetChosen);
    void appendTo (midi_page_helpers::Column& column);

    /** Writes the properties the chosen preset stands for, with the chosen
        target, through undo. Without a chosen preset, or a change preset
        without a chosen target, nothing is written. Returns true when a
        property changed. */
    bool applyPreset (juce::ValueTree node, juce::UndoManager* undo);

    /** True for the four flags that switch a message's bank or program. */
    static bool isMessageFlag (const juce::Identifier& property);

    /** Shows the preset the carrier holds, with its target list; the target
        lists follow the carrier's program when they have an item for it. */
    void checkPreset (const juce::ValueTree& node);

    SeperatorSection presetSeparator;
    TitleSection presetTitle { "Button Preset", false, false };
    ListSelectorItem presetItem { "", nullptr, ItemComponent::Type::main };
    ListSelectorItem targetLayoutItem { "", nullptr, ItemComponent::Type::main };
    ListSelectorItem targetProjectItem { "", nullptr, ItemComponent::Type::main };

private:
    const Carrier carrier;
};

/** The preset section followed by the ON message (A) and the OFF message (B),
    as the program-change pages of buttons and footswitches show them, all
    bound to one "ButtonProgramChangeAttributes" node. */
struct ProgramChangeMessageRows
{
    explicit ProgramChangeMessageRows (ProgramChangePresetSection::Carrier carrier);

    /** Adds the preset section and both messages to the page's column; the
        callbacks are those of ProgramChangePresetSection::addTo. */
    void addTo (juce::Component& container,
                SettingsPanel& page,
                std::function<void()> presetChosen,
                std::function<void()> targetChosen);
    /** Binds both messages' rows to the node. */
    void bind (juce::ValueTree node, juce::UndoManager* undo);
    /** Shows each message's bank and program rows while they are sent. */
    void updateShownRows (juce::ValueTree node);
    /** Appends the preset section and both messages. */
    void appendTo (midi_page_helpers::Column& column);

    ProgramChangePresetSection presets;
    SeperatorSection onSeparator;
    TitleSection onTitle { "ON Program Change", false, false };
    ProgramChangeAItemStruct programChangeA;
    SeperatorSection offSeparator;
    TitleSection offTitle { "OFF Program Change", false, false };
    ProgramChangeBItemStruct programChangeB;
};
