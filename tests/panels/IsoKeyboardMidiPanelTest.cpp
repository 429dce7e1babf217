/*
 * Runs the pages of four keyboard kinds on a canvas holding default keyboards: kind 0 goes with
 * the key grid page, 1 with the piano, 2 with the drum pad and 3 with the sequencer. PageOnCanvas
 * builds the page, and load binds it to a keyboard and returns that keyboard's node. Handles
 * obtained with path stay live, so tests write stored values through them before or after load and
 * then read how rows, warnings and other properties follow. Writes with a null undo manager stay
 * out of the history, so an undo takes back only what the page did. Some values are deliberately
 * written outside the undo history, and the tests pin down which.
 */
#include "panels/KeyboardPageFixture.h"
#include "panels/MidiRows.h"

#include <app/TextTables.h>
#include <panels/ChromaKeyboardMidiPanel.h>
#include <panels/IsoKeyboardMidiPanel.h>

namespace iso_keyboard_midi_panel_tests
{
using namespace keyboard_page;

/** The texts of a list's items, in order. */
std::vector<std::string> itemTexts (ListSelectorItem& row)
{
    std::vector<std::string> texts;

    for (const auto& item : row.getItems())
        texts.push_back (item.text);

    return texts;
}

// Holds copies of what a page shows, because the fixture they come from is gone once lookOf
// returns.
struct PageLook
{
    juce::String title;
    std::vector<std::string> scales;
};

// The kind must be the one the page class edits. No load is called here, so the checks cover what
// the page shows as the fixture builds it.
template <typename Page>
PageLook lookOf (int kind)
{
    PageOnCanvas<Page> fixture ({ keyboardOfKind (kind) });
    // In the order of the bars below: only the relative controller bar opens on its first tab, the
    // other five open on their second.
    const std::vector<int> firstTabs { 1, 1, 0, 1, 1, 1 };
    auto& page = fixture.page;
    std::vector<int> tabs;

    for (auto* bar : { &page.getTuningBar(), &page.getCCAbsoluteBar(), &page.getCCRelativeBar(), &page.getCVVelocityPressureBar(), &page.getCVAbsoluteBar(), &page.getCVRelativeBar() })
        tabs.push_back (bar->getSelectedIndex());

    // A fatal ASSERT can only be used in a function that returns void, so these checks are EXPECT.
    EXPECT_EQ (tabs, firstTabs);
    EXPECT_EQ (page.getRoundedCorner(), 14);
    return { page.getTitleSection().getLabel().getText(), itemTexts (page.getScaleRow()) };
}

TEST (KeyboardMidiPages, TitlesFirstTabsAndScaleLists)
{
    const std::vector<std::string> grid { "MAJOR", "MINOR", "MELMINOR", "HARMINOR", "ARABIC", "DORIAN", "PHRYGIAN", "GYPSY", "MIXOLIDIA", "ROMANIAN", "GYPSMINOR", "JAPANESE", "SPANISH", "BLUES" };
    // The sequencer offers the first 11 of the 14 scales, ending with "GYPSMINOR", so "JAPANESE",
    // "SPANISH" and "BLUES" are left out.
    const std::vector<std::string> sequencer (grid.begin(), grid.begin() + 11);
    auto piano = grid;
    piano.insert (piano.begin(), "CHROMATIC");

    const auto iso = lookOf<IsoKeyboardMidiPanel> (0);
    const auto seq = lookOf<SequencerKeyboardMidiPanel> (3);
    const auto drum = lookOf<DrumpadKeyboardMidiPanel> (2);
    const auto chroma = lookOf<ChromaKeyboardMidiPanel> (1);

    EXPECT_EQ (iso.title, "KeyGrid");
    EXPECT_EQ (iso.scales, grid);
    EXPECT_EQ (seq.title, "Sequencer");
    EXPECT_EQ (seq.scales, sequencer);
    // Only the title is compared for the drum pad, whose page gives its scale row no height.
    EXPECT_EQ (drum.title, "Drumpad");
    EXPECT_EQ (chroma.title, "Keyboard");
    EXPECT_EQ (chroma.scales, piano);

    // Each item writes the scale's pitch-class mask.
    PageOnCanvas<IsoKeyboardMidiPanel> fixture ({ keyboardOfKind (0) });
    // Bit n stands for pitch class n. 2741 = 1 + 4 + 16 + 32 + 128 + 512 + 2048 gives 0, 2, 4, 5,
    // 7, 9 and 11, the major scale. 1257 = 1 + 8 + 32 + 64 + 128 + 1024 gives 0, 3, 5, 6, 7 and
    // 10, the blues scale.
    EXPECT_EQ (fixture.page.getScaleRow().getItems().front().value, 2741);
    EXPECT_EQ (fixture.page.getScaleRow().getItems().back().value, 1257);
}

TEST (IsoKeyboardMidiPanel, LoadingShowsTheStoredStateAndWritesNothing)
{
    PageOnCanvas<IsoKeyboardMidiPanel> fixture ({ keyboardOfKind (0) });
    auto& page = fixture.page;
    fixture.load();

    EXPECT_FALSE (fixture.canvas.undo.canUndo());
    EXPECT_FALSE (shown (page.getMpeMasterRow()));
    EXPECT_EQ (page.getChannelRow().getLabel().getText(), "Channel");
    // With MPE off the row picks one of the 16 channels. It shows them from 1 while the tree
    // stores them from 0.
    EXPECT_EQ (page.getChannelRow().getItems().size(), 16u);
    EXPECT_EQ (selectedText (page.getChannelRow()), "1");
    // The brightness section belongs to MPE, so its title, divider and rows stay closed together.
    EXPECT_EQ (page.getBrightnessTitle().getTotalHeight(), 0);
    EXPECT_EQ (page.getBrightnessDivider().getTotalHeight(), 0);

    for (auto* row : page.getBrightnessGroup().itemComponents)
        EXPECT_FALSE (shown (*row));

    // Built, bound and in the column, but never given a size.
    for (auto* row : std::initializer_list<ItemComponent*> { &page.getGroupRow(), &page.getStartNoteRow(), &page.getFixedOctaveRow() })
    {
        EXPECT_TRUE (row->getBoundTree().isValid());
        EXPECT_EQ (row->getHeight(), 0) << row->getLabel().getText();
    }

    for (auto* row : std::initializer_list<ItemComponent*> { &page.getDegreesRow(), &page.getSemitonesRow(), &page.getOffScaleRow(), &page.getScaleRow(), &page.getNoteGroup().rootNoteItem })
        EXPECT_EQ (row->getHeight(), 30) << row->getLabel().getText();

    EXPECT_LT (page.getDegreesRow().getY(), page.getOffScaleRow().getY());
    EXPECT_LT (page.getOffScaleRow().getY(), page.getScaleRow().getY());
}

TEST (IsoKeyboardMidiPanel, SwitchingMpeSetsPitchBendAndMemberChannelsWithUndo)
{
    PageOnCanvas<IsoKeyboardMidiPanel> fixture ({ keyboardOfKind (0) });
    auto& page = fixture.page;
    auto keyboard = fixture.load();
    auto attributes = page.getAttributesNode();
    auto keyAttributes = page.getKeyAttributesNode();
    auto yRelative = path (keyAttributes, { "CCYRelative", "Controller" });
    // Switched on first so that the check after the click can show that this page leaves it on.
    yRelative.setProperty ("disabled", 0, nullptr);

    click (page.getMpeRow());

    EXPECT_EQ ((int) attributes["mpeEnabled"], 1);
    EXPECT_EQ ((int) path (keyAttributes, { "VibratoTune" })["pitchBendRange"], 48);
    // The same property now holds a number of channels instead of a channel: 7 reads as "7", where
    // a plain channel stored as 0 reads as "1".
    EXPECT_EQ ((int) keyAttributes["midiChannel"], 7);
    EXPECT_EQ ((int) yRelative["disabled"], 0); // only the piano keyboard's page switches it off
    EXPECT_EQ (page.getChannelRow().getLabel().getText(), "Nb channel");
    // MPE keeps one of the 16 channels as the master, which leaves 15 possible counts.
    EXPECT_EQ (page.getChannelRow().getItems().size(), 15u);
    EXPECT_EQ (selectedText (page.getChannelRow()), "7");
    EXPECT_TRUE (shown (page.getMpeMasterRow()));
    EXPECT_GT (page.getBrightnessTitle().getTotalHeight(), 0);
    // The help text is swapped along with the label, so exactly one of the two is present at a
    // time.
    EXPECT_EQ (helpCount (page, HelperText::channelHelpText), 0);
    EXPECT_EQ (helpCount (page, HelperText::nbChannelHelpText), 1);

    // The switch and the values it brought along were written in one step, so a single undo
    // restores them together.
    fixture.canvas.undo.undo();
    EXPECT_EQ ((int) attributes["mpeEnabled"], 0);
    EXPECT_EQ ((int) keyAttributes["midiChannel"], 0);
    EXPECT_EQ (page.getChannelRow().getLabel().getText(), "Channel");
    EXPECT_EQ (helpCount (page, HelperText::channelHelpText), 1);

    fixture.canvas.undo.beginNewTransaction();
    click (page.getMpeRow());
    fixture.canvas.undo.beginNewTransaction();
    click (page.getMpeRow());
    // Switching MPE off by hand is a new edit that writes its own values. The channel goes back to
    // 0, since a count of 7 left behind would be read as channel 8.
    EXPECT_EQ ((int) path (keyAttributes, { "VibratoTune" })["pitchBendRange"], 12);
    EXPECT_EQ ((int) keyAttributes["midiChannel"], 0);
    EXPECT_EQ (selectedText (page.getChannelRow()), "1");
    EXPECT_FALSE (shown (page.getMpeMasterRow()));
}

TEST (IsoKeyboardMidiPanel, BrightnessRowsFollowMpeAndTheChosenGesture)
{
    PageOnCanvas<IsoKeyboardMidiPanel> fixture ({ keyboardOfKind (0) });
    auto& page = fixture.page;
    fixture.load();
    auto attributes = page.getAttributesNode();
    auto cc74 = path (attributes, { "CC74Tune" });
    // Written to the tree instead of clicked, which shows that the rows follow the property and
    // not the click.
    attributes.setProperty ("mpeEnabled", 1, nullptr);

    auto& group = page.getBrightnessGroup();
    // The cases run on one page in this order, so rows have to open and close again: 7 to 3 opens
    // both, and 4 to 0 closes the initial value but keeps the range.
    const struct
    {
        int gesture;
        bool initialValue, range;
    } cases[] { { 7, false, false }, { 3, true, true }, { 4, true, true }, { 0, false, true } };

    for (const auto& c : cases)
    {
        cc74.setProperty ("gesture", c.gesture, nullptr);
        EXPECT_GT (page.getBrightnessTitle().getTotalHeight(), 0);
        EXPECT_TRUE (shown (group.gestureItem));
        EXPECT_EQ (shown (group.initialValueItem), c.initialValue) << c.gesture;
        EXPECT_EQ (shown (group.ccAttributesItemStruct.minMaxItem), c.range) << c.gesture;
    }
}

TEST (IsoKeyboardMidiPanel, LineOffsetListsSteerShowOffscale)
{
    // Offsets in degrees go with off-scale notes hidden and offsets in semitones with them shown.
    // Picking in the list that does not fit flips the switch and greys the other list: with the
    // notes shown, a pick in degrees hides them and greys semitones. Where no flip is needed,
    // neither list is expected to be greyed.
    const struct
    {
        bool offScale;
        bool degrees; // which list the user changes
        bool offScaleAfter;
        bool degreesGreyed, semitonesGreyed;
    } cases[] {
        { true, true, false, false, true },
        { false, false, true, true, false },
        { false, true, false, false, false }, // already matching: only the offset is written
        { true, false, true, false, false },
    };

    for (const auto& c : cases)
    {
        PageOnCanvas<IsoKeyboardMidiPanel> fixture ({ keyboardOfKind (0) });
        auto& page = fixture.page;
        fixture.load();
        auto attributes = page.getAttributesNode();
        attributes.setProperty ("chromaNotesShown", c.offScale ? 1 : 0, nullptr);

        pick (c.degrees ? page.getDegreesRow() : page.getSemitonesRow(), 11);

        EXPECT_EQ ((int) attributes[c.degrees ? "degreesLineOffset" : "semitonesLineOffset"], 11);
        EXPECT_EQ ((int) attributes["chromaNotesShown"], c.offScaleAfter ? 1 : 0);
        EXPECT_EQ (greyed (page.getDegreesRow()), c.degreesGreyed);
        EXPECT_EQ (greyed (page.getSemitonesRow()), c.semitonesGreyed);

        // The switch is written with undo, in the offset's step.
        fixture.canvas.undo.undo();
        // The starting value was written outside the history, so undo returns to it. In the cases
        // without a flip only the offset is taken back and the switch was never touched.
        EXPECT_EQ ((int) attributes["chromaNotesShown"], c.offScale ? 1 : 0);
    }
}

TEST (IsoKeyboardMidiPanel, RelativeGesturesKeepTheirInitialValueInsideTheRange)
{
    PageOnCanvas<IsoKeyboardMidiPanel> fixture ({ keyboardOfKind (0) });
    auto& page = fixture.page;
    fixture.load();
    auto keyAttributes = page.getKeyAttributesNode();

    auto ccX = path (keyAttributes, { "CCXRelative" });
    auto ccRange = path (ccX, { "CCAttributesBase" });
    ccX.setProperty ("initialValue", 64, nullptr);
    ccRange.setProperty ("minValue", 0, nullptr);
    ccRange.setProperty ("maxValue", 127, nullptr);

    auto& ccGroup = page.getCCXRelativeGroup();
    // The synchronous notification makes the page write the tree before the next line reads it.
    // The last argument forbids the slider from moving its other thumb, so a change of the initial
    // value comes from the page: the new maximum 40 is below 64 and pulls it down.
    ccGroup.ccAttributesItemStruct.minMaxItem.getSlider().setMaxValue (40.0, juce::sendNotificationSync, false);
    EXPECT_EQ ((int) ccRange["maxValue"], 40);
    EXPECT_EQ ((int) ccX["initialValue"], 40);

    // The value being edited wins: 100 lies above the maximum of 40, so the range grows to take it
    // in.
    ccGroup.initialValueItem.getSlider().setValue (100.0, juce::sendNotificationSync);
    EXPECT_EQ ((int) ccX["initialValue"], 100);
    EXPECT_EQ ((int) ccRange["maxValue"], 100);

    // Voltage sliders move in steps of 50 from -32768.
    auto cvY = path (keyAttributes, { "CVKey", "CVYRelative" });
    auto cvRange = path (cvY, { "CVContinous" });
    // The voltages here lie on the slider's steps, so they are not rounded: 482 + 32768 = 33250,
    // which is 665 steps of 50.
    cvY.setProperty ("initialValue", 1032, nullptr);
    cvRange.setProperty ("min", -1968, nullptr);
    cvRange.setProperty ("max", 2032, nullptr);

    auto& cvGroup = page.getCVYRelativeGroup();
    cvGroup.cvContinuousItemStruct.minMaxItem.getSlider().setMaxValue (482.0, juce::sendNotificationSync, false);
    EXPECT_EQ ((int) cvRange["max"], 482);
    EXPECT_EQ ((int) cvY["initialValue"], 482);

    // The same rule at the lower end: -2968 is below the minimum of -1968, so the minimum follows
    // it down.
    cvGroup.initialValueItem.getSlider().setValue (-2968.0, juce::sendNotificationSync);
    EXPECT_EQ ((int) cvY["initialValue"], -2968);
    EXPECT_EQ ((int) cvRange["min"], -2968);

    // Every correction went through the undo manager with the edit.
    while (fixture.canvas.undo.canUndo())
        fixture.canvas.undo.undo();

    EXPECT_EQ ((int) ccX["initialValue"], 64);
    EXPECT_EQ ((int) ccRange["maxValue"], 127);
    EXPECT_EQ ((int) cvY["initialValue"], 1032);
    EXPECT_EQ ((int) cvRange["min"], -1968);
}

TEST (IsoKeyboardMidiPanel, ControllerWarningNamesClashesOfThisKeyboardOnly)
{
    // Makes a keyboard use one controller on one channel. The gesture has to be enabled as well,
    // since the clash under test is between controllers in use.
    const auto useController = [] (juce::ValueTree keyboard, int channel, int controller)
    {
        auto keyAttributes = path (keyboard, { "KeyAttributes" });
        keyAttributes.setProperty ("midiChannel", channel, nullptr);
        auto gesture = path (keyAttributes, { "CCXAbsolute", "Controller" });
        gesture.setProperty ("disabled", 0, nullptr);
        gesture.setProperty ("value", controller, nullptr);
    };

    // The loaded keyboard always uses controller 20 on channel 2. A clash needs both numbers to
    // match, so changing either one in the other keyboard clears the warning.
    const struct
    {
        int otherChannel, otherController;
        bool warned;
    } cases[] { { 2, 20, true }, { 3, 20, false }, { 2, 21, false } };

    for (const auto& c : cases)
    {
        PageOnCanvas<IsoKeyboardMidiPanel> fixture ({ keyboardOfKind (0), keyboardOfKind (0) });
        // Both keyboards are set up before load, so the count made on loading already sees them.
        useController (fixture.keyboard (1), c.otherChannel, c.otherController);
        useController (fixture.keyboard (0), 2, 20);
        fixture.load (0);

        auto& warning = fixture.page.getCCWarning();
        EXPECT_EQ (warning.getTotalHeight() > 0, c.warned);

        if (c.warned)
        {
            // Stored channel 2 is shown as "Channel3", and the 2 uses are one from each keyboard.
            EXPECT_EQ (warning.getLabel().getText(), "Warning! Some CC are used simultaneously:\n\t\tChannel3: CC20 used 2 times\n");
        }

        EXPECT_EQ (fixture.page.getCVWarning().getTotalHeight(), 0);
    }
}

/** A keyboard page over a layout whose CV button holds an enabled output
    stored past the 24 outputs (a damaged tree): loading, editing and the CV
    pick count it as unused. */
template <typename Page>
void countsAnOutputPastTheLastAsUnused (int kind)
{
    PageOnCanvas<Page> fixture ({ keyboardOfKind (kind) });
    // The button is built with the valid output 3 and its index is overwritten afterwards, so the
    // rest of the node stays well formed.
    auto button = vt_struct::v6::GridElementInterface::createTreeFromDataStruct (
        ds::v6::GridElement::makeButtonControlVoltage (samples::cell (40, 2, 2), samples::solid (1), false, { samples::cvOn (3), 0, 0 }, {}));
    midi_rows::find (button, "CVOutput").setProperty ("index", 30, nullptr);
    fixture.canvas.layouts.getLayoutTree().appendChild (button, nullptr);

    juce::ValueTree keyboard;
    EXPECT_NO_THROW (keyboard = fixture.load());
    // An edit after loading makes the page deal with the stored 30 a second time, beyond the first
    // load.
    EXPECT_NO_THROW (path (keyboard, { "KeyAttributes" }).setProperty ("midiChannel", 4, nullptr));
    EXPECT_EQ (fixture.page.getCVWarning().getTotalHeight(), 0);

    auto output = path (keyboard, { "KeyAttributes", "CVKey", "CVNoteInterface", "CVOutput" });
    ASSERT_TRUE (output.isValid());
    // The output is off and holds 5 before the click, so the 0 read afterwards can only come from
    // the pick.
    output.setProperty ("disabled", 1, nullptr);
    output.setProperty ("index", 5, nullptr);
    EXPECT_NO_THROW (click (fixture.page.getCVNoteGroup().cvOutputItemStruct.enabledItem));
    EXPECT_EQ ((int) output["index"], 0);
}

TEST (KeyboardMidiPages, AnOutputStoredPastTheLastOneIsCountedAsUnused)
{
    countsAnOutputPastTheLastAsUnused<IsoKeyboardMidiPanel> (0);
    countsAnOutputPastTheLastAsUnused<ChromaKeyboardMidiPanel> (1);
}

TEST (IsoKeyboardMidiPanel, CVNoteOutputGatesTheCVRowsAndPicksAnOutputOutsideUndo)
{
    PageOnCanvas<IsoKeyboardMidiPanel> fixture ({ keyboardOfKind (0) });
    auto& page = fixture.page;
    auto keyboard = fixture.keyboard();
    auto cvNote = path (keyboard, { "KeyAttributes", "CVKey", "CVNoteInterface" });
    ASSERT_TRUE (cvNote.isValid());
    // Gate on and pitch off give the two toggles different states, which shows below that each row
    // reads its own property.
    cvNote.setProperty ("gateEnable", 1, nullptr);
    cvNote.setProperty ("note1vPerOctEnable", 0, nullptr);
    auto output = path (cvNote, { "CVOutput" });
    output.setProperty ("disabled", 1, nullptr);
    output.setProperty ("index", 9, nullptr);
    fixture.load();

    auto& group = page.getCVNoteGroup();
    // While the output is off only its own switch is open. The rows that need an output, the voice
    // count and the three voltage bars, are collapsed.
    EXPECT_TRUE (shown (group.cvOutputItemStruct.enabledItem));
    EXPECT_FALSE (shown (group.cvOutputItemStruct.outputItem));
    EXPECT_FALSE (shown (group.gateItem));
    EXPECT_FALSE (shown (page.getNumVoiceRow()));

    for (auto* bar : { &page.getCVVelocityPressureBar(), &page.getCVAbsoluteBar(), &page.getCVRelativeBar() })
        EXPECT_EQ (bar->getTotalHeight(), 0);

    click (group.cvOutputItemStruct.enabledItem);
    EXPECT_EQ ((int) output["disabled"], 0);
    EXPECT_EQ ((int) output["index"], 0); // no grid element or footswitch uses an output
    EXPECT_TRUE (shown (page.getNumVoiceRow()));
    EXPECT_GT (page.getCVVelocityPressureBar().getTotalHeight(), 0);
    EXPECT_TRUE (group.gateItem.getToggleButton().getToggleState());
    EXPECT_FALSE (group.note1vPerOctItem.getToggleButton().getToggleState());

    // "Num voice" sits right under "Output".
    EXPECT_EQ (page.getNumVoiceRow().getY(), group.cvOutputItemStruct.outputItem.getBottom());

    // Undo switches the output off again but the index stays at the picked 0 instead of returning
    // to 9. The pick of a controller number, by contrast, is undone together with its switch.
    fixture.canvas.undo.undo();
    EXPECT_EQ ((int) output["disabled"], 1);
    EXPECT_EQ ((int) output["index"], 0);
}

TEST (IsoKeyboardMidiPanel, EnablingAControllerGesturePicksTheLeastUsedNumberWithUndo)
{
    PageOnCanvas<IsoKeyboardMidiPanel> fixture ({ keyboardOfKind (0) });
    auto& page = fixture.page;
    fixture.load();
    auto controller = path (page.getKeyAttributesNode(), { "CCXAbsolute", "Controller" });
    controller.setProperty ("value", 64, nullptr);

    click (page.getCCXAbsoluteGroup().controllerItemStruct.enabledItem);
    EXPECT_EQ ((int) controller["disabled"], 0);
    EXPECT_EQ ((int) controller["value"], 1); // 0 is reserved

    fixture.canvas.undo.undo();
    EXPECT_EQ ((int) controller["disabled"], 1);
    EXPECT_EQ ((int) controller["value"], 64);

    // Unticking leaves the number alone.
    fixture.canvas.undo.beginNewTransaction();
    // Enabled directly in the tree, so no pick runs and the click that follows is an untick.
    controller.setProperty ("disabled", 0, nullptr);
    click (page.getCCXAbsoluteGroup().controllerItemStruct.enabledItem);
    EXPECT_EQ ((int) controller["value"], 64);
}

TEST (SequencerKeyboardMidiPanel, HasNoMpeOrLineOffsetsAndItsCVRowsFollowTheControllers)
{
    PageOnCanvas<SequencerKeyboardMidiPanel> fixture ({ keyboardOfKind (3) });
    auto& page = fixture.page;
    auto scale = path (fixture.keyboard(), { "KeyboardUnionInterface", "SequencerKeyboardAttributes", "Scale" });
    // Stored before load, so the page has to open on a scale missing from its list.
    scale.setProperty ("name", 419, nullptr); // "JAPANESE", not offered here
    fixture.load();

    // Id 0 is a combo box with nothing selected: a scale that is not offered shows as blank and
    // not as some other scale.
    EXPECT_EQ (page.getScaleRow().getComboBox().getSelectedId(), 0);
    EXPECT_EQ (page.getMpeRow().getHeight(), 0);

    for (auto* row : std::initializer_list<ItemComponent*> { &page.getOffScaleRow(), &page.getDegreesRow(), &page.getSemitonesRow() })
        EXPECT_EQ (row->getHeight(), 0);

    EXPECT_EQ (page.getLineOffsetTitle().getHeight(), 0);
    EXPECT_EQ (page.getCVTitle().getHeight(), 0);
    EXPECT_EQ (page.getCVDivider().getHeight(), 0);
    // With no title or divider for the voltage section, its first row begins exactly where the
    // relative controller bar ends.
    EXPECT_EQ (page.getCVNoteGroup().cvOutputItemStruct.enabledItem.getY(), page.getCCRelativeBar().getBottom());

    scale.setProperty ("name", 2741, nullptr);
    EXPECT_EQ (selectedText (page.getScaleRow()), "MAJOR");
}

TEST (DrumpadKeyboardMidiPanel, ShowsSemitonesAloneWithTheDrumPadHelp)
{
    PageOnCanvas<DrumpadKeyboardMidiPanel> fixture ({ keyboardOfKind (2) });
    auto& page = fixture.page;
    fixture.load();
    auto attributes = page.getAttributesNode();

    EXPECT_GT (page.getLineOffsetTitle().getHeight(), 0);
    // The semitones row follows the title directly, since the rows that come before it on the key
    // grid page have no height here.
    EXPECT_EQ (page.getSemitonesRow().getY(), page.getLineOffsetTitle().getBottom());

    for (auto* row : std::initializer_list<ItemComponent*> { &page.getScaleRow(), &page.getOffScaleRow(), &page.getDegreesRow() })
        EXPECT_EQ (row->getHeight(), 0);

    // The general semitones help is replaced by the drum pad's own text, not shown beside it.
    EXPECT_EQ (helpCount (page, HelperText::semitonesOffsetHelpText), 0);
    EXPECT_EQ (helpCount (page, HelperText::drumpadSemitonesHelpText), 1);

    // The hidden switch still follows the semitones offset.
    attributes.setProperty ("chromaNotesShown", 0, nullptr);
    pick (page.getSemitonesRow(), 4);
    EXPECT_EQ ((int) attributes["chromaNotesShown"], 1);
}
} // namespace iso_keyboard_midi_panel_tests
