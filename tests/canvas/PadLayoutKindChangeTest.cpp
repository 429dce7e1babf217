/*
 * Checks changing the kind of an existing button or footswitch, which replaces its tree by a new
 * one instead of editing it in place. A button change acts on the selection, whereas a footswitch
 * change is given the tree to replace. Place, style and animations of a button carry over, while
 * its channel, latching and values come from the new kind's defaults. The tests compare the live
 * layout tree with deep copies taken beforehand and step through the shared undo manager, since a
 * change must be one undo step and a refused one must leave no trace.
 */
#include "canvas/CanvasFixture.h"

#include <gtest/gtest.h>

namespace pad_layout_kind_change_tests
{
using namespace canvas_fixture;
using ButtonKind = ds::v4::GridElement::ButtonAttributes::eType;
using FootswitchKind = ds::v4::Footswitch::eType;

// A note button with its own style and animations, the parts that a change of kind has to carry
// over to the new button.
ds::v6::GridElement noteButton (ds::v1::Geometry g)
{
    return ds::v6::GridElement::makeButtonNote (g, 5, 2, samples::solid (4), true, samples::note (2, 3), {}, samples::animations());
}

TEST (PadLayoutKindChange, ButtonBecomesTheLastChildOnTheSamePlaceAndOneUndoBringsItBack)
{
    Canvas c (layoutWith ({ noteButton (at (2, 2, 3, 3, ds::v1::Geometry::Orientation::rotated90)), key (at (10, 10, 4, 4)) }));
    auto layout = c.layouts.getLayoutTree();
    const auto before = layout.createCopy();
    c.canvas->selectElement (&c.element (0), false);
    // Starts a new transaction so that the single undo below takes back the kind change and
    // nothing done earlier.
    c.undo.beginNewTransaction();

    c.canvas->changeButtonType (ButtonKind::controlChange);

    ASSERT_EQ (layout.getNumChildren(), before.getNumChildren());
    const auto made = gridRecord (layout.getChild (layout.getNumChildren() - 1));
    const auto old = noteButton (at (2, 2, 3, 3, ds::v1::Geometry::Orientation::rotated90));
    EXPECT_EQ (made.geometry, old.geometry);
    EXPECT_EQ (made.style, old.style);
    EXPECT_EQ (made.animations, old.animations);
    const auto& button = std::get<ds::v6::GridElement::ButtonAttributes> (made.attributes);
    EXPECT_EQ (button.midiChannel, 0);
    EXPECT_FALSE (button.latched);
    const auto& cc = std::get<ds::v4::GridElement::ButtonAttributes::ButtonControlChangeAttributes> (button.attributes);
    EXPECT_EQ (cc.controller_A, 63);
    EXPECT_EQ (cc.value_A, 127);

    ASSERT_TRUE (c.undo.undo());
    // The comparison includes the order of the children, so the old button must return to its
    // first position and not just reappear at the end.
    EXPECT_TRUE (layout.isEquivalentTo (before));
}

TEST (PadLayoutKindChange, ButtonKindChangeNeedsExactlyOneSelectedElement)
{
    Canvas c (layoutWith ({ noteButton (at (0, 0, 2, 2)), noteButton (at (5, 5, 2, 2)) }));
    const auto before = c.layouts.getLayoutTree().createCopy();
    // Loading a layout can leave an element selected, so the selection is cleared to get the case
    // of none. The case of two follows below.
    c.canvas->deSelectAllElement();
    c.canvas->changeButtonType (ButtonKind::note);
    c.canvas->selectElement (&c.element (0), false);
    c.canvas->selectElement (&c.element (1), true);
    c.canvas->changeButtonType (ButtonKind::programChange);
    EXPECT_TRUE (c.layouts.getLayoutTree().isEquivalentTo (before));
}

TEST (PadLayoutKindChange, FootswitchInSlotBBindsToTheEmptySlotAWithTheKindsDefaults)
{
    Canvas c (layoutWith ({}, 2));
    auto layout = c.layouts.getLayoutTree();
    auto a = c.canvas->getFootswitchElement (0).getElementTree();
    auto b = c.canvas->getFootswitchElement (1).getElementTree();
    layout.removeChild (a, &c.undo);
    ASSERT_FALSE (c.canvas->getFootswitchElement (0).getElementTree().isValid());

    c.canvas->changeFootswitchType (FootswitchKind::controlVoltage, b);

    const auto tree = c.canvas->getFootswitchElement (0).getElementTree();
    ASSERT_TRUE (tree.isValid());
    // A negative index means that the old tree is no longer a child of the layout. The handle b
    // itself stays valid after the removal.
    EXPECT_LT (layout.indexOf (b), 0);
    const auto f = recordOf<vt_struct::v6::FootswitchInterface, ds::v6::Footswitch> (tree);
    const auto& cv = std::get<ds::v4::GridElement::ButtonAttributes::ButtonControlVoltageAttributes> (f.attributes);
    EXPECT_EQ (cv.cvOnOff.output.disabled, 0);
    EXPECT_EQ (cv.cvOnOff.valueOn, 17644);
    EXPECT_EQ (cv.cvOnOff.valueOff, -7562);
    EXPECT_EQ (f.midiOutputDest.usbDevice, 1);
}

TEST (PadLayoutKindChange, ARefusedKindChangeLeavesTheUndoHistoryAsItWas)
{
    // The button overlaps the first key (as a file may hold it), so a new
    // button on its place is refused. The second key makes the history.
    Canvas c (layoutWith ({ noteButton (at (0, 0, 3, 3)), key (at (2, 2, 4, 4)), key (at (30, 0, 2, 2)) }));
    auto layout = c.layouts.getLayoutTree();
    auto& pad = *c.canvas;
    // Moves the second key as a transaction of its own: the call before separates it from earlier
    // changes, the call after keeps later ones from joining it. The ASSERT inside leaves only the
    // lambda, not the test.
    const auto moveKey = [&] (int x)
    {
        c.undo.beginNewTransaction();
        ASSERT_TRUE (c.element (2).trySetRectangleUnits ({ x, 10, 2, 2 }, ds::v1::Geometry::Orientation::unrotated));
        c.undo.beginNewTransaction();
    };
    moveKey (10);
    ASSERT_TRUE (c.undo.undo());
    moveKey (20); // discards the move to 10 that could have been redone
    const auto before = layout.createCopy();

    pad.selectElement (&c.element (0), false);
    pad.changeButtonType (ButtonKind::controlChange);

    EXPECT_TRUE (layout.isEquivalentTo (before));
    EXPECT_FALSE (c.undo.canRedo());
    // This undo must take back the move to 20 and return the key to its loaded place. An empty or
    // rolled back step left by the refused change would be undone first, and the key would still
    // be at 20.
    ASSERT_TRUE (c.undo.undo());
    EXPECT_EQ (c.element (2).getRectangleUnits(), juce::Rectangle<int> (30, 0, 2, 2));
    EXPECT_FALSE (c.undo.canUndo());

    // A redo that was there before the refused change stays.
    pad.selectElement (&c.element (0), false);
    pad.changeButtonType (ButtonKind::controlChange);
    // JUCE's UndoManager drops its redo steps as soon as a new action is performed. A refused
    // change that was tried and then undone would therefore lose this redo, so the refusal has to
    // come before anything is recorded.
    ASSERT_TRUE (c.undo.redo());
    EXPECT_EQ (c.element (2).getRectangleUnits(), juce::Rectangle<int> (20, 10, 2, 2));
}
} // namespace pad_layout_kind_change_tests
