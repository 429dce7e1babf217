/*
 * Drives the footswitch pages against small layouts built in memory and checks both the stored
 * tree and what the rows show. A test builds a Bench from sample layouts, creates a page on the
 * bench's help panel and canvas, calls load with the footswitch's node, then clicks rows and reads
 * the node back. The nodes are shared handles, so a property set through one is seen by the page
 * and the other way round. Set-up writes pass a null undo manager, which leaves canUndo to tell
 * whether the page itself wrote. A collapsed row or warning is recognised by its height of 0.
 */
#include "panels/MidiPagesProject.h"

#include <canvas/ElementDefaults.h>
#include <panels/FootswitchMidiPanel.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace footswitch_midi_panels_tests
{
using namespace midi_pages;
using samples::cvOff;
using samples::cvOn;
using samples::off;
using samples::on;
using Kind = ds::v4::Footswitch::eType;

ds::v6::NonVisibleElement footswitchOfKind (Kind kind)
{
    return { makeFootswitchOfKind (kind) };
}

/** A note footswitch whose gate and pitch start at the output. */
ds::v6::NonVisibleElement noteFootswitch (ds::v4::CVOutput output)
{
    // The note is the same for every caller, so cases built on this helper differ only in the
    // output number and in whether cvOn or cvOff made it.
    return samples::makeFootswitch (ds::v4::GridElement::ButtonAttributes::ButtonNoteAttributes { samples::note (0, 4), { output, 1, 1 } });
}

/** The titles and row labels a page shows, top to bottom, wherever they sit
    below its column. */
juce::StringArray shownTexts (SettingsPanel& page)
{
    std::vector<std::pair<int, juce::String>> found;
    auto& column = page.getContainer();

    // The lambda calls itself for nested containers, so it needs a named std::function that it can
    // capture by reference.
    std::function<void (juce::Component&)> visit = [&] (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            // A collapsed row stays a child with height 0, so visibility alone would not leave it
            // out. Skipping a child here also skips everything inside it.
            if (child->getHeight() == 0 || ! child->isVisible())
                continue;

            // A child's own y is relative to its direct parent, so positions at different depths
            // can only be compared after conversion to the column's coordinates.
            const auto y = column.getLocalPoint (child, juce::Point<int>()).y;

            // Titles and rows end the descent: their label is taken and their inner parts are not
            // visited. Any other component is treated as a container.
            if (auto* title = dynamic_cast<TitleSection*> (child))
                found.push_back ({ y, title->getLabel().getText() });
            else if (auto* row = dynamic_cast<ItemComponent*> (child))
                found.push_back ({ y, row->getLabel().getText() });
            else
                visit (*child);
        }
    };
    visit (column);

    // Children are visited in the order they were added, which need not be the order on screen.
    // The stable sort keeps that order for entries that share a y.
    std::stable_sort (found.begin(), found.end(), [] (const auto& a, const auto& b)
                      { return a.first < b.first; });

    juce::StringArray texts;
    for (const auto& [y, text] : found)
        texts.add (text);
    return texts;
}

int shownKind (FootswitchMidiPanel& page)
{
    int value = -1;
    std::string text;
    page.typeItem.getCurrentTextAndValue (value, text);
    return value;
}

// Keeps the announced elements in order, so a test can ask which one was made active last.
// Clearing the selection and selecting several elements leave no trace here.
struct RecordingSelection final : ElementActivateListener
{
    void elementActiveChanged (juce::ValueTree element, juce::UndoManager*) override { selected.push_back (element); }
    void noElementActive() override {}
    void multipleElementsActiveChanged (const juce::Array<juce::ValueTree>&, juce::UndoManager*) override {}

    std::vector<juce::ValueTree> selected;
};

TEST (FootswitchMidiPanels, EachPageShowsItsKindAndItsOwnSections)
{
    // Puts the seven texts of the MIDI output and channel sections between a page's head and its
    // own rows. For the note page that makes 2 + 7 + 6 = 15 texts.
    const auto withMidi = [] (juce::StringArray texts, std::initializer_list<const char*> tail)
    {
        texts.addArray ({ "Midi Output", "USB Device", "MIDI A", "MIDI B", "USB Host", "Midi", "Channel" });
        for (auto* text : tail)
            texts.add (text);
        return texts;
    };
    // The null pointer argument only carries the page's type and is never dereferenced. The result
    // is a factory because a page needs a Bench, and each case builds its own later.
    const auto page = [] (auto* tag)
    {
        using Page = std::remove_pointer_t<decltype (tag)>;
        return [] (Bench& b) -> std::unique_ptr<FootswitchMidiPanel>
        { return std::make_unique<Page> (b.helpPanel, *b.canvas); };
    };

    struct Case
    {
        Kind kind;
        std::function<std::unique_ptr<FootswitchMidiPanel> (Bench&)> make;
        juce::StringArray texts;
    };
    // The lists hold what is visible for the kind's default footswitch, so rows collapsed by a
    // switch are absent from them.
    const Case cases[] = {
        { Kind::disabled, page ((FootswitchDisabledMidiPanel*) nullptr), { "Footswitch", "Type" } },
        { Kind::note, page ((FootswitchNoteMidiPanel*) nullptr), withMidi ({ "Footswitch Note", "Type" }, { "Latched", "Note", "Root Note", "Octave", "Control Voltage", "Enabled" }) },
        { Kind::controlChange, page ((FootswitchControlChangeMidiPanel*) nullptr), withMidi ({ "Footswitch Control Change", "Type" }, { "Latched", "ON Control Change", "Enabled", "Controller", "Value", "OFF Control Change", "Enabled", "Controller", "Value" }) },
        { Kind::controlVoltage, page ((FootswitchControlVoltageMidiPanel*) nullptr), { "Footswitch Control Voltage", "Type", "Latched", "Control Voltage", "Enabled", "Output", "On/Off (V)" } },
        { Kind::expressionPedal, page ((FootswitchExpressivityMidiPanel*) nullptr), withMidi ({ "Footswitch Expressivity", "Type" }, { "Control Change", "Enabled", "Controller", "Min/Max", "Control Voltage", "Enabled" }) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.kind);
        Bench bench ({ samples::makeLayout ({}, {}, { footswitchOfKind (c.kind) }) });
        auto shown = c.make (bench);
        bench.load (*shown, bench.child ("Footswitch"));

        EXPECT_EQ (shownKind (*shown), (int) c.kind);
        // Comparing the joined strings makes a failure print both lists in full, and it checks the
        // order as well as the texts.
        EXPECT_EQ (shownTexts (*shown).joinIntoString ("|"), c.texts.joinIntoString ("|"));
        // Loading may only display: a write through the undo manager would leave a step here.
        EXPECT_FALSE (bench.undo.canUndo());
    }
}

TEST (FootswitchMidiPanels, ChoosingAnotherKindReplacesTheFootswitchInPlaceUndoably)
{
    // The footswitch to be replaced is the second one, so a page that replaced the first by
    // mistake would fail the index checks.
    Bench bench ({ samples::makeLayout ({}, {}, { footswitchOfKind (Kind::controlChange), footswitchOfKind (Kind::disabled) }) });
    RecordingSelection selection;
    bench.canvas->addElementActivateListener (&selection);

    FootswitchDisabledMidiPanel page (bench.helpPanel, *bench.canvas);
    auto old = bench.child ("Footswitch", 1);
    // Taken before the change, because afterwards the old node is no longer a child and indexOf
    // would return -1.
    const auto index = bench.layout().indexOf (old);
    bench.load (page, old);

    // Choosing the kind the footswitch already has must do nothing: no undo step, and the very
    // same node stays in the layout.
    choose (page.typeItem, (int) Kind::disabled);
    EXPECT_FALSE (bench.undo.canUndo());
    EXPECT_EQ (bench.layout().getChild (index), old);

    choose (page.typeItem, (int) Kind::note);
    auto replacement = bench.layout().getChild (index);
    // ValueTree's operators compare node identity, while isEquivalentTo compares content. Together
    // the two checks prove that a new node holding the chosen kind's defaults took the old index.
    EXPECT_NE (replacement, old);
    EXPECT_TRUE (replacement.isEquivalentTo (vt_struct::v6::FootswitchInterface::createTreeFromDataStruct (makeFootswitchOfKind (Kind::note))));
    // This has to be fatal, since calling back() on an empty vector is undefined.
    ASSERT_FALSE (selection.selected.empty());
    EXPECT_EQ (selection.selected.back(), replacement);

    bench.undo.undo();
    EXPECT_TRUE (bench.layout().getChild (index).isEquivalentTo (old));
    // The listener is destroyed before the bench, so it is detached first to keep the canvas from
    // holding a dangling pointer.
    bench.canvas->removeElementActivateListener (&selection);
}

TEST (FootswitchMidiPanels, ControlChangeMessagesShowTheirControllerWhileEnabled)
{
    Bench bench ({ samples::makeLayout ({ key (0, 0, on (1)) }, {}, { footswitchOfKind (Kind::controlChange) }) });
    FootswitchControlChangeMidiPanel page (bench.helpPanel, *bench.canvas);
    auto footswitch = bench.child ("Footswitch");
    bench.load (page, footswitch);
    auto attributes = find (footswitch, "ButtonControlChangeAttributes");
    // 50 is not a number the later pick could return, so reading 2 at the end proves that
    // re-enabling chose a new one.
    attributes.setProperty ("controller_A", 50, nullptr);

    // The first click below is meant to switch the message off, which holds only if it starts on.
    ASSERT_TRUE (page.onEnabledItem.getToggleButton().getToggleState());
    const auto height = page.getContainer().getHeight();

    click (page.onEnabledItem);
    EXPECT_EQ ((int) attributes["controller_A_disabled"], 1);
    EXPECT_EQ (page.onControllerItem.getHeight(), 0);
    EXPECT_EQ (page.onValueItem.getHeight(), 0);
    // The controller and value rows are 30 high each, so the column shrinks by 60 when both
    // collapse and the rows below move up.
    EXPECT_EQ (page.getContainer().getHeight(), height - 60);

    // Ticking it again picks the first free controller of the channel: 1 is
    // the key's, 0 is reserved.
    click (page.onEnabledItem);
    EXPECT_EQ (page.getContainer().getHeight(), height);
    EXPECT_EQ ((int) attributes["controller_A"], 2);
}

TEST (FootswitchMidiPanels, PicksTakeNoUseAwayFromAnotherElement)
{
    // Two keys of channel 1 use 1 and 2; the footswitch still holds 1 while
    // its message is off. The project count leaves footswitches out, so 1 is
    // the keys' alone and the free number is 3.
    const auto keys = [] (ds::v6::NonVisibleElement footswitch)
    { return std::vector<ds::v6::Layout> { samples::makeLayout ({ key (0, 0, on (1)), key (4, 0, on (2)) }, {}, { std::move (footswitch) }) }; };

    {
        Bench bench (keys (pedal (0, off (1), cvOff (0))));
        FootswitchExpressivityMidiPanel page (bench.helpPanel, *bench.canvas);
        auto footswitch = bench.child ("Footswitch");
        bench.load (page, footswitch);
        click (page.ccPressure.controllerItemStruct.enabledItem);
        EXPECT_EQ ((int) find (find (footswitch, "CCPressure"), "Controller")["value"], 3);
        // The picked 3 is used by no key, so enabling the message raises no controller warning.
        EXPECT_EQ (page.ccWarning.getTotalHeight(), 0);
    }

    Bench bench (keys (footswitchOfKind (Kind::controlChange)));
    FootswitchControlChangeMidiPanel page (bench.helpPanel, *bench.canvas);
    auto footswitch = bench.child ("Footswitch");
    auto attributes = find (footswitch, "ButtonControlChangeAttributes");
    // Both messages start off while holding numbers the keys use. The first element is spelled as
    // std::pair because the braced ones after it take their type from it.
    for (auto [property, value] : { std::pair { "controller_A_disabled", 1 }, { "controller_A", 1 }, { "controller_B_disabled", 1 }, { "controller_B", 2 } })
        attributes.setProperty (property, value, nullptr);
    bench.load (page, footswitch);

    click (page.offEnabledItem);
    EXPECT_EQ ((int) attributes["controller_B"], 3) << "OFF alone";
    // OFF is switched off again first, so ON is also enabled alone and the two picks can be
    // compared.
    click (page.offEnabledItem);
    click (page.onEnabledItem);
    EXPECT_EQ ((int) attributes["controller_A"], 3) << "ON";
}

TEST (FootswitchMidiPanels, CVWarningOfNoteAndControlVoltagePagesCountsGridElementsAndTheOtherFootswitch)
{
    struct Case
    {
        const char* name;
        ds::v6::NonVisibleElement own;
        ds::v6::Layout others;
        bool warned;
    };
    // A note output covers a run: starting at 2 with gate and pitch it takes 2 and 3, so a button
    // on 3 clashes although the stored numbers differ. A keyboard on the same output is left out
    // of the count, and a disabled output occupies nothing.
    const Case cases[] = {
        { "note run meets a grid element", noteFootswitch (cvOn (2)), samples::makeLayout ({ cvButton (0, cvOn (3)) }), true },
        { "note run meets the other footswitch", noteFootswitch (cvOn (2)), samples::makeLayout ({}, {}, { cvFootswitch (cvOn (2)) }), true },
        { "note run meets a keyboard", noteFootswitch (cvOn (2)), samples::makeLayout ({}, { keyboard (0, off (1), cvOn (2)) }), false },
        { "disabled note output", noteFootswitch (cvOff (2)), samples::makeLayout ({ cvButton (0, cvOn (2)) }), false },
        { "control voltage meets a grid element", cvFootswitch (cvOn (7)), samples::makeLayout ({ cvButton (0, cvOn (7)) }), true },
        { "control voltage alone", cvFootswitch (cvOn (7)), samples::makeLayout ({ cvButton (0, cvOn (8)) }), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto layout = c.others;
        // The footswitch under test goes in front, so that looking up "Footswitch" below finds it
        // and not the other one.
        layout.nonVisibleElements.insert (layout.nonVisibleElements.begin(), c.own);
        Bench bench ({ layout });

        const auto isNote = std::holds_alternative<ds::v4::GridElement::ButtonAttributes::ButtonNoteAttributes> (std::get<ds::v6::Footswitch> (c.own.attributes).attributes);
        std::unique_ptr<FootswitchMidiPanel> page;
        // The warning is reached through the concrete page, so its address is taken before the
        // page moves into the base pointer. Moving a unique_ptr leaves the object where it is, so
        // the address stays valid.
        WarningComponent* warning = nullptr;

        if (isNote)
        {
            auto note = std::make_unique<FootswitchNoteMidiPanel> (bench.helpPanel, *bench.canvas);
            warning = &note->cvWarning;
            page = std::move (note);
        }
        else
        {
            auto cv = std::make_unique<FootswitchControlVoltageMidiPanel> (bench.helpPanel, *bench.canvas);
            warning = &cv->cvWarning;
            page = std::move (cv);
        }

        bench.load (*page, bench.child ("Footswitch"));
        EXPECT_EQ (warning->getTotalHeight() > 0, c.warned);
    }
}

TEST (FootswitchMidiPanels, ExpressivityWarnsAboutItsControllerOnItsChannelInTheCurrentLayout)
{
    const auto own = pedal (0, on (30), cvOn (5));

    struct Case
    {
        const char* name;
        std::vector<ds::v6::Layout> slots;
        bool ccWarned, cvWarned;
    };
    // The layout loaded is the first slot, so a key in the second slot does not count. Two pedals
    // sharing controller 30 and output 5 warn about the output only: the other footswitch counts
    // for outputs but not for controllers.
    const Case cases[] = {
        { "key on the channel", { samples::makeLayout ({ key (0, 0, on (30)) }, {}, { own }) }, true, false },
        { "key on another channel", { samples::makeLayout ({ key (0, 1, on (30)) }, {}, { own }) }, false, false },
        { "key in another layout", { samples::makeLayout ({}, {}, { own }), samples::makeLayout ({ key (0, 0, on (30)) }) }, false, false },
        { "the other footswitch", { samples::makeLayout ({}, {}, { own, pedal (0, on (30), cvOn (5)) }) }, false, true },
        { "grid element on the output", { samples::makeLayout ({ cvButton (0, cvOn (5)) }, {}, { own }) }, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Bench bench (c.slots);
        FootswitchExpressivityMidiPanel page (bench.helpPanel, *bench.canvas);
        bench.load (page, bench.child ("Footswitch"));

        EXPECT_EQ (page.ccWarning.getTotalHeight() > 0, c.ccWarned);
        EXPECT_EQ (page.cvWarning.getTotalHeight() > 0, c.cvWarned);
        if (c.ccWarned)
        {
            // The key and the pedal make the 2 uses. Channels are stored from 0 and shown from 1,
            // so stored channel 0 reads "Channel1".
            EXPECT_EQ (page.ccWarning.getLabel().getText(), "Warning! Some CC are used simultaneously:\n\t\tChannel1: CC30 used 2 times\n");
            // The warning opens between the title and the column with no gap, pushing the column
            // down.
            EXPECT_EQ (page.ccWarning.getY(), page.ccTitle.getBottom());
            EXPECT_EQ (page.ccColumn.getY(), page.ccWarning.getBottom());
        }
    }
}

TEST (FootswitchMidiPanels, StoredChannelAndOutputsOutsideTheirRangesAreCountedSafely)
{
    // A channel stored as 20 is channel 5 (its low four bits), as the
    // controller reads it; an output stored as 30 is not counted at all.
    Bench bench ({ samples::makeLayout ({ key (0, 4, on (30)), cvButton (8, cvOn (6)), key (12, 4, on (1)) }, {}, { pedal (0, on (30), cvOn (6)), noteFootswitch (cvOff (0)) }) });
    auto pedalTree = bench.child ("Footswitch", 0);
    pedalTree.setProperty ("midiChannel", 20, nullptr);
    // The pedal's output 6 is the button's too. Moving it to 30 takes the pedal out of the count,
    // which is why no output warning is expected below.
    find (pedalTree, "CVOutput").setProperty ("index", 30, nullptr);

    FootswitchExpressivityMidiPanel page (bench.helpPanel, *bench.canvas);
    EXPECT_NO_THROW (bench.load (page, pedalTree));
    EXPECT_EQ (page.ccWarning.getLabel().getText(), "Warning! Some CC are used simultaneously:\n\t\tChannel5: CC30 used 2 times\n");
    EXPECT_EQ (page.cvWarning.getTotalHeight(), 0);

    // The controller picked on channel 5 passes over the keys' 1 and 30.
    click (page.ccPressure.controllerItemStruct.enabledItem);
    click (page.ccPressure.controllerItemStruct.enabledItem);
    EXPECT_EQ ((int) find (find (pedalTree, "CCPressure"), "Controller")["value"], 2);

    // Enabling the note footswitch's output while the pedal holds output 30:
    // the pick counts neither and takes the first output the button leaves.
    FootswitchNoteMidiPanel notePage (bench.helpPanel, *bench.canvas);
    auto noteTree = bench.child ("Footswitch", 1);
    find (noteTree, "CVOutput").setProperty ("index", 30, nullptr);
    bench.load (notePage, noteTree);
    EXPECT_NO_THROW (click (notePage.cvNote.cvOutputItemStruct.enabledItem));
    // The button occupies output 6 alone, so a run starting at 0 is free and replaces the stored
    // 30.
    EXPECT_EQ ((int) find (noteTree, "CVOutput")["index"], 0);
    EXPECT_EQ (notePage.cvWarning.getTotalHeight(), 0);
}
} // namespace footswitch_midi_panels_tests
