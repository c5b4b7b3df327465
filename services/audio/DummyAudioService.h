#pragma once
// The silent audio service of a run without a sound manager: it keeps the two switches and plays nothing.

#include "services/audio/IAudioService.h"

namespace wf::services {

class DummyAudioService final : public IAudioService {
public:
    bool MuteMusic() override { return _muteMusic; }
    void SetMuteMusic(bool mute) override { _muteMusic = mute; }
    bool MuteSfx() override { return _muteSfx; }
    void SetMuteSfx(bool mute) override { _muteSfx = mute; }
    void PlayMusic(AudioClipPtr) override {}
    void PlaySfx(AudioClipPtr) override {}
    void StopMusic() override {}

private:
    bool _muteMusic = false;
    bool _muteSfx = false;
};

}  // namespace wf::services
