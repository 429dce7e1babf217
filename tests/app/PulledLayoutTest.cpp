// A version-6 image pulled from the controller, through the road a slot
// takes: decoded, stored as a layout root, saved as a layout or a project
// file and opened again. Whatever the image holds comes back, or is counted
// by the decode in the words opening a file uses.

#include "app/ScratchFolder.h"
#include "support/SampleRecords.h"

#include <app/PulledLayout.h>
#include <app/file_handler.h>
#include <model/mpak.h>
#include <tree/ValueTreeStruct_v6.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>
#include <variant>
#include <vector>

namespace pulled_layout_tests
{
namespace ds = data_structure;
namespace v6 = vt_struct::v6;
using samples::Bytes;

Bytes compressed (const Bytes& image)
{
    Bytes out (mpak::details::storedFormSize (image.size()));
    out.resize (mpak::details::compress_inplace_all (image.data(), image.size(), out.data()));
    return out;
}

/** Every grid-element, keyboard and footswitch kind with values of their
    own, every style kind the tree holds on a grid element, and a grid
    element and a keyboard of no kind. */
ds::v6::Layout everyKindImageRecord()
{
    auto layout = samples::everyKindLayout();

    for (const auto& style : samples::everyWritableStyle())
    {
        auto element = samples::GridElement::makeAPIZone (samples::geometry (static_cast<int> (layout.gridElements.size()), 20, 3, 3, 4, 2), 5, 2, 9);
        element.style = style;
        layout.gridElements.push_back (element);
    }

    ds::v6::GridElement withoutKind;
    withoutKind.geometry = samples::geometry (40, 1, 2, 2, 7, 0);
    withoutKind.animations = samples::animations();
    withoutKind.style = samples::solid (0x77);
    layout.gridElements.insert (layout.gridElements.begin() + 2, withoutKind);

    auto keyboardWithoutKind = layout.keyboards[1];
    keyboardWithoutKind.attributes = std::monostate {};
    layout.keyboards.insert (layout.keyboards.begin() + 1, keyboardWithoutKind);

    // Values inside the ranges of the layout tree, which keeps a value beyond
    // its range as the range's nearer end: the start tracking of a gesture
    // (15) and the start animations of the elements whose factories take
    // none (colouring 3) lie beyond, and are given values of their own. The
    // image carries no pressure type, and the tree no property for keys of
    // one note acting together: both read as their start values wherever a
    // slot's layout is read, and are set so.
    const auto startValues = [] (ds::v5::GridElement::KeyAttributes& key)
    {
        key.pressureTune.pressureType = ds::v5::GridElement::KeyAttributes {}.pressureTune.pressureType;
        key.activateSameKeys = 0;
    };
    const auto tracking = [] (int value)
    { return static_cast<ds::v1::CCAttributesBase::Tracking> (value); };

    for (auto& keyboard : layout.keyboards)
    {
        auto& key = keyboard.keyAttributes;
        startValues (key);
        key.pressureCC.base.tracking = tracking (1);
        key.xAbsoluteCC.base.tracking = tracking (2);
        key.yAbsoluteCC.base.tracking = tracking (0);
        key.xRelativeCC.base.tracking = tracking (1);
        key.yRelativeCC.base.tracking = tracking (2);
        std::visit ([&tracking] (auto& attributes)
                    {
                        if constexpr (! std::is_same_v<std::decay_t<decltype (attributes)>, std::monostate>)
                            attributes.cc74Tune.base.tracking = tracking (1); },
                    keyboard.attributes);
    }

    for (auto& element : layout.gridElements)
    {
        if (auto* key = std::get_if<ds::v5::GridElement::KeyAttributes> (&element.attributes))
            startValues (*key);
        if (element.animations == ds::v6::GridElement {}.animations)
            element.animations = samples::animations();
    }

    return layout;
}

template <typename Record>
Bytes bytesOf (const Record& record)
{
    ziku::DefaultBinWriter writer;
    ziku::detail::serializeCustom (record, writer);
    return writer.buffer();
}

/** Element by element, each difference told by its place and its first
    differing image byte. */
template <typename Element>
void expectSameElements (const std::vector<Element>& actual, const std::vector<Element>& expected, const char* what)
{
    ASSERT_EQ (actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i)
    {
        if (actual[i] == expected[i])
            continue;
        const auto a = bytesOf (actual[i]);
        const auto e = bytesOf (expected[i]);
        const auto differs = std::mismatch (a.begin(), a.end(), e.begin(), e.end()).first - a.begin();
        ADD_FAILURE() << what << " " << i << " differs from image byte " << differs << (a == e ? " (in a value the image does not carry)" : "");
    }
}

void expectSameLayout (const ds::v6::Layout& actual, const ds::v6::Layout& expected)
{
    EXPECT_EQ (actual.uniqueID, expected.uniqueID);
    EXPECT_EQ (actual.version, expected.version);
    expectSameElements (actual.gridElements, expected.gridElements, "grid element");
    expectSameElements (actual.keyboards, expected.keyboards, "keyboard");
    expectSameElements (actual.nonVisibleElements, expected.nonVisibleElements, "footswitch");
}

ds::v6::Layout contentOf (const juce::ValueTree& layoutRoot)
{
    ds::v6::Layout layout;
    v6::LayoutInterface::createDataStruct (file_handler::firstRevisionContent (layoutRoot), layout);
    return layout;
}

TEST (PulledLayout, Version6ImageKeepsEveryKindThroughSlotAndFilesOrCountsIt)
{
    const auto record = everyKindImageRecord();
    const auto image = samples::imageOf (record);

    // Left out, and counted as opening a version-5 file counts them: the
    // sequencer grid element, which the layout tree has no node for, and the
    // keyboard of no kind.
    auto expected = record;
    std::erase_if (expected.gridElements, [] (const ds::v6::GridElement& element)
                   { return std::holds_alternative<ds::v4::GridElement::SequencerAttributes> (element.attributes); });
    std::erase_if (expected.keyboards, [] (const ds::v6::Keyboard& keyboard)
                   { return std::holds_alternative<std::monostate> (keyboard.attributes); });
    ASSERT_EQ (expected.gridElements.size(), record.gridElements.size() - 1);
    ASSERT_EQ (expected.keyboards.size(), record.keyboards.size() - 1);
    const LoadReport counted { .gridElementsWithoutKind = 1, .keyboardsWithoutKind = 1 };

    const ScratchFolder scratch;
    const int slot = 3;

    for (const bool isCompressed : { false, true })
    {
        SCOPED_TRACE (isCompressed ? "compressed" : "raw");
        const auto decoded = pulled_layout::decode (isCompressed ? compressed (image) : image, isCompressed);
        ASSERT_TRUE (decoded.readable);
        EXPECT_EQ (decoded.leftOut, counted);

        const auto root = pulled_layout::layoutRoot (decoded.layout, slot);
        ASSERT_TRUE (root.isValid());
        {
            SCOPED_TRACE ("the slot");
            expectSameLayout (contentOf (root), expected);
        }

        // Saved as a layout file, and within a project.
        const auto layoutFile = scratch.folder.getChildFile ("Pulled.ovk");
        ASSERT_EQ (file_handler::writeTreeToFile (root, layoutFile), file_handler::WriteResult::written);
        const auto openedLayout = file_handler::loadLayoutFile (layoutFile);
        ASSERT_TRUE (openedLayout.wasOk());
        EXPECT_TRUE (openedLayout.getLeftOut().isEmpty());
        {
            SCOPED_TRACE ("the layout file");
            expectSameLayout (contentOf (openedLayout.getTree()), expected);
        }

        v6::OvraVekProjectInterface project (v6::OvraVekProjectInterface::createTreeEmptyProject ("Pulled"));
        ASSERT_TRUE (project.fillLayoutInTree (root, slot));
        const auto projectFile = scratch.folder.getChildFile ("Pulled.ovproj");
        ASSERT_EQ (file_handler::writeTreeToFile (project.tree, projectFile), file_handler::WriteResult::written);
        const auto openedProject = file_handler::loadProjectFile (projectFile);
        ASSERT_TRUE (openedProject.wasOk());
        EXPECT_TRUE (openedProject.getLeftOut().isEmpty());
        ds::v6::Project read;
        v6::OvraVekProjectInterface::createDataStruct (openedProject.getTree(), read);
        ASSERT_EQ (read.layouts.size(), 8u);
        SCOPED_TRACE ("the project file");
        expectSameLayout (read.layouts[slot], expected);
    }
}

TEST (PulledLayout, Version6ImageWithAnImageStyleHasNoLayoutRoot)
{
    // The layout tree has no node for pixel styles: such a layout is not
    // stored, and the pull names its slot as not read.
    const Bytes pixels (27, 0x40);
    for (const auto& style : { ds::v6::Style::makeImageStyle (pixels, pixels), ds::v6::Style::makeCompressedImageStyle (pixels, {}) })
    {
        auto record = samples::makeLayout ({ samples::GridElement::makeAPIZone (samples::geometry (0, 0, 3, 3), 1, 10, 0) });
        record.gridElements[0].style = style;
        const auto decoded = pulled_layout::decode (samples::imageOf (record), false);
        ASSERT_TRUE (decoded.readable);
        EXPECT_FALSE (pulled_layout::layoutRoot (decoded.layout, 0).isValid());
    }
}
} // namespace pulled_layout_tests
