#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Root component of the main window: owns the editor's long-lived objects
    and lays them out. */
class MainComponent final : public juce::Component,
                            public juce::DragAndDropContainer
{
public:
    MainComponent();
    ~MainComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
