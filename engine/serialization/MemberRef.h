#pragma once
// A handle on one described member of a live object, for tools (the developer console, scene component
// fields): its key, a type label, and its value read and written as JSON through the member's own rules.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/serialization/Describe.h"
#include "engine/serialization/JsonReader.h"
#include "engine/serialization/JsonWriter.h"
#include "engine/serialization/Serializer.h"

namespace wf::ser {

class MemberRef {
public:
    std::string_view Key() const { return _key; }
    std::string TypeLabel() const { return _ops->label(); }
    // False for a getter-only member: Set() then does nothing.
    bool IsSettable() const { return _ops->settable; }

    nlohmann::json Get(WriteContext* context = nullptr) const { return _ops->get(_owner, _member, context); }
    // Applies the value as reading a document would (populate, Replace, converters); a TypeError names the
    // key.
    void Set(const nlohmann::json& value, ReadContext* context = nullptr) const {
        _ops->set(_owner, _member, value, context);
    }

    template <class Owner, class M>
    static MemberRef Make(Owner& owner, const M& member) {
        return MemberRef(&owner, &member, member.key, &kOps<Owner, M>);
    }

private:
    struct Ops {
        std::string (*label)();
        nlohmann::json (*get)(const void* owner, const void* member, WriteContext* context);
        void (*set)(void* owner, const void* member, const nlohmann::json& value, ReadContext* context);
        bool settable;
    };

    template <class Owner, class M>
    static nlohmann::json GetValue(const void* owner, const void* member, WriteContext* context) {
        const M& m = *static_cast<const M*>(member);
        JsonDomWriter writer(context);
        decltype(auto) value = m.access.Get(*static_cast<const Owner*>(owner));
        WriteMemberValue(m, writer, value);
        return std::move(writer.Result());
    }

    template <class Owner, class M>
    static void SetValue(void* owner, const void* member, const nlohmann::json& value, ReadContext* context) {
        const M& m = *static_cast<const M*>(member);
        JsonReader reader(value, context);
        try {
            ReadMember(m, *static_cast<Owner*>(owner), reader);
        } catch (ReadError& error) {
            error.PrependKey(m.key);
            throw;
        }
    }

    template <class Owner, class M>
    static constexpr Ops kOps = {&wf::ser::TypeLabel<typename M::Value>, &GetValue<Owner, M>,
                                 &SetValue<Owner, M>, M::Accessor::kSettable};

    MemberRef(void* owner, const void* member, std::string_view key, const Ops* ops)
        : _owner(owner), _member(member), _key(key), _ops(ops) {}

    void* _owner;
    const void* _member;
    std::string_view _key;
    const Ops* _ops;
};

// Calls fn(MemberRef) for each member of the object in declaration order.
template <Described T, class F>
void ForEachMember(T& object, F&& fn) {
    if constexpr (Access::kOutOfLine<T>)
        Access::ForEachMember(object, std::function<void(const MemberRef&)>(std::forward<F>(fn)));
    else
        Description<T>::Get().ForEach([&](const auto& member) { fn(MemberRef::Make(object, member)); });
}

// The member with this key or alias (matched as reading matches keys), if any.
template <Described T>
std::optional<MemberRef> FindMember(T& object, std::string_view key) {
    if constexpr (Access::kOutOfLine<T>) {
        std::optional<MemberRef> found = Access::FindMember(object, key, KeyMatch::Exact);
        return found ? found : Access::FindMember(object, key, KeyMatch::IgnoreCase);
    } else {
        const auto& description = Description<T>::Get();
        std::size_t index = description.Find(key);
        if (index == Description<T>::npos) return std::nullopt;
        std::optional<MemberRef> found;
        description.VisitAt(index, [&](const auto& member) { found = MemberRef::Make(object, member); });
        return found;
    }
}

}  // namespace wf::ser
