/*
 * Each settings record received replaces the stored one whole; the constructor does not register
 * the object as a listener.
 */
#include "OvraSettingsManager.h"

OvraSettingsManager::OvraSettingsManager (OvraUpdatePanel& gui, MidiSysexInterface& link)
    : updateGui (gui)
    , device (link)
{
    juce::ignoreUnused (updateGui, device);
}

void OvraSettingsManager::ovraSettingsReceived (ovra_touch_global_settings::v3::SettingsData received)
{
    settings = received;
}
