/*
 * Holds a list of drag handlers that can veto, ends a running drag when the application pauses,
 * and moves a pulled object towards its joint, either at once through Sync or step by step in
 * Update.
 */
#include "scene/dragging/Dragging.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace wf::scene {

DragHandlers::Token DragHandlers::Add(DragHandler handler) {
    // Handlers are known by token, not position, because removing one shifts those behind it.
    const Token token = _next++;
    _handlers.emplace_back(token, std::move(handler));
    return token;
}

void DragHandlers::Remove(Token token) {
    auto it =
        std::find_if(_handlers.begin(), _handlers.end(), [token](const auto& h) { return h.first == token; });
    if (it != _handlers.end()) _handlers.erase(it);
}

bool DragHandlers::Invoke(PointerEventData& eventData) const {
    bool vetoed = false;
    // A copy: a handler may add or remove handlers while the list runs.
    const auto handlers = _handlers;
    // The call stands left of the ||, so every handler runs even after one has vetoed; the other
    // way round the rest would be skipped.
    for (const auto& [token, handler] : handlers)
        if (handler) vetoed = handler(eventData) || vetoed;
    return vetoed;
}

void DraggableMobile::OnApplicationPause(bool paused) {
    if (!paused || !_activeDrag) return;
    // Receivers work on a copy, so ending the drag may clear the active one while the loop runs.
    PointerEventData data = *_activeDrag;
    for (Component* component : GetGameObject().GetComponents<Component>())
        if (auto* receiver = dynamic_cast<IEndDragHandler*>(component)) receiver->OnEndDrag(data);
}

void PullJoint::Sync() {
    if (Transform* pulled = _pulledObject.Get()) pulled->SetPosition(GetTransform().Position());
}

void PullJoint::Update() {
    Transform* pulled = _pulledObject.Get();
    if (!pulled) return;
    const Vector3 joint = GetTransform().Position();
    const Vector3 offset = joint - pulled->Position();
    const float distance = offset.Magnitude();
    if (distance < 0.01f) return;
    // Covers a fraction of the remaining gap on each update: at speed 0.5 a gap of 8 becomes 4,
    // then 2, until it is under 0.01.
    pulled->SetPosition(pulled->Position() + offset * _speed);
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::Draggable, "Draggable");
WF_COMPONENT(wf::scene::DraggableMobile, "DraggableMobile");
WF_COMPONENT(wf::scene::PullJoint, "PullJoint");
