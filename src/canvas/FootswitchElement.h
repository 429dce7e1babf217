#pragma once

#include "app/TitleSection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

class PadLayout;

/** One of the two footswitch slots under the grid. A slot shows the
    "Footswitch" node bound to it, if any; a press on a bound slot selects
    that footswitch on the canvas. Footswitches are neither moved nor resized. */
class FootswitchElement final : public juce::Component,
                                public juce::ValueTree::Listener
{
public:
    FootswitchElement (PadLayout* canvas, const std::string& name);

    void setElementTree (juce::ValueTree footswitch, juce::UndoManager* undo);
    juce::ValueTree getElementTree() const { return footswitchTree; }
    juce::UndoManager* getUndoManager() const { return undoManager; }
    /** Empties the slot. */
    void resetElementTree();
    bool hasElemeentTree() const { return footswitchTree.isValid(); }

    void showSelected (bool shouldShowSelected);
    bool isShownSelected() const { return selected; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}

private:
    PadLayout* canvas;
    juce::ValueTree footswitchTree;
    juce::UndoManager* undoManager = nullptr;
    TitleSection title;
    bool selected = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FootswitchElement)
};
