/*
 * Checks what happens when an element kind is dragged from elsewhere and dropped on the pad. A
 * drop goes through itemDropped with a description and a pixel position, while tests that only
 * care about the new element's values call createElementAtLocation with grid units. Results are
 * read back from the layout tree and turned into typed records, so the tests see what was stored
 * and not what is drawn. The project tree is separate from the layout on the canvas, and some
 * tests replace it first because default controllers and zone indices may depend on it.
 */
#include "canvas/CanvasFixture.h"

#include <tree/LayoutUtils_resources.h>

#include <gtest/gtest.h>

namespace pad_layout_drop_tests
{
using namespace canvas_fixture;

// One grid unit is 10 x 10 pixels; y runs down in pixels and up in units.
juce::Point<int> pixelOf (int x, int y) { return { x * 10, (24 - y) * 10 }; }

// Builds drop details without a source component. The unit is turned into pixels by pixelOf: (21,
// 12) becomes (210, 120), and (60, -5) becomes (600, 290), which is below the grid's bottom edge
// at 240.
juce::DragAndDropTarget::SourceDetails drag (juce::var description, juce::Point<int> unit)
{
    return { description, nullptr, pixelOf (unit.x, unit.y) };
}

/** The element children of the current layout, in order. */
juce::Array<juce::ValueTree> placed (Canvas& c)
{
    // The layout tree can hold other children too, such as footswitches, so its plain child count
    // would not tell how many elements were placed.
    juce::Array<juce::ValueTree> trees;
    for (auto child : c.layouts.getLayoutTree())
        if (child.hasType ("GridElement") || child.hasType ("Keyboard"))
            trees.add (child);
    return trees;
}


// Reads the attributes of a grid element as the kind T. A wrong kind is recorded as a failure, but
// EXPECT does not stop the test, so a default T is returned; a bare std::get would throw
// std::bad_variant_access there instead.
template <typename T>
T attributesOf (const juce::ValueTree& tree)
{
    const auto record = gridRecord (tree);
    EXPECT_TRUE (std::holds_alternative<T> (record.attributes));
    return std::holds_alternative<T> (record.attributes) ? std::get<T> (record.attributes) : T {};
}

TEST (PadLayoutDrop, EveryElementKindIsDroppedOnAFreePlaceWithItsDefaults)
{
    struct Case { ElementType type; const char* node; };
    const Case cases[] = {
        { ElementType::fader1d, "GridElement" },        { ElementType::fader2d, "GridElement" },
        { ElementType::key, "GridElement" },            { ElementType::isoKeyboard, "Keyboard" },
        { ElementType::chromaKeyboard, "Keyboard" },    { ElementType::drumpadKeyboard, "Keyboard" },
        { ElementType::noteButton, "GridElement" },     { ElementType::controlChangeButton, "GridElement" },
        { ElementType::programChangeButton, "GridElement" }, { ElementType::apiZone, "GridElement" },
    };
    for (const auto& t : cases)
    {
        // A new canvas for each kind keeps the drop place free, so an earlier element cannot cause
        // a refusal.
        Canvas c;
        c.canvas->itemDropped (drag ((int) t.type, { 21, 12 }));
        ASSERT_EQ (placed (c).size(), 1) << (int) t.type;
        const auto tree = placed (c)[0];
        EXPECT_TRUE (tree.hasType (t.node)) << (int) t.type;
        EXPECT_FALSE (c.canvas->isOutlineActive());
        EXPECT_TRUE (c.alerts.shown.empty());

        if (tree.hasType ("Keyboard"))
        {
            const auto k = recordOf<vt_struct::v6::KeyboardInterface, ds::v6::Keyboard> (tree);
            EXPECT_EQ (k.keyAttributes.midiChannel, 0);
            EXPECT_EQ (k.keyAttributes.midiOutputDest.usbDevice, 1);
            EXPECT_EQ (k.geometry.orientation, ds::v1::Geometry::Orientation::unrotated);
            EXPECT_TRUE (k.geometry.width % 4 == 0) << (int) t.type;
            // The keyboard need not start at the drop column, but it must reach it: its left edge
            // is at or before 21 and its right edge at or after 21.
            EXPECT_LE (k.geometry.xPos, 21);
            EXPECT_GE (k.geometry.xPos + k.geometry.width, 21);
        }
    }
}

TEST (PadLayoutDrop, FaderGetsTheLeastUsedControllerAndKeepsItsDisabledPressure)
{
    Canvas c;
    // Asked before the fader is created, so the answer cannot be influenced by the new fader's own
    // controllers.
    const auto expected = LayoutUtils::getNLeastUsedCCs (c.project, 0, 1, {}).front();
    ASSERT_TRUE (c.canvas->createElementAtLocation ({ 5, 5 }, ElementType::fader1d));
    const auto f = attributesOf<ds::v4::GridElement::Fader1DAttributes> (placed (c)[0]);
    EXPECT_EQ (f.yAbsoluteCC.controller.value, expected);
    EXPECT_EQ (f.yAbsoluteCC.controller.disabled, 0);
    EXPECT_EQ (f.pressureCC.controller.value, 59);
    EXPECT_EQ (f.pressureCC.controller.disabled, 1);
    EXPECT_EQ (f.initialYValue, 127);
    EXPECT_EQ (f.midiOutputDest.usbDevice, 1);
}

TEST (PadLayoutDrop, ControlChangeButtonKeepsController63WhateverTheProjectUses)
{
    Canvas c;
    // Controller 63 is already in use here, so a button that looked for the least used controller,
    // as the fader does, would end up with another number.
    c.project = vt_struct::v6::OvraVekProjectInterface::createTreeFromDataStruct (
        "p", samples::makeProject ({ samples::makeLayout ({ samples::makeCCButton (0, samples::on (63), samples::on (63)) }) }));
    ASSERT_TRUE (c.canvas->createElementAtLocation ({ 3, 3 }, ElementType::controlChangeButton));
    const auto button = attributesOf<ds::v6::GridElement::ButtonAttributes> (placed (c)[0]);
    const auto& cc = std::get<ds::v4::GridElement::ButtonAttributes::ButtonControlChangeAttributes> (button.attributes);
    EXPECT_EQ (cc.controller_A, 63);
    EXPECT_EQ (cc.controller_B, 63);
    EXPECT_EQ (cc.value_A, 127);
    EXPECT_EQ (cc.value_B, 0);
}

TEST (PadLayoutDrop, ApiZoneTakesTheLowestZoneIndexTheProjectLeavesFree)
{
    Canvas c;
    // Zones 0 and 2 are taken, so the gap at 1 must be filled; counting the zones or going one
    // past the highest would give 2 or 3.
    c.project = vt_struct::v6::OvraVekProjectInterface::createTreeFromDataStruct (
        "p", samples::makeProject ({ samples::makeLayout ({ samples::makeAPIZone (0), samples::makeAPIZone (2) }) }));
    ASSERT_TRUE (c.canvas->createElementAtLocation ({ 5, 5 }, ElementType::apiZone));
    const auto zone = attributesOf<ds::v1::GridElement::APIZoneAttributes> (placed (c)[0]);
    EXPECT_EQ (zone.zoneIndex, 1);
    EXPECT_EQ (zone.maxNumFingers, 10);
}

TEST (PadLayoutDrop, DropsThatNameNoPlaceableElementCreateNothing)
{
    Canvas c (layoutWith ({ key (at (0, 0, 4, 4)) }));
    // Unit (30, 12) is far from the key, so these three drops fail because of their description
    // and not for lack of room.
    c.canvas->itemDropped (drag ("SwatchButton", { 30, 12 }));
    c.canvas->itemDropped (drag (12, { 30, 12 }));
    c.canvas->itemDropped (drag (-1, { 30, 12 }));
    // The ZavoRiv grid only fits its fixed rectangles, which the key blocks on the left.
    c.canvas->itemDropped (drag ((int) ElementType::abletonZavoriv, { 5, 12 }));
    // Unit (1, 1) lies inside the 4 x 4 key at the origin, and the new key is not moved to a free
    // place nearby.
    c.canvas->itemDropped (drag ((int) ElementType::key, { 1, 1 }));
    EXPECT_EQ (placed (c).size(), 1);
    EXPECT_TRUE (c.alerts.shown.empty());
    EXPECT_FALSE (c.canvas->isOutlineActive());
}

TEST (PadLayoutDrop, SequencerIsRefusedWithAnAlertPostedAfterTheDrop)
{
    Canvas c;
    c.canvas->itemDropped (drag ((int) ElementType::sequencerKeyboard, { 21, 12 }));
    EXPECT_EQ (placed (c).size(), 0);
    EXPECT_TRUE (c.alerts.shown.empty());
    // The alert arrives through the message queue, so nothing is shown until the loop has run.
    // Without these 20 milliseconds of dispatching, the count below would still be 0.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (c.alerts.shown.size(), 1u);
}

TEST (PadLayoutDrop, PreviewFollowsTheDragAndHidesForDescriptionsOfNoElement)
{
    Canvas c;
    c.canvas->itemDragMove (drag ((int) ElementType::key, { 21, 12 }));
    EXPECT_TRUE (c.canvas->isOutlineActive());
    // The preview is visible from the move before, so this shows that an unsuitable description
    // hides it and does not merely fail to show it.
    c.canvas->itemDragMove (drag ("SwatchButton", { 21, 12 }));
    EXPECT_FALSE (c.canvas->isOutlineActive());
    c.canvas->itemDragMove (drag ((int) ElementType::fader2d, { 60, -5 })); // clamped into the grid
    EXPECT_TRUE (c.canvas->isOutlineActive());
    c.canvas->itemDragExit (drag ((int) ElementType::fader2d, { 21, 12 }));
    EXPECT_FALSE (c.canvas->isOutlineActive());
}
} // namespace pad_layout_drop_tests
