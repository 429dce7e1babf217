/*
 * Maps raw layout bytes onto named fields without a parsing step. readImage checks the length and
 * copies the bytes into a record; from then on _empty tells whether a slot is in use, and the type
 * field next to a union tells which view of its bytes applies. Small records are nested into
 * styles, elements, keyboards and finally layouts, and templates carry what several versions
 * share. The records depend on the one-byte packing switched on before them, and the
 * static_asserts stop the build when a checked size or offset moves.
 */
#pragma once

#include "model/element_kinds.h"
#include "model/version.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

/*  Fixed-size layout images of data versions 1 to 5.

    Older firmware sends a layout as the byte image of one of these records,
    and the project records of versions 2 to 5 embed them. Every record here is
    byte-exact: packed, little-endian, with bit-fields numbered from bit 0 of
    their byte, so an image is read by copying its bytes into the record.
    Unused slots and unused bytes hold 0xFF.

    The version-6 layout reuses several small records of the older namespaces
    (geometry, colours, CC and CV records, the key attributes of version 5 ...)
    whose in-memory placement is its own business. The byte images therefore
    keep their own byte-exact copies of those records, and of every element
    record whose name the version-6 records already use as a scope
    (v1::GridElement, v1::Keyboard, v1::Style, v4::GridElement,
    v4::Footswitch, v5::GridElement ...), in the nested namespace `image` of
    the version. The layout records and the element records that have no
    version-6 namesake keep their plain names (v1::Layout, v3::GridElement,
    v4::Keyboard ...).
*/

static_assert (std::endian::native == std::endian::little,
               "legacy images are copied byte for byte into little-endian records");

namespace data_structure
{
namespace helpers
{
    /** True when every byte of the array is 0xFF. */
    template <std::size_t N>
    constexpr bool CheckArrayOf0xFF (const std::array<std::uint8_t, N>& bytes) noexcept
    {
        // An empty array (N = 0) gives true, since all_of finds nothing that differs.
        return std::all_of (bytes.begin(), bytes.end(), [] (std::uint8_t b)
                            { return b == 0xFF; });
    }

    /** The bytes of a fixed-size record. */
    template <typename Record>
    std::span<std::uint8_t, sizeof (Record)> bytesOf (Record& record) noexcept
    {
        // Reading or filling a record as plain bytes needs a trivially copyable type. The span is
        // a view, not a copy: writing through it changes the record, and it must not outlive the
        // record.
        static_assert (std::is_trivially_copyable_v<Record>);
        return std::span<std::uint8_t, sizeof (Record)> (reinterpret_cast<std::uint8_t*> (&record), sizeof (Record));
    }

    // Read-only twin for const records; the _empty members are const and so reach their own bytes
    // through this one.
    template <typename Record>
    std::span<const std::uint8_t, sizeof (Record)> bytesOf (const Record& record) noexcept
    {
        static_assert (std::is_trivially_copyable_v<Record>);
        return std::span<const std::uint8_t, sizeof (Record)> (reinterpret_cast<const std::uint8_t*> (&record), sizeof (Record));
    }

    /** Sets every byte of a fixed-size record to 0xFF. */
    template <typename Record>
    void fillWith0xFF (Record& record) noexcept
    {
        static_assert (std::is_trivially_copyable_v<Record>);
        // The fill covers unnamed bits as well as named fields, which _empty depends on because it
        // compares whole bytes. The cast to void* marks the overwrite as intended; GCC can
        // otherwise warn about memset on a class with a user-written constructor, such as a
        // layout.
        std::memset (static_cast<void*> (&record), 0xFF, sizeof (Record));
    }

    /** True when every byte is 0xFF except the one at `skippedOffset`, which
        is not examined. */
    bool allBytes0xFFExcept (std::span<const std::uint8_t> bytes, std::size_t skippedOffset) noexcept;

    /** How the length of an image is checked against its record. */
    enum class ImageLength
    {
        exact, ///< the image must be exactly as long as the record
        atLeast ///< a longer image supplies its first bytes
    };

    // Element records have no constructor, so one that was never filled still holds indeterminate
    // values after a refused read; a freshly constructed layout holds its empty image instead.
    enum class ReadImageResult
    {
        ok,
        tooShort, ///< nothing read: the image ends before the record does
        tooLong ///< nothing read: the image is longer than the record and the rule is exact
    };

    /** Copies an image into a fixed-size record. An image whose length the
        rule refuses is not read at all and the record is left as it was;
        nothing is ever read past the end of the image. */
    template <typename Record>
    [[nodiscard]] ReadImageResult readImage (std::span<const std::uint8_t> image, Record& record, ImageLength rule = ImageLength::exact) noexcept
    {
        static_assert (std::is_trivially_copyable_v<Record>);
        // This test applies under either rule. sizeof (Record) is at least 1, so an empty image,
        // whose data pointer may be null, returns here and does not reach memcpy.
        if (image.size() < sizeof (Record))
            return ReadImageResult::tooShort;
        // For a 7880-byte layout, an image of 7881 bytes gives tooLong under exact, while atLeast
        // copies bytes 0 to 7879 and ignores the last one.
        if (image.size() > sizeof (Record) && rule == ImageLength::exact)
            return ReadImageResult::tooLong;
        // Just the length has been checked. Counts, type codes and bit-fields arrive as they were
        // sent, so whoever reads the record has to check their ranges.
        std::memcpy (static_cast<void*> (&record), image.data(), sizeof (Record));
        return ReadImageResult::ok;
    }
} // namespace helpers

#pragma pack(push, 1)

//==============================================================================
namespace v1::image
{
    // Stored red first: the bytes FF 80 00 are red 255, green 128, blue 0.
    struct Color
    {
        std::uint8_t red;
        std::uint8_t green;
        std::uint8_t blue;
    };

    /** Byte 5 holds the orientation in bits 0-1. */
    struct Geometry
    {
        std::uint8_t xPos;
        std::uint8_t yPos;
        std::uint8_t width;
        std::uint8_t height;
        std::uint8_t priority;
        // Two bits give 0 to 3. The _empty checks of elements and keyboards skip this whole byte,
        // unnamed bits included, so a slot that counts as empty may still carry an orientation.
        std::uint8_t orientation : 2;
        std::uint8_t : 6;
    };

    // One packed byte, then the colour. The byte 0x6A, binary 0110 1010, reads as shape 2 (bits
    // 0-2), coloring 1 (bits 3-4) and speed 3 (bits 5-6). Bit 7 has no name but still counts for
    // _empty.
    struct AnimationEvent
    {
        std::uint8_t shape : 3;
        std::uint8_t coloring : 2;
        std::uint8_t speed : 2;
        std::uint8_t : 1;
        Color color;
    };

    // Three 4-byte events at offsets 0, 4 and 8. These 12 bytes directly follow the geometry in
    // both the element and the keyboard records.
    struct Animations
    {
        AnimationEvent click;
        AnimationEvent slide;
        AnimationEvent release;
    };

    // The root is the low nibble: 0x53 is root 3 with base octave 5. Each half can hold 0 to 15.
    struct Note
    {
        std::uint8_t root : 4;
        std::uint8_t baseOctave : 4;
    };

    // A flag in bit 0 with a 7-bit number above it, a pattern that recurs in the CC, CV and
    // program records. 0xC8 is intensity 100 with the flag clear; 0xFF, as found in an empty slot,
    // is disabled with intensity 127.
    struct VelocityTune
    {
        std::uint8_t disabled : 1;
        std::uint8_t intensity : 7;
    };

    using LiftTune = VelocityTune;

    /** Pressure tune of versions 1 to 4. */
    struct PressureTune
    {
        // Tracking spans bits 1-4 here. The byte 0x4C gives tracking 6 and filter 2, whereas the
        // version 5 record reads tracking 3 from the same byte, so the two are not interchangeable
        // although both take 5 bytes.
        std::uint8_t disabled : 1;
        std::uint8_t tracking : 4;
        std::uint8_t filter : 3;
        std::uint8_t minValue;
        std::uint8_t maxValue;
        std::uint8_t intensity;
        std::uint8_t smoothing;
    };

    /** Vibrato tune of versions 1 to 3. */
    struct VibratoTune
    {
        // The style takes the seven bits above the flag. Versions 4 and 5 keep these three bytes
        // as they are and append a fourth.
        std::uint8_t disabled : 1;
        std::uint8_t style : 7;
        std::uint8_t intensity;
        std::uint8_t smoothing;
    };

    /** Glissando tune of versions 1 to 3. */
    struct GlissandoTune
    {
        // Filter is bits 2-4 and style bits 5-7: 0x4C is filter 3 and style 2 with both disable
        // flags clear.
        std::uint8_t disabled : 1;
        std::uint8_t yDisabled : 1;
        std::uint8_t filter : 3;
        std::uint8_t style : 3;
        std::uint8_t pitchBendRange;
        std::uint8_t smoothing;
    };

    // Five bytes at the front of CCAbsolute, CCRelative and CC74Tune. Tracking and filter share
    // byte 0, a nibble each, so tracking 3 with filter 2 is 0x23.
    struct CCAttributesBase
    {
        std::uint8_t tracking : 4;
        std::uint8_t filter : 4;
        std::uint8_t minValue;
        std::uint8_t maxValue;
        std::uint8_t intensity;
        std::uint8_t smoothing;

        // Compares member by member. The defaulted comparisons of CCAbsolute and CCRelative call
        // this one and would be deleted without it.
        bool operator== (const CCAttributesBase&) const = default;
    };

    // The byte is the controller number times 2, plus the flag: controller 74 is 0x94 when enabled
    // and 0x95 when disabled.
    struct CCController
    {
        std::uint8_t disabled : 1;
        std::uint8_t value : 7;

        bool operator== (const CCController&) const = default;
    };

    // Attributes at bytes 0-4, controller at 5. The pressure, X and Y names are aliases of this
    // one type, so the compiler will not notice when one is passed for another.
    struct CCAbsolute
    {
        CCAttributesBase base;
        CCController controller;

        bool operator== (const CCAbsolute&) const = default;
    };

    // Begins with the same 6 bytes as CCAbsolute and adds the initial value at byte 6. The extra
    // byte shifts what follows: in the 88-byte element xRelativeCC starts at 30 and yRelativeCC at
    // 37.
    struct CCRelative
    {
        CCAttributesBase base;
        CCController controller;
        std::uint8_t initialValue;

        bool operator== (const CCRelative&) const = default;
    };

    using CCPressure = CCAbsolute;
    using CCXAbsolute = CCAbsolute;
    using CCYAbsolute = CCAbsolute;
    using CCXRelative = CCRelative;
    using CCYRelative = CCRelative;

    // Also 7 bytes, but without a controller byte: the initial value moves up to byte 5, and byte
    // 6 holds the gesture, 0 to 7, in its low three bits.
    struct CC74Tune
    {
        CCAttributesBase base;
        std::uint8_t initialValue;
        std::uint8_t gesture : 3;
        std::uint8_t : 5;
    };

    /** Scale of version 1: the 16-bit pitch-class mask, one unused byte, then
        the start note and the line offset. */
    struct Scale
    {
        // Low byte first, so the bytes B5 0A are the mask 0x0AB5.
        std::uint16_t name;
        std::uint8_t unused;
        // 0x57 is start note 7 and line offset 5. Version 2 uses this byte and the one before it
        // for two separate line offsets and moves the start note to byte 16 of the keyboard
        // attributes.
        std::uint8_t startNote : 4;
        std::uint8_t lineOffset : 4;
    };

    // A bit-field group that outgrows its byte stops the build here, close to its cause, rather
    // than in the checks of the larger records built from these.
    static_assert (sizeof (Color) == 3 && sizeof (Geometry) == 6 && sizeof (AnimationEvent) == 4);
    static_assert (sizeof (Animations) == 12 && sizeof (Note) == 1 && sizeof (VelocityTune) == 1);
    static_assert (sizeof (PressureTune) == 5 && sizeof (VibratoTune) == 3 && sizeof (GlissandoTune) == 3);
    static_assert (sizeof (CCAttributesBase) == 5 && sizeof (CCAbsolute) == 6 && sizeof (CCRelative) == 7);
    static_assert (sizeof (CC74Tune) == 7 && sizeof (Scale) == 4);
} // namespace v1::image

//==============================================================================
namespace detail
{
    /** 16-byte style of versions 1 to 5: 13 property bytes laid out by the
        style type, the intensity change, then the type. */
    template <int DataVersion>
    struct LegacyStyle
    {
        using Color = v1::image::Color;

        using Type = detail::StyleKinds::Type;

        // Property records start at byte 0 of the style and cover part of the 13 property bytes: 3
        // here, 10 for Fader2DProperties. Bytes past the end of a record have no named field under
        // that style type.
        struct SolidColorProperties
        {
            Color color;
        };
        struct LinearGradientProperties
        {
            Color startColor;
            Color endColor;
            // Signed, so -128 to 127: the byte 0xF6 is -10.
            std::int8_t gradientAngle;
            std::uint8_t gradientCurve;
        };
        using SequencerGradientProperties = LinearGradientProperties;
        // There is no angle, so the curve lies at byte 6, where the linear gradient has its angle.
        // Reading through the wrong view takes one for the other.
        struct CircularGradientProperties
        {
            Color centerColor;
            Color edgeColor;
            std::uint8_t gradientCurve;
        };
        using RectangularGradientProperties = CircularGradientProperties;
        // Has the same shape as ButtonCenterFillProperties, with the edge colour first and the
        // width at byte 6; what differs is the meaning of the second colour.
        struct EdgeColorProperties
        {
            Color edgeColor;
            Color backgroundColor;
            std::uint8_t edgeWidth;
        };
        // Bar, edge and background lie at 0, 3 and 6. Fader2DProperties begins with the same 9
        // bytes and adds the off-zone intensity at byte 9.
        struct Fader1DProperties
        {
            Color barColor;
            Color edgeColor;
            Color backgroundColor;
        };
        struct Fader2DProperties
        {
            Color barColor;
            Color edgeColor;
            Color backgroundColor;
            std::uint8_t offZoneIntensity;
        };
        struct ButtonDualIntensityProperties
        {
            Color baseColor;
            std::uint8_t disabledIntensity;
        };
        // The disabled colour comes first. Swapping the two members would keep the size at 6 and
        // pass the static_asserts, yet exchange the colours of the images read.
        struct ButtonDualColorProperties
        {
            Color disabledColor;
            Color enabledColor;
        };
        struct ButtonCenterFillProperties
        {
            Color edgeColor;
            Color centerColor;
            std::uint8_t edgeWidth;
        };

        // Overlapping views of the same bytes; the type at byte 15 tells which one applies. The
        // bytes array sets the size: the largest named view has 10 bytes, so without the array
        // intensityChange would slide from offset 13 to 10.
        union Properties
        {
            std::array<std::uint8_t, 13> bytes;
            SolidColorProperties solidColor;
            LinearGradientProperties linearGradient;
            SequencerGradientProperties sequencerGradient;
            CircularGradientProperties circularGradient;
            RectangularGradientProperties rectangularGradient;
            EdgeColorProperties edgeColor;
            Fader1DProperties fader1D;
            Fader2DProperties fader2D;
            ButtonDualIntensityProperties buttonDualIntensity;
            ButtonDualColorProperties buttonDualColor;
            ButtonCenterFillProperties buttonCenterFill;
        };

        // A signed amount and an unsigned time: in an empty style they read as -1 and 255.
        struct IntensityChange
        {
            std::int8_t value;
            std::uint8_t time;
        };

        Properties properties;
        IntensityChange intensityChange;
        // Has to be one byte wide for the total of 16. _empty passes 16 as the offset to skip, one
        // past the last index, so no byte is left out, unlike in the elements and keyboards.
        Type type;

        /** All 16 bytes 0xFF. */
        bool _empty() const noexcept { return helpers::allBytes0xFFExcept (helpers::bytesOf (*this), sizeof (*this)); }
    };
} // namespace detail

namespace v1::image
{
    using Style = detail::LegacyStyle<1>;
    // Checked outside the template because a class is still incomplete inside its own body, where
    // sizeof cannot be applied to it. The 13 property bytes and 2 intensity bytes put the type at
    // 15.
    static_assert (sizeof (Style) == 16 && offsetof (Style, intensityChange) == 13 && offsetof (Style, type) == 15);
} // namespace v1::image

namespace v3
{
    using Style = detail::LegacyStyle<3>;
    // Same layout as the version 1 style but a distinct type, since the version number is a
    // template argument. The elements and keyboards of versions 4 and 5 use this style too.
    static_assert (sizeof (Style) == 16 && offsetof (Style, intensityChange) == 13 && offsetof (Style, type) == 15);
} // namespace v3

//==============================================================================
namespace detail
{
    /** 88-byte grid element of versions 1 to 3. */
    template <int DataVersion, typename StyleRecord>
    struct GridElement88
    {
        using Type = detail::GridElementKinds::Type;

        // The largest view, 45 bytes. Keyboards begin with the same record, followed by 8 unused
        // bytes, so their type byte falls on 53 just as it does in a grid element.
        struct KeyAttributes
        {
            // Channel in the low nibble, group in the high one: 0x29 is channel 9, group 2. The
            // button, fader and sequencer records start with the same byte.
            std::uint8_t midiChannel : 4;
            std::uint8_t midiGroup : 4;
            v1::image::Note note;
            v1::image::VelocityTune velocityTune;
            v1::image::LiftTune liftTune;
            v1::image::PressureTune pressureTune;
            v1::image::VibratoTune vibratoTune;
            v1::image::CCPressure pressureCC;
            v1::image::CCXAbsolute xAbsoluteCC;
            v1::image::CCYAbsolute yAbsoluteCC;
            v1::image::CCXRelative xRelativeCC;
            v1::image::CCYRelative yRelativeCC;
            // Bit 0 of byte 44, the last one of this record. The seven unnamed bits above it must
            // be set for the element to count as empty.
            std::uint8_t activateSameKeys : 1;
            std::uint8_t : 7;
        };

        // Each button kind is a separate view of the element's union here, while versions 4 and 5
        // have a single button view with a kind byte of its own.
        struct ButtonNoteAttributes
        {
            std::uint8_t midiChannel : 4;
            std::uint8_t midiGroup : 4;
            std::uint8_t latched;
            v1::image::Note note;
        };

        // Two controller and value pairs, A at bytes 2-3 and B at bytes 4-5. Each controller has
        // its own flag in bit 0, so one pair can be disabled while the other stays in use.
        struct ButtonControlChangeAttributes
        {
            std::uint8_t midiChannel : 4;
            std::uint8_t midiGroup : 4;
            std::uint8_t latched;
            std::uint8_t controller_A_disabled : 1;
            std::uint8_t controller_A : 7;
            std::uint8_t value_A;
            std::uint8_t controller_B_disabled : 1;
            std::uint8_t controller_B : 7;
            std::uint8_t value_B;
        };

        // Bank MSB, bank LSB and program take bytes 2-4 for A and 5-7 for B, each a 7-bit number
        // above its own flag, so program 10 is stored as 0x14. Versions 4 and 5 arrange these
        // numbers differently in 6 bytes, so a conversion has to go field by field.
        struct ButtonProgramChangeAttributes
        {
            std::uint8_t midiChannel : 4;
            std::uint8_t midiGroup : 4;
            std::uint8_t latched;
            std::uint8_t bankMSB_A_disabled : 1;
            std::uint8_t bankMSB_A : 7;
            std::uint8_t bankLSB_A_disabled : 1;
            std::uint8_t bankLSB_A : 7;
            std::uint8_t program_A_disabled : 1;
            std::uint8_t program_A : 7;
            std::uint8_t bankMSB_B_disabled : 1;
            std::uint8_t bankMSB_B : 7;
            std::uint8_t bankLSB_B_disabled : 1;
            std::uint8_t bankLSB_B : 7;
            std::uint8_t program_B_disabled : 1;
            std::uint8_t program_B : 7;
        };

        // The initial value stands between the two CC records, at byte 7; the pressure record
        // takes bytes 8 to 13.
        struct Fader1DAttributes
        {
            std::uint8_t midiChannel : 4;
            std::uint8_t midiGroup : 4;
            v1::image::CCYAbsolute yAbsoluteCC;
            std::uint8_t initialYValue;
            v1::image::CCPressure pressureCC;
        };

        // Both initial values come after both absolute records: X at byte 13, Y at 14, then the
        // pressure record from 15 to 20.
        struct Fader2DAttributes
        {
            std::uint8_t midiChannel : 4;
            std::uint8_t midiGroup : 4;
            v1::image::CCXAbsolute xAbsoluteCC;
            v1::image::CCYAbsolute yAbsoluteCC;
            std::uint8_t initialXValue;
            std::uint8_t initialYValue;
            v1::image::CCPressure pressureCC;
        };

        // This record and APIZoneAttributes have no channel byte and start straight with their own
        // fields, so byte 0 of the union cannot be taken for channel and group without looking at
        // the type.
        struct AbletonLaunchPadAttributes
        {
            std::uint8_t position;
            std::uint8_t zoomLevel;
        };

        struct APIZoneAttributes
        {
            std::uint8_t zoneIndex;
            std::uint8_t maxNumFingers;
            std::uint8_t fingerDataRate;
        };

        struct SequencerAttributes
        {
            std::uint8_t midiChannel : 4;
            std::uint8_t midiGroup : 4;
        };

        // The bytes array fixes the size at 53, 8 more than the key view needs. The type that
        // selects the view comes after the union, so its offset depends on this size.
        union Attributes
        {
            std::array<std::uint8_t, 53> bytes;
            KeyAttributes key;
            ButtonNoteAttributes buttonNote;
            ButtonControlChangeAttributes buttonControlChange;
            ButtonProgramChangeAttributes buttonProgramChange;
            Fader1DAttributes fader1D;
            Fader2DAttributes fader2D;
            AbletonLaunchPadAttributes launchPad;
            APIZoneAttributes apiZone;
            SequencerAttributes sequencer;
        };

        Attributes attributes;
        Type type;
        v1::image::Geometry geometry;
        v1::image::Animations animations;
        StyleRecord style;

        // The geometry begins at 54 and its orientation is 5 bytes in: 54 + 5 = 59. The number is
        // written out, so it must change together with anything placed before the geometry. An
        // element of 0xFF bytes with 0x00 at offset 59 still counts as empty.
        static constexpr std::size_t kOrientationOffset = 59;

        /** All bytes 0xFF; the orientation byte of the geometry is not examined. */
        bool _empty() const noexcept { return helpers::allBytes0xFFExcept (helpers::bytesOf (*this), kOrientationOffset); }

        // The nested records are complete at this point, so their sizes can be checked in the
        // template itself, for each version that instantiates it.
        static_assert (sizeof (KeyAttributes) == 45 && sizeof (ButtonNoteAttributes) == 3);
        static_assert (sizeof (ButtonControlChangeAttributes) == 6 && sizeof (ButtonProgramChangeAttributes) == 8);
        static_assert (sizeof (Fader1DAttributes) == 14 && sizeof (Fader2DAttributes) == 21);
        static_assert (sizeof (AbletonLaunchPadAttributes) == 2 && sizeof (APIZoneAttributes) == 3);
        static_assert (sizeof (Attributes) == 53);
    };

    /** Key styles of a keyboard: one per pitch class, one per scale degree,
        one for notes outside the scale (384 bytes). */
    template <typename StyleRecord>
    struct LegacyKeyStyles
    {
        // chroma takes bytes 0-191, scale 192-367 and offScale 368-383. At 16 bytes a style,
        // scale[2] starts at 192 + 32 = 224.
        std::array<StyleRecord, 12> chroma;
        std::array<StyleRecord, 11> scale;
        StyleRecord offScale;
    };

    /** 480-byte keyboard of versions 1 and 2. */
    template <int DataVersion, typename KeyboardAttributes>
    struct Keyboard480
    {
        using Type = detail::KeyboardKinds::Type;

        using KeyAttributes = typename GridElement88<1, v1::image::Style>::KeyAttributes;
        using Attributes = KeyboardAttributes;
        using KeyStyles = LegacyKeyStyles<v1::image::Style>;

        // Versions 1 and 2 both take their key attributes and key styles from version 1; the two
        // keyboards differ just in the Attributes record.
        KeyAttributes keyAttributes;
        // Fills the gap from 45 to 53, so that type, geometry and animations have the same offsets
        // as in the 88-byte element.
        std::array<std::uint8_t, 8> unused1;
        Type type;
        v1::image::Geometry geometry;
        v1::image::Animations animations;
        // Has to be 24 bytes long for the key styles to start at 96; both records used here are
        // checked for that size.
        Attributes attributes;
        KeyStyles keyStyles;

        // Again 54 + 5, because the first 72 bytes are divided up as in the grid element.
        static constexpr std::size_t kOrientationOffset = 59;

        /** All bytes 0xFF; the orientation byte of the geometry is not examined. */
        bool _empty() const noexcept { return helpers::allBytes0xFFExcept (helpers::bytesOf (*this), kOrientationOffset); }
    };
} // namespace detail

namespace v1::image
{
    using GridElement = detail::GridElement88<1, Style>;

    // The scale takes bytes 0-3, the key size 4 and 5, the glissando tune 6-8, the CC74 tune 9-15
    // and the flags 16; seven unused bytes complete the 24.
    struct KeyboardAttributesV1
    {
        Scale scale;
        std::uint8_t keyWidth;
        std::uint8_t keyHeight;
        GlissandoTune glissandoTune;
        CC74Tune cc74Tune;
        // In this byte 0x05 means octaveFixed and mpeEnabled. mpeMasterChannel is a single bit, so
        // it picks between two values and cannot hold a channel number.
        std::uint8_t octaveFixed : 1;
        std::uint8_t chromaNotesShown : 1;
        std::uint8_t mpeEnabled : 1;
        std::uint8_t mpeMasterChannel : 1;
        std::uint8_t : 4;
        std::array<std::uint8_t, 7> unused;
    };

    using Keyboard = detail::Keyboard480<1, KeyboardAttributesV1>;

    // The offsets add up as 53 attribute bytes, 1 type, 6 geometry and 12 animation bytes, which
    // makes 72; the 16 style bytes end the element at 88.
    static_assert (sizeof (GridElement) == 88);
    static_assert (offsetof (GridElement, type) == 53 && offsetof (GridElement, geometry) == 54);
    static_assert (offsetof (GridElement, animations) == 60 && offsetof (GridElement, style) == 72);
    static_assert (offsetof (GridElement::KeyAttributes, pressureTune) == 4 && offsetof (GridElement::KeyAttributes, vibratoTune) == 9);
    static_assert (offsetof (GridElement::KeyAttributes, pressureCC) == 12 && offsetof (GridElement::KeyAttributes, xAbsoluteCC) == 18);
    static_assert (offsetof (GridElement::KeyAttributes, yAbsoluteCC) == 24 && offsetof (GridElement::KeyAttributes, xRelativeCC) == 30);
    static_assert (offsetof (GridElement::KeyAttributes, yRelativeCC) == 37);
    static_assert (offsetof (GridElement::Fader2DAttributes, initialXValue) == 13 && offsetof (GridElement::Fader2DAttributes, pressureCC) == 15);
    static_assert (sizeof (KeyboardAttributesV1) == 24 && offsetof (KeyboardAttributesV1, glissandoTune) == 6);
    static_assert (offsetof (KeyboardAttributesV1, cc74Tune) == 9);
    // 72 leading bytes, 24 of attributes and 384 of key styles make 480.
    static_assert (sizeof (Keyboard) == 480 && offsetof (Keyboard, type) == 53 && offsetof (Keyboard, geometry) == 54);
    static_assert (offsetof (Keyboard, animations) == 60 && offsetof (Keyboard, attributes) == 72 && offsetof (Keyboard, keyStyles) == 96);
    static_assert (offsetof (Keyboard::KeyStyles, scale) == 192 && offsetof (Keyboard::KeyStyles, offScale) == 368);
} // namespace v1::image

//==============================================================================
namespace v2
{
    /** Scale of versions 2 to 5: the 16-bit pitch-class mask. */
    struct Scale
    {
        // Two bytes against the four of version 1. The keyboard attributes use the two bytes
        // gained for the line offsets, so the key width stays at byte 4.
        std::uint16_t name;
    };

    /** Keyboard attributes of version 2 (24 bytes). The line-offset unit at
        byte 2 keeps the semitones offset in bits 2-7 and the degrees offset
        in bits 10-15. */
    struct KeyboardAttributesV2
    {
        Scale scale;
        // The bytes 14 0C hold semitones 0x14 >> 2 = 5 and degrees 0x0C >> 2 = 3. Dropping one of
        // the unnamed bit pairs would shift an offset to other bits while the size stayed the
        // same, and no static_assert would notice.
        std::uint8_t : 2;
        std::uint8_t semitonesLineOffset : 6;
        std::uint8_t : 2;
        std::uint8_t degreesLineOffset : 6;
        std::uint8_t keyWidth;
        std::uint8_t keyHeight;
        v1::image::GlissandoTune glissandoTune;
        v1::image::CC74Tune cc74Tune;
        std::uint8_t octaveFixed : 1;
        std::uint8_t chromaNotesShown : 1;
        std::uint8_t mpeEnabled : 1;
        std::uint8_t mpeMasterChannel : 1;
        // Shares byte 16 with the flags: 0x74 is start note 7 with mpeEnabled set. In version 1
        // these four bits have no name.
        std::uint8_t startNote : 4;
        std::array<std::uint8_t, 7> unused;
    };

    using Keyboard = detail::Keyboard480<2, KeyboardAttributesV2>;

    static_assert (sizeof (Scale) == 2);
    // Key size, glissando tune and CC74 tune keep their version 1 offsets; the two attribute
    // records differ in bytes 2-3 and in the upper half of byte 16.
    static_assert (sizeof (KeyboardAttributesV2) == 24 && offsetof (KeyboardAttributesV2, keyWidth) == 4);
    static_assert (offsetof (KeyboardAttributesV2, glissandoTune) == 6 && offsetof (KeyboardAttributesV2, cc74Tune) == 9);
    static_assert (sizeof (Keyboard) == 480);
} // namespace v2

//==============================================================================
namespace v3
{
    using PressureTune = v1::image::PressureTune;
    using VibratoTune = v1::image::VibratoTune;
    using GlissandoTune = v1::image::GlissandoTune;

    using GridElement = detail::GridElement88<3, Style>;

    /** 480-byte keyboard of version 3. */
    struct Keyboard
    {
        using Type = v1::image::Keyboard::Type;
        using KeyAttributes = GridElement::KeyAttributes;

        // Starts with the same 24 bytes as version 2, but the key styles now belong to the
        // attributes, where the pixel canvas view overlaps them. At 72 + 24 = 96 they are still
        // where versions 1 and 2 have them.
        struct KeyboardAttributes
        {
            using KeyStyles = detail::LegacyKeyStyles<Style>;

            v2::Scale scale;
            std::uint8_t : 2;
            std::uint8_t semitonesLineOffset : 6;
            std::uint8_t : 2;
            std::uint8_t degreesLineOffset : 6;
            std::uint8_t keyWidth;
            std::uint8_t keyHeight;
            GlissandoTune glissandoTune;
            v1::image::CC74Tune cc74Tune;
            std::uint8_t octaveFixed : 1;
            std::uint8_t chromaNotesShown : 1;
            std::uint8_t mpeEnabled : 1;
            std::uint8_t mpeMasterChannel : 1;
            std::uint8_t startNote : 4;
            std::array<std::uint8_t, 7> unused;
            KeyStyles keyStyles;
        };

        // Uses 4 bytes; the other 404 of the union have no named field under this view.
        struct PixelCanvasAttributes
        {
            GlissandoTune glissandoTune;
            // The flag order is not that of the keyboard: chromaNotesShown is absent, so the flags
            // after it sit one bit lower. The value 0x02 is mpeEnabled here but chromaNotesShown
            // in KeyboardAttributes.
            std::uint8_t octaveFixed : 1;
            std::uint8_t mpeEnabled : 1;
            std::uint8_t mpeMasterChannel : 1;
            std::uint8_t : 5;
        };

        // The keyboard view fills the union completely, 24 + 384 = 408 bytes, so no spare bytes
        // are left behind it.
        union Attributes
        {
            std::array<std::uint8_t, 408> bytes;
            KeyboardAttributes keyboard;
            PixelCanvasAttributes pixelCanvas;
        };

        KeyAttributes keyAttributes;
        std::array<std::uint8_t, 8> unused1;
        Type type;
        v1::image::Geometry geometry;
        v1::image::Animations animations;
        Attributes attributes;

        // Still 54 + 5: the key attributes and the gap behind them have kept their sizes of 45 and
        // 8 bytes.
        static constexpr std::size_t kOrientationOffset = 59;

        /** All bytes 0xFF; the orientation byte of the geometry is not examined. */
        bool _empty() const noexcept { return helpers::allBytes0xFFExcept (helpers::bytesOf (*this), kOrientationOffset); }
    };

    static_assert (sizeof (GridElement) == 88);
    static_assert (sizeof (Keyboard::KeyboardAttributes) == 408 && offsetof (Keyboard::KeyboardAttributes, keyStyles) == 24);
    static_assert (sizeof (Keyboard::PixelCanvasAttributes) == 4 && sizeof (Keyboard::Attributes) == 408);
    static_assert (sizeof (Keyboard) == 480 && offsetof (Keyboard, type) == 53 && offsetof (Keyboard, attributes) == 72);
} // namespace v3

//==============================================================================
namespace v4::image
{
    using Note = v1::image::Note;

    // One bit for each output, so several can be set together: 0x05 is the USB device and MIDI A.
    struct MidiOutputDest
    {
        std::uint8_t usbDevice : 1;
        std::uint8_t usbHost : 1;
        std::uint8_t midiA : 1;
        std::uint8_t midiB : 1;
        std::uint8_t : 4;
    };

    // An all-0xFF byte reads as disabled with index 127; index 3 with the flag clear is 0x06.
    struct CVOutput
    {
        std::uint8_t disabled : 1;
        std::uint8_t index : 7;
    };

    // min lies at byte 1 and max at byte 3, odd offsets that are not aligned for int16_t, so copy
    // the values out instead of forming pointers to them. They are stored low byte first: 0C FE is
    // -500.
    struct CVContinuous
    {
        CVOutput output;
        std::int16_t min;
        std::int16_t max;
    };

    // Has the size and field types of CVContinuous, with the on value before the off value.
    // Nothing checks that order, so swapping the members would go unnoticed by the build.
    struct CVOnOff
    {
        CVOutput output;
        std::int16_t valueOn;
        std::int16_t valueOff;
    };

    // Carries no voltage values, just the output byte and a flag byte, where 0x03 sets both the
    // gate and the note output.
    struct CVNote
    {
        CVOutput output;
        std::uint8_t gateEnable : 1;
        std::uint8_t note1vPerOctEnable : 1;
        std::uint8_t : 6;
    };

    // A plain wrapper that adds no bytes; its fields are reached through continuous, in the same
    // way as in CVRelative.
    struct CVAbsolute
    {
        CVContinuous continuous;
    };

    // The initial value follows the range at byte 5 and brings the record to 7 bytes.
    struct CVRelative
    {
        CVContinuous continuous;
        std::int16_t initialValue;
    };

    using CVVelocity = CVAbsolute;
    using CVPressure = CVAbsolute;
    using CVXAbsolute = CVAbsolute;
    using CVYAbsolute = CVAbsolute;
    using CVXRelative = CVRelative;
    using CVYRelative = CVRelative;

    // The size is 2 + 4 x 5 + 2 x 7 = 36 bytes. The four absolute records are one and the same
    // type, so exchanging two of them would compile if the offsets were not checked by name below.
    struct CVKey
    {
        CVNote cvNote;
        CVVelocity velocityCV;
        CVPressure pressureCV;
        CVXAbsolute xAbsoluteCV;
        CVYAbsolute yAbsoluteCV;
        CVXRelative xRelativeCV;
        CVYRelative yRelativeCV;
    };

    /** Vibrato tune of versions 4 and 5. */
    struct VibratoTune
    {
        // The first three bytes match versions 1 to 3. The pitch bend range at byte 3 is an
        // addition to this record; the older versions have such a field in the glissando tune.
        std::uint8_t disabled : 1;
        std::uint8_t style : 7;
        std::uint8_t intensity;
        std::uint8_t smoothing;
        std::uint8_t pitchBendRange;
    };

    /** Glissando tune of versions 4 and 5. */
    struct GlissandoTune
    {
        // Three bytes like the older record, but read differently: bits 2 and 3 belonged to the
        // filter there, and byte 1, now the smoothing, was the pitch bend range.
        std::uint8_t disabled : 1;
        std::uint8_t yDisabled : 1;
        std::uint8_t retrigger : 1;
        std::uint8_t tuneLocation : 1;
        std::uint8_t : 4;
        std::uint8_t smoothing;
        std::uint8_t inTuneWidth;
    };

    // Byte 0 is a flag below 7 bits of octaves. Byte 1 is two nibbles with the rate in the low
    // one: 0x31 is rate 1, style 3.
    struct Arpeggiator
    {
        std::uint8_t disabled : 1;
        std::uint8_t octaves : 7;
        std::uint8_t rate : 4;
        std::uint8_t style : 4;
        std::uint8_t pressureToVelocity;
    };

    /** Button kinds of versions 4 and 5, also used by footswitches 0 to 3. */
    struct ButtonNoteAttributes
    {
        // Channel and latch are not part of the kinds from here on. The enclosing button or
        // footswitch holds them in front of its union, which lets both share these records.
        Note note;
        CVNote cvNote;
    };

    // Equals bytes 2-5 of the older record, whose channel and latch bytes are gone. Controller 7
    // with its flag clear is again 0x0E.
    struct ButtonControlChangeAttributes
    {
        std::uint8_t controller_A_disabled : 1;
        std::uint8_t controller_A : 7;
        std::uint8_t value_A;
        std::uint8_t controller_B_disabled : 1;
        std::uint8_t controller_B : 7;
        std::uint8_t value_B;
    };

    /** Six bytes read as one 48-bit little-endian unit. */
    struct ButtonProgramChangeAttributes
    {
        // Set A runs over bits 0-22: bank flag 0, MSB 1-7, LSB 8-14, program flag 15, program
        // 16-22. Bank MSB 1, LSB 2 and program 5 with the flags clear give the bytes 02 02 05.
        std::uint8_t bankInvalid_A : 1;
        std::uint8_t bankMSB_A : 7;
        std::uint8_t bankLSB_A : 7;
        std::uint8_t program_A_disabled : 1;
        std::uint8_t program_A : 7;
        // Set B does not repeat the pattern of A. Its bank flag is the top bit of byte 2, above
        // program A, so program 5 in A with this flag set makes that byte 0x85, and the MSB of B
        // starts on a byte boundary at bit 24.
        std::uint8_t bankInvalid_B : 1;
        std::uint8_t bankMSB_B : 7;
        // Bit 31 is filler that lets bankLSB_B begin at byte 4 and puts the program flag at bit
        // 39. The filler after program_B completes byte 5.
        std::uint8_t : 1;
        std::uint8_t bankLSB_B : 7;
        std::uint8_t program_B_disabled : 1;
        std::uint8_t program_B : 7;
        std::uint8_t : 1;
    };

    struct ButtonControlVoltageAttributes
    {
        CVOnOff cvOnOff;
    };

    // Without packing, the 16-bit members would be aligned to even offsets, CVContinuous would
    // grow from 5 to 6 bytes, and the fields behind it in keys, faders and footswitches would
    // move.
    static_assert (sizeof (MidiOutputDest) == 1 && sizeof (CVOutput) == 1 && sizeof (CVContinuous) == 5);
    static_assert (sizeof (CVOnOff) == 5 && sizeof (CVNote) == 2 && sizeof (CVRelative) == 7 && sizeof (CVKey) == 36);
    static_assert (offsetof (CVKey, velocityCV) == 2 && offsetof (CVKey, pressureCV) == 7 && offsetof (CVKey, xAbsoluteCV) == 12);
    static_assert (offsetof (CVKey, yAbsoluteCV) == 17 && offsetof (CVKey, xRelativeCV) == 22 && offsetof (CVKey, yRelativeCV) == 29);
    static_assert (sizeof (VibratoTune) == 4 && sizeof (GlissandoTune) == 3 && sizeof (Arpeggiator) == 3);
    static_assert (sizeof (ButtonNoteAttributes) == 3 && sizeof (ButtonControlChangeAttributes) == 4);
    static_assert (sizeof (ButtonProgramChangeAttributes) == 6 && sizeof (ButtonControlVoltageAttributes) == 5);
} // namespace v4::image

namespace v5::image
{
    /** Pressure tune of version 5: the pressure type takes bit 1 and the
        tracking shrinks to bits 2-4. */
    struct PressureTune
    {
        // The filter stays in bits 5-7 and the four bytes after this one are unchanged, but
        // tracking now reaches 7 instead of 15. A version 4 byte of 0x0C, tracking 6, would read
        // here as pressure type 0 and tracking 3.
        std::uint8_t disabled : 1;
        std::uint8_t pressureType : 1;
        std::uint8_t tracking : 3;
        std::uint8_t filter : 3;
        std::uint8_t minValue;
        std::uint8_t maxValue;
        std::uint8_t intensity;
        std::uint8_t smoothing;
    };

    // Must match the size of the version 1 record, because GridElement120 takes either of them at
    // the same place.
    static_assert (sizeof (PressureTune) == 5);
} // namespace v5::image

namespace detail
{
    /** Button attributes of versions 4 and 5, one record for both versions. */
    struct ButtonAttributes120
    {
        // The fixed underlying type keeps this one byte wide and lets it hold values that have no
        // name here, such as the 0xFF of an empty element.
        enum eType : std::uint8_t
        {
            note = 0,
            controlChange = 1,
            programChange = 2,
            controlVoltage = 3
        };

        using ButtonNoteAttributes = v4::image::ButtonNoteAttributes;
        using ButtonControlChangeAttributes = v4::image::ButtonControlChangeAttributes;
        using ButtonProgramChangeAttributes = v4::image::ButtonProgramChangeAttributes;
        using ButtonControlVoltageAttributes = v4::image::ButtonControlVoltageAttributes;

        // There is no byte array here: the size comes from the largest kind, the 6-byte program
        // change. A larger kind would change the size of the button record and fail the check
        // below.
        union Attributes
        {
            ButtonNoteAttributes note;
            ButtonControlChangeAttributes controlChange;
            ButtonProgramChangeAttributes programChange;
            ButtonControlVoltageAttributes controlVoltage;
        };

        // Four header bytes precede the kind: destination, channel and group, latch, kind code.
        // The latch has a whole byte here, while a footswitch gives it one bit.
        v4::image::MidiOutputDest midiOutputDest;
        std::uint8_t midiChannel : 4;
        std::uint8_t midiGroup : 4;
        std::uint8_t latched;
        eType type;
        Attributes attributes;
    };

    static_assert (sizeof (ButtonAttributes120) == 10 && offsetof (ButtonAttributes120, attributes) == 4);

    /** 120-byte grid element of versions 4 and 5. */
    template <int DataVersion, typename PressureTuneRecord>
    struct GridElement120
    {
        using Type = typename GridElement88<3, v3::Style>::Type;

        // The 45-byte key record of versions 1 to 3 grown to 83: a destination byte in front, one
        // more byte in the vibrato tune and 36 bytes of CV records at the end. Fields have moved
        // accordingly, for example pressureCC from 12 to 14.
        struct KeyAttributes
        {
            v4::image::MidiOutputDest midiOutputDest;
            std::uint8_t midiChannel : 4;
            std::uint8_t midiGroup : 4;
            v4::image::Note note;
            v1::image::VelocityTune velocityTune;
            v1::image::LiftTune liftTune;
            PressureTuneRecord pressureTune;
            v4::image::VibratoTune vibratoTune;
            v1::image::CCPressure pressureCC;
            v1::image::CCXAbsolute xAbsoluteCC;
            v1::image::CCYAbsolute yAbsoluteCC;
            v1::image::CCXRelative xRelativeCC;
            v1::image::CCYRelative yRelativeCC;
            std::uint8_t activateSameKeys : 1;
            std::uint8_t : 7;
            v4::image::CVKey keyCV;
        };

        using ButtonAttributes = ButtonAttributes120;

        // The MIDI part takes 2 + 6 + 1 + 6 = 15 bytes; two 5-byte CV records follow at 15 and 20.
        struct Fader1DAttributes
        {
            v4::image::MidiOutputDest midiOutputDest;
            std::uint8_t midiChannel : 4;
            std::uint8_t midiGroup : 4;
            v1::image::CCYAbsolute yAbsoluteCC;
            std::uint8_t initialYValue;
            v1::image::CCPressure pressureCC;
            v4::image::CVYAbsolute yAbsoluteCV;
            v4::image::CVPressure pressureCV;
        };

        // The destination byte pushes the older fields up by one, so the initial X value is at 14
        // instead of 13. The CV records start at 22, 27 and 32 and end the record at 37.
        struct Fader2DAttributes
        {
            v4::image::MidiOutputDest midiOutputDest;
            std::uint8_t midiChannel : 4;
            std::uint8_t midiGroup : 4;
            v1::image::CCXAbsolute xAbsoluteCC;
            v1::image::CCYAbsolute yAbsoluteCC;
            std::uint8_t initialXValue;
            std::uint8_t initialYValue;
            v1::image::CCPressure pressureCC;
            v4::image::CVXAbsolute xAbsoluteCV;
            v4::image::CVYAbsolute yAbsoluteCV;
            v4::image::CVPressure pressureCV;
        };

        struct SequencerAttributes
        {
            v4::image::MidiOutputDest midiOutputDest;
            std::uint8_t midiChannel : 4;
            std::uint8_t midiGroup : 4;
        };

        using AbletonLaunchPadAttributes = typename GridElement88<1, v1::image::Style>::AbletonLaunchPadAttributes;
        using APIZoneAttributes = typename GridElement88<1, v1::image::Style>::APIZoneAttributes;

        // The array sets 85 bytes, 2 more than the key view uses. Keyboards have 2 unused bytes in
        // that place, which keeps the type at 85 in both.
        union Attributes
        {
            std::array<std::uint8_t, 85> bytes;
            KeyAttributes key;
            ButtonAttributes button;
            Fader1DAttributes fader1D;
            Fader2DAttributes fader2D;
            // This view and apiZone reuse the version 1 records and so begin without the
            // destination and channel bytes that the other named views have.
            AbletonLaunchPadAttributes launchPad;
            SequencerAttributes sequencer;
            APIZoneAttributes apiZone;
        };

        Attributes attributes;
        Type type;
        v1::image::Geometry geometry;
        v1::image::Animations animations;
        v3::Style style;

        // The geometry now starts at 86, so the orientation is at 86 + 5 = 91. The 59 of the older
        // element would fall among the attribute bytes here.
        static constexpr std::size_t kOrientationOffset = 91;

        /** All bytes 0xFF; the orientation byte of the geometry is not examined. */
        bool _empty() const noexcept { return helpers::allBytes0xFFExcept (helpers::bytesOf (*this), kOrientationOffset); }

        // These checks run for versions 4 and 5 separately, each with its own pressure tune
        // record.
        static_assert (sizeof (KeyAttributes) == 83 && offsetof (KeyAttributes, pressureTune) == 5);
        static_assert (offsetof (KeyAttributes, vibratoTune) == 10 && offsetof (KeyAttributes, pressureCC) == 14);
        static_assert (offsetof (KeyAttributes, xAbsoluteCC) == 20 && offsetof (KeyAttributes, yAbsoluteCC) == 26);
        static_assert (offsetof (KeyAttributes, xRelativeCC) == 32 && offsetof (KeyAttributes, yRelativeCC) == 39);
        static_assert (offsetof (KeyAttributes, keyCV) == 47);
        static_assert (sizeof (Fader1DAttributes) == 25 && offsetof (Fader1DAttributes, yAbsoluteCV) == 15);
        static_assert (sizeof (Fader2DAttributes) == 37 && offsetof (Fader2DAttributes, initialXValue) == 14);
        static_assert (offsetof (Fader2DAttributes, pressureCC) == 16 && offsetof (Fader2DAttributes, xAbsoluteCV) == 22);
        static_assert (sizeof (SequencerAttributes) == 2 && sizeof (Attributes) == 85);
    };

    /** Keyboard attributes of versions 4 and 5 (408 bytes). */
    struct KeyboardAttributes408
    {
        using KeyStyles = detail::LegacyKeyStyles<v3::Style>;

        v2::Scale scale;
        std::uint8_t : 2;
        std::uint8_t semitonesLineOffset : 6;
        std::uint8_t : 2;
        std::uint8_t degreesLineOffset : 6;
        std::uint8_t keyWidth;
        std::uint8_t keyHeight;
        v4::image::GlissandoTune glissandoTune;
        v1::image::CC74Tune cc74Tune;
        std::uint8_t octaveFixed : 1;
        std::uint8_t chromaNotesShown : 1;
        std::uint8_t mpeEnabled : 1;
        std::uint8_t mpeMasterChannel : 1;
        std::uint8_t startNote : 4;
        // The low half of byte 17. This byte and the arpeggiator at 18-20 occupy four of the seven
        // bytes that version 3 leaves unused.
        std::uint8_t cvNumVoice : 4;
        std::uint8_t : 4;
        v4::image::Arpeggiator arpeggiator;
        // Three unused bytes remain, at 21-23; they keep the key styles at offset 24, as in
        // version 3.
        std::array<std::uint8_t, 3> unused;
        KeyStyles keyStyles;
    };

    static_assert (sizeof (KeyboardAttributes408) == 408 && offsetof (KeyboardAttributes408, glissandoTune) == 6);
    static_assert (offsetof (KeyboardAttributes408, cc74Tune) == 9 && offsetof (KeyboardAttributes408, arpeggiator) == 18);
    static_assert (offsetof (KeyboardAttributes408, keyStyles) == 24);

    /** 512-byte keyboard of versions 4 and 5. */
    template <int DataVersion, typename KeyAttributesRecord>
    struct Keyboard512
    {
        using Type = v1::image::Keyboard::Type;
        using KeyAttributes = KeyAttributesRecord;

        using KeyboardAttributes = KeyboardAttributes408;

        using PixelCanvasAttributes = v3::Keyboard::PixelCanvasAttributes;

        // Shaped like the version 3 union: the keyboard view fills all 408 bytes, the pixel canvas
        // the first 4.
        union Attributes
        {
            std::array<std::uint8_t, 408> bytes;
            KeyboardAttributes keyboard;
            PixelCanvasAttributes pixelCanvas;
        };

        KeyAttributes keyAttributes;
        // Brings the 83 key attribute bytes up to 85. Key attributes of another size would need
        // this gap adjusted, or the type, geometry and orientation offsets would be wrong.
        std::array<std::uint8_t, 2> unused1;
        Type type;
        v1::image::Geometry geometry;
        v1::image::Animations animations;
        Attributes attributes;

        // 83 + 2 + 1 puts the geometry at 86, and the orientation is 5 bytes further on.
        static constexpr std::size_t kOrientationOffset = 91;

        /** All bytes 0xFF; the orientation byte of the geometry is not examined. */
        bool _empty() const noexcept { return helpers::allBytes0xFFExcept (helpers::bytesOf (*this), kOrientationOffset); }

        static_assert (sizeof (Attributes) == 408);
    };
} // namespace detail

namespace v4::image
{
    using GridElement = detail::GridElement120<4, v1::image::PressureTune>;

    /** 24-byte footswitch of versions 4 and 5: output destination, channel
        byte, a byte with `latched` in bit 0 and the kind in bits 1-4, then
        the kind's attributes. */
    struct Footswitch
    {
        // Codes 0 to 3 have the same meaning as in ButtonAttributes120; 4 and 5 exist for
        // footswitches alone.
        enum eType : std::uint8_t
        {
            note = 0,
            controlChange = 1,
            programChange = 2,
            controlVoltage = 3,
            expressionPedal = 4,
            disabled = 5
        };

        // The largest footswitch kind: 6 bytes of CC and 5 of CV, 11 of the 21 that the union
        // provides.
        struct FootswitchExpressionPedalAttributes
        {
            v1::image::CCPressure pressureCC;
            CVContinuous pressureCV;
        };

        // The bytes array, not a kind, sets the size of 21 that brings the record to 24. A note
        // uses the first 3 bytes and leaves 18 without a named field.
        union Attributes
        {
            std::array<std::uint8_t, 21> bytes;
            ButtonNoteAttributes note;
            ButtonControlChangeAttributes controlChange;
            ButtonProgramChangeAttributes programChange;
            ButtonControlVoltageAttributes controlVoltage;
            FootswitchExpressionPedalAttributes expressionPedal;
        };

        MidiOutputDest midiOutputDest;
        std::uint8_t midiChannel : 4;
        std::uint8_t midiGroup : 4;
        std::uint8_t latched : 1;
        // A plain 4-bit number rather than an eType, so an image can hold 6 to 15, which match no
        // kind. With latched in bit 0, the byte 0x05 means latched and type 2, programChange.
        std::uint8_t type : 4;
        std::uint8_t highBits : 3;
        Attributes attributes;

        /** Output to the USB device only, channel 0, group 0, not latched,
            kind 5 (disabled), attributes 0xFF: the bytes 01 00 0A then 21
            bytes 0xFF. */
        static Footswitch makeDefault() noexcept;
    };

    static_assert (sizeof (GridElement) == 120 && offsetof (GridElement, type) == 85);
    static_assert (offsetof (GridElement, geometry) == 86 && offsetof (GridElement, animations) == 92);
    static_assert (offsetof (GridElement, style) == 104);
    static_assert (sizeof (Footswitch::FootswitchExpressionPedalAttributes) == 11);
    static_assert (sizeof (Footswitch) == 24 && offsetof (Footswitch, attributes) == 3);
} // namespace v4::image

namespace v4
{
    using Keyboard = detail::Keyboard512<4, image::GridElement::KeyAttributes>;

    // 83 + 2 + 1 + 6 + 12 = 104 bytes come before the attributes, whose 408 bytes end the record
    // at 512.
    static_assert (sizeof (Keyboard) == 512 && offsetof (Keyboard, type) == 85 && offsetof (Keyboard, geometry) == 86);
    static_assert (offsetof (Keyboard, animations) == 92 && offsetof (Keyboard, attributes) == 104);
} // namespace v4

namespace v5::image
{
    using GridElement = detail::GridElement120<5, PressureTune>;
    // Same size and offsets as the version 4 element; the layouts part ways in the first byte of
    // the key's pressure tune.
    static_assert (sizeof (GridElement) == 120 && offsetof (GridElement, type) == 85);
} // namespace v5::image

namespace v5
{
    using Keyboard = detail::Keyboard512<5, image::GridElement::KeyAttributes>;
    static_assert (sizeof (Keyboard) == 512 && offsetof (Keyboard, attributes) == 104);
} // namespace v5

//==============================================================================
namespace detail
{
    /** 12320-byte layout of versions 1 to 3: a main and an alternative page,
        each with up to 4 keyboards and 48 grid elements, the elements in use
        first. A default-constructed layout is the empty image (all 0xFF). */
    template <int DataVersion, typename KeyboardRecord, typename GridElementRecord>
    struct PagedLayout
    {
        // A capacity, not the number in use: the arrays have their full length in the image, and
        // the count bytes say how many slots at the front are taken.
        static constexpr std::size_t kMaxGridElements = 48;
        static constexpr std::size_t kMaxKeyboards = 4;

        using Keyboard = KeyboardRecord;
        using GridElement = GridElementRecord;

        std::uint64_t uniqueID;
        // Has to be 12 bytes long, which the checks on offsets 8 and 20 at the end pin down.
        v1::Version version;
        // The counts are raw bytes. In the empty image they read 255, not 0, and an image can hold
        // any byte value, so compare them with the kMax constants before using them as loop
        // bounds.
        std::uint8_t numMainGridElements;
        std::uint8_t numMainKeyboards;
        std::uint8_t numAltGridElements;
        std::uint8_t numAltKeyboards;
        // Two flags in byte 24, bit 0 for the main page and bit 1 for the alternative one. Both
        // read as set in the empty image.
        std::uint8_t mainMidiFX : 1;
        std::uint8_t altMidiFX : 1;
        std::uint8_t : 6;
        std::array<std::uint8_t, 7> unused;
        // Keyboards come before grid elements on each page: 32 + 4 x 480 = 1952, then 1952 + 48 x
        // 88 = 6176, where the alternative page starts.
        std::array<Keyboard, kMaxKeyboards> mainKeyboards;
        std::array<GridElement, kMaxGridElements> mainGridElements;
        std::array<Keyboard, kMaxKeyboards> altKeyboards;
        std::array<GridElement, kMaxGridElements> altGridElements;

        // A user-written default constructor leaves the type trivially copyable, so the fill here
        // and a later readImage into the layout both compile.
        PagedLayout() noexcept { helpers::fillWith0xFF (*this); }
    };

    /** 7880-byte layout of versions 4 and 5. A default-constructed layout is
        the empty image: all 0xFF except the two footswitch records, which
        hold the default footswitch. */
    template <int DataVersion, typename KeyboardRecord, typename GridElementRecord>
    struct FootswitchLayout
    {
        static constexpr std::size_t kMaxGridElements = 48;
        static constexpr std::size_t kMaxKeyboards = 4;
        static constexpr std::size_t kMaxFootswitches = 2;

        using Keyboard = KeyboardRecord;
        using GridElement = GridElementRecord;
        using Footswitch = v4::image::Footswitch;

        std::uint64_t uniqueID;
        v1::Version version;
        // There is no second page, so one count for each array is enough. All three read 255 in
        // the empty image, numFootswitches too, although the footswitch records themselves are set
        // to their default.
        std::uint8_t numGridElements;
        std::uint8_t numKeyboards;
        std::uint8_t numFootswitches;
        std::uint8_t unused;
        // The arrays add up from 24: 4 x 512 puts the elements at 2072, 48 x 120 puts the
        // footswitches at 7832, and 2 x 24 ends the layout at 7880.
        std::array<Keyboard, kMaxKeyboards> keyboards;
        std::array<GridElement, kMaxGridElements> gridElements;
        std::array<Footswitch, kMaxFootswitches> footswitches;

        FootswitchLayout() noexcept
        {
            // The order matters: filling after setting the footswitches would wipe them. Left at
            // 0xFF, a footswitch would read as latched with type 15, which is no kind, instead of
            // type 5, disabled.
            helpers::fillWith0xFF (*this);
            footswitches.fill (Footswitch::makeDefault());
        }
    };
} // namespace detail

namespace v1
{
    using Layout = detail::PagedLayout<1, image::Keyboard, image::GridElement>;
}
namespace v2
{
    using Layout = detail::PagedLayout<2, Keyboard, v1::image::GridElement>;
}
namespace v3
{
    using Layout = detail::PagedLayout<3, Keyboard, GridElement>;
}
namespace v4
{
    using Layout = detail::FootswitchLayout<4, Keyboard, image::GridElement>;
}
namespace v5
{
    using Layout = detail::FootswitchLayout<5, Keyboard, image::GridElement>;
}

#pragma pack(pop)

// Versions 1 to 3 share one length, and so do versions 4 and 5, so the length of an image narrows
// down its version but does not settle it.
static_assert (sizeof (v1::Layout) == 12320 && sizeof (v2::Layout) == 12320 && sizeof (v3::Layout) == 12320);
static_assert (offsetof (v1::Layout, version) == 8 && offsetof (v1::Layout, numMainGridElements) == 20);
static_assert (offsetof (v1::Layout, numAltKeyboards) == 23 && offsetof (v1::Layout, mainKeyboards) == 32);
static_assert (offsetof (v1::Layout, mainGridElements) == 1952 && offsetof (v1::Layout, altKeyboards) == 6176);
// The last array starts at the same offset in versions 1 and 3 because their keyboards are both
// 480 bytes and their elements both 88.
static_assert (offsetof (v1::Layout, altGridElements) == 8096 && offsetof (v3::Layout, altGridElements) == 8096);
static_assert (sizeof (v4::Layout) == 7880 && sizeof (v5::Layout) == 7880);
static_assert (offsetof (v4::Layout, numGridElements) == 20 && offsetof (v4::Layout, numFootswitches) == 22);
static_assert (offsetof (v4::Layout, keyboards) == 24 && offsetof (v4::Layout, gridElements) == 2072);
static_assert (offsetof (v4::Layout, footswitches) == 7832 && offsetof (v5::Layout, footswitches) == 7832);
// readImage and the constructors' fill demand this. One instance of each layout template is
// checked; a member with its own copy constructor or destructor would break it.
static_assert (std::is_trivially_copyable_v<v1::Layout> && std::is_trivially_copyable_v<v5::Layout>);
} // namespace data_structure
