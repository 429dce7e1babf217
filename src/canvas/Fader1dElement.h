#pragma once

#include "canvas/GridElementBase.h"

/** A one-dimensional fader, painted in its style at its initial value. */
class Fader1dElement final : public GridElementBase
{
public:
    using GridElementBase::GridElementBase;

    /** The size proposal around grid point p. */
    static bool getLargestRectAtPoint (PadLayout* canvas, const juce::Point<int>& p, juce::Rectangle<int>& out);

    void paintInnerElement (juce::Graphics&) override;
    void valueTreePropertyChangedChild (juce::ValueTree& node, const juce::Identifier& property) override;
};
