/*
 * Turns a member list, or a list of base-class groups, into the bodies of the functions through
 * which other source files write, read, visit and search a type. The member macro forwards to
 * Description<Type>, while the group macro casts the object to each base in stored order and
 * passes it to the templates in detail. Reading a grouped type runs from WfRead through
 * WfReadMember to ReadGroupMember. The shared state is one key index per grouped type, built on
 * the first member write or read. The generated functions aren't inline, so expanding a macro for
 * one type in two source files would define them twice.
 */
#pragma once
// The definitions behind WF_SERIALIZABLE_OUT_OF_LINE and WF_SERIALIZABLE_GROUPS (Describe.h), for the one
// source file that compiles a type's member list:
//
//   // SaveCoreMembers.h                           // SaveCoreMembers.cpp
//   class SaveCoreMembers {                        WF_MEMBERS_OUT_OF_LINE(SaveCoreMembers,
//       ...                                            WF_FIELD(_levelIndex),
//       WF_SERIALIZABLE_OUT_OF_LINE(SaveCoreMembers)   WF_MEMBER("dtts", _dtts, wf::ser::OmitDefault()))
//   };
//
//   class GameSaveData : public Base, public SaveCoreMembers, ... {
//       WF_SERIALIZABLE_GROUPS(GameSaveData)        // GameSaveDataGroups.cpp:
//   };                                             WF_GROUPS_OUT_OF_LINE(GameSaveData, Base, SaveCoreMembers,
//   ...)
//
// Both are used inside the type's namespace.

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Describe.h"
#include "engine/serialization/MemberRef.h"

namespace wf::ser::detail {

// Empty tag that carries a list of types as a value. The group macro passes
// TypeList<__VA_ARGS__>{} to a templated lambda, which deduces Groups from it and can then fold
// over them; __VA_ARGS__ by itself is only comma-separated text, not a parameter pack.
template <class... Types>
struct TypeList {};

// Calls fn with a MemberRef for each member of one group. MemberRef is the common type that lets
// members of different C++ types go through a single std::function, which a non-template function
// such as WfForEachMember can take. In the inline case the ref is a temporary, so fn must not keep
// its address after returning.
template <Described T>
void ForEachMemberOf(T& object, const std::function<void(const MemberRef&)>& fn) {
    // The branch not taken isn't instantiated, so an out-of-line type never asks for its
    // Description here. Its WfMembers has a deduced return type, which can't be used in a source
    // file that hasn't seen the body.
    if constexpr (Access::kOutOfLine<T>)
        Access::ForEachMember(object, fn);
    else
        Description<T>::Get().ForEach([&](const auto& member) { fn(MemberRef::Make(object, member)); });
}

// Looks up one key in one group and returns a ref to the member, or nullopt if the group has no
// match. The ref acts on object itself, so it must not be used once object is gone. This is a
// single pass with the match given; trying an exact match before ignoring case is up to the
// caller.
template <Described T>
std::optional<MemberRef> FindMemberOf(T& object, std::string_view key, KeyMatch match) {
    if constexpr (Access::kOutOfLine<T>) {
        return Access::FindMember(object, key, match);
    } else {
        const auto& description = Description<T>::Get();
        std::size_t index = description.Find(key, match);
        // npos is no member's index, so it has to be turned away before VisitAt. Looking for
        // "Coins" in Flags ends here, and FindGroupMember moves on to the next group.
        if (index == Description<T>::npos) return std::nullopt;
        // Members can each have a different type, so VisitAt hands the chosen one to a generic
        // lambda. The result is carried out through this variable, already converted to the common
        // MemberRef.
        std::optional<MemberRef> found;
        description.VisitAt(index, [&](const auto& member) { found = MemberRef::Make(object, member); });
        return found;
    }
}

// Which group of a stored object declares each key (and alias), so that reading a member costs one
// search here and one in its group, whatever the number of groups. A key that two groups both declare is
// refused, as one description refuses a key declared twice.
template <class Type, class... Groups>
const KeyIndex& GroupKeys() {
    // Built on the first call for this Type and list of groups, then shared; the language ensures
    // that concurrent first calls build it once. If the build throws, the static stays
    // uninitialised and the next call tries again, so a type with a clashing key is refused each
    // time, not just the first.
    static const KeyIndex index = [] {
        KeyIndex groups;
        std::vector<std::string_view> keys;
        std::size_t group = 0;
        // Runs one group's key collector and files the results under that group's position. For
        // Player, made of Flags, Profile and Wallet, Muted gets 0, _name, _level and lvl get 1,
        // and Coins and Gems get 2.
        auto add = [&](auto collect) {
            // The vector is reused between groups. Without the clear, the second group would add
            // the first one's keys again under its own number, and they would look like
            // duplicates.
            keys.clear();
            collect(keys);
            for (std::string_view key : keys) groups.Add(key, group);
            // Goes up even for a group without keys, since the number has to equal the group's
            // place in the parameter pack: ReadGroupMember indexes its readers with it.
            ++group;
        };
        (add([](std::vector<std::string_view>& out) { CollectKeysOf<Groups>(out); }), ...);
        // Has to come after the last Add, when a clash between any two groups can be seen. The
        // name passed is the grouped type's, so the error speaks of Clash, not of one of its
        // bases.
        groups.Finish(Access::TypeName<Type>());
        return groups;
    }();
    return index;
}

// Builds the index just for its duplicate check. Writing, and matching that ignores case, look
// nothing up in it, so without this call they would accept a type whose groups share a key. Later
// calls find the index already built.
template <class Type, class... Groups>
void CheckGroupKeys() {
    (void)GroupKeys<Type, Groups...>();
}

// An exact key goes straight to the group that declares it; a key matched ignoring case is tried in each
// group in stored order, the first that has it taking it.
template <class Type, class... Groups>
bool ReadGroupMember(std::string_view key, KeyMatch match, Type& object, const Reader& reader) {
    // WfRead tries each key of the document with Exact and, if that returns false, again with
    // IgnoreCase. A key that fails both is skipped without an error.
    if (match == KeyMatch::Exact) {
        using GroupReader = bool (*)(std::string_view, KeyMatch, Type&, const Reader&);
        // One captureless lambda per group, turned into plain function pointers so that a group
        // number found at run time can pick a type fixed at compile time. The pack expands in the
        // order GroupKeys counted, so for Player readers[1] reads into Profile. The cast needs
        // each group to be an accessible, unambiguous base of Type.
        static constexpr GroupReader readers[] = {
            [](std::string_view k, KeyMatch m, Type& o, const Reader& r) {
                return ReadMemberOf<Groups>(k, m, static_cast<Groups&>(o), r);
            }...};
        const std::size_t group = GroupKeys<Type, Groups...>().Find(key, KeyMatch::Exact);
        // The npos test comes first so that && skips the array access for a key no group declares.
        return group != KeyIndex::npos && readers[group](key, match, object, reader);
    }
    // The fold stops at the first group that returns true, so a value goes to one group at most.
    // For Scores, "SCORE" matches Score in Upper, and Lower isn't asked although its score would
    // match too.
    return (ReadMemberOf<Groups>(key, match, static_cast<Groups&>(object), reader) || ...);
}

// Searches the groups in stored order for both kinds of match, without GroupKeys, so order decides
// when several match. With IgnoreCase, "score" on Scores gives Score from Upper; an Exact search
// is what reaches score in Lower.
template <class Type, class... Groups>
std::optional<MemberRef> FindGroupMember(Type& object, std::string_view key, KeyMatch match) {
    // Each step of the fold overwrites this, and the fold stops once it holds a value. If no group
    // matches, the last assignment leaves it nullopt.
    std::optional<MemberRef> found;
    ((found = FindMemberOf<Groups>(static_cast<Groups&>(object), key, match)).has_value() || ...);
    return found;
}

}  // namespace wf::ser::detail

// The member list of a type declared with WF_SERIALIZABLE_OUT_OF_LINE, and the functions every other
// file calls.
#define WF_MEMBERS_OUT_OF_LINE(Type, ...)                                                                    \
    auto Type::WfMembers() {                                                                                 \
        return [] { return ::wf::ser::MakeMembers(__VA_ARGS__); };                                           \
    }                                                                                                        \
    void Type::WfWrite(::wf::ser::Writer& writer, const Type& object) {                                      \
        ::wf::ser::Description<Type>::Get().Write(writer, object);                                           \
    }                                                                                                        \
    void Type::WfRead(const ::wf::ser::Reader& reader, Type& object) {                                       \
        ::wf::ser::Description<Type>::Get().Populate(object, reader);                                        \
    }                                                                                                        \
    void Type::WfWriteMembers(::wf::ser::Writer& writer, const Type& object) {                               \
        ::wf::ser::Description<Type>::Get().WriteMembers(writer, object);                                    \
    }                                                                                                        \
    bool Type::WfReadMember(::std::string_view key, ::wf::ser::KeyMatch match, Type& object,                 \
                            const ::wf::ser::Reader& reader) {                                               \
        const auto& description = ::wf::ser::Description<Type>::Get();                                       \
        ::std::size_t index = description.Find(key, match);                                                  \
        if (index == ::wf::ser::Description<Type>::npos) return false;                                       \
        description.ReadAt(index, object, reader);                                                           \
        return true;                                                                                         \
    }                                                                                                        \
    void Type::WfCollectKeys(::std::vector<::std::string_view>& keys) {                                      \
        ::wf::ser::Description<Type>::Get().CollectKeys(keys);                                               \
    }                                                                                                        \
    void Type::WfForEachMember(Type& object, const ::std::function<void(const ::wf::ser::MemberRef&)>& fn) { \
        ::wf::ser::Description<Type>::Get().ForEach(                                                         \
            [&](const auto& member) { fn(::wf::ser::MemberRef::Make(object, member)); });                    \
    }                                                                                                        \
    ::std::optional<::wf::ser::MemberRef> Type::WfFindMember(Type& object, ::std::string_view key,           \
                                                             ::wf::ser::KeyMatch match) {                    \
        const auto& description = ::wf::ser::Description<Type>::Get();                                       \
        ::std::size_t index = description.Find(key, match);                                                  \
        if (index == ::wf::ser::Description<Type>::npos) return ::std::nullopt;                              \
        ::std::optional<::wf::ser::MemberRef> found;                                                         \
        description.VisitAt(                                                                                 \
            index, [&](const auto& member) { found = ::wf::ser::MemberRef::Make(object, member); });         \
        return found;                                                                                        \
    }

// The groups of a type declared with WF_SERIALIZABLE_GROUPS, in their stored order, and the functions
// every other file calls. Reading matches a key exactly in every group before it ignores case.
#define WF_GROUPS_OUT_OF_LINE(Type, ...)                                                                     \
    void Type::WfWrite(::wf::ser::Writer& writer, const Type& object) {                                      \
        writer.BeginObject();                                                                                \
        WfWriteMembers(writer, object);                                                                      \
        writer.EndObject();                                                                                  \
    }                                                                                                        \
    void Type::WfRead(const ::wf::ser::Reader& reader, Type& object) {                                       \
        if (reader.Kind() != ::wf::ser::ValueKind::Object) reader.ThrowExpected("object");                   \
        reader.ForEachMember([&](::std::string_view key, const ::wf::ser::Reader& value) {                   \
            if (!WfReadMember(key, ::wf::ser::KeyMatch::Exact, object, value))                               \
                WfReadMember(key, ::wf::ser::KeyMatch::IgnoreCase, object, value);                           \
        });                                                                                                  \
    }                                                                                                        \
    void Type::WfWriteMembers(::wf::ser::Writer& writer, const Type& object) {                               \
        ::wf::ser::detail::CheckGroupKeys<Type, __VA_ARGS__>();                                              \
        [&]<class... Groups>(::wf::ser::detail::TypeList<Groups...>) {                                       \
            (::wf::ser::detail::WriteMembersOf<Groups>(writer, static_cast<const Groups&>(object)), ...);    \
        }(::wf::ser::detail::TypeList<__VA_ARGS__>{});                                                       \
    }                                                                                                        \
    bool Type::WfReadMember(::std::string_view key, ::wf::ser::KeyMatch match, Type& object,                 \
                            const ::wf::ser::Reader& reader) {                                               \
        ::wf::ser::detail::CheckGroupKeys<Type, __VA_ARGS__>();                                              \
        return ::wf::ser::detail::ReadGroupMember<Type, __VA_ARGS__>(key, match, object, reader);            \
    }                                                                                                        \
    void Type::WfCollectKeys(::std::vector<::std::string_view>& keys) {                                      \
        [&]<class... Groups>(::wf::ser::detail::TypeList<Groups...>) {                                       \
            (::wf::ser::detail::CollectKeysOf<Groups>(keys), ...);                                           \
        }(::wf::ser::detail::TypeList<__VA_ARGS__>{});                                                       \
    }                                                                                                        \
    void Type::WfForEachMember(Type& object, const ::std::function<void(const ::wf::ser::MemberRef&)>& fn) { \
        [&]<class... Groups>(::wf::ser::detail::TypeList<Groups...>) {                                       \
            (::wf::ser::detail::ForEachMemberOf<Groups>(static_cast<Groups&>(object), fn), ...);             \
        }(::wf::ser::detail::TypeList<__VA_ARGS__>{});                                                       \
    }                                                                                                        \
    ::std::optional<::wf::ser::MemberRef> Type::WfFindMember(Type& object, ::std::string_view key,           \
                                                             ::wf::ser::KeyMatch match) {                    \
        return ::wf::ser::detail::FindGroupMember<Type, __VA_ARGS__>(object, key, match);                    \
    }
