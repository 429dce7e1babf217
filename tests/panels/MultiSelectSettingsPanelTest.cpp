/*
 * Exercises a MultiSelectSettingsPanel as a user and the rest of an application would: elements
 * are loaded, values change either in the value trees or through a row's control, and then trees,
 * rows and layout are read back. Page pairs a panel with the undo manager its edits go through,
 * and turns a section key and a property identifier into the match key that its other helpers
 * take. Keys are looked up after a load, since the lookup reads what the panel built. Direct
 * stores bypass undo, so an undo in a test takes back only what a control did.
 */
#include "ElementTrees.h"
#include "app/SyntheticMouse.h"

#include <panels/MultiSelectSettingsPanel.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <sstream>

namespace multi_select_settings_panel_tests
{
/** Keys, note buttons, control-change buttons and both faders, in turn. */
juce::Array<juce::ValueTree> mixedGridElements (int count)
{
    juce::Array<juce::ValueTree> elements;

    // The integer division skips one index in six: i = 0 to 4 give 0 to 4, i = 5 to 9 give 6 to
    // 10, and i = 10 gives 12. An index that leaves 5 when divided by 6 is never asked for.
    for (int i = 0; i < count; ++i)
        elements.add (element_trees::sampleGridElement (i + i / 5));

    return elements;
}

juce::Array<juce::ValueTree> keys (int count)
{
    juce::Array<juce::ValueTree> elements;

    // Steps of six (0, 6, 12) stay at one position of the six-step cycle that mixedGridElements
    // walks, where the tests expect elements of one kind.
    for (int i = 0; i < count; ++i)
        elements.add (element_trees::sampleGridElement (6 * i));

    return elements;
}

juce::Array<juce::ValueTree> isoKeyboards (int count)
{
    juce::Array<juce::ValueTree> elements;

    // Steps of four give 0, 4, 8, so the argument always leaves 0 when divided by 4.
    for (int i = 0; i < count; ++i)
        elements.add (element_trees::keyboard (4 * i));

    return elements;
}

/** Collects what is written to the error stream while it exists. */
class ErrorOutput
{
public:
    // rdbuf installs the new buffer and returns the old one, so a single call both starts the
    // capture and saves what the destructor needs.
    ErrorOutput()
        : previous (std::cerr.rdbuf (captured.rdbuf())) {}
    // Runs before the members are destroyed, so the error stream never points at the buffer of a
    // dead string stream.
    ~ErrorOutput() { std::cerr.rdbuf (previous); }

    juce::String text() const { return captured.str(); }

private:
    // Must stay declared before previous: members are initialised in declaration order, and the
    // initialiser of previous already uses this stream's buffer.
    std::ostringstream captured;
    std::streambuf* previous;
};

struct Page
{
    // The panel gets its size here because layout checks need real bounds. The wheel test later
    // cuts the height to 300 so that the page has to scroll.
    explicit Page (MultiSelectPanelMode mode)
        : panel (mode) { panel.setBounds (0, 0, 400, 3000); }

    void load (const juce::Array<juce::ValueTree>& elements) { panel.loadElements (elements, &undo); }

    /** The match key of the property with this identifier whose control was
        made under this section key. */
    std::string keyOf (const std::string& sectionKey, const std::string& id) const
    {
        // The section has to match too, because identifiers such as "disabled" or "color" can
        // occur in several sections. The slash in front of the identifier keeps a longer name with
        // the same ending from matching.
        for (const auto& [key, section] : panel.getSectionKeys())
            if (section == sectionKey && key.ends_with ("/" + id))
                return key;

        // A fatal ASSERT works only in functions that return void, so the failure is recorded here
        // and an empty key goes back to the caller.
        ADD_FAILURE() << "no " << sectionKey << ":" << id;
        return {};
    }

    const CommonProperty& property (const std::string& matchKey) const
    {
        // The result refers to an entry of the panel's own set, so use it at once and look it up
        // again after a load or a rebuild.
        for (const auto& common : panel.getPropertySet().getCommonProperties())
            if (common.matchKey == matchKey)
                return common;

        // A reference has no null value to signal a miss, so an exception ends the test instead.
        throw std::runtime_error ("no common property " + matchKey);
    }

    /** Stores a value in one element without undo, as an edit elsewhere would. */
    void store (const std::string& matchKey, std::size_t element, juce::int64 value)
    {
        const auto& common = property (matchKey);
        // The null undo manager keeps this write out of the history. The element index follows the
        // order of the loaded elements, as the nodes do.
        common.holder->setValueIntToTree (common.nodes[element], value, nullptr, false);
    }

    void storeAll (const std::string& matchKey, juce::int64 value)
    {
        // The property is looked up afresh on each round, so no reference is held across a write
        // that the panel reacts to.
        for (std::size_t i = 0; i < property (matchKey).nodes.size(); ++i)
            store (matchKey, i, value);
    }

    std::vector<juce::int64> values (const std::string& matchKey) const
    {
        // There is one value per node, so comparing the result with a vector of a given length
        // also checks how many elements share the property.
        std::vector<juce::int64> result;
        const auto& common = property (matchKey);

        for (const auto& n : common.nodes)
            result.push_back (common.holder->getValueIntFromTree (n));

        return result;
    }

    template <typename Row>
    Row* row (const std::string& matchKey) const
    {
        // A missing control and a control of another class both end as null here. The expectation
        // below is not fatal, so the test carries on with that null pointer.
        auto* row = dynamic_cast<Row*> (panel.getControl (matchKey));
        EXPECT_NE (row, nullptr) << matchKey;
        return row;
    }

    // Declared before the panel and therefore destroyed after it: the panel is handed this
    // manager's address on every load.
    juce::UndoManager undo;
    MultiSelectSettingsPanel panel;
};

//==============================================================================
TEST (MultiSelectSettingsPanel, TitlesCountTheSelectionAndClearingKeepsThem)
{
    for (const int count : { 0, 1, 3, 200 })
    {
        SCOPED_TRACE (count);
        Page tune (MultiSelectPanelMode::Tune);
        Page style (MultiSelectPanelMode::Style);
        // Before the first load the mode stands in brackets and there is no count. A load changes
        // the form, even a load of zero elements.
        EXPECT_EQ (tune.panel.getTitle(), "Multi-Edit (TUNE)");

        const auto elements = mixedGridElements (count);
        tune.load (elements);
        style.load (elements);

        const auto suffix = " (" + juce::String (count) + " elements)";
        EXPECT_EQ (tune.panel.getTitle(), "Multi-Edit TUNE" + suffix);
        EXPECT_EQ (style.panel.getTitle(), "Multi-Edit STYLE" + suffix);
        EXPECT_EQ (tune.panel.getLayoutComponents().empty(), count == 0);
        EXPECT_EQ (style.panel.getLayoutComponents().empty(), count == 0);

        tune.panel.clear();
        EXPECT_TRUE (tune.panel.getLayoutComponents().empty());
        EXPECT_EQ (tune.panel.getContentComponent().getNumChildComponents(), 0);
        EXPECT_EQ (tune.panel.getPropertySet().getNumElements(), 0);
        // The title still gives the count of the last load although the set is already down to 0
        // elements, so clearing must not recompute it.
        EXPECT_EQ (tune.panel.getTitle(), "Multi-Edit TUNE" + suffix);
    }
}

TEST (MultiSelectSettingsPanel, AnEditReachesEveryElementOfMixedKindsWithUndoAndBothPagesFollow)
{
    Page tune (MultiSelectPanelMode::Tune);
    // A bare panel instead of a Page, because both panels must share one undo manager. It is
    // declared after tune, so it is gone before that manager is destroyed.
    MultiSelectSettingsPanel style (MultiSelectPanelMode::Style);
    const auto elements = mixedGridElements (200);
    tune.load (elements);
    style.loadElements (elements, &tune.undo);

    const auto channel = tune.keyOf ("KeyAttributes", "midiChannel");
    auto* list = tune.row<MultiSelectListSelectorItem> (channel);
    ASSERT_NE (list, nullptr);
    EXPECT_EQ (list->getNameLabel().getText(), "Channel");

    // One element out of 200 now differs, which is enough for the row to read "Mixed".
    tune.store (channel, 17, 9);
    EXPECT_EQ (list->getComboBox().getText(), "Mixed") << "an edit elsewhere refreshes the row";

    tune.undo.beginNewTransaction();
    // Item ids start at 1 while stored channels start at 0, so id 5 shows "5" and stores 4. A JUCE
    // combo box keeps id 0 for "nothing selected".
    list->getComboBox().setSelectedId (5, juce::sendNotificationSync);
    EXPECT_EQ (tune.values (channel), std::vector<juce::int64> (200, 4));
    EXPECT_EQ (list->getComboBox().getText(), "5");

    // A single undo must restore all 200 elements, so the edit has to fit in one transaction.
    // Element 17 returns to its own 9 and not to a common value.
    tune.undo.undo();
    EXPECT_EQ (tune.values (channel)[17], 9);
    EXPECT_EQ (list->getComboBox().getText(), "Mixed");

    // The appearance page shows the colour of the finger animation, grey while the elements differ.
    const auto colourKeys = style.getSectionKeys();
    // This panel has no Page around it, so the search that keyOf does is written out here.
    const auto click = std::find_if (colourKeys.begin(), colourKeys.end(), [] (const auto& entry)
                                     { return entry.second == "AnimationClick" && entry.first.ends_with ("/color"); });
    ASSERT_NE (click, colourKeys.end());
    auto* colour = dynamic_cast<MultiSelectColorSelectorItem*> (style.getControl (click->first));
    ASSERT_NE (colour, nullptr);
    tune.store (click->first, 0, 0x123456);
    EXPECT_EQ (colour->getSwatchColour(), juce::Colours::grey);
}

TEST (MultiSelectSettingsPanel, StylePageFeedsItsPickerToTheClickedColourRowOnly)
{
    std::vector<std::unique_ptr<juce::Component>> launched;
    // Catches any pop-up picker a colour row would open while this object lives. The vector must
    // be declared first, since the callback stores into it by reference.
    MultiSelectColorSelectorItem::ScopedPopUpLauncher launcher ([&launched] (std::unique_ptr<juce::Component> picker, juce::Rectangle<int>)
                                                                { launched.push_back (std::move (picker)); });
    Page style (MultiSelectPanelMode::Style);
    style.load (keys (3));

    const auto colourKey = style.keyOf ("AnimationClick", "color");
    const auto before = style.values (colourKey);
    // Calls the listener method directly, as the picker would, while no row is there to receive
    // the colour.
    style.panel.colorChanged (juce::Colours::red);
    EXPECT_EQ (style.values (colourKey), before) << "no colour row selected yet";

    auto* colour = style.row<MultiSelectColorSelectorItem> (colourKey);
    ASSERT_NE (colour, nullptr);
    colour->getColourButton().triggerClick();
    // triggerClick only posts a message, so the click takes effect once the dispatch loop has run.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (launched.empty()) << "the page's own picker edits the row";
    EXPECT_EQ (style.panel.getSelectedColorItem(), colour);
    // Selecting a row also loads its colour into the picker, so the first drag starts from the
    // row's present value.
    EXPECT_EQ (style.panel.getColorSelector().getColor(), colour->getCurrentColor());

    // The picker tells its listeners on the next message.
    style.panel.getColorSelector().setColor (juce::Colour (0xff0a0b0cu), true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    // The stored number leaves out the alpha byte: 0xff0a0b0c becomes 0x0a0b0c in all three
    // elements.
    EXPECT_EQ (style.values (colourKey), std::vector<juce::int64> (3, 0x0a0b0c));

    // The head of the page: the colour title, the picker and the swatches,
    // then the first section without a separator.
    const auto& column = style.panel.getLayoutComponents();
    ASSERT_GT (column.size(), 4u);
    EXPECT_EQ (column[1], &style.panel.getColorSelector());
    EXPECT_EQ (column[1]->getHeight(), 200);
    EXPECT_EQ (column[2], &style.panel.getSwatchManager());
    EXPECT_NE (dynamic_cast<TitleSection*> (column[3]), nullptr);

    style.load (keys (2));
    // The new load replaces the rows, so a selection kept from before would point to a deleted
    // component.
    EXPECT_EQ (style.panel.getSelectedColorItem(), nullptr);
}

//==============================================================================
TEST (MultiSelectSettingsPanel, AGestureDisabledEverywhereHidesItsRowsButNotItsBox)
{
    Page tune (MultiSelectPanelMode::Tune);
    tune.load (keys (3));

    const auto enabled = tune.keyOf ("CCXAbsolute", "disabled");
    std::vector<juce::Component*> dependents;

    // Gathers the other rows of the section while they are shown. Keys without a control are left
    // out, and so is the box, which must stay reachable to enable the gesture again.
    for (const auto& [key, section] : tune.panel.getSectionKeys())
        if (section == "CCXAbsolute" && key != enabled && tune.panel.getControl (key) != nullptr)
            dependents.push_back (tune.panel.getControl (key));

    ASSERT_FALSE (dependents.empty());
    auto* box = tune.row<MultiSelectCheckboxItem> (enabled);

    tune.storeAll (enabled, 1);
    // The property says "disabled" and the box says "enabled", so a stored 1 shows as an unticked
    // box.
    EXPECT_FALSE (box->getToggle().getToggleState());
    EXPECT_TRUE (box->isVisible());

    for (auto* row : dependents)
        EXPECT_FALSE (row->isVisible());

    // The values are now 1, 0, 1. One enabled element is enough to bring the rows back.
    tune.store (enabled, 1, 0);

    for (auto* row : dependents)
        EXPECT_TRUE (row->isVisible()) << "a mixed gesture shows its rows";

    // Ticking the box enables the gesture everywhere, with undo.
    tune.undo.beginNewTransaction();
    box->getToggle().setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (tune.values (enabled), std::vector<juce::int64> (3, 0));
    tune.undo.undo();
    // Undo returns each element to its own former value, including the 0 that was stored without
    // undo.
    EXPECT_EQ (tune.values (enabled), (std::vector<juce::int64> { 1, 0, 1 }));
}

TEST (MultiSelectSettingsPanel, MpeShowsBrightnessAndCountsChannelsButUndoWritesNothing)
{
    Page tune (MultiSelectPanelMode::Tune);
    const auto elements = isoKeyboards (3);
    tune.load (elements);

    const auto mpe = tune.keyOf ("IsoKeyboardAttributes", "mpeEnabled");
    const auto channel = tune.keyOf ("KeyAttributes", "midiChannel");
    const auto master = tune.keyOf ("IsoKeyboardAttributes", "mpeMasterChannel");
    // The starting values are stored first and then loaded again, so the rows are built from MPE
    // off and channel 3. Clearing the history leaves the tick of the box as the only step to undo.
    tune.storeAll (mpe, 0);
    tune.storeAll (channel, 3);
    tune.load (elements);
    tune.undo.clearUndoHistory();

    // Rows are fetched after the second load, which replaced the earlier ones. The match keys are
    // plain strings and remain usable.
    auto* box = tune.row<MultiSelectCheckboxItem> (mpe);
    auto* channelRow = tune.row<MultiSelectListSelectorItem> (channel);
    auto* brightness = tune.panel.getSectionTitle ("Sound Brightness (CC 74)");
    ASSERT_NE (brightness, nullptr);
    ASSERT_NE (tune.panel.getSectionSeparator ("Sound Brightness (CC 74)"), nullptr);

    // Title, separator, master channel and the CC74Tune rows have to appear and vanish together.
    // Keys without a control are skipped.
    const auto expectMpeShown = [&] (bool shown)
    {
        EXPECT_EQ (brightness->isVisible(), shown);
        EXPECT_EQ (tune.panel.getSectionSeparator ("Sound Brightness (CC 74)")->isVisible(), shown);
        EXPECT_EQ (tune.panel.getControl (master)->isVisible(), shown);

        for (const auto& [key, section] : tune.panel.getSectionKeys())
        {
            if (section == "CC74Tune" && tune.panel.getControl (key) != nullptr)
            {
                EXPECT_EQ (tune.panel.getControl (key)->isVisible(), shown) << key;
            }
        }
    };

    expectMpeShown (false);
    EXPECT_EQ (channelRow->getNameLabel().getText(), "Channel");
    EXPECT_EQ (tune.values (channel), std::vector<juce::int64> (3, 3)) << "loading writes nothing";

    tune.undo.beginNewTransaction();
    box->getToggle().setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (tune.values (mpe), std::vector<juce::int64> (3, 1));
    // Ticking the box also rewrites the channel property, from 3 to 7, because under MPE the same
    // property holds a number of channels. The row changes its label and its item list
    // accordingly.
    EXPECT_EQ (tune.values (channel), std::vector<juce::int64> (3, 7));
    EXPECT_EQ (channelRow->getNameLabel().getText(), "Nb channel");
    EXPECT_EQ (channelRow->getItems().size(), 15u);
    expectMpeShown (true);

    {
        // The undo manager refuses (and reports, in debug builds) a change
        // made while it undoes or redoes: the pass must not try one.
        const ErrorOutput errors;
        // One undo takes back both the MPE flag and the channel, so the two writes have to share a
        // transaction.
        tune.undo.undo();
        EXPECT_EQ (tune.values (mpe), std::vector<juce::int64> (3, 0));
        EXPECT_EQ (tune.values (channel), std::vector<juce::int64> (3, 3));
        EXPECT_EQ (channelRow->getNameLabel().getText(), "Channel");
        expectMpeShown (false);

        tune.undo.redo();
        EXPECT_EQ (tune.values (channel), std::vector<juce::int64> (3, 7));
        // Redo brings back the 7 from the history itself. The next undo must again reach 3 in one
        // step, which an extra write during the redo could upset.
        EXPECT_FALSE (tune.undo.canRedo());
        tune.undo.undo();
        EXPECT_EQ (tune.values (channel), std::vector<juce::int64> (3, 3));
        EXPECT_FALSE (errors.text().contains ("Assertion")) << errors.text();
    }

    // Mixed MPE hides the channel row, whose meaning then differs per element.
    tune.store (mpe, 1, 1);
    EXPECT_FALSE (channelRow->isVisible());
    // A single element with MPE on is enough to show the MPE rows, even though the channel row is
    // hidden.
    expectMpeShown (true);
}

TEST (MultiSelectSettingsPanel, DisabledAnimationShapeHidesItsRowsAndElementColouringHidesTheColour)
{
    Page style (MultiSelectPanelMode::Style);
    style.load (keys (3));

    const auto shape = style.keyOf ("AnimationClick", "shape");
    const auto coloring = style.keyOf ("AnimationClick", "coloring");
    const auto colour = style.keyOf ("AnimationClick", "color");
    const auto speed = style.keyOf ("AnimationClick", "speed");
    auto* shapeRow = style.row<MultiSelectListSelectorItem> (shape);
    ASSERT_NE (shapeRow, nullptr);
    EXPECT_EQ (shapeRow->getItems(), PropertyUIRegistry::getClickAnimationShapeItems());

    const auto shown = [&style] (const std::string& key)
    { return style.panel.getControl (key)->isVisible(); };

    // Coloring 1 is the value that lets the colour row show, so once the shape is stored the rows
    // can only be hidden because of the shape.
    style.storeAll (coloring, 1);
    style.storeAll (shape, 7);
    EXPECT_FALSE (shown (coloring));
    EXPECT_FALSE (shown (colour));
    EXPECT_FALSE (shown (speed));
    EXPECT_TRUE (shown (shape));

    // One element with another shape makes the animation count as enabled, and the dependent rows
    // return.
    style.store (shape, 2, 0);
    EXPECT_TRUE (shown (coloring));
    EXPECT_TRUE (shown (colour));
    EXPECT_TRUE (shown (speed));

    // Coloring 0 takes the colour from the element, so only the colour row goes while speed stays.
    style.storeAll (coloring, 0);
    EXPECT_FALSE (shown (colour));
    EXPECT_TRUE (shown (speed));

    // The tab bar of the animations is as high as the rows its page shows.
    auto* bar = style.panel.getTabBar (eTabBarGroup::FingerAnimation);
    ASSERT_NE (bar, nullptr);
    EXPECT_EQ (bar->buttons[0]->getButtonText(), "Click");
    // The bar itself takes 30, and three shown rows of 30 add 90, giving 120. The hidden colour
    // row must not count.
    EXPECT_EQ (bar->getTotalHeight(), 30 + 3 * 30);
    EXPECT_EQ (bar->getHeight(), bar->getTotalHeight());
}

//==============================================================================
TEST (MultiSelectSettingsPanel, ColumnStacksTheShownComponentsWithoutGaps)
{
    Page tune (MultiSelectPanelMode::Tune);
    tune.load (keys (3));
    // Hides the rows of one section, so the loop below also shows that hidden rows leave no gap.
    tune.storeAll (tune.keyOf ("PressureTune", "disabled"), 1);

    int y = 0;
    int placed = 0;

    for (auto* component : tune.panel.getLayoutComponents())
    {
        // A tab bar keeps its place in the column even while invisible, so only other hidden
        // components are passed over.
        const auto hiddenRow = ! component->isVisible() && dynamic_cast<MultiSelectToggleButtonsBar*> (component) == nullptr;

        if (hiddenRow)
            continue;

        EXPECT_EQ (component->getY(), y);
        EXPECT_EQ (component->getX(), 5);
        // The column is inset by 5 pixels on both sides, hence x = 5 and a width 10 less than the
        // viewport's.
        EXPECT_EQ (component->getWidth(), tune.panel.getViewport().getWidth() - 10);
        y += component->getHeight();
        ++placed;
    }

    // Guards against a loop that checked next to nothing because the column was nearly empty.
    EXPECT_GT (placed, 5);
    EXPECT_EQ (tune.panel.getContentComponent().getHeight(), y);

    // The first section has no separator above it; every further one has.
    EXPECT_EQ (tune.panel.getSectionSeparator ("Midi Output"), nullptr);
    EXPECT_NE (tune.panel.getSectionSeparator ("Midi"), nullptr);
    EXPECT_NE (dynamic_cast<TitleSection*> (tune.panel.getLayoutComponents().front()), nullptr);

    // An empty column leaves the content where it was.
    Page empty (MultiSelectPanelMode::Tune);
    // An arbitrary size that no layout would produce, so any change by the relayout shows.
    empty.panel.getContentComponent().setSize (33, 44);
    empty.panel.relayoutContainer();
    EXPECT_EQ (empty.panel.getContentComponent().getBounds(), juce::Rectangle<int> (0, 0, 33, 44));
}

TEST (MultiSelectSettingsPanel, EqualDisplayOrdersKeepTheSetsOrder)
{
    Page tune (MultiSelectPanelMode::Tune);
    tune.load (keys (3));

    const auto& registry = PropertyUIRegistry::getInstance();
    const auto filtered = tune.panel.getPropertySet().getFilteredProperties();
    const auto sorted = tune.panel.getSortedProperties();
    ASSERT_EQ (sorted.size(), filtered.size());
    // std::sort implementations commonly finish short ranges with an insertion sort, for up to 16
    // items in libstdc++, which keeps equal items in order. A smaller set could therefore hide an
    // unstable sort.
    ASSERT_GT (sorted.size(), 16u) << "enough properties for the sort to partition";

    // Keys sort in their own sections' contexts.
    const auto orderOf = [&registry] (const CommonProperty* p)
    { return registry.getDisplayOrder (p->propertyId.toString().toStdString(), p->getSectionName()); };

    // Grouping by display order and comparing the sequences of pointers shows that ties keep the
    // order of the set. It says nothing about the order between groups, which the is_sorted check
    // below covers.
    std::map<std::int32_t, std::vector<const CommonProperty*>> byOrderSorted, byOrderFiltered;

    for (const auto* p : sorted)
        byOrderSorted[orderOf (p)].push_back (p);

    for (const auto* p : filtered)
        byOrderFiltered[orderOf (p)].push_back (p);

    EXPECT_EQ (byOrderSorted, byOrderFiltered);
    EXPECT_TRUE (std::is_sorted (sorted.begin(), sorted.end(), [&orderOf] (const auto* a, const auto* b)
                                 { return orderOf (a) < orderOf (b); }));
}

//==============================================================================
TEST (MultiSelectSettingsPanel, ReplacingAChildOfASelectedElementRebuildsBeforeAnyWrite)
{
    Page style (MultiSelectPanelMode::Style);
    const auto elements = keys (3);
    style.load (elements);
    ASSERT_FALSE (style.panel.getLayoutComponents().empty());

    // An undo that swaps an element's animations puts a new node in place.
    auto element = elements[1];
    const auto oldAnimations = element.getChildWithName ("Animations");
    ASSERT_TRUE (oldAnimations.isValid());
    const auto index = element.indexOf (oldAnimations);
    auto newAnimations = oldAnimations.createCopy();
    element.removeChild (oldAnimations, nullptr);
    element.addChild (newAnimations, index, nullptr);

    // The rebuild itself waits, but the old rows must go at once, since they still hold the
    // removed node.
    EXPECT_TRUE (style.panel.isRebuildPending());
    EXPECT_TRUE (style.panel.getLayoutComponents().empty()) << "no row may write to the detached node";

    style.panel.rebuildNowIfPending();
    ASSERT_FALSE (style.panel.getLayoutComponents().empty());

    const auto speed = style.keyOf ("AnimationClick", "speed");
    // The property's node lies two levels below Animations, so its grandparent tells whether the
    // rebuilt row is bound to the new subtree.
    EXPECT_EQ (style.property (speed).nodes[1].getParent().getParent(), newAnimations);

    const auto detachedSpeed = oldAnimations.getChildWithName ("AnimationClick").getChild (0).getProperty ("speed");
    // Picks a value that differs from the present one, 2 for 1 and otherwise 1. With an equal
    // value the slider would send no change, and a write to the detached node would go unnoticed.
    const auto newSpeed = static_cast<int> (detachedSpeed) == 1 ? 2 : 1;
    auto* slider = style.row<MultiSelectSliderItem> (speed);
    ASSERT_NE (slider, nullptr);
    slider->getSlider().setValue (newSpeed, juce::sendNotificationSync);
    EXPECT_EQ (style.values (speed), std::vector<juce::int64> (3, newSpeed));
    EXPECT_EQ (oldAnimations.getChildWithName ("AnimationClick").getChild (0).getProperty ("speed"), detachedSpeed);
}

TEST (MultiSelectSettingsPanel, WheelOverASliderRowScrollsThePageAndWritesNoElement)
{
    for (const auto mode : { MultiSelectPanelMode::Tune, MultiSelectPanelMode::Style })
        for (const auto mixed : { true, false })
        {
            SCOPED_TRACE (juce::String (mode == MultiSelectPanelMode::Tune ? "TUNE, " : "STYLE, ") + (mixed ? "mixed values" : "equal values"));
            Page page (mode);
            page.panel.setBounds (0, 0, 400, 300); // the page is longer: it scrolls
            const auto elements = keys (3);
            page.load (elements);

            // Two row classes hold a slider. Any other control, or none, gives null.
            const auto sliderOf = [&page] (const std::string& key) -> juce::Slider*
            {
                auto* control = page.panel.getControl (key);
                if (auto* row = dynamic_cast<MultiSelectSliderItem*> (control))
                    return &row->getSlider();
                if (auto* row = dynamic_cast<MultiSelectDoubleSliderItem*> (control))
                    return &row->getSlider();
                return nullptr;
            };

            // Every property of a slider row away from the ends of its range,
            // differing between the elements or not. The check boxes and the
            // animation shapes differ, which shows the rows under them.
            std::vector<std::string> sliderKeys;
            for (const auto& entry : page.panel.getSectionKeys())
            {
                if (sliderOf (entry.first) != nullptr)
                    sliderKeys.push_back (entry.first);
                else if (dynamic_cast<MultiSelectCheckboxItem*> (page.panel.getControl (entry.first)) != nullptr || entry.first.ends_with ("/shape"))
                    for (int i = 0; i < elements.size(); ++i)
                        page.store (entry.first, static_cast<std::size_t> (i), i % 2);
            }
            // With a range of 0 to 100, the three elements get 25, 50 and 75 when mixed and 50
            // each when equal. Away from the ends, a stray wheel step in either direction would
            // change the value instead of being clamped.
            for (const auto& key : sliderKeys)
            {
                const auto low = page.property (key).getMinValue();
                const auto high = page.property (key).getMaxValue();
                for (int i = 0; i < elements.size(); ++i)
                    page.store (key, static_cast<std::size_t> (i), mixed ? low + (high - low) * (i + 1) / 4 : (low + high) / 2);
            }
            page.panel.rebuildNowIfPending();

            // The rows the page shows, which the pointer can be over.
            const auto shown = [&page] (const juce::Component* c)
            {
                for (; c != &page.panel; c = c->getParentComponent())
                    if (c == nullptr || ! c->isVisible())
                        return false;
                return true;
            };
            // Both keys of a double slider row lead to the same slider, and emplace keeps the
            // first, so each slider is tried once.
            std::map<juce::Slider*, std::string> sliders; // with a key of the row
            for (const auto& key : sliderKeys)
                if (auto* slider = sliderOf (key); slider != nullptr && shown (slider))
                    sliders.emplace (slider, key);
            const std::string named = mode == MultiSelectPanelMode::Tune ? "/pitchBendRange" : "/speed";
            // Without this check the wheel loop could pass by finding no slider to turn over.
            ASSERT_TRUE (std::any_of (sliders.begin(), sliders.end(), [&named] (const auto& entry)
                                      { return entry.second.ends_with (named); }))
                << named;
            ASSERT_FALSE (page.undo.canUndo());

            juce::Array<juce::ValueTree> before;
            // createCopy is deep. A copied handle would follow later writes and compare equal
            // whatever happened.
            for (const auto& element : elements)
                before.add (element.createCopy());

            auto& viewport = page.panel.getViewport();
            for (const auto& [slider, key] : sliders)
            {
                // Each slider starts from the top, so the position after the first turn is due to
                // that turn alone.
                viewport.setViewPosition (0, 0);
                const auto centre = slider->getLocalBounds().getCentre();
                turnWheelOver (*slider, centre, -1.0f);
                EXPECT_GT (viewport.getViewPositionY(), 0) << key;
                // Two turns up follow one turn down, so the last can meet a page already at its
                // top. Even with nothing left to scroll, the wheel must not reach the slider.
                turnWheelOver (*slider, centre, 1.0f);
                turnWheelOver (*slider, centre, 1.0f);
            }

            for (int i = 0; i < elements.size(); ++i)
                EXPECT_TRUE (elements[i].isEquivalentTo (before[i])) << "element " << i;
            EXPECT_FALSE (page.undo.canUndo());
        }
}
} // namespace multi_select_settings_panel_tests
