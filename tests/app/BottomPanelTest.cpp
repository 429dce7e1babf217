/*
 * Runs the bottom bar against a local HTTP server, or hands it a release directly, and checks when
 * its new-version button shows, what its two buttons open and how it shares out its width. The
 * server is created before the bar, which needs its address. Releases and clicks take effect
 * through the message loop, so the tests run that loop before they look at the result.
 */
#include "app/RecordingWebPages.h"
#include "device/LocalHttpServer.h"

#include <app/BottomPanel.h>
#include <app/VekUpdatePopUpContainer.h>
#include <gtest/gtest.h>

namespace bottom_panel_tests
{
// Builds the smallest release answer the tests need, with an empty list of links. The tag is
// pasted in unescaped, so a quote or backslash in it would break the JSON.
juce::String release (const juce::String& tag)
{
    return R"({"tag_name":")" + tag + R"(","assets":{"links":[]}})";
}

/** Runs the message loop until the bar holds a release or the time is up. */
bool waitForRelease (BottomPanel& bar, int ms = 2000)
{
    // Counts nominal slices of 20 ms, not measured time: the default 2000 ms gives at most 100
    // slices.
    for (int waited = 0; waited < ms && bar.getReleaseHandOver().current() == nullptr; waited += 20)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    // Asked again because the last slice may have brought the release just as the time ran out.
    return bar.getReleaseHandOver().current() != nullptr;
}

// The cases surround the running version, 1.6.3: a higher number shows the button, while the same
// number with either suffix does not. The bare "1.6.4" still arrives as a release but does not
// count as newer without the "V." and the suffix.
TEST (BottomPanel, ShowsTheNewVersionButtonOnlyForANewerProgramRelease)
{
    const struct
    {
        const char* tag;
        bool shown;
    } cases[] = {
        { "V.1.6.4-12345678", true },
        { "V.2.0.0-12345678", true },
        { "V.1.6.3-12345678", false },
        { "V.1.6.3-5900cb21", false },
        { "V.1.6.2-12345678", false },
        { "1.6.4", false },
    };
    VekUpdatePopUpContainer overlay;

    for (const auto& c : cases)
    {
        LocalHttpServer server (release (c.tag));
        BottomPanel bar (&overlay, server.getBaseAddress());
        EXPECT_FALSE (bar.getNewVersionButton().isVisible());

        ASSERT_TRUE (waitForRelease (bar)) << c.tag;
        // The loop does not run again once the release is there, so the button must have been
        // updated within the slice that delivered it.
        EXPECT_EQ (bar.getNewVersionButton().isVisible(), c.shown) << c.tag;
        EXPECT_EQ (server.getLastRequestLine(), "GET /permalink/latest HTTP/1.1");
    }
}

TEST (BottomPanel, NoAnswerThatIsNotAReleaseShowsTheNewVersionButton)
{
    VekUpdatePopUpContainer overlay;

    // No address at all, a malformed body, and a server that never answers.
    {
        BottomPanel bar (&overlay, {});
        EXPECT_FALSE (waitForRelease (bar, 200));
        EXPECT_FALSE (bar.getNewVersionButton().isVisible());
    }
    {
        // The tag would count as newer, but the body breaks off after "assets", so it is not valid
        // JSON and must be dropped as a whole.
        LocalHttpServer server (R"({"tag_name":"V.9.0.0-12345678","assets":)");
        BottomPanel bar (&overlay, server.getBaseAddress());
        EXPECT_FALSE (waitForRelease (bar, 500));
        // Shows that the bar did ask, so the missing release comes from the body and not from a
        // request that was not sent.
        EXPECT_EQ (server.getRequestCount(), 1);
        EXPECT_FALSE (bar.getNewVersionButton().isVisible());
    }
    {
        LocalHttpServer server (release ("V.9.0.0-12345678"), 200, true);
        const auto started = juce::Time::getMillisecondCounter();
        {
            // The inner scope destroys the bar before the time is read. The measured span is
            // therefore the 300 ms wait plus the bar's destruction, which has to give up the
            // pending request.
            BottomPanel bar (&overlay, server.getBaseAddress());
            EXPECT_FALSE (waitForRelease (bar, 300));
            EXPECT_FALSE (bar.getNewVersionButton().isVisible());
        }
        EXPECT_LT (juce::Time::getMillisecondCounter() - started, 3000u) << "closing the bar waited on the stalled request";
    }
}

TEST (BottomPanel, LaterEvaluationWithoutANewerReleaseHidesTheButtonAgain)
{
    VekUpdatePopUpContainer overlay;
    BottomPanel bar (&overlay, {});

    bar.getReleaseHandOver().receive (std::make_unique<VersionInfo> ("V.1.7.0-12345678", "", "", std::vector<VersionInfo::Asset> {}));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_TRUE (bar.getNewVersionButton().isVisible());

    // The first evaluation used up V.1.7.0, so this one finds no release and has to take the
    // button away instead of leaving it as it was.
    bar.latestVersionAvailable(); // nothing pending any more
    EXPECT_FALSE (bar.getNewVersionButton().isVisible());
}

TEST (BottomPanel, VersionButtonOpensTheCreditsAndTheNewVersionButtonTheDownloadPage)
{
    RecordingWebPages pages;
    VekUpdatePopUpContainer overlay;
    // Hidden first, so that being visible later can only come from the click.
    overlay.setVisible (false);
    BottomPanel bar (&overlay, {});

    EXPECT_EQ (bar.getVersionButton().getButtonText(), "Ovra Vek V.1.6.3");
    // triggerClick posts a message instead of clicking at once, so the loop has to run before the
    // effect can be seen.
    bar.getVersionButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (overlay.isVisible());

    bar.getNewVersionButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    // One page after both clicks also means that the version button opened none.
    ASSERT_EQ (pages.opened.size(), 1u);
    EXPECT_EQ (pages.opened[0], juce::URL (HelperText::downloadLatestVekSoftwareLink).toString (true));
}

// Each bar width is built from its parts: 20 for the two side margins, the version button's best
// width, 102 for the new-version button and what is left for the credits. With 40 left, the
// credits get 40 or their text width if that is smaller; with 50 left after the version button,
// the 102 do not fit and the credits get nothing.
TEST (BottomPanel, NarrowBarsGiveTheVersionButtonItsWidthFirst)
{
    VekUpdatePopUpContainer overlay;
    BottomPanel bar (&overlay, {});
    const auto best = bar.getVersionButton().getBestWidthForHeight (25);
    const auto text = bar.getCreditsLabel().getFont().getStringWidth (bar.getCreditsLabel().getText());

    const struct
    {
        int width;
        int versionWidth, creditsWidth;
    } cases[] = {
        { 20 + best + 102 + text + 300, best, text },
        { 20 + best + 102 + 40, best, std::min (40, text) },
        { 20 + best + 50, best, 0 },
        { 20 + best / 2, best / 2, 0 },
    };
    for (const auto& c : cases)
    {
        bar.setSize (c.width, 50);
        EXPECT_EQ (bar.getVersionButton().getBounds(), juce::Rectangle<int> (10, 15, c.versionWidth, 25)) << c.width;
        EXPECT_EQ (bar.getNewVersionButton().getWidth(), 102);
        EXPECT_EQ (bar.getCreditsLabel().getWidth(), c.creditsWidth) << c.width;
        if (c.creditsWidth > 0)
        {
            EXPECT_EQ (bar.getCreditsLabel().getRight(), c.width - 10);
        }
    }

    bar.setSize (1000, 50);
    // It starts where the version button ends, and both are centred on the same line: 18 + 19 / 2
    // and 15 + 25 / 2 are both 27.5.
    EXPECT_EQ (bar.getNewVersionButton().getBounds(), juce::Rectangle<int> (10 + best, 18, 102, 19));
}
} // namespace bottom_panel_tests
