#pragma once

#include "sim/SimulatedOvra2.h"

#include <device/MidiSysexInterface.h>

#include <functional>

namespace sim
{
/** Lets every message between the device link and the simulated controller
    travel and be handled, without moving the clock: the controller's side,
    the link's parsing and the transfer manager's tick, until nothing moves
    or done answers true. False when the exchange never settled. */
inline bool settleExchange (SimulatedOvra2& ovra, MidiSysexInterface& link, const std::function<bool()>& done = {})
{
    for (int i = 0; i < 100000; ++i)
    {
        bool moved = ovra.pump();
        if (link.hasPendingMessages())
        {
            link.handleAsyncUpdate();
            moved = true;
        }
        if (auto& transfer = link.getFileTransferMgr())
            transfer->timerCallback();
        ovra.tick();
        if (! moved || (done && done()))
            return true;
    }
    return false;
}
} // namespace sim
