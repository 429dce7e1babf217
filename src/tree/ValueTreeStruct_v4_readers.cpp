// Readers of the trees of schema version 4 into the records of data version 4.
// Version 5 reuses the button and fader readers.

#include "ValueTreeStruct_v4.h"
#include "legacy_readers.h"

#include <stdexcept>
#include <string>

namespace vt_struct::v4
{
namespace ds = data_structure;
using namespace legacy_readers;
using ButtonAttributes = ds::v4::image::GridElement::ButtonAttributes;

void KeyAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v4::image::GridElement::KeyAttributes& record)
{
    readKeyAttributes120<KeyAttributesInterface, v3::PressureTuneInterface> (node, record);
}

void ButtonAttributesInterface::createDataStruct (const juce::ValueTree& node, ButtonAttributes& record)
{
    readChannel<ButtonAttributesInterface> (node, record);
    record.latched = getFlag (node, propLatched);
    record.type = static_cast<ButtonAttributes::eType> (getByte (node, propType));
    readChild<MidiOutputDestInterface> (node, record.midiOutputDest);
    ButtonAttributesUnionInterface::createDataStruct (child<ButtonAttributesUnionInterface> (node), record);
}

void ButtonAttributesUnionInterface::createDataStruct (const juce::ValueTree& node, ButtonAttributes& record)
{
    // The data follows the child's node type; the kind stored in byte 3 is
    // not compared with it.
    const auto kind = node.getChild (0);
    const auto type = kind.getType();
    auto& attributes = record.attributes;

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
} // namespace vt_struct::v4
