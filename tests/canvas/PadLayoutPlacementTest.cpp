/*
 * Checks where elements may stand on the 42 by 24 unit grid of the pad canvas and how moving,
 * turning, adding and dragging keep to those places. Each test builds a canvas from a small
 * layout, drives the canvas through its public calls or synthetic mouse events, and reads the
 * result back from the elements. Rectangles are in grid units with y growing upward, while mouse
 * positions are pixels with y growing downward. The last tests treat a selection as one body and
 * follow a drag into the undo history.
 */
#include "canvas/CanvasFixture.h"
#include "app/TextTables.h"

#include <gtest/gtest.h>

namespace pad_layout_placement_tests
{
using namespace canvas_fixture;
using O = ds::v1::Geometry::Orientation;

TEST (PadLayoutPlacement, AcceptsRectanglesInsideTheGridThatOverlapNothing)
{
    // The key holds columns and rows 10 to 13, so a rectangle starting at 14 only touches it,
    // while one starting at 13 shares the cell (13, 13).
    Canvas c (layoutWith ({ key (at (10, 10, 4, 4)) }));
    auto& pad = *c.canvas;
    auto* e = &c.element (0);
    // The ignored element is left out of the overlap check. That is how an element can keep its
    // own place, as the last case shows.
    struct Case { juce::Rectangle<int> r; const BaseElement* ignore; bool fits; };
    const Case cases[] = {
        { R (0, 0, 42, 1), nullptr, true },
        { R (1, 0, 42, 1), nullptr, false },
        { R (0, 0, 1, 24), nullptr, true },
        { R (0, 1, 1, 24), nullptr, false },
        { R (-1, 0, 2, 2), nullptr, false },
        { R (0, 0, 0, 3), nullptr, false },
        { R (14, 10, 2, 2), nullptr, true }, // touching along an edge
        { R (10, 14, 4, 2), nullptr, true },
        { R (13, 13, 2, 2), nullptr, false },
        { R (10, 10, 4, 4), nullptr, false },
        { R (10, 10, 4, 4), e, true },
    };
    for (const auto& t : cases)
        EXPECT_EQ (pad.checkOverlapPositionSize (t.ignore, t.r), t.fits) << t.r.toString();
}

// With keepSize the rectangle is pushed back inside: 38 + 10 exceeds 42, so x becomes 32. Without
// it the part outside is cut away: columns 38 to 41 leave a width of 4, and rows -3 to 1 leave a
// height of 2. A rectangle larger than the grid shrinks to the grid even with keepSize, and one
// wholly outside ends up empty at the far corner.
TEST (PadLayoutPlacement, ClampsMovesAndCutsResizes)
{
    struct Case { juce::Rectangle<int> in; bool keepSize; juce::Rectangle<int> out; };
    const Case cases[] = {
        { R (38, -3, 10, 5), true, R (32, 0, 10, 5) },
        { R (38, -3, 10, 5), false, R (38, 0, 4, 2) },
        { R (-5, 20, 50, 30), true, R (0, 0, 42, 24) },
        { R (3, 4, 5, 6), true, R (3, 4, 5, 6) },
        { R (45, 30, 3, 3), false, R (42, 24, 0, 0) },
    };
    for (const auto& t : cases)
    {
        // The call changes its argument in place, so it works on a copy and the input stays intact
        // for the failure message.
        auto r = t.in;
        PadLayout::constraintRectUnitsInPad (r, t.keepSize);
        EXPECT_EQ (r, t.out) << t.in.toString() << " keepSize " << t.keepSize;
    }
}

// A quarter turn swaps width and height around the centre in whole units. For (30, 10, 3, 2) the
// centre is (31, 11), and taking off half of the new size 2 by 3, rounded down to (1, 1), gives
// (30, 10). For (40, 10, 2, 6) the result (38, 12, 6, 2) would reach column 44, so its width is
// cut to 4.
TEST (PadLayoutPlacement, TurnsAnElementAroundItsCentre)
{
    struct Case { juce::Rectangle<int> from; O to; juce::Rectangle<int> expected; };
    const Case cases[] = {
        { R (30, 10, 3, 2), O::rotated270, R (30, 10, 2, 3) },
        { R (40, 10, 2, 6), O::rotated270, R (38, 12, 4, 2) }, // sticks out: cut at the edge
        { R (30, 10, 3, 2), O::rotated180, R (30, 10, 3, 2) },
    };
    for (const auto& t : cases)
    {
        Canvas c (layoutWith ({ key (at (t.from.getX(), t.from.getY(), t.from.getWidth(), t.from.getHeight())) }));
        auto& e = c.element (0);
        c.canvas->setRotationElement (e, t.to);
        EXPECT_EQ (e.getRectangleUnits(), t.expected) << t.from.toString();
        EXPECT_EQ (e.getGeometry().orientation, t.to);
    }
}

TEST (PadLayoutPlacement, RotationButtonsStepTheSingleSelectionAndRefuseOverlaps)
{
    // The two keys touch but do not overlap. Turned upright, the wide one would take the cell (2,
    // 1), which belongs to the other key, so the step must leave both its orientation and its
    // place alone.
    Canvas c (layoutWith ({ key (at (0, 0, 4, 1)), key (at (2, 1, 2, 2)) }));
    auto& wide = c.element (0);
    c.canvas->selectElement (&wide, false);
    c.canvas->buttonRotationCWClicked(); // 3 -> 0 would make it (2, 0, 1, 2) over the other key
    EXPECT_EQ (wide.getGeometry().orientation, O::unrotated);
    EXPECT_EQ (wide.getRectangleUnits(), R (0, 0, 4, 1));

    // A square turns onto its own cells, so no neighbour can get in the way and the steps show the
    // order of orientations: clockwise from unrotated to rotated270, then twice back through
    // unrotated to rotated90.
    auto& square = c.element (1);
    c.canvas->selectElement (&square, false);
    c.canvas->buttonRotationCWClicked();
    EXPECT_EQ (square.getGeometry().orientation, O::rotated270);
    c.canvas->buttonRotationCCWClicked();
    c.canvas->buttonRotationCCWClicked();
    EXPECT_EQ (square.getGeometry().orientation, O::rotated90);

    c.canvas->selectElement (&wide, true); // two selected: the buttons do nothing
    c.canvas->buttonRotationCCWClicked();
    EXPECT_EQ (square.getGeometry().orientation, O::rotated90);

    // A request that names its element by tree works even while two elements are selected, unlike
    // the buttons.
    c.canvas->requestRotationElement (square.getElementTree(), O::unrotated);
    EXPECT_EQ (square.getGeometry().orientation, O::unrotated);
}

TEST (PadLayoutPlacement, AddsOnlyPlaceableElementsWithinTheBudget)
{
    Canvas c (layoutWith ({ key (at (10, 10, 4, 4)) }));
    auto& pad = *c.canvas;
    // The first key would share the cell (12, 12) with the existing one. The second would end at
    // column 43, one past the grid.
    EXPECT_FALSE (pad.addElementToLayout (elementTree (key (at (12, 12, 4, 4))), -1));
    EXPECT_FALSE (pad.addElementToLayout (elementTree (key (at (40, 0, 3, 1))), -1));
    EXPECT_TRUE (pad.addElementToLayout (elementTree (key (at (14, 10, 2, 2))), -1));
    EXPECT_TRUE (c.alerts.shown.empty()); // placement refusals are silent
    EXPECT_EQ (pad.getElements().size(), 2);
    // The added element replaces the earlier selection instead of joining it.
    EXPECT_EQ (pad.getNumberSelectedElements(), 1);
    EXPECT_EQ (pad.getSelectedElements()[0]->getRectangleUnits(), R (14, 10, 2, 2));

    // A footswitch needs no place.
    EXPECT_TRUE (pad.addElementToLayout (vt_struct::v6::FootswitchInterface::createTreeFromDataStruct (noteFootswitch()), -1));
    EXPECT_TRUE (pad.getFootswitchElement (0).isShownSelected());

    const auto sequencer = vt_struct::v6::KeyboardInterface::createTreeFromDataStruct (samples::keyboard (3));
    EXPECT_FALSE (pad.addElementToLayout (sequencer, -1));
    // Unlike a refused place, this refusal is reported. The assertion stops the test before the
    // message is read from an empty list.
    ASSERT_EQ (c.alerts.shown.size(), 1u);
    EXPECT_EQ (c.alerts.shown[0].message, "Layouts are limited to one sequencer for both alt and main");
}

TEST (PadLayoutPlacement, TheElementBudgetIsTwoHundredFiftySixRecords)
{
    // With 189 grid elements the layout holds 64 + 2 + 189 = 255 records, so one more fits; with
    // 190 it is full at 256. The added record is a footswitch because that needs no free cells,
    // which leaves the budget as the reason for a refusal.
    for (const int gridElements : { 189, 190 })
    {
        // 64 keyboards and two footswitches, placed where the grid has room for none.
        Canvas c (samples::layoutOf (64, gridElements));
        ASSERT_EQ (c.layouts.getTotalNumElements(), 66 + gridElements);
        const auto added = c.canvas->addElementToLayout (vt_struct::v6::FootswitchInterface::createTreeFromDataStruct (noteFootswitch()), -1);
        EXPECT_EQ (added, gridElements == 189);
        if (gridElements == 190)
        {
            ASSERT_EQ (c.alerts.shown.size(), 1u);
            EXPECT_EQ (c.alerts.shown[0].message, "Maximum number of elements reached (254)");
        }
        else
        {
            EXPECT_TRUE (c.alerts.shown.empty());
        }
    }
}

TEST (PadLayoutPlacement, ASelectionMovesAsOneBody)
{
    struct Case
    {
        std::vector<juce::Rectangle<int>> selected; // in selection order
        juce::Point<int> offset;
        std::vector<juce::Rectangle<int>> expected;
        bool refused;
    };
    // The first two cases move an element onto cells that another selected one is just leaving, so
    // checking them one by one against old places would refuse them. At an edge the offset is
    // shortened for the whole group: -5 becomes -2 when the leftmost key is at 2. In the last case
    // one blocked key holds back both.
    const Case cases[] = {
        { { R (0, 0, 4, 4), R (4, 0, 4, 4) }, { 2, 0 }, { R (2, 0, 4, 4), R (6, 0, 4, 4) }, false }, // touching, dragged right
        { { R (0, 0, 4, 4), R (0, 4, 4, 4) }, { 0, 3 }, { R (0, 3, 4, 4), R (0, 7, 4, 4) }, false }, // touching, dragged up
        { { R (2, 0, 4, 4), R (6, 0, 4, 4) }, { -5, 0 }, { R (0, 0, 4, 4), R (4, 0, 4, 4) }, false }, // against the left edge
        { { R (30, 0, 4, 4), R (34, 0, 4, 4) }, { 10, 0 }, { R (34, 0, 4, 4), R (38, 0, 4, 4) }, false }, // against the right edge
        { { R (0, 0, 4, 4), R (4, 0, 4, 4) }, { 3, 0 }, { R (0, 0, 4, 4), R (4, 0, 4, 4) }, true }, // the second would overlap the key at (10, 0)
    };
    for (const auto& t : cases)
    {
        std::vector<ds::v6::GridElement> keys;
        for (const auto& r : t.selected)
            keys.push_back (key (at (r.getX(), r.getY(), r.getWidth(), r.getHeight())));
        // This bystander comes last, so its index equals the number of selected keys.
        keys.push_back (key (at (10, 0, 4, 4)));
        Canvas c (layoutWith (keys));
        auto& pad = *c.canvas;
        // Loading selects the last element, here the bystander, which would otherwise move along
        // with the group.
        pad.deSelectAllElement();
        for (size_t i = 0; i < t.selected.size(); ++i)
            pad.selectElement (&c.element ((int) i), true);

        // A drag starts with one initDragElements, after the selection is complete; dragElements
        // then takes the offset in grid units.
        pad.initDragElements();
        pad.dragElements ({}, t.offset);
        for (size_t i = 0; i < t.selected.size(); ++i)
            EXPECT_EQ (c.element ((int) i).getRectangleUnits(), t.expected[i]) << t.offset.toString() << " #" << i;
        // The outline shows only when the elements could not follow the drag.
        EXPECT_EQ (pad.isOutlineActive(), t.refused) << t.offset.toString();
        EXPECT_EQ (c.element ((int) t.selected.size()).getRectangleUnits(), R (10, 0, 4, 4));
    }
}
TEST (PadLayoutPlacement, ADragAndBackLeavesTheTreesAsTheyWereAndOneUndoTakesADragBack)
{
    std::vector<ds::v6::GridElement> elements;
    // Every fourth element is a fader, 1 wide and 8 high, among keys of 2 by 2. The last one
    // stands at column 38, so the whole row has room to move by one unit right and up.
    for (int i = 0; i < 20; ++i)
        elements.push_back (i % 4 == 3 ? fader1d (at (i * 2, 0, 1, 8), 10) : key (at (i * 2, 0, 2, 2)));
    Canvas c (layoutWith (elements));
    auto& pad = *c.canvas;
    // A ValueTree is a reference to shared data, so only a deep copy keeps the state from before
    // the drag.
    const auto original = c.layouts.getLayoutTree().createCopy();
    std::vector<juce::Rectangle<int>> places;
    for (auto* element : pad.getElements())
        places.push_back (element->getRectangleUnits());
    const auto expectMovedBy = [&] (juce::Point<int> offset)
    {
        for (int i = 0; i < (int) places.size(); ++i)
            EXPECT_EQ (c.element (i).getRectangleUnits(), places[(size_t) i] + offset) << "#" << i;
    };

    pad.keyPressed (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
    // The drag gets a transaction of its own, so that a single undo can be expected to take back
    // the drag and nothing else.
    c.undo.beginNewTransaction();

    // Pressed on the first key's bottom-left cell; canvas pixels, 10 a unit.
    auto& pressed = c.element (0);
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    const auto press = P (5, 235);
    // The press position stays the same in each event. Going from (5, 235) to (15, 225) is 10
    // pixels right and 10 up, hence one unit on both axes.
    const auto event = [&] (juce::Point<int> position, juce::ModifierKeys mods)
    { return mouseEvent (pad, position, press, mods); };
    pressed.mouseDown (event (press, left));
    pressed.mouseDrag (event (P (15, 225), left));
    expectMovedBy ({ 1, 1 });
    pressed.mouseDrag (event (press, left));
    EXPECT_TRUE (c.layouts.getLayoutTree().isEquivalentTo (original)) << "a drag and back changes nothing";
    pressed.mouseDrag (event (P (5, 225), left));
    pressed.mouseUp (event (P (5, 225), {}));
    expectMovedBy ({ 0, 1 });
    // Pressing and releasing on an element that is already selected must not reduce the selection
    // to that element.
    EXPECT_EQ (pad.getNumberSelectedElements(), 20);

    pad.buttonUndoClicked();
    EXPECT_TRUE (c.layouts.getLayoutTree().isEquivalentTo (original));
    EXPECT_FALSE (c.undo.canUndo()) << "the whole drag is one undo step";
    pad.buttonRedoClicked();
    expectMovedBy ({ 0, 1 });
}
} // namespace pad_layout_placement_tests
