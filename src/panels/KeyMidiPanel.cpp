/*
 * Shows and edits the MIDI, expressivity, CC and CV settings of a key element. The constructor
 * builds the rows and tabs once; each load binds them to child nodes of the key's attributes in
 * updateAllElementStates(). From then on a property change in the tree leads to
 * updateHideShowItems(), which decides what is visible, refreshes the two warnings and ends in
 * resized(). Edits of relative gestures also pass through propertyIsChangingCallback(), which
 * applies the constraint between their range and initial value.
 */
#include "panels/KeyMidiPanel.h"

#include "app/TextTables.h"
#include "canvas/PadLayout.h"
#include "panels/MidiSettingsPanel_callbacks.h"
#include "panels/MidiSettingsPanel_counts.h"

#include <tree/ValueTreeStruct_v3.h>
#include <tree/ValueTreeStruct_v4.h>
#include <tree/ValueTreeStruct_v6.h>

namespace
{
namespace v3 = vt_struct::v3;
namespace v4 = vt_struct::v4;
namespace v6 = vt_struct::v6;
using Row = ItemComponent::Type;
} // namespace

KeyMidiPanel::KeyMidiPanel (SideInfoPanel& sideInfo, PadLayout& canvas)
    : SettingsPanel ("Key", sideInfo, canvas), midiRows (v6::KeyAttributesInterface::propMidiChannel, v6::KeyAttributesInterface::propMidiGroup)
{
    using namespace midi_page_helpers;
    setRoundedCorner (14);

    pitchBendItem.setPropertyAndName ("PB Range", &v4::VibratoTuneInterface::propPitchBendRange, Row::main, true);

    // The order of these calls is not the order on the page, which comes from the column in
    // resized(). Both warnings, for example, are added after tabs that they stand above in the
    // column.
    midiRows.addTo (container);
    container.addAndMakeVisible (noteTitle);
    for (auto* row : note.itemComponents)
        container.addAndMakeVisible (row);
    container.addAndMakeVisible (pitchBendItem);
    addSection (container, expressivitySeparator, expressivityTitle);
    container.addAndMakeVisible (expressivityTabs);
    addSection (container, ccSeparator, ccTitle);
    container.addAndMakeVisible (absoluteCCTabs);
    container.addAndMakeVisible (relativeCCTabs);
    container.addAndMakeVisible (ccWarning);
    addSection (container, cvSeparator, cvTitle);
    for (auto* row : cvNote.itemComponents)
        container.addAndMakeVisible (row);
    container.addAndMakeVisible (cvVelocityPressureTabs);
    container.addAndMakeVisible (cvWarning);
    container.addAndMakeVisible (cvAbsoluteTabs);
    container.addAndMakeVisible (cvRelativeTabs);

    addTab (expressivityTabs, "Pressure", pressureTunePanel, pressureTune.itemComponents, HelperText::pressureTabHelpText);
    addTab (expressivityTabs, "Vibrato", vibratoTunePanel, vibratoTune.itemComponents, HelperText::vibratoTabHelpText);
    addTab (absoluteCCTabs, "Pressure", ccPressurePanel, ccPressure.itemComponents, HelperText::pressureCcTabHelpText);
    addTab (absoluteCCTabs, "X abs", ccXAbsolutePanel, ccXAbsolute.itemComponents, HelperText::xAbsoluteTabHelpText);
    addTab (absoluteCCTabs, "Y abs", ccYAbsolutePanel, ccYAbsolute.itemComponents, HelperText::yAbsoluteTabHelpText);
    addTab (relativeCCTabs, "X rel", ccXRelativePanel, ccXRelative.itemComponents, HelperText::xRelativeTabHelpText);
    addTab (relativeCCTabs, "Y rel", ccYRelativePanel, ccYRelative.itemComponents, HelperText::yRelativeTabHelpText);

    // The CV gesture tabs leave out their "Output" row: a key's gesture
    // outputs follow the CV note's output.
    struct CVTab
    {
        ToggleButtonsBar& tabs;
        const char* name;
        ItemPanel& panel;
        CVContinuousItemStruct& continuous;
        // Null marks a gesture without an initial value. The loop below uses that both to leave
        // the row out and to decide which rows get help.
        ItemComponent* initialValue; // relative gestures only
        const juce::String& help;
    };

    const CVTab cvTabs[] {
        { cvVelocityPressureTabs, "CV Velocity", cvVelocityPanel, cvVelocity.cvContinuousItemStruct, nullptr, HelperText::velocityCVTabHelpText },
        { cvVelocityPressureTabs, "CV Pressure", cvPressurePanel, cvPressure.cvContinuousItemStruct, nullptr, HelperText::pressureCVTabHelpText },
        { cvAbsoluteTabs, "CV X abs", cvXAbsolutePanel, cvXAbsolute.cvContinuousItemStruct, nullptr, HelperText::xAbsoluteCVTabHelpText },
        { cvAbsoluteTabs, "CV Y abs", cvYAbsolutePanel, cvYAbsolute.cvContinuousItemStruct, nullptr, HelperText::yAbsoluteCVTabHelpText },
        { cvRelativeTabs, "CV X rel", cvXRelativePanel, cvXRelative.cvContinuousItemStruct, &cvXRelative.initialValueItem, HelperText::xRelativeCVTabHelpText },
        { cvRelativeTabs, "CV Y rel", cvYRelativePanel, cvYRelative.cvContinuousItemStruct, &cvYRelative.initialValueItem, HelperText::yRelativeCVTabHelpText },
    };

    for (const auto& tab : cvTabs)
    {
        auto& output = tab.continuous.cvOutputItemStruct;
        // A tab shows its enable switch and its range, and for the two relative gestures a third
        // row with the initial value. The tabs cannot go through addTab(), which takes one help
        // text for the button and the rows alike.
        std::vector<ItemComponent*> rows { &output.enabledItem, &tab.continuous.minMaxItem };
        if (tab.initialValue != nullptr)
            rows.push_back (tab.initialValue);

        fillPanel (tab.panel, rows);
        addHelp (*tab.tabs.addButton (tab.name, &tab.panel), tab.help);

        // Holds for velocity, pressure, X abs and Y abs, whose rows get help of their own. For the
        // two relative tabs the help sits on the tab button alone.
        if (tab.initialValue == nullptr)
        {
            addHelp (output.enabledItem, tab.help);
            addHelp (output.outputItem, tab.help);
            addHelp (tab.continuous.minMaxItem, HelperText::minMaxValueHelpText);
        }
    }

    // The numbers count the tabs from zero in the order they were added above, so 1 in
    // absoluteCCTabs is "X abs" and 1 in cvAbsoluteTabs is "CV Y abs". Adding a tab in front of
    // another shifts these. The selection is made before onLayoutChange is set below, so it does
    // not start a refresh of a page that is still being built.
    expressivityTabs.setSelectedButton (0);
    absoluteCCTabs.setSelectedButton (1);
    relativeCCTabs.setSelectedButton (0);
    cvVelocityPressureTabs.setSelectedButton (1);
    cvAbsoluteTabs.setSelectedButton (1);
    cvRelativeTabs.setSelectedButton (1);

    addHelp (midiRows.channelItem, HelperText::channelHelpText);
    addHelp (note.rootNoteItem, HelperText::rootHelpText);
    addHelp (note.octaveItem, HelperText::octaveHelpText);
    addHelp (pitchBendItem, HelperText::pitchbendHelpText);
    for (auto* row : cvNote.itemComponents)
        addHelp (*row, HelperText::keyCVHelpText);

    // Switching tabs can change the height of a bar, so the whole page is refreshed and laid out
    // again, not just the bar.
    for (auto* tabs : { &expressivityTabs, &absoluteCCTabs, &relativeCCTabs, &cvVelocityPressureTabs, &cvAbsoluteTabs, &cvRelativeTabs })
        tabs->onLayoutChange = [this]
        { updateHideShowItems(); };

    // Unticking a gesture picks nothing, the relative ones included.
    for (auto* gesture : std::initializer_list<CCGestureItemStruct*> { &ccXAbsolute, &ccYAbsolute, &ccPressure, &ccXRelative, &ccYRelative })
        midi_row_callbacks::installCCPick (*this, padLayout, gesture->controllerItemStruct.enabledItem, midi_row_callbacks::ChannelSource::gridElement);

    midi_row_callbacks::installCVPick (*this, padLayout, cvNote.cvOutputItemStruct.enabledItem, midi_row_callbacks::OwnCVUses::gridElement);

    // The constraint is tied to the rows' own change callbacks. valueTreePropertyChanged() only
    // refreshes visibility, so a tree change that does not come through one of these rows is not
    // constrained here.
    const auto constrain = [this] (juce::ValueTree& node, const juce::Identifier& property)
    { propertyIsChangingCallback (node, property); };

    // Two rows, range and initial value, for each of the four relative gestures: CC X, CC Y, CV X
    // and CV Y. A new relative gesture needs its rows here and a matching case in
    // propertyIsChangingCallback().
    for (ItemComponent* row : std::initializer_list<ItemComponent*> {
             &ccXRelative.initialValueItem,
             &ccXRelative.ccAttributesItemStruct.minMaxItem,
             &ccYRelative.initialValueItem,
             &ccYRelative.ccAttributesItemStruct.minMaxItem,
             &cvXRelative.cvContinuousItemStruct.minMaxItem,
             &cvXRelative.initialValueItem,
             &cvYRelative.cvContinuousItemStruct.minMaxItem,
             &cvYRelative.initialValueItem })
        row->onPropertyChange = constrain;
}

// The CC and tune nodes are direct children of the key's attributes, while the CV nodes sit one
// level deeper, under cvKey. updateHideShowItems() looks the same gesture nodes up again, so a
// group added here usually needs its line there too, or its rows will not follow its state.
void KeyMidiPanel::updateAllElementStates()
{
    using namespace midi_page_helpers;
    const auto key = attributeNodeOf (elementTree);
    const auto cvKey = childOf (key, v4::CVKeyInterface::treeIdentifer());
    const auto vibratoNode = childOf (key, v4::VibratoTuneInterface::treeIdentifer());

    midiRows.bind (key, undoManager);
    bindGroup (note, childOf (key, v4::NoteInterface::treeIdentifer()), undoManager);
    // The pitch bend range is stored in the vibrato node although its row is placed with the note
    // rows. It therefore shares that node with the vibratoTune group bound below.
    pitchBendItem.setPropertyCallback (vibratoNode, undoManager);
    bindGroup (pressureTune, childOf (key, v6::PressureTuneInterface::treeIdentifer()), undoManager);
    bindGroup (vibratoTune, vibratoNode, undoManager);
    bindGroup (ccXAbsolute, childOf (key, v3::CCXAbsoluteInterface::treeIdentifer()), undoManager);
    bindGroup (ccYAbsolute, childOf (key, v3::CCYAbsoluteInterface::treeIdentifer()), undoManager);
    bindGroup (ccPressure, childOf (key, v3::CCPressureInterface::treeIdentifer()), undoManager);
    bindGroup (ccXRelative, childOf (key, v3::CCXRelativeInterface::treeIdentifer()), undoManager);
    bindGroup (ccYRelative, childOf (key, v3::CCYRelativeInterface::treeIdentifer()), undoManager);
    bindGroup (cvNote, childOf (cvKey, v4::CVNoteInterface::treeIdentifer()), undoManager);
    bindGroup (cvVelocity, childOf (cvKey, v4::CVVelocityInterface::treeIdentifer()), undoManager);
    bindGroup (cvPressure, childOf (cvKey, v4::CVPressureInterface::treeIdentifer()), undoManager);
    bindGroup (cvXAbsolute, childOf (cvKey, v4::CVXAbsoluteInterface::treeIdentifer()), undoManager);
    bindGroup (cvYAbsolute, childOf (cvKey, v4::CVYAbsoluteInterface::treeIdentifer()), undoManager);
    bindGroup (cvXRelative, childOf (cvKey, v4::CVXRelativeInterface::treeIdentifer()), undoManager);
    bindGroup (cvYRelative, childOf (cvKey, v4::CVYRelativeInterface::treeIdentifer()), undoManager);

    // Comes last, so that visibility and layout are worked out once the rows are bound to the new
    // element.
    updateHideShowItems();
}

// The arguments are ignored: whichever property changed, visibility, warnings and layout are
// worked out anew from the tree.
void KeyMidiPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    updateHideShowItems();
}

// Derives visibility from the tree on each call and keeps no state of its own, so it may run at
// any time after a load. The closing resized() is needed because the column is built from the
// current heights of the rows and tabs.
void KeyMidiPanel::updateHideShowItems()
{
    using namespace midi_page_helpers;
    const auto key = attributeNodeOf (elementTree);
    const auto cvKey = childOf (key, v4::CVKeyInterface::treeIdentifer());
    const auto cvNoteNode = childOf (cvKey, v4::CVNoteInterface::treeIdentifer());

    showGroupRows (pressureTune, childOf (key, v6::PressureTuneInterface::treeIdentifer()));
    showGroupRows (vibratoTune, childOf (key, v4::VibratoTuneInterface::treeIdentifer()));
    showGroupRows (ccXAbsolute, childOf (key, v3::CCXAbsoluteInterface::treeIdentifer()));
    showGroupRows (ccYAbsolute, childOf (key, v3::CCYAbsoluteInterface::treeIdentifer()));
    showGroupRows (ccPressure, childOf (key, v3::CCPressureInterface::treeIdentifer()));
    showGroupRows (ccXRelative, childOf (key, v3::CCXRelativeInterface::treeIdentifer()));
    showGroupRows (ccYRelative, childOf (key, v3::CCYRelativeInterface::treeIdentifer()));

    // Read once for both warnings; showing rows changes no element.
    const auto layout = midi_page_counts::layoutRecord (padLayout.getLayoutManager().getLayoutTree());
    showCCWarning (ccWarning, elementTree, layout);

    showGroupRows (cvNote, cvNoteNode);
    showGroupRows (cvVelocity, childOf (cvKey, v4::CVVelocityInterface::treeIdentifer()));
    showGroupRows (cvPressure, childOf (cvKey, v4::CVPressureInterface::treeIdentifer()));
    showGroupRows (cvXAbsolute, childOf (cvKey, v4::CVXAbsoluteInterface::treeIdentifer()));
    showGroupRows (cvYAbsolute, childOf (cvKey, v4::CVYAbsoluteInterface::treeIdentifer()));
    showGroupRows (cvXRelative, childOf (cvKey, v4::CVXRelativeInterface::treeIdentifer()));
    showGroupRows (cvYRelative, childOf (cvKey, v4::CVYRelativeInterface::treeIdentifer()));

    // The gesture outputs follow the CV note's output: without it they have
    // nothing to show.
    const auto cvOutput = childOf (cvNoteNode, v4::CVOutputInterface::treeIdentifer());
    // The tree stores the switch inverted, as "disabled". With 1 the three CV tab bars are hidden
    // whatever advancedMode says; with 0 the velocity and pressure bar is shown, and the absolute
    // and relative bars join it only in advanced mode.
    const bool cvEnabled = v4::CVOutputInterface::propDisabled.getValueIntFromTree (cvOutput) == 0;
    cvVelocityPressureTabs.showItemComponent (cvEnabled);
    cvAbsoluteTabs.showItemComponent (cvEnabled && advancedMode);
    cvRelativeTabs.showItemComponent (cvEnabled && advancedMode);

    showCVWarning (cvWarning, elementTree, layout);
    resized();
}

void KeyMidiPanel::resized()
{
    using namespace midi_page_helpers;
    SettingsPanel::resized();

    Column column { { nullptr, topGap }, entry (titleSection) };
    midiRows.appendTo (column);
    column.push_back (entry (noteTitle));
    appendRows (column, note.itemComponents);
    // Each warning stands directly under its section title, ahead of the rows it concerns. The
    // column lists hidden parts as well, so visibility is not decided here.
    column.insert (column.end(), { entry (pitchBendItem), entry (expressivitySeparator), entry (expressivityTitle), entry (expressivityTabs), entry (ccSeparator), entry (ccTitle), entry (ccWarning), entry (absoluteCCTabs), entry (relativeCCTabs), entry (cvSeparator), entry (cvTitle), entry (cvWarning) });
    appendRows (column, cvNote.itemComponents);
    column.insert (column.end(), { entry (cvVelocityPressureTabs), entry (cvAbsoluteTabs), entry (cvRelativeTabs) });
    addItemComponentsToContainer (column);

    // JUCE calls resized() by itself only when a component's size changes. These parts are told
    // explicitly, so that new contents are laid out even if their bounds stayed the same.
    for (juce::Component* part : std::initializer_list<juce::Component*> { &expressivityTabs, &absoluteCCTabs, &relativeCCTabs, &ccWarning, &cvWarning })
        part->resized();
}

// Finds out which relative gesture an edit belongs to and has its range and initial value brought
// into line. The flag passed on tells which side was edited: false for a range end, true for the
// initial value. The corrections are given undoManager too, like the edits made through the rows.
void KeyMidiPanel::propertyIsChangingCallback (juce::ValueTree& node, const juce::Identifier& property)
{
    using namespace midi_page_helpers;
    const auto key = attributeNodeOf (elementTree);
    const auto cvKey = childOf (key, v4::CVKeyInterface::treeIdentifer());
    auto ccXRelativeNode = childOf (key, v3::CCXRelativeInterface::treeIdentifer());
    auto ccYRelativeNode = childOf (key, v3::CCYRelativeInterface::treeIdentifer());
    auto cvXRelativeNode = childOf (cvKey, v4::CVXRelativeInterface::treeIdentifer());
    auto cvYRelativeNode = childOf (cvKey, v4::CVYRelativeInterface::treeIdentifer());

    const bool ccRangeEnd = property == v3::CCAttributesBaseInterface::propMinValue.getProperty() || property == v3::CCAttributesBaseInterface::propMaxValue.getProperty();

    // The CC range ends lie in an attributes node below the gesture, and its type does not tell
    // the gesture. The parent does: a new minimum under the X relative node leads to a call with
    // ccXRelativeNode, and a range end below neither relative node changes nothing.
    if (ccRangeEnd && node.hasType (v3::CCAttributesBaseInterface::treeIdentifer()))
    {
        if (node.isAChildOf (ccXRelativeNode))
            CCXRelativeItemStruct::constraintCCRelativeMinMax (ccXRelativeNode, false, undoManager);
        if (node.isAChildOf (ccYRelativeNode))
            CCYRelativeItemStruct::constraintCCRelativeMinMax (ccYRelativeNode, false, undoManager);
    }

    // The initial value lies on the gesture node itself, so node can be passed on directly. The
    // type check is what separates X from Y here.
    if (property == v3::CCXRelativeInterface::propInitialValue.getProperty() && node.hasType (v3::CCXRelativeInterface::treeIdentifer()))
        CCXRelativeItemStruct::constraintCCRelativeMinMax (node, true, undoManager);

    if (property == v3::CCYRelativeInterface::propInitialValue.getProperty() && node.hasType (v3::CCYRelativeInterface::treeIdentifer()))
        CCYRelativeItemStruct::constraintCCRelativeMinMax (node, true, undoManager);

    const bool rangeEdge = property == v4::CVContinousInterface::propMin.getProperty() || property == v4::CVContinousInterface::propMax.getProperty();

    // Same scheme as for CC: the range node is shared by type, so its parent decides between X and
    // Y, and the gesture node is passed on instead of the range node.
    if (rangeEdge && node.hasType (v4::CVContinousInterface::treeIdentifer()))
    {
        if (node.isAChildOf (cvXRelativeNode))
            CVXRelativeItemStruct::constraintCVRelativeMinMax (cvXRelativeNode, false, undoManager);
        if (node.isAChildOf (cvYRelativeNode))
            CVYRelativeItemStruct::constraintCVRelativeMinMax (cvYRelativeNode, false, undoManager);
    }

    // Both CV axes take their initial value from one shared base interface, so a single check and
    // a single call serve the two of them.
    const bool relativeCV = node.hasType (v4::CVXRelativeInterface::treeIdentifer()) || node.hasType (v4::CVYRelativeInterface::treeIdentifer());

    if (property == v4::CVGestureRelativeInterface::propInitialValue.getProperty() && relativeCV)
        CVGestureRelativeItemStruct::constraintCVRelativeMinMax (node, true, undoManager);
}

// Fills the panel first and then hangs it on a new button of the bar. The same help text goes to
// the button and to each of the rows, so hovering anywhere in the tab explains the gesture. Tabs
// are numbered by the order of these calls, which the selections in the constructor rely on.
void KeyMidiPanel::addTab (ToggleButtonsBar& tabs, const juce::String& name, ItemPanel& panel, const std::vector<ItemComponent*>& rows, const juce::String& help)
{
    using namespace midi_page_helpers;
    fillPanel (panel, rows);
    addHelp (*tabs.addButton (name, &panel), help);

    for (auto* row : rows)
        addHelp (*row, help);
}
