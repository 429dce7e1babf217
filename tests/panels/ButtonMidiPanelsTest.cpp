/*
 * Checks the MIDI pages of a button by loading an element from a test bench into a page, operating
 * its rows and reading the result back from the layout's tree. The control-change and CV tests
 * cover how a number or output is chosen when a row is enabled, which depends on the other buttons
 * in the layouts. Several tests also undo their steps to pin down which writes belong to the
 * history and which stay. Element nodes are fetched anew for each check.
 */
#include "panels/ButtonMidiPanelFrame.h"
#include "panels/MidiPageBench.h"

#include <tree/LayoutUtils_resources.h>
#include <tree/ValueTreeStruct_v4.h>

#include <gtest/gtest.h>

namespace button_midi_panels_tests
{
using namespace midi_page_bench;

using CC = vt_struct::v4::ButtonControlChangeAttributesInterface;
using Kind = ButtonAttributes::eType;

// The index is stored whether or not the output is on, so a test can set up a disabled output that
// points at one already taken.
ButtonAttributes::ButtonNoteAttributes noteKind (int cvIndex, bool cvOn)
{
    ButtonAttributes::ButtonNoteAttributes n;
    n.note = samples::note (0, 4);
    n.cvNote.output = cvOn ? samples::cvOn ((std::uint8_t) cvIndex) : samples::cvOff ((std::uint8_t) cvIndex);
    n.cvNote.gateEnable = 1;
    n.cvNote.note1vPerOctEnable = 0;
    return n;
}

// The arguments say enabled while the attributes store disabled, hence the negations. The
// controller numbers are kept even for a disabled side.
ButtonAttributes::ButtonControlChangeAttributes ccKind (bool onEnabled, int on, bool offEnabled, int off)
{
    ButtonAttributes::ButtonControlChangeAttributes c;
    c.controller_A_disabled = ! onEnabled;
    c.controller_A = (std::uint8_t) on;
    c.value_A = 127;
    c.controller_B_disabled = ! offEnabled;
    c.controller_B = (std::uint8_t) off;
    return c;
}

ButtonAttributes::ButtonControlVoltageAttributes cvKind (int index, bool on)
{
    ButtonAttributes::ButtonControlVoltageAttributes c;
    c.cvOnOff.output = on ? samples::cvOn ((std::uint8_t) index) : samples::cvOff ((std::uint8_t) index);
    c.cvOnOff.valueOn = 1000;
    c.cvOnOff.valueOff = -1000;
    return c;
}

void click (ItemComponent* row, bool ticked)
{
    // The reference cast throws if the row is no checkbox, which fails the test at once. The
    // synchronous notification means the page has reacted on return; setting the state the button
    // already has notifies nobody, so callers pass a real change.
    dynamic_cast<CheckboxItem&> (*row).getToggleButton().setToggleState (ticked, juce::sendNotificationSync);
}

void click (CheckboxItem& row, bool ticked)
{
    click (&row, ticked);
}

/** A second layout whose control-change button uses controllers 1 to 3 of
    channel 2, so that the least used one there is 4. */
ds::v6::Layout busySecondLayout()
{
    auto layout = samples::makeLayout ({ samples::makeCCButton (1, samples::on (1), samples::on (2)),
                                         samples::makeCCButton (1, samples::on (3), samples::off (9)) });
    // Gives this layout an id of its own next to the first one on the bench.
    layout.uniqueID = 2;
    return layout;
}

TEST (ButtonMidiPages, TypeListReplacesTheButtonByOneOfTheChosenKindUndoably)
{
    Bench bench ({ samples::makeLayout ({ button (noteKind (0, false), 0, 3) }) });
    ButtonNoteMidiPanel page (bench.helpPanel, *bench.canvas);
    bench.load (page, bench.element (0));
    bench.canvas->selectElement (bench.canvas->getElements()[0], false);
    const auto before = bench.layout().createCopy();

    page.typeItem.setValue (0, juce::sendNotificationSync); // its own kind: nothing
    EXPECT_TRUE (bench.layout().isEquivalentTo (before));

    page.typeItem.setValue (1, juce::sendNotificationSync);

    // Asserted, not just expected, because the checks after it make sense only if the button was
    // really replaced.
    ASSERT_TRUE (buttonKindNode (bench.element (0)).hasType (CC::treeIdentifer()));
    int shown = -1;
    std::string text;
    ASSERT_TRUE (page.typeItem.getCurrentTextAndValue (shown, text));
    EXPECT_EQ (text, "Control Change"); // until the page is loaded again
    // One undo has to bring back the whole former button, so the replacement must be a single
    // transaction.
    bench.undo.undo();
    EXPECT_TRUE (bench.layout().isEquivalentTo (before));
}

TEST (ButtonMidiPages, ControlChangeOnAndOffControllersFollowTheirRules)
{
    Bench bench ({ samples::makeLayout ({ button (ccKind (false, 4, false, 50), 1, 0) }), busySecondLayout() });
    ButtonControlChangeMidiPanel page (bench.helpPanel, *bench.canvas);
    bench.load (page, bench.element (0));
    const auto node = [&]
    { return buttonKindNode (bench.element (0)); };
    const auto value = [&] (PropertyHolderBase& p)
    { return (int) p.getValueIntFromTree (node()); };

    // ON alone takes the least used number of channel 2; its own old number
    // (4) does not count against it.
    click (page.onEnabledItem, true);
    // Controllers 1, 2 and 3 are busy in the second layout, so 4 is the answer. OFF is still
    // disabled and keeps its 50.
    EXPECT_EQ (value (CC::propController_A), 4);
    EXPECT_EQ (value (CC::propController_B), 50);

    // OFF enabled while ON is: it copies ON.
    click (page.offEnabledItem, true);
    EXPECT_EQ (value (CC::propController_B), 4);

    // A picked ON controller is copied to an enabled OFF, not to a disabled one.
    page.onControllerItem.setValue (20, juce::sendNotificationSync);
    EXPECT_EQ (value (CC::propController_B), 20);
    click (page.offEnabledItem, false);
    page.onControllerItem.setValue (30, juce::sendNotificationSync);
    // ON went to 30 while OFF was disabled, so OFF still holds the 20 copied earlier.
    EXPECT_EQ (value (CC::propController_B), 20);

    // OFF enabled alone takes a least used number of its own.
    click (page.onEnabledItem, false);
    click (page.offEnabledItem, true);
    // OFF does not come back with its stored 20: enabling it searches again and finds 4, while the
    // disabled ON keeps 30.
    EXPECT_EQ (value (CC::propController_B), 4);
    EXPECT_EQ (value (CC::propController_A), 30);

    // Unticking ON hides its rows and keeps its numbers.
    EXPECT_EQ (page.onControllerItem.getTotalHeight() + page.onValueItem.getTotalHeight(), 0);
    EXPECT_EQ (page.offControllerItem.getTotalHeight(), 30);

    // All of it goes into the undo history.
    while (bench.undo.undo())
    {
    }
    // Back at the starting state: ON disabled with 4, and OFF with 50.
    EXPECT_EQ (value (CC::propController_A_disabled), 1);
    EXPECT_EQ (value (CC::propController_A), 4);
    EXPECT_EQ (value (CC::propController_B), 50);
}

TEST (ButtonMidiPages, ControllerListsArePlainNumbers)
{
    Bench bench ({ samples::makeLayout ({ button (ccKind (true, 0, true, 0), 0, 0) }) });
    ButtonControlChangeMidiPanel page (bench.helpPanel, *bench.canvas);
    const auto& items = page.onControllerItem.getItems();
    // Asserted first because entry 120 is read below. The 128 entries run from 0 to 127, and 120,
    // where MIDI's channel mode numbers begin, is listed like the others.
    ASSERT_EQ (items.size(), 128u);
    EXPECT_EQ (items.front().text, "0");
    EXPECT_EQ (items[120].text, "120");
}

TEST (ButtonMidiPages, EnablingACvOutputTakesAFreeOutputOutsideTheUndoHistory)
{
    // Output 0 is taken by a note button's CV note (its gate).
    Bench bench ({ samples::makeLayout ({ button (noteKind (0, true), 0, 0), button (noteKind (0, false), 0, 1), button (cvKind (0, false), 0, 2) }) });
    ButtonNoteMidiPanel notePage (bench.helpPanel, *bench.canvas);
    ButtonControlVoltageMidiPanel cvPage (bench.helpPanel, *bench.canvas);

    struct Case
    {
        SettingsPanel& page;
        int element;
        ItemComponent* enabled;
        const char* cvNode;
    };

    // Both buttons start disabled on output 0, which the first button occupies, so enabling must
    // move them to 1. The second case gets 1 as well, because the undo has disabled the first
    // case's output again and a disabled output does not count as taken.
    for (const auto& c : { Case { notePage, 1, notePage.cvNote.itemComponents[0], "CVNoteInterface" },
                           Case { cvPage, 2, cvPage.cvOnOff.itemComponents[0], "CVOnOff" } })
    {
        bench.load (c.page, bench.element (c.element));
        const auto output = [&]
        { return buttonKindNode (bench.element (c.element)).getChildWithName (c.cvNode).getChildWithName ("CVOutput"); };

        click (c.enabled, true);
        EXPECT_EQ ((int) output()["disabled"], 0);
        EXPECT_EQ ((int) output()["index"], 1);

        bench.undo.undo();
        EXPECT_EQ ((int) output()["disabled"], 1);
        // The undo reverts the disabled flag only; the index keeps its new value because it was
        // written outside the history.
        EXPECT_EQ ((int) output()["index"], 1);
    }
}

TEST (ButtonMidiPages, CvWarningNamesTheSharedOutputsWithTheirCounts)
{
    Bench bench ({ samples::makeLayout ({ button (noteKind (5, true), 0, 0), button (cvKind (5, true), 0, 1), button (cvKind (7, true), 0, 2) }) });
    ButtonNoteMidiPanel notePage (bench.helpPanel, *bench.canvas);
    ButtonControlVoltageMidiPanel cvPage (bench.helpPanel, *bench.canvas);

    bench.load (notePage, bench.element (0));
    // Outputs are counted from 0 in the tree and from 1 in the text, so index 5 reads CV6. The two
    // uses are the note button's CV note and the first CV button.
    EXPECT_EQ (notePage.cvWarning.getLabel().getText(), "Warning! Some CV are used simultaneously:\n\t\tCV6 is used 2 times\n");
    EXPECT_EQ (notePage.cvWarning.getTotalHeight(), 68);

    bench.load (cvPage, bench.element (2));
    // Output 7 has a single user. The clash on output 5 still exists in the layout, but it does
    // not concern the button loaded here, so the warning takes no space.
    EXPECT_EQ (cvPage.cvWarning.getTotalHeight(), 0);
}

TEST (ButtonMidiPages, ControlVoltagePageShowsNeitherOutputsNorChannel)
{
    Bench bench ({ samples::makeLayout ({ button (cvKind (3, true), 4, 0) }) });
    ButtonControlVoltageMidiPanel page (bench.helpPanel, *bench.canvas);
    bench.load (page, bench.element (0));

    EXPECT_FALSE (isOnPage (page.midiRows.channelItem));
    for (auto* row : page.midiRows.midiOutputDest.itemComponents)
        EXPECT_FALSE (isOnPage (*row));
    // The type list has to stay, or the button could not be turned into another kind from this
    // page.
    EXPECT_TRUE (isOnPage (page.typeItem));
    EXPECT_TRUE (isOnPage (page.latchItem));
    EXPECT_FALSE (isOnPage (page.midiRows.groupItem));
}
} // namespace button_midi_panels_tests
