#pragma once
// Pointer events. The event system turns pointer input (injected by tests and the executable: the
// headless game has no touch screen) into calls on the handler interfaces of the objects under the
// pointer. The hit test looks at every active, enabled graphic that is a raycast target under a canvas
// and whose rectangle contains the point, skipping those under a canvas group that does not block
// raycasts and those under a canvas whose graphic raycaster is disabled; the topmost hit wins: overlay
// canvases above camera and world canvases, then higher camera depth, then higher sorting order, then
// later in drawing order (later siblings and children above earlier ones).
//
// A handler is a component that also derives from a handler interface. An event goes to the first object,
// walking up from the hit object, that has an enabled component handling it, and to every such component
// there. A press goes to the pointer-down handler (or, without one, the click handler); a release goes to
// the object that got the press; a click follows when the release's click handler is the object that got
// the press. A drag starts once the pointer moved more than the drag threshold from the press.
//
// Without any event system in the scenes, the first injection makes one ("EventSystem", kept across
// scene loads), so that tests and tools need no setup; an event system that exists but is disabled takes
// no input.

#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/UIBehaviour.h"

namespace wf {

class Camera;
class EventSystem;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Vector2 screenPosition;
    Vector3 worldPosition;
    float distance = 0;
    int sortingOrder = 0;
    // Orders the hits of one hit test by drawing order: higher is drawn later (above).
    int depth = 0;

    bool IsValid() const { return static_cast<bool>(gameObject); }
    void Clear() { *this = RaycastResult{}; }
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool Used() const { return _used; }
    void Use() { _used = true; }
    void Reset() { _used = false; }

private:
    bool _used = false;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    InputButton button = InputButton::Left;
    int clickCount = 0;
    float clickTime = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;

    Ref<GameObject> pointerEnter;     // the object the pointer is over
    Ref<GameObject> pointerPress;     // the object that got the press
    Ref<GameObject> rawPointerPress;  // the object hit at the press, handler or not
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;   // the object receiving drag events
    Ref<GameObject> pointerClick;  // the object that got the last click
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
};

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(BaseEventData& eventData) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};
class ISubmitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSubmit(BaseEventData& eventData) = 0;
};

// Finding and calling handlers.
class ExecuteEvents {
public:
    // The enabled components of the object handling H (none for a null or inactive object).
    template <class H>
    static std::vector<H*> HandlersOn(GameObject* target) {
        std::vector<H*> out;
        if (!target || IsNull(target) || !target->ActiveInHierarchy()) return out;
        for (auto& c : target->Components())
            if (auto* h = ComponentAs<H>(c.get()); h && c->IsActiveAndEnabled() && !c->IsDestroyRequested())
                out.push_back(h);
        return out;
    }
    template <class H>
    static bool CanHandle(GameObject* target) {
        return !HandlersOn<H>(target).empty();
    }
    // The first object from root up through its parents that handles H; null when none does.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* go = root; go && !IsNull(go); go = go->Parent())
            if (CanHandle<H>(go)) return go;
        return nullptr;
    }
    // Calls fn on every handler of H on the object; false when it has none.
    template <class H, class F>
    static bool Execute(GameObject* target, F&& fn) {
        auto handlers = HandlersOn<H>(target);
        Ref<GameObject> keep(target);
        for (H* h : handlers) {
            if (!keep) break;
            fn(*h);
        }
        return !handlers.empty();
    }
    // Execute on the first object from root upwards that handles H; returns that object or null.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* root, F&& fn) {
        GameObject* target = GetEventHandler<H>(root);
        if (target) Execute<H>(target, fn);
        return target;
    }
};

class EventSystem : public UIBehaviour {
public:
    // The event system taking input: the first enabled one; null when none is enabled.
    static EventSystem* current();
    static EventSystem* Current() { return current(); }
    // Every event system on the loaded scenes that is enabled.
    static const std::vector<EventSystem*>& AllEnabled();

    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    // Moves the selection (deselect to the old object, select to the new).
    void SetSelectedGameObject(GameObject* selected);
    void SetSelectedGameObject(GameObject* selected, BaseEventData& eventData);
    int PixelDragThreshold() const { return _dragThreshold; }
    void SetPixelDragThreshold(int pixels) { _dragThreshold = pixels; }

    // The hit test at a screen point: every hit, the topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // Whether a pointer that is down is over a UI object.
    bool IsPointerOverGameObject(int pointerId = 0) const;
    // The state of a pointer that went down and is not yet up; null when it is not down.
    const PointerEventData* PointerData(int pointerId = 0) const;
    bool IsPointerDown(int pointerId = 0) const { return PointerData(pointerId) != nullptr; }

    // Input. Each returns false when no event system takes input (the pointer goes nowhere). The point
    // is in screen pixels from the lower-left corner.
    static bool InjectPointerDown(Vector2 screenPoint, int pointerId = 0);
    static bool InjectPointerMove(Vector2 screenPoint, int pointerId = 0);
    static bool InjectPointerUp(Vector2 screenPoint, int pointerId = 0);
    // A whole drag: down at from, steps moves to evenly spaced points ending at to, up at to.
    static bool InjectDrag(Vector2 from, Vector2 to, int steps = 10, int pointerId = 0);
    // Down and up at one point.
    static bool InjectClick(Vector2 screenPoint, int pointerId = 0);

    // The event system that takes the next injected input: the current one, or one made when the scenes
    // hold none at all; null when every event system there is disabled.
    static EventSystem* ForInput();

    EventSystem();
    ~EventSystem() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer;
    Pointer* FindPointer(int pointerId) const;
    Pointer& GetPointer(int pointerId);
    void ReleasePointer(int pointerId);
    void PointerDown(Vector2 point, int pointerId);
    void PointerMove(Vector2 point, int pointerId);
    void PointerUp(Vector2 point, int pointerId);
    void ProcessMove(PointerEventData& data, Vector2 point);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);

    Ref<GameObject> _selected;
    bool _selecting = false;
    int _dragThreshold = 10;
    std::vector<std::unique_ptr<Pointer>> _pointers;

    WF_SERIALIZABLE(EventSystem, WF_MEMBER("m_DragThreshold", _dragThreshold))
};

// Marks a canvas as taking part in the hit test; a canvas without one still does, a canvas whose
// raycaster is disabled does not.
class GraphicRaycaster : public UIBehaviour {
public:
    bool IgnoreReversedGraphics() const { return _ignoreReversedGraphics; }
    void SetIgnoreReversedGraphics(bool value) { _ignoreReversedGraphics = value; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool _ignoreReversedGraphics = true;

    WF_SERIALIZABLE(GraphicRaycaster, WF_MEMBER("m_IgnoreReversedGraphics", _ignoreReversedGraphics))
};

// Presses on named objects, through the hit test (so overlays in front of the object catch the press).
// The point is the centre of the object's rectangle on the screen. Each returns false, with a logged
// error, when there is no live object of that name or it has no rectangle; otherwise what the event
// system returned.
class PointerInjection {
public:
    // Down then up.
    static bool Press(std::string_view objectName, int pointerId = 0);
    static bool PressDown(std::string_view objectName, int pointerId = 0);
    static bool Release(std::string_view objectName, int pointerId = 0);
    // The first active object of that name on the loaded scenes (depth first, scene order).
    static GameObject* FindLive(std::string_view objectName);
    // The centre of the object's rectangle on the screen.
    static bool ScreenCenterOf(const GameObject& object, Vector2& screenPoint);
};

}  // namespace wf
