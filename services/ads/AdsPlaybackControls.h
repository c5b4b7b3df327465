#pragma once
// What an ad pauses while it plays: the player's input and the music. The ads service remembers both
// before an impression and restores exactly what it found afterwards.

namespace wf::services {

class IAdsPlaybackControls {
public:
    virtual ~IAdsPlaybackControls() = default;
    virtual bool IsInputEnabled() = 0;
    virtual void SetInputEnabled(bool enabled) = 0;
    // Music is on when the audio service's music is not muted.
    virtual bool IsMusicOn() = 0;
    virtual void SetMusicOn(bool on) = 0;
};

}  // namespace wf::services
