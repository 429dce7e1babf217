#pragma once

#include "app/LearnInterface.h"
#include "app/TitleSection.h"

#include <tree/PropertyHolder.h>
#include <tree/cv_helpers.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

/*  The choice lists that several settings pages share, as (text, value) pairs
    in display order: the text is what a list shows, the value what choosing it
    writes into the property. Built once before any window exists and never
    changed afterwards. */
namespace SettingsPanelUtils
{
using ListItems = std::vector<std::pair<std::string, int>>;

/** "1" = 0 ... "16" = 15. */
extern const ListItems midiChannelListItems;

/** "1" = 0 ... "24" = 23. */
extern const ListItems cvOutputIndexListItems;

/** "0 deg" = 3, "90 deg" = 2, "180 deg" = 1, "270 deg" = 0. */
extern const ListItems orientationListItems;

/** "C" = 0 ... "B" = 11. */
extern const ListItems rootNotelListItems;

/** "-2" = 0 ... "8" = 10. */
extern const ListItems octaveListItems;

/** "Channel 1" = 0, "Channel 16" = 1. */
extern const ListItems mpeMasterChannelListItems;

/** "1" = 1 ... "15" = 15: member channels of a keyboard with MPE on. */
extern const ListItems midiNbChannelsListItems;

/** "Disabled" = 0, "Layout Change" = 1, "Project Change" = 2. */
extern const ListItems pcPresetListItems;

/** "1" = 0 ... "8" = 7. */
extern const ListItems layoutNumberListItems;

/** "1" = 0 ... "8" = 7. */
extern const ListItems projectNumberListItems;

/** Entries whose text is the number first + offset and whose value runs from
    first to last, both included. */
ListItems numberedListItems (int first, int last, int textOffset);
} // namespace SettingsPanelUtils

/** One editable line of a settings page: a label on the left and a control on
    the right, bound to one property of one node through its descriptor.

    The row shows the stored value and follows later changes of it. Only edits
    made through the control are written back (with the row's undo manager, then
    repeated on the extra trees); showing a value never writes anything, so
    binding a row to a node leaves the node exactly as it was.

    A row with a property that is bound to no node (the node is missing from
    the element) is disabled: it writes nothing and reports no edit, so no
    page copies a value it never held into other nodes. */
class ItemComponent : public juce::Component
    , public juce::ValueTree::Listener
{
public:
    enum class Type : std::int32_t
    {
        main = 0,
        sub = 1
    };

    ItemComponent();
    ~ItemComponent() override;

    void setPropertyAndName (const juce::String& labelText, PropertyHolderBase* descriptor, const Type& rowType, bool setup);
    void setLabelText (const juce::String& labelText, const Type& rowType);
    void setProperty (PropertyHolderBase* descriptor, bool setup);

    /** Binds the row to a node and shows its value. Binding it to another
        node ends any drag in progress on the row. */
    virtual void setPropertyCallback (juce::ValueTree node, juce::UndoManager* undo);
    /** Lets go of the bound node: the row stops following it and its writes
        go nowhere until it is bound again. Nothing is shown or reported. */
    virtual void releaseBinding();

    /** Ends a drag the user holds on the row's control: the rest of it, up
        to the release, changes nothing. */
    virtual void endGesture() {}
    /** Ends the drags held on every row inside root. */
    static void endGesturesIn (juce::Component& root);

    /** True while the row has a property but no node to show it from. */
    bool isUnbound() const { return property != nullptr && ! valueTree.isValid(); }

    void showItemComponent (bool show) { shown = show; }
    int getTotalHeight() const { return shown ? rowHeight : 0; }

    void addExtraValueTrees (const juce::ValueTree& tree) { extraTrees.push_back (tree); }
    void clearExtraValueTrees (const juce::ValueTree&) { extraTrees.clear(); }

    juce::Label& getLabel() noexcept { return label; }
    PropertyHolderBase* getPropertyHolder() const noexcept { return property; }
    juce::ValueTree getBoundTree() const { return valueTree; }

    void resized() override;

    virtual void resizedChild (const juce::Rectangle<int>& area) = 0;
    virtual void setupFromProperty() = 0;
    virtual void updateFromProperty() = 0;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& id) override;

    /** Called after a user edit with the bound node and the edited property. */
    std::function<void (juce::ValueTree&, const juce::Identifier&)> onPropertyChange;

    static constexpr int rowHeight = 30;

protected:
    /** True when the changed property is one this row shows. */
    virtual bool showsProperty (const juce::Identifier& id) const;

    /** Disables the row while it is unbound. */
    void updateEnablement() { setEnabled (! isUnbound()); }

    /** Writes a value into the bound node through the given descriptor. */
    void writeToNode (PropertyHolderBase& descriptor, juce::int64 value);
    /** Repeats a write on every extra tree. */
    void writeToExtraTrees (PropertyHolderBase& descriptor, juce::int64 value);
    void notifyPropertyChange (PropertyHolderBase& descriptor);

    PropertyHolderBase* property = nullptr;
    juce::ValueTree valueTree;
    juce::UndoManager* undoManager = nullptr;
    std::vector<juce::ValueTree> extraTrees;
    Type type = Type::main;
    juce::Label label;
    bool shown = true;
};

/** The kind of a page's ordinary rows, the ones not set in under another. */
inline constexpr auto mainRow = ItemComponent::Type::main;

/** A row whose control is a combo box of (text, value) items. */
class ListSelectorItem : public ItemComponent
{
public:
    struct Item
    {
        std::string text;
        int value;
        int id;
    };

    ListSelectorItem (const juce::String& labelText, PropertyHolderBase* descriptor, const Type& rowType);

    void setupFromProperty() override;
    void updateFromProperty() override;
    void resizedChild (const juce::Rectangle<int>& area) override;

    /** Replaces the items; the combo box ids are 1, 2, ... in list order. The
        selection is dropped without writing anything. */
    void addItems (const std::vector<std::pair<std::string, int>>& newItems);

    bool setValue (const int& value, juce::NotificationType notification);
    bool getIndexFromValue (const int& value, int& id) const;
    bool getValueFromIndex (const int& id, int& value) const;
    bool getTextFromValue (const int& value, std::string& text) const;
    bool getCurrentTextAndValue (int& value, std::string& text) const;

    void setValueChangedCallback (const std::function<void (const juce::String&, const int&)>& callback) { valueChangedCallback = callback; }
    void setDoNotSetValueOnSelectorChangeFlag (bool flag) { doNotSetValue = flag; }
    void setEnabledColour (bool enabled);

    juce::ComboBox& getComboBox() noexcept { return comboBox; }
    const std::vector<Item>& getItems() const noexcept { return items; }

    /** The handling of a change of the combo box's selection. */
    void onChange();

private:
    bool doNotSetValue = false;
    std::vector<Item> items;
    std::function<void (const juce::String&, const int&)> valueChangedCallback;
    juce::ComboBox comboBox;
};

/** Turns the slider's mouse wheel off, so that a wheel turn over it reaches
    the page that holds it, which scrolls, and writes no value on the way. */
void leaveWheelToPage (juce::Slider& slider);

/** The slider of a slider row. A drag its row has ended goes on moving
    nothing until the mouse is released. */
class RowSlider final : public juce::Slider
{
public:
    using juce::Slider::Slider;

    /** Ends the drag in progress, if any. */
    void endDrag();

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    bool dragEnded = false;
};

/** Shared part of the slider rows: the slider, its range from the descriptor
    and the arrow keys, handled by the row rather than by the slider. */
class SliderRowBase : public ItemComponent
    , public juce::Slider::Listener
{
public:
    ~SliderRowBase() override;

    void setupFromProperty() override;
    bool keyPressed (const juce::KeyPress& key) override;
    void endGesture() override { slider.endDrag(); }

    juce::Slider& getSlider() noexcept { return slider; }

    /** Places a 50 x 20 label centred on the thumb at the given value, above
        or below the slider's middle. */
    void setValueLabel (juce::Label& valueLabel, const juce::String& text, int value, bool below);

protected:
    explicit SliderRowBase (juce::Slider::SliderStyle style);

    /** Moves the thumb an arrow key moves by one step. */
    virtual void stepBy (double delta);

    static void setUpOverlayLabel (juce::Label& overlay, juce::Justification justification);

    RowSlider slider;
};

/** A slider row with a value label that follows the thumb. */
class SliderItem : public SliderRowBase
{
public:
    SliderItem (const juce::String& labelText, PropertyHolderBase* descriptor, const Type& rowType);

    void updateFromProperty() override;
    void resizedChild (const juce::Rectangle<int>& area) override;
    void sliderValueChanged (juce::Slider* changed) override;

    void updateLabel();
    juce::Label& getValueLabel() noexcept { return valueLabel; }

    std::function<juce::String (int)> valueFormatter;

private:
    juce::Label valueLabel;
};

/** A slider row with fixed texts at both ends of the track instead of a value. */
class NonNumericSliderItem : public SliderRowBase
{
public:
    NonNumericSliderItem (const juce::String& labelText, const juce::String& leftText, const juce::String& rightText, PropertyHolderBase* descriptor, const Type& rowType);

    void updateFromProperty() override;
    void resizedChild (const juce::Rectangle<int>& area) override;
    void sliderValueChanged (juce::Slider* changed) override;

    void setMinAndMaxLabels (const juce::String& left, const juce::String& right);

private:
    juce::Label leftLabel, rightLabel;
};

/** A two-thumb slider row bound to a minimum and a maximum property of the
    same node. A stored minimum above the maximum is shown as well as the
    slider can and is never rewritten by showing it. */
class DoubleSliderItem : public SliderRowBase
{
public:
    DoubleSliderItem (const juce::String& labelText, PropertyHolderBase* minDescriptor, PropertyHolderBase* maxDescriptor, const Type& rowType);

    void setPropertyAndName (const juce::String& labelText, PropertyHolderBase* minDescriptor, PropertyHolderBase* maxDescriptor, const Type& rowType);
    void setPropertyCallback (juce::ValueTree node, juce::UndoManager* undo) override;

    void setupFromProperty() override;
    void updateFromProperty() override;
    void resizedChild (const juce::Rectangle<int>& area) override;
    void sliderValueChanged (juce::Slider* changed) override;

    void updateMinMaxLabels();
    bool isMaxMovedLast() const noexcept { return maxMovedLast; }

    std::function<juce::String (int)> valueFormatter;

protected:
    bool showsProperty (const juce::Identifier& id) const override;
    void stepBy (double delta) override;

private:
    juce::String formatValue (int value) const;

    PropertyHolderBase* maxProperty = nullptr;
    juce::Label minLabel, maxLabel;
    bool maxMovedLast = false;
    double previousMin = 0.0, previousMax = 0.0;
};

/** A check box row; with invert set it shows and writes the negation of the
    stored value. */
class CheckboxItem : public ItemComponent
    , public juce::Button::Listener
{
public:
    CheckboxItem (const juce::String& labelText, PropertyHolderBase* descriptor, const Type& rowType);
    ~CheckboxItem() override;

    void setupFromProperty() override {}
    void updateFromProperty() override;
    void resizedChild (const juce::Rectangle<int>& area) override;
    void buttonClicked (juce::Button* clicked) override;

    juce::ToggleButton& getToggleButton() noexcept { return toggleButton; }

    bool invert = false;
    std::function<void (const juce::String&, const int&)> valueChangedCallback;

private:
    juce::ToggleButton toggleButton;
    int maxButtonWidth = 30;
};

class ColorSelectorItem;

class ColorSelectorItemListener
{
public:
    virtual ~ColorSelectorItemListener() = default;
    virtual void colorSelectorItemChanged (ColorSelectorItem* item) = 0;
    /** The row's gesture ended: a picker that edits the row ends its drag. */
    virtual void colorSelectorItemGestureEnded (ColorSelectorItem*) {}
};

/** A colour swatch row bound to a 24-bit 0xRRGGBB property. */
class ColorSelectorItem : public ItemComponent
{
public:
    ColorSelectorItem (const juce::String& labelText, PropertyHolderBase* descriptor, const Type& rowType);

    void setupFromProperty() override {}
    void updateFromProperty() override;
    void resizedChild (const juce::Rectangle<int>& area) override;
    /** Also drops the selection, so a picker never writes through a row
        that is bound to nothing. */
    void releaseBinding() override;
    /** The row is edited through its listeners' picker: they are told to
        end the drag held in it. */
    void endGesture() override;

    juce::Colour getCurrentColour() const;
    /** Writes the colour's red, green and blue bytes, as a user edit. */
    void setColour (const juce::Colour& colour);
    void setButtonColour (const juce::Colour& colour);
    void setSelected (const bool& isSelected);
    bool isSelected() const noexcept { return selected; }

    void addColorSelectorItemListener (ColorSelectorItemListener* listener) { listeners.push_back (listener); }
    void removeColorSelectorItemListener (ColorSelectorItemListener* listener);

    juce::ShapeButton colourButton;

private:
    std::vector<ColorSelectorItemListener*> listeners;
    bool selected = false;
};

/** A block of warning text placed between rows. */
class WarningComponent : public juce::Component
{
public:
    WarningComponent();

    void setText (const std::string& text) { label.setText (text, juce::dontSendNotification); }
    void setShow (bool show) { shown = show; }
    int getTotalHeight() const;
    void resized() override;

    juce::Label& getLabel() noexcept { return label; }

private:
    juce::Label label;
    bool shown = true;
};

//==============================================================================
/** The rows that show one kind of node (a gesture, a tuning, a note...). The
    rows are members of the derived group; the two lists only point at them,
    in display order, for the pages that stack them. */
class ItemStruct
{
public:
    virtual ~ItemStruct() = default;

    /** Binds every row of the group to node or to children of it. */
    virtual void updateAllElementStates (juce::ValueTree& node, juce::UndoManager* undo) = 0;

    /** Shows or hides every row; the page lays itself out again afterwards. */
    void showItemComponents (bool show);

    std::vector<ColorSelectorItem*> colorSelectorItems;
    std::vector<ItemComponent*> itemComponents;
};

/** Root note and octave of a "Note" node. */
class NoteItemStruct : public ItemStruct
{
public:
    NoteItemStruct();

    /** node is the element's "Note" node. */
    void updateAllElementStates (juce::ValueTree& node, juce::UndoManager* undo) override;

    ListSelectorItem rootNoteItem { "", nullptr, ItemComponent::Type::main };
    ListSelectorItem octaveItem { "", nullptr, ItemComponent::Type::main };
};

/** A column of rows, stacked from the top in the order they were added. */
class ItemPanel : public juce::Component
{
public:
    bool isShown() const noexcept { return shown; }

    /** Each row gets the full width and its own height (0 when hidden). */
    void resized() override;

protected:
    bool shown = true;
};

/** The content area of a tab strip: every child fills it. */
class TabPanel : public juce::Component
{
public:
    /** Sizes every child to the whole area and lays each one out again, also
        when its size did not change. */
    void resized() override;
};

/** A strip of tab buttons above a content area showing the column of the
    selected tab. */
class ToggleButtonsBar : public juce::Component
    , public juce::Button::Listener
{
public:
    ToggleButtonsBar();
    ~ToggleButtonsBar() override;

    /** Adds a tab showing panel (not owned); selects nothing. */
    juce::TextButton* addButton (juce::String text, ItemPanel* panel);

    /** As a click on button i; an index out of range is ignored. */
    void setSelectedButton (int i);

    void buttonClicked (juce::Button* button) override;

    /** Shows or hides the whole strip; a change calls onLayoutChange. */
    void showItemComponent (bool show);

    /** 0 when hidden; otherwise the 30 px bar plus 30 px for every shown row
        of the selected tab's column (none when that column is not shown). */
    int getTotalHeight() const;

    void resized() override;

    int getSelectedIndex() const noexcept { return selectedIndex; }
    int getNumButtons() const noexcept { return buttons.size(); }
    juce::TextButton* getButton (int i) const noexcept { return buttons[i]; }
    TabPanel& getContent() noexcept { return content; }

    /** Called after every tab selection and every change of the shown state. */
    std::function<void()> onLayoutChange;

    static constexpr int barHeight = 30;

private:
    juce::OwnedArray<juce::TextButton> buttons;
    juce::Array<ItemPanel*> panels;
    TabPanel content;
    int selectedIndex = 0;
    bool shown = true;

    static constexpr int verticalMargin = 5;
    static constexpr int horizontalMargin = 5;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleButtonsBar)
};

class PadLayout;
class SideInfoPanel;

/** Base of every settings page: a rounded background, a title and a scrolled
    column of rows, bound to the element selected on the canvas.

    A page hears every property change below its element's tree. Loading
    another element rebinds the rows; it writes nothing into either tree. */
class SettingsPanel : public juce::Component
    , public juce::ValueTree::Listener
{
public:
    /** Corner bits for setRoundedCorner. */
    enum Corner
    {
        topLeft = 1,
        topRight = 2,
        bottomLeft = 4,
        bottomRight = 8
    };

    SettingsPanel (juce::String title, SideInfoPanel& sideInfoPanel, PadLayout& padLayout);
    ~SettingsPanel() override;

    /** Binds the page's groups and rows to the loaded element, then decides
        which rows are shown. */
    virtual void updateAllElementStates() = 0;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}
    /** Recomputes which rows are shown and lays the column out again. */
    virtual void updateHideShowItems() = 0;

    void paint (juce::Graphics& g) override;
    /** The view takes the whole page; pages call this first, then stack their
        column with addItemComponentsToContainer. */
    void resized() override;

    void setTitle (const juce::String& title);
    /** Which corners paint() rounds, as a set of Corner bits. */
    void setRoundedCorner (int mask) { roundedCorner = mask; }
    int getRoundedCorner() const noexcept { return roundedCorner; }

    /** Stacks (component, height) pairs top-down in the scrolled column, 5 px
        in from both sides, keeping the scroll position. A null component
        leaves its height empty; a height of 0 collapses the entry. */
    void addItemComponentsToContainer (const std::vector<std::pair<juce::Component*, int>>& items);

    /** Follows element from now on and binds the page to it. Any drag held
        on a row of the page ends. */
    void loadElementState (juce::ValueTree element, juce::UndoManager* undo);

    void setAdvancedMode (bool advanced);
    bool getAdvancedMode() const noexcept { return advancedMode; }

    /** Gives a controller gesture just enabled the controller number of the
        channel that is least used over the project (its own current number
        not counting against it), through the page's undo manager.

        The project count leaves footswitches out: for a footswitch's gesture
        pass ownNumberCounted false, so that its own number, never counted,
        takes no use away from another element. */
    void assignCCToEnabledGesture (juce::ValueTree projectTree, juce::ValueTree gestureTree, juce::uint8 channel, bool ownNumberCounted = true);

    /** Gives a CV output just enabled the output least used in the layout,
        ownCount being what the edited element already occupies. Not undoable:
        it is written without the undo manager. */
    void assignCVToEnabledGesture (juce::ValueTree layoutTree, juce::ValueTree gestureTree, cv_helpers::CVCount ownCount);

    /** Attaches hover help to a component of the page (a row, a tab button,
        a selector) and returns its position in the page's help list. The
        list is the page base's, so it goes after every row of a derived
        page; an attachment lets go of a component that is already gone
        (LearnInterface), so no page has to clear it by hand. */
    int addHelp (juce::Component& component, const juce::String& text);
    /** The same help on each of the rows. */
    void addHelp (const std::vector<ItemComponent*>& rows, const juce::String& text);

    juce::ValueTree getElementTree() const { return elementTree; }
    juce::UndoManager* getUndoManager() const noexcept { return undoManager; }
    juce::Viewport& getViewport() noexcept { return viewport; }
    juce::Component& getContainer() noexcept { return container; }
    TitleSection& getTitleSection() noexcept { return titleSection; }

    static constexpr juce::uint32 backgroundColour = 0xff323238;
    static constexpr float cornerRadius = 7.0f;

protected:
    /** The layout of a page without rows: only the title, at the top and 5 px
        in from both sides; the scrolled view keeps its size. */
    void layOutTitleOnly();

    juce::ValueTree elementTree;
    juce::UndoManager* undoManager = nullptr;
    TitleSection titleSection;
    juce::Viewport viewport;
    juce::Component container;
    int roundedCorner = 0;
    juce::OwnedArray<LearnInterface> learnItems;
    SideInfoPanel& sideInfoPanel;
    PadLayout& padLayout;
    bool advancedMode = true;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsPanel)
};
