#include "legacy_tree_reader.h"

#include "LayoutUtils.h"
#include "ValueTreeStruct_v1.h"
#include "ValueTreeStruct_v2.h"
#include "ValueTreeStruct_v3.h"
#include "ValueTreeStruct_v4.h"
#include "ValueTreeStruct_v5.h"
#include "tree_conversion.h"

#include <model/data_structure_conversion.h>
#include <model/element_kinds.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <span>

namespace legacy_tree_reader
{
namespace ds = data_structure;
namespace conversion = data_structure_conversion;

namespace
{
    /** Slots of a version-6 project, which every upgrade keeps. */
    constexpr int numSlotsKept = static_cast<int> (ds::v5::Project::kNumLayouts);

    template <int schema, typename OvraVekLayoutClass, typename LayoutTagClass, typename LayoutClass, typename GridElementClass>
    struct LayoutClasses
    {
        static constexpr int version = schema;
        /** Versions 1 to 3 keep their elements in a main and an alternate list. */
        static constexpr bool paged = schema <= 3;

        using OvraVekLayout = OvraVekLayoutClass;
        using LayoutTag = LayoutTagClass;
        using Layout = LayoutClass;
        using GridElement = GridElementClass;
    };

    using V1 = LayoutClasses<1, vt_struct::v1::OvraVekLayoutInterface, vt_struct::v1::LayoutTagInterface, vt_struct::v1::LayoutInterface, vt_struct::v1::GridElementInterface>;
    using V2 = LayoutClasses<2, vt_struct::v2::OvraVekLayoutInterface, vt_struct::v2::LayoutTagInterface, vt_struct::v2::LayoutInterface, vt_struct::v2::GridElementInterface>;
    using V3 = LayoutClasses<3, vt_struct::v3::OvraVekLayoutInterface, vt_struct::v3::LayoutTagInterface, vt_struct::v3::LayoutInterface, vt_struct::v3::GridElementInterface>;
    using V4 = LayoutClasses<4, vt_struct::v4::OvraVekLayoutInterface, vt_struct::v4::LayoutTagInterface, vt_struct::v4::LayoutInterface, vt_struct::v4::GridElementInterface>;
    using V5 = LayoutClasses<5, vt_struct::v5::OvraVekLayoutInterface, vt_struct::v5::LayoutTagInterface, vt_struct::v5::LayoutInterface, vt_struct::v5::GridElementInterface>;

    /** The "Layout" node under the first "LayoutTag" of an "OvraVekLayout"
        root (the node itself, not a copy); an invalid tree when there is none. */
    template <typename V>
    juce::ValueTree layoutNode (const juce::ValueTree& root)
    {
        const typename V::OvraVekLayout file { root };
        const typename V::LayoutTag tag { file.revisions.getLastLayoutTagTree() };
        return tag.layout.tree;
    }

    /** The list of a "Layout" node whose elements the upgrade keeps: its
        "MainLayout" in versions 1 to 3, the node itself in versions 4 and 5. */
    template <typename V>
    juce::ValueTree mainList (const juce::ValueTree& layout)
    {
        if constexpr (V::paged)
            return layout.getChildWithName (vt_struct::v1::MainLayoutInterface::treeIdentifer());
        else
            return layout;
    }

    /** The "AltLayout" of versions 1 to 3; an invalid tree in later versions. */
    template <typename V>
    juce::ValueTree altList (const juce::ValueTree& layout)
    {
        if constexpr (V::paged)
            return layout.getChildWithName (vt_struct::v1::AltLayoutInterface::treeIdentifer());
        else
            return {};
    }

    bool isGridElement (const juce::ValueTree& node) { return node.hasType (vt_struct::v1::GridElementInterface::treeIdentifer()); }
    bool isKeyboard (const juce::ValueTree& node) { return node.hasType (vt_struct::v1::KeyboardInterface::treeIdentifer()); }

    int countElements (const juce::ValueTree& list)
    {
        int count = 0;

        for (const auto& child : list)
            if (isGridElement (child) || isKeyboard (child))
                ++count;

        return count;
    }

    template <typename V>
    int countLayoutElements (const juce::ValueTree& layout)
    {
        return countElements (mainList<V> (layout)) + countElements (altList<V> (layout));
    }

    /** False when the reader throws on the node. */
    template <typename Record>
    bool readsWithoutError (const juce::ValueTree& node, void (*reader) (const juce::ValueTree&, Record&))
    {
        Record scratch;
        ds::helpers::fillWith0xFF (scratch);

        try
        {
            reader (node, scratch);
            return true;
        }
        catch (const std::exception&)
        {
            return false;
        }
    }

    /** The node that a grid element's kind code takes its settings from;
        a null identifier for the codes that have no node of their own. The
        three button kinds of versions 1 to 3 share the "ButtonAttributes" node
        from version 4 on, where codes 11 and 12 read nothing. */
    template <typename V>
    juce::Identifier settingsNodeOfGridKind (int code)
    {
        using Kind = ds::detail::GridElementKinds;
        using namespace vt_struct;

        switch (code)
        {
            case Kind::key:
                return v1::KeyAttributesInterface::treeIdentifer();
            case Kind::buttonNote:
                return V::paged ? v1::ButtonNoteAttributesInterface::treeIdentifer() : v4::ButtonAttributesInterface::treeIdentifer();
            case Kind::buttonControlChange:
                return V::paged ? v1::ButtonControlChangeAttributesInterface::treeIdentifer() : juce::Identifier {};
            case Kind::buttonProgramChange:
                return V::paged ? v1::ButtonProgramChangeAttributesInterface::treeIdentifer() : juce::Identifier {};
            case Kind::fader1D:
                return v1::Fader1DAttributesInterface::treeIdentifer();
            case Kind::fader2D:
                return v1::Fader2DAttributesInterface::treeIdentifer();
            case Kind::launchPad:
                return v1::AbletonLaunchPadAttributesInterface::treeIdentifer();
            case Kind::apiZone:
                return v1::APIZoneAttributesInterface::treeIdentifer();
            default:
                return {};
        }
    }

    /** The settings node of a button action kind of versions 4 and 5 (0 note,
        1 control change, 2 program change, 3 control voltage), and of the
        footswitch kinds, which add 4 expression pedal and 5 disabled. */
    juce::Identifier settingsNodeOfAction (int kind)
    {
        using namespace vt_struct::v4;

        switch (kind)
        {
            case 0:
                return ButtonNoteAttributesInterface::treeIdentifer();
            case 1:
                return ButtonControlChangeAttributesInterface::treeIdentifer();
            case 2:
                return ButtonProgramChangeAttributesInterface::treeIdentifer();
            case 3:
                return ButtonControlVoltageAttributesInterface::treeIdentifer();
            case 4:
                return FootswitchExpressionPedalAttributesInterface::treeIdentifer();
            case 5:
                return FootswitchDisabledAttributesInterface::treeIdentifer();
            default:
                return {};
        }
    }

    /** False when the node lacks the child that its kind reads its settings
        from. A kind without such a child is not compared. */
    bool holdsSettingsOf (const juce::ValueTree& node, const juce::Identifier& settings)
    {
        return settings.isNull() || node.getChildWithName (settings).isValid();
    }

    /** A grid element whose kind code names other settings than the element
        holds. Read by its code it would take its settings from a node it does
        not have (all zero), and a button of versions 4 and 5 whose action
        kind names other settings than its union holds would read one action's
        bytes as another's. Neither the code nor the settings can be trusted
        over the other, so such an element is not read at all. */
    template <typename V>
    bool gridElementHoldsOtherSettings (const juce::ValueTree& element)
    {
        using namespace vt_struct;
        const auto attribute = element.getChildWithName (v1::GridElementAttributeInterface::treeIdentifer());
        const auto code = tree_conversion::getByte (attribute, v1::GridElementAttributeInterface::propType);

        if (! holdsSettingsOf (attribute, settingsNodeOfGridKind<V> (code)))
            return true;

        if constexpr (! V::paged)
        {
            if (code == ds::detail::GridElementKinds::buttonNote)
            {
                const auto button = attribute.getChildWithName (v4::ButtonAttributesInterface::treeIdentifer());
                const auto action = tree_conversion::getByte (button, v4::ButtonAttributesInterface::propType);
                const auto actions = button.getChildWithName (v4::ButtonAttributesUnionInterface::treeIdentifer());
                return action > 3 || ! holdsSettingsOf (actions, settingsNodeOfAction (action));
            }
        }

        return false;
    }

    /** A footswitch of versions 4 and 5 whose kind names other settings than
        its union holds: read by its kind, it would take them from a node it
        does not have. */
    bool footswitchHoldsOtherSettings (const juce::ValueTree& footswitch)
    {
        using namespace vt_struct::v4;
        const auto kind = static_cast<int> (tree_conversion::getBits (footswitch, FootswitchInterface::propType, 4));
        const auto actions = footswitch.getChildWithName (FootswitchAttributesUnionInterface::treeIdentifer());
        return ! holdsSettingsOf (actions, settingsNodeOfAction (kind));
    }

    /** A keyboard of versions 3 to 5 of a kind that carries keyboard
        attributes (0 to 3) whose union holds pixel-canvas attributes: read as
        it stands, its keyboard attributes would be the record's filler bytes. */
    bool keyboardHoldsPixelCanvasOfOtherKind (const juce::ValueTree& keyboard)
    {
        using namespace vt_struct::v3;
        const auto kind = tree_conversion::getByte (keyboard, KeyboardInterface::propType);
        const auto content = keyboard.getChildWithName (KeyboardUnionInterface::treeIdentifer()).getChild (0);
        return kind <= 3 && content.hasType (PixelCanvasAttributesInterface::treeIdentifer());
    }

    template <typename V>
    bool isMismatched (const juce::ValueTree& element)
    {
        if (isGridElement (element))
            return gridElementHoldsOtherSettings<V> (element) || ! readsWithoutError (element, &V::GridElement::createDataStruct);

        return V::version >= 3 && isKeyboard (element) && keyboardHoldsPixelCanvasOfOtherKind (element);
    }

    /** Removes from the list the elements whose content does not belong to
        their kind; returns how many. */
    template <typename V>
    int removeMismatchedElements (juce::ValueTree list)
    {
        int removed = 0;

        for (int i = list.getNumChildren(); --i >= 0;)
        {
            if (isMismatched<V> (list.getChild (i)))
            {
                list.removeChild (i, nullptr);
                ++removed;
            }
        }

        return removed;
    }

    template <typename V>
    int removeMismatchedLayoutElements (const juce::ValueTree& layout)
    {
        return removeMismatchedElements<V> (mainList<V> (layout)) + removeMismatchedElements<V> (altList<V> (layout));
    }

    struct ElementCounts
    {
        int gridElements = 0;
        int keyboards = 0;
    };

    /** The grid elements and keyboards the record holds on the page the
        upgrade keeps. */
    template <typename Record>
    ElementCounts keptPageCounts (const Record& layout)
    {
        // A count above the room of the record's arrays reads as the room,
        // as the upgrade reads it (an image may claim more than it holds).
        const auto kept = [] (std::uint8_t count, std::size_t room)
        { return static_cast<int> (std::min<std::size_t> (count, room)); };

        if constexpr (requires { layout.numMainGridElements; })
            return { kept (layout.numMainGridElements, Record::kMaxGridElements), kept (layout.numMainKeyboards, Record::kMaxKeyboards) };
        else
            return { kept (layout.numGridElements, Record::kMaxGridElements), kept (layout.numKeyboards, Record::kMaxKeyboards) };
    }

    /** The grid elements and keyboards of the alternate page of a record of
        versions 1 to 3, which the upgrade leaves out; 0 in later versions. */
    template <typename Record>
    int alternatePageCount (const Record& layout)
    {
        if constexpr (requires { layout.numAltGridElements; })
            return static_cast<int> (std::min<std::size_t> (layout.numAltGridElements, Record::kMaxGridElements)
                                     + std::min<std::size_t> (layout.numAltKeyboards, Record::kMaxKeyboards));
        else
            return 0;
    }

    ElementCounts listedCounts (const juce::ValueTree& list)
    {
        ElementCounts counts;

        for (const auto& child : list)
        {
            counts.gridElements += isGridElement (child) ? 1 : 0;
            counts.keyboards += isKeyboard (child) ? 1 : 0;
        }

        return counts;
    }

    bool isFootswitch (const juce::ValueTree& node) { return node.hasType (vt_struct::v4::FootswitchInterface::treeIdentifer()); }

    /** The elements of the kept page beyond the room of the record: grid
        elements and keyboards that the list holds and the record does not,
        and footswitches after those the record has slots for. */
    template <typename V, typename Record>
    int countBeyondRoom (const juce::ValueTree& layout, const Record& record)
    {
        const auto listed = listedCounts (mainList<V> (layout));
        const auto kept = keptPageCounts (record);
        auto beyond = std::max (0, listed.gridElements - kept.gridElements) + std::max (0, listed.keyboards - kept.keyboards);

        if constexpr (! V::paged)
        {
            int footswitches = 0;

            for (const auto& child : layout)
                footswitches += isFootswitch (child) ? 1 : 0;

            beyond += std::max (0, footswitches - static_cast<int> (record.footswitches.size()));
        }

        return beyond;
    }

    /** What the upgrade of a read layout record will drop as a whole, and
        what the record had no room for: every element when its data version
        is not usable, otherwise the alternate page and the elements beyond
        the room of the kept one. */
    template <typename V, typename Record>
    void countDrops (const juce::ValueTree& layout, const Record& record, LoadReport& report)
    {
        if (! record.version.isValid())
        {
            report.elementsWithoutDataVersion += countLayoutElements<V> (layout);
            return;
        }

        report.alternatePageElements += countElements (altList<V> (layout));
        report.elementsBeyondRoom += countBeyondRoom<V> (layout, record);
    }

    /** False for a grid element whose kind code names no settings of its
        own: the reader takes nothing below its attribute node, and opening
        leaves it out as a kind without a form. */
    template <typename V>
    bool gridElementReadsSettings (const juce::ValueTree& element)
    {
        using vt_struct::v1::GridElementAttributeInterface;
        const auto attribute = element.getChildWithName (GridElementAttributeInterface::treeIdentifer());
        return ! settingsNodeOfGridKind<V> (tree_conversion::getByte (attribute, GridElementAttributeInterface::propType)).isNull();
    }

    /** True for a keyboard that opens with a kind: chromatic, isomorphic,
        sequencer or drum pad, from version 3 on with keyboard attributes in
        its union. Any other (the pixel canvas) has no kind in version 6. */
    template <typename V>
    bool keyboardOpensWithKind (const juce::ValueTree& keyboard)
    {
        if (tree_conversion::getByte (keyboard, vt_struct::v1::KeyboardInterface::propType) > ds::detail::KeyboardKinds::drumPad)
            return false;

        if constexpr (V::version >= 3)
        {
            using namespace vt_struct::v3;
            return keyboard.getChildWithName (KeyboardUnionInterface::treeIdentifer()).getChild (0).hasType (KeyboardAttributesInterface::treeIdentifer());
        }
        else
        {
            return true;
        }
    }

    /** The values of a keyboard beyond what the controller keeps. The start
        note of a version-1 scale does not reach version 2, and its line
        offset only for the isomorphic keyboard and the drum pad: the upgrade
        gives the others line offsets of its own. */
    template <typename V>
    int countKeyboardValuesBeyondController (const juce::ValueTree& keyboard)
    {
        const auto all = LayoutUtils::countValuesOutsideRanges (keyboard, V::version);

        if constexpr (V::version == 1)
        {
            using namespace vt_struct::v1;
            using Kind = ds::detail::KeyboardKinds;
            const auto kind = tree_conversion::getByte (keyboard, KeyboardInterface::propType);
            const auto scale = keyboard.getChildWithName (KeyboardAttributesInterface::treeIdentifer()).getChildWithName (ScaleInterface::treeIdentifer());
            const bool lineOffsetKept = (kind == Kind::isomorphic || kind == Kind::drumPad) && ScaleInterface::propLineOffset.liesOutsideRange (scale);
            return all - LayoutUtils::countValuesOutsideRanges (scale, V::version) + (lineOffsetKept ? 1 : 0);
        }
        else
        {
            return all;
        }
    }

    /** The values beyond what the controller keeps for their settings, which
        the readers set to the nearest value kept, in what the layout opens
        with: the grid elements and keyboards of the kept page that the
        record took and that keep their kind, when its data version is
        usable. A tree that passed validation holds such values only where
        files may carry more than the record's field. */
    template <typename V, typename Record>
    int countValuesBeyondController (const juce::ValueTree& layout, const Record& record)
    {
        if (! record.version.isValid())
            return 0;

        const auto kept = keptPageCounts (record);
        int gridElements = 0;
        int keyboards = 0;
        int count = 0;

        for (const auto& element : mainList<V> (layout))
        {
            if (isGridElement (element))
            {
                if (gridElements++ < kept.gridElements && gridElementReadsSettings<V> (element))
                    count += LayoutUtils::countValuesOutsideRanges (element, V::version);
            }
            else if (isKeyboard (element))
            {
                if (keyboards++ < kept.keyboards && keyboardOpensWithKind<V> (element))
                    count += countKeyboardValuesBeyondController<V> (element);
            }
        }

        return count;
    }

    /** Puts the default footswitch, an input without settings, in place of
        each footswitch of the record whose node holds other settings than
        its kind names, so that the other footswitch keeps its input. Returns
        how many. Footswitches beyond the record's slots are not looked at. */
    template <typename V, typename Record>
    int leaveOutMismatchedFootswitches (const juce::ValueTree& layout, Record& record)
    {
        if constexpr (V::paged)
        {
            return 0;
        }
        else
        {
            int leftOut = 0;
            std::size_t slot = 0;

            for (const auto& child : layout)
            {
                if (! isFootswitch (child))
                    continue;

                if (slot >= record.footswitches.size())
                    break;

                if (footswitchHoldsOtherSettings (child))
                {
                    record.footswitches[slot] = Record::Footswitch::makeDefault();
                    ++leftOut;
                }

                ++slot;
            }

            return leftOut;
        }
    }

    /** Leaves out of an upgraded layout what the editor has no form for,
        counts the elements of the record's kept page that did not come
        through, and stamps the current data version. */
    template <typename Record>
    void finishLayout (const Record& record, ds::v6::Layout& layout, LoadReport& report)
    {
        LayoutUtils::removeKeyboardsWithoutKind (layout);
        LayoutUtils::removeGridElementsWithoutKind (layout);

        if (record.version.isValid())
        {
            const auto read = keptPageCounts (record);
            report.gridElementsWithoutKind += std::max (0, read.gridElements - static_cast<int> (layout.gridElements.size()));
            report.keyboardsWithoutKind += std::max (0, read.keyboards - static_cast<int> (layout.keyboards.size()));
        }

        layout.version = ds::v6::kVersion;
    }

    /** The upgrade of a layout record of each version to version 6. */
    ds::v6::Layout upgradeRecord (const ds::v1::Layout& layout)
    {
        // The upgrade to version 2 does not look at the data version, so a
        // layout without a valid one goes up as the empty record.
        if (! layout.version.isValid())
            return conversion::convertLayout (conversion::details::convert_layout_to_v2 (*std::make_unique<ds::v1::Layout>()));

        return conversion::convertLayout (conversion::details::convert_layout_to_v2 (layout));
    }

    ds::v6::Layout upgradeRecord (const ds::v2::Layout& layout) { return conversion::convertLayout (layout); }
    ds::v6::Layout upgradeRecord (const ds::v3::Layout& layout) { return conversion::convertLayout (conversion::convert (conversion::convert (layout))); }
    ds::v6::Layout upgradeRecord (const ds::v4::Layout& layout) { return conversion::convertLayout (conversion::convert (layout)); }
    ds::v6::Layout upgradeRecord (const ds::v5::Layout& layout) { return conversion::convertLayout (layout); }

    template <typename V, typename Record>
    LayoutRead readLayoutOf (const juce::ValueTree& root)
    {
        LayoutRead read;
        const auto copy = root.createCopy();
        const auto layout = layoutNode<V> (copy);
        read.leftOut.mismatchedElements = removeMismatchedLayoutElements<V> (layout);

        const auto record = std::make_unique<Record>();
        V::Layout::createDataStruct (layout, *record);
        read.leftOut.mismatchedElements += leaveOutMismatchedFootswitches<V> (layout, *record);
        countDrops<V> (layout, *record, read.leftOut);
        read.leftOut.valuesBeyondController += countValuesBeyondController<V> (layout, *record);

        read.layout = upgradeRecord (*record);
        finishLayout (*record, read.layout, read.leftOut);
        return read;
    }

    template <typename V, typename ProjectClass, typename Project, typename Upgrade>
    ProjectRead readProjectOf (const juce::ValueTree& root, Upgrade&& upgrade)
    {
        ProjectRead read;
        const auto copy = root.createCopy();
        const auto slots = copy.getChildWithName (vt_struct::v2::ProjectLayoutsInterface::treeIdentifer());

        // Every slot the reader visits is cleared of mismatched elements
        // (version 3 reads sixteen); the upgrade keeps the first eight.
        for (int i = 0; i < slots.getNumChildren(); ++i)
        {
            const auto layout = layoutNode<V> (slots.getChild (i));

            if (i >= numSlotsKept && countLayoutElements<V> (layout) > 0)
                ++read.leftOut.layoutsBeyondEighth;

            const auto removed = removeMismatchedLayoutElements<V> (layout);

            if (i < numSlotsKept)
                read.leftOut.mismatchedElements += removed;
        }

        const auto record = std::make_unique<Project>();
        ProjectClass::createDataStruct (copy, *record);

        for (int i = 0; i < numSlotsKept; ++i)
        {
            const auto layout = layoutNode<V> (slots.getChild (i));
            auto& slot = record->layouts[static_cast<std::size_t> (i)];
            read.leftOut.mismatchedElements += leaveOutMismatchedFootswitches<V> (layout, slot);
            countDrops<V> (layout, slot, read.leftOut);
            read.leftOut.valuesBeyondController += countValuesBeyondController<V> (layout, slot);
        }

        read.project = upgrade (*record);

        for (std::size_t i = 0; i < read.project.layouts.size() && i < record->layouts.size(); ++i)
            finishLayout (record->layouts[i], read.project.layouts[i], read.leftOut);

        return read;
    }
    /** An image read as a record of its version and upgraded; what the
        upgrade leaves out is counted as for the same record read from a file. */
    template <typename Record>
    std::optional<LayoutRead> readLayoutImageOf (std::span<const std::uint8_t> image)
    {
        const auto record = std::make_unique<Record>();
        if (ds::helpers::readImage (image, *record, ds::helpers::ImageLength::atLeast) != ds::helpers::ReadImageResult::ok)
            return std::nullopt;

        LayoutRead read;
        read.layout = upgradeRecord (*record);

        // Nothing of a record without a usable data version survives.
        if (! record->version.isValid() || ! read.layout.version.isValid())
            return std::nullopt;

        read.leftOut.alternatePageElements = alternatePageCount (*record);
        finishLayout (*record, read.layout, read.leftOut);
        return read;
    }
} // namespace

std::optional<LayoutRead> readLayout (const juce::ValueTree& root, int schemaVersion)
{
    switch (schemaVersion)
    {
        case 1:
            return readLayoutOf<V1, ds::v1::Layout> (root);
        case 2:
            return readLayoutOf<V2, ds::v2::Layout> (root);
        case 3:
            return readLayoutOf<V3, ds::v3::Layout> (root);
        case 4:
            return readLayoutOf<V4, ds::v4::Layout> (root);
        case 5:
            return readLayoutOf<V5, ds::v5::Layout> (root);
        default:
            return std::nullopt;
    }
}

std::optional<LayoutRead> readLayoutImage (std::span<const std::uint8_t> image)
{
    if (image.size() <= conversion::kImageMajorVersionOffset)
        return std::nullopt;

    switch (image[conversion::kImageMajorVersionOffset])
    {
        case 1:
            return readLayoutImageOf<ds::v1::Layout> (image);
        case 2:
            return readLayoutImageOf<ds::v2::Layout> (image);
        case 3:
            return readLayoutImageOf<ds::v3::Layout> (image);
        case 4:
            return readLayoutImageOf<ds::v4::Layout> (image);
        case 5:
            return readLayoutImageOf<ds::v5::Layout> (image);
        default:
            return std::nullopt;
    }
}

std::optional<ProjectRead> readProject (const juce::ValueTree& root, int schemaVersion)
{
    switch (schemaVersion)
    {
        case 2:
            return readProjectOf<V2, vt_struct::v2::OvraVekProjectInterface, ds::v2::Project> (root, [] (const ds::v2::Project& project)
                                                                                               {
                                                                                                 const auto v3 = std::make_unique<ds::v3::Project> (conversion::convert (project));
                                                                                                 return conversion::convertProject (conversion::convert (*v3)); });
        case 3:
            return readProjectOf<V3, vt_struct::v3::OvraVekProjectInterface, ds::v3::Project> (root, [] (const ds::v3::Project& project)
                                                                                               { return conversion::convertProject (conversion::convert (project)); });
        case 4:
            return readProjectOf<V4, vt_struct::v4::OvraVekProjectInterface, ds::v4::Project> (root, [] (const ds::v4::Project& project)
                                                                                               { return conversion::convertProject (project); });
        case 5:
            return readProjectOf<V5, vt_struct::v5::OvraVekProjectInterface, ds::v5::Project> (root, [] (const ds::v5::Project& project)
                                                                                               { return conversion::convertProject (project); });
        default:
            return std::nullopt;
    }
}
} // namespace legacy_tree_reader
