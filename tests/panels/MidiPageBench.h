#pragma once

// A project whose slot 0 is the current layout of a canvas, and the help
// panel, for the MIDI pages: everything off-screen. Elements are given as
// records; element(i) is the tree of the i-th grid element of slot 0.

#include "app/RecordingDialogs.h"
#include "app/SideInfoPanel.h"
#include "canvas/PadLayout.h"
#include "panels/SettingsPanelHelpers.h"
#include "support/SampleRecords.h"

#include <tree/ValueTreeStruct_v6.h>

#include <memory>
#include <vector>

namespace midi_page_bench
{
namespace ds = data_structure;
using ButtonAttributes = ds::v4::GridElement::ButtonAttributes;

inline ds::v1::Geometry cellAt (int x, int y)
{
    ds::v1::Geometry g { (std::uint8_t) x, (std::uint8_t) y, 2, 2, 0, ds::v1::Geometry::Orientation::unrotated };
    return g;
}

/** A grid element of the given attributes on its own 2 x 2 cell. */
inline ds::v6::GridElement placed (ds::v6::GridElement::Attributes attributes, int cell)
{
    auto element = samples::makeElement (std::move (attributes));
    element.geometry = cellAt ((cell * 2) % 42, ((cell * 2) / 42) * 2);
    return element;
}

/** A button of the given kind on the channel. */
inline ds::v6::GridElement button (ds::v6::GridElement::ButtonAttributes::Attributes kind, int channel, int cell)
{
    ds::v6::GridElement::ButtonAttributes b;
    b.midiChannel = (std::uint8_t) channel;
    b.attributes = std::move (kind);
    return placed (b, cell);
}

/** The attribute node of a grid element ("KeyAttributes", "ButtonAttributes"...). */
inline juce::ValueTree attributeNode (const juce::ValueTree& element)
{
    return vt_struct::v6::GridElementAttributeInterface::getAttributeTree (vt_struct::v6::GridElementInterface::getGridElementAttributeTree (element));
}

/** The kind node of a button below its "ButtonAttributesUnion". */
inline juce::ValueTree buttonKindNode (const juce::ValueTree& element)
{
    return vt_struct::v6::ButtonAttributesUnionInterface::getAttributeTree (attributeNode (element).getChildWithName ("ButtonAttributesUnion"));
}

struct Bench
{
    /** layouts[0] is the edited layout; the others fill further slots. */
    explicit Bench (std::vector<ds::v6::Layout> layouts)
    {
        project = vt_struct::v6::OvraVekProjectInterface::createTreeFromDataStruct ("p", samples::makeProject (std::move (layouts)));
        layoutManager.loadLayoutTree (vt_struct::v6::OvraVekProjectInterface (project).projectLayouts.getLayout (0));
        canvas = std::make_unique<PadLayout> (&helpPanel, layoutManager, [this]
                                              { return project; });
        canvas->setBounds (0, 0, 420, 295);
    }

    juce::ValueTree layout() { return layoutManager.getLayoutTree(); }

    /** The tree of the i-th grid element of the edited layout. */
    juce::ValueTree element (int i)
    {
        int seen = 0;
        for (auto child : layout())
            if (child.hasType (vt_struct::v6::GridElementInterface::treeIdentifer()) && seen++ == i)
                return child;
        return {};
    }

    /** Loads the element into the page the way the settings panel does, and
        makes the page tall enough to lay every row out. */
    void load (SettingsPanel& page, juce::ValueTree element)
    {
        page.setBounds (0, 0, 300, 2000);
        page.loadElementState (element, &undo);
        undo.beginNewTransaction();
    }

    RecordingAlerts alerts;
    SideInfoPanel helpPanel;
    juce::UndoManager undo;
    LayoutManager layoutManager { &undo };
    juce::ValueTree project;
    std::unique_ptr<PadLayout> canvas;
};

/** A row as the user sees it: laid out in the page with a height. */
inline bool isOnPage (const juce::Component& row)
{
    return row.getParentComponent() != nullptr && row.getHeight() > 0;
}
} // namespace midi_page_bench
