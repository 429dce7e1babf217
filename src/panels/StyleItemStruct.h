#pragma once

#include "SettingsPanelHelpers.h"

#include <vector>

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
