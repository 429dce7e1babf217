/*
 * Drives the style editor, a list of style kinds with colour, angle and intensity rows, bound to
 * one style tree and to extra trees that follow its edits. Trees come from the Style makers, so
 * the state expected after an edit or undo is simply built again and compared by content.
 * ValueTree handles share their node, which is why even const trees in these tests show what the
 * editor wrote. Binding must write nothing, an intensity edit copies only the intensity, and a
 * colour or kind change copies either the properties or the whole style, depending on the extra's
 * kind. The tests that undo open a transaction before the edit, so that one undo takes back the
 * edit together with its copies.
 */
#include <panels/AppearanceSettingsPanel.h>

#include <model/style.h>
#include <tree/ValueTreeStruct_v6.h>

#include <gtest/gtest.h>

namespace style_panel_tests
{
using Style = data_structure::v6::Style;

juce::ValueTree styleTree (const Style& style)
{
    return vt_struct::v6::StyleInterface::createTreeFromDataStruct (style);
}

// The red part tells one solid style from another. The default intensity, value 12 and time 34, is
// what later tests expect to survive a change of kind.
juce::ValueTree solid (juce::uint8 red, std::int8_t value = 12, std::uint8_t time = 34)
{
    return styleTree (Style::makeSolidColorStyle ({ red, 20, 30 }, value, time));
}

// Each call builds a separate tree, so comparing an extra with linear() checks its content and not
// its identity.
juce::ValueTree linear()
{
    return styleTree (Style::makeLinearGradientStyle ({ 1, 2, 3 }, { 4, 5, 6 }, 10, 20, -5, 7));
}

// The first child of "StyleAttributes" holds the properties, and its node type names the kind. A
// missing child gives an invalid tree and no crash.
juce::ValueTree propertiesOf (const juce::ValueTree& style)
{
    return style.getChildWithName ("StyleAttributes").getChild (0);
}

int intensity (const juce::ValueTree& style, const char* property)
{
    return style.getChildWithName ("IntensityChange")[property];
}

// The numbers are the stored kinds and not list positions: they jump from 6 to 9.
const std::vector<std::pair<std::string, int>> allKinds {
    { "Solid Color", 1 },
    { "Linear Gradient", 2 },
    { "Sequencer Gradient", 3 },
    { "Circular Gradient", 4 },
    { "Rectangular Gradient", 5 },
    { "Edge Color", 6 },
    { "Dual Intensity", 9 },
    { "Dual Color", 10 },
    { "Center Fill", 11 },
};

// Leaves out kind 3 among others, so a test can bind a style that the list does not offer. Kind 4
// is the third entry here, which is why pick looks its id up.
const std::vector<std::pair<std::string, int>> keyKinds {
    { "Solid Color", 1 },
    { "Linear Gradient", 2 },
    { "Circular Gradient", 4 },
    { "Rectangular Gradient", 5 },
    { "Edge Color", 6 },
};

// The undo manager is declared before the editor that is given its address, so it is destroyed
// after it.
struct StyleEditor : ::testing::Test
{
    juce::UndoManager undo;
    StylePanel editor;
    juce::ValueTree edited = solid (10);

    StyleEditor()
    {
        editor.addStyleAvailable (keyKinds);
        editor.setBounds (0, 0, 300, 400);
    }

    void bind (juce::ValueTree style)
    {
        // Both handles refer to the caller's node, so edits made by the editor can be read through
        // edited or through the tree passed in.
        edited = style;
        editor.setStyleTree (edited, &undo);
    }

    /** As if the user picked the item with that kind in the "Style" list. */
    void pick (int kind)
    {
        int id = 0;
        // Turns the kind into the id of its list item. A failed assertion leaves only this helper,
        // so the test itself goes on.
        ASSERT_TRUE (editor.getStyleItem().getIndexFromValue (kind, id));
        // Keeps the pick apart from earlier edits, so that one undo takes back the pick alone.
        undo.beginNewTransaction();
        editor.getStyleItem().getComboBox().setSelectedId (id, juce::sendNotificationSync);
    }

    /** Labels of the kind rows on show, top to bottom. */
    std::vector<juce::String> shownRows() const
    {
        std::vector<juce::String> labels;
        // A style without editable rows has no current panel and gives an empty list.
        if (auto* panel = editor.getCurrentPanel())
            for (auto* child : panel->getChildren())
                if (auto* row = dynamic_cast<ItemComponent*> (child); row != nullptr && row->getTotalHeight() > 0)
                    labels.push_back (row->getLabel().getText());
        return labels;
    }

    ColorSelectorItem& colourRow (const juce::String& label)
    {
        // The label alone is not enough, since "Edge" names a row of both the rectangular gradient
        // and the edge colour. Comparing trees with == asks for the same node, so only a row bound
        // to the current style matches.
        for (auto* row : editor.colorSelectorItems)
            if (row->getLabel().getText() == label && row->getBoundTree() == propertiesOf (edited))
                return *row;
        ADD_FAILURE() << "no bound colour row " << label;
        // Returns some row to keep the reference valid after the failure is recorded. This needs
        // at least one colour row.
        return *editor.colorSelectorItems.front();
    }
};

TEST_F (StyleEditor, BindingAndRefreshingWriteNothingIntoTheStyleOrItsExtras)
{
    const auto first = solid (10, -100, 200);
    const auto second = solid (99, 5, 6);
    const auto third = linear();
    // The editor gets deep copies, so the originals stay as they were for the comparisons at the
    // end.
    std::vector<juce::ValueTree> trees { first.createCopy(), second.createCopy(), third.createCopy() };

    bind (trees[0]);
    editor.addExtraValueTrees (trees[1], false);
    editor.addExtraValueTrees (trees[2], true);
    editor.updateStylePanel();
    // This tree is still registered as an extra when it becomes the edited one, and even that
    // overlap must write nothing.
    bind (trees[1]);
    editor.clearExtraValueTrees();
    bind (trees[0]);
    editor.addExtraValueTrees (trees[2], false);
    // Gives delayed updates time to run, so that a late write would show below.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    EXPECT_TRUE (trees[0].isEquivalentTo (first));
    EXPECT_TRUE (trees[1].isEquivalentTo (second));
    EXPECT_TRUE (trees[2].isEquivalentTo (third));
    EXPECT_FALSE (undo.canUndo());
}

TEST_F (StyleEditor, PickingTheKindInPlaceChangesNothing)
{
    const auto extra = linear();
    bind (solid (10));
    editor.addExtraValueTrees (extra, false);
    const auto before = edited.createCopy();
    // Called directly, because a combo box sends no notification when the selected id is set
    // again. The extra is of another kind and must still not be converted.
    editor.styleSelectorChanged ("Solid Color", 1);
    EXPECT_TRUE (edited.isEquivalentTo (before));
    EXPECT_TRUE (extra.isEquivalentTo (linear()));
    EXPECT_FALSE (undo.canUndo());
}

TEST_F (StyleEditor, KindChangeWritesTheMakersDefaultsAndUndoes)
{
    bind (solid (10));
    EXPECT_EQ (editor.getStyleItem().getComboBox().getText(), "Solid Color");
    EXPECT_EQ (shownRows(), std::vector<juce::String> { "Color" });
    // Four rows of 30: the list, one colour row and the two intensity rows.
    EXPECT_EQ (editor.getTotalHeight(), 4 * 30);

    pick (2);
    const auto properties = propertiesOf (edited);
    EXPECT_TRUE (properties.hasType ("LinearGradientProperties"));
    // The new kind starts from its own defaults; nothing of the old colour, with its red of 10, is
    // carried over.
    EXPECT_EQ (static_cast<int> (properties["startColor"]), 0xff0000);
    EXPECT_EQ (static_cast<int> (properties["endColor"]), 0x4800ff);
    EXPECT_EQ (static_cast<int> (properties["gradientAngle"]), -54);
    EXPECT_EQ (static_cast<int> (properties["gradientCurve"]), 127);
    EXPECT_EQ (intensity (edited, "value"), 12) << "the intensity change stays";
    EXPECT_EQ (intensity (edited, "time"), 34);
    EXPECT_EQ (shownRows(), (std::vector<juce::String> { "Start", "End", "Grad angle" }));

    undo.undo();
    EXPECT_TRUE (edited.isEquivalentTo (solid (10)));
    // The rows follow the tree after undo without a new bind.
    EXPECT_EQ (shownRows(), std::vector<juce::String> { "Color" });

    // Without the intensity rows the section is 60 px shorter.
    editor.hideBrightnessChoice();
    EXPECT_EQ (editor.getTotalHeight(), 2 * 30);
}

TEST_F (StyleEditor, EveryKindStartsFromItsMakersDefaults)
{
    struct Case
    {
        int kind;
        const char* nodeType;
        std::vector<std::pair<const char*, int>> properties;
    };
    const Case cases[] {
        { 1, "SolidColorProperties", { { "color", 0xb70063 } } },
        { 3, "SequencerGradientProperties", { { "startColor", 0xff0000 }, { "endColor", 0x4800ff }, { "gradientAngle", -54 }, { "gradientCurve", 127 } } },
        { 4, "CircularGradientProperties", { { "centerColor", 0x1e0397 }, { "edgeColor", 0 }, { "gradientCurve", 127 } } },
        { 5, "RectangularGradientProperties", { { "centerColor", 0x1e0397 }, { "edgeColor", 0 }, { "gradientCurve", 127 } } },
        { 6, "EdgeColorProperties", { { "edgeColor", 0xff2aaa }, { "backgroundColor", 0 }, { "edgeWidth", 1 } } },
        { 9, "ButtonDualIntensityProperties", { { "baseColor", 0x1e0397 }, { "disabledIntensity", 63 } } },
        { 10, "ButtonDualColorProperties", { { "disabledColor", 0x1e0397 }, { "enabledColor", 0x4800ff } } },
        { 11, "ButtonCenterFillProperties", { { "edgeColor", 0x1e0397 }, { "centerColor", 0x4800ff }, { "edgeWidth", 128 } } },
    };
    // The fixture's list lacks kinds 3, 9, 10 and 11, and pick would fail on them.
    editor.addStyleAvailable (allKinds);
    for (const auto& c : cases)
    {
        // The start must differ from the kind picked, or the combo box would not notify. So kind 1
        // starts from a gradient and the others from a solid colour.
        bind (c.kind == 1 ? linear() : solid (10));
        pick (c.kind);
        const auto properties = propertiesOf (edited);
        EXPECT_TRUE (properties.hasType (c.nodeType)) << c.kind;
        // The count catches a property left over from the old kind, which the checks by name below
        // would miss.
        EXPECT_EQ (properties.getNumProperties(), static_cast<int> (c.properties.size())) << c.kind;
        for (const auto& [name, value] : c.properties)
            EXPECT_EQ (static_cast<int> (properties[name]), value) << c.kind << " " << name;
    }
}

TEST_F (StyleEditor, EdgeColorShowsBackgroundAboveEdgeWithoutAWidthRow)
{
    bind (solid (10));
    pick (6);
    EXPECT_EQ (shownRows(), (std::vector<juce::String> { "Background", "Edge" }));
    // The width has no row, yet the pick still writes its default of 1.
    EXPECT_EQ (static_cast<int> (propertiesOf (edited)["edgeWidth"]), 1);
}

TEST_F (StyleEditor, SlidersSpanTheirDescriptorsInSteps)
{
    bind (linear());
    // The two ranges are those of a signed and an unsigned byte, the types in which solid takes
    // value and time.
    const std::tuple<juce::Slider*, double, double> sliders[] {
        { &editor.getBrightnessItem().getSlider(), -128, 127 },
        { &editor.getDurationItem().getSlider(), 0, 255 },
    };
    for (const auto& [slider, low, high] : sliders)
    {
        EXPECT_EQ (slider->getMinimum(), low);
        EXPECT_EQ (slider->getMaximum(), high);
        EXPECT_EQ (slider->getInterval(), 1.0);
    }
    // The angle row comes third, after the two colour rows. The cast gives null if another type of
    // row stands there, and the assertion then ends the test.
    auto* angle = dynamic_cast<SliderItem*> (editor.getCurrentPanel()->getChildComponent (2));
    ASSERT_NE (angle, nullptr);
    EXPECT_EQ (angle->getLabel().getText(), "Grad angle");
    EXPECT_EQ (angle->getSlider().getMinimum(), -90.0);
    EXPECT_EQ (angle->getSlider().getMaximum(), 90.0);
}

TEST_F (StyleEditor, IntensityEditReachesExtrasInTheSameUndoStep)
{
    const auto second = solid (40, 1, 2);
    const auto third = linear();
    bind (solid (10, 12, 34));
    editor.addExtraValueTrees (second, false);
    editor.addExtraValueTrees (third, true);

    undo.beginNewTransaction();
    editor.getBrightnessItem().getSlider().setValue (50, juce::sendNotificationSync);
    EXPECT_EQ (intensity (edited, "value"), 50);
    // The braces copy handles and not nodes, so the loop reads the very trees the editor wrote to.
    for (const auto& extra : { second, third })
    {
        EXPECT_EQ (intensity (extra, "value"), 50);
        // Only the brightness was moved, yet the first extra goes from time 2 to 34, because value
        // and time are copied together.
        EXPECT_EQ (intensity (extra, "time"), 34) << "both values are copied";
    }
    EXPECT_TRUE (propertiesOf (third).hasType ("LinearGradientProperties")) << "an intensity edit copies no properties";

    undo.undo();
    // One undo must restore all three trees, so the copies into the extras share the transaction
    // of the edit.
    EXPECT_TRUE (edited.isEquivalentTo (solid (10, 12, 34)));
    EXPECT_TRUE (second.isEquivalentTo (solid (40, 1, 2)));
    EXPECT_TRUE (third.isEquivalentTo (linear()));
}

TEST_F (StyleEditor, ColourEditCopiesPropertiesToTheSameKindAndTheWholeStyleToAnother)
{
    const auto sameKind = solid (40, 1, 2);
    const auto otherKind = linear();
    bind (solid (10, 12, 34));
    editor.addExtraValueTrees (sameKind, false);
    editor.addExtraValueTrees (otherKind, false);

    undo.beginNewTransaction();
    colourRow ("Color").setColour (juce::Colour (0xff123456));
    EXPECT_EQ (static_cast<int> (propertiesOf (edited)["color"]), 0x123456);
    EXPECT_EQ (static_cast<int> (propertiesOf (sameKind)["color"]), 0x123456);
    // The extra keeps its own value of 1, while its colour has become that of the edited style.
    EXPECT_EQ (intensity (sameKind, "value"), 1) << "same kind: only the properties";
    EXPECT_TRUE (otherKind.isEquivalentTo (edited)) << "another kind: the whole style";

    undo.undo();
    EXPECT_TRUE (edited.isEquivalentTo (solid (10, 12, 34)));
    EXPECT_TRUE (sameKind.isEquivalentTo (solid (40, 1, 2)));
    EXPECT_TRUE (otherKind.isEquivalentTo (linear()));
}

TEST_F (StyleEditor, KindChangeIsMirroredIntoEveryExtra)
{
    // Already of the kind picked below. The match is made against the new kind, so this extra
    // takes only the properties and keeps its intensity value of 4.
    const auto sameKindAfter = styleTree (Style::makeCircularGradientStyle ({ 1, 1, 1 }, { 2, 2, 2 }, 3, 4, 5));
    const auto otherKind = solid (40, 1, 2);
    bind (solid (10, 12, 34));
    editor.addExtraValueTrees (sameKindAfter, false);
    editor.addExtraValueTrees (otherKind, true);
    pick (4);
    EXPECT_TRUE (propertiesOf (sameKindAfter).isEquivalentTo (propertiesOf (edited)));
    EXPECT_EQ (intensity (sameKindAfter, "value"), 4);
    // A solid extra differs from the new kind and takes everything, so its value of 1 becomes 12.
    EXPECT_TRUE (otherKind.isEquivalentTo (edited));
}

TEST_F (StyleEditor, KindTheListDoesNotOfferKeepsTheListWhileTheRowsFollow)
{
    bind (solid (10));
    bind (styleTree (Style::makeSequencerGradientStyle ({ 1, 2, 3 }, { 4, 5, 6 }, 10, 20, -5, 7)));
    // Kind 3 is not on the list, so the box keeps its last text, while the rows are chosen from
    // the tree itself.
    EXPECT_EQ (editor.getStyleItem().getComboBox().getText(), "Solid Color");
    EXPECT_EQ (shownRows(), (std::vector<juce::String> { "Start", "End", "Grad angle" }));
    EXPECT_EQ (colourRow ("Start").getCurrentColour(), juce::Colour (0xff010203));
}

TEST_F (StyleEditor, AStyleOfNoEditableKindLeavesNoRowBoundToTheStyleShownBefore)
{
    // An empty style (as a fresh sequencer has) and a fader style.
    for (const auto& other : { styleTree (Style {}), styleTree (Style::makeFader1DStyle ({ 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 })) })
    {
        // Kept in its own handle, because the second bind points edited at another tree.
        const auto previous = solid (10);
        bind (previous);
        // Selected on purpose, so that the next bind has a selection to clear.
        colourRow ("Color").setSelected (true);
        bind (other);

        EXPECT_EQ (editor.getCurrentPanel(), nullptr);
        // Only the list and the two intensity rows remain, 30 pixels each.
        EXPECT_EQ (editor.getTotalHeight(), 3 * 30);
        for (auto* row : editor.colorSelectorItems)
        {
            EXPECT_FALSE (row->getBoundTree().isValid()) << row->getLabel().getText();
            EXPECT_FALSE (row->isSelected()) << row->getLabel().getText();
            // With no tree bound, setting a colour must not reach the style shown before.
            row->setColour (juce::Colour (0xff123456));
        }
        EXPECT_TRUE (previous.isEquivalentTo (solid (10)));
    }
}

TEST_F (StyleEditor, OnlyTheKindOnShowIsBoundAndOnlyToTheStyleOnShow)
{
    const auto first = linear();
    bind (first);
    bind (solid (10));

    for (auto* row : editor.colorSelectorItems)
    {
        // Compares addresses: only the row found for the current style may be bound.
        if (row != &colourRow ("Color"))
        {
            EXPECT_FALSE (row->getBoundTree().isValid()) << row->getLabel().getText();
        }
    }

    // Nothing the first style does reaches the editor any more.
    int heard = 0;
    struct Listener : ColorSelectorItemListener
    {
        int& count;
        explicit Listener (int& c)
            : count (c) {}
        void colorSelectorItemChanged (ColorSelectorItem*) override { ++count; }
    } listener { heard };
    for (auto* row : editor.colorSelectorItems)
        row->addColorSelectorItemListener (&listener);
    // Written straight into the tree, so a row still listening to the old style would raise the
    // count.
    propertiesOf (first).setProperty ("startColor", 0x445566, nullptr);
    EXPECT_EQ (heard, 0);
    // The listener is a local and ends before the editor, so it must be removed or the rows would
    // keep a dangling pointer.
    for (auto* row : editor.colorSelectorItems)
        row->removeColorSelectorItemListener (&listener);
}

TEST_F (StyleEditor, UndoingAWholeStyleCopyBringsTheEditorBackToTheRestoredNodes)
{
    // C is edited with E following; E, of another kind, takes C's whole style.
    auto other = styleTree (Style::makeRectangularGradientStyle ({ 1, 2, 3 }, { 4, 5, 6 }, 127, 29, 8));
    bind (solid (10, 12, 34));
    editor.addExtraValueTrees (other, false);
    undo.beginNewTransaction();
    colourRow ("Color").setColour (juce::Colour (0xff123456));
    ASSERT_TRUE (propertiesOf (other).hasType ("SolidColorProperties"));

    // E alone, then undo: E's own nodes come back under its "Style" node.
    editor.clearExtraValueTrees();
    bind (other);
    // Undo swaps the child nodes below the "Style" node the editor is bound to. Binding wrote
    // nothing, so the colour edit with its copy is still the last step.
    undo.undo();
    ASSERT_TRUE (propertiesOf (other).hasType ("RectangularGradientProperties"));

    EXPECT_EQ (editor.getStyleItem().getComboBox().getText(), "Rectangular Gradient");
    EXPECT_EQ (shownRows(), (std::vector<juce::String> { "Center", "Edge" }));
    EXPECT_EQ (editor.getBrightnessItem().getSlider().getValue(), 29.0);
    // This edit and the colour below must land in the restored nodes. A row left on the removed
    // ones would change a detached tree, and other would keep its old values.
    editor.getBrightnessItem().getSlider().setValue (77, juce::sendNotificationSync);
    EXPECT_EQ (intensity (other, "value"), 77);
    colourRow ("Center").setColour (juce::Colour (0xff0a0b0c));
    EXPECT_EQ (static_cast<int> (propertiesOf (other)["centerColor"]), 0x0a0b0c);
}
} // namespace style_panel_tests
