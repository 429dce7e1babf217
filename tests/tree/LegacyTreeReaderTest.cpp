// Layout files of schema versions 1 to 5 and project files of versions 2 to 5,
// read and upgraded to version 6. The fixtures come from
// tests/data/make_legacy_fixtures.py, whose constants the values below repeat.

#include "SchemaFixtureHelpers.h"

#include <tree/ValueTreeStruct_v1.h>
#include <tree/ValueTreeStruct_v2.h>
#include <tree/ValueTreeStruct_v3.h>
#include <tree/ValueTreeStruct_v4.h>
#include <tree/ValueTreeStruct_v5.h>
#include <tree/legacy_tree_reader.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace legacy_tree_reader_tests
{
namespace ds = data_structure;

juce::String layoutFile (int version)
{
    return "legacy_layout_v" + juce::String (version) + ".ovk";
}

juce::String projectFile (int version)
{
    return "legacy_project_v" + juce::String (version) + ".ovproj";
}

bool layoutFileIsValid (const juce::ValueTree& root, int version)
{
    switch (version)
    {
        case 1:
            return vt_struct::v1::OvraVekLayoutInterface::checkTreeValid (root);
        case 2:
            return vt_struct::v2::OvraVekLayoutInterface::checkTreeValid (root);
        case 3:
            return vt_struct::v3::OvraVekLayoutInterface::checkTreeValid (root);
        case 4:
            return vt_struct::v4::OvraVekLayoutInterface::checkTreeValid (root);
        case 5:
            return vt_struct::v5::OvraVekLayoutInterface::checkTreeValid (root);
        default:
            return false;
    }
}

bool projectFileIsValid (const juce::ValueTree& root, int version)
{
    switch (version)
    {
        case 2:
            return vt_struct::v2::OvraVekProjectInterface::checkTreeValid (root);
        case 3:
            return vt_struct::v3::OvraVekProjectInterface::checkTreeValid (root);
        case 4:
            return vt_struct::v4::OvraVekProjectInterface::checkTreeValid (root);
        case 5:
            return vt_struct::v5::OvraVekProjectInterface::checkTreeValid (root);
        default:
            return false;
    }
}

void expectGeometry (const ds::v1::Geometry& geometry, int x, int y, int width, int height)
{
    EXPECT_EQ (geometry.xPos, x);
    EXPECT_EQ (geometry.yPos, y);
    EXPECT_EQ (geometry.width, width);
    EXPECT_EQ (geometry.height, height);
}

/** The layout that make_legacy_fixtures.py writes as full_layout. */
void expectFullLayout (const ds::v6::Layout& layout, int version, std::uint64_t uniqueID)
{
    SCOPED_TRACE ("schema version " + std::to_string (version));
    EXPECT_EQ (layout.uniqueID, uniqueID);
    EXPECT_EQ (layout.version, ds::v6::kVersion);

    // The API zone of the alternate page (versions 1 to 3) does not survive.
    ASSERT_EQ (layout.gridElements.size(), 3u);

    const auto& key = layout.gridElements[0];
    expectGeometry (key.geometry, 1, 2, 3, 4);
    ASSERT_EQ (key.attributes.index(), 1u);
    const auto& keyAttributes = std::get<1> (key.attributes);
    EXPECT_EQ (keyAttributes.midiChannel, 5);
    EXPECT_EQ (static_cast<int> (keyAttributes.note.root), 2);
    EXPECT_EQ (keyAttributes.note.baseOctave, 4);
    EXPECT_EQ (keyAttributes.pressureCC.controller.value, 70);
    EXPECT_EQ (keyAttributes.xAbsoluteCC.controller.value, 71);
    EXPECT_EQ (keyAttributes.yAbsoluteCC.controller.value, 72);
    EXPECT_EQ (keyAttributes.xRelativeCC.controller.value, 73);
    EXPECT_EQ (keyAttributes.yRelativeCC.controller.value, 74);
    EXPECT_EQ (keyAttributes.yRelativeCC.controller.disabled, 0);
    ASSERT_EQ (key.style.properties.index(), 1u);
    const auto colour = std::get<1> (key.style.properties).color;
    EXPECT_EQ ((std::array<int, 3> { colour.red, colour.green, colour.blue }), (std::array<int, 3> { 0x10, 0x20, 0x30 }));

    const auto& button = layout.gridElements[1];
    expectGeometry (button.geometry, 10, 0, 2, 2);
    ASSERT_EQ (button.attributes.index(), 2u);
    const auto& buttonAttributes = std::get<2> (button.attributes);
    EXPECT_EQ (buttonAttributes.midiChannel, 6);
    ASSERT_EQ (buttonAttributes.attributes.index(), 2u);
    const auto& controlChange = std::get<2> (buttonAttributes.attributes);
    EXPECT_EQ (controlChange.controller_A, 20);
    EXPECT_EQ (controlChange.value_A, 100);
    EXPECT_EQ (controlChange.controller_B_disabled, 1);
    EXPECT_EQ (controlChange.controller_B, 21);

    const auto& fader = layout.gridElements[2];
    expectGeometry (fader.geometry, 20, 0, 2, 10);
    ASSERT_EQ (fader.attributes.index(), 3u);
    const auto& faderAttributes = std::get<3> (fader.attributes);
    EXPECT_EQ (faderAttributes.midiChannel, 7);
    EXPECT_EQ (faderAttributes.yAbsoluteCC.controller.value, 80);
    EXPECT_EQ (faderAttributes.pressureCC.controller.value, 81);
    EXPECT_EQ (faderAttributes.pressureCC.controller.disabled, 1);

    // The chromatic keyboard; the pixel canvas of versions 3 to 5 has no kind
    // in version 6 and is left out.
    ASSERT_EQ (layout.keyboards.size(), 1u);
    const auto& keyboard = layout.keyboards[0];
    expectGeometry (keyboard.geometry, 0, 10, 24, 6);
    EXPECT_EQ (keyboard.keyAttributes.midiChannel, 8);
    ASSERT_EQ (keyboard.attributes.index(), 1u);
    const auto& chroma = std::get<1> (keyboard.attributes);
    EXPECT_EQ (chroma.keyWidth, 2);
    EXPECT_EQ (chroma.keyHeight, 3);
    EXPECT_EQ (static_cast<int> (chroma.scale.name), 2741);

    if (version >= 4)
    {
        ASSERT_FALSE (layout.nonVisibleElements.empty());
        ASSERT_EQ (layout.nonVisibleElements[0].attributes.index(), 1u);
        const auto& footswitch = std::get<1> (layout.nonVisibleElements[0].attributes);
        EXPECT_EQ (footswitch.midiChannel, 10);
        EXPECT_EQ (footswitch.latched, 1);
        ASSERT_EQ (footswitch.attributes.index(), 2u);
        EXPECT_EQ (std::get<2> (footswitch.attributes).controller_A, 30);
    }
}

TEST (LegacyTreeReader, LayoutFilesOfEveryVersionOpenFromTheirFirstRevision)
{
    for (int version = 1; version <= 5; ++version)
    {
        const auto root = schema_fixtures::load (layoutFile (version).toRawUTF8());
        ASSERT_TRUE (layoutFileIsValid (root, version)) << version;

        const auto read = legacy_tree_reader::readLayout (root, version);
        ASSERT_TRUE (read.has_value()) << version;
        expectFullLayout (read->layout, version, 1000u + static_cast<unsigned> (version));

        // The API zone of the alternate page, the pixel canvas from version 3
        // on, and from version 2 on the keyboard's start note of 48, which
        // opens as 15.
        EXPECT_EQ (read->leftOut, (LoadReport { .alternatePageElements = version <= 3 ? 1 : 0, .keyboardsWithoutKind = version >= 3 ? 1 : 0, .valuesBeyondController = version >= 2 ? 1 : 0 })) << version;
    }
}

/** The image of the fixed-size record that a layout file's first revision
    reads into, as a controller of that data version keeps the layout. */
template <typename Record, typename LayoutClass>
std::vector<std::uint8_t> imageOfLayoutFile (int version)
{
    const auto root = schema_fixtures::load (layoutFile (version).toRawUTF8());
    auto record = std::make_unique<Record>();
    LayoutClass::createDataStruct (schema_fixtures::find (root, "Layout"), *record);
    const auto bytes = ds::helpers::bytesOf (*record);
    return { bytes.begin(), bytes.end() };
}

TEST (LegacyTreeReader, LayoutImagesOfEveryVersionOpenAndCountWhatTheirFilesLeaveOut)
{
    const std::vector<std::vector<std::uint8_t>> images {
        imageOfLayoutFile<ds::v1::Layout, vt_struct::v1::LayoutInterface> (1),
        imageOfLayoutFile<ds::v2::Layout, vt_struct::v2::LayoutInterface> (2),
        imageOfLayoutFile<ds::v3::Layout, vt_struct::v3::LayoutInterface> (3),
        imageOfLayoutFile<ds::v4::Layout, vt_struct::v4::LayoutInterface> (4),
        imageOfLayoutFile<ds::v5::Layout, vt_struct::v5::LayoutInterface> (5),
    };

    for (int version = 1; version <= 5; ++version)
    {
        const auto& image = images[static_cast<std::size_t> (version - 1)];
        const auto read = legacy_tree_reader::readLayoutImage (image);
        ASSERT_TRUE (read.has_value()) << version;
        expectFullLayout (read->layout, version, 1000u + static_cast<unsigned> (version));

        // As the file: the alternate page and the pixel canvas. The record
        // already holds the start note the file's value opens as.
        EXPECT_EQ (read->leftOut, (LoadReport { .alternatePageElements = version <= 3 ? 1 : 0, .keyboardsWithoutKind = version >= 3 ? 1 : 0 })) << version;

        // Without a usable data version nothing of it survives; a short
        // image has no record.
        auto withoutVersion = image;
        std::fill_n (withoutVersion.begin() + 12, 8, std::uint8_t { 0xFF });
        EXPECT_FALSE (legacy_tree_reader::readLayoutImage (withoutVersion).has_value()) << version;
        EXPECT_FALSE (legacy_tree_reader::readLayoutImage (std::span (image).first (image.size() - 1)).has_value()) << version;
    }

    auto versionSix = images[4];
    versionSix[9] = 6;
    EXPECT_FALSE (legacy_tree_reader::readLayoutImage (versionSix).has_value());
}

TEST (LegacyTreeReader, ProjectFilesOfEveryVersionFillTheirSlotsByPosition)
{
    for (int version = 2; version <= 5; ++version)
    {
        SCOPED_TRACE ("schema version " + std::to_string (version));
        const auto root = schema_fixtures::load (projectFile (version).toRawUTF8());
        ASSERT_TRUE (projectFileIsValid (root, version));

        const auto read = legacy_tree_reader::readProject (root, version);
        ASSERT_TRUE (read.has_value());
        const auto* project = &read->project;
        EXPECT_EQ (project->uniqueID, 777u);
        EXPECT_EQ (project->version, ds::v6::kVersion);
        ASSERT_EQ (project->layouts.size(), 8u);

        // Slot 0 is the child named "Layout_3", read from its first revision.
        expectFullLayout (project->layouts[0], version, 2000u + static_cast<unsigned> (version));

        // The version-3 file has three children: its other slots are read from
        // empty trees, whose data version is not valid. They are empty
        // layouts of the current data version, as in a new project.
        const std::size_t children = version == 3 ? 3 : 8;

        for (std::size_t slot = 1; slot < 8; ++slot)
        {
            const auto& layout = project->layouts[slot];
            EXPECT_EQ (layout.version, ds::v6::kVersion) << slot;

            if (slot >= children)
            {
                EXPECT_TRUE (layout.gridElements.empty() && layout.keyboards.empty()) << slot;
                continue;
            }

            EXPECT_EQ (layout.uniqueID, 100u + slot);
            ASSERT_EQ (layout.gridElements.size(), 1u) << slot;
            expectGeometry (layout.gridElements[0].geometry, static_cast<int> (slot), static_cast<int> (slot), 2, 2);
            ASSERT_EQ (layout.gridElements[0].attributes.index(), 7u);
            EXPECT_EQ (std::get<7> (layout.gridElements[0].attributes).zoneIndex, slot);
        }

        // Versions 2 and 4 have layouts with elements after the eighth (one
        // and two), versions 1 to 3 an alternate page, versions 3 to 5 a
        // pixel canvas in slot 0; slot 0's keyboard has a start note of 48,
        // which opens as 15.
        const LoadReport expected { .layoutsBeyondEighth = version == 2 ? 1 : version == 4 ? 2
                                                                                           : 0,
                                    .alternatePageElements = version <= 3 ? 1 : 0,
                                    .keyboardsWithoutKind = version >= 3 ? 1 : 0,
                                    .valuesBeyondController = 1 };
        EXPECT_EQ (read->leftOut, expected);
    }
}

TEST (LegacyTreeReader, OtherSchemaVersionsAreNotRead)
{
    const auto root = schema_fixtures::load (layoutFile (1).toRawUTF8());
    EXPECT_FALSE (legacy_tree_reader::readLayout (root, 0).has_value());
    EXPECT_FALSE (legacy_tree_reader::readLayout (root, 6).has_value());
    EXPECT_FALSE (legacy_tree_reader::readProject (root, 1).has_value());
    EXPECT_FALSE (legacy_tree_reader::readProject (root, 6).has_value());
}

TEST (LegacyTreeReader, ElementsWhoseContentDoesNotMatchTheirKindAreLeftOutAndTheRestOpens)
{
    // Validation does not compare a kind code with the settings beside it.
    // Read by its code, such an element takes its settings from a node it
    // does not have (all zero), reads one kind's settings as another's, or
    // makes the button reader throw. The fixture's grid elements are a key,
    // a control-change button and a one-dimensional fader (indices 0 to 2);
    // its keyboards a chromatic one and, from version 3 on, a pixel canvas;
    // versions 4 and 5 have one control-change footswitch.
    enum class Changed
    {
        key,
        button,
        fader,
        keyboard,
        footswitch
    };

    struct Case
    {
        const char* what;
        int version;
        const char* node;
        int index;
        int value;
        Changed changed;
    };

    const Case cases[] = {
        { "control-change button coded as a key", 1, "GridElementAttribute", 1, 0, Changed::button },
        { "control-change button coded as a program-change button", 2, "GridElementAttribute", 1, 12, Changed::button },
        { "fader coded as a key", 3, "GridElementAttribute", 2, 0, Changed::fader },
        { "key coded as a fader", 3, "GridElementAttribute", 0, 20, Changed::key },
        { "key coded as a launch pad", 1, "GridElementAttribute", 0, 100, Changed::key },
        { "key coded as a two-dimensional fader", 4, "GridElementAttribute", 0, 21, Changed::key },
        { "fader coded as a key", 5, "GridElementAttribute", 2, 0, Changed::fader },
        { "button coded as a key", 4, "GridElementAttribute", 1, 0, Changed::button },
        { "key coded as a button", 4, "GridElementAttribute", 0, 10, Changed::key },
        { "key coded as a button", 5, "GridElementAttribute", 0, 10, Changed::key },
        { "note button holding control-change settings", 4, "ButtonAttributes", 0, 0, Changed::button },
        { "control-voltage button holding control-change settings", 5, "ButtonAttributes", 0, 3, Changed::button },
        { "note footswitch holding control-change settings", 4, "Footswitch", 0, 0, Changed::footswitch },
        { "disabled footswitch holding control-change settings", 5, "Footswitch", 0, 5, Changed::footswitch },
        { "isomorphic keyboard holding pixel-canvas settings", 3, "Keyboard", 1, 1, Changed::keyboard },
        { "chromatic keyboard holding pixel-canvas settings", 4, "Keyboard", 1, 0, Changed::keyboard },
        { "drum pad holding pixel-canvas settings", 5, "Keyboard", 1, 3, Changed::keyboard },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.what) + " in version " + std::to_string (c.version));
        auto root = schema_fixtures::load (layoutFile (c.version).toRawUTF8());
        schema_fixtures::find (root, c.node, c.index).setProperty ("type", c.value, nullptr);
        ASSERT_TRUE (layoutFileIsValid (root, c.version));
        const auto before = root.createCopy();

        const auto read = legacy_tree_reader::readLayout (root, c.version);
        ASSERT_TRUE (read.has_value());
        EXPECT_EQ (read->leftOut.mismatchedElements, 1);
        EXPECT_TRUE (root.isEquivalentTo (before)) << "the caller's tree is not changed";

        // The other grid elements keep their kind (key, button, fader); none
        // is left with zeroed or foreign settings.
        std::vector<std::size_t> kinds;
        for (const auto& element : read->layout.gridElements)
            kinds.push_back (element.attributes.index());
        std::vector<std::size_t> expectedKinds { 1, 2, 3 };
        if (c.changed <= Changed::fader)
            expectedKinds.erase (expectedKinds.begin() + static_cast<int> (c.changed));
        EXPECT_EQ (kinds, expectedKinds);

        // Left: the chromatic keyboard (the pixel canvas, when it is not the
        // one changed, has no kind).
        ASSERT_EQ (read->layout.keyboards.size(), 1u);
        EXPECT_EQ (read->layout.keyboards[0].geometry.xPos, 0) << "the chromatic keyboard stays";
        EXPECT_EQ (read->leftOut.keyboardsWithoutKind, c.changed == Changed::keyboard || c.version < 3 ? 0 : 1);

        // A footswitch keeps its place: the one left out becomes a disabled
        // one, as an input without settings is.
        if (c.version >= 4)
        {
            ASSERT_EQ (read->layout.nonVisibleElements.size(), 2u);
            const auto& first = std::get<1> (read->layout.nonVisibleElements[0].attributes);
            const auto& second = std::get<1> (read->layout.nonVisibleElements[1].attributes);
            EXPECT_EQ (first.attributes.index(), c.changed == Changed::footswitch ? second.attributes.index() : 2u);
            EXPECT_EQ (static_cast<int> (first.midiChannel), c.changed == Changed::footswitch ? 0 : 10);
        }
    }

    // A project's slots are read the same way.
    auto project = schema_fixtures::load (projectFile (4).toRawUTF8());
    schema_fixtures::find (project, "Footswitch").setProperty ("type", 0, nullptr);
    ASSERT_TRUE (projectFileIsValid (project, 4));
    const auto read = legacy_tree_reader::readProject (project, 4);
    ASSERT_TRUE (read.has_value());
    EXPECT_EQ (read->leftOut.mismatchedElements, 1);
    ASSERT_EQ (read->project.layouts[0].nonVisibleElements.size(), 2u);
    EXPECT_EQ (static_cast<int> (std::get<1> (read->project.layouts[0].nonVisibleElements[0].attributes).midiChannel), 0);
}

TEST (LegacyTreeReader, ElementsBeyondWhatAnOlderLayoutHoldsAreCounted)
{
    // The main list grows to 50 grid elements and 6 keyboards, and in
    // versions 4 and 5 to three footswitches; the records hold 48, 4 and 2.
    for (int version = 1; version <= 5; ++version)
    {
        SCOPED_TRACE ("schema version " + std::to_string (version));
        auto root = schema_fixtures::load (layoutFile (version).toRawUTF8());
        auto list = version <= 3 ? schema_fixtures::find (root, "MainLayout") : schema_fixtures::find (root, "Layout");
        const auto grid = list.getChildWithName ("GridElement");
        const auto keyboard = list.getChildWithName ("Keyboard");
        const auto footswitch = list.getChildWithName ("Footswitch");

        const auto count = [&list] (const char* type)
        {
            int n = 0;
            for (const auto& child : list)
                n += child.hasType (type) ? 1 : 0;
            return n;
        };

        while (count ("GridElement") < 50)
            list.appendChild (grid.createCopy(), nullptr);
        while (count ("Keyboard") < 6)
            list.appendChild (keyboard.createCopy(), nullptr);
        if (version >= 4)
            while (count ("Footswitch") < 3)
                list.appendChild (footswitch.createCopy(), nullptr);
        ASSERT_TRUE (layoutFileIsValid (root, version));

        const auto read = legacy_tree_reader::readLayout (root, version);
        ASSERT_TRUE (read.has_value());
        EXPECT_EQ (read->leftOut.elementsBeyondRoom, version >= 4 ? 5 : 4);
        EXPECT_EQ (read->layout.gridElements.size(), 48u);
        // From version 3 on one of the four keyboards kept is the pixel canvas.
        EXPECT_EQ (read->layout.keyboards.size(), version >= 3 ? 3u : 4u);
        EXPECT_EQ (read->leftOut.keyboardsWithoutKind, version >= 3 ? 1 : 0);
        EXPECT_EQ (read->leftOut.gridElementsWithoutKind, 0);
    }
}

TEST (LegacyTreeReader, GridElementsOfKindsWithoutAFormAreLeftOutAndCounted)
{
    // The fader (the third grid element) gets a code the editor has no
    // element for: the older versions' buttons in versions 4 and 5, the
    // sequencer (110), and codes no version knows.
    const std::pair<int, int> cases[] = {
        { 1, 110 },
        { 2, 150 },
        { 3, 110 },
        { 3, 31 },
        { 4, 11 },
        { 4, 12 },
        { 4, 30 },
        { 4, 31 },
        { 4, 120 },
        { 4, 150 },
        { 5, 110 },
        { 5, 30 },
    };

    for (const auto& [version, code] : cases)
    {
        SCOPED_TRACE ("code " + std::to_string (code) + " in version " + std::to_string (version));
        auto root = schema_fixtures::load (layoutFile (version).toRawUTF8());
        schema_fixtures::find (root, "GridElementAttribute", 2).setProperty ("type", code, nullptr);
        ASSERT_TRUE (layoutFileIsValid (root, version));

        const auto read = legacy_tree_reader::readLayout (root, version);
        ASSERT_TRUE (read.has_value());
        EXPECT_EQ (read->leftOut.gridElementsWithoutKind, 1);
        ASSERT_EQ (read->layout.gridElements.size(), 2u);
        EXPECT_EQ (read->layout.gridElements[0].attributes.index(), 1u);
        EXPECT_EQ (read->layout.gridElements[1].attributes.index(), 2u);
    }
}

TEST (LegacyTreeReader, ProjectSlotWithoutADataVersionOpensEmptyAndCountsItsElements)
{
    for (int version : { 4, 5 })
    {
        SCOPED_TRACE ("schema version " + std::to_string (version));
        auto root = schema_fixtures::load (projectFile (version).toRawUTF8());
        auto firstSlot = schema_fixtures::find (root, "Layout");
        firstSlot.removeChild (firstSlot.getChildWithName ("VersionOvraData"), nullptr);
        ASSERT_TRUE (projectFileIsValid (root, version));

        const auto read = legacy_tree_reader::readProject (root, version);
        ASSERT_TRUE (read.has_value());
        const auto& slot = read->project.layouts[0];
        EXPECT_TRUE (slot.gridElements.empty() && slot.keyboards.empty());
        EXPECT_EQ (slot.version, ds::v6::kVersion);

        // Key, keyboard, button, pixel canvas and fader; nothing else is
        // counted for that slot.
        EXPECT_EQ (read->leftOut.elementsWithoutDataVersion, 5);
        EXPECT_EQ (read->leftOut.keyboardsWithoutKind, 0);
    }
}

TEST (LegacyTreeReader, LayoutsAfterTheEighthAreCountedWhenTheyHoldElements)
{
    // Version 3 has sixteen slots: eight more layouts with an element each,
    // and one empty one.
    auto root = schema_fixtures::load (projectFile (3).toRawUTF8());
    auto slots = root.getChildWithName ("ProjectLayouts");
    while (slots.getNumChildren() < 15)
        slots.appendChild (slots.getChild (1).createCopy(), nullptr);

    auto empty = slots.getChild (1).createCopy();
    auto list = schema_fixtures::find (empty, "MainLayout");
    list.removeAllChildren (nullptr);
    slots.appendChild (empty, nullptr);
    ASSERT_TRUE (projectFileIsValid (root, 3));

    const auto read = legacy_tree_reader::readProject (root, 3);
    ASSERT_TRUE (read.has_value());
    EXPECT_EQ (read->leftOut.layoutsBeyondEighth, 7);
    EXPECT_EQ (read->project.layouts.size(), 8u);
}

TEST (LegacyTreeReader, VersionOneLayoutWithoutAValidDataVersionOpensEmpty)
{
    auto root = schema_fixtures::load (layoutFile (1).toRawUTF8());
    schema_fixtures::find (root, "VersionOvraData").setProperty ("major", 128, nullptr);
    ASSERT_TRUE (layoutFileIsValid (root, 1));

    const auto read = legacy_tree_reader::readLayout (root, 1);
    ASSERT_TRUE (read.has_value());
    EXPECT_TRUE (read->layout.gridElements.empty());
    EXPECT_TRUE (read->layout.keyboards.empty());
    // It carries the current data version, so it saves and opens again.
    EXPECT_EQ (read->layout.version, ds::v6::kVersion);
    // The four elements of the main page and the API zone of the alternate one.
    EXPECT_EQ (read->leftOut, LoadReport { .elementsWithoutDataVersion = 5 });
}

/** The settings that every keyboard kind shares; null for a keyboard without a kind. */
const ds::v6::Keyboard::KeyboardAttributes* sharedAttributes (const ds::v6::Keyboard& keyboard)
{
    return std::visit ([] (const auto& kind) -> const ds::v6::Keyboard::KeyboardAttributes*
                       {
                           if constexpr (std::is_base_of_v<ds::v6::Keyboard::KeyboardAttributes, std::decay_t<decltype (kind)>>)
                               return &kind;
                           else
                               return nullptr; },
                       keyboard.attributes);
}

/** The fixture's layout file of the version with its first keyboard made
    isomorphic, whose version-1 line offset the upgrade keeps (a chromatic
    keyboard's it replaces), and every start note set to 0: the fixtures of
    versions 2 to 5 carry 48, itself beyond what the controller keeps. */
juce::ValueTree layoutWithinRanges (int version)
{
    auto root = schema_fixtures::load (layoutFile (version).toRawUTF8());
    schema_fixtures::find (root, "Keyboard").setProperty ("type", 1, nullptr);

    for (int i = 0;; ++i)
    {
        auto attributes = schema_fixtures::find (root, "KeyboardAttributes", i);
        if (! attributes.isValid())
            break;
        if (attributes.hasProperty ("startNote"))
            attributes.setProperty ("startNote", 0, nullptr);
    }

    return root;
}

// Files of every version accept more for a few settings than the record
// field keeps: velocity and lift intensities up to 255 for a 7-bit field, a
// start note up to 127 (versions 2 to 5) for a 4-bit field and the version-1
// line offset up to 24 for a 4-bit field. Such a value opens as the field's
// highest value, not as its low bits (200 would open as 72, a start note of
// 60 as 12), and is counted; the highest value kept opens as it stands.
TEST (LegacyTreeReader, ValuesAboveANarrowFieldOpenAsItsHighestValueAndAreCounted)
{
    using Field = int (*) (const ds::v6::Layout&);
    const Field keyVelocity = [] (const ds::v6::Layout& layout)
    { return int { std::get<1> (layout.gridElements.at (0).attributes).velocityTune.intensity }; };
    const Field keyboardLift = [] (const ds::v6::Layout& layout)
    { return int { layout.keyboards.at (0).keyAttributes.liftTune.intensity }; };
    const Field startNote = [] (const ds::v6::Layout& layout)
    { return int { sharedAttributes (layout.keyboards.at (0))->startNote }; };
    const Field degreesLineOffset = [] (const ds::v6::Layout& layout)
    { return int { sharedAttributes (layout.keyboards.at (0))->degreesLineOffset }; };

    struct Case
    {
        int version;
        const char* node;
        int index;
        const char* property;
        int beyond;
        int highestKept;
        Field field;
    };

    // The key's tunes come first in each fixture, then the keyboard's.
    const Case cases[] = {
        { 1, "VelocityTune", 0, "intensity", 200, 127, keyVelocity },
        { 2, "VelocityTune", 0, "intensity", 128, 127, keyVelocity },
        { 3, "VelocityTune", 0, "intensity", 255, 127, keyVelocity },
        { 5, "VelocityTune", 0, "intensity", 200, 127, keyVelocity },
        { 1, "LiftTune", 1, "intensity", 150, 127, keyboardLift },
        { 4, "LiftTune", 1, "intensity", 150, 127, keyboardLift },
        { 2, "KeyboardAttributes", 0, "startNote", 60, 15, startNote },
        { 3, "KeyboardAttributes", 0, "startNote", 16, 15, startNote },
        { 4, "KeyboardAttributes", 0, "startNote", 127, 15, startNote },
        { 5, "KeyboardAttributes", 0, "startNote", 48, 15, startNote },
        { 1, "Scale", 0, "lineOffset", 24, 15, degreesLineOffset },
    };

    for (const auto& c : cases)
    {
        for (const bool beyond : { true, false })
        {
            const auto value = beyond ? c.beyond : c.highestKept;
            SCOPED_TRACE (juce::String (c.node) + " " + c.property + " " + juce::String (value) + " in version " + juce::String (c.version));
            auto root = layoutWithinRanges (c.version);
            auto node = schema_fixtures::find (root, c.node, c.index);
            ASSERT_TRUE (node.hasProperty (c.property));
            node.setProperty (c.property, value, nullptr);
            ASSERT_TRUE (layoutFileIsValid (root, c.version)) << "files may hold it";

            const auto read = legacy_tree_reader::readLayout (root, c.version);
            ASSERT_TRUE (read.has_value());
            ASSERT_EQ (read->layout.keyboards.size(), 1u);
            EXPECT_EQ (c.field (read->layout), c.highestKept);
            EXPECT_EQ (read->leftOut.valuesBeyondController, beyond ? 1 : 0);
        }
    }
}

// Only values that open are counted: not those of an element that opening
// leaves out, nor a version-1 setting that the upgrade replaces.
TEST (LegacyTreeReader, ValuesBeyondTheControllerCountOnlyWhereTheyOpen)
{
    const auto setBeyond = [] (juce::ValueTree node, const char* property)
    {
        ASSERT_TRUE (node.hasProperty (property)) << property;
        node.setProperty (property, property == juce::String ("intensity") ? 200 : 20, nullptr);
    };

    struct Case
    {
        const char* what;
        int version;
        std::function<void (juce::ValueTree&)> change;
    };

    const Case cases[] = {
        { "key of the alternate page", 3, [&] (juce::ValueTree& root)
          {
              auto key = schema_fixtures::find (root, "GridElement").createCopy();
              setBeyond (schema_fixtures::find (key, "VelocityTune"), "intensity");
              schema_fixtures::find (root, "AltLayout").appendChild (key, nullptr);
          } },
        { "pixel canvas", 4, [&] (juce::ValueTree& root)
          { setBeyond (schema_fixtures::find (schema_fixtures::find (root, "Keyboard", 1), "VelocityTune"), "intensity"); } },
        { "keyboard beyond the four the record holds", 2, [&] (juce::ValueTree& root)
          {
              const auto keyboard = schema_fixtures::find (root, "Keyboard");
              auto list = keyboard.getParent();
              for (int i = 0; i < 4; ++i)
                  list.appendChild (keyboard.createCopy(), nullptr);
              setBeyond (schema_fixtures::find (list.getChild (list.getNumChildren() - 1), "KeyboardAttributes"), "startNote");
          } },
        { "layout without a data version", 5, [&] (juce::ValueTree& root)
          {
              auto layout = schema_fixtures::find (root, "Layout");
              layout.removeChild (layout.getChildWithName ("VersionOvraData"), nullptr);
              setBeyond (schema_fixtures::find (root, "VelocityTune"), "intensity");
          } },
        { "start note of version 1, which version 2 does not take", 1, [&] (juce::ValueTree& root)
          { setBeyond (schema_fixtures::find (root, "Scale"), "startNote"); } },
        { "line offset of a chromatic keyboard of version 1", 1, [&] (juce::ValueTree& root)
          {
              schema_fixtures::find (root, "Keyboard").setProperty ("type", 0, nullptr);
              schema_fixtures::find (root, "Scale").setProperty ("lineOffset", 24, nullptr);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.what) + " in version " + std::to_string (c.version));
        auto root = layoutWithinRanges (c.version);
        c.change (root);
        ASSERT_TRUE (layoutFileIsValid (root, c.version));

        const auto read = legacy_tree_reader::readLayout (root, c.version);
        ASSERT_TRUE (read.has_value());
        EXPECT_EQ (read->leftOut.valuesBeyondController, 0);
    }
}
} // namespace legacy_tree_reader_tests
