#pragma once

#include "canvas/ElementType.h"
#include "panels/AppearancePanel.h"
#include "panels/StylePanel.h"

#include <string>
#include <utility>
#include <vector>

/*  The appearance pages of the grid elements whose look can be edited. Each
    shows the common sections of AppearancePanel with its own style section
    and is re-targeted by every load of an element of its kind. */

namespace appearance_pages
{
using StyleItems = std::vector<std::pair<std::string, int>>;

/** Solid, linear, circular, rectangular and edge styles: keys and keyboards. */
const StyleItems& keyStyleItems();
/** Solid, dual intensity, dual colour and centre fill styles: buttons. */
const StyleItems& buttonStyleItems();
} // namespace appearance_pages

/** What every element appearance page shares: binding the orientation and
    animation rows on a load, re-evaluating the animation rows when anything
    below the element's "Animations" node changes, and the page column. */
class ElementAppearancePanel : public AppearancePanel
{
public:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

protected:
    using AppearancePanel::AppearancePanel;

    /** Binds the orientation row to the loaded element's "Geometry" node. */
    void bindOrientation();
    /** True when the node lies anywhere below the element's "Animations" node. */
    bool isBelowAnimations (const juce::ValueTree& node) const;
    /** Stacks the common sections with the page's style section between the
        "Style" title and the animations; without a style section the "Style"
        title and the separator above it are left out as well. */
    void layOutPage (const std::vector<std::pair<juce::Component*, int>>& styleSection, bool withStyleSection = true);
};

/** A page whose style section is one style editor: keys, buttons and the
    keyboards. The editor offers the given style kinds, its colour rows take
    part in the page's colour-row protocol, and it re-lays the page out
    whenever its content changes. */
class StyleEditorAppearancePanel : public ElementAppearancePanel
{
public:
    ~StyleEditorAppearancePanel() override;

    /** Binds the editor to the element's own "Style" node (keys and buttons). */
    void updateAllElementStates() override;
    void resized() override;

    StylePanel& getStylePanel() noexcept { return stylePanel; }

protected:
    StyleEditorAppearancePanel (const juce::String& title, const appearance_pages::StyleItems& items, std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas);

    StylePanel stylePanel;
};

/** Page of a key element. */
class KeyAppearancePanel final : public StyleEditorAppearancePanel
{
public:
    KeyAppearancePanel (std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas);
};

/** One page for the four button kinds; the style editor has no "Duration" and
    "Brightness" rows here. */
class ButtonAppearancePanel final : public StyleEditorAppearancePanel
{
public:
    ButtonAppearancePanel (juce::String title, std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas);
};

/** Shared part of the fader pages: rows bound to the properties node of the
    fader's style. After a load the "Bar" row becomes the selected colour row.

    A fader whose style is of another kind (faders of older files hold a
    solid colour) shows its look in the rows: each row takes the same-named
    value of the style, or else its solid colour, or else the value of a new
    fader. Nothing is written by showing it; the first edit makes the style
    the fader's own kind with the shown values and the edit, as one undoable
    step, so the rows never write a property the style cannot hold. */
class FaderAppearancePanel : public ElementAppearancePanel
{
public:
    ~FaderAppearancePanel() override;

    void updateAllElementStates() override;
    void resized() override;
    /** Shows a stand-in again when the style it stands for changes. */
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    /** Rebinds the rows when the style's properties node is replaced (an
        undo or redo of a kind change among them). */
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    ColorSelectorItem& getBarItem() noexcept { return barItem; }
    ColorSelectorItem& getEdgeItem() noexcept { return edgeItem; }
    ColorSelectorItem& getBackgroundItem() noexcept { return backgroundItem; }

protected:
    /** newFader is the kind whose new elements give the values no other
        source has. */
    FaderAppearancePanel (const juce::String& title, const juce::Identifier& faderStyleType, ElementType newFader, std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas);

    /** Names and binds the colour rows to their descriptors and registers them. */
    void setUpColourRows (PropertyHolderBase& bar, PropertyHolderBase& edge, PropertyHolderBase& background);
    /** Appends a row to the style section. */
    void addStyleRow (ItemComponent& row);

    ColorSelectorItem barItem { "", nullptr, ItemComponent::Type::main };
    ColorSelectorItem edgeItem { "", nullptr, ItemComponent::Type::main };
    ColorSelectorItem backgroundItem { "", nullptr, ItemComponent::Type::main };
    std::vector<ItemComponent*> styleRows;

private:
    juce::ValueTree getStyleAttributes() const;
    /** Binds the rows to the fader style, or to a stand-in for it when the
        style is of another kind. The selected colour row stays selected. */
    void bindStyleRows();
    /** A detached fader properties node with the look of the given one. */
    juce::ValueTree makeStandIn (const juce::ValueTree& styleProperties) const;
    /** After the first edit of a stand-in: puts it in place of the style's
        properties node, with the page's undo manager. */
    void adoptStandIn();

    const juce::Identifier faderStyleType;
    const ElementType newFader;
    juce::ValueTree standIn;
    bool replacingStyle = false;
};

class Fader1DAppearancePanel final : public FaderAppearancePanel
{
public:
    Fader1DAppearancePanel (std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas);
};

class Fader2DAppearancePanel final : public FaderAppearancePanel
{
public:
    Fader2DAppearancePanel (std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas);

    SliderItem& getOffZoneItem() noexcept { return offZoneItem; }

private:
    SliderItem offZoneItem { "", nullptr, ItemComponent::Type::main };
};

/** Page of an API zone: no style section at all. */
class APIZoneAppearancePanel final : public ElementAppearancePanel
{
public:
    APIZoneAppearancePanel (std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas);
    ~APIZoneAppearancePanel() override;

    void updateAllElementStates() override;
    void resized() override;
};
