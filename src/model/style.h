#pragma once

#include "model/color.h"
#include "model/element_kinds.h"

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace data_structure
{
namespace v1
{
    /** Scope of the style records shared by every data version: the intensity
        change and the property records of the colour styles. The fixed-size
        images of older versions add their own style members to it. */
    struct Style
    {
        /** Style kind as the fixed-size images store it. */
        using Type = detail::StyleKinds::Type;

        /** How the element's brightness reacts to touch; the controller uses
            it, the colour rule does not. */
        struct IntensityChange
        {
            std::int8_t value {};
            std::uint8_t time {};

            constexpr bool operator== (const IntensityChange&) const = default;
        };

        struct SolidColorProperties
        {
            Color color {};

            constexpr bool operator== (const SolidColorProperties&) const = default;
        };

        struct LinearGradientProperties
        {
            Color startColor {};
            Color endColor {};
            std::int8_t gradientAngle {};
            std::uint8_t gradientCurve {};

            constexpr bool operator== (const LinearGradientProperties&) const = default;
        };

        struct SequencerGradientProperties
        {
            Color startColor {};
            Color endColor {};
            std::int8_t gradientAngle {};
            std::uint8_t gradientCurve {};

            constexpr bool operator== (const SequencerGradientProperties&) const = default;
        };

        struct CircularGradientProperties
        {
            Color centerColor {};
            Color edgeColor {};
            std::uint8_t gradientCurve {};

            constexpr bool operator== (const CircularGradientProperties&) const = default;
        };

        struct RectangularGradientProperties
        {
            Color centerColor {};
            Color edgeColor {};
            std::uint8_t gradientCurve {};

            constexpr bool operator== (const RectangularGradientProperties&) const = default;
        };

        struct EdgeColorProperties
        {
            Color edgeColor {};
            Color backgroundColor {};
            std::uint8_t edgeWidth {};

            constexpr bool operator== (const EdgeColorProperties&) const = default;
        };

        struct Fader1DProperties
        {
            Color barColor {};
            Color edgeColor {};
            Color backgroundColor {};

            constexpr bool operator== (const Fader1DProperties&) const = default;
        };

        struct Fader2DProperties
        {
            Color barColor {};
            Color edgeColor {};
            Color backgroundColor {};
            std::uint8_t offZoneIntensity {};

            constexpr bool operator== (const Fader2DProperties&) const = default;
        };

        struct ButtonDualIntensityProperties
        {
            Color baseColor {};
            std::uint8_t disabledIntensity {};

            constexpr bool operator== (const ButtonDualIntensityProperties&) const = default;
        };

        struct ButtonDualColorProperties
        {
            Color disabledColor {};
            Color enabledColor {};

            constexpr bool operator== (const ButtonDualColorProperties&) const = default;
        };

        struct ButtonCenterFillProperties
        {
            Color edgeColor {};
            Color centerColor {};
            std::uint8_t edgeWidth {};

            constexpr bool operator== (const ButtonCenterFillProperties&) const = default;
        };
    };
} // namespace v1

namespace v1
{
    struct Geometry;
}

namespace v6
{
    class StyleApplicator;

    /** The colour style of an element or key: its intensity change and one of
        fourteen kinds of properties. The index of the held alternative is the
        style kind (eType), the number the binary image and the trees use.

        The default style has intensity change (-1, 255) and no properties. */
    struct Style
    {
        enum class eType : std::uint8_t
        {
            empty = 0,
            solidColor = 1,
            linearGradient = 2,
            sequencerGradient = 3,
            circularGradient = 4,
            rectangularGradient = 5,
            edgeColor = 6,
            fader1D = 7,
            fader2D = 8,
            buttonDualIntensity = 9,
            buttonDualColor = 10,
            buttonCenterFill = 11,
            image = 12,
            compressedImage = 13
        };

        /** Three bytes per cell (red, green, blue), row after row, each row as
            wide as the element, from column 0 of row 0. */
        struct ImageProperties
        {
            std::vector<std::uint8_t> defaultImageData;
            std::vector<std::uint8_t> altImageData;

            bool operator== (const ImageProperties&) const = default;
        };

        /** The cell bytes of an image as mpak streams. */
        struct CompressedImageProperties
        {
            std::vector<std::uint8_t> defaultCompressedImageData;
            std::vector<std::uint8_t> altCompressedImageData;

            bool operator== (const CompressedImageProperties&) const = default;
        };

        using Properties = std::variant<std::monostate,
                                        v1::Style::SolidColorProperties,
                                        v1::Style::LinearGradientProperties,
                                        v1::Style::SequencerGradientProperties,
                                        v1::Style::CircularGradientProperties,
                                        v1::Style::RectangularGradientProperties,
                                        v1::Style::EdgeColorProperties,
                                        v1::Style::Fader1DProperties,
                                        v1::Style::Fader2DProperties,
                                        v1::Style::ButtonDualIntensityProperties,
                                        v1::Style::ButtonDualColorProperties,
                                        v1::Style::ButtonCenterFillProperties,
                                        ImageProperties,
                                        CompressedImageProperties>;

        /** Drawing state handed to the colour rule. */
        struct PixParam
        {
            /** Fill fraction (0 to 1) of a one-dimensional fader along its
                height, or of a two-dimensional fader along its width. */
            float position {};
            /** Fill fraction (0 to 1) of a two-dimensional fader along its height. */
            float positionY {};
            /** Button state: false disabled or off, true enabled or on. */
            bool enabled {};
            /** Draw an image style from its alternative image when it has one. */
            bool alternative {};

            constexpr bool operator== (const PixParam&) const = default;
        };

        v1::Style::IntensityChange intensityChange { -1, 255 };
        Properties properties {};

        bool operator== (const Style&) const = default;

        /** The style kind, the index of the held alternative. */
        eType getType() const noexcept { return static_cast<eType> (properties.index()); }

        /** The colour of the cell at column x, row y of an element w cells wide
            and h cells high, drawn in the given state. Never fails and never
            allocates: cells outside the element, empty images and gradients
            over a single cell all give a defined colour. */
        v1::Color getPixelColor (std::uint8_t x, std::uint8_t y, std::uint8_t w, std::uint8_t h, PixParam param) const;

        /** Back to the blank style: intensity change (-1, 255), no properties. */
        void _clear();

        /** The cells of the given geometry with their colours in this style;
            include "model/style_applicator.h" to use the result. */
        StyleApplicator applyTo (const v1::Geometry& geometry, const PixParam& state) const;

        static Style makeSolidColorStyle (v1::Color color, std::int8_t value, std::uint8_t time);
        static Style makeLinearGradientStyle (v1::Color startColor, v1::Color endColor, std::int8_t gradientAngle, std::uint8_t gradientCurve, std::int8_t value, std::uint8_t time);
        static Style makeSequencerGradientStyle (v1::Color startColor, v1::Color endColor, std::int8_t gradientAngle, std::uint8_t gradientCurve, std::int8_t value, std::uint8_t time);
        static Style makeCircularGradientStyle (v1::Color centerColor, v1::Color edgeColor, std::uint8_t gradientCurve, std::int8_t value, std::uint8_t time);
        static Style makeRectangularGradientStyle (v1::Color centerColor, v1::Color edgeColor, std::uint8_t gradientCurve, std::int8_t value, std::uint8_t time);
        static Style makeEdgeColorStyle (v1::Color edgeColor, v1::Color backgroundColor, std::int8_t value, std::uint8_t time, std::uint8_t edgeWidth);
        static Style makeFader1DStyle (v1::Color barColor, v1::Color edgeColor, v1::Color backgroundColor);
        static Style makeFader2DStyle (v1::Color barColor, v1::Color edgeColor, v1::Color backgroundColor, std::uint8_t offZoneIntensity);
        /** Black bar and background around the given edge colour. */
        static Style makeFader2DStyle (v1::Color edgeColor);
        static Style makeButtonDualIntensityStyle (v1::Color baseColor, std::uint8_t disabledIntensity);
        static Style makeButtonDualColorStyle (v1::Color disabledColor, v1::Color enabledColor);
        static Style makeButtonCenterFillStyle (v1::Color edgeColor, v1::Color centerColor, std::uint8_t edgeWidth);
        /** One colour as both edge and centre colour. */
        static Style makeButtonCenterFillStyle (v1::Color color, std::uint8_t edgeWidth);
        static Style makeImageStyle (std::span<const std::uint8_t> defaultImageData, std::span<const std::uint8_t> altImageData);
        static Style makeCompressedImageStyle (std::span<const std::uint8_t> defaultCompressedImageData, std::span<const std::uint8_t> altCompressedImageData);
    };
} // namespace v6
} // namespace data_structure
