/*
 * Filters a layout record in place by the alternative each entry's variant holds, so that what
 * remains can be shown or written as a version-6 tree.
 */
#include "LayoutUtils.h"

#include <model/layout.h>

#include <variant>

int LayoutUtils::removeKeyboardsWithoutKind (data_structure::v6::Layout& layout)
{
    const auto removed = std::erase_if (layout.keyboards, [] (const data_structure::v6::Keyboard& keyboard)
                                        { return std::holds_alternative<std::monostate> (keyboard.attributes); });
    return static_cast<int> (removed);
}

namespace
{
// Both grid element filters share this test. It does not match the empty alternative: of one
// empty, one sequencer and one other element, removeGridElementsWithoutKind removes two,
// removeGridElementsWithoutTreeNode one.
bool hasNoTreeNode (const data_structure::v6::GridElement& element)
{
    return std::holds_alternative<data_structure::v4::GridElement::SequencerAttributes> (element.attributes);
}
} // namespace

int LayoutUtils::removeGridElementsWithoutKind (data_structure::v6::Layout& layout)
{
    const auto removed = std::erase_if (layout.gridElements, [] (const data_structure::v6::GridElement& element)
                                        { return std::holds_alternative<std::monostate> (element.attributes) || hasNoTreeNode (element); });
    return static_cast<int> (removed);
}

int LayoutUtils::removeGridElementsWithoutTreeNode (data_structure::v6::Layout& layout)
{
    return static_cast<int> (std::erase_if (layout.gridElements, hasNoTreeNode));
}
