#pragma once
// Conveniences over the engine's scene objects, components and UI rectangles that the whole game shares:
// delayed calls by seconds or by frames run as routines of a component, cancelling them, get-or-add of a
// component, recursive layer, sorting-layer and active-state changes, walks over children, duplication
// beside the source, transform reset and rotation about a pivot, finding a component that lives in a
// given scene, snapping a scroll view to an item, and the edge offsets of UI rectangles. Main thread
// only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/MathTypes.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"

namespace wf {
class RectTransform;
class ScrollRect;
}  // namespace wf

namespace wf::lark {

class EngineClassesExtensions {
public:
    // Runs the action after `delay` seconds of scaled game time, in a routine of target (it stops with the
    // target's routines: its object deactivated or destroyed, or the target destroyed; the action then
    // never runs). A delay of 0 or less runs the action at once and gives no handle; no action gives none
    // and runs nothing.
    static std::optional<RoutineHandle> Delayed(Component& target, std::function<void()> action, float delay);
    // Runs the action `frames` frames from now in a routine of target (1: on the next frame). A count of 0
    // or less runs the action at once and gives no handle; no action gives none and runs nothing.
    static std::optional<RoutineHandle> DelayedFrames(Component& target, std::function<void()> action,
                                                      int frames);
    // Stops the routine on target and clears the handle; false when the handle is empty or the target is
    // gone (the handle is then left as it was).
    static bool TryKillRoutine(const Ref<Component>& target, std::optional<RoutineHandle>& routine);

    // The object's component of type T, added when it has none.
    template <class T>
    static T* GetRequiredComponent(GameObject& gameObject) {
        if (T* existing = gameObject.GetComponent<T>()) return existing;
        return gameObject.AddComponent<T>();
    }
    template <class T>
    static T* GetRequiredComponent(Component& component) {
        return GetRequiredComponent<T>(component.GetGameObject());
    }

    // A component of type T whose object belongs to the scene: the first active one on the loaded scenes,
    // else the first in the loaded scenes' trees, inactive ones included; null when the scene is not
    // loaded or holds none.
    template <class T>
    static T* GetRootComponent(const Scene* scene) {
        if (!scene || !scene->IsLoaded()) return nullptr;
        for (T* found : FindObjectsOfType<T>(false))
            if (InScene(found, scene)) return found;
        for (Scene* loaded : SceneManager::LoadedScenes())
            for (const auto& root : loaded->Roots())
                for (T* found : root->GetComponentsInChildren<T>(true))
                    if (InScene(found, scene)) return found;
        return nullptr;
    }

    // Hands the object to the engine's deferred destroy (the end of the frame); nothing for null or an
    // object already destroyed.
    static void SafeDestroy(Object* object);

    // Clones the template stored in the built-in resources at path under parent (the active scene's root
    // without one) and returns its root's T (its root object for GameObject); null, with a logged error,
    // when the resource is missing, unreadable or has no T.
    template <class T>
    static T* Instantiate(std::string_view path, Transform* parent = nullptr) {
        GameObject* copy = InstantiateResource(path, parent);
        if (!copy) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return copy;
        } else {
            if (T* component = copy->GetComponent<T>()) return component;
            LogMissingComponent(path);
            Object::Destroy(copy);
            return nullptr;
        }
    }

    // Clones the source under the same parent (in the same scene) and places the clone directly after it
    // among its siblings.
    static GameObject* Duplicate(GameObject& source);
    template <class T>
    static T* Duplicate(T& source) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return Duplicate(static_cast<GameObject&>(source));
        } else {
            GameObject* clone = Duplicate(source.GetGameObject());
            return clone ? clone->GetComponent<T>() : nullptr;
        }
    }

    // Local position (0, 0, z), scale (1, 1, 1), no rotation.
    static void Reset(Transform& transform, float z = 0);
    // Turns the transform by rotation about a world pivot: its position swings round the pivot and its
    // world rotation is rotation x the current one.
    static void RotateAround(Transform& transform, Vector3 pivot, Quaternion rotation);

    // The render layer of the object, then of every descendant (active or not); nothing for null.
    static void SetLayerRecursively(GameObject* gameObject, int layer);
    // The sorting layer (and, when given, the sorting order) of the renderer and the canvas on the object
    // and on every descendant; nothing for null.
    static void SetSortingLayerRecursively(GameObject* gameObject, int sortingLayerId,
                                           std::optional<int> sortingOrder = std::nullopt);
    // The object's own active flag, then every descendant's; nothing for null.
    static void SetActiveStateRecursively(GameObject* gameObject, bool active);
    // The action on the object, then on every descendant, depth first; nothing when either is missing.
    static void DoRecursively(GameObject* gameObject, const std::function<void(GameObject&)>& action);
    // The action on each child of parent, in order (and, when recursive, on the child's children before
    // the next child); the parent itself is not visited. The children are counted once at the start.
    static void IterateChildren(Transform* parent, const std::function<void(Transform&)>& action,
                                bool recursive = false);
    // Whether the object is a template not placed in a loaded scene (its scene has no root objects).
    static bool IsTemplate(const GameObject& gameObject);

private:
    template <class T>
    static bool InScene(T* found, const Scene* scene) {
        const auto* component = dynamic_cast<const Component*>(found);
        return component && component->gameObject() && component->gameObject()->GetScene() == scene;
    }
    static GameObject* InstantiateResource(std::string_view path, Transform* parent);
    static void LogMissingComponent(std::string_view path);
};

// Scroll views.
class UiExtensions {
public:
    // Brings every canvas up to date, then sets the content's anchored position from the content's and
    // the item's positions in the view's local space: content minus item along the axes the view
    // scrolls (bringing the item to the view's origin), the content's own position along the others,
    // plus offset.
    static void SnapTo(ScrollRect& scroll, RectTransform& item, Vector2 offset = {});
    // The same along x only, whatever the scroll directions.
    static void SnapXTo(ScrollRect& scroll, RectTransform& item, float offset = 0);
    // The same along y only.
    static void SnapYTo(ScrollRect& scroll, RectTransform& item, float offset = 0);
};

// The edges of UI rectangles, as the engine's corner offsets from the anchors.
class RectTransformExtensions {
public:
    static void SetLeftOffset(RectTransform& rect, float left);
    static void SetRightOffset(RectTransform& rect, float right);
    static void SetTopOffset(RectTransform& rect, float top);
    static void SetBottomOffset(RectTransform& rect, float bottom);
    // The world rectangle from the bottom-left to the top-right corner; zero for null.
    static Rect GetWorldCoordinates(const RectTransform* uiElement);
};

}  // namespace wf::lark
