#pragma once

#include "ColourSelectorTriangle.h"
#include "SettingsPanelHelpers.h"
#include "SwatchManager.h"

#include <app/SeperatorSection.h>
#include <app/TitleSection.h>
#include <model/color.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

class LearnInterface;
class SideInfoPanel;
class PadLayout;

//==============================================================================
/** The rows of one touch animation ("AnimationEvent" node): shape, colouring,
    colour and speed. The variants differ only in the shapes they offer. */
class AnimationItemStruct : public ItemStruct
{
public:
    AnimationItemStruct();
    ~AnimationItemStruct() override = default;

    /** Binds the four rows to the event node and applies the hide rules. */
    void updateAllElementStates (juce::ValueTree& eventNode, juce::UndoManager* undo) override;

    /** "Disabled" leaves only the shape row; otherwise "Halo" hides the speed
        and the colour row shows only for an animation with its own colour. */
    void updateHideShowItems (const juce::ValueTree& eventNode);

    void linkHelperTexts (juce::OwnedArray<LearnInterface>* items, SideInfoPanel& help);

    ListSelectorItem shapeItem { "", nullptr, ItemComponent::Type::main };
    ListSelectorItem coloringItem { "", nullptr, ItemComponent::Type::main };
    ColorSelectorItem colorItem { "", nullptr, ItemComponent::Type::main };
    SliderItem speedItem { "", nullptr, ItemComponent::Type::main };

    static constexpr int disabledShape = 7;
    static constexpr int haloShape = 2;
};

class ClickAnimationItemStruct final : public AnimationItemStruct
{
public:
    ClickAnimationItemStruct();
    ~ClickAnimationItemStruct() override = default;
};

class SlideAnimationItemStruct final : public AnimationItemStruct
{
public:
    SlideAnimationItemStruct();
    ~SlideAnimationItemStruct() override = default;
};

class ReleaseAnimationItemStruct final : public AnimationItemStruct
{
public:
    ReleaseAnimationItemStruct();
    ~ReleaseAnimationItemStruct() override = default;
};

//==============================================================================
/** Shared part of the row groups of the style kinds: every row a group
    builds, shown or not, is bound to the kind's properties node, and all of
    them let go of it together. */
class StyleItemStruct : public ItemStruct
{
public:
    void updateAllElementStates (juce::ValueTree& node, juce::UndoManager* undo) override;
    /** No row follows or writes the node it was bound to any more. */
    void releaseBindings();

protected:
    /** Every row the group binds, in binding order. */
    std::vector<ItemComponent*> boundRows;
};

/** Rows of the one-colour style. */
class SolidColorStyleItemStruct final : public StyleItemStruct
{
public:
    SolidColorStyleItemStruct();

    ColorSelectorItem colorItem { "", nullptr, ItemComponent::Type::main };
};

/** Rows of a gradient between two colours along an angle: start, end and
    angle are shown; the curve is bound but has no visible row. */
class AngledGradientStyleItemStruct : public StyleItemStruct
{
public:
    ColorSelectorItem startColorItem { "", nullptr, ItemComponent::Type::main };
    ColorSelectorItem endColorItem { "", nullptr, ItemComponent::Type::main };
    SliderItem gradientAngleItem { "", nullptr, ItemComponent::Type::main };
    SliderItem gradientCurveItem { "", nullptr, ItemComponent::Type::main };

protected:
    AngledGradientStyleItemStruct (PropertyHolderBase& start, PropertyHolderBase& end, PropertyHolderBase& angle, PropertyHolderBase& curve);
};

class LinearGradientStyleItemStruct final : public AngledGradientStyleItemStruct
{
public:
    LinearGradientStyleItemStruct();
};

class SequencerGradientStyleItemStruct final : public AngledGradientStyleItemStruct
{
public:
    SequencerGradientStyleItemStruct();
};

/** Rows of a style of two colours and one value that has no visible row (a
    gradient curve or an edge width). The two colour rows are bound in
    member order and shown in the order the kind asks for. */
class TwoColorStyleItemStruct : public StyleItemStruct
{
public:
    ColorSelectorItem firstColorItem { "", nullptr, ItemComponent::Type::main };
    ColorSelectorItem secondColorItem { "", nullptr, ItemComponent::Type::main };
    SliderItem hiddenValueItem { "", nullptr, ItemComponent::Type::main };

protected:
    struct Row
    {
        const char* label;
        PropertyHolderBase* descriptor;
    };

    TwoColorStyleItemStruct (Row first, Row second, Row hiddenValue, bool showSecondFirst);
};

class CircularGradientStyleItemStruct final : public TwoColorStyleItemStruct
{
public:
    CircularGradientStyleItemStruct();
};

class RectangularGradientStyleItemStruct final : public TwoColorStyleItemStruct
{
public:
    RectangularGradientStyleItemStruct();
};

/** "Edge" and "Background"; the background row is shown first. */
class EdgeColorStyleItemStruct final : public TwoColorStyleItemStruct
{
public:
    EdgeColorStyleItemStruct();
};

class ButtonCenterFillStyleItemStruct final : public TwoColorStyleItemStruct
{
public:
    ButtonCenterFillStyleItemStruct();
};

class ButtonDualIntensityStyleItemStruct final : public StyleItemStruct
{
public:
    ButtonDualIntensityStyleItemStruct();

    ColorSelectorItem baseColorItem { "", nullptr, ItemComponent::Type::main };
    SliderItem disabledIntensityItem { "", nullptr, ItemComponent::Type::main };
};

class ButtonDualColorStyleItemStruct final : public StyleItemStruct
{
public:
    ButtonDualColorStyleItemStruct();

    ColorSelectorItem enabledColorItem { "", nullptr, ItemComponent::Type::main };
    ColorSelectorItem disabledColorItem { "", nullptr, ItemComponent::Type::main };
};

//==============================================================================
/** The style editor: a "Style" list choosing the kind, the intensity change
    ("Brightness" and "Duration") and the rows of the current kind, bound to
    one "Style" node.

    Every edit the user makes is repeated on the extra style trees, so several
    keys can be styled at once. Binding, rebinding and refreshing the editor
    never write anything, neither into the edited style nor into the extras. */
class StylePanel final : public juce::Component
    , public juce::ValueTree::Listener
{
public:
    StylePanel();
    ~StylePanel() override;

    /** The kinds the "Style" list offers, as (text, kind) pairs. */
    void addStyleAvailable (const std::vector<std::pair<std::string, int>>& items);
    void hideStyleChoice();
    void hideBrightnessChoice();
    void setComponentToResizeOnChange (juce::Component* component) { componentToResize = component; }
    void linkHelperTexts (juce::OwnedArray<LearnInterface>* items, SideInfoPanel& help);

    void setStyleTree (juce::ValueTree& style, juce::UndoManager* undo);
    /** Binds "Duration" and "Brightness" to the style's intensity change,
        selects its kind in the list and shows that kind's rows, bound to its
        properties node. The rows of every other kind are bound to nothing; a
        style of no editable kind shows no kind rows at all. */
    void updateStylePanel();

    void addExtraValueTrees (const juce::ValueTree& style, bool dimmed);
    void clearExtraValueTrees();

    int getTotalHeight() const;
    void resized() override;

    /** A child added or removed anywhere under the style (a kind change, an
        undo, a copy of a whole style) refreshes the editor, so its rows are
        always bound to the nodes the style holds now. */
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    /** The user picked a kind: the properties node is replaced by that kind's
        defaults, with undo, and the change is mirrored. The kind in place
        changes nothing. */
    void styleSelectorChanged (const juce::String& text, const int& kind);
    /** Mirrors an edit of node into every extra style tree. */
    void propertyIsChangingCallback (juce::ValueTree& node, const juce::Identifier& property);
    void setExtraValueTreesPropertyIsChanging (juce::ValueTree& node, const juce::Identifier& property, juce::ValueTree& extra, bool dimmed);

    ListSelectorItem& getStyleItem() noexcept { return styleItem; }
    SliderItem& getDurationItem() noexcept { return durationItem; }
    SliderItem& getBrightnessItem() noexcept { return brightnessItem; }
    /** The panel of the kind on show; null while the style has no kind the
        editor edits. */
    ItemPanel* getCurrentPanel() const noexcept { return currentPanel; }
    juce::ValueTree getStyleTree() const { return styleTree; }

    std::vector<ColorSelectorItem*> colorSelectorItems;

    static const data_structure::v1::Color dimmedColor;

private:
    struct Kind
    {
        StyleItemStruct* group;
        ItemPanel* panel;
        juce::Identifier nodeType;
    };

    void addStyleStruct (StyleItemStruct& group, ItemPanel& panel);
    /** The kind whose properties node has that type; null for any other type. */
    const Kind* findKind (const juce::Identifier& nodeType) const;
    juce::ValueTree getEditedProperties() const;

    juce::Component* componentToResize = nullptr;
    ListSelectorItem styleItem { "", nullptr, ItemComponent::Type::main };
    SliderItem durationItem { "", nullptr, ItemComponent::Type::main };
    SliderItem brightnessItem { "", nullptr, ItemComponent::Type::main };
    juce::ValueTree styleTree;
    juce::UndoManager* undoManager = nullptr;
    ItemPanel* currentPanel = nullptr;
    TabPanel kindArea;

    SolidColorStyleItemStruct solidColorStyle;
    ItemPanel solidColorPanel;
    LinearGradientStyleItemStruct linearGradientStyle;
    ItemPanel linearGradientPanel;
    SequencerGradientStyleItemStruct sequencerGradientStyle;
    ItemPanel sequencerGradientPanel;
    EdgeColorStyleItemStruct edgeColorStyle;
    ItemPanel edgeColorPanel;
    CircularGradientStyleItemStruct circularGradientStyle;
    ItemPanel circularGradientPanel;
    RectangularGradientStyleItemStruct rectangularGradientStyle;
    ItemPanel rectangularGradientPanel;
    ButtonDualIntensityStyleItemStruct buttonDualIntensityStyle;
    ItemPanel buttonDualIntensityPanel;
    ButtonDualColorStyleItemStruct buttonDualColorStyle;
    ItemPanel buttonDualColorPanel;
    ButtonCenterFillStyleItemStruct buttonCenterFillStyle;
    ItemPanel buttonCenterFillPanel;

    /** In the order the refresh compares the properties node's type. */
    std::vector<Kind> kinds;

    std::vector<juce::ValueTree> extraStyleTrees;
    std::vector<juce::ValueTree> dimmedExtraStyleTrees;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StylePanel)
};

//==============================================================================
/** Base of every page of the "STYLE" tab: the colour picker with the shared
    swatches, the orientation list and the three finger animations. Derived
    pages add their style section, bind everything on each load and lay the
    page out.

    Colour rows registered with the page share the picker: at most one of
    them is selected, the picker shows its colour, and a colour picked in the
    picker (or loaded from a swatch) is written into it with undo.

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
    void buttonClicked (juce::Button* button) override;
    void colorChanged (const juce::Colour& colour) override;

    /** Makes a colour row take part in the picker protocol; once per row. */
    void registerColorSelectorItem (ColorSelectorItem* row);

    ColorSelectorVek& getColorSelector() noexcept { return colorSelector; }
    SwatchManager& getSwatchManager() noexcept { return swatchManager; }
    ListSelectorItem& getOrientationItem() noexcept { return orientationItem; }
    ToggleButtonsBar& getAnimationTabs() noexcept { return animationTabs; }
    AnimationItemStruct& getClickAnimation() noexcept { return clickAnimation; }
    AnimationItemStruct& getSlideAnimation() noexcept { return slideAnimation; }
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
