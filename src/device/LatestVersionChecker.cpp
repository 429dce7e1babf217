/*
 * Fetches version information on a background thread and passes it to a callback.
 */
#include "LatestVersionChecker.h"

LatestVersionChecker::LatestVersionChecker (const juce::String& address)
    : juce::Thread ("VersionChecker")
    , baseAddress (address)
{
}

LatestVersionChecker::~LatestVersionChecker()
{
    // Set before cancelling, so a fetch cut short finds the flag and skips the callback.
    signalThreadShouldExit();
    canceller.cancel();
    stopThread (2000);
}

void LatestVersionChecker::checkForNewVersion()
{
    if (! isThreadRunning())
        startThread();
}

void LatestVersionChecker::run()
{
    auto result = VersionInfo::fetchLatestFromUpdateServer (baseAddress, &canceller);

    if (threadShouldExit())
        return;

    if (onVersionInfo)
        onVersionInfo (std::move (result));
}
