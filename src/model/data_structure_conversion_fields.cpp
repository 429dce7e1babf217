/*
 * Turns the records of stored layouts into the typed structures that a version-6 layout is built
 * from, one field or small group at a time. The work is spread over toV6 overloads picked by
 * argument type: small ones for colors, notes and controllers, and larger ones for keys, buttons
 * and faders that call the small ones for their parts. Enumerations are cast by number, so a
 * stored value keeps its meaning as long as both sides number it alike. The overloads share no
 * state and can be called in any order.
 */
#include "model/data_structure_conversion.h"

namespace data_structure_conversion::fields
{
// The braces fill the color by position, so this order must follow the declaration order of
// ds::v1::Color; a swapped pair would still compile.
ds::v1::Color toV6 (const img1::Color& c) noexcept { return { c.red, c.green, c.blue }; }

ds::v1::Geometry toV6 (const img1::Geometry& g) noexcept
{
    ds::v1::Geometry out;
    out.xPos = g.xPos;
    out.yPos = g.yPos;
    out.width = g.width;
    out.height = g.height;
    out.priority = g.priority;
    // The cast keeps the stored number and checks no range, so a value that has no enumerator is
    // passed on as it is.
    out.orientation = static_cast<ds::v1::Geometry::Orientation> (g.orientation);
    return out;
}

ds::v1::AnimationEvent toV6 (const img1::AnimationEvent& e) noexcept
{
    ds::v1::AnimationEvent out;
    out.shape = static_cast<ds::v1::AnimationEvent::Shape> (e.shape);
    out.coloring = static_cast<ds::v1::AnimationEvent::Coloring> (e.coloring);
    out.speed = e.speed;
    out.color = toV6 (e.color);
    return out;
}

// All three events have the same type, so the compiler cannot catch a wrong order: click, slide
// and release must stay in the order the target declares them.
ds::v1::Animations toV6 (const img1::Animations& a) noexcept { return { toV6 (a.click), toV6 (a.slide), toV6 (a.release) }; }

ds::v4::Note toV6 (const img1::Note& n) noexcept
{
    ds::v4::Note out;
    // The target is a version-4 note, but its root still uses the version-1 enumeration, hence the
    // two different namespaces here.
    out.root = static_cast<ds::v1::Note::Root> (n.root);
    out.baseOctave = n.baseOctave;
    return out;
}

ds::v4::MidiOutputDest toV6 (const img4::MidiOutputDest& d) noexcept
{
    ds::v4::MidiOutputDest out;
    out.usbDevice = d.usbDevice;
    out.usbHost = d.usbHost;
    out.midiA = d.midiA;
    out.midiB = d.midiB;
    return out;
}

ds::v3::CCCommon::BaseAttributes toV6 (const img1::CCAttributesBase& b) noexcept
{
    ds::v3::CCCommon::BaseAttributes out;
    // Tracking and filter are cast to the version-1 enumerations although the record is a
    // version-3 one; the value range, intensity and smoothing are plain copies.
    out.tracking = static_cast<ds::v1::CCAttributesBase::Tracking> (b.tracking);
    out.filter = static_cast<ds::v1::CCAttributesBase::Filter> (b.filter);
    out.minValue = b.minValue;
    out.maxValue = b.maxValue;
    out.intensity = b.intensity;
    out.smoothing = b.smoothing;
    return out;
}

ds::v3::CCCommon::Controller toV6 (const img1::CCController& c) noexcept
{
    ds::v3::CCCommon::Controller out;
    out.disabled = c.disabled;
    out.value = c.value;
    return out;
}

ds::v3::CC74Tune toV6 (const img1::CC74Tune& t) noexcept
{
    ds::v3::CC74Tune out;
    // The shared tracking, filter and range fields go through the CCAttributesBase overload, so a
    // change there also reaches the CC74 tune.
    out.base = toV6 (t.base);
    out.initialValue = t.initialValue;
    out.gesture = static_cast<ds::v1::CC74Tune::Gesture> (t.gesture);
    return out;
}

ds::v4::CVOutput toV6 (const img4::CVOutput& o) noexcept
{
    ds::v4::CVOutput out;
    out.disabled = o.disabled;
    out.index = o.index;
    return out;
}

// Output, minimum and maximum are matched by position. Exchanging the last two would compile and
// silently invert the range.
ds::v4::CVContinuous toV6 (const img4::CVContinuous& c) noexcept { return { toV6 (c.output), c.min, c.max }; }

ds::v4::CVNote toV6 (const img4::CVNote& n) noexcept
{
    ds::v4::CVNote out;
    out.output = toV6 (n.output);
    out.gateEnable = n.gateEnable;
    out.note1vPerOctEnable = n.note1vPerOctEnable;
    return out;
}

ds::v4::CVOnOff toV6 (const img4::CVOnOff& c) noexcept { return { toV6 (c.output), c.valueOn, c.valueOff }; }

ds::v4::CVKey toV6 (const img4::CVKey& k) noexcept
{
    ds::v4::CVKey out;
    out.cvNote = toV6 (k.cvNote);
    // The template argument names the target type and the argument names the source field, so the
    // two must be changed together. The last two lines use relativeCV because their targets are
    // the relative records.
    out.velocityCV = absoluteCV<ds::v4::CVVelocity> (k.velocityCV);
    out.pressureCV = absoluteCV<ds::v4::CVPressure> (k.pressureCV);
    out.xAbsoluteCV = absoluteCV<ds::v4::CVXAbsolute> (k.xAbsoluteCV);
    out.yAbsoluteCV = absoluteCV<ds::v4::CVYAbsolute> (k.yAbsoluteCV);
    out.xRelativeCV = relativeCV<ds::v4::CVXRelative> (k.xRelativeCV);
    out.yRelativeCV = relativeCV<ds::v4::CVYRelative> (k.yRelativeCV);
    return out;
}

// Builds the complete attributes of one key. Single grid keys reach this overload through the
// button-like dispatch in convert_grid_element_to_v6, and keyboards reach it directly from
// convert_keyboard_to_v6, so a change here affects both.
ds::v5::GridElement::KeyAttributes toV6 (const ds::v5::image::GridElement::KeyAttributes& k) noexcept
{
    ds::v5::GridElement::KeyAttributes out;
    out.midiOutputDest = toV6 (k.midiOutputDest);
    out.midiChannel = k.midiChannel;
    out.midiGroup = k.midiGroup;
    out.note = toV6 (k.note);
    out.velocityTune = { k.velocityTune.disabled, k.velocityTune.intensity };
    out.liftTune = { k.liftTune.disabled, k.liftTune.intensity };

    out.pressureTune.disabled = k.pressureTune.disabled;
    out.pressureTune.pressureType = static_cast<ds::v5::PressureTune::ePressureType> (k.pressureTune.pressureType);
    // The number must already follow the version-5 scheme, in which pressureTuneToV5 has turned
    // older values of 3 and above into 7. This cast does no renumbering.
    out.pressureTune.tracking = static_cast<ds::v5::PressureTune::Tracking> (k.pressureTune.tracking);
    out.pressureTune.filter = static_cast<ds::v1::PressureTune::Filter> (k.pressureTune.filter);
    out.pressureTune.minValue = k.pressureTune.minValue;
    out.pressureTune.maxValue = k.pressureTune.maxValue;
    out.pressureTune.intensity = k.pressureTune.intensity;
    out.pressureTune.smoothing = k.pressureTune.smoothing;

    out.vibratoTune.disabled = k.vibratoTune.disabled;
    out.vibratoTune.style = static_cast<ds::v1::VibratoTune::Style> (k.vibratoTune.style);
    out.vibratoTune.intensity = k.vibratoTune.intensity;
    out.vibratoTune.smoothing = k.vibratoTune.smoothing;
    // For layouts upgraded from version 3 or earlier this is the value passed to
    // writeKeyAttributesV4: 12 for a single key, the old glissando bend range for a keyboard.
    out.vibratoTune.pitchBendRange = k.vibratoTune.pitchBendRange;

    out.pressureCC = absoluteCC<ds::v3::CCPressure> (k.pressureCC);
    out.xAbsoluteCC = absoluteCC<ds::v3::CCXAbsolute> (k.xAbsoluteCC);
    out.yAbsoluteCC = absoluteCC<ds::v3::CCYAbsolute> (k.yAbsoluteCC);
    out.xRelativeCC = relativeCC<ds::v3::CCXRelative> (k.xRelativeCC);
    out.yRelativeCC = relativeCC<ds::v3::CCYRelative> (k.yRelativeCC);
    out.activateSameKeys = k.activateSameKeys;
    out.keyCV = toV6 (k.keyCV);
    return out;
}

using ButtonKinds = ds::v4::GridElement::ButtonAttributes;

// This overload and the next three serve both grid buttons and footswitches, whose version-6
// attributes are assigned from the same types.
ButtonKinds::ButtonNoteAttributes toV6 (const img4::ButtonNoteAttributes& a) noexcept
{
    return { toV6 (a.note), toV6 (a.cvNote) };
}

ButtonKinds::ButtonControlChangeAttributes toV6 (const img4::ButtonControlChangeAttributes& a) noexcept
{
    ButtonKinds::ButtonControlChangeAttributes out;
    out.controller_A_disabled = a.controller_A_disabled;
    out.controller_A = a.controller_A;
    out.value_A = a.value_A;
    out.controller_B_disabled = a.controller_B_disabled;
    out.controller_B = a.controller_B;
    out.value_B = a.value_B;
    return out;
}

ButtonKinds::ButtonProgramChangeAttributes toV6 (const img4::ButtonProgramChangeAttributes& a) noexcept
{
    ButtonKinds::ButtonProgramChangeAttributes out;
    // One flag covers the whole bank of a side, MSB and LSB together. The program number has a
    // disabled flag of its own.
    out.bankInvalid_A = a.bankInvalid_A;
    out.bankMSB_A = a.bankMSB_A;
    out.bankLSB_A = a.bankLSB_A;
    out.program_A_disabled = a.program_A_disabled;
    out.program_A = a.program_A;
    out.bankInvalid_B = a.bankInvalid_B;
    out.bankMSB_B = a.bankMSB_B;
    out.bankLSB_B = a.bankLSB_B;
    out.program_B_disabled = a.program_B_disabled;
    out.program_B = a.program_B;
    return out;
}

ButtonKinds::ButtonControlVoltageAttributes toV6 (const img4::ButtonControlVoltageAttributes& a) noexcept
{
    return { toV6 (a.cvOnOff) };
}

ds::v4::Footswitch::FootswitchExpressionPedalAttributes toV6 (const img4::Footswitch::FootswitchExpressionPedalAttributes& a) noexcept
{
    // The control-voltage part is converted first and then wrapped in CVPressure by hand, while
    // the CC part uses the same absoluteCC helper as keys and faders.
    return { absoluteCC<ds::v3::CCPressure> (a.pressureCC), ds::v4::CVPressure { toV6 (a.pressureCV) } };
}

using V5Element = ds::v5::image::GridElement;

ds::v6::GridElement::ButtonAttributes toV6 (const V5Element::ButtonAttributes& b) noexcept
{
    ds::v6::GridElement::ButtonAttributes out;
    out.midiOutputDest = toV6 (b.midiOutputDest);
    out.midiChannel = b.midiChannel;
    out.midiGroup = b.midiGroup;
    // Bit 0 alone decides: 0x01 and 0xFF both give true, while 0x00 and 0xFE give false.
    out.latched = (b.latched & 0x01) != 0;
    // The type tells which member of the attributes holds the data, so it has to be tested before
    // one is read. An unknown type leaves out.attributes as default construction made it, while
    // the channel, group and latch are still carried over.
    switch (b.type)
    {
        case V5Element::ButtonAttributes::note:
            out.attributes = toV6 (b.attributes.note);
            break;
        case V5Element::ButtonAttributes::controlChange:
            out.attributes = toV6 (b.attributes.controlChange);
            break;
        case V5Element::ButtonAttributes::programChange:
            out.attributes = toV6 (b.attributes.programChange);
            break;
        case V5Element::ButtonAttributes::controlVoltage:
            out.attributes = toV6 (b.attributes.controlVoltage);
            break;
        default:
            break;
    }
    return out;
}

ds::v4::GridElement::Fader1DAttributes toV6 (const V5Element::Fader1DAttributes& f) noexcept
{
    ds::v4::GridElement::Fader1DAttributes out;
    out.midiOutputDest = toV6 (f.midiOutputDest);
    out.midiChannel = f.midiChannel;
    out.midiGroup = f.midiGroup;
    out.yAbsoluteCC = absoluteCC<ds::v3::CCYAbsolute> (f.yAbsoluteCC);
    out.initialYValue = f.initialYValue;
    out.pressureCC = absoluteCC<ds::v3::CCPressure> (f.pressureCC);
    out.yAbsoluteCV = absoluteCV<ds::v4::CVYAbsolute> (f.yAbsoluteCV);
    out.pressureCV = absoluteCV<ds::v4::CVPressure> (f.pressureCV);
    return out;
}

ds::v4::GridElement::Fader2DAttributes toV6 (const V5Element::Fader2DAttributes& f) noexcept
{
    ds::v4::GridElement::Fader2DAttributes out;
    out.midiOutputDest = toV6 (f.midiOutputDest);
    out.midiChannel = f.midiChannel;
    out.midiGroup = f.midiGroup;
    out.xAbsoluteCC = absoluteCC<ds::v3::CCXAbsolute> (f.xAbsoluteCC);
    out.yAbsoluteCC = absoluteCC<ds::v3::CCYAbsolute> (f.yAbsoluteCC);
    // The target spells this member with a small v, unlike the source and unlike initialYValue
    // below.
    out.initialXvalue = f.initialXValue;
    out.initialYValue = f.initialYValue;
    out.pressureCC = absoluteCC<ds::v3::CCPressure> (f.pressureCC);
    out.xAbsoluteCV = absoluteCV<ds::v4::CVXAbsolute> (f.xAbsoluteCV);
    out.yAbsoluteCV = absoluteCV<ds::v4::CVYAbsolute> (f.yAbsoluteCV);
    out.pressureCV = absoluteCV<ds::v4::CVPressure> (f.pressureCV);
    return out;
}

ds::v4::GridElement::SequencerAttributes toV6 (const V5Element::SequencerAttributes& s) noexcept
{
    ds::v4::GridElement::SequencerAttributes out;
    out.midiOutputDest = toV6 (s.midiOutputDest);
    out.midiChannel = s.midiChannel;
    out.midiGroup = s.midiGroup;
    return out;
}

ds::v1::GridElement::AbletonLaunchPadAttributes toV6 (const V5Element::AbletonLaunchPadAttributes& a) noexcept
{
    using LaunchPad = ds::v1::GridElement::AbletonLaunchPadAttributes;
    return { static_cast<LaunchPad::Position> (a.position), static_cast<LaunchPad::ZoomLevel> (a.zoomLevel) };
}

ds::v1::GridElement::APIZoneAttributes toV6 (const V5Element::APIZoneAttributes& a) noexcept
{
    // Zone index, finger limit and data rate are matched by position, so their order has to follow
    // the target's declaration.
    return { a.zoneIndex, a.maxNumFingers, a.fingerDataRate };
}
} // namespace data_structure_conversion::fields
