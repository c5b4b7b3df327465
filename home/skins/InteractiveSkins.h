#pragma once
// Skins that react to the hero, and two motions for decorative objects.
//
// A DynamicObjectViewSkin starts its interaction when the hero enters its start volume and ends it when
// the hero leaves that volume, or, with an end volume, when he enters the end volume. A new start, and an
// end through the end volume, wait for the cooldown since the last end; a start also waits for the
// affecting object (a building not yet built, say) to be active. ObjectLevitation bobs its object up and
// down with the time since the level loaded; ObjectAligner faces world forward whenever it is enabled.

#include <functional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "home/skins/ObjectView.h"

namespace wf {
class Animator;
}

namespace wf::home {

// A trigger volume that reports the hero's colliders (layer "Player") entering and leaving it.
class ObjectInteractionTrigger : public Component {
public:
    Event<> InteractionStarted;
    Event<> InteractionEnded;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(ObjectInteractionTrigger)
};

class ObjectInteractionBase : public Component {
public:
    virtual void StartInteraction() = 0;
    virtual void EndInteraction() = 0;

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

// Sets the animator's start trigger when an interaction starts and its end trigger when it ends (an empty
// name sets nothing).
class ObjectAnimatedInteraction : public ObjectInteractionBase {
public:
    void StartInteraction() override;
    void EndInteraction() override;
    void Setup(Animator* animator, std::string startTrigger, std::string endTrigger);

private:
    Ref<Animator> _animator;
    std::string _startTrigger;
    std::string _endTrigger;

public:
    WF_SERIALIZABLE(ObjectAnimatedInteraction, WF_FIELD(_animator), WF_FIELD(_startTrigger),
                    WF_FIELD(_endTrigger))
};

class DynamicObjectViewSkin : public ObjectViewSkin {
public:
    bool IsInteracted() const { return _isInteracted; }
    DateTime LastInteractionDateTime() const { return _lastInteractionDateTime; }
    void Setup(ObjectInteractionBase* interaction, ObjectInteractionTrigger* start,
               ObjectInteractionTrigger* end, float cooldown);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnStartEntered();
    void OnStartLeft();
    void OnEndEntered();
    bool CooldownPassed() const;
    void End();

    Ref<ObjectInteractionBase> _interaction;
    Ref<ObjectInteractionTrigger> _startTrigger;
    Ref<ObjectInteractionTrigger> _endTrigger;
    float _cooldown = 0;
    bool _isInteracted = false;
    DateTime _lastInteractionDateTime = DateTime::MinValue();
    std::vector<EventConnection> _connections;

public:
    WF_SERIALIZABLE_DERIVED(DynamicObjectViewSkin, ObjectViewSkin, WF_FIELD(_interaction),
                            WF_FIELD(_startTrigger), WF_FIELD(_endTrigger), WF_FIELD(_cooldown))
};

class ObjectLevitation : public Component {
public:
    // The local position at time t (seconds since the level loaded).
    Vector3 PositionAt(double t) const;
    void SetMotion(float amplitude, float speed) {
        _amplitude = amplitude;
        _speed = speed;
    }

protected:
    void Awake() override;
    void Update() override;

private:
    float _amplitude = 1;
    float _speed = 1;
    Vector3 _initialPosition;

public:
    WF_SERIALIZABLE(ObjectLevitation, WF_FIELD(_amplitude), WF_FIELD(_speed))
};

class ObjectAligner : public Component {
protected:
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(ObjectAligner)
};

}  // namespace wf::home
