/*
 * Checks packing of 8-bit data into 7-bit bytes, the way back, and the XOR checksum that both
 * directions return. The pack helper packs into a buffer sized by packedSize, and its result is
 * compared with bytes written out by hand and with the separate packer in sim. The last test
 * covers a fixed-size message buffer that takes either a plain byte or a packed block, and what it
 * keeps when one does not fit.
 */
#include "device/bitize.h"
#include "sim/SimSevenBit.h"

#include <gtest/gtest.h>

#include <random>

namespace bitize_tests
{
using quavix::utils::bitize7chksum;
using quavix::utils::chksum;
using quavix::utils::unbitize7chksum;
using Bytes = std::vector<std::uint8_t>;

Bytes pack (const Bytes& source, std::uint8_t seed, std::uint8_t& checksum)
{
    // The 0xEE fill has its top bit set, so a byte the packer skipped shows up as one that no
    // packed byte can equal.
    Bytes packed (quavix::utils::packedSize (source.size()), 0xEE);
    checksum = bitize7chksum (source.data(), source.size(), packed.data(), seed);
    return packed;
}

TEST (Bitize7, PacksWrittenOutVectors)
{
    struct Case
    {
        Bytes source;
        Bytes packed;
        std::uint8_t checksum;
    };

    // Up to seven source bytes follow one byte holding their top bits, with the first source
    // byte's in bit 6. For 81 02 FF the top bits 1, 0, 1 give 50, then come 01 02 7F; the checksum
    // is 50 ^ 01 ^ 02 ^ 7F = 2C.
    const Case cases[] = {
        { { 0x81, 0x02, 0xFF }, { 0x50, 0x01, 0x02, 0x7F }, 0x2C },
        { { 'a', 'b', 'c' }, { 0x00, 0x61, 0x62, 0x63 }, 0x60 },
        { { 0x80 }, { 0x40, 0x00 }, 0x40 },
        { { 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01 }, { 0x7F, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x01 }, 0x7E },
        { {}, {}, 0x00 },
    };

    for (const auto& c : cases)
    {
        std::uint8_t checksum = 0;
        EXPECT_EQ (pack (c.source, 0, checksum), c.packed);
        EXPECT_EQ (checksum, c.checksum);

        Bytes unpacked (c.source.size(), 0xEE);
        EXPECT_EQ (unbitize7chksum (c.packed.data(), c.packed.size(), unpacked.data(), 0), c.checksum);
        EXPECT_EQ (unpacked, c.source);
    }
}

TEST (Bitize7, SizesOfPackedAndUnpackedForms)
{
    // 113 is sixteen groups of 7 and one byte over: 16 * 8 + 2 = 130.
    const std::pair<std::size_t, std::size_t> sizes[] = { { 0, 0 }, { 1, 2 }, { 6, 7 }, { 7, 8 }, { 8, 10 }, { 112, 128 }, { 113, 130 } };

    for (auto [source, packed] : sizes)
    {
        EXPECT_EQ (quavix::utils::packedSize (source), packed) << source;
        EXPECT_EQ (quavix::utils::unpackedSize (packed), source) << packed;
    }

    std::uint8_t checksum = 0;
    EXPECT_TRUE (pack ({}, 0x35, checksum).empty());
    EXPECT_EQ (checksum, 0x35) << "nothing packed gives the seed";
}

TEST (Bitize7, SingleTrailingPackedByteIsIgnored)
{
    // The ninth byte opens a second group with no source byte behind it, so it carries nothing to
    // unpack.
    const Bytes packed { 0x7F, 1, 2, 3, 4, 5, 6, 7, 0x55 };
    Bytes out (8, 0xEE);

    const auto checksum = unbitize7chksum (packed.data(), packed.size(), out.data(), 0);

    EXPECT_EQ (quavix::utils::unpackedSize (packed.size()), 7u);
    EXPECT_EQ (Bytes (out.begin(), out.begin() + 7), (Bytes { 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87 }));
    EXPECT_EQ (out[7], 0xEE) << "nothing written for the ninth byte";
    EXPECT_EQ (checksum, chksum (packed.data(), 8)) << "ninth byte left out of the checksum";
}

TEST (Bitize7, AgreesWithIndependentPackingForRandomData)
{
    std::mt19937 random (7);

    for (std::size_t size : { 1u, 5u, 7u, 13u, 14u, 111u, 112u, 113u, 500u })
    {
        Bytes source (size);
        for (auto& b : source)
            b = static_cast<std::uint8_t> (random());

        // A seed below 0x80 keeps the checksum a 7-bit byte too.
        const auto seed = static_cast<std::uint8_t> (random() & 0x7F);
        std::uint8_t checksum = 0;
        const auto packed = pack (source, seed, checksum);

        EXPECT_EQ (packed, sim::pack7 (source)) << size;
        EXPECT_EQ (checksum, sim::xorOf (packed) ^ seed) << size;

        for (auto b : packed)
            EXPECT_LT (b, 0x80);

        Bytes unpacked (size);
        EXPECT_EQ (unbitize7chksum (packed.data(), packed.size(), unpacked.data(), seed), checksum);
        EXPECT_EQ (unpacked, source);
    }
}

TEST (Bitize7, ChecksumOfEmptyRangeIsZero)
{
    EXPECT_EQ (chksum (nullptr, 0), 0);
    const Bytes text { '5', '9', '0', '0', 'c', 'b', '2', '1' };
    EXPECT_EQ (chksum (text.data(), text.size()), 0x35 ^ 0x39 ^ 0x30 ^ 0x30 ^ 0x63 ^ 0x62 ^ 0x32 ^ 0x31);
}

TEST (MessageMaker, RefusesWhatDoesNotFitWithoutWritingPastTheBuffer)
{
    quavix::utils::MessageMaker<10> maker;
    const Bytes eightBytes (8, 0x81); // packs to 10

    EXPECT_TRUE (maker.push (0xF0));
    // One byte is used and ten more are needed, 11 against a capacity of 10, so nothing is added
    // and the seed comes back unchanged.
    EXPECT_EQ (maker.pushBitize7 (eightBytes.data(), eightBytes.size(), 0x11), 0x11);
    EXPECT_TRUE (maker.hasOverflowed());
    EXPECT_EQ (maker.size(), 1u);

    maker.reset();
    EXPECT_FALSE (maker.hasOverflowed());
    EXPECT_EQ (maker.pushBitize7 (eightBytes.data(), eightBytes.size(), 0), sim::xorOf (sim::pack7 (eightBytes)));
    EXPECT_EQ (maker.size(), 10u);
    EXPECT_EQ (Bytes (maker.data(), maker.data() + 10), sim::pack7 (eightBytes));
    EXPECT_FALSE (maker.push (0xF7));
    EXPECT_TRUE (maker.hasOverflowed());
    EXPECT_EQ (maker.size(), 10u);
}
} // namespace bitize_tests
