#pragma once

#include "panels/ButtonMidiPanelFrame.h"
#include "panels/MidiSettingsPanel_presets.h"

/** "TUNE" page of a program-change button: message A, sent on activation
    (ON), and message B, sent on deactivation (OFF), each a program change
    with an optional bank select.

    Presets fill the messages for a purpose: "Layout Change" and "Project
    Change" make message B switch the controller to one of eight layouts or
    projects, "Disabled" clears both messages. The preset is not stored: the
    page recognises it in message B each time the element or its tree
    changes, and shows the matching target list. */
class ButtonProgramChangeMidiPanel final : public ButtonMidiPanelFrame,
                                           public ProgramChangeMessageRows
{
public:
    ButtonProgramChangeMidiPanel (SideInfoPanel& sideInfoPanel, PadLayout& padLayout);

    void updateAllElementStates() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void updateHideShowItems() override;
    void resized() override;

    /** The preset list's callback: applies the chosen preset. */
    void presetSelectorChanged (const juce::String& text, const int& value);

    /** Writes the messages of the preset shown in the preset list, with the
        target shown in its target list, through the undo manager. Without a
        chosen target nothing is written. Either way the preset list ends up
        showing the preset that the stored messages hold. */
    void applyPreset();

    /** Shows the preset that message B holds, and its target list. */
    void checkPreset();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonProgramChangeMidiPanel)
};
