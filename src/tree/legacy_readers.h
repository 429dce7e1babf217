#pragma once

#include "ValueTreeStruct_v2.h"
#include "ValueTreeStruct_v3.h"
#include "ValueTreeStruct_v4.h"
#include "legacy_record_fields.h"
#include "tree_conversion.h"

#include <juce_data_structures/juce_data_structures.h>
#include <model/legacy_records.h>

#include <array>
#include <cstddef>
#include <type_traits>

/** The shared steps of the readers that fill the fixed-size records of data
    versions 1 to 5 from the trees of schema versions 1 to 5.

    A reader writes only the fields it names, each value narrowed to the width
    of its field, and leaves every other bit of the record as the caller
    filled it. Values are not clamped, except where files may carry more than
    the field holds (a descriptor with a wider accepted range): such a value
    is brought to the nearer end of the field's range (inRange), never to its
    low bits. A property missing from a node, and every property of
    a missing node, reads as 0. Node classes of different versions that carry
    the same property names share a step: it takes the node class as a
    template argument and reads through its descriptors' identifiers.
*/
namespace legacy_readers
{
using namespace tree_conversion;

/** Runs a node class's reader on an image record. When the reader fills a
    record of another type (a version-6 record that stands in for the image),
    the fields the two share by name are copied into such a record first and
    back afterwards (also when the reader throws), so every field the reader
    does not write, and every bit neither record names, keeps the value it had. */
template <typename Record, typename Image>
void readInto (const juce::ValueTree& node, Image& image, void (*reader) (const juce::ValueTree&, Record&))
{
    if constexpr (std::is_same_v<Record, Image>)
    {
        reader (node, image);
    }
    else
    {
        struct CopyBack
        {
            Record record;
            Image& target;

            ~CopyBack() { copySameFields (target, record); }
        } through { {}, image };

        copySameFields (through.record, image);
        reader (node, through.record);
    }
}

/** Reads the parent's first child of the node class's type with that class's
    reader; a missing child is read as an empty node. */
template <typename NodeClass, typename Image>
void readChild (const juce::ValueTree& parent, Image& image)
{
    readInto (child<NodeClass> (parent), image, &NodeClass::createDataStruct);
}

/** The low bits of the property for a field of the given width. */
template <typename Descriptor>
std::uint8_t bits (const juce::ValueTree& node, Descriptor& descriptor, int width)
{
    return static_cast<std::uint8_t> (getBits (node, descriptor, width));
}

/** The property brought into its descriptor's range, for a field that holds
    fewer values than files may carry. */
template <typename Descriptor>
std::uint8_t inRange (const juce::ValueTree& node, Descriptor& descriptor)
{
    return static_cast<std::uint8_t> (getInRange (node, descriptor));
}

/** "midiChannel" into the low and "midiGroup" into the high half of the
    channel byte. */
template <typename NodeClass, typename Record>
void readChannel (const juce::ValueTree& node, Record& record)
{
    record.midiChannel = bits (node, NodeClass::propMidiChannel, 4);
    record.midiGroup = bits (node, NodeClass::propMidiGroup, 4);
}

//==============================================================================
// Gesture and tune nodes of versions 1 and 2 (and the tunes of version 3).

template <typename NodeClass>
void readCCAttributesBase (const juce::ValueTree& node, data_structure::v1::image::CCAttributesBase& record)
{
    record.tracking = bits (node, NodeClass::propTracking, 4);
    record.filter = bits (node, NodeClass::propFilter, 4);
    record.minValue = getByte (node, NodeClass::propMinValue);
    record.maxValue = getByte (node, NodeClass::propMaxValue);
    record.intensity = getByte (node, NodeClass::propIntensity);
    record.smoothing = getByte (node, NodeClass::propSmoothing);
}

/** A gesture of versions 1 and 2: the common part from the "CCAttributesBase"
    child, the flagged controller from the node's own properties, and for the
    relative gestures the initial value. */
template <typename NodeClass, typename BaseClass, typename Record>
void readCCGesture (const juce::ValueTree& node, Record& record)
{
    BaseClass::createDataStruct (child<BaseClass> (node), record.base);
    record.controller.disabled = getFlag (node, NodeClass::propDisabled);
    record.controller.value = bits (node, NodeClass::propController, 7);

    if constexpr (requires { record.initialValue; })
        record.initialValue = getByte (node, NodeClass::propInitialValue);
}

template <typename NodeClass, typename BaseClass>
void readCC74Tune (const juce::ValueTree& node, data_structure::v1::image::CC74Tune& record)
{
    BaseClass::createDataStruct (child<BaseClass> (node), record.base);
    record.initialValue = getByte (node, NodeClass::propInitialValue);
    record.gesture = bits (node, NodeClass::propGesture, 3);
}

template <typename NodeClass>
void readNote (const juce::ValueTree& node, data_structure::v1::image::Note& record)
{
    record.root = bits (node, NodeClass::propRoot, 4);
    record.baseOctave = bits (node, NodeClass::propBaseOctave, 4);
}

/** Velocity and lift tunes: the flag in bit 0, the intensity in bits 1-7.
    Files may carry intensities up to 255; a value above 127 is read as 127. */
template <typename NodeClass>
void readVelocityTune (const juce::ValueTree& node, data_structure::v1::image::VelocityTune& record)
{
    record.disabled = getFlag (node, NodeClass::propDisabled);
    record.intensity = inRange (node, NodeClass::propIntensity);
}

template <typename NodeClass>
void readPressureTune (const juce::ValueTree& node, data_structure::v1::image::PressureTune& record)
{
    record.disabled = getFlag (node, NodeClass::propDisabled);
    record.tracking = bits (node, NodeClass::propTracking, 4);
    record.filter = bits (node, NodeClass::propFilter, 3);
    record.minValue = getByte (node, NodeClass::propMinValue);
    record.maxValue = getByte (node, NodeClass::propMaxValue);
    record.intensity = getByte (node, NodeClass::propIntensity);
    record.smoothing = getByte (node, NodeClass::propSmoothing);
}

template <typename NodeClass>
void readVibratoTune (const juce::ValueTree& node, data_structure::v1::image::VibratoTune& record)
{
    record.disabled = getFlag (node, NodeClass::propDisabled);
    record.style = bits (node, NodeClass::propStyle, 7);
    record.intensity = getByte (node, NodeClass::propIntensity);
    record.smoothing = getByte (node, NodeClass::propSmoothing);
}

template <typename NodeClass>
void readGlissandoTune (const juce::ValueTree& node, data_structure::v1::image::GlissandoTune& record)
{
    record.disabled = getFlag (node, NodeClass::propDisabled);
    record.yDisabled = getFlag (node, NodeClass::propYDisabled);
    record.filter = bits (node, NodeClass::propFilter, 3);
    record.style = bits (node, NodeClass::propStyle, 3);
    record.pitchBendRange = getByte (node, NodeClass::propPitchBendRange);
    record.smoothing = getByte (node, NodeClass::propSmoothing);
}

//==============================================================================
// Styles of versions 1 to 5.

/** The style alternatives in the order in which a "StyleAttributes" child is
    matched, each with its type code. */
template <typename Solid, typename Linear, typename Circular, typename Rectangular, typename Sequencer, typename Edge, typename Fader1D, typename Fader2D, typename DualIntensity, typename DualColor, typename CenterFill>
struct StyleAlternatives
{
    /** Reads the node's first child into the properties area and stores its
        type code; the disabled style (13 bytes 0xFF, type 255) when the child
        is of no alternative's type or there is none. The node's own "type"
        property is not read. */
    template <typename StyleRecord>
    static void read (const juce::ValueTree& attributes, StyleRecord& style)
    {
        using Type = typename StyleRecord::Type;
        const auto alternative = attributes.getChild (0);
        const auto type = alternative.getType();
        auto& properties = style.properties;

        const auto tryRead = [&] (const juce::Identifier& identifier, auto reader, auto& field, Type code)
        {
            if (type != identifier)
                return false;

            readInto (alternative, field, reader);
            style.type = code;
            return true;
        };

        const bool found = alternative.isValid()
                           && (tryRead (Solid::treeIdentifer(), &Solid::createDataStruct, properties.solidColor, Type::solidColor)
                               || tryRead (Linear::treeIdentifer(), &Linear::createDataStruct, properties.linearGradient, Type::linearGradient)
                               || tryRead (Circular::treeIdentifer(), &Circular::createDataStruct, properties.circularGradient, Type::circularGradient)
                               || tryRead (Rectangular::treeIdentifer(), &Rectangular::createDataStruct, properties.rectangularGradient, Type::rectangularGradient)
                               || tryRead (Sequencer::treeIdentifer(), &Sequencer::createDataStruct, properties.sequencerGradient, Type::sequencerGradient)
                               || tryRead (Edge::treeIdentifer(), &Edge::createDataStruct, properties.edgeColor, Type::edgeColor)
                               || tryRead (Fader1D::treeIdentifer(), &Fader1D::createDataStruct, properties.fader1D, Type::fader1D)
                               || tryRead (Fader2D::treeIdentifer(), &Fader2D::createDataStruct, properties.fader2D, Type::fader2D)
                               || tryRead (DualIntensity::treeIdentifer(), &DualIntensity::createDataStruct, properties.buttonDualIntensity, Type::buttonDualIntensity)
                               || tryRead (DualColor::treeIdentifer(), &DualColor::createDataStruct, properties.buttonDualColor, Type::buttonDualColor)
                               || tryRead (CenterFill::treeIdentifer(), &CenterFill::createDataStruct, properties.buttonCenterFill, Type::buttonCenterFill));

        if (! found)
        {
            properties.bytes.fill (0xFF);
            style.type = Type::disabled;
        }
    }
};

/** The alternatives of versions 2 to 5: version 3 and later reuse the
    version-2 nodes. */
using StyleAlternativesV2 = StyleAlternatives<vt_struct::v2::StyleSolidColorInterface,
                                              vt_struct::v2::StyleLinearGradientInterface,
                                              vt_struct::v2::StyleCircularGradientInterface,
                                              vt_struct::v2::StyleRectangularGradientInterface,
                                              vt_struct::v2::StyleSequencerGradientInterface,
                                              vt_struct::v2::StyleEdgeColorInterface,
                                              vt_struct::v2::StyleFader1DInterface,
                                              vt_struct::v2::StyleFader2DInterface,
                                              vt_struct::v2::StyleButtonDualIntensityInterface,
                                              vt_struct::v2::StyleButtonDualColorInterface,
                                              vt_struct::v2::StyleButtonCenterFillInterface>;

/** A "Style" node: the intensity change from its "IntensityChange" child,
    then the alternative from its "StyleAttributes" child. */
template <typename IntensityChangeClass, typename StyleAttributesClass, typename StyleRecord>
void readStyle (const juce::ValueTree& node, StyleRecord& style)
{
    readChild<IntensityChangeClass> (node, style.intensityChange);
    StyleAttributesClass::createDataStruct (child<StyleAttributesClass> (node), style);
}

//==============================================================================
// Grid elements of versions 1 to 3 (88 bytes).

template <typename ButtonClass, typename Record>
void readButtonBase (const juce::ValueTree& node, Record& record)
{
    readChannel<ButtonClass> (node, record);
    record.latched = getFlag (node, ButtonClass::propLatched);
}

template <typename NodeClass, typename Record>
void readButtonControlChange (const juce::ValueTree& node, Record& record)
{
    readButtonBase<NodeClass> (node, record);
    record.controller_A_disabled = getFlag (node, NodeClass::propController_A_disabled);
    record.controller_A = bits (node, NodeClass::propController_A, 7);
    record.value_A = getByte (node, NodeClass::propValue_A);
    record.controller_B_disabled = getFlag (node, NodeClass::propController_B_disabled);
    record.controller_B = bits (node, NodeClass::propController_B, 7);
    record.value_B = getByte (node, NodeClass::propValue_B);
}

template <typename NodeClass, typename Record>
void readButtonProgramChange (const juce::ValueTree& node, Record& record)
{
    readButtonBase<NodeClass> (node, record);
    record.bankMSB_A_disabled = getFlag (node, NodeClass::propBankMSB_A_disabled);
    record.bankMSB_A = bits (node, NodeClass::propBankMSB_A, 7);
    record.bankLSB_A_disabled = getFlag (node, NodeClass::propBankLSB_A_disabled);
    record.bankLSB_A = bits (node, NodeClass::propBankLSB_A, 7);
    record.program_A_disabled = getFlag (node, NodeClass::propProgram_A_disabled);
    record.program_A = bits (node, NodeClass::propProgram_A, 7);
    record.bankMSB_B_disabled = getFlag (node, NodeClass::propBankMSB_B_disabled);
    record.bankMSB_B = bits (node, NodeClass::propBankMSB_B, 7);
    record.bankLSB_B_disabled = getFlag (node, NodeClass::propBankLSB_B_disabled);
    record.bankLSB_B = bits (node, NodeClass::propBankLSB_B, 7);
    record.program_B_disabled = getFlag (node, NodeClass::propProgram_B_disabled);
    record.program_B = bits (node, NodeClass::propProgram_B, 7);
}

/** The grid element readers of versions 1 to 3. N names the node classes of
    the version: N::KeyAttributes, N::Note, the tunes, the five CC gestures,
    the fader and button kinds, N::LaunchPad, N::APIZone, N::Style,
    N::Animations, N::Geometry and N::GridElementAttribute. */
template <typename N>
struct GridElement88Readers
{
    template <typename Record>
    static void key (const juce::ValueTree& node, Record& record)
    {
        readChannel<typename N::KeyAttributes> (node, record);
        readChild<typename N::Note> (node, record.note);
        readChild<typename N::VelocityTune> (node, record.velocityTune);
        readChild<typename N::LiftTune> (node, record.liftTune);
        readChild<typename N::PressureTune> (node, record.pressureTune);
        readChild<typename N::VibratoTune> (node, record.vibratoTune);
        readChild<typename N::CCPressure> (node, record.pressureCC);
        readChild<typename N::CCXAbsolute> (node, record.xAbsoluteCC);
        readChild<typename N::CCYAbsolute> (node, record.yAbsoluteCC);
        readChild<typename N::CCXRelative> (node, record.xRelativeCC);
        readChild<typename N::CCYRelative> (node, record.yRelativeCC);
    }

    /** The one- and two-dimensional faders; the X fields belong to the
        two-dimensional fader only. */
    template <typename FaderClass, typename Record>
    static void fader (const juce::ValueTree& node, Record& record)
    {
        constexpr bool twoDimensional = requires { record.xAbsoluteCC; };

        readChannel<FaderClass> (node, record);

        if constexpr (twoDimensional)
            record.initialXValue = getByte (node, FaderClass::propInitialXValue);

        record.initialYValue = getByte (node, FaderClass::propInitialYValue);

        if constexpr (twoDimensional)
            readChild<typename N::CCXAbsolute> (node, record.xAbsoluteCC);

        readChild<typename N::CCYAbsolute> (node, record.yAbsoluteCC);
        readChild<typename N::CCPressure> (node, record.pressureCC);
    }

    template <typename Record>
    static void buttonNote (const juce::ValueTree& node, Record& record)
    {
        readButtonBase<typename N::ButtonNoteAttributes> (node, record);
        readChild<typename N::Note> (node, record.note);
    }

    template <typename Record>
    static void attribute (const juce::ValueTree& node, Record& element)
    {
        using Type = typename Record::Type;
        const auto code = getByte (node, N::GridElementAttribute::propType);
        element.type = static_cast<Type> (code);
        auto& attributes = element.attributes;

        switch (code)
        {
            case Type::key:
                N::KeyAttributes::createDataStruct (child<typename N::KeyAttributes> (node), attributes.key);
                break;
            case Type::buttonNote:
                N::ButtonNoteAttributes::createDataStruct (child<typename N::ButtonNoteAttributes> (node), attributes.buttonNote);
                break;
            case Type::buttonControlChange:
                N::ButtonControlChangeAttributes::createDataStruct (child<typename N::ButtonControlChangeAttributes> (node), attributes.buttonControlChange);
                break;
            case Type::buttonProgramChange:
                N::ButtonProgramChangeAttributes::createDataStruct (child<typename N::ButtonProgramChangeAttributes> (node), attributes.buttonProgramChange);
                break;
            case Type::fader1D:
                N::Fader1DAttributes::createDataStruct (child<typename N::Fader1DAttributes> (node), attributes.fader1D);
                break;
            case Type::fader2D:
                N::Fader2DAttributes::createDataStruct (child<typename N::Fader2DAttributes> (node), attributes.fader2D);
                break;
            case Type::launchPad:
                readChild<typename N::LaunchPad> (node, attributes.launchPad);
                break;
            case Type::apiZone:
                readChild<typename N::APIZone> (node, attributes.apiZone);
                break;
            default:
                break; // no node of its own: the attribute bytes keep their value
        }
    }

    /** Style, animations, geometry, then the attributes. */
    template <typename Record>
    static void element (const juce::ValueTree& node, Record& element)
    {
        readChild<typename N::Style> (node, element.style);
        readChild<typename N::Animations> (node, element.animations);
        readChild<typename N::Geometry> (node, element.geometry);
        N::GridElementAttribute::createDataStruct (child<typename N::GridElementAttribute> (node), element);
    }
};
//==============================================================================
// Control-voltage records. The version-6 records keep their 16-bit values
// aligned, so they are read there and copied field by field into the image.

/** Reads a CV node with its class's reader and copies the fields it names. */
template <typename Model, typename Image>
void readCV (const juce::ValueTree& node, Image& image, void (*reader) (const juce::ValueTree&, Model&))
{
    Model model;
    reader (node, model);
    copySameFields (image, model);
}

/** The parent's first child of the CV node class's type, as above. */
template <typename NodeClass, typename Image>
void readCVChild (const juce::ValueTree& parent, Image& image)
{
    readCV (child<NodeClass> (parent), image, &NodeClass::createDataStruct);
}

//==============================================================================
// Grid elements of versions 4 and 5 (120 bytes).

/** The key attributes of versions 4 and 5, which differ only in the node
    class of their "PressureTune" child. Byte 46 is left as it was. */
template <typename KeyClass, typename PressureTuneClass, typename Record>
void readKeyAttributes120 (const juce::ValueTree& node, Record& record)
{
    using namespace vt_struct;

    readChannel<KeyClass> (node, record);
    readChild<v4::MidiOutputDestInterface> (node, record.midiOutputDest);
    readChild<v4::NoteInterface> (node, record.note);
    readChild<v3::VelocityTuneInterface> (node, record.velocityTune);
    readChild<v3::LiftTuneInterface> (node, record.liftTune);
    readChild<PressureTuneClass> (node, record.pressureTune);
    readChild<v4::VibratoTuneInterface> (node, record.vibratoTune);
    readChild<v3::CCPressureInterface> (node, record.pressureCC);
    readChild<v3::CCXAbsoluteInterface> (node, record.xAbsoluteCC);
    readChild<v3::CCYAbsoluteInterface> (node, record.yAbsoluteCC);
    readChild<v3::CCXRelativeInterface> (node, record.xRelativeCC);
    readChild<v3::CCYRelativeInterface> (node, record.yRelativeCC);
    readCVChild<v4::CVKeyInterface> (node, record.keyCV);
}

/** The one- and two-dimensional faders of versions 4 and 5; the X fields
    belong to the two-dimensional fader only. */
template <typename FaderClass, typename Record>
void readFader120 (const juce::ValueTree& node, Record& record)
{
    using namespace vt_struct;
    constexpr bool twoDimensional = requires { record.xAbsoluteCC; };

    readChannel<FaderClass> (node, record);

    if constexpr (twoDimensional)
        record.initialXValue = getByte (node, FaderClass::propInitialXValue);

    record.initialYValue = getByte (node, FaderClass::propInitialYValue);
    readChild<v4::MidiOutputDestInterface> (node, record.midiOutputDest);

    if constexpr (twoDimensional)
    {
        readChild<v3::CCXAbsoluteInterface> (node, record.xAbsoluteCC);
        readCVChild<v4::CVXAbsoluteInterface> (node, record.xAbsoluteCV);
    }

    readChild<v3::CCYAbsoluteInterface> (node, record.yAbsoluteCC);
    readChild<v3::CCPressureInterface> (node, record.pressureCC);
    readCVChild<v4::CVYAbsoluteInterface> (node, record.yAbsoluteCV);
    readCVChild<v4::CVPressureInterface> (node, record.pressureCV);
}

/** The attribute reader of versions 4 and 5: the three button kinds of the
    older versions share code 10 and the "ButtonAttributes" node, and codes 11
    and 12 read nothing. */
template <typename AttributeClass, typename KeyClass, typename Record>
void readGridElementAttribute120 (const juce::ValueTree& node, Record& element)
{
    using namespace vt_struct;
    using Type = typename Record::Type;

    const auto code = getByte (node, AttributeClass::propType);
    element.type = static_cast<Type> (code);
    auto& attributes = element.attributes;

    switch (code)
    {
        case Type::key:
            KeyClass::createDataStruct (child<KeyClass> (node), attributes.key);
            break;
        case Type::buttonNote:
            // Version 5 keeps the version-4 button record under its own name.
            readChild<v4::ButtonAttributesInterface> (node, attributes.button);
            break;
        case Type::fader1D:
            readFader120<v4::Fader1DAttributesInterface> (child<v4::Fader1DAttributesInterface> (node), attributes.fader1D);
            break;
        case Type::fader2D:
            readFader120<v4::Fader2DAttributesInterface> (child<v4::Fader2DAttributesInterface> (node), attributes.fader2D);
            break;
        case Type::launchPad:
            readChild<v3::AbletonLaunchPadAttributesInterface> (node, attributes.launchPad);
            break;
        case Type::apiZone:
            readChild<v3::APIZoneAttributesInterface> (node, attributes.apiZone);
            break;
        default:
            break; // no node of its own: the attribute bytes keep their value
    }
}

/** Style, animations, geometry, then the attributes. */
template <typename AttributeClass, typename Record>
void readGridElement120 (const juce::ValueTree& node, Record& element)
{
    using namespace vt_struct;

    readChild<v3::StyleInterface> (node, element.style);
    readChild<v2::AnimationInterface> (node, element.animations);
    readChild<v2::GeometryInterface> (node, element.geometry);
    AttributeClass::createDataStruct (child<AttributeClass> (node), element);
}
//==============================================================================
// Keyboards.

/** Child i of a list node, by position and whatever its type, into style i;
    a position without a child is read from an empty node. Surplus children
    are ignored. */
template <typename StyleClass, typename Style, std::size_t size>
void readStyleList (const juce::ValueTree& list, std::array<Style, size>& styles)
{
    for (std::size_t i = 0; i < size; ++i)
        StyleClass::createDataStruct (list.getChild (static_cast<int> (i)), styles[i]);
}

/** The chroma-note, scale-note and off-scale styles of a keyboard; the
    off-scale style is the first child of its node, by position. */
template <typename ChromaClass, typename ScaleClass, typename OffScaleClass, typename KeyStyles>
void readKeyStyles (const juce::ValueTree& node, KeyStyles& styles)
{
    ChromaClass::createDataStruct (child<ChromaClass> (node), styles.chroma);
    ScaleClass::createDataStruct (child<ScaleClass> (node), styles.scale);
    OffScaleClass::createDataStruct (child<OffScaleClass> (node), styles.offScale);
}

/** The properties of a "KeyboardAttributes" node: key size, the line offsets
    and start note (from version 2 on), the four flags and the CV voice count
    (version 4). Files may carry start notes up to 127; a value above 15 is
    read as 15. The line offsets (up to 48) and the CV voice count (up to 15)
    fit their fields. */
template <typename NodeClass, typename Record>
void readKeyboardAttributeProperties (const juce::ValueTree& node, Record& record)
{
    record.keyWidth = getByte (node, NodeClass::propKeyWidth);
    record.keyHeight = getByte (node, NodeClass::propKeyHeight);

    if constexpr (requires { record.startNote; })
    {
        record.degreesLineOffset = bits (node, NodeClass::propDegreesLineOffset, 6);
        record.semitonesLineOffset = bits (node, NodeClass::propSemitonesLineOffset, 6);
        record.startNote = inRange (node, NodeClass::propStartNote);
    }

    record.octaveFixed = getFlag (node, NodeClass::propOctaveFixed);
    record.chromaNotesShown = getFlag (node, NodeClass::propChromaNotesShown);
    record.mpeEnabled = getFlag (node, NodeClass::propMPEEnabled);
    record.mpeMasterChannel = getFlag (node, NodeClass::propMPEMasterChannel);

    if constexpr (requires { record.cvNumVoice; })
        record.cvNumVoice = bits (node, NodeClass::propCVNumVoice, 4);
}

/** A keyboard of versions 1 and 2: everything below the "Keyboard" node. N
    names the version's node classes as for the grid elements, plus
    N::Keyboard, N::KeyboardAttributes and the three note style lists. */
template <typename N, typename Record>
void readKeyboard480 (const juce::ValueTree& node, Record& keyboard)
{
    keyboard.type = static_cast<typename Record::Type> (getByte (node, N::Keyboard::propType));
    readChild<typename N::Animations> (node, keyboard.animations);
    readChild<typename N::Geometry> (node, keyboard.geometry);
    N::KeyAttributes::createDataStruct (child<typename N::KeyAttributes> (node), keyboard.keyAttributes);
    N::KeyboardAttributes::createDataStruct (child<typename N::KeyboardAttributes> (node), keyboard.attributes);
    readKeyStyles<typename N::ChromaNoteStyles, typename N::ScaleNoteStyles, typename N::OffScaleNoteStyle> (node, keyboard.keyStyles);
}

/** A keyboard of versions 3 to 5: the kind-specific part comes from the
    union node. */
template <typename KeyboardClass, typename KeyAttributesClass, typename UnionClass, typename Record>
void readKeyboardWithUnion (const juce::ValueTree& node, Record& keyboard)
{
    using namespace vt_struct;

    keyboard.type = static_cast<typename Record::Type> (getByte (node, KeyboardClass::propType));
    readChild<v2::AnimationInterface> (node, keyboard.animations);
    readChild<v2::GeometryInterface> (node, keyboard.geometry);
    KeyAttributesClass::createDataStruct (child<KeyAttributesClass> (node), keyboard.keyAttributes);
    UnionClass::createDataStruct (child<UnionClass> (node), keyboard);
}

/** The union's first child, by position, decides what fills the kind-specific
    area; the "type" property is not consulted. Anything else sets the kind
    byte to 0xFF and keeps the area. */
template <typename KeyboardAttributesClass, typename Record>
void readKeyboardUnion (const juce::ValueTree& node, Record& keyboard)
{
    using PixelCanvasClass = vt_struct::v3::PixelCanvasAttributesInterface;
    const auto kind = node.getChild (0);

    if (kind.getType() == KeyboardAttributesClass::treeIdentifer())
        KeyboardAttributesClass::createDataStruct (kind, keyboard.attributes.keyboard);
    else if (kind.getType() == PixelCanvasClass::treeIdentifer())
        PixelCanvasClass::createDataStruct (kind, keyboard.attributes.pixelCanvas);
    else
        keyboard.type = static_cast<typename Record::Type> (0xFF);
}

//==============================================================================
// Layouts and projects.

/** The grid elements and keyboards among the children of a list node, in
    document order: each is read into a record filled with 0xFF and stored at
    the index its count gives, and the count grows, while the count is below
    the number of slots; surplus elements are read and dropped (the opening
    road counts them from the list to tell the user). Children of other types
    go to `other`. */
template <typename GridElementClass, typename KeyboardClass, typename GridElement, std::size_t numGridSlots, typename Keyboard, std::size_t numKeyboardSlots, typename Other>
void readElements (const juce::ValueTree& list,
                   std::uint8_t& numGridElements,
                   std::array<GridElement, numGridSlots>& gridElements,
                   std::uint8_t& numKeyboards,
                   std::array<Keyboard, numKeyboardSlots>& keyboards,
                   Other&& other)
{
    for (const auto& element : list)
    {
        const auto type = element.getType();

        if (type == GridElementClass::treeIdentifer())
        {
            GridElement record;
            data_structure::helpers::fillWith0xFF (record);
            GridElementClass::createDataStruct (element, record);

            if (numGridElements < numGridSlots)
                gridElements[numGridElements++] = record;
        }
        else if (type == KeyboardClass::treeIdentifer())
        {
            Keyboard record;
            data_structure::helpers::fillWith0xFF (record);
            KeyboardClass::createDataStruct (element, record);

            if (numKeyboards < numKeyboardSlots)
                keyboards[numKeyboards++] = record;
        }
        else
        {
            other (element);
        }
    }
}

/** The "VersionOvraData" child read into a version record filled with 0xFF:
    an absent child gives 0, 0, 0, 0 and eight 0xFF commit bytes. */
template <typename VersionClass>
data_structure::v1::Version readDataVersion (const juce::ValueTree& parent)
{
    auto version = data_structure::v1::Version::empty();
    VersionClass::createDataStruct (child<VersionClass> (parent), version);
    return version;
}

/** A "Layout" of versions 1 to 3: identifier, data version, counts, the two
    effect flags, then the main and the alternate list. */
template <typename LayoutClass, typename MainClass, typename AltClass, typename VersionClass, typename Layout>
void readPagedLayout (const juce::ValueTree& node, Layout& layout)
{
    const auto version = readDataVersion<VersionClass> (node);
    layout.uniqueID = static_cast<std::uint64_t> (get (node, LayoutClass::propUniqueID));
    layout.version = version;
    layout.numMainGridElements = 0;
    layout.numMainKeyboards = 0;
    layout.numAltGridElements = 0;
    layout.numAltKeyboards = 0;
    layout.mainMidiFX = getFlag (node, LayoutClass::propMainMidiFX);
    layout.altMidiFX = getFlag (node, LayoutClass::propAltMidiFX);
    MainClass::createDataStruct (child<MainClass> (node), layout);
    AltClass::createDataStruct (child<AltClass> (node), layout);
}

template <typename GridElementClass, typename KeyboardClass, typename Layout>
void readMainList (const juce::ValueTree& list, Layout& layout)
{
    readElements<GridElementClass, KeyboardClass> (list, layout.numMainGridElements, layout.mainGridElements, layout.numMainKeyboards, layout.mainKeyboards, [] (const juce::ValueTree&) {});
}

template <typename GridElementClass, typename KeyboardClass, typename Layout>
void readAltList (const juce::ValueTree& list, Layout& layout)
{
    readElements<GridElementClass, KeyboardClass> (list, layout.numAltGridElements, layout.altGridElements, layout.numAltKeyboards, layout.altKeyboards, [] (const juce::ValueTree&) {});
}

/** A "Layout" list of versions 4 and 5: identifier, data version, counts, two
    default footswitches, then the children in document order; the first two
    "Footswitch" children replace the default footswitches. */
template <typename LayoutClass, typename GridElementClass, typename KeyboardClass, typename Layout>
void readFootswitchLayout (const juce::ValueTree& node, Layout& layout)
{
    using namespace vt_struct;
    using Footswitch = typename Layout::Footswitch;

    layout.version = readDataVersion<v2::VersionOvraDataInterface> (node);
    layout.uniqueID = static_cast<std::uint64_t> (get (node, LayoutClass::propUniqueID));
    layout.numGridElements = 0;
    layout.numKeyboards = 0;
    layout.numFootswitches = static_cast<std::uint8_t> (Layout::kMaxFootswitches);
    layout.footswitches.fill (Footswitch::makeDefault());
    std::size_t numFootswitches = 0;

    readElements<GridElementClass, KeyboardClass> (node, layout.numGridElements, layout.gridElements, layout.numKeyboards, layout.keyboards, [&] (const juce::ValueTree& other)
                                                   {
                                                       if (other.getType() != v4::FootswitchInterface::treeIdentifer())
                                                           return;

                                                       auto footswitch = Footswitch::makeDefault();
                                                       v4::FootswitchInterface::createDataStruct (other, footswitch);

                                                       if (numFootswitches < Layout::kMaxFootswitches)
                                                           layout.footswitches[numFootswitches++] = footswitch; });
}

/** An "OvraVekProject": identifier, data version, then the layout slots. */
template <typename ProjectClass, typename LayoutsClass, typename Project>
void readProject (const juce::ValueTree& node, Project& project)
{
    using VersionClass = vt_struct::v2::VersionOvraDataInterface;

    project.uniqueID = static_cast<std::uint64_t> (get (node, ProjectClass::propUniqueID));
    VersionClass::createDataStruct (child<VersionClass> (node), project.version);
    LayoutsClass::createDataStruct (child<LayoutsClass> (node), project);
}

/** Slots 0 to numSlotsRead - 1 of a project, each from the child at that
    position: its first "LayoutTag", and that tag's "Layout". A position
    without a child is read from an empty node. Further children are ignored. */
template <typename OvraVekLayoutClass, typename LayoutTagClass, typename LayoutClass, std::size_t numSlotsRead, typename Project>
void readProjectLayouts (const juce::ValueTree& node, Project& project)
{
    static_assert (numSlotsRead <= std::tuple_size_v<decltype (project.layouts)>);

    for (std::size_t i = 0; i < numSlotsRead; ++i)
    {
        const OvraVekLayoutClass slot { node.getChild (static_cast<int> (i)) };
        const LayoutTagClass tag { slot.revisions.getLastLayoutTagTree() };
        LayoutClass::createDataStruct (tag.layout.tree, project.layouts[i]);
    }
}

//==============================================================================
// Schema versions 1 and 2.

/** The readers that the node classes of schema versions 1 and 2 share: both
    versions have the same node names, properties and records below the layout
    (the records of data version 1), and differ in the keyboard attributes and
    the layout. N names the version's node classes as GridElement88Readers and
    readKeyboard480 do, plus the leaves, the style, list and layout nodes. */
template <typename N>
struct Version1And2Readers : GridElement88Readers<N>
{
    using Image = data_structure::v1::image::GridElement;

    static void style (const juce::ValueTree& node, data_structure::v1::image::Style& record)
    {
        readStyle<typename N::IntensityChange, typename N::StyleAttributes> (node, record);
    }

    static void ccAttributesBase (const juce::ValueTree& node, data_structure::v1::image::CCAttributesBase& record)
    {
        readCCAttributesBase<typename N::CCAttributesBase> (node, record);
    }

    static void cc74Tune (const juce::ValueTree& node, data_structure::v1::image::CC74Tune& record)
    {
        readCC74Tune<typename N::CC74Tune, typename N::CCAttributesBase> (node, record);
    }

    /** The five CC gestures, each read through its own node class. */
    template <typename GestureClass, typename Record>
    static void ccGesture (const juce::ValueTree& node, Record& record)
    {
        readCCGesture<GestureClass, typename N::CCAttributesBase> (node, record);
    }

    static void note (const juce::ValueTree& node, data_structure::v1::image::Note& record)
    {
        readNote<typename N::Note> (node, record);
    }

    static void velocityTune (const juce::ValueTree& node, data_structure::v1::image::VelocityTune& record)
    {
        readVelocityTune<typename N::VelocityTune> (node, record);
    }

    static void liftTune (const juce::ValueTree& node, data_structure::v1::image::LiftTune& record)
    {
        readVelocityTune<typename N::LiftTune> (node, record);
    }

    static void pressureTune (const juce::ValueTree& node, data_structure::v1::image::PressureTune& record)
    {
        readPressureTune<typename N::PressureTune> (node, record);
    }

    static void vibratoTune (const juce::ValueTree& node, data_structure::v1::image::VibratoTune& record)
    {
        readVibratoTune<typename N::VibratoTune> (node, record);
    }

    static void glissandoTune (const juce::ValueTree& node, data_structure::v1::image::GlissandoTune& record)
    {
        readGlissandoTune<typename N::GlissandoTune> (node, record);
    }

    static void buttonControlChange (const juce::ValueTree& node, Image::ButtonControlChangeAttributes& record)
    {
        readButtonControlChange<typename N::ButtonControlChangeAttributes> (node, record);
    }

    static void buttonProgramChange (const juce::ValueTree& node, Image::ButtonProgramChangeAttributes& record)
    {
        readButtonProgramChange<typename N::ButtonProgramChangeAttributes> (node, record);
    }

    /** The properties, then the scale, glissando and CC74 children. */
    template <typename Record>
    static void keyboardAttributes (const juce::ValueTree& node, Record& record)
    {
        using Attributes = typename N::KeyboardAttributes;
        readKeyboardAttributeProperties<Attributes> (node, record);
        N::Scale::createDataStruct (child<typename N::Scale> (node), record.scale);
        N::GlissandoTune::createDataStruct (child<typename N::GlissandoTune> (node), record.glissandoTune);
        N::CC74Tune::createDataStruct (child<typename N::CC74Tune> (node), record.cc74Tune);
    }

    template <typename Style, std::size_t size>
    static void styleList (const juce::ValueTree& node, std::array<Style, size>& record)
    {
        readStyleList<typename N::Style> (node, record);
    }

    /** The off-scale style is the node's first child, by position. */
    static void offScaleNoteStyle (const juce::ValueTree& node, data_structure::v1::image::Style& record)
    {
        N::Style::createDataStruct (node.getChild (0), record);
    }

    template <typename Record>
    static void keyboard (const juce::ValueTree& node, Record& record)
    {
        readKeyboard480<N> (node, record);
    }

    template <typename Layout>
    static void mainList (const juce::ValueTree& node, Layout& record)
    {
        readMainList<typename N::GridElement, typename N::Keyboard> (node, record);
    }

    template <typename Layout>
    static void altList (const juce::ValueTree& node, Layout& record)
    {
        readAltList<typename N::GridElement, typename N::Keyboard> (node, record);
    }

    template <typename Layout>
    static void layout (const juce::ValueTree& node, Layout& record)
    {
        readPagedLayout<typename N::Layout, typename N::MainLayout, typename N::AltLayout, typename N::VersionOvraData> (node, record);
    }

    /** A revisions node's layout tag. */
    static juce::ValueTree lastLayoutTag (const juce::ValueTree& revisions)
    {
        return child<typename N::LayoutTag> (revisions);
    }
};
} // namespace legacy_readers
