#pragma once

#include "app/GUILookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ProjectPullPopup;

/** The panel in the middle of the pull pop-up: a text and a progress bar. */
class ProjectPullComponent final : public juce::Component
{
public:
    static inline const juce::String idleText { "Pulling Layouts \nThis process might take some time" };
    static inline const juce::String pullingText { "Pulling Project \nThis process might take some time" };
    static inline const juce::String failureText { "Project pulling failed, please try again" };

    explicit ProjectPullComponent (ProjectPullPopup* owner);
    ~ProjectPullComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Reports the progress of a pull, 0 to 1. The first report of a pull
        puts the pop-up in process; 1 ends the pull and hides the pop-up a
        second later. */
    void setProgress (double newProgress);
    /** Shows the failure text on an empty bar, shows the pop-up and hides it
        three seconds later. */
    void notifyError();

    juce::String getText() const { return label.getText(); }
    double getProgress() const noexcept { return progress; }
    juce::Rectangle<int> getProgressBarBounds() const { return progressBar.getBounds(); }

private:
    GUILookAndFeel lookAndFeel;
    ProjectPullPopup* popup;
    juce::Label label;
    double progress = 0.0;
    juce::ProgressBar progressBar { progress };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProjectPullComponent)
};

/** The dimmed backdrop over the main window while a pull runs, with the
    progress panel in its centre. It hides itself a moment after the pull
    ends or fails; once the pull is over a click on the backdrop hides it at
    once. */
class ProjectPullPopup final : public juce::Component
    , public juce::Timer
{
public:
    static constexpr int panelWidth = 400;
    static constexpr int panelHeight = 200;
    static constexpr int hideAfterEndMs = 1000;
    static constexpr int hideAfterErrorMs = 3000;

    ProjectPullPopup();
    ~ProjectPullPopup() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;
    void timerCallback() override;

    void setProcessState (bool inProcess) noexcept { processState = inProcess; }
    bool getProcessState() const noexcept { return processState; }

    ProjectPullComponent& getPullComponent() noexcept { return panel; }

private:
    ProjectPullComponent panel { this };
    bool processState = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProjectPullPopup)
};
