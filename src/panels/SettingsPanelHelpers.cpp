/*
 * Implements settings rows that show and edit integer properties stored in a ValueTree node, plus
 * lists that pair a text with a value. A row is given a descriptor, which supplies limits where
 * the control needs them, and is then bound to a node; binding registers it as a listener and
 * shows the stored value. Changes in the node arrive through valueTreePropertyChanged and refresh
 * the control without a notification, so they do not echo. User changes go the other way: the
 * control's callback writes the node and the extra trees and reports through onPropertyChange. An
 * unbound row writes nothing.
 */
#include "SettingsPanelHelpers.h"

#include <algorithm>

namespace SettingsPanelUtils
{
// Lists first to last, both included, with the offset applied to the text only. With 0, 15 and 1
// the entries run from "1" for value 0 to "16" for value 15.
ListItems numberedListItems (int first, int last, int textOffset)
{
    ListItems items;
    // When last is below first the list stays empty; without the test a negative count would turn
    // into a huge unsigned one.
    items.reserve (static_cast<std::size_t> (last >= first ? last - first + 1 : 0));

    for (int value = first; value <= last; ++value)
        items.emplace_back (std::to_string (value + textOffset), value);

    return items;
}

const ListItems midiChannelListItems = numberedListItems (0, 15, 1);

const ListItems cvOutputIndexListItems = numberedListItems (0, 23, 1);

// Listed by rising angle while the values fall: the value is 3 minus the number of quarter turns,
// so "90 deg" is 2. The position in the list must not be used as the value.
const ListItems orientationListItems { { "0 deg", 3 }, { "90 deg", 2 }, { "180 deg", 1 }, { "270 deg", 0 } };

const ListItems rootNotelListItems { { "C", 0 }, { "C#", 1 }, { "D", 2 }, { "D#", 3 }, { "E", 4 }, { "F", 5 }, { "F#", 6 }, { "G", 7 }, { "G#", 8 }, { "A", 9 }, { "A#", 10 }, { "B", 11 } };

// Texts run from "-2" for value 0 to "8" for value 10.
const ListItems octaveListItems = numberedListItems (0, 10, -2);

// The value is the number of the choice, not of the channel: "Channel 16" is stored as 1.
const ListItems mpeMasterChannelListItems { { "Channel 1", 0 }, { "Channel 16", 1 } };

const ListItems midiNbChannelsListItems = numberedListItems (1, 15, 0);

const ListItems pcPresetListItems { { "Disabled", 0 }, { "Layout Change", 1 }, { "Project Change", 2 } };

const ListItems layoutNumberListItems = numberedListItems (0, 7, 1);

const ListItems projectNumberListItems = numberedListItems (0, 7, 1);
} // namespace SettingsPanelUtils

//==============================================================================
ItemComponent::ItemComponent()
{
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setJustificationType (juce::Justification::left);
    addAndMakeVisible (label);
}

ItemComponent::~ItemComponent()
{
    valueTree.removeListener (this);
}

void ItemComponent::setPropertyAndName (const juce::String& labelText, PropertyHolderBase* descriptor, const Type& rowType, bool setup)
{
    setLabelText (labelText, rowType);
    setProperty (descriptor, setup);
}

void ItemComponent::setLabelText (const juce::String& labelText, const Type& rowType)
{
    label.setText (labelText, juce::dontSendNotification);
    type = rowType;
    repaint();
}

// The descriptor is kept by pointer and not deleted here, so it must stay alive as long as the row
// uses it. With setup false only the pointer changes, and the control keeps the range or list it
// already has.
void ItemComponent::setProperty (PropertyHolderBase* descriptor, bool setup)
{
    property = descriptor;

    if (setup)
        setupFromProperty();
}

// Binds the row to a node and shows its value. Binding the same node again, for instance with
// another undo manager, does not end a gesture that is under way.
void ItemComponent::setPropertyCallback (juce::ValueTree node, juce::UndoManager* undo)
{
    // Done while valueTree is still the old node, so whatever reacts to the end of the gesture
    // sees the node it was made on.
    if (node != valueTree)
        endGesture();

    // Listeners belong to this ValueTree object and would follow it to the new node on assignment,
    // so the row leaves first and joins again after the change.
    valueTree.removeListener (this);
    valueTree = node;
    undoManager = undo;
    valueTree.addListener (this);
    updateEnablement();
    updateFromProperty();
}

// Detaches the row from its node. The control is not refreshed, so it goes on showing the last
// value until the next binding.
void ItemComponent::releaseBinding()
{
    // Must come first, as ending the gesture may still need the node and the undo manager.
    endGesture();
    valueTree.removeListener (this);
    valueTree = {};
    undoManager = nullptr;
    updateEnablement();
}

// Walks the component tree below root, root included, and ends the gesture of each row it meets.
// The loop runs over the live child list, so ending a gesture must not add or remove children
// there.
void ItemComponent::endGesturesIn (juce::Component& root)
{
    if (auto* row = dynamic_cast<ItemComponent*> (&root))
        row->endGesture();

    for (auto* child : root.getChildren())
        endGesturesIn (*child);
}

void ItemComponent::resized()
{
    auto area = getLocalBounds();
    area.removeFromTop (5);
    area.removeFromBottom (5);
    area.removeFromRight (5);
    // Rows of another type are indented by 10 more pixels and get a greyer label. A main row 300
    // wide keeps 290 after the margins: 90 for the label and 200 for the control.
    area.removeFromLeft (type == Type::main ? 5 : 15);
    label.setColour (juce::Label::textColourId, type == Type::main ? juce::Colours::white : juce::Colours::lightgrey);
    // In a narrow row the label takes all the width there is, and the control is left with none.
    label.setBounds (area.removeFromLeft (juce::jmin (90, area.getWidth())));
    resizedChild (area);
}

bool ItemComponent::showsProperty (const juce::Identifier& id) const
{
    return property != nullptr && id == property->getProperty();
}

void ItemComponent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& id)
{
    // A ValueTree listener also hears changes in child nodes, so the node is compared as well as
    // the property. A write made by this row can come back through here too; the refresh sends no
    // notification, which keeps it from becoming a loop.
    if (tree == valueTree && showsProperty (id))
        updateFromProperty();
}

void ItemComponent::writeToNode (PropertyHolderBase& descriptor, juce::int64 value)
{
    descriptor.setValueIntToTree (valueTree, value, undoManager, false);
}

void ItemComponent::writeToExtraTrees (PropertyHolderBase& descriptor, juce::int64 value)
{
    // The same undo manager is used as for the row's own node, so it receives these changes as
    // well.
    for (auto& tree : extraTrees)
        descriptor.setValueIntToTree (tree, value, undoManager, false);
}

void ItemComponent::notifyPropertyChange (PropertyHolderBase& descriptor)
{
    // Reports the row's own node only; the extra trees get no report of their own.
    if (onPropertyChange)
        onPropertyChange (valueTree, descriptor.getProperty());
}

//==============================================================================
ListSelectorItem::ListSelectorItem (const juce::String& labelText, PropertyHolderBase* descriptor, const Type& rowType)
{
    comboBox.onChange = [this] { onChange(); };
    addAndMakeVisible (comboBox);
    // Called here and not in the base constructor, because a virtual call made while the base is
    // being built would not reach this class's setupFromProperty.
    setPropertyAndName (labelText, descriptor, rowType, true);
}

void ListSelectorItem::setupFromProperty()
{
    if (property == nullptr)
        return;

    std::vector<std::pair<std::string, int>> numbers;

    // The default list has one entry per whole number from minimum to maximum, both included.
    // addItems can replace it with named entries.
    for (auto value = property->getMinInt(); value <= property->getMaxInt(); ++value)
        numbers.emplace_back (std::to_string (value), static_cast<int> (value));

    addItems (numbers);
}

// Replaces the whole list and leaves nothing selected, so the value has to be shown again
// afterwards with setValue or updateFromProperty.
void ListSelectorItem::addItems (const std::vector<std::pair<std::string, int>>& newItems)
{
    comboBox.clear (juce::dontSendNotification);
    items.clear();
    items.reserve (newItems.size());

    for (const auto& [text, value] : newItems)
    {
        // Ids start at 1 because a ComboBox uses 0 for "nothing selected". They follow the
        // position, not the value: in orientationListItems "0 deg" has value 3 and id 1.
        const auto id = static_cast<int> (items.size()) + 1;
        comboBox.addItem (juce::String (text), id);
        items.push_back ({ text, value, id });
    }
}

void ListSelectorItem::updateFromProperty()
{
    if (property == nullptr)
        return;

    setValue (static_cast<int> (property->getValueIntFromTree (valueTree)), juce::dontSendNotification);
}

// Returns false for a value that is not in the list and leaves the earlier selection showing.
bool ListSelectorItem::setValue (const int& value, juce::NotificationType notification)
{
    int id = 0;

    if (! getIndexFromValue (value, id))
        return false;

    comboBox.setSelectedId (id, notification);
    return true;
}

// Despite the name, this gives the combo box id, which is one more than the position. The first
// match wins if a value is listed twice, and id is left alone when there is none.
bool ListSelectorItem::getIndexFromValue (const int& value, int& id) const
{
    for (const auto& item : items)
        if (item.value == value)
            return (id = item.id), true;

    return false;
}

bool ListSelectorItem::getValueFromIndex (const int& id, int& value) const
{
    for (const auto& item : items)
        if (item.id == id)
            return (value = item.value), true;

    return false;
}

bool ListSelectorItem::getTextFromValue (const int& value, std::string& text) const
{
    for (const auto& item : items)
        if (item.value == value)
            return (text = item.text), true;

    return false;
}

bool ListSelectorItem::getCurrentTextAndValue (int& value, std::string& text) const
{
    if (! getValueFromIndex (comboBox.getSelectedId(), value))
        return false;

    text = comboBox.getText().toStdString();
    return true;
}

void ListSelectorItem::onChange()
{
    int value = 0;

    // With nothing selected the id is 0, which matches no item, so clearing the box never writes.
    if (isUnbound() || ! getValueFromIndex (comboBox.getSelectedId(), value))
        return;

    // Fixed before the callback runs, so a change to doNotSetValue made there does not affect the
    // report at the end. The callback must leave the property set, since it is used again
    // afterwards.
    const bool writes = property != nullptr && ! doNotSetValue;

    if (writes)
    {
        writeToNode (*property, value);
        writeToExtraTrees (*property, value);
    }

    // Runs even when nothing is written, so a row without a property can still act as a plain
    // selector. When there is a write, the node and the extra trees already hold the new value.
    if (valueChangedCallback)
        valueChangedCallback (comboBox.getText(), value);

    if (writes)
        notifyPropertyChange (*property);
}

void ListSelectorItem::setEnabledColour (bool enabled)
{
    // The normal colour is looked up on the row and not on the combo box, since the box would
    // answer with the grey that an earlier call set on it.
    for (auto id : { juce::ComboBox::outlineColourId, juce::ComboBox::textColourId, juce::ComboBox::arrowColourId, juce::ComboBox::focusedOutlineColourId, juce::ComboBox::buttonColourId })
        comboBox.setColour (id, enabled ? findColour (id) : juce::Colours::grey);

    label.setColour (juce::Label::textColourId, enabled ? findColour (juce::Label::textColourId) : juce::Colours::grey);
}

void ListSelectorItem::resizedChild (const juce::Rectangle<int>& area)
{
    comboBox.setBounds (area);
}

//==============================================================================
void leaveWheelToPage (juce::Slider& slider)
{
    // With its own wheel handling off, the slider passes wheel events on to its parent, so a
    // scrolling page keeps moving when the pointer is over a row.
    slider.setScrollWheelEnabled (false);
}

// Cuts a drag short while the mouse button is still down. From then on mouseDrag drops further
// moves, so the value stays put until the next press; without a thumb in hand the call does
// nothing.
void RowSlider::endDrag()
{
    if (getThumbBeingDragged() >= 0)
        dragEnded = true;
}

void RowSlider::mouseDown (const juce::MouseEvent& e)
{
    dragEnded = false;
    juce::Slider::mouseDown (e);
}

void RowSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragEnded)
        juce::Slider::mouseDrag (e);
}

void RowSlider::mouseUp (const juce::MouseEvent& e)
{
    // The base class still gets the release after a cut drag, so that it can finish its own drag
    // state.
    juce::Slider::mouseUp (e);
    dragEnded = false;
}

//==============================================================================
SliderRowBase::SliderRowBase (juce::Slider::SliderStyle style)
    : slider (style, juce::Slider::NoTextBox)
{
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    slider.addListener (this);
    // The row takes the keyboard focus in place of the slider, so arrow keys arrive in keyPressed
    // below.
    slider.setWantsKeyboardFocus (false);
    setWantsKeyboardFocus (true);
    addAndMakeVisible (slider);
}

SliderRowBase::~SliderRowBase()
{
    slider.removeListener (this);
}

void SliderRowBase::setupFromProperty()
{
    // The interval of 1 keeps the slider on whole numbers and is also the step of one arrow key.
    if (property != nullptr)
        slider.setRange (static_cast<double> (property->getMinInt()), static_cast<double> (property->getMaxInt()), 1.0);
}

bool SliderRowBase::keyPressed (const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();

    // Returning false leaves the key to the parent components, so arrows with a modifier stay free
    // for other uses.
    if (modifiers.isShiftDown() || modifiers.isCtrlDown() || modifiers.isAltDown())
        return false;

    const auto code = key.getKeyCode();
    const auto step = slider.getInterval();

    if (code == juce::KeyPress::leftKey || code == juce::KeyPress::downKey)
        stepBy (-step);
    else if (code == juce::KeyPress::rightKey || code == juce::KeyPress::upKey)
        stepBy (step);
    else
        return false;

    return true;
}

void SliderRowBase::stepBy (double delta)
{
    // The slider limits the result to its range, and a step beyond the end changes nothing and
    // sends nothing. As the notification is asynchronous, sliderValueChanged runs later, and quick
    // steps may arrive there as one change.
    slider.setValue (slider.getValue() + delta, juce::sendNotificationAsync);
}

// Centres a label 50 wide on the thumb, so the slider must have its bounds before this is called.
// The height comes from the slider's middle c: with y 5 and height 40, c is 25, which puts the
// label's top at -2 above or at 23 below.
void SliderRowBase::setValueLabel (juce::Label& valueLabel, const juce::String& text, int value, bool below)
{
    valueLabel.setText (text, juce::dontSendNotification);
    const auto x = slider.getX() + static_cast<int> (slider.getPositionOfValue (value)) - 25;
    const auto c = slider.getY() + slider.getHeight() / 2;
    valueLabel.setBounds (x, below ? c + c / 3 - 10 : c / 3 - 10, 50, 20);
}

void SliderRowBase::setUpOverlayLabel (juce::Label& overlay, juce::Justification justification)
{
    overlay.setColour (juce::Label::textColourId, juce::Colours::white);
    overlay.setFont (juce::Font (15.0f));
    overlay.setJustificationType (justification);
    // The labels lie over the slider, so they let clicks through to it.
    overlay.setInterceptsMouseClicks (false, false);
}

//==============================================================================
SliderItem::SliderItem (const juce::String& labelText, PropertyHolderBase* descriptor, const Type& rowType)
    : SliderRowBase (juce::Slider::LinearHorizontal)
{
    leaveWheelToPage (slider);
    setUpOverlayLabel (valueLabel, juce::Justification::centred);
    addAndMakeVisible (valueLabel);
    setPropertyAndName (labelText, descriptor, rowType, true);
}

void SliderItem::updateFromProperty()
{
    if (property == nullptr)
        return;

    // A stored value outside the range is shown at the nearest end, but the node is not changed.
    slider.setValue (static_cast<double> (property->getValueIntFromTree (valueTree)), juce::dontSendNotification);
    // Needed because the silent setValue does not call sliderValueChanged, which would otherwise
    // move the label.
    updateLabel();
}

void SliderItem::updateLabel()
{
    const auto value = static_cast<int> (slider.getValue());
    setValueLabel (valueLabel, valueFormatter ? valueFormatter (value) : juce::String (slider.getValue()), value, false);
}

void SliderItem::resizedChild (const juce::Rectangle<int>& area)
{
    slider.setBounds (area);
    updateLabel();
}

void SliderItem::sliderValueChanged (juce::Slider*)
{
    // Comes before the checks so that the label follows the thumb even in an unbound row.
    updateLabel();

    if (property == nullptr || isUnbound())
        return;

    const auto value = static_cast<juce::int64> (slider.getValue());
    writeToNode (*property, value);
    notifyPropertyChange (*property);
    // Read again because the write or the report may have moved the slider. If onPropertyChange
    // puts the node back from 40 to 30, the row is refreshed to 30 and the extra trees get 30 as
    // well.
    writeToExtraTrees (*property, static_cast<juce::int64> (slider.getValue()));
}

//==============================================================================
NonNumericSliderItem::NonNumericSliderItem (const juce::String& labelText, const juce::String& leftText, const juce::String& rightText, PropertyHolderBase* descriptor, const Type& rowType)
    : SliderRowBase (juce::Slider::LinearHorizontal)
{
    setUpOverlayLabel (leftLabel, juce::Justification::left);
    setUpOverlayLabel (rightLabel, juce::Justification::right);
    setMinAndMaxLabels (leftText, rightText);
    addAndMakeVisible (leftLabel);
    addAndMakeVisible (rightLabel);
    setPropertyAndName (labelText, descriptor, rowType, true);
}

void NonNumericSliderItem::setMinAndMaxLabels (const juce::String& left, const juce::String& right)
{
    leftLabel.setText (left, juce::dontSendNotification);
    rightLabel.setText (right, juce::dontSendNotification);
}

void NonNumericSliderItem::updateFromProperty()
{
    if (property != nullptr)
        slider.setValue (static_cast<double> (property->getValueIntFromTree (valueTree)), juce::dontSendNotification);
}

void NonNumericSliderItem::resizedChild (const juce::Rectangle<int>& area)
{
    slider.setBounds (area);
    // Both labels cover the full width, raised by 10 pixels, and their justification puts the
    // texts at the two ends.
    leftLabel.setBounds (area.translated (0, -10));
    rightLabel.setBounds (area.translated (0, -10));
}

void NonNumericSliderItem::sliderValueChanged (juce::Slider*)
{
    if (property == nullptr || isUnbound())
        return;

    writeToNode (*property, static_cast<juce::int64> (slider.getValue()));
    notifyPropertyChange (*property);
    // As in SliderItem, the value is read after the report so that the extra trees get what the
    // slider shows by then.
    writeToExtraTrees (*property, static_cast<juce::int64> (slider.getValue()));
}

//==============================================================================
DoubleSliderItem::DoubleSliderItem (const juce::String& labelText, PropertyHolderBase* minDescriptor, PropertyHolderBase* maxDescriptor, const Type& rowType)
    : SliderRowBase (juce::Slider::TwoValueHorizontal)
{
    setUpOverlayLabel (minLabel, juce::Justification::centred);
    setUpOverlayLabel (maxLabel, juce::Justification::centred);
    addAndMakeVisible (minLabel);
    addAndMakeVisible (maxLabel);
    setPropertyAndName (labelText, minDescriptor, maxDescriptor, rowType);
}

void DoubleSliderItem::setPropertyAndName (const juce::String& labelText, PropertyHolderBase* minDescriptor, PropertyHolderBase* maxDescriptor, const Type& rowType)
{
    // Set before the base call, which runs setupFromProperty and needs both descriptors there.
    maxProperty = maxDescriptor;
    ItemComponent::setPropertyAndName (labelText, minDescriptor, rowType, true);
}

void DoubleSliderItem::setupFromProperty()
{
    // The range comes from the minimum's descriptor alone and serves both thumbs.
    if (property != nullptr && maxProperty != nullptr)
        SliderRowBase::setupFromProperty();
}

// Example for the second pass: with the thumbs at 10 and 20 and a node holding 50 and 80, the
// first pass stops the minimum at 20 and moves the maximum to 80; the second brings the minimum to
// 50.
void DoubleSliderItem::setPropertyCallback (juce::ValueTree node, juce::UndoManager* undo)
{
    ItemComponent::setPropertyCallback (node, undo);
    // A thumb stops at the other one, so a new minimum above the old maximum
    // only lands once the maximum has moved: show both a second time.
    updateFromProperty();
}

void DoubleSliderItem::updateFromProperty()
{
    if (property == nullptr || maxProperty == nullptr)
        return;

    slider.setMinValue (static_cast<double> (property->getValueIntFromTree (valueTree)), juce::dontSendNotification, false);
    slider.setMaxValue (static_cast<double> (maxProperty->getValueIntFromTree (valueTree)), juce::dontSendNotification, false);
    // Taken from the slider and not from the node, since the slider may have limited the values.
    // They are the base line from which sliderValueChanged tells which end the user moved.
    previousMin = slider.getMinValue();
    previousMax = slider.getMaxValue();
    updateMinMaxLabels();
}

bool DoubleSliderItem::showsProperty (const juce::Identifier& id) const
{
    return ItemComponent::showsProperty (id) || (property != nullptr && maxProperty != nullptr && id == maxProperty->getProperty());
}

juce::String DoubleSliderItem::formatValue (int value) const
{
    return valueFormatter ? valueFormatter (value) : juce::String (value);
}

void DoubleSliderItem::updateMinMaxLabels()
{
    const auto minimum = static_cast<int> (slider.getMinValue());
    const auto maximum = static_cast<int> (slider.getMaxValue());
    // One label goes below and the other above, so they stay readable when the thumbs are close.
    setValueLabel (minLabel, formatValue (minimum), minimum, true);
    setValueLabel (maxLabel, formatValue (maximum), maximum, false);
}

void DoubleSliderItem::resizedChild (const juce::Rectangle<int>& area)
{
    slider.setBounds (area);
    updateMinMaxLabels();
}

void DoubleSliderItem::stepBy (double delta)
{
    // Arrow keys move the thumb that was changed last. It stops at the other thumb, because the
    // final false forbids pushing that one along.
    if (maxMovedLast)
        slider.setMaxValue (slider.getMaxValue() + delta, juce::sendNotificationAsync, false);
    else
        slider.setMinValue (slider.getMinValue() + delta, juce::sendNotificationAsync, false);
}

void DoubleSliderItem::sliderValueChanged (juce::Slider*)
{
    const bool minMoved = ! juce::approximatelyEqual (slider.getMinValue(), previousMin);
    const bool maxMoved = ! juce::approximatelyEqual (slider.getMaxValue(), previousMax);
    // If both ends moved at once, the minimum counts as the last one.
    maxMovedLast = ! minMoved;
    // Updated before the checks, so a move made while unbound is not taken for a new one later.
    previousMin = slider.getMinValue();
    previousMax = slider.getMaxValue();
    updateMinMaxLabels();

    if (property == nullptr || maxProperty == nullptr || isUnbound())
        return;

    // Only the end the user moved is written: the other thumb may show its
    // stored value only approximately (a value off the slider's grid), and
    // writing that back would change an end nobody touched.
    const auto minimum = static_cast<juce::int64> (slider.getMinValue());
    // Both values are read before the first write, because that write can refresh the row from the
    // node. If the ends go from 20 and 80 to 30 and 90, storing 30 may set the maximum thumb back
    // to the stored 80.
    const auto maximum = static_cast<juce::int64> (slider.getMaxValue());
    if (minMoved)
        writeToNode (*property, minimum);
    if (maxMoved)
        writeToNode (*maxProperty, maximum);
    // Reports wait until both ends are written, so a receiver never sees a new minimum next to an
    // outdated maximum.
    if (minMoved)
        notifyPropertyChange (*property);
    if (maxMoved)
        notifyPropertyChange (*maxProperty);
    if (minMoved)
        writeToExtraTrees (*property, minimum);
    if (maxMoved)
        writeToExtraTrees (*maxProperty, maximum);
}

//==============================================================================
CheckboxItem::CheckboxItem (const juce::String& labelText, PropertyHolderBase* descriptor, const Type& rowType)
{
    toggleButton.addListener (this);
    addAndMakeVisible (toggleButton);
    setPropertyAndName (labelText, descriptor, rowType, true);
}

CheckboxItem::~CheckboxItem()
{
    toggleButton.removeListener (this);
}

void CheckboxItem::updateFromProperty()
{
    // With invert set, a stored 0 shows as ticked and any other value as unticked.
    if (property != nullptr)
        toggleButton.setToggleState ((property->getValueIntFromTree (valueTree) != 0) != invert, juce::dontSendNotification);
}

void CheckboxItem::resizedChild (const juce::Rectangle<int>& area)
{
    const auto width = juce::jmin (area.getWidth(), maxButtonWidth);
    toggleButton.setBounds (area.getRight() - width, area.getY(), width, area.getHeight());
}

void CheckboxItem::buttonClicked (juce::Button* clicked)
{
    if (clicked != &toggleButton || isUnbound())
        return;

    const auto state = toggleButton.getToggleState();

    if (property != nullptr)
    {
        // The reverse of updateFromProperty: ticking an inverted box stores 0, and unticking it
        // stores 1.
        const juce::int64 value = state != invert ? 1 : 0;
        writeToNode (*property, value);
        notifyPropertyChange (*property);
        writeToExtraTrees (*property, value);
    }

    // Passes on the state of the box as seen, without the inversion, and runs even if the row has
    // no property.
    if (valueChangedCallback)
        valueChangedCallback ("Checkbox", state ? 1 : 0);
}

//==============================================================================
ColorSelectorItem::ColorSelectorItem (const juce::String& labelText, PropertyHolderBase* descriptor, const Type& rowType)
    : colourButton (labelText, juce::Colours::red, juce::Colours::black, juce::Colours::black)
{
    addAndMakeVisible (colourButton);
    setPropertyAndName (labelText, descriptor, rowType, true);
}

juce::Colour ColorSelectorItem::getCurrentColour() const
{
    jassert (property != nullptr);
    const auto rgb = static_cast<juce::uint32> (property->getValueIntFromTree (valueTree));
    // Only the low 24 bits are used and the colour is made opaque: a stored 0x336699 becomes
    // 0xff336699.
    return juce::Colour (0xff000000u | (rgb & 0x00ffffffu));
}

void ColorSelectorItem::setColour (const juce::Colour& colour)
{
    jassert (property != nullptr);
    if (isUnbound())
        return;

    // Packs the colour as red, green, blue and drops the alpha. For 51, 102 and 153 the sum is
    // 3342336 + 26112 + 153 = 3368601, which is 0x336699.
    const juce::int64 value = (static_cast<juce::int64> (colour.getRed()) << 16) + (colour.getGreen() << 8) + colour.getBlue();
    writeToNode (*property, value);
    notifyPropertyChange (*property);
    writeToExtraTrees (*property, value);
}

void ColorSelectorItem::setButtonColour (const juce::Colour& colour)
{
    colourButton.setColours (colour, colour, colour);
    colourButton.repaint();
}

void ColorSelectorItem::setSelected (const bool& isSelected)
{
    selected = isSelected;
    colourButton.setOutline (juce::Colours::lightgrey, selected ? 1.0f : 0.0f);
    repaint();
}

void ColorSelectorItem::updateFromProperty()
{
    if (property == nullptr)
        return;

    setButtonColour (getCurrentColour());

    // Loops over a copy so that a listener may add or remove listeners during the call. One
    // removed midway is still called, so it must stay alive until the loop ends.
    for (auto* listener : std::vector<ColorSelectorItemListener*> (listeners))
        listener->colorSelectorItemChanged (this);
}

void ColorSelectorItem::releaseBinding()
{
    // The base call ends the gesture while the row is still bound and selected; the selection is
    // dropped only after that.
    ItemComponent::releaseBinding();
    setSelected (false);
}

// This row only passes the event on to its listeners, once again from a copy of the list.
void ColorSelectorItem::endGesture()
{
    for (auto* listener : std::vector<ColorSelectorItemListener*> (listeners))
        listener->colorSelectorItemGestureEnded (this);
}

void ColorSelectorItem::removeColorSelectorItemListener (ColorSelectorItemListener* listener)
{
    // Removes every entry for this listener, and does nothing if there is none.
    listeners.erase (std::remove (listeners.begin(), listeners.end(), listener), listeners.end());
}

void ColorSelectorItem::resizedChild (const juce::Rectangle<int>& area)
{
    const auto width = juce::jmin (area.getWidth(), 40);
    colourButton.setBounds (area.getRight() - width, area.getY(), width, area.getHeight());
    // The path starts at 0, 0 because it is in the button's own coordinates, and it is rebuilt
    // here to follow the new size.
    juce::Path shape;
    shape.addRoundedRectangle (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (area.getHeight()), 10.0f);
    colourButton.setShape (shape, false, false, false);
}

//==============================================================================
WarningComponent::WarningComponent()
{
    label.setColour (juce::Label::textColourId, juce::Colour (0xffff21a6));
    label.setFont (juce::Font (12.0f));
    addAndMakeVisible (label);
}

// The height a parent should reserve, or 0 while hidden. The text gets room for one line more than
// it has, plus 20 for the margins in resized: one line feed at font height 12 gives 12 * 3 + 20 =
// 56.
int WarningComponent::getTotalHeight() const
{
    if (! shown)
        return 0;

    const auto lineFeeds = label.getText().length() - label.getText().removeCharacters ("\n").length();
    return static_cast<int> (label.getFont().getHeight() * static_cast<float> (2 + lineFeeds) + 20.0f);
}

void WarningComponent::resized()
{
    // The 10 pixels at top and bottom are the 20 added in getTotalHeight, so the two must change
    // together.
    label.setBounds (getLocalBounds().reduced (5, 10));
}
