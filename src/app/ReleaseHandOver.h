#pragma once

#include "device/LatestVersionChecker.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <mutex>

/** Asks one release server for its latest release and brings a result to the
    message thread. A non-empty result is parked in the pending slot under a
    mutex by the checker's thread; the evaluation then runs on the message
    thread, where it calls takePending() to move it into the current slot.
    An evaluation posted but not yet run when the owner goes away is dropped. */
class ReleaseHandOver final
{
public:
    ReleaseHandOver (const juce::String& baseAddress, std::function<void()> evaluation);
    ~ReleaseHandOver();

    /** Starts the one request. */
    void start();

    /** Moves the pending release into the current one (an empty pending slot
        empties the current one) and answers the current release. */
    const VersionInfo* takePending();

    const VersionInfo* current() const noexcept { return currentRelease.get(); }

    /** The checker thread's end of the hand-over; exposed so that a result
        can be handed in without a server. */
    void receive (std::unique_ptr<VersionInfo> result);

private:
    std::function<void()> evaluation;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
    std::mutex mutex;
    std::unique_ptr<VersionInfo> pendingRelease, currentRelease;
    // Last, so that its thread stops before the slots it writes go away.
    LatestVersionChecker checker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReleaseHandOver)
};
