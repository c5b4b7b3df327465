#pragma once
// Copying a described value member by member into another, with the outcome of writing the first out and
// reading the document back into the second (what cloning a scene object did, through a JSON document):
//
//   - a member the writer leaves out (OmitDefault, OmitNull) keeps the target's value, and a member without
//     a setter is skipped, as reading skips it;
//   - members are applied in the order a JSON object gives its keys back (sorted), so setters with side
//     effects run in the same order as when read;
//   - a value is assigned directly when its round trip cannot change it (numbers, text, enums, the math
//     types, vectors and optionals of those, nested described values); any other value (a converter's, a
//     non-finite number, a map, an asset pointer, ...) is written to a small JSON DOM and read back, so it
//     still gets exactly what the document gave it;
//   - a failure reads as it would from the document: the key path is prepended, and a required member the
//     writer left out is reported missing.
//
// A Serializer may offer `static bool Copy(const T& from, T& to, CopyContext&)`: true when it copied,
// false (leaving `to` alone) to have the value take the round trip instead.

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/serialization/Describe.h"
#include "engine/serialization/Errors.h"
#include "engine/serialization/JsonReader.h"
#include "engine/serialization/JsonWriter.h"
#include "engine/serialization/Serializer.h"
#include "engine/serialization/SerializerFwd.h"

namespace wf::ser {

template <class T>
void CopyDescribed(const T& from, T& to, CopyContext& context);

namespace detail {

template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};

// Whether the type is written through the member description (not a Serializer of its own).
template <class T>
constexpr bool kMemberwise = requires {
    Serializer<T>::kMemberwise;
}
&&!Access::kOutOfLine<T>;

// Values whose writing never gives null, so that an optional holding one reads back as holding it.
template <class T>
constexpr bool kNeverNull =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> || kMemberwise<T>;

// An optional whose value, when there is one, is never written as null.
template <class T>
struct IsOptionalOfNeverNull : std::false_type {};
template <class T>
struct IsOptionalOfNeverNull<std::optional<T>> : std::bool_constant<kNeverNull<T>> {};

template <class Write, class Read>
void RoundTrip(CopyContext& context, bool enumsAsNames, Write&& write, Read&& read) {
    JsonDomWriter writer(context.WriteSide());
    writer.SetEnumsAsNames(enumsAsNames);
    write(static_cast<Writer&>(writer));
    const JsonReader reader(writer.Result(), context.ReadSide());
    read(static_cast<const Reader&>(reader));
}

template <class V>
void CopyValue(const V& from, V& to, CopyContext& context, bool enumsAsNames) {
    if constexpr (requires { Serializer<V>::Copy(from, to, context); }) {
        if (Serializer<V>::Copy(from, to, context)) return;
    } else if constexpr (std::is_same_v<V, bool> || std::is_enum_v<V> || std::is_same_v<V, std::string> ||
                         (std::is_integral_v<V> && !IsCharacter<V>::value)) {
        to = from;
        return;
    } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
        // A non-finite number is written as text; it reads back the same, but through the text.
        if (std::isfinite(from)) {
            to = from;
            return;
        }
    } else if constexpr (kMemberwise<V>) {
        CopyDescribed(from, to, context);
        return;
    } else if constexpr (IsStdVector<V>::value) {
        // Read as a fresh sequence of default values, each populated, then assigned.
        V fresh;
        fresh.reserve(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) {
            try {
                if constexpr (std::is_same_v<typename V::value_type, bool>) {
                    fresh.push_back(from[i]);
                } else {
                    auto& element = fresh.emplace_back();
                    CopyValue(from[i], element, context, enumsAsNames);
                }
            } catch (ReadError& e) {
                e.PrependIndex(i);
                throw;
            }
        }
        to = std::move(fresh);
        return;
    } else if constexpr (IsOptionalOfNeverNull<V>::value) {
        if (!from) {
            to.reset();
        } else {
            if (!to) to.emplace();
            CopyValue(*from, *to, context, enumsAsNames);
        }
        return;
    }
    RoundTrip(
        context, enumsAsNames, [&](Writer& writer) { Serializer<V>::Write(writer, from); },
        [&](const Reader& reader) { Serializer<V>::Read(reader, to); });
}

template <class M>
void CopyMemberValue(const M& member, const typename M::Value& from, typename M::Value& to,
                     CopyContext& context) {
    if constexpr (std::is_void_v<typename M::ConverterType>) {
        CopyValue(from, to, context, member.flags.enumAsName);
    } else {
        RoundTrip(
            context, member.flags.enumAsName, [&](Writer& writer) { WriteMemberValue(member, writer, from); },
            [&](const Reader& reader) { ReadMemberValue(member, reader, to); });
    }
}

// Copies one member as writing then reading it would; false when the writer would leave it out.
template <class M>
bool CopyMember(const M& member, const typename M::OwnerType& from, typename M::OwnerType& to,
                CopyContext& context) {
    using V = typename M::Value;
    decltype(auto) value = member.access.Get(from);
    if constexpr (requires { Serializer<V>::IsNull(std::declval<const V&>()); })
        if (member.flags.omitNull && Serializer<V>::IsNull(value)) return false;
    if constexpr (M::kDefault != DefaultSource::None)
        if (member.flags.omitDefault && member.defaultValue && value == *member.defaultValue) return false;
    if constexpr (M::Accessor::kSettable) {
        try {
            if constexpr (M::kReplace) {
                V fresh{};
                CopyMemberValue(member, value, fresh, context);
                member.access.Assign(to, std::move(fresh));
            } else {
                member.access.Update(to, [&](V& target) { CopyMemberValue(member, value, target, context); });
            }
        } catch (ReadError& e) {
            e.PrependKey(member.key);
            throw;
        }
    }
    return true;
}

// The order a described type's members are read from a document that holds them all: by key.
template <class T>
struct MemberCopier {
    using D = Description<T>;
    using Members = typename D::Members;
    using CopyFn = bool (*)(const Members&, const T&, T&, CopyContext&);

    template <std::size_t I>
    static bool CopyAt(const Members& members, const T& from, T& to, CopyContext& context) {
        return CopyMember(MemberAt<I>(members), from, to, context);
    }
    template <std::size_t... I>
    static constexpr std::array<CopyFn, D::kCount> MakeCopiers(std::index_sequence<I...>) {
        return {&CopyAt<I>...};
    }
    static constexpr std::array<CopyFn, D::kCount> kCopiers =
        MakeCopiers(std::make_index_sequence<D::kCount>{});

    static const std::array<std::size_t, D::kCount>& KeyOrder() {
        static const std::array<std::size_t, D::kCount> order = [] {
            std::array<std::string_view, D::kCount> keys{};
            std::size_t index = 0;
            D::Get().ForEach([&](const auto& member) { keys[index++] = member.key; });
            std::array<std::size_t, D::kCount> indices{};
            for (std::size_t i = 0; i < D::kCount; ++i) indices[i] = i;
            std::sort(indices.begin(), indices.end(),
                      [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
            return indices;
        }();
        return order;
    }

    static void Copy(const T& from, T& to, CopyContext& context) {
        const D& description = D::Get();
        std::bitset<D::kCount == 0 ? 1 : D::kCount> written;
        for (std::size_t index : KeyOrder())
            if (kCopiers[index](description.MemberList(), from, to, context)) written.set(index);
        // As reading a document without a required member's key reports it, the first in member order.
        std::size_t index = 0;
        description.ForEach([&](const auto& member) {
            if (member.flags.required && !written.test(index)) {
                MissingKeyError error("required key is missing");
                error.PrependKey(member.key);
                throw error;
            }
            ++index;
        });
    }
};

}  // namespace detail

// Copies a described type's members from one value into another (see the top of this file).
template <class T>
void CopyDescribed(const T& from, T& to, CopyContext& context) {
    if constexpr (detail::kMemberwise<T>)
        detail::MemberCopier<T>::Copy(from, to, context);
    else
        detail::RoundTrip(
            context, false, [&](Writer& writer) { Serializer<T>::Write(writer, from); },
            [&](const Reader& reader) { Serializer<T>::Read(reader, to); });
}

}  // namespace wf::ser
