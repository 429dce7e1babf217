/*
 * Shows the credits overlay and hides it again on a veil click or from the keyboard, which runs
 * the close button's own handler.
 */
#include "app/VekUpdatePopUpContainer.h"

VekUpdatePopUpContainer::VekUpdatePopUpContainer()
    : creditsPanel (this)
{
    // Passing true also delivers clicks from nested children, so mouseDown has to check that the
    // click began on the veil itself.
    addMouseListener (this, true);
    addAndMakeVisible (creditsPanel);
    creditsPanel.setInterceptsMouseClicks (true, true);
}

VekUpdatePopUpContainer::~VekUpdatePopUpContainer() { removeMouseListener (this); }

void VekUpdatePopUpContainer::openUpdateWindow() { setVisible (true); }

void VekUpdatePopUpContainer::closeFromKeyboard()
{
    if (auto& close = creditsPanel.getCloseButton().onClick)
        close();
}

void VekUpdatePopUpContainer::mouseDown (const juce::MouseEvent& event)
{
    if (event.originalComponent == this)
        setVisible (false);
}

void VekUpdatePopUpContainer::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xC0242428)); }

void VekUpdatePopUpContainer::resized()
{
    const auto centre = getLocalBounds().getCentre();
    creditsPanel.setBounds (centre.x - panelWidth / 2, centre.y - panelHeight / 2, panelWidth, panelHeight);
}
