/*
 * Maps C++ types to the calls of a Writer and a Reader through specialisations of Serializer.
 * Wrappers and collections call the Serializer of what they hold, so a nested type such as a map
 * of vectors is resolved at compile time, one layer after another. The shared work sits in detail:
 * range-checked integers, map keys as text, and reading or writing whole containers and pointers.
 * Containers are built in a local object and moved into the target at the end, so an exception on
 * the way leaves the target as it was. Pointers and optionals pass their existing value down
 * instead, so what was stored there before an error remains.
 */
#pragma once
// How each supported value type reads and writes itself, for every format at once (see Writer/Reader).
//
// Reading follows Json.NET's populate rules: collections are replaced by what was read; optionals and
// pointers are emptied by null and otherwise filled in place (created when empty); null on a string sets
// "", on a number, bool, enum, date, time span or GUID it is a type error.

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Guid.h"
#include "engine/core/TimeSpan.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"

namespace wf::ser {

// Writes or reads any supported value (what converters call for the values they hold).
template <class T>
void Write(Writer& writer, const T& value) {
    // The primary Serializer template is only declared, so a type without a specialisation fails
    // here at compile time.
    Serializer<T>::Write(writer, value);
}
template <class T>
void Read(const Reader& reader, T& value) {
    Serializer<T>::Read(reader, value);
}

// A short, C#-like name of the type for tools ("int", "List<Reward>", "Dictionary<string,int>").
template <class T>
std::string TypeLabel() {
    // Label is optional for a Serializer; a specialisation without it still works and is shown as
    // "value".
    if constexpr (requires { Serializer<T>::Label(); })
        return Serializer<T>::Label();
    else
        return "value";
}

// Tests that the two calls are well formed, not that their bodies compile. A type without a
// specialisation makes the concept false instead of causing an error.
template <class T>
concept Serializable = requires(Writer& w, const Reader& r, const T& cv, T& v) {
    Serializer<T>::Write(w, cv);
    Serializer<T>::Read(r, v);
};

namespace detail {

// The label follows size and signedness, not the C++ name, so long is "int" where it has 4 bytes
// and "long" where it has 8.
template <class I>
constexpr std::string_view IntegerLabel() {
    constexpr bool s = std::is_signed_v<I>;
    switch (sizeof(I)) {
        case 1:
            return s ? "sbyte" : "byte";
        case 2:
            return s ? "short" : "ushort";
        case 4:
            return s ? "int" : "uint";
        default:
            return s ? "long" : "ulong";
    }
}

// The number as JSON text writes it; compiled once, so that every integer reader does not bring the whole
// JSON printer.
std::string JsonNumberText(double value);

// Being noreturn, this lets callers end a branch without a return value. Reading 300 into a
// std::uint8_t gives "value 300 does not fit in byte".
template <class I>
[[noreturn]] void ThrowDoesNotFit(std::string_view valueText) {
    throw TypeError("value " + std::string(valueText) + " does not fit in " + std::string(IntegerLabel<I>()));
}

// An integer of type I from an integer, or from a float that is integral (3.0), in range.
template <class I>
I ReadInteger(const Reader& reader) {
    using Limits = std::numeric_limits<I>;
    switch (reader.Kind()) {
        case ValueKind::Integer: {
            std::int64_t v = reader.GetInt64();
            if constexpr (std::is_signed_v<I>) {
                if (v >= static_cast<std::int64_t>(Limits::min()) &&
                    v <= static_cast<std::int64_t>(Limits::max()))
                    return static_cast<I>(v);
            } else {
                // The sign is tested first because the cast would turn -1 into the largest 64-bit
                // value, which a 64-bit target would then accept.
                if (v >= 0 && static_cast<std::uint64_t>(v) <= Limits::max()) return static_cast<I>(v);
            }
            ThrowDoesNotFit<I>(std::to_string(v));
        }
        case ValueKind::Unsigned: {
            std::uint64_t v = reader.GetUInt64();
            // Only the upper bound matters, since the value cannot be negative. The comparison is
            // made in 64 bits, before narrowing could drop high bits.
            if (v <= static_cast<std::uint64_t>(Limits::max())) return static_cast<I>(v);
            ThrowDoesNotFit<I>(std::to_string(v));
        }
        case ValueKind::Float: {
            double d = reader.GetDouble();
            // Infinity equals its own trunc, so it needs the isfinite test. Checking for a whole
            // number before the range means that 3.5 is reported as the wrong type, while 1e20 is
            // reported as not fitting.
            if (!std::isfinite(d) || std::trunc(d) != d) reader.ThrowExpected("integer");
            // [min, max + 1) as doubles, both exact powers of two.
            double upper = std::ldexp(1.0, Limits::digits);
            // For std::int8_t digits is 7, so the range is -128 up to but not including 128; for
            // std::uint8_t it is 0 up to but not including 256. The upper bound is exclusive
            // because the largest 64-bit integers have no exact double: they would round up to the
            // power of two, and a comparison with <= would let through a value whose cast is
            // undefined.
            double lower = std::is_signed_v<I> ? -upper : 0.0;
            if (d >= lower && d < upper) return static_cast<I>(d);
            ThrowDoesNotFit<I>(JsonNumberText(d));
        }
        default:
            reader.ThrowExpected("integer");
    }
}

// Map keys: the key text of a value, and the value of a key text.
template <class K>
struct KeyText;

template <>
struct KeyText<std::string> {
    // Returns a view of the key itself and leaves the buffer unused, so the result lives only as
    // long as the key.
    static std::string_view Format(const std::string& key, char*) { return key; }
    static std::string Parse(std::string_view text) { return std::string(text); }
    static std::string Label() { return "string"; }
};

template <class K>
requires(std::is_integral_v<K> && !std::is_same_v<K, bool>) struct KeyText<K> {
    // The buffer must hold at least 24 characters, as the one in WriteMap does; the longest 64-bit
    // integer takes 20, sign included. No terminating zero is written, so the length of the
    // returned view is what ends the text.
    static std::string_view Format(K key, char* buffer) {
        auto [end, ec] = std::to_chars(buffer, buffer + 24, key);
        return {buffer, static_cast<std::size_t>(end - buffer)};
    }
    static K Parse(std::string_view text) {
        K value{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Overflow is tested on its own first, so that "300" for a byte key is reported as not
        // fitting and not as malformed text.
        if (ec == std::errc::result_out_of_range) ThrowDoesNotFit<K>(text);
        // from_chars stops at the first character it cannot use, so the end must be compared too:
        // "12x" would otherwise read as 12. Leading blanks and a plus sign are refused, but
        // leading zeros pass, so "7" and "07" are the same key.
        if (ec != std::errc() || end != text.data() + text.size() || text.empty())
            throw TypeError("expected integer key, got '" + std::string(text) + "'");
        return value;
    }
    static std::string Label() { return std::string(IntegerLabel<K>()); }
};

// Enum keys are written by name where the enum has one (as Json.NET does), and read by name or number.
template <class E>
requires std::is_enum_v<E>
struct KeyText<E> {
    using U = std::underlying_type_t<E>;
    // The view points either at the stored name or into the buffer, so it has to be used before
    // the buffer is filled again. Whether the writer writes enums as names plays no part here.
    static std::string_view Format(E key, char* buffer) {
        if constexpr (NamedEnum<E>)
            if (auto name = EnumNames<E>().NameOf(key)) return *name;
        return KeyText<U>::Format(static_cast<U>(key), buffer);
    }
    static E Parse(std::string_view text) {
        if constexpr (NamedEnum<E>)
            if (auto value = EnumNames<E>().Parse(text)) return *value;
        // Text that is no known name may still be a number. It must fit the underlying type but
        // need not belong to a named value, so a newer or unnamed number survives a round trip.
        U number{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (ec != std::errc() || end != text.data() + text.size() || text.empty())
            throw TypeError("unknown " + Label() + " value '" + std::string(text) + "'");
        return static_cast<E>(number);
    }
    static std::string Label() {
        if constexpr (NamedEnum<E>)
            return std::string(EnumNames<E>().TypeName());
        else
            return "enum";
    }
};

// Fills any container that has emplace_back. Null skips the loop and leaves the result empty.
template <class C>
void ReadSequence(const Reader& reader, C& container) {
    using V = typename C::value_type;
    C fresh;
    if (!reader.IsNull()) {
        // Lists and deques have no reserve, so the call is compiled only for containers that offer
        // it.
        if constexpr (requires { fresh.reserve(std::size_t{}); }) fresh.reserve(reader.SizeHint());
        reader.ForEachElement([&](std::size_t, const Reader& element) {
            // std::vector<bool> hands out proxies, not real references, so its elements go through
            // a local bool.
            if constexpr (std::is_same_v<V, bool>) {
                bool value = false;
                Serializer<V>::Read(element, value);
                fresh.push_back(value);
            } else {
                // The element is created first and read in place, which avoids a move and starts
                // it from its default values: members missing in the document do not come from the
                // old element at that index.
                Serializer<V>::Read(element, fresh.emplace_back());
            }
        });
    }
    container = std::move(fresh);
}

// Sets come through here as well as sequences. Elements are written in iteration order, which for
// an unordered set is unspecified and may differ between equal sets.
template <class C>
void WriteSequence(Writer& writer, const C& container) {
    using V = typename C::value_type;
    writer.BeginArray();
    for (const auto& element : container) Serializer<V>::Write(writer, element);
    writer.EndArray();
}

template <class C>
void ReadSet(const Reader& reader, C& container) {
    using V = typename C::value_type;
    C fresh;
    if (!reader.IsNull()) {
        reader.ForEachElement([&](std::size_t, const Reader& element) {
            // Elements inside a set are const, so each value has to be complete before it is
            // inserted. A duplicate is dropped by insert without an error.
            V value{};
            Serializer<V>::Read(element, value);
            fresh.insert(std::move(value));
        });
    }
    container = std::move(fresh);
}

template <class C>
void ReadMap(const Reader& reader, C& container) {
    using K = typename C::key_type;
    using V = typename C::mapped_type;
    C fresh;
    if (!reader.IsNull()) {
        reader.ForEachMember([&](std::string_view keyText, const Reader& value) {
            auto [it, inserted] = fresh.try_emplace(KeyText<K>::Parse(keyText));
            // The same key can occur twice, as the same text or as "7" and "07" for an integer.
            // The value is reset first so that the last one wins whole, instead of being merged
            // into the members of the earlier one.
            if (!inserted) it->second = V{};
            Serializer<V>::Read(value, it->second);
        });
    }
    container = std::move(fresh);
}

template <class C>
void WriteMap(Writer& writer, const C& container) {
    using K = typename C::key_type;
    using V = typename C::mapped_type;
    writer.BeginObject();
    // One buffer serves all the keys. That works because the writer needs the key text only until
    // Key returns, before the next Format overwrites it.
    char buffer[24];
    for (const auto& [key, value] : container) {
        writer.Key(KeyText<K>::Format(key, buffer));
        Serializer<V>::Write(writer, value);
    }
    writer.EndObject();
}

// An existing object is kept and filled, so other owners of a shared_ptr see the new values, and
// members absent from the document keep theirs. The pointer is replaced only when it was null.
template <class P>
void ReadPointer(const Reader& reader, P& pointer) {
    using V = typename P::element_type;
    if (reader.IsNull()) {
        pointer.reset();
        return;
    }
    if (!pointer) {
        if constexpr (std::is_same_v<P, std::shared_ptr<V>>)
            pointer = std::make_shared<V>();
        else
            pointer = std::make_unique<V>();
    }
    Serializer<V>::Read(reader, *pointer);
}

template <class P>
void WritePointer(Writer& writer, const P& pointer) {
    // Only the pointee is written, with no trace of identity: two shared pointers to one object
    // give two separate values in the document.
    if (pointer)
        Serializer<typename P::element_type>::Write(writer, *pointer);
    else
        writer.Null();
}

// Keeps character types out of the integer Serializer. signed char and unsigned char are not
// listed, so std::int8_t and std::uint8_t, which are normally those types, are still numbers.
template <class T>
struct IsCharacter : std::bool_constant<std::is_same_v<T, char> || std::is_same_v<T, wchar_t> ||
                                        std::is_same_v<T, char8_t> || std::is_same_v<T, char16_t> ||
                                        std::is_same_v<T, char32_t>> {};

}  // namespace detail

// ---- scalars ----

template <>
struct Serializer<bool> {
    static void Write(Writer& writer, bool value) { writer.Bool(value); }
    static void Read(const Reader& reader, bool& value) { value = reader.GetBool(); }
    static std::string Label() { return "bool"; }
};

template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool> &&
         !detail::IsCharacter<I>::value) struct Serializer<I> {
    static void Write(Writer& writer, I value) {
        // Widens to 64 bits by signedness, so the upper half of the std::uint64_t range is written
        // without turning negative.
        if constexpr (std::is_signed_v<I>)
            writer.Int(value);
        else
            writer.UInt(value);
    }
    static void Read(const Reader& reader, I& value) { value = detail::ReadInteger<I>(reader); }
    static std::string Label() { return std::string(detail::IntegerLabel<I>()); }
};

template <>
struct Serializer<double> {
    static void Write(Writer& writer, double value) { writer.Double(value); }
    static void Read(const Reader& reader, double& value) { value = reader.GetDouble(); }
    static std::string Label() { return "double"; }
};

template <>
struct Serializer<float> {
    static void Write(Writer& writer, float value) { writer.Float(value); }
    static void Read(const Reader& reader, float& value) { value = reader.GetFloat(); }
    static std::string Label() { return "float"; }
};

template <>
struct Serializer<std::string> {
    static void Write(Writer& writer, const std::string& value) { writer.String(value); }
    static void Read(const Reader& reader, std::string& value) {
        if (reader.IsNull())
            value.clear();
        else
            value.assign(reader.GetString());
    }
    static std::string Label() { return "string"; }
};

// By number, or by name inside a member marked EnumAsName() when the enum has names (a value without a
// name is written as its number). Read from either; names ignore case.
template <class E>
requires std::is_enum_v<E>
struct Serializer<E> {
    using U = std::underlying_type_t<E>;
    static void Write(Writer& writer, E value) {
        if constexpr (NamedEnum<E>) {
            // A value without a name falls through to the number below, so no value is lost on
            // writing.
            if (writer.EnumsAsNames())
                if (auto name = EnumNames<E>().NameOf(value)) return writer.String(*name);
        }
        Serializer<U>::Write(writer, static_cast<U>(value));
    }
    static void Read(const Reader& reader, E& value) {
        // A string is accepted whether or not the member is marked EnumAsName, so documents stay
        // readable when that option changes. A number in quotes works as well, through KeyText.
        if (reader.Kind() == ValueKind::String) {
            value = detail::KeyText<E>::Parse(reader.GetString());
            return;
        }
        // The kind is checked here so that the message names the enum; ReadInteger alone would say
        // that an integer was expected.
        if (reader.Kind() != ValueKind::Integer && reader.Kind() != ValueKind::Unsigned &&
            reader.Kind() != ValueKind::Float)
            reader.ThrowExpected(Label());
        // Only the range of the underlying type is checked: a number matching no enumerator is
        // stored as it is.
        value = static_cast<E>(detail::ReadInteger<U>(reader));
    }
    static std::string Label() { return detail::KeyText<E>::Label(); }
};

template <>
struct Serializer<wf::DateTime> {
    static void Write(Writer& writer, const wf::DateTime& value) { writer.DateTime(value); }
    static void Read(const Reader& reader, wf::DateTime& value) { value = reader.GetDateTime(); }
    static std::string Label() { return "DateTime"; }
};

// The "c" text in every format.
template <>
struct Serializer<wf::TimeSpan> {
    static void Write(Writer& writer, const wf::TimeSpan& value) { writer.String(value.ToString()); }
    static void Read(const Reader& reader, wf::TimeSpan& value) {
        std::string_view text = reader.GetString();
        auto parsed = wf::TimeSpan::TryParse(text);
        // The target is assigned only after parsing succeeds, so bad text leaves the old value.
        // The message repeats the text to make the bad entry easy to find.
        if (!parsed) throw TypeError("expected time span, got string '" + std::string(text) + "'");
        value = *parsed;
    }
    static std::string Label() { return "TimeSpan"; }
};

// The "D" text in JSON, binary subtype 4 in BSON; reads either.
template <>
struct Serializer<wf::Guid> {
    static void Write(Writer& writer, const wf::Guid& value) { writer.Guid(value); }
    static void Read(const Reader& reader, wf::Guid& value) {
        if (reader.Kind() == ValueKind::Binary) {
            BinaryValue binary = reader.GetBinary();
            // Both subtypes are taken with the bytes in the order they stand, with no rearranging
            // for subtype 3. A wrong length is refused before the copy, which would otherwise
            // overrun the 16-byte array.
            if ((binary.subtype == 3 || binary.subtype == 4) && binary.bytes.size() == 16) {
                std::array<std::uint8_t, 16> bytes{};
                std::copy(binary.bytes.begin(), binary.bytes.end(), bytes.begin());
                value = wf::Guid(bytes);
                return;
            }
            reader.ThrowExpected("guid");
        }
        // Checked before GetString so that a number or null is reported as a missing guid and not
        // as a missing string.
        if (reader.Kind() != ValueKind::String) reader.ThrowExpected("guid");
        std::string_view text = reader.GetString();
        auto parsed = wf::Guid::TryParse(text);
        if (!parsed) throw TypeError("expected guid, got string '" + std::string(text) + "'");
        value = *parsed;
    }
    static std::string Label() { return "Guid"; }
};

template <>
struct Serializer<nlohmann::json> {
    static void Write(Writer& writer, const nlohmann::json& value) { writer.Json(value); }
    static void Read(const Reader& reader, nlohmann::json& value) { value = reader.ToJson(); }
    // IsNull is defined in this header only for types that can be null in memory: json, optional
    // and the two smart pointers.
    static bool IsNull(const nlohmann::json& value) { return value.is_null(); }
    static std::string Label() { return "json"; }
};

// ---- wrappers ----

template <class T>
struct Serializer<std::optional<T>> {
    static void Write(Writer& writer, const std::optional<T>& value) {
        if (value)
            Serializer<T>::Write(writer, *value);
        else
            writer.Null();
    }
    static void Read(const Reader& reader, std::optional<T>& value) {
        if (reader.IsNull()) {
            value.reset();
            return;
        }
        // An engaged optional is kept and filled, so for an optional Item a document with only
        // count leaves the stored id alone.
        if (!value) value.emplace();
        Serializer<T>::Read(reader, *value);
    }
    static bool IsNull(const std::optional<T>& value) { return !value; }
    static std::string Label() { return TypeLabel<T>() + "?"; }
};

template <class T>
struct Serializer<std::unique_ptr<T>> {
    static void Write(Writer& writer, const std::unique_ptr<T>& value) {
        detail::WritePointer(writer, value);
    }
    static void Read(const Reader& reader, std::unique_ptr<T>& value) { detail::ReadPointer(reader, value); }
    static bool IsNull(const std::unique_ptr<T>& value) { return !value; }
    // The label is that of the pointee, so a unique_ptr, a shared_ptr and a plain member look
    // alike in tools; only optional adds a "?".
    static std::string Label() { return TypeLabel<T>(); }
};

template <class T>
struct Serializer<std::shared_ptr<T>> {
    static void Write(Writer& writer, const std::shared_ptr<T>& value) {
        detail::WritePointer(writer, value);
    }
    static void Read(const Reader& reader, std::shared_ptr<T>& value) { detail::ReadPointer(reader, value); }
    static bool IsNull(const std::shared_ptr<T>& value) { return !value; }
    static std::string Label() { return TypeLabel<T>(); }
};

// ---- collections (always replaced when read; null reads as empty) ----

template <class T, class A>
struct Serializer<std::vector<T, A>> {
    static void Write(Writer& writer, const std::vector<T, A>& value) {
        detail::WriteSequence(writer, value);
    }
    static void Read(const Reader& reader, std::vector<T, A>& value) { detail::ReadSequence(reader, value); }
    static std::string Label() { return "List<" + TypeLabel<T>() + ">"; }
};

template <class T, class A>
struct Serializer<std::list<T, A>> {
    static void Write(Writer& writer, const std::list<T, A>& value) { detail::WriteSequence(writer, value); }
    static void Read(const Reader& reader, std::list<T, A>& value) { detail::ReadSequence(reader, value); }
    static std::string Label() { return "LinkedList<" + TypeLabel<T>() + ">"; }
};

template <class T, class A>
struct Serializer<std::deque<T, A>> {
    static void Write(Writer& writer, const std::deque<T, A>& value) { detail::WriteSequence(writer, value); }
    static void Read(const Reader& reader, std::deque<T, A>& value) { detail::ReadSequence(reader, value); }
    static std::string Label() { return "Queue<" + TypeLabel<T>() + ">"; }
};

// Elements past the array's size are an error; missing ones are default values.
template <class T, std::size_t N>
struct Serializer<std::array<T, N>> {
    static void Write(Writer& writer, const std::array<T, N>& value) { detail::WriteSequence(writer, value); }
    static void Read(const Reader& reader, std::array<T, N>& value) {
        // The braces give untouched slots their default value. Reading [1, 2] into three ints
        // yields 1, 2, 0 even if the third was 9 before, and null yields all defaults.
        std::array<T, N> fresh{};
        if (!reader.IsNull()) {
            reader.ForEachElement([&](std::size_t index, const Reader& element) {
                // Has to come before fresh[index], which does no bounds check. A fourth element
                // for an array of three throws, and the target keeps all its old values.
                if (index >= N) throw TypeError("expected at most " + std::to_string(N) + " elements");
                Serializer<T>::Read(element, fresh[index]);
            });
        }
        value = std::move(fresh);
    }
    static std::string Label() { return TypeLabel<T>() + "[" + std::to_string(N) + "]"; }
};

template <class T, class C, class A>
struct Serializer<std::set<T, C, A>> {
    static void Write(Writer& writer, const std::set<T, C, A>& value) {
        detail::WriteSequence(writer, value);
    }
    static void Read(const Reader& reader, std::set<T, C, A>& value) { detail::ReadSet(reader, value); }
    static std::string Label() { return "SortedSet<" + TypeLabel<T>() + ">"; }
};

template <class T, class H, class E, class A>
struct Serializer<std::unordered_set<T, H, E, A>> {
    static void Write(Writer& writer, const std::unordered_set<T, H, E, A>& value) {
        detail::WriteSequence(writer, value);
    }
    static void Read(const Reader& reader, std::unordered_set<T, H, E, A>& value) {
        detail::ReadSet(reader, value);
    }
    static std::string Label() { return "HashSet<" + TypeLabel<T>() + ">"; }
};

// Maps are JSON objects: keys are strings, integers or enums, written as text.
template <class K, class V, class C, class A>
struct Serializer<std::map<K, V, C, A>> {
    static void Write(Writer& writer, const std::map<K, V, C, A>& value) { detail::WriteMap(writer, value); }
    static void Read(const Reader& reader, std::map<K, V, C, A>& value) { detail::ReadMap(reader, value); }
    static std::string Label() {
        // The key label comes from KeyText and not from TypeLabel, because a key type needs
        // KeyText to be usable at all. A map from int to string shows as
        // "SortedDictionary<int,string>".
        return "SortedDictionary<" + detail::KeyText<K>::Label() + "," + TypeLabel<V>() + ">";
    }
};

template <class K, class V, class H, class E, class A>
struct Serializer<std::unordered_map<K, V, H, E, A>> {
    static void Write(Writer& writer, const std::unordered_map<K, V, H, E, A>& value) {
        detail::WriteMap(writer, value);
    }
    static void Read(const Reader& reader, std::unordered_map<K, V, H, E, A>& value) {
        detail::ReadMap(reader, value);
    }
    static std::string Label() {
        return "Dictionary<" + detail::KeyText<K>::Label() + "," + TypeLabel<V>() + ">";
    }
};

}  // namespace wf::ser
