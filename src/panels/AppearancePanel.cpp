/*
 * Runs the shared part of a style page: one colour picker serves all registered colour rows, next
 * to the orientation list and three tabbed animation groups. A click on a row's colour button or a
 * change of a row selects it and loads its colour into the picker. A colour picked there travels
 * back through colorChanged into the selected row. Derived pages register further rows, call
 * bindAnimations on a load and detach before their rows are destroyed. Animation nodes are looked
 * up from elementTree on each use, so no stale node is kept.
 */
#include "AppearancePanel.h"

#include <app/LearnInterface.h>
#include <app/TextTables.h>
#include <canvas/PadLayout.h>
#include <tree/ValueTreeStruct_v2.h>

namespace
{
// These names must match the node types in the element tree exactly, or the lookup yields an
// invalid tree.
const juce::Identifier animationsType { "Animations" };
const juce::Identifier animationClickType { "AnimationClick" };
const juce::Identifier animationSlideType { "AnimationSlide" };
const juce::Identifier animationReleaseType { "AnimationRelease" };
} // namespace

AppearancePanel::AppearancePanel (juce::String title, Swatches* swatches, SideInfoPanel& help, PadLayout& canvas)
    : SettingsPanel (title, help, canvas)
    , swatchManager (swatches)
{
    setRoundedCorner (topLeft | bottomLeft | bottomRight);

    container.addAndMakeVisible (colorSelectionTitle);
    container.addAndMakeVisible (colorSelector);
    container.addAndMakeVisible (swatchManager);
    colorSelector.addListener (this);
    // The swatches need the picker to hand a loaded colour to, which then reaches the selected row
    // like a picked one.
    swatchManager.setColorSelectorVek (&colorSelector);
    addHelp (swatchManager, HelperText::swatchHelpText);

    for (auto* separator : { &swatchSeparator, &orientationSeparator, &styleSeparator })
    {
        separator->setTyle (SeperatorSection::plainBetweenRows);
        container.addAndMakeVisible (*separator);
    }
    container.addAndMakeVisible (styleTitle);
    container.addAndMakeVisible (orientationTitle);

    orientationItem.setPropertyAndName ("Orientation", &vt_struct::v2::GeometryInterface::propOrientation, ItemComponent::Type::main, true);
    orientationItem.addItems (SettingsPanelUtils::orientationListItems);
    container.addAndMakeVisible (orientationItem);
    // The list must not write the property itself, because a new orientation has to go through the
    // canvas in orientationChanged().
    orientationItem.setDoNotSetValueOnSelectorChangeFlag (true);
    orientationItem.setValueChangedCallback ([this] (const juce::String&, const int& value) { orientationChanged (value); });

    container.addAndMakeVisible (animationTitle);
    const std::pair<juce::TextButton*, const juce::String*> tabs[] {
        { animationTabs.addButton ("Click", &clickPanel), &HelperText::animationClickHelpText },
        { animationTabs.addButton ("Slide", &slidePanel), &HelperText::animationSlideHelpText },
        { animationTabs.addButton ("Release", &releasePanel), &HelperText::animationReleaseHelpText },
    };
    for (const auto& [button, text] : tabs)
        addHelp (*button, *text);

    // Selected before the callback is set, so building the page lays nothing out.
    animationTabs.setSelectedButton (0);
    animationTabs.onLayoutChange = [this] { updateHideShowItems(); };
    container.addAndMakeVisible (animationTabs);

    const std::pair<AnimationItemStruct*, ItemPanel*> groups[] {
        { &clickAnimation, &clickPanel },
        { &releaseAnimation, &releasePanel },
        { &slideAnimation, &slidePanel },
    };
    for (const auto& [group, panel] : groups)
    {
        // The panel does not own the rows it is given. They are members of the animation group and
        // must outlive their use as children.
        for (auto* row : group->itemComponents)
        {
            panel->addAndMakeVisible (row);
            panel->resized();
        }
        // Only the colour rows join the picker; the others are merely shown.
        for (auto* row : group->colorSelectorItems)
            registerColorSelectorItem (row);
    }

    releaseAnimation.linkHelperTexts (&learnItems, help);
    clickAnimation.linkHelperTexts (&learnItems, help);
    slideAnimation.linkHelperTexts (&learnItems, help);
}

AppearancePanel::~AppearancePanel() = default;

// Undoes registerColorSelectorItem for every row. It cannot wait for this class's destructor: by
// then a derived page's members are already destroyed, and the row pointers kept here would
// dangle.
void AppearancePanel::detachFromColourRows()
{
    colorSelector.removeListener (this);
    for (auto* row : colorSelectorItems)
    {
        row->colourButton.removeListener (this);
        row->removeColorSelectorItemListener (this);
    }
}

// Registering a row twice would list it twice. The list holds plain pointers and owns nothing.
void AppearancePanel::registerColorSelectorItem (ColorSelectorItem* row)
{
    colorSelectorItems.push_back (row);
    row->colourButton.addListener (this);
    row->addColorSelectorItemListener (this);
}

juce::ValueTree AppearancePanel::getAnimationEventTree (const juce::Identifier& animation) const
{
    // The chain needs no checks between steps, since asking an invalid tree for a child gives
    // another invalid tree.
    return elementTree.getChildWithName (animationsType)
        .getChildWithName (animation)
        .getChildWithName (vt_struct::v2::AnimationEventInterface::treeIdentifer());
}

void AppearancePanel::bindAnimations()
{
    // The nodes are held in named variables because the groups take a non-const reference, which a
    // temporary cannot bind to. Each variable is a handle to the shared node, not a copy of its
    // data.
    auto click = getAnimationEventTree (animationClickType);
    auto slide = getAnimationEventTree (animationSlideType);
    auto release = getAnimationEventTree (animationReleaseType);
    clickAnimation.updateAllElementStates (click, undoManager);
    slideAnimation.updateAllElementStates (slide, undoManager);
    releaseAnimation.updateAllElementStates (release, undoManager);
}

void AppearancePanel::updateHideShowItems()
{
    clickAnimation.updateHideShowItems (getAnimationEventTree (animationClickType));
    slideAnimation.updateHideShowItems (getAnimationEventTree (animationSlideType));
    releaseAnimation.updateHideShowItems (getAnimationEventTree (animationReleaseType));
    // Hidden rows change the height of the column, so the layout has to follow the hide rules.
    resized();
}

// Keeps at most one row selected by clearing every row but the chosen one. A null argument clears
// them all and leaves the picker's colour as it was.
void AppearancePanel::selectColourRow (const ColorSelectorItem* chosen)
{
    for (auto* row : colorSelectorItems)
    {
        if (row == chosen)
        {
            row->setSelected (true);
            // The false keeps the picker from reporting this colour, which would otherwise come
            // back through colorChanged as if the user had picked it.
            colorSelector.setColor (row->getCurrentColour(), false);
        }
        else
        {
            row->setSelected (false);
        }
    }
}

void AppearancePanel::colorSelectorItemChanged (ColorSelectorItem* row)
{
    selectColourRow (row);
}

void AppearancePanel::colorSelectorItemGestureEnded (ColorSelectorItem*)
{
    colorSelector.endGesture();
}

void AppearancePanel::buttonClicked (juce::Button* button)
{
    // Stays null when the button belongs to no registered row, which deselects every row.
    const ColorSelectorItem* chosen = nullptr;
    for (auto* row : colorSelectorItems)
        if (&row->colourButton == button)
            chosen = row;
    selectColourRow (chosen);
}

// Does nothing while no row is selected. The loop runs over a copy of the list, so callbacks set
// off by a write cannot invalidate its iterators.
void AppearancePanel::colorChanged (const juce::Colour& colour)
{
    // Writing a colour makes the row update and reselect itself, which hands
    // the picker the stored colour without telling anyone.
    for (auto* row : std::vector<ColorSelectorItem*> (colorSelectorItems))
        if (row->isSelected())
            row->setColour (colour);
}

void AppearancePanel::orientationChanged (int orientation)
{
    padLayout.requestRotationElement (elementTree, static_cast<PadLayout::Orientation> (orientation));
    // Read back after the request, so that the list shows the orientation the element really has
    // and not merely the one asked for.
    orientationItem.updateFromProperty();
}
