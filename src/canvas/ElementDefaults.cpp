#include "canvas/ElementDefaults.h"

#include "canvas/AbletonLaunchPadElement.h"

#include <model/factories.h>
#include <tree/LayoutUtils.h>
#include <tree/ValueTreeStruct_v6.h>

#include <array>

namespace
{
namespace ds = data_structure;
using ds::v6::GridElement;
using ds::v6::Keyboard;
using ds::v6::Style;

constexpr ds::v1::Color rgb (std::uint32_t c)
{
    return { static_cast<std::uint8_t> (c >> 16), static_cast<std::uint8_t> (c >> 8), static_cast<std::uint8_t> (c) };
}

ds::v4::Note noteOf (std::uint8_t byte)
{
    ds::v4::Note n;
    n.root = static_cast<ds::v1::Note::Root> (byte & 0x0F);
    n.baseOctave = byte >> 4;
    return n;
}

ds::v4::MidiOutputDest usbDeviceOnly()
{
    ds::v4::MidiOutputDest d;
    d.usbDevice = 1;
    return d;
}

ds::v1::AnimationEvent eventOf (std::uint8_t byte, std::uint32_t colour)
{
    ds::v1::AnimationEvent e;
    e.shape = static_cast<ds::v1::AnimationEvent::Shape> (byte & 0x07);
    e.coloring = static_cast<ds::v1::AnimationEvent::Coloring> ((byte >> 3) & 0x03);
    e.speed = (byte >> 5) & 0x03;
    e.color = rgb (colour);
    return e;
}

template <typename Gesture>
Gesture controllerOn (std::uint8_t number)
{
    Gesture g;
    g.controller.disabled = 0;
    g.controller.value = number;
    return g;
}

Style edge (std::uint32_t edgeColour, std::uint32_t background, std::int8_t value = -128)
{
    return Style::makeEdgeColorStyle (rgb (edgeColour), rgb (background), value, 5, 1);
}

constexpr std::uint8_t kC4 = 0x40;
const Style kButtonStyle = Style::makeButtonDualIntensityStyle (rgb (0xa90000), 63);

GridElement makeFader1D (ds::v1::Geometry g)
{
    return GridElement::makeFader1D (g, 0, 0, Style::makeFader1DStyle (rgb (0x8100ff), rgb (0xffffff), rgb (0x000000)),
                                     controllerOn<ds::v3::CCYAbsolute> (61), 127, ds::v3::CCPressure {},
                                     ds::v4::CVYAbsolute {}, ds::v4::CVPressure {}, {}, usbDeviceOnly());
}

GridElement makeFader2D (ds::v1::Geometry g)
{
    ds::v4::CVYAbsolute y;
    return GridElement::makeFader2D (g, 0, 0, Style::makeFader2DStyle (rgb (0x9200ff), rgb (0xffffff), rgb (0x000000), 31),
                                     controllerOn<ds::v3::CCXAbsolute> (60), controllerOn<ds::v3::CCYAbsolute> (61), 63, 63,
                                     ds::v3::CCPressure {}, ds::v4::CVXAbsolute {}, y, ds::v4::CVPressure {}, {}, usbDeviceOnly());
}

GridElement makeKey (ds::v1::Geometry g)
{
    ds::v3::VelocityTune velocity;
    velocity.intensity = 63;
    ds::v3::LiftTune lift;
    lift.intensity = 63;
    ds::v5::PressureTune pressure;
    pressure.pressureType = static_cast<ds::v5::PressureTune::ePressureType> (1);
    pressure.tracking = static_cast<ds::v5::PressureTune::Tracking> (7);
    pressure.minValue = 0;
    pressure.maxValue = 127;
    pressure.intensity = 127;
    pressure.smoothing = 0;
    ds::v4::VibratoTune vibrato;
    vibrato.intensity = 127;
    vibrato.smoothing = 127;
    vibrato.pitchBendRange = 12;
    return GridElement::makeKey (g, 0, 0, noteOf (kC4),
                                 Style::makeCircularGradientStyle (rgb (0x8100ff), rgb (0x000000), 127, -128, 33), {},
                                 velocity, lift, pressure, vibrato,
                                 ds::v3::CCPressure {}, ds::v3::CCXAbsolute {}, ds::v3::CCYAbsolute {},
                                 ds::v3::CCXRelative {}, ds::v3::CCYRelative {}, ds::v4::CVKey {}, usbDeviceOnly());
}

using ButtonKind = ds::v4::GridElement::ButtonAttributes::eType;

GridElement makeButton (ButtonKind kind, ds::v1::Geometry g, const Style& style, ds::v1::Animations animations)
{
    switch (kind)
    {
        case ButtonKind::note:
            return GridElement::makeButtonNote (g, 0, 0, style, false, noteOf (kC4), ds::v4::CVNote {}, animations);
        case ButtonKind::controlChange:
            return GridElement::makeButtonControlChange (g, 0, 0, style, false, { false, 63 }, 127, { false, 63 }, 0, animations);
        case ButtonKind::programChange:
            return GridElement::makeButtonProgramChange (g, 0, 0, style, false, true, 0, 0, true, 0, false, 127, 1, false, 0, {});
        case ButtonKind::controlVoltage:
        default:
            return GridElement::makeButtonControlVoltage (g, style, false, ds::v4::CVOnOff {}, animations);
    }
}

GridElement makeButton (ElementType type, ds::v1::Geometry g)
{
    if (type == ElementType::noteButton)
        return makeButton (ButtonKind::note, g, kButtonStyle, {});
    if (type == ElementType::controlChangeButton)
        return makeButton (ButtonKind::controlChange, g, Style::makeButtonCenterFillStyle (rgb (0x74005f), 1), {});
    return makeButton (ButtonKind::programChange, g, kButtonStyle, {});
}

Keyboard makeIso (juce::Rectangle<int> r)
{
    const std::array<Style, 8> s { edge (0x8100ff, 0xffffff), edge (0x000000, 0x2f0054), edge (0x000000, 0xffffff),
                                   edge (0x000000, 0x2f0054), edge (0x8100ff, 0x000000), edge (0x000000, 0x8100ff, 110),
                                   edge (0x000000, 0x2f0054), edge (0x000000, 0xffffff, 107) };
    const ds::v1::Animations animations { eventOf (0xFF, 0xffffff), eventOf (0xE8, 0xff8e00), eventOf (0xFF, 0xffffff) };
    const std::array<Style, 1> chroma { Style {} };
    const std::array<Style, 7> degrees { s[0], s[1], s[2], s[3], s[4], s[5], s[6] };
    return Keyboard::makeIsoKeyboard ((std::uint8_t) r.getX(), (std::uint8_t) r.getY(), (std::uint8_t) r.getWidth(), (std::uint8_t) r.getHeight(),
                                      4, 4, 0, 0, s[0], animations, noteOf (kC4), ds::v4::Scale { ds::v1::Scale::Name::MAJOR },
                                      chroma, degrees, s[7], usbDeviceOnly());
}

Keyboard makeChroma (juce::Rectangle<int> r)
{
    std::array<Style, 12> chroma {};
    for (int pitch : { 1, 3, 6, 8, 10 })
        chroma[(size_t) pitch] = edge (0x8100ff, 0x000000);
    const ds::v1::Animations animations { eventOf (0xE8, 0xffffff), eventOf (0xE8, 0xff8e00), eventOf (0xFF, 0xffffff) };
    const std::array<Style, 1> degrees { edge (0xffffff, 0x6000bf) };
    return Keyboard::makeChromaKeyboard ((std::uint8_t) r.getX(), (std::uint8_t) r.getY(), (std::uint8_t) r.getWidth(), (std::uint8_t) r.getHeight(),
                                         4, 0, 0, edge (0xffffff, 0x000000), animations, noteOf (kC4),
                                         ds::v4::Scale { ds::v1::Scale::Name::CHROMATIC }, chroma, degrees, edge (0x202020, 0x000000),
                                         usbDeviceOnly());
}

Keyboard makeDrumpad (juce::Rectangle<int> r)
{
    std::array<Style, 12> chroma {};
    for (int pitch : { 1, 2, 4, 7, 8, 11 })
        chroma[(size_t) pitch] = edge (0x000000, 0xffffff);
    const std::array<Style, 1> degrees { Style {} };
    return Keyboard::makeDrumpadKeyboard ((std::uint8_t) r.getX(), (std::uint8_t) r.getY(), (std::uint8_t) r.getWidth(), (std::uint8_t) r.getHeight(),
                                          4, 4, 0, 0, Style::makeLinearGradientStyle (rgb (0x00c2ff), rgb (0x8100ff), -54, 127, -128, 5), {},
                                          noteOf (0x30), chroma, degrees, Style {}, usbDeviceOnly());
}

Keyboard makeSequencer()
{
    const std::array<Style, 1> none { Style {} };
    return Keyboard::makeSequencerKeyboard (0, 0, Style {}, {}, noteOf (kC4), ds::v4::Scale { ds::v1::Scale::Name::MAJOR },
                                            none, none, Style {}, usbDeviceOnly());
}

juce::ValueTree treeOf (const GridElement& e) { return vt_struct::v6::GridElementInterface::createTreeFromDataStruct (e); }
juce::ValueTree treeOf (const Keyboard& k) { return vt_struct::v6::KeyboardInterface::createTreeFromDataStruct (k); }
} // namespace

juce::ValueTree makeDefaultElementTree (ElementType type, juce::Rectangle<int> r)
{
    const auto g = LayoutUtils::rectToGeometry (r);

    switch (type)
    {
        case ElementType::fader1d: return treeOf (makeFader1D (g));
        case ElementType::fader2d: return treeOf (makeFader2D (g));
        case ElementType::key: return treeOf (makeKey (g));
        case ElementType::isoKeyboard: return treeOf (makeIso (r));
        case ElementType::chromaKeyboard: return treeOf (makeChroma (r));
        case ElementType::drumpadKeyboard: return treeOf (makeDrumpad (r));
        case ElementType::noteButton:
        case ElementType::controlChangeButton:
        case ElementType::programChangeButton: return treeOf (makeButton (type, g));
        case ElementType::sequencerKeyboard: return treeOf (makeSequencer());
        case ElementType::apiZone: return treeOf (GridElement::makeAPIZone (g, 0, 10, 0));
        case ElementType::abletonZavoriv:
        {
            using Zavoriv = ds::v1::GridElement::AbletonLaunchPadAttributes;
            const auto position = AbletonLaunchPadElement::positionOfPlace (r);
            if (position < 0)
                return {};
            return treeOf (GridElement::makeAbletonLaunchpad (static_cast<Zavoriv::Position> (position),
                                                              static_cast<Zavoriv::ZoomLevel> (1),
                                                              Zavoriv::kOvra2Geometry));
        }
    }
    return {};
}

GridElement makeButtonOfKind (ButtonKind kind, const GridElement& old)
{
    return makeButton (kind, old.geometry, old.style, old.animations);
}

ds::v6::Footswitch makeFootswitchOfKind (ds::v4::Footswitch::eType kind)
{
    using Button = ds::v4::GridElement::ButtonAttributes;
    using Kind = ds::v4::Footswitch::eType;

    ds::v6::Footswitch footswitch;
    footswitch.midiOutputDest = usbDeviceOnly();
    switch (kind)
    {
        case Kind::note:
            footswitch.attributes = Button::ButtonNoteAttributes { noteOf (kC4), ds::v4::CVNote {} };
            break;
        case Kind::controlChange:
        {
            Button::ButtonControlChangeAttributes cc;
            cc.controller_A = 63;
            cc.value_A = 127;
            cc.controller_B = 63;
            cc.value_B = 0;
            footswitch.attributes = cc;
            break;
        }
        case Kind::programChange:
        {
            Button::ButtonProgramChangeAttributes pc;
            pc.program_A = 1;
            pc.program_B = 0;
            footswitch.attributes = pc;
            break;
        }
        case Kind::controlVoltage:
        {
            Button::ButtonControlVoltageAttributes cv;
            cv.cvOnOff.output.disabled = 0;
            cv.cvOnOff.output.index = 0;
            cv.cvOnOff.valueOn = 17644;
            cv.cvOnOff.valueOff = -7562;
            footswitch.attributes = cv;
            break;
        }
        case Kind::expressionPedal:
        {
            ds::v4::Footswitch::FootswitchExpressionPedalAttributes pedal;
            pedal.pressureCC.controller.disabled = 0;
            pedal.pressureCC.controller.value = 59;
            footswitch.attributes = pedal;
            break;
        }
        case Kind::disabled:
        default:
            break;
    }
    return footswitch;
}
