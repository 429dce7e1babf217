#pragma once

#include "panels/SettingsPanelHelpers.h"

/** The MIDI page of an API zone: the index by which outside software
    addresses the zone. Indexes that API zones of the project already use,
    this zone's own included, are greyed in the list; the zone's own index
    stays selected. The number of fingers and the finger data rate are bound
    but never shown. */
class APIZoneMidiPanel final : public SettingsPanel
{
public:
    APIZoneMidiPanel (SideInfoPanel& sideInfoPanel, PadLayout& padLayout);

    void updateAllElementStates() override;
    /** Only a change of a zone index or of an enabled flag refreshes the
        greyed indexes. */
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    /** Greys the indexes the project's API zones use and nothing else. */
    void updateHideShowItems() override;
    void resized() override;

    ListSelectorItem& getZoneIndexItem() noexcept { return zoneIndexItem; }

private:
    ListSelectorItem zoneIndexItem { "", nullptr, ItemComponent::Type::main };
    ListSelectorItem maxNumFingersItem { "", nullptr, ItemComponent::Type::main };
    SliderItem fingerDataRateItem { "", nullptr, ItemComponent::Type::main };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (APIZoneMidiPanel)
};
