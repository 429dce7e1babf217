/*
 * Fits a keyboard of equal keys into a rectangle for both grid kinds. A plain resize keeps the key
 * size and changes how many fit; the other mode keeps the rows and columns and changes the key
 * size. Both work in frame units and let placeFrame turn the result back to the grid.
 */
#include "canvas/KeygridElement.h"

#include "canvas/GridElementHelpers.h"
#include "canvas/PadLayout.h"

template <typename KindAttributes>
KeygridElement<KindAttributes>::KeygridElement (PadLayout* canvasToUse, juce::ValueTree keyboardTree, juce::UndoManager* undo)
    : KeyboardElement (canvasToUse, keyboardTree, undo)
{
    // Timer ticks build only after a reported change, so the first set of keys has to be built
    // here.
    populateKey();
}

template <typename KindAttributes>
bool KeygridElement<KindAttributes>::getLargestRectAtPoint (PadLayout* canvas, const juce::Point<int>& p, juce::Rectangle<int>& out)
{
    return canvas != nullptr
           && grid_element_helpers::proposeLargestRect (*canvas, grid_element_helpers::centredCandidates (p, 16, 16), out, [] (const juce::Rectangle<int>& r) {
                  return ! r.isEmpty() && r.getWidth() % 4 == 0 && r.getHeight() % 4 == 0;
              });
}

template <typename KindAttributes>
bool KeygridElement<KindAttributes>::getAllowedRectangleAddingElements (const juce::Rectangle<int>& r, Orientation o, juce::Rectangle<int>& out, int& keyWidth, int& keyHeight) const
{
    const auto k = keySize();
    const auto f = frameSize (r, o);
    if (r.isEmpty() || k.x <= 0 || k.y <= 0 || f.x < k.x || f.y < k.y)
        return false;

    // Rounds down to whole keys: 4 by 4 keys in an 18 by 9 frame give 16 by 8.
    out = placeFrame (r, o, { f.x - f.x % k.x, f.y - f.y % k.y });
    keyWidth = k.x;
    keyHeight = k.y;
    return true;
}

template <typename KindAttributes>
bool KeygridElement<KindAttributes>::getAllowedRectangleResizingElements (const juce::Rectangle<int>& r, Orientation o, juce::Rectangle<int>& out, int& keyWidth, int& keyHeight) const
{
    const auto k = keySize();
    const auto c = frameSize (getRectangleUnits(), getGeometry().orientation);
    const auto f = frameSize (r, o);
    // Requiring room for at least one current key also keeps columns and rows above zero for the
    // divisions below.
    if (r.isEmpty() || k.x <= 0 || k.y <= 0 || c.x < k.x || c.y < k.y)
        return false;

    const auto columns = c.x / k.x;
    const auto rows = c.y / k.y;
    // A 16 by 8 frame of 4 by 4 keys has 4 columns and 2 rows; dragged to 22 by 13, its keys
    // become 5 by 6 and the frame 20 by 12.
    const auto newWidth = f.x / columns;
    const auto newHeight = f.y / rows;
    if (newWidth < 2 || newHeight < 2)
        return false;

    out = placeFrame (r, o, { newWidth * columns, newHeight * rows });
    keyWidth = newWidth;
    keyHeight = newHeight;
    return true;
}

template <typename KindAttributes>
void KeygridElement<KindAttributes>::valueTreePropertyChangedChild (juce::ValueTree& node, const juce::Identifier& property)
{
    if (keyboard_keys::shapesKeys (keyboard_keys::Kind::grid, node, property))
        keyboardChanged();
}

// The header declares these instantiations extern, so a further kind needs a line both there and
// here.
template class KeygridElement<data_structure::v6::Keyboard::IsoKeyboardAttributes>;
template class KeygridElement<data_structure::v6::Keyboard::DrumpadKeyboardAttributes>;
