/*
 * Fits a keyboard's rectangle to whole keys, either at a fixed key width with a varying number of
 * columns or with fixed columns and a varying key width. Both work on the frame size, so the
 * orientation is undone before any limit applies, and each key takes the full frame height.
 */
#include "canvas/ChromaKeyboardElement.h"

#include "canvas/GridElementHelpers.h"
#include "canvas/PadLayout.h"

ChromaKeyboardElement::ChromaKeyboardElement (PadLayout* canvasToUse, juce::ValueTree keyboardTree, juce::UndoManager* undo)
    : KeyboardElement (canvasToUse, keyboardTree, undo)
{
    populateKey();
}

bool ChromaKeyboardElement::getLargestRectAtPoint (PadLayout* canvas, const juce::Point<int>& p, juce::Rectangle<int>& out)
{
    return canvas != nullptr
           && grid_element_helpers::proposeLargestRect (*canvas, grid_element_helpers::centredCandidates (p, 12, 10), out, [] (const juce::Rectangle<int>& r) {
                  // A width must divide by 4 and a height reach 5: 12 by 10 passes, 11 by 10 does
                  // not.
                  return ! r.isEmpty() && r.getWidth() % 4 == 0 && r.getHeight() >= 5;
              });
}

bool ChromaKeyboardElement::getAllowedRectangleAddingElements (const juce::Rectangle<int>& r, Orientation o, juce::Rectangle<int>& out, int& keyWidth, int& keyHeight) const
{
    const auto kw = keySize().x;
    const auto f = frameSize (r, o);
    if (r.isEmpty() || kw <= 0 || f.x < kw || f.y < 4)
        return false;

    // Columns that do not fill a key are cut off: a frame 11 wide with keys of 3 shrinks to 9,
    // three keys.
    out = placeFrame (r, o, { f.x - f.x % kw, f.y });
    keyWidth = kw;
    keyHeight = f.y;
    return true;
}

bool ChromaKeyboardElement::getAllowedRectangleResizingElements (const juce::Rectangle<int>& r, Orientation o, juce::Rectangle<int>& out, int& keyWidth, int& keyHeight) const
{
    const auto kw = keySize().x;
    const auto c = frameSize (getRectangleUnits(), getGeometry().orientation);
    const auto f = frameSize (r, o);
    // Requiring c.x >= kw guarantees at least one column, so the division by columns below cannot
    // be by zero.
    if (r.isEmpty() || kw <= 0 || c.x < kw)
        return false;

    const auto columns = c.x / kw;
    // The division rounds down, so the width moves in steps of one unit per key: with 4 columns of
    // 3, a frame of 15 still gives 3 and stays at 12, and 16 gives 4.
    const auto newWidth = f.x / columns;
    if (newWidth < 2)
        return false;

    out = placeFrame (r, o, { newWidth * columns, f.y });
    keyWidth = newWidth;
    keyHeight = f.y;
    return true;
}

void ChromaKeyboardElement::valueTreePropertyChangedChild (juce::ValueTree& node, const juce::Identifier& property)
{
    if (keyboard_keys::shapesKeys (keyboard_keys::Kind::piano, node, property))
        keyboardChanged();
}

