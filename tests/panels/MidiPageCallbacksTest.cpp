#include <panels/MidiSettingsPanel_callbacks.h>
#include <panels/MidiSettingsPanel_groups.h>

#include "canvas/PadLayout.h"
#include "panels/ElementTrees.h"
#include "panels/MidiRows.h"

#include <app/LayoutManager.h>
#include <app/SideInfoPanel.h>
#include <tree/LayoutUtils.h>

#include <gtest/gtest.h>

namespace midi_page_callbacks_tests
{
using namespace midi_row_callbacks;

using namespace midi_rows;

namespace ds = data_structure;

/** A page without rows of its own; the callbacks read its element and undo manager. */
struct BarePage final : SettingsPanel
{
    BarePage (SideInfoPanel& help, PadLayout& canvas)
        : SettingsPanel ("", help, canvas) {}
    void updateAllElementStates() override {}
    void updateHideShowItems() override {}
};

/** A MIDI page on a canvas. The project holds one control-change button that
    uses controllers 1 and 2 on channel 3, so there the least-used free
    controller is 3 and on any other channel it is 1. */
struct MidiPageCallbacks : ::testing::Test
{
    SideInfoPanel help;
    juce::UndoManager undo;
    LayoutManager layouts { &undo };
    juce::ValueTree project = vt_struct::v6::OvraVekProjectInterface::createTreeFromDataStruct (
        "p",
        samples::makeProject ({ samples::makeLayout ({ samples::makeCCButton (3, samples::on (1), samples::on (2)) }) }));
    PadLayout canvas { &help, layouts, [this]
                       { return project; } };
    BarePage page { help, canvas };

    /** Puts the elements into the current layout and loads the first into the page. */
    juce::ValueTree loadIntoLayout (std::vector<ds::v6::GridElement> elements)
    {
        layouts.loadLayoutTree (vt_struct::v6::OvraVekLayoutInterface::createTreeFromDataStruct ("test", LayoutUtils::ovraVekVersion, { samples::makeLayout (std::move (elements)) }));
        auto element = find (layouts.getLayoutTree(), "GridElement");
        page.loadElementState (element, &undo);
        undo.clearUndoHistory();
        return element;
    }

    juce::ValueTree load (juce::ValueTree element)
    {
        page.loadElementState (element, &undo);
        return element;
    }
};

juce::ValueTree keyOnChannel (int channel, int pressureController, bool pressureOn)
{
    auto attributes = samples::makeKeyAttributes (static_cast<std::uint8_t> (channel));
    attributes.pressureCC.controller = { static_cast<std::uint8_t> (pressureOn ? 0 : 1), static_cast<std::uint8_t> (pressureController) };
    return element_trees::gridElement (samples::makeElement (attributes));
}

TEST_F (MidiPageCallbacks, TickingAGestureGivesItTheLeastUsedControllerOfItsChannel)
{
    const auto key = load (keyOnChannel (3, 50, false));
    auto gesture = find (key, "CCPressure");
    auto controller = gesture.getChildWithName ("Controller");
    CCPressureItemStruct group;
    group.updateAllElementStates (gesture, &undo);
    installCCPick (page, canvas, group.controllerItemStruct.enabledItem, ChannelSource::gridElement);

    click (group.controllerItemStruct.enabledItem);
    EXPECT_EQ (intOf (controller, "disabled"), 0);
    EXPECT_EQ (intOf (controller, "value"), 3);

    undo.undo();
    EXPECT_EQ (intOf (controller, "disabled"), 1);
    EXPECT_EQ (intOf (controller, "value"), 50);

    // Unticking leaves the number alone...
    controller.setProperty ("disabled", 0, nullptr);
    click (group.controllerItemStruct.enabledItem);
    EXPECT_EQ (intOf (controller, "value"), 50);

    // ...unless the page asks for a pick on every change.
    installCCPick (page, canvas, group.controllerItemStruct.enabledItem, ChannelSource::gridElement, true);
    click (group.controllerItemStruct.enabledItem);
    click (group.controllerItemStruct.enabledItem);
    EXPECT_EQ (intOf (controller, "disabled"), 1);
    EXPECT_EQ (intOf (controller, "value"), 3);
}

TEST_F (MidiPageCallbacks, AChannelOutsideTheSixteenNeverReachesTheAllocation)
{
    // A footswitch tree that holds channel 20 (never written by the editor):
    // its low four bits, channel 5, are used.
    load (element_trees::node ("Footswitch", { { "midiChannel", 20 } }));
    auto controller = element_trees::node ("Controller", { { "disabled", 1 }, { "value", 3 } });
    ControllerItemStruct group;
    group.updateAllElementStates (controller, &undo);
    installCCPick (page, canvas, group.enabledItem, ChannelSource::footswitch);

    EXPECT_NO_THROW (click (group.enabledItem));
    EXPECT_EQ (intOf (controller, "value"), 1); // channel 5 is free: 1, since 0 is reserved
}

TEST_F (MidiPageCallbacks, FaderPressureSwitchesTheSlideAnimationAndPicksInBothStates)
{
    const auto fader = load (element_trees::fader1D());
    auto gesture = find (fader, "CCPressure");
    auto controller = gesture.getChildWithName ("Controller");
    auto slideEvent = fader.getChildWithName ("Animations").getChildWithName ("AnimationSlide").getChildWithName ("AnimationEvent");
    ASSERT_TRUE (slideEvent.isValid());
    controller.setProperty ("disabled", 1, nullptr);
    controller.setProperty ("value", 70, nullptr);
    slideEvent.setProperty ("shape", 0, nullptr);

    CCPressureItemStruct group;
    group.updateAllElementStates (gesture, &undo);
    installPressureAnimationLink (page, canvas, group.controllerItemStruct.enabledItem);

    click (group.controllerItemStruct.enabledItem);
    EXPECT_EQ (intOf (slideEvent, "shape"), 2);
    EXPECT_EQ (intOf (controller, "value"), 1); // the fader plays on channel 1

    controller.setProperty ("value", 70, nullptr);
    undo.beginNewTransaction();
    click (group.controllerItemStruct.enabledItem);
    EXPECT_EQ (intOf (slideEvent, "shape"), 7);
    EXPECT_EQ (intOf (controller, "value"), 1);

    undo.undo();
    EXPECT_EQ (intOf (slideEvent, "shape"), 2);
    EXPECT_EQ (intOf (controller, "value"), 70);
}

TEST_F (MidiPageCallbacks, FaderWithoutSlideAnimationStillGetsItsController)
{
    auto controller = element_trees::node ("Controller", { { "disabled", 1 }, { "value", 70 } });
    load (element_trees::node ("GridElement"));
    ControllerItemStruct group;
    group.updateAllElementStates (controller, &undo);
    installPressureAnimationLink (page, canvas, group.enabledItem);

    click (group.enabledItem);
    EXPECT_EQ (intOf (controller, "value"), 1);
}

TEST_F (MidiPageCallbacks, TickingACvOutputPicksTheLeastUsedOutputOutsideTheUndoHistory)
{
    // A fader on output 0 and a key whose note would use outputs 0 and 1.
    auto attributes = samples::makeKeyAttributes (0);
    attributes.keyCV.cvNote.output = samples::cvOff (0);
    attributes.keyCV.cvNote.gateEnable = 1;
    attributes.keyCV.cvNote.note1vPerOctEnable = 1;
    ds::v4::GridElement::Fader1DAttributes fader;
    fader.yAbsoluteCV.continuous.output = samples::cvOn (0);
    const auto key = loadIntoLayout ({ samples::makeElement (attributes), samples::makeElement (fader) });

    auto cvNote = find (key, "CVNoteInterface");
    auto output = cvNote.getChildWithName ("CVOutput");
    CVNoteItemStruct group;
    group.updateAllElementStates (cvNote, &undo);
    installCVPick (page, canvas, group.cvOutputItemStruct.enabledItem, OwnCVUses::gridElement);

    click (group.cvOutputItemStruct.enabledItem);
    EXPECT_EQ (intOf (output, "disabled"), 0);
    EXPECT_EQ (intOf (output, "index"), 1); // the key's own run is not held against it

    undo.undo();
    EXPECT_EQ (intOf (output, "disabled"), 1);
    EXPECT_EQ (intOf (output, "index"), 1);

    // Unticking picks nothing.
    output.setProperty ("index", 5, nullptr);
    output.setProperty ("disabled", 0, nullptr);
    click (group.cvOutputItemStruct.enabledItem);
    EXPECT_EQ (intOf (output, "index"), 5);
}

TEST_F (MidiPageCallbacks, OnAndOffControllersFollowEachOtherWhileBothAreOn)
{
    using CC = vt_struct::v4::ButtonControlChangeAttributesInterface;
    const auto button = load (element_trees::gridElement (samples::makeCCButton (3, samples::off (40), samples::on (60))));
    auto node = find (button, "ButtonControlChangeAttributes");
    ASSERT_TRUE (node.isValid());

    CheckboxItem onEnabled { "", nullptr, ItemComponent::Type::main }, offEnabled { "", nullptr, ItemComponent::Type::main };
    ListSelectorItem onController { "", &CC::propController_A, ItemComponent::Type::main };
    onEnabled.invert = offEnabled.invert = true;
    onEnabled.setPropertyAndName ("Enabled", &CC::propController_A_disabled, ItemComponent::Type::main, true);
    offEnabled.setPropertyAndName ("Enabled", &CC::propController_B_disabled, ItemComponent::Type::main, true);
    for (ItemComponent* row : { (ItemComponent*) &onEnabled, (ItemComponent*) &offEnabled, (ItemComponent*) &onController })
        row->setPropertyCallback (node, &undo);
    installOnOffControllerLink (page, canvas, onEnabled, onController, offEnabled, ChannelSource::gridElement);

    // Ticking ON picks for ON only.
    click (onEnabled);
    EXPECT_EQ (intOf (node, "controller_A"), 3);
    EXPECT_EQ (intOf (node, "controller_B"), 60);

    // Choosing the ON controller copies it to OFF.
    onController.getComboBox().setSelectedId (11, juce::sendNotificationSync);
    EXPECT_EQ (intOf (node, "controller_A"), 10);
    EXPECT_EQ (intOf (node, "controller_B"), 10);
    undo.undo();
    EXPECT_EQ (intOf (node, "controller_B"), 60);

    // Ticking OFF while ON is on copies ON's number.
    node.setProperty ("controller_A_disabled", 0, nullptr);
    node.setProperty ("controller_A", 33, nullptr);
    node.setProperty ("controller_B_disabled", 1, nullptr);
    click (offEnabled);
    EXPECT_EQ (intOf (node, "controller_B"), 33);

    // Ticking OFF while ON is off picks a number for OFF; unticking does nothing.
    node.setProperty ("controller_A_disabled", 1, nullptr);
    node.setProperty ("controller_B_disabled", 1, nullptr);
    click (offEnabled);
    EXPECT_EQ (intOf (node, "controller_B"), 3);
    node.setProperty ("controller_B", 90, nullptr);
    click (offEnabled);
    EXPECT_EQ (intOf (node, "controller_B"), 90);

    // With OFF off, choosing the ON controller leaves OFF alone.
    onController.getComboBox().setSelectedId (21, juce::sendNotificationSync);
    EXPECT_EQ (intOf (node, "controller_B"), 90);
}
} // namespace midi_page_callbacks_tests
