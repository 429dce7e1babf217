#include "panels/GridAppearancePanels.h"

#include "app/LearnInterface.h"
#include "app/TextTables.h"
#include "canvas/ElementDefaults.h"

#include <tree/ValueTreeStruct_v6.h>

namespace appearance_pages
{
// The number beside a name is not its position: "Circular Gradient" comes third but carries 4. The
// list is a function-local static, so the returned reference stays valid.
const StyleItems& keyStyleItems()
{
    static const StyleItems items { { "Solid Color", 1 }, { "Linear Gradient", 2 }, { "Circular Gradient", 4 }, { "Rectangular Gradient", 5 }, { "Edge Color", 6 } };
    return items;
}

const StyleItems& buttonStyleItems()
{
    static const StyleItems items { { "Solid Color", 1 }, { "Dual Intensity", 9 }, { "Dual Color", 10 }, { "Center Fill", 11 } };
    return items;
}
} // namespace appearance_pages

//==============================================================================
void ElementAppearancePanel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    if (isBelowAnimations (tree))
        updateHideShowItems();
}

void ElementAppearancePanel::bindOrientation()
{
    orientationItem.setPropertyCallback (elementTree.getChildWithName (vt_struct::v2::GeometryInterface::typeName), undoManager);
}

bool ElementAppearancePanel::isBelowAnimations (const juce::ValueTree& node) const
{
    // isAChildOf() starts at the node's parent and walks up, so a change on the "Animations" node
    // itself gives false, while one on a child or grandchild gives true.
    const auto animations = elementTree.getChildWithName (vt_struct::v2::AnimationInterface::typeName);
    return animations.isValid() && node.isAChildOf (animations);
}

// The column is a list of components with their heights, top to bottom; the leading null entry is
// a gap of 10. Heights are read anew on each call, so call this again after rows change height.
void ElementAppearancePanel::layOutPage (const std::vector<std::pair<juce::Component*, int>>& styleSection, bool withStyleSection)
{
    SettingsPanel::resized();
    animationTabs.resized();

    std::vector<std::pair<juce::Component*, int>> items {
        { nullptr, 10 },
        { &titleSection, titleSection.getTotalHeight() },
        { &colorSelectionTitle, colorSelectionTitle.getTotalHeight() },
        { &colorSelector, 200 },
        { &swatchManager, 30 },
        { &swatchSeparator, swatchSeparator.getTotalHeight() },
        { &orientationTitle, orientationTitle.getTotalHeight() },
        { &orientationItem, orientationItem.getTotalHeight() },
    };

    if (withStyleSection)
    {
        // This separator belongs to the "Style" title and goes with it. The one named
        // styleSeparator is added in both cases, because it stands above the animation title.
        items.emplace_back (&orientationSeparator, orientationSeparator.getTotalHeight());
        items.emplace_back (&styleTitle, styleTitle.getTotalHeight());
        items.insert (items.end(), styleSection.begin(), styleSection.end());
    }

    items.emplace_back (&styleSeparator, styleSeparator.getTotalHeight());
    items.emplace_back (&animationTitle, animationTitle.getTotalHeight());
    items.emplace_back (&animationTabs, animationTabs.getTotalHeight());
    addItemComponentsToContainer (items);
}

//==============================================================================
StyleEditorAppearancePanel::StyleEditorAppearancePanel (const juce::String& title, const appearance_pages::StyleItems& items, std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas)
    : ElementAppearancePanel (title, swatches, help, canvas)
{
    stylePanel.addStyleAvailable (items);

    for (auto* row : stylePanel.colorSelectorItems)
        registerColorSelectorItem (row);

    container.addAndMakeVisible (stylePanel);
    stylePanel.setComponentToResizeOnChange (this);
    stylePanel.linkHelperTexts (&learnItems, sideInfoPanel);
}

StyleEditorAppearancePanel::~StyleEditorAppearancePanel()
{
    // The colour rows sit inside stylePanel, a member of this class that is destroyed before the
    // base class part. They have to be detached here, while they still exist, since the base was
    // given pointers to them.
    detachFromColourRows();
    stylePanel.setComponentToResizeOnChange (nullptr);
}

void StyleEditorAppearancePanel::updateAllElementStates()
{
    bindOrientation();
    auto style = elementTree.getChildWithName (vt_struct::v6::StyleInterface::typeName);
    stylePanel.setStyleTree (style, undoManager);
    bindAnimations();
    swatchManager.repaintAll();
    resized();
}

void StyleEditorAppearancePanel::resized()
{
    layOutPage ({ { &stylePanel, stylePanel.getTotalHeight() } });
}

KeyAppearancePanel::KeyAppearancePanel (std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas)
    : StyleEditorAppearancePanel ("Key", appearance_pages::keyStyleItems(), swatches, help, canvas)
{
}

ButtonAppearancePanel::ButtonAppearancePanel (juce::String title, std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas)
    : StyleEditorAppearancePanel (title, appearance_pages::buttonStyleItems(), swatches, help, canvas)
{
    stylePanel.hideBrightnessChoice();
}

//==============================================================================
FaderAppearancePanel::FaderAppearancePanel (const juce::String& title, const juce::Identifier& styleType, ElementType newFaderKind, std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas)
    : ElementAppearancePanel (title, swatches, help, canvas)
    , faderStyleType (styleType)
    , newFader (newFaderKind)
{
}

FaderAppearancePanel::~FaderAppearancePanel()
{
    detachFromColourRows();
}

void FaderAppearancePanel::setUpColourRows (PropertyHolderBase& bar, PropertyHolderBase& edge, PropertyHolderBase& background)
{
    const std::pair<ColorSelectorItem*, std::pair<const char*, PropertyHolderBase*>> rows[] {
        { &barItem, { "Bar", &bar } },
        { &edgeItem, { "Edge", &edge } },
        { &backgroundItem, { "Background", &background } },
    };

    for (const auto& [row, setup] : rows)
    {
        row->setPropertyAndName (setup.first, setup.second, ItemComponent::Type::main, true);
        registerColorSelectorItem (row);
        addStyleRow (*row);
    }
}

// Keeps a plain pointer, so the row must live as long as the page. It also needs its descriptor
// before the first load, because makeStandIn() reads it. The order of calls is the order on the
// page.
void FaderAppearancePanel::addStyleRow (ItemComponent& row)
{
    container.addAndMakeVisible (row);
    styleRows.push_back (&row);
    row.onPropertyChange = [this] (juce::ValueTree& node, const juce::Identifier&)
    {
        if (standIn.isValid() && node == standIn)
            adoptStandIn();
    };
}

juce::ValueTree FaderAppearancePanel::getStyleAttributes() const
{
    return vt_struct::v6::StyleInterface::getStyleAttributesTree (elementTree.getChildWithName (vt_struct::v6::StyleInterface::typeName));
}

juce::ValueTree FaderAppearancePanel::makeStandIn (const juce::ValueTree& styleProperties) const
{
    const auto newStyle = makeDefaultElementTree (newFader, { 0, 0, 1, 1 }).getChildWithName (vt_struct::v6::StyleInterface::typeName);
    const auto defaults = vt_struct::v6::StyleAttributesInterface::getStylePropertiesTree (vt_struct::v6::StyleInterface::getStyleAttributesTree (newStyle));

    auto& solidColour = vt_struct::v2::StyleSolidColorInterface::propColor;
    const bool solid = styleProperties.hasType (vt_struct::v2::StyleSolidColorInterface::typeName);

    juce::ValueTree node { faderStyleType };

    for (auto* row : styleRows)
    {
        auto* descriptor = row->getPropertyHolder();
        const auto& name = descriptor->getProperty();
        const bool colour = dynamic_cast<ColorSelectorItem*> (row) != nullptr;

        // The first source that has the value wins. For a solid style with colour value 5 and none
        // of the row properties, "Bar", "Edge" and "Background" become 5, while "OffZone int" is
        // no colour row and takes the value of a new fader.
        const auto value = styleProperties.hasProperty (name) ? descriptor->getValueIntFromTree (styleProperties)
                           : solid && colour                  ? solidColour.getValueIntFromTree (styleProperties)
                                                              : descriptor->getValueIntFromTree (defaults);
        descriptor->setValueIntToTree (node, value, nullptr, false);
    }

    return node;
}

void FaderAppearancePanel::bindStyleRows()
{
    const auto attributes = getStyleAttributes();
    const auto styleProperties = vt_struct::v6::StyleAttributesInterface::getStylePropertiesTree (attributes);

    // An element without style attributes has nothing to edit: the rows show
    // defaults and write nowhere.
    const bool other = attributes.isValid() && ! styleProperties.hasType (faderStyleType);
    standIn = other ? makeStandIn (styleProperties) : juce::ValueTree();
    const auto node = other ? standIn : styleProperties;

    // Binding a colour row selects it; the row selected before stays so.
    ColorSelectorItem* selected = nullptr;
    for (auto* row : getRegisteredColorSelectorItems())
        if (row->isSelected())
            selected = row;

    // The stand-in is not part of the layout: writing it is no step to undo.
    for (auto* row : styleRows)
        row->setPropertyCallback (node, other ? nullptr : undoManager);

    if (selected != nullptr)
        buttonClicked (&selected->colourButton);
}

void FaderAppearancePanel::adoptStandIn()
{
    auto attributes = getStyleAttributes();
    auto node = standIn;

    {
        const juce::ScopedValueSetter<bool> replacing (replacingStyle, true);
        attributes.removeAllChildren (undoManager);
        attributes.addChild (node, -1, undoManager);
    }

    bindStyleRows();
}

void FaderAppearancePanel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    ElementAppearancePanel::valueTreePropertyChanged (tree, property);

    if (standIn.isValid() && tree.getParent() == getStyleAttributes())
        bindStyleRows();
}

void FaderAppearancePanel::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&)
{
    // An undo that swaps the properties node arrives as a removal and an addition, so the rows are
    // bound twice and the second pass sees the final node.
    if (! replacingStyle && parent == getStyleAttributes())
        bindStyleRows();
}

void FaderAppearancePanel::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int)
{
    if (! replacingStyle && parent == getStyleAttributes())
        bindStyleRows();
}

void FaderAppearancePanel::updateAllElementStates()
{
    bindOrientation();
    bindStyleRows();

    // Delivered after the load, so "Bar" ends up the selected colour row.
    barItem.colourButton.triggerClick();

    bindAnimations();
    swatchManager.repaintAll();
    resized();
}

void FaderAppearancePanel::resized()
{
    std::vector<std::pair<juce::Component*, int>> section;

    for (auto* row : styleRows)
        section.emplace_back (row, row->getTotalHeight());

    layOutPage (section);
}

Fader1DAppearancePanel::Fader1DAppearancePanel (std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas)
    : FaderAppearancePanel ("Fader1D", vt_struct::v2::StyleFader1DInterface::typeName, ElementType::fader1d, swatches, help, canvas)
{
    using Fader = vt_struct::v2::StyleFader1DInterface;
    setUpColourRows (Fader::propBarColor, Fader::propEdgeColor, Fader::propBackgroundColor);
}

Fader2DAppearancePanel::Fader2DAppearancePanel (std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas)
    : FaderAppearancePanel ("Fader2D", vt_struct::v2::StyleFader2DInterface::typeName, ElementType::fader2d, swatches, help, canvas)
{
    using Fader = vt_struct::v2::StyleFader2DInterface;
    setUpColourRows (Fader::propBarColor, Fader::propEdgeColor, Fader::propBackgroundColor);

    // Added after the colour rows, this becomes the fourth row, and it is not registered for
    // colour selection.
    offZoneItem.setPropertyAndName ("OffZone int", &Fader::propOffZoneIntensity, ItemComponent::Type::main, true);
    addStyleRow (offZoneItem);
    addHelp (offZoneItem, HelperText::offZoneIntHelpText);
}

//==============================================================================
APIZoneAppearancePanel::APIZoneAppearancePanel (std::array<juce::Colour, 8>* swatches, SideInfoPanel& help, PadLayout& canvas)
    : ElementAppearancePanel ("API Zone", swatches, help, canvas)
{
}

APIZoneAppearancePanel::~APIZoneAppearancePanel()
{
    detachFromColourRows();
}

void APIZoneAppearancePanel::updateAllElementStates()
{
    bindOrientation();
    bindAnimations();
    resized();
}

void APIZoneAppearancePanel::resized()
{
    layOutPage ({}, false);
}
