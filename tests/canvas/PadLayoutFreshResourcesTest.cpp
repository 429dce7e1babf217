#include "canvas/CanvasFixture.h"

#include <tree/LayoutUtils_resources.h>

#include <gtest/gtest.h>

using namespace canvas_fixture;

namespace
{
ds::v6::GridElement fader2d (bool pressureOn, bool xOn, bool yOn)
{
    ds::v4::GridElement::Fader2DAttributes f;
    f.midiChannel = 3;
    f.pressureCC.controller = { (std::uint8_t) ! pressureOn, 100 };
    f.xAbsoluteCC.controller = { (std::uint8_t) ! xOn, 101 };
    f.yAbsoluteCC.controller = { (std::uint8_t) ! yOn, 102 };
    f.pressureCV.continuous.output = samples::cvOn (9);
    f.yAbsoluteCV.continuous.output = samples::cvOff (9);
    ds::v6::GridElement e;
    e.geometry = at (0, 0, 2, 8);
    e.attributes = f;
    return e;
}
} // namespace

TEST (PadLayoutFreshResources, EnabledControllersTakeTheLeastUsedOfTheirChannelInOrder)
{
    const auto project = vt_struct::v6::OvraVekProjectInterface::createTreeFromDataStruct (
        "p", samples::makeProject ({ samples::makeLayout ({ samples::makeCCButton (3, samples::on (1), samples::on (2)) }) }));
    const auto least = LayoutUtils::getNLeastUsedCCs (project, 3, 5, {});

    struct Case { bool p, x, y; int expectP, expectX, expectY; };
    const Case cases[] = {
        { true, true, true, least[0], least[1], least[2] },
        { false, true, true, 100, least[0], least[1] },
        { false, false, true, 100, 101, least[0] },
    };
    for (const auto& t : cases)
    {
        const auto source = elementTree (fader2d (t.p, t.x, t.y));
        const auto before = source.createCopy();
        const auto copy = gridRecord (PadLayout::incrementCCAttributesGridElement (project, source));
        const auto& f = std::get<ds::v4::GridElement::Fader2DAttributes> (copy.attributes);
        EXPECT_EQ (f.pressureCC.controller.value, t.expectP);
        EXPECT_EQ (f.xAbsoluteCC.controller.value, t.expectX);
        EXPECT_EQ (f.yAbsoluteCC.controller.value, t.expectY);
        EXPECT_EQ (f.pressureCC.controller.disabled, t.p ? 0 : 1);
        EXPECT_TRUE (source.isEquivalentTo (before));
    }
}

TEST (PadLayoutFreshResources, OnlyEnabledCvOutputsMoveToTheLeastUsedOutputOfTheLayout)
{
    Canvas c (layoutWith ({ fader2d (false, false, false) }));
    const auto copy = gridRecord (PadLayout::incrementCVAttributesGridElement (c.layouts.getLayoutTree(), elementTree (fader2d (false, false, false))));
    const auto& f = std::get<ds::v4::GridElement::Fader2DAttributes> (copy.attributes);
    EXPECT_EQ (f.pressureCV.continuous.output.disabled, 0);
    EXPECT_NE (f.pressureCV.continuous.output.index, 9); // output 9 is used by the layout's fader
    EXPECT_EQ (f.yAbsoluteCV.continuous.output.index, 9);
    EXPECT_EQ (f.yAbsoluteCV.continuous.output.disabled, 1);
}
