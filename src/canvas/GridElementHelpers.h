#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_graphics/juce_graphics.h>
#include <model/style.h>

#include <functional>
#include <vector>

class BaseElement;
class PadLayout;

/** What the grid element kinds share: the size proposal over a list of
    candidates and the painting of every frame cell through the colour rule. */
namespace grid_element_helpers
{
/** Tries the candidates in order, each cut to the grid, and gives out the
    last one that fits (inside the grid, not empty, overlapping nothing).
    False, with out untouched, when none fits. A kind with a condition of
    its own on the cut rectangle passes it as accept. */
bool proposeLargestRect (const PadLayout& canvas,
                         const std::vector<juce::Rectangle<int>>& candidates,
                         juce::Rectangle<int>& out,
                         const std::function<bool (const juce::Rectangle<int>&)>& accept = {});

/** Candidates for h = 0..maxH and, for each h, w = 0..maxW, centred on p
    with integer halves. */
std::vector<juce::Rectangle<int>> centredCandidates (juce::Point<int> p, int maxW, int maxH);

/** The drawing state with every bit set: what elements without a state of
    their own are drawn in. */
data_structure::v6::Style::PixParam allBitsSetParam();

/** Lights every frame cell of the element in the colour the style of its
    "Style" child gives that cell in the given state. */
void paintStyleCells (BaseElement& element, juce::Graphics& g, const juce::ValueTree& styleNode, const data_structure::v6::Style::PixParam& param);
} // namespace grid_element_helpers
