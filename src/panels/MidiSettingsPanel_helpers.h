#pragma once

#include "app/LearnInterface.h"
#include "app/SeperatorSection.h"
#include "app/TitleSection.h"
#include "panels/MidiSettingsPanel_groups.h"
#include "panels/SettingsPanelHelpers.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <model/layout.h>

#include <utility>
#include <vector>

/*  Small pieces the MIDI pages of keys and buttons share: their column
    entries, their row panels and the warnings about controller numbers and CV
    outputs that the shown element shares with the rest of its layout. */
namespace midi_page_helpers
{
using Column = std::vector<std::pair<juce::Component*, int>>;

/** The space above a page's title. */
constexpr int topGap = 10;

/** The node's child of that type, or an invalid tree (also when node is
    invalid). */
inline juce::ValueTree childOf (const juce::ValueTree& node, const juce::Identifier& type)
{
    return node.getChildWithName (type);
}

/** The attribute node of a grid element ("KeyAttributes", "ButtonAttributes",
    "Fader1DAttributes", ...): the only child of its "GridElementAttribute"
    node; invalid when the element has none. */
juce::ValueTree attributeNodeOf (const juce::ValueTree& gridElement);

/** Whether a stored flag is 0, read as an integer without narrowing to the
    descriptor's type; an absent node or property reads 0. */
bool isFlagClear (const juce::ValueTree& node, PropertyHolderBase& flag);

/** Binds the group's rows to node, which may be invalid (the rows then read 0
    and their edits change nothing). */
void bindGroup (ItemStruct& group, juce::ValueTree node, juce::UndoManager* undo);

/** Runs the group's own hide/show rule on node. */
template <typename Group>
void showGroupRows (Group& group, juce::ValueTree node)
{
    group.updateHideShowItems (node);
}

/** A column entry for anything that reports its own height. */
template <typename Part>
std::pair<juce::Component*, int> entry (Part& part)
{
    return { &part, part.getTotalHeight() };
}

/** Appends an entry for every row. */
void appendRows (Column& column, const std::vector<ItemComponent*>& rows);

/** The summed height of the rows (0 for each hidden one). */
int heightOfRows (const std::vector<ItemComponent*>& rows);

/** Adds the rows to the panel one by one, laying it out after each. */
void fillPanel (ItemPanel& panel, const std::vector<ItemComponent*>& rows);

/** The rows at the top of the key and button pages: the MIDI output
    destinations and the "Midi" section with the channel. The "Group" row is
    bound like the others but never laid out, so it is never visible. */
struct OutputAndChannelRows
{
    /** The channel and group descriptors of the element's attribute node. */
    OutputAndChannelRows (PropertyHolderBase& channel, PropertyHolderBase& group);

    /** Adds the rows to the page's column component. */
    void addTo (juce::Component& container);
    /** Binds the rows to the attribute node and its "MidiOutputDest" child. */
    void bind (juce::ValueTree attributes, juce::UndoManager* undo);
    /** Appends the title, the outputs, the "Midi" section and the channel. */
    void appendTo (Column& column);

    TitleSection midiOutputTitle { "Midi Output", false, false };
    MidiOutputDestItemStruct midiOutputDest;
    SeperatorSection midiSeparator;
    TitleSection midiTitle { "Midi", false, false };
    ListSelectorItem channelItem { "", nullptr, ItemComponent::Type::main };
    ListSelectorItem groupItem { "", nullptr, ItemComponent::Type::main };
};

/** The "ON Control Change" and "OFF Control Change" sections of the button
    and footswitch pages that send a controller on activation and on release:
    each an "Enabled" box (inverted "disabled" flag), the controller and the
    value, bound to the element's control-change attribute node. */
struct OnOffControlChangeRows
{
    OnOffControlChangeRows();

    /** Adds the sections to the page's column component, with their help. */
    void addTo (juce::Component& container, SettingsPanel& page);
    /** Binds every row to the control-change attribute node. */
    void bind (juce::ValueTree attributes, juce::UndoManager* undo);
    /** Whether a change of this property changes what is shown. */
    static bool changesShownRows (const juce::Identifier& property);
    /** Shows the controller and value of a message only while it is sent. */
    void updateShownRows (const juce::ValueTree& attributes);
    /** Appends both sections. */
    void appendTo (Column& column);

    SeperatorSection onSeparator;
    TitleSection onTitle { "ON Control Change", false, false };
    CheckboxItem onEnabledItem { "", nullptr, ItemComponent::Type::main };
    ListSelectorItem onControllerItem { "", nullptr, ItemComponent::Type::main };
    SliderItem onValueItem { "", nullptr, ItemComponent::Type::main };
    SeperatorSection offSeparator;
    TitleSection offTitle { "OFF Control Change", false, false };
    CheckboxItem offEnabledItem { "", nullptr, ItemComponent::Type::main };
    ListSelectorItem offControllerItem { "", nullptr, ItemComponent::Type::main };
    SliderItem offValueItem { "", nullptr, ItemComponent::Type::main };
};

/** Adds a separator, drawn between rows, and a title to the column. */
void addSection (juce::Component& container, SeperatorSection& separator, TitleSection& title);

/** Shows the warning, with its text, when the grid element uses a CV output
    that the layout ("Layout" node) uses more than once; hides it otherwise. */
void showCVWarning (WarningComponent& warning, const juce::ValueTree& gridElement, const juce::ValueTree& layout);
/** The same with the layout read already. */
void showCVWarning (WarningComponent& warning, const juce::ValueTree& gridElement, const data_structure::v6::Layout& layout);

/** The same for controller numbers per MIDI channel, counted over the
    layout's keyboards and grid elements (footswitches are not counted). */
void showCCWarning (WarningComponent& warning, const juce::ValueTree& gridElement, const data_structure::v6::Layout& layout);
} // namespace midi_page_helpers
