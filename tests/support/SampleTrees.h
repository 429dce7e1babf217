#pragma once

// Value trees made from the sample records, shared by the tests and by the
// program that writes the fixture files.

#include "support/SampleRecords.h"

#include <tree/LayoutUtils.h>
#include <tree/ValueTreeStruct_v6.h>

namespace samples
{
/** The file in tests/data that holds everyKindLayoutRoot() as XML. */
inline constexpr auto kEveryKindLayoutFile = "layout_v6_every_kind.ovk";

/** A layout document whose one revision is everyKindLayout(); a fixed date
    keeps the stored file comparable. */
inline juce::ValueTree everyKindLayoutRoot()
{
    auto revisions = juce::ValueTree { vt_struct::v6::RevisionsInterface::treeIdentifer() };
    vt_struct::v6::RevisionsInterface::addRevisionToTree (revisions, everyKindLayout(), "all kinds", "2026-01-02T03:04:05.000Z");

    auto root = vt_struct::v6::OvraVekLayoutInterface::createTreeFromDataStruct ("Every kind", LayoutUtils::ovraVekVersion, {});
    root.removeChild (root.getChildWithName ("Revisions"), nullptr);
    root.appendChild (revisions, nullptr);
    return root;
}

/** The first node of the type in tree or below it, depth first; an empty
    handle when there is none. */
inline juce::ValueTree firstOfType (const juce::ValueTree& tree, const juce::Identifier& type)
{
    if (tree.hasType (type))
        return tree;
    for (const auto& child : tree)
        if (auto found = firstOfType (child, type); found.isValid())
            return found;
    return {};
}
} // namespace samples
