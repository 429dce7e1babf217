#pragma once

#include "app/LearnInterface.h"
#include "app/SeperatorSection.h"
#include "app/TitleSection.h"
#include "canvas/ElementType.h"

#include <juce_gui_basics/juce_gui_basics.h>

class SideInfoPanel;

/** One palette entry: a picture with a label. Dragging it onto the canvas
    carries its element kind, as an integer, in the drag description. It has
    no click action and paints no background of its own. */
class ComposeButton final : public juce::DrawableButton
{
public:
    ComposeButton (ElementType type, juce::String label);

    ElementType getElementType() const noexcept { return type; }
    const juce::Label& getLabel() const noexcept { return label; }

    void mouseDrag (const juce::MouseEvent& event) override;
    void resized() override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    ElementType type;
    juce::String labelText;
    juce::Label label;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComposeButton)
};

/** The "COMPOSE" palette: one button per element kind that can be placed,
    two to a row, in a vertically scrolling view. */
class ComposePanel final : public juce::Component
{
public:
    static constexpr int buttonSize = 80;

    explicit ComposePanel (SideInfoPanel& helpPanel);
    ~ComposePanel() override;

    int getNumButtons() const noexcept { return buttons.size(); }
    ComposeButton& getButton (int index) { return *buttons[index]; }
    juce::Viewport& getViewport() noexcept { return viewport; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    SideInfoPanel& helpPanel;
    TitleSection title { "COMPOSE", false, true };
    SeperatorSection seperator;
    juce::Viewport viewport;
    juce::Component content;
    juce::OwnedArray<ComposeButton> buttons;
    juce::OwnedArray<LearnInterface> learnInterfaces;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComposePanel)
};
