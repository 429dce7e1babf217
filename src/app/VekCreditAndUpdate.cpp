/*
 * Fills, styles and places the four children of the credits panel. The constructor sets their
 * texts and colours once, while resized() derives their places from the current size, partly as
 * fractions of it and partly from a fixed inset. The panel only points to its parent overlay,
 * which the close button hides.
 */
#include "app/VekCreditAndUpdate.h"

#include "app/AppearanceHelper.h"
#include "app/TextTables.h"
#include "app/VersionText.h"

#include <BinaryData.h>
#include <tree/LayoutUtils.h>

VekCreditAndUpdate::VekCreditAndUpdate (juce::Component* overlay)
    : parent (overlay)
{
    // DrawableButton keeps its own copy of the picture, so the temporary may go at the end of this
    // statement.
    closeButton.setImages (makePicture (BinaryData::delete_svg, BinaryData::delete_svgSize).get());
    closeButton.setColour (juce::DrawableButton::backgroundColourId, juce::Colour (0x00FFFFFF));
    // JUCE's LookAndFeel_V4 draws button outlines in the combo box outline colour, hence this id;
    // zero alpha makes the outline invisible.
    closeButton.setColour (juce::ComboBox::outlineColourId, juce::Colour (0x00FFFFFF));
    closeButton.onClick = [this]
    {
        if (parent != nullptr)
            parent->setVisible (false);
    };
    addAndMakeVisible (closeButton);

    versionLabel.setText ("Your Current Ovra Vek version: " + versionLabelText (LayoutUtils::ovraVekVersion, true)
                              + "\n(with Ovra Data version: " + versionLabelText (LayoutUtils::ovraDataVersion, true) + ")",
                          juce::dontSendNotification);
    versionLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (versionLabel);

    downloadLink.setButtonText ("Click Here to download latest Ovra Vek Software");
    downloadLink.setColour (juce::HyperlinkButton::textColourId, juce::Colour (0xFFC1C1C8));
    downloadLink.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight
                                    | juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
    downloadLink.setJustificationType (juce::Justification::centred);
    downloadLink.setURL (juce::URL (HelperText::downloadLatestVekSoftwareLink));
    addAndMakeVisible (downloadLink);

    creditsLabel.setText (PopupTexts::copyright, juce::dontSendNotification);
    creditsLabel.setJustificationType (juce::Justification::centred);
    creditsLabel.setColour (juce::Label::textColourId, juce::Colours::grey);
    addAndMakeVisible (creditsLabel);

    // The panel still has no size here, so the layout has to cope with empty bounds.
    resized();
}

VekCreditAndUpdate::~VekCreditAndUpdate() = default;

void VekCreditAndUpdate::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xFF323238)); }

void VekCreditAndUpdate::resized()
{
    const auto bounds = getLocalBounds();
    // Limiting the inset to half of each side keeps the inner area from going negative: a width of
    // 20 is reduced by 10, not 15.
    const auto inner = bounds.reduced (juce::jmin (inset, bounds.getWidth() / 2), juce::jmin (inset, bounds.getHeight() / 2));
    const auto w = static_cast<float> (bounds.getWidth());
    const auto h = static_cast<float> (bounds.getHeight());

    closeButton.setBounds (inner.getRight() - crossSize, inner.getY(), crossSize, crossSize);
    versionLabel.setBounds (juce::Rectangle<float> (0.05f * w, 0.2f * h, 0.9f * w, 0.2f * h).toNearestInt());

    // Trimming 45% from both ends leaves a thin band in the middle: at 400 by 300 the inner height
    // is 270, the cut is 121 and the link is 28 high.
    const auto cut = static_cast<int> (std::floor (0.45 * inner.getHeight()));
    downloadLink.setBounds (inner.withTrimmedTop (cut).withTrimmedBottom (cut));
    // Passing false keeps the credits label's font size instead of fitting the text to the link's
    // height.
    downloadLink.setFont (creditsLabel.getFont(), false, juce::Justification::centred);

    creditsLabel.setBounds (juce::Rectangle<float> (0.05f * w, 0.7f * h, 0.9f * w, 0.2f * h).toNearestInt());
}
