#include "LayoutUtils.h"
#include "ValueTreeStruct_v6.h"

#include <functional>
#include <map>
#include <vector>

namespace
{
using PropertyTable = std::vector<PropertyHolderBase*>;

/** Node types by the address of their pooled text: two identifiers of the
    same text share it. */
struct ByName
{
    bool operator() (const juce::Identifier& a, const juce::Identifier& b) const
    {
        return std::less<const void*>() (a.getCharPointer().getAddress(), b.getCharPointer().getAddress());
    }
};

using TablesByType = std::map<juce::Identifier, const PropertyTable*, ByName>;

template <typename... Classes>
TablesByType makeTables (const TreeTypeList<Classes...>*)
{
    TablesByType tables;
    // The first class of a type wins, as in validation.
    (tables.emplace (Classes::treeIdentifer(), &Classes::propArray()), ...);
    return tables;
}

/** The property descriptors of each version-6 node type, built once. */
const TablesByType& descriptorTables()
{
    static const auto tables = makeTables (static_cast<const vt_struct::v6::Descriptor::List*> (nullptr));
    return tables;
}

template <typename Visit>
int visitOutOfRange (juce::ValueTree node, const TablesByType& tables, Visit&& visit)
{
    int count = 0;

    if (const auto found = tables.find (node.getType()); found != tables.end())
        for (auto* descriptor : *found->second)
            if (descriptor->liesOutsideRange (node))
                count += visit (*descriptor, node);

    for (auto child : node)
        count += visitOutOfRange (child, tables, visit);

    return count;
}
} // namespace

int LayoutUtils::countValuesOutsideRanges (const juce::ValueTree& node)
{
    return visitOutOfRange (node, descriptorTables(), [] (PropertyHolderBase&, juce::ValueTree&)
                            { return 1; });
}

int LayoutUtils::limitValuesToRanges (juce::ValueTree node)
{
    return visitOutOfRange (node, descriptorTables(), [] (PropertyHolderBase& descriptor, juce::ValueTree& owner)
                            { return descriptor.limitToRange (owner) ? 1 : 0; });
}
