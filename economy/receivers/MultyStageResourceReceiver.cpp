/*
 * Runs the cycle of paying for a building stage by stage. The count of bought stages in the save
 * drives everything: it picks the price, sets the parts and is handed to the actions. When the
 * receiver reports that it is full, the building raises the count, resets the receiver, refreshes
 * itself and runs the actions, in that order. The receiver is switched off during this and comes
 * back after a delay if stages remain.
 */
#include "economy/receivers/MultyStageResourceReceiver.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"

namespace wf::economy {

// ---- MultyStageResourceReceiver ----

const settings::MultyStageProductEconomyDescriptor* MultyStageResourceReceiver::Descriptor() const {
    if (_descriptor) return &*_descriptor;
    auto gameSettings = settings::GameSettings::Instance();
    return gameSettings ? gameSettings->ProductsSettings().GetMultyStageProductPriceDescriptor(ProductId())
                        : nullptr;
}

int MultyStageResourceReceiver::TotalStages() const {
    const settings::MultyStageProductEconomyDescriptor* descriptor = Descriptor();
    return descriptor ? descriptor->StageCount() : 0;
}

int MultyStageResourceReceiver::PurchasedStages() const {
    // Without a save group the building counts as having no stages bought.
    auto save = storage::SaveGroup<storage::SaveProductMembers>();
    return save ? save->GetMultyStageProductPurchasesCount(Id()) : 0;
}

const std::vector<settings::ResourceSet>& MultyStageResourceReceiver::ResourceSets() {
    // The price is copied once and kept, so it doesn't change when the purchase count does.
    // ResetState has to drop it before the next stage's price can be read.
    if (!_resourceSets) {
        const settings::MultyStageProductEconomyDescriptor* descriptor = Descriptor();
        // The count doubles as a zero-based index: with 2 stages bought, index 2 is the price of
        // the third.
        const std::vector<settings::ResourceSet>* price =
            descriptor ? descriptor->GetPrice(PurchasedStages()) : nullptr;
        _resourceSets = price ? *price : EmptyResourceSetList();
    }
    return *_resourceSets;
}

bool MultyStageResourceReceiver::IsFull() {
    return GetResourcesTotal() >= ResourcesRequired();
}

void MultyStageResourceReceiver::MarkPurchased() {
    if (auto save = storage::SaveGroup<storage::SaveProductMembers>()) save->PurchaseMultyStageProduct(Id());
}

void MultyStageResourceReceiver::ResetState() {
    _resourceSets.reset();
    ResetReceiverState();
}

// ---- MultyStageUnlockableByResource ----

int MultyStageUnlockableByResource::PurchasedStages() const {
    MultyStageResourceReceiver* receiver = _resourceReceiver.Get();
    return receiver ? receiver->PurchasedStages() : 0;
}

void MultyStageUnlockableByResource::OnEnable() {
    UpdateState();
    MultyStageResourceReceiver* receiver = _resourceReceiver.Get();
    if (!receiver) return;
    // Connected after UpdateState, and dropped in OnDisable so that a disabled building doesn't
    // react to its receiver.
    _full = receiver->Full.Connect([this] { OnResourceReceiverFull(); });
    _resourceReceived = receiver->ResourceReceived.Connect([this] { OnResourceReceived(); });
}

void MultyStageUnlockableByResource::OnDisable() {
    _full.Disconnect();
    _resourceReceived.Disconnect();
    // Cancels a switch-on still waiting out its delay, which would otherwise activate the receiver
    // of a disabled building.
    Tweening::Kill(this);
}

void MultyStageUnlockableByResource::UpdateParts() {
    MultyStageResourceReceiver* receiver = _resourceReceiver.Get();
    const int stage = PurchasedStages();
    const int resourceCount = receiver ? receiver->GetResourcesTotal() : 0;
    for (const Ref<MultyStageProductPartBase>& part : _parts)
        if (part) part->UpdateVisibility(stage, resourceCount);
}

void MultyStageUnlockableByResource::UpdateState() {
    MultyStageResourceReceiver* receiver = _resourceReceiver.Get();
    const int total = receiver ? receiver->TotalStages() : 0;
    UpdateParts();
    // Switched off even when stages remain, so that the later activation is a real change of state
    // and enables the receiver again.
    SetReceiverActive(false);
    // One pending switch-on at a time.
    Tweening::Kill(this);
    // With 5 stages in total, counts 0 to 4 go on to schedule the switch-on and 5 leaves the
    // receiver off. Without a receiver the total is 0, so nothing is scheduled either.
    if (PurchasedStages() >= total) return;
    // The callback runs later, so it holds a Ref it can test rather than a bare this.
    Ref<MultyStageUnlockableByResource> self(this);
    Tweening::CreateSequence().SetId(this).AppendInterval(_delay).AppendCallback([self] {
        if (self) self->SetReceiverActive(true);
    });
}

void MultyStageUnlockableByResource::OnResourceReceived() {
    UpdateParts();
    MultyStageResourceReceiver* receiver = _resourceReceiver.Get();
    if (receiver && receiver->GetResourcesTotal() >= 1) _resourceReceived.Disconnect();
}

void MultyStageUnlockableByResource::OnResourceReceiverFull() {
    MultyStageResourceReceiver* receiver = _resourceReceiver.Get();
    if (!receiver) return;
    // Counting comes first because the steps after it read the new count. Buying the third stage
    // raises it from 2 to 3, the parts update for 3, and the actions, run last, receive 3.
    receiver->MarkPurchased();
    receiver->ResetState();
    UpdateState();
    ExecuteActions();
}

void MultyStageUnlockableByResource::ExecuteActions() {
    const int stage = PurchasedStages();
    // Empty references in the list are skipped, and the stage is read once, so each action gets
    // the same number.
    for (const Ref<MultyStageBuildingAction>& action : _actions)
        if (action) action->StageCompleted(stage);
}

void MultyStageUnlockableByResource::SetReceiverActive(bool value) {
    if (MultyStageResourceReceiver* receiver = _resourceReceiver.Get())
        receiver->GetGameObject().SetActive(value);
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::MultyStageResourceReceiver, "MultyStageResourceReceiver");

WF_COMPONENT(wf::economy::MultyStageUnlockableByResource, "MultyStageUnlockableByResource");
