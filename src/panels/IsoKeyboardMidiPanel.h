#pragma once

#include "panels/KeyboardMidiPanel.h"

/** The MIDI page of the isomorphic keyboard ("KeyGrid"): the shared keyboard
    rows plus the two line offsets and the "Show Offscale" switch that picks
    which of them the keyboard plays by. Choosing a "Degrees" offset switches
    off-scale notes off, choosing a "Semitones" offset switches them on, and
    the list that does not apply is greyed. */
class IsoKeyboardMidiPanel : public KeyboardMidiPanel
{
public:
    IsoKeyboardMidiPanel (SideInfoPanel& sideInfoPanel, PadLayout& padLayout);

    void updateAllElementStates() override;
    void resized() override;

    ListSelectorItem& getDegreesRow() noexcept { return degreesRow; }
    ListSelectorItem& getSemitonesRow() noexcept { return semitonesRow; }
    CheckboxItem& getOffScaleRow() noexcept { return offScaleRow; }
    TitleSection& getLineOffsetTitle() noexcept { return lineOffsetTitle; }

protected:
    SeperatorSection lineOffsetDivider;
    TitleSection lineOffsetTitle { "Line Offset", false, false };
    ListSelectorItem degreesRow { "", nullptr, ItemComponent::Type::main };
    ListSelectorItem semitonesRow { "", nullptr, ItemComponent::Type::main };
    CheckboxItem offScaleRow { "", nullptr, ItemComponent::Type::main };

    /** Where the hover help of "Semitones" sits in the page's help list. */
    int semitonesHelpIndex = -1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IsoKeyboardMidiPanel)
};

/** The MIDI page of the sequencer keyboard: the isomorphic page without MPE,
    line offsets and off-scale switch, with the scales a sequencer offers and
    its CV rows straight under the controller section. */
class SequencerKeyboardMidiPanel final : public IsoKeyboardMidiPanel
{
public:
    SequencerKeyboardMidiPanel (SideInfoPanel& sideInfoPanel, PadLayout& padLayout);
    ~SequencerKeyboardMidiPanel() override;
};

/** The MIDI page of the drum-pad keyboard: the isomorphic page without scale,
    off-scale switch and "Degrees"; "Semitones" carries the drum pad's help. */
class DrumpadKeyboardMidiPanel final : public IsoKeyboardMidiPanel
{
public:
    DrumpadKeyboardMidiPanel (SideInfoPanel& sideInfoPanel, PadLayout& padLayout);
    ~DrumpadKeyboardMidiPanel() override;
};
