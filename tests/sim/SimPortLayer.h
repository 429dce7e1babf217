#pragma once

#include <device/MidiPortLayer.h>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace sim
{
/** The bytes of a MIDI message as a port carries them. */
inline std::vector<std::uint8_t> messageBytes (const juce::MidiMessage& message)
{
    return { message.getRawData(), message.getRawData() + message.getRawDataSize() };
}

/**
    The system's MIDI ports as the device link sees them, in memory. A test
    lists and unlists ports, makes opening fail, feeds messages into inputs
    and receives what the editor sends to outputs. Delivery is synchronous:
    a message reaches the open input's callback inside deliverToInput, on the
    calling thread. Any thread may deliver and send while the ports stay
    open; callbacks and sinks run outside the layer's lock.
*/
class SimPortLayer final : public quavix::MidiPortLayer
{
public:
    using Bytes = std::vector<std::uint8_t>;
    using OutputSink = std::function<void (const Bytes&)>;

    SimPortLayer() = default;
    ~SimPortLayer() override;

    void addInput (const juce::String& name, const juce::String& identifier);
    void addOutput (const juce::String& name, const juce::String& identifier, OutputSink sink = {});
    void removeInput (const juce::String& identifier);
    void removeOutput (const juce::String& identifier);
    void setOutputSink (const juce::String& identifier, OutputSink sink);

    /** Opening the port fails while set. */
    void setOpenFails (const juce::String& identifier, bool shouldFail);

    /** Hands a message to the callback of the input while it is listed, open
        and started; false when it was lost. */
    bool deliverToInput (const juce::String& identifier, const Bytes& message);

    bool isInputOpen (const juce::String& identifier) const;
    bool isOutputOpen (const juce::String& identifier) const;
    int getOpenCount (const juce::String& identifier) const;

    juce::Array<quavix::MidiPortInfo> getAvailableInputs() override;
    juce::Array<quavix::MidiPortInfo> getAvailableOutputs() override;
    std::unique_ptr<quavix::MidiInputPort> openInput (const juce::String& identifier, quavix::MidiInputPortCallback* callback) override;
    std::unique_ptr<quavix::MidiOutputPort> openOutput (const juce::String& identifier) override;

private:
    class Input;
    class Output;
    friend class Input;
    friend class Output;

    struct Listed
    {
        quavix::MidiPortInfo info;
        OutputSink sink;
    };

    static const Listed* find (const std::vector<Listed>& list, const juce::String& identifier);

    mutable std::recursive_mutex lock;
    std::vector<Listed> inputs, outputs;
    std::map<juce::String, bool> failing;
    std::map<juce::String, int> openCounts;
    std::vector<Input*> openInputs;
    std::vector<Output*> openOutputs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimPortLayer)
};
} // namespace sim
