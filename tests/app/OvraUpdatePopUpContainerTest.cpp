/*
 * Exercises the overlay that carries the firmware update panel: where it places the panel, how it
 * paints the veil and pointer, and when it shows or hides. The fixture joins the overlay to a
 * device link on simulated ports and a hand-moved clock, and counts the backup requests. Once a
 * backup has been requested, clicks on the veil no longer hide the overlay until the panel is told
 * that the backup was abandoned.
 */
#include "app/RecordingDialogs.h"
#include "app/SyntheticClick.h"
#include "sim/LinkExchange.h"
#include "sim/SimulatedOvra2.h"

#include <app/OvraUpdatePopUpContainer.h>
#include <gtest/gtest.h>

namespace ovra_update_pop_up_container_tests
{
struct NoLayouts final : OvraLayoutReceiver
{
    void layoutReceivedFromPadRaw (std::vector<std::uint8_t>, bool) override {}
};

class FirmwareOverlay : public ::testing::Test
{
protected:
    sim::ManualClock clock;
    sim::SimPortLayer ports;
    NoLayouts layouts;
    MidiSysexInterface link { nullptr, layouts, ports, [this] { return clock.now(); } };
    int backups = 0;
    OvraUpdatePopUpContainer overlay { &link, nullptr, [this] { ++backups; } };
};

TEST_F (FirmwareOverlay, PanelHangsFromTheTopRightUnderThePointer)
{
    // The right edge stays 10 pixels inside the overlay: 960 + 230 = 1190 of 1200. At height 400
    // the panel takes what lies below y 15, 400 - 15 = 385. At 200 x 10 x stops at 0, the width
    // shrinks to 190 and the height to 0 instead of going negative.
    const struct
    {
        int width, height;
        juce::Rectangle<int> panel;
    } cases[] = {
        { 1200, 800, { 960, 15, 230, 685 } },
        { 1200, 400, { 960, 15, 230, 385 } },
        { 200, 10, { 0, 15, 190, 0 } },
    };
    for (const auto& c : cases)
    {
        overlay.setSize (c.width, c.height);
        EXPECT_EQ (overlay.getUpdateGUI().getBounds(), c.panel) << c.width << " x " << c.height;
    }

    // The pointer's apex sits above the panel's centre.
    overlay.setSize (1200, 800);
    juce::Image image (juce::Image::ARGB, 1200, 800, true);
    juce::Graphics g (image);
    overlay.paint (g);
    // The panel's centre is x 960 + 230 / 2 = 1075. Row 12 lies above the panel's top at 15, so 20
    // pixels to the side only the half-transparent veil is left.
    EXPECT_EQ (image.getPixelAt (1075, 12).getARGB(), 0xFF000000u);
    EXPECT_EQ (image.getPixelAt (1075 + 20, 12).getAlpha(), 0xC0);
}

TEST_F (FirmwareOverlay, OpeningTogglesAndAClickOnTheVeilHidesIt)
{
    overlay.setVisible (false);
    overlay.openUpdateWindow();
    EXPECT_TRUE (overlay.isVisible());

    overlay.mouseDown (syntheticPress (overlay, overlay.getUpdateGUI()));
    EXPECT_TRUE (overlay.isVisible()) << "a click on the panel keeps the overlay";

    overlay.mouseDown (syntheticPress (overlay, overlay));
    EXPECT_FALSE (overlay.isVisible());

    overlay.openUpdateWindow();
    overlay.openUpdateWindow();
    EXPECT_FALSE (overlay.isVisible());
}

TEST_F (FirmwareOverlay, StaysWhileTheLayoutsAreBackedUpUntilTheBackupIsAbandoned)
{
    juce::TemporaryFile file (".syx");
    file.getFile().replaceWithData ("\xF0\x01\xF7", 3);

    // A controller running its firmware, as the link reports it.
    auto& panel = overlay.getUpdateGUI();
    sim::SimulatedOvra2 ovra { ports, clock };
    sim::LinkExchange exchange { ovra, link, clock };
    link.addOvraStatusListener (&panel);
    ovra.plugIn();
    exchange.poll (3);
    link.removeOvraStatusListener (&panel);
    ASSERT_EQ (link.getOvraStatus(), OvraStatus::Running);
    panel.onFilePicked (file.getFile());

    RecordingAlerts alerts;
    alerts.defaultAnswer = 1; // Ok, and back up
    panel.updateFirmwareButtonClickCallback();
    ASSERT_EQ (backups, 1);

    overlay.setVisible (true);
    overlay.mouseDown (syntheticPress (overlay, overlay));
    EXPECT_TRUE (overlay.isVisible());

    panel.backupAbandoned();
    overlay.mouseDown (syntheticPress (overlay, overlay));
    EXPECT_FALSE (overlay.isVisible());
}
} // namespace ovra_update_pop_up_container_tests
