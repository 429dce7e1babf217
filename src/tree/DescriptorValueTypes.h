#pragma once

#include "PropertyHolder.h"

#include <model/keyboard.h>

/** The MPE master channel is a two-valued enumeration that the tree treats as a
    boolean: any non-zero number stands for 1, whatever integer type the data
    model holds it in. */
template <>
struct property_holder_detail::NarrowsAsBoolean<data_structure::v1::Keyboard::MPEMasterChannel> : std::true_type
{
};
