/*
 * Feeds makePicture an embedded SVG and then four bad inputs, expecting a drawable with an area
 * from the first and null from the others.
 */
#include "app/AppearanceHelper.h"

#include <BinaryData.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace appearance_helper_tests
{
TEST (AppearanceHelper, MakePictureReadsEmbeddedPicturesAndGivesNullForMissingOrUnreadableData)
{
    const auto cross = makePicture (BinaryData::delete_svg, BinaryData::delete_svgSize);
    ASSERT_NE (cross, nullptr);
    EXPECT_FALSE (cross->getDrawableBounds().isEmpty());

    const char garbage[] = "not a picture";
    EXPECT_EQ (makePicture (nullptr, 10), nullptr);
    EXPECT_EQ (makePicture (BinaryData::delete_svg, 0), nullptr);
    EXPECT_EQ (makePicture (BinaryData::delete_svg, -1), nullptr);
    // The size of 14 counts the terminating zero, so this is real memory that merely fails to
    // parse.
    EXPECT_EQ (makePicture (garbage, (int) sizeof (garbage)), nullptr);
}
} // namespace appearance_helper_tests
