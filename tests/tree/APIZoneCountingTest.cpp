/*
 * Checks how API zones are tallied per zone index over a whole project. Each test builds a project
 * from sample layouts, and busyOf reduces the returned counts to a map of the nonzero ones, so a
 * stray count on any other index fails the comparison too.
 */
#include "support/SampleRecords.h"

#include <tree/api_zone_helpers.h>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace api_zone_counting_tests
{
using namespace data_structure;
using namespace samples;

std::map<int, int> busyOf (const v6::Project& project)
{
    const auto counts = api_zone_helpers::CountBusyAPIZonesIndexesFromProject (project);
    std::map<int, int> busy;
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (counts[i] != 0)
            busy[static_cast<int> (i)] = counts[i];
    return busy;
}

TEST (APIZoneCounting, CountsZonesOfEveryLayoutAndSkipsEmptyRecords)
{
    v6::Keyboard keyboard;
    // Both skipped layouts use index 9, so a 9 in the result would show that one of them was
    // counted.
    auto noIdentifier = makeLayout ({ makeAPIZone (9) });
    noIdentifier.uniqueID = kAllOnes;
    auto noVersion = makeLayout ({ makeAPIZone (9) });
    noVersion.version = v1::Version::empty();

    const auto project = makeProject ({ makeLayout ({ makeAPIZone (0), makeKey (0, on (1), on (2)), makeAPIZone (5) }, { keyboard }),
                                        noIdentifier,
                                        makeLayout ({ makeAPIZone (5), makeAPIZone (255) }),
                                        noVersion,
                                        makeLayout() });

    // Index 5 occurs once in each of two layouts, which gives 2.
    EXPECT_EQ (busyOf (project), (std::map<int, int> { { 0, 1 }, { 5, 2 }, { 255, 1 } }));

    auto emptyProject = project;
    emptyProject.uniqueID = kAllOnes;
    EXPECT_TRUE (busyOf (emptyProject).empty());

    emptyProject = project;
    emptyProject.version = v1::Version::empty();
    EXPECT_TRUE (busyOf (emptyProject).empty());
}

TEST (APIZoneCounting, AnIndexUsedMoreThan255TimesStaysBusy)
{
    // Two layouts of 200 zones make 400 uses; an 8-bit count that wrapped would read 144, but it
    // stops at 255.
    std::vector<v6::GridElement> zones (200, makeAPIZone (3));
    const auto project = makeProject ({ makeLayout (zones), makeLayout (zones) });

    EXPECT_EQ (busyOf (project), (std::map<int, int> { { 3, 255 } }));
}
} // namespace api_zone_counting_tests
