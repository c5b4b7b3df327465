#pragma once
// The base of the pooled popups anchored to a world point (T is the popup class itself). Initialize places
// the popup over its anchor and shows it: alpha from 0 over 0.3 s and scale from 0 with OutBack over 0.3 s,
// both on real time; it becomes interactable when the scale is whole. Hide(autoDestroy) fades out over
// 0.2 s (OutExpo) and scales to zero over 0.2 s, on real time; a hide with autoDestroy raises PopupClosed
// and returns the popup to its pool, one without leaves it invisible and alive for a later Show. A Hide
// while a hide runs is ignored, so the close button, the joystick and the handler never close it twice.
// Pressing and releasing the movement stick while the popup is enabled closes it; a release whose press
// began before the popup was enabled does not. Main thread only.

#include "engine/core/Event.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "scene/factories/FactoryProduct.h"
#include "session/input/Joystick.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "worldui/controls/WorldControlButton.h"

namespace wf::worldui {

template <class T>
class BasePopup : public scene::FactoryProduct {
public:
    static constexpr float kShowSeconds = 0.3f;
    static constexpr float kHideSeconds = 0.2f;

    // Raised with the popup when a closing hide finished, before it goes back to its pool.
    Event<T&> PopupClosed;

    void Initialize(Transform* anchor) {
        _isHiding = false;
        _anchor.Reset(anchor);
        UpdatePosition();
        Show();
    }

    virtual void Hide() { Hide(true); }

    void Hide(bool autoDestroy) {
        if (_isHiding) return;
        _isHiding = true;
        CanvasGroup* group = _canvasGroup.Get();
        if (group) group->SetInteractable(false);
        Tweening::Kill(TweenId(this));
        Ref<Component> self(this);
        auto finished = [this, self, autoDestroy] {
            if (!self) return;
            _isHiding = false;
            if (!autoDestroy) return;
            if (PopupClosed.HasHandlers()) PopupClosed.Invoke(static_cast<T&>(*this));
            if (self) Destroy();
        };
        if (!group) {
            finished();
            return;
        }
        ui::TweenPresetExtensions::DOFade(*group, 0.0f, kHideSeconds)
            .SetEase(Ease::OutExpo)
            .SetUpdate(true)
            .SetId(TweenId(this));
        DOScale(group->GetTransform(), 0.0f, kHideSeconds)
            .SetUpdate(true)
            .SetId(TweenId(this))
            .OnComplete(finished);
    }

    void Show() {
        CanvasGroup* group = _canvasGroup.Get();
        if (!group) return;
        group->SetAlpha(0);
        group->GetTransform().SetLocalScale({0, 0, 0});
        ui::TweenPresetExtensions::DOFade(*group, 1.0f, kShowSeconds).SetUpdate(true);
        Ref<CanvasGroup> groupRef(group);
        DOScale(group->GetTransform(), 1.0f, kShowSeconds)
            .SetEase(Ease::OutBack)
            .SetUpdate(true)
            .SetId(TweenId(this))
            .OnComplete([groupRef] {
                if (groupRef) groupRef->SetInteractable(true);
            });
    }

    void UpdatePosition() {
        if (_dontUseAnchor) return;
        control_button::Place(_canvasGroup.Get(), _anchor.Get(), _placement);
    }

    bool IsHiding() const { return _isHiding; }
    Transform* Anchor() const { return _anchor.Get(); }
    CanvasGroup* Group() const { return _canvasGroup.Get(); }
    // For templates built in code.
    void SetGroup(CanvasGroup* group) { _canvasGroup.Reset(group); }
    void SetDontUseAnchor(bool value) { _dontUseAnchor = value; }

protected:
    BasePopup() = default;

    void OnEnable() override {
        _joystickWasPressed = false;
        if (session::Joystick* joystick = session::Joystick::Instance())
            _joystickPressed =
                joystick->PointerDown.Connect([this](bool pressed) { OnJoystickPressed(pressed); });
    }
    // The connection lets go of a joystick already gone on its own.
    void OnDisable() override { _joystickPressed.Disconnect(); }
    void LateUpdate() override { UpdatePosition(); }

    Ref<CanvasGroup> _canvasGroup;
    bool _dontUseAnchor = false;
    bool _joystickWasPressed = false;
    bool _isHiding = false;
    Ref<Transform> _anchor;
    scene::Helpers::WorldToRectPlacement _placement;

private:
    void OnJoystickPressed(bool pressed) {
        if (!pressed && _joystickWasPressed) Hide();
        _joystickWasPressed = pressed;
    }

    EventConnection _joystickPressed;

public:
    WF_SERIALIZABLE(BasePopup, WF_FIELD(_canvasGroup), WF_FIELD(_dontUseAnchor))
};

}  // namespace wf::worldui
