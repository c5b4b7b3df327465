#pragma once
// The general HUD element action: fades one canvas group in (the canvas-group show, 0.2 s, scale
// included, after the action's delay) and holds the queue for delay + duration seconds of game time.
// Two showing actions of the same class for the same canvas group are the same work: the second is dropped.

#include <memory>

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "ui/scheduler/ElementActionBase.h"

namespace wf {
class CanvasGroup;
}

namespace wf::ui {

class CanvasElementShowingAction : public ElementActionBase {
public:
    static constexpr float kFadeTime = 0.2f;

    CanvasElementShowingAction(int order, CanvasGroup* element, float duration, float delay);

    void Execute() override;
    bool Equals(const ElementActionBase& other) const override;

    CanvasGroup* Element() const { return _element.Get(); }
    float Duration() const { return _duration; }
    float Delay() const { return _delay; }

private:
    static Routine CompleteAfter(std::shared_ptr<CanvasElementShowingAction> self, float seconds);

    Ref<CanvasGroup> _element;
    float _duration;
    float _delay;
};

}  // namespace wf::ui
