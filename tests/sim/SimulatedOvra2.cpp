/*
 * Queues each message the editor writes to an output port in inbox, tagged with the identifier of
 * that output, and does nothing more until pump() runs. pump() then passes each one to handle(),
 * which answers the control requests itself through reply() and forwards the remaining 0x7E
 * messages to dumpIn, the port the SimulatedController was built on. Answers from both share the
 * answers port, and its receiver delivers them to the input named by replyInputId.
 */
#include "sim/SimulatedOvra2.h"

#include <algorithm>

namespace sim
{
namespace
{
    const Bytes headerA { 0x00, 0x21, 0x50, 0x00, 0x01, 0x00, 0x02, 0x01 };
    const Bytes headerB { 0x00, 0x21, 0x50, 0x00, 0x02, 0x00, 0x01, 0x40 };

    // Joins the parts between one 0xF0 and one 0xF7, so the parts must not hold these bytes
    // themselves: { { 0x01 }, { 0x02 } } gives F0 01 02 F7.
    Bytes sysEx (std::initializer_list<Bytes> parts)
    {
        Bytes out { 0xF0 };
        for (const auto& p : parts)
            out.insert (out.end(), p.begin(), p.end());
        out.push_back (0xF7);
        return out;
    }

    const Bytes statusRequest = sysEx ({ headerA, { 0x7F, 0x03, 0x7F }, headerB, { 0x01 } });
    const Bytes submoduleRequest = sysEx ({ headerA, { 0x7F, 0x03, 0x7E, 0x02 }, headerB, { 0x02 } });
    const Bytes commitRequest = sysEx ({ headerA, { 0x7F, 0x03, 0x01 }, headerB, { 0x03 } });
    const Bytes rebootForUpdate = sysEx ({ headerA, { 0x7F, 0x02, 0x02 } });

    // The size is tested first so that the indexes stay inside the message. Byte 2, the device
    // number, is not compared, so a request to a particular device matches too.
    bool isIdentityRequest (const Bytes& m)
    {
        return m.size() == 6 && m[1] == 0x7E && m[3] == 0x06 && m[4] == 0x01;
    }
} // namespace

SimulatedOvra2::SimulatedOvra2 (SimPortLayer& portLayer, ManualClock& clockToUse)
    : ports (portLayer)
    , dumpIn (clockToUse, "controller file dump")
    , answers (clockToUse, "controller to editor")
    , files (dumpIn, answers, clockToUse)
{
    // replyInputId is read on delivery, not on sending, so a delayed answer arrives on the input
    // in use by then.
    answers.setReceiver ([this] (const Bytes& m)
                         { ports.deliverToInput (replyInputId, m); });
}

void SimulatedOvra2::plugIn (std::vector<PortPair> newPairs, bool inBootloader)
{
    unplug();
    pairs = std::move (newPairs);
    bootloader = inBootloader;

    for (const auto& p : pairs)
        listPorts (p);
    if (! pairs.empty())
        replyInputId = pairs.front().inputId;
}

void SimulatedOvra2::listPorts (const PortPair& p)
{
    ports.addInput (p.inputName, p.inputId);
    // Copied because the callback outlives p, an element of pairs that unplug() destroys.
    const auto outputId = p.outputId;
    ports.addOutput (p.outputName, p.outputId, [this, outputId] (const Bytes& m)
                     { inbox.emplace_back (outputId, m); });
}

void SimulatedOvra2::renamePorts (const juce::String& name)
{
    for (auto& p : pairs)
    {
        p.inputName = p.outputName = name;
        listPorts (p);
    }
}

void SimulatedOvra2::unplug()
{
    for (const auto& p : pairs)
    {
        ports.removeInput (p.inputId);
        ports.removeOutput (p.outputId);
    }
    pairs.clear();
    inbox.clear();

    for (auto* port : { &dumpIn, &answers })
    {
        // Both ports end up connected again, ready for the next plugIn().
        port->setConnected (false);
        port->setConnected (true);
    }
    files.reset();
}

int SimulatedOvra2::countReceived (const Bytes& message) const
{
    return static_cast<int> (std::count (log.begin(), log.end(), message));
}

void SimulatedOvra2::play (const Bytes& message)
{
    reply (message);
}

void SimulatedOvra2::addBridgePorts()
{
    ports.addInput ("DAW To Vek", "daw-in");
    ports.addOutput ("Vek To Daw", "daw-out", [this] (const Bytes& m)
                     { dawLog.push_back (m); });
}

void SimulatedOvra2::removeBridgePorts()
{
    ports.removeInput ("daw-in");
    ports.removeOutput ("daw-out");
}

bool SimulatedOvra2::sendFromDaw (const Bytes& message)
{
    return ports.deliverToInput ("daw-in", message);
}

bool SimulatedOvra2::pump()
{
    bool moved = false;

    while (! inbox.empty())
    {
        // The entry is copied out before pop_front() destroys it.
        auto [outputId, message] = inbox.front();
        inbox.pop_front();
        moved = true;

        const auto pair = std::find_if (pairs.begin(), pairs.end(), [id = outputId] (const PortPair& p)
                                        { return p.outputId == id; });
        if (pair != pairs.end())
            handle (*pair, message);
    }

    // deliver() stands left of || so that it runs even when moved is already true.
    moved = dumpIn.deliver() || moved;
    moved = answers.deliver() || moved;
    return moved;
}

void SimulatedOvra2::handle (const PortPair& pair, const Bytes& m)
{
    log.push_back (m);

    if (! pair.answers)
        return;

    // Answers go back on the input that belongs to the output used.
    replyInputId = pair.inputId;

    if (m.empty() || m.front() != 0xF0)
        return;

    // Tested before the boot loader branch, so it is answered in both modes: 1 for the boot
    // loader, 2 for the firmware.
    if (m == statusRequest)
    {
        reply (sysEx ({ headerB, { 0x01, static_cast<std::uint8_t> (bootloader ? 1 : 2) } }));
    }
    else if (bootloader)
    {
        firmwareLog.push_back (m);
    }
    else if (m == rebootForUpdate)
    {
        ++reboots;
        bootloader = true;
    }
    else if (isIdentityRequest (m))
    {
        // With the answer switched off the request still ends here; otherwise its 0x7E would send
        // it on to dumpIn.
        if (answersIdentity)
            reply (sysEx ({ { 0x7E, 0x7F, 0x06, 0x02, 0x00, 0x21, 0x50, 0x00, 0x00, 0x00, 0x00 },
                            { static_cast<std::uint8_t> (firmware.prefix), firmware.major, firmware.minor, firmware.patch } }));
    }
    else if (m == submoduleRequest)
    {
        if (answersSubmodule)
            reply (sysEx ({ headerB, { 0x02, static_cast<std::uint8_t> (submodule.prefix), submodule.major, submodule.minor, submodule.patch } }));
    }
    else if (m == commitRequest)
    {
        Bytes text (commit.begin(), commit.end());
        // The check byte is the XOR of the characters: "5900cb21" gives 0x0E. ASCII text keeps it
        // below 0x80, as SysEx data must be.
        std::uint8_t x = 0;
        for (auto b : text)
            x ^= b;
        reply (sysEx ({ headerB, { 0x03 }, text, { x } }));
    }
    else if (m.size() > 2 && m[1] == 0x7E)
    {
        dumpIn.send (m);
    }
}
} // namespace sim
