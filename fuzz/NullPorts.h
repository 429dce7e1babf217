#pragma once

// A system with one controller port pair that swallows everything sent to
// it, for the fuzz targets that need an open link.

#include <device/MidiPortLayer.h>

#include <memory>

namespace fuzz_ports
{
/** One controller port pair that swallows everything sent to it. */
class NullPorts final : public quavix::MidiPortLayer
{
public:
    struct In final : quavix::MidiInputPort
    {
        quavix::MidiPortInfo info { "Ovra 2", "in" };
        const quavix::MidiPortInfo& getInfo() const override { return info; }
        void start() override {}
        void stop() override {}
    };

    struct Out final : quavix::MidiOutputPort
    {
        quavix::MidiPortInfo info { "Ovra 2", "out" };
        const quavix::MidiPortInfo& getInfo() const override { return info; }
        bool sendMessageNow (const juce::MidiMessage&) override { return true; }
    };

    static juce::Array<quavix::MidiPortInfo> listOf (const char* identifier)
    {
        juce::Array<quavix::MidiPortInfo> list;
        list.add ({ "Ovra 2", identifier });
        return list;
    }

    juce::Array<quavix::MidiPortInfo> getAvailableInputs() override { return listOf ("in"); }
    juce::Array<quavix::MidiPortInfo> getAvailableOutputs() override { return listOf ("out"); }
    std::unique_ptr<quavix::MidiInputPort> openInput (const juce::String&, quavix::MidiInputPortCallback*) override { return std::make_unique<In>(); }
    std::unique_ptr<quavix::MidiOutputPort> openOutput (const juce::String&) override { return std::make_unique<Out>(); }
};
} // namespace fuzz_ports
