/*
 * Supplies an endless coroutine that turns its object about the up axis.
 */
#include "scene/resources/ResourceBehaviour.h"

#include "engine/core/Time.h"

namespace wf::scene {

Routine ResourceBehaviour::RotateAroundRoutine() {
    float t = 0.0f;
    while (true) {
        t += Time::DeltaTime();
        Transform& transform = GetTransform();
        // The target angle advances 180 degrees per second; the slerp trails behind it, easing any
        // tilt away.
        transform.SetRotation(Quaternion::Slerp(
            transform.Rotation(), Quaternion::AngleAxis(t * 180.0f, Vector3::up), 5.0f * Time::DeltaTime()));
        co_await NextFrame{};
    }
}

}  // namespace wf::scene
