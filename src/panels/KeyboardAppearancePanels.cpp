/*
 * Fills the key selection section of the keyboard pages and decides which style nodes the style
 * editor works on. Binding a page preselects keys and then calls updateKeySelector, which reads
 * the scale mask from the keyboard's attributes node and makes the fitting selector report its
 * selection. The report arrives in keysSelectedChanged or degreeSelectedChanged, where keys become
 * style nodes that go to editStyles. A later change of the scale or of the off-scale flag comes
 * back to updateKeySelector through valueTreePropertyChanged.
 */
#include "panels/KeyboardAppearancePanels.h"

#include "app/LearnInterface.h"
#include "app/TextTables.h"

#include "panels/PropertyUIRegistry.h"

#include <tree/ValueTreeStruct_v6.h>

#include <bitset>

namespace
{
using Degree = DegreeNoteSelector::ScaleDegree;
using KeyStyles = vt_struct::v6::KeyStylesInterface;

// Built on the first call, not during static initialisation, so it does not depend on the schema's
// static descriptors being set up before this file's.
const juce::Identifier& chromaNotesShownId()
{
    static const juce::Identifier id { vt_struct::v6::KeyboardAttributesInterface::propChromaNotesShown.getProperty() };
    return id;
}

const juce::Identifier& scaleNameId()
{
    static const juce::Identifier id { vt_struct::v4::ScaleInterface::propName.getProperty() };
    return id;
}

// Takes a number of degrees, not the last degree: 7 gives degrees 0 to 6, and 0 gives an empty
// list.
std::vector<Degree> degreesUpTo (int count)
{
    std::vector<Degree> degrees;

    for (int d = 0; d < count; ++d)
        degrees.push_back (static_cast<Degree> (d));

    return degrees;
}

} // namespace

namespace keyboard_styles
{
juce::ValueTree attributesOf (const juce::ValueTree& keyboard)
{
    return vt_struct::v6::KeyboardUnionInterface::getAttributesTree (vt_struct::v6::KeyboardInterface (keyboard).keyboardUnion.tree);
}

int scaleMaskOf (const juce::ValueTree& attributes)
{
    const auto scale = attributes.getChildWithName (vt_struct::v4::ScaleInterface::typeName);
    // The narrowing to 16 unsigned bits turns a negative stored value into a positive one, -1 into
    // 65535. Bits 12 to 15 survive here; notesInScale drops them.
    return static_cast<int> (static_cast<std::uint16_t> (vt_struct::v4::ScaleInterface::propName.getValueIntFromTree (scale)));
}

int notesInScale (int mask)
{
    // Counts the set bits among the lowest twelve: mask 2741 has bits 0, 2, 4, 5, 7, 9 and 11 set
    // and gives 7, the chromatic mask gives 12.
    return static_cast<int> (std::bitset<12> (static_cast<unsigned long> (mask & 0xfff)).count());
}
} // namespace keyboard_styles

//==============================================================================
KeySelectionAppearancePanel::KeySelectionAppearancePanel (const juce::String& title, const appearance_pages::StyleItems& items, std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas)
    : StyleEditorAppearancePanel (title, items, swatches, help, canvas)
{
    keySelectionSeparator.setTyle (SeperatorSection::plainBetweenRows);
    container.addAndMakeVisible (keySelectionSeparator);
    container.addAndMakeVisible (keySelectionTitle);
}

// The selectors are members and so still exist while this body runs, which lets the page
// unregister itself before they are destroyed.
KeySelectionAppearancePanel::~KeySelectionAppearancePanel()
{
    keyboardSelector.removeListener (this);
    degreeSelector.removeListener (this);
}

void KeySelectionAppearancePanel::addSelectors()
{
    container.addAndMakeVisible (keyboardSelector);
    keyboardSelector.addListener (this);
    container.addAndMakeVisible (degreeSelector);
    degreeSelector.addListener (this);
}

// Looked up afresh on each call, so it follows elementTree to another keyboard. Without such a
// child the result is an invalid tree.
juce::ValueTree KeySelectionAppearancePanel::keyStyles() const
{
    return keyboard_styles::attributesOf (elementTree).getChildWithName (KeyStyles::typeName);
}

void KeySelectionAppearancePanel::editStyles (const std::vector<juce::ValueTree>& nodes, const std::vector<juce::ValueTree>& dimmed)
{
    // Followers of the previous selection must go first, or styles that are no longer picked would
    // still receive the user's edits.
    stylePanel.clearExtraValueTrees();

    if (! nodes.empty())
    {
        auto first = nodes.front();
        stylePanel.setStyleTree (first, undoManager);

        // Starts at 1 because node 0 is the edited one: of three picked styles, 1 and 2 follow.
        for (size_t i = 1; i < nodes.size(); ++i)
            stylePanel.addExtraValueTrees (nodes[i], false);
    }

    for (const auto& node : dimmed)
        stylePanel.addExtraValueTrees (node, true);
}

// The enumerator's value serves as the index of the chromatic style. The order of roots matters,
// since editStyles edits the first node and lets the rest follow.
void KeySelectionAppearancePanel::keysSelectedChanged (const std::vector<data_structure::v1::Note::Root>& roots)
{
    const auto styles = keyStyles();
    std::vector<juce::ValueTree> nodes;

    for (const auto root : roots)
        nodes.push_back (KeyStyles::getTreeChromaNoteStyles (styles, static_cast<int> (root)));

    editStyles (nodes);
}

// Leaves exactly one of the two selectors flagged as shown. It does no layout, so callers follow
// it with resized().
void KeySelectionAppearancePanel::showSelector (bool chromatic)
{
    keySelectionTitle.setTitle (chromatic ? "Chromatic key selection" : "Degree key selection");
    keyboardSelector.shown = chromatic;
    degreeSelector.shown = ! chromatic;
}

void KeySelectionAppearancePanel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Only the property's name is compared, not the node. That is enough, as updateKeySelector
    // reads the scale and the flag again from elementTree.
    if (property == chromaNotesShownId() || property == scaleNameId())
        updateKeySelector();

    ElementAppearancePanel::valueTreePropertyChanged (tree, property);
}

void KeySelectionAppearancePanel::layOutWith (const std::vector<std::pair<juce::Component*, int>>& keySelectionRows)
{
    std::vector<std::pair<juce::Component*, int>> section {
        { &stylePanel, stylePanel.getTotalHeight() },
        { &keySelectionSeparator, keySelectionSeparator.getTotalHeight() },
        { &keySelectionTitle, keySelectionTitle.getTotalHeight() },
    };

    section.insert (section.end(), keySelectionRows.begin(), keySelectionRows.end());
    layOutPage (section);
}

//==============================================================================
IsoKeyboardAppearancePanel::IsoKeyboardAppearancePanel (std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas)
    : KeySelectionAppearancePanel ("Keygrid", appearance_pages::keyStyleItems(), swatches, help, canvas)
{
    showOffScaleItem.setPropertyAndName ("Show OffScale", &vt_struct::v6::KeyboardAttributesInterface::propChromaNotesShown, ItemComponent::Type::main, true);
    container.addAndMakeVisible (showOffScaleItem);
    addSelectors();

    addHelp (showOffScaleItem, HelperText::chromaNotesShownSelectorHelpText);
    addHelp (keyboardSelector, HelperText::keyboardSelectorHelpText);
    addHelp (degreeSelector, HelperText::degreeNoteSelectorHelpText);
}

void IsoKeyboardAppearancePanel::updateAllElementStates()
{
    bindOrientation();
    bindAnimations();
    showOffScaleItem.setPropertyCallback (keyboard_styles::attributesOf (elementTree), undoManager);
    // Both selectors get a starting key, since a scale change can bring up either. This must
    // precede updateKeySelector, which reports the current selection to the style editor.
    keyboardSelector.setKeySelect (data_structure::v1::Note::Root::C, true);
    degreeSelector.setKeySelect (0, true);
    updateKeySelector();
    swatchManager.repaintAll();
    resized();
}

void IsoKeyboardAppearancePanel::updateKeySelector()
{
    const auto attributes = keyboard_styles::attributesOf (elementTree);
    const int mask = keyboard_styles::scaleMaskOf (attributes);

    if (mask == keyboard_styles::chromaticMask)
    {
        // Sends the current selection again although the user picked nothing, so that
        // keysSelectedChanged binds the style editor to the chromatic styles.
        keyboardSelector.notifyListeners();
        showSelector (true);
    }
    else
    {
        std::vector<Degree> available;

        // The key for off-scale notes is offered only while those notes are shown. A missing
        // property reads as 0 and leaves it out.
        if (static_cast<int> (attributes.getProperty (chromaNotesShownId())) != 0)
            available.push_back (DegreeNoteSelector::off);

        // With mask 2741 and off-scale notes shown, the list holds the off key and degrees 0 to 6,
        // eight keys in all.
        for (const auto d : degreesUpTo (keyboard_styles::notesInScale (mask)))
            available.push_back (d);

        degreeSelector.setKeyAvailable (available, true);
        degreeSelector.notifyListeners();
        showSelector (false);
    }

    resized();
}

void IsoKeyboardAppearancePanel::degreeSelectedChanged (const std::vector<Degree>& degrees)
{
    const auto styles = keyStyles();
    std::vector<juce::ValueTree> nodes;

    for (const auto d : degrees)
    {
        // Degrees 0 to 10 have a style each. The enumerators all and off must lie above 10 to
        // reach their own branches. Picking all yields eleven nodes: degree 0 is edited and 1 to
        // 10 follow.
        if (d <= 10)
            nodes.push_back (KeyStyles::getTreeScaleNoteStyles (styles, d));
        else if (d == DegreeNoteSelector::all)
            for (int i = 0; i <= 10; ++i)
                nodes.push_back (KeyStyles::getTreeScaleNoteStyles (styles, i));
        else if (d == DegreeNoteSelector::off)
            nodes.push_back (KeyStyles::getTreeOffScaleNoteStyle (styles));
    }

    editStyles (nodes);
}

void IsoKeyboardAppearancePanel::resized()
{
    layOutWith ({ { &showOffScaleItem, showOffScaleItem.getTotalHeight() },
                  { &keyboardSelector, keyboardSelector.getTotalHeight() },
                  { &degreeSelector, degreeSelector.getTotalHeight (0) } });
}

//==============================================================================
DegreeKeyboardAppearancePanel::DegreeKeyboardAppearancePanel (int degreeCount, const juce::String& title, std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas)
    : IsoKeyboardAppearancePanel (swatches, help, canvas)
{
    degreeSelector.setDegrees (degreesUpTo (degreeCount));
    // Set once: this class's updateKeySelector never turns the chromatic selector on.
    keyboardSelector.shown = false;
    showOffScaleItem.showItemComponent (false);
    setTitle (title);
}

void DegreeKeyboardAppearancePanel::updateKeySelector()
{
    const int notes = keyboard_styles::notesInScale (keyboard_styles::scaleMaskOf (keyboard_styles::attributesOf (elementTree)));
    // One degree beyond the scale is offered: a five-note scale makes degrees 0 to 5 available,
    // six keys.
    degreeSelector.setKeyAvailable (degreesUpTo (notes + 1), true);
    degreeSelector.notifyListeners();
    keySelectionTitle.setTitle ("Degree key selection");
    degreeSelector.shown = true;
    resized();
}

void DegreeKeyboardAppearancePanel::degreeSelectedChanged (const std::vector<Degree>& degrees)
{
    const auto styles = keyStyles();
    std::vector<juce::ValueTree> nodes;

    // The enumerators all and off stand for no single style and are dropped. If nothing is left,
    // editStyles only clears the followers.
    for (const auto d : degrees)
        if (d != DegreeNoteSelector::all && d != DegreeNoteSelector::off)
            nodes.push_back (degreeStyle (styles, static_cast<int> (d)));

    editStyles (nodes);
}

DrumpadKeyboardAppearancePanel::DrumpadKeyboardAppearancePanel (std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas)
    : DegreeKeyboardAppearancePanel (12, "Drumpad", swatches, help, canvas)
{
}

juce::ValueTree DrumpadKeyboardAppearancePanel::degreeStyle (const juce::ValueTree& keyStylesNode, int d) const
{
    // The degree number is used directly as a chromatic index, so the twelve keys cover styles 0
    // to 11.
    return KeyStyles::getTreeChromaNoteStyles (keyStylesNode, d);
}

SequencerKeyboardAppearancePanel::SequencerKeyboardAppearancePanel (std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas)
    : DegreeKeyboardAppearancePanel (7, "Sequencer", swatches, help, canvas)
{
    stylePanel.hideStyleChoice();
}

juce::ValueTree SequencerKeyboardAppearancePanel::degreeStyle (const juce::ValueTree& keyStylesNode, int d) const
{
    return KeyStyles::getTreeScaleNoteStyles (keyStylesNode, d);
}

//==============================================================================
const std::vector<std::pair<std::string, int>>& ChromaKeyboardAppearancePanel::scaleItems()
{
    // The built-in scales as the other lists name them, except that this page
    // offers the full chromatic set as the custom scale.
    static const std::vector<std::pair<std::string, int>> items = []
    {
        // The list is a copy, so the renaming below stays on this page and the registry's list
        // keeps its names.
        auto list = PropertyUIRegistry::getScaleItems();

        // Only the text changes. The entry still carries the chromatic mask, which is what brings
        // up the chromatic key selector.
        for (auto& [text, mask] : list)
            if (mask == keyboard_styles::chromaticMask)
                text = "CUSTOM";

        return list;
    }();

    return items;
}

ChromaKeyboardAppearancePanel::ChromaKeyboardAppearancePanel (std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas)
    : KeySelectionAppearancePanel ("Keyboard ", appearance_pages::keyStyleItems(), swatches, help, canvas)
{
    scaleItem.setPropertyAndName ("Style", &vt_struct::v4::ScaleInterface::propName, ItemComponent::Type::main, false);
    scaleItem.addItems (scaleItems());
    container.addAndMakeVisible (scaleItem);

    for (auto* row : noteItems.itemComponents)
        container.addAndMakeVisible (row);

    noteItems.octaveItem.showItemComponent (false);

    addSelectors();
    degreeSelector.setDegrees ({ DegreeNoteSelector::all, DegreeNoteSelector::off });

    addHelp (scaleItem, HelperText::scaleSelectorHelpText);
    addHelp (keyboardSelector, HelperText::keyboardSelectorHelpText);
    addHelp (degreeSelector, HelperText::degreeNoteSelectorHelpText);
}

void ChromaKeyboardAppearancePanel::updateAllElementStates()
{
    const auto attributes = keyboard_styles::attributesOf (elementTree);
    bindOrientation();
    scaleItem.setPropertyCallback (attributes.getChildWithName (vt_struct::v4::ScaleInterface::typeName), undoManager);

    auto note = elementTree.getChildWithName ("KeyAttributes").getChildWithName (vt_struct::v4::NoteInterface::typeName);
    noteItems.updateAllElementStates (note, undoManager);

    bindAnimations();
    keyboardSelector.setKeySelect (data_structure::v1::Note::Root::C, true);
    degreeSelector.setKeySelect (DegreeNoteSelector::all, true);
    updateKeySelector();
    swatchManager.repaintAll();
    resized();
}

void ChromaKeyboardAppearancePanel::updateKeySelector()
{
    const bool chromatic = keyboard_styles::scaleMaskOf (keyboard_styles::attributesOf (elementTree)) == keyboard_styles::chromaticMask;

    // Only the selector about to be shown reports; a report from the other would bind the style
    // editor to keys the user cannot see.
    if (chromatic)
        keyboardSelector.notifyListeners();
    else
        degreeSelector.notifyListeners();

    showSelector (chromatic);
    // With all twelve notes in the scale, any root gives the same notes, so the root row is
    // hidden.
    noteItems.rootNoteItem.showItemComponent (! chromatic);
    resized();
}

void ChromaKeyboardAppearancePanel::degreeSelectedChanged (const std::vector<Degree>& degrees)
{
    const auto styles = keyStyles();
    std::vector<juce::ValueTree> nodes, dimmed;

    for (const auto d : degrees)
    {
        if (d <= 10)
            nodes.push_back (KeyStyles::getTreeScaleNoteStyles (styles, d));
        else if (d == DegreeNoteSelector::all)
        {
            // Starts at 1 so that degree 1 becomes the edited style; 2 to 10 are plain followers
            // and degree 0 follows dimmed.
            for (int i = 1; i <= 10; ++i)
                nodes.push_back (KeyStyles::getTreeScaleNoteStyles (styles, i));

            dimmed.push_back (KeyStyles::getTreeScaleNoteStyles (styles, 0));
        }
        else if (d == DegreeNoteSelector::off)
            nodes.push_back (KeyStyles::getTreeOffScaleNoteStyle (styles));
    }

    editStyles (nodes, dimmed);
}

void ChromaKeyboardAppearancePanel::resized()
{
    layOutWith ({ { &scaleItem, scaleItem.getTotalHeight() },
                  { &noteItems.rootNoteItem, noteItems.rootNoteItem.getTotalHeight() },
                  { &noteItems.octaveItem, noteItems.octaveItem.getTotalHeight() },
                  { &keyboardSelector, keyboardSelector.getTotalHeight() },
                  { &degreeSelector, degreeSelector.getTotalHeight (0) } });
}
