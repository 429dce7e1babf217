#include "app/MainComponent.h"

#include "app/AppearanceHelper.h"

MainComponent::MainComponent()
{
    getLookAndFeel().setColour (juce::ResizableWindow::backgroundColourId,
                                juce::Colour (ColoursVek::globalBackground));
    setSize (1200, 900);
}

MainComponent::~MainComponent() = default;

void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void MainComponent::resized()
{
}
