#pragma once

#include "ColourSelectorTriangle.h"
#include "MultiSelectItems.h"
#include "MultiSelectPropertySet.h"
#include "PropertyUIRegistry.h"
#include "SwatchManager.h"

#include "app/SeperatorSection.h"
#include "app/TitleSection.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

/** The settings page shown while several elements are selected: one row for
    every property that all of them share and that the page's mode shows
    (MIDI properties or appearance properties), filed into titled sections and
    tabs by the property UI registry. Every edit is written to all selected
    elements through the selection's undo manager.

    The page listens to the selected element trees. A property change in a
    node of a kind that holds a shown property refreshes every row and the
    shown set of rows (a move, which only writes positions, refreshes
    nothing); a child added to or removed from any of them drops the rows at
    once and rebuilds the page from the same trees on the next message, so no
    row ever writes to a node that left its element.

    The appearance page carries a colour picker and a swatch row of its own:
    a click on a colour row's swatch makes that row the picker's target, and
    every colour the picker reports is written to it. Message thread only. */
class MultiSelectSettingsPanel final : public juce::Component
    , private juce::ValueTree::Listener
    , public ColorSelectorVekListener
    , public juce::Button::Listener
    , private juce::AsyncUpdater
{
public:
    explicit MultiSelectSettingsPanel (MultiSelectPanelMode mode);
    ~MultiSelectSettingsPanel() override;

    /** Shows a new selection, replacing the previous one completely. */
    void loadElements (const juce::Array<juce::ValueTree>& elements, juce::UndoManager* undoManager);

    /** Forgets the selection and deletes every row; the title keeps its text. */
    void clear();

    /** While held, property changes of the selected elements only mark the
        rows stale; releasing the hold refreshes them once. Used while an
        action changes many properties in a row (an undo of an edit written
        to every selected element). */
    void holdRefreshes (bool hold);

    /** Refreshes every row from the common values. */
    void updateAllItems();

    /** Shows or hides the rows, titles and tab bars by the registry's rules
        and the current common values, then lays the column out again. */
    void updateVisibility();

    /** Stacks the shown components of the column inside the viewport. */
    void relayoutContainer();

    /** The shown common properties in display order. */
    std::vector<const CommonProperty*> getSortedProperties() const;

    /** Writes a colour the page's picker reports to the colour row it edits, if any. */
    void colorChanged (const juce::Colour& colour) override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    //==============================================================================
    // What the page shows, for its owner and for inspection.
    juce::String getTitle() const { return mTitleSection.getLabel().getText(); }
    const MultiSelectPropertySet& getPropertySet() const { return mPropertySet; }
    juce::Component* getControl (const std::string& matchKey) const;
    const std::vector<juce::Component*>& getLayoutComponents() const { return mLayoutComponents; }
    TitleSection* getSectionTitle (const std::string& displayName) const;
    SeperatorSection* getSectionSeparator (const std::string& displayName) const;
    MultiSelectToggleButtonsBar* getTabBar (eTabBarGroup group) const;
    const std::map<std::string, std::string>& getSectionKeys() const { return mSectionKeyByPropertyKey; }
    MultiSelectColorSelectorItem* getSelectedColorItem() const { return mSelectedColorItem; }
    juce::Viewport& getViewport() { return mViewport; }
    ColorSelectorVek& getColorSelector() { return mColorSelector; }
    SwatchManager& getSwatchManager() { return *mSwatchManager; }
    juce::Component& getContentComponent() { return mContentComponent; }
    bool isRebuildPending() const { return isUpdatePending(); }
    /** How many times the rows were refreshed after a change of the trees. */
    int getNumRefreshes() const noexcept { return mNumRefreshes; }

    /** Rebuilds at once when a change of the trees' structure is waiting. */
    void rebuildNowIfPending() { handleUpdateNowIfNeeded(); }

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void handleAsyncUpdate() override;

    void structureChanged();
    /** Refreshes every row and the shown set of rows from the common values. */
    void refresh();
    void stopListening();
    void deleteGeneratedComponents();

    //==============================================================================
    // Building the column.

    /** A shown property with the section, tab bar and tab it is filed under,
        and the section key its control is made under. */
    struct FiledProperty
    {
        const CommonProperty* property;
        std::string displaySection;
        eTabBarGroup tabGroup;
        std::string tabName;
        std::string controlKey;
    };

    void rebuildUI();
    static std::vector<FiledProperty> fileProperties (const std::vector<const CommonProperty*>& sorted);
    static std::vector<std::string> sectionsInOrder (const std::vector<FiledProperty>& filed);

    /** Adds a component to the bottom of the column; height tells the height
        it takes there at each layout. */
    void addToColumn (juce::Component& component, std::function<int()> height);
    void addToColumn (MultiSelectRow& row);
    void addToColumn (TitleSection& title);
    void addToColumn (SeperatorSection& separator);

    void addColourHead();
    void addSectionHeading (const std::string& section);
    void addUntabbedControls (const std::vector<FiledProperty>& filed, const std::string& section);
    void addTabBars (const std::vector<FiledProperty>& filed, const std::string& section);
    MultiSelectItemPanel* createTabPage (const std::vector<FiledProperty>& filed, const std::string& section, eTabBarGroup group, const std::string& tab, bool fingerAnimation);

    /** The row of a property, registered with the rules that follow it; null
        for the partner of a minimum/maximum pair. */
    MultiSelectRow* createControl (const CommonProperty* property, const std::string& sectionKey, const std::string& fingerAnimationTab);
    MultiSelectRow* createControlItem (const CommonProperty* property, PropertyControlType controlType, const std::string& minLabel, const std::string& maxLabel, const MultiSelectItemList& items, const std::string& sectionKey);
    MultiSelectRow* createSliderRow (const CommonProperty* property, const std::string& minLabel, const std::string& maxLabel, std::function<std::string (int)> formatter);
    MultiSelectRow* createDoubleSliderRow (const CommonProperty* property, const std::optional<PropertyUIConfig>& config);
    MultiSelectRow* createCheckboxRow (const CommonProperty* property, const std::optional<PropertyUIConfig>& config, const std::string& sectionKey);
    MultiSelectRow* createListRow (const CommonProperty* property, const std::optional<PropertyUIConfig>& config, const MultiSelectItemList& items);
    MultiSelectRow* createColourRow (const CommonProperty* property);

    /** Makes the box the controller of its section, or of the gesture one
        node above it, where the registry's rules say so. */
    void registerSectionController (MultiSelectCheckboxItem& checkbox, const std::string& sectionKey);

    //==============================================================================
    // The visibility rules, applied by updateVisibility() in this order.
    void applySectionRules();
    void showSectionByMpe (const VisibilityDependency& rule, const std::string& sectionKey, const std::vector<juce::Component*>& controls);
    void showSectionByController (const VisibilityDependency& rule, const std::string& sectionKey, const std::vector<juce::Component*>& controls);
    void applyNestedSectionRules();
    void applyPropertyRules();
    const CommonProperty* findControllingProperty (const VisibilityDependency& rule, const std::string& sectionKey) const;
    void followMpeInChannelRow();
    void applyFingerAnimationRules();
    void layOutTabPages();

    MultiSelectPanelMode mMode;
    MultiSelectPropertySet mPropertySet;
    juce::UndoManager* mUndoManager = nullptr;
    TitleSection mTitleSection;
    juce::Viewport mViewport;
    juce::Component mContentComponent;
    TitleSection mColorTitleSection { "Color", false, false };
    ColorSelectorVek mColorSelector;
    SwatchManager::Swatches mSwatchColours;
    std::unique_ptr<SwatchManager> mSwatchManager;
    MultiSelectColorSelectorItem* mSelectedColorItem = nullptr;

    juce::OwnedArray<TitleSection> mSectionTitles;
    juce::OwnedArray<SeperatorSection> mSectionSeparators;
    juce::OwnedArray<MultiSelectToggleButtonsBar> mTabBars;
    juce::OwnedArray<MultiSelectItemPanel> mTabPages;
    juce::OwnedArray<MultiSelectSliderItem> mSliderItems;
    juce::OwnedArray<MultiSelectDoubleSliderItem> mDoubleSliderItems;
    juce::OwnedArray<MultiSelectCheckboxItem> mCheckboxItems;
    juce::OwnedArray<MultiSelectListSelectorItem> mListSelectorItems;
    juce::OwnedArray<MultiSelectColorSelectorItem> mColorSelectorItems;

    std::map<std::string, juce::Component*> mControlsByPropertyKey;
    std::map<std::string, std::vector<juce::Component*>> mControlsBySectionKey;
    std::map<std::string, MultiSelectCheckboxItem*> mSectionControllers;
    std::map<std::string, const CommonProperty*> mControllingProperties;
    std::map<std::string, std::string> mSectionKeyByPropertyKey;
    const CommonProperty* mMpeEnabledProperty = nullptr;
    MultiSelectListSelectorItem* mMidiChannelListItem = nullptr;
    bool mLastMpeState = false;
    bool mLastMpeStateKnown = false;
    std::map<std::string, SeperatorSection*> mSeparatorsBySection;
    std::map<std::string, TitleSection*> mTitlesBySection;
    std::map<eTabBarGroup, MultiSelectToggleButtonsBar*> mTabBarsByGroup;
    std::map<std::string, const CommonProperty*> mAnimationShapeByTab;
    std::map<std::string, const CommonProperty*> mAnimationColoringByTab;
    std::map<std::string, std::vector<juce::Component*>> mShapeDependentControls;
    std::map<std::string, std::vector<juce::Component*>> mColoringDependentControls;

    bool mRefreshesHeld = false;
    bool mRefreshStale = false;
    bool mStaleByUndo = false;
    bool mRefreshAfterUndo = false;
    int mNumRefreshes = 0;
    /** The types of the nodes that hold the shown properties. */
    juce::Array<juce::Identifier> mShownNodeTypes;

    std::vector<juce::ValueTree> mListenedTrees;
    std::vector<juce::Component*> mLayoutComponents;
    std::vector<std::function<int()>> mLayoutHeights; // one for each of mLayoutComponents
    int mRoundedCorner = 14;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiSelectSettingsPanel)
};
