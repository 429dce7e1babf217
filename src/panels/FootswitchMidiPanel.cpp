/*
 * Builds the six pages of a footswitch, one class per kind, on a base that supplies the "Type"
 * list and the start of the column. A page's constructor adds its rows; loading runs
 * updateAllElementStates, which binds what the page has, updates the visible rows and lays them
 * out. Two nodes are in play: channel, group and "Latched" are bound to the footswitch's own node,
 * the settings of the kind to attributeNode(). Choosing another kind leaves the page through the
 * canvas. The Program Change page adds a second loop, in which a preset is written to the tree and
 * then read back from it.
 */
#include "panels/FootswitchMidiPanel.h"

#include "app/TextTables.h"
#include "canvas/PadLayout.h"
#include "panels/MidiSettingsPanel_callbacks.h"
#include "panels/MidiSettingsPanel_counts.h"

#include <tree/ValueTreeStruct_v4.h>
#include <tree/ValueTreeStruct_v6.h>

namespace
{
namespace v3 = vt_struct::v3;
namespace v4 = vt_struct::v4;

/** The kinds in the order of the "Type" list, with the values the canvas takes. */
const SettingsPanelUtils::ListItems& footswitchKindItems()
{
    // The numbers are not list positions: "Disabled" comes first but is 5, and "Note", second in
    // the list, is 0. Each has to equal the ownKind that the matching page passes to the base
    // constructor, and since 0 is a real kind it cannot stand for "no choice". The static list is
    // built on the first call and shared afterwards.
    static const SettingsPanelUtils::ListItems items {
        { "Disabled", 5 },
        { "Note", 0 },
        { "Control Change", 1 },
        { "Program Change", 2 },
        { "Control Voltage", 3 },
        { "Expressivity", 4 }
    };
    return items;
}

using ButtonCC = vt_struct::v4::ButtonControlChangeAttributesInterface;
using FootswitchRows = vt_struct::v6::ButtonAttributesInterface;
} // namespace

//==============================================================================
FootswitchMidiPanel::FootswitchMidiPanel (const juce::String& title, int kind, SideInfoPanel& sideInfo, PadLayout& canvas)
    : SettingsPanel (title, sideInfo, canvas), ownKind (kind)
{
    setRoundedCorner (topRight | bottomLeft | bottomRight);

    typeItem.setLabelText ("Type", mainRow);
    typeItem.addItems (footswitchKindItems());
    typeItem.setValueChangedCallback ([this] (const juce::String& text, const int& value)
                                      { footswitchTypeChanged (text, value); });
    selectOwnKind();
    container.addAndMakeVisible (typeItem);
    addHelp (typeItem, HelperText::buttonTypeHelpText);
}

void FootswitchMidiPanel::footswitchTypeChanged (const juce::String&, const int& value)
{
    // Going on with the kind already shown would put a default footswitch in place of the current
    // one and lose its settings. On the Note page (ownKind 0), "Note" sends 0 and returns here,
    // while "Control Change" sends 1 and reaches the canvas.
    if (value == ownKind)
        return;

    // Stays the last statement: the canvas then shows the page of the new kind, so this one may no
    // longer be in use.
    padLayout.changeFootswitchType (static_cast<data_structure::v4::Footswitch::eType> (value), elementTree);
}

juce::ValueTree FootswitchMidiPanel::attributeNode() const
{
    using namespace midi_page_helpers;
    // Goes down two steps, from the footswitch to its union node and on to the node of its kind.
    // Nothing is cached, so callers get what elementTree holds at that moment.
    return v4::FootswitchAttributesUnionInterface::getAttributeTree (childOf (elementTree, v4::FootswitchAttributesUnionInterface::treeIdentifer()));
}

void FootswitchMidiPanel::selectOwnKind()
{
    // Without dontSendNotification this selection could be reported like a user's choice and reach
    // footswitchTypeChanged.
    typeItem.setValue (ownKind, juce::dontSendNotification);
}

void FootswitchMidiPanel::addLatched (CheckboxItem& latched)
{
    // The property belongs to the button attributes and not to a single kind, so the pages bind
    // this row to elementTree; attributeNode() would be the wrong node for it.
    latched.setPropertyAndName ("Latched", &FootswitchRows::propLatched, mainRow, true);
    container.addAndMakeVisible (latched);
    addHelp (latched, HelperText::buttonLatchedHelpText);
}

// A null latched leaves the row out. The same pointer has to go to columnStart: a row added here
// but not listed there would sit in the container without a place in the column.
void FootswitchMidiPanel::addMidiRows (midi_page_helpers::OutputAndChannelRows& midiSection, CheckboxItem* latched)
{
    midiSection.addTo (container);
    addHelp (midiSection.channelItem, HelperText::channelHelpText);

    if (latched != nullptr)
        addLatched (*latched);
}

midi_page_helpers::Column FootswitchMidiPanel::columnStart()
{
    using namespace midi_page_helpers;
    return { { nullptr, topGap }, entry (titleSection), entry (typeItem) };
}

midi_page_helpers::Column FootswitchMidiPanel::columnStart (midi_page_helpers::OutputAndChannelRows& midiSection, CheckboxItem* latched)
{
    using namespace midi_page_helpers;
    auto column = columnStart();
    midiSection.appendTo (column);
    if (latched != nullptr)
        column.push_back (entry (*latched));
    return column;
}

void FootswitchMidiPanel::showCVClash (WarningComponent& warning)
{
    // Both counts are taken from the tree on each call, so edits just made are included. The
    // layout's count goes in as it is, whereas the controller warning of the Expressivity page
    // adds the footswitch's own uses first.
    const auto layout = midi_page_counts::layoutRecord (padLayout.getLayoutManager().getLayoutTree());
    midi_page_counts::showCVClash (warning,
                                   cv_helpers::cv_details::countCVFromFootswicth (midi_page_counts::footswitchRecord (elementTree)),
                                   cv_helpers::cv_details::countCVFromLayout (layout));
}

//==============================================================================
FootswitchDisabledMidiPanel::FootswitchDisabledMidiPanel (SideInfoPanel& sideInfo, PadLayout& canvas)
    : FootswitchMidiPanel ("Footswitch", 5, sideInfo, canvas)
{
}

void FootswitchDisabledMidiPanel::updateAllElementStates()
{
    selectOwnKind();
    updateHideShowItems();
}

void FootswitchDisabledMidiPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    updateHideShowItems();
}

void FootswitchDisabledMidiPanel::updateHideShowItems()
{
    resized();
}

void FootswitchDisabledMidiPanel::resized()
{
    SettingsPanel::resized();
    addItemComponentsToContainer (columnStart());
}

//==============================================================================
FootswitchNoteMidiPanel::FootswitchNoteMidiPanel (SideInfoPanel& sideInfo, PadLayout& canvas)
    : FootswitchMidiPanel ("Footswitch Note", 0, sideInfo, canvas), midiSection (FootswitchRows::propMidiChannel, FootswitchRows::propMidiGroup)
{
    using namespace midi_page_helpers;
    addMidiRows (midiSection, &latchedItem);

    addSection (container, noteSeparator, noteTitle);
    // The note rows go straight into the container, while the CV rows are gathered in cvColumn.
    // resized follows that split: it lists the note rows one by one but gives cvColumn a single
    // entry.
    for (auto* row : note.itemComponents)
        container.addAndMakeVisible (row);
    addHelp (note.rootNoteItem, HelperText::rootHelpText);
    addHelp (note.octaveItem, HelperText::octaveHelpText);

    addSection (container, cvSeparator, cvTitle);
    fillPanel (cvColumn, cvNote.itemComponents);
    container.addAndMakeVisible (cvColumn);
    container.addAndMakeVisible (cvWarning);

    midi_row_callbacks::installCVPick (*this, padLayout, cvNote.cvOutputItemStruct.enabledItem, midi_row_callbacks::OwnCVUses::footswitch);
}

void FootswitchNoteMidiPanel::updateAllElementStates()
{
    using namespace midi_page_helpers;
    const auto attributes = attributeNode();

    midiSection.bind (elementTree, undoManager);
    latchedItem.setPropertyCallback (elementTree, undoManager);
    bindGroup (note, childOf (attributes, v4::NoteInterface::treeIdentifer()), undoManager);
    selectOwnKind();
    bindGroup (cvNote, childOf (attributes, v4::CVNoteInterface::treeIdentifer()), undoManager);

    updateHideShowItems();
}

void FootswitchNoteMidiPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    // Does not filter by property, because picking an output can change both the CV rows and the
    // warning.
    updateHideShowItems();
}

void FootswitchNoteMidiPanel::updateHideShowItems()
{
    using namespace midi_page_helpers;
    showGroupRows (cvNote, childOf (attributeNode(), v4::CVNoteInterface::treeIdentifer()));

    showCVClash (cvWarning);

    resized();
}

void FootswitchNoteMidiPanel::resized()
{
    using namespace midi_page_helpers;
    SettingsPanel::resized();

    auto column = columnStart (midiSection, &latchedItem);
    column.insert (column.end(), { entry (noteSeparator), entry (noteTitle) });
    appendRows (column, note.itemComponents);
    // The height of cvColumn is worked out from the rows inside it at each layout, hence the pair
    // written out instead of entry(). This is why updateHideShowItems sets the rows before it
    // calls resized.
    column.insert (column.end(), { entry (cvSeparator), entry (cvTitle), entry (cvWarning), std::pair<juce::Component*, int> { &cvColumn, heightOfRows (cvNote.itemComponents) } });
    addItemComponentsToContainer (column);

    for (auto* part : std::initializer_list<juce::Component*> { &cvWarning, &cvColumn })
        part->resized();
}

//==============================================================================
FootswitchControlChangeMidiPanel::FootswitchControlChangeMidiPanel (SideInfoPanel& sideInfo, PadLayout& canvas)
    : FootswitchMidiPanel ("Footswitch Control Change", 1, sideInfo, canvas), midiSection (FootswitchRows::propMidiChannel, FootswitchRows::propMidiGroup)
{
    using namespace midi_page_helpers;
    addMidiRows (midiSection, &latchedItem);

    OnOffControlChangeRows::addTo (container, *this);
    // The link receives both "Enabled" rows but only the ON side's controller row.
    midi_row_callbacks::installOnOffControllerLink (*this, padLayout, onEnabledItem, onControllerItem, offEnabledItem, midi_row_callbacks::ChannelSource::footswitch);
}

void FootswitchControlChangeMidiPanel::updateAllElementStates()
{
    const auto attributes = attributeNode();

    midiSection.bind (elementTree, undoManager);
    latchedItem.setPropertyCallback (elementTree, undoManager);

    bind (attributes, undoManager);

    selectOwnKind();
    updateHideShowItems();
}

void FootswitchControlChangeMidiPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id)
{
    // This page shows no clash warning, so a new controller number or value leaves the layout as
    // it is; the pages with a warning have to recount on each change instead.
    if (changesShownRows (id))
        updateHideShowItems();
}

void FootswitchControlChangeMidiPanel::updateHideShowItems()
{
    updateShownRows (attributeNode());
    resized();
}

void FootswitchControlChangeMidiPanel::resized()
{
    using namespace midi_page_helpers;
    SettingsPanel::resized();

    auto column = columnStart (midiSection, &latchedItem);
    OnOffControlChangeRows::appendTo (column);
    addItemComponentsToContainer (column);
}

//==============================================================================
FootswitchProgramChangeMidiPanel::FootswitchProgramChangeMidiPanel (SideInfoPanel& sideInfo, PadLayout& canvas)
    : FootswitchMidiPanel ("Footswitch Program Change", 2, sideInfo, canvas),
      ProgramChangeMessageRows (ProgramChangePresetSection::Carrier::onMessage),
      midiSection (FootswitchRows::propMidiChannel, FootswitchRows::propMidiGroup)
{
    addMidiRows (midiSection, &latchedItem);

    // The first callback also refreshes the visible rows, the second only writes the preset. The
    // empty text and the 0 carry no meaning, as presetSelectorChanged ignores both arguments.
    addTo (
        container,
        *this,
        [this]
        { presetSelectorChanged ({}, 0); },
        [this]
        { applyPreset(); });
}

void FootswitchProgramChangeMidiPanel::updateAllElementStates()
{
    midiSection.bind (elementTree, undoManager);
    latchedItem.setPropertyCallback (elementTree, undoManager);
    bind (attributeNode(), undoManager);
    selectOwnKind();

    updateHideShowItems();
    // Runs after the binding and reads the tree, so the list shows what this footswitch holds and
    // not the choice left from the one before.
    checkPreset();
}

void FootswitchProgramChangeMidiPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id)
{
    if (ProgramChangePresetSection::isMessageFlag (id))
        updateHideShowItems();

    // Not limited to the flags: a new program number keeps the same rows, yet the message may no
    // longer match the preset shown.
    checkPreset();
}

void FootswitchProgramChangeMidiPanel::updateHideShowItems()
{
    updateShownRows (attributeNode());
    resized();
}

void FootswitchProgramChangeMidiPanel::presetSelectorChanged (const juce::String&, const int&)
{
    // Done before the write, because applyPreset may change nothing, and then no property change
    // would refresh the rows.
    updateHideShowItems();
    applyPreset();
}

// On success nothing is refreshed here: the written properties come back through
// valueTreePropertyChanged, which calls checkPreset.
void FootswitchProgramChangeMidiPanel::applyPreset()
{
    // A preset that changes nothing (no target chosen, or already stored)
    // notifies nobody, so the list would keep showing the user's choice.
    if (! presets.applyPreset (attributeNode(), undoManager))
        checkPreset();
}

void FootswitchProgramChangeMidiPanel::checkPreset()
{
    presets.checkPreset (attributeNode());
    // Needed here as well, because a change to a property that is no message flag reaches the
    // layout only through this method.
    resized();
}

void FootswitchProgramChangeMidiPanel::resized()
{
    SettingsPanel::resized();

    auto column = columnStart (midiSection, &latchedItem);
    appendTo (column);
    addItemComponentsToContainer (column);
}

//==============================================================================
FootswitchControlVoltageMidiPanel::FootswitchControlVoltageMidiPanel (SideInfoPanel& sideInfo, PadLayout& canvas)
    : FootswitchMidiPanel ("Footswitch Control Voltage", 3, sideInfo, canvas)
{
    using namespace midi_page_helpers;
    // With no MIDI rows on this page, addMidiRows is passed over and "Latched" is set up directly.
    // For the same reason resized takes the short columnStart() and lists the row itself.
    addLatched (latchedItem);

    addSection (container, cvSeparator, cvTitle);
    fillPanel (cvColumn, cvOnOff.itemComponents);
    container.addAndMakeVisible (cvColumn);
    container.addAndMakeVisible (cvWarning);

    midi_row_callbacks::installCVPick (*this, padLayout, cvOnOff.cvOutputItemStruct.enabledItem, midi_row_callbacks::OwnCVUses::footswitch);
}

void FootswitchControlVoltageMidiPanel::updateAllElementStates()
{
    using namespace midi_page_helpers;
    latchedItem.setPropertyCallback (elementTree, undoManager);
    selectOwnKind();
    bindGroup (cvOnOff, childOf (attributeNode(), v4::CVOnOffInterface::treeIdentifer()), undoManager);

    updateHideShowItems();
}

void FootswitchControlVoltageMidiPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    updateHideShowItems();
}

void FootswitchControlVoltageMidiPanel::updateHideShowItems()
{
    using namespace midi_page_helpers;
    showGroupRows (cvOnOff, childOf (attributeNode(), v4::CVOnOffInterface::treeIdentifer()));

    showCVClash (cvWarning);

    resized();
}

void FootswitchControlVoltageMidiPanel::resized()
{
    using namespace midi_page_helpers;
    SettingsPanel::resized();

    auto column = columnStart();
    column.insert (column.end(), { entry (latchedItem), entry (cvSeparator), entry (cvTitle), entry (cvWarning), std::pair<juce::Component*, int> { &cvColumn, heightOfRows (cvOnOff.itemComponents) } });
    addItemComponentsToContainer (column);

    for (auto* part : std::initializer_list<juce::Component*> { &cvWarning, &cvColumn })
        part->resized();
}

//==============================================================================
FootswitchExpressivityMidiPanel::FootswitchExpressivityMidiPanel (SideInfoPanel& sideInfo, PadLayout& canvas)
    : FootswitchMidiPanel ("Footswitch Expressivity", 4, sideInfo, canvas), midiSection (FootswitchRows::propMidiChannel, FootswitchRows::propMidiGroup)
{
    using namespace midi_page_helpers;
    // A pedal position has no pressed state to hold, so there is no "Latched" row; resized passes
    // the same nullptr.
    addMidiRows (midiSection, nullptr);

    addSection (container, ccSeparator, ccTitle);
    fillPanel (ccColumn, ccPressure.itemComponents);
    container.addAndMakeVisible (ccColumn);
    container.addAndMakeVisible (ccWarning);

    addSection (container, cvSeparator, cvTitle);
    fillPanel (cvColumn, cvPressure.itemComponents);
    container.addAndMakeVisible (cvColumn);
    container.addAndMakeVisible (cvWarning);

    using namespace midi_row_callbacks;
    installCCPick (*this, padLayout, ccPressure.controllerItemStruct.enabledItem, ChannelSource::footswitch);
    installCVPick (*this, padLayout, cvPressure.cvContinuousItemStruct.cvOutputItemStruct.enabledItem, OwnCVUses::currentOutput);
}

void FootswitchExpressivityMidiPanel::updateAllElementStates()
{
    using namespace midi_page_helpers;
    const auto attributes = attributeNode();

    selectOwnKind();
    midiSection.bind (elementTree, undoManager);
    // The CV settings lie in a continuous node inside the pressure node, so two steps down are
    // needed, while the controller settings are bound to their pressure node directly.
    bindGroup (cvPressure.cvContinuousItemStruct, childOf (childOf (attributes, v4::CVPressureInterface::treeIdentifer()), v4::CVContinousInterface::treeIdentifer()), undoManager);
    bindGroup (ccPressure, childOf (attributes, v3::CCPressureInterface::treeIdentifer()), undoManager);

    updateHideShowItems();
}

void FootswitchExpressivityMidiPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    updateHideShowItems();
}

void FootswitchExpressivityMidiPanel::updateHideShowItems()
{
    using namespace midi_page_helpers;
    using namespace midi_page_counts;

    const auto attributes = attributeNode();

    showGroupRows (ccPressure, childOf (attributes, v3::CCPressureInterface::treeIdentifer()));

    // Footswitches are not in the layout's controller count: this one is
    // added so that its own controller counts once in the total.
    const auto own = pedalCCUses (footswitchRecord (elementTree));
    // A controller used by this pedal alone gives a total of 0 + 1 = 1 against an own count of 1.
    // If an element of the layout uses it once too, the total is 1 + 1 = 2.
    showCCClash (ccWarning, layoutCCUses (layoutRecord (padLayout.getLayoutManager().getLayoutTree())) + own, own);

    showGroupRows (cvPressure, childOf (attributes, v4::CVPressureInterface::treeIdentifer()));

    showCVClash (cvWarning);

    resized();
}

void FootswitchExpressivityMidiPanel::resized()
{
    using namespace midi_page_helpers;
    SettingsPanel::resized();

    auto column = columnStart (midiSection, nullptr);
    column.insert (column.end(), { entry (ccSeparator), entry (ccTitle), entry (ccWarning), std::pair<juce::Component*, int> { &ccColumn, heightOfRows (ccPressure.itemComponents) }, entry (cvSeparator), entry (cvTitle), entry (cvWarning), std::pair<juce::Component*, int> { &cvColumn, heightOfRows (cvPressure.itemComponents) } });
    addItemComponentsToContainer (column);

    // The columns and warnings place their own content, and a part that keeps its size would not
    // be laid out again by JUCE, so each is told to do it.
    for (auto* part : std::initializer_list<juce::Component*> { &ccWarning, &ccColumn, &cvWarning, &cvColumn })
        part->resized();
}
