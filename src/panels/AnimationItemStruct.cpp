/*
 * Builds the four rows that edit one touch animation and decides which of them show. The base
 * constructor names the rows and ties them to their properties, then each variant's constructor
 * fills the shape list. On a load the rows are bound to the event node before the hide rules read
 * the same node. Owners reach the rows through itemComponents and colorSelectorItems, so a new row
 * has to join those lists to be bound.
 */
#include "AnimationItemStruct.h"

#include <app/LearnInterface.h>
#include <app/TextTables.h>
#include <tree/ValueTreeStruct_v2.h>

namespace
{
using AnimationEvent = vt_struct::v2::AnimationEventInterface;

/** Shapes of the impact and release animations. */
const SettingsPanelUtils::ListItems impactShapes { { "Glow", 0 }, { "Ripple", 1 }, { "Disabled", 7 } };
} // namespace

AnimationItemStruct::AnimationItemStruct()
{
    shapeItem.setPropertyAndName ("Shape", &AnimationEvent::propShape, mainRow, true);
    coloringItem.setPropertyAndName ("Coloring", &AnimationEvent::propColoring, mainRow, false);
    coloringItem.addItems ({ { "From Element", 0 }, { "Set", 1 } });
    colorItem.setPropertyAndName ("Color", &AnimationEvent::propColor, mainRow, true);
    speedItem.setPropertyAndName ("Speed", &AnimationEvent::propSpeed, mainRow, true);

    itemComponents = { &shapeItem, &coloringItem, &colorItem, &speedItem };
    colorSelectorItems = { &colorItem };
}

void AnimationItemStruct::updateAllElementStates (juce::ValueTree& eventNode, juce::UndoManager* undo)
{
    // Bound rows include those the hide rules then conceal, so a row that reappears after a shape
    // change already points at the right node.
    for (auto* row : itemComponents)
        row->setPropertyCallback (eventNode, undo);
    updateHideShowItems (eventNode);
}

void AnimationItemStruct::updateHideShowItems (const juce::ValueTree& eventNode)
{
    // Only the low byte of the stored value counts: 263 (0x107) gives 7 and is treated as
    // disabled, while 256 gives 0.
    const auto shape = static_cast<int> (AnimationEvent::propShape.getValueIntFromTree (eventNode) & 0xff);
    const auto coloring = static_cast<int> (AnimationEvent::propColoring.getValueIntFromTree (eventNode) & 0xff);

    // The shape row is left alone, since it is the only way back from "Disabled".
    if (shape == disabledShape)
    {
        coloringItem.showItemComponent (false);
        colorItem.showItemComponent (false);
        speedItem.showItemComponent (false);
        return;
    }

    coloringItem.showItemComponent (true);
    speedItem.showItemComponent (shape != haloShape);
    // Any colouring other than 0 shows the colour row. Shape 2 with colouring 1 therefore gives
    // shape, colouring and colour, but no speed.
    colorItem.showItemComponent (coloring != 0);
}

void AnimationItemStruct::linkHelperTexts (juce::OwnedArray<LearnInterface>* items, SideInfoPanel& help)
{
    items->add (new LearnInterface (shapeItem, HelperText::animationShapeHelpText, &help));
    items->add (new LearnInterface (coloringItem, HelperText::animationColoringHelpText, &help));
    items->add (new LearnInterface (colorItem, HelperText::animationColorHelpText, &help));
    items->add (new LearnInterface (speedItem, HelperText::animationSpeedHelpText, &help));
}

ClickAnimationItemStruct::ClickAnimationItemStruct()
{
    shapeItem.addItems (impactShapes);
}

SlideAnimationItemStruct::SlideAnimationItemStruct()
{
    shapeItem.addItems ({ { "Glow", 0 }, { "Halo", 2 }, { "Disabled", 7 } });
}

ReleaseAnimationItemStruct::ReleaseAnimationItemStruct()
{
    shapeItem.addItems (impactShapes);
}
