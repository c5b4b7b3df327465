/*
 * Runs one endless coroutine that awaits the walk, the turn and the pause in turn, so they never
 * overlap. The pose list is read afresh each round, but only an empty list at the start ends the
 * routine.
 */
#include "creatures/npcs/AIFarmer.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"

namespace wf::creatures {

Routine AIFarmer::BehaviourRoutine() {
    if (_points.empty()) {
        Debug::LogError("AIFarmer '" + gameObject()->Name() + "' has no poses to walk between.");
        co_return;
    }
    while (true) {
        const Ref<Transform> pose =
            _points[static_cast<std::size_t>(Random::Range(0, static_cast<int>(_points.size())))];
        if (!pose) {
            // A pose removed from the scene: wait a frame rather than spin.
            co_await NextFrame{};
            continue;
        }
        co_await MoveTo(pose->Position(), {});
        // The pose may have been destroyed during the walk, so the reference is tested again
        // before its rotation is read.
        if (pose) co_await TurnTo(pose->Rotation());
        co_await WaitForSeconds{Random::Range(kWaitMinSeconds, kWaitMaxSeconds)};
    }
}

Routine AIFarmer::TurnTo(Quaternion pose) {
    float t = 0;
    while (true) {
        t += Time::DeltaTime() * kTurnSpeed;
        Transform& transform = GetTransform();
        // The slerp starts from the current rotation, so each frame covers the fraction t of the
        // angle still left. At 60 frames a second t grows by 4/60, and the fifteenth frame or so
        // reaches 1 and lands exactly on the pose.
        transform.SetRotation(Quaternion::Slerp(transform.Rotation(), pose, std::min(t, 1.0f)));
        if (t >= 1) co_return;
        co_await NextFrame{};
    }
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::AIFarmer, "AIFarmer");
