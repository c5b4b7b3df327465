#pragma once
// A scroll view that sits inside another scrollable area and hands over the drags that are not its own:
// in a view that scrolls one way only, a drag that begins mostly along the other axis goes to the linked
// handlers (the components named in the template, or else the nearest scroll view above it), so the
// outer area still pages. The choice is made once per drag, when it begins.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/ScrollRect.h"

namespace wf::devconsole {

inline constexpr const char* kNoEventHandlerLinkedMessage =
    "LinkedComponents doesn't contain any component that implements interface IEventSystemHandler.";
inline constexpr const char* kNoParentScrollRectMessage =
    "There is no ScrollRect conponent on parent objects";
inline constexpr const char* kFailedToGetLinkedMessage = "Failed to get LinkedComponents";

class NestedScrollRect : public ScrollRect {
public:
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    bool IsDragging() const { return _isDragging; }
    bool IsRetranslated() const { return _retranslated; }
    void SetLinkedComponents(std::vector<Component*> components);
    bool HasLinkedComponents() const { return !_linkedComponents.empty(); }

    Event<PointerEventData&> InitializePotentialDrag;
    Event<PointerEventData&> BeginDrag;
    Event<PointerEventData&> Drag;
    Event<PointerEventData&> EndDrag;

private:
    // Resolved at the first hand-over; a failed resolution is tried again at the next.
    const std::vector<IEventSystemHandler*>* LinkedHandlers();
    template <class H, class F>
    void HandOver(F&& call);

    std::vector<Ref<Component>> _linkedComponents;
    std::vector<IEventSystemHandler*> _linkedHandlers;
    bool _resolved = false;
    bool _retranslated = false;
    bool _isDragging = false;

    WF_SERIALIZABLE_DERIVED(NestedScrollRect, ScrollRect, WF_FIELD(_linkedComponents))
};

}  // namespace wf::devconsole
