#pragma once

// A keyboard MIDI page over a canvas whose layout holds the given keyboards,
// built off-screen, with helpers that act on rows as the user would.

#include "canvas/CanvasFixture.h"
#include "support/SampleRecords.h"

#include <app/SideInfoPanel.h>
#include <panels/KeyboardMidiPanel.h>

#include <tree/ValueTreeStruct_v6.h>

#include <gtest/gtest.h>

#include <vector>

namespace keyboard_page
{
namespace ds = data_structure;

/** Isomorphic (0), chromatic (1), drum pad (2) or sequencer (3), on channel 1,
    every gesture and the CV note output disabled. */
inline ds::v6::Keyboard keyboardOfKind (int kind)
{
    return samples::keyboard (kind);
}

inline ds::v6::Layout layoutOf (std::vector<ds::v6::Keyboard> keyboards)
{
    auto layout = canvas_fixture::layoutWith ({});
    layout.keyboards = std::move (keyboards);
    return layout;
}

/** The node reached from tree through the given child types. */
inline juce::ValueTree path (juce::ValueTree tree, std::initializer_list<const char*> types)
{
    for (const auto* type : types)
        tree = tree.getChildWithName (type);

    return tree;
}

template <typename Page>
struct PageOnCanvas
{
    explicit PageOnCanvas (std::vector<ds::v6::Keyboard> keyboards)
        : canvas (layoutOf (std::move (keyboards)))
    {
        page.setBounds (0, 0, 320, 700);
    }

    /** The n-th keyboard of the current layout. */
    juce::ValueTree keyboard (int n = 0)
    {
        int seen = 0;

        for (const auto& element : canvas.layouts.getLayoutTree())
            if (element.hasType ("Keyboard") && seen++ == n)
                return element;

        return {};
    }

    juce::ValueTree load (int n = 0)
    {
        auto tree = keyboard (n);
        page.loadElementState (tree, &canvas.undo);
        return tree;
    }

    canvas_fixture::Canvas canvas;
    SideInfoPanel side;
    Page page { side, *canvas.canvas };
};

/** Picks the item with the given value as the user would. */
inline void pick (ListSelectorItem& row, int value)
{
    int id = 0;
    ASSERT_TRUE (row.getIndexFromValue (value, id)) << value;
    row.getComboBox().setSelectedId (id, juce::sendNotificationSync);
}

/** Clicks a check box. */
inline void click (ItemComponent& row)
{
    auto& box = dynamic_cast<CheckboxItem&> (row).getToggleButton();
    box.setToggleState (! box.getToggleState(), juce::sendNotificationSync);
}

inline bool shown (const ItemComponent& row) { return row.getTotalHeight() > 0; }

inline juce::String selectedText (ListSelectorItem& row) { return row.getComboBox().getText(); }

/** True when the page's help list holds the text, as often as expected. */
inline int helpCount (KeyboardMidiPanel& page, const juce::String& text)
{
    int count = 0;

    for (auto* help : page.getLearnItems())
        count += help->getLearnText() == text ? 1 : 0;

    return count;
}

/** Whether a list is drawn greyed. */
inline bool greyed (ListSelectorItem& row)
{
    return row.getLabel().findColour (juce::Label::textColourId) == juce::Colours::grey;
}
} // namespace keyboard_page
