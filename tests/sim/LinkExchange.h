#pragma once

#include "sim/SimulatedOvra2.h"

#include <device/MidiSysexInterface.h>
#include <gtest/gtest.h>

namespace sim
{
/** Moves the exchange between the editor's device link and the simulated
    controller, on a clock that only the test moves. */
class LinkExchange
{
public:
    LinkExchange (SimulatedOvra2& controller, MidiSysexInterface& deviceLink, ManualClock& manualClock)
        : ovra (controller)
        , link (deviceLink)
        , clock (manualClock)
    {
    }

    /** One round of the exchange without moving the clock; false when
        nothing moved. */
    bool step()
    {
        bool moved = ovra.pump();
        if (link.hasPendingMessages())
        {
            link.handleAsyncUpdate();
            moved = true;
        }
        if (auto& manager = link.getFileTransferMgr())
            manager->timerCallback();
        ovra.tick();
        return moved;
    }

    /** Lets every message travel and be parsed, without moving the clock. */
    void settle()
    {
        for (int i = 0; i < 10000; ++i)
            if (! step())
                return;
        FAIL() << "the exchange never settled";
    }

    /** Poll ticks, 500 ms apart. */
    void poll (int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
        {
            clock.advance (500);
            link.timerCallback();
            settle();
        }
    }

private:
    SimulatedOvra2& ovra;
    MidiSysexInterface& link;
    ManualClock& clock;
};
} // namespace sim
