/*
 * Shows a keyboard's keys over a picture painted one LED per pixel. The base works on a detached
 * key, while this class listens to the keyboard's own tree. A new position, a property change that
 * shapes keys and a style kind switch all lead to populateKey, which builds the keys anew from
 * that tree.
 */
#include "canvas/SequencerElement.h"

#include "canvas/GridElementHelpers.h"
#include "canvas/KeyElement.h"
#include "canvas/KeyboardElement.h"
#include "canvas/PadLayout.h"

#include <BinaryData.h>
#include <model/grid_element.h>

namespace
{
namespace ds = data_structure;

const juce::Rectangle<int> kSurface { 0, 0, PadLayout::kPadWidthUnits, PadLayout::kPadHeightUnits };

juce::ValueTree surfaceKey()
{
    // Geometry stores the size in eight bits, so the pad's width and height in units must not
    // exceed 255.
    const ds::v1::Geometry g { 0, 0, (std::uint8_t) kSurface.getWidth(), (std::uint8_t) kSurface.getHeight(), 0, ds::v1::Geometry::Orientation::unrotated };
    return KeyElement::detachedKeyTree (g, 0, 0, ds::v5::GridElement::KeyAttributes().note, ds::v6::Style::makeEdgeColorStyle ({ 0, 0, 0 }, { 0, 0, 0 }, -1, 255, 1));
}
} // namespace

SequencerElement::SequencerElement (PadLayout* canvasToUse, juce::ValueTree keyboard, juce::UndoManager* undo)
    : BaseElement (canvasToUse, surfaceKey(), undo),
      keyboardTree (keyboard)
{
    keyboardTree.addListener (this);
    populateKey();
}

SequencerElement::~SequencerElement()
{
    // JUCE keeps listeners per ValueTree object, not per shared node, so removal must go through
    // the member that registered.
    keyboardTree.removeListener (this);
}

bool SequencerElement::getLargestRectAtPoint (PadLayout* canvas, const juce::Point<int>&, juce::Rectangle<int>& out)
{
    // The point plays no part: the whole surface is the sole candidate.
    return canvas != nullptr && grid_element_helpers::proposeLargestRect (*canvas, { kSurface }, out);
}

bool SequencerElement::setElementRectangleUnits (juce::Rectangle<int>& r, Orientation o)
{
    return o == Orientation::unrotated && r == kSurface;
}

void SequencerElement::paintInnerElement (juce::Graphics& g)
{
    const auto picture = juce::ImageCache::getFromMemory (BinaryData::sequencer_png, BinaryData::sequencer_pngSize);
    const auto frame = frameSize();
    // Pixel and LED share coordinates, so a picture of another size, or one that failed to load,
    // is not painted.
    if (picture.getWidth() != frame.x || picture.getHeight() != frame.y)
        return;

    for (int py = 0; py < picture.getHeight(); ++py)
        for (int px = 0; px < picture.getWidth(); ++px)
            paintLED (px, py, picture.getPixelAt (px, py), g);
}

void SequencerElement::setPositionCallback (const juce::Rectangle<int>& r)
{
    BaseElement::setPositionCallback (r);
    populateKey();
}

bool SequencerElement::concernsKeyboard (const juce::ValueTree& node) const
{
    // isAChildOf looks through all ancestors, so a node at any depth below the keyboard counts.
    return node == keyboardTree || node.isAChildOf (keyboardTree);
}

void SequencerElement::valueTreePropertyChangedChild (juce::ValueTree& node, const juce::Identifier& property)
{
    if (concernsKeyboard (node) && keyboard_keys::shapesKeys (keyboard_keys::Kind::sequencer, node, property))
        populateKey();
}

void SequencerElement::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    BaseElement::valueTreeChildAdded (parent, child);
    // The test looks at the parent that gained the child, not at the child.
    if (concernsKeyboard (parent) && keyboard_keys::isStyleKindSwitch (parent))
        populateKey();
}

void SequencerElement::populateKey()
{
    // Without a valid keyboard the present keys stay as they are.
    if (! keyboardTree.isValid())
        return;
    keyboard_keys::populate (*this, keyboardTree, [this] (juce::ValueTree key) { addKey3DElementGraphic (key); });
    raiseFrames();
}

void SequencerElement::addKey3DElementGraphic (juce::ValueTree key)
{
    keyboard_keys::addKey (*this, key);
}
