#pragma once

#include "app/FullWindowOverlay.h"
#include "app/VekCreditAndUpdate.h"

/** The full-window overlay that holds the credits panel at its centre on a
    dark veil; a click on the veil hides it, and so does Escape, as the
    panel's close cross. While shown it holds the keyboard (FullWindowOverlay). */
class VekUpdatePopUpContainer final : public FullWindowOverlay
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
    void closeFromKeyboard() override;

    VekCreditAndUpdate creditsPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VekUpdatePopUpContainer)
};
