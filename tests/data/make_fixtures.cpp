// Writes the fixture files of this folder that are made by our own converters
// rather than by hand or by make_layout_fixtures.py. Run it only when a file
// format changes on purpose, then review the difference before committing:
//
//     cmake --build build/test --target ovra_make_fixtures
//     build/test/tests/ovra_make_fixtures tests/data
//
// Without an argument it writes into tests/data of the checkout it was built
// from.

#include "support/SampleTrees.h"

#include <iostream>

int main (int argc, char** argv)
{
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argc > 1 ? argv[1] : OVRA_TEST_DATA_DIR);
    if (! folder.isDirectory())
    {
        std::cerr << "no such folder: " << folder.getFullPathName() << "\n";
        return 1;
    }

    const auto file = folder.getChildFile (samples::kEveryKindLayoutFile);
    if (! file.replaceWithText (samples::everyKindLayoutRoot().toXmlString()))
    {
        std::cerr << "cannot write " << file.getFullPathName() << "\n";
        return 1;
    }

    std::cout << "wrote " << file.getFullPathName() << "\n";
    return 0;
}
