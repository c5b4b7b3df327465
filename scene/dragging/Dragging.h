#pragma once
// Pointer dragging and following. `Draggable` hands each drag notification of its object (begin, move,
// end) to its handlers, any of which may veto it, and records whether the last one of each kind was
// vetoed (it only reports: it stops nothing itself). `DraggableMobile` ends a drag in progress when the
// application goes to the background. `PullJoint` pulls another object toward itself by a share of the
// distance every frame. Main thread only.

#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/events/EventSystem.h"

namespace wf::scene {

using DragHandler = std::function<bool(PointerEventData&)>;

// A list of drag handlers: adding appends (a handler added twice runs twice), removing takes out the
// first one added under the same token.
class DragHandlers {
public:
    using Token = int;
    Token Add(DragHandler handler);
    void Remove(Token token);
    std::size_t Count() const { return _handlers.size(); }
    // Runs every handler in order, each one even after one vetoed; true when any returned true.
    bool Invoke(PointerEventData& eventData) const;

private:
    std::vector<std::pair<Token, DragHandler>> _handlers;
    Token _next = 1;
};

class Draggable : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    bool IsDragBeganCancelled = false;
    bool IsDraggedCancelled = false;
    bool IsDragEndedCancelled = false;

    DragHandlers DragBegan;
    DragHandlers Dragged;
    DragHandlers DragEnded;

    void OnBeginDrag(PointerEventData& eventData) override {
        IsDragBeganCancelled = DragBegan.Invoke(eventData);
    }
    void OnDrag(PointerEventData& eventData) override { IsDraggedCancelled = Dragged.Invoke(eventData); }
    void OnEndDrag(PointerEventData& eventData) override {
        IsDragEndedCancelled = DragEnded.Invoke(eventData);
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(Draggable)
};

class DraggableMobile : public Component,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData& eventData) override { _activeDrag = eventData; }
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData&) override { _activeDrag.reset(); }
    bool DragInProgress() const { return _activeDrag.has_value(); }

protected:
    // Going to the background ends the drag for every end-drag receiver of the object, this one too.
    void OnApplicationPause(bool paused) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::optional<PointerEventData> _activeDrag;

public:
    WF_SERIALIZABLE(DraggableMobile)
};

class PullJoint : public Component {
public:
    static constexpr float MinSpeed = 0.01f;
    static constexpr float MaxSpeed = 1.0f;

    Transform* PulledObject() const { return _pulledObject.Get(); }
    void SetPulledObject(Transform* value) { _pulledObject.Reset(value); }
    float Speed() const { return _speed; }
    void SetSpeed(float value) { _speed = value < MinSpeed ? MinSpeed : value > MaxSpeed ? MaxSpeed : value; }
    // Puts the pulled object on the joint at once.
    void Sync();

protected:
    void Update() override;

private:
    Ref<Transform> _pulledObject;
    float _speed = 0.01f;

public:
    WF_SERIALIZABLE(PullJoint, WF_FIELD(_pulledObject), WF_FIELD(_speed))
};

}  // namespace wf::scene
