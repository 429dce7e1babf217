#include "model/mpak.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace mpak::details
{
// ---------------------------------------------------------------------------
// Match tracking

template <int kDistances, int kLookAhead>
MpakPackSequencesStatus<kDistances, kLookAhead>::MpakPackSequencesStatus (const std::uint8_t* in, std::size_t n) noexcept
    : input (in)
    , length (n)
    , lookAhead (static_cast<std::uint8_t> (std::min<std::size_t> (n, kLookAhead)))
{
}

template <int kDistances, int kLookAhead>
void MpakPackSequencesStatus<kDistances, kLookAhead>::AddLongMatch() noexcept
{
    if (longMatchCount < kLongMatches)
        LongMatch (longMatchCount++) = 0;
}

template <int kDistances, int kLookAhead>
void MpakPackSequencesStatus<kDistances, kLookAhead>::RecycleFirstEntry() noexcept
{
    // The entry of the position just left becomes the entry of P + kLookAhead - 1.
    tokens[static_cast<std::size_t> (tokenBase)] = {};
    tokenBase = (tokenBase + 1) % kLookAhead;
}

template <int kDistances, int kLookAhead>
void MpakPackSequencesStatus<kDistances, kLookAhead>::UpdateShortMatches (std::size_t r) noexcept
{
    const auto previous = input[r];
    for (int k = 0; k < lookAhead; ++k)
    {
        auto& l = shortMatchLengths[static_cast<std::size_t> (k)];
        l = input[r + static_cast<std::size_t> (k) + 1] == previous
                ? static_cast<std::uint8_t> (std::min<int> (l, k) + 1)
                : std::uint8_t { 0 };
    }
}

template <int kDistances, int kLookAhead>
void MpakPackSequencesStatus<kDistances, kLookAhead>::Offer (int offset, std::uint8_t len, std::uint16_t distance) noexcept
{
    auto& entry = Entry (offset);
    if (len > entry.length || (len == entry.length && distance < entry.distance))
        entry = { TokenEntry::match, len, distance };
}

template <int kDistances, int kLookAhead>
void MpakPackSequencesStatus<kDistances, kLookAhead>::UpdateBestMatches() noexcept
{
    const int n = lookAhead;

    for (int k = 2; k < n; ++k)
    {
        const int b = shortMatchLengths[static_cast<std::size_t> (k)];
        if (b >= 3)
            Offer (k + 1 - b, static_cast<std::uint8_t> (b), static_cast<std::uint16_t> (k + 1 - b));
    }

    const int count = longMatchCount;
    const std::uint8_t* lengths = longMatchLengths.data() + (kLongMatches - count); // lengths[i] is j = count - 1 - i

    auto offerLong = [&] (int i)
    {
        const int b = lengths[i];
        const int d = n + 1 + (count - 1 - i) - b;
        if (d <= kDistances - 1)
            Offer (n - b, static_cast<std::uint8_t> (b), static_cast<std::uint16_t> (d));
    };

    // Eight lengths at a time: as no length exceeds 34, adding 125 to each
    // byte sets its top bit exactly when the length is 3 or more, without a
    // carry into the next byte. Most words have no such length.
    static_assert (kLookAhead <= 130, "a length plus 125 must stay below 256");
    constexpr std::uint64_t kAdd = 0x7D7D7D7D7D7D7D7Dull;
    constexpr std::uint64_t kTop = 0x8080808080808080ull;
    int i = 0;

    for (; i + 8 <= count; i += 8)
    {
        std::uint64_t word;
        std::memcpy (&word, lengths + i, sizeof (word));
        auto flags = (word + kAdd) & kTop;

        while (flags != 0)
        {
            const int byte = std::countr_zero (flags) >> 3;
            offerLong (i + (std::endian::native == std::endian::little ? byte : 7 - byte));
            flags &= flags - 1;
        }
    }

    for (; i < count; ++i)
        if (lengths[i] >= 3)
            offerLong (i);
}

template <int kDistances, int kLookAhead>
void MpakPackSequencesStatus<kDistances, kLookAhead>::ShrinkLengthIncrementIndex() noexcept
{
    const auto r = position;
    position = r + 1;
    const int m = lookAhead - 1;
    lookAhead = static_cast<std::uint8_t> (m);
    RecycleFirstEntry();

    // The last look-ahead position stays on the last input byte, so each long
    // match keeps its distance by moving one index up.
    for (int j = m; j < longMatchCount; ++j)
        LongMatch (j) = 0;

    for (int j = std::min<int> (m, longMatchCount) - 1; j >= 1; --j)
        LongMatch (j) = static_cast<std::uint8_t> (std::min<int> (m - 1 - j, LongMatch (j - 1)));

    if (longMatchCount > 0)
        LongMatch (0) = static_cast<std::uint8_t> (std::min<int> (shortMatchLengths[static_cast<std::size_t> (m)], m - 1));

    UpdateShortMatches (r);
}

// ---------------------------------------------------------------------------
// Runs and stepping

template <int kDistances, int kLookAhead, int kMaxRun>
MpakPackAllStatus<kDistances, kLookAhead, kMaxRun>::MpakPackAllStatus (const std::uint8_t* in, std::size_t n) noexcept
    : Base (in, n)
{
    if (n == 0)
        return;

    const auto primed = std::min<std::size_t> (n, kMaxRun);
    int run = 1;

    for (std::size_t k = 1; k < primed; ++k)
    {
        run = in[k] == in[k - 1] ? std::min (run + 1, kMaxRun) : 1;

        if (run < 3)
            continue;

        for (int j = run; j >= 3; --j)
        {
            const auto start = k + 1 - static_cast<std::size_t> (j);

            if (start < static_cast<std::size_t> (kLookAhead))
            {
                auto& entry = this->Entry (static_cast<int> (start));
                if (j >= entry.length)
                    entry = { TokenEntry::run, static_cast<std::uint8_t> (j), 0 };
            }
            else
            {
                auto& pending = Pending (start);
                pending = std::max (pending, static_cast<std::uint8_t> (j));
            }
        }
    }

    runByte = in[primed - 1];
    runLength = run;
}

template <int kDistances, int kLookAhead, int kMaxRun>
void MpakPackAllStatus<kDistances, kLookAhead, kMaxRun>::RecordRunTails (std::size_t end, int runLen) noexcept
{
    // Every tail of the run ending at end, from the whole run down to 3 bytes.
    const auto p = this->position;

    for (int j = runLen; j >= 3; --j)
    {
        const auto start = end + 1 - static_cast<std::size_t> (j);

        if (start <= p + kLookAhead - 1)
        {
            auto& entry = this->Entry (static_cast<int> (start - p));
            if (j >= entry.length)
                entry = { TokenEntry::run, static_cast<std::uint8_t> (j), 0 };
        }
        else
        {
            auto& pending = Pending (start);
            pending = std::max (pending, static_cast<std::uint8_t> (j));
        }
    }
}

template <int kDistances, int kLookAhead, int kMaxRun>
void MpakPackAllStatus<kDistances, kLookAhead, kMaxRun>::ComputeNewRepeated() noexcept
{
    const auto p = this->position;
    const auto n = this->length;

    if (p + kLookAhead >= n)
        return;

    // The pending run of the position that has just entered the token table.
    const auto entering = p + kLookAhead - 1;
    auto& pending = Pending (entering);
    this->Entry (kLookAhead - 1) = { TokenEntry::run, pending, 0 };
    pending = 0;

    if (p + kMaxRun > n)
        return;

    const auto newest = p + kMaxRun - 1;
    const auto byte = this->input[newest];

    if (byte != runByte)
    {
        runByte = byte;
        runLength = 1;
        return;
    }

    runLength = std::min (runLength + 1, kMaxRun);
    if (runLength >= 3)
        RecordRunTails (newest, runLength);
}

template <int kDistances, int kLookAhead, int kMaxRun>
void MpakPackAllStatus<kDistances, kLookAhead, kMaxRun>::Next() noexcept
{
    const auto p = this->position;
    const auto n = this->length;

    if (p + 1 >= n)
        return;

    if (p + this->lookAhead < n)
    {
        const auto r = p;
        const std::size_t la = this->lookAhead;

        if (r > 0)
            this->AddLongMatch();

        this->position = r + 1;
        this->RecycleFirstEntry();
        this->UpdateShortMatches (r);

        // The bytes r - count .. r - 1 against the lengths of distances
        // count - 1 .. 0, both forward: this loop is where the compressor
        // spends most of its time, and written so it vectorises.
        const auto newest = this->input[r + la];
        const auto cap = static_cast<std::uint8_t> (la);
        const int count = this->longMatchCount;
        const std::uint8_t* source = this->input + (r - static_cast<std::size_t> (count));
        std::uint8_t* lengths = this->longMatchLengths.data() + (Base::kLongMatches - count);

        for (int i = 0; i < count; ++i)
        {
            auto grown = static_cast<std::uint8_t> (lengths[i] + 1);
            grown = grown > cap ? cap : grown;
            lengths[i] = source[i] == newest ? grown : std::uint8_t { 0 };
        }

        ComputeNewRepeated();
        this->UpdateBestMatches();
        return;
    }

    this->AddLongMatch();
    this->ShrinkLengthIncrementIndex();

    const int m = this->lookAhead;
    if (m > 2)
    {
        for (int k = 0; k < m; ++k)
        {
            auto& entry = this->Entry (k);
            if (entry.length > m)
                entry.length = static_cast<std::uint8_t> (m);
        }
    }
    else
    {
        for (int k = 0; k < m; ++k)
        {
            auto& entry = this->Entry (k);
            if (entry.length > m)
                entry = {};
        }
    }

    this->UpdateBestMatches();
}

template class MpakPackSequencesStatus<1023, 34>;
template class MpakPackAllStatus<1023, 34, 65>;

// ---------------------------------------------------------------------------
// Output

namespace
{
    /** Token stream growing forward from the header, literal stream growing
        backward from the end of the buffer, both inside the stored-form size. */
    class SplitWriter final
    {
    public:
        SplitWriter (std::uint8_t* out, std::size_t tokenStart, std::size_t bufferSize) noexcept
            : buffer (out)
            , tokenEnd (tokenStart)
            , literalStart (bufferSize)
            , end (bufferSize)
        {
        }

        bool Fits (std::size_t tokenBytes, std::size_t literalBytes) const noexcept
        {
            return tokenBytes + literalBytes <= literalStart - tokenEnd;
        }

        void Token (std::uint8_t b) noexcept { buffer[tokenEnd++] = b; }
        void Literal (std::uint8_t b) noexcept { buffer[--literalStart] = b; }

        /** Writes the terminator and moves the literals behind it in forward
            order; returns the stream's length. The terminator must fit. */
        std::size_t Finish() noexcept
        {
            buffer[tokenEnd] = 0;
            std::reverse (buffer + literalStart, buffer + end);
            const auto count = end - literalStart;
            std::memmove (buffer + tokenEnd + 1, buffer + literalStart, count);
            return tokenEnd + 1 + count;
        }

    private:
        std::uint8_t* buffer;
        std::size_t tokenEnd;
        std::size_t literalStart;
        std::size_t end;
    };

    std::size_t writeHeader (std::size_t n, std::uint8_t* out) noexcept
    {
        out[0] = 0xCF;
        out[1] = 0x00;
        std::size_t pos = 2;
        do
        {
            auto group = static_cast<std::uint8_t> (n & 0x7Fu);
            n >>= 7;
            if (n != 0)
                group |= 0x80u;
            out[pos++] = group;
        } while (n != 0);
        return pos;
    }

    std::size_t writeStoredForm (const std::uint8_t* input, std::size_t n, std::uint8_t* out) noexcept
    {
        auto pos = writeHeader (n, out);
        out[pos++] = 0x00;
        if (n > 0)
            std::memcpy (out + pos, input, n);
        return pos + n;
    }

    /** Length of the common prefix of a and b, at most limit bytes. */
    inline int commonPrefix (const std::uint8_t* a, const std::uint8_t* b, int limit) noexcept
    {
        int i = 0;
        for (; i + 8 <= limit; i += 8)
        {
            std::uint64_t x, y;
            std::memcpy (&x, a + i, 8);
            std::memcpy (&y, b + i, 8);
            if (const auto diff = x ^ y; diff != 0)
            {
                const int same = std::endian::native == std::endian::little ? std::countr_zero (diff) >> 3
                                                                            : std::countl_zero (diff) >> 3;
                return i + same;
            }
        }
        while (i < limit && a[i] == b[i])
            ++i;
        return i;
    }

    /** The token that the step-by-step state holds for a start position when
        the coder reaches it, computed from the input alone for just the
        positions the coder stops at.

        At start s, with R the run of equal bytes there (at most 65) and, for
        every distance d, f the forward match length and cap = min (d, 34):
        distance d offers min (f, cap) with D = d - min (f, cap), except that
        a match that also holds one byte to the left of s (which the state saw
        starting earlier) only counts when f reaches cap. The longest offer
        wins, then the smallest D, and a run wins a tie. In the last positions
        the state's shrinking look-ahead re-offers matches that end on the
        last byte: one of b = N - s bytes at every distance d with d - b even,
        b + 2 <= d <= 2 * m - b (m the first shrunken look-ahead), wherever
        it holds one byte to the left as well.

        Candidates come from chains of 3-byte hashes over the last 1056
        positions, nearest first, so the first one that reaches the longest
        possible length has the smallest D. */
    class FastTokens final
    {
    public:
        FastTokens (const std::uint8_t* in, std::size_t n) noexcept
            : input (in)
            , length (n)
            , firstShrunk (static_cast<int> (std::min<std::size_t> (n, kMaxMatch)) - 1)
        {
            // Larger inputs get more hash buckets, so that the chains hold
            // fewer strangers; small ones clear few.
            hashBits = std::clamp (static_cast<int> (std::bit_width (n)), kMinHashBits, kMaxHashBits);
            std::fill_n (head.begin(), std::size_t { 1 } << hashBits, 0u);
        }

        TokenEntry At (std::size_t s) noexcept
        {
            Insert (s);

            const auto remaining = length - s;
            const int longest = static_cast<int> (std::min<std::size_t> (remaining, kMaxMatch));
            const auto* here = input + s;

            const int runLimit = static_cast<int> (std::min<std::size_t> (remaining, kMaxRun));
            int run = 1;
            while (run < runLimit && here[run] == here[0])
                ++run;

            if (run >= 3 && run >= longest)
                return { TokenEntry::run, static_cast<std::uint8_t> (run), 0 };

            int bestLength = 0;
            int bestD = 0;

            if (remaining >= 3)
            {
                for (auto link = head[Hash (s)]; link != 0; link = chain[(link - 1) & kChainMask])
                {
                    const auto candidate = link - 1;
                    const auto d = s - candidate;
                    if (d > kMaxDistance)
                        break;
                    if (d < 3)
                        continue;

                    const int cap = d < kMaxMatch ? static_cast<int> (d) : kMaxMatch;
                    const int limit = std::min (cap, longest);

                    // Only a longer match can win, and it must hold the
                    // byte just past the best so far.
                    if (limit <= bestLength || input[candidate + static_cast<std::size_t> (bestLength)] != here[bestLength])
                        continue;

                    const int f = commonPrefix (here, input + candidate, limit);
                    if (f < 3 || f <= bestLength)
                        continue;
                    if (f < cap && candidate > 0 && input[candidate - 1] == here[-1])
                        continue;
                    if (d - static_cast<std::size_t> (f) > kMaxD)
                        continue;

                    bestLength = f;
                    bestD = static_cast<int> (d) - f;
                    if (f == longest)
                        break;
                }

                FinalOffers (s, bestLength, bestD);
            }

            if (run >= 3 && run >= bestLength)
                return { TokenEntry::run, static_cast<std::uint8_t> (run), 0 };
            if (bestLength >= 3)
                return { TokenEntry::match, static_cast<std::uint8_t> (bestLength), static_cast<std::uint16_t> (bestD) };
            return {};
        }

    private:
        static constexpr int kMaxMatch = 34;
        static constexpr int kMaxRun = 65;
        static constexpr std::size_t kMaxD = 1022;
        static constexpr std::size_t kMaxDistance = kMaxD + kMaxMatch;
        static constexpr int kMinHashBits = 10;
        static constexpr int kMaxHashBits = 15;
        static constexpr std::size_t kChainMask = 2047;
        static_assert (kChainMask + 1 > kMaxDistance, "a chain link must outlive the window");

        std::uint32_t Hash (std::size_t p) const noexcept
        {
            const std::uint32_t v = input[p] | (input[p + 1] << 8) | (input[p + 2] << 16);
            return (v * 2654435761u) >> (32 - hashBits);
        }

        /** Enters every position before s that starts three bytes. */
        void Insert (std::size_t s) noexcept
        {
            const auto last = std::min (s, length - 2);
            for (; inserted < last; ++inserted)
            {
                auto& first = head[Hash (inserted)];
                chain[inserted & kChainMask] = first;
                first = static_cast<std::uint32_t> (inserted + 1);
            }
        }

        /** The matches to the last byte that the shrinking look-ahead offers
            at s, when they beat the best so far. */
        void FinalOffers (std::size_t s, int& bestLength, int& bestD) const noexcept
        {
            const int b = static_cast<int> (length - s);
            if (b > firstShrunk - 1 || b < bestLength)
                return;

            const auto* here = input + s;
            const int farthest = std::min (2 * firstShrunk - b, static_cast<int> (s) - 1);

            for (int d = b + 2; d <= farthest; d += 2)
            {
                if (b == bestLength && d - b >= bestD)
                    return;
                if (here[-1] == here[-1 - d] && commonPrefix (here, here - d, b) == b)
                {
                    bestLength = b;
                    bestD = d - b;
                    return;
                }
            }
        }

        const std::uint8_t* input;
        std::size_t length;
        int firstShrunk;
        std::size_t inserted = 0;
        int hashBits = kMinHashBits;
        std::array<std::uint32_t, std::size_t { 1 } << kMaxHashBits> head;
        std::array<std::uint32_t, kChainMask + 1> chain;
    };

    /** The token of every start position, read off the step-by-step state:
        the table entry of P once the state has stepped to P. */
    class SteppedTokens final
    {
    public:
        SteppedTokens (const std::uint8_t* input, std::size_t n) noexcept
            : status (input, n)
        {
        }

        TokenEntry At (std::size_t p) noexcept
        {
            while (status.Position() < p)
                status.Next();
            return status.Entry (0);
        }

    private:
        PackStatus status;
    };

    /** Codes the whole input with the tokens that source gives for the
        positions the coder stops at, in increasing order; false as soon as a
        piece no longer fits, which means the compressed form would be longer
        than the stored form. */
    template <typename TokenSource>
    bool codeTokens (const std::uint8_t* input, std::size_t n, SplitWriter& out) noexcept
    {
        auto tail = [&] (std::size_t from)
        {
            if (! out.Fits (0, n - from))
                return false;
            for (auto i = from; i < n; ++i)
                out.Literal (input[i]);
            return true;
        };

        if (n < 2)
            return tail (0);

        TokenSource tokens (input, n);
        std::size_t pending = 0;
        std::size_t p = 0;

        for (;;)
        {
            const auto entry = tokens.At (p);

            if (entry.length >= 3)
            {
                if (pending > 0)
                {
                    if (! out.Fits ((pending + 63) / 64, pending))
                        return false;

                    for (auto first = p - pending; first < p;)
                    {
                        const auto count = std::min<std::size_t> (p - first, 64);
                        out.Token (static_cast<std::uint8_t> (0x40u | (count - 1)));
                        for (std::size_t i = 0; i < count; ++i)
                            out.Literal (input[first + i]);
                        first += count;
                    }
                    pending = 0;
                }

                if (entry.kind == TokenEntry::match)
                {
                    if (! out.Fits (2, 0))
                        return false;
                    out.Token (static_cast<std::uint8_t> (0x80u | (entry.distance >> 3)));
                    out.Token (static_cast<std::uint8_t> (((entry.distance & 7u) << 5) | (entry.length - 3u)));
                }
                else
                {
                    if (! out.Fits (1, 1))
                        return false;
                    out.Token (static_cast<std::uint8_t> (entry.length - 2u));
                    out.Literal (input[p]);
                }

                p += entry.length;

                if (p + 1 >= n)
                    return tail (p);

                continue;
            }

            ++p;
            ++pending;

            if (p + 1 >= n)
                return tail (p - pending);
        }
    }

    template <typename TokenSource>
    std::size_t compressWith (const std::uint8_t* input, std::size_t length, std::uint8_t* output) noexcept
    {
        const auto headerSize = writeHeader (length, output);
        SplitWriter writer (output, headerSize, storedFormSize (length));

        if (codeTokens<TokenSource> (input, length, writer) && writer.Fits (1, 0))
            return writer.Finish();

        return writeStoredForm (input, length, output);
    }
} // namespace

std::size_t compress_inplace_all (const std::uint8_t* input, std::size_t length, std::uint8_t* output) noexcept
{
    return compressWith<FastTokens> (input, length, output);
}

std::size_t compress_stepwise (const std::uint8_t* input, std::size_t length, std::uint8_t* output) noexcept
{
    return compressWith<SteppedTokens> (input, length, output);
}
} // namespace mpak::details
