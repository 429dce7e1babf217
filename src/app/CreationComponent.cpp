/*
 * Assembles the editor page and carries messages between its panels. Element activations in the
 * canvas go to the settings panel, and layout selections to the tool bar, both through listeners.
 * The project manager reports through callbacks set here, which pass slot states on to the layout
 * selector, and the live state and project name to the top bar; the live button goes the other
 * way. Page geometry comes from layOut(), which depends on nothing but the bounds.
 */
#include "app/CreationComponent.h"

#include "app/ProjectManager.h"
#include "app/TopModeBar.h"

// Members are built in the order the header declares them, not the order listed here; helpPanel
// and centerPanel must stay ahead of the panels that take references to them.
CreationComponent::CreationComponent (TopModeBar& bar, VekUpdatePopUpContainer* creditsOverlay, ProjectManager& projectManager)
    : topBar (bar),
      centerPanel (helpPanel, projectManager),
      settingsPanel (centerPanel.getPadLayout(), helpPanel),
      palette (helpPanel),
      bottomPanel (creditsOverlay),
      toolBar (centerPanel.getPadLayout(), helpPanel, projectManager)
{
    addAndMakeVisible (layoutSelector);
    addAndMakeVisible (palette);
    addAndMakeVisible (helpPanel);
    addAndMakeVisible (toolBar);
    addAndMakeVisible (centerPanel);
    addAndMakeVisible (settingsPanel);
    addAndMakeVisible (bottomPanel);

    getPadLayout().addElementActivateListener (&settingsPanel);
    layoutSelector.addLayoutSelectorListener (&toolBar);

    topBar.setLiveButtonCb ([&projectManager] (bool on)
                            {
                                projectManager.enableLiveMode (on);
                                return true; });
    topBar.setupLearnInterface (&helpPanel);

    const auto showName = [this] (const std::string& name)
    { topBar.setProjectName (name); };
    // The name can arrive from two sides, the canvas and the project manager, so both get the same
    // callback.
    getPadLayout().setUpdateProjectNameCb (showName);
    projectManager.setUpdateProjectNameCb (showName);

    projectManager.setColourNonEmptyLayoutsCb ([this] (std::array<bool, 8> slots)
                                               { layoutSelector.colourNonEmptyLayouts (slots); });
    projectManager.setSelectedLayoutCb ([this] (int slot, std::array<bool, 8> slots)
                                        { layoutSelector.setSelectedLayout (slot, slots); });
    projectManager.setLiveEnableCb ([this] (bool on)
                                    { topBar.setLiveEnable (on); });

    layoutSelector.setupLearnInterface (&helpPanel);
}

CreationComponent::~CreationComponent()
{
    // The listeners die before the objects that notify them: settingsPanel before centerPanel,
    // toolBar before layoutSelector. Removing them here leaves no pointer to a destroyed listener.
    getPadLayout().removeElementActivateListener (&settingsPanel);
    layoutSelector.removeLayoutSelectorListener (&toolBar);
}

CreationComponent::Regions CreationComponent::layOut (juce::Rectangle<int> bounds)
{
    Regions regions;
    auto rest = bounds;
    rest.removeFromTop (juce::jmin (rest.getHeight(), 50));
    regions.bottom = rest.removeFromBottom (juce::jmin (rest.getHeight(), 50));

    // A page of 1200 x 800 has 700 left here after the two 50-pixel strips. The palette gets 420
    // and the help 700 - 420 - 20 = 260, each 230 wide; the centre is 700 wide and, under the
    // selector and tool bar, 597 high.
    const int height = rest.getHeight();
    auto left = rest.removeFromLeft (juce::jmin (rest.getWidth(), 250));
    left.removeFromLeft (juce::jmin (left.getWidth(), 10));
    left.removeFromRight (juce::jmin (left.getWidth(), 10));
    const int paletteHeight = juce::jmin (height, static_cast<int> (static_cast<float> (height) * 0.6f));
    regions.palette = left.removeFromTop (paletteHeight);
    left.removeFromTop (juce::jmin (left.getHeight(), 20));
    regions.help = left;

    auto right = rest.removeFromRight (juce::jmin (rest.getWidth(), 250));
    right.removeFromLeft (juce::jmin (right.getWidth(), 10));
    right.removeFromRight (juce::jmin (right.getWidth(), 10));
    regions.settings = right;

    regions.selector = rest.removeFromTop (juce::jmin (rest.getHeight(), 45));
    regions.toolBar = rest.removeFromTop (juce::jmin (rest.getHeight(), 58));
    regions.centre = rest;
    return regions;
}

void CreationComponent::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void CreationComponent::resized()
{
    const auto regions = layOut (getLocalBounds());
    palette.setBounds (regions.palette);
    helpPanel.setBounds (regions.help);
    settingsPanel.setBounds (regions.settings);
    layoutSelector.setBounds (regions.selector);
    toolBar.setBounds (regions.toolBar);
    centerPanel.setBounds (regions.centre);
    bottomPanel.setBounds (regions.bottom);
}
