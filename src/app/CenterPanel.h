#pragma once

#include "canvas/PadLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ProjectManager;
class SideInfoPanel;

/** Holds the canvas and gives it the largest area that keeps the grid's
    42:24 proportion, with the footswitch band below; centred across,
    top-aligned. */
class CenterPanel final : public juce::Component
{
public:
    CenterPanel (SideInfoPanel& helpPanel, ProjectManager& projectManager);

    PadLayout& getPadLayout() noexcept { return padLayout; }

    /** The canvas's bounds inside the given panel bounds. */
    static juce::Rectangle<int> canvasBounds (juce::Rectangle<int> bounds, int marginX = 0, int marginY = 0);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    PadLayout padLayout;
    int marginX = 0, marginY = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CenterPanel)
};
