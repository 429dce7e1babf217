#pragma once

// Builders for the elements the MIDI page tests place in their project, and
// the project reached by element type.

#include "panels/MidiPageBench.h"
#include "panels/MidiRows.h"
#include "support/SampleRecords.h"

#include <panels/SettingsPanelHelpers.h>
#include <tree/ValueTreeStruct_v6.h>

#include <vector>

namespace midi_pages
{
namespace ds = data_structure;
using Controller = ds::v3::CCCommon::Controller;

/** The project of the page tests, with the children of the edited layout
    reached by type. */
struct Bench : midi_page_bench::Bench
{
    using midi_page_bench::Bench::Bench;

    /** The i-th child of the given type ("GridElement", "Footswitch"...) of
        the current layout. */
    juce::ValueTree child (const char* type, int i = 0)
    {
        for (const auto& node : layout())
            if (node.hasType (type) && i-- == 0)
                return node;

        return {};
    }
};

using midi_rows::click;
using midi_rows::find;

/** Chooses the item of the given value as the user does. */
inline void choose (ListSelectorItem& list, int value)
{
    int id = 0;
    if (list.getIndexFromValue (value, id))
        list.getComboBox().setSelectedId (id, juce::sendNotificationSync);
}

/** A one-dimensional fader at grid place i. */
inline ds::v6::GridElement fader1D (int place, int channel, Controller y, Controller pressure, ds::v4::CVOutput yCV = samples::cvOff (0), ds::v4::CVOutput pressureCV = samples::cvOff (0))
{
    auto element = samples::gridElement (3);
    element.geometry = samples::cell (place, 1, 8);
    auto& fader = std::get<ds::v4::GridElement::Fader1DAttributes> (element.attributes);
    fader.midiChannel = static_cast<std::uint8_t> (channel);
    fader.yAbsoluteCC.controller = y;
    fader.pressureCC.controller = pressure;
    fader.yAbsoluteCV.continuous.output = yCV;
    fader.pressureCV.continuous.output = pressureCV;
    return element;
}

/** A key at grid place i whose pressure gesture sends the controller. */
inline ds::v6::GridElement key (int place, int channel, Controller pressure)
{
    auto element = samples::makeKey (static_cast<std::uint8_t> (channel), pressure, samples::off (0));
    element.geometry = samples::cell (place, 2, 2);
    return element;
}

/** A control-voltage button at grid place i on the given output. */
inline ds::v6::GridElement cvButton (int place, ds::v4::CVOutput output)
{
    return ds::v6::GridElement::makeButtonControlVoltage (samples::cell (place, 2, 2), samples::solid (1), false, { output, 0, 0 }, {});
}

/** An isomorphic keyboard on the channel whose pressure sends the
    controller and whose notes use the CV output. */
inline ds::v6::Keyboard keyboard (int channel, Controller pressure, ds::v4::CVOutput cv)
{
    auto k = samples::keyboard (0);
    k.geometry = samples::geometry (10, 10, 8, 8, 0, static_cast<int> (ds::v1::Geometry::Orientation::unrotated));
    k.keyAttributes.midiChannel = static_cast<std::uint8_t> (channel);
    k.keyAttributes.pressureCC.controller = pressure;
    k.keyAttributes.keyCV.cvNote.output = cv;
    return k;
}

/** An expression pedal on the channel, sending the controller and the CV output. */
inline ds::v6::NonVisibleElement pedal (int channel, Controller pressure, ds::v4::CVOutput cv)
{
    ds::v4::Footswitch::FootswitchExpressionPedalAttributes attributes {};
    attributes.pressureCC.controller = pressure;
    attributes.pressureCV.continuous.output = cv;
    auto footswitch = samples::makeFootswitch (attributes);
    std::get<ds::v6::Footswitch> (footswitch.attributes).midiChannel = static_cast<std::uint8_t> (channel);
    return footswitch;
}

/** A control-voltage footswitch on the output. */
inline ds::v6::NonVisibleElement cvFootswitch (ds::v4::CVOutput output)
{
    return samples::makeFootswitch (ds::v4::GridElement::ButtonAttributes::ButtonControlVoltageAttributes { { output, 0, 0 } });
}
} // namespace midi_pages
