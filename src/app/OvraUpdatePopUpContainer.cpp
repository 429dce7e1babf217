/*
 * Stacks the update panel on a dark veil, sizes it from the window, and tells clicks on the veil
 * from clicks inside the panel.
 */
#include "app/OvraUpdatePopUpContainer.h"

OvraUpdatePopUpContainer::OvraUpdatePopUpContainer (MidiSysexInterface* device,
                                                    OvraSettingsManager* settingsManager,
                                                    std::function<void()> backupCallback,
                                                    const juce::String& releaseBaseAddress)
    : updateGUI (device, this, settingsManager, std::move (backupCallback), releaseBaseAddress)
{
    // Passing true also delivers clicks made on nested children, so mouseDown has to compare the
    // original component before hiding anything.
    addMouseListener (this, true);
    addAndMakeVisible (updateGUI);
    updateGUI.setInterceptsMouseClicks (true, true);
}

OvraUpdatePopUpContainer::~OvraUpdatePopUpContainer() { removeMouseListener (this); }

void OvraUpdatePopUpContainer::openUpdateWindow()
{
    if (isVisible())
    {
        setVisible (false);
        return;
    }

    setVisible (true);
    updateGUI.onSetVisible();
}

void OvraUpdatePopUpContainer::mouseDown (const juce::MouseEvent& event)
{
    if (event.originalComponent == this && ! updateGUI.isSavingLayouts())
        setVisible (false);
}

void OvraUpdatePopUpContainer::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xC0242428));

    // Taken from the panel's bounds, so the pointer stays centred when a narrow window shrinks the
    // panel.
    const auto apexX = static_cast<float> (updateGUI.getBounds().getCentreX());
    const auto baseY = static_cast<float> (juce::jmin (getHeight(), panelTop));
    juce::Path pointer;
    pointer.addTriangle (apexX, 5.0f, apexX - 12.0f, baseY, apexX + 12.0f, baseY);
    g.setColour (juce::Colours::black);
    g.fillPath (pointer);
}

void OvraUpdatePopUpContainer::resized()
{
    // A window 800 wide gives width 230 at x 560; one 200 wide gives 190 at x 0.
    const auto width = juce::jmin (panelWidth, juce::jmax (0, getWidth() - rightMargin));
    // A height of 400 leaves the panel 385; from 700 upwards it stays at 685.
    const auto bottom = juce::jmin (getHeight(), panelBottom);
    updateGUI.setBounds (getWidth() - rightMargin - width, panelTop, width, juce::jmax (0, bottom - panelTop));
}
