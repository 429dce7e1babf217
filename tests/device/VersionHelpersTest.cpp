/*
 * Checks how a version is written as text, read back from text and ranked against another one.
 * make builds the sample versions, and appVersion is the usual left-hand side of the comparisons.
 * Version::empty() is the answer for text that cannot be read, and it makes a comparison end in 3.
 * The other results are 0 for equal, 1 when the second version is higher and 2 when the first one
 * is.
 */
#include "device/version_helpers.h"

#include <gtest/gtest.h>

namespace version_helpers_tests
{
using data_structure::v1::Version;
using version_helpers::versionCompare;
using version_helpers::versionToString;
using version_helpers::versionWithCommitFromString;

Version make (char prefix, int major, int minor, int patch, const char* commit = "5900cb21")
{
    Version v { prefix, static_cast<std::uint8_t> (major), static_cast<std::uint8_t> (minor), static_cast<std::uint8_t> (patch), {} };
    // Copies exactly eight characters without looking for the end of the string, so commit must
    // hold at least that many.
    for (int i = 0; i < 8; ++i)
        v.commit[static_cast<std::size_t> (i)] = commit[i];
    return v;
}

const Version appVersion = make ('V', 1, 6, 3, "5900cb21");
const Version dataVersion = make ('V', 6, 0, 0, "1087fd0d");

TEST (VersionHelpers, DisplayForms)
{
    EXPECT_EQ (versionToString (appVersion, false), "V.1.6.3");
    EXPECT_EQ (versionToString (appVersion, true), "V.1.6.3-5900cb21");
    EXPECT_EQ (versionToString (dataVersion, true), "V.6.0.0-1087fd0d");
    EXPECT_EQ (versionToString (Version::empty(), false), "\xFF.255.255.255");
    EXPECT_EQ (versionToString (Version::empty(), true), "\xFF.255.255.255-\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF");
}

TEST (VersionHelpers, ReadsFullTextForms)
{
    struct Case
    {
        const char* text;
        Version expected;
    };

    const auto empty = Version::empty();
    // Numbers are cut to one byte: 300 becomes 300 - 256 = 44 and -1 becomes 255, while
    // 99999999999 makes the whole text unreadable. A fourth number is ignored, but a prefix of two
    // characters or a commit of seven or nine gives the empty version.
    const Case cases[] = {
        { "V.1.6.3-5900cb21", appVersion },
        { "v.1.6.3-5900cb21", make ('v', 1, 6, 3) },
        { "V.1.6.3", empty },
        { "V.1.6.3-5900cb2", empty },
        { "V.1.6.3-5900cb21a", empty },
        { "VV.1.6.3-5900cb21", empty },
        { ".1.6.3-5900cb21", empty },
        { "", empty },
        { "V.1..3-5900cb21", empty },
        { "V.1a.6.3-5900cb21", make ('V', 1, 6, 3) },
        { "V. 2.0.0-5900cb21", make ('V', 2, 0, 0) },
        { "V.+2.0.0-5900cb21", make ('V', 2, 0, 0) },
        { "V.300.0.0-5900cb21", make ('V', 44, 0, 0) },
        { "V.-1.0.0-5900cb21", make ('V', 255, 0, 0) },
        { "V.99999999999.0.0-5900cb21", empty },
        { "V.1.6.3.1-5900cb21", make ('V', 1, 6, 3) },
        { "V.1.6-5900cb21", empty },
    };

    for (const auto& c : cases)
        EXPECT_EQ (versionWithCommitFromString (c.text), c.expected) << c.text;

    EXPECT_EQ (versionCompare (versionWithCommitFromString ("V.1.6.3-5900cb21"), appVersion, true, true, false), 0);
    EXPECT_EQ (versionCompare (versionWithCommitFromString ("V.-1.0.0-5900cb21"), appVersion, true, true, false), 3);
}

TEST (VersionHelpers, ComparesWithTheFlagsEveryCallerUses)
{
    struct Case
    {
        Version other;
        int expected;
    };

    // With these flags neither commit nor prefix counts: another commit still gives 0, and X.1.5.0
    // ranks below V.1.6.3. 1.10.0 is higher than 1.6.3 because the fields compare as numbers, not
    // as text.
    const Case cases[] = {
        { make ('V', 1, 6, 3, "00000000"), 0 },
        { make ('V', 1, 6, 4), 1 },
        { make ('V', 1, 10, 0), 1 },
        { make ('V', 1, 6, 2), 2 },
        { make ('V', 2, 0, 0), 1 },
        { make ('X', 1, 5, 0), 2 },
        { Version::empty(), 3 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (versionCompare (appVersion, c.other, true, true, false), c.expected) << versionToString (c.other, true);

    EXPECT_EQ (versionCompare (Version::empty(), appVersion, true, true, false), 3);
}

TEST (VersionHelpers, CommitsAndPrefixesCountWhenAsked)
{
    const auto otherCommit = make ('V', 1, 6, 3, "deadbeef");
    EXPECT_EQ (versionCompare (appVersion, otherCommit, false, true, false), 3);
    EXPECT_EQ (versionCompare (appVersion, appVersion, false, true, false), 0);
    // A difference in the numbers decides before the commit does, so this gives 1 and not 3.
    EXPECT_EQ (versionCompare (appVersion, make ('V', 1, 7, 0, "deadbeef"), false, true, false), 1);

    const auto lowerPrefix = make ('v', 1, 6, 3);
    EXPECT_EQ (versionCompare (appVersion, lowerPrefix, true, false, false), 3);
    // The last flag lets v and V match while the prefix counts.
    EXPECT_EQ (versionCompare (appVersion, lowerPrefix, true, false, true), 0);
    EXPECT_EQ (versionCompare (appVersion, make ('v', 1, 6, 4), true, false, true), 1);
}
} // namespace version_helpers_tests
