#pragma once
// Small conveniences over the engine's objects that the UI and the scene components share: a delayed call
// hosted by a component, a component that is added when missing, resetting a transform's placement, a
// null-safe destroy and setting the render layer of a whole object tree.

#include <functional>
#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

namespace wf::ui {

class EngineClassesExtensions {
public:
    // Runs the action after `delay` seconds of scaled game time, in a routine of `host` (so it stops with
    // the host's routines: its object deactivated or destroyed, or StopAllRoutines). A delay of 0 or less
    // runs the action at once and gives none; no action gives none and runs nothing.
    static std::optional<RoutineHandle> Delayed(Component& host, std::function<void()> action, float delay);

    // The object's component of type T, added when it has none.
    template <class T>
    static T* GetRequiredComponent(GameObject& gameObject) {
        if (T* existing = gameObject.GetComponent<T>()) return existing;
        return gameObject.AddComponent<T>();
    }

    // Local position (0, 0, z), scale (1, 1, 1), no rotation.
    static void Reset(Transform& transform, float z = 0);

    // Destroys the object (at the end of the frame, as every destroy); nothing for null or an object that
    // is already destroyed.
    static void SafeDestroy(Object* object);

    // The render layer of the object and of all its descendants, active or not.
    static void SetLayerRecursively(GameObject& gameObject, int layer);
};

}  // namespace wf::ui
