#pragma once

#include "PropertyHolder.h"

#include <juce_data_structures/juce_data_structures.h>

#include <algorithm>
#include <cstddef>
#include <vector>

/** The kind of a node class; it decides only which children a node accepts.

    - OneOf: exactly one child, whose type is one of the listed alternatives.
    - Record: at least one child of every listed type and no child of another
      type; a listed type may occur more than once, in any order.
    - List: any number of children (none included), each of a listed type.
*/
enum class BaseTreeType
{
    OneOf = 1,
    Record = 2,
    List = 3
};

/** An ordered list of node classes. A schema version's `Descriptor` derives
    from one; the order is the order of dispatch. */
template <typename... Classes>
struct TreeTypeList
{
    using List = TreeTypeList<Classes...>;
    static constexpr std::size_t size = sizeof...(Classes);
};

/** Validates a node against the first class of the list whose type identifier
    equals the node's type; false when no class of the list has that type. */
template <typename... Classes>
bool SwitchCheckTreeValid (const juce::ValueTree& node);

namespace LayoutUtils
{
/** Validates a node of the schema version whose type list is Descriptor. */
template <typename Descriptor>
bool generalCheckTreeValid (const juce::ValueTree& node);
} // namespace LayoutUtils

/** The base of every node class of every schema version.

    Derived is the node class, Desc the type list of the schema version whose
    namespace declares it, Kind its node kind. A node class supplies:

    - `static constexpr const char* typeName`: its type identifier's text;
    - optionally `static void polulatePropArray (std::vector<PropertyHolderBase*>&)`,
      found by ordinary lookup (also in a base such as a shared version holder),
      which appends its property descriptors in table order;
    - optionally `static void polulateSubtreeIdentifierArray (std::vector<juce::Identifier>&)`
      or, for short child tables, `static void appendSubtreeIdentifiers (...)`
      with the same signature, which appends the child types' identifiers.

    The three tables are function-local statics, built on first use and never
    changed afterwards, so they do not depend on the order in which translation
    units initialise: a child table can only be built after the identifiers it
    copies, because it builds them itself through `treeIdentifer()`. Property
    tables store addresses of static descriptor objects only.
*/
template <typename Derived, typename Desc, BaseTreeType Kind>
class BaseTreeInterface
{
public:
    using DescriptorType = Desc;
    static constexpr BaseTreeType treeType = Kind;

    /** The node's type: the value tree's type and the XML element name. */
    static const juce::Identifier& treeIdentifer()
    {
        static const juce::Identifier identifier { Derived::typeName };
        return identifier;
    }

    /** The property descriptors, in table order. The descriptors are not owned. */
    static const std::vector<PropertyHolderBase*>& propArray()
    {
        static const std::vector<PropertyHolderBase*> table = []
        {
            std::vector<PropertyHolderBase*> entries;

            if constexpr (requires { Derived::polulatePropArray (entries); })
                Derived::polulatePropArray (entries);

            return entries;
        }();

        return table;
    }

    /** The allowed child types, in table order. */
    static const std::vector<juce::Identifier>& subtreeIdentifierArray()
    {
        static const std::vector<juce::Identifier> table = []
        {
            std::vector<juce::Identifier> entries;

            if constexpr (requires { Derived::polulateSubtreeIdentifierArray (entries); })
                Derived::polulateSubtreeIdentifierArray (entries);
            else if constexpr (requires { Derived::appendSubtreeIdentifiers (entries); })
                Derived::appendSubtreeIdentifiers (entries);

            return entries;
        }();

        return table;
    }

    /** Validates the node and, depth first, all its descendants; the children
        through the type list of this class's own version. Reads only; the
        first failing check ends the validation with false. */
    static bool checkTreeValid (const juce::ValueTree& node)
    {
        // 1. Type (a null tree has the null type and fails here).
        if (node.getType() != treeIdentifer())
            return false;

        // 2. Every declared property is present and in range.
        const auto& properties = propArray();

        for (auto* descriptor : properties)
            if (! descriptor->checkProperty (node))
                return false;

        // 3. No undeclared property.
        for (int i = 0; i < node.getNumProperties(); ++i)
        {
            const auto name = node.getPropertyName (i);
            const auto declared = std::any_of (properties.begin(), properties.end(), [&name] (PropertyHolderBase* descriptor)
                                               { return descriptor->getProperty() == name; });

            if (! declared)
                return false;
        }

        // 4. Child count by kind.
        const auto& allowedChildren = subtreeIdentifierArray();

        if constexpr (Kind == BaseTreeType::Record)
        {
            for (const auto& childType : allowedChildren)
                if (! node.getChildWithName (childType).isValid())
                    return false;
        }
        else if constexpr (Kind == BaseTreeType::OneOf)
        {
            if (node.getNumChildren() != 1)
                return false;
        }

        // 5. Every child has an allowed type and is valid itself.
        for (int i = 0; i < node.getNumChildren(); ++i)
        {
            const auto child = node.getChild (i);

            if (std::find (allowedChildren.begin(), allowedChildren.end(), child.getType()) == allowedChildren.end())
                return false;

            if (! LayoutUtils::generalCheckTreeValid<Desc> (child))
                return false;
        }

        return true;
    }
};

template <typename... Classes>
bool SwitchCheckTreeValid (const juce::ValueTree& node)
{
    const auto type = node.getType();
    bool valid = false;

    // The fold stops at the first class whose identifier matches.
    const bool found = ((type == Classes::treeIdentifer() && (valid = Classes::checkTreeValid (node), true)) || ...);
    return found && valid;
}

namespace tree_interface_detail
{
template <typename... Classes>
bool dispatch (const TreeTypeList<Classes...>*, const juce::ValueTree& node)
{
    return SwitchCheckTreeValid<Classes...> (node);
}
} // namespace tree_interface_detail

template <typename Descriptor>
bool LayoutUtils::generalCheckTreeValid (const juce::ValueTree& node)
{
    return tree_interface_detail::dispatch (static_cast<const typename Descriptor::List*> (nullptr), node);
}
