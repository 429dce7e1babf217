/*
 * Keeps the typed view and the kind node of a grid element in step with its bound tree, and gives
 * derived kinds shared style painting and style change tests.
 */
#include "canvas/GridElementBase.h"

GridElementBase::GridElementBase (PadLayout* canvasToUse, juce::ValueTree element, juce::UndoManager* undo)
    : BaseElement (canvasToUse, element, undo),
      gridElement (element),
      attributes (gridElement.attribute.getAttributeTree())
{
}

void GridElementBase::refreshTreeViews()
{
    BaseElement::refreshTreeViews();
    gridElement = vt_struct::v6::GridElementInterface (elementTree);
    // Must follow the new gridElement view, or attributes would still point into the tree bound
    // before.
    attributes = gridElement.attribute.getAttributeTree();
}

void GridElementBase::paintInStyle (juce::Graphics& g, const data_structure::v6::Style::PixParam& param)
{
    grid_element_helpers::paintStyleCells (*this, g, gridElement.style.tree, param);
}

bool GridElementBase::isStyleChange (const juce::ValueTree& node) const
{
    return isUnderStyle (node) || node.hasType (vt_struct::v6::StyleInterface::treeIdentifer());
}
