/*
 * Checks how MIDI controller use is tallied per channel and how the least used controller numbers
 * are then chosen. Counts are built up from single grid elements and keyboards, through layouts,
 * to a whole project, and the selection ranks its candidates by those project counts. The
 * controller table underlies this by marking the reserved numbers that may not be offered.
 * Expected tallies are compared as whole tables, so a stray count on another channel or number
 * fails a test as surely as a missing one.
 */
#include "support/SampleRecords.h"

#include <tree/midi_channel_helpers.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace resource_counting_tests
{
using namespace data_structure;
using namespace samples;
using midi_channel_helpers::CCCountPerChannel;
using midi_channel_helpers::CCKind;
using midi_channel_helpers::kCCTable;

struct Use
{
    int channel;
    int number;
    int count;
};

// Builds an expected table from its nonzero entries. Channels are zero-based, 0 to 15, and numbers
// run from 0 to 127; nothing here checks either. Entries are assigned, not added, so listing the
// same channel and number twice keeps only the last count.
CCCountPerChannel countsOf (std::initializer_list<Use> uses)
{
    CCCountPerChannel counts;
    for (const auto& use : uses)
        counts[static_cast<std::size_t> (use.channel)][static_cast<std::size_t> (use.number)] = static_cast<std::uint16_t> (use.count);
    return counts;
}

std::vector<int> leastUsed (const v6::Project& project, std::uint8_t channel, std::size_t n, std::vector<std::uint8_t> exclude = {})
{
    // The size of this buffer is the number of controllers requested. The filler 0xEE is 238,
    // above the highest controller number 127, so a slot that was not written can be told from a
    // result.
    std::vector<std::uint8_t> out (n, 0xEE);
    midi_channel_helpers::GetNLeastUsedCCInChannel (project, channel, out, exclude);
    // Widened to int so that a failed comparison prints numbers instead of characters.
    return { out.begin(), out.end() };
}

TEST (CCTable, KindsFollowTheNamesAndTheReservedList)
{
    const std::set<int> reserved { 0, 6, 96, 97, 100, 101, 120, 121, 122, 123, 124, 125, 126, 127 };
    int numUndefined = 0, numDefined = 0, numReserved = 0;

    for (int i = 0; i < 128; ++i)
    {
        const auto& row = kCCTable[static_cast<std::size_t> (i)];
        const std::string name = row.name;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test covering all the numbered general purpose controllers.
        const bool undefinedByName = name == "Undefined" || name.rfind ("General Purpose Controller #", 0) == 0;

        // Each row must sit at the index equal to its number, which is what lets the table be
        // indexed by controller number.
        EXPECT_EQ (row.number, i);
        // The reserved list is consulted before the name, so a number on it must be of the
        // reserved kind whatever it is called.
        if (reserved.count (i) != 0)
            EXPECT_EQ (row.kind, CCKind::reserved) << i;
        else if (undefinedByName)
            EXPECT_EQ (row.kind, CCKind::undefined) << i;
        else
            EXPECT_EQ (row.kind, CCKind::defined) << i;

        numUndefined += row.kind == CCKind::undefined;
        numDefined += row.kind == CCKind::defined;
        numReserved += row.kind == CCKind::reserved;
    }

    // The three kinds partition the table: 14 + 48 + 66 = 128. The 48 undefined and 66 defined
    // numbers together form the 114 candidates on which the selection tests below rely.
    EXPECT_EQ (numReserved, 14);
    EXPECT_EQ (numUndefined, 48);
    EXPECT_EQ (numDefined, 66);

    EXPECT_STREQ (kCCTable[19].name, "General Purpose Controller #4");
    EXPECT_STREQ (kCCTable[45].name, "LSB for value 13");
    EXPECT_STREQ (kCCTable[74].name, "Sound Controller 5 (default: Brightness)");
    EXPECT_STREQ (kCCTable[83].name, "General Purpose Controller #8");
    EXPECT_STREQ (kCCTable[94].name, "Effects 4 Depth (formerly Celeste (Detune) Depth)");
    EXPECT_STREQ (kCCTable[120].name, "Reserved for Channel Mode Messages");
}

TEST (CCCounting, GridElementsCountTheirEnabledControllersOnTheirChannel)
{
    // Has a kind, but one that sends notes, so it must add nothing on any channel.
    v6::GridElement::ButtonAttributes noteButton;
    noteButton.attributes = v4::GridElement::ButtonAttributes::ButtonNoteAttributes {};

    v4::GridElement::Fader1DAttributes fader1D;
    fader1D.midiChannel = 2;
    fader1D.pressureCC.controller = on (11);
    // Same number as the pressure gesture. Fader gestures are counted separately, so number 11 is
    // expected twice.
    fader1D.yAbsoluteCC.controller = on (11);

    v4::GridElement::Fader2DAttributes fader2D;
    fader2D.midiChannel = 5;
    fader2D.pressureCC.controller = off (20);
    fader2D.xAbsoluteCC.controller = on (21);
    fader2D.yAbsoluteCC.controller = on (22);

    auto keyWithAllGestures = makeKeyAttributes (0x1F);
    keyWithAllGestures.pressureCC.controller = on (70);
    keyWithAllGestures.xAbsoluteCC.controller = on (71);
    keyWithAllGestures.yAbsoluteCC.controller = on (72);
    keyWithAllGestures.xRelativeCC.controller = on (73);
    // Shares 73 with the other relative gesture, giving a count of 2 there against 1 for each of
    // the three remaining numbers.
    keyWithAllGestures.yRelativeCC.controller = on (73);

    // Only the channel is set and no kind is chosen, so there is no controller to count.
    v6::GridElement::ButtonAttributes ccButtonWithoutKind;
    ccButtonWithoutKind.midiChannel = 0;

    // Keys and buttons treat a shared number differently. Two key gestures on number 1 count as 2,
    // but a button whose ON and OFF both use 64 counts as 1. That merging applies only when both
    // are enabled: with ON disabled on 65 and OFF enabled on 65, the OFF controller still counts
    // once. The channel is the low four bits of the key's channel byte, so 0xA3 counts on channel
    // index 3.
    const std::vector<std::tuple<std::string, v6::GridElement, CCCountPerChannel>> cases {
        { "key, two gestures on one number", makeKey (0x00, on (1), on (1)), countsOf ({ { 0, 1, 2 } }) },
        { "key, one of them disabled", makeKey (0x00, on (1), off (1)), countsOf ({ { 0, 1, 1 } }) },
        { "key, group bits ignored", makeKey (0xA3, on (5), off (6)), countsOf ({ { 3, 5, 1 } }) },
        { "key, all five gestures", makeElement (keyWithAllGestures), countsOf ({ { 15, 70, 1 }, { 15, 71, 1 }, { 15, 72, 1 }, { 15, 73, 2 } }) },
        { "button, ON and OFF on one number", makeCCButton (4, on (64), on (64)), countsOf ({ { 4, 64, 1 } }) },
        { "button, ON and OFF apart", makeCCButton (4, on (64), on (65)), countsOf ({ { 4, 64, 1 }, { 4, 65, 1 } }) },
        { "button, ON disabled", makeCCButton (4, off (64), on (65)), countsOf ({ { 4, 65, 1 } }) },
        { "button, ON disabled on the OFF number", makeCCButton (4, off (65), on (65)), countsOf ({ { 4, 65, 1 } }) },
        { "button, both disabled", makeCCButton (4, off (64), off (65)), countsOf ({}) },
        { "button of the note kind", makeElement (noteButton), countsOf ({}) },
        { "button without a kind", makeElement (ccButtonWithoutKind), countsOf ({}) },
        { "1D fader", makeElement (fader1D), countsOf ({ { 2, 11, 2 } }) },
        { "2D fader", makeElement (fader2D), countsOf ({ { 5, 21, 1 }, { 5, 22, 1 } }) },
        { "API zone", makeAPIZone (3), countsOf ({}) },
        { "Ableton grid", makeElement (v1::GridElement::AbletonLaunchPadAttributes {}), countsOf ({}) },
        { "sequencer", makeElement (v4::GridElement::SequencerAttributes {}), countsOf ({}) },
        { "empty element", v6::GridElement {}, countsOf ({}) },
    };

    for (const auto& [name, element, expected] : cases)
        EXPECT_EQ (midi_channel_helpers::details::CountCCFromOneGridElement (element), expected) << name;
}

TEST (CCCounting, KeyboardsCountTheirKeyGesturesWhateverTheirKind)
{
    v6::Keyboard keyboard;
    // The low four bits of 0x23 select channel index 3, where both enabled gestures are expected;
    // the disabled number 3 must not appear.
    keyboard.keyAttributes = makeKeyAttributes (0x23);
    keyboard.keyAttributes.pressureCC.controller = on (74);
    keyboard.keyAttributes.yRelativeCC.controller = on (2);
    keyboard.keyAttributes.xAbsoluteCC.controller = off (3);
    const auto expected = countsOf ({ { 3, 74, 1 }, { 3, 2, 1 } });

    // Value-initialised, so the first entry keeps the variant's first alternative while the other
    // four are replaced below. The gesture settings live outside the variant, so switching the
    // kind must leave the counts unchanged.
    std::vector<v6::Keyboard::Attributes> kinds (5);
    kinds[1].emplace<1> (v4::Scale {}, 5, 2, 1, 1);
    kinds[2].emplace<2> (v4::Scale {}, 5, 2, 1, 1);
    kinds[3].emplace<3> (v4::Scale {}, 5, 2, 1, 1);
    kinds[4].emplace<4> (v4::Scale {}, 5, 2, 1, 1);

    for (auto& kind : kinds)
    {
        keyboard.attributes = kind;
        EXPECT_EQ (midi_channel_helpers::details::CountCCFromOneKeyboard (keyboard), expected) << kind.index();
    }
}

TEST (CCCounting, KeyboardWhoseKindHoldsNoValueStillCounts)
{
    // Throws while the new alternative is being constructed, by which time the variant may already
    // have destroyed its old value. That is how it can end up holding nothing.
    struct FailingConversion
    {
        operator v6::Keyboard::ChromaKeyboardAttributes() const { throw std::runtime_error ("no"); }
    };

    v6::Keyboard keyboard;
    keyboard.attributes.emplace<2> (v4::Scale {}, 5, 2, 1, 1);
    keyboard.keyAttributes = makeKeyAttributes (0x01);
    keyboard.keyAttributes.pressureCC.controller = on (9);

    EXPECT_THROW (keyboard.attributes.emplace<1> (FailingConversion {}), std::runtime_error);
    // A library may build the new value aside first and so keep the old one, in which case the
    // state under test cannot be reached. The skip leaves the test at this point.
    if (! keyboard.attributes.valueless_by_exception())
        GTEST_SKIP() << "this standard library never leaves the keyboard kind valueless";

    // Visiting an empty variant with std::visit would throw std::bad_variant_access, so the count
    // has to depend on the key attributes alone.
    EXPECT_EQ (midi_channel_helpers::details::CountCCFromOneKeyboard (keyboard), countsOf ({ { 1, 9, 1 } }));
}

TEST (CCCounting, ProjectSumsLayoutsAndSkipsEmptyRecordsAndFootswitches)
{
    v6::Keyboard keyboard;
    keyboard.keyAttributes = makeKeyAttributes (0x00);
    keyboard.keyAttributes.pressureCC.controller = on (1);

    v4::Footswitch::FootswitchExpressionPedalAttributes pedal;
    // Number 7 is also used by the button in the same layout, and the expected total for that
    // number is covered by the button alone.
    pedal.pressureCC.controller = on (7);
    v4::GridElement::ButtonAttributes::ButtonControlChangeAttributes ccPedal {};
    ccPedal.controller_A = 7;

    auto counted = makeLayout ({ makeKey (0x00, on (1), off (0)), makeCCButton (1, on (7), on (8)) },
                               { keyboard },
                               { makeFootswitch (pedal), makeFootswitch (ccPedal) });

    // Its key would add 2 to number 1 on the first channel if it were counted. The same holds for
    // the layout without a version, so either one slipping through would raise the expected 4.
    auto noIdentifier = makeLayout ({ makeKey (0x00, on (1), on (1)) });
    noIdentifier.uniqueID = kAllOnes;
    auto noVersion = makeLayout ({ makeKey (0x00, on (1), on (1)) });
    noVersion.version = v1::Version::empty();

    // The valid layout appears twice and is counted twice. Each copy gives number 1 one use from
    // its key and one from its keyboard, so 2 x 2 = 4, and the button's 7 and 8 reach 2 each. The
    // record without an identifier sits between the copies, so skipping it must not end the walk.
    const auto project = makeProject ({ counted, noIdentifier, counted, noVersion });
    EXPECT_EQ (midi_channel_helpers::CountCCFromProject (project),
               countsOf ({ { 0, 1, 4 }, { 1, 7, 2 }, { 1, 8, 2 } }));

    auto projectWithoutIdentifier = project;
    projectWithoutIdentifier.uniqueID = kAllOnes;
    // An absent project identifier or version empties the whole result, even though the layouts
    // inside are unchanged and would count by themselves.
    EXPECT_EQ (midi_channel_helpers::CountCCFromProject (projectWithoutIdentifier), CCCountPerChannel {});

    auto projectWithoutVersion = project;
    projectWithoutVersion.version = v1::Version::empty();
    EXPECT_EQ (midi_channel_helpers::CountCCFromProject (projectWithoutVersion), CCCountPerChannel {});
}

TEST (CCCounting, SumWrapsEachCounterAtSixteenBits)
{
    // Addition works per counter modulo 65536: 65535 + 2 = 65537, which leaves 1, while the other
    // entry is a plain 3 + 4 = 7. Neither saturation nor a carry into a neighbouring counter is
    // allowed.
    const auto sum = countsOf ({ { 15, 127, 65535 }, { 0, 0, 3 } }) + countsOf ({ { 15, 127, 2 }, { 0, 0, 4 } });
    EXPECT_EQ (sum, countsOf ({ { 15, 127, 1 }, { 0, 0, 7 } }));
}

TEST (CCLeastUsed, PicksByCountThenNumberAfterExclusions)
{
    // Channel index 0: number 1 used once, 2 twice; channel index 1 busy on 3 to 5.
    const auto project = makeProject ({ makeLayout ({ makeKey (0x00, on (1), on (2)),
                                                      makeKey (0x00, off (1), on (2)),
                                                      makeKey (0x01, on (3), on (4)),
                                                      makeKey (0x01, on (5), off (0)) }) });
    const auto unused = makeProject ({ makeLayout() });

    struct Case
    {
        const char* name;
        // Refers to one of the two projects above, which must outlive the table.
        const v6::Project& project;
        std::uint8_t channel;
        std::size_t n;
        std::vector<std::uint8_t> exclude;
        std::vector<int> expected;
    };

    // An exclusion takes one use off a number's count; it does not remove the number from the
    // candidates. Number 2 starts at 2, so listing it twice brings it to 0 and it leads the result
    // as 2, 3, 4. Excluding an unused number leaves its count at 0 instead of wrapping to a large
    // value, so 3 stays in its place. On the busy channel 3 to 5 are used and 6 is reserved, which
    // makes 7 the third choice.
    const std::vector<Case> cases {
        { "nothing used, first channel", unused, 0, 5, {}, { 1, 2, 3, 4, 5 } },
        { "nothing used, last channel", unused, 15, 5, {}, { 1, 2, 3, 4, 5 } },
        { "reserved 0 and 6 skipped", unused, 0, 7, {}, { 1, 2, 3, 4, 5, 7, 8 } },
        { "used numbers last", project, 0, 3, {}, { 3, 4, 5 } },
        { "used numbers order by count", project, 0, 114, {}, {} },
        { "own number excluded twice", project, 0, 3, { 2, 2 }, { 2, 3, 4 } },
        { "own number excluded once", project, 0, 3, { 1 }, { 1, 3, 4 } },
        { "exclusion of a free number stays at zero", unused, 0, 3, { 3 }, { 1, 2, 3 } },
        { "exclusion above 127 ignored", unused, 0, 3, { 200, 255 }, { 1, 2, 3 } },
        { "other channels do not matter", project, 2, 3, {}, { 1, 2, 3 } },
        { "busy channel", project, 1, 3, {}, { 1, 2, 7 } },
        { "n = 0 writes nothing", project, 0, 0, {}, {} },
    };

    for (const auto& c : cases)
    {
        const auto result = leastUsed (c.project, c.channel, c.n, c.exclude);
        // Asking for all 114 candidates is checked at its tail only, so that case leaves its
        // expected list empty. Two numbers are in use, so the 112 unused ones fill positions 0 to
        // 111 and end at 119, the highest number below the reserved block from 120.
        if (c.n == 114)
        {
            // Every free number comes before 1, and 1 before 2.
            EXPECT_EQ (result[111], 127 - 8) << c.name;
            EXPECT_EQ (result[112], 1) << c.name;
            EXPECT_EQ (result[113], 2) << c.name;
        }
        else
        {
            EXPECT_EQ (result, c.expected) << c.name;
        }
    }
}

TEST (CCLeastUsed, NeverReturnsReservedNumbersAndWritesNoMoreThanTheCandidates)
{
    const auto project = makeProject ({ makeLayout() });
    // Requests six more than the 114 numbers available, so the tail of the buffer has nothing to
    // receive.
    const auto result = leastUsed (project, 9, 120);

    const std::set<int> reserved { 0, 6, 96, 97, 100, 101, 120, 121, 122, 123, 124, 125, 126, 127 };
    std::set<int> seen;
    for (std::size_t i = 0; i < 114; ++i)
    {
        EXPECT_EQ (reserved.count (result[i]), 0u) << result[i];
        seen.insert (result[i]);
    }
    // The set drops duplicates, so a size of 114 proves that each candidate was returned exactly
    // once.
    EXPECT_EQ (seen.size(), 114u);

    for (std::size_t i = 114; i < 120; ++i)
        EXPECT_EQ (result[i], 0xEE) << "position " << i << " must stay untouched";
}

TEST (CCLeastUsed, ChannelAbove15FailsWithoutWriting)
{
    const auto project = makeProject ({ makeLayout() });
    // The function is called directly here because the helper's buffer would be lost when the
    // exception leaves it, and the contents must be inspected afterwards.
    std::vector<std::uint8_t> out (3, 0xEE);

    try
    {
        // Channels are zero-based, so 16 is the first value out of range.
        midi_channel_helpers::GetNLeastUsedCCInChannel (project, 16, out, {});
        FAIL() << "expected std::out_of_range";
    }
    catch (const std::out_of_range& e)
    {
        // Both the exception type and its exact message are checked; an exception of another type
        // would not be caught here and would fail the test.
        EXPECT_STREQ (e.what(), "invalid channel");
    }

    // The channel must be rejected before any output is written, so a caller's buffer keeps its
    // previous contents on failure.
    EXPECT_EQ (out, std::vector<std::uint8_t> (3, 0xEE));
}
} // namespace resource_counting_tests
