// What a full receiver unlocks: the objects and upgrades bought with it, and the cell's rise effect.
#include "economy/receivers/IslandReceiverRegistry.h"
#include "economy/receivers/ReceiverVariants.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "scene/effects/CustomVfx.h"
#include "settings/GameSettings.h"
#include "settings/ProductsSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveProductMembers.h"

namespace wf::economy {

// ---- UnlockableByResource ----

void UnlockableByResource::OnEnable() {
    // Setup happens on the first enable only; enabling the object again neither connects the
    // events twice nor repeats the purchase.
    if (_initialized) return;
    _initialized = true;
    LimitedResourceReceiverBase* receiver = _resourceReceiver.Get();
    // With no receiver there is nothing to pay for, so the object is shown at once.
    if (!receiver) {
        SetActive(true);
        return;
    }
    _full = receiver->Full.Connect([this] { OnResourceReceiverFull(); });
    _empty = receiver->Empty.Connect([this] { OnResourceReceiverEmpty(); });
    // A receiver that is already full at this point is treated as bought right away, without the
    // message that OnResourceReceiverFull may show.
    if (receiver->IsFull()) {
        Purchase();
    } else {
        SetActive(false);
        if (session::MessageHandler* handler = _messageHandler.Get()) {
            const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
            const std::string* message =
                gameSettings
                    ? gameSettings->ProductsSettings().GetProductPurchaseMessage(receiver->ProductId())
                    : nullptr;
            // A product without a message gets an empty text, which OnResourceReceiverFull later
            // takes as a reason to show nothing.
            handler->SetText(message ? *message : std::string());
            handler->SetAnchor(_purchaseMessageAnchor.Get());
        }
    }
}

void UnlockableByResource::Purchase() {
    auto save = storage::SaveGroup<storage::SaveProductMembers>();
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (LimitedResourceReceiverBase* receiver = _resourceReceiver.Get()) {
        // The scene changes come first and don't depend on the save: if either save group is
        // missing, the object still appears and the receiver still goes, but no upgrade, blueprint
        // or boost is recorded.
        SetActive(true);
        receiver->GetGameObject().SetActive(false);
        receiver->MarkPurchased();
    }
    if (!save || !inventory) return;
    for (settings::UpgradeType upgrade : _upgradesToUnlock) save->UnlockUpgrade(upgrade);
    if (!_blueprintToUnlock.empty()) save->PurchaseBlueprintProduct(_blueprintToUnlock);
    if (LimitedResourceReceiverBase* receiver = _resourceReceiver.Get())
        inventory->AddProductBoost(receiver->ProductId());
}

// Switches the object and its placeholder in opposite directions, and the receivers of the locked
// products along with the object. Without a receiver or a registry only the dependants are
// skipped.
void UnlockableByResource::SetActive(bool value) {
    if (GameObject* object = _object.Get()) object->SetActive(value);
    LimitedResourceReceiverBase* receiver = _resourceReceiver.Get();
    IslandReceiverRegistry* registry = IslandReceiverRegistry::Current();
    if (receiver && registry) {
        const std::vector<std::string>& locked = receiver->LockedProducts();
        if (!locked.empty())
            for (LimitedResourceReceiverBase* dependant : registry->EnumerateResourceReceiversFrom(locked))
                if (dependant && !dependant->IsFull()) dependant->GetGameObject().SetActive(value);
    }
    if (GameObject* placeholder = _placeholder.Get()) placeholder->SetActive(!value);
}

void UnlockableByResource::Unpurchase() {
    // Only the receiver is told; this method itself changes neither the unlocked object nor the
    // saved upgrades.
    if (LimitedResourceReceiverBase* receiver = _resourceReceiver.Get()) receiver->UnPurchase();
}

void UnlockableByResource::OnResourceReceiverFull() {
    session::MessageHandler* handler = _messageHandler.Get();
    // The message needs an anchor, a handler that is not a task owner and a non-empty text. It is
    // shown before Purchase switches the receiver off.
    if (handler && _purchaseMessageAnchor && !handler->IsTaskOwner() && !handler->Text().empty())
        handler->ShowMassage({});
    Purchase();
}

// ---- CellUnlockVfx ----

void CellUnlockVfx::Awake() {
    SetReceiver(_resourceReceiver.Get());
}

void CellUnlockVfx::SetReceiver(LimitedResourceReceiver* receiver) {
    _resourceReceiver.Reset(receiver);
    // The old connection is dropped first, so a replaced receiver can no longer start the effect.
    // Passing null just disconnects.
    _full.Disconnect();
    if (receiver) _full = receiver->Full.Connect([this] { OnResourceReceiverFull(); });
}

void CellUnlockVfx::OnResourceReceiverFull() {
    Transform& transform = GetTransform();
    // The cell starts flat, with height scale 0 and full width and depth, so scaling to 1 only
    // stretches it upwards.
    transform.SetLocalScale(Vector3(1, 0, 1));
    Vector3 position = transform.Position();
    position.y = kStartHeight;
    transform.SetPosition(position);
    Sequence sequence = Tweening::CreateSequence();
    // The id ties the sequence to this component, which lets OnDisable stop it.
    sequence.SetId(this);
    sequence.Append(DOScale(transform, 1.0f, kRiseSeconds).SetEase(Ease::OutBack));
    // Join runs the move alongside the scaling, so both end together; OutBack carries each
    // slightly past its target before settling.
    sequence.Join(DOMoveY(transform, 0.0f, kRiseSeconds).SetEase(Ease::OutBack));
    // The effects appear at once at the cell's final height 0, not at the start height it is still
    // rising from.
    position.y = 0;
    for (scene::CustomVfxType type : _vfxs) scene::CustomVfx::Create(type, position);
}

void CellUnlockVfx::OnDisable() {
    // Stops a rise still in progress, so it doesn't go on moving a disabled cell.
    Tweening::Kill(this);
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::UnlockableByResource, "UnlockableByResource");

WF_COMPONENT(wf::economy::CellUnlockVfx, "CellUnlockVfx");

WF_COMPONENT(wf::economy::ProductPrice, "ProductPrice");
