#pragma once

#include "app/RecordingDialogs.h"
#include "app/RecordingWebPages.h"
#include "sim/LinkExchange.h"

#include <app/OvraUpdateGUI.h>
#include <gtest/gtest.h>

namespace firmware_update_test
{
using sim::Bytes;
using sim::SimulatedOvra2;

/** Five firmware messages of different lengths, as a file holds them. */
inline std::vector<Bytes> firmwareMessages()
{
    return { { 0xF0, 0x00, 0x21, 0x50, 0x10, 0x01, 0xF7 },
             { 0xF0, 0x00, 0x21, 0x50, 0x10, 0x02, 0x7F, 0x00, 0x33, 0xF7 },
             { 0xF0, 0x00, 0x21, 0x50, 0x10, 0x03, 0xF7 },
             { 0xF0, 0x00, 0x21, 0x50, 0x10, 0x04, 0x01, 0xF7 },
             { 0xF0, 0x00, 0x21, 0x50, 0x10, 0x05, 0xF7 } };
}

struct NoLayouts final : OvraLayoutReceiver
{
    void layoutReceivedFromPadRaw (std::vector<std::uint8_t>, bool) override {}
};

/** The panel listening to the device link, which talks to the simulated
    controller on a clock only the test moves. */
class FirmwareUpdate : public ::testing::Test
{
protected:
    FirmwareUpdate()
    {
        link.addOvraStatusListener (&panel);
        link.addOvraUpdateReadyListener (&panel);
        firmwareFile = writeFile ("firmware.syx", firmwareMessages());
    }

    ~FirmwareUpdate() override
    {
        link.removeOvraStatusListener (&panel);
        link.removeOvraUpdateReadyListener (&panel);
    }

    juce::File writeFile (const juce::String& name, const std::vector<Bytes>& messages)
    {
        juce::MemoryBlock bytes;
        for (const auto& m : messages)
            bytes.append (m.data(), m.size());
        const auto file = folder.getFile().getChildFile (name);
        file.deleteFile();
        file.create();
        file.appendData (bytes.getData(), bytes.getSize());
        return file;
    }

    bool step() { return exchange.step(); }
    void settle() { exchange.settle(); }
    void poll (int ticks = 1) { exchange.poll (ticks); }

    void connect (bool inBootloader = false)
    {
        ovra.plugIn ({ SimulatedOvra2::firmwarePorts() }, inBootloader);
        poll (3);
        ASSERT_EQ (link.getOvraStatus(), inBootloader ? OvraStatus::Bootloader : OvraStatus::Running);
    }

    /** Polls until the link has told the panel about the boot loader. */
    void waitForBootloader()
    {
        for (int i = 0; i < 20 && ! panel.isStreaming(); ++i)
            poll();
        ASSERT_EQ (link.getOvraStatus(), OvraStatus::Bootloader);
        ASSERT_TRUE (panel.isStreaming());
    }

    /** Streaming ticks, each followed by the exchange. */
    void tick (int count)
    {
        for (int i = 0; i < count; ++i)
        {
            panel.timerCallback (OvraUpdateGUI::streamingTimer);
            settle();
        }
    }

    void startWithAnswers (std::initializer_list<int> answers)
    {
        alerts.answers.assign (answers);
        panel.updateFirmwareButtonClickCallback();
    }

    /** The controller running its firmware, the file picked and the start
        confirmed without a backup: the reboot request has gone out. */
    void startFromRunningFirmware()
    {
        connect();
        panel.onFilePicked (firmwareFile);
        startWithAnswers ({ 1, 0 });
        settle();
        ASSERT_EQ (ovra.rebootsForUpdate(), 1);
    }

    struct ScratchFolder
    {
        ScratchFolder() { folder.createDirectory(); }
        ~ScratchFolder() { folder.deleteRecursively(); }
        juce::File getFile() const { return folder; }
        juce::File folder = juce::File::createTempFile ("fw");
    } folder;
    juce::File firmwareFile;

    sim::ManualClock clock;
    sim::SimPortLayer ports;
    SimulatedOvra2 ovra { ports, clock };
    NoLayouts layouts;
    MidiSysexInterface link { nullptr, layouts, ports, [this] { return clock.now(); } };
    sim::LinkExchange exchange { ovra, link, clock };

    RecordingAlerts alerts;
    RecordingWebPages pages;
    int backups = 0;
    juce::Component overlay;
    OvraUpdateGUI panel { &link, &overlay, nullptr, [this] { ++backups; } };
};
} // namespace firmware_update_test
