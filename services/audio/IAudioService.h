#pragma once
// What the game sees of sound: the two mute switches, one looping music clip, one effect, stop the music.

#include "engine/audio/AudioClip.h"

namespace wf::services {

class IAudioService {
public:
    virtual ~IAudioService() = default;
    virtual bool MuteMusic() = 0;
    virtual void SetMuteMusic(bool mute) = 0;
    virtual bool MuteSfx() = 0;
    virtual void SetMuteSfx(bool mute) = 0;
    // Plays one music clip, looping.
    virtual void PlayMusic(AudioClipPtr clip) = 0;
    // Plays one effect without ducking.
    virtual void PlaySfx(AudioClipPtr clip) = 0;
    virtual void StopMusic() = 0;
};

}  // namespace wf::services
