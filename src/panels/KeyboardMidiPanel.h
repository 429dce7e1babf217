#pragma once

#include "app/SeperatorSection.h"
#include "app/TitleSection.h"
#include "panels/MidiSettingsPanel_groups.h"
#include "panels/MidiSettingsPanel_helpers.h"
#include "panels/SettingsPanelHelpers.h"

#include <model/scale.h>

#include <initializer_list>
#include <utility>
#include <vector>

/** The rows, row groups and rules that the MIDI pages of the four keyboard
    kinds share: output destinations, MPE or the plain MIDI channel, scale,
    root note and octave, pitch-bend range, the three expressive tunings, the
    controller 74 gesture (shown with MPE only), five controller gestures, the
    CV note output with its number of voices, six CV gestures, and the two
    clash warnings.

    A page of one kind adds its own rows and decides where they go: it binds
    them in its updateAllElementStates() after bindSharedRows(), and lays the
    page out by handing its own sections to layOutColumn(). The rows a page
    never shows stay bound and keep a zero size. */
class KeyboardMidiPanel : public SettingsPanel
{
public:
    using Column = midi_page_helpers::Column;

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void updateHideShowItems() override;

    /** Runs after a row wrote a user's change: keeps the initial values of the
        relative gestures inside their ranges, and turning MPE on or off sets
        the pitch-bend range and the channel (member-channel count) to match.
        Every write goes through the page's undo manager. */
    void propertyIsChangingCallback (juce::ValueTree& node, const juce::Identifier& property);

    /** The keyboard-kind node ("IsoKeyboardAttributes", ...) of the loaded
        keyboard, and its "KeyAttributes" node; invalid before a load. */
    juce::ValueTree getAttributesNode() const;
    juce::ValueTree getKeyAttributesNode() const;

    const juce::OwnedArray<LearnInterface>& getLearnItems() const noexcept { return learnItems; }
    CheckboxItem& getMpeRow() noexcept { return mpeRow; }
    ListSelectorItem& getMpeMasterRow() noexcept { return mpeMasterRow; }
    ListSelectorItem& getChannelRow() noexcept { return channelRow; }
    ListSelectorItem& getGroupRow() noexcept { return groupRow; }
    ListSelectorItem& getScaleRow() noexcept { return scaleRow; }
    ListSelectorItem& getStartNoteRow() noexcept { return startNoteRow; }
    CheckboxItem& getFixedOctaveRow() noexcept { return fixedOctaveRow; }
    NoteItemStruct& getNoteGroup() noexcept { return noteGroup; }
    SliderItem& getPitchBendRow() noexcept { return pitchBendRow; }
    SeperatorSection& getBrightnessDivider() noexcept { return brightnessDivider; }
    TitleSection& getBrightnessTitle() noexcept { return brightnessTitle; }
    CC74TuneItemStruct& getBrightnessGroup() noexcept { return brightness; }
    ToggleButtonsBar& getTuningBar() noexcept { return tuningBar; }
    ToggleButtonsBar& getCCAbsoluteBar() noexcept { return ccAbsoluteBar; }
    ToggleButtonsBar& getCCRelativeBar() noexcept { return ccRelativeBar; }
    CCXAbsoluteItemStruct& getCCXAbsoluteGroup() noexcept { return ccXAbsolute; }
    CCXRelativeItemStruct& getCCXRelativeGroup() noexcept { return ccXRelative; }
    WarningComponent& getCCWarning() noexcept { return ccWarning; }
    SeperatorSection& getCVDivider() noexcept { return cvDivider; }
    TitleSection& getCVTitle() noexcept { return cvTitle; }
    CVNoteItemStruct& getCVNoteGroup() noexcept { return cvNote; }
    ListSelectorItem& getNumVoiceRow() noexcept { return numVoiceRow; }
    ToggleButtonsBar& getCVVelocityPressureBar() noexcept { return cvVelocityPressureBar; }
    ToggleButtonsBar& getCVAbsoluteBar() noexcept { return cvAbsoluteBar; }
    ToggleButtonsBar& getCVRelativeBar() noexcept { return cvRelativeBar; }
    CVYRelativeItemStruct& getCVYRelativeGroup() noexcept { return cvYRelative; }
    WarningComponent& getCVWarning() noexcept { return cvWarning; }

protected:
    /** What turning MPE on or off does besides the pitch-bend range and the
        channel. */
    enum class MpeSwitch
    {
        keepsGestures,
        switchesYRelativeOff ///< the "Y rel" controller gesture is switched off
    };

    KeyboardMidiPanel (const juce::String& title, SideInfoPanel& sideInfoPanel, PadLayout& padLayout, MpeSwitch mpeSwitch);

    /** Binds every shared row and group to the loaded keyboard. */
    void bindSharedRows (const juce::ValueTree& attributes, const juce::ValueTree& keyAttributes);

    /** Stacks the page: the gap, the title, the output destinations and the
        "Midi" section, then the page's own sections, then the tunings,
        controller 74, controller and CV sections. */
    void layOutColumn (const Column& middleSections);
    static Column sectionStart (SeperatorSection& divider, TitleSection& title);

    /** The built-in scales in their usual order, without the ones left out. */
    static SettingsPanelUtils::ListItems factoryScaleItems (std::initializer_list<data_structure::v1::Scale::Name> leftOut);

    void addToColumn (juce::Component& component);

    TitleSection outputTitle { "Midi Output", false, false };
    MidiOutputDestItemStruct outputDestinations;
    SeperatorSection midiDivider;
    TitleSection midiTitle { "Midi", false, false };
    CheckboxItem mpeRow { "", nullptr, ItemComponent::Type::main };
    ListSelectorItem mpeMasterRow { "", nullptr, ItemComponent::Type::main };
    ListSelectorItem channelRow { "", nullptr, ItemComponent::Type::main };
    ListSelectorItem groupRow { "", nullptr, ItemComponent::Type::main };

    SeperatorSection defaultsDivider;
    TitleSection defaultsTitle { "Default Values", false, false };
    ListSelectorItem scaleRow { "", nullptr, ItemComponent::Type::main };
    NoteItemStruct noteGroup;
    ListSelectorItem startNoteRow { "", nullptr, ItemComponent::Type::main };
    CheckboxItem fixedOctaveRow { "", nullptr, ItemComponent::Type::main };
    SliderItem pitchBendRow { "", nullptr, ItemComponent::Type::main };

    SeperatorSection tuningDivider;
    TitleSection tuningTitle { "Expressivity Tune", false, false };
    ToggleButtonsBar tuningBar;
    ItemPanel pressureTunePanel, glissandoTunePanel, vibratoTunePanel;
    GlissandoTuneItemStruct glissando;
    PressureTuneItemStruct pressureTune;
    VibratoTuneItemStruct vibrato;

    SeperatorSection brightnessDivider;
    TitleSection brightnessTitle { "Sound Brightness (CC 74)", false, false };
    CC74TuneItemStruct brightness;

    SeperatorSection ccDivider;
    TitleSection ccTitle { "Control Change", false, false };
    ToggleButtonsBar ccAbsoluteBar;
    ItemPanel ccPressurePanel, ccXAbsolutePanel, ccYAbsolutePanel;
    CCXAbsoluteItemStruct ccXAbsolute;
    CCYAbsoluteItemStruct ccYAbsolute;
    CCPressureItemStruct ccPressure;
    ToggleButtonsBar ccRelativeBar;
    ItemPanel ccXRelativePanel, ccYRelativePanel;
    CCXRelativeItemStruct ccXRelative;
    CCYRelativeItemStruct ccYRelative;
    WarningComponent ccWarning;

    SeperatorSection cvDivider;
    TitleSection cvTitle { "Control Voltage", false, false };
    CVNoteItemStruct cvNote;
    ListSelectorItem numVoiceRow { "", nullptr, ItemComponent::Type::main };
    ToggleButtonsBar cvVelocityPressureBar;
    ItemPanel cvVelocityPanel, cvPressurePanel;
    CVVelocityItemStruct cvVelocity;
    CVPressureItemStruct cvPressure;
    WarningComponent cvWarning;
    ToggleButtonsBar cvAbsoluteBar;
    ItemPanel cvXAbsolutePanel, cvYAbsolutePanel;
    CVXAbsoluteItemStruct cvXAbsolute;
    CVYAbsoluteItemStruct cvYAbsolute;
    ToggleButtonsBar cvRelativeBar;
    ItemPanel cvXRelativePanel, cvYRelativePanel;
    CVXRelativeItemStruct cvXRelative;
    CVYRelativeItemStruct cvYRelative;

private:
    void buildTabs();
    void installCallbacks();
    void attachHelp();
    /** Relabels and refills the channel row for MPE or a plain channel. */
    void showChannelAs (bool mpe);
    void updateWarnings();
    void switchMpe (bool on, const juce::ValueTree& keyAttributes);

    const MpeSwitch mpeSwitch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardMidiPanel)
};
