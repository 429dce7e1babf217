#pragma once

#include "panels/MidiSettingsPanel_helpers.h"

/** What the MIDI pages of the one- and two-dimensional faders share: the
    output destinations, the channel, the initial position of each axis, and
    one controller gesture and one CV gesture per axis and for pressure, each
    set in a tab of its section. A controller number or CV output of the fader
    that the current layout uses more than once is warned about.

    The two-dimensional page has the X rows and tabs on top of what the
    one-dimensional page shows. */
class FaderMidiPanel : public SettingsPanel
{
public:
    void updateAllElementStates() override;
    /** Any change below the fader recomputes the rows shown and the warnings. */
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void updateHideShowItems() override;
    void resized() override;

    midi_page_helpers::OutputAndChannelRows midiSection;
    NonNumericSliderItem initialXItem { "", "", "", nullptr, ItemComponent::Type::main };
    NonNumericSliderItem initialYItem { "", "", "", nullptr, ItemComponent::Type::main };

    SeperatorSection ccSeparator;
    TitleSection ccTitle { "Control Change", false, false };
    ToggleButtonsBar ccTabs;
    ItemPanel ccPressurePanel, ccXPanel, ccYPanel;
    CCXAbsoluteItemStruct ccXAbsolute;
    CCYAbsoluteItemStruct ccYAbsolute;
    CCPressureItemStruct ccPressure;
    WarningComponent ccWarning;

    SeperatorSection cvSeparator;
    TitleSection cvTitle { "Control Voltage", false, false };
    ToggleButtonsBar cvTabs;
    ItemPanel cvPressurePanel, cvXPanel, cvYPanel;
    CVPressureItemStruct cvPressure;
    CVYAbsoluteItemStruct cvYAbsolute;
    CVXAbsoluteItemStruct cvXAbsolute;
    WarningComponent cvWarning;

protected:
    /** attributes: the descriptors of the fader kind's attribute node; the
        X rows and tabs are built only when hasXAxis is set. */
    FaderMidiPanel (const juce::String& title,
                    bool hasXAxis,
                    PropertyHolderBase& channel,
                    PropertyHolderBase& group,
                    PropertyHolderBase* initialX,
                    PropertyHolderBase& initialY,
                    SideInfoPanel& sideInfoPanel,
                    PadLayout& padLayout);

private:
    void setUpCCGesture (CCGestureItemStruct& gesture, ItemPanel& panel, const juce::String& helpText);
    void setUpCVGesture (CVGestureAbsoluteItemStruct& gesture, ItemPanel& panel, const juce::String& helpText);

    const bool hasXAxis;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FaderMidiPanel)
};

/** The "Fader1D" MIDI page. */
class Fader1DMidiPanel final : public FaderMidiPanel
{
public:
    Fader1DMidiPanel (SideInfoPanel& sideInfoPanel, PadLayout& padLayout);
};

/** The "Fader2D" MIDI page. */
class Fader2DMidiPanel final : public FaderMidiPanel
{
public:
    Fader2DMidiPanel (SideInfoPanel& sideInfoPanel, PadLayout& padLayout);
};
