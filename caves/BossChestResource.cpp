/*
 * Carries a boss chest from locked to looted. The chest component becomes ready either through the
 * save's BossKilled event or through a check made after the hero has spawned, and both end in the
 * same OnBossKilled. That call unlocks the pick-up, whose finished collect raises CollectEnded,
 * and the action connected to it pays out the drops and reports them. Arena or cave is asked of
 * the current Location at each step rather than stored, so without a Location the chest behaves as
 * a cave chest.
 */
#include "caves/BossChestResource.h"

#include <cmath>

#include "caves/CaveEnemySet.h"
#include "caves/ChestResourceCollectAction.h"
#include "creatures/enemies/AIEnemyDrop.h"
#include "economy/drops/ArenaDropController.h"
#include "economy/drops/EnemyDropControllers.h"
#include "economy/resources/GameEventDrops.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "scene/effects/CustomVfx.h"
#include "scene/layers/NavMeshLayer.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveProductMembers.h"

namespace wf::caves {

namespace {

bool InArena() {
    const session::Location* location = session::Location::Instance();
    return location && location->IsArena();
}

// The mission condition of a chest reward: none, or the save's current mission.
bool DuringMission(const std::string& mission) {
    // An empty mission sets no condition and passes. A named one fails when the save group can't
    // be had, so the reward tied to it is held back.
    if (mission.empty()) return true;
    auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
    return missions && missions->CurrentMission() == mission;
}

}  // namespace

// ---- the pick-up ----

void ChestPickup::OnCollected(Transform* target) {
    FakeResource::OnCollected(target);
    CollectEnded.Invoke();
    // The offer action is looked up at collect time on the pick-up's own object; a chest without
    // one just skips this step.
    if (auto* offer = GetGameObject().GetComponent<IChestOfferAction>()) offer->OnCollected();
}

// ---- the boss chest action ----

void BossChestResourceAction::OnEnable() {
    // The handler captures this, so the connection lasts only from enable to disable; a collect
    // that ends while the component is disabled opens nothing.
    if (_pickup) _collectEnded = _pickup->CollectEnded.Connect([this] { OnCollected(); });
}

void BossChestResourceAction::OnDisable() {
    _collectEnded.Disconnect();
}

void BossChestResourceAction::OnCollected() {
    if (_vfx) _vfx->Play();
    const Vector3 position = Position();
    if (InArena()) {
        if (auto* arena = economy::ArenaDropController::Instance())
            arena->DropChestContents(position);
        else
            Debug::LogError("Boss chest: no arena drop controller; the arena chest drops nothing");
        // Sent even when the controller above is missing, so the count follows opened chests, not
        // paid drops.
        services::AnalyticsHelper::OpenChest(ArenaPlacement);
        economy::DropGameEventResources(settings::GameEventResourceSource::DungeonChest, position,
                                        scene::ResourceBehaviourType::Default, ArenaPlacement);
    } else {
        const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
        if (auto* boss = economy::BossEnemyDropController::Instance(); boss && gameSettings)
            boss->DropContents(position, gameSettings->BossChestDropSpawnAmounts(), CavePlacement);
        else
            Debug::LogError("Boss chest: no boss drop controller; the chest drops nothing");
        // Needs both a type other than None and a passing mission condition. The special drop
        // below has its own mission field, so either reward can come without the other.
        if (_unlockUpgrade != settings::UpgradeType::None && DuringMission(_missionToUnlockUpgrade))
            if (auto products = storage::SaveGroup<storage::SaveProductMembers>())
                products->UnlockUpgrade(_unlockUpgrade);
        if (_specialDrop && DuringMission(_missionForSpecialDrop))
            _specialDrop->Drop(settings::AIEnemyClass::Boss);
        economy::DropGameEventResources(settings::GameEventResourceSource::DungeonChest, position,
                                        scene::ResourceBehaviourType::Default, CavePlacement);
        // Analytics use a different placement from the drops: the drops above carry "boss_chest",
        // this event "boss_di_chest".
        services::AnalyticsHelper::OpenChest(CaveAnalyticsPlacement);
    }
    InvokeOpenEvent();
}

void BossChestResourceAction::InvokeOpenEvent() {
    // Set before the event is raised, so a listener that asks IsOpened already gets true.
    _isOpened = true;
    Opened.Invoke();
}

// ---- the arena chest action ----

void BossArenaChestResourceAction::OnEnable() {
    if (_pickup) _collectEnded = _pickup->CollectEnded.Connect([this] { OnCollected(); });
}

void BossArenaChestResourceAction::OnDisable() {
    _collectEnded.Disconnect();
}

void BossArenaChestResourceAction::OnCollected() {
    if (_vfx) _vfx->Play();
    if (auto* arena = economy::ArenaDropController::Instance())
        arena->DropChestContents(GetTransform().Position());
    else
        Debug::LogError("Boss chest: no arena drop controller; the arena chest drops nothing");
    services::AnalyticsHelper::OpenChest(AnalyticsPlacement);
}

// ---- the chest's life ----

void BossChestResource::ShowMesh(bool value) {
    if (!_offerResource) return;
    if (Transform* mesh = _offerResource->MeshRoot()) mesh->gameObject()->SetActive(value);
}

void BossChestResource::ShowLockCanvas(bool value) {
    if (_lockCanvas) _lockCanvas->SetActive(value);
}

void BossChestResource::OnEnable() {
    // An arena chest stays out of sight, lock included, until OnBossKilled has given it a place.
    if (InArena()) {
        ShowMesh(false);
        ShowLockCanvas(false);
    }
    // Without the mission save there is no event to hear, and the check in WaitForHero is the one
    // way left in this class to ready the chest.
    if (auto missions = storage::SaveGroup<storage::SaveMissionMembers>())
        _bossKilled = missions->BossKilled.Connect([this] { OnBossKilled(); });
    if (_vfx) _vfx->Stop();
}

void BossChestResource::OnDisable() {
    _bossKilled.Disconnect();
}

void BossChestResource::Start() {
    StartRoutine(WaitForHero());
}

Routine BossChestResource::WaitForHero() {
    co_await session::Location::WaitForSpawnPlayer();
    session::Location* location = session::Location::Instance();
    // Covers a boss that was dead before this chest connected, for which no event may come.
    // Waiting for the spawn first also lets the arena placement use the hero's position.
    if (location && !location->IsBossAlive()) OnBossKilled();
}

// Picks a point on the far side of the boss from the hero. With the hero at (0, 0, 0) and the boss
// at (4, 0, 0), away has length 4, the factor is 3 / 4, and the chest goes to (7, 0, 0).
Vector3 BossChestResource::ArenaChestPosition() const {
    const session::Location* location = session::Location::Instance();
    const Vector3 hero = location ? location->RealPlayerCurrentPosition() : GetTransform().Position();
    Vector3 position;
    const CaveEnemySet* set = CaveEnemySet::Instance();
    if (creatures::AIEnemySpawnPoint* boss = set ? set->GetBoss() : nullptr) {
        const Vector3 bossAt = boss->GetCurrentPosition();
        const Vector3 away = bossAt - hero;
        const float length = away.Magnitude();
        // With the hero on the boss's very spot there is no direction to take and the division
        // would be by zero, so the boss's place itself is used.
        position = length <= 0.00001f ? bossAt : bossAt + away * (ArenaChestDistance / length);
    } else {
        Vector3 direction = Random::OnUnitSphere();
        // Flattening comes after the draw and the length isn't restored, so the chest lands up to
        // 3 units away: a draw of (0.6, 0.8, 0) puts it 1.8 units from the hero.
        direction.y = 0;
        position = hero + direction * ArenaChestDistance;
    }
    NavMeshHit hit;
    // If no walkable point lies within the search distance, the computed position is kept as it
    // is.
    if (NavMesh::SamplePosition(position, hit, NavMeshSearchDistance, scene::NavMeshLayerMask::Walkable()))
        position = hit.position;
    return position;
}

void BossChestResource::OnBossKilled() {
    // The event and the check in WaitForHero can both arrive; without this the second would move
    // an arena chest again and replay its effects.
    if (_ready) return;
    if (InArena()) {
        const Vector3 position = ArenaChestPosition();
        // Moved before the mesh is shown, so the chest is never seen at its authored place.
        GetTransform().SetPositionAndRotation(position, Quaternion::identity);
        scene::CustomVfx::Create(scene::CustomVfxType::FxEnemyRespawn, position);
        ShowMesh(true);
    }
    _ready = true;
    if (_offerResource) _offerResource->SetReadyToCollect();
    ShowLockCanvas(false);
    if (_vfx) _vfx->Play();
}

}  // namespace wf::caves

WF_COMPONENT(wf::caves::ChestPickup, "ChestPickup");
WF_COMPONENT(wf::caves::BossChestResourceAction, "BossChestResourceAction");
WF_COMPONENT(wf::caves::BossArenaChestResourceAction, "BossArenaChestResourceAction");
WF_COMPONENT(wf::caves::BossChestResource, "BossChestResource");
