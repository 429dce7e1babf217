// Geometry, style property, intensity change, animation and version nodes.
// These node classes belong to schema version 2; every later version reuses them.

#include "ValueTreeStruct_v2.h"
#include "tree_conversion.h"

#include <algorithm>

namespace vt_struct::v2
{
using namespace tree_conversion;
namespace ds = data_structure;

// Writer and reader are a pair: they must use the same property names, and a field added to one
// needs its counterpart in the other. The same holds for the other pairs below.
juce::ValueTree GeometryInterface::createTreeFromDataStruct (const ds::v1::Geometry& record)
{
    auto node = makeNode<GeometryInterface>();
    put (node, propXPos, record.xPos);
    put (node, propYPos, record.yPos);
    put (node, propWidth, record.width);
    put (node, propHeight, record.height);
    put (node, propPriority, record.priority);
    // Stored as a plain integer, which the reader turns back into the enumeration, so renumbering
    // the enumerators would change the meaning of saved trees.
    put (node, propOrientation, static_cast<juce::int64> (record.orientation));
    return node;
}

// Assigns all six fields, so nothing of the record's earlier geometry remains.
void GeometryInterface::createDataStruct (const juce::ValueTree& node, ds::v1::Geometry& record)
{
    record.xPos = getByte (node, propXPos);
    record.yPos = getByte (node, propYPos);
    record.width = getByte (node, propWidth);
    record.height = getByte (node, propHeight);
    record.priority = getByte (node, propPriority);
    // Two bits give the values 0 to 3; an enumerator above 3 would need a wider read here.
    record.orientation = static_cast<ds::v1::Geometry::Orientation> (getBits (node, propOrientation, 2));
}

//==============================================================================
juce::ValueTree StyleSolidColorInterface::createTreeFromDataStruct (const ds::v1::Style::SolidColorProperties& record)
{
    auto node = makeNode<StyleSolidColorInterface>();
    // Colours are kept as one integer property; getColour in the reader is the way back.
    put (node, propColor, colourToInt (record.color));
    return node;
}

void StyleSolidColorInterface::createDataStruct (const juce::ValueTree& node, ds::v1::Style::SolidColorProperties& record)
{
    record.color = getColour (node, propColor);
}

namespace
{
    // Linear and sequencer gradients share their fields and property names.
    template <typename NodeClass, typename Record>
    juce::ValueTree writeGradient (const Record& record)
    {
        // The node type comes from NodeClass and is what tells a linear gradient from a sequencer
        // gradient on reading, since their properties are the same.
        auto node = makeNode<NodeClass>();
        put (node, NodeClass::propStartColor, colourToInt (record.startColor));
        put (node, NodeClass::propEndColor, colourToInt (record.endColor));
        put (node, NodeClass::propGradientAngle, record.gradientAngle);
        put (node, NodeClass::propGradientCurve, record.gradientCurve);
        return node;
    }

    // Counterpart of writeGradient. Neither argument has NodeClass as its type, so callers spell
    // it out, while Record is deduced from the record passed in.
    template <typename NodeClass, typename Record>
    void readGradient (const juce::ValueTree& node, Record& record)
    {
        record.startColor = getColour (node, NodeClass::propStartColor);
        record.endColor = getColour (node, NodeClass::propEndColor);
        // The angle is signed, so it is read with get and narrowed to 8 bits, which keeps a value
        // such as -45. The curve on the next line is unsigned and goes through getByte. An int8_t
        // holds -128 to 127, so an angle of 200 has no place in it.
        record.gradientAngle = static_cast<std::int8_t> (get (node, NodeClass::propGradientAngle));
        record.gradientCurve = getByte (node, NodeClass::propGradientCurve);
    }

    // Circular and rectangular gradients likewise.
    template <typename NodeClass, typename Record>
    juce::ValueTree writeCentredGradient (const Record& record)
    {
        // As with the other gradient pair, only the node type separates circular from rectangular,
        // so each caller must pass its own class.
        auto node = makeNode<NodeClass>();
        put (node, NodeClass::propCenterColor, colourToInt (record.centerColor));
        put (node, NodeClass::propEdgeColor, colourToInt (record.edgeColor));
        put (node, NodeClass::propGradientCurve, record.gradientCurve);
        return node;
    }

    // Reads the two colours and the curve; these gradients have no angle, which is why they do not
    // share readGradient.
    template <typename NodeClass, typename Record>
    void readCentredGradient (const juce::ValueTree& node, Record& record)
    {
        record.centerColor = getColour (node, NodeClass::propCenterColor);
        record.edgeColor = getColour (node, NodeClass::propEdgeColor);
        record.gradientCurve = getByte (node, NodeClass::propGradientCurve);
    }
} // namespace

juce::ValueTree StyleLinearGradientInterface::createTreeFromDataStruct (const ds::v1::Style::LinearGradientProperties& record)
{
    // The explicit class sets the type of the node. Passing the sequencer class here would still
    // compile if its property names are accessible, but the gradient would be saved as the wrong
    // kind.
    return writeGradient<StyleLinearGradientInterface> (record);
}

void StyleLinearGradientInterface::createDataStruct (const juce::ValueTree& node, ds::v1::Style::LinearGradientProperties& record)
{
    readGradient<StyleLinearGradientInterface> (node, record);
}

juce::ValueTree StyleSequencerGradientInterface::createTreeFromDataStruct (const ds::v1::Style::SequencerGradientProperties& record)
{
    return writeGradient<StyleSequencerGradientInterface> (record);
}

void StyleSequencerGradientInterface::createDataStruct (const juce::ValueTree& node, ds::v1::Style::SequencerGradientProperties& record)
{
    readGradient<StyleSequencerGradientInterface> (node, record);
}

juce::ValueTree StyleCircularGradientInterface::createTreeFromDataStruct (const ds::v1::Style::CircularGradientProperties& record)
{
    return writeCentredGradient<StyleCircularGradientInterface> (record);
}

void StyleCircularGradientInterface::createDataStruct (const juce::ValueTree& node, ds::v1::Style::CircularGradientProperties& record)
{
    readCentredGradient<StyleCircularGradientInterface> (node, record);
}

juce::ValueTree StyleRectangularGradientInterface::createTreeFromDataStruct (const ds::v1::Style::RectangularGradientProperties& record)
{
    return writeCentredGradient<StyleRectangularGradientInterface> (record);
}

void StyleRectangularGradientInterface::createDataStruct (const juce::ValueTree& node, ds::v1::Style::RectangularGradientProperties& record)
{
    readCentredGradient<StyleRectangularGradientInterface> (node, record);
}

juce::ValueTree StyleEdgeColorInterface::createTreeFromDataStruct (const ds::v1::Style::EdgeColorProperties& record)
{
    auto node = makeNode<StyleEdgeColorInterface>();
    put (node, propEdgeColor, colourToInt (record.edgeColor));
    put (node, propBackgroundColor, colourToInt (record.backgroundColor));
    // The width is written as a number and read back through getByte, so it is limited to what an
    // unsigned byte holds, 0 to 255.
    put (node, propEdgeWidth, record.edgeWidth);
    return node;
}

void StyleEdgeColorInterface::createDataStruct (const juce::ValueTree& node, ds::v1::Style::EdgeColorProperties& record)
{
    record.edgeColor = getColour (node, propEdgeColor);
    record.backgroundColor = getColour (node, propBackgroundColor);
    record.edgeWidth = getByte (node, propEdgeWidth);
}

// Three colours and no number; the 2D fader below stores the same three and adds an intensity.
juce::ValueTree StyleFader1DInterface::createTreeFromDataStruct (const ds::v1::Style::Fader1DProperties& record)
{
    auto node = makeNode<StyleFader1DInterface>();
    put (node, propBarColor, colourToInt (record.barColor));
    put (node, propEdgeColor, colourToInt (record.edgeColor));
    put (node, propBackgroundColor, colourToInt (record.backgroundColor));
    return node;
}

void StyleFader1DInterface::createDataStruct (const juce::ValueTree& node, ds::v1::Style::Fader1DProperties& record)
{
    record.barColor = getColour (node, propBarColor);
    record.edgeColor = getColour (node, propEdgeColor);
    record.backgroundColor = getColour (node, propBackgroundColor);
}

juce::ValueTree StyleFader2DInterface::createTreeFromDataStruct (const ds::v1::Style::Fader2DProperties& record)
{
    auto node = makeNode<StyleFader2DInterface>();
    put (node, propBarColor, colourToInt (record.barColor));
    put (node, propEdgeColor, colourToInt (record.edgeColor));
    put (node, propBackgroundColor, colourToInt (record.backgroundColor));
    // The one property that the 1D fader lacks. The reader fetches it as an unsigned byte.
    put (node, propOffZoneIntensity, record.offZoneIntensity);
    return node;
}

void StyleFader2DInterface::createDataStruct (const juce::ValueTree& node, ds::v1::Style::Fader2DProperties& record)
{
    record.barColor = getColour (node, propBarColor);
    record.edgeColor = getColour (node, propEdgeColor);
    record.backgroundColor = getColour (node, propBackgroundColor);
    record.offZoneIntensity = getByte (node, propOffZoneIntensity);
}

// Stores one colour and an intensity for the disabled state, whereas the dual colour button below
// stores a separate colour for each state.
juce::ValueTree StyleButtonDualIntensityInterface::createTreeFromDataStruct (const ds::v1::Style::ButtonDualIntensityProperties& record)
{
    auto node = makeNode<StyleButtonDualIntensityInterface>();
    put (node, propBaseColor, colourToInt (record.baseColor));
    put (node, propDisabledIntensity, record.disabledIntensity);
    return node;
}

void StyleButtonDualIntensityInterface::createDataStruct (const juce::ValueTree& node, ds::v1::Style::ButtonDualIntensityProperties& record)
{
    record.baseColor = getColour (node, propBaseColor);
    record.disabledIntensity = getByte (node, propDisabledIntensity);
}

juce::ValueTree StyleButtonDualColorInterface::createTreeFromDataStruct (const ds::v1::Style::ButtonDualColorProperties& record)
{
    auto node = makeNode<StyleButtonDualColorInterface>();
    put (node, propDisabledColor, colourToInt (record.disabledColor));
    put (node, propEnabledColor, colourToInt (record.enabledColor));
    return node;
}

void StyleButtonDualColorInterface::createDataStruct (const juce::ValueTree& node, ds::v1::Style::ButtonDualColorProperties& record)
{
    record.disabledColor = getColour (node, propDisabledColor);
    record.enabledColor = getColour (node, propEnabledColor);
}

// Resembles the edge colour style but names its second colour center, not background, so the two
// cannot share a reader by property name.
juce::ValueTree StyleButtonCenterFillInterface::createTreeFromDataStruct (const ds::v1::Style::ButtonCenterFillProperties& record)
{
    auto node = makeNode<StyleButtonCenterFillInterface>();
    put (node, propEdgeColor, colourToInt (record.edgeColor));
    put (node, propCenterColor, colourToInt (record.centerColor));
    put (node, propEdgeWidth, record.edgeWidth);
    return node;
}

void StyleButtonCenterFillInterface::createDataStruct (const juce::ValueTree& node, ds::v1::Style::ButtonCenterFillProperties& record)
{
    record.edgeColor = getColour (node, propEdgeColor);
    record.centerColor = getColour (node, propCenterColor);
    record.edgeWidth = getByte (node, propEdgeWidth);
}

// Takes no record because there is nothing to store: the type of the empty node is the whole
// message.
juce::ValueTree StyleDisabledInterface::createTreeFromDataStruct()
{
    return makeNode<StyleDisabledInterface>();
}

juce::ValueTree IntensityChangeInterface::createTreeFromDataStruct (const ds::v1::Style::IntensityChange& record)
{
    auto node = makeNode<IntensityChangeInterface>();
    put (node, propValue, record.value);
    put (node, propTime, record.time);
    return node;
}

void IntensityChangeInterface::createDataStruct (const juce::ValueTree& node, ds::v1::Style::IntensityChange& record)
{
    // Signed, like the gradient angle: a change of -20 must come back as -20, which an unsigned
    // byte could not hold. The time has no sign and uses getByte.
    record.value = static_cast<std::int8_t> (get (node, propValue));
    record.time = getByte (node, propTime);
}

//==============================================================================
juce::ValueTree AnimationEventInterface::createTreeFromDataStruct (const ds::v1::AnimationEvent& record)
{
    // This node holds the properties of one animation event. It does not say whether the event
    // belongs to click, slide or release; the wrapper node around it does.
    auto node = makeNode<AnimationEventInterface>();
    put (node, propShape, static_cast<juce::int64> (record.shape));
    put (node, propColoring, static_cast<juce::int64> (record.coloring));
    put (node, propColor, colourToInt (record.color));
    put (node, propSpeed, record.speed);
    return node;
}

void AnimationEventInterface::createDataStruct (const juce::ValueTree& node, ds::v1::AnimationEvent& record)
{
    // The bit widths set the range of each field: shape 0 to 7, coloring and speed 0 to 3. An
    // enumerator or speed beyond its range needs a wider read here, or it will not survive a save
    // and load.
    record.shape = static_cast<ds::v1::AnimationEvent::Shape> (getBits (node, propShape, 3));
    record.coloring = static_cast<ds::v1::AnimationEvent::Coloring> (getBits (node, propColoring, 2));
    record.color = getColour (node, propColor);
    record.speed = static_cast<std::uint8_t> (getBits (node, propSpeed, 2));
}

namespace
{
    // Builds a Wrapper node that carries no properties of its own, only one event node as its
    // child. A click therefore sits two levels below the animations node: AnimationInterface,
    // AnimationClickInterface, AnimationEventInterface.
    template <typename Wrapper>
    juce::ValueTree writeAnimationWrapper (const ds::v1::AnimationEvent& event)
    {
        auto node = makeNode<Wrapper>();
        append (node, AnimationEventInterface::createTreeFromDataStruct (event));
        return node;
    }
} // namespace

juce::ValueTree AnimationClickInterface::createTreeFromDataStruct (const ds::v1::AnimationEvent& record)
{
    return writeAnimationWrapper<AnimationClickInterface> (record);
}

void AnimationClickInterface::createDataStruct (const juce::ValueTree& node, ds::v1::AnimationEvent& record)
{
    // Undoes the wrapping of writeAnimationWrapper: the properties are on the event child, so
    // reading them from node itself would miss them.
    AnimationEventInterface::createDataStruct (child<AnimationEventInterface> (node), record);
}

juce::ValueTree AnimationSlideInterface::createTreeFromDataStruct (const ds::v1::AnimationEvent& record)
{
    return writeAnimationWrapper<AnimationSlideInterface> (record);
}

void AnimationSlideInterface::createDataStruct (const juce::ValueTree& node, ds::v1::AnimationEvent& record)
{
    AnimationEventInterface::createDataStruct (child<AnimationEventInterface> (node), record);
}

juce::ValueTree AnimationReleaseInterface::createTreeFromDataStruct (const ds::v1::AnimationEvent& record)
{
    return writeAnimationWrapper<AnimationReleaseInterface> (record);
}

void AnimationReleaseInterface::createDataStruct (const juce::ValueTree& node, ds::v1::AnimationEvent& record)
{
    AnimationEventInterface::createDataStruct (child<AnimationEventInterface> (node), record);
}

juce::ValueTree AnimationInterface::createTreeFromDataStruct (const ds::v1::Animations& record)
{
    auto node = makeNode<AnimationInterface>();
    // The reader looks the children up by class and not by position, so this order matters to the
    // layout of the tree but not to reading it back.
    append (node, AnimationClickInterface::createTreeFromDataStruct (record.click));
    append (node, AnimationSlideInterface::createTreeFromDataStruct (record.slide));
    append (node, AnimationReleaseInterface::createTreeFromDataStruct (record.release));
    return node;
}

// Calls the three readers without first testing whether the child was there, so whatever child
// returns for an absent one is passed on to them.
void AnimationInterface::createDataStruct (const juce::ValueTree& node, ds::v1::Animations& record)
{
    AnimationClickInterface::createDataStruct (child<AnimationClickInterface> (node), record.click);
    AnimationSlideInterface::createDataStruct (child<AnimationSlideInterface> (node), record.slide);
    AnimationReleaseInterface::createDataStruct (child<AnimationReleaseInterface> (node), record.release);
}

//==============================================================================
namespace
{
    // Accepts 0x20 (space) to 0x7E (tilde), so a zero byte, 0x7F and anything from 0x80 up end the
    // commit text. The cast gives the same comparison whether char is signed or not: 0xFF is
    // compared as 255.
    bool isTextByte (char c)
    {
        const auto byte = static_cast<unsigned char> (c);
        return byte >= 0x20 && byte < 0x7F;
    }
} // namespace

// Fills a node supplied by the caller, because the two version classes below store the same fields
// under different node types. The returned tree is a handle to that same node.
juce::ValueTree VersionInterface::createTreeFromDataStruct (const ds::v1::Version& version, juce::ValueTree& node)
{
    // Going through unsigned char stores the prefix as 0 to 255: a byte of 0xFF becomes 255 and
    // not -1 where char is signed, which matches the getByte in the reader.
    put (node, propPrefix, static_cast<unsigned char> (version.prefix));
    put (node, propMajor, version.major);
    put (node, propMinor, version.minor);
    put (node, propPatch, version.patch);

    // Only the printable bytes before the first other one: an unknown version
    // (all 0xFF) has an empty commit, and the text is always valid UTF-8.
    const auto end = std::find_if_not (version.commit.begin(), version.commit.end(), isTextByte);
    // The explicit length is needed because a commit that fills the whole field has no terminating
    // zero. Bytes 'a', 'b', 0, 'c' give "ab"; the 'c' is dropped. The nullptr means that no undo
    // manager records the change.
    node.setProperty (propCommit.getProperty(), juce::String (version.commit.data(), static_cast<size_t> (end - version.commit.begin())), nullptr);
    return node;
}

// Does not check the type of the node, so it serves both version classes below and the version-1
// reader alike.
void VersionInterface::createDataStruct (const juce::ValueTree& node, ds::v1::Version& version)
{
    // Reverses the writer's cast: 255 becomes the char with byte value 0xFF again.
    version.prefix = static_cast<char> (getByte (node, propPrefix));
    version.major = getByte (node, propMajor);
    version.minor = getByte (node, propMinor);
    version.patch = getByte (node, propPatch);

    // The text's bytes from the first commit byte on, never more than the
    // field holds; the bytes after a shorter text keep their values.
    const auto text = node.getProperty (propCommit.getProperty()).toString().toStdString();
    // No terminating zero is written. Reading the text "12" into a field that holds "abcdef"
    // leaves "12cdef", so a caller that reuses a record must reset commit first if the old tail
    // matters. An empty text copies nothing.
    std::copy_n (text.begin(), std::min (text.size(), version.commit.size()), version.commit.begin());
}

// Only makes the node, whose type marks the version as this class's, and leaves the properties to
// VersionInterface. The node is a named variable because that function takes it by non-const
// reference.
juce::ValueTree VersionOvraVekInterface::createTreeFromDataStruct (const ds::v1::Version& version)
{
    auto node = makeNode<VersionOvraVekInterface>();
    return VersionInterface::createTreeFromDataStruct (version, node);
}

void VersionOvraVekInterface::createDataStruct (const juce::ValueTree& node, ds::v1::Version& version)
{
    VersionInterface::createDataStruct (node, version);
}

// Same properties as the version node above under another type, so the two can be told apart
// within one tree.
juce::ValueTree VersionOvraDataInterface::createTreeFromDataStruct (const ds::v1::Version& version)
{
    auto node = makeNode<VersionOvraDataInterface>();
    return VersionInterface::createTreeFromDataStruct (version, node);
}

// Forwards the node as given; finding the node of this class is up to the caller.
void VersionOvraDataInterface::createDataStruct (const juce::ValueTree& node, ds::v1::Version& version)
{
    VersionInterface::createDataStruct (node, version);
}
} // namespace vt_struct::v2
