/*
 * Runs the shake as a single frame-by-frame routine on the anchor's local position, with the
 * routine's handle telling whether one is in progress.
 */
#include "minegame/field/MineMiniGameCamera.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "scene/helpers/Helpers.h"

namespace wf::minegame {

void MineMiniGameCamera::StartShake(float time, float amplitude) {
    StopShake();
    // A shake without steps or time has nothing to play.
    if (_shakeCount <= 0 || time <= 0 || !_shakeAnchor) return;
    _shakeRoutine = StartRoutine(Shake(time, amplitude));
}

void MineMiniGameCamera::StopShake() {
    if (_shakeRoutine.IsRunning()) StopRoutine(_shakeRoutine);
    _shakeRoutine = RoutineHandle();
    if (Transform* anchor = _shakeAnchor.Get()) anchor->SetLocalPosition(Vector3(0, 0, 0));
}

Routine MineMiniGameCamera::Shake(float time, float amplitude) {
    for (int step = 0; step < _shakeCount; ++step) {
        const Vector3 target =
            step == _shakeCount - 1 ? Vector3(0, 0, 0) : scene::Helpers::GetRandomDirectionXZ() * amplitude;
        float t = 0;
        while (t < 1) {
            co_await NextFrame{};
            // With 30 steps in 0.6 s a step lasts 0.02 s, so a 0.01 s frame adds 0.5 to t. A step
            // takes at least one frame, however long that frame is.
            t = std::min(1.0f, t + Time::UnscaledDeltaTime() * static_cast<float>(_shakeCount) / time);
            // The anchor is looked up again after the wait, as it may have gone meanwhile.
            Transform* anchor = _shakeAnchor.Get();
            if (!anchor) co_return;
            anchor->SetLocalPosition(Vector3::Lerp(anchor->LocalPosition(), target, t));
        }
    }
    if (Transform* anchor = _shakeAnchor.Get()) anchor->SetLocalPosition(Vector3(0, 0, 0));
}

}  // namespace wf::minegame

WF_COMPONENT(wf::minegame::MineMiniGameCamera, "MineMiniGameCamera");
