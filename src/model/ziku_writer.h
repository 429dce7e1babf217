#pragma once

// The writing half of ziku: BinWriter appends the little-endian image of a
// value to a byte buffer it owns; BinProbe walks the value the same way and
// only counts bytes. The writer probes each variant value just before writing
// it, so that the value's byte count can stand in front of it.

#include "model/ziku.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

namespace ziku
{
namespace texts
{
    inline constexpr const char* variantIndexTooLarge = "Variant index is too large to be serialized";
    inline constexpr const char* variantInvalidState = "Variant cannot be serialized because it is in invalid state";
} // namespace texts

template <typename T, typename Out>
Success serialize (const T& value, Out& out);

namespace detail
{
    template <typename T, typename Out>
    Success serializeCustom (const T& value, Out& out);

    /** The value's bytes as the unsigned integer of its width. */
    template <concepts::arithmetic_or_enum T>
    constexpr auto toUnsignedBits (T value) noexcept
    {
        if constexpr (std::is_same_v<T, bool>)
            return static_cast<std::uint8_t> (value ? 1 : 0);
        else if constexpr (std::is_enum_v<T>)
            return static_cast<std::make_unsigned_t<std::underlying_type_t<T>>> (value);
        else if constexpr (std::is_floating_point_v<T>)
        {
            static_assert (sizeof (T) == 4 || sizeof (T) == 8);
            using Bits = std::conditional_t<sizeof (T) == 4, std::uint32_t, std::uint64_t>;
            return std::bit_cast<Bits> (value);
        }
        else
            return static_cast<std::make_unsigned_t<T>> (value);
    }

    /** The two checks that come before a variant is written or probed. */
    template <typename SizeT, typename Variant>
    constexpr const char* checkVariant (const Variant& variant) noexcept
    {
        const auto index = variant.index();
        if (index > static_cast<std::size_t> (std::numeric_limits<SizeT>::max()))
            return texts::variantIndexTooLarge;
        if (index >= std::variant_size_v<Variant>)
            return texts::variantInvalidState;
        return nullptr;
    }

    /** Writes (or probes) whichever alternative the variant holds; the empty
        alternative writes nothing and counts 0. */
    template <typename Variant, typename Out>
    Success serializeVariantValue (const Variant& variant, Out& out)
    {
        if (variant.valueless_by_exception())
            return { texts::variantInvalidState, 0 };
        return std::visit ([&out] (const auto& alternative)
                           { return serialize (alternative, out); },
                           variant);
    }

    /** Stores the image of a scalar at out: least significant byte first,
        whatever the byte order of the machine. */
    template <concepts::arithmetic_or_enum T>
    inline void storeScalar (std::uint8_t* out, T value) noexcept
    {
        auto bits = toUnsignedBits (value);
        for (std::size_t i = 0; i < sizeof (bits); ++i)
        {
            out[i] = static_cast<std::uint8_t> (bits & 0xFFu);
            if constexpr (sizeof (bits) > 1)
                bits = static_cast<decltype (bits)> (bits >> 8);
        }
    }

    template <typename T>
    std::uint8_t* storeFixed (const T& value, std::uint8_t* out) noexcept;

    template <typename Record, auto Member>
    std::uint8_t* storeFixedMember (const Record& record, std::uint8_t* out) noexcept
    {
        using Entry = std::remove_cvref_t<decltype (Member)>;
        if constexpr (IsMemberWrapper<Entry>::value)
        {
            *out = Entry::get (record);
            return out + 1;
        }
        else
            return storeFixed (record.*Member, out);
    }

    template <typename Record, auto... Members>
    std::uint8_t* storeFixedRecord (const Record& record, std::uint8_t* out, Register<Members...>) noexcept
    {
        ((out = storeFixedMember<Record, Members> (record, out)), ...);
        return out;
    }

    /** Stores the whole image of a value whose image has a fixed size (no
        sequence and no variant inside) at out, member by member as the
        registrations list them, and returns the byte after it. The record's
        own memory is never copied: its layout on this machine plays no
        part. */
    template <typename T>
    std::uint8_t* storeFixed (const T& value, std::uint8_t* out) noexcept
    {
        static_assert (fixedImageSize<T>().has_value(), "only fixed-size values are stored flat");

        if constexpr (std::is_same_v<T, std::monostate>)
            return out;
        else if constexpr (concepts::arithmetic_or_enum<T>)
        {
            storeScalar (out, value);
            return out + sizeof (T);
        }
        else if constexpr (concepts::fixed_array<T>)
        {
            for (const auto& element : value)
                out = storeFixed (element, out);
            return out;
        }
        else
            return storeFixedRecord (value, out, typename Registration<T>::type {});
    }

    /** The writer's buffer: the image grows at its end. The vector is kept
        larger than the image, so that appending a value costs no call;
        buffer() hands out the image alone. */
    class BinWriterBase
    {
    public:
        /** Appends a scalar, least significant byte first. */
        template <concepts::arithmetic_or_enum T>
        Success write (T value)
        {
            storeScalar (extend (sizeof (T)), value);
            return { nullptr, sizeof (T) };
        }

        /** Appends n bytes for the caller to fill and returns the first. */
        std::uint8_t* extend (std::size_t n)
        {
            if (static_cast<std::size_t> (limit - next) < n)
                resizeFor (n, 2 * bytes.size());
            auto* start = next;
            next += n;
            return start;
        }

        /** Makes room for n more bytes, so that appending them does not move
            the buffer. */
        void reserve (std::size_t n)
        {
            if (static_cast<std::size_t> (limit - next) < n)
                resizeFor (n, 0);
        }

        /** The image written so far. */
        const std::vector<std::uint8_t>& buffer() const
        {
            resizeTo (size());
            return bytes;
        }

        const std::uint8_t* data() const noexcept { return bytes.data(); }
        std::size_t size() const noexcept { return static_cast<std::size_t> (next - bytes.data()); }

    private:
        /** Room for n more bytes, and at least atLeast bytes in all. */
        void resizeFor (std::size_t n, std::size_t atLeast) { resizeTo (std::max ({ size() + n, atLeast, std::size_t { 256 } })); }

        void resizeTo (std::size_t total) const
        {
            const auto used = size();
            bytes.resize (total);
            next = bytes.data() + used;
            limit = bytes.data() + bytes.size();
        }

        // The image is bytes[0, next); the vector's bytes up to limit are
        // room for what comes next.
        mutable std::vector<std::uint8_t> bytes;
        mutable std::uint8_t* next = nullptr;
        mutable std::uint8_t* limit = nullptr;
    };

    template <typename Mode, typename SizeT, typename Probe, typename Derived>
    class BinWriterInterface;

    /** Variant writing in the forward-compatible mode: index, size of the
        value (found with the probe), value. */
    template <typename SizeT, typename Probe, typename Derived>
    class BinWriterInterface<forward_compatible_t, SizeT, Probe, Derived>
    {
    public:
        /** Writes the size of the variant's value as SizeT, then the value.
            A probe failure is returned and nothing is written. */
        template <typename Variant>
        Success writeSkippable (const Variant& variant)
        {
            if (const auto* error = checkVariant<SizeT> (variant))
                return { error, 0 };

            return std::visit ([this] (const auto& alternative)
                               { return this->writeSized (alternative); },
                               variant);
        }

    private:
        /** The size of a variant's value as SizeT, then the value. A value of
            fixed size is stored in one step, its size known beforehand;
            another is probed first. */
        template <typename T>
        Success writeSized (const T& value)
        {
            auto& self = static_cast<Derived&> (*this);

            if constexpr (constexpr auto fixed = fixedImageSize<T>(); fixed.has_value())
            {
                auto* out = self.extend (sizeof (SizeT) + *fixed);
                storeScalar (out, static_cast<SizeT> (*fixed));
                storeFixed (value, out + sizeof (SizeT));
                return { nullptr, sizeof (SizeT) + *fixed };
            }
            else
            {
                Probe probe;
                const auto probed = serialize (value, probe);
                if (! probed)
                    return { probed.error, 0 };

                self.reserve (sizeof (SizeT) + static_cast<std::size_t> (probed.count));
                auto result = self.write (static_cast<SizeT> (probed.count));
                const auto written = serialize (value, self);
                result.count += written.count;
                result.error = written.error;
                return result;
            }
        }

    public:
        /** Writes the variant's index as SizeT, then the value as
            writeSkippable does. */
        template <typename Variant>
        Success writeVariant (const Variant& variant)
        {
            if (const auto* error = checkVariant<SizeT> (variant))
                return { error, 0 };

            auto& self = static_cast<Derived&> (*this);
            auto result = self.write (static_cast<SizeT> (variant.index()));
            const auto rest = writeSkippable (variant);
            result.count += rest.count;
            result.error = rest.error;
            return result;
        }
    };
} // namespace detail

/** The size probe: the writer's walk without a buffer. Fixed-size records
    count their constant size without being walked. Stateless. */
template <typename Mode, typename SizeT>
class BinProbe final
{
public:
    static constexpr bool isProbe = true;
    using size_type = SizeT;

    template <concepts::arithmetic_or_enum T>
    Success write (T) const noexcept
    {
        return { nullptr, sizeof (T) };
    }

    template <typename Variant>
    Success writeSkippable (const Variant& variant)
    {
        if (const auto* error = detail::checkVariant<SizeT> (variant))
            return { error, 0 };
        auto result = detail::serializeVariantValue (variant, *this);
        result.count += sizeof (SizeT);
        return result;
    }

    template <typename Variant>
    Success writeVariant (const Variant& variant)
    {
        if (const auto* error = detail::checkVariant<SizeT> (variant))
            return { error, 0 };
        auto result = writeSkippable (variant);
        result.count += sizeof (SizeT);
        return result;
    }
};

/** The image writer. Writing only appends; a failed step leaves in the
    buffer whatever was written before it. The last template argument takes
    no part and stays void. */
template <typename Mode, typename SizeT, typename Probe, typename Unused = void>
class BinWriter final : public detail::BinWriterBase
    , public detail::BinWriterInterface<Mode, SizeT, Probe, BinWriter<Mode, SizeT, Probe, Unused>>
{
public:
    static constexpr bool isProbe = false;
    using size_type = SizeT;
};

/** The writer and probe of the layout image: forward compatible, u32 counts,
    indexes and sizes. */
using DefaultBinProbe = BinProbe<forward_compatible_t, unsigned int>;
using DefaultBinWriter = BinWriter<forward_compatible_t, unsigned int, DefaultBinProbe, void>;

namespace detail
{
    template <typename Out>
    constexpr bool isProbe = std::remove_cvref_t<Out>::isProbe;

    template <typename T, typename Out>
    Success serializeMember (const T& record, Out& out, auto member)
    {
        using Entry = std::remove_cvref_t<decltype (member)>;
        if constexpr (IsMemberWrapper<Entry>::value)
            return out.write (Entry::get (record));
        else
            return serialize (record.*member, out);
    }

    /** Writes the first member of the remaining list, then the rest; stops at
        the first error with the count so far. */
    template <typename T, typename Out, auto First, auto... Rest>
    Success serializeOneCustom (const T& record, Out& out)
    {
        auto result = serializeMember (record, out, First);
        if constexpr (sizeof...(Rest) > 0)
        {
            if (! result)
                return result;
            const auto rest = serializeOneCustom<T, Out, Rest...> (record, out);
            result.count += rest.count;
            result.error = rest.error;
        }
        return result;
    }

    template <typename T, typename Out, auto... Members>
    Success serializeRegistered (const T& record, Out& out, Register<Members...>)
    {
        if constexpr (sizeof...(Members) == 0)
            return {};
        else
            return serializeOneCustom<T, Out, Members...> (record, out);
    }

    /** Writes a registered record, member after member in registration
        order. */
    template <typename T, typename Out>
    Success serializeCustom (const T& value, Out& out)
    {
        static_assert (concepts::custom_static_serializable<T>, "record has no registration");

        constexpr auto fixed = fixedImageSize<T>();
        if constexpr (fixed.has_value())
        {
            if constexpr (! isProbe<Out>)
                storeFixed (value, out.extend (*fixed));
            return { nullptr, *fixed };
        }
        else
            return serializeRegistered (value, out, typename Registration<T>::type {});
    }
} // namespace detail

/** Writes one value at the end of the writer's buffer (or, given a probe,
    counts its bytes): scalar, std::byte, fixed array, sequence, variant or
    registered record. */
template <typename T, typename Out>
Success serialize (const T& value, Out& out)
{
    using SizeT = typename Out::size_type;

    if constexpr (std::is_same_v<T, std::monostate>)
        return {};
    else if constexpr (concepts::arithmetic_or_enum<T>)
        return out.write (value);
    else if constexpr (concepts::fixed_array<T>)
    {
        if constexpr (constexpr auto fixed = detail::fixedImageSize<T>(); fixed.has_value())
        {
            if constexpr (! detail::isProbe<Out>)
                detail::storeFixed (value, out.extend (*fixed));
            return { nullptr, *fixed };
        }

        Success result;
        for (const auto& element : value)
        {
            const auto step = serialize (element, out);
            result.count += step.count;
            if (! step)
                return { step.error, result.count };
        }
        return result;
    }
    else if constexpr (concepts::sequence<T>)
    {
        auto result = out.write (static_cast<SizeT> (value.size()));

        if constexpr (constexpr auto fixed = detail::fixedImageSize<typename T::value_type>(); fixed.has_value())
        {
            const auto total = static_cast<std::size_t> (value.size() * *fixed);
            if constexpr (! detail::isProbe<Out>)
            {
                auto* at = out.extend (total);
                for (const auto& element : value)
                    at = detail::storeFixed (element, at);
            }
            result.count += total;
            return result;
        }

        for (const auto& element : value)
        {
            const auto step = serialize (element, out);
            result.count += step.count;
            if (! step)
                return { step.error, result.count };
        }
        return result;
    }
    else if constexpr (concepts::variant_like<T>)
        return out.writeVariant (value);
    else if constexpr (concepts::custom_static_serializable<T>)
        return detail::serializeCustom (value, out);
    else
        static_assert (detail::alwaysFalse<T>, "type has no image: register it with ziku::Registration");
}
} // namespace ziku
