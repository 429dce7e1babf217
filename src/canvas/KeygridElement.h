#pragma once

#include "canvas/KeyboardElement.h"

/** A keyboard of equal keys in rows and columns: the isomorphic grid and the
    drum pads, which differ only in the kind of their record. */
template <typename KindAttributes>
class KeygridElement final : public KeyboardElement
{
public:
    KeygridElement (PadLayout* canvas, juce::ValueTree keyboard, juce::UndoManager* undo);

    /** The size proposal around grid point p. */
    static bool getLargestRectAtPoint (PadLayout* canvas, const juce::Point<int>& p, juce::Rectangle<int>& out);

    bool getAllowedRectangleAddingElements (const juce::Rectangle<int>& r, Orientation o, juce::Rectangle<int>& out, int& keyWidth, int& keyHeight) const override;
    bool getAllowedRectangleResizingElements (const juce::Rectangle<int>& r, Orientation o, juce::Rectangle<int>& out, int& keyWidth, int& keyHeight) const override;
    void valueTreePropertyChangedChild (juce::ValueTree& node, const juce::Identifier& property) override;
};

using IsoKeyboardElement = KeygridElement<data_structure::v6::Keyboard::IsoKeyboardAttributes>;
using DrumpadKeyboardElement = KeygridElement<data_structure::v6::Keyboard::DrumpadKeyboardAttributes>;

extern template class KeygridElement<data_structure::v6::Keyboard::IsoKeyboardAttributes>;
extern template class KeygridElement<data_structure::v6::Keyboard::DrumpadKeyboardAttributes>;
