#pragma once

// Writing a fuzz input to a file, for targets whose road starts at a file.

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>

namespace fuzz_input
{
/** Replaces the file's content in place. Unlike File::replaceWithData, which
    writes through a temporary file of a random name, every run takes the same
    steps, and an empty input leaves an empty file rather than none. */
inline bool writeBytes (const juce::File& file, const std::uint8_t* data, std::size_t size)
{
    juce::FileOutputStream out (file);
    return out.openedOk() && out.setPosition (0) && out.truncate().wasOk() && (size == 0 || out.write (data, size));
}
} // namespace fuzz_input
