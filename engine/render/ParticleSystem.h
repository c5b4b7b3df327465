#pragma once
// A particle system as far as the game's code drives it: played and stopped, with the child systems
// unless told otherwise. Headless, no particle is simulated; the state and the plays are kept.

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf {

class ParticleSystem : public Component {
public:
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool IsPlaying() const { return _playing; }
    // How many times Play reached this system.
    int PlayCount() const { return _plays; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool value) { _playOnAwake = value; }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    template <class F>
    void ForEach(bool withChildren, F&& f);

    bool _playOnAwake = true;
    bool _playing = false;
    int _plays = 0;

public:
    WF_SERIALIZABLE(ParticleSystem, WF_MEMBER("playOnAwake", _playOnAwake))
};

}  // namespace wf
