#pragma once

#include "VersionInfo.h"

#include <functional>

/** Asks one release server for its latest release, once, on a thread of its
    own. The callback runs on that thread, with an empty pointer when the check
    failed. Destroying the checker cancels a request still in flight before it
    stops the thread. */
class LatestVersionChecker final : public juce::Thread
{
public:
    explicit LatestVersionChecker (const juce::String& baseAddress);
    ~LatestVersionChecker() override;

    /** Starts the check unless it runs already. */
    void checkForNewVersion();

    std::function<void (std::unique_ptr<VersionInfo>)> onVersionInfo;

    void run() override;

private:
    const juce::String baseAddress;
    VersionInfo::Canceller canceller;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LatestVersionChecker)
};
