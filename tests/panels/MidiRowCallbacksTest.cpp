/*
 * Checks the helpers behind the MIDI rows: the texts for strength and voltage values, the channel
 * read from an element, the count of an output's own use, and the link between the line offset
 * lists and the Show Offscale box. The first tests call free functions on values or hand-made
 * trees and compare what they return. The line offset tests share a fixture that binds three rows
 * to one node; they drive the lists with synchronous notifications, then read the node, the text
 * colours and the undo history.
 */
#include <panels/MidiSettingsPanel_callbacks.h>
#include <panels/SettingsPanelHelpers.h>

#include "panels/ElementTrees.h"

#include <gtest/gtest.h>

namespace midi_row_callbacks_tests
{
using namespace midi_row_callbacks;

// The value is scaled by 4 / 255 and rounded to two decimals: 64 gives 1.0039, shown as 1.00. No
// whole number lands on 2, so 127 and 128 read 1.99 and 2.01.
TEST (MidiValueTexts, StrengthReadsInHundredthsOfFourSemitones)
{
    const std::pair<int, const char*> cases[] = {
        { 0, "0.00" },
        { 1, "0.02" },
        { 51, "0.80" },
        { 64, "1.00" },
        { 127, "1.99" },
        { 128, "2.01" },
        { 255, "4.00" },
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ (strengthText (value), text) << value;
}

// The range maps linearly onto 13 volts from -5 up. A stored 0 becomes 32768 x 13 / 65535 - 5,
// about 1.50, so it is not zero volts. -7563 lies a fraction below zero volts, hence the minus
// sign in its text.
TEST (MidiValueTexts, VoltsSpanMinusFiveToEightOverTheSigned16BitRange)
{
    const std::pair<int, const char*> cases[] = {
        { -32768, "-5.00" },
        { -32718, "-4.99" },
        { -20165, "-2.50" },
        { -7563, "-0.00" },
        { 0, "1.50" },
        { 50, "1.51" },
        { 5041, "2.50" },
        { 32767, "8.00" },
        { 65535, "1.50" }, // a stored value is read as a signed 16-bit number: 65535 is -1
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ (voltText (value), text) << value;
}

TEST (MidiRowCallbacks, ChannelIsKeptInsideTheSixteenMidiChannels)
{
    auto footswitch = element_trees::noteFootswitch();
    auto keyboard = element_trees::keyboard (0);
    auto keyAttributes = keyboard.getChildWithName ("KeyAttributes");
    ASSERT_TRUE (keyAttributes.isValid());

    // A keyboard's channel is clamped; a footswitch's keeps its low four
    // bits, as its record does.
    struct Case
    {
        int stored, keyboard, footswitch;
    };
    // 300 is 18 x 16 + 12, so the low bits leave 12 where the clamp gives 15; -1 has its low four
    // bits set, hence 15 against a clamped 0.
    const Case cases[] = { { 5, 5, 5 }, { 15, 15, 15 }, { 16, 15, 0 }, { 300, 15, 12 }, { -1, 0, 15 } };
    for (const auto& c : cases)
    {
        footswitch.setProperty ("midiChannel", c.stored, nullptr);
        keyAttributes.setProperty ("midiChannel", c.stored, nullptr);
        EXPECT_EQ (channelOf (footswitch, ChannelSource::footswitch), c.footswitch) << c.stored;
        EXPECT_EQ (channelOf (keyboard, ChannelSource::keyboard), c.keyboard) << c.stored;
    }
}

TEST (MidiRowCallbacks, OwnCountOfOneOutputStaysInsideTheTwentyFourOutputs)
{
    juce::ValueTree output { "CVOutput" };
    // Indices past either end count on the nearest output: 24 and 200 on 23, -3 on 0.
    const std::pair<int, std::size_t> cases[] = { { 0, 0 }, { 9, 9 }, { 23, 23 }, { 24, 23 }, { 200, 23 }, { -3, 0 } };
    for (const auto& [stored, counted] : cases)
    {
        output.setProperty ("index", stored, nullptr);
        cv_helpers::CVCount expected;
        expected[counted] = 1;
        EXPECT_EQ (ownCVCount ({}, output, OwnCVUses::currentOutput), expected) << stored;
    }
    EXPECT_EQ (ownCVCount ({}, output, OwnCVUses::none), cv_helpers::CVCount {});
}

/** The three rows of an isomorphic keyboard's line offsets, bound to one node. */
struct LineOffsets : ::testing::Test
{
    // The rows below are given pointers to these holders, so the holders are declared first and
    // destroyed last.
    PropertyHolder<juce::uint8> degreesProperty { "degreesLineOffset", 0, 7, "degrees" };
    PropertyHolder<juce::uint8> semitonesProperty { "semitonesLineOffset", 0, 12, "semitones" };
    PropertyHolder<bool> shownProperty { "chromaNotesShown", false, true, "shown" };

    ListSelectorItem degrees { "Degrees", &degreesProperty, ItemComponent::Type::main };
    ListSelectorItem semitones { "Semitones", &semitonesProperty, ItemComponent::Type::main };
    CheckboxItem showOffscale { "Show Offscale", &shownProperty, ItemComponent::Type::main };

    juce::ValueTree node { "Attributes" };
    juce::UndoManager undo;

    void SetUp() override
    {
        installLineOffsetToggles (degrees, semitones, showOffscale);
        for (ItemComponent* row : { (ItemComponent*) &degrees, (ItemComponent*) &semitones, (ItemComponent*) &showOffscale })
            row->setPropertyCallback (node, &undo);
    }

    static bool greyed (ListSelectorItem& row) { return row.getComboBox().findColour (juce::ComboBox::textColourId) == juce::Colours::grey; }
    // ComboBox ids start at 1, since 0 means no selection; value v of these zero-based lists
    // therefore has id v + 1.
    void pick (ListSelectorItem& row, int value) { row.getComboBox().setSelectedId (value + 1, juce::sendNotificationSync); }
};

TEST_F (LineOffsets, ADegreeChoiceUnticksShowOffscaleAndGreysSemitones)
{
    node.setProperty ("chromaNotesShown", 1, nullptr);
    ASSERT_TRUE (showOffscale.getToggleButton().getToggleState());

    pick (degrees, 3);
    EXPECT_EQ (static_cast<int> (node["degreesLineOffset"]), 3);
    EXPECT_EQ (static_cast<int> (node["chromaNotesShown"]), 0);
    EXPECT_TRUE (greyed (semitones));
    EXPECT_FALSE (greyed (degrees));

    // The box was written with the page's undo manager, as a click writes it.
    undo.undo();
    EXPECT_EQ (static_cast<int> (node["chromaNotesShown"]), 1);
}

TEST_F (LineOffsets, ASemitoneChoiceTicksShowOffscaleAndGreysDegrees)
{
    node.setProperty ("chromaNotesShown", 0, nullptr);

    pick (semitones, 5);
    EXPECT_EQ (static_cast<int> (node["semitonesLineOffset"]), 5);
    EXPECT_EQ (static_cast<int> (node["chromaNotesShown"]), 1);
    EXPECT_TRUE (greyed (degrees));
    EXPECT_FALSE (greyed (semitones));
}

TEST_F (LineOffsets, AChoiceMatchingTheBoxChangesOnlyTheListsOwnProperty)
{
    node.setProperty ("chromaNotesShown", 1, nullptr);
    // With an empty history, the pick is all that undo can take back. One undo must then remove
    // the list's property and leave nothing more to undo.
    undo.clearUndoHistory();

    pick (semitones, 2);
    EXPECT_EQ (static_cast<int> (node["chromaNotesShown"]), 1);
    EXPECT_FALSE (greyed (degrees)); // no click, so no regreying either
    undo.undo();
    EXPECT_FALSE (node.hasProperty ("semitonesLineOffset"));
    EXPECT_FALSE (undo.canUndo());
}
} // namespace midi_row_callbacks_tests
