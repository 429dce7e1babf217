#pragma once

#include <juce_graphics/juce_graphics.h>

/** Drawing shared by the canvas, its element components and the footswitch
    slots. */
namespace element_painting
{
/** The frame drawn around the grid area, every element and every footswitch
    slot: bounds moved in by 1 pixel on every side, stroked 2 pixels thick. */
void drawInsetFrame (juce::Graphics& g, juce::Rectangle<int> bounds, float corner);

/** Strokes a rounded rectangle inset by half the thickness, so that the whole
    stroke stays inside r. */
void drawRoundedRectangleInside (juce::Graphics& g, const juce::Rectangle<float>& r, float corner, float thickness);
} // namespace element_painting
