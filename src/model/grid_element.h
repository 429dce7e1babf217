#pragma once

#include "model/element_kinds.h"
#include "model/geometry.h"
#include "model/midi_attributes.h"
#include "model/style.h"

#include <array>
#include <cstdint>
#include <utility>
#include <variant>

/*  Grid elements: single keys, buttons, faders, the Ableton ZavoRiv session
    grid, the sequencer and the API zone.

    The attribute records of the element kinds keep the namespace of the data
    version that introduced them. The scope structs v1::GridElement,
    v4::GridElement and v5::GridElement carry only those nested records here;
    the fixed-size images of older versions add their own members to them. */

namespace data_structure
{
namespace v1
{
    struct GridElement
    {
        /** Element kind as the fixed-size images store it. */
        using Type = detail::GridElementKinds::Type;

        /** The Ableton ZavoRiv session grid. */
        struct AbletonLaunchPadAttributes
        {
            /** Part of the surface the grid covers. */
            enum class Position : std::uint8_t
            {
                whole = 0,
                leftHalf = 1,
                rightHalf = 2
            };

            enum class ZoomLevel : std::uint8_t
            {
            };

            /** One geometry per position. */
            using LaunchpadGeometry = std::array<Geometry, 3>;

            /** The geometries of the three positions on the 42 x 24 surface. */
            static constexpr LaunchpadGeometry kOvra2Geometry {
                Geometry { 0, 0, 42, 24, 0, Geometry::Orientation::unrotated },
                Geometry { 0, 0, 21, 24, 0, Geometry::Orientation::unrotated },
                Geometry { 21, 0, 21, 24, 0, Geometry::Orientation::unrotated }
            };

            Position position {};
            ZoomLevel zoomLevel {};

            constexpr bool operator== (const AbletonLaunchPadAttributes&) const = default;
        };

        /** An area whose touches are streamed to a host program. */
        struct APIZoneAttributes
        {
            std::uint8_t zoneIndex {};
            std::uint8_t maxNumFingers {};
            std::uint8_t fingerDataRate {};

            constexpr bool operator== (const APIZoneAttributes&) const = default;
        };
    };
} // namespace v1

namespace v4
{
    struct GridElement
    {
        /** Element kind as the fixed-size images store it. */
        using Type = detail::GridElementKinds::Type;

        /** Scope of the button kinds, shared by buttons and footswitches. */
        struct ButtonAttributes
        {
            /** Button kinds as the fixed-size images number them. */
            enum class eType : std::uint8_t
            {
                note = 0,
                controlChange = 1,
                programChange = 2,
                controlVoltage = 3
            };

            struct ButtonNoteAttributes
            {
                Note note {};
                CVNote cvNote {};

                constexpr bool operator== (const ButtonNoteAttributes&) const = default;
            };

            struct ButtonControlChangeAttributes
            {
                std::uint8_t controller_A_disabled : 1 {};
                std::uint8_t controller_A : 7 {};
                std::uint8_t value_A {};
                std::uint8_t controller_B_disabled : 1 {};
                std::uint8_t controller_B : 7 {};
                std::uint8_t value_B {};

                constexpr bool operator== (const ButtonControlChangeAttributes&) const = default;
            };

            struct ButtonProgramChangeAttributes
            {
                std::uint8_t bankInvalid_A : 1 {};
                std::uint8_t bankMSB_A : 7 {};
                std::uint8_t bankLSB_A : 7 {};
                std::uint8_t program_A_disabled : 1 {};
                std::uint8_t program_A : 7 {};
                std::uint8_t bankInvalid_B : 1 {};
                std::uint8_t bankMSB_B : 7 {};
                std::uint8_t bankLSB_B : 7 {};
                std::uint8_t program_B_disabled : 1 {};
                std::uint8_t program_B : 7 {};

                constexpr bool operator== (const ButtonProgramChangeAttributes&) const = default;
            };

            struct ButtonControlVoltageAttributes
            {
                CVOnOff cvOnOff {};

                constexpr bool operator== (const ButtonControlVoltageAttributes&) const = default;
            };
        };

        /** One-dimensional fader. */
        struct Fader1DAttributes
        {
            MidiOutputDest midiOutputDest {};
            std::uint8_t midiChannel : 4 {};
            std::uint8_t midiGroup : 4 {};
            v3::CCYAbsolute yAbsoluteCC {};
            std::uint8_t initialYValue {};
            v3::CCPressure pressureCC {};
            CVYAbsolute yAbsoluteCV {};
            CVPressure pressureCV {};

            constexpr bool operator== (const Fader1DAttributes&) const = default;
        };

        /** Two-dimensional fader. */
        struct Fader2DAttributes
        {
            MidiOutputDest midiOutputDest {};
            std::uint8_t midiChannel : 4 {};
            std::uint8_t midiGroup : 4 {};
            v3::CCXAbsolute xAbsoluteCC {};
            v3::CCYAbsolute yAbsoluteCC {};
            std::uint8_t initialXvalue {};
            std::uint8_t initialYValue {};
            v3::CCPressure pressureCC {};
            CVXAbsolute xAbsoluteCV {};
            CVYAbsolute yAbsoluteCV {};
            CVPressure pressureCV {};

            constexpr bool operator== (const Fader2DAttributes&) const = default;
        };

        struct SequencerAttributes
        {
            MidiOutputDest midiOutputDest {};
            std::uint8_t midiChannel : 4 {};
            std::uint8_t midiGroup : 4 {};

            constexpr bool operator== (const SequencerAttributes&) const = default;
        };
    };
} // namespace v4

namespace v5
{
    struct GridElement
    {
        /** The MIDI behaviour of a key, and of all keys of a keyboard (whose
            note is its root note and base octave). By default every gesture
            is disabled and the note is the empty note. */
        struct KeyAttributes
        {
            v4::MidiOutputDest midiOutputDest {};
            std::uint8_t midiChannel : 4 {};
            std::uint8_t midiGroup : 4 {};
            v4::Note note {};
            v3::VelocityTune velocityTune { 1, 127 };
            v3::LiftTune liftTune { 1, 127 };
            v5::PressureTune pressureTune { 1, static_cast<PressureTune::ePressureType> (1), static_cast<PressureTune::Tracking> (7), {}, 0, 127, 127, 0 };
            v4::VibratoTune vibratoTune { 1, {}, 127, 127, 12 };
            v3::CCPressure pressureCC {};
            v3::CCXAbsolute xAbsoluteCC {};
            v3::CCYAbsolute yAbsoluteCC {};
            v3::CCXRelative xRelativeCC {};
            v3::CCYRelative yRelativeCC {};
            std::uint8_t activateSameKeys : 1 {};
            v4::CVKey keyCV {};

            /** True for the neutral behaviour: no output, channel and group 0,
                the empty note, every gesture at its default and disabled, keys
                not acting together, and the CV note output disabled (the other
                CV outputs are not compared). */
            bool _empty() const noexcept;

            constexpr bool operator== (const KeyAttributes&) const = default;
        };
    };
} // namespace v5

namespace v6
{
    /** A single element on the surface. A default-constructed element is
        empty: geometry and animations with every bit set, the default style
        and no kind. */
    struct GridElement
    {
        /** A button and the kind of message it sends. */
        struct ButtonAttributes
        {
            using Attributes = std::variant<std::monostate,
                                            v4::GridElement::ButtonAttributes::ButtonNoteAttributes,
                                            v4::GridElement::ButtonAttributes::ButtonControlChangeAttributes,
                                            v4::GridElement::ButtonAttributes::ButtonProgramChangeAttributes,
                                            v4::GridElement::ButtonAttributes::ButtonControlVoltageAttributes>;

            v4::MidiOutputDest midiOutputDest {};
            std::uint8_t midiChannel : 4 {};
            std::uint8_t midiGroup : 4 {};
            bool latched {};
            Attributes attributes {};

            constexpr bool operator== (const ButtonAttributes&) const = default;
        };

        /** Element kinds; the index is what the binary image stores. */
        using Attributes = std::variant<std::monostate,
                                        v5::GridElement::KeyAttributes,
                                        ButtonAttributes,
                                        v4::GridElement::Fader1DAttributes,
                                        v4::GridElement::Fader2DAttributes,
                                        v1::GridElement::AbletonLaunchPadAttributes,
                                        v4::GridElement::SequencerAttributes,
                                        v1::GridElement::APIZoneAttributes>;

        v1::Geometry geometry = v1::kAllBitsSetGeometry;
        v1::Animations animations {};
        Style style {};
        Attributes attributes {};

        bool operator== (const GridElement&) const = default;

        /** Returns the element to its default (empty) value. */
        void _clear();

        // Factories: each builds a complete element of its kind. Channel and
        // group keep their low 4 bits; controller, bank and program numbers
        // their low 7 bits. Nothing is checked or clamped.

        static GridElement makeKey (v1::Geometry geometry,
                                    std::uint8_t midiChannel,
                                    std::uint8_t midiGroup,
                                    v4::Note note,
                                    const Style& style,
                                    v1::Animations animations,
                                    v3::VelocityTune velocityTune,
                                    v3::LiftTune liftTune,
                                    v5::PressureTune pressureTune,
                                    v4::VibratoTune vibratoTune,
                                    v3::CCPressure pressureCC,
                                    v3::CCXAbsolute xAbsoluteCC,
                                    v3::CCYAbsolute yAbsoluteCC,
                                    v3::CCXRelative xRelativeCC,
                                    v3::CCYRelative yRelativeCC,
                                    v4::CVKey keyCV,
                                    v4::MidiOutputDest midiOutputDest);

        static GridElement makeButtonNote (v1::Geometry geometry,
                                           std::uint8_t midiChannel,
                                           std::uint8_t midiGroup,
                                           const Style& style,
                                           bool latched,
                                           v4::Note note,
                                           v4::CVNote cvNote,
                                           v1::Animations animations);

        /** Each pair is (disabled, controller number). */
        static GridElement makeButtonControlChange (v1::Geometry geometry,
                                                    std::uint8_t midiChannel,
                                                    std::uint8_t midiGroup,
                                                    const Style& style,
                                                    bool latched,
                                                    std::pair<bool, std::uint8_t> controller_A,
                                                    std::uint8_t value_A,
                                                    std::pair<bool, std::uint8_t> controller_B,
                                                    std::uint8_t value_B,
                                                    v1::Animations animations);

        static GridElement makeButtonProgramChange (v1::Geometry geometry,
                                                    std::uint8_t midiChannel,
                                                    std::uint8_t midiGroup,
                                                    const Style& style,
                                                    bool latched,
                                                    bool bankOn_A,
                                                    std::uint8_t bankMSB_A,
                                                    std::uint8_t bankLSB_A,
                                                    bool programOn_A,
                                                    std::uint8_t program_A,
                                                    bool bankOn_B,
                                                    std::uint8_t bankMSB_B,
                                                    std::uint8_t bankLSB_B,
                                                    bool programOn_B,
                                                    std::uint8_t program_B,
                                                    v1::Animations animations);

        /** Channel and group are always 0. */
        static GridElement makeButtonControlVoltage (v1::Geometry geometry,
                                                     const Style& style,
                                                     bool latched,
                                                     v4::CVOnOff cvOnOff,
                                                     v1::Animations animations);

        static GridElement makeFader1D (v1::Geometry geometry,
                                        std::uint8_t midiChannel,
                                        std::uint8_t midiGroup,
                                        const Style& style,
                                        v3::CCYAbsolute yAbsoluteCC,
                                        std::uint8_t initialYValue,
                                        v3::CCPressure pressureCC,
                                        v4::CVYAbsolute yAbsoluteCV,
                                        v4::CVPressure pressureCV,
                                        v1::Animations animations,
                                        v4::MidiOutputDest midiOutputDest);

        static GridElement makeFader2D (v1::Geometry geometry,
                                        std::uint8_t midiChannel,
                                        std::uint8_t midiGroup,
                                        const Style& style,
                                        v3::CCXAbsolute xAbsoluteCC,
                                        v3::CCYAbsolute yAbsoluteCC,
                                        std::uint8_t initialXvalue,
                                        std::uint8_t initialYValue,
                                        v3::CCPressure pressureCC,
                                        v4::CVXAbsolute xAbsoluteCV,
                                        v4::CVYAbsolute yAbsoluteCV,
                                        v4::CVPressure pressureCV,
                                        v1::Animations animations,
                                        v4::MidiOutputDest midiOutputDest);

        /** Takes the geometry of the given position from the table; a position
            above 2 is stored as it is, with a geometry whose fields are all 255. */
        static GridElement makeAbletonLaunchpad (v1::GridElement::AbletonLaunchPadAttributes::Position position,
                                                 v1::GridElement::AbletonLaunchPadAttributes::ZoomLevel zoomLevel,
                                                 const v1::GridElement::AbletonLaunchPadAttributes::LaunchpadGeometry& geometries);

        static GridElement makeSequencer (v1::Geometry geometry,
                                          std::uint8_t midiChannel,
                                          std::uint8_t midiGroup,
                                          v4::MidiOutputDest midiOutputDest);

        static GridElement makeAPIZone (v1::Geometry geometry,
                                        std::uint8_t zoneIndex,
                                        std::uint8_t maxNumFingers,
                                        std::uint8_t fingerDataRate);
    };
} // namespace v6
} // namespace data_structure
