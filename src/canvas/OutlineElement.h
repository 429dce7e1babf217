#pragma once

#include "canvas/BaseElement.h"

/** The translucent preview rectangle the canvas shows while an element is
    dropped, moved or copied. It is bound to a detached single-key tree that
    belongs to no layout and is always drawn in outline mode. */
class OutlineElement final : public BaseElement
{
public:
    explicit OutlineElement (PadLayout* canvas);

    /** Places the preview at pixel bounds, bypassing its geometry. */
    void setDirectBounds (juce::Rectangle<int> pixels) { juce::Component::setBounds (pixels); }

    bool setElementRectangleUnits (juce::Rectangle<int>&, Orientation) override { return true; }
    void paintInnerElement (juce::Graphics&) override {}
    void valueTreePropertyChangedChild (juce::ValueTree&, const juce::Identifier&) override {}

    /** The one-dimensional fader's size proposal. */
    static bool getLargestRectAtPoint (PadLayout* canvas, const juce::Point<int>& p, juce::Rectangle<int>& out);
};
