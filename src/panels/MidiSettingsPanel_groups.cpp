/*
 * Defines the row groups of the MIDI pages: constructors label the rows and tie them to property
 * descriptors, updateAllElementStates binds them to a tree node, and updateHideShowItems shows the
 * rows that apply to the stored flags. Larger groups nest smaller ones, pass them the matching
 * child node and copy their row pointers into their own itemComponents, the list used for layout.
 * A row may be bound yet left out of that list. Some groups refresh visibility at the end of
 * binding, others leave it to the caller. The constraint methods keep a relative gesture's initial
 * value and range consistent.
 */
#include "MidiSettingsPanel_groups.h"

#include "MidiSettingsPanel_callbacks.h"
#include "MidiSettingsPanel_helpers.h"

#include <tree/ValueTreeStruct_v6.h>
#include <tree/midi_channel_helpers.h>

namespace
{
namespace v3 = vt_struct::v3;
namespace v4 = vt_struct::v4;
namespace v6 = vt_struct::v6;

using midi_page_helpers::bindGroup;
using midi_page_helpers::childOf;
using midi_page_helpers::isFlagClear;

/** An "Enabled"-style box: ticked while its flag is 0. */
void setUpInvertedBox (CheckboxItem& box, const juce::String& label, PropertyHolderBase& flag)
{
    // The tree stores a disabling flag, so the box shows its opposite: a stored 1 reads unticked
    // and ticking stores 0.
    box.invert = true;
    box.setPropertyAndName (label, &flag, mainRow, true);
}

void setUpList (ListSelectorItem& list, const juce::String& label, PropertyHolderBase& property, const SettingsPanelUtils::ListItems& items)
{
    list.setPropertyAndName (label, &property, mainRow, false);
    list.addItems (items);
}

void setUpLowHighSlider (NonNumericSliderItem& slider, const juce::String& label, PropertyHolderBase& property, const juce::String& left, const juce::String& right)
{
    slider.setPropertyAndName (label, &property, mainRow, true);
    slider.setMinAndMaxLabels (left, right);
}

/** The voltage rows step by 50 over the whole signed 16-bit range and read in volts. */
template <typename VoltageRow>
void showInVolts (VoltageRow& row, PropertyHolderBase& descriptor)
{
    // Over the 13 V from -5.00 to 8.00, a step of 50 is about 0.01 V (13 / 65535 * 50), the last
    // decimal voltText prints. Steps count from the minimum, so -32768 is followed by -32718.
    row.getSlider().setRange (static_cast<double> (descriptor.getMinInt()), static_cast<double> (descriptor.getMaxInt()), 50.0);
    row.valueFormatter = midi_row_callbacks::voltText;
}

void bindAll (std::initializer_list<ItemComponent*> rows, juce::ValueTree& node, juce::UndoManager* undo)
{
    for (auto* row : rows)
        row->setPropertyCallback (node, undo);
}

/** Shows or hides every listed row of a group except the one always shown. */
void showAllBut (const std::vector<ItemComponent*>& rows, const ItemComponent* alwaysShown, bool show)
{
    // Compared by address, so alwaysShown must be the very row object in the list; its visibility
    // is left as it is.
    for (auto* row : rows)
        if (row != alwaysShown)
            row->showItemComponent (show);
}

/** Rule of every CV group: the rows beyond "Enabled" follow the output's flag. */
void showWhileOutputEnabled (ItemStruct& group, const CVOutputItemStruct& output, const juce::ValueTree& cvOutputNode)
{
    showAllBut (group.itemComponents, &output.enabledItem, isFlagClear (cvOutputNode, v4::CVOutputInterface::propDisabled));
}

/** Keeps a relative gesture's initial value inside the range stored in its
    range node. All three values are read, narrowed to their types, before
    anything is written. */
void keepInitialValueInRange (juce::ValueTree& gestureNode,
                              juce::ValueTree rangeNode,
                              PropertyHolderBase& initialValue,
                              PropertyHolderBase& minimum,
                              PropertyHolderBase& maximum,
                              bool adjustRange,
                              juce::UndoManager* undo)
{
    const auto iv = initialValue.getValueIntFromTree (gestureNode);
    const auto lo = minimum.getValueIntFromTree (rangeNode);
    const auto hi = maximum.getValueIntFromTree (rangeNode);

    // With a range of 20 to 80 and an initial value of 100, adjustRange raises the maximum to 100;
    // without it the initial value drops to 80. In an ordered range, a value equal to a limit is
    // left alone and nothing is written.
    if (iv > hi)
    {
        if (adjustRange)
        {
            maximum.setValueIntToTree (rangeNode, iv, undo, false);

            // Reached when the stored minimum lies above the maximum: with minimum 90, maximum 20
            // and initial value 50, both limits end at 50.
            if (iv < lo)
                minimum.setValueIntToTree (rangeNode, iv, undo, false);
        }
        else
        {
            initialValue.setValueIntToTree (gestureNode, hi, undo, false);

            if (iv < lo)
                initialValue.setValueIntToTree (gestureNode, lo, undo, false);
        }
    }
    else if (iv < lo)
    {
        // Here an initial value of 10 against a range of 20 to 80 lowers the minimum to 10, or
        // else is itself lifted to 20.
        if (adjustRange)
            minimum.setValueIntToTree (rangeNode, iv, undo, false);
        else
            initialValue.setValueIntToTree (gestureNode, lo, undo, false);
    }
}
} // namespace

//==============================================================================
ControllerItemStruct::ControllerItemStruct()
{
    setUpInvertedBox (enabledItem, "Enabled", v3::ControllerInterface::propDisabled);
    controllerItem.setPropertyAndName ("Controller", &v3::ControllerInterface::propValue, mainRow, true);
    controllerItem.addItems (ccItems());
    // Enabled and Controller must stay first and in this order: the relative gestures insert their
    // own row at position 2 of a list that starts with this one.
    itemComponents = { &enabledItem, &controllerItem };
}

// The list is built on the first call and shared by later ones; as a function-local static it lets
// the returned reference stay valid while the program runs. Reserved numbers are marked in their
// label but stay in the list, with the plain number as value.
const SettingsPanelUtils::ListItems& ControllerItemStruct::ccItems()
{
    static const auto items = []
    {
        SettingsPanelUtils::ListItems list;

        for (const auto& row : midi_channel_helpers::kCCTable)
            list.emplace_back (std::to_string (row.number) + (row.kind == midi_channel_helpers::CCKind::reserved ? " (reserved)" : ""), row.number);

        return list;
    }();

    return items;
}

void ControllerItemStruct::updateAllElementStates (juce::ValueTree& controllerNode, juce::UndoManager* undo)
{
    bindAll ({ &enabledItem, &controllerItem }, controllerNode, undo);
}

//==============================================================================
CCAttributesBaseItemStruct::CCAttributesBaseItemStruct()
{
    using A = v3::CCAttributesBaseInterface;

    // "None" keeps the value 15, outside the descriptor's 0..2: picking it
    // would store 2. No page shows this row, so nobody can pick it.
    setUpList (trackingItem, "Tracking", A::propTracking, { { "None", 15 }, { "LastPlayed", 0 }, { "Highest", 1 }, { "Lowest", 2 } });
    setUpList (filterItem, "Filter", A::propFilter, { { "Exponential", 0 }, { "Linear", 1 } });
    minMaxItem.setPropertyAndName ("Min/Max", &A::propMinValue, &A::propMaxValue, mainRow);
    setUpLowHighSlider (intensityItem, "Intensity", A::propIntensity, "Low", "High");
    setUpLowHighSlider (smoothingItem, "Smoothing", A::propSmoothing, "Low", "High");
    // Min/Max is the one row listed. Tracking, Filter, Intensity and Smoothing are still set up
    // and bound, but groups that copy this list neither lay them out nor change their visibility
    // through it.
    itemComponents = { &minMaxItem };
}

void CCAttributesBaseItemStruct::updateAllElementStates (juce::ValueTree& attributesNode, juce::UndoManager* undo)
{
    bindAll ({ &trackingItem, &filterItem, &minMaxItem, &intensityItem, &smoothingItem }, attributesNode, undo);
}

//==============================================================================
CCGestureItemStruct::CCGestureItemStruct()
{
    // Copies pointers, not rows: the rows remain members of the nested groups, and a row added to
    // a nested list after this constructor would not show up here.
    itemComponents = controllerItemStruct.itemComponents;
    itemComponents.insert (itemComponents.end(), ccAttributesItemStruct.itemComponents.begin(), ccAttributesItemStruct.itemComponents.end());
}

// Binds the controller child, then through bindOwnRows the rows a derived group keeps on the
// gesture node, then the attributes child. Visibility comes last and is read from the tree, so it
// reflects the node just bound.
void CCGestureItemStruct::updateAllElementStates (juce::ValueTree& gestureNode, juce::UndoManager* undo)
{
    bindGroup (controllerItemStruct, childOf (gestureNode, v3::ControllerInterface::treeIdentifer()), undo);
    bindOwnRows (gestureNode, undo);
    bindGroup (ccAttributesItemStruct, childOf (gestureNode, v3::CCAttributesBaseInterface::treeIdentifer()), undo);
    updateHideShowItems (gestureNode);
}

// While the controller's flag is 0 the rows after Enabled are shown; otherwise Enabled alone
// stays, so the gesture can be switched on again. The list also holds a relative gesture's initial
// value, which therefore follows the same flag. Must run again after the flag changes.
void CCGestureItemStruct::updateHideShowItems (juce::ValueTree& gestureNode)
{
    const auto enabled = isFlagClear (childOf (gestureNode, v3::ControllerInterface::treeIdentifer()), v3::ControllerInterface::propDisabled);
    showAllBut (itemComponents, &controllerItemStruct.enabledItem, enabled);
}

//==============================================================================
CCGestureRelativeItemStruct::CCGestureRelativeItemStruct (PropertyHolderBase& initialValue)
{
    initialValueItem.setPropertyAndName ("Initial value", &initialValue, mainRow, true);
    // "Enabled", "Controller", "Initial value", "Min/Max"
    itemComponents.insert (itemComponents.begin() + 2, &initialValueItem);
}

void CCGestureRelativeItemStruct::bindOwnRows (juce::ValueTree& gestureNode, juce::UndoManager* undo)
{
    initialValueItem.setPropertyCallback (gestureNode, undo);
}

// The initial value lies on the gesture node and the limits on its attributes child. For a range
// of 0 to 90 and an initial value of 100, adjustRange true moves the maximum to 100, and false
// moves the initial value to 90.
void CCGestureRelativeItemStruct::constraintCCRelativeMinMax (juce::ValueTree& gestureNode, bool adjustRange, juce::UndoManager* undo)
{
    using A = v3::CCAttributesBaseInterface;
    // Both relative gestures hold an unsigned byte 0..127 as initial value.
    keepInitialValueInRange (gestureNode, childOf (gestureNode, v3::CCAttributesBaseInterface::treeIdentifer()), v3::CCXRelativeInterface::propInitialValue, A::propMinValue, A::propMaxValue, adjustRange, undo);
}

CCXRelativeItemStruct::CCXRelativeItemStruct()
    : CCGestureRelativeItemStruct (v3::CCXRelativeInterface::propInitialValue)
{
}

CCYRelativeItemStruct::CCYRelativeItemStruct()
    : CCGestureRelativeItemStruct (v3::CCYRelativeInterface::propInitialValue)
{
}

//==============================================================================
CC74TuneItemStruct::CC74TuneItemStruct()
{
    using T = v3::CC74TuneInterface;
    // The numbers for X Relative, Y Relative and None are repeated as constants in
    // updateHideShowItems; change both together.
    setUpList (gestureItem, "Gesture", T::propGesture, { { "None", 7 }, { "Pressure", 0 }, { "X Absolute", 1 }, { "Y Absolute", 2 }, { "X Relative", 3 }, { "Y Relative", 4 } });
    initialValueItem.setPropertyAndName ("Initial value", &T::propInitialValue, mainRow, true);
    itemComponents = { &gestureItem, &initialValueItem };
    itemComponents.insert (itemComponents.end(), ccAttributesItemStruct.itemComponents.begin(), ccAttributesItemStruct.itemComponents.end());
}

// Leaves visibility to the caller, since updateHideShowItems also needs to know whether the group
// is to be seen at all.
void CC74TuneItemStruct::updateAllElementStates (juce::ValueTree& cc74Node, juce::UndoManager* undo)
{
    bindAll ({ &gestureItem, &initialValueItem }, cc74Node, undo);
    bindGroup (ccAttributesItemStruct, childOf (cc74Node, v3::CCAttributesBaseInterface::treeIdentifer()), undo);
}

void CC74TuneItemStruct::updateHideShowItems (juce::ValueTree& cc74Node, bool visible)
{
    constexpr std::uint8_t xRelative = 3, yRelative = 4, none = 7;
    const auto gesture = static_cast<std::uint8_t> (readPropertyAsInt64 (cc74Node[v3::CC74TuneInterface::propGesture.getProperty()]));

    // With visible true, Y Relative (4) shows the three parts, Pressure (0) drops the initial
    // value, and None (7) leaves just the gesture list, so another gesture can still be picked.
    // With visible false the three parts are hidden.
    gestureItem.showItemComponent (visible);
    initialValueItem.showItemComponent (visible && (gesture == xRelative || gesture == yRelative));
    ccAttributesItemStruct.showItemComponents (visible && gesture != none);
}

//==============================================================================
TuneItemStruct::TuneItemStruct (PropertyHolderBase& disabled)
{
    setUpInvertedBox (enabledItem, "Enabled", disabled);
    // allRows is what gets bound, itemComponents what gets laid out and toggled. Enabled goes into
    // both here, so addRows must not be given it again.
    allRows = { &enabledItem };
    itemComponents = { &enabledItem };
}

// A row in listed must also be in all, or it would be laid out without being bound to the node.
void TuneItemStruct::addRows (std::initializer_list<ItemComponent*> all, std::initializer_list<ItemComponent*> listed)
{
    allRows.insert (allRows.end(), all);
    itemComponents.insert (itemComponents.end(), listed);
}

void TuneItemStruct::updateAllElementStates (juce::ValueTree& tuneNode, juce::UndoManager* undo)
{
    for (auto* row : allRows)
        row->setPropertyCallback (tuneNode, undo);

    updateHideShowItems (tuneNode);
}

void TuneItemStruct::updateHideShowItems (juce::ValueTree& tuneNode)
{
    // Asks the box for its descriptor, so one method serves the derived groups although they pass
    // disabling flags from different interfaces.
    showAllBut (itemComponents, &enabledItem, isFlagClear (tuneNode, *enabledItem.getPropertyHolder()));
}

PressureTuneItemStruct::PressureTuneItemStruct()
    : TuneItemStruct (v6::PressureTuneInterface::propDisabled)
{
    using P = v6::PressureTuneInterface;
    setUpList (typeItem, "Type", P::propPressureType, { { "Channel", 1 }, { "Poly", 0 } });
    setUpList (trackingItem, "Tracking", P::propTracking, { { "None", 7 }, { "LastPlayed", 0 }, { "Highest", 1 }, { "Lowest", 2 } });
    setUpList (filterItem, "Filter", P::propFilter, { { "Exponential", 0 }, { "Linear", 1 } });
    minMaxItem.setPropertyAndName ("Min/Max", &P::propMinValue, &P::propMaxValue, mainRow);
    setUpLowHighSlider (intensityItem, "Intensity", P::propIntensity, "Low", "High");
    setUpLowHighSlider (smoothingItem, "Smoothing", P::propSmoothing, "Low", "High");
    // Six rows are bound, but just Type and Min/Max are listed; the other four keep in step with
    // the node without a place in the layout.
    addRows ({ &typeItem, &trackingItem, &filterItem, &minMaxItem, &intensityItem, &smoothingItem }, { &typeItem, &minMaxItem });
}

VibratoTuneItemStruct::VibratoTuneItemStruct()
    : TuneItemStruct (v4::VibratoTuneInterface::propDisabled)
{
    using V = v4::VibratoTuneInterface;
    setUpList (styleItem, "Style", V::propStyle, { { "Linear", 0 }, { "Quadratic", 1 }, { "FarQuadratic", 2 } });
    // Labels and properties differ here: Strength edits propIntensity and Return Speed edits
    // propSmoothing.
    strengthItem.setPropertyAndName ("Strength", &V::propIntensity, mainRow, true);
    strengthItem.valueFormatter = midi_row_callbacks::strengthText;
    setUpLowHighSlider (returnSpeedItem, "Return Speed", V::propSmoothing, "None", "Max");
    // Style is bound but not listed, so the layout list holds Enabled, Strength and Return Speed.
    addRows ({ &styleItem, &strengthItem, &returnSpeedItem }, { &strengthItem, &returnSpeedItem });
}

GlissandoTuneItemStruct::GlissandoTuneItemStruct()
    : TuneItemStruct (v4::GlissandoTuneInterface::propDisabled)
{
    using G = v4::GlissandoTuneInterface;
    // Uses a flag of its own, apart from the group's: unticking it does not hide the other rows,
    // which follow propDisabled.
    setUpInvertedBox (verticalGlissItem, "Vertical Gliss.", G::propYDisabled);
    retriggerItem.setPropertyAndName ("Retrigger", &G::propRetrigger, mainRow, true);
    setUpList (tuneLocItem, "Tune Loc", G::propTuneLocation, { { "Pad", 0 }, { "Finger", 1 } });
    setUpLowHighSlider (smoothingItem, "Smoothing", G::propSmoothing, "Low", "High");
    // With a skew of 1.6 the middle of the travel gives about 65% of the range (0.5 to the power
    // of 1 / 1.6), so higher values get finer control.
    smoothingItem.getSlider().setSkewFactor (1.6);
    inTuneWidthItem.setPropertyAndName ("In Tune Width", &G::propInTuneWidth, mainRow, true);
    addRows ({ &verticalGlissItem, &retriggerItem, &tuneLocItem, &smoothingItem, &inTuneWidthItem },
             { &verticalGlissItem, &retriggerItem, &tuneLocItem, &smoothingItem, &inTuneWidthItem });
}

VelocityTuneItemStruct::VelocityTuneItemStruct()
    : TuneItemStruct (v3::VelocityTuneInterface::propDisabled)
{
    setUpLowHighSlider (intensityItem, "Intensity", v3::VelocityTuneInterface::propIntensity, "Low", "High");
    addRows ({ &intensityItem }, { &intensityItem });
}

LiftTuneItemStruct::LiftTuneItemStruct()
    : TuneItemStruct (v3::LiftTuneInterface::propDisabled)
{
    setUpLowHighSlider (intensityItem, "Intensity", v3::LiftTuneInterface::propIntensity, "Low", "High");
    addRows ({ &intensityItem }, { &intensityItem });
}

//==============================================================================
ProgramChangeItemStruct::ProgramChangeItemStruct (PropertyHolderBase& bankInvalid, PropertyHolderBase& bankMSB, PropertyHolderBase& bankLSB, PropertyHolderBase& programDisabled, PropertyHolderBase& program)
{
    setUpInvertedBox (bankItem, "Bank", bankInvalid);
    bankMSBItem.setPropertyAndName ("Bank MSB", &bankMSB, mainRow, true);
    bankLSBItem.setPropertyAndName ("Bank LSB", &bankLSB, mainRow, true);
    setUpInvertedBox (programEnabledItem, "Program", programDisabled);
    programItem.setPropertyAndName ("Program", &program, mainRow, true);
    itemComponents = { &bankItem, &bankMSBItem, &bankLSBItem, &programEnabledItem, &programItem };
}

// Visibility is not refreshed here; the caller has to run updateHideShowItems with the same node
// afterwards.
void ProgramChangeItemStruct::updateAllElementStates (juce::ValueTree& programChangeNode, juce::UndoManager* undo)
{
    bindAll ({ &bankItem, &bankMSBItem, &bankLSBItem, &programEnabledItem, &programItem }, programChangeNode, undo);
}

// With the bank flag at 1 and the program flag at 0, both bank rows are hidden and the program
// number stays. The two boxes are not touched, so a hidden number can be brought back.
void ProgramChangeItemStruct::updateHideShowItems (juce::ValueTree& programChangeNode)
{
    const auto bankSent = isFlagClear (programChangeNode, *bankItem.getPropertyHolder());
    bankMSBItem.showItemComponent (bankSent);
    bankLSBItem.showItemComponent (bankSent);
    programItem.showItemComponent (isFlagClear (programChangeNode, *programEnabledItem.getPropertyHolder()));
}

void ProgramChangeItemStruct::toggleCheckboxes (bool on)
{
    // The synchronous notification runs the button's listeners before the call returns; setting
    // the state without it would change the box and leave them unaware. A box already in the
    // wanted state notifies nobody.
    bankItem.getToggleButton().setToggleState (on, juce::sendNotificationSync);
    programEnabledItem.getToggleButton().setToggleState (on, juce::sendNotificationSync);
}

// The A and B descriptors belong to the same interface, so both groups can be bound to one node
// and edit separate properties of it.
ProgramChangeAItemStruct::ProgramChangeAItemStruct()
    : ProgramChangeItemStruct (v4::ButtonProgramChangeAttributesInterface::propBankInvalid_A,
                               v4::ButtonProgramChangeAttributesInterface::propBankMSB_A,
                               v4::ButtonProgramChangeAttributesInterface::propBankLSB_A,
                               v4::ButtonProgramChangeAttributesInterface::propProgram_A_disabled,
                               v4::ButtonProgramChangeAttributesInterface::propProgram_A)
{
}

ProgramChangeBItemStruct::ProgramChangeBItemStruct()
    : ProgramChangeItemStruct (v4::ButtonProgramChangeAttributesInterface::propBankInvalid_B,
                               v4::ButtonProgramChangeAttributesInterface::propBankMSB_B,
                               v4::ButtonProgramChangeAttributesInterface::propBankLSB_B,
                               v4::ButtonProgramChangeAttributesInterface::propProgram_B_disabled,
                               v4::ButtonProgramChangeAttributesInterface::propProgram_B)
{
}

//==============================================================================
CVOutputItemStruct::CVOutputItemStruct()
{
    setUpInvertedBox (enabledItem, "Enabled", v4::CVOutputInterface::propDisabled);
    setUpList (outputItem, "Output", v4::CVOutputInterface::propIndex, SettingsPanelUtils::cvOutputIndexListItems);
    itemComponents = { &enabledItem, &outputItem };
}

// Does not set visibility: the group that holds this output decides it, because more rows than
// these two depend on the flag.
void CVOutputItemStruct::updateAllElementStates (juce::ValueTree& cvOutputNode, juce::UndoManager* undo)
{
    bindAll ({ &enabledItem, &outputItem }, cvOutputNode, undo);
}

CVNoteItemStruct::CVNoteItemStruct()
{
    gateItem.setPropertyAndName ("Gate", &v4::CVNoteInterface::propGateEnable, mainRow, true);
    note1vPerOctItem.setPropertyAndName ("1V / Oct", &v4::CVNoteInterface::propNote1vPerOctEnable, mainRow, true);
    itemComponents = { &cvOutputItemStruct.enabledItem, &cvOutputItemStruct.outputItem, &gateItem, &note1vPerOctItem };
}

void CVNoteItemStruct::updateAllElementStates (juce::ValueTree& cvNoteNode, juce::UndoManager* undo)
{
    // Gate and 1V / Oct lie on the note node itself, the output's flag and index on its CVOutput
    // child. This group updates visibility itself, unlike the continuous and on/off groups below.
    bindAll ({ &gateItem, &note1vPerOctItem }, cvNoteNode, undo);
    bindGroup (cvOutputItemStruct, childOf (cvNoteNode, v4::CVOutputInterface::treeIdentifer()), undo);
    updateHideShowItems (cvNoteNode);
}

void CVNoteItemStruct::updateHideShowItems (juce::ValueTree& cvNoteNode)
{
    showWhileOutputEnabled (*this, cvOutputItemStruct, childOf (cvNoteNode, v4::CVOutputInterface::treeIdentifer()));
}

CVContinuousItemStruct::CVContinuousItemStruct()
{
    minMaxItem.setPropertyAndName ("Min/Max (V)", &v4::CVContinousInterface::propMin, &v4::CVContinousInterface::propMax, mainRow);
    // The row's slider carries both values, so the minimum's descriptor sets the range for the
    // maximum as well.
    showInVolts (minMaxItem, v4::CVContinousInterface::propMin);
    itemComponents = { &cvOutputItemStruct.enabledItem, &cvOutputItemStruct.outputItem, &minMaxItem };
}

void CVContinuousItemStruct::updateAllElementStates (juce::ValueTree& cvContinuousNode, juce::UndoManager* undo)
{
    minMaxItem.setPropertyCallback (cvContinuousNode, undo);
    bindGroup (cvOutputItemStruct, childOf (cvContinuousNode, v4::CVOutputInterface::treeIdentifer()), undo);
}

// Has to be called after binding and again when the output's flag changes, since this group's
// updateAllElementStates does not do it.
void CVContinuousItemStruct::updateHideShowItems (juce::ValueTree& cvContinuousNode)
{
    showWhileOutputEnabled (*this, cvOutputItemStruct, childOf (cvContinuousNode, v4::CVOutputInterface::treeIdentifer()));
}

CVOnOffItemStruct::CVOnOffItemStruct()
{
    onOffItem.setPropertyAndName ("On/Off (V)", &v4::CVOnOffInterface::propValueOff, &v4::CVOnOffInterface::propValueOn, mainRow);
    showInVolts (onOffItem, v4::CVOnOffInterface::propValueOff);
    itemComponents = { &cvOutputItemStruct.enabledItem, &cvOutputItemStruct.outputItem, &onOffItem };
}

void CVOnOffItemStruct::updateAllElementStates (juce::ValueTree& cvOnOffNode, juce::UndoManager* undo)
{
    onOffItem.setPropertyCallback (cvOnOffNode, undo);
    bindGroup (cvOutputItemStruct, childOf (cvOnOffNode, v4::CVOutputInterface::treeIdentifer()), undo);
}

void CVOnOffItemStruct::updateHideShowItems (juce::ValueTree& cvOnOffNode)
{
    showWhileOutputEnabled (*this, cvOutputItemStruct, childOf (cvOnOffNode, v4::CVOutputInterface::treeIdentifer()));
}

CVGestureAbsoluteItemStruct::CVGestureAbsoluteItemStruct()
{
    // Shares the nested group's rows by pointer, so hiding a row through either group has the same
    // effect.
    itemComponents = cvContinuousItemStruct.itemComponents;
}

void CVGestureAbsoluteItemStruct::updateAllElementStates (juce::ValueTree& gestureNode, juce::UndoManager* undo)
{
    bindGroup (cvContinuousItemStruct, childOf (gestureNode, v4::CVContinousInterface::treeIdentifer()), undo);
}

void CVGestureAbsoluteItemStruct::updateHideShowItems (juce::ValueTree& gestureNode)
{
    showWhileOutputEnabled (*this, cvContinuousItemStruct.cvOutputItemStruct, childOf (childOf (gestureNode, v4::CVContinousInterface::treeIdentifer()), v4::CVOutputInterface::treeIdentifer()));
}

CVGestureRelativeItemStruct::CVGestureRelativeItemStruct()
{
    initialValueItem.setPropertyAndName ("Initial value (V)", &v4::CVGestureRelativeInterface::propInitialValue, mainRow, true);
    showInVolts (initialValueItem, v4::CVGestureRelativeInterface::propInitialValue);
    itemComponents = cvContinuousItemStruct.itemComponents;
    // Placed last, whereas the controller gestures put their initial value before Min/Max.
    itemComponents.push_back (&initialValueItem);
}

void CVGestureRelativeItemStruct::updateAllElementStates (juce::ValueTree& gestureNode, juce::UndoManager* undo)
{
    initialValueItem.setPropertyCallback (gestureNode, undo);
    bindGroup (cvContinuousItemStruct, childOf (gestureNode, v4::CVContinousInterface::treeIdentifer()), undo);
}

void CVGestureRelativeItemStruct::updateHideShowItems (juce::ValueTree& gestureNode)
{
    // Passing this group rather than the nested one makes the initial value follow the output's
    // flag too, as the nested list does not contain it. The flag lies two levels down: gesture,
    // continuous node, output.
    showWhileOutputEnabled (*this, cvContinuousItemStruct.cvOutputItemStruct, childOf (childOf (gestureNode, v4::CVContinousInterface::treeIdentifer()), v4::CVOutputInterface::treeIdentifer()));
}

void CVGestureRelativeItemStruct::constraintCVRelativeMinMax (juce::ValueTree& gestureNode, bool adjustRange, juce::UndoManager* undo)
{
    // Works in stored units, not volts: with a range of -32768 to 0 and an initial value of 10000,
    // adjustRange true moves the maximum to 10000, and false sets the initial value to 0, shown as
    // 1.50.
    keepInitialValueInRange (gestureNode,
                             childOf (gestureNode, v4::CVContinousInterface::treeIdentifer()),
                             v4::CVGestureRelativeInterface::propInitialValue,
                             v4::CVContinousInterface::propMin,
                             v4::CVContinousInterface::propMax,
                             adjustRange,
                             undo);
}

//==============================================================================
MidiOutputDestItemStruct::MidiOutputDestItemStruct()
{
    using D = v4::MidiOutputDestInterface;
    usbDeviceItem.setPropertyAndName ("USB Device", &D::propUsbDevice, mainRow, true);
    midiAItem.setPropertyAndName ("MIDI A", &D::propMidiA, mainRow, true);
    midiBItem.setPropertyAndName ("MIDI B", &D::propMidiB, mainRow, true);
    usbHostItem.setPropertyAndName ("USB Host", &D::propUsbHost, mainRow, true);
    itemComponents = { &usbDeviceItem, &midiAItem, &midiBItem, &usbHostItem };
}

void MidiOutputDestItemStruct::updateAllElementStates (juce::ValueTree& outputDestNode, juce::UndoManager* undo)
{
    // The four flags lie on one node and are bound side by side; no row here hides another.
    bindAll ({ &usbDeviceItem, &midiAItem, &midiBItem, &usbHostItem }, outputDestNode, undo);
}
