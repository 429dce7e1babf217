#include "MultiSelectSettingsPanel.h"
#include "SettingsPanelHelpers.h"

#include "app/AppearanceHelper.h"

#include <utility>

namespace
{
/** Whether a rule shows its dependents for a controlling property that is
    mixed (no value) or common. */
bool ruleShows (const VisibilityDependency& rule, const std::optional<juce::int64>& controlling)
{
    if (! controlling.has_value())
        return ! rule.hideWhenMixed;

    return rule.inverted ? *controlling == 0 : *controlling != 0;
}

void setShown (juce::Component* component, bool shown)
{
    if (component != nullptr)
        component->setVisible (shown);
}

std::string lastSegment (const std::string& matchKey)
{
    const auto slash = matchKey.rfind ('/');
    return slash == std::string::npos ? std::string() : matchKey.substr (slash + 1);
}
} // namespace

//==============================================================================
MultiSelectSettingsPanel::MultiSelectSettingsPanel (MultiSelectPanelMode mode)
    : mMode (mode), mTitleSection (mode == MultiSelectPanelMode::Tune ? "Multi-Edit (TUNE)" : "Multi-Edit (STYLE)", false, true)
{
    mPropertySet.setMode (mMode);
    addAndMakeVisible (mTitleSection);

    mViewport.setViewedComponent (&mContentComponent, false);
    mViewport.setScrollBarThickness (4);
    mViewport.setScrollBarsShown (true, false);
    mViewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff555555));
    addAndMakeVisible (mViewport);

    // The colour head is placed on the page by the appearance page's rebuild.
    mSwatchColours.fill (juce::Colours::grey);
    mColorSelector.addListener (this);
    mSwatchManager = std::make_unique<SwatchManager> (&mSwatchColours);
    mSwatchManager->setColorSelectorVek (&mColorSelector);
}

MultiSelectSettingsPanel::~MultiSelectSettingsPanel()
{
    mColorSelector.removeListener (this);
    cancelPendingUpdate();
    clear();
}

void MultiSelectSettingsPanel::stopListening()
{
    for (auto& tree : mListenedTrees)
        tree.removeListener (this);

    mListenedTrees.clear();
}

void MultiSelectSettingsPanel::loadElements (const juce::Array<juce::ValueTree>& elements, juce::UndoManager* undoManager)
{
    cancelPendingUpdate();
    stopListening();
    mUndoManager = undoManager;

    mPropertySet.clear();
    mPropertySet.setUndoManager (undoManager);
    mPropertySet.setMode (mMode);

    for (const auto& element : elements)
        mPropertySet.addElement (element);

    // A listener belongs to the tree handle it was added to: add it to the
    // handles that stay in the list.
    mListenedTrees.assign (elements.begin(), elements.end());

    for (auto& tree : mListenedTrees)
        tree.addListener (this);

    mTitleSection.setTitle (juce::String ("Multi-Edit ") + (mMode == MultiSelectPanelMode::Tune ? "TUNE" : "STYLE")
                            + " (" + juce::String (mPropertySet.getNumElements()) + " elements)");
    rebuildUI();
}

void MultiSelectSettingsPanel::deleteGeneratedComponents()
{
    mRefreshStale = false;
    mStaleByUndo = false;
    for (auto* item : mColorSelectorItems)
        item->getColourButton().removeListener (this);

    mSelectedColorItem = nullptr;
    mControlsByPropertyKey.clear();

    mSectionTitles.clear();
    mSectionSeparators.clear();
    mTabBars.clear();
    mTabPages.clear();
    mSliderItems.clear();
    mDoubleSliderItems.clear();
    mCheckboxItems.clear();
    mListSelectorItems.clear();
    mColorSelectorItems.clear();

    mContentComponent.removeAllChildren();

    mControlsBySectionKey.clear();
    mSectionControllers.clear();
    mControllingProperties.clear();
    mSectionKeyByPropertyKey.clear();
    mLastMpeStateKnown = false;
    mMpeEnabledProperty = nullptr;
    mMidiChannelListItem = nullptr;
    mSeparatorsBySection.clear();
    mTitlesBySection.clear();
    mTabBarsByGroup.clear();
    mAnimationShapeByTab.clear();
    mAnimationColoringByTab.clear();
    mShapeDependentControls.clear();
    mColoringDependentControls.clear();
    mLayoutComponents.clear();
    mLayoutHeights.clear();
    mShownNodeTypes.clear();
}

void MultiSelectSettingsPanel::clear()
{
    cancelPendingUpdate();
    stopListening();
    // The rows point into the set: they go first.
    deleteGeneratedComponents();
    mPropertySet.clear();
}

//==============================================================================
void MultiSelectSettingsPanel::holdRefreshes (bool hold)
{
    mRefreshesHeld = hold;
    if (hold || ! std::exchange (mRefreshStale, false))
        return;

    // Changes made by an undo or redo restore the channels themselves, as
    // when the rows follow them one by one.
    const juce::ScopedValueSetter<bool> undoing (mRefreshAfterUndo, std::exchange (mStaleByUndo, false));
    refresh();
}

void MultiSelectSettingsPanel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    // A node of a kind no row reads (the geometry that a move writes to every
    // selected element) cannot change what the page shows.
    if (! mShownNodeTypes.contains (tree.getType()))
        return;

    if (mRefreshesHeld)
    {
        mRefreshStale = true;
        mStaleByUndo = mStaleByUndo || (mUndoManager != nullptr && mUndoManager->isPerformingUndoRedo());
        return;
    }

    refresh();
}

void MultiSelectSettingsPanel::refresh()
{
    ++mNumRefreshes;
    updateAllItems();
    updateVisibility();
}

void MultiSelectSettingsPanel::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&)
{
    structureChanged();
}

void MultiSelectSettingsPanel::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int)
{
    structureChanged();
}

void MultiSelectSettingsPanel::structureChanged()
{
    if (isUpdatePending())
        return;

    // The common properties may hold nodes that just left their element:
    // drop every row now so nothing can write to them, and rebuild once the
    // change (an undo can replace many children) is complete.
    deleteGeneratedComponents();
    mPropertySet.clear();
    triggerAsyncUpdate();
}

void MultiSelectSettingsPanel::handleAsyncUpdate()
{
    juce::Array<juce::ValueTree> elements;

    for (const auto& tree : mListenedTrees)
        elements.add (tree);

    loadElements (elements, mUndoManager);
}

void MultiSelectSettingsPanel::updateAllItems()
{
    for (auto* item : mSliderItems)
        item->updateFromProperty();

    for (auto* item : mDoubleSliderItems)
        item->updateFromProperty();

    for (auto* item : mCheckboxItems)
        item->updateFromProperty();

    for (auto* item : mListSelectorItems)
        item->updateFromProperty();

    for (auto* item : mColorSelectorItems)
        item->updateFromProperty();
}

//==============================================================================
void MultiSelectSettingsPanel::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    juce::Path background;
    background.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), 7.0f, 7.0f, (mRoundedCorner & 1) != 0, (mRoundedCorner & 2) != 0, (mRoundedCorner & 4) != 0, (mRoundedCorner & 8) != 0);
    g.setColour (juce::Colour (ColoursVek::sidePanelBackground));
    g.fillPath (background);
}

void MultiSelectSettingsPanel::buttonClicked (juce::Button* button)
{
    if (mMode == MultiSelectPanelMode::Tune)
        return;

    for (auto* item : mColorSelectorItems)
    {
        if (&item->getColourButton() == button)
        {
            mSelectedColorItem = item;
            mColorSelector.setColor (item->getCurrentColor(), false);
            return;
        }
    }
}

void MultiSelectSettingsPanel::colorChanged (const juce::Colour& colour)
{
    if (mSelectedColorItem != nullptr)
        mSelectedColorItem->setColor (colour);
}

//==============================================================================
juce::Component* MultiSelectSettingsPanel::getControl (const std::string& matchKey) const
{
    const auto found = mControlsByPropertyKey.find (matchKey);
    return found != mControlsByPropertyKey.end() ? found->second : nullptr;
}

TitleSection* MultiSelectSettingsPanel::getSectionTitle (const std::string& displayName) const
{
    const auto found = mTitlesBySection.find (displayName);
    return found != mTitlesBySection.end() ? found->second : nullptr;
}

SeperatorSection* MultiSelectSettingsPanel::getSectionSeparator (const std::string& displayName) const
{
    const auto found = mSeparatorsBySection.find (displayName);
    return found != mSeparatorsBySection.end() ? found->second : nullptr;
}

MultiSelectToggleButtonsBar* MultiSelectSettingsPanel::getTabBar (eTabBarGroup group) const
{
    const auto found = mTabBarsByGroup.find (group);
    return found != mTabBarsByGroup.end() ? found->second : nullptr;
}

//==============================================================================
void MultiSelectSettingsPanel::resized()
{
    auto area = getLocalBounds();
    area.removeFromTop (juce::jmin (10, area.getHeight()));
    mTitleSection.setBounds (area.removeFromTop (juce::jmin (30, area.getHeight())));
    mViewport.setBounds (area);
    relayoutContainer();
}

void MultiSelectSettingsPanel::relayoutContainer()
{
    if (mLayoutComponents.empty())
        return;

    const auto viewPosition = mViewport.getViewPosition();

    std::vector<int> heights;
    heights.reserve (mLayoutHeights.size());
    int total = 0;

    for (const auto& heightOf : mLayoutHeights)
    {
        heights.push_back (heightOf());
        total += heights.back();
    }

    const auto width = mViewport.getWidth();
    mContentComponent.setBounds (0, 0, width, total);

    const auto leftInset = juce::jmin (5, width);
    const auto rightInset = juce::jmin (5, width - leftInset);
    const auto rowWidth = width - leftInset - rightInset;

    int y = 0;

    for (std::size_t i = 0; i < mLayoutComponents.size(); ++i)
    {
        if (heights[i] == 0)
            continue;

        const auto height = juce::jmin (heights[i], total - y);
        mLayoutComponents[i]->setBounds (leftInset, y, rowWidth, height);
        y += height;
    }

    mViewport.setViewPosition (viewPosition);
    mContentComponent.repaint();
    mViewport.repaint();
    repaint();
}

//==============================================================================
void MultiSelectSettingsPanel::updateVisibility()
{
    applySectionRules();
    applyNestedSectionRules();
    applyPropertyRules();
    followMpeInChannelRow();
    applyFingerAnimationRules();
    layOutTabPages();
    relayoutContainer();
}

void MultiSelectSettingsPanel::applySectionRules()
{
    // Whole sections under their enabling check box, or under the selection's MPE state.
    const auto& registry = PropertyUIRegistry::getInstance();

    for (const auto& [sectionKey, controls] : mControlsBySectionKey)
    {
        const auto rule = registry.getVisibilityDependency (sectionKey);

        if (! rule.has_value())
            continue;

        if (rule->followsSelectionMpe)
            showSectionByMpe (*rule, sectionKey, controls);
        else
            showSectionByController (*rule, sectionKey, controls);
    }
}

void MultiSelectSettingsPanel::showSectionByMpe (const VisibilityDependency& rule, const std::string& sectionKey, const std::vector<juce::Component*>& controls)
{
    if (mMpeEnabledProperty == nullptr)
        return;

    const auto mpe = mMpeEnabledProperty->getCommonValue();
    const auto shown = ! mpe.has_value() || ruleShows (rule, mpe);

    for (auto* control : controls)
        setShown (control, shown);

    const auto displayName = PropertyUIRegistry::getInstance().getSectionDisplayName (sectionKey);

    if (auto* separator = getSectionSeparator (displayName))
        separator->setVisible (shown);

    if (auto* title = getSectionTitle (displayName))
        title->setVisible (shown);
}

void MultiSelectSettingsPanel::showSectionByController (const VisibilityDependency& rule, const std::string& sectionKey, const std::vector<juce::Component*>& controls)
{
    const auto& controllingKey = rule.controllingSection.empty() ? sectionKey : rule.controllingSection;
    const auto controller = mSectionControllers.find (controllingKey);
    const auto controlling = mControllingProperties.find (controllingKey);

    if (controller == mSectionControllers.end() || controlling == mControllingProperties.end())
        return;

    const auto shown = ruleShows (rule, controlling->second->getCommonValue());

    // The controlling box itself stays.
    for (auto* control : controls)
        if (control != controller->second)
            setShown (control, shown);

    if (sectionKey == "CVNoteInterface")
        for (auto group : { eTabBarGroup::CVVelocityPressure, eTabBarGroup::CVAbsolute, eTabBarGroup::CVRelative })
            setShown (getTabBar (group), shown);
}

void MultiSelectSettingsPanel::applyNestedSectionRules()
{
    // Rows nested below a section that an enabling check box controls.
    const auto& registry = PropertyUIRegistry::getInstance();

    for (const auto& [matchKey, control] : mControlsByPropertyKey)
    {
        for (const auto& [sectionKey, checkbox] : mSectionControllers)
        {
            if (matchKey.find ("/" + sectionKey + "/") == std::string::npos)
                continue;

            const auto rule = registry.getVisibilityDependency (sectionKey);
            const auto controlling = mControllingProperties.find (sectionKey);

            if (control == checkbox || ! rule.has_value() || controlling == mControllingProperties.end())
                continue;

            setShown (control, ruleShows (*rule, controlling->second->getCommonValue()));
            break;
        }
    }
}

void MultiSelectSettingsPanel::applyPropertyRules()
{
    // Single properties under a controlling property.
    const auto& registry = PropertyUIRegistry::getInstance();

    for (const auto& [matchKey, sectionKey] : mSectionKeyByPropertyKey)
    {
        const auto control = mControlsByPropertyKey.find (matchKey);

        if (control == mControlsByPropertyKey.end() || matchKey.find ('/') == std::string::npos)
            continue;

        const auto rule = registry.getPropertyVisibilityDependency (lastSegment (matchKey), sectionKey);

        if (! rule.has_value())
            continue;

        const auto* controlling = findControllingProperty (*rule, sectionKey);

        if (controlling == nullptr)
            continue;

        const auto value = controlling->getCommonValue();
        const auto shown = ! value.has_value() ? ! rule->hideWhenMixed
                                               : (rule->hideWhenMixed || ruleShows (*rule, value));
        setShown (control->second, shown);
    }
}

const CommonProperty* MultiSelectSettingsPanel::findControllingProperty (const VisibilityDependency& rule, const std::string& sectionKey) const
{
    if (rule.controllingProperty == "mpeEnabled")
        return mMpeEnabledProperty;

    // The first shown property of the controlling node with the rule's name.
    const auto& scope = rule.controllingNodeType.empty() ? sectionKey : rule.controllingNodeType;

    for (const auto& [otherKey, otherSection] : mSectionKeyByPropertyKey)
    {
        if (otherSection != scope || otherKey.find ('/') == std::string::npos || lastSegment (otherKey) != rule.controllingProperty)
            continue;

        for (const auto& property : mPropertySet.getCommonProperties())
            if (property.matchKey == otherKey)
                return &property;

        return nullptr;
    }

    return nullptr;
}

void MultiSelectSettingsPanel::followMpeInChannelRow()
{
    // The channel row counts member channels while MPE is on everywhere.
    if (mMidiChannelListItem == nullptr || mMpeEnabledProperty == nullptr)
        return;

    const auto mpe = mMpeEnabledProperty->getCommonValue();
    const auto mpeOn = mpe.has_value() && *mpe != 0;
    const auto changed = mLastMpeStateKnown && mLastMpeState != mpeOn;
    mLastMpeState = mpeOn;
    mLastMpeStateKnown = true;

    // An undo or redo restores the channels itself; writing here would
    // add to the step being undone.
    const auto mayWrite = changed && ! mRefreshAfterUndo && (mUndoManager == nullptr || ! mUndoManager->isPerformingUndoRedo());

    if (mpeOn)
    {
        mMidiChannelListItem->getNameLabel().setText ("Nb channel", juce::dontSendNotification);
        mMidiChannelListItem->setItems (SettingsPanelUtils::midiNbChannelsListItems, mayWrite ? std::optional<int> (7) : std::nullopt);
    }
    else
    {
        mMidiChannelListItem->getNameLabel().setText ("Channel", juce::dontSendNotification);
        mMidiChannelListItem->setItems (SettingsPanelUtils::midiChannelListItems, mayWrite ? std::optional<int> (0) : std::nullopt);
    }
}

void MultiSelectSettingsPanel::applyFingerAnimationRules()
{
    // Finger animations: nothing but the shape while it is "Disabled", no
    // colour while the colouring comes from the element.
    for (const auto& [tab, shape] : mAnimationShapeByTab)
    {
        if (shape == nullptr)
            continue;

        const auto shapeValue = shape->getCommonValue();
        const auto shapeShown = ! (shapeValue.has_value() && *shapeValue == 7);

        for (auto* control : mShapeDependentControls[tab])
            setShown (control, shapeShown);

        const auto coloring = mAnimationColoringByTab.find (tab);

        if (! shapeShown || coloring == mAnimationColoringByTab.end() || coloring->second == nullptr)
            continue;

        const auto coloringValue = coloring->second->getCommonValue();
        const auto colourShown = ! (coloringValue.has_value() && *coloringValue == 0);

        for (auto* control : mColoringDependentControls[tab])
            setShown (control, colourShown);
    }
}

void MultiSelectSettingsPanel::layOutTabPages()
{
    for (auto* bar : mTabBars)
    {
        for (auto* page : bar->panels)
            if (page != nullptr)
                page->resized();

        bar->resized();
    }

    for (auto* page : mTabPages)
        page->resized();
}
