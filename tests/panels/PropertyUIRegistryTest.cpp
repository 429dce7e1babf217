/*
 * Pins down, against literal tables, what the property registry tells the settings panel: control
 * kinds, captions, orders, option lists, hidden entries, section titles, tabs, visibility rules
 * and number formatting. The tests read one process-wide object through a const helper and leave
 * it unchanged, so they can run in any order. Most of them walk a table of cases, look a row up by
 * identifier alone or by identifier plus context, and compare the fields. The expected values are
 * written out here a second time, so a deliberate change to the registry's data has to be made in
 * these tables as well. Several tests also compare two routes to the same fact, such as a
 * section's title by key and by its mapping.
 */
#include <panels/PropertyUIRegistry.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace property_ui_registry_tests
{
// Hands the object out as const, so the tests can call const members only and cannot leave changes
// behind for one another.
const PropertyUIRegistry& registry()
{
    return PropertyUIRegistry::getInstance();
}

using Type = PropertyControlType;

struct ConfigCase
{
    const char* propertyId;
    const char* context; // null: the identifier alone
    Type type;
    const char* label;
    int order;
};

// Builds the trace text, for example "PressureTune:minValue", or ":usbDevice" when there is no
// context. The null test is needed because constructing a std::string from a null pointer is
// undefined.
std::string describe (const ConfigCase& c)
{
    return std::string (c.context != nullptr ? c.context : "") + ":" + c.propertyId;
}

// Picks the overload by whether a context is given, so a null pointer is never passed on as a
// context. An empty result means that no row was found, and callers must test for it before
// reading fields.
std::optional<PropertyUIConfig> lookUp (const ConfigCase& c)
{
    return c.context != nullptr ? registry().getConfig (c.propertyId, c.context) : registry().getConfig (c.propertyId);
}

TEST (PropertyUIRegistry, IsOneObjectForTheWholeProcess)
{
    // Compares addresses, so two equal but separate objects would fail.
    EXPECT_EQ (&PropertyUIRegistry::getInstance(), &PropertyUIRegistry::getInstance());
}

TEST (PropertyUIRegistry, GivesControlCaptionAndOrderByIdentifierAndByContext)
{
    // The same identifier may appear with different contexts and then expects different rows:
    // "disabled" has order 500 alone but 0 in CVOutput, and "minValue" has 700 alone but 2 in
    // PressureTune.
    const ConfigCase cases[] = {
        { "usbDevice", nullptr, Type::Checkbox, "USB Device", 100 },
        { "midiChannel", nullptr, Type::ListSelector, "Channel", 200 },
        { "chromaNotesShown", nullptr, Type::Checkbox, "Show Offscale", 303 },
        { "initialXvalue", nullptr, Type::LabelledSlider, "Initial X", 400 },
        { "disabled", nullptr, Type::Checkbox, "Enabled", 500 },
        { "yDisabled", nullptr, Type::Checkbox, "Vertical Gliss.", 1201 },
        { "intensity", nullptr, Type::LabelledSlider, "Strength", 600 },
        { "pitchBendRange", nullptr, Type::Slider, "PB Range", 1003 },
        { "controller_A", nullptr, Type::ListSelector, "Controller", 1 },
        { "degreesLineOffset", nullptr, Type::ListSelector, "Degrees", 0 },
        { "shape", nullptr, Type::ListSelector, "Shape", 2100 },
        { "enabledColor", nullptr, Type::ColorSelector, "Enabled Color", 2012 },
        { "baseColor", nullptr, Type::ColorSelector, "Base Color", 2013 },
        { "valueOn", nullptr, Type::DoubleSlider, "On/Off (V)", 3 },
        // Context rows replace the identifier's row.
        { "minValue", "PressureTune", Type::DoubleSlider, "Min/Max", 2 },
        { "smoothing", "GlissandoTune", Type::LabelledSlider, "Smoothing", 4 },
        { "intensity", "VibratoTune", Type::Slider, "Strength", 1 },
        { "value", "CCXRelative", Type::ListSelector, "Controller", 1 },
        { "disabled", "CVOutput", Type::Checkbox, "Enabled", 0 },
        { "mpeMasterChannel", "DrumpadKeyboardAttributes", Type::ListSelector, "MPE Master", 2 },
        { "name", "DefaultValues", Type::ListSelector, "Scale", 3 },
        { "speed", "AnimationRelease", Type::Slider, "Speed", 3 },
        // Contexts without a row for the identifier fall back to its row.
        { "minValue", "CCAttributesBase", Type::DoubleSlider, "Min/Max", 700 },
        { "mpeMasterChannel", "SequencerKeyboardAttributes", Type::ListSelector, "MPE Master", 1302 },
        { "index", "CVXAbsolute", Type::ListSelector, "Output", 900 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (describe (c));
        const auto config = lookUp (c);
        // Ends the whole test at the first missing row, because the lines below dereference the
        // optional. The field checks use EXPECT instead, so a wrong row reports all its
        // differences and the loop goes on.
        ASSERT_TRUE (config.has_value());
        EXPECT_EQ (config->controlType, c.type);
        EXPECT_EQ (config->label, c.label);
        EXPECT_EQ (config->displayOrder, c.order);
        // getDisplayOrder is a second route to the number in the row and must resolve contexts the
        // same way. For "minValue" in CCAttributesBase both must fall back to the identifier's
        // 700.
        EXPECT_EQ (c.context != nullptr ? registry().getDisplayOrder (c.propertyId, c.context) : registry().getDisplayOrder (c.propertyId), c.order);
    }
}

TEST (PropertyUIRegistry, AnIdentifierWithoutRowHasOnlyFallbacks)
{
    // This identifier stands for one the registry has no row for; giving a context must not
    // produce one either.
    EXPECT_FALSE (registry().getConfig ("xPos").has_value());
    EXPECT_FALSE (registry().getConfig ("xPos", "GlissandoTune").has_value());
    // 10000 is the order given when there is no row. It is above every order in the table of the
    // test before (2100 at most), so an ascending sort puts such properties last.
    EXPECT_EQ (registry().getDisplayOrder ("xPos"), 10000);
    EXPECT_EQ (registry().getDisplayOrder ("xPos", "Geometry"), 10000);
    EXPECT_EQ (registry().getPairedPropertyId ("xPos"), "");
    EXPECT_FALSE (registry().isPrimaryOfDoubleSliderPair ("xPos"));

    // Lookups match exactly: letter case and blanks count.
    EXPECT_FALSE (registry().getConfig ("MidiChannel").has_value());
    EXPECT_FALSE (registry().getConfig ("midiChannel ").has_value());
}

TEST (PropertyUIRegistry, InvertsOnlyTheCheckboxesItsRowsMark)
{
    // The optional is dereferenced without a test, so an identifier added to this list must have a
    // row; reading through an empty std::optional is undefined.
    for (const auto* id : { "bankInvalid_A", "program_A_disabled", "bankInvalid_B", "program_B_disabled", "controller_A_disabled", "controller_B_disabled" })
        EXPECT_TRUE (registry().getConfig (id)->inverted) << id;

    // The panel inverts these two by name, so their rows leave the flag off.
    EXPECT_FALSE (registry().getConfig ("disabled")->inverted);
    EXPECT_FALSE (registry().getConfig ("yDisabled")->inverted);

    // The identifier's own row has the flag off, so a true result here proves that a row of the
    // context was found and not the fallback. The flag therefore has to be read from the config
    // looked up with the context.
    for (const auto* context : { "CVNoteInterface", "CVOutput", "ButtonCV" })
        EXPECT_TRUE (registry().getConfig ("disabled", context)->inverted) << context;

    // In these contexts the flag must be off, which holds both for a context row without it and
    // for a fallback to the identifier's row.
    for (const auto* context : { "GlissandoTune", "VibratoTune", "PressureTune", "CCPressure" })
        EXPECT_FALSE (registry().getConfig ("disabled", context)->inverted) << context;
}

TEST (PropertyUIRegistry, DoubleSliderPairsPointAtEachOtherAndOnlyThePrimaryCarriesTheControl)
{
    // The primary stands first in each pair. The link must work in both directions: "valueOff"
    // names "valueOn" and the reverse, while only "valueOff" answers true as primary.
    const std::pair<const char*, const char*> pairs[] = { { "minValue", "maxValue" }, { "min", "max" }, { "valueOff", "valueOn" } };

    for (const auto& [primary, secondary] : pairs)
    {
        EXPECT_EQ (registry().getPairedPropertyId (primary), secondary);
        EXPECT_EQ (registry().getPairedPropertyId (secondary), primary);
        EXPECT_TRUE (registry().isPrimaryOfDoubleSliderPair (primary));
        EXPECT_FALSE (registry().isPrimaryOfDoubleSliderPair (secondary));
    }

    // Both halves of these pairs carry the interval and the formatter, not just the primary, so a
    // change to one half has to be repeated in the other.
    for (const auto* id : { "min", "max", "valueOff", "valueOn" })
    {
        const auto config = registry().getConfig (id);
        EXPECT_EQ (config->sliderInterval, 50.0) << id;
        // Must stop the test when the formatter is empty, since the next line calls it.
        ASSERT_TRUE (config->valueFormatter) << id;
        // Zero is not shown as 0 V: the raw value 0 lies in the middle of a range from -5 V to 8
        // V, which is 1.50.
        EXPECT_EQ (config->valueFormatter (0), "1.50") << id;
    }

    // Being a pair does not imply a voltage: minValue/maxValue is also shown as a double slider
    // but has neither the interval of 50 nor a formatter.
    EXPECT_EQ (registry().getConfig ("minValue")->sliderInterval, 0.0);
    EXPECT_FALSE (registry().getConfig ("minValue")->valueFormatter);

    // The context pairs are reached through the context lookup only.
    const auto pressureMax = registry().getConfig ("maxValue", "PressureTune");
    // The link is read from the fields of the row found with the context, as the helpers used
    // above are given an identifier alone.
    EXPECT_EQ (pressureMax->pairedPropertyId, "minValue");
    EXPECT_FALSE (pressureMax->isPrimaryOfPair);
}

TEST (PropertyUIRegistry, SectionHintsAndEndTexts)
{
    // Hints are section keys, not titles: "LineOffset" is the key whose title is "Line Offset".
    // Two identifiers may share one hint, as both line offsets do.
    EXPECT_EQ (registry().getConfig ("chromaNotesShown")->sectionHint, "DefaultValues");
    EXPECT_EQ (registry().getConfig ("degreesLineOffset")->sectionHint, "LineOffset");
    EXPECT_EQ (registry().getConfig ("semitonesLineOffset")->sectionHint, "LineOffset");
    EXPECT_EQ (registry().getConfig ("cvNumVoice")->sectionHint, "CVNoteInterface");
    EXPECT_EQ (registry().getConfig ("pitchBendRange")->sectionHint, "");
    EXPECT_EQ (registry().getConfig ("chromaNotesShown", "DefaultValues")->sectionHint, "");

    const auto intensity = registry().getConfig ("intensity");
    EXPECT_EQ (intensity->minLabel, "Low");
    EXPECT_EQ (intensity->maxLabel, "High");
    // The texts at the slider's ends belong to the row, so "smoothing" in VibratoTune has its own
    // pair, unlike the "Low" and "High" of "intensity".
    const auto returnSpeed = registry().getConfig ("smoothing", "VibratoTune");
    EXPECT_EQ (returnSpeed->minLabel, "None");
    EXPECT_EQ (returnSpeed->maxLabel, "Max");
}

TEST (PropertyUIRegistry, AttachesTheOptionListsToTheirRows)
{
    // Names the list expected for a row. Both the row's provider and the one named here are run
    // and their results compared by text, value and order, so what counts is the list produced and
    // not which callable the row holds.
    const std::tuple<const char*, const char*, PropertyOptionList (*)()> cases[] = {
        { "midiChannel", nullptr, &PropertyUIRegistry::getMidiChannelItems },
        { "value", nullptr, &PropertyUIRegistry::getCCControllerItems },
        { "controller_B", nullptr, &PropertyUIRegistry::getCCControllerItems },
        { "index", nullptr, &PropertyUIRegistry::getCVOutputItems },
        { "baseOctave", nullptr, &PropertyUIRegistry::getOctaveItems },
        { "semitonesLineOffset", nullptr, &PropertyUIRegistry::getLineOffsetItems },
        { "cvNumVoice", nullptr, &PropertyUIRegistry::getCVNumVoiceItems },
        { "bankLSB_B", nullptr, &PropertyUIRegistry::getBankItems },
        { "program_A", nullptr, &PropertyUIRegistry::getProgramItems },
        { "gesture", nullptr, &PropertyUIRegistry::getGestureItems },
        { "tuneLocation", "GlissandoTune", &PropertyUIRegistry::getTuneLocationItems },
        { "pressureType", "PressureTune", &PropertyUIRegistry::getPressureTypeItems },
        { "index", "ButtonCV", &PropertyUIRegistry::getCVOutputItems },
        { "midiChannel", "SequencerKeyboardAttributes", &PropertyUIRegistry::getMidiChannelItems },
        { "mpeMasterChannel", "IsoKeyboardAttributes", &PropertyUIRegistry::getMPEMasterChannelItems },
        { "root", "DefaultValues", &PropertyUIRegistry::getRootNoteItems },
        { "name", "DefaultValues", &PropertyUIRegistry::getScaleItems },
        { "coloring", "AnimationSlide", &PropertyUIRegistry::getColoringItems },
    };

    for (const auto& [id, context, provider] : cases)
    {
        SCOPED_TRACE (std::string (context != nullptr ? context : "") + ":" + id);
        const auto config = context != nullptr ? registry().getConfig (id, context) : registry().getConfig (id);
        // Keeps the next line from calling an empty provider. The config itself is dereferenced
        // untested, so each case needs a row, be it the context's or the identifier's.
        ASSERT_TRUE (config->itemsProvider);
        EXPECT_EQ (config->itemsProvider(), provider());
    }

    // The panel supplies the shape lists itself.
    EXPECT_FALSE (registry().getConfig ("shape")->itemsProvider);
    EXPECT_FALSE (registry().getConfig ("shape", "AnimationClick")->itemsProvider);
}

TEST (PropertyUIRegistry, HidesPropertiesByIdentifierByNodeTypeAndUnderNodeTypes)
{
    // Hiding can depend on the node type: "intensity" is hidden in VelocityTune and CCPressure but
    // shown in VibratoTune, and "style" is hidden in VibratoTune but shown in GlissandoTune. A new
    // entry therefore needs a case for where it must vanish and one for where it must stay.
    const std::tuple<const char*, const char*, bool> cases[] = {
        { "keyWidth", "IsoKeyboardAttributes", false },
        { "keyWidth", "General", false },
        { "midiGroup", "KeyAttributes", false },
        { "startNote", "DefaultValues", false },
        { "name", "Geometry", false },
        { "xPos", "Geometry", false },
        { "intensity", "VelocityTune", false },
        { "disabled", "LiftTune", false },
        { "intensity", "CCPressure", false },
        { "smoothing", "CC74Tune", false },
        { "tracking", "PressureTune", false },
        { "intensity", "VibratoTune", true },
        { "style", "VibratoTune", false },
        { "style", "GlissandoTune", true },
        { "gradientCurve", "SequencerGradientProperties", false },
        { "edgeWidth", "ButtonCenterFillProperties", false },
        { "index", "CVVelocity", false },
        { "index", "CVNoteInterface", true },
        { "tracking", "General", true },
        { "name", "DefaultValues", true },
        { "midiChannel", "KeyAttributes", true },
    };

    for (const auto& [id, nodeType, shown] : cases)
        EXPECT_EQ (registry().shouldDisplay (id, nodeType), shown) << nodeType << ":" << id;

    // Without a node type only the identifier decides. "intensity" passes here although some node
    // types hide it, so this overload does not replace the one with a node type.
    EXPECT_FALSE (registry().shouldDisplay ("octaveFixed"));
    EXPECT_TRUE (registry().shouldDisplay ("intensity"));
}

TEST (PropertyUIRegistry, ExcludesEntriesPerElementAttributeType)
{
    const auto& chroma = registry().getElementTypeExclusions ("ChromaKeyboardAttributes");
    // Sets compare in sorted order, so the order of the texts in the literal does not matter; a
    // missing or an extra entry fails.
    EXPECT_EQ (chroma, (std::set<std::string> { "degreesLineOffset", "semitonesLineOffset", "chromaNotesShown", "root", "name" }));

    EXPECT_EQ (registry().getElementTypeExclusions ("DrumpadKeyboardAttributes"), (std::set<std::string> { "chromaNotesShown", "name", "degreesLineOffset" }));

    // These seven types must have the same two entries. An entry with a colon is stored as one
    // text, so looking for "value" alone does not find "IntensityChange:value".
    for (const auto* type : { "Fader1DAttributes", "Fader2DAttributes", "ButtonNoteAttributes", "ButtonControlChangeAttributes", "ButtonProgramChangeAttributes", "KeyAttributes", "APIZoneAttributes" })
        EXPECT_EQ (registry().getElementTypeExclusions (type), (std::set<std::string> { "IntensityChange:value", "IntensityChange:time" })) << type;

    const auto& cv = registry().getElementTypeExclusions ("ButtonControlVoltageAttributes");
    // Pins the number of entries and names two of them, one plain and one with a prefix.
    EXPECT_EQ (cv.size(), 7u);
    EXPECT_TRUE (cv.contains ("midiChannel"));
    EXPECT_TRUE (cv.contains ("MidiOutputDest:usbHost"));

    // A type without a set gets one shared empty set.
    const auto& iso = registry().getElementTypeExclusions ("IsoKeyboardAttributes");
    EXPECT_TRUE (iso.empty());
    // Compares addresses: two separate empty sets would be equal in content and still fail here.
    EXPECT_EQ (&iso, &registry().getElementTypeExclusions ("GridElement"));
}

TEST (PropertyUIRegistry, GivesSectionTitlesOrdersAndTabs)
{
    // Several keys may share a title and so an order: "CCPressure" and "CCYRelative" both become
    // "Control Change" with 300, and only the tab name tells them apart. Keys match exactly, so
    // "keyAttributes" and "Note " count as unlisted.
    const std::tuple<const char*, const char*, int, const char*> cases[] = {
        // key, title, order of the title, tab name
        { "MidiOutputDest", "Midi Output", 100, "" },
        { "KeyAttributes", "Midi", 210, "" },
        { "APIZoneAttributes", "Midi", 210, "" },
        { "ButtonMidi", "Midi", 210, "" },
        { "Note", "Note", 225, "" },
        { "LineOffset", "Line Offset", 230, "" },
        { "DefaultValues", "Default Values", 240, "" },
        { "PressureTune", "Expressivity Tune", 250, "Pressure" },
        { "VibratoTune", "Expressivity Tune", 250, "Vibrato" },
        { "CC74Tune", "Sound Brightness (CC 74)", 275, "" },
        { "CCPressure", "Control Change", 300, "Pressure" },
        { "CCYRelative", "Control Change", 300, "Y rel" },
        { "CCAttributesBase", "Control Change", 300, "" },
        { "CVOutput", "Control Voltage", 400, "" },
        { "ButtonCV", "Control Voltage", 400, "" },
        { "CVVelocity", "Control Voltage", 400, "CV Velocity" },
        { "CVYAbsolute", "Control Voltage", 400, "CV Y abs" },
        { "ButtonCCOn", "ON Control Change", 220, "" },
        { "ButtonProgramChangeA", "ON Program Change", 220, "" },
        { "ButtonCCOff", "OFF Control Change", 230, "" },
        { "ButtonProgramChangeB", "OFF Program Change", 230, "" },
        { "Geometry", "Orientation", 450, "" },
        { "ButtonCenterFillProperties", "Style", 500, "" },
        { "AnimationSlide", "Finger Animation", 600, "Slide" },
        { "AnimationEvent", "Finger Animation", 600, "" },
        // Unlisted keys keep their own text and sort last.
        { "General", "General", 10000, "" },
        { "ButtonAttributes", "ButtonAttributes", 10000, "" },
        { "keyAttributes", "keyAttributes", 10000, "" },
        { "Note ", "Note ", 10000, "" },
    };

    for (const auto& [key, title, order, tab] : cases)
    {
        SCOPED_TRACE (key);
        EXPECT_EQ (registry().getSectionDisplayName (key), title);
        // The order takes two steps, from key to title and from title to order, as in
        // "KeyAttributes" to "Midi" to 210. Passing the key straight to getSectionOrder would miss
        // the listed title.
        EXPECT_EQ (registry().getSectionOrder (registry().getSectionDisplayName (key)), order);
        EXPECT_EQ (registry().getTabName (key), tab);
        // The flag must agree with the tab name: true exactly when the name has text.
        EXPECT_EQ (registry().isTabbedSection (key), std::string (tab).size() > 0);
    }

    // Orders are by title, not by key.
    EXPECT_EQ (registry().getSectionOrder ("KeyAttributes"), 10000);
    // "Button Attributes" with a blank is a listed title. The key "ButtonAttributes" without one
    // is not listed, keeps its own text as title and so gets 10000 in the table above.
    EXPECT_EQ (registry().getSectionOrder ("Button Attributes"), 215);
}

TEST (PropertyUIRegistry, SectionMappingsAgreeWithTitlesAndTabs)
{
    const auto& mappings = registry().getSectionLayoutMappingsForSort();
    // Adding or removing a mapping means changing this count, and the count of tabbed ones below
    // if the mapping has a tab.
    EXPECT_EQ (mappings.size(), 49u);

    int tabbed = 0;

    for (const auto& [key, mapping] : mappings)
    {
        SCOPED_TRACE (key);
        // A title can be reached by key or through the mapping's display section. Both must give
        // the same text, so renaming a section has to reach both.
        EXPECT_EQ (registry().getSectionDisplayName (key), PropertyUIRegistry::getDisplaySectionName (mapping.displaySection));
        EXPECT_EQ (registry().getTabName (key), mapping.tabName);
        // Holds in both directions: a mapping with a tab name needs a tab bar group, and one with
        // a group needs a name.
        EXPECT_EQ (mapping.tabBarGroup == eTabBarGroup::None, mapping.tabName.empty());
        tabbed += mapping.tabBarGroup != eTabBarGroup::None ? 1 : 0;
    }

    // The check in the loop would also pass if no mapping had a tab, so the number of tabbed ones
    // is fixed too.
    EXPECT_EQ (tabbed, 17);

    const auto pressure = registry().getSectionMapping ("CCPressure");
    ASSERT_TRUE (pressure.has_value());
    EXPECT_EQ (pressure->displaySection, eDisplaySection::ControlChange);
    EXPECT_EQ (pressure->tabBarGroup, eTabBarGroup::CCAbsolute);
    // Tab orders count from zero within the strip.
    EXPECT_EQ (pressure->tabOrder, 0);
    EXPECT_EQ (registry().getSectionMapping ("PressureTune")->tabBarGroup, eTabBarGroup::ExpressivityTune);
    EXPECT_EQ (registry().getSectionMapping ("AnimationRelease")->tabOrder, 2);
    // ButtonCV has a display section of its own although its title, "Control Voltage", is shared
    // with CVOutput and others, so sections must be told apart by the enum value and not by the
    // title.
    EXPECT_EQ (registry().getSectionMapping ("ButtonCV")->displaySection, eDisplaySection::ButtonCV);

    // Having a title does not mean having a mapping: "CCAttributesBase" resolves to "Control
    // Change" with order 300 and still gives an empty optional here.
    for (const auto* key : { "CCAttributesBase", "APIZoneAttributes", "AnimationEvent", "General" })
        EXPECT_FALSE (registry().getSectionMapping (key).has_value()) << key;
}

TEST (PropertyUIRegistry, NamesAndOrdersTheDisplaySections)
{
    // The numbers are the enum's own values, so inserting or moving an enumerator breaks these
    // cases. Orders here go by section, not by title: sections 8 and 14 are both "Control Voltage"
    // but sort at 600 and 220, and getSectionOrder gives that title 400. The two scales must not
    // be mixed in one sort.
    const std::tuple<int, const char*, int> cases[] = {
        { 0, "Midi Output", 100 },
        { 1, "Midi", 200 },
        { 6, "Sound Brightness (CC 74)", 450 },
        { 9, "Midi", 210 },
        { 8, "Control Voltage", 600 },
        { 14, "Control Voltage", 220 },
        { 17, "Orientation", 900 },
        { 18, "Unknown", 10000 },
        { -1, "Unknown", 10000 },
    };

    for (const auto& [value, title, order] : cases)
    {
        // The cast also produces values that name no section: -1 and 18 lie just outside the
        // listed 0 to 17 and must reach the "Unknown" fallback.
        const auto section = static_cast<eDisplaySection> (value);
        EXPECT_EQ (PropertyUIRegistry::getDisplaySectionName (section), title) << value;
        EXPECT_EQ (PropertyUIRegistry::getDisplaySectionOrder (section), order) << value;
    }

    const auto info = registry().getSectionLayoutInfo (eDisplaySection::DefaultValues);
    EXPECT_EQ (info.name, "Default Values");
    EXPECT_TRUE (info.isKeyboardDefaults);
    EXPECT_FALSE (info.isNote);
    EXPECT_TRUE (registry().getSectionLayoutInfo (eDisplaySection::SoundBrightness).isSoundBrightness);
}

TEST (PropertyUIRegistry, GivesVisibilityRulesForSectionsAndSingleProperties)
{
    // One expected rule. A section rule is looked up by key alone, a property rule by the property
    // together with the key, where the key plays the part of the context.
    struct RuleCase
    {
        const char* key;
        const char* propertyId; // null: a section rule
        const char* controlling;
        const char* nodeType;
        bool inverted, followsMpe, hideWhenMixed;
        const char* controllingSection;
    };

    // Controlling properties that state an off condition, such as "disabled" or "bankInvalid_A",
    // go with the inverted flag, while "mpeEnabled" goes without it. The same controlling property
    // can still give different rules: "mpeEnabled" follows the selection for midiChannel in
    // KeyAttributes but not for mpeMasterChannel in ChromaKeyboardAttributes.
    const RuleCase cases[] = {
        { "CCYRelative", nullptr, "disabled", "Controller", true, false, false, "" },
        { "CVXRelative", nullptr, "disabled", "CVOutput", true, false, false, "CVNoteInterface" },
        { "CVNoteInterface", nullptr, "disabled", "CVOutput", true, false, false, "" },
        { "GlissandoTune", nullptr, "disabled", "", true, false, false, "" },
        { "CC74Tune", nullptr, "mpeEnabled", "", false, true, false, "" },
        { "ButtonCCOff", nullptr, "controller_B_disabled", "", true, false, false, "" },
        { "ButtonCV", nullptr, "disabled", "CVOutput", true, false, false, "" },
        { "ChromaKeyboardAttributes", "mpeMasterChannel", "mpeEnabled", "", false, false, false, "" },
        { "KeyAttributes", "midiChannel", "mpeEnabled", "", false, true, true, "" },
        { "ButtonProgramChangeA", "bankLSB_A", "bankInvalid_A", "", true, false, false, "" },
        { "ButtonProgramChangeB", "program_B", "program_B_disabled", "", true, false, false, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.key) + ":" + (c.propertyId != nullptr ? c.propertyId : ""));
        // The property comes first and the section key second. Both are texts, so swapping them
        // would compile and simply find no rule.
        const auto rule = c.propertyId != nullptr ? registry().getPropertyVisibilityDependency (c.propertyId, c.key)
                                                  : registry().getVisibilityDependency (c.key);
        ASSERT_TRUE (rule.has_value());
        EXPECT_EQ (rule->controllingProperty, c.controlling);
        EXPECT_EQ (rule->controllingNodeType, c.nodeType);
        EXPECT_EQ (rule->inverted, c.inverted);
        EXPECT_EQ (rule->followsSelectionMpe, c.followsMpe);
        EXPECT_EQ (rule->hideWhenMixed, c.hideWhenMixed);
        EXPECT_EQ (rule->controllingSection, c.controllingSection);
    }

    // No rule, and no fallback from a context key to the identifier.
    EXPECT_FALSE (registry().getPropertyVisibilityDependency ("midiChannel", "IsoKeyboardAttributes").has_value());
    // Both parts of the pair count: mpeMasterChannel has a rule under ChromaKeyboardAttributes,
    // and KeyAttributes has one for midiChannel, yet this combination has none.
    EXPECT_FALSE (registry().getPropertyVisibilityDependency ("mpeMasterChannel", "KeyAttributes").has_value());
    // Section rules and property rules are separate: KeyAttributes has a rule for one of its
    // properties but none for the section as a whole.
    EXPECT_FALSE (registry().getVisibilityDependency ("KeyAttributes").has_value());
    EXPECT_FALSE (registry().getVisibilityDependency ("CCAttributesBase").has_value());
}

TEST (PropertyUIRegistry, FormatsVoltagesAndVibratoStrength)
{
    // The low 16 bits are read as a signed number and spread evenly over 13 V from -5 V. For 16384
    // that is 49152 of 65536 steps, 9.75 V above -5 V, hence 4.75. 65535 reads as -1, one step
    // below 1.5 V, and rounds to 1.50.
    const std::pair<int, const char*> volts[] = {
        { -32768, "-5.00" },
        { 0, "1.50" },
        { 16384, "4.75" },
        { 32767, "8.00" },
        { 32768, "-5.00" }, // only the low 16 bits count
        { 65535, "1.50" },
    };

    for (const auto& [value, text] : volts)
        EXPECT_EQ (PropertyUIRegistry::formatVoltage (value), text) << value;

    // The results fit value * 4 / 255, so 255 gives exactly 4.00 and 127 gives 1.992, shown as
    // 1.99. Dividing by 64 instead would match at 64 but show 1.98 at 127.
    const std::pair<int, const char*> strengths[] = { { 0, "0.00" }, { 64, "1.00" }, { 127, "1.99" }, { 200, "3.14" }, { 255, "4.00" } };

    for (const auto& [value, text] : strengths)
        EXPECT_EQ (PropertyUIRegistry::formatVibratoStrength (value), text) << value;

    const auto vibrato = registry().getConfig ("intensity", "VibratoTune");
    ASSERT_TRUE (vibrato->valueFormatter);
    // Ties the row to the formatter tested above: 127 must come out the same through the config.
    EXPECT_EQ (vibrato->valueFormatter (127), "1.99");
}

TEST (PropertyUIRegistry, OptionListsHaveTheirTextsAndValuesInDisplayOrder)
{
    struct ListCase
    {
        const char* name;
        PropertyOptionList (*provider)();
        std::size_t size;
        std::pair<std::string, int> first, last;
    };

    // The number beside each text is the value, which need not be the position or the number in
    // the text: "0 deg" comes first with 3, octave "-2" has 0, "Channel 16" has 1, and line
    // offsets start at 1.
    const ListCase cases[] = {
        { "midi channels", &PropertyUIRegistry::getMidiChannelItems, 16, { "1", 0 }, { "16", 15 } },
        { "midi groups", &PropertyUIRegistry::getMidiGroupItems, 16, { "1", 0 }, { "16", 15 } },
        { "CV outputs", &PropertyUIRegistry::getCVOutputItems, 24, { "1", 0 }, { "24", 23 } },
        { "orientations", &PropertyUIRegistry::getOrientationItems, 4, { "0 deg", 3 }, { "270 deg", 0 } },
        { "click shapes", &PropertyUIRegistry::getClickAnimationShapeItems, 3, { "Glow", 0 }, { "Disabled", 7 } },
        { "release shapes", &PropertyUIRegistry::getReleaseAnimationShapeItems, 3, { "Glow", 0 }, { "Disabled", 7 } },
        { "colorings", &PropertyUIRegistry::getColoringItems, 2, { "From Element", 0 }, { "Set", 1 } },
        { "controllers", &PropertyUIRegistry::getCCControllerItems, 128, { "0 (reserved)", 0 }, { "127 (reserved)", 127 } },
        { "root notes", &PropertyUIRegistry::getRootNoteItems, 12, { "C", 0 }, { "B", 11 } },
        { "octaves", &PropertyUIRegistry::getOctaveItems, 11, { "-2", 0 }, { "8", 10 } },
        { "gestures", &PropertyUIRegistry::getGestureItems, 5, { "Pressure", 0 }, { "Y Relative", 4 } },
        { "pressure types", &PropertyUIRegistry::getPressureTypeItems, 2, { "Channel", 1 }, { "Poly", 0 } },
        { "tune locations", &PropertyUIRegistry::getTuneLocationItems, 2, { "Pad", 0 }, { "Finger", 1 } },
        { "MPE master channels", &PropertyUIRegistry::getMPEMasterChannelItems, 2, { "Channel 1", 0 }, { "Channel 16", 1 } },
        { "line offsets", &PropertyUIRegistry::getLineOffsetItems, 48, { "1", 1 }, { "48", 48 } },
        { "CV voices", &PropertyUIRegistry::getCVNumVoiceItems, 15, { "1", 1 }, { "15", 15 } },
        { "scales", &PropertyUIRegistry::getScaleItems, 15, { "CHROMATIC", 4095 }, { "BLUES", 1257 } },
        { "banks", &PropertyUIRegistry::getBankItems, 128, { "0", 0 }, { "127", 127 } },
        { "programs", &PropertyUIRegistry::getProgramItems, 128, { "0", 0 }, { "127", 127 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto items = c.provider();
        // Must stop before front() and back(), which need a list that is not empty.
        ASSERT_EQ (items.size(), c.size);
        EXPECT_EQ (items.front(), c.first);
        EXPECT_EQ (items.back(), c.last);
    }

    // The second and third gestures carry 2 and 1, so a selected position must never be stored as
    // the value.
    EXPECT_EQ (PropertyUIRegistry::getGestureItems()[1], (std::pair<std::string, int> { "Y Absolute", 2 }));
    EXPECT_EQ (PropertyUIRegistry::getGestureItems()[2], (std::pair<std::string, int> { "X Absolute", 1 }));
    // The lists for slide and click differ in the middle entry, "Halo" with 2 against "Ripple"
    // with 1, so a shape's value has to be looked up in the list for its own animation.
    EXPECT_EQ (PropertyUIRegistry::getSlideAnimationShapeItems(), (PropertyOptionList { { "Glow", 0 }, { "Halo", 2 }, { "Disabled", 7 } }));
    EXPECT_EQ (PropertyUIRegistry::getClickAnimationShapeItems()[1], (std::pair<std::string, int> { "Ripple", 1 }));
    EXPECT_EQ (PropertyUIRegistry::getOctaveItems()[2], (std::pair<std::string, int> { "0", 2 }));
    EXPECT_EQ (PropertyUIRegistry::getRootNoteItems()[6], (std::pair<std::string, int> { "F#", 6 }));
}

TEST (PropertyUIRegistry, ControllerListMarksTheFourteenReservedNumbers)
{
    const auto items = PropertyUIRegistry::getCCControllerItems();
    std::vector<int> reserved;

    for (std::size_t i = 0; i < items.size(); ++i)
    {
        // Position and controller number must agree throughout, reserved entries included, so
        // nothing may be left out of the list.
        EXPECT_EQ (items[i].second, static_cast<int> (i));

        // The suffix is matched with its leading blank. Entries without it must be the bare
        // number, as in "7".
        if (items[i].first.ends_with (" (reserved)"))
            reserved.push_back (items[i].second);
        else
            EXPECT_EQ (items[i].first, std::to_string (i));
    }

    // The numbers are gathered in list order, so the expected ones must stay ascending.
    EXPECT_EQ (reserved, (std::vector<int> { 0, 6, 96, 97, 100, 101, 120, 121, 122, 123, 124, 125, 126, 127 }));
}

TEST (PropertyUIRegistry, ScaleListNamesTheBuiltInScalesInTableOrder)
{
    // Each value is a mask of twelve bits, where bit n is the note n semitones above the root.
    // MAJOR is 2741 = 1 + 4 + 16 + 32 + 128 + 512 + 2048, which sets bits 0, 2, 4, 5, 7, 9 and 11;
    // CHROMATIC sets all twelve. The order of the entries is compared too.
    const PropertyOptionList expected { { "CHROMATIC", 4095 }, { "MAJOR", 2741 }, { "MINOR", 1453 }, { "MELMINOR", 2733 }, { "HARMINOR", 2477 }, { "ARABIC", 2483 }, { "DORIAN", 1709 }, { "PHRYGIAN", 1451 }, { "GYPSY", 1485 }, { "MIXOLIDIA", 1717 }, { "ROMANIAN", 1741 }, { "GYPSMINOR", 2509 }, { "JAPANESE", 419 }, { "SPANISH", 1467 }, { "BLUES", 1257 } };
    EXPECT_EQ (PropertyUIRegistry::getScaleItems(), expected);
}

TEST (PropertyUIRegistry, EveryCallOfAProviderReturnsAFreshList)
{
    auto first = PropertyUIRegistry::getMidiChannelItems();
    const auto second = PropertyUIRegistry::getMidiChannelItems();
    EXPECT_EQ (first, second);

    // The caller owns its list, so this edit must not show in the list the next call returns.
    first[0].first = "changed";
    EXPECT_EQ (PropertyUIRegistry::getMidiChannelItems()[0].first, "1");
}

TEST (PropertyUIRegistry, CopiesOfAConfigurationAreIndependent)
{
    // Copies the config out of the returned optional, which is a temporary; a reference into it
    // would dangle after this line.
    auto copy = *registry().getConfig ("min");
    copy.label = "changed";
    copy.valueFormatter = nullptr;

    // Looks the row up again after the edits, so the label and the formatter must come from the
    // registry's own row.
    const auto again = registry().getConfig ("min");
    EXPECT_EQ (again->label, "Min/Max (V)");
    ASSERT_TRUE (again->valueFormatter);
}
} // namespace property_ui_registry_tests
