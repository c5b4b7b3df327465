/*
 * Passes audio service calls on to the scene's SoundManager, looked up afresh in each method, so
 * nothing here holds a pointer that could outlive the manager.
 */
#include "services/audio/SoundManagerAudioService.h"

#include "services/audio/SoundManager.h"

namespace wf::services {

bool SoundManagerAudioService::MuteMusic() {
    SoundManager* manager = SoundManager::Instance();
    // The null test short-circuits, so a missing manager reads the same as an unmuted one.
    return manager && manager->MuteMusic();
}

void SoundManagerAudioService::SetMuteMusic(bool mute) {
    // With no manager the switch is dropped, not remembered for one created later.
    if (SoundManager* manager = SoundManager::Instance()) manager->SetMuteMusic(mute);
}

bool SoundManagerAudioService::MuteSfx() {
    SoundManager* manager = SoundManager::Instance();
    return manager && manager->MuteSfx();
}

void SoundManagerAudioService::SetMuteSfx(bool mute) {
    if (SoundManager* manager = SoundManager::Instance()) manager->SetMuteSfx(mute);
}

void SoundManagerAudioService::PlayMusic(AudioClipPtr clip) {
    if (SoundManager* manager = SoundManager::Instance()) manager->PlayMusic(std::move(clip));
}

void SoundManagerAudioService::PlaySfx(AudioClipPtr clip) {
    // DuckType::None picks the plain effect source, which leaves the music's level alone.
    if (SoundManager* manager = SoundManager::Instance()) manager->PlaySfx(std::move(clip), DuckType::None);
}

void SoundManagerAudioService::StopMusic() {
    if (SoundManager* manager = SoundManager::Instance()) manager->StopMusic();
}

}  // namespace wf::services
