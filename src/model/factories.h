#pragma once

// The element factories are static members of the element records:
// v6::Keyboard::make*Keyboard (keyboard.h), v6::GridElement::make* (grid_element.h)
// and v6::Style::make*Style (style.h). This header brings them together.

#include "model/grid_element.h"
#include "model/keyboard.h"
#include "model/style.h"
