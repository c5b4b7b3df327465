#pragma once
// The common shape of every pooled button that floats on the HUD over a point of the 3D world (upgrade,
// animal, grow skip, worker and settlement buttons, the skip and ship buttons...). A shown button follows
// its anchor late in every frame (gameplay camera to screen, then the UI camera into its parent rect); an
// anchor that is gone, or a point the conversion refuses, leaves it where it was.
//
// Show() places the button invisible and scaled to zero, then pops it in: it waits ShowTime and scales and
// fades to full over ShowTime (OutBack, game time, not tagged with the button), so it is visible 0.15 s
// after Show and whole at 0.30 s. Hide(callback) scales and fades to zero over ShowTime (InBack, real time,
// tagged with the button) and then calls back; HideAndDestroy() hides and returns the button to its pool.
// Main thread only.

#include <functional>
#include <utility>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "scene/factories/FactoryProduct.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "scene/helpers/Helpers.h"
#include "ui/buttons/NimboButton.h"

namespace wf::worldui {

// The steps every world control button shares, on its visual root.
namespace control_button {
inline constexpr float kShowTime = 0.15f;
// Moves the group over the anchor's world point when both exist and the point falls on the parent rect;
// the conversion is worked again only when something it reads changed since the one `last` kept.
void Place(CanvasGroup* group, Transform* anchor, scene::Helpers::WorldToRectPlacement& last);
// The pop-in sequence: waits the show time, then scale and alpha to 1 (untagged, game time).
void PopIn(CanvasGroup* group);
// The pop-out sequence tagged with `tag` (real time), then the callback.
void PopOut(CanvasGroup* group, TweenId tag, std::function<void()> callback);
}  // namespace control_button

// TProduct is scene::FactoryProduct, or scene::TypedFactoryProduct<K> for buttons whose factory keeps one
// template object per key.
template <class TProduct>
class WorldControlButton : public TProduct {
public:
    static constexpr float ShowTime = control_button::kShowTime;

    void Show() {
        Tweening::Kill(TweenId(this));
        Place();
        if (CanvasGroup* group = _canvasGroup.Get()) {
            group->GetTransform().SetLocalScale({0, 0, 0});
            group->SetAlpha(0);
        }
        Hide();
        control_button::PopIn(_canvasGroup.Get());
    }
    void Hide(std::function<void()> callback = {}) {
        control_button::PopOut(_canvasGroup.Get(), TweenId(this), std::move(callback));
    }
    void HideAndDestroy() {
        Ref<Component> self(this);
        Hide([this, self] {
            if (self) this->Destroy();
        });
    }
    void Place() { control_button::Place(_canvasGroup.Get(), _anchor.Get(), _placement); }

    Transform* Anchor() const { return _anchor.Get(); }
    void SetAnchor(Transform* anchor) { _anchor.Reset(anchor); }
    CanvasGroup* Group() const { return _canvasGroup.Get(); }
    // For templates built in code.
    void SetGroup(CanvasGroup* group) { _canvasGroup.Reset(group); }

protected:
    void LateUpdate() override { Place(); }

    Ref<CanvasGroup> _canvasGroup;
    Ref<Transform> _anchor;
    scene::Helpers::WorldToRectPlacement _placement;

public:
    WF_SERIALIZABLE(WorldControlButton, WF_FIELD(_canvasGroup))
};

// A world control button pressed through a plain button: a click raises Processed with the button.
template <class TSelf, class TProduct>
class ClickControlButton : public WorldControlButton<TProduct> {
public:
    Event<TSelf&> Processed;

    ui::NimboButton* Button() const { return _button.Get(); }
    void SetButton(ui::NimboButton* button) { _button.Reset(button); }
    void Press() {
        if (Processed.HasHandlers()) Processed.Invoke(static_cast<TSelf&>(*this));
    }

protected:
    void Awake() override {
        TProduct::Awake();
        if (ui::NimboButton* button = _button.Get()) {
            Ref<Component> self(this);
            _click = button->AddOnClick([this, self] {
                if (self) Press();
            });
        }
    }
    void OnDestroy() override {
        if (ui::NimboButton* button = _button.Get()) button->RemoveOnClick(_click);
        _click = 0;
        TProduct::OnDestroy();
    }

    Ref<ui::NimboButton> _button;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE_DERIVED(ClickControlButton, WorldControlButton<TProduct>, WF_FIELD(_button))
};

}  // namespace wf::worldui
