/*
 * Checks the chromatic keyboard's page on a canvas: which note rows it lays out, and what one
 * click on its MPE row changes in the stored key attributes. Both tests load a keyboard into the
 * page through the shared fixture, then compare row geometry or tree properties.
 */
#include "panels/KeyboardPageFixture.h"

#include <panels/ChromaKeyboardMidiPanel.h>

namespace chroma_keyboard_midi_panel_tests
{
using namespace keyboard_page;

TEST (ChromaKeyboardMidiPanel, ShowsTheOctaveAsItsOnlyNoteSetting)
{
    PageOnCanvas<ChromaKeyboardMidiPanel> fixture ({ keyboardOfKind (1) });
    auto& page = fixture.page;
    fixture.load();

    // Hidden whatever is stored, or never laid out at all.
    for (auto* row : std::initializer_list<ItemComponent*> { &page.getScaleRow(), &page.getNoteGroup().rootNoteItem, &page.getLineOffsetRow(), &page.getGroupRow(), &page.getStartNoteRow(), &page.getFixedOctaveRow() })
    {
        // The rows are still bound to the tree although they take no space, so zero height must
        // come from the layout and not from a row that was left unconnected.
        EXPECT_TRUE (row->getBoundTree().isValid());
        EXPECT_EQ (row->getHeight(), 0) << row->getLabel().getText();
    }

    EXPECT_EQ (page.getNoteGroup().octaveItem.getHeight(), 30);
    // The pitch bend row follows directly, so the hidden rows leave no gap.
    EXPECT_EQ (page.getPitchBendRow().getY(), page.getNoteGroup().octaveItem.getBottom());
}

TEST (ChromaKeyboardMidiPanel, SwitchingMpeAlsoSwitchesTheYRelativeGestureOff)
{
    PageOnCanvas<ChromaKeyboardMidiPanel> fixture ({ keyboardOfKind (1) });
    auto& page = fixture.page;
    fixture.load();
    auto& undo = fixture.canvas.undo;
    auto keyAttributes = page.getKeyAttributesNode();
    auto yRelative = path (keyAttributes, { "CCYRelative", "Controller" });

    // The first click turns MPE on, the second off, so the second pass depends on the state left
    // by the first.
    for (const bool on : { true, false })
    {
        // Switched back on before each click, since the previous one left it at 1. Written without
        // the undo manager, so the value 0 is what an undo of the click returns to.
        yRelative.setProperty ("disabled", 0, nullptr);
        // Puts each click in its own transaction; otherwise the undo at the end would take back
        // both.
        undo.beginNewTransaction();
        click (page.getMpeRow());

        EXPECT_EQ ((int) page.getAttributesNode()["mpeEnabled"], on ? 1 : 0);
        EXPECT_EQ ((int) yRelative["disabled"], 1);
        EXPECT_EQ ((int) path (keyAttributes, { "VibratoTune" })["pitchBendRange"], on ? 48 : 12);
        EXPECT_EQ ((int) keyAttributes["midiChannel"], on ? 7 : 0);
        // The label follows the mode: with MPE on, the stored 7 shows as "7", while with MPE off
        // the stored 0 shows as "1".
        EXPECT_EQ (selectedText (page.getChannelRow()), on ? "7" : "1");
    }

    // Takes back the second click alone, so the channel returns to the 7 that the first click
    // stored, and not to the value from before the test.
    undo.undo();
    EXPECT_EQ ((int) yRelative["disabled"], 0);
    EXPECT_EQ ((int) keyAttributes["midiChannel"], 7);
}
} // namespace chroma_keyboard_midi_panel_tests
