#pragma once

#include "AnimationItemStruct.h"
#include "ColourSelectorTriangle.h"
#include "SettingsPanelHelpers.h"
#include "SwatchManager.h"

#include <app/SeperatorSection.h>
#include <app/TitleSection.h>

#include <array>
#include <vector>

class SideInfoPanel;
class PadLayout;

/** Base of every page of the "STYLE" tab: the colour picker with the shared
    swatches, the orientation list and the three finger animations. Derived
    pages add their style section, bind everything on each load and lay the
    page out.

    Colour rows registered with the page share the picker: at most one of
    them is selected, the picker shows its colour, and a colour picked in the
    picker (or loaded from a swatch) is written into it with undo. Loading
    the page, putting it away or binding a colour row elsewhere ends a drag
    held in the picker: the rest of it writes nothing.

    A derived page must call detachFromColourRows() in its destructor, while
    its own registered rows still exist. */
class AppearancePanel : public SettingsPanel
    , public juce::Button::Listener
    , public ColorSelectorItemListener
    , public ColorSelectorVekListener
{
public:
    using Swatches = std::array<juce::Colour, 8>;

    AppearancePanel (juce::String title, Swatches* swatches, SideInfoPanel& help, PadLayout& canvas);
    ~AppearancePanel() override;

    /** Applies the hide rules of the three animations to the loaded element
        and lays the page out again. */
    void updateHideShowItems() override;

    void colorSelectorItemChanged (ColorSelectorItem* row) override;
    /** Ends the picker's drag: a row it may be writing into is being bound
        elsewhere, or its page is loaded or put away. */
    void colorSelectorItemGestureEnded (ColorSelectorItem* row) override;
    void buttonClicked (juce::Button* button) override;
    void colorChanged (const juce::Colour& colour) override;

    /** Makes a colour row take part in the picker protocol; once per row. */
    void registerColorSelectorItem (ColorSelectorItem* row);

    ColorSelectorVek& getColorSelector() noexcept { return colorSelector; }
    SwatchManager& getSwatchManager() noexcept { return swatchManager; }
    ListSelectorItem& getOrientationItem() noexcept { return orientationItem; }
    ToggleButtonsBar& getAnimationTabs() noexcept { return animationTabs; }
    AnimationItemStruct& getClickAnimation() noexcept { return clickAnimation; }
    AnimationItemStruct& getReleaseAnimation() noexcept { return releaseAnimation; }
    const std::vector<ColorSelectorItem*>& getRegisteredColorSelectorItems() const noexcept { return colorSelectorItems; }

protected:
    /** Leaves the picker's listeners and the listeners of every registered
        row and its colour button. */
    void detachFromColourRows();

    /** The "Animations"/<name>/"AnimationEvent" node of the loaded element;
        invalid when a step is missing. */
    juce::ValueTree getAnimationEventTree (const juce::Identifier& animation) const;
    /** Binds the three animation groups to the loaded element's animations. */
    void bindAnimations();

    TitleSection colorSelectionTitle { "Color selection", false, false };
    ColorSelectorVek colorSelector;
    SwatchManager swatchManager;
    SeperatorSection swatchSeparator;
    ListSelectorItem orientationItem { "", nullptr, ItemComponent::Type::main };
    TitleSection orientationTitle { "Orientation", false, false };
    SeperatorSection orientationSeparator;
    TitleSection styleTitle { "Style", false, false };
    SeperatorSection styleSeparator;
    TitleSection animationTitle { "Finger Animation", false, false };
    ClickAnimationItemStruct clickAnimation;
    SlideAnimationItemStruct slideAnimation;
    ReleaseAnimationItemStruct releaseAnimation;
    std::vector<ColorSelectorItem*> colorSelectorItems;
    ToggleButtonsBar animationTabs;
    ItemPanel clickPanel, slidePanel, releasePanel;

private:
    void selectColourRow (const ColorSelectorItem* chosen);
    void orientationChanged (int orientation);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppearancePanel)
};
