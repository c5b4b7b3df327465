#pragma once
// The member description of a serialized type: its members listed once, beside them, each with its key
// and options. Every format (JSON text and DOM, BSON, the overlay, the member visitor) is driven from it.
//
//   class Reward {
//   public:
//       int Amount() const { return _amount; }
//       void SetAmount(int value) { _amount = value; }
//   private:
//       int _amount = 0;
//       std::string _type;
//       wf::DateTime _until;
//       WF_SERIALIZABLE(Reward,
//           WF_PROPERTY("amount", Amount, SetAmount),
//           WF_MEMBER("type", _type, wf::ser::OmitDefault()),
//           WF_MEMBER("until", _until, wf::ser::Alias("endDate")))
//   };
//   struct Chest : Reward {
//       int Tier = 1;
//       WF_SERIALIZABLE_DERIVED(Chest, Reward, WF_MEMBER("tier", Tier))   // Reward's members come first
//   };
//
// Member options:
//   OmitDefault()       not written while equal to a default-constructed owner's value
//   OmitDefault(v)      not written while equal to v
//   OmitNull()          not written while null (empty optional, null pointer, JSON null)
//   Alias("a", ...)     further keys accepted when reading, never written
//   EnumAsName()        enums inside the value are written by name (by number otherwise); reading takes both
//   Converter<C>()      C::Write(Writer&, const T&) and C::Read(const Reader&, T&) replace the built-in ones
//   Reuse() / Replace() a present value is populated in place (the default) / a fresh value is read,
//                       then assigned
//   Required()          reading an object without the key is an error
//
// Keys are matched exactly first, then ignoring ASCII case (as Json.NET does).

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/serialization/Enum.h"
#include "engine/serialization/Reader.h"
#include "engine/serialization/SerializerFwd.h"
#include "engine/serialization/Writer.h"

namespace wf::ser {

class MemberRef;

// How a member's key is matched when a type's members are read one key at a time: keys are matched
// exactly first, then ignoring ASCII case.
enum class KeyMatch : std::uint8_t { Exact, IgnoreCase };

// Lets the description reach private members of the types that declare one.
struct Access {
    template <class T>
    static constexpr bool kDescribed = requires {
        typename T::WfSelf;
    };
    // Declared with WF_SERIALIZABLE_OUT_OF_LINE or WF_SERIALIZABLE_GROUPS: the member list is compiled in
    // one source file and every other file goes through the functions below.
    template <class T>
    static constexpr bool kOutOfLine = requires {
        T::kWfOutOfLine;
    };
    // The member list, made by the lambda the type's WfMembers returns.
    template <class T>
    static auto Members() {
        return T::WfMembers()();
    }
    template <class T>
    static constexpr std::string_view TypeName() {
        return T::WfTypeName();
    }

    template <class T>
    static void Write(Writer& writer, const T& object) {
        T::WfWrite(writer, object);
    }
    template <class T>
    static void Read(const Reader& reader, T& object) {
        T::WfRead(reader, object);
    }
    template <class T>
    static void WriteMembers(Writer& writer, const T& object) {
        T::WfWriteMembers(writer, object);
    }
    template <class T>
    static bool ReadMember(std::string_view key, KeyMatch match, T& object, const Reader& reader) {
        return T::WfReadMember(key, match, object, reader);
    }
    template <class T>
    static void CollectKeys(std::vector<std::string_view>& keys) {
        T::WfCollectKeys(keys);
    }
    template <class T>
    static void ForEachMember(T& object, const std::function<void(const MemberRef&)>& fn) {
        T::WfForEachMember(object, fn);
    }
    template <class T>
    static auto FindMember(T& object, std::string_view key, KeyMatch match) {
        return T::WfFindMember(object, key, match);
    }
};

template <class T>
concept Described = Access::kDescribed<T>;

// ---- options ----

struct OmitDefaultOption {};
template <class V>
struct OmitDefaultValueOption {
    V value;
};
struct OmitNullOption {};
struct EnumAsNameOption {};
struct ReuseOption {};
struct ReplaceOption {};
struct RequiredOption {};
template <std::size_t N>
struct AliasOption {
    std::array<std::string_view, N> names;
};
template <class C>
struct ConverterOption {};

inline constexpr OmitDefaultOption OmitDefault() {
    return {};
}
template <class V>
OmitDefaultValueOption<std::decay_t<V>> OmitDefault(V&& value) {
    return {std::forward<V>(value)};
}
inline constexpr OmitNullOption OmitNull() {
    return {};
}
inline constexpr EnumAsNameOption EnumAsName() {
    return {};
}
inline constexpr ReuseOption Reuse() {
    return {};
}
inline constexpr ReplaceOption Replace() {
    return {};
}
inline constexpr RequiredOption Required() {
    return {};
}
template <class... Names>
constexpr AliasOption<sizeof...(Names)> Alias(Names... names) {
    static_assert(((std::is_same_v<Names, const char*> || std::is_same_v<Names, std::string_view>)&&...),
                  "aliases are kept as views: give string literals");
    return {{std::string_view(names)...}};
}
template <class C>
constexpr ConverterOption<C> Converter() {
    return {};
}

// ---- accessors ----

template <class Owner, class T>
struct FieldAccess {
    using Value = T;
    static constexpr bool kSettable = !std::is_const_v<T>;
    T Owner::*pointer;

    const T& Get(const Owner& owner) const { return owner.*pointer; }
    template <class F>
    void Update(Owner& owner, F&& fn) const {
        fn(owner.*pointer);
    }
    void Assign(Owner& owner, T&& value) const { owner.*pointer = std::move(value); }
};

// A getter/setter pair (member functions or any callables); without a setter (nullptr) the member is
// written but skipped when read. Reading starts from a copy of the current value, then calls the setter.
template <class Owner, class Getter, class Setter>
struct PropertyAccess {
    using Value = std::remove_cvref_t<std::invoke_result_t<const Getter&, const Owner&>>;
    static constexpr bool kSettable = !std::is_same_v<Setter, std::nullptr_t>;
    Getter getter;
    Setter setter;

    decltype(auto) Get(const Owner& owner) const { return std::invoke(getter, owner); }
    template <class F>
    void Update(Owner& owner, F&& fn) const {
        Value value = Current(owner);
        fn(value);
        std::invoke(setter, owner, std::move(value));
    }
    void Assign(Owner& owner, Value&& value) const { std::invoke(setter, owner, std::move(value)); }

private:
    Value Current(const Owner& owner) const {
        if constexpr (std::is_copy_constructible_v<Value>)
            return Value(Get(owner));
        else
            return Value{};
    }
};

// ---- members ----

namespace detail {

// A member's further keys. Their storage lives as long as the program, so that a member stays trivially
// copyable and destructible: building, moving and destroying a description's members then compiles to
// almost nothing in each file that instantiates one.
struct AliasList {
    const std::string_view* data = nullptr;
    std::size_t size = 0;

    const std::string_view* begin() const { return data; }
    const std::string_view* end() const { return data + size; }
};

// The list's names followed by the given ones, in storage that is never freed (Describe.cpp).
AliasList KeepAliases(AliasList list, const std::string_view* names, std::size_t count);

}  // namespace detail

struct MemberFlags {
    bool omitDefault = false;
    bool omitNull = false;
    bool enumAsName = false;
    bool required = false;
};

enum class DefaultSource : std::uint8_t { None, Owner, Value };

struct NoDefault {};

template <class Owner, class Acc, class Conv, DefaultSource Default, bool Replace = false>
struct Member {
    using OwnerType = Owner;
    using Accessor = Acc;
    using Value = typename Acc::Value;
    using ConverterType = Conv;  // void: the value's own Serializer
    static constexpr DefaultSource kDefault = Default;
    // Reading builds a fresh value and assigns it (Replace()) instead of populating the present one. Part of
    // the type, so that only such members compile a value's construction and assignment where they are read.
    static constexpr bool kReplace = Replace;

    std::string_view key;
    Acc access;
    MemberFlags flags{};
    detail::AliasList aliases{};
    [[no_unique_address]] std::conditional_t<Default == DefaultSource::None, NoDefault, std::optional<Value>>
        defaultValue{};
};

namespace detail {

template <class... Opts>
struct FindConverter {
    using type = void;
};
template <class C, class... Rest>
struct FindConverter<ConverterOption<C>, Rest...> {
    using type = C;
};
template <class First, class... Rest>
struct FindConverter<First, Rest...> : FindConverter<Rest...> {};

template <class Opt>
constexpr DefaultSource DefaultSourceOf = DefaultSource::None;
template <>
inline constexpr DefaultSource DefaultSourceOf<OmitDefaultOption> = DefaultSource::Owner;
template <class V>
constexpr DefaultSource DefaultSourceOf<OmitDefaultValueOption<V>> = DefaultSource::Value;

// Whether the options end in Replace() (Reuse() after it takes it back).
template <class Opt>
constexpr int ReplaceOf = -1;
template <>
inline constexpr int ReplaceOf<ReplaceOption> = 1;
template <>
inline constexpr int ReplaceOf<ReuseOption> = 0;

template <class... Opts>
constexpr bool FindReplace() {
    bool replace = false;
    ((replace = ReplaceOf<Opts> >= 0 ? ReplaceOf<Opts> == 1 : replace), ...);
    return replace;
}

template <class... Opts>
constexpr DefaultSource FindDefaultSource() {
    DefaultSource source = DefaultSource::None;
    ((source = DefaultSourceOf<Opts> != DefaultSource::None ? DefaultSourceOf<Opts> : source), ...);
    return source;
}

template <class M>
void ApplyOption(M& m, OmitDefaultOption) {
    m.flags.omitDefault = true;
}
template <class M, class V>
void ApplyOption(M& m, OmitDefaultValueOption<V> option) {
    m.flags.omitDefault = true;
    m.defaultValue.emplace(std::move(option.value));
}
template <class M>
void ApplyOption(M& m, OmitNullOption) {
    m.flags.omitNull = true;
}
template <class M>
void ApplyOption(M& m, EnumAsNameOption) {
    m.flags.enumAsName = true;
}
template <class M>
void ApplyOption(M&, ReuseOption) {}
template <class M>
void ApplyOption(M&, ReplaceOption) {}
template <class M>
void ApplyOption(M& m, RequiredOption) {
    m.flags.required = true;
}
template <class M, std::size_t N>
void ApplyOption(M& m, const AliasOption<N>& option) {
    m.aliases = detail::KeepAliases(m.aliases, option.names.data(), N);
}
template <class M, class C>
void ApplyOption(M&, ConverterOption<C>) {}

template <class Owner, class Acc, class... Opts>
auto MakeMember(std::string_view key, Acc access, Opts&&... options) {
    using Conv = typename FindConverter<std::decay_t<Opts>...>::type;
    constexpr DefaultSource source = FindDefaultSource<std::decay_t<Opts>...>();
    Member<Owner, Acc, Conv, source, FindReplace<std::decay_t<Opts>...>()> member{key, access};
    (ApplyOption(member, std::forward<Opts>(options)), ...);
    return member;
}

}  // namespace detail

template <class Owner, class T, class C, class... Opts>
auto Field(std::string_view key, T C::*pointer, Opts&&... options) {
    static_assert(std::is_base_of_v<C, Owner>, "the field must belong to the described type or a base of it");
    return detail::MakeMember<Owner>(key, FieldAccess<Owner, T>{static_cast<T Owner::*>(pointer)},
                                     std::forward<Opts>(options)...);
}

template <class Owner, class Getter, class Setter, class... Opts>
auto Property(std::string_view key, Getter getter, Setter setter, Opts&&... options) {
    return detail::MakeMember<Owner>(key, PropertyAccess<Owner, Getter, Setter>{getter, setter},
                                     std::forward<Opts>(options)...);
}

// ---- reading and writing one member ----

template <class M, class V>
void WriteMemberValue(const M& member, Writer& writer, const V& value) {
    writer.SetEnumsAsNames(member.flags.enumAsName);
    if constexpr (std::is_void_v<typename M::ConverterType>)
        Serializer<V>::Write(writer, value);
    else
        M::ConverterType::Write(writer, value);
}

template <class M, class V>
void ReadMemberValue(const M&, const Reader& reader, V& value) {
    if constexpr (std::is_void_v<typename M::ConverterType>)
        Serializer<V>::Read(reader, value);
    else
        M::ConverterType::Read(reader, value);
}

template <class M>
void WriteMember(const M& member, Writer& writer, const typename M::OwnerType& owner) {
    using V = typename M::Value;
    decltype(auto) value = member.access.Get(owner);
    if constexpr (requires { Serializer<V>::IsNull(std::declval<const V&>()); })
        if (member.flags.omitNull && Serializer<V>::IsNull(value)) return;
    if constexpr (M::kDefault != DefaultSource::None)
        if (member.flags.omitDefault && member.defaultValue && value == *member.defaultValue) return;
    writer.Key(member.key);
    WriteMemberValue(member, writer, value);
}

template <class M>
void ReadMember(const M& member, typename M::OwnerType& owner, const Reader& reader) {
    using V = typename M::Value;
    if constexpr (M::Accessor::kSettable) {
        if constexpr (M::kReplace) {
            V fresh{};
            ReadMemberValue(member, reader, fresh);
            member.access.Assign(owner, std::move(fresh));
        } else {
            member.access.Update(owner, [&](V& value) { ReadMemberValue(member, reader, value); });
        }
    }
}

// ---- the member list ----

namespace detail {

// One member of a list, told apart from the others by its index (two members may have the same type).
template <std::size_t I, class M>
struct MemberSlot {
    M member;
};

template <class Indices, class... Ms>
struct MemberListImpl;

// The members of a described type, each a base of its own, flat: reaching one is a conversion to its slot,
// not a walk down nested tuples, and building one is aggregate initialisation without the constructor
// overloads of std::tuple, whose cost grows with the square of the member count.
template <std::size_t... I, class... Ms>
struct MemberListImpl<std::index_sequence<I...>, Ms...> : MemberSlot<I, Ms>... {
    static constexpr std::size_t kCount = sizeof...(Ms);
    static constexpr bool kAnyOwnerDefault = ((Ms::kDefault == DefaultSource::Owner) || ... || false);

    template <class F>
    void ForEach(F&& fn) const {
        (fn(static_cast<const MemberSlot<I, Ms>&>(*this).member), ...);
    }
    template <class F>
    void ForEachMutable(F&& fn) {
        (fn(static_cast<MemberSlot<I, Ms>&>(*this).member), ...);
    }
};

// The member at I: the slot is found by deducing M from the one base with that index.
template <std::size_t I, class M>
const M& MemberAt(const MemberSlot<I, M>& slot) {
    return slot.member;
}
template <std::size_t I, class M>
M&& MemberAt(MemberSlot<I, M>&& slot) {
    return std::move(slot.member);
}

}  // namespace detail

template <class... Ms>
using MemberList = detail::MemberListImpl<std::index_sequence_for<Ms...>, Ms...>;

template <class... Ms>
auto MakeMembers(Ms... members) {
    return MemberList<Ms...>{{std::move(members)}...};
}

namespace detail {

template <std::size_t... IA, class... As, std::size_t... IB, class... Bs>
auto ConcatTwo(MemberListImpl<std::index_sequence<IA...>, As...>&& a,
               MemberListImpl<std::index_sequence<IB...>, Bs...>&& b) {
    return MemberList<As..., Bs...>{{MemberAt<IA>(std::move(a))}..., {MemberAt<IB>(std::move(b))}...};
}

inline auto ConcatLists() {
    return MemberList<>{};
}
template <class First>
First ConcatLists(First&& first) {
    return std::move(first);
}
template <class First, class Second, class... Rest>
auto ConcatLists(First&& first, Second&& second, Rest&&... rest) {
    return ConcatLists(ConcatTwo(std::move(first), std::move(second)), std::move(rest)...);
}

}  // namespace detail

// ---- the description of a type ----

namespace detail {

// A described type's keys and aliases, each with its member's index, sorted for lookup. The same for every
// type, so compiled once (Describe.cpp).
class KeyIndex {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    void Add(std::string_view key, std::size_t index);
    // Sorts the keys; a key given twice throws std::logic_error naming the type.
    void Finish(std::string_view typeName);
    // An exact match by binary search, or the first key equal ignoring ASCII case; npos without one.
    std::size_t Find(std::string_view key, KeyMatch match) const;
    void CollectKeys(std::vector<std::string_view>& keys) const;

private:
    struct Entry {
        std::string_view key;
        std::size_t index;
    };
    std::vector<Entry> _entries;
};

}  // namespace detail

template <class T>
class Description {
public:
    using Members = decltype(Access::Members<T>());
    static constexpr std::size_t kCount = Members::kCount;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    static const Description& Get() {
        static const Description description;
        return description;
    }

    const Members& MemberList() const { return _members; }

    // The index of the member with this key or alias, or npos.
    std::size_t Find(std::string_view key) const {
        std::size_t index = Find(key, KeyMatch::Exact);
        return index != npos ? index : Find(key, KeyMatch::IgnoreCase);
    }

    std::size_t Find(std::string_view key, KeyMatch match) const { return _keys.Find(key, match); }

    // Every key and alias, in key order.
    void CollectKeys(std::vector<std::string_view>& keys) const { _keys.CollectKeys(keys); }

    // Calls fn(member) for each member in declaration order (a base type's members first).
    template <class F>
    void ForEach(F&& fn) const {
        _members.ForEach(fn);
    }

    // Calls fn(member) for the member at index.
    template <class F>
    void VisitAt(std::size_t index, F&& fn) const {
        VisitAtImpl(index, fn, std::make_index_sequence<kCount>{});
    }

    void ReadAt(std::size_t index, T& object, const Reader& reader) const {
        kReaders[index](_members, object, reader);
    }

    void Write(Writer& writer, const T& object) const {
        writer.BeginObject();
        WriteMembers(writer, object);
        writer.EndObject();
    }

    // The members' keys and values, inside an object the caller opened.
    void WriteMembers(Writer& writer, const T& object) const {
        ForEach([&](const auto& member) { WriteMember(member, writer, object); });
    }

    // Applies an object's keys in document order: absent keys keep their values, unknown keys are skipped.
    void Populate(T& object, const Reader& reader) const {
        if (reader.Kind() != ValueKind::Object) reader.ThrowExpected("object");
        if (!_hasRequired) {
            reader.ForEachMember([&](std::string_view key, const Reader& value) {
                if (std::size_t index = Find(key); index != npos) ReadAt(index, object, value);
            });
            return;
        }
        std::bitset<kCount> seen;
        reader.ForEachMember([&](std::string_view key, const Reader& value) {
            if (std::size_t index = Find(key); index != npos) {
                seen.set(index);
                ReadAt(index, object, value);
            }
        });
        std::size_t index = 0;
        ForEach([&](const auto& member) {
            if (member.flags.required && !seen.test(index)) {
                MissingKeyError error("required key is missing");
                error.PrependKey(member.key);
                throw error;
            }
            ++index;
        });
    }

private:
    using ReadFn = void (*)(const Members&, T&, const Reader&);

    template <std::size_t I>
    static void ReadMemberAt(const Members& members, T& object, const Reader& reader) {
        ReadMember(detail::MemberAt<I>(members), object, reader);
    }
    template <std::size_t... I>
    static constexpr std::array<ReadFn, kCount> MakeReaders(std::index_sequence<I...>) {
        return {&ReadMemberAt<I>...};
    }
    static constexpr std::array<ReadFn, kCount> kReaders = MakeReaders(std::make_index_sequence<kCount>{});

    template <class F, std::size_t... I>
    void VisitAtImpl(std::size_t index, F& fn, std::index_sequence<I...>) const {
        ((index == I ? (fn(detail::MemberAt<I>(_members)), true) : false) || ...);
    }

    Description() : _members(Access::Members<T>()) {
        if constexpr (Members::kAnyOwnerDefault) {
            static_assert(std::is_default_constructible_v<T>,
                          "OmitDefault() without a value compares with a default-constructed owner");
            const T defaults{};
            _members.ForEachMutable([&](auto& member) {
                if constexpr (std::remove_reference_t<decltype(member)>::kDefault == DefaultSource::Owner)
                    member.defaultValue.emplace(member.access.Get(defaults));
            });
        }
        std::size_t index = 0;
        ForEach([&](const auto& member) {
            _keys.Add(member.key, index);
            for (std::string_view alias : member.aliases) _keys.Add(alias, index);
            _hasRequired = _hasRequired || member.flags.required;
            ++index;
        });
        _keys.Finish(Access::TypeName<T>());
    }

    Members _members;
    detail::KeyIndex _keys;
    bool _hasRequired = false;
};

namespace detail {
// Owner only makes the call depend on the describing type's template parameter (see WF_SERIALIZABLE).
template <class Owner, class... Bases>
auto ConcatMembers() {
    return ConcatLists(Access::Members<Bases>()...);
}

template <class T, class Owner>
struct DependentOn {
    using type = T;
};
}  // namespace detail

template <Described T>
struct Serializer<T> {
    // Written and read through the member description (a copy can go member by member: Copy.h).
    static constexpr bool kMemberwise = true;
    static void Write(Writer& writer, const T& object) {
        if constexpr (Access::kOutOfLine<T>)
            Access::Write(writer, object);
        else
            Description<T>::Get().Write(writer, object);
    }
    // Null leaves the object as it is (a member marked Replace() is reset by its fresh value instead).
    static void Read(const Reader& reader, T& object) {
        if (reader.IsNull()) return;
        if constexpr (Access::kOutOfLine<T>)
            Access::Read(reader, object);
        else
            Description<T>::Get().Populate(object, reader);
    }
    static std::string Label() { return std::string(Access::TypeName<T>()); }
};

namespace detail {

// One described type's members inside an object another type writes or reads (a group of a
// WF_SERIALIZABLE_GROUPS type), whether its member list is inline or out of line.
template <Described T>
void WriteMembersOf(Writer& writer, const T& object) {
    if constexpr (Access::kOutOfLine<T>)
        Access::WriteMembers(writer, object);
    else
        Description<T>::Get().WriteMembers(writer, object);
}

template <Described T>
bool ReadMemberOf(std::string_view key, KeyMatch match, T& object, const Reader& reader) {
    if constexpr (Access::kOutOfLine<T>) {
        return Access::ReadMember(key, match, object, reader);
    } else {
        const auto& description = Description<T>::Get();
        std::size_t index = description.Find(key, match);
        if (index == Description<T>::npos) return false;
        description.ReadAt(index, object, reader);
        return true;
    }
}

template <Described T>
void CollectKeysOf(std::vector<std::string_view>& keys) {
    if constexpr (Access::kOutOfLine<T>)
        Access::CollectKeys<T>(keys);
    else
        Description<T>::Get().CollectKeys(keys);
}

}  // namespace detail

}  // namespace wf::ser

// Declares the serialized members of the enclosing class (any access; private members are fine).
// The member list is the body of a template lambda, so that it is compiled only in files that read or
// write the type, not in every file that includes its header: inside it WfSelf names the lambda's
// template parameter, which makes every member expression depend on it. (A lambda rather than a member
// template, since local classes may declare no member templates.)
#define WF_SERIALIZABLE(Type, ...)                      \
    friend struct ::wf::ser::Access;                    \
    using WfSelf [[maybe_unused]] = Type;               \
    static auto WfMembers() {                           \
        return []<class WfOwner = Type>() {             \
            using WfSelf [[maybe_unused]] = WfOwner;    \
            return ::wf::ser::MakeMembers(__VA_ARGS__); \
        };                                              \
    }                                                   \
    static constexpr ::std::string_view WfTypeName() {  \
        return #Type;                                   \
    }

// As WF_SERIALIZABLE, with the base type's members first.
#define WF_SERIALIZABLE_DERIVED(Type, Base, ...)                                                            \
    friend struct ::wf::ser::Access;                                                                        \
    using WfSelf [[maybe_unused]] = Type;                                                                   \
    static auto WfMembers() {                                                                               \
        return []<class WfOwner = Type>() {                                                                 \
            using WfSelf [[maybe_unused]] = WfOwner;                                                        \
            return ::wf::ser::detail::ConcatTwo(                                                            \
                ::wf::ser::Access::Members<typename ::wf::ser::detail::DependentOn<Base, WfOwner>::type>(), \
                ::wf::ser::MakeMembers(__VA_ARGS__));                                                       \
        };                                                                                                  \
    }                                                                                                       \
    static constexpr ::std::string_view WfTypeName() {                                                      \
        return #Type;                                                                                       \
    }

// For a type whose members are all declared by its bases, listed in the order given: the stored object
// holds the members of every base, the first base's first.
#define WF_SERIALIZABLE_BASES(Type, ...)                                     \
    friend struct ::wf::ser::Access;                                         \
    using WfSelf [[maybe_unused]] = Type;                                    \
    static auto WfMembers() {                                                \
        return []<class WfOwner = Type>() {                                  \
            return ::wf::ser::detail::ConcatMembers<WfOwner, __VA_ARGS__>(); \
        };                                                                   \
    }                                                                        \
    static constexpr ::std::string_view WfTypeName() {                       \
        return #Type;                                                        \
    }

// For a type read and written in many files: declares the description in the class; its member list is
// given once, in one source file, with WF_MEMBERS_OUT_OF_LINE (DescribeOutOfLine.h). Every other file
// reads and writes the type through functions compiled there, so none of them compiles the member list.
#define WF_SERIALIZABLE_OUT_OF_LINE(Type)                                                                    \
    friend struct ::wf::ser::Access;                                                                         \
    using WfSelf [[maybe_unused]] = Type;                                                                    \
    static constexpr bool kWfOutOfLine = true;                                                               \
    static auto WfMembers();                                                                                 \
    static constexpr ::std::string_view WfTypeName() {                                                       \
        return #Type;                                                                                        \
    }                                                                                                        \
    static void WfWrite(::wf::ser::Writer& writer, const Type& object);                                      \
    static void WfRead(const ::wf::ser::Reader& reader, Type& object);                                       \
    static void WfWriteMembers(::wf::ser::Writer& writer, const Type& object);                               \
    static bool WfReadMember(::std::string_view key, ::wf::ser::KeyMatch match, Type& object,                \
                             const ::wf::ser::Reader& reader);                                               \
    static void WfCollectKeys(::std::vector<::std::string_view>& keys);                                      \
    static void WfForEachMember(Type& object, const ::std::function<void(const ::wf::ser::MemberRef&)>& fn); \
    static ::std::optional<::wf::ser::MemberRef> WfFindMember(Type& object, ::std::string_view key,          \
                                                              ::wf::ser::KeyMatch match);

// For a type whose members are all declared by its bases (each inline or out of line), stored as one
// object holding the members of every base, the first base's first; the bases are named once, in one
// source file, with WF_GROUPS_OUT_OF_LINE (DescribeOutOfLine.h). A key declared twice across the bases
// is refused when the type is first read or written. Required() keys of the bases are not checked.
#define WF_SERIALIZABLE_GROUPS(Type) WF_SERIALIZABLE_OUT_OF_LINE(Type)

// A field: WF_MEMBER("key", _field, options...).
#define WF_MEMBER(key, field, ...) ::wf::ser::Field<WfSelf>(key, &WfSelf::field __VA_OPT__(, ) __VA_ARGS__)
// A field whose key is its own name: WF_FIELD(_field, options...) is WF_MEMBER("_field", _field, options...).
#define WF_FIELD(field, ...) ::wf::ser::Field<WfSelf>(#field, &WfSelf::field __VA_OPT__(, ) __VA_ARGS__)
// A getter/setter pair of member functions: WF_PROPERTY("key", Getter, Setter, options...).
#define WF_PROPERTY(key, getter, setter, ...) \
    ::wf::ser::Property<WfSelf>(key, &WfSelf::getter, &WfSelf::setter __VA_OPT__(, ) __VA_ARGS__)
// A getter only: written, and skipped when read.
#define WF_GETTER(key, getter, ...) \
    ::wf::ser::Property<WfSelf>(key, &WfSelf::getter, nullptr __VA_OPT__(, ) __VA_ARGS__)
