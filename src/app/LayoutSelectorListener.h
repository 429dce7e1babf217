#pragma once

#include <array>

/** Told when the layout selector selects a slot. */
class LayoutSelectorListener
{
public:
    virtual ~LayoutSelectorListener() = default;

    /** flags holds the selector's eight slot flags; slot is the selected slot, 0 to 7. */
    virtual void layoutSelectionChanged (std::array<bool, 8>& flags, int slot) = 0;
};
