#include "MidiSysexInterface.h"

#include "midi_parsing.h"
#include "midi_parsing_ovra_2.h"

#include <algorithm>
#include <optional>
#include <utility>

using quavix::MidiPortInfo;

const char* const MidiSysexInterface::controllerPortName = "Ovra 2";
const char* const MidiSysexInterface::excludedPortName = "MPE";
#if JUCE_WINDOWS
const char* const MidiSysexInterface::editorPortToken = "2 (Ovra 2)";
#else
const char* const MidiSysexInterface::editorPortToken = "(Vek)";
#endif
const char* const MidiSysexInterface::bootloaderPortName = "Bootloader";
const char* const MidiSysexInterface::bridgeInputName = "DAW To Vek";
const char* const MidiSysexInterface::bridgeOutputName = "Vek To Daw";

namespace
{
using Version = data_structure::v1::Version;

bool numbersBelow80 (const Version& v) noexcept
{
    return static_cast<unsigned char> (v.prefix) < 0x80 && v.major < 0x80 && v.minor < 0x80 && v.patch < 0x80;
}

/** Above 1.1.1: the firmware that offers the editor port. */
bool isAbove111 (const Version& v) noexcept
{
    if (v.major != 1)
        return v.major > 1;
    if (v.minor != 1)
        return v.minor > 1;
    return v.patch > 1;
}

bool isListed (const juce::Array<quavix::MidiPortInfo>& list, const juce::String& identifier)
{
    return std::any_of (list.begin(), list.end(), [&] (const quavix::MidiPortInfo& p)
                        { return p.identifier == identifier; });
}

/** True once ms have passed since start. The millisecond counter wraps
    (and may read 0 at start-up), so the distance is taken modulo 2^32: a
    wait is measured correctly across 0 as long as it is shorter than the
    counter's period. */
bool hasElapsed (const std::optional<juce::uint32>& start, juce::uint32 t, juce::uint32 ms) noexcept
{
    return start.has_value() && static_cast<juce::uint32> (t - *start) >= ms;
}

template <typename ListenerArray, typename Call>
void callEach (const ListenerArray& listeners, Call&& call)
{
    // A copy, so that a listener may remove itself.
    const auto copy = listeners;
    for (auto* l : copy)
        call (*l);
}
} // namespace

struct MidiSysexInterface::Choice
{
    std::optional<MidiPortInfo> input, output, alternativeInput, alternativeOutput;
    bool bootloaderOnly = false;
};

MidiSysexInterface::MidiSysexInterface (CreationComponent* creation, OvraLayoutReceiver& projectManagerIn, quavix::MidiPortLayer& portLayer, Clock clockIn)
    : creationComponent (creation)
    , projectManager (projectManagerIn)
    , ports (portLayer)
    , clock (std::move (clockIn))
{
    juce::ignoreUnused (creationComponent);
    startTimer (pollPeriodMs);
}

MidiSysexInterface::~MidiSysexInterface()
{
    {
        const juce::ScopedLock sl (midiLock);
        queue.clear();
    }
    stopTimer();
    cancelPendingUpdate();
    closeControllerPorts();
    installInput (bridgeInput, nullptr);
    installOutput (bridgeOutput, nullptr);
    fileTransferMgr.reset();
}

juce::uint32 MidiSysexInterface::now() const
{
    return clock ? clock() : juce::Time::getMillisecondCounter();
}

bool MidiSysexInterface::isStatusDefinite() const noexcept
{
    return status == OvraStatus::Disconnected
           || status == OvraStatus::Bootloader
           || (status == OvraStatus::Running && firmwareVersion.isValid());
}

//==============================================================================
bool MidiSysexInterface::sendToOutputs (const juce::MidiMessage& message)
{
    if (midiOutput == nullptr)
        return false;

    // Listing asks the system and may take a while, so it is done before the
    // lock. The send itself is made under the lock: the MIDI thread forwards
    // bridge traffic to the same output, and a system output is not safe to
    // use from two threads at once.
    const auto outputs = ports.getAvailableOutputs();

    const juce::ScopedLock sl (midiLock);
    return midiOutput != nullptr && outputs.contains (midiOutput->getInfo()) && midiOutput->sendMessageNow (message);
}

void MidiSysexInterface::setFirmwareUpdateRunning (bool running)
{
    if (std::exchange (firmwareUpdateRunning, running) != running)
        projectManager.firmwareUpdateHoldsLink (running);
}

void MidiSysexInterface::fetchOvraTouchVersion()
{
    sendToOutputs (ovra_2::identityRequest());
}

//==============================================================================
void MidiSysexInterface::setOvraTouchStatus (OvraStatus newStatus)
{
    if (newStatus != OvraStatus::Running)
    {
        submoduleSettled = false;
        submoduleRetries = 0;
        submoduleRequestTime.reset();

        // Files are exchanged only with the controller's firmware: one that
        // is told to reboot, or answers from its boot loader, gets none.
        dropFileTransferMgr();
    }
    status = newStatus;
    firmwareVersion = Version::empty();
    submoduleVersion = Version::empty();
    notifyPending = true;
}

void MidiSysexInterface::setOvraTouchVersion (Version version)
{
    // A zero commit byte makes the version count as known before its commit arrives.
    version.commit[0] = 0;
    firmwareVersion = version;

    if (status < OvraStatus::Running || (status == OvraStatus::Running && numbersBelow80 (version)))
        notifyPending = true;

    if (! submoduleRequestPending)
    {
        submoduleRequestPending = true;
        submoduleRequestTime = now();
        sendToOutputs (ovra_2::submoduleVersionRequest());
    }
    sendToOutputs (ovra_2::firmwareCommitRequest());
}

void MidiSysexInterface::setOvraTouchGitHash (std::string_view text)
{
    for (size_t i = 0; i < firmwareVersion.commit.size(); ++i)
        firmwareVersion.commit[i] = i < text.size() ? text[i] : '-';
    notifyPending = true;
}

void MidiSysexInterface::setOvraTouchSubmoduleVersion (Version version)
{
    submoduleRequestPending = false;
    submoduleRequestTime.reset();
    version.commit[0] = 0;
    submoduleVersion = version;

    const bool usable = status == OvraStatus::Running && firmwareVersion.isValid() && numbersBelow80 (version);

    // The same answer again (a slow controller answers the request and its
    // repeat) changes nothing: a transfer in flight goes on with the manager
    // it started on, and nothing is asked for again.
    if (usable && fileTransferMgr != nullptr && fileTransferMgrVersion == version)
        return;

    if (usable)
    {
        submoduleSettled = true;
        submoduleRetries = 0;
        setFileTransferMgr (version);
        callEach (submoduleListeners, [this] (auto& l)
                  { l.ovraSubmoduleVersion (submoduleVersion); });
    }
    else
    {
        dropFileTransferMgr();

        callEach (submoduleListeners, [] (auto& l)
                  { l.ovraSubmoduleVersion (Version::empty()); });
    }

    if (status == OvraStatus::Running)
        sendToOutputs (ovra_2::settingsFileRequest());
}

void MidiSysexInterface::setFileTransferMgr (Version version)
{
    using quavix::FileDescription;
    using quavix::SizeRule;

    quavix::FileTable table;

    const auto layoutPacket = [this]
    { projectManager.layoutPacketReceived(); };

    for (int slot = 0; slot < 16; ++slot)
    {
        const auto digits = juce::String (slot).paddedLeft ('0', 2).toStdString();
        table["BIN LYT_" + digits] = FileDescription { [this] (std::vector<std::uint8_t> bytes)
                                                       { projectManager.layoutReceivedFromPadRaw (std::move (bytes), false); },
                                                       SizeRule::AtMost,
                                                       16384,
                                                       layoutPacket };
        table["BIN LYTC" + digits] = FileDescription { [this] (std::vector<std::uint8_t> bytes)
                                                       { projectManager.layoutReceivedFromPadRaw (std::move (bytes), true); },
                                                       SizeRule::AtMost,
                                                       16390,
                                                       layoutPacket };
    }

    table["BIN PRO_"] = FileDescription { [] (std::vector<std::uint8_t>) {}, SizeRule::AtMost, 163840 };
    table["BIN PROC"] = FileDescription { [] (std::vector<std::uint8_t>) {}, SizeRule::AtMost, 163846 };

    const int major = version.major;
    if (major >= 2 && major <= 4)
        table["BIN SET_"] = FileDescription { [this, major] (std::vector<std::uint8_t> bytes)
                                              { deliverSettings (bytes, major); },
                                              SizeRule::Exactly,
                                              ovra_touch_global_settings::recordSize };

    const bool replaced = fileTransferMgr != nullptr;
    fileTransferMgr = std::make_unique<quavix::FileTransferManager> (
        ovra_2::editorDeviceId,
        std::move (table),
        [] (std::size_t)
        { return true; },
        [this] (const std::uint8_t* data, std::size_t length)
        { return sendToOutputs (juce::MidiMessage (data, static_cast<int> (length))); },
        [this]
        { return static_cast<std::uint32_t> (now()); });
    fileTransferMgrVersion = version;

    if (replaced)
        projectManager.fileTransfersAbandoned();
}

void MidiSysexInterface::dropFileTransferMgr()
{
    if (std::exchange (fileTransferMgr, nullptr) != nullptr)
        projectManager.fileTransfersAbandoned();
}

void MidiSysexInterface::deliverSettings (const std::vector<std::uint8_t>& bytes, int submoduleMajor)
{
    if (const auto settings = ovra_touch_global_settings::settingsFromReceivedFile (bytes, submoduleMajor))
        callEach (settingsListeners, [&] (auto& l)
                  { l.ovraSettingsReceived (*settings); });
}

//==============================================================================
void MidiSysexInterface::addOvraStatusListener (OvraStatusListener* l) { statusListeners.addIfNotAlreadyThere (l); }
void MidiSysexInterface::removeOvraStatusListener (OvraStatusListener* l) { statusListeners.removeFirstMatchingValue (l); }
void MidiSysexInterface::addOvraSubmoduleListener (OvraSubmoduleListener* l) { submoduleListeners.addIfNotAlreadyThere (l); }
void MidiSysexInterface::removeOvraSubmoduleListener (OvraSubmoduleListener* l) { submoduleListeners.removeFirstMatchingValue (l); }
void MidiSysexInterface::addOvraUpdateReadyListener (OvraReadyForUpdateListener* l) { updateReadyListeners.addIfNotAlreadyThere (l); }
void MidiSysexInterface::removeOvraUpdateReadyListener (OvraReadyForUpdateListener* l) { updateReadyListeners.removeFirstMatchingValue (l); }
void MidiSysexInterface::addOvraSettingsListener (OvraSettingsListener* l) { settingsListeners.addIfNotAlreadyThere (l); }
void MidiSysexInterface::removeOvraSettingsListener (OvraSettingsListener* l) { settingsListeners.removeFirstMatchingValue (l); }

void MidiSysexInterface::startUpdateWhenReady()
{
    callEach (updateReadyListeners, [] (auto& l)
              { l.ovraSavingLayoutDone(); });
}

//==============================================================================
void MidiSysexInterface::handleIncomingMidiMessage (quavix::MidiInputPort* source, const juce::MidiMessage& message)
{
    const juce::ScopedLock sl (midiLock);

    if (source != nullptr && source == midiInput.get())
    {
        if (bridgeOutput != nullptr)
            bridgeOutput->sendMessageNow (message);

        // Only SysEx means anything to the parser; notes and clocks would
        // only fill the queue.
        if (message.isSysEx())
        {
            queue.add (message);
            triggerAsyncUpdate();
        }
    }
    else if (source != nullptr && source == bridgeInput.get())
    {
        if (midiOutput != nullptr)
            midiOutput->sendMessageNow (message);
    }
}

bool MidiSysexInterface::hasPendingMessages() const
{
    const juce::ScopedLock sl (midiLock);
    return ! queue.isEmpty();
}

void MidiSysexInterface::handleAsyncUpdate()
{
    juce::Array<juce::MidiMessage> received;
    {
        const juce::ScopedLock sl (midiLock);
        received.swapWith (queue);
    }

    for (const auto& message : received)
        M1::SystemMessage::SysEx::method (message.getRawData(), static_cast<size_t> (message.getRawDataSize()), this);
}

//==============================================================================
// Ports are swapped in and out under the lock, so the MIDI thread never sees
// one that is going away, but started, stopped and destroyed outside it: the
// system's MIDI thread may hold its own lock while it waits for ours, and
// closing a port takes that lock.
void MidiSysexInterface::installInput (std::unique_ptr<quavix::MidiInputPort>& member, std::unique_ptr<quavix::MidiInputPort> port)
{
    {
        const juce::ScopedLock sl (midiLock);
        std::swap (member, port);
    }
    if (port != nullptr)
    {
        port->stop();
        port.reset();
    }
    if (member != nullptr)
        member->start();
}

void MidiSysexInterface::installOutput (std::unique_ptr<quavix::MidiOutputPort>& member, std::unique_ptr<quavix::MidiOutputPort> port)
{
    {
        const juce::ScopedLock sl (midiLock);
        std::swap (member, port);
    }
    port.reset();
}

bool MidiSysexInterface::openControllerInput (const juce::String& identifier)
{
    auto input = ports.openInput (identifier, this);
    if (input == nullptr)
        return false;

    installInput (midiInput, std::move (input));
    return true;
}

bool MidiSysexInterface::openControllerOutput (const juce::String& identifier)
{
    auto output = ports.openOutput (identifier);
    if (output == nullptr)
        return false;

    installOutput (midiOutput, std::move (output));
    return true;
}

bool MidiSysexInterface::openControllerPorts (const MidiPortInfo& input, const MidiPortInfo& output)
{
    auto in = ports.openInput (input.identifier, this);
    if (in == nullptr)
        return false;

    auto out = ports.openOutput (output.identifier);
    if (out == nullptr)
        return false;

    installOutput (midiOutput, std::move (out));
    installInput (midiInput, std::move (in));
    return true;
}

void MidiSysexInterface::closeControllerInput()
{
    installInput (midiInput, nullptr);
}

void MidiSysexInterface::closeControllerOutput()
{
    installOutput (midiOutput, nullptr);
}

void MidiSysexInterface::closeControllerPorts()
{
    closeControllerInput();
    closeControllerOutput();
}

void MidiSysexInterface::becomePortNotAvailable()
{
    status = OvraStatus::PortNotAvailable;
    notifyPending = true;
    firmwareVersion = Version::empty();
    submoduleVersion = Version::empty();
    submoduleSettled = false;
    submoduleRetries = 0;
    submoduleRequestTime.reset();
}

void MidiSysexInterface::loseController()
{
    setOvraTouchStatus (OvraStatus::Disconnected);
    setOvraTouchSubmoduleVersion (Version::empty());

    firmwareVersion = Version::empty();
    submoduleVersion = Version::empty();
    notifyPending = true;
    status = OvraStatus::Disconnected;
    submoduleRequestPending = false;
    submoduleSettled = false;
    submoduleRequestTime.reset();
    submoduleRetries = 0;
    statusWaitStart.reset();
    alternativeTried = false;
    bootloaderWaitStart.reset();

    closeControllerPorts();
}

//==============================================================================
MidiSysexInterface::Choice MidiSysexInterface::choosePorts (const juce::Array<MidiPortInfo>& inputs, const juce::Array<MidiPortInfo>& outputs) const
{
    auto candidates = [] (const juce::Array<MidiPortInfo>& all)
    {
        juce::Array<MidiPortInfo> result;
        for (const auto& p : all)
            if (p.name.containsIgnoreCase (controllerPortName) && ! p.name.containsIgnoreCase (excludedPortName))
                result.add (p);
        return result;
    };

    const auto ins = candidates (inputs);
    const auto outs = candidates (outputs);

    Choice choice;
    if (ins.isEmpty() || outs.isEmpty())
        return choice;

    const bool preferEditorPort = status == OvraStatus::Running && firmwareVersion.isValid() && isAbove111 (firmwareVersion);

    auto pick = [preferEditorPort] (const juce::Array<MidiPortInfo>& list) -> MidiPortInfo
    {
        for (const auto& p : list)
        {
            const bool token = p.name.containsIgnoreCase (editorPortToken);
            const bool boot = p.name.containsIgnoreCase (bootloaderPortName);
            if (token == preferEditorPort && ! boot)
                return p;
        }
        for (const auto& p : list)
            if (! p.name.containsIgnoreCase (bootloaderPortName))
                return p;
        return list.getReference (0);
    };

    choice.input = pick (ins);
    choice.output = pick (outs);

    if (ins.size() >= 2 && outs.size() >= 2)
    {
        for (const auto& p : ins)
            if (p.identifier != choice.input->identifier)
            {
                choice.alternativeInput = p;
                break;
            }
        for (const auto& p : outs)
            if (p.identifier != choice.output->identifier)
            {
                choice.alternativeOutput = p;
                break;
            }
    }

    choice.bootloaderOnly = std::all_of (ins.begin(), ins.end(), [] (const MidiPortInfo& p)
                                         { return p.name.containsIgnoreCase (bootloaderPortName); });
    return choice;
}

void MidiSysexInterface::pollBridge (const juce::Array<MidiPortInfo>& inputs, const juce::Array<MidiPortInfo>& outputs)
{
    // A bridge port that has vanished is closed, so that it is opened again
    // when the music software brings it back.
    if (bridgeInput != nullptr && ! isListed (inputs, bridgeInput->getInfo().identifier))
        installInput (bridgeInput, nullptr);
    if (bridgeOutput != nullptr && ! isListed (outputs, bridgeOutput->getInfo().identifier))
        installOutput (bridgeOutput, nullptr);

    const MidiPortInfo* in = nullptr;
    const MidiPortInfo* out = nullptr;

    for (const auto& p : inputs)
        if (p.name.containsIgnoreCase (bridgeInputName))
        {
            in = &p;
            break;
        }
    for (const auto& p : outputs)
        if (p.name.containsIgnoreCase (bridgeOutputName))
        {
            out = &p;
            break;
        }

    if (in == nullptr || out == nullptr)
        return;

    if (bridgeInput == nullptr)
    {
        if (auto opened = ports.openInput (in->identifier, this))
            installInput (bridgeInput, std::move (opened));
    }

    if (bridgeOutput == nullptr)
    {
        if (auto opened = ports.openOutput (out->identifier))
            installOutput (bridgeOutput, std::move (opened));
    }
}

void MidiSysexInterface::timerCallback()
{
    const auto inputs = ports.getAvailableInputs();
    const auto outputs = ports.getAvailableOutputs();

    // One reading of the clock serves the whole tick, so that a wait started
    // in this tick never lies after the time it is compared with.
    const auto t = now();

    pollBridge (inputs, outputs);

    // A controller port that is no longer listed as it was opened went with
    // its device (unplugged, or rebooted into the boot loader), or is listed
    // under another name (renamed, or the boot loader come up under the
    // firmware's identifiers): the controller is lost, whatever was known of
    // it, and its ports are found afresh. The send reaches a port on the same
    // terms, so no port is held that nothing can be sent to.
    if ((midiInput != nullptr && ! inputs.contains (midiInput->getInfo()))
        || (midiOutput != nullptr && ! outputs.contains (midiOutput->getInfo())))
        loseController();

    const auto choice = choosePorts (inputs, outputs);

    // Status poll, and the alternative pair when the first stays silent.
    if (status == OvraStatus::Disconnected || status == OvraStatus::PortNotAvailable)
    {
        const bool bothOpen = midiInput != nullptr && midiOutput != nullptr;
        if (bothOpen && ! statusWaitStart.has_value())
            statusWaitStart = t;

        sendToOutputs (ovra_2::statusRequest());

        if (bothOpen && ! alternativeTried && hasElapsed (statusWaitStart, t, alternativeWaitMs))
        {
            alternativeTried = true;
            if (choice.alternativeInput.has_value())
            {
                closeControllerPorts();
                if (openControllerPorts (*choice.alternativeInput, *choice.alternativeOutput))
                    statusWaitStart = t;
                else
                    becomePortNotAvailable();
            }
        }
    }
    else
    {
        statusWaitStart.reset();
    }

    // Boot-loader hold: a controller that shows only its boot-loader port is
    // left alone for a while after that port first appears.
    const bool noControllerPortOpen = midiInput == nullptr && midiOutput == nullptr;
    if (choice.bootloaderOnly && noControllerPortOpen)
    {
        if (! bootloaderWaitStart.has_value())
            bootloaderWaitStart = t;
    }
    else if (! choice.bootloaderOnly && choice.input.has_value())
    {
        bootloaderWaitStart.reset();
    }
    const bool holding = bootloaderWaitStart.has_value() && ! hasElapsed (bootloaderWaitStart, t, bootloaderHoldMs);

    if (! choice.input.has_value() || holding)
    {
        if (midiInput != nullptr || midiOutput != nullptr)
            loseController();
    }
    else
    {
        pollConnection (choice);
    }

    pollSubmoduleRequest (t);
    notifyIfPending();
}

void MidiSysexInterface::pollConnection (const Choice& choice)
{
    const bool inputDiffers = midiInput != nullptr && midiInput->getInfo().identifier != choice.input->identifier;
    const bool outputDiffers = midiOutput != nullptr && midiOutput->getInfo().identifier != choice.output->identifier;

    if (inputDiffers || outputDiffers)
    {
        // A pair that fails to open is found missing at the next tick.
        if (submoduleSettled)
        {
            closeControllerPorts();
            openControllerPorts (*choice.input, *choice.output);
        }
        return;
    }

    // An output is never held without its input: the controller's answers
    // would be lost while the editor goes on sending.
    if (midiInput == nullptr && ! openControllerInput (choice.input->identifier))
    {
        closeControllerOutput();
        becomePortNotAvailable();
        return;
    }

    if (midiOutput == nullptr && ! openControllerOutput (choice.output->identifier))
    {
        closeControllerInput();

        const bool alternativeOpened = choice.alternativeInput.has_value() && choice.alternativeOutput.has_value()
                                       && openControllerPorts (*choice.alternativeInput, *choice.alternativeOutput);
        if (! alternativeOpened)
            becomePortNotAvailable();
    }
}

void MidiSysexInterface::pollSubmoduleRequest (juce::uint32 t)
{
    if (! submoduleRequestPending || ! hasElapsed (submoduleRequestTime, t, submoduleRepeatMs))
        return;

    ++submoduleRetries;
    if (submoduleRetries == 1)
    {
        submoduleRequestTime = t;
        sendToOutputs (ovra_2::submoduleVersionRequest());
        return;
    }

    submoduleRequestPending = false;
    submoduleSettled = true;
    callEach (submoduleListeners, [] (auto& l)
              { l.ovraSubmoduleVersion (Version::empty()); });
}

void MidiSysexInterface::notifyIfPending()
{
    if (! notifyPending || ! isStatusDefinite())
        return;

    notifyPending = false;
    callEach (statusListeners, [this] (auto& l)
              { l.ovraTouchStatus (status, firmwareVersion); });
}
