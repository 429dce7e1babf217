#pragma once

// ziku: the compact binary serialiser of the layout image.
//
// A record takes part in an image only through its registration: a
// specialisation of ziku::Registration<Record> whose member `type` is a
// ziku::Register listing the record's members in image order. A plain member
// is listed by its member pointer; a bit-field member, which has no member
// pointer, is listed as a ziku::detail::MemberWrapper with a name, a getter and
// a setter, and takes one image byte of its own.
//
// The writer and size probe live in ziku_writer.h, the reader in
// ziku_reader.h. Everything here is shared by both.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace ziku
{
/** Mode tag: every variant value is preceded by its size, so that a reader
    that does not know an alternative can pass over it. */
struct forward_compatible_t
{
    explicit forward_compatible_t() = default;
};

/** The result of every step of the writer, the size probe and the reader.

    `error` is a static text, null when the step succeeded; `count` is the
    number of bytes the step wrote, would write (probe) or consumed (reader).
    A step made of steps adds their counts and stops at the first error,
    returning that same text. */
struct Success
{
    const char* error = nullptr;
    std::uint64_t count = 0;

    constexpr bool ok() const noexcept { return error == nullptr; }
    constexpr explicit operator bool() const noexcept { return ok(); }
};

/** A fixed-capacity text usable as a template argument; N counts the
    characters and the terminator, so "octaveFixed" gives CStr<12>. */
template <std::size_t N>
struct CStr
{
    static_assert (N >= 1 && N <= 129, "a member name holds at most 128 characters");

    constexpr CStr (const char (&text)[N]) noexcept
    {
        for (std::size_t i = 0; i < N; ++i)
            chars[i] = text[i];
    }

    constexpr const char* c_str() const noexcept { return chars; }
    static constexpr std::size_t length = N;

    char chars[N] {};
};

/** Points a record type at its registration; specialise it with a member
    `using type = ziku::Register<...>`. A specialisation may also provide
    `static Record make()` for records that have no default constructor; the
    reader builds the fresh values it reads into with it. */
template <typename Record>
struct Registration
{
};

namespace detail
{
    struct RegisterBase
    {
    };

    /** A bit-field member: Getter (const Record&) yields the field's value,
        already shifted down to its low bits; Setter (Record&, std::uint8_t)
        stores a value read from the image. */
    template <typename Record, CStr Name, auto Getter, auto Setter>
    struct MemberWrapper
    {
        using record_type = Record;
        static constexpr auto name = Name;

        static std::uint8_t get (const Record& record) noexcept { return static_cast<std::uint8_t> (Getter (record)); }
        static void set (Record& record, std::uint8_t value) noexcept { Setter (record, value); }
    };

    template <typename T, typename = void>
    struct HasRegistration : std::false_type
    {
    };

    template <typename T>
    struct HasRegistration<T, std::void_t<typename Registration<T>::type>>
        : std::bool_constant<std::is_base_of_v<RegisterBase, typename Registration<T>::type>>
    {
    };

    template <typename T>
    struct IsMemberWrapper : std::false_type
    {
    };

    template <typename Record, CStr Name, auto Getter, auto Setter>
    struct IsMemberWrapper<MemberWrapper<Record, Name, Getter, Setter>> : std::true_type
    {
    };

    template <typename T>
    struct MemberPointerTraits
    {
    };

    template <typename Record, typename Member>
    struct MemberPointerTraits<Member Record::*>
    {
        using member_type = Member;
    };

    template <typename T>
    struct IsStdArray : std::false_type
    {
    };

    template <typename T, std::size_t N>
    struct IsStdArray<std::array<T, N>> : std::true_type
    {
    };

    template <typename T>
    struct IsVector : std::false_type
    {
    };

    template <typename T, typename Alloc>
    struct IsVector<std::vector<T, Alloc>> : std::true_type
    {
    };

    template <typename T>
    struct IsVariant : std::false_type
    {
    };

    template <typename... Ts>
    struct IsVariant<std::variant<Ts...>> : std::true_type
    {
    };
} // namespace detail

/** The member list of a record, in image order: member pointers and
    MemberWrapper objects. */
template <auto... Members>
struct Register : detail::RegisterBase
{
    static constexpr std::size_t size = sizeof...(Members);
};

namespace concepts
{
    /** The scalar kinds written as their own width (std::byte is an enum). */
    template <typename T>
    concept arithmetic_or_enum = std::is_arithmetic_v<T> || std::is_enum_v<T>;

    template <typename T>
    concept custom_static_serializable = detail::HasRegistration<T>::value;

    template <typename T>
    concept fixed_array = detail::IsStdArray<T>::value;

    template <typename T>
    concept sequence = detail::IsVector<T>::value;

    template <typename T>
    concept variant_like = detail::IsVariant<T>::value;
} // namespace concepts

namespace detail
{
    template <typename T>
    constexpr bool alwaysFalse = false;

    /** A fresh value of T, as the reader fills it. */
    template <typename T>
    T makeFresh()
    {
        if constexpr (requires { Registration<T>::make(); })
            return Registration<T>::make();
        else
            return T {};
    }

    template <typename Record, auto Member>
    constexpr std::optional<std::uint64_t> fixedMemberSize();

    template <typename T>
    constexpr std::optional<std::uint64_t> fixedImageSize();

    template <typename Record, auto... Members>
    constexpr std::optional<std::uint64_t> fixedRecordSize (Register<Members...>)
    {
        if constexpr ((fixedMemberSize<Record, Members>().has_value() && ...))
            return (std::uint64_t { 0 } + ... + *fixedMemberSize<Record, Members>());
        else
            return std::nullopt;
    }

    /** The byte count of T's image when it does not depend on the value (no
        sequence and no variant inside), else nullopt. */
    template <typename T>
    constexpr std::optional<std::uint64_t> fixedImageSize()
    {
        if constexpr (std::is_same_v<T, std::monostate>)
            return 0;
        else if constexpr (concepts::arithmetic_or_enum<T>)
            return sizeof (T);
        else if constexpr (concepts::fixed_array<T>)
        {
            constexpr auto element = fixedImageSize<typename T::value_type>();
            if constexpr (element.has_value())
                return *element * std::tuple_size_v<T>;
            else
                return std::nullopt;
        }
        else if constexpr (concepts::sequence<T> || concepts::variant_like<T>)
            return std::nullopt;
        else if constexpr (concepts::custom_static_serializable<T>)
            return fixedRecordSize<T> (typename Registration<T>::type {});
        else
            static_assert (alwaysFalse<T>, "type has no image: register it with ziku::Registration");
    }

    template <typename Record, auto Member>
    constexpr std::optional<std::uint64_t> fixedMemberSize()
    {
        if constexpr (IsMemberWrapper<std::remove_cvref_t<decltype (Member)>>::value)
            return 1;
        else
            return fixedImageSize<typename MemberPointerTraits<std::remove_cvref_t<decltype (Member)>>::member_type>();
    }

    template <typename Record, auto Member, typename SizeT>
    constexpr std::uint64_t minMemberSize();

    template <typename Record, typename SizeT, auto... Members>
    constexpr std::uint64_t minRecordSize (Register<Members...>)
    {
        return (std::uint64_t { 0 } + ... + minMemberSize<Record, Members, SizeT>());
    }

    /** The fewest bytes an image of T can take (empty sequences, empty
        alternatives), SizeT being the type of counts, indexes and sizes. */
    template <typename T, typename SizeT>
    constexpr std::uint64_t minImageSize()
    {
        if constexpr (std::is_same_v<T, std::monostate>)
            return 0;
        else if constexpr (concepts::arithmetic_or_enum<T>)
            return sizeof (T);
        else if constexpr (concepts::fixed_array<T>)
            return minImageSize<typename T::value_type, SizeT>() * std::tuple_size_v<T>;
        else if constexpr (concepts::sequence<T>)
            return sizeof (SizeT);
        else if constexpr (concepts::variant_like<T>)
            return 2 * sizeof (SizeT);
        else if constexpr (concepts::custom_static_serializable<T>)
            return minRecordSize<T, SizeT> (typename Registration<T>::type {});
        else
            static_assert (alwaysFalse<T>, "type has no image: register it with ziku::Registration");
    }

    template <typename Record, auto Member, typename SizeT>
    constexpr std::uint64_t minMemberSize()
    {
        if constexpr (IsMemberWrapper<std::remove_cvref_t<decltype (Member)>>::value)
            return 1;
        else
            return minImageSize<typename MemberPointerTraits<std::remove_cvref_t<decltype (Member)>>::member_type, SizeT>();
    }
} // namespace detail
} // namespace ziku

/** Declares the getter and setter of bit-field `field` of `Record` as static
    functions get_<field> and set_<field> of the enclosing struct. The setter
    stores the value through the field's own type, so the field keeps the low
    bits of its width. */
#define ZIKU_BITFIELD_ACCESSORS(Record, field)                                     \
    static std::uint8_t get_##field (const Record& record) noexcept                \
    {                                                                              \
        return static_cast<std::uint8_t> (record.field);                           \
    }                                                                              \
    static void set_##field (Record& record, std::uint8_t value) noexcept          \
    {                                                                              \
        record.field = static_cast<std::remove_cvref_t<decltype (record.field)>> ( \
            value);                                                                \
    }

/** The MemberWrapper entry of bit-field `field`, whose accessors were declared
    with ZIKU_BITFIELD_ACCESSORS in struct `Accessors`. */
#define ZIKU_BITFIELD(Record, Accessors, field) \
    ziku::detail::MemberWrapper<Record, ziku::CStr { #field }, &Accessors::get_##field, &Accessors::set_##field> {}
