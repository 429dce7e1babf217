/*
 * Turns the common properties of a selection into a column of editing rows under section titles
 * and tab bars. rebuildUI drives the work: the filtered properties are ranked, filed under a
 * section, tab group and tab, then walked section by section to add the title, the untabbed rows
 * and the tab bars. Property rows come from createControl, which settles the control type and
 * leaves building and bookkeeping to createControlItem. Two keys travel with a property: one
 * places it on the page, the other selects its configuration and visibility rule. Old components
 * must go before a build, and the visibility pass runs last, once the lookup maps are filled.
 */
#include "MultiSelectSettingsPanel.h"

#include <algorithm>
#include <set>

namespace
{
// Fixed heights for addColourHead; the column asks its other entries for their height at layout
// time.
constexpr int colourPickerHeight = 200;
constexpr int swatchRowHeight = 30;

// Section names that mark a selection as containing a keyboard. The set is built once, on the
// first call, and handed out by reference.
const std::set<std::string>& keyboardAttributeTypes()
{
    static const std::set<std::string> types { "IsoKeyboardAttributes", "ChromaKeyboardAttributes", "DrumpadKeyboardAttributes", "SequencerKeyboardAttributes" };
    return types;
}

// Tests the name alone, and names such as "name" or "root" are not special to keyboards, so
// callers must check for a keyboard context as well.
bool isKeyboardDefault (const std::string& name)
{
    return name == "chromaNotesShown" || name == "baseOctave" || name == "root" || name == "name";
}

std::string nameOf (const CommonProperty& property)
{
    return property.propertyId.toString().toStdString();
}

/** The section key a property's control is made under: its section (or the
    section its configuration names), moved for keyboards' default values,
    button controllers, program changes and button MIDI settings. */
std::string controlContextKey (const CommonProperty& property, bool keyboardContext)
{
    const auto name = nameOf (property);
    auto key = property.getSectionName();

    // Looked up by name only, because the section key is what is being worked out here. The hint
    // replaces the node's section before the tests below, so they judge the hinted key.
    if (const auto config = PropertyUIRegistry::getInstance().getConfig (name); config.has_value() && ! config->sectionHint.empty())
        key = config->sectionHint;

    // Comes after the hint and therefore beats it: with a keyboard in the selection, "baseOctave"
    // lands in "DefaultValues" whatever its configuration names.
    if (name != "pitchBendRange" && keyboardContext && isKeyboardDefault (name))
        key = "DefaultValues";

    if (key == "CVOnOff")
        return "ButtonCV";

    // One node holds the settings for both button states, so the name decides the section:
    // "value_A" gives "ButtonCCOn" and "value_B" gives "ButtonCCOff". Other properties of the node
    // keep the node's own key.
    if (key == "ButtonControlChangeAttributes")
    {
        if (name == "value_A" || name == "controller_A" || name == "controller_A_disabled")
            return "ButtonCCOn";

        if (name == "value_B" || name == "controller_B" || name == "controller_B_disabled")
            return "ButtonCCOff";
    }

    // Here a marker anywhere in the name is enough, and "_A" is tried first, so a name containing
    // both markers would go to the A section.
    if (key == "ButtonProgramChangeAttributes")
    {
        if (name.find ("_A") != std::string::npos)
            return "ButtonProgramChangeA";

        if (name.find ("_B") != std::string::npos)
            return "ButtonProgramChangeB";
    }

    if (key == "ButtonAttributes" && (name == "latched" || name == "midiChannel"))
        return "ButtonMidi";

    return key;
}

/** The section key a property is filed under: its control's key, except that
    the pitch-bend range joins the note of keys and the default values of
    keyboards. */
std::string filingKey (const CommonProperty& property, bool keyboardContext, bool keyContext)
{
    // Moves only the place on the page. The control itself is still made under controlContextKey,
    // so its configuration and visibility rule are looked up under that key and not under "Note"
    // or "DefaultValues".
    if (nameOf (property) == "pitchBendRange")
    {
        if (keyContext)
            return "Note";

        if (keyboardContext)
            return "DefaultValues";
    }

    return controlContextKey (property, keyboardContext);
}

// A single property from a keyboard section switches the whole list to the keyboard context,
// including properties that sit in other sections.
bool inKeyboardContext (const std::vector<const CommonProperty*>& properties)
{
    return std::any_of (properties.begin(), properties.end(), [] (const CommonProperty* property)
                        { return keyboardAttributeTypes().contains (property->getSectionName()); });
}

bool anyInSection (const std::vector<const CommonProperty*>& properties, const std::string& section)
{
    return std::any_of (properties.begin(), properties.end(), [&section] (const CommonProperty* property)
                        { return property->getSectionName() == section; });
}

/** The place of a tab on its bar: the order of the last mapping, in key
    order, that carries the tab's caption; 1000 when none does. */
int tabOrderOf (const std::string& tabName)
{
    // The fallback puts a caption without a mapping behind those whose order is below 1000.
    int order = 1000;

    for (const auto& [key, mapping] : PropertyUIRegistry::getInstance().getSectionLayoutMappingsForSort())
        if (mapping.tabName == tabName)
            order = mapping.tabOrder;

    return order;
}
} // namespace

//==============================================================================
std::vector<const CommonProperty*> MultiSelectSettingsPanel::getSortedProperties() const
{
    auto shown = mPropertySet.getFilteredProperties();

    if (shown.empty())
        return shown;

    const auto& registry = PropertyUIRegistry::getInstance();
    // Judged over the complete list before any single property is ranked, because one property's
    // context depends on its neighbours.
    const auto keyboardContext = inKeyboardContext (shown);

    // Simpler than controlContextKey on purpose of ranking alone: section hints and the A/B splits
    // play no part. "value_A" is ranked under "ButtonControlChangeAttributes" although its control
    // is made under "ButtonCCOn", so display orders must be registered for the keys used here.
    const auto sortContext = [keyboardContext] (const CommonProperty& property) -> std::string
    {
        if (keyboardContext && isKeyboardDefault (nameOf (property)))
            return "DefaultValues";

        auto section = property.getSectionName();
        return section == "CVOnOff" ? "ButtonCV" : section;
    };

    // Ranks are fetched once per property and kept beside the pointer, so the comparison below
    // needs no registry lookups.
    std::vector<std::pair<std::int32_t, const CommonProperty*>> ranked;
    ranked.reserve (shown.size());

    for (const auto* property : shown)
        ranked.emplace_back (registry.getDisplayOrder (nameOf (*property), sortContext (*property)), property);

    // Equal orders keep the set's order.
    std::stable_sort (ranked.begin(), ranked.end(), [] (const auto& a, const auto& b)
                      { return a.first < b.first; });

    // Reuses the list for the result. Sizes match because exactly one pair was made for each shown
    // property.
    for (std::size_t i = 0; i < ranked.size(); ++i)
        shown[i] = ranked[i].second;

    return shown;
}

//==============================================================================
void MultiSelectSettingsPanel::rebuildUI()
{
    // Must come first: the steps below add to the component arrays, the column lists and the maps,
    // so leftovers would mix with the new page. It also runs before the early returns, which leave
    // the page without generated rows.
    deleteGeneratedComponents();

    if (! mPropertySet.hasCommonProperties())
        return;

    const auto sorted = getSortedProperties();

    if (sorted.empty())
        return;

    // Every row, and every value the visibility rules read, comes from these
    // properties: changes of other kinds of node leave the page as it is.
    for (const auto* property : sorted)
        for (const auto& node : property->nodes)
            if (mShownNodeTypes.isEmpty() || mShownNodeTypes.getLast() != node.getType())
                mShownNodeTypes.addIfNotAlreadyThere (node.getType());

    // Filing keeps the sorted order, and later steps only filter this list, so rows within a
    // section or tab stay in display order.
    const auto filed = fileProperties (sorted);

    // Added ahead of the sections so that the picker and swatches stand at the top of the column.
    if (mMode == MultiSelectPanelMode::Style)
        addColourHead();

    // The column follows the order of these calls: within a section the heading comes first, then
    // rows without a tab, then tab bars.
    for (const auto& section : sectionsInOrder (filed))
    {
        addSectionHeading (section);
        addUntabbedControls (filed, section);
        addTabBars (filed, section);
    }

    // First layout, before the tabs are selected.
    relayoutContainer();

    // Opens every bar on its first tab, the one with the lowest order. The test keeps an empty bar
    // from being handed a null button.
    for (auto* bar : mTabBars)
        if (! bar->buttons.isEmpty())
            bar->buttonClicked (bar->buttons.getFirst());

    relayoutContainer();
    // Needs the finished page: the section controllers and the shape and colouring maps are filled
    // only while controls are created.
    updateVisibility();
}

std::vector<MultiSelectSettingsPanel::FiledProperty> MultiSelectSettingsPanel::fileProperties (const std::vector<const CommonProperty*>& sorted)
{
    const auto& registry = PropertyUIRegistry::getInstance();
    const auto keyboardContext = inKeyboardContext (sorted);
    // Keyboards win over keys. In a selection with both, the pitch-bend range goes to
    // "DefaultValues" and not to "Note".
    const auto keyContext = ! keyboardContext && anyInSection (sorted, "KeyAttributes");

    std::vector<FiledProperty> filed;
    filed.reserve (sorted.size());

    for (const auto* property : sorted)
    {
        const auto key = filingKey (*property, keyboardContext, keyContext);
        const auto mapping = registry.getSectionMapping (key);
        // Group and tab name are stored separately, and a row is built only when they agree:
        // addUntabbedControls wants neither, addTabBars wants both. A new mapping with a tab bar
        // group therefore needs a caption too.
        filed.push_back ({ property,
                           registry.getSectionDisplayName (key),
                           mapping.has_value() ? mapping->tabBarGroup : eTabBarGroup::None,
                           registry.getTabName (key),
                           controlContextKey (*property, keyboardContext) });
    }

    return filed;
}

std::vector<std::string> MultiSelectSettingsPanel::sectionsInOrder (const std::vector<FiledProperty>& filed)
{
    // Collects titles rather than keys, so several keys with the same display name merge into one
    // section.
    std::set<std::string> displayNames;

    for (const auto& entry : filed)
        displayNames.insert (entry.displaySection);

    // Sections by their order; equal orders in byte order of their names.
    const auto& registry = PropertyUIRegistry::getInstance();
    std::vector<std::string> sections (displayNames.begin(), displayNames.end());
    std::stable_sort (sections.begin(), sections.end(), [&registry] (const std::string& a, const std::string& b)
                      { return registry.getSectionOrder (a) < registry.getSectionOrder (b); });
    return sections;
}

//==============================================================================
void MultiSelectSettingsPanel::addToColumn (juce::Component& component, std::function<int()> height)
{
    // The two lists run in parallel, so each component needs exactly one height function at the
    // same index. Heights are functions because they change with visibility and the open tab. The
    // overloads below capture references, and the column does not own its components, so entries
    // must be dropped before the components die.
    mContentComponent.addAndMakeVisible (component);
    mLayoutComponents.push_back (&component);
    mLayoutHeights.push_back (std::move (height));
}

void MultiSelectSettingsPanel::addToColumn (MultiSelectRow& row)
{
    addToColumn (row, [&row]
                 { return row.getRowHeight(); });
}

void MultiSelectSettingsPanel::addToColumn (TitleSection& title)
{
    // A hidden title counts as zero height, so it leaves no gap in the column. Separators follow
    // the same rule.
    addToColumn (title, [&title]
                 { return title.isVisible() ? title.getTotalHeight() : 0; });
}

void MultiSelectSettingsPanel::addToColumn (SeperatorSection& separator)
{
    addToColumn (separator, [&separator]
                 { return separator.isVisible() ? separator.getTotalHeight() : 0; });
}

void MultiSelectSettingsPanel::addColourHead()
{
    addToColumn (mColorTitleSection);
    addToColumn (mColorSelector, []
                 { return colourPickerHeight; });
    addToColumn (*mSwatchManager, []
                 { return swatchRowHeight; });
}

void MultiSelectSettingsPanel::addSectionHeading (const std::string& section)
{
    // A line between sections, none above the first.
    if (! mSectionTitles.isEmpty())
    {
        auto* separator = mSectionSeparators.add (new SeperatorSection());
        separator->setTyle (SeperatorSection::plainBetweenRows);
        mSeparatorsBySection[section] = separator;
        addToColumn (*separator);
    }

    auto* title = mSectionTitles.add (new TitleSection (section, false, false));
    // The map holds a plain pointer; mSectionTitles owns the title. Separators are split the same
    // way between their array and their map.
    mTitlesBySection[section] = title;
    addToColumn (*title);
}

void MultiSelectSettingsPanel::addUntabbedControls (const std::vector<FiledProperty>& filed, const std::string& section)
{
    for (const auto& entry : filed)
        if (entry.displaySection == section && entry.tabGroup == eTabBarGroup::None && entry.tabName.empty())
            if (auto* control = createControl (entry.property, entry.controlKey, {}))
                addToColumn (*control);
}

void MultiSelectSettingsPanel::addTabBars (const std::vector<FiledProperty>& filed, const std::string& section)
{
    // The set drops duplicates and yields groups by enum value, which fixes the order of the bars:
    // CCAbsolute (2) stands above CCRelative (3).
    std::set<eTabBarGroup> groups;

    for (const auto& entry : filed)
        if (entry.displaySection == section && entry.tabGroup != eTabBarGroup::None)
            groups.insert (entry.tabGroup);

    for (const auto group : groups)
    {
        std::set<std::string> tabSet;

        for (const auto& entry : filed)
            if (entry.displaySection == section && entry.tabGroup == group && ! entry.tabName.empty())
                tabSet.insert (entry.tabName);

        // Happens when no entry of the group has a caption; a bar without buttons would serve no
        // purpose.
        if (tabSet.empty())
            continue;

        std::vector<std::string> tabs (tabSet.begin(), tabSet.end());
        std::stable_sort (tabs.begin(), tabs.end(), [] (const std::string& a, const std::string& b)
                          { return tabOrderOf (a) < tabOrderOf (b); });

        auto* bar = mTabBars.add (new MultiSelectToggleButtonsBar());
        mTabBarsByGroup[group] = bar;
        // Compares the displayed title, so renaming that section in the registry would also switch
        // off the special handling of shape, colouring, colour and speed in createControl.
        const auto fingerAnimation = section == "Finger Animation";

        for (const auto& tab : tabs)
            bar->addButton (tab, createTabPage (filed, section, group, tab, fingerAnimation));

        // Pages can differ in height, so a tab change has to move everything below the bar.
        bar->onTabChanged = [this]
        { relayoutContainer(); };
        addToColumn (*bar);
    }
}

// Gathers the rows of one tab. They become children of the page and never enter the column
// themselves; the bar stands there for them. The page belongs to mTabPages.
MultiSelectItemPanel* MultiSelectSettingsPanel::createTabPage (const std::vector<FiledProperty>& filed, const std::string& section, eTabBarGroup group, const std::string& tab, bool fingerAnimation)
{
    auto* page = mTabPages.add (new MultiSelectItemPanel());

    for (const auto& entry : filed)
    {
        if (entry.displaySection != section || entry.tabGroup != group || entry.tabName != tab)
            continue;

        if (auto* control = createControl (entry.property, entry.controlKey, fingerAnimation ? tab : std::string()))
        {
            page->addAndMakeVisible (control);
            // Stores the height function beside the row, so the page can ask for the height again
            // when rows are shown or hidden.
            page->entries.emplace_back (control, MultiSelectRow::shownHeight);
        }
    }

    return page;
}

MultiSelectRow* MultiSelectSettingsPanel::createControl (const CommonProperty* property, const std::string& sectionKey, const std::string& fingerAnimationTab)
{
    const auto& registry = PropertyUIRegistry::getInstance();
    const auto name = nameOf (*property);
    // This lookup includes the section key, so the same identifier can have a different control in
    // another section.
    const auto config = registry.getConfig (name, sectionKey);

    auto type = PropertyControlType::Slider;
    std::string minLabel, maxLabel;
    MultiSelectItemList items;

    if (config.has_value())
    {
        type = config->controlType;
        minLabel = config->minLabel;
        maxLabel = config->maxLabel;

        if (config->itemsProvider)
            items = config->itemsProvider();
    }
    else if (property->getMinValue() == 0 && property->getMaxValue() == 1)
    {
        type = PropertyControlType::Checkbox;
    }

    const auto onFingerTab = ! fingerAnimationTab.empty();

    // The three finger tabs share the identifier "shape" but offer different choices, so the tab
    // replaces whatever list the configuration supplied. A tab with another caption keeps the
    // configured list.
    if (onFingerTab && name == "shape")
    {
        if (fingerAnimationTab == "Release")
            items = PropertyUIRegistry::getReleaseAnimationShapeItems();
        else if (fingerAnimationTab == "Click")
            items = PropertyUIRegistry::getClickAnimationShapeItems();
        else if (fingerAnimationTab == "Slide")
            items = PropertyUIRegistry::getSlideAnimationShapeItems();
    }

    auto* control = createControlItem (property, type, minLabel, maxLabel, items, sectionKey);

    // Rows outside the finger tabs need none of the bookkeeping below, and a null row must not
    // enter the dependency lists.
    if (control == nullptr || ! onFingerTab)
        return control;

    // Null when the configuration chose another kind of control. The property is still recorded
    // below, but changing it does not trigger a visibility update from here.
    auto* list = dynamic_cast<MultiSelectListSelectorItem*> (control);
    const auto followWithVisibility = [this, list]
    {
        if (list != nullptr)
            list->onChange = [this]
            { updateVisibility(); };
    };

    // Records a chain for each tab: the shape governs colouring, colour and speed, and the
    // colouring governs the colour as well. Hence "coloring" is both a dependent and a controller,
    // and "color" sits in two lists.
    if (name == "shape")
    {
        mAnimationShapeByTab[fingerAnimationTab] = property;
        followWithVisibility();
    }
    else if (name == "coloring")
    {
        mAnimationColoringByTab[fingerAnimationTab] = property;
        mShapeDependentControls[fingerAnimationTab].push_back (control);
        followWithVisibility();
    }
    else if (name == "color")
    {
        mShapeDependentControls[fingerAnimationTab].push_back (control);
        mColoringDependentControls[fingerAnimationTab].push_back (control);
    }
    else if (name == "speed")
    {
        mShapeDependentControls[fingerAnimationTab].push_back (control);
    }

    return control;
}

MultiSelectRow* MultiSelectSettingsPanel::createControlItem (const CommonProperty* property, PropertyControlType controlType, const std::string& minLabel, const std::string& maxLabel, const MultiSelectItemList& items, const std::string& sectionKey)
{
    const auto name = nameOf (*property);
    const auto config = PropertyUIRegistry::getInstance().getConfig (name, sectionKey);

    // Recorded before the switch, so the second member of a pair has its section key on file even
    // though it returns without a row.
    mSectionKeyByPropertyKey[property->matchKey] = sectionKey;

    if (name == "mpeEnabled")
        mMpeEnabledProperty = property;

    MultiSelectRow* control = nullptr;

    switch (controlType)
    {
        case PropertyControlType::LabelledSlider:
            control = createSliderRow (property, minLabel, maxLabel, {});
            break;

        case PropertyControlType::DoubleSlider:
            // The partner of a pair gets no row of its own.
            if (! PropertyUIRegistry::getInstance().isPrimaryOfDoubleSliderPair (name))
                return nullptr;

            control = createDoubleSliderRow (property, config);
            break;

        case PropertyControlType::Checkbox:
            control = createCheckboxRow (property, config, sectionKey);
            break;

        case PropertyControlType::ListSelector:
            control = createListRow (property, config, items);
            break;

        case PropertyControlType::ColorSelector:
            control = createColourRow (property);
            break;

        case PropertyControlType::Slider:
        default:
            control = createSliderRow (property, {}, {}, config.has_value() ? config->valueFormatter : nullptr);
            break;
    }

    // Not reached for the second member of a pair, so the entry that createDoubleSliderRow makes
    // for it is never overwritten with null, whichever member comes first.
    mControlsByPropertyKey[property->matchKey] = control;
    mControlsBySectionKey[sectionKey].push_back (control);
    return control;
}

MultiSelectRow* MultiSelectSettingsPanel::createSliderRow (const CommonProperty* property, const std::string& minLabel, const std::string& maxLabel, std::function<std::string (int)> formatter)
{
    auto* slider = mSliderItems.add (new MultiSelectSliderItem());
    slider->setProperty (property, mUndoManager, minLabel, maxLabel, std::move (formatter));
    return slider;
}

MultiSelectRow* MultiSelectSettingsPanel::createDoubleSliderRow (const CommonProperty* property, const std::optional<PropertyUIConfig>& config)
{
    const auto pairedId = PropertyUIRegistry::getInstance().getPairedPropertyId (nameOf (*property));
    const CommonProperty* partner = nullptr;

    // The section must match as well as the identifier, because sections can hold pairs with equal
    // names and a slider must not join values from two of them.
    for (const auto* candidate : mPropertySet.getFilteredProperties())
    {
        if (nameOf (*candidate) == pairedId && candidate->getSectionName() == property->getSectionName())
        {
            partner = candidate;
            break;
        }
    }

    // Without its partner in the selection the minimum is a plain slider.
    if (partner == nullptr)
        return createSliderRow (property, {}, {}, {});

    std::string caption = "Min/Max";
    std::function<std::string (int)> formatter;
    double interval = 1.0;

    if (config.has_value())
    {
        if (! config->label.empty())
            caption = config->label;

        if (config->valueFormatter)
            formatter = config->valueFormatter;

        // Zero or less means unset and leaves the step at 1.
        if (config->sliderInterval > 0.0)
            interval = config->sliderInterval;
    }

    auto* doubleSlider = mDoubleSliderItems.add (new MultiSelectDoubleSliderItem());
    doubleSlider->setProperties (property, partner, mUndoManager, caption, formatter, interval);
    // Both match keys now lead to the same row, so a lookup for either value finds the control
    // that edits it.
    mControlsByPropertyKey[partner->matchKey] = doubleSlider;
    return doubleSlider;
}

MultiSelectRow* MultiSelectSettingsPanel::createCheckboxRow (const CommonProperty* property, const std::optional<PropertyUIConfig>& config, const std::string& sectionKey)
{
    const auto name = nameOf (*property);
    // "disabled" and "yDisabled" are shown as enabling boxes: a stored 1 appears unticked and a
    // stored 0 ticked. Other properties need the flag in their configuration.
    const auto inverted = name == "disabled" || name == "yDisabled" || (config.has_value() && config->inverted);
    auto* checkbox = mCheckboxItems.add (new MultiSelectCheckboxItem());
    checkbox->setProperty (property, mUndoManager, inverted);

    if (config.has_value() && ! config->label.empty())
        checkbox->getNameLabel().setText (config->label, juce::dontSendNotification);

    // Set on every check box, not just on registered controllers, since a visibility rule may name
    // a property of another section.
    checkbox->onChange = [this]
    { updateVisibility(); };

    // Must follow setProperty, because the registration reads the property back from the check
    // box.
    registerSectionController (*checkbox, sectionKey);
    return checkbox;
}

// Makes the box the controller of its own section, or of the section one node above. The maps keep
// one controller per key, so a later match replaces an earlier one.
void MultiSelectSettingsPanel::registerSectionController (MultiSelectCheckboxItem& checkbox, const std::string& sectionKey)
{
    const auto& registry = PropertyUIRegistry::getInstance();
    const auto* property = checkbox.getProperty();
    const auto name = nameOf (*property);
    const auto rule = registry.getVisibilityDependency (sectionKey);

    if (rule.has_value() && rule->controllingProperty == name)
    {
        // The slashes demand a whole path entry, so "Controller" does not match a longer type name
        // that contains it. An empty node type accepts the property wherever it sits.
        if (rule->controllingNodeType.empty() || property->matchKey.find ("/" + rule->controllingNodeType + "/") != std::string::npos)
        {
            mSectionControllers[sectionKey] = &checkbox;
            mControllingProperties[sectionKey] = property;
        }

        // Leaves even when the node type did not fit: a box whose name matches its own section's
        // rule is not tried as a controller of the parent.
        return;
    }

    if (name != "disabled")
        return;

    // A gesture's own enabling box lies one node below the gesture
    // ("CCPressure/Controller/disabled"): it controls the gesture.
    const auto& key = property->matchKey;
    // For "GridElement/CCPressure/Controller/disabled" with section key "Controller", the match is
    // at 22 and the slash before it at 11, so the parent is the ten characters from 12,
    // "CCPressure".
    const auto at = key.find ("/" + sectionKey + "/");

    // Position 0 would mean an empty parent, and at - 1 below would wrap around to the largest
    // index.
    if (at == std::string::npos || at == 0)
        return;

    const auto before = key.rfind ('/', at - 1);
    const auto start = before == std::string::npos ? 0 : before + 1;
    const auto parent = key.substr (start, at - start);
    const auto parentRule = registry.getVisibilityDependency (parent);

    // The parent's own rule has to point back at this node type; lying below a section is not
    // enough to control it.
    if (! parent.empty() && parentRule.has_value() && parentRule->controllingProperty == "disabled" && parentRule->controllingNodeType == sectionKey)
    {
        mSectionControllers[parent] = &checkbox;
        mControllingProperties[parent] = property;
    }
}

MultiSelectRow* MultiSelectSettingsPanel::createListRow (const CommonProperty* property, const std::optional<PropertyUIConfig>& config, const MultiSelectItemList& items)
{
    auto* list = mListSelectorItems.add (new MultiSelectListSelectorItem());
    list->setProperty (property, mUndoManager, items);

    // An empty label leaves the caption that the row already has. The text is set without
    // notifying the label's listeners.
    if (config.has_value() && ! config->label.empty())
        list->getNameLabel().setText (config->label, juce::dontSendNotification);

    // Remembers the row itself for direct access; if several such lists are built, the last one
    // stays.
    if (nameOf (*property) == "midiChannel")
        mMidiChannelListItem = list;

    return list;
}

MultiSelectRow* MultiSelectSettingsPanel::createColourRow (const CommonProperty* property)
{
    auto* colour = mColorSelectorItems.add (new MultiSelectColorSelectorItem());
    colour->setProperty (property, mUndoManager);

    // The appearance page feeds the row from its own picker.
    if (mMode == MultiSelectPanelMode::Style)
    {
        colour->setOpensOwnPicker (false);
        colour->getColourButton().addListener (this);
    }

    return colour;
}
