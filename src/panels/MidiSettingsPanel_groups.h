#pragma once

#include "SettingsPanelHelpers.h"

/*  The row groups of the MIDI pages, one per kind of node: controller
    gestures, tunings, program changes, control-voltage outputs and gestures,
    and the output destinations.

    A page owns each group it shows as a member, lays out the rows of the
    group's itemComponents in list order (it may leave some out), hands the
    group the element's node of its kind with updateAllElementStates on every
    load, and runs the group's updateHideShowItems again after every change of
    the element. Groups attach no help texts and no callbacks: picking free
    controller numbers and outputs is the pages' business. Some groups build
    rows that are bound and kept in step with the tree but not listed in
    itemComponents; pages do not show those.

    A group handed a node without the child it expects binds its rows to an
    invalid tree: they read 0 and their edits change nothing. */

//==============================================================================
// Controller gestures

/** Whether a gesture sends ("Enabled", ticked while "disabled" is 0) and on
    which controller. Bound to a "Controller" node. */
class ControllerItemStruct : public ItemStruct
{
public:
    ControllerItemStruct();

    void updateAllElementStates (juce::ValueTree& controllerNode, juce::UndoManager* undo) override;

    /** The 128 controller numbers; reserved ones read "<n> (reserved)" but can
        still be chosen. Built once and shared by every controller row. */
    static const SettingsPanelUtils::ListItems& ccItems();

    CheckboxItem enabledItem { "", nullptr, ItemComponent::Type::main };
    ListSelectorItem controllerItem { "", nullptr, ItemComponent::Type::main };
};

/** The shaping of a sent controller value, bound to a "CCAttributesBase"
    node. Only "Min/Max" is listed. */
class CCAttributesBaseItemStruct : public ItemStruct
{
public:
    CCAttributesBaseItemStruct();

    void updateAllElementStates (juce::ValueTree& attributesNode, juce::UndoManager* undo) override;

    ListSelectorItem trackingItem { "", nullptr, ItemComponent::Type::main };
    ListSelectorItem filterItem { "", nullptr, ItemComponent::Type::main };
    DoubleSliderItem minMaxItem { "", nullptr, nullptr, ItemComponent::Type::main };
    NonNumericSliderItem intensityItem { "", "", "", nullptr, ItemComponent::Type::main };
    NonNumericSliderItem smoothingItem { "", "", "", nullptr, ItemComponent::Type::main };
};

/** What the five controller gestures share: a gesture node with a
    "Controller" and a "CCAttributesBase" child. While the gesture is disabled
    only its "Enabled" box is shown. */
class CCGestureItemStruct : public ItemStruct
{
public:
    void updateAllElementStates (juce::ValueTree& gestureNode, juce::UndoManager* undo) override;

    /** Shows every listed row but "Enabled" exactly while the gesture's
        controller is enabled (a missing "Controller" child counts as enabled). */
    void updateHideShowItems (juce::ValueTree& gestureNode);

    ControllerItemStruct controllerItemStruct;
    CCAttributesBaseItemStruct ccAttributesItemStruct;

protected:
    /** Lists "Enabled", "Controller" and "Min/Max". */
    CCGestureItemStruct();

    /** Binds the gesture's own rows, between the two children. */
    virtual void bindOwnRows (juce::ValueTree&, juce::UndoManager*) {}
};

class CCPressureItemStruct final : public CCGestureItemStruct
{
};

class CCXAbsoluteItemStruct final : public CCGestureItemStruct
{
};

class CCYAbsoluteItemStruct final : public CCGestureItemStruct
{
};

/** A relative gesture: it starts at "Initial value" and follows the finger. */
class CCGestureRelativeItemStruct : public CCGestureItemStruct
{
public:
    /** Keeps the gesture's "initialValue" inside the "minValue".."maxValue"
        range of its "CCAttributesBase" child. With adjustRange the range is
        widened to take the initial value in, otherwise the initial value is
        pulled into the range. Writes go through undo (may be null) and are
        clamped by the descriptors; nothing is written when the value lies in
        range. */
    static void constraintCCRelativeMinMax (juce::ValueTree& gestureNode, bool adjustRange, juce::UndoManager* undo);

    SliderItem initialValueItem { "", nullptr, ItemComponent::Type::main };

protected:
    explicit CCGestureRelativeItemStruct (PropertyHolderBase& initialValue);

    void bindOwnRows (juce::ValueTree& gestureNode, juce::UndoManager* undo) override;
};

class CCXRelativeItemStruct final : public CCGestureRelativeItemStruct
{
public:
    CCXRelativeItemStruct();
};

class CCYRelativeItemStruct final : public CCGestureRelativeItemStruct
{
public:
    CCYRelativeItemStruct();
};

/** The gesture that sends controller 74 under MPE, bound to a "CC74Tune"
    node; its "Min/Max" row edits the node's "CCAttributesBase" child. */
class CC74TuneItemStruct final : public ItemStruct
{
public:
    CC74TuneItemStruct();

    void updateAllElementStates (juce::ValueTree& cc74Node, juce::UndoManager* undo) override;

    /** With visible false every row is hidden. Otherwise "Gesture" is shown,
        "Initial value" only for the relative gestures and "Min/Max" for every
        gesture but "None". */
    void updateHideShowItems (juce::ValueTree& cc74Node, bool visible);

    ListSelectorItem gestureItem { "", nullptr, ItemComponent::Type::main };
    SliderItem initialValueItem { "", nullptr, ItemComponent::Type::main };
    CCAttributesBaseItemStruct ccAttributesItemStruct;
};

//==============================================================================
// Tunings

/** A tuning node with a "disabled" flag: its "Enabled" box leads the list, and
    while it is disabled only that box is shown. Every row, listed or not, is
    bound to the one tuning node. */
class TuneItemStruct : public ItemStruct
{
public:
    void updateAllElementStates (juce::ValueTree& tuneNode, juce::UndoManager* undo) override;

    /** Shows every listed row but "Enabled" exactly while "disabled" is 0. */
    void updateHideShowItems (juce::ValueTree& tuneNode);

    CheckboxItem enabledItem { "", nullptr, ItemComponent::Type::main };

protected:
    explicit TuneItemStruct (PropertyHolderBase& disabled);

    /** Takes the group's further rows: all of them in construction order, for
        binding, and the listed ones in display order, after "Enabled". */
    void addRows (std::initializer_list<ItemComponent*> all, std::initializer_list<ItemComponent*> listed);

private:
    std::vector<ItemComponent*> allRows;
};

/** Aftertouch from the pressure of a held finger ("PressureTune"). */
class PressureTuneItemStruct final : public TuneItemStruct
{
public:
    PressureTuneItemStruct();

    ListSelectorItem typeItem { "", nullptr, ItemComponent::Type::main };
    ListSelectorItem trackingItem { "", nullptr, ItemComponent::Type::main };
    ListSelectorItem filterItem { "", nullptr, ItemComponent::Type::main };
    DoubleSliderItem minMaxItem { "", nullptr, nullptr, ItemComponent::Type::main };
    NonNumericSliderItem intensityItem { "", "", "", nullptr, ItemComponent::Type::main };
    NonNumericSliderItem smoothingItem { "", "", "", nullptr, ItemComponent::Type::main };
};

/** Vibrato ("VibratoTune"); its pitch-bend range is a row of the page. */
class VibratoTuneItemStruct final : public TuneItemStruct
{
public:
    VibratoTuneItemStruct();

    ListSelectorItem styleItem { "", nullptr, ItemComponent::Type::main };
    SliderItem strengthItem { "", nullptr, ItemComponent::Type::main };
    NonNumericSliderItem returnSpeedItem { "", "", "", nullptr, ItemComponent::Type::main };
};

/** Glissando of keyboards ("GlissandoTune"). */
class GlissandoTuneItemStruct final : public TuneItemStruct
{
public:
    GlissandoTuneItemStruct();

    CheckboxItem verticalGlissItem { "", nullptr, ItemComponent::Type::main };
    CheckboxItem retriggerItem { "", nullptr, ItemComponent::Type::main };
    ListSelectorItem tuneLocItem { "", nullptr, ItemComponent::Type::main };
    NonNumericSliderItem smoothingItem { "", "", "", nullptr, ItemComponent::Type::main };
    SliderItem inTuneWidthItem { "", nullptr, ItemComponent::Type::main };
};

/** Strike velocity ("VelocityTune"). */
class VelocityTuneItemStruct final : public TuneItemStruct
{
public:
    VelocityTuneItemStruct();

    NonNumericSliderItem intensityItem { "", "", "", nullptr, ItemComponent::Type::main };
};

/** Release velocity ("LiftTune"). */
class LiftTuneItemStruct final : public TuneItemStruct
{
public:
    LiftTuneItemStruct();

    NonNumericSliderItem intensityItem { "", "", "", nullptr, ItemComponent::Type::main };
};

//==============================================================================
// Program changes

/** One of the two program-change messages of a "ButtonProgramChangeAttributes"
    node: slot A is sent on press ("ON Program Change"), slot B on release
    ("OFF Program Change"). The "Bank" and first "Program" rows are boxes
    ticked while the slot's bank, respectively program, is sent. */
class ProgramChangeItemStruct : public ItemStruct
{
public:
    void updateAllElementStates (juce::ValueTree& programChangeNode, juce::UndoManager* undo) override;

    /** Shows the bank numbers while the bank is sent and the program number
        while the program is sent; the two boxes are always shown. */
    void updateHideShowItems (juce::ValueTree& programChangeNode);

    /** Sets both boxes as clicks would: a box whose state changes writes its
        property through the bound undo manager. */
    void toggleCheckboxes (bool on);

    CheckboxItem bankItem { "", nullptr, ItemComponent::Type::main };
    ListSelectorItem bankMSBItem { "", nullptr, ItemComponent::Type::main };
    ListSelectorItem bankLSBItem { "", nullptr, ItemComponent::Type::main };
    CheckboxItem programEnabledItem { "", nullptr, ItemComponent::Type::main };
    ListSelectorItem programItem { "", nullptr, ItemComponent::Type::main };

protected:
    ProgramChangeItemStruct (PropertyHolderBase& bankInvalid, PropertyHolderBase& bankMSB, PropertyHolderBase& bankLSB, PropertyHolderBase& programDisabled, PropertyHolderBase& program);
};

class ProgramChangeAItemStruct final : public ProgramChangeItemStruct
{
public:
    ProgramChangeAItemStruct();
};

class ProgramChangeBItemStruct final : public ProgramChangeItemStruct
{
public:
    ProgramChangeBItemStruct();
};

//==============================================================================
// Control voltages

/** Whether a CV output is used ("Enabled") and which of the 24 ("Output",
    shown one-based). Bound to a "CVOutput" node. */
class CVOutputItemStruct final : public ItemStruct
{
public:
    CVOutputItemStruct();

    void updateAllElementStates (juce::ValueTree& cvOutputNode, juce::UndoManager* undo) override;

    CheckboxItem enabledItem { "", nullptr, ItemComponent::Type::main };
    ListSelectorItem outputItem { "", nullptr, ItemComponent::Type::main };
};

/** The gate and 1 V per octave outputs of a note ("CVNoteInterface"). */
class CVNoteItemStruct final : public ItemStruct
{
public:
    CVNoteItemStruct();

    void updateAllElementStates (juce::ValueTree& cvNoteNode, juce::UndoManager* undo) override;

    /** Shows every row but "Enabled" exactly while the "CVOutput" child is enabled. */
    void updateHideShowItems (juce::ValueTree& cvNoteNode);

    CVOutputItemStruct cvOutputItemStruct;
    CheckboxItem gateItem { "", nullptr, ItemComponent::Type::main };
    CheckboxItem note1vPerOctItem { "", nullptr, ItemComponent::Type::main };
};

/** A voltage range ("CVContinous"), shown in volts. */
class CVContinuousItemStruct final : public ItemStruct
{
public:
    CVContinuousItemStruct();

    void updateAllElementStates (juce::ValueTree& cvContinuousNode, juce::UndoManager* undo) override;

    /** Shows every row but "Enabled" exactly while the "CVOutput" child is enabled. */
    void updateHideShowItems (juce::ValueTree& cvContinuousNode);

    CVOutputItemStruct cvOutputItemStruct;
    DoubleSliderItem minMaxItem { "", nullptr, nullptr, ItemComponent::Type::main };
};

/** The two voltages of an on/off element ("CVOnOff"): the left thumb is the
    off voltage, the right thumb the on voltage. */
class CVOnOffItemStruct final : public ItemStruct
{
public:
    CVOnOffItemStruct();

    void updateAllElementStates (juce::ValueTree& cvOnOffNode, juce::UndoManager* undo) override;

    /** Shows every row but "Enabled" exactly while the "CVOutput" child is enabled. */
    void updateHideShowItems (juce::ValueTree& cvOnOffNode);

    CVOutputItemStruct cvOutputItemStruct;
    DoubleSliderItem onOffItem { "", nullptr, nullptr, ItemComponent::Type::main };
};

/** A gesture sent as a voltage range: "CVVelocity", "CVPressure",
    "CVXAbsolute" or "CVYAbsolute", each with a "CVContinous" child. */
class CVGestureAbsoluteItemStruct : public ItemStruct
{
public:
    CVGestureAbsoluteItemStruct();

    void updateAllElementStates (juce::ValueTree& gestureNode, juce::UndoManager* undo) override;

    /** Shows every row but "Enabled" exactly while the gesture's output
        ("CVContinous", then "CVOutput") is enabled. */
    void updateHideShowItems (juce::ValueTree& gestureNode);

    CVContinuousItemStruct cvContinuousItemStruct;
};

/** A relative gesture sent as a voltage ("CVXRelative" or "CVYRelative"):
    it starts at "Initial value (V)". */
class CVGestureRelativeItemStruct : public ItemStruct
{
public:
    CVGestureRelativeItemStruct();

    void updateAllElementStates (juce::ValueTree& gestureNode, juce::UndoManager* undo) override;

    /** Shows every row but "Enabled" exactly while the gesture's output is enabled. */
    void updateHideShowItems (juce::ValueTree& gestureNode);

    /** Keeps "initialValue" inside the "min".."max" range of the "CVContinous"
        child, as the controller gestures do. */
    static void constraintCVRelativeMinMax (juce::ValueTree& gestureNode, bool adjustRange, juce::UndoManager* undo);

    CVContinuousItemStruct cvContinuousItemStruct;
    SliderItem initialValueItem { "", nullptr, ItemComponent::Type::main };
};

class CVVelocityItemStruct final : public CVGestureAbsoluteItemStruct
{
};

class CVPressureItemStruct final : public CVGestureAbsoluteItemStruct
{
};

class CVXAbsoluteItemStruct final : public CVGestureAbsoluteItemStruct
{
};

class CVYAbsoluteItemStruct final : public CVGestureAbsoluteItemStruct
{
};

class CVXRelativeItemStruct final : public CVGestureRelativeItemStruct
{
};

class CVYRelativeItemStruct final : public CVGestureRelativeItemStruct
{
};

//==============================================================================
// Output destinations

/** The four MIDI outputs an element sends to ("MidiOutputDest"). */
class MidiOutputDestItemStruct final : public ItemStruct
{
public:
    MidiOutputDestItemStruct();

    void updateAllElementStates (juce::ValueTree& outputDestNode, juce::UndoManager* undo) override;

    CheckboxItem usbDeviceItem { "", nullptr, ItemComponent::Type::main };
    CheckboxItem midiAItem { "", nullptr, ItemComponent::Type::main };
    CheckboxItem midiBItem { "", nullptr, ItemComponent::Type::main };
    CheckboxItem usbHostItem { "", nullptr, ItemComponent::Type::main };
};
