#pragma once

#include "SettingsPanelHelpers.h"
#include "StyleItemStruct.h"

#include <model/color.h>

#include <string>
#include <utility>
#include <vector>

class LearnInterface;
class SideInfoPanel;

/** The style editor: a "Style" list choosing the kind, the intensity change
    ("Brightness" and "Duration") and the rows of the current kind, bound to
    one "Style" node.

    Every edit the user makes is repeated on the extra style trees, so several
    keys can be styled at once. Binding, rebinding and refreshing the editor
    never write anything, neither into the edited style nor into the extras.
    While the style or its intensity change is missing, the rows that would
    edit them are disabled and write nothing. */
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
    /** Mirrors an edit of node into every extra style tree, in the undo
        step of the edit. */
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
