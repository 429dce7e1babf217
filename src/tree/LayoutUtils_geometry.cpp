/*
 * Converts a grid rectangle to the byte-sized geometry record and back.
 */
#include "LayoutUtils.h"

namespace LayoutUtils
{
data_structure::v1::Geometry rectToGeometry (juce::Rectangle<int> rect)
{
    data_structure::v1::Geometry geometry;
    // The cast keeps the value modulo 256: x = 260 is stored as 4 and -1 as 255, so only values
    // from 0 to 255 survive a round trip.
    geometry.xPos = static_cast<std::uint8_t> (rect.getX());
    geometry.yPos = static_cast<std::uint8_t> (rect.getY());
    geometry.width = static_cast<std::uint8_t> (rect.getWidth());
    geometry.height = static_cast<std::uint8_t> (rect.getHeight());
    geometry.priority = 0;
    geometry.orientation = data_structure::v1::Geometry::Orientation::unrotated;
    return geometry;
}

juce::Rectangle<int> geometryToRect (const data_structure::v1::Geometry& geometry)
{
    return { geometry.xPos, geometry.yPos, geometry.width, geometry.height };
}
} // namespace LayoutUtils
