// Readers of the trees of schema version 3 into the records of data version 3.

#include "ValueTreeStruct_v3.h"
#include "legacy_readers.h"

namespace vt_struct::v3
{
namespace ds = data_structure;
using namespace legacy_readers;

namespace
{
    struct Nodes
    {
        using KeyAttributes = KeyAttributesInterface;
        using Note = v2::NoteInterface;
        using VelocityTune = VelocityTuneInterface;
        using LiftTune = LiftTuneInterface;
        using PressureTune = PressureTuneInterface;
        using VibratoTune = VibratoTuneInterface;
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
        using LaunchPad = AbletonLaunchPadAttributesInterface;
        using APIZone = APIZoneAttributesInterface;
        using Style = StyleInterface;
        using Animations = v2::AnimationInterface;
        using Geometry = v2::GeometryInterface;
        using GridElementAttribute = GridElementAttributeInterface;
    };

    using Readers = GridElement88Readers<Nodes>;
} // namespace

void StyleAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v3::Style& record)
{
    StyleAlternativesV2::read (node, record);
}

void StyleInterface::createDataStruct (const juce::ValueTree& node, ds::v3::Style& record)
{
    readStyle<v2::IntensityChangeInterface, StyleAttributesInterface> (node, record);
}

void PressureTuneInterface::createDataStruct (const juce::ValueTree& node, ds::v3::PressureTune& record)
{
    readPressureTune<PressureTuneInterface> (node, record);
}

void VibratoTuneInterface::createDataStruct (const juce::ValueTree& node, ds::v3::VibratoTune& record)
{
    readVibratoTune<VibratoTuneInterface> (node, record);
}

void GlissandoTuneInterface::createDataStruct (const juce::ValueTree& node, ds::v3::GlissandoTune& record)
{
    readGlissandoTune<GlissandoTuneInterface> (node, record);
}

//==============================================================================
void Fader1DAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v3::GridElement::Fader1DAttributes& record)
{
    Readers::fader<Fader1DAttributesInterface> (node, record);
}

void Fader2DAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v3::GridElement::Fader2DAttributes& record)
{
    Readers::fader<Fader2DAttributesInterface> (node, record);
}

void KeyAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v3::GridElement::KeyAttributes& record)
{
    Readers::key (node, record);
}

void ButtonNoteAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v3::GridElement::ButtonNoteAttributes& record)
{
    Readers::buttonNote (node, record);
}

void ButtonControlChangeAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v3::GridElement::ButtonControlChangeAttributes& record)
{
    readButtonControlChange<ButtonControlChangeAttributesInterface> (node, record);
}

void ButtonProgramChangeAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v3::GridElement::ButtonProgramChangeAttributes& record)
{
    readButtonProgramChange<ButtonProgramChangeAttributesInterface> (node, record);
}

void GridElementAttributeInterface::createDataStruct (const juce::ValueTree& node, ds::v3::GridElement& record)
{
    Readers::attribute (node, record);
}

void GridElementInterface::createDataStruct (const juce::ValueTree& node, ds::v3::GridElement& record)
{
    Readers::element (node, record);
}
} // namespace vt_struct::v3
