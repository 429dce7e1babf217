#pragma once

#include "canvas/GridElementBase.h"

/** An API zone, drawn as a black and white checkerboard. */
class APIZoneElement final : public GridElementBase
{
public:
    using GridElementBase::GridElementBase;

    /** The size proposal around grid point p. */
    static bool getLargestRectAtPoint (PadLayout* canvas, const juce::Point<int>& p, juce::Rectangle<int>& out);

    void paintInnerElement (juce::Graphics&) override;
    void valueTreePropertyChangedChild (juce::ValueTree& node, const juce::Identifier& property) override;
};
