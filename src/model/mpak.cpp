/*
 * Decodes a byte stream made of a two-byte magic, a LEB128 decoded size, tokens closed by a zero
 * byte, and then the literal bytes those tokens consume. Tokens and literals are read in parallel,
 * so decompress and OnlineDecompressor first scan for the terminator to learn where the literals
 * begin. decompress fills the caller's buffer in one call, OnlineDecompressor delivers one token's
 * run at a time through a sliding window, and the decoders in details produce one byte per call.
 * Output that the tokens leave uncovered comes from the leftover literals.
 */
#include "model/mpak.h"

#include <algorithm>
#include <cstring>

namespace mpak
{
namespace
{
    constexpr std::uint8_t kMagic0 = 0xCF;
    constexpr std::uint8_t kMagic1 = 0x00;

    // Starts out as a failure. When valid is set, size is at most the given capacity and
    // tokenStart is at least 3: two magic bytes and one size byte.
    struct Header
    {
        bool valid = false;
        std::size_t size = 0;
        std::size_t tokenStart = 0;
    };

    /** Checks the magic and reads the LEB128 size. Fails as soon as the
        running value passes capacity, when the size bytes run past the input,
        or when the value would not fit in 64 bits (so at most ten bytes are
        read). */
    Header readHeader (const std::uint8_t* input, std::size_t inputSize, std::size_t capacity) noexcept
    {
        Header header;
        if (input == nullptr || inputSize < 2 || input[0] != kMagic0 || input[1] != kMagic1)
            return header;

        std::uint64_t value = 0;
        unsigned shift = 0;
        std::size_t pos = 2;

        for (;;)
        {
            if (pos >= inputSize)
                return header;

            // Seven bits per byte, lowest group first: AC 02 gives 44, then 2 << 7 = 256, together
            // 300.
            const auto byte = input[pos++];
            const std::uint64_t group = byte & 0x7Fu;

            if (group != 0)
            {
                // Shifting there and back exposes lost bits: at shift 63 a group of 1 survives,
                // but 2 comes back as 0 and is refused.
                if (((group << shift) >> shift) != group)
                    return header;
                value |= group << shift;
            }

            if (value > capacity)
                return header;

            if ((byte & 0x80u) == 0)
                break;

            shift += 7;
            if (shift >= 64)
                return header;
        }

        header.valid = true;
        header.size = static_cast<std::size_t> (value);
        header.tokenStart = pos;
        return header;
    }

    // Nonzero tokens below 0x40 fit neither predicate and repeat one literal 3 to 65 times. Zero,
    // the terminator, fits neither as well, so it has to be ruled out first.
    constexpr bool isMatch (std::uint8_t t) noexcept { return (t & 0x80u) != 0; }
    constexpr bool isLiteralRun (std::uint8_t t) noexcept { return (t & 0xC0u) == 0x40u; }

    constexpr std::size_t matchLength (std::uint8_t b) noexcept { return (b & 0x1Fu) + 3u; }
    // Gap between the end of the source and the write position, 0 to 1023; callers add the length.
    // With t = 0x81 and b = 0x20 the gap is 8 + 1 = 9 and the length 3, so the copy starts 12
    // bytes back.
    constexpr std::size_t matchDistance (std::uint8_t t, std::uint8_t b) noexcept
    {
        return (static_cast<std::size_t> (t & 0x7Fu) << 3) | (b >> 5);
    }
} // namespace

// Returns the decoded size, or 0 on failure; a stream of size zero gives 0 too. A failure midway
// leaves the bytes already written in output.
std::size_t decompress (const std::uint8_t* input, std::size_t inputSize, std::uint8_t* output, std::size_t capacity) noexcept
{
    const auto header = readHeader (input, inputSize, capacity);
    if (! header.valid)
        return 0;

    const auto size = header.size;

    // Find the terminator, refusing a token stream that wanders further from
    // the start than the decoded size could justify.
    auto terminator = header.tokenStart;
    for (;;)
    {
        if (terminator >= inputSize)
            return 0;

        const auto t = input[terminator];
        if (t == 0)
            break;

        // tokenStart is at least 3, so this subtraction cannot wrap.
        if (terminator - 3 > size)
            return 0;

        // The second byte of a match may be zero and would pass for the terminator if it were not
        // stepped over.
        terminator += isMatch (t) ? 2 : 1;
    }

    auto literal = terminator + 1;
    std::size_t produced = 0;

    for (auto token = header.tokenStart; token < terminator && produced < size;)
    {
        const auto t = input[token];
        const auto rest = size - produced;

        if (isMatch (t))
        {
            const auto b = input[token + 1];
            const auto length = matchLength (b);
            const auto back = matchDistance (t, b) + length;

            // back includes the length, so the source ends at or before the write position and
            // memcpy never sees overlapping ranges.
            if (back > produced || rest < length)
                return 0;

            std::memcpy (output + produced, output + produced - back, length);
            produced += length;
            token += 2;
        }
        else if (isLiteralRun (t))
        {
            const std::size_t count = (t & 0x3Fu) + 1u;

            // literal starts no higher than inputSize and advances only after a check, so the
            // subtraction cannot wrap.
            if (rest < count || inputSize - literal < count)
                return 0;

            std::memcpy (output + produced, input + literal, count);
            literal += count;
            produced += count;
            ++token;
        }
        else
        {
            const std::size_t count = t + 2u;

            if (rest < count || literal >= inputSize)
                return 0;

            std::memset (output + produced, input[literal], count);
            ++literal;
            produced += count;
            ++token;
        }
    }

    const auto tail = size - produced;
    if (literal > inputSize || inputSize - literal < tail)
        return 0;

    if (tail > 0)
        std::memcpy (output + produced, input + literal, tail);

    return size;
}

namespace details
{
    // Running out yields 0 and sets exhausted, which tells missing input from a real zero byte.
    std::uint8_t LiteralCursor::Take() noexcept
    {
        if (next == nullptr || next >= end)
        {
            exhausted = true;
            return 0;
        }
        return *next++;
    }

    // Takes its literal on construction, so decoders sharing a cursor must be created in token
    // order.
    RSL_Decoder::RSL_Decoder (std::uint8_t c, LiteralCursor& literals) noexcept
        : count (c)
        , value (literals.Take())
    {
    }

    std::uint8_t RSL_Decoder::GetNext()
    {
        if (count == 0)
            return 0;
        --count;
        return value;
    }

    ERL_Decoder::ERL_Decoder (std::uint8_t c, LiteralCursor& l) noexcept
        : count (c)
        , literals (l)
    {
    }

    // Takes one literal per call; an undrained run would leave its literals to the next decoder.
    std::uint8_t ERL_Decoder::GetNext()
    {
        if (count == 0)
            return 0;
        --count;
        return literals.Take();
    }

    LSM_Decoder::LSM_Decoder (std::uint8_t c, std::int16_t o, const MediumShiftingArray& h) noexcept
        : count (c)
        , offset (o)
        , history (h)
    {
    }

    // The offset is fixed and nothing is appended here, so the run moves through its source only
    // as history advances between calls.
    std::uint8_t LSM_Decoder::GetNext()
    {
        if (count == 0)
            return 0;
        --count;
        return history.Get (offset);
    }

    Tail_Decoder::Tail_Decoder (LiteralCursor& l) noexcept
        : literals (l)
    {
    }

    // Has no count, so the caller must stop at the decoded size.
    std::uint8_t Tail_Decoder::GetNext() { return literals.Take(); }

    // Moves the cursor past the token it decodes, but leaves it on the terminator, so later calls
    // give a Tail_Decoder again.
    std::unique_ptr<Decoder_Base> OnlineTokenDecoder (const std::uint8_t*& tokenCursor,
                                                      LiteralCursor& literals,
                                                      const MediumShiftingArray& history)
    {
        const auto t = *tokenCursor;

        if (t == 0)
            return std::make_unique<Tail_Decoder> (literals);

        if (isMatch (t))
        {
            const auto b = tokenCursor[1];
            tokenCursor += 2;
            const auto length = static_cast<int> (matchLength (b));
            // One byte back is offset 0, so 12 back is -11. The furthest, 1023 + 34 = 1057, gives
            // -1056 and fits 16 bits.
            const auto back = static_cast<int> (matchDistance (t, b)) + length;
            return std::make_unique<LSM_Decoder> (static_cast<std::uint8_t> (length),
                                                  static_cast<std::int16_t> (1 - back),
                                                  history);
        }

        ++tokenCursor;

        if (isLiteralRun (t))
            return std::make_unique<ERL_Decoder> (static_cast<std::uint8_t> ((t & 0x3Fu) + 1u), literals);

        return std::make_unique<RSL_Decoder> (static_cast<std::uint8_t> (t + 2u), literals);
    }
} // namespace details

// Stores pointers into input, which must therefore outlive the object. A malformed stream sets
// done, while size keeps the header's value if only the terminator scan fails.
OnlineDecompressor::OnlineDecompressor (const std::uint8_t* input, std::size_t inputSize, std::size_t capacity)
{
    const auto header = readHeader (input, inputSize, capacity);
    if (header.valid)
        size = header.size;

    bool valid = header.valid;

    if (valid && size > 0)
    {
        auto terminator = header.tokenStart;
        for (;;)
        {
            if (terminator >= inputSize)
            {
                valid = false;
                break;
            }

            const auto t = input[terminator];
            if (t == 0)
                break;

            if (terminator > capacity)
            {
                valid = false;
                break;
            }

            terminator += isMatch (t) ? 2 : 1;
        }

        if (valid)
        {
            tokenCursor = input + header.tokenStart;
            literals.next = input + terminator + 1;
            literals.end = input + inputSize;
        }
    }

    remaining = size;
    done = size == 0 || ! valid;
    // Matches reaching into history that was not yet decoded find zeros instead of leftover
    // memory.
    std::memset (window.data(), 0, kHistory);
}

OnlineDecompressor::~OnlineDecompressor() = default;

// Decodes the next run and returns its first byte with bit 8 set, so a zero byte gives 0x100 and 0
// means the end. The rest lies between cursor and cursorEnd and must be read before the next call,
// which replaces both.
std::uint16_t OnlineDecompressor::StartToken() noexcept
{
    if (done || remaining == 0)
        return 0;

    // The previous run was cut short: with 4 literals left for a run of 10, those 4 are delivered
    // and the stream ends here.
    if (literalsRunOut)
    {
        done = true;
        return 0;
    }

    const auto available = static_cast<std::size_t> (literals.end - literals.next);
    const auto t = *tokenCursor;

    // Cuts a count of literal bytes to those the input holds; false when it
    // holds none, which ends the stream.
    auto cutToAvailable = [&] (std::size_t& count)
    {
        if (available >= count)
            return true;
        count = available;
        literalsRunOut = true;
        done = count == 0;
        return ! done;
    };

    if (t == 0)
    {
        // The tail: every further byte is a literal, and the cursor stays on
        // the terminator.
        auto count = remaining;
        if (! cutToAvailable (count))
            return 0;

        // Served straight from input without filling the window, since no match can follow the
        // terminator.
        cursor = literals.next;
        cursorEnd = cursor + count;
        literals.next += count;
        remaining -= count;
        return static_cast<std::uint16_t> (0x100u | *cursor++);
    }

    // 65 is the longest run a token can produce. Sliding keeps the last kHistory bytes, which must
    // cover the furthest match, 1057 bytes back.
    if (windowEnd + 65 > kWindow)
    {
        std::memmove (window.data(), window.data() + windowEnd - kHistory, kHistory);
        windowEnd = kHistory;
    }

    auto* out = window.data() + windowEnd;
    std::size_t count = 0;

    if (isMatch (t))
    {
        const auto b = tokenCursor[1];
        tokenCursor += 2;
        // Uses the full length even when count is cut to remaining; otherwise the source start
        // would shift.
        const auto back = matchDistance (t, b) + matchLength (b);
        count = std::min (matchLength (b), remaining);
        std::memcpy (out, out - back, count);
    }
    else if (isLiteralRun (t))
    {
        ++tokenCursor;
        count = std::min<std::size_t> ((t & 0x3Fu) + 1u, remaining);
        if (! cutToAvailable (count))
            return 0;
        std::memcpy (out, literals.next, count);
        literals.next += count;
    }
    else
    {
        ++tokenCursor;
        if (available == 0)
        {
            done = true;
            return 0;
        }
        count = std::min<std::size_t> (t + 2u, remaining);
        std::memset (out, *literals.next++, count);
    }

    windowEnd += count;
    remaining -= count;
    cursor = out;
    cursorEnd = out + count;
    return static_cast<std::uint16_t> (0x100u | *cursor++);
}

} // namespace mpak
