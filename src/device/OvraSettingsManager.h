#pragma once

#include "MidiSysexInterface.h"

/** The firmware-update panel as the settings manager knows it. The panel
    lives in a higher layer and implements this; the settings manager only
    keeps the reference for now. */
class OvraUpdatePanel
{
public:
    virtual ~OvraUpdatePanel() = default;
};

/** Keeps the controller's latest global settings record, starting from the
    defaults until the controller has sent its own. */
class OvraSettingsManager final : public OvraSettingsListener
{
public:
    /** Neither object is used yet; they are kept for the firmware panel's
        needs. */
    OvraSettingsManager (OvraUpdatePanel& updateGui, MidiSysexInterface& device);

    void ovraSettingsReceived (ovra_touch_global_settings::v3::SettingsData settings) override;

    const ovra_touch_global_settings::v3::SettingsData& getSettings() const noexcept { return settings; }

private:
    OvraUpdatePanel& updateGui;
    MidiSysexInterface& device;
    ovra_touch_global_settings::v3::SettingsData settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OvraSettingsManager)
};
