// Fader, button and footswitch attribute nodes (schema version 4, reused
// unchanged by version 6).

#include "ValueTreeStruct_v4.h"
#include "tree_conversion.h"

namespace vt_struct::v4
{
namespace ds = data_structure;
using namespace tree_conversion;
using ButtonAttributes = ds::v4::GridElement::ButtonAttributes;

// Writes the node's own values as properties and each nested record as a child node. The CC
// children reuse the version 3 classes, while the output destination and CV children are version 4
// classes, so an edit to a version 3 gesture node also changes what is stored here.
juce::ValueTree Fader1DAttributesInterface::createTreeFromDataStruct (const ds::v4::GridElement::Fader1DAttributes& record)
{
    auto node = makeNode<Fader1DAttributesInterface>();
    put (node, propMidiChannel, record.midiChannel);
    put (node, propMidiGroup, record.midiGroup);
    put (node, propInitialYValue, record.initialYValue);
    append (node, MidiOutputDestInterface::createTreeFromDataStruct (record.midiOutputDest));
    append (node, v3::CCYAbsoluteInterface::createTreeFromDataStruct (record.yAbsoluteCC));
    append (node, v3::CCPressureInterface::createTreeFromDataStruct (record.pressureCC));
    append (node, CVYAbsoluteInterface::createTreeFromDataStruct (record.yAbsoluteCV));
    append (node, CVPressureInterface::createTreeFromDataStruct (record.pressureCV));
    return node;
}

void Fader1DAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v4::GridElement::Fader1DAttributes& record)
{
    // Channel and group are 4-bit values, 0 to 15. The mask holds them to that range whatever the
    // helper returns: 15 stays 15, and 16 would become 0.
    record.midiChannel = getBits (node, propMidiChannel, 4) & 0xF;
    record.midiGroup = getBits (node, propMidiGroup, 4) & 0xF;
    record.initialYValue = getByte (node, propInitialYValue);
    // Children are fetched by node class, so this list need not follow the order used by the
    // writer. It does have to name the same classes: a child written above but left out here would
    // be lost when the tree is read back.
    MidiOutputDestInterface::createDataStruct (child<MidiOutputDestInterface> (node), record.midiOutputDest);
    v3::CCYAbsoluteInterface::createDataStruct (child<v3::CCYAbsoluteInterface> (node), record.yAbsoluteCC);
    v3::CCPressureInterface::createDataStruct (child<v3::CCPressureInterface> (node), record.pressureCC);
    CVYAbsoluteInterface::createDataStruct (child<CVYAbsoluteInterface> (node), record.yAbsoluteCV);
    CVPressureInterface::createDataStruct (child<CVPressureInterface> (node), record.pressureCV);
}

// Extends the 1D layout with an initial x value and an x gesture for both CC and CV.
juce::ValueTree Fader2DAttributesInterface::createTreeFromDataStruct (const ds::v4::GridElement::Fader2DAttributes& record)
{
    auto node = makeNode<Fader2DAttributesInterface>();
    put (node, propMidiChannel, record.midiChannel);
    put (node, propMidiGroup, record.midiGroup);
    put (node, propInitialXValue, record.initialXvalue);
    put (node, propInitialYValue, record.initialYValue);
    append (node, MidiOutputDestInterface::createTreeFromDataStruct (record.midiOutputDest));
    append (node, v3::CCXAbsoluteInterface::createTreeFromDataStruct (record.xAbsoluteCC));
    append (node, v3::CCYAbsoluteInterface::createTreeFromDataStruct (record.yAbsoluteCC));
    append (node, v3::CCPressureInterface::createTreeFromDataStruct (record.pressureCC));
    // The CV children are appended as pressure, y, x, while the CC children go x, y, pressure. The
    // reader looks them up by class and does not depend on this, but the order decides how the
    // children sit in the tree, so any code that uses child indexes would notice a change.
    append (node, CVPressureInterface::createTreeFromDataStruct (record.pressureCV));
    append (node, CVYAbsoluteInterface::createTreeFromDataStruct (record.yAbsoluteCV));
    append (node, CVXAbsoluteInterface::createTreeFromDataStruct (record.xAbsoluteCV));
    return node;
}

void Fader2DAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v4::GridElement::Fader2DAttributes& record)
{
    record.midiChannel = getBits (node, propMidiChannel, 4) & 0xF;
    record.midiGroup = getBits (node, propMidiGroup, 4) & 0xF;
    // Initial positions take the whole byte, 0 to 255, and so need no mask, unlike the channel and
    // group above.
    record.initialXvalue = getByte (node, propInitialXValue);
    record.initialYValue = getByte (node, propInitialYValue);
    MidiOutputDestInterface::createDataStruct (child<MidiOutputDestInterface> (node), record.midiOutputDest);
    v3::CCXAbsoluteInterface::createDataStruct (child<v3::CCXAbsoluteInterface> (node), record.xAbsoluteCC);
    v3::CCYAbsoluteInterface::createDataStruct (child<v3::CCYAbsoluteInterface> (node), record.yAbsoluteCC);
    v3::CCPressureInterface::createDataStruct (child<v3::CCPressureInterface> (node), record.pressureCC);
    CVPressureInterface::createDataStruct (child<CVPressureInterface> (node), record.pressureCV);
    CVYAbsoluteInterface::createDataStruct (child<CVYAbsoluteInterface> (node), record.yAbsoluteCV);
    CVXAbsoluteInterface::createDataStruct (child<CVXAbsoluteInterface> (node), record.xAbsoluteCV);
}

//==============================================================================
juce::ValueTree ButtonNoteAttributesInterface::createTreeFromDataStruct (const ButtonAttributes::ButtonNoteAttributes& record)
{
    // The button keeps no properties of its own; the MIDI note and the CV note are two child
    // nodes, and both are written each time.
    auto node = makeNode<ButtonNoteAttributesInterface>();
    append (node, NoteInterface::createTreeFromDataStruct (record.note));
    append (node, CVNoteInterface::createTreeFromDataStruct (record.cvNote));
    return node;
}

void ButtonNoteAttributesInterface::createDataStruct (const juce::ValueTree& node, ButtonAttributes::ButtonNoteAttributes& record)
{
    NoteInterface::createDataStruct (child<NoteInterface> (node), record.note);
    CVNoteInterface::createDataStruct (child<CVNoteInterface> (node), record.cvNote);
}

juce::ValueTree ButtonControlChangeAttributesInterface::createTreeFromDataStruct (const ButtonAttributes::ButtonControlChangeAttributes& record)
{
    auto node = makeNode<ButtonControlChangeAttributesInterface>();
    // The two controllers are stored side by side, each with a disabled flag, a number and a
    // value. Number and value are written whatever the flag says, so disabling a controller does
    // not lose its settings.
    put (node, propController_A_disabled, record.controller_A_disabled);
    put (node, propController_A, record.controller_A);
    put (node, propValue_A, record.value_A);
    put (node, propController_B_disabled, record.controller_B_disabled);
    put (node, propController_B, record.controller_B);
    put (node, propValue_B, record.value_B);
    return node;
}

void ButtonControlChangeAttributesInterface::createDataStruct (const juce::ValueTree& node, ButtonAttributes::ButtonControlChangeAttributes& record)
{
    record.controller_A_disabled = getFlag (node, propController_A_disabled);
    // The controller number is limited to 7 bits, 0 to 127, but the value below is read as a full
    // byte. The two widths differ on purpose of the record, so the mask should not be copied from
    // one to the other.
    record.controller_A = getBits (node, propController_A, 7) & 0x7F;
    record.value_A = getByte (node, propValue_A);
    record.controller_B_disabled = getFlag (node, propController_B_disabled);
    record.controller_B = getBits (node, propController_B, 7) & 0x7F;
    record.value_B = getByte (node, propValue_B);
}

// Stores two program changes, each with its bank bytes and program number. The invalid and
// disabled flags are plain properties of their own and do not stop the numbers from being written,
// so a later change of flag finds them unchanged.
juce::ValueTree ButtonProgramChangeAttributesInterface::createTreeFromDataStruct (const ButtonAttributes::ButtonProgramChangeAttributes& record)
{
    auto node = makeNode<ButtonProgramChangeAttributesInterface>();
    put (node, propBankInvalid_A, record.bankInvalid_A);
    put (node, propBankMSB_A, record.bankMSB_A);
    put (node, propBankLSB_A, record.bankLSB_A);
    put (node, propProgram_A_disabled, record.program_A_disabled);
    put (node, propProgram_A, record.program_A);
    put (node, propBankInvalid_B, record.bankInvalid_B);
    put (node, propBankMSB_B, record.bankMSB_B);
    put (node, propBankLSB_B, record.bankLSB_B);
    put (node, propProgram_B_disabled, record.program_B_disabled);
    put (node, propProgram_B, record.program_B);
    return node;
}

void ButtonProgramChangeAttributesInterface::createDataStruct (const juce::ValueTree& node, ButtonAttributes::ButtonProgramChangeAttributes& record)
{
    record.bankInvalid_A = getFlag (node, propBankInvalid_A);
    // MIDI sends a bank number as two 7-bit halves, and each half is masked separately. Bank 300,
    // for example, is MSB 2 and LSB 44, as 2 * 128 + 44 = 300. A full byte in either half would
    // not fit a MIDI data byte.
    record.bankMSB_A = getBits (node, propBankMSB_A, 7) & 0x7F;
    record.bankLSB_A = getBits (node, propBankLSB_A, 7) & 0x7F;
    record.program_A_disabled = getFlag (node, propProgram_A_disabled);
    record.program_A = getBits (node, propProgram_A, 7) & 0x7F;
    record.bankInvalid_B = getFlag (node, propBankInvalid_B);
    record.bankMSB_B = getBits (node, propBankMSB_B, 7) & 0x7F;
    record.bankLSB_B = getBits (node, propBankLSB_B, 7) & 0x7F;
    record.program_B_disabled = getFlag (node, propProgram_B_disabled);
    record.program_B = getBits (node, propProgram_B, 7) & 0x7F;
}

// Wraps the single on/off CV record in a node of its own, so this kind of button can be told from
// the others by its node type.
juce::ValueTree ButtonControlVoltageAttributesInterface::createTreeFromDataStruct (const ButtonAttributes::ButtonControlVoltageAttributes& record)
{
    auto node = makeNode<ButtonControlVoltageAttributesInterface>();
    append (node, CVOnOffInterface::createTreeFromDataStruct (record.cvOnOff));
    return node;
}

void ButtonControlVoltageAttributesInterface::createDataStruct (const juce::ValueTree& node, ButtonAttributes::ButtonControlVoltageAttributes& record)
{
    CVOnOffInterface::createDataStruct (child<CVOnOffInterface> (node), record.cvOnOff);
}

// Stores the same pair of pressure nodes, CC and CV, that the faders use, so a change to either
// pressure class affects pedals and faders together.
juce::ValueTree FootswitchExpressionPedalAttributesInterface::createTreeFromDataStruct (const ds::v4::Footswitch::FootswitchExpressionPedalAttributes& record)
{
    auto node = makeNode<FootswitchExpressionPedalAttributesInterface>();
    append (node, v3::CCPressureInterface::createTreeFromDataStruct (record.pressureCC));
    append (node, CVPressureInterface::createTreeFromDataStruct (record.pressureCV));
    return node;
}

void FootswitchExpressionPedalAttributesInterface::createDataStruct (const juce::ValueTree& node, ds::v4::Footswitch::FootswitchExpressionPedalAttributes& record)
{
    v3::CCPressureInterface::createDataStruct (child<v3::CCPressureInterface> (node), record.pressureCC);
    CVPressureInterface::createDataStruct (child<CVPressureInterface> (node), record.pressureCV);
}

// Takes no record, because the node type alone says that the footswitch is disabled.
juce::ValueTree FootswitchDisabledAttributesInterface::createTreeFromDataStruct()
{
    return makeNode<FootswitchDisabledAttributesInterface>();
}

// The node made above has no properties or children, so there is nothing to read and no record to
// fill.
void FootswitchDisabledAttributesInterface::createDataStruct (const juce::ValueTree&)
{
}

juce::ValueTree FootswitchAttributesUnionInterface::getAttributeTree (const juce::ValueTree& unionNode)
{
    // The attribute node is taken by position, since its class varies with the kind of footswitch
    // and is not known here. The caller has to check the type of the result. For a union node
    // without children JUCE returns an invalid tree, so validity needs checking as well.
    return unionNode.getChild (0);
}
} // namespace vt_struct::v4
