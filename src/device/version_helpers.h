#pragma once

#include "model/version.h"

#include <string>

namespace version_helpers
{
/** Display form: prefix character, then ".major.minor.patch" in decimal and,
    with withCommit, "-" and the eight commit bytes as they stand. No field is
    checked, so the empty version prints as 0xFF followed by .255.255.255. */
std::string versionToString (const data_structure::v1::Version& version, bool withCommit);

/** Reads the full text form "P.major.minor.patch-cccccccc" (one prefix
    character, exactly eight commit characters). Every malformed text gives the
    empty version; numbers keep their low eight bits. */
data_structure::v1::Version versionWithCommitFromString (std::string text);

/** 0 equal, 1 first older, 2 first newer, 3 not comparable (either record not
    valid, prefixes differ while they count, or equal numbers with commits that
    differ while they count). */
int versionCompare (const data_structure::v1::Version& first,
                    const data_structure::v1::Version& second,
                    bool ignoreCommit,
                    bool ignorePrefix,
                    bool caseInsensitivePrefix);
} // namespace version_helpers
