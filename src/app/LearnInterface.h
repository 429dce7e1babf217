#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SideInfoPanel;

/** Hover help for one control: while the pointer is over the watched
    component (or any of its nested children) the help pane shows the text;
    when it leaves, the pane empties. Without a pane it does nothing.

    It stops listening when it is destroyed; pages may free their attachments
    after the rows they watch, so a watched component that is already gone is
    simply let go. */
class LearnInterface : private juce::MouseListener
{
public:
    LearnInterface (juce::Component& watched, const juce::String& text, SideInfoPanel* pane);
    ~LearnInterface() override;

    /** Takes effect at the next entry of the pointer; a text on show stays. */
    void setLearnText (const juce::String& text);
    /** Null detaches the attachment. */
    void setSideInfoPanel (SideInfoPanel* pane);

    const juce::String& getLearnText() const noexcept { return text; }
    SideInfoPanel* getSideInfoPanel() const noexcept { return pane; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    juce::Component::SafePointer<juce::Component> watched;
    SideInfoPanel* pane;
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LearnInterface)
};
