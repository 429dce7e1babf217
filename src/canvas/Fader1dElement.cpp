#include "canvas/Fader1dElement.h"

#include "canvas/PadLayout.h"

namespace
{
using Fader1dAttributes = vt_struct::v4::Fader1DAttributesInterface;
} // namespace

bool Fader1dElement::getLargestRectAtPoint (PadLayout* canvas, const juce::Point<int>& p, juce::Rectangle<int>& out)
{
    if (canvas == nullptr)
        return false;

    std::vector<juce::Rectangle<int>> candidates;
    for (int h = 0; h <= 11; ++h)
        for (int w = 0; w <= 2; ++w)
            candidates.emplace_back (w < 2 ? p.x : p.x - 1, p.y - h / 2, w, h);
    return grid_element_helpers::proposeLargestRect (*canvas, candidates, out);
}

void Fader1dElement::paintInnerElement (juce::Graphics& g)
{
    auto param = grid_element_helpers::allBitsSetParam();
    param.position = (float) (int) attributes.getProperty (Fader1dAttributes::propInitialYValue.getProperty()) / 255.0f;
    paintInStyle (g, param);
}

void Fader1dElement::valueTreePropertyChangedChild (juce::ValueTree& node, const juce::Identifier& property)
{
    if (property == Fader1dAttributes::propInitialYValue.getProperty() || isUnderStyle (node) || property == vt_struct::v2::GeometryInterface::propOrientation.getProperty())
        repaint();
}
