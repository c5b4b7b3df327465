#pragma once
// The base of every self-acting thing in the world (creatures, birds, enemy buildings): a pooled typed
// product that others can walk to, that turns its health's events into overridable hooks and a Killed
// event, and that runs guarded states (Conditional) as routines of its own.
//
// TEntity is the concrete class (the payload of Killed), TType the key its factory keeps it under.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "creatures/core/CharacterHealth.h"
#include "creatures/core/IAITarget.h"
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "scene/factories/TypedFactoryProduct.h"

namespace wf::session {

template <class TEntity, class TType>
class AIEntity : public scene::TypedFactoryProduct<TType>, public IAITarget {
    using Product = scene::TypedFactoryProduct<TType>;

public:
    // Raised with the entity when its health reports a kill.
    Event<TEntity&> Killed;

    // The creature's health, possibly none.
    virtual CharacterHealth* Health() const { return _health.Get(); }
    Vector3 GetTargetPoint(const Transform& source) override = 0;

    // The states started by Conditional that are still listed (for the behaviour's owners and tests).
    const std::vector<RoutineHandle>& InternalRoutines() const { return _internalRoutines; }

    // For templates set up in code; designers set "_health".
    void SetHealth(CharacterHealth* health) { _health.Reset(health); }

protected:
    AIEntity() = default;

    // Health hooks; the base does nothing but raise Killed.
    virtual void OnAttacked(DamageSource* /*attacker*/) {}
    virtual void OnKilled(DamageSource* /*killer*/, bool /*respawnAtNearest*/) {
        Killed.Invoke(static_cast<TEntity&>(*this));
    }
    virtual void OnDebufStarted(DamageSource* /*damageSource*/, DamageType /*debuf*/) {}
    virtual void OnDebufCompleted(DamageType /*debuf*/) {}

    // The subscriptions last through every pooled life; they go with the entity.
    void Awake() override {
        CharacterHealth* health = _health.Get();
        if (!health) return;
        _healthConnections.push_back(health->Attacked.Connect([this](DamageSource* a) { OnAttacked(a); }));
        _healthConnections.push_back(health->Killed.Connect(
            [this](DamageSource* killer, bool nearest) { OnKilled(killer, nearest); }));
        _healthConnections.push_back(health->DebufStarted.Connect(
            [this](DamageSource* source, DamageType debuf) { OnDebufStarted(source, debuf); }));
        _healthConnections.push_back(
            health->DebufCompleted.Connect([this](DamageType debuf) { OnDebufCompleted(debuf); }));
    }
    void OnDestroy() override { this->StopAllRoutines(); }

    // Stops every listed state and empties the list.
    void StopInternalRoutines() {
        std::vector<RoutineHandle> routines = std::move(_internalRoutines);
        _internalRoutines.clear();
        for (const RoutineHandle& routine : routines) this->StopRoutine(routine);
    }

    // A guarded state: when condition holds, state() is started as a routine of the entity and runs until
    // condition turns false (checked once a frame); a state that ends by itself is not started again while
    // the guard still holds. Takes at least one frame, so a loop of false guards idles rather than spins.
    Routine Conditional(std::function<bool()> condition, std::function<Routine()> state) {
        if (!condition()) {
            co_await NextFrame{};
            co_return;
        }
        RoutineHandle handle = this->StartRoutine(state());
        _internalRoutines.push_back(handle);
        WaitWhile guard{condition};
        co_await std::move(guard);
        RemoveInternalRoutine(handle);
        this->StopRoutine(handle);
        co_await NextFrame{};
    }

    Ref<CharacterHealth> _health;
    std::vector<RoutineHandle> _internalRoutines;

private:
    std::vector<EventConnection> _healthConnections;

    // Drops the handle from the list: the entry of the same routine while it runs; once it has ended, an
    // entry of an ended routine (ended handles stop nothing, so any one of them stands for it).
    void RemoveInternalRoutine(const RoutineHandle& handle) {
        const auto state = handle.State();
        auto it =
            std::find_if(_internalRoutines.begin(), _internalRoutines.end(),
                         [&](const RoutineHandle& h) { return state ? h.State() == state : !h.IsRunning(); });
        if (it != _internalRoutines.end()) _internalRoutines.erase(it);
    }

public:
    WF_SERIALIZABLE_DERIVED(AIEntity, Product, WF_FIELD(_health))
};

}  // namespace wf::session
