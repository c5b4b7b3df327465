/*
 * Runs the upload indicator through tweens started under the view's own id. Show() resets the
 * scales, then pops in the root and the icon; the icon's completion starts Pulse(), which loops
 * until Hide() kills the tweens and shrinks the root. The root, icon and overlay references may be
 * empty, and the code checks each before using it.
 */
#include "services/support/UploadIconView.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Image.h"

namespace wf::services {
namespace {

// The image's fill swept to the amount, on unscaled time; nothing once the image is gone.
Tween Fill(const Ref<Image>& image, float amount, float duration) {
    // The closures hold the reference and test it on every step, since the image can go away while
    // a sweep is still running.
    return Tweening::To([image] { return image ? image->FillAmount() : 0.0f; },
                        [image](float value) {
                            if (image) image->SetFillAmount(value);
                        },
                        amount, duration)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
}

void SetClockwise(const Ref<Image>& image, bool clockwise) {
    if (image) image->SetFillClockwise(clockwise);
}

}  // namespace

void UploadIconView::SetUp() {
    if (_isSetUp) return;
    _isSetUp = true;
    if (Transform* root = _root.Get()) root->SetLocalScale(Vector3(0, 0, 0));
    if (Image* overlay = _iconOverlay.Get()) overlay->SetFillAmount(1.0f);
    GetGameObject().SetActive(false);
}

void UploadIconView::Show() {
    // SetUp() ends by deactivating the object, so it has to come before the activation; a later
    // call from Awake() then returns at once instead of hiding the view again.
    SetUp();
    GetGameObject().SetActive(true);
    // This also drops a hide still under way, whose completion would deactivate the view just
    // shown.
    Tweening::Kill(this);
    if (Transform* root = _root.Get()) {
        root->SetLocalScale(Vector3(0, 0, 0));
        DOScale(*root, 1.0f, kPopTime).SetEase(Ease::OutBack).SetUpdate(true).SetId(this);
    }
    if (Image* overlay = _iconOverlay.Get()) overlay->SetFillAmount(1.0f);
    if (Image* icon = _icon.Get()) {
        Transform& iconTransform = icon->GetTransform();
        iconTransform.SetLocalScale(Vector3(0, 0, 0));
        DOScale(iconTransform, 1.0f, kPopTime)
            .SetDelay(kIconDelay)
            .SetEase(Ease::OutBack)
            .SetUpdate(true)
            .SetId(this)
            .OnComplete([this] { Pulse(); });
    } else {
        Pulse();
    }
}

void UploadIconView::Pulse() {
    if (Image* icon = _icon.Get()) {
        Transform& iconTransform = icon->GetTransform();
        // One loop lasts 0.6 + 0.5 + 0.1 = 1.2 s, as long as the overlay's 0.5 + 0.1 + 0.5 + 0.1,
        // so the two stay in step.
        Tweening::CreateSequence()
            .AppendInterval(kPulseWait)
            .Append(DOScale(iconTransform, kPulseScale, kPulseGrowTime).SetEase(Ease::InSine))
            .Append(DOScale(iconTransform, 1.0f, kPulseShrinkTime).SetEase(Ease::OutSine))
            .SetLoops(-1)
            .SetUpdate(true)
            .SetId(this)
            .SetLink(this);
    }
    if (_iconOverlay) {
        const Ref<Image> overlay = _iconOverlay;
        Tweening::CreateSequence()
            .AppendCallback([overlay] { SetClockwise(overlay, false); })
            .Append(Fill(overlay, 0.0f, kSweepTime))
            .AppendInterval(kSweepWait)
            .AppendCallback([overlay] { SetClockwise(overlay, true); })
            .Append(Fill(overlay, 1.0f, kSweepTime))
            .AppendInterval(kSweepWait)
            .SetLoops(-1)
            .SetUpdate(true)
            .SetId(this)
            .SetLink(this);
    }
}

void UploadIconView::Hide() {
    Tweening::Kill(this);
    Transform* root = _root.Get();
    if (!root) {
        GetGameObject().SetActive(false);
        return;
    }
    Ref<GameObject> view(&GetGameObject());
    DOScale(*root, 0.0f, kPopTime).SetEase(Ease::InBack).SetUpdate(true).SetId(this).OnComplete([view] {
        if (GameObject* object = view.Get()) object->SetActive(false);
    });
}

void UploadIconView::OnDestroy() {
    // The icon's completion calls Pulse() on this object, so that tween must not outlive the view.
    Tweening::Kill(this);
}

}  // namespace wf::services

WF_COMPONENT(wf::services::UploadIconView, "UploadIconView");
