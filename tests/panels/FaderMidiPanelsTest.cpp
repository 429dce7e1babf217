/*
 * Checks the MIDI pages of one- and two-dimensional faders against small projects built in memory.
 * A test puts faders, keys, buttons, keyboards or pedals into layouts, loads a fader into its
 * page, and reads the warnings, row positions and stored values. The shared theme is which other
 * elements count as users of a controller or CV output: that decides both when a warning shows and
 * which number a gesture gets when it is switched on. Clicks act on the same tree the page reads,
 * so effects are checked right after them.
 */
#include "panels/MidiPagesProject.h"

#include <panels/FaderMidiPanel.h>

#include <gtest/gtest.h>

namespace fader_midi_panels_tests
{
using namespace midi_pages;
using samples::cvOff;
using samples::cvOn;
using samples::off;
using samples::on;

// Takes the sample element and replaces its geometry, so that it can stand at a chosen place
// beside other elements.
ds::v6::GridElement fader2D (int place)
{
    auto element = samples::gridElement (4);
    element.geometry = samples::cell (place, 6, 6);
    return element;
}

// Keeps the order of the bar, so comparing the result also checks which tab an index stands for.
juce::StringArray tabNames (const ToggleButtonsBar& bar)
{
    juce::StringArray names;
    for (int i = 0; i < bar.getNumButtons(); ++i)
        names.add (bar.getButton (i)->getButtonText());
    return names;
}

juce::String textOf (WarningComponent& warning)
{
    return warning.getLabel().getText();
}

// Both pages share one bench and canvas, each loaded with its own element.
TEST (FaderMidiPanels, OpenOnTheSecondTabAndNeverShowTheGroupRow)
{
    Bench bench ({ samples::makeLayout ({ fader1D (0, 2, on (20), off (21)), fader2D (5) }) });
    Fader1DMidiPanel page1D (bench.helpPanel, *bench.canvas);
    Fader2DMidiPanel page2D (bench.helpPanel, *bench.canvas);

    EXPECT_EQ (page1D.getTitleSection().getLabel().getText(), "Fader1D");
    EXPECT_EQ (page2D.getTitleSection().getLabel().getText(), "Fader2D");
    EXPECT_EQ (tabNames (page1D.ccTabs), juce::StringArray ({ "Pressure", "Y abs" }));
    EXPECT_EQ (tabNames (page2D.cvTabs), juce::StringArray ({ "Pressure", "X abs", "Y abs" }));

    for (auto* page : { static_cast<FaderMidiPanel*> (&page1D), static_cast<FaderMidiPanel*> (&page2D) })
    {
        // Checked before anything is loaded, so the second tab is the page's own starting choice.
        // For the CV tabs, index 1 means "Y abs" on the one-dimensional page and "X abs" on the
        // other.
        EXPECT_EQ (page->ccTabs.getSelectedIndex(), 1);
        EXPECT_EQ (page->cvTabs.getSelectedIndex(), 1);
    }

    // Stores a group before loading, so the hidden row cannot be explained by having nothing to
    // show. Passing no undo manager keeps the history empty for the last check of this test.
    for (int i : { 0, 1 })
        find (bench.child ("GridElement", i), i == 0 ? "Fader1DAttributes" : "Fader2DAttributes").setProperty ("midiGroup", 7, nullptr);

    bench.load (page1D, bench.child ("GridElement", 0));
    bench.load (page2D, bench.child ("GridElement", 1));

    for (auto* page : { static_cast<FaderMidiPanel*> (&page1D), static_cast<FaderMidiPanel*> (&page2D) })
    {
        // The row is still a child of the container and merely gets no area. A test for a missing
        // parent would therefore not tell that it is hidden.
        EXPECT_EQ (page->midiSection.groupItem.getParentComponent(), &page->getContainer());
        EXPECT_TRUE (page->midiSection.groupItem.getBounds().isEmpty());
        EXPECT_GT (page->initialYItem.getHeight(), 0);
    }

    // Channels are stored from 0: the fader was made with channel 2, shown as "3".
    EXPECT_EQ (page1D.midiSection.channelItem.getComboBox().getText(), "3");
    EXPECT_TRUE (page1D.initialXItem.getBounds().isEmpty());
    EXPECT_GT (page2D.initialXItem.getHeight(), 0);
    // Opening and loading the pages must not leave an undoable edit behind.
    EXPECT_FALSE (bench.undo.canUndo());
}

TEST (FaderMidiPanels, ControllerWarningCountsTheCurrentLayoutPerChannelWithoutFootswitches)
{
    // Sends controller 20 with Y abs on channel 0, while pressure is off. Each case adds one
    // possible second user of that controller.
    const auto fader = fader1D (0, 0, on (20), off (21));

    struct Case
    {
        const char* name;
        std::vector<ds::v6::Layout> slots;
        const char* warning; // nullptr: hidden
    };
    // A use counts if its gesture is enabled, on the fader's channel and in the current layout,
    // here the first. Two gestures of one fader count as two uses, so no second element is needed
    // for a warning. Stored channel 0 appears as "Channel1" in the text. The pedal case matches in
    // channel and controller and is still left out.
    const Case cases[] = {
        { "key on the same channel", { samples::makeLayout ({ fader, key (8, 0, on (20)) }) }, "Warning! Some CC are used simultaneously:\n\t\tChannel1: CC20 used 2 times\n" },
        { "keyboard on the same channel", { samples::makeLayout ({ fader }, { keyboard (0, on (20), cvOff (0)) }) }, "Warning! Some CC are used simultaneously:\n\t\tChannel1: CC20 used 2 times\n" },
        { "both gestures of the fader", { samples::makeLayout ({ fader1D (0, 0, on (20), on (20)) }) }, "Warning! Some CC are used simultaneously:\n\t\tChannel1: CC20 used 2 times\n" },
        { "key on another channel", { samples::makeLayout ({ fader, key (8, 1, on (20)) }) }, nullptr },
        { "key in another layout", { samples::makeLayout ({ fader }), samples::makeLayout ({ key (8, 0, on (20)) }) }, nullptr },
        { "pedal on the same channel", { samples::makeLayout ({ fader }, {}, { pedal (0, on (20), cvOff (0)) }) }, nullptr },
        { "disabled key gesture", { samples::makeLayout ({ fader, key (8, 0, off (20)) }) }, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Bench and page live for one pass. The page is declared second, so it is destroyed before
        // the canvas it refers to.
        Bench bench (c.slots);
        Fader1DMidiPanel page (bench.helpPanel, *bench.canvas);
        bench.load (page, bench.child ("GridElement"));

        EXPECT_EQ (page.ccWarning.getTotalHeight() > 0, c.warning != nullptr);
        if (c.warning != nullptr)
        {
            EXPECT_EQ (textOf (page.ccWarning), c.warning);
        }
    }
}

TEST (FaderMidiPanels, CVWarningCountsGridElementsAndFootswitchesButNoKeyboards)
{
    // Both controllers are off, so just the CV outputs can clash. Pressure uses output index 3 and
    // Y abs is off.
    const auto fader = fader1D (0, 0, off (20), off (21), cvOff (0), cvOn (3));

    struct Case
    {
        const char* name;
        ds::v6::Layout layout;
        bool warned;
    };
    // The roles are swapped compared with the controller warning: footswitches count here and
    // keyboards do not. A disabled output does not count, even with the same index stored.
    const Case cases[] = {
        { "grid element on the output", samples::makeLayout ({ fader, cvButton (8, cvOn (3)) }), true },
        { "footswitch on the output", samples::makeLayout ({ fader }, {}, { cvFootswitch (cvOn (3)) }), true },
        { "disabled footswitch output", samples::makeLayout ({ fader }, {}, { cvFootswitch (cvOff (3)) }), false },
        { "keyboard on the output", samples::makeLayout ({ fader }, { keyboard (0, off (1), cvOn (3)) }), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Bench bench ({ c.layout });
        Fader1DMidiPanel page (bench.helpPanel, *bench.canvas);
        bench.load (page, bench.child ("GridElement"));

        EXPECT_EQ (page.cvWarning.getTotalHeight() > 0, c.warned);
        if (c.warned)
        {
            // Index 3 is named "CV4" because the text counts from 1. The two uses are the fader
            // itself and the added element.
            EXPECT_EQ (textOf (page.cvWarning), "Warning! Some CV are used simultaneously:\n\t\tCV4 is used 2 times\n");
        }
    }
}

TEST (FaderMidiPanels, WarningsStandWhereEachPagePutsThemAndFollowTheFaderAtOnce)
{
    // The key shares controller 20 with the first fader and the CV button shares its output index
    // 3, so the one-dimensional page starts with both warnings.
    Bench bench ({ samples::makeLayout ({ fader1D (0, 0, on (20), off (21), cvOff (0), cvOn (3)), fader2D (5), key (10, 0, on (20)), cvButton (14, cvOn (3)) }) });
    auto fader2DNode = find (bench.child ("GridElement", 1), "Fader2DAttributes");
    // Gives the second fader a clash of its own by enabling its X gesture on controller 20. This
    // has to precede the load, since the positions are compared right after it.
    find (fader2DNode.getChildWithName ("CCXAbsolute"), "Controller").setProperty ("disabled", 0, nullptr);
    find (fader2DNode.getChildWithName ("CCXAbsolute"), "Controller").setProperty ("value", 20, nullptr);

    Fader1DMidiPanel page1D (bench.helpPanel, *bench.canvas);
    Fader2DMidiPanel page2D (bench.helpPanel, *bench.canvas);
    bench.load (page1D, bench.child ("GridElement", 0));
    bench.load (page2D, bench.child ("GridElement", 1));

    // One-dimensional: under "Midi", above "Channel".
    ASSERT_GT (page1D.ccWarning.getHeight(), 0);
    EXPECT_EQ (page1D.ccWarning.getY(), page1D.midiSection.midiTitle.getBottom());
    EXPECT_EQ (page1D.midiSection.channelItem.getY(), page1D.ccWarning.getBottom());

    // Two-dimensional: under "Control Change", above the tabs.
    ASSERT_GT (page2D.ccWarning.getHeight(), 0);
    EXPECT_EQ (page2D.ccWarning.getY(), page2D.ccTitle.getBottom());
    EXPECT_EQ (page2D.ccTabs.getY(), page2D.ccWarning.getBottom());

    // CV warning: under "Control Voltage", above the tabs, on both pages.
    ASSERT_GT (page1D.cvWarning.getHeight(), 0);
    EXPECT_EQ (page1D.cvWarning.getY(), page1D.cvTitle.getBottom());
    EXPECT_EQ (page1D.cvTabs.getY(), page1D.cvWarning.getBottom());
    EXPECT_EQ (page2D.cvWarning.getHeight(), 0);
    // This fader shares no CV output, so the tabs touch the title: a hidden warning takes up no
    // space.
    EXPECT_EQ (page2D.cvTabs.getY(), page2D.cvTitle.getBottom());

    // Moving the fader off the shared output and controller clears both
    // warnings at once; the tab of a disabled gesture shrinks to its box.
    choose (page1D.cvPressure.cvContinuousItemStruct.cvOutputItemStruct.outputItem, 4);
    EXPECT_EQ (page1D.cvWarning.getTotalHeight(), 0);

    // Read before the click, to prove that the tab really shrinks and does not simply have a
    // height of 60 all along.
    const auto tabsBefore = page1D.ccTabs.getHeight();
    click (page1D.ccYAbsolute.controllerItemStruct.enabledItem);
    // Y abs was the gesture on controller 20. The key still sends that controller, but this fader
    // no longer does, so its page has nothing to warn about.
    EXPECT_EQ (page1D.ccWarning.getTotalHeight(), 0);
    EXPECT_EQ (page1D.midiSection.channelItem.getY(), page1D.midiSection.midiTitle.getBottom());
    EXPECT_EQ (page1D.ccTabs.getHeight(), 60);
    EXPECT_LT (page1D.ccTabs.getHeight(), tabsBefore);
    EXPECT_EQ (page1D.ccYAbsolute.controllerItemStruct.controllerItem.getHeight(), 0);
}

TEST (FaderMidiPanels, GestureBoxesCarryTheirPicksAndThePressureAnimationLink)
{
    // Everything on the fader is off, and the button occupies CV output index 0. The numbers
    // stored with the disabled gestures, 20 for the Y abs controller and 5 for its CV output, are
    // there to be replaced.
    Bench bench ({ samples::makeLayout ({ fader1D (0, 0, off (20), off (21), cvOff (5)), cvButton (8, cvOn (0)) }) });
    Fader1DMidiPanel page (bench.helpPanel, *bench.canvas);
    bench.load (page, bench.child ("GridElement"));
    auto element = bench.child ("GridElement");
    // Walks down from the element on each call, so the shape is read afresh after every click and
    // undo.
    auto slideShape = [&]
    { return (int) find (element.getChildWithName ("Animations").getChildWithName ("AnimationSlide"), "AnimationEvent")["shape"]; };

    const auto shapeBefore = slideShape();
    // Switching pressure on sets the slide animation to shape 2 and switching it off sets 7, so a
    // click on this box writes outside the controller's own node.
    click (page.ccPressure.controllerItemStruct.enabledItem);
    EXPECT_EQ (slideShape(), 2);
    click (page.ccPressure.controllerItemStruct.enabledItem);
    EXPECT_EQ (slideShape(), 7);
    // Two clicks need two undos: the box and the shape it drags along have to share one step each.
    // Afterwards pressure is off again, as the picks below expect.
    bench.undo.undo();
    bench.undo.undo();
    EXPECT_EQ (slideShape(), shapeBefore);

    // Y abs: the first free controller of the channel (0 is reserved).
    click (page.ccYAbsolute.controllerItemStruct.enabledItem);
    // Enabling replaces the stored 20 with the first free number, even though nothing else on the
    // channel uses 20.
    EXPECT_EQ ((int) find (element.getChildWithName ("GridElementAttribute"), "CCYAbsolute").getChildWithName ("Controller")["value"], 1);

    // The CV output skips output 1, which the button uses.
    click (page.cvYAbsolute.cvContinuousItemStruct.cvOutputItemStruct.enabledItem);
    // The index counts from 0, so 1 is the second output. The stored 5 is dropped in the same way
    // as the controller above.
    EXPECT_EQ ((int) find (find (element, "CVYAbsolute"), "CVOutput")["index"], 1);
}

TEST (FaderMidiPanels, AStoredCVOutputPastTheLastCountsAsUnused)
{
    Bench bench ({ samples::makeLayout ({ fader1D (0, 0, off (20), off (21), cvOff (0), cvOn (3)), cvButton (8, cvOn (3)) }) });
    // Sets the button's index directly in the tree, past the range a page would offer. Before
    // this, button and fader pressure shared index 3, which would have given a warning.
    find (bench.child ("GridElement", 1), "CVOutput").setProperty ("index", 40, nullptr);

    Fader1DMidiPanel page (bench.helpPanel, *bench.canvas);
    EXPECT_NO_THROW (bench.load (page, bench.child ("GridElement")));
    EXPECT_EQ (page.cvWarning.getTotalHeight(), 0);

    // The search for a free output goes over the same stored indices, so it has to cope with 40 as
    // well. Pressure holds index 3 and the 40 blocks nothing, which leaves 0 as the first free
    // one.
    EXPECT_NO_THROW (click (page.cvYAbsolute.cvContinuousItemStruct.cvOutputItemStruct.enabledItem));
    EXPECT_EQ ((int) find (find (bench.child ("GridElement"), "CVYAbsolute"), "CVOutput")["index"], 0);
}
} // namespace fader_midi_panels_tests
