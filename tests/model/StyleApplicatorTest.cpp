/*
 * These tests walk a StyleApplicator over a rectangle and compare the position, priority and
 * colour it yields for each cell with values worked out separately. For computed styles the
 * reference is Style::getPixelColor; for compressed images it is a plain image style holding the
 * same bytes. Compressed images are decoded as the iterator advances, so the iterator carries
 * decoder state, and the last test covers moving and replacing it midway. The helpers at the top
 * turn an applicator into a vector and produce compressed test images.
 */
#include "model/mpak.h"
#include "model/style_applicator.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace style_applicator_tests
{
using namespace data_structure;
using v6::Style;
using v6::StyleApplicator;
using Bytes = std::vector<std::uint8_t>;

v1::Geometry rect (std::uint8_t x, std::uint8_t y, std::uint8_t w, std::uint8_t h, std::uint8_t priority = 0)
{
    return v1::Geometry { x, y, w, h, priority, v1::Geometry::Orientation::unrotated };
}

std::vector<StyleApplicator::Pixel> collect (const StyleApplicator& applicator)
{
    std::vector<StyleApplicator::Pixel> out;
    for (auto it = applicator.begin(); it != applicator.end(); ++it)
        out.push_back (*it);
    return out;
}

std::vector<v1::Color> colors (const StyleApplicator& applicator)
{
    std::vector<v1::Color> out;
    for (const auto& pixel : applicator)
        out.push_back (pixel.color);
    return out;
}

// The buffer starts at storedFormSize bytes and is then cut to the count the compressor returns,
// so no unused tail is passed on as part of the stream.
Bytes compress (const Bytes& input)
{
    Bytes out (mpak::details::storedFormSize (input.size()));
    out.resize (mpak::details::compress_inplace_all (input.data(), input.size(), out.data()));
    return out;
}

/** Cell bytes of a w x h image whose colours repeat in stripes, so that its
    compressed form uses runs and matches. */
Bytes stripedImage (int w, int h)
{
    Bytes bytes;
    // Red changes every three columns, green on every row, and blue alternates between 0 and 200.
    // Cell (4, 1), for example, is 40, 20, 200. Rows therefore differ from each other, and a
    // decoder that slips by a cell or a row shows up.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (auto c : { x / 3 * 40, y * 20, (x + y) % 2 * 200 })
                bytes.push_back (static_cast<std::uint8_t> (c));
    return bytes;
}

// The last flag selects the alternative image; the compressed image test clears it alone to get
// the default image back.
const Style::PixParam kOn { 0.0f, 0.0f, true, true };
const v1::Color kWhite { 255, 255, 255 };

TEST (StyleApplicator, VisitsCellsRowByRowAtSurfacePositions)
{
    const auto solid = Style::makeSolidColorStyle ({ 10, 20, 30 }, 0, 0);
    const auto pixels = collect (StyleApplicator (rect (5, 7, 3, 2, 9), solid, kOn));

    const std::vector<std::pair<int, int>> expected { { 5, 7 }, { 6, 7 }, { 7, 7 }, { 5, 8 }, { 6, 8 }, { 7, 8 } };
    ASSERT_EQ (pixels.size(), expected.size());
    for (std::size_t i = 0; i < pixels.size(); ++i)
    {
        EXPECT_EQ (pixels[i].x, expected[i].first);
        EXPECT_EQ (pixels[i].y, expected[i].second);
        EXPECT_EQ (pixels[i].priority, 9);
        EXPECT_EQ (pixels[i].color, (v1::Color { 10, 20, 30 }));
    }

    // Surface coordinates are 8-bit sums.
    const auto wrapped = collect (StyleApplicator (rect (254, 255, 3, 2), solid, kOn));
    // The x values run 254, 255, 0 and the second row is at y = 0. The wrap affects only the
    // reported position: all six cells are still visited.
    ASSERT_EQ (wrapped.size(), 6u);
    EXPECT_EQ (wrapped[2].x, 0);
    EXPECT_EQ (wrapped[3].y, 0);
}

TEST (StyleApplicator, EmptyGeometryYieldsNoCells)
{
    const auto solid = Style::makeSolidColorStyle ({ 1, 2, 3 }, 0, 0);
    const auto image = Style::makeCompressedImageStyle (compress (stripedImage (2, 2)), {});

    // One zero side is enough to make the range empty, so begin() has to equal end() even when the
    // other side is 4. The image style checks the same for an iterator that has a stream to
    // decode.
    for (const auto& g : { rect (1, 1, 0, 4), rect (1, 1, 4, 0), rect (0, 0, 0, 0) })
    {
        EXPECT_TRUE (collect (StyleApplicator (g, solid, kOn)).empty());
        EXPECT_TRUE (collect (StyleApplicator (g, image, kOn)).empty());
    }
}

TEST (StyleApplicator, ColoursFollowTheColourRuleOfTheStyle)
{
    const auto g = rect (2, 3, 4, 5);
    for (const auto& style : { Style::makeLinearGradientStyle ({ 255, 0, 0 }, { 0, 0, 255 }, 45, 0, 0, 0),
                               Style::makeButtonCenterFillStyle ({ 9, 9, 9 }, { 200, 100, 0 }, 1),
                               Style {} })
    {
        for (const auto& state : { kOn, Style::PixParam { 0.5f, 0.5f, false, false } })
        {
            const auto pixels = collect (StyleApplicator (g, style, state));
            ASSERT_EQ (pixels.size(), 20u);
            EXPECT_EQ (colors (style.applyTo (g, state)), colors (StyleApplicator (g, style, state)));
            for (std::size_t i = 0; i < pixels.size(); ++i)
            {
                // The colour rule takes coordinates inside the rectangle, not on the surface.
                // Index 6 in this four-wide area is cell (2, 1), although its surface position is
                // (4, 4).
                const auto x = static_cast<std::uint8_t> (i % 4);
                const auto y = static_cast<std::uint8_t> (i / 4);
                EXPECT_EQ (pixels[i].color, style.getPixelColor (x, y, 4, 5, state)) << i;
            }
        }
    }
}

TEST (StyleApplicator, CompressedImageMatchesTheImageOfTheSameBytes)
{
    const auto g = rect (0, 0, 9, 4);
    const auto cells = stripedImage (9, 4);
    const auto stream = compress (cells);
    // Without this check the comparison could pass on a stream that merely stores the bytes,
    // leaving the decoding of runs and matches untested.
    ASSERT_LT (stream.size(), cells.size()) << "the image should use tokens";

    const auto plain = Style::makeImageStyle (cells, {});
    EXPECT_EQ (colors (StyleApplicator (g, Style::makeCompressedImageStyle (stream, {}), kOn)),
               colors (StyleApplicator (g, plain, kOn)));

    // The alternative image is used when asked for and present.
    const auto other = stripedImage (9, 5);
    // Skipping 27 bytes drops the first row of nine cells at three bytes each. What remains is 108
    // bytes, the right size for a 9 x 4 image, but every row has moved up by one, so its colours
    // differ from the default image.
    const auto altStyle = Style::makeCompressedImageStyle (stream, compress (Bytes (other.begin() + 27, other.end())));
    const auto altPlain = Style::makeImageStyle (Bytes (other.begin() + 27, other.end()), {});
    EXPECT_EQ (colors (StyleApplicator (g, altStyle, kOn)), colors (StyleApplicator (g, altPlain, kOn)));
    EXPECT_EQ (colors (StyleApplicator (g, altStyle, { 0, 0, true, false })), colors (StyleApplicator (g, plain, kOn)));

    // Asked for but empty: the default image.
    const auto noAlt = Style::makeCompressedImageStyle (stream, {});
    EXPECT_EQ (colors (StyleApplicator (g, noAlt, kOn)), colors (StyleApplicator (g, plain, kOn)));
}

TEST (StyleApplicator, MissingCompressedBytesShowWhite)
{
    const auto g = rect (0, 0, 2, 2);

    const auto empty = colors (StyleApplicator (g, Style::makeCompressedImageStyle ({}, {}), kOn));
    EXPECT_EQ (empty, std::vector<v1::Color> (4, kWhite));

    // Stored stream of only seven cell bytes: the rest of cell 2 and all of cell 3 are white.
    const Bytes shortStream { 0xCF, 0x00, 0x07, 0x00, 1, 2, 3, 4, 5, 6, 7 };
    const auto partial = colors (StyleApplicator (g, Style::makeCompressedImageStyle (shortStream, {}), kOn));
    EXPECT_EQ (partial, (std::vector<v1::Color> { { 1, 2, 3 }, { 4, 5, 6 }, { 7, 255, 255 }, kWhite }));

    // A broken stream is white from the start.
    const Bytes broken { 0xCE, 0x00, 0x03, 0x00, 1, 2, 3 };
    EXPECT_EQ (colors (StyleApplicator (g, Style::makeCompressedImageStyle (broken, {}), kOn)),
               std::vector<v1::Color> (4, kWhite));
}

TEST (StyleApplicator, IteratorMovesItsDecoderAndCannotBeCopied)
{
    // Copying is ruled out at compile time, so code that needs a second pass has to call begin()
    // again, as this test does.
    static_assert (! std::is_copy_constructible_v<StyleApplicator::Iterator>);
    static_assert (! std::is_copy_assignable_v<StyleApplicator::Iterator>);

    const auto g = rect (0, 0, 9, 4);
    const StyleApplicator applicator (g, Style::makeCompressedImageStyle (compress (stripedImage (9, 4)), {}), kOn);
    const auto expected = colors (applicator);

    std::vector<v1::Color> seen;
    auto it = applicator.begin();
    // Ten steps read all nine cells of row 0 and the first of row 1, so the move below happens
    // partway through the stream. The moved iterator must go on at cell 10 with nothing repeated
    // or skipped.
    for (int i = 0; i < 10; ++i, ++it)
        seen.push_back (it->color);

    auto moved = std::move (it);
    for (; moved != applicator.end(); ++moved)
        seen.push_back (moved->color);

    EXPECT_EQ (seen, expected);

    // Re-seating an iterator drops its old decoder and takes the new one.
    moved = applicator.begin();
    EXPECT_EQ (moved->color, expected.front());
}
} // namespace style_applicator_tests
