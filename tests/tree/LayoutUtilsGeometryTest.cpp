/*
 * Checks how layout code moves geometry between a juce::Rectangle<int>, a Geometry record with
 * 8-bit fields, and the Geometry child node of an element tree. The first two tests convert
 * between rectangle and record by value. The last two read and write through a wrapper around the
 * node, so an edit lands in the element's own tree.
 */
#include <tree/LayoutUtils.h>
#include <tree/ValueTreeStruct_v1.h>
#include <tree/ValueTreeStruct_v2.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace layout_geometry_tests
{
using Geometry = data_structure::v1::Geometry;

Geometry makeGeometry (std::uint8_t x, std::uint8_t y, std::uint8_t w, std::uint8_t h, std::uint8_t priority, Geometry::Orientation orientation)
{
    Geometry geometry { x, y, w, h, priority };
    geometry.orientation = orientation;
    return geometry;
}

TEST (LayoutGeometry, RectangleAndGeometryRecordConvertBothWays)
{
    // A rectangle carries neither priority nor orientation, so the record gets priority 0 and
    // unrotated.
    const auto geometry = LayoutUtils::rectToGeometry ({ 0, 0, 42, 24 });
    EXPECT_EQ (geometry, makeGeometry (0, 0, 42, 24, 0, Geometry::Orientation::unrotated));
    EXPECT_EQ (LayoutUtils::geometryToRect (geometry), juce::Rectangle<int> (0, 0, 42, 24));

    EXPECT_EQ (LayoutUtils::geometryToRect (makeGeometry (200, 255, 128, 1, 0, Geometry::Orientation::unrotated)), juce::Rectangle<int> (200, 255, 128, 1));
    EXPECT_EQ (LayoutUtils::geometryToRect (makeGeometry (3, 4, 5, 6, 7, Geometry::Orientation::rotated90)),
               LayoutUtils::geometryToRect (makeGeometry (3, 4, 5, 6, 0, Geometry::Orientation::rotated270)));
}

TEST (LayoutGeometry, OutOfRangeRectangleKeepsTheLowEightBits)
{
    // Each value is taken modulo 256, not clamped: 256 gives 0, -1 gives 255, 300 gives 300 - 256
    // = 44 and 511 gives 255.
    const auto geometry = LayoutUtils::rectToGeometry ({ 256, -1, 300, 511 });
    EXPECT_EQ (geometry.xPos, 0);
    EXPECT_EQ (geometry.yPos, 255);
    EXPECT_EQ (geometry.width, 44);
    EXPECT_EQ (geometry.height, 255);
}

TEST (LayoutGeometry, ElementGeometryIsReadAndWrittenThroughItsWrapper)
{
    juce::ValueTree element { "Keyboard" };
    element.appendChild (juce::ValueTree { "Animations" }, nullptr);
    // Geometry comes second, after Animations, so taking the first child would fail. The position
    // is given as strings and must still read as numbers.
    element.appendChild (juce::ValueTree { "Geometry", { { "xPos", "3" }, { "yPos", "4" }, { "width", "12" }, { "height", "6" }, { "priority", 0 }, { "orientation", 3 } } }, nullptr);

    auto geometry = LayoutUtils::getGeometryInterfaceFromElementTree<vt_struct::v2::GeometryInterface> (element);
    EXPECT_EQ (geometry.getPosition(), juce::Rectangle<int> (3, 4, 12, 6));

    juce::UndoManager undo;
    undo.beginNewTransaction();
    // Values are cut as in rectToGeometry, 300 to 44 and -1 to 255. The changes share one
    // transaction, so a single undo restores all four.
    geometry.setPosition ({ 300, -1, 42, 24 }, &undo);
    EXPECT_EQ (geometry.getPosition(), juce::Rectangle<int> (44, 255, 42, 24));
    EXPECT_EQ (element.getChildWithName ("Geometry").getProperty ("xPos"), juce::var (juce::int64 (44)));

    undo.undo();
    EXPECT_EQ (geometry.getPosition(), juce::Rectangle<int> (3, 4, 12, 6));

    // The version-1 class finds the same child; the element's type is not examined.
    const auto old = LayoutUtils::getGeometryInterfaceFromElementTree<vt_struct::v1::GeometryInterface> (element);
    // ValueTree equality means the same underlying node, not equal contents.
    EXPECT_EQ (old.tree, element.getChildWithName ("Geometry"));
}

TEST (LayoutGeometry, ElementWithoutGeometryGivesAnEmptyWrapper)
{
    juce::ValueTree element { "GridElement" };
    auto geometry = LayoutUtils::getGeometryInterfaceFromElementTree<vt_struct::v2::GeometryInterface> (element);
    EXPECT_FALSE (geometry.tree.isValid());
    EXPECT_EQ (geometry.getPosition(), juce::Rectangle<int>());

    // Writing through the wrapper of a missing node must not create a Geometry child.
    geometry.setPosition ({ 1, 1, 1, 1 }, nullptr);
    EXPECT_EQ (element.getNumChildren(), 0);
}
} // namespace layout_geometry_tests
