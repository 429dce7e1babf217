#include "app/file_handler.h"

#include <model/layout.h>
#include <model/project_records.h>

// Files of the schema versions before 6 are not readable yet: every such file
// is refused as an invalid file.

std::optional<data_structure::v6::Project> file_handler::legacy::readProject (const juce::ValueTree&, int)
{
    return std::nullopt;
}

std::optional<data_structure::v6::Layout> file_handler::legacy::readLayout (const juce::ValueTree&, int)
{
    return std::nullopt;
}
