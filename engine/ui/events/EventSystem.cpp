/*
 * Turns injected pointer input into handler calls on scene objects. An injection picks the event
 * system through ForInput, which passes the point to PointerDown, PointerMove or PointerUp; these
 * run the hit test, update hover, and then send press, click and drag events. State lives in one
 * record per pointer id, which carries a press from down through moves to up, so the calls are
 * expected in that order. Two process-wide lists track the event systems that exist and those that
 * are enabled. At the end, PointerInjection finds objects by name and presses at the centre of
 * their rectangles.
 */
#include "engine/ui/events/EventSystem.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace wf {

// A record outlives its release, as the last press and click time are needed to recognise a double
// click. The down flag therefore tells whether the pointer is pressed, not the record's existence.
struct EventSystem::Pointer {
    PointerEventData data;
    bool down = false;
};

namespace {

// In the order of enabling, which decides the system that current() picks. As a function-local
// static it is built on first use.
std::vector<EventSystem*>& EnabledSystems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// Holds disabled systems too, which is how ForInput tells "switched off" from "none there".
std::vector<EventSystem*>& AllSystems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// Where each of the objects stands in the drawing order of the loaded scenes (later objects are drawn
// above earlier ones), as a number that orders them as a walk of every object would meet them (scenes in
// load order, each depth first): the walk's first object and any object it would not meet are 0, the
// others count up from 1 in the walk's order, the same object twice the same. A raycast hits a handful
// of objects among thousands, so each one's place is read from the path down to it (the scene's place
// among the loaded ones, then the sibling indices) instead of walking everything before it.
std::vector<int> DrawingOrder(const std::vector<const GameObject*>& objects) {
    std::vector<int> order(objects.size(), 0);
    if (objects.empty()) return order;
    const std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    // The walk's first object has rank 0 by definition, so it is found here and skipped below
    // together with null entries.
    const GameObject* first = nullptr;
    for (Scene* scene : scenes)
        if (!scene->Roots().empty()) {
            first = scene->Roots().front().get();
            break;
        }
    // The path from the scene down to the object, and the object's position in the input list,
    // which the sort would otherwise lose.
    struct Placed {
        std::vector<int> path;
        std::size_t index;
    };
    std::vector<Placed> placed;
    placed.reserve(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const GameObject* go = objects[i];
        if (!go || go == first) continue;
        Placed p{{}, i};
        p.path.reserve(12);
        bool reached = true;
        // Climbs to the root and records sibling indices from the bottom up. A negative index
        // means the parent does not list the object, so the climb stops and the object keeps 0.
        for (; go->Parent() && reached; go = go->Parent()) {
            const int sibling = go->SiblingIndex();
            reached = sibling >= 0;
            p.path.push_back(sibling);
        }
        const auto scene = std::find(scenes.begin(), scenes.end(), go->GetScene());
        const int root = go->SiblingIndex();
        if (!reached || scene == scenes.end() || root < 0) continue;
        p.path.push_back(root);
        p.path.push_back(int(scene - scenes.begin()));
        // The second child of the third root in the first scene is collected as {1, 2, 0} and
        // becomes {0, 2, 1}.
        std::reverse(p.path.begin(), p.path.end());
        placed.push_back(std::move(p));
    }
    // Comparing paths element by element gives depth-first order: {0, 2} comes before its child
    // {0, 2, 1}, which comes before the next root {0, 3}.
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.path < b.path; });
    int rank = 0;
    for (std::size_t k = 0; k < placed.size(); ++k) {
        // The rank rises only when the path changes, so the paths A, A, B get 1, 1, 2.
        if (k == 0 || placed[k].path != placed[k - 1].path) ++rank;
        order[placed[k].index] = rank;
    }
    return order;
}

// Two clicks on the same object this close together count as a double click.
constexpr float kDoubleClickSeconds = 0.3f;

}  // namespace

EventSystem::EventSystem() {
    AllSystems().push_back(this);
}

// Leaves both lists, so neither keeps a pointer to a destroyed system.
EventSystem::~EventSystem() {
    auto& all = AllSystems();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    auto& enabled = EnabledSystems();
    enabled.erase(std::remove(enabled.begin(), enabled.end(), this), enabled.end());
}

// Being listed is not enough: a system that is inactive or waiting for destruction is passed over
// in favour of the next.
EventSystem* EventSystem::current() {
    for (EventSystem* es : EnabledSystems())
        if (es->IsActiveAndEnabled() && !es->IsDestroyRequested()) return es;
    return nullptr;
}

const std::vector<EventSystem*>& EventSystem::AllEnabled() {
    return EnabledSystems();
}

// The search prevents a double entry. A system switched off and on again goes to the end: with A
// and B enabled in that order, toggling A makes B the current one.
void EventSystem::OnEnable() {
    auto& enabled = EnabledSystems();
    if (std::find(enabled.begin(), enabled.end(), this) == enabled.end()) enabled.push_back(this);
}

void EventSystem::OnDisable() {
    // Leaving the list comes first, so handlers called below already get another system, or null,
    // from current().
    auto& enabled = EnabledSystems();
    enabled.erase(std::remove(enabled.begin(), enabled.end(), this), enabled.end());
    // Pointers in flight are dropped: hovered objects hear the exit, nothing hears a release.
    for (auto& p : _pointers) HandleEnterExit(p->data, nullptr);
    _pointers.clear();
    SetSelectedGameObject(nullptr);
}

// A new system is made when no attached one exists. A disabled one yields null instead, so
// switching input off is not undone by the next injection.
EventSystem* EventSystem::ForInput() {
    if (EventSystem* es = current()) return es;
    for (EventSystem* es : AllSystems())
        if (!es->IsDestroyRequested() && es->gameObject()) return nullptr;  // there is one, and it is off
    GameObject* go = GameObject::Create("EventSystem");
    auto* es = go->AddComponent<EventSystem>();
    SceneManager::DontDestroyOnLoad(go);
    return es;
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    BaseEventData data;
    SetSelectedGameObject(selected, data);
}

// Selecting the object already selected does nothing. While a change is under way, a handler that
// tries to select again is refused with a logged error, which keeps the deselect and select calls
// from nesting. Null clears the selection.
void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& eventData) {
    if (_selecting) {
        Debug::LogError("Attempting to select while already selecting an object.");
        return;
    }
    if (selected == _selected.Get()) return;
    _selecting = true;
    GameObject* old = _selected.Get();
    ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(eventData); });
    // Set between the two calls: OnDeselect still sees the old object as selected, OnSelect sees
    // the new one.
    _selected.Reset(selected);
    ExecuteEvents::Execute<ISelectHandler>(selected, [&](ISelectHandler& h) { h.OnSelect(eventData); });
    _selecting = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    // Root canvases are placed before the first graphic is tested, so the rectangles are not
    // judged by a placement older than this call.
    for (Canvas* c : Canvas::AllCanvases())
        if (c->IsRootCanvas()) c->UpdateRootPlacement();
    struct Hit {
        RaycastResult result;
        int category;  // 0 overlay, 1 drawn by a camera
        float cameraDepth;
    };
    std::vector<Hit> hits;
    for (Graphic* g : Graphic::AllGraphics()) {
        if (!g->RaycastTarget() || !g->IsActive() || g->IsDestroyRequested()) continue;
        Canvas* canvas = g->canvas();
        if (!canvas) continue;
        // Only a raycaster that is present and off excludes the canvas; one that is missing does
        // not.
        if (auto* raycaster = canvas->GetComponent<GraphicRaycaster>();
            raycaster && !raycaster->IsActiveAndEnabled())
            continue;
        Camera* camera = canvas->EventCamera();
        if (!g->Raycast(screenPoint, camera)) continue;
        Hit hit;
        hit.result.gameObject.Reset(g->gameObject());
        hit.result.screenPosition = screenPoint;
        hit.result.sortingOrder = canvas->EffectiveSortingOrder();
        // A canvas without an event camera counts as an overlay.
        hit.category = camera ? 1 : 0;
        hit.cameraDepth = camera ? camera->Depth() : 0.0f;
        Vector3 world;
        // When the point cannot be projected onto the rectangle, the hit stays in the list with
        // its default world position and distance 0.
        if (RectTransformUtility::ScreenPointToWorldPointInRectangle(g->GetRectTransform(), screenPoint,
                                                                     camera, world)) {
            hit.result.worldPosition = world;
            hit.result.distance = camera ? Vector3::Distance(camera->GetTransform().Position(), world) : 0.0f;
        }
        hits.push_back(hit);
    }
    std::vector<const GameObject*> hitObjects;
    hitObjects.reserve(hits.size());
    for (const Hit& hit : hits) hitObjects.push_back(hit.result.gameObject.Get());
    // Asked for all hits at once; order[i] belongs to hits[i], so this must come before the sort.
    const std::vector<int> order = DrawingOrder(hitObjects);
    for (std::size_t i = 0; i < hits.size(); ++i) hits[i].result.depth = order[i];
    // The first differing key decides. An overlay hit with sorting order 0 beats a camera hit with
    // sorting order 100, and a camera of depth 5 beats one of depth 1 whatever their sorting
    // orders. Distance is compared before drawing order, so the nearer of two hits wins even if it
    // is drawn earlier. Full ties keep the order in which the graphics were visited.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.category != b.category) return a.category < b.category;
        if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
        if (a.result.sortingOrder != b.result.sortingOrder)
            return a.result.sortingOrder > b.result.sortingOrder;
        if (a.result.distance != b.result.distance) return a.result.distance < b.result.distance;
        return a.result.depth > b.result.depth;
    });
    std::vector<RaycastResult> results;
    results.reserve(hits.size());
    for (auto& h : hits) results.push_back(h.result);
    return results;
}

// Uses just the position of the event data and replaces what results held.
void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results = RaycastAll(eventData.position);
}

EventSystem::Pointer* EventSystem::FindPointer(int pointerId) const {
    for (auto& p : _pointers)
        if (p->data.pointerId == pointerId) return p.get();
    return nullptr;
}

// Creates the record on first use of an id. Records are allocated one by one, so a reference stays
// valid when others are added, but not once OnDisable clears the list.
EventSystem::Pointer& EventSystem::GetPointer(int pointerId) {
    if (Pointer* p = FindPointer(pointerId)) return *p;
    _pointers.push_back(std::make_unique<Pointer>());
    _pointers.back()->data.pointerId = pointerId;
    return *_pointers.back();
}

// The result points into the live record: it changes with further input and must not be kept after
// the system is disabled.
const PointerEventData* EventSystem::PointerData(int pointerId) const {
    Pointer* p = FindPointer(pointerId);
    return p && p->down ? &p->data : nullptr;
}

// Reads the hover state alone. A move without a press sets it too, and PointerUp clears it.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    Pointer* p = FindPointer(pointerId);
    return p && p->data.pointerEnter;
}

// Moves the hover from the old object to the new one, ancestors included. Going from A/B/C to
// A/B/D sends exit to C and enter to D, while A and B hear nothing. Entering a child sends no exit
// to its parent, as the parent is then the common object. Null as the new object makes the whole
// old chain exit.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    GameObject* old = data.pointerEnter.Get();
    if (old == newEnter) return;
    auto isAncestorOrSelf = [](GameObject* ancestor, GameObject* of) {
        for (GameObject* go = of; go; go = go->Parent())
            if (go == ancestor) return true;
        return false;
    };
    // The nearest object above both stays entered.
    GameObject* common = nullptr;
    if (old && newEnter)
        for (GameObject* go = old; go; go = go->Parent())
            if (isAncestorOrSelf(go, newEnter)) {
                common = go;
                break;
            }
    for (GameObject* go = old; go && go != common; go = go->Parent())
        ExecuteEvents::Execute<IPointerExitHandler>(go,
                                                    [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    // Changed between the two rounds: exit handlers still find the old object in pointerEnter,
    // enter handlers the new one.
    data.pointerEnter.Reset(newEnter);
    // Collected before any call, so a handler that moves objects in the hierarchy does not change
    // who is told.
    std::vector<GameObject*> chain;
    for (GameObject* go = newEnter; go && go != common; go = go->Parent()) chain.push_back(go);
    for (GameObject* go : chain)
        ExecuteEvents::Execute<IPointerEnterHandler>(
            go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::PointerDown(Vector2 point, int pointerId) {
    Pointer& pointer = GetPointer(pointerId);
    // A second down without an up first finishes the earlier press at its last position, so its
    // handlers get their release.
    if (pointer.down) PointerUp(pointer.data.position, pointerId);
    PointerEventData& d = pointer.data;
    // Clears just the used flag. Last press, click time and click count carry over from the
    // previous press on purpose, as they are compared below.
    d.Reset();
    d.delta = point - d.position;
    d.position = point;
    d.pressPosition = point;
    d.button = PointerEventData::InputButton::Left;
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    auto results = RaycastAll(point);
    // With no hit the object is null. The steps below accept that: hover and selection are cleared
    // and no handler is found.
    d.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    GameObject* hit = d.pointerCurrentRaycast.gameObject.Get();
    pointer.down = true;

    HandleEnterExit(d, hit);
    // Pressing somewhere else ends the selection.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != _selected.Get())
        SetSelectedGameObject(nullptr, d);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    float now = float(Time::UnscaledTime());
    // Time is measured from press to press. Presses on one object at 1.0, 1.2 and 1.4 seconds
    // count 1, 2, 3; another at 2.0 starts again at 1.
    if (pressed && pressed == d.lastPress.Get() && now - d.clickTime < kDoubleClickSeconds)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    // Stored after OnPointerDown has run, so that handler cannot read the pressed object from here
    // yet.
    d.pointerPress.Reset(pressed);
    d.rawPointerPress.Reset(hit);
    // Looked up separately from the press, so a child can take the press while an ancestor takes
    // the drag.
    d.pointerDrag.Reset(ExecuteEvents::GetEventHandler<IDragHandler>(hit));
    if (d.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            d.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

// The part shared by moves and releases: position, hit test and hover, without drag handling. The
// delta is the step since the previous event, so it must be computed before the position is
// replaced.
void EventSystem::ProcessMove(PointerEventData& d, Vector2 point) {
    d.delta = point - d.position;
    d.position = point;
    auto results = RaycastAll(point);
    d.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
    HandleEnterExit(d, d.pointerCurrentRaycast.gameObject.Get());
}

void EventSystem::PointerMove(Vector2 point, int pointerId) {
    Pointer& pointer = GetPointer(pointerId);
    PointerEventData& d = pointer.data;
    ProcessMove(d, point);
    // A pointer that is not pressed, or whose press found no drag handler, only hovers.
    if (!pointer.down || !d.pointerDrag) return;
    if (!d.dragging) {
        float threshold = float(_dragThreshold);
        // Squares are compared to avoid a root. The distance counts from the press point, not from
        // the last move: with a threshold of 10, an offset of (6, 8) gives 100 and starts the
        // drag, while (6, 7) gives 85 and does not.
        if (!d.useDragThreshold || (point - d.pressPosition).SqrMagnitude() >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag.Get(),
                                                      [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            d.dragging = true;
        }
    }
    if (!d.dragging || !d.pointerDrag) return;
    // Once dragging, a press on another object is over: it is released without a click.
    if (d.pointerPress && d.pointerPress.Get() != d.pointerDrag.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.Get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    // Also reached by the move that started the drag, so OnBeginDrag is followed by OnDrag in the
    // same call.
    ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

// Ends a press in a fixed order: pointer up, click, end of drag, hover exit. A release without a
// matching down is ignored.
void EventSystem::PointerUp(Vector2 point, int pointerId) {
    Pointer* pointer = FindPointer(pointerId);
    if (!pointer || !pointer->down) return;
    // The release is judged where it happens; a jump there is no drag.
    ProcessMove(pointer->data, point);
    pointer = FindPointer(pointerId);  // a handler may have turned the event system off
    if (!pointer || !pointer->down) return;
    PointerEventData& d = pointer->data;
    GameObject* hit = d.pointerCurrentRaycast.gameObject.Get();

    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.Get(),
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // The release is resolved to its click handler before comparing, so pressing one child of a
    // button and releasing over another still clicks the button.
    GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (d.pointerPress && d.pointerPress.Get() == upHandler && d.eligibleForClick) {
        d.pointerClick.Reset(d.pointerPress.Get());
        ExecuteEvents::Execute<IPointerClickHandler>(d.pointerPress.Get(),
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    d.eligibleForClick = false;
    // Saved before the press is cleared, for the double-click check of the next down. If a drag
    // cancelled the press this is null, and the next click counts as 1.
    d.lastPress = d.pointerPress;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    // Sent only if the drag really began; dragging is still true while the handlers run.
    if (d.pointerDrag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.Get(),
                                                [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag.Reset();
    // A touch that lifts leaves whatever it was over.
    HandleEnterExit(d, nullptr);
    // Cleared last, so handlers called during the release still see the pointer as down through
    // PointerData.
    pointer->down = false;
}

// The result tells whether a system took the input, not whether something was hit. The system is
// looked up anew on each injection, so a change of the current one between down and up sends the
// up to a system without that press, which ignores it.
bool EventSystem::InjectPointerDown(Vector2 screenPoint, int pointerId) {
    EventSystem* es = ForInput();
    if (!es) return false;
    es->PointerDown(screenPoint, pointerId);
    return true;
}

bool EventSystem::InjectPointerMove(Vector2 screenPoint, int pointerId) {
    EventSystem* es = ForInput();
    if (!es) return false;
    es->PointerMove(screenPoint, pointerId);
    return true;
}

bool EventSystem::InjectPointerUp(Vector2 screenPoint, int pointerId) {
    EventSystem* es = ForInput();
    if (!es) return false;
    es->PointerUp(screenPoint, pointerId);
    return true;
}

bool EventSystem::InjectDrag(Vector2 from, Vector2 to, int steps, int pointerId) {
    if (!InjectPointerDown(from, pointerId)) return false;
    if (steps < 1) steps = 1;
    // Starts at 1 because the down already happened at from. From (0, 0) to (100, 0) in 4 steps,
    // the moves go to x = 25, 50, 75 and 100. If input is switched off midway, the drag ends with
    // false and no up is sent.
    for (int i = 1; i <= steps; ++i)
        if (!InjectPointerMove(Vector2::LerpUnclamped(from, to, float(i) / float(steps)), pointerId))
            return false;
    return InjectPointerUp(to, pointerId);
}

bool EventSystem::InjectClick(Vector2 screenPoint, int pointerId) {
    if (!InjectPointerDown(screenPoint, pointerId)) return false;
    return InjectPointerUp(screenPoint, pointerId);
}

// ---- PointerInjection ----

GameObject* PointerInjection::FindLive(std::string_view objectName) {
    // A std::function, because a lambda cannot call itself by name otherwise. An inactive or dying
    // object ends the search of its whole subtree, and a parent is matched before its children.
    std::function<GameObject*(GameObject&)> walk = [&](GameObject& go) -> GameObject* {
        if (!go.ActiveInHierarchy() || go.IsDestroyRequested()) return nullptr;
        if (go.Name() == objectName) return &go;
        for (auto& child : go.Children())
            if (GameObject* found = walk(*child)) return found;
        return nullptr;
    };
    for (Scene* scene : SceneManager::LoadedScenes())
        for (auto& root : scene->Roots())
            if (GameObject* found = walk(*root)) return found;
    return nullptr;
}

bool PointerInjection::ScreenCenterOf(const GameObject& object, Vector2& screenPoint) {
    RectTransform* rt = FindRectTransform(object);
    if (!rt) return false;
    Canvas* canvas = object.GetComponentInParent<Canvas>();
    // Placed first, so the centre is computed from the current layout, as in the hit test.
    if (canvas && canvas->RootCanvas()) canvas->RootCanvas()->UpdateRootPlacement();
    Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    Vector2 centre = rt->GetRect().center();
    // The centre is in the rectangle's own space and goes through world space to the screen. A
    // null camera stands for an overlay canvas or for no canvas at all.
    Vector3 world = rt->GetTransform().TransformPoint(Vector3{centre.x, centre.y, 0});
    screenPoint = RectTransformUtility::WorldToScreenPoint(camera, world);
    return true;
}

namespace {

// Shared lookup of the three presses below. It logs the reason for a failure, so they can simply
// return false.
bool CentreOfNamed(std::string_view objectName, Vector2& point) {
    GameObject* go = PointerInjection::FindLive(objectName);
    if (!go) {
        Debug::LogError("No live object named '" + std::string(objectName) + "' to press.");
        return false;
    }
    if (!PointerInjection::ScreenCenterOf(*go, point)) {
        Debug::LogError("The object '" + std::string(objectName) + "' has no layout rectangle to press.");
        return false;
    }
    return true;
}

}  // namespace

// True means the input was taken; an object in front may have received the click instead.
bool PointerInjection::Press(std::string_view objectName, int pointerId) {
    Vector2 point;
    if (!CentreOfNamed(objectName, point)) return false;
    return EventSystem::InjectClick(point, pointerId);
}

bool PointerInjection::PressDown(std::string_view objectName, int pointerId) {
    Vector2 point;
    if (!CentreOfNamed(objectName, point)) return false;
    return EventSystem::InjectPointerDown(point, pointerId);
}

// The centre is worked out again at release time, so an object that moved since PressDown is
// released at its new place. If it is no longer live, no up is sent and the pointer stays down.
bool PointerInjection::Release(std::string_view objectName, int pointerId) {
    Vector2 point;
    if (!CentreOfNamed(objectName, point)) return false;
    return EventSystem::InjectPointerUp(point, pointerId);
}

}  // namespace wf

WF_COMPONENT(wf::GraphicRaycaster, "GraphicRaycaster");
WF_COMPONENT(wf::EventSystem, "EventSystem");
