/*
 * Finds the properties that several selected element trees share, and reads and writes each of
 * them across all the elements at once. Adding an element collects its properties, drops those the
 * registry excludes, and joins the rest by match key into a running map of candidates, marking the
 * result list stale. The first read after that sorts the surviving candidates into the list, and
 * further reads reuse it until another element arrives. The page filter is applied on top at each
 * query, by section name and registry, so it never alters the list itself.
 */
#include "MultiSelectPropertySet.h"
#include "PropertyUIRegistry.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

namespace
{
bool isSectionIn (const std::set<std::string>& sections, const CommonProperty& property)
{
    return sections.contains (property.getSectionName());
}

CommonProperty makeCommonProperty (const CollectedProperty& collected)
{
    // Starts with a single node. Joining later elements appends nodes but leaves the identifier,
    // path and holder as they are here.
    return { collected.getMatchKey(), collected.propertyId, collected.path, collected.holder, { collected.node } };
}
} // namespace

//==============================================================================
std::optional<juce::int64> CommonProperty::getCommonValue() const
{
    if (holder == nullptr || nodes.empty())
        return std::nullopt;

    const auto value = holder->getValueIntFromTree (nodes.front());

    // Stops at the first node that differs from the front one; a single node always agrees with
    // itself.
    for (std::size_t i = 1; i < nodes.size(); ++i)
        if (holder->getValueIntFromTree (nodes[i]) != value)
            return std::nullopt;

    return value;
}

void CommonProperty::setValue (juce::int64 value, juce::UndoManager* undoManager) const
{
    if (holder == nullptr)
        return;

    // A juce::ValueTree is a handle to shared data, so writing through these const copies changes
    // the document itself, and this method can be const. Every node is written through the one
    // holder taken from the first element.
    for (const auto& node : nodes)
        holder->setValueIntToTree (node, value, undoManager, false);
}

juce::int64 CommonProperty::getMinValue() const
{
    return holder != nullptr ? holder->getMinInt() : 0;
}

juce::int64 CommonProperty::getMaxValue() const
{
    return holder != nullptr ? holder->getMaxInt() : 0;
}

std::string CommonProperty::getDisplayName() const
{
    auto id = propertyId.toString().toStdString();

    // "propMidiChannel" becomes "MidiChannel" here and "Midi Channel" after the loop. The i > 0
    // test keeps a leading capital from getting a blank in front. Adjacent capitals are each
    // split, so "CCNumber" gives "C C Number".
    if (id.starts_with ("prop"))
        id.erase (0, 4);

    std::string name;

    for (std::size_t i = 0; i < id.size(); ++i)
    {
        if (i > 0 && id[i] >= 'A' && id[i] <= 'Z')
            name += ' ';

        name += id[i];
    }

    return name;
}

std::string CommonProperty::getSectionName() const
{
    static const std::set<std::string> intermediateTrees { "CCAttributesBase", "Controller", "AnimationEvent", "CVOutput", "CVContinous", "CVNote" };

    if (path.empty())
        return "General";

    // Walks from the holding node towards the root. A path ending in CCXAbsolute,
    // CCAttributesBase, Controller skips the last two and yields "CCXAbsolute", so the property is
    // grouped by what the controller is used for.
    for (auto entry = path.rbegin(); entry != path.rend(); ++entry)
    {
        auto name = entry->toString().toStdString();

        if (! intermediateTrees.contains (name))
            return name;
    }

    return path.back().toString().toStdString();
}

bool CommonProperty::isTuneProperty() const
{
    // The attributes of the ZavoRiv grid are not among these: no multi-edit
    // page shows them.
    static const std::set<std::string> tuneSections {
        "MidiOutputDest",
        "KeyAttributes",
        "ButtonAttributes",
        "Fader1DAttributes",
        "Fader2DAttributes",
        "SpringedFader1DAttributes",
        "SpringedFader2DAttributes",
        "IsoKeyboardAttributes",
        "ChromaKeyboardAttributes",
        "DrumpadKeyboardAttributes",
        "SequencerKeyboardAttributes",
        "AbletonLaunchPadAttributes",
        "APIZoneAttributes",
        "Note",
        "Scale",
        "PressureTune",
        "VelocityTune",
        "LiftTune",
        "VibratoTune",
        "GlissandoTune",
        "CC74Tune",
        "CCPressure",
        "CCXAbsolute",
        "CCYAbsolute",
        "CCXRelative",
        "CCYRelative",
        "CCAttributesBase",
        "Controller",
        "CVKey",
        "CVNote",
        "CVNoteInterface",
        "CVOnOff",
        "CVPressure",
        "CVVelocity",
        "CVXAbsolute",
        "CVYAbsolute",
        "CVXRelative",
        "CVYRelative",
        "CVOutput",
        "CVContinous",
        "CVGestureAbsolute",
        "CVGestureRelative",
        "ButtonNoteAttributes",
        "ButtonControlChangeAttributes",
        "ButtonProgramChangeAttributes",
        "ButtonControlVoltageAttributes",
        "ButtonAttributesUnion",
        "KeyboardUnion",
        "KeyboardAttributes",
        "FootswitchAttributesUnion"
    };

    // The match is exact. "General", the section of an empty path, is in neither this set nor the
    // style set, so such a property appears on neither page.
    return isSectionIn (tuneSections, *this);
}

bool CommonProperty::isStyleProperty() const
{
    static const std::set<std::string> styleSections {
        "Style",
        "StyleAttributes",
        "StyleSolidColor",
        "StyleLinearGradient",
        "StyleCircularGradient",
        "StyleRectangularGradient",
        "StyleEdgeColor",
        "Fader1DProperties",
        "Fader2DProperties",
        "ButtonDualIntensityProperties",
        "ButtonDualColorProperties",
        "ButtonCenterFillProperties",
        "SequencerGradientProperties",
        "IntensityChange",
        "Animation",
        "AnimationClick",
        "AnimationSlide",
        "AnimationRelease",
        "AnimationEvent"
    };

    return isSectionIn (styleSections, *this);
}

bool CommonProperty::isExcludedProperty() const
{
    return ! PropertyUIRegistry::getInstance().shouldDisplay (propertyId.toString().toStdString(), getSectionName());
}

//==============================================================================
void MultiSelectPropertySet::clear()
{
    elements.clear();
    elementProperties.clear();
    candidates.clear();
    commonProperties.clear();
    // The emptied list already is the right answer for no elements, so the next read need not work
    // it out again.
    intersectionStale = false;
}

void MultiSelectPropertySet::addElement (const juce::ValueTree& element)
{
    elements.push_back (element);

    auto properties = PropertyCollector::collectProperties (element);

    // Every property's path starts at the element: each node type is looked
    // up once.
    std::vector<juce::Identifier> types;

    for (const auto& property : properties)
        for (const auto& type : property.path)
            if (std::find (types.begin(), types.end(), type) == types.end())
                types.push_back (type);

    const auto& registry = PropertyUIRegistry::getInstance();
    // The transparent comparator lets the filter below look up a string_view without building a
    // std::string for each property.
    std::set<std::string, std::less<>> excluded;

    for (const auto& type : types)
    {
        // An entry is either a bare property id or "NodeType:id". The entries of all node types
        // are merged, so a bare id found under one type removes that property from the whole
        // element, while the longer form removes it only from nodes of the named type.
        const auto& entries = registry.getElementTypeExclusions (type.toString().toStdString());
        excluded.insert (entries.begin(), entries.end());
    }

    if (! excluded.empty())
    {
        // One buffer serves every property, so its storage is reused between calls.
        std::string typeAndId;

        std::erase_if (properties, [&excluded, &typeAndId] (const CollectedProperty& property)
                       {
                           const std::string_view id { property.propertyId.getCharPointer().getAddress() };
                           typeAndId.assign (property.nodeType.getCharPointer().getAddress());
                           typeAndId += ':';
                           typeAndId += id;
                           return excluded.contains (id) || excluded.contains (typeAndId); });
    }

    elementProperties.push_back (std::move (properties));
    // Must follow the filtering and the push_back: the join reads the last stored entry, and an
    // excluded property must not become or keep alive a candidate.
    joinLatestElement();
    intersectionStale = true;
}

void MultiSelectPropertySet::joinLatestElement()
{
    const auto& latest = elementProperties.back();

    if (elementProperties.size() == 1)
    {
        // A key repeated in the first element keeps its last occurrence.
        for (const auto& property : latest)
        {
            auto common = makeCommonProperty (property);
            // Copied out first because the struct holding the key is moved away in the same call.
            auto key = common.matchKey;
            candidates.insert_or_assign (std::move (key), std::move (common));
        }

        return;
    }

    // Later elements can only shrink the intersection, so once it is empty it stays so until
    // clear().
    if (candidates.empty())
        return;

    // Candidates whose key the element lacks leave.
    std::set<const CommonProperty*> found;

    for (const auto& property : latest)
    {
        if (const auto entry = candidates.find (property.getMatchKey()); entry != candidates.end())
        {
            entry->second.nodes.push_back (property.node);
            // Addresses identify the entries safely, since a std::map never relocates them, even
            // while others are erased.
            found.insert (&entry->second);
        }
    }

    std::erase_if (candidates, [&found] (const auto& entry)
                   { return ! found.contains (&entry.second); });
}

const std::vector<CommonProperty>& MultiSelectPropertySet::upToDateCommonProperties() const
{
    // The flag is lowered as it is read, so the work is done once per batch of added elements.
    if (std::exchange (intersectionStale, false))
        computeIntersection();

    return commonProperties;
}

void MultiSelectPropertySet::computeIntersection() const
{
    ++numIntersections;
    commonProperties.clear();

    if (elementProperties.empty())
        return;

    if (elementProperties.size() == 1)
    {
        // Read from the collected list, not the candidates, which keeps the collector's order and
        // any repeated keys as separate entries.
        for (const auto& property : elementProperties.front())
            commonProperties.push_back (makeCommonProperty (property));

        return;
    }

    // The candidates hold the keys every element has; a key repeated in a
    // later element gathered too many nodes and is left out.
    struct Ranked
    {
        // The sort keys are built once per candidate, because both getters construct new strings
        // on each call.
        std::string section, displayName;
        const CommonProperty* property;
    };

    std::vector<Ranked> ranked;

    for (const auto& [key, common] : candidates)
        if (common.nodes.size() == elementProperties.size())
            ranked.push_back ({ common.getSectionName(), common.getDisplayName(), &common });

    // Ties keep the map's order, which is that of the match keys, so the result is the same on
    // every run.
    std::stable_sort (ranked.begin(), ranked.end(), [] (const Ranked& a, const Ranked& b)
                      { return std::tie (a.section, a.displayName) < std::tie (b.section, b.displayName); });

    commonProperties.reserve (ranked.size());

    for (const auto& entry : ranked)
        commonProperties.push_back (*entry.property);
}

int MultiSelectPropertySet::getNumElements() const
{
    return static_cast<int> (elements.size());
}

const std::vector<CommonProperty>& MultiSelectPropertySet::getCommonProperties() const
{
    return upToDateCommonProperties();
}

bool MultiSelectPropertySet::shouldIncludeProperty (const CommonProperty& property) const
{
    if (property.isExcludedProperty())
        return false;

    return mode == MultiSelectPanelMode::Tune ? property.isTuneProperty() : property.isStyleProperty();
}

bool MultiSelectPropertySet::hasCommonProperties() const
{
    const auto& common = upToDateCommonProperties();
    return std::any_of (common.begin(), common.end(), [this] (const CommonProperty& property)
                        { return shouldIncludeProperty (property); });
}

std::vector<const CommonProperty*> MultiSelectPropertySet::getFilteredProperties() const
{
    std::vector<const CommonProperty*> filtered;

    // The pointers refer to entries of the cached list, not to copies.
    for (const auto& property : upToDateCommonProperties())
        if (shouldIncludeProperty (property))
            filtered.push_back (&property);

    return filtered;
}

void MultiSelectPropertySet::setUndoManager (juce::UndoManager* manager)
{
    undoManager = manager;
}

void MultiSelectPropertySet::setMode (MultiSelectPanelMode newMode)
{
    // A filtered list fetched earlier still reflects the old mode; its pointers remain valid, but
    // the caller has to fetch it again to see the new page.
    mode = newMode;
}
