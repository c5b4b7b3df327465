/*
 * Mission conditions about buildings, farm animals, blueprints and home products, each turning
 * game state into a progress number through SetCurrentValue. Initialization typically combines a
 * look at the present state, so that earlier progress counts, with a subscription for later
 * changes; the home store place condition makes the check alone. Handlers capture the condition by
 * raw pointer, so a subscription must end before its condition is destroyed, which is why they are
 * held in _connections. When a needed link, receiver or save group is absent, initialization stops
 * early and subscribes to nothing.
 */
#include "missions/conditions/BuildingMissionConditions.h"

#include <algorithm>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/MultyStageBuildingParts.h"
#include "economy/receivers/MultyStageResourceReceiver.h"
#include "economy/receivers/ReceiverVariants.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/scene/ComponentRegistration.h"
#include "missions/IslandMissionLink.h"
#include "missions/IslandMissionsSet.h"
#include "scene/helpers/Helpers.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"
#include "settings/HomeSettings.h"
#include "storage/save/HomeRecords.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::missions {

namespace {

// True for an empty string too, since the search finds nothing there either. " \t" is blank, while
// " a" is not, because the search stops at index 1. The home conditions read a blank id as "any
// product".
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

// ---- the XP-unlock product ----

void PurchaseXPUnlockMissionCondition::OnInitialize() {
    // The parent has to run first: the check below depends on what it finds, and the lock is set
    // just for a product still to be bought.
    PurchaseMissionCondition::OnInitialize();
    // A product already bought during the parent's initialization leaves no lock behind.
    if (WasPerformed()) return;
    if (auto experience = storage::SaveGroup<storage::SaveExperienceMembers>())
        experience->SetLockXPProduct(_productId);
}

// Completes the mission, then releases the lock set at initialization by storing nullopt. A
// missing experience group skips the release but not the completion.
void PurchaseXPUnlockMissionCondition::OnResourceReceiverFull() {
    SetCurrentValue(1);
    if (auto experience = storage::SaveGroup<storage::SaveExperienceMembers>())
        experience->SetLockXPProduct(std::nullopt);
}

// ---- several link products ----

void MultyPurchaseMissionCondition::OnInitialize() {
    // Emptied first so that initializing again does not list receivers twice, which would inflate
    // the count of full ones.
    ResourceReceivers.clear();
    IslandMissionLink* link = Link();
    if (!link) return;
    for (auto* receiver : link->GetInteractableComponents<economy::LimitedResourceReceiverBase>())
        ResourceReceivers.emplace_back(receiver);
    // Fallback for links whose objects expose no receiver directly: the receivers are taken from
    // their unlockable components, passing over those without one.
    if (ResourceReceivers.empty())
        for (auto* unlockable : link->GetInteractableComponents<economy::UnlockableByResource>())
            if (unlockable->Receiver()) ResourceReceivers.emplace_back(unlockable->Receiver());
    // Full receivers are noted during the loop and counted once after it, when the list is
    // completely connected and locked. If none is full, the current value is left untouched.
    bool anyFull = false;
    for (const auto& receiver : ResourceReceivers) {
        _connections.Add(receiver->Full, [this] { OnResourceReceiverFull(); });
        if (link->LockInteractableObjects()) receiver->IsLockedByTutorial = true;
        anyFull = anyFull || receiver->IsFull();
    }
    if (anyFull) OnResourceReceiverFull();
}

// Disconnects before unlocking. The null test covers receivers that no longer exist by the time
// the mission ends.
void MultyPurchaseMissionCondition::OnDeInitialize() {
    _connections.Clear();
    for (const auto& receiver : ResourceReceivers)
        if (receiver) receiver->IsLockedByTutorial = false;
}

// Recounts the whole list instead of adding one, so a repeated event cannot count a receiver
// twice. With three receivers, two of them full and a target of 3, the value becomes 2 and the
// hint arrow is updated; at 3 the arrow is left alone.
void MultyPurchaseMissionCondition::OnResourceReceiverFull() {
    const int full =
        static_cast<int>(std::count_if(ResourceReceivers.begin(), ResourceReceivers.end(),
                                       [](const auto& receiver) { return receiver && receiver->IsFull(); }));
    SetCurrentValue(full);
    if (full < TargetValue()) UpdateHintArrow();
}

// With a spawned player, the condition first moves to the hero so that its own transform is the
// point distances are measured from, and the nearest unfilled receiver wins. If all are full, the
// default target is returned. Before the spawn there is no hero to measure from, so the first
// receiver in the list is used, full or not.
Transform* MultyPurchaseMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    if (ResourceReceivers.empty()) return defaultTarget;
    economy::LimitedResourceReceiverBase* pick = nullptr;
    if (session::Location::WasPlayerSpawned()) {
        MoveToHero();
        std::vector<economy::LimitedResourceReceiverBase*> open;
        for (const auto& receiver : ResourceReceivers)
            if (receiver && !receiver->IsFull()) open.push_back(receiver.Get());
        if (!open.empty()) pick = scene::Helpers::GetNearest(GetTransform(), open);
    } else {
        pick = ResourceReceivers.front().Get();
    }
    return pick ? &pick->GetTransform() : defaultTarget;
}

// ---- a portal stone slot ----

void SetPortalStoneMissionCondition::OnInitialize() {
    IslandMissionLink* link = Link();
    ResourceReceiver.Reset(link ? PurchaseMissionCondition::FindProduct(*link) : nullptr);
    economy::LimitedResourceReceiverBase* receiver = ResourceReceiver.Get();
    if (!receiver) return;
    // Done before subscribing, so a stone already in the slot counts at once, and the result
    // stands even if the storage or save is missing.
    UpdateCurrentValue();
    economy::ResourceStorage* storage = receiver->GetResourceStorage();
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!storage || !save) return;
    const std::string storageId = storage->Id();
    const SubscriptionId id = save->SubscribeResourceUpdatedEvent(
        storageId, [this](settings::ResourceType type, int amount, int, const std::string&) {
            // Reacts to the wanted resource with a positive amount and can just complete the
            // mission; an amount of zero does not take progress back here.
            if (type == _resourceType && amount > 0) SetCurrentValue(1);
        });
    // Unsubscribing needs both the storage id and the subscription id, so the cleanup carries
    // both. It captures the save weakly and does nothing if the save has gone.
    _connections.Keep(save, [save = std::weak_ptr(save), storageId, id] {
        if (auto live = save.lock()) live->UnsubscribeResourceUpdatedEvent(storageId, id);
    });
}

void SetPortalStoneMissionCondition::UpdateCurrentValue() {
    economy::LimitedResourceReceiverBase* receiver = ResourceReceiver.Get();
    if (!receiver) return;
    const economy::ResourceStorage* storage = receiver->GetResourceStorage();
    // The conditional covers the whole "or": a full receiver or at least one stored stone gives 1,
    // anything else 0.
    SetCurrentValue(receiver->IsFull() || (storage && storage->GetResource(_resourceType) > 0) ? 1 : 0);
}

// ---- farm animals ----

void PurchaseAnimalMissionCondition::OnInitialize() {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // A target at or above the product's maximum is granted at once, without a subscription: with
    // a maximum of 5 and a target of 6, the value is set to 6 and the mission does not wait.
    if (gameSettings && TargetValue() >= gameSettings->GetMaxAnimalCount(_farmProductId)) {
        SetCurrentValue(TargetValue());
        return;
    }
    auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
    if (!farm) return;
    SetCurrentValue(farm->GetAnimalCount(_farmProductId));
    // The event covers all farm products, hence the id filter. The count replaces the current
    // value and is not added to it.
    _connections.Add(farm->AnimalCountUpdated, [this](const std::string& farmId, int count) {
        if (farmId == _farmProductId) SetCurrentValue(count);
    });
}

Transform* PurchaseAnimalMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    // Looked up on first use and then kept. While the lookup yields nothing, it is tried again on
    // the next call, and the default target is returned.
    if (!_receiver)
        if (IslandMissionsSet* set = IslandMissionsSet::Instance())
            _receiver.Reset(set->GetResourceReceiverByName(_farmProductId));
    return _receiver ? &_receiver->GetTransform() : defaultTarget;
}

// ---- a big building's stages ----

void UpgradeBigBuildingMissionCondition::OnInitialize() {
    IslandMissionLink* link = Link();
    if (!link || _receiverId.empty()) return;
    const auto receivers = link->GetInteractableComponents<economy::MultyStageResourceReceiver>();
    if (receivers.empty()) return;
    auto found = std::find_if(receivers.begin(), receivers.end(),
                              [this](auto* receiver) { return receiver->ProductId() == _receiverId; });
    // When no receiver carries the id, the handle is empty and the handler below ignores every
    // upgrade.
    _receiver.Reset(found == receivers.end() ? nullptr : *found);
    if (economy::MultyStageResourceReceiver* receiver = _receiver.Get())
        SetCurrentValue(receiver->PurchasedStages());
    // The event is shared by all multi-stage buildings, so the handler compares receivers by
    // identity before it takes over the stage.
    _connections.Add(economy::MultyStageUpgradeEventAction::OnMultistageBuildingUpgrade,
                     [this](economy::MultyStageUnlockableByResource* building, int stage) {
                         if (building && _receiver && building->Receiver() == _receiver.Get())
                             SetCurrentValue(stage);
                     });
}

// ---- a blueprint ----

void CollectBlueprintMissionCondition::OnInitialize() {
    if (WasPerformed()) return;
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    if (!products) return;
    // Passing the condition's own id gets past the filter in Check, so a blueprint bought earlier
    // is recognised straight away.
    Check(_blueprint);
    _connections.Add(products->BlueprintPurchased,
                     [this](const std::string& productId) { Check(productId); });
}

void CollectBlueprintMissionCondition::Check(const std::string& productId) {
    if (productId != _blueprint) return;
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    // Takes the answer from the save and not from the event, so initialization and purchases share
    // one rule. Without the save group the value is 0.
    SetCurrentValue(products && products->IsProductBlueprintPurchased(_blueprint) ? 1 : 0);
}

Transform* CollectBlueprintMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    Transform* place =
        GetCameraFocusByName(_isMuseumBlueprint ? "SettlementMuseum" : "SettlementResearchLab");
    return place ? place : defaultTarget;
}

// ---- home products ----

void PurchaseHomeProductMissionCondition::OnInitialize() {
    auto home = storage::SaveGroup<storage::SaveHomeMembers>();
    if (!home) return;
    // With a blank id this part is skipped: earlier purchases do not count, and the next purchase
    // of any product completes the mission.
    if (!IsBlank(_productId)) {
        if (home->WasHomeProductPurchased(_productId)) SetCurrentValue(1);
        // A product the home's content does not know can never be bought: the mission must not block.
        const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
        // Missing settings also make the product unknown, and so complete the mission.
        const bool known =
            gameSettings && std::any_of(gameSettings->HomePartContentDescriptors().begin(),
                                        gameSettings->HomePartContentDescriptors().end(),
                                        [this](const auto& part) { return part.Id() == _productId; });
        if (!known) SetCurrentValue(1);
    }
    _connections.Add(home->HomeProductWasPurchased, [this](const std::string& productId) {
        if (IsBlank(_productId) || productId == _productId) SetCurrentValue(1);
    });
    // Raised even if the value was already set to 1 above; OnDeInitialize lowers it again, so the
    // two calls must stay paired.
    home->SetHomeProductMissionActive(true);
}

void PurchaseHomeProductMissionCondition::OnDeInitialize() {
    _connections.Clear();
    if (auto home = storage::SaveGroup<storage::SaveHomeMembers>()) home->SetHomeProductMissionActive(false);
}

void PlaceHomeProductMissionCondition::OnInitialize() {
    auto home = storage::SaveGroup<storage::SaveHomeMembers>();
    if (!home) return;
    if (!IsBlank(_productId)) {
        const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
        // A product without an economy descriptor, or missing settings, completes the mission at
        // once so that it cannot block.
        if (!gameSettings || !gameSettings->GetHomePartEconomyDescriptor(_productId)) SetCurrentValue(1);
        // An object already standing in any room counts as placed.
        for (const auto& [room, container] : home->HomeRooms())
            if (container.InteriorObjects().contains(_productId)) SetCurrentValue(1);
    }
    _connections.Add(home->HomeProductWasPlaced, [this](const std::string& productId) {
        if (IsBlank(_productId) || productId == _productId) SetCurrentValue(1);
    });
}

void PurchaseHomeStorePlaceMissionCondition::OnInitialize() {
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    const bool bought =
        products && std::any_of(_productIds.begin(), _productIds.end(),
                                [&](const std::string& id) { return products->IsProductPurchased(id); });
    // One purchased id from the list is enough, and an empty list completes the mission even
    // without a save. Otherwise the value stays as it was, and nothing here listens for a later
    // purchase.
    if (_productIds.empty() || bought) SetCurrentValue(1);
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::PurchaseXPUnlockMissionCondition, "PurchaseXPUnlockMissionCondition");
WF_COMPONENT(wf::missions::MultyPurchaseMissionCondition, "MultyPurchaseMissionCondition");
WF_COMPONENT(wf::missions::SetPortalStoneMissionCondition, "SetPortalStoneMissionCondition");
WF_COMPONENT(wf::missions::PurchaseAnimalMissionCondition, "PurchaseAnimalMissionCondition");
WF_COMPONENT(wf::missions::UpgradeBigBuildingMissionCondition, "UpgradeBigBuildingMissionCondition");
WF_COMPONENT(wf::missions::CollectBlueprintMissionCondition, "CollectBlueprintMissionCondition");
WF_COMPONENT(wf::missions::PurchaseHomeProductMissionCondition, "PurchaseHomeProductMissionCondition");
WF_COMPONENT(wf::missions::PlaceHomeProductMissionCondition, "PlaceHomeProductMissionCondition");
WF_COMPONENT(wf::missions::PurchaseHomeStorePlaceMissionCondition, "PurchaseHomeStorePlaceMissionCondition");
