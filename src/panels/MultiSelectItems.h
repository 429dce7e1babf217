#pragma once

#include "MultiSelectPropertySet.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The rows of the multi-edit panel. Each row is bound to one CommonProperty
// (or a minimum/maximum pair of them) of the panel's selection, shows the
// value all selected elements share or that they differ, and writes a user
// change to every selected element through the undo manager. Rows never own
// their property or undo manager; the panel rebuilds every row whenever its
// property set changes.

/** Options of a multi-edit list: (text, value) pairs in display order. */
using MultiSelectItemList = std::vector<std::pair<std::string, int>>;

//==============================================================================
/** A row of the multi-edit page: it tells the page's column how much height
    it takes there. */
class MultiSelectRow : public juce::Component
{
public:
    /** The height of a shown property row. */
    static constexpr int shownHeight = 30;

    /** The height the row takes in the column now: a property row takes
        nothing while hidden. */
    virtual int getRowHeight() const { return isVisible() ? shownHeight : 0; }
};

//==============================================================================
/** A slider bound to one property. It shows the common value (or "Mixed"),
    or, with end texts, fixed texts above its two ends instead of a read-out. */
class MultiSelectSliderItem final : public MultiSelectRow
    , private juce::Slider::Listener
{
public:
    MultiSelectSliderItem();
    ~MultiSelectSliderItem() override;

    /** Binds the row. Non-empty end texts replace the moving read-out; the
        formatter (may be empty) gives the read-out's text for a value. */
    void setProperty (const CommonProperty* property, juce::UndoManager* undoManager, const std::string& minText, const std::string& maxText, std::function<std::string (int)> valueFormatter);

    /** Shows the common value; a mixed selection leaves the thumb in place. */
    void updateFromProperty();

    void resized() override;

    juce::Slider& getSlider() { return slider; }
    const juce::Label& getNameLabel() const { return nameLabel; }
    const juce::Label& getValueLabel() const { return valueLabel; }
    const juce::Label& getMinLabel() const { return minLabel; }
    const juce::Label& getMaxLabel() const { return maxLabel; }

private:
    void sliderValueChanged (juce::Slider* changed) override;
    void showValueText (juce::int64 value);
    void placeValueLabel();

    const CommonProperty* property = nullptr;
    juce::UndoManager* undoManager = nullptr;
    juce::Label nameLabel;
    juce::Slider slider;
    juce::Label valueLabel;
    juce::Label minLabel;
    juce::Label maxLabel;
    bool hasEndLabels = false;
    std::function<std::string (int)> valueFormatter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiSelectSliderItem)
};

//==============================================================================
/** A two-thumb slider bound to a minimum/maximum pair. A thumb whose end the
    selection disagrees on sits at its range limit; a user change writes only
    the end that moved, so an end the user left alone keeps each element's own
    value. The arrow keys step the thumb that moved last. */
class MultiSelectDoubleSliderItem final : public MultiSelectRow
    , private juce::Slider::Listener
{
public:
    MultiSelectDoubleSliderItem();
    ~MultiSelectDoubleSliderItem() override;

    /** Binds the row; the range is that of the minimum's descriptor, stepped
        by interval. */
    void setProperties (const CommonProperty* minProperty, const CommonProperty* maxProperty, juce::UndoManager* undoManager, const std::string& caption, std::function<std::string (int)> valueFormatter, double interval);

    void updateFromProperty();
    void updateValueLabels();
    void setValueLabel (juce::Label& label, const juce::String& text, double value, bool below);

    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    juce::Slider& getSlider() { return slider; }
    const juce::Label& getNameLabel() const { return nameLabel; }
    const juce::Label& getMinValueLabel() const { return minValueLabel; }
    const juce::Label& getMaxValueLabel() const { return maxValueLabel; }

private:
    void sliderValueChanged (juce::Slider* changed) override;
    juce::String formatted (double value) const;

    const CommonProperty* minProperty = nullptr;
    const CommonProperty* maxProperty = nullptr;
    juce::UndoManager* undoManager = nullptr;
    juce::Label nameLabel;
    juce::Slider slider;
    juce::Label minValueLabel;
    juce::Label maxValueLabel;
    std::function<std::string (int)> valueFormatter;
    int maxThumbMovedLast = 0;
    // The thumb positions last shown or set by the user, to tell which end a
    // change moved.
    double lastMinValue = 0.0;
    double lastMaxValue = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiSelectDoubleSliderItem)
};

//==============================================================================
/** A check box bound to a flag, unticked while the selection disagrees. An
    inverted box shows and writes the opposite of the stored flag. */
class MultiSelectCheckboxItem final : public MultiSelectRow
    , private juce::Button::Listener
{
public:
    MultiSelectCheckboxItem();
    ~MultiSelectCheckboxItem() override;

    void setProperty (const CommonProperty* property, juce::UndoManager* undoManager, bool inverted);
    void updateFromProperty();

    void resized() override;

    /** Called after every change the user makes. */
    std::function<void()> onChange;

    juce::ToggleButton& getToggle() { return toggle; }
    juce::Label& getNameLabel() { return nameLabel; }
    const CommonProperty* getProperty() const { return property; }

private:
    void buttonClicked (juce::Button* button) override;

    const CommonProperty* property = nullptr;
    juce::UndoManager* undoManager = nullptr;
    juce::Label nameLabel;
    juce::ToggleButton toggle;
    bool inverted = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiSelectCheckboxItem)
};

//==============================================================================
/** A list bound to one property. It shows "Mixed" while the selection
    disagrees and "---" when the common value is none of its items. */
class MultiSelectListSelectorItem final : public MultiSelectRow
    , private juce::ComboBox::Listener
{
public:
    MultiSelectListSelectorItem();
    ~MultiSelectListSelectorItem() override;

    void setProperty (const CommonProperty* property, juce::UndoManager* undoManager, const MultiSelectItemList& items);

    /** Replaces the choices; with a new value, writes it to every selected element first. */
    void setItems (const MultiSelectItemList& items, std::optional<int> newValue);

    void updateFromProperty();

    void resized() override;

    /** Called after every change the user makes. */
    std::function<void()> onChange;

    juce::ComboBox& getComboBox() { return comboBox; }
    juce::Label& getNameLabel() { return nameLabel; }
    const MultiSelectItemList& getItems() const { return items; }

private:
    void comboBoxChanged (juce::ComboBox* changed) override;
    void fillComboBox();

    const CommonProperty* property = nullptr;
    juce::UndoManager* undoManager = nullptr;
    juce::Label nameLabel;
    juce::ComboBox comboBox;
    MultiSelectItemList items;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiSelectListSelectorItem)
};

//==============================================================================
/** A colour swatch bound to a 24-bit colour property (0xRRGGBB), grey while
    the selection disagrees. A click opens a pop-up colour picker, unless the
    owner has taken the swatch over to feed its own picker. */
class MultiSelectColorSelectorItem final : public MultiSelectRow
    , private juce::Button::Listener
    , private juce::ChangeListener
{
public:
    /** Shows a pop-up colour picker beside the given screen area. The
        program's own launcher opens an asynchronous call-out box that owns the
        picker and deletes it when dismissed; tests install one that keeps it. */
    using PopUpLauncher = std::function<void (std::unique_ptr<juce::Component> picker, juce::Rectangle<int> screenArea)>;

    /** Replaces the pop-up launcher of every colour row for its lifetime. */
    class ScopedPopUpLauncher final
    {
    public:
        explicit ScopedPopUpLauncher (PopUpLauncher launcher);
        ~ScopedPopUpLauncher();

    private:
        PopUpLauncher previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedPopUpLauncher)
    };

    MultiSelectColorSelectorItem();
    ~MultiSelectColorSelectorItem() override;

    void setProperty (const CommonProperty* property, juce::UndoManager* undoManager);
    void updateFromProperty();

    /** Writes a colour chosen elsewhere to every selected element. */
    void setColor (const juce::Colour& colour);

    /** The common colour; grey when the selection disagrees or nothing is bound. */
    juce::Colour getCurrentColor() const;

    void showColorPicker();

    void resized() override;

    /** False once the owner feeds the row from its own picker: a click then
        only reaches the owner's listener of the swatch. */
    void setOpensOwnPicker (bool shouldOpen) { opensOwnPicker = shouldOpen; }

    juce::ShapeButton& getColourButton() { return colourButton; }
    const juce::Label& getNameLabel() const { return nameLabel; }
    juce::Colour getSwatchColour() const { return swatchColour; }
    juce::ColourSelector* getOpenPicker() const { return picker.getComponent(); }

private:
    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void showColour (juce::Colour colour);
    void writeColour (juce::Colour colour);

    static PopUpLauncher& popUpLauncher();

    const CommonProperty* property = nullptr;
    juce::UndoManager* undoManager = nullptr;
    juce::Label nameLabel;
    juce::ShapeButton colourButton;
    juce::Colour swatchColour;
    bool opensOwnPicker = true;
    // The call-out box owns the picker and may delete it at any time.
    juce::Component::SafePointer<juce::ColourSelector> picker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiSelectColorSelectorItem)
};

//==============================================================================
/** A column of rows on one tab: each visible row gets the full width and its
    height, from the top down. The rows are not owned. */
class MultiSelectItemPanel final : public juce::Component
{
public:
    MultiSelectItemPanel() = default;
    ~MultiSelectItemPanel() override;

    void resized() override;

    std::vector<std::pair<juce::Component*, int>> entries;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiSelectItemPanel)
};

//==============================================================================
/** A strip of tab buttons over an area that shows the page of the selected
    tab. The pages are not owned. */
class MultiSelectToggleButtonsBar final : public MultiSelectRow
    , public juce::Button::Listener
{
public:
    MultiSelectToggleButtonsBar();
    ~MultiSelectToggleButtonsBar() override;

    void addButton (const juce::String& text, MultiSelectItemPanel* panel);

    /** Shows tab index as a click on its button would; ignored out of range. */
    void setSelectedButton (int index);

    void buttonClicked (juce::Button* button) override;
    void resized() override;

    /** 30, plus the heights of the visible rows of the selected page. */
    int getTotalHeight() const;

    /** The bar keeps its height in the column while hidden. */
    int getRowHeight() const override { return getTotalHeight(); }

    /** Called after a tab was shown. */
    std::function<void()> onTabChanged;

    juce::OwnedArray<juce::TextButton> buttons;
    std::vector<MultiSelectItemPanel*> panels;
    juce::Component content;
    int selectedIndex = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiSelectToggleButtonsBar)
};
