// Arbitrary bytes through the SysEx parser of the device link, with a
// transfer manager in place so that File Dump messages reach it. The input is
// cut at every F7 into framed messages; the whole input also goes through
// once as a single message. Every result must be one of the documented codes.
// Each input meets a link of its own, so a finding reproduces from its input
// alone.

#include "device/MidiSysexInterface.h"
#include "device/midi_parsing.h"
#include "NullPorts.h"

#include <cstdlib>
#include <vector>

namespace
{
struct NoLayouts final : OvraLayoutReceiver
{
    void layoutReceivedFromPadRaw (std::vector<std::uint8_t>, bool) override {}
};

/** A link that runs the controller's firmware and holds a transfer manager. */
struct Environment
{
    Environment()
    {
        link = std::make_unique<MidiSysexInterface> (nullptr, layouts, ports, [this]
                                                     { return ms; });
        link->timerCallback(); // opens the port pair
        link->setOvraTouchStatus (OvraStatus::Running);
        link->setOvraTouchVersion ({ 'V', 1, 2, 0, {} });
        link->setOvraTouchSubmoduleVersion ({ 'V', 3, 0, 0, {} });
    }

    juce::uint32 ms = 1000;
    fuzz_ports::NullPorts ports;
    NoLayouts layouts;
    std::unique_ptr<MidiSysexInterface> link;
};

void check (M1::PARSE_STATUS result)
{
    switch (result)
    {
        case M1::Handled:
        case M1::NotHandled:
        case M1::TooShort:
        case M1::Invalid:
            return;
        default:
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const bool messageManagerMade = juce::MessageManager::getInstance() != nullptr;
    juce::ignoreUnused (messageManagerMade);

    Environment env;

    std::vector<std::uint8_t> message;
    for (std::size_t i = 0; i <= size; ++i)
    {
        if (i == size || data[i] == 0xF7)
        {
            std::vector<std::uint8_t> framed { 0xF0 };
            framed.insert (framed.end(), message.begin(), message.end());
            framed.push_back (0xF7);
            check (M1::SystemMessage::SysEx::method (framed.data(), framed.size(), env.link.get()));
            message.clear();

            env.ms += 1;
            if (auto& manager = env.link->getFileTransferMgr())
                manager->timerCallback();
        }
        else
        {
            message.push_back (data[i]);
        }
    }

    check (M1::SystemMessage::SysEx::method (data, size, env.link.get()));
    check (M1::SystemMessage::SysEx::method (data, size, nullptr));
    return 0;
}
