/*
 * Turns value trees into data records, counts the controller numbers in them and switches the
 * clash warnings. The record functions share recordOf, which first swaps in a tree whose enabled
 * CV outputs are countable, so the counting code can use a stored index directly. A page builds
 * records, derives a total and the shown element's own uses from them, and passes both to a
 * warning function. No state survives between calls.
 */
#include "panels/MidiSettingsPanel_counts.h"

#include <tree/ValueTreeStruct_v4.h>
#include <tree/ValueTreeStruct_v6.h>
#include <tree/midi_panel_helper.h>

#include <string>
#include <variant>

namespace midi_page_counts
{
namespace
{
    using CVOutput = vt_struct::v4::CVOutputInterface;

    /** An enabled output whose index the counters cannot take. */
    bool isUncountable (const juce::ValueTree& node)
    {
        if (! node.hasType (CVOutput::typeName))
            return false;

        // An index of 24 or -1 with the flag at 0 makes the output uncountable; with the flag set,
        // the same index is left alone, since a disabled output is not counted.
        const auto disabled = readPropertyAsInt64 (node[CVOutput::propDisabled.getProperty()]);
        const auto index = readPropertyAsInt64 (node[CVOutput::propIndex.getProperty()]);
        return disabled == 0 && ! juce::isPositiveAndBelow (index, static_cast<juce::int64> (cv_helpers::kNumCVOutputs));
    }

    bool hasUncountable (const juce::ValueTree& node)
    {
        if (isUncountable (node))
            return true;

        for (const auto& child : node)
            if (hasUncountable (child))
                return true;

        return false;
    }

    // Writes through to whatever tree it is given, because a ValueTree handle shares its data even
    // when passed by value. Hand it a detached copy; the null undo manager keeps the change out of
    // the undo history.
    void disableUncountable (juce::ValueTree node)
    {
        if (isUncountable (node))
            node.setProperty (CVOutput::propDisabled.getProperty(), 1, nullptr);

        for (auto child : node)
            disableUncountable (child);
    }

    template <typename Interface, typename Record>
    Record recordOf (const juce::ValueTree& tree)
    {
        Record record;
        Interface::createDataStruct (withCountableCVOutputs (tree), record);
        return record;
    }
} // namespace

juce::ValueTree withCountableCVOutputs (const juce::ValueTree& tree)
{
    if (! hasUncountable (tree))
        return tree;

    // createCopy is deep and has no parent, so disabling outputs in it leaves the project's tree
    // and its listeners untouched.
    auto copy = tree.createCopy();
    disableUncountable (copy);
    return copy;
}

data_structure::v6::Layout layoutRecord (const juce::ValueTree& layoutTree)
{
    return recordOf<vt_struct::v6::LayoutInterface, data_structure::v6::Layout> (layoutTree);
}

data_structure::v6::GridElement gridElementRecord (const juce::ValueTree& element)
{
    return recordOf<vt_struct::v6::GridElementInterface, data_structure::v6::GridElement> (element);
}

data_structure::v6::Footswitch footswitchRecord (const juce::ValueTree& footswitch)
{
    return recordOf<vt_struct::v6::FootswitchInterface, data_structure::v6::Footswitch> (footswitch);
}

data_structure::v6::Keyboard keyboardRecord (const juce::ValueTree& keyboard)
{
    return recordOf<vt_struct::v6::KeyboardInterface, data_structure::v6::Keyboard> (keyboard);
}

midi_channel_helpers::CCCountPerChannel layoutCCUses (const data_structure::v6::Layout& layout)
{
    midi_channel_helpers::CCCountPerChannel total;

    for (const auto& keyboard : layout.keyboards)
        total = total + midi_channel_helpers::details::CountCCFromOneKeyboard (keyboard);

    for (const auto& element : layout.gridElements)
        total = total + midi_channel_helpers::details::CountCCFromOneGridElement (element);

    return total;
}

midi_channel_helpers::CCCountPerChannel pedalCCUses (const data_structure::v6::Footswitch& footswitch)
{
    // get_if yields null for a footswitch of another kind, so its counters come back without an
    // increment.
    midi_channel_helpers::CCCountPerChannel own;

    // Channel (4 bits) and controller (7 bits) are bit fields of the record,
    // so both always index inside the counters.
    if (const auto* pedal = std::get_if<data_structure::v4::Footswitch::FootswitchExpressionPedalAttributes> (&footswitch.attributes))
        if (pedal->pressureCC.controller.disabled == 0)
            ++own[footswitch.midiChannel][pedal->pressureCC.controller.value];

    return own;
}

// The text is set before the warning is shown, so old wording does not appear with a new clash.
void showCCClash (WarningComponent& warning,
                  const midi_channel_helpers::CCCountPerChannel& total,
                  const midi_channel_helpers::CCCountPerChannel& own)
{
    std::string text;
    const auto clash = midi_panel_helper::multipleCCUsedPerChannel (total, own, text);

    if (clash)
        warning.setText (text);

    warning.setShow (clash);
}

// Takes own before total, the reverse of showCCClash; both parameters have one type, so swapped
// arguments still compile.
void showCVClash (WarningComponent& warning, const cv_helpers::CVCount& own, const cv_helpers::CVCount& total)
{
    std::string text;
    const auto clash = midi_panel_helper::multipleCVUsedPerLayout (own, total, text);

    if (clash)
        warning.setText (text);

    warning.setShow (clash);
}
} // namespace midi_page_counts
