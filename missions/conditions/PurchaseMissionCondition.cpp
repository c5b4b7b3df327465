/*
 * Watches product receivers and turns their Full event into mission progress. The single-product
 * condition takes its receiver from the mission link, or keeps one set beforehand, and completes
 * when it is full. The several-product condition asks the island's missions set for matching
 * receivers and keeps two lists, one of all matches and one of those still to buy; the second caps
 * the target and feeds GetRecommended, which the camera uses. In both, OnDeInitialize undoes the
 * subscriptions and tutorial locks.
 */
#include "missions/conditions/PurchaseMissionCondition.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/ReceiverVariants.h"
#include "engine/scene/ComponentRegistration.h"
#include "missions/IslandMissionLink.h"
#include "missions/IslandMissionsSet.h"
#include "scene/helpers/Helpers.h"
#include "session/location/Location.h"

namespace wf::missions {

// ---- one product ----

economy::LimitedResourceReceiverBase* PurchaseMissionCondition::ResourceReceiver() const {
    return _resourceReceiver.Get();
}

void PurchaseMissionCondition::SetResourceReceiver(economy::LimitedResourceReceiverBase* receiver) {
    _resourceReceiver.Reset(receiver);
}

economy::LimitedResourceReceiverBase* PurchaseMissionCondition::FindProduct(const IslandMissionLink& link) {
    if (auto* receiver = link.GetInteractableComponent<economy::LimitedResourceReceiverBase>())
        return receiver;
    auto* unlockable = link.GetInteractableComponent<economy::UnlockableByResource>();
    return unlockable ? unlockable->Receiver() : nullptr;
}

void PurchaseMissionCondition::OnInitialize() {
    IslandMissionLink* link = Link();
    // A link replaces a receiver set earlier, even with null when it has no product; without a
    // link the one from SetResourceReceiver stays.
    if (link) _resourceReceiver.Reset(FindProduct(*link));
    economy::LimitedResourceReceiverBase* receiver = _resourceReceiver.Get();
    if (!receiver) return;
    _fullSubscription = receiver->Full.Subscribe([this] { OnResourceReceiverFull(); });
    _subscribed = true;
    if (link && link->LockInteractableObjects()) receiver->IsLockedByTutorial = true;
    // A site that is already full need not raise the event again, so its state is checked once
    // after subscribing.
    if (receiver->IsFull()) OnResourceReceiverFull();
}

void PurchaseMissionCondition::OnDeInitialize() {
    economy::LimitedResourceReceiverBase* receiver = _resourceReceiver.Get();
    if (!receiver) return;
    // The flag keeps a receiver that was set but not subscribed from being handed an unused id.
    if (_subscribed) receiver->Full.Unsubscribe(_fullSubscription);
    _subscribed = false;
    receiver->IsLockedByTutorial = false;
}

void PurchaseMissionCondition::OnResourceReceiverFull() {
    SetCurrentValue(1);
}

Transform* PurchaseMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    economy::LimitedResourceReceiverBase* receiver = _resourceReceiver.Get();
    if (!receiver || _useDefaultCameraFocus) return defaultTarget;
    return receiver->CameraTarget();
}

// ---- any of several products ----

std::vector<economy::LimitedResourceReceiverBase*> AnyPurchaseMissionCondition::Candidates() const {
    IslandMissionsSet* set = IslandMissionsSet::Instance();
    if (!set) return {};
    return _strongName ? set->GetResourceReceiversByName(_productId)
                       : set->GetResourceReceiversByMask(_productId);
}

std::vector<economy::LimitedResourceReceiverBase*> AnyPurchaseMissionCondition::GetAllTargets() const {
    // A flag, not emptiness, marks the list as built, so an island without matches is searched
    // once. Before the missions set exists nothing is stored, and the next call tries again.
    if (!_allTargetsBuilt && IslandMissionsSet::Instance()) {
        for (auto* receiver : Candidates()) _allTargets.emplace_back(receiver);
        _allTargetsBuilt = true;
    }
    std::vector<economy::LimitedResourceReceiverBase*> targets;
    for (const auto& target : _allTargets)
        if (target) targets.push_back(target.Get());
    return targets;
}

std::vector<economy::LimitedResourceReceiverBase*> AnyPurchaseMissionCondition::GetAvailableTargets() const {
    // Here emptiness is the trigger: once the last entry has been dropped, the next call fetches
    // the candidates again and filters them afresh.
    if (_availableTargets.empty() && IslandMissionsSet::Instance())
        for (auto* receiver : Candidates()) _availableTargets.emplace_back(receiver);
    // An entry removed here stays out until the whole list has run empty and is refilled.
    std::erase_if(_availableTargets, [](const Ref<economy::LimitedResourceReceiverBase>& target) {
        if (!target) return true;
        target->UpdateLockedByParentState();
        return target->IsFull() || target->IsLocked();
    });
    std::vector<economy::LimitedResourceReceiverBase*> targets;
    for (const auto& target : _availableTargets) targets.push_back(target.Get());
    return targets;
}

int AnyPurchaseMissionCondition::AvailableTargetValue() const {
    if (!_onlyOnLevelName.empty()) {
        session::Location* location = session::Location::Instance();
        // The largest integer lifts the cap: with a target of 3, TargetValue gives min(3, max) =
        // 3.
        if (!location || location->LevelName() != _onlyOnLevelName) return std::numeric_limits<int>::max();
    }
    // A negative value marks a count not yet taken. Once taken it is kept, so purchases do not
    // lower the goal: target 5 with 3 available gives 3, and still 3 after one is bought.
    if (_availableTargetValue < 0) _availableTargetValue = static_cast<int>(GetAvailableTargets().size());
    return _availableTargetValue;
}

int AnyPurchaseMissionCondition::TargetValue() const {
    return std::min(_targetValue, AvailableTargetValue());
}

void AnyPurchaseMissionCondition::Subscribe(economy::LimitedResourceReceiverBase& receiver) {
    _subscriptions.emplace_back(&receiver, receiver.Full.Subscribe([this] { OnCellReceiverFull(); }));
    receiver.IsLockedByTutorial = true;
}

void AnyPurchaseMissionCondition::OnInitialize() {
    // Read before the loop raises the value, so crediting one full product does not change how the
    // next is treated.
    const int noted = CurrentValue();
    const auto candidates = GetAllTargets();
    const auto available = GetAvailableTargets();
    if (candidates.empty()) return;
    for (auto* candidate : candidates) {
        if (!IgnorePreviousReachedTarget()) {
            // A fresh condition credits products already full and watches the others: target 3,
            // with one full and three available, starts at 1 with two purchases to go. With
            // progress already noted, full products are not credited again.
            if (noted == 0 && candidate->IsFull()) {
                SetCurrentValue(CurrentValue() + 1);
                if (CurrentValue() >= TargetValue()) break;
            } else {
                Subscribe(*candidate);
            }
        } else if (std::find(available.begin(), available.end(), candidate) != available.end()) {
            // In this mode earlier purchases do not count: the value is left alone and the
            // products still available are watched.
            Subscribe(*candidate);
        }
    }
}

void AnyPurchaseMissionCondition::OnDeInitialize() {
    for (auto& [receiver, subscription] : _subscriptions)
        if (receiver) {
            receiver->Full.Unsubscribe(subscription);
            receiver->IsLockedByTutorial = false;
        }
    _subscriptions.clear();
}

void AnyPurchaseMissionCondition::OnCellReceiverFull() {
    SetCurrentValue(CurrentValue() + 1);
    UpdateHintArrow();
}

Transform* AnyPurchaseMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    if (WasPerformed()) return nullptr;
    if (defaultTarget)
        if (auto* own = defaultTarget->GetComponent<economy::LimitedResourceReceiverBase>();
            own && !own->IsFull())
            return defaultTarget;
    if (economy::LimitedResourceReceiverBase* recommended = GetRecommended())
        return recommended->CameraTarget();
    return defaultTarget;
}

economy::LimitedResourceReceiverBase* AnyPurchaseMissionCondition::GetRecommended() {
    // Has to come first, because both GetNearest calls measure from this condition's own
    // transform.
    MoveToHero();
    const auto available = GetAvailableTargets();
    if (available.empty()) return nullptr;
    std::vector<economy::LimitedResourceReceiverBase*> preferred;
    for (auto* target : available)
        if (std::find(_preferedProductIds.begin(), _preferedProductIds.end(), target->ProductId()) !=
            _preferedProductIds.end())
            preferred.push_back(target);
    if (preferred.empty()) return scene::Helpers::GetNearest(GetTransform(), available);
    std::vector<economy::LimitedResourceReceiverBase*> active;
    // Active products are favoured but not required: if two preferred ones are both inactive, the
    // nearer of them still wins over a closer product outside the preferred ids.
    std::copy_if(preferred.begin(), preferred.end(), std::back_inserter(active),
                 [](auto* target) { return target->GetGameObject().ActiveInHierarchy(); });
    return scene::Helpers::GetNearest(GetTransform(), active.empty() ? preferred : active);
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::PurchaseMissionCondition, "PurchaseMissionCondition");

WF_COMPONENT(wf::missions::AnyPurchaseMissionCondition, "AnyPurchaseMissionCondition");
