/*
 * Exercises the descriptors that carry one named property in and out of a juce::ValueTree, where
 * the stored value may be text, an integer or a double. Numeric writes first convert to the
 * descriptor's value type and then clamp to its range; reads convert but do not clamp, so a
 * separate check tells whether a stored value is acceptable. The tests feed tables of inputs
 * through the common base class and compare results as signed 64-bit integers. The two node
 * helpers work on the property "value", so a descriptor used with them must carry that name.
 */
#include <tree/PropertyHolder.h>

#include <gtest/gtest.h>
#include <model/keyboard.h>
#include <model/scale.h>

#include <cstdint>
#include <limits>

namespace property_holder_tests
{
const juce::Identifier nodeType { "Node" };
const juce::Identifier valueName { "value" };

// The value keeps the type it arrives in, so "300" reaches a descriptor as text and juce::var
// (127) as an integer. Both forms have to lead to the same numeric handling.
juce::ValueTree nodeWith (const juce::var& value)
{
    juce::ValueTree node { nodeType };
    node.setProperty (valueName, value, nullptr);
    return node;
}

// Starts from a node without the property, so the result can only come from the descriptor's
// write. The raw property is read back directly, because reading through the descriptor would
// convert once more and could hide a wrongly stored value. A failed type check is recorded but
// does not stop the helper, which still returns the value.
juce::int64 storedAfterWriting (PropertyHolderBase& descriptor, juce::int64 value)
{
    juce::ValueTree node { nodeType };
    descriptor.setValueIntToTree (node, value, nullptr, false);
    EXPECT_TRUE (node.getProperty (valueName).isInt64()) << "numeric values are stored as 64-bit integers";
    return static_cast<juce::int64> (node.getProperty (valueName));
}

constexpr auto u64Max = std::numeric_limits<std::uint64_t>::max();

TEST (PropertyHolder, WritesNarrowBeforeTheyClamp)
{
    PropertyHolder<std::uint8_t> u8 { "value", 0, 127, "value" };
    PropertyHolder<std::int8_t> s8 { "value", -90, 90, "value" };
    PropertyHolder<bool> flag { "value", false, true, "value" };
    PropertyHolder<std::uint64_t> id { "value", 0, 4294967295ull, "value" };
    // The enum narrows through a 16-bit integer: 66036 - 65536 = 500, which lies within 419 to
    // 4095 and is stored as it is. Writing 0 needs no narrowing and is raised to 419.
    PropertyHolder<data_structure::v1::Scale::Name> scale { "value", data_structure::v1::Scale::Name (419), data_structure::v1::Scale::Name (4095), "value" };
    // Writing 256 must give 1, not the 0 that its low 8 bits would leave, so nonzero input behaves
    // here as it does for bool.
    PropertyHolder<data_structure::v1::Keyboard::MPEMasterChannel> master { "value", data_structure::v1::Keyboard::MPEMasterChannel (0), data_structure::v1::Keyboard::MPEMasterChannel (1), "value" };

    struct Case
    {
        // Held by reference, so the descriptor's own overrides run through the base class; the
        // descriptors must outlive the table.
        PropertyHolderBase& descriptor;
        juce::int64 written;
        juce::int64 stored;
    };

    // The order of the two steps shows in the results. For the unsigned byte, 300 wraps to 300 -
    // 256 = 44 and is then in range, while clamping first would have given 127. Likewise -1
    // becomes 255 and is cut to 127, and for the signed byte 200 becomes 200 - 256 = -56, inside
    // -90 to 90.
    const Case cases[] = {
        { u8, 200, 127 },
        { u8, 300, 44 },
        { u8, -1, 127 },
        { u8, 256, 0 },
        { s8, -100, -90 },
        { s8, 200, -56 },
        { flag, 5, 1 },
        { flag, 0, 0 },
        { id, 4294967296, 4294967295 },
        { scale, 0, 419 },
        { scale, 66036, 500 },
        { master, 2, 1 },
        { master, 256, 1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (storedAfterWriting (c.descriptor, c.written), c.stored) << "writing " << c.written;
}

TEST (PropertyHolder, ChecksAndReadsTheNarrowedValue)
{
    PropertyHolder<std::uint8_t> u8 { "value", 0, 127, "value" };
    PropertyHolder<std::int8_t> s8 { "value", -90, 90, "value" };
    PropertyHolder<bool> flag { "value", false, true, "value" };
    PropertyHolder<std::uint32_t> colour { "value", 0, 4294967295u, "value" };
    PropertyHolder<std::uint64_t> narrowId { "value", 0, 4294967295ull, "value" };
    PropertyHolder<std::uint64_t> fullId { "value", 0, u64Max, "value" };
    PropertyHolder<data_structure::v1::Keyboard::MPEMasterChannel> master { "value", data_structure::v1::Keyboard::MPEMasterChannel (0), data_structure::v1::Keyboard::MPEMasterChannel (1), "value" };

    struct Case
    {
        PropertyHolderBase& descriptor;
        juce::var stored;
        bool valid;
        juce::int64 read;
    };

    // Validity is judged on the converted value, and a rejected value is still read unclamped:
    // "128" fails the check yet reads as 128. Text is parsed up to the first character that is not
    // part of the number, so "  12abc" gives 12 and "abc" gives 0. A stored -1 is the largest
    // value of an unsigned type, which fits the full 32-bit range but exceeds the narrower 64-bit
    // descriptor's maximum; that descriptor still reads it back as -1.
    const Case cases[] = {
        { u8, "300", true, 44 },
        { u8, "128", false, 128 },
        { u8, "  12abc", true, 12 },
        { u8, "abc", true, 0 },
        { u8, juce::var (127), true, 127 },
        { s8, "-91", false, -91 },
        { s8, "200", true, -56 },
        { flag, juce::var (7), true, 1 },
        { flag, "0", true, 0 },
        { colour, juce::var ((juce::int64) -1), true, 4294967295 },
        { narrowId, "4294967296", false, 4294967296 },
        { narrowId, juce::var ((juce::int64) -1), false, -1 },
        { fullId, "18446744073709551615", true, -1 },
        { fullId, "-9223372036854775808", true, std::numeric_limits<juce::int64>::min() },
        { fullId, juce::var (1.0e30), true, std::numeric_limits<juce::int64>::max() },
        { master, "2", true, 1 },
    };

    for (const auto& c : cases)
    {
        const auto node = nodeWith (c.stored);
        EXPECT_EQ (c.descriptor.checkProperty (node), c.valid) << "value " << c.stored.toString();
        EXPECT_EQ (c.descriptor.getValueIntFromTree (node), c.read) << "value " << c.stored.toString();
    }
}

TEST (PropertyHolder, RangesWidenByTheirValueType)
{
    PropertyHolder<std::uint64_t> fullId { "value", 0, u64Max, "value" };
    PropertyHolder<std::uint32_t> colour { "value", 0, 4294967295u, "value" };
    PropertyHolder<std::int8_t> angle { "value", -90, 90, "value" };
    PropertyHolderString text { "value", "value" };

    // The unsigned 64-bit maximum has no signed counterpart, so its bits come back as -1. A caller
    // comparing against this limit as a signed number would find the maximum below the minimum.
    EXPECT_EQ (fullId.getMaxInt(), -1);
    EXPECT_EQ (fullId.getMinInt(), 0);
    EXPECT_EQ (colour.getMaxInt(), 4294967295);
    EXPECT_EQ (angle.getMinInt(), -90);
    EXPECT_EQ (text.getMinInt(), 0);
    EXPECT_EQ (text.getMaxInt(), 0);
}

TEST (PropertyHolder, AbsentPropertyFailsEveryDescriptorButTheOptionalOne)
{
    // The range spans the whole byte, so no stored value could fail the check and only absence
    // can.
    PropertyHolder<std::uint8_t> u8 { "value", 0, 255, "value" };
    PropertyHolder<bool> flag { "value", false, true, "value" };
    PropertyHolderString text { "value", "value" };
    OptionalPropertyHolder<bool> optional { "value", false, true, "value", true };
    const juce::ValueTree empty { nodeType };

    EXPECT_FALSE (u8.checkProperty (empty));
    EXPECT_FALSE (flag.checkProperty (empty));
    EXPECT_FALSE (text.checkProperty (empty));
    EXPECT_TRUE (optional.checkProperty (empty));

    EXPECT_EQ (u8.getValueIntFromTree (empty), 0);
    // The integer read ignores the configured default of true and gives 0 for an absent property;
    // only getValueOrDefault applies the default. A stored "0" still wins over it, as the next
    // assertions show.
    EXPECT_EQ (optional.getValueIntFromTree (empty), 0);

    EXPECT_TRUE (optional.getValueOrDefault (empty));
    EXPECT_FALSE (optional.getValueOrDefault (nodeWith ("0")));
    EXPECT_TRUE (optional.checkProperty (nodeWith ("5")));
}

// A setting whose field holds less than files may carry: validation takes
// the accepted range, everything else the field's, and a value beyond it is
// brought to the nearer end of the field's range rather than to its low bits.
TEST (PropertyHolder, FieldRangeDescriptorAcceptsMoreThanItOffers)
{
    // The first pair, 0 to 127, is the field's range and governs the reported limits and writes;
    // the second, 0 to 255, is what validation accepts.
    FieldRangePropertyHolder<std::uint8_t> intensity { "value", 0, 127, 0, 255, "value" };

    EXPECT_EQ (intensity.getMinInt(), 0);
    EXPECT_EQ (intensity.getMaxInt(), 127);
    EXPECT_EQ (storedAfterWriting (intensity, 200), 127);

    struct Case
    {
        juce::var stored;
        bool valid;
        bool outside;
        juce::int64 limited;
    };

    const Case cases[] = {
        { "200", true, true, 127 },
        { "128", true, true, 127 },
        { "127", true, false, 127 },
        { "0", true, false, 0 },
        { "300", true, false, 44 }, // read narrowed to 8 bits, as every descriptor reads it
    };

    for (const auto& c : cases)
    {
        // Not const, because limitToRange rewrites the stored value. The outside check must
        // therefore run before it, and the same check afterwards must be false. limitToRange
        // returns true only when the value had to be brought in: 128 becomes 127 and reports true,
        // while 127 is left alone and reports false.
        auto node = nodeWith (c.stored);
        EXPECT_EQ (intensity.checkProperty (node), c.valid) << c.stored.toString();
        EXPECT_EQ (intensity.liesOutsideRange (node), c.outside) << c.stored.toString();
        EXPECT_EQ (intensity.limitToRange (node), c.outside) << c.stored.toString();
        EXPECT_EQ (intensity.getValueIntFromTree (node), c.limited) << c.stored.toString();
        EXPECT_FALSE (intensity.liesOutsideRange (node)) << c.stored.toString();
    }

    const juce::ValueTree empty { nodeType };
    EXPECT_FALSE (intensity.checkProperty (empty));
    EXPECT_FALSE (intensity.limitToRange (empty));
    // Limiting must not create the property. ValueTree handles share their node, so a property
    // added through another handle would be visible here.
    EXPECT_FALSE (empty.hasProperty (valueName));
}

TEST (PropertyHolder, TextDescriptorOnlyRequiresPresence)
{
    PropertyHolderString text { "value", "layout name" };

    EXPECT_TRUE (text.checkProperty (nodeWith ("")));
    EXPECT_TRUE (text.checkProperty (nodeWith (42)));
    // Numeric access does not apply to text: even digits read as 0, and the integer write below
    // leaves "Keys" in place.
    EXPECT_EQ (text.getValueIntFromTree (nodeWith ("42")), 0);
    EXPECT_EQ (text.getDescription(), "layout name");

    auto node = nodeWith ("Keys");
    text.setValueIntToTree (node, 5, nullptr, false);
    EXPECT_EQ (node.getProperty (valueName).toString(), "Keys");
}

TEST (PropertyHolder, WritesGoThroughTheUndoManagerAndIgnoreInvalidNodes)
{
    PropertyHolder<std::uint8_t> u8 { "value", 0, 127, "value" };
    juce::UndoManager undo;
    auto node = nodeWith (juce::var ((juce::int64) 3));

    // The initial 3 was stored without an undo manager, so this transaction holds just the
    // descriptor's write, and one undo returns to 3.
    undo.beginNewTransaction();
    u8.setValueIntToTree (node, 100, &undo, false);
    EXPECT_EQ (u8.getValueIntFromTree (node), 100);
    undo.undo();
    EXPECT_EQ (u8.getValueIntFromTree (node), 3);

    u8.setToTree (node, 200, nullptr, false);
    EXPECT_EQ (u8.getValueIntFromTree (node), 127);

    // A default-constructed tree refers to no node. Writing must leave it invalid instead of
    // creating a node, and reading falls back to 0.
    juce::ValueTree invalid;
    u8.setValueIntToTree (invalid, 5, nullptr, false);
    EXPECT_FALSE (invalid.isValid());
    EXPECT_EQ (u8.getValueIntFromTree (invalid), 0);
}

TEST (PropertyHolder, CopiesKeepEveryField)
{
    PropertyHolder<std::uint8_t> original { "orientation", 0, 3, "Orientation" };
    // The copy is inspected through its getters alone, covering the name, both limits and the
    // description.
    auto copy = original;

    EXPECT_EQ (copy.getProperty(), juce::Identifier ("orientation"));
    EXPECT_EQ (copy.getMinInt(), 0);
    EXPECT_EQ (copy.getMaxInt(), 3);
    EXPECT_EQ (copy.getDescription(), "Orientation");

    PropertyHolder<std::uint8_t> unnamed { "", 0, 3, "nothing" };
    EXPECT_TRUE (unnamed.getProperty().isNull());
}
} // namespace property_holder_tests
