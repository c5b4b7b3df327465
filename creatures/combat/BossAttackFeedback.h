#pragma once
// A boss's attack feedback: a random wind-up clip at BeginAttack; at Attack a random hit clip, the hit
// effect at the attack point and a camera shake of power 3. The stone golem's adds a short vibration
// pattern (medium, then light 0.1 s and 0.2 s later).

#include <string>
#include <string_view>
#include <vector>

#include "creatures/combat/CharacterAttackFeedback.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "scene/effects/CustomVfxType.h"
#include "session/camera/GameplayCamera.h"

namespace wf::creatures {

class BossAttackFeedback : public CharacterAttackFeedback {
public:
    void BeginAttack() override;
    void Attack() override;

    // Designer data for feedbacks built in code: clip paths in the clip registry.
    void SetBeginAttackSfxs(std::vector<std::string> paths) { SetBeginAttackSfxPaths(std::move(paths)); }
    void SetAttackSfxs(std::vector<std::string> paths) { SetAttackSfxPaths(std::move(paths)); }
    void SetShake(session::GameplayCamera::ShakeType shake) { _shake = shake; }
    // The clips' paths in the clip registry, as the designer named them.
    const std::vector<std::string>& BeginAttackSfxPaths() const { return _beginAttackSfxPaths; }
    const std::vector<std::string>& AttackSfxPaths() const { return _attackSfxPaths; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    static void PlayRandom(const std::vector<AudioClipPtr>& clips);
    // Documents name the clips by their paths in the clip registry; a path without a clip is kept and
    // plays nothing.
    static std::vector<AudioClipPtr> Clips(const std::vector<std::string>& paths);
    void SetBeginAttackSfxPaths(std::vector<std::string> paths) {
        _beginAttackSfxs = Clips(paths);
        _beginAttackSfxPaths = std::move(paths);
    }
    void SetAttackSfxPaths(std::vector<std::string> paths) {
        _attackSfxs = Clips(paths);
        _attackSfxPaths = std::move(paths);
    }

    std::vector<std::string> _beginAttackSfxPaths;
    std::vector<std::string> _attackSfxPaths;
    std::vector<AudioClipPtr> _beginAttackSfxs;
    std::vector<AudioClipPtr> _attackSfxs;
    Ref<Transform> _attackPoint;
    scene::CustomVfxType _vfx = scene::CustomVfxType::None;
    session::GameplayCamera::ShakeType _shake = session::GameplayCamera::ShakeType::None;

public:
    WF_SERIALIZABLE(BossAttackFeedback,
                    WF_PROPERTY("_beginAttackSfxs", BeginAttackSfxPaths, SetBeginAttackSfxPaths),
                    WF_PROPERTY("_attackSfxs", AttackSfxPaths, SetAttackSfxPaths), WF_FIELD(_attackPoint),
                    WF_FIELD(_vfx), WF_FIELD(_shake))
};

class CthulhuAttackFeedback : public BossAttackFeedback {
public:
    WF_SERIALIZABLE_BASES(CthulhuAttackFeedback, BossAttackFeedback)
};

class StoneGolemAttackFeedback : public BossAttackFeedback {
public:
    void Attack() override;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine VibrationRoutine();

public:
    WF_SERIALIZABLE_BASES(StoneGolemAttackFeedback, BossAttackFeedback)
};

}  // namespace wf::creatures
