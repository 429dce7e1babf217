#pragma once

#include "canvas/ElementActivateListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

class PadLayout;
class SideInfoPanel;

/** The tabbed settings panel beside the canvas, with its "TUNE" and "STYLE"
    tabs. It follows the canvas's selection: the pages of the selected
    element, the default pages when nothing is selected, or the multi-edit
    pages for several elements. */
class TabSettingsPanel final : public juce::Component
    , public ElementActivateListener
{
public:
    /** What the panel shows. */
    enum class Showing
    {
        nothing,
        oneElement,
        severalElements
    };

    /** Only stores the canvas: it is built after this panel. */
    TabSettingsPanel (PadLayout& canvas, SideInfoPanel& helpPanel);
    ~TabSettingsPanel() override;

    void elementActiveChanged (juce::ValueTree element, juce::UndoManager* undo) override;
    void noElementActive() override;
    void multipleElementsActiveChanged (const juce::Array<juce::ValueTree>& elements, juce::UndoManager* undo) override;

    Showing getShowing() const noexcept { return showing; }
    juce::ValueTree getActiveElement() const { return activeElement; }
    juce::TabbedComponent& getTabs() noexcept { return tabs; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    PadLayout& canvas;
    SideInfoPanel& helpPanel;
    juce::TabbedComponent tabs { juce::TabbedButtonBar::TabsAtTop };
    Showing showing = Showing::nothing;
    juce::ValueTree activeElement;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TabSettingsPanel)
};
