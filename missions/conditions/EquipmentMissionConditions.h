#pragma once
// Conditions on the hero's equipment (an item upgraded, an item reaching a level, an item ascended,
// optionally of listed types) and on the settlement's workers (a worker of a kind assigned, or any worker
// added).

#include <string>
#include <vector>

#include "engine/serialization/Describe.h"
#include "missions/MissionCondition.h"
#include "missions/conditions/ConditionConnections.h"
#include "missions/conditions/ConnectedMissionCondition.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"

namespace wf::storage {
class EquipmentItem;
class SettlementWorkerContainer;
}  // namespace wf::storage

namespace wf::missions {

// Any item upgrade completes it.
class UpgradeEquipmentMissionCondition : public ConnectedMissionCondition {
public:
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;

public:
    WF_SERIALIZABLE_DERIVED(UpgradeEquipmentMissionCondition, ConnectedMissionCondition)
};

// Some item reaches the target level: the value is the highest item level, capped at the target.
class UpgradeLevelEquipmentMissionCondition : public ConnectedMissionCondition {
public:
    RectTransform* GetCameraFocusUI() override;

protected:
    void OnInitialize() override;
    virtual void OnEquipmentWasUpgraded(storage::EquipmentItem& upgradedItem);
    virtual void CheckInventoryMaxUpgradeLevel();
    // The value an upgraded item of that level gives.
    void ApplyUpgradedLevel(int level);

public:
    WF_SERIALIZABLE_DERIVED(UpgradeLevelEquipmentMissionCondition, ConnectedMissionCondition)
};

// As above for the listed equipment types; with the ignore flag every later upgrade adds 1.
class UpgradeLevelEquipmentTypesMissionCondition : public UpgradeLevelEquipmentMissionCondition {
protected:
    void OnEquipmentWasUpgraded(storage::EquipmentItem& upgradedItem) override;
    void CheckInventoryMaxUpgradeLevel() override;

private:
    std::vector<settings::EquipmentItemType> _types;

public:
    WF_SERIALIZABLE_DERIVED(UpgradeLevelEquipmentTypesMissionCondition, UpgradeLevelEquipmentMissionCondition,
                            WF_FIELD(_types))
};

// Any ascended item completes it.
class AscendEquipmentMissionCondition : public ConnectedMissionCondition {
public:
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;
    virtual void OnEquipmentWasUpgraded(storage::EquipmentItem& item);

public:
    WF_SERIALIZABLE_DERIVED(AscendEquipmentMissionCondition, ConnectedMissionCondition)
};

// An ascended item of a listed type completes it.
class AscendEquipmentTypesMissionCondition : public AscendEquipmentMissionCondition {
protected:
    void OnEquipmentWasUpgraded(storage::EquipmentItem& item) override;

private:
    std::vector<settings::EquipmentItemType> _types;

public:
    WF_SERIALIZABLE_DERIVED(AscendEquipmentTypesMissionCondition, AscendEquipmentMissionCondition,
                            WF_FIELD(_types))
};

// A worker of the collector type works in the level's settlement; with `_anyType`, the worker total rises
// above its reference.
class AssignWorkerMissionCondition : public ConnectedMissionCondition {
public:
    settings::AIResourceCollectorType CollectorType() const { return _collectorType; }
    // The level's worker records, fetched once; null without a save.
    storage::SettlementWorkerContainer* Container();

protected:
    void OnInitialize() override;

private:
    void OnWorkersCountChanged(int total);
    void EvaluateOneType();

    settings::AIResourceCollectorType _collectorType = settings::AIResourceCollectorType::WoodCollector;
    bool _anyType = false;
    std::string _level = "Level";
    int _totalAnyTypes = 0;
    storage::SettlementWorkerContainer* _container = nullptr;

public:
    WF_SERIALIZABLE_DERIVED(AssignWorkerMissionCondition, ConnectedMissionCondition, WF_FIELD(_collectorType),
                            WF_FIELD(_anyType), WF_FIELD(_level))
};

}  // namespace wf::missions
