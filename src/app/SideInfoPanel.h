#pragma once

#include "app/SeperatorSection.h"
#include "app/TitleSection.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The "LEARN" pane: shows the help text of the control under the pointer. */
class SideInfoPanel final : public juce::Component
{
public:
    SideInfoPanel();

    /** Shows the text without a change notification and repaints. */
    void setText (const juce::String& text);
    juce::String getText() const { return label.getText(); }

    const TitleSection& getTitle() const { return title; }
    const SeperatorSection& getSeperator() const { return seperator; }
    const juce::Label& getLabel() const { return label; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    SeperatorSection seperator;
    TitleSection title { "LEARN", false, true };
    juce::Label label;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SideInfoPanel)
};
