/*
 * Shows one gift view at a time and plays its completion. Both SetGift forms create a view and
 * pass it to Adopt, which replaces the old view, fits the new one and gives it the current
 * progress. Completion fills the view, blinks and pulses it, and begins the rotation when the
 * pulse ends.
 */
#include "ui/gifts/GiftItemController.h"

#include <algorithm>
#include <optional>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"

namespace wf::ui {

void GiftItemController::Start() {
    // A gift set before Start is kept; the default is only for a controller that has none.
    if (!_gift) SetGift(nullptr, std::string());
}

void GiftItemController::Adopt(UI3DGiftView* view, const std::string& title) {
    _giftTitle = title;
    // One view at a time: a view shown before is replaced.
    if (_gift && _gift.Get() != view) Object::Destroy(_gift->gameObject());
    _gift.Reset(view);
    if (!view) return;
    view->GetTransform().SetLocalScale(Vector3::one);
    if (RectTransform* rect = FindRectTransform(view->GetGameObject())) {
        // Anchors at the parent's corners with zero offsets make the view cover the controller's
        // rect and follow its size.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    // A view swapped in halfway starts at the fill already reached. Progress above 1 is stored as
    // it is, so it is clamped for the view.
    view->SetProgress(std::clamp(Progress(), 0.0f, 1.0f));
}

void GiftItemController::SetGift(const UI3DGiftView* viewTemplate, const std::string& title) {
    // With no default either, Adopt gets null: the previous view is destroyed, the title is still
    // set and nothing is shown.
    if (!viewTemplate) viewTemplate = _defaultGift.Get();
    UI3DGiftView* view = viewTemplate ? Instantiate(viewTemplate, &GetTransform()) : nullptr;
    // The copy is shown even if its template is kept inactive.
    if (view) view->GetGameObject().SetActive(true);
    Adopt(view, title);
}

void GiftItemController::SetGift(GiftType type) {
    const GiftAssetData& data = GiftUtils::GetGiftAssetData(type);
    const std::string& path = data.GiftItemResourcePath();
    // A missing resource, an unreadable template and one without a UI3DGiftView on its root all
    // end in the default view, still with this gift's title.
    if (std::optional<TextAsset> asset = Resources::Load(path)) {
        try {
            GameObject* made = Instantiate(Template::Parse(asset->text, path), &GetTransform());
            if (UI3DGiftView* view = made ? made->GetComponent<UI3DGiftView>() : nullptr) {
                Adopt(view, data.Title());
                return;
            }
            // Without a view component the new object cannot be adopted, so it is removed before
            // the default takes its place.
            if (made) Object::Destroy(made);
        } catch (const std::exception& e) {
            Debug::LogWarning("GiftItemController: the gift view at \"" + path +
                              "\" is unreadable: " + e.what());
        }
    }
    Debug::LogWarning("GiftItemController: no gift view at \"" + path + "\", the default one is shown");
    SetGift(nullptr, data.Title());
}

void GiftItemController::OnProgressChanged(float value) {
    if (_gift) _gift->SetProgress(std::clamp(value, 0.0f, 1.0f));
}

void GiftItemController::OpenGiftBoxWithAnimation(std::function<void()> callback) {
    // Runs at once, before this method returns.
    if (callback) callback();
}

void GiftItemController::ShowCompleteFx() {
    ShowGiftTitle(_giftTitle);
    if (IGiftFeedback* feedback = Feedback()) feedback->PlayProgressComplete();
    UI3DGiftView* view = _gift.Get();
    if (!view) return;
    // Set on the view directly; the controller's own progress value stays untouched.
    view->SetTopBound(1);
    view->SetProgress(1);
    if (_confetti) _confetti->Show();
    Ref<UI3DGiftView> ref(view);
    auto get = [ref] { return ref ? ref->OverlayIntensity() : 0.0f; };
    auto set = [ref](float v) {
        if (ref) ref->SetOverlayIntensity(v);
    };
    Tweening::CreateSequence()
        .Append(Tweening::To(get, set, 1.0f, 0.15f).SetEase(Ease::OutSine))
        .Append(Tweening::To(get, set, 0.0f, 0.15f).SetEase(Ease::InSine))
        .SetUpdate(true)
        .SetId(this);
    RectTransform* rect = FindRectTransform(view->GetGameObject());
    // The rotation starts at the end of the pulse, so a view without a rect gets neither.
    if (!rect) return;
    // The pulse runs in scaled time, unlike the box's.
    const Vector2 size = rect->rect().size();
    Ref<RectTransform> rectRef(rect);
    auto getSize = [rectRef] { return rectRef ? rectRef->rect().size() : Vector2{}; };
    auto setSize = [rectRef](Vector2 s) {
        if (!rectRef) return;
        rectRef->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s.x);
        rectRef->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s.y);
    };
    Ref<GiftItemController> self(this);
    Tweening::CreateSequence()
        .Append(Tweening::To(getSize, setSize, size * 1.4f, 0.15f).SetEase(Ease::OutExpo))
        .Append(Tweening::To(getSize, setSize, size * 0.9f, 0.22f).SetEase(Ease::InOutQuad))
        .Append(Tweening::To(getSize, setSize, size, 0.15f).SetEase(Ease::InOutQuad))
        .AppendCallback([self, ref] {
            // The view can be replaced or destroyed during the pulse, so everything is checked
            // again before the rotation starts.
            if (!self || !ref || !ref->GiftObjectTransform()) return;
            self->StartRoutine(
                self->RotateFxRoutine(Ref<GameObject>(&ref->GiftObjectTransform()->GetGameObject())));
        })
        .SetId(this);
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::GiftItemController, "GiftItemController");
