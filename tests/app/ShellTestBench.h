#pragma once

#include "app/RecordingDialogs.h"
#include "sim/SimPortLayer.h"
#include "sim/SimulatedOvra2.h"

#include <app/ProjectManager.h>
#include <app/ProjectPullPopup.h>

/** A project manager on a device link over simulated ports (no controller
    plugged in unless a test plugs it), with recorded alerts and dialogs. */
struct ShellTestBench
{
    RecordingAlerts alerts;
    ScriptedFileChooser chooser;
    sim::ManualClock clock;
    sim::SimPortLayer ports;
    sim::SimulatedOvra2 ovra { ports, clock };
    ProjectPullPopup popup;
    ProjectManager manager { link, popup };
    MidiSysexInterface link { nullptr, manager, ports, [this]
                              { return clock.now(); } };
};

/** Version records as the device link reports them. */
inline data_structure::v1::Version dataVersion (std::uint8_t major)
{
    return { 'V', major, 0, 0, { 'a', 'b', 'c', 'd', 'e', 'f', '0', '1' } };
}
