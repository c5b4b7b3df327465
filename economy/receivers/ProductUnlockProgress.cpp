/*
 * Turns a receiver's fill amount into something visible. The base class binds a view to one
 * receiver, listens to its blueprint event and its storage, and answers either by rereading the
 * fill and passing it to the virtual SetValue. The card turns that number into a shade, while the
 * building hands it to its parts, which show or hide themselves by range. A part that comes up
 * runs a tween sequence tagged with itself, which its OnDisable kills. Initialize and OnEnable
 * both subscribe, so the subscribed flag is what keeps a view from listening twice.
 */
#include "economy/receivers/ProductUnlockProgress.h"

#include <algorithm>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/resources/TakeProduct.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "scene/effects/CustomVfx.h"
#include "scene/helpers/MaterialResource.h"
#include "settings/GameSettings.h"

namespace wf::economy {

// ---- BaseProductUnlockProgress ----

const std::string& BaseProductUnlockProgress::ProductId() const {
    // The method returns a reference, so the empty string has to outlive the call.
    static const std::string empty;
    LimitedResourceReceiverBase* receiver = _resourceReceiver.Get();
    return receiver ? receiver->ProductId() : empty;
}

void BaseProductUnlockProgress::Initialize(LimitedResourceReceiverBase& receiver) {
    // A pooled view comes back following its last site until it is bound to the new one.
    if (_resourceReceiver.Get() != &receiver) UnsubscribeResourceUpdatedEvent();
    _resourceReceiver.Reset(&receiver);
    // Binding again to the receiver already followed changes nothing: the subscription stands and
    // this call returns early.
    SubscribeResourceUpdatedEvent();
}

void BaseProductUnlockProgress::SubscribeResourceUpdatedEvent() {
    LimitedResourceReceiverBase* receiver = _resourceReceiver.Get();
    // Initialize and OnEnable may come in either order. Whichever first finds a receiver connects,
    // and the other stops here.
    if (_subscribed || !receiver) return;
    _blueprintUsed = receiver->BlueprintUsed.Connect([this] { UpdateResource(); });
    _storageUpdates.Subscribe(receiver->Id(), [this](settings::ResourceType type, int count, int previous,
                                                     const std::string& placement) {
        OnResourceUpdated(type, count, previous, placement);
    });
    // The events report only later changes, so the present fill is shown once by hand.
    UpdateResource();
    _subscribed = true;
}

void BaseProductUnlockProgress::UnsubscribeResourceUpdatedEvent() {
    if (!_subscribed) return;
    // Either connection may already be gone with its receiver or its save.
    _blueprintUsed.Disconnect();
    _storageUpdates.Unsubscribe();
    _subscribed = false;
}

void BaseProductUnlockProgress::UpdateResource() {
    // Without a receiver the view keeps the value it last showed.
    if (LimitedResourceReceiverBase* receiver = _resourceReceiver.Get()) SetValue(receiver->GetFillAmount());
}

// The arguments are ignored, because one resource's count does not give the share of the whole
// price; the receiver is asked for its fill instead.
void BaseProductUnlockProgress::OnResourceUpdated(settings::ResourceType /*type*/, int /*count*/,
                                                  int /*previous*/, const std::string& /*placement*/) {
    UpdateResource();
}

// ---- ProductUnlockProgress ----

ProductUnlockProgress* ProductUnlockProgress::Create(LimitedResourceReceiverBase& receiver) {
    Canvas* canvas = receiver.GetCanvas();
    ProductUnlockProgress* view = TakeProduct<ProductUnlockProgressFactory>(
        "ProductUnlockProgress.Create", canvas ? &canvas->GetTransform() : nullptr);
    if (view) view->Initialize(receiver);
    return view;
}

void ProductUnlockProgress::Initialize(LimitedResourceReceiverBase& receiver) {
    BaseProductUnlockProgress::Initialize(receiver);
    auto gameSettings = settings::GameSettings::Instance();
    const std::string* icon =
        gameSettings ? gameSettings->ProductsSettings().GetProductIcon(receiver.ProductId()) : nullptr;
    // A missing icon is passed on as null, not skipped, so that a card from the pool does not keep
    // its previous product's picture.
    SetSprite(icon ? Sprite::Named(*icon) : nullptr);
}

void ProductUnlockProgress::SetValue(float value) {
    // A fill of 0.25 leaves the shade at 0.75; 1.2 is clamped to 1 and leaves none.
    if (_shade) _shade->SetFillAmount(1.0f - std::clamp(value, 0.0f, 1.0f));
}

void ProductUnlockProgress::SetSprite(std::shared_ptr<Sprite> sprite) {
    // The next line moves the argument away, and the sprite is still needed for its proportions.
    const std::shared_ptr<Sprite> shown = sprite;
    if (_icon) _icon->SetSprite(std::move(sprite));
    if (!_fitter || !_icon || !shown) return;
    const Rect& rect = shown->GetRect();
    // A sprite of 200 by 100 gives 2. A height of zero would divide by zero, so the fitter then
    // keeps its earlier ratio.
    if (rect.height > 0) _fitter->SetAspectRatio(rect.width / rect.height);
}

// ---- BuildingUnlockProgress ----

void BuildingUnlockProgress::SetValue(float value) {
    for (const Ref<BuildingUnlockProgressPart>& part : _parts)
        if (part) part->UpdateVisibility(value);
}

void BuildingUnlockProgress::SetAsBuiltAndClear() {
    for (const Ref<BuildingUnlockProgressPart>& part : _parts) {
        BuildingUnlockProgressPart* each = part.Get();
        if (!each) continue;
        if (each->IsVisible(1.0f)) {
            each->DestroyHiddenParts();
            // Activated directly and not through Show, so no delay, growth or flash is played.
            each->GetGameObject().SetActive(true);
        } else {
            Object::Destroy(&each->GetGameObject());
        }
    }
}

// ---- BuildingUnlockProgressPart ----

void BuildingUnlockProgressPart::Awake() {
    // The meshes are collected once, inactive children included, so _showFlash has to be set
    // before the part first wakes.
    if (!_showFlash) return;
    for (MeshFilter* filter : GetGameObject().GetComponentsInChildren<MeshFilter>(true))
        _filtersToFlash.emplace_back(filter);
    _flashMaterial = scene::LoadMaterialResource(kFlashMaterial);
}

void BuildingUnlockProgressPart::UpdateVisibility(float progress) {
    if (IsVisible(progress))
        Show();
    else
        Hide();
}

void BuildingUnlockProgressPart::Show() {
    GameObject& object = GetGameObject();
    // Each progress update inside the range ends up here. A part already up starts no second
    // growth; it only switches the replaced parts off, at once and without shrinking them.
    if (object.ActiveSelf()) {
        for (const Ref<BuildingUnlockProgressPart>& hidden : _partsToHide)
            if (hidden) hidden->GetGameObject().SetActive(false);
        return;
    }
    object.SetActive(true);
    Transform& transform = GetTransform();
    // Zero scale keeps the part unseen through the delay, although its object is already active.
    transform.SetLocalScale(Vector3::zero);
    Sequence sequence = Tweening::CreateSequence();
    // The id is what OnDisable uses to find and kill this sequence.
    sequence.SetId(this).AppendInterval(_delay);
    // The callback runs later, so it holds a Ref and tests it in case the part is gone by then.
    Ref<BuildingUnlockProgressPart> self(this);
    sequence.AppendCallback([self] {
        if (self) self->ShowVfx();
    });
    // The steps run one after another. With the default times and two replaced parts, growth ends
    // 0.5 s after the delay and the parts shrink in turn, 0.15 s each, so the sequence ends at 0.8
    // s.
    sequence.Append(DOScale(transform, 1.0f, _showTime).SetEase(Ease::OutBack));
    for (const Ref<BuildingUnlockProgressPart>& hidden : _partsToHide) {
        BuildingUnlockProgressPart* part = hidden.Get();
        if (!part) continue;
        // A replaced part is left at scale 0 when it goes off; its own Show starts from 0 and
        // brings it back to 1.
        sequence.Append(DOScale(part->GetTransform(), 0.0f, _partsToHideTime).SetEase(Ease::OutCubic));
        sequence.AppendCallback([hidden] {
            if (hidden) hidden->GetGameObject().SetActive(false);
        });
    }
}

void BuildingUnlockProgressPart::Hide() {
    GameObject& object = GetGameObject();
    // No shrinking here: switching off also ends a growth still running, through OnDisable.
    if (object.ActiveSelf()) object.SetActive(false);
}

void BuildingUnlockProgressPart::ShowVfx() {
    if (_vfx != scene::CustomVfxType::None) scene::CustomVfx::Create(_vfx, GetTransform().Position());
    if (_showFlash) Flash();
}

void BuildingUnlockProgressPart::Flash() {
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(FlashRoutine());
}

Routine BuildingUnlockProgressPart::FlashRoutine() {
    // Leaves before the alpha is touched, so FlashAlpha stays negative for a part without meshes.
    if (_filtersToFlash.empty()) co_return;
    // Counts down in elapsed time, not frames, so the flash lasts about a second at any frame
    // rate.
    for (float t = 1.0f; t >= 0.0f; t -= Time::DeltaTime()) {
        _flashAlpha = t;
        if (_flashMaterial) {
            _flashMaterial->SetMainColor(Color{1, 1, 1, t});
            // Each collected mesh once more this frame, at its filter's place, with the flash.
            for (const Ref<MeshFilter>& filter : _filtersToFlash)
                if (filter && filter->GetGameObject().ActiveInHierarchy()) {
                    const Transform& place = filter->GetTransform();
                    Graphics::DrawMesh(filter->SharedMesh(),
                                       Matrix4x4::TRS(place.Position(), place.Rotation(), place.LossyScale()),
                                       _flashMaterial.get());
                }
        }
        // A drawn mesh lasts for one frame only, so the loop draws again after each wait.
        co_await NextFrame{};
    }
    _flashAlpha = -1;
}

void BuildingUnlockProgressPart::DestroyHiddenParts() {
    for (const Ref<BuildingUnlockProgressPart>& hidden : _partsToHide)
        if (hidden) Object::Destroy(&hidden->GetGameObject());
    // Emptied so that a later Show has no destroyed parts to go through.
    _partsToHide.clear();
}

void BuildingUnlockProgressPart::OnDisable() {
    // Killing leaves the scale wherever the tween had brought it; the next Show sets it to zero
    // before growing.
    Tweening::Kill(this);
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::ProductUnlockProgress, "ProductUnlockProgress");

WF_COMPONENT(wf::economy::ProductUnlockProgressFactory, "ProductUnlockProgressFactory");

WF_COMPONENT(wf::economy::BuildingUnlockProgress, "BuildingUnlockProgress");

WF_COMPONENT(wf::economy::BuildingUnlockProgressPart, "BuildingUnlockProgressPart");
