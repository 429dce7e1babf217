/*
 * Checks how copied elements get MIDI controllers and CV outputs that are little used so far. The
 * increment functions take a source tree and return a changed copy: controllers are chosen by
 * their use in the project, CV outputs by their use in one layout. Only enabled assignments are
 * replaced, and disabled ones keep their number and use up no candidate. The first tests call
 * these functions directly on trees, while the last two go through select all, copy and paste on a
 * Canvas, where the target layout and earlier pastes decide whether fresh values are taken.
 */
#include "canvas/CanvasFixture.h"

#include <tree/LayoutUtils_resources.h>

#include <gtest/gtest.h>

namespace pad_layout_fresh_resources_tests
{
using namespace canvas_fixture;

// Makes a fader on channel 3 whose flags say which controllers are on. The record stores the
// opposite, a disabled flag, hence the negations. The numbers 100, 101 and 102 are set even for
// disabled controllers, so a test can see that they were left alone. CV output 9 is enabled for
// pressure and disabled for Y, whatever the flags are.
ds::v6::GridElement fader2d (bool pressureOn, bool xOn, bool yOn)
{
    ds::v4::GridElement::Fader2DAttributes f;
    f.midiChannel = 3;
    f.pressureCC.controller = { (std::uint8_t) ! pressureOn, 100 };
    f.xAbsoluteCC.controller = { (std::uint8_t) ! xOn, 101 };
    f.yAbsoluteCC.controller = { (std::uint8_t) ! yOn, 102 };
    f.pressureCV.continuous.output = samples::cvOn (9);
    f.yAbsoluteCV.continuous.output = samples::cvOff (9);
    ds::v6::GridElement e;
    e.geometry = at (0, 0, 2, 8);
    e.attributes = f;
    return e;
}

/** A fader whose pressure, X and Y CV outputs are the ones given. */
ds::v6::GridElement fader2dCV (ds::v4::CVOutput p, ds::v4::CVOutput x, ds::v4::CVOutput y)
{
    // All controllers are off, so the CV outputs are what sets these faders apart.
    auto e = fader2d (false, false, false);
    auto& f = std::get<ds::v4::GridElement::Fader2DAttributes> (e.attributes);
    f.pressureCV.continuous.output = p;
    f.xAbsoluteCV.continuous.output = x;
    f.yAbsoluteCV.continuous.output = y;
    return e;
}

/** An isomorphic keyboard on channel 3 at (10, 0, 8, 8) whose pressure and
    Y gestures send controllers 110 and 112 (X off at 111), its notes on CV
    output 9. */
ds::v6::Keyboard isoKeyboard()
{
    auto k = samples::keyboard (0);
    k.geometry = at (10, 0, 8, 8);
    auto& a = k.keyAttributes;
    a.midiChannel = 3;
    a.pressureCC.controller = samples::on (110);
    a.xAbsoluteCC.controller = samples::off (111);
    a.yAbsoluteCC.controller = samples::on (112);
    a.keyCV.cvNote.output = samples::cvOn (9);
    return k;
}

ds::v6::Keyboard keyboardRecord (const juce::ValueTree& tree)
{
    return recordOf<vt_struct::v6::KeyboardInterface, ds::v6::Keyboard> (tree);
}

TEST (PadLayoutFreshResources, EnabledControllersTakeTheLeastUsedOfTheirChannelInOrder)
{
    // Controllers 1 and 2 are in use on channel 3, the channel of the faders below, so the choice
    // has to take the project into account.
    const auto project = vt_struct::v6::OvraVekProjectInterface::createTreeFromDataStruct (
        "p", samples::makeProject ({ samples::makeLayout ({ samples::makeCCButton (3, samples::on (1), samples::on (2)) }) }));
    const auto least = LayoutUtils::getNLeastUsedCCs (project, 3, 5, {});

    struct Case { bool p, x, y; int expectP, expectX, expectY; };
    // Each enabled controller takes the next number of the list, in the order pressure, X, Y. With
    // pressure off, X gets least[0] and not least[1], because the disabled one keeps 100 without
    // using up an entry.
    const Case cases[] = {
        { true, true, true, least[0], least[1], least[2] },
        { false, true, true, 100, least[0], least[1] },
        { false, false, true, 100, 101, least[0] },
    };
    for (const auto& t : cases)
    {
        const auto source = elementTree (fader2d (t.p, t.x, t.y));
        // A ValueTree is a handle to shared data, so only createCopy gives a snapshot that would
        // reveal a change made to the source.
        const auto before = source.createCopy();
        const auto copy = gridRecord (PadLayout::incrementCCAttributesGridElement (project, source));
        const auto& f = std::get<ds::v4::GridElement::Fader2DAttributes> (copy.attributes);
        EXPECT_EQ (f.pressureCC.controller.value, t.expectP);
        EXPECT_EQ (f.xAbsoluteCC.controller.value, t.expectX);
        EXPECT_EQ (f.yAbsoluteCC.controller.value, t.expectY);
        EXPECT_EQ (f.pressureCC.controller.disabled, t.p ? 0 : 1);
        EXPECT_TRUE (source.isEquivalentTo (before));
    }
}

TEST (PadLayoutFreshResources, OnlyEnabledCvOutputsMoveToTheLeastUsedOutputOfTheLayout)
{
    // The fader in the layout has pressure enabled on output 9, the same as the fader being
    // copied, so that output counts as used. Its disabled Y on 9 must stay as it is in the copy.
    Canvas c (layoutWith ({ fader2d (false, false, false) }));
    const auto copy = gridRecord (PadLayout::incrementCVAttributesGridElement (c.layouts.getLayoutTree(), elementTree (fader2d (false, false, false))));
    const auto& f = std::get<ds::v4::GridElement::Fader2DAttributes> (copy.attributes);
    EXPECT_EQ (f.pressureCV.continuous.output.disabled, 0);
    EXPECT_NE (f.pressureCV.continuous.output.index, 9); // output 9 is used by the layout's fader
    EXPECT_EQ (f.yAbsoluteCV.continuous.output.index, 9);
    EXPECT_EQ (f.yAbsoluteCV.continuous.output.disabled, 1);
}

TEST (PadLayoutFreshResources, SeveralCvOutputsOfOneFaderSpreadOverTheLeastUsedOutputs)
{
    using samples::cvOff;
    using samples::cvOn;
    // Uses each output from 0 to 23 once, except 5. The faders all lie on the same place, which
    // does not matter because they only go into a tree and are never loaded into a canvas.
    std::vector<ds::v6::GridElement> allButOutput5;
    for (std::uint8_t i = 0; i < 24; ++i)
        if (i != 5)
            allButOutput5.push_back (fader2dCV (cvOn (i), cvOff (0), cvOff (0)));

    struct Case { std::vector<ds::v6::GridElement> layout; ds::v6::GridElement copy; int p, x, y; };
    // In the first row outputs 0 and 1 are in use, and the disabled 2 does not count, so the copy
    // gets 2, 3 and 4. In the last row 5 is the only unused output; after it the others are level
    // with one use each, and ties go to the lowest index, giving 0 and 1.
    const Case cases[] = {
        { { fader2dCV (cvOn (0), cvOn (1), cvOff (2)) }, fader2dCV (cvOn (9), cvOn (9), cvOn (9)), 2, 3, 4 },
        // a disabled output keeps its index and takes nothing from the others
        { { fader2dCV (cvOn (0), cvOff (1), cvOff (2)) }, fader2dCV (cvOn (9), cvOff (7), cvOn (9)), 1, 7, 2 },
        // only one output is free: the next ones go to the least used after it
        { allButOutput5, fader2dCV (cvOn (9), cvOn (9), cvOn (9)), 5, 0, 1 },
    };
    for (const auto& t : cases)
    {
        const auto layout = vt_struct::v6::LayoutInterface::createTreeFromDataStruct (layoutWith (t.layout));
        const auto copy = gridRecord (PadLayout::incrementCVAttributesGridElement (layout, elementTree (t.copy)));
        const auto& f = std::get<ds::v4::GridElement::Fader2DAttributes> (copy.attributes);
        EXPECT_EQ (f.pressureCV.continuous.output.index, t.p);
        EXPECT_EQ (f.xAbsoluteCV.continuous.output.index, t.x);
        EXPECT_EQ (f.yAbsoluteCV.continuous.output.index, t.y);
        EXPECT_EQ (f.xAbsoluteCV.continuous.output.disabled, std::get<ds::v4::GridElement::Fader2DAttributes> (t.copy.attributes).xAbsoluteCV.continuous.output.disabled);
    }
}

TEST (PadLayoutFreshResources, KeyboardCopyTakesFreshKeyControllersAndNoteOutputAndKeepsTheRest)
{
    const auto project = vt_struct::v6::OvraVekProjectInterface::createTreeFromDataStruct (
        "p", samples::makeProject ({ samples::makeLayout ({ samples::makeCCButton (3, samples::on (1), samples::on (2)) }, { isoKeyboard() }) }));
    const auto layout = vt_struct::v6::LayoutInterface::createTreeFromDataStruct (layoutWith ({ fader2dCV (samples::cvOn (0), samples::cvOff (0), samples::cvOff (0)) }));
    const auto least = LayoutUtils::getNLeastUsedCCs (project, 3, 5, {});

    const auto source = vt_struct::v6::KeyboardInterface::createTreeFromDataStruct (isoKeyboard());
    const auto before = source.createCopy();
    const auto copy = keyboardRecord (PadLayout::incrementCVAttributesKeyboard (layout, PadLayout::incrementCCAttributesKeyboard (project, source)));

    // Starts from the source and changes just the three fields that should differ, so comparing
    // whole records also proves that the rest was kept. X is off and stays at 111, which is why Y
    // takes least[1]. Output 0 is used by the layout, so the notes move to 1.
    auto expected = keyboardRecord (source);
    expected.keyAttributes.pressureCC.controller = samples::on (least[0]);
    expected.keyAttributes.yAbsoluteCC.controller = samples::on (least[1]);
    expected.keyAttributes.keyCV.cvNote.output = samples::cvOn (1);
    EXPECT_EQ (copy, expected);
    // Makes sure the check above means something: if the least used controller were 110 itself, a
    // copy that kept its old number would pass.
    EXPECT_NE (least[0], 110);
    EXPECT_TRUE (source.isEquivalentTo (before));
}

TEST (PadLayoutFreshResources, PasteIntoAnotherSlotKeepsResourcesThenTheNextPasteThereTakesFreshOnes)
{
    auto first = layoutWith ({ fader2d (true, false, false) });
    first.keyboards = { isoKeyboard() };
    auto second = layoutWith ({});
    // The different ID makes this another slot than the one copied from, which is what lets the
    // first paste keep its numbers.
    second.uniqueID = 4;
    Canvas c (first);
    // The project has to hold both layouts, because the controllers of the copied elements are
    // counted there and not in the loaded layout.
    c.project = vt_struct::v6::OvraVekProjectInterface::createTreeFromDataStruct ("p", samples::makeProject ({ first, second }));
    auto& pad = *c.canvas;
    const juce::KeyPress selectAll ('a', juce::ModifierKeys::commandModifier, 0);
    const juce::KeyPress copy ('c', juce::ModifierKeys::commandModifier, 0);
    const juce::KeyPress paste ('v', juce::ModifierKeys::commandModifier, 0);
    ASSERT_TRUE (pad.keyPressed (selectAll) && pad.keyPressed (copy));

    c.load (second);
    ASSERT_TRUE (pad.keyPressed (paste));
    ASSERT_TRUE (pad.keyPressed (paste));

    // (controller, CV output) of the pasted fader and keyboard, in paste order
    std::vector<std::pair<int, int>> faders, keyboards;
    // New elements are appended to the tree, so going through the children in order gives the
    // first paste at index 0 and the second at index 1.
    for (auto child : c.layouts.getLayoutTree())
    {
        if (child.hasType ("GridElement"))
        {
            const auto f = std::get<ds::v4::GridElement::Fader2DAttributes> (gridRecord (child).attributes);
            faders.emplace_back (f.pressureCC.controller.value, f.pressureCV.continuous.output.index);
        }
        else if (child.hasType ("Keyboard"))
        {
            const auto k = keyboardRecord (child).keyAttributes;
            keyboards.emplace_back (k.pressureCC.controller.value, k.keyCV.cvNote.output.index);
        }
    }
    ASSERT_EQ (faders.size(), 2u);
    ASSERT_EQ (keyboards.size(), 2u);
    // The first paste into the other slot keeps controller 100 and output 9 for the fader, and 110
    // and 9 for the keyboard, exactly as copied.
    EXPECT_EQ (faders[0], std::make_pair (100, 9));
    EXPECT_EQ (keyboards[0], std::make_pair (110, 9));
    // The second paste finds the first one already in this slot, so keeping the numbers would make
    // two elements here send the same thing. Only the difference is checked, not which numbers are
    // chosen.
    EXPECT_NE (faders[1].first, 100);
    EXPECT_NE (faders[1].second, 9);
    EXPECT_NE (keyboards[1].first, 110);
    EXPECT_NE (keyboards[1].second, 9);
}

TEST (PadLayoutFreshResources, EachCopyOfAPasteCountsTheOutputsOfTheCopiesBeforeIt)
{
    using samples::cvOff;
    using samples::cvOn;
    auto first = fader2dCV (cvOn (0), cvOff (0), cvOff (0));
    auto second = first;
    // Placed right beside the first fader, which covers x 0 to 2, so that the two do not overlap.
    second.geometry = at (2, 0, 2, 8);
    Canvas c (layoutWith ({ first, second }));
    auto& pad = *c.canvas;
    const auto command = [] (char letter) { return juce::KeyPress (letter, juce::ModifierKeys::commandModifier, 0); };
    ASSERT_TRUE (pad.keyPressed (command ('a')));
    ASSERT_TRUE (pad.keyPressed (command ('c')));
    ASSERT_TRUE (pad.keyPressed (command ('v')));

    // Output 0 is used twice; the copies take 1 and then 2, not 1 twice.
    std::vector<int> outputs;
    for (const auto& child : c.layouts.getLayoutTree())
        if (child.hasType (vt_struct::v6::GridElementInterface::treeIdentifer()))
            outputs.push_back (std::get<ds::v4::GridElement::Fader2DAttributes> (gridRecord (child).attributes).pressureCV.continuous.output.index);
    // The two originals come first and keep output 0. If both copies were worked out against the
    // layout as it was before the paste, the result would end in 1, 1.
    EXPECT_EQ (outputs, (std::vector<int> { 0, 0, 1, 2 }));
}
} // namespace pad_layout_fresh_resources_tests
