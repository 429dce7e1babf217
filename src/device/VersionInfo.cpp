/*
 * Fetches a release description over HTTP and turns its JSON into a VersionInfo, with a null
 * pointer for failure. The address goes to fetch, which reads a bounded body and hands the text to
 * fromJson. A Canceller shared with another thread points at the stream on fetch's stack, and its
 * lock guards both that pointer and the cancelled flag.
 */
#include "VersionInfo.h"

namespace
{
constexpr int connectionTimeOutMs = 5000;

// A release description is a few kilobytes; an answer above this is not one,
// and reading it whole would only cost memory.
constexpr juce::int64 maxAnswerSize = 1 << 20;
} // namespace

void VersionInfo::Canceller::cancel()
{
    // Held across stream->cancel(), so detach() waits and the stream cannot be destroyed during
    // the call.
    const juce::ScopedLock sl (lock);
    cancelled = true;
    if (stream != nullptr)
        stream->cancel();
}

bool VersionInfo::Canceller::isCancelled() const
{
    const juce::ScopedLock sl (lock);
    return cancelled;
}

bool VersionInfo::Canceller::attach (juce::WebInputStream* newStream)
{
    const juce::ScopedLock sl (lock);
    // Tested under the lock that publishes the pointer, so a cancel lands either here or on the
    // attached stream.
    if (cancelled)
        return false;
    stream = newStream;
    return true;
}

void VersionInfo::Canceller::detach()
{
    const juce::ScopedLock sl (lock);
    stream = nullptr;
}

VersionInfo::VersionInfo (juce::String tagNameIn, juce::String descriptionIn, juce::String commitIn, std::vector<Asset> assetsIn)
    : tagName (std::move (tagNameIn))
    , description (std::move (descriptionIn))
    , commit (std::move (commitIn))
    , assets (std::move (assetsIn))
{
}

std::unique_ptr<VersionInfo> VersionInfo::fetchLatestFromUpdateServer (const juce::String& baseAddress, Canceller* canceller)
{
    return fetch (baseAddress + "/permalink/latest", canceller);
}

std::unique_ptr<VersionInfo> VersionInfo::fetch (const juce::String& address, Canceller* canceller)
{
    juce::WebInputStream stream (juce::URL (address), false);
    stream.withConnectionTimeout (connectionTimeOutMs);

    if (canceller != nullptr && ! canceller->attach (&stream))
        return nullptr;

    // Declared after stream and so destroyed before it: every later return clears the canceller's
    // pointer while the stream still exists.
    struct Detach
    {
        Canceller* c;
        ~Detach()
        {
            if (c != nullptr)
                c->detach();
        }
    } detachOnExit { canceller };

    if (! stream.connect (nullptr))
        return nullptr;

    juce::MemoryOutputStream body;
    // The extra byte tells a body of exactly 1048576 bytes, which is accepted, from a longer one,
    // which stops at 1048577 and is refused.
    const auto bodySize = body.writeFromInputStream (stream, maxAnswerSize + 1);

    if (bodySize > maxAnswerSize || (canceller != nullptr && canceller->isCancelled()))
        return nullptr;

    return fromJson (body.toString());
}

std::unique_ptr<VersionInfo> VersionInfo::fromJson (const juce::String& text)
{
    juce::var parsed;
    if (juce::JSON::parse (text, parsed).failed() || ! parsed.isObject())
        return nullptr;

    const auto tag = parsed.getProperty ("tag_name", {}).toString();
    if (tag.isEmpty())
        return nullptr;

    juce::String commitId;
    const auto& commitValue = parsed.getProperty ("commit", {});
    if (commitValue.isObject())
        commitId = commitValue.getProperty ("short_id", {}).toString();

    const auto descriptionText = parsed.getProperty ("description", {}).toString();

    const auto& assetsValue = parsed.getProperty ("assets", {});
    if (! assetsValue.isObject())
        return nullptr;

    const auto& links = assetsValue.getProperty ("links", {});
    if (! links.isArray())
        return nullptr;

    std::vector<Asset> assetList;
    // Entries that are not objects are skipped, and an empty array still gives a release, with no
    // assets.
    for (const auto& link : *links.getArray())
        if (link.isObject())
            assetList.push_back ({ link.getProperty ("name", {}).toString(), link.getProperty ("url", {}).toString() });

    return std::make_unique<VersionInfo> (tag, descriptionText, commitId, std::move (assetList));
}
