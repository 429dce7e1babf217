#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class ColorSelectorVek;
class SwatchManager;

/** One colour swatch: a small rounded square showing its entry of the shared
    swatch array. An entry of 0x00FFFFFF is an empty swatch, which shows an
    add mark; any other entry is a stored colour. Dragging a swatch starts a
    drag described as `elementType`, which the trash accepts. */
class SwatchButtonBase final : public juce::DrawableButton
    , public juce::DragAndDropContainer
{
public:
    SwatchButtonBase (const juce::String& name, juce::Colour* slot);

    /** Empties the entry and shows the add mark. */
    void resetSwatch();

    using juce::Component::setColour;
    /** Writes the entry and repaints. */
    void setColour (juce::Colour colour);
    juce::Colour* getColour() const noexcept { return slot; }
    bool getColorized() const noexcept { return colorized; }
    void setColorized (bool isColorized) { colorized = isColorized; }

    /** True while a release over the swatch is being handled, else whether the
        mouse pointer is over it now. */
    bool isPointerOver() const;

    /** Shows the add mark (empty) or nothing over the painted colour (filled). */
    void showEmptyImage (bool empty);

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

    static const juce::String elementType;

private:
    juce::Colour* slot;
    bool pressed = false;
    bool colorized = false;
    bool releasingOver = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwatchButtonBase)
};

/** The trash at the end of the swatch row: a swatch dropped on it is emptied,
    and a Shift-click empties every swatch of the row. */
class TrashComponent final : public juce::DrawableButton
    , public juce::DragAndDropTarget
{
public:
    explicit TrashComponent (SwatchManager& owner);

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    bool isInterestedInDragSource (const SourceDetails&) override { return true; }
    bool shouldDrawDragImageWhenOver() override { return true; }
    void itemDragEnter (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override {}
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails& details) override;

    /** True while the highlighted picture is on show. */
    bool isHighlighted() const noexcept { return highlighted; }

private:
    void highlight (bool on);

    SwatchManager& owner;
    bool highlighted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrashComponent)
};

/** A row of eight colour swatches and a trash over a swatch array that the
    caller owns (rows may share one array). A click on an empty swatch stores
    the picker's colour in it; a click on a filled one loads its colour into
    the picker, which tells its listeners as for a colour the user picked.

    Building a row empties every entry of its array. */
class SwatchManager final : public juce::DragAndDropContainer
    , public juce::Component
{
public:
    static constexpr int numSwatches = 8;
    using Swatches = std::array<juce::Colour, numSwatches>;

    explicit SwatchManager (Swatches* swatches);
    ~SwatchManager() override;

    void initializeButtons (Swatches* swatches);
    void addButtons();
    void setColorSelectorVek (ColorSelectorVek* picker) { colorSelector = picker; }
    void swatchOnClick (SwatchButtonBase* button);

    /** Brings every swatch in line with the array, which another row sharing
        it may have changed. */
    void repaintAll();
    void resetAll();

    void paint (juce::Graphics& g) override;
    void resized() override;

    SwatchButtonBase& getSwatchButton (int index) { return *buttons[index]; }
    TrashComponent& getTrash() noexcept { return trash; }

private:
    TrashComponent trash;
    juce::OwnedArray<SwatchButtonBase> buttons;
    Swatches* swatches = nullptr;
    ColorSelectorVek* colorSelector = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwatchManager)
};
