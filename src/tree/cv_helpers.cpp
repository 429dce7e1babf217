/*
 * Counts how many settings claim each control-voltage output and picks the output with the fewest
 * claims. Each grid element or footswitch is turned into its own CVCount according to its kind,
 * and these are summed over the layout. The search then takes the caller's own counts off that sum
 * before comparing outputs. An index past the last output is cut off for a note's run but throws
 * for a single setting.
 */
#include "cv_helpers.h"

#include <algorithm>
#include <variant>

namespace cv_helpers
{
namespace
{
    using namespace data_structure;

    /** An enabled setting counts once at its index; an index past the last
        output is refused by the bounds-checked access. */
    void addSingle (CVCount& count, v4::CVOutput output)
    {
        // The index of a disabled setting is not looked at, so an out-of-range value there does
        // not throw.
        if (output.disabled == 0)
            ++count.counts.at (output.index);
    }

    /** numSignals consecutive outputs from the note's own index, cut at the
        last output. */
    void addRun (CVCount& count, const v4::CVNote& note, std::size_t numExtraSignals)
    {
        // Returning here drops the extra signals too: a key whose note output is disabled counts
        // nothing, even with gesture CVs enabled.
        if (note.output.disabled != 0)
            return;

        // Each flag adds at most one, whatever its nonzero value. With gate and pitch both off,
        // the extra signals alone still form a run.
        const std::size_t numSignals = (note.gateEnable != 0 ? 1u : 0u)
                                       + (note.note1vPerOctEnable != 0 ? 1u : 0u)
                                       + numExtraSignals;

        const std::size_t start = note.output.index;
        // Starting at 22 with four signals, the end is min(26, 24) = 24, so outputs 22 and 23 are
        // counted. Starting at 30, the end is 24 and the loop below does not run.
        const std::size_t end = std::min (start + numSignals, kNumCVOutputs);

        for (auto i = start; i < end; ++i)
            ++count[i];
    }

    std::size_t numEnabledGestureCVs (const v4::CVKey& cv) noexcept
    {
        std::size_t n = 0;

        // At most six are found, so a key's run with gate and pitch spans up to eight outputs.
        for (const auto* output : { &cv.velocityCV.continuous.output,
                                    &cv.pressureCV.continuous.output,
                                    &cv.xAbsoluteCV.continuous.output,
                                    &cv.yAbsoluteCV.continuous.output,
                                    &cv.xRelativeCV.continuous.output,
                                    &cv.yRelativeCV.continuous.output })
            if (output->disabled == 0)
                ++n;

        return n;
    }

    using ButtonNote = v4::GridElement::ButtonAttributes::ButtonNoteAttributes;
    using ButtonControlVoltage = v4::GridElement::ButtonAttributes::ButtonControlVoltageAttributes;
} // namespace

CVCount operator+ (const CVCount& a, const CVCount& b) noexcept
{
    CVCount sum;

    for (std::size_t i = 0; i < kNumCVOutputs; ++i)
        sum[i] = static_cast<std::uint16_t> (a[i] + b[i]);

    return sum;
}

namespace cv_details
{
    CVCount CountCVFromOneGridElement (const data_structure::v6::GridElement& element)
    {
        // Stays all zero for an element kind that no branch below matches, so adding it to a
        // layout's sum changes nothing.
        CVCount count;

        if (const auto* key = std::get_if<v5::GridElement::KeyAttributes> (&element.attributes))
        {
            addRun (count, key->keyCV.cvNote, numEnabledGestureCVs (key->keyCV));
        }
        else if (const auto* button = std::get_if<v6::GridElement::ButtonAttributes> (&element.attributes))
        {
            if (const auto* note = std::get_if<ButtonNote> (&button->attributes))
                addRun (count, note->cvNote, 0);
            else if (const auto* cv = std::get_if<ButtonControlVoltage> (&button->attributes))
                addSingle (count, cv->cvOnOff.output);
        }
        else if (const auto* fader1D = std::get_if<v4::GridElement::Fader1DAttributes> (&element.attributes))
        {
            addSingle (count, fader1D->yAbsoluteCV.continuous.output);
            addSingle (count, fader1D->pressureCV.continuous.output);
        }
        else if (const auto* fader2D = std::get_if<v4::GridElement::Fader2DAttributes> (&element.attributes))
        {
            addSingle (count, fader2D->pressureCV.continuous.output);
            addSingle (count, fader2D->xAbsoluteCV.continuous.output);
            addSingle (count, fader2D->yAbsoluteCV.continuous.output);
        }

        return count;
    }

    CVCount countCVFromFootswicth (const data_structure::v6::Footswitch& footswitch)
    {
        CVCount count;

        if (const auto* note = std::get_if<ButtonNote> (&footswitch.attributes))
            addRun (count, note->cvNote, 0);
        else if (const auto* cv = std::get_if<ButtonControlVoltage> (&footswitch.attributes))
            addSingle (count, cv->cvOnOff.output);
        else if (const auto* pedal = std::get_if<v4::Footswitch::FootswitchExpressionPedalAttributes> (&footswitch.attributes))
            addSingle (count, pedal->pressureCV.continuous.output);

        return count;
    }

    CVCount countCVFromLayout (const data_structure::v6::Layout& layout)
    {
        CVCount count;

        for (const auto& element : layout.gridElements)
            count = count + CountCVFromOneGridElement (element);

        // This list can hold other kinds of element; get_if gives null for those and they are
        // skipped.
        for (const auto& element : layout.nonVisibleElements)
            if (const auto* footswitch = std::get_if<v6::Footswitch> (&element.attributes))
                count = count + countCVFromFootswicth (*footswitch);

        return count;
    }
} // namespace cv_details

int getLeastUsedCVInLayout (const data_structure::v6::Layout& layout, const CVCount& own)
{
    const auto used = cv_details::countCVFromLayout (layout);

    // With 3 uses of which 1 is own, 2 remain. With 1 use and 2 own, the result is 0; a plain
    // difference of -1 would wrongly beat an output that nobody uses.
    const auto usesOf = [&] (std::size_t i)
    { return used[i] > own[i] ? used[i] - own[i] : 0; };

    std::size_t best = 0;

    // The strict comparison keeps the earlier output on a tie: remaining uses of 2, 0, 0 move the
    // choice to 1, where it stays.
    for (std::size_t i = 1; i < kNumCVOutputs; ++i)
        if (usesOf (i) < usesOf (best))
            best = i;

    return static_cast<int> (best);
}
} // namespace cv_helpers
