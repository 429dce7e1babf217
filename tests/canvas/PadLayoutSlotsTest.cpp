/*
 * Runs one canvas against the layout manager of a whole project and switches between its slots, to
 * check what must hold across a switch. The clipboard has to carry a button from one slot to
 * another without controller clashes, and the undo history has to keep edits of different visits
 * apart.
 */
#include "app/ShellTestBench.h"
#include "canvas/CanvasFixture.h"

#include <gtest/gtest.h>

namespace pad_layout_slots_tests
{
using namespace canvas_fixture;

/** A canvas on the layout manager of a whole project, whose slots it switches. */
struct SlotCanvas
{
    SlotCanvas() { canvas.setBounds (0, 0, 420, 295); }

    /** Selects the slot, giving its layout the id 100 + slot. */
    void select (int slot)
    {
        // All flags start false, so exactly one slot is selected.
        ProjectManager::SlotFlags flags {};
        flags[(size_t) slot] = true;
        bench.manager.layoutSelectionChanged (flags, slot);
        // The tree is fetched after the switch, so the id goes to the new slot's layout. Passing
        // no undo manager keeps the id out of the undo history.
        bench.manager.getLayoutManager().getLayoutTree().setProperty (vt_struct::v6::LayoutInterface::propUniqueID.getProperty(), 100 + slot, nullptr);
    }

    // The bench comes before the canvas because the canvas is built on its layout manager and must
    // be destroyed first.
    ShellTestBench bench;
    PadLayout canvas { nullptr, bench.manager.getLayoutManager(), [this]
                       { return bench.manager.getProjectTree(); } };
};

juce::KeyPress command (char c)
{
    return juce::KeyPress (c, juce::ModifierKeys::commandModifier, 0);
}

TEST (PadLayoutSlots, PasteAfterADuplicateInAnotherSlotGivesFreshControllers)
{
    auto button = samples::makeCCButton (0, samples::on (1), samples::on (2));
    button.geometry = at (0, 0, 3, 3);
    SlotCanvas s;
    // Both slots hold the same button, so controllers 1 and 2 are already taken where the copy
    // from slot 0 is pasted.
    for (const int slot : { 0, 1 })
    {
        s.select (slot);
        ASSERT_TRUE (s.canvas.addElementToLayout (elementTree (button), -1));
    }

    s.select (0);
    ASSERT_TRUE (s.canvas.keyPressed (command ('c')));
    s.select (1);
    ASSERT_TRUE (s.canvas.keyPressed (command ('d')));
    ASSERT_TRUE (s.canvas.keyPressed (command ('v')));

    const auto layout = s.bench.manager.getLayoutManager().getLayoutTree();
    // The pasted element is the last child of the layout. The duplicate made just before it is not
    // the one examined.
    const auto pasted = gridRecord (layout.getChild (layout.getNumChildren() - 1));
    const auto& b = std::get<ds::v6::GridElement::ButtonAttributes> (pasted.attributes);
    const auto& cc = std::get<ds::v4::GridElement::ButtonAttributes::ButtonControlChangeAttributes> (b.attributes);
    EXPECT_FALSE (cc.controller_A == 1 || cc.controller_B == 2);
}

TEST (PadLayoutSlots, SwitchingSlotsClosesTheUndoStepOfTheSlotLeft)
{
    SlotCanvas s;
    s.select (0);
    ASSERT_TRUE (s.canvas.addElementToLayout (elementTree (key (at (0, 0, 2, 2))), -1));
    // Closes the step that added the key, so a later undo cannot remove it.
    s.canvas.timerCallback (PadLayout::kUndoTimerId);
    const auto moveTo = [&s] (int x)
    {
        auto& e = *s.canvas.getElements()[0];
        ASSERT_TRUE (e.trySetRectangleUnits ({ x, 0, 2, 2 }, e.getGeometry().orientation));
    };

    // This move leaves an open undo step. If the switch did not close it, the move to 10 would
    // join it and one undo would go back to x 0 instead of 5.
    moveTo (5);
    s.select (1); // at once, before the timer fires
    s.canvas.timerCallback (PadLayout::kUndoTimerId);
    s.select (0);
    moveTo (10); // at once again
    s.canvas.buttonUndoClicked();

    EXPECT_EQ (s.canvas.getElements()[0]->getRectangleUnits(), juce::Rectangle<int> (5, 0, 2, 2));
}
} // namespace pad_layout_slots_tests
