#pragma once

#include <model/layout.h>

#include <array>
#include <cstddef>
#include <cstdint>

/*  Use of the 24 control-voltage outputs by the elements of one layout, and
    the choice of the least-used output. Everything here reads the layout
    records only. */
namespace cv_helpers
{
inline constexpr std::size_t kNumCVOutputs = 24;

/** Uses of each CV output, index 0 to 23. A plain value; a new one is all zero. */
struct CVCount
{
    std::array<std::uint16_t, kNumCVOutputs> counts {};

    std::uint16_t& operator[] (std::size_t output) noexcept { return counts[output]; }
    std::uint16_t operator[] (std::size_t output) const noexcept { return counts[output]; }

    bool operator== (const CVCount&) const = default;
};

/** Counter by counter sum; each counter wraps modulo 65536. */
CVCount operator+ (const CVCount& a, const CVCount& b) noexcept;

namespace cv_details
{
    /** Outputs used by a key, a note or control-voltage button, or a fader.

        A CV note with its output enabled occupies a run of consecutive outputs
        from its own index: one for the gate, one for the 1 V/octave pitch and,
        for a key, one for each enabled gesture CV (whose own indexes are not
        read); the run stops at the last output. Every other CV setting counts
        once at its own index when enabled.

        Throws std::out_of_range for an enabled single setting whose index is
        24 or more; a run starting there simply counts nothing. */
    CVCount CountCVFromOneGridElement (const data_structure::v6::GridElement& element);

    /** Outputs used by a footswitch of the note, control-voltage or
        expression-pedal kind, counted as for grid elements. Throws as above. */
    CVCount countCVFromFootswicth (const data_structure::v6::Footswitch& footswitch);

    /** Every grid element, then every footswitch of the layout; keyboards are
        not counted. Throws as above. */
    CVCount countCVFromLayout (const data_structure::v6::Layout& layout);
} // namespace cv_details

/** The output with the fewest uses in the layout once the own uses of the
    element being edited are taken off (never below 0); the lowest index among
    equals. Throws as cv_details::countCVFromLayout does. */
int getLeastUsedCVInLayout (const data_structure::v6::Layout& layout, const CVCount& own);
} // namespace cv_helpers
