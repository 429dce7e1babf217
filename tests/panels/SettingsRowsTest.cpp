/*
 * Checks the settings rows that edit a property of a ValueTree node: what a row shows, what a user
 * edit writes, and which callbacks and undo steps follow. The tree tests store values in the
 * fixture's node, bind a row to it, act on the row's own control and read the node back. Binding
 * comes before any edit, because the bind helper expects an empty undo history and a callback
 * count of zero. Where an effect may arrive by message, the loop is run for 20 ms before the
 * check. The last two tests need no tree and look at row heights and at the text-to-value option
 * lists.
 */
#include "app/SyntheticMouse.h"

#include <panels/SettingsPanelHelpers.h>

#include <gtest/gtest.h>

namespace settings_rows_tests
{
// Googletest builds a new fixture for each test, so node, history and counter start fresh. The
// rows are locals of the test bodies and hold the addresses of these descriptors, which outlive
// them.
struct RowFixture : ::testing::Test
{
    PropertyHolder<juce::uint8> level { "level", 0, 100, "Level" };
    PropertyHolder<juce::uint8> low { "low", 0, 127, "Low" };
    PropertyHolder<juce::uint8> high { "high", 0, 127, "High" };
    PropertyHolder<bool> disabled { "disabled", false, true, "Disabled" };
    PropertyHolder<juce::uint32> colour { "color", 0, 0xffffffffu, "Colour" };

    juce::ValueTree node { "Node" };
    juce::UndoManager undo;
    int propertyCalls = 0;

    /** Binds a row the way a page does when it loads an element, and checks
        that binding alone changed nothing in the tree. */
    void bind (ItemComponent& row)
    {
        // A plain ValueTree copy would share the node and compare equal to itself whatever the row
        // wrote, so a deep copy is needed.
        const auto before = node.createCopy();
        // Set before the row gets its tree, so that a call made during binding is counted too.
        row.onPropertyChange = [this] (juce::ValueTree&, const juce::Identifier&) { ++propertyCalls; };
        row.setPropertyCallback (node, &undo);
        // Lets posted updates arrive, so that a late write is caught by the checks below.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_TRUE (node.isEquivalentTo (before));
        EXPECT_FALSE (undo.canUndo());
        EXPECT_EQ (propertyCalls, 0);
    }
};

using SettingsRows = RowFixture;

TEST_F (SettingsRows, ListRowShowsStoredValueAndWritesPickWithUndo)
{
    ListSelectorItem row ("Orientation", &level, ItemComponent::Type::main);
    row.addItems (SettingsPanelUtils::orientationListItems);
    // Stored without an undo manager. Otherwise bind would find an undo step and fail.
    node.setProperty ("level", 1, nullptr);
    bind (row);
    EXPECT_EQ (row.getComboBox().getText(), "180 deg");

    // A value that no item carries keeps the previous selection.
    node.setProperty ("level", 7, nullptr);
    EXPECT_EQ (row.getComboBox().getText(), "180 deg");

    int callbackValue = -1;
    row.setValueChangedCallback ([&] (const juce::String&, const int& value) { callbackValue = value; });
    // The synchronous notification runs the row's handlers before the call returns, so the node
    // can be read at once.
    row.getComboBox().setSelectedId (2, juce::sendNotificationSync); // "90 deg"
    EXPECT_EQ (static_cast<int> (node["level"]), 2);
    EXPECT_EQ (callbackValue, 2);
    EXPECT_EQ (propertyCalls, 1);
    // Undo brings back 7, the value that no item carries, and not the 1 that the box still showed
    // when the pick was made.
    undo.undo();
    EXPECT_EQ (static_cast<int> (node["level"]), 7);
}

TEST_F (SettingsRows, ListRowWithDoNotSetFlagOnlyReportsThePick)
{
    ListSelectorItem row ("Orientation", &level, ItemComponent::Type::main);
    row.addItems (SettingsPanelUtils::orientationListItems);
    // The node never gets a "level" here, so its absence after the pick proves that nothing was
    // written, not even a default.
    row.setDoNotSetValueOnSelectorChangeFlag (true);
    bind (row);

    int callbackValue = -1;
    row.setValueChangedCallback ([&] (const juce::String&, const int& value) { callbackValue = value; });
    row.getComboBox().setSelectedId (2, juce::sendNotificationSync); // "90 deg"
    EXPECT_EQ (callbackValue, 2);
    EXPECT_FALSE (node.hasProperty ("level"));
    EXPECT_EQ (propertyCalls, 0);
}

TEST_F (SettingsRows, ListRowWithoutItemsTakesTheDescriptorRange)
{
    PropertyHolder<juce::int8> offset { "offset", -2, 2, "Offset" };
    ListSelectorItem row ("Offset", &offset, ItemComponent::Type::main);
    // Both ends count: from -2 to 2 makes 2 + 2 + 1 = 5 items, with ids up to 5. The assertion
    // ends the test before front() and back() could be called on an empty list.
    ASSERT_EQ (row.getItems().size(), 5u);
    EXPECT_EQ (row.getItems().front().text, "-2");
    EXPECT_EQ (row.getItems().back().id, 5);
}

TEST_F (SettingsRows, SliderRowFollowsTheTreeAndWritesOnlyUserEditsClamped)
{
    SliderItem row ("Level", &level, ItemComponent::Type::main);
    row.setBounds (0, 0, 300, 30);
    node.setProperty ("level", 40, nullptr);
    bind (row);
    EXPECT_EQ (row.getSlider().getValue(), 40.0);

    // A change from outside moves the slider but is no user edit, so the callback count must stay
    // at zero.
    node.setProperty ("level", 55, nullptr);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (row.getSlider().getValue(), 55.0);
    EXPECT_EQ (propertyCalls, 0);

    row.getSlider().setValue (80.0, juce::sendNotificationSync);
    EXPECT_EQ (static_cast<int> (node["level"]), 80);
    EXPECT_EQ (propertyCalls, 1);
    EXPECT_EQ (row.getValueLabel().getText(), "80");
    // 40 and 55 were set without the undo manager, so the only step on record is the edit from 55
    // to 80.
    undo.undo();
    EXPECT_EQ (static_cast<int> (node["level"]), 55);
}

TEST_F (SettingsRows, ArrowKeysStepTheSliderUnlessAModifierIsHeld)
{
    SliderItem row ("Level", &level, ItemComponent::Type::main);
    node.setProperty ("level", 10, nullptr);
    bind (row);

    // False hands the key on to other handlers. Had this press moved the slider as well, the value
    // below would be 12 and not 11.
    EXPECT_FALSE (row.keyPressed (juce::KeyPress (juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_TRUE (row.keyPressed (juce::KeyPress (juce::KeyPress::rightKey)));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (static_cast<int> (node["level"]), 11);
}

TEST_F (SettingsRows, DoubleSliderShowsStoredRangeWithoutRewritingIt)
{
    DoubleSliderItem row ("Range", &low, &high, ItemComponent::Type::main);
    row.setBounds (0, 0, 300, 30);
    // The slider starts at 0 to 50, below the stored 60 to 127. If the minimum were set alone
    // first, it would be limited to 50, so this start shows whether both ends arrive intact.
    row.getSlider().setMinAndMaxValues (0.0, 50.0, juce::dontSendNotification);

    node.setProperty ("low", 60, nullptr);
    node.setProperty ("high", 127, nullptr);
    bind (row);
    EXPECT_EQ (row.getSlider().getMinValue(), 60.0);
    EXPECT_EQ (row.getSlider().getMaxValue(), 127.0);

    // A minimum above the maximum is valid for gestures: selecting must keep it.
    juce::ValueTree inverted ("Node");
    inverted.setProperty ("low", 100, nullptr).setProperty ("high", 20, nullptr);
    // Assignment makes node refer to a different tree, so the second bind moves the row from one
    // node to another and checks again that nothing is written.
    node = inverted;
    bind (row);
    EXPECT_EQ (static_cast<int> (node["low"]), 100);
    EXPECT_EQ (static_cast<int> (node["high"]), 20);
}

TEST_F (SettingsRows, DoubleSliderWritesTheEndThatMovedAndKeysMoveTheLastDraggedThumb)
{
    DoubleSliderItem row ("Range", &low, &high, ItemComponent::Type::main);
    node.setProperty ("low", 10, nullptr).setProperty ("high", 90, nullptr);
    bind (row);

    // The last argument forbids pushing the other thumb, so only the upper end can change here.
    row.getSlider().setMaxValue (100.0, juce::sendNotificationSync, false);
    EXPECT_TRUE (row.isMaxMovedLast());
    EXPECT_EQ (static_cast<int> (node["high"]), 100);
    EXPECT_EQ (propertyCalls, 1);

    // The maximum moved last, so the key takes it from 100 to 99.
    row.keyPressed (juce::KeyPress (juce::KeyPress::leftKey));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (static_cast<int> (node["high"]), 99);

    // Now the minimum is the last one moved: the key takes it from 20 to 21 while the upper end
    // stays at 99.
    row.getSlider().setMinValue (20.0, juce::sendNotificationSync, false);
    EXPECT_FALSE (row.isMaxMovedLast());
    row.keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (static_cast<int> (node["low"]), 21);
    EXPECT_EQ (static_cast<int> (node["high"]), 99);
}

TEST_F (SettingsRows, WheelOverANumericRowScrollsThePageAndWritesNothing)
{
    // A page that scrolls, with a numeric row and a row with end texts,
    // whose wheel stays on.
    SliderItem numeric ("Level", &level, ItemComponent::Type::main);
    NonNumericSliderItem ends ("Level", "Off", "Full", &level, ItemComponent::Type::main);
    juce::Component column;
    juce::Viewport page;
    column.setSize (300, 600);
    numeric.setBounds (0, 0, 300, 30);
    ends.setBounds (0, 30, 300, 30);
    column.addAndMakeVisible (numeric);
    column.addAndMakeVisible (ends);
    // False leaves ownership with the test, since column is a local. The page is declared after it
    // and so is destroyed first.
    page.setViewedComponent (&column, false);
    // The column is 600 high and the page 100, which leaves 500 pixels to scroll.
    page.setBounds (0, 0, 300, 100);

    node.setProperty ("level", 40, nullptr);
    bind (numeric);
    turnWheelOver (numeric.getSlider(), numeric.getSlider().getLocalBounds().getCentre(), -1.0f);
    EXPECT_EQ (static_cast<int> (node["level"]), 40);
    EXPECT_FALSE (undo.canUndo());
    EXPECT_GT (page.getViewPositionY(), 0);

    // A tree of its own keeps this row's writes away from the node that the numeric row still
    // edits.
    juce::ValueTree other ("Node");
    other.setProperty ("level", 40, nullptr);
    ends.setPropertyCallback (other, &undo);
    // Back to the top, so that a position of 0 after the next turn proves the page did not scroll.
    page.setViewPosition (0, 0);
    turnWheelOver (ends.getSlider(), ends.getSlider().getLocalBounds().getCentre(), -1.0f);
    EXPECT_LT (static_cast<int> (other["level"]), 40);
    EXPECT_EQ (page.getViewPositionY(), 0);
}

TEST_F (SettingsRows, InvertedCheckboxShowsAndWritesTheNegation)
{
    CheckboxItem row ("Enabled", &disabled, ItemComponent::Type::main);
    // Set before binding, so that the stored 0 already shows as a ticked box.
    row.invert = true;
    int reported = -1;
    row.valueChangedCallback = [&] (const juce::String&, const int& value) { reported = value; };
    node.setProperty ("disabled", 0, nullptr);
    bind (row);
    EXPECT_TRUE (row.getToggleButton().getToggleState());

    // The state is set silently and the handler called by hand, so one simulated click gives
    // exactly one write.
    row.getToggleButton().setToggleState (false, juce::dontSendNotification);
    row.buttonClicked (&row.getToggleButton());
    EXPECT_EQ (static_cast<int> (node["disabled"]), 1);
    // The callback gets the state as shown, the node its negation: unticked reports 0 and stores
    // 1.
    EXPECT_EQ (reported, 0);

    row.getToggleButton().setToggleState (true, juce::dontSendNotification);
    row.buttonClicked (&row.getToggleButton());
    EXPECT_EQ (static_cast<int> (node["disabled"]), 0);
    EXPECT_EQ (reported, 1);
}

TEST_F (SettingsRows, ColourRowShowsOpaqueColourAndWritesOnlyColourBits)
{
    struct Counter : ColorSelectorItemListener
    {
        int calls = 0;
        void colorSelectorItemChanged (ColorSelectorItem*) override { ++calls; }
    } counter;

    ColorSelectorItem row ("Colour", &colour, ItemComponent::Type::main);
    row.addColorSelectorItemListener (&counter);
    node.setProperty ("color", 0x123456, nullptr);
    bind (row);
    EXPECT_EQ (row.getCurrentColour().getARGB(), 0xff123456u);
    // Binding itself notifies colour listeners once, though it does not count as a property
    // change.
    EXPECT_EQ (counter.calls, 1);

    row.setColour (juce::Colour (0x80abcdefu));
    // The alpha 0x80 is dropped: 0x80abcdef is stored as 0xabcdef.
    EXPECT_EQ (static_cast<juce::int64> (node["color"]), 0xabcdef);
    EXPECT_EQ (counter.calls, 2);
    EXPECT_EQ (propertyCalls, 1);
}

TEST (SettingsRowsLayout, HiddenRowsAndWarningsCollapse)
{
    CheckboxItem row ("Enabled", nullptr, ItemComponent::Type::main);
    EXPECT_EQ (row.getTotalHeight(), 30);
    row.showItemComponent (false);
    EXPECT_EQ (row.getTotalHeight(), 0);

    WarningComponent warning;
    warning.setText ("one");
    EXPECT_EQ (warning.getTotalHeight(), 44);
    warning.setText ("one\ntwo\nthree");
    // Two more lines add 24 pixels, 12 for each: 44 + 24 = 68.
    EXPECT_EQ (warning.getTotalHeight(), 68);
    warning.setShow (false);
    EXPECT_EQ (warning.getTotalHeight(), 0);
}

TEST (SettingsOptionLists, TextsMapToStoredValues)
{
    using namespace SettingsPanelUtils;
    struct Case
    {
        const ListItems* list;
        std::size_t count;
        std::string text;
        int value;
    };

    // Text and value need not agree: octave "4" is stored as 6 and layout "1" as 0, while channel
    // count "15" is stored as 15.
    const Case cases[] = {
        { &orientationListItems, 4, "90 deg", 2 },
        { &octaveListItems, 11, "4", 6 },
        { &midiNbChannelsListItems, 15, "15", 15 },
        { &pcPresetListItems, 3, "Project Change", 2 },
        { &layoutNumberListItems, 8, "1", 0 },
        { &projectNumberListItems, 8, "8", 7 },
    };

    for (const auto& c : cases)
    {
        ASSERT_EQ (c.list->size(), c.count) << c.text;
        const auto found = std::find_if (c.list->begin(), c.list->end(), [&] (const auto& item) { return item.first == c.text; });
        // Stops before the end iterator would be dereferenced below.
        ASSERT_NE (found, c.list->end()) << c.text;
        EXPECT_EQ (found->second, c.value) << c.text;
    }

    EXPECT_EQ (midiNbChannelsListItems.front().second, 1);
}
} // namespace settings_rows_tests
