/*
 * Drives the key MIDI page through its row widgets and checks what ends up in the value tree
 * behind it. Each test builds one or more layouts from sample records, and KeyPage puts them in a
 * Bench and loads one element into the page. Widgets are changed with synchronous notifications,
 * so the tree and the warning rows can be read on the next line. Undo tests share the bench's undo
 * manager, where a new transaction has to be opened before a change that is to be undone on its
 * own.
 */
#include "panels/KeyMidiPanel.h"
#include "panels/MidiPageBench.h"

#include <tree/ValueTreeStruct_v3.h>

#include <gtest/gtest.h>

namespace key_midi_panel_tests
{
using namespace midi_page_bench;

using KeyAttributes = ds::v5::GridElement::KeyAttributes;

// The channel counts from 0, while the page and its warnings count from 1: keyOn (3) is shown as
// "4".
KeyAttributes keyOn (int channel)
{
    auto k = samples::makeKeyAttributes ((std::uint8_t) channel);
    k.note = samples::note (0, 4);
    return k;
}

/** A key whose CV note output is on index with the gate only. */
KeyAttributes keyWithCVNote (int index, bool on)
{
    auto k = keyOn (0);
    // The index is stored in both states, so a switched-off output still holds a number that
    // enabling may replace. It counts from 0: index 4 appears as CV5 in the warning.
    k.keyCV.cvNote.output = on ? samples::cvOn ((std::uint8_t) index) : samples::cvOff ((std::uint8_t) index);
    k.keyCV.cvNote.note1vPerOctEnable = 0;
    return k;
}

// Sets the given state instead of flipping it. JUCE notifies only on a change, so asking for the
// state the box already has does nothing. The cast to a reference throws std::bad_cast when the
// row is not a check box, which fails the test.
void click (ItemComponent* row, bool ticked)
{
    dynamic_cast<CheckboxItem&> (*row).getToggleButton().setToggleState (ticked, juce::sendNotificationSync);
}

struct KeyPage
{
    explicit KeyPage (std::vector<ds::v6::Layout> layouts, int element = 0)
        : bench (std::move (layouts)), page (bench.helpPanel, *bench.canvas)
    {
        bench.load (page, bench.element (element));
    }

    // Looks the node up again on each call, so a check after an edit or an undo reads the current
    // tree.
    juce::ValueTree key() { return attributeNode (page.getElementTree()); }

    // Must stay declared before page: members are built in declaration order, and page's
    // constructor takes the bench's help panel and canvas.
    Bench bench;
    KeyMidiPanel page;
};

TEST (KeyMidiPage, EnablingAControllerGestureTakesTheLeastUsedNumberOfTheKeysChannelUndoably)
{
    // Channel 3 of the project uses 1 and 2 (in another layout); the key's
    // disabled gestures sit on 9.
    auto busy = samples::makeLayout ({ samples::makeKey (2, samples::on (1), samples::on (2)) });
    busy.uniqueID = 2;
    auto k = keyOn (2);
    // 9 is neither used on the channel nor the expected result, so a gesture that kept its old
    // number would be noticed.
    for (auto* c : { &k.pressureCC.controller, &k.xAbsoluteCC.controller, &k.yAbsoluteCC.controller, &k.xRelativeCC.controller, &k.yRelativeCC.controller })
        *c = samples::off (9);

    KeyPage t ({ samples::makeLayout ({ placed (k, 0) }), busy });

    struct Gesture
    {
        const char* node;
        ItemStruct& group;
    };

    for (const auto& g : { Gesture { "CCPressure", t.page.ccPressure }, Gesture { "CCXAbsolute", t.page.ccXAbsolute }, Gesture { "CCYAbsolute", t.page.ccYAbsolute }, Gesture { "CCXRelative", t.page.ccXRelative }, Gesture { "CCYRelative", t.page.ccYRelative } })
    {
        SCOPED_TRACE (g.node);
        const auto controller = [&]
        { return t.key().getChildWithName (g.node).getChildWithName ("Controller"); };

        // Each click gets its own transaction, so the two undo calls below take back one click
        // each.
        t.bench.undo.beginNewTransaction();
        click (g.group.itemComponents[0], true);
        EXPECT_EQ ((int) controller()["disabled"], 0);
        // 1 and 2 are each used once on this channel and 3 not at all, so 3 is the least used
        // number.
        EXPECT_EQ ((int) controller()["value"], 3);

        // Unticking changes only "disabled".
        t.bench.undo.beginNewTransaction();
        click (g.group.itemComponents[0], false);
        EXPECT_EQ ((int) controller()["disabled"], 1);
        EXPECT_EQ ((int) controller()["value"], 3);

        // The first undo restores the ticked state with 3, the second the disabled state with 9.
        // This also resets the key for the next gesture; a gesture left enabled on 3 would change
        // which number is least used.
        t.bench.undo.undo();
        t.bench.undo.undo();
        EXPECT_EQ ((int) controller()["disabled"], 1);
        EXPECT_EQ ((int) controller()["value"], 9);
    }
}

TEST (KeyMidiPage, EnablingTheCvNoteTakesAFreeOutputOutsideTheUndoHistory)
{
    // The shown key is off and holds index 5, while the second key occupies output 0. Enabling
    // therefore moves the first key from 5 to 1, the lowest free output.
    KeyPage t ({ samples::makeLayout ({ placed (keyWithCVNote (5, false), 0), placed (keyWithCVNote (0, true), 1) }) });
    const auto output = [&]
    { return t.key().getChildWithName ("CVKey").getChildWithName ("CVNoteInterface").getChildWithName ("CVOutput"); };

    click (t.page.cvNote.itemComponents[0], true);
    EXPECT_EQ ((int) output()["index"], 1);

    // The undo switches the output off again, but the index stays at 1 and does not go back to 5.
    t.bench.undo.undo();
    EXPECT_EQ ((int) output()["disabled"], 1);
    EXPECT_EQ ((int) output()["index"], 1);

    // A CV gesture's box changes no index.
    const auto gesture = [&]
    { return t.key().getChildWithName ("CVKey").getChildWithName ("CVXAbsolute").getChildWithName ("CVContinous").getChildWithName ("CVOutput"); };
    // Read before the click, so the check does not depend on the index the sample record starts
    // with.
    const int index = gesture()["index"];
    click (t.page.cvXAbsolute.itemComponents[0], true);
    EXPECT_EQ ((int) gesture()["disabled"], 0);
    EXPECT_EQ ((int) gesture()["index"], index);
}

TEST (KeyMidiPage, RelativeGesturesKeepTheirInitialValueInsideTheirRange)
{
    auto k = keyOn (0);
    k.xRelativeCC.controller = samples::on (20);
    k.xRelativeCC.base.minValue = 20;
    k.xRelativeCC.base.maxValue = 100;
    k.xRelativeCC.initialValue = 50;
    k.keyCV.xRelativeCV.continuous = { samples::cvOn (2), -1000, 1000 };
    k.keyCV.xRelativeCV.initialValue = 0;
    // The CV tabs have no height while the CV note output is off, so it is enabled here.
    k.keyCV.cvNote.output = samples::cvOn (0);
    KeyPage t ({ samples::makeLayout ({ placed (k, 0) }) });

    auto cc = [&]
    { return t.key().getChildWithName ("CCXRelative"); };
    // The row order differs between the groups: the initial value is row 2 and the range row 3 for
    // CC, the other way round for CV.
    auto& ccInitial = dynamic_cast<SliderItem&> (*t.page.ccXRelative.itemComponents[2]);
    auto& ccRange = dynamic_cast<DoubleSliderItem&> (*t.page.ccXRelative.itemComponents[3]);

    // 110 lies above the range of 20 to 100, so the maximum is stretched to 110 along with it.
    // Both writes share a transaction, and one undo brings back 50 and 100.
    ccInitial.getSlider().setValue (110, juce::sendNotificationSync);
    EXPECT_EQ ((int) cc()["initialValue"], 110);
    EXPECT_EQ ((int) cc().getChildWithName ("CCAttributesBase")["maxValue"], 110);

    t.bench.undo.undo();
    EXPECT_EQ ((int) cc()["initialValue"], 50);
    EXPECT_EQ ((int) cc().getChildWithName ("CCAttributesBase")["maxValue"], 100);

    t.bench.undo.beginNewTransaction();
    // In the other direction the range wins: lowering the maximum to 40 pulls the initial value
    // down from 50 to 40.
    ccRange.getSlider().setMaxValue (40, juce::sendNotificationSync);
    EXPECT_EQ ((int) cc()["initialValue"], 40);
    t.bench.undo.undo();
    EXPECT_EQ ((int) cc()["initialValue"], 50);

    auto cv = [&]
    { return t.key().getChildWithName ("CVKey").getChildWithName ("CVXRelative"); };
    auto& cvInitial = dynamic_cast<SliderItem&> (*t.page.cvXRelative.itemComponents[3]);
    auto& cvRange = dynamic_cast<DoubleSliderItem&> (*t.page.cvXRelative.itemComponents[2]);

    // The voltage sliders move in steps of 50 from -32768.
    t.bench.undo.beginNewTransaction();
    // 2232 is -32768 + 700 * 50, so the slider does not snap it to another value. It exceeds the
    // maximum of 1000, which follows it.
    cvInitial.getSlider().setValue (2232, juce::sendNotificationSync);
    EXPECT_EQ ((int) cv().getChildWithName ("CVContinous")["max"], 2232);

    // A minimum of 1232 still leaves 2232 inside the range, so the initial value stays. The
    // maximum of 1732 then cuts it off and the value follows.
    cvRange.getSlider().setMinValue (1232, juce::sendNotificationSync);
    EXPECT_EQ ((int) cv()["initialValue"], 2232);
    cvRange.getSlider().setMaxValue (1732, juce::sendNotificationSync);
    EXPECT_EQ ((int) cv()["initialValue"], 1732);
}

TEST (KeyMidiPage, ControllerWarningListsOnlyClashesOfTheShownKey)
{
    // The clash is between different gestures, X absolute on one key and pressure on the other:
    // uses are counted per channel and number.
    auto a = keyOn (0);
    a.xAbsoluteCC.controller = samples::on (74);
    auto b = keyOn (0);
    b.pressureCC.controller = samples::on (74);
    auto quiet = keyOn (0);
    const auto layout = samples::makeLayout ({ placed (a, 0), placed (b, 1), placed (quiet, 2) });

    KeyPage clashing ({ layout }, 0);
    EXPECT_EQ (clashing.page.ccWarning.getLabel().getText(), "Warning! Some CC are used simultaneously:\n\t\tChannel1: CC74 used 2 times\n");
    EXPECT_EQ (clashing.page.ccWarning.getTotalHeight(), 68);

    // The layout still contains the clash, but the third key takes no part in it, so its page
    // shows no warning.
    KeyPage clean ({ layout }, 2);
    EXPECT_EQ (clean.page.ccWarning.getTotalHeight(), 0);

    // Disabling the clashing gesture clears the warning.
    click (clashing.page.ccXAbsolute.itemComponents[0], false);
    EXPECT_EQ (clashing.page.ccWarning.getTotalHeight(), 0);
}

TEST (KeyMidiPage, CvPartFollowsTheCvNoteOutput)
{
    // All three keys hold index 4, but the third is off. The warning reports 2 uses and not 3, so
    // disabled outputs do not count.
    const auto layout = samples::makeLayout ({ placed (keyWithCVNote (4, true), 0), placed (keyWithCVNote (4, true), 1), placed (keyWithCVNote (4, false), 2) });

    KeyPage on ({ layout }, 0);
    EXPECT_EQ (on.page.cvWarning.getLabel().getText(), "Warning! Some CV are used simultaneously:\n\t\tCV5 is used 2 times\n");
    EXPECT_GT (on.page.cvVelocityPressureTabs.getTotalHeight(), 0);
    EXPECT_GT (on.page.cvRelativeTabs.getTotalHeight(), 0);

    KeyPage off ({ layout }, 2);
    EXPECT_EQ (off.page.cvWarning.getTotalHeight(), 0);
    for (auto* tabs : { &off.page.cvVelocityPressureTabs, &off.page.cvAbsoluteTabs, &off.page.cvRelativeTabs })
        EXPECT_EQ (tabs->getTotalHeight(), 0);

    // The CV tabs never show an "Output" row.
    for (auto* group : std::initializer_list<ItemStruct*> { &on.page.cvVelocity, &on.page.cvPressure, &on.page.cvXAbsolute, &on.page.cvYAbsolute, &on.page.cvXRelative, &on.page.cvYRelative })
        EXPECT_FALSE (isOnPage (*group->itemComponents[1]));
}

TEST (KeyMidiPage, GroupRowIsNeverVisible)
{
    KeyPage t ({ samples::makeLayout ({ placed (keyOn (3), 0) }) });
    EXPECT_FALSE (isOnPage (t.page.midiRows.groupItem));
    EXPECT_TRUE (isOnPage (t.page.midiRows.channelItem));
    EXPECT_EQ (t.page.midiRows.channelItem.getComboBox().getText(), "4");
}
} // namespace key_midi_panel_tests
