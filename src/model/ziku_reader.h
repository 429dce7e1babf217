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

namespace detail
{
    /** The scalar whose little-endian image starts at in. A whole-byte bool
        is true for any byte other than 0. */
    template <concepts::arithmetic_or_enum T>
    inline T loadScalar (const std::uint8_t* in) noexcept
    {
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < sizeof (T); ++i)
            bits |= static_cast<std::uint64_t> (in[i]) << (8 * i);

        if constexpr (std::is_same_v<T, bool>)
            return bits != 0;
        else if constexpr (std::is_enum_v<T>)
            return static_cast<T> (static_cast<std::make_unsigned_t<std::underlying_type_t<T>>> (bits));
        else if constexpr (std::is_floating_point_v<T>)
        {
            using Bits = std::conditional_t<sizeof (T) == 4, std::uint32_t, std::uint64_t>;
            return std::bit_cast<T> (static_cast<Bits> (bits));
        }
        else
            return static_cast<T> (static_cast<std::make_unsigned_t<T>> (bits));
    }
} // namespace detail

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
        value = detail::loadScalar<T> (take (sizeof (T)));
        return { nullptr, sizeof (T) };
    }

    /** Moves past the next n bytes and returns the first of them. Throws
        std::out_of_range when fewer than n are left. */
    const std::uint8_t* take (std::uint64_t n)
    {
        if (n > available - position)
            throwShortRead();
        const auto* first = bytes + position;
        position += n;
        return first;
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
    [[noreturn]] static void throwShortRead() { throw std::out_of_range (texts::readOutOfRange); }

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

    template <typename T, typename Reader>
    Success readFresh (T& value, Reader& reader);

    template <typename T>
    constexpr bool readsInPlace = concepts::arithmetic_or_enum<T> || std::is_same_v<T, std::monostate>;

    template <typename T>
    constexpr bool hasMake = requires
    {
        Registration<T>::make();
    };

    /** Converts to a fresh T, so that emplacing it builds the fresh value
        in its place rather than moving it there. */
    template <typename T>
    struct MadeFresh
    {
        operator T() const { return makeFresh<T>(); }
    };

    /** A member whose type makes its fresh value itself may start otherwise
        in a fresh record: give it that value before it is read in place. */
    template <typename Member>
    void startFresh (Member& member)
    {
        if constexpr (hasMake<Member>)
            member = Registration<Member>::make();
    }

    template <typename T>
    const std::uint8_t* loadFixed (T& value, const std::uint8_t* in);

    template <typename Record, auto Member>
    const std::uint8_t* loadFixedMember (Record& record, const std::uint8_t* in)
    {
        using Entry = std::remove_cvref_t<decltype (Member)>;
        if constexpr (IsMemberWrapper<Entry>::value)
        {
            Entry::set (record, *in);
            return in + 1;
        }
        else
        {
            startFresh (record.*Member);
            return loadFixed (record.*Member, in);
        }
    }

    template <typename Record, auto... Members>
    const std::uint8_t* loadFixedRecord (Record& record, const std::uint8_t* in, Register<Members...>)
    {
        ((in = loadFixedMember<Record, Members> (record, in)), ...);
        return in;
    }

    /** Reads a value whose image has a fixed size from bytes known to be
        present, member by member as the registrations list them, and
        returns the byte after it. */
    template <typename T>
    const std::uint8_t* loadFixed (T& value, const std::uint8_t* in)
    {
        if constexpr (std::is_same_v<T, std::monostate>)
            return in;
        else if constexpr (concepts::arithmetic_or_enum<T>)
        {
            value = loadScalar<T> (in);
            return in + sizeof (T);
        }
        else if constexpr (concepts::fixed_array<T>)
        {
            for (auto& element : value)
                in = loadFixed (element, in);
            return in;
        }
        else
            return loadFixedRecord (value, in, typename Registration<T>::type {});
    }

    /** Reads alternative I when it is the index read from the image. */
    template <std::size_t I>
    struct AlternativeDeserializer
    {
        /** Reads into a fresh value and assigns it to the variant once
            complete, so that a failed read leaves the variant untouched. */
        template <typename Variant, typename Reader>
        static Success read (Variant& variant, Reader& reader)
        {
            auto fresh = makeFresh<std::variant_alternative_t<I, Variant>>();
            const auto result = readFresh (fresh, reader);
            if (variant.index() == I)
                std::get<I> (variant) = std::move (fresh);
            else
                variant.template emplace<I> (std::move (fresh));
            return result;
        }

        /** Makes the variant hold a fresh alternative I and reads it there. */
        template <typename Variant, typename Reader>
        static Success readInPlace (Variant& variant, Reader& reader)
        {
            using Alternative = std::variant_alternative_t<I, Variant>;
            return readFresh (variant.template emplace<I> (MadeFresh<Alternative> {}), reader);
        }
    };

    /** Reads the alternative of the given index, through a table of one
        reader per alternative. */
    template <bool inPlace, typename Variant, typename Reader, std::size_t... I>
    Success deserializeChosenAlternative (Variant& variant, Reader& reader, std::size_t index, std::index_sequence<I...>)
    {
        using Read = Success (*) (Variant&, Reader&);
        static constexpr Read readers[] { (inPlace ? &AlternativeDeserializer<I>::template readInPlace<Variant, Reader>
                                                   : &AlternativeDeserializer<I>::template read<Variant, Reader>) ... };
        return readers[index](variant, reader);
    }

    /** Reads the alternative chosen by an index that has already been read;
        the index must be below the number of alternatives. */
    template <typename Variant, typename Reader>
    Success deserializeVariantLike (Variant& variant, Reader& reader, std::size_t index)
    {
        return deserializeChosenAlternative<false> (variant, reader, index, std::make_index_sequence<std::variant_size_v<Variant>> {});
    }

    /** Reads a variant: the index, then the hint and a known alternative by
        its own member list, or an unknown alternative passed over by its
        hint, which leaves the variant empty. */
    template <bool inPlace, typename Variant, typename Reader>
    Success readVariant (Variant& value, Reader& reader)
    {
        typename Reader::size_type index {};
        auto result = reader.read (index);

        if (static_cast<std::uint64_t> (index) < std::variant_size_v<Variant>)
        {
            // The hint must be there but plays no part: a known alternative is
            // read by its own member list.
            reader.take (sizeof (typename Reader::size_type));
            result.count += sizeof (typename Reader::size_type);
            const auto chosen = static_cast<std::size_t> (index);
            if constexpr (inPlace)
                result.count += deserializeChosenAlternative<true> (value, reader, chosen, std::make_index_sequence<std::variant_size_v<Variant>> {}).count;
            else
                result.count += deserializeVariantLike (value, reader, chosen).count;
        }
        else
        {
            result.count += reader.skipHintAndValue().count;
            value.template emplace<0>();
        }
        return result;
    }

    /** Reads a sequence into an empty vector. */
    template <typename T, typename Reader>
    Success readSequence (T& elements, Reader& reader)
    {
        using Element = typename T::value_type;
        constexpr auto minElementSize = minImageSize<Element, typename Reader::size_type>();
        static_assert (minElementSize > 0, "sequence elements must take at least one image byte");

        typename Reader::size_type count {};
        auto result = reader.read (count);

        auto append = [&elements]() -> Element&
        { return elements.emplace_back (MadeFresh<Element> {}); };

        if constexpr (constexpr auto fixed = fixedImageSize<Element>(); fixed.has_value())
        {
            // All elements are present or the read fails at once: the
            // elements read so far are discarded with the vector anyway.
            const auto total = static_cast<std::uint64_t> (count) * *fixed;
            const auto* in = reader.take (total);
            elements.reserve (count);
            for (std::uint64_t i = 0; i < count; ++i)
                in = loadFixed (append(), in);
            result.count += total;
        }
        else
        {
            // The count is not checked against the bytes left: elements past
            // the end fail as short reads. Storage is reserved only for as
            // many elements as the remaining bytes could hold, so that a
            // count the image cannot back never turns into a large
            // allocation.
            elements.reserve (static_cast<std::size_t> (std::min<std::uint64_t> (count, reader.getRemaining() / minElementSize)));
            for (std::uint64_t i = 0; i < count; ++i)
                result.count += readFresh (append(), reader).count;
        }
        return result;
    }

    template <typename T, typename Reader, auto... Members>
    Success readFreshRegistered (T& record, Reader& reader, Register<Members...>)
    {
        Success result;
        auto readMember = [&] (auto member)
        {
            using Entry = std::remove_cvref_t<decltype (member)>;
            if constexpr (IsMemberWrapper<Entry>::value)
            {
                Entry::set (record, *reader.take (1));
                result.count += 1;
            }
            else
            {
                startFresh (record.*member);
                result.count += readFresh (record.*member, reader).count;
            }
        };
        (readMember (Members), ...);
        return result;
    }

    /** Reads a value that is in the state of a freshly made one, in place:
        nothing is built aside and moved. A failed read leaves it partly
        read, so it is only used inside values that a failure discards. */
    template <typename T, typename Reader>
    Success readFresh (T& value, Reader& reader)
    {
        if constexpr (constexpr auto fixed = fixedImageSize<T>(); fixed.has_value())
        {
            loadFixed (value, reader.take (*fixed));
            return { nullptr, *fixed };
        }
        else if constexpr (concepts::fixed_array<T>)
        {
            Success result;
            for (auto& element : value)
                result.count += readFresh (element, reader).count;
            return result;
        }
        else if constexpr (concepts::sequence<T>)
            return readSequence (value, reader);
        else if constexpr (concepts::variant_like<T>)
            return readVariant<true> (value, reader);
        else if constexpr (concepts::custom_static_serializable<T>)
            return readFreshRegistered (value, reader, typename Registration<T>::type {});
        else
            static_assert (alwaysFalse<T>, "type has no image: register it with ziku::Registration");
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
                const auto result = readFresh (fresh, reader);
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
        order: scalars and bit-fields straight into the record, every other
        member into a fresh value that is assigned once its read is
        complete. */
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
        // Replaces the content only once every element has been read.
        T elements;
        const auto result = detail::readSequence (elements, reader);
        value = std::move (elements);
        return result;
    }
    else if constexpr (concepts::variant_like<T>)
        return detail::readVariant<false> (value, reader);
    else if constexpr (concepts::custom_static_serializable<T>)
        return detail::deserializeCustom (value, reader);
    else
        static_assert (detail::alwaysFalse<T>, "type has no image: register it with ziku::Registration");
}
} // namespace ziku
