#pragma once

#include "canvas/GridElementBase.h"

/** The session grid: a fixed picture on the whole surface or on one half. It
    accepts only the three places of the surface, unturned; moving it between
    the halves changes its "position". */
class AbletonLaunchPadElement final : public GridElementBase
{
public:
    AbletonLaunchPadElement (PadLayout* canvas, juce::ValueTree element, juce::UndoManager* undo);

    /** The size proposal around grid point p. */
    static bool getLargestRectAtPoint (PadLayout* canvas, const juce::Point<int>& p, juce::Rectangle<int>& out);
    /** The "position" of place r: its index among the three places of the
        surface, or -1 when r is none of them. */
    static int positionOfPlace (const juce::Rectangle<int>& r);
    /** The kind node of a ZavoRiv element tree; invalid for any other tree. */
    static juce::ValueTree attributesOf (const juce::ValueTree& element);
    /** Whether the kind of element (any element tree) takes place r
        unturned: a ZavoRiv only takes its three places, every other kind
        any place. */
    static bool kindTakesPlace (const juce::ValueTree& element, const juce::Rectangle<int>& r);

    void paintInnerElement (juce::Graphics&) override;
    bool setElementRectangleUnits (juce::Rectangle<int>& r, Orientation o) override;
    void valueTreePropertyChangedChild (juce::ValueTree& node, const juce::Identifier& property) override;

    /** Re-reads the zoom and half flags and repaints. */
    void drawLaunchpad();
    /** Lights frame cell (x, frame height - 1 - y) with picture pixel (x, y);
        nothing when the picture's size is not the frame's. */
    void paintInnerElementImage (const juce::Image& picture, juce::Graphics& g);
    bool isLargeZoom() const { return largeZoom; }
    bool isHalf() const { return half; }

protected:
    /** The base's views, then the two flags read again. */
    void refreshTreeViews() override;

private:
    void readFlags();

    bool largeZoom = false;
    bool half = false;
};
