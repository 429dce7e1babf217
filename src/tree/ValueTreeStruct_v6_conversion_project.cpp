// Projects, layout roots, revisions and layouts of schema version 6.

#include "LayoutUtils.h"
#include "ValueTreeStruct_conversion_helpers.h"
#include "ValueTreeStruct_v6.h"

namespace vt_struct::v6
{
namespace ds = data_structure;
using namespace tree_conversion;

namespace
{
    constexpr int numProjectLayouts = 8;

    juce::String slotName (int slot)
    {
        return "Layout_" + juce::String (slot + 1);
    }

    juce::String now()
    {
        return juce::Time::getCurrentTime().toISO8601 (true);
    }
} // namespace

//==============================================================================
juce::ValueTree LayoutInterface::createTreeFromDataStruct (const ds::v6::Layout& layout)
{
    auto node = makeNode<LayoutInterface>();
    put (node, propUniqueID, static_cast<juce::int64> (layout.uniqueID));

    for (const auto& element : layout.gridElements)
        append (node, GridElementInterface::createTreeFromDataStruct (element));

    for (const auto& keyboard : layout.keyboards)
        append (node, KeyboardInterface::createTreeFromDataStruct (keyboard));

    for (const auto& element : layout.nonVisibleElements)
        if (const auto* footswitch = std::get_if<ds::v6::Footswitch> (&element.attributes))
            append (node, FootswitchInterface::createTreeFromDataStruct (*footswitch));

    append (node, v2::VersionOvraDataInterface::createTreeFromDataStruct (layout.version));
    return node;
}

void LayoutInterface::createDataStruct (const juce::ValueTree& node, ds::v6::Layout& layout)
{
    layout.version = ds::v1::Version::empty();
    v2::VersionOvraDataInterface::createDataStruct (child<v2::VersionOvraDataInterface> (node), layout.version);
    layout.uniqueID = static_cast<std::uint64_t> (get (node, propUniqueID));

    layout.keyboards.clear();
    layout.gridElements.clear();
    layout.nonVisibleElements.clear();

    for (const auto& element : node)
    {
        const auto type = element.getType();

        if (type == GridElementInterface::treeIdentifer())
        {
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
    put (node, propRevision, static_cast<juce::int64> (revision));
    node.setProperty (propTagName.getProperty(), tagName, nullptr);
    node.setProperty (propDate.getProperty(), date, nullptr);
    append (node, LayoutInterface::createTreeFromDataStruct (layout));
    return node;
}

void LayoutTagInterface::createDataStruct (const juce::ValueTree& node, ds::v6::Layout& layout)
{
    LayoutInterface::createDataStruct (child<LayoutInterface> (node), layout);
}

juce::ValueTree RevisionsInterface::createTreeFromDataStruct (const std::vector<ds::v6::Layout>& layouts)
{
    auto node = makeNode<RevisionsInterface>();

    for (const auto& layout : layouts)
        addRevisionToTree (node, layout, {}, now());

    return node;
}

void RevisionsInterface::addRevisionToTree (juce::ValueTree& revisions, const ds::v6::Layout& layout, const juce::String& tagName, const juce::String& date)
{
    const auto revision = static_cast<std::uint64_t> (revisions.getNumChildren()) + 1;
    append (revisions, LayoutTagInterface::createTreeFromDataStruct (layout, tagName, date, revision));
}

//==============================================================================
juce::ValueTree OvraVekLayoutInterface::createTreeFromDataStruct (const std::string& layoutName, const ds::v1::Version& appVersion, const std::vector<ds::v6::Layout>& layouts)
{
    auto node = makeNode<OvraVekLayoutInterface>();
    node.setProperty (propLayoutName.getProperty(), juce::String (layoutName), nullptr);
    append (node, v2::VersionOvraVekInterface::createTreeFromDataStruct (appVersion));
    append (node, RevisionsInterface::createTreeFromDataStruct (layouts));
    return node;
}

juce::ValueTree OvraVekLayoutInterface::createTreeEmptyLayout (const std::string& layoutName)
{
    ds::v6::Layout layout;
    layout.uniqueID = juce::Uuid().getNode() & 0xFFFF;
    layout.version = LayoutUtils::ovraDataVersion;
    return createTreeFromDataStruct (layoutName, LayoutUtils::ovraVekVersion, { layout });
}

//==============================================================================
juce::ValueTree ProjectLayoutsInterface::createTreeEmptyLayouts()
{
    auto node = makeNode<ProjectLayoutsInterface>();

    for (int slot = 0; slot < numProjectLayouts; ++slot)
        append (node, OvraVekLayoutInterface::createTreeEmptyLayout (slotName (slot).toStdString()));

    return node;
}

juce::ValueTree ProjectLayoutsInterface::createTreeFromDataStruct (const ds::v6::Project& project)
{
    auto node = makeNode<ProjectLayoutsInterface>();

    // A project short of eight layouts gets layouts in their initial state in
    // the missing slots, so that every project tree has its eight slots.
    for (int slot = 0; slot < numProjectLayouts; ++slot)
    {
        const auto index = static_cast<size_t> (slot);
        const auto layout = index < project.layouts.size() ? project.layouts[index] : ds::v6::Layout {};
        append (node, OvraVekLayoutInterface::createTreeFromDataStruct (slotName (slot).toStdString(), LayoutUtils::ovraVekVersion, { layout }));
    }

    return node;
}

void ProjectLayoutsInterface::createDataStruct (const juce::ValueTree& node, ds::v6::Project& project)
{
    project.layouts.resize (numProjectLayouts);

    for (int slot = 0; slot < numProjectLayouts; ++slot)
    {
        const auto tag = child<RevisionsInterface> (node.getChild (slot)).getChildWithName (LayoutTagInterface::treeIdentifer());
        LayoutTagInterface::createDataStruct (tag, project.layouts[static_cast<size_t> (slot)]);
    }
}

bool ProjectLayoutsInterface::fillLayoutInTree (juce::ValueTree layoutRoot, int slot)
{
    // A slot that does not exist is refused like an invalid layout.
    if (slot < 0 || slot >= tree.getNumChildren() || ! OvraVekLayoutInterface::checkTreeValid (layoutRoot))
        return false;

    tree.removeChild (slot, nullptr);
    tree.addChild (layoutRoot.createCopy(), slot, nullptr);
    return true;
}

//==============================================================================
juce::ValueTree OvraVekProjectInterface::createTreeEmptyProject (const std::string& projectName)
{
    auto node = makeNode<OvraVekProjectInterface>();
    node.setProperty (propProjectName.getProperty(), juce::String (projectName), nullptr);
    put (node, propSelectedLayouts, propSelectedLayouts.getMaxInt());
    put (node, propUniqueID, 0xFFFF);
    append (node, v2::VersionOvraDataInterface::createTreeFromDataStruct (LayoutUtils::ovraDataVersion));
    append (node, ProjectLayoutsInterface::createTreeEmptyLayouts());
    return node;
}

juce::ValueTree OvraVekProjectInterface::createTreeFromDataStruct (const std::string& projectName, const ds::v6::Project& project)
{
    auto node = makeNode<OvraVekProjectInterface>();
    put (node, propSelectedLayouts, propSelectedLayouts.getMaxInt());
    node.setProperty (propProjectName.getProperty(), juce::String (projectName), nullptr);
    put (node, propUniqueID, static_cast<juce::int64> (project.uniqueID));
    append (node, v2::VersionOvraDataInterface::createTreeFromDataStruct (project.version));
    append (node, ProjectLayoutsInterface::createTreeFromDataStruct (project));
    return node;
}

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
