#pragma once

#include "PropertyUIConfig.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

/** The read-only catalogue that tells the multi-edit panel how to show each
    property: control kind, caption, list items, value texts, order, section,
    tab and visibility.

    There is one registry per process, built completely by the first call of
    getInstance() and never changed afterwards, so lookups need no lock. Every
    table is keyed by text and compared byte for byte. Lookups never fail: a
    missing key gives an empty optional, the key itself, an empty text, false,
    10000 or the shared empty set, as each lookup says.

    A context is the section key under which the panel files a property (as a
    rule the type of the node holding it); a context key is the context, a
    colon and the property identifier ("GlissandoTune:disabled"). A context
    configuration replaces the configuration by identifier whole.
*/
class PropertyUIRegistry final
{
public:
    /** The process's registry, constructed on the first call. When the
        construction throws, the exception reaches the caller and the next call
        tries again. */
    static const PropertyUIRegistry& getInstance();

    ~PropertyUIRegistry();

    //==============================================================================
    /** A copy of the configuration of the identifier. */
    std::optional<PropertyUIConfig> getConfig (const std::string& propertyId) const;

    /** A copy of the context configuration, else getConfig (propertyId). */
    std::optional<PropertyUIConfig> getConfig (const std::string& propertyId, const std::string& context) const;

    /** The displayOrder of the identifier's configuration, else 10000. */
    std::int32_t getDisplayOrder (const std::string& propertyId) const;

    /** The displayOrder of the context configuration, else of the identifier's
        configuration, else 10000. */
    std::int32_t getDisplayOrder (const std::string& propertyId, const std::string& context) const;

    /** Read from the configurations by identifier only: empty and false when
        the identifier has none. */
    std::string getPairedPropertyId (const std::string& propertyId) const;
    bool isPrimaryOfDoubleSliderPair (const std::string& propertyId) const;

    /** False when the identifier is never shown. */
    bool shouldDisplay (const std::string& propertyId) const;

    /** False when the node type is hidden, when the identifier is never shown,
        or when the identifier is hidden under this node type. The multi-edit
        side passes a property's section name as the node type. */
    bool shouldDisplay (const std::string& propertyId, const std::string& nodeType) const;

    /** The entries (identifiers, or node type, colon, identifier) that an
        element holding a node of this type does not contribute to a multiple
        selection; one shared empty set for a type without exclusions. */
    const std::set<std::string>& getElementTypeExclusions (const std::string& nodeType) const;

    //==============================================================================
    /** The section's title; the key itself when it has none. */
    std::string getSectionDisplayName (const std::string& sectionKey) const;

    /** The order of a section title (not of a key), smaller first; 10000 when
        the title has none. */
    std::int32_t getSectionOrder (const std::string& sectionDisplayName) const;

    /** The caption of the key's tab; empty for a key that is not a tab. */
    std::string getTabName (const std::string& sectionKey) const;

    /** True when the key is shown as a tab. */
    bool isTabbedSection (const std::string& sectionKey) const;

    std::optional<SectionMapping> getSectionMapping (const std::string& sectionKey) const;

    /** Every section mapping, by key in ascending byte order. */
    const std::map<std::string, SectionMapping>& getSectionLayoutMappingsForSort() const;

    /** Title and order of a display section; "Unknown" and 10000 for a value
        outside the enumeration. */
    static std::string getDisplaySectionName (eDisplaySection section);
    static std::int32_t getDisplaySectionOrder (eDisplaySection section);
    SectionLayoutInfo getSectionLayoutInfo (eDisplaySection section) const;

    //==============================================================================
    /** The rule recorded for a whole section. */
    std::optional<VisibilityDependency> getVisibilityDependency (const std::string& sectionKey) const;

    /** The rule recorded for the context key; no fallback to the bare identifier. */
    std::optional<VisibilityDependency> getPropertyVisibilityDependency (const std::string& propertyId, const std::string& context) const;

    //==============================================================================
    // Option lists: each call returns a new list.
    static PropertyOptionList getMidiChannelItems();
    static PropertyOptionList getMidiGroupItems();
    static PropertyOptionList getCVOutputItems();
    static PropertyOptionList getOrientationItems();
    static PropertyOptionList getClickAnimationShapeItems();
    static PropertyOptionList getSlideAnimationShapeItems();
    static PropertyOptionList getReleaseAnimationShapeItems();
    static PropertyOptionList getColoringItems();
    static PropertyOptionList getCCControllerItems();
    static PropertyOptionList getRootNoteItems();
    static PropertyOptionList getOctaveItems();
    static PropertyOptionList getGestureItems();
    static PropertyOptionList getPressureTypeItems();
    static PropertyOptionList getTuneLocationItems();
    static PropertyOptionList getMPEMasterChannelItems();
    static PropertyOptionList getLineOffsetItems();
    static PropertyOptionList getCVNumVoiceItems();
    static PropertyOptionList getScaleItems();
    static PropertyOptionList getBankItems();
    static PropertyOptionList getProgramItems();

    //==============================================================================
    // Value texts.

    /** A raw control-voltage value in volts: its low 16 bits read as a signed
        number span -5.00 to 8.00. */
    static std::string formatVoltage (int value);

    /** A vibrato strength: 0 to 255 reads 0.00 to 4.00. */
    static std::string formatVibratoStrength (int value);

private:
    PropertyUIRegistry();

    void initializeConfigs();
    void initializeSectionMappings();
    void initializeVisibilityDependencies();
    void initializeSectionLayoutMappings();
    void initializeSectionPropertyConfigs();

    static std::string contextKey (const std::string& context, const std::string& propertyId);
    const PropertyUIConfig* findConfig (const std::string& propertyId, const std::string& context) const;

    std::map<std::string, PropertyUIConfig> mConfigsById;
    std::map<std::string, PropertyUIConfig> mContextConfigs;
    std::set<std::string> mHiddenProperties;
    std::map<std::string, std::set<std::string>> mContextHiddenProperties;
    std::set<std::string> mHiddenNodeTypes;
    std::map<std::string, std::string> mSectionDisplayNames;
    std::map<std::string, std::int32_t> mSectionOrders;
    std::map<std::string, std::string> mSectionTabNames;
    std::map<std::string, VisibilityDependency> mSectionVisibilityRules;
    std::map<std::string, VisibilityDependency> mPropertyVisibilityRules;
    std::map<std::string, SectionMapping> mSectionLayoutMappings;
    std::map<std::string, std::set<std::string>> mElementTypeExclusions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PropertyUIRegistry)
};
