// Scale, note, vibrato, glissando and output nodes (schema version 4, reused
// unchanged by version 6).

#include "ValueTreeStruct_v4.h"
#include "tree_conversion.h"

namespace vt_struct::v4
{
namespace ds = data_structure;
using namespace tree_conversion;

// Converts the small leaf records for scale, note, vibrato, glissando and MIDI destinations, each
// to a single node with properties and no children. Writers store enums as plain numbers; readers
// cut a number to a fixed bit width and cast it back. Larger conversions, such as those for key
// attributes, nest these nodes in their own. The calls are independent of one another, so they can
// be made in any order.
juce::ValueTree ScaleInterface::createTreeFromDataStruct (const ds::v4::Scale& record)
{
    auto node = makeNode<ScaleInterface>();
    put (node, propName, static_cast<juce::int64> (record.name));
    return node;
}

void ScaleInterface::createDataStruct (const juce::ValueTree& node, ds::v4::Scale& record)
{
    // Sixteen bits are read and cast without checking that an enumerator has that value, so an
    // unknown number stays in the record as it is.
    record.name = static_cast<ds::v1::Scale::Name> (getBits (node, propName, 16));
}

juce::ValueTree NoteInterface::createTreeFromDataStruct (const ds::v4::Note& record)
{
    auto node = makeNode<NoteInterface>();
    // The tree holds the enumerator's number, not its name, so renumbering the enum would change
    // the meaning of trees already saved.
    put (node, propRoot, static_cast<juce::int64> (record.root));
    put (node, propBaseOctave, record.baseOctave);
    return node;
}

void NoteInterface::createDataStruct (const juce::ValueTree& node, ds::v4::Note& record)
{
    record.root = static_cast<ds::v1::Note::Root> (getBits (node, propRoot, 4));
    // Four bits give a range of 0 to 15; a value of 16 reaching the mask would become 0.
    record.baseOctave = getBits (node, propBaseOctave, 4) & 0xF;
}

juce::ValueTree VibratoTuneInterface::createTreeFromDataStruct (const ds::v4::VibratoTune& record)
{
    auto node = makeNode<VibratoTuneInterface>();
    put (node, propDisabled, record.disabled);
    put (node, propStyle, static_cast<juce::int64> (record.style));
    put (node, propIntensity, record.intensity);
    put (node, propSmoothing, record.smoothing);
    put (node, propPitchBendRange, record.pitchBendRange);
    return node;
}

void VibratoTuneInterface::createDataStruct (const juce::ValueTree& node, ds::v4::VibratoTune& record)
{
    record.disabled = getFlag (node, propDisabled);
    // The style is read as seven bits, 0 to 127, while the three settings below it use a whole
    // byte each.
    record.style = static_cast<ds::v1::VibratoTune::Style> (getBits (node, propStyle, 7));
    record.intensity = getByte (node, propIntensity);
    record.smoothing = getByte (node, propSmoothing);
    record.pitchBendRange = getByte (node, propPitchBendRange);
}

juce::ValueTree GlissandoTuneInterface::createTreeFromDataStruct (const ds::v4::GlissandoTune& record)
{
    auto node = makeNode<GlissandoTuneInterface>();
    put (node, propDisabled, record.disabled);
    put (node, propYDisabled, record.yDisabled);
    put (node, propRetrigger, record.retrigger);
    put (node, propTuneLocation, static_cast<juce::int64> (record.tuneLocation));
    put (node, propSmoothing, record.smoothing);
    put (node, propInTuneWidth, record.inTuneWidth);
    return node;
}

void GlissandoTuneInterface::createDataStruct (const juce::ValueTree& node, ds::v4::GlissandoTune& record)
{
    record.disabled = getFlag (node, propDisabled);
    record.yDisabled = getFlag (node, propYDisabled);
    record.retrigger = getFlag (node, propRetrigger);
    // One bit is read, so the location comes back as 0 or 1. An enumerator with a higher number
    // would need a wider read here, although the writer would store it in full.
    record.tuneLocation = static_cast<ds::v4::GlissandoTune::eTuneLocation> (getBits (node, propTuneLocation, 1));
    record.smoothing = getByte (node, propSmoothing);
    record.inTuneWidth = getByte (node, propInTuneWidth);
}

juce::ValueTree MidiOutputDestInterface::createTreeFromDataStruct (const ds::v4::MidiOutputDest& record)
{
    auto node = makeNode<MidiOutputDestInterface>();
    put (node, propUsbDevice, record.usbDevice);
    put (node, propUsbHost, record.usbHost);
    put (node, propMidiA, record.midiA);
    put (node, propMidiB, record.midiB);
    return node;
}

void MidiOutputDestInterface::createDataStruct (const juce::ValueTree& node, ds::v4::MidiOutputDest& record)
{
    // The destinations are separate flags, so several can be set at once, or none.
    record.usbDevice = getFlag (node, propUsbDevice);
    record.usbHost = getFlag (node, propUsbHost);
    record.midiA = getFlag (node, propMidiA);
    record.midiB = getFlag (node, propMidiB);
}
} // namespace vt_struct::v4
