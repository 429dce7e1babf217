/*
 * Turns a geometry and a style into a sequence of coloured cells. The begin iterator computes its
 * first colour at once, and each increment moves the position and then computes the next, while
 * the end iterator holds only a position to compare against. Iterators point at the style and
 * state held in the applicator, and a compressed image's colours also depend on how far its
 * decoder has been read.
 */
#include "model/style_applicator.h"

#include <utility>
#include <variant>

namespace data_structure
{
namespace v1
{
    GeometryIterator& GeometryIterator::operator++() noexcept
    {
        // The sum is an int, so column 255 gives 256 and cannot wrap to 0.
        if (column + 1 < geometry.width)
        {
            ++column;
        }
        else
        {
            // With width 3 and height 2, stepping from row 1, column 2 gives row 2, column 0,
            // which is what pastEnd returns.
            ++row;
            column = 0;
        }
        return *this;
    }

    bool GeometryIterator::operator== (const GeometryIterator& other) const noexcept
    {
        const auto& a = geometry;
        const auto& b = other.geometry;
        return row == other.row && column == other.column
               && a.xPos == b.xPos && a.yPos == b.yPos
               && a.width == b.width && a.height == b.height
               && a.priority == b.priority;
    }

    GeometryIterator GeometryIterator::pastEnd (const Geometry& g) noexcept
    {
        // With width 0 this equals first(), so a loop ends before visiting a cell, whatever the
        // height.
        return { g, g.width == 0 ? std::uint8_t { 0 } : g.height, 0 };
    }
} // namespace v1

namespace v6
{
    namespace
    {
        /** Largest decoded size accepted from a compressed image. */
        constexpr std::size_t kCompressedImageCapacity = 65535;
    } // namespace

    StyleApplicator::StyleApplicator (const v1::Geometry& g, Style s, const Style::PixParam& p)
        : geometry (g)
        , style (std::move (s))
        , state (p)
    {
    }

    StyleApplicator::Iterator StyleApplicator::begin() const
    {
        return { v1::GeometryIterator::first (geometry), style, state, true };
    }

    StyleApplicator::Iterator StyleApplicator::end() const
    {
        return { v1::GeometryIterator::pastEnd (geometry), style, state, false };
    }

    StyleApplicator::Iterator::Iterator (v1::GeometryIterator p, const Style& s, const Style::PixParam& st, bool computeNow)
        : position (p)
        , style (&s)
        , state (&st)
    {
        if (! computeNow)
            return;

        if (const auto* image = std::get_if<Style::CompressedImageProperties> (&style->properties))
        {
            const auto& bytes = state->alternative && ! image->altCompressedImageData.empty()
                                    ? image->altCompressedImageData
                                    : image->defaultCompressedImageData;
            decoder.reset (DecompressorGenerate (bytes.data(), bytes.size(), kCompressedImageCapacity));
        }

        computeColor();
    }

    StyleApplicator::Iterator& StyleApplicator::Iterator::operator++()
    {
        ++position;
        // This also runs on the step that reaches the end, where the row equals the height.
        computeColor();
        return *this;
    }

    void StyleApplicator::Iterator::computeColor()
    {
        pixel.x = position.x();
        pixel.y = position.y();
        pixel.priority = position.priority();

        if (style->getType() == Style::eType::compressedImage)
        {
            // Each call consumes one byte, so the order must stay red, green, blue, with one
            // computation per step.
            pixel.color.red = DecompressorGetNextByte (decoder.get());
            pixel.color.green = DecompressorGetNextByte (decoder.get());
            pixel.color.blue = DecompressorGetNextByte (decoder.get());
            return;
        }

        const auto& g = position.geometry;
        // Passes element-relative column and row, not the surface position stored in the pixel.
        pixel.color = style->getPixelColor (position.column, position.row, g.width, g.height, *state);
    }

    StyleApplicator Style::applyTo (const v1::Geometry& geometry, const PixParam& state) const
    {
        return { geometry, *this, state };
    }
} // namespace v6
} // namespace data_structure
