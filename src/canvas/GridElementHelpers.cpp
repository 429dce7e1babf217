/*
 * Holds the two jobs grid elements share: finding a rectangle that fits around a point, and
 * colouring the cells of a frame. A kind builds candidates, usually with centredCandidates, and
 * proposeLargestRect filters them against the canvas.
 */
#include "canvas/GridElementHelpers.h"

#include "canvas/BaseElement.h"
#include "canvas/PadLayout.h"

#include <tree/ValueTreeStruct_v6.h>

#include <bit>
#include <cstdint>

namespace grid_element_helpers
{
bool proposeLargestRect (const PadLayout& canvas,
                         const std::vector<juce::Rectangle<int>>& candidates,
                         juce::Rectangle<int>& out,
                         const std::function<bool (const juce::Rectangle<int>&)>& accept)
{
    bool found = false;
    for (auto r : candidates)
    {
        PadLayout::constraintRectUnitsInPad (r, false);
        // The accept test runs on the rectangle after it was cut to the grid, so its condition
        // holds for what is given out.
        if (canvas.checkOverlapPositionSize (nullptr, r) && (! accept || accept (r)))
        {
            // Later fits overwrite earlier ones. As centredCandidates puts height in the outer
            // loop, a fitting 2 by 3 replaces a fitting 5 by 2.
            out = r;
            found = true;
        }
    }
    return found;
}

std::vector<juce::Rectangle<int>> centredCandidates (juce::Point<int> p, int maxW, int maxH)
{
    std::vector<juce::Rectangle<int>> candidates;
    for (int h = 0; h <= maxH; ++h)
        for (int w = 0; w <= maxW; ++w)
            candidates.emplace_back (p.x - w / 2, p.y - h / 2, w, h);
    return candidates;
}

data_structure::v6::Style::PixParam allBitsSetParam()
{
    data_structure::v6::Style::PixParam param;
    // This bit pattern is a NaN as a float, so ordered comparisons with it are false and
    // arithmetic on it stays NaN.
    param.position = std::bit_cast<float> (0xffffffffu);
    param.positionY = std::bit_cast<float> (0xffffffffu);
    param.enabled = true;
    param.alternative = true;
    return param;
}

void paintStyleCells (BaseElement& element, juce::Graphics& g, const juce::ValueTree& styleNode, const data_structure::v6::Style::PixParam& param)
{
    data_structure::v6::Style style;
    vt_struct::v6::StyleInterface::createDataStruct (styleNode, style);

    const auto size = element.frameSize();
    for (int y = 0; y < size.y; ++y)
    {
        for (int x = 0; x < size.x; ++x)
        {
            const auto c = style.getPixelColor ((std::uint8_t) x, (std::uint8_t) y, (std::uint8_t) size.x, (std::uint8_t) size.y, param);
            element.paintLED (x, y, juce::Colour::fromRGB (c.red, c.green, c.blue), g);
        }
    }
}
} // namespace grid_element_helpers
