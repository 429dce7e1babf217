/*
 * Covers the canvas as a whole: converting between units and pixels, selecting elements and
 * footswitches, grouping edits into undo steps, and passing on versions, names and help texts.
 * Most tests load a layout into the fixture, act on the canvas or on the layout tree beneath it,
 * and compare what listeners, elements or alerts report. Loading itself selects the last element,
 * which several tests build on. Undo steps are closed by calling the timer callback directly, so
 * no test waits for the timer.
 */
#include "canvas/CanvasFixture.h"
#include "app/SyntheticMouse.h"
#include "app/TextTables.h"

#include <app/SideInfoPanel.h>

#include <gtest/gtest.h>

namespace pad_layout_tests
{
using namespace canvas_fixture;
using Position = ds::v1::GridElement::AbletonLaunchPadAttributes::Position;

TEST (PadLayout, ConvertsBetweenGridUnitsAndPixels)
{
    Canvas c;
    auto& pad = *c.canvas;
    EXPECT_DOUBLE_EQ (pad.getSizeUnitWidth(), 10.0);
    EXPECT_DOUBLE_EQ (pad.getSizeUnitHeight(), 10.0);

    struct PointCase { juce::Point<int> pixel, units; };
    for (const auto& t : { PointCase { P (0, 0), P (0, 24) }, PointCase { P (0, 240), P (0, 0) }, PointCase { P (104, 136), P (10, 10) }, PointCase { P (415, 4), P (42, 24) }, PointCase { P (415, 5), P (42, 23) } })
        EXPECT_EQ (pad.convertBoundsToPadUnits (t.pixel), t.units) << t.pixel.toString();

    // The value top is the unit row at the upper edge of the target area. The pixel y is top minus
    // the rectangle's y and height, times 10: (24 - 5 - 2) * 10 = 170, and with top 12, (12 - 0 -
    // 4) * 10 = 80.
    struct RectCase { juce::Rectangle<int> units; int top; juce::Rectangle<int> pixels; };
    for (const auto& t : { RectCase { R (10, 5, 3, 2), 24, R (100, 170, 30, 20) }, RectCase { R (0, 0, 42, 24), 24, R (0, 0, 420, 240) }, RectCase { R (0, 0, 4, 4), 12, R (0, 80, 40, 40) } })
    {
        EXPECT_EQ (pad.convertRectPadUnitsToBounds (t.units, t.top), t.pixels) << t.units.toString();
        // The way back takes no top row and assumes the full grid, so only rectangles converted
        // with 24 can make the round trip.
        if (t.top == 24)
        {
            EXPECT_EQ (pad.convertBoundsToRectPadUnits (t.pixels), t.units) << t.units.toString();
        }
    }
    // A point has no height to take off, so y is (24 - 6) * 10 = 180.
    EXPECT_EQ (pad.convertPadUnitsToBounds (P (10, 6), 24), P (100, 180));
}

TEST (PadLayout, ConversionsOnACanvasWithoutGridAreaAreDefined)
{
    Canvas c;
    auto& pad = *c.canvas;
    // In each of these sizes the footswitch strip leaves no height for the grid, so a unit is 0
    // pixels high. The conversions must then give fixed values, row 24 and height 0, instead of
    // dividing by zero. Only the first size also lacks width, which makes the column 0 rather than
    // 1.
    for (const auto& size : { P (0, 0), P (420, 52), P (420, 30) })
    {
        pad.setSize (size.x, size.y);
        EXPECT_EQ (pad.getSizeUnitHeight(), 0.0);
        EXPECT_EQ (pad.convertBoundsToPadUnits (P (10, 10)), P (size.x == 0 ? 0 : 1, 24));
        EXPECT_EQ (pad.convertBoundsToRectPadUnits (R (0, 0, 10, 10)).getHeight(), 0);
        // The strip is at most 50 pixels high and takes the whole canvas below that.
        EXPECT_EQ (pad.getFootswitchElement (0).getHeight(), juce::jmin (50, size.y));
    }
}

TEST (PadLayout, LoadingSelectsTheLastElementAndNotifiesTheListeners)
{
    Canvas c (layoutWith ({ key (at (0, 0, 2, 2)), key (at (5, 5, 3, 3)) }));
    RecordingActivateListener listener;
    // The same listener is added twice and later removed twice. The checks look at the last call
    // only, so they do not depend on how often it is told.
    c.canvas->addElementActivateListener (&listener);
    c.canvas->addElementActivateListener (&listener);

    c.load (layoutWith ({ key (at (0, 0, 2, 2)), key (at (5, 5, 3, 3)), key (at (10, 10, 1, 1)) }));
    ASSERT_EQ (c.canvas->getElements().size(), 3);
    ASSERT_FALSE (listener.calls.empty());
    EXPECT_EQ (listener.calls.back().kind, 's');
    EXPECT_EQ (listener.calls.back().trees[0], c.element (2).getElementTree());
    EXPECT_EQ (c.canvas->getNumberSelectedElements(), 1);

    c.load (layoutWith ({}));
    // An empty layout has no last element to select, and the listeners must hear that nothing is
    // selected any more.
    EXPECT_EQ (listener.calls.back().kind, 'n');
    EXPECT_EQ (c.canvas->getElements().size(), 0);
    c.canvas->removeElementActivateListener (&listener);
    c.canvas->removeElementActivateListener (&listener);
}

TEST (PadLayout, SelectionNotifiesOneNoneOrSeveralElements)
{
    // Kind 's' stands for one selected element, 'm' for several and 'n' for none; the trees come
    // in the order of selection.
    Canvas c (layoutWith ({ key (at (0, 0, 2, 2)), key (at (5, 5, 3, 3)), key (at (10, 10, 1, 1)) }));
    RecordingActivateListener listener;
    c.canvas->addElementActivateListener (&listener);
    auto* a = &c.element (0);
    auto* b = &c.element (1);

    // Loading left the third key selected, so this call replaces the selection and is a real
    // change.
    c.canvas->selectElement (a, false);
    ASSERT_EQ (listener.calls.back().kind, 's');
    const auto count = listener.calls.size();
    c.canvas->selectElement (a, false); // already the only selection: silent
    EXPECT_EQ (listener.calls.size(), count);

    c.canvas->selectElement (b, true);
    EXPECT_EQ (listener.calls.back().kind, 'm');
    EXPECT_EQ (listener.calls.back().trees, (juce::Array<juce::ValueTree> { a->getElementTree(), b->getElementTree() }));
    c.canvas->selectElement (b, true); // re-told with the unchanged selection
    EXPECT_EQ (listener.calls.back().kind, 'm');
    EXPECT_EQ (listener.calls.back().trees.size(), 2);

    c.canvas->deselectElement (a);
    EXPECT_EQ (listener.calls.back().kind, 's');
    EXPECT_EQ (listener.calls.back().trees[0], b->getElementTree());
    EXPECT_TRUE (b->selected());
    EXPECT_FALSE (a->selected());

    // Removing a selected element from the tree deselects it on the way out.
    c.layouts.getLayoutTree().removeChild (b->getElementTree(), &c.undo);
    EXPECT_EQ (listener.calls.back().kind, 'n');
    EXPECT_EQ (c.canvas->getNumberSelectedElements(), 0);
    // The removed element also leaves the canvas, so only two of the three remain.
    EXPECT_EQ (c.canvas->getElements().size(), 2);
}

TEST (PadLayout, FootswitchSlotsFollowTheLoadedLayout)
{
    // The argument 3 fills both footswitch slots; the 1 used further down fills only the first.
    Canvas c (layoutWith ({ key (at (0, 0, 2, 2)) }, 3));
    auto& a = c.canvas->getFootswitchElement (0);
    auto& b = c.canvas->getFootswitchElement (1);
    const auto layout = c.layouts.getLayoutTree();
    ASSERT_TRUE (a.hasElemeentTree() && b.hasElemeentTree());
    EXPECT_EQ (a.getElementTree(), layout.getChildWithName ("Footswitch"));
    EXPECT_NE (a.getElementTree(), b.getElementTree());

    RecordingActivateListener listener;
    c.canvas->addElementActivateListener (&listener);
    // A press on a footswitch takes the selection away from the grid. It is reported to the same
    // listeners but does not count among the selected elements.
    b.mouseDown (mouseEvent (b, { 5, 5 }, { 5, 5 }, juce::ModifierKeys::leftButtonModifier));
    EXPECT_TRUE (b.isShownSelected());
    EXPECT_EQ (listener.calls.back().trees[0], b.getElementTree());
    EXPECT_EQ (c.canvas->getNumberSelectedElements(), 0);

    // A layout with fewer footswitches leaves no slot bound to the old trees.
    c.load (layoutWith ({}, 1));
    EXPECT_TRUE (a.hasElemeentTree());
    EXPECT_FALSE (b.hasElemeentTree());
    EXPECT_FALSE (b.isShownSelected());

    // Removing a footswitch elsewhere than from the layout leaves the slots alone.
    juce::ValueTree elsewhere ("Somewhere");
    elsewhere.addChild (juce::ValueTree ("Footswitch"), -1, nullptr);
    // The child handed over is the very tree bound to the first slot, so only the parent tells the
    // canvas that this removal is not its concern.
    auto bound = a.getElementTree();
    c.canvas->valueTreeChildRemoved (elsewhere, bound, 0);
    EXPECT_TRUE (a.hasElemeentTree());

    c.layouts.getLayoutTree().removeChild (a.getElementTree(), &c.undo);
    EXPECT_FALSE (a.hasElemeentTree());
    // Undo puts the tree back into the layout, and the slot must bind to it and be selected again
    // without a reload.
    c.undo.undo();
    EXPECT_TRUE (a.hasElemeentTree());
    EXPECT_TRUE (a.isShownSelected());
}

TEST (PadLayout, EditsJoinOneUndoStepUntilTheTimerFires)
{
    Canvas c (layoutWith ({ key (at (0, 0, 2, 2)) }));
    auto& e = c.element (0);
    // Closes whatever step loading left open, so the edits below start a step of their own.
    c.canvas->timerCallback (PadLayout::kUndoTimerId);
    // Clears the change flags, so the checks after the first edit can only pass because of that
    // edit.
    c.layouts.resetLayoutChanged();

    ASSERT_TRUE (e.trySetRectangleUnits (R (1, 0, 2, 2), e.getGeometry().orientation));
    EXPECT_TRUE (c.layouts.hasUnsavedChanges());
    EXPECT_TRUE (c.layouts.getNeedDisplay());
    EXPECT_TRUE (c.canvas->isTimerRunning (PadLayout::kUndoTimerId));
    // The timer has not fired since the move to 1, so both moves form one step. The move to 3
    // comes after it and is a step of its own, which is why undo goes from 3 to 2 and then
    // straight to 0.
    ASSERT_TRUE (e.trySetRectangleUnits (R (2, 0, 2, 2), e.getGeometry().orientation));
    c.canvas->timerCallback (PadLayout::kUndoTimerId);
    ASSERT_TRUE (e.trySetRectangleUnits (R (3, 0, 2, 2), e.getGeometry().orientation));
    c.canvas->timerCallback (PadLayout::kUndoTimerId);
    // An empty step here would use up the first undo and leave the key at 3.
    c.canvas->timerCallback (PadLayout::kUndoTimerId); // nothing changed: no empty step

    c.canvas->buttonUndoClicked();
    EXPECT_EQ (e.getRectangleUnits(), R (2, 0, 2, 2));
    c.canvas->buttonUndoClicked();
    EXPECT_EQ (e.getRectangleUnits(), R (0, 0, 2, 2));
    c.canvas->buttonRedoClicked();
    EXPECT_EQ (e.getRectangleUnits(), R (2, 0, 2, 2));
}

TEST (PadLayout, DeleteRemovesTheSelectionUndoably)
{
    Canvas c (layoutWith ({ key (at (0, 0, 2, 2)), key (at (5, 5, 3, 3)), key (at (10, 10, 1, 1)) }));
    // The last key is already selected from loading, so adding the first makes two, and the delete
    // must remove both.
    c.canvas->selectElement (&c.element (0), true);
    // Without closing the step here, the undo below could take back more than the deletion.
    c.canvas->timerCallback (PadLayout::kUndoTimerId);
    const auto children = c.layouts.getLayoutTree().getNumChildren();
    c.canvas->buttonDeleteClicked();
    EXPECT_EQ (c.layouts.getLayoutTree().getNumChildren(), children - 2);
    EXPECT_EQ (c.canvas->getElements().size(), 1);
    c.canvas->buttonUndoClicked();
    EXPECT_EQ (c.canvas->getElements().size(), 3);
}

TEST (PadLayout, WarnsOfADataVersionOtherThanOursAfterTheCallback)
{
    struct Case { ds::v1::Version version; juce::String expected; };
    // The number after the 'V' decides between the texts: 5 and 7 each bring their own warning,
    // while 6 and the empty version stay silent.
    const Case cases[] = {
        { { 'V', 6, 3, 9, { 'a', 'b', 'c', 'd', 'e', 'f', '0', '1' } }, {} },
        { ds::v1::Version::empty(), {} },
        { { 'V', 5, 9, 9, { '0', '0', '0', '0', '0', '0', '0', '0' } }, PopupTexts::touchNeedUpdate },
        { { 'V', 7, 0, 0, { '0', '0', '0', '0', '0', '0', '0', '0' } }, PopupTexts::vekNeedUpdate },
    };
    for (const auto& t : cases)
    {
        Canvas c;
        c.canvas->ovraSubmoduleVersion (t.version);
        EXPECT_TRUE (c.alerts.shown.empty()); // never opened inside the callback
        // The alert is posted to the message queue, so the loop has to run briefly before it can
        // appear.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        std::vector<juce::String> messages;
        for (const auto& alert : c.alerts.shown)
            messages.push_back (alert.message);
        // Comparing the whole list also catches a warning shown twice.
        EXPECT_EQ (messages, t.expected.isEmpty() ? std::vector<juce::String> {} : std::vector<juce::String> { t.expected });
    }
}

TEST (PadLayout, PassesTheProjectNameOnAtOnceAndAfterEveryLoad)
{
    Canvas c;
    c.project.setProperty ("name", "Set list", nullptr);
    std::vector<std::string> names;
    // Setting the callback reports the current name at once. Changing the property alone stays
    // silent, and the next load reports the new name, so exactly two entries are expected.
    c.canvas->setUpdateProjectNameCb ([&] (const std::string& n) { names.push_back (n); });
    c.project.setProperty ("name", "Encore", nullptr);
    c.load (layoutWith ({}));
    EXPECT_EQ (names, (std::vector<std::string> { "Set list", "Encore" }));
}

TEST (PadLayout, HoverOverTheCanvasShowsTheLayoutHelp)
{
    Canvas c;
    // The pane is declared before the canvas that keeps a pointer to it, so it is destroyed after
    // it.
    SideInfoPanel pane;
    PadLayout pad (&pane, c.layouts, [&c] { return c.project; });
    pad.setBounds (0, 0, 420, 295);

    auto& help = pad.getHelpAttachment();
    EXPECT_EQ (help.getSideInfoPanel(), &pane);
    help.mouseEnter (mouseEventOn (pad));
    EXPECT_EQ (pane.getText(), HelperText::generallLayoutHelpText);
    help.mouseExit (mouseEventOn (pad));
    EXPECT_EQ (pane.getText(), "");
}

TEST (PadLayout, PaintingPartOfTheGridDrawsWhatPaintingAllOfItDrawsThere)
{
    // Dots every 10 pixels, centred on 5: the rectangles hold some whole and
    // cut others, on either side of their middle.
    Canvas c;
    juce::Image full (juce::Image::ARGB, 420, 295, true);
    {
        juce::Graphics g (full);
        c.canvas->paint (g);
    }

    juce::RectangleList<int> region;
    // The strips start or end right at a dot's centre, at x 5 and x 305, and the row at y 35 is
    // one pixel high through the centres, so dots are cut through the middle.
    for (const auto& r : { R (5, 0, 3, 240), R (300, 0, 5, 240), R (100, 35, 61, 1), R (232, 118, 9, 9), R (0, 225, 420, 15) })
        region.add (r);
    juce::Image part (juce::Image::ARGB, 420, 295, true);
    {
        juce::Graphics g (part);
        g.reduceClipRegion (region);
        c.canvas->paint (g);
    }

    // Inside the region each pixel must equal the full painting; outside it the image must stay
    // transparent, which shows that nothing is drawn beyond the clip.
    int differing = 0;
    for (int y = 0; y < 295; ++y)
        for (int x = 0; x < 420; ++x)
            differing += part.getPixelAt (x, y) != (region.containsPoint ({ x, y }) ? full.getPixelAt (x, y) : juce::Colour()) ? 1 : 0;
    EXPECT_EQ (differing, 0);
}
} // namespace pad_layout_tests
