#pragma once
// What the player hears of the hero's footsteps during a play that watches "steps": each step sound as it
// starts, with its clip (another on grass, a mount's own while riding), pitch and volume (a standing mount's
// steps are silent).

#include <cstddef>

#include "engine/scene/Object.h"

namespace wf::session {
class CharacterAudioEmitter;
}  // namespace wf::session

namespace wf::tools {

class StepWatch {
public:
    void SetEnabled(bool enabled) { _enabled = enabled; }
    // Called once a frame while a play runs.
    void Watch();
    void Clear();

private:
    bool _enabled = false;
    Ref<session::CharacterAudioEmitter> _emitter;
    // The one-shots of the emitter's source already told.
    std::size_t _told = 0;
};

}  // namespace wf::tools
