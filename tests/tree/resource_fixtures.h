/*
 * Inline builders that assemble a project record from the inside out. Attribute structs go through
 * makeElement to become grid elements, makeLayout gathers elements, keyboards and footswitches,
 * and makeProject wraps the finished layouts. The functions share no mutable state, and the
 * containers passed in by value are moved into the result. Fields that a builder does not assign
 * keep whatever the record type initialises them to.
 */
#pragma once

#include <model/layout.h>
#include <model/project_records.h>

#include <cstdint>
#include <utility>
#include <vector>

/*  Small builders of hand-made layout records for the resource-counting tests. */
namespace resource_fixtures
{
using namespace data_structure;

inline constexpr std::uint64_t kAllOnes = ~std::uint64_t { 0 };

/** An enabled controller byte on the given number. */
inline v3::CCCommon::Controller on (std::uint8_t number)
{
    return { 0, number };
}

/** A disabled controller byte that still holds a number. */
inline v3::CCCommon::Controller off (std::uint8_t number)
{
    return { 1, number };
}

// The defaults let a test supply just the leading lists it needs. Each layout gets uniqueID 1, so
// a project built from several has repeated ids unless the caller changes them.
inline v6::Layout makeLayout (std::vector<v6::GridElement> elements = {},
                              std::vector<v6::Keyboard> keyboards = {},
                              std::vector<v6::NonVisibleElement> footswitches = {})
{
    v6::Layout layout;
    layout.uniqueID = 1;
    layout.version = v6::kVersion;
    layout.gridElements = std::move (elements);
    layout.keyboards = std::move (keyboards);
    layout.nonVisibleElements = std::move (footswitches);
    return layout;
}

inline v6::Project makeProject (std::vector<v6::Layout> layouts)
{
    v6::Project project;
    project.uniqueID = 7;
    project.version = v6::kVersion;
    project.layouts = std::move (layouts);
    return project;
}

// Splits a packed byte: the low four bits become the channel and the high four the group, so 0x23
// gives channel 3 in group 2.
inline v5::GridElement::KeyAttributes makeKeyAttributes (std::uint8_t channelByte)
{
    v5::GridElement::KeyAttributes key;
    key.midiChannel = channelByte & 0x0F;
    key.midiGroup = channelByte >> 4;
    return key;
}

// The concrete attributes struct a caller passes converts to Attributes, and so decides the kind
// of element.
inline v6::GridElement makeElement (v6::GridElement::Attributes attributes)
{
    v6::GridElement element;
    element.attributes = std::move (attributes);
    return element;
}

/** A key on the channel whose pressure and X-absolute gestures send the given controllers. */
inline v6::GridElement makeKey (std::uint8_t channelByte, v3::CCCommon::Controller pressure, v3::CCCommon::Controller xAbsolute)
{
    auto key = makeKeyAttributes (channelByte);
    key.pressureCC.controller = pressure;
    key.xAbsoluteCC.controller = xAbsolute;
    return makeElement (key);
}

// Unlike makeKey, this stores the channel unsplit. Flag and number are copied separately, so off
// (20) leaves 20 in a disabled slot.
inline v6::GridElement makeCCButton (std::uint8_t channel, v3::CCCommon::Controller onController, v3::CCCommon::Controller offController)
{
    v4::GridElement::ButtonAttributes::ButtonControlChangeAttributes cc;
    cc.controller_A_disabled = onController.disabled;
    cc.controller_A = onController.value;
    cc.controller_B_disabled = offController.disabled;
    cc.controller_B = offController.value;

    v6::GridElement::ButtonAttributes button;
    button.midiChannel = channel;
    button.attributes = cc;
    return makeElement (button);
}

inline v6::GridElement makeAPIZone (std::uint8_t zoneIndex)
{
    return makeElement (v1::GridElement::APIZoneAttributes { zoneIndex, 10, 0 });
}

// The leading member is a disabled flag, hence 0 for an active output.
inline v4::CVOutput cvOn (std::uint8_t index)
{
    return { 0, index };
}

inline v4::CVOutput cvOff (std::uint8_t index)
{
    return { 1, index };
}

// Wraps twice, giving the element type that makeLayout takes as its third list.
inline v6::NonVisibleElement makeFootswitch (v6::Footswitch::Attributes attributes)
{
    v6::Footswitch footswitch;
    footswitch.attributes = std::move (attributes);
    return { footswitch };
}
} // namespace resource_fixtures
