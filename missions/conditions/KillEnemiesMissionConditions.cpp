/*
 * Counts enemy kills reported by the mission save's EnemyKilled event. The base condition connects
 * one handler that calls the virtual OnEnemyKilled; the arena, class and type variants override
 * that method as a filter and pass a matching kill on to the base, which adds 1. The list variant
 * stands apart, with its own handler and camera rule. No starting value is written here, so
 * counting goes on from what CurrentValue already holds.
 */
#include "missions/conditions/KillEnemiesMissionConditions.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "missions/IslandMissionsSet.h"
#include "missions/MissionTarget.h"
#include "session/location/Location.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"

namespace wf::missions {

namespace {

template <class Handler>
void SubscribeKills(ConditionConnections& connections, Handler handler) {
    // Without a mission save nothing is connected, and kills then leave the value alone.
    if (auto save = storage::SaveGroup<storage::SaveMissionMembers>())
        connections.Add(save->EnemyKilled, handler);
}

}  // namespace

void KillEnemiesMissionCondition::OnInitialize() {
    // The handler calls a virtual method, so this one connection serves the filtering variants too
    // and they need no OnInitialize of their own.
    SubscribeKills(_connections, [this](settings::AIEnemyType type, settings::AIEnemyClass enemyClass) {
        OnEnemyKilled(type, enemyClass);
    });
}

void KillEnemiesMissionCondition::OnEnemyKilled(settings::AIEnemyType, settings::AIEnemyClass) {
    SetCurrentValue(CurrentValue() + 1);
}

Transform* KillEnemiesMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    // A raid's kills happen beyond the hub's portal gate: the camera shows it, or nothing.
    if (_raidMission) return MissionTarget::HubPortalGate(false);
    if (Transform* cave = MissionTarget::NearestCave()) return cave;
    return defaultTarget;
}

void KillArenaTypeEnemiesMissionCondition::OnEnemyKilled(settings::AIEnemyType type,
                                                         settings::AIEnemyClass enemyClass) {
    // The level is compared at the moment of the kill, so the count pauses on another level and
    // resumes on the arena; without a location the kill is dropped.
    const session::Location* location = session::Location::Instance();
    if (location && location->LevelName() == _arenaType)
        KillEnemiesMissionCondition::OnEnemyKilled(type, enemyClass);
}

void KillEnemyClassMissionCondition::OnEnemyKilled(settings::AIEnemyType type,
                                                   settings::AIEnemyClass enemyClass) {
    if (enemyClass == _enemyClass) KillEnemiesMissionCondition::OnEnemyKilled(type, enemyClass);
}

void KillEnemyTypeMissionCondition::OnEnemyKilled(settings::AIEnemyType type,
                                                  settings::AIEnemyClass enemyClass) {
    if (type == _enemyType) KillEnemiesMissionCondition::OnEnemyKilled(type, enemyClass);
}

void KillEnemyTypesMissionCondition::OnInitialize() {
    // A kill adds at most 1 even if its type is listed twice, and an empty list counts nothing.
    // With types A and B listed, kills of A, C and B add 2.
    SubscribeKills(_connections, [this](settings::AIEnemyType type, settings::AIEnemyClass) {
        if (std::find(_enemyTypes.begin(), _enemyTypes.end(), type) != _enemyTypes.end())
            SetCurrentValue(CurrentValue() + 1);
    });
}

Transform* KillEnemyTypesMissionCondition::GetCameraFocus(Transform* defaultTarget) {
    if (_defaultCameraTarget || !IslandMissionsSet::Instance()) return defaultTarget;
    // Of the island's open cave gates the one nearest the hero's live position; with none open, the hero.
    const session::Location* location = session::Location::Instance();
    // Without a location there is no hero to fall back on either, so the result is null and not
    // the default target.
    if (!location) return nullptr;
    if (Transform* cave = MissionTarget::NearestOpenCave(location->RealPlayerCurrentPosition())) return cave;
    session::PlayerCharacter* hero = location->GetPlayerCharacter();
    return hero ? &hero->GetTransform() : nullptr;
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::KillEnemiesMissionCondition, "KillEnemiesMissionCondition");
WF_COMPONENT(wf::missions::KillArenaTypeEnemiesMissionCondition, "KillArenaTypeEnemiesMissionCondition");
WF_COMPONENT(wf::missions::KillEnemyClassMissionCondition, "KillEnemyClassMissionCondition");
WF_COMPONENT(wf::missions::KillEnemyTypeMissionCondition, "KillEnemyTypeMissionCondition");
WF_COMPONENT(wf::missions::KillEnemyTypesMissionCondition, "KillEnemyTypesMissionCondition");
