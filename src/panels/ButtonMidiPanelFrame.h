#pragma once

#include "app/SeperatorSection.h"
#include "app/TitleSection.h"
#include "panels/MidiSettingsPanel_groups.h"
#include "panels/MidiSettingsPanel_helpers.h"
#include "panels/SettingsPanelHelpers.h"

#include <model/grid_element.h>

#include <utility>
#include <vector>

/** What the MIDI pages of the four button kinds share: the "Type" list that
    turns the selected button into a button of another kind, the MIDI output
    destinations, the channel and the latch rows. The control-voltage page
    shows only the "Type" and "Latched" rows of it. */
class ButtonMidiPanelFrame : public SettingsPanel
{
public:
    using ButtonKind = data_structure::v4::GridElement::ButtonAttributes::eType;

    ~ButtonMidiPanelFrame() override;

    /** The "Type" list's callback: a kind other than the page's own replaces
        the selected button by a new button of that kind on the canvas. The
        page is not reloaded by it; the list keeps showing the chosen kind
        until the next load sets it back to the page's own. */
    void buttonTypeChanged (const juce::String& text, const int& value);

    ListSelectorItem typeItem { "", nullptr, ItemComponent::Type::main };
    /** Built on every page; the control-voltage page neither shows nor binds them. */
    midi_page_helpers::OutputAndChannelRows midiRows;
    CheckboxItem latchItem { "", nullptr, ItemComponent::Type::main };

protected:
    using Column = midi_page_helpers::Column;

    /** withMidiRows: the page shows the output destinations and the channel. */
    ButtonMidiPanelFrame (const juce::String& title, ButtonKind kind, bool withMidiRows, SideInfoPanel& sideInfoPanel, PadLayout& padLayout);

    /** The button's kind node below the "ButtonAttributesUnion" of its
        "ButtonAttributes" node; an invalid tree when it has none. */
    juce::ValueTree getKindTree() const;

    /** Binds the frame's rows to the loaded button and shows the own kind. */
    void updateFrameStates();

    /** The top of the page's column: the gap, the page title, "Type", the
        output and channel rows when the page has them, and "Latched". */
    Column frameColumn();

    /** Writes the CV output warning of the loaded button into warning. */
    void updateCVWarning (WarningComponent& warning);

private:
    const ButtonKind ownKind;
    const bool hasMidiRows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonMidiPanelFrame)
};

/** "TUNE" page of a note button: its note and its CV note output. */
class ButtonNoteMidiPanel final : public ButtonMidiPanelFrame
{
public:
    ButtonNoteMidiPanel (SideInfoPanel& sideInfoPanel, PadLayout& padLayout);

    void updateAllElementStates() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void updateHideShowItems() override;
    void resized() override;

    SeperatorSection noteSeparator;
    TitleSection noteTitle { "Note", false, false };
    NoteItemStruct note;
    SeperatorSection cvSeparator;
    TitleSection cvTitle { "Control Voltage", false, false };
    ItemPanel cvPanel;
    CVNoteItemStruct cvNote;
    WarningComponent cvWarning;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonNoteMidiPanel)
};

/** "TUNE" page of a control-change button: a controller message sent on
    activation (ON) and one on deactivation (OFF). While both are enabled the
    OFF controller follows the ON controller. */
class ButtonControlChangeMidiPanel final : public ButtonMidiPanelFrame,
                                           public midi_page_helpers::OnOffControlChangeRows
{
public:
    ButtonControlChangeMidiPanel (SideInfoPanel& sideInfoPanel, PadLayout& padLayout);

    void updateAllElementStates() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void updateHideShowItems() override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonControlChangeMidiPanel)
};

/** "TUNE" page of a control-voltage button: its CV output with the on and
    off voltages. */
class ButtonControlVoltageMidiPanel final : public ButtonMidiPanelFrame
{
public:
    ButtonControlVoltageMidiPanel (SideInfoPanel& sideInfoPanel, PadLayout& padLayout);

    void updateAllElementStates() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void updateHideShowItems() override;
    void resized() override;

    SeperatorSection cvSeparator;
    TitleSection cvTitle { "Control Voltage", false, false };
    ItemPanel cvPanel;
    CVOnOffItemStruct cvOnOff;
    WarningComponent cvWarning;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonControlVoltageMidiPanel)
};
