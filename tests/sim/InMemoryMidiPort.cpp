/*
 * Carries messages from send() to the receiver through a queue, applying the fault list on the way
 * in and the due time on the way out. Since deliver() compares due times with the shared manual
 * clock, a delayed message stays queued until the test advances that clock and calls deliver()
 * again.
 */
#include "sim/InMemoryMidiPort.h"

namespace sim
{
InMemoryMidiPort::InMemoryMidiPort (ManualClock& clockToUse, std::string portName)
    : clock (clockToUse)
    , name (std::move (portName))
{
}

void InMemoryMidiPort::send (const std::uint8_t* data, std::size_t size)
{
    Bytes message (data, data + size);
    sent.push_back (message);

    if (! connected)
        return;

    auto due = clock.now();
    int copies = 1;

    for (auto& fault : faults)
    {
        if (fault.times == 0 || (fault.matches != nullptr && ! fault.matches (message)))
            continue;

        if (fault.times > 0)
            --fault.times;

        switch (fault.kind)
        {
            case PortFault::Kind::drop:
                // Faults behind this one in the list are not reached, so their counts stay
                // unspent.
                return;
            case PortFault::Kind::delay:
                due += fault.delayMs;
                break;
            case PortFault::Kind::corrupt:
                if (fault.byteIndex < message.size())
                    message[fault.byteIndex] ^= fault.mask;
                break;
            case PortFault::Kind::duplicate:
                ++copies;
                break;
        }
    }

    for (int i = 0; i < copies; ++i)
        queue.push_back ({ message, due });
}

bool InMemoryMidiPort::deliver()
{
    bool any = false;
    const auto now = clock.now();

    // One at a time: a receiver may send on this port while it is called.
    for (std::size_t i = 0; i < queue.size();)
    {
        // The signed difference survives clock wraparound: due 5 at now 0xFFFFFFF0 gives 21, still
        // pending.
        if (static_cast<std::int32_t> (queue[i].due - now) > 0)
        {
            ++i;
            continue;
        }

        auto message = std::move (queue[i].message);
        queue.erase (queue.begin() + static_cast<std::ptrdiff_t> (i));
        any = true;

        if (receiver != nullptr)
            receiver (message);
    }

    return any;
}
} // namespace sim
