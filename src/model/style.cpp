/*
 * Works out the colour of one cell of a w by h element from a style, and builds such styles.
 * getPixelColor picks the rule by the variant index of properties, so its case numbers must follow
 * the order of the alternatives. The gradient rules reduce a cell to a fraction, which stepOf
 * turns into a byte for Color::Blend; the faders get their byte from faderFill. The make functions
 * wrap one set of properties in a fresh Style through withProperties. Drawing keeps no state
 * between calls, so cells can be computed in any order.
 */
#include "model/style.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <variant>

namespace data_structure::v6
{
namespace
{
    using v1::Color;

    constexpr Color kBlack { 0, 0, 0 };
    constexpr Color kWhite { 255, 255, 255 };
    constexpr Color kCheckerDark { 63, 0, 0 };

    /** The low 8 bits of the integer part of a single-precision value. A value
        that is not a number, or too large for a 32-bit integer, gives 0 (the
        conversion then yields -2147483648 on the controller, whose low byte is
        0); the check avoids the undefined conversion. */
    std::uint8_t lowByteOf (float value) noexcept
    {
        // The test is negated because comparisons with a value that is not a number are false,
        // which sends it into this branch too.
        if (! (value > -2147483648.0f && value < 2147483648.0f))
            return 0;

        // The conversion drops the fraction and the mask wraps instead of saturating: 300.7
        // becomes 300 and then 44.
        return static_cast<std::uint8_t> (static_cast<std::int32_t> (value) & 0xFF);
    }

    /** A fraction 0 to 1 as a blend step: the low 8 bits of f * 255, truncated. */
    std::uint8_t stepOf (float fraction) noexcept
    {
        const float scaled = fraction * 255.0f;
        // Truncation means that only a full 1.0 reaches 255, while 0.5 gives 127.5 and so 127.
        return lowByteOf (scaled);
    }

    float clamp01 (float value) noexcept
    {
        // Written so that a value that is not a number passes through unchanged.
        if (value < 0.0f)
            return 0.0f;
        if (value > 1.0f)
            return 1.0f;
        return value;
    }

    Color checkerboard (int x, int y) noexcept
    {
        // The low bit of x ^ y is the parity of x + y: (0, 0) and (1, 1) are black, (1, 0) is dark
        // red.
        return ((x ^ y) & 1) != 0 ? kCheckerDark : kBlack;
    }

    bool onBorder (int x, int y, int w, int h) noexcept
    {
        // The border is one cell wide, so an element with one or two columns or rows consists of
        // border only.
        return x == 0 || x == w - 1 || y == 0 || y == h - 1;
    }

    // The angle sets how much each axis counts: at 0 the fraction grows with y alone, at 90 from
    // right to left, at -90 from left to right. For 45, a is 0.5, s is 0.5 and c is 0.75; in a 5
    // by 5 element the top left cell has alongX 2 and alongY 0, the spans are 2 and 3, and the
    // fraction 0.4 gives step 102.
    Color linearGradient (Color start, Color end, std::int8_t angle, int x, int y, int w, int h) noexcept
    {
        // Each product is its own statement so that no compiler fuses a
        // multiply and add: the rule is plain single-precision arithmetic.
        const float a = std::clamp (static_cast<float> (angle) / 90.0f, -1.0f, 1.0f);
        const float s = std::fabs (a);
        const float sSquared = s * s;
        const float c = 1.0f - sSquared;
        // Only the sign of the angle picks the direction, as s has lost it. At angle 0 the choice
        // has no effect because s is 0.
        const int column = a < 0.0f ? x : w - 1 - x;

        const float alongX = s * static_cast<float> (column);
        const float alongY = c * static_cast<float> (y);
        const float spanX = s * static_cast<float> (w - 1);
        const float spanY = c * static_cast<float> (h - 1);
        // When both spans are 0, as in a single cell or a single row at angle 0, this is 0 / 0;
        // lowByteOf turns the result into step 0.
        const float fraction = (alongX + alongY) / (spanX + spanY);

        return Color::Blend (start, end, stepOf (fraction));
    }

    // The fraction is the distance from the centre divided by half the diagonal, so the corners
    // get 1. The factor 4 makes up for using the full spans instead of half of them. In a 5 by 5
    // element, cell (4, 2) has a squared distance of 4, so 16 / 32 under the root gives about
    // 0.707 and step 180.
    Color circularGradient (Color centre, Color edge, int x, int y, int w, int h) noexcept
    {
        const float cx = static_cast<float> (w - 1) / 2.0f;
        const float cy = static_cast<float> (h - 1) / 2.0f;
        const float dx = static_cast<float> (x) - cx;
        const float dy = static_cast<float> (y) - cy;
        const float dxSquared = dx * dx;
        const float dySquared = dy * dy;
        const float distanceSquared = dxSquared + dySquared;
        const float spanX = static_cast<float> (w - 1) * static_cast<float> (w - 1);
        const float spanY = static_cast<float> (h - 1) * static_cast<float> (h - 1);
        const float scaled = 4.0f * distanceSquared;
        // The clamp keeps rounding from lifting a corner above 1, where the step would wrap past
        // 255. A single cell gives 0 / 0, which passes through the clamp and the root and ends as
        // step 0.
        const float fraction = std::sqrt (clamp01 (scaled / (spanX + spanY)));

        return Color::Blend (centre, edge, stepOf (fraction));
    }

    // The fraction is the larger of the horizontal and vertical distances from the centre, each
    // relative to half the size, so cells of equal colour form rectangles.
    Color rectangularGradient (Color centre, Color edge, int x, int y, int w, int h) noexcept
    {
        constexpr float epsilon = 0.000001f;

        const float width = static_cast<float> (w - 1);
        const float height = static_cast<float> (h - 1);
        const float cx = width / 2.0f;
        const float cy = height / 2.0f;
        const float dx = cx - static_cast<float> (x);
        const float dy = cy - static_cast<float> (y);
        const float dxSquared = dx * dx;
        const float dySquared = dy * dy;
        const float distanceSquared = dxSquared + dySquared;

        // Apart from epsilon this reduces to dx squared, and the next line to dy squared. Epsilon
        // keeps the inner division defined on the centre lines, where dxSquared or dySquared is 0.
        const float quotientU = distanceSquared / (1.0f + dySquared / (dxSquared + epsilon));
        const float quotientV = distanceSquared / (1.0f + dxSquared / (dySquared + epsilon));
        // Epsilon also avoids a division by 0 for a single column or row. It shifts results
        // slightly: with 5 columns scaleU is just below 0.5, so the middle cell of the right edge
        // gets step 254, not 255. Removing it would change colours.
        const float scaleU = 2.0f / (width + epsilon);
        const float scaleV = 2.0f / (height + epsilon);

        // The root and the product are taken in double and narrowed to float once; other rounding
        // could move a value across a whole number, which stepOf would show.
        const double u = std::sqrt (static_cast<double> (quotientU)) * static_cast<double> (scaleU);
        const double v = std::sqrt (static_cast<double> (quotientV)) * static_cast<double> (scaleV);
        // The clamp is needed for a single column or row, where the scale is about 2000000 and the
        // product can go far above 1.
        const float fraction = clamp01 (static_cast<float> (std::max (u, v)));

        return Color::Blend (centre, edge, stepOf (fraction));
    }

    /** Fill of a fader along one axis: the first row or column past the bar
        and the blend step of the boundary. */
    struct FaderFill
    {
        int n = 0;
        std::uint8_t step = 0;
    };

    // Scales the position to p, from 0 to cells - 1. The result n is the whole part of p plus 1,
    // and the step comes from the square of the fractional part. With 5 cells and position 0.625,
    // p is 2.5, n is 3 and the step is 0.25 * 255, truncated to 63. At position 1, n is 5, one
    // past the last cell, and the step is 0.
    FaderFill faderFill (int cells, float position) noexcept
    {
        const float p = static_cast<float> (cells - 1) * position;

        // At the very start the boundary lies before cell 0, so no cell counts as bar and cell 0
        // takes the blend for n at full step. The general rule would give n = 1 and step 0
        // instead. An element with one cell ends up here for every finite position.
        if (p == 0.0f)
            return { 0, stepOf (1.0f) };

        FaderFill fill;
        fill.n = lowByteOf (std::floor (p) + 1.0f);
        const float q = p + 1.0f - static_cast<float> (fill.n);
        fill.step = stepOf (q * q);
        return fill;
    }

    // The bar starts at y = 0, and two cells share the edge. With n = 3 and step 63 out of 5 rows,
    // rows 0 and 1 are bar, row 2 blends edge with bar, row 3 blends background with edge, and row
    // 4 is background.
    Color fader1D (const v1::Style::Fader1DProperties& props, int y, int h, float position) noexcept
    {
        const auto fill = faderFill (h, position);

        if (y < fill.n - 1)
            return props.barColor;
        if (y == fill.n - 1)
            return Color::Blend (props.edgeColor, props.barColor, fill.step);
        if (y == fill.n)
            return Color::Blend (props.backgroundColor, props.edgeColor, fill.step);
        return props.backgroundColor;
    }

    // The two positions split the element into four zones: bar where both axes are filled,
    // background where neither is, and a mix set by offZoneIntensity where just one is. The edges
    // of both axes are then laid over that base.
    Color fader2D (const v1::Style::Fader2DProperties& props, int x, int y, int w, int h, float positionX, float positionY) noexcept
    {
        const auto fillX = faderFill (w, positionX);
        const auto fillY = faderFill (h, positionY);

        const bool insideX = x < fillX.n;
        const bool insideY = y < fillY.n;

        Color base;
        if (insideX && insideY)
            base = props.barColor;
        else if (! insideX && ! insideY)
            base = props.backgroundColor;
        else
            base = Color::Blend (props.backgroundColor, props.barColor, props.offZoneIntensity);

        // Same edge rule as in fader1D, but blended with the base of this cell, so an edge line
        // takes on the zone it crosses.
        const auto alongAxis = [&] (int coordinate, const FaderFill& fill)
        {
            if (coordinate == fill.n - 1)
                return Color::Blend (props.edgeColor, base, fill.step);
            if (coordinate == fill.n)
                return Color::Blend (base, props.edgeColor, fill.step);
            return base;
        };

        const auto rowColour = alongAxis (y, fillY);
        const auto columnColour = alongAxis (x, fillX);

        // The sum is computed as int, so 255 + 255 does not overflow; the half is truncated. Away
        // from both edges the two colours are equal and the base comes out unchanged.
        const auto average = [] (std::uint8_t a, std::uint8_t b)
        {
            return static_cast<std::uint8_t> ((a + b) / 2);
        };

        return { average (rowColour.red, columnColour.red),
                 average (rowColour.green, columnColour.green),
                 average (rowColour.blue, columnColour.blue) };
    }

    Color imageCell (const Style::ImageProperties& props, int x, int y, int w, bool alternative) noexcept
    {
        // Without alternative data the default image serves both states.
        const auto& bytes = (alternative && ! props.altImageData.empty()) ? props.altImageData
                                                                          : props.defaultImageData;
        // Cells are stored row by row with three bytes each: for w = 4, cell (1, 2) starts at byte
        // 27 and needs at least 30 bytes of data.
        const auto offset = (static_cast<std::size_t> (y) * static_cast<std::size_t> (w) + static_cast<std::size_t> (x)) * 3;

        if (offset + 3 > bytes.size())
            return kWhite;

        return { bytes[offset], bytes[offset + 1], bytes[offset + 2] };
    }

    // Styles without an intensity change of their own, such as faders and buttons, rely on the
    // defaults 0 and 0.
    Style withProperties (Style::Properties properties, std::int8_t value = 0, std::uint8_t time = 0)
    {
        Style style;
        style.intensityChange = { value, time };
        style.properties = std::move (properties);
        return style;
    }
} // namespace

v1::Color Style::getPixelColor (std::uint8_t x8, std::uint8_t y8, std::uint8_t w8, std::uint8_t h8, PixParam param) const
{
    const int x = x8;
    const int y = y8;
    const int w = w8;
    const int h = h8;

    switch (properties.index())
    {
        case 1:
            return std::get<1> (properties).color;

        case 2:
        {
            const auto& props = std::get<2> (properties);
            return linearGradient (props.startColor, props.endColor, props.gradientAngle, x, y, w, h);
        }

        case 3:
        {
            // The last row stays black, yet the gradient is still spread over the full height:
            // with 5 rows at angle 0, row 3 has fraction 0.75 and step 191.
            if (y == h - 1)
                return kBlack;

            const auto& props = std::get<3> (properties);
            return linearGradient (props.startColor, props.endColor, props.gradientAngle, x, y, w, h);
        }

        case 4:
        {
            const auto& props = std::get<4> (properties);
            return circularGradient (props.centerColor, props.edgeColor, x, y, w, h);
        }

        case 5:
        {
            const auto& props = std::get<5> (properties);
            return rectangularGradient (props.centerColor, props.edgeColor, x, y, w, h);
        }

        case 6:
        {
            const auto& props = std::get<6> (properties);
            return onBorder (x, y, w, h) ? props.edgeColor : props.backgroundColor;
        }

        case 7:
            return fader1D (std::get<7> (properties), y, h, param.position);

        case 8:
            return fader2D (std::get<8> (properties), x, y, w, h, param.position, param.positionY);

        case 9:
            return std::get<9> (properties).baseColor;

        case 10:
        {
            const auto& props = std::get<10> (properties);
            return param.enabled ? props.enabledColor : props.disabledColor;
        }

        case 11:
        {
            const auto& props = std::get<11> (properties);
            // The border is tested first because it keeps its colour in both states; only the
            // inner cells show whether the button is enabled.
            if (onBorder (x, y, w, h))
                return props.edgeColor;
            return param.enabled ? props.centerColor : kBlack;
        }

        case 12:
            return imageCell (std::get<12> (properties), x, y, w, param.alternative);

        case 0:
        case 13:
            return checkerboard (x, y);

        default:
            // Only a variant that has lost its value gets here.
            throw std::bad_variant_access();
    }
}

void Style::_clear()
{
    // As bytes both values are 0xFF, so a cleared style differs from one made by withProperties
    // with its defaults of 0 and 0.
    intensityChange = { -1, 255 };
    properties = std::monostate {};
}

Style Style::makeSolidColorStyle (v1::Color color, std::int8_t value, std::uint8_t time)
{
    return withProperties (v1::Style::SolidColorProperties { color }, value, time);
}

Style Style::makeLinearGradientStyle (v1::Color startColor, v1::Color endColor, std::int8_t gradientAngle, std::uint8_t gradientCurve, std::int8_t value, std::uint8_t time)
{
    return withProperties (v1::Style::LinearGradientProperties { startColor, endColor, gradientAngle, gradientCurve }, value, time);
}

Style Style::makeSequencerGradientStyle (v1::Color startColor, v1::Color endColor, std::int8_t gradientAngle, std::uint8_t gradientCurve, std::int8_t value, std::uint8_t time)
{
    return withProperties (v1::Style::SequencerGradientProperties { startColor, endColor, gradientAngle, gradientCurve }, value, time);
}

Style Style::makeCircularGradientStyle (v1::Color centerColor, v1::Color edgeColor, std::uint8_t gradientCurve, std::int8_t value, std::uint8_t time)
{
    return withProperties (v1::Style::CircularGradientProperties { centerColor, edgeColor, gradientCurve }, value, time);
}

Style Style::makeRectangularGradientStyle (v1::Color centerColor, v1::Color edgeColor, std::uint8_t gradientCurve, std::int8_t value, std::uint8_t time)
{
    return withProperties (v1::Style::RectangularGradientProperties { centerColor, edgeColor, gradientCurve }, value, time);
}

Style Style::makeEdgeColorStyle (v1::Color edgeColor, v1::Color backgroundColor, std::int8_t value, std::uint8_t time, std::uint8_t edgeWidth)
{
    return withProperties (v1::Style::EdgeColorProperties { edgeColor, backgroundColor, edgeWidth }, value, time);
}

Style Style::makeFader1DStyle (v1::Color barColor, v1::Color edgeColor, v1::Color backgroundColor)
{
    return withProperties (v1::Style::Fader1DProperties { barColor, edgeColor, backgroundColor });
}

Style Style::makeFader2DStyle (v1::Color barColor, v1::Color edgeColor, v1::Color backgroundColor, std::uint8_t offZoneIntensity)
{
    return withProperties (v1::Style::Fader2DProperties { barColor, edgeColor, backgroundColor, offZoneIntensity });
}

Style Style::makeFader2DStyle (v1::Color edgeColor)
{
    // Bar and background are both black, so only the edge adds colour, as a row and a column
    // crossing at the position.
    return makeFader2DStyle (kBlack, edgeColor, kBlack, 0);
}

Style Style::makeButtonDualIntensityStyle (v1::Color baseColor, std::uint8_t disabledIntensity)
{
    return withProperties (v1::Style::ButtonDualIntensityProperties { baseColor, disabledIntensity });
}

Style Style::makeButtonDualColorStyle (v1::Color disabledColor, v1::Color enabledColor)
{
    return withProperties (v1::Style::ButtonDualColorProperties { disabledColor, enabledColor });
}

Style Style::makeButtonCenterFillStyle (v1::Color edgeColor, v1::Color centerColor, std::uint8_t edgeWidth)
{
    return withProperties (v1::Style::ButtonCenterFillProperties { edgeColor, centerColor, edgeWidth });
}

Style Style::makeButtonCenterFillStyle (v1::Color color, std::uint8_t edgeWidth)
{
    // With one colour for both parts, an enabled button is filled evenly and a disabled one is an
    // outline around black.
    return makeButtonCenterFillStyle (color, color, edgeWidth);
}

// Sizes are not tied to an element here; imageCell returns white for cells beyond the end of the
// data.
Style Style::makeImageStyle (std::span<const std::uint8_t> defaultImageData, std::span<const std::uint8_t> altImageData)
{
    return withProperties (ImageProperties { { defaultImageData.begin(), defaultImageData.end() },
                                             { altImageData.begin(), altImageData.end() } });
}

// The bytes go into the style still compressed; no decoding takes place here.
Style Style::makeCompressedImageStyle (std::span<const std::uint8_t> defaultCompressedImageData, std::span<const std::uint8_t> altCompressedImageData)
{
    return withProperties (CompressedImageProperties { { defaultCompressedImageData.begin(), defaultCompressedImageData.end() },
                                                       { altCompressedImageData.begin(), altCompressedImageData.end() } });
}
} // namespace data_structure::v6
