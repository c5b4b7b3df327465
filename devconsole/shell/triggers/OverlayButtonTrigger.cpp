/*
 * Builds the overlay button, restores its saved state and turns its clicks into Open calls.
 * BindToDevConsole creates the view at once but leaves Init to an initialize action, which makes
 * the toolbar toggle and applies the saved values or the trigger's defaults. From then on the
 * toolbar toggle and the end of a drag write visibility and position to ConsoleStateData, where a
 * later Init reads them.
 */
#include "devconsole/shell/triggers/OverlayButtonTrigger.h"

#include "devconsole/shell/ConsoleStateData.h"
#include "devconsole/shell/InternalResources.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::devconsole {

OverlayButtonTriggerView* OverlayButtonTriggerView::Create() {
    return InternalResources::CreateFromResource<OverlayButtonTriggerView>(kTemplate,
                                                                           "OverlayButtonTriggerView");
}

UiMovableObject& OverlayButtonTriggerView::EnsureMovable() {
    // Prefers the movable set in the template, then one already on the object, and adds one only
    // as a last resort; the result is cached for later calls.
    if (!_movable) {
        UiMovableObject* movable = GetComponent<UiMovableObject>();
        if (!movable) movable = GetGameObject().AddComponent<UiMovableObject>();
        _movable.Reset(movable);
    }
    return *_movable;
}

void OverlayButtonTriggerView::SetVisible(bool visible, bool keep) {
    GetGameObject().SetActive(visible);
    if (_toolbarToggle) _toolbarToggle->SetValue(visible);
    if (keep) ConsoleStateData::SetBool(kVisibleKey, visible);
}

Vector2 OverlayButtonTriggerView::Position() const {
    return _movable ? _movable->Position() : Vector2{};
}

void OverlayButtonTriggerView::SetPosition(Vector2 position, Vector2 anchor, bool keep) {
    EnsureMovable().SetPosition(position, anchor);
    // Stores the position the movable reports after the move, because the argument is relative to
    // an anchor that is not saved with it.
    if (keep) ConsoleStateData::SetVector2(kPositionKey, EnsureMovable().Position());
}

void OverlayButtonTriggerView::Init(IDevConsoleDesigner& designer, const OverlayButtonTrigger& trigger) {
    UiMovableObject& movable = EnsureMovable();
    movable.ResetTransformAnchors();
    _dragEnded = movable.EndDrag.Connect(
        [](UiMovableObject& moved) { ConsoleStateData::SetVector2(kPositionKey, moved.Position()); });

    _toolbarToggle.Reset(&ConsoleUtils::CreateToolbarToggleButton("Button", _toolbarIcon));
    Ref<OverlayButtonTriggerView> self(this);
    _toggleChanged = _toolbarToggle->ValueChanged.Connect([self](ToolbarToggleButton& toggle) {
        if (self) self->SetVisible(toggle.Value(), true);
    });
    if (IConsoleDashboardDesigner* dashboard = designer.Dashboard())
        dashboard->AddToolbarWidget(_toolbarToggle.Get());

    SetVisible(ConsoleStateData::GetBool(kVisibleKey, trigger.VisibleByDefault()), false);
    if (std::optional<Vector2> saved = ConsoleStateData::GetVector2(kPositionKey)) {
        SetPosition(*saved, {0.5f, 0.5f}, false);
    } else {
        // Unless changed, the default is (-100, 100) from anchor (1, 0), so left of and above the
        // bottom right corner. With keep false it is not saved here, so a changed default still
        // applies until a position is stored.
        SetPosition(trigger.DefaultPosition(), trigger.DefaultAnchor(), false);
    }
}

void OverlayButtonTriggerView::OnPointerClick(PointerEventData& eventData) {
    if ((_movable && _movable->IsDragging()) || eventData.Used()) return;
    Clicked.Invoke();
}

void OverlayButtonTriggerView::OnPointerDown(PointerEventData&) {
    GetTransform().SetLocalScale({1.1f, 1.1f, 1.1f});
}

void OverlayButtonTriggerView::OnPointerUp(PointerEventData&) {
    GetTransform().SetLocalScale({1, 1, 1});
}

OverlayButtonTrigger& OverlayButtonTrigger::SetVisibleByDefault(bool visible) {
    _visibleByDefault = visible;
    return *this;
}

OverlayButtonTrigger& OverlayButtonTrigger::SetDefaultPosition(Vector2 position, Vector2 anchor) {
    _defaultPosition = position;
    _defaultAnchor = anchor;
    return *this;
}

void OverlayButtonTrigger::BindToDevConsole(IDevConsoleDesigner& designer, IDevConsole& console) {
    OverlayButtonTriggerView* view = OverlayButtonTriggerView::Create();
    _view.Reset(view);
    // Weak, so the click handler does not keep the console alive.
    std::weak_ptr<IDevConsole> weak = console.weak_from_this();
    _clicked = view->Clicked.Connect([weak] {
        if (std::shared_ptr<IDevConsole> target = weak.lock()) target->Open();
    });
    if (IConsoleOverlayDesigner* overlay = designer.Overlay()) overlay->AddWidget(view);
    Ref<OverlayButtonTriggerView> ref(view);
    // The view is checked through its Ref, but the trigger is captured as a plain pointer and read
    // for its defaults, so it must live until the initialize actions have run.
    designer.AddInitializeAction([this, ref](IDevConsoleDesigner& d) {
        if (ref) ref->Init(d, *this);
    });
}

}  // namespace wf::devconsole

WF_COMPONENT(wf::devconsole::OverlayButtonTriggerView, "OverlayButtonTriggerView");
