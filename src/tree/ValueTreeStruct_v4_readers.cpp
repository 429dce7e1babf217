// Readers of the trees of schema version 4 into the records of data version 4.
// Version 5 reuses the button, keyboard-attribute and footswitch readers.

#include "ValueTreeStruct_v4.h"
#include "legacy_readers.h"

#include <stdexcept>
#include <string>

namespace vt_struct::v4
{
namespace ds = data_structure;
using namespace legacy_readers;
using ButtonImage = ds::v4::image::GridElement::ButtonAttributes;

// Fills version 4 data records from a project tree, working down from the project through its
// layouts to grid elements, keyboard and footswitches. Most classes only choose the node classes
// for templates shared between versions, and so decide which reader handles the next level down.
// The button, footswitch, arpeggiator and keyboard-attribute readers are spelled out here. In
// buttons and footswitches the type must be read before the attribute union, since the footswitch
// union switches on it and the button union reports it in its error.
void KeyAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v4::image::GridElement::KeyAttributes& record)
{
    readKeyAttributes120<KeyAttributesInterface, v3::PressureTuneInterface> (node, record);
}

void ButtonAttributesInterface::createDataStruct (const juce::ValueTree& node, ButtonImage& record)
{
    readChannel<ButtonAttributesInterface> (node, record);
    record.latched = getFlag (node, propLatched);
    // The number is cast with no check against the enumerators. It does not choose the button's
    // data, but it has to be set before the union is read so that the error text can quote it.
    record.type = static_cast<ButtonImage::eType> (getByte (node, propType));
    readChild<MidiOutputDestInterface> (node, record.midiOutputDest);
    // The union reader gets the whole button record, not just its attributes, because it also
    // needs the type.
    ButtonAttributesUnionInterface::createDataStruct (child<ButtonAttributesUnionInterface> (node), record);
}

void ButtonAttributesUnionInterface::createDataStruct (const juce::ValueTree& node, ButtonImage& record)
{
    // The data follows the child's node type; the kind stored in byte 3 is
    // not compared with it.
    const auto kind = node.getChild (0);
    // For a union that is missing or empty, getChild returns an invalid tree whose type matches
    // none of the classes below, so the button ends in the exception.
    const auto type = kind.getType();
    auto& attributes = record.attributes;

    // Note, control change and program change go through readInto with the conversion to apply;
    // control voltage instead names the on/off class and fills cvOnOff inside its record. A
    // footswitch with an unlisted type is passed over quietly, but a button with an unknown child
    // stops the load with a runtime_error.
    if (type == ButtonNoteAttributesInterface::treeIdentifer())
        readInto (kind, attributes.note, &ButtonNoteAttributesInterface::createDataStruct);
    else if (type == ButtonControlChangeAttributesInterface::treeIdentifer())
        readInto (kind, attributes.controlChange, &ButtonControlChangeAttributesInterface::createDataStruct);
    else if (type == ButtonProgramChangeAttributesInterface::treeIdentifer())
        readInto (kind, attributes.programChange, &ButtonProgramChangeAttributesInterface::createDataStruct);
    else if (type == ButtonControlVoltageAttributesInterface::treeIdentifer())
        readCVChild<CVOnOffInterface> (kind, attributes.controlVoltage.cvOnOff);
    else
        throw std::runtime_error ("ButtonAttributesUnionInterface::createDataStruct type not recognized: "
                                  + std::to_string (static_cast<int> (record.type)));
}

void GridElementAttributeInterface::createDataStruct (const juce::ValueTree& node, ds::v4::image::GridElement& record)
{
    readGridElementAttribute120<GridElementAttributeInterface, KeyAttributesInterface> (node, record);
}

void GridElementInterface::createDataStruct (const juce::ValueTree& node, ds::v4::image::GridElement& record)
{
    readGridElement120<GridElementAttributeInterface> (node, record);
}

//==============================================================================
void KeyStylesInterface::createDataStruct (const juce::ValueTree& node, ds::v4::Keyboard::KeyboardAttributes::KeyStyles& record)
{
    readKeyStyles<v3::ChromaNoteStylesInterface, v3::ScaleNoteStylesInterface, v3::OffScaleNoteStyleInterface> (node, record);
}

void ArpeggiatorInterface::createDataStruct (const juce::ValueTree& node, ds::v4::image::Arpeggiator& record)
{
    record.disabled = getFlag (node, propDisabled);
    // Octaves take seven bits, 0 to 127; rate and style take four each, 0 to 15. Pressure to
    // velocity uses a full byte.
    record.octaves = bits (node, propOctaves, 7);
    record.rate = bits (node, propRate, 4);
    record.style = bits (node, propStyle, 4);
    record.pressureToVelocity = getByte (node, propPressureToVelocity);
}

void KeyboardAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v4::Keyboard::KeyboardAttributes& record)
{
    // The node's own properties come first, then its children, each found by node class. Version 5
    // keyboards use this method too, so a change here affects how both versions load.
    readKeyboardAttributeProperties<KeyboardAttributesInterface> (node, record);
    readChild<ScaleInterface> (node, record.scale);
    readChild<GlissandoTuneInterface> (node, record.glissandoTune);
    readChild<v3::CC74TuneInterface> (node, record.cc74Tune);
    KeyStylesInterface::createDataStruct (child<KeyStylesInterface> (node), record.keyStyles);
    ArpeggiatorInterface::createDataStruct (child<ArpeggiatorInterface> (node), record.arpeggiator);
}

void KeyboardUnionInterface::createDataStruct (const juce::ValueTree& node, ds::v4::Keyboard& record)
{
    readKeyboardUnion<KeyboardAttributesInterface> (node, record);
}

void KeyboardInterface::createDataStruct (const juce::ValueTree& node, ds::v4::Keyboard& record)
{
    readKeyboardWithUnion<KeyboardInterface, KeyAttributesInterface, KeyboardUnionInterface> (node, record);
}

void FootswitchInterface::createDataStruct (const juce::ValueTree& node, ds::v4::image::Footswitch& record)
{
    readChannel<FootswitchInterface> (node, record);
    record.latched = getFlag (node, propLatched);
    // This has to come before the union is read: the union reader picks the attribute record from
    // record.type, and a stale type would make it fill the wrong one.
    record.type = bits (node, propType, 4);
    readChild<MidiOutputDestInterface> (node, record.midiOutputDest);
    FootswitchAttributesUnionInterface::createDataStruct (child<FootswitchAttributesUnionInterface> (node), record);
}

//==============================================================================
void LayoutInterface::createDataStruct (const juce::ValueTree& node, ds::v4::Layout& record)
{
    readFootswitchLayout<LayoutInterface, GridElementInterface, KeyboardInterface> (node, record);
}

juce::ValueTree RevisionsInterface::getLastLayoutTagTree() const
{
    // A lookup by node class in the tree member; no tags or revisions are compared. A ValueTree is
    // a handle to shared data, so edits made through the result show up in the project tree
    // despite the const.
    return child<LayoutTagInterface> (tree);
}

void OvraVekProjectInterface::createDataStruct (const juce::ValueTree& node, ds::v4::Project& record)
{
    readProject<OvraVekProjectInterface, ProjectLayoutsInterface> (node, record);
}

void ProjectLayoutsInterface::createDataStruct (const juce::ValueTree& node, ds::v4::Project& record)
{
    // Version 5 instantiates the same template with the classes of its own namespace, so a change
    // inside the template affects both versions.
    readProjectLayouts<OvraVekLayoutInterface, LayoutTagInterface, LayoutInterface, 8> (node, record);
}
} // namespace vt_struct::v4
