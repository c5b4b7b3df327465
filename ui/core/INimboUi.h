#pragma once
// The common view of the framework's UI elements (buttons, toggles, tab pages and controls, progress bars,
// value switchers, the game's widgets): an alpha, usually through the element's canvas group, and the
// element's transform. Presets animate any element through this view.

namespace wf {
class Transform;
}

namespace wf::ui {

class INimboUi {
public:
    virtual ~INimboUi() = default;

    // The element's alpha; 0 when it has nothing to take an alpha from (e.g. no canvas group).
    virtual float alpha() const = 0;
    // Sets the element's alpha; does nothing when it has nothing to put it on.
    virtual void SetAlpha(float value) = 0;
    // The element's own transform. Components return &GetTransform().
    virtual Transform* transform() const = 0;
};

}  // namespace wf::ui
