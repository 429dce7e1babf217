// The hash-chain compressor must emit exactly the bytes of the step-by-step
// coder that defines the token choice, on every kind of input: random bytes
// over small and full alphabets, periodic data at every period the window can
// reach and beyond it, runs around the length limits, and real layout images
// with damage done to them.
#include "model/mpak.h"
#include "support/SampleRecords.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace mpak_compressor_equivalence_tests
{
using Bytes = std::vector<std::uint8_t>;

/** True when both coders give the same stream; reports the first few that
    differ with the input's size and what made it. */
bool sameStream (const Bytes& input, const std::string& what)
{
    const auto bound = mpak::details::storedFormSize (input.size());
    Bytes fast (bound), stepwise (bound);
    fast.resize (mpak::details::compress_inplace_all (input.data(), input.size(), fast.data()));
    stepwise.resize (mpak::details::compress_stepwise (input.data(), input.size(), stepwise.data()));

    if (fast == stepwise)
        return true;

    ADD_FAILURE() << what << " (" << input.size() << " bytes): streams differ";
    return false;
}

Bytes randomBytes (std::size_t n, std::mt19937& rng, unsigned alphabet)
{
    Bytes out (n);
    for (auto& b : out)
        b = static_cast<std::uint8_t> (rng() % alphabet);
    return out;
}

/** Stops a family after a few reported differences. */
struct FailureBudget
{
    int left = 5;
    bool check (const Bytes& input, const std::string& what) { return sameStream (input, what) || --left > 0; }
};

TEST (MpakCompressor, FastCoderMatchesStepwiseCoderAtEverySizeUpTo600)
{
    std::mt19937 rng (11);
    FailureBudget budget;
    for (std::size_t n = 0; n <= 600; ++n)
        for (unsigned alphabet : { 2u, 4u, 256u })
            if (! budget.check (randomBytes (n, rng, alphabet), "random, alphabet " + std::to_string (alphabet)))
                return;
}

TEST (MpakCompressor, FastCoderMatchesStepwiseCoderOnEveryPeriodUpTo1200)
{
    // Each block repeats once in full and then in part, so that the distance
    // of the repeat is available both inside the window and at its edge.
    std::mt19937 rng (12);
    FailureBudget budget;
    for (std::size_t period = 1; period <= 1200; ++period)
    {
        const auto block = randomBytes (period, rng, period % 3 == 0 ? 4u : 256u);
        Bytes input;
        const auto n = period + 40 + rng() % 40;
        while (input.size() < n)
            input.insert (input.end(), block.begin(), block.end());
        input.resize (n);
        if (! budget.check (input, "period " + std::to_string (period)))
            return;
    }
}

TEST (MpakCompressor, FastCoderMatchesStepwiseCoderOnRunsAndCopies)
{
    std::mt19937 rng (13);
    FailureBudget budget;

    // Runs of every length up to 140 between other bytes, and at the end.
    for (std::size_t length = 1; length <= 140; ++length)
    {
        Bytes input = randomBytes (rng() % 50, rng, 256);
        input.insert (input.end(), length, 0x55);
        auto after = input;
        after.push_back (0x56);
        if (! budget.check (input, "run at the end " + std::to_string (length))
            || ! budget.check (after, "run before one byte " + std::to_string (length)))
            return;
    }

    // Runs, fresh bytes and copies from anywhere in or beyond the window.
    for (int t = 0; t < 150; ++t)
    {
        Bytes input;
        const auto n = rng() % 2500;
        while (input.size() < n)
        {
            switch (rng() % 4)
            {
                case 0:
                    input.insert (input.end(), rng() % 90, static_cast<std::uint8_t> (rng() % 3));
                    break;
                case 1:
                    for (auto k = rng() % 20; k > 0; --k)
                        input.push_back (static_cast<std::uint8_t> (rng()));
                    break;
                default:
                    if (input.size() < 8)
                    {
                        input.push_back (static_cast<std::uint8_t> (rng() % 4));
                        break;
                    }
                    const auto distance = 1 + rng() % std::min<std::size_t> (input.size(), 1100);
                    const auto start = input.size() - distance;
                    for (std::size_t i = 0, length = rng() % 60; i < length; ++i)
                        input.push_back (input[start + i]);
                    if (rng() % 2 == 0)
                        input.push_back (static_cast<std::uint8_t> (rng()));
            }
        }
        if (! budget.check (input, "mixed " + std::to_string (t)))
            return;
    }
}

TEST (MpakCompressor, FastCoderMatchesStepwiseCoderOnLayoutImagesAndTheirMutations)
{
    using namespace samples;
    std::mt19937 rng (14);
    FailureBudget budget;

    const std::vector<Bytes> images { imageOf (layoutOf (0, 0)),
                                      imageOf (layoutOf (2, 12)),
                                      imageOf (layoutOf (3, 30, 5)),
                                      imageOf (layoutOf (16, 238)) };

    for (std::size_t i = 0; i < images.size(); ++i)
    {
        const auto& image = images[i];
        if (! budget.check (image, "layout image " + std::to_string (i)))
            return;

        if (image.size() > 4000)
            continue;

        for (int m = 0; m < 12; ++m)
        {
            auto mutated = image;
            for (auto k = 1 + rng() % 8; k > 0; --k)
            {
                const auto at = rng() % mutated.size();
                switch (rng() % 3)
                {
                    case 0:
                        mutated[at] = static_cast<std::uint8_t> (rng());
                        break;
                    case 1:
                        mutated.erase (mutated.begin() + static_cast<std::ptrdiff_t> (at));
                        break;
                    default:
                        mutated.insert (mutated.begin() + static_cast<std::ptrdiff_t> (at), static_cast<std::uint8_t> (rng()));
                        break;
                }
            }
            mutated.resize (mutated.size() - rng() % 64);
            if (! budget.check (mutated, "mutated layout image " + std::to_string (i) + "/" + std::to_string (m)))
                return;
        }
    }
}
} // namespace mpak_compressor_equivalence_tests
