/*
 * Checks the row groups of the MIDI settings: which rows a group lists, which of them stay visible
 * for a given state, and how values travel between rows and tree. A test typically builds a group,
 * binds it to a node with updateAllElementStates, then either changes the node and reads the rows
 * or operates a row and reads the node. Visibility is recomputed through updateHideShowItems after
 * a change. The constraint tests need no rows: they call the static functions that keep an initial
 * value and its range consistent.
 */
#include <panels/MidiSettingsPanel_groups.h>

#include "panels/ElementTrees.h"
#include "panels/MidiRows.h"

#include <gtest/gtest.h>

#include <set>

namespace midi_row_groups_tests
{
using namespace midi_rows;

// Hidden rows are included, in list order, so comparing this with shownLabels tells whether the
// whole group is visible.
std::vector<juce::String> labels (const ItemStruct& group)
{
    std::vector<juce::String> texts;
    for (auto* row : group.itemComponents)
        texts.push_back (row->getLabel().getText());
    return texts;
}

/** The labels of the listed rows that are currently shown. */
std::vector<juce::String> shownLabels (const ItemStruct& group)
{
    std::vector<juce::String> texts;
    for (auto* row : group.itemComponents)
        if (row->getTotalHeight() > 0)
            texts.push_back (row->getLabel().getText());
    return texts;
}

using Labels = std::vector<juce::String>;

struct MidiRowGroups : ::testing::Test
{
    // ValueTree is a shared handle: nodes found below this key are the key's own nodes, and
    // writing to them changes it. Each test gets a fresh key and an empty undo history.
    juce::ValueTree key = element_trees::key();
    juce::UndoManager undo;
};

TEST_F (MidiRowGroups, BindingEveryGroupToAnElementWritesNothing)
{
    CCPressureItemStruct pressure;
    CCXRelativeItemStruct xRelative;
    PressureTuneItemStruct pressureTune;
    VibratoTuneItemStruct vibrato;
    CVNoteItemStruct cvNote;
    CVVelocityItemStruct cvVelocity;
    CVYRelativeItemStruct cvYRelative;
    MidiOutputDestItemStruct outputs;
    // createCopy is a deep copy; a plain assignment would share the node and make the comparison
    // below pass whatever was written.
    const auto before = key.createCopy();

    const std::pair<ItemStruct*, const char*> groups[] = {
        { &pressure, "CCPressure" },
        { &xRelative, "CCXRelative" },
        { &pressureTune, "PressureTune" },
        { &vibrato, "VibratoTune" },
        { &cvNote, "CVNoteInterface" },
        { &cvVelocity, "CVVelocity" },
        { &cvYRelative, "CVYRelative" },
        { &outputs, "MidiOutputDest" },
    };
    for (auto& [group, type] : groups)
    {
        auto node = find (key, type);
        ASSERT_TRUE (node.isValid()) << type;
        group->updateAllElementStates (node, &undo);
    }
    // Runs the message loop briefly so that writes triggered by queued notifications also happen
    // before the comparison.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    // The two checks complement each other: the comparison finds writes made without the undo
    // manager, and the history finds recorded writes even if a later one restored the value.
    EXPECT_TRUE (key.isEquivalentTo (before));
    EXPECT_FALSE (undo.canUndo());
}

TEST_F (MidiRowGroups, ControllerListNamesAll128NumbersAndMarksTheReservedOnes)
{
    const auto& items = ControllerItemStruct::ccItems();
    ASSERT_EQ (items.size(), 128u);

    const std::set<int> reserved { 0, 6, 96, 97, 100, 101, 120, 121, 122, 123, 124, 125, 126, 127 };
    for (int n = 0; n < 128; ++n)
    {
        // The list position equals the controller number, so no entry is left out or moved because
        // it is reserved.
        EXPECT_EQ (items[(size_t) n].second, n);
        EXPECT_EQ (items[(size_t) n].first, std::to_string (n) + (reserved.count (n) ? " (reserved)" : "")) << n;
    }

    ControllerItemStruct group;
    auto controller = find (key, "CCPressure").getChildWithName ("Controller");
    controller.setProperty ("value", 64, nullptr);
    group.updateAllElementStates (controller, &undo);
    EXPECT_EQ (group.controllerItem.getComboBox().getText(), "64");

    // Id 1 is the first entry, controller 0, because ids run one above the list position.
    group.controllerItem.getComboBox().setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (intOf (controller, "value"), 0); // reserved numbers stay choosable by hand
}

TEST_F (MidiRowGroups, ADisabledControllerGestureShowsOnlyItsEnabledBox)
{
    CCPressureItemStruct group;
    EXPECT_EQ (labels (group), (Labels { "Enabled", "Controller", "Min/Max" }));

    auto gesture = find (key, "CCPressure");
    auto controller = gesture.getChildWithName ("Controller");
    // Written without the undo manager, so this preparation stays out of the history and the undo
    // further down takes back only the click.
    controller.setProperty ("disabled", 0, nullptr);
    group.updateAllElementStates (gesture, &undo);
    EXPECT_EQ (shownLabels (group), labels (group));

    click (group.controllerItemStruct.enabledItem); // untick
    EXPECT_EQ (intOf (controller, "disabled"), 1);
    // The click has written the flag; this call works out the visible rows again from the node.
    group.updateHideShowItems (gesture);
    EXPECT_EQ (shownLabels (group), (Labels { "Enabled" }));

    // The box is bound to the node, so undoing the flag ticks it again without another
    // updateAllElementStates.
    undo.undo();
    EXPECT_EQ (intOf (controller, "disabled"), 0);
    EXPECT_TRUE (group.controllerItemStruct.enabledItem.getToggleButton().getToggleState());

    // Without its "Controller" child a gesture counts as enabled.
    juce::ValueTree bare { "CCPressure" };
    group.updateHideShowItems (bare);
    EXPECT_EQ (shownLabels (group), labels (group));
}

TEST_F (MidiRowGroups, RelativeGestureListsItsInitialValueBetweenControllerAndRange)
{
    CCYRelativeItemStruct group;
    EXPECT_EQ (labels (group), (Labels { "Enabled", "Controller", "Initial value", "Min/Max" }));

    auto gesture = find (key, "CCYRelative");
    gesture.setProperty ("initialValue", 42, nullptr);
    group.updateAllElementStates (gesture, &undo);
    EXPECT_EQ (group.initialValueItem.getSlider().getValue(), 42.0);
    EXPECT_EQ (group.initialValueItem.getSlider().getMaximum(), 127.0);
}

TEST (MidiRowGroupConstraints, InitialValueAndRangeAreKeptTogether)
{
    struct Case
    {
        int lo, hi, initial;
        bool adjustRange;
        int expectLo, expectHi, expectInitial;
    };
    // With adjustRange the range gives way: an initial value of 110 widens 20..100 to 20..110.
    // Without it the initial value gives way and becomes 100. The two rows with 100 above 20 pin
    // down the order of the steps: 50 first pulls the maximum up to 50, then the minimum down to
    // 50; without adjusting, 50 drops to 20 and then rises to 100.
    const Case cases[] = {
        { 20, 100, 110, true, 20, 110, 110 },
        { 20, 100, 110, false, 20, 100, 100 },
        { 20, 100, 10, true, 10, 100, 10 },
        { 20, 100, 10, false, 20, 100, 20 },
        { 20, 100, 50, true, 20, 100, 50 },
        { 100, 20, 50, true, 50, 50, 50 }, // min above max: max, then min
        { 100, 20, 50, false, 100, 20, 100 }, // first to max, then to min
    };
    for (const auto& t : cases)
    {
        auto attributes = element_trees::node ("CCAttributesBase", { { "minValue", t.lo }, { "maxValue", t.hi } });
        auto gesture = element_trees::node ("CCXRelative", { { "initialValue", t.initial } }, { attributes });
        juce::UndoManager undo;
        CCXRelativeItemStruct::constraintCCRelativeMinMax (gesture, t.adjustRange, &undo);
        EXPECT_EQ (intOf (attributes, "minValue"), t.expectLo) << t.lo << ".." << t.hi << " " << t.initial;
        EXPECT_EQ (intOf (attributes, "maxValue"), t.expectHi) << t.lo << ".." << t.hi << " " << t.initial;
        EXPECT_EQ (intOf (gesture, "initialValue"), t.expectInitial) << t.lo << ".." << t.hi << " " << t.initial;

        // One undo restores the range and the initial value together, so a correction that writes
        // two properties, as for 100..20, is a single step for the user.
        undo.undo();
        EXPECT_EQ (intOf (attributes, "minValue"), t.lo);
        EXPECT_EQ (intOf (attributes, "maxValue"), t.hi);
        EXPECT_EQ (intOf (gesture, "initialValue"), t.initial);
    }

    // The voltage gestures keep a signed 16-bit value the same way.
    const Case volts[] = {
        { -1000, 1000, 2000, true, -1000, 2000, 2000 },
        { -1000, 1000, 2000, false, -1000, 1000, 1000 },
        { -1000, 1000, -30000, false, -1000, 1000, -1000 },
    };
    // The same cases on signed values, with the range held in a "min" / "max" child. -30000
    // without adjusting is raised to the minimum, -1000.
    for (const auto& t : volts)
    {
        auto range = element_trees::node ("CVContinous", { { "min", t.lo }, { "max", t.hi } });
        auto gesture = element_trees::node ("CVXRelative", { { "initialValue", t.initial } }, { range });
        CVXRelativeItemStruct::constraintCVRelativeMinMax (gesture, t.adjustRange, nullptr);
        EXPECT_EQ (intOf (range, "min"), t.expectLo) << t.initial;
        EXPECT_EQ (intOf (range, "max"), t.expectHi) << t.initial;
        EXPECT_EQ (intOf (gesture, "initialValue"), t.expectInitial) << t.initial;
    }
}

TEST (MidiRowGroupConstraints, WithoutUndoManagerTheWritesCannotBeUndone)
{
    auto attributes = element_trees::node ("CCAttributesBase", { { "minValue", 20 }, { "maxValue", 100 } });
    auto gesture = element_trees::node ("CCYRelative", { { "initialValue", 110 } }, { attributes });
    juce::UndoManager unused;
    // A null undo manager is accepted: the value is still pulled from 110 to 100, written straight
    // to the tree.
    CCYRelativeItemStruct::constraintCCRelativeMinMax (gesture, false, nullptr);
    EXPECT_EQ (intOf (gesture, "initialValue"), 100);
    EXPECT_FALSE (unused.canUndo());
}

TEST_F (MidiRowGroups, SoundBrightnessShowsTheRowsItsGestureUses)
{
    CC74TuneItemStruct group;
    EXPECT_EQ (labels (group), (Labels { "Gesture", "Initial value", "Min/Max" }));

    // The keyboard tree is a temporary, but the found handle keeps its node alive by reference
    // counting.
    auto cc74 = find (element_trees::keyboard (0), "CC74Tune");
    ASSERT_TRUE (cc74.isValid());
    group.updateAllElementStates (cc74, &undo);

    // Each case is gesture, visible flag, expected rows. The flag overrides the gesture: 4 shows
    // three rows or none. Of the gestures tried, 7 leaves just the selector, 3 and 4 use an
    // initial value, and 0 and 2 need only the range.
    const std::tuple<int, bool, Labels> cases[] = {
        { 4, false, {} },
        { 7, true, { "Gesture" } },
        { 4, true, { "Gesture", "Initial value", "Min/Max" } },
        { 3, true, { "Gesture", "Initial value", "Min/Max" } },
        { 0, true, { "Gesture", "Min/Max" } },
        { 2, true, { "Gesture", "Min/Max" } },
    };
    for (const auto& [gesture, visible, shown] : cases)
    {
        cc74.setProperty ("gesture", gesture, nullptr);
        group.updateHideShowItems (cc74, visible);
        EXPECT_EQ (shownLabels (group), shown) << gesture << " " << visible;
    }
    EXPECT_EQ (group.gestureItem.getComboBox().getItemText (0), "None");
}

TEST_F (MidiRowGroups, PressureTuningShowsTypeAndRangeOnlyWhileEnabled)
{
    PressureTuneItemStruct group;
    EXPECT_EQ (labels (group), (Labels { "Enabled", "Type", "Min/Max" }));

    auto tune = find (key, "PressureTune");
    tune.setProperty ("disabled", 1, nullptr);
    tune.setProperty ("pressureType", 0, nullptr);
    group.updateAllElementStates (tune, &undo);
    EXPECT_EQ (shownLabels (group), (Labels { "Enabled" }));
    EXPECT_EQ (group.typeItem.getComboBox().getItemText (0), "Channel");
    // Value 0 reads "Poly" although the first entry is "Channel": list positions are not stored
    // values here, so reordering the entries must keep each one's value.
    EXPECT_EQ (group.typeItem.getComboBox().getText(), "Poly");

    click (group.enabledItem);
    EXPECT_EQ (intOf (tune, "disabled"), 0);
    group.updateHideShowItems (tune);
    EXPECT_EQ (shownLabels (group), labels (group));
}

TEST_F (MidiRowGroups, VibratoAndGlissandoRowsReadTheirTuningNodes)
{
    VibratoTuneItemStruct vibrato;
    EXPECT_EQ (labels (vibrato), (Labels { "Enabled", "Strength", "Return Speed" }));
    auto vibratoNode = element_trees::node ("VibratoTune", { { "intensity", 51 }, { "style", 0 } });
    vibrato.updateAllElementStates (vibratoNode, &undo);
    vibrato.strengthItem.setBounds (0, 0, 300, 30);
    // 51 x 4 / 255 is 0.80, the same scale that strengthText uses.
    EXPECT_EQ (vibrato.strengthItem.getValueLabel().getText(), "0.80");

    // Rows no page shows still follow the tree.
    vibratoNode.setProperty ("style", 2, nullptr);
    EXPECT_EQ (vibrato.styleItem.getComboBox().getText(), "FarQuadratic");

    GlissandoTuneItemStruct glissando;
    EXPECT_EQ (labels (glissando), (Labels { "Enabled", "Vertical Gliss.", "Retrigger", "Tune Loc", "Smoothing", "In Tune Width" }));
    // The flags have opposite senses: yDisabled 0 ticks its box, while retrigger needs 1 to tick.
    auto glissandoNode = element_trees::node ("GlissandoTune", { { "yDisabled", 0 }, { "retrigger", 1 }, { "tuneLocation", 1 } });
    glissando.updateAllElementStates (glissandoNode, &undo);
    EXPECT_TRUE (glissando.verticalGlissItem.getToggleButton().getToggleState());
    EXPECT_TRUE (glissando.retriggerItem.getToggleButton().getToggleState());
    EXPECT_EQ (glissando.tuneLocItem.getComboBox().getText(), "Finger");
    EXPECT_EQ (glissando.inTuneWidthItem.getSlider().getMaximum(), 100.0);
    EXPECT_EQ (glissando.inTuneWidthItem.getSlider().getInterval(), 1.0);
}

TEST_F (MidiRowGroups, ProgramChangeHidesTheNumbersOfWhatIsNotSent)
{
    ProgramChangeAItemStruct group;
    // "Program" appears twice: the first row is the box that stays visible, the second the number
    // that hides when no program is sent.
    EXPECT_EQ (labels (group), (Labels { "Bank", "Bank MSB", "Bank LSB", "Program", "Program" }));

    auto node = element_trees::node ("ButtonProgramChangeAttributes", { { "bankInvalid_A", 1 }, { "program_A_disabled", 0 } });
    group.updateAllElementStates (node, &undo);
    group.updateHideShowItems (node);
    // bankInvalid_A hides both bank numbers; the program number depends on its own flag, so the
    // two halves hide independently.
    EXPECT_EQ (shownLabels (group), (Labels { "Bank", "Program", "Program" }));
    EXPECT_EQ (group.bankMSBItem.getItems().size(), 128u);

    node.setProperty ("program_A_disabled", 1, nullptr);
    group.updateHideShowItems (node);
    EXPECT_EQ (shownLabels (group), (Labels { "Bank", "Program" }));

    // Ticking both boxes writes both flags once; a second call writes nothing.
    group.toggleCheckboxes (true);
    EXPECT_EQ (intOf (node, "bankInvalid_A"), 0);
    EXPECT_EQ (intOf (node, "program_A_disabled"), 0);
    // A new transaction starts the count at zero, so any write by the second call would show up in
    // it.
    undo.beginNewTransaction();
    group.toggleCheckboxes (true);
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 0);

    ProgramChangeBItemStruct slotB;
    slotB.updateAllElementStates (node, &undo);
    // Id 6 stands for value 5. Both slots live on the same node and differ only in the property
    // suffix, so the missing bankLSB_A shows that slot B did not write to slot A.
    slotB.bankLSBItem.getComboBox().setSelectedId (6, juce::sendNotificationSync);
    EXPECT_EQ (intOf (node, "bankLSB_B"), 5);
    EXPECT_FALSE (node.hasProperty ("bankLSB_A"));
}

TEST_F (MidiRowGroups, ADisabledCvOutputShowsOnlyItsEnabledBox)
{
    CVXRelativeItemStruct relative;
    // The initial value comes last here, whereas the controller gestures list it before the range.
    EXPECT_EQ (labels (relative), (Labels { "Enabled", "Output", "Min/Max (V)", "Initial value (V)" }));
    CVPressureItemStruct absolute;
    EXPECT_EQ (labels (absolute), (Labels { "Enabled", "Output", "Min/Max (V)" }));

    auto gesture = find (key, "CVXRelative");
    auto output = find (gesture, "CVOutput");
    output.setProperty ("disabled", 1, nullptr);
    relative.updateAllElementStates (gesture, &undo);
    relative.updateHideShowItems (gesture);
    EXPECT_EQ (shownLabels (relative), (Labels { "Enabled" }));

    click (relative.cvContinuousItemStruct.cvOutputItemStruct.enabledItem);
    EXPECT_EQ (intOf (output, "disabled"), 0);
    relative.updateHideShowItems (gesture);
    EXPECT_EQ (shownLabels (relative), labels (relative));

    CVNoteItemStruct note;
    EXPECT_EQ (labels (note), (Labels { "Enabled", "Output", "Gate", "1V / Oct" }));
    // The gate and 1V / Oct flags differ on purpose: their hidden rows must still follow the node.
    // The output is stored from 0 but shown from 1, so index 23 reads "24".
    auto cvNote = element_trees::node ("CVNoteInterface", { { "gateEnable", 1 }, { "note1vPerOctEnable", 0 } }, { element_trees::node ("CVOutput", { { "disabled", 1 }, { "index", 23 } }) });
    note.updateAllElementStates (cvNote, &undo);
    EXPECT_EQ (shownLabels (note), (Labels { "Enabled" }));
    EXPECT_TRUE (note.gateItem.getToggleButton().getToggleState());
    EXPECT_FALSE (note.note1vPerOctItem.getToggleButton().getToggleState());
    EXPECT_EQ (note.cvOutputItemStruct.outputItem.getComboBox().getText(), "24");
}

TEST_F (MidiRowGroups, VoltageRowsStepBy50AndReadInVolts)
{
    CVOnOffItemStruct onOff;
    EXPECT_EQ (labels (onOff), (Labels { "Enabled", "Output", "On/Off (V)" }));
    auto node = element_trees::node ("CVOnOff", { { "valueOff", -32768 }, { "valueOn", 32767 } }, { element_trees::node ("CVOutput", { { "index", 0 } }) });
    onOff.updateAllElementStates (node, &undo);
    EXPECT_EQ (onOff.cvOutputItemStruct.outputItem.getComboBox().getText(), "1");

    auto& slider = onOff.onOffItem.getSlider();
    EXPECT_EQ (slider.getInterval(), 50.0);
    EXPECT_EQ (slider.getMinValue(), -32768.0); // left thumb: the off voltage
    // The span of 65535 is not a multiple of 50, yet the top end must stay reachable and read
    // exactly 32767.
    EXPECT_EQ (slider.getMaxValue(), 32767.0); // right thumb: the on voltage

    // The target lies on the 50-step grid counted from -32768, so the slider keeps it as given and
    // the stored number can be compared exactly.
    slider.setMaxValue (32.0, juce::sendNotificationSync); // -32768 + 50 x 656
    EXPECT_EQ (intOf (node, "valueOn"), 32);
    EXPECT_EQ (intOf (node, "valueOff"), -32768);

    CVYRelativeItemStruct relative;
    auto gesture = element_trees::node ("CVYRelative", { { "initialValue", 0 } });
    relative.updateAllElementStates (gesture, &undo);
    relative.initialValueItem.setBounds (0, 0, 300, 30);
    EXPECT_EQ (relative.initialValueItem.getValueLabel().getText(), "1.50");
    EXPECT_EQ (relative.initialValueItem.getSlider().getInterval(), 50.0);
    EXPECT_EQ (relative.initialValueItem.getSlider().getMinimum(), -32768.0);
}

TEST_F (MidiRowGroups, MovingOneVoltageThumbLeavesTheOtherEndAsStored)
{
    // 0 lies off the slider's grid, which shows it as -18.
    CVOnOffItemStruct onOff;
    auto node = element_trees::node ("CVOnOff", { { "valueOff", 0 }, { "valueOn", 0 } }, { element_trees::node ("CVOutput", { { "index", 0 } }) });
    onOff.updateAllElementStates (node, &undo);
    auto& slider = onOff.onOffItem.getSlider();

    // 5032 is -32768 + 50 x 756, a grid value. Moving this thumb must not write the other one's
    // displayed -18 over the stored 0.
    slider.setMaxValue (5032.0, juce::sendNotificationSync); // the on thumb
    EXPECT_EQ (intOf (node, "valueOn"), 5032);
    EXPECT_EQ (intOf (node, "valueOff"), 0);

    // The same check in the other direction: 1 is off the grid as well, so writing back the
    // displayed value would change it. -1018 is -32768 + 50 x 635.
    node.setProperty ("valueOn", 1, nullptr);
    slider.setMinValue (-1018.0, juce::sendNotificationSync); // the off thumb
    EXPECT_EQ (intOf (node, "valueOff"), -1018);
    EXPECT_EQ (intOf (node, "valueOn"), 1);
}

TEST_F (MidiRowGroups, OutputDestinationsAreBoxesInDeviceOrder)
{
    MidiOutputDestItemStruct group;
    EXPECT_EQ (labels (group), (Labels { "USB Device", "MIDI A", "MIDI B", "USB Host" }));

    auto node = element_trees::node ("MidiOutputDest", { { "usbDevice", 1 }, { "midiA", 0 }, { "midiB", 0 }, { "usbHost", 1 } });
    group.updateAllElementStates (node, &undo);
    EXPECT_TRUE (group.usbHostItem.getToggleButton().getToggleState());
    // These flags are stored directly, not inverted: ticking MIDI B turns its 0 into 1.
    click (group.midiBItem);
    EXPECT_EQ (intOf (node, "midiB"), 1);
}
} // namespace midi_row_groups_tests
