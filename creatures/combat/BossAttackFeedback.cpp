#include "creatures/combat/BossAttackFeedback.h"

#include "app/lark/ArrayExtensions.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "scene/effects/CustomVfx.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "services/audio/AudioLibrary.h"
#include "services/haptics/IHapticService.h"

namespace wf::creatures {

void BossAttackFeedback::PlayRandom(const std::vector<AudioClipPtr>& clips) {
    if (clips.empty()) return;
    // A choice of one clip draws nothing from the game's shared random stream, which the loot and the
    // placing of chests also draw from.
    const AudioClipPtr& clip = clips.size() == 1 ? clips.front() : lark::GetRandom(clips);
    scene::FeedbacksLibrary::PlaySfx(clip, services::DuckType::None);
}

std::vector<AudioClipPtr> BossAttackFeedback::Clips(const std::vector<std::string>& paths) {
    // A boss read from its template before anything sounded: the game's clip table is loaded on first use.
    services::AudioLibrary::Instance();
    std::vector<AudioClipPtr> clips;
    for (const std::string& path : paths)
        if (AudioClipPtr clip = AudioClips::Find(path)) clips.push_back(std::move(clip));
    return clips;
}

void BossAttackFeedback::BeginAttack() {
    PlayRandom(_beginAttackSfxs);
}

void BossAttackFeedback::Attack() {
    PlayRandom(_attackSfxs);
    if (_attackPoint && _vfx != scene::CustomVfxType::None)
        scene::CustomVfx::Create(_vfx, _attackPoint->Position());
    if (_shake != session::GameplayCamera::ShakeType::None)
        if (session::GameplayCamera* camera = session::GameplayCamera::Instance()) camera->DoShake(_shake, 3);
}

void StoneGolemAttackFeedback::Attack() {
    BossAttackFeedback::Attack();
    if (gameObject()->ActiveInHierarchy()) StartRoutine(VibrationRoutine());
}

Routine StoneGolemAttackFeedback::VibrationRoutine() {
    services::HapticService::Instance()->DoFeedback(services::HapticFeedbackType::MediumImpact);
    co_await WaitForSeconds{0.1f};
    services::HapticService::Instance()->DoFeedback(services::HapticFeedbackType::LightImpact);
    co_await WaitForSeconds{0.1f};
    services::HapticService::Instance()->DoFeedback(services::HapticFeedbackType::LightImpact);
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::BossAttackFeedback, "BossAttackFeedback");

WF_COMPONENT(wf::creatures::CthulhuAttackFeedback, "CthulhuAttackFeedback");

WF_COMPONENT(wf::creatures::StoneGolemAttackFeedback, "StoneGolemAttackFeedback");
