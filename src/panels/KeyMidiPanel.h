#pragma once

#include "app/SeperatorSection.h"
#include "app/TitleSection.h"
#include "panels/MidiSettingsPanel_groups.h"
#include "panels/MidiSettingsPanel_helpers.h"
#include "panels/SettingsPanelHelpers.h"

/** "TUNE" page of a single key: output destinations, channel, note and
    pitch-bend range, the pressure and vibrato tunings, five controller
    gestures, the CV note output with its CV gestures, and the warnings about
    controller numbers and CV outputs that the key shares with the rest of
    its layout.

    Besides its rows the page gives a gesture it enables the least-used
    controller number of the key's channel, gives the CV note output it
    enables the least-used CV output of the layout, and keeps the initial
    value of every relative gesture inside the gesture's range. */
class KeyMidiPanel final : public SettingsPanel
{
public:
    KeyMidiPanel (SideInfoPanel& sideInfoPanel, PadLayout& padLayout);

    void updateAllElementStates() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void updateHideShowItems() override;
    void resized() override;

    /** Keeps a relative gesture's initial value and range together after one
        of them was edited: an edited initial value widens the range, an
        edited range pulls the initial value in. */
    void propertyIsChangingCallback (juce::ValueTree& node, const juce::Identifier& property);

    midi_page_helpers::OutputAndChannelRows midiRows;
    TitleSection noteTitle { "Note", false, false };
    NoteItemStruct note;
    SliderItem pitchBendItem { "", nullptr, ItemComponent::Type::main };

    SeperatorSection expressivitySeparator;
    TitleSection expressivityTitle { "Expressivity Tune", false, false };
    ToggleButtonsBar expressivityTabs;
    ItemPanel pressureTunePanel, vibratoTunePanel;
    PressureTuneItemStruct pressureTune;
    VibratoTuneItemStruct vibratoTune;

    SeperatorSection ccSeparator;
    TitleSection ccTitle { "Control Change", false, false };
    ToggleButtonsBar absoluteCCTabs;
    ItemPanel ccXAbsolutePanel, ccYAbsolutePanel, ccPressurePanel;
    CCXAbsoluteItemStruct ccXAbsolute;
    CCYAbsoluteItemStruct ccYAbsolute;
    CCPressureItemStruct ccPressure;
    ToggleButtonsBar relativeCCTabs;
    ItemPanel ccXRelativePanel, ccYRelativePanel;
    CCXRelativeItemStruct ccXRelative;
    CCYRelativeItemStruct ccYRelative;
    WarningComponent ccWarning;

    SeperatorSection cvSeparator;
    TitleSection cvTitle { "Control Voltage", false, false };
    CVNoteItemStruct cvNote;
    ToggleButtonsBar cvVelocityPressureTabs;
    ItemPanel cvVelocityPanel, cvPressurePanel;
    CVVelocityItemStruct cvVelocity;
    CVPressureItemStruct cvPressure;
    WarningComponent cvWarning;
    ToggleButtonsBar cvAbsoluteTabs;
    ItemPanel cvXAbsolutePanel, cvYAbsolutePanel;
    CVXAbsoluteItemStruct cvXAbsolute;
    CVYAbsoluteItemStruct cvYAbsolute;
    ToggleButtonsBar cvRelativeTabs;
    ItemPanel cvXRelativePanel, cvYRelativePanel;
    CVXRelativeItemStruct cvXRelative;
    CVYRelativeItemStruct cvYRelative;

private:
    /** Adds a tab showing rows, each with the tab's help text, which the tab
        button gets as well. */
    void addTab (ToggleButtonsBar& tabs, const juce::String& name, ItemPanel& panel, const std::vector<ItemComponent*>& rows, const juce::String& help);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyMidiPanel)
};
