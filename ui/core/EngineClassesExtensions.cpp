/*
 * Carries out the shared engine helpers, which keep no state between calls. A delayed action moves
 * into a routine owned by the host, while the other helpers just call the engine on their
 * argument.
 */
#include "ui/core/EngineClassesExtensions.h"

#include <utility>

namespace wf::ui {

namespace {

// The action is taken by value: the routine outlives the call that started it.
Routine RunAfter(std::function<void()> action, float delay) {
    co_await WaitForSeconds{delay};
    action();
}

}  // namespace

std::optional<RoutineHandle> EngineClassesExtensions::Delayed(Component& host, std::function<void()> action,
                                                              float delay) {
    // Tested before the delay, since calling an empty std::function throws.
    if (!action) return std::nullopt;
    if (delay <= 0) {
        action();
        return std::nullopt;
    }
    return host.StartRoutine(RunAfter(std::move(action), delay));
}

void EngineClassesExtensions::Reset(Transform& transform, float z) {
    transform.SetLocalPosition({0, 0, z});
    transform.SetLocalScale({1, 1, 1});
    transform.SetLocalRotation(Quaternion::identity);
}

void EngineClassesExtensions::SafeDestroy(Object* object) {
    if (IsNull(object)) return;
    Object::Destroy(object);
}

void EngineClassesExtensions::SetLayerRecursively(GameObject& gameObject, int layer) {
    // Parent first, then each child's subtree, so the recursion goes as deep as the hierarchy.
    gameObject.SetLayer(layer);
    for (const auto& child : gameObject.Children()) SetLayerRecursively(*child, layer);
}

}  // namespace wf::ui
