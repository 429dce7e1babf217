#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A one-line section heading. It reports the height it needs; whether it is
    visible is its owner's business. */
class TitleSection final : public juce::Component
{
public:
    static constexpr int verticalMargin = 5;
    static constexpr int horizontalMargin = 5;

    /** smallFont: a plain underlined font of height 14 in place of the shared
        title font; centred: centred text, else left-aligned. */
    TitleSection (const juce::String& text, bool smallFont, bool centred);

    /** Replaces the text without a change notification. */
    void setTitle (const juce::String& text);
    void showItemComponent (bool shouldBeShown);
    /** 30 when shown, else 0. */
    int getTotalHeight() const;

    const juce::Label& getLabel() const { return label; }

    void resized() override;

private:
    juce::Label label;
    bool centred;
    bool shown = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TitleSection)
};
