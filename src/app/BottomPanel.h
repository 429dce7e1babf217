#pragma once

#include "app/GUILookAndFeel.h"
#include "app/ReleaseHandOver.h"
#include "app/TextTables.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

class VekUpdatePopUpContainer;

/** The strip along the bottom of the editor page: the program's name and
    version (a flat button that opens the credits overlay), a new-version
    button shown while the program's release server announces a newer
    program, and the credits line on the right. */
class BottomPanel final : public juce::Component
{
public:
    static constexpr int margin = 10;
    static constexpr int rowHeight = 25;
    static constexpr int newVersionSlotWidth = 102;
    static constexpr int newVersionButtonWidth = 102;
    static constexpr int newVersionButtonHeight = 19;

    /** The release check asks the server at releaseBaseAddress (the program's
        release server unless a test gives its own). */
    explicit BottomPanel (VekUpdatePopUpContainer* creditsOverlay,
                          const juce::String& releaseBaseAddress = DownloadURL::latestVekSoftwareURL);
    ~BottomPanel() override;

    /** Evaluates the release the check brought (message thread). */
    void latestVersionAvailable();
    /** Opens the download page when its address is well formed. */
    void openDownloadPage();

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::TextButton& getVersionButton() noexcept { return versionButton; }
    juce::DrawableButton& getNewVersionButton() noexcept { return newVersionButton; }
    juce::Label& getCreditsLabel() noexcept { return creditsLabel; }
    ReleaseHandOver& getReleaseHandOver() noexcept { return releases; }

private:
    GUILookAndFeel lookAndFeel;
    VekUpdatePopUpContainer* creditsOverlay;
    juce::TextButton versionButton;
    juce::String versionText;
    juce::Label creditsLabel;
    juce::DrawableButton newVersionButton { "downloadUpdateButton", juce::DrawableButton::ImageOnButtonBackgroundOriginalSize };
    juce::URL downloadPageAddress;
    ReleaseHandOver releases;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomPanel)
};
