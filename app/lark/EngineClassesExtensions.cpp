/*
 * Implements shared helpers for scene objects and UI rectangles, holding no state of its own.
 * Delayed calls become coroutines on the component passed in, which ties their life to it; a wait
 * of zero or less skips the coroutine and runs the action inside the call. The recursive helpers
 * do nothing for null and handle an object before its descendants. The snap functions share one
 * measuring step, then write the content's anchored position.
 */
#include "app/lark/EngineClassesExtensions.h"

#include <exception>
#include <utility>

#include "engine/render/Renderer.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace wf::lark {

namespace {

// The action is taken by value: the routine outlives the call that started it.
Routine RunAfterSeconds(std::function<void()> action, float delay) {
    co_await WaitForSeconds{delay};
    action();
}

// The counter is taken and decreased at every step, the first inside the start; the action runs at the
// step that takes a value of 0 or less.
Routine RunAfterFrames(std::function<void()> action, int frames) {
    while (frames-- > 0) co_await NextFrame{};
    // With frames = 2 the start takes 2 and waits, the next frame takes 1 and waits, and the one
    // after takes 0 and gets here.
    action();
}

}  // namespace

std::optional<RoutineHandle> EngineClassesExtensions::Delayed(Component& target, std::function<void()> action,
                                                              float delay) {
    if (!action) return std::nullopt;
    if (delay <= 0) {
        action();
        return std::nullopt;
    }
    return target.StartRoutine(RunAfterSeconds(std::move(action), delay));
}

std::optional<RoutineHandle> EngineClassesExtensions::DelayedFrames(Component& target,
                                                                    std::function<void()> action,
                                                                    int frames) {
    if (!action) return std::nullopt;
    if (frames <= 0) {
        action();
        return std::nullopt;
    }
    return target.StartRoutine(RunAfterFrames(std::move(action), frames));
}

bool EngineClassesExtensions::TryKillRoutine(const Ref<Component>& target,
                                             std::optional<RoutineHandle>& routine) {
    if (!routine || !target) return false;
    // Returning true means a stop was asked for, not that the routine was still running: nothing
    // here clears the handle when a routine ends by itself.
    target->StopRoutine(*routine);
    routine.reset();
    return true;
}

void EngineClassesExtensions::SafeDestroy(Object* object) {
    if (IsNull(object)) return;
    Object::Destroy(object);
}

GameObject* EngineClassesExtensions::InstantiateResource(std::string_view path, Transform* parent) {
    const std::string name(path);
    std::optional<TextAsset> asset = Resources::Load(name);
    if (!asset) {
        Debug::LogError("There is no built-in template \"" + name + "\" to instantiate.");
        return nullptr;
    }
    // Parsing and cloning both sit inside the try, so a malformed template gives a log entry and
    // null rather than an exception in the caller.
    try {
        return wf::Instantiate(Template::Parse(asset->text, name), parent);
    } catch (const std::exception& e) {
        Debug::LogError("The built-in template \"" + name + "\" cannot be instantiated: " + e.what());
        return nullptr;
    }
}

void EngineClassesExtensions::LogMissingComponent(std::string_view path) {
    Debug::LogError("The built-in template \"" + std::string(path) +
                    "\" has no component of the asked type.");
}

GameObject* EngineClassesExtensions::Duplicate(GameObject& source) {
    GameObject* parent = source.Parent();
    GameObject* clone = wf::Instantiate(&source, parent ? &parent->GetTransform() : nullptr);
    // A clone without a parent may land in a scene other than its source's. It is moved before the
    // sibling index is set, because that index counts among the roots of its scene.
    if (!parent && source.GetScene() && clone->GetScene() != source.GetScene())
        SceneManager::MoveGameObjectToScene(clone, source.GetScene());
    clone->SetSiblingIndex(source.SiblingIndex() + 1);
    return clone;
}

void EngineClassesExtensions::Reset(Transform& transform, float z) {
    transform.SetLocalPosition({0, 0, z});
    transform.SetLocalScale({1, 1, 1});
    transform.SetLocalRotation(Quaternion::identity);
}

void EngineClassesExtensions::RotateAround(Transform& transform, Vector3 pivot, Quaternion rotation) {
    // The offset from the pivot is turned and added back: with pivot (1, 0, 0), position (2, 0, 0)
    // and a quarter turn about z, offset (1, 0, 0) becomes (0, 1, 0), giving (1, 1, 0).
    transform.SetPosition(pivot + rotation * (transform.Position() - pivot));
    transform.SetRotation(rotation * transform.Rotation());
}

void EngineClassesExtensions::SetLayerRecursively(GameObject* gameObject, int layer) {
    if (IsNull(gameObject)) return;
    gameObject->SetLayer(layer);
    for (const auto& child : gameObject->Children()) SetLayerRecursively(child.get(), layer);
}

void EngineClassesExtensions::SetSortingLayerRecursively(GameObject* gameObject, int sortingLayerId,
                                                         std::optional<int> sortingOrder) {
    if (IsNull(gameObject)) return;
    if (auto* renderer = gameObject->GetComponent<Renderer>()) {
        renderer->SetSortingLayerID(sortingLayerId);
        // Without a given order the existing one stays.
        if (sortingOrder) renderer->SetSortingOrder(*sortingOrder);
    }
    if (auto* canvas = gameObject->GetComponent<Canvas>()) {
        canvas->SetSortingLayerID(sortingLayerId);
        if (sortingOrder) canvas->SetSortingOrder(*sortingOrder);
    }
    for (const auto& child : gameObject->Children())
        SetSortingLayerRecursively(child.get(), sortingLayerId, sortingOrder);
}

void EngineClassesExtensions::SetActiveStateRecursively(GameObject* gameObject, bool active) {
    if (IsNull(gameObject)) return;
    gameObject->SetActive(active);
    // The count is read again at each step because switching objects on can run callbacks that
    // change the children.
    for (std::size_t i = 0; i < gameObject->ChildCount(); ++i)
        SetActiveStateRecursively(gameObject->GetChild(i), active);
}

void EngineClassesExtensions::DoRecursively(GameObject* gameObject,
                                            const std::function<void(GameObject&)>& action) {
    if (IsNull(gameObject) || !action) return;
    action(*gameObject);
    // The children are read after the action has run, so those it adds to this object are visited
    // too.
    for (std::size_t i = 0; i < gameObject->ChildCount(); ++i) DoRecursively(gameObject->GetChild(i), action);
}

void EngineClassesExtensions::IterateChildren(Transform* parent,
                                              const std::function<void(Transform&)>& action, bool recursive) {
    if (IsNull(parent)) return;
    // Fixing the count keeps children appended by the action out of the walk. When recursive, the
    // action must leave its child alive, as the pointer is used again afterwards.
    const std::size_t count = parent->ChildCount();
    // An action that removes children shortens the walk rather than reading past the end.
    for (std::size_t i = 0; i < count && i < parent->ChildCount(); ++i) {
        Transform* child = parent->GetChild(i);
        if (action) action(*child);
        if (recursive) IterateChildren(child, action, true);
    }
}

bool EngineClassesExtensions::IsTemplate(const GameObject& gameObject) {
    const Scene* scene = gameObject.GetScene();
    // An object with no scene at all also counts as a template.
    return !scene || scene->RootCount() == 0;
}

// ---- UiExtensions ----

namespace {

struct SnapPoints {
    RectTransform* content;
    Vector3 contentPoint;
    Vector3 itemPoint;
};

std::optional<SnapPoints> Measure(ScrollRect& scroll, RectTransform& item) {
    // Pending layout changes would otherwise leave the positions read below out of date.
    Canvas::ForceUpdateCanvases();
    RectTransform* content = scroll.Content();
    if (!content) return std::nullopt;
    const Transform& view = scroll.GetTransform();
    return SnapPoints{content, view.InverseTransformPoint(content->GetTransform().Position()),
                      view.InverseTransformPoint(item.GetTransform().Position())};
}

}  // namespace

void UiExtensions::SnapTo(ScrollRect& scroll, RectTransform& item, Vector2 offset) {
    auto points = Measure(scroll, item);
    if (!points) return;
    const Vector3& c = points->contentPoint;
    const Vector3& i = points->itemPoint;
    // With only vertical scrolling, content at (0, -50), the item at (0, -200) and no offset, y
    // becomes -50 + 200 = 150 and x stays at the measured 0.
    points->content->SetAnchoredPosition({offset.x + (scroll.Horizontal() ? c.x - i.x : c.x),
                                          offset.y + (scroll.Vertical() ? c.y - i.y : c.y)});
}

void UiExtensions::SnapXTo(ScrollRect& scroll, RectTransform& item, float offset) {
    auto points = Measure(scroll, item);
    if (!points) return;
    points->content->SetAnchoredPosition(
        {points->contentPoint.x - points->itemPoint.x + offset, points->contentPoint.y});
}

void UiExtensions::SnapYTo(ScrollRect& scroll, RectTransform& item, float offset) {
    auto points = Measure(scroll, item);
    if (!points) return;
    points->content->SetAnchoredPosition(
        {points->contentPoint.x, points->contentPoint.y - points->itemPoint.y + offset});
}

// ---- RectTransformExtensions ----

void RectTransformExtensions::SetLeftOffset(RectTransform& rect, float left) {
    rect.SetOffsetMin({left, rect.OffsetMin().y});
}

void RectTransformExtensions::SetRightOffset(RectTransform& rect, float right) {
    // The sign is flipped so that a positive value insets the edge: right = 10 stores -10. The top
    // edge works likewise, while left and bottom need no flip.
    rect.SetOffsetMax({-right, rect.OffsetMax().y});
}

void RectTransformExtensions::SetTopOffset(RectTransform& rect, float top) {
    rect.SetOffsetMax({rect.OffsetMax().x, -top});
}

void RectTransformExtensions::SetBottomOffset(RectTransform& rect, float bottom) {
    rect.SetOffsetMin({rect.OffsetMin().x, bottom});
}

Rect RectTransformExtensions::GetWorldCoordinates(const RectTransform* uiElement) {
    if (IsNull(uiElement) || !uiElement->gameObject()) return Rect::zero;
    const auto corners = uiElement->WorldCorners();
    // Corners 0 and 2 are opposite, so (1, 2) and (4, 6) give a rectangle at (1, 2), 3 wide and 4
    // high. Depth is dropped, and for a rotated element this is not the bounding box.
    return Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
}

}  // namespace wf::lark
