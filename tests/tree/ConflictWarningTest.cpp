/*
 * Checks the warning text for MIDI controllers and CV outputs that the edited element shares. Each
 * test fills a layout tally and the element's own tally, then compares the returned flag, the text
 * or both. An entry is listed when the element uses it and the layout total is above one, even if
 * all the uses are the element's own.
 */
#include <tree/midi_panel_helper.h>

#include <gtest/gtest.h>

#include <string>

namespace conflict_warning_tests
{
using cv_helpers::CVCount;
using midi_channel_helpers::CCCountPerChannel;

TEST (CCConflictWarning, ListsEveryNumberTheElementSharesUnderOneHeader)
{
    CCCountPerChannel total, element;

    // Indexes are channel, then controller. Channels are printed from 1 and controllers unchanged,
    // so this entry reads Channel2, CC74.
    total[1][74] = 3; // shared: warns with the layout's count
    element[1][74] = 1;
    total[15][0] = 2; // the element's two gestures on one number
    element[15][0] = 2;
    total[0][127] = 2;
    element[0][127] = 1;
    total[2][5] = 1; // the element is the only user
    element[2][5] = 1;
    total[3][6] = 3; // others clash, the element does not use it

    // The warning is appended, so text already in the string must survive.
    std::string text = "before\n";
    EXPECT_TRUE (midi_panel_helper::multipleCCUsedPerChannel (total, element, text));
    EXPECT_EQ (text,
               "before\n"
               "Warning! Some CC are used simultaneously:\n"
               "\t\tChannel1: CC127 used 2 times\n"
               "\t\tChannel2: CC74 used 3 times\n"
               "\t\tChannel16: CC0 used 2 times\n");
}

TEST (CCConflictWarning, NoConflictLeavesTheTextAlone)
{
    CCCountPerChannel total, element;
    total[2][5] = 1;
    element[2][5] = 1;
    total[3][6] = 3;

    std::string text = "kept";
    EXPECT_FALSE (midi_panel_helper::multipleCCUsedPerChannel (total, element, text));
    EXPECT_EQ (text, "kept");
}

TEST (CVConflictWarning, ListsEveryOutputTheElementSharesUnderOneHeader)
{
    CVCount element, total;
    element[0] = 1;
    total[0] = 4;
    element[2] = 1;
    total[2] = 2;
    element[23] = 2;
    total[23] = 2;
    element[5] = 1; // only user
    total[5] = 1;
    total[6] = 3; // not the element's

    std::string text;
    // The element's tally comes first here, the reverse of the CC call; both have the same type,
    // so swapped arguments would still compile.
    EXPECT_TRUE (midi_panel_helper::multipleCVUsedPerLayout (element, total, text));
    EXPECT_EQ (text,
               "Warning! Some CV are used simultaneously:\n"
               "\t\tCV1 is used 4 times\n"
               "\t\tCV3 is used 2 times\n"
               "\t\tCV24 is used 2 times\n");
}
} // namespace conflict_warning_tests
