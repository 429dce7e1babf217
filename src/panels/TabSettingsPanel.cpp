#include "panels/TabSettingsPanel.h"

#include "app/AppearanceHelper.h"
#include "app/SideInfoPanel.h"

TabSettingsPanel::TabSettingsPanel (PadLayout& padLayout, SideInfoPanel& pane)
    : canvas (padLayout), helpPanel (pane)
{
    const auto background = juce::Colour (ColoursVek::sidePanelBackground);
    tabs.addTab ("TUNE", background, new juce::Component(), true);
    tabs.addTab ("STYLE", background, new juce::Component(), true);
    tabs.setOutline (0);
    tabs.setTabBarDepth (30);
    addAndMakeVisible (tabs);
}

TabSettingsPanel::~TabSettingsPanel() = default;

void TabSettingsPanel::elementActiveChanged (juce::ValueTree element, juce::UndoManager*)
{
    showing = Showing::oneElement;
    activeElement = element;
}

void TabSettingsPanel::noElementActive()
{
    showing = Showing::nothing;
    activeElement = {};
}

void TabSettingsPanel::multipleElementsActiveChanged (const juce::Array<juce::ValueTree>&, juce::UndoManager*)
{
    showing = Showing::severalElements;
    activeElement = {};
}

void TabSettingsPanel::paint (juce::Graphics& g)
{
    SideInfoPanel::paintSidePane (g, getLocalBounds());
}

void TabSettingsPanel::resized()
{
    tabs.setBounds (getLocalBounds());
}
