/*
 * Checks how a keyboard derives the rectangle, note and style of a key from its index. The scale
 * helpers come first, since the later note and style results rest on them, followed by piano keys,
 * grid keys and the degenerate cases. A test builds a keyboard with makeKeyboard, changes single
 * fields through attributesOf where needed, and compares the results with hand-computed values.
 * Key indices start at 0 and run along a row before moving to the next one.
 */
#include "model/keyboard.h"

#include <gtest/gtest.h>

#include <array>

namespace keyboard_keys_tests
{
using namespace data_structure;
using v1::Geometry;
using Orientation = v1::Geometry::Orientation;
using Name = v1::Scale::Name;

// Takes plain numbers so that expected notes can be written as semitones above C. The root is not
// reduced to an octave, so callers pass 0 to 11.
v4::Note noteOf (int root, int octave)
{
    v4::Note note;
    note.root = static_cast<v1::Note::Root> (root);
    note.baseOctave = static_cast<std::uint8_t> (octave);
    return note;
}

// Flattens a note to one number, twelve per octave: root 6 in octave 4 gives 6 + 48 = 54. Other
// fields of the note are ignored.
int numberOf (v4::Note note)
{
    return static_cast<int> (note.root) + 12 * note.baseOctave;
}

// Places the keyboard at the origin with C of octave 4 as its note. The line offsets are fixed at
// 5 semitones and 3 degrees, and the expected grid notes below depend on both numbers. The
// explicit casts are needed because braces reject narrowing from int.
template <typename Kind>
v6::Keyboard makeKeyboard (int width, int height, int keyWidth, int keyHeight, Name scale = Name::CHROMATIC, Orientation orientation = Orientation::unrotated)
{
    v6::Keyboard keyboard;
    keyboard.geometry = Geometry { 0, 0, std::uint8_t (width), std::uint8_t (height), 0, orientation };
    keyboard.keyAttributes.note = noteOf (0, 4);
    keyboard.attributes = Kind (v4::Scale { scale }, 5, 3, std::uint8_t (keyWidth), std::uint8_t (keyHeight));
    return keyboard;
}

// Gives write access to the fields common to the kinds without naming the kind. The reference
// points into the variant and becomes invalid when another kind is assigned to the keyboard.
v6::Keyboard::KeyboardAttributes& attributesOf (v6::Keyboard& keyboard)
{
    return std::visit ([] (auto& kind) -> v6::Keyboard::KeyboardAttributes&
                       {
                           // The empty alternative has no common part to refer to. The branch must
                           // be resolved at compile time, because returning std::monostate as this
                           // reference type would not compile.
                           if constexpr (std::is_same_v<std::decay_t<decltype (kind)>, std::monostate>)
                               throw std::bad_variant_access();
                           else
                               return kind; },
                       keyboard.attributes);
}

// The priority tells overlapping keys apart: the piano tests expect 0 for white keys and 1 for the
// black keys lying over them.
Geometry geometryOf (int x, int y, int w, int h, int priority)
{
    return Geometry { std::uint8_t (x), std::uint8_t (y), std::uint8_t (w), std::uint8_t (h), std::uint8_t (priority), Orientation::unrotated };
}

using Piano = v6::Keyboard::ChromaKeyboardAttributes;
using Iso = v6::Keyboard::IsoKeyboardAttributes;
using Drumpad = v6::Keyboard::DrumpadKeyboardAttributes;
using Sequencer = v6::Keyboard::SequencerKeyboardAttributes;

TEST (ScaleHelpers, FactoryScalesInOrder)
{
    // Bit n of a mask stands for the pitch class n semitones above the root. 0xAB5 has bits 0, 2,
    // 4, 5, 7, 9 and 11 set, which is the major scale.
    const std::array<int, 15> masks { 0xFFF, 0xAB5, 0x5AD, 0xAAD, 0x9AD, 0x9B3, 0x6AD, 0x5AB, 0x5CD, 0x6B5, 0x6CD, 0x9CD, 0x1A3, 0x5BB, 0x4E9 };
    for (std::size_t i = 0; i < masks.size(); ++i)
        EXPECT_EQ (static_cast<int> (v4::Scale::kFactoryNames[i]), masks[i]) << i;
}

TEST (ScaleHelpers, PitchClassSetListsTheSetBitsAfterTheRoot)
{
    using Set = v4::Scale::PitchClassSet;
    // The unused places at the end are filled with 0, so a 0 after the first element is padding
    // and not another root.
    EXPECT_EQ (v4::Scale::NameToPitchClassSet (Name::MAJOR), (Set { 0, 2, 4, 5, 7, 9, 11, 0, 0, 0, 0, 0 }));
    EXPECT_EQ (v4::Scale::NameToPitchClassSet (Name::CHROMATIC), (Set { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));
    EXPECT_EQ (v4::Scale::NameToPitchClassSet (Name::JAPANESE), (Set { 0, 1, 5, 7, 8, 0, 0, 0, 0, 0, 0, 0 }));
    // Element 0 is the root whatever bit 0 says.
    EXPECT_EQ (v4::Scale::NameToPitchClassSet (Name { 0x014 }), (Set { 0, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
}

// The degree is the position of the note among the set bits, after reducing the note to one
// octave. 26 reduces to 2, which is degree 1 in major, and -1 reduces to 11, which is degree 6.
// The value 255 means that the note is outside the scale.
TEST (ScaleHelpers, NoteDegreeInScale)
{
    struct Case
    {
        Name scale;
        int note;
        int degree;
    };

    const Case cases[] = {
        { Name::MAJOR, 0, 0 },
        { Name::MAJOR, 11, 6 },
        { Name::MAJOR, 13, 255 },
        { Name::MAJOR, -1, 6 },
        { Name::MAJOR, 26, 1 },
        { Name::BLUES, 6, 3 },
        { Name::CHROMATIC, 11, 11 },
        { Name { 0x1000 }, 0, 255 }, // no pitch class in the mask
    };

    for (const auto& c : cases)
        EXPECT_EQ (v4::Scale::GetNoteDegreeInScale (c.scale, c.note), c.degree) << static_cast<int> (c.scale) << " note " << c.note;
}

// The arguments are the number of rows, the line offset and the starting degree. The chromatic
// scale multiplies the first two whatever the start is: 2 rows of 5 give 10 even from 7.
TEST (ScaleHelpers, VerticalIndexOffsetCountsSemitonesBetweenDegrees)
{
    EXPECT_EQ ((v4::Scale { Name::CHROMATIC }.GetVerticalIndexOffset (3, 5, 0)), 15);
    EXPECT_EQ ((v4::Scale { Name::CHROMATIC }.GetVerticalIndexOffset (2, 5, 7)), 10);
    // The step of the first row is multiplied by the number of rows. Walking six degrees up from C
    // would reach B and give 11 instead.
    EXPECT_EQ ((v4::Scale { Name::MAJOR }.GetVerticalIndexOffset (2, 3, 0)), 10); // C up to F, twice
    // Degree 5 + 3 = 8 wraps around the seven degrees to degree 1 in the next octave, so the
    // result is 14 - 9 = 5.
    EXPECT_EQ ((v4::Scale { Name::MAJOR }.GetVerticalIndexOffset (1, 3, 5)), 5); // A up to D
    EXPECT_EQ ((v4::Scale { Name::MAJOR }.GetVerticalIndexOffset (1, 7, 2)), 12);
    // A mask without any of the twelve pitch class bits has no degrees to step through, and the
    // offset is 0.
    EXPECT_EQ ((v4::Scale { Name { 0x1000 } }.GetVerticalIndexOffset (4, 3, 1)), 0);
}

// The width of 28 holds seven white keys of 4, and the five black keys between them bring the
// count to 12.
TEST (PianoKeys, OneOctaveFromC)
{
    auto keyboard = makeKeyboard<Piano> (28, 24, 4, 24);
    EXPECT_EQ (keyboard.getNumChildren (0), 12u);
    EXPECT_EQ (keyboard.getNumChildrenInX (0), 12);

    EXPECT_EQ (keyboard.getKeyGeometry (0), geometryOf (0, 0, 4, 24, 0));
    // A black key is centred on the border between two white keys: the border after C is at 4, and
    // half a key width less gives 2. Its depth is 10 of 24, so it begins at 14.
    EXPECT_EQ (keyboard.getKeyGeometry (1), geometryOf (2, 14, 4, 10, 1));
    EXPECT_EQ (keyboard.getKeyGeometry (4), geometryOf (8, 0, 4, 24, 0));
    EXPECT_EQ (keyboard.getKeyGeometry (5), geometryOf (12, 0, 4, 24, 0));
    EXPECT_EQ (keyboard.getKeyGeometry (10), geometryOf (22, 14, 4, 10, 1));
    EXPECT_EQ (keyboard.getKeyGeometry (11), geometryOf (24, 0, 4, 24, 0));
}

// The start note of a piano counts white keys, not semitones, so 2 means E.
TEST (PianoKeys, StartNoteCountsWhiteKeys)
{
    auto keyboard = makeKeyboard<Piano> (12, 4, 4, 4);
    attributesOf (keyboard).startNote = 2; // E
    // Three white keys fit into 12. G sharp begins at 10, still inside the frame, and is therefore
    // counted.
    EXPECT_EQ (keyboard.getNumChildren (2), 5u); // E, F, F sharp, G, G sharp
    EXPECT_EQ (keyboard.getKeyGeometry (0), geometryOf (0, 0, 4, 4, 0));
    EXPECT_EQ (keyboard.getKeyGeometry (1), geometryOf (4, 0, 4, 4, 0));
    EXPECT_EQ (keyboard.getKeyGeometry (2), geometryOf (6, 2, 4, 2, 1));
    // White key 2 is translated to its distance from C, 4 semitones. Added to C of octave 4 this
    // gives the 52 below, where the start note and the root come from the keyboard's own fields.
    EXPECT_EQ (keyboard.getNoteIndex (0, 2, v4::Scale { Name::CHROMATIC }, true), 4);
    EXPECT_EQ (numberOf (keyboard.getMidiNote (static_cast<unsigned char> (0))), 52);

    // From the next C on, whole octaves of columns come before the keys.
    attributesOf (keyboard).startNote = 7;
    // Seven white columns of 4 make 28. A position is thus relative to the last-mentioned octave
    // of C, and a start note of 7 or more shifts the keys to the right.
    EXPECT_EQ (keyboard.getKeyGeometry (0), geometryOf (28, 0, 4, 4, 0));
}

TEST (PianoKeys, LastKeysAreCutOnlyWhenBlack)
{
    auto keyboard = makeKeyboard<Piano> (9, 4, 4, 4);
    // E begins at 8, inside the frame of 9, so it counts although it reaches to 12. D sharp would
    // span 6 to 10 and is cut to a width of 3.
    EXPECT_EQ (keyboard.getNumChildren (0), 5u);
    EXPECT_EQ (keyboard.getKeyGeometry (3), geometryOf (6, 2, 3, 2, 1)); // D sharp
    EXPECT_EQ (keyboard.getKeyGeometry (4), geometryOf (8, 0, 4, 4, 0)); // E keeps its width
}

TEST (PianoKeys, BlackKeyDepthIsFiveTwelfthsRoundedHalfUp)
{
    // For example, 4 * 5 / 12 is 1.67 and gives 2, and 6 gives exactly 2.5 and becomes 3. A height
    // of 1 gives 0.42, so the black key has no depth left.
    const std::array<std::pair<int, int>, 5> heightToDepth { { { 24, 10 }, { 4, 2 }, { 6, 3 }, { 1, 0 }, { 12, 5 } } };
    for (const auto& [height, depth] : heightToDepth)
    {
        const auto keyboard = makeKeyboard<Piano> (28, height, 4, height);
        const auto key = keyboard.getKeyGeometry (1);
        EXPECT_EQ (key.height, depth) << height;
        EXPECT_EQ (key.yPos, height - depth) << height;
    }
}

TEST (PianoKeys, NotesAndStylesCountFromC)
{
    auto keyboard = makeKeyboard<Piano> (28, 4, 4, 4);
    auto& attributes = attributesOf (keyboard);
    for (std::size_t i = 0; i < 12; ++i)
        attributes.keyStyles.chroma[i] = v6::Style::makeSolidColorStyle ({ std::uint8_t (i), 0, 0 }, 0, 0);
    for (std::size_t i = 0; i < 11; ++i)
        attributes.keyStyles.scale[i] = v6::Style::makeSolidColorStyle ({ 0, std::uint8_t (i), 0 }, 0, 0);
    attributes.keyStyles.offScale = v6::Style::makeSolidColorStyle ({ 0, 0, 9 }, 0, 0);

    // The root is not added: the key's note counts from C of the base octave.
    EXPECT_EQ (numberOf (keyboard.getMidiNote (2, noteOf (5, 4), v4::Scale { Name::CHROMATIC }, true)), 50);

    // Styles are compared by address here, so the result has to be a reference into the keyboard's
    // own style arrays and not an equal copy.
    EXPECT_EQ (&keyboard.getKeyStyle (3, noteOf (0, 4), 0, v4::Scale { Name::CHROMATIC }, true), &attributes.keyStyles.chroma[3]);

    // Major scale on D: E (key 4) is degree 1, F (key 5) is outside.
    EXPECT_EQ (&keyboard.getKeyStyle (4, noteOf (2, 4), 0, v4::Scale { Name::MAJOR }, true), &attributes.keyStyles.scale[1]);
    EXPECT_EQ (&keyboard.getKeyStyle (5, noteOf (2, 4), 0, v4::Scale { Name::MAJOR }, true), &attributes.keyStyles.offScale);
    // C sharp lies one semitone below the root D. The distance -1 wraps to 11, which is degree 6
    // of the major scale.
    EXPECT_EQ (&keyboard.getKeyStyle (1, noteOf (2, 4), 0, v4::Scale { Name::MAJOR }, true), &attributes.keyStyles.scale[6]);
}

TEST (GridKeys, FillTheFrameRowByRowAndCutTheLastColumnAndRow)
{
    const auto square = makeKeyboard<Iso> (16, 8, 4, 4);
    EXPECT_EQ (square.getNumChildren (0), 8u);
    EXPECT_EQ (square.getNumChildrenInX (0), 4);
    EXPECT_EQ (square.getKeyGeometry (5), geometryOf (4, 4, 4, 4, 0));

    // A started column or row counts in full: 10 by 7 with keys of 4 gives three columns and two
    // rows. The last column keeps 10 - 8 = 2 and the last row 7 - 4 = 3.
    const auto cut = makeKeyboard<Drumpad> (10, 7, 4, 4);
    EXPECT_EQ (cut.getNumChildren (0), 6u);
    EXPECT_EQ (cut.getKeyGeometry (2), geometryOf (8, 0, 2, 4, 0));
    EXPECT_EQ (cut.getKeyGeometry (5), geometryOf (8, 4, 2, 3, 0));
}

// A quarter turn in either direction makes the 16 by 8 frame count as 8 by 16, giving two columns
// and four rows. Key 7 is then in column 1 of row 3. A half turn keeps the four columns.
TEST (GridKeys, TurnedKeyboardsExchangeTheFrame)
{
    for (const auto orientation : { Orientation::rotated270, Orientation::rotated90 })
    {
        const auto keyboard = makeKeyboard<Sequencer> (16, 8, 4, 4, Name::CHROMATIC, orientation);
        EXPECT_EQ (keyboard.getNumChildrenInX (0), 2);
        EXPECT_EQ (keyboard.getNumChildren (0), 8u);
        EXPECT_EQ (keyboard.getKeyGeometry (7), geometryOf (4, 12, 4, 4, 0));
    }

    const auto halfTurn = makeKeyboard<Iso> (16, 8, 4, 4, Name::CHROMATIC, Orientation::rotated180);
    EXPECT_EQ (halfTurn.getNumChildrenInX (0), 4);
}

TEST (GridKeys, NotesInChromaticAndScaleMode)
{
    auto keyboard = makeKeyboard<Iso> (16, 8, 4, 4, Name::MAJOR);
    const v4::Scale major { Name::MAJOR };

    // Key 5 is in column 1 of row 1, so its index is 1 + 5 = 6 semitones.
    EXPECT_EQ (keyboard.getNoteIndex (5, 0, major, true), 6);
    EXPECT_EQ (keyboard.getMidiNote (6, noteOf (0, 4), major, true), noteOf (6, 4));
    EXPECT_EQ (numberOf (keyboard.getMidiNote (6, noteOf (0, 4), major, true)), 54);

    // With the last argument false the row adds three degrees instead, giving 1 + 3 = 4. Degree 4
    // of C major is G, 7 semitones up.
    EXPECT_EQ (keyboard.getNoteIndex (5, 0, major, false), 4);
    EXPECT_EQ (keyboard.getMidiNote (4, noteOf (0, 4), major, false), noteOf (7, 4));

    // Floor division and positive remainder below the root.
    EXPECT_EQ (keyboard.getMidiNote (-1, noteOf (0, 4), major, false), noteOf (11, 3));
    // Index 7 is one full round of the seven degrees, which gives the root D again, one octave
    // higher.
    EXPECT_EQ (keyboard.getMidiNote (7, noteOf (2, 4), major, false), noteOf (2, 5));

    // The chromatic scale follows semitones even when chromaNotesShown is 0.
    EXPECT_EQ (keyboard.getNoteIndex (5, 2, v4::Scale { Name::CHROMATIC }, false), 8);

    // The keyboard's own fields: scale mode needs chromaNotesShown 0.
    attributesOf (keyboard).chromaNotesShown = 0;
    EXPECT_EQ (keyboard.getMidiNote (static_cast<unsigned char> (5)), noteOf (7, 4));
}

TEST (GridKeys, StylesByKind)
{
    auto keyboard = makeKeyboard<Iso> (16, 8, 4, 4, Name::MAJOR);
    auto& styles = attributesOf (keyboard).keyStyles;
    const v4::Note root = noteOf (0, 4);

    // Chromatic scale: chroma slot of the semitones above the root.
    EXPECT_EQ (&keyboard.getKeyStyle (5, root, 0, v4::Scale { Name::CHROMATIC }, true), &styles.chroma[6]);
    EXPECT_EQ (&keyboard.getKeyStyle (7, root, 4, v4::Scale { Name::CHROMATIC }, true), &styles.chroma[0]); // 4 + 3 + 5 = 12

    // Chromatic mode on a scale: degree of the note, or the off-scale style.
    EXPECT_EQ (&keyboard.getKeyStyle (4, root, 0, v4::Scale { Name::MAJOR }, true), &styles.scale[3]); // index 5: F
    EXPECT_EQ (&keyboard.getKeyStyle (1, root, 0, v4::Scale { Name::MAJOR }, true), &styles.offScale);

    // Scale mode: the degree counts around the scale.
    EXPECT_EQ (&keyboard.getKeyStyle (5, root, 0, v4::Scale { Name::MAJOR }, false), &styles.scale[4]);
    // Key 7 is in column 3 of row 1, so its degree is 3 + 3 = 6.
    EXPECT_EQ (&keyboard.getKeyStyle (7, root, 0, v4::Scale { Name::MAJOR }, false), &styles.scale[6]);
    EXPECT_EQ (&keyboard.getKeyStyle (7, root, 1, v4::Scale { Name::MAJOR }, false), &styles.scale[0]); // 1 + 3 + 3 = 7

    // The keyboard's own fields.
    attributesOf (keyboard).chromaNotesShown = 0;
    EXPECT_EQ (&keyboard.getKeyStyle (static_cast<unsigned char> (5)), &styles.scale[4]);
}

// A default-constructed keyboard holds the empty alternative. Its counts are -1, seen as
// 0xFFFFFFFF in the unsigned one, so a caller has to test for this value before looping over keys.
// The other queries return fixed defaults or, for the note index, the key number unchanged.
TEST (KeyboardKeys, KeyboardWithoutAKindHasNoKeys)
{
    const v6::Keyboard keyboard;
    EXPECT_EQ (keyboard.getNumChildren (0), 0xFFFFFFFFu);
    EXPECT_EQ (keyboard.getNumChildrenInX (0), -1);
    EXPECT_EQ (keyboard.getKeyGeometry (3), geometryOf (0, 0, 0, 0, 0));
    EXPECT_EQ (keyboard.getNoteIndex (7, 2, v4::Scale { Name::MAJOR }, false), 7);
    EXPECT_EQ (keyboard.getMidiNote (static_cast<unsigned char> (4)), noteOf (3, 5));
    EXPECT_EQ (keyboard.getMidiNote (9, noteOf (1, 1), v4::Scale { Name::MAJOR }, false), noteOf (3, 5));
    EXPECT_EQ (keyboard.getKeyStyle (static_cast<unsigned char> (2)), v6::Style {});
    EXPECT_EQ (keyboard.getKeyStyle (2, noteOf (0, 4), 0, v4::Scale { Name::MAJOR }, true), v6::Style {});
}

// In contrast to a keyboard without a kind, a kind with a zero size reports 0 keys. Asking for a
// key anyway must still return, although the row and column are normally found by dividing by
// these sizes.
TEST (KeyboardKeys, ZeroKeySizeOrFrameGivesNoKeys)
{
    struct Case
    {
        const char* what;
        int width, height, keyWidth, keyHeight;
    };

    const Case cases[] = {
        { "key width 0", 16, 8, 0, 4 },
        { "key height 0", 16, 8, 4, 0 },
        { "frame width 0", 0, 8, 4, 4 },
        { "frame height 0", 16, 0, 4, 4 },
    };

    for (const auto& c : cases)
    {
        const auto keyboard = makeKeyboard<Iso> (c.width, c.height, c.keyWidth, c.keyHeight);
        EXPECT_EQ (keyboard.getNumChildren (0), 0u) << c.what;
        const auto key = keyboard.getKeyGeometry (3);
        EXPECT_GE (c.width, key.xPos) << c.what;
        // Geometry, notes and styles stay defined.
        keyboard.getNoteIndex (3, 0, v4::Scale { Name::MAJOR }, false);
        keyboard.getKeyStyle (static_cast<unsigned char> (3));
    }

    const auto noColumns = makeKeyboard<Drumpad> (16, 8, 0, 4);
    EXPECT_EQ (noColumns.getNumChildrenInX (0), 0);
    EXPECT_EQ (noColumns.getKeyGeometry (5), geometryOf (0, 0, 0, 0, 0));
    // Without columns there is no row to add, so the key number and the start note are simply
    // summed: 5 + 1 = 6.
    EXPECT_EQ (noColumns.getNoteIndex (5, 1, v4::Scale { Name::CHROMATIC }, true), 6);

    const auto noPianoKeys = makeKeyboard<Piano> (16, 8, 0, 8);
    EXPECT_EQ (noPianoKeys.getNumChildren (0), 0u);
    EXPECT_EQ (makeKeyboard<Piano> (0, 8, 4, 8).getNumChildren (3), 0u);
}

// Scale mode normally divides the index by the number of degrees, which is 0 here. The root is
// returned unchanged in its own octave, whatever the key.
TEST (KeyboardKeys, ScaleWithoutPitchClassesGivesTheRootAndTheDefaultStyle)
{
    const v4::Scale none { Name { 0x1000 } };
    auto keyboard = makeKeyboard<Iso> (16, 8, 4, 4, none.name);
    attributesOf (keyboard).chromaNotesShown = 0;

    EXPECT_EQ (keyboard.getMidiNote (5, noteOf (2, 4), none, false), noteOf (2, 4));
    EXPECT_EQ (keyboard.getKeyStyle (5, noteOf (2, 4), 0, none, false), v6::Style {});
    EXPECT_EQ (keyboard.getMidiNote (static_cast<unsigned char> (5)), noteOf (0, 4));
}

TEST (KeyboardKeys, TwelveDegreeScaleOtherThanChromaticUsesTheOffScaleStyleForTheTwelfth)
{
    // All twelve pitch class bits are set, but bit 12 makes the value differ from the chromatic
    // 0xFFF. The scale is therefore coloured by degree, and there are only eleven slots, 0 to 10,
    // for twelve degrees.
    const v4::Scale wide { Name { 0x1FFF } };
    // Twelve columns in a single row make the key number equal to the degree.
    auto keyboard = makeKeyboard<Iso> (48, 4, 4, 4, wide.name);
    auto& styles = attributesOf (keyboard).keyStyles;
    EXPECT_EQ (&keyboard.getKeyStyle (10, noteOf (0, 4), 0, wide, false), &styles.scale[10]);
    EXPECT_EQ (&keyboard.getKeyStyle (11, noteOf (0, 4), 0, wide, false), &styles.offScale);
}
} // namespace keyboard_keys_tests
