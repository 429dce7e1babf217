#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Button backgrounds shared by the look-and-feels of the bars and panels.

    The shape is drawn in the button's bounds shrunk by half a pixel. A button
    with a connected edge gets a rounded rectangle whose corners next to a
    connected side are square, filled and then outlined 1 pixel wide in the
    button's combo-box outline colour; a button without connected edges is
    only filled, rounded all round. */
namespace button_background
{
/** The fill: saturation x1.3 with keyboard focus (else x0.9), alpha halved
    when disabled, then the contrasting colour at downContrast when pressed or
    at overContrast when the pointer is over it. */
juce::Colour fillColour (const juce::Button& button, juce::Colour background, bool over, bool down, float overContrast);

void draw (juce::Graphics& g, juce::Button& button, juce::Colour fill, float cornerRadius);
} // namespace button_background

/** Look of the bottom bar, the firmware panel, the pull pop-up and the
    double slider of the settings panels: round buttons, gradient progress
    bars and two-value sliders drawn as gradient rings on a grey track. */
class GUILookAndFeel : public juce::LookAndFeel_V4
{
public:
    static constexpr float buttonCornerRadius = 18.0f;
    static constexpr float progressCornerRadius = 12.0f;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawProgressBar (juce::Graphics& g, juce::ProgressBar& bar, int width, int height, double progress, const juce::String& textToShow) override;

    /** Two-value horizontal sliders get the gradient look; every other style
        is drawn as the base look-and-feel draws it. */
    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

    /** Width of the filled part of a progress bar whose track is trackWidth
        wide: the progress, limited to 0..1, times the width, rounded. */
    static int progressFillWidth (double progress, int trackWidth);

    /** Draws the progress bar into the given local size. */
    static void paintProgress (juce::Graphics& g, int width, int height, double progress);
};

/** Look of the buttons of the layout selector, the tool bar and the top bar:
    as GUILookAndFeel with smaller corners and a fainter hover. */
class ToolButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    static constexpr float buttonCornerRadius = 6.0f;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};
