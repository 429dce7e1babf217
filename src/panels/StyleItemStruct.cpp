/*
 * Builds the groups of editor rows for the style kinds and binds each group to a properties node
 * as a unit. The constructors tie rows to static property descriptors and sort them into three
 * lists: itemComponents, which StylePanel puts on the kind's panel, colorSelectorItems, which it
 * gathers, and boundRows, which the two methods here walk. The lists point at row members of the
 * same object and own nothing. No tree is handed over during construction; rows get a node through
 * updateAllElementStates and give it up through releaseBindings.
 */
#include "StyleItemStruct.h"

#include <tree/ValueTreeStruct_v2.h>

namespace
{
namespace v2 = vt_struct::v2;
} // namespace

// Walks boundRows rather than itemComponents, so a row without a visible place, such as the
// gradient curve, gets the node and undo manager too.
void StyleItemStruct::updateAllElementStates (juce::ValueTree& node, juce::UndoManager* undo)
{
    for (auto* row : boundRows)
        row->setPropertyCallback (node, undo);
}

// Walks the same list as the binding, so hidden rows let go as well. StylePanel calls this on each
// refresh for the groups not on show, including ones never bound, so releaseBinding has to cope
// with an unbound row.
void StyleItemStruct::releaseBindings()
{
    for (auto* row : boundRows)
        row->releaseBinding();
}

SolidColorStyleItemStruct::SolidColorStyleItemStruct()
{
    colorItem.setPropertyAndName ("Color", &v2::StyleSolidColorInterface::propColor, mainRow, true);
    itemComponents = { &colorItem };
    colorSelectorItems = { &colorItem };
    // Copies the list filled above, so it has to come after that assignment; before it, the group
    // would bind nothing.
    boundRows = itemComponents;
}

// The derived kind supplies the descriptors, as the angled gradients differ just in the interface
// their properties belong to. The rows are given addresses, so the arguments must outlive the
// group; the derived constructors pass static members.
AngledGradientStyleItemStruct::AngledGradientStyleItemStruct (PropertyHolderBase& start, PropertyHolderBase& end, PropertyHolderBase& angle, PropertyHolderBase& curve)
{
    startColorItem.setPropertyAndName ("Start", &start, mainRow, true);
    endColorItem.setPropertyAndName ("End", &end, mainRow, true);
    gradientAngleItem.setPropertyAndName ("Grad angle", &angle, mainRow, true);
    gradientCurveItem.setPropertyAndName ("Grad curve", &curve, mainRow, true);
    // The curve row is left out, so addStyleStruct neither gives it a parent nor sets its change
    // callback.
    itemComponents = { &startColorItem, &endColorItem, &gradientAngleItem };
    colorSelectorItems = { &startColorItem, &endColorItem };
    boundRows = { &startColorItem, &endColorItem, &gradientAngleItem, &gradientCurveItem };
}

LinearGradientStyleItemStruct::LinearGradientStyleItemStruct()
    : AngledGradientStyleItemStruct (v2::StyleLinearGradientInterface::propStartColor,
                                     v2::StyleLinearGradientInterface::propEndColor,
                                     v2::StyleLinearGradientInterface::propGradientAngle,
                                     v2::StyleLinearGradientInterface::propGradientCurve)
{
}

SequencerGradientStyleItemStruct::SequencerGradientStyleItemStruct()
    : AngledGradientStyleItemStruct (v2::StyleSequencerGradientInterface::propStartColor,
                                     v2::StyleSequencerGradientInterface::propEndColor,
                                     v2::StyleSequencerGradientInterface::propGradientAngle,
                                     v2::StyleSequencerGradientInterface::propGradientCurve)
{
}

// showSecondFirst turns round the shown order and leaves the binding order alone.
// EdgeColorStyleItemStruct passes Edge, Background and true, so the shown rows are Background,
// Edge, while boundRows holds Edge, Background, Edge width.
TwoColorStyleItemStruct::TwoColorStyleItemStruct (Row first, Row second, Row hiddenValue, bool showSecondFirst)
{
    firstColorItem.setPropertyAndName (first.label, first.descriptor, mainRow, true);
    secondColorItem.setPropertyAndName (second.label, second.descriptor, mainRow, true);
    hiddenValueItem.setPropertyAndName (hiddenValue.label, hiddenValue.descriptor, mainRow, true);
    if (showSecondFirst)
        colorSelectorItems = { &secondColorItem, &firstColorItem };
    else
        colorSelectorItems = { &firstColorItem, &secondColorItem };
    itemComponents.assign (colorSelectorItems.begin(), colorSelectorItems.end());
    boundRows = { &firstColorItem, &secondColorItem, &hiddenValueItem };
}

CircularGradientStyleItemStruct::CircularGradientStyleItemStruct()
    : TwoColorStyleItemStruct ({ "Center", &v2::StyleCircularGradientInterface::propCenterColor },
                               { "Edge", &v2::StyleCircularGradientInterface::propEdgeColor },
                               { "Grad curve", &v2::StyleCircularGradientInterface::propGradientCurve },
                               false)
{
}

RectangularGradientStyleItemStruct::RectangularGradientStyleItemStruct()
    : TwoColorStyleItemStruct ({ "Center", &v2::StyleRectangularGradientInterface::propCenterColor },
                               { "Edge", &v2::StyleRectangularGradientInterface::propEdgeColor },
                               { "Grad curve", &v2::StyleRectangularGradientInterface::propGradientCurve },
                               false)
{
}

EdgeColorStyleItemStruct::EdgeColorStyleItemStruct()
    : TwoColorStyleItemStruct ({ "Edge", &v2::StyleEdgeColorInterface::propEdgeColor },
                               { "Background", &v2::StyleEdgeColorInterface::propBackgroundColor },
                               { "Edge width", &v2::StyleEdgeColorInterface::propEdgeWidth },
                               true)
{
}

ButtonCenterFillStyleItemStruct::ButtonCenterFillStyleItemStruct()
    : TwoColorStyleItemStruct ({ "Center", &v2::StyleButtonCenterFillInterface::propCenterColor },
                               { "Edge", &v2::StyleButtonCenterFillInterface::propEdgeColor },
                               { "Edge width", &v2::StyleButtonCenterFillInterface::propEdgeWidth },
                               false)
{
}

ButtonDualIntensityStyleItemStruct::ButtonDualIntensityStyleItemStruct()
{
    baseColorItem.setPropertyAndName ("Color", &v2::StyleButtonDualIntensityInterface::propBaseColor, mainRow, true);
    disabledIntensityItem.setPropertyAndName ("Intensity", &v2::StyleButtonDualIntensityInterface::propDisabledIntensity, mainRow, true);
    itemComponents = { &baseColorItem, &disabledIntensityItem };
    // The intensity row is a slider, so it is shown and bound but has no place among the colour
    // selectors.
    colorSelectorItems = { &baseColorItem };
    boundRows = itemComponents;
}

ButtonDualColorStyleItemStruct::ButtonDualColorStyleItemStruct()
{
    enabledColorItem.setPropertyAndName ("Enabled", &v2::StyleButtonDualColorInterface::propEnabledColor, mainRow, true);
    disabledColorItem.setPropertyAndName ("Disabled", &v2::StyleButtonDualColorInterface::propDisabledColor, mainRow, true);
    itemComponents = { &enabledColorItem, &disabledColorItem };
    colorSelectorItems = { &enabledColorItem, &disabledColorItem };
    boundRows = itemComponents;
}

//==============================================================================
