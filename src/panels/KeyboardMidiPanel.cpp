/*
 * Builds a keyboard's MIDI and CV settings page, binds its rows to the keyboard's nodes and keeps
 * dependent settings in step. The constructor creates rows, tabs, callbacks and help without any
 * node; bindSharedRows later connects them to the attributes and key attributes nodes. Edits of
 * the MPE switch and of the relative gestures' ranges and initial values pass through
 * propertyIsChangingCallback, which adjusts the values that depend on them. A reported property
 * change runs updateHideShowItems, which refreshes warnings, the channel row and row visibility
 * and ends with a new layout. layOutColumn arranges the page around sections handed in by its
 * caller.
 */
#include "panels/KeyboardMidiPanel.h"

#include "app/LearnInterface.h"
#include "app/TextTables.h"
#include "canvas/PadLayout.h"
#include "panels/MidiSettingsPanel_callbacks.h"
#include "panels/MidiSettingsPanel_counts.h"
#include "panels/MidiSettingsPanel_helpers.h"
#include "panels/PropertyUIRegistry.h"

#include <tree/ValueTreeStruct_v6.h>

#include <algorithm>

namespace
{
namespace v3 = vt_struct::v3;
namespace v4 = vt_struct::v4;
namespace v6 = vt_struct::v6;

/** True when node is parent itself or lies below it. */
bool liesInside (const juce::ValueTree& node, const juce::ValueTree& parent)
{
    // Two invalid trees compare equal in JUCE, so without the first test a missing parent would
    // match an invalid node. isAChildOf looks at any depth.
    return parent.isValid() && (node == parent || node.isAChildOf (parent));
}

/** Writes through a descriptor, doing nothing when the node is missing. */
void writeIfPresent (PropertyHolderBase& descriptor, const juce::ValueTree& node, juce::int64 value, juce::UndoManager* undo)
{
    if (node.isValid())
        descriptor.setValueIntToTree (node, value, undo, false);
}
} // namespace

KeyboardMidiPanel::KeyboardMidiPanel (const juce::String& title, SideInfoPanel& side, PadLayout& canvas, MpeSwitch whatMpeSwitches)
    : SettingsPanel (title, side, canvas), mpeSwitch (whatMpeSwitches)
{
    setRoundedCorner (bottomLeft | bottomRight | topRight);

    for (auto* divider : { &midiDivider, &defaultsDivider, &tuningDivider, &brightnessDivider, &ccDivider, &cvDivider })
        divider->setTyle (SeperatorSection::plainBetweenRows);

    const auto main = ItemComponent::Type::main;
    // The rows get their labels and property descriptors here but no nodes; those come with
    // bindSharedRows.
    mpeRow.setPropertyAndName ("MPE", &v6::KeyboardAttributesInterface::propMPEEnabled, main, true);
    mpeMasterRow.setPropertyAndName ("MPE Master", &v6::KeyboardAttributesInterface::propMPEMasterChannel, main, false);
    mpeMasterRow.addItems (SettingsPanelUtils::mpeMasterChannelListItems);
    channelRow.setPropertyAndName ("Channel", &v6::KeyAttributesInterface::propMidiChannel, main, false);
    // Starting list only: showChannelAs exchanges it for the member channel counts while MPE is
    // on.
    channelRow.addItems (SettingsPanelUtils::midiChannelListItems);
    groupRow.setPropertyAndName ("Group", &v6::KeyAttributesInterface::propMidiGroup, main, true);
    scaleRow.setPropertyAndName ("Scale", &v4::ScaleInterface::propName, main, false);
    startNoteRow.setPropertyAndName ("Start note", &v6::KeyboardAttributesInterface::propStartNote, main, true);
    fixedOctaveRow.setPropertyAndName ("Octave fixed", &v6::KeyboardAttributesInterface::propOctaveFixed, main, true);
    pitchBendRow.setPropertyAndName ("PB Range", &v4::VibratoTuneInterface::propPitchBendRange, main, true);
    numVoiceRow.setPropertyAndName ("Num voice", &v6::KeyboardAttributesInterface::propCVNumVoice, main, true);

    // This order is only that of the container's children; the visible order comes from
    // layOutColumn. The list type is spelled out because the elements are pointers to different
    // classes, from which no common type could be deduced.
    for (auto* part : std::initializer_list<juce::Component*> { &outputTitle, &midiDivider, &midiTitle, &mpeRow, &mpeMasterRow, &channelRow, &groupRow, &defaultsDivider, &defaultsTitle, &scaleRow, &startNoteRow, &fixedOctaveRow, &pitchBendRow, &tuningDivider, &tuningTitle, &tuningBar, &brightnessDivider, &brightnessTitle, &ccDivider, &ccTitle, &ccAbsoluteBar, &ccRelativeBar, &ccWarning, &cvDivider, &cvTitle, &numVoiceRow, &cvVelocityPressureBar, &cvWarning, &cvAbsoluteBar, &cvRelativeBar })
        addToColumn (*part);

    // Only these four groups stand directly in the column. The rows of the other groups go into
    // tab panels in buildTabs.
    for (auto* group : std::initializer_list<ItemStruct*> { &outputDestinations, &noteGroup, &brightness, &cvNote })
        for (auto* row : group->itemComponents)
            addToColumn (*row);

    installCallbacks();
    attachHelp();
    buildTabs();
}

// Compares each entry's mask with the numeric value of the enumerators, not with its text, so
// renamed entries are still found. An empty list leaves nothing out, and the remaining scales keep
// their order.
SettingsPanelUtils::ListItems KeyboardMidiPanel::factoryScaleItems (std::initializer_list<data_structure::v1::Scale::Name> leftOut)
{
    auto items = PropertyUIRegistry::getScaleItems();
    const auto isLeftOut = [&] (const auto& item)
    {
        return std::any_of (leftOut.begin(), leftOut.end(), [&] (auto name)
                            { return item.second == static_cast<int> (name); });
    };

    items.erase (std::remove_if (items.begin(), items.end(), isLeftOut), items.end());
    return items;
}

void KeyboardMidiPanel::addToColumn (juce::Component& component)
{
    container.addAndMakeVisible (component);
}

void KeyboardMidiPanel::buildTabs()
{
    using namespace midi_page_helpers;
    const auto fill = [] (ItemPanel& panel, ItemStruct& group)
    { fillPanel (panel, group.itemComponents); };

    fill (pressureTunePanel, pressureTune);
    fill (glissandoTunePanel, glissando);
    fill (vibratoTunePanel, vibrato);
    fill (ccPressurePanel, ccPressure);
    fill (ccXAbsolutePanel, ccXAbsolute);
    fill (ccYAbsolutePanel, ccYAbsolute);
    fill (ccXRelativePanel, ccXRelative);
    fill (ccYRelativePanel, ccYRelative);
    fill (cvVelocityPanel, cvVelocity);
    fill (cvPressurePanel, cvPressure);
    fill (cvXAbsolutePanel, cvXAbsolute);
    fill (cvYAbsolutePanel, cvYAbsolute);
    fill (cvXRelativePanel, cvXRelative);
    fill (cvYRelativePanel, cvYRelative);

    // Adds one button with its panel and hangs the tab's help on the button that addButton
    // returns. Within a bar, the calls below fix the order in which the tabs are added.
    const auto tab = [this] (ToggleButtonsBar& bar, const char* text, ItemPanel& panel, const juce::String& help)
    {
        addHelp (*bar.addButton (text, &panel), help);
    };

    tab (tuningBar, "Pressure", pressureTunePanel, HelperText::pressureTabHelpText);
    tab (tuningBar, "Glissando", glissandoTunePanel, HelperText::glissandoTabHelpText);
    tab (tuningBar, "Vibrato", vibratoTunePanel, HelperText::vibratoTabHelpText);
    tab (ccAbsoluteBar, "Pressure", ccPressurePanel, HelperText::pressureCcTabHelpText);
    tab (ccAbsoluteBar, "X abs", ccXAbsolutePanel, HelperText::xAbsoluteTabHelpText);
    tab (ccAbsoluteBar, "Y abs", ccYAbsolutePanel, HelperText::yAbsoluteTabHelpText);
    tab (ccRelativeBar, "X rel", ccXRelativePanel, HelperText::xRelativeTabHelpText);
    tab (ccRelativeBar, "Y rel", ccYRelativePanel, HelperText::yRelativeTabHelpText);
    tab (cvVelocityPressureBar, "CV Velocity", cvVelocityPanel, HelperText::velocityCVTabHelpText);
    tab (cvVelocityPressureBar, "CV Pressure", cvPressurePanel, HelperText::pressureCVTabHelpText);
    tab (cvAbsoluteBar, "CV X abs", cvXAbsolutePanel, HelperText::xAbsoluteCVTabHelpText);
    tab (cvAbsoluteBar, "CV Y abs", cvYAbsolutePanel, HelperText::yAbsoluteCVTabHelpText);
    tab (cvRelativeBar, "CV X rel", cvXRelativePanel, HelperText::xRelativeCVTabHelpText);
    tab (cvRelativeBar, "CV Y rel", cvYRelativePanel, HelperText::yRelativeCVTabHelpText);

    // The first tabs are chosen before the bars report changes, so building
    // the page runs no hide/show pass.
    tuningBar.setSelectedButton (1);
    ccAbsoluteBar.setSelectedButton (1);
    ccRelativeBar.setSelectedButton (0);
    cvVelocityPressureBar.setSelectedButton (1);
    cvAbsoluteBar.setSelectedButton (1);
    cvRelativeBar.setSelectedButton (1);

    // Hooked up last, after the starting tabs are set. From now on a bar's layout change
    // recomputes row visibility and lays out the whole column, since updateHideShowItems ends with
    // resized().
    for (auto* bar : { &tuningBar, &ccAbsoluteBar, &ccRelativeBar, &cvVelocityPressureBar, &cvAbsoluteBar, &cvRelativeBar })
        bar->onLayoutChange = [this]
        { updateHideShowItems(); };
}

void KeyboardMidiPanel::installCallbacks()
{
    using namespace midi_row_callbacks;

    // One handler serves all rows it is assigned to; propertyIsChangingCallback tells them apart
    // by property and node.
    const auto rules = [this] (juce::ValueTree& node, const juce::Identifier& property)
    { propertyIsChangingCallback (node, property); };

    mpeRow.onPropertyChange = rules;

    // Initial value and range of a relative gesture restrict each other, so both rows of each X
    // and Y gesture, CC and CV, report their edits: eight rows.
    for (auto* row : std::initializer_list<ItemComponent*> { &ccXRelative.initialValueItem, &ccXRelative.ccAttributesItemStruct.minMaxItem, &ccYRelative.initialValueItem, &ccYRelative.ccAttributesItemStruct.minMaxItem, &cvXRelative.initialValueItem, &cvXRelative.cvContinuousItemStruct.minMaxItem, &cvYRelative.initialValueItem, &cvYRelative.cvContinuousItemStruct.minMaxItem })
        row->onPropertyChange = rules;

    for (auto* group : std::initializer_list<CCGestureItemStruct*> { &ccPressure, &ccXAbsolute, &ccYAbsolute, &ccXRelative, &ccYRelative })
        installCCPick (*this, padLayout, group->controllerItemStruct.enabledItem, ChannelSource::keyboard);

    // Keyboards occupy no CV output in the layout's count.
    installCVPick (*this, padLayout, cvNote.cvOutputItemStruct.enabledItem, OwnCVUses::none);
}

void KeyboardMidiPanel::attachHelp()
{
    addHelp (mpeRow, HelperText::mpeEnabledHelpText);
    addHelp (mpeMasterRow, HelperText::mpeMasterHelpText);
    // showChannelAs finds this entry again by comparing texts, so a different help text here would
    // stop it from changing along with MPE.
    addHelp (channelRow, HelperText::channelHelpText);
    addHelp (noteGroup.octaveItem, HelperText::octaveHelpText);
    addHelp (pitchBendRow, HelperText::pitchbendHelpText);

    addHelp (pressureTune.itemComponents, HelperText::pressureTabHelpText);
    addHelp (glissando.enabledItem, HelperText::glissandoTabHelpText);
    addHelp (glissando.verticalGlissItem, HelperText::glissandoYEnabledHelpText);
    addHelp (glissando.smoothingItem, HelperText::smoothingHelpText);
    addHelp (vibrato.itemComponents, HelperText::vibratoTabHelpText);

    addHelp (brightness.gestureItem, HelperText::cc74GestureHelpText);
    addHelp (brightness.initialValueItem, HelperText::initialValueHelpText);
    addHelp (brightness.ccAttributesItemStruct.minMaxItem, HelperText::minMaxValueHelpText);

    // The enabled and controller rows stand for the gesture itself, so they repeat the tab's text;
    // the range row gets the general one.
    const auto ccGesture = [this] (CCGestureItemStruct& group, const juce::String& tabHelp)
    {
        addHelp ({ &group.controllerItemStruct.enabledItem, &group.controllerItemStruct.controllerItem }, tabHelp);
        addHelp (group.ccAttributesItemStruct.minMaxItem, HelperText::minMaxValueHelpText);
    };

    ccGesture (ccPressure, HelperText::pressureCcTabHelpText);
    ccGesture (ccXAbsolute, HelperText::xAbsoluteTabHelpText);
    ccGesture (ccYAbsolute, HelperText::yAbsoluteTabHelpText);
    ccGesture (ccXRelative, HelperText::xRelativeTabHelpText);
    ccGesture (ccYRelative, HelperText::yRelativeTabHelpText);
    addHelp (ccXRelative.initialValueItem, HelperText::initialValueHelpText);
    addHelp (ccYRelative.initialValueItem, HelperText::initialValueHelpText);

    addHelp (cvNote.itemComponents, HelperText::keyboardCVHelpText);
    addHelp (numVoiceRow, HelperText::keyboardCVHelpText);

    const auto cvGesture = [this] (CVGestureAbsoluteItemStruct& group, const juce::String& tabHelp)
    {
        auto& continuous = group.cvContinuousItemStruct;
        addHelp ({ &continuous.cvOutputItemStruct.enabledItem, &continuous.cvOutputItemStruct.outputItem }, tabHelp);
        addHelp (continuous.minMaxItem, HelperText::minMaxValueHelpText);
    };

    cvGesture (cvVelocity, HelperText::velocityCVTabHelpText);
    cvGesture (cvPressure, HelperText::pressureCVTabHelpText);
    cvGesture (cvXAbsolute, HelperText::xAbsoluteCVTabHelpText);
    cvGesture (cvYAbsolute, HelperText::yAbsoluteCVTabHelpText);
}

// Two steps: the union node is a child of the keyboard, and the attributes of its current kind lie
// below it. Looked up on each call, so no stale node is kept when elementTree changes.
juce::ValueTree KeyboardMidiPanel::getAttributesNode() const
{
    using namespace midi_page_helpers;
    return v6::KeyboardUnionInterface::getAttributesTree (childOf (elementTree, v6::KeyboardUnionInterface::treeIdentifer()));
}

juce::ValueTree KeyboardMidiPanel::getKeyAttributesNode() const
{
    using namespace midi_page_helpers;
    return childOf (elementTree, v6::KeyAttributesInterface::treeIdentifer());
}

// Expects both nodes to come from the keyboard in elementTree, because later refreshes look the
// same nodes up from there. The split must match updateHideShowItems: glissando and CC74 lie below
// attributes, the other tuning and CC groups below keyAttributes, and the CV groups one level
// deeper.
void KeyboardMidiPanel::bindSharedRows (const juce::ValueTree& attributes, const juce::ValueTree& keyAttributes)
{
    using namespace midi_page_helpers;
    const auto cvKey = childOf (keyAttributes, v4::CVKeyInterface::treeIdentifer());

    const auto bind = [this] (ItemStruct& group, juce::ValueTree node)
    { bindGroup (group, node, undoManager); };
    bind (outputDestinations, childOf (keyAttributes, v4::MidiOutputDestInterface::treeIdentifer()));

    mpeRow.setPropertyCallback (attributes, undoManager);
    mpeMasterRow.setPropertyCallback (attributes, undoManager);
    channelRow.setPropertyCallback (keyAttributes, undoManager);
    groupRow.setPropertyCallback (keyAttributes, undoManager);
    startNoteRow.setPropertyCallback (attributes, undoManager);
    fixedOctaveRow.setPropertyCallback (attributes, undoManager);
    numVoiceRow.setPropertyCallback (attributes, undoManager);
    scaleRow.setPropertyCallback (childOf (attributes, v4::ScaleInterface::treeIdentifer()), undoManager);
    pitchBendRow.setPropertyCallback (childOf (keyAttributes, v4::VibratoTuneInterface::treeIdentifer()), undoManager);

    bind (noteGroup, childOf (keyAttributes, v4::NoteInterface::treeIdentifer()));
    bind (glissando, childOf (attributes, v4::GlissandoTuneInterface::treeIdentifer()));
    bind (pressureTune, childOf (keyAttributes, v6::PressureTuneInterface::treeIdentifer()));
    // The same node as for the pitch bend row: bend range and vibrato settings share it.
    bind (vibrato, childOf (keyAttributes, v4::VibratoTuneInterface::treeIdentifer()));
    bind (brightness, childOf (attributes, v3::CC74TuneInterface::treeIdentifer()));
    bind (ccXAbsolute, childOf (keyAttributes, v3::CCXAbsoluteInterface::treeIdentifer()));
    bind (ccYAbsolute, childOf (keyAttributes, v3::CCYAbsoluteInterface::treeIdentifer()));
    bind (ccPressure, childOf (keyAttributes, v3::CCPressureInterface::treeIdentifer()));
    bind (ccXRelative, childOf (keyAttributes, v3::CCXRelativeInterface::treeIdentifer()));
    bind (ccYRelative, childOf (keyAttributes, v3::CCYRelativeInterface::treeIdentifer()));

    // The schema's CV note node is "CVNoteInterface".
    bind (cvNote, childOf (cvKey, v4::CVNoteInterface::treeIdentifer()));
    bind (cvVelocity, childOf (cvKey, v4::CVVelocityInterface::treeIdentifer()));
    bind (cvPressure, childOf (cvKey, v4::CVPressureInterface::treeIdentifer()));
    bind (cvXAbsolute, childOf (cvKey, v4::CVXAbsoluteInterface::treeIdentifer()));
    bind (cvYAbsolute, childOf (cvKey, v4::CVYAbsoluteInterface::treeIdentifer()));
    bind (cvXRelative, childOf (cvKey, v4::CVXRelativeInterface::treeIdentifer()));
    bind (cvYRelative, childOf (cvKey, v4::CVYRelativeInterface::treeIdentifer()));
}

// Ignores which property changed and refreshes everything, because one value can affect warnings,
// labels and several groups at once. A step that changes three properties leads here once per
// reported change.
void KeyboardMidiPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    updateHideShowItems();
}

// Derives what the page shows from the trees and the advanced mode rather than from its previous
// state, so a repeated call needs no preparation.
void KeyboardMidiPanel::updateHideShowItems()
{
    using namespace midi_page_helpers;
    const auto attributes = getAttributesNode();
    const auto keyAttributes = getKeyAttributesNode();
    const auto cvKey = childOf (keyAttributes, v4::CVKeyInterface::treeIdentifer());
    const bool mpe = v6::KeyboardAttributesInterface::propMPEEnabled.getValueIntFromTree (attributes) != 0;

    updateWarnings();
    showChannelAs (mpe);

    auto cc74 = childOf (attributes, v3::CC74TuneInterface::treeIdentifer());
    // CC74 settings appear only with MPE: divider, title and rows go together, so no empty section
    // is left behind.
    brightnessDivider.showItemComponent (mpe);
    brightnessTitle.showItemComponent (mpe);
    brightness.updateHideShowItems (cc74, mpe);

    const auto hideRule = [] (auto& group, const juce::ValueTree& parent, const juce::Identifier& type)
    { showGroupRows (group, childOf (parent, type)); };

    hideRule (glissando, attributes, v4::GlissandoTuneInterface::treeIdentifer());
    hideRule (pressureTune, keyAttributes, v6::PressureTuneInterface::treeIdentifer());
    hideRule (vibrato, keyAttributes, v4::VibratoTuneInterface::treeIdentifer());
    hideRule (ccXAbsolute, keyAttributes, v3::CCXAbsoluteInterface::treeIdentifer());
    hideRule (ccYAbsolute, keyAttributes, v3::CCYAbsoluteInterface::treeIdentifer());
    hideRule (ccPressure, keyAttributes, v3::CCPressureInterface::treeIdentifer());
    hideRule (ccXRelative, keyAttributes, v3::CCXRelativeInterface::treeIdentifer());
    hideRule (ccYRelative, keyAttributes, v3::CCYRelativeInterface::treeIdentifer());

    const auto cvNoteNode = childOf (cvKey, v4::CVNoteInterface::treeIdentifer());
    // The stored flag says disabled, so 0 means the output is on. It sits in the output child of
    // the CV note node.
    const bool cvOn = v4::CVOutputInterface::propDisabled.getValueIntFromTree (childOf (cvNoteNode, v4::CVOutputInterface::treeIdentifer())) == 0;
    hideRule (cvNote, cvKey, v4::CVNoteInterface::treeIdentifer());
    numVoiceRow.showItemComponent (cvOn);
    hideRule (cvVelocity, cvKey, v4::CVVelocityInterface::treeIdentifer());
    hideRule (cvPressure, cvKey, v4::CVPressureInterface::treeIdentifer());
    hideRule (cvXAbsolute, cvKey, v4::CVXAbsoluteInterface::treeIdentifer());
    hideRule (cvYAbsolute, cvKey, v4::CVYAbsoluteInterface::treeIdentifer());
    hideRule (cvXRelative, cvKey, v4::CVXRelativeInterface::treeIdentifer());
    hideRule (cvYRelative, cvKey, v4::CVYRelativeInterface::treeIdentifer());
    // The keyboard's note output governs all three CV bars: with it off, none is shown. The X and
    // Y bars need advanced mode as well.
    cvVelocityPressureBar.showItemComponent (cvOn);
    cvAbsoluteBar.showItemComponent (cvOn && getAdvancedMode());
    cvRelativeBar.showItemComponent (cvOn && getAdvancedMode());

    resized();
}

void KeyboardMidiPanel::showChannelAs (bool mpe)
{
    // Looks for the text of the other mode and replaces it: turning MPE on seeks the plain channel
    // text and puts in the channel count text. When the right text is already there nothing
    // matches, so repeated calls change nothing.
    const auto& from = mpe ? HelperText::channelHelpText : HelperText::nbChannelHelpText;
    const auto& to = mpe ? HelperText::nbChannelHelpText : HelperText::channelHelpText;

    for (auto* help : learnItems)
        if (help->getLearnText() == from)
            help->setLearnText (to);

    mpeMasterRow.showItemComponent (mpe);
    channelRow.setLabelText (mpe ? "Nb channel" : "Channel", ItemComponent::Type::main);
    // The list must fit the mode before updateFromProperty runs, as the same stored number names a
    // channel without MPE and counts member channels with it.
    channelRow.addItems (mpe ? SettingsPanelUtils::midiNbChannelsListItems : SettingsPanelUtils::midiChannelListItems);
    channelRow.updateFromProperty();
}

void KeyboardMidiPanel::updateWarnings()
{
    // Both records are read anew from the trees on each call, so nothing has to be invalidated
    // when the layout changes.
    const auto layout = midi_page_counts::layoutRecord (padLayout.getLayoutManager().getLayoutTree());
    const auto own = midi_page_counts::keyboardRecord (elementTree);
    // The layout's uses go first and the keyboard's own second; showCVClash below takes them the
    // other way round.
    midi_page_counts::showCCClash (ccWarning, midi_page_counts::layoutCCUses (layout), midi_channel_helpers::details::CountCCFromOneKeyboard (own));

    // A keyboard's own CV use counts as none, so this warning never shows here.
    midi_page_counts::showCVClash (cvWarning, cv_helpers::CVCount {}, cv_helpers::cv_details::countCVFromLayout (layout));
}

// Works out from property and node which row was edited and adjusts the values that depend on it.
// The new value must already be in the tree, because the MPE state is read back from the node.
void KeyboardMidiPanel::propertyIsChangingCallback (juce::ValueTree& node, const juce::Identifier& property)
{
    using namespace midi_page_helpers;
    const auto keyAttributes = getKeyAttributesNode();
    const auto cvKey = childOf (keyAttributes, v4::CVKeyInterface::treeIdentifer());
    auto ccX = childOf (keyAttributes, v3::CCXRelativeInterface::treeIdentifer());
    auto ccY = childOf (keyAttributes, v3::CCYRelativeInterface::treeIdentifer());
    auto cvX = childOf (cvKey, v4::CVXRelativeInterface::treeIdentifer());
    auto cvY = childOf (cvKey, v4::CVYRelativeInterface::treeIdentifer());

    // The range row reports the end the user moved, after writing it.
    const bool ccRangeEnd = property == v3::CCAttributesBaseInterface::propMinValue.getProperty() || property == v3::CCAttributesBaseInterface::propMaxValue.getProperty();

    // The CC gestures share these property names and this node type, so the test for where the
    // node lies is what singles out the relative ones.
    if (ccRangeEnd && node.hasType (v3::CCAttributesBaseInterface::treeIdentifer()))
    {
        // The flag tells which side moved: false after a range end, true after the initial value,
        // as in the calls further down.
        if (liesInside (node, ccX))
            CCXRelativeItemStruct::constraintCCRelativeMinMax (ccX, false, undoManager);

        if (liesInside (node, ccY))
            CCYRelativeItemStruct::constraintCCRelativeMinMax (ccY, false, undoManager);
    }

    // Here the edited property sits on the gesture node itself, so its type alone tells X from Y.
    if (property == v3::CCXRelativeInterface::propInitialValue.getProperty() && node.hasType (v3::CCXRelativeInterface::treeIdentifer()))
        CCXRelativeItemStruct::constraintCCRelativeMinMax (node, true, undoManager);

    if (property == v3::CCYRelativeInterface::propInitialValue.getProperty() && node.hasType (v3::CCYRelativeInterface::treeIdentifer()))
        CCYRelativeItemStruct::constraintCCRelativeMinMax (node, true, undoManager);

    // No node type is tested; the node is taken to be the attributes node that mpeRow is bound to.
    if (property == v6::KeyboardAttributesInterface::propMPEEnabled.getProperty())
        switchMpe (v6::KeyboardAttributesInterface::propMPEEnabled.getValueIntFromTree (node) != 0, keyAttributes);

    const bool rangeEnd = property == v4::CVContinousInterface::propMin.getProperty() || property == v4::CVContinousInterface::propMax.getProperty();

    // Same location test as for CC: the edited node lies below the gesture, and the loop finds
    // which of X and Y it belongs to.
    if (rangeEnd && node.hasType (v4::CVContinousInterface::treeIdentifer()))
        for (auto* relative : { &cvX, &cvY })
            if (liesInside (node, *relative))
                CVGestureRelativeItemStruct::constraintCVRelativeMinMax (*relative, false, undoManager);

    // The CV initial value descriptor is common to both gestures, so one test accepts either node
    // type and one call serves both.
    const bool relativeCV = node.hasType (v4::CVXRelativeInterface::treeIdentifer()) || node.hasType (v4::CVYRelativeInterface::treeIdentifer());

    if (property == v4::CVGestureRelativeInterface::propInitialValue.getProperty() && relativeCV)
        CVGestureRelativeItemStruct::constraintCVRelativeMinMax (node, true, undoManager);
}

// Writes fixed values in both directions and does not remember the earlier ones: switching MPE on
// and off again leaves a bend range of 12 and the channel property at its minimum, whatever the
// user had set.
void KeyboardMidiPanel::switchMpe (bool on, const juce::ValueTree& keyAttributes)
{
    using namespace midi_page_helpers;
    // With MPE the channel property holds the number of member channels.
    auto& channel = v6::KeyAttributesInterface::propMidiChannel;
    writeIfPresent (v4::VibratoTuneInterface::propPitchBendRange, childOf (keyAttributes, v4::VibratoTuneInterface::treeIdentifer()), on ? 48 : 12, undoManager);
    writeIfPresent (channel, keyAttributes, on ? 7 : channel.getMinInt(), undoManager);

    // Does not look at the new MPE state, so on pages with this setting the Y relative controller
    // is disabled when MPE is turned off as well as on.
    if (mpeSwitch == MpeSwitch::switchesYRelativeOff)
    {
        const auto controller = childOf (childOf (keyAttributes, v3::CCYRelativeInterface::treeIdentifer()), v3::ControllerInterface::treeIdentifer());
        writeIfPresent (v3::ControllerInterface::propDisabled, controller, 1, undoManager);
    }
}

// Rows outside this fixed order, such as scale, start note, octave, pitch bend and group, get a
// place only if the caller lists them in middleSections.
void KeyboardMidiPanel::layOutColumn (const Column& middleSections)
{
    using namespace midi_page_helpers;
    Column items;
    items.emplace_back (nullptr, topGap);
    items.push_back (entry (titleSection));
    items.push_back (entry (outputTitle));
    appendRows (items, outputDestinations.itemComponents);
    items.push_back (entry (midiDivider));
    items.push_back (entry (midiTitle));
    appendRows (items, { &mpeRow, &mpeMasterRow, &channelRow });

    items.insert (items.end(), middleSections.begin(), middleSections.end());

    items.push_back (entry (tuningDivider));
    items.push_back (entry (tuningTitle));
    items.push_back (entry (tuningBar));

    items.push_back (entry (brightnessDivider));
    items.push_back (entry (brightnessTitle));
    appendRows (items, brightness.itemComponents);

    items.push_back (entry (ccDivider));
    items.push_back (entry (ccTitle));
    items.push_back (entry (ccWarning));
    items.push_back (entry (ccAbsoluteBar));
    items.push_back (entry (ccRelativeBar));

    // "Num voice" sits right after the output the voices start from.
    auto cvNoteRows = cvNote.itemComponents;
    // Inserts into a copy, or numVoiceRow would pile up in the group at each layout. The offset
    // needs at least two rows in the group; with rows a, b and c the result is a, b, numVoiceRow,
    // c.
    cvNoteRows.insert (cvNoteRows.begin() + 2, &numVoiceRow);
    items.push_back (entry (cvDivider));
    items.push_back (entry (cvTitle));
    items.push_back (entry (cvWarning));
    appendRows (items, cvNoteRows);
    items.push_back (entry (cvVelocityPressureBar));
    items.push_back (entry (cvAbsoluteBar));
    items.push_back (entry (cvRelativeBar));

    addItemComponentsToContainer (items);

    // JUCE calls resized() on its own only when a component's size changes. These parts are laid
    // out explicitly, so that changed content shows even at an unchanged size.
    for (auto* part : std::initializer_list<juce::Component*> { &tuningBar, &ccAbsoluteBar, &ccRelativeBar, &ccWarning, &cvWarning })
        part->resized();
}

// Gives the two entries that open a section, divider first, for a caller to extend with its rows
// and pass to layOutColumn.
KeyboardMidiPanel::Column KeyboardMidiPanel::sectionStart (SeperatorSection& divider, TitleSection& title)
{
    using namespace midi_page_helpers;
    return { entry (divider), entry (title) };
}
