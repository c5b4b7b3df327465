/*
 * Shows or hides its own object and writes the wave numbers into an optional text element.
 */
#include "session/hud/ArenaWaveCounter.h"

#include <string>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::session {

// The object's own flag; an inactive parent does not change the answer.
bool ArenaWaveCounter::Active() const {
    return gameObject()->ActiveSelf();
}

void ArenaWaveCounter::SetActive(bool value) {
    gameObject()->SetActive(value);
}

void ArenaWaveCounter::UpdateCounter(int count, int from) {
    // Stored before the text check, so Wave() is right without a text element too.
    _wave = count;
    if (_counter) _counter->SetText(std::to_string(count) + " / " + std::to_string(from));
}

void ArenaWaveCounter::Awake() {
    SetActive(false);
}

}  // namespace wf::session

WF_COMPONENT(wf::session::ArenaWaveCounter, "ArenaWaveCounter");
