/*
 * Offers a zone index list and greys the indexes that are already taken. A load enters through
 * updateAllElementStates, which binds the rows to the element's attribute node and then refreshes
 * the greying. Later tree edits arrive in valueTreePropertyChanged, which repeats only the
 * greying. The busy indexes are read afresh from the whole project tree each time, so nothing has
 * to be kept in step between calls.
 */
#include "panels/APIZoneMidiPanel.h"

#include "canvas/PadLayout.h"
#include "panels/MidiSettingsPanel_helpers.h"

#include <tree/LayoutUtils_resources.h>
#include <tree/ValueTreeStruct_v3.h>

using midi_page_helpers::attributeNodeOf;

APIZoneMidiPanel::APIZoneMidiPanel (SideInfoPanel& sideInfo, PadLayout& canvas)
    : SettingsPanel ("API Zone", sideInfo, canvas)
{
    using Zone = vt_struct::v3::APIZoneAttributesInterface;

    setRoundedCorner (topRight | bottomLeft | bottomRight);

    zoneIndexItem.setPropertyAndName ("Zone Index", &Zone::propZoneIndex, ItemComponent::Type::main, true);
    container.addAndMakeVisible (zoneIndexItem);

    maxNumFingersItem.setPropertyAndName ("", &Zone::propMaxNumFingers, ItemComponent::Type::main, true);
    maxNumFingersItem.showItemComponent (false);
    container.addAndMakeVisible (maxNumFingersItem);

    // This row is not added to the container, yet it is bound on each load and passed to the
    // column in resized().
    fingerDataRateItem.setPropertyAndName ("", &Zone::propFingerDataRate, ItemComponent::Type::main, true);
    fingerDataRateItem.showItemComponent (false);
}

void APIZoneMidiPanel::updateAllElementStates()
{
    const auto attributes = attributeNodeOf (elementTree);
    zoneIndexItem.setPropertyCallback (attributes, undoManager);
    maxNumFingersItem.setPropertyCallback (attributes, undoManager);
    fingerDataRateItem.setPropertyCallback (attributes, undoManager);
    updateHideShowItems();
}

void APIZoneMidiPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id)
{
    // Every enabled flag of the tree is stored under the one identifier
    // "disabled", which the controller's descriptor names as well as any.
    const auto& disabled = vt_struct::v3::ControllerInterface::propDisabled.getProperty();

    // The enabled flag counts as well as the index, so a change of either makes the list read the
    // busy indexes again.
    if (id == vt_struct::v3::APIZoneAttributesInterface::propZoneIndex.getProperty() || id == disabled)
        updateHideShowItems();
}

void APIZoneMidiPanel::updateHideShowItems()
{
    auto& comboBox = zoneIndexItem.getComboBox();

    // Everything is enabled first because the loop below only disables. Without this pass an index
    // that a zone has given up would stay grey. With busy indexes 0 and 2, ids 1 and 3 end up grey
    // and the rest selectable.
    for (int i = 0; i < comboBox.getNumItems(); ++i)
        comboBox.setItemEnabled (comboBox.getItemId (i), true);

    // Item ids are the zone index plus one; an index past the list greys nothing.
    for (const auto zone : LayoutUtils::getBusyAPIZonesIndexes (padLayout.getProjectTree()))
        comboBox.setItemEnabled (zone + 1, false);
}

void APIZoneMidiPanel::resized()
{
    SettingsPanel::resized();
    addItemComponentsToContainer ({ { nullptr, midi_page_helpers::topGap },
                                    { &titleSection, titleSection.getTotalHeight() },
                                    { &zoneIndexItem, zoneIndexItem.getTotalHeight() },
                                    { &maxNumFingersItem, maxNumFingersItem.getTotalHeight() },
                                    { &fingerDataRateItem, fingerDataRateItem.getTotalHeight() } });
}
