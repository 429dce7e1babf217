/*
 * Exercises canvas elements on a real PadLayout: mapping between frame, grid and pixels, refusal
 * of occupied places, selection by click, and moves by drag or resize border. Grid rows count
 * upwards while pixels count downwards, so expected pixel positions are measured from the bottom
 * of the 240-pixel grid area. Mouse events are handed directly to the elements, and a press must
 * precede its drag and release because the gesture is judged against where it began.
 */
#include "canvas/CanvasFixture.h"
#include "canvas/KeyElement.h"
#include "canvas/OutlineElement.h"

#include <gtest/gtest.h>

namespace base_element_tests
{
using namespace canvas_fixture;
using O = ds::v1::Geometry::Orientation;

const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
const auto commandLeft = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier);

// Press and release share one position, so no drag arises. The release drops the button but keeps
// the command key, which lets a handler see the modifier at both ends of the click.
void click (BaseElement& e, juce::ModifierKeys mods, juce::Point<int> at = { 5, 5 })
{
    e.mouseDown (mouseEvent (e, at, at, mods));
    e.mouseUp (mouseEvent (e, at, at, mods.withoutMouseButtons()));
}

TEST (BaseElement, MapsFrameCellsToGridCellsByOrientation)
{
    struct Case { O o; juce::Point<int> frame, cell, grid; };
    // The frame's origin cell moves round the corners of the grid rectangle: bottom left
    // unrotated, bottom right at 90, top right at 180, top left at 270. At 270, frame x runs down
    // and frame y runs right, so cell (1, 2) gives (10 + 2, 6 - 1) = (12, 5).
    const Case cases[] = {
        { O::rotated270, P (2, 3), P (0, 0), P (10, 6) },
        { O::rotated270, P (2, 3), P (1, 2), P (12, 5) },
        { O::unrotated, P (3, 2), P (0, 0), P (10, 5) },
        { O::rotated90, P (2, 3), P (0, 0), P (12, 5) },
        { O::rotated180, P (3, 2), P (0, 0), P (12, 6) },
    };
    for (const auto& t : cases)
    {
        const auto g = at (10, 5, 3, 2, t.o);
        EXPECT_EQ (BaseElement::frameSize (g), t.frame) << (int) t.o;
        EXPECT_EQ (BaseElement::frameCellToGrid (g, t.cell), t.grid) << (int) t.o;
    }
}

TEST (BaseElement, PlacesItselfFromItsGeometryAndFollowsIt)
{
    Canvas c (layoutWith ({ key (at (10, 5, 3, 2)) }));
    auto& e = c.element (0);
    // The top edge is 240 - (5 + 2) * 10 = 170.
    EXPECT_EQ (e.getBounds(), R (100, 170, 30, 20));
    e.getGeometryInterface().setPosition (R (0, 0, 1, 1), nullptr);
    EXPECT_EQ (e.getBounds(), R (0, 230, 10, 10));
}

TEST (BaseElement, ProposingTheCurrentPlaceWritesNothing)
{
    Canvas c (layoutWith ({ key (at (10, 5, 3, 2)) }));
    auto& e = c.element (0);
    c.canvas->timerCallback (PadLayout::kUndoTimerId);
    // Emptied after the setup, so canUndo can only report what the next call records.
    c.undo.clearUndoHistory();
    EXPECT_TRUE (e.trySetRectangleUnits (R (10, 5, 3, 2), O::unrotated));
    EXPECT_FALSE (c.undo.canUndo());
}

TEST (BaseElement, DraggingAgainstTheEdgeKeepsTheSizeAndResizingCutsIt)
{
    Canvas c (layoutWith ({ key (at (30, 5, 6, 2)), key (at (0, 0, 2, 2)) }));
    auto& e = c.element (0);
    // With 42 columns, a width of 6 can start no further right than 36.
    EXPECT_TRUE (e.trySetRectangleUnits (R (40, 5, 6, 2), O::unrotated));
    EXPECT_EQ (e.getRectangleUnits(), R (36, 5, 6, 2));
    // The same left edge with a width of 9 would end at 45, so the width is cut back to 6.
    EXPECT_TRUE (e.trySetRectangleUnits (R (36, 5, 9, 2), O::unrotated));
    EXPECT_EQ (e.getRectangleUnits(), R (36, 5, 6, 2));
    EXPECT_TRUE (e.trySetRectangleUnits (R (36, 5, 6, 3), O::unrotated));
    EXPECT_EQ (e.getRectangleUnits(), R (36, 5, 6, 3));
    // This would cover cell (1, 1) of the second key, so the call returns false and the old
    // rectangle stays.
    EXPECT_FALSE (e.trySetRectangleUnits (R (1, 1, 6, 3), O::unrotated));
    EXPECT_EQ (e.getRectangleUnits(), R (36, 5, 6, 3));
}

TEST (BaseElement, ClicksSelectAndCommandClicksToggle)
{
    Canvas c (layoutWith ({ key (at (0, 0, 2, 2)), key (at (5, 5, 2, 2)), key (at (10, 10, 2, 2)) }));
    auto& a = c.element (0);
    auto& b = c.element (1);
    auto& d = c.element (2);
    auto& pad = *c.canvas;

    click (a, left);
    click (b, commandLeft); // added, and its own release does not remove it again
    EXPECT_TRUE (a.selected() && b.selected());
    click (d, commandLeft);
    EXPECT_EQ (pad.getNumberSelectedElements(), 3);
    click (b, commandLeft); // removed
    EXPECT_FALSE (b.selected());
    EXPECT_EQ (pad.getNumberSelectedElements(), 2);
    click (a, left); // a plain click keeps only this one
    EXPECT_EQ (pad.getSelectedElements(), (juce::Array<BaseElement*> { &a }));
    click (a, commandLeft); // the only selected element stays selected
    EXPECT_TRUE (a.selected());
}

TEST (BaseElement, DraggingMovesTheSelectionByWholeUnits)
{
    Canvas c (layoutWith ({ key (at (0, 0, 2, 2)), key (at (5, 0, 2, 2)), key (at (20, 20, 2, 2)) }));
    auto& a = c.element (0);
    auto& b = c.element (1);
    click (a, left);
    click (b, commandLeft);

    // A few pixels round to the same grid point: still a click, nothing moves.
    a.mouseDown (mouseEvent (a, P (5, 5), P (5, 5), left));
    // The pointer moved (3, 2) pixels, or 0.3 and 0.2 units, which both round to 0.
    a.mouseUp (mouseEvent (a, P (8, 7), P (5, 5), {}));
    EXPECT_EQ (a.getRectangleUnits(), R (0, 0, 2, 2));
    EXPECT_EQ (c.canvas->getNumberSelectedElements(), 1);

    // The plain click above left only a selected, so b must join again before the group can be
    // dragged.
    click (b, commandLeft);
    a.mouseDown (mouseEvent (a, P (5, 5), P (5, 5), left));
    // The offset is (30, -20) pixels: 3 units right and, since up is negative in pixels, 2 units
    // up. Both keys take the same step.
    a.mouseDrag (mouseEvent (a, P (35, -15), P (5, 5), left));
    a.mouseUp (mouseEvent (a, P (35, -15), P (5, 5), {}));
    EXPECT_EQ (a.getRectangleUnits(), R (3, 2, 2, 2));
    EXPECT_EQ (b.getRectangleUnits(), R (8, 2, 2, 2));
    EXPECT_FALSE (c.canvas->isOutlineActive());

    // Onto the third key: a is refused there, so the selection stays as one
    // body and the preview shows where a would go. Event positions are the
    // element's own, and it has moved.
    const auto onThird = P (205, 25) - a.getPosition();
    // a now sits at pixel (30, 200), so onThird is (175, -175). Less the press point that is (170,
    // -180), or 17 right and 18 up, which lands a exactly on (20, 20). b's target would be free,
    // yet it stays too.
    a.mouseDown (mouseEvent (a, P (5, 5), P (5, 5), left));
    a.mouseDrag (mouseEvent (a, onThird, P (5, 5), left));
    EXPECT_EQ (a.getRectangleUnits(), R (3, 2, 2, 2));
    EXPECT_EQ (b.getRectangleUnits(), R (8, 2, 2, 2));
    EXPECT_TRUE (c.canvas->isOutlineActive());
    a.mouseUp (mouseEvent (a, onThird, P (5, 5), {}));
    EXPECT_FALSE (c.canvas->isOutlineActive());
}

TEST (BaseElement, ResizeBorderBoundsBecomeWholeUnits)
{
    Canvas c (layoutWith ({ key (at (10, 5, 3, 2)), key (at (20, 5, 2, 2)) }));
    auto& e = c.element (0);
    ASSERT_NE (e.getPositioner(), nullptr);
    // Vertical edges are measured from the bottom: 240 - 188 = 52 gives row 5, and the height of
    // 38 rounds to 4 units. The width of 52 rounds to 5.
    e.getPositioner()->applyNewBounds (R (100, 150, 52, 38)); // 5.2 x 3.8 units
    EXPECT_EQ (e.getRectangleUnits(), R (10, 5, 5, 4));
    // 15 columns from 10 would run over the key at column 20, so the size is kept and the outline
    // shows the refused place.
    e.getPositioner()->applyNewBounds (R (100, 150, 150, 40));
    EXPECT_EQ (e.getRectangleUnits(), R (10, 5, 5, 4));
    EXPECT_TRUE (c.canvas->isOutlineActive());
}

TEST (BaseElement, OutlineModePaintsFillAndFrameInTheOutlineColourAtOneFifth)
{
    Canvas c;
    OutlineElement outline (c.canvas.get());
    outline.setOutlineMode (true);
    outline.setColourOutline (juce::Colours::red);
    outline.setDirectBounds (R (0, 0, 60, 60));
    juce::Image image (juce::Image::ARGB, 60, 60, true);
    {
        // The context lives in its own scope so that drawing has finished before the pixels are
        // read.
        juce::Graphics g (image);
        outline.paintEntireComponent (g, false);
    }
    const auto centre = image.getPixelAt (30, 30);
    // The image started fully transparent, so this alpha comes from the painting alone. The colour
    // is then compared with the alpha set aside.
    EXPECT_NEAR (centre.getFloatAlpha(), 0.2f, 0.02f);
    EXPECT_EQ (centre.withAlpha (1.0f).getRed(), 255);
}

TEST (BaseElement, AKeyInsideAKeyboardIsPlacedInTheKeyboardsTurnedFrame)
{
    Canvas c (layoutWith ({ key (at (10, 0, 8, 12, O::rotated270)) }));
    auto& keyboard = c.element (0);
    ASSERT_EQ (keyboard.getBounds(), R (100, 120, 80, 120));

    auto inner = std::make_unique<KeyElement> (c.canvas.get(), elementTree (key (at (0, 0, 4, 4))), nullptr);
    keyboard.addAndMakeVisible (*inner);
    // Placement depends on the parent's frame, so it is worked out again once the key is inside
    // the keyboard.
    inner->setPositionCallback();
    // Turned a quarter clockwise, the keyboard's frame starts at its top-left
    // cell, so the key is its top-left block.
    EXPECT_EQ (inner->getBounds(), R (0, 0, 40, 40));
    // The keyboard never owned the key; it is detached here while the unique_ptr still holds it.
    keyboard.removeChildComponent (inner.get());
}
} // namespace base_element_tests
