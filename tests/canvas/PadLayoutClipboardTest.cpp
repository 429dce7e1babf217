#include "canvas/CanvasFixture.h"

#include <gtest/gtest.h>

namespace pad_layout_clipboard_tests
{
using namespace canvas_fixture;

const juce::KeyPress command (char c, juce::ModifierKeys extra = {})
{
    return juce::KeyPress (c, juce::ModifierKeys (juce::ModifierKeys::commandModifier | extra.getRawFlags()), 0);
}

std::vector<juce::Rectangle<int>> placedRects (Canvas& c)
{
    std::vector<juce::Rectangle<int>> rects;
    for (auto child : c.layouts.getLayoutTree())
        if (child.hasType ("GridElement"))
            rects.push_back (LayoutUtils::geometryToRect (gridRecord (child).geometry));
    return rects;
}

TEST (PadLayoutClipboard, PasteStepsRightThenUpAndFailsWhenNoPlaceIsLeft)
{
    Canvas c (layoutWith ({ key (at (20, 0, 10, 12)) }));
    auto& pad = *c.canvas;
    ASSERT_TRUE (pad.keyPressed (command ('c')));

    EXPECT_TRUE (pad.keyPressed (command ('v'))); // one width to the right of the source
    EXPECT_TRUE (pad.keyPressed (command ('v'))); // x + 20 > 42: next band up at the left edge
    EXPECT_TRUE (pad.keyPressed (command ('v')));
    EXPECT_TRUE (pad.keyPressed (command ('v')));
    EXPECT_TRUE (pad.keyPressed (command ('v')));
    EXPECT_FALSE (pad.keyPressed (command ('v'))); // the band above would pass the top
    const std::vector<juce::Rectangle<int>> expected { { 20, 0, 10, 12 }, { 30, 0, 10, 12 }, { 0, 12, 10, 12 }, { 10, 12, 10, 12 }, { 20, 12, 10, 12 }, { 30, 12, 10, 12 } };
    EXPECT_EQ (placedRects (c), expected);
}

TEST (PadLayoutClipboard, EmptyClipboardPastesNothingAndCopyNeedsASelection)
{
    Canvas c (layoutWith ({ key (at (0, 0, 4, 4)) }));
    auto& pad = *c.canvas;
    EXPECT_TRUE (pad.keyPressed (command ('v')));
    pad.deSelectAllElement();
    EXPECT_FALSE (pad.keyPressed (command ('c')));
    EXPECT_TRUE (pad.keyPressed (command ('d')));
    EXPECT_EQ (placedRects (c).size(), 1u);
}

TEST (PadLayoutClipboard, DuplicateGivesTheCopyFreshControllersAndTheButtonDoesTheSame)
{
    auto button = samples::makeCCButton (0, samples::on (1), samples::on (2));
    button.geometry = at (0, 0, 3, 3);
    Canvas c (layoutWith ({ button }));
    c.project = vt_struct::v6::OvraVekProjectInterface::createTreeFromDataStruct ("p", samples::makeProject ({ layoutWith ({ button }) }));
    auto& pad = *c.canvas;

    EXPECT_TRUE (pad.keyPressed (command ('d')));
    pad.buttonCopyClicked();
    const auto layout = c.layouts.getLayoutTree();
    int copies = 0;
    for (auto child : layout)
        if (child.hasType ("GridElement"))
        {
            const auto record = gridRecord (child);
            const auto& b = std::get<ds::v6::GridElement::ButtonAttributes> (record.attributes);
            const auto& cc = std::get<ds::v4::GridElement::ButtonAttributes::ButtonControlChangeAttributes> (b.attributes);
            if (copies++ > 0)
            {
                EXPECT_FALSE (cc.controller_A == 1 || cc.controller_B == 2) << copies;
            }
        }
    EXPECT_EQ (copies, 3);
}

TEST (PadLayoutClipboard, DeleteSelectAllUndoAndRedoKeys)
{
    Canvas c (layoutWith ({ key (at (0, 0, 4, 4)), key (at (10, 0, 4, 4)) }));
    auto& pad = *c.canvas;
    EXPECT_TRUE (pad.keyPressed (command ('a')));
    EXPECT_EQ (pad.getNumberSelectedElements(), 2);
    c.undo.beginNewTransaction();
    EXPECT_FALSE (pad.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_TRUE (pad.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey)));
    EXPECT_TRUE (placedRects (c).empty());
    EXPECT_TRUE (pad.keyPressed (command ('z', juce::ModifierKeys::altModifier)));
    EXPECT_EQ (placedRects (c).size(), 2u);
    EXPECT_TRUE (pad.keyPressed (command ('Z', juce::ModifierKeys::shiftModifier)));
    EXPECT_TRUE (placedRects (c).empty());
    EXPECT_FALSE (pad.keyPressed (juce::KeyPress ('x')));
}

TEST (PadLayoutClipboard, CommandKeysAreReadFromTheKeyCodeNotTheControlCharacter)
{
    // With Ctrl held, the X11 peer hands over the control character as text:
    // Ctrl+A as 0x01, Ctrl+Z and Ctrl+Shift+Z as 0x1A.
    Canvas c (layoutWith ({ key (at (0, 0, 4, 4)), key (at (10, 0, 4, 4)) }));
    auto& pad = *c.canvas;
    const juce::ModifierKeys ctrl (juce::ModifierKeys::commandModifier);
    const juce::ModifierKeys ctrlShift (juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier);
    EXPECT_TRUE (pad.keyPressed (juce::KeyPress ('a', ctrl, 0x01)));
    EXPECT_EQ (pad.getNumberSelectedElements(), 2);
    c.undo.beginNewTransaction();
    pad.buttonDeleteClicked();
    EXPECT_TRUE (pad.keyPressed (juce::KeyPress ('z', ctrl, 0x1A)));
    EXPECT_EQ (placedRects (c).size(), 2u);
    EXPECT_TRUE (pad.keyPressed (juce::KeyPress ('Z', ctrlShift, 0x1A)));
    EXPECT_TRUE (placedRects (c).empty());
}

TEST (PadLayoutClipboard, ZavorivCopiedToTheRightHalfTakesThatHalfsPosition)
{
    using Position = ds::v1::GridElement::AbletonLaunchPadAttributes::Position;
    const std::vector<std::vector<char>> routes { { 'd' }, { 'c', 'v' } }; // duplicate; copy and paste
    for (const auto& route : routes)
    {
        Canvas c (layoutWith ({ zavoriv (Position::leftHalf) }));
        for (const auto letter : route)
            ASSERT_TRUE (c.canvas->keyPressed (command (letter))) << letter;

        ASSERT_EQ (c.canvas->getElements().size(), 2) << route.size();
        EXPECT_EQ (c.element (1).getRectangleUnits(), juce::Rectangle<int> (21, 0, 21, 24));
        EXPECT_EQ (zavorivPosition (c.element (1)), (int) Position::rightHalf) << route.size();
    }
}
} // namespace pad_layout_clipboard_tests
