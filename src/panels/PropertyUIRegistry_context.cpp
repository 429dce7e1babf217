/*
 * Turns raw numbers into row texts and fills the tables that depend on where a property appears:
 * context configurations and visibility rules. Context entries exist because one identifier can
 * need another caption, control or position in each section; "smoothing" reads "Smoothing" under
 * GlissandoTune and "Return Speed" under VibratoTune. A context entry carries every field itself,
 * since findConfig() never fills gaps from the entry by identifier. Visibility rules only record
 * which property controls a section or row, and are handed out by the two visibility getters.
 */
#include "PropertyUIRegistry.h"

#include <cmath>
#include <cstdio>

namespace
{
/** "%.2f" of a single-precision number, as the rows show their values. */
std::string twoDecimals (float number)
{
    char text[16] {};
    // snprintf never writes past the buffer and always ends the text with a zero; a longer number
    // would be cut to 15 characters.
    std::snprintf (text, sizeof (text), "%.2f", static_cast<double> (number));
    return text;
}
} // namespace

std::string PropertyUIRegistry::formatVoltage (int value)
{
    // Keeps the low 16 bits and reads them as signed, so 65535 and -1 give the same text, and
    // 32768 becomes -32768, the bottom of the range.
    const auto raw = static_cast<std::int16_t> (static_cast<std::uint16_t> (value & 0xffff));
    // Maps the signed range onto 0 to 1, and the next line blends between -5 V and 8 V. Raw -32768
    // gives a = 0 and "-5.00", 32767 gives a = 1 and "8.00", and 0 gives just over one half and
    // "1.50".
    const float a = (static_cast<float> (raw) + 32768.0f) / 65535.0f;
    return twoDecimals (a * 8.0f + (1.0f - a) * -5.0f);
}

std::string PropertyUIRegistry::formatVibratoStrength (int value)
{
    constexpr float perStep = 4.0f / 255.0f;
    // Works in hundredths so that the rounding happens on a whole number before printing: 128
    // gives about 200.78, rounds to 201 and reads "2.01".
    const float hundredths = static_cast<float> (value) * perStep * 100.0f;
    return twoDecimals (std::round (hundredths) / 100.0f);
}

//==============================================================================
void PropertyUIRegistry::initializeSectionPropertyConfigs()
{
    using Type = PropertyControlType;

    const auto add = [this] (const std::string& context, const char* propertyId, Type type, std::int32_t order, const char* label) -> PropertyUIConfig&
    {
        PropertyUIConfig config;
        config.controlType = type;
        config.displayOrder = order;
        config.label = label;
        // insert_or_assign yields an iterator and a flag; the reference is taken from the
        // iterator's value, so callers can complete the stored entry in place.
        auto& stored = mContextConfigs.insert_or_assign (contextKey (context, propertyId), std::move (config)).first->second;
        return stored;
    };

    const auto addList = [&add] (const std::string& context, const char* propertyId, std::int32_t order, const char* label, PropertyOptionList (*provider)())
    {
        add (context, propertyId, Type::ListSelector, order, label).itemsProvider = provider;
    };

    const auto addLabelled = [&add] (const std::string& context, const char* propertyId, std::int32_t order, const char* label, const char* minLabel, const char* maxLabel)
    {
        auto& config = add (context, propertyId, Type::LabelledSlider, order, label);
        config.minLabel = minLabel;
        config.maxLabel = maxLabel;
    };

    // Repeats the pairing that initializeConfigs() records for the same two identifiers. Both must
    // agree, because getPairedPropertyId() and isPrimaryOfDoubleSliderPair() never look at context
    // entries.
    const auto addMinMax = [&add] (const std::string& context)
    {
        auto& minimum = add (context, "minValue", Type::DoubleSlider, 2, "Min/Max");
        minimum.pairedPropertyId = "maxValue";
        minimum.isPrimaryOfPair = true;
        add (context, "maxValue", Type::DoubleSlider, 3, "Min/Max").pairedPropertyId = "minValue";
    };

    add ("GlissandoTune", "disabled", Type::Checkbox, 0, "Enabled");
    add ("GlissandoTune", "yDisabled", Type::Checkbox, 1, "Vertical Gliss.");
    add ("GlissandoTune", "retrigger", Type::Checkbox, 2, "Retrigger");
    addList ("GlissandoTune", "tuneLocation", 3, "Tune Loc", &getTuneLocationItems);
    addLabelled ("GlissandoTune", "smoothing", 4, "Smoothing", "Low", "High");
    add ("GlissandoTune", "inTuneWidth", Type::Slider, 5, "In Tune Width");

    add ("VibratoTune", "disabled", Type::Checkbox, 0, "Enabled");
    // Uses add() directly, since this row shows a formatted number and has no end labels, unlike
    // the "Low" to "High" slider stored by identifier.
    add ("VibratoTune", "intensity", Type::Slider, 1, "Strength").valueFormatter = &formatVibratoStrength;
    addLabelled ("VibratoTune", "smoothing", 2, "Return Speed", "None", "Max");

    add ("PressureTune", "disabled", Type::Checkbox, 0, "Enabled");
    addList ("PressureTune", "pressureType", 1, "Type", &getPressureTypeItems);
    addMinMax ("PressureTune");

    for (const auto* gesture : { "CCYAbsolute", "CCXAbsolute", "CCPressure", "CCYRelative", "CCXRelative" })
    {
        add (gesture, "disabled", Type::Checkbox, 0, "Enabled");
        addList (gesture, "value", 1, "Controller", &getCCControllerItems);
        addMinMax (gesture);
    }

    add ("CVNoteInterface", "disabled", Type::Checkbox, 0, "Enabled");
    addList ("CVNoteInterface", "index", 1, "Output", &getCVOutputItems);
    // Order 2 is left free for "cvNumVoice", which has no context entry and is found by identifier
    // with order 2 and the hint "CVNoteInterface".
    add ("CVNoteInterface", "gateEnable", Type::Checkbox, 3, "Gate");
    add ("CVNoteInterface", "note1vPerOctEnable", Type::Checkbox, 4, "1V / Oct");
    add ("CVOutput", "disabled", Type::Checkbox, 0, "Enabled");
    add ("ButtonCV", "disabled", Type::Checkbox, 0, "Enabled");
    addList ("ButtonCV", "index", 1, "Output", &getCVOutputItems);

    // The enabling boxes of CV outputs show the negation of their "disabled" flag.
    for (const auto* context : { "CVNoteInterface", "CVOutput", "ButtonCV" })
        mContextConfigs[contextKey (context, "disabled")].inverted = true;

    for (const auto* keyboard : { "IsoKeyboardAttributes", "ChromaKeyboardAttributes", "DrumpadKeyboardAttributes", "SequencerKeyboardAttributes" })
    {
        add (keyboard, "mpeEnabled", Type::Checkbox, 0, "MPE");
        addList (keyboard, "midiChannel", 1, "Channel", &getMidiChannelItems);

        // The sequencer keyboard gets no entry here, so a lookup for it falls back to the
        // configuration by identifier, with order 1302.
        if (std::string (keyboard) != "SequencerKeyboardAttributes")
            addList (keyboard, "mpeMasterChannel", 2, "MPE Master", &getMPEMasterChannelItems);
    }

    add ("DefaultValues", "chromaNotesShown", Type::Checkbox, 0, "Show Offscale");
    addList ("DefaultValues", "root", 1, "Root Note", &getRootNoteItems);
    addList ("DefaultValues", "baseOctave", 2, "Octave", &getOctaveItems);
    // "name" has no configuration by identifier, so the scale list is found only in this context.
    addList ("DefaultValues", "name", 3, "Scale", &getScaleItems);
    add ("DefaultValues", "pitchBendRange", Type::Slider, 4, "PB Range");

    // "shape" has no items: the panel takes the shape list of the animation.
    for (const auto* animation : { "AnimationClick", "AnimationSlide", "AnimationRelease" })
    {
        add (animation, "shape", Type::ListSelector, 0, "Shape");
        addList (animation, "coloring", 1, "Coloring", &getColoringItems);
        add (animation, "color", Type::ColorSelector, 2, "Color");
        add (animation, "speed", Type::Slider, 3, "Speed");
    }
}

void PropertyUIRegistry::initializeVisibilityDependencies()
{
    // The fields are filled by position, and three of them are neighbouring booleans, so a changed
    // order in VisibilityDependency would compile and silently alter the rules. In the rules
    // below, inverted is set for the negative flags ("disabled", "bankInvalid") and clear for
    // "mpeEnabled".
    const auto rule = [] (const char* controllingProperty, const char* controllingNodeType, bool inverted, bool followsSelectionMpe, bool hideWhenMixed, const char* controllingSection)
    {
        return VisibilityDependency { controllingProperty, controllingNodeType, inverted, followsSelectionMpe, hideWhenMixed, controllingSection };
    };

    const auto section = [this] (const char* sectionKey, VisibilityDependency dependency)
    {
        mSectionVisibilityRules.insert_or_assign (sectionKey, std::move (dependency));
    };

    const auto property = [this] (const char* key, VisibilityDependency dependency)
    {
        mPropertyVisibilityRules.insert_or_assign (key, std::move (dependency));
    };

    for (const auto* gesture : { "CCPressure", "CCYAbsolute", "CCXAbsolute", "CCYRelative", "CCXRelative" })
        section (gesture, rule ("disabled", "Controller", true, false, false, ""));

    // Unlike the rule for CVNoteInterface itself, these name it as the controlling section, since
    // the flag they depend on is filed there.
    for (const auto* gesture : { "CVPressure", "CVVelocity", "CVYAbsolute", "CVXAbsolute", "CVYRelative", "CVXRelative" })
        section (gesture, rule ("disabled", "CVOutput", true, false, false, "CVNoteInterface"));

    section ("CVNoteInterface", rule ("disabled", "CVOutput", true, false, false, ""));

    for (const auto* tune : { "PressureTune", "VibratoTune", "GlissandoTune" })
        section (tune, rule ("disabled", "", true, false, false, ""));

    section ("CC74Tune", rule ("mpeEnabled", "", false, true, false, ""));

    // The temporary string lives until the end of the statement, long enough for the map to copy
    // the key.
    for (const auto* keyboard : { "IsoKeyboardAttributes", "ChromaKeyboardAttributes", "DrumpadKeyboardAttributes", "SequencerKeyboardAttributes" })
        property ((std::string (keyboard) + ":mpeMasterChannel").c_str(), rule ("mpeEnabled", "", false, false, false, ""));

    // The only rule here that sets hideWhenMixed.
    property ("KeyAttributes:midiChannel", rule ("mpeEnabled", "", false, true, true, ""));

    section ("ButtonCCOn", rule ("controller_A_disabled", "", true, false, false, ""));
    section ("ButtonCCOff", rule ("controller_B_disabled", "", true, false, false, ""));

    // One flag governs both bank rows, while the program row has its own.
    property ("ButtonProgramChangeA:bankMSB_A", rule ("bankInvalid_A", "", true, false, false, ""));
    property ("ButtonProgramChangeA:bankLSB_A", rule ("bankInvalid_A", "", true, false, false, ""));
    property ("ButtonProgramChangeA:program_A", rule ("program_A_disabled", "", true, false, false, ""));
    property ("ButtonProgramChangeB:bankMSB_B", rule ("bankInvalid_B", "", true, false, false, ""));
    property ("ButtonProgramChangeB:bankLSB_B", rule ("bankInvalid_B", "", true, false, false, ""));
    property ("ButtonProgramChangeB:program_B", rule ("program_B_disabled", "", true, false, false, ""));

    section ("ButtonCV", rule ("disabled", "CVOutput", true, false, false, ""));
}
