#pragma once

#include "app/VekCreditAndUpdate.h"

/** The full-window overlay that holds the credits panel at its centre on a
    dark veil; a click on the veil hides it. */
class VekUpdatePopUpContainer final : public juce::Component
{
public:
    static constexpr int panelWidth = 400;
    static constexpr int panelHeight = 300;

    VekUpdatePopUpContainer();
    ~VekUpdatePopUpContainer() override;

    /** Shows the overlay. */
    void openUpdateWindow();

    VekCreditAndUpdate& getCreditsPanel() noexcept { return creditsPanel; }

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    VekCreditAndUpdate creditsPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VekUpdatePopUpContainer)
};
