/*
 * Each frame this code finds the hero's audio emitter and logs the one-shot sounds its source has
 * gained since the last call. The count of sounds already handled belongs to one emitter, so it is
 * set anew whenever the emitter changes. Clear forgets both but leaves the watch enabled or
 * disabled as it was.
 */
#include "tools/wrenfall/StepWatch.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/system/Log.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "session/world/CharacterAudioEmitter.h"

namespace wf::tools {

namespace {

std::string ClipName(const AudioClipPtr& clip) {
    return clip ? clip->Name() : std::string("nothing");
}

}  // namespace

void StepWatch::Clear() {
    _emitter.Reset(nullptr);
    _told = 0;
}

void StepWatch::Watch() {
    if (!_enabled) return;
    session::Location* location = session::Location::Instance();
    session::PlayerCharacter* hero = location ? location->GetPlayerCharacter() : nullptr;
    session::CharacterAudioEmitter* emitter =
        hero ? hero->GetComponent<session::CharacterAudioEmitter>() : nullptr;
    if (emitter != _emitter.Get()) {
        // A new hero (a level loaded): its steps are told from now on.
        _emitter.Reset(emitter);
        _told = emitter && emitter->Source() ? emitter->Source()->OneShots().size() : 0;
    }
    if (!emitter) return;
    // Taken once per call, so steps found in the same frame carry the same time.
    const double now = Time::RealtimeSinceStartup();
    const AudioSource* source = emitter->Source();
    if (!source) return;
    const auto& shots = source->OneShots();
    for (; _told < shots.size(); ++_told) {
        // The heard volume is the product of both: 0.5 times 0.8 is told as 0.40, while 0.5 times
        // 0.004 gives 0.002 and is skipped, yet still counted as handled.
        const float volume = source->Volume() * shots[_told].volumeScale;
        // A standing mount's steps play at no volume: the player hears nothing.
        if (volume < 0.005f) continue;
        Debug::Log(Format(CultureInfo::Invariant(),
                          "Play {0:0.000} s: a step sounds {1} at pitch {2:0.00}, volume {3:0.00}", now,
                          ClipName(shots[_told].clip), source->Pitch(), volume));
    }
}

}  // namespace wf::tools
