#pragma once
// The HUD's button of the running game event, as the play session's HUD drives it: hidden at once when the
// HUD is set up, then given the HUD's element scheduler and allowed to show unless the level hides it. The
// events layer implements it on the button's component.

namespace wf::ui {

class ElementsActionScheduler;

class IGameEventButton {
public:
    virtual ~IGameEventButton() = default;
    virtual void SetActionScheduler(ElementsActionScheduler* scheduler) = 0;
    // Allowed: shows through the scheduler while an event runs; not allowed: hides.
    virtual void SetIsVisible(bool visible) = 0;
    virtual void HideImmediate() = 0;
};

}  // namespace wf::ui
