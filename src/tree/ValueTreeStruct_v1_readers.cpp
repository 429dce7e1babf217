// Readers of the trees of schema version 1 into the records of data version 1.

#include "ValueTreeStruct_v1.h"
#include "ValueTreeStruct_v2.h"
#include "ValueTreeStruct_v3.h"
#include "legacy_readers.h"

namespace vt_struct::v1
{
namespace ds = data_structure;
namespace img = data_structure::v1::image;
using namespace legacy_readers;
using KeyboardRecord = img::Keyboard;
using LayoutRecord = ds::v1::Layout;

namespace
{
    using Alternatives = StyleAlternatives<StyleSolidColorInterface,
                                           StyleLinearGradientInterface,
                                           StyleCircularGradientInterface,
                                           StyleRectangularGradientInterface,
                                           StyleSequencerGradientInterface,
                                           StyleEdgeColorInterface,
                                           StyleFader1DInterface,
                                           StyleFader2DInterface,
                                           StyleButtonDualIntensityInterface,
                                           StyleButtonDualColorInterface,
                                           StyleButtonCenterFillInterface>;
} // namespace

//==============================================================================
// Geometry, animations and style leaves carry the same property names and
// records as their version-2 namesakes, whose readers serve them.

void GeometryInterface::createDataStruct (const juce::ValueTree& node, img::Geometry& record)
{
    // The record is named through the image namespace while the version-2 reader takes a
    // ds::v1::Geometry, so that reader is passed to readInto as a function pointer instead of
    // being called on record directly. It fills five byte-sized fields and a two-bit orientation.
    readInto (node, record, &v2::GeometryInterface::createDataStruct);
}

// The node is the click wrapper, not the event itself: the version-2 reader steps down to its
// AnimationEventInterface child and takes shape, coloring, colour and speed from there. Slide and
// release follow the same path.
void AnimationClickInterface::createDataStruct (const juce::ValueTree& node, img::AnimationEvent& record)
{
    readInto (node, record, &v2::AnimationClickInterface::createDataStruct);
}

void AnimationSlideInterface::createDataStruct (const juce::ValueTree& node, img::AnimationEvent& record)
{
    readInto (node, record, &v2::AnimationSlideInterface::createDataStruct);
}

void AnimationReleaseInterface::createDataStruct (const juce::ValueTree& node, img::AnimationEvent& record)
{
    readInto (node, record, &v2::AnimationReleaseInterface::createDataStruct);
}

// Goes through this version's own click, slide and release classes instead of handing the whole
// node to the version-2 AnimationInterface reader. Each call fills its own member of the record,
// so the three do not depend on their order.
void AnimationInterface::createDataStruct (const juce::ValueTree& node, img::Animations& record)
{
    readChild<AnimationClickInterface> (node, record.click);
    readChild<AnimationSlideInterface> (node, record.slide);
    readChild<AnimationReleaseInterface> (node, record.release);
}

// The version-2 reader takes value as a signed 8-bit number, so a negative change such as -20
// survives, and time as an unsigned byte.
void IntensityChangeInterface::createDataStruct (const juce::ValueTree& node, img::Style::IntensityChange& record)
{
    readInto (node, record, &v2::IntensityChangeInterface::createDataStruct);
}

// Defines the reader of one style kind. Class must exist under the same name here and in v2, and
// Record must be a type nested in img::Style. The expansion is a complete function definition, so
// its uses take no semicolon.
#define OVRA_STYLE_ALTERNATIVE_READER(Class, Record)                                       \
    void Class::createDataStruct (const juce::ValueTree& node, img::Style::Record& record) \
    {                                                                                      \
        readInto (node, record, &v2::Class::createDataStruct);                             \
    }

// Becomes StyleSolidColorInterface::createDataStruct with an img::Style::SolidColorProperties
// record, forwarding to the v2 class of the same name. These lines are independent definitions, so
// their order may differ from the Alternatives list, but a new style kind needs an entry in both
// places.
OVRA_STYLE_ALTERNATIVE_READER (StyleSolidColorInterface, SolidColorProperties)
OVRA_STYLE_ALTERNATIVE_READER (StyleLinearGradientInterface, LinearGradientProperties)
OVRA_STYLE_ALTERNATIVE_READER (StyleSequencerGradientInterface, SequencerGradientProperties)
OVRA_STYLE_ALTERNATIVE_READER (StyleCircularGradientInterface, CircularGradientProperties)
OVRA_STYLE_ALTERNATIVE_READER (StyleRectangularGradientInterface, RectangularGradientProperties)
OVRA_STYLE_ALTERNATIVE_READER (StyleEdgeColorInterface, EdgeColorProperties)
OVRA_STYLE_ALTERNATIVE_READER (StyleFader1DInterface, Fader1DProperties)
OVRA_STYLE_ALTERNATIVE_READER (StyleFader2DInterface, Fader2DProperties)
OVRA_STYLE_ALTERNATIVE_READER (StyleButtonDualIntensityInterface, ButtonDualIntensityProperties)
OVRA_STYLE_ALTERNATIVE_READER (StyleButtonDualColorInterface, ButtonDualColorProperties)
OVRA_STYLE_ALTERNATIVE_READER (StyleButtonCenterFillInterface, ButtonCenterFillProperties)

#undef OVRA_STYLE_ALTERNATIVE_READER

void StyleAttributesInterface::createDataStruct (const juce::ValueTree& node, img::Style& record)
{
    // The record is the whole Style, not one kind's properties, because which of the eleven
    // classes in Alternatives applies is settled inside read. A class left out of that list is not
    // considered here, even if it has a reader of its own.
    Alternatives::read (node, record);
}

// Read field by field here, without the version-2 reader or the shared Readers, so the limits of
// the record's fields are kept in this function. Nodes::Scale names this class for the shared
// readers.
void ScaleInterface::createDataStruct (const juce::ValueTree& node, img::Scale& record)
{
    // Files may carry start notes up to 127 and line offsets up to 24 for
    // these 4-bit fields; a larger value is read as 15.
    record.name = static_cast<std::uint16_t> (getBits (node, propName, 16));
    // The value is limited, not cut to its low four bits: a stored 20 becomes 15, where masking
    // would give 4, and 11 stays 11.
    record.startNote = inRange (node, propStartNote);
    // Same limit as the start note: an offset of 24 is read as 15, not as the 8 its low four bits
    // would give.
    record.lineOffset = inRange (node, propLineOffset);
}

// No readInto is needed because both versions take a ds::v1::Version. Commit bytes beyond the
// stored text keep what version held before the call, so the caller decides what that tail
// contains.
void VersionInterface::createDataStruct (const juce::ValueTree& node, ds::v1::Version& version)
{
    // Version 2 reads its version nodes the same way.
    v2::VersionInterface::createDataStruct (node, version);
}

namespace
{
    /** The node classes of this version, for the readers it shares with its
        neighbour version. */
    struct Nodes
    {
        using KeyAttributes = KeyAttributesInterface;
        using Note = NoteInterface;
        using VelocityTune = VelocityTuneInterface;
        using LiftTune = LiftTuneInterface;
        using PressureTune = PressureTuneInterface;
        using VibratoTune = VibratoTuneInterface;
        using GlissandoTune = GlissandoTuneInterface;
        using CCAttributesBase = CCAttributesBaseInterface;
        using CC74Tune = CC74TuneInterface;
        using CCPressure = CCPressureInterface;
        using CCXAbsolute = CCXAbsoluteInterface;
        using CCYAbsolute = CCYAbsoluteInterface;
        using CCXRelative = CCXRelativeInterface;
        using CCYRelative = CCYRelativeInterface;
        using Fader1DAttributes = Fader1DAttributesInterface;
        using Fader2DAttributes = Fader2DAttributesInterface;
        using ButtonNoteAttributes = ButtonNoteAttributesInterface;
        using ButtonControlChangeAttributes = ButtonControlChangeAttributesInterface;
        using ButtonProgramChangeAttributes = ButtonProgramChangeAttributesInterface;
        // The ZavoRiv and API zone nodes keep their names and fields in every version.
        using LaunchPad = v3::AbletonLaunchPadAttributesInterface;
        using APIZone = v3::APIZoneAttributesInterface;
        using IntensityChange = IntensityChangeInterface;
        using StyleAttributes = StyleAttributesInterface;
        using Style = StyleInterface;
        using Animations = AnimationInterface;
        using Geometry = GeometryInterface;
        using GridElementAttribute = GridElementAttributeInterface;
        using GridElement = GridElementInterface;
        using Scale = ScaleInterface;
        using Keyboard = KeyboardInterface;
        using KeyboardAttributes = KeyboardAttributesInterface;
        using ChromaNoteStyles = ChromaNoteStylesInterface;
        using ScaleNoteStyles = ScaleNoteStylesInterface;
        using OffScaleNoteStyle = OffScaleNoteStyleInterface;
        using MainLayout = MainLayoutInterface;
        using AltLayout = AltLayoutInterface;
        using Layout = LayoutInterface;
        using LayoutTag = LayoutTagInterface;
        using VersionOvraData = VersionOvraDataInterface;
    };

    using Readers = Version1And2Readers<Nodes>;
} // namespace

// Defined below Nodes because Readers is instantiated from it. The shared code takes this
// version's classes from those aliases, so changing an alias there can redirect the nested reads
// without any change to the functions below.
void StyleInterface::createDataStruct (const juce::ValueTree& node, img::Style& record)
{
    Readers::style (node, record);
}

//==============================================================================
void CCAttributesBaseInterface::createDataStruct (const juce::ValueTree& node, img::CCAttributesBase& record)
{
    Readers::ccAttributesBase (node, record);
}

void CC74TuneInterface::createDataStruct (const juce::ValueTree& node, img::CC74Tune& record)
{
    // CC74 has a shared reader of its own, unlike the pressure and the X and Y classes below,
    // which go through the ccGesture template.
    Readers::cc74Tune (node, record);
}

void CCPressureInterface::createDataStruct (const juce::ValueTree& node, img::CCPressure& record)
{
    // The node class must be spelled out: node is a plain juce::ValueTree and record an
    // img::CCPressure, so neither argument has it as its type. The four absolute and relative
    // readers below must likewise name their own class.
    Readers::ccGesture<CCPressureInterface> (node, record);
}

void CCXAbsoluteInterface::createDataStruct (const juce::ValueTree& node, img::CCXAbsolute& record)
{
    Readers::ccGesture<CCXAbsoluteInterface> (node, record);
}

void CCYAbsoluteInterface::createDataStruct (const juce::ValueTree& node, img::CCYAbsolute& record)
{
    Readers::ccGesture<CCYAbsoluteInterface> (node, record);
}

void CCXRelativeInterface::createDataStruct (const juce::ValueTree& node, img::CCXRelative& record)
{
    Readers::ccGesture<CCXRelativeInterface> (node, record);
}

void CCYRelativeInterface::createDataStruct (const juce::ValueTree& node, img::CCYRelative& record)
{
    Readers::ccGesture<CCYRelativeInterface> (node, record);
}

void NoteInterface::createDataStruct (const juce::ValueTree& node, img::Note& record)
{
    // The note node has its own record, separate from the velocity, lift, pressure, vibrato and
    // glissando records, which the five functions below fill one at a time.
    Readers::note (node, record);
}

void VelocityTuneInterface::createDataStruct (const juce::ValueTree& node, img::VelocityTune& record)
{
    Readers::velocityTune (node, record);
}

void LiftTuneInterface::createDataStruct (const juce::ValueTree& node, img::LiftTune& record)
{
    Readers::liftTune (node, record);
}

void PressureTuneInterface::createDataStruct (const juce::ValueTree& node, img::PressureTune& record)
{
    Readers::pressureTune (node, record);
}

void VibratoTuneInterface::createDataStruct (const juce::ValueTree& node, img::VibratoTune& record)
{
    Readers::vibratoTune (node, record);
}

void GlissandoTuneInterface::createDataStruct (const juce::ValueTree& node, img::GlissandoTune& record)
{
    Readers::glissandoTune (node, record);
}

//==============================================================================
void Fader1DAttributesInterface::createDataStruct (const juce::ValueTree& node, img::GridElement::Fader1DAttributes& record)
{
    // One template serves the 1D and 2D faders; the explicit class tells it which node it is
    // reading, as with ccGesture.
    Readers::fader<Fader1DAttributesInterface> (node, record);
}

void Fader2DAttributesInterface::createDataStruct (const juce::ValueTree& node, img::GridElement::Fader2DAttributes& record)
{
    Readers::fader<Fader2DAttributesInterface> (node, record);
}

void KeyAttributesInterface::createDataStruct (const juce::ValueTree& node, img::GridElement::KeyAttributes& record)
{
    Readers::key (node, record);
}

void ButtonNoteAttributesInterface::createDataStruct (const juce::ValueTree& node, img::GridElement::ButtonNoteAttributes& record)
{
    Readers::buttonNote (node, record);
}

void ButtonControlChangeAttributesInterface::createDataStruct (const juce::ValueTree& node, img::GridElement::ButtonControlChangeAttributes& record)
{
    Readers::buttonControlChange (node, record);
}

void ButtonProgramChangeAttributesInterface::createDataStruct (const juce::ValueTree& node, img::GridElement::ButtonProgramChangeAttributes& record)
{
    Readers::buttonProgramChange (node, record);
}

// Receives the whole GridElement, while the fader, key and button readers above receive one of its
// nested attribute records. That lets the shared code pick the nested record that fits the node.
void GridElementAttributeInterface::createDataStruct (const juce::ValueTree& node, img::GridElement& record)
{
    Readers::attribute (node, record);
}

void GridElementInterface::createDataStruct (const juce::ValueTree& node, img::GridElement& record)
{
    // Same record type as the attribute reader above but a different node class, so the two calls
    // must not be swapped: the compiler would accept either.
    Readers::element (node, record);
}

//==============================================================================
void KeyboardAttributesInterface::createDataStruct (const juce::ValueTree& node, KeyboardRecord::Attributes& record)
{
    // Fills only the nested Attributes part of the keyboard record; the note styles have node
    // classes of their own below.
    Readers::keyboardAttributes (node, record);
}

// The list length travels in the array type, 12 styles here and 11 for the scale notes, so
// changing either size changes what styleList is instantiated or overloaded for.
void ChromaNoteStylesInterface::createDataStruct (const juce::ValueTree& node, std::array<img::Style, 12>& record)
{
    Readers::styleList (node, record);
}

void ScaleNoteStylesInterface::createDataStruct (const juce::ValueTree& node, std::array<img::Style, 11>& record)
{
    Readers::styleList (node, record);
}

void OffScaleNoteStyleInterface::createDataStruct (const juce::ValueTree& node, img::Style& record)
{
    // A single Style, not an array, hence a reader apart from styleList.
    Readers::offScaleNoteStyle (node, record);
}

void KeyboardInterface::createDataStruct (const juce::ValueTree& node, KeyboardRecord& record)
{
    Readers::keyboard (node, record);
}

//==============================================================================
void MainLayoutInterface::createDataStruct (const juce::ValueTree& node, LayoutRecord& record)
{
    // Takes the whole layout record, as the alternative list below does, so only the choice of
    // mainList or altList decides which part is filled. Swapping them would still compile.
    Readers::mainList (node, record);
}

void AltLayoutInterface::createDataStruct (const juce::ValueTree& node, LayoutRecord& record)
{
    Readers::altList (node, record);
}

void LayoutInterface::createDataStruct (const juce::ValueTree& node, LayoutRecord& record)
{
    Readers::layout (node, record);
}

// Unlike the functions above this fills no record: it searches the object's own tree and hands
// back a node. A juce::ValueTree is a handle to shared data, so returning it by value makes no
// deep copy.
juce::ValueTree RevisionsInterface::getLastLayoutTagTree() const
{
    return Readers::lastLayoutTag (tree);
}
} // namespace vt_struct::v1
