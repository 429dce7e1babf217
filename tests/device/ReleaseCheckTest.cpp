/*
 * Checks how release information is read from JSON, fetched over HTTP and delivered by a
 * background checker. The parsing tests feed text straight to VersionInfo, and the fetch tests run
 * it against a local server with a fixed answer. The checker tests set the callback first, start
 * the check and then wait for an event, since the callback runs on the checker's own thread.
 * Whatever the callback refers to is declared before the checker, so it outlives the thread that
 * uses it.
 */
#include "LocalHttpServer.h"

#include <device/LatestVersionChecker.h>
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <utility>

namespace release_check_tests
{
// The bare string between the two link objects must be skipped, which leaves two assets with "mac"
// as the second.
const juce::String goodAnswer = R"({"tag_name":"V.1.7.0-0123abcd","description":"Fixes","commit":{"short_id":"0123abcd"},)"
                                R"("assets":{"links":[{"name":"linux","url":"http://127.0.0.1/a"},"skip me",{"name":"mac","url":"http://127.0.0.1/b"}]}})";

// The expected tag, commit and asset count matter for accepted answers; for refused ones they are
// not compared.
struct JsonCase
{
    const char* json;
    bool accepted;
    const char* tag;
    const char* commit;
    size_t assets;
};

TEST (VersionInfo, ReadsOnlyObjectsThatCarryTagAndLinks)
{
    // A release needs a non-empty tag and an array of links, though the array may be empty. Other
    // fields are lenient: a commit that is not an object gives an empty commit, the number 163
    // becomes the text "163", and the link 1 is skipped because it is not an object.
    const JsonCase cases[] = {
        { R"({"tag_name":"V.1.6.4-5900cb21","assets":{"links":[]}})", true, "V.1.6.4-5900cb21", "", 0 },
        { R"({"tag_name":"V.1.6.4-5900cb21"})", false, "", "", 0 },
        { R"({"tag_name":"V.1.6.4-5900cb21","assets":{"links":{"name":"a"}}})", false, "", "", 0 },
        { R"({"tag_name":"V.1.6.4-5900cb21","assets":[]})", false, "", "", 0 },
        { R"({"tag_name":"","assets":{"links":[]}})", false, "", "", 0 },
        { R"({"assets":{"links":[]}})", false, "", "", 0 },
        { R"({"tag_name":"V.1.6.4-5900cb21","commit":"abc","assets":{"links":[]}})", true, "V.1.6.4-5900cb21", "", 0 },
        { R"({"tag_name":163,"assets":{"links":[1,{"name":"x","url":"y"}]}})", true, "163", "", 1 },
        { R"([{"tag_name":"V.1.6.4-5900cb21"}])", false, "", "", 0 },
        { R"({"tag_name":"V.1.6.4)", false, "", "", 0 },
        { "<html>not found</html>", false, "", "", 0 },
        { "", false, "", "", 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.json);
        const auto info = VersionInfo::fromJson (c.json);
        ASSERT_EQ (info != nullptr, c.accepted);
        if (info == nullptr)
            continue;
        EXPECT_EQ (info->tagName, c.tag);
        EXPECT_EQ (info->commit, c.commit);
        EXPECT_TRUE (info->description.isEmpty());
        EXPECT_EQ (info->assets.size(), c.assets);
    }
}

TEST (VersionInfo, FetchesLatestReleaseFromServer)
{
    LocalHttpServer server (goodAnswer);
    const auto info = VersionInfo::fetchLatestFromUpdateServer (server.getBaseAddress());

    ASSERT_NE (info, nullptr);
    // The fixed path is appended to the base address.
    EXPECT_EQ (server.getLastRequestLine(), "GET /permalink/latest HTTP/1.1");
    EXPECT_EQ (info->tagName, "V.1.7.0-0123abcd");
    EXPECT_EQ (info->description, "Fixes");
    EXPECT_EQ (info->commit, "0123abcd");
    ASSERT_EQ (info->assets.size(), 2u);
    EXPECT_EQ (info->assets[0].name, "linux");
    EXPECT_EQ (info->assets[1].url, "http://127.0.0.1/b");
}

TEST (VersionInfo, IgnoresStatusCodeButNeedsAReleaseBody)
{
    // The body decides: a readable release is accepted even with status 404, while a broken one is
    // refused with status 200.
    LocalHttpServer errorPageWithRelease (goodAnswer, 404);
    EXPECT_NE (VersionInfo::fetchLatestFromUpdateServer (errorPageWithRelease.getBaseAddress()), nullptr);

    LocalHttpServer malformed ("{\"tag_name\": \"V.1.7.0-0123abcd\",", 200);
    EXPECT_EQ (VersionInfo::fetchLatestFromUpdateServer (malformed.getBaseAddress()), nullptr);
    // One request shows that the server was reached, so the null result comes from the body, and
    // that the fetch was not repeated.
    EXPECT_EQ (malformed.getRequestCount(), 1);

    LocalHttpServer missingLinks (R"({"tag_name":"V.1.7.0-0123abcd","assets":{}})");
    EXPECT_EQ (VersionInfo::fetchLatestFromUpdateServer (missingLinks.getBaseAddress()), nullptr);
}

TEST (VersionInfo, AnswerBodyOfMoreThanOneMebibyteIsRefused)
{
    // A good release padded with trailing white space to the size under test.
    constexpr int limit = 1 << 20;
    for (const auto& [size, accepted] : { std::pair { limit, true }, std::pair { limit + 1, false } })
    {
        SCOPED_TRACE (size);
        // The length in characters can stand for bytes here because the answer is plain ASCII.
        // White space after the JSON is legal, so size is the one thing that differs between
        // 1048576 and 1048577 bytes.
        LocalHttpServer server (goodAnswer + juce::String::repeatedString (" ", size - goodAnswer.length()));
        EXPECT_EQ (VersionInfo::fetchLatestFromUpdateServer (server.getBaseAddress()) != nullptr, accepted);
    }
}

TEST (VersionInfo, EmptyBaseAddressNeverReportsARelease)
{
    EXPECT_EQ (VersionInfo::fetchLatestFromUpdateServer ({}), nullptr);
}

TEST (LatestVersionChecker, HandsResultToCallbackOnItsOwnThread)
{
    LocalHttpServer server (goodAnswer);
    juce::WaitableEvent done;
    std::unique_ptr<VersionInfo> received;
    // Starts as true so that the final check passes only if the callback has run and changed it.
    bool onMessageThread = true;

    LatestVersionChecker checker (server.getBaseAddress());
    EXPECT_EQ (checker.getThreadName(), "VersionChecker");
    checker.onVersionInfo = [&] (std::unique_ptr<VersionInfo> info)
    {
        received = std::move (info);
        onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
        // Signalled last, so both results are written before the waiting test reads them.
        done.signal();
    };
    checker.checkForNewVersion();

    ASSERT_TRUE (done.wait (10000));
    ASSERT_NE (received, nullptr);
    EXPECT_EQ (received->tagName, "V.1.7.0-0123abcd");
    EXPECT_FALSE (onMessageThread);
}

TEST (LatestVersionChecker, EmptyResultStillReachesCallback)
{
    juce::WaitableEvent done;
    bool gotEmpty = false;

    LatestVersionChecker checker ({});
    checker.onVersionInfo = [&] (std::unique_ptr<VersionInfo> info)
    {
        // A failed fetch is reported as a null pointer, which tells the caller that the check has
        // ended.
        gotEmpty = info == nullptr;
        done.signal();
    };
    checker.checkForNewVersion();

    ASSERT_TRUE (done.wait (10000));
    EXPECT_TRUE (gotEmpty);
}

TEST (LatestVersionChecker, DestroyingDuringSlowAnswerCancelsWithoutCallback)
{
    LocalHttpServer server ({}, 200, true);
    // Atomic because the checker's thread would write it, and no event orders that write before
    // the read below.
    std::atomic<bool> called { false };

    auto checker = std::make_unique<LatestVersionChecker> (server.getBaseAddress());
    checker->onVersionInfo = [&] (std::unique_ptr<VersionInfo>)
    { called = true; };
    checker->checkForNewVersion();

    // Waits until the server has read the request, so that the checker is destroyed in the middle
    // of a fetch and not before it has connected.
    const auto deadline = juce::Time::getMillisecondCounter() + 5000;
    while (server.getRequestCount() == 0 && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep (5);
    ASSERT_EQ (server.getRequestCount(), 1);

    const auto start = juce::Time::getMillisecondCounter();
    checker.reset();
    const auto took = juce::Time::getMillisecondCounter() - start;

    // Well inside the 2000 ms stop wait, so the thread ended by itself.
    EXPECT_LT (took, 1500u);
    EXPECT_FALSE (called.load());
}
} // namespace release_check_tests
