#pragma once
// Conditions fulfilled when something gets a higher level: an upgrade type or the trident, one building's
// dedicated upgrade, any dedicated factory, the trade port's production, the diamond mines, the resource
// mines' grade, the player's level and the home's level. The save's level containers call a new handler
// at once with the current level; the kinds that count only later changes tell that call apart.

#include <string>
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "missions/IUpgradeControl.h"
#include "missions/MissionCondition.h"
#include "missions/conditions/ConditionConnections.h"
#include "missions/conditions/ConnectedMissionCondition.h"
#include "settings/MissionTypes.h"
#include "settings/SettingsEnums.h"

namespace wf::settings {
class IUpgradeDescriptor;
}
namespace wf::storage {
class UpgradeLevelContainer;
}

namespace wf::missions {

// The level of one upgrade type; while it runs, the XP of upgrading that type goes to the tutorial XP.
class GetUpgradeMissionCondition : public ConnectedMissionCondition {
public:
    static constexpr const char* HouseNameMask = "House";

    settings::UpgradeType UpgradeType() const { return _upgradeType; }
    Transform* GetCameraFocus(Transform* defaultTarget) override;
    // False (and no handler) without an island registry or before the hero is spawned; otherwise true,
    // with the island's active upgrade zone of the type nearest the hero (none when there is none).
    static bool GetUpgradeControlHandler(settings::UpgradeType type, IUpgradeControl*& handler);

protected:
    void OnInitialize() override;
    void OnDeInitialize() override;

private:
    void Evaluate();

    settings::UpgradeType _upgradeType = settings::UpgradeType::PlayerPower;
    bool _forceHouseCameraFocus = false;
    std::string _customHouseName;
    settings::IUpgradeDescriptor* _upgradeDescriptor = nullptr;

public:
    WF_SERIALIZABLE_DERIVED(GetUpgradeMissionCondition, ConnectedMissionCondition, WF_FIELD(_upgradeType),
                            WF_FIELD(_forceHouseCameraFocus), WF_FIELD(_customHouseName))
};

// The trident tool has a level.
class CollectTridentMissionCondition : public ConnectedMissionCondition {
protected:
    void OnInitialize() override;

private:
    void Evaluate();

    settings::IUpgradeDescriptor* _upgradeDescriptor = nullptr;

public:
    WF_SERIALIZABLE_DERIVED(CollectTridentMissionCondition, ConnectedMissionCondition)
};

// One building's dedicated upgrade reaches the target level number (level index + 1).
class DedicatedUpgradeMissionCondition : public ConnectedMissionCondition {
public:
    const std::string& Id() const { return _id; }
    void SetId(std::string value) { _id = std::move(value); }
    settings::UpgradeType UpgradeType() const { return _upgradeType; }

    Transform* GetCameraFocus(Transform* defaultTarget) override;
    void ForceComplete() override;

protected:
    void OnInitialize() override;

    std::string _id;
    settings::UpgradeType _upgradeType = settings::UpgradeType::PlayerPower;

private:
    storage::UpgradeLevelContainer* _container = nullptr;

public:
    WF_SERIALIZABLE_DERIVED(DedicatedUpgradeMissionCondition, ConnectedMissionCondition, WF_FIELD(_id),
                            WF_FIELD(_upgradeType))
};

// A dedicated factory's upgrade: the camera prefers the link "UpgradeDedicatedFactory".
class DedicatedFactoryUpgradeMissionCondition : public DedicatedUpgradeMissionCondition {
public:
    Transform* GetCameraFocus(Transform* defaultTarget) override;
    WF_SERIALIZABLE_DERIVED(DedicatedFactoryUpgradeMissionCondition, DedicatedUpgradeMissionCondition)
};

// A worker house's upgrade.
class DedicatedWorkerUpgradeMissionCondition : public DedicatedUpgradeMissionCondition {
public:
    Transform* GetCameraFocus(Transform* defaultTarget) override;
    WF_SERIALIZABLE_DERIVED(DedicatedWorkerUpgradeMissionCondition, DedicatedUpgradeMissionCondition)
};

// Any dedicated factory of the upgrade type: the highest level index at the start, then the target on the
// first later level change of any of them.
class UpgradeAnyDedicatedFactoryMissionCondition : public ConnectedMissionCondition {
public:
    settings::UpgradeType UpgradeType() const { return _upgradeType; }
    void SetUpgradeType(settings::UpgradeType value) { _upgradeType = value; }

    Transform* GetCameraFocus(Transform* defaultTarget) override;
    void ForceComplete() override;

protected:
    void OnInitialize() override;
    void OnDeInitialize() override;

private:
    settings::UpgradeType _upgradeType = settings::UpgradeType::PlayerPower;
    std::vector<storage::UpgradeLevelContainer*> _containers;
    bool _initialized = false;

public:
    WF_SERIALIZABLE_DERIVED(UpgradeAnyDedicatedFactoryMissionCondition, ConnectedMissionCondition,
                            WF_MEMBER("UpgradeType", _upgradeType))
};

// The trade port's production level index. Reaching exactly the target waits for the port's info to have
// been shown and for the camera to follow a target again, so the completion is seen.
class UpgradeTradePortProductionMissionCondition : public ConnectedMissionCondition {
public:
    Transform* GetCameraFocus(Transform* defaultTarget) override;
    void ForceComplete() override;

protected:
    void OnInitialize() override;
    void OnDeInitialize() override;

private:
    void OnLevelChanged(int levelIndex);
    Routine CompleteWhenSeen(int levelIndex);

    float _delay = 1.0f;
    bool _initialized = false;
    RoutineHandle _completeRoutine;

public:
    WF_SERIALIZABLE_DERIVED(UpgradeTradePortProductionMissionCondition, ConnectedMissionCondition,
                            WF_FIELD(_delay))
};

// Completed by any diamond-mine upgrade bought after the start, or at once when every one is bought.
class DiamondMinesLevelMissionCondition : public ConnectedMissionCondition {
public:
    // The sum of the production, speed and capacity level indexes of the diamond types.
    int CurrentSum() const;
    // The sum once every level of those lists is bought.
    int PossibleSum() const;

    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;

private:
    void OnLevelChanged();

    int _currentTotal = 0;
    std::vector<settings::ResourceType> _diamondTypes = {
        settings::ResourceType::Sapphire, settings::ResourceType::Emerald, settings::ResourceType::Ruby,
        settings::ResourceType::Crystal};

public:
    WF_SERIALIZABLE_DERIVED(DiamondMinesLevelMissionCondition, ConnectedMissionCondition,
                            WF_FIELD(_diamondTypes))
};

// The island's resource mines reach the target grade level. The grades come from the production source;
// without one the condition completes only when forced or restored.
class SetResourceMinesGradesLevelMissionCondition : public ConnectedMissionCondition {
public:
    // Completes the condition once the grade level reaches the target.
    void CheckResourceMinesGradeLevelChanged(int value);
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;

public:
    WF_SERIALIZABLE_DERIVED(SetResourceMinesGradesLevelMissionCondition, ConnectedMissionCondition)
};

// The player's XP level.
class UpgradePlayerLevelMissionCondition : public ConnectedMissionCondition {
public:
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;

public:
    WF_SERIALIZABLE_DERIVED(UpgradePlayerLevelMissionCondition, ConnectedMissionCondition)
};

// The home reaches a level; the task shows that level as its goal.
class UpgradeHomeMissionCondition : public ConnectedMissionCondition {
public:
    static constexpr const char* UpgradeHomeMissionMask = "UpgradeHome";

    int UpgradeToLevel() const { return _upgradeToLevel; }
    int DescriptionTargetValue() const override { return _upgradeToLevel; }
    Transform* GetCameraFocus(Transform* defaultTarget) override;

protected:
    void OnInitialize() override;

private:
    void Evaluate();

    int _upgradeToLevel = 0;

public:
    WF_SERIALIZABLE_DERIVED(UpgradeHomeMissionCondition, ConnectedMissionCondition, WF_FIELD(_upgradeToLevel))
};

}  // namespace wf::missions
