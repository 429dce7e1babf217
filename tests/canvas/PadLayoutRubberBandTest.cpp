/*
 * Drives selection on the empty canvas with synthetic mouse events: a press there starts a band,
 * each drag event selects anew, and the release ends it. A recording listener shows which
 * notifications go out and when. The last test measures the area marked for repainting when the
 * whole layout becomes selected.
 */
#include "canvas/CanvasFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace pad_layout_rubber_band_tests
{
using namespace canvas_fixture;

TEST (PadLayoutRubberBand, BandSelectsWhatItOverlapsAndDeselectsWhatItLeaves)
{
    // Keys at units (2, 20) and (20, 20): pixels (20..60, 0..40) and (200..240, 0..40).
    Canvas c (layoutWith ({ key (at (2, 20, 4, 4)), key (at (20, 20, 4, 4)) }));
    auto& pad = *c.canvas;
    RecordingActivateListener listener;
    pad.addElementActivateListener (&listener);
    // The press lies left of the first key, which starts at pixel 20. A band to x 250 reaches both
    // keys, one to 100 only the first, and one to 12 neither.
    const juce::Point<int> press { 10, 10 };

    pad.mouseDown (mouseEvent (pad, press, press, {}));
    pad.mouseDrag (mouseEvent (pad, { 250, 30 }, press, {}));
    EXPECT_EQ (pad.getNumberSelectedElements(), 2);
    pad.mouseDrag (mouseEvent (pad, { 100, 30 }, press, {})); // pulled back off the second key
    ASSERT_EQ (pad.getNumberSelectedElements(), 1);
    EXPECT_EQ (pad.getSelectedElements()[0], &c.element (0));
    pad.mouseDrag (mouseEvent (pad, { 12, 12 }, press, {})); // off both
    EXPECT_EQ (pad.getNumberSelectedElements(), 0);
    // The count is taken after the last drag event, because the selection is updated during the
    // drag and the release has nothing left to report.
    const auto notified = listener.calls.size();
    pad.mouseUp (mouseEvent (pad, { 12, 12 }, press, {}));
    EXPECT_EQ (listener.calls.size(), notified); // no second notification from the release
    // The listener is declared after the canvas and so destroyed before it. Removing it keeps the
    // canvas from holding a dangling pointer.
    pad.removeElementActivateListener (&listener);
}

TEST (PadLayoutRubberBand, ClickOnTheEmptyCanvasDeselectsEverything)
{
    Canvas c (layoutWith ({ key (at (2, 20, 4, 4)) }));
    auto& pad = *c.canvas;
    RecordingActivateListener listener;
    pad.addElementActivateListener (&listener);
    // The key is selected by loading, so the click has something to deselect.
    ASSERT_EQ (pad.getNumberSelectedElements(), 1);
    pad.mouseDown (mouseEvent (pad, { 300, 200 }, { 300, 200 }, {}));
    pad.mouseUp (mouseEvent (pad, { 300, 200 }, { 300, 200 }, {}));
    EXPECT_EQ (pad.getNumberSelectedElements(), 0);
    ASSERT_FALSE (listener.calls.empty());
    EXPECT_EQ (listener.calls.back().kind, 'n');
    pad.removeElementActivateListener (&listener);
}

TEST (PadLayoutRubberBand, SelectingEverythingLeavesOneAreaToPaint)
{
    // Painting many small areas at once costs the window more than one that
    // holds them all: every element's frame changes.
    const std::pair<const char*, std::function<void (PadLayout&)>> actions[] = {
        { "rubber band", [] (PadLayout& pad)
          {
              const juce::Point<int> press { 1, 1 };
              pad.mouseDown (mouseEvent (pad, press, press, {}));
              pad.mouseDrag (mouseEvent (pad, { 419, 239 }, press, {}));
              pad.mouseUp (mouseEvent (pad, { 419, 239 }, press, {}));
          } },
        { "Ctrl+A", [] (PadLayout& pad)
          { pad.keyPressed (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0)); } },
    };

    // Each action gets a fresh canvas, so the selection made by one cannot hide repaints of the
    // other.
    for (const auto& [name, action] : actions)
    {
        SCOPED_TRACE (name);
        Canvas c (layoutWith ({ key (at (2, 20, 4, 4)), key (at (20, 20, 4, 4)), key (at (30, 2, 4, 4)) }));
        auto& pad = *c.canvas;
        // JUCE ignores repaint calls on a component that is not visible, so without this no area
        // would be recorded.
        pad.setVisible (true);
        const auto& act = action; // clang 14 does not let a lambda capture a structured binding
        const auto areas = repaintsDuring ({ &pad }, [&]
                                           { act (pad); })[0];
        ASSERT_EQ (pad.getNumberSelectedElements(), 3);
        EXPECT_EQ (areas.getNumRectangles(), 1);

        // One rectangle alone could still be too small, so each element's bounds must lie inside
        // it.
        for (auto* element : pad.getElements())
            EXPECT_TRUE (areas.containsRectangle (element->getBoundsInParent()));
    }
}
} // namespace pad_layout_rubber_band_tests
