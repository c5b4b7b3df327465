/*
 * Drives a GiftBox through filling, completion and opening. SetGift loads the title and the
 * template, progress goes straight to the box, and completion changes the texts and pulses the box
 * before its idle animation. Opening hands two steps to the box, whose animation events trigger
 * the effect and then the reveal. Without a box the texts still animate and opening reveals the
 * gift at once.
 */
#include "ui/gifts/GiftBoxController.h"

#include <string>

#include "app/lark/EngineClassesExtensions.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"

namespace wf::ui {

void GiftBoxController::Setup(GiftBox* giftBox, GameObject* giftHolder) {
    _giftBox.Reset(giftBox);
    _giftHolder.Reset(giftHolder);
}

void GiftBoxController::SetGift(GiftType type) {
    const GiftAssetData& data = GiftUtils::GetGiftAssetData(type);
    // Set before loading, so the title is right even when the template is missing. An unknown type
    // throws in the lookup above and changes nothing.
    _giftTitle = data.Title();
    const std::string& path = data.GiftBoxResourcePath();
    std::optional<TextAsset> asset = Resources::Load(path);
    if (!asset) {
        Debug::LogWarning("GiftBoxController: no gift template at \"" + path + "\"");
        return;
    }
    try {
        Template source = Template::Parse(asset->text, path);
        GameObject* gift = Instantiate(source, _giftHolder ? &_giftHolder->GetTransform() : &GetTransform());
        // The whole new hierarchy takes the controller's layer, whatever layers the template
        // names.
        if (gift) lark::EngineClassesExtensions::SetLayerRecursively(gift, GetGameObject().Layer());
    } catch (const std::exception& e) {
        Debug::LogWarning("GiftBoxController: the gift template at \"" + path +
                          "\" is unreadable: " + e.what());
    }
}

void GiftBoxController::OnProgressChanged(float value) {
    if (_giftBox) _giftBox->SetProgress(value);
}

void GiftBoxController::ShowGiftBlinkFx(float duration, float delay) {
    if (!_giftBox) return;
    Ref<GiftBox> box = _giftBox;
    auto get = [box] { return box ? box->OverlayIntensity() : 0.0f; };
    auto set = [box](float v) {
        if (box) box->SetOverlayIntensity(v);
    };
    Sequence sequence = Tweening::CreateSequence();
    if (delay > 0) sequence.AppendInterval(delay);
    // Each half takes half the duration: 0.3 s gives 0.15 s up to 1 and 0.15 s back to 0.
    sequence.Append(Tweening::To(get, set, 1.0f, duration / 2).SetEase(Ease::OutSine))
        .Append(Tweening::To(get, set, 0.0f, duration / 2).SetEase(Ease::InSine))
        .SetUpdate(true)
        .SetId(this);
}

void GiftBoxController::ShowCompleteFx() {
    ShowGiftTitle(_giftTitle);
    if (Text* progress = ProgressView()) {
        Ref<Text> ref(progress);
        Tweening::ToAlpha([ref] { return ref ? ref->GetColor() : Color::clear; },
                          [ref](Color c) {
                              if (ref) ref->SetColor(c);
                          },
                          0, 0.2f)
            .SetUpdate(true)
            .SetId(this);
    }
    if (!_giftBox) return;
    _giftBox->SetFilled(true);
    ShowGiftBlinkFx(0.3f, 0);
    Transform& box = _giftBox->GetTransform();
    // Read before the pulse starts, so the box returns to its own size. A scale of 2 goes to 3.2,
    // then 1.8, then 2, in 0.52 s altogether.
    const Vector3 scale = box.LocalScale();
    Ref<GiftBox> ref = _giftBox;
    Tweening::CreateSequence()
        .Append(DOScale(box, scale * 1.6f, 0.15f).SetEase(Ease::OutExpo))
        .Append(DOScale(box, scale * 0.9f, 0.22f).SetEase(Ease::InOutQuad))
        .Append(DOScale(box, scale, 0.15f).SetEase(Ease::InOutQuad))
        .AppendCallback([ref] {
            // Waits for the end of the pulse before the idle animation is triggered.
            if (ref) ref->PlayIdle();
        })
        .SetUpdate(true)
        .SetId(this);
}

void GiftBoxController::OpenGiftBoxWithAnimation(std::function<void()> callback) {
    if (!_giftBox) {
        ShowGift(callback);
        return;
    }
    DOScale(_giftBox->GetTransform(), 1.5f, 0.2f)
        .SetDelay(0.2f)
        .SetEase(Ease::OutSine)
        .SetUpdate(true)
        .SetId(this);
    // The box keeps the steps until its animation events arrive, by which time the controller may
    // be gone, so they hold a Ref and check it.
    Ref<GiftBoxController> self(this);
    _giftBox->PlayOpen(
        true,
        [self] {
            if (self && self->Feedback()) self->Feedback()->PlayOpenEffect();
        },
        [self, callback] {
            if (self) self->ShowGift(callback);
        });
}

// Swaps the box for the gift holder, starts the rotation and runs the callback last, when the gift
// is already showing. Holder, confetti, feedback and callback are each optional.
void GiftBoxController::ShowGift(const std::function<void()>& callback) {
    if (_giftBox) _giftBox->GetGameObject().SetActive(false);
    if (_giftHolder) {
        _giftHolder->SetActive(true);
        StartRoutine(RotateFxRoutine(_giftHolder));
    }
    if (_confetti) _confetti->Show();
    if (Feedback()) Feedback()->PlayProgressComplete();
    if (callback) callback();
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::GiftBoxController, "GiftBoxController");
