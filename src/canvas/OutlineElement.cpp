#include "canvas/OutlineElement.h"

#include "canvas/Fader1dElement.h"

#include <model/factories.h>
#include <tree/ValueTreeStruct_v6.h>

namespace
{
juce::ValueTree detachedKeyTree()
{
    namespace ds = data_structure;
    const ds::v5::GridElement::KeyAttributes key;
    const ds::v1::Geometry empty { 0, 0, 0, 0, 0, ds::v1::Geometry::Orientation::unrotated };
    const ds::v4::Note note;
    const auto element = ds::v6::GridElement::makeKey (empty,
                                                      0,
                                                      0,
                                                      note,
                                                      ds::v6::Style::makeEdgeColorStyle ({ 255, 255, 255 }, { 0, 0, 0 }, 0, 0, 1),
                                                      {},
                                                      key.velocityTune,
                                                      key.liftTune,
                                                      key.pressureTune,
                                                      key.vibratoTune,
                                                      {},
                                                      {},
                                                      {},
                                                      {},
                                                      {},
                                                      {},
                                                      {});
    return vt_struct::v6::GridElementInterface::createTreeFromDataStruct (element);
}
} // namespace

OutlineElement::OutlineElement (PadLayout* canvasToUse)
    : BaseElement (canvasToUse, detachedKeyTree(), nullptr)
{
}

bool OutlineElement::getLargestRectAtPoint (PadLayout* canvas, const juce::Point<int>& p, juce::Rectangle<int>& out)
{
    return Fader1dElement::getLargestRectAtPoint (canvas, p, out);
}
