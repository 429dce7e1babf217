/*
 * Lays out settings pages and ties them to the element being edited. Heights travel up: a row
 * reports 30 or 0, a tab strip sums its selected column, and a page hands such heights to
 * addItemComponentsToContainer. Bounds then travel down through resized(). Showing or hiding a row
 * only changes what it reports, so a new layout pass must follow; the tab strip asks for one
 * through onLayoutChange. Loading an element swaps the page's tree and undo manager first and
 * rebinds the rows last. The two assign methods pick a little-used controller number or CV output
 * and store it in the gesture's node.
 */
#include "SettingsPanelHelpers.h"

#include "MidiSettingsPanel_counts.h"

#include <tree/LayoutUtils_resources.h>
#include <tree/ValueTreeStruct_v3.h>
#include <tree/ValueTreeStruct_v4.h>
#include <tree/ValueTreeStruct_v6.h>

#include <algorithm>
#include <array>

//==============================================================================
void ItemStruct::showItemComponents (bool show)
{
    // This sets only the flag behind getTotalHeight(). The row keeps its old bounds until the next
    // layout gives it height 0.
    for (auto* row : itemComponents)
        row->showItemComponent (show);
}

NoteItemStruct::NoteItemStruct()
{
    using Note = vt_struct::v4::NoteInterface;

    rootNoteItem.setPropertyAndName ("Root Note", &Note::propRoot, ItemComponent::Type::main, false);
    octaveItem.setPropertyAndName ("Octave", &Note::propBaseOctave, ItemComponent::Type::main, true);
    // addItems drops the selection, so the lists are filled here, before updateAllElementStates
    // binds a node and shows its value.
    rootNoteItem.addItems (SettingsPanelUtils::rootNotelListItems);
    octaveItem.addItems (SettingsPanelUtils::octaveListItems);

    // These point at members of this object, so they stay valid exactly as long as the group does.
    itemComponents = { &rootNoteItem, &octaveItem };
}

void NoteItemStruct::updateAllElementStates (juce::ValueTree& node, juce::UndoManager* undo)
{
    rootNoteItem.setPropertyCallback (node, undo);
    octaveItem.setPropertyCallback (node, undo);
}

//==============================================================================
namespace
{
/** The height a row asks for: its own when the child is a row, else none. */
int rowHeightOf (juce::Component* child)
{
    // The cast also yields null for a null child, so anything that is not a row takes no space.
    if (auto* row = dynamic_cast<ItemComponent*> (child))
        return row->getTotalHeight();

    return 0;
}
} // namespace

void ItemPanel::resized()
{
    int y = 0;

    for (auto* child : getChildren())
    {
        // The height is cut to what is left of the column. In a column 70 px high, three shown
        // rows get 30, 30 and 10, and a fourth gets 0.
        const auto height = juce::jmin (juce::jmax (0, getHeight() - y), rowHeightOf (child));
        child->setBounds (0, y, getWidth(), height);
        y += height;
    }
}

void TabPanel::resized()
{
    for (auto* child : getChildren())
    {
        child->setBounds (getLocalBounds());
        // setBounds calls resized() only when the size changes. Rows can be shown or hidden at an
        // unchanged size, so the child is laid out explicitly.
        child->resized();
    }
}

//==============================================================================
ToggleButtonsBar::ToggleButtonsBar()
{
    addAndMakeVisible (content);
}

ToggleButtonsBar::~ToggleButtonsBar()
{
    for (auto* button : buttons)
        button->removeListener (this);
}

juce::TextButton* ToggleButtonsBar::addButton (juce::String text, ItemPanel* panel)
{
    auto* button = buttons.add (new juce::TextButton (text));
    button->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight
                               | juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
    button->setColour (juce::TextButton::buttonColourId, juce::Colours::grey);
    button->setColour (juce::TextButton::buttonOnColourId, juce::Colours::darkgrey);
    addAndMakeVisible (button);
    button->addListener (this);
    // Added even when null, so that a panel always has the same index as its button; buttonClicked
    // and getTotalHeight rely on that. A tab with a null panel shows empty content and counts only
    // the bar's height.
    panels.add (panel);
    return button;
}

void ToggleButtonsBar::setSelectedButton (int i)
{
    // The handler is called directly, so the selection is complete on return. Selecting the
    // current tab again still calls onLayoutChange.
    if (juce::isPositiveAndBelow (i, buttons.size()))
        buttonClicked (buttons[i]);
}

void ToggleButtonsBar::buttonClicked (juce::Button* button)
{
    // The cast pointer is only compared with the stored ones. A null or foreign button gives -1.
    const auto index = buttons.indexOf (static_cast<juce::TextButton*> (button));

    if (index < 0)
    {
        // Not one of ours: only its own state follows the click.
        if (button != nullptr)
            button->setToggleState (true, juce::dontSendNotification);
        return;
    }

    // Exactly one button ends up on. Sending no notification keeps these changes from calling back
    // into this handler.
    for (auto* other : buttons)
        other->setToggleState (other == button, juce::dontSendNotification);

    if (! juce::isPositiveAndBelow (index, panels.size()))
        return;

    // The column is swapped only while content holds at most one child. If more were put there
    // through getContent(), they all stay and only the selected index changes. removeAllChildren
    // detaches the old column without deleting it, as the strip does not own it.
    if (content.getNumChildComponents() <= 1)
    {
        content.removeAllChildren();

        if (auto* panel = panels[index])
            content.addAndMakeVisible (panel);

        // Adding a child does not resize content, so the new column would otherwise keep its old
        // bounds.
        content.resized();
    }

    // Set before the callback, because a handler that asks for getTotalHeight() must get the
    // height of the new tab.
    selectedIndex = index;

    if (onLayoutChange)
        onLayoutChange();
}

void ToggleButtonsBar::showItemComponent (bool show)
{
    if (shown == show)
        return;

    // Set before the callback, so a handler that calls this again with the same value returns at
    // once.
    shown = show;

    if (onLayoutChange)
        onLayoutChange();
}

int ToggleButtonsBar::getTotalHeight() const
{
    if (! shown)
        return 0;

    // Before the first addButton the index is 0 but there are no panels, hence the range check.
    auto* panel = juce::isPositiveAndBelow (selectedIndex, panels.size()) ? panels[selectedIndex] : nullptr;

    if (panel == nullptr || ! panel->isShown())
        return barHeight;

    int height = barHeight;

    // A column with three shown rows and one hidden gives 30 + 3 * 30 = 120.
    for (auto* child : panel->getChildren())
        if (rowHeightOf (child) > 0)
            height += ItemComponent::rowHeight;

    return height;
}

void ToggleButtonsBar::resized()
{
    auto area = getLocalBounds();

    if (! buttons.isEmpty())
    {
        auto bar = area.removeFromTop (barHeight).reduced (horizontalMargin, verticalMargin);
        // Integer division can leave a few pixels free at the right: a strip 300 wide has 290 for
        // its buttons, so three get 96 each and 2 px remain.
        const auto width = bar.getWidth() / buttons.size();

        for (auto* button : buttons)
            button->setBounds (bar.removeFromLeft (width).withHeight (20));
    }

    content.setBounds (area);
    content.resized();
}

//==============================================================================
SettingsPanel::SettingsPanel (juce::String title, SideInfoPanel& sideInfo, PadLayout& canvas)
    : titleSection (title, false, true), sideInfoPanel (sideInfo), padLayout (canvas)
{
    // The false keeps the viewport from deleting container, which is a member of the page.
    viewport.setViewedComponent (&container, false);
    viewport.setScrollBarsShown (true, false, false, false);
    viewport.setScrollBarThickness (4);
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colours::darkgrey);
    addAndMakeVisible (viewport);
    // The title sits inside the scrolled container, so it scrolls with the rows and is placed in
    // the container's coordinates.
    container.addAndMakeVisible (titleSection);
}

SettingsPanel::~SettingsPanel()
{
    elementTree.removeListener (this);
    // container is declared after viewport and so destroyed before it; it is detached while both
    // still exist.
    viewport.setViewedComponent (nullptr, false);
}

int SettingsPanel::addHelp (juce::Component& component, const juce::String& text)
{
    learnItems.add (new LearnInterface (component, text, &sideInfoPanel));
    return learnItems.size() - 1;
}

void SettingsPanel::addHelp (const std::vector<ItemComponent*>& rows, const juce::String& text)
{
    // Each row gets its own entry, appended in order. The pointers are dereferenced, so none may
    // be null.
    for (auto* row : rows)
        addHelp (*row, text);
}

void SettingsPanel::setTitle (const juce::String& title)
{
    titleSection.setTitle (title);
}

void SettingsPanel::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    juce::Path background;
    // Each corner is tested on its own: a mask of 5 (1 + 4) rounds both left corners, and 0 gives
    // a plain rectangle.
    background.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), cornerRadius, cornerRadius,
                                    (roundedCorner & topLeft) != 0,
                                    (roundedCorner & topRight) != 0,
                                    (roundedCorner & bottomLeft) != 0,
                                    (roundedCorner & bottomRight) != 0);
    g.setColour (juce::Colour (backgroundColour));
    g.fillPath (background);
}

void SettingsPanel::resized()
{
    viewport.setBounds (getLocalBounds());
}

void SettingsPanel::layOutTitleOnly()
{
    auto area = getLocalBounds();
    area.removeFromLeft (juce::jmin (5, area.getWidth()));
    area.removeFromRight (juce::jmin (5, area.getWidth()));
    titleSection.setBounds (area.withHeight (juce::jmin (getHeight(), titleSection.getTotalHeight())));
}

void SettingsPanel::addItemComponentsToContainer (const std::vector<std::pair<juce::Component*, int>>& items)
{
    // Read before container.setBounds below, which moves the container and with it the visible
    // part. It is restored once the new height is set, and the viewport limits it if the column
    // became shorter.
    const auto viewPosition = viewport.getViewPosition();

    int total = 0;
    for (const auto& item : items)
        total += item.second;

    container.setBounds (getX(), getY(), getWidth(), total);

    const auto width = juce::jmax (0, getWidth() - 10);
    int free = total;
    int y = 0;

    for (const auto& [component, height] : items)
    {
        // total is the sum of the same heights, so non-negative entries get their full height.
        // Heights 40, 0 and 30 give a total of 70 and tops at 0, 40 and 40.
        const auto placed = juce::jmin (free, height);

        if (component != nullptr)
            component->setBounds (5, y, width, placed);

        y += placed;
        free -= placed;
    }

    viewport.setViewPosition (viewPosition);
}

void SettingsPanel::loadElementState (juce::ValueTree element, juce::UndoManager* undo)
{
    // A drag held through the load would go on in the element loaded now.
    ItemComponent::endGesturesIn (*this);
    // The listener leaves the old tree before the handle is reassigned. Tree and undo manager must
    // both be in place before updateAllElementStates, where the derived page binds its rows.
    elementTree.removeListener (this);
    elementTree = element;
    undoManager = undo;
    elementTree.addListener (this);
    updateAllElementStates();
}

void SettingsPanel::setAdvancedMode (bool advanced)
{
    // Pages start in advanced mode, so setting it to true on a new page does not trigger
    // updateHideShowItems.
    if (advancedMode == advanced)
        return;

    advancedMode = advanced;
    updateHideShowItems();
}

void SettingsPanel::assignCCToEnabledGesture (juce::ValueTree projectTree, juce::ValueTree gestureTree, juce::uint8 channel, bool ownNumberCounted)
{
    auto& value = vt_struct::v3::ControllerInterface::propValue;
    // A named array, because the span passed below only views it and it must outlive the call.
    const std::array<std::uint8_t, 1> current { static_cast<std::uint8_t> (value.getValueIntFromTree (gestureTree)) };
    const auto candidates = LayoutUtils::getNLeastUsedCCs (projectTree, channel, 1, ownNumberCounted ? std::span<const std::uint8_t> (current) : std::span<const std::uint8_t>());
    // One candidate is requested, so the first is taken, then held within the range the property's
    // descriptor allows.
    const auto chosen = std::clamp<juce::int64> (candidates[0], value.getMinInt(), value.getMaxInt());
    value.setValueIntToTree (gestureTree, chosen, undoManager, false);
}

void SettingsPanel::assignCVToEnabledGesture (juce::ValueTree layoutTree, juce::ValueTree gestureTree, cv_helpers::CVCount ownCount)
{
    // An enabled output stored outside the 24 (a damaged tree) counts as unused.
    const auto layout = midi_page_counts::layoutRecord (layoutTree);

    auto& index = vt_struct::v4::CVOutputInterface::propIndex;
    // The result is limited to the descriptor's range before it is stored.
    const auto chosen = std::clamp<juce::int64> (cv_helpers::getLeastUsedCVInLayout (layout, ownCount), index.getMinInt(), index.getMaxInt());
    index.setValueIntToTree (gestureTree, chosen, nullptr, false);
}
