#pragma once
// A sound emitter on a scene object: a clip, volume, looping, an output mixer group, and play, delayed
// play, stop, pause and one-shots. Nothing is heard: the source keeps what it was asked and works out from
// the unscaled engine clock whether it is still playing and where in its clip it is, so tests step the
// engine and read it back.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf {

class AudioMixerGroup;

class AudioSource : public Component {
public:
    struct OneShot {
        AudioClipPtr clip;
        float volumeScale = 1;
        double startTime = 0;  // unscaled engine time
    };

    const AudioClipPtr& Clip() const { return _clip; }
    // Changing the clip stops the source.
    void SetClip(AudioClipPtr clip);
    float Volume() const { return _volume; }
    void SetVolume(float volume);  // clamped to 0..1
    // The playback speed and pitch factor (1 normal), clamped to -3..3.
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = pitch < -3 ? -3 : (pitch > 3 ? 3 : pitch); }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    AudioMixerGroup* OutputGroup() const { return _output; }
    void SetOutputGroup(AudioMixerGroup* group) { _output = group; }

    // Starts the clip from its beginning (nothing sounds without a clip).
    void Play();
    // Starts the clip after delay seconds; it counts as playing from the call.
    void PlayDelayed(float delay);
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays the clip once over whatever the source plays, without changing the source's own clip.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1);

    // The source's own clip sounds (or waits for its delay); false while paused and after a non-looping
    // clip has ended.
    bool IsPlaying() const;
    bool IsPaused() const { return _paused; }
    // Seconds into the clip.
    float Time() const;

    // Records: how many times Play / PlayDelayed ran, every one-shot asked for (oldest first) and the ones
    // that still sound now.
    int PlayCount() const { return _playCount; }
    const std::vector<OneShot>& OneShots() const { return _oneShots; }
    std::vector<OneShot> SoundingOneShots() const;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    double Elapsed() const;  // seconds since the clip began (negative during a delay)

    AudioClipPtr _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    AudioMixerGroup* _output = nullptr;
    bool _playing = false;
    bool _paused = false;
    double _startTime = 0;
    double _pausedElapsed = 0;
    int _playCount = 0;
    std::vector<OneShot> _oneShots;
    std::size_t _firstLiveOneShot = 0;  // one-shots before it were stopped

public:
    // Documents set the volume and looping; the clip and the output group are set by code.
    WF_SERIALIZABLE(AudioSource, WF_MEMBER("volume", _volume), WF_MEMBER("pitch", _pitch),
                    WF_MEMBER("loop", _loop))
};

// Where the scene is heard from; one per scene.
class AudioListener : public Component {
protected:
    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace wf
