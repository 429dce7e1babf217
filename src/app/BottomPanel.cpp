/*
 * Builds the bottom strip, lays it out and shows or hides the new-version button according to the
 * release check. The constructor sets up the children and then starts the check, whose callback
 * runs latestVersionAvailable; that takes the pending release and compares it with the running
 * version. Clicks lead to the credits overlay or the download page.
 */
#include "app/BottomPanel.h"

#include "app/AppearanceHelper.h"
#include "app/VekUpdatePopUpContainer.h"
#include "app/VersionText.h"
#include "app/WebPageSeam.h"
#include "device/version_helpers.h"

#include <BinaryData.h>
#include <tree/LayoutUtils.h>

BottomPanel::BottomPanel (VekUpdatePopUpContainer* overlay, const juce::String& releaseBaseAddress)
    : creditsOverlay (overlay)
    , versionText ("Ovra Vek " + versionLabelText (LayoutUtils::ovraVekVersion, false))
    , releases (releaseBaseAddress, [this] { latestVersionAvailable(); })
{
    versionButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xFF808080));
    versionButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xFF808080));
    versionButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    versionButton.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    versionButton.setWantsKeyboardFocus (false);
    versionButton.onClick = [this]
    {
        // The overlay is not owned and may be null, in which case a click does nothing.
        if (creditsOverlay != nullptr)
            creditsOverlay->openUpdateWindow();
    };
    versionButton.setButtonText (versionText);
    versionButton.setEnabled (true);
    addAndMakeVisible (versionButton);

    newVersionButton.setImages (makePicture (BinaryData::btn_new_vek_svg, BinaryData::btn_new_vek_svgSize).get());
    newVersionButton.setColour (juce::DrawableButton::backgroundColourId, juce::Colours::white.withAlpha (0.0f));
    newVersionButton.setWantsKeyboardFocus (false);
    newVersionButton.setLookAndFeel (&lookAndFeel);
    newVersionButton.onClick = [this] { openDownloadPage(); };
    // Added without being shown, since no release is known yet; latestVersionAvailable decides its
    // visibility.
    addChildComponent (newVersionButton);

    downloadPageAddress = juce::URL (HelperText::downloadLatestVekSoftwareLink);

    creditsLabel.setText (PopupTexts::copyright, juce::dontSendNotification);
    creditsLabel.setColour (juce::Label::textColourId, juce::Colours::grey);
    creditsLabel.setJustificationType (juce::Justification::centredRight);
    addAndMakeVisible (creditsLabel);

    // Started last, so that the callback finds the buttons fully set up.
    releases.start();
}

// The look belongs to this panel, so the button lets go of it before the members are destroyed.
BottomPanel::~BottomPanel() { newVersionButton.setLookAndFeel (nullptr); }

void BottomPanel::latestVersionAvailable()
{
    const auto* release = releases.takePending();

    if (release == nullptr)
    {
        newVersionButton.setVisible (false);
        return;
    }

    const auto latest = version_helpers::versionWithCommitFromString (release->tagName.toStdString());
    // Only a result of exactly 1 shows the button; any other hides it again, even if an earlier
    // release had shown it.
    newVersionButton.setVisible (version_helpers::versionCompare (LayoutUtils::ovraVekVersion, latest, true, true, false) == 1);
}

void BottomPanel::openDownloadPage() { WebPageSeam::openIfWellFormed (downloadPageAddress); }

void BottomPanel::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void BottomPanel::resized()
{
    auto area = getLocalBounds().withTrimmedLeft (margin).withTrimmedRight (margin).withTrimmedBottom (margin);
    auto row = area.removeFromBottom (juce::jmin (rowHeight, area.getHeight()));

    // Widths are taken from the left first, each clamped to what remains. With a row of 580 and a
    // version button of 120, the slot takes 102 and the credits can use up to 358.
    versionButton.setBounds (row.removeFromLeft (juce::jmin (versionButton.getBestWidthForHeight (rowHeight), row.getWidth())));

    const auto slot = row.removeFromLeft (juce::jmin (newVersionSlotWidth, row.getWidth()));
    newVersionButton.setBounds (slot.withSizeKeepingCentre (newVersionButtonWidth, newVersionButtonHeight));

    const auto textWidth = creditsLabel.getFont().getStringWidth (creditsLabel.getText());
    creditsLabel.setBounds (row.removeFromRight (juce::jmin (textWidth, row.getWidth())));
}
