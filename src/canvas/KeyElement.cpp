/*
 * Paints a single key and builds the key trees that exist outside the layout. Such trees let other
 * components show computed keys: detachedKeyTree makes one, and UpdateElement binds an existing
 * component to the next one instead of creating a new component.
 */
#include "canvas/KeyElement.h"

#include "canvas/PadLayout.h"

bool KeyElement::getLargestRectAtPoint (PadLayout* canvas, const juce::Point<int>& p, juce::Rectangle<int>& out)
{
    return canvas != nullptr && grid_element_helpers::proposeLargestRect (*canvas, grid_element_helpers::centredCandidates (p, 11, 11), out);
}

void KeyElement::UpdateElement (juce::ValueTree element, juce::UndoManager* undo)
{
    updateElement (element, undo);
}

// Fills a complete grid element record first and converts it to a tree at the end, so the result
// has the same node structure as any other grid element made from a record.
juce::ValueTree KeyElement::detachedKeyTree (const data_structure::v1::Geometry& geometry,
                                             std::uint8_t midiChannel,
                                             std::uint8_t midiGroup,
                                             const data_structure::v4::Note& note,
                                             const data_structure::v6::Style& style)
{
    namespace ds = data_structure;
    // A default-constructed attribute record supplies the four tune values, so they follow the
    // model's defaults rather than numbers repeated here.
    const ds::v5::GridElement::KeyAttributes defaults;
    const auto key = ds::v6::GridElement::makeKey (geometry,
                                                   midiChannel,
                                                   midiGroup,
                                                   note,
                                                   style,
                                                   {},
                                                   defaults.velocityTune,
                                                   defaults.liftTune,
                                                   defaults.pressureTune,
                                                   defaults.vibratoTune,
                                                   {}, {}, {}, {}, {}, {}, {});
    return vt_struct::v6::GridElementInterface::createTreeFromDataStruct (key);
}

void KeyElement::paintInnerElement (juce::Graphics& g)
{
    paintInStyle (g, grid_element_helpers::allBitsSetParam());
}

void KeyElement::valueTreePropertyChangedChild (juce::ValueTree& node, const juce::Identifier& property)
{
    // The orientation is matched by property name alone, whichever node it changed on; style
    // changes are matched by node, whichever property changed.
    if (isStyleChange (node) || property == vt_struct::v2::GeometryInterface::propOrientation.getProperty())
        repaint();
}
