/*
 * Tests the page of a footswitch that sends program changes, where one attribute node holds an ON
 * message (the _A properties) and an OFF message (the _B ones). The preset is not stored: the page
 * works it out from the ON message, where bank 127/1 means preset 1, bank 127/2 means preset 2 and
 * the program is the target. ProgramChangePage writes the starting values, then loads the page;
 * the tests choose in the preset and target lists and compare the stored values as a whole map, so
 * an unexpected write fails too.
 */
#include "panels/MidiPagesProject.h"

#include <canvas/ElementDefaults.h>
#include <panels/FootswitchMidiPanel.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace footswitch_program_change_midi_panel_tests
{
using namespace midi_pages;

using Values = std::map<std::string, int>;

// The properties that stored() reads back. One missing from this list would escape the whole-map
// comparisons.
const char* const kProperties[] = { "bankInvalid_A", "bankMSB_A", "bankLSB_A", "program_A_disabled", "program_A", "bankInvalid_B", "bankMSB_B", "bankLSB_B", "program_B_disabled", "program_B" };

/** A program-change footswitch, its page and the attribute node. */
struct ProgramChangePage
{
    // The values may be partial, since they are laid over the kind's defaults. They are written
    // before load so that the page opens on them.
    explicit ProgramChangePage (const Values& values)
        : bench ({ samples::makeLayout ({}, {}, { { makeFootswitchOfKind (ds::v4::Footswitch::eType::programChange) } }) })
    {
        node = find (bench.child ("Footswitch"), "ButtonProgramChangeAttributes");
        set (values);
        bench.load (page, bench.child ("Footswitch"));
    }

    void set (const Values& values)
    {
        // The null undo manager keeps the set-up out of the history, so a later undo cannot go
        // back past these values.
        for (const auto& [name, value] : values)
            node.setProperty (juce::Identifier (name), value, nullptr);
    }

    Values stored() const
    {
        Values values;
        // A property the node lacks reads as 0, because a void var converts to 0.
        for (auto* name : kProperties)
            values[name] = (int) node[juce::Identifier (name)];
        return values;
    }

    int shownPreset()
    {
        int value = -1;
        std::string text;
        page.presets.presetItem.getCurrentTextAndValue (value, text);
        return value;
    }

    Bench bench;
    // Declared after bench because its initialiser uses it. Members are destroyed in reverse
    // order, so the page also goes before the canvas it refers to.
    FootswitchProgramChangeMidiPanel page { bench.helpPanel, *bench.canvas };
    juce::ValueTree node;
};

/** ON sends bank 127 / lsb and the program; OFF is whatever was there. */
Values onMessage (int lsb, int program)
{
    return { { "bankInvalid_A", 0 }, { "bankMSB_A", 127 }, { "bankLSB_A", lsb }, { "program_A_disabled", 0 }, { "program_A", program } };
}

Values neither()
{
    // The ON message has its bank off and matches no preset, while the OFF message has the exact
    // shape of a layout preset (127/1, program 5). A page that read the wrong message would show
    // preset 1.
    return { { "bankInvalid_A", 1 }, { "bankMSB_A", 3 }, { "bankLSB_A", 4 }, { "program_A_disabled", 0 }, { "program_A", 2 }, { "bankInvalid_B", 0 }, { "bankMSB_B", 127 }, { "bankLSB_B", 1 }, { "program_B_disabled", 0 }, { "program_B", 5 } };
}

TEST (FootswitchProgramChangePage, ShowsThePresetTheOnMessageHolds)
{
    struct Case
    {
        const char* name;
        Values values;
        int preset;
        const char* target; // the shown target list's text
    };
    // Programs count from 0 and targets from 1, so program 5 shows "6" and program 0 shows "1".
    // Program 8 is past the layout targets, so even the right bank gives no preset, and a bank
    // that is not sent rules a preset out whatever its numbers are.
    const Case cases[] = {
        { "layout 6", onMessage (1, 5), 1, "6" },
        { "project 1", onMessage (2, 0), 2, "1" },
        { "program past the targets", onMessage (1, 8), 0, nullptr },
        { "other bank", onMessage (3, 2), 0, nullptr },
        { "bank not sent", { { "bankInvalid_A", 1 }, { "bankMSB_A", 127 }, { "bankLSB_A", 1 }, { "program_A_disabled", 0 }, { "program_A", 2 } }, 0, nullptr },
        { "only the OFF message matches", neither(), 0, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ProgramChangePage pc (c.values);
        auto& presets = pc.page.presets;

        EXPECT_EQ (pc.page.getTitleSection().getLabel().getText(), "Footswitch Program Change");
        EXPECT_EQ (pc.page.typeItem.getComboBox().getText(), "Program Change");
        EXPECT_EQ (pc.shownPreset(), c.preset);
        // At most one target list has height, the one belonging to the shown preset.
        EXPECT_EQ (presets.targetLayoutItem.getHeight() > 0, c.preset == 1);
        EXPECT_EQ (presets.targetProjectItem.getHeight() > 0, c.preset == 2);
        if (c.target != nullptr)
        {
            auto& shown = c.preset == 1 ? presets.targetLayoutItem : presets.targetProjectItem;
            EXPECT_EQ (shown.getComboBox().getText(), c.target);
        }
        EXPECT_FALSE (pc.bench.undo.canUndo());
    }

    // A change of the OFF message leaves the preset shown.
    ProgramChangePage pc (onMessage (1, 5));
    pc.set ({ { "bankInvalid_B", 0 }, { "program_B", 9 }, { "bankLSB_B", 2 } });
    EXPECT_EQ (pc.shownPreset(), 1);
}

TEST (FootswitchProgramChangePage, ChangePresetsFillTheOnMessageAndSilenceTheOffOneUndoably)
{
    struct Case
    {
        int preset, lsb;
    };
    for (const auto c : { Case { 1, 1 }, Case { 2, 2 } })
    {
        SCOPED_TRACE (c.preset);
        // ON program 2 makes both target lists hold "3".
        ProgramChangePage pc (neither());
        const auto before = pc.stored();
        auto& presets = pc.page.presets;
        // The starting state must show no preset, otherwise the choice below might change nothing.
        ASSERT_EQ (pc.shownPreset(), 0);

        choose (presets.presetItem, c.preset);

        // Starting from the old values means that what is not overwritten must survive. The OFF
        // message keeps its bank 127/1 and program 5 and is silenced by its two flags alone.
        auto expected = before;
        for (const auto& [name, value] : Values { { "bankInvalid_A", 0 }, { "program_A_disabled", 0 }, { "bankInvalid_B", 1 }, { "program_B_disabled", 1 }, { "bankMSB_A", 127 }, { "bankLSB_A", c.lsb }, { "program_A", 2 } })
            expected[name] = value;
        EXPECT_EQ (pc.stored(), expected);

        EXPECT_EQ (pc.shownPreset(), c.preset);
        EXPECT_EQ (presets.targetLayoutItem.getHeight() > 0, c.preset == 1);
        EXPECT_EQ (presets.targetProjectItem.getHeight() > 0, c.preset == 2);
        // The number rows follow the flags: those of the ON message open and those of the OFF
        // message collapse.
        EXPECT_GT (pc.page.programChangeA.bankMSBItem.getHeight(), 0);
        EXPECT_GT (pc.page.programChangeA.programItem.getHeight(), 0);
        EXPECT_EQ (pc.page.programChangeB.bankMSBItem.getHeight(), 0);
        EXPECT_EQ (pc.page.programChangeB.programItem.getHeight(), 0);

        // Another target rewrites the program only.
        choose (c.preset == 1 ? presets.targetLayoutItem : presets.targetProjectItem, 6);
        expected["program_A"] = 6;
        EXPECT_EQ (pc.stored(), expected);

        // No new transaction starts between the two choices, so a single undo takes back both the
        // target and the preset.
        pc.bench.undo.undo();
        EXPECT_EQ (pc.stored(), before);
        EXPECT_EQ (pc.shownPreset(), 0);
        EXPECT_EQ (presets.targetLayoutItem.getHeight() + presets.targetProjectItem.getHeight(), 0);
    }
}

TEST (FootswitchProgramChangePage, DisabledClearsBothMessages)
{
    ProgramChangePage pc (onMessage (2, 4));
    choose (pc.page.presets.presetItem, 0);

    // Unlike the change presets, which leave the OFF numbers alone, this one resets the numbers of
    // both messages to 0 and sets the four flags that stop them being sent.
    Values expected;
    for (auto* name : kProperties)
        expected[name] = 0;
    for (auto* flag : { "bankInvalid_A", "program_A_disabled", "bankInvalid_B", "program_B_disabled" })
        expected[flag] = 1;

    EXPECT_EQ (pc.stored(), expected);
    EXPECT_EQ (pc.shownPreset(), 0);
    EXPECT_EQ (pc.page.presets.targetProjectItem.getHeight(), 0);
    EXPECT_EQ (pc.page.programChangeA.bankMSBItem.getHeight(), 0);
    // The bank switch row stays open while the rows it governs collapse, so the bank can be turned
    // on again.
    EXPECT_GT (pc.page.programChangeA.bankItem.getHeight(), 0);
}

TEST (FootswitchProgramChangePage, AChangePresetWithoutATargetWritesNothingAndShowsTheStoredPresetAgain)
{
    // ON program 100: the target lists have never had a selection.
    auto values = neither();
    // 100 lies past both target lists, so loading selects no target. With the usual program 2 the
    // lists would hold "3" and the preset would have something to write.
    values["program_A"] = 100;
    ProgramChangePage pc (values);
    const auto before = pc.stored();

    choose (pc.page.presets.presetItem, 1);
    EXPECT_EQ (pc.stored(), before);
    EXPECT_FALSE (pc.bench.undo.canUndo());
    // The user's choice had put 1 in the list, so showing 0 means the page reset it from the
    // stored values.
    EXPECT_EQ (pc.shownPreset(), 0);
    EXPECT_EQ (pc.page.presets.targetLayoutItem.getHeight(), 0);
}
} // namespace footswitch_program_change_midi_panel_tests
