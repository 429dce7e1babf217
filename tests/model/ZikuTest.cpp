// The generic serialiser on small records of its own: exact bytes of every
// value kind, the size in front of variant values, the writer's variant
// errors, and the reader's skipping and short-read behaviour.

#include "model/ByteStrings.h"
#include "model/ziku_reader.h"
#include "model/ziku_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace zikutest
{
// The fixed 16-bit underlying type makes every 16-bit value a valid Shade, so the tests may cast
// numbers such as 0x0A0B that no enumerator names and expect them to be stored unchanged in two
// bytes.
enum class Shade : std::uint16_t
{
    dark = 1
};

/** Two bit-fields sharing one byte with a third that the image leaves out. */
struct Bits
{
    std::uint8_t low : 3 {};
    std::uint8_t skipped : 1 {};
    std::uint8_t high : 4 {};

    // Compares skipped as well, although it is not in the image, so a round trip also shows
    // whether reading disturbed a field that is not registered.
    bool operator== (const Bits& other) const { return low == other.low && high == other.high && skipped == other.skipped; }
};

struct Colour
{
    std::uint8_t r {};
    std::uint8_t g {};
    std::uint8_t b {};

    bool operator== (const Colour&) const = default;
};

struct Leaf
{
    std::int16_t level {};
    Bits bits {};
    std::array<Colour, 2> colours {};

    bool operator== (const Leaf&) const = default;
};

/** Not trivially copyable, so a failed emplace leaves its variant empty of
    any value. */
struct Blob
{
    Blob() = default;
    // Declaring the copy constructor suppresses the implicit move constructor, so moving a Blob
    // copies its vector, which may throw. A variant therefore cannot count on building the new
    // Blob aside and moving it in without failure.
    Blob (const Blob& other)
        : data (other.data) {}
    Blob& operator= (const Blob&) = default;

    std::vector<std::byte> data;

    bool operator== (const Blob&) const = default;
};

struct Inner
{
    std::variant<std::monostate, Colour, Blob> choice;

    bool operator== (const Inner&) const = default;
};

using Payload = std::variant<std::monostate, Leaf, std::vector<std::byte>, Inner>;

struct Node
{
    std::uint32_t id {};
    Shade shade {};
    bool flag {};
    Payload payload {};
    std::vector<Leaf> leaves {};

    bool operator== (const Node&) const = default;
};

/** A variant whose alternative holds a member before a nested variant, so
    that probing it counts bytes before the nested variant fails. */
struct Tagged
{
    std::uint16_t tag {};
    Inner inner {};
};

struct TaggedHolder
{
    std::variant<std::monostate, Tagged> held;
};

// Passed to emplace for a Blob alternative, this throws while the new value is being made, after
// the variant has destroyed its old one. That is how valuelessInner gets a variant without a
// value.
struct ThrowsOnConversion
{
    operator Blob() const { throw std::runtime_error ("no blob"); }
};

using Bytes = std::vector<std::uint8_t>;

using byte_strings::bytes;
using byte_strings::cat;
} // namespace zikutest

namespace ziku
{
// C++ has no pointer to a bit-field member, so low and high are registered through generated
// accessors instead of the plain member pointers used by the other records. The member skipped is
// left out here, which keeps it out of the image.
template <>
struct Registration<zikutest::Bits>
{
    struct ZikuSerial
    {
        ZIKU_BITFIELD_ACCESSORS (zikutest::Bits, low)
        ZIKU_BITFIELD_ACCESSORS (zikutest::Bits, high)
    };
    using type = Register<ZIKU_BITFIELD (zikutest::Bits, ZikuSerial, low), ZIKU_BITFIELD (zikutest::Bits, ZikuSerial, high)>;
};

template <>
struct Registration<zikutest::Colour>
{
    using type = Register<&zikutest::Colour::r, &zikutest::Colour::g, &zikutest::Colour::b>;
};

template <>
struct Registration<zikutest::Leaf>
{
    using type = Register<&zikutest::Leaf::level, &zikutest::Leaf::bits, &zikutest::Leaf::colours>;
};

template <>
struct Registration<zikutest::Blob>
{
    using type = Register<&zikutest::Blob::data>;
};

template <>
struct Registration<zikutest::Inner>
{
    using type = Register<&zikutest::Inner::choice>;
};

template <>
struct Registration<zikutest::Tagged>
{
    using type = Register<&zikutest::Tagged::tag, &zikutest::Tagged::inner>;
};

template <>
struct Registration<zikutest::TaggedHolder>
{
    using type = Register<&zikutest::TaggedHolder::held>;
};

// The order of this list is the order of the bytes: id, shade, flag, payload, leaves. Swapping two
// entries changes the format and breaks sampleNodeImage as well as the hand-written images of the
// reader tests.
template <>
struct Registration<zikutest::Node>
{
    using type = Register<&zikutest::Node::id, &zikutest::Node::shade, &zikutest::Node::flag, &zikutest::Node::payload, &zikutest::Node::leaves>;
};
} // namespace ziku

namespace ziku_tests
{
using namespace zikutest;

// Returns the bytes the writer holds even when serialising failed, so a caller can check how far
// it got. With resultOut the caller judges the result itself; without it, an error or a count that
// differs from the writer's size fails the test.
template <typename T>
Bytes write (const T& value, ziku::Success* resultOut = nullptr)
{
    ziku::DefaultBinWriter writer;
    const auto result = ziku::serialize (value, writer);
    if (resultOut != nullptr)
        *resultOut = result;
    else
    {
        EXPECT_EQ (result.error, nullptr);
        EXPECT_EQ (result.count, writer.size());
    }
    return writer.buffer();
}

// Serialises into a probe, which yields a byte count and no image. Tests compare it with the size
// of the real image, because the size in front of a variant's value has to be known before that
// value is written.
template <typename T>
std::uint64_t probe (const T& value)
{
    ziku::DefaultBinProbe p;
    const auto result = ziku::serialize (value, p);
    EXPECT_EQ (result.error, nullptr);
    return result.count;
}

// Expects a complete read and checks that the reported count equals the reader's position. An
// out_of_range from a short image is not caught here, so it fails the calling test; readFailure is
// the helper for images that are meant to fail.
template <typename T>
T read (const Bytes& image, std::uint64_t* consumed = nullptr)
{
    T value = ziku::detail::makeFresh<T>();
    ziku::DefaultBinSpanReader reader (image.data(), image.size());
    const auto result = ziku::deserialize (value, reader);
    EXPECT_EQ (result.error, nullptr);
    EXPECT_EQ (result.count, reader.getPosition());
    if (consumed != nullptr)
        *consumed = result.count;
    return value;
}

// Gives the text of the out_of_range exception that reading a Node throws, or "no failure" when
// the read ends normally, which matches none of the expected texts. Exceptions of other types pass
// through and fail the test.
std::string readFailure (const Bytes& image)
{
    Node node;
    ziku::DefaultBinSpanReader reader (image.data(), image.size());
    try
    {
        ziku::deserialize (node, reader);
    }
    catch (const std::out_of_range& e)
    {
        return e.what();
    }
    return "no failure";
}

Leaf sampleLeaf()
{
    Leaf leaf;
    leaf.level = -2;
    leaf.bits.low = 7;
    leaf.bits.high = 15;
    leaf.colours = { Colour { 1, 2, 3 }, Colour { 4, 5, 6 } };
    return leaf;
}

// The level -2 is 0xFFFE, stored as FE FF. The two registered bit-fields follow with a byte each,
// 7 and 15, then the six colour bytes. The array has a fixed length, so no count precedes it, and
// the leaf takes 2 + 2 + 6 = 10 bytes.
const Bytes sampleLeafImage = bytes ({ 0xFE, 0xFF, 0x07, 0x0F, 1, 2, 3, 4, 5, 6 });

Node sampleNode()
{
    Node node;
    node.id = 0x01020304;
    // No enumerator has this value. Its two bytes differ, so the image shows their order: 0B, then
    // 0A.
    node.shade = static_cast<Shade> (0x0A0B);
    node.flag = true;
    node.payload = sampleLeaf();
    return node;
}

// Seven bytes for id, shade and flag, then payload index 1 and size 10, the leaf, and a leaves
// count of zero: 7 + 8 + 10 + 4 = 29 bytes. It must stay below sampleLeafImage, because
// namespace-scope objects of one source file are initialised in the order of their definitions.
const Bytes sampleNodeImage = cat ({ bytes ({ 0x04, 0x03, 0x02, 0x01, 0x0B, 0x0A, 0x01 }),
                                     bytes ({ 1, 0, 0, 0, 10, 0, 0, 0 }),
                                     sampleLeafImage,
                                     bytes ({ 0, 0, 0, 0 }) });

TEST (ZikuWriter, WritesScalarsLittleEndianAtTheirOwnWidth)
{
    EXPECT_EQ (write (std::uint64_t { 1 }), bytes ({ 1, 0, 0, 0, 0, 0, 0, 0 }));
    // Negative values are stored in two's complement: -90 becomes 256 - 90 = 166, which is 0xA6,
    // and -32768 becomes 0x8000 with its low byte first.
    EXPECT_EQ (write (std::int8_t { -90 }), bytes ({ 0xA6 }));
    EXPECT_EQ (write (std::int8_t { -1 }), bytes ({ 0xFF }));
    EXPECT_EQ (write (std::int16_t { -32768 }), bytes ({ 0x00, 0x80 }));
    EXPECT_EQ (write (std::uint32_t { 0xA1B2C3D4 }), bytes ({ 0xD4, 0xC3, 0xB2, 0xA1 }));
    EXPECT_EQ (write (static_cast<Shade> (0x0FFF)), bytes ({ 0xFF, 0x0F }));
    EXPECT_EQ (write (true), bytes ({ 1 }));
    EXPECT_EQ (write (std::byte { 0x5A }), bytes ({ 0x5A }));
}

TEST (ZikuWriter, WritesRecordMembersInRegistrationOrderWithSizedVariants)
{
    EXPECT_EQ (write (sampleLeaf()), sampleLeafImage);
    EXPECT_EQ (write (sampleNode()), sampleNodeImage);
    EXPECT_EQ (probe (sampleNode()), sampleNodeImage.size());
}

TEST (ZikuWriter, BitFieldsTakeOneByteEachWithoutLeakingIntoEachOther)
{
    // 7 fills all three bits of low. If the accessors took in neighbouring bits, the second byte
    // here, or the first byte in the opposite case below, would not be zero.
    Bits onlyLow;
    onlyLow.low = 7;
    EXPECT_EQ (write (onlyLow), bytes ({ 0x07, 0x00 }));

    Bits highAndSkipped;
    highAndSkipped.high = 15;
    highAndSkipped.skipped = 1;
    EXPECT_EQ (write (highAndSkipped), bytes ({ 0x00, 0x0F }));
}

TEST (ZikuWriter, EmptyAlternativesAndSequencesAreCountsOfZero)
{
    // An empty payload still takes eight bytes, four for the index and four for the size, while an
    // empty sequence is just its four-byte count. An empty Node is thus 7 + 8 + 4 = 19 zero bytes.
    EXPECT_EQ (write (Payload {}), bytes ({ 0, 0, 0, 0, 0, 0, 0, 0 }));
    EXPECT_EQ (write (std::vector<Leaf> {}), bytes ({ 0, 0, 0, 0 }));
    EXPECT_EQ (write (Node {}), bytes ({ 0, 0, 0, 0, 0, 0, 0, /* payload */ 0, 0, 0, 0, 0, 0, 0, 0, /* leaves */ 0, 0, 0, 0 }));
}

TEST (ZikuWriter, SizeInFrontOfNestedVariantsCountsTheirWholeValue)
{
    Inner inner;
    inner.choice.emplace<2>().data = { std::byte { 0xAA }, std::byte { 0xBB } };
    const Payload payload { inner };

    // payload: index 3, size 14 = inner index 4 + inner size 4 + blob (count 4 + 2 bytes)
    const auto expected = bytes ({ 3, 0, 0, 0, 14, 0, 0, 0, 2, 0, 0, 0, 6, 0, 0, 0, 2, 0, 0, 0, 0xAA, 0xBB });
    EXPECT_EQ (write (payload), expected);
    EXPECT_EQ (probe (payload), expected.size());

    // The size covers the sequence's own count too: 4 bytes of count and 1 byte of data make 5.
    const Payload rawBytes { std::vector<std::byte> { std::byte { 9 } } };
    EXPECT_EQ (write (rawBytes), bytes ({ 2, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 9 }));
}

TEST (ZikuWriter, ProbeCountsFixedSizeRecordsWithoutWalkingThem)
{
    // A leaf's size follows from its type alone: 2 for the level, 2 for the bit-fields and 2 * 3
    // for the colours. A Node holds a variant and a vector, whose sizes depend on their contents,
    // so it has no fixed size.
    static_assert (ziku::detail::fixedImageSize<Leaf>() == 10);
    static_assert (! ziku::detail::fixedImageSize<Node>().has_value());

    Node node = sampleNode();
    // Three fixed-size leaves add 30 bytes to the 29 of the sample node. The probe must arrive at
    // the same 59 as the writer.
    node.leaves.assign (3, sampleLeaf());
    EXPECT_EQ (probe (node), write (node).size());
}

// The failed emplace leaves choice valueless, and the exception ends here. A valueless variant
// stays valueless when it is copied or moved, so the state survives the return and the later
// assignment into a payload.
Inner valuelessInner()
{
    Inner inner;
    try
    {
        inner.choice.emplace<2> (ThrowsOnConversion {});
    }
    catch (const std::runtime_error&)
    {
    }
    return inner;
}

// The payload itself is valid and holds an Inner, so its index 3 is written. The size comes next
// and needs a probe of the Inner, where the nested index is variant_npos, too large for the
// four-byte field. Writing stops there with 7 + 4 = 11 bytes.
TEST (ZikuWriter, VariantWithoutValueFailsAfterTheOuterIndexWasWritten)
{
    const auto inner = valuelessInner();
    ASSERT_TRUE (inner.choice.valueless_by_exception());

    Node node = sampleNode();
    node.payload = inner;

    ziku::Success result;
    const auto written = write (node, &result);
    ASSERT_NE (result.error, nullptr);
    EXPECT_STREQ (result.error, "Variant index is too large to be serialized");
    // id, shade, flag and the payload's index; neither size nor value
    EXPECT_EQ (written, bytes ({ 0x04, 0x03, 0x02, 0x01, 0x0B, 0x0A, 0x01, 3, 0, 0, 0 }));
    EXPECT_EQ (result.count, written.size());

    ziku::DefaultBinProbe p;
    EXPECT_STREQ (ziku::serialize (node, p).error, "Variant index is too large to be serialized");
}

TEST (ZikuWriter, VariantWithoutValueIsInInvalidStateWhenItsIndexFitsTheIndexField)
{
    using WideProbe = ziku::BinProbe<ziku::forward_compatible_t, std::uint64_t>;
    // With a 64-bit index field variant_npos no longer counts as too large, so the separate check
    // for a variant without a value is the one that reports. The probe type is given the same
    // index width as the writer.
    ziku::BinWriter<ziku::forward_compatible_t, std::uint64_t, WideProbe, void> writer;

    const auto inner = valuelessInner();
    const auto result = ziku::serialize (inner, writer);
    EXPECT_STREQ (result.error, "Variant cannot be serialized because it is in invalid state");
    EXPECT_EQ (writer.size(), 0u);
}

TEST (ZikuWriter, FailedProbeOfAVariantValueCountsOnlyTheBytesWritten)
{
    // The probe counts the tag's two bytes before the nested variant fails;
    // none of them is written, so only the index counts.
    TaggedHolder holder;
    holder.held = Tagged { 0x0102, valuelessInner() };
    ASSERT_TRUE (std::get<1> (holder.held).inner.choice.valueless_by_exception());

    ziku::Success result;
    const auto written = write (holder, &result);
    EXPECT_STREQ (result.error, "Variant index is too large to be serialized");
    EXPECT_EQ (written, bytes ({ 1, 0, 0, 0 }));
    EXPECT_EQ (result.count, written.size());
}

TEST (ZikuReader, ReadsBackWhatTheWriterWrote)
{
    Node node = sampleNode();
    node.leaves = { sampleLeaf(), Leaf {} };
    EXPECT_EQ (read<Node> (write (node)), node);

    Node bytesNode;
    bytesNode.payload = std::vector<std::byte> { std::byte { 1 }, std::byte { 2 } };
    EXPECT_EQ (read<Node> (write (bytesNode)), bytesNode);

    Inner inner;
    inner.choice.emplace<1> (Colour { 7, 8, 9 });
    Node innerNode;
    innerNode.payload = inner;
    EXPECT_EQ (read<Node> (write (innerNode)), innerNode);

    EXPECT_EQ (read<Node> (write (Node {})), Node {});
}

TEST (ZikuReader, KeepsTheLowBitsOfABitFieldAndLeavesUnlistedFieldsAlone)
{
    // Reading 0xFF into three bits keeps 7 and into four bits keeps 15. The member skipped has no
    // byte in the image and stays at its initial zero.
    const auto bits = read<Bits> (bytes ({ 0xFF, 0xFF }));
    EXPECT_EQ (bits.low, 7);
    EXPECT_EQ (bits.high, 15);
    EXPECT_EQ (bits.skipped, 0);

    EXPECT_TRUE (read<bool> (bytes ({ 2 })));
    EXPECT_EQ (read<std::int16_t> (bytes ({ 0x00, 0x80 })), -32768);
}

TEST (ZikuReader, IgnoresBytesAfterTheValueAndCountsOnlyItsOwn)
{
    auto image = sampleNodeImage;
    image.push_back (0x42);
    image.push_back (0x43);

    std::uint64_t consumed = 0;
    EXPECT_EQ (read<Node> (image, &consumed), sampleNode());
    EXPECT_EQ (consumed, sampleNodeImage.size());
}

TEST (ZikuReader, SkipsAnUnknownAlternativeByItsSizeHint)
{
    // Index 9 is beyond the four alternatives of Payload, so its value cannot be interpreted. The
    // size 3 tells the reader to pass over the three EE bytes, after which the count of one leaf
    // is read from the right place.
    const auto image = cat ({ bytes ({ 1, 0, 0, 0, 2, 0, 1 }),
                              bytes ({ 9, 0, 0, 0, 3, 0, 0, 0, 0xEE, 0xEE, 0xEE }),
                              bytes ({ 1, 0, 0, 0 }),
                              sampleLeafImage });
    std::uint64_t consumed = 0;
    const auto target = read<Node> (image, &consumed);
    EXPECT_EQ (target.payload.index(), 0u);
    ASSERT_EQ (target.leaves.size(), 1u);
    EXPECT_EQ (target.leaves[0], sampleLeaf());
    EXPECT_EQ (consumed, image.size());

    // Starts behind the seven bytes of id, shade and flag and covers just the payload: 4 for the
    // index, 4 for the size and 3 skipped. The payload holds a leaf beforehand, so index 0
    // afterwards shows that the old value was dropped.
    ziku::DefaultBinSpanReader reader (image.data() + 7, 11);
    Payload payload = sampleLeaf();
    const auto result = ziku::deserialize (payload, reader);
    EXPECT_EQ (payload.index(), 0u);
    EXPECT_EQ (result.count, 11u);
}

TEST (ZikuReader, ReadsAKnownAlternativeByItsOwnMembersWhateverTheHintSays)
{
    // The leaf really takes 10 bytes, so each of these hints is wrong: none, too few, and more
    // than the image holds. The members still read correctly because the hint matters just for
    // unknown alternatives.
    for (int hint : { 0, 3, 200 })
    {
        const auto image = cat ({ bytes ({ 1, 0, 0, 0, 2, 0, 1 }),
                                  bytes ({ 1, 0, 0, 0, hint, 0, 0, 0 }),
                                  sampleLeafImage,
                                  bytes ({ 0, 0, 0, 0 }) });
        auto expected = sampleNode();
        expected.id = 1;
        expected.shade = static_cast<Shade> (2);
        EXPECT_EQ (read<Node> (image), expected) << "hint " << hint;
    }

    // index 0 with a non-zero hint skips nothing: the leaves count follows
    const auto emptyWithHint = bytes ({ 0, 0, 0, 0, 0, 0, 0, /* payload */ 0, 0, 0, 0, 5, 0, 0, 0, /* leaves */ 0, 0, 0, 0 });
    EXPECT_EQ (read<Node> (emptyWithHint), Node {});
}

TEST (ZikuReader, ShortReadsThrowOutOfRangeWithTheirTexts)
{
    Node node = sampleNode();
    node.leaves = { sampleLeaf() };
    const auto image = write (node);

    // The image has 39 bytes, and the cuts of 0 to 38 bytes fall inside every member, including
    // counts, index and size. The complete image is left out because reading it succeeds.
    for (std::size_t length = 0; length < image.size(); ++length)
        EXPECT_EQ (readFailure (Bytes (image.begin(), image.begin() + static_cast<std::ptrdiff_t> (length))),
                   "BinReader out of range read")
            << "cut at " << length;

    // unknown alternative whose hint reaches past the end
    EXPECT_EQ (readFailure (bytes ({ 1, 0, 0, 0, 2, 0, 1, 9, 0, 0, 0, 4, 0, 0, 0, 0xEE, 0xEE, 0xEE })),
               "BinReader skipHintAndValue out of range");

    // known alternative index and no hint
    EXPECT_EQ (readFailure (bytes ({ 1, 0, 0, 0, 2, 0, 1, 1, 0, 0, 0 })), "BinReader out of range read");
}

TEST (ZikuReader, CountTheRemainingBytesCannotHoldIsAShortRead)
{
    // 0xFFFFFFFF leaves of at least 10 bytes each, 20 bytes present
    auto image = cat ({ bytes ({ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF }), sampleLeafImage, sampleLeafImage });
    EXPECT_EQ (readFailure (image), "BinReader out of range read");

    // a byte sequence count one larger than the bytes present
    const auto shortBytes = bytes ({ 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 7, 0, 0, 0, 4, 0, 0, 0, 1, 2, 3 });
    EXPECT_EQ (readFailure (shortBytes), "BinReader out of range read");
}

TEST (ZikuReader, FailedReadKeepsCompletedMembersAndLeavesTheFailingOneUntouched)
{
    Node target;
    // Three leaves here against two in the source, so the size tells whether the failed read
    // replaced the vector.
    target.leaves = { Leaf {}, Leaf {}, Leaf {} };

    Node source = sampleNode();
    source.leaves = { sampleLeaf(), sampleLeaf() };
    auto image = write (source);
    // The missing byte belongs to the last leaf, so everything ahead of the leaves is complete and
    // gets stored before the exception.
    image.resize (image.size() - 1);

    ziku::DefaultBinSpanReader reader (image.data(), image.size());
    EXPECT_THROW (ziku::deserialize (target, reader), std::out_of_range);
    EXPECT_EQ (target.id, source.id);
    EXPECT_EQ (target.payload, source.payload);
    EXPECT_EQ (target.leaves.size(), 3u);
}
} // namespace ziku_tests
