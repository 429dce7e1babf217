#pragma once

#include "app/BottomPanel.h"
#include "app/CenterPanel.h"
#include "app/ComposePanel.h"
#include "app/LayoutSelectorPanel.h"
#include "app/SideInfoPanel.h"
#include "app/ToolCreationBar.h"
#include "panels/TabSettingsPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ProjectManager;
class TopModeBar;
class VekUpdatePopUpContainer;

/** The editor page below the top bar: palette and help on the left, layout
    selector, tool bar and canvas in the middle, settings on the right and
    the bottom bar across the foot. It wires the project manager, the top
    bar, the layout selector, the canvas and the settings panel together. */
class CreationComponent final : public juce::Component
{
public:
    CreationComponent (TopModeBar& topBar, VekUpdatePopUpContainer* creditsOverlay, ProjectManager& projectManager);
    ~CreationComponent() override;

    PadLayout& getPadLayout() noexcept { return centerPanel.getPadLayout(); }
    ToolCreationBar& getToolCreationBar() noexcept { return toolBar; }
    LayoutSelectorPanel& getLayoutSelectorPanel() noexcept { return layoutSelector; }
    SideInfoPanel& getSideInfoPanel() noexcept { return helpPanel; }

    /** Where each panel goes inside the page's bounds. */
    struct Regions
    {
        juce::Rectangle<int> palette, help, settings, selector, toolBar, centre, bottom;
    };
    static Regions layOut (juce::Rectangle<int> bounds);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    TopModeBar& topBar;
    SideInfoPanel helpPanel;
    // The canvas is built before the settings pages that hold it and
    // outlives them.
    CenterPanel centerPanel;
    TabSettingsPanel settingsPanel;
    ComposePanel palette;
    LayoutSelectorPanel layoutSelector;
    BottomPanel bottomPanel;
    ToolCreationBar toolBar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CreationComponent)
};
