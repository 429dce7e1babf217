#pragma once

#include "app/SeperatorSection.h"
#include "app/TitleSection.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The "LEARN" pane: shows the help text of the control under the pointer. */
class SideInfoPanel final : public juce::Component
{
public:
    static constexpr int cornerRadius = 7;

    SideInfoPanel();

    /** Shows the text without a change notification and repaints. */
    void setText (const juce::String& text);
    juce::String getText() const { return label.getText(); }

    const TitleSection& getTitle() const { return title; }
    const SeperatorSection& getSeperator() const { return seperator; }
    const juce::Label& getLabel() const { return label; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Splits a side pane into its title (top 30), divider (next 10) and the
        rest, each clamped to what remains. Shared by the side panes. */
    struct Areas
    {
        juce::Rectangle<int> title, seperator, content;
    };
    static Areas splitSidePane (juce::Rectangle<int> bounds);
    /** Fills the bounds as a side pane's rounded background. */
    static void paintSidePane (juce::Graphics& g, juce::Rectangle<int> bounds);

private:
    SeperatorSection seperator;
    TitleSection title { "LEARN", false, true };
    juce::Label label;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SideInfoPanel)
};
