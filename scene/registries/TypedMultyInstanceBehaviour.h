#pragma once
// A component base that keeps one static list per key of the enabled instances of its deriving class
// Behaviour; the key is the designer's `_type`, read at each enable and disable. A key that nobody
// registered gets an empty list that is kept, so a caller may hold it and see later registrations.
// An instance leaves the list it joined, even when `_type` was changed while it was enabled, so that no
// list keeps a destroyed instance.

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf::scene {

template <class BehaviourType, class Behaviour>
class TypedMultyInstanceBehaviour : public wf::Component {
public:
    const BehaviourType& Type() const { return _type; }
    // Designer data for objects built in code.
    void SetType(BehaviourType type) { _type = std::move(type); }

    // The live list of the key's enabled instances (created empty and kept for a new key).
    static const std::vector<Behaviour*>& GetInstances(const BehaviourType& key) { return ListOf(key); }

protected:
    // Deriving classes that override these call them.
    void OnEnable() override {
        ListOf(_type).push_back(Self());
        _registeredType = _type;
    }
    void OnDisable() override {
        auto& list = ListOf(_registeredType ? *_registeredType : _type);
        auto it = std::find(list.begin(), list.end(), Self());
        if (it != list.end()) list.erase(it);
        _registeredType.reset();
    }

    BehaviourType _type{};

private:
    std::optional<BehaviourType> _registeredType;

    Behaviour* Self() { return static_cast<Behaviour*>(this); }
    // Map nodes never move, so the lists handed out stay valid as keys are added.
    static std::vector<Behaviour*>& ListOf(const BehaviourType& key) { return _instancesByType[key]; }

    static inline std::map<BehaviourType, std::vector<Behaviour*>> _instancesByType;

public:
    WF_SERIALIZABLE(TypedMultyInstanceBehaviour, WF_FIELD(_type))
};

}  // namespace wf::scene
