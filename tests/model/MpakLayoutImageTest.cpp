/*
 * Sends whole layout images through compression, the block and streaming decoders and
 * deserialization, and expects the same layout back. Bytes are compared before fields, which
 * separates a codec error from a reading error.
 */
#include "model/mpak.h"
#include "support/SampleRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace mpak_layout_image_tests
{
using namespace samples;

TEST (MpakLayoutImage, LayoutImagesSurviveCompressionAndBothDecoders)
{
    struct Case
    {
        const char* name;
        Layout layout;
    };

    // A typical layout, and one at the element budget of 256 records.
    const std::vector<Case> cases {
        { "typical", layoutOf (2, 12) },
        { "element budget", layoutOf (16, 238) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto image = imageOf (c.layout);

        // Sized for the stored form, the most the compressor may write, then cut to the size it
        // returns.
        Bytes packed (mpak::details::storedFormSize (image.size()));
        packed.resize (mpak::details::compress_inplace_all (image.data(), image.size(), packed.data()));
        EXPECT_LT (packed.size() * 2, image.size()) << "a layout image compresses well";

        Bytes unpacked (image.size());
        ASSERT_EQ (mpak::decompress (packed.data(), packed.size(), unpacked.data(), unpacked.size()), image.size());
        EXPECT_EQ (unpacked, image);

        mpak::OnlineDecompressor online (packed.data(), packed.size(), image.size());
        Bytes streamed;
        // A delivered byte carries 0x100, so a zero byte in the image does not end this loop.
        while (const auto next = online.GetNext())
            streamed.push_back (static_cast<std::uint8_t> (next));
        EXPECT_EQ (streamed, image);

        Layout read;
        ziku::DefaultBinSpanReader reader (unpacked.data(), unpacked.size());
        ziku::detail::deserializeCustom (read, reader);
        EXPECT_EQ (read, c.layout);
    }
}
} // namespace mpak_layout_image_tests
