/*
 * Computes the keys of a keyboard on demand from its stored settings: how many there are, and the
 * rectangle, MIDI note and style of each. The alternative held in the attributes variant selects
 * one of three layouts, and every query branches on that first. For notes and styles a key index
 * is first turned into a note index, which is then read as semitones or as scale degrees, so both
 * steps must be given the same scale and chroma flag. The scale functions turn a 12-bit mask into
 * pitch classes and degrees for these queries.
 */
#include "model/keyboard.h"

#include <cmath>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <variant>

namespace data_structure
{
namespace
{
    /** a / b rounded towards minus infinity (b > 0). */
    int floorDiv (int a, int b) noexcept
    {
        // C++ division truncates towards zero, so a negative inexact quotient is one too high. For
        // -1 and 12 it gives 0, corrected to -1, and floorMod then gives 11.
        const int quotient = a / b;
        return (a % b != 0 && a < 0) ? quotient - 1 : quotient;
    }

    /** a - b * floorDiv (a, b): always 0 to b - 1 (b > 0). */
    int floorMod (int a, int b) noexcept
    {
        return a - b * floorDiv (a, b);
    }

    /** Number of set bits among bits 0 to 11 of a scale mask. */
    int scaleCount (v1::Scale::Name name) noexcept
    {
        int count = 0;
        // Bits above 11 are ignored. The result is used as a divisor elsewhere, so callers handle
        // a count of 0 before dividing.
        for (int bit = 0; bit < 12; ++bit)
            if ((static_cast<unsigned> (name) >> bit) & 1u)
                ++count;
        return count;
    }

    constexpr std::array<int, 7> kWhitePitchClasses { 0, 2, 4, 5, 7, 9, 11 };

    /** Semitone (from C of octave 0) of white key number k. */
    int whiteToSemitone (int k) noexcept
    {
        // White keys repeat every 7 and semitones every 12. Key 9 is octave 1, position 2, giving
        // 12 + 4 = 16; key -1 gives -12 + 11 = -1.
        return 12 * floorDiv (k, 7) + kWhitePitchClasses[static_cast<std::size_t> (floorMod (k, 7))];
    }

    /** Keys fit across a frame of the given length: ceil (length / keySize),
        0 when the key size or the frame is 0. */
    int keysAcross (int length, int keySize) noexcept
    {
        if (keySize <= 0 || length <= 0)
            return 0;
        // Rounding up counts a partly visible last key: a length of 25 with keys of 6 gives 5, the
        // fifth being 1 unit wide.
        return static_cast<int> (std::ceil (static_cast<double> (length) / static_cast<double> (keySize)));
    }

    v4::Note noteFromNumber (int number) noexcept
    {
        // The number wraps modulo 256 before it is split, and the octave keeps its low 4 bits. 63
        // becomes root 3, octave 5.
        const auto m = static_cast<std::uint8_t> (number);
        v4::Note note;
        note.root = static_cast<v1::Note::Root> (m % 12);
        note.baseOctave = static_cast<std::uint8_t> ((m / 12) & 0x0F);
        return note;
    }

    constexpr bool isChromatic (v4::Scale scale) noexcept
    {
        return scale.name == v1::Scale::Name::CHROMATIC;
    }

    /** Keys of a keyboard fall into these groups; the grid kinds behave alike. */
    enum class KeyLayout
    {
        none,
        piano,
        grid
    };

    KeyLayout keyLayoutOf (const v6::Keyboard::Attributes& attributes)
    {
        // The cases follow the order of the alternatives in Keyboard::Attributes, so reordering or
        // adding a kind means changing them too. A variant left valueless by an exception reaches
        // the default and throws.
        switch (attributes.index())
        {
            case 0:
                return KeyLayout::none;
            case 1:
                return KeyLayout::piano;
            case 2:
            case 3:
            case 4:
                return KeyLayout::grid;
            default:
                throw std::bad_variant_access();
        }
    }

    const v6::Keyboard::KeyboardAttributes& commonAttributes (const v6::Keyboard::Attributes& attributes)
    {
        // The explicit return type gives every alternative the same result type and returns a
        // reference into the variant instead of a copy. It stays valid while the variant keeps
        // that alternative. An empty variant throws, so callers deal with KeyLayout::none first.
        return std::visit ([] (const auto& kind) -> const v6::Keyboard::KeyboardAttributes&
                           {
                               if constexpr (std::is_same_v<std::decay_t<decltype (kind)>, std::monostate>)
                                   throw std::bad_variant_access();
                               else
                                   return kind; },
                           attributes);
    }

    /** Size of the keyboard's own frame: width and height are exchanged for
        orientations 0 and 2. */
    std::pair<int, int> frameOf (const v1::Geometry& geometry) noexcept
    {
        const auto orientation = static_cast<int> (geometry.orientation);
        if (orientation == 0 || orientation == 2)
            return { geometry.height, geometry.width };
        return { geometry.width, geometry.height };
    }

    std::uint8_t low8 (int value) noexcept { return static_cast<std::uint8_t> (value); }
} // namespace

namespace v4
{
    Scale::PitchClassSet Scale::NameToPitchClassSet (v1::Scale::Name name) noexcept
    {
        // Slot 0 stays 0 for the root, whatever bit 0 holds, and the other pitch classes follow in
        // ascending order. A mask with bits 0, 2 and 4 gives 0, 2, 4 and then zeros, so readers
        // must stop at scaleCount.
        PitchClassSet set {};
        std::size_t next = 1;
        for (unsigned bit = 1; bit < 12; ++bit)
            if ((static_cast<unsigned> (name) >> bit) & 1u)
                set[next++] = static_cast<std::uint8_t> (bit);
        return set;
    }

    std::uint8_t Scale::GetNoteDegreeInScale (v1::Scale::Name name, int note) noexcept
    {
        const auto set = NameToPitchClassSet (name);
        const int pitchClass = floorMod (note, 12);
        const int count = scaleCount (name);

        // Only the first count slots are searched, because the unused zeros behind them would look
        // like the root. A pitch class outside the scale, or an empty scale, gives 255.
        for (int degree = 0; degree < count; ++degree)
            if (set[static_cast<std::size_t> (degree)] == pitchClass)
                return static_cast<std::uint8_t> (degree);

        return 255;
    }

    int Scale::GetVerticalIndexOffset (int lines, int step, std::uint8_t from) const noexcept
    {
        const int count = scaleCount (name);
        if (count == 0)
            return 0;

        const auto set = NameToPitchClassSet (name);
        // Extends the scale over all octaves, for negative degrees too. With pitch classes 0, 4,
        // 7, degree 4 is slot 1 one octave up: 4 + 12 = 16.
        const auto pitch = [&] (int degree)
        {
            return set[static_cast<std::size_t> (floorMod (degree, count))] + 12 * floorDiv (degree, count);
        };

        // The distance depends on the starting degree, since scale steps are uneven. In that
        // scale, step 2 from degree 2 is 16 - 7 = 9 semitones, so 2 lines give 18.
        return lines * (pitch (step + from) - pitch (from));
    }
} // namespace v4

namespace v6
{
    // The masks match the width of the 6-bit fields, so an offset of 70 is stored as 6.
    Keyboard::KeyboardAttributes::KeyboardAttributes (v4::Scale scale_,
                                                      std::uint8_t semitonesLineOffset_,
                                                      std::uint8_t degreesLineOffset_,
                                                      std::uint8_t keyWidth_,
                                                      std::uint8_t keyHeight_) noexcept
        : scale (scale_)
        , semitonesLineOffset (static_cast<std::uint8_t> (semitonesLineOffset_ & 0x3F))
        , degreesLineOffset (static_cast<std::uint8_t> (degreesLineOffset_ & 0x3F))
        , keyWidth (keyWidth_)
        , keyHeight (keyHeight_)
    {
    }

    bool Keyboard::_empty() const noexcept
    {
        if (! keyAttributes._empty())
            return false;

        if (geometry.xPos != 255 || geometry.yPos != 255 || geometry.width != 255 || geometry.height != 255 || geometry.priority != 255)
            return false;

        for (const auto* event : { &animations.click, &animations.slide, &animations.release })
            if (*event != v1::AnimationEvent {})
                return false;

        // Reads the index directly instead of calling keyLayoutOf, which can throw and would end
        // the program from this noexcept method.
        return attributes.index() == 0;
    }

    Keyboard Keyboard::makeKeyboard (v1::Geometry geometry_,
                                     std::uint8_t midiChannel,
                                     std::uint8_t midiGroup,
                                     v1::Animations animations_,
                                     v4::Note note,
                                     v4::MidiOutputDest midiOutputDest,
                                     Attributes attributes_)
    {
        // Fields not assigned below keep the values of a default-constructed keyboard.
        Keyboard keyboard;
        auto& key = keyboard.keyAttributes;
        key.midiOutputDest = midiOutputDest;
        // Channel and group count from 0 and keep 4 bits, so 16 wraps to 0.
        key.midiChannel = static_cast<std::uint8_t> (midiChannel & 0x0F);
        key.midiGroup = static_cast<std::uint8_t> (midiGroup & 0x0F);
        key.note = note;
        key.velocityTune = { 0, 63 };
        key.liftTune = { 0, 63 };
        key.pressureTune.disabled = 0;
        key.vibratoTune.disabled = 0;
        key.activateSameKeys = 1;

        keyboard.geometry = geometry_;
        keyboard.animations = animations_;
        // Moved because the attributes carry 24 styles, which may hold image bytes.
        keyboard.attributes = std::move (attributes_);
        return keyboard;
    }

    std::uint32_t Keyboard::getNumChildren (int startNote) const
    {
        const auto layout = keyLayoutOf (attributes);
        if (layout == KeyLayout::none)
            return 0xFFFFFFFFu;

        const auto& common = commonAttributes (attributes);
        const auto [frameWidth, frameHeight] = frameOf (geometry);
        const int columns = keysAcross (frameWidth, common.keyWidth);

        // Here startNote and columns count white keys, and the difference in semitones adds the
        // black keys between them. From startNote 2 with 3 columns it is 9 - 4 = 5 keys: three
        // white and two black, including the one above the last white key.
        if (layout == KeyLayout::piano)
            return static_cast<std::uint32_t> (whiteToSemitone (startNote + columns) - whiteToSemitone (startNote));

        return static_cast<std::uint32_t> (columns * keysAcross (frameHeight, common.keyHeight));
    }

    int Keyboard::getNumChildrenInX (int startNote) const
    {
        const auto layout = keyLayoutOf (attributes);
        if (layout == KeyLayout::none)
            return -1;

        // All piano keys, black ones included, form a single row, so the total is also the count
        // in x.
        if (layout == KeyLayout::piano)
            return static_cast<int> (getNumChildren (startNote));

        return keysAcross (frameOf (geometry).first, commonAttributes (attributes).keyWidth);
    }

    v1::Geometry Keyboard::getKeyGeometry (int index) const
    {
        const v1::Geometry noKey { 0, 0, 0, 0, 0, v1::Geometry::Orientation::unrotated };

        const auto layout = keyLayoutOf (attributes);
        if (layout == KeyLayout::none)
            return noKey;

        const auto& common = commonAttributes (attributes);
        const int startNote = common.startNote;
        const int kw = common.keyWidth;
        const int kh = common.keyHeight;
        const auto [frameWidth, frameHeight] = frameOf (geometry);

        if (layout == KeyLayout::grid)
        {
            // Grid columns do not depend on the start note. The check below also protects the
            // division and modulo by columns.
            const int columns = getNumChildrenInX (startNote);
            if (columns <= 0)
                return noKey;

            const int x = low8 (kw * (index % columns));
            const int y = low8 (kh * (index / columns));
            // The last column and row are cut at the frame edge: in a frame 25 wide with keys of
            // 6, column 4 starts at 24 and is 1 wide.
            const int width = x + kw <= frameWidth ? kw : frameWidth - x;
            const int height = y + kh <= frameHeight ? kh : frameHeight - y;
            return v1::Geometry { low8 (x), low8 (y), low8 (width), low8 (height), 0, v1::Geometry::Orientation::unrotated };
        }

        // In the piano layout the index counts semitones up from the first white key. With
        // startNote 2 that key is semitone 4, so index 3 is semitone 7, a white key.
        const int startSemitone = whiteToSemitone (startNote);
        const int semitone = index + startSemitone;
        const int pitchClass = floorMod (semitone, 12);
        const int octave = floorDiv (semitone, 12);
        const int column = 7 * octave + kNumWhiteKeysBefore[static_cast<std::size_t> (pitchClass)]
                           - kNumWhiteKeysBefore[static_cast<std::size_t> (floorMod (startSemitone, 12))];

        if (kIsWhiteKey[static_cast<std::size_t> (pitchClass)] != 0)
            return v1::Geometry { low8 (kw * column), 0, low8 (kw), low8 (kh), 0, v1::Geometry::Orientation::unrotated };

        // A black key covers the last five twelfths of the key height (rounded
        // to the nearest unit, halves up) and straddles two white keys.
        const int depth = static_cast<int> (std::floor (static_cast<double> (kh) * 5.0 / 12.0 + 0.5));
        // Starting half a key in, the black key overlaps the white keys on both sides: with a key
        // width of 6, column 0 gives x = 3. It gets priority 1 where white keys have 0.
        const int x = low8 (kw * column + kw / 2);
        const int width = x + kw <= frameWidth ? kw : frameWidth - x;
        return v1::Geometry { low8 (x), low8 (kh - depth), low8 (width), low8 (depth), 1, v1::Geometry::Orientation::unrotated };
    }

    int Keyboard::getNoteIndex (int index, int startNote, v4::Scale scale, bool chromaNotesShown) const
    {
        const auto layout = keyLayoutOf (attributes);
        if (layout == KeyLayout::none)
            return index;

        // For a piano, startNote is a white key number and the result is in semitones from C,
        // whatever the scale. In a grid, startNote is added as it stands, in the unit of the
        // result.
        if (layout == KeyLayout::piano)
            return index + whiteToSemitone (startNote);

        const auto& common = commonAttributes (attributes);
        const int columns = getNumChildrenInX (startNote);

        // Without columns there are no keys; the index then counts along one row.
        const int row = columns > 0 ? index / columns : 0;
        const int column = columns > 0 ? index % columns : index;

        // Moving up a row adds the offset that belongs to the unit in use. With 5 columns, index 7
        // is row 1, column 2; offsets of 5 semitones or 3 degrees give 7 or 5 from startNote 0.
        if (chromaNotesShown || isChromatic (scale))
            return startNote + column + row * common.semitonesLineOffset;

        return startNote + column + row * common.degreesLineOffset;
    }

    v4::Note Keyboard::getMidiNote (int noteIndex, v4::Note note, v4::Scale scale, bool chromaNotesShown) const
    {
        const auto layout = keyLayoutOf (attributes);
        if (layout == KeyLayout::none)
            return noteFromNumber (3 + 12 * 5);

        const int root = static_cast<int> (note.root);
        const int octave = note.baseOctave;

        // The root is left out because a piano note index already counts from C; grid indices
        // count from the root, so the branches below add it.
        if (layout == KeyLayout::piano)
            return noteFromNumber (12 * octave + noteIndex);

        if (chromaNotesShown || isChromatic (scale))
            return noteFromNumber (root + 12 * octave + noteIndex);

        const int count = scaleCount (scale.name);
        if (count == 0)
            return noteFromNumber (root + 12 * octave);

        const auto set = v4::Scale::NameToPitchClassSet (scale.name);
        // The note index is a scale degree here: whole turns through the scale become octaves and
        // the rest picks a pitch class. For a seven-note scale with 4 in slot 2, index 9 at root
        // 0, octave 5 gives 12 * 6 + 4 = 76.
        return noteFromNumber (12 * (floorDiv (noteIndex, count) + octave) + root + set[static_cast<std::size_t> (floorMod (noteIndex, count))]);
    }

    v4::Note Keyboard::getMidiNote (unsigned char index) const
    {
        if (keyLayoutOf (attributes) == KeyLayout::none)
            return noteFromNumber (3 + 12 * 5);

        const auto& common = commonAttributes (attributes);
        const bool chromaNotesShown = common.chromaNotesShown != 0;
        // Both calls take the same scale and flag; otherwise an index in semitones could be read
        // as scale degrees.
        return getMidiNote (getNoteIndex (index, common.startNote, common.scale, chromaNotesShown), keyAttributes.note, common.scale, chromaNotesShown);
    }

    const Style& Keyboard::getKeyStyle (int index, v4::Note note, int startNote, v4::Scale scale, bool chromaNotesShown) const
    {
        // Static, so the returned reference outlives the call.
        static const Style kDefaultStyle {};

        const int k = getNoteIndex (index, startNote, scale, chromaNotesShown);
        const auto layout = keyLayoutOf (attributes);
        if (layout == KeyLayout::none)
            return kDefaultStyle;

        const auto& styles = commonAttributes (attributes).keyStyles;

        // Without the explicit return type the lambda would return a copy and the caller would get
        // a dangling reference. There are 11 degree slots, so degree 11 and the 255 of a note
        // outside the scale both use the off-scale style.
        const auto byDegree = [&styles] (int degree) -> const Style&
        {
            return degree <= 10 ? styles.scale[static_cast<std::size_t> (degree)] : styles.offScale;
        };

        if (layout == KeyLayout::piano)
        {
            if (isChromatic (scale))
                return styles.chroma[static_cast<std::size_t> (floorMod (k, 12))];

            // Piano indices count from C, so the root is subtracted to get a position in the
            // scale: with root 7, index 7 is degree 0. Adding 12 leaves the pitch class unchanged.
            return byDegree (v4::Scale::GetNoteDegreeInScale (scale.name, k - static_cast<int> (note.root) + 12));
        }

        if (isChromatic (scale))
            return styles.chroma[static_cast<std::size_t> (floorMod (k, 12))];

        if (chromaNotesShown)
            return byDegree (v4::Scale::GetNoteDegreeInScale (scale.name, k));

        const auto count = static_cast<unsigned> (scaleCount (scale.name));
        if (count == 0)
            return kDefaultStyle;

        // The index already counts degrees, so no key is off scale by pitch: with seven degrees,
        // index 9 takes the style of degree 2.
        return byDegree (static_cast<int> (static_cast<unsigned> (k) % count));
    }

    const Style& Keyboard::getKeyStyle (unsigned char index) const
    {
        static const Style kDefaultStyle {};

        // Must come before commonAttributes, which throws for a keyboard without a kind.
        if (keyLayoutOf (attributes) == KeyLayout::none)
            return kDefaultStyle;

        const auto& common = commonAttributes (attributes);
        return getKeyStyle (index, keyAttributes.note, common.startNote, common.scale, common.chromaNotesShown != 0);
    }
} // namespace v6
} // namespace data_structure
