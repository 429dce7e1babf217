/*
 * Declares the strip along the top of the window and the three-state picture it holds as its
 * connection indicator. Device status and version messages, button clicks and timer ticks reach
 * the strip through the listener and timer bases it inherits. Between those calls it keeps two
 * device flags, a callback for the live button and the start of the blink. The project manager and
 * firmware overlay are held by reference and by raw pointer, so the strip does not own them.
 */
#pragma once

#include "app/GUILookAndFeel.h"
#include "app/LearnInterface.h"
#include "app/SeperatorSection.h"

#include <device/MidiSysexInterface.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>

class OvraUpdatePopUpContainer;
class ProjectManager;
class SideInfoPanel;

/** Shows one of three drawables, centred at its own size, for a state. */
class ComponentDrawable final : public juce::Component
{
public:
    enum DrawbleState
    {
        on = 0,
        off = 1,
        unavailable = 2
    };

    /* The drawable is taken by value, so a caller has to move it in and gives up ownership. */
    void setDrawableOn (std::unique_ptr<juce::Drawable> drawable);
    void setDrawableOff (std::unique_ptr<juce::Drawable> drawable);
    void setDrawableUnavailable (std::unique_ptr<juce::Drawable> drawable);
    void setState (DrawbleState state);
    DrawbleState getState() const noexcept { return state; }

    void resized() override;

private:
    void replace (std::unique_ptr<juce::Drawable>& slot, std::unique_ptr<juce::Drawable> drawable);

    std::unique_ptr<juce::Drawable> drawableOn, drawableOff, drawableUnavailable;
    /* With no left, right, top or bottom flag set, JUCE centres the drawable; this flag alone
       stops it from being scaled to the component. */
    juce::RectanglePlacement placement { juce::RectanglePlacement::doNotResize };
    DrawbleState state = off;
};

/** The strip across the top of the window: project name, project buttons,
    live toggle, device version button and connection indicator. */
class TopModeBar final : public juce::Component
    , public OvraStatusListener
    , public OvraSubmoduleListener
    , public juce::Button::Listener
    , public juce::MultiTimer
{
public:
    static constexpr int blinkTimerId = 0;
    /* A period of 20 ms asks for about 50 ticks a second. */
    static constexpr int blinkPeriodMs = 20;

    TopModeBar (OvraUpdatePopUpContainer* firmwareOverlay, ProjectManager& projectManager);
    ~TopModeBar() override;

    void setupLearnInterface (SideInfoPanel* pane);
    void setProjectName (const std::string& name);
    void setLiveButtonCb (const std::function<bool (bool)>& callback);
    /** Asks for the live state through an (asynchronous) click on the live
        button; a disabled button ignores the request. */
    void setLiveEnable (bool on);
    void showNewVersionAvailable (bool available);

    void ovraTouchStatus (OvraStatus status, data_structure::v1::Version firmware) override;
    void ovraSubmoduleVersion (data_structure::v1::Version version) override;
    void buttonClicked (juce::Button* button) override;
    void timerCallback (int timerID) override;

    /** Opacity of the blinking version button, t seconds after the blink started. */
    static float blinkOpacity (double seconds);

    juce::DrawableButton& getLiveButton() noexcept { return liveButton; }
    juce::DrawableButton& getVersionButton() noexcept { return versionButton; }
    /* The index must name an existing button: OwnedArray answers a null pointer outside its range,
       and the result is dereferenced here. */
    juce::DrawableButton& getProjectButton (int index) { return *projectButtons[index]; }
    const ComponentDrawable& getIndicator() const noexcept { return indicator; }
    juce::String getProjectName() const { return projectName.getText(); }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void applyLiveRule();
    void addLearn (juce::Component& component, const juce::String& text);

    juce::OwnedArray<LearnInterface> learnInterfaces;
    ProjectManager& projectManager;
    juce::Label projectName;
    SeperatorSection seperator;
    /* JUCE needs a look-and-feel to outlive the components that use it; declared before the
       buttons, this one is destroyed after them. */
    ToolButtonLookAndFeel buttonLook;
    juce::OwnedArray<juce::DrawableButton> projectButtons;
    ComponentDrawable indicator;
    juce::DrawableButton versionButton { "versionButton", juce::DrawableButton::ImageOnButtonBackgroundOriginalSize };
    juce::DrawableButton liveButton { "liveButton", juce::DrawableButton::ImageOnButtonBackgroundOriginalSize };
    std::function<bool (bool)> liveCallback;
    juce::int64 blinkStart = 0;
    OvraUpdatePopUpContainer* firmwareOverlay;
    bool dataVersionUsable = false;
    bool deviceRunning = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopModeBar)
};
