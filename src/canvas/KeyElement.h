#pragma once

#include "canvas/GridElementBase.h"

/** A single key, painted in its style. */
class KeyElement final : public GridElementBase
{
public:
    using GridElementBase::GridElementBase;

    /** The size proposal around grid point p. */
    static bool getLargestRectAtPoint (PadLayout* canvas, const juce::Point<int>& p, juce::Rectangle<int>& out);

    void paintInnerElement (juce::Graphics&) override;
    void valueTreePropertyChangedChild (juce::ValueTree& node, const juce::Identifier& property) override;

    /** Rebinds the key to another element tree. */
    void UpdateElement (juce::ValueTree element, juce::UndoManager* undo);

    /** A single-key tree that belongs to no layout: a key at geometry with
        the given channel, group, note and style, and every other attribute
        at its default. */
    static juce::ValueTree detachedKeyTree (const data_structure::v1::Geometry& geometry,
                                            std::uint8_t midiChannel,
                                            std::uint8_t midiGroup,
                                            const data_structure::v4::Note& note,
                                            const data_structure::v6::Style& style);
};
