#pragma once

#include "model/grid_element.h"
#include "model/midi_attributes.h"

#include <cstdint>
#include <variant>

namespace data_structure
{
namespace v4
{
    /** Scope of the footswitch kinds; the fixed-size images of older versions
        add their own footswitch members to it. */
    struct Footswitch
    {
        /** Footswitch kinds as the fixed-size images number them. */
        enum class eType : std::uint8_t
        {
            note = 0,
            controlChange = 1,
            programChange = 2,
            controlVoltage = 3,
            expressionPedal = 4,
            disabled = 5
        };

        /** The pedal position drives a controller and a CV output. */
        struct FootswitchExpressionPedalAttributes
        {
            v3::CCPressure pressureCC {};
            CVPressure pressureCV {};

            constexpr bool operator== (const FootswitchExpressionPedalAttributes&) const = default;
        };
    };
} // namespace v4

namespace v6
{
    /** One footswitch input. */
    struct Footswitch
    {
        /** What the switch sends: nothing, one of the four button kinds, or an
            expression pedal. Alternatives 1 to 5 stand for the fixed-size
            footswitch kinds 0 to 4. */
        using Attributes = std::variant<std::monostate,
                                        v4::GridElement::ButtonAttributes::ButtonNoteAttributes,
                                        v4::GridElement::ButtonAttributes::ButtonControlChangeAttributes,
                                        v4::GridElement::ButtonAttributes::ButtonProgramChangeAttributes,
                                        v4::GridElement::ButtonAttributes::ButtonControlVoltageAttributes,
                                        v4::Footswitch::FootswitchExpressionPedalAttributes>;

        v4::MidiOutputDest midiOutputDest { 1, 0, 0, 0 };
        std::uint8_t midiChannel : 4 { 0 };
        std::uint8_t midiGroup : 4 { 0 };
        std::uint8_t latched : 1 { 0 };
        Attributes attributes {};

        constexpr bool operator== (const Footswitch&) const = default;
    };

    /** An input without a place on the surface (a footswitch slot). A
        value-initialised element is empty. */
    struct NonVisibleElement
    {
        using Attributes = std::variant<std::monostate, Footswitch>;

        Attributes attributes {};

        constexpr bool operator== (const NonVisibleElement&) const = default;
    };
} // namespace v6
} // namespace data_structure
