#pragma once
// The figures of the intro levels: scene objects the intro scripts move and animate, not AI characters.
// The octopus man walks off with his escort or with the princess, the pirate ship sails, the sea tentacles
// rise around the boat and the cracked boat sinks with the hero.

#include <string>

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"

namespace wf {
class Animator;
class NavMeshAgent;
}  // namespace wf

namespace wf::creatures {

// Walks a transform in a straight line to a point at a fixed speed, one step per frame.
Routine WalkStraight(Ref<Transform> walker, Vector3 target, float speed);

class IntroNPCOctopulusWithEscort : public Component {
public:
    static constexpr float kSpeed = 3.0f;
    static constexpr float kOctopulusDelay = 1.5f;
    static constexpr float kCrabmanDelay = 1.75f;
    static constexpr float kSharkmanDelay = 2.0f;
    static constexpr float kEnableDelay = 4.5f;
    static constexpr const char* kWalkEmpty = "WalkEmpty";

    // The three walk off one after another; the octopus man plays his action at once.
    void Go();
    // One walker: after the delay it walks to the target and disappears there.
    Routine Go(Ref<Animator> animator, float delay);

protected:
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine EnableLater();

    Ref<Animator> _octopulusAnimator;
    Ref<Animator> _crabmanAnimator;
    Ref<Animator> _sharkmanAnimator;
    Ref<Transform> _target;
    Ref<GameObject> _objectToEnable;
    Ref<GameObject> _objectToDisable;
    std::string _octopulusAction = "Hero";

public:
    WF_SERIALIZABLE(IntroNPCOctopulusWithEscort, WF_FIELD(_octopulusAnimator), WF_FIELD(_crabmanAnimator),
                    WF_FIELD(_sharkmanAnimator), WF_FIELD(_target), WF_FIELD(_objectToEnable),
                    WF_FIELD(_objectToDisable), WF_FIELD(_octopulusAction))
};

class IntroNPCOctopulusWithPrincess : public Component {
public:
    static constexpr float kSpeed = 3.0f;

    // The octopus man carries the princess off to the target; the pair disappears there.
    void Go();

protected:
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine GoRoutine();

    Ref<Animator> _octopulusAnimator;
    Ref<Animator> _princessAnimator;
    Ref<Transform> _root;
    Ref<Transform> _target;
    bool _stand = false;
    Ref<GameObject> _objectToEnable;

public:
    WF_SERIALIZABLE(IntroNPCOctopulusWithPrincess, WF_FIELD(_octopulusAnimator), WF_FIELD(_princessAnimator),
                    WF_FIELD(_root), WF_FIELD(_target), WF_FIELD(_stand), WF_FIELD(_objectToEnable))
};

// Markers the scene content uses for its figures.
class IntroNPCOctopulus : public Component {
protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(IntroNPCOctopulus)
};

class IntroNPCPrincess : public Component {
protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(IntroNPCPrincess)
};

class Intro5PirateShip : public Component {
public:
    void SetDestination(const Transform* target);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<NavMeshAgent> _navMeshAgent;

public:
    WF_SERIALIZABLE(Intro5PirateShip, WF_FIELD(_navMeshAgent))
};

class Intro5Tentacle : public Component {
public:
    static constexpr const char* kUnderWater = "UnderWater";
    static constexpr const char* kRiseUp = "RiseUp";
    static constexpr const char* kRiseUpAttack = "RiseUp_Attack";

    void RiseUp();
    void RiseUp_Attack();

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Trigger(const char* name);

    Ref<Animator> _animator;

public:
    WF_SERIALIZABLE(Intro5Tentacle, WF_FIELD(_animator))
};

class IntroCrackedBoat : public Component {
public:
    static constexpr float kHeroDepth = 6.0f;
    static constexpr float kSinkDepth = 1.0f;
    static constexpr float kSinkSeconds = 2.0f;

    // The cracked boat takes the boat's place: the hero dies on it and vanishes below, and it sinks.
    void Move(Vector3 position);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine Sink();

public:
    WF_SERIALIZABLE(IntroCrackedBoat)
};

}  // namespace wf::creatures
