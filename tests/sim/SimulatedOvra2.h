#pragma once

#include "sim/InMemoryMidiPort.h"
#include "sim/SimPortLayer.h"
#include "sim/SimulatedController.h"

#include <model/version.h>

#include <deque>
#include <string>
#include <vector>

namespace sim
{
/**
    The whole controller as the device link meets it: its MIDI ports appear
    in and vanish from a SimPortLayer, it answers the status, identity,
    data-format version and commit requests, runs its firmware or its boot
    loader, and hands every File Dump message to a SimulatedController (which
    also serves the settings file and layouts from its stored files).

    It also plays the music software on the other side of the bridge ports.

    Nothing moves until pump() is called: messages from the editor are queued
    and answered there, and answers travel back on an InMemoryMidiPort, so
    faults (delay, drop, ...) can be set on the way to the editor.
*/
class SimulatedOvra2
{
public:
    using Version = data_structure::v1::Version;

    struct PortPair
    {
        juce::String inputName, inputId, outputName, outputId;
        bool answers = true;
    };

    static PortPair firmwarePorts() { return { "Ovra 2", "ovra-in", "Ovra 2", "ovra-out" }; }
    static PortPair editorPorts() { return { "Ovra 2 (Vek)", "vek-in", "Ovra 2 (Vek)", "vek-out" }; }
    static PortPair bootloaderPorts() { return { "Ovra 2 Bootloader", "boot-in", "Ovra 2 Bootloader", "boot-out" }; }
    static PortPair mpePorts() { return { "Ovra 2 MPE", "mpe-in", "Ovra 2 MPE", "mpe-out" }; }

    SimulatedOvra2 (SimPortLayer& ports, ManualClock& clock);

    /** Lists the pairs (in this order) and runs the firmware, or the boot
        loader when inBootloader is set. */
    void plugIn (std::vector<PortPair> pairs = { firmwarePorts() }, bool inBootloader = false);
    /** Every port of the controller vanishes, with the messages on their way
        and the File Dump transfers in progress. */
    void unplug();
    /** The controller's ports are listed under another name and the same
        identifiers: renamed in the system's MIDI set-up, or the boot loader
        coming up where the firmware's ports were. Open ports stay open. */
    void renamePorts (const juce::String& name);

    Version firmware { 'V', 1, 2, 0, {} };
    Version submodule { 'V', 3, 0, 0, {} };
    std::string commit = "5900cb21";
    bool answersIdentity = true;
    bool answersSubmodule = true;

    /** The settings file it sends when asked (18 bytes for a good one). */
    void setSettingsFile (Bytes bytes) { files.storeFile ("SET_", std::move (bytes)); }

    SimulatedController& fileDump() noexcept { return files; }
    /** The way back to the editor, for faults. */
    InMemoryMidiPort& toEditor() noexcept { return answers; }
    /** The way from the editor to the File Dump side, for faults. */
    InMemoryMidiPort& fromEditor() noexcept { return dumpIn; }

    /** Every message the editor sent to the controller, in order. */
    const std::vector<Bytes>& received() const noexcept { return log; }
    int countReceived (const Bytes& message) const;

    /** Messages the boot loader took in (everything but status requests),
        in order, and the number of reboot-for-update requests obeyed. */
    const std::vector<Bytes>& firmwareReceived() const noexcept { return firmwareLog; }
    int rebootsForUpdate() const noexcept { return reboots; }

    /** Sends a message on the controller's current input, as if played. */
    void play (const Bytes& message);

    // Music software on the bridge ports.
    void addBridgePorts();
    void removeBridgePorts();
    bool sendFromDaw (const Bytes& message);
    const std::vector<Bytes>& receivedByDaw() const noexcept { return dawLog; }

    /** Handles what the editor sent and delivers what is due both ways; true
        when anything moved. */
    bool pump();
    void tick() { files.tick(); }

private:
    void handle (const PortPair& pair, const Bytes& message);
    void listPorts (const PortPair& pair);
    void reply (const Bytes& message) { answers.send (message); }

    SimPortLayer& ports;
    InMemoryMidiPort dumpIn, answers;
    SimulatedController files;

    std::vector<PortPair> pairs;
    bool bootloader = false;
    juce::String replyInputId;
    std::deque<std::pair<juce::String, Bytes>> inbox;
    std::vector<Bytes> log, dawLog, firmwareLog;
    int reboots = 0;
};
} // namespace sim
