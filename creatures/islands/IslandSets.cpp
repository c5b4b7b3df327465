/*
 * Keeps an island's guarded zones in step with the save. IslandEnemySet writes deaths into its
 * saved record and switches the zone's objects once that record reports the whole set killed.
 * IslandObjectsSet listens to the same kind of record for the unlock and frees the zone's resource
 * emitters. The two never call each other: they meet in the record that the save returns for an
 * entity id, so a zone's objects set and its enemy set must carry the same id. LevelLockIndicator
 * stands apart and just shows a number.
 */
#include "creatures/islands/IslandSets.h"

#include <algorithm>
#include <string>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/resources/TakeProduct.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "missions/IslandMissionsSet.h"
#include "scene/effects/CustomVfx.h"
#include "session/location/Location.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveWorldMembers.h"

namespace wf::creatures {

// ---- IslandEnemySet ----

storage::IslandEnemySetContainer* IslandEnemySet::Record() {
    // The pointer is cached once it is found; a call that fails for lack of an id or a save is
    // tried again next time. Later calls reuse the pointer, so the record must stay at its address
    // while this component lives.
    if (_enemySetContainer) return _enemySetContainer;
    scene::EntityId* id = _entityId.Get();
    auto save = storage::SaveGroup<storage::SaveWorldMembers>();
    if (!id || !save) return nullptr;
    _enemySetContainer = &save->GetIslandEnemySet(id->Id());
    return _enemySetContainer;
}

void IslandEnemySet::Unlock() {
    if (storage::IslandEnemySetContainer* record = Record()) record->SetUnlocked(true);
}

void IslandEnemySet::Complete() {
    Unlock();
    // A copy: the kill handling may change the list.
    const std::vector<Ref<AIEnemy>> enemies = _enemies;
    // The handlers are called directly: the kills reach the save, but no damage is dealt here.
    for (const Ref<AIEnemy>& enemy : enemies)
        if (enemy) OnEnemyKilled(*enemy);
    const std::vector<Ref<EnemyBuilding>> buildings = _enemieBuildings;
    for (const Ref<EnemyBuilding>& building : buildings)
        if (building) OnBuildingKilled(*building);
}

void IslandEnemySet::OnEnable() {
    storage::IslandEnemySetContainer* record = Record();
    if (!record) {
        Debug::LogError("Island enemy set '" + GetGameObject().Name() +
                        "' has no saved record (no entity id or save).");
        return;
    }
    // The total comes from the designer's lists and not from who is alive, so it is the same on a
    // later visit when some are already dead. One spawn point and one building give 2. It is
    // written before the record is asked below whether the whole set is killed.
    record->SetOverallEnemiesCount(static_cast<int>(_enemySpawnPoints.size() + _enemieBuildings.size()));
    // A set with a gate keeps whatever lock state the save holds.
    if (!_gate) record->SetUnlocked(true);
    if (record->Unlocked()) {
        // An empty list means nothing has been adopted yet, so the spawn points still have to make
        // their enemies. On a later enable the adopted enemies are still listed and just need
        // following again, because OnDisable dropped the connections.
        if (_enemies.empty()) {
            for (const Ref<AIEnemySpawnPoint>& point : _enemySpawnPoints) {
                if (!point || record->WasEnemyKilled(point->Id())) continue;
                // A Ref and not a raw this, tested when the callback runs, since the set may be
                // gone by then.
                Ref<IslandEnemySet> self(this);
                point->CreateEnemy([self](AIEnemy& enemy) {
                    if (self) self->Adopt(enemy);
                });
            }
        } else {
            for (const Ref<AIEnemy>& enemy : _enemies)
                if (enemy) Subscribe(*enemy);
        }
        // InitializeEnemy comes first because it switches off a building the save has as killed;
        // the ActiveSelf test then keeps that building from being followed.
        for (const Ref<EnemyBuilding>& building : _enemieBuildings) {
            if (!building) continue;
            InitializeEnemy(*building);
            const session::CharacterHealth* health = building->Health();
            if (building->GetGameObject().ActiveSelf() && health && health->Value() > 0) Subscribe(*building);
        }
        if (_gate) _gate->GetGameObject().SetActive(false);
    } else {
        // Behind a closed gate adopted enemies disappear, while buildings stay visible and merely
        // lose their enemy component.
        for (const Ref<AIEnemy>& enemy : _enemies)
            if (enemy) enemy->GetGameObject().SetActive(false);
        for (const Ref<EnemyBuilding>& building : _enemieBuildings)
            if (building) building->SetEnabled(false);
    }
    // Sets the starting state in both directions without effects. For an unbeaten set this hides
    // the objects to unlock and shows the objects to lock, whatever state the scene gave them.
    SetObjectsActive(record->AllEnemiesAreKilled(), false);
}

void IslandEnemySet::Adopt(AIEnemy& enemy) {
    InitializeEnemy(enemy);
    // Tested after InitializeEnemy, which may just have switched the enemy off as already killed.
    // Such an enemy is neither listed nor followed.
    if (!enemy.GetGameObject().ActiveSelf() || !enemy.IsAlive()) return;
    _enemies.emplace_back(&enemy);
    Subscribe(enemy);
}

void IslandEnemySet::OnDisable() {
    // OnEnable follows the enemies again, so connections left here would deliver a later kill
    // twice.
    _killed.clear();
}

void IslandEnemySet::InitializeEnemy(IEnemy& enemy) {
    enemy.SetIslandBattleZone(true);
    storage::IslandEnemySetContainer* record = Record();
    scene::EntityId* id = enemy.EntityId();
    // An enemy without an id cannot be matched with a saved kill and stays as it is.
    if (record && id && record->WasEnemyKilled(id->Id()))
        if (GameObject* object = enemy.EnemyObject()) object->SetActive(false);
}

void IslandEnemySet::Subscribe(AIEnemy& enemy) {
    Ref<IslandEnemySet> self(this);
    _killed.push_back(enemy.Killed.Connect([self](AIEnemy& killed) {
        if (self) self->OnEnemyKilled(killed);
    }));
}

void IslandEnemySet::Subscribe(EnemyBuilding& building) {
    Ref<IslandEnemySet> self(this);
    _killed.push_back(building.Killed.Connect([self](EnemyBuilding& killed) {
        if (self) self->OnBuildingKilled(killed);
    }));
}

void IslandEnemySet::OnEnemyKilled(AIEnemy& enemy) {
    // Membership is decided by address. An enemy outside the list writes no kill but still reaches
    // the check for a beaten set.
    HandleKill(enemy, std::any_of(_enemies.begin(), _enemies.end(),
                                  [&enemy](const Ref<AIEnemy>& e) { return e.Get() == &enemy; }));
}

void IslandEnemySet::OnBuildingKilled(EnemyBuilding& building) {
    HandleKill(building,
               std::any_of(_enemieBuildings.begin(), _enemieBuildings.end(),
                           [&building](const Ref<EnemyBuilding>& b) { return b.Get() == &building; }));
}

void IslandEnemySet::HandleKill(IEnemy& enemy, bool listed) {
    storage::IslandEnemySetContainer* record = Record();
    if (!record) return;
    if (listed)
        if (scene::EntityId* id = enemy.EntityId()) record->SetEnemyKilled(id->Id());
    // With two enemies the first kill stops here and the second goes on. Further calls after the
    // last kill also pass, but objects already switched are skipped below, so their poof does not
    // play again.
    if (!record->AllEnemiesAreKilled()) return;
    if (session::Location* location = session::Location::Instance())
        if (session::PlayerCharacter* hero = location->GetPlayerCharacter())
            hero->RestoreHealthAndHideHealthBar();
    SetObjectsActive(true, true);
}

void IslandEnemySet::SetObjectsActive(bool value, bool showVfx) {
    SetObjectsActive(_objectsToUnlock, value, showVfx);
    SetObjectsActive(_objectsToLock, !value, showVfx);
}

void IslandEnemySet::SetObjectsActive(const std::vector<Ref<GameObject>>& objects, bool value, bool showVfx) {
    for (const Ref<GameObject>& ref : objects) {
        GameObject* object = ref.Get();
        if (!object || object->ActiveSelf() == value) continue;
        // A finished building keeps its state.
        if (auto* receiver = object->GetComponent<economy::LimitedResourceReceiverBase>();
            receiver && receiver->IsFull())
            continue;
        object->SetActive(value);
        if (showVfx)
            scene::CustomVfx::Create(scene::CustomVfxType::FxFirePoof, object->GetTransform().Position());
    }
}

// ---- IslandObjectsSet ----

void IslandObjectsSet::BuildIndex() {
    if (_zoneObjectsSetsByEnemyContainer) return;
    // Filled before the save is tested, so OnEnable and OnZoneUnlocked can dereference the
    // optional even when it holds no pairs.
    _zoneObjectsSetsByEnemyContainer.emplace();
    auto save = storage::SaveGroup<storage::SaveWorldMembers>();
    if (!save) return;
    for (const Ref<scene::ZoneObjectsSet>& set : _zoneObjectsSets) {
        if (!set || !set->EntityId()) continue;
        _zoneObjectsSetsByEnemyContainer->emplace_back(&save->GetIslandEnemySet(set->EntityId()->Id()), set);
    }
}

void IslandObjectsSet::OnEnable() {
    BuildIndex();
    _unlocks.clear();
    // Built anew: a zone unlocked while the set was disabled was not heard, and its emitters must go free.
    _lockedZonesResourceEmitters.clear();
    for (auto& [record, set] : *_zoneObjectsSetsByEnemyContainer) {
        // A zone already open needs neither locked emitters nor a listener.
        if (record->Unlocked() || !set) continue;
        // Stored by game object, because the zone lists plain components while IsLocked is asked
        // about a ResourceEmitter; the object's address is the same for both.
        for (Component* emitter : set->ResourceEmittersSet())
            _lockedZonesResourceEmitters.insert(&emitter->GetGameObject());
        _unlocks.push_back(record->ZoneUnlocked.Connect(
            [this](storage::IslandEnemySetContainer& unlocked) { OnZoneUnlocked(unlocked); }));
    }
}

void IslandObjectsSet::OnDisable() {
    _unlocks.clear();
}

void IslandObjectsSet::OnZoneUnlocked(storage::IslandEnemySetContainer& record) {
    // The loop does not stop at the first match: zone sets with the same id share one record, and
    // each must free its emitters.
    for (auto& [candidate, set] : *_zoneObjectsSetsByEnemyContainer) {
        if (candidate != &record || !set) continue;
        for (Component* emitter : set->ResourceEmittersSet())
            _lockedZonesResourceEmitters.erase(&emitter->GetGameObject());
    }
}

int IslandObjectsSet::GetAvailableResourceEmittersCount(settings::ResourceType type) {
    missions::IslandMissionsSet* missions = missions::IslandMissionsSet::Instance();
    if (!missions) return 0;
    int count = 0;
    // Visibility is tested here, while the listing below tests whether the object is active in the
    // hierarchy, so the two numbers need not agree.
    for (const Ref<economy::ResourceEmitter>& emitter : missions->ResourceEmitters())
        if (emitter && emitter->ResourceType() == type && emitter->IsVisible() && !IsLocked(*emitter))
            ++count;
    return count;
}

int IslandObjectsSet::GetAvailableResourceEmitters(settings::ResourceType type,
                                                   std::vector<economy::ResourceEmitter*>& into) {
    missions::IslandMissionsSet* missions = missions::IslandMissionsSet::Instance();
    if (!missions) return 0;
    std::size_t written = 0;
    for (const Ref<economy::ResourceEmitter>& emitter : missions->ResourceEmitters()) {
        // The caller's size is the limit and the vector never grows. Slots past the returned count
        // keep their old values, so callers must read no further than that count.
        if (written >= into.size()) break;
        if (!emitter || emitter->ResourceType() != type || !emitter->GetGameObject().ActiveInHierarchy() ||
            IsLocked(*emitter))
            continue;
        into[written++] = emitter.Get();
    }
    return static_cast<int>(written);
}

// ---- LevelLockIndicator ----

LevelLockIndicator* LevelLockIndicator::Create(Transform* parent, int level) {
    LevelLockIndicator* indicator =
        economy::TakeProduct<LevelLockIndicatorFactory>("LevelLockIndicator.Create", parent);
    // Indicators are pooled, so the level is written on each Create to replace the text of an
    // earlier use.
    if (indicator) indicator->Initialize(level);
    return indicator;
}

void LevelLockIndicator::Initialize(int level) {
    if (Text* label = _label.Get()) label->SetText(std::to_string(level));
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::IslandEnemySet, "IslandEnemySet");
WF_COMPONENT(wf::creatures::IslandObjectsSet, "IslandObjectsSet");
WF_COMPONENT(wf::creatures::LevelLockIndicator, "LevelLockIndicator");
WF_COMPONENT(wf::creatures::LevelLockIndicatorFactory, "LevelLockIndicatorFactory");

// Pairs with the extern template declaration in the header: the factory base is instantiated here
// once and other users link to it.
template class wf::scene::FactoryBase<wf::creatures::LevelLockIndicatorFactory,
                                      wf::creatures::LevelLockIndicator>;
