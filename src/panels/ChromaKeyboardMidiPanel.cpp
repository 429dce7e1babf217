/*
 * Fills the shared keyboard page for a piano-style keyboard: the constructor sets up a line offset
 * row and hides the scale and root note, updateAllElementStates binds the rows to the attribute
 * nodes, and resized stacks the default-note rows under their divider before the shared layout
 * finishes the column.
 */
#include "panels/ChromaKeyboardMidiPanel.h"

#include <tree/ValueTreeStruct_v6.h>

ChromaKeyboardMidiPanel::ChromaKeyboardMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : KeyboardMidiPanel ("Keyboard", side, canvas, MpeSwitch::switchesYRelativeOff)
{
    lineOffsetRow.setPropertyAndName ("Line offset", &vt_struct::v6::KeyboardAttributesInterface::propSemitonesLineOffset, ItemComponent::Type::main, true);
    addToColumn (lineOffsetRow);

    // A piano keyboard plays every note from its octave: scale and root note
    // are kept but never shown.
    scaleRow.addItems (factoryScaleItems ({}));
    scaleRow.showItemComponent (false);
    noteGroup.rootNoteItem.showItemComponent (false);
}

void ChromaKeyboardMidiPanel::updateAllElementStates()
{
    // Fetched on each call and not kept, so the rows follow the node the element has now.
    const auto attributes = getAttributesNode();
    bindSharedRows (attributes, getKeyAttributesNode());
    lineOffsetRow.setPropertyCallback (attributes, undoManager);
    updateHideShowItems();
}

void ChromaKeyboardMidiPanel::resized()
{
    SettingsPanel::resized();

    auto middle = sectionStart (defaultsDivider, defaultsTitle);
    midi_page_helpers::appendRows (middle, { &scaleRow });
    midi_page_helpers::appendRows (middle, noteGroup.itemComponents);
    midi_page_helpers::appendRows (middle, { &pitchBendRow });

    layOutColumn (middle);
}
