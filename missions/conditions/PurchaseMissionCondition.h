#pragma once
// Purchase conditions: one building site of the mission's link bought (PurchaseMissionCondition), or a
// number of the island's matching product receivers bought since the mission started
// (AnyPurchaseMissionCondition, the dynamic "PurchaseCell" missions). While they run, the watched
// receivers are locked by the tutorial when the link asks for it.

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "missions/MissionCondition.h"

namespace wf::economy {
class LimitedResourceReceiverBase;
}

namespace wf::missions {

class IslandMissionLink;

class PurchaseMissionCondition : public MissionCondition {
public:
    PurchaseMissionCondition() { _targetValue = 1; }

    // The watched product.
    economy::LimitedResourceReceiverBase* ResourceReceiver() const;
    void SetResourceReceiver(economy::LimitedResourceReceiverBase* receiver);

    Transform* GetCameraFocus(Transform* defaultTarget) override;

    // The link's product: its first receiver, else the receiver of its first unlockable.
    static economy::LimitedResourceReceiverBase* FindProduct(const IslandMissionLink& link);

protected:
    void OnInitialize() override;
    void OnDeInitialize() override;
    virtual void OnResourceReceiverFull();

private:
    bool _useDefaultCameraFocus = false;
    Ref<economy::LimitedResourceReceiverBase> _resourceReceiver;
    SubscriptionId _fullSubscription = 0;
    bool _subscribed = false;

public:
    WF_SERIALIZABLE_DERIVED(PurchaseMissionCondition, MissionCondition, WF_FIELD(_useDefaultCameraFocus))
};

class AnyPurchaseMissionCondition : public MissionCondition {
public:
    AnyPurchaseMissionCondition() { _targetValue = 1; }

    // A product name or mask; a dynamic "PurchaseCell" mission writes its product id here.
    const std::string& ProductId() const { return _productId; }
    void SetProductId(std::string value) { _productId = std::move(value); }
    // For templates set up in code; designers set the field.
    void SetPreferedProductIds(std::vector<std::string> ids) { _preferedProductIds = std::move(ids); }

    // min(the template's target, the products still available).
    int TargetValue() const override;
    // On another level than the one named, the largest integer; else the products available at the first
    // request, kept.
    int AvailableTargetValue() const;
    std::vector<economy::LimitedResourceReceiverBase*> GetAllTargets() const;
    std::vector<economy::LimitedResourceReceiverBase*> GetAvailableTargets() const;
    // The available product nearest to the hero: among the preferred ids when any of them is available
    // (the ones active in the scene first), else among all; none when nothing is available.
    economy::LimitedResourceReceiverBase* GetRecommended();

    // None once performed; the default target while it is a product still to buy; else the recommended
    // product, or the default target without one.
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;
    void OnDeInitialize() override;
    virtual void OnCellReceiverFull();

private:
    std::vector<economy::LimitedResourceReceiverBase*> Candidates() const;
    void Subscribe(economy::LimitedResourceReceiverBase& receiver);

    std::string _productId;
    std::vector<std::string> _preferedProductIds;
    bool _strongName = false;
    std::string _onlyOnLevelName;
    mutable std::vector<Ref<economy::LimitedResourceReceiverBase>> _allTargets;
    mutable bool _allTargetsBuilt = false;
    mutable std::vector<Ref<economy::LimitedResourceReceiverBase>> _availableTargets;
    mutable int _availableTargetValue = -1;
    std::vector<std::pair<Ref<economy::LimitedResourceReceiverBase>, SubscriptionId>> _subscriptions;

public:
    WF_SERIALIZABLE_DERIVED(AnyPurchaseMissionCondition, MissionCondition, WF_FIELD(_productId),
                            WF_FIELD(_preferedProductIds), WF_FIELD(_strongName), WF_FIELD(_onlyOnLevelName))
};

}  // namespace wf::missions
