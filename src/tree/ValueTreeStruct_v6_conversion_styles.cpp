// Styles, key styles, keyboard kinds and the arpeggiator of schema version 6.

#include "ValueTreeStruct_v6.h"
#include "ValueTreeStruct_v6_writers.h"
#include "tree_conversion.h"

#include <stdexcept>
#include <tuple>
#include <utility>

namespace vt_struct::v6
{
namespace ds = data_structure;
using namespace tree_conversion;

namespace
{
    using Properties = ds::v6::Style::Properties;

    // The node class of each style alternative from 1 to 11, in index order.
    using StylePropertyClasses = std::tuple<v2::StyleSolidColorInterface,
                                            v2::StyleLinearGradientInterface,
                                            v2::StyleSequencerGradientInterface,
                                            v2::StyleCircularGradientInterface,
                                            v2::StyleRectangularGradientInterface,
                                            v2::StyleEdgeColorInterface,
                                            v2::StyleFader1DInterface,
                                            v2::StyleFader2DInterface,
                                            v2::StyleButtonDualIntensityInterface,
                                            v2::StyleButtonDualColorInterface,
                                            v2::StyleButtonCenterFillInterface>;

    // Also the highest alternative index that has a node class. Alternative 0 has none, which is
    // why tuple position i belongs to alternative i + 1.
    constexpr auto numStylePropertyClasses = std::tuple_size_v<StylePropertyClasses>;

    // Finds the held alternative by trying the tuple positions in turn. The index test comes first
    // in each term, so std::get runs just for the alternative that is held and cannot throw. The
    // comma with true ends the search after the assignment. Alternative 3, for instance, matches
    // at position 2 and is written by StyleSequencerGradientInterface.
    template <std::size_t... indices>
    juce::ValueTree writeStyleProperties (const Properties& properties, std::index_sequence<indices...>)
    {
        juce::ValueTree node;

        (void) ((properties.index() == indices + 1
                 && (node = std::tuple_element_t<indices, StylePropertyClasses>::createTreeFromDataStruct (std::get<indices + 1> (properties)), true))
                || ...);

        // Still an invalid tree when no position matched, as for alternative 0.
        // StyleAttributesInterface handles that index itself before calling.
        return node;
    }

    // The alternative of the first matching node class, read into a record in
    // its initial state; false when the node is of no style property type.
    template <std::size_t... indices>
    bool readStyleProperties (const juce::ValueTree& node, Properties& properties, std::index_sequence<indices...>)
    {
        const auto type = node.getType();

        // The emplace runs after the type has matched, so on a false result the variant is left as
        // it was and the caller has to reset it. A StyleLinearGradientInterface node matches at
        // position 1 and becomes alternative 2.
        return ((type == std::tuple_element_t<indices, StylePropertyClasses>::treeIdentifer()
                 && (std::tuple_element_t<indices, StylePropertyClasses>::createDataStruct (node, properties.emplace<indices + 1>()), true))
                || ...);
    }
} // namespace

juce::ValueTree EmptyInterface::createTreeFromDataStruct()
{
    // Serves as the first child of a StyleAttributes node whose style has no properties, so that
    // position 0 is filled there too.
    return makeNode<EmptyInterface>();
}

// Appends two children without looking for existing ones, so the node must be new; filling it
// twice would leave duplicates. It works on a node that may already be attached, which lets the
// list writers below build in place.
void writers::fillStyle (juce::ValueTree node, const ds::v6::Style& record)
{
    append (node, v2::IntensityChangeInterface::createTreeFromDataStruct (record.intensityChange));
    append (node, StyleAttributesInterface::createTreeFromDataStruct (record));
}

juce::ValueTree StyleInterface::createTreeFromDataStruct (const ds::v6::Style& record)
{
    auto node = makeNode<StyleInterface>();
    writers::fillStyle (node, record);
    return node;
}

void StyleInterface::createDataStruct (const juce::ValueTree& node, ds::v6::Style& record)
{
    // Both parts are looked up by type, so their order under the style node does not matter to
    // this reader.
    v2::IntensityChangeInterface::createDataStruct (child<v2::IntensityChangeInterface> (node), record.intensityChange);
    StyleAttributesInterface::createDataStruct (child<StyleAttributesInterface> (node), record);
}

// Returns a handle to the node inside the style, not a copy, so changes made through it show up in
// the style's tree.
juce::ValueTree StyleInterface::getStyleAttributesTree (const juce::ValueTree& styleNode)
{
    return child<StyleAttributesInterface> (styleNode);
}

juce::ValueTree StyleInterface::getIntensityChangeTree (const juce::ValueTree& styleNode)
{
    return child<v2::IntensityChangeInterface> (styleNode);
}

juce::ValueTree StyleAttributesInterface::createTreeFromDataStruct (const ds::v6::Style& style)
{
    const auto index = style.properties.index();

    // Catches an alternative beyond the class list and also a variant without a value, whose index
    // is the largest std::size_t. Throwing here, before the node is made, means no half-built tree
    // is returned.
    if (index > numStylePropertyClasses)
        throw std::runtime_error ("StyleAttributesInterface::createTreeFromDataStruct: type not recognized");

    auto node = makeNode<StyleAttributesInterface>();
    // The properties go in as the first child, and the reader relies on that position: it takes
    // child 0 and finds the alternative from its type.
    append (node, index == 0 ? EmptyInterface::createTreeFromDataStruct() : writeStyleProperties (style.properties, std::make_index_sequence<numStylePropertyClasses>()));
    return node;
}

void StyleAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v6::Style& style)
{
    // An Empty node, an unknown type and a missing child all end here. The reset to alternative 0
    // is needed because the record may still hold properties from an earlier use.
    if (! readStyleProperties (node.getChild (0), style.properties, std::make_index_sequence<numStylePropertyClasses>()))
        style.properties.emplace<0>();
}

// May return the Empty node, so a valid result does not mean that the style has properties.
juce::ValueTree StyleAttributesInterface::getStylePropertiesTree (const juce::ValueTree& node)
{
    return node.getChild (0);
}

ds::v6::Style::eType StyleAttributesInterface::getStyleType (const juce::ValueTree& node)
{
    // The type is not stored as a value of its own; it follows from which alternative the reader
    // builds. Reading a complete temporary style keeps this answer the same as that of
    // createDataStruct, including for unknown nodes.
    ds::v6::Style style;
    createDataStruct (node, style);
    return style.getType();
}

void StyleAttributesInterface::setColorBlendWith (juce::ValueTree, const ds::v1::Color&)
{
}

//==============================================================================
namespace
{
    template <std::size_t size>
    void fillStyleList (juce::ValueTree node, const std::array<ds::v6::Style, size>& styles)
    {
        // Array order becomes child order. No index is stored, so a style's position is what
        // identifies it when the list is read back.
        for (const auto& style : styles)
            writers::fillStyle (appendNode<StyleInterface> (node), style);
    }

    // The two list types differ just in their node class and array size, so the class is given by
    // the caller and the size is deduced from the array.
    template <typename NodeClass, std::size_t size>
    juce::ValueTree writeStyleList (const std::array<ds::v6::Style, size>& styles)
    {
        auto node = makeNode<NodeClass>();
        fillStyleList (node, styles);
        return node;
    }

    void fillKeyStyles (juce::ValueTree node, const ds::v6::Keyboard::KeyboardAttributes::KeyStyles& record)
    {
        fillStyleList (appendNode<ChromaNoteStylesInterface> (node), record.chroma);
        fillStyleList (appendNode<ScaleNoteStylesInterface> (node), record.scale);
        // The inner call attaches the OffScaleNoteStyle node and the outer one attaches a Style
        // node within it. This extra level lets the single style be read as child 0 of its own
        // node, like an entry of a list.
        writers::fillStyle (appendNode<StyleInterface> (appendNode<OffScaleNoteStyleInterface> (node)), record.offScale);
    }

    // Style i from the child at position i, whatever its type; a position the
    // list lacks reads as intensity change (0, 0) without properties.
    template <std::size_t size>
    void readStyleList (const juce::ValueTree& node, std::array<ds::v6::Style, size>& styles)
    {
        for (std::size_t i = 0; i < size; ++i)
            StyleInterface::createDataStruct (node.getChild (static_cast<int> (i)), styles[i]);
    }
} // namespace

juce::ValueTree ChromaNoteStylesInterface::createTreeFromDataStruct (const std::array<ds::v6::Style, 12>& record)
{
    return writeStyleList<ChromaNoteStylesInterface> (record);
}

void ChromaNoteStylesInterface::createDataStruct (const juce::ValueTree& node, std::array<ds::v6::Style, 12>& record)
{
    // The array size fixes the number of reads at twelve, so further children are ignored.
    readStyleList (node, record);
}

juce::ValueTree ScaleNoteStylesInterface::createTreeFromDataStruct (const std::array<ds::v6::Style, 11>& record)
{
    return writeStyleList<ScaleNoteStylesInterface> (record);
}

void ScaleNoteStylesInterface::createDataStruct (const juce::ValueTree& node, std::array<ds::v6::Style, 11>& record)
{
    readStyleList (node, record);
}

juce::ValueTree KeyStylesInterface::createTreeFromDataStruct (const ds::v6::Keyboard::KeyboardAttributes::KeyStyles& record)
{
    auto node = makeNode<KeyStylesInterface>();
    fillKeyStyles (node, record);
    return node;
}

void KeyStylesInterface::createDataStruct (const juce::ValueTree& node, ds::v6::Keyboard::KeyboardAttributes::KeyStyles& record)
{
    ChromaNoteStylesInterface::createDataStruct (child<ChromaNoteStylesInterface> (node), record.chroma);
    ScaleNoteStylesInterface::createDataStruct (child<ScaleNoteStylesInterface> (node), record.scale);
    // Taken by position and not by type, matching the single child that fillKeyStyles puts there.
    StyleInterface::createDataStruct (child<OffScaleNoteStyleInterface> (node).getChild (0), record.offScale);
}

// Gives the live style node at that position, so edits through it change the key styles. An index
// outside the list gives an invalid tree, which callers can test with isValid.
juce::ValueTree KeyStylesInterface::getTreeChromaNoteStyles (const juce::ValueTree& node, const int& index)
{
    return child<ChromaNoteStylesInterface> (node).getChild (index);
}

juce::ValueTree KeyStylesInterface::getTreeScaleNoteStyles (const juce::ValueTree& node, const int& index)
{
    return child<ScaleNoteStylesInterface> (node).getChild (index);
}

juce::ValueTree KeyStylesInterface::getTreeOffScaleNoteStyle (const juce::ValueTree& node)
{
    return child<OffScaleNoteStyleInterface> (node).getChild (0);
}

//==============================================================================
void KeyboardAttributesInterface::createTreeFromDataStruct (const ds::v6::Keyboard::KeyboardAttributes& attributes, juce::ValueTree& node)
{
    // The node comes from the caller and is filled, not created, so it can be of whichever
    // keyboard attribute type the caller has made. It should have no children yet, since the nodes
    // below are appended.
    put (node, propKeyWidth, attributes.keyWidth);
    put (node, propKeyHeight, attributes.keyHeight);
    put (node, propDegreesLineOffset, attributes.degreesLineOffset);
    put (node, propSemitonesLineOffset, attributes.semitonesLineOffset);
    put (node, propStartNote, attributes.startNote);
    put (node, propOctaveFixed, attributes.octaveFixed);
    put (node, propChromaNotesShown, attributes.chromaNotesShown);
    put (node, propMPEEnabled, attributes.mpeEnable);
    // The enumeration is widened to an integer that juce::var can hold; the reader turns it back
    // with a cast.
    put (node, propMPEMasterChannel, static_cast<juce::int64> (attributes.mpeMasterChannel));
    put (node, propCVNumVoice, attributes.cvNumVoice);
    append (node, v4::ScaleInterface::createTreeFromDataStruct (attributes.scale));
    append (node, v4::GlissandoTuneInterface::createTreeFromDataStruct (attributes.glissandoTune));
    append (node, v3::CC74TuneInterface::createTreeFromDataStruct (attributes.cc74Tune));
    // This node is attached first and then filled in place, while its neighbours are built
    // completely before they are appended.
    fillKeyStyles (appendNode<KeyStylesInterface> (node), attributes.keyStyles);
    append (node, ArpeggiatorInterface::createTreeFromDataStruct (attributes.arpeggiator));
}

void KeyboardAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v6::Keyboard::KeyboardAttributes& attributes)
{
    attributes.keyWidth = getByte (node, propKeyWidth);
    attributes.keyHeight = getByte (node, propKeyHeight);
    // The mask keeps the low six bits, so the result is from 0 to 63. A value of 70, which is
    // 0x46, would come out as 6.
    attributes.degreesLineOffset = static_cast<std::uint8_t> (getInRange (node, propDegreesLineOffset)) & 0x3F;
    attributes.semitonesLineOffset = static_cast<std::uint8_t> (getInRange (node, propSemitonesLineOffset)) & 0x3F;
    // Four bits remain, giving 0 to 15; a value of 18 would come out as 2. The voice count below
    // is cut in the same way.
    attributes.startNote = static_cast<std::uint8_t> (getInRange (node, propStartNote)) & 0xF;
    attributes.octaveFixed = getFlag (node, propOctaveFixed);
    attributes.chromaNotesShown = getFlag (node, propChromaNotesShown);
    attributes.mpeEnable = getFlag (node, propMPEEnabled);
    // The channel is read as a flag, so its two states map to the enumeration values 0 and 1.
    attributes.mpeMasterChannel = static_cast<ds::v1::Keyboard::MPEMasterChannel> (getFlag (node, propMPEMasterChannel));
    attributes.cvNumVoice = static_cast<std::uint8_t> (getInRange (node, propCVNumVoice)) & 0xF;
    // The nested parts are found by type, so the order in which the writer appended them is not
    // relied on.
    v4::ScaleInterface::createDataStruct (child<v4::ScaleInterface> (node), attributes.scale);
    v4::GlissandoTuneInterface::createDataStruct (child<v4::GlissandoTuneInterface> (node), attributes.glissandoTune);
    v3::CC74TuneInterface::createDataStruct (child<v3::CC74TuneInterface> (node), attributes.cc74Tune);
    KeyStylesInterface::createDataStruct (child<KeyStylesInterface> (node), attributes.keyStyles);
    ArpeggiatorInterface::createDataStruct (child<ArpeggiatorInterface> (node), attributes.arpeggiator);
}

// The four keyboard kinds share one set of attributes, so their readers pass straight on to the
// common one. A property added there reaches all of them; one meant for a single kind belongs in
// that kind's reader.
void ChromaKeyboardAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v6::Keyboard::ChromaKeyboardAttributes& attributes)
{
    KeyboardAttributesInterface::createDataStruct (node, attributes);
}

void IsoKeyboardAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v6::Keyboard::IsoKeyboardAttributes& attributes)
{
    KeyboardAttributesInterface::createDataStruct (node, attributes);
}

void DrumpadKeyboardAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v6::Keyboard::DrumpadKeyboardAttributes& attributes)
{
    KeyboardAttributesInterface::createDataStruct (node, attributes);
}

void SequencerKeyboardAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v6::Keyboard::SequencerKeyboardAttributes& attributes)
{
    KeyboardAttributesInterface::createDataStruct (node, attributes);
}

juce::ValueTree ArpeggiatorInterface::createTreeFromDataStruct (const ds::v6::Arpeggiator& record)
{
    auto node = makeNode<ArpeggiatorInterface>();
    put (node, propDisabled, record.disabled);
    put (node, propOctaves, record.octaves);
    // Rate and style are enumerations and are written by their numeric value, so renumbering the
    // enumerators would change the meaning of stored trees.
    put (node, propRate, static_cast<juce::int64> (record.rate));
    put (node, propStyle, static_cast<juce::int64> (record.style));
    put (node, propPressureToVelocity, record.pressureToVelocity);
    put (node, propSyncToMidiClock, record.syncToMidiClock);
    return node;
}

void ArpeggiatorInterface::createDataStruct (const juce::ValueTree& node, ds::v6::Arpeggiator& record)
{
    record.disabled = getFlag (node, propDisabled);
    // Five bits are kept, so the result is from 0 to 31. Rate and style below are read as four
    // bits each and then cast to their enumerations.
    record.octaves = getBits (node, propOctaves, 5) & 0x1F;
    record.rate = static_cast<ds::v4::Arpeggiator::eRate> (getBits (node, propRate, 4));
    record.style = static_cast<ds::v4::Arpeggiator::eStyle> (getBits (node, propStyle, 4));
    record.pressureToVelocity = getByte (node, propPressureToVelocity);

    // A tree may lack this property. In that case the property's own default is used, so that an
    // absent value is not mistaken for a stored one.
    if (node.hasProperty (propSyncToMidiClock.getProperty()))
        record.syncToMidiClock = getFlag (node, propSyncToMidiClock);
    else
        record.syncToMidiClock = propSyncToMidiClock.getDefaultValue() ? 1 : 0;
}
} // namespace vt_struct::v6
