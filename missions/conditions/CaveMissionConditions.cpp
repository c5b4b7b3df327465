/*
 * Turns saved progress on enemy zones, caves and arenas into mission values and picks where the
 * camera should look for each. On start a condition connects to the save's events and also reads
 * the saved state, since something finished earlier raises no new event; an arena condition with
 * the cached state skips that read. The two cave conditions also raise a shared flag in the save
 * and lower it on teardown only if they raised it. Handlers capture the condition itself, so
 * OnDeInitialize has to drop the connections.
 */
#include "missions/conditions/CaveMissionConditions.h"

#include <algorithm>

#include "creatures/enemies/SpecialEnemies.h"
#include "creatures/islands/IslandSets.h"
#include "engine/scene/ComponentRegistration.h"
#include "missions/IslandMissionsSet.h"
#include "missions/MissionTarget.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveWorldMembers.h"
#include "storage/save/WorldRecords.h"
#include "travel/BaseGate.h"

namespace wf::missions {

namespace {

// Does nothing when the save has no experience group, so teardown can call it without a check.
void SetCaveMissionActive(bool value) {
    if (auto experience = storage::SaveGroup<storage::SaveExperienceMembers>())
        experience->SetCaveMissionActive(value);
}

}  // namespace

// ---- an enemy zone ----

void DestroyZoneEnemiesMissionCondition::OnInitialize() {
    auto world = storage::SaveGroup<storage::SaveWorldMembers>();
    // A raw pointer to a record held by the save, not owned here; OnDeInitialize clears it.
    _setContainer = world ? &world->GetIslandEnemySet(_zoneEntityId) : nullptr;
    if (_setContainer) {
        if (_setContainer->AllEnemiesAreKilled()) SetCurrentValue(1);
        _connections.Add(_setContainer->OnAllEnemiesAreKilled, [this] { SetCurrentValue(1); });
    }
    // The scene's set serves only the camera focus. Without it the condition still completes from
    // the save's record.
    if (IslandMissionsSet* set = IslandMissionsSet::Instance()) _set.Reset(set->GetEnemySet(_zoneEntityId));
}

void DestroyZoneEnemiesMissionCondition::OnDeInitialize() {
    _connections.Clear();
    // Kept apart from the other connections because each focus request replaces it.
    _buildingKilled = EventConnection();
    _building.Reset(nullptr);
    _setContainer = nullptr;
}

Transform* DestroyZoneEnemiesMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    if (creatures::IslandEnemySet* set = _set.Get()) {
        // The old watch goes before a new building is chosen, so at most one building is watched
        // at a time.
        _buildingKilled = EventConnection();
        _building.Reset(nullptr);
        for (const Ref<creatures::EnemyBuilding>& building : set->EnemyBuildings()) {
            const session::CharacterHealth* health = building ? building->Health() : nullptr;
            // Skips buildings that are gone, have no health component or have already fallen.
            if (!health || health->Value() <= 0) continue;
            _building = building;
            _buildingKilled = _building->Killed.Connect([this](creatures::EnemyBuilding&) {
                // Dropped before the arrow update: if a listener asks for the focus again at once,
                // that call makes a new connection, which clearing afterwards would lose.
                _buildingKilled = EventConnection();
                ShouldUpdateHintArrow.Invoke();
            });
            return &_building->GetTransform();
        }
    }
    // Reached when no building stands. Enemies may still be alive then, and the default target
    // serves for them.
    if (_setContainer && _setContainer->AllEnemiesAreKilled()) return nullptr;
    return defaultTarget;
}

// ---- caves since the tutorial id ----

void CompleteCaveMissionCondition::OnInitialize() {
    auto experience = storage::SaveGroup<storage::SaveExperienceMembers>();
    if (!experience) return;
    // Must come before Evaluate, which reads the counter kept for this tutorial id.
    experience->SetCompleteCavesTutorial(TutorialId());
    _connections.Add(experience->CaveCompleted, [this] { Evaluate(); });
    // Held while the mission runs, as the locker cave's is: the flag is what sends the caves' dungeon
    // experience to the island during the mission.
    experience->SetCaveMissionActive(true);
    _holdsCaveMission = true;
    // Comes last, so that if completion ends the mission on the spot, the flag is already held and
    // gets released.
    Evaluate();
}

void CompleteCaveMissionCondition::Evaluate() {
    auto experience = storage::SaveGroup<storage::SaveExperienceMembers>();
    if (!experience) return;
    // The value never drops here: with 2 reached and a counter of 1 it stays 2.
    SetCurrentValue(std::max(CurrentValue(), static_cast<int>(experience->TutorialCompleteCavesCounter())));
}

void CompleteCaveMissionCondition::OnDeInitialize() {
    _connections.Clear();
    // OnInitialize can return early without raising the flag, and then there is nothing to lower.
    if (_holdsCaveMission) SetCaveMissionActive(false);
    _holdsCaveMission = false;
}

Transform* CompleteCaveMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    return defaultTarget ? defaultTarget : MissionTarget::NearestCave();
}

// ---- the cave behind an enemy zone ----

storage::IslandEnemySetContainer* CompleteLockerCaveMissionCondition::Container() const {
    auto world = storage::SaveGroup<storage::SaveWorldMembers>();
    return world ? &world->GetIslandEnemySet(_zoneId) : nullptr;
}

void CompleteLockerCaveMissionCondition::OnInitialize() {
    storage::IslandEnemySetContainer* container = Container();
    if (container)
        _connections.Add(container->ZoneUnlocked, [this](storage::IslandEnemySetContainer& unlocked) {
            SetCurrentValue(unlocked.Unlocked() ? 1 : 0);
        });
    SetCaveMissionActive(true);
    _holdsCaveMission = true;
    SetCurrentValue(container && container->Unlocked() ? 1 : 0);
}

void CompleteLockerCaveMissionCondition::OnDeInitialize() {
    _connections.Clear();
    if (_holdsCaveMission) SetCaveMissionActive(false);
    _holdsCaveMission = false;
}

Transform* CompleteLockerCaveMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    IslandMissionsSet* set = IslandMissionsSet::Instance();
    // The zone's gate is only a fallback for a mission with no target of its own.
    if (defaultTarget || !set) return defaultTarget;
    if (creatures::IslandEnemySet* zone = set->GetEnemySet(_zoneId))
        if (session::travel::BaseGate* gate = zone->Gate()) return &gate->GetTransform();
    return defaultTarget;
}

// ---- arenas ----

int ArenaLevelMissionCondition::LevelIndex() const {
    // Special() chooses between the two saved indexes, and it is all the special-arena subclass
    // changes. Without a save the index reads as 0.
    auto world = storage::SaveGroup<storage::SaveWorldMembers>();
    if (!world) return 0;
    return Special() ? world->SpecialArenaLevelIndex() : world->ArenaLevelIndex();
}

void ArenaLevelMissionCondition::SetLevelIndex(int value) const {
    auto world = storage::SaveGroup<storage::SaveWorldMembers>();
    if (!world) return;
    if (Special())
        world->SetSpecialArenaLevelIndex(value);
    else
        world->SetArenaLevelIndex(value);
}

void ArenaLevelMissionCondition::OnInitialize() {
    auto world = storage::SaveGroup<storage::SaveWorldMembers>();
    if (!world) return;
    _connections.Add(Special() ? world->SpecialArenaCompleted : world->SimpleArenaCompleted,
                     [this] { OnArenaCompleted(); });
    // With the cached state the value is a count of its own, so the saved index must not overwrite
    // it.
    if (!UseCachedState()) SetCurrentValue(LevelIndex());
}

void ArenaLevelMissionCondition::OnArenaCompleted() {
    // With the cached state the value counts arenas passed since the mission began.
    SetCurrentValue(UseCachedState() ? CurrentValue() + 1 : LevelIndex());
}

void ArenaLevelMissionCondition::ForceComplete() {
    // With target 3 and a saved index of 5, the cached state moves the index to 8; without it the
    // index becomes 3, the value the condition compares with its target.
    SetLevelIndex(UseCachedState() ? LevelIndex() + TargetValue() : TargetValue());
    // The index's change is one event however far it jumped, which the cached count takes for one arena
    // passed: a target above 1 is still short of it.
    if (!WasPerformed()) SetCurrentValue(TargetValue());
}

Transform* ArenaLevelMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    // Here the portal gate wins over the mission's own target, the reverse of the cave conditions.
    Transform* gate = MissionTarget::HubPortalGate(Special());
    return gate ? gate : defaultTarget;
}

}  // namespace wf::missions

// Every concrete condition is registered under its own name, the special-arena one too, though its
// code is all in the header.
WF_COMPONENT(wf::missions::DestroyZoneEnemiesMissionCondition, "DestroyZoneEnemiesMissionCondition");
WF_COMPONENT(wf::missions::CompleteCaveMissionCondition, "CompleteCaveMissionCondition");
WF_COMPONENT(wf::missions::CompleteLockerCaveMissionCondition, "CompleteLockerCaveMissionCondition");
WF_COMPONENT(wf::missions::ArenaLevelMissionCondition, "ArenaLevelMissionCondition");
WF_COMPONENT(wf::missions::SpecialArenaLevelMissionCondition, "SpecialArenaLevelMissionCondition");
