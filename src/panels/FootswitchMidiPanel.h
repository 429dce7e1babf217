#pragma once

#include "panels/MidiSettingsPanel_helpers.h"
#include "panels/MidiSettingsPanel_presets.h"

/** What the MIDI pages of the six footswitch kinds share: the page title and
    the "Type" list, which shows the footswitch's kind and replaces the
    footswitch by a default one of the kind chosen (undoably, through the
    canvas, which then shows the page of the new kind). The list writes no
    property itself. */
class FootswitchMidiPanel : public SettingsPanel
{
public:
    /** The "Type" list's callback: another kind than the page's own replaces
        the footswitch; the page's own kind changes nothing. */
    void footswitchTypeChanged (const juce::String& text, const int& value);

    ListSelectorItem typeItem { "", nullptr, ItemComponent::Type::main };

protected:
    /** ownKind: the footswitch kind the page shows, 0 to 5. */
    FootswitchMidiPanel (const juce::String& title, int ownKind, SideInfoPanel& sideInfoPanel, PadLayout& padLayout);

    /** The attribute node of the footswitch's kind; invalid when the
        footswitch has none. */
    juce::ValueTree attributeNode() const;
    /** Shows the page's own kind in the "Type" list, silently. */
    void selectOwnKind();
    /** Sets up "Latched" and adds it to the column, with its help. */
    void addLatched (CheckboxItem& latched);
    /** Adds the MIDI output and channel rows, then "Latched" when given. */
    void addMidiRows (midi_page_helpers::OutputAndChannelRows& midiSection, CheckboxItem* latched);
    /** The column's start: the top gap, the page title and "Type". */
    midi_page_helpers::Column columnStart();
    /** The same, then the MIDI output and channel rows and "Latched" (when given). */
    midi_page_helpers::Column columnStart (midi_page_helpers::OutputAndChannelRows& midiSection, CheckboxItem* latched);
    /** Shows the warning when an output of this footswitch is used more than
        once in the current layout. */
    void showCVClash (WarningComponent& warning);

    const int ownKind;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FootswitchMidiPanel)
};

/** The page of a disabled footswitch: only its kind. */
class FootswitchDisabledMidiPanel final : public FootswitchMidiPanel
{
public:
    FootswitchDisabledMidiPanel (SideInfoPanel& sideInfoPanel, PadLayout& padLayout);

    void updateAllElementStates() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void updateHideShowItems() override;
    void resized() override;
};

/** A footswitch that plays a note, optionally as CV gate and pitch. */
class FootswitchNoteMidiPanel final : public FootswitchMidiPanel
{
public:
    FootswitchNoteMidiPanel (SideInfoPanel& sideInfoPanel, PadLayout& padLayout);

    void updateAllElementStates() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    /** The CV rows follow their output, and the CV warning the clashes. */
    void updateHideShowItems() override;
    void resized() override;

    midi_page_helpers::OutputAndChannelRows midiSection;
    CheckboxItem latchedItem { "", nullptr, ItemComponent::Type::main };
    SeperatorSection noteSeparator;
    TitleSection noteTitle { "Note", false, false };
    NoteItemStruct note;
    SeperatorSection cvSeparator;
    TitleSection cvTitle { "Control Voltage", false, false };
    ItemPanel cvColumn;
    CVNoteItemStruct cvNote;
    WarningComponent cvWarning;
};

/** A footswitch that sends a controller on activation (ON) and on release
    (OFF). */
class FootswitchControlChangeMidiPanel final : public FootswitchMidiPanel,
                                               public midi_page_helpers::OnOffControlChangeRows
{
public:
    FootswitchControlChangeMidiPanel (SideInfoPanel& sideInfoPanel, PadLayout& padLayout);

    void updateAllElementStates() override;
    /** Only the two "Enabled" flags change what is shown. */
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void updateHideShowItems() override;
    void resized() override;

    midi_page_helpers::OutputAndChannelRows midiSection;
    CheckboxItem latchedItem { "", nullptr, ItemComponent::Type::main };
};

/** A footswitch that sends a program change, with an optional bank select,
    on activation (ON) and on release (OFF). Its presets fill the ON message
    to switch the controller to another layout or project. */
class FootswitchProgramChangeMidiPanel final : public FootswitchMidiPanel,
                                               public ProgramChangeMessageRows
{
public:
    FootswitchProgramChangeMidiPanel (SideInfoPanel& sideInfoPanel, PadLayout& padLayout);

    void updateAllElementStates() override;
    /** Every change shows the preset again; the four flags also show or hide
        the bank and program rows. */
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void updateHideShowItems() override;
    void resized() override;

    /** The "Preset" list's callback. */
    void presetSelectorChanged (const juce::String& text, const int& value);
    /** Writes the chosen preset; when that changes nothing, the preset the
        footswitch holds is shown again. */
    void applyPreset();
    void checkPreset();

    midi_page_helpers::OutputAndChannelRows midiSection;
    CheckboxItem latchedItem { "", nullptr, ItemComponent::Type::main };
};

/** A footswitch that switches a CV output between two voltages. It has no
    MIDI output, channel or group. */
class FootswitchControlVoltageMidiPanel final : public FootswitchMidiPanel
{
public:
    FootswitchControlVoltageMidiPanel (SideInfoPanel& sideInfoPanel, PadLayout& padLayout);

    void updateAllElementStates() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void updateHideShowItems() override;
    void resized() override;

    CheckboxItem latchedItem { "", nullptr, ItemComponent::Type::main };
    SeperatorSection cvSeparator;
    TitleSection cvTitle { "Control Voltage", false, false };
    ItemPanel cvColumn;
    CVOnOffItemStruct cvOnOff;
    WarningComponent cvWarning;
};

/** An expression pedal: its position sent as a controller and as a CV. */
class FootswitchExpressivityMidiPanel final : public FootswitchMidiPanel
{
public:
    FootswitchExpressivityMidiPanel (SideInfoPanel& sideInfoPanel, PadLayout& padLayout);

    void updateAllElementStates() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void updateHideShowItems() override;
    void resized() override;

    midi_page_helpers::OutputAndChannelRows midiSection;
    SeperatorSection ccSeparator;
    TitleSection ccTitle { "Control Change", false, false };
    ItemPanel ccColumn;
    CCPressureItemStruct ccPressure;
    WarningComponent ccWarning;
    SeperatorSection cvSeparator;
    TitleSection cvTitle { "Control Voltage", false, false };
    ItemPanel cvColumn;
    CVPressureItemStruct cvPressure;
    WarningComponent cvWarning;
};
