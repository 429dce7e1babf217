#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>
#include <memory>

namespace quavix
{
/** One MIDI port as the system lists it. The identifier opens the port and
    tells two ports apart; the name is only for matching. */
struct MidiPortInfo
{
    juce::String name;
    juce::String identifier;

    bool operator== (const MidiPortInfo& other) const { return name == other.name && identifier == other.identifier; }
};

class MidiInputPort;

/** Receives the messages of an open input, on the thread that delivers them
    (the system's MIDI thread for the real ports). */
class MidiInputPortCallback
{
public:
    virtual ~MidiInputPortCallback() = default;
    virtual void handleIncomingMidiMessage (MidiInputPort* source, const juce::MidiMessage& message) = 0;
};

/** An open MIDI input. It delivers nothing until started; destroying it stops
    it first. */
class MidiInputPort
{
public:
    virtual ~MidiInputPort() = default;
    virtual const MidiPortInfo& getInfo() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
};

/** An open MIDI output. */
class MidiOutputPort
{
public:
    virtual ~MidiOutputPort() = default;
    virtual const MidiPortInfo& getInfo() const = 0;
    /** Hands the message to the port at once. False when it reached no
        port: the port has gone from the system, or refused the message. */
    virtual bool sendMessageNow (const juce::MidiMessage& message) = 0;
};

/** The MIDI ports of the system: the one seam between the device link and the
    operating system's MIDI service. Opening answers nullptr when the port
    cannot be opened. */
class MidiPortLayer
{
public:
    virtual ~MidiPortLayer() = default;

    virtual juce::Array<MidiPortInfo> getAvailableInputs() = 0;
    virtual juce::Array<MidiPortInfo> getAvailableOutputs() = 0;
    virtual std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, MidiInputPortCallback* callback) = 0;
    virtual std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) = 0;
};

/** The ports of the system through juce::MidiInput and juce::MidiOutput. */
class JuceMidiPortLayer final : public MidiPortLayer
{
public:
    JuceMidiPortLayer() = default;

    juce::Array<MidiPortInfo> getAvailableInputs() override;
    juce::Array<MidiPortInfo> getAvailableOutputs() override;
    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, MidiInputPortCallback* callback) override;
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override;

    /** One shared instance; it holds no state of its own. */
    static JuceMidiPortLayer& getInstance();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JuceMidiPortLayer)
};
} // namespace quavix
