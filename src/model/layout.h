#pragma once

#include "model/color.h"
#include "model/geometry.h"
#include "model/grid_element.h"
#include "model/keyboard.h"
#include "model/midi_attributes.h"
#include "model/non_visible_element.h"
#include "model/scale.h"
#include "model/style.h"
#include "model/version.h"

#include <cstdint>
#include <vector>

namespace data_structure::v6
{
/** One layout as the controller sees it. A plain value: copying copies every
    element (and every style's image bytes); moving takes over the three
    sequences and leaves the source's sequences empty. */
struct Layout
{
    std::uint64_t uniqueID {};
    v1::Version version {};
    std::vector<Keyboard> keyboards {};
    std::vector<GridElement> gridElements {};
    std::vector<NonVisibleElement> nonVisibleElements {};

    bool operator== (const Layout&) const = default;
};
} // namespace data_structure::v6
