/*
 * Builds grid elements of each kind and decides whether a key's behaviour counts as neutral. A
 * factory copies its arguments into the attribute record of one kind, cuts the MIDI numbers to
 * their field width, and hands the record with geometry, animations and style to makeElement,
 * which stores it in the element's variant. Buttons take one step more: makeButton first wraps the
 * message record in a variant of its own, so a button is a variant inside a variant. The factories
 * share no state and return by value, so they can be called in any order and the caller owns the
 * result.
 */
#include "model/grid_element.h"

#include <cstddef>
#include <utility>
#include <variant>

namespace data_structure
{
namespace v5
{
    // Runs through the fields in groups and gives up at the first one that differs from neutral,
    // so true means that every group matched. Some groups are compared with literals and others
    // with default-constructed values. A field added to KeyAttributes has no effect here until a
    // test for it is added.
    bool GridElement::KeyAttributes::_empty() const noexcept
    {
        // One output switched on is enough to make the key non-empty, even when channel and group
        // are 0.
        if (midiOutputDest.usbDevice != 0 || midiOutputDest.usbHost != 0 || midiOutputDest.midiA != 0 || midiOutputDest.midiB != 0
            || midiChannel != 0 || midiGroup != 0)
            return false;

        // The empty note is root 15, octave 15; its number, in 8 bits, is 195.
        const auto noteNumber = static_cast<std::uint8_t> (static_cast<int> (note.root) + 12 * note.baseOctave);
        // The test looks at the combined number, not at root and octave separately: 15 + 12 * 15 =
        // 195 passes, while root 14 in the same octave gives 194 and fails.
        if (noteNumber != 195)
            return false;

        // These literals repeat the { 1, 127 } initialisers of velocityTune and liftTune in
        // KeyAttributes. If those defaults change, the numbers here must change with them, or a
        // default key stops being empty.
        if (velocityTune.disabled != 1 || velocityTune.intensity != 127 || liftTune.disabled != 1 || liftTune.intensity != 127)
            return false;

        // Compares the whole record with the one in a fresh KeyAttributes, so this test follows
        // the member initialiser in the header by itself. A PressureTune {} would not do, since
        // the key sets its own starting values, such as 127 for two of the fields.
        if (pressureTune != KeyAttributes {}.pressureTune)
            return false;

        // Taken from a fresh key for the same reason: the key's default { 1, {}, 127, 127, 12 } is
        // set in KeyAttributes, not in VibratoTune.
        if (vibratoTune != KeyAttributes {}.vibratoTune)
            return false;

        // KeyAttributes initialises these five with {}, so a plain value-initialised record is the
        // right reference here.
        if (pressureCC != v3::CCPressure {} || xAbsoluteCC != v3::CCXAbsolute {} || yAbsoluteCC != v3::CCYAbsolute {}
            || xRelativeCC != v3::CCXRelative {} || yRelativeCC != v3::CCYRelative {})
            return false;

        // This one-bit flag makes a key non-empty on its own, even if all its other fields are
        // neutral.
        if (activateSameKeys != 0)
            return false;

        // Only the CV note output is looked at; the other CV outputs are not compared.
        return keyCV.cvNote.output.disabled == 1;
    }
} // namespace v5

namespace v6
{
    namespace
    {
        // Keeps bits 0 to 3, so values wrap instead of saturating: 15 stays 15, 16 becomes 0 and
        // 17 becomes 1. Used for channel and group, which are 4-bit fields in the records.
        std::uint8_t low4 (std::uint8_t value) noexcept { return static_cast<std::uint8_t> (value & 0x0F); }
        // Keeps bits 0 to 6, matching the 7-bit controller, bank and program fields: 127 stays
        // 127, 128 becomes 0 and 200 becomes 72.
        std::uint8_t low7 (std::uint8_t value) noexcept { return static_cast<std::uint8_t> (value & 0x7F); }

        // The destination given to every button, because the button factories have no parameter
        // for it.
        v4::MidiOutputDest usbDeviceOnly() noexcept { return { 1, 0, 0, 0 }; }

        // Last step of every factory. The type of the record passed in selects the variant
        // alternative through implicit conversion, and that alternative's index is the element
        // kind. All four members are overwritten, so none of the empty element's defaults survive.
        GridElement makeElement (v1::Geometry geometry, v1::Animations animations, const Style& style, GridElement::Attributes attributes)
        {
            GridElement element;
            element.geometry = geometry;
            element.animations = animations;
            element.style = style;
            element.attributes = std::move (attributes);
            return element;
        }

        // Shared step of the four button factories, which differ only in the message record they
        // pass as kind. That record selects the inner variant alternative. The inner index is one
        // above the eType number, because monostate takes index 0: a note is 1 here but 0 in
        // eType.
        GridElement::ButtonAttributes makeButton (std::uint8_t midiChannel, std::uint8_t midiGroup, bool latched, GridElement::ButtonAttributes::Attributes kind)
        {
            GridElement::ButtonAttributes button;
            // A caller that wants another destination has to change it in the returned element.
            button.midiOutputDest = usbDeviceOnly();
            button.midiChannel = low4 (midiChannel);
            button.midiGroup = low4 (midiGroup);
            button.latched = latched;
            button.attributes = std::move (kind);
            return button;
        }
    } // namespace

    // Resets the element in place, member by member, so a member added to GridElement needs a line
    // here too.
    void GridElement::_clear()
    {
        geometry = v1::kAllBitsSetGeometry;
        animations = v1::Animations {};
        style._clear();
        // Destroys the held record and sets the variant index back to 0, so references into the
        // old attributes are no longer valid after this call.
        attributes = std::monostate {};
    }

    // Takes every part of the key's behaviour from the caller except activateSameKeys. Channel and
    // group are neighbouring parameters of the same type, so swapping them compiles without
    // complaint.
    GridElement GridElement::makeKey (v1::Geometry geometry,
                                      std::uint8_t midiChannel,
                                      std::uint8_t midiGroup,
                                      v4::Note note,
                                      const Style& style,
                                      v1::Animations animations,
                                      v3::VelocityTune velocityTune,
                                      v3::LiftTune liftTune,
                                      v5::PressureTune pressureTune,
                                      v4::VibratoTune vibratoTune,
                                      v3::CCPressure pressureCC,
                                      v3::CCXAbsolute xAbsoluteCC,
                                      v3::CCYAbsolute yAbsoluteCC,
                                      v3::CCXRelative xRelativeCC,
                                      v3::CCYRelative yRelativeCC,
                                      v4::CVKey keyCV,
                                      v4::MidiOutputDest midiOutputDest)
    {
        v5::GridElement::KeyAttributes key;
        key.midiOutputDest = midiOutputDest;
        key.midiChannel = low4 (midiChannel);
        key.midiGroup = low4 (midiGroup);
        key.note = note;
        key.velocityTune = velocityTune;
        key.liftTune = liftTune;
        key.pressureTune = pressureTune;
        key.vibratoTune = vibratoTune;
        key.pressureCC = pressureCC;
        key.xAbsoluteCC = xAbsoluteCC;
        key.yAbsoluteCC = yAbsoluteCC;
        key.xRelativeCC = xRelativeCC;
        key.yRelativeCC = yRelativeCC;
        // There is no parameter for this, so keys made here start with the flag off; to turn it
        // on, set it in the returned element's KeyAttributes.
        key.activateSameKeys = 0;
        key.keyCV = keyCV;
        return makeElement (geometry, animations, style, key);
    }

    // Wraps note and CV note in a note record, then goes through makeButton and makeElement.
    GridElement GridElement::makeButtonNote (v1::Geometry geometry,
                                             std::uint8_t midiChannel,
                                             std::uint8_t midiGroup,
                                             const Style& style,
                                             bool latched,
                                             v4::Note note,
                                             v4::CVNote cvNote,
                                             v1::Animations animations)
    {
        using Note = v4::GridElement::ButtonAttributes::ButtonNoteAttributes;
        // Note is the alias for the button's note record here, not v4::Note. The braces fill it in
        // declaration order: note first, then cvNote.
        return makeElement (geometry, animations, style, makeButton (midiChannel, midiGroup, latched, Note { note, cvNote }));
    }

    // Builds one button with two controller slots, A and B, each with its own disable flag, number
    // and value.
    GridElement GridElement::makeButtonControlChange (v1::Geometry geometry,
                                                      std::uint8_t midiChannel,
                                                      std::uint8_t midiGroup,
                                                      const Style& style,
                                                      bool latched,
                                                      std::pair<bool, std::uint8_t> controller_A,
                                                      std::uint8_t value_A,
                                                      std::pair<bool, std::uint8_t> controller_B,
                                                      std::uint8_t value_B,
                                                      v1::Animations animations)
    {
        v4::GridElement::ButtonAttributes::ButtonControlChangeAttributes cc;
        // The first half of the pair means disabled, so true switches the slot off. For example, {
        // false, 130 } gives disabled 0 and controller 130 & 0x7F = 2.
        cc.controller_A_disabled = controller_A.first ? 1 : 0;
        cc.controller_A = low7 (controller_A.second);
        // Values are stored with all 8 bits, unlike the controller numbers, so 200 stays 200.
        cc.value_A = value_A;
        cc.controller_B_disabled = controller_B.first ? 1 : 0;
        cc.controller_B = low7 (controller_B.second);
        cc.value_B = value_B;
        return makeElement (geometry, animations, style, makeButton (midiChannel, midiGroup, latched, cc));
    }

    // Holds two sets of bank and program, A and B, each part with its own switch. The many
    // neighbouring bool and byte parameters convert to one another silently, so argument order
    // needs care at the call.
    GridElement GridElement::makeButtonProgramChange (v1::Geometry geometry,
                                                      std::uint8_t midiChannel,
                                                      std::uint8_t midiGroup,
                                                      const Style& style,
                                                      bool latched,
                                                      bool bankOn_A,
                                                      std::uint8_t bankMSB_A,
                                                      std::uint8_t bankLSB_A,
                                                      bool programOn_A,
                                                      std::uint8_t program_A,
                                                      bool bankOn_B,
                                                      std::uint8_t bankMSB_B,
                                                      std::uint8_t bankLSB_B,
                                                      bool programOn_B,
                                                      std::uint8_t program_B,
                                                      v1::Animations animations)
    {
        v4::GridElement::ButtonAttributes::ButtonProgramChangeAttributes pc;
        // The parameters say on but the record stores invalid or disabled, so each flag is
        // inverted: bankOn_A true gives bankInvalid_A 0. This is the opposite sense to the pairs
        // of makeButtonControlChange, where true means off.
        pc.bankInvalid_A = bankOn_A ? 0 : 1;
        pc.bankMSB_A = low7 (bankMSB_A);
        pc.bankLSB_A = low7 (bankLSB_A);
        pc.program_A_disabled = programOn_A ? 0 : 1;
        // The number is kept even when its switch is off; only the flag tells whether it counts.
        pc.program_A = low7 (program_A);
        pc.bankInvalid_B = bankOn_B ? 0 : 1;
        pc.bankMSB_B = low7 (bankMSB_B);
        pc.bankLSB_B = low7 (bankLSB_B);
        pc.program_B_disabled = programOn_B ? 0 : 1;
        pc.program_B = low7 (program_B);
        return makeElement (geometry, animations, style, makeButton (midiChannel, midiGroup, latched, pc));
    }

    // Takes no MIDI channel or group and passes 0 for both.
    GridElement GridElement::makeButtonControlVoltage (v1::Geometry geometry,
                                                       const Style& style,
                                                       bool latched,
                                                       v4::CVOnOff cvOnOff,
                                                       v1::Animations animations)
    {
        using CV = v4::GridElement::ButtonAttributes::ButtonControlVoltageAttributes;
        // makeButton still sets the USB device destination on this button, although the message is
        // a control voltage.
        return makeElement (geometry, animations, style, makeButton (0, 0, latched, CV { cvOnOff }));
    }

    // Unlike the buttons, a fader takes its MIDI destination from the caller. Position and
    // pressure each come as a CC record and a CV record, stored unchanged.
    GridElement GridElement::makeFader1D (v1::Geometry geometry,
                                          std::uint8_t midiChannel,
                                          std::uint8_t midiGroup,
                                          const Style& style,
                                          v3::CCYAbsolute yAbsoluteCC,
                                          std::uint8_t initialYValue,
                                          v3::CCPressure pressureCC,
                                          v4::CVYAbsolute yAbsoluteCV,
                                          v4::CVPressure pressureCV,
                                          v1::Animations animations,
                                          v4::MidiOutputDest midiOutputDest)
    {
        v4::GridElement::Fader1DAttributes fader;
        fader.midiOutputDest = midiOutputDest;
        fader.midiChannel = low4 (midiChannel);
        fader.midiGroup = low4 (midiGroup);
        fader.yAbsoluteCC = yAbsoluteCC;
        // Stored as a full byte without a mask, so values above 127 are kept.
        fader.initialYValue = initialYValue;
        fader.pressureCC = pressureCC;
        fader.yAbsoluteCV = yAbsoluteCV;
        fader.pressureCV = pressureCV;
        return makeElement (geometry, animations, style, fader);
    }

    // Same scheme as makeFader1D with an X axis added.
    GridElement GridElement::makeFader2D (v1::Geometry geometry,
                                          std::uint8_t midiChannel,
                                          std::uint8_t midiGroup,
                                          const Style& style,
                                          v3::CCXAbsolute xAbsoluteCC,
                                          v3::CCYAbsolute yAbsoluteCC,
                                          std::uint8_t initialXvalue,
                                          std::uint8_t initialYValue,
                                          v3::CCPressure pressureCC,
                                          v4::CVXAbsolute xAbsoluteCV,
                                          v4::CVYAbsolute yAbsoluteCV,
                                          v4::CVPressure pressureCV,
                                          v1::Animations animations,
                                          v4::MidiOutputDest midiOutputDest)
    {
        v4::GridElement::Fader2DAttributes fader;
        fader.midiOutputDest = midiOutputDest;
        fader.midiChannel = low4 (midiChannel);
        fader.midiGroup = low4 (midiGroup);
        fader.xAbsoluteCC = xAbsoluteCC;
        fader.yAbsoluteCC = yAbsoluteCC;
        // Both start values are plain bytes next to each other in the parameter list, X before Y,
        // so a swapped call would still compile.
        fader.initialXvalue = initialXvalue;
        fader.initialYValue = initialYValue;
        fader.pressureCC = pressureCC;
        fader.xAbsoluteCV = xAbsoluteCV;
        fader.yAbsoluteCV = yAbsoluteCV;
        fader.pressureCV = pressureCV;
        return makeElement (geometry, animations, style, fader);
    }

    // The only factory that looks up its geometry instead of being given it. Animations and style
    // are left at their defaults.
    GridElement GridElement::makeAbletonLaunchpad (v1::GridElement::AbletonLaunchPadAttributes::Position position,
                                                   v1::GridElement::AbletonLaunchPadAttributes::ZoomLevel zoomLevel,
                                                   const v1::GridElement::AbletonLaunchPadAttributes::LaunchpadGeometry& geometries)
    {
        // The enum's underlying type is a byte, so a position can hold any value from 0 to 255,
        // not just the three named ones. It is turned into an index for the size check.
        const auto index = static_cast<std::size_t> (position);
        // std::array does not check the index in operator[], so the test has to come first. With
        // kOvra2Geometry, rightHalf is index 2 and gives { 21, 0, 21, 24, ... }, while position 3
        // falls back to the all-bits-set geometry.
        const auto geometry = index < geometries.size() ? geometries[index] : v1::kAllBitsSetGeometry;
        return makeElement (geometry, v1::Animations {}, Style {}, v1::GridElement::AbletonLaunchPadAttributes { position, zoomLevel });
    }

    // Stores only destination, channel and group in the record; a caller that wants other
    // animations or another style sets them on the returned element.
    GridElement GridElement::makeSequencer (v1::Geometry geometry,
                                            std::uint8_t midiChannel,
                                            std::uint8_t midiGroup,
                                            v4::MidiOutputDest midiOutputDest)
    {
        v4::GridElement::SequencerAttributes sequencer;
        sequencer.midiOutputDest = midiOutputDest;
        sequencer.midiChannel = low4 (midiChannel);
        sequencer.midiGroup = low4 (midiGroup);
        return makeElement (geometry, v1::Animations {}, Style {}, sequencer);
    }

    // The zone carries no MIDI channel, group or destination, and its three bytes are stored
    // unmasked.
    GridElement GridElement::makeAPIZone (v1::Geometry geometry,
                                          std::uint8_t zoneIndex,
                                          std::uint8_t maxNumFingers,
                                          std::uint8_t fingerDataRate)
    {
        // The braces follow the member order of APIZoneAttributes. All three are bytes, so
        // reordering the struct would mix up the values without a compile error.
        return makeElement (geometry, v1::Animations {}, Style {}, v1::GridElement::APIZoneAttributes { zoneIndex, maxNumFingers, fingerDataRate });
    }
} // namespace v6
} // namespace data_structure
