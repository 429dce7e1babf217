#pragma once

#include "model/color.h"

#include <cstdint>

namespace data_structure::v1
{
/** Rectangle of an element in grid units (the surface is 42 x 24 units),
    its stacking priority and the rotation of its content.

    Built from a rectangle alone it is unrotated with priority 0. As a field of
    a keyboard or grid element the default has every bit set instead (the empty
    geometry). */
struct Geometry
{
    /** Rotation in quarter turns; 3 is unrotated. */
    enum class Orientation : std::uint8_t
    {
        rotated270 = 0,
        rotated180 = 1,
        rotated90 = 2,
        unrotated = 3
    };

    std::uint8_t xPos {};
    std::uint8_t yPos {};
    std::uint8_t width {};
    std::uint8_t height {};
    std::uint8_t priority {};
    Orientation orientation : 2 { Orientation::unrotated };

    constexpr bool operator== (const Geometry&) const = default;
};

/** The geometry whose bits are all set: the default of an element's geometry. */
inline constexpr Geometry kAllBitsSetGeometry { 255, 255, 255, 255, 255, Geometry::Orientation::unrotated };

/** Animation drawn by the controller for one touch phase. The default has
    every bit set: no animation (shape 7), coloring 3, speed 3, white. */
struct AnimationEvent
{
    /** Animation kind; 7 means no animation. */
    enum class Shape : std::uint8_t
    {
        none = 7
    };

    /** 0 takes the colour from the element, 1 uses the event's own colour. */
    enum class Coloring : std::uint8_t
    {
        fromElement = 0,
        fromEvent = 1
    };

    Shape shape : 3 { Shape::none };
    Coloring coloring : 2 { static_cast<Coloring> (3) };
    std::uint8_t speed : 2 { 3 };
    Color color { 255, 255, 255 };

    constexpr bool operator== (const AnimationEvent&) const = default;
};

/** Animations of the three touch phases. */
struct Animations
{
    AnimationEvent click {};
    AnimationEvent slide {};
    AnimationEvent release {};

    constexpr bool operator== (const Animations&) const = default;
};
} // namespace data_structure::v1
