#pragma once
// The kraken's head and eyes. The head watches the boss's health: every hit marks each of its n eyes whole
// while the health share is above i/n and broken otherwise, so each exposure of the head ends when the
// health crosses the next threshold. The head's routines drop it into reach, kill it and sink it.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "scene/effects/CustomVfxType.h"

namespace wf {
class Animator;
}
namespace wf::session {
class CharacterHealth;
}

namespace wf::creatures {

// One eye: exactly one of its whole and broken objects shows.
class KrakenBossEye : public Component {
public:
    void SetActive(bool value);
    bool Whole() const { return _whole; }
    void Setup(GameObject* full, GameObject* broken) {
        _full.Reset(full);
        _broken.Reset(broken);
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<GameObject> _full;
    Ref<GameObject> _broken;
    bool _whole = true;

public:
    WF_SERIALIZABLE(KrakenBossEye, WF_FIELD(_full), WF_FIELD(_broken))
};

class KrakenHead : public Component {
public:
    static constexpr const char* kNormal = "Normal";
    static constexpr const char* kHeadBack = "HeadBack";
    static constexpr const char* kFalen = "Falen";
    static constexpr const char* kDeath = "Death";
    static constexpr float kShowShakeDelay = 2.0f;
    static constexpr float kDrownSeconds = 8.0f;
    static constexpr float kDrownDepth = 8.0f;

    // The damage window: ends when an eye breaks or the health is gone; alive is the boss's state when
    // it opened.
    Routine ShowHead(bool alive);
    Routine Die();
    Routine Drown();
    void HeadBack();
    void Falen();

    int HealthCondition() const { return _healthCondition; }
    const std::vector<Ref<KrakenBossEye>>& Eyes() const { return _eyes; }
    session::CharacterHealth* Health() const { return _health.Get(); }

    // Raised with the eye's index when it breaks.
    Event<int> EyeBroken;

    // For heads set up in code; designers set the fields.
    void Setup(std::vector<Ref<KrakenBossEye>> eyes, session::CharacterHealth* health, Animator* animator) {
        _eyes = std::move(eyes);
        _health.Reset(health);
        _animator.Reset(animator);
    }

protected:
    void Awake() override;
    void OnDestroy() override { _attacked = EventConnection(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnAttacked();
    void Trigger(const char* name);

    std::vector<Ref<KrakenBossEye>> _eyes;
    Ref<session::CharacterHealth> _health;
    Ref<Animator> _animator;
    scene::CustomVfxType _deathVfx = scene::CustomVfxType::None;
    Ref<Transform> _explosionRoot;
    int _healthCondition = 0;
    EventConnection _attacked;

public:
    WF_SERIALIZABLE(KrakenHead, WF_FIELD(_eyes), WF_FIELD(_health), WF_FIELD(_animator),
                    WF_FIELD(_deathVfx, ser::EnumAsName()), WF_FIELD(_explosionRoot))
};

}  // namespace wf::creatures
