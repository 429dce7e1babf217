/*
 * Checks how the properties of several selected elements are joined, named, filtered and written.
 * Elements are added to a MultiSelectPropertySet, which intersects them by match key when the
 * result is read and keeps the matching nodes in the order of adding. The mode then picks the
 * page's share of the common properties without a new intersection. Rules that belong to a single
 * CommonProperty, such as its value, limits and names, are tested on hand-made objects without a
 * set.
 */
#include "ElementTrees.h"

#include <panels/MultiSelectPropertySet.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace multi_select_property_set_tests
{
using element_trees::node;

// Returns the first property with this key, or null. The pointer leads into the set's own list, so
// look it up again after adding an element or clearing the set.
const CommonProperty* findCommon (const MultiSelectPropertySet& set, const std::string& matchKey)
{
    for (const auto& property : set.getCommonProperties())
        if (property.matchKey == matchKey)
            return &property;

    return nullptr;
}

// Keeps the order and any repeats, so a caller can compare whole lists.
std::vector<std::string> idsOf (const std::vector<CommonProperty>& properties)
{
    std::vector<std::string> ids;

    for (const auto& property : properties)
        ids.push_back (property.propertyId.toString().toStdString());

    return ids;
}

// Compares the identifier alone, whatever section or path the property has, so one match anywhere
// in the list is enough.
bool hasId (const std::vector<CommonProperty>& properties, const std::string& id)
{
    const auto ids = idsOf (properties);
    return std::find (ids.begin(), ids.end(), id) != ids.end();
}

/** A common property of a hand-made node with the MIDI channel descriptor (0 to 15). */
CommonProperty channelOf (std::initializer_list<juce::ValueTree> nodes)
{
    // The path and the match key stay empty; reading, writing and limits need just the identifier,
    // the holder and the nodes.
    CommonProperty property;
    property.propertyId = "midiChannel";
    property.holder = &vt_struct::v6::FootswitchInterface::propMidiChannel;
    property.nodes = nodes;
    return property;
}

TEST (MultiSelectPropertySet, StartsEmpty)
{
    // Reading a set without elements is valid and gives empty lists.
    MultiSelectPropertySet set;
    EXPECT_EQ (set.getNumElements(), 0);
    EXPECT_TRUE (set.getCommonProperties().empty());
    EXPECT_FALSE (set.hasCommonProperties());
    EXPECT_TRUE (set.getFilteredProperties().empty());
}

TEST (MultiSelectPropertySet, OneElementKeepsEveryPropertyInCollectionOrder)
{
    // The collector's list serves as the expected result, so the test follows the sample tree
    // instead of repeating its contents.
    const auto key = element_trees::key();
    auto collected = PropertyCollector::collectProperties (key);

    // The key's attribute type excludes the intensity change of its style.
    std::erase_if (collected, [] (const CollectedProperty& p)
                   { return p.nodeType.toString() == "IntensityChange"; });

    MultiSelectPropertySet set;
    set.addElement (key);

    const auto& common = set.getCommonProperties();
    // Stops the test when the sizes differ, as the loop uses one index for both lists.
    ASSERT_EQ (common.size(), collected.size());

    for (std::size_t i = 0; i < common.size(); ++i)
    {
        // Comparing place by place works because a single element keeps the collector's order; the
        // sorting by section shows up with two elements.
        EXPECT_EQ (common[i].matchKey, collected[i].getMatchKey());
        EXPECT_EQ (common[i].holder, collected[i].holder);
        ASSERT_EQ (common[i].nodes.size(), 1u);
        EXPECT_EQ (common[i].nodes[0], collected[i].node);
    }
}

TEST (MultiSelectPropertySet, OneElementListsARepeatedKeyOncePerOccurrence)
{
    // The twelve entries share one match key. With a single element there is nothing to match, so
    // the repeats are not merged.
    MultiSelectPropertySet set;
    set.addElement (element_trees::keyboard (1));

    const auto& common = set.getCommonProperties();
    const auto noteColours = std::count_if (common.begin(), common.end(), [] (const CommonProperty& p)
                                            { return p.matchKey.ends_with ("ChromaNoteStyles/Style/StyleAttributes/SolidColorProperties/color"); });
    EXPECT_EQ (noteColours, 12);
}

TEST (MultiSelectPropertySet, AKeyAndAFaderShareTheirChannelUnderTheFirstElementsSection)
{
    const auto key = element_trees::key();
    const auto fader = element_trees::fader1D();

    MultiSelectPropertySet set;
    set.addElement (key);
    set.addElement (fader);
    EXPECT_EQ (set.getNumElements(), 2);

    // The key names neither KeyAttributes nor Fader1DAttributes but a shared GridElementAttribute,
    // which is what lets two different node types meet in one property.
    const auto* channel = findCommon (set, "GridElement/GridElementAttribute/midiChannel");
    ASSERT_NE (channel, nullptr);
    ASSERT_EQ (channel->nodes.size(), 2u);
    EXPECT_EQ (channel->nodes[0].getType().toString(), "KeyAttributes");
    EXPECT_EQ (channel->nodes[1].getType().toString(), "Fader1DAttributes");
    EXPECT_EQ (channel->getSectionName(), "KeyAttributes");

    // Only what both have: the key's note and the fader's initial value are gone.
    EXPECT_FALSE (hasId (set.getCommonProperties(), "root"));
    EXPECT_FALSE (hasId (set.getCommonProperties(), "initialYValue"));
    EXPECT_TRUE (hasId (set.getCommonProperties(), "usbDevice"));

    // Sorted by section name, then display name, byte-wise.
    const auto& common = set.getCommonProperties();
    // Pairs compare by section first and by display name when the sections are equal.
    EXPECT_TRUE (std::is_sorted (common.begin(), common.end(), [] (const CommonProperty& a, const CommonProperty& b)
                                 { return std::make_pair (a.getSectionName(), a.getDisplayName()) < std::make_pair (b.getSectionName(), b.getDisplayName()); }));
    EXPECT_EQ (common.front().getSectionName(), "AnimationClick");

    // The same two elements in the other order give the same property, but its section now comes
    // from the fader, as the first element added.
    MultiSelectPropertySet reversed;
    reversed.addElement (fader);
    reversed.addElement (key);
    EXPECT_EQ (findCommon (reversed, "GridElement/GridElementAttribute/midiChannel")->getSectionName(), "Fader1DAttributes");
}

TEST (MultiSelectPropertySet, CommonPropertiesFollowEveryAddedElement)
{
    // Takes the keys without the nodes, because the number of nodes grows with each element while
    // the list of keys may stay the same.
    const auto matchKeysOf = [] (const MultiSelectPropertySet& set)
    {
        std::vector<std::string> keys;

        for (const auto& property : set.getCommonProperties())
            keys.push_back (property.matchKey);

        return keys;
    };

    MultiSelectPropertySet set;
    set.addElement (element_trees::key());
    // Reading here and after each further add makes the set work out its result in between, so an
    // add has to make the earlier result invalid.
    ASSERT_TRUE (hasId (set.getCommonProperties(), "root"));

    set.addElement (element_trees::fader1D());
    const auto keyAndFader = matchKeysOf (set);
    EXPECT_FALSE (hasId (set.getCommonProperties(), "root"));
    ASSERT_NE (findCommon (set, "GridElement/GridElementAttribute/midiChannel"), nullptr);
    EXPECT_EQ (findCommon (set, "GridElement/GridElementAttribute/midiChannel")->nodes.size(), 2u);

    // The second key has a "root" too, but the fader between them has not, so the list of keys
    // stays as it was and just the node count goes from 2 to 3.
    set.addElement (element_trees::key());
    EXPECT_EQ (matchKeysOf (set), keyAndFader);
    EXPECT_EQ (findCommon (set, "GridElement/GridElementAttribute/midiChannel")->nodes.size(), 3u);

    // One element that shares nothing with the others empties the whole list.
    set.addElement (element_trees::keyboard (0));
    EXPECT_TRUE (set.getCommonProperties().empty());
    EXPECT_FALSE (set.hasCommonProperties());
}

TEST (MultiSelectPropertySet, ALargeSelectionIsIntersectedOnceWhenRead)
{
    // Intersecting after every added element copies every common node again
    // each time: a square of the selection's size.
    constexpr int count = 50;
    MultiSelectPropertySet set;

    // Two different sample elements take turns, so the intersection has real work to do and does
    // not merely join equal trees.
    for (int i = 0; i < count; ++i)
        set.addElement (element_trees::sampleGridElement (i % 2 == 0 ? 0 : 3));

    // Adding alone must not intersect; the work waits for the first read.
    EXPECT_EQ (set.getNumIntersections(), 0);

    // This call and the two reads after it share one result, so the count checked at the end is 1
    // and not 3.
    const auto filtered = set.getFilteredProperties();
    EXPECT_TRUE (set.hasCommonProperties());
    const auto* channel = findCommon (set, "GridElement/GridElementAttribute/midiChannel");
    ASSERT_NE (channel, nullptr);
    EXPECT_EQ (channel->nodes.size(), (std::size_t) count);
    EXPECT_FALSE (filtered.empty());
    EXPECT_EQ (set.getNumIntersections(), 1);
}

TEST (MultiSelectPropertySet, AKeyboardAndAGridElementHaveNothingInCommon)
{
    MultiSelectPropertySet set;
    set.addElement (element_trees::keyboard (0));
    set.addElement (element_trees::key());

    // Both elements still count as selected although they have no property in common.
    EXPECT_EQ (set.getNumElements(), 2);
    EXPECT_TRUE (set.getCommonProperties().empty());
    EXPECT_FALSE (set.hasCommonProperties());
}

TEST (MultiSelectPropertySet, RepeatedKeysKeepTheFirstElementsLastOccurrenceAndDropRepeatsInLaterOnes)
{
    // Two children of the same type give the same match key twice within one element.
    const auto twoGeometries = [] (int first, int second)
    {
        return node ("GridElement", {}, { node ("Geometry", { { "xPos", first } }), node ("Geometry", { { "xPos", second } }) });
    };
    const auto oneGeometry = [] (int x)
    { return node ("GridElement", {}, { node ("Geometry", { { "xPos", x } }) }); };

    // Kept in a variable so that its child can be compared below. ValueTree equality means the
    // same underlying node, not equal contents.
    const auto first = twoGeometries (1, 2);

    MultiSelectPropertySet set;
    set.addElement (first);
    set.addElement (oneGeometry (3));
    set.addElement (oneGeometry (4));

    ASSERT_EQ (set.getCommonProperties().size(), 1u);
    const auto& xPos = set.getCommonProperties().front();
    ASSERT_EQ (xPos.nodes.size(), 3u);
    // Of the first element's two nodes the second is kept, the one with xPos 2. One node from each
    // later element follows, which makes three.
    EXPECT_EQ (xPos.nodes[0], first.getChild (1));
    EXPECT_EQ (static_cast<int> (xPos.nodes[2].getProperty ("xPos")), 4);

    // The same kinds of element in the other order: the repeat now sits in a later element, so the
    // property is dropped altogether instead of one node being chosen.
    MultiSelectPropertySet laterRepeat;
    laterRepeat.addElement (oneGeometry (3));
    laterRepeat.addElement (twoGeometries (1, 2));
    EXPECT_TRUE (laterRepeat.getCommonProperties().empty());
}

TEST (MultiSelectPropertySet, CommonValueIsSharedOrAbsent)
{
    const auto holding = [] (int value)
    { return node ("Footswitch", { { "midiChannel", value } }); };

    EXPECT_EQ (channelOf ({ holding (5), holding (5) }).getCommonValue(), std::optional<juce::int64> (5));
    EXPECT_EQ (channelOf ({ holding (5), holding (6) }).getCommonValue(), std::nullopt);
    // A node without the property reads as 0 here, so it agrees with a node that stores 0.
    EXPECT_EQ (channelOf ({ holding (0), node ("Footswitch") }).getCommonValue(), std::optional<juce::int64> (0));
    // With no nodes there is no value to share, so the result is empty and not 0.
    EXPECT_EQ (channelOf ({}).getCommonValue(), std::nullopt);

    auto withoutDescriptor = channelOf ({ holding (5) });
    // Without a descriptor the value cannot be read and the limits are unknown; the property then
    // reports no value and 0 for both limits.
    withoutDescriptor.holder = nullptr;
    EXPECT_EQ (withoutDescriptor.getCommonValue(), std::nullopt);
    EXPECT_EQ (withoutDescriptor.getMinValue(), 0);
    EXPECT_EQ (withoutDescriptor.getMaxValue(), 0);

    const auto withDescriptor = channelOf ({ holding (5) });
    EXPECT_EQ (withDescriptor.getMinValue(), 0);
    EXPECT_EQ (withDescriptor.getMaxValue(), 15);
}

TEST (MultiSelectPropertySet, SetValueWritesEveryNodeClampedAsOneUndoableChangeEach)
{
    // These variables and the copies inside the property refer to the same nodes, so a write
    // through the property shows up here.
    auto a = node ("Footswitch", { { "midiChannel", 1 } });
    auto b = node ("Footswitch", { { "midiChannel", 2 } });
    const auto channel = channelOf ({ a, b });

    juce::UndoManager undoManager;
    undoManager.beginNewTransaction();
    // 300 lies above the descriptor's maximum, so both nodes receive 15.
    channel.setValue (300, &undoManager);

    EXPECT_EQ (static_cast<int> (a.getProperty ("midiChannel")), 15);
    EXPECT_EQ (static_cast<int> (b.getProperty ("midiChannel")), 15);
    EXPECT_EQ (channel.getCommonValue(), std::optional<juce::int64> (15));

    // Both writes fall into the one transaction, so one undo returns each node to its own earlier
    // value, 1 and 2.
    undoManager.undo();
    EXPECT_EQ (static_cast<int> (a.getProperty ("midiChannel")), 1);
    EXPECT_EQ (static_cast<int> (b.getProperty ("midiChannel")), 2);

    auto withoutDescriptor = channelOf ({ a });
    withoutDescriptor.holder = nullptr;
    // Without a descriptor there are no limits to clamp to, and the call leaves the node
    // unchanged.
    withoutDescriptor.setValue (7, nullptr);
    EXPECT_EQ (static_cast<int> (a.getProperty ("midiChannel")), 1);
}

TEST (MultiSelectPropertySet, DisplayNamesSplitTheIdentifierAtCapitals)
{
    // A leading "prop" is cut off, which leaves nothing of "prop" itself and does not touch the
    // shorter "pro". A space then goes before each capital except one at the start, so a run of
    // capitals is split letter by letter: "MSB" becomes "M S B".
    const std::pair<const char*, const char*> cases[] = {
        { "midiChannel", "midi Channel" },
        { "pitchBendRange", "pitch Bend Range" },
        { "bankMSB_A", "bank M S B_ A" },
        { "propColor", "Color" },
        { "prop", "" },
        { "pro", "pro" },
        { "x", "x" },
        { "Geometry", "Geometry" },
        { "initialXvalue", "initial Xvalue" },
    };

    for (const auto& [id, name] : cases)
    {
        CommonProperty property;
        property.propertyId = id;
        EXPECT_EQ (property.getDisplayName(), name) << id;
    }
}

TEST (MultiSelectPropertySet, SectionNameIsTheNearestNodeThatIsNotIntermediate)
{
    // The search runs from the end of the path towards its start and skips Controller,
    // AnimationEvent, CVContinous and CVOutput. For example, CVOutput and CVContinous are passed
    // over to reach GridElement. If every entry would be skipped, the last one is used, as in
    // Controller, CVOutput; an empty path gives "General".
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        { {}, "General" },
        { { "GridElement", "GridElementAttribute", "KeyAttributes", "CCXAbsolute", "Controller" }, "CCXAbsolute" },
        { { "Keyboard", "Animations", "AnimationClick", "AnimationEvent" }, "AnimationClick" },
        { { "KeyAttributes", "CVKey", "CVXAbsolute", "CVContinous", "CVOutput" }, "CVXAbsolute" },
        { { "CVKey", "CVNoteInterface", "CVOutput" }, "CVNoteInterface" },
        { { "GridElement", "CVContinous", "CVOutput" }, "GridElement" },
        { { "CVOutput" }, "CVOutput" },
        { { "Controller", "CVOutput" }, "CVOutput" },
        { { "GridElement", "Geometry" }, "Geometry" },
    };

    for (const auto& [path, section] : cases)
    {
        CommonProperty property;

        for (const auto* entry : path)
            property.path.emplace_back (entry);

        EXPECT_EQ (property.getSectionName(), section) << section;
    }
}

TEST (MultiSelectPropertySet, ExcludesEntriesByElementKind)
{
    // Returns a copy of the list, because the set it comes from ends with the call.
    const auto commonOf = [] (const juce::ValueTree& element)
    {
        MultiSelectPropertySet set;
        set.addElement (element);
        return set.getCommonProperties();
    };

    const auto chroma = commonOf (element_trees::keyboard (1));
    const auto drumpad = commonOf (element_trees::keyboard (2));
    const auto iso = commonOf (element_trees::keyboard (0));

    // The isometric keyboard has each of these identifiers, which shows that they are missing from
    // the chroma list because of its kind and not because the name is wrong.
    for (const auto* id : { "degreesLineOffset", "semitonesLineOffset", "chromaNotesShown", "root", "name" })
    {
        EXPECT_FALSE (hasId (chroma, id)) << id;
        EXPECT_TRUE (hasId (iso, id)) << id;
    }

    // The drumpad loses just some of what the chroma keyboard loses: it keeps
    // "semitonesLineOffset" and "root".
    EXPECT_FALSE (hasId (drumpad, "degreesLineOffset"));
    EXPECT_FALSE (hasId (drumpad, "chromaNotesShown"));
    EXPECT_TRUE (hasId (drumpad, "semitonesLineOffset"));
    EXPECT_TRUE (hasId (drumpad, "root"));

    // A CV button sends no MIDI: no channel and no MIDI destination.
    const auto cv = commonOf (element_trees::cvButton());
    for (const auto* id : { "midiChannel", "usbDevice", "midiA", "midiB", "usbHost" })
        EXPECT_FALSE (hasId (cv, id)) << id;
    // Shows that the list is not simply empty, which would satisfy the checks above as well.
    EXPECT_TRUE (hasId (cv, "valueOn"));

    // The fader drops its style's intensity change but keeps its controller values.
    const auto fader = commonOf (element_trees::fader1D());
    EXPECT_FALSE (hasId (fader, "time"));
    EXPECT_TRUE (hasId (fader, "value"));
    EXPECT_TRUE (hasId (fader, "midiChannel"));
}

TEST (MultiSelectPropertySet, FiltersByPageAndRegistryAndFollowsTheModeWithoutRecomputing)
{
    MultiSelectPropertySet set;
    set.setMode (MultiSelectPanelMode::Tune);
    set.addElement (element_trees::key());
    set.addElement (element_trees::fader1D());

    // Keeps the order of the filtered list, so the expected lists below are also a check of the
    // sorting by display name within a section.
    const auto idsInSection = [&set] (const std::string& section)
    {
        std::vector<std::string> ids;

        for (const auto* property : set.getFilteredProperties())
            if (property->getSectionName() == section)
                ids.push_back (property->propertyId.toString().toStdString());

        return ids;
    };

    // The filtered checks need common properties to begin with, as two elements with nothing in
    // common would give empty sections too.
    EXPECT_TRUE (set.hasCommonProperties());
    EXPECT_EQ (idsInSection ("KeyAttributes"), (std::vector<std::string> { "midiChannel" })); // "midiGroup" is hidden
    EXPECT_EQ (idsInSection ("CCPressure"), (std::vector<std::string> { "disabled", "maxValue", "minValue", "value" }));
    EXPECT_TRUE (idsInSection ("Geometry").empty());

    for (const auto* property : set.getFilteredProperties())
    {
        EXPECT_TRUE (property->isTuneProperty());
        EXPECT_FALSE (property->isExcludedProperty());
    }

    // Remembers where the first common property is stored. The same address after the change of
    // mode indicates that the list was filtered anew but not built again.
    const auto* before = &set.getCommonProperties().front();
    set.setMode (MultiSelectPanelMode::Style);
    EXPECT_EQ (&set.getCommonProperties().front(), before);

    const auto style = set.getFilteredProperties();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE (style.empty());

    for (const auto* property : style)
    {
        EXPECT_TRUE (property->isStyleProperty()) << property->matchKey;
        EXPECT_FALSE (property->isTuneProperty()) << property->matchKey;
    }

    // Looks for one known style property, so a filter that keeps just part of the page's
    // properties can be noticed.
    EXPECT_NE (std::find_if (style.begin(), style.end(), [] (const CommonProperty* p)
                             { return p->matchKey == "GridElement/Animations/AnimationSlide/AnimationEvent/shape"; }),
               style.end());
}

TEST (MultiSelectPropertySet, ClearForgetsTheSelectionButKeepsTheMode)
{
    MultiSelectPropertySet set;
    set.setMode (MultiSelectPanelMode::Style);
    set.addElement (element_trees::fader1D());
    // This read makes the set compute its result, so clear has to drop that result as well as the
    // elements.
    ASSERT_TRUE (set.hasCommonProperties());

    set.clear();
    EXPECT_EQ (set.getNumElements(), 0);
    EXPECT_TRUE (set.getCommonProperties().empty());

    // The mode is not set again. A style property at the front of the new list therefore shows
    // that the mode outlived the call to clear.
    set.addElement (element_trees::fader1D());
    const auto filtered = set.getFilteredProperties();
    // Guards the call to front, which is not allowed on an empty list.
    ASSERT_FALSE (filtered.empty());
    EXPECT_TRUE (filtered.front()->isStyleProperty());
}
} // namespace multi_select_property_set_tests
