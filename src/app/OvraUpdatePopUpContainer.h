#pragma once

#include "app/FullWindowOverlay.h"
#include "app/OvraUpdateGUI.h"

/** The full-window overlay that holds the firmware-update panel under the
    top bar's device button: a dark veil with a pointer up at the bar. A click
    on the veil hides it, except while the layouts are being backed up.
    While shown it holds the keyboard (FullWindowOverlay); it has no close
    control, so Escape leaves it up. */
class OvraUpdatePopUpContainer final : public FullWindowOverlay
{
public:
    static constexpr int panelWidth = 230;
    static constexpr int rightMargin = 10;
    static constexpr int panelTop = 15;
    static constexpr int panelBottom = 700;

    OvraUpdatePopUpContainer (MidiSysexInterface* device,
                              OvraSettingsManager* settingsManager,
                              std::function<void()> backupCallback,
                              const juce::String& releaseBaseAddress = DownloadURL::latestTouchFirmwareURL);
    ~OvraUpdatePopUpContainer() override;

    /** Hides the overlay when it is shown; otherwise shows it and lets the
        panel evaluate the firmware state again. */
    void openUpdateWindow();

    OvraUpdateGUI& getUpdateGUI() noexcept { return updateGUI; }

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    OvraUpdateGUI updateGUI;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OvraUpdatePopUpContainer)
};
