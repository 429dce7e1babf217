/*
 * Upgrades whole layouts one version at a time, from version 1 up to version 6. Up to version 5
 * the steps work mostly on raw bytes: a record is filled with 0xFF, the bytes its kind uses are
 * copied to their new offsets, and what stays 0xFF counts as unset. The last step leaves bytes
 * behind and builds typed objects through the toV6 overloads. appendConverted drives the element
 * and keyboard arrays and drops what comes out empty. The public functions at the end test the
 * version first, so each step must stamp a valid one for the next.
 */
#include "model/data_structure_conversion.h"

#include <algorithm>
#include <cstring>

namespace data_structure_conversion
{
namespace
{
    using Bytes = std::span<std::uint8_t>;
    using ConstBytes = std::span<const std::uint8_t>;
    using ds::helpers::bytesOf;
    using ds::helpers::fillWith0xFF;
    using namespace fields;

    // Copies between two records at separate offsets. Nothing is checked: both ranges must lie
    // inside their spans, and the spans must not overlap because memcpy does the work.
    void copyBytes (ConstBytes from, std::size_t fromOffset, Bytes to, std::size_t toOffset, std::size_t count) noexcept
    {
        std::memcpy (to.data() + toOffset, from.data() + fromOffset, count);
    }

    std::uint16_t readU16 (ConstBytes bytes, std::size_t offset) noexcept
    {
        // The low byte comes first, whatever the byte order of the machine: the bytes 0x07 0x04
        // give 0x0407.
        return static_cast<std::uint16_t> (bytes[offset] | (bytes[offset + 1] << 8));
    }

    void writeU16 (Bytes bytes, std::size_t offset, std::uint16_t value) noexcept
    {
        bytes[offset] = static_cast<std::uint8_t> (value & 0xFF);
        bytes[offset + 1] = static_cast<std::uint8_t> (value >> 8);
    }

    /** Converts the first `count` elements of `from` (never more than the
        array holds) and appends every survivor to `to` while it has room.
        Returns the number appended. */
    template <typename In, std::size_t N, typename Out, std::size_t M, typename Convert, typename Keep>
    std::uint8_t appendConverted (const std::array<In, N>& from, std::size_t count, std::array<Out, M>& to, Convert&& convertElement, Keep&& keep)
    {
        // The stored count comes from the record and may exceed the array, so it is cut to N
        // before it bounds the loop.
        count = std::min (count, N);
        std::size_t appended = 0;
        for (std::size_t i = 0; i < count && appended < M; ++i)
        {
            auto converted = convertElement (from[i]);
            // Only a kept element advances the write index, so survivors are packed without gaps:
            // if the second of three is rejected, the third lands in to[1]. Slots behind the last
            // survivor stay as the caller made them.
            if (keep (converted))
                to[appended++] = converted;
        }
        // The count is returned in one byte, as the layouts store it, so the smaller of N and M
        // has to stay at or below 255.
        return static_cast<std::uint8_t> (appended);
    }

    // Grid elements need a kind as well as content. The converters fill their output with 0xFF
    // first, so an element whose type was not written still has 0xFF there and is dropped here.
    template <typename Element>
    bool isKept (const Element& element) noexcept
    {
        return ! element._empty() && element.type != 0xFF;
    }

    // Used for keyboards, which are judged by content alone: a keyboard whose type is 0xFF is not
    // rejected for that reason.
    template <typename Element>
    bool isNotEmpty (const Element& element) noexcept
    {
        return ! element._empty();
    }

    //==============================================================================
    // Offsets shared by the 480-byte keyboards of versions 1 to 3.
    constexpr std::size_t kKb3Type = 53;
    // Geometry and animations take 18 bytes, which is why the attributes start at 54 + 18 = 72.
    // The 24 attribute bytes then put the styles at 96, and 96 + 384 gives the full 480.
    constexpr std::size_t kKb3Geometry = 54;
    constexpr std::size_t kKb3Attributes = 72;
    constexpr std::size_t kKb3Styles = 96;

    // Offsets of the 512-byte keyboards of versions 4 and 5.
    constexpr std::size_t kKb5Type = 85;
    // The longer key attributes move this whole part 32 bytes further than in the older keyboards:
    // 54 becomes 86, 72 becomes 104 and 96 becomes 128. Distances inside the part are unchanged,
    // so code can use the same relative offsets for both.
    constexpr std::size_t kKb5Geometry = 86;
    constexpr std::size_t kKb5Attributes = 104;
    constexpr std::size_t kKb5Styles = 128;

    // Geometry and animations together: 6 + 12 bytes.
    constexpr std::size_t kGeometryAndAnimationsSize = 18;

    // Rebuilds a version-1 keyboard in the version-2 layout. The four known kinds get their key
    // attributes, geometry, styles and scale, plus line offsets and glissando values that are
    // worked out or set here. Another kind keeps the 0xFF fill except for the CC74 tune and two
    // flag bits, and the caller then decides by isNotEmpty whether it stays.
    ds::v2::Keyboard convertKeyboardToV2 (const ds::v1::image::Keyboard& keyboard)
    {
        ds::v2::Keyboard out;
        fillWith0xFF (out);
        const auto src = bytesOf (keyboard);
        const auto dst = bytesOf (out);
        constexpr auto a = kKb3Attributes;
        const auto flags = src[a + 16];

        copyBytes (src, a + 9, dst, a + 9, 7); // CC74 tune

        switch (keyboard.type)
        {
            case ds::v1::image::Keyboard::Type::chromatic:
            case ds::v1::image::Keyboard::Type::isomorphic:
            case ds::v1::image::Keyboard::Type::sequencer:
            case ds::v1::image::Keyboard::Type::drumPad:
            {
                // These are the 45 bytes of key attributes. Bytes 45 to 52, up to the type, keep
                // the 0xFF fill.
                copyBytes (src, 0, dst, 0, 45);
                dst[kKb3Type] = src[kKb3Type];
                copyBytes (src, kKb3Geometry, dst, kKb3Geometry, kGeometryAndAnimationsSize);
                copyBytes (src, kKb3Styles, dst, kKb3Styles, 384);

                copyBytes (src, a, dst, a, 2); // scale name
                copyBytes (src, a + 4, dst, a + 4, 2); // key width and height

                // The word holds two six-bit line offsets, one from bit 2 and one from bit 10, and
                // has its lowest two bits set. A chromatic keyboard keeps both offsets at 0; the
                // sequencer value 0x0407 sets both to 1.
                std::uint16_t lineOffsets = 0x0003;
                if (keyboard.type == ds::v1::image::Keyboard::Type::sequencer)
                {
                    lineOffsets = 0x0407;
                }
                else if (keyboard.type != ds::v1::image::Keyboard::Type::chromatic)
                {
                    const unsigned lineOffset = keyboard.attributes.scale.lineOffset;
                    const unsigned keyWidth = keyboard.attributes.keyWidth;
                    // Rounds up, so a partly visible key counts: a width of 9 with keys 2 wide
                    // gives (9 + 1) / 2 = 5. A key width of 0 gives 0 keys instead of a division
                    // by zero.
                    const unsigned keysAcross = keyWidth == 0 ? 0u : (keyboard.geometry.width + keyWidth - 1) / keyWidth;
                    // If a row is exactly as many keys long as the line offset, both fields take
                    // that offset; otherwise the lower field becomes 5, since 0x17 is 5 << 2 with
                    // the low bits set. With 8 keys across, an offset of 8 gives 0x2023 and an
                    // offset of 4 gives 0x1017.
                    lineOffsets = static_cast<std::uint16_t> (keysAcross == lineOffset
                                                                  ? (lineOffset << 10) | (lineOffset << 2) | 0x03
                                                                  : (lineOffset << 10) | 0x17);
                }
                writeU16 (dst, a + 2, lineOffsets);

                // Glissando: enabled, Y enabled, filter 0, style 0, bend range 12, smoothing 63.
                dst[a + 6] = 0x00;
                // This bend range travels on: convert_keyboard_to_v4 later reads it from the same
                // offset and makes it the pitch-bend range of the keyboard's vibrato.
                dst[a + 7] = 12;
                dst[a + 8] = 63;

                // Bits 2 and 3 come from the old flags, bit 1 is set and the rest are cleared, so
                // 0x0D becomes 0x0E.
                dst[a + 16] = static_cast<std::uint8_t> ((flags & 0x0C) | 0x02);
                break;
            }

            default:
                // The same two bits survive, but all others are set, in line with the 0xFF fill
                // around them: 0x0D becomes 0xFF.
                dst[a + 16] = static_cast<std::uint8_t> ((flags & 0x0C) | 0xF3);
                break;
        }

        return out;
    }

    //==============================================================================
    /** The control-voltage record given to every key and keyboard upgraded to
        version 4: every output disabled at index 0, gate and 1 V/octave on. */
    std::array<std::uint8_t, 36> defaultCVKeyBytes() noexcept
    {
        std::array<std::uint8_t, 36> bytes {};
        // The span looks into the local array, so the writes below fill the bytes that are
        // returned.
        const auto b = Bytes (bytes);
        b[0] = 0x01;
        b[1] = 0x03;
        // Writes one five-byte record: a flag byte for a disabled output at index 0, then minimum
        // and maximum with the low byte first. Negative limits are stored in two's complement, so
        // -7562 becomes 0xE276 and is written as 0x76 0xE2.
        const auto continuous = [b] (std::size_t offset, std::int16_t min, std::int16_t max)
        {
            b[offset] = 0x01;
            writeU16 (b, offset + 1, static_cast<std::uint16_t> (min));
            writeU16 (b, offset + 3, static_cast<std::uint16_t> (max));
        };
        // The offsets advance by five bytes per record. The last two records are each followed by
        // an extra word set to 0, which is why the numbering jumps from 22 to 29 and the total
        // reaches 36.
        continuous (2, -7562, 17644);
        continuous (7, -32768, 32767);
        continuous (12, -32768, 32767);
        continuous (17, -7562, 17644);
        continuous (22, -32768, 32767);
        writeU16 (b, 27, 0);
        continuous (29, -32768, 32767);
        writeU16 (b, 34, 0);
        return bytes;
    }

    /** Writes version-4 key attributes (83 bytes at `dst`) from version-3 key
        attributes (45 bytes at `src`). */
    void writeKeyAttributesV4 (ConstBytes src, Bytes dst, std::uint8_t pitchBendRange) noexcept
    {
        // The default bytes are the same for every key, so they are built once, on the first call,
        // and copied from then on.
        static const auto cvKey = defaultCVKeyBytes();

        dst[0] = 0x01; // output to the USB device
        copyBytes (src, 0, dst, 1, 9); // channel, note, velocity, lift, pressure
        copyBytes (src, 9, dst, 10, 3); // vibrato
        // This byte has no counterpart in version 3. It pushes everything behind it one place
        // further, on top of the one place already taken by the output byte at the front, so
        // source byte 12 goes to 14.
        dst[13] = pitchBendRange; // vibrato pitch-bend range
        copyBytes (src, 12, dst, 14, 32); // the five CC records
        dst[46] = src[44] & 0x01; // activateSameKeys
        // The default record fills bytes 47 to 82 and completes the 83 bytes. The destination span
        // must therefore have at least that many.
        std::copy (cvKey.begin(), cvKey.end(), dst.begin() + 47);
    }

    /** Version 4 to 5 of the pressure tune's first byte: the pressure type
        becomes 1 and a tracking of 3 or more becomes 7. */
    std::uint8_t pressureTuneToV5 (std::uint8_t byte) noexcept
    {
        // Version 4 keeps tracking in four bits from bit 1. Version 5 uses bit 1 for the pressure
        // type and has three bits from bit 2 for tracking, so the value has to move up one place.
        const unsigned tracking = (byte >> 1) & 0x0F;
        // Bit 0 and the top three bits are kept. For example 0x05 has tracking 2 and becomes 0x0B,
        // 0x06 has tracking 3 and becomes 0x1E with tracking 7, and an unset 0xFF stays 0xFF.
        return static_cast<std::uint8_t> ((byte & 0xE1) | ((tracking < 3 ? tracking : 7u) << 2) | 0x02);
    }

    /** In-place version 4 to 5 of key attributes (83 bytes). */
    void keyAttributesToV5 (Bytes key) noexcept
    {
        key[5] = pressureTuneToV5 (key[5]);
        key[46] &= 0x01;
    }
} // namespace


namespace details
{
    //==============================================================================
    ds::v2::Layout convert_layout_to_v2 (const ds::v1::Layout& layout)
    {
        ds::v2::Layout out;
        out.uniqueID = layout.uniqueID;
        // The next step tests version.isValid() before it converts, so the version has to be set
        // here for the content to be carried any further.
        out.version = ds::v2::kVersion;
        // Byte 24 is handed on unchanged by this step and by the step to version 3. The step to
        // version 4 does not take it over.
        bytesOf (out)[24] = bytesOf (layout)[24];

        const auto copyAll = [] (const auto& element)
        { return element; };
        const auto keepAll = [] (const auto&)
        { return true; };
        const auto keyboardKept = [] (const ds::v2::Keyboard& k)
        { return isNotEmpty (k); };

        out.numMainGridElements = appendConverted (layout.mainGridElements, layout.numMainGridElements, out.mainGridElements, copyAll, keepAll);
        out.numAltGridElements = appendConverted (layout.altGridElements, layout.numAltGridElements, out.altGridElements, copyAll, keepAll);
        out.numMainKeyboards = appendConverted (layout.mainKeyboards, layout.numMainKeyboards, out.mainKeyboards, convertKeyboardToV2, keyboardKept);
        out.numAltKeyboards = appendConverted (layout.altKeyboards, layout.numAltKeyboards, out.altKeyboards, convertKeyboardToV2, keyboardKept);
        return out;
    }

    //==============================================================================
    ds::v3::Style convert_style_to_v3 (const ds::v1::image::Style& style)
    {
        ds::v3::Style out;
        fillWith0xFF (out);
        const auto src = bytesOf (style);
        const auto dst = bytesOf (out);
        dst[13] = src[13];
        dst[14] = src[14];

        // The counts follow the fields of each kind at three bytes per color: a solid color needs
        // 3, a linear gradient two colors plus angle and curve, so 8, and a two-axis fader three
        // colors plus an intensity, so 10.
        std::size_t used = 0;
        switch (style.type)
        {
            case ds::v1::image::Style::Type::solidColor:
                used = 3;
                break;
            case ds::v1::image::Style::Type::linearGradient:
            case ds::v1::image::Style::Type::sequencerGradient:
                used = 8;
                break;
            case ds::v1::image::Style::Type::rectangularGradient:
            case ds::v1::image::Style::Type::circularGradient:
            case ds::v1::image::Style::Type::edgeColor:
            case ds::v1::image::Style::Type::buttonCenterFill:
                used = 7;
                break;
            case ds::v1::image::Style::Type::fader1D:
                used = 9;
                break;
            case ds::v1::image::Style::Type::fader2D:
                used = 10;
                break;
            case ds::v1::image::Style::Type::buttonDualIntensity:
                used = 4;
                break;
            case ds::v1::image::Style::Type::buttonDualColor:
                used = 6;
                break;
            case ds::v1::image::Style::Type::twoWords:
                // The second word moves from byte 4 to byte 2.
                copyBytes (src, 0, dst, 0, 2);
                copyBytes (src, 4, dst, 2, 2);
                // This kind moves its bytes itself and returns at once; the common copy below
                // would put the second word back in its old place.
                dst[15] = src[15];
                return out;
            default:
                return out;
        }

        copyBytes (src, 0, dst, 0, used);
        dst[15] = src[15];
        return out;
    }

    // Takes over the geometry, animations and style of a grid element for every kind, then the
    // attribute bytes that its kind uses. It also serves elements that began in version 1, since
    // the step to version 2 copies them unchanged.
    ds::v3::GridElement convert_grid_element_to_v3 (const ds::v1::image::GridElement& element)
    {
        ds::v3::GridElement out;
        fillWith0xFF (out);
        const auto src = bytesOf (element);
        const auto dst = bytesOf (out);
        copyBytes (src, 54, dst, 54, kGeometryAndAnimationsSize);
        out.style = convert_style_to_v3 (element.style);

        using E = ds::v1::image::GridElement;
        switch (element.type)
        {
            case E::Type::key:
                copyBytes (src, 0, dst, 0, 44);
                // Only bit 0 is kept, so an unset 0xFF becomes 1. The other bits of this byte are
                // cleared instead of being carried along.
                dst[44] = src[44] & 0x01;
                break;
            case E::Type::buttonNote:
            case E::Type::apiZone:
                copyBytes (src, 0, dst, 0, 3);
                break;
            case E::Type::buttonControlChange:
                copyBytes (src, 0, dst, 0, 6);
                break;
            case E::Type::buttonProgramChange:
                copyBytes (src, 0, dst, 0, 8);
                break;
            case E::Type::fader1D:
                copyBytes (src, 0, dst, 0, 14);
                break;
            case E::Type::fader2D:
                // Version 1 stored the two initial values the other way round.
                copyBytes (src, 0, dst, 0, 21);
                // Both values are read from the source again, not from the copy, so no temporary
                // is needed: 10 and 90 at bytes 13 and 14 come out as 90 and 10.
                dst[13] = src[14];
                dst[14] = src[13];
                break;
            case E::Type::launchPad:
                copyBytes (src, 0, dst, 0, 2);
                break;
            case E::Type::sequencer:
                dst[0] = src[0];
                break;
            default:
                // Leaving before byte 53 is written keeps 0xFF in it, and the elementKept test in
                // convert_layout_to_v3 then drops the element.
                return out;
        }

        dst[53] = src[53];
        return out;
    }

    // Copies a keyboard to the same offsets it had in version 2, but tidies single fields on the
    // way and passes every key style through convert_style_to_v3. That makes it more than a block
    // copy, although nothing moves.
    ds::v3::Keyboard convert_keyboard_to_v3 (const ds::v2::Keyboard& keyboard)
    {
        ds::v3::Keyboard out;
        fillWith0xFF (out);
        const auto src = bytesOf (keyboard);
        const auto dst = bytesOf (out);
        constexpr auto a = kKb3Attributes;

        copyBytes (src, 0, dst, 0, 44);
        dst[44] = src[44] & 0x01;
        // A type above 3 is not taken over and stays 0xFF. The rest of the keyboard is still
        // converted, as keyboards are dropped only for being empty.
        if (src[kKb3Type] <= 3)
            dst[kKb3Type] = src[kKb3Type];
        copyBytes (src, kKb3Geometry, dst, kKb3Geometry, kGeometryAndAnimationsSize);

        copyBytes (src, a, dst, a, 2);
        // The mask keeps the two six-bit line offsets and clears the two low bits of each byte;
        // the low byte then gets its pair set again. So 0x2023 stays as it is, and 0x2323 becomes
        // 0x2023.
        writeU16 (dst, a + 2, static_cast<std::uint16_t> ((readU16 (src, a + 2) & 0xFCFC) | 0x0003));
        copyBytes (src, a + 4, dst, a + 4, 2); // key width and height
        copyBytes (src, a + 6, dst, a + 6, 3); // glissando
        copyBytes (src, a + 9, dst, a + 9, 7); // CC74 tune
        // This works on the copy made one line earlier, so the two lines must stay in this order.
        // Only the lowest three bits remain.
        dst[a + 15] &= 0x07; // gesture
        dst[a + 16] = src[a + 16]; // flags
        // The seven bytes between the flags and the styles become 0 rather than 0xFF: the range
        // runs from offset 89 up to, but not including, 96.
        std::fill (dst.begin() + a + 17, dst.begin() + a + 24, std::uint8_t { 0x00 });

        const auto& styles = keyboard.keyStyles;
        auto& outStyles = out.attributes.keyboard.keyStyles;
        for (std::size_t i = 0; i < styles.chroma.size(); ++i)
            outStyles.chroma[i] = convert_style_to_v3 (styles.chroma[i]);
        for (std::size_t i = 0; i < styles.scale.size(); ++i)
            outStyles.scale[i] = convert_style_to_v3 (styles.scale[i]);
        outStyles.offScale = convert_style_to_v3 (styles.offScale);
        return out;
    }

    ds::v3::Layout convert_layout_to_v3 (const ds::v2::Layout& layout)
    {
        ds::v3::Layout out;
        out.uniqueID = layout.uniqueID;
        out.version = ds::v3::kVersion;
        bytesOf (out)[24] = bytesOf (layout)[24];

        // Grid elements without a kind are dropped from this step on, including those that
        // convert_layout_to_v2 let through. Keyboards need only be non-empty.
        const auto elementKept = [] (const ds::v3::GridElement& e)
        { return isKept (e); };
        const auto keyboardKept = [] (const ds::v3::Keyboard& k)
        { return isNotEmpty (k); };

        out.numMainGridElements = appendConverted (layout.mainGridElements, layout.numMainGridElements, out.mainGridElements, convert_grid_element_to_v3, elementKept);
        out.numAltGridElements = appendConverted (layout.altGridElements, layout.numAltGridElements, out.altGridElements, convert_grid_element_to_v3, elementKept);
        out.numMainKeyboards = appendConverted (layout.mainKeyboards, layout.numMainKeyboards, out.mainKeyboards, convert_keyboard_to_v3, keyboardKept);
        out.numAltKeyboards = appendConverted (layout.altKeyboards, layout.numAltKeyboards, out.altKeyboards, convert_keyboard_to_v3, keyboardKept);
        return out;
    }

    //==============================================================================
    ds::v4::image::GridElement convert_grid_element_to_v4 (const ds::v3::GridElement& element)
    {
        ds::v4::image::GridElement out;
        fillWith0xFF (out);
        const auto src = bytesOf (element);
        const auto dst = bytesOf (out);
        copyBytes (src, 54, dst, 86, kGeometryAndAnimationsSize + 16); // geometry, animations, style

        using E = ds::v3::GridElement;
        // The kind is collected in a separate variable because buttons and unknown kinds end up
        // with another one than they came with. It is written to the record after the switch.
        auto type = element.type;
        switch (element.type)
        {
            case E::Type::key:
                // A single key has no glissando to take a bend range from, so its vibrato gets the
                // fixed value 12.
                writeKeyAttributesV4 (src, dst, 12);
                break;

            case E::Type::buttonNote:
                type = E::Type::buttonNote;
                dst[1] = src[0];
                dst[2] = src[1];
                // Byte 3 tells the merged buttons apart: 0 for a note, 1 for a control change and
                // 2 for a program change. Byte 0 is not written for buttons and keeps the 0xFF
                // fill.
                dst[3] = 0;
                dst[4] = src[2];
                break;

            case E::Type::buttonControlChange:
                type = E::Type::buttonNote;
                dst[1] = src[0];
                dst[2] = src[1];
                dst[3] = 1;
                copyBytes (src, 2, dst, 4, 4);
                break;

            case E::Type::buttonProgramChange:
            {
                type = E::Type::buttonNote;
                dst[1] = src[0];
                dst[2] = src[1];
                dst[3] = 2;

                const auto& pc = element.attributes.buttonProgramChange;
                auto& out48 = out.attributes.button.attributes.programChange;
                // Version 3 has a disabled flag for each half of the bank, version 4 a single one
                // for both. One disabled half is enough: MSB on and LSB off gives 1, and the
                // numbers themselves are still copied.
                out48.bankInvalid_A = (pc.bankMSB_A_disabled || pc.bankLSB_A_disabled) ? 1 : 0;
                out48.bankMSB_A = pc.bankMSB_A;
                out48.bankLSB_A = pc.bankLSB_A;
                out48.program_A_disabled = pc.program_A_disabled;
                out48.program_A = pc.program_A;
                out48.bankInvalid_B = (pc.bankMSB_B_disabled || pc.bankLSB_B_disabled) ? 1 : 0;
                out48.bankMSB_B = pc.bankMSB_B;
                out48.bankLSB_B = pc.bankLSB_B;
                out48.program_B_disabled = pc.program_B_disabled;
                out48.program_B = pc.program_B;
                break;
            }

            case E::Type::fader1D:
                // The attributes move up by one byte to make room for byte 0, which keeps the 0xFF
                // fill for both fader kinds. The bytes behind the pressure CC also stay 0xFF.
                dst[1] = src[0];
                copyBytes (src, 1, dst, 2, 6); // Y absolute CC
                dst[8] = src[7]; // initial Y value
                copyBytes (src, 8, dst, 9, 6); // pressure CC
                break;

            case E::Type::fader2D:
                dst[1] = src[0];
                copyBytes (src, 1, dst, 2, 12); // X and Y absolute CC
                dst[14] = src[13];
                dst[15] = src[14];
                copyBytes (src, 15, dst, 16, 6); // pressure CC
                break;

            case E::Type::hiddenKind30:
            case E::Type::hiddenKind31:
            case E::Type::hiddenKind120:
                // These kinds keep their type, geometry, animations and style, but none of their
                // attribute bytes are taken over.
                break;

            case E::Type::launchPad:
                // This kind and the API zone have no output byte in front, so their bytes stay
                // where they were.
                copyBytes (src, 0, dst, 0, 2);
                break;

            case E::Type::sequencer:
                dst[0] = 0x01;
                dst[1] = src[0];
                break;

            case E::Type::apiZone:
                copyBytes (src, 0, dst, 0, 3);
                break;

            default:
                // An unknown kind is not passed on by its number, but its geometry, animations and
                // style have already been copied.
                type = E::Type::unused;
                break;
        }

        out.type = type;
        return out;
    }

    // Moves a keyboard to the 512-byte record. Key attributes are expanded as for single keys, the
    // part behind them shifts by 32 bytes, and the glissando is rewritten field by field because
    // the new record has fields that the old one lacks.
    ds::v4::Keyboard convert_keyboard_to_v4 (const ds::v3::Keyboard& keyboard)
    {
        ds::v4::Keyboard out;
        fillWith0xFF (out);
        const auto src = bytesOf (keyboard);
        const auto dst = bytesOf (out);
        constexpr auto a = kKb3Attributes;
        constexpr auto b = kKb5Attributes;

        // The keyboard's vibrato takes the bend range of its old glissando.
        writeKeyAttributesV4 (src, dst, src[a + 7]);
        // One more type is let through than in convert_keyboard_to_v3, which stops at 3. Higher
        // ones keep 0xFF.
        if (src[kKb3Type] <= 4)
            dst[kKb5Type] = src[kKb3Type];
        copyBytes (src, kKb3Geometry, dst, kKb5Geometry, kGeometryAndAnimationsSize);

        copyBytes (src, a, dst, b, 2);
        // Same masking as in the step to version 3, but both bytes get their two low bits set:
        // 0x2023 becomes 0x2323, and the two line offsets stay as they were.
        writeU16 (dst, b + 2, static_cast<std::uint16_t> ((readU16 (src, a + 2) & 0xFCFC) | 0x0303));
        copyBytes (src, a + 4, dst, b + 4, 2);

        auto& glissando = out.attributes.keyboard.glissandoTune;
        glissando.disabled = keyboard.attributes.keyboard.glissandoTune.disabled;
        glissando.yDisabled = keyboard.attributes.keyboard.glissandoTune.yDisabled;
        // Retrigger, tune location and in-tune width have no version-3 source and get fixed
        // values. The old bend range is not lost, since it has already gone to the vibrato above.
        glissando.retrigger = 0;
        glissando.tuneLocation = 1;
        glissando.smoothing = keyboard.attributes.keyboard.glissandoTune.smoothing;
        glissando.inTuneWidth = 50;

        copyBytes (src, a + 9, dst, b + 9, 7); // CC74 tune
        dst[b + 16] = src[a + 16]; // flags and start note
        // The styles were reduced to their used bytes on the way to version 3 and keep that form
        // in version 4, so they can be copied as one block.
        copyBytes (src, kKb3Styles, dst, kKb5Styles, 384);
        return out;
    }

    ds::v4::Layout convert_layout_to_v4 (const ds::v3::Layout& layout)
    {
        ds::v4::Layout out;
        out.uniqueID = layout.uniqueID;
        out.version = ds::v4::kVersion;
        // Version-3 layouts have no footswitches to convert. The count is set to 2 and the records
        // stay as default construction made them; convert_layout_to_v5 then copies them.
        out.numFootswitches = 2;

        const auto elementKept = [] (const ds::v4::image::GridElement& e)
        { return isKept (e); };
        const auto keyboardKept = [] (const ds::v4::Keyboard& k)
        { return isNotEmpty (k); };

        // Version 4 has one page: the alternative page and the MIDI effect flags are dropped.
        out.numGridElements = appendConverted (layout.mainGridElements, layout.numMainGridElements, out.gridElements, convert_grid_element_to_v4, elementKept);
        out.numKeyboards = appendConverted (layout.mainKeyboards, layout.numMainKeyboards, out.keyboards, convert_keyboard_to_v4, keyboardKept);
        return out;
    }

    //==============================================================================
    ds::v5::image::GridElement convert_grid_element_to_v5 (const ds::v4::image::GridElement& element)
    {
        ds::v5::image::GridElement out;
        fillWith0xFF (out);
        const auto src = bytesOf (element);
        const auto dst = bytesOf (out);
        // The type is copied before the switch and without a check, so a kind with no case below
        // still keeps its number, though none of its attributes.
        dst[85] = src[85];
        copyBytes (src, 86, dst, 86, kGeometryAndAnimationsSize + 16);

        using E = ds::v4::image::GridElement;
        std::size_t used = 0;
        switch (element.type)
        {
            case E::Type::key:
                copyBytes (src, 0, dst, 0, 83);
                // Has to follow the copy, since it changes the bytes in the destination.
                keyAttributesToV5 (dst);
                return out;
            case E::Type::buttonNote:
                used = 52;
                break;
            case E::Type::fader1D:
                used = 25;
                break;
            case E::Type::fader2D:
                used = 37;
                break;
            case E::Type::hiddenKind30:
                used = 15;
                break;
            case E::Type::hiddenKind31:
                used = 22;
                break;
            case E::Type::launchPad:
            case E::Type::sequencer:
                used = 2;
                break;
            case E::Type::apiZone:
                used = 3;
                break;
            default:
                break;
        }
        copyBytes (src, 0, dst, 0, used);
        return out;
    }

    // Fills everything in the output except the version, which the calling convert function sets
    // afterwards.
    void convert_layout_to_v5 (const ds::v4::Layout& layout, ds::v5::Layout& out)
    {
        out.uniqueID = layout.uniqueID;
        out.numGridElements = 0;
        out.numKeyboards = 0;
        out.numFootswitches = 2;
        // All footswitches start from the default record, and the copy at the end overwrites those
        // that the source has. A source with one footswitch therefore yields that one plus a
        // default, and the count is 2 either way.
        out.footswitches.fill (ds::v4::image::Footswitch::makeDefault());

        const auto elementKept = [] (const ds::v5::image::GridElement& e)
        { return isKept (e); };
        const auto keyboardKept = [] (const ds::v5::Keyboard& k)
        { return isNotEmpty (k); };
        const auto keyboardToV5 = [] (const ds::v4::Keyboard& keyboard)
        {
            ds::v5::Keyboard converted;
            const auto dst = bytesOf (converted);
            // The keyboard has the same offsets in both versions, so it is copied whole and then
            // adjusted in place.
            copyBytes (bytesOf (keyboard), 0, dst, 0, sizeof (converted));
            keyAttributesToV5 (dst);
            // Bytes 83 and 84 lie between the 83 bytes of key attributes and the type at byte 85.
            // They are reset so that old content there is not carried on.
            dst[83] = 0xFF;
            dst[84] = 0xFF;
            return converted;
        };

        out.numGridElements = appendConverted (layout.gridElements, layout.numGridElements, out.gridElements, convert_grid_element_to_v5, elementKept);
        out.numKeyboards = appendConverted (layout.keyboards, layout.numKeyboards, out.keyboards, keyboardToV5, keyboardKept);

        // Both the stored count and the array size limit the copy, so a count that is too large
        // cannot write past the array.
        const auto footswitches = std::min<std::size_t> (layout.numFootswitches, out.footswitches.size());
        std::copy_n (layout.footswitches.begin(), footswitches, out.footswitches.begin());
    }

    //==============================================================================
    ds::v6::Style convert_Style_to_v6 (const ds::v3::Style& style)
    {
        using S = ds::v1::Style;
        ds::v6::Style out;
        out.intensityChange = { style.intensityChange.value, style.intensityChange.time };
        const auto& p = style.properties;
        switch (style.type)
        {
            case ds::v3::Style::Type::solidColor:
                out.properties = S::SolidColorProperties { toV6 (p.solidColor.color) };
                break;
            case ds::v3::Style::Type::linearGradient:
                out.properties = S::LinearGradientProperties { toV6 (p.linearGradient.startColor), toV6 (p.linearGradient.endColor), p.linearGradient.gradientAngle, p.linearGradient.gradientCurve };
                break;
            case ds::v3::Style::Type::sequencerGradient:
                out.properties = S::SequencerGradientProperties { toV6 (p.sequencerGradient.startColor), toV6 (p.sequencerGradient.endColor), p.sequencerGradient.gradientAngle, p.sequencerGradient.gradientCurve };
                break;
            case ds::v3::Style::Type::rectangularGradient:
                out.properties = S::RectangularGradientProperties { toV6 (p.rectangularGradient.centerColor), toV6 (p.rectangularGradient.edgeColor), p.rectangularGradient.gradientCurve };
                break;
            case ds::v3::Style::Type::circularGradient:
                out.properties = S::CircularGradientProperties { toV6 (p.circularGradient.centerColor), toV6 (p.circularGradient.edgeColor), p.circularGradient.gradientCurve };
                break;
            case ds::v3::Style::Type::edgeColor:
                // Properties are filled by position, and the order differs between kinds: this one
                // and the center fill put the edge color first, the rectangular and circular
                // gradients the center color.
                out.properties = S::EdgeColorProperties { toV6 (p.edgeColor.edgeColor), toV6 (p.edgeColor.backgroundColor), p.edgeColor.edgeWidth };
                break;
            case ds::v3::Style::Type::fader1D:
                out.properties = S::Fader1DProperties { toV6 (p.fader1D.barColor), toV6 (p.fader1D.edgeColor), toV6 (p.fader1D.backgroundColor) };
                break;
            case ds::v3::Style::Type::fader2D:
                out.properties = S::Fader2DProperties { toV6 (p.fader2D.barColor), toV6 (p.fader2D.edgeColor), toV6 (p.fader2D.backgroundColor), p.fader2D.offZoneIntensity };
                break;
            case ds::v3::Style::Type::buttonDualIntensity:
                out.properties = S::ButtonDualIntensityProperties { toV6 (p.buttonDualIntensity.baseColor), p.buttonDualIntensity.disabledIntensity };
                break;
            case ds::v3::Style::Type::buttonDualColor:
                out.properties = S::ButtonDualColorProperties { toV6 (p.buttonDualColor.disabledColor), toV6 (p.buttonDualColor.enabledColor) };
                break;
            case ds::v3::Style::Type::buttonCenterFill:
                out.properties = S::ButtonCenterFillProperties { toV6 (p.buttonCenterFill.edgeColor), toV6 (p.buttonCenterFill.centerColor), p.buttonCenterFill.edgeWidth };
                break;
            default:
                break;
        }
        return out;
    }

    // Uses the same four toV6 overloads as grid buttons, plus one for the expression pedal, which
    // buttons do not have. The latch value is assigned directly, without the bit mask applied to
    // buttons. An unknown type keeps the default attributes.
    ds::v6::Footswitch convert_footswitch_to_v6 (const ds::v4::image::Footswitch& footswitch)
    {
        using F = ds::v4::image::Footswitch;
        ds::v6::Footswitch out;
        out.midiOutputDest = toV6 (footswitch.midiOutputDest);
        out.midiChannel = footswitch.midiChannel;
        out.midiGroup = footswitch.midiGroup;
        out.latched = footswitch.latched;

        const auto& a = footswitch.attributes;
        switch (footswitch.type)
        {
            case F::note:
                out.attributes = toV6 (a.note);
                break;
            case F::controlChange:
                out.attributes = toV6 (a.controlChange);
                break;
            case F::programChange:
                out.attributes = toV6 (a.programChange);
                break;
            case F::controlVoltage:
                out.attributes = toV6 (a.controlVoltage);
                break;
            case F::expressionPedal:
                out.attributes = toV6 (a.expressionPedal);
                break;
            default:
                break;
        }
        return out;
    }

    ds::v6::Keyboard::KeyboardAttributes convert_KeyboardAttributes_to_v6 (const ds::v4::Keyboard::KeyboardAttributes& attributes)
    {
        // The constructor needs a scale, so one is made first from the stored name alone. The
        // other fields are assigned one by one afterwards.
        ds::v4::Scale scale;
        scale.name = static_cast<ds::v1::Scale::Name> (attributes.scale.name);
        ds::v6::Keyboard::KeyboardAttributes out (scale,
                                                  attributes.semitonesLineOffset,
                                                  attributes.degreesLineOffset,
                                                  attributes.keyWidth,
                                                  attributes.keyHeight);

        const auto& glissando = attributes.glissandoTune;
        out.glissandoTune.disabled = glissando.disabled;
        out.glissandoTune.yDisabled = glissando.yDisabled;
        out.glissandoTune.retrigger = glissando.retrigger;
        out.glissandoTune.tuneLocation = static_cast<ds::v4::GlissandoTune::eTuneLocation> (glissando.tuneLocation);
        out.glissandoTune.smoothing = glissando.smoothing;
        out.glissandoTune.inTuneWidth = glissando.inTuneWidth;

        out.cc74Tune = toV6 (attributes.cc74Tune);
        out.octaveFixed = attributes.octaveFixed;
        out.chromaNotesShown = attributes.chromaNotesShown;
        out.mpeEnable = attributes.mpeEnabled;
        out.mpeMasterChannel = static_cast<ds::v1::Keyboard::MPEMasterChannel> (attributes.mpeMasterChannel);
        out.startNote = attributes.startNote;
        out.cvNumVoice = attributes.cvNumVoice;

        const auto& arpeggiator = attributes.arpeggiator;
        out.arpeggiator.disabled = arpeggiator.disabled;
        // This is always switched on and not read from the stored record.
        out.arpeggiator.syncToMidiClock = 1;
        // Only the lowest five bits are taken, so an unset 0xFF gives 31 and 0x21 gives 1.
        out.arpeggiator.octaves = arpeggiator.octaves & 0x1F;
        out.arpeggiator.rate = static_cast<ds::v4::Arpeggiator::eRate> (arpeggiator.rate);
        out.arpeggiator.style = static_cast<ds::v4::Arpeggiator::eStyle> (arpeggiator.style);
        out.arpeggiator.pressureToVelocity = arpeggiator.pressureToVelocity;

        const auto& styles = attributes.keyStyles;
        for (std::size_t i = 0; i < styles.chroma.size(); ++i)
            out.keyStyles.chroma[i] = convert_Style_to_v6 (styles.chroma[i]);
        for (std::size_t i = 0; i < styles.scale.size(); ++i)
            out.keyStyles.scale[i] = convert_Style_to_v6 (styles.scale[i]);
        out.keyStyles.offScale = convert_Style_to_v6 (styles.offScale);
        return out;
    }

    // Builds one of the keyboard kinds from the common attributes. Kind must derive from
    // KeyboardAttributes and offer the same five-argument constructor.
    template <typename Kind>
    Kind keyboardKind (const ds::v4::Keyboard::KeyboardAttributes& attributes)
    {
        auto converted = convert_KeyboardAttributes_to_v6 (attributes);
        Kind kind (converted.scale, converted.semitonesLineOffset, converted.degreesLineOffset, converted.keyWidth, converted.keyHeight);
        // Assigns only the base part, so what a kind adds keeps the value from its constructor.
        // The constructor arguments are read on the line before, because the move may empty the
        // source.
        static_cast<ds::v6::Keyboard::KeyboardAttributes&> (kind) = std::move (converted);
        return kind;
    }

    // Converts key attributes, geometry and animations for every keyboard, and the type then picks
    // which kind holds the common attributes. An unknown type leaves the attributes at their
    // default, and the caller decides by _empty() whether the keyboard stays.
    ds::v6::Keyboard convert_keyboard_to_v6 (const ds::v5::Keyboard& keyboard)
    {
        using K = ds::v6::Keyboard;
        K out;
        out.keyAttributes = toV6 (keyboard.keyAttributes);
        out.geometry = toV6 (keyboard.geometry);
        out.animations = toV6 (keyboard.animations);

        const auto& attributes = keyboard.attributes.keyboard;
        switch (keyboard.type)
        {
            case ds::v5::Keyboard::Type::chromatic:
                out.attributes = keyboardKind<K::ChromaKeyboardAttributes> (attributes);
                break;
            case ds::v5::Keyboard::Type::isomorphic:
                out.attributes = keyboardKind<K::IsoKeyboardAttributes> (attributes);
                break;
            case ds::v5::Keyboard::Type::sequencer:
                out.attributes = keyboardKind<K::SequencerKeyboardAttributes> (attributes);
                break;
            case ds::v5::Keyboard::Type::drumPad:
                out.attributes = keyboardKind<K::DrumpadKeyboardAttributes> (attributes);
                break;
            default:
                break;
        }
        return out;
    }

    // Works like the keyboard conversion: the common parts are always converted, and the type
    // picks the attributes. A kind without a case, such as the hidden ones that earlier steps let
    // through, ends with the first, empty alternative but can still be kept for its geometry,
    // animations or style.
    ds::v6::GridElement convert_grid_element_to_v6 (const ds::v5::image::GridElement& element)
    {
        using E = ds::v5::image::GridElement;
        ds::v6::GridElement out;
        out.geometry = toV6 (element.geometry);
        out.animations = toV6 (element.animations);
        out.style = convert_Style_to_v6 (element.style);

        const auto& a = element.attributes;
        switch (element.type)
        {
            case E::Type::key:
                out.attributes = toV6 (a.key);
                break;
            case E::Type::buttonNote:
                out.attributes = toV6 (a.button);
                break;
            case E::Type::fader1D:
                out.attributes = toV6 (a.fader1D);
                break;
            case E::Type::fader2D:
                out.attributes = toV6 (a.fader2D);
                break;
            case E::Type::launchPad:
                out.attributes = toV6 (a.launchPad);
                break;
            case E::Type::sequencer:
                out.attributes = toV6 (a.sequencer);
                break;
            case E::Type::apiZone:
                out.attributes = toV6 (a.apiZone);
                break;
            default:
                break;
        }
        return out;
    }

    void convert_layout_to_v6 (const ds::v5::Layout& layout, ds::v6::Layout& out)
    {
        // The counts come from the record and can be larger than the arrays, so they are cut
        // before they are used to reserve memory and to run the loops.
        const auto numGridElements = std::min<std::size_t> (layout.numGridElements, layout.gridElements.size());
        const auto numKeyboards = std::min<std::size_t> (layout.numKeyboards, layout.keyboards.size());
        const auto numFootswitches = std::min<std::size_t> (layout.numFootswitches, layout.footswitches.size());

        // The result is built on the side and moved out at the end, so the output stays untouched
        // if an allocation throws halfway.
        ds::v6::Layout result;
        result.uniqueID = layout.uniqueID;
        result.version = ds::v6::kVersion;
        result.gridElements.reserve (numGridElements);
        result.keyboards.reserve (numKeyboards);
        result.nonVisibleElements.reserve (numFootswitches);

        for (std::size_t i = 0; i < numGridElements; ++i)
        {
            const auto& element = layout.gridElements[i];
            auto converted = convert_grid_element_to_v6 (element);

            // Dropped when nothing of it survives: no place, no animation, no
            // style, no kind.
            const auto src = bytesOf (element);
            const auto allFF = [src] (std::size_t from, std::size_t count)
            { return std::all_of (src.begin() + from, src.begin() + from + count, [] (std::uint8_t b)
                                  { return b == 0xFF; }); };
            // The raw bytes show whether something was set, and index 0 shows that no style or
            // kind was recognized. Byte 91, the last one of the geometry, is left out of the test,
            // so it cannot keep an element by itself. An element with only its width set is kept.
            const bool empty = allFF (86, 5) && allFF (92, 12)
                               && converted.style.properties.index() == 0 && allFF (104 + 13, 2)
                               && converted.attributes.index() == 0;
            if (! empty)
                result.gridElements.push_back (std::move (converted));
        }

        for (std::size_t i = 0; i < numKeyboards; ++i)
        {
            auto converted = convert_keyboard_to_v6 (layout.keyboards[i]);
            // Keyboards are tested after the conversion, by their own emptiness test, while the
            // grid elements above are judged partly by their stored bytes.
            if (! converted._empty())
                result.keyboards.push_back (std::move (converted));
        }

        for (std::size_t i = 0; i < numFootswitches; ++i)
            result.nonVisibleElements.push_back (ds::v6::NonVisibleElement { convert_footswitch_to_v6 (layout.footswitches[i]) });

        out = std::move (result);
    }
} // namespace details

//==============================================================================
ds::v4::Layout convert (const ds::v3::Layout& layout)
{
    // An invalid version gives a blank layout instead of an error, and the content of the source
    // is ignored.
    if (! layout.version.isValid())
        return {};
    return details::convert_layout_to_v4 (layout);
}

ds::v5::Layout convert (const ds::v4::Layout& layout)
{
    ds::v5::Layout out;
    if (! layout.version.isValid())
        return out;
    details::convert_layout_to_v5 (layout, out);
    // The version is set here because convert_layout_to_v5 leaves it alone. Without it the
    // following step to version 6 would see whatever default construction left there.
    out.version = ds::v5::kVersion;
    return out;
}

template <>
ds::v6::Layout convertLayout<ds::v5::Layout> (const ds::v5::Layout& layout)
{
    ds::v6::Layout out;
    // An invalid source returns a layout with an all-ones ID and an empty version, the same marks
    // that startLayout uses for failed reads.
    out.uniqueID = ~std::uint64_t { 0 };
    out.version = ds::v1::Version::empty();
    if (! layout.version.isValid())
        return out;
    details::convert_layout_to_v6 (layout, out);
    out.version = ds::v6::kVersion;
    return out;
}

template <>
ds::v6::Layout convertLayout<ds::v2::Layout> (const ds::v2::Layout& layout)
{
    // An invalid version 2 layout is replaced by a blank version 3 one, and the rest of the chain
    // still runs, with each later step testing the version again.
    const auto v3 = layout.version.isValid() ? details::convert_layout_to_v3 (layout) : ds::v3::Layout {};
    return convertLayout (convert (convert (v3)));
}
} // namespace data_structure_conversion
