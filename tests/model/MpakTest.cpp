/*
 * Checks the mpak block decoder, streaming decoder and compressor against each other and against
 * fixed bytes. A stream is two magic bytes, the output size in 7-bit groups, tokens closed by a
 * zero byte, and then the literals that the tokens draw on; output the tokens leave open is copied
 * from the remaining literals as a tail. Fixed vectors pin exact streams, and generated inputs
 * check round trips and token limits. The helpers that decode a block or compress put 0xEE guard
 * bytes behind the buffer, so an overrun is caught even when the result is right.
 */
#include "model/mpak.h"
#include "model/ByteStrings.h"
#include "model/decompressor_interface.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace mpak_tests
{
using Bytes = std::vector<std::uint8_t>;
using byte_strings::repeat;

Bytes concat (Bytes a, const Bytes& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

// A fixed seed repeats the same bytes on every run. The standard fixes the engine's sequence but
// not how the distribution maps it, so expected streams must not be written out for this data.
Bytes randomBytes (std::size_t n, std::uint32_t seed, int alphabet = 256)
{
    std::mt19937 rng (seed);
    std::uniform_int_distribution<int> dist (0, alphabet - 1);
    Bytes out (n);
    for (auto& b : out)
        b = static_cast<std::uint8_t> (dist (rng));
    return out;
}

struct BlockResult
{
    std::size_t size;
    Bytes bytes;
};

// Returns both the reported size and the bytes, because a size of 0 is the decoder's answer to a
// damaged stream as well as to an empty one.
BlockResult blockDecode (const Bytes& stream, std::size_t capacity = 65535)
{
    // Eight guard bytes follow the capacity; they are checked before the buffer is cut to the
    // decoded size.
    Bytes out (capacity + 8, 0xEE);
    const auto size = mpak::decompress (stream.data(), stream.size(), out.data(), capacity);
    for (std::size_t i = capacity; i < out.size(); ++i)
        EXPECT_EQ (out[i], 0xEE) << "written past capacity at " << i;
    out.resize (size);
    return { size, out };
}

/** Every byte the streaming decoder delivers before it reports the end. */
Bytes streamDecode (const Bytes& stream, std::size_t capacity = 65535)
{
    mpak::OnlineDecompressor decoder (stream.data(), stream.size(), capacity);
    Bytes out;
    for (;;)
    {
        const auto v = decoder.GetNext();
        if (v == 0)
            break;
        // Bit 8 marks a delivered byte, so a data byte 0x00 arrives as 0x100 and differs from the
        // end value 0.
        EXPECT_EQ (v & 0xFF00u, 0x100u);
        out.push_back (static_cast<std::uint8_t> (v));
    }
    EXPECT_EQ (decoder.GetNext(), 0) << "the end must stick";
    return out;
}

Bytes compress (const Bytes& input)
{
    // The stored form is the compressor's upper bound, so callers can size their buffer before
    // compressing. The 16 bytes beyond it catch a compressor that writes a longer form first and
    // falls back afterwards.
    const auto bound = mpak::details::storedFormSize (input.size());
    Bytes out (bound + 16, 0xEE);
    const auto size = mpak::details::compress_inplace_all (input.data(), input.size(), out.data());
    EXPECT_LE (size, bound);
    for (auto i = bound; i < out.size(); ++i)
        EXPECT_EQ (out[i], 0xEE) << "written past the stored-form size at " << i;
    out.resize (size);
    return out;
}

// Smallest and largest values met in one token stream. The starting values mean "none seen": a
// stream without matches keeps maxMatch 0 and minMatch 1000, so test the maximum before trusting
// the minimum.
struct TokenLimits
{
    int tokens = 0;
    int maxD = -1;
    int minMatch = 1000, maxMatch = 0;
    int minRun = 1000, maxRun = 0;
};

/** Walks the token stream of a well-formed stream. */
TokenLimits scanTokens (const Bytes& s)
{
    // Skips the magic, then the size bytes that have their top bit set, then the last size byte.
    // Access through at() throws on a stream without a terminator instead of reading past it.
    TokenLimits t;
    std::size_t pos = 2;
    while (s.at (pos) & 0x80)
        ++pos;
    ++pos;
    while (s.at (pos) != 0)
    {
        const auto b = s[pos];
        ++t.tokens;
        if (b & 0x80)
        {
            const auto c = s.at (pos + 1);
            // A match takes two bytes: five bits of length, counted from 3, and ten bits of D. D
            // is the distance less the length, so 87 A0 is length 3, D 61 and reaches back 64
            // bytes.
            const int length = (c & 0x1F) + 3;
            const int d = ((b & 0x7F) << 3) | (c >> 5);
            t.maxD = std::max (t.maxD, d);
            t.minMatch = std::min (t.minMatch, length);
            t.maxMatch = std::max (t.maxMatch, length);
            pos += 2;
        }
        else
        {
            // Below 0x40 is a run of b + 2 equal bytes, fed by one literal. From 0x40 to 0x7F is a
            // run of b - 0x3F literals, which is counted as a token but has no limits recorded.
            if (b < 0x40)
            {
                t.minRun = std::min (t.minRun, b + 2);
                t.maxRun = std::max (t.maxRun, b + 2);
            }
            ++pos;
        }
    }
    return t;
}

std::string hex (const Bytes& b)
{
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (auto v : b)
    {
        if (! s.empty())
            s += ' ';
        s += digits[v >> 4];
        s += digits[v & 15];
    }
    return s;
}

const Bytes abc { 0x61, 0x62, 0x63 };

// Streams paired with the input they stand for; each stream is exactly what
// the compressor emits for the input, and both decoders read it back.
struct Vector
{
    const char* name;
    Bytes input;
    Bytes stream;
};

// The size is written lowest group first, so 200 is C8 01, or 72 + 128. In the match vector, 42
// gives three literals, 80 00 copies three bytes and 80 03 copies six, which makes 12. With D 0 a
// match copies the bytes directly before it, as many as its length.
std::vector<Vector> codecVectors()
{
    return {
        { "empty", {}, { 0xCF, 0x00, 0x00, 0x00 } },
        { "one byte", { 0x61 }, { 0xCF, 0x00, 0x01, 0x00, 0x61 } },
        { "stored", abc, { 0xCF, 0x00, 0x03, 0x00, 0x61, 0x62, 0x63 } },
        { "run of 4", Bytes (4, 0x61), { 0xCF, 0x00, 0x04, 0x02, 0x00, 0x61 } },
        { "run of 10", Bytes (10, 0x61), { 0xCF, 0x00, 0x0A, 0x08, 0x00, 0x61 } },
        { "runs of 65 and 35", Bytes (100, 0x00), { 0xCF, 0x00, 0x64, 0x3F, 0x21, 0x00, 0x00, 0x00 } },
        { "two-byte size, runs of 65 65 65 5",
          Bytes (200, 0x61),
          { 0xCF, 0x00, 0xC8, 0x01, 0x3F, 0x3F, 0x3F, 0x03, 0x00, 0x61, 0x61, 0x61, 0x61 } },
        { "literal run then matches at D 0",
          repeat (abc, 4),
          { 0xCF, 0x00, 0x0C, 0x42, 0x80, 0x00, 0x80, 0x03, 0x00, 0x61, 0x62, 0x63 } },
        { "two bytes after a full run form the tail",
          concat (Bytes (66, 0x61), { 0x62 }),
          { 0xCF, 0x00, 0x43, 0x3F, 0x00, 0x61, 0x61, 0x62 } },
    };
}

// Ties the three parts together: a change to the token choice fails the first check, even when
// both decoders still read the new stream correctly.
TEST (MpakCodec, KnownStreamsDecodeAndCompressByteForByte)
{
    for (const auto& v : codecVectors())
    {
        SCOPED_TRACE (v.name);
        EXPECT_EQ (hex (compress (v.input)), hex (v.stream));

        const auto block = blockDecode (v.stream);
        EXPECT_EQ (block.size, v.input.size());
        EXPECT_EQ (block.bytes, v.input);
        EXPECT_EQ (streamDecode (v.stream), v.input);
    }
}

// Each case must return 0. The first is a valid stream for empty input, included because its
// answer looks the same as a rejection.
TEST (MpakDecoder, BlockDecoderRejectsDamagedStreams)
{
    struct Case
    {
        const char* name;
        Bytes stream;
        std::size_t capacity;
    };

    const std::vector<Case> cases {
        { "empty stream gives 0", { 0xCF, 0x00, 0x00, 0x00 }, 100 },
        { "wrong first magic byte", { 0xCE, 0x00, 0x03, 0x00, 0x61, 0x62, 0x63 }, 100 },
        { "wrong second magic byte", { 0xCF, 0x01, 0x03, 0x00, 0x61, 0x62, 0x63 }, 100 },
        { "shorter than the magic", { 0xCF }, 100 },
        { "size one above capacity", { 0xCF, 0x00, 0x03, 0x00, 0x61, 0x62, 0x63 }, 2 },
        { "size bytes never end", { 0xCF, 0x00, 0x80, 0x80, 0x80 }, 100 },
        { "size needs more than 64 bits", concat ({ 0xCF, 0x00 }, concat (Bytes (12, 0x80), { 0x01, 0x00 })), SIZE_MAX },
        { "no terminator", { 0xCF, 0x00, 0x0A, 0x08 }, 100 },
        { "match second byte missing", { 0xCF, 0x00, 0x0A, 0x80 }, 100 },
        { "token stream far past the size", concat ({ 0xCF, 0x00, 0x03 }, concat (Bytes (8, 0x41), { 0x00 })), 100 },
        { "match before the start of the output", { 0xCF, 0x00, 0x06, 0x42, 0x80, 0x20, 0x00, 0x61, 0x62, 0x63 }, 100 },
        { "match longer than the rest", { 0xCF, 0x00, 0x05, 0x42, 0x80, 0x00, 0x00, 0x61, 0x62, 0x63 }, 100 },
        { "run longer than the rest by 1", { 0xCF, 0x00, 0x09, 0x08, 0x00, 0x61 }, 100 },
        { "run longer than the rest by 2", { 0xCF, 0x00, 0x08, 0x08, 0x00, 0x61 }, 100 },
        { "literal run longer than the rest", { 0xCF, 0x00, 0x02, 0x42, 0x00, 0x61, 0x62, 0x63 }, 100 },
        { "run without its literal", { 0xCF, 0x00, 0x0A, 0x08, 0x00 }, 100 },
        { "literal run past the input", { 0xCF, 0x00, 0x05, 0x44, 0x00, 0x61, 0x62 }, 100 },
        { "tail past the input", { 0xCF, 0x00, 0x04, 0x00, 0x61, 0x62, 0x63 }, 100 },
        { "tail after tokens past the input", { 0xCF, 0x00, 0x06, 0x01, 0x00, 0x61, 0x62 }, 100 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The capacity is limited to 4096 because blockDecode allocates it, and SIZE_MAX + 8 would
        // wrap round to a tiny buffer.
        EXPECT_EQ (blockDecode (c.stream, std::min<std::size_t> (c.capacity, 4096)).size, 0u);
        if (c.capacity > 4096)
        {
            std::uint8_t out[16];
            // Passes the real SIZE_MAX with only 16 bytes behind it, so the decoder has to reject
            // the size before it writes. Twelve continuation bytes shift the final group by 84
            // bits, beyond a 64-bit size.
            EXPECT_EQ (mpak::decompress (c.stream.data(), c.stream.size(), out, c.capacity), 0u);
        }
    }
}

TEST (MpakDecoder, SizeEqualToCapacityIsAccepted)
{
    const Bytes stream { 0xCF, 0x00, 0x03, 0x00, 0x61, 0x62, 0x63 };
    EXPECT_EQ (blockDecode (stream, 3).bytes, abc);
    EXPECT_EQ (streamDecode (stream, 3), abc);
    // One byte too little capacity gives no output at all, not the first two bytes.
    EXPECT_TRUE (streamDecode (stream, 2).empty());
}

TEST (MpakDecoder, TrailingTokensAfterTheSizeAreIgnored)
{
    // Run of 3 completes the output; the match after it is never decoded.
    const Bytes stream { 0xCF, 0x00, 0x03, 0x01, 0x80, 0x00, 0x00, 0x61 };
    EXPECT_EQ (blockDecode (stream).bytes, Bytes (3, 0x61));
    EXPECT_EQ (streamDecode (stream), Bytes (3, 0x61));
}

// The streaming decoder hands out bytes before it has seen all of the stream, so some damage only
// shortens or alters its output. In the first case 80 20 is length 3, D 1, a distance of 4 from
// position 3: it reads positions -1, 0 and 1, giving 00 61 62.
TEST (MpakOnlineDecoder, ToleratesWhatTheBlockDecoderRejects)
{
    // A match reaching one byte before the start reads a zero there, then
    // carries on with the bytes it reaches.
    EXPECT_EQ (streamDecode ({ 0xCF, 0x00, 0x06, 0x42, 0x80, 0x20, 0x00, 0x61, 0x62, 0x63 }),
               (Bytes { 0x61, 0x62, 0x63, 0x00, 0x61, 0x62 }));

    // A size asking for more bytes than the literals hold ends the stream early.
    EXPECT_EQ (streamDecode ({ 0xCF, 0x00, 0x06, 0x01, 0x00, 0x61, 0x62 }), (Bytes { 0x61, 0x61, 0x61, 0x62 }));
    // The run has no literal to repeat, so the end comes before the first byte.
    EXPECT_EQ (streamDecode ({ 0xCF, 0x00, 0x0A, 0x08, 0x00 }), Bytes {});

    // Runs longer than the rest are cut at the size.
    EXPECT_EQ (streamDecode ({ 0xCF, 0x00, 0x09, 0x08, 0x00, 0x61 }), Bytes (9, 0x61));

    // Without magic, over capacity, or without a terminator the stream is empty.
    EXPECT_TRUE (streamDecode ({ 0xCE, 0x00, 0x03, 0x00, 0x61, 0x62, 0x63 }).empty());
    EXPECT_TRUE (streamDecode ({ 0xCF, 0x00, 0x0A, 0x08 }).empty());
    EXPECT_TRUE (streamDecode ({ 0xCF, 0x00, 0x80, 0x80 }).empty());

    // A token stream reaching past the capacity is invalid from the start.
    const auto longTokens = concat ({ 0xCF, 0x00, 0x08 }, concat (Bytes (10, 0x41), { 0x00 }));
    // Ten tokens and the terminator do not fit a capacity of 8, though the declared size of 8
    // does.
    EXPECT_TRUE (streamDecode (longTokens, 8).empty());
}

TEST (MpakOnlineDecoder, MatchReadsBytesAcrossTheHistoryWrap)
{
    // Many matches, long after the history ring has wrapped, one of them
    // from the farthest reach.
    Bytes input = randomBytes (5000, 7, 4);
    // Copies 34 bytes from 1056 back, the longest match at the farthest distance, and places them
    // well into the data.
    for (std::size_t i = 0; i < 34; ++i)
        input[4000 + i] = input[4000 - 1056 + i];

    const auto stream = compress (input);
    // Guards the test itself: a stored stream would be longer than the input and would never read
    // the history.
    ASSERT_LT (stream.size(), input.size() / 2);
    EXPECT_EQ (streamDecode (stream), input);
}

// The handle interface returns plain bytes, so 0xFF means either data or the end and the caller
// must know the length. The decoder underneath keeps them apart, with 0x1FF for the data byte and
// 0 for the end.
TEST (MpakDecompressorInterface, HandleDeliversBytesThenFF)
{
    const Bytes stream { 0xCF, 0x00, 0x04, 0x00, 0x61, 0xFF, 0x00, 0x62 };

    // The deleter returns the handle to the library; the raw handle further down has to be passed
    // to DecompressorDelete by hand.
    std::unique_ptr<void, DecompressorDeleter> handle (DecompressorGenerate (stream.data(), stream.size(), 65535));
    ASSERT_NE (handle, nullptr);
    EXPECT_EQ (DecompressorGetNextByte (handle.get()), 0x61);
    EXPECT_EQ (DecompressorGetNextByte (handle.get()), 0xFF);
    EXPECT_EQ (DecompressorGetNextByte (handle.get()), 0x00);
    EXPECT_EQ (DecompressorGetNextByte (handle.get()), 0x62);
    EXPECT_EQ (DecompressorGetNextByte (handle.get()), 0xFF);
    EXPECT_EQ (DecompressorGetNextByte (handle.get()), 0xFF);

    mpak::OnlineDecompressor direct (stream.data(), stream.size(), 65535);
    direct.GetNext();
    EXPECT_EQ (direct.GetNext(), 0x1FF);

    const Bytes empty { 0xCF, 0x00, 0x00, 0x00 };
    mpak::OnlineDecompressor emptyDecoder (empty.data(), empty.size(), 65535);
    EXPECT_EQ (emptyDecoder.GetNext(), 0);

    const Bytes badMagic { 0x00, 0x00, 0x01, 0x00, 0x61 };
    auto* bad = DecompressorGenerate (badMagic.data(), badMagic.size(), 65535);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (DecompressorGetNextByte (bad), 0xFF);
    DecompressorDelete (bad);

    // A null handle reads as an ended stream, and deleting it is accepted.
    EXPECT_EQ (DecompressorGetNextByte (nullptr), 0xFF);
    DecompressorDelete (nullptr);
}

TEST (MpakCompressor, RoundTripsVariedInputsWithinTheFormatLimits)
{
    struct Case
    {
        std::string name;
        Bytes input;
    };

    std::vector<Case> cases;
    // The sizes lie around the limits: 34 for a match, 64 for a literal run, 65 for a run of equal
    // bytes and 1056 for the distance.
    for (std::size_t n : { 2, 3, 33, 34, 35, 36, 64, 65, 66, 67, 100, 1057, 1058, 4096, 16384 })
    {
        cases.push_back ({ "random " + std::to_string (n), randomBytes (n, static_cast<std::uint32_t> (n)) });
        cases.push_back ({ "small alphabet " + std::to_string (n), randomBytes (n, static_cast<std::uint32_t> (n + 1), 3) });
    }

    // Repeated records with small differences, like a layout image.
    Bytes records;
    for (int i = 0; i < 256; ++i)
    {
        // The same seed gives the same 60 bytes each time, so records differ only at bytes 5 and
        // 17 and offer long matches at short distances.
        auto rec = randomBytes (60, 99);
        rec[5] = static_cast<std::uint8_t> (i);
        rec[17] = static_cast<std::uint8_t> (i * 7);
        records.insert (records.end(), rec.begin(), rec.end());
    }
    cases.push_back ({ "records", records });

    // Long runs of every length around the limits, between distinct bytes.
    Bytes runs;
    for (int length = 1; length < 140; ++length)
    {
        // The run's value is its length, at most 139, so it never equals the 0xAA separator (170)
        // and neighbouring runs cannot merge. Lengths above 130 need more than two full runs of
        // 65.
        runs.insert (runs.end(), static_cast<std::size_t> (length), static_cast<std::uint8_t> (length));
        runs.push_back (0xAA);
    }
    cases.push_back ({ "runs", runs });
    cases.push_back ({ "all zero", Bytes (16384, 0) });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto stream = compress (c.input);

        // Decodes with a capacity of exactly the input size, so one byte too many would be caught.
        EXPECT_EQ (blockDecode (stream, c.input.size()).bytes, c.input);
        EXPECT_EQ (streamDecode (stream, c.input.size()), c.input);

        const auto limits = scanTokens (stream);
        // Ten bits could hold 1023, but the compressor must stop at 1022; with the longest match
        // that makes 1022 + 34 = 1056.
        EXPECT_LE (limits.maxD, 1022);
        if (limits.maxMatch > 0)
        {
            EXPECT_GE (limits.minMatch, 3);
            EXPECT_LE (limits.maxMatch, 34);
        }
        if (limits.maxRun > 0)
        {
            EXPECT_GE (limits.minRun, 3);
            EXPECT_LE (limits.maxRun, 65);
        }
    }
}

// Since D is distance less length, a distance of 1056 needs the full 34 bytes: 33 would give D
// 1023. At 1057 even 34 bytes give D 1023, so no match may appear.
TEST (MpakCompressor, ReachesBackExactlyToTheFarthestCodableDistance)
{
    // A 34-byte block repeated d bytes after its first copy, in otherwise
    // unrepeating data: coded as one match at d = 1056 (D 1022), never farther.
    for (std::size_t d : { 1056, 1057 })
    {
        SCOPED_TRACE (d);
        Bytes input;
        for (std::size_t i = 0; i < d + 34; ++i)
            input.push_back (static_cast<std::uint8_t> ((i * 37 + i / 256 * 11) & 0xFF));

        // Make every 3-byte window before the copy unique.
        for (std::size_t i = 0; i < d; ++i)
        {
            // Even positions hold the low byte of the index and odd ones its high byte plus 0x80,
            // so neighbouring bytes together identify the position.
            input[i] = static_cast<std::uint8_t> (i & 0xFF);
            if (i % 2 == 1)
                input[i] = static_cast<std::uint8_t> ((i >> 8) + 0x80);
        }
        for (std::size_t i = 0; i < 34; ++i)
            input[d + i] = input[i];

        const auto stream = compress (input);
        const auto limits = scanTokens (stream);
        EXPECT_EQ (blockDecode (stream).bytes, input);

        if (d == 1056)
        {
            EXPECT_EQ (limits.maxD, 1022);
            EXPECT_EQ (limits.maxMatch, 34);
        }
        else
        {
            // Any match here would come from a distance the compressor must not use, or from
            // filler that is no longer unique.
            EXPECT_EQ (limits.maxMatch, 0) << hex (stream);
        }
    }
}

TEST (MpakCompressor, IncompressibleInputComesOutStored)
{
    Bytes input (256);
    // 167 is odd, so the product takes each of the 256 byte values once and leaves no run or
    // repeat to code.
    for (std::size_t i = 0; i < input.size(); ++i)
        input[i] = static_cast<std::uint8_t> ((i * 167 + 13) & 0xFF);

    const auto stream = compress (input);
    // The five extra bytes are two of magic, two of size and the terminator; 80 02 is the size
    // 256, as 2 << 7.
    ASSERT_EQ (stream.size(), 256u + 3 + 2);
    EXPECT_EQ (hex (Bytes (stream.begin(), stream.begin() + 5)), "CF 00 80 02 00");
    EXPECT_EQ (Bytes (stream.begin() + 5, stream.end()), input);

    // A few literal runs between short matches would cost more than storing.
    const auto mostlyRandom = concat (randomBytes (500, 3), concat (abc, concat (randomBytes (500, 4), abc)));
    const auto s = compress (mostlyRandom);
    EXPECT_EQ (s.size(), mpak::details::storedFormSize (mostlyRandom.size()));
    EXPECT_EQ (blockDecode (s).bytes, mostlyRandom);
}

TEST (MpakCompressor, EqualLengthKeepsTheCompressedFormOneByteMoreStores)
{
    // 64 distinct bytes and a copy of their first three: one literal-run token
    // and a two-byte match cost exactly the three bytes they save.
    Bytes distinct (65);
    for (std::size_t i = 0; i < distinct.size(); ++i)
        distinct[i] = static_cast<std::uint8_t> (i * 3 + 1);

    auto input = concat (Bytes (distinct.begin(), distinct.begin() + 64), { 1, 4, 7 });
    auto stream = compress (input);
    // Literal token 7F, match 87 A0 and the terminator follow the size 0x43. With 64 literals that
    // is 7 + 64 = 71 bytes, the same as storing 67 bytes behind a 4-byte header. On a tie the
    // compressed form must win.
    EXPECT_EQ (hex (Bytes (stream.begin(), stream.begin() + 7)), "CF 00 43 7F 87 A0 00");
    EXPECT_EQ (stream.size(), mpak::details::storedFormSize (input.size()));
    EXPECT_EQ (blockDecode (stream).bytes, input);

    // With 65 literals before the match a second literal-run token tips it.
    input = concat (distinct, { 1, 4, 7 });
    stream = compress (input);
    // Now the tokens cost two for the literals and two for the match to save three bytes, 73
    // against 72, so the terminator follows the size directly.
    EXPECT_EQ (hex (Bytes (stream.begin(), stream.begin() + 4)), "CF 00 44 00");
    EXPECT_EQ (Bytes (stream.begin() + 4, stream.end()), input);
}

// The run token 08 covers ten bytes and the last one needs no token, as the decoder fills the
// output from the literals left over.
TEST (MpakCompressor, TokenEndingOnTheSecondToLastByteLeavesTheLastInTheTail)
{
    const auto input = concat (Bytes (10, 0x61), { 0x62 });
    const auto stream = compress (input);
    EXPECT_EQ (hex (stream), "CF 00 0B 08 00 61 62");
    EXPECT_EQ (streamDecode (stream), input);
}
} // namespace mpak_tests
