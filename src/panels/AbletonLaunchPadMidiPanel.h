#pragma once

#include "panels/SettingsPanelHelpers.h"

/** The MIDI page of an Ableton ZavoRiv grid: its zoom, "Small" or "Large". */
class AbletonLaunchPadMidiPanel final : public SettingsPanel
{
public:
    AbletonLaunchPadMidiPanel (SideInfoPanel& sideInfoPanel, PadLayout& padLayout);

    void updateAllElementStates() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}
    void updateHideShowItems() override {}
    void resized() override;

    ListSelectorItem& getZoomItem() noexcept { return zoomItem; }

private:
    ListSelectorItem zoomItem { "", nullptr, ItemComponent::Type::main };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AbletonLaunchPadMidiPanel)
};
