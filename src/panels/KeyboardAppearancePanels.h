#pragma once

#include "panels/GridAppearancePanels.h"
#include "panels/KeySelector.h"

#include "app/SeperatorSection.h"
#include "app/TitleSection.h"

/*  The appearance pages of the keyboards. A keyboard has one style per
    chromatic note, one per scale degree and one for the notes outside its
    scale; a key selection section picks which of them the style editor edits.
    The first picked style is edited, every further one follows each edit the
    user makes. Picking keys writes nothing by itself. */

namespace keyboard_styles
{
/** The attributes node of a keyboard (the kind node below its union node). */
juce::ValueTree attributesOf (const juce::ValueTree& keyboard);
/** The scale of an attributes node as a 12-bit pitch-class mask. */
int scaleMaskOf (const juce::ValueTree& attributes);
/** Number of notes of a scale mask. */
int notesInScale (int mask);
constexpr int chromaticMask = 4095;
} // namespace keyboard_styles

/** Shared part of the keyboard pages: the key selection section with its
    chromatic key selector and degree selector, and the mapping of a picked
    selection to the style nodes the editor edits. */
class KeySelectionAppearancePanel : public StyleEditorAppearancePanel
    , public KeyboardSelectorListener
    , public DegreeNoteSelectorListener
{
public:
    ~KeySelectionAppearancePanel() override;

    /** A change of the scale or of "chromaNotesShown" rebuilds the key
        selection at once; a change below "Animations" re-evaluates the
        animation rows. */
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    /** Shows the selector the keyboard's scale calls for and lets the style
        editor follow its current selection. */
    virtual void updateKeySelector() = 0;
    /** Each chromatic note picks its chromatic note style. */
    void keysSelectedChanged (const std::vector<data_structure::v1::Note::Root>& roots) override;

    KeyboardSelector& getKeyboardSelector() noexcept { return keyboardSelector; }
    DegreeNoteSelector& getDegreeSelector() noexcept { return degreeSelector; }
    TitleSection& getKeySelectionTitle() noexcept { return keySelectionTitle; }

protected:
    KeySelectionAppearancePanel (const juce::String& title, const appearance_pages::StyleItems& items, std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas);

    /** The keyboard's "KeyStyles" node. */
    juce::ValueTree keyStyles() const;
    /** Binds the style editor to the first node and lets the others, and the
        dimmed ones, follow its edits. Without nodes the editor stays bound to
        what it had, with nothing following. */
    void editStyles (const std::vector<juce::ValueTree>& nodes, const std::vector<juce::ValueTree>& dimmed = {});
    /** Adds both selectors to the column, listens to them and attaches their help. */
    void addSelectors();
    /** Shows one selector and titles the section after it. */
    void showSelector (bool chromatic);
    /** The page column with the given key selection rows after the style editor. */
    void layOutWith (const std::vector<std::pair<juce::Component*, int>>& keySelectionRows);

    SeperatorSection keySelectionSeparator;
    TitleSection keySelectionTitle { "Key selection", false, false };
    KeyboardSelector keyboardSelector;
    DegreeNoteSelector degreeSelector;
};

/** Page of the isomorphic keyboard, and base of the drum-pad and sequencer
    pages: a chromatic key selector while the scale is chromatic, a degree
    selector otherwise. */
class IsoKeyboardAppearancePanel : public KeySelectionAppearancePanel
{
public:
    IsoKeyboardAppearancePanel (std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas);

    void updateAllElementStates() override;
    void resized() override;

    void updateKeySelector() override;
    void degreeSelectedChanged (const std::vector<DegreeNoteSelector::ScaleDegree>& degrees) override;

    CheckboxItem& getShowOffScaleItem() noexcept { return showOffScaleItem; }

protected:
    CheckboxItem showOffScaleItem { "", nullptr, ItemComponent::Type::main };
};

/** Shared part of the drum-pad and sequencer pages: the degree selector
    alone, its keys available from "I" up to one more than the scale's notes;
    each degree key picks one style of the keyboard. */
class DegreeKeyboardAppearancePanel : public IsoKeyboardAppearancePanel
{
public:
    void updateKeySelector() override;
    void keysSelectedChanged (const std::vector<data_structure::v1::Note::Root>&) override {}
    void degreeSelectedChanged (const std::vector<DegreeNoteSelector::ScaleDegree>& degrees) override;

protected:
    /** Degree keys 0 to degreeCount - 1, the page titled `title`. */
    DegreeKeyboardAppearancePanel (int degreeCount, const juce::String& title, std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas);

    /** The style that degree key d picks in the keyboard's "KeyStyles" node. */
    virtual juce::ValueTree degreeStyle (const juce::ValueTree& keyStylesNode, int d) const = 0;
};

/** Page of the drum-pad grid: degree keys "I" to "XII" stand for the
    chromatic note styles. */
class DrumpadKeyboardAppearancePanel final : public DegreeKeyboardAppearancePanel
{
public:
    DrumpadKeyboardAppearancePanel (std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas);

protected:
    juce::ValueTree degreeStyle (const juce::ValueTree& keyStylesNode, int d) const override;
};

/** Page of the sequencer: degree keys "I" to "VII" for the scale degree
    styles; the style kind cannot be changed here. */
class SequencerKeyboardAppearancePanel final : public DegreeKeyboardAppearancePanel
{
public:
    SequencerKeyboardAppearancePanel (std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas);

protected:
    juce::ValueTree degreeStyle (const juce::ValueTree& keyStylesNode, int d) const override;
};

/** Page of the piano-like keyboard: it also chooses the keyboard's scale and
    root note, and its degree selector offers only "All" and "Off". */
class ChromaKeyboardAppearancePanel final : public KeySelectionAppearancePanel
{
public:
    ChromaKeyboardAppearancePanel (std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas);

    void updateAllElementStates() override;
    void resized() override;

    void updateKeySelector() override;
    /** "All" edits degree II and lets III to XI follow, and degree I dimmed. */
    void degreeSelectedChanged (const std::vector<DegreeNoteSelector::ScaleDegree>& degrees) override;

    ListSelectorItem& getScaleItem() noexcept { return scaleItem; }
    NoteItemStruct& getNoteItems() noexcept { return noteItems; }

    /** The fifteen built-in scales as (name, mask). */
    static const std::vector<std::pair<std::string, int>>& scaleItems();

private:
    ListSelectorItem scaleItem { "", nullptr, ItemComponent::Type::main };
    NoteItemStruct noteItems;
};
