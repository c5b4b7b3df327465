#pragma once
// A pooled button of the world's HUD that floats over a point of the world: it follows the point's
// projection every frame, pops in (0.15 s wait, then 0.15 s scale and fade in) and pops out (0.15 s),
// on unscaled time, and goes back to its factory after popping out. A tap runs OnPressed. Main thread only.

#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "scene/factories/FactoryProduct.h"
#include "ui/buttons/NimboButton.h"

namespace wf::progression {

class WorldAnchoredButton : public scene::FactoryProduct {
public:
    static constexpr float ShowTime = 0.15f;

    void Show();
    void Hide(std::function<void()> callback);
    void HideAndDestroy();
    Transform* Anchor() const { return _anchor.Get(); }
    ui::NimboButton* Button() const { return _button.Get(); }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void SetAnchor(Transform* anchor) { _anchor.Reset(anchor); }
    virtual void OnPressed() = 0;

private:
    void Follow();

    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _button;
    Ref<Transform> _anchor;
    EventConnection _click;

public:
    WF_SERIALIZABLE(WorldAnchoredButton, WF_FIELD(_canvasGroup), WF_FIELD(_button), WF_FIELD(_anchor))
};

}  // namespace wf::progression
