/*
 * Tells a boss's attack from its traces: the one-shot sounds played on the effects source and the
 * calls made to the vibration manager. Watch collects the attack feedbacks, then reads the sounds,
 * then the vibrations. That order matters, because a stone golem's blow heard in the sounds opens
 * the time window in which a vibration is told as its own.
 */
#include "tools/wrenfall/BossFeedbackWatch.h"

#include <algorithm>

#include "creatures/combat/BossAttackFeedback.h"
#include "creatures/enemies/AIDefaultAttack.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "platform/vibration/VibrationManager.h"
#include "services/audio/SoundManager.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {

namespace {

// WatchSounds skips null clips before asking, so a path that finds no clip cannot match.
bool Names(const std::vector<std::string>& paths, const AudioClipPtr& clip) {
    return std::any_of(paths.begin(), paths.end(),
                       [&](const std::string& path) { return AudioClips::Find(path) == clip; });
}

}  // namespace

void BossFeedbackWatch::Clear() {
    _followed.clear();
    _soundsSeen = 0;
    // Skips the calls made before the clear, so they are not told in the next play.
    _vibrationsSeen = platform::VibrationManager::Calls().size();
    _vibratesUntil = -1;
}

void BossFeedbackWatch::Watch(const FrameObjects& appeared) {
    for (creatures::AIDefaultAttack* attack : ComponentsOf<creatures::AIDefaultAttack>(appeared)) {
        // Attacks with another kind of feedback, or none, are passed over, and a feedback already
        // followed is not added twice.
        auto* feedback = CachedCast<creatures::BossAttackFeedback>(attack->Feedback());
        if (!feedback || std::any_of(_followed.begin(), _followed.end(), [&](const Followed& followed) {
                return followed.feedback.Get() == feedback;
            }))
            continue;
        _followed.push_back({Ref<Object>(feedback), std::string(attack->gameObject()->Name())});
    }
    std::erase_if(_followed, [](const Followed& followed) { return !followed.feedback; });
    WatchSounds();
    WatchVibrations();
}

void BossFeedbackWatch::WatchSounds() {
    const services::SoundManager* sounds = services::SoundManager::Instance();
    const AudioSource* sfx = sounds ? sounds->SfxSource() : nullptr;
    if (!sfx) return;
    const std::vector<AudioSource::OneShot>& shots = sfx->OneShots();
    // A list shorter than the count has been started anew: with 5 seen and 2 present, both are
    // read from the front.
    if (shots.size() < _soundsSeen) _soundsSeen = 0;
    for (; _soundsSeen < shots.size(); ++_soundsSeen) {
        const AudioClipPtr& clip = shots[_soundsSeen].clip;
        if (!clip) continue;

        for (const Followed& followed : _followed) {
            const auto* feedback = CachedCast<const creatures::BossAttackFeedback>(followed.feedback.Get());
            if (!feedback) continue;
            // The wind-up is tested first, so a clip named in both lists counts as one. The search
            // goes on through the other bosses, and a clip they share is told for each.
            if (Names(feedback->BeginAttackSfxPaths(), clip)) {
                Tell(followed.boss + " winds up its attack: " + clip->Name() + " sounds");
            } else if (Names(feedback->AttackSfxPaths(), clip)) {
                Tell(followed.boss + " strikes: " + clip->Name() + " sounds");
                if (CachedCast<const creatures::StoneGolemAttackFeedback>(feedback)) {
                    // A blow heard at 10.0 s claims the vibrations seen up to 10.5 s; a later
                    // golem's blow replaces both the time and the name.
                    _vibratesUntil = Time::RealtimeSinceStartup() + 0.5;
                    _vibrating = followed.boss;
                }
            }
        }
    }
}

void BossFeedbackWatch::WatchVibrations() {
    const std::vector<platform::VibrationCall>& calls = platform::VibrationManager::Calls();
    if (calls.size() < _vibrationsSeen) _vibrationsSeen = 0;
    // Calls outside the window are counted as seen too, so a later blow does not claim them.
    for (; _vibrationsSeen < calls.size(); ++_vibrationsSeen)
        if (Time::RealtimeSinceStartup() <= _vibratesUntil)
            Tell(Format(CultureInfo::Invariant(), "the phone vibrates with {0}'s blow ({1} ms)", _vibrating,
                        calls[_vibrationsSeen].durationMs));
}

}  // namespace wf::tools
