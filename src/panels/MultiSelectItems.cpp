#include "MultiSelectItems.h"
#include "PropertyUIRegistry.h"
#include "SettingsPanelHelpers.h"

#include <cmath>

namespace
{
const juce::Colour swatchGrey { juce::Colours::grey };

/** Captions a row: the label configured for the identifier, else the
    identifier made readable. */
void setLabelFromProperty (juce::Label& label, const CommonProperty* property)
{
    const auto config = PropertyUIRegistry::getInstance().getConfig (property->propertyId.toString().toStdString());

    if (config.has_value() && ! config->label.empty())
        label.setText (config->label, juce::dontSendNotification);
    else
        label.setText (property->getDisplayName(), juce::dontSendNotification);
}

void styleCaption (juce::Label& label)
{
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setJustificationType (juce::Justification::centredLeft);
}

void styleValueLabel (juce::Label& label)
{
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setFont (juce::Font (15.0f, juce::Font::plain));
    label.setJustificationType (juce::Justification::centred);
    label.setInterceptsMouseClicks (false, false);
    label.setSize (50, 20);
}

/** The row area inside the 5-pixel margins, and the caption's part of it. */
juce::Rectangle<int> layOutCaption (juce::Rectangle<int> bounds, juce::Label& caption)
{
    bounds.removeFromTop (juce::jmin (5, bounds.getHeight()));
    bounds.removeFromBottom (juce::jmin (5, bounds.getHeight()));
    bounds.removeFromRight (juce::jmin (5, bounds.getWidth()));
    bounds.removeFromLeft (juce::jmin (5, bounds.getWidth()));
    caption.setBounds (bounds.removeFromLeft (juce::jmin (90, bounds.getWidth())));
    return bounds;
}

juce::String valueText (const std::function<std::string (int)>& formatter, juce::int64 value)
{
    if (formatter)
        return formatter (static_cast<int> (value));

    return juce::String (value);
}

/** Places a 50 x 20 read-out centred over the slider's pixel for a value,
    its vertical centre a third of the way to the slider's centre line, or
    that far below it. */
void placeOverValue (juce::Label& label, const juce::Slider& slider, double value, bool below)
{
    const auto b = slider.getBounds();
    const auto position = static_cast<int> (slider.getPositionOfValue (value));
    const auto centre = b.getY() + b.getHeight() / 2;
    const auto y = below ? centre + centre / 3 - 10 : centre / 3 - 10;
    label.setBounds (position + b.getX() - 25, y, 50, 20);
}

juce::Colour colourOfValue (juce::int64 value)
{
    return juce::Colour (static_cast<juce::uint8> ((value >> 16) & 0xff),
                         static_cast<juce::uint8> ((value >> 8) & 0xff),
                         static_cast<juce::uint8> (value & 0xff));
}
} // namespace

//==============================================================================
MultiSelectSliderItem::MultiSelectSliderItem()
{
    styleCaption (nameLabel);
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // One notch would write into every selected element.
    leaveWheelToPage (slider);
    slider.addListener (this);
    styleValueLabel (valueLabel);

    for (auto* end : { &minLabel, &maxLabel })
    {
        end->setColour (juce::Label::textColourId, juce::Colours::white);
        end->setFont (juce::Font (15.0f, juce::Font::plain));
        end->setInterceptsMouseClicks (false, false);
    }

    minLabel.setJustificationType (juce::Justification::centredLeft);
    maxLabel.setJustificationType (juce::Justification::centredRight);

    addAndMakeVisible (nameLabel);
    addAndMakeVisible (slider);
    addAndMakeVisible (valueLabel);
}

MultiSelectSliderItem::~MultiSelectSliderItem()
{
    slider.removeListener (this);
}

void MultiSelectSliderItem::setProperty (const CommonProperty* newProperty, juce::UndoManager* undo, const std::string& minText, const std::string& maxText, std::function<std::string (int)> formatter)
{
    property = newProperty;
    undoManager = undo;
    hasEndLabels = ! minText.empty() || ! maxText.empty();
    valueFormatter = std::move (formatter);

    if (property == nullptr)
        return;

    setLabelFromProperty (nameLabel, property);
    slider.setRange (static_cast<double> (property->getMinValue()), static_cast<double> (property->getMaxValue()), 1.0);

    if (hasEndLabels)
    {
        minLabel.setText (minText, juce::dontSendNotification);
        maxLabel.setText (maxText, juce::dontSendNotification);
        addAndMakeVisible (minLabel);
        addAndMakeVisible (maxLabel);
    }
    else
    {
        minLabel.setVisible (false);
        maxLabel.setVisible (false);
    }

    valueLabel.setVisible (! hasEndLabels);
    updateFromProperty();
}

void MultiSelectSliderItem::updateFromProperty()
{
    if (property == nullptr)
        return;

    const auto common = property->getCommonValue();

    if (common.has_value())
    {
        slider.setValue (static_cast<double> (*common), juce::dontSendNotification);

        if (! hasEndLabels)
            showValueText (*common);
    }
    else if (! hasEndLabels)
    {
        valueLabel.setText ("Mixed", juce::dontSendNotification);
        placeValueLabel();
    }
}

void MultiSelectSliderItem::showValueText (juce::int64 value)
{
    valueLabel.setText (valueText (valueFormatter, value), juce::dontSendNotification);
    placeValueLabel();
}

void MultiSelectSliderItem::placeValueLabel()
{
    placeOverValue (valueLabel, slider, std::trunc (slider.getValue()), false);
}

void MultiSelectSliderItem::sliderValueChanged (juce::Slider* changed)
{
    if (property == nullptr || changed != &slider)
        return;

    const auto value = static_cast<juce::int64> (slider.getValue());
    property->setValue (value, undoManager);

    if (! hasEndLabels)
        showValueText (value);
}

void MultiSelectSliderItem::resized()
{
    slider.setBounds (layOutCaption (getLocalBounds(), nameLabel));

    if (hasEndLabels)
    {
        minLabel.setBounds (slider.getBounds().translated (0, -10));
        maxLabel.setBounds (slider.getBounds().translated (0, -10));
    }
    else
    {
        placeValueLabel();
    }
}

//==============================================================================
MultiSelectDoubleSliderItem::MultiSelectDoubleSliderItem()
{
    setWantsKeyboardFocus (true);
    styleCaption (nameLabel);
    slider.setSliderStyle (juce::Slider::TwoValueHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    leaveWheelToPage (slider);
    slider.addListener (this);
    styleValueLabel (minValueLabel);
    styleValueLabel (maxValueLabel);

    addAndMakeVisible (nameLabel);
    addAndMakeVisible (slider);
    addAndMakeVisible (minValueLabel);
    addAndMakeVisible (maxValueLabel);
}

MultiSelectDoubleSliderItem::~MultiSelectDoubleSliderItem()
{
    slider.removeListener (this);
}

void MultiSelectDoubleSliderItem::setProperties (const CommonProperty* lower, const CommonProperty* upper, juce::UndoManager* undo, const std::string& caption, std::function<std::string (int)> formatter, double interval)
{
    minProperty = lower;
    maxProperty = upper;
    undoManager = undo;
    valueFormatter = std::move (formatter);
    nameLabel.setText (caption, juce::dontSendNotification);

    if (minProperty == nullptr || maxProperty == nullptr)
        return;

    slider.setRange (static_cast<double> (minProperty->getMinValue()), static_cast<double> (minProperty->getMaxValue()), interval);
    updateFromProperty();
}

void MultiSelectDoubleSliderItem::updateFromProperty()
{
    if (minProperty == nullptr || maxProperty == nullptr)
        return;

    // Each end on its own: a common end at its value, a mixed end at its
    // range limit.
    const auto lower = minProperty->getCommonValue();
    const auto upper = maxProperty->getCommonValue();
    const auto low = lower.has_value() ? static_cast<double> (*lower) : slider.getMinimum();
    const auto high = upper.has_value() ? static_cast<double> (*upper) : slider.getMaximum();

    // Set the end that moves away from the other first, so neither is
    // clamped by the other's old position.
    if (low > slider.getMaxValue())
    {
        slider.setMaxValue (high, juce::dontSendNotification, false);
        slider.setMinValue (low, juce::dontSendNotification, false);
    }
    else
    {
        slider.setMinValue (low, juce::dontSendNotification, false);
        slider.setMaxValue (high, juce::dontSendNotification, false);
    }

    lastMinValue = slider.getMinValue();
    lastMaxValue = slider.getMaxValue();
    updateValueLabels();
}

juce::String MultiSelectDoubleSliderItem::formatted (double value) const
{
    return valueText (valueFormatter, static_cast<juce::int64> (static_cast<int> (value)));
}

void MultiSelectDoubleSliderItem::updateValueLabels()
{
    setValueLabel (minValueLabel, formatted (slider.getMinValue()), slider.getMinValue(), true);
    setValueLabel (maxValueLabel, formatted (slider.getMaxValue()), slider.getMaxValue(), false);
}

void MultiSelectDoubleSliderItem::setValueLabel (juce::Label& label, const juce::String& text, double value, bool below)
{
    label.setText (text, juce::dontSendNotification);
    placeOverValue (label, slider, value, below);
}

void MultiSelectDoubleSliderItem::sliderValueChanged (juce::Slider* changed)
{
    if (minProperty == nullptr || maxProperty == nullptr || changed != &slider)
        return;

    const auto low = slider.getMinValue();
    const auto high = slider.getMaxValue();
    const auto minMoved = low != lastMinValue;
    const auto maxMoved = high != lastMaxValue;

    if (minMoved || maxMoved)
        maxThumbMovedLast = minMoved ? 0 : 1;

    lastMinValue = low;
    lastMaxValue = high;

    // Only the end that moved is written: the other may be mixed, and its
    // thumb then stands at a range limit that no element holds.
    if (minMoved)
        minProperty->setValue (static_cast<juce::int64> (low), undoManager);

    if (maxMoved)
        maxProperty->setValue (static_cast<juce::int64> (high), undoManager);

    updateValueLabels();
}

bool MultiSelectDoubleSliderItem::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();

    if (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
        return false;

    const auto code = key.getKeyCode();
    double step = 0.0;

    if (code == juce::KeyPress::leftKey || code == juce::KeyPress::downKey)
        step = -slider.getInterval();
    else if (code == juce::KeyPress::rightKey || code == juce::KeyPress::upKey)
        step = slider.getInterval();
    else
        return false;

    if (maxThumbMovedLast != 0)
        slider.setMaxValue (slider.getMaxValue() + step, juce::sendNotificationAsync, false);
    else
        slider.setMinValue (slider.getMinValue() + step, juce::sendNotificationAsync, false);

    return true;
}

void MultiSelectDoubleSliderItem::resized()
{
    slider.setBounds (layOutCaption (getLocalBounds(), nameLabel));
    updateValueLabels();
}

//==============================================================================
MultiSelectCheckboxItem::MultiSelectCheckboxItem()
{
    styleCaption (nameLabel);
    toggle.addListener (this);
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (toggle);
}

MultiSelectCheckboxItem::~MultiSelectCheckboxItem()
{
    toggle.removeListener (this);
}

void MultiSelectCheckboxItem::setProperty (const CommonProperty* newProperty, juce::UndoManager* undo, bool shouldInvert)
{
    property = newProperty;
    undoManager = undo;
    inverted = shouldInvert;

    if (property == nullptr)
        return;

    setLabelFromProperty (nameLabel, property);
    updateFromProperty();
}

void MultiSelectCheckboxItem::updateFromProperty()
{
    if (property == nullptr)
        return;

    const auto common = property->getCommonValue();
    const auto ticked = common.has_value() && ((*common != 0) != inverted);
    toggle.setToggleState (ticked, juce::dontSendNotification);
}

void MultiSelectCheckboxItem::buttonClicked (juce::Button* button)
{
    if (property == nullptr || button != &toggle)
        return;

    property->setValue ((toggle.getToggleState() != inverted) ? 1 : 0, undoManager);

    if (onChange)
        onChange();
}

void MultiSelectCheckboxItem::resized()
{
    auto area = layOutCaption (getLocalBounds(), nameLabel);
    toggle.setBounds (area.removeFromRight (juce::jmin (30, area.getWidth())));
}

//==============================================================================
MultiSelectListSelectorItem::MultiSelectListSelectorItem()
{
    styleCaption (nameLabel);
    comboBox.addListener (this);
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (comboBox);
}

MultiSelectListSelectorItem::~MultiSelectListSelectorItem()
{
    comboBox.removeListener (this);
}

void MultiSelectListSelectorItem::fillComboBox()
{
    comboBox.clear (juce::dontSendNotification);

    for (std::size_t i = 0; i < items.size(); ++i)
        comboBox.addItem (items[i].first, static_cast<int> (i) + 1);
}

void MultiSelectListSelectorItem::setProperty (const CommonProperty* newProperty, juce::UndoManager* undo, const MultiSelectItemList& newItems)
{
    property = newProperty;
    undoManager = undo;
    items = newItems;
    comboBox.clear (juce::dontSendNotification);

    if (property == nullptr)
        return;

    setLabelFromProperty (nameLabel, property);
    fillComboBox();
    updateFromProperty();
}

void MultiSelectListSelectorItem::setItems (const MultiSelectItemList& newItems, std::optional<int> newValue)
{
    items = newItems;
    fillComboBox();

    if (property != nullptr && newValue.has_value())
        property->setValue (*newValue, undoManager);

    updateFromProperty();
}

void MultiSelectListSelectorItem::updateFromProperty()
{
    if (property == nullptr)
        return;

    const auto common = property->getCommonValue();

    if (! common.has_value())
    {
        comboBox.setText ("Mixed", juce::dontSendNotification);
        return;
    }

    const auto value = static_cast<int> (*common);

    for (std::size_t i = 0; i < items.size(); ++i)
    {
        if (items[i].second == value)
        {
            comboBox.setSelectedId (static_cast<int> (i) + 1, juce::dontSendNotification);
            return;
        }
    }

    comboBox.setText ("---", juce::dontSendNotification);
}

void MultiSelectListSelectorItem::comboBoxChanged (juce::ComboBox* changed)
{
    if (property == nullptr || changed != &comboBox)
        return;

    const auto index = comboBox.getSelectedItemIndex();

    if (index < 0 || index >= static_cast<int> (items.size()))
        return;

    property->setValue (items[static_cast<std::size_t> (index)].second, undoManager);

    if (onChange)
        onChange();
}

void MultiSelectListSelectorItem::resized()
{
    comboBox.setBounds (layOutCaption (getLocalBounds(), nameLabel));
}

//==============================================================================
MultiSelectColorSelectorItem::PopUpLauncher& MultiSelectColorSelectorItem::popUpLauncher()
{
    static PopUpLauncher launcher = [] (std::unique_ptr<juce::Component> content, juce::Rectangle<int> area)
    {
        juce::CallOutBox::launchAsynchronously (std::move (content), area, nullptr);
    };

    return launcher;
}

MultiSelectColorSelectorItem::ScopedPopUpLauncher::ScopedPopUpLauncher (PopUpLauncher launcher)
    : previous (std::exchange (popUpLauncher(), std::move (launcher)))
{
}

MultiSelectColorSelectorItem::ScopedPopUpLauncher::~ScopedPopUpLauncher()
{
    popUpLauncher() = std::move (previous);
}

MultiSelectColorSelectorItem::MultiSelectColorSelectorItem()
    : colourButton ("colorButton", swatchGrey, swatchGrey.brighter (0.4f), swatchGrey.darker (0.4f))
{
    styleCaption (nameLabel);

    juce::Path swatch;
    swatch.addRoundedRectangle (0.0f, 0.0f, 40.0f, 20.0f, 10.0f);
    colourButton.setShape (swatch, true, true, false);
    colourButton.addListener (this);
    swatchColour = swatchGrey;

    addAndMakeVisible (nameLabel);
    addAndMakeVisible (colourButton);
}

MultiSelectColorSelectorItem::~MultiSelectColorSelectorItem()
{
    if (auto* open = picker.getComponent())
        open->removeChangeListener (this);

    colourButton.removeListener (this);
}

void MultiSelectColorSelectorItem::setProperty (const CommonProperty* newProperty, juce::UndoManager* undo)
{
    property = newProperty;
    undoManager = undo;

    if (property == nullptr)
        return;

    setLabelFromProperty (nameLabel, property);
    updateFromProperty();
}

void MultiSelectColorSelectorItem::updateFromProperty()
{
    if (property == nullptr)
        return;

    showColour (getCurrentColor());
}

juce::Colour MultiSelectColorSelectorItem::getCurrentColor() const
{
    if (property == nullptr)
        return swatchGrey;

    const auto common = property->getCommonValue();
    return common.has_value() ? colourOfValue (*common) : swatchGrey;
}

void MultiSelectColorSelectorItem::showColour (juce::Colour colour)
{
    swatchColour = colour;
    colourButton.setColours (colour, colour.brighter (0.4f), colour.darker (0.4f));
    colourButton.repaint();
}

void MultiSelectColorSelectorItem::writeColour (juce::Colour colour)
{
    property->setValue (static_cast<juce::int64> (colour.getARGB() & 0xffffffu), undoManager);
    showColour (colour.withAlpha (1.0f));
}

void MultiSelectColorSelectorItem::setColor (const juce::Colour& colour)
{
    if (property == nullptr)
        return;

    writeColour (colour);
}

void MultiSelectColorSelectorItem::buttonClicked (juce::Button* button)
{
    if (button == &colourButton && opensOwnPicker)
        showColorPicker();
}

void MultiSelectColorSelectorItem::showColorPicker()
{
    if (property == nullptr)
        return;

    if (auto* open = picker.getComponent())
        open->removeChangeListener (this);

    auto selector = std::make_unique<juce::ColourSelector> (juce::ColourSelector::showColourAtTop
                                                                | juce::ColourSelector::showSliders
                                                                | juce::ColourSelector::showColourspace,
                                                            4,
                                                            7);
    // Set quietly: the change message would arrive after the listener is
    // attached and write the start colour (grey for a mixed selection) to
    // every element.
    selector->setCurrentColour (getCurrentColor(), juce::dontSendNotification);
    selector->setSize (300, 400);
    picker = selector.get();
    selector->addChangeListener (this);

    popUpLauncher() (std::move (selector), colourButton.getScreenBounds());
}

void MultiSelectColorSelectorItem::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (property == nullptr)
        return;

    if (auto* selector = dynamic_cast<juce::ColourSelector*> (source))
        writeColour (selector->getCurrentColour());
}

void MultiSelectColorSelectorItem::resized()
{
    const auto area = layOutCaption (getLocalBounds(), nameLabel);
    const auto w = juce::jmin (40, area.getWidth());
    colourButton.setBounds (area.getRight() - w - (40 - w) / 2, area.getY() + (area.getHeight() - 20) / 2, 40, 20);
}

//==============================================================================
MultiSelectItemPanel::~MultiSelectItemPanel() = default;

void MultiSelectItemPanel::resized()
{
    auto area = getLocalBounds();

    for (auto& [component, height] : entries)
    {
        if (component == nullptr || ! component->isVisible())
            continue;

        component->setBounds (area.removeFromTop (juce::jmin (height, area.getHeight())));
    }
}

//==============================================================================
MultiSelectToggleButtonsBar::MultiSelectToggleButtonsBar()
{
    addAndMakeVisible (content);
}

MultiSelectToggleButtonsBar::~MultiSelectToggleButtonsBar()
{
    content.removeAllChildren();

    for (auto* button : buttons)
        button->removeListener (this);
}

void MultiSelectToggleButtonsBar::addButton (const juce::String& text, MultiSelectItemPanel* panel)
{
    auto* button = buttons.add (new juce::TextButton (text));
    button->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight
                               | juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
    button->setColour (juce::TextButton::buttonColourId, juce::Colours::grey);
    button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff555555));
    addAndMakeVisible (button);
    button->addListener (this);
    panels.push_back (panel);
}

void MultiSelectToggleButtonsBar::setSelectedButton (int index)
{
    if (index >= 0 && index < buttons.size())
        buttonClicked (buttons[index]);
}

void MultiSelectToggleButtonsBar::buttonClicked (juce::Button* clicked)
{
    for (auto* button : buttons)
        button->setToggleState (button == clicked, juce::dontSendNotification);

    const auto index = buttons.indexOf (dynamic_cast<juce::TextButton*> (clicked));

    if (index < 0 || index >= static_cast<int> (panels.size()))
        return;

    content.removeAllChildren();
    selectedIndex = index;

    if (auto* page = panels[static_cast<std::size_t> (index)])
    {
        content.addAndMakeVisible (page);
        page->setBounds (content.getLocalBounds());
        page->resized();
    }

    if (onTabChanged)
        onTabChanged();
}

void MultiSelectToggleButtonsBar::resized()
{
    auto area = getLocalBounds();

    if (! buttons.isEmpty())
    {
        auto strip = area.removeFromTop (juce::jmin (30, area.getHeight()));
        strip.removeFromTop (juce::jmin (5, strip.getHeight()));
        strip.removeFromBottom (juce::jmin (5, strip.getHeight()));
        strip.removeFromLeft (juce::jmin (5, strip.getWidth()));
        strip.removeFromRight (juce::jmin (5, strip.getWidth()));

        const auto width = static_cast<int> (static_cast<float> (strip.getWidth()) / static_cast<float> (buttons.size()));

        for (int i = 0; i < buttons.size(); ++i)
            buttons[i]->setBounds (strip.getX() + i * width, strip.getY(), width, strip.getHeight());
    }

    content.setBounds (area);

    if (selectedIndex >= 0 && selectedIndex < static_cast<int> (panels.size()))
        if (auto* page = panels[static_cast<std::size_t> (selectedIndex)])
            page->setBounds (content.getLocalBounds());
}

int MultiSelectToggleButtonsBar::getTotalHeight() const
{
    auto height = 30;

    if (selectedIndex >= 0 && selectedIndex < static_cast<int> (panels.size()))
        if (const auto* page = panels[static_cast<std::size_t> (selectedIndex)])
            for (const auto& [component, rowHeight] : page->entries)
                if (component != nullptr && component->isVisible())
                    height += rowHeight;

    return height;
}
