// Projects, layout roots, revisions and layouts of schema version 6.

#include "LayoutUtils.h"
#include "ValueTreeStruct_v6.h"
#include "ValueTreeStruct_v6_writers.h"
#include "tree_conversion.h"

#include <span>

namespace vt_struct::v6
{
namespace ds = data_structure;
using namespace tree_conversion;

namespace
{
    // Slots are matched by position: child i of a ProjectLayouts node is slot i. Writers produce
    // this many slots, and the project readers resize their list to it.
    constexpr int numProjectLayouts = 8;

    // Turns a zero-based slot into a one-based name: slot 0 gives "Layout_1" and slot 7 gives
    // "Layout_8".
    juce::String slotName (int slot)
    {
        return "Layout_" + juce::String (slot + 1);
    }

    juce::String now()
    {
        return juce::Time::getCurrentTime().toISO8601 (true);
    }

    // The trees below are built from the root down (see appendNode).

    void fillLayout (juce::ValueTree node, const ds::v6::Layout& layout)
    {
        // juce::var has no unsigned 64-bit type, so the ID is stored as a signed value.
        // LayoutInterface::createDataStruct casts it back.
        put (node, LayoutInterface::propUniqueID, static_cast<juce::int64> (layout.uniqueID));

        for (const auto& element : layout.gridElements)
            writers::fillGridElement (appendNode<GridElementInterface> (node), element);

        for (const auto& keyboard : layout.keyboards)
            writers::fillKeyboard (appendNode<KeyboardInterface> (node), keyboard);

        // Of the alternatives the attributes can hold, just Footswitch is written. An element
        // holding another one leaves no node behind and so is not there when the tree is read
        // back.
        for (const auto& element : layout.nonVisibleElements)
            if (const auto* footswitch = std::get_if<ds::v6::Footswitch> (&element.attributes))
                append (node, FootswitchInterface::createTreeFromDataStruct (*footswitch));

        append (node, v2::VersionOvraDataInterface::createTreeFromDataStruct (layout.version));
    }

    void fillLayoutTag (juce::ValueTree node, const ds::v6::Layout& layout, const juce::String& tagName, const juce::String& date, std::uint64_t revision)
    {
        put (node, LayoutTagInterface::propRevision, static_cast<juce::int64> (revision));
        // The null undo manager keeps these changes out of any undo history.
        node.setProperty (LayoutTagInterface::propTagName.getProperty(), tagName, nullptr);
        node.setProperty (LayoutTagInterface::propDate.getProperty(), date, nullptr);
        fillLayout (appendNode<LayoutInterface> (node), layout);
    }

    void fillRevisions (juce::ValueTree node, std::span<const ds::v6::Layout> layouts)
    {
        for (const auto& layout : layouts)
        {
            // The number has to be taken before appendNode adds the child. On an empty node three
            // layouts get 1, 2 and 3; counting after the append would start at 2.
            const auto revision = static_cast<std::uint64_t> (node.getNumChildren()) + 1;
            // The record carries no date, so the time of this conversion is written, and the tag
            // name stays empty.
            fillLayoutTag (appendNode<LayoutTagInterface> (node), layout, {}, now(), revision);
        }
    }

    // Lays out one slot: the name as a property, then the version node, then a Revisions node with
    // one LayoutTag per layout in the span.
    void fillOvraVekLayout (juce::ValueTree node, const std::string& layoutName, const ds::v1::Version& appVersion, std::span<const ds::v6::Layout> layouts)
    {
        node.setProperty (OvraVekLayoutInterface::propLayoutName.getProperty(), juce::String (layoutName), nullptr);
        append (node, v2::VersionOvraVekInterface::createTreeFromDataStruct (appVersion));
        fillRevisions (appendNode<RevisionsInterface> (node), layouts);
    }

    void fillEmptyLayout (juce::ValueTree node, const std::string& layoutName)
    {
        ds::v6::Layout layout;
        // Keeps the low 16 bits of the random node part, so the ID lies between 0 and 65535. For
        // example 0x123456789ABC becomes 0x9ABC, which is 39612.
        layout.uniqueID = juce::Uuid().getNode() & 0xFFFF;
        layout.version = LayoutUtils::ovraDataVersion;
        // The span views the local record without copying it, which holds because the fill is
        // finished before this method returns.
        fillOvraVekLayout (node, layoutName, LayoutUtils::ovraVekVersion, std::span (&layout, 1));
    }

    void fillEmptyLayouts (juce::ValueTree node)
    {
        for (int slot = 0; slot < numProjectLayouts; ++slot)
            fillEmptyLayout (appendNode<OvraVekLayoutInterface> (node), slotName (slot).toStdString());
    }

    void fillProjectLayouts (juce::ValueTree node, const ds::v6::Project& project)
    {
        // A project short of eight layouts gets layouts in their initial state
        // in the missing slots, so that every project tree has its eight slots.
        const ds::v6::Layout initial;

        for (int slot = 0; slot < numProjectLayouts; ++slot)
        {
            const auto index = static_cast<size_t> (slot);
            // With three layouts in the project, slots 0 to 2 come from it and slots 3 to 7 from
            // the shared initial record. Unlike fillEmptyLayout, this draws no random ID for the
            // missing slots. Layouts past the eighth are not written.
            const auto& layout = index < project.layouts.size() ? project.layouts[index] : initial;
            fillOvraVekLayout (appendNode<OvraVekLayoutInterface> (node), slotName (slot).toStdString(), LayoutUtils::ovraVekVersion, std::span (&layout, 1));
        }
    }
} // namespace

//==============================================================================
juce::ValueTree LayoutInterface::createTreeFromDataStruct (const ds::v6::Layout& layout)
{
    auto node = makeNode<LayoutInterface>();
    // A ValueTree is a handle to a shared node, so passing it by value still fills the node that
    // is returned here.
    fillLayout (node, layout);
    return node;
}

void LayoutInterface::createDataStruct (const juce::ValueTree& node, ds::v6::Layout& layout)
{
    // The version is reset first so that its reader starts from a known value and not from what
    // the caller's record held.
    layout.version = ds::v1::Version::empty();
    v2::VersionOvraDataInterface::createDataStruct (child<v2::VersionOvraDataInterface> (node), layout.version);
    layout.uniqueID = static_cast<std::uint64_t> (get (node, propUniqueID));

    // The loop below appends, so a record that is reused would otherwise keep its old elements in
    // front of the new ones.
    layout.keyboards.clear();
    layout.gridElements.clear();
    layout.nonVisibleElements.clear();

    // Children are sorted into the lists by type, so the order between kinds does not matter,
    // while the order within a kind is kept. Children of other types, such as the version node
    // read above, are passed over.
    for (const auto& element : node)
    {
        const auto type = element.getType();

        if (type == GridElementInterface::treeIdentifer())
        {
            // The element is added first and then read in place through the reference that
            // emplace_back returns.
            GridElementInterface::createDataStruct (element, layout.gridElements.emplace_back());
        }
        else if (type == KeyboardInterface::treeIdentifer())
        {
            KeyboardInterface::createDataStruct (element, layout.keyboards.emplace_back());
        }
        else if (type == FootswitchInterface::treeIdentifer())
        {
            ds::v6::Footswitch footswitch;
            FootswitchInterface::createDataStruct (element, footswitch);
            layout.nonVisibleElements.push_back ({ footswitch });
        }
    }
}

juce::ValueTree LayoutTagInterface::createTreeFromDataStruct (const ds::v6::Layout& layout, const juce::String& tagName, const juce::String& date, const std::uint64_t& revision)
{
    auto node = makeNode<LayoutTagInterface>();
    fillLayoutTag (node, layout, tagName, date, revision);
    return node;
}

// Brings back the layout alone. The revision number, tag name and date stay in the tree and have
// to be read from there.
void LayoutTagInterface::createDataStruct (const juce::ValueTree& node, ds::v6::Layout& layout)
{
    LayoutInterface::createDataStruct (child<LayoutInterface> (node), layout);
}

juce::ValueTree RevisionsInterface::createTreeFromDataStruct (const std::vector<ds::v6::Layout>& layouts)
{
    auto node = makeNode<RevisionsInterface>();
    fillRevisions (node, layouts);
    return node;
}

// Continues the numbering of fillRevisions: a node with three revisions gets number 4 as its last
// child. The caller supplies the date here.
void RevisionsInterface::addRevisionToTree (juce::ValueTree& revisions, const ds::v6::Layout& layout, const juce::String& tagName, const juce::String& date)
{
    // The revisions may be part of a document with listeners: the new
    // revision is finished before it is attached, in one step.
    const auto revision = static_cast<std::uint64_t> (revisions.getNumChildren()) + 1;
    append (revisions, LayoutTagInterface::createTreeFromDataStruct (layout, tagName, date, revision));
}

//==============================================================================
juce::ValueTree OvraVekLayoutInterface::createTreeFromDataStruct (const std::string& layoutName, const ds::v1::Version& appVersion, const std::vector<ds::v6::Layout>& layouts)
{
    auto node = makeNode<OvraVekLayoutInterface>();
    fillOvraVekLayout (node, layoutName, appVersion, layouts);
    return node;
}

juce::ValueTree OvraVekLayoutInterface::createTreeEmptyLayout (const std::string& layoutName)
{
    auto node = makeNode<OvraVekLayoutInterface>();
    fillEmptyLayout (node, layoutName);
    return node;
}

//==============================================================================
juce::ValueTree ProjectLayoutsInterface::createTreeEmptyLayouts()
{
    auto node = makeNode<ProjectLayoutsInterface>();
    fillEmptyLayouts (node);
    return node;
}

juce::ValueTree ProjectLayoutsInterface::createTreeFromDataStruct (const ds::v6::Project& project)
{
    auto node = makeNode<ProjectLayoutsInterface>();
    fillProjectLayouts (node, project);
    return node;
}

void ProjectLayoutsInterface::createDataStruct (const juce::ValueTree& node, ds::v6::Project& project)
{
    // Forces the list to eight entries, dropping surplus ones and adding initial ones, so the
    // indexing below is in range.
    project.layouts.resize (numProjectLayouts);

    for (int slot = 0; slot < numProjectLayouts; ++slot)
    {
        // The slot is found by position, not by its layout name. Within it getChildWithName
        // returns the first LayoutTag, so revisions added later by addRevisionToTree are not read
        // here. A position past the last child yields an invalid tree, not a failure.
        const auto tag = child<RevisionsInterface> (node.getChild (slot)).getChildWithName (LayoutTagInterface::treeIdentifer());
        LayoutTagInterface::createDataStruct (tag, project.layouts[static_cast<size_t> (slot)]);
    }
}

bool ProjectLayoutsInterface::fillLayoutInTree (juce::ValueTree layoutRoot, int slot)
{
    // A slot that does not exist is refused like an invalid layout.
    if (slot < 0 || slot >= tree.getNumChildren() || ! OvraVekLayoutInterface::checkTreeValid (layoutRoot))
        return false;

    // Removing before adding keeps the other slots at their positions: replacing slot 2 briefly
    // moves slot 3 down to 2, and the insertion moves it back.
    tree.removeChild (slot, nullptr);
    // A node can have one parent at most, so a copy is inserted. The caller's tree keeps its own
    // parent, and later changes to it do not reach the project.
    tree.addChild (layoutRoot.createCopy(), slot, nullptr);
    return true;
}

//==============================================================================
juce::ValueTree OvraVekProjectInterface::createTreeEmptyProject (const std::string& projectName)
{
    auto node = makeNode<OvraVekProjectInterface>();
    node.setProperty (propProjectName.getProperty(), juce::String (projectName), nullptr);
    put (node, propSelectedLayouts, propSelectedLayouts.getMaxInt());
    // An empty project gets this fixed ID, whereas fillEmptyLayout draws a random one for each of
    // its layouts.
    put (node, propUniqueID, 0xFFFF);
    append (node, v2::VersionOvraDataInterface::createTreeFromDataStruct (LayoutUtils::ovraDataVersion));
    fillEmptyLayouts (appendNode<ProjectLayoutsInterface> (node));
    return node;
}

juce::ValueTree OvraVekProjectInterface::createTreeFromDataStruct (const std::string& projectName, const ds::v6::Project& project)
{
    auto node = makeNode<OvraVekProjectInterface>();
    // The selection is not part of the record, so the largest value the property allows is written
    // whatever the project holds.
    put (node, propSelectedLayouts, propSelectedLayouts.getMaxInt());
    node.setProperty (propProjectName.getProperty(), juce::String (projectName), nullptr);
    put (node, propUniqueID, static_cast<juce::int64> (project.uniqueID));
    append (node, v2::VersionOvraDataInterface::createTreeFromDataStruct (project.version));
    fillProjectLayouts (appendNode<ProjectLayoutsInterface> (node), project);
    return node;
}

// Reads the ID, version and layouts. The project name and the selection have no place in the
// record and remain in the tree.
void OvraVekProjectInterface::createDataStruct (const juce::ValueTree& node, ds::v6::Project& project)
{
    project.uniqueID = static_cast<std::uint64_t> (get (node, propUniqueID));
    project.layouts.resize (numProjectLayouts);
    v2::VersionOvraDataInterface::createDataStruct (child<v2::VersionOvraDataInterface> (node), project.version);
    ProjectLayoutsInterface::createDataStruct (child<ProjectLayoutsInterface> (node), project);
}

bool OvraVekProjectInterface::fillLayoutInTree (juce::ValueTree layoutRoot, int slot)
{
    return projectLayouts.fillLayoutInTree (std::move (layoutRoot), slot);
}
} // namespace vt_struct::v6
