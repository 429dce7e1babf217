/*
 * Lets the user pick one of two zoom levels for the loaded grid. The constructor ties the list to
 * its property, a load points it at the element's attribute node, and resized() stacks it under
 * the title.
 */
#include "panels/AbletonLaunchPadMidiPanel.h"

#include "panels/MidiSettingsPanel_helpers.h"

#include <tree/ValueTreeStruct_v3.h>

using midi_page_helpers::attributeNodeOf;

AbletonLaunchPadMidiPanel::AbletonLaunchPadMidiPanel (SideInfoPanel& sideInfo, PadLayout& canvas)
    : SettingsPanel ("Ableton ZavoRiv", sideInfo, canvas)
{
    setRoundedCorner (topRight | bottomLeft | bottomRight);

    zoomItem.setPropertyAndName ("Zoom", &vt_struct::v3::AbletonLaunchPadAttributesInterface::propZoomLevel, ItemComponent::Type::main, false);
    // Each label is paired with its value, so "Large" stands for 1.
    zoomItem.addItems ({ { "Small", 0 }, { "Large", 1 } });
    container.addAndMakeVisible (zoomItem);
}

void AbletonLaunchPadMidiPanel::updateAllElementStates()
{
    // Binding is all a load has to do here, as no row of this page depends on another's value.
    zoomItem.setPropertyCallback (attributeNodeOf (elementTree), undoManager);
}

void AbletonLaunchPadMidiPanel::resized()
{
    SettingsPanel::resized();
    addItemComponentsToContainer ({ { nullptr, midi_page_helpers::topGap },
                                    { &titleSection, titleSection.getTotalHeight() },
                                    { &zoomItem, zoomItem.getTotalHeight() } });
}
