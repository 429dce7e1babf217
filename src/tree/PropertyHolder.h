#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <model/keyboard.h>

#include <cstdint>
#include <type_traits>

/** Reads a value-tree property as a signed 64-bit integer.

    Integers and booleans convert as the variant converts them. Text (every
    property of a tree loaded from XML) is read by its leading decimal integer:
    leading white space and one minus sign are allowed, digits accumulate modulo
    2^64, and text that does not start with a number reads as 0. A missing
    property reads as 0. Unlike the plain variant conversion this never overflows
    a signed integer, so hostile text such as "-9223372036854775808" or a huge
    floating-point value gives a defined result.
*/
juce::int64 readPropertyAsInt64 (const juce::var& value) noexcept;

/** A typed property descriptor: the identifier under which a node holds a
    property, its allowed range and a description.

    Numeric descriptors read a property as a 64-bit integer, narrow it to their
    value type and compare it with their range; they write by narrowing first and
    clamping second, and store the result as a 64-bit integer value. Descriptors
    never throw and never report errors: a write through an invalid node changes
    nothing, an absent property reads as 0.
*/
class PropertyHolderBase
{
public:
    virtual ~PropertyHolderBase() = default;

    /** A human-readable name of the property. */
    virtual juce::String getDescription() const = 0;

    /** True when the node carries the property and its value lies in range. */
    virtual bool checkProperty (const juce::ValueTree& node) const = 0;

    /** The property's identifier in a node. */
    virtual const juce::Identifier& getProperty() = 0;

    /** The property's value narrowed to the value type and widened back; 0 when
        the property is absent. */
    virtual juce::int64 getValueIntFromTree (const juce::ValueTree& node) = 0;

    /** Narrows the value to the value type, clamps it into range and stores it,
        recording the change in the undo manager when one is given. The flag is
        not read. */
    virtual void setValueIntToTree (juce::ValueTree node, const juce::int64& value, juce::UndoManager* undoManager, bool flag) = 0;

    virtual juce::int64 getMaxInt() = 0;
    virtual juce::int64 getMinInt() = 0;

    /** True when the node carries the property and its value, read as
        getValueIntFromTree reads it, lies outside the range. Always false for
        a text descriptor. */
    virtual bool liesOutsideRange (const juce::ValueTree& node) const = 0;

    /** Brings a value that lies outside the range to the nearer end of it,
        without an undo manager; true when the node changed. */
    bool limitToRange (juce::ValueTree node)
    {
        if (! liesOutsideRange (node))
            return false;

        setValueIntToTree (node, getValueIntFromTree (node), nullptr, false);
        return true;
    }
};

namespace property_holder_detail
{
template <typename T>
struct StoredType
{
    using type = T;
};

template <typename T>
requires std::is_enum_v<T>
struct StoredType<T>
{
    using type = std::underlying_type_t<T>;
};

/** The integer (or boolean) type in which a value of T is held and compared. */
template <typename T>
using Stored = typename StoredType<T>::type;

template <typename T>
constexpr bool isSupportedValueType = std::is_integral_v<Stored<T>> && sizeof (Stored<T>) <= 8;

/** True for value types whose values are 0 and 1 only and that take any
    non-zero number as 1: bool, and the enumerations specialised below. */
template <typename T>
struct NarrowsAsBoolean : std::bool_constant<std::is_same_v<Stored<T>, bool>>
{
};

/** The MPE master channel is a two-valued enumeration that the tree treats as
    a boolean, whatever integer type the data model holds it in. */
template <>
struct NarrowsAsBoolean<data_structure::v1::Keyboard::MPEMasterChannel> : std::true_type
{
};

/** Low bits of the value, two's complement for signed types; for booleans
    (and enumerations held as booleans) any non-zero value is true. */
template <typename T>
constexpr T narrow (juce::int64 value) noexcept
{
    using S = Stored<T>;

    if constexpr (NarrowsAsBoolean<T>::value)
        return static_cast<T> (static_cast<S> (value != 0 ? 1 : 0));
    else
        return static_cast<T> (static_cast<S> (value));
}

/** Zero- or sign-extension by the stored type; a 64-bit unsigned value is
    taken as signed, so values above the signed maximum come back negative. */
template <typename T>
constexpr juce::int64 widen (T value) noexcept
{
    return static_cast<juce::int64> (static_cast<Stored<T>> (value));
}

template <typename T>
constexpr bool isLess (T a, T b) noexcept
{
    return static_cast<Stored<T>> (a) < static_cast<Stored<T>> (b);
}
} // namespace property_holder_detail

/** Descriptor of a numeric, boolean or enumerated property of value type T. */
template <typename T>
class PropertyHolder : public PropertyHolderBase
{
    static_assert (property_holder_detail::isSupportedValueType<T>, "PropertyHolder needs an integer, boolean or enumeration type");

public:
    using ValueType = T;

    /** An empty name leaves the identifier null. */
    PropertyHolder (const juce::String& name, const T& minimum, const T& maximum, const juce::String& descriptionText)
        : identifier (name.isNotEmpty() ? juce::Identifier (name) : juce::Identifier())
        , minValue (minimum)
        , maxValue (maximum)
        , description (descriptionText)
    {
    }

    PropertyHolder (const PropertyHolder&) = default;
    ~PropertyHolder() override = default;

    juce::String getDescription() const override { return description; }

    bool checkProperty (const juce::ValueTree& node) const override
    {
        if (! node.hasProperty (identifier))
            return false;

        const auto value = read (node);
        return ! property_holder_detail::isLess (value, minValue) && ! property_holder_detail::isLess (maxValue, value);
    }

    const juce::Identifier& getProperty() override { return identifier; }

    juce::int64 getValueIntFromTree (const juce::ValueTree& node) override
    {
        return property_holder_detail::widen (read (node));
    }

    void setValueIntToTree (juce::ValueTree node, const juce::int64& value, juce::UndoManager* undoManager, bool flag) override
    {
        setToTree (node, property_holder_detail::narrow<T> (value), undoManager, flag);
    }

    juce::int64 getMaxInt() override { return property_holder_detail::widen (maxValue); }
    juce::int64 getMinInt() override { return property_holder_detail::widen (minValue); }

    bool liesOutsideRange (const juce::ValueTree& node) const override
    {
        if (! node.hasProperty (identifier))
            return false;

        const auto value = read (node);
        return property_holder_detail::isLess (value, minValue) || property_holder_detail::isLess (maxValue, value);
    }

    /** Clamps a value of the value type into range and stores it. The flag is
        not read. */
    void setToTree (juce::ValueTree node, const T& value, juce::UndoManager* undoManager, bool /*flag*/)
    {
        if (! node.isValid() || identifier.isNull())
            return;

        auto clamped = value;

        if (property_holder_detail::isLess (clamped, minValue))
            clamped = minValue;

        if (property_holder_detail::isLess (maxValue, clamped))
            clamped = maxValue;

        node.setProperty (identifier, juce::var (property_holder_detail::widen (clamped)), undoManager);
    }

    T getMinValue() const noexcept { return minValue; }
    T getMaxValue() const noexcept { return maxValue; }

protected:
    T read (const juce::ValueTree& node) const noexcept
    {
        return property_holder_detail::narrow<T> (readPropertyAsInt64 (node.getProperty (identifier)));
    }

    juce::Identifier identifier;
    T minValue;
    T maxValue;
    juce::String description;
};

/** Descriptor of a text property. Validation only requires presence; numeric
    reads give 0 and numeric writes change nothing. Text is read and written
    directly under getProperty(). */
class PropertyHolderString : public PropertyHolderBase
{
public:
    PropertyHolderString (const juce::String& name, const juce::String& descriptionText);
    PropertyHolderString (const PropertyHolderString&) = default;
    ~PropertyHolderString() override = default;

    juce::String getDescription() const override;
    bool checkProperty (const juce::ValueTree& node) const override;
    const juce::Identifier& getProperty() override;
    juce::int64 getValueIntFromTree (const juce::ValueTree& node) override;
    void setValueIntToTree (juce::ValueTree node, const juce::int64& value, juce::UndoManager* undoManager, bool flag) override;
    juce::int64 getMaxInt() override;
    juce::int64 getMinInt() override;
    bool liesOutsideRange (const juce::ValueTree& node) const override;

protected:
    juce::Identifier identifier;
    juce::String description;
};

/** A descriptor of a property whose record field holds fewer values than the
    files of its schema may carry: the controller's field keeps the range
    (minimum to maximum), while files were written with anything in the wider
    accepted range.

    Validation accepts the accepted range, so such a file still opens; all
    else keeps to the range: the settings rows offer it, writes clamp into it,
    and limitToRange brings a value read from a file into it, to the nearer
    end rather than to whatever its low bits would be. */
template <typename T>
class FieldRangePropertyHolder : public PropertyHolder<T>
{
public:
    FieldRangePropertyHolder (const juce::String& name, const T& minimum, const T& maximum, const T& acceptedMinimum, const T& acceptedMaximum, const juce::String& descriptionText)
        : PropertyHolder<T> (name, minimum, maximum, descriptionText)
        , acceptedMin (acceptedMinimum)
        , acceptedMax (acceptedMaximum)
    {
    }

    FieldRangePropertyHolder (const FieldRangePropertyHolder&) = default;
    ~FieldRangePropertyHolder() override = default;

    bool checkProperty (const juce::ValueTree& node) const override
    {
        if (! node.hasProperty (this->identifier))
            return false;

        const auto value = this->read (node);
        return ! property_holder_detail::isLess (value, acceptedMin) && ! property_holder_detail::isLess (acceptedMax, value);
    }

    T getAcceptedMinValue() const noexcept { return acceptedMin; }
    T getAcceptedMaxValue() const noexcept { return acceptedMax; }

private:
    T acceptedMin;
    T acceptedMax;
};

/** A descriptor whose property may be absent: validation accepts a node without
    it, and readers take the default value in its place. Numeric reads of an
    absent property still give 0, as for every descriptor. */
template <typename T>
class OptionalPropertyHolder : public PropertyHolder<T>
{
public:
    OptionalPropertyHolder (const juce::String& name, const T& minimum, const T& maximum, const juce::String& descriptionText, const T& defaultVal)
        : PropertyHolder<T> (name, minimum, maximum, descriptionText)
        , defaultValue (defaultVal)
    {
    }

    OptionalPropertyHolder (const OptionalPropertyHolder&) = default;
    ~OptionalPropertyHolder() override = default;

    bool checkProperty (const juce::ValueTree& node) const override
    {
        if (! node.hasProperty (this->identifier))
            return true;

        return PropertyHolder<T>::checkProperty (node);
    }

    T getDefaultValue() const noexcept { return defaultValue; }

    /** The stored value narrowed to the value type when the property is present,
        the default value when it is absent. */
    T getValueOrDefault (const juce::ValueTree& node) const noexcept
    {
        return node.hasProperty (this->identifier) ? this->read (node) : defaultValue;
    }

protected:
    T defaultValue;
};
