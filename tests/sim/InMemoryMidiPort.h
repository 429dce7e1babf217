#pragma once

#include "sim/FileDumpMessages.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace sim
{
/** Milliseconds that a test moves forward by hand. */
class ManualClock
{
public:
    std::uint32_t now() const noexcept { return ms; }
    void advance (std::uint32_t by) noexcept { ms += by; }

private:
    std::uint32_t ms = 1000;
};

/** A fault applied by a port to the messages that match it. */
struct PortFault
{
    enum class Kind
    {
        drop, // the message is lost
        delay, // delivered delayMs later (later messages may overtake it)
        corrupt, // byte byteIndex (counting F0 as 0) is XORed with mask
        duplicate // delivered twice
    };

    Kind kind = Kind::drop;
    std::function<bool (const Bytes&)> matches; // empty: every message
    int times = 1; // matching messages affected; -1: all
    std::uint32_t delayMs = 0;
    std::size_t byteIndex = 0;
    std::uint8_t mask = 0x01;
};

/**
    One direction of an in-memory MIDI connection: what is sent is queued and
    delivered, in order and with the faults set up, to the receiving side's
    callback when deliver() is called. Queuing keeps a sender from being
    re-entered by the answers its message provokes, as with a real port.
*/
class InMemoryMidiPort
{
public:
    using Receiver = std::function<void (const Bytes&)>;

    InMemoryMidiPort (ManualClock& clockToUse, std::string portName = {});

    const std::string& getName() const noexcept { return name; }
    void setReceiver (Receiver receiverToUse) { receiver = std::move (receiverToUse); }

    void send (const std::uint8_t* data, std::size_t size);
    void send (const Bytes& message) { send (message.data(), message.size()); }

    void addFault (PortFault fault) { faults.push_back (std::move (fault)); }
    void clearFaults() { faults.clear(); }

    /** Disconnecting loses what is still on its way, and while disconnected
        everything sent is lost. */
    void setConnected (bool shouldBeConnected)
    {
        connected = shouldBeConnected;

        if (! connected)
            queue.clear();
    }

    /** Delivers every queued message that is due; true when any was. */
    bool deliver();
    bool hasPending() const noexcept { return ! queue.empty(); }

    /** Every message handed to send, as it was sent, before any fault. */
    const std::vector<Bytes>& sentMessages() const noexcept { return sent; }
    void clearLog() { sent.clear(); }

private:
    struct Pending
    {
        Bytes message;
        std::uint32_t due;
    };

    ManualClock& clock;
    std::string name;
    Receiver receiver;
    std::vector<PortFault> faults;
    std::deque<Pending> queue;
    std::vector<Bytes> sent;
    bool connected = true;
};

} // namespace sim
