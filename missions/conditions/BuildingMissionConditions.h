#pragma once
// The purchase conditions beside the one-product and any-product kinds: the XP-unlock product, several
// link products, a portal stone slot, farm animals, a big building's stages, a blueprint, and the home's
// products (bought, placed, or bought from the home store).

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "missions/MissionCondition.h"
#include "missions/conditions/ConditionConnections.h"
#include "missions/conditions/ConnectedMissionCondition.h"
#include "missions/conditions/PurchaseMissionCondition.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"

namespace wf::economy {
class LimitedResourceReceiverBase;
class MultyStageResourceReceiver;
}  // namespace wf::economy

namespace wf::missions {

// While it runs the island's XP stays locked until its product is bought.
class PurchaseXPUnlockMissionCondition : public PurchaseMissionCondition {
public:
    // The text that marks XP-unlock missions.
    static constexpr const char* PrefabMask = "Unlock_Level_Progress";

protected:
    void OnInitialize() override;
    void OnResourceReceiverFull() override;

private:
    std::string _productId;

public:
    WF_SERIALIZABLE_DERIVED(PurchaseXPUnlockMissionCondition, PurchaseMissionCondition, WF_FIELD(_productId))
};

// The number of the link's products that are bought.
class MultyPurchaseMissionCondition : public ConnectedMissionCondition {
public:
    bool HasRecievers() const { return !ResourceReceivers.empty(); }
    Transform* GetCameraFocus(Transform* defaultTarget) override;

    std::vector<Ref<economy::LimitedResourceReceiverBase>> ResourceReceivers;

protected:
    void OnInitialize() override;
    void OnDeInitialize() override;
    virtual void OnResourceReceiverFull();

public:
    WF_SERIALIZABLE_DERIVED(MultyPurchaseMissionCondition, ConnectedMissionCondition)
};

// The link's portal stone slot holds its stone (or is bought).
class SetPortalStoneMissionCondition : public ConnectedMissionCondition {
public:
    settings::ResourceType ResourceType() const { return _resourceType; }

    Ref<economy::LimitedResourceReceiverBase> ResourceReceiver;

protected:
    void OnInitialize() override;
    virtual void UpdateCurrentValue();

private:
    settings::ResourceType _resourceType = settings::ResourceType::Money;

public:
    WF_SERIALIZABLE_DERIVED(SetPortalStoneMissionCondition, ConnectedMissionCondition,
                            WF_FIELD(_resourceType))
};

// A farm's animal count; a target at or above the farm's maximum completes at once.
class PurchaseAnimalMissionCondition : public ConnectedMissionCondition {
public:
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;

private:
    settings::AIAnimalType _animalType = settings::AIAnimalType::Boar;
    std::string _farmProductId;
    Ref<economy::LimitedResourceReceiverBase> _receiver;

public:
    WF_SERIALIZABLE_DERIVED(PurchaseAnimalMissionCondition, ConnectedMissionCondition, WF_FIELD(_animalType),
                            WF_FIELD(_farmProductId))
};

// The stages bought of the link's multi-stage building.
class UpgradeBigBuildingMissionCondition : public ConnectedMissionCondition {
protected:
    void OnInitialize() override;

private:
    std::string _receiverId;
    Ref<economy::MultyStageResourceReceiver> _receiver;

public:
    WF_SERIALIZABLE_DERIVED(UpgradeBigBuildingMissionCondition, ConnectedMissionCondition,
                            WF_FIELD(_receiverId))
};

// A product's blueprint is bought.
class CollectBlueprintMissionCondition : public ConnectedMissionCondition {
public:
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;

private:
    void Check(const std::string& productId);

    std::string _blueprint;
    bool _isMuseumBlueprint = false;

public:
    WF_SERIALIZABLE_DERIVED(CollectBlueprintMissionCondition, ConnectedMissionCondition, WF_FIELD(_blueprint),
                            WF_FIELD(_isMuseumBlueprint))
};

// A home product is bought; a blank id takes the first purchase after the start. While it runs, home
// product XP goes to the tutorial XP.
class PurchaseHomeProductMissionCondition : public ConnectedMissionCondition {
public:
    void PerformCondition() { SetCurrentValue(1); }

protected:
    void OnInitialize() override;
    void OnDeInitialize() override;

private:
    std::string _productId;

public:
    WF_SERIALIZABLE_DERIVED(PurchaseHomeProductMissionCondition, ConnectedMissionCondition,
                            WF_FIELD(_productId))
};

// A home product is placed in a room; a blank id takes the first placement after the start.
class PlaceHomeProductMissionCondition : public ConnectedMissionCondition {
public:
    void PerformCondition() { SetCurrentValue(1); }

protected:
    void OnInitialize() override;

private:
    std::string _productId;

public:
    WF_SERIALIZABLE_DERIVED(PlaceHomeProductMissionCondition, ConnectedMissionCondition, WF_FIELD(_productId))
};

// One of the listed products is bought (an empty list counts as done); read once at the start.
class PurchaseHomeStorePlaceMissionCondition : public MissionCondition {
public:
    PurchaseHomeStorePlaceMissionCondition() { _targetValue = 1; }
    void PerformCondition() { SetCurrentValue(1); }

protected:
    void OnInitialize() override;
    void OnDeInitialize() override {}

private:
    std::vector<std::string> _productIds;

public:
    WF_SERIALIZABLE_DERIVED(PurchaseHomeStorePlaceMissionCondition, MissionCondition, WF_FIELD(_productIds))
};

}  // namespace wf::missions
