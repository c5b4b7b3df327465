#pragma once
// On an event prop's template: plays the running props' sound of its name once, as a sound effect, when
// the prop's animation calls "PlaySound" (or a scene binding calls PlaySound). Nothing plays while the
// props content is not loaded or names no such sound.

#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/serialization/Describe.h"

namespace wf::events {

class GameEventsController;

class GameEventObjectViewSoundTrigger : public Component, public IAnimationEventReceiver {
public:
    // The clip played, or empty when nothing played.
    std::string PlaySound();
    // Plays through this controller rather than the game manager's.
    void SetController(GameEventsController* controller) { _controller = controller; }
    bool OnAnimationEvent(std::string_view functionName) override;
    const std::string& SoundName() const { return _soundName; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::string _soundName;
    GameEventsController* _controller = nullptr;

public:
    WF_SERIALIZABLE(GameEventObjectViewSoundTrigger, WF_FIELD(_soundName))
};

}  // namespace wf::events
