#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

/** mpak: the byte-block codec used for layout images sent to and received from
    the controller, and for compressed image styles.

    Stream layout:
      CF 00                magic
      size                 decoded byte count, unsigned LEB128 (7 bits a byte,
                           least significant group first, top bit = more)
      tokens               1 or 2 bytes each, none beginning with 00
      00                   terminator
      literals             literal bytes in the order decoding consumes them

    Tokens, by their first byte t:
      01..3F               run: t + 2 copies (3..65) of the next literal byte
      40..7F               literal run: (t & 3F) + 1 literal bytes (1..64)
      80..FF, b            match: L = (b & 1F) + 3 bytes (3..34), copied from
                           D + L bytes back, D = (t & 7F) * 8 + (b >> 5) (0..1023)

    D counts from the end of the copied block, so a match never overlaps its
    own source; the farthest a match reaches back is 1057 bytes. When the
    tokens end before size bytes are produced, the rest are further literal
    bytes copied as they are (a stream without tokens is the stored form).
*/
namespace mpak
{
/** Decodes a whole stream into output.

    Returns the decoded size, or 0 when the stream is invalid: wrong magic, a
    size above capacity, a token stream that strays too far, a token whose
    output would pass the decoded size, a match reaching before the start of
    the output, or any part of the stream lying past inputSize. A valid empty
    stream also gives 0. Nothing is written beyond the first min(size,
    capacity) bytes of output; on failure the output may be partly written.
*/
std::size_t decompress (const std::uint8_t* input, std::size_t inputSize, std::uint8_t* output, std::size_t capacity) noexcept;

namespace details
{
    /** The last 1057 decoded bytes of a streaming decode, as a ring. Push
        advances the write position and stores the byte there, so the
        position always holds the most recent byte. */
    class MediumShiftingArray final
    {
    public:
        static constexpr std::uint16_t kSize = 1057;

        void Push (std::uint8_t value) noexcept
        {
            position = static_cast<std::uint16_t> (position + 1 == kSize ? 0 : position + 1);
            bytes[position] = value;
        }

        /** The byte at (position + offset) modulo the size, taken
            non-negative. Bytes never written read as 0. */
        std::uint8_t Get (std::int16_t offset) const noexcept { return bytes[IndexOf (offset)]; }

        /** The index of (position + offset) modulo the size, taken non-negative. */
        std::uint16_t IndexOf (std::int16_t offset) const noexcept
        {
            auto index = static_cast<int> (position) + offset;
            if (index < 0 || index >= kSize)
            {
                index %= static_cast<int> (kSize);
                if (index < 0)
                    index += kSize;
            }
            return static_cast<std::uint16_t> (index);
        }

    private:
        std::array<std::uint8_t, kSize> bytes {};
        std::uint16_t position = 0;
    };

    /** Read position in the literal stream. Reading past its end yields 0 and
        sets exhausted, which ends the streaming decode at that point. */
    struct LiteralCursor
    {
        const std::uint8_t* next = nullptr;
        const std::uint8_t* end = nullptr;
        bool exhausted = false;

        std::uint8_t Take() noexcept;
    };

    /** Delivers the bytes of one token, one at a time. */
    class Decoder_Base
    {
    public:
        /** True once the token has delivered all its bytes. */
        virtual bool Done() const = 0;
        /** The next byte of the token; 0 without effect once Done. */
        virtual std::uint8_t GetNext() = 0;
        virtual ~Decoder_Base() = default;
    };

    /** Run token: count copies of one literal byte, read when the decoder is made. */
    class RSL_Decoder final : public Decoder_Base
    {
    public:
        RSL_Decoder (std::uint8_t count, LiteralCursor& literals) noexcept;
        bool Done() const override { return count == 0; }
        std::uint8_t GetNext() override;

    private:
        std::uint8_t count;
        std::uint8_t value;
    };

    /** Literal-run token: count bytes taken from the literal stream. */
    class ERL_Decoder final : public Decoder_Base
    {
    public:
        ERL_Decoder (std::uint8_t count, LiteralCursor& literals) noexcept;
        bool Done() const override { return count == 0; }
        std::uint8_t GetNext() override;

    private:
        std::uint8_t count;
        LiteralCursor& literals;
    };

    /** Match token: count bytes read from the history, starting D + L bytes
        before the current output position. */
    class LSM_Decoder final : public Decoder_Base
    {
    public:
        LSM_Decoder (std::uint8_t count, std::int16_t offset, const MediumShiftingArray& history) noexcept;
        bool Done() const override { return count == 0; }
        std::uint8_t GetNext() override;

    private:
        std::uint8_t count;
        std::int16_t offset;
        const MediumShiftingArray& history;
    };

    /** The terminator: every further byte comes from the literal stream. */
    class Tail_Decoder final : public Decoder_Base
    {
    public:
        explicit Tail_Decoder (LiteralCursor& literals) noexcept;
        bool Done() const override { return false; }
        std::uint8_t GetNext() override;

    private:
        LiteralCursor& literals;
    };

    /** Makes the decoder of the token under tokenCursor. A token other than
        the terminator advances the cursor past itself; the terminator gives a
        Tail_Decoder and leaves the cursor where it is. The cursor must point
        into a token stream whose boundaries have been checked. */
    std::unique_ptr<Decoder_Base> OnlineTokenDecoder (const std::uint8_t*& tokenCursor,
                                                      LiteralCursor& literals,
                                                      const MediumShiftingArray& history);
} // namespace details

/** Streaming decoder: delivers a stream one byte at a time with a fixed
    1057-byte history and no output buffer.

    The input must stay valid and unchanged while the decoder lives; it is
    never read beyond inputSize. A wrong magic, a size above capacity or a
    token stream reaching past capacity make the stream empty from the start.
    Later inconsistencies are not reported: a match before the start of the
    output reads zeros, and the stream ends after size bytes or as soon as the
    literal stream runs out.
*/
class OnlineDecompressor final
{
public:
    OnlineDecompressor (const std::uint8_t* input, std::size_t inputSize, std::size_t capacity);
    ~OnlineDecompressor();

    OnlineDecompressor (const OnlineDecompressor&) = delete;
    OnlineDecompressor& operator= (const OnlineDecompressor&) = delete;

    /** 0x100 | the next decoded byte while bytes remain; 0 once the stream is
        exhausted or invalid, and on every later call. */
    std::uint16_t GetNext() noexcept
    {
        if (cursor != cursorEnd)
            return static_cast<std::uint16_t> (0x100u | *cursor++);
        return StartToken();
    }

private:
    // A token is decoded whole when it starts, at the end of a window that
    // holds the last 1057 bytes before it: a match is one copy from earlier
    // in the window, and a byte then costs a compare and a load. When the
    // window is full, its last 1057 bytes move to its front. The tail, after
    // which no match can follow, is delivered straight from the input.

    static constexpr std::size_t kHistory = 1057;
    static constexpr std::size_t kWindow = 4096;

    /** Moves on to the next token and delivers its first byte, or ends the
        stream. */
    std::uint16_t StartToken() noexcept;

    const std::uint8_t* tokenCursor = nullptr;
    std::size_t size = 0;
    details::LiteralCursor literals;
    std::size_t remaining = 0;
    bool done = true;

    /** The bytes of the current token still to deliver. */
    const std::uint8_t* cursor = nullptr;
    const std::uint8_t* cursorEnd = nullptr;
    /** The literal stream runs out inside the current token: the stream
        ends with it. */
    bool literalsRunOut = false;
    /** Where the next token's bytes go; never below kHistory, and the
        window's first kHistory bytes start as zeros, which a match reaching
        before the start of the output reads. */
    std::size_t windowEnd = kHistory;
    std::array<std::uint8_t, kWindow> window;
};

namespace details
{
    /** Size of the stored form of n bytes: magic, LEB128 size, terminator and
        the bytes themselves. compress_inplace_all never writes more. */
    constexpr std::size_t storedFormSize (std::size_t n) noexcept
    {
        std::size_t sizeBytes = 1;
        for (auto v = n >> 7; v != 0; v >>= 7)
            ++sizeBytes;
        return n + 3 + sizeBytes;
    }

    /** One token-table entry: what codes best from one start position. */
    struct TokenEntry
    {
        enum Kind : std::uint8_t
        {
            none = 0,
            match = 1,
            run = 2
        };

        std::uint8_t kind = none;
        std::uint8_t length = 0;
        std::uint16_t distance = 0; // the D field; 0 for runs
    };

    /** Match tracking of the compressor over a sliding look-ahead.

        With P the next position to code and n the look-ahead:
        - shortMatchLengths[k]: length of the match of distance k + 1 whose copy
          ends at P + k (source ends at P - 1), capped at k + 1;
        - longMatchLengths[j]: length of the match of distance n + 1 + j whose
          copy ends at P + n - 1, capped at n;
        - the token table: the best token found so far for each start position
          P .. P + kLookAhead - 1, kept as a ring.
    */
    template <int kDistances, int kLookAhead>
    class MpakPackSequencesStatus
    {
    public:
        static constexpr int kLongMatches = kDistances - 1;

        MpakPackSequencesStatus (const std::uint8_t* input, std::size_t length) noexcept;

        /** Records the matches of both arrays in the token table: a candidate of
            length 3 or more replaces the entry at its start when longer, or as
            long with a smaller D field. */
        void UpdateBestMatches() noexcept;

        /** Step of the final phase, where the look-ahead shrinks to reach the end. */
        void ShrinkLengthIncrementIndex() noexcept;

        std::size_t Position() const noexcept { return position; }

        /** The table entry of start position Position() + k. */
        TokenEntry& Entry (int k) noexcept { return tokens[(tokenBase + k) % kLookAhead]; }

    protected:
        void AddLongMatch() noexcept;
        void RecycleFirstEntry() noexcept;
        void UpdateShortMatches (std::size_t r) noexcept;
        void Offer (int offset, std::uint8_t length, std::uint16_t distance) noexcept;

        const std::uint8_t* input;
        std::size_t length;
        std::size_t position = 0;
        std::uint8_t lookAhead;
        std::array<std::uint8_t, kLookAhead> shortMatchLengths {};
        /** longMatchLengths[j] of the description above. */
        std::uint8_t& LongMatch (int j) noexcept { return longMatchLengths[static_cast<std::size_t> (kLongMatches - 1 - j)]; }

        // Stored from the back (index kLongMatches - 1 - j), so that the update
        // of every step walks the lengths and the input in the same direction.
        std::array<std::uint8_t, kLongMatches> longMatchLengths {};
        std::uint16_t longMatchCount = 0;
        std::array<TokenEntry, kLookAhead> tokens {};
        int tokenBase = 0;
    };

    /** The compressor's whole working state: match tracking plus runs.

        The run tracker follows the run of equal bytes ending at P + kMaxRun - 1;
        runs found starting beyond the token table wait in a ring of pending
        lengths until their start position enters the table. */
    template <int kDistances, int kLookAhead, int kMaxRun>
    class MpakPackAllStatus final : public MpakPackSequencesStatus<kDistances, kLookAhead>
    {
    public:
        static constexpr int kPendingRuns = kMaxRun - kLookAhead - 2;

        MpakPackAllStatus (const std::uint8_t* input, std::size_t length) noexcept;

        /** Advances the position by one and brings all state up to date; does
            nothing once the position is on the last byte. */
        void Next() noexcept;

        /** The run part of a step of the main phase. */
        void ComputeNewRepeated() noexcept;

    private:
        using Base = MpakPackSequencesStatus<kDistances, kLookAhead>;

        void RecordRunTails (std::size_t end, int runLength) noexcept;
        std::uint8_t& Pending (std::size_t start) noexcept { return pendingRuns[(start - kLookAhead) % kPendingRuns]; }

        std::uint8_t runByte = 0;
        int runLength = 0;
        std::array<std::uint8_t, kPendingRuns> pendingRuns {};
    };

    using PackStatus = MpakPackAllStatus<1023, 34, 65>;

    /** Compresses length bytes of input into output and returns the number of
        bytes written.

        output must hold storedFormSize (length) bytes: length + 3 + the number
        of LEB128 bytes of length (16390 for a 16384-byte image). Nothing is
        written beyond that, and the result is never larger: when the
        compressed form would be longer than the stored form, the stored form
        is written instead. input and output must not overlap. Matches are
        coded with D 0..1022 and lengths 3..34, runs with lengths 3..65.
    */
    std::size_t compress_inplace_all (const std::uint8_t* input, std::size_t length, std::uint8_t* output) noexcept;

    /** The same compression, driven by the step-by-step MpakPackAllStatus at
        every input position: the definition of the tokens chosen, which
        compress_inplace_all must reproduce byte for byte. Far slower. */
    std::size_t compress_stepwise (const std::uint8_t* input, std::size_t length, std::uint8_t* output) noexcept;
} // namespace details
} // namespace mpak
