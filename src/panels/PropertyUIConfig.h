#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

/** The control that the multi-edit panel builds for a property. */
enum class PropertyControlType : std::int32_t
{
    Slider = 0,
    LabelledSlider = 1, // a slider with fixed texts at both ends
    DoubleSlider = 2, // one two-thumb slider for a minimum/maximum pair
    Checkbox = 3,
    ListSelector = 4,
    ColorSelector = 5
};

/** An option list: (text, value) pairs in display order. A list shows the
    texts and writes the value of the chosen entry. */
using PropertyOptionList = std::vector<std::pair<std::string, int>>;

/** How the multi-edit panel shows one property. A plain value: copies are
    deep (the callables are copied too), and copies and moves go member by
    member. */
struct PropertyUIConfig
{
    PropertyControlType controlType = PropertyControlType::Slider;

    /** Texts at the two ends of a LabelledSlider. */
    std::string minLabel;
    std::string maxLabel;

    /** The choices of a ListSelector; empty when the panel supplies them. */
    std::function<PropertyOptionList()> itemsProvider;

    /** Rank of the control inside its section, smaller first. */
    std::int32_t displayOrder = 1000;

    /** Caption; empty lets the panel derive one from the identifier. */
    std::string label;

    /** The other member of a minimum/maximum pair. */
    std::string pairedPropertyId;

    /** Set on the member of a pair that carries the double slider. */
    bool isPrimaryOfPair = false;

    /** A Checkbox shows the opposite of the stored flag. */
    bool inverted = false;

    /** Section key under which the property is filed instead of its node's. */
    std::string sectionHint;

    /** Text shown for a value; empty shows the number. */
    std::function<std::string (int)> valueFormatter;

    /** Step of a DoubleSlider in raw units; 0 (or less) means a step of 1. */
    double sliderInterval = 0.0;
};

/** The rule that shows or hides a whole section or a single property of the
    multi-edit panel from the common value of a controlling property. */
struct VisibilityDependency
{
    /** Identifier of the property whose common value decides. */
    std::string controllingProperty;

    /** Node type holding the controlling property; empty: the dependent's own. */
    std::string controllingNodeType;

    /** The dependents show while the controlling value is 0 rather than not 0. */
    bool inverted = false;

    /** The controlling value is the selection's common "mpeEnabled". */
    bool followsSelectionMpe = false;

    /** A mixed controlling value hides the dependents. */
    bool hideWhenMixed = false;

    /** Section whose enabling check box controls; empty: the section itself. */
    std::string controllingSection;
};

/** The display sections of the multi-edit panel. */
enum class eDisplaySection : std::int32_t
{
    MidiOutput = 0,
    Midi = 1,
    Note = 2,
    LineOffset = 3,
    DefaultValues = 4,
    ExpressivityTune = 5,
    SoundBrightness = 6,
    ControlChange = 7,
    ControlVoltage = 8,
    ButtonMidi = 9,
    ButtonCCOn = 10,
    ButtonCCOff = 11,
    ButtonProgramChangeA = 12,
    ButtonProgramChangeB = 13,
    ButtonCV = 14,
    Style = 15,
    FingerAnimation = 16,
    Orientation = 17
};

/** The tab bars of the multi-edit panel; None for an untabbed section. */
enum class eTabBarGroup : std::int32_t
{
    None = 0,
    FingerAnimation = 1, // Click, Slide, Release
    CCAbsolute = 2, // Pressure, X abs, Y abs
    CCRelative = 3, // X rel, Y rel
    CVVelocityPressure = 4,
    CVAbsolute = 5,
    CVRelative = 6,
    ExpressivityTune = 7 // Pressure, Glissando, Vibrato
};

/** Where a section key is laid out. */
struct SectionMapping
{
    eDisplaySection displaySection = eDisplaySection::MidiOutput;
    eTabBarGroup tabBarGroup = eTabBarGroup::None;

    /** Caption of the key's tab; empty for an untabbed key. */
    std::string tabName;

    /** Place of the tab on its bar, from 0. */
    std::int32_t tabOrder = 0;
};

/** A display section with its title, its order and what kind of section it is. */
struct SectionLayoutInfo
{
    eDisplaySection section = eDisplaySection::MidiOutput;
    std::string name;
    std::int32_t order = 10000;
    bool isKeyboardDefaults = false; // the line-offset and default-value sections
    bool isNote = false;
    bool isSoundBrightness = false;
};
