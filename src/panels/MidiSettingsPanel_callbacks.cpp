/*
 * Holds the reactions to a user's change in a settings row: picking a controller number or CV
 * output for a gesture, keeping linked rows in step, and turning stored values into text. The
 * install functions put lambdas into the rows, and most of these capture the page and canvas as
 * pointers, so both must outlive the callbacks. When a pick runs, it reads the element tree
 * afresh, takes the channel from channelOf() or the element's own uses from ownCVCount(), and
 * passes them to the search for a number or output.
 */
#include "MidiSettingsPanel_callbacks.h"

#include "MidiSettingsPanel_counts.h"
#include "MidiSettingsPanel_helpers.h"
#include "SettingsPanelHelpers.h"

#include "canvas/PadLayout.h"

#include <tree/LayoutUtils_resources.h>
#include <tree/ValueTreeStruct_v6.h>

#include <cmath>

namespace midi_row_callbacks
{
namespace
{
    namespace v2 = vt_struct::v2;
    namespace v6 = vt_struct::v6;
    using midi_page_helpers::childOf;
    using midi_page_helpers::isFlagClear;

    // Channels are zero-based here, so 0 to 15 cover the sixteen MIDI channels.
    constexpr int kLastChannel = 15;
    constexpr int kLastCVOutput = static_cast<int> (cv_helpers::kNumCVOutputs) - 1;

    /** Two decimals in fixed notation; a value just below zero keeps its sign. */
    juce::String twoDecimals (float value)
    {
        return juce::String::formatted ("%.2f", static_cast<double> (value));
    }

    /** Whether the project's controller count includes the element's own
        numbers. It leaves footswitches out, so a footswitch's own number is
        not discounted: that would take a use away from another element. */
    bool ownNumbersCounted (ChannelSource channel)
    {
        return channel != ChannelSource::footswitch;
    }

    // The channel is read at the moment of the pick, so a channel changed after the callback was
    // installed still counts.
    void pickController (SettingsPanel& page, PadLayout& canvas, juce::ValueTree controller, ChannelSource channel)
    {
        page.assignCCToEnabledGesture (canvas.getProjectTree(), controller, channelOf (page.getElementTree(), channel), ownNumbersCounted (channel));
    }

    /** The least-used controller number of the channel, the number the
        property holds now not counting as a use. */
    void pickInto (PropertyHolderBase& controllerProperty, juce::ValueTree node, SettingsPanel& page, PadLayout& canvas, ChannelSource channel)
    {
        const std::uint8_t current[] = { static_cast<std::uint8_t> (controllerProperty.getValueIntFromTree (node)) };
        const auto exclude = ownNumbersCounted (channel) ? std::span<const std::uint8_t> (current) : std::span<const std::uint8_t>();
        // Only one number is requested, and front() relies on the result not being empty.
        const auto picked = LayoutUtils::getNLeastUsedCCs (canvas.getProjectTree(), channelOf (page.getElementTree(), channel), 1, exclude);
        controllerProperty.setValueIntToTree (node, picked.front(), page.getUndoManager(), false);
    }

    void copyOnToOff (juce::ValueTree node, juce::UndoManager* undo)
    {
        using CC = vt_struct::v4::ButtonControlChangeAttributesInterface;
        CC::propController_B.setValueIntToTree (node, CC::propController_A.getValueIntFromTree (node), undo, false);
    }
} // namespace

// For example, 255 gives 4.00, and 128 gives about 2.0078, which rounds to 201 hundredths and
// reads 2.01.
juce::String strengthText (int value)
{
    // value x 4/255, rounded to hundredths, all in single precision.
    const auto hundredths = std::round (static_cast<float> (value) * 0.015686275f * 100.0f);
    return twoDecimals (hundredths / 100.0f);
}

// The value becomes a fraction a between 0 and 1, which blends the two end voltages: -32768 gives
// -5.00, 0 gives 1.50 and 32767 gives 8.00. The cast keeps the low sixteen bits, so 65535 is read
// as -1.
juce::String voltText (int value)
{
    // The full signed 16-bit range spans -5 V to +8 V.
    const auto a = (static_cast<float> (static_cast<std::int16_t> (value)) + 32768.0f) / 65535.0f;
    return twoDecimals (a * 8.0f + (1.0f - a) * -5.0f);
}

std::uint8_t channelOf (const juce::ValueTree& element, ChannelSource source)
{
    juce::int64 channel = 0;

    switch (source)
    {
        case ChannelSource::gridElement:
            channel = v6::GridElementInterface::getChannel (element);
            break;
        case ChannelSource::keyboard:
            channel = v6::KeyboardInterface::getChannel (element);
            break;
        case ChannelSource::footswitch:
            // The low four bits, as the footswitch's record and the
            // controller read them.
            channel = readPropertyAsInt64 (element[v6::FootswitchInterface::propMidiChannel.getProperty()]) & 0x0F;
            break;
    }

    // Clamping comes before narrowing because a direct cast would turn 256 into 0; here it becomes
    // 15, and a negative value becomes 0. The footswitch value is already masked to 0 to 15, so a
    // stored 17 arrives as 1, not 15.
    return static_cast<std::uint8_t> (juce::jlimit<juce::int64> (0, kLastChannel, channel));
}

// Only the currentOutput case reads cvOutputNode; the other cases accept an empty tree.
cv_helpers::CVCount ownCVCount (const juce::ValueTree& element, const juce::ValueTree& cvOutputNode, OwnCVUses uses)
{
    cv_helpers::CVCount own;

    switch (uses)
    {
        case OwnCVUses::gridElement:
        {
            own = cv_helpers::cv_details::CountCVFromOneGridElement (midi_page_counts::gridElementRecord (element));
            break;
        }
        case OwnCVUses::footswitch:
        {
            own = cv_helpers::cv_details::countCVFromFootswicth (midi_page_counts::footswitchRecord (element));
            break;
        }
        case OwnCVUses::currentOutput:
        {
            const auto index = readPropertyAsInt64 (cvOutputNode[vt_struct::v4::CVOutputInterface::propIndex.getProperty()]);
            // The clamp keeps the subscript inside the array: a negative index counts as output 0,
            // and one past the end as the last output.
            own[static_cast<std::size_t> (juce::jlimit<juce::int64> (0, kLastCVOutput, index))] = 1;
            break;
        }
        case OwnCVUses::none:
            break;
    }

    return own;
}

// Makes the two lists an either-or choice held by the box: ticked lights the semitones list and
// greys the degrees list, unticked does the reverse. The box's callback only recolours the lists
// and chooses nothing in them, so the callbacks cannot loop. Installing alone greys nothing.
void installLineOffsetToggles (ListSelectorItem& degrees, ListSelectorItem& semitones, CheckboxItem& showOffscale)
{
    // The pointer is copied into setBox, and setBox into both list callbacks, so no callback
    // refers to a local of this function after it returns.
    auto* box = &showOffscale;

    // A list choice sets the box as a click would: the box writes its own
    // property and runs its own callback, which greys the other list. A box
    // already in that state is left alone.
    const auto setBox = [box] (bool ticked)
    { box->getToggleButton().setToggleState (ticked, juce::sendNotificationSync); };

    degrees.setValueChangedCallback ([setBox] (const juce::String&, const int&)
                                     { setBox (false); });
    semitones.setValueChangedCallback ([setBox] (const juce::String&, const int&)
                                       { setBox (true); });

    showOffscale.valueChangedCallback = [d = &degrees, s = &semitones] (const juce::String&, const int& ticked)
    {
        s->setEnabledColour (ticked != 0);
        d->setEnabledColour (ticked != 1);
    };
}

void installCCPick (SettingsPanel& page, PadLayout& canvas, CheckboxItem& enabled, ChannelSource channel, bool onEveryChange)
{
    enabled.onPropertyChange = [p = &page, c = &canvas, channel, onEveryChange] (juce::ValueTree& controller, const juce::Identifier&)
    {
        // The stored flag is inverted: clear means the gesture is on. The test reads the tree, so
        // the row must have written its new state before this runs. With onEveryChange the test is
        // skipped, and switching off picks a number too.
        if (onEveryChange || isFlagClear (controller, vt_struct::v3::ControllerInterface::propDisabled))
            pickController (*p, *c, controller, channel);
    };
}

// Takes the same onPropertyChange slot as installCCPick(), so a checkbox can use one or the other;
// the later assignment replaces the earlier.
void installPressureAnimationLink (SettingsPanel& page, PadLayout& canvas, CheckboxItem& enabled)
{
    enabled.onPropertyChange = [p = &page, c = &canvas] (juce::ValueTree& controller, const juce::Identifier&)
    {
        constexpr int halo = 2, disabled = 7;
        const auto on = isFlagClear (controller, vt_struct::v3::ControllerInterface::propDisabled);
        const auto animations = childOf (p->getElementTree(), v2::AnimationInterface::treeIdentifer());
        const auto slideEvent = childOf (childOf (animations, v2::AnimationSlideInterface::treeIdentifer()), v2::AnimationEventInterface::treeIdentifer());
        // The slide animation follows the checkbox in both directions, while the pick below runs
        // whether the gesture went on or off.
        v2::AnimationEventInterface::propShape.setValueIntToTree (slideEvent, on ? halo : disabled, p->getUndoManager(), false);
        pickController (*p, *c, controller, ChannelSource::gridElement);
    };
}

void installCVPick (SettingsPanel& page, PadLayout& canvas, CheckboxItem& enabled, OwnCVUses own)
{
    enabled.onPropertyChange = [p = &page, c = &canvas, own] (juce::ValueTree& output, const juce::Identifier&)
    {
        // Switching off leaves the output as it is. The changed node is also handed to
        // ownCVCount(), where the currentOutput case counts the output it holds now as the
        // element's own use.
        if (isFlagClear (output, vt_struct::v4::CVOutputInterface::propDisabled))
            p->assignCVToEnabledGesture (c->getLayoutManager().getLayoutTree(), output, ownCVCount (p->getElementTree(), output, own));
    };
}

// Controller A belongs to the on row and B to the off row. While B is enabled it follows A: with A
// at 20, ticking off sets B to 20, and choosing 21 for A moves B to 21. Nothing here copies B back
// to A.
void installOnOffControllerLink (SettingsPanel& page, PadLayout& canvas, CheckboxItem& onEnabled, ListSelectorItem& onController, CheckboxItem& offEnabled, ChannelSource channel)
{
    using CC = vt_struct::v4::ButtonControlChangeAttributesInterface;

    onEnabled.onPropertyChange = [p = &page, c = &canvas, channel] (juce::ValueTree& node, const juce::Identifier&)
    {
        if (isFlagClear (node, CC::propController_A_disabled))
            pickInto (CC::propController_A, node, *p, *c, channel);
    };

    onController.onPropertyChange = [p = &page] (juce::ValueTree& node, const juce::Identifier&)
    {
        if (isFlagClear (node, CC::propController_B_disabled))
            copyOnToOff (node, p->getUndoManager());
    };

    offEnabled.onPropertyChange = [p = &page, c = &canvas, channel] (juce::ValueTree& node, const juce::Identifier&)
    {
        if (! isFlagClear (node, CC::propController_B_disabled))
            return;

        // An enabled on row lends its number, so both start out on the same controller; a
        // least-used number is searched for only when there is none to share.
        if (isFlagClear (node, CC::propController_A_disabled))
            copyOnToOff (node, p->getUndoManager());
        else
            pickInto (CC::propController_B, node, *p, *c, channel);
    };
}
} // namespace midi_row_callbacks
