#include "canvas/KeyElement.h"

#include "canvas/PadLayout.h"

bool KeyElement::getLargestRectAtPoint (PadLayout* canvas, const juce::Point<int>& p, juce::Rectangle<int>& out)
{
    return canvas != nullptr && grid_element_helpers::proposeLargestRect (*canvas, grid_element_helpers::centredCandidates (p, 11, 11), out);
}

void KeyElement::UpdateElement (juce::ValueTree element, juce::UndoManager* undo)
{
    updateElement (element, undo);
    gridElement = vt_struct::v6::GridElementInterface (element);
    attributes = gridElement.attribute.getAttributeTree();
}

void KeyElement::paintInnerElement (juce::Graphics& g)
{
    paintInStyle (g, grid_element_helpers::allBitsSetParam());
}

void KeyElement::valueTreePropertyChangedChild (juce::ValueTree& node, const juce::Identifier& property)
{
    if (isStyleChange (node) || property == juce::Identifier ("orientation"))
        repaint();
}
