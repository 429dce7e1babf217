/*
 * Sets up the rows that the key and button pages share, binds them to an element's tree and
 * decides when the clash warnings show. A row set is added to the page's component, bound to the
 * attribute node, given its visibility and then appended to a column. Visibility has to be settled
 * before appending, because a column entry stores the row's height as a plain number and does not
 * follow later changes. The two warnings set the uses of a single element against the counts for
 * its whole layout.
 */
#include "panels/MidiSettingsPanel_helpers.h"

#include "app/TextTables.h"
#include "panels/MidiSettingsPanel_callbacks.h"
#include "panels/MidiSettingsPanel_counts.h"

#include <tree/ValueTreeStruct_v4.h>
#include <tree/ValueTreeStruct_v6.h>
#include <tree/midi_panel_helper.h>

#include <string>

namespace midi_page_helpers
{
juce::ValueTree attributeNodeOf (const juce::ValueTree& gridElement)
{
    // The inner call steps down to the "GridElementAttribute" node and the outer one to its child,
    // so the same code serves every kind of element.
    return vt_struct::v6::GridElementAttributeInterface::getAttributeTree (
        vt_struct::v6::GridElementInterface::getGridElementAttributeTree (gridElement));
}

bool isFlagClear (const juce::ValueTree& node, PropertyHolderBase& flag)
{
    // The full integer is compared, so a stored 256 counts as set, although narrowing it to eight
    // bits would give 0.
    return readPropertyAsInt64 (node[flag.getProperty()]) == 0;
}

// Taking node by value lets callers pass a temporary such as the result of childOf, which the
// group's non-const reference parameter would refuse. The copy is only a handle to the same shared
// tree, so edits still reach the original.
void bindGroup (ItemStruct& group, juce::ValueTree node, juce::UndoManager* undo)
{
    group.updateAllElementStates (node, undo);
}

void appendRows (Column& column, const std::vector<ItemComponent*>& rows)
{
    for (auto* row : rows)
        column.push_back (entry (*row));
}

int heightOfRows (const std::vector<ItemComponent*>& rows)
{
    int height = 0;

    for (auto* row : rows)
        height += row->getTotalHeight();

    return height;
}

void fillPanel (ItemPanel& panel, const std::vector<ItemComponent*>& rows)
{
    for (auto* row : rows)
    {
        panel.addAndMakeVisible (row);
        panel.resized();
    }
}

OutputAndChannelRows::OutputAndChannelRows (PropertyHolderBase& channel, PropertyHolderBase& group)
{
    // Channel passes false and is then filled from the shared channel list, while Group passes
    // true and gets no list here.
    channelItem.setPropertyAndName ("Channel", &channel, ItemComponent::Type::main, false);
    channelItem.addItems (SettingsPanelUtils::midiChannelListItems);
    groupItem.setPropertyAndName ("Group", &group, ItemComponent::Type::main, true);
}

void OutputAndChannelRows::addTo (juce::Component& container)
{
    // addAndMakeVisible also turns each component visible, so rules that hide rows have to run
    // after this.
    container.addAndMakeVisible (midiOutputTitle);
    for (auto* row : midiOutputDest.itemComponents)
        container.addAndMakeVisible (row);
    addSection (container, midiSeparator, midiTitle);
    container.addAndMakeVisible (channelItem);
    container.addAndMakeVisible (groupItem);
}

void OutputAndChannelRows::bind (juce::ValueTree attributes, juce::UndoManager* undo)
{
    // The outputs live one level below the channel: if that child is absent, only the output boxes
    // go dead and the channel can still be edited.
    bindGroup (midiOutputDest, childOf (attributes, vt_struct::v4::MidiOutputDestInterface::treeIdentifer()), undo);
    channelItem.setPropertyCallback (attributes, undo);
    groupItem.setPropertyCallback (attributes, undo);
}

void OutputAndChannelRows::appendTo (Column& column)
{
    column.push_back (entry (midiOutputTitle));
    appendRows (column, midiOutputDest.itemComponents);
    column.insert (column.end(), { entry (midiSeparator), entry (midiTitle), entry (channelItem) });
}

OnOffControlChangeRows::OnOffControlChangeRows()
{
    using CC = vt_struct::v4::ButtonControlChangeAttributesInterface;
    constexpr auto row = ItemComponent::Type::main;

    // The property stores "disabled", so the box is inverted: 0 shows as ticked, 1 as unticked.
    // Slot A feeds the ON rows and slot B the OFF rows.
    onEnabledItem.invert = true;
    onEnabledItem.setPropertyAndName ("Enabled", &CC::propController_A_disabled, row, true);
    onControllerItem.setPropertyAndName ("Controller", &CC::propController_A, row, true);
    onValueItem.setPropertyAndName ("Value", &CC::propValue_A, row, true);
    offEnabledItem.invert = true;
    offEnabledItem.setPropertyAndName ("Enabled", &CC::propController_B_disabled, row, true);
    offControllerItem.setPropertyAndName ("Controller", &CC::propController_B, row, true);
    offValueItem.setPropertyAndName ("Value", &CC::propValue_B, row, true);
}

void OnOffControlChangeRows::addTo (juce::Component& container, SettingsPanel& page)
{
    addSection (container, onSeparator, onTitle);
    for (auto* row : std::initializer_list<juce::Component*> { &onEnabledItem, &onControllerItem, &onValueItem })
        container.addAndMakeVisible (row);
    addSection (container, offSeparator, offTitle);
    for (auto* row : std::initializer_list<juce::Component*> { &offEnabledItem, &offControllerItem, &offValueItem })
        container.addAndMakeVisible (row);

    page.addHelp (onEnabledItem, HelperText::buttonControlChangeAHelpText);
    page.addHelp (offEnabledItem, HelperText::buttonControlChangeBHelpText);
    page.addHelp (onControllerItem, HelperText::buttonControlChangeControlNumberHelpText);
    page.addHelp (offControllerItem, HelperText::buttonControlChangeControlNumberHelpText);
    page.addHelp (onValueItem, HelperText::buttonControlChangeValueHelpText);
    page.addHelp (offValueItem, HelperText::buttonControlChangeValueHelpText);
}

void OnOffControlChangeRows::bind (juce::ValueTree attributes, juce::UndoManager* undo)
{
    // A row left out of this list would still be drawn but would not be tied to the tree; a new
    // row also belongs in addTo and appendTo.
    for (auto* row : std::initializer_list<ItemComponent*> { &onEnabledItem, &onControllerItem, &onValueItem, &offEnabledItem, &offControllerItem, &offValueItem })
        row->setPropertyCallback (attributes, undo);
}

bool OnOffControlChangeRows::changesShownRows (const juce::Identifier& property)
{
    using CC = vt_struct::v4::ButtonControlChangeAttributesInterface;
    // These are exactly the two flags updateShownRows reads, so both have to change together. A
    // new controller number or value gives false, as it hides nothing.
    return property == CC::propController_A_disabled.getProperty() || property == CC::propController_B_disabled.getProperty();
}

void OnOffControlChangeRows::updateShownRows (const juce::ValueTree& attributes)
{
    using CC = vt_struct::v4::ButtonControlChangeAttributesInterface;
    // With A's flag at 0 and B's at 1, the ON controller and value show and the OFF pair is
    // hidden. The "Enabled" boxes are left alone so that a message can be switched on again.
    const bool onSent = CC::propController_A_disabled.getValueIntFromTree (attributes) == 0;
    const bool offSent = CC::propController_B_disabled.getValueIntFromTree (attributes) == 0;

    onControllerItem.showItemComponent (onSent);
    onValueItem.showItemComponent (onSent);
    offControllerItem.showItemComponent (offSent);
    offValueItem.showItemComponent (offSent);
}

void OnOffControlChangeRows::appendTo (Column& column)
{
    // Hidden rows keep their entries, with height 0, so the column has the same ten entries
    // whatever is shown.
    column.insert (column.end(), { entry (onSeparator), entry (onTitle), entry (onEnabledItem), entry (onControllerItem), entry (onValueItem), entry (offSeparator), entry (offTitle), entry (offEnabledItem), entry (offControllerItem), entry (offValueItem) });
}

void addSection (juce::Component& container, SeperatorSection& separator, TitleSection& title)
{
    separator.setTyle (SeperatorSection::plainBetweenRows);
    container.addAndMakeVisible (separator);
    container.addAndMakeVisible (title);
}

void showCVWarning (WarningComponent& warning, const juce::ValueTree& gridElement, const juce::ValueTree& layout)
{
    // Reads the tree into a record first; a caller that needs both warnings can do this once and
    // pass the record to each.
    showCVWarning (warning, gridElement, midi_page_counts::layoutRecord (layout));
}

void showCVWarning (WarningComponent& warning, const juce::ValueTree& gridElement, const data_structure::v6::Layout& layout)
{
    // If the element uses an output whose layout count is 2, the warning shows; at 1 the element
    // is its sole user and it stays hidden. A clash between two other elements does not matter
    // here.
    const auto own = midi_row_callbacks::ownCVCount (gridElement, {}, midi_row_callbacks::OwnCVUses::gridElement);
    midi_page_counts::showCVClash (warning, own, cv_helpers::cv_details::countCVFromLayout (layout));
}

void showCCWarning (WarningComponent& warning, const juce::ValueTree& gridElement, const data_structure::v6::Layout& layout)
{
    const auto own = midi_channel_helpers::details::CountCCFromOneGridElement (midi_page_counts::gridElementRecord (gridElement));
    // The layout's counts come first here and the element's own second, the reverse of the CV call
    // above.
    midi_page_counts::showCCClash (warning, midi_page_counts::layoutCCUses (layout), own);
}
} // namespace midi_page_helpers
