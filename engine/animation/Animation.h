#pragma once
// The legacy animation component: a scene object's default clip, played by code (a mine's wheel while it
// produces). Headless, no clip is sampled: the component keeps whether it plays and which clip, and for how
// long the current play has run; a clip that does not loop stops after its length, one that loops (or has
// no length) plays until stopped.

#include <string>

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf {

class Animation : public Component {
public:
    // Plays the default clip from its start; false (nothing plays) without one.
    bool Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    const std::string& Clip() const { return _clip; }
    // Seconds of game time the current play has run.
    float PlayTime() const { return _playTime; }

    void SetClip(std::string clip, float length = 0.0f, bool loop = true);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    std::string _clip;
    float _clipLength = 0.0f;
    bool _loop = true;
    bool _playAutomatically = false;
    bool _playing = false;
    float _playTime = 0.0f;

public:
    WF_SERIALIZABLE(Animation, WF_MEMBER("m_Animation", _clip), WF_MEMBER("m_ClipLength", _clipLength),
                    WF_MEMBER("m_Loop", _loop), WF_MEMBER("m_PlayAutomatically", _playAutomatically))
};

}  // namespace wf
