// The binary image of version-6 layouts: exact bytes of the records against
// byte strings written out here, the sizes of typical elements, round trips of
// layouts built with every factory, and the reader's skipping and short-read
// behaviour on real layouts.

#include "model/ByteStrings.h"
#include "model/factories.h"
#include "model/layout_image.h"
#include "support/SampleRecords.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace layout_image_tests
{
namespace ds = data_structure;
using ds::v1::Color;
using ds::v6::GridElement;
using ds::v6::Keyboard;
using ds::v6::Layout;
using ds::v6::Style;
using Bytes = std::vector<std::uint8_t>;
using ButtonKinds = ds::v4::GridElement::ButtonAttributes;
using byte_strings::bytes;
using byte_strings::cat;
using byte_strings::repeat;

// Writes the value with the real writer, then again with the probe, so a record compared by its
// bytes also has the reported count checked twice against the bytes produced. The checks are
// non-fatal: if one fails, the buffer is still returned and the caller's own comparison runs as
// well.
template <typename T>
Bytes image (const T& value)
{
    ziku::DefaultBinWriter writer;
    const auto result = ziku::serialize (value, writer);
    EXPECT_EQ (result.error, nullptr);
    EXPECT_EQ (result.count, writer.size());

    ziku::DefaultBinProbe probe;
    EXPECT_EQ (ziku::serialize (value, probe).count, writer.size());
    return writer.buffer();
}

// A whole layout goes through serializeCustom instead of the serialize call used for single
// records. Tests that patch bytes depend on the resulting offsets: identifier at 0, version record
// at 8, keyboard count at 20 and first keyboard at 24.
Bytes layoutImage (const Layout& layout)
{
    ziku::DefaultBinWriter writer;
    const auto result = ziku::detail::serializeCustom (layout, writer);
    EXPECT_EQ (result.error, nullptr);
    EXPECT_EQ (result.count, writer.size());
    return writer.buffer();
}

// Counterpart of layoutImage. Nothing is caught here, so an image that is too short ends the
// calling test with the reader's exception. Through consumed a caller can compare the bytes the
// reader used with the bytes it was given.
Layout readLayout (const Bytes& bytesIn, std::uint64_t* consumed = nullptr)
{
    Layout layout;
    ziku::DefaultBinSpanReader reader (bytesIn.data(), bytesIn.size());
    const auto result = ziku::detail::deserializeCustom (layout, reader);
    EXPECT_EQ (result.error, nullptr);
    if (consumed != nullptr)
        *consumed = result.count;
    return layout;
}

// Turns the reader's std::out_of_range into its message so that tests can compare text. A read
// that succeeds gives "no failure", which matches none of the expected messages; other exception
// types pass through. A target handed in keeps whatever the reader had stored before it threw.
std::string readFailure (const Bytes& bytesIn, Layout* target = nullptr)
{
    Layout local;
    auto& layout = target != nullptr ? *target : local;
    ziku::DefaultBinSpanReader reader (bytesIn.data(), bytesIn.size());
    try
    {
        ziku::detail::deserializeCustom (layout, reader);
    }
    catch (const std::out_of_range& e)
    {
        return e.what();
    }
    return "no failure";
}

// Defaults of the records, as the image carries them.
const Bytes defaultAnimationEvent = bytes ({ 0x07, 0x03, 0x03, 0xFF, 0xFF, 0xFF });
// One event each for click, slide and release, six bytes apiece, so the animations of an element
// take 18 bytes.
const Bytes defaultAnimations = repeat (defaultAnimationEvent, 3);
// Head shared by the controller records below: tracking 15 in the first byte, then maximum and
// intensity, both 127, in the fourth and fifth. The controller's own bytes follow it.
const Bytes ccBase = bytes ({ 0x0F, 0x00, 0x00, 0x7F, 0x7F, 0x00 });
// The leading pair is the output, with 1 meaning disabled; the two flags after it are set by
// default.
const Bytes defaultCVNote = bytes ({ 0x01, 0x00, 0x01, 0x01 });
// Behind the output pair come two signed 16-bit limits, low byte first: -32768 is 00 80 and 32767
// is FF 7F.
const Bytes cvFullRange = bytes ({ 0x01, 0x00, 0x00, 0x80, 0xFF, 0x7F });
// The same shape with narrower limits: -7562 is 0xE276 as two's complement, stored as 76 E2, and
// 17644 is 0x44EC, stored as EC 44.
const Bytes cvNarrowRange = bytes ({ 0x01, 0x00, 0x76, 0xE2, 0xEC, 0x44 });

// The pieces add up to 111 bytes, a number the keyboard offsets further down build on. The
// pressure tune has only seven bytes because its pressure type is left out of the image. The
// literal is spelled out by hand, so a changed default or a reordered member shows up as a
// mismatch.
const Bytes defaultKeyAttributes = cat ({
    bytes ({ 0, 0, 0, 0 }), // output destination
    bytes ({ 0, 0 }), // channel, group
    bytes ({ 0x0F, 0x0F }), // note
    bytes ({ 0x01, 0x7F }), // velocity
    bytes ({ 0x01, 0x7F }), // lift
    bytes ({ 0x01, 0x07, 0x00, 0x00, 0x7F, 0x7F, 0x00 }), // pressure tune
    bytes ({ 0x01, 0x00, 0x7F, 0x7F, 0x0C }), // vibrato
    ccBase,
    bytes ({ 0x01, 59 }),
    ccBase,
    bytes ({ 0x01, 60 }),
    ccBase,
    bytes ({ 0x01, 61 }),
    ccBase,
    bytes ({ 0x01, 62, 63 }),
    ccBase,
    bytes ({ 0x01, 63, 63 }),
    bytes ({ 0 }), // activate same keys
    defaultCVNote,
    cvNarrowRange, // velocity
    cvFullRange, // pressure
    cvFullRange, // x absolute
    cvNarrowRange, // y absolute
    cvFullRange,
    bytes ({ 0, 0 }), // x relative
    cvFullRange,
    bytes ({ 0, 0 }) // y relative
});

// The intensity change of -5 and time of 10 differ from the defaults -1 and 255, so both bytes are
// recognisable in an image.
Style solid (Color colour = { 10, 20, 30 })
{
    return Style::makeSolidColorStyle (colour, -5, 10);
}

// Thirteen bytes: -5 as 0xFB, the time 10, alternative index 1 and size hint 3 as four-byte
// little-endian numbers, then the colour. Later size sums count 13 for each solid style.
const Bytes solidStyleImage = bytes ({ 0xFB, 0x0A, 1, 0, 0, 0, 3, 0, 0, 0, 10, 20, 30 });

// Takes plain integers so that tests can name any root or octave. The octave is masked to its low
// four bits before it is stored; 16 would become 0.
ds::v4::Note noteOf (int root, int octave)
{
    ds::v4::Note note;
    note.root = static_cast<ds::v1::Note::Root> (root);
    note.baseOctave = static_cast<std::uint8_t> (octave) & 0x0F;
    return note;
}

/** A geometry of priority 0, unrotated unless asked otherwise. */
ds::v1::Geometry rect (int x, int y, int w, int h, int priority = 0, int orientation = 3)
{
    return samples::geometry (x, y, w, h, priority, orientation);
}

const ds::v4::MidiOutputDest usbDevice { 1, 0, 0, 0 };
const ds::v4::Scale major { ds::v1::Scale::Name::MAJOR };

// Chroma, scale and off-scale styles get three different colours, so a key style written in the
// wrong place is visible in the bytes. The template arguments are the lengths of the two style
// arrays: twelve chroma styles are given one by one, while the single scale style ends up in all
// eleven scale slots.
Keyboard solidChromaKeyboard()
{
    std::array<Style, 12> chroma;
    chroma.fill (solid ({ 1, 1, 1 }));
    return Keyboard::makeChromaKeyboard<12, 1> (0, 0, 24, 4, 2, 0, 0, solid(), {}, noteOf (0, 4), { ds::v1::Scale::Name::CHROMATIC }, chroma, { solid() }, solid ({ 2, 2, 2 }), usbDevice);
}

// Channel 5, group 6 and note 1/4 are distinct values, so swapped members cannot cancel out in the
// expected bytes.
GridElement noteButton()
{
    return GridElement::makeButtonNote (rect (1, 2, 3, 4), 5, 6, solid(), true, noteOf (1, 4), {}, {});
}

// The variants nest, and each size hint counts what follows it: the inner 6 covers two note bytes
// and four CV bytes, the outer 21 covers seven button bytes, eight bytes of inner index and hint,
// and those 6. The total is 6 + 18 + 13 + 8 + 21 = 66 bytes.
const Bytes noteButtonImage = cat ({ bytes ({ 1, 2, 3, 4, 0, 3 }),
                                     defaultAnimations,
                                     solidStyleImage,
                                     bytes ({ 2, 0, 0, 0, 21, 0, 0, 0 }),
                                     bytes ({ 1, 0, 0, 0, 5, 6, 1 }),
                                     bytes ({ 1, 0, 0, 0, 6, 0, 0, 0, 1, 4 }),
                                     defaultCVNote });

// The output destination is left at the footswitch's own default, which is why the first body byte
// in the expected image is 1. Passing an empty kind gives an element that holds a footswitch
// without a function, which is not the same as an element holding nothing.
ds::v6::NonVisibleElement footswitch (ds::v6::Footswitch::Attributes kind)
{
    ds::v6::Footswitch fs;
    fs.midiChannel = 2;
    fs.attributes = std::move (kind);
    return { fs };
}

ds::v6::NonVisibleElement noteFootswitch()
{
    return footswitch (ButtonKinds::ButtonNoteAttributes { noteOf (9, 3), {} });
}

// Eight bytes of index and hint, then a body of 21: seven footswitch bytes, eight for the inner
// index and hint, two for the note and four for its CV part.
const Bytes noteFootswitchImage = cat ({ bytes ({ 1, 0, 0, 0, 21, 0, 0, 0 }),
                                         bytes ({ 1, 0, 0, 0, 2, 0, 0 }),
                                         bytes ({ 1, 0, 0, 0, 6, 0, 0, 0, 9, 3 }),
                                         defaultCVNote });

GridElement keyElement()
{
    // The tune values are borrowed from a factory-built keyboard so that the key carries the same
    // playing behaviour as the keyboards in these tests.
    const auto reference = solidChromaKeyboard().keyAttributes;
    return GridElement::makeKey (rect (5, 5, 2, 2), 3, 0, noteOf (4, 5), solid(), {}, reference.velocityTune, reference.liftTune, reference.pressureTune, reference.vibratoTune, {}, {}, {}, {}, {}, {}, usbDevice);
}

// Identifier and version are set explicitly because they are the part of the image that remains
// when all three sequences are empty.
Layout emptyLayout()
{
    Layout layout;
    layout.uniqueID = 1;
    layout.version = ds::v6::kVersion;
    return layout;
}

/** One keyboard with 24 solid key styles, four note buttons and two note
    footswitches. */
Layout smallLayout()
{
    auto layout = emptyLayout();
    layout.keyboards.push_back (solidChromaKeyboard());
    layout.gridElements.assign (4, noteButton());
    layout.nonVisibleElements = { noteFootswitch(), noteFootswitch() };
    return layout;
}

TEST (LayoutImage, EmptyLayoutIsTheVersionRecordAndThreeEmptyCounts)
{
    // Eight identifier bytes, low byte first, then 0x56 for the prefix 'V', the version 6.0.0 and
    // the eight commit characters. The twelve zeros are three four-byte counts, which makes 32
    // bytes for the smallest image.
    const auto expected = cat ({ bytes ({ 1, 0, 0, 0, 0, 0, 0, 0, 0x56, 6, 0, 0 }),
                                 bytes ({ '1', '0', '8', '7', 'f', 'd', '0', 'd' }),
                                 Bytes (12, 0) });
    EXPECT_EQ (layoutImage (emptyLayout()), expected);
    EXPECT_EQ (readLayout (expected), emptyLayout());
}

TEST (LayoutImage, RecordsCarryEveryMemberInImageOrder)
{
    EXPECT_EQ (image (ds::v5::GridElement::KeyAttributes {}), defaultKeyAttributes);
    EXPECT_EQ (image (solid()), solidStyleImage);
    // An empty variant still takes eight bytes, index 0 and size hint 0, behind the default
    // intensity bytes of -1 and 255.
    EXPECT_EQ (image (Style {}), bytes ({ 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0 }));
    EXPECT_EQ (image (noteButton()), noteButtonImage);
    EXPECT_EQ (image (noteFootswitch()), noteFootswitchImage);
    // The sixteen zeros are two empty variants in a row, the style's properties and the element's
    // attributes. Orientation is the odd byte in the geometry, 3 where the other five are 0xFF.
    EXPECT_EQ (image (GridElement {}), cat ({ Bytes (5, 0xFF), bytes ({ 3 }), defaultAnimations, bytes ({ 0xFF, 0xFF }), Bytes (16, 0) }));
    EXPECT_EQ (image (ds::v6::NonVisibleElement {}), Bytes (8, 0));

    ds::v6::Arpeggiator arpeggiator;
    // 31 is above kMaxOctave, which is 8, and still has to appear unchanged: writing does not
    // clamp.
    arpeggiator.octaves = 31;
    arpeggiator.rate = static_cast<ds::v4::Arpeggiator::eRate> (15);
    EXPECT_EQ (image (arpeggiator), bytes ({ 1, 1, 31, 15, 0, 40 }));
}

TEST (LayoutImage, KeyboardBodyIsThirtyTwoBytesBeforeItsKeyStyles)
{
    const auto keyboard = solidChromaKeyboard();
    const auto written = image (keyboard);
    // Fatal on purpose, since the iterator ranges below would run past a shorter buffer. The sum
    // is 111 key attribute bytes, 6 of geometry, 18 of animations, 8 of index and hint, a 32-byte
    // body and 24 styles of 13 bytes.
    ASSERT_EQ (written.size(), 487u);

    // Geometry starts right behind the 111 bytes of key attributes; the 18 animation bytes after
    // it put the attribute index at 135.
    EXPECT_EQ (Bytes (written.begin() + 111, written.begin() + 117), bytes ({ 0, 0, 24, 4, 0, 3 }));
    EXPECT_EQ (Bytes (written.begin() + 135, written.begin() + 143), bytes ({ 1, 0, 0, 0, 0x58, 1, 0, 0 })); // 344 = 32 + 24 * 13
    const auto body = cat ({ bytes ({ 0xFF, 0x0F, 0, 0, 2, 4 }), // chromatic scale, offsets, key size
                             bytes ({ 0, 0, 0, 0, 63, 50 }), // glissando
                             ccBase,
                             bytes ({ 63, 4 }), // CC 74
                             bytes ({ 0, 1, 0, 0, 0, 1 }), // flags, start note, CV voices
                             bytes ({ 1, 1, 0, 3, 0, 40 }) }); // arpeggiator
    EXPECT_EQ (Bytes (written.begin() + 143, written.begin() + 175), body);
    const auto chromaSolid = bytes ({ 0xFB, 0x0A, 1, 0, 0, 0, 3, 0, 0, 0, 1, 1, 1 });
    // Key styles are laid out as twelve chroma, eleven scale and one off-scale style, in that
    // order.
    EXPECT_EQ (Bytes (written.begin() + 175, written.end()),
               cat ({ repeat (chromaSolid, 12), repeat (solidStyleImage, 11), bytes ({ 0xFB, 0x0A, 1, 0, 0, 0, 3, 0, 0, 0, 2, 2, 2 }) }));
}

TEST (LayoutImage, TypicalElementsHaveTheirKnownSizes)
{
    // 6 + 18 + 13 bytes of geometry, animations and style, 8 of index and hint, and the 111 of the
    // key attributes.
    EXPECT_EQ (image (keyElement()).size(), 156u);
    EXPECT_EQ (image (noteButton()).size(), 66u);
    EXPECT_EQ (image (noteFootswitch()).size(), 29u);

    const auto written = layoutImage (smallLayout());
    // 24 bytes up to and including the keyboard count, 487 for the keyboard, 4 + 4 * 66 for the
    // buttons and 4 + 2 * 29 for the footswitches.
    EXPECT_EQ (written.size(), 841u);
    // The version record begins at byte 8 with its prefix, so byte 9 is the major version.
    EXPECT_EQ (written[9], 6);
}

TEST (LayoutImage, BitFieldsTakeTheirOwnByteAndSignedValuesAreTwosComplement)
{
    ds::v5::GridElement::KeyAttributes key;
    key.midiChannel = 15;
    key.midiGroup = 3;
    key.note = noteOf (11, 10);
    const auto keyBytes = image (key);
    // The four output destination bytes come first, hence the start at 4. Channel, group, root and
    // octave are small fields in memory, yet each gets a whole byte.
    EXPECT_EQ (Bytes (keyBytes.begin() + 4, keyBytes.begin() + 8), bytes ({ 0x0F, 0x03, 0x0B, 0x0A }));

    auto otherType = key;
    otherType.pressureTune.pressureType = static_cast<ds::v5::PressureTune::ePressureType> (0);
    // Changing only the pressure type must leave the bytes as they were, because the image has no
    // place for it.
    EXPECT_EQ (image (otherType), keyBytes);

    ButtonKinds::ButtonControlChangeAttributes cc {};
    cc.controller_A = 127;
    cc.controller_B_disabled = 1;
    EXPECT_EQ (image (cc), bytes ({ 0, 0x7F, 0, 1, 0, 0 }));

    const auto gradient = Style::makeLinearGradientStyle ({ 1, 2, 3 }, { 4, 5, 6 }, -90, 7, -1, 255);
    // -90 becomes 256 - 90 = 166, or 0xA6, and the intensity change of -1 becomes 0xFF. The hint
    // of 8 is two colours of three bytes plus the last two bytes.
    EXPECT_EQ (image (gradient), bytes ({ 0xFF, 0xFF, 2, 0, 0, 0, 8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 0xA6, 7 }));
}

TEST (LayoutImage, KeyboardKindsDifferOnlyInTheirAlternativeIndex)
{
    const auto chroma = solidChromaKeyboard();
    const auto& body = std::get<1> (chroma.attributes);
    const auto chromaBytes = image (chroma);

    // Assigns the chroma body over the shared base part of another kind, so the constructor
    // arguments passed in below do not matter and only the type of the variant alternative
    // differs.
    auto asKind = [&] (auto kind)
    {
        static_cast<Keyboard::KeyboardAttributes&> (kind) = body;
        auto keyboard = chroma;
        keyboard.attributes = kind;
        return image (keyboard);
    };
    const std::array<Bytes, 3> others { asKind (Keyboard::IsoKeyboardAttributes ({}, 0, 0, 0, 0)),
                                        asKind (Keyboard::DrumpadKeyboardAttributes ({}, 0, 0, 0, 0)),
                                        asKind (Keyboard::SequencerKeyboardAttributes ({}, 0, 0, 0, 0)) };
    for (std::size_t k = 0; k < others.size(); ++k)
    {
        auto expected = chromaBytes;
        // Byte 135 is the low byte of the attribute index. Chroma has index 1, so iso, drumpad and
        // sequencer, in the order of the array, get 2, 3 and 4.
        expected[135] = static_cast<std::uint8_t> (k + 2);
        EXPECT_EQ (others[k], expected);
    }
}

TEST (LayoutImage, ImageStyleSizeCountsBothByteSequences)
{
    auto keyboard = solidChromaKeyboard();
    auto& styles = std::get<1> (keyboard.attributes).keyStyles;
    const Bytes pixels { 1, 2, 3, 4, 5, 6 };
    styles.scale[4] = Style::makeImageStyle (pixels, Bytes { 9, 9, 9 });

    const auto written = image (keyboard);
    // 23 solid styles and one image style of 10 + 8 + 6 + 3 bytes
    const std::uint32_t expectedSize = 32 + 23 * 13 + 27;
    // 32 + 299 + 27 = 358, which is 0x0166, so this time the second byte of the hint is needed as
    // well. A hint counting just the pixel bytes, or leaving out the two length prefixes, would
    // not match.
    EXPECT_EQ (Bytes (written.begin() + 139, written.begin() + 143), bytes ({ static_cast<int> (expectedSize & 0xFF), static_cast<int> (expectedSize >> 8), 0, 0 }));
    EXPECT_EQ (written.size(), 135u + 8 + expectedSize);

    const auto imageStyle = image (styles.scale[4]);
    // Each byte sequence is preceded by its own four-byte count, so the hint is 4 + 6 + 4 + 3 =
    // 17.
    EXPECT_EQ (imageStyle, bytes ({ 0, 0, 12, 0, 0, 0, 17, 0, 0, 0, 6, 0, 0, 0, 1, 2, 3, 4, 5, 6, 3, 0, 0, 0, 9, 9, 9 }));
}

TEST (LayoutImage, WriteFailsOnAKeyStyleLeftWithoutValue)
{
    struct Throws
    {
        operator Style::ImageProperties() const { throw std::runtime_error ("no image"); }
    };

    auto layout = emptyLayout();
    layout.keyboards.push_back (solidChromaKeyboard());
    auto& style = std::get<1> (layout.keyboards[0].attributes).keyStyles.chroma[3];
    try
    {
        // emplace destroys the solid colour first and then runs the throwing conversion, which
        // leaves the variant holding nothing at all. That differs from index 0, the ordinary empty
        // style.
        style.properties.emplace<12> (Throws {});
    }
    catch (const std::runtime_error&)
    {
    }
    // The rest of the test means nothing unless the variant really lost its value, so this stops
    // the test if it did not.
    ASSERT_TRUE (style.properties.valueless_by_exception());

    ziku::DefaultBinWriter writer;
    const auto result = ziku::detail::serializeCustom (layout, writer);
    EXPECT_STREQ (result.error, "Variant index is too large to be serialized");
    // everything up to and including the keyboard's attribute index
    ASSERT_EQ (writer.size(), 24u + 139u);
    EXPECT_EQ (Bytes (writer.buffer().end() - 4, writer.buffer().end()), bytes ({ 1, 0, 0, 0 }));
}

// Uses the keyboard, grid element and style factories together with the empty forms, so the round
// trip meets many alternatives of the nested variants. Anything added here must survive reading
// back unchanged; a pressure type other than 1 would not, since it is not part of the image.
Layout everyFactoryLayout()
{
    auto layout = emptyLayout();
    // Eight different bytes, so a wrong order or a truncated identifier cannot read back equal.
    layout.uniqueID = 0x0123456789ABCDEFull;

    const std::array<Style, 7> sevenDegrees { solid ({ 1, 0, 0 }), Style {}, solid ({ 3, 0, 0 }), Style::makeCircularGradientStyle ({ 1, 2, 3 }, { 4, 5, 6 }, 7, 8, 9), solid ({ 5, 0, 0 }), solid ({ 6, 0, 0 }), solid ({ 7, 0, 0 }) };
    std::array<Style, 12> chroma;
    chroma.fill (Style::makeEdgeColorStyle ({ 9, 9, 9 }, { 1, 1, 1 }, 0, 0, 2));
    const std::array<Style, 5> fiveDegrees { solid(), solid(), Style::makeRectangularGradientStyle ({ 1, 1, 1 }, { 2, 2, 2 }, 3, 4, 5), solid(), solid() };
    const ds::v1::Animations animations { { static_cast<ds::v1::AnimationEvent::Shape> (2), static_cast<ds::v1::AnimationEvent::Coloring> (1), 2, { 1, 2, 3 } }, {}, {} };

    layout.keyboards.push_back (Keyboard::makeIsoKeyboard<1, 7> (0, 0, 16, 16, 4, 4, 1, 2, solid(), animations, noteOf (0, 4), major, { solid ({ 8, 8, 8 }) }, sevenDegrees, Style {}, usbDevice));
    layout.keyboards.push_back (Keyboard::makeChromaKeyboard<12, 1> (16, 0, 24, 6, 4, 3, 0, solid(), {}, noteOf (2, 3), { ds::v1::Scale::Name::CHROMATIC }, chroma, { Style {} }, solid(), { 0, 1, 1, 0 }));
    layout.keyboards.push_back (Keyboard::makeDrumpadKeyboard<12, 1> (16, 8, 8, 8, 4, 4, 9, 0, Style::makeSequencerGradientStyle ({ 1, 1, 1 }, { 0, 0, 0 }, 45, 0, 1, 2), {}, noteOf (0, 3), chroma, { Style {} }, Style {}, usbDevice));
    layout.keyboards.push_back (Keyboard::makeSequencerKeyboard<1, 5> (0, 0, solid(), {}, noteOf (0, 4), major, { Style {} }, fiveDegrees, Style {}, usbDevice));
    // A keyboard without a kind: its attributes stay at index 0 and it takes 143 bytes.
    layout.keyboards.push_back (Keyboard {});

    const auto cell = rect (30, 20, 2, 2, 1, 2);
    const auto keyBehaviour = layout.keyboards[0].keyAttributes;
    ds::v4::CVKey cvKey;
    // The lowest 16-bit value and a small negative one check that signs survive the round trip.
    cvKey.velocityCV.continuous.min = -32768;
    cvKey.yRelativeCV.initialValue = -7;
    layout.gridElements.push_back (GridElement::makeKey (cell, 1, 2, noteOf (7, 5), solid(), animations, keyBehaviour.velocityTune, keyBehaviour.liftTune, keyBehaviour.pressureTune, keyBehaviour.vibratoTune, {}, {}, {}, {}, {}, cvKey, usbDevice));
    layout.gridElements.push_back (GridElement::makeButtonNote (cell, 15, 15, Style::makeButtonDualColorStyle ({ 1, 2, 3 }, { 4, 5, 6 }), true, noteOf (11, 10), {}, animations));
    layout.gridElements.push_back (GridElement::makeButtonControlChange (cell, 3, 4, Style::makeButtonCenterFillStyle ({ 7, 7, 7 }, 1), false, { false, 127 }, 100, { true, 1 }, 2, {}));
    layout.gridElements.push_back (GridElement::makeButtonProgramChange (cell, 0, 0, Style::makeButtonDualIntensityStyle ({ 3, 3, 3 }, 9), false, false, 1, 2, true, 3, true, 4, 5, false, 6, {}));
    layout.gridElements.push_back (GridElement::makeButtonControlVoltage (cell, solid(), true, { { 0, 5 }, -100, 200 }, {}));
    layout.gridElements.push_back (GridElement::makeFader1D (cell, 1, 1, Style::makeFader1DStyle ({ 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 }), {}, 64, {}, {}, {}, {}, usbDevice));
    layout.gridElements.push_back (GridElement::makeFader2D (cell, 2, 2, Style::makeFader2DStyle ({ 5, 5, 5 }), {}, {}, 10, 20, {}, {}, {}, {}, {}, usbDevice));
    layout.gridElements.push_back (GridElement::makeAbletonLaunchpad (ds::v1::GridElement::AbletonLaunchPadAttributes::Position::leftHalf, static_cast<ds::v1::GridElement::AbletonLaunchPadAttributes::ZoomLevel> (1), ds::v1::GridElement::AbletonLaunchPadAttributes::kOvra2Geometry));
    layout.gridElements.push_back (GridElement::makeSequencer (cell, 4, 5, usbDevice));
    layout.gridElements.push_back (GridElement::makeAPIZone (cell, 0, 10, 0));
    layout.gridElements.push_back (GridElement {});

    auto imageElement = GridElement::makeAPIZone (cell, 1, 2, 3);
    // One element is reused with a new style each time; push_back stores a copy, so earlier
    // entries are not affected. The three styles cover an empty second sequence, a compressed
    // image and an image in which both sequences are empty.
    imageElement.style = Style::makeImageStyle (Bytes { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }, Bytes {});
    layout.gridElements.push_back (imageElement);
    imageElement.style = Style::makeCompressedImageStyle (Bytes { 0x42 }, Bytes { 1, 2 });
    layout.gridElements.push_back (imageElement);
    imageElement.style = Style::makeImageStyle (Bytes {}, Bytes {});
    layout.gridElements.push_back (imageElement);

    layout.nonVisibleElements.push_back (noteFootswitch());
    // An element that holds no footswitch. The last entry of this list is different: it holds a
    // footswitch whose own function is empty.
    layout.nonVisibleElements.push_back ({});
    layout.nonVisibleElements.push_back (footswitch (ButtonKinds::ButtonControlChangeAttributes { 1, 2, 3, 0, 5, 6 }));
    layout.nonVisibleElements.push_back (footswitch (ButtonKinds::ButtonProgramChangeAttributes { 1, 2, 3, 0, 5, 1, 7, 8, 0, 9 }));
    layout.nonVisibleElements.push_back (footswitch (ButtonKinds::ButtonControlVoltageAttributes { { { 0, 3 }, 1, -1 } }));
    layout.nonVisibleElements.push_back (footswitch (ds::v4::Footswitch::FootswitchExpressionPedalAttributes {}));
    layout.nonVisibleElements.push_back (footswitch ({}));
    return layout;
}

TEST (LayoutImage, LayoutsBuiltWithEveryFactoryReadBackEqual)
{
    for (const auto& layout : { emptyLayout(), smallLayout(), everyFactoryLayout() })
    {
        const auto written = layoutImage (layout);
        std::uint64_t consumed = 0;
        EXPECT_EQ (readLayout (written, &consumed), layout);
        EXPECT_EQ (consumed, written.size());

        auto withTrailing = written;
        // A reader that used up the whole buffer instead of stopping at the end of the layout
        // would report three bytes too many here.
        withTrailing.insert (withTrailing.end(), { 0xAB, 0xCD, 0xEF });
        EXPECT_EQ (readLayout (withTrailing, &consumed), layout);
        EXPECT_EQ (consumed, written.size());
    }
}

TEST (LayoutImage, PressureTypeIsNotCarriedAndReadsBackAsOne)
{
    auto layout = smallLayout();
    auto element = keyElement();
    // Set to 0 on purpose, a value that cannot survive: the reader leaves the field at its default
    // of 1. The expected layout below therefore differs from the written one in just these two
    // fields.
    std::get<1> (element.attributes).pressureTune.pressureType = static_cast<ds::v5::PressureTune::ePressureType> (0);
    layout.keyboards[0].keyAttributes.pressureTune.pressureType = static_cast<ds::v5::PressureTune::ePressureType> (0);
    layout.gridElements.push_back (element);

    const auto read = readLayout (layoutImage (layout));
    EXPECT_EQ (static_cast<int> (read.keyboards[0].keyAttributes.pressureTune.pressureType), 1);
    EXPECT_EQ (static_cast<int> (std::get<1> (read.gridElements.back().attributes).pressureTune.pressureType), 1);

    auto expected = layout;
    expected.keyboards[0].keyAttributes.pressureTune.pressureType = static_cast<ds::v5::PressureTune::ePressureType> (1);
    std::get<1> (expected.gridElements.back().attributes).pressureTune.pressureType = static_cast<ds::v5::PressureTune::ePressureType> (1);
    EXPECT_EQ (read, expected);
}

TEST (LayoutImage, ReaderTakesWhateverValuesTheBytesHold)
{
    auto written = layoutImage (smallLayout());

    written[9] = 7; // a newer major version
    const auto orientationAt = 24u + 116u; // first keyboard's orientation byte
    // 0x07 comes back as unrotated, whose value is 3: the bits above the lowest two are dropped
    // and reading does not fail.
    written[orientationAt] = 0x07;
    const auto read = readLayout (written);
    EXPECT_EQ (read.version.major, 7);
    EXPECT_EQ (read.keyboards[0].geometry.orientation, ds::v1::Geometry::Orientation::unrotated);

    // Covers the twelve bytes of the version record, 8 to 19, and leaves the identifier before it
    // and the keyboard count after it alone.
    std::fill (written.begin() + 8, written.begin() + 20, 0xFF);
    EXPECT_TRUE (readLayout (written).version.isEmpty());
}

TEST (LayoutImage, UnknownKeyboardKindIsSkippedByItsSizeHint)
{
    auto keyboardBytes = image (Keyboard {});
    ASSERT_EQ (keyboardBytes.size(), 143u);
    auto unknownKind = Bytes (keyboardBytes.begin(), keyboardBytes.begin() + 135);
    // Index 5 lies beyond the four known keyboard kinds, which use 1 to 4. The hint of 3 tells the
    // reader how many bytes to pass over.
    unknownKind.insert (unknownKind.end(), { 5, 0, 0, 0, 3, 0, 0, 0, 0xAA, 0xBB, 0xCC });

    const auto second = solidChromaKeyboard();
    const auto header = layoutImage (emptyLayout());
    // Assembled by hand from the 20 header bytes, a count of two, both keyboards and two empty
    // counts. The second keyboard can only be read correctly if exactly three bytes of the first
    // were skipped.
    const auto layoutBytes = cat ({ Bytes (header.begin(), header.begin() + 20),
                                    bytes ({ 2, 0, 0, 0 }),
                                    unknownKind,
                                    image (second),
                                    bytes ({ 0, 0, 0, 0, 0, 0, 0, 0 }) });
    const auto read = readLayout (layoutBytes);
    ASSERT_EQ (read.keyboards.size(), 2u);
    // The skipped kind leaves the attributes empty, so the whole keyboard equals a default one.
    EXPECT_EQ (read.keyboards[0], Keyboard {});
    EXPECT_EQ (read.keyboards[1], second);

    auto hintTooLarge = Bytes (layoutBytes.begin(), layoutBytes.begin() + 24 + 135);
    // The hint now claims 4 bytes where 3 remain. The failure comes from the skipping step, which
    // has its own message.
    hintTooLarge.insert (hintTooLarge.end(), { 5, 0, 0, 0, 4, 0, 0, 0, 0xAA, 0xBB, 0xCC });
    EXPECT_EQ (readFailure (hintTooLarge), "BinReader skipHintAndValue out of range");
}

TEST (LayoutImage, ImageCutShortFailsAtEveryLengthAndKeepsWhatWasComplete)
{
    const auto written = layoutImage (everyFactoryLayout());
    for (std::size_t length = 0; length < written.size(); ++length)
    {
        const Bytes cut (written.begin(), written.begin() + static_cast<std::ptrdiff_t> (length));
        // Fatal, so the first length that misbehaves ends the loop and is named, instead of being
        // repeated for the lengths after it.
        ASSERT_EQ (readFailure (cut), "BinReader out of range read") << "cut at " << length;
    }

    // cut inside the grid elements: identifier, version and keyboards arrive,
    // the grid elements and footswitches of the target stay as they were
    Layout target;
    target.gridElements.resize (2);
    const auto source = everyFactoryLayout();
    auto keyboardsOnly = source;
    keyboardsOnly.gridElements.clear();
    keyboardsOnly.nonVisibleElements.clear();
    // The image without grid elements and footswitches ends in their two four-byte counts, so
    // taking 8 off its size gives the place of the grid element count in the full image too. A cut
    // 100 bytes later leaves 96 of the first key element's 156 bytes.
    const auto gridCountAt = layoutImage (keyboardsOnly).size() - 8;
    const Bytes cut (written.begin(), written.begin() + static_cast<std::ptrdiff_t> (gridCountAt + 100));
    EXPECT_EQ (readFailure (cut, &target), "BinReader out of range read");
    EXPECT_EQ (target.uniqueID, source.uniqueID);
    EXPECT_EQ (target.version, source.version);
    EXPECT_EQ (target.keyboards, source.keyboards);
    // Still the two elements from before the read: a sequence that breaks off halfway does not
    // replace the one in the target.
    EXPECT_EQ (target.gridElements.size(), 2u);
}

TEST (LayoutImage, CountsTheImageCannotHoldAreShortReads)
{
    auto written = layoutImage (emptyLayout());
    // The keyboard count becomes 4294967295 with no bytes behind it but the two other counts. The
    // reader has to report a short read for it.
    written[20] = written[21] = written[22] = written[23] = 0xFF;
    EXPECT_EQ (readFailure (written), "BinReader out of range read");

    // an image style claiming more pixel bytes than the image holds
    auto layout = emptyLayout();
    auto element = GridElement::makeAPIZone (rect (0, 0, 1, 1), 0, 0, 0);
    element.style = Style::makeImageStyle (Bytes { 1, 2, 3 }, Bytes {});
    layout.gridElements.push_back (element);
    auto imageBytes = layoutImage (layout);
    // Offset 62: the header with the keyboard count, the grid element count, geometry with
    // animations, then the ten style bytes for intensity, index and hint.
    const auto countAt = 24u + 4u + 24u + 10u; // default image data count
    ASSERT_EQ (imageBytes[countAt], 3);
    // Raises the count's highest byte, turning 3 into 0x7F000003.
    imageBytes[countAt + 3] = 0x7F;
    EXPECT_EQ (readFailure (imageBytes), "BinReader out of range read");
}

TEST (LayoutImage, EmptyVariantsAndEmptyElementsKeepTheirPlace)
{
    auto layout = emptyLayout();
    layout.nonVisibleElements = { {}, noteFootswitch(), {} };
    const auto written = layoutImage (layout);
    // 32 bytes for the empty layout, 8 for each empty element and 29 for the footswitch between
    // them. Dropping the empty ones would shift the positions of the others.
    EXPECT_EQ (written.size(), 32u + 8 + 29 + 8);
    const auto read = readLayout (written);
    ASSERT_EQ (read.nonVisibleElements.size(), 3u);
    EXPECT_EQ (read.nonVisibleElements[0].attributes.index(), 0u);
    EXPECT_EQ (read.nonVisibleElements[1], noteFootswitch());
    EXPECT_EQ (read.nonVisibleElements[2].attributes.index(), 0u);
}
} // namespace layout_image_tests
