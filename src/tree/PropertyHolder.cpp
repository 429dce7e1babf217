#include "PropertyHolder.h"

#include <cmath>
#include <limits>

juce::int64 readPropertyAsInt64 (const juce::var& value) noexcept
{
    if (value.isString())
    {
        auto text = value.toString().getCharPointer();

        while (juce::CharacterFunctions::isWhitespace (*text))
            ++text;

        const bool negative = *text == '-';

        if (negative)
            ++text;

        std::uint64_t magnitude = 0;

        for (;;)
        {
            const auto c = *text;

            if (c < '0' || c > '9')
                break;

            magnitude = magnitude * 10u + static_cast<std::uint64_t> (c - '0');
            ++text;
        }

        return static_cast<juce::int64> (negative ? 0u - magnitude : magnitude);
    }

    if (value.isDouble())
    {
        const auto d = static_cast<double> (value);

        if (std::isnan (d))
            return 0;

        constexpr auto lowest = static_cast<double> (std::numeric_limits<juce::int64>::min());

        if (d < lowest)
            return std::numeric_limits<juce::int64>::min();

        if (d >= -lowest)
            return std::numeric_limits<juce::int64>::max();

        return static_cast<juce::int64> (d);
    }

    return static_cast<juce::int64> (value);
}

PropertyHolderString::PropertyHolderString (const juce::String& name, const juce::String& descriptionText)
    : identifier (name.isNotEmpty() ? juce::Identifier (name) : juce::Identifier())
    , description (descriptionText)
{
}

juce::String PropertyHolderString::getDescription() const { return description; }

bool PropertyHolderString::checkProperty (const juce::ValueTree& node) const
{
    return node.hasProperty (identifier);
}

const juce::Identifier& PropertyHolderString::getProperty() { return identifier; }

juce::int64 PropertyHolderString::getValueIntFromTree (const juce::ValueTree&) { return 0; }

void PropertyHolderString::setValueIntToTree (juce::ValueTree, const juce::int64&, juce::UndoManager*, bool) {}

juce::int64 PropertyHolderString::getMaxInt() { return 0; }

juce::int64 PropertyHolderString::getMinInt() { return 0; }
