#include "LayoutUtils.h"
#include "ValueTreeStruct_v1.h"
#include "ValueTreeStruct_v2.h"
#include "ValueTreeStruct_v3.h"
#include "ValueTreeStruct_v4.h"
#include "ValueTreeStruct_v5.h"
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

/** The property descriptors of each node type of the schema version whose
    type list is Descriptor, built once. */
template <typename Descriptor>
const TablesByType& descriptorTables()
{
    static const auto tables = makeTables (static_cast<const typename Descriptor::List*> (nullptr));
    return tables;
}

/** The tables of a schema version; null for a version that does not exist. */
const TablesByType* descriptorTables (int schemaVersion)
{
    switch (schemaVersion)
    {
        case 1:
            return &descriptorTables<vt_struct::v1::Descriptor>();
        case 2:
            return &descriptorTables<vt_struct::v2::Descriptor>();
        case 3:
            return &descriptorTables<vt_struct::v3::Descriptor>();
        case 4:
            return &descriptorTables<vt_struct::v4::Descriptor>();
        case 5:
            return &descriptorTables<vt_struct::v5::Descriptor>();
        case 6:
            return &descriptorTables<vt_struct::v6::Descriptor>();
        default:
            return nullptr;
    }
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
    return countValuesOutsideRanges (node, 6);
}

int LayoutUtils::countValuesOutsideRanges (const juce::ValueTree& node, int schemaVersion)
{
    const auto* tables = descriptorTables (schemaVersion);

    if (tables == nullptr)
        return 0;

    return visitOutOfRange (node, *tables, [] (PropertyHolderBase&, juce::ValueTree&)
                            { return 1; });
}

int LayoutUtils::limitValuesToRanges (juce::ValueTree node)
{
    return visitOutOfRange (node, descriptorTables<vt_struct::v6::Descriptor>(), [] (PropertyHolderBase& descriptor, juce::ValueTree& owner)
                            { return descriptor.limitToRange (owner) ? 1 : 0; });
}
