/*
 * Showing the circle sizes it from the attack trigger, and the attack routine then grows the dot
 * frame by frame until its share of the time reaches one and hides the circle again.
 */
#include "creatures/combat/EnemyAimCircle.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::creatures {

void EnemyAimCircle::Enable(bool value) {
    if (value && _attackTrigger) GetTransform().SetLocalScale(Vector3::one * _attackTrigger->Radius());
    if (Transform* indicator = _explosionIndicator.Get()) indicator->gameObject()->SetActive(value);
}

Routine EnemyAimCircle::BeginAttack(float time) {
    Enable(true);
    float t = 0;
    // Done before the first wait, so the full dot of the previous attack is not seen again.
    if (Transform* dot = _explosionIndicatorDot.Get()) dot->SetLocalScale(Vector3::zero);
    while (t < 1) {
        co_await NextFrame{};
        t += Time::DeltaTime() / time;
        if (Transform* dot = _explosionIndicatorDot.Get()) dot->SetLocalScale(Vector3::one * t);
    }
    Enable(false);
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::EnemyAimCircle, "EnemyAimCircle");
