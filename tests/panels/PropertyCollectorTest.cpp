/*
 * Checks how PropertyCollector::collectProperties flattens a value tree into records and which
 * match key each record gives. The helpers reduce records to plain strings, so a whole walk can be
 * compared in order, or a single record can be picked by its property identifier. The expected
 * keys pin down which nodes appear in a key and which appear only in the path, since elements of
 * different kinds are matched by equal keys.
 */
#include "ElementTrees.h"

#include <panels/PropertyCollector.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace property_collector_tests
{
using element_trees::node;

std::vector<std::string> keysOf (const std::vector<CollectedProperty>& records)
{
    // Keeps the order and the duplicates of the walk, which the tests on order and on repeated
    // children depend on.
    std::vector<std::string> keys;

    for (const auto& record : records)
        keys.push_back (record.getMatchKey());

    return keys;
}

std::vector<std::string> pathOf (const CollectedProperty& record)
{
    std::vector<std::string> names;

    for (const auto& entry : record.path)
        names.push_back (entry.toString().toStdString());

    return names;
}

const CollectedProperty* findRecord (const std::vector<CollectedProperty>& records, const std::string& propertyId)
{
    // Returns the first record with this identifier, whatever its node. The pointer goes into the
    // caller's vector, which must outlive it.
    for (const auto& record : records)
        if (record.propertyId.toString().toStdString() == propertyId)
            return &record;

    return nullptr;
}

TEST (PropertyCollector, GivesTheWorkedMatchKeysOfRealElements)
{
    struct Case
    {
        const char* element;
        juce::ValueTree tree;
        const char* propertyId;
        std::vector<std::string> path;
        const char* key;
    };

    // The path names every node, while the key drops some attribute nodes. A key and a fader thus
    // both give "GridElement/GridElementAttribute/midiChannel", and iso and chroma keyboards share
    // the key for keyWidth. PressureTune and SolidColorProperties stay in the key.
    const Case cases[] = {
        { "key", element_trees::key(), "midiChannel", { "GridElement", "GridElementAttribute", "KeyAttributes" }, "GridElement/GridElementAttribute/midiChannel" },
        { "fader", element_trees::fader1D(), "midiChannel", { "GridElement", "GridElementAttribute", "Fader1DAttributes" }, "GridElement/GridElementAttribute/midiChannel" },
        { "key", element_trees::key(), "pressureType", { "GridElement", "GridElementAttribute", "KeyAttributes", "PressureTune" }, "GridElement/GridElementAttribute/PressureTune/pressureType" },
        { "cc button", element_trees::ccButton(), "controller_A", { "GridElement", "GridElementAttribute", "ButtonAttributes", "ButtonAttributesUnion", "ButtonControlChangeAttributes" }, "GridElement/GridElementAttribute/ButtonAttributesUnion/controller_A" },
        { "keyboard", element_trees::keyboard (0), "midiChannel", { "Keyboard", "KeyAttributes" }, "Keyboard/midiChannel" },
        { "iso keyboard", element_trees::keyboard (0), "keyWidth", { "Keyboard", "KeyboardUnionInterface", "IsoKeyboardAttributes" }, "Keyboard/KeyboardUnionInterface/keyWidth" },
        { "chroma keyboard", element_trees::keyboard (1), "keyWidth", { "Keyboard", "KeyboardUnionInterface", "ChromaKeyboardAttributes" }, "Keyboard/KeyboardUnionInterface/keyWidth" },
        { "key", element_trees::key(), "xPos", { "GridElement", "Geometry" }, "GridElement/Geometry/xPos" },
        { "key", element_trees::key(), "color", { "GridElement", "Style", "StyleAttributes", "SolidColorProperties" }, "GridElement/Style/StyleAttributes/SolidColorProperties/color" },
        { "footswitch", element_trees::noteFootswitch(), "latched", { "Footswitch" }, "Footswitch/latched" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.element) + " " + c.propertyId);
        // Held in a named variable because the record found below points into it.
        const auto records = PropertyCollector::collectProperties (c.tree);
        const auto* record = findRecord (records, c.propertyId);
        ASSERT_NE (record, nullptr);
        EXPECT_EQ (pathOf (*record), c.path);
        EXPECT_EQ (record->getMatchKey(), c.key);
        EXPECT_EQ (record->nodeType, record->path.back());
        EXPECT_EQ (record->node.getType(), record->nodeType);
        ASSERT_NE (record->holder, nullptr);
        EXPECT_EQ (record->holder->getProperty(), record->propertyId);
    }
}

TEST (PropertyCollector, WalksDepthFirstInDescriptorOrderThroughUnknownNodes)
{
    // Geometry lacks "priority", holds a property no descriptor names, and
    // sets its properties out of schema order; "Mystery" is no schema type.
    const auto tree = node ("GridElement",
                            {},
                            { node ("Geometry", { { "orientation", 3 }, { "xPos", 1 }, { "bogus", 9 }, { "height", 4 }, { "yPos", 2 }, { "width", 3 } }),
                              node ("Mystery", { { "root", 5 } }, { node ("Note", { { "baseOctave", 4 }, { "root", 2 } }) }),
                              node ("GridElementAttribute", {}, { node ("Empty") }) });

    const auto records = PropertyCollector::collectProperties (tree);

    // Properties come in schema order, so xPos leads although orientation was set first, and root
    // precedes baseOctave. The absent "priority" and the unknown "bogus" give no record. Mystery
    // loses its own "root" but keeps its place in the keys below it.
    EXPECT_EQ (keysOf (records),
               (std::vector<std::string> { "GridElement/Geometry/xPos",
                                           "GridElement/Geometry/yPos",
                                           "GridElement/Geometry/width",
                                           "GridElement/Geometry/height",
                                           "GridElement/Geometry/orientation",
                                           "GridElement/Mystery/Note/root",
                                           "GridElement/Mystery/Note/baseOctave" }));

    EXPECT_EQ (pathOf (records[5]), (std::vector<std::string> { "GridElement", "Mystery", "Note" }));
    // ValueTree equality means the same node, not equal content, so this shows that the record
    // holds the original node. Index 5 is the first record after the five of Geometry.
    EXPECT_EQ (records[5].node, tree.getChild (1).getChild (0));
}

TEST (PropertyCollector, AnUnknownRootStillYieldsTheKnownNodesBelowIt)
{
    // The root's midiChannel is a known name on an unknown type and yields nothing, so one record
    // is left.
    const auto tree = node ("Mystery", { { "midiChannel", 3 } }, { node ("Note", { { "root", 1 } }) });
    const auto records = PropertyCollector::collectProperties (tree);

    ASSERT_EQ (records.size(), 1u);
    EXPECT_EQ (pathOf (records[0]), (std::vector<std::string> { "Mystery", "Note" }));
    EXPECT_EQ (records[0].getMatchKey(), "Mystery/Note/root");

    // An invalid tree gives an empty list.
    EXPECT_TRUE (PropertyCollector::collectProperties ({}).empty());
}

TEST (PropertyCollector, RepeatedChildrenGiveRunsWithEqualKeysInChildOrder)
{
    auto styles = node ("ChromaNoteStyles");

    for (int i = 0; i < 12; ++i)
        styles.appendChild (node ("Style", {}, { node ("StyleAttributes", {}, { node ("SolidColorProperties", { { "color", i } }) }) }), nullptr);

    const auto records = PropertyCollector::collectProperties (styles);
    ASSERT_EQ (records.size(), 12u);

    for (int i = 0; i < 12; ++i)
    {
        // Keys carry no child index, so all twelve are equal. Only the order and the node tell the
        // records apart, and the colour i stored in child i proves that order.
        EXPECT_EQ (records[(size_t) i].getMatchKey(), "ChromaNoteStyles/Style/StyleAttributes/SolidColorProperties/color");
        EXPECT_EQ (static_cast<int> (records[(size_t) i].node.getProperty ("color")), i);
    }
}

TEST (PropertyCollector, AWalkFromAnAttributeNodeGivesBareKeys)
{
    // Starts the walk in the middle of an element, at the first child of GridElementAttribute.
    const auto attributes = element_trees::key().getChildWithName ("GridElementAttribute").getChild (0);
    ASSERT_EQ (attributes.getType().toString(), "KeyAttributes");

    const auto keys = keysOf (PropertyCollector::collectProperties (attributes));
    // The path begins at the node the walk was given, and KeyAttributes is dropped from keys, so
    // only the identifier remains. A nested node such as PressureTune still adds its name.
    EXPECT_EQ (keys.front(), "midiChannel");
    EXPECT_NE (std::find (keys.begin(), keys.end(), "PressureTune/intensity"), keys.end());

    // An empty path gives the bare identifier too, without a leading slash.
    CollectedProperty handMade;
    handMade.propertyId = "midiChannel";
    EXPECT_EQ (handMade.getMatchKey(), "midiChannel");
}

TEST (PropertyCollector, KeepsTheZavorivNodeInKeysAndKeyboardsShareNoKeyWithGridElements)
{
    // Unlike KeyAttributes, this attribute node keeps its name in the key, so "position" and
    // "zoomLevel" cannot match properties of other element kinds.
    const auto zavoriv = node ("GridElement", {}, { node ("GridElementAttribute", {}, { node ("AbletonZavorivAttributes", { { "position", 0 }, { "zoomLevel", 1 } }) }) });
    EXPECT_EQ (keysOf (PropertyCollector::collectProperties (zavoriv)),
               (std::vector<std::string> { "GridElement/GridElementAttribute/AbletonZavorivAttributes/position",
                                           "GridElement/GridElementAttribute/AbletonZavorivAttributes/zoomLevel" }));

    const auto keyboardKeys = keysOf (PropertyCollector::collectProperties (element_trees::keyboard (0)));
    // The lambda keeps the keys in one local vector, since both iterators given to the set must
    // come from the same container.
    const std::set<std::string> gridKeys = []
    {
        const auto keys = keysOf (PropertyCollector::collectProperties (element_trees::key()));
        return std::set<std::string> (keys.begin(), keys.end());
    }();

    // An edit is shared between elements with equal keys, so one common key would tie keyboards to
    // grid elements.
    for (const auto& key : keyboardKeys)
        EXPECT_FALSE (gridKeys.contains (key)) << key;
}
} // namespace property_collector_tests
