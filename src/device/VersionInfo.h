#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

/** One release as a release server describes it. */
class VersionInfo final
{
public:
    struct Asset
    {
        juce::String name;
        juce::String url;
    };

    /** Lets another thread abort a request in flight: once cancelled, a request
        that has not started yet does not start, and one that runs ends within
        about a second with an empty result. */
    class Canceller final
    {
    public:
        Canceller() = default;

        void cancel();
        bool isCancelled() const;

    private:
        friend class VersionInfo;
        bool attach (juce::WebInputStream*);
        void detach();

        juce::CriticalSection lock;
        juce::WebInputStream* stream = nullptr;
        bool cancelled = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Canceller)
    };

    VersionInfo (juce::String tagName, juce::String description, juce::String commit, std::vector<Asset> assets);

    /** Asks the server at baseAddress for its latest release
        (baseAddress + "/permalink/latest"). Empty on any failure. */
    static std::unique_ptr<VersionInfo> fetchLatestFromUpdateServer (const juce::String& baseAddress, Canceller* canceller = nullptr);

    /** One GET of address and the parsing of its body; the HTTP status is not
        looked at. Empty when no stream opens, the body is not a release or it
        is longer than 1 MiB. */
    static std::unique_ptr<VersionInfo> fetch (const juce::String& address, Canceller* canceller = nullptr);

    /** The release described by a JSON text, or empty when it is not one. */
    static std::unique_ptr<VersionInfo> fromJson (const juce::String& text);

    juce::String tagName;
    juce::String description;
    juce::String commit;
    std::vector<Asset> assets;

private:
    JUCE_LEAK_DETECTOR (VersionInfo)
};
