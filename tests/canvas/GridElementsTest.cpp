/*
 * Checks grid elements from three sides: the rectangle a kind proposes around a pointer, the
 * rectangles a zavoriv accepts, and the pixels that painting leaves. The tests build a Canvas from
 * a layout and work on the elements loaded from it; the painting tests then render the canvas into
 * an image and sample single cells. Pad units span 42 columns and 24 rows with y growing upwards,
 * while image pixels run downwards at 10 per unit, so the row is flipped on the way to a pixel.
 */
#include "canvas/APIZoneElement.h"
#include "canvas/AbletonLaunchPadElement.h"
#include "canvas/ButtonElement.h"
#include "canvas/CanvasFixture.h"
#include "canvas/Fader1dElement.h"
#include "canvas/Fader2dElement.h"
#include "canvas/GridElementHelpers.h"
#include "canvas/KeyElement.h"

#include <gtest/gtest.h>

namespace grid_elements_tests
{
using namespace canvas_fixture;
using O = ds::v1::Geometry::Orientation;
using Position = ds::v1::GridElement::AbletonLaunchPadAttributes::Position;

using Proposal = bool (*) (PadLayout*, const juce::Point<int>&, juce::Rectangle<int>&);

/** Paints the canvas with its children into an image of its size. */
juce::Image paintCanvas (PadLayout& pad)
{
    // The image starts cleared to transparent, so a spot that nothing paints cannot pass for an
    // opaque colour.
    juce::Image image (juce::Image::ARGB, pad.getWidth(), pad.getHeight(), true);
    juce::Graphics g (image);
    pad.paintEntireComponent (g, false);
    return image;
}

/** The pixel at the centre of grid cell (column, row) on the 10-pixel grid. */
juce::Colour cellCentre (const juce::Image& image, int column, int row)
{
    // Row 0 is the bottom row: cell (0, 0) is read at pixel (5, 235) and cell (0, 23) at (5, 5).
    return image.getPixelAt (column * 10 + 5, (23 - row) * 10 + 5);
}

juce::Colour ruleColour (const ds::v6::Style& style, int x, int y, int w, int h, ds::v6::Style::PixParam param)
{
    // The casts keep 8 bits, so coordinates and sizes must lie in 0 to 255; a negative one would
    // wrap. As the expected colour comes from the style itself, the painting tests check which
    // cell and frame size an element passes to the rule, not the rule's own arithmetic.
    const auto c = style.getPixelColor ((std::uint8_t) x, (std::uint8_t) y, (std::uint8_t) w, (std::uint8_t) h, param);
    return juce::Colour::fromRGB (c.red, c.green, c.blue);
}

TEST (GridElements, ProposeTheLargestSizeThatFitsAroundThePointer)
{
    Canvas empty;
    Canvas crowded (layoutWith ({ key (at (22, 0, 2, 24)), key (at (0, 14, 22, 2)) }));
    struct Case { const char* kind; Proposal propose; Canvas* canvas; juce::Point<int> p; juce::Rectangle<int> expected; };
    // The expected places follow p - size / 2 in whole numbers, cut at the surface. A key of 11 at
    // (20, 12) starts at 20 - 5 = 15 and 12 - 5 = 7; at (0, 0) it would cover -5 to 5, of which 0
    // to 5 remain, hence 6 by 6.
    const Case cases[] = {
        { "key", &KeyElement::getLargestRectAtPoint, &empty, P (20, 12), R (15, 7, 11, 11) },
        { "key", &KeyElement::getLargestRectAtPoint, &empty, P (0, 0), R (0, 0, 6, 6) },
        { "key", &KeyElement::getLargestRectAtPoint, &empty, P (20, 23), R (15, 18, 11, 6) },
        { "api", &APIZoneElement::getLargestRectAtPoint, &empty, P (20, 12), R (15, 7, 11, 11) },
        { "2d", &Fader2dElement::getLargestRectAtPoint, &empty, P (20, 12), R (15, 7, 11, 11) },
        { "button", &ButtonElement::getLargestRectAtPoint, &empty, P (20, 12), R (19, 11, 3, 3) },
        { "1d", &Fader1dElement::getLargestRectAtPoint, &empty, P (20, 12), R (19, 7, 2, 11) },
        // Between the column at x 22 and the row at y 14..15: the tallest
        // candidate that fits, with its widest width.
        { "key", &KeyElement::getLargestRectAtPoint, &crowded, P (20, 10), R (18, 6, 4, 8) },
        { "button", &ButtonElement::getLargestRectAtPoint, &crowded, P (21, 10), R (20, 9, 2, 3) },
        { "1d", &Fader1dElement::getLargestRectAtPoint, &crowded, P (21, 5), R (20, 0, 2, 11) },
        { "1d", &Fader1dElement::getLargestRectAtPoint, &crowded, P (10, 13), R (9, 12, 2, 2) },
    };
    for (const auto& t : cases)
    {
        juce::Rectangle<int> out;
        EXPECT_TRUE (t.propose (t.canvas->canvas.get(), t.p, out)) << t.kind;
        EXPECT_EQ (out, t.expected) << t.kind << " at " << t.p.toString();
    }

    // The rectangle is filled beforehand to show that a refusal leaves the caller's value alone.
    // The pointer (22, 5) lies on the column key itself, so not even the smallest size fits.
    auto out = R (1, 2, 3, 4);
    EXPECT_FALSE (KeyElement::getLargestRectAtPoint (crowded.canvas.get(), P (22, 5), out));
    EXPECT_EQ (out, R (1, 2, 3, 4));
}

TEST (GridElements, ZavorivTakesTheWholeSurfaceOrAFreeHalf)
{
    Canvas empty;
    juce::Rectangle<int> out;
    ASSERT_TRUE (AbletonLaunchPadElement::getLargestRectAtPoint (empty.canvas.get(), P (3, 3), out));
    EXPECT_EQ (out, R (0, 0, 42, 24));

    // The key covers columns 4 and 5, which rules out the whole surface and the left half. A
    // pointer at column 30 still gets columns 21 to 41, while one at column 10 gets nothing.
    Canvas leftTaken (layoutWith ({ key (at (4, 4, 2, 2)) }));
    ASSERT_TRUE (AbletonLaunchPadElement::getLargestRectAtPoint (leftTaken.canvas.get(), P (30, 3), out));
    EXPECT_EQ (out, R (21, 0, 21, 24));
    out = {};
    EXPECT_FALSE (AbletonLaunchPadElement::getLargestRectAtPoint (leftTaken.canvas.get(), P (10, 3), out));
}

TEST (GridElements, ZavorivMovesOnlyBetweenItsHalves)
{
    Canvas c (layoutWith ({ zavoriv (Position::leftHalf) }));
    auto& z = c.element (0);
    // A ValueTree is a handle to shared data, so this one, taken before the moves, still shows the
    // position written by the accepted move.
    const auto attributes = z.getElementTree().getChildWithName ("GridElementAttribute").getChild (0);
    EXPECT_FALSE (z.trySetRectangleUnits (R (0, 0, 21, 24), O::rotated270));
    // The size is right but x = 5 is the start of neither half; only 0 and 21 are.
    EXPECT_FALSE (z.trySetRectangleUnits (R (5, 0, 21, 24), O::unrotated));
    EXPECT_EQ (z.getRectangleUnits(), R (0, 0, 21, 24));
    EXPECT_TRUE (z.trySetRectangleUnits (R (21, 0, 21, 24), O::unrotated));
    EXPECT_EQ (z.getRectangleUnits(), R (21, 0, 21, 24));
    EXPECT_EQ ((int) attributes.getProperty ("position"), 2);
}

TEST (GridElements, PaintEveryCellThroughTheColourRule)
{
    const auto keyStyle = ds::v6::Style::makeLinearGradientStyle ({ 255, 0, 0 }, { 0, 0, 255 }, 0, 0, -1, 255);
    const auto faderStyle = ds::v6::Style::makeFader1DStyle ({ 0, 200, 0 }, { 255, 255, 255 }, { 0, 0, 0 });
    // The elements cover columns 2 to 7, 10 to 15 and 20, with free columns between them, so no
    // sampled cell belongs to two elements.
    Canvas c (layoutWith ({ key (at (2, 2, 6, 5), keyStyle),
                            key (at (10, 2, 6, 5, O::rotated270), keyStyle),
                            fader1d (at (20, 2, 1, 8), 128) }));
    ASSERT_EQ (c.canvas->getElements().size(), 3);

    const auto image = paintCanvas (*c.canvas);
    auto param = grid_element_helpers::allBitsSetParam();

    // Cells off the rounded corners, whose frame antialiasing reaches into
    // the corner cells.
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 5; ++x)
            EXPECT_EQ (cellCentre (image, 2 + x, 2 + y), ruleColour (keyStyle, x, y, 6, 5, param)) << x << "," << y;

    // Turned a quarter clockwise: frame 5 wide and 6 high; frame (x, y) lights (10 + y, 6 - x).
    for (int y = 1; y < 5; ++y)
        for (int x = 1; x < 4; ++x)
            EXPECT_EQ (cellCentre (image, 10 + y, 6 - x), ruleColour (keyStyle, x, y, 5, 6, param)) << x << "," << y;

    // The fader was loaded with 128, and the rule takes the position as a fraction: 128 / 255 is
    // about 0.502. On 8 cells that falls near cell 4, so the sampled cells 2 to 5 lie on both
    // sides of it.
    param.position = 128.0f / 255.0f;
    for (int y = 2; y < 6; ++y)
        EXPECT_EQ (cellCentre (image, 20, 2 + y).getRed(), ruleColour (faderStyle, 0, y, 1, 8, param).getRed()) << y;

    // Between the cells the element's body shows the canvas background.
    EXPECT_EQ (image.getPixelAt (40, (23 - 3) * 10 + 5), c.canvas->getBackgroundColour());
}

TEST (GridElements, ApiZoneIsACheckerboardAndZavorivShowsItsPicture)
{
    Canvas c (layoutWith ({ ds::v6::GridElement::makeAPIZone (at (2, 2, 6, 6), 0, 10, 0), zavoriv (Position::rightHalf) }));
    const auto image = paintCanvas (*c.canvas);
    // Cells away from the rounded corners, whose frame antialiasing touches the corner cells.
    EXPECT_EQ (cellCentre (image, 4, 4), juce::Colours::black);
    // One step in either direction changes the colour, while two cells of equal column plus row
    // parity match.
    EXPECT_EQ (cellCentre (image, 5, 4), juce::Colours::white);
    EXPECT_EQ (cellCentre (image, 4, 5), juce::Colours::white);

    // The cast to a reference throws when element 1 has another type, so the test fails here and
    // not in a later call.
    auto& z = dynamic_cast<AbletonLaunchPadElement&> (c.element (1));
    EXPECT_TRUE (z.isHalf());
    EXPECT_FALSE (z.isLargeZoom());
    // Small-zoom half picture: the top-left pixel is a grey clip cell, the
    // bottom-right one the orange block.
    EXPECT_EQ (cellCentre (image, 22, 23), juce::Colour::fromRGB (150, 150, 150));
    EXPECT_EQ (cellCentre (image, 40, 1), juce::Colour::fromRGB (255, 140, 0));

    auto attributes = z.getElementTree().getChildWithName ("GridElementAttribute").getChild (0);
    attributes.setProperty ("zoomLevel", 1, nullptr);
    EXPECT_TRUE (z.isLargeZoom());
}

TEST (GridElements, ZavorivOfAnotherSizeShowsOnlyItsBody)
{
    Canvas c (layoutWith ({ zavoriv (Position::whole) }));
    auto& z = c.element (0);
    // Writing the geometry straight into the tree goes around trySetRectangleUnits, which would
    // refuse it: 40 columns are neither the whole 42 nor a half of 21.
    z.getGeometryInterface().setPosition (R (0, 0, 40, 24), nullptr);
    const auto image = paintCanvas (*c.canvas);
    EXPECT_EQ (cellCentre (image, 5, 5), c.canvas->getBackgroundColour());
}
} // namespace grid_elements_tests
