/*
 * Draws a two-axis fader at the point its initial X and Y values give, and repaints it when those
 * values, the orientation or the style change.
 */
#include "canvas/Fader2dElement.h"

#include "canvas/PadLayout.h"

namespace
{
using Fader2dAttributes = vt_struct::v4::Fader2DAttributesInterface;
} // namespace

bool Fader2dElement::getLargestRectAtPoint (PadLayout* canvas, const juce::Point<int>& p, juce::Rectangle<int>& out)
{
    return canvas != nullptr && grid_element_helpers::proposeLargestRect (*canvas, grid_element_helpers::centredCandidates (p, 11, 11), out);
}

void Fader2dElement::paintInnerElement (juce::Graphics& g)
{
    auto param = grid_element_helpers::allBitsSetParam();
    // Both values are scaled by 255, so 51 gives 0.2 and 255 gives 1.0. They replace the
    // all-bits-set positions; the enabled and alternative flags stay true.
    param.position = (float) (int) attributes.getProperty (Fader2dAttributes::propInitialXValue.getProperty()) / 255.0f;
    param.positionY = (float) (int) attributes.getProperty (Fader2dAttributes::propInitialYValue.getProperty()) / 255.0f;
    paintInStyle (g, param);
}

void Fader2dElement::valueTreePropertyChangedChild (juce::ValueTree& node, const juce::Identifier& property)
{
    if (property == Fader2dAttributes::propInitialYValue.getProperty() || property == Fader2dAttributes::propInitialXValue.getProperty()
        || property == vt_struct::v2::GeometryInterface::propOrientation.getProperty() || isUnderStyle (node))
        repaint();
}
