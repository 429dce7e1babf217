#pragma once

#include <juce_core/juce_core.h>

/** A folder of its own in the temporary folder, removed afterwards with all it
    holds. Its name is unique, as ctest runs tests of one file at the same time. */
struct ScratchFolder
{
    ScratchFolder() { folder.createDirectory(); }
    ~ScratchFolder() { folder.deleteRecursively(); }

    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("scratch_" + juce::Uuid().toString());

    JUCE_DECLARE_NON_COPYABLE (ScratchFolder)
};
