/*
 * Fills and reads the lookup tables that decide how property sections are titled, ordered and
 * grouped into tabs. The two initialize methods load the registry's maps from literal lists and
 * from the shared tab rows; until they have run, lookups by string key find none of these entries
 * and give their fallback values. Lookups by eDisplaySection read a constant table instead and
 * need no set-up. The two routes keep separate order numbers, so an order from one must not be
 * compared with an order from the other: "Note" is 225 by title and 250 in the section table.
 */
#include "PropertyUIRegistry.h"

#include <array>
#include <initializer_list>

namespace
{
struct DisplaySectionRow
{
    const char* title;
    std::int32_t order;
};

// Indexed by the numeric value of eDisplaySection, so the rows must stay in the enumeration's
// order; a row inserted in the middle shifts the later sections to a wrong title. Titles repeat
// ("Midi" at 1 and 9, "Control Voltage" at 8 and 14), so a title does not identify a section. The
// count in the type must match the rows: too small fails to compile, too large leaves a row with a
// null title, which getDisplaySectionName cannot turn into a string.
constexpr std::array<DisplaySectionRow, 18> displaySectionRows { {
    { "Midi Output", 100 },
    { "Midi", 200 },
    { "Note", 250 },
    { "Line Offset", 300 },
    { "Default Values", 350 },
    { "Expressivity Tune", 400 },
    { "Sound Brightness (CC 74)", 450 },
    { "Control Change", 500 },
    { "Control Voltage", 600 },
    { "Midi", 210 },
    { "ON Control Change", 220 },
    { "OFF Control Change", 230 },
    { "ON Program Change", 220 },
    { "OFF Program Change", 230 },
    { "Control Voltage", 220 },
    { "Style", 700 },
    { "Finger Animation", 800 },
    { "Orientation", 900 },
} };

/** The row of a display section, or null outside the enumeration (a
    negative value included, as the value is read unsigned). */
const DisplaySectionRow* findDisplaySectionRow (eDisplaySection section)
{
    const auto index = static_cast<std::uint32_t> (section);
    // With 18 rows, index 17 gives "Orientation" and 18 gives null, so callers must test the
    // result.
    return index < displaySectionRows.size() ? &displaySectionRows[index] : nullptr;
}

/** One tab of a tab bar; both the tab names and the section mappings are
    made from these rows. */
struct TabRow
{
    const char* sectionKey;
    eDisplaySection section;
    // Tabs of the same group share one bar. A section can hold several bars, as ControlVoltage
    // does with three groups.
    eTabBarGroup group;
    const char* tabName;
    // Starts again from 0 in each group, so it places a tab only among those of its own bar.
    std::int32_t tabOrder;
};

// A key listed here becomes tabbed in both maps at once: "CCXRelative" gets the tab name "X rel"
// and a mapping to ControlChange, CCRelative, order 0. Its title is set separately, in
// initializeSectionMappings.
constexpr std::array<TabRow, 17> tabRows { {
    { "PressureTune", eDisplaySection::ExpressivityTune, eTabBarGroup::ExpressivityTune, "Pressure", 0 },
    { "GlissandoTune", eDisplaySection::ExpressivityTune, eTabBarGroup::ExpressivityTune, "Glissando", 1 },
    { "VibratoTune", eDisplaySection::ExpressivityTune, eTabBarGroup::ExpressivityTune, "Vibrato", 2 },
    { "CCPressure", eDisplaySection::ControlChange, eTabBarGroup::CCAbsolute, "Pressure", 0 },
    { "CCXAbsolute", eDisplaySection::ControlChange, eTabBarGroup::CCAbsolute, "X abs", 1 },
    { "CCYAbsolute", eDisplaySection::ControlChange, eTabBarGroup::CCAbsolute, "Y abs", 2 },
    { "CCXRelative", eDisplaySection::ControlChange, eTabBarGroup::CCRelative, "X rel", 0 },
    { "CCYRelative", eDisplaySection::ControlChange, eTabBarGroup::CCRelative, "Y rel", 1 },
    { "CVVelocity", eDisplaySection::ControlVoltage, eTabBarGroup::CVVelocityPressure, "CV Velocity", 0 },
    { "CVPressure", eDisplaySection::ControlVoltage, eTabBarGroup::CVVelocityPressure, "CV Pressure", 1 },
    { "CVXAbsolute", eDisplaySection::ControlVoltage, eTabBarGroup::CVAbsolute, "CV X abs", 0 },
    { "CVYAbsolute", eDisplaySection::ControlVoltage, eTabBarGroup::CVAbsolute, "CV Y abs", 1 },
    { "CVXRelative", eDisplaySection::ControlVoltage, eTabBarGroup::CVRelative, "CV X rel", 0 },
    { "CVYRelative", eDisplaySection::ControlVoltage, eTabBarGroup::CVRelative, "CV Y rel", 1 },
    { "AnimationClick", eDisplaySection::FingerAnimation, eTabBarGroup::FingerAnimation, "Click", 0 },
    { "AnimationSlide", eDisplaySection::FingerAnimation, eTabBarGroup::FingerAnimation, "Slide", 1 },
    { "AnimationRelease", eDisplaySection::FingerAnimation, eTabBarGroup::FingerAnimation, "Release", 2 },
} };
} // namespace

//==============================================================================
void PropertyUIRegistry::initializeSectionMappings()
{
    // Gives one title to several keys. Because of insert_or_assign a second run changes nothing,
    // and the last entry wins if a key is listed twice.
    const auto title = [this] (const char* displayName, std::initializer_list<const char*> sectionKeys)
    {
        for (const auto* key : sectionKeys)
            mSectionDisplayNames.insert_or_assign (key, displayName);
    };

    title ("Midi Output", { "MidiOutputDest" });
    title ("Midi", { "Fader1DAttributes", "Fader2DAttributes", "KeyAttributes", "ButtonNoteAttributes", "ButtonControlChangeAttributes", "ButtonProgramChangeAttributes", "IsoKeyboardAttributes", "ChromaKeyboardAttributes", "SequencerKeyboardAttributes", "DrumpadKeyboardAttributes", "APIZoneAttributes", "ButtonMidi" });
    title ("Note", { "Note" });
    title ("Line Offset", { "LineOffset" });
    title ("Default Values", { "DefaultValues" });
    title ("Expressivity Tune", { "PressureTune", "GlissandoTune", "VibratoTune" });
    title ("Sound Brightness (CC 74)", { "CC74Tune" });
    title ("Control Change", { "Controller", "CCAttributesBase", "CCYAbsolute", "CCXAbsolute", "CCPressure", "CCYRelative", "CCXRelative" });
    title ("Control Voltage", { "CVOutput", "CVContinous", "CVNoteInterface", "CVYAbsolute", "CVXAbsolute", "CVPressure", "CVVelocity", "CVXRelative", "CVYRelative", "CVKey", "ButtonCV" });
    title ("ON Control Change", { "ButtonCCOn" });
    title ("OFF Control Change", { "ButtonCCOff" });
    title ("ON Program Change", { "ButtonProgramChangeA" });
    title ("OFF Program Change", { "ButtonProgramChangeB" });
    title ("Style", { "StyleSolidColor", "StyleLinearGradient", "StyleCircularGradient", "StyleRectangularGradient", "StyleEdgeColor", "Fader1DProperties", "Fader2DProperties", "ButtonDualColorProperties", "ButtonDualIntensityProperties", "ButtonCenterFillProperties" });
    // "Animation" and "AnimationEvent" get a title here but stand in neither the layout lists nor
    // the tab rows, so those give getSectionMapping nothing to return for them.
    title ("Finger Animation", { "Animation", "AnimationClick", "AnimationSlide", "AnimationRelease", "AnimationEvent" });
    title ("Orientation", { "Geometry" });

    // Keyed by title. "Button Attributes" is the title of no key.
    for (const auto& [displayName, order] : std::initializer_list<std::pair<const char*, std::int32_t>> {
             { "Midi Output", 100 },
             { "Midi", 210 },
             { "Button Attributes", 215 },
             { "ON Control Change", 220 },
             { "ON Program Change", 220 },
             { "Note", 225 },
             { "Line Offset", 230 },
             { "OFF Control Change", 230 },
             { "OFF Program Change", 230 },
             { "Default Values", 240 },
             { "Expressivity Tune", 250 },
             { "Sound Brightness (CC 74)", 275 },
             { "Control Change", 300 },
             { "Control Voltage", 400 },
             { "Orientation", 450 },
             { "Style", 500 },
             { "Finger Animation", 600 } })
        mSectionOrders.insert_or_assign (displayName, order);

    // Presence in this map is what makes a section tabbed, as isTabbedSection only tests for the
    // key.
    for (const auto& row : tabRows)
        mSectionTabNames.insert_or_assign (row.sectionKey, row.tabName);
}

// Maps section keys to the place they are shown in: a display section and, for keys from tabRows,
// also a bar, a tab name and a position. The two sources share no key; if one were added to both,
// the tab row would win because it is written last.
void PropertyUIRegistry::initializeSectionLayoutMappings()
{
    const auto untabbed = [this] (eDisplaySection section, std::initializer_list<const char*> sectionKeys)
    {
        // Group None with an empty tab name and order 0 marks a key that sits in its section
        // without a tab.
        for (const auto* key : sectionKeys)
            mSectionLayoutMappings.insert_or_assign (key, SectionMapping { section, eTabBarGroup::None, {}, 0 });
    };

    untabbed (eDisplaySection::MidiOutput, { "MidiOutputDest" });
    untabbed (eDisplaySection::Midi, { "KeyAttributes", "IsoKeyboardAttributes", "ChromaKeyboardAttributes", "DrumpadKeyboardAttributes", "SequencerKeyboardAttributes", "Fader1DAttributes", "Fader2DAttributes", "ButtonNoteAttributes", "ButtonControlChangeAttributes", "ButtonProgramChangeAttributes" });
    untabbed (eDisplaySection::Note, { "Note" });
    untabbed (eDisplaySection::LineOffset, { "LineOffset" });
    untabbed (eDisplaySection::DefaultValues, { "DefaultValues" });
    untabbed (eDisplaySection::SoundBrightness, { "CC74Tune" });
    untabbed (eDisplaySection::ControlVoltage, { "CVOutput", "CVKey", "CVNoteInterface" });
    untabbed (eDisplaySection::ButtonMidi, { "ButtonMidi" });
    untabbed (eDisplaySection::ButtonCCOn, { "ButtonCCOn" });
    untabbed (eDisplaySection::ButtonCCOff, { "ButtonCCOff" });
    untabbed (eDisplaySection::ButtonProgramChangeA, { "ButtonProgramChangeA" });
    untabbed (eDisplaySection::ButtonProgramChangeB, { "ButtonProgramChangeB" });
    // Kept apart from ControlVoltage in the layout, although initializeSectionMappings gives
    // "ButtonCV" and "CVOutput" the same title.
    untabbed (eDisplaySection::ButtonCV, { "ButtonCV" });
    untabbed (eDisplaySection::Style, { "StyleSolidColor", "StyleLinearGradient", "StyleCircularGradient", "StyleRectangularGradient", "StyleEdgeColor", "Fader1DProperties", "Fader2DProperties" });
    untabbed (eDisplaySection::Orientation, { "Geometry" });

    for (const auto& row : tabRows)
        mSectionLayoutMappings.insert_or_assign (row.sectionKey, SectionMapping { row.section, row.group, row.tabName, row.tabOrder });
}

//==============================================================================
std::string PropertyUIRegistry::getSectionDisplayName (const std::string& sectionKey) const
{
    const auto found = mSectionDisplayNames.find (sectionKey);
    // An unknown key comes back unchanged, so a section without a title shows its raw key.
    return found != mSectionDisplayNames.end() ? found->second : sectionKey;
}

// Takes a title as returned by getSectionDisplayName, not a section key: "Sound Brightness (CC
// 74)" gives 275, while its key "CC74Tune" gives 10000. That fallback is above the listed orders,
// so unknown titles come last in an ascending sort.
std::int32_t PropertyUIRegistry::getSectionOrder (const std::string& sectionDisplayName) const
{
    const auto found = mSectionOrders.find (sectionDisplayName);
    return found != mSectionOrders.end() ? found->second : 10000;
}

std::string PropertyUIRegistry::getTabName (const std::string& sectionKey) const
{
    const auto found = mSectionTabNames.find (sectionKey);
    return found != mSectionTabNames.end() ? found->second : std::string();
}

bool PropertyUIRegistry::isTabbedSection (const std::string& sectionKey) const
{
    return mSectionTabNames.contains (sectionKey);
}

// Returns a copy, so changing the result leaves the registry as it was. No value means the key is
// unmapped, which differs from an untabbed key: that one has a mapping whose group is None.
std::optional<SectionMapping> PropertyUIRegistry::getSectionMapping (const std::string& sectionKey) const
{
    if (const auto found = mSectionLayoutMappings.find (sectionKey); found != mSectionLayoutMappings.end())
        return found->second;

    return std::nullopt;
}

// Hands out the live map and not a copy, so the reference is good only while the registry lives.
// Iteration follows the text of the keys, not the display order.
const std::map<std::string, SectionMapping>& PropertyUIRegistry::getSectionLayoutMappingsForSort() const
{
    return mSectionLayoutMappings;
}

std::string PropertyUIRegistry::getDisplaySectionName (eDisplaySection section)
{
    const auto* row = findDisplaySectionRow (section);
    return row != nullptr ? row->title : "Unknown";
}

std::int32_t PropertyUIRegistry::getDisplaySectionOrder (eDisplaySection section)
{
    const auto* row = findDisplaySectionRow (section);
    return row != nullptr ? row->order : 10000;
}

// Works from the section value alone and reads none of the maps. A value outside the table still
// gives a filled result, named "Unknown" with order 10000.
SectionLayoutInfo PropertyUIRegistry::getSectionLayoutInfo (eDisplaySection section) const
{
    SectionLayoutInfo info;
    info.section = section;
    info.name = getDisplaySectionName (section);
    info.order = getDisplaySectionOrder (section);
    // Two sections share this flag, while the two flags below stand for one section each.
    info.isKeyboardDefaults = section == eDisplaySection::LineOffset || section == eDisplaySection::DefaultValues;
    info.isNote = section == eDisplaySection::Note;
    info.isSoundBrightness = section == eDisplaySection::SoundBrightness;
    return info;
}
