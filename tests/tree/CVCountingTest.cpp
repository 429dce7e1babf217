/*
 * Checks how control-voltage outputs are tallied for one grid element, one footswitch and a whole
 * layout, and how the least used output is then chosen. Small builders make elements with given
 * outputs, enabled through cvOn or disabled through cvOff, and cvCountOf writes the expected tally
 * as a short list. Keys and footswitch notes claim consecutive outputs from a starting one, while
 * faders, pedals and CV buttons count at the outputs they name.
 */
#include "support/SampleRecords.h"

#include <tree/cv_helpers.h>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace cv_counting_tests
{
using namespace data_structure;
using namespace samples;
using cv_helpers::CVCount;

using ButtonNote = v4::GridElement::ButtonAttributes::ButtonNoteAttributes;
using ButtonCV = v4::GridElement::ButtonAttributes::ButtonControlVoltageAttributes;
using ButtonCC = v4::GridElement::ButtonAttributes::ButtonControlChangeAttributes;
using Pedal = v4::Footswitch::FootswitchExpressionPedalAttributes;

// Outputs left out of the list are expected to have no uses, so comparing whole tallies also
// catches a count on the wrong output.
CVCount cvCountOf (std::map<int, int> uses)
{
    CVCount count;
    for (const auto& [output, n] : uses)
        count[static_cast<std::size_t> (output)] = static_cast<std::uint16_t> (n);
    return count;
}

// Gate and pitch are switched separately from the output's own enable, so a note can have an
// enabled output and still claim nothing.
v4::CVNote cvNote (v4::CVOutput output, bool gate, bool pitch)
{
    v4::CVNote note;
    note.output = output;
    note.gateEnable = gate ? 1 : 0;
    note.note1vPerOctEnable = pitch ? 1 : 0;
    return note;
}

/** A key whose CV note is given and whose first numGestures gesture CVs are
    enabled on output 20 (an index the run must not read). */
v6::GridElement makeCVKey (v4::CVNote note, int numGestures)
{
    auto key = makeKeyAttributes (0);
    key.keyCV.cvNote = note;

    // The order decides which gestures are switched on: numGestures 3 enables velocity, pressure
    // and absolute X. The value must not exceed 6, the length of this array.
    v4::CVOutput* gestures[] = { &key.keyCV.velocityCV.continuous.output,
                                 &key.keyCV.pressureCV.continuous.output,
                                 &key.keyCV.xAbsoluteCV.continuous.output,
                                 &key.keyCV.yAbsoluteCV.continuous.output,
                                 &key.keyCV.xRelativeCV.continuous.output,
                                 &key.keyCV.yRelativeCV.continuous.output };
    // All six are switched off first, so the number enabled depends on numGestures alone, whatever
    // makeKeyAttributes has set.
    for (auto* output : gestures)
        *output = cvOff (20);
    for (int i = 0; i < numGestures; ++i)
        *gestures[i] = cvOn (20);

    return makeElement (key);
}

// Passing {} gives a default-constructed kind, which the table uses for the button without one.
v6::GridElement makeButton (v6::GridElement::ButtonAttributes::Attributes kind)
{
    v6::GridElement::ButtonAttributes button;
    button.attributes = std::move (kind);
    return makeElement (button);
}

// Adds exactly one use of an enabled output, so the least-used test can stack these buttons to
// shape a layout's tally.
v6::GridElement makeCVButton (v4::CVOutput output)
{
    return makeButton (ButtonCV { v4::CVOnOff { output, 1, 0 } });
}

// The two signals are counted separately even on the same output: 3 and 3 give two uses of output
// 3.
v6::GridElement makeFader1D (v4::CVOutput yAbsolute, v4::CVOutput pressure)
{
    v4::GridElement::Fader1DAttributes fader;
    fader.yAbsoluteCV.continuous.output = yAbsolute;
    fader.pressureCV.continuous.output = pressure;
    return makeElement (fader);
}

// The three outputs need not be adjacent; 0, 1 and 23 count once each.
v6::GridElement makeFader2D (v4::CVOutput xAbsolute, v4::CVOutput yAbsolute, v4::CVOutput pressure)
{
    v4::GridElement::Fader2DAttributes fader;
    fader.xAbsoluteCV.continuous.output = xAbsolute;
    fader.yAbsoluteCV.continuous.output = yAbsolute;
    fader.pressureCV.continuous.output = pressure;
    return makeElement (fader);
}

// The controller is switched on in every pedal, so the case with its CV disabled also shows that
// an active CC adds nothing to the CV tally.
Pedal makePedal (v4::CVOutput pressureCV)
{
    Pedal pedal;
    pedal.pressureCC.controller = on (11);
    pedal.pressureCV.continuous.output = pressureCV;
    return pedal;
}

TEST (CVCounting, GridElementsCountRunsAndSingleOutputs)
{
    // A key takes one output per active signal, counted up from the note output. From 5, gate,
    // pitch and three gestures take 5 to 9. From 22, four signals would need 22 to 25, so the run
    // stops at 23, the last output; a start at 30 counts nothing and does not throw. A disabled
    // note output drops the whole run, even with six gestures enabled.
    const std::vector<std::tuple<std::string, v6::GridElement, CVCount>> cases {
        { "key: gate, pitch and three gestures run from the note output", makeCVKey (cvNote (cvOn (5), true, true), 3), cvCountOf ({ { 5, 1 }, { 6, 1 }, { 7, 1 }, { 8, 1 }, { 9, 1 } }) },
        { "key: run cut at the last output", makeCVKey (cvNote (cvOn (22), true, true), 2), cvCountOf ({ { 22, 1 }, { 23, 1 } }) },
        { "key: gestures alone", makeCVKey (cvNote (cvOn (0), false, false), 2), cvCountOf ({ { 0, 1 }, { 1, 1 } }) },
        { "key: note enabled but no signal", makeCVKey (cvNote (cvOn (4), false, false), 0), cvCountOf ({}) },
        { "key: note output disabled", makeCVKey (cvNote (cvOff (4), true, true), 6), cvCountOf ({}) },
        { "key: run starting past the last output", makeCVKey (cvNote (cvOn (30), true, true), 1), cvCountOf ({}) },
        { "note button, gate only", makeButton (ButtonNote { {}, cvNote (cvOn (9), true, false) }), cvCountOf ({ { 9, 1 } }) },
        { "note button, gate and pitch", makeButton (ButtonNote { {}, cvNote (cvOn (23), true, true) }), cvCountOf ({ { 23, 1 } }) },
        { "CV button", makeCVButton (cvOn (12)), cvCountOf ({ { 12, 1 } }) },
        { "CV button, disabled", makeCVButton (cvOff (12)), cvCountOf ({}) },
        { "CC button", makeButton (ButtonCC {}), cvCountOf ({}) },
        { "button without a kind", makeButton ({}), cvCountOf ({}) },
        { "1D fader", makeFader1D (cvOn (3), cvOn (3)), cvCountOf ({ { 3, 2 } }) },
        { "1D fader, one disabled", makeFader1D (cvOff (3), cvOn (4)), cvCountOf ({ { 4, 1 } }) },
        { "2D fader", makeFader2D (cvOn (0), cvOn (1), cvOn (23)), cvCountOf ({ { 0, 1 }, { 1, 1 }, { 23, 1 } }) },
        { "API zone", makeAPIZone (2), cvCountOf ({}) },
        { "sequencer", makeElement (v4::GridElement::SequencerAttributes {}), cvCountOf ({}) },
        { "empty element", v6::GridElement {}, cvCountOf ({}) },
    };

    for (const auto& [name, element, expected] : cases)
        EXPECT_EQ (cv_helpers::cv_details::CountCVFromOneGridElement (element), expected) << name;
}

TEST (CVCounting, FootswitchesCountByKind)
{
    // Gate and pitch take two adjacent outputs, here 7 and 8, and gate alone takes just the first.
    const std::vector<std::tuple<std::string, v6::Footswitch::Attributes, CVCount>> cases {
        { "note, gate and pitch", ButtonNote { {}, cvNote (cvOn (7), true, true) }, cvCountOf ({ { 7, 1 }, { 8, 1 } }) },
        { "note, gate only", ButtonNote { {}, cvNote (cvOn (7), true, false) }, cvCountOf ({ { 7, 1 } }) },
        { "control voltage", ButtonCV { v4::CVOnOff { cvOn (2), 0, 1 } }, cvCountOf ({ { 2, 1 } }) },
        { "expression pedal", makePedal (cvOn (15)), cvCountOf ({ { 15, 1 } }) },
        { "expression pedal, CV disabled", makePedal (cvOff (15)), cvCountOf ({}) },
        { "control change", ButtonCC {}, cvCountOf ({}) },
        { "disabled", std::monostate {}, cvCountOf ({}) },
    };

    for (const auto& [name, attributes, expected] : cases)
    {
        v6::Footswitch footswitch;
        footswitch.attributes = attributes;
        EXPECT_EQ (cv_helpers::cv_details::countCVFromFootswicth (footswitch), expected) << name;
    }
}

TEST (CVCounting, LayoutSumsGridElementsAndFootswitchesButNotKeyboards)
{
    // This keyboard's note and pressure are enabled from output 3, which the faders also use, so
    // counting it would raise outputs 3 and 4 above the expected 2.
    v6::Keyboard keyboard;
    keyboard.keyAttributes.keyCV.cvNote = cvNote (cvOn (3), true, true);
    keyboard.keyAttributes.keyCV.pressureCV.continuous.output = cvOn (3);

    const auto layout = makeLayout ({ makeFader1D (cvOff (0), cvOn (3)), makeFader1D (cvOn (4), cvOn (3)) },
                                    { keyboard },
                                    { v6::NonVisibleElement {}, makeFootswitch (makePedal (cvOn (4))) });

    // Output 3 is used by the pressure of both faders, output 4 by one fader and the pedal; the
    // disabled output 0 and the default footswitch add nothing.
    EXPECT_EQ (cv_helpers::cv_details::countCVFromLayout (layout), cvCountOf ({ { 3, 2 }, { 4, 2 } }));
    EXPECT_EQ (cv_helpers::cv_details::countCVFromLayout (makeLayout()), CVCount {});
}

TEST (CVCounting, SingleOutputPastTheLastIsRefused)
{
    // Index 24 is the first past the end. Unlike a key's run, which is cut short silently, a
    // single enabled output out of range throws.
    EXPECT_THROW (cv_helpers::cv_details::CountCVFromOneGridElement (makeCVButton (cvOn (24))), std::out_of_range);
    EXPECT_THROW (cv_helpers::cv_details::countCVFromFootswicth (v6::Footswitch { {}, 0, 0, 0, makePedal (cvOn (127)) }), std::out_of_range);
    // The exception passes through the layout tally, so one bad element gives no partial result.
    EXPECT_THROW (cv_helpers::cv_details::countCVFromLayout (makeLayout ({ makeFader2D (cvOn (0), cvOn (24), cvOff (0)) })), std::out_of_range);

    // A disabled setting is not looked at, whatever its index.
    EXPECT_EQ (cv_helpers::cv_details::CountCVFromOneGridElement (makeCVButton (cvOff (100))), CVCount {});
}

TEST (CVLeastUsed, TakesTheLowestOutputWithFewestUsesLessTheOwnOnes)
{
    // Outputs 0 to 2 used 2, 1 and 1 times; every other output once.
    std::vector<v6::GridElement> busy { makeCVButton (cvOn (0)) };
    for (std::uint8_t i = 0; i < 24; ++i)
        busy.push_back (makeCVButton (cvOn (i)));

    // Every output used once except output 5, used by the edited element only.
    std::vector<v6::GridElement> withOwn;
    for (std::uint8_t i = 0; i < 24; ++i)
        if (i != 5)
            withOwn.push_back (makeCVButton (cvOn (i)));
    // The layout total is now 1 on every output, including 5, so only the element's own count can
    // tell 5 apart.
    withOwn.push_back (makeCVButton (cvOn (5)));

    struct Case
    {
        const char* name;
        v6::Layout layout;
        // Uses belonging to the element being edited. They are taken off the layout's tally before
        // the minimum is sought, so its current output does not count as taken.
        CVCount own;
        int expected;
    };

    // Each result is the lowest index with the smallest layout count less own count, floored at 0.
    // In the busy layout with no own uses, output 0 has 2 and the rest 1, so 1 wins. With own
    // counts of 2 on output 0 and 9 on 23, both read 0 and 0 wins; a negative value would pick 23.
    // In the last case only 23 drops to 0, and an unsigned difference that wrapped would give 0 as
    // the answer.
    const std::vector<Case> cases {
        { "empty layout", makeLayout(), {}, 0 },
        { "lowest index among the minima", makeLayout (busy), {}, 1 },
        { "own use of 5 frees it like the others, lowest wins", makeLayout ({ makeCVButton (cvOn (5)) }), cvCountOf ({ { 5, 1 } }), 0 },
        { "own use makes 5 the only free output", makeLayout (withOwn), cvCountOf ({ { 5, 1 } }), 5 },
        { "own count above the layout count reads as 0, never negative", makeLayout (busy), cvCountOf ({ { 0, 2 }, { 23, 9 } }), 0 },
        { "ties after own counts go to the lower output", makeLayout (withOwn), cvCountOf ({ { 5, 1 }, { 23, 9 } }), 5 },
        { "without its own count the element's output is busy again", makeLayout (withOwn), cvCountOf ({ { 23, 9 } }), 23 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (cv_helpers::getLeastUsedCVInLayout (c.layout, c.own), c.expected) << c.name;
}
} // namespace cv_counting_tests
