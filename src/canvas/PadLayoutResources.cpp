#include "canvas/PadLayout.h"

#include <tree/LayoutUtils_resources.h>
#include <tree/ValueTreeStruct_v6.h>
#include <tree/cv_helpers.h>

#include <algorithm>
#include <stdexcept>
#include <variant>

namespace
{
namespace ds = data_structure;

/** Gives the numbers, in order, to the enabled controllers among those listed. */
template <typename... Controllers>
void assignEnabled (const std::vector<std::uint8_t>& numbers, Controllers&... controllers)
{
    std::size_t next = 0;
    const auto give = [&] (auto& controller)
    {
        if (controller.disabled == 0 && next < numbers.size())
            controller.value = numbers[next++];
    };
    (give (controllers), ...);
}

std::vector<std::uint8_t> leastUsed (juce::ValueTree project, std::uint8_t channel)
{
    return LayoutUtils::getNLeastUsedCCs (project, channel, 5, {});
}

/** The five key gestures (of a key, or shared by the keys of a keyboard). */
void giveKeyControllers (juce::ValueTree project, ds::v5::GridElement::KeyAttributes& a)
{
    assignEnabled (leastUsed (project, a.midiChannel), a.pressureCC.controller, a.xAbsoluteCC.controller,
                   a.yAbsoluteCC.controller, a.xRelativeCC.controller, a.yRelativeCC.controller);
}

/** Hands out the least-used CV outputs of a layout to the enabled outputs of
    one new element. An output handed out counts as used from then on, so
    several outputs of one element spread over the free outputs instead of
    piling onto one. */
class FreshOutputs
{
public:
    explicit FreshOutputs (cv_helpers::CVCount layoutUses)
        : uses (layoutUses) {}

    explicit FreshOutputs (juce::ValueTree layout)
        : FreshOutputs (usesOf (layout)) {}

    static cv_helpers::CVCount usesOf (juce::ValueTree layout)
    {
        ds::v6::Layout record;
        vt_struct::v6::LayoutInterface::createDataStruct (layout, record);
        return cv_helpers::cv_details::countCVFromLayout (record);
    }

    template <typename... Outputs>
    void give (Outputs&... outputs)
    {
        const auto giveOne = [this] (ds::v4::CVOutput& o)
        {
            if (o.disabled != 0)
                return;
            // The first of the fewest uses: the lowest output among equals.
            const auto least = std::min_element (uses.counts.begin(), uses.counts.end());
            o.index = (std::uint8_t) std::distance (uses.counts.begin(), least);
            ++*least;
        };
        (giveOne (outputs), ...);
    }

private:
    cv_helpers::CVCount uses;
};
} // namespace

juce::ValueTree PadLayout::incrementCCAttributesGridElement (juce::ValueTree project, juce::ValueTree element)
{
    ds::v6::GridElement record;
    vt_struct::v6::GridElementInterface::createDataStruct (element, record);

    std::visit (
        [&] (auto& a)
        {
            using A = std::decay_t<decltype (a)>;
            if constexpr (std::is_same_v<A, ds::v5::GridElement::KeyAttributes>)
                giveKeyControllers (project, a);
            else if constexpr (std::is_same_v<A, ds::v6::GridElement::ButtonAttributes>)
            {
                if (auto* cc = std::get_if<ds::v4::GridElement::ButtonAttributes::ButtonControlChangeAttributes> (&a.attributes))
                {
                    const auto numbers = leastUsed (project, a.midiChannel);
                    std::size_t next = 0;
                    if (cc->controller_A_disabled == 0)
                        cc->controller_A = numbers[next++];
                    if (cc->controller_B_disabled == 0)
                        cc->controller_B = numbers[next++];
                }
            }
            else if constexpr (std::is_same_v<A, ds::v4::GridElement::Fader1DAttributes>)
                assignEnabled (leastUsed (project, a.midiChannel), a.pressureCC.controller, a.yAbsoluteCC.controller);
            else if constexpr (std::is_same_v<A, ds::v4::GridElement::Fader2DAttributes>)
                assignEnabled (leastUsed (project, a.midiChannel), a.pressureCC.controller, a.xAbsoluteCC.controller, a.yAbsoluteCC.controller);
            else if constexpr (std::is_same_v<A, ds::v1::GridElement::APIZoneAttributes>)
            {
                if (const auto index = LayoutUtils::getFirstAvailableAPIZonesIndex (project); index >= 0)
                    a.zoneIndex = (std::uint8_t) index;
            }
        },
        record.attributes);

    return vt_struct::v6::GridElementInterface::createTreeFromDataStruct (record);
}

PadLayout::ScopedTally::ScopedTally (PadLayout& owner)
    : canvas (owner), owns (! owner.tally.has_value())
{
    if (owns)
        canvas.tally = AdditionTally { canvas.layoutManager.getNumElementAvailable(), std::nullopt };
}

PadLayout::ScopedTally::~ScopedTally()
{
    if (owns)
        canvas.tally.reset();
}

int PadLayout::availableElements() const
{
    return tally ? tally->available : layoutManager.getNumElementAvailable();
}

const cv_helpers::CVCount& PadLayout::tallyCVUses()
{
    jassert (tally);
    if (! tally->cvUses)
        tally->cvUses = FreshOutputs::usesOf (layoutManager.getLayoutTree());
    return *tally->cvUses;
}

void PadLayout::tallyAdded (const juce::ValueTree& element)
{
    if (! tally)
        return;

    --tally->available;
    if (! tally->cvUses)
        return;

    // Keyboards use no counted outputs; anything else but a grid element
    // (or a count that cannot be made) is read from the layout when next asked.
    if (element.hasType (vt_struct::v6::KeyboardInterface::treeIdentifer()))
        return;
    if (! element.hasType (vt_struct::v6::GridElementInterface::treeIdentifer()))
    {
        tally->cvUses.reset();
        return;
    }

    try
    {
        ds::v6::GridElement record;
        vt_struct::v6::GridElementInterface::createDataStruct (element, record);
        *tally->cvUses = *tally->cvUses + cv_helpers::cv_details::CountCVFromOneGridElement (record);
    }
    catch (const std::out_of_range&)
    {
        tally->cvUses.reset();
    }
}

juce::ValueTree PadLayout::incrementCCAttributesKeyboard (juce::ValueTree project, juce::ValueTree element)
{
    ds::v6::Keyboard record;
    vt_struct::v6::KeyboardInterface::createDataStruct (element, record);
    giveKeyControllers (project, record.keyAttributes);
    return vt_struct::v6::KeyboardInterface::createTreeFromDataStruct (record);
}

juce::ValueTree PadLayout::incrementCVAttributesGridElement (juce::ValueTree layout, juce::ValueTree element)
{
    return incrementCVAttributesGridElement (FreshOutputs::usesOf (layout), element);
}

juce::ValueTree PadLayout::incrementCVAttributesGridElement (const cv_helpers::CVCount& uses, juce::ValueTree element)
{
    ds::v6::GridElement record;
    vt_struct::v6::GridElementInterface::createDataStruct (element, record);
    FreshOutputs outputs (uses);

    std::visit (
        [&] (auto& a)
        {
            using A = std::decay_t<decltype (a)>;
            using Button = ds::v4::GridElement::ButtonAttributes;
            if constexpr (std::is_same_v<A, ds::v5::GridElement::KeyAttributes>)
                outputs.give (a.keyCV.cvNote.output);
            else if constexpr (std::is_same_v<A, ds::v6::GridElement::ButtonAttributes>)
            {
                if (auto* note = std::get_if<Button::ButtonNoteAttributes> (&a.attributes))
                    outputs.give (note->cvNote.output);
                if (auto* cv = std::get_if<Button::ButtonControlVoltageAttributes> (&a.attributes))
                    outputs.give (cv->cvOnOff.output);
            }
            else if constexpr (std::is_same_v<A, ds::v4::GridElement::Fader1DAttributes>)
                outputs.give (a.pressureCV.continuous.output, a.yAbsoluteCV.continuous.output);
            else if constexpr (std::is_same_v<A, ds::v4::GridElement::Fader2DAttributes>)
                outputs.give (a.pressureCV.continuous.output, a.xAbsoluteCV.continuous.output, a.yAbsoluteCV.continuous.output);
        },
        record.attributes);

    return vt_struct::v6::GridElementInterface::createTreeFromDataStruct (record);
}

juce::ValueTree PadLayout::incrementCVAttributesKeyboard (juce::ValueTree layout, juce::ValueTree element)
{
    ds::v6::Keyboard record;
    vt_struct::v6::KeyboardInterface::createDataStruct (element, record);
    FreshOutputs (layout).give (record.keyAttributes.keyCV.cvNote.output);
    return vt_struct::v6::KeyboardInterface::createTreeFromDataStruct (record);
}
