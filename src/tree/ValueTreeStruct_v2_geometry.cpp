/*
 * Maps the four integer properties of a geometry node to a juce::Rectangle and back.
 */
#include "ValueTreeStruct_v2.h"

namespace vt_struct::v2
{
// The u8 descriptors keep the low 8 bits of a value, both ways.

juce::Rectangle<int> GeometryInterface::getPosition() const
{
    return { static_cast<int> (propXPos.getValueIntFromTree (tree)),
             static_cast<int> (propYPos.getValueIntFromTree (tree)),
             static_cast<int> (propWidth.getValueIntFromTree (tree)),
             static_cast<int> (propHeight.getValueIntFromTree (tree)) };
}

void GeometryInterface::setPosition (juce::Rectangle<int> position, juce::UndoManager* undoManager)
{
    // Without a node there is nowhere to keep the values, so the call returns before it touches
    // the undo manager.
    if (! tree.isValid())
        return;

    // The four values are stored by separate calls that share one undo manager.
    propXPos.setValueIntToTree (tree, position.getX(), undoManager, false);
    propYPos.setValueIntToTree (tree, position.getY(), undoManager, false);
    propWidth.setValueIntToTree (tree, position.getWidth(), undoManager, false);
    propHeight.setValueIntToTree (tree, position.getHeight(), undoManager, false);
}
} // namespace vt_struct::v2
