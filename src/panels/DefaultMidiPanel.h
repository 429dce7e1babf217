#pragma once

#include "panels/SettingsPanelHelpers.h"

/** The MIDI page of elements that have no MIDI settings of their own: an
    empty rounded panel. Loading an element into it changes nothing. */
class DefaultMidiPanel final : public SettingsPanel
{
public:
    DefaultMidiPanel (SideInfoPanel& sideInfoPanel, PadLayout& padLayout);

    void resized() override;
    void updateAllElementStates() override {}
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}
    void updateHideShowItems() override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DefaultMidiPanel)
};
