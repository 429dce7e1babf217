#pragma once

#include "model/geometry.h"
#include "model/grid_element.h"
#include "model/midi_attributes.h"
#include "model/scale.h"
#include "model/style.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <variant>

namespace data_structure
{
namespace v1
{
    /** Scope of the keyboard enumerations shared by every data version; the
        fixed-size images of older versions add their own keyboard members to it. */
    struct Keyboard
    {
        /** Keyboard kind as the fixed-size images store it. */
        using Type = detail::KeyboardKinds::Type;

        /** MPE master channel: 0 channel 1, 1 channel 16. */
        enum class MPEMasterChannel : std::uint8_t
        {
            channel1 = 0,
            channel16 = 1
        };
    };
} // namespace v1

namespace v6
{
    /** A keyboard: a block of keys sharing one MIDI behaviour. Only its
        rectangle, kind, key size, line offsets, scale, root note and styles are
        stored; the keys are computed.

        A default-constructed keyboard is empty: neutral key behaviour,
        geometry and animations with every bit set, and no kind. */
    struct Keyboard
    {
        /** Settings common to every keyboard kind. */
        struct KeyboardAttributes
        {
            /** Colour styles of the keys. */
            struct KeyStyles
            {
                /** One style per semitone position, used with the chromatic scale. */
                std::array<Style, 12> chroma {};
                /** One style per scale degree (index 0 the first degree). */
                std::array<Style, 11> scale {};
                /** Style of the keys whose note is outside the scale. */
                Style offScale {};

                bool operator== (const KeyStyles&) const = default;
            };

            /** Every other field gets its default; the line offsets keep their
                low 6 bits. */
            KeyboardAttributes (v4::Scale scale,
                                std::uint8_t semitonesLineOffset,
                                std::uint8_t degreesLineOffset,
                                std::uint8_t keyWidth,
                                std::uint8_t keyHeight) noexcept;

            v4::Scale scale;
            std::uint8_t semitonesLineOffset : 6;
            std::uint8_t degreesLineOffset : 6;
            std::uint8_t keyWidth;
            std::uint8_t keyHeight;
            v4::GlissandoTune glissandoTune { 0, 0, 0, {}, 63, 50 };
            v3::CC74Tune cc74Tune { {}, 63, static_cast<v1::CC74Tune::Gesture> (4) };
            std::uint8_t octaveFixed : 1 { 0 };
            std::uint8_t chromaNotesShown : 1 { 1 };
            std::uint8_t mpeEnable : 1 { 0 };
            v1::Keyboard::MPEMasterChannel mpeMasterChannel : 1 { v1::Keyboard::MPEMasterChannel::channel1 };
            std::uint8_t startNote : 4 { 0 };
            std::uint8_t cvNumVoice : 4 { 1 };
            Arpeggiator arpeggiator {};
            KeyStyles keyStyles {};

            bool operator== (const KeyboardAttributes&) const = default;

            /** Slot i of the 12 chroma styles becomes styles[i] when i < N and
                that style has properties, the base style otherwise. */
            template <std::size_t N>
            void setChromaNotesStyle (const std::array<Style, N>& styles, const Style& baseStyle)
            {
                spreadStyles (keyStyles.chroma, styles, baseStyle);
            }

            /** Slot i of the 11 scale-degree styles becomes styles[i] when
                i < N and that style has properties, the base style otherwise. */
            template <std::size_t N>
            void setScaleNotesStyle (const std::array<Style, N>& styles, const Style& baseStyle)
            {
                spreadStyles (keyStyles.scale, styles, baseStyle);
            }

        private:
            template <std::size_t Slots, std::size_t N>
            static void spreadStyles (std::array<Style, Slots>& slots, const std::array<Style, N>& styles, const Style& baseStyle)
            {
                for (std::size_t i = 0; i < Slots; ++i)
                {
                    if (i < N && styles[i].properties.index() != 0)
                        slots[i] = styles[i];
                    else
                        slots[i] = baseStyle;
                }
            }
        };

        // The four keyboard kinds share one body; the alternative index alone
        // tells them apart.
        struct ChromaKeyboardAttributes : KeyboardAttributes
        {
            using KeyboardAttributes::KeyboardAttributes;
            bool operator== (const ChromaKeyboardAttributes&) const = default;
        };

        struct IsoKeyboardAttributes : KeyboardAttributes
        {
            using KeyboardAttributes::KeyboardAttributes;
            bool operator== (const IsoKeyboardAttributes&) const = default;
        };

        struct DrumpadKeyboardAttributes : KeyboardAttributes
        {
            using KeyboardAttributes::KeyboardAttributes;
            bool operator== (const DrumpadKeyboardAttributes&) const = default;
        };

        struct SequencerKeyboardAttributes : KeyboardAttributes
        {
            using KeyboardAttributes::KeyboardAttributes;
            bool operator== (const SequencerKeyboardAttributes&) const = default;
        };

        /** Settings of the pixel-canvas tree node. Not a keyboard kind: a
            keyboard of that kind has no attributes. */
        struct PixelCanvasAttributes
        {
            v4::GlissandoTune glissandoTune {};
            std::uint8_t octaveFixed : 1 {};
            std::uint8_t mpeEnable : 1 {};
            v1::Keyboard::MPEMasterChannel mpeMasterChannel : 1 {};

            constexpr bool operator== (const PixelCanvasAttributes&) const = default;
        };

        /** Keyboard kinds: 1 piano-style, 2 isomorphic, 3 drum pads, 4 sequencer. */
        using Attributes = std::variant<std::monostate,
                                        ChromaKeyboardAttributes,
                                        IsoKeyboardAttributes,
                                        DrumpadKeyboardAttributes,
                                        SequencerKeyboardAttributes>;

        v5::GridElement::KeyAttributes keyAttributes {};
        v1::Geometry geometry = v1::kAllBitsSetGeometry;
        v1::Animations animations {};
        Attributes attributes {};

        bool operator== (const Keyboard&) const = default;

        /** Piano-key tables indexed by pitch class from C. kNumWhiteKeysBefore
            is the index of the white key within its octave (C 0 to B 6), and
            for a black key the index of the white key just below it. */
        static constexpr std::array<std::uint8_t, 12> kIsWhiteKey { 1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1 };
        static constexpr std::array<std::uint8_t, 12> kNumWhiteKeysBefore { 0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6 };

        /** True when the key behaviour is neutral, xPos, yPos, width, height and
            priority are all 255 (the orientation is not compared), every
            animation event has all bits set and there is no kind. */
        bool _empty() const noexcept;

        // Keys. All keys are computed in the keyboard's own frame: origin at its
        // corner, size (width, height) of its geometry for orientations 1 and 3
        // and (height, width) for 0 and 2. A zero key size or frame gives no keys.

        /** Number of keys; 0xFFFFFFFF for a keyboard without a kind. */
        std::uint32_t getNumChildren (int startNote) const;
        /** Number of key columns (for the piano-style kind: the number of keys);
            -1 for a keyboard without a kind. */
        int getNumChildrenInX (int startNote) const;
        /** Geometry of a key in the keyboard's frame, from its own start note. */
        v1::Geometry getKeyGeometry (int index) const;
        /** Position of the key's note above the root, in semitones or scale degrees. */
        int getNoteIndex (int index, int startNote, v4::Scale scale, bool chromaNotesShown) const;
        /** Note of a key, from the keyboard's own attributes. */
        v4::Note getMidiNote (unsigned char index) const;
        /** Note for a note index. */
        v4::Note getMidiNote (int noteIndex, v4::Note note, v4::Scale scale, bool chromaNotesShown) const;
        /** Style of a key, from the keyboard's own attributes. The reference
            stays valid while the keyboard is neither changed nor destroyed. */
        const Style& getKeyStyle (unsigned char index) const;
        const Style& getKeyStyle (int index, v4::Note note, int startNote, v4::Scale scale, bool chromaNotesShown) const;

        // Factories, one per kind. The counts are the number of chroma styles
        // and of scale-degree styles supplied; given styles without properties
        // fall back to the base style. Geometry priority 0, unrotated.

        template <std::size_t C, std::size_t S>
        static Keyboard makeIsoKeyboard (std::uint8_t xPos,
                                         std::uint8_t yPos,
                                         std::uint8_t width,
                                         std::uint8_t height,
                                         std::uint8_t keyWidth,
                                         std::uint8_t keyHeight,
                                         std::uint8_t midiChannel,
                                         std::uint8_t midiGroup,
                                         const Style& baseStyle,
                                         v1::Animations animations,
                                         v4::Note note,
                                         v4::Scale scale,
                                         const std::array<Style, C>& chromaStyles,
                                         const std::array<Style, S>& scaleStyles,
                                         const Style& offScaleStyle,
                                         v4::MidiOutputDest midiOutputDest)
        {
            IsoKeyboardAttributes attributes (scale, 5, 3, keyWidth, keyHeight);
            fillStyles (attributes, chromaStyles, scaleStyles, baseStyle, offScaleStyle);
            return makeKeyboard (v1::Geometry { xPos, yPos, width, height, 0, v1::Geometry::Orientation::unrotated }, midiChannel, midiGroup, animations, note, midiOutputDest, std::move (attributes));
        }

        /** The key height is the element's height; both line offsets are 0. */
        template <std::size_t C, std::size_t S>
        static Keyboard makeChromaKeyboard (std::uint8_t xPos,
                                            std::uint8_t yPos,
                                            std::uint8_t width,
                                            std::uint8_t height,
                                            std::uint8_t keyWidth,
                                            std::uint8_t midiChannel,
                                            std::uint8_t midiGroup,
                                            const Style& baseStyle,
                                            v1::Animations animations,
                                            v4::Note note,
                                            v4::Scale scale,
                                            const std::array<Style, C>& chromaStyles,
                                            const std::array<Style, S>& scaleStyles,
                                            const Style& offScaleStyle,
                                            v4::MidiOutputDest midiOutputDest)
        {
            ChromaKeyboardAttributes attributes (scale, 0, 0, keyWidth, height);
            fillStyles (attributes, chromaStyles, scaleStyles, baseStyle, offScaleStyle);
            return makeKeyboard (v1::Geometry { xPos, yPos, width, height, 0, v1::Geometry::Orientation::unrotated }, midiChannel, midiGroup, animations, note, midiOutputDest, std::move (attributes));
        }

        /** The scale is always chromatic. */
        template <std::size_t C, std::size_t S>
        static Keyboard makeDrumpadKeyboard (std::uint8_t xPos,
                                             std::uint8_t yPos,
                                             std::uint8_t width,
                                             std::uint8_t height,
                                             std::uint8_t keyWidth,
                                             std::uint8_t keyHeight,
                                             std::uint8_t midiChannel,
                                             std::uint8_t midiGroup,
                                             const Style& baseStyle,
                                             v1::Animations animations,
                                             v4::Note note,
                                             const std::array<Style, C>& chromaStyles,
                                             const std::array<Style, S>& scaleStyles,
                                             const Style& offScaleStyle,
                                             v4::MidiOutputDest midiOutputDest)
        {
            DrumpadKeyboardAttributes attributes (v4::Scale { v1::Scale::Name::CHROMATIC }, 5, 3, keyWidth, keyHeight);
            fillStyles (attributes, chromaStyles, scaleStyles, baseStyle, offScaleStyle);
            return makeKeyboard (v1::Geometry { xPos, yPos, width, height, 0, v1::Geometry::Orientation::unrotated }, midiChannel, midiGroup, animations, note, midiOutputDest, std::move (attributes));
        }

        /** Always the rectangle (0, 0, 6 x 21) with keys of 6 x 3 that follow
            the scale degrees. */
        template <std::size_t C, std::size_t S>
        static Keyboard makeSequencerKeyboard (std::uint8_t midiChannel,
                                               std::uint8_t midiGroup,
                                               const Style& baseStyle,
                                               v1::Animations animations,
                                               v4::Note note,
                                               v4::Scale scale,
                                               const std::array<Style, C>& chromaStyles,
                                               const std::array<Style, S>& scaleStyles,
                                               const Style& offScaleStyle,
                                               v4::MidiOutputDest midiOutputDest)
        {
            SequencerKeyboardAttributes attributes (scale, 1, 1, 6, 3);
            fillStyles (attributes, chromaStyles, scaleStyles, baseStyle, offScaleStyle);
            attributes.chromaNotesShown = 0;
            return makeKeyboard (v1::Geometry { 0, 0, 6, 21, 0, v1::Geometry::Orientation::unrotated }, midiChannel, midiGroup, animations, note, midiOutputDest, std::move (attributes));
        }

    private:
        template <std::size_t C, std::size_t S>
        static void fillStyles (KeyboardAttributes& attributes,
                                const std::array<Style, C>& chromaStyles,
                                const std::array<Style, S>& scaleStyles,
                                const Style& baseStyle,
                                const Style& offScaleStyle)
        {
            attributes.setChromaNotesStyle (chromaStyles, baseStyle);
            attributes.setScaleNotesStyle (scaleStyles, baseStyle);
            attributes.keyStyles.offScale = offScaleStyle;
        }

        /** The keyboard with the fixed key behaviour of every new keyboard. */
        static Keyboard makeKeyboard (v1::Geometry geometry,
                                      std::uint8_t midiChannel,
                                      std::uint8_t midiGroup,
                                      v1::Animations animations,
                                      v4::Note note,
                                      v4::MidiOutputDest midiOutputDest,
                                      Attributes attributes);
    };
} // namespace v6
} // namespace data_structure
