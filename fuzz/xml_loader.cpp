// Arbitrary bytes as a project file and as a layout file: each load ends in a
// valid version-6 tree or the invalid-file error, never a crash. The loader
// reports what it left out to its caller and opens no alert of its own.

#include "FuzzInputFile.h"
#include "app/file_handler.h"

#include <tree/ValueTreeStruct_v6.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
void check (const FileLoadResult& result, bool project)
{
    if (result.wasOk())
    {
        const auto tree = result.getTree();
        const bool valid = project ? vt_struct::v6::OvraVekProjectInterface::checkTreeValid (tree)
                                   : vt_struct::v6::OvraVekLayoutInterface::checkTreeValid (tree);
        if (! valid)
            std::abort();
    }
    else if (result.getError() != FileLoadError::invalidFile)
    {
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // Written to the working folder under fixed names, so that a run with a
    // fixed seed takes the same paths every time.
    static const auto folder = juce::File::getCurrentWorkingDirectory();
    const auto project = folder.getChildFile ("xml_loader_input.ovproj");
    const auto layout = folder.getChildFile ("xml_loader_input.ovk");

    if (! fuzz_input::writeBytes (project, data, size) || ! fuzz_input::writeBytes (layout, data, size))
        std::abort();

    check (file_handler::loadProjectFile (project), true);
    check (file_handler::loadLayoutFile (layout), false);
    return 0;
}
