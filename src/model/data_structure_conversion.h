#pragma once

#include "model/layout.h"
#include "model/legacy_records.h"
#include "model/project_records.h"

#include <cstdint>
#include <span>

/*  Upgrade of the fixed-size layout images of data versions 1 to 5, one
    version at a time. Every step is a pure function: it builds a fresh record
    of the next version, never fails and drops what the newer version cannot
    hold (elements without a mapping, empty elements, elements beyond the
    capacity of the newer arrays). Element counts above the capacity of the
    source arrays are read as the capacity.
*/
namespace data_structure_conversion
{
namespace ds = data_structure;

/*  Field mappings: a record of a byte image of versions 1 to 5 moved field by
    field into the record that version 6 (and the tree nodes) use for it.
    Enumerations are cast without a range check and bits that carry no field
    are not looked at. These are shared by the upgrade to version 6 and by
    every reader of footswitch images.
*/
namespace fields
{
    namespace img1 = ds::v1::image;
    namespace img4 = ds::v4::image;
    namespace img5 = ds::v5::image;

    ds::v1::Color toV6 (const img1::Color& colour) noexcept;
    ds::v1::Geometry toV6 (const img1::Geometry& geometry) noexcept;
    ds::v1::AnimationEvent toV6 (const img1::AnimationEvent& event) noexcept;
    ds::v1::Animations toV6 (const img1::Animations& animations) noexcept;
    ds::v4::Note toV6 (const img1::Note& note) noexcept;
    ds::v4::MidiOutputDest toV6 (const img4::MidiOutputDest& destination) noexcept;
    ds::v3::CCCommon::BaseAttributes toV6 (const img1::CCAttributesBase& base) noexcept;
    ds::v3::CCCommon::Controller toV6 (const img1::CCController& controller) noexcept;
    ds::v3::CC74Tune toV6 (const img1::CC74Tune& tune) noexcept;
    ds::v4::CVOutput toV6 (const img4::CVOutput& output) noexcept;
    ds::v4::CVContinuous toV6 (const img4::CVContinuous& continuous) noexcept;
    ds::v4::CVNote toV6 (const img4::CVNote& note) noexcept;
    ds::v4::CVOnOff toV6 (const img4::CVOnOff& onOff) noexcept;
    ds::v4::CVKey toV6 (const img4::CVKey& key) noexcept;
    ds::v5::GridElement::KeyAttributes toV6 (const img5::GridElement::KeyAttributes& key) noexcept;

    ds::v4::GridElement::ButtonAttributes::ButtonNoteAttributes toV6 (const img4::ButtonNoteAttributes& button) noexcept;
    ds::v4::GridElement::ButtonAttributes::ButtonControlChangeAttributes toV6 (const img4::ButtonControlChangeAttributes& button) noexcept;
    ds::v4::GridElement::ButtonAttributes::ButtonProgramChangeAttributes toV6 (const img4::ButtonProgramChangeAttributes& button) noexcept;
    ds::v4::GridElement::ButtonAttributes::ButtonControlVoltageAttributes toV6 (const img4::ButtonControlVoltageAttributes& button) noexcept;
    ds::v4::Footswitch::FootswitchExpressionPedalAttributes toV6 (const img4::Footswitch::FootswitchExpressionPedalAttributes& pedal) noexcept;

    /** The button with the attributes of its kind; a kind above 3 gives no attributes. */
    ds::v6::GridElement::ButtonAttributes toV6 (const img5::GridElement::ButtonAttributes& button) noexcept;
    ds::v4::GridElement::Fader1DAttributes toV6 (const img5::GridElement::Fader1DAttributes& fader) noexcept;
    ds::v4::GridElement::Fader2DAttributes toV6 (const img5::GridElement::Fader2DAttributes& fader) noexcept;
    ds::v4::GridElement::SequencerAttributes toV6 (const img5::GridElement::SequencerAttributes& sequencer) noexcept;
    ds::v1::GridElement::AbletonLaunchPadAttributes toV6 (const img5::GridElement::AbletonLaunchPadAttributes& launchPad) noexcept;
    ds::v1::GridElement::APIZoneAttributes toV6 (const img5::GridElement::APIZoneAttributes& zone) noexcept;

    /** A CC record of one of the absolute kinds (pressure, X, Y). */
    template <typename Out>
    Out absoluteCC (const img1::CCAbsolute& cc) noexcept
    {
        Out out;
        out.base = toV6 (cc.base);
        out.controller = toV6 (cc.controller);
        return out;
    }

    /** A CC record of one of the relative kinds (X, Y). */
    template <typename Out>
    Out relativeCC (const img1::CCRelative& cc) noexcept
    {
        Out out;
        out.base = toV6 (cc.base);
        out.controller = toV6 (cc.controller);
        out.initialValue = cc.initialValue;
        return out;
    }

    /** A CV record of one of the absolute kinds (velocity, pressure, X, Y). */
    template <typename Out>
    Out absoluteCV (const img4::CVAbsolute& cv) noexcept
    {
        Out out;
        out.continuous = toV6 (cv.continuous);
        return out;
    }

    /** A CV record of one of the relative kinds (X, Y). */
    template <typename Out>
    Out relativeCV (const img4::CVRelative& cv) noexcept
    {
        Out out;
        out.continuous = toV6 (cv.continuous);
        out.initialValue = cv.initialValue;
        return out;
    }
} // namespace fields

namespace details
{
    ds::v2::Layout convert_layout_to_v2 (const ds::v1::Layout& layout);

    ds::v3::Layout convert_layout_to_v3 (const ds::v2::Layout& layout);
    ds::v3::GridElement convert_grid_element_to_v3 (const ds::v1::image::GridElement& element);
    ds::v3::Keyboard convert_keyboard_to_v3 (const ds::v2::Keyboard& keyboard);
    ds::v3::Style convert_style_to_v3 (const ds::v1::image::Style& style);

    ds::v4::Layout convert_layout_to_v4 (const ds::v3::Layout& layout);
    ds::v4::image::GridElement convert_grid_element_to_v4 (const ds::v3::GridElement& element);
    ds::v4::Keyboard convert_keyboard_to_v4 (const ds::v3::Keyboard& keyboard);

    /** Fills `out`, which the caller has prepared as an empty version-5
        record; the version record of `out` is left for the caller to stamp. */
    void convert_layout_to_v5 (const ds::v4::Layout& layout, ds::v5::Layout& out);
    ds::v5::image::GridElement convert_grid_element_to_v5 (const ds::v4::image::GridElement& element);

    /** Replaces `out` with the version-6 form of the layout, stamped with
        version 6. The version of `layout` is not tested here. */
    void convert_layout_to_v6 (const ds::v5::Layout& layout, ds::v6::Layout& out);
    ds::v6::GridElement convert_grid_element_to_v6 (const ds::v5::image::GridElement& element);
    ds::v6::Keyboard convert_keyboard_to_v6 (const ds::v5::Keyboard& keyboard);
    ds::v6::Keyboard::KeyboardAttributes convert_KeyboardAttributes_to_v6 (const ds::v4::Keyboard::KeyboardAttributes& attributes);
    ds::v6::Style convert_Style_to_v6 (const ds::v3::Style& style);
    ds::v6::Footswitch convert_footswitch_to_v6 (const ds::v4::image::Footswitch& footswitch);
} // namespace details

/** Version 3 to 4. A record whose version is not valid gives the empty
    version-4 record (all 0xFF, count bytes included, with the two default
    footswitches). */
ds::v4::Layout convert (const ds::v3::Layout& layout);

/** Version 4 to 5, stamped with version 5. A record whose version is not
    valid gives the empty version-5 record. */
ds::v5::Layout convert (const ds::v4::Layout& layout);

/** The whole upgrade to version 6 of a version-2 or version-5 layout. A
    record whose version is not valid ends as a layout with uniqueID all
    ones, all twelve version bytes 0xFF and no elements. */
template <typename LegacyLayout>
ds::v6::Layout convertLayout (const LegacyLayout& layout);

template <>
ds::v6::Layout convertLayout<ds::v2::Layout> (const ds::v2::Layout& layout);

template <>
ds::v6::Layout convertLayout<ds::v5::Layout> (const ds::v5::Layout& layout);

//==============================================================================
// Layout images of any version, as a controller sends them or a store holds
// them, uncompressed.

/** Why an image gave no layout. */
enum class LayoutImageError
{
    none,
    noVersion, ///< fewer than 10 bytes: there is no major number to go by
    unknownVersion, ///< the major number at byte 9 is not 1 to 6
    shorterThanRecord, ///< versions 1 to 5: the image is shorter than its version's record
    truncated ///< version 6: the image ends before the layout does
};

struct LayoutImageResult
{
    /** The version-6 layout; on an error the start record: uniqueID all
        ones, all twelve version bytes 0xFF and no elements. */
    ds::v6::Layout layout;
    LayoutImageError error = LayoutImageError::none;
};

/** The image offset of the major number of the version record, the same in
    every version. */
inline constexpr std::size_t kImageMajorVersionOffset = 9;

/** Reads a layout image of any version and upgrades it to version 6.

    The major number at byte 9 selects the format. Versions 1 to 5 are the
    fixed-size records (12320 bytes for versions 1 to 3, 7880 for versions 4
    and 5): the record is filled from the first bytes of the image, so a
    longer image supplies its first record-size bytes and the rest is not
    looked at, while a shorter one gives an error and no layout (a raw image
    that arrived short is padded by the caller first; a decompressed image of
    the wrong length is the caller's to refuse). The record is then upgraded
    step by step; a record whose version is not valid ends as a layout
    without elements (for version 1 the version-2 record is then all 0xFF).
    Version 6 is the compact image, read from its start; bytes after the
    layout are not looked at (a decompressed image sits in a larger
    zero-filled buffer). A malformed image is reported, never thrown. */
LayoutImageResult layoutFromImage (std::span<const std::uint8_t> image);

//==============================================================================
// Projects. Every step tests the project's version and each slot's version
// before converting it.

/** Version 2 to 3. An invalid project version gives all 0xFF with text
    length 0; a slot with an invalid version becomes all 0xFF; a text length
    outside 1 to 8190 gives an empty text. */
ds::v3::Project convert (const ds::v2::Project& project);

/** Version 3 to 4: slots 0 to 7 survive, the text is copied and the settings
    get their defaults. An invalid project version gives the default project. */
ds::v4::Project convert (const ds::v3::Project& project);

/** Version 4 to 5 into `out`, which the caller has prepared as a default
    version-5 project. An invalid project version leaves `out` as it is; a
    slot with an invalid version keeps the caller's slot. */
void convert (const ds::v4::Project& project, ds::v5::Project& out);

/** Version 5 to 6 into `out`, which first becomes a default version-6
    project. A valid project gets exactly 8 layouts; a slot with an invalid
    version stays a default version-6 layout. */
void convert (const ds::v5::Project& project, ds::v6::Project& out);

/** The whole upgrade of a version-4 or version-5 project. */
template <typename LegacyProject>
ds::v6::Project convertProject (const LegacyProject& project);

template <>
ds::v6::Project convertProject<ds::v4::Project> (const ds::v4::Project& project);

template <>
ds::v6::Project convertProject<ds::v5::Project> (const ds::v5::Project& project);
} // namespace data_structure_conversion
