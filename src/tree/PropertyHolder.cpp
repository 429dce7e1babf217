/*
 * Reduces text, floating-point and integer variants to one signed 64-bit number, which the numeric
 * descriptors then narrow and compare, so a value loaded from XML and one set in memory meet the
 * same range check. The text descriptor's numeric methods are inert, which lets a table mix both
 * kinds.
 */
#include "PropertyHolder.h"

#include <model/geometry.h>
#include <model/grid_element.h>
#include <model/keyboard.h>
#include <model/midi_attributes.h>
#include <model/non_visible_element.h>
#include <model/scale.h>

#include <cmath>
#include <limits>

// Every value type of the descriptors is compiled here once, so that a type
// the template cannot hold shows at once and not in a later schema version.
template class PropertyHolder<std::uint8_t>;
template class PropertyHolder<std::int8_t>;
template class PropertyHolder<std::uint16_t>;
template class PropertyHolder<std::int16_t>;
template class PropertyHolder<std::uint32_t>;
template class PropertyHolder<std::uint64_t>;
template class PropertyHolder<bool>;
template class OptionalPropertyHolder<bool>;
template class FieldRangePropertyHolder<std::uint8_t>;

template class PropertyHolder<data_structure::v1::AnimationEvent::Coloring>;
template class PropertyHolder<data_structure::v1::AnimationEvent::Shape>;
template class PropertyHolder<data_structure::v1::CC74Tune::Gesture>;
template class PropertyHolder<data_structure::v1::CCAttributesBase::Filter>;
template class PropertyHolder<data_structure::v1::CCAttributesBase::Tracking>;
template class PropertyHolder<data_structure::v1::Geometry::Orientation>;
template class PropertyHolder<data_structure::v1::GridElement::AbletonLaunchPadAttributes::Position>;
template class PropertyHolder<data_structure::v1::GridElement::AbletonLaunchPadAttributes::ZoomLevel>;
// NarrowsAsBoolean is specialised for this type, so a stored 2 reads as 1; the specialisation has
// to be visible before this instantiation.
template class PropertyHolder<data_structure::v1::Keyboard::MPEMasterChannel>;
template class PropertyHolder<data_structure::v1::Note::Root>;
template class PropertyHolder<data_structure::v1::PressureTune::Filter>;
template class PropertyHolder<data_structure::v1::Scale::Name>;
template class PropertyHolder<data_structure::v1::VibratoTune::Style>;
template class PropertyHolder<data_structure::v4::Arpeggiator::eRate>;
template class PropertyHolder<data_structure::v4::Arpeggiator::eStyle>;
template class PropertyHolder<data_structure::v4::Footswitch::eType>;
template class PropertyHolder<data_structure::v4::GlissandoTune::eTuneLocation>;
template class PropertyHolder<data_structure::v4::GridElement::ButtonAttributes::eType>;
template class PropertyHolder<data_structure::v5::PressureTune::Tracking>;
template class PropertyHolder<data_structure::v5::PressureTune::ePressureType>;

juce::int64 readPropertyAsInt64 (const juce::var& value) noexcept
{
    if (value.isString())
    {
        // The temporary string shares its reference-counted text with the variant, so the pointer
        // stays valid while value lives.
        auto text = value.toString().getCharPointer();

        while (juce::CharacterFunctions::isWhitespace (*text))
            ++text;

        // Only one minus sign is skipped and no plus sign, so "--5" and "+5" both read as 0.
        const bool negative = *text == '-';

        if (negative)
            ++text;

        std::uint64_t magnitude = 0;

        for (;;)
        {
            const auto c = *text;

            if (c < '0' || c > '9')
                break;

            // Unsigned arithmetic wraps instead of overflowing. "18446744073709551615" sets all 64
            // bits and returns as -1, which narrows back to the same unsigned 64-bit value.
            magnitude = magnitude * 10u + static_cast<std::uint64_t> (c - '0');
            ++text;
        }

        // Negating while unsigned covers the lowest value too: a magnitude of 2^63 has no positive
        // signed counterpart, yet gives the signed minimum here.
        return static_cast<juce::int64> (negative ? 0u - magnitude : magnitude);
    }

    if (value.isDouble())
    {
        const auto d = static_cast<double> (value);

        // NaN fails both comparisons below and would reach the final cast, which is undefined for
        // it.
        if (std::isnan (d))
            return 0;

        // The minimum, -2^63, is exact as a double, but the maximum is not and would round up to
        // 2^63. The upper test therefore uses the negated minimum with >=.
        constexpr auto lowest = static_cast<double> (std::numeric_limits<juce::int64>::min());

        if (d < lowest)
            return std::numeric_limits<juce::int64>::min();

        if (d >= -lowest)
            return std::numeric_limits<juce::int64>::max();

        // Now within range, the value is truncated towards zero: -2.9 becomes -2.
        return static_cast<juce::int64> (d);
    }

    return static_cast<juce::int64> (value);
}

// An empty name must not reach the Identifier constructor that takes text, because that one
// asserts on an empty string.
PropertyHolderString::PropertyHolderString (const juce::String& name, const juce::String& descriptionText)
    : identifier (name.isNotEmpty() ? juce::Identifier (name) : juce::Identifier())
    , description (descriptionText)
{
}

juce::String PropertyHolderString::getDescription() const { return description; }

bool PropertyHolderString::checkProperty (const juce::ValueTree& node) const
{
    // Presence is enough, so an empty text passes.
    return node.hasProperty (identifier);
}

const juce::Identifier& PropertyHolderString::getProperty() { return identifier; }

juce::int64 PropertyHolderString::getValueIntFromTree (const juce::ValueTree&) { return 0; }

void PropertyHolderString::setValueIntToTree (juce::ValueTree, const juce::int64&, juce::UndoManager*, bool) {}

juce::int64 PropertyHolderString::getMaxInt() { return 0; }

juce::int64 PropertyHolderString::getMinInt() { return 0; }

// Answering false makes limitToRange return before it writes, so a text property is never counted
// as changed.
bool PropertyHolderString::liesOutsideRange (const juce::ValueTree&) const { return false; }
