/*
 * Gives the outline component an element tree of its own, so it can use the base class without
 * being bound to anything in the layout.
 */
#include "canvas/OutlineElement.h"

#include "canvas/Fader1dElement.h"
#include "canvas/KeyElement.h"

namespace
{
juce::ValueTree detachedKeyTree()
{
    namespace ds = data_structure;
    // The geometry is empty because this key only satisfies the base constructor, which takes an
    // element tree.
    const ds::v1::Geometry empty { 0, 0, 0, 0, 0, ds::v1::Geometry::Orientation::unrotated };
    return KeyElement::detachedKeyTree (empty, 0, 0, ds::v4::Note(), ds::v6::Style::makeEdgeColorStyle ({ 255, 255, 255 }, { 0, 0, 0 }, 0, 0, 1));
}
} // namespace

OutlineElement::OutlineElement (PadLayout* canvasToUse)
    : BaseElement (canvasToUse, detachedKeyTree(), nullptr)
{
}

bool OutlineElement::getLargestRectAtPoint (PadLayout* canvas, const juce::Point<int>& p, juce::Rectangle<int>& out)
{
    return Fader1dElement::getLargestRectAtPoint (canvas, p, out);
}
