#pragma once

#include <model/layout.h>
#include <tree/LoadReport.h>

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <span>

/**
    The reading of a layout image pulled from the controller: its version
    found from its first 20 bytes, an image of version 1 to 5 upgraded to
    version 6, and the layout root that a slot stores it as. Pure functions,
    callable from any thread.
*/
namespace pulled_layout
{
/** The largest layout image the controller sends. */
inline constexpr std::size_t maxImageSize = 16384;

/** No elements, the current data-format version. */
data_structure::v6::Layout emptyLayout();

/** Reads a version-6 image, compressed or not. A compressed image that does
    not decode gives the empty layout. Throws std::invalid_argument on an
    image that does not read. */
data_structure::v6::Layout readVersion6Image (std::span<const std::uint8_t> image, bool compressed);

/** A received image read as a version-6 layout. */
struct Decoded
{
    data_structure::v6::Layout layout;
    /** False when the image could not be read: too short, of an unknown
        version, an undecodable stream or a version-6 image that does not
        read. The layout is then the empty layout, or a record's start values
        for a stream that does not decode to its record's size. */
    bool readable = true;
    /** What reading a readable image left out, counted as opening the same
        layout from a file counts it: the alternate page of versions 1 to 3,
        and grid elements and keyboards of a kind this version has no form
        for. */
    LoadReport leftOut;
};

/** A version-6 layout that was read, without what a slot cannot hold:
    keyboards of no kind and grid elements of a kind the layout tree has no
    node for (the sequencer), counted as opening a file counts them. */
Decoded readable (data_structure::v6::Layout layout);

/** The version-6 layout of a received image of any version, without what
    a slot cannot hold. Never throws. An image of version 1 to 5 whose own
    version record is unusable is not readable: nothing of it survives the
    upgrade, and it gives the empty layout. */
Decoded decode (std::span<const std::uint8_t> image, bool compressed);

/** The layout root a pulled layout is stored as in slot 0 to 7, named
    "LayoutTouch_" and the slot's number, without what readable leaves out;
    a layout without a usable version is given the current data-format
    version. An invalid tree when the layout cannot be written as a valid
    tree (a style of pixels, which the tree has no node for). */
juce::ValueTree layoutRoot (data_structure::v6::Layout layout, int slot);

/** The root of the empty layout, named as layoutRoot names it. */
juce::ValueTree emptyLayoutRoot (int slot);
} // namespace pulled_layout
