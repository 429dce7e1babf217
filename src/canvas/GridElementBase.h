#pragma once

#include "canvas/BaseElement.h"
#include "canvas/GridElementHelpers.h"

#include <tree/ValueTreeStruct_v6.h>

/** What every grid element component holds after the base: the tree view of
    its "GridElement" node and its kind node. Grid kinds accept every
    rectangle and orientation the canvas rules allow unless they say otherwise. */
class GridElementBase : public BaseElement
{
public:
    GridElementBase (PadLayout* canvas, juce::ValueTree element, juce::UndoManager* undo);

    bool setElementRectangleUnits (juce::Rectangle<int>&, Orientation) override { return true; }

protected:
    /** Takes the tree view and the kind node again, with the base's views. */
    void refreshTreeViews() override;
    /** Lights every frame cell through the style's colour rule. */
    void paintInStyle (juce::Graphics& g, const data_structure::v6::Style::PixParam& param);
    /** True for a change of the style: a node under it or the "Style" node itself. */
    bool isStyleChange (const juce::ValueTree& node) const;

    vt_struct::v6::GridElementInterface gridElement;
    juce::ValueTree attributes;
};
