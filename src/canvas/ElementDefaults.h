#pragma once

#include "canvas/ElementType.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_graphics/juce_graphics.h>
#include <model/grid_element.h>
#include <model/non_visible_element.h>

/** The tree of a new element of the given kind on the rectangle r (grid
    units), with the palette's defaults. An invalid tree when the kind cannot
    be placed on r (a ZavoRiv grid off its three fixed rectangles) or the
    kind is unknown. Resources are not chosen here: the caller replaces the
    controllers and zone indexes it must. */
juce::ValueTree makeDefaultElementTree (ElementType type, juce::Rectangle<int> r);

/** A button of the given kind on the old button's geometry, style and
    animations (a program-change button gets unset animations), with channel
    0, group 0, not latched and the kind's default settings. */
data_structure::v6::GridElement makeButtonOfKind (data_structure::v4::GridElement::ButtonAttributes::eType kind,
                                                  const data_structure::v6::GridElement& old);

/** A footswitch of the given kind with its default settings, sent to the
    USB device on channel 1, group 0, not latched. */
data_structure::v6::Footswitch makeFootswitchOfKind (data_structure::v4::Footswitch::eType kind);
