#pragma once

#include <model/midi_attributes.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/** One selectable cell of a key or degree selector: a piano key or a degree
    button, drawn available, selected or unavailable.

    A press on an unselected cell selects it at once and its release does
    nothing more; a click on a selected cell acts on release; a double click
    acts once more after its second release and asks for every cell. An
    unavailable cell ignores the mouse. */
class KeySelector final : public juce::Component
{
public:
    KeySelector (const int& id, const std::string& name);

    void setAvailable (bool isAvailable);
    /** Ignored on an unavailable cell. */
    void setSelectState (bool isSelected);

    bool isAvailable() const noexcept { return available; }
    bool isSelected() const noexcept { return selected; }
    int getId() const noexcept { return id; }
    const juce::Label& getNameLabel() const noexcept { return nameLabel; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Set by the owning selector before the cell receives mouse events. */
    std::function<void (KeySelector*, bool selectAll)> keySelectedCallback;

private:
    bool actsOnRelease() const noexcept { return available && selected && ! pressedWhileUnselected; }

    bool selected = false;
    bool pressedWhileUnselected = false;
    juce::Colour backgroundColour { 0xff323238 };
    bool available = true;
    int id;
    juce::Label nameLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeySelector)
};

namespace key_selection
{
template <typename T>
void eraseAll (std::vector<T>& values, const T& value)
{
    values.erase (std::remove (values.begin(), values.end(), value), values.end());
}

/** The selection rule both selectors share. With the command modifier held the
    chosen id is toggled (the last entry is never removed); otherwise the
    selection becomes the chosen id alone, or `all` when selectAll is set. */
template <typename Id>
void applyClick (std::vector<Id>& selection, Id chosen, bool chosenIsSelected, bool selectAll, const std::vector<Id>& all, bool commandDown)
{
    if (! commandDown)
    {
        selection = selectAll ? all : std::vector<Id> { chosen };
        return;
    }

    if (! chosenIsSelected)
    {
        selection.push_back (chosen);
        return;
    }

    if (selection.size() > 1)
        eraseAll (selection, chosen);
}

/** The programmatic form: select makes `id` the whole selection, otherwise `id`
    leaves the selection unless it is the last entry. */
template <typename Id>
void applySet (std::vector<Id>& selection, Id id, bool select)
{
    if (select)
        selection = { id };
    else if (selection.size() > 1)
        eraseAll (selection, id);
}

/** Marks each available cell selected exactly when its id is in the selection. */
template <typename Id>
void refreshCells (juce::OwnedArray<KeySelector>& cells, const std::vector<Id>& selection)
{
    for (auto* cell : cells)
        if (cell->isAvailable())
            cell->setSelectState (std::find (selection.begin(), selection.end(), static_cast<Id> (cell->getId())) != selection.end());
}
} // namespace key_selection

class KeyboardSelectorListener
{
public:
    virtual ~KeyboardSelectorListener() = default;
    virtual void keysSelectedChanged (const std::vector<data_structure::v1::Note::Root>& selection) = 0;
};

/** Twelve cells laid out as one piano octave, C to B. Reports the selected
    notes, in the order they were added, to its listeners. */
class KeyboardSelector final : public juce::Component
{
public:
    using Root = data_structure::v1::Note::Root;

    KeyboardSelector();

    void keySelectedChanged (KeySelector* key, bool selectAll);
    void setKeySelect (const Root& root, bool select);
    void notifyListeners();
    void addListener (KeyboardSelectorListener* listener) { listeners.push_back (listener); }
    void removeListener (KeyboardSelectorListener* listener) { key_selection::eraseAll (listeners, listener); }

    int getTotalHeight() const { return shown ? 90 : 0; }

    const std::vector<Root>& getSelection() const noexcept { return selection; }
    KeySelector& getKey (int index) { return *keys[index]; }

    void resized() override;

    /** Set by the owning page; a selector that is not shown takes no height. */
    bool shown = true;

private:
    void refreshAndNotify();

    juce::OwnedArray<KeySelector> keys;
    std::vector<Root> selection;
    std::vector<KeyboardSelectorListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardSelector)
};

class DegreeNoteSelectorListener;

/** Cells for scale degrees and for "All" and "Off", six to a row, with the
    "Off" cells on a row of their own below. Reports the selected degrees, in
    the order they were added, to its listeners. */
class DegreeNoteSelector final : public juce::Component
{
public:
    /** 0 to 11 the degrees I to XII, 12 every degree, 13 the notes outside the scale. */
    using ScaleDegree = std::uint8_t;
    static constexpr ScaleDegree all = 12;
    static constexpr ScaleDegree off = 13;

    DegreeNoteSelector();

    /** Replaces every cell by one cell per degree, in order; the selection is kept. */
    void setDegrees (const std::vector<ScaleDegree>& degrees);
    static std::string scaleDegreeToName (const ScaleDegree& degree);

    void keySelectedChanged (KeySelector* key, bool selectAll);
    /** Ignored when no cell stands for the degree. */
    void setKeySelect (const ScaleDegree& degree, bool select);
    /** The listed cells get `available`, every other cell the opposite. When no
        cell is left selected, the first available cell is selected alone. */
    void setKeyAvailable (const std::vector<ScaleDegree>& degrees, bool available);
    bool checkDegreeExist (const ScaleDegree& degree, bool mustBeAvailable) const;

    void notifyListeners();
    void addListener (DegreeNoteSelectorListener* listener) { listeners.push_back (listener); }
    void removeListener (DegreeNoteSelectorListener* listener) { key_selection::eraseAll (listeners, listener); }

    /** The argument does not enter the result. */
    int getTotalHeight (const int&) const;

    const std::vector<ScaleDegree>& getSelection() const noexcept { return selection; }
    int getNumKeys() const noexcept { return keys.size(); }
    KeySelector& getKey (int index) { return *keys[index]; }
    KeySelector* findKey (ScaleDegree degree) const;
    const juce::Label& getDegreesLabel() const noexcept { return degreesLabel; }
    const juce::Label& getOffScaleLabel() const noexcept { return offScaleLabel; }

    void resized() override;

    /** Set by the owning page; a selector that is not shown takes no height. */
    bool shown = true;

private:
    void refreshAndNotify();
    bool hasAvailableOffKey() const;
    int countNonOffKeys() const;

    juce::OwnedArray<KeySelector> keys;
    std::vector<ScaleDegree> selection;
    std::vector<DegreeNoteSelectorListener*> listeners;
    juce::Label offScaleLabel;
    juce::Label degreesLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DegreeNoteSelector)
};

class DegreeNoteSelectorListener
{
public:
    virtual ~DegreeNoteSelectorListener() = default;
    virtual void degreeSelectedChanged (const std::vector<DegreeNoteSelector::ScaleDegree>& selection) = 0;
};
