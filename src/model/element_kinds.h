#pragma once

#include <cstdint>

namespace data_structure::detail
{
/** Element kinds as the fixed-size images of data versions 1 to 5 store
    them. One definition serves the image records and the tree descriptors of
    those versions. */
struct GridElementKinds
{
    enum Type : std::uint8_t
    {
        key = 0,
        buttonNote = 10,
        buttonControlChange = 11,
        buttonProgramChange = 12,
        fader1D = 20,
        fader2D = 21,
        hiddenKind30 = 30,
        hiddenKind31 = 31,
        launchPad = 100,
        sequencer = 110,
        hiddenKind120 = 120,
        apiZone = 200,
        unused = 255
    };
};

struct KeyboardKinds
{
    enum Type : std::uint8_t
    {
        chromatic = 0,
        isomorphic = 1,
        sequencer = 2,
        drumPad = 3,
        pixelCanvas = 4,
        unused = 255
    };
};

struct StyleKinds
{
    enum Type : std::uint8_t
    {
        solidColor = 0,
        linearGradient = 1,
        rectangularGradient = 2,
        circularGradient = 3,
        edgeColor = 4,
        sequencerGradient = 5,
        fader1D = 10,
        fader2D = 20,
        buttonDualIntensity = 30,
        buttonDualColor = 31,
        buttonCenterFill = 32,
        twoWords = 201,
        disabled = 255
    };
};
} // namespace data_structure::detail
