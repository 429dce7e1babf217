#include "MidiSettingsPanel_callbacks.h"

#include "SettingsPanelHelpers.h"

#include <tree/ValueTreeStruct_v6.h>

#include <cmath>

namespace midi_row_callbacks
{
namespace
{
    namespace v6 = vt_struct::v6;

    constexpr int kLastChannel = 15;
    constexpr int kLastCVOutput = static_cast<int> (cv_helpers::kNumCVOutputs) - 1;

    /** Two decimals in fixed notation; a value just below zero keeps its sign. */
    juce::String twoDecimals (float value)
    {
        return juce::String::formatted ("%.2f", static_cast<double> (value));
    }
} // namespace

juce::String strengthText (int value)
{
    // 4/255 semitones a step, rounded to hundredths, all in single precision.
    const auto hundredths = std::round (static_cast<float> (value) * 0.015686275f * 100.0f);
    return twoDecimals (hundredths / 100.0f);
}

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
            channel = readPropertyAsInt64 (element[v6::FootswitchInterface::propMidiChannel.getProperty()]);
            break;
    }

    return static_cast<std::uint8_t> (juce::jlimit<juce::int64> (0, kLastChannel, channel));
}

cv_helpers::CVCount ownCVCount (const juce::ValueTree& element, const juce::ValueTree& cvOutputNode, OwnCVUses uses)
{
    cv_helpers::CVCount own;

    switch (uses)
    {
        case OwnCVUses::gridElement:
        {
            data_structure::v6::GridElement record;
            v6::GridElementInterface::createDataStruct (element, record);
            own = cv_helpers::cv_details::CountCVFromOneGridElement (record);
            break;
        }
        case OwnCVUses::footswitch:
        {
            data_structure::v6::Footswitch record;
            v6::FootswitchInterface::createDataStruct (element, record);
            own = cv_helpers::cv_details::countCVFromFootswicth (record);
            break;
        }
        case OwnCVUses::currentOutput:
        {
            const auto index = readPropertyAsInt64 (cvOutputNode[vt_struct::v4::CVOutputInterface::propIndex.getProperty()]);
            own[static_cast<std::size_t> (juce::jlimit<juce::int64> (0, kLastCVOutput, index))] = 1;
            break;
        }
        case OwnCVUses::none:
            break;
    }

    return own;
}

void installLineOffsetToggles (ListSelectorItem& degrees, ListSelectorItem& semitones, CheckboxItem& showOffscale)
{
    auto* box = &showOffscale;

    // A list choice sets the box as a click would: the box writes its own
    // property and runs its own callback, which greys the other list. A box
    // already in that state is left alone.
    const auto setBox = [box] (bool ticked)
    { box->getToggleButton().setToggleState (ticked, juce::sendNotificationSync); };

    degrees.setValueChangedCallback ([setBox] (const juce::String&, const int&) { setBox (false); });
    semitones.setValueChangedCallback ([setBox] (const juce::String&, const int&) { setBox (true); });

    showOffscale.valueChangedCallback = [d = &degrees, s = &semitones] (const juce::String&, const int& ticked)
    {
        s->setEnabledColour (ticked != 0);
        d->setEnabledColour (ticked != 1);
    };
}
} // namespace midi_row_callbacks
