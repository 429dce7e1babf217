/*
 * Binds the multi-select rows to hand-made properties, moves their JUCE widgets and checks both
 * what the rows show and what they write. A Selection builds the nodes and joins them in one
 * CommonProperty; a row gets pointers to that property and its undo manager, so the Selection has
 * to outlive the row. ValueTree copies share their data, so a write through the row can be read
 * back with values(). Most steps run synchronously, but clicks, key presses and the colour picker
 * are followed by a short run of the message loop before the result is read.
 */
#include "ElementTrees.h"

#include <panels/MultiSelectItems.h>
#include <tree/ValueTreeStruct_v1.h>

#include <gtest/gtest.h>

namespace multi_select_items_tests
{
using element_trees::node;

/** Hand-made nodes of one type, each holding its own value of a property,
    joined into one common property as the property set would join them. */
struct Selection
{
    // Without an id the property takes the holder's own identifier. With one, the values are
    // stored under that name while the holder stays the same, which gives a property whose name
    // and descriptor do not belong together.
    Selection (const char* type, PropertyHolderBase& holder, std::initializer_list<juce::var> values, const char* id = nullptr)
    {
        // This has to come before the loop, because each node stores its value under
        // property.propertyId.
        property.propertyId = id != nullptr ? juce::Identifier (id) : holder.getProperty();
        property.holder = &holder;

        for (const auto& value : values)
            property.nodes.push_back (node (type, { { property.propertyId.toString().toRawUTF8(), value } }));
    }

    // Reads each node afresh through the holder, in the order the values were given, so the result
    // tells what the trees hold and not what a row displays.
    std::vector<juce::int64> values() const
    {
        std::vector<juce::int64> result;

        for (const auto& n : property.nodes)
            result.push_back (property.holder->getValueIntFromTree (n));

        return result;
    }

    CommonProperty property;
    juce::UndoManager undo;
};

using CC = vt_struct::v1::CCAttributesBaseInterface;

// Calling setBounds makes JUCE call the row's resized, so the children can be placed without a
// window on screen.
template <typename Row>
void layOut (Row& row)
{
    row.setBounds (0, 0, 300, 30);
}

//==============================================================================
TEST (MultiSelectSliderItem, ShowsMixedAndWritesAMoveToEveryElementWithUndo)
{
    // Two nodes agree and the third does not, which is enough to make the selection mixed.
    Selection s ("CCAttributesBase", CC::propIntensity, { 5, 5, 9 });
    MultiSelectSliderItem row;
    layOut (row);
    row.setProperty (&s.property, &s.undo, {}, {}, {});
    // The thumb is moved without a notification, so nothing is written. It now stands at 40, a
    // value no node holds, and the refresh must leave it there.
    row.getSlider().setValue (40.0, juce::dontSendNotification);
    row.updateFromProperty();

    EXPECT_EQ (row.getValueLabel().getText(), "Mixed");
    EXPECT_EQ (row.getSlider().getValue(), 40.0) << "a mixed selection leaves the thumb where it was";

    // The transaction starts just before the move, so the single undo below takes back the three
    // writes together and brings back 5, 5 and 9, not one shared value.
    s.undo.beginNewTransaction();
    row.getSlider().setValue (7.0, juce::sendNotificationSync);
    EXPECT_EQ (s.values(), (std::vector<juce::int64> { 7, 7, 7 }));
    EXPECT_EQ (row.getValueLabel().getText(), "7");

    s.undo.undo();
    EXPECT_EQ (s.values(), (std::vector<juce::int64> { 5, 5, 9 }));
}

TEST (MultiSelectSliderItem, ReadOutUsesTheFormatterAndEndTextsReplaceIt)
{
    Selection s ("CCAttributesBase", CC::propIntensity, { 3, 3 });
    const auto formatter = [] (int v)
    { return "v" + std::to_string (v); };

    MultiSelectSliderItem formatted;
    layOut (formatted);
    formatted.setProperty (&s.property, &s.undo, {}, {}, formatter);
    EXPECT_EQ (formatted.getValueLabel().getText(), "v3");
    // The notification runs the row's own change handling, so the read-out must follow without a
    // call to updateFromProperty: 12 becomes "v12".
    formatted.getSlider().setValue (12.0, juce::sendNotificationSync);
    EXPECT_EQ (formatted.getValueLabel().getText(), "v12");

    MultiSelectSliderItem labelled;
    // The same property is bound to a second row, now with end texts and no formatter. The texts
    // take the place of the value label.
    labelled.setProperty (&s.property, &s.undo, "Low", "High", {});
    layOut (labelled);
    EXPECT_FALSE (labelled.getValueLabel().isVisible());
    EXPECT_TRUE (labelled.getMinLabel().isVisible());
    EXPECT_EQ (labelled.getMinLabel().getText(), "Low");
    EXPECT_EQ (labelled.getMaxLabel().getText(), "High");
    // The end label has the slider's size and lies 10 pixels higher, so the two overlap instead of
    // sharing the row's height.
    EXPECT_EQ (labelled.getMinLabel().getBounds(), labelled.getSlider().getBounds().translated (0, -10));
}

TEST (MultiSelectSliderItem, CaptionComesFromTheRegistryOrTheIdentifier)
{
    // Both selections use the same holder and differ just in the identifier. The first gets its
    // configured caption "Strength"; the second has no entry and falls back to its identifier,
    // split before the capitals.
    Selection configured ("CCAttributesBase", CC::propIntensity, { 1 });
    Selection unconfigured ("CCAttributesBase", CC::propIntensity, { 1 }, "noteVelocityCurve");

    MultiSelectSliderItem a, b;
    // The undo manager may be null here, as nothing is written.
    a.setProperty (&configured.property, nullptr, {}, {}, {});
    b.setProperty (&unconfigured.property, nullptr, {}, {}, {});
    EXPECT_EQ (a.getNameLabel().getText(), "Strength");
    EXPECT_EQ (b.getNameLabel().getText(), "note Velocity Curve");
}

//==============================================================================
struct DoubleSliderFixture : ::testing::Test
{
    Selection low { "CCAttributesBase", CC::propMinValue, { 20, 20, 20 } };
    Selection high { "CCAttributesBase", CC::propMaxValue, { 100, 100, 100 } };
    // Refers to the manager inside low, so writes to both ends land in one undo history. low must
    // be declared first, since members are built in order of declaration.
    juce::UndoManager& undo = low.undo;
    MultiSelectDoubleSliderItem row;

    // Kept apart from the set-up, so a test can change the nodes before the row reads them for the
    // first time.
    void bind()
    {
        layOut (row);
        row.setProperties (&low.property, &high.property, &undo, "Min/Max", {}, 1.0);
    }
};

TEST_F (DoubleSliderFixture, ShowsEachEndAndPutsAMixedEndAtItsLimit)
{
    bind();
    EXPECT_EQ (row.getSlider().getMinValue(), 20.0);
    EXPECT_EQ (row.getSlider().getMaxValue(), 100.0);
    EXPECT_EQ (row.getMinValueLabel().getText(), "20");
    EXPECT_EQ (row.getMaxValueLabel().getText(), "100");

    // The node is changed directly and not through the row, so the row has to be told to read
    // again. The lower values are then 20, 30, 20 and have no common value.
    low.property.holder->setValueIntToTree (low.property.nodes[1], 30, nullptr, false);
    row.updateFromProperty();
    // The lower thumb goes to 0, the bottom of the range, while the upper end still agrees and
    // stays at 100.
    EXPECT_EQ (row.getSlider().getMinValue(), 0.0);
    EXPECT_EQ (row.getSlider().getMaxValue(), 100.0);
}

TEST_F (DoubleSliderFixture, WritesOnlyTheEndThatMovedSoAMixedEndIsKept)
{
    low.property.holder->setValueIntToTree (low.property.nodes[1], 30, nullptr, false);
    bind();
    // The rest depends on this: the thumb stands at 0, which no node holds. If moving the upper
    // thumb wrote both ends, that 0 would replace 20, 30 and 20.
    ASSERT_EQ (row.getSlider().getMinValue(), 0.0);

    undo.beginNewTransaction();
    // The last argument forbids JUCE to push the other thumb along, so just the upper end moves.
    row.getSlider().setMaxValue (90.0, juce::sendNotificationSync, false);
    EXPECT_EQ (high.values(), (std::vector<juce::int64> { 90, 90, 90 }));
    EXPECT_EQ (low.values(), (std::vector<juce::int64> { 20, 30, 20 })) << "the mixed lower end is not overwritten with the range limit";

    row.getSlider().setMinValue (10.0, juce::sendNotificationSync, false);
    EXPECT_EQ (low.values(), (std::vector<juce::int64> { 10, 10, 10 }));
    EXPECT_EQ (high.values(), (std::vector<juce::int64> { 90, 90, 90 }));

    // Both moves belong to the one transaction begun above, so a single undo restores the lower
    // and the upper values.
    undo.undo();
    EXPECT_EQ (low.values(), (std::vector<juce::int64> { 20, 30, 20 }));
    EXPECT_EQ (high.values(), (std::vector<juce::int64> { 100, 100, 100 }));
}

TEST_F (DoubleSliderFixture, ArrowKeysStepTheThumbThatMovedLast)
{
    bind();
    // Gives work posted by a key press 20 milliseconds to run before the values are read.
    const auto pump = []
    { juce::MessageManager::getInstance()->runDispatchLoopUntil (20); };

    EXPECT_TRUE (row.keyPressed (juce::KeyPress (juce::KeyPress::rightKey)));
    pump();
    EXPECT_EQ (low.values(), (std::vector<juce::int64> { 21, 21, 21 })) << "a fresh row steps its lower thumb";
    EXPECT_EQ (high.values(), (std::vector<juce::int64> { 100, 100, 100 }));

    // Moving the upper thumb makes it the target of the next arrow key: 80 steps to 79 and the
    // lower end stays at 21.
    row.getSlider().setMaxValue (80.0, juce::sendNotificationSync, false);
    EXPECT_TRUE (row.keyPressed (juce::KeyPress (juce::KeyPress::leftKey)));
    pump();
    EXPECT_EQ (high.values(), (std::vector<juce::int64> { 79, 79, 79 }));
    EXPECT_EQ (low.values(), (std::vector<juce::int64> { 21, 21, 21 }));

    // Returning false tells JUCE that the key was not used, so it can go on to the parent
    // component. An arrow with shift is refused like a letter.
    EXPECT_FALSE (row.keyPressed (juce::KeyPress (juce::KeyPress::leftKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FALSE (row.keyPressed (juce::KeyPress ('a')));
}

//==============================================================================
TEST (MultiSelectCheckboxItem, InvertedBoxShowsEnabledAndWritesTheStoredFlag)
{
    // The stored flag means disabled and the box is inverted by the third argument below, so a
    // stored 0 shows as ticked and unticking writes 1.
    Selection s ("PressureTune", vt_struct::v6::PressureTuneInterface::propDisabled, { 0, 0 });
    MultiSelectCheckboxItem row;
    int changes = 0;
    row.onChange = [&changes]
    { ++changes; };
    row.setProperty (&s.property, &s.undo, true);
    EXPECT_TRUE (row.getToggle().getToggleState());

    row.getToggle().setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (s.values(), (std::vector<juce::int64> { 1, 1 }));
    EXPECT_EQ (changes, 1);

    // One node goes back to 0 while the other keeps 1, which makes the selection mixed.
    s.property.holder->setValueIntToTree (s.property.nodes[0], 0, nullptr, false);
    row.updateFromProperty();
    EXPECT_FALSE (row.getToggle().getToggleState()) << "a mixed selection is unticked";

    // Ticking the box settles the mixed state, as both nodes receive 0.
    row.getToggle().setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (s.values(), (std::vector<juce::int64> { 0, 0 }));
}

//==============================================================================
TEST (MultiSelectListSelectorItem, ShowsMixedOrDashesAndWritesTheChosenValue)
{
    // Both nodes hold 4, which is in no item. They agree, so the box shows dashes and not "Mixed";
    // id 0 is how a ComboBox reports that nothing is selected.
    Selection s ("KeyAttributes", vt_struct::v6::KeyAttributesInterface::propMidiChannel, { 4, 4 });
    const MultiSelectItemList items { { "one", 1 }, { "two", 2 }, { "also two", 2 } };
    MultiSelectListSelectorItem row;
    row.setProperty (&s.property, &s.undo, items);
    EXPECT_EQ (row.getNameLabel().getText(), "Channel");
    EXPECT_EQ (row.getComboBox().getText(), "---");
    EXPECT_EQ (row.getComboBox().getSelectedId(), 0);

    // The nodes now hold 2 and 4. That one of them matches an item does not matter, since a mixed
    // selection has no value to look up.
    s.property.holder->setValueIntToTree (s.property.nodes[0], 2, nullptr, false);
    row.updateFromProperty();
    EXPECT_EQ (row.getComboBox().getText(), "Mixed");

    row.getComboBox().setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (s.values(), (std::vector<juce::int64> { 2, 2 }));
    row.updateFromProperty();
    EXPECT_EQ (row.getComboBox().getSelectedId(), 2) << "of two items with one value the first is shown";

    // With no value to write, a new list leaves the nodes alone. Their 2 is not among the new
    // items, so the text falls back to dashes.
    row.setItems ({ { "nine", 9 } }, std::nullopt);
    EXPECT_EQ (s.values(), (std::vector<juce::int64> { 2, 2 }));
    EXPECT_EQ (row.getComboBox().getText(), "---");

    // A value given with the list is written to both nodes, and the box then shows the matching
    // item.
    row.setItems ({ { "one", 1 } }, 1);
    EXPECT_EQ (s.values(), (std::vector<juce::int64> { 1, 1 }));
    EXPECT_EQ (row.getComboBox().getText(), "one");
}

//==============================================================================
struct ColourFixture : ::testing::Test
{
    Selection s { "AnimationEvent", vt_struct::v1::AnimationEventInterface::propColor, { 0x102030, 0x405060 } };
    // Owns the pickers in place of a box on screen, so a test decides when a picker is deleted.
    std::vector<std::unique_ptr<juce::Component>> launched;
    // Declared after the vector it fills, so it is destroyed before it.
    MultiSelectColorSelectorItem::ScopedPopUpLauncher launcher { [this] (std::unique_ptr<juce::Component> picker, juce::Rectangle<int>)
                                                                 { launched.push_back (std::move (picker)); } };
};

TEST_F (ColourFixture, MixedIsGreyAndAChosenColourIsWrittenWithoutAlpha)
{
    MultiSelectColorSelectorItem row;
    row.setProperty (&s.property, &s.undo);
    EXPECT_EQ (row.getSwatchColour(), juce::Colours::grey);
    EXPECT_EQ (row.getCurrentColor(), juce::Colours::grey);

    // The alpha of 0x80 is dropped: the nodes receive 0xabcdef, and the swatch shows that colour
    // fully opaque.
    row.setColor (juce::Colour (0x80abcdefu));
    EXPECT_EQ (s.values(), (std::vector<juce::int64> { 0xabcdef, 0xabcdef }));
    EXPECT_EQ (row.getSwatchColour(), juce::Colour (0xffabcdefu));
}

TEST_F (ColourFixture, PopUpPickerWritesItsChangesAndMayBeDeletedByItsBox)
{
    auto row = std::make_unique<MultiSelectColorSelectorItem>();
    row->setProperty (&s.property, &s.undo);
    // JUCE delivers triggerClick through the message queue, so the picker appears only after the
    // loop has run.
    row->getColourButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    ASSERT_EQ (launched.size(), 1u);
    auto* picker = dynamic_cast<juce::ColourSelector*> (launched.front().get());
    ASSERT_NE (picker, nullptr);
    EXPECT_EQ (row->getOpenPicker(), picker);
    EXPECT_EQ (s.values(), (std::vector<juce::int64> { 0x102030, 0x405060 })) << "opening the picker over a mixed selection writes nothing";

    // A ColourSelector announces its change asynchronously, so the loop must run before the nodes
    // hold the new colour.
    picker->setCurrentColour (juce::Colour (0xff112233u));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (s.values(), (std::vector<juce::int64> { 0x112233, 0x112233 }));

    // The box deletes the picker when dismissed; the row then holds nothing.
    launched.clear();
    EXPECT_EQ (row->getOpenPicker(), nullptr);
    row.reset();

    // A row deleted while its picker is open stops listening to it.
    auto other = std::make_unique<MultiSelectColorSelectorItem>();
    other->setProperty (&s.property, &s.undo);
    other->showColorPicker();
    other.reset();
    // The vector still owns this picker although its row is gone. The new colour must reach
    // neither the deleted row nor the nodes, which keep 0x112233.
    auto* orphan = dynamic_cast<juce::ColourSelector*> (launched.back().get());
    orphan->setCurrentColour (juce::Colour (0xff445566u));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (s.values(), (std::vector<juce::int64> { 0x112233, 0x112233 }));
}

TEST_F (ColourFixture, ATakenOverSwatchOpensNoPicker)
{
    MultiSelectColorSelectorItem row;
    row.setProperty (&s.property, &s.undo);
    row.setOpensOwnPicker (false);
    row.getColourButton().triggerClick();
    // Without this wait the list would be empty even if a picker were on its way, and the check
    // would prove nothing.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (launched.empty());
}

//==============================================================================
TEST (MultiSelectToggleButtonsBar, SplitsTheStripAndShowsTheClickedPage)
{
    // Locals are destroyed in reverse order, so the rows go before their page and the pages before
    // the bar that shows them.
    MultiSelectToggleButtonsBar bar;
    MultiSelectItemPanel pages[3];
    juce::Component rows[3];

    for (auto& row : rows)
        pages[1].addAndMakeVisible (row);

    // Each entry pairs a component with its height. The middle row is hidden and must not count
    // towards the page's height.
    pages[1].entries = { { &rows[0], 30 }, { &rows[1], 30 }, { &rows[2], 30 } };
    rows[1].setVisible (false);

    int changes = 0;
    // Set before the buttons are added, so the count of 1 further down also shows that adding
    // buttons reports no change.
    bar.onTabChanged = [&changes]
    { ++changes; };

    for (int i = 0; i < 3; ++i)
        bar.addButton ("T" + juce::String (i), &pages[i]);

    bar.setBounds (0, 0, 300, 200);
    // A margin of 5 on both sides leaves 290 of the 300 pixels; a third of that, in whole pixels,
    // is 96.
    EXPECT_EQ (bar.buttons[1]->getBounds(), juce::Rectangle<int> (5 + 96, 5, 96, 20));

    bar.setSelectedButton (1);
    EXPECT_EQ (changes, 1);
    EXPECT_EQ (bar.selectedIndex, 1);
    EXPECT_EQ (pages[1].getParentComponent(), &bar.content);
    EXPECT_EQ (bar.content.getBounds(), juce::Rectangle<int> (0, 30, 300, 170));
    EXPECT_FALSE (bar.buttons[0]->getToggleState());
    EXPECT_TRUE (bar.buttons[1]->getToggleState());
    // The strip takes 30 pixels and the two visible rows 30 each, 90 in all.
    EXPECT_EQ (bar.getTotalHeight(), 30 + 60);

    // The hidden middle row leaves no gap.
    EXPECT_EQ (rows[2].getBounds(), juce::Rectangle<int> (0, 30, 300, 30));

    // Three buttons have the indices 0 to 2, so 3 is ignored: the page stays and no change is
    // reported.
    bar.setSelectedButton (3);
    EXPECT_EQ (bar.selectedIndex, 1);
    EXPECT_EQ (changes, 1);
}
} // namespace multi_select_items_tests
