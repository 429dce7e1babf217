// Readers of the trees of schema version 3 into the records of data version 3.

#include "ValueTreeStruct_v3.h"
#include "legacy_readers.h"

namespace vt_struct::v3
{
namespace ds = data_structure;
using namespace legacy_readers;

namespace
{
    // Tells the shared grid element readers which node class stands for each part of a version 3
    // element. The alias names are the contract with GridElement88Readers, which looks them up at
    // compile time, so they must keep their spelling. Note, animation and geometry nodes come from
    // version 2, so a change to those classes also changes how version 3 trees are read.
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

// Uses the same style alternatives as the version 2 reader but fills a version 3 record, so a
// change to StyleAlternativesV2 affects both schema versions.
void StyleAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v3::Style& record)
{
    StyleAlternativesV2::read (node, record);
}

void StyleInterface::createDataStruct (const juce::ValueTree& node, ds::v3::Style& record)
{
    // The intensity change nodes are those of version 2, while the style attributes are read by
    // the version 3 class above.
    readStyle<v2::IntensityChangeInterface, StyleAttributesInterface> (node, record);
}

void PressureTuneInterface::createDataStruct (const juce::ValueTree& node, ds::v3::PressureTune& record)
{
    // The interface passed as template argument supplies the property descriptors, so the shared
    // reader can serve other schema versions with their own node classes. The vibrato and
    // glissando readers below follow the same pattern.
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
    // One fader template serves both the 1D and the 2D node; the interface and the record type
    // select which of them is read.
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
    // The controller and program buttons use free templates that need no more than their own
    // class, so they do not go through the Nodes table as the note button does.
    readButtonControlChange<ButtonControlChangeAttributesInterface> (node, record);
}

void ButtonProgramChangeAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v3::GridElement::ButtonProgramChangeAttributes& record)
{
    readButtonProgramChange<ButtonProgramChangeAttributesInterface> (node, record);
}

void GridElementAttributeInterface::createDataStruct (const juce::ValueTree& node, ds::v3::GridElement& record)
{
    // Handles the attribute node of an element, while the element reader below takes the element
    // node as a whole. Both fill the same GridElement record.
    Readers::attribute (node, record);
}

void GridElementInterface::createDataStruct (const juce::ValueTree& node, ds::v3::GridElement& record)
{
    Readers::element (node, record);
}

//==============================================================================
void KeyStylesInterface::createDataStruct (const juce::ValueTree& node, ds::v3::Keyboard::KeyboardAttributes::KeyStyles& record)
{
    // The three classes named here are the readers for the chromatic, scale and off-scale styles
    // defined just below.
    readKeyStyles<ChromaNoteStylesInterface, ScaleNoteStylesInterface, OffScaleNoteStyleInterface> (node, record);
}

void ChromaNoteStylesInterface::createDataStruct (const juce::ValueTree& node, std::array<ds::v3::Style, 12>& record)
{
    // The number of styles is part of the array type, 12 here and 11 for the scale notes, so the
    // same template can serve both lists.
    readStyleList<StyleInterface> (node, record);
}

void ScaleNoteStylesInterface::createDataStruct (const juce::ValueTree& node, std::array<ds::v3::Style, 11>& record)
{
    readStyleList<StyleInterface> (node, record);
}

void OffScaleNoteStyleInterface::createDataStruct (const juce::ValueTree& node, ds::v3::Style& record)
{
    // The single off-scale style is wrapped in a node of its own and taken by position, as child
    // 0. If the wrapper is empty, JUCE returns an invalid tree from getChild, and the style reader
    // is called with that.
    StyleInterface::createDataStruct (node.getChild (0), record);
}

void PixelCanvasAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v3::Keyboard::PixelCanvasAttributes& record)
{
    // Unlike the keyboard attributes, "mpeEnabled" takes bit 1 here.
    record.octaveFixed = getFlag (node, propOctaveFixed);
    record.mpeEnabled = getFlag (node, propMPEEnabled);
    record.mpeMasterChannel = getFlag (node, propMPEMasterChannel);
    // The pixel canvas and the keyboard attributes each hold their own glissando child, read by
    // the same class into the same kind of record.
    GlissandoTuneInterface::createDataStruct (child<GlissandoTuneInterface> (node), record.glissandoTune);
}

void KeyboardAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v3::Keyboard::KeyboardAttributes& record)
{
    // The node's own properties come first, then one call for each child node. Each child call
    // fills its own member of the record, so none of them relies on the result of another.
    readKeyboardAttributeProperties<KeyboardAttributesInterface> (node, record);
    // The scale node is still the version 2 class, so its name field is read exactly as in version
    // 2 trees.
    readChild<v2::ScaleInterface> (node, record.scale);
    GlissandoTuneInterface::createDataStruct (child<GlissandoTuneInterface> (node), record.glissandoTune);
    readChild<CC74TuneInterface> (node, record.cc74Tune);
    KeyStylesInterface::createDataStruct (child<KeyStylesInterface> (node), record.keyStyles);
}

void KeyboardUnionInterface::createDataStruct (const juce::ValueTree& node, ds::v3::Keyboard& record)
{
    // Passes the keyboard attributes class on to the shared union reader, which receives the whole
    // keyboard record and not just its attribute part.
    readKeyboardUnion<KeyboardAttributesInterface> (node, record);
}

void KeyboardInterface::createDataStruct (const juce::ValueTree& node, ds::v3::Keyboard& record)
{
    // Names both the key attributes and the union class, so the shared reader can fill one
    // Keyboard record from the two kinds of node.
    readKeyboardWithUnion<KeyboardInterface, KeyAttributesInterface, KeyboardUnionInterface> (node, record);
}

//==============================================================================
void MainLayoutInterface::createDataStruct (const juce::ValueTree& node, ds::v3::Layout& record)
{
    // The main and alternative lists are both given the whole layout record. They must therefore
    // keep to their own parts of it, or the list read later would overwrite the earlier one.
    readMainList<GridElementInterface, KeyboardInterface> (node, record);
}

void AltLayoutInterface::createDataStruct (const juce::ValueTree& node, ds::v3::Layout& record)
{
    readAltList<GridElementInterface, KeyboardInterface> (node, record);
}

void LayoutInterface::createDataStruct (const juce::ValueTree& node, ds::v3::Layout& record)
{
    // Combines the two list readers above into one layout; the version data node is the one from
    // version 2.
    readPagedLayout<LayoutInterface, MainLayoutInterface, AltLayoutInterface, v2::VersionOvraDataInterface> (node, record);
}

juce::ValueTree RevisionsInterface::getLastLayoutTagTree() const
{
    // Returns a handle to the tag node and not a copy, as a juce::ValueTree shares its data.
    // Changes made through the result show up in this revisions tree.
    return child<LayoutTagInterface> (tree);
}

void OvraVekProjectInterface::createDataStruct (const juce::ValueTree& node, ds::v3::Project& record)
{
    readProject<OvraVekProjectInterface, ProjectLayoutsInterface> (node, record);
}

void ProjectLayoutsInterface::createDataStruct (const juce::ValueTree& node, ds::v3::Project& record)
{
    // Reads 16 layout slots, twice the 8 that the version 2 reader takes through the same
    // template.
    readProjectLayouts<OvraVekLayoutInterface, LayoutTagInterface, LayoutInterface, 16> (node, record);
}
} // namespace vt_struct::v3
