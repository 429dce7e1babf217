#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A thin horizontal divider: a 1-pixel line across the middle of the
    component, kept clear of both sides by the side inset, drawn as a gradient
    from the start to the end colour. */
class SeperatorSection final : public juce::Component
{
public:
    enum SeperatorStyle : int
    {
        gradientUnderTitle = 0, ///< inset 65, the accent gradient
        plainBetweenRows = 1 ///< inset 10, the dark divider colour
    };

    SeperatorSection();

    /** Applies the inset and colours of the style; any other value changes nothing. */
    void setTyle (SeperatorStyle style);
    void setPaddingWidth (int inset);
    void setColourPlain (juce::Colour colour);
    void showItemComponent (bool shouldBeShown);
    /** 10 when shown, else 0. */
    int getTotalHeight() const;

    int getPaddingWidth() const { return sideInset; }
    juce::Colour getStartColour() const { return startColour; }
    juce::Colour getEndColour() const { return endColour; }

    /** The line drawn for the given bounds and side inset; zero wide when the
        bounds are narrower than twice the inset. */
    static juce::Rectangle<int> lineBounds (juce::Rectangle<int> bounds, int sideInset);

    void paint (juce::Graphics& g) override;

private:
    int sideInset = 65;
    juce::Colour startColour, endColour;
    bool shown = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SeperatorSection)
};
