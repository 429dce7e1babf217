#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The credits panel: the program's version and the layout data format's
    version with their commits, a link to the download page, the credits line
    and a close cross that hides the parent overlay. */
class VekCreditAndUpdate final : public juce::Component
{
public:
    static constexpr int inset = 15;
    static constexpr int crossSize = 25;

    explicit VekCreditAndUpdate (juce::Component* parent);
    ~VekCreditAndUpdate() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::DrawableButton& getCloseButton() noexcept { return closeButton; }
    juce::Label& getVersionLabel() noexcept { return versionLabel; }
    juce::HyperlinkButton& getDownloadLink() noexcept { return downloadLink; }
    juce::Label& getCreditsLabel() noexcept { return creditsLabel; }

private:
    juce::Component* parent;
    juce::DrawableButton closeButton { "crossbutton", juce::DrawableButton::ImageOnButtonBackground };
    juce::Label versionLabel;
    juce::HyperlinkButton downloadLink;
    juce::Label creditsLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VekCreditAndUpdate)
};
