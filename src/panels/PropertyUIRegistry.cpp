/*
 * Answers lookups about how a property row is configured, ordered and hidden, and fills the tables
 * keyed by bare identifier. The constructor runs every initialiser before getInstance() can hand
 * out the object, and lookups only read, so pointers and references into the maps stay valid as
 * long as the registry does. A lookup with a context goes through findConfig(), which tries the
 * context table first and the identifier table second; overloads without a context read the
 * identifier table alone. Hiding is kept apart from configuration, so a property can have a
 * configured row and still be refused by shouldDisplay().
 */
#include "PropertyUIRegistry.h"

#include <initializer_list>

const PropertyUIRegistry& PropertyUIRegistry::getInstance()
{
    static const PropertyUIRegistry registry;
    return registry;
}

PropertyUIRegistry::PropertyUIRegistry()
{
    // The order between this call and initializeSectionPropertyConfigs() does not matter: one
    // fills mConfigsById, the other mContextConfigs, and precedence between the two is settled at
    // lookup time.
    initializeConfigs();
    initializeSectionMappings();
    initializeVisibilityDependencies();
    initializeSectionLayoutMappings();
    initializeSectionPropertyConfigs();
}

PropertyUIRegistry::~PropertyUIRegistry() = default;

//==============================================================================
std::string PropertyUIRegistry::contextKey (const std::string& context, const std::string& propertyId)
{
    // The context comes first, here and in the key, while findConfig() takes the identifier first.
    // Both are strings, so swapped arguments compile and simply find nothing. Some visibility
    // rules spell such keys out by hand and must keep exactly this form.
    return context + ":" + propertyId;
}

const PropertyUIConfig* PropertyUIRegistry::findConfig (const std::string& propertyId, const std::string& context) const
{
    // The first hit wins and nothing is merged. "intensity" under "VibratoTune" gives the plain
    // slider of order 1; under a context without its own entry it gives the labelled slider of
    // order 600.
    if (const auto found = mContextConfigs.find (contextKey (context, propertyId)); found != mContextConfigs.end())
        return &found->second;

    if (const auto found = mConfigsById.find (propertyId); found != mConfigsById.end())
        return &found->second;

    return nullptr;
}

std::optional<PropertyUIConfig> PropertyUIRegistry::getConfig (const std::string& propertyId) const
{
    if (const auto found = mConfigsById.find (propertyId); found != mConfigsById.end())
        return found->second;

    return std::nullopt;
}

std::optional<PropertyUIConfig> PropertyUIRegistry::getConfig (const std::string& propertyId, const std::string& context) const
{
    if (const auto* config = findConfig (propertyId, context))
        return *config;

    return std::nullopt;
}

std::int32_t PropertyUIRegistry::getDisplayOrder (const std::string& propertyId) const
{
    const auto found = mConfigsById.find (propertyId);
    // The fallback exceeds every order set in initializeConfigs(), where the highest is 2103, so a
    // property without a configuration sorts last in ascending order.
    return found != mConfigsById.end() ? found->second.displayOrder : 10000;
}

std::int32_t PropertyUIRegistry::getDisplayOrder (const std::string& propertyId, const std::string& context) const
{
    // For "minValue" under "PressureTune" this gives 2 from the context entry, not the 700 stored
    // by identifier.
    const auto* config = findConfig (propertyId, context);
    return config != nullptr ? config->displayOrder : 10000;
}

std::string PropertyUIRegistry::getPairedPropertyId (const std::string& propertyId) const
{
    // No context is taken, so a pair declared only in a context entry would go unnoticed here. The
    // minValue/maxValue pairs of the context table therefore need their counterparts in
    // initializeConfigs().
    const auto found = mConfigsById.find (propertyId);
    return found != mConfigsById.end() ? found->second.pairedPropertyId : std::string();
}

bool PropertyUIRegistry::isPrimaryOfDoubleSliderPair (const std::string& propertyId) const
{
    const auto found = mConfigsById.find (propertyId);
    // The secondary half of a pair, such as "maxValue", gives false just like an unpaired
    // property.
    return found != mConfigsById.end() && found->second.isPrimaryOfPair;
}

bool PropertyUIRegistry::shouldDisplay (const std::string& propertyId) const
{
    return ! mHiddenProperties.contains (propertyId);
}

bool PropertyUIRegistry::shouldDisplay (const std::string& propertyId, const std::string& nodeType) const
{
    // The two global sets are tested before the table for this node type. "intensity" passes under
    // "VibratoTune", which hides only "style", but is refused under "PressureTune"; under
    // "Geometry" every identifier is refused.
    if (mHiddenNodeTypes.contains (nodeType) || mHiddenProperties.contains (propertyId))
        return false;

    const auto hiddenHere = mContextHiddenProperties.find (nodeType);
    return hiddenHere == mContextHiddenProperties.end() || ! hiddenHere->second.contains (propertyId);
}

const std::set<std::string>& PropertyUIRegistry::getElementTypeExclusions (const std::string& nodeType) const
{
    // Static because the function returns a reference: a local set would be destroyed on return
    // and leave the caller with a dangling one.
    static const std::set<std::string> none;

    const auto found = mElementTypeExclusions.find (nodeType);
    return found != mElementTypeExclusions.end() ? found->second : none;
}

std::optional<VisibilityDependency> PropertyUIRegistry::getVisibilityDependency (const std::string& sectionKey) const
{
    if (const auto found = mSectionVisibilityRules.find (sectionKey); found != mSectionVisibilityRules.end())
        return found->second;

    return std::nullopt;
}

std::optional<VisibilityDependency> PropertyUIRegistry::getPropertyVisibilityDependency (const std::string& propertyId, const std::string& context) const
{
    // "midiChannel" has a rule under "KeyAttributes" but none under "IsoKeyboardAttributes", where
    // the result is empty.
    if (const auto found = mPropertyVisibilityRules.find (contextKey (context, propertyId)); found != mPropertyVisibilityRules.end())
        return found->second;

    return std::nullopt;
}

//==============================================================================
void PropertyUIRegistry::initializeConfigs()
{
    using Type = PropertyControlType;

    // Starts from a default configuration, so fields not set here keep their defaults, and a
    // second call for the same identifier replaces the first entry whole. The returned reference
    // points into a std::map node, which later insertions do not move, so callers may go on to set
    // further fields.
    const auto add = [this] (const char* propertyId, Type type, const char* label, std::int32_t order) -> PropertyUIConfig&
    {
        PropertyUIConfig config;
        config.controlType = type;
        config.label = label;
        config.displayOrder = order;
        return mConfigsById[propertyId] = std::move (config);
    };

    const auto addList = [&add] (const char* propertyId, const char* label, std::int32_t order, PropertyOptionList (*provider)()) -> PropertyUIConfig&
    {
        auto& config = add (propertyId, Type::ListSelector, label, order);
        // Stores the function, not its result; the list is built when the provider is called.
        config.itemsProvider = provider;
        return config;
    };

    const auto addLabelled = [&add] (const char* propertyId, const char* label, std::int32_t order, const char* minLabel, const char* maxLabel)
    {
        auto& config = add (propertyId, Type::LabelledSlider, label, order);
        config.minLabel = minLabel;
        config.maxLabel = maxLabel;
    };

    // Each half of a pair needs its own call, naming the other half and sharing the caption, with
    // exactly one of the two marked primary. Nothing checks this, so a new pair must be entered
    // symmetrically.
    const auto addPair = [&add] (const char* propertyId, const char* label, std::int32_t order, const char* paired, bool primary) -> PropertyUIConfig&
    {
        auto& config = add (propertyId, Type::DoubleSlider, label, order);
        config.pairedPropertyId = paired;
        config.isPrimaryOfPair = primary;
        return config;
    };

    const auto addVoltagePair = [&addPair] (const char* propertyId, const char* label, std::int32_t order, const char* paired, bool primary)
    {
        auto& config = addPair (propertyId, label, order, paired, primary);
        config.valueFormatter = &PropertyUIRegistry::formatVoltage;
        // Fifty raw units are about 0.01 V (50 * 13 / 65535, as formatVoltage() spreads 13 V over
        // 65535 steps), which matches the last digit it prints.
        config.sliderInterval = 50.0;
    };

    const auto addInvertedCheckbox = [&add] (const char* propertyId, const char* label, std::int32_t order)
    {
        // For flags stored in the negative, such as "bankInvalid_A", whose caption "Bank" states
        // the positive.
        add (propertyId, Type::Checkbox, label, order).inverted = true;
    };

    add ("usbDevice", Type::Checkbox, "USB Device", 100);
    add ("midiA", Type::Checkbox, "MIDI A", 101);
    add ("midiB", Type::Checkbox, "MIDI B", 102);
    add ("usbHost", Type::Checkbox, "USB Host", 103);
    addList ("midiChannel", "Channel", 200, &getMidiChannelItems);
    add ("latched", Type::Checkbox, "Latched", 300);
    add ("mpeEnabled", Type::Checkbox, "MPE", 301);
    add ("chromaNotesShown", Type::Checkbox, "Show Offscale", 303).sectionHint = "DefaultValues";
    addLabelled ("initialXvalue", "Initial X", 400, "Min", "Max");
    addLabelled ("initialYValue", "Initial Y", 401, "Min", "Max");
    addLabelled ("initialValue", "Initial Value", 402, "Min", "Max");
    // Stored as "disabled" flags; the panel inverts these two check boxes by name.
    add ("disabled", Type::Checkbox, "Enabled", 500);
    addLabelled ("intensity", "Strength", 600, "Low", "High");
    addLabelled ("smoothing", "Return Speed", 601, "None", "Max");
    addPair ("minValue", "Min/Max", 700, "maxValue", true);
    addPair ("maxValue", "Min/Max", 701, "minValue", false);
    addList ("value", "Controller", 800, &getCCControllerItems);
    addList ("controller_A", "Controller", 1, &getCCControllerItems);
    addList ("controller_B", "Controller", 1, &getCCControllerItems);
    addList ("index", "Output", 900, &getCVOutputItems);
    add ("gateEnable", Type::Checkbox, "Gate", 901);
    add ("note1vPerOctEnable", Type::Checkbox, "1V / Oct", 902);
    addVoltagePair ("min", "Min/Max (V)", 903, "max", true);
    addVoltagePair ("max", "Min/Max (V)", 904, "min", false);
    addList ("root", "Root Note", 1000, &getRootNoteItems);
    addList ("baseOctave", "Octave", 1001, &getOctaveItems);
    add ("pitchBendRange", Type::Slider, "PB Range", 1003);
    // The section hint is set through the returned reference, after the entry is already in the
    // map.
    addList ("degreesLineOffset", "Degrees", 0, &getLineOffsetItems).sectionHint = "LineOffset";
    addList ("semitonesLineOffset", "Semitones", 1, &getLineOffsetItems).sectionHint = "LineOffset";
    addList ("cvNumVoice", "Num Voices", 2, &getCVNumVoiceItems).sectionHint = "CVNoteInterface";
    add ("retrigger", Type::Checkbox, "Retrigger", 1200);
    add ("yDisabled", Type::Checkbox, "Vertical Gliss.", 1201);
    add ("inTuneWidth", Type::Slider, "In Tune Width", 1202);
    addList ("tuneLocation", "Tune Loc", 1203, &getTuneLocationItems);
    addList ("gesture", "Gesture", 1300, &getGestureItems);
    addList ("pressureType", "Type", 1301, &getPressureTypeItems);
    addList ("mpeMasterChannel", "MPE Master", 1302, &getMPEMasterChannelItems);
    add ("barColor", Type::ColorSelector, "Bar", 2000);
    add ("edgeColor", Type::ColorSelector, "Edge", 2001);
    add ("backgroundColor", Type::ColorSelector, "Background", 2002);
    add ("offZoneIntensity", Type::Slider, "OffZone int", 2003);
    add ("color", Type::ColorSelector, "Color", 2005);
    add ("startColor", Type::ColorSelector, "Start Color", 2008);
    add ("endColor", Type::ColorSelector, "End Color", 2009);
    add ("centerColor", Type::ColorSelector, "Center Color", 2010);
    add ("disabledColor", Type::ColorSelector, "Disabled Color", 2011);
    add ("enabledColor", Type::ColorSelector, "Enabled Color", 2012);
    // A colour like the others: without a row of its own it would be edited
    // as a 32-bit number, of which the controller keeps 24 bits.
    add ("baseColor", Type::ColorSelector, "Base Color", 2013);
    // Its items depend on the animation event; the panel chooses them.
    add ("shape", Type::ListSelector, "Shape", 2100);
    addList ("coloring", "Coloring", 2101, &getColoringItems);
    add ("speed", Type::Slider, "Speed", 2103);
    // Orders need not be unique across the table. The A and B program changes both run from 0 to
    // 4, and their visibility rules file them under separate contexts, "ButtonProgramChangeA" and
    // "ButtonProgramChangeB".
    addInvertedCheckbox ("bankInvalid_A", "Bank", 0);
    addList ("bankMSB_A", "Bank MSB", 1, &getBankItems);
    addList ("bankLSB_A", "Bank LSB", 2, &getBankItems);
    addInvertedCheckbox ("program_A_disabled", "Program", 3);
    addList ("program_A", "Program", 4, &getProgramItems);
    addInvertedCheckbox ("bankInvalid_B", "Bank", 0);
    addList ("bankMSB_B", "Bank MSB", 1, &getBankItems);
    addList ("bankLSB_B", "Bank LSB", 2, &getBankItems);
    addInvertedCheckbox ("program_B_disabled", "Program", 3);
    addList ("program_B", "Program", 4, &getProgramItems);
    addInvertedCheckbox ("controller_A_disabled", "Enabled", 0);
    add ("value_A", Type::Slider, "Value", 2);
    addInvertedCheckbox ("controller_B_disabled", "Enabled", 0);
    add ("value_B", Type::Slider, "Value", 2);
    addVoltagePair ("valueOff", "On/Off (V)", 2, "valueOn", true);
    addVoltagePair ("valueOn", "On/Off (V)", 3, "valueOff", false);

    mHiddenProperties = { "keyWidth", "keyHeight", "octaveFixed", "midiGroup", "startNote" };
    mHiddenNodeTypes = { "VelocityTune", "LiftTune", "Geometry" };

    // Assigns the whole set instead of adding to it. A node type named in two calls would keep
    // only the later set, so all identifiers hidden under one type belong in a single call.
    const auto hideUnder = [this] (std::initializer_list<const char*> nodeTypes, const std::set<std::string>& propertyIds)
    {
        for (const auto* nodeType : nodeTypes)
            mContextHiddenProperties[nodeType] = propertyIds;
    };

    hideUnder ({ "CCPressure", "CCYAbsolute", "CCXAbsolute", "CCYRelative", "CCXRelative", "PressureTune", "CC74Tune" },
               { "tracking", "filter", "intensity", "smoothing" });
    hideUnder ({ "VibratoTune" }, { "style" });
    hideUnder ({ "LinearGradientProperties", "CircularGradientProperties", "RectangularGradientProperties", "SequencerGradientProperties" },
               { "gradientCurve" });
    hideUnder ({ "EdgeColorProperties", "ButtonCenterFillProperties" }, { "edgeWidth" });
    // Hides the output selector under the single CV gestures; it remains available under
    // "CVNoteInterface" and "ButtonCV", which have context entries for it.
    hideUnder ({ "CVPressure", "CVVelocity", "CVXAbsolute", "CVYAbsolute", "CVXRelative", "CVYRelative" }, { "index" });

    // The node type prefix confines these exclusions to IntensityChange. A bare "value" would also
    // cover the controller number, which uses the same identifier.
    const std::set<std::string> intensityChange { "IntensityChange:value", "IntensityChange:time" };

    mElementTypeExclusions["DrumpadKeyboardAttributes"] = { "chromaNotesShown", "name", "degreesLineOffset" };
    mElementTypeExclusions["ChromaKeyboardAttributes"] = { "degreesLineOffset", "semitonesLineOffset", "chromaNotesShown", "root", "name" };

    for (const auto* nodeType : { "Fader1DAttributes", "Fader2DAttributes", "ButtonNoteAttributes", "ButtonControlChangeAttributes", "ButtonProgramChangeAttributes", "KeyAttributes", "APIZoneAttributes" })
        mElementTypeExclusions[nodeType] = intensityChange;

    // A copy, since the shared set is const and already stored for the types above. With the five
    // MIDI entries added, the CV button ends up with seven exclusions.
    auto cvButton = intensityChange;
    cvButton.insert ({ "midiChannel", "MidiOutputDest:usbDevice", "MidiOutputDest:midiA", "MidiOutputDest:midiB", "MidiOutputDest:usbHost" });
    mElementTypeExclusions["ButtonControlVoltageAttributes"] = std::move (cvButton);
}
