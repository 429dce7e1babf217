#pragma once

// The reading half of ziku: BinSpanReader is a forward-only cursor over bytes
// it does not own, and deserialize reads one value by the same member lists,
// in the same order and with the same widths in which the writer wrote it.
//
// Every failure is a std::out_of_range thrown at the first byte that is
// missing; the error text of the returned Success always stays empty. A
// variant alternative beyond those the value type defines is passed over by
// its size and leaves the variant empty.

#include "model/ziku.h"

#include <algorithm>
#include <bit>
#include <span>
#include <stdexcept>
#include <utility>

namespace ziku
{
namespace texts
{
    inline constexpr const char* readOutOfRange = "BinReader out of range read";
    inline constexpr const char* skipOutOfRange = "BinReader skipHintAndValue out of range";
} // namespace texts

/** A read cursor over bytes that the caller keeps alive for the whole read.
    SizeT is the type of counts, indexes and size hints. */
template <typename Mode = forward_compatible_t, typename SizeT = std::uint32_t>
class BinSpanReader final
{
public:
    using size_type = SizeT;

    BinSpanReader (const std::uint8_t* firstByte, std::uint64_t numBytes) noexcept
        : bytes (firstByte)
        , available (numBytes)
    {
    }

    explicit BinSpanReader (std::span<const std::uint8_t> span) noexcept
        : BinSpanReader (span.data(), span.size())
    {
    }

    /** Reads a scalar of sizeof (T) little-endian bytes. A whole-byte bool is
        true for any byte other than 0. Throws std::out_of_range when the
        bytes run short. */
    template <concepts::arithmetic_or_enum T>
    Success read (T& value)
    {
        constexpr std::uint64_t width = sizeof (T);
        if (width > available - position)
            throw std::out_of_range (texts::readOutOfRange);

        std::uint64_t bits = 0;
        for (std::uint64_t i = 0; i < width; ++i)
            bits |= static_cast<std::uint64_t> (bytes[position + i]) << (8 * i);
        position += width;

        if constexpr (std::is_same_v<T, bool>)
            value = bits != 0;
        else if constexpr (std::is_enum_v<T>)
            value = static_cast<T> (static_cast<std::make_unsigned_t<std::underlying_type_t<T>>> (bits));
        else if constexpr (std::is_floating_point_v<T>)
        {
            using Bits = std::conditional_t<sizeof (T) == 4, std::uint32_t, std::uint64_t>;
            value = std::bit_cast<T> (static_cast<Bits> (bits));
        }
        else
            value = static_cast<T> (static_cast<std::make_unsigned_t<T>> (bits));

        return { nullptr, width };
    }

    /** Passes over a size hint and the value behind it; the count is the hint
        plus the hint's own bytes. */
    Success skipHintAndValue()
    {
        SizeT hint {};
        read (hint);
        if (static_cast<std::uint64_t> (hint) > available - position)
            throw std::out_of_range (texts::skipOutOfRange);
        position += hint;
        return { nullptr, static_cast<std::uint64_t> (hint) + sizeof (SizeT) };
    }

    std::uint64_t getPosition() const noexcept { return position; }
    std::uint64_t getSize() const noexcept { return available; }
    std::uint64_t getRemaining() const noexcept { return available - position; }

private:
    const std::uint8_t* bytes = nullptr;
    std::uint64_t available = 0;
    std::uint64_t position = 0;
};

/** The reader of the layout image: forward compatible, u32 counts, indexes
    and size hints. */
using DefaultBinSpanReader = BinSpanReader<forward_compatible_t, std::uint32_t>;

template <typename T, typename Reader>
Success deserialize (T& value, Reader& reader);

namespace detail
{
    template <typename T, typename Reader>
    Success deserializeCustom (T& value, Reader& reader);

    template <typename T>
    constexpr bool readsInPlace = concepts::arithmetic_or_enum<T> || std::is_same_v<T, std::monostate>;

    /** Reads alternative I when it is the index read from the image. */
    template <std::size_t I>
    struct AlternativeDeserializer
    {
        template <typename Variant, typename Reader>
        static bool tryRead (Variant& variant, Reader& reader, std::size_t index, Success& result)
        {
            if (index != I)
                return false;

            auto fresh = makeFresh<std::variant_alternative_t<I, Variant>>();
            result = deserialize (fresh, reader);
            if (variant.index() == I)
                std::get<I> (variant) = std::move (fresh);
            else
                variant.template emplace<I> (std::move (fresh));
            return true;
        }
    };

    template <typename Variant, typename Reader, std::size_t... I>
    Success deserializeChosenAlternative (Variant& variant, Reader& reader, std::size_t index, std::index_sequence<I...>)
    {
        Success result;
        static_cast<void> ((AlternativeDeserializer<I>::tryRead (variant, reader, index, result) || ...));
        return result;
    }

    /** Reads the alternative chosen by an index that has already been read;
        the index must be below the number of alternatives. */
    template <typename Variant, typename Reader>
    Success deserializeVariantLike (Variant& variant, Reader& reader, std::size_t index)
    {
        return deserializeChosenAlternative (variant, reader, index, std::make_index_sequence<std::variant_size_v<Variant>> {});
    }

    template <typename T, typename Reader>
    Success deserializeMember (T& record, Reader& reader, auto member)
    {
        using Entry = std::remove_cvref_t<decltype (member)>;
        if constexpr (IsMemberWrapper<Entry>::value)
        {
            std::uint8_t byte = 0;
            const auto result = reader.read (byte);
            Entry::set (record, byte);
            return result;
        }
        else
        {
            using Member = typename MemberPointerTraits<Entry>::member_type;
            if constexpr (readsInPlace<Member>)
                return deserialize (record.*member, reader);
            else
            {
                // Composite members are read into a fresh value and assigned
                // only once complete, so a failed read leaves them untouched.
                auto fresh = makeFresh<Member>();
                const auto result = deserialize (fresh, reader);
                record.*member = std::move (fresh);
                return result;
            }
        }
    }

    template <typename T, typename Reader, auto... Members>
    Success deserializeRegistered (T& record, Reader& reader, Register<Members...>)
    {
        Success result;
        ((result.count += deserializeMember (record, reader, Members).count), ...);
        return result;
    }

    /** Reads a registered record, member after member in registration
        order. */
    template <typename T, typename Reader>
    Success deserializeCustom (T& value, Reader& reader)
    {
        static_assert (concepts::custom_static_serializable<T>, "record has no registration");
        return deserializeRegistered (value, reader, typename Registration<T>::type {});
    }
} // namespace detail

/** Reads one value from the reader's position: scalar, std::byte, fixed
    array, sequence, variant or registered record. Throws std::out_of_range
    when the bytes run short. */
template <typename T, typename Reader>
Success deserialize (T& value, Reader& reader)
{
    using SizeT = typename Reader::size_type;

    if constexpr (std::is_same_v<T, std::monostate>)
        return {};
    else if constexpr (concepts::arithmetic_or_enum<T>)
        return reader.read (value);
    else if constexpr (concepts::fixed_array<T>)
    {
        Success result;
        for (auto& element : value)
            result.count += deserialize (element, reader).count;
        return result;
    }
    else if constexpr (concepts::sequence<T>)
    {
        using Element = typename T::value_type;
        constexpr auto minElementSize = detail::minImageSize<Element, SizeT>();
        static_assert (minElementSize > 0, "sequence elements must take at least one image byte");

        SizeT count {};
        auto result = reader.read (count);

        // The count is not checked against the bytes left: elements past the
        // end fail as short reads. Storage is reserved only for as many
        // elements as the remaining bytes could hold, so that a count the
        // image cannot back never turns into a large allocation.
        const auto reservable = std::min<std::uint64_t> (count, reader.getRemaining() / minElementSize);

        T elements;
        elements.reserve (static_cast<std::size_t> (reservable));
        for (SizeT i = 0; i < count; ++i)
        {
            elements.push_back (detail::makeFresh<Element>());
            result.count += deserialize (elements.back(), reader).count;
        }
        value = std::move (elements);
        return result;
    }
    else if constexpr (concepts::variant_like<T>)
    {
        SizeT index {};
        auto result = reader.read (index);

        if (static_cast<std::uint64_t> (index) < std::variant_size_v<T>)
        {
            // The hint must be there but plays no part: a known alternative is
            // read by its own member list.
            SizeT hint {};
            result.count += reader.read (hint).count;
            result.count += detail::deserializeVariantLike (value, reader, static_cast<std::size_t> (index)).count;
        }
        else
        {
            result.count += reader.skipHintAndValue().count;
            value.template emplace<0>();
        }
        return result;
    }
    else if constexpr (concepts::custom_static_serializable<T>)
        return detail::deserializeCustom (value, reader);
    else
        static_assert (detail::alwaysFalse<T>, "type has no image: register it with ziku::Registration");
}
} // namespace ziku
