#pragma once
// The audio service over the scene's sound manager. It keeps no state: every call finds the manager again
// (SoundManager::Instance()), so a manager made after start-up is still reached; without one the calls do
// nothing and the switches read false.

#include "services/audio/IAudioService.h"

namespace wf::services {

class SoundManagerAudioService final : public IAudioService {
public:
    bool MuteMusic() override;
    void SetMuteMusic(bool mute) override;
    bool MuteSfx() override;
    void SetMuteSfx(bool mute) override;
    void PlayMusic(AudioClipPtr clip) override;
    // Without ducking.
    void PlaySfx(AudioClipPtr clip) override;
    void StopMusic() override;
};

// The framework's name for the same adapter.
using LarkFunctionSoundManager = SoundManagerAudioService;

}  // namespace wf::services
