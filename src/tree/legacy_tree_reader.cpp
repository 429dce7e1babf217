#include "legacy_tree_reader.h"

#include "ValueTreeStruct_v1.h"
#include "ValueTreeStruct_v2.h"
#include "ValueTreeStruct_v3.h"
#include "ValueTreeStruct_v4.h"
#include "ValueTreeStruct_v5.h"

#include <model/data_structure_conversion.h>

#include <memory>

namespace legacy_tree_reader
{
namespace ds = data_structure;
namespace conversion = data_structure_conversion;

namespace
{
    /** The record of the layout under the first revision of a layout file,
        pre-filled as the empty record of its version. */
    template <typename Version, typename Layout>
    std::unique_ptr<Layout> readLayoutRecord (const juce::ValueTree& root)
    {
        auto layout = std::make_unique<Layout>();
        const typename Version::OvraVekLayout file { root };
        const typename Version::LayoutTag tag { file.revisions.getLastLayoutTagTree() };
        Version::Layout::createDataStruct (tag.layout.tree, *layout);
        return layout;
    }

    template <typename Project, typename ProjectClass>
    std::unique_ptr<Project> readProjectRecord (const juce::ValueTree& root)
    {
        auto project = std::make_unique<Project>();
        ProjectClass::createDataStruct (root, *project);
        return project;
    }

    template <typename OvraVekLayoutClass, typename LayoutTagClass, typename LayoutClass>
    struct LayoutClasses
    {
        using OvraVekLayout = OvraVekLayoutClass;
        using LayoutTag = LayoutTagClass;
        using Layout = LayoutClass;
    };

    using V1 = LayoutClasses<vt_struct::v1::OvraVekLayoutInterface, vt_struct::v1::LayoutTagInterface, vt_struct::v1::LayoutInterface>;
    using V2 = LayoutClasses<vt_struct::v2::OvraVekLayoutInterface, vt_struct::v2::LayoutTagInterface, vt_struct::v2::LayoutInterface>;
    using V3 = LayoutClasses<vt_struct::v3::OvraVekLayoutInterface, vt_struct::v3::LayoutTagInterface, vt_struct::v3::LayoutInterface>;
    using V4 = LayoutClasses<vt_struct::v4::OvraVekLayoutInterface, vt_struct::v4::LayoutTagInterface, vt_struct::v4::LayoutInterface>;
    using V5 = LayoutClasses<vt_struct::v5::OvraVekLayoutInterface, vt_struct::v5::LayoutTagInterface, vt_struct::v5::LayoutInterface>;
} // namespace

std::optional<ds::v6::Layout> readLayout (const juce::ValueTree& root, int schemaVersion)
{
    switch (schemaVersion)
    {
        case 1:
        {
            auto layout = readLayoutRecord<V1, ds::v1::Layout> (root);

            // The upgrade to version 2 does not look at the data version, so a
            // layout without a valid one goes up as the empty record.
            if (! layout->version.isValid())
                *layout = ds::v1::Layout {};

            return conversion::convertLayout (conversion::details::convert_layout_to_v2 (*layout));
        }
        case 2:
            return conversion::convertLayout (*readLayoutRecord<V2, ds::v2::Layout> (root));
        case 3:
            return conversion::convertLayout (conversion::convert (conversion::convert (*readLayoutRecord<V3, ds::v3::Layout> (root))));
        case 4:
            return conversion::convertLayout (conversion::convert (*readLayoutRecord<V4, ds::v4::Layout> (root)));
        case 5:
            return conversion::convertLayout (*readLayoutRecord<V5, ds::v5::Layout> (root));
        default:
            return std::nullopt;
    }
}

std::optional<ds::v6::Project> readProject (const juce::ValueTree& root, int schemaVersion)
{
    switch (schemaVersion)
    {
        case 2:
        {
            const auto project = readProjectRecord<ds::v2::Project, vt_struct::v2::OvraVekProjectInterface> (root);
            const auto v3 = std::make_unique<ds::v3::Project> (conversion::convert (*project));
            return conversion::convertProject (conversion::convert (*v3));
        }
        case 3:
            return conversion::convertProject (conversion::convert (*readProjectRecord<ds::v3::Project, vt_struct::v3::OvraVekProjectInterface> (root)));
        case 4:
            return conversion::convertProject (*readProjectRecord<ds::v4::Project, vt_struct::v4::OvraVekProjectInterface> (root));
        case 5:
            return conversion::convertProject (*readProjectRecord<ds::v5::Project, vt_struct::v5::OvraVekProjectInterface> (root));
        default:
            return std::nullopt;
    }
}
} // namespace legacy_tree_reader
