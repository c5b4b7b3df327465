/*
 * Routes each drag of a scroll view either to the view itself or to its linked handlers. A press
 * looks up the handlers and reaches both sides, the begin step compares the drag's two axes and
 * sets _retranslated, and the drag and end steps follow that flag. The view's own events are
 * raised after the routing in either case.
 */
#include "devconsole/shell/NestedScrollRect.h"

#include <cmath>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"

namespace wf::devconsole {

// Drops the resolved handlers too, so the next hand-over looks up the new components instead of
// using the old list.
void NestedScrollRect::SetLinkedComponents(std::vector<Component*> components) {
    _linkedComponents.clear();
    for (Component* component : components) _linkedComponents.emplace_back(component);
    _resolved = false;
    _linkedHandlers.clear();
}

const std::vector<IEventSystemHandler*>* NestedScrollRect::LinkedHandlers() {
    if (_resolved) return &_linkedHandlers;
    std::vector<IEventSystemHandler*> handlers;
    if (!_linkedComponents.empty()) {
        for (const Ref<Component>& component : _linkedComponents) {
            if (auto* handler = dynamic_cast<IEventSystemHandler*>(component.Get()))
                handlers.push_back(handler);
        }
        if (!handlers.empty()) {
            _linkedHandlers = std::move(handlers);
            _resolved = true;
            return &_linkedHandlers;
        }
        // When none of the named components handles events, the search goes on to the parents
        // after this warning.
        Debug::LogWarning(kNoEventHandlerLinkedMessage);
    }
    // Starts at the parent, so the view never finds itself. The nearest object with a ScrollRect
    // ends the search: its scroll view comes first in the list, then its other event handlers.
    for (Transform* parent = GetTransform().Parent(); parent; parent = parent->Parent()) {
        GameObject& object = parent->GetGameObject();
        ScrollRect* outer = object.GetComponent<ScrollRect>();
        if (!outer) continue;
        handlers.push_back(outer);
        for (const std::unique_ptr<Component>& component : object.Components()) {
            auto* handler = dynamic_cast<IEventSystemHandler*>(component.get());
            if (handler && component.get() != outer) handlers.push_back(handler);
        }
        _linkedHandlers = std::move(handlers);
        _resolved = true;
        return &_linkedHandlers;
    }
    Debug::LogWarning(kNoParentScrollRectMessage);
    Debug::LogWarning(kFailedToGetLinkedMessage);
    return nullptr;
}

template <class H, class F>
void NestedScrollRect::HandOver(F&& call) {
    const std::vector<IEventSystemHandler*>* handlers = LinkedHandlers();
    if (!handlers) return;
    for (IEventSystemHandler* handler : *handlers) {
        // A handler without this interface is skipped, so a linked component may take only some of
        // the drag steps.
        if (auto* typed = dynamic_cast<H*>(handler)) call(*typed);
    }
}

void NestedScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    HandOver<IInitializePotentialDragHandler>(
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(eventData); });
    ScrollRect::OnInitializePotentialDrag(eventData);
    InitializePotentialDrag.Invoke(eventData);
}

void NestedScrollRect::OnBeginDrag(PointerEventData& eventData) {
    _isDragging = true;
    const float dx = std::fabs(eventData.delta.x);
    const float dy = std::fabs(eventData.delta.y);
    // In a view that scrolls only vertically, a delta of (12, 3) is handed over and (3, 12) stays.
    // (5, 5) stays too, since both comparisons are strict. A view that scrolls both ways keeps
    // every drag.
    if ((!Horizontal() && dx > dy) || (!Vertical() && dx < dy)) {
        _retranslated = true;
        HandOver<IBeginDragHandler>([&](IBeginDragHandler& h) { h.OnBeginDrag(eventData); });
    } else {
        _retranslated = false;
        ScrollRect::OnBeginDrag(eventData);
    }
    BeginDrag.Invoke(eventData);
}

void NestedScrollRect::OnDrag(PointerEventData& eventData) {
    if (_retranslated) {
        HandOver<IDragHandler>([&](IDragHandler& h) { h.OnDrag(eventData); });
    } else {
        ScrollRect::OnDrag(eventData);
    }
    Drag.Invoke(eventData);
}

void NestedScrollRect::OnEndDrag(PointerEventData& eventData) {
    _isDragging = false;
    if (_retranslated) {
        HandOver<IEndDragHandler>([&](IEndDragHandler& h) { h.OnEndDrag(eventData); });
    } else {
        ScrollRect::OnEndDrag(eventData);
    }
    _retranslated = false;
    EndDrag.Invoke(eventData);
}

}  // namespace wf::devconsole

WF_COMPONENT(wf::devconsole::NestedScrollRect, "NestedScrollRect");
