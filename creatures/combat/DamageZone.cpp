/*
 * Runs damage and hit feedback as two separate per-frame routines that read the same Targets list.
 * Activate starts and stops them, and leaving the scene stops them too, so their clocks begin
 * afresh at the next switch-on.
 */
#include "creatures/combat/DamageZone.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "scene/feedbacks/FeedbacksLibrary.h"

namespace wf::creatures {

void DamageZone::Activate(bool value) {
    BaseDamageZone::Activate(value);
    if (value) {
        // Switching on a zone already on keeps its clock; a second routine would double the
        // damage.
        if (!_damageRoutine.IsRunning()) _damageRoutine = StartRoutine(DamageRoutine());
        if (_playFeedback && !_feedbackRoutine.IsRunning())
            _feedbackRoutine = StartRoutine(FeedbackRoutine());
    } else {
        StopRoutines();
    }
}

void DamageZone::OnDisable() {
    BaseDamageZone::OnDisable();
    // A zone that leaves the scene forgets its ticks; left running they would tick again beside the new
    // ones of its next switch-on.
    StopRoutines();
}

void DamageZone::StopRoutines() {
    if (_damageRoutine.IsRunning()) StopRoutine(_damageRoutine);
    if (_feedbackRoutine.IsRunning()) StopRoutine(_feedbackRoutine);
    _damageRoutine = {};
    _feedbackRoutine = {};
}

void DamageZone::OnBeginInteraction(session::CharacterHealth&) {
    if (NavMeshObstacle* obstacle = _obstacle.Get()) obstacle->SetEnabled(true);
}

void DamageZone::OnEndInteraction(session::CharacterHealth&) {
    // The last exit wins, even while others are still inside.
    if (NavMeshObstacle* obstacle = _obstacle.Get()) obstacle->SetEnabled(false);
}

Routine DamageZone::DamageRoutine() {
    float clock = _damageOnEnter ? 1.0f : 0.0f;
    while (true) {
        if (clock >= 1) {
            if (!Targets.empty()) {
                // The hits go through a copy held in Refs, since taking damage may change Targets
                // or destroy a fighter still to come.
                _targets.assign(Targets.begin(), Targets.end());
                for (const Ref<session::CharacterHealth>& target : _targets)
                    if (target) target->TakeDamage(Attacker(), Damage(), false, Debuf(), false);
            }
            // Subtracting keeps the remainder: a tick at 1.02 leaves 0.02, so long frames do not
            // make the ticks drift.
            clock -= 1;
        }
        clock += Time::DeltaTime();
        co_await NextFrame{};
    }
}

Routine DamageZone::FeedbackRoutine() {
    float countdown = 0;
    while (true) {
        if (Targets.empty()) {
            // An empty zone resets the countdown, so the next entrant is heard on the first frame
            // with time passing, then about every 0.2 s.
            countdown = 0;
        } else {
            countdown -= Time::DeltaTime();
            if (countdown < 0) {
                if (scene::FeedbacksLibrary* library = scene::FeedbacksLibrary::Instance())
                    library->TrapHit()->Play();
                countdown = 0.2f;
            }
        }
        co_await NextFrame{};
    }
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::DamageZone, "DamageZone");
