/*
 * Exercises single key cells and the two selectors built from them, one for the keys of an octave
 * and one for scale degrees. Mouse events are handed straight to a cell's handlers, the selector
 * updates its selection, and a recording listener keeps each reported selection as a list of ints.
 * Tests then compare the latest report, the number of reports and the state of the cells, which
 * need not agree with the selector's own list. Further tests check cell bounds, heights and
 * painted pixels without opening a window.
 */
#include "app/SyntheticMouse.h"

#include <panels/KeySelector.h>

#include <gtest/gtest.h>

namespace key_selector_tests
{
using Root = data_structure::v1::Note::Root;
using Degree = DegreeNoteSelector::ScaleDegree;

/** Holds the command modifier down for its lifetime. */
struct CommandHeld
{
    // The modifier state is a static shared by the whole process, so the object belongs in a
    // narrow scope. The destructor clears all modifiers and does not restore earlier ones, so
    // nested objects would end the hold too soon.
    CommandHeld() { juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::commandModifier); }
    ~CommandHeld() { juce::ModifierKeys::currentModifiers = {}; }
};

// Press and release are separate because cells act on either: an unselected cell on the press, an
// already selected one on the release.
void press (KeySelector& cell) { cell.mouseDown (mouseEventOn (cell)); }
void release (KeySelector& cell) { cell.mouseUp (mouseEventOn (cell)); }

void click (KeySelector& cell)
{
    press (cell);
    release (cell);
}

/** The events a double click delivers: two clicks, then the double click. */
void doubleClick (KeySelector& cell)
{
    click (cell);
    click (cell);
    cell.mouseDoubleClick (mouseEventOn (cell));
}

// Both callbacks append to the same list, so one listener should watch one selector. Calling
// back() on an empty vector is undefined, so a test must cause a report before it reads the last
// one.
struct RecordingListener final : KeyboardSelectorListener
    , DegreeNoteSelectorListener
{
    std::vector<std::vector<int>> reports;

    void keysSelectedChanged (const std::vector<Root>& selection) override
    {
        // The entry is added before the loop, so an empty selection would still be recorded, as an
        // empty list.
        reports.emplace_back();
        for (auto root : selection)
            reports.back().push_back (static_cast<int> (root));
    }

    void degreeSelectedChanged (const std::vector<Degree>& selection) override
    {
        reports.emplace_back (selection.begin(), selection.end());
    }
};

// Asks the cells and not the selector, in cell order and not click order. The result can differ
// from getSelection(), which may still hold ids of unavailable cells.
std::vector<int> selectedCells (DegreeNoteSelector& selector)
{
    std::vector<int> ids;
    for (int i = 0; i < selector.getNumKeys(); ++i)
        if (selector.getKey (i).isSelected())
            ids.push_back (selector.getKey (i).getId());
    return ids;
}

TEST (KeyboardSelector, PressSelectsAtOnceAndCommandClicksAddOrRemoveButNeverTheLast)
{
    KeyboardSelector selector;
    RecordingListener listener;
    selector.addListener (&listener);

    press (selector.getKey (0));
    EXPECT_EQ (listener.reports, (std::vector<std::vector<int>> { { 0 } }));
    release (selector.getKey (0));
    // The press has already reported the selection, so the release must not report it a second
    // time.
    EXPECT_EQ (listener.reports.size(), 1u);

    {
        CommandHeld command;
        click (selector.getKey (0)); // the only entry stays
        EXPECT_EQ (listener.reports.back(), (std::vector<int> { 0 }));
        click (selector.getKey (4));
        click (selector.getKey (5));
        EXPECT_EQ (listener.reports.back(), (std::vector<int> { 0, 4, 5 }));
        // Unlike above, 4 and 5 are selected as well, so the command click may now remove 0.
        click (selector.getKey (0));
        EXPECT_EQ (listener.reports.back(), (std::vector<int> { 4, 5 }));
    }

    EXPECT_FALSE (selector.getKey (0).isSelected());
    EXPECT_TRUE (selector.getKey (5).isSelected());

    // A plain click on a selected key acts on release and keeps it alone.
    press (selector.getKey (4));
    EXPECT_EQ (listener.reports.back(), (std::vector<int> { 4, 5 }));
    release (selector.getKey (4));
    EXPECT_EQ (listener.reports.back(), (std::vector<int> { 4 }));
    EXPECT_FALSE (selector.getKey (5).isSelected());

    // The two clicks inside select key 7 alone at first; the double click then widens the
    // selection to all twelve keys.
    doubleClick (selector.getKey (7));
    EXPECT_EQ (listener.reports.back(), (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));

    selector.removeListener (&listener);
    // The selection shrinks to C alone, but the last recorded report keeps its twelve entries
    // because the listener was removed first.
    selector.setKeySelect (Root::C, true);
    EXPECT_EQ (selector.getSelection(), std::vector<Root> { Root::C });
    EXPECT_EQ (listener.reports.back().size(), 12u);
}

TEST (KeyboardSelector, LaysOutOneOctaveWithBlackKeysCentredOnTheWhiteKeyBoundaries)
{
    KeyboardSelector selector;
    selector.setBounds (0, 0, 160, 90);
    // Area 140 x 70 from (10, 10): white keys 20 px wide.
    EXPECT_EQ (selector.getKey (0).getBounds(), juce::Rectangle<int> (10, 10, 20, 70));
    // Key 11 is the seventh white key, so it starts at 10 + 6 * 20 = 130.
    EXPECT_EQ (selector.getKey (11).getBounds(), juce::Rectangle<int> (130, 10, 20, 70));

    // Counted in semitones from 0, these are the black keys, and the cells directly before and
    // after each of them are white.
    for (int black : { 1, 3, 6, 8, 10 })
    {
        auto& key = selector.getKey (black);
        auto& whiteBelow = selector.getKey (black - 1);
        EXPECT_EQ (key.getWidth(), whiteBelow.getWidth());
        EXPECT_EQ (key.getHeight(), 35);
        // Key 0 spans 10 to 30, so key 1, also 20 wide, is centred on 30 and spans 20 to 40.
        EXPECT_EQ (key.getBounds().getCentreX(), whiteBelow.getRight()) << black;
        // A higher child index is further in front. Black keys overlap both neighbours, so they
        // have to lie above both to be painted whole and to receive the mouse there.
        EXPECT_GT (selector.getIndexOfChildComponent (&key), selector.getIndexOfChildComponent (&whiteBelow));
        EXPECT_GT (selector.getIndexOfChildComponent (&key), selector.getIndexOfChildComponent (&selector.getKey (black + 1)));
    }

    EXPECT_EQ (selector.getTotalHeight(), 90);
    selector.shown = false;
    EXPECT_EQ (selector.getTotalHeight(), 0);
}

TEST (DegreeNoteSelector, DoubleClickSelectsTheDegreesButAllAndOffOnlySelectThemselves)
{
    DegreeNoteSelector selector;
    // Cells take their positions from this list: getKey() goes by position, findKey() by degree,
    // so position 5 is the All cell.
    selector.setDegrees ({ 0, 1, 2, 3, 4, DegreeNoteSelector::all, DegreeNoteSelector::off });
    EXPECT_EQ (selector.getKey (5).getNameLabel().getText(), "All");
    EXPECT_EQ (selector.getKey (6).getNameLabel().getText(), "Off");

    RecordingListener listener;
    selector.addListener (&listener);

    // All and Off are left out of the result, since they are alternatives to a set of degrees.
    doubleClick (selector.getKey (2));
    EXPECT_EQ (listener.reports.back(), (std::vector<int> { 0, 1, 2, 3, 4 }));

    doubleClick (*selector.findKey (DegreeNoteSelector::off));
    EXPECT_EQ (listener.reports.back(), (std::vector<int> { DegreeNoteSelector::off }));
    doubleClick (*selector.findKey (DegreeNoteSelector::all));
    EXPECT_EQ (listener.reports.back(), (std::vector<int> { DegreeNoteSelector::all }));
    EXPECT_EQ (selectedCells (selector), (std::vector<int> { DegreeNoteSelector::all }));

    // A degree without a cell is ignored.
    const auto reports = listener.reports.size();
    selector.setKeySelect (9, true);
    EXPECT_EQ (listener.reports.size(), reports);
    selector.removeListener (&listener);
}

TEST (DegreeNoteSelector, MakingTheSelectedCellUnavailableSelectsTheFirstAvailableOne)
{
    DegreeNoteSelector selector;
    selector.setDegrees ({ 0, 1, 2, 3, 4, DegreeNoteSelector::off });
    RecordingListener listener;
    selector.addListener (&listener);

    selector.setKeySelect (4, true);
    // With true, the list names the cells that are available and the others drop out, here 3, 4
    // and Off. With false, as used further down, it names the cells to take away.
    selector.setKeyAvailable ({ 0, 1, 2 }, true);

    for (int degree : { 3, 4, (int) DegreeNoteSelector::off })
        EXPECT_FALSE (selector.findKey ((Degree) degree)->isAvailable()) << degree;
    // The second argument asks for availability too: the cell for 4 still exists but cannot be
    // chosen.
    EXPECT_TRUE (selector.checkDegreeExist (4, false));
    EXPECT_FALSE (selector.checkDegreeExist (4, true));
    // 4 was the only selected degree, so nothing selected was left and the first available cell,
    // 0, took over and was reported.
    EXPECT_EQ (listener.reports.back(), (std::vector<int> { 0 }));
    EXPECT_EQ (selectedCells (selector), (std::vector<int> { 0 }));

    // Unavailable cells ignore presses and clicks.
    const auto reports = listener.reports.size();
    click (*selector.findKey (3));
    doubleClick (*selector.findKey (3));
    EXPECT_EQ (listener.reports.size(), reports);
    EXPECT_FALSE (selector.findKey (3)->isSelected());

    // While something selected remains, the selection stays as it was, even
    // with ids whose cells went unavailable, and nobody is told.
    {
        CommandHeld command;
        click (*selector.findKey (1));
    }
    selector.setKeyAvailable ({ 1 }, false);
    // The one extra report comes from the command click that added 1; taking 1 away adds none.
    EXPECT_EQ (listener.reports.size(), reports + 1);
    EXPECT_EQ (selector.getSelection(), (std::vector<Degree> { 0, 1 }));
    EXPECT_EQ (selectedCells (selector), (std::vector<int> { 0 }));
    selector.removeListener (&listener);
}

TEST (DegreeNoteSelector, HeightCountsRowsOfSixAndARowForAnAvailableOffCell)
{
    struct Case
    {
        std::vector<Degree> degrees;
        bool offAvailable;
        int height;
    };

    // A row is 30 high. Seven degrees need two rows and Off a third, giving 90, or 60 once Off is
    // unavailable. All counts as a cell in the degree rows, so All with Off makes 60, and an empty
    // list makes 0.
    const std::vector<Case> cases {
        { { 0, 1, 2, 3, 4, 5, 6, DegreeNoteSelector::off }, true, 90 },
        { { 0, 1, 2, 3, 4, 5, 6, DegreeNoteSelector::off }, false, 60 },
        { { 0, 1, 2, 3, 4, 5 }, true, 30 },
        { { DegreeNoteSelector::all, DegreeNoteSelector::off }, true, 60 },
        { {}, true, 0 },
    };

    for (const auto& c : cases)
    {
        DegreeNoteSelector selector;
        selector.setDegrees (c.degrees);
        if (! c.offAvailable)
            selector.setKeyAvailable ({ DegreeNoteSelector::off }, false);
        EXPECT_EQ (selector.getTotalHeight (0), c.height) << c.degrees.size();
        selector.shown = false;
        EXPECT_EQ (selector.getTotalHeight (0), 0);
    }
}

TEST (DegreeNoteSelector, PlacesDegreesSixToARowAndOffBelowOnlyWhileAvailable)
{
    DegreeNoteSelector selector;
    selector.setDegrees ({ 0, 1, 2, 3, 4, 5, 6, DegreeNoteSelector::off });
    // Columns start at 77, after a margin of 5 and a label of 72, and another 5 stays free on the
    // right. Cell 5 therefore sits at 77 + 5 * 30 = 227, and cell 6 wraps to the next row at y =
    // 35.
    selector.setBounds (0, 0, 262, 90);
    // side = (262 - 82) / 6 = 30.
    EXPECT_EQ (selector.getKey (0).getBounds(), juce::Rectangle<int> (77, 5, 30, 30));
    EXPECT_EQ (selector.getKey (5).getBounds(), juce::Rectangle<int> (227, 5, 30, 30));
    EXPECT_EQ (selector.getKey (6).getBounds(), juce::Rectangle<int> (77, 35, 30, 30));
    EXPECT_EQ (selector.getKey (7).getBounds(), juce::Rectangle<int> (77, 65, 30, 30));
    EXPECT_EQ (selector.getDegreesLabel().getBounds(), juce::Rectangle<int> (5, 5, 72, 20));
    EXPECT_EQ (selector.getOffScaleLabel().getBounds(), juce::Rectangle<int> (5, 65, 72, 20));

    selector.setKeyAvailable ({ DegreeNoteSelector::off }, false);
    // The size has not changed, so setting the same bounds again would not trigger a new layout;
    // the call is made directly.
    selector.resized();
    EXPECT_TRUE (selector.getKey (7).getBounds().isEmpty());
    EXPECT_TRUE (selector.getOffScaleLabel().getBounds().isEmpty());
}

TEST (KeySelector, PaintsOutlineByStateAndStrikesThroughAnUnavailableCell)
{
    KeySelector cell (0, {});
    cell.setBounds (0, 0, 20, 20);

    // Paints into a fresh, cleared image of the cell's size on each call, so no pixels of an
    // earlier state remain.
    const auto render = [&cell]
    {
        juce::Image image (juce::Image::ARGB, 20, 20, true);
        juce::Graphics g (image);
        cell.paintEntireComponent (g, false);
        return image;
    };

    // Samples the middle of the top edge, clear of the corners; (10, 10) serves as the inside of
    // the cell.
    const auto outline = [] (const juce::Image& image)
    { return image.getPixelAt (10, 1); };
    const juce::Colour background (0xff323238);

    auto image = render();
    EXPECT_EQ (outline (image), juce::Colours::grey);
    EXPECT_EQ (image.getPixelAt (10, 10), background);

    cell.setSelectState (true);
    EXPECT_EQ (outline (render()), juce::Colours::white);

    // Becoming unavailable also drops the selection, and the cell refuses to be selected again
    // while in that state.
    cell.setAvailable (false);
    EXPECT_FALSE (cell.isSelected());
    cell.setSelectState (true);
    EXPECT_FALSE (cell.isSelected());
    image = render();
    EXPECT_EQ (outline (image), juce::Colours::darkgrey);
    // The stroke runs from the bottom-left to the top-right through the middle.
    EXPECT_EQ (image.getPixelAt (9, 10), juce::Colours::darkgrey);
    EXPECT_EQ (image.getPixelAt (4, 15), juce::Colours::darkgrey);
    // Lies on the opposite diagonal, so it shows that there is a single stroke and not a cross.
    EXPECT_EQ (image.getPixelAt (5, 5), background);
}
} // namespace key_selector_tests
