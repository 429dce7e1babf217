#include "canvas/PadLayout.h"

#include "app/file_handler.h"

#include <tree/ValueTreeStruct_v6.h>
#include <tree/cv_helpers.h>
#include <tree/resource_record_helpers.h>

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

/** The project as its records, read as the resource choices read it. */
ds::v6::Project projectRecord (const juce::ValueTree& project)
{
    ds::v6::Project record;
    vt_struct::v6::OvraVekProjectInterface::createDataStruct (project, record);
    return record;
}

PadLayout::ProjectUses usesOf (const ds::v6::Project& project)
{
    return { midi_channel_helpers::CountCCFromProject (project), api_zone_helpers::CountBusyAPIZonesIndexesFromProject (project) };
}

/** The uses of a project, read from its tree when first asked. */
class UsesReadOnDemand
{
public:
    explicit UsesReadOnDemand (juce::ValueTree projectTree)
        : project (std::move (projectTree)) {}

    const PadLayout::ProjectUses& operator()()
    {
        if (! uses)
            uses = usesOf (projectRecord (project));
        return *uses;
    }

private:
    juce::ValueTree project;
    std::optional<PadLayout::ProjectUses> uses;
};

/** The slot of the project whose layout record is read from layout (the
    "Layout" node of the slot's first revision), or -1. */
int slotReadFrom (const juce::ValueTree& project, const juce::ValueTree& layout, std::size_t slots)
{
    if (! layout.isValid())
        return -1;

    const auto layouts = project.getChildWithName (vt_struct::v6::ProjectLayoutsInterface::treeIdentifer());
    for (int slot = 0; slot < (int) slots; ++slot)
        if (file_handler::firstRevisionContent (layouts.getChild (slot)) == layout)
            return slot;
    return -1;
}

/** The 5 least-used controllers of the channel, as the project's uses have them. */
std::vector<std::uint8_t> leastUsed (const PadLayout::ProjectUses& uses, std::uint8_t channel)
{
    std::vector<std::uint8_t> numbers (5, 0);
    midi_channel_helpers::GetNLeastUsedCCInChannel (uses.controllers, channel, numbers, {});
    return numbers;
}

/** The five key gestures (of a key, or shared by the keys of a keyboard). */
template <typename Uses>
void giveKeyControllers (Uses& uses, ds::v5::GridElement::KeyAttributes& a)
{
    assignEnabled (leastUsed (uses(), a.midiChannel), a.pressureCC.controller, a.xAbsoluteCC.controller,
                   a.yAbsoluteCC.controller, a.xRelativeCC.controller, a.yRelativeCC.controller);
}

/** Gives the enabled controllers of a key, a control-change button or a
    fader the least-used numbers of their channel, and an API zone the
    lowest free index, as uses() has them; other kinds do not ask uses(). */
template <typename Uses>
void giveFreshControllers (Uses& uses, ds::v6::GridElement& record)
{
    std::visit (
        [&] (auto& a)
        {
            using A = std::decay_t<decltype (a)>;
            if constexpr (std::is_same_v<A, ds::v5::GridElement::KeyAttributes>)
                giveKeyControllers (uses, a);
            else if constexpr (std::is_same_v<A, ds::v6::GridElement::ButtonAttributes>)
            {
                if (auto* cc = std::get_if<ds::v4::GridElement::ButtonAttributes::ButtonControlChangeAttributes> (&a.attributes))
                {
                    const auto numbers = leastUsed (uses(), a.midiChannel);
                    std::size_t next = 0;
                    if (cc->controller_A_disabled == 0)
                        cc->controller_A = numbers[next++];
                    if (cc->controller_B_disabled == 0)
                        cc->controller_B = numbers[next++];
                }
            }
            else if constexpr (std::is_same_v<A, ds::v4::GridElement::Fader1DAttributes>)
                assignEnabled (leastUsed (uses(), a.midiChannel), a.pressureCC.controller, a.yAbsoluteCC.controller);
            else if constexpr (std::is_same_v<A, ds::v4::GridElement::Fader2DAttributes>)
                assignEnabled (leastUsed (uses(), a.midiChannel), a.pressureCC.controller, a.xAbsoluteCC.controller, a.yAbsoluteCC.controller);
            else if constexpr (std::is_same_v<A, ds::v1::GridElement::APIZoneAttributes>)
            {
                if (const auto index = api_zone_helpers::FirstAvailableAPIZonesIndex (uses().zoneIndexes); index >= 0)
                    a.zoneIndex = (std::uint8_t) index;
            }
        },
        record.attributes);
}

template <typename Uses>
void giveFreshControllers (Uses& uses, ds::v6::Keyboard& record)
{
    giveKeyControllers (uses, record.keyAttributes);
}

/** A new element tree from element's record as change leaves it. */
template <typename Record, typename Change>
juce::ValueTree withChangedRecord (const juce::ValueTree& element, Change&& change)
{
    using Interface = std::conditional_t<std::is_same_v<Record, ds::v6::Keyboard>, vt_struct::v6::KeyboardInterface, vt_struct::v6::GridElementInterface>;
    Record record;
    Interface::createDataStruct (element, record);
    change (record);
    return Interface::createTreeFromDataStruct (record);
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

/** Gives the enabled CV outputs of the record the least-used outputs. */
void giveFreshOutputs (const cv_helpers::CVCount& uses, ds::v6::GridElement& record)
{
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
}

void giveFreshOutputs (const cv_helpers::CVCount& uses, ds::v6::Keyboard& record)
{
    FreshOutputs (uses).give (record.keyAttributes.keyCV.cvNote.output);
}
} // namespace

juce::ValueTree PadLayout::incrementCCAttributesGridElement (juce::ValueTree project, juce::ValueTree element)
{
    return withChangedRecord<ds::v6::GridElement> (element, [uses = UsesReadOnDemand (project)] (auto& record) mutable
                                                   { giveFreshControllers (uses, record); });
}

juce::ValueTree PadLayout::incrementCCAttributesKeyboard (juce::ValueTree project, juce::ValueTree element)
{
    return withChangedRecord<ds::v6::Keyboard> (element, [uses = UsesReadOnDemand (project)] (auto& record) mutable
                                                { giveFreshControllers (uses, record); });
}

juce::ValueTree PadLayout::withFreshResources (juce::ValueTree element)
{
    const bool gridElement = element.hasType (vt_struct::v6::GridElementInterface::treeIdentifer());
    if (! gridElement && ! element.hasType (vt_struct::v6::KeyboardInterface::treeIdentifer()))
        return element;

    // Outside a run of additions the copy is a run of its own.
    const ScopedTally counted (*this);
    // Controllers first, then CV outputs, on one reading of the element.
    // Keyboards use no counted CV outputs, so the tally's uses are those
    // that a count of the layout would give them.
    const auto fresh = [this] (auto& record)
    {
        auto uses = [this]() -> const ProjectUses&
        { return tallyProjectUses(); };
        giveFreshControllers (uses, record);
        giveFreshOutputs (tallyCVUses(), record);
    };
    return gridElement ? withChangedRecord<ds::v6::GridElement> (element, fresh) : withChangedRecord<ds::v6::Keyboard> (element, fresh);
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
    // Outside a run of additions the copy is a run of its own.
    const ScopedTally counted (*this);
    if (! tally->cvUses)
        tally->cvUses = FreshOutputs::usesOf (layoutManager.getLayoutTree());
    return *tally->cvUses;
}

const PadLayout::ProjectUses& PadLayout::tallyProjectUses()
{
    // Outside a run of additions the copy is a run of its own.
    const ScopedTally counted (*this);
    if (! tally->projectUses)
    {
        const auto project = getProjectTree();
        const auto record = projectRecord (project);
        const auto slot = slotReadFrom (project, layoutManager.getLayoutTree(), record.layouts.size());
        const auto holdsContent = [] (const auto& r)
        { return ! resource_record_helpers::isEmptyRecord (r.uniqueID, r.version); };
        tally->projectUses = TalliedProjectUses { usesOf (record), slot >= 0 && holdsContent (record) && holdsContent (record.layouts[(std::size_t) slot]) };
    }
    return tally->projectUses->uses;
}

void PadLayout::tallyAdded (const juce::ValueTree& element)
{
    if (! tally)
        return;

    --tally->available;

    const bool gridElement = element.hasType (vt_struct::v6::GridElementInterface::treeIdentifer());
    if (! gridElement && ! element.hasType (vt_struct::v6::KeyboardInterface::treeIdentifer()))
    {
        // Footswitches use CV outputs, read from the layout when next asked;
        // the project uses count neither them nor any other kind of node.
        tally->cvUses.reset();
        return;
    }

    auto* project = tally->projectUses && tally->projectUses->countsAdditions ? &tally->projectUses->uses : nullptr;
    if (! tally->cvUses && project == nullptr)
        return;

    // What cannot be counted is read again when next asked.
    try
    {
        if (gridElement)
        {
            ds::v6::GridElement record;
            vt_struct::v6::GridElementInterface::createDataStruct (element, record);
            if (tally->cvUses)
                *tally->cvUses = *tally->cvUses + cv_helpers::cv_details::CountCVFromOneGridElement (record);
            if (project != nullptr)
            {
                project->controllers = project->controllers + midi_channel_helpers::details::CountCCFromOneGridElement (record);
                api_zone_helpers::CountAPIZoneOfElement (project->zoneIndexes, record);
            }
        }
        else if (project != nullptr) // keyboards use no counted CV outputs
        {
            ds::v6::Keyboard record;
            vt_struct::v6::KeyboardInterface::createDataStruct (element, record);
            project->controllers = project->controllers + midi_channel_helpers::details::CountCCFromOneKeyboard (record);
        }
    }
    catch (const std::out_of_range&)
    {
        tally->cvUses.reset();
        tally->projectUses.reset();
    }
}

void PadLayout::tallyChanged (const juce::ValueTree& tree, bool elementsChanged)
{
    if (! tally)
        return;

    tally->occupied.reset();
    if (! elementsChanged && tree.hasType (vt_struct::v2::GeometryInterface::treeIdentifer()))
        return;

    tally->cvUses.reset();
    tally->projectUses.reset();
    if (elementsChanged)
        tally->available = layoutManager.getNumElementAvailable();
}

void PadLayout::GridOccupancy::take (juce::Rectangle<int> r)
{
    const auto inside = r.getIntersection ({ kPadWidthUnits, kPadHeightUnits });
    if (inside.isEmpty())
        return;
    const auto columns = ((std::uint64_t { 1 } << inside.getWidth()) - 1) << inside.getX();
    for (int y = inside.getY(); y < inside.getBottom(); ++y)
        rows[(std::size_t) y] |= columns;
}

bool PadLayout::GridOccupancy::isFree (juce::Rectangle<int> r) const
{
    jassert (juce::Rectangle<int> (kPadWidthUnits, kPadHeightUnits).contains (r) && ! r.isEmpty());
    const auto columns = ((std::uint64_t { 1 } << r.getWidth()) - 1) << r.getX();
    for (int y = r.getY(); y < r.getBottom(); ++y)
        if ((rows[(std::size_t) y] & columns) != 0)
            return false;
    return true;
}

juce::ValueTree PadLayout::incrementCVAttributesGridElement (juce::ValueTree layout, juce::ValueTree element)
{
    return incrementCVAttributesGridElement (FreshOutputs::usesOf (layout), element);
}

juce::ValueTree PadLayout::incrementCVAttributesGridElement (const cv_helpers::CVCount& uses, juce::ValueTree element)
{
    return withChangedRecord<ds::v6::GridElement> (element, [&uses] (auto& record)
                                                   { giveFreshOutputs (uses, record); });
}

juce::ValueTree PadLayout::incrementCVAttributesKeyboard (juce::ValueTree layout, juce::ValueTree element)
{
    return incrementCVAttributesKeyboard (FreshOutputs::usesOf (layout), element);
}

juce::ValueTree PadLayout::incrementCVAttributesKeyboard (const cv_helpers::CVCount& uses, juce::ValueTree element)
{
    return withChangedRecord<ds::v6::Keyboard> (element, [&uses] (auto& record)
                                                { giveFreshOutputs (uses, record); });
}
