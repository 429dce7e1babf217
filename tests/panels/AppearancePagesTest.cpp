/*
 * Loads the appearance pages of grid elements and keyboards, works their controls and checks
 * layout, edited style node and stored values. A test builds a ValueTree from a sample or the
 * project fixture and passes it to load, which binds the page to it with the fixture's
 * UndoManager. It then changes a control or the tree and reads the other side, mostly without
 * waiting, since these notifications are synchronous. Comparing trees with == asks for the same
 * node and tells which style is edited; isEquivalentTo compares contents and tells whether
 * anything was written.
 */
#include "canvas/CanvasFixture.h"

#include <app/SideInfoPanel.h>
#include <panels/GridAppearancePanels.h>
#include <panels/KeyboardAppearancePanels.h>

#include <gtest/gtest.h>

#include <functional>

namespace appearance_pages_tests
{
namespace ds = data_structure;
using Degree = DegreeNoteSelector::ScaleDegree;
using KeyStyles = vt_struct::v6::KeyStylesInterface;

/** Everything a page needs besides the element: the canvas, the help panel,
    the shared swatches and an undo manager. */
struct PageFixture : ::testing::Test
{
    canvas_fixture::Canvas canvas;
    SideInfoPanel help;
    std::array<juce::Colour, 8> swatches {};
    // Shared by the pages a test loads, so canUndo also tells whether loading or picking recorded
    // a change.
    juce::UndoManager undo;

    // The size is set before the element is loaded, and the expected positions in the tests rest
    // on this width of 300. The message loop runs afterwards, so work that loading posted is done
    // when the test goes on.
    template <typename Page>
    void load (Page& page, const juce::ValueTree& element)
    {
        page.setBounds (0, 0, 300, 600);
        page.loadElementState (element, &undo);
        settle();
    }

    // Runs the message loop for 30 ms, because a test body otherwise never returns to it and
    // posted callbacks would stay pending.
    static void settle() { juce::MessageManager::getInstance()->runDispatchLoopUntil (30); }

    static juce::ValueTree gridTree (const ds::v6::GridElement& element) { return vt_struct::v6::GridElementInterface::createTreeFromDataStruct (element); }

    /** Keyboard kind k of the sample set (iso, piano, drum pad, sequencer) with
        the given scale mask. */
    static juce::ValueTree keyboardTree (int kind, int scaleMask)
    {
        auto tree = vt_struct::v6::KeyboardInterface::createTreeFromDataStruct (samples::everyKeyboard()[(size_t) kind]);
        // The scale's "name" holds the mask as a number, one bit per note: 4095 has all twelve
        // bits set, and 2741 has seven. It is written without the undo manager, so preparing a
        // keyboard leaves the history empty.
        scaleOf (tree).setProperty ("name", scaleMask, nullptr);
        return tree;
    }

    static juce::ValueTree attributes (const juce::ValueTree& keyboard) { return keyboard_styles::attributesOf (keyboard); }
    static juce::ValueTree scaleOf (const juce::ValueTree& keyboard) { return attributes (keyboard).getChildWithName ("Scale"); }
    static juce::ValueTree keyStyles (const juce::ValueTree& keyboard) { return attributes (keyboard).getChildWithName ("KeyStyles"); }
    // Styles by chromatic note, 0 being C. The result refers to the node inside the keyboard, so
    // tests can compare it with == to the node the editor is bound to.
    static juce::ValueTree chroma (const juce::ValueTree& keyboard, int i) { return KeyStyles::getTreeChromaNoteStyles (keyStyles (keyboard), i); }
    static juce::ValueTree degree (const juce::ValueTree& keyboard, int i) { return KeyStyles::getTreeScaleNoteStyles (keyStyles (keyboard), i); }
    // A style that does not exist gives 0, since a missing property of an invalid tree converts to
    // 0. Tests that rely on the number therefore make sure the style is valid.
    static int brightness (const juce::ValueTree& style) { return (int) style.getChildWithName ("IntensityChange")["value"]; }

    /** The degrees whose cells are available, in cell order. */
    static std::vector<int> availableDegrees (DegreeNoteSelector& selector)
    {
        std::vector<int> ids;
        for (int i = 0; i < selector.getNumKeys(); ++i)
            if (selector.getKey (i).isAvailable())
                ids.push_back (selector.getKey (i).getId());
        return ids;
    }

    static std::vector<std::string> itemTexts (ListSelectorItem& row)
    {
        std::vector<std::string> texts;
        for (const auto& item : row.getItems())
            texts.push_back (item.text);
        return texts;
    }

    /** The keyboard of the project fixture whose attributes node has the
        given type. Its scale is not chromatic, it holds the styles of C and
        C# and, of the scale degrees, only the root's style. */
    static juce::ValueTree fixtureKeyboard (const char* attributesType)
    {
        // Goes down to the layout of the first revision of the first project layout and returns
        // the first element of the wanted type. A ValueTree is a counted reference to its node, so
        // the element stays usable after the parsed document is gone.
        const auto xml = juce::parseXML (juce::File (OVRA_TEST_DATA_DIR).getChildFile ("project_v6_valid.ovproj"));
        const auto layout = juce::ValueTree::fromXml (*xml).getChildWithName ("ProjectLayouts").getChild (0).getChildWithName ("Revisions").getChild (0).getChildWithName ("Layout");
        for (const auto& element : layout)
            if (attributes (element).hasType (attributesType))
                return element;
        ADD_FAILURE() << "no " << attributesType;
        return {};
    }

    /** Adds the degree key with that id to the selection, as a command-click does. */
    static void addDegree (DegreeNoteSelector& selector, int id)
    {
        for (int i = 0; i < selector.getNumKeys(); ++i)
            if (selector.getKey (i).getId() == id)
            {
                // The modifier keys are static state in JUCE. They are set for this one call and
                // cleared at once, since a command key left set would turn later picks into
                // additions to the selection.
                juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::commandModifier);
                selector.keySelectedChanged (&selector.getKey (i), false);
                juce::ModifierKeys::currentModifiers = {};
                return;
            }
        ADD_FAILURE() << "no degree key " << id;
    }

    /** A move of the "Brightness" slider, as the user makes it. */
    static void dragBrightness (StylePanel& editor, int value) { editor.getBrightnessItem().getSlider().setValue (value, juce::sendNotificationSync); }
};

using AppearancePages = PageFixture;

// The common sections above the style section: band, title, colour title,
// picker, swatches, separator, orientation title and row, separator, style title.
constexpr int styleSectionTop = 10 + 30 + 30 + 200 + 30 + 10 + 30 + 30 + 10 + 30;

TEST_F (AppearancePages, KeyAndButtonPagesStackTheStyleEditorBetweenTheCommonSections)
{
    KeyAppearancePanel keyPage (&swatches, help, *canvas.canvas);
    ButtonAppearancePanel buttonPage ("Button", &swatches, help, *canvas.canvas);

    load (keyPage, gridTree (samples::everyGridElement()[0]));
    EXPECT_EQ (keyPage.getTitleSection().getLabel().getText(), "Key");
    EXPECT_EQ (itemTexts (keyPage.getStylePanel().getStyleItem()), (std::vector<std::string> { "Solid Color", "Linear Gradient", "Circular Gradient", "Rectangular Gradient", "Edge Color" }));

    // The style rows are bound before the animations, so the colour row bound
    // last, the release animation's, is the selected one.
    EXPECT_TRUE (keyPage.getReleaseAnimation().colorItem.isSelected());

    // Solid colour: "Style", "Brightness", "Duration" and "Color".
    auto& keyEditor = keyPage.getStylePanel();
    // Four rows of 30 px give the height of 120. The editor is inset by 5 px on either side of the
    // 300 px page, which leaves a width of 290.
    EXPECT_EQ (keyEditor.getBounds(), juce::Rectangle<int> (5, styleSectionTop, 290, 120));
    // A separator of 10 px and a title of 30 px follow the editor, so the tabs start at 410 + 120
    // + 10 + 30 = 570. The container ends exactly where the tabs do.
    const int animationsTop = styleSectionTop + 120 + 10 + 30;
    EXPECT_EQ (keyPage.getAnimationTabs().getY(), animationsTop);
    EXPECT_EQ (keyPage.getContainer().getHeight(), animationsTop + keyPage.getAnimationTabs().getTotalHeight());

    // Every button kind shares the one page; with the same solid style its
    // editor is 60 px shorter, having no "Duration" and "Brightness" rows.
    for (int kind : { 1, 2, 3, 4 })
    {
        auto button = samples::everyGridElement()[(size_t) kind];
        // The sample's own style is replaced so that all four kinds show the same rows and one
        // expected height fits them: "Style" and the colour, 2 * 30 = 60.
        button.style = samples::solid (9);
        load (buttonPage, gridTree (button));
        EXPECT_EQ (buttonPage.getTitleSection().getLabel().getText(), "Button");
        EXPECT_EQ (itemTexts (buttonPage.getStylePanel().getStyleItem()), (std::vector<std::string> { "Solid Color", "Dual Intensity", "Dual Color", "Center Fill" }));
        EXPECT_EQ (buttonPage.getStylePanel().getHeight(), 60) << kind;
        EXPECT_EQ (buttonPage.getStylePanel().getDurationItem().getTotalHeight(), 0);
        EXPECT_EQ (buttonPage.getStylePanel().getBrightnessItem().getTotalHeight(), 0);
    }
}

TEST_F (AppearancePages, DisablingAnAnimationClosesTheGapAtOnce)
{
    KeyAppearancePanel page (&swatches, help, *canvas.canvas);
    const auto element = gridTree (samples::everyGridElement()[0]);
    load (page, element);

    const int before = page.getContainer().getHeight();
    // The tabs' height without the 30 px that remain whatever the rows do. The assertion below
    // makes sure that more than one row is showing, as otherwise disabling the animation would
    // change nothing.
    const int tabRows = page.getAnimationTabs().getTotalHeight() - 30;
    ASSERT_GT (tabRows, 30);

    auto event = element.getChildWithName ("Animations").getChildWithName ("AnimationClick").getChildWithName ("AnimationEvent");
    // Shape 7 is "Disabled" and leaves just the shape row, so the tabs shrink to 30 + 30 = 60.
    // There is no settle call before the checks: the page has to lay itself out within the
    // property change itself.
    event.setProperty ("shape", 7, &undo);
    EXPECT_EQ (page.getAnimationTabs().getTotalHeight(), 60);
    EXPECT_EQ (page.getContainer().getHeight(), before - tabRows + 30);
}

TEST_F (AppearancePages, FaderPagesBindTheirColourRowsAndSelectBarAfterTheLoad)
{
    Fader1DAppearancePanel fader1D (&swatches, help, *canvas.canvas);
    Fader2DAppearancePanel fader2D (&swatches, help, *canvas.canvas);

    const auto element = gridTree (samples::everyGridElement()[5]); // bar 1,1,1, edge 2,2,2, background 3,3,3
    load (fader1D, element);
    EXPECT_EQ (fader1D.getTitleSection().getLabel().getText(), "Fader1D");
    EXPECT_EQ (fader1D.getBarItem().getLabel().getText(), "Bar");
    EXPECT_EQ (fader1D.getEdgeItem().getCurrentColour(), juce::Colour (2, 2, 2));
    EXPECT_EQ (fader1D.getBackgroundItem().getCurrentColour(), juce::Colour (3, 3, 3));
    // The bar row must be selected once loading is over, although other colour rows are bound
    // during the load as well. On the key page above, by contrast, the selection stays with the
    // row bound last.
    EXPECT_TRUE (fader1D.getBarItem().isSelected());
    EXPECT_FALSE (fader1D.getEdgeItem().isSelected());
    EXPECT_EQ (fader1D.getColorSelector().getColor(), juce::Colour (1, 1, 1));
    EXPECT_EQ (fader1D.getBarItem().getY(), styleSectionTop);
    // Three colour rows of 30 px, then 40 px for a separator and a title. The two-dimensional
    // fader below has the off-zone row in addition, hence 120 instead of 90.
    EXPECT_EQ (fader1D.getAnimationTabs().getY(), styleSectionTop + 90 + 40);
    EXPECT_FALSE (undo.canUndo());

    // A picked colour goes to the selected row, here the bar. It is stored as a number without
    // alpha, so 0x10, 0x20, 0x30 becomes 0x102030.
    fader1D.colorChanged (juce::Colour (0x10, 0x20, 0x30));
    const auto properties = element.getChildWithName ("Style").getChildWithName ("StyleAttributes").getChild (0);
    EXPECT_EQ ((juce::int64) properties["barColor"], 0x102030);
    undo.undo();
    EXPECT_EQ ((juce::int64) properties["barColor"], 0x010101);

    load (fader2D, gridTree (samples::everyGridElement()[6]));
    auto& offZone = fader2D.getOffZoneItem();
    EXPECT_EQ (offZone.getLabel().getText(), "OffZone int");
    EXPECT_EQ (offZone.getSlider().getValue(), 7.0);
    EXPECT_EQ (offZone.getSlider().getRange(), juce::Range<double> (0.0, 255.0));
    EXPECT_EQ (offZone.getSlider().getInterval(), 1.0);
    EXPECT_EQ (fader2D.getAnimationTabs().getY(), styleSectionTop + 120 + 40);
}

TEST_F (AppearancePages, FaderPagesTurnAStyleOfAnotherKindIntoTheFaderStyleOnTheFirstEdit)
{
    // Faders of older files hold a solid colour style: the rows show how the
    // fader looks, and the first edit makes the style the fader's own kind,
    // with the solid colour wherever nothing else was edited, in one step.
    Fader1DAppearancePanel fader1D (&swatches, help, *canvas.canvas);
    Fader2DAppearancePanel fader2D (&swatches, help, *canvas.canvas);
    const auto propertiesOf = [] (const juce::ValueTree& element)
    { return element.getChildWithName ("Style").getChildWithName ("StyleAttributes").getChild (0); };
    const juce::Colour solidColour (0x21, 0x34, 0x56); // samples::solid (0x21)

    // One way of making the first edit, with the properties expected after it. The edit runs later
    // than the table is built, so it captures the pages by reference; both live until the end of
    // the test.
    struct Case
    {
        const char* name;
        FaderAppearancePanel& page;
        int sample;
        std::function<void()> edit;
        const char* faderType;
        std::vector<std::pair<const char*, int>> expected;
    };
    const Case cases[] = {
        { "fader 1D, bar colour", fader1D, 5, [&]
          { fader1D.colorChanged (juce::Colour (0x10, 0x20, 0x30)); },
          "Fader1DProperties",
          { { "barColor", 0x102030 }, { "edgeColor", 0x213456 }, { "backgroundColor", 0x213456 } } },
        { "fader 2D, off-zone intensity", fader2D, 6, [&]
          { fader2D.getOffZoneItem().getSlider().setValue (200, juce::sendNotificationSync); },
          "Fader2DProperties",
          { { "barColor", 0x213456 }, { "edgeColor", 0x213456 }, { "backgroundColor", 0x213456 }, { "offZoneIntensity", 200 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto record = samples::everyGridElement()[(size_t) c.sample];
        record.style = samples::solid (0x21);
        const auto element = gridTree (record);
        // A deep copy, unaffected by later edits of the element. It serves twice: to show that
        // loading wrote nothing and that undoing everything restores the original style.
        const auto before = element.createCopy();
        load (c.page, element);

        EXPECT_EQ (c.page.getBarItem().getCurrentColour(), solidColour);
        EXPECT_EQ (c.page.getBackgroundItem().getCurrentColour(), solidColour);
        EXPECT_TRUE (element.isEquivalentTo (before)) << "showing the page wrote into the element";
        ASSERT_TRUE (c.page.getBarItem().isSelected());

        // The rows follow the solid colour while it is what they show.
        propertiesOf (element).setProperty ("color", 0x445566, nullptr);
        EXPECT_EQ (c.page.getEdgeItem().getCurrentColour(), juce::Colour (0x44, 0x55, 0x66));
        propertiesOf (element).setProperty ("color", 0x213456, nullptr);
        EXPECT_TRUE (c.page.getBarItem().isSelected());

        // Separates the first edit from what follows, so that replacing the style and setting the
        // edited value are taken back together.
        undo.beginNewTransaction();
        c.edit();
        const auto properties = propertiesOf (element);
        EXPECT_TRUE (properties.hasType (c.faderType));
        for (const auto& [name, value] : c.expected)
            EXPECT_EQ ((int) properties[name], value) << name;
        // The fader properties must take the place of the solid ones. A second child beside the
        // old one would leave getChild (0) on the wrong kind.
        EXPECT_EQ (element.getChildWithName ("Style").getChildWithName ("StyleAttributes").getNumChildren(), 1);
        EXPECT_TRUE (vt_struct::v6::GridElementInterface::checkTreeValid (element)) << element.toXmlString();
        EXPECT_TRUE (c.page.getBarItem().isSelected());

        // From now on the rows edit the fader style itself.
        undo.beginNewTransaction();
        // Clicking the row's colour button selects the edge row, so the next picked colour goes
        // there and no longer to the bar.
        c.page.buttonClicked (&c.page.getEdgeItem().colourButton);
        c.page.colorChanged (juce::Colour (0x01, 0x02, 0x03));
        // Compares identity, not contents: the style already has the fader's kind, so this edit
        // must change the existing node instead of replacing it again.
        EXPECT_TRUE (propertiesOf (element) == properties);
        EXPECT_EQ ((int) properties["edgeColor"], 0x010203);

        // Each step undoes on its own; the rows follow the style back.
        undo.undo();
        // The first undo takes back just the edge colour, which returns to the value the
        // conversion had copied from the solid colour. The second takes back the conversion itself
        // together with the first edit.
        EXPECT_EQ ((int) properties["edgeColor"], 0x213456);
        undo.undo();
        EXPECT_TRUE (element.isEquivalentTo (before)) << element.toXmlString();
        EXPECT_EQ (c.page.getEdgeItem().getCurrentColour(), solidColour);
        undo.redo();
        EXPECT_TRUE (propertiesOf (element).hasType (c.faderType));
        // Undo and redo exchange the properties node, so the rows have to move to the node that is
        // now in the element. Staying on the old one would send later edits to a detached tree.
        EXPECT_EQ (c.page.getBarItem().getBoundTree(), propertiesOf (element));
        // The next case uses the same undo manager. Clearing it keeps that case's undo steps from
        // reaching into this element.
        undo.clearUndoHistory();
    }
}

TEST_F (AppearancePages, APIZonePageHasNoStyleSection)
{
    APIZoneAppearancePanel page (&swatches, help, *canvas.canvas);
    load (page, gridTree (samples::everyGridElement()[9]));
    EXPECT_EQ (page.getTitleSection().getLabel().getText(), "API Zone");
    // After the orientation row: one separator and the "Finger Animation" title.
    EXPECT_EQ (page.getAnimationTabs().getY(), page.getOrientationItem().getBottom() + 10 + 30);
}

TEST_F (AppearancePages, IsoPageOffersTheScaleDegreesAndOffOnlyWhenShown)
{
    IsoKeyboardAppearancePanel page (&swatches, help, *canvas.canvas);
    const auto keyboard = keyboardTree (0, 2741); // major, 7 notes
    // Off-scale notes start hidden so that the first list holds the seven degrees alone. Switching
    // them on below adds the Off cell and makes the selector one row of 30 px taller.
    attributes (keyboard).setProperty ("chromaNotesShown", false, nullptr);
    load (page, keyboard);

    auto& degrees = page.getDegreeSelector();
    EXPECT_EQ (page.getTitleSection().getLabel().getText(), "Keygrid");
    EXPECT_EQ (page.getKeySelectionTitle().getLabel().getText(), "Degree key selection");
    EXPECT_EQ (availableDegrees (degrees), (std::vector<int> { 0, 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ (page.getKeyboardSelector().getTotalHeight(), 0);
    EXPECT_EQ (degrees.getHeight(), 60);
    // The editor is bound to the node of the first degree itself, so its edits land in this
    // keyboard and not in a copy.
    EXPECT_TRUE (page.getStylePanel().getStyleTree() == degree (keyboard, 0));

    page.getShowOffScaleItem().getToggleButton().setToggleState (true, juce::sendNotification);
    EXPECT_TRUE ((bool) attributes (keyboard)["chromaNotesShown"]);
    EXPECT_TRUE (degrees.checkDegreeExist (DegreeNoteSelector::off, true));
    EXPECT_EQ (degrees.getHeight(), 90);

    degrees.setKeySelect (DegreeNoteSelector::off, true);
    EXPECT_TRUE (page.getStylePanel().getStyleTree() == KeyStyles::getTreeOffScaleNoteStyle (keyStyles (keyboard)));
}

TEST_F (AppearancePages, IsoPageWithTheChromaticScaleEditsThePickedNotesAndPickingWritesNothing)
{
    IsoKeyboardAppearancePanel page (&swatches, help, *canvas.canvas);
    const auto keyboard = keyboardTree (0, 4095);
    load (page, keyboard);

    EXPECT_EQ (page.getKeySelectionTitle().getLabel().getText(), "Chromatic key selection");
    // One of the two key selectors has a height at a time. The chromatic scale shows the twelve
    // notes and folds the degrees away, the reverse of the major scale in the previous test.
    EXPECT_EQ (page.getKeyboardSelector().getHeight(), 90);
    EXPECT_EQ (page.getDegreeSelector().getHeight(), 0);
    EXPECT_TRUE (page.getStylePanel().getStyleTree() == chroma (keyboard, 0));

    // Picking C and E, also with the key styles of different kinds, leaves
    // every style as it was.
    const auto before = keyboard.createCopy();
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::commandModifier);
        // Key 4 is E, counted in semitones from C. Holding the command key adds it to the C that
        // is already selected.
        page.getKeyboardSelector().keySelectedChanged (&page.getKeyboardSelector().getKey (4), false);
        juce::ModifierKeys::currentModifiers = {};
    }
    settle();
    EXPECT_TRUE (keyboard.isEquivalentTo (before));
    EXPECT_FALSE (undo.canUndo());
    // The editor stays on C although E was picked last: C is the style being edited, and E follows
    // when a value changes.
    EXPECT_TRUE (page.getStylePanel().getStyleTree() == chroma (keyboard, 0));

    // The user's edit reaches C and is copied to E, in one undo step.
    dragBrightness (page.getStylePanel(), 50);
    EXPECT_EQ (brightness (chroma (keyboard, 0)), 50);
    EXPECT_EQ (brightness (chroma (keyboard, 4)), 50);
    // D was not picked, so it must still have the brightness recorded in the copy made before the
    // edit.
    EXPECT_EQ (brightness (chroma (keyboard, 2)), brightness (chroma (before, 2)));
    undo.undo();
    EXPECT_TRUE (keyboard.isEquivalentTo (before));
}

TEST_F (AppearancePages, DrumpadDegreesStandForTheChromaticStylesUpToOneMoreThanTheScale)
{
    DrumpadKeyboardAppearancePanel page (&swatches, help, *canvas.canvas);
    const auto keyboard = keyboardTree (2, 4095);
    load (page, keyboard);

    EXPECT_EQ (page.getTitleSection().getLabel().getText(), "Drumpad");
    EXPECT_EQ (page.getKeySelectionTitle().getLabel().getText(), "Degree key selection");
    // Degrees here are places among the twelve chromatic styles. With twelve notes in the scale
    // there is no thirteenth style for one more degree, so the list ends at 11.
    EXPECT_EQ (availableDegrees (page.getDegreeSelector()), (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));
    EXPECT_EQ (page.getShowOffScaleItem().getHeight(), 0);
    EXPECT_EQ (page.getKeyboardSelector().getHeight(), 0);
    EXPECT_TRUE (page.getStylePanel().getStyleTree() == chroma (keyboard, 0));

    page.getDegreeSelector().setKeySelect (2, true);
    EXPECT_TRUE (page.getStylePanel().getStyleTree() == chroma (keyboard, 2));

    // Seven notes give eight degrees, 0 to 7. The selector has to follow the change of the scale
    // without the page being loaded again.
    scaleOf (keyboard).setProperty ("name", 2741, &undo);
    EXPECT_EQ (availableDegrees (page.getDegreeSelector()), (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7 }));
}

TEST_F (AppearancePages, SequencerPageOffersDegreesWithoutStyleListOrOffScaleRow)
{
    SequencerKeyboardAppearancePanel page (&swatches, help, *canvas.canvas);
    // 1257 is 1024 + 128 + 64 + 32 + 8 + 1, six notes. Clearing the 1024 bit leaves five, and the
    // page offers one degree more than that, 0 to 5.
    const auto keyboard = keyboardTree (3, 1257 & ~1024); // five notes
    ASSERT_EQ (keyboard_styles::notesInScale (1257 & ~1024), 5);
    load (page, keyboard);

    EXPECT_EQ (page.getTitleSection().getLabel().getText(), "Sequencer");
    EXPECT_EQ (page.getKeySelectionTitle().getLabel().getText(), "Degree key selection");
    EXPECT_EQ (availableDegrees (page.getDegreeSelector()), (std::vector<int> { 0, 1, 2, 3, 4, 5 }));
    EXPECT_EQ (page.getStylePanel().getStyleItem().getTotalHeight(), 0);
    EXPECT_EQ (page.getShowOffScaleItem().getHeight(), 0);
    EXPECT_TRUE (page.getStylePanel().getStyleTree() == degree (keyboard, 0));

    // Degree 5 is the sixth, one past the five notes of the scale, and it still has a style of its
    // own to edit.
    page.getDegreeSelector().setKeySelect (5, true);
    EXPECT_TRUE (page.getStylePanel().getStyleTree() == degree (keyboard, 5));
}

TEST_F (AppearancePages, ChromaPageSwitchesKeySelectionWithTheScaleItChooses)
{
    ChromaKeyboardAppearancePanel page (&swatches, help, *canvas.canvas);
    const auto keyboard = keyboardTree (1, 4095);
    load (page, keyboard);

    EXPECT_EQ (page.getTitleSection().getLabel().getText(), "Keyboard ");
    EXPECT_EQ (page.getKeySelectionTitle().getLabel().getText(), "Chromatic key selection");
    EXPECT_EQ (page.getScaleItem().getComboBox().getText(), "CUSTOM");
    EXPECT_EQ (page.getKeyboardSelector().getHeight(), 90);
    EXPECT_EQ (page.getNoteItems().rootNoteItem.getHeight(), 0);
    EXPECT_EQ (page.getNoteItems().octaveItem.getHeight(), 0);
    EXPECT_TRUE (page.getStylePanel().getStyleTree() == chroma (keyboard, 0));

    // Choosing an entry writes the mask into the keyboard, and the page then rebuilds itself
    // around it: the title, the selector shown and the root note row all change before the next
    // line runs.
    page.getScaleItem().getComboBox().setSelectedId (2, juce::sendNotificationSync); // "MAJOR"
    EXPECT_EQ ((int) scaleOf (keyboard)["name"], 2741);
    EXPECT_EQ (page.getKeySelectionTitle().getLabel().getText(), "Degree key selection");
    // Unlike the isomorphic page this one does not list single degrees, just All and Off.
    EXPECT_EQ (availableDegrees (page.getDegreeSelector()), (std::vector<int> { DegreeNoteSelector::all, DegreeNoteSelector::off }));
    EXPECT_EQ (page.getNoteItems().rootNoteItem.getHeight(), 30);
    EXPECT_EQ (page.getNoteItems().rootNoteItem.getComboBox().getText(), "D");
    EXPECT_EQ (page.getDegreeSelector().getHeight(), 60);
    EXPECT_EQ (page.getKeyboardSelector().getHeight(), 0);

    // Puts the return to "CUSTOM" into a step of its own. Without it the undo below could take
    // back the choice of "MAJOR" too, and the page would stay on the chromatic selection.
    undo.beginNewTransaction();
    page.getScaleItem().getComboBox().setSelectedId (1, juce::sendNotificationSync); // "CUSTOM"
    EXPECT_EQ (page.getKeySelectionTitle().getLabel().getText(), "Chromatic key selection");
    EXPECT_EQ (page.getNoteItems().rootNoteItem.getHeight(), 0);
    undo.undo();
    EXPECT_EQ (page.getKeySelectionTitle().getLabel().getText(), "Degree key selection");
}

TEST_F (AppearancePages, ChromaPageAllEditsDegreeTwoAndCopiesToTheOthersAndOffEditsOnlyTheOffScaleStyle)
{
    ChromaKeyboardAppearancePanel page (&swatches, help, *canvas.canvas);
    const auto keyboard = keyboardTree (1, 2741);
    attributes (keyboard).setProperty ("chromaNotesShown", false, nullptr);
    load (page, keyboard);

    EXPECT_EQ (page.getDegreeSelector().getSelection(), std::vector<Degree> { DegreeNoteSelector::all });
    // With All selected the editor is bound to the second degree, index 1. The other degrees get
    // their values by copying from it.
    EXPECT_TRUE (page.getStylePanel().getStyleTree() == degree (keyboard, 1));

    dragBrightness (page.getStylePanel(), -77);
    // The copy reaches all eleven degree styles, 0 to 10, and not just the seven that the major
    // scale uses.
    for (int d = 0; d <= 10; ++d)
        EXPECT_EQ (brightness (degree (keyboard, d)), -77) << d;
    EXPECT_TRUE (undo.canUndo());

    // Off can be selected although off-scale notes are hidden. It then stands alone: its edit must
    // not spread, so the degrees keep the -77 set before.
    page.getDegreeSelector().setKeySelect (DegreeNoteSelector::off, true);
    const auto offScale = KeyStyles::getTreeOffScaleNoteStyle (keyStyles (keyboard));
    EXPECT_TRUE (page.getStylePanel().getStyleTree() == offScale);
    dragBrightness (page.getStylePanel(), 33);
    EXPECT_EQ (brightness (offScale), 33);
    EXPECT_EQ (brightness (degree (keyboard, 1)), -77);
    EXPECT_EQ (brightness (degree (keyboard, 0)), -77);
}

TEST_F (AppearancePages, IntensityRowsOfAStyleTheKeyboardDoesNotHoldWriteNothing)
{
    // The edited style is missing; a style the keyboard does hold follows it.
    const auto check = [this] (auto& page, const juce::ValueTree& keyboard, const juce::ValueTree& follower)
    {
        auto& editor = page.getStylePanel();
        ASSERT_FALSE (editor.getStyleTree().isValid());
        ASSERT_TRUE (follower.isValid());
        // The rows are disabled for the user, but setValue moves a slider regardless. The edits
        // below therefore reach the row's listeners and check that nothing is written even then.
        EXPECT_FALSE (editor.getBrightnessItem().isEnabled());
        EXPECT_FALSE (editor.getDurationItem().isEnabled());

        const auto before = keyboard.createCopy();
        undo.beginNewTransaction();
        dragBrightness (editor, 50);
        editor.getDurationItem().getSlider().setValue (9, juce::sendNotificationSync);
        settle();
        EXPECT_TRUE (keyboard.isEquivalentTo (before));
        // -1 is the brightness the fixture stores for the follower, so another value would mean
        // that the slider's 50, or a default, had been copied over.
        EXPECT_EQ (brightness (follower), -1);
        EXPECT_FALSE (undo.canUndo());
    };

    {
        SCOPED_TRACE ("piano keyboard on All: degree II edited, degree I dimmed");
        ChromaKeyboardAppearancePanel page (&swatches, help, *canvas.canvas);
        const auto keyboard = fixtureKeyboard ("ChromaKeyboardAttributes");
        load (page, keyboard);
        ASSERT_EQ (page.getDegreeSelector().getSelection(), std::vector<Degree> { DegreeNoteSelector::all });
        check (page, keyboard, degree (keyboard, 0));
    }
    {
        SCOPED_TRACE ("isomorphic keyboard, degrees II then I");
        IsoKeyboardAppearancePanel page (&swatches, help, *canvas.canvas);
        const auto keyboard = fixtureKeyboard ("IsoKeyboardAttributes");
        load (page, keyboard);
        // The order matters: the degree picked first stays the edited one. Its style is missing,
        // and the root added afterwards has one, which makes it the follower. Picked the other way
        // round, the editor would have a valid style.
        page.getDegreeSelector().setKeySelect (1, true);
        addDegree (page.getDegreeSelector(), 0);
        check (page, keyboard, degree (keyboard, 0));
    }
    {
        SCOPED_TRACE ("drum pad, degrees III then I");
        DrumpadKeyboardAppearancePanel page (&swatches, help, *canvas.canvas);
        const auto keyboard = fixtureKeyboard ("DrumpadKeyboardAttributes");
        load (page, keyboard);
        // The drum pad takes its styles from the chromatic set, where the fixture holds C and C#
        // alone. Index 2 is the first one missing, and C, added next, is the follower.
        page.getDegreeSelector().setKeySelect (2, true);
        addDegree (page.getDegreeSelector(), 0);
        check (page, keyboard, chroma (keyboard, 0));
    }
}

TEST_F (AppearancePages, KeyboardPagePaintsTheSelectedKeyOutlinedInWhite)
{
    IsoKeyboardAppearancePanel page (&swatches, help, *canvas.canvas);
    load (page, keyboardTree (0, 4095));
    // Tall enough for the keys to lie inside the page and the image. At the 600 px set by load a
    // key could fall outside the painted area.
    page.setBounds (0, 0, 300, 1400);
    page.resized();

    // The last argument clears the image to transparent. The check of the rounded corner needs
    // this, since it looks for a pixel the page did not paint.
    juce::Image image (juce::Image::ARGB, 300, 1400, true);
    {
        juce::Graphics g (image);
        page.paintEntireComponent (g, false);
    }

    auto& selector = page.getKeyboardSelector();
    // Takes a point within a key and converts it to page coordinates, which are also the image's,
    // because the page is painted at the image's origin.
    const auto pixelOf = [&] (KeySelector& key, juce::Point<int> local)
    {
        const auto p = page.getLocalPoint (&key, local);
        return image.getPixelAt (p.x, p.y);
    };

    // The lowest pixel row of a key belongs to its outline. C is selected by default and has a
    // white one, while D has a grey one, and ten pixels from the bottom D shows its fill.
    EXPECT_EQ (pixelOf (selector.getKey (0), { 10, selector.getKey (0).getHeight() - 1 }), juce::Colours::white);
    EXPECT_EQ (pixelOf (selector.getKey (2), { 10, selector.getKey (2).getHeight() - 1 }), juce::Colours::grey);
    EXPECT_EQ (pixelOf (selector.getKey (2), { 10, selector.getKey (2).getHeight() - 10 }), juce::Colour (0xff323238));
    // The page's background: square top-right corner, rounded top-left one.
    EXPECT_EQ (image.getPixelAt (298, 1), juce::Colour (0xff323238));
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);
}

TEST_F (AppearancePages, HiddenStyleRowsNeverFollowOrTakeColoursForTheElementShownBefore)
{
    KeyAppearancePanel page (&swatches, help, *canvas.canvas);
    auto keyA = samples::everyGridElement()[0];
    // A and B come from the same sample and differ in style alone. The gradient has a "Start" row
    // that the solid style does not show, so that row is hidden once B is loaded.
    keyA.style = ds::v6::Style::makeLinearGradientStyle ({ 1, 2, 3 }, { 4, 5, 6 }, 10, 20, -5, 7);
    auto keyB = samples::everyGridElement()[0];
    keyB.style = samples::solid (9);
    const auto a = gridTree (keyA);
    const auto b = gridTree (keyB);
    const auto propertiesOf = [] (const juce::ValueTree& element)
    { return element.getChildWithName ("Style").getChildWithName ("StyleAttributes").getChild (0); };

    load (page, a);
    ColorSelectorItem* start = nullptr;
    // The label alone may fit rows of more than one style kind, so the row must also be bound to
    // A's properties.
    for (auto* row : page.getStylePanel().colorSelectorItems)
        if (row->getLabel().getText() == "Start" && row->getBoundTree() == propertiesOf (a))
            start = row;
    ASSERT_NE (start, nullptr);

    // Edit A's "Start" colour, show B, then undo the edit of A.
    page.buttonClicked (&start->colourButton);
    undo.beginNewTransaction();
    page.colorChanged (juce::Colour (0xff112233));
    ASSERT_EQ (static_cast<int> (propertiesOf (a)["startColor"]), 0x112233);
    load (page, b);
    // Ends the transaction that holds the edit of A. The undo then changes A's tree while the page
    // shows B, which is the moment a row still listening to A would react.
    undo.beginNewTransaction();
    undo.undo();
    ASSERT_EQ (static_cast<int> (propertiesOf (a)["startColor"]), 0x010203);

    // If the hidden row had followed A's change, it would have become the selected one, and the
    // colour picked next would be written into an element that is not on the page.
    EXPECT_FALSE (start->isSelected());
    // Taken after the undo, so the comparison below sees just what the last picked colour does.
    const auto aAfterUndo = a.createCopy();
    page.colorChanged (juce::Colour (0xff445566));
    EXPECT_TRUE (a.isEquivalentTo (aAfterUndo)) << "a colour picked while B is shown reaches A";
}
} // namespace appearance_pages_tests
