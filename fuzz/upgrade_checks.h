#pragma once

// Checks shared by the fuzz targets of the upgrade to version 6.

#include "model/layout.h"

#include <cstdlib>

namespace upgrade_checks
{
inline void check (bool condition)
{
    if (! condition)
        std::abort();
}

/** A layout upgraded from a fixed-size record stays within that record's
    capacities. */
inline void checkCapacities (const data_structure::v6::Layout& layout)
{
    check (layout.gridElements.size() <= 48);
    check (layout.keyboards.size() <= 4);
    check (layout.nonVisibleElements.size() <= 2);
}
} // namespace upgrade_checks
