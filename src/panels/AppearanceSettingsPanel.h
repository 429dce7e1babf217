#pragma once

// The appearance editor: the pages of the "STYLE" tab share the page base
// AppearancePanel, the finger animation rows and the style editor StylePanel
// with the row groups of its style kinds.
#include "AnimationItemStruct.h"
#include "AppearancePanel.h"
#include "StyleItemStruct.h"
#include "StylePanel.h"
