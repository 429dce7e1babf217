/*
 * Checks which settings pages a two-tab panel shows for the selected element or elements, and that
 * showing, hiding or reusing a page never writes to an element by accident. Some tests hand
 * element trees straight to the panel; others register it as a listener on a canvas and act
 * through selection, key presses, loads and undo. Either way the page is read back as the single
 * child of each tab's container. Edits are judged by comparing a tree with a deep copy taken
 * earlier and by the state of the undo manager. Tests that register the panel also remove it at
 * the end, since the canvas outlives it.
 */
#include "canvas/CanvasFixture.h"
#include "support/SampleRecords.h"

#include <app/AppearanceHelper.h>
#include <app/SideInfoPanel.h>
#include <panels/TabSettingsPanel.h>

#include <tree/ValueTreeStruct_v6.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <typeindex>

namespace tab_settings_panel_tests
{
namespace ds = data_structure;

juce::ValueTree gridTree (const ds::v6::GridElement& element)
{
    return vt_struct::v6::GridElementInterface::createTreeFromDataStruct (element);
}

// The index picks an entry of the sample array, so the names in the case table below hold only
// while the order of the samples stays the same.
juce::ValueTree keyboardTree (int index)
{
    return vt_struct::v6::KeyboardInterface::createTreeFromDataStruct (samples::everyKeyboard()[(size_t) index]);
}

juce::ValueTree footswitchTree (int index)
{
    return vt_struct::v6::FootswitchInterface::createTreeFromDataStruct (samples::everyFootswitch()[(size_t) index]);
}

juce::ValueTree everyGridElement (int index)
{
    return gridTree (samples::everyGridElement()[(size_t) index]);
}

struct TabPanelFixture : ::testing::Test
{
    SideInfoPanel help;
    canvas_fixture::Canvas canvas;
    juce::UndoManager undo;
    // Takes references to the canvas and the help panel, so it is declared after both and
    // destroyed first.
    TabSettingsPanel panel { *canvas.canvas, help };

    // Null when the container is empty or its child is not a SettingsPanel, which is why callers
    // assert on the result before using it where the kind is in question.
    SettingsPanel* shownMidiPage() { return dynamic_cast<SettingsPanel*> (panel.getTuneContainer().getChildComponent (0)); }
    SettingsPanel* shownAppearancePage() { return dynamic_cast<SettingsPanel*> (panel.getStyleContainer().getChildComponent (0)); }

    // Counts the children as well as comparing pages, so an old page left in the container behind
    // the new one fails too.
    void expectDefaultPagesShown()
    {
        EXPECT_EQ (panel.getTuneContainer().getNumChildComponents(), 1);
        EXPECT_EQ (panel.getStyleContainer().getNumChildComponents(), 1);
        EXPECT_EQ (shownMidiPage(), &panel.getDefaultMidiPanel());
        EXPECT_EQ (shownAppearancePage(), &panel.getDefaultAppearancePanel());
    }
};

using TabSettings = TabPanelFixture;

TEST_F (TabSettings, StartsWithTheBlankPagesUnderTuneAndStyle)
{
    ASSERT_EQ (panel.getNumTabs(), 2);
    EXPECT_EQ (panel.getTabNames(), juce::StringArray ({ "TUNE", "STYLE" }));
    EXPECT_EQ (panel.getCurrentTabIndex(), 0);
    EXPECT_EQ (panel.getTabBarDepth(), 35);
    expectDefaultPagesShown();
    // Nothing has been loaded yet, so the page still holds an invalid tree.
    EXPECT_FALSE (panel.getDefaultMidiPanel().getElementTree().isValid());
}

TEST_F (TabSettings, EveryElementKindReachesItsPages)
{
    // The pages that serve each kind of element; a kind whose pages are not
    // part of the program shows the blank ones.
    using Type = std::type_index;
    // A type_index can be stored and compared by value, which lets the table name page classes
    // without needing instances of them.
    const Type blankMidi = typeid (DefaultMidiPanel);
    const Type blankStyle = typeid (DefaultAppearancePanel);

    struct Case
    {
        const char* name;
        // A factory rather than a tree, so each element is built only when its turn comes in the
        // loop.
        std::function<juce::ValueTree()> element;
        Type midi, appearance;
    };
    const Case cases[] = {
        { "key", [] { return everyGridElement (0); }, typeid (KeyMidiPanel), typeid (KeyAppearancePanel) },
        { "note button", [] { return everyGridElement (1); }, typeid (ButtonNoteMidiPanel), typeid (ButtonAppearancePanel) },
        { "control-change button", [] { return everyGridElement (2); }, typeid (ButtonControlChangeMidiPanel), typeid (ButtonAppearancePanel) },
        { "program-change button", [] { return everyGridElement (3); }, typeid (ButtonProgramChangeMidiPanel), typeid (ButtonAppearancePanel) },
        { "control-voltage button", [] { return everyGridElement (4); }, typeid (ButtonControlVoltageMidiPanel), typeid (ButtonAppearancePanel) },
        { "fader 1D", [] { return everyGridElement (5); }, typeid (Fader1DMidiPanel), typeid (Fader1DAppearancePanel) },
        { "fader 2D", [] { return everyGridElement (6); }, typeid (Fader2DMidiPanel), typeid (Fader2DAppearancePanel) },
        { "ZavoRiv", [] { return everyGridElement (7); }, typeid (AbletonLaunchPadMidiPanel), blankStyle },
        { "API zone", [] { return everyGridElement (9); }, typeid (APIZoneMidiPanel), typeid (APIZoneAppearancePanel) },
        { "isomorphic keyboard", [] { return keyboardTree (0); }, typeid (IsoKeyboardMidiPanel), typeid (IsoKeyboardAppearancePanel) },
        { "chromatic keyboard", [] { return keyboardTree (1); }, typeid (ChromaKeyboardMidiPanel), typeid (ChromaKeyboardAppearancePanel) },
        { "drum-pad keyboard", [] { return keyboardTree (2); }, typeid (DrumpadKeyboardMidiPanel), typeid (DrumpadKeyboardAppearancePanel) },
        { "sequencer keyboard", [] { return keyboardTree (3); }, typeid (SequencerKeyboardMidiPanel), typeid (SequencerKeyboardAppearancePanel) },
        { "disabled footswitch", [] { return footswitchTree (0); }, typeid (FootswitchDisabledMidiPanel), blankStyle },
        { "note footswitch", [] { return footswitchTree (1); }, typeid (FootswitchNoteMidiPanel), blankStyle },
        { "control-change footswitch", [] { return footswitchTree (2); }, typeid (FootswitchControlChangeMidiPanel), blankStyle },
        { "program-change footswitch", [] { return footswitchTree (3); }, typeid (FootswitchProgramChangeMidiPanel), blankStyle },
        { "control-voltage footswitch", [] { return footswitchTree (4); }, typeid (FootswitchControlVoltageMidiPanel), blankStyle },
        { "expression-pedal footswitch", [] { return footswitchTree (5); }, typeid (FootswitchExpressivityMidiPanel), blankStyle },
        { "unknown node", [] { return juce::ValueTree ("Whatever"); }, blankMidi, blankStyle },
    };

    // One panel serves all the cases in turn, so each also checks that the pages of the case
    // before it were put away.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto element = c.element();
        // A ValueTree is a handle to shared data; only createCopy gives a snapshot that later
        // writes to the element cannot reach.
        const auto before = element.createCopy();
        panel.elementActiveChanged (element, &undo);

        auto* midi = shownMidiPage();
        auto* appearance = shownAppearancePage();
        ASSERT_NE (midi, nullptr);
        ASSERT_NE (appearance, nullptr);
        // Dereferencing gives the page's dynamic type, and the match is exact: a class derived
        // from the expected one would fail.
        EXPECT_EQ (Type (typeid (*midi)), c.midi);
        EXPECT_EQ (Type (typeid (*appearance)), c.appearance);
        EXPECT_EQ (panel.getTuneContainer().getNumChildComponents(), 1);
        EXPECT_EQ (panel.getStyleContainer().getNumChildComponents(), 1);

        // Both pages work on the element itself, and showing it writes
        // nothing, also once the notifications a load posts are delivered.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        // Equality of two ValueTrees means the same underlying node, so a page working on a copy
        // with equal content would fail here.
        EXPECT_EQ (midi->getElementTree(), element);
        EXPECT_EQ (appearance->getElementTree(), element);
        EXPECT_EQ (midi->getUndoManager(), &undo);
        EXPECT_EQ (midi->getBounds(), panel.getTuneContainer().getLocalBounds());
        // The comparison catches a write made without the undo manager, and the next check one
        // made through it, even if it left the content equal.
        EXPECT_TRUE (element.isEquivalentTo (before));
        EXPECT_FALSE (undo.canUndo());
    }
}

// Both pages are of the type DefaultAppearancePanel, so the table above cannot tell them apart.
// Here the addresses are compared instead.
TEST_F (TabSettings, ZavoRivAndFootswitchesGetTheirOwnBlankStylePages)
{
    panel.elementActiveChanged (everyGridElement (7), &undo);
    EXPECT_EQ (shownAppearancePage(), &panel.getLaunchPadAppearancePanel());

    panel.elementActiveChanged (footswitchTree (1), &undo);
    EXPECT_EQ (shownAppearancePage(), &panel.getDefaultAppearancePanel());
}

TEST_F (TabSettings, MalformedKindsShowTheBlankPagesWithTheTreeLoaded)
{
    // With no child left under the attribute node there is no kind to choose a page by.
    auto emptyAttribute = everyGridElement (0);
    emptyAttribute.getChildWithName ("GridElementAttribute").removeAllChildren (nullptr);

    // A button node whose own kind is of another type.
    auto strangeButton = everyGridElement (1);
    auto unionNode = strangeButton.getChildWithName ("GridElementAttribute").getChild (0).getChildWithName ("ButtonAttributesUnion");
    // getChildWithName returns an invalid tree when a name is absent, and edits to that do
    // nothing, so a wrong path would leave the button intact without this check.
    ASSERT_TRUE (unionNode.isValid());
    unionNode.removeAllChildren (nullptr);
    unionNode.appendChild (juce::ValueTree ("KeyAttributes"), nullptr);

    // The list copies the handles, not the data, so the panel still receives the trees edited
    // above.
    for (auto& element : { emptyAttribute, strangeButton })
    {
        panel.elementActiveChanged (element, &undo);
        expectDefaultPagesShown();
        // The blank pages get the malformed tree as well, unlike at the start, when they hold
        // none.
        EXPECT_EQ (panel.getDefaultMidiPanel().getElementTree(), element);
        EXPECT_EQ (panel.getDefaultAppearancePanel().getElementTree(), element);
    }
}

TEST_F (TabSettings, FollowsTheCanvasSelectionAndKeepsTheOpenTab)
{
    using namespace canvas_fixture;
    canvas.load (layoutWith ({ key (at (0, 0, 2, 2)), fader1d (at (5, 0, 1, 8), 10) }, 1));
    canvas.canvas->addElementActivateListener (&panel);
    // Opens STYLE, which is not the starting tab, so the check at the end can show that no page
    // change moved it.
    panel.setCurrentTabIndex (1);

    canvas.canvas->selectElement (&canvas.element (0), false);
    EXPECT_EQ (shownMidiPage()->getElementTree(), canvas.element (0).getElementTree());
    EXPECT_EQ (shownAppearancePage()->getElementTree(), canvas.element (0).getElementTree());

    // Passing true adds to the selection instead of replacing it: the titles below count two
    // elements.
    canvas.canvas->selectElement (&canvas.element (1), true);
    auto* multiTune = dynamic_cast<MultiSelectSettingsPanel*> (panel.getTuneContainer().getChildComponent (0));
    auto* multiStyle = dynamic_cast<MultiSelectSettingsPanel*> (panel.getStyleContainer().getChildComponent (0));
    ASSERT_NE (multiTune, nullptr);
    ASSERT_NE (multiStyle, nullptr);
    EXPECT_EQ (multiTune->getTitle(), "Multi-Edit TUNE (2 elements)");
    EXPECT_EQ (multiStyle->getTitle(), "Multi-Edit STYLE (2 elements)");
    EXPECT_FALSE (multiTune->getLayoutComponents().empty());

    // Selecting a footswitch replaces the two selected elements, and single pages come back in
    // place of the multi-edit ones.
    canvas.canvas->selectFootswitchElement (&canvas.canvas->getFootswitchElement (0));
    EXPECT_EQ (shownMidiPage()->getElementTree(), canvas.canvas->getFootswitchElement (0).getElementTree());
    EXPECT_TRUE (shownMidiPage()->getElementTree().hasType ("Footswitch"));

    canvas.canvas->deSelectAllElement();
    expectDefaultPagesShown();
    // The multi-edit pages have left the containers but still exist, so these pointers stay
    // usable. They let go of their elements, while the title keeps its last text until a new
    // selection is loaded.
    EXPECT_EQ (multiTune->getPropertySet().getNumElements(), 0);
    EXPECT_EQ (multiStyle->getPropertySet().getNumElements(), 0);
    EXPECT_EQ (multiTune->getTitle(), "Multi-Edit TUNE (2 elements)");
    EXPECT_EQ (panel.getCurrentTabIndex(), 1);
    // The panel is destroyed before the canvas, which would otherwise be left with a pointer to a
    // dead listener.
    canvas.canvas->removeElementActivateListener (&panel);
}

TEST_F (TabSettings, TabsInterlockWithAnUnderlineUnderTheOpenOne)
{
    panel.setBounds (0, 0, 300, 500);
    auto& bar = panel.getTabbedButtonBar();
    auto* tune = bar.getTabButton (0);
    auto* style = bar.getTabButton (1);

    // The tabs overlap by 14 pixels: the left one ends at 157 and the right one starts at 143, so
    // 157 + 157 - 14 fills the 300 pixels of the panel.
    EXPECT_EQ (tune->getBounds(), juce::Rectangle<int> (0, 0, 157, 35));
    EXPECT_EQ (style->getBounds(), juce::Rectangle<int> (143, 0, 157, 35));

    // The two areas mirror each other. The left one runs from 10 to 140, leaving 17 pixels to the
    // tab's right edge; the right one starts at 17 and ends at 147, leaving 10.
    EXPECT_EQ (panel.getTabLookAndFeel (0).getUnderlineArea (*tune), juce::Rectangle<int> (10, 33, 130, 1));
    EXPECT_EQ (panel.getTabLookAndFeel (1).getUnderlineArea (*style), juce::Rectangle<int> (17, 33, 130, 1));

    // The underline is painted in the gradient's colours under the open tab only.
    const auto paintButton = [] (juce::Component& button)
    {
        // The last argument clears the image to transparent, so a pixel the button does not paint
        // reads back with alpha 0.
        juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
        juce::Graphics g (image);
        button.paintEntireComponent (g, false);
        return image;
    };
    const auto tuneImage = paintButton (*tune);
    // The first pixel of the underline has exactly the gradient's start colour; the row above it
    // must not, which pins the line's top edge.
    EXPECT_EQ (tuneImage.getPixelAt (10, 33), juce::Colour (ColoursVek::titleGradientStart));
    EXPECT_NE (tuneImage.getPixelAt (10, 32), juce::Colour (ColoursVek::titleGradientStart));
    const auto styleImage = paintButton (*style);
    // Tab 0 is the open one, so the same spot of the other tab's area has to stay unpainted by the
    // gradient.
    EXPECT_NE (styleImage.getPixelAt (17, 33), juce::Colour (ColoursVek::titleGradientStart));

    // The left tab's outer top corner is rounded, its bottom-right foot flares out.
    EXPECT_LT (tuneImage.getPixelAt (0, 0).getAlpha(), 16); // at most a trace of the shadow
    EXPECT_EQ (tuneImage.getPixelAt (2, 20), juce::Colour (ColoursVek::sidePanelBackground));
    // Row 34 is the last of the tab's 35. There the shape reaches x = 151 fully opaque, while at
    // row 20 x = 155 is still clear, so the edge moves outwards towards the foot.
    EXPECT_EQ (tuneImage.getPixelAt (151, 34).getAlpha(), 255);
    EXPECT_EQ (tuneImage.getPixelAt (155, 20).getAlpha(), 0);
}

// Selects two keyboards together, then each alone, and changes MPE on each while the multi-edit
// pages are hidden.
TEST_F (TabSettings, HiddenMultiEditPagesNeverWriteToElementsSelectedOneAtATime)
{
    const auto a = vt_struct::v6::KeyboardInterface::createTreeFromDataStruct (samples::keyboard (0));
    const auto b = vt_struct::v6::KeyboardInterface::createTreeFromDataStruct (samples::keyboard (4));
    const auto iso = [] (const juce::ValueTree& keyboard)
    { return keyboard.getChildWithName ("KeyboardUnionInterface").getChildWithName ("IsoKeyboardAttributes"); };
    const auto keyAttributes = [] (const juce::ValueTree& keyboard)
    { return keyboard.getChildWithName ("KeyAttributes"); };

    for (const auto& keyboard : { a, b })
    {
        // Confirms that the path and the property exist, since setting a property on an invalid
        // tree would have no effect and the test would prove nothing.
        ASSERT_TRUE (iso (keyboard).hasProperty ("mpeEnabled"));
        iso (keyboard).setProperty ("mpeEnabled", false, nullptr);
        // The channel serves as the witness: it is 3 in both before the pages are loaded, so any
        // other value at the end means a page wrote to the keyboard.
        keyAttributes (keyboard).setProperty ("midiChannel", 3, nullptr);
    }

    panel.multipleElementsActiveChanged ({ a, b }, &undo);

    // Each keyboard is then edited on its own pages: MPE ends up on in both,
    // which the earlier selection's pages must not take as their own change.
    panel.elementActiveChanged (a, &undo);
    // Written straight to the tree, not through a control, so whatever still listens to this
    // keyboard hears the change at once.
    iso (a).setProperty ("mpeEnabled", true, &undo);
    panel.elementActiveChanged (b, &undo);
    iso (b).setProperty ("mpeEnabled", true, &undo);

    EXPECT_EQ (static_cast<int> (keyAttributes (a)["midiChannel"]), 3);
    EXPECT_EQ (static_cast<int> (keyAttributes (b)["midiChannel"]), 3);
}

TEST_F (TabSettings, EveryCanvasActionLoadsThePagesOnceWithTheSelectionItLeaves)
{
    using namespace canvas_fixture;
    // Four elements to start with: select all reports 4, the paste makes 8, the delete leaves none
    // and its undo restores 8. The steps build on each other, so their order matters.
    canvas.load (layoutWith ({ key (at (0, 0, 2, 2)), key (at (3, 0, 2, 2)), fader1d (at (6, 0, 1, 8), 10), key (at (8, 0, 2, 2)) }));
    canvas.canvas->addElementActivateListener (&panel);
    auto& pad = *canvas.canvas;
    const auto command = [] (char c) { return juce::KeyPress (c, juce::ModifierKeys::commandModifier, 0); };
    // Looked up again on each call, because every step may put a different page in the container.
    const auto multiTune = [this] { return dynamic_cast<MultiSelectSettingsPanel*> (panel.getTuneContainer().getChildComponent (0)); };
    // Paste and undo both end with the last element in the canvas's list on the two pages.
    const auto lastElementShown = [&]
    {
        EXPECT_EQ (shownMidiPage()->getElementTree(), pad.getElements().getLast()->getElementTree());
        EXPECT_EQ (shownAppearancePage()->getElementTree(), pad.getElements().getLast()->getElementTree());
    };

    struct Step
    {
        const char* name;
        std::function<void()> action;
        std::function<void()> check;
    };
    const Step steps[] = {
        { "select all", [&] { pad.keyPressed (command ('a')); }, [&]
          {
              ASSERT_NE (multiTune(), nullptr);
              EXPECT_EQ (multiTune()->getTitle(), "Multi-Edit TUNE (4 elements)");
              // The common properties are worked out once, for the whole selection.
              EXPECT_EQ (multiTune()->getPropertySet().getNumIntersections(), 1);
          } },
        { "paste of several", [&]
          {
              pad.keyPressed (command ('c'));
              // Keeps the paste in a transaction apart from whatever came before it.
              canvas.undo.beginNewTransaction();
              EXPECT_TRUE (pad.keyPressed (command ('v')));
          },
          [&]
          {
              EXPECT_EQ (pad.getElements().size(), 8);
              lastElementShown();
          } },
        { "delete", [&]
          {
              pad.keyPressed (command ('a'));
              // Starts a transaction for the delete alone. Without it, the undo in the next step
              // could take back the paste too and not end with 8 elements.
              canvas.undo.beginNewTransaction();
              pad.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey));
          },
          [&]
          {
              EXPECT_TRUE (pad.getElements().isEmpty());
              expectDefaultPagesShown();
          } },
        { "undo of the delete", [&] { pad.keyPressed (command ('z')); }, [&]
          {
              EXPECT_EQ (pad.getElements().size(), 8);
              lastElementShown();
          } },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.name);
        // Select all ahead of the delete is an action of its own.
        const auto loads = panel.getNumPageLoads() + (juce::String (step.name) == "delete" ? 1 : 0);
        step.action();
        // Compares with a count taken before the action, so both a missed load and a repeated one
        // fail. The delete step expects two in all, one for its select all and one for the delete.
        EXPECT_EQ (panel.getNumPageLoads(), loads + 1);
        step.check();
    }
    canvas.canvas->removeElementActivateListener (&panel);
}

TEST_F (TabSettings, ADragHeldWhileAPullReplacesTheSlotWritesNothingMore)
{
    using namespace canvas_fixture;
    // The controls need a real size here, as the drag points are worked out from their width and
    // height.
    panel.setBounds (0, 0, 320, 900);
    canvas.canvas->addElementActivateListener (&panel);
    const auto buttons = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    // Runs the message loop for 30 ms so that clicks and writes posted by the controls take effect
    // before the next check.
    const auto settle = []
    { juce::MessageManager::getInstance()->runDispatchLoopUntil (30); };
    using Path = std::array<juce::Point<int>, 3>;

    // A control of the key's page that writes while it is dragged: where the
    // drag is pressed, where it goes before the pull and where it ends after
    // it, and whether the control shows the pulled key.
    struct Drag
    {
        const char* name;
        std::function<juce::Component& (KeyAppearancePanel&)> control;
        std::function<Path (juce::Component&)> path;
        std::function<bool (KeyAppearancePanel&)> showsPulledKey;
    };
    // Two of the drags use this same view; their paths alone decide whether the triangle or the
    // ring is grabbed.
    const auto colourView = [] (KeyAppearancePanel& page) -> juce::Component&
    { return page.getColorSelector().getColourSelectorTriangle().getView(); };
    const auto wheel = [] (juce::Component& control)
    {
        const auto& view = dynamic_cast<ColourSpaceView&> (control);
        return std::pair { view.getWheelArea().getCentre().toInt(), static_cast<int> (view.getInnerRadius()) };
    };
    // The picker must agree with the row that is selected at the time; with no row selected the
    // result is false.
    const auto pickerShowsTheSelectedRow = [] (KeyAppearancePanel& page)
    {
        for (auto* row : page.getRegisteredColorSelectorItems())
            if (row->isSelected())
                return page.getColorSelector().getColor() == row->getCurrentColour();
        return false;
    };
    // The picker edits the key's colour, which a hue change shows in (the
    // animation colours a load selects may be black).
    const auto selectKeyColour = [&settle] (KeyAppearancePanel& page)
    {
        // triggerClick only posts the click, so the selection changes when the loop runs in
        // settle.
        for (auto* row : page.getStylePanel().colorSelectorItems)
            if (! row->isUnbound())
                row->colourButton.triggerClick();
        settle();
    };
    const Drag drags[] {
        { "brightness slider",
          [] (KeyAppearancePanel& page) -> juce::Component&
          { return page.getStylePanel().getBrightnessItem().getSlider(); },
          [] (juce::Component& slider)
          {
              // Three different x positions at mid height. The width is asserted to be over 100
              // before use, so the end lies beyond 80 and never falls on the middle point at 40.
              const auto y = slider.getHeight() / 2;
              return Path { P (10, y), P (40, y), P (slider.getWidth() - 20, y) };
          },
          [] (KeyAppearancePanel& page)
          { return page.getStylePanel().getBrightnessItem().getSlider().getValue() == -7.0; } },
        { "colour triangle", colourView, [wheel] (juce::Component& view)
          {
              const auto [centre, r] = wheel (view);
              // All three points stay well inside the inner radius. With r = 90 they are (-30,
              // 22), (0, 0) and (30, 22) from the centre, at most about 37 away.
              return Path { centre + P (-r / 3, r / 4), centre, centre + P (r / 3, r / 4) };
          },
          pickerShowsTheSelectedRow },
        { "hue ring", colourView, [wheel] (juce::Component& view)
          {
              const auto [centre, r] = wheel (view);
              // Half the ring's width beyond the inner radius is the middle of the ring. The path
              // goes from its right side to the bottom and on to the left, as y grows downwards.
              const auto m = r + static_cast<int> (ColourSpaceView::ringWidth) / 2;
              return Path { centre + P (m, 0), centre + P (0, m), centre + P (-m, 0) };
          },
          pickerShowsTheSelectedRow },
    };

    // The pulled slot holds a key, whose page the key's page becomes again
    // (with an animation colour the picker can move), or nothing, which puts
    // the key's page away.
    for (const auto& drag : drags)
        for (const auto pulledKey : { true, false })
        {
            SCOPED_TRACE (juce::String (drag.name) + (pulledKey ? ", a key pulled" : ", an empty slot pulled"));
            canvas.load (layoutWith ({ key (at (0, 0, 2, 2), samples::solid (3)) }));
            // The handle keeps the old tree alive after the pull has replaced the slot, so late
            // writes to it can still be detected.
            const auto dragged = canvas.element (0).getElementTree();
            // The load by itself brings up the key's page; nothing is selected by hand.
            auto* page = dynamic_cast<KeyAppearancePanel*> (shownAppearancePage());
            ASSERT_NE (page, nullptr);
            auto& control = drag.control (*page);
            ASSERT_GT (control.getWidth(), 100);
            const auto [pressedAt, middle, end] = drag.path (control);
            // Done before the snapshot below, so that choosing a row cannot pass for a change made
            // by the drag.
            selectKeyColour (*page);

            // The drag starts on the key the canvas shows...
            const auto untouched = dragged.createCopy();
            control.mouseDown (mouseEvent (control, pressedAt, pressedAt, buttons));
            control.mouseDrag (mouseEvent (control, middle, pressedAt, buttons));
            settle();
            // Proves that this control does write while dragged; otherwise the checks for no
            // change further down would pass for nothing.
            ASSERT_FALSE (dragged.isEquivalentTo (untouched));

            // ...moves again, and the pull replaces the slot before that
            // move is written...
            control.mouseDrag (mouseEvent (control, pressedAt, pressedAt, buttons));
            canvas.load (layoutWith (pulledKey ? std::vector { key (at (4, 4, 2, 2), samples::solid (7), samples::animations()) } : std::vector<ds::v6::GridElement> {}));
            // Empties the history, so anything that can be undone at the end was written after the
            // pull.
            canvas.undo.clearUndoHistory();
            // With a key pulled the same page object is used again; with an empty slot another
            // page takes its place, though the old one still exists and receives the mouse events
            // below.
            ASSERT_EQ (shownAppearancePage() == page, pulledKey);
            // For an empty slot both this and its copy are invalid trees, which count as
            // equivalent, so the later comparison holds without a special case.
            const auto pulled = pulledKey ? canvas.element (0).getElementTree() : juce::ValueTree();
            const auto pulledBefore = pulled.createCopy();
            // Taken after the pull, so it includes what the first part of the drag wrote to the
            // old key.
            const auto draggedBefore = dragged.createCopy();

            // ...and the rest of the drag changes nothing.
            control.mouseDrag (mouseEvent (control, end, pressedAt, buttons));
            control.mouseUp (mouseEvent (control, end, pressedAt, buttons));
            settle();
            EXPECT_TRUE (pulled.isEquivalentTo (pulledBefore));
            EXPECT_TRUE (dragged.isEquivalentTo (draggedBefore));
            EXPECT_FALSE (canvas.undo.canUndo());

            if (pulledKey)
            {
                EXPECT_TRUE (drag.showsPulledKey (*page));

                // The next drag edits the pulled key as usual.
                selectKeyColour (*page);
                // A press and release without any movement is enough to write: the pressed point
                // differs from what the pulled key shows.
                control.mouseDown (mouseEvent (control, pressedAt, pressedAt, buttons));
                control.mouseUp (mouseEvent (control, pressedAt, pressedAt, buttons));
                settle();
                EXPECT_FALSE (pulled.isEquivalentTo (pulledBefore));
            }
        }
    canvas.canvas->removeElementActivateListener (&panel);
}

TEST_F (TabSettings, ADragStepOfManyElementsIsOneActionThatLeavesTheMultiEditRowsAlone)
{
    using namespace canvas_fixture;
    std::vector<ds::v6::GridElement> elements;
    // Keys at x = 0, 2, up to 22, then a fader at 30: 13 elements, with the fader at index 12.
    for (int i = 0; i < 12; ++i)
        elements.push_back (key (at (i * 2, 0, 2, 2)));
    elements.push_back (fader1d (at (30, 0, 1, 8), 10));
    canvas.load (layoutWith (elements));
    RecordingActivateListener recorder;
    canvas.canvas->addElementActivateListener (&panel);
    canvas.canvas->addElementActivateListener (&recorder);
    auto& pad = *canvas.canvas;
    pad.keyPressed (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));

    auto* tune = dynamic_cast<MultiSelectSettingsPanel*> (panel.getTuneContainer().getChildComponent (0));
    auto* style = dynamic_cast<MultiSelectSettingsPanel*> (panel.getStyleContainer().getChildComponent (0));
    ASSERT_NE (tune, nullptr);
    ASSERT_NE (style, nullptr);
    // Adds up both tabs' pages, so a refresh of either one shows in the count.
    const auto refreshes = [&] { return tune->getNumRefreshes() + style->getNumRefreshes(); };
    const auto refreshesBefore = refreshes();
    const auto loads = panel.getNumPageLoads();

    // Pressed on the first key's bottom-left cell; canvas pixels, 10 a unit.
    auto& pressed = canvas.element (0);
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    const auto press = P (5, 235);
    pressed.mouseDown (mouseEvent (pad, press, press, left));
    // Up one row, back, and up again. Each position differs from the one before, so each drag
    // event is a real step.
    for (const int rows : { 1, 0, 1 })
    {
        const auto actions = recorder.actions;
        // Moving up means a smaller y: one row takes the pointer from 235 to 225.
        pressed.mouseDrag (mouseEvent (pad, press.translated (0, -10 * rows), press, left));
        EXPECT_EQ (recorder.actions, actions + 1) << "one step, one action";
        // The fader was not the element pressed, so this shows that the rest of the selection
        // moves along.
        EXPECT_EQ (canvas.element (12).getRectangleUnits(), R (30, rows, 1, 8));
    }
    // Released where the last drag event was, so it adds no further movement.
    pressed.mouseUp (mouseEvent (pad, press.translated (0, -10), press, {}));
    EXPECT_EQ (refreshes(), refreshesBefore) << "no row shows a position";
    EXPECT_EQ (panel.getNumPageLoads(), loads);

    MultiSelectListSelectorItem* channel = nullptr;
    // Finds the row by the end of its key, whatever section the key belongs to.
    for (const auto& [key, section] : tune->getSectionKeys())
        if (key.ends_with ("/midiChannel"))
            channel = dynamic_cast<MultiSelectListSelectorItem*> (tune->getControl (key));
    ASSERT_NE (channel, nullptr);
    // A combo box does not notify when its id stays the same, so an id other than the current one
    // is chosen. The synchronous notification makes the refresh count ready to read on the next
    // line.
    channel->getComboBox().setSelectedId (channel->getComboBox().getSelectedId() == 5 ? 6 : 5, juce::sendNotificationSync);
    EXPECT_GT (refreshes(), refreshesBefore) << "a shown property still refreshes the rows";

    canvas.canvas->removeElementActivateListener (&recorder);
    canvas.canvas->removeElementActivateListener (&panel);
}

TEST_F (TabSettings, MultiEditRowsFollowAnUndoOnTheCanvasOnceItEnds)
{
    using namespace canvas_fixture;
    canvas.load (layoutWith ({ key (at (0, 0, 2, 2)), key (at (3, 0, 2, 2)), fader1d (at (6, 0, 1, 8), 10) }));
    canvas.canvas->addElementActivateListener (&panel);
    auto& pad = *canvas.canvas;
    pad.keyPressed (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));

    auto* tune = dynamic_cast<MultiSelectSettingsPanel*> (panel.getTuneContainer().getChildComponent (0));
    ASSERT_NE (tune, nullptr);
    MultiSelectListSelectorItem* channel = nullptr;
    for (const auto& [key, section] : tune->getSectionKeys())
        if (key.ends_with ("/midiChannel"))
            channel = dynamic_cast<MultiSelectListSelectorItem*> (tune->getControl (key));
    ASSERT_NE (channel, nullptr);

    const auto before = channel->getComboBox().getSelectedId();
    const auto other = before == 5 ? 6 : 5;
    // Transactions begun on either side of the change make it the one thing that undo takes back,
    // apart from any earlier action.
    canvas.undo.beginNewTransaction();
    channel->getComboBox().setSelectedId (other, juce::sendNotificationSync);
    canvas.undo.beginNewTransaction();
    ASSERT_EQ (channel->getComboBox().getSelectedId(), other);

    const auto loads = panel.getNumPageLoads();
    pad.buttonUndoClicked();
    EXPECT_EQ (channel->getComboBox().getSelectedId(), before);
    // No page was loaded, so the row was refreshed in place and the pointer to it found earlier
    // still holds for the redo.
    EXPECT_EQ (panel.getNumPageLoads(), loads);
    EXPECT_TRUE (canvas.undo.canRedo());

    pad.buttonRedoClicked();
    EXPECT_EQ (channel->getComboBox().getSelectedId(), other);
    canvas.canvas->removeElementActivateListener (&panel);
}
} // namespace tab_settings_panel_tests
