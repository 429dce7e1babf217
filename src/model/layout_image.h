/*
 * Gives each record of the layout model an ordered member list, and that one list drives the
 * writer, the probe and the reader alike. A member that is itself a record is resolved through its
 * own specialization, so a layout unfolds from Layout through keyboards and grid elements down to
 * single values. The image holds no member names, which makes the order of each list the format
 * itself: adding, dropping or moving an entry shifts the bytes after it, and older images no
 * longer match. Each specialization has to be declared before anything instantiates the serializer
 * for its record.
 */
#pragma once

// The binary image of a version-6 layout: the registration of every record
// that the image holds, member by member in image order, and the writer,
// probe and reader instances for a whole layout.
//
// Every value is little-endian at its own width; each bit-field takes one
// byte of its own; sequences carry a u32 count; variants a u32 index and the
// u32 byte count of the value that follows; fixed arrays carry no count. The
// pressure type of a pressure tune is not part of the image: a pressure tune
// read from an image keeps the pressure type of a fresh record.
//
// Writing a layout:
//     ziku::DefaultBinWriter writer;
//     const auto result = ziku::detail::serializeCustom (layout, writer);
//     // result.error is null on success; writer.buffer() holds the image
//
// Reading one (throws std::out_of_range on an image that ends too early):
//     ziku::DefaultBinSpanReader reader (bytes, numBytes);
//     ziku::detail::deserializeCustom (layout, reader);

#include "model/layout.h"
#include "model/ziku.h"
#include "model/ziku_reader.h"
#include "model/ziku_writer.h"

namespace ziku
{
// The image size follows from the width of each listed member, not from sizeof (Record): padding
// that the compiler puts between members in memory has no place in the image. This holds for the
// records below as well.
template <>
struct Registration<data_structure::v1::Version>
{
    using Record = data_structure::v1::Version;

    using type = Register<&Record::prefix,
                          &Record::major,
                          &Record::minor,
                          &Record::patch,
                          &Record::commit>;
};

// Swapping two entries here would keep the image length the same, so an older image would still
// read without an error and only the colors would come out wrong.
template <>
struct Registration<data_structure::v1::Color>
{
    using Record = data_structure::v1::Color;

    using type = Register<&Record::red,
                          &Record::green,
                          &Record::blue>;
};

template <>
struct Registration<data_structure::v1::Geometry>
{
    using Record = data_structure::v1::Geometry;

    // C++ forms no pointer to a bit-field, so &Record::orientation would not compile as a list
    // entry. The bit-field goes through accessors declared in this helper struct instead, and
    // ZIKU_BITFIELD names the struct again in the list. The records below that have bit-fields
    // follow the same pattern.
    struct ZikuSerial
    {
        // An accessor alone adds nothing to the image. The name has to appear once more as a
        // ZIKU_BITFIELD entry in type, and the place of that entry decides where the byte goes.
        ZIKU_BITFIELD_ACCESSORS (Record, orientation)
    };

    using type = Register<&Record::xPos,
                          &Record::yPos,
                          &Record::width,
                          &Record::height,
                          &Record::priority,
                          ZIKU_BITFIELD (Record, ZikuSerial, orientation)>;
};

// The three bit-fields may share storage in memory but take three bytes in the image, shape at
// offset 0, coloring at 1 and speed at 2, so the color starts at offset 3.
template <>
struct Registration<data_structure::v1::AnimationEvent>
{
    using Record = data_structure::v1::AnimationEvent;

    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (Record, shape)
        ZIKU_BITFIELD_ACCESSORS (Record, coloring)
        ZIKU_BITFIELD_ACCESSORS (Record, speed)
    };

    using type = Register<ZIKU_BITFIELD (Record, ZikuSerial, shape),
                          ZIKU_BITFIELD (Record, ZikuSerial, coloring),
                          ZIKU_BITFIELD (Record, ZikuSerial, speed),
                          &Record::color>;
};

template <>
struct Registration<data_structure::v1::Animations>
{
    using Record = data_structure::v1::Animations;

    using type = Register<&Record::click,
                          &Record::slide,
                          &Record::release>;
};

// Four bit-fields give four bytes. With usbDevice and midiA at 1 and the other two at 0, the image
// is 01 00 01 00.
template <>
struct Registration<data_structure::v4::MidiOutputDest>
{
    using Record = data_structure::v4::MidiOutputDest;

    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (Record, usbDevice)
        ZIKU_BITFIELD_ACCESSORS (Record, usbHost)
        ZIKU_BITFIELD_ACCESSORS (Record, midiA)
        ZIKU_BITFIELD_ACCESSORS (Record, midiB)
    };

    using type = Register<ZIKU_BITFIELD (Record, ZikuSerial, usbDevice),
                          ZIKU_BITFIELD (Record, ZikuSerial, usbHost),
                          ZIKU_BITFIELD (Record, ZikuSerial, midiA),
                          ZIKU_BITFIELD (Record, ZikuSerial, midiB)>;
};

// Root and octave are not packed together: root 7 with baseOctave 3 is written as the two bytes 07
// 03.
template <>
struct Registration<data_structure::v4::Note>
{
    using Record = data_structure::v4::Note;

    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (Record, root)
        ZIKU_BITFIELD_ACCESSORS (Record, baseOctave)
    };

    using type = Register<ZIKU_BITFIELD (Record, ZikuSerial, root),
                          ZIKU_BITFIELD (Record, ZikuSerial, baseOctave)>;
};

// The list is fixed, and no entry depends on the value of another. The intensity is therefore
// written and read even when disabled is set, and a tune that is switched off keeps its setting
// across a round trip.
template <>
struct Registration<data_structure::v3::VelocityTune>
{
    using Record = data_structure::v3::VelocityTune;

    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (Record, disabled)
        ZIKU_BITFIELD_ACCESSORS (Record, intensity)
    };

    using type = Register<ZIKU_BITFIELD (Record, ZikuSerial, disabled),
                          ZIKU_BITFIELD (Record, ZikuSerial, intensity)>;
};

// Has the same two-byte shape as VelocityTune but needs its own specialization, because
// Registration is selected by the exact record type.
template <>
struct Registration<data_structure::v3::LiftTune>
{
    using Record = data_structure::v3::LiftTune;

    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (Record, disabled)
        ZIKU_BITFIELD_ACCESSORS (Record, intensity)
    };

    using type = Register<ZIKU_BITFIELD (Record, ZikuSerial, disabled),
                          ZIKU_BITFIELD (Record, ZikuSerial, intensity)>;
};

/** The pressure type is not part of the image: a pressure tune read from an
    image starts as the default pressure tune of a key, pressure type 1. */
template <>
struct Registration<data_structure::v5::PressureTune>
{
    using Record = data_structure::v5::PressureTune;

    // Takes the value from a default-constructed KeyAttributes rather than from a bare pressure
    // tune, so the defaults that the key gives its tune apply. A change to those defaults in the
    // model also changes what reading an image yields for the member that the list leaves out. A
    // tune written with another pressure type therefore comes back with type 1.
    static Record make() { return data_structure::v5::GridElement::KeyAttributes {}.pressureTune; }

    // The three bit-fields lead the list and fill offsets 0 to 2, so minValue starts at offset 3,
    // followed by the other ordinary members at their own widths.
    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (Record, disabled)
        ZIKU_BITFIELD_ACCESSORS (Record, tracking)
        ZIKU_BITFIELD_ACCESSORS (Record, filter)
    };

    using type = Register<ZIKU_BITFIELD (Record, ZikuSerial, disabled),
                          ZIKU_BITFIELD (Record, ZikuSerial, tracking),
                          ZIKU_BITFIELD (Record, ZikuSerial, filter),
                          &Record::minValue,
                          &Record::maxValue,
                          &Record::intensity,
                          &Record::smoothing>;
};

// Only disabled and style are bit-fields here. They take offsets 0 and 1, and intensity follows at
// offset 2.
template <>
struct Registration<data_structure::v4::VibratoTune>
{
    using Record = data_structure::v4::VibratoTune;

    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (Record, disabled)
        ZIKU_BITFIELD_ACCESSORS (Record, style)
    };

    using type = Register<ZIKU_BITFIELD (Record, ZikuSerial, disabled),
                          ZIKU_BITFIELD (Record, ZikuSerial, style),
                          &Record::intensity,
                          &Record::smoothing,
                          &Record::pitchBendRange>;
};

// Common front part of the CC records below, which list their base first: tracking is at offset 0,
// filter at 1 and minValue at 2 of their images. A change to this list moves the bytes in each of
// those records, and so in each key, fader and pedal that holds one.
template <>
struct Registration<data_structure::v3::CCCommon::BaseAttributes>
{
    using Record = data_structure::v3::CCCommon::BaseAttributes;

    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (Record, tracking)
        ZIKU_BITFIELD_ACCESSORS (Record, filter)
    };

    using type = Register<ZIKU_BITFIELD (Record, ZikuSerial, tracking),
                          ZIKU_BITFIELD (Record, ZikuSerial, filter),
                          &Record::minValue,
                          &Record::maxValue,
                          &Record::intensity,
                          &Record::smoothing>;
};

// The on/off state of a CC belongs to the controller, not to the base attributes. A disabled
// controller with value 20 is written as 01 14, so the value is still there when it is enabled
// again.
template <>
struct Registration<data_structure::v3::CCCommon::Controller>
{
    using Record = data_structure::v3::CCCommon::Controller;

    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (Record, disabled)
        ZIKU_BITFIELD_ACCESSORS (Record, value)
    };

    using type = Register<ZIKU_BITFIELD (Record, ZikuSerial, disabled),
                          ZIKU_BITFIELD (Record, ZikuSerial, value)>;
};

// CCPressure, CCXAbsolute and CCYAbsolute have the same list, so their bytes do not tell which of
// the three was written. Only the position in the enclosing record does, and swapping two of them
// there would read older images without an error but hand the values to the wrong axis.
template <>
struct Registration<data_structure::v3::CCPressure>
{
    using Record = data_structure::v3::CCPressure;

    using type = Register<&Record::base,
                          &Record::controller>;
};

template <>
struct Registration<data_structure::v3::CCXAbsolute>
{
    using Record = data_structure::v3::CCXAbsolute;

    using type = Register<&Record::base,
                          &Record::controller>;
};

template <>
struct Registration<data_structure::v3::CCYAbsolute>
{
    using Record = data_structure::v3::CCYAbsolute;

    using type = Register<&Record::base,
                          &Record::controller>;
};

// The relative records carry an initialValue after the controller, which makes them longer than
// the absolute ones. Reading one kind in the place of the other would shift everything that
// follows.
template <>
struct Registration<data_structure::v3::CCXRelative>
{
    using Record = data_structure::v3::CCXRelative;

    using type = Register<&Record::base,
                          &Record::controller,
                          &Record::initialValue>;
};

template <>
struct Registration<data_structure::v3::CCYRelative>
{
    using Record = data_structure::v3::CCYRelative;

    using type = Register<&Record::base,
                          &Record::controller,
                          &Record::initialValue>;
};

// Unlike the other CC records this one lists no controller. Its bit-field comes last, after
// initialValue: the order inside type counts, not the order in which accessors and members are
// declared.
template <>
struct Registration<data_structure::v3::CC74Tune>
{
    using Record = data_structure::v3::CC74Tune;

    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (Record, gesture)
    };

    using type = Register<&Record::base,
                          &Record::initialValue,
                          ZIKU_BITFIELD (Record, ZikuSerial, gesture)>;
};

// Two bytes: disabled, then index. The index is kept in the image for a disabled output too, so
// index 5 on a disabled output gives 01 05.
template <>
struct Registration<data_structure::v4::CVOutput>
{
    using Record = data_structure::v4::CVOutput;

    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (Record, disabled)
        ZIKU_BITFIELD_ACCESSORS (Record, index)
    };

    using type = Register<ZIKU_BITFIELD (Record, ZikuSerial, disabled),
                          ZIKU_BITFIELD (Record, ZikuSerial, index)>;
};

// Common body of the six CV records that follow, which list it as their member continuous. With
// the two bytes of a CVOutput in front, min starts at offset 2. A change here reaches all six.
template <>
struct Registration<data_structure::v4::CVContinuous>
{
    using Record = data_structure::v4::CVContinuous;

    using type = Register<&Record::output,
                          &Record::min,
                          &Record::max>;
};

// A wrapper around one record adds no bytes: the image is exactly that of the continuous member.
// The separate type still needs its own registration, and the same goes for CVPressure,
// CVXAbsolute and CVYAbsolute.
template <>
struct Registration<data_structure::v4::CVVelocity>
{
    using Record = data_structure::v4::CVVelocity;

    using type = Register<&Record::continuous>;
};

template <>
struct Registration<data_structure::v4::CVPressure>
{
    using Record = data_structure::v4::CVPressure;

    using type = Register<&Record::continuous>;
};

template <>
struct Registration<data_structure::v4::CVXAbsolute>
{
    using Record = data_structure::v4::CVXAbsolute;

    using type = Register<&Record::continuous>;
};

template <>
struct Registration<data_structure::v4::CVYAbsolute>
{
    using Record = data_structure::v4::CVYAbsolute;

    using type = Register<&Record::continuous>;
};

// As on the CC side, the relative kinds append an initialValue to the common body, so they are not
// interchangeable with the absolute kinds in the image.
template <>
struct Registration<data_structure::v4::CVXRelative>
{
    using Record = data_structure::v4::CVXRelative;

    using type = Register<&Record::continuous,
                          &Record::initialValue>;
};

template <>
struct Registration<data_structure::v4::CVYRelative>
{
    using Record = data_structure::v4::CVYRelative;

    using type = Register<&Record::continuous,
                          &Record::initialValue>;
};

// The output comes before the two bit-fields here. With a two-byte CVOutput, gateEnable is at
// offset 2 and note1vPerOctEnable at offset 3, four bytes in all.
template <>
struct Registration<data_structure::v4::CVNote>
{
    using Record = data_structure::v4::CVNote;

    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (Record, gateEnable)
        ZIKU_BITFIELD_ACCESSORS (Record, note1vPerOctEnable)
    };

    using type = Register<&Record::output,
                          ZIKU_BITFIELD (Record, ZikuSerial, gateEnable),
                          ZIKU_BITFIELD (Record, ZikuSerial, note1vPerOctEnable)>;
};

// The velocity, pressure and absolute entries have the same image shape, so a wrong order among
// them would not show as an image that ends too early. It would only exchange their outputs and
// ranges.
template <>
struct Registration<data_structure::v4::CVKey>
{
    using Record = data_structure::v4::CVKey;

    using type = Register<&Record::cvNote,
                          &Record::velocityCV,
                          &Record::pressureCV,
                          &Record::xAbsoluteCV,
                          &Record::yAbsoluteCV,
                          &Record::xRelativeCV,
                          &Record::yRelativeCV>;
};

// The value for on precedes the value for off. ButtonDualColorProperties below has it the other
// way round, with the disabled color first.
template <>
struct Registration<data_structure::v4::CVOnOff>
{
    using Record = data_structure::v4::CVOnOff;

    using type = Register<&Record::output,
                          &Record::valueOn,
                          &Record::valueOff>;
};

// Going by the registrations above, the destination takes 4 bytes, channel and group 1 each, and
// the note, velocity tune and lift tune 2 each, so the pressure tune starts at offset 4 + 1 + 1 +
// 2 + 2 + 2 = 12. The CC entries keep the order pressure, absolute X and Y, relative X and Y,
// which keyCV repeats for its CV outputs.
template <>
struct Registration<data_structure::v5::GridElement::KeyAttributes>
{
    using Record = data_structure::v5::GridElement::KeyAttributes;

    // The accessors stand together here but not in the image: activateSameKeys is written near the
    // end, between yRelativeCC and keyCV.
    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (Record, midiChannel)
        ZIKU_BITFIELD_ACCESSORS (Record, midiGroup)
        ZIKU_BITFIELD_ACCESSORS (Record, activateSameKeys)
    };

    using type = Register<&Record::midiOutputDest,
                          ZIKU_BITFIELD (Record, ZikuSerial, midiChannel),
                          ZIKU_BITFIELD (Record, ZikuSerial, midiGroup),
                          &Record::note,
                          &Record::velocityTune,
                          &Record::liftTune,
                          &Record::pressureTune,
                          &Record::vibratoTune,
                          &Record::pressureCC,
                          &Record::xAbsoluteCC,
                          &Record::yAbsoluteCC,
                          &Record::xRelativeCC,
                          &Record::yRelativeCC,
                          ZIKU_BITFIELD (Record, ZikuSerial, activateSameKeys),
                          &Record::keyCV>;
};

template <>
struct Registration<data_structure::v4::Scale>
{
    using Record = data_structure::v4::Scale;

    using type = Register<&Record::name>;
};

// Four bit-fields fill offsets 0 to 3, and the ordinary members smoothing and inTuneWidth follow
// from offset 4.
template <>
struct Registration<data_structure::v4::GlissandoTune>
{
    using Record = data_structure::v4::GlissandoTune;

    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (Record, disabled)
        ZIKU_BITFIELD_ACCESSORS (Record, yDisabled)
        ZIKU_BITFIELD_ACCESSORS (Record, retrigger)
        ZIKU_BITFIELD_ACCESSORS (Record, tuneLocation)
    };

    using type = Register<ZIKU_BITFIELD (Record, ZikuSerial, disabled),
                          ZIKU_BITFIELD (Record, ZikuSerial, yDisabled),
                          ZIKU_BITFIELD (Record, ZikuSerial, retrigger),
                          ZIKU_BITFIELD (Record, ZikuSerial, tuneLocation),
                          &Record::smoothing,
                          &Record::inTuneWidth>;
};

// Five bytes of bit-fields come first, then pressureToVelocity at offset 5, listed as a plain
// member pointer because it is not a bit-field. Octaves, rate and style stay in the image while
// the arpeggiator is disabled.
template <>
struct Registration<data_structure::v6::Arpeggiator>
{
    using Record = data_structure::v6::Arpeggiator;

    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (Record, disabled)
        ZIKU_BITFIELD_ACCESSORS (Record, syncToMidiClock)
        ZIKU_BITFIELD_ACCESSORS (Record, octaves)
        ZIKU_BITFIELD_ACCESSORS (Record, rate)
        ZIKU_BITFIELD_ACCESSORS (Record, style)
    };

    using type = Register<ZIKU_BITFIELD (Record, ZikuSerial, disabled),
                          ZIKU_BITFIELD (Record, ZikuSerial, syncToMidiClock),
                          ZIKU_BITFIELD (Record, ZikuSerial, octaves),
                          ZIKU_BITFIELD (Record, ZikuSerial, rate),
                          ZIKU_BITFIELD (Record, ZikuSerial, style),
                          &Record::pressureToVelocity>;
};

template <>
struct Registration<data_structure::v1::Style::IntensityChange>
{
    using Record = data_structure::v1::Style::IntensityChange;

    using type = Register<&Record::value,
                          &Record::time>;
};

template <>
struct Registration<data_structure::v1::Style::SolidColorProperties>
{
    using Record = data_structure::v1::Style::SolidColorProperties;

    using type = Register<&Record::color>;
};

// The angle comes before the curve, and both follow the two colors. SequencerGradientProperties
// has the same four entries in the same order, so the bytes of the two records cannot be told
// apart by themselves.
template <>
struct Registration<data_structure::v1::Style::LinearGradientProperties>
{
    using Record = data_structure::v1::Style::LinearGradientProperties;

    using type = Register<&Record::startColor,
                          &Record::endColor,
                          &Record::gradientAngle,
                          &Record::gradientCurve>;
};

template <>
struct Registration<data_structure::v1::Style::SequencerGradientProperties>
{
    using Record = data_structure::v1::Style::SequencerGradientProperties;

    using type = Register<&Record::startColor,
                          &Record::endColor,
                          &Record::gradientAngle,
                          &Record::gradientCurve>;
};

// Center before edge, and no angle, unlike the linear gradient. RectangularGradientProperties uses
// the same list.
template <>
struct Registration<data_structure::v1::Style::CircularGradientProperties>
{
    using Record = data_structure::v1::Style::CircularGradientProperties;

    using type = Register<&Record::centerColor,
                          &Record::edgeColor,
                          &Record::gradientCurve>;
};

template <>
struct Registration<data_structure::v1::Style::RectangularGradientProperties>
{
    using Record = data_structure::v1::Style::RectangularGradientProperties;

    using type = Register<&Record::centerColor,
                          &Record::edgeColor,
                          &Record::gradientCurve>;
};

template <>
struct Registration<data_structure::v1::Style::EdgeColorProperties>
{
    using Record = data_structure::v1::Style::EdgeColorProperties;

    using type = Register<&Record::edgeColor,
                          &Record::backgroundColor,
                          &Record::edgeWidth>;
};

template <>
struct Registration<data_structure::v1::Style::Fader1DProperties>
{
    using Record = data_structure::v1::Style::Fader1DProperties;

    using type = Register<&Record::barColor,
                          &Record::edgeColor,
                          &Record::backgroundColor>;
};

// The entries of Fader1DProperties with offZoneIntensity appended. As the extra member is last,
// the three colors sit at the same offsets in both records.
template <>
struct Registration<data_structure::v1::Style::Fader2DProperties>
{
    using Record = data_structure::v1::Style::Fader2DProperties;

    using type = Register<&Record::barColor,
                          &Record::edgeColor,
                          &Record::backgroundColor,
                          &Record::offZoneIntensity>;
};

// Holds one color and an intensity for the disabled state, where ButtonDualColorProperties below
// holds two full colors. Neither list can stand in for the other.
template <>
struct Registration<data_structure::v1::Style::ButtonDualIntensityProperties>
{
    using Record = data_structure::v1::Style::ButtonDualIntensityProperties;

    using type = Register<&Record::baseColor,
                          &Record::disabledIntensity>;
};

template <>
struct Registration<data_structure::v1::Style::ButtonDualColorProperties>
{
    using Record = data_structure::v1::Style::ButtonDualColorProperties;

    using type = Register<&Record::disabledColor,
                          &Record::enabledColor>;
};

// The edge color comes first here, while the circular and rectangular gradients start with the
// center color. Copying their order would exchange the two colors.
template <>
struct Registration<data_structure::v1::Style::ButtonCenterFillProperties>
{
    using Record = data_structure::v1::Style::ButtonCenterFillProperties;

    using type = Register<&Record::edgeColor,
                          &Record::centerColor,
                          &Record::edgeWidth>;
};

template <>
struct Registration<data_structure::v6::Style::ImageProperties>
{
    using Record = data_structure::v6::Style::ImageProperties;

    using type = Register<&Record::defaultImageData,
                          &Record::altImageData>;
};

// The members are listed as they are stored, so the data stays compressed in the image. The
// default image precedes the alternate one, as in ImageProperties.
template <>
struct Registration<data_structure::v6::Style::CompressedImageProperties>
{
    using Record = data_structure::v6::Style::CompressedImageProperties;

    using type = Register<&Record::defaultCompressedImageData,
                          &Record::altCompressedImageData>;
};

// The intensity change precedes the properties, so its offset within the style does not depend on
// which properties follow or how long they are.
template <>
struct Registration<data_structure::v6::Style>
{
    using Record = data_structure::v6::Style;

    using type = Register<&Record::intensityChange,
                          &Record::properties>;
};

template <>
struct Registration<data_structure::v6::Keyboard::KeyboardAttributes::KeyStyles>
{
    using Record = data_structure::v6::Keyboard::KeyboardAttributes::KeyStyles;

    using type = Register<&Record::chroma,
                          &Record::scale,
                          &Record::offScale>;
};

// This specialization is also the base of the registrations of the keyboard kinds below. An entry
// that is added or moved here changes the image of all four kinds at once.
template <>
struct Registration<data_structure::v6::Keyboard::KeyboardAttributes>
{
    using Record = data_structure::v6::Keyboard::KeyboardAttributes;

    // The record is built through its five-argument constructor, with an empty first argument and
    // zeros for the rest. These are only starting values for reading: a member in the list below
    // gets its value from the image, and one left out of the list would keep what the constructor
    // gave it.
    static Record make() { return Record ({}, 0, 0, 0, 0); }

    // The eight bit-fields are not written as one block. The two line offsets follow the scale,
    // then come the key size, the glissando tune and the CC74 tune, and only then the other six.
    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (Record, semitonesLineOffset)
        ZIKU_BITFIELD_ACCESSORS (Record, degreesLineOffset)
        ZIKU_BITFIELD_ACCESSORS (Record, octaveFixed)
        ZIKU_BITFIELD_ACCESSORS (Record, chromaNotesShown)
        ZIKU_BITFIELD_ACCESSORS (Record, mpeEnable)
        ZIKU_BITFIELD_ACCESSORS (Record, mpeMasterChannel)
        ZIKU_BITFIELD_ACCESSORS (Record, startNote)
        ZIKU_BITFIELD_ACCESSORS (Record, cvNumVoice)
    };

    using type = Register<&Record::scale,
                          ZIKU_BITFIELD (Record, ZikuSerial, semitonesLineOffset),
                          ZIKU_BITFIELD (Record, ZikuSerial, degreesLineOffset),
                          &Record::keyWidth,
                          &Record::keyHeight,
                          &Record::glissandoTune,
                          &Record::cc74Tune,
                          ZIKU_BITFIELD (Record, ZikuSerial, octaveFixed),
                          ZIKU_BITFIELD (Record, ZikuSerial, chromaNotesShown),
                          ZIKU_BITFIELD (Record, ZikuSerial, mpeEnable),
                          ZIKU_BITFIELD (Record, ZikuSerial, mpeMasterChannel),
                          ZIKU_BITFIELD (Record, ZikuSerial, startNote),
                          ZIKU_BITFIELD (Record, ZikuSerial, cvNumVoice),
                          &Record::arpeggiator,
                          &Record::keyStyles>;
};

/** The four keyboard kinds share the image of their common body. */
template <typename Kind>
struct KeyboardKindRegistration : Registration<data_structure::v6::Keyboard::KeyboardAttributes>
{
    // Hides the make() inherited from the KeyboardAttributes registration, which would return the
    // common body instead of the kind itself. The inherited list still applies, because a pointer
    // to a member of a base class also works on an object of a class derived from it. Each kind
    // has to derive from KeyboardAttributes and offer the same five-argument constructor.
    static Kind make() { return Kind ({}, 0, 0, 0, 0); }
};

// The empty body is enough: the list and the accessors come from the common registration, and
// make() from the template. The inherited Record still names KeyboardAttributes, not this kind. A
// member declared in the kind itself would stay out of the image until the kind has a list of its
// own.
template <>
struct Registration<data_structure::v6::Keyboard::ChromaKeyboardAttributes>
    : KeyboardKindRegistration<data_structure::v6::Keyboard::ChromaKeyboardAttributes>
{
};

template <>
struct Registration<data_structure::v6::Keyboard::IsoKeyboardAttributes>
    : KeyboardKindRegistration<data_structure::v6::Keyboard::IsoKeyboardAttributes>
{
};

template <>
struct Registration<data_structure::v6::Keyboard::DrumpadKeyboardAttributes>
    : KeyboardKindRegistration<data_structure::v6::Keyboard::DrumpadKeyboardAttributes>
{
};

// Its bytes have the same form as those of the other three kinds and do not say which kind they
// belong to, so that has to be known before the body is read.
template <>
struct Registration<data_structure::v6::Keyboard::SequencerKeyboardAttributes>
    : KeyboardKindRegistration<data_structure::v6::Keyboard::SequencerKeyboardAttributes>
{
};

// The key attributes come first and the geometry second, whereas a grid element starts with its
// geometry. The two records share no common front part.
template <>
struct Registration<data_structure::v6::Keyboard>
{
    using Record = data_structure::v6::Keyboard;

    using type = Register<&Record::keyAttributes,
                          &Record::geometry,
                          &Record::animations,
                          &Record::attributes>;
};

// Going by the registrations above, the note takes 2 bytes and cvNote 4, so a note button comes to
// 6 bytes.
template <>
struct Registration<data_structure::v4::GridElement::ButtonAttributes::ButtonNoteAttributes>
{
    using Record = data_structure::v4::GridElement::ButtonAttributes::ButtonNoteAttributes;

    using type = Register<&Record::note,
                          &Record::cvNote>;
};

// The image holds the whole A group and then the whole B group, each as disabled flag, controller
// and value. Each value is an ordinary member that stands behind its two bit-fields, so value_A
// starts at offset 2 and the position of the B group depends on its width.
template <>
struct Registration<data_structure::v4::GridElement::ButtonAttributes::ButtonControlChangeAttributes>
{
    using Record = data_structure::v4::GridElement::ButtonAttributes::ButtonControlChangeAttributes;

    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (Record, controller_A_disabled)
        ZIKU_BITFIELD_ACCESSORS (Record, controller_A)
        ZIKU_BITFIELD_ACCESSORS (Record, controller_B_disabled)
        ZIKU_BITFIELD_ACCESSORS (Record, controller_B)
    };

    using type = Register<ZIKU_BITFIELD (Record, ZikuSerial, controller_A_disabled),
                          ZIKU_BITFIELD (Record, ZikuSerial, controller_A),
                          &Record::value_A,
                          ZIKU_BITFIELD (Record, ZikuSerial, controller_B_disabled),
                          ZIKU_BITFIELD (Record, ZikuSerial, controller_B),
                          &Record::value_B>;
};

// Ten bit-fields make exactly ten bytes: the A group at offsets 0 to 4 and the B group at 5 to 9,
// so program_A is at 4 and program_B at 9. The bank and program bytes are present whatever
// bankInvalid and the disabled flags say, which keeps the length constant.
template <>
struct Registration<data_structure::v4::GridElement::ButtonAttributes::ButtonProgramChangeAttributes>
{
    using Record = data_structure::v4::GridElement::ButtonAttributes::ButtonProgramChangeAttributes;

    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (Record, bankInvalid_A)
        ZIKU_BITFIELD_ACCESSORS (Record, bankMSB_A)
        ZIKU_BITFIELD_ACCESSORS (Record, bankLSB_A)
        ZIKU_BITFIELD_ACCESSORS (Record, program_A_disabled)
        ZIKU_BITFIELD_ACCESSORS (Record, program_A)
        ZIKU_BITFIELD_ACCESSORS (Record, bankInvalid_B)
        ZIKU_BITFIELD_ACCESSORS (Record, bankMSB_B)
        ZIKU_BITFIELD_ACCESSORS (Record, bankLSB_B)
        ZIKU_BITFIELD_ACCESSORS (Record, program_B_disabled)
        ZIKU_BITFIELD_ACCESSORS (Record, program_B)
    };

    using type = Register<ZIKU_BITFIELD (Record, ZikuSerial, bankInvalid_A),
                          ZIKU_BITFIELD (Record, ZikuSerial, bankMSB_A),
                          ZIKU_BITFIELD (Record, ZikuSerial, bankLSB_A),
                          ZIKU_BITFIELD (Record, ZikuSerial, program_A_disabled),
                          ZIKU_BITFIELD (Record, ZikuSerial, program_A),
                          ZIKU_BITFIELD (Record, ZikuSerial, bankInvalid_B),
                          ZIKU_BITFIELD (Record, ZikuSerial, bankMSB_B),
                          ZIKU_BITFIELD (Record, ZikuSerial, bankLSB_B),
                          ZIKU_BITFIELD (Record, ZikuSerial, program_B_disabled),
                          ZIKU_BITFIELD (Record, ZikuSerial, program_B)>;
};

template <>
struct Registration<data_structure::v4::GridElement::ButtonAttributes::ButtonControlVoltageAttributes>
{
    using Record = data_structure::v4::GridElement::ButtonAttributes::ButtonControlVoltageAttributes;

    using type = Register<&Record::cvOnOff>;
};

// Here latched is an ordinary member and is listed by pointer, while the footswitch below has it
// as a bit-field. Which form an entry takes depends on the declaration in the model, and the two
// have to change together.
template <>
struct Registration<data_structure::v6::GridElement::ButtonAttributes>
{
    using Record = data_structure::v6::GridElement::ButtonAttributes;

    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (Record, midiChannel)
        ZIKU_BITFIELD_ACCESSORS (Record, midiGroup)
    };

    using type = Register<&Record::midiOutputDest,
                          ZIKU_BITFIELD (Record, ZikuSerial, midiChannel),
                          ZIKU_BITFIELD (Record, ZikuSerial, midiGroup),
                          &Record::latched,
                          &Record::attributes>;
};

// The initial value follows the CC that it belongs to, and the CV entries close the list. Like the
// other elements that send MIDI, the record opens with destination, channel and group.
template <>
struct Registration<data_structure::v4::GridElement::Fader1DAttributes>
{
    using Record = data_structure::v4::GridElement::Fader1DAttributes;

    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (Record, midiChannel)
        ZIKU_BITFIELD_ACCESSORS (Record, midiGroup)
    };

    using type = Register<&Record::midiOutputDest,
                          ZIKU_BITFIELD (Record, ZikuSerial, midiChannel),
                          ZIKU_BITFIELD (Record, ZikuSerial, midiGroup),
                          &Record::yAbsoluteCC,
                          &Record::initialYValue,
                          &Record::pressureCC,
                          &Record::yAbsoluteCV,
                          &Record::pressureCV>;
};

// Both CC entries come first and then both initial values, X before Y each time, not one axis
// after the other. The spelling initialXvalue is that of the member in the model, and the entry
// has to match it.
template <>
struct Registration<data_structure::v4::GridElement::Fader2DAttributes>
{
    using Record = data_structure::v4::GridElement::Fader2DAttributes;

    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (Record, midiChannel)
        ZIKU_BITFIELD_ACCESSORS (Record, midiGroup)
    };

    using type = Register<&Record::midiOutputDest,
                          ZIKU_BITFIELD (Record, ZikuSerial, midiChannel),
                          ZIKU_BITFIELD (Record, ZikuSerial, midiGroup),
                          &Record::xAbsoluteCC,
                          &Record::yAbsoluteCC,
                          &Record::initialXvalue,
                          &Record::initialYValue,
                          &Record::pressureCC,
                          &Record::xAbsoluteCV,
                          &Record::yAbsoluteCV,
                          &Record::pressureCV>;
};

template <>
struct Registration<data_structure::v1::GridElement::AbletonLaunchPadAttributes>
{
    using Record = data_structure::v1::GridElement::AbletonLaunchPadAttributes;

    using type = Register<&Record::position,
                          &Record::zoomLevel>;
};

// Only the common MIDI front part. With a four-byte destination, the channel is at offset 4 and
// the group at offset 5, six bytes in all.
template <>
struct Registration<data_structure::v4::GridElement::SequencerAttributes>
{
    using Record = data_structure::v4::GridElement::SequencerAttributes;

    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (Record, midiChannel)
        ZIKU_BITFIELD_ACCESSORS (Record, midiGroup)
    };

    using type = Register<&Record::midiOutputDest,
                          ZIKU_BITFIELD (Record, ZikuSerial, midiChannel),
                          ZIKU_BITFIELD (Record, ZikuSerial, midiGroup)>;
};

template <>
struct Registration<data_structure::v1::GridElement::APIZoneAttributes>
{
    using Record = data_structure::v1::GridElement::APIZoneAttributes;

    using type = Register<&Record::zoneIndex,
                          &Record::maxNumFingers,
                          &Record::fingerDataRate>;
};

// The attributes go last, so the parts that each grid element has stand in front of the part that
// depends on its kind.
template <>
struct Registration<data_structure::v6::GridElement>
{
    using Record = data_structure::v6::GridElement;

    using type = Register<&Record::geometry,
                          &Record::animations,
                          &Record::style,
                          &Record::attributes>;
};

template <>
struct Registration<data_structure::v4::Footswitch::FootswitchExpressionPedalAttributes>
{
    using Record = data_structure::v4::Footswitch::FootswitchExpressionPedalAttributes;

    using type = Register<&Record::pressureCC,
                          &Record::pressureCV>;
};

// Same opening as the button attributes, but latched takes one byte as a bit-field. With a
// four-byte destination it is at offset 6, and the attributes start at offset 7.
template <>
struct Registration<data_structure::v6::Footswitch>
{
    using Record = data_structure::v6::Footswitch;

    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (Record, midiChannel)
        ZIKU_BITFIELD_ACCESSORS (Record, midiGroup)
        ZIKU_BITFIELD_ACCESSORS (Record, latched)
    };

    using type = Register<&Record::midiOutputDest,
                          ZIKU_BITFIELD (Record, ZikuSerial, midiChannel),
                          ZIKU_BITFIELD (Record, ZikuSerial, midiGroup),
                          ZIKU_BITFIELD (Record, ZikuSerial, latched),
                          &Record::attributes>;
};

// Lists the attributes alone: unlike a grid element, it has no geometry, animations or style in
// the image.
template <>
struct Registration<data_structure::v6::NonVisibleElement>
{
    using Record = data_structure::v6::NonVisibleElement;

    using type = Register<&Record::attributes>;
};

// Root of the image, where writing and reading start. The version is an ordinary entry behind the
// unique ID, and no list above depends on its value, so the same members in the same order apply
// whatever it holds.
template <>
struct Registration<data_structure::v6::Layout>
{
    using Record = data_structure::v6::Layout;

    using type = Register<&Record::uniqueID,
                          &Record::version,
                          &Record::keyboards,
                          &Record::gridElements,
                          &Record::nonVisibleElements>;
};

namespace detail
{
    // These extern declarations keep each file that includes this header from instantiating the
    // code for the whole record tree again. One source file has to hold the matching explicit
    // instantiation definitions, or the program does not link. They stand after the
    // specializations because a specialization declared after its first implicit instantiation
    // makes the program ill-formed.
    extern template Success serializeCustom<data_structure::v6::Layout, DefaultBinWriter> (const data_structure::v6::Layout&, DefaultBinWriter&);
    // The probe goes through the same serializeCustom template as the writer, so both walk the
    // same members in the same order, and a change to a list reaches both without further work.
    extern template Success serializeCustom<data_structure::v6::Layout, DefaultBinProbe> (const data_structure::v6::Layout&, DefaultBinProbe&);
    // The layout is passed as a non-const reference and filled by the call. The outcome has two
    // channels, the returned Success and the exception for an image that is too short, and a
    // caller has to handle both.
    extern template Success deserializeCustom<data_structure::v6::Layout, DefaultBinSpanReader> (data_structure::v6::Layout&, DefaultBinSpanReader&);
} // namespace detail
} // namespace ziku
