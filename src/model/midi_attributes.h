#pragma once

#include <cstdint>

/*  MIDI, gesture and control-voltage records shared by keys, keyboards,
    buttons, faders and footswitches.

    Records reused from older data versions keep the namespace of the version
    that introduced them. Several enumerations live in the scope of a record of
    the first data version; those scope structs only carry the names that the
    version-6 records use, and the fixed-size images of older versions add
    their own members to them. */

namespace data_structure
{
namespace v1
{
    struct Note
    {
        /** Pitch class, 0 C to 11 B. */
        enum class Root : std::uint8_t
        {
            C = 0,
            Cs = 1,
            D = 2,
            Ds = 3,
            E = 4,
            F = 5,
            Fs = 6,
            G = 7,
            Gs = 8,
            A = 9,
            As = 10,
            B = 11
        };
    };

    struct PressureTune
    {
        enum class Tracking : std::uint8_t
        {
        };

        enum class Filter : std::uint8_t
        {
        };
    };

    /** Glissando gesture settings of data versions 1 to 3. */
    struct GlissandoTune
    {
        enum class Filter : std::uint8_t
        {
        };

        enum class Style : std::uint8_t
        {
        };
    };

    struct CCAttributesBase
    {
        enum class Tracking : std::uint8_t
        {
        };

        enum class Filter : std::uint8_t
        {
        };
    };

    struct CC74Tune
    {
        enum class Gesture : std::uint8_t
        {
        };
    };

    struct VibratoTune
    {
        enum class Style : std::uint8_t
        {
        };
    };
} // namespace v1

namespace v3
{
    /** Note-on velocity response. */
    struct VelocityTune
    {
        std::uint8_t disabled : 1 {};
        std::uint8_t intensity : 7 {};

        constexpr bool operator== (const VelocityTune&) const = default;
    };

    /** Note-off (lift) velocity response. */
    struct LiftTune
    {
        std::uint8_t disabled : 1 {};
        std::uint8_t intensity : 7 {};

        constexpr bool operator== (const LiftTune&) const = default;
    };

    struct CCCommon
    {
        /** Response settings of a gesture sent as a controller. */
        struct BaseAttributes
        {
            v1::CCAttributesBase::Tracking tracking : 4 { static_cast<v1::CCAttributesBase::Tracking> (15) };
            v1::CCAttributesBase::Filter filter : 4 {};
            std::uint8_t minValue { 0 };
            std::uint8_t maxValue { 127 };
            std::uint8_t intensity { 127 };
            std::uint8_t smoothing { 0 };

            constexpr bool operator== (const BaseAttributes&) const = default;
        };

        /** Controller number and whether it is sent. */
        struct Controller
        {
            std::uint8_t disabled : 1 {};
            std::uint8_t value : 7 {};

            constexpr bool operator== (const Controller&) const = default;
        };
    };

    /** Pressure sent as a controller (default: controller 59, disabled). */
    struct CCPressure
    {
        CCCommon::BaseAttributes base {};
        CCCommon::Controller controller { 1, 59 };

        constexpr bool operator== (const CCPressure&) const = default;
    };

    /** Horizontal position sent as a controller (default: controller 60, disabled). */
    struct CCXAbsolute
    {
        CCCommon::BaseAttributes base {};
        CCCommon::Controller controller { 1, 60 };

        constexpr bool operator== (const CCXAbsolute&) const = default;
    };

    /** Vertical position sent as a controller (default: controller 61, disabled). */
    struct CCYAbsolute
    {
        CCCommon::BaseAttributes base {};
        CCCommon::Controller controller { 1, 61 };

        constexpr bool operator== (const CCYAbsolute&) const = default;
    };

    /** Horizontal movement from the touch point as a controller (default:
        controller 62, disabled, initial value 63). */
    struct CCXRelative
    {
        CCCommon::BaseAttributes base {};
        CCCommon::Controller controller { 1, 62 };
        std::uint8_t initialValue { 63 };

        constexpr bool operator== (const CCXRelative&) const = default;
    };

    /** Vertical movement from the touch point as a controller (default:
        controller 63, disabled, initial value 63). */
    struct CCYRelative
    {
        CCCommon::BaseAttributes base {};
        CCCommon::Controller controller { 1, 63 };
        std::uint8_t initialValue { 63 };

        constexpr bool operator== (const CCYRelative&) const = default;
    };

    /** CC 74 (timbre) gesture. */
    struct CC74Tune
    {
        CCCommon::BaseAttributes base {};
        std::uint8_t initialValue {};
        v1::CC74Tune::Gesture gesture : 3 {};

        constexpr bool operator== (const CC74Tune&) const = default;
    };
} // namespace v3

namespace v4
{
    /** A note: pitch class and octave in one byte. The default (root 15,
        octave 15) is no note; the note number is root + 12 * baseOctave. */
    struct Note
    {
        v1::Note::Root root : 4 { static_cast<v1::Note::Root> (15) };
        std::uint8_t baseOctave : 4 { 15 };

        constexpr bool operator== (const Note&) const = default;
    };

    /** Where MIDI goes: the USB device port, the USB host port and the two
        MIDI outputs. */
    struct MidiOutputDest
    {
        std::uint8_t usbDevice : 1 {};
        std::uint8_t usbHost : 1 {};
        std::uint8_t midiA : 1 {};
        std::uint8_t midiB : 1 {};

        constexpr bool operator== (const MidiOutputDest&) const = default;
    };

    /** Vibrato (pitch bend) gesture. */
    struct VibratoTune
    {
        std::uint8_t disabled : 1 {};
        v1::VibratoTune::Style style : 7 {};
        std::uint8_t intensity {};
        std::uint8_t smoothing {};
        std::uint8_t pitchBendRange {};

        constexpr bool operator== (const VibratoTune&) const = default;
    };

    /** Glissando (slide) gesture. */
    struct GlissandoTune
    {
        enum class eTuneLocation : std::uint8_t
        {
        };

        std::uint8_t disabled : 1 {};
        std::uint8_t yDisabled : 1 {};
        std::uint8_t retrigger : 1 {};
        eTuneLocation tuneLocation : 1 {};
        std::uint8_t smoothing {};
        std::uint8_t inTuneWidth {};

        constexpr bool operator== (const GlissandoTune&) const = default;
    };

    /** A control-voltage output (0 to 23) and whether it is used. */
    struct CVOutput
    {
        std::uint8_t disabled : 1 { 1 };
        std::uint8_t index : 7 { 0 };

        constexpr bool operator== (const CVOutput&) const = default;
    };

    /** A continuous CV output with the range of its value. */
    struct CVContinuous
    {
        CVOutput output {};
        std::int16_t min {};
        std::int16_t max {};

        constexpr bool operator== (const CVContinuous&) const = default;
    };

    struct CVVelocity
    {
        CVContinuous continuous { {}, -7562, 17644 };

        constexpr bool operator== (const CVVelocity&) const = default;
    };

    struct CVPressure
    {
        CVContinuous continuous { {}, -32768, 32767 };

        constexpr bool operator== (const CVPressure&) const = default;
    };

    struct CVXAbsolute
    {
        CVContinuous continuous { {}, -32768, 32767 };

        constexpr bool operator== (const CVXAbsolute&) const = default;
    };

    struct CVYAbsolute
    {
        CVContinuous continuous { {}, -7562, 17644 };

        constexpr bool operator== (const CVYAbsolute&) const = default;
    };

    struct CVXRelative
    {
        CVContinuous continuous { {}, -32768, 32767 };
        std::int16_t initialValue { 0 };

        constexpr bool operator== (const CVXRelative&) const = default;
    };

    struct CVYRelative
    {
        CVContinuous continuous { {}, -32768, 32767 };
        std::int16_t initialValue { 0 };

        constexpr bool operator== (const CVYRelative&) const = default;
    };

    /** Note output: pitch (1 V per octave) and gate. */
    struct CVNote
    {
        CVOutput output {};
        std::uint8_t gateEnable : 1 { 1 };
        std::uint8_t note1vPerOctEnable : 1 { 1 };

        constexpr bool operator== (const CVNote&) const = default;
    };

    /** Control-voltage outputs of a key. */
    struct CVKey
    {
        CVNote cvNote {};
        CVVelocity velocityCV {};
        CVPressure pressureCV {};
        CVXAbsolute xAbsoluteCV {};
        CVYAbsolute yAbsoluteCV {};
        CVXRelative xRelativeCV {};
        CVYRelative yRelativeCV {};

        constexpr bool operator== (const CVKey&) const = default;
    };

    /** A CV output switched between two values. */
    struct CVOnOff
    {
        CVOutput output {};
        std::int16_t valueOn { 0 };
        std::int16_t valueOff { 0 };

        constexpr bool operator== (const CVOnOff&) const = default;
    };

    /** Scope of the arpeggiator enumerations and limits; the version-6
        arpeggiator record uses them. */
    struct Arpeggiator
    {
        enum class eRate : std::uint8_t
        {
        };

        enum class eStyle : std::uint8_t
        {
        };

        static constexpr std::uint8_t kMinOctave = 0;
        static constexpr std::uint8_t kMaxOctave = 8;
        static constexpr std::uint8_t kMinPressureToVelocity = 0;
        static constexpr std::uint8_t kMaxPressureToVelocity = 100;
    };
} // namespace v4

namespace v5
{
    /** Aftertouch response. The pressure type is kept for the trees; the
        binary image leaves it out. */
    struct PressureTune
    {
        enum class ePressureType : std::uint8_t
        {
        };

        enum class Tracking : std::uint8_t
        {
        };

        std::uint8_t disabled : 1 {};
        ePressureType pressureType : 1 {};
        Tracking tracking : 3 {};
        v1::PressureTune::Filter filter : 3 {};
        std::uint8_t minValue {};
        std::uint8_t maxValue {};
        std::uint8_t intensity {};
        std::uint8_t smoothing {};

        constexpr bool operator== (const PressureTune&) const = default;
    };
} // namespace v5

namespace v6
{
    /** Arpeggiator settings of a keyboard. */
    struct Arpeggiator
    {
        static constexpr std::uint8_t kMinOctave = v4::Arpeggiator::kMinOctave;
        static constexpr std::uint8_t kMaxOctave = v4::Arpeggiator::kMaxOctave;
        static constexpr std::uint8_t kMinPressureToVelocity = v4::Arpeggiator::kMinPressureToVelocity;
        static constexpr std::uint8_t kMaxPressureToVelocity = v4::Arpeggiator::kMaxPressureToVelocity;

        std::uint8_t disabled : 1 { 1 };
        std::uint8_t syncToMidiClock : 1 { 1 };
        std::uint8_t octaves : 5 { 0 };
        v4::Arpeggiator::eRate rate : 4 { static_cast<v4::Arpeggiator::eRate> (3) };
        v4::Arpeggiator::eStyle style : 4 {};
        std::uint8_t pressureToVelocity { 40 };

        constexpr bool operator== (const Arpeggiator&) const = default;
    };
} // namespace v6
} // namespace data_structure
