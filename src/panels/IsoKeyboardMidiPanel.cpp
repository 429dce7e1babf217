/*
 * Adds the line offset rows and the off-scale switch to the shared keyboard MIDI page, and derives
 * the sequencer and drum-pad pages from the result. The constructor names the rows, puts them into
 * the column and links them to one another; each load then binds them to the keyboard's attributes
 * node. The two derived pages change titles, scales, help and row visibility in their constructors
 * and inherit binding and layout unchanged.
 */
#include "panels/IsoKeyboardMidiPanel.h"

#include "app/TextTables.h"
#include "panels/MidiSettingsPanel_callbacks.h"

#include <tree/ValueTreeStruct_v6.h>

namespace
{
using KeyboardAttributes = vt_struct::v6::KeyboardAttributesInterface;
using ScaleName = data_structure::v1::Scale::Name;

} // namespace

IsoKeyboardMidiPanel::IsoKeyboardMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : KeyboardMidiPanel ("KeyGrid", side, canvas, MpeSwitch::keepsGestures)
{
    lineOffsetDivider.setTyle (SeperatorSection::plainBetweenRows);

    const auto main = ItemComponent::Type::main;
    degreesRow.setPropertyAndName ("Degrees", &KeyboardAttributes::propDegreesLineOffset, main, true);
    semitonesRow.setPropertyAndName ("Semitones", &KeyboardAttributes::propSemitonesLineOffset, main, true);
    offScaleRow.setPropertyAndName ("Show Offscale", &KeyboardAttributes::propChromaNotesShown, main, true);
    scaleRow.addItems (factoryScaleItems ({ ScaleName::CHROMATIC }));

    for (auto* part : std::initializer_list<juce::Component*> { &lineOffsetDivider, &lineOffsetTitle, &degreesRow, &semitonesRow, &offScaleRow })
        addToColumn (*part);

    midi_row_callbacks::installLineOffsetToggles (degreesRow, semitonesRow, offScaleRow);

    addHelp (degreesRow, HelperText::degreesOffsetHelpText);
    // The index is kept so that the drum-pad page can take this entry out again and put its own
    // text in its place.
    semitonesHelpIndex = addHelp (semitonesRow, HelperText::semitonesOffsetHelpText);
    addHelp (offScaleRow, HelperText::showOffscaleHelpText);
    addHelp (noteGroup.rootNoteItem, HelperText::rootHelpText);
    addHelp (scaleRow, HelperText::scaleHelpText);
}

void IsoKeyboardMidiPanel::updateAllElementStates()
{
    const auto attributes = getAttributesNode();
    bindSharedRows (attributes, getKeyAttributesNode());

    for (auto* row : std::initializer_list<ItemComponent*> { &degreesRow, &semitonesRow, &offScaleRow })
        row->setPropertyCallback (attributes, undoManager);

    updateHideShowItems();
}

// Builds the middle part of the page: line offsets first, then the defaults section, which starts
// with the off-scale switch. The derived pages go through this same list, so a row added here
// turns up in them too unless their constructors hide it.
void IsoKeyboardMidiPanel::resized()
{
    SettingsPanel::resized();

    auto middle = sectionStart (lineOffsetDivider, lineOffsetTitle);
    midi_page_helpers::appendRows (middle, { &degreesRow, &semitonesRow });

    const auto defaults = sectionStart (defaultsDivider, defaultsTitle);
    middle.insert (middle.end(), defaults.begin(), defaults.end());
    midi_page_helpers::appendRows (middle, { &offScaleRow });
    midi_page_helpers::appendRows (middle, noteGroup.itemComponents);
    midi_page_helpers::appendRows (middle, { &scaleRow, &pitchBendRow });

    layOutColumn (middle);
}

//==============================================================================
SequencerKeyboardMidiPanel::SequencerKeyboardMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : IsoKeyboardMidiPanel (side, canvas)
{
    setTitle ("Sequencer");
    // The base constructor has already filled this row from a list naming CHROMATIC alone; this
    // call comes second, with the sequencer's own list.
    scaleRow.addItems (factoryScaleItems ({ ScaleName::CHROMATIC, ScaleName::JAPANESE, ScaleName::SPANISH, ScaleName::BLUES }));

    // The rows hidden here are still bound on each load by the inherited updateAllElementStates().
    lineOffsetTitle.showItemComponent (false);
    lineOffsetDivider.showItemComponent (false);
    offScaleRow.showItemComponent (false);
    degreesRow.showItemComponent (false);
    semitonesRow.showItemComponent (false);
    cvTitle.showItemComponent (false);
    cvDivider.showItemComponent (false);
    mpeRow.showItemComponent (false);
}

SequencerKeyboardMidiPanel::~SequencerKeyboardMidiPanel() = default;

//==============================================================================
DrumpadKeyboardMidiPanel::DrumpadKeyboardMidiPanel (SideInfoPanel& side, PadLayout& canvas)
    : IsoKeyboardMidiPanel (side, canvas)
{
    setTitle ("Drumpad");

    scaleRow.showItemComponent (false);
    offScaleRow.showItemComponent (false);
    degreesRow.showItemComponent (false);

    // The index serves for this one removal. The new entry's index is not stored, so
    // semitonesHelpIndex must not be used after this point.
    learnItems.remove (semitonesHelpIndex);
    addHelp (semitonesRow, HelperText::drumpadSemitonesHelpText);
}

DrumpadKeyboardMidiPanel::~DrumpadKeyboardMidiPanel() = default;
