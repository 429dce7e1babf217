#pragma once

#include <model/grid_element.h>
#include <model/legacy_records.h>
#include <model/midi_attributes.h>
#include <model/scale.h>

#include <type_traits>

/** The fields that a version-6 record shares, name for name, with the byte
    image record of an older version that it stands in for.

    The two records are kept apart on purpose (the version-6 records are free
    to place their fields as they like), so a value moves between them field by
    field and by name, never as bytes: reordering or retyping a field on either
    side cannot move a value into another field. A field named on one side only
    does not compile. Fields a list leaves out, and the unnamed bits of either
    record, are not touched.
*/
namespace legacy_readers
{
/** Specialised for each version-6 record (the key) with
    `template <typename To, typename From> static void copy (To&, const From&)`,
    which copies every field of the list from one record to the other, in
    either direction. */
template <typename Key>
struct SameFields
{
};

/** Copies the listed fields of one record into the other; records of the same
    type are assigned whole. The list is the one keyed by whichever of the two
    types has one. */
template <typename To, typename From>
void copySameFields (To& to, const From& from)
{
    if constexpr (std::is_same_v<To, From>)
        to = from;
    else if constexpr (requires { SameFields<To>::copy (to, from); })
        SameFields<To>::copy (to, from);
    else
        SameFields<From>::copy (to, from);
}

// One field of a list: nested records by their own list, values converted to
// the type of the target field (a bit-field's enumeration or integer).
#define OVRA_SAME_FIELD(name)                          \
    if constexpr (std::is_class_v<decltype (to.name)>) \
        copySameFields (to.name, from.name);           \
    else                                               \
        to.name = static_cast<decltype (to.name)> (from.name);

// A list keyed by one version-6 record.
#define OVRA_SAME_FIELDS(Key, ...)                  \
    template <>                                     \
    struct SameFields<Key>                          \
    {                                               \
        template <typename To, typename From>       \
        static void copy (To& to, const From& from) \
        {                                           \
            __VA_ARGS__                             \
        }                                           \
    };

OVRA_SAME_FIELDS (data_structure::v1::Color, OVRA_SAME_FIELD (red) OVRA_SAME_FIELD (green) OVRA_SAME_FIELD (blue))
OVRA_SAME_FIELDS (data_structure::v1::Geometry,
                  OVRA_SAME_FIELD (xPos) OVRA_SAME_FIELD (yPos) OVRA_SAME_FIELD (width) OVRA_SAME_FIELD (height)
                      OVRA_SAME_FIELD (priority) OVRA_SAME_FIELD (orientation))
OVRA_SAME_FIELDS (data_structure::v1::AnimationEvent, OVRA_SAME_FIELD (shape) OVRA_SAME_FIELD (coloring) OVRA_SAME_FIELD (speed) OVRA_SAME_FIELD (color))
OVRA_SAME_FIELDS (data_structure::v1::Animations, OVRA_SAME_FIELD (click) OVRA_SAME_FIELD (slide) OVRA_SAME_FIELD (release))

OVRA_SAME_FIELDS (data_structure::v1::GridElement::AbletonLaunchPadAttributes, OVRA_SAME_FIELD (position) OVRA_SAME_FIELD (zoomLevel))
OVRA_SAME_FIELDS (data_structure::v1::GridElement::APIZoneAttributes, OVRA_SAME_FIELD (zoneIndex) OVRA_SAME_FIELD (maxNumFingers) OVRA_SAME_FIELD (fingerDataRate))

//==============================================================================
// Styles.

OVRA_SAME_FIELDS (data_structure::v1::Style::IntensityChange, OVRA_SAME_FIELD (value) OVRA_SAME_FIELD (time))
OVRA_SAME_FIELDS (data_structure::v1::Style::SolidColorProperties, OVRA_SAME_FIELD (color))
OVRA_SAME_FIELDS (data_structure::v1::Style::LinearGradientProperties,
                  OVRA_SAME_FIELD (startColor) OVRA_SAME_FIELD (endColor) OVRA_SAME_FIELD (gradientAngle) OVRA_SAME_FIELD (gradientCurve))
OVRA_SAME_FIELDS (data_structure::v1::Style::SequencerGradientProperties,
                  OVRA_SAME_FIELD (startColor) OVRA_SAME_FIELD (endColor) OVRA_SAME_FIELD (gradientAngle) OVRA_SAME_FIELD (gradientCurve))
OVRA_SAME_FIELDS (data_structure::v1::Style::CircularGradientProperties, OVRA_SAME_FIELD (centerColor) OVRA_SAME_FIELD (edgeColor) OVRA_SAME_FIELD (gradientCurve))
OVRA_SAME_FIELDS (data_structure::v1::Style::RectangularGradientProperties, OVRA_SAME_FIELD (centerColor) OVRA_SAME_FIELD (edgeColor) OVRA_SAME_FIELD (gradientCurve))
OVRA_SAME_FIELDS (data_structure::v1::Style::EdgeColorProperties, OVRA_SAME_FIELD (edgeColor) OVRA_SAME_FIELD (backgroundColor) OVRA_SAME_FIELD (edgeWidth))
OVRA_SAME_FIELDS (data_structure::v1::Style::Fader1DProperties, OVRA_SAME_FIELD (barColor) OVRA_SAME_FIELD (edgeColor) OVRA_SAME_FIELD (backgroundColor))
OVRA_SAME_FIELDS (data_structure::v1::Style::Fader2DProperties,
                  OVRA_SAME_FIELD (barColor) OVRA_SAME_FIELD (edgeColor) OVRA_SAME_FIELD (backgroundColor) OVRA_SAME_FIELD (offZoneIntensity))
OVRA_SAME_FIELDS (data_structure::v1::Style::ButtonDualIntensityProperties, OVRA_SAME_FIELD (baseColor) OVRA_SAME_FIELD (disabledIntensity))
OVRA_SAME_FIELDS (data_structure::v1::Style::ButtonDualColorProperties, OVRA_SAME_FIELD (disabledColor) OVRA_SAME_FIELD (enabledColor))
OVRA_SAME_FIELDS (data_structure::v1::Style::ButtonCenterFillProperties, OVRA_SAME_FIELD (edgeColor) OVRA_SAME_FIELD (centerColor) OVRA_SAME_FIELD (edgeWidth))

//==============================================================================
// Tunes, notes, scales and CC gestures.

OVRA_SAME_FIELDS (data_structure::v3::VelocityTune, OVRA_SAME_FIELD (disabled) OVRA_SAME_FIELD (intensity))
OVRA_SAME_FIELDS (data_structure::v3::LiftTune, OVRA_SAME_FIELD (disabled) OVRA_SAME_FIELD (intensity))
OVRA_SAME_FIELDS (data_structure::v3::CCCommon::BaseAttributes,
                  OVRA_SAME_FIELD (tracking) OVRA_SAME_FIELD (filter) OVRA_SAME_FIELD (minValue) OVRA_SAME_FIELD (maxValue)
                      OVRA_SAME_FIELD (intensity) OVRA_SAME_FIELD (smoothing))
OVRA_SAME_FIELDS (data_structure::v3::CCCommon::Controller, OVRA_SAME_FIELD (disabled) OVRA_SAME_FIELD (value))
OVRA_SAME_FIELDS (data_structure::v3::CCPressure, OVRA_SAME_FIELD (base) OVRA_SAME_FIELD (controller))
OVRA_SAME_FIELDS (data_structure::v3::CCXAbsolute, OVRA_SAME_FIELD (base) OVRA_SAME_FIELD (controller))
OVRA_SAME_FIELDS (data_structure::v3::CCYAbsolute, OVRA_SAME_FIELD (base) OVRA_SAME_FIELD (controller))
OVRA_SAME_FIELDS (data_structure::v3::CCXRelative, OVRA_SAME_FIELD (base) OVRA_SAME_FIELD (controller) OVRA_SAME_FIELD (initialValue))
OVRA_SAME_FIELDS (data_structure::v3::CCYRelative, OVRA_SAME_FIELD (base) OVRA_SAME_FIELD (controller) OVRA_SAME_FIELD (initialValue))
OVRA_SAME_FIELDS (data_structure::v3::CC74Tune, OVRA_SAME_FIELD (base) OVRA_SAME_FIELD (initialValue) OVRA_SAME_FIELD (gesture))

OVRA_SAME_FIELDS (data_structure::v4::Note, OVRA_SAME_FIELD (root) OVRA_SAME_FIELD (baseOctave))
OVRA_SAME_FIELDS (data_structure::v4::Scale, OVRA_SAME_FIELD (name))
OVRA_SAME_FIELDS (data_structure::v4::MidiOutputDest, OVRA_SAME_FIELD (usbDevice) OVRA_SAME_FIELD (usbHost) OVRA_SAME_FIELD (midiA) OVRA_SAME_FIELD (midiB))
OVRA_SAME_FIELDS (data_structure::v4::VibratoTune,
                  OVRA_SAME_FIELD (disabled) OVRA_SAME_FIELD (style) OVRA_SAME_FIELD (intensity) OVRA_SAME_FIELD (smoothing)
                      OVRA_SAME_FIELD (pitchBendRange))
OVRA_SAME_FIELDS (data_structure::v4::GlissandoTune,
                  OVRA_SAME_FIELD (disabled) OVRA_SAME_FIELD (yDisabled) OVRA_SAME_FIELD (retrigger) OVRA_SAME_FIELD (tuneLocation)
                      OVRA_SAME_FIELD (smoothing) OVRA_SAME_FIELD (inTuneWidth))
OVRA_SAME_FIELDS (data_structure::v5::PressureTune,
                  OVRA_SAME_FIELD (disabled) OVRA_SAME_FIELD (pressureType) OVRA_SAME_FIELD (tracking) OVRA_SAME_FIELD (filter)
                      OVRA_SAME_FIELD (minValue) OVRA_SAME_FIELD (maxValue) OVRA_SAME_FIELD (intensity) OVRA_SAME_FIELD (smoothing))

//==============================================================================
// Control voltage. These records keep their 16-bit values aligned in version 6
// and packed in the images.

OVRA_SAME_FIELDS (data_structure::v4::CVOutput, OVRA_SAME_FIELD (disabled) OVRA_SAME_FIELD (index))
OVRA_SAME_FIELDS (data_structure::v4::CVContinuous, OVRA_SAME_FIELD (output) OVRA_SAME_FIELD (min) OVRA_SAME_FIELD (max))
OVRA_SAME_FIELDS (data_structure::v4::CVOnOff, OVRA_SAME_FIELD (output) OVRA_SAME_FIELD (valueOn) OVRA_SAME_FIELD (valueOff))
OVRA_SAME_FIELDS (data_structure::v4::CVNote, OVRA_SAME_FIELD (output) OVRA_SAME_FIELD (gateEnable) OVRA_SAME_FIELD (note1vPerOctEnable))
OVRA_SAME_FIELDS (data_structure::v4::CVVelocity, OVRA_SAME_FIELD (continuous))
OVRA_SAME_FIELDS (data_structure::v4::CVPressure, OVRA_SAME_FIELD (continuous))
OVRA_SAME_FIELDS (data_structure::v4::CVXAbsolute, OVRA_SAME_FIELD (continuous))
OVRA_SAME_FIELDS (data_structure::v4::CVYAbsolute, OVRA_SAME_FIELD (continuous))
OVRA_SAME_FIELDS (data_structure::v4::CVXRelative, OVRA_SAME_FIELD (continuous) OVRA_SAME_FIELD (initialValue))
OVRA_SAME_FIELDS (data_structure::v4::CVYRelative, OVRA_SAME_FIELD (continuous) OVRA_SAME_FIELD (initialValue))
OVRA_SAME_FIELDS (data_structure::v4::CVKey,
                  OVRA_SAME_FIELD (cvNote) OVRA_SAME_FIELD (velocityCV) OVRA_SAME_FIELD (pressureCV) OVRA_SAME_FIELD (xAbsoluteCV)
                      OVRA_SAME_FIELD (yAbsoluteCV) OVRA_SAME_FIELD (xRelativeCV) OVRA_SAME_FIELD (yRelativeCV))

//==============================================================================
// Button kinds of versions 4 and 5.

using ButtonKinds = data_structure::v4::GridElement::ButtonAttributes;

OVRA_SAME_FIELDS (ButtonKinds::ButtonNoteAttributes, OVRA_SAME_FIELD (note) OVRA_SAME_FIELD (cvNote))
OVRA_SAME_FIELDS (ButtonKinds::ButtonControlChangeAttributes,
                  OVRA_SAME_FIELD (controller_A_disabled) OVRA_SAME_FIELD (controller_A) OVRA_SAME_FIELD (value_A)
                      OVRA_SAME_FIELD (controller_B_disabled) OVRA_SAME_FIELD (controller_B) OVRA_SAME_FIELD (value_B))
OVRA_SAME_FIELDS (ButtonKinds::ButtonProgramChangeAttributes,
                  OVRA_SAME_FIELD (bankInvalid_A) OVRA_SAME_FIELD (bankMSB_A) OVRA_SAME_FIELD (bankLSB_A)
                      OVRA_SAME_FIELD (program_A_disabled) OVRA_SAME_FIELD (program_A) OVRA_SAME_FIELD (bankInvalid_B)
                          OVRA_SAME_FIELD (bankMSB_B) OVRA_SAME_FIELD (bankLSB_B) OVRA_SAME_FIELD (program_B_disabled)
                              OVRA_SAME_FIELD (program_B))

#undef OVRA_SAME_FIELDS
#undef OVRA_SAME_FIELD
} // namespace legacy_readers
