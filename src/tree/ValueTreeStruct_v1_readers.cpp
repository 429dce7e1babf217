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
    readInto (node, record, &v2::GeometryInterface::createDataStruct);
}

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

void AnimationInterface::createDataStruct (const juce::ValueTree& node, img::Animations& record)
{
    readChild<AnimationClickInterface> (node, record.click);
    readChild<AnimationSlideInterface> (node, record.slide);
    readChild<AnimationReleaseInterface> (node, record.release);
}

void IntensityChangeInterface::createDataStruct (const juce::ValueTree& node, img::Style::IntensityChange& record)
{
    readInto (node, record, &v2::IntensityChangeInterface::createDataStruct);
}

#define OVRA_STYLE_ALTERNATIVE_READER(Class, Record)                                       \
    void Class::createDataStruct (const juce::ValueTree& node, img::Style::Record& record) \
    {                                                                                      \
        readInto (node, record, &v2::Class::createDataStruct);                             \
    }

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
    Alternatives::read (node, record);
}

void ScaleInterface::createDataStruct (const juce::ValueTree& node, img::Scale& record)
{
    record.name = static_cast<std::uint16_t> (getBits (node, propName, 16));
    record.startNote = bits (node, propStartNote, 4);
    record.lineOffset = bits (node, propLineOffset, 4);
}

void VersionInterface::createDataStruct (const juce::ValueTree& node, ds::v1::Version& version)
{
    // Version 2 reads its version nodes the same way.
    v2::VersionInterface::createDataStruct (node, version);
}

#include "ValueTreeStruct_v1_v2_readers.inc"
} // namespace vt_struct::v1
