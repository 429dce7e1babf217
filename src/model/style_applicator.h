#pragma once

#include "model/decompressor_interface.h"
#include "model/geometry.h"
#include "model/style.h"

#include <cstdint>
#include <memory>

namespace data_structure
{
namespace v1
{
    /** A position in the cells of a geometry, walked row by row from row 0 and,
        within a row, from column 0. The orientation is not applied. */
    struct GeometryIterator
    {
        Geometry geometry {};
        std::uint8_t row = 0;
        std::uint8_t column = 0;

        /** Surface column of the current cell (an 8-bit sum, wrapping). */
        std::uint8_t x() const noexcept { return static_cast<std::uint8_t> (geometry.xPos + column); }
        /** Surface row of the current cell (an 8-bit sum, wrapping). */
        std::uint8_t y() const noexcept { return static_cast<std::uint8_t> (geometry.yPos + row); }
        std::uint8_t priority() const noexcept { return geometry.priority; }

        /** Next column, or column 0 of the next row after the last column. */
        GeometryIterator& operator++() noexcept;

        /** Equal when row, column, and the geometry's position, size and
            priority are equal; the orientation is not compared. */
        bool operator== (const GeometryIterator& other) const noexcept;
        bool operator!= (const GeometryIterator& other) const noexcept { return ! (*this == other); }

        /** The first cell, row 0 and column 0. */
        static GeometryIterator first (const Geometry& g) noexcept { return { g, 0, 0 }; }
        /** One past the last cell: row h, column 0 (row 0 when the width is 0). */
        static GeometryIterator pastEnd (const Geometry& g) noexcept;
    };
} // namespace v1

namespace v6
{
    /** The colour rule as a range over every cell of one geometry: each cell's
        surface position, the geometry's priority and its colour.

        Compressed image styles are decoded on the fly by a streaming decoder,
        three bytes per cell in cell order; bytes the stream cannot deliver
        read as 255, so cells beyond a short or broken image are white or
        partly white. The applicator must outlive its iterators. */
    class StyleApplicator final
    {
    public:
        struct Pixel
        {
            std::uint8_t x = 0;
            std::uint8_t y = 0;
            std::uint8_t priority = 0;
            v1::Color color {};
        };

        /** A cell of the range. An iterator of a compressed image style owns
            its own decoder, so iterators can be moved but not copied. */
        class Iterator final
        {
        public:
            /** With computeNow set (as begin does) the current cell's colour is
                computed at once, opening the decoder of a compressed image. */
            Iterator (v1::GeometryIterator position, const Style& style, const Style::PixParam& state, bool computeNow);

            Iterator (Iterator&&) noexcept = default;
            Iterator& operator= (Iterator&&) noexcept = default;

            /** Advances to the next cell and computes its colour. */
            Iterator& operator++();

            const Pixel& operator*() const noexcept { return pixel; }
            const Pixel* operator->() const noexcept { return &pixel; }

            /** Compares the positions only, never the colours. */
            bool operator!= (const Iterator& other) const noexcept { return position != other.position; }

        private:
            void computeColor();

            v1::GeometryIterator position;
            const Style* style;
            const Style::PixParam* state;
            std::unique_ptr<void, DecompressorDeleter> decoder;
            Pixel pixel {};
        };

        StyleApplicator (const v1::Geometry& geometry, Style style, const Style::PixParam& state);

        Iterator begin() const;
        Iterator end() const;

    private:
        v1::Geometry geometry;
        Style style;
        Style::PixParam state;
    };
} // namespace v6
} // namespace data_structure
