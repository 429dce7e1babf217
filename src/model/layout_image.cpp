/*
 * Instantiates the templates that write, probe and read the image of a v6 Layout, and checks at
 * compile time the sizes of the records used in images. Changing a record so that its image size
 * differs stops the build here.
 */
#include "model/layout_image.h"

namespace ziku::detail
{
template Success serializeCustom<data_structure::v6::Layout, DefaultBinWriter> (const data_structure::v6::Layout&, DefaultBinWriter&);
template Success serializeCustom<data_structure::v6::Layout, DefaultBinProbe> (const data_structure::v6::Layout&, DefaultBinProbe&);
template Success deserializeCustom<data_structure::v6::Layout, DefaultBinSpanReader> (data_structure::v6::Layout&, DefaultBinSpanReader&);
} // namespace ziku::detail

// The fixed sizes that the image format gives these records.
static_assert (ziku::detail::fixedImageSize<data_structure::v1::Version>() == 12);
// fixedImageSize returns an optional, and an empty one never equals a number, so such a check also
// proves that the record has a fixed size.
static_assert (ziku::detail::fixedImageSize<data_structure::v5::GridElement::KeyAttributes>() == 111);
static_assert (ziku::detail::fixedImageSize<data_structure::v1::Geometry>() == 6);
static_assert (ziku::detail::fixedImageSize<data_structure::v1::Animations>() == 18);
static_assert (ziku::detail::fixedImageSize<data_structure::v4::CVKey>() == 44);
static_assert (ziku::detail::fixedImageSize<data_structure::v4::GridElement::Fader1DAttributes>() == 35);
static_assert (ziku::detail::fixedImageSize<data_structure::v4::GridElement::Fader2DAttributes>() == 50);
static_assert (ziku::detail::fixedImageSize<data_structure::v4::GridElement::ButtonAttributes::ButtonProgramChangeAttributes>() == 10);
static_assert (ziku::detail::fixedImageSize<data_structure::v4::Footswitch::FootswitchExpressionPedalAttributes>() == 14);
static_assert (ziku::detail::fixedImageSize<data_structure::v6::Arpeggiator>() == 6);
static_assert (ziku::detail::fixedImageSize<data_structure::v3::CC74Tune>() == 8);
// A Style must report no fixed size, so its length cannot be taken from the type alone.
static_assert (! ziku::detail::fixedImageSize<data_structure::v6::Style>().has_value());
