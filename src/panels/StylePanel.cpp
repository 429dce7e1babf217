/*
 * Binds the rows of the style editor to the nodes of one style tree and repeats the user's edits
 * on further trees. setStyleTree stores the tree, listens to it and calls updateStylePanel; later
 * child additions and removals lead back there through the listener methods. Edits run the other
 * way: the change callback of a row, or a pick in the kind list, ends in
 * setExtraValueTreesPropertyIsChanging once per extra tree. Both paths look nodes up from
 * styleTree afresh, because a kind change or an undo can replace them.
 */
#include "StylePanel.h"

#include <app/LearnInterface.h>
#include <app/TextTables.h>
#include <model/style.h>
#include <tree/ValueTreeStruct_v2.h>
#include <tree/ValueTreeStruct_v6.h>

#include <variant>

namespace
{
namespace v2 = vt_struct::v2;
namespace v6 = vt_struct::v6;
using Style = data_structure::v6::Style;
using Color = data_structure::v1::Color;

/** The properties of a freshly made style, as a detached properties node. */
template <typename Interface, typename Record>
juce::ValueTree propertiesTreeOf (const Style& style)
{
    // std::get throws when the style holds a different record, so Record has to match the maker
    // the caller used, and Interface has to match Record.
    return Interface::createTreeFromDataStruct (std::get<Record> (style.properties));
}

/** The properties node a change to the given kind puts in place: the
    defaults of the kind's maker. Invalid for a kind the editor does not
    offer. */
juce::ValueTree makeDefaultProperties (int kind)
{
    using S = data_structure::v1::Style;
    const Color blue { 0x1e, 0x03, 0x97 }, violet { 0x48, 0x00, 0xff }, red { 0xff, 0x00, 0x00 }, black {};
    switch (static_cast<Style::eType> (kind))
    {
        case Style::eType::solidColor:
            return propertiesTreeOf<v2::StyleSolidColorInterface, S::SolidColorProperties> (Style::makeSolidColorStyle ({ 0xb7, 0x00, 0x63 }, -128, 5));
        case Style::eType::linearGradient:
            return propertiesTreeOf<v2::StyleLinearGradientInterface, S::LinearGradientProperties> (Style::makeLinearGradientStyle (red, violet, -54, 127, -128, 5));
        case Style::eType::sequencerGradient:
            return propertiesTreeOf<v2::StyleSequencerGradientInterface, S::SequencerGradientProperties> (Style::makeSequencerGradientStyle (red, violet, -54, 127, -128, 5));
        case Style::eType::circularGradient:
            return propertiesTreeOf<v2::StyleCircularGradientInterface, S::CircularGradientProperties> (Style::makeCircularGradientStyle (blue, black, 127, -128, 5));
        case Style::eType::rectangularGradient:
            return propertiesTreeOf<v2::StyleRectangularGradientInterface, S::RectangularGradientProperties> (Style::makeRectangularGradientStyle (blue, black, 127, -128, 5));
        case Style::eType::edgeColor:
            return propertiesTreeOf<v2::StyleEdgeColorInterface, S::EdgeColorProperties> (Style::makeEdgeColorStyle ({ 0xff, 0x2a, 0xaa }, black, -79, 10, 1));
        case Style::eType::buttonDualIntensity:
            return propertiesTreeOf<v2::StyleButtonDualIntensityInterface, S::ButtonDualIntensityProperties> (Style::makeButtonDualIntensityStyle (blue, 63));
        case Style::eType::buttonDualColor:
            return propertiesTreeOf<v2::StyleButtonDualColorInterface, S::ButtonDualColorProperties> (Style::makeButtonDualColorStyle (blue, violet));
        case Style::eType::buttonCenterFill:
            return propertiesTreeOf<v2::StyleButtonCenterFillInterface, S::ButtonCenterFillProperties> (Style::makeButtonCenterFillStyle (blue, violet, 128));
        default:
            return {};
    }
}
} // namespace

//==============================================================================
const data_structure::v1::Color StylePanel::dimmedColor { 255, 255, 255 };

StylePanel::StylePanel()
{
    styleItem.setLabelText ("Style", mainRow);
    styleItem.setValueChangedCallback ([this] (const juce::String& text, const int& kind) { styleSelectorChanged (text, kind); });
    addAndMakeVisible (styleItem);

    const auto mirror = [this] (juce::ValueTree& node, const juce::Identifier& property) { propertyIsChangingCallback (node, property); };
    durationItem.setPropertyAndName ("Duration", &v2::IntensityChangeInterface::propTime, mainRow, true);
    durationItem.onPropertyChange = mirror;
    addAndMakeVisible (durationItem);
    brightnessItem.setPropertyAndName ("Brightness", &v2::IntensityChangeInterface::propValue, mainRow, true);
    brightnessItem.onPropertyChange = mirror;
    addAndMakeVisible (brightnessItem);

    addStyleStruct (solidColorStyle, solidColorPanel);
    addStyleStruct (linearGradientStyle, linearGradientPanel);
    addStyleStruct (sequencerGradientStyle, sequencerGradientPanel);
    addStyleStruct (edgeColorStyle, edgeColorPanel);
    addStyleStruct (circularGradientStyle, circularGradientPanel);
    addStyleStruct (rectangularGradientStyle, rectangularGradientPanel);
    addStyleStruct (buttonDualIntensityStyle, buttonDualIntensityPanel);
    addStyleStruct (buttonDualColorStyle, buttonDualColorPanel);
    addStyleStruct (buttonCenterFillStyle, buttonCenterFillPanel);

    // Points at the group and panel members, so the entries stay good for the panel's life. A new
    // kind needs an entry here, an addStyleStruct call above and a case in makeDefaultProperties;
    // without the entry its properties node is treated as having no editable kind.
    kinds = {
        { &solidColorStyle, &solidColorPanel, v2::StyleSolidColorInterface::treeIdentifer() },
        { &edgeColorStyle, &edgeColorPanel, v2::StyleEdgeColorInterface::treeIdentifer() },
        { &linearGradientStyle, &linearGradientPanel, v2::StyleLinearGradientInterface::treeIdentifer() },
        { &sequencerGradientStyle, &sequencerGradientPanel, v2::StyleSequencerGradientInterface::treeIdentifer() },
        { &circularGradientStyle, &circularGradientPanel, v2::StyleCircularGradientInterface::treeIdentifer() },
        { &rectangularGradientStyle, &rectangularGradientPanel, v2::StyleRectangularGradientInterface::treeIdentifer() },
        { &buttonDualIntensityStyle, &buttonDualIntensityPanel, v2::StyleButtonDualIntensityInterface::treeIdentifer() },
        { &buttonDualColorStyle, &buttonDualColorPanel, v2::StyleButtonDualColorInterface::treeIdentifer() },
        { &buttonCenterFillStyle, &buttonCenterFillPanel, v2::StyleButtonCenterFillInterface::treeIdentifer() },
    };

    addAndMakeVisible (kindArea);
}

StylePanel::~StylePanel()
{
    styleTree.removeListener (this);
}

// Rows missing from itemComponents get no parent and no callback. colorSelectorItems grows in the
// order of the constructor's calls, so it begins with the solid Color row, then linear Start and
// End, then sequencer Start and End.
void StylePanel::addStyleStruct (StyleItemStruct& group, ItemPanel& panel)
{
    for (auto* row : group.itemComponents)
    {
        panel.addAndMakeVisible (row);
        panel.resized();
        row->onPropertyChange = [this] (juce::ValueTree& node, const juce::Identifier& property) { propertyIsChangingCallback (node, property); };
    }
    colorSelectorItems.insert (colorSelectorItems.end(), group.colorSelectorItems.begin(), group.colorSelectorItems.end());
}

void StylePanel::addStyleAvailable (const std::vector<std::pair<std::string, int>>& items)
{
    styleItem.addItems (items);
}

void StylePanel::hideStyleChoice()
{
    styleItem.showItemComponent (false);
}

void StylePanel::hideBrightnessChoice()
{
    durationItem.showItemComponent (false);
    brightnessItem.showItemComponent (false);
}

void StylePanel::linkHelperTexts (juce::OwnedArray<LearnInterface>* items, SideInfoPanel& help)
{
    items->add (new LearnInterface (durationItem, HelperText::durationHelpText, &help));
    items->add (new LearnInterface (brightnessItem, HelperText::brightnessHelpText, &help));
}

// The listener is off while the handle is reassigned, and the refresh comes last because it reads
// both the tree and the undo manager. Extra trees are left alone: those added for an earlier style
// keep receiving edits until clearExtraValueTrees is called.
void StylePanel::setStyleTree (juce::ValueTree& style, juce::UndoManager* undo)
{
    styleTree.removeListener (this);
    styleTree = style;
    undoManager = undo;
    styleTree.addListener (this);
    updateStylePanel();
}

const StylePanel::Kind* StylePanel::findKind (const juce::Identifier& nodeType) const
{
    for (const auto& kind : kinds)
        if (kind.nodeType == nodeType)
            return &kind;
    return nullptr;
}

juce::ValueTree StylePanel::getEditedProperties() const
{
    return v6::StyleAttributesInterface::getStylePropertiesTree (v6::StyleInterface::getStyleAttributesTree (styleTree));
}

// The listener methods call this in the middle of tree changes, so it has to accept a style whose
// properties node is absent.
void StylePanel::updateStylePanel()
{
    // The intensity node may have been replaced (an undone copy of a whole
    // style puts the original nodes back), so it is looked up afresh.
    auto intensity = styleTree.getChildWithName (v2::IntensityChangeInterface::treeIdentifer());
    durationItem.setPropertyCallback (intensity, undoManager);
    brightnessItem.setPropertyCallback (intensity, undoManager);

    const auto attributes = v6::StyleInterface::getStyleAttributesTree (styleTree);
    // Set silently, so that showing the stored kind is not taken for a pick and passed to
    // styleSelectorChanged.
    styleItem.setValue (static_cast<int> (v6::StyleAttributesInterface::getStyleType (attributes)), juce::dontSendNotification);
    styleItem.setEnabled (attributes.isValid());

    auto shown = v6::StyleAttributesInterface::getStylePropertiesTree (attributes);
    const auto* current = shown.isValid() ? findKind (shown.getType()) : nullptr;

    // Only the rows on show are bound, and to the style on show: the rows of
    // every other kind let go of whatever they showed before, so that no
    // hidden row follows, selects itself in or writes into another element.
    for (const auto& kind : kinds)
        if (&kind != current)
            kind.group->releaseBindings();

    if (current != nullptr)
        current->group->updateAllElementStates (shown, undoManager);

    auto* panel = current != nullptr ? current->panel : nullptr;
    if (panel != currentPanel || (panel != nullptr && panel->getParentComponent() != &kindArea))
    {
        kindArea.removeAllChildren();
        if (panel != nullptr)
            kindArea.addAndMakeVisible (panel);
        // Called directly because adding a child does not lay it out when the bounds of kindArea
        // stay the same.
        kindArea.resized();
    }
    currentPanel = panel;

    // Comes after currentPanel is updated, as getTotalHeight reads it and kinds differ in their
    // number of rows.
    if (componentToResize != nullptr)
        componentToResize->resized();
}

// A ValueTree is a handle to shared data, so the stored copy still reaches the caller's nodes.
// Invalid trees are accepted here and skipped when an edit is mirrored.
void StylePanel::addExtraValueTrees (const juce::ValueTree& style, bool dimmed)
{
    (dimmed ? dimmedExtraStyleTrees : extraStyleTrees).push_back (style);
}

void StylePanel::clearExtraValueTrees()
{
    extraStyleTrees.clear();
    dimmedExtraStyleTrees.clear();
}

int StylePanel::getTotalHeight() const
{
    auto height = styleItem.getTotalHeight() + durationItem.getTotalHeight() + brightnessItem.getTotalHeight();
    if (currentPanel != nullptr && currentPanel->isShown())
        for (auto* child : currentPanel->getChildren())
            if (auto* row = dynamic_cast<ItemComponent*> (child))
                height += row->getTotalHeight();
    return height;
}

void StylePanel::resized()
{
    auto area = getLocalBounds();
    // The list sets the order from the top. Each row takes its height or what remains: with 50
    // pixels and three rows of 30, they get 30, 20 and 0, and kindArea gets nothing.
    for (auto* row : std::initializer_list<ItemComponent*> { &styleItem, &brightnessItem, &durationItem })
        row->setBounds (area.removeFromTop (std::min (area.getHeight(), row->getTotalHeight())));
    kindArea.setBounds (area);
}

void StylePanel::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&)
{
    updateStylePanel();
}

// In a kind change this runs after the old properties node goes and before the new one arrives, so
// that refresh finds no kind and empties kindArea for a moment.
void StylePanel::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int)
{
    updateStylePanel();
}

void StylePanel::styleSelectorChanged (const juce::String&, const int& kind)
{
    auto attributes = v6::StyleInterface::getStyleAttributesTree (styleTree);
    const auto current = v6::StyleAttributesInterface::getStylePropertiesTree (attributes);
    // Built before the old node is removed, so a refused kind leaves the style intact. Picking the
    // kind already in place is refused as well, or the user's values would be reset to defaults.
    auto fresh = makeDefaultProperties (kind);
    if (! attributes.isValid() || ! fresh.isValid() || current.hasType (fresh.getType()))
        return;

    // The removal and the addition start no transaction of their own, so a single undo takes back
    // both.
    attributes.removeAllChildren (undoManager);
    attributes.addChild (fresh, -1, undoManager);

    // The empty identifier matches neither intensity property, so the call goes on to the part
    // that copies the properties or the whole style.
    for (auto& extra : extraStyleTrees)
        setExtraValueTreesPropertyIsChanging (attributes, {}, extra, false);
    for (auto& extra : dimmedExtraStyleTrees)
        setExtraValueTreesPropertyIsChanging (attributes, {}, extra, true);
}

// The mirror reads values from the trees instead of receiving them, so a row must have written its
// new value before this runs.
void StylePanel::propertyIsChangingCallback (juce::ValueTree& node, const juce::Identifier& property)
{
    for (auto& extra : extraStyleTrees)
        setExtraValueTreesPropertyIsChanging (node, property, extra, false);
    for (auto& extra : dimmedExtraStyleTrees)
        setExtraValueTreesPropertyIsChanging (node, property, extra, true);
}

// Copies as little as fits. An intensity edit carries over just time and value; an edit of a kind
// property copies the properties node when the kinds match, and otherwise the whole style. After a
// change to a solid colour, an extra that is also solid keeps its own brightness, while an extra
// with a linear gradient becomes a full copy, brightness included.
void StylePanel::setExtraValueTreesPropertyIsChanging (juce::ValueTree& node, const juce::Identifier& property, juce::ValueTree& extra, bool dimmed)
{
    // A key the keyboard holds no style for takes nothing.
    if (! extra.isValid())
        return;

    // Every copy goes into the undo step of the edit it repeats, so one undo
    // takes back the edit from every style it reached.
    auto& time = v2::IntensityChangeInterface::propTime;
    auto& value = v2::IntensityChangeInterface::propValue;
    if (property == time.getProperty() || property == value.getProperty())
    {
        auto extraIntensity = v6::StyleInterface::getIntensityChangeTree (extra);
        if (! node.isValid() || ! extraIntensity.isValid())
            return;

        // Both values are written whichever changed, so moving the brightness also gives the extra
        // the edited duration.
        time.setValueIntToTree (extraIntensity, time.getValueIntFromTree (node), undoManager, false);
        value.setValueIntToTree (extraIntensity, value.getValueIntFromTree (node), undoManager, false);
        return;
    }

    const auto edited = getEditedProperties();
    auto extraProperties = v6::StyleAttributesInterface::getStylePropertiesTree (v6::StyleInterface::getStyleAttributesTree (extra));
    if (extraProperties.getType() == edited.getType())
        extraProperties.copyPropertiesFrom (edited, undoManager);
    else
        extra.copyPropertiesAndChildrenFrom (styleTree, undoManager);

    // Has to follow the copy, which brings in the edited style's undimmed colours; each blend
    // therefore starts from those and repeated edits do not add up. The attributes are looked up
    // again since a whole copy replaces the nodes under extra.
    if (dimmed)
        v6::StyleAttributesInterface::setColorBlendWith (v6::StyleInterface::getStyleAttributesTree (extra), dimmedColor);
}
