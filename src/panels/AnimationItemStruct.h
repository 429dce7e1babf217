#pragma once

#include "SettingsPanelHelpers.h"

class LearnInterface;
class SideInfoPanel;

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
