#pragma once

#include "PropertyCollector.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

/** The page of the multi-edit panel: MIDI properties or appearance properties. */
enum class MultiSelectPanelMode : std::int32_t
{
    Tune = 0,
    Style = 1
};

/** One property that every selected element has, bound to the node that
    holds it in each of them. The identifier, path and descriptor are those of
    the first selected element. */
struct CommonProperty
{
    /** The match key shared by the joined properties. */
    std::string matchKey;

    juce::Identifier propertyId;

    /** Node types from the element root down to the holding node. */
    std::vector<juce::Identifier> path;

    /** Reads and writes the property with its type and range; not owned, may be null. */
    PropertyHolderBase* holder = nullptr;

    /** The holding node of each selected element, in the order the elements were added. */
    std::vector<juce::ValueTree> nodes;

    /** The value all nodes share; no value when they differ, when there is no
        node or no descriptor. An absent property reads as 0. */
    std::optional<juce::int64> getCommonValue() const;

    /** Writes the value into every node through the descriptor (narrowed to
        its type and clamped to its range), one undoable change per node. Does
        nothing without a descriptor. */
    void setValue (juce::int64 value, juce::UndoManager* undoManager) const;

    /** The descriptor's range; 0 without a descriptor. */
    juce::int64 getMinValue() const;
    juce::int64 getMaxValue() const;

    /** The identifier made readable: a leading "prop" is dropped and a blank
        put before every further capital letter ("midiChannel" gives
        "midi Channel"). */
    std::string getDisplayName() const;

    /** The node type the property is grouped under: the nearest path entry,
        from the holding node upwards, that is not an intermediate node (a
        controller, CV output or animation event); the holding node's type when
        all are; "General" for an empty path. */
    std::string getSectionName() const;

    /** Whether the MIDI page or the appearance page shows the property, by its
        section. */
    bool isTuneProperty() const;
    bool isStyleProperty() const;

    /** True when the registry never shows this property in its section. */
    bool isExcludedProperty() const;
};

/** The multiple selection being edited: the element trees, the properties
    collected from each of them, and the properties they all share.

    Pointers to the common properties stay valid until the next clear() or
    addElement(). The set does not listen to the trees: values are read from
    the nodes afresh on every call, and after a structural change of the
    document the owner refills the set.

    Every read of the common properties sees the intersection over all the
    elements added so far; it is worked out when first read after an
    addElement(), so that filling the set with a large selection sorts and
    copies the common properties once instead of once per element. */
class MultiSelectPropertySet final
{
public:
    MultiSelectPropertySet() = default;

    /** Forgets the elements and their properties; the mode and the undo
        manager stay. */
    void clear();

    /** Adds a selected element tree and recomputes the common properties.
        Entries that the registry excludes for the element's attribute types
        are left out of its properties. */
    void addElement (const juce::ValueTree& element);

    int getNumElements() const;

    /** How many times the common properties were worked out, for inspection. */
    int getNumIntersections() const noexcept { return numIntersections; }

    /** All common properties, unfiltered. With one element they are in the
        collector's order; with several, sorted by section name and then by
        display name. */
    const std::vector<CommonProperty>& getCommonProperties() const;

    /** Whether any, and which, common properties pass the page filter: not
        excluded by the registry, and on the page of the current mode. */
    bool hasCommonProperties() const;
    std::vector<const CommonProperty*> getFilteredProperties() const;
    bool shouldIncludeProperty (const CommonProperty& property) const;

    void setUndoManager (juce::UndoManager* manager);

    /** Changes the page filter; the common properties are not recomputed. */
    void setMode (MultiSelectPanelMode newMode);

private:
    /** Joins the last added element's properties into the candidates: keys
        every element added so far has, each with the nodes found for it. */
    void joinLatestElement();
    /** The common properties, worked out anew when an element was added since the last time. */
    const std::vector<CommonProperty>& upToDateCommonProperties() const;
    void computeIntersection() const;

    std::vector<juce::ValueTree> elements;
    std::vector<std::vector<CollectedProperty>> elementProperties;
    std::map<std::string, CommonProperty> candidates;
    mutable std::vector<CommonProperty> commonProperties;
    mutable bool intersectionStale = false;
    mutable int numIntersections = 0;
    juce::UndoManager* undoManager = nullptr;
    MultiSelectPanelMode mode = MultiSelectPanelMode::Tune;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiSelectPropertySet)
};
