#pragma once

#include "panels/SettingsPanelHelpers.h"

/** The appearance page of selections without appearance settings: an empty
    rounded panel. Loading an element into it changes nothing. */
class DefaultAppearancePanel final : public SettingsPanel
{
public:
    DefaultAppearancePanel (SideInfoPanel& sideInfoPanel, PadLayout& padLayout);

    void resized() override;
    void updateAllElementStates() override {}
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}
    void updateHideShowItems() override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DefaultAppearancePanel)
};
