/*
 * Drives the program change page of a button through its combo rows and checks both what lands in
 * the value tree and what the page shows. A test loads one button with a known pair of messages, A
 * and B, then either acts on a row or writes to the tree behind the page's back. It reads the
 * result as a plain struct from the tree and as preset, text and row heights from the page.
 * Loading has to come first, since the helpers reach the tree through the page.
 */
#include "panels/ButtonProgramChangeMidiPanel.h"
#include "panels/MidiPageBench.h"

#include <tree/ValueTreeStruct_v4.h>

#include <gtest/gtest.h>

namespace button_program_change_midi_panel_tests
{
using namespace midi_page_bench;

using PC = vt_struct::v4::ButtonProgramChangeAttributesInterface;
using Messages = ButtonAttributes::ButtonProgramChangeAttributes;

// Message A is fixed at bank 5/6, program 7, with both flags 0, so that any write to A shows up in
// a comparison. The parameters set message B. The flags work in reverse: 1 switches a part off, so
// messages (1, 0, 0, 1, 0) has B's bank and program both off.
Messages messages (int bankInvalidB, int msbB, int lsbB, int programDisabledB, int programB)
{
    Messages m;
    m.bankInvalid_A = 0;
    m.bankMSB_A = 5;
    m.bankLSB_A = 6;
    m.program_A_disabled = 0;
    m.program_A = 7;
    m.bankInvalid_B = (std::uint8_t) bankInvalidB;
    m.bankMSB_B = (std::uint8_t) msbB;
    m.bankLSB_B = (std::uint8_t) lsbB;
    m.program_B_disabled = (std::uint8_t) programDisabledB;
    m.program_B = (std::uint8_t) programB;
    return m;
}

struct ProgramChangePage : ::testing::Test
{
    // Can be called repeatedly in one test: each call replaces bench and page, so no edit or undo
    // step carries over from one case to the next. The page goes first because it was built on the
    // bench's help panel and canvas.
    void loadButton (const Messages& m)
    {
        // The bench's alert override must end before the next one begins.
        page.reset();
        // Without this reset, the assignment below would construct the new bench while the old one
        // still exists, because make_unique runs before the old pointer is released.
        bench.reset();
        bench = std::make_unique<Bench> (std::vector<ds::v6::Layout> { samples::makeLayout ({ button (m, 1, 0) }) });
        page = std::make_unique<ButtonProgramChangeMidiPanel> (bench->helpPanel, *bench->canvas);
        bench->load (*page, bench->element (0));
    }

    // Looked up from the page on each call, so it follows whatever element was loaded last. A node
    // kept across loadButton() would belong to the previous bench.
    juce::ValueTree kindNode()
    {
        return buttonKindNode (page->getElementTree());
    }

    // Converts the tree back into a struct, so a comparison covers all fields of both messages at
    // once, including those a test did not mean to touch.
    Messages stored()
    {
        Messages m;
        PC::createDataStruct (kindNode(), m);
        return m;
    }

    // Returns -1 when the combo box yields no current value, which keeps "nothing selected" apart
    // from preset 0, the disabled one.
    int shownPreset()
    {
        int value = -1;
        std::string text;
        return page->presets.presetItem.getCurrentTextAndValue (value, text) ? value : -1;
    }

    // The order matters: members are destroyed in reverse, so the page goes before the bench whose
    // canvas it was given.
    std::unique_ptr<Bench> bench;
    std::unique_ptr<ButtonProgramChangeMidiPanel> page;
};

TEST_F (ProgramChangePage, ChangePresetsWriteMessageBAndDisableMessageA)
{
    struct Case
    {
        // Preset 1 changes the layout and preset 2 the project. Each reads its own target row, and
        // the two differ in the bank LSB they store.
        int preset;
        int target;
        int lsb;
    };

    for (const auto& c : { Case { 1, 2, 1 }, Case { 2, 7, 2 } })
    {
        // Message B starts switched off, so the page starts on preset 0 and choosing 1 or 2 is a
        // real change.
        loadButton (messages (1, 0, 0, 1, 0));
        auto& targetRow = c.preset == 1 ? page->presets.targetLayoutItem : page->presets.targetProjectItem;
        // Chosen silently, so that the writes checked below come from the preset row alone. The
        // assertion stops the test if the list has no such target.
        ASSERT_TRUE (targetRow.setValue (c.target, juce::dontSendNotification));

        // Synchronous notification makes the page write before this call returns, so the tree can
        // be read straight away.
        page->presets.presetItem.setValue (c.preset, juce::sendNotificationSync);

        const auto m = stored();
        EXPECT_EQ (m.bankInvalid_A, 1);
        EXPECT_EQ (m.program_A_disabled, 1);
        EXPECT_EQ (m.bankMSB_A, 5); // the A numbers stay
        EXPECT_EQ (m.program_A, 7);
        EXPECT_EQ (m.bankInvalid_B, 0);
        EXPECT_EQ (m.program_B_disabled, 0);
        EXPECT_EQ (m.bankMSB_B, 127);
        EXPECT_EQ (m.bankLSB_B, c.lsb);
        // The target's value is stored as it is, counted from 0: layout target 2 gives program 2,
        // which the list shows as "3".
        EXPECT_EQ (m.program_B, c.target);
        EXPECT_EQ (shownPreset(), c.preset);
        EXPECT_EQ (page->presets.targetLayoutItem.getTotalHeight() > 0, c.preset == 1);
        EXPECT_EQ (page->presets.targetProjectItem.getTotalHeight() > 0, c.preset == 2);

        // A single undo brings back both flags of A and all of B, so the preset has to write them
        // as one undo step. The page must also follow the undo, back to preset 0.
        bench->undo.undo();
        EXPECT_EQ (stored(), messages (1, 0, 0, 1, 0));
        EXPECT_EQ (shownPreset(), 0);
    }
}

TEST_F (ProgramChangePage, DisabledPresetClearsBothMessagesAndLeavesOnlyTheCheckBoxes)
{
    // Bank 127/1 with program 3 is what preset 1 stores for target 3, hence the preset asserted
    // next.
    loadButton (messages (0, 127, 1, 0, 3));
    ASSERT_EQ (shownPreset(), 1);

    page->presets.presetItem.setValue (0, juce::sendNotificationSync);

    // Apart from the four flags, the expected numbers are those of a fresh struct. Unlike the
    // change presets, which leave A's numbers alone, this one resets A's 5, 6 and 7 as well.
    Messages cleared;
    cleared.bankInvalid_A = cleared.program_A_disabled = cleared.bankInvalid_B = cleared.program_B_disabled = 1;
    EXPECT_EQ (stored(), cleared);
    for (auto* group : std::initializer_list<ItemStruct*> { &page->programChangeA, &page->programChangeB })
    {
        std::vector<int> heights;
        for (auto* row : group->itemComponents)
            heights.push_back (row->getTotalHeight());
        // Rows 0 and 3 keep their height and the other three collapse. Comparing the whole list
        // also pins the number and order of rows in each group.
        EXPECT_EQ (heights, (std::vector<int> { 30, 0, 0, 30, 0 }));
    }
    EXPECT_EQ (page->presets.targetLayoutItem.getTotalHeight() + page->presets.targetProjectItem.getTotalHeight(), 0);
}

TEST_F (ProgramChangePage, RecognisesThePresetInMessageBOnly)
{
    struct Case
    {
        Messages stored;
        int preset;
        const char* target; // shown in both target lists
    };

    // Message A stays enabled with the same numbers throughout, so it cannot be what decides. A
    // preset needs B's bank and program on, MSB 127, LSB 1 or 2 and a program from 0 to 7; the
    // last four rows each break one condition. The order counts: the second row expects the "8"
    // left by the first.
    const Case cases[] {
        { messages (0, 127, 1, 0, 7), 1, "8" },
        { messages (0, 127, 1, 0, 8), 0, "8" }, // no such layout: the lists keep "8"
        { messages (0, 127, 2, 0, 0), 2, "1" },
        { messages (0, 126, 1, 0, 3), 0, "4" },
        { messages (1, 127, 1, 0, 3), 0, "4" },
        { messages (0, 127, 1, 1, 3), 0, "4" },
        { messages (0, 127, 3, 0, 3), 0, "4" },
    };

    // Loaded once, outside the loop, so the page has to pick up each case from tree changes and
    // keeps its target lists between cases.
    loadButton (messages (0, 0, 0, 0, 0));

    for (const auto& c : cases)
    {
        const auto tree = vt_struct::v4::ButtonProgramChangeAttributesInterface::createTreeFromDataStruct (c.stored);
        // Writes past the page and without an undo manager, as a change from elsewhere would. The
        // properties arrive one by one, so the page may pass through mixed states; the checks look
        // at the final one.
        kindNode().copyPropertiesFrom (tree, nullptr);

        EXPECT_EQ (shownPreset(), c.preset);
        EXPECT_EQ (page->presets.targetLayoutItem.getComboBox().getText(), c.target);
        EXPECT_EQ (page->presets.targetProjectItem.getComboBox().getText(), c.target);
        EXPECT_EQ (page->presets.targetLayoutItem.getTotalHeight() > 0, c.preset == 1);
        EXPECT_EQ (page->presets.targetProjectItem.getTotalHeight() > 0, c.preset == 2);
    }
}

TEST_F (ProgramChangePage, ChangingTheTargetRewritesOnlyTheProgram)
{
    loadButton (messages (0, 127, 1, 0, 2));
    ASSERT_EQ (shownPreset(), 1);

    // Records property names in the order they change, so the test sees the individual writes and
    // not just their result.
    struct Counter final : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id) override { changed.add (id.toString()); }
        juce::StringArray changed;
    } counter;
    // Has to be a named variable: JUCE registers a listener on this ValueTree object and not on
    // the shared node, so calling addListener on a temporary would lose it at once.
    auto node = kindNode();
    node.addListener (&counter);

    page->presets.targetLayoutItem.setValue (5, juce::sendNotificationSync);

    node.removeListener (&counter);
    // A ValueTree reports a property only when its value differs. B's flags and bank 127/1 already
    // match preset 1, so of B just the program appears, going from 2 to 5. A's two flags appear
    // because messages() loads A switched on.
    EXPECT_EQ (counter.changed, juce::StringArray ("bankInvalid_A", "program_A_disabled", "program_B"));
    EXPECT_EQ (stored().program_B, 5);
    EXPECT_EQ (shownPreset(), 1);
}

TEST_F (ProgramChangePage, EditingMessageBAwayFromAPresetShowsDisabledAndKeepsTheValues)
{
    loadButton (messages (0, 127, 1, 0, 2));
    // Row 1 of the group is message B's bank MSB, as the stored 126 below confirms.
    auto& msb = *page->programChangeB.itemComponents[1];

    dynamic_cast<ListSelectorItem&> (msb).setValue (126, juce::sendNotificationSync);

    EXPECT_EQ (shownPreset(), 0);
    EXPECT_EQ (page->presets.targetLayoutItem.getTotalHeight(), 0);
    // Falling back to the disabled preset here is display only. If it ran the same path as a user
    // choosing that preset, all four flags would be set and the numbers lost.
    EXPECT_EQ (stored(), messages (0, 126, 1, 0, 2));
}

TEST_F (ProgramChangePage, ChangePresetWithoutATargetWritesNothingAndShowsTheStoredPresetAgain)
{
    // A page that has only ever shown programs beyond the eight targets has
    // no target chosen.
    loadButton (messages (0, 127, 1, 0, 100));
    // An id of 0 is how a JUCE combo box says that no item is selected.
    ASSERT_EQ (page->presets.targetLayoutItem.getComboBox().getSelectedId(), 0);
    const auto before = kindNode().createCopy();

    page->presets.presetItem.setValue (1, juce::sendNotificationSync);

    // The deep copy was taken before the choice, so this covers the whole node. The empty undo
    // history shows that not even a write that was taken back again went through it.
    EXPECT_TRUE (kindNode().isEquivalentTo (before));
    EXPECT_FALSE (bench->undo.canUndo());
    EXPECT_EQ (shownPreset(), 0);
    EXPECT_EQ (page->presets.targetLayoutItem.getTotalHeight(), 0);
}
} // namespace button_program_change_midi_panel_tests
