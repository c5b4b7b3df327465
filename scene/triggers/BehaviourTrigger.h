#pragma once
// A trigger volume: a component beside one or more trigger colliders that lists the target components of
// type T inside it and calls a hook when one comes in and when one goes out or is switched off. T is a
// component class, or an interface of components, implementing ITriggerTarget.
//
// A report's body is the collider's rigid body's object, or the collider's own object without one; its
// first T (the object only, not its parents or children) is the body. A trigger collider on a child of a
// rigid body's object is a sensor that body carries and reports no body. Bodies without a T, or that IsValid
// refuses, are ignored. A body with several colliders is listed once but gets a hook for each collider.
// Subclasses that override the enable or disable step call this base's step from their own.

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "scene/triggers/ITriggerTarget.h"

namespace wf::scene {

template <class T>
class BehaviourTrigger : public Component {
    static_assert(std::is_convertible_v<T*, ITriggerTarget*>,
                  "a trigger's target type implements ITriggerTarget");

public:
    // The targets inside the volume, each once, in the order they first came in. Read only: the volume
    // keeps it in step with its subscriptions to the targets' Disabled.
    std::vector<T*> Targets;

    // False while the application is paused: targets switched off meanwhile stay listed.
    bool IsAppActive() const { return _appActive; }

protected:
    BehaviourTrigger() = default;

    // Both start from an empty list without any hook.
    void OnEnable() override { ClearTargets(); }
    void OnDisable() override { ClearTargets(); }

    // The filter of bodies; every body by default.
    virtual bool IsValid(T& /*behaviour*/) { return true; }
    // Called on every entry report of a valid body, also when it was already listed.
    virtual void OnBeginInteraction(T& /*behaviour*/) {}
    // Called on every leave report of a valid body, also when it was not listed, and when a listed body
    // is switched off while the application runs.
    virtual void OnEndInteraction(T& /*behaviour*/) {}

    void OnTriggerEnter(Collider& other) override {
        ProcessInteraction(other, &BehaviourTrigger::OnBeginInteraction, true);
    }
    void OnTriggerExit(Collider& other) override {
        ProcessInteraction(other, &BehaviourTrigger::OnEndInteraction, false);
    }
    void OnApplicationPause(bool paused) override { _appActive = !paused; }

private:
    struct Listing {
        T* target = nullptr;
        std::shared_ptr<ObjectHandle> alive;  // the target's engine object, to notice it was destroyed
        EventConnection connection;           // to the target's Disabled
    };

    static T* ResolveBody(Collider& collider) {
        Rigidbody* body = collider.attachedRigidbody();
        // A trigger volume that a body carries on a child object (the hero's pick-up zone or attack
        // range) senses for that body; it is not the body. Taking it for the body would let the hero
        // walk into a gate metres before reaching it.
        if (body && collider.IsTrigger() && body->gameObject() != collider.gameObject()) return nullptr;
        GameObject* owner = body ? body->gameObject() : collider.gameObject();
        return owner ? owner->GetComponent<T>() : nullptr;
    }

    void ProcessInteraction(Collider& collider, void (BehaviourTrigger::*hook)(T&), bool entering) {
        DropDestroyedTargets();
        T* body = ResolveBody(collider);
        if (!body || !IsValid(*body)) return;
        if (entering) {
            if (Find(*body) == _listings.end()) Listen(*body);
        } else if (auto it = Find(*body); it != _listings.end()) {
            Forget(it);
        }
        (this->*hook)(*body);
    }

    void TargetDisabled(ITriggerTarget& target) {
        if (!_appActive) return;
        auto it = std::find_if(_listings.begin(), _listings.end(), [&](const Listing& listing) {
            return static_cast<ITriggerTarget*>(listing.target) == &target;
        });
        if (it == _listings.end()) return;
        T* body = it->target;
        Forget(it);
        OnEndInteraction(*body);
    }

    typename std::vector<Listing>::iterator Find(T& body) {
        return std::find_if(_listings.begin(), _listings.end(),
                            [&](const Listing& listing) { return listing.target == &body; });
    }

    void Listen(T& body) {
        Listing listing;
        listing.target = &body;
        if (const auto* object = dynamic_cast<const Object*>(&body)) listing.alive = object->Handle();
        // The guard keeps a handler that is already being raised from reaching a destroyed volume.
        std::shared_ptr<ObjectHandle> self = Handle();
        ITriggerTarget& target = body;
        listing.connection = target.Disabled().Connect([this, self](ITriggerTarget& which) {
            if (self->object) TargetDisabled(which);
        });
        _listings.push_back(std::move(listing));
        Targets.push_back(&body);
    }

    void Forget(typename std::vector<Listing>::iterator it) {
        T* body = it->target;
        _listings.erase(it);  // the connection detaches the handler
        Targets.erase(std::remove(Targets.begin(), Targets.end(), body), Targets.end());
    }

    // A target destroyed while the application was paused never raised a Disabled that was heard; its
    // entry would point at freed memory, so it goes without a hook.
    void DropDestroyedTargets() {
        for (auto it = _listings.begin(); it != _listings.end();) {
            if (it->alive && !it->alive->object) {
                T* body = it->target;
                it = _listings.erase(it);
                Targets.erase(std::remove(Targets.begin(), Targets.end(), body), Targets.end());
            } else {
                ++it;
            }
        }
    }

    void ClearTargets() {
        _listings.clear();
        Targets.clear();
    }

    bool _appActive = true;
    std::vector<Listing> _listings;
};

}  // namespace wf::scene
