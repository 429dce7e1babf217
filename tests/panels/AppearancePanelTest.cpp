/*
 * Drives an appearance page the way a user would and checks three things after each step: the
 * element's value tree, the undo history and the heights of the rows. The page under test adds a
 * style editor to the panel and binds one element at a time, so a test loads an element before it
 * touches the element's controls. Control changes go through the page into the tree, and tree
 * changes come back to refresh the picker and the hidden rows. Picker changes are checked after
 * the message loop has run.
 */
#include "PanelTestHelpers.h"
#include "canvas/CanvasFixture.h"

#include <app/SideInfoPanel.h>
#include <panels/AppearanceSettingsPanel.h>

#include <gtest/gtest.h>

namespace appearance_panel_tests
{
using namespace canvas_fixture;

/** A page with a style editor over the element's "Style" node, bound the way
    the key page binds it: style first, then the animations. */
struct StyledPage final : AppearancePanel
{
    StyledPage (Swatches* swatches, SideInfoPanel& help, PadLayout& canvas)
        : AppearancePanel ("Key", swatches, help, canvas)
    {
        // The rows are registered with the base panel so that its single colour picker can serve
        // them together with the animation rows.
        style.addStyleAvailable ({ { "Solid Color", 1 }, { "Linear Gradient", 2 } });
        for (auto* row : style.colorSelectorItems)
            registerColorSelectorItem (row);
        container.addAndMakeVisible (style);
        style.setComponentToResizeOnChange (this);
    }

    ~StyledPage() override
    {
        // The style member is destroyed before the base class, which still knows its rows from the
        // registration, so they have to be detached while both are alive.
        detachFromColourRows();
        style.setComponentToResizeOnChange (nullptr);
    }

    void updateAllElementStates() override
    {
        // Binding order matters: the colour row bound last ends up selected after a load. The
        // layout comes at the end because row heights depend on the values just bound.
        orientationItem.setPropertyCallback (elementTree.getChildWithName ("Geometry"), undoManager);
        auto styleNode = elementTree.getChildWithName ("Style");
        style.setStyleTree (styleNode, undoManager);
        bindAnimations();
        resized();
    }

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&) override
    {
        // The test holds at any depth, so a shape written to an AnimationEvent two levels down
        // counts, while changes to geometry or style leave the hide rules alone.
        if (tree.isAChildOf (elementTree.getChildWithName ("Animations")))
            updateHideShowItems();
    }

    void resized() override
    {
        SettingsPanel::resized();
        animationTabs.resized();
        addItemComponentsToContainer ({ { &colorSelector, 200 },
                                        { &swatchManager, 30 },
                                        { &orientationItem, orientationItem.getTotalHeight() },
                                        { &style, style.getTotalHeight() },
                                        { &animationTabs, animationTabs.getTotalHeight() } });
    }

    StylePanel style;
};

ds::v6::GridElement animatedKey (ds::v1::Geometry g)
{
    const ds::v5::GridElement::KeyAttributes k;
    return ds::v6::GridElement::makeKey (g, 0, 0, samples::note (0, 4), samples::solid (3), samples::animations(), k.velocityTune, k.liftTune, k.pressureTune, k.vibratoTune, {}, {}, {}, {}, {}, {}, samples::kUsb);
}

struct AppearancePage : ::testing::Test
{
    // The second key is 4 by 2 at (20, 10) and the third sits right below it at (21, 12). Turned
    // to 2 by 4 from the same corner, the second would reach down over rows 10 to 13 and cover the
    // third.
    Canvas c { layoutWith ({ animatedKey (at (10, 10, 2, 2)), animatedKey (at (20, 10, 4, 2)), animatedKey (at (21, 12, 1, 1)) }) };
    SideInfoPanel help;
    AppearancePanel::Swatches swatches {};
    // Declared last because it is built from the swatches, the help panel and the canvas; it is
    // also destroyed before them.
    StyledPage page { &swatches, help, *c.canvas };

    AppearancePage() { page.setBounds (0, 0, 300, 800); }

    // The returned tree is a handle on shared data, so a test sees later writes through it without
    // loading again.
    juce::ValueTree load (int element)
    {
        auto tree = c.element (element).getElementTree();
        page.loadElementState (tree, &c.undo);
        return tree;
    }

    juce::ValueTree event (const juce::ValueTree& element, const char* animation)
    {
        return element.getChildWithName ("Animations").getChildWithName (animation).getChildWithName ("AnimationEvent");
    }

    // Goes through all rows instead of stopping at the first hit, so that a second selected row
    // fails the test. Null means that none is selected.
    ColorSelectorItem* selectedRow() const
    {
        ColorSelectorItem* selected = nullptr;
        for (auto* row : page.getRegisteredColorSelectorItems())
            if (row->isSelected())
            {
                EXPECT_EQ (selected, nullptr) << "at most one selected colour row";
                selected = row;
            }
        return selected;
    }

    void runMessageLoop() { juce::MessageManager::getInstance()->runDispatchLoopUntil (20); }
};

TEST_F (AppearancePage, OrientationListAsksTheCanvasAndShowsWhatItDid)
{
    auto& list = page.getOrientationItem();
    const auto square = load (0);
    EXPECT_EQ (list.getComboBox().getText(), "0 deg");

    list.getComboBox().setSelectedId (2, juce::sendNotificationSync); // "90 deg"
    // The stored number is neither degrees nor the list's id: 2 is shown as 90 deg, and 3, checked
    // below for the refused turn, as 0 deg.
    EXPECT_EQ (static_cast<int> (square.getChildWithName ("Geometry")["orientation"]), 2);
    EXPECT_EQ (list.getComboBox().getText(), "90 deg");

    // Turning the wide key would cover its neighbour: the canvas refuses and
    // the list goes back to what the element has.
    const auto wide = load (1);
    list.getComboBox().setSelectedId (4, juce::sendNotificationSync); // "270 deg"
    EXPECT_EQ (static_cast<int> (wide.getChildWithName ("Geometry")["orientation"]), 3);
    EXPECT_EQ (list.getComboBox().getText(), "0 deg");
}

TEST_F (AppearancePage, LoadSelectsTheLastBoundColourRowWithoutWriting)
{
    RecordingColourListener listener;
    page.getColorSelector().addListener (&listener);
    EXPECT_EQ (selectedRow(), nullptr) << "nothing is selected before the first load";

    // Without a selected row a picked colour goes nowhere.
    page.getColorSelector().setColor (juce::Colours::red, true);
    runMessageLoop();
    EXPECT_FALSE (c.undo.canUndo());

    // A deep copy, since a plain handle would change along with the layout and always compare
    // equal.
    const auto before = c.layouts.getLayoutTree().createCopy();
    c.undo.clearUndoHistory();
    load (0);
    runMessageLoop();
    EXPECT_EQ (selectedRow(), &page.getReleaseAnimation().colorItem);
    // The tree holds ff8001 without alpha; the picker shows it fully opaque.
    EXPECT_EQ (page.getColorSelector().getColor(), juce::Colour (0xffff8001));
    EXPECT_TRUE (c.layouts.getLayoutTree().isEquivalentTo (before));
    EXPECT_FALSE (c.undo.canUndo());
    EXPECT_EQ (listener.heard.size(), 1u) << "only the red picked before the load was told";
    // The listener is a local and dies before the fixture's picker does.
    page.getColorSelector().removeListener (&listener);
}

TEST_F (AppearancePage, ClickedColourRowTakesThePickersColours)
{
    const auto key = load (0);
    auto* styleRow = page.style.colorSelectorItems.front();
    ASSERT_EQ (styleRow->getLabel().getText(), "Color");

    page.buttonClicked (&styleRow->colourButton);
    EXPECT_EQ (selectedRow(), styleRow);
    EXPECT_EQ (page.getColorSelector().getColor(), juce::Colour (0xff033456));
    EXPECT_FALSE (c.undo.canUndo()) << "selecting writes nothing";

    // Starts a transaction of its own, so that the single undo below takes back just the picked
    // colour.
    c.undo.beginNewTransaction();
    page.getColorSelector().setColor (juce::Colour (0xff0000ff), true);
    runMessageLoop();
    const auto colourOf = [&] { return static_cast<int> (key.getChildWithName ("Style").getChildWithName ("StyleAttributes").getChild (0)["color"]); };
    EXPECT_EQ (colourOf(), 0x0000ff);
    EXPECT_EQ (static_cast<int> (event (key, "AnimationRelease")["color"]), 0xff8001) << "only the selected row is written";
    EXPECT_EQ (selectedRow(), styleRow);

    c.undo.undo();
    EXPECT_EQ (colourOf(), 0x033456);
    EXPECT_EQ (page.getColorSelector().getColor(), juce::Colour (0xff033456)) << "the picker follows the row";
}

TEST_F (AppearancePage, AnimationChangesAndTabSwitchesReapplyTheHideRules)
{
    const auto key = load (0);
    auto& tabs = page.getAnimationTabs();
    EXPECT_EQ (tabs.getTotalHeight(), 30 + 3 * 30) << "click: ripple coloured from the element";

    auto click = event (key, "AnimationClick");
    // Written straight to the tree, not through the page's list, to show that the property
    // callback alone re-applies the hide rules.
    click.setProperty ("shape", 7, &c.undo);
    EXPECT_EQ (tabs.getTotalHeight(), 30 + 30) << "disabled: only the shape row";
    const auto tabsTop = tabs.getY();
    // The tabs are the last item in the container, so its height is their top plus their own 60: a
    // 30 high tab bar and one row of 30.
    EXPECT_EQ (page.getContainer().getHeight(), tabsTop + 60);

    page.buttonClicked (&page.getClickAnimation().colorItem.colourButton);
    tabs.setSelectedButton (1);
    EXPECT_EQ (tabs.getTotalHeight(), 30 + 30) << "slide: disabled";
    tabs.setSelectedButton (2);
    EXPECT_EQ (tabs.getTotalHeight(), 30 + 4 * 30) << "release: shape 3 with its own colour";
    EXPECT_EQ (page.getContainer().getHeight(), tabsTop + 150);
    EXPECT_EQ (selectedRow(), &page.getClickAnimation().colorItem) << "switching tabs keeps the selected row";
}
} // namespace appearance_panel_tests
