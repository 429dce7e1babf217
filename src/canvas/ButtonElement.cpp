/*
 * Proposes a size for a button around a grid point and paints it in its style with all bits set,
 * repainting on style and orientation changes.
 */
#include "canvas/ButtonElement.h"

#include "canvas/PadLayout.h"

bool ButtonElement::getLargestRectAtPoint (PadLayout* canvas, const juce::Point<int>& p, juce::Rectangle<int>& out)
{
    if (canvas == nullptr)
        return false;

    std::vector<juce::Rectangle<int>> candidates;
    // Widths 2 and 3 start one column left of p, and heights 2 and 3 one row below it: for p = (5,
    // 5) the 3 by 3 candidate is (4, 4, 3, 3).
    for (int h = 0; h <= 3; ++h)
        for (int w = 0; w <= 3; ++w)
            candidates.emplace_back (w < 2 ? p.x : p.x - 1, p.y - h / 2, w, h);
    return grid_element_helpers::proposeLargestRect (*canvas, candidates, out);
}

void ButtonElement::paintInnerElement (juce::Graphics& g)
{
    paintInStyle (g, grid_element_helpers::allBitsSetParam());
}

void ButtonElement::valueTreePropertyChangedChild (juce::ValueTree& node, const juce::Identifier& property)
{
    if (isStyleChange (node) || property == vt_struct::v2::GeometryInterface::propOrientation.getProperty())
        repaint();
}
