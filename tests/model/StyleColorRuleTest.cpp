/*
 * These tests pin down the colour that Style::getPixelColor returns for a single cell, given its
 * coordinates, the size of the area and the control state, for the different kinds of style. They
 * also fix what the factories store, how Color::Blend rounds, and how clearing and copying behave.
 * Most gradients here run from black to white, so the grey level of a cell reads directly as its
 * blend step. Where rounding matters, expected colours are built with Color::Blend, which makes
 * the ColorBlend test the base for the others.
 */
#include "model/style.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace style_color_rule_tests
{
using data_structure::v1::Color;
using data_structure::v6::Style;

constexpr Color kRed { 255, 0, 0 };
constexpr Color kGreen { 0, 255, 0 };
constexpr Color kBlue { 0, 0, 255 };
constexpr Color kBlack { 0, 0, 0 };
constexpr Color kWhite { 255, 255, 255 };
constexpr Color kCheckerDark { 63, 0, 0 };

constexpr Style::PixParam kOn { 0.0f, 0.0f, true, true };
constexpr Style::PixParam kOff { 0.0f, 0.0f, false, false };

// The enabled flags stay fixed here because the fader tests vary only the positions. The first
// position runs along the width in a two-dimensional fader, but along the height in a
// one-dimensional one.
Style::PixParam fader (float position, float positionY = 0.0f)
{
    return { position, positionY, false, true };
}

// Gradients run from black to white: Blend (black, white, t) is (t, t, t).
Color stepColour (std::uint8_t t)
{
    return { t, t, t };
}

TEST (ColorBlend, MovesTowardTheSecondColourByTheStep)
{
    // Step 0 does not return the first colour unchanged: 255 drops to 254. Step 255 does reach the
    // second colour exactly. This is why later tests expect Blend (edge, bar, 0) and not plain
    // edge.
    EXPECT_EQ (Color::Blend (kWhite, kBlack, 0), (Color { 254, 254, 254 }));
    EXPECT_EQ (Color::Blend (kWhite, kBlack, 255), kBlack);
    EXPECT_EQ (Color::Blend (kBlack, kWhite, 255), kWhite);
    EXPECT_EQ (Color::Blend ({ 100, 0, 200 }, { 0, 100, 0 }, 127), (Color { 50, 50, 100 }));

    // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would not
    // end.
    for (int t = 0; t < 256; ++t)
        ASSERT_EQ (Color::Blend (kBlack, kWhite, std::uint8_t (t)), stepColour (std::uint8_t (t)));
}

TEST (StyleFactories, BuildTheirAlternativeWithTheGivenIntensityChange)
{
    const auto solid = Style::makeSolidColorStyle (kRed, -5, 7);
    // The indices checked in this test are positions in the variant, and std::get is used with the
    // same numbers. Reordering the alternatives breaks these checks even if every factory still
    // stores the right values.
    EXPECT_EQ (solid.properties.index(), 1u);
    EXPECT_EQ (solid.intensityChange.value, -5);
    EXPECT_EQ (solid.intensityChange.time, 7);
    EXPECT_EQ (std::get<1> (solid.properties).color, kRed);

    const auto linear = Style::makeLinearGradientStyle (kRed, kGreen, -90, 3, 1, 2);
    EXPECT_EQ (linear.properties.index(), 2u);
    EXPECT_EQ (std::get<2> (linear.properties), (data_structure::v1::Style::LinearGradientProperties { kRed, kGreen, -90, 3 }));
    EXPECT_EQ (Style::makeSequencerGradientStyle (kRed, kGreen, 10, 3, 1, 2).properties.index(), 3u);
    EXPECT_EQ (Style::makeCircularGradientStyle (kRed, kGreen, 3, 1, 2).properties.index(), 4u);
    EXPECT_EQ (Style::makeRectangularGradientStyle (kRed, kGreen, 3, 1, 2).properties.index(), 5u);

    const auto edge = Style::makeEdgeColorStyle (kRed, kBlue, 4, 5, 9);
    EXPECT_EQ (edge.properties.index(), 6u);
    EXPECT_EQ (edge.intensityChange, (data_structure::v1::Style::IntensityChange { 4, 5 }));
    EXPECT_EQ (std::get<6> (edge.properties), (data_structure::v1::Style::EdgeColorProperties { kRed, kBlue, 9 }));

    // The factories without value and time give intensity change (0, 0).
    const data_structure::v1::Style::IntensityChange zero { 0, 0 };
    EXPECT_EQ (Style::makeFader1DStyle (kRed, kGreen, kBlue).intensityChange, zero);
    EXPECT_EQ (Style::makeFader1DStyle (kRed, kGreen, kBlue).properties.index(), 7u);

    // The one-colour overload puts its colour in the middle of the three, with black on both sides
    // and an off-zone intensity of 0.
    const auto fader2D = Style::makeFader2DStyle (kGreen);
    EXPECT_EQ (fader2D.intensityChange, zero);
    EXPECT_EQ (std::get<8> (fader2D.properties), (data_structure::v1::Style::Fader2DProperties { kBlack, kGreen, kBlack, 0 }));
    EXPECT_EQ (std::get<8> (Style::makeFader2DStyle (kRed, kGreen, kBlue, 40).properties).offZoneIntensity, 40);

    EXPECT_EQ (Style::makeButtonDualIntensityStyle (kRed, 30).properties.index(), 9u);
    EXPECT_EQ (Style::makeButtonDualColorStyle (kRed, kGreen).properties.index(), 10u);

    // With a single colour given, both colour fields receive it.
    const auto centreFill = Style::makeButtonCenterFillStyle (kBlue, 2);
    EXPECT_EQ (centreFill.intensityChange, zero);
    EXPECT_EQ (std::get<11> (centreFill.properties), (data_structure::v1::Style::ButtonCenterFillProperties { kBlue, kBlue, 2 }));

    const std::array<std::uint8_t, 3> pixels { 1, 2, 3 };
    const auto image = Style::makeImageStyle (pixels, {});
    EXPECT_EQ (image.intensityChange, zero);
    EXPECT_EQ (std::get<12> (image.properties).defaultImageData, (std::vector<std::uint8_t> { 1, 2, 3 }));
    EXPECT_TRUE (std::get<12> (image.properties).altImageData.empty());
    EXPECT_EQ (Style::makeCompressedImageStyle (pixels, pixels).properties.index(), 13u);
}

TEST (StyleClear, LeavesTheBlankStyle)
{
    auto style = Style::makeImageStyle (std::array<std::uint8_t, 6> {}, {});
    style._clear();
    // A cleared style is not zeroed: its intensity change is -1 and 255, which sets it apart from
    // the (0, 0) that several factories give.
    EXPECT_EQ (style.intensityChange.value, -1);
    EXPECT_EQ (style.intensityChange.time, 255);
    EXPECT_EQ (style.properties.index(), 0u);
    EXPECT_EQ (style, Style {});
}

TEST (StyleCopy, DuplicatesImageBytes)
{
    const std::array<std::uint8_t, 3> pixels { 9, 8, 7 };
    auto original = Style::makeImageStyle (pixels, pixels);
    const auto copy = original;
    // The change goes into the original after copying, so the copy keeps its 9 only if it owns
    // separate bytes.
    std::get<12> (original.properties).defaultImageData[0] = 0;
    EXPECT_EQ (std::get<12> (copy.properties).defaultImageData[0], 9);
}

TEST (StyleColorRule, EmptyAndCompressedStylesDrawTheCheckerboard)
{
    const std::array<std::uint8_t, 1> bytes { 0 };
    // A compressed image cannot be read one cell at a time through getPixelColor, so it draws like
    // an empty style here; its real colours come from StyleApplicator. Cells whose x + y is odd
    // are dark red and the others are black.
    for (const auto& style : { Style {}, Style::makeCompressedImageStyle (bytes, bytes) })
    {
        EXPECT_EQ (style.getPixelColor (0, 1, 4, 4, kOn), kCheckerDark);
        EXPECT_EQ (style.getPixelColor (1, 0, 4, 4, kOn), kCheckerDark);
        EXPECT_EQ (style.getPixelColor (0, 0, 4, 4, kOn), kBlack);
        EXPECT_EQ (style.getPixelColor (1, 1, 4, 4, kOn), kBlack);
    }
}

TEST (StyleColorRule, LinearGradientStepsFollowTheAngle)
{
    struct Case
    {
        std::int8_t angle;
        std::uint8_t x, y, w, h;
        std::uint8_t step;
    };

    // At angle 0 the step follows y: row 1 of 5 gives 1 / 4 * 255 = 63.75, cut to 63. At 90 it
    // follows x backwards, from 255 at x = 0 down to 0, and at -90 it follows x forwards. In the
    // 45 degree case s and c are not the true sine and cosine: those are equal, which would give
    // 0.5 and step 127 instead of 102.
    const Case cases[] = {
        { 0, 0, 0, 1, 5, 0 },
        { 0, 0, 1, 1, 5, 63 },
        { 0, 0, 2, 1, 5, 127 },
        { 0, 0, 3, 1, 5, 191 },
        { 0, 0, 4, 1, 5, 255 },
        { 90, 0, 0, 5, 1, 255 },
        { 90, 4, 0, 5, 1, 0 },
        { -90, 0, 0, 5, 1, 0 },
        { -90, 4, 0, 5, 1, 255 },
        { -128, 4, 0, 5, 1, 255 }, // beyond -90 counts as -90
        { 0, 0, 0, 1, 1, 0 }, // 0 / 0: step 0
        { 90, 0, 3, 1, 5, 0 }, // along an axis of one cell: step 0
        { 90, 5, 0, 1, 5, 0 }, // outside a one-cell axis: the quotient is infinite, step 0
        { 45, 0, 0, 3, 3, 102 }, // s = 0.5, c = 0.75: (0.5 * 2) / (0.5 * 2 + 0.75 * 2) = 0.4
    };

    for (const auto& c : cases)
    {
        // The casts to int are needed because 8-bit values would be streamed as characters and
        // make the trace unreadable.
        SCOPED_TRACE (testing::Message() << "angle " << int (c.angle) << " at " << int (c.x) << "," << int (c.y) << " of " << int (c.w) << "x" << int (c.h));
        const auto style = Style::makeLinearGradientStyle (kBlack, kWhite, c.angle, 0, 0, 0);
        EXPECT_EQ (style.getPixelColor (c.x, c.y, c.w, c.h, kOn), stepColour (c.step));
    }
}

TEST (StyleColorRule, SequencerGradientBlackensTheLastRow)
{
    const auto style = Style::makeSequencerGradientStyle (kRed, kGreen, 0, 0, 0, 0);
    EXPECT_EQ (style.getPixelColor (0, 0, 3, 4, kOn), Color::Blend (kRed, kGreen, 0));
    // The gradient still spans the full height: row 2 of 4 gives 2 / 3 * 255 = 170. The last row
    // would have been step 255, but black replaces it.
    EXPECT_EQ (style.getPixelColor (1, 2, 3, 4, kOn), Color::Blend (kRed, kGreen, 170));
    for (std::uint8_t x = 0; x < 3; ++x)
        EXPECT_EQ (style.getPixelColor (x, 3, 3, 4, kOn), kBlack);
}

TEST (StyleColorRule, CircularGradientRunsFromCentreToCorners)
{
    const auto style = Style::makeCircularGradientStyle (kBlack, kWhite, 0, 0, 0);
    EXPECT_EQ (style.getPixelColor (1, 1, 3, 3, kOn), stepColour (0));
    EXPECT_EQ (style.getPixelColor (0, 0, 3, 3, kOn), stepColour (255));
    EXPECT_EQ (style.getPixelColor (2, 2, 3, 3, kOn), stepColour (255));
    // The step is the distance from the centre divided by the distance to a corner. Here that is 1
    // / sqrt (2), about 0.707, and 0.707 * 255 is cut to 180.
    EXPECT_EQ (style.getPixelColor (1, 0, 3, 3, kOn), stepColour (180));
    EXPECT_EQ (style.getPixelColor (0, 1, 3, 3, kOn), stepColour (180));
    // In a single cell the centre is also the corner, so both distances are 0. The result must
    // still be step 0.
    EXPECT_EQ (style.getPixelColor (0, 0, 1, 1, kOn), stepColour (0));
}

TEST (StyleColorRule, RectangularGradientFollowsTheLargerAxisDistance)
{
    const auto style = Style::makeRectangularGradientStyle (kBlack, kWhite, 0, 0, 0);
    EXPECT_EQ (style.getPixelColor (2, 2, 5, 5, kOn), stepColour (0));

    // The centre is (2, 2), and these cells are at most one away from it on either axis, diagonals
    // included. The pairs hold int so that a failure prints numbers, and are cast for the call.
    for (const auto& [x, y] : { std::pair { 1, 1 }, { 2, 1 }, { 3, 1 }, { 1, 2 }, { 3, 3 } })
        EXPECT_EQ (style.getPixelColor (std::uint8_t (x), std::uint8_t (y), 5, 5, kOn), stepColour (127)) << x << "," << y;

    // Each ring adds 127, so the outermost one of a 5 x 5 area reaches 254 and not 255. Cell (4,
    // 1) belongs to it because its x distance of 2 outweighs its y distance of 1.
    for (const auto& [x, y] : { std::pair { 0, 0 }, { 2, 0 }, { 4, 1 }, { 0, 4 }, { 4, 4 } })
        EXPECT_EQ (style.getPixelColor (std::uint8_t (x), std::uint8_t (y), 5, 5, kOn), stepColour (254)) << x << "," << y;

    EXPECT_EQ (style.getPixelColor (0, 0, 1, 1, kOn), stepColour (0));
}

TEST (StyleColorRule, EdgeColourIsOneCellWide)
{
    // The width of 3 is stored in the style but does not widen the edge: cell (1, 1) of the 5 x 5
    // area below already has the fill colour. In areas up to 2 x 2 every cell touches the border,
    // so no fill is left.
    const auto wide = Style::makeEdgeColorStyle (kRed, kBlue, 0, 0, 3);
    EXPECT_EQ (wide.getPixelColor (0, 0, 1, 1, kOn), kRed);
    for (std::uint8_t x = 0; x < 2; ++x)
        for (std::uint8_t y = 0; y < 2; ++y)
            EXPECT_EQ (wide.getPixelColor (x, y, 2, 2, kOn), kRed);

    EXPECT_EQ (wide.getPixelColor (1, 1, 5, 5, kOn), kBlue);
    EXPECT_EQ (wide.getPixelColor (4, 2, 5, 5, kOn), kRed);
    EXPECT_EQ (wide.getPixelColor (2, 4, 5, 5, kOn), kRed);
}

TEST (StyleColorRule, OneDimensionalFaderFillsFromRowZero)
{
    const Color bar { 200, 0, 0 };
    const Color edge { 0, 200, 0 };
    const Color background { 0, 0, 200 };
    // The values below follow from p = position * (height - 1), with n the whole part of p plus 1
    // and q its fraction. Rows before n - 1 show the bar. Row n - 1 blends edge toward bar and row
    // n blends background toward edge, both at step q / 2 * 255. Rows after n show the background.
    const auto style = Style::makeFader1DStyle (bar, edge, background);

    // Empty: row 0 exactly the edge colour, the rest background.
    EXPECT_EQ (style.getPixelColor (0, 0, 1, 5, fader (0.0f)), edge);
    for (std::uint8_t y = 1; y < 5; ++y)
        EXPECT_EQ (style.getPixelColor (0, y, 1, 5, fader (0.0f)), background);

    // Full: bar up to the second-last row, the last row Blend (edge, bar, 0).
    for (std::uint8_t y = 0; y < 4; ++y)
        EXPECT_EQ (style.getPixelColor (3, y, 4, 5, fader (1.0f)), bar);
    // Here p = 4 and n = 5, so row n lies outside the area and no background blend appears.
    EXPECT_EQ (style.getPixelColor (0, 4, 1, 5, fader (1.0f)), Color::Blend (edge, bar, 0));

    // Half of 5 rows: p = 2, n = 3, q = 0.
    EXPECT_EQ (style.getPixelColor (0, 1, 1, 5, fader (0.5f)), bar);
    EXPECT_EQ (style.getPixelColor (0, 2, 1, 5, fader (0.5f)), Color::Blend (edge, bar, 0));
    EXPECT_EQ (style.getPixelColor (0, 3, 1, 5, fader (0.5f)), Color::Blend (background, edge, 0));
    EXPECT_EQ (style.getPixelColor (0, 4, 1, 5, fader (0.5f)), background);

    // p = 1.5: n = 2, q = 0.5, step of 0.25 = 63.
    EXPECT_EQ (style.getPixelColor (0, 1, 1, 4, fader (0.5f)), Color::Blend (edge, bar, 63));
    EXPECT_EQ (style.getPixelColor (0, 2, 1, 4, fader (0.5f)), Color::Blend (background, edge, 63));
}

TEST (StyleColorRule, OneDimensionalFaderWithoutANumberDrawsAsStepZero)
{
    const auto style = Style::makeFader1DStyle (kRed, kGreen, kBlue);
    // Converting NaN or infinity to an integer is undefined in C++, so such a position needs its
    // own path to n = 0 and must not reach the row calculation.
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    // n = 0: row 0 is Blend (background, edge, 0), the others background.
    EXPECT_EQ (style.getPixelColor (0, 0, 1, 3, fader (notANumber)), Color::Blend (kBlue, kGreen, 0));
    EXPECT_EQ (style.getPixelColor (0, 1, 1, 3, fader (notANumber)), kBlue);
    EXPECT_EQ (style.getPixelColor (0, 1, 1, 3, fader (std::numeric_limits<float>::infinity())), kBlue);
}

TEST (StyleColorRule, TwoDimensionalFaderAtZeroShowsOnlyTheEdges)
{
    const Color bar { 200, 0, 0 };
    const Color edge { 0, 200, 0 };
    const Color background { 0, 0, 100 };
    const auto style = Style::makeFader2DStyle (bar, edge, background, 128);
    // A cell takes the average of what its column and its row would show as separate faders. In
    // cell (2, 0) the column gives background and the row gives edge, so green is (0 + 200) / 2 =
    // 100 and blue is (100 + 0) / 2 = 50.
    const Color average { 0, 100, 50 };

    EXPECT_EQ (style.getPixelColor (0, 0, 4, 3, fader (0.0f, 0.0f)), edge);
    EXPECT_EQ (style.getPixelColor (2, 0, 4, 3, fader (0.0f, 0.0f)), average);
    EXPECT_EQ (style.getPixelColor (0, 2, 4, 3, fader (0.0f, 0.0f)), average);
    EXPECT_EQ (style.getPixelColor (2, 2, 4, 3, fader (0.0f, 0.0f)), background);
}

TEST (StyleColorRule, TwoDimensionalFaderShowsTheOffZoneWhereOneAxisIsFilled)
{
    const Color bar { 200, 0, 0 };
    const Color edge { 0, 200, 0 };
    const Color background { 0, 0, 100 };
    const auto style = Style::makeFader2DStyle (bar, edge, background, 128);
    // Where one axis shows bar and the other background, the average is not used. The cell gets
    // the background blended toward the bar by the off-zone intensity.
    const auto offZone = Color::Blend (background, bar, 128);

    // Width 5 at 1.0: nX = 5, sX = 0; height 5 at 0.5: nY = 3, sY = 0.
    const auto state = fader (1.0f, 0.5f);
    EXPECT_EQ (style.getPixelColor (1, 1, 5, 5, state), bar);
    EXPECT_EQ (style.getPixelColor (1, 4, 5, 5, state), offZone);

    const auto row = Color::Blend (edge, bar, 0);
    // The sums are computed as int, so two 8-bit channels cannot overflow before the division,
    // which drops any half.
    const Color expected { std::uint8_t ((row.red + bar.red) / 2), std::uint8_t ((row.green + bar.green) / 2), std::uint8_t ((row.blue + bar.blue) / 2) };
    EXPECT_EQ (style.getPixelColor (1, 2, 5, 5, state), expected);
}

TEST (StyleColorRule, ButtonsFollowTheEnabledFlag)
{
    EXPECT_EQ (Style::makeButtonDualIntensityStyle (kRed, 10).getPixelColor (1, 1, 3, 3, kOff), kRed);

    const auto dual = Style::makeButtonDualColorStyle (kRed, kGreen);
    EXPECT_EQ (dual.getPixelColor (1, 1, 3, 3, kOn), kGreen);
    EXPECT_EQ (dual.getPixelColor (1, 1, 3, 3, kOff), kRed);

    // The outer ring has the first colour in both states. Only the centre reacts, being black when
    // off and the second colour when on. The last argument is 4, yet the ring in this 3 x 3 area
    // is one cell wide.
    const auto fill = Style::makeButtonCenterFillStyle (kRed, kGreen, 4);
    EXPECT_EQ (fill.getPixelColor (0, 1, 3, 3, kOff), kRed);
    EXPECT_EQ (fill.getPixelColor (1, 1, 3, 3, kOff), kBlack);
    EXPECT_EQ (fill.getPixelColor (1, 1, 3, 3, kOn), kGreen);
    EXPECT_EQ (fill.getPixelColor (2, 2, 3, 3, kOn), kRed);
}

TEST (StyleColorRule, ImageCellsBeyondTheDataAreWhite)
{
    // A 2 x 2 image needs twelve bytes. Cell (1, 1) would start at offset (1 * 2 + 1) * 3 = 9,
    // just past the end, and so is white.
    const std::array<std::uint8_t, 9> nine { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    const auto style = Style::makeImageStyle (nine, {});
    EXPECT_EQ (style.getPixelColor (0, 0, 2, 2, kOn), (Color { 1, 2, 3 }));
    EXPECT_EQ (style.getPixelColor (1, 0, 2, 2, kOn), (Color { 4, 5, 6 }));
    EXPECT_EQ (style.getPixelColor (0, 1, 2, 2, kOn), (Color { 7, 8, 9 }));
    EXPECT_EQ (style.getPixelColor (1, 1, 2, 2, kOn), kWhite);

    // The offset is not wrapped to 8 bits: cell (0, 200) of a 200-wide image.
    EXPECT_EQ (style.getPixelColor (0, 200, 200, 255, kOn), kWhite);
    EXPECT_EQ (Style::makeImageStyle ({}, {}).getPixelColor (0, 0, 1, 1, kOn), kWhite);
}

TEST (StyleColorRule, ImageUsesTheAlternativeImageOnlyWhenAskedAndPresent)
{
    const std::array<std::uint8_t, 3> main { 10, 20, 30 };
    const std::array<std::uint8_t, 3> alternative { 40, 50, 60 };

    const auto both = Style::makeImageStyle (main, alternative);
    EXPECT_EQ (both.getPixelColor (0, 0, 1, 1, kOn), (Color { 40, 50, 60 }));
    EXPECT_EQ (both.getPixelColor (0, 0, 1, 1, kOff), (Color { 10, 20, 30 }));

    // An empty alternative counts as absent, not as an image without data. Otherwise this cell
    // would be white, as in the test above.
    const auto onlyMain = Style::makeImageStyle (main, {});
    EXPECT_EQ (onlyMain.getPixelColor (0, 0, 1, 1, kOn), (Color { 10, 20, 30 }));
}
} // namespace style_color_rule_tests
