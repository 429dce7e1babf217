#pragma once

// Element trees for the multi-edit tests: real elements made with the element
// factories, and small hand-made nodes for the shapes the factories never make.

#include "support/SampleRecords.h"

#include <tree/ValueTreeStruct_v6.h>

#include <initializer_list>
#include <utility>

namespace element_trees
{
namespace ds = data_structure;

inline juce::ValueTree gridElement (const ds::v6::GridElement& element)
{
    return vt_struct::v6::GridElementInterface::createTreeFromDataStruct (element);
}

/** Key (0), note button (1), control-change button (2), fader 1D (3), fader 2D (4), API zone (5). */
inline juce::ValueTree sampleGridElement (int kind)
{
    return gridElement (samples::gridElement (kind));
}

inline juce::ValueTree key() { return sampleGridElement (0); }
inline juce::ValueTree ccButton() { return sampleGridElement (2); }
inline juce::ValueTree fader1D() { return sampleGridElement (3); }

inline juce::ValueTree cvButton()
{
    return gridElement (ds::v6::GridElement::makeButtonControlVoltage (samples::cell (1, 2, 2), samples::solid (1), false, {}, {}));
}

/** Isomorphic (0), chromatic (1), drum pad (2), sequencer (3). */
inline juce::ValueTree keyboard (int kind)
{
    return vt_struct::v6::KeyboardInterface::createTreeFromDataStruct (samples::keyboard (kind));
}

/** A footswitch that plays a note. */
inline juce::ValueTree noteFootswitch()
{
    const auto layout = samples::layoutOf (0, 0);
    return vt_struct::v6::FootswitchInterface::createTreeFromDataStruct (std::get<ds::v6::Footswitch> (layout.nonVisibleElements[1].attributes));
}

/** A node of the given type with the given properties and children. */
inline juce::ValueTree node (const char* type,
                             std::initializer_list<std::pair<const char*, juce::var>> properties = {},
                             std::initializer_list<juce::ValueTree> children = {})
{
    juce::ValueTree tree { type };

    for (const auto& [name, value] : properties)
        tree.setProperty (name, value, nullptr);

    for (const auto& child : children)
        tree.appendChild (child, nullptr);

    return tree;
}
} // namespace element_trees
