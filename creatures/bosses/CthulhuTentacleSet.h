#pragma once
// Props around one enemy: the tentacle set plays the death of every tentacle placed around its enemy when
// that enemy is killed, and a tentacle prop rises each time it is enabled.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"

namespace wf {
class Animator;
}
namespace wf::scene {
class CharacterAnimator;
}

namespace wf::creatures {

class AIEnemy;

class CthulhuTentacleSet : public Component {
public:
    AIEnemy* Cthulhu() const { return _cthulhu.Get(); }
    const std::vector<Ref<scene::CharacterAnimator>>& Animators() const { return _animators; }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnKilled();

    Ref<AIEnemy> _cthulhu;
    std::vector<Ref<scene::CharacterAnimator>> _animators;
    EventConnection _killed;

public:
    WF_SERIALIZABLE(CthulhuTentacleSet, WF_FIELD(_cthulhu), WF_FIELD(_animators))
};

class Tentacle : public Component {
public:
    static constexpr const char* kRiseUpDirect = "RiseUpDirect";
    Animator* TentacleAnimator() const { return _animator.Get(); }

protected:
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Animator> _animator;

public:
    WF_SERIALIZABLE(Tentacle, WF_FIELD(_animator))
};

}  // namespace wf::creatures
