/*
 * Adapts JUCE's MIDI devices to the port interfaces. Listing copies each device's name and
 * identifier; opening takes an identifier and returns a port object that owns the opened device
 * and keeps the name it was listed under. Incoming messages go from JUCE to the input port, which
 * hands them on to the callback given at opening.
 */
#include "MidiPortLayer.h"

namespace quavix
{
namespace
{
    juce::Array<MidiPortInfo> toPortInfos (const juce::Array<juce::MidiDeviceInfo>& devices)
    {
        juce::Array<MidiPortInfo> result;
        for (const auto& device : devices)
            result.add ({ device.name, device.identifier });
        return result;
    }

    class JuceInputPort final : public MidiInputPort
        , private juce::MidiInputCallback
    {
    public:
        JuceInputPort (MidiPortInfo portInfo, MidiInputPortCallback* portCallback)
            : info (std::move (portInfo))
            , callback (portCallback)
        {
        }

        // The device is still null here when open() failed.
        ~JuceInputPort() override
        {
            if (input != nullptr)
                input->stop();
        }

        // Must succeed before start() or stop() is called, since both use the device unchecked.
        bool open()
        {
            input = juce::MidiInput::openDevice (info.identifier, this);
            return input != nullptr;
        }

        const MidiPortInfo& getInfo() const override { return info; }
        void start() override { input->start(); }
        void stop() override { input->stop(); }

    private:
        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override
        {
            // Passing this port as the source lets one callback serve several inputs and tell them
            // apart by pointer.
            if (callback != nullptr)
                callback->handleIncomingMidiMessage (this, message);
        }

        MidiPortInfo info;
        // Not owned, and may be null; otherwise it must stay alive while messages can still
        // arrive.
        MidiInputPortCallback* callback;
        std::unique_ptr<juce::MidiInput> input;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JuceInputPort)
    };

    class JuceOutputPort final : public MidiOutputPort
    {
    public:
        // The output must not be null, as sending uses it unchecked.
        JuceOutputPort (MidiPortInfo portInfo, std::unique_ptr<juce::MidiOutput> openedOutput)
            : info (std::move (portInfo))
            , output (std::move (openedOutput))
        {
        }

        const MidiPortInfo& getInfo() const override { return info; }
        // The system's output reports nothing back: a message handed to an
        // open output counts as sent. The device link checks first that the
        // port is still listed.
        bool sendMessageNow (const juce::MidiMessage& message) override
        {
            output->sendMessageNow (message);
            return true;
        }

    private:
        MidiPortInfo info;
        std::unique_ptr<juce::MidiOutput> output;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JuceOutputPort)
    };

    template <typename Devices>
    MidiPortInfo findInfo (const Devices& devices, const juce::String& identifier)
    {
        for (const auto& device : devices)
            if (device.identifier == identifier)
                return { device.name, device.identifier };
        // A device that left the list meanwhile yields an empty name with the identifier kept, so
        // this info does not equal a listed port that has a name.
        return { {}, identifier };
    }
} // namespace

juce::Array<MidiPortInfo> JuceMidiPortLayer::getAvailableInputs()
{
    return toPortInfos (juce::MidiInput::getAvailableDevices());
}

juce::Array<MidiPortInfo> JuceMidiPortLayer::getAvailableOutputs()
{
    return toPortInfos (juce::MidiOutput::getAvailableDevices());
}

std::unique_ptr<MidiInputPort> JuceMidiPortLayer::openInput (const juce::String& identifier, MidiInputPortCallback* callback)
{
    auto port = std::make_unique<JuceInputPort> (findInfo (juce::MidiInput::getAvailableDevices(), identifier), callback);
    if (! port->open())
        return nullptr;
    return port;
}

std::unique_ptr<MidiOutputPort> JuceMidiPortLayer::openOutput (const juce::String& identifier)
{
    // Opened before the lookup, so a failed open returns without listing the devices again.
    auto output = juce::MidiOutput::openDevice (identifier);
    if (output == nullptr)
        return nullptr;
    return std::make_unique<JuceOutputPort> (findInfo (juce::MidiOutput::getAvailableDevices(), identifier), std::move (output));
}

JuceMidiPortLayer& JuceMidiPortLayer::getInstance()
{
    // Created on the first call; C++ makes this initialisation happen once even when threads race.
    static JuceMidiPortLayer instance;
    return instance;
}
} // namespace quavix
