#pragma once

#include "canvas/KeyboardElement.h"

/** A piano keyboard: its keys are as tall as the keyboard, the black keys
    lie above the white ones. */
class ChromaKeyboardElement final : public KeyboardElement
{
public:
    ChromaKeyboardElement (PadLayout* canvas, juce::ValueTree keyboard, juce::UndoManager* undo);

    /** The size proposal around grid point p. */
    static bool getLargestRectAtPoint (PadLayout* canvas, const juce::Point<int>& p, juce::Rectangle<int>& out);

    bool getAllowedRectangleAddingElements (const juce::Rectangle<int>& r, Orientation o, juce::Rectangle<int>& out, int& keyWidth, int& keyHeight) const override;
    bool getAllowedRectangleResizingElements (const juce::Rectangle<int>& r, Orientation o, juce::Rectangle<int>& out, int& keyWidth, int& keyHeight) const override;
    void valueTreePropertyChangedChild (juce::ValueTree& node, const juce::Identifier& property) override;
};
