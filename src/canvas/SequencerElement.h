#pragma once

#include "canvas/BaseElement.h"

/** A sequencer keyboard: covers the whole surface with a fixed picture and
    shows its keys over it. It can be neither moved, resized nor turned. Its
    base is bound to a detached full-surface key; the element tree it reports
    is the keyboard's, so selection, deletion, copying and the settings pages
    act on the keyboard. */
class SequencerElement final : public BaseElement
{
public:
    SequencerElement (PadLayout* canvas, juce::ValueTree keyboard, juce::UndoManager* undo);
    ~SequencerElement() override;

    /** The size proposal: the whole surface when it is free. */
    static bool getLargestRectAtPoint (PadLayout* canvas, const juce::Point<int>& p, juce::Rectangle<int>& out);

    void paintInnerElement (juce::Graphics&) override;
    bool setElementRectangleUnits (juce::Rectangle<int>& r, Orientation o) override;
    juce::ValueTree& getElementTree() override { return keyboardTree; }
    void setPositionCallback (const juce::Rectangle<int>& r) override;
    void valueTreePropertyChangedChild (juce::ValueTree& node, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;

    /** Rebuilds the key components from the keyboard record now. */
    void populateKey();
    void addKey3DElementGraphic (juce::ValueTree key);

private:
    bool concernsKeyboard (const juce::ValueTree& node) const;

    juce::ValueTree keyboardTree;
};
