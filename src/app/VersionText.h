#pragma once

#include "model/version.h"

#include <juce_core/juce_core.h>

/** The display form of a version for a label. The fields of a version that
    was never read (or read from a bad text) are not checked, so the bytes
    may not be text; any byte that would make invalid UTF-8 is shown as '?'. */
juce::String versionLabelText (const data_structure::v1::Version& version, bool withCommit);

/** Bytes as label text: valid UTF-8 as it stands, otherwise every byte from
    0x80 up becomes '?'. */
juce::String labelTextFromBytes (const std::string& bytes);
