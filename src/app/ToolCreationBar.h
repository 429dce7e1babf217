#pragma once

#include "app/GUILookAndFeel.h"
#include "app/LayoutSelectorListener.h"
#include "app/LearnInterface.h"

#include <device/MidiSysexInterface.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

class PadLayout;
class ProjectManager;
class SideInfoPanel;

/** The strip above the canvas: eight layout tools on the left, pull and push
    on the right. Pull and push are enabled while the controller runs its
    firmware; each time it starts running it the project is pulled from it,
    unless a push from this bar started within the guard period. */
class ToolCreationBar final : public juce::Component
    , public LayoutSelectorListener
    , public OvraStatusListener
    , public OvraSubmoduleListener
    , public juce::Timer
{
public:
    static constexpr int buttonSpacing = 10;
    static constexpr int heightMargin = 15;
    static constexpr int pushGuardMs = 8000;

    ToolCreationBar (PadLayout& canvas, SideInfoPanel& helpPanel, ProjectManager& projectManager);
    ~ToolCreationBar() override;

    void layoutSelectionChanged (std::array<bool, 8>&, int) override {}
    void timerCallback() override;
    void ovraTouchStatus (OvraStatus status, data_structure::v1::Version firmware) override;
    void ovraSubmoduleVersion (data_structure::v1::Version version) override;

    /** Something else that must hold the automatic pull off while it runs
        (a firmware update). Alerts, file dialogs, pulls and pushes are
        checked anyway. */
    void setAutomaticPullBlocker (std::function<bool()> isBusy);

    void pushClicked();
    void pullClicked();
    bool isGuardRunning() const { return isTimerRunning(); }

    juce::DrawableButton& getPullButton() noexcept { return pullButton; }
    juce::DrawableButton& getPushButton() noexcept { return pushButton; }
    juce::DrawableButton& getToolButton (int index) { return *toolButtons[index]; }
    int getNumToolButtons() const noexcept { return toolButtons.size(); }

    struct Placement
    {
        std::array<juce::Rectangle<int>, 8> tools;
        juce::Rectangle<int> pull, push;
    };
    static Placement placeButtons (juce::Rectangle<int> bounds);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    bool automaticPullHeldOff() const;

    ProjectManager& projectManager;
    PadLayout& canvas;
    SideInfoPanel& helpPanel;
    juce::OwnedArray<juce::DrawableButton> toolButtons;
    juce::DrawableButton pullButton { "pullButton", juce::DrawableButton::ImageOnButtonBackgroundOriginalSize };
    juce::DrawableButton pushButton { "pushButton", juce::DrawableButton::ImageOnButtonBackgroundOriginalSize };
    ToolButtonLookAndFeel buttonLook;
    juce::OwnedArray<LearnInterface> learnInterfaces;
    std::uint8_t lastStatus = 0;
    std::function<bool()> automaticPullBlocker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToolCreationBar)
};
