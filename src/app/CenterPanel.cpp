/*
 * Fits the pad canvas into the panel: each resize runs canvasBounds() on the local bounds and
 * gives the canvas the result.
 */
#include "app/CenterPanel.h"

#include "app/ProjectManager.h"
#include "app/SideInfoPanel.h"

CenterPanel::CenterPanel (SideInfoPanel& helpPanel, ProjectManager& projectManager)
    : padLayout (helpPanel, projectManager)
{
    addAndMakeVisible (padLayout);
}

juce::Rectangle<int> CenterPanel::canvasBounds (juce::Rectangle<int> bounds, int mx, int my)
{
    const int band = PadLayout::kFootswitchBandHeight;
    const int availableWidth = bounds.getWidth() - mx;
    const int availableHeight = bounds.getHeight() - my;
    const int gridHeight = availableHeight > band ? availableHeight - band : 0;
    const float ratio = 24.0f / 42.0f;

    int width = availableWidth, height = gridHeight, shift = 0;
    // The tighter side decides. With a grid height of 320 and 800 across, 800 * 24 / 42 is 457,
    // too tall, so the width becomes 560 and the shift 120.
    if (static_cast<float> (availableWidth) * ratio > static_cast<float> (gridHeight))
    {
        width = static_cast<int> (static_cast<float> (gridHeight) / ratio);
        shift = (availableWidth - width) / 2;
    }
    else
    {
        height = static_cast<int> (static_cast<float> (availableWidth) * ratio);
    }
    // The band goes back on after the fit, so the proportion holds for the grid alone.
    return { bounds.getX() + mx / 2 + shift, bounds.getY() + my / 2, juce::jmax (0, width), height + band };
}

void CenterPanel::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void CenterPanel::resized()
{
    padLayout.setBounds (canvasBounds (getLocalBounds(), marginX, marginY));
}
