/*
 * Checks the queries that find free or little-used resources: control-change numbers and API zone
 * indexes over the slots of a project tree, and CV outputs in a single layout. Sample records are
 * turned into a tree by the version 6 writer, and the queries then run on that tree, or on the
 * layout read back from it in the CV test. Expected values therefore depend on the writer as well
 * as on the query.
 */
#include "support/SampleRecords.h"

#include <tree/LayoutUtils_resources.h>
#include <tree/ValueTreeStruct_v6.h>
#include <tree/cv_helpers.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace layout_resources_tests
{
using namespace data_structure;
using namespace samples;

/** A project tree whose first slots hold the given layouts; the other slots
    hold layouts without elements. */
juce::ValueTree projectTree (std::vector<v6::Layout> layouts)
{
    // Fills the project up to eight slots; a longer list passes through unchanged.
    while (layouts.size() < 8)
        layouts.push_back (makeLayout());

    return vt_struct::v6::OvraVekProjectInterface::createTreeFromDataStruct ("resources", makeProject (std::move (layouts)));
}

// Copies the result into ints, so that it compares with plain number lists and a failure prints
// numbers.
std::vector<int> leastUsed (const juce::ValueTree& tree, std::uint8_t channel, std::size_t n, std::vector<std::uint8_t> exclude = {})
{
    const auto result = LayoutUtils::getNLeastUsedCCs (tree, channel, n, exclude);
    return { result.begin(), result.end() };
}

std::vector<int> busy (const juce::ValueTree& tree)
{
    const auto result = LayoutUtils::getBusyAPIZonesIndexes (tree);
    return { result.begin(), result.end() };
}

TEST (LayoutUtilsCCs, CountsEveryLayoutOfTheProjectTree)
{
    v6::Keyboard keyboard;
    keyboard.attributes.emplace<2> (v4::Scale {}, 5, 2, 1, 1);
    // The low four bits of 0x23 are channel index 3, so the number 1 used here counts for channel
    // 3 and not for channel 0.
    keyboard.keyAttributes = makeKeyAttributes (0x23);
    keyboard.keyAttributes.pressureCC.controller = on (1);

    // Channel index 0: 1 used once, 2 twice, spread over slots 0 and 5;
    // channel index 3 (the keyboard's channel byte 0x23) uses 1 in slot 7.
    const auto tree = projectTree ({ makeLayout ({ makeKey (0x00, on (1), on (2)) }),
                                     makeLayout(),
                                     makeLayout(),
                                     makeLayout(),
                                     makeLayout(),
                                     makeLayout ({ makeCCButton (0, on (2), on (2)) }),
                                     makeLayout(),
                                     makeLayout ({}, { keyboard }) });

    struct Case
    {
        const char* name;
        std::uint8_t channel;
        std::size_t n;
        std::vector<std::uint8_t> exclude;
        std::vector<int> expected;
    };

    // Candidates start at 1 and are ordered by use, then by number. With 1 and 2 in use on channel
    // 0, the first three are 3, 4, 5. Excluding { 2, 2 } does not ban 2 but discounts its uses: it
    // ranks as unused again, while 1 stays out of the first three.
    const std::vector<Case> cases {
        { "used numbers last", 0, 3, {}, { 3, 4, 5 } },
        { "own number excluded twice", 0, 3, { 2, 2 }, { 2, 3, 4 } },
        { "keyboard channel from its key attributes", 3, 2, {}, { 2, 3 } },
        { "free channel", 15, 5, {}, { 1, 2, 3, 4, 5 } },
        { "nothing asked", 0, 0, {}, {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (leastUsed (tree, c.channel, c.n, c.exclude), c.expected) << c.name;

    // Past the 114 candidates the result keeps its zeros.
    const auto all = leastUsed (tree, 0, 116);
    // Of 116 entries, indexes 0 to 113 hold candidates, with the most used one, 2, at the end.
    EXPECT_EQ (all[113], 2);
    EXPECT_EQ (all[114], 0);
    EXPECT_EQ (all[115], 0);
}

TEST (LayoutUtilsCCs, EmptyProjectTreeAndBadChannel)
{
    const auto tree = vt_struct::v6::OvraVekProjectInterface::createTreeEmptyProject ("empty");
    EXPECT_EQ (leastUsed (tree, 0, 5), (std::vector<int> { 1, 2, 3, 4, 5 }));

    // Caught by hand because the message is compared too. Channel indexes run from 0 to 15, so 16
    // is the first bad one.
    try
    {
        LayoutUtils::getNLeastUsedCCs (tree, 16, 1, {});
        FAIL() << "expected std::out_of_range";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ (e.what(), "invalid channel");
    }
}

TEST (LayoutUtilsAPIZones, BusyAndFirstFreeIndexesOverAllSlots)
{
    std::vector<v6::GridElement> firstHalf;
    for (std::uint8_t i = 0; i < 128; ++i)
        firstHalf.push_back (makeAPIZone (i));

    auto emptySlot = makeLayout ({ makeAPIZone (2) });
    // The empty version makes the slot count as unused, so its zone 2 must not appear among the
    // busy indexes.
    emptySlot.version = v1::Version::empty();

    struct Case
    {
        const char* name;
        juce::ValueTree tree;
        std::vector<int> busy;
        int firstFree;
    };

    // Busy indexes come back sorted and without repeats: 3, 0 and 1 give { 0, 1, 3 } with 2 as the
    // first gap, and two zones on 5 give { 5 } with 0 free.
    const std::vector<Case> cases {
        { "no zones", vt_struct::v6::OvraVekProjectInterface::createTreeEmptyProject ("empty"), {}, 0 },
        { "spread over slots", projectTree ({ makeLayout ({ makeAPIZone (3) }), makeLayout ({ makeAPIZone (0) }), makeLayout(), makeLayout ({ makeAPIZone (1) }) }), { 0, 1, 3 }, 2 },
        { "same index twice", projectTree ({ makeLayout ({ makeAPIZone (5) }), makeLayout ({ makeAPIZone (5) }) }), { 5 }, 0 },
        { "zone in an empty layout slot", projectTree ({ makeLayout ({ makeAPIZone (0) }), emptySlot }), { 0 }, 1 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (busy (c.tree), c.busy) << c.name;
        EXPECT_EQ (LayoutUtils::getFirstAvailableAPIZonesIndex (c.tree), c.firstFree) << c.name;
    }

    // Every index the tree's property can hold is taken, the next one is free.
    const auto full = projectTree ({ makeLayout (firstHalf) });
    EXPECT_EQ (busy (full).size(), 128u);
    // A full range is not reported as an error; the result is simply one past the last busy index.
    EXPECT_EQ (LayoutUtils::getFirstAvailableAPIZonesIndex (full), 128);
}

TEST (LayoutUtilsAPIZones, FollowsAnEditOfTheTree)
{
    auto tree = projectTree ({ makeLayout ({ makeAPIZone (0) }) });
    EXPECT_EQ (LayoutUtils::getFirstAvailableAPIZonesIndex (tree), 1);

    auto slot = tree.getChildWithName ("ProjectLayouts").getChild (0);
    // Depth-first search with an explicit stack, so the test does not depend on how deep the zone
    // node lies. It ends at the first match.
    std::vector<juce::ValueTree> pending { slot };
    juce::ValueTree zoneAttributes;
    while (! pending.empty() && ! zoneAttributes.isValid())
    {
        auto node = pending.back();
        pending.pop_back();
        if (node.hasType ("APIZoneAttributes"))
            zoneAttributes = node;
        for (auto child : node)
            pending.push_back (child);
    }
    ASSERT_TRUE (zoneAttributes.isValid());

    // Both queries read the tree at the time of the call, so index 0 is free again as soon as the
    // node says 4.
    zoneAttributes.setProperty ("zoneIndex", 4, nullptr);
    EXPECT_EQ (busy (tree), (std::vector<int> { 4 }));
    EXPECT_EQ (LayoutUtils::getFirstAvailableAPIZonesIndex (tree), 0);
}

TEST (LayoutTreeCVCounts, CountsTheLayoutReadBackFromItsTree)
{
    auto key = makeKeyAttributes (0);
    // A note on output 22 also takes the next output, 23, hence the two entries expected below.
    key.keyCV.cvNote.output = cvOn (22);
    key.keyCV.velocityCV.continuous.output = cvOn (0);
    key.keyCV.pressureCV.continuous.output = cvOn (0);

    v4::GridElement::Fader1DAttributes fader;
    fader.pressureCV.continuous.output = cvOn (0);

    v4::Footswitch::FootswitchExpressionPedalAttributes pedal;
    pedal.pressureCV.continuous.output = cvOn (1);

    const auto tree = vt_struct::v6::LayoutInterface::createTreeFromDataStruct (makeLayout ({ makeElement (key), makeElement (fader) }, {}, { makeFootswitch (pedal) }));

    v6::Layout layout;
    vt_struct::v6::LayoutInterface::createDataStruct (tree, layout);

    // Output 0 is used three times, by the key's velocity and pressure and by the fader, and still
    // counts as 1. With 0 and 1 taken, 2 is the first free output.
    cv_helpers::CVCount expected;
    expected[0] = 1;
    expected[1] = 1;
    expected[22] = 1;
    expected[23] = 1;
    EXPECT_EQ (cv_helpers::cv_details::countCVFromLayout (layout), expected);
    EXPECT_EQ (cv_helpers::getLeastUsedCVInLayout (layout, {}), 2);
}
} // namespace layout_resources_tests
