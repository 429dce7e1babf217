/*
 * Builds the MIDI pages for note, control change and control voltage buttons on one common frame.
 * The frame supplies the top rows and the lookup of the button's kind node; each page adds its own
 * rows below. A load runs updateFrameStates, binds the page's rows to the kind node, and then
 * calls updateHideShowItems, which sets row visibility before laying out. Tree changes re-enter at
 * updateHideShowItems without binding again. Picking another type goes straight to the canvas.
 */
#include "panels/ButtonMidiPanelFrame.h"

#include "app/TextTables.h"
#include "canvas/PadLayout.h"
#include "panels/MidiSettingsPanel_callbacks.h"
#include "panels/MidiSettingsPanel_helpers.h"

#include <tree/ValueTreeStruct_v4.h>
#include <tree/ValueTreeStruct_v6.h>

namespace
{
namespace v4 = vt_struct::v4;
namespace v6 = vt_struct::v6;
using Row = ItemComponent::Type;

// The numbers are cast to ButtonKind when an item is picked, so they must equal the enum's values:
// picking "Program Change" passes on 2. The list is built once, on the first call, and shared by
// all pages.
const std::vector<std::pair<std::string, int>>& buttonKindItems()
{
    static const std::vector<std::pair<std::string, int>> items {
        { "Note", 0 },
        { "Control Change", 1 },
        { "Program Change", 2 },
        { "Control Voltage", 3 }
    };
    return items;
}
} // namespace

//==============================================================================
ButtonMidiPanelFrame::ButtonMidiPanelFrame (const juce::String& title, ButtonKind kind, bool withMidiRows, SideInfoPanel& sideInfo, PadLayout& canvas)
    : SettingsPanel (title, sideInfo, canvas), midiRows (v6::ButtonAttributesInterface::propMidiChannel, v6::ButtonAttributesInterface::propMidiGroup), ownKind (kind), hasMidiRows (withMidiRows)
{
    setRoundedCorner (14);
    latchItem.setPropertyAndName ("Latched", &v6::ButtonAttributesInterface::propLatched, Row::main, true);

    typeItem.setLabelText ("Type", Row::main);
    typeItem.addItems (buttonKindItems());
    typeItem.setValueChangedCallback ([this] (const juce::String& text, const int& value)
                                      { buttonTypeChanged (text, value); });
    // Set without notification, since showing the page's own kind is not a request to change the
    // button.
    typeItem.setValue (static_cast<int> (ownKind), juce::dontSendNotification);

    container.addAndMakeVisible (typeItem);

    // The same flag guards adding, binding and laying out these rows. All three places must agree,
    // or the page would lay out rows it never added.
    if (hasMidiRows)
    {
        midiRows.addTo (container);
        addHelp (midiRows.channelItem, HelperText::channelHelpText);
    }

    container.addAndMakeVisible (latchItem);
    addHelp (typeItem, HelperText::buttonTypeHelpText);
    addHelp (latchItem, HelperText::buttonLatchedHelpText);
}

ButtonMidiPanelFrame::~ButtonMidiPanelFrame() = default;

void ButtonMidiPanelFrame::buttonTypeChanged (const juce::String&, const int& value)
{
    // Picking the page's own kind again is ignored, so it does not replace the button by a fresh
    // one of the same kind.
    if (value != static_cast<int> (ownKind))
        padLayout.changeButtonType (static_cast<ButtonKind> (value));
}

juce::ValueTree ButtonMidiPanelFrame::getKindTree() const
{
    using namespace midi_page_helpers;
    // Goes from the element's attribute node to its union node, and from there to the node of the
    // kind in use. It is looked up on each call, so it follows whatever element is loaded.
    return v6::ButtonAttributesUnionInterface::getAttributeTree (childOf (attributeNodeOf (elementTree), v6::ButtonAttributesUnionInterface::treeIdentifer()));
}

void ButtonMidiPanelFrame::updateFrameStates()
{
    using namespace midi_page_helpers;
    const auto button = attributeNodeOf (elementTree);

    if (hasMidiRows)
        midiRows.bind (button, undoManager);

    latchItem.setPropertyCallback (button, undoManager);
    // Puts back the page's own kind. After "Control Change" was picked on the note page the list
    // still shows 1, and this page may be loaded again for another note button.
    typeItem.setValue (static_cast<int> (ownKind), juce::dontSendNotification);
}

// Returns a new column on each call, so a page can append its own rows without them piling up from
// one layout to the next.
ButtonMidiPanelFrame::Column ButtonMidiPanelFrame::frameColumn()
{
    using namespace midi_page_helpers;
    Column column { { nullptr, topGap }, entry (titleSection), entry (typeItem) };

    if (hasMidiRows)
        midiRows.appendTo (column);

    column.push_back (entry (latchItem));
    return column;
}

void ButtonMidiPanelFrame::updateCVWarning (WarningComponent& warning)
{
    // Takes the whole layout tree besides the loaded element, because the warning is worked out
    // from both.
    midi_page_helpers::showCVWarning (warning, elementTree, padLayout.getLayoutManager().getLayoutTree());
}

//==============================================================================
ButtonNoteMidiPanel::ButtonNoteMidiPanel (SideInfoPanel& sideInfo, PadLayout& canvas)
    : ButtonMidiPanelFrame ("Button Note", ButtonKind::note, true, sideInfo, canvas)
{
    using namespace midi_page_helpers;
    addSection (container, noteSeparator, noteTitle);
    for (auto* row : note.itemComponents)
        container.addAndMakeVisible (row);
    addSection (container, cvSeparator, cvTitle);
    container.addAndMakeVisible (cvWarning);
    container.addAndMakeVisible (cvPanel);
    // The CV rows live in a panel of their own, not directly in the container, so the page's
    // column gives them one entry with their summed height.
    fillPanel (cvPanel, cvNote.itemComponents);

    addHelp (note.rootNoteItem, HelperText::rootHelpText);
    addHelp (note.octaveItem, HelperText::octaveHelpText);

    midi_row_callbacks::installCVPick (*this, padLayout, cvNote.cvOutputItemStruct.enabledItem, midi_row_callbacks::OwnCVUses::gridElement);
}

void ButtonNoteMidiPanel::updateAllElementStates()
{
    using namespace midi_page_helpers;
    // The frame goes first, then both groups are bound below the same kind node. The hide rules
    // come last, as they end in a layout that needs the final set of rows.
    updateFrameStates();
    const auto kind = getKindTree();
    bindGroup (note, childOf (kind, v4::NoteInterface::treeIdentifer()), undoManager);
    bindGroup (cvNote, childOf (kind, v4::CVNoteInterface::treeIdentifer()), undoManager);
    updateHideShowItems();
}

void ButtonNoteMidiPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    // No property is filtered out: besides the row visibility, the CV warning is refreshed here.
    updateHideShowItems();
}

void ButtonNoteMidiPanel::updateHideShowItems()
{
    using namespace midi_page_helpers;
    // Visibility and warning are settled before resized(), which measures both. In the other order
    // the column would keep the heights of the previous state.
    showGroupRows (cvNote, childOf (getKindTree(), v4::CVNoteInterface::treeIdentifer()));
    updateCVWarning (cvWarning);
    resized();
}

void ButtonNoteMidiPanel::resized()
{
    using namespace midi_page_helpers;
    SettingsPanel::resized();

    auto column = frameColumn();
    column.insert (column.end(), { entry (noteSeparator), entry (noteTitle) });
    appendRows (column, note.itemComponents);
    // The panel itself has no fixed height; it gets the sum for its rows, measured anew at each
    // layout.
    column.insert (column.end(), { entry (cvSeparator), entry (cvTitle), entry (cvWarning), { &cvPanel, heightOfRows (cvNote.itemComponents) } });
    addItemComponentsToContainer (column);

    // JUCE calls resized() on a child only when its size changes. The explicit calls lay out the
    // contents even when the new bounds equal the old ones.
    cvWarning.resized();
    cvPanel.resized();
}

//==============================================================================
ButtonControlChangeMidiPanel::ButtonControlChangeMidiPanel (SideInfoPanel& sideInfo, PadLayout& canvas)
    : ButtonMidiPanelFrame ("Button Control Change", ButtonKind::controlChange, true, sideInfo, canvas)
{
    using namespace midi_page_helpers;
    OnOffControlChangeRows::addTo (container, *this);
    // Installed once for the life of the page, on rows that later loads only bind to other nodes.
    midi_row_callbacks::installOnOffControllerLink (*this, padLayout, onEnabledItem, onControllerItem, offEnabledItem, midi_row_callbacks::ChannelSource::gridElement);
}

void ButtonControlChangeMidiPanel::updateAllElementStates()
{
    updateFrameStates();
    // The on and off rows come from the second base class and take the kind node directly, with no
    // child lookup on this page.
    bind (getKindTree(), undoManager);
    updateHideShowItems();
}

void ButtonControlChangeMidiPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // Here a change that does not affect which rows show is skipped, which spares a new layout;
    // this page has no CV warning to refresh.
    if (changesShownRows (property))
        updateHideShowItems();
}

void ButtonControlChangeMidiPanel::updateHideShowItems()
{
    updateShownRows (getKindTree());
    resized();
}

void ButtonControlChangeMidiPanel::resized()
{
    SettingsPanel::resized();

    // The frame's rows come first, then the on and off rows are appended to the same column.
    auto column = frameColumn();
    appendTo (column);

    addItemComponentsToContainer (column);
}

//==============================================================================
ButtonControlVoltageMidiPanel::ButtonControlVoltageMidiPanel (SideInfoPanel& sideInfo, PadLayout& canvas)
    : ButtonMidiPanelFrame ("Button Control Voltage", ButtonKind::controlVoltage, false, sideInfo, canvas)
{
    using namespace midi_page_helpers;
    // The frame was told to leave out the output and channel rows, so this section follows
    // directly on "Latched".
    addSection (container, cvSeparator, cvTitle);
    container.addAndMakeVisible (cvWarning);
    container.addAndMakeVisible (cvPanel);
    fillPanel (cvPanel, cvOnOff.itemComponents);

    midi_row_callbacks::installCVPick (*this, padLayout, cvOnOff.cvOutputItemStruct.enabledItem, midi_row_callbacks::OwnCVUses::gridElement);
}

void ButtonControlVoltageMidiPanel::updateAllElementStates()
{
    using namespace midi_page_helpers;
    updateFrameStates();
    // Only the on/off CV node is bound. The frame skips its channel rows here too, since
    // hasMidiRows is false.
    bindGroup (cvOnOff, childOf (getKindTree(), v4::CVOnOffInterface::treeIdentifer()), undoManager);
    updateHideShowItems();
}

void ButtonControlVoltageMidiPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    updateHideShowItems();
}

void ButtonControlVoltageMidiPanel::updateHideShowItems()
{
    using namespace midi_page_helpers;
    // Reads the kind node again instead of keeping it from the load, then refreshes the warning
    // and lays out last, as on the note page.
    showGroupRows (cvOnOff, childOf (getKindTree(), v4::CVOnOffInterface::treeIdentifer()));
    updateCVWarning (cvWarning);
    resized();
}

void ButtonControlVoltageMidiPanel::resized()
{
    using namespace midi_page_helpers;
    SettingsPanel::resized();

    auto column = frameColumn();
    // The warning sits between the section title and the CV rows, and its height is asked for
    // after updateCVWarning has filled it.
    column.insert (column.end(), { entry (cvSeparator), entry (cvTitle), entry (cvWarning), { &cvPanel, heightOfRows (cvOnOff.itemComponents) } });
    addItemComponentsToContainer (column);

    cvWarning.resized();
    cvPanel.resized();
}
