/*
 * Carries a release result from the checker's thread to the message thread: the result waits in a
 * slot under the mutex, and a posted callback lets the evaluation collect it.
 */
#include "ReleaseHandOver.h"

ReleaseHandOver::ReleaseHandOver (const juce::String& baseAddress, std::function<void()> evaluationToRun)
    : evaluation (std::move (evaluationToRun))
    , checker (baseAddress)
{
    checker.onVersionInfo = [this] (std::unique_ptr<VersionInfo> result) { receive (std::move (result)); };
}

ReleaseHandOver::~ReleaseHandOver()
{
    // Both the flag and the destruction live on the message thread, so an
    // evaluation queued behind this point finds the flag cleared.
    *alive = false;
}

void ReleaseHandOver::start() { checker.checkForNewVersion(); }

void ReleaseHandOver::receive (std::unique_ptr<VersionInfo> result)
{
    if (result == nullptr)
        return;

    {
        const std::lock_guard<std::mutex> lock (mutex);
        pendingRelease = std::move (result);
    }

    // The lambda holds its own share of the flag, so the flag can still be read after this object
    // is gone, before any member is touched.
    juce::MessageManager::callAsync ([this, flag = alive]
                                     {
                                         if (*flag && evaluation)
                                             evaluation();
                                     });
}

const VersionInfo* ReleaseHandOver::takePending()
{
    const std::lock_guard<std::mutex> lock (mutex);
    // The move destroys the previous current release, so pointers handed out earlier end here.
    currentRelease = std::move (pendingRelease);
    return currentRelease.get();
}
