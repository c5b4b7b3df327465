/*
 * Turns equipment upgrades, ascensions and changes in the number of settlement workers into
 * mission progress. On initialization a condition subscribes to an event of a save group through
 * `_connections`, and some also read what the save already holds; after that the handlers alone
 * move the current value. The variants limited to item types bring their own handlers and leave
 * the subscribing to the general condition. Without the save group, initialization returns early
 * and nothing is followed.
 */
#include "missions/conditions/EquipmentMissionConditions.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "missions/IslandMissionLink.h"
#include "missions/IslandMissionsSet.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveTradePortMembers.h"
#include "storage/save/TradePortRecords.h"

namespace wf::missions {

namespace {

// The type is not read from the item but looked up in the game settings by its id. Without
// settings, or with an empty list, no item matches.
bool IsOfTypes(const storage::EquipmentItem& item, const std::vector<settings::EquipmentItemType>& types) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings) return false;
    return std::find(types.begin(), types.end(), gameSettings->GetEquipmentType(item.ID())) != types.end();
}

}  // namespace

// ---- any upgrade ----

void UpgradeEquipmentMissionCondition::OnInitialize() {
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (!inventory) return;
    // One upgrade of any item finishes the mission whatever the target: the value jumps straight
    // to it instead of rising by one.
    _connections.Add(inventory->EquipmentWasUpgraded,
                     [this](storage::EquipmentItem&) { SetCurrentValue(TargetValue()); });
}

Transform* UpgradeEquipmentMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    Transform* armory = GetCameraFocusByName("Armory");
    return armory ? armory : defaultTarget;
}

// ---- an item's level ----

void UpgradeLevelEquipmentMissionCondition::OnInitialize() {
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (!inventory) return;
    _connections.Add(inventory->EquipmentWasUpgraded,
                     [this](storage::EquipmentItem& item) { OnEquipmentWasUpgraded(item); });
    // The event reports only later upgrades, so the level already reached is read once here. With
    // a target of 5 and a best item at level 7, the value becomes 5 and the mission is done at
    // once.
    CheckInventoryMaxUpgradeLevel();
}

void UpgradeLevelEquipmentMissionCondition::CheckInventoryMaxUpgradeLevel() {
    if (auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>())
        SetCurrentValue(std::min(TargetValue(), inventory->GetInventoryMaxUpgradeLevel()));
}

void UpgradeLevelEquipmentMissionCondition::OnEquipmentWasUpgraded(storage::EquipmentItem& upgradedItem) {
    ApplyUpgradedLevel(upgradedItem.Level());
}

// Progress follows the best level, so upgrading a weaker item must not pull it back. With a value
// of 4 and a target of 5, an item reaching level 2 is ignored, and one reaching level 7 gives 5.
void UpgradeLevelEquipmentMissionCondition::ApplyUpgradedLevel(int level) {
    if (level < CurrentValue()) return;
    SetCurrentValue(std::min(level, TargetValue()));
}

RectTransform* UpgradeLevelEquipmentMissionCondition::GetCameraFocusUI() {
    session::GameSession* session = session::GameSession::Instance();
    return session ? session->HeroButtonRect() : nullptr;
}

void UpgradeLevelEquipmentTypesMissionCondition::OnEquipmentWasUpgraded(
    storage::EquipmentItem& upgradedItem) {
    // With the flag the value is a number of upgrades made since the start; without it, the value
    // is a level.
    if (IgnorePreviousReachedTarget()) {
        SetCurrentValue(CurrentValue() + 1);
        return;
    }
    if (IsOfTypes(upgradedItem, _types)) ApplyUpgradedLevel(upgradedItem.Level());
}

void UpgradeLevelEquipmentTypesMissionCondition::CheckInventoryMaxUpgradeLevel() {
    // A level from the inventory must not be written into a value that counts upgrades, or the
    // mission would start with progress nobody made in it.
    if (IgnorePreviousReachedTarget()) return;
    if (auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>())
        SetCurrentValue(std::min(TargetValue(), inventory->GetInventoryMaxUpgradeLevel(_types)));
}

// ---- ascension ----

void AscendEquipmentMissionCondition::OnInitialize() {
    // Nothing is read from the inventory here, so only an ascension made while the condition is
    // running counts.
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (!inventory) return;
    _connections.Add(inventory->EquipmentWasAscended,
                     [this](storage::EquipmentItem& item) { OnEquipmentWasUpgraded(item); });
}

void AscendEquipmentMissionCondition::OnEquipmentWasUpgraded(storage::EquipmentItem&) {
    SetCurrentValue(1);
}

// The set, its link or the link's focus may each be missing; every gap leads to the default
// target.
Transform* AscendEquipmentMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    IslandMissionsSet* set = IslandMissionsSet::Instance();
    IslandMissionLink* link = set ? set->GetLink("HUB_AscendWeapon") : nullptr;
    Transform* focus = link ? link->CameraFocus() : nullptr;
    return focus ? focus : defaultTarget;
}

void AscendEquipmentTypesMissionCondition::OnEquipmentWasUpgraded(storage::EquipmentItem& item) {
    if (IsOfTypes(item, _types)) SetCurrentValue(1);
}

// ---- workers ----

storage::SettlementWorkerContainer* AssignWorkerMissionCondition::Container() {
    if (!_container)
        if (auto save = storage::SaveGroup<storage::SaveTradePortMembers>())
            _container = &save->GetSettlementWorkerContainer(_level);
    return _container;
}

void AssignWorkerMissionCondition::OnInitialize() {
    auto save = storage::SaveGroup<storage::SaveTradePortMembers>();
    storage::SettlementWorkerContainer* container = Container();
    if (!save || !container) return;
    // A worker of the wanted type may be assigned already, so that kind is evaluated at once; the
    // any-type kind waits for a change.
    if (!_anyType) EvaluateOneType();
    const SubscriptionId id = container->SettlementWorkersCountChanged.Subscribe(
        [this](int total) { OnWorkersCountChanged(total); });
    // Tied to the save group that holds the container: once the group is gone, the raw pointer
    // captured here is not touched.
    _connections.Keep(save, [container, id] { container->SettlementWorkersCountChanged.Unsubscribe(id); });
}

// Follows the present state in both directions: the value returns to 0 when the last worker of the
// type leaves.
void AssignWorkerMissionCondition::EvaluateOneType() {
    if (storage::SettlementWorkerContainer* container = Container())
        SetCurrentValue(container->GetSettlementWorkersCount(_collectorType) > 0 ? 1 : 0);
}

void AssignWorkerMissionCondition::OnWorkersCountChanged(int total) {
    if (!_anyType) {
        EvaluateOneType();
        return;
    }
    // Completes when the total rises above the one remembered; otherwise the lower total becomes
    // the new mark. With 2 remembered, a drop to 1 is stored, and the next rise to 2 completes the
    // condition.
    if (total > _totalAnyTypes)
        SetCurrentValue(1);
    else
        _totalAnyTypes = total;
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::UpgradeEquipmentMissionCondition, "UpgradeEquipmentMissionCondition");
WF_COMPONENT(wf::missions::UpgradeLevelEquipmentMissionCondition, "UpgradeLevelEquipmentMissionCondition");
WF_COMPONENT(wf::missions::UpgradeLevelEquipmentTypesMissionCondition,
             "UpgradeLevelEquipmentTypesMissionCondition");
WF_COMPONENT(wf::missions::AscendEquipmentMissionCondition, "AscendEquipmentMissionCondition");
WF_COMPONENT(wf::missions::AscendEquipmentTypesMissionCondition, "AscendEquipmentTypesMissionCondition");
WF_COMPONENT(wf::missions::AssignWorkerMissionCondition, "AssignWorkerMissionCondition");
