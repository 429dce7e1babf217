#pragma once

#include "BaseTreeInterface.h"

/** Layout utilities. Validation of a node of any schema version is
    `LayoutUtils::generalCheckTreeValid<vt_struct::vN::Descriptor> (node)`,
    declared with the tree-interface framework in BaseTreeInterface.h: it checks
    the node against the first class of the version's type list whose type
    identifier equals the node's type, and answers false when none has it. */
namespace LayoutUtils
{
} // namespace LayoutUtils
