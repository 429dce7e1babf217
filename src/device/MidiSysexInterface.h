#pragma once

#include "FileTransferManager.h"
#include "MidiPortLayer.h"
#include "model/version.h"
#include "ovra_touch_global_settings.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class CreationComponent;

/** The controller's state. */
enum class OvraStatus : std::uint8_t
{
    Disconnected = 0, // no controller port open, or no answer yet
    Bootloader = 1, // the controller answers from its boot loader
    Running = 2, // the controller runs its firmware
    PortNotAvailable = 3 // the controller's ports are listed but cannot be opened
};

class OvraStatusListener
{
public:
    virtual ~OvraStatusListener() = default;
    virtual void ovraTouchStatus (OvraStatus status, data_structure::v1::Version firmware) = 0;
};

class OvraSubmoduleListener
{
public:
    virtual ~OvraSubmoduleListener() = default;
    virtual void ovraSubmoduleVersion (data_structure::v1::Version version) = 0;
};

class OvraReadyForUpdateListener
{
public:
    virtual ~OvraReadyForUpdateListener() = default;
    virtual void ovraSavingLayoutDone() = 0;
};

class OvraSettingsListener
{
public:
    virtual ~OvraSettingsListener() = default;
    virtual void ovraSettingsReceived (ovra_touch_global_settings::v3::SettingsData settings) = 0;
};

/** Receives the layouts pulled from the controller (the project manager). */
class OvraLayoutReceiver
{
public:
    virtual ~OvraLayoutReceiver() = default;
    virtual void layoutReceivedFromPadRaw (std::vector<std::uint8_t> bytes, bool compressed) = 0;

    /** The header or a data packet of a layout file arrived: a layout is on
        its way, and layoutReceivedFromPadRaw follows once it is whole. */
    virtual void layoutPacketReceived() {}

    /** The transfer manager was dropped (the controller was lost or reported
        an unusable data-format version) or replaced: a send or a reception
        in flight has ended without its callbacks. Not called while the
        device link is being destroyed. */
    virtual void fileTransfersAbandoned() {}

    /** A firmware update takes the link (held) or gives it back. While it
        holds the link, nothing but the firmware may be sent: a transfer in
        flight is to be ended, on the wire, before the controller is asked
        to reboot, and none may start until the link is given back. */
    virtual void firmwareUpdateHoldsLink (bool /*held*/) {}
};

/**
    The editor's one connection to the controller.

    A 500 ms poll lists the MIDI ports, picks the controller's input and output
    by name, opens, switches and closes them, polls the controller's state and
    asks for its versions. Messages arrive on the MIDI thread, are queued under
    a lock and parsed on the message thread. While the controller runs its
    firmware and has reported a usable data-format version, a File Dump
    transfer manager exists; it is dropped when that version is lost or the
    controller leaves its firmware, and built again only for another
    version.

    MIDI passes between music software and the controller through the ports
    "DAW To Vek" and "Vek To Daw" whenever both are listed.
*/
class MidiSysexInterface final : private juce::Timer
    , private juce::AsyncUpdater
    , private quavix::MidiInputPortCallback
{
public:
    using Clock = std::function<juce::uint32()>;
    using Version = data_structure::v1::Version;

    static constexpr int pollPeriodMs = 500;
    static constexpr juce::uint32 alternativeWaitMs = 1500;
    static constexpr juce::uint32 bootloaderHoldMs = 2000;
    static constexpr juce::uint32 submoduleRepeatMs = 1000;

    /** Name fragments that pick the ports (matched case-insensitively). */
    static const char* const controllerPortName;
    static const char* const excludedPortName;
    static const char* const editorPortToken;
    static const char* const bootloaderPortName;
    static const char* const bridgeInputName;
    static const char* const bridgeOutputName;

    /** Starts the poll; the ports are found at its first tick. The clock reads
        milliseconds (the framework's millisecond counter when empty). */
    MidiSysexInterface (CreationComponent* creationComponent,
                        OvraLayoutReceiver& projectManager,
                        quavix::MidiPortLayer& ports = quavix::JuceMidiPortLayer::getInstance(),
                        Clock clock = {});
    ~MidiSysexInterface() override;

    OvraStatus getOvraStatus() const noexcept { return status; }
    bool isStatusKnown() const noexcept { return status == OvraStatus::Bootloader || status == OvraStatus::Running; }
    bool isStatusDefinite() const noexcept;
    bool isConnected() const noexcept { return midiOutput != nullptr; }

    Version getFirmwareVersion() const noexcept { return firmwareVersion; }
    Version getSubmoduleVersion() const noexcept { return submoduleVersion; }

    /** Empty until the controller, running its firmware, has reported a usable
        data-format version; callers test it before use. */
    std::unique_ptr<quavix::FileTransferManager>& getFileTransferMgr() noexcept { return fileTransferMgr; }

    /** Sends to the controller output when it is open and still listed.
        True when the message was handed to the controller's port; false
        when it reached no port and was dropped. */
    bool sendToOutputs (const juce::MidiMessage& message);

    /** The firmware update takes the link before it reboots the controller
        (the project manager ends what it sends) and gives it back when the
        update has ended, successfully or not. */
    void setFirmwareUpdateRunning (bool running);

    void setOvraTouchStatus (OvraStatus newStatus);
    void setOvraTouchVersion (Version version);
    /** Takes up to 8 characters as the firmware commit; a shorter text is
        padded with '-'. */
    void setOvraTouchGitHash (std::string_view text);
    void setOvraTouchSubmoduleVersion (Version version);
    void setFileTransferMgr (Version version);
    void fetchOvraTouchVersion();

    void addOvraStatusListener (OvraStatusListener*);
    void removeOvraStatusListener (OvraStatusListener*);
    void addOvraSubmoduleListener (OvraSubmoduleListener*);
    void removeOvraSubmoduleListener (OvraSubmoduleListener*);
    void addOvraUpdateReadyListener (OvraReadyForUpdateListener*);
    void removeOvraUpdateReadyListener (OvraReadyForUpdateListener*);
    void addOvraSettingsListener (OvraSettingsListener*);
    void removeOvraSettingsListener (OvraSettingsListener*);

    /** Tells the ready-for-update listeners that the backup is saved. */
    void startUpdateWhenReady();

    /** The poll. */
    void timerCallback() override;
    /** Parses the queued messages (message thread). */
    void handleAsyncUpdate() override;
    /** MIDI thread: queues controller messages and forwards bridge traffic. */
    void handleIncomingMidiMessage (quavix::MidiInputPort* source, const juce::MidiMessage& message) override;

    bool hasPendingMessages() const;

private:
    struct Choice;

    juce::uint32 now() const;
    Choice choosePorts (const juce::Array<quavix::MidiPortInfo>& inputs, const juce::Array<quavix::MidiPortInfo>& outputs) const;
    void pollBridge (const juce::Array<quavix::MidiPortInfo>& inputs, const juce::Array<quavix::MidiPortInfo>& outputs);
    void pollConnection (const Choice& choice);
    void pollSubmoduleRequest (juce::uint32 t);
    void notifyIfPending();

    bool openControllerPorts (const quavix::MidiPortInfo& input, const quavix::MidiPortInfo& output);
    void installInput (std::unique_ptr<quavix::MidiInputPort>& member, std::unique_ptr<quavix::MidiInputPort> port);
    void installOutput (std::unique_ptr<quavix::MidiOutputPort>& member, std::unique_ptr<quavix::MidiOutputPort> port);
    bool openControllerInput (const juce::String& identifier);
    bool openControllerOutput (const juce::String& identifier);
    void closeControllerInput();
    void closeControllerOutput();
    void closeControllerPorts();
    void becomePortNotAvailable();
    void loseController();
    void deliverSettings (const std::vector<std::uint8_t>& bytes, int submoduleMajor);
    /** Destroys the transfer manager, if any, and tells the project manager. */
    void dropFileTransferMgr();

    juce::Array<OvraStatusListener*> statusListeners;
    juce::Array<OvraSubmoduleListener*> submoduleListeners;
    juce::Array<OvraReadyForUpdateListener*> updateReadyListeners;
    juce::Array<OvraSettingsListener*> settingsListeners;

    std::unique_ptr<quavix::FileTransferManager> fileTransferMgr;
    // The data-format version the transfer manager, while there is one, was built for.
    Version fileTransferMgrVersion = Version::empty();
    bool firmwareUpdateRunning = false;

    CreationComponent* creationComponent;
    OvraLayoutReceiver& projectManager;
    quavix::MidiPortLayer& ports;
    Clock clock;

    juce::CriticalSection midiLock;
    juce::Array<juce::MidiMessage> queue;

    std::unique_ptr<quavix::MidiInputPort> midiInput;
    std::unique_ptr<quavix::MidiOutputPort> midiOutput;
    std::unique_ptr<quavix::MidiInputPort> bridgeInput;
    std::unique_ptr<quavix::MidiOutputPort> bridgeOutput;

    bool notifyPending = false;
    OvraStatus status = OvraStatus::Disconnected;
    Version firmwareVersion = Version::empty();
    Version submoduleVersion = Version::empty();

    bool submoduleRequestPending = false;
    bool submoduleSettled = false;
    // Start times of the waits, empty while a wait is not running.
    std::optional<juce::uint32> submoduleRequestTime;
    juce::uint8 submoduleRetries = 0;

    std::optional<juce::uint32> statusWaitStart;
    bool alternativeTried = false;

    std::optional<juce::uint32> bootloaderWaitStart;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiSysexInterface)
};
