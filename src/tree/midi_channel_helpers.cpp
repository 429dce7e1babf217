/*
 * Counts how often each controller number is used on each MIDI channel and picks the least-used
 * numbers from those counts. Counting works upwards: one key, button, fader or keyboard yields its
 * own table, and the tables are summed per layout and then over the project. The search takes one
 * channel's row of such a table, discounts the excluded numbers and sorts the rest. The functions
 * share no state, since tables are passed and returned by value.
 */
#include "midi_channel_helpers.h"

#include "resource_record_helpers.h"

#include <algorithm>
#include <stdexcept>

namespace midi_channel_helpers
{
namespace
{
    using data_structure::v3::CCCommon;

    // A non-zero disabled flag keeps the stored number out of the count, whatever that number is.
    void addController (CCCountPerChannel::Row& row, CCCommon::Controller controller) noexcept
    {
        if (controller.disabled == 0)
            ++row[controller.value];
    }

    // Used for grid keys and for keyboards alike, so a change here alters both counts. Two
    // gestures enabled on the same number count as two uses, unlike the two numbers of a button.
    void addKeyGestures (CCCountPerChannel& counts, const data_structure::v5::GridElement::KeyAttributes& key) noexcept
    {
        auto& row = counts[key.midiChannel];
        addController (row, key.pressureCC.controller);
        addController (row, key.xAbsoluteCC.controller);
        addController (row, key.yAbsoluteCC.controller);
        addController (row, key.xRelativeCC.controller);
        addController (row, key.yRelativeCC.controller);
    }

    // Only the control-change alternative of the button's settings is counted; with any other,
    // get_if returns null and the table stays as it was. With ON and OFF both enabled on 20,
    // number 20 gains one use; with ON on 20 and OFF on 21, each gains one.
    void addButton (CCCountPerChannel& counts, const data_structure::v6::GridElement::ButtonAttributes& button) noexcept
    {
        using ControlChange = data_structure::v4::GridElement::ButtonAttributes::ButtonControlChangeAttributes;

        const auto* cc = std::get_if<ControlChange> (&button.attributes);
        if (cc == nullptr)
            return;

        auto& row = counts[button.midiChannel];
        const bool onEnabled = cc->controller_A_disabled == 0;
        const bool offEnabled = cc->controller_B_disabled == 0;

        if (onEnabled)
            ++row[cc->controller_A];

        // A button that sends ON and OFF on the same number uses it once.
        if (offEnabled && ! (onEnabled && cc->controller_A == cc->controller_B))
            ++row[cc->controller_B];
    }
} // namespace

CCCountPerChannel operator+ (const CCCountPerChannel& a, const CCCountPerChannel& b) noexcept
{
    CCCountPerChannel sum;

    // The operands are added as int and cast back to 16 bits, so 65535 + 1 is stored as 0.
    for (std::size_t c = 0; c < kNumChannels; ++c)
        for (std::size_t k = 0; k < kNumControllers; ++k)
            sum[c][k] = static_cast<std::uint16_t> (a[c][k] + b[c][k]);

    return sum;
}

namespace details
{
    CCCountPerChannel CountCCFromOneGridElement (const data_structure::v6::GridElement& element) noexcept
    {
        using namespace data_structure;

        // Starts all zero, so an element matching none of the branches below adds nothing to a
        // sum.
        CCCountPerChannel counts;

        if (const auto* key = std::get_if<v5::GridElement::KeyAttributes> (&element.attributes))
        {
            addKeyGestures (counts, *key);
        }
        else if (const auto* button = std::get_if<v6::GridElement::ButtonAttributes> (&element.attributes))
        {
            addButton (counts, *button);
        }
        else if (const auto* fader1D = std::get_if<v4::GridElement::Fader1DAttributes> (&element.attributes))
        {
            auto& row = counts[fader1D->midiChannel];
            addController (row, fader1D->pressureCC.controller);
            addController (row, fader1D->yAbsoluteCC.controller);
        }
        else if (const auto* fader2D = std::get_if<v4::GridElement::Fader2DAttributes> (&element.attributes))
        {
            auto& row = counts[fader2D->midiChannel];
            addController (row, fader2D->pressureCC.controller);
            addController (row, fader2D->xAbsoluteCC.controller);
            addController (row, fader2D->yAbsoluteCC.controller);
        }

        return counts;
    }

    CCCountPerChannel CountCCFromOneKeyboard (const data_structure::v6::Keyboard& keyboard) noexcept
    {
        CCCountPerChannel counts;
        addKeyGestures (counts, keyboard.keyAttributes);
        return counts;
    }

    bool CompareCCOccurences (const CCOccurrence& a, const CCOccurrence& b) noexcept
    {
        if (a.count != b.count)
            return a.count < b.count;

        // Table numbers are unique, so this tie-break leaves no two candidates equal and makes the
        // result of the unstable partial sort predictable.
        return a.entry.number < b.entry.number;
    }
} // namespace details

CCCountPerChannel CountCCFromProject (const data_structure::v6::Project& project) noexcept
{
    CCCountPerChannel result;

    // An empty project returns the zero table before its layouts are looked at, even if one of
    // them holds data.
    if (resource_record_helpers::isEmptyRecord (project.uniqueID, project.version))
        return result;

    for (const auto& layout : project.layouts)
    {
        if (resource_record_helpers::isEmptyRecord (layout.uniqueID, layout.version))
            continue;

        CCCountPerChannel layoutSum;

        for (const auto& keyboard : layout.keyboards)
            layoutSum = layoutSum + details::CountCCFromOneKeyboard (keyboard);

        for (const auto& element : layout.gridElements)
            layoutSum = layoutSum + details::CountCCFromOneGridElement (element);

        result = result + layoutSum;
    }

    return result;
}

void GetNLeastUsedCCInChannel (const data_structure::v6::Project& project,
                               std::uint8_t channel,
                               std::span<std::uint8_t> out,
                               std::span<const std::uint8_t> exclude)
{
    GetNLeastUsedCCInChannel (CountCCFromProject (project), channel, out, exclude);
}

void GetNLeastUsedCCInChannel (const CCCountPerChannel& uses,
                               std::uint8_t channel,
                               std::span<std::uint8_t> out,
                               std::span<const std::uint8_t> exclude)
{
    // Must come before the row is taken, because indexing the table does no bounds check of its
    // own.
    if (channel >= kNumChannels)
        throw std::out_of_range ("invalid channel");

    // A copy of the row, so the discounts below leave the caller's table untouched. With 2 uses of
    // number 7, an exclude list of 7, 7 brings it to 0, and a third 7 changes nothing.
    auto row = uses[channel];

    // Each excluded value stops counting one use of its own number.
    for (const auto number : exclude)
        if (number < kNumControllers && row[number] > 0)
            --row[number];

    // Sized to exactly the non-reserved rows of the table, so the loop below fills it without
    // overrunning.
    std::array<CCOccurrence, kNumCandidateCCs> candidates {};
    std::size_t numCandidates = 0;

    for (const auto& entry : kCCTable)
        if (entry.kind != CCKind::reserved)
            candidates[numCandidates++] = CCOccurrence { row[entry.number], entry };

    // Keeps the sort's middle iterator within the candidates: an out of 200 entries gets 114
    // numbers. On an unused channel, an out of 3 receives 1, 2 and 3, as 0 is reserved.
    const auto n = std::min (out.size(), numCandidates);
    const auto first = candidates.begin();
    std::partial_sort (first, first + static_cast<std::ptrdiff_t> (n), first + static_cast<std::ptrdiff_t> (numCandidates), details::CompareCCOccurences);

    for (std::size_t i = 0; i < n; ++i)
        out[i] = candidates[i].entry.number;
}
} // namespace midi_channel_helpers
