/*
 * Checks copy, paste, duplicate, delete, undo and drag copies of a PadLayout, driven by key
 * presses, button handlers and drag calls. The tests load a layout, act on the selection and read
 * the result back from the layout's value tree: first the places of the elements, then the
 * controllers, CV outputs and zone indexes that a copy takes fresh. Numbers in use are looked up
 * in the project held by the Canvas, so it matters whether the open layout is part of that
 * project. Undo steps are separated by opening a transaction before the action to be undone.
 */
#include "canvas/CanvasFixture.h"
#include "support/SampleTrees.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace pad_layout_clipboard_tests
{
using namespace canvas_fixture;

const juce::KeyPress command (char c, juce::ModifierKeys extra = {})
{
    // The text character is 0, so a shortcut sent this way can be recognised by its key code only.
    // The extra modifiers are added to the command key and do not replace it.
    return juce::KeyPress (c, juce::ModifierKeys (juce::ModifierKeys::commandModifier | extra.getRawFlags()), 0);
}

std::vector<juce::Rectangle<int>> placedRects (Canvas& c)
{
    std::vector<juce::Rectangle<int>> rects;
    // New elements are appended to the tree, so the rectangles come in the order in which they
    // were added. Children of other types, such as keyboards, are left out.
    for (auto child : c.layouts.getLayoutTree())
        if (child.hasType ("GridElement"))
            rects.push_back (LayoutUtils::geometryToRect (gridRecord (child).geometry));
    return rects;
}

TEST (PadLayoutClipboard, PasteStepsRightThenUpAndFailsWhenNoPlaceIsLeft)
{
    Canvas c (layoutWith ({ key (at (20, 0, 10, 12)) }));
    auto& pad = *c.canvas;
    // No select call is needed, since the key already counts as selected on the loaded canvas.
    ASSERT_TRUE (pad.keyPressed (command ('c')));

    EXPECT_TRUE (pad.keyPressed (command ('v'))); // one width to the right of the source
    EXPECT_TRUE (pad.keyPressed (command ('v'))); // x + 20 > 42: next band up at the left edge
    EXPECT_TRUE (pad.keyPressed (command ('v')));
    EXPECT_TRUE (pad.keyPressed (command ('v')));
    EXPECT_TRUE (pad.keyPressed (command ('v')));
    EXPECT_FALSE (pad.keyPressed (command ('v'))); // the band above would pass the top
    // After (30, 0) the next step would end at 50, past column 42, so the search goes on at (0,
    // 12). Columns 0 to 19 of the bottom band are free but stay unused, because the search runs
    // right and upwards from the source. After (30, 12) a third band would end at row 36 of 24, so
    // the paste fails and adds nothing.
    const std::vector<juce::Rectangle<int>> expected { { 20, 0, 10, 12 }, { 30, 0, 10, 12 }, { 0, 12, 10, 12 }, { 10, 12, 10, 12 }, { 20, 12, 10, 12 }, { 30, 12, 10, 12 } };
    EXPECT_EQ (placedRects (c), expected);
}

TEST (PadLayoutClipboard, EmptyClipboardPastesNothingAndCopyNeedsASelection)
{
    Canvas c (layoutWith ({ key (at (0, 0, 4, 4)) }));
    auto& pad = *c.canvas;
    // The return value tells whether the key was handled, not whether something was added: pasting
    // from an empty clipboard and duplicating without a selection return true, while copying
    // without a selection returns false.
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
    // The project has to hold the button as well, since the numbers in use are looked up there.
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
            // std::get throws when the copy is another kind of button, so the kind is checked
            // along with the numbers.
            const auto& cc = std::get<ds::v4::GridElement::ButtonAttributes::ButtonControlChangeAttributes> (b.attributes);
            // The first grid element is the source and keeps controllers 1 and 2; only the ones
            // after it are compared.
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
    // A new transaction keeps the deletion apart from what came before, so that one undo brings
    // back both keys and nothing more.
    c.undo.beginNewTransaction();
    // Delete with Shift held is not taken as a delete command; the two keys are still there for
    // the backspace that follows.
    EXPECT_FALSE (pad.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_TRUE (pad.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey)));
    EXPECT_TRUE (placedRects (c).empty());
    // Undo is accepted with Alt held as well, whereas Shift turns the same key into redo.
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
    // The third argument is the text character, which differs from the letter in the key code.
    // Code that compared the text with 'a' or 'z' would miss these presses.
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
    // Duplicate places its copy in one step, copy and paste in two, and both routes have to adjust
    // the position.
    const std::vector<std::vector<char>> routes { { 'd' }, { 'c', 'v' } }; // duplicate; copy and paste
    for (const auto& route : routes)
    {
        Canvas c (layoutWith ({ zavoriv (Position::leftHalf) }));
        for (const auto letter : route)
            ASSERT_TRUE (c.canvas->keyPressed (command (letter))) << letter;

        ASSERT_EQ (c.canvas->getElements().size(), 2) << route.size();
        // The copy lands one width to the right, at 0 + 21. Its record was copied from the left
        // half, so the position has to be rewritten to match the new place.
        EXPECT_EQ (c.element (1).getRectangleUnits(), juce::Rectangle<int> (21, 0, 21, 24));
        EXPECT_EQ (zavorivPosition (c.element (1)), (int) Position::rightHalf) << route.size();
    }
}

using Fader2D = ds::v4::GridElement::Fader2DAttributes;

// A disabled controller prints as "-" whatever number it holds, so that number plays no part in
// the comparisons.
std::string number (const ds::v3::CCCommon::Controller& c) { return c.disabled != 0 ? "-" : std::to_string (c.value); }
std::string number (const ds::v4::CVOutput& o) { return o.disabled != 0 ? "-" : std::to_string (o.index); }

// Joins the numbers with a space before each one, from left to right: 9, a disabled one and 11
// give " 9 - 11".
template <typename... Numbered>
std::string numbers (const Numbered&... n)
{
    std::string s;
    ((s += " " + number (n)), ...);
    return s;
}

std::string keyResources (const ds::v5::GridElement::KeyAttributes& a)
{
    // Yields for example "ch0 9 10 - 11 - cv 4": the channel, then pressure, absolute x and y,
    // relative x and y, and last the CV output of the note.
    return "ch" + std::to_string (a.midiChannel) + numbers (a.pressureCC.controller, a.xAbsoluteCC.controller, a.yAbsoluteCC.controller, a.xRelativeCC.controller, a.yRelativeCC.controller)
           + " cv" + numbers (a.keyCV.cvNote.output);
}

/** One line per element of the layout in tree order: kind, place, and the
    controllers, CV outputs and zone index that a copy takes fresh ("-" for
    a disabled one). */
std::vector<std::string> placesAndResources (const juce::ValueTree& layout)
{
    using Button = ds::v4::GridElement::ButtonAttributes;
    std::vector<std::string> lines;
    for (const auto& child : layout)
    {
        // Keyboards are children of the layout next to the grid elements but have another record
        // type, so they are read separately. Their resources sit in the same kind of key
        // attributes as those of a key.
        if (child.hasType ("Keyboard"))
        {
            const auto k = recordOf<vt_struct::v6::KeyboardInterface, ds::v6::Keyboard> (child);
            const auto r = LayoutUtils::geometryToRect (k.geometry);
            lines.push_back ("keyboard " + juce::String (r.toString()).toStdString() + " " + keyResources (k.keyAttributes));
            continue;
        }
        if (! child.hasType ("GridElement"))
            continue;

        const auto e = gridRecord (child);
        // The rectangle prints as "x y width height". The kind is put in front of it later and the
        // resources are appended, which is why the string ends with a space.
        std::string line = juce::String (LayoutUtils::geometryToRect (e.geometry).toString()).toStdString() + " ";
        // Each kind has fields of its own, so the branch is chosen at compile time from the type
        // held by the variant. A kind without a branch keeps only its place.
        std::visit (
            [&] (const auto& a)
            {
                using A = std::decay_t<decltype (a)>;
                if constexpr (std::is_same_v<A, ds::v5::GridElement::KeyAttributes>)
                    line = "key " + line + keyResources (a);
                else if constexpr (std::is_same_v<A, ds::v6::GridElement::ButtonAttributes>)
                {
                    // The channel is appended before the button's own kind is looked at, so a
                    // button that is neither control change nor note still shows it.
                    line += "ch" + std::to_string (a.midiChannel);
                    if (const auto* cc = std::get_if<Button::ButtonControlChangeAttributes> (&a.attributes))
                        line = "cc " + line + numbers (ds::v3::CCCommon::Controller { cc->controller_A_disabled, cc->controller_A }, ds::v3::CCCommon::Controller { cc->controller_B_disabled, cc->controller_B });
                    else if (const auto* note = std::get_if<Button::ButtonNoteAttributes> (&a.attributes))
                        line = "note " + line + " cv" + numbers (note->cvNote.output);
                }
                else if constexpr (std::is_same_v<A, ds::v4::GridElement::Fader1DAttributes>)
                    line = "fader1 " + line + "ch" + std::to_string (a.midiChannel) + numbers (a.pressureCC.controller, a.yAbsoluteCC.controller) + " cv" + numbers (a.pressureCV.continuous.output, a.yAbsoluteCV.continuous.output);
                else if constexpr (std::is_same_v<A, Fader2D>)
                    line = "fader2 " + line + "ch" + std::to_string (a.midiChannel) + numbers (a.pressureCC.controller, a.xAbsoluteCC.controller, a.yAbsoluteCC.controller) + " cv" + numbers (a.pressureCV.continuous.output, a.xAbsoluteCV.continuous.output, a.yAbsoluteCV.continuous.output);
                else if constexpr (std::is_same_v<A, ds::v1::GridElement::APIZoneAttributes>)
                    line = "zone " + line + std::to_string (a.zoneIndex);
            },
            e.attributes);
        lines.push_back (line);
    }
    return lines;
}

// Works for grid elements and keyboards alike, as both have a geometry. The element is taken by
// value, so the caller's record keeps its place.
template <typename Element>
Element placed (Element e, ds::v1::Geometry g)
{
    e.geometry = g;
    return e;
}

// The vector must hold five controllers, in the order pressure, absolute x, absolute y, relative
// x, relative y. They are read by index without a check, so a shorter vector would be read past
// its end.
ds::v6::GridElement keyOn (std::uint8_t channel, std::vector<ds::v3::CCCommon::Controller> controllers, ds::v4::CVOutput note, ds::v1::Geometry g)
{
    auto e = key (g);
    auto& a = std::get<ds::v5::GridElement::KeyAttributes> (e.attributes);
    a.midiChannel = channel;
    a.pressureCC.controller = controllers[0];
    a.xAbsoluteCC.controller = controllers[1];
    a.yAbsoluteCC.controller = controllers[2];
    a.xRelativeCC.controller = controllers[3];
    a.yRelativeCC.controller = controllers[4];
    a.keyCV.cvNote.output = note;
    return e;
}

/** Keys, control-change and note buttons, faders, API zones and a keyboard
    on channels 0 to 2, side by side along the bottom of the grid. */
ds::v6::Layout mixedSources()
{
    using samples::cvOff;
    using samples::cvOn;
    using samples::off;
    using samples::on;

    ds::v4::GridElement::Fader1DAttributes f1;
    // Only the second fader gets a channel here; this one keeps its default, which shows as ch0 in
    // the expected lines.
    f1.pressureCC.controller = on (7);
    f1.yAbsoluteCC.controller = on (8);
    f1.pressureCV.continuous.output = cvOn (1);
    f1.yAbsoluteCV.continuous.output = cvOn (2);
    Fader2D f2;
    f2.midiChannel = 2;
    f2.pressureCC.controller = on (4);
    // Disabled, so number 5 remains free on channel 2. The second paste relies on this: with 1 and
    // 2 given to the first copy and 4 and 6 in use, the next copy gets 3 and 5.
    f2.xAbsoluteCC.controller = off (5);
    f2.yAbsoluteCC.controller = on (6);
    f2.pressureCV.continuous.output = cvOn (3);
    f2.xAbsoluteCV.continuous.output = cvOff (3);
    f2.yAbsoluteCV.continuous.output = cvOn (3);
    ds::v6::GridElement::ButtonAttributes noteButton;
    ds::v4::GridElement::ButtonAttributes::ButtonNoteAttributes note;
    note.cvNote.output = cvOn (0);
    noteButton.attributes = note;

    // The keyboard shares channel 1 with the two control-change buttons, so its copies and theirs
    // draw on the same numbers. It also uses controller 20, as the first button does.
    auto keyboard = placed (samples::keyboard (0), at (20, 0, 8, 4));
    keyboard.keyAttributes.midiChannel = 1;
    keyboard.keyAttributes.pressureCC.controller = on (20);
    keyboard.keyAttributes.keyCV.cvNote.output = cvOn (0);

    // The sources fill row 0 from column 0 to 27 without a gap, the keyboard taking 20 to 27. The
    // first free column is therefore 28, where the first pasted copy goes.
    auto layout = layoutWith ({
        keyOn (0, { on (1), on (2), off (0), on (3), off (0) }, cvOn (0), at (0, 0, 2, 2)),
        keyOn (0, { on (1), off (0), off (0), off (0), off (0) }, cvOff (0), at (2, 0, 2, 2)),
        placed (samples::makeCCButton (1, on (20), on (21)), at (4, 0, 2, 2)),
        placed (samples::makeCCButton (1, off (20), on (22)), at (6, 0, 2, 2)),
        placed (samples::makeElement (f1), at (8, 0, 2, 4)),
        placed (samples::makeElement (f2), at (10, 0, 4, 4)),
        placed (samples::makeAPIZone (0), at (14, 0, 2, 2)),
        placed (samples::makeAPIZone (2), at (16, 0, 2, 2)),
        placed (samples::makeElement (noteButton), at (18, 0, 2, 2)),
    });
    layout.keyboards = { keyboard };
    return layout;
}

/** Another slot of the project: its controllers and zone index count too. */
ds::v6::Layout otherSlot()
{
    // Controllers 4 and 5 on channel 0 and zone 1 are used here and nowhere in the mixed sources.
    // A copy that took one of them would show that this slot had been ignored.
    auto layout = layoutWith ({ keyOn (0, { samples::on (4), samples::on (5), samples::off (0), samples::off (0), samples::off (0) }, samples::cvOn (5), at (0, 0, 2, 2)),
                                placed (samples::makeAPIZone (1), at (4, 0, 2, 2)) });
    layout.uniqueID = 4;
    return layout;
}

/** Opens the mixed sources on the canvas: as the program does, in the first
    slot of a project read from its file (as text), or beside a project
    that holds the same layouts but not this one. */
void open (Canvas& c, bool layoutInProject)
{
    const auto project = vt_struct::v6::OvraVekProjectInterface::createTreeFromDataStruct ("p", samples::makeProject ({ mixedSources(), otherSlot() }));
    if (layoutInProject)
    {
        // Reading from XML leaves the property values as strings, where a tree built from a record
        // holds numbers. Code that finds the numbers in use has to cope with both.
        c.project = juce::ValueTree::fromXml (project.toXmlString());
        // The tree loaded is the one inside the project, so elements added on the canvas are part
        // of the project at once.
        c.layouts.loadLayoutTree (vt_struct::v6::OvraVekProjectInterface (c.project).projectLayouts.getLayout (0));
    }
    else
    {
        // The canvas gets a separate tree with the same contents, so copies added to it never show
        // up in the project.
        c.project = project;
        c.load (mixedSources());
    }
}

TEST (PadLayoutClipboard, CopiesStepOverPlacesTakenAndCountTheResourcesOfTheCopiesBeforeThemInTheirProject)
{
    // Twice the same paste while the sources stay. In the program the layout
    // is part of the project read from its file (as text), so every copy
    // added counts for the controllers and zone indexes of the next ones;
    // a project that does not hold the layout counts only its own elements.
    struct Case
    {
        bool layoutInProject;
        std::vector<std::string> copies; // in the order added: the first paste, then the second
    };
    // With the layout in the project, channel 0 hands out 9, 10, 11 to the first key copy and 12
    // to the second, as 1 to 5, 7 and 8 are in use; 6 is passed over though nothing there holds
    // it. Outside the project the second key copy starts at 9 again, and all four zone copies get
    // 3. CV outputs come out the same in both cases. Row 0 is full after column 41, so the next
    // button goes to (0, 2), above a source only 2 high.
    const Case cases[] = {
        { true,
          { "keyboard 28 0 8 4 ch1 1 - - - - cv 4", "key 36 0 2 2 ch0 9 10 - 11 - cv 4", "key 38 0 2 2 ch0 12 - - - - cv -", "cc 40 0 2 2 ch1 2 3", "cc 0 2 2 2 ch1 - 4", "fader1 0 4 2 4 ch0 13 14 cv 6 7", "fader2 4 4 4 4 ch2 1 - 2 cv 8 - 9", "zone 2 2 2 2 3", "zone 4 2 2 2 4", "note 6 2 2 2 ch0 cv 10", "keyboard 8 4 8 4 ch1 5 - - - - cv 12", "key 14 2 2 2 ch0 15 16 - 17 - cv 12", "key 16 2 2 2 ch0 18 - - - - cv -", "cc 18 2 2 2 ch1 7 8", "cc 36 2 2 2 ch1 - 9", "fader1 2 4 2 4 ch0 19 20 cv 14 15", "fader2 16 4 4 4 ch2 3 - 5 cv 16 - 17", "zone 38 2 2 2 5", "zone 40 2 2 2 6", "note 20 4 2 2 ch0 cv 18" } },
        { false,
          { "keyboard 28 0 8 4 ch1 1 - - - - cv 4", "key 36 0 2 2 ch0 9 10 - 11 - cv 4", "key 38 0 2 2 ch0 9 - - - - cv -", "cc 40 0 2 2 ch1 1 2", "cc 0 2 2 2 ch1 - 1", "fader1 0 4 2 4 ch0 9 10 cv 6 7", "fader2 4 4 4 4 ch2 1 - 2 cv 8 - 9", "zone 2 2 2 2 3", "zone 4 2 2 2 3", "note 6 2 2 2 ch0 cv 10", "keyboard 8 4 8 4 ch1 1 - - - - cv 12", "key 14 2 2 2 ch0 9 10 - 11 - cv 12", "key 16 2 2 2 ch0 9 - - - - cv -", "cc 18 2 2 2 ch1 1 2", "cc 36 2 2 2 ch1 - 1", "fader1 2 4 2 4 ch0 9 10 cv 14 15", "fader2 16 4 4 4 ch2 1 - 2 cv 16 - 17", "zone 38 2 2 2 3", "zone 40 2 2 2 3", "note 20 4 2 2 ch0 cv 18" } },
    };
    for (const auto& t : cases)
    {
        Canvas c;
        open (c, t.layoutInProject);
        auto& pad = *c.canvas;
        const auto layout = c.layouts.getLayoutTree();
        // The layout variable is a handle that changes with every paste, so the states to compare
        // with later need deep copies.
        const auto before = layout.createCopy();
        const auto sources = placesAndResources (before);
        ASSERT_TRUE (pad.keyPressed (command ('a')));
        ASSERT_TRUE (pad.keyPressed (command ('c')));

        // Each paste gets its own transaction, so that one undo takes back the ten copies of one
        // paste.
        c.undo.beginNewTransaction();
        EXPECT_TRUE (pad.keyPressed (command ('v')));
        const auto afterFirst = layout.createCopy();
        c.undo.beginNewTransaction();
        EXPECT_TRUE (pad.keyPressed (command ('v')));

        auto expected = sources;
        // The sources must still come first and unchanged, followed by the twenty copies.
        expected.insert (expected.end(), t.copies.begin(), t.copies.end());
        EXPECT_EQ (placesAndResources (layout), expected) << t.layoutInProject;
        EXPECT_TRUE (c.alerts.shown.empty());

        pad.buttonUndoClicked();
        // isEquivalentTo compares contents; comparing with == would fail here, since the copy is
        // another tree.
        EXPECT_TRUE (layout.isEquivalentTo (afterFirst)) << t.layoutInProject;
        pad.buttonUndoClicked();
        EXPECT_TRUE (layout.isEquivalentTo (before)) << t.layoutInProject;
    }
}

TEST (PadLayoutClipboard, DragCopiesCountTheResourcesOfTheCopiesBeforeThem)
{
    Canvas c;
    open (c, true);
    auto& pad = *c.canvas;
    const auto layout = c.layouts.getLayoutTree();
    const auto before = layout.createCopy();
    ASSERT_TRUE (pad.keyPressed (command ('a')));
    // Records where the selection starts and has to come before dragElements, which shifts from
    // there.
    pad.initDragElements();
    // Alt makes the drag leave the sources in place and add copies. It is cleared again before
    // dragEnd, and the copies are still made, so the choice falls while dragging.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::altModifier);
    pad.dragElements ({}, { 0, 8 });
    juce::ModifierKeys::currentModifiers = {};
    // The transaction opens before dragEnd, so the single undo at the end takes back all the
    // copies.
    c.undo.beginNewTransaction();
    pad.dragEnd ({});

    // Added in the order of their places, left to right and then upwards.
    auto expected = placesAndResources (before);
    for (const auto* line : { "key 0 8 2 2 ch0 9 10 - 11 - cv 4", "key 2 8 2 2 ch0 12 - - - - cv -", "cc 4 8 2 2 ch1 1 2", "cc 6 8 2 2 ch1 - 3", "fader1 8 8 2 4 ch0 13 14 cv 6 7", "fader2 10 8 4 4 ch2 1 - 2 cv 8 - 9", "zone 14 8 2 2 3", "zone 16 8 2 2 4", "note 18 8 2 2 ch0 cv 10", "keyboard 20 8 8 4 ch1 4 - - - - cv 12" })
        expected.push_back (line);
    // An offset of 8 rows puts each copy straight above its source. The order decides the numbers:
    // the buttons come before the keyboard here and take 1, 2 and 3 on channel 1, leaving it 4,
    // whereas in the paste test the keyboard comes first and gets 1.
    EXPECT_EQ (placesAndResources (layout), expected);
    // Nine grid elements and one keyboard.
    EXPECT_EQ (pad.getNumberSelectedElements(), 10);
    pad.buttonUndoClicked();
    EXPECT_TRUE (layout.isEquivalentTo (before));
}

/** When the first element is added to the layout, moves the watched key
    to the place given and sets its pressure controller to the number
    given, once, each by writing properties. */
struct MovesAKeyWhenTheFirstCopyLands final : juce::ValueTree::Listener
{
    MovesAKeyWhenTheFirstCopyLands (juce::ValueTree layoutTree, juce::ValueTree watched, juce::Rectangle<int> to, int pressure)
        : layout (layoutTree), key (watched), place (to), controller (pressure)
    {
        // JUCE keeps listeners with the ValueTree object they were added to, not with the data it
        // shares. The listener is therefore added to the member, which lives as long as this
        // object does.
        layout.addListener (this);
    }
    ~MovesAKeyWhenTheFirstCopyLands() override { layout.removeListener (this); }

    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&) override
    {
        // Children added deeper in the tree are reported here as well, and only those added
        // directly to the layout are elements. The flag limits the change to the first of them.
        if (parent != layout || done)
            return;
        done = true;
        // Both writes go without an undo manager, as a change from outside would, and happen while
        // the paste is still under way between its first and second copy.
        LayoutUtils::getGeometryInterfaceFromElementTree<vt_struct::v2::GeometryInterface> (key).setPosition (place, nullptr);
        // The search runs in two steps because a key has several Controller nodes; the one wanted
        // is the first below CCPressure.
        samples::firstOfType (samples::firstOfType (key, "CCPressure"), "Controller").setProperty ("value", controller, nullptr);
    }

    juce::ValueTree layout, key;
    juce::Rectangle<int> place;
    int controller;
    bool done = false;
};

TEST (PadLayoutClipboard, ACopyFollowsChangesMadeToTheLayoutByOthersDuringThePaste)
{
    // Not something the editor does itself; a paste must not act on what it
    // read of the layout before such a change.
    const auto keyOnChannel0 = [] (std::uint8_t pressure, ds::v1::Geometry g)
    { return keyOn (0, { samples::on (pressure), samples::off (0), samples::off (0), samples::off (0), samples::off (0) }, samples::cvOff (0), g); };
    Canvas c;
    c.project = vt_struct::v6::OvraVekProjectInterface::createTreeFromDataStruct (
        "p",
        samples::makeProject ({ layoutWith ({ keyOnChannel0 (1, at (0, 0, 2, 2)), keyOnChannel0 (1, at (2, 0, 2, 2)), keyOnChannel0 (1, at (20, 10, 2, 2)) }) }));
    // The layout is opened inside the project, so the number written by the listener counts as in
    // use for the second copy.
    c.layouts.loadLayoutTree (vt_struct::v6::OvraVekProjectInterface (c.project).projectLayouts.getLayout (0));
    auto& pad = *c.canvas;
    const auto layout = c.layouts.getLayoutTree();
    // The two calls leave the first two keys selected and the third one out, so exactly two copies
    // are pasted and the third key is free to be moved.
    pad.selectElement (&c.element (0), false);
    pad.selectElement (&c.element (1), true);
    ASSERT_TRUE (pad.keyPressed (command ('c')));

    // The first copy takes (4, 0) and controller 2; the second would take
    // (6, 0) and controller 3, where the third key goes with controller 3.
    MovesAKeyWhenTheFirstCopyLands other (layout, layout.getChild (2), { 6, 0, 2, 2 }, 3);
    EXPECT_TRUE (pad.keyPressed (command ('v')));
    // The second copy ends at (8, 0) with controller 4, since the moved key now holds (6, 0) and
    // 3. That key is listed before the copies because only its properties changed, not its place
    // in the tree.
    const std::vector<std::string> expected { "key 0 0 2 2 ch0 1 - - - - cv -", "key 2 0 2 2 ch0 1 - - - - cv -", "key 6 0 2 2 ch0 3 - - - - cv -", "key 4 0 2 2 ch0 2 - - - - cv -", "key 8 0 2 2 ch0 4 - - - - cv -" };
    EXPECT_EQ (placesAndResources (layout), expected);
}

TEST (PadLayoutClipboard, APasteThatFillsTheLayoutStopsAtTheFirstCopyOverTheBudgetWithOneAlert)
{
    Canvas c (rowsOfKeys (254));
    auto& pad = *c.canvas;
    pad.deSelectAllElement();
    // Three keys are copied onto a canvas of 254, so two copies reach 256 and the third is the one
    // that is refused.
    for (int i = 0; i < 3; ++i)
        pad.selectElement (&c.element (i), true);
    ASSERT_TRUE (pad.keyPressed (command ('c')));

    // The paste counts as failed although two copies were added, and those two stay in the layout.
    EXPECT_FALSE (pad.keyPressed (command ('v')));
    ASSERT_EQ (pad.getElements().size(), 256);
    // Six rows of 42 keys make 252, which leaves two keys in row 6 at columns 0 and 1. The copies
    // continue there at columns 2 and 3.
    EXPECT_EQ (c.element (254).getRectangleUnits(), R (2, 6, 1, 1));
    EXPECT_EQ (c.element (255).getRectangleUnits(), R (3, 6, 1, 1));
    ASSERT_EQ (c.alerts.shown.size(), 1u);
    EXPECT_EQ (c.alerts.shown[0].message, "Maximum number of elements reached (254)");
}
} // namespace pad_layout_clipboard_tests
