#include "LayoutUtils.h"

#include <model/layout.h>

#include <variant>

int LayoutUtils::removeKeyboardsWithoutKind (data_structure::v6::Layout& layout)
{
    const auto removed = std::erase_if (layout.keyboards, [] (const data_structure::v6::Keyboard& keyboard)
                                        { return std::holds_alternative<std::monostate> (keyboard.attributes); });
    return static_cast<int> (removed);
}
