/*
 * Ties one enemy to a place and keeps an answer about it after the enemy is gone. A cave visit
 * begins with RestoreHealthCondition, which creates the enemy, creates it with its stored health,
 * or marks the point triggered when it was dead; StoreHealthCondition writes the result back. In
 * between, the enemy's events lead to Forget, which swaps the enemy for its last health. Questions
 * go to the live enemy first, then to that last health, then to the cave state.
 */
#include "creatures/enemies/AIEnemySpawnPoint.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "session/location/Location.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveWorldMembers.h"

namespace wf::creatures {

std::string AIEnemySpawnPoint::Id() const {
    return _entityId ? _entityId->Id() : std::string();
}

// The old connections go first, so an event of the previous enemy cannot make the point forget the
// new one. With null the point is back to knowing nothing, as before its first spawn.
void AIEnemySpawnPoint::SetEnemy(AIEnemy* enemy) {
    _killed = {};
    _returned = {};
    _enemy.Reset(enemy);
    _lastHealth.reset();
    if (!enemy) return;
    _killed = enemy->Killed.Connect([this](AIEnemy&) { Forget(true); });
    _returned = enemy->ReturnedToFactory.Connect([this](auto&) { Forget(false); });
}

// Only the first call counts: a pool return after a kill finds no enemy and cannot overwrite the
// 0. An enemy returned alive with 30 health leaves 30.
void AIEnemySpawnPoint::Forget(bool killed) {
    AIEnemy* enemy = _enemy.Get();
    if (!enemy) return;
    const session::CharacterHealth* health = enemy->Health();
    _lastHealth = killed || !health ? 0.0f : health->Value();
    _enemy.Reset(nullptr);
    // Disconnecting inside the handler being raised is safe: the event holds its own copy.
    _killed = {};
    _returned = {};
}

// The record is looked up once and kept; while none is found, each call tries again.
const settings::EnemyDescriptor* AIEnemySpawnPoint::Descriptor() {
    if (!_descriptor)
        if (const settings::GameSettings* gameSettings = settings::GameSettings::Instance())
            _descriptor = gameSettings->GetEnemyDescriptor(_type);
    return _descriptor;
}

bool AIEnemySpawnPoint::IsBoss() {
    const settings::EnemyDescriptor* descriptor = Descriptor();
    return descriptor && descriptor->Class() == AIEnemyClass::Boss;
}

// A container set from outside wins and no save is read. Otherwise the one saved under the level's
// name is found at first use and kept; while the save or location is missing, the next call tries
// again.
storage::IslandCaveStateContainer* AIEnemySpawnPoint::IslandCaveStateContainer() {
    if (!_islandCaveStateContainer) {
        auto save = storage::SaveGroup<storage::SaveWorldMembers>();
        const session::Location* location = session::Location::Instance();
        if (!save || !location) return nullptr;
        _islandCaveStateContainer = &save->GetIslandCaveStateContainer(location->LevelName());
    }
    return _islandCaveStateContainer;
}

bool AIEnemySpawnPoint::IsAlive() {
    if (AIEnemy* enemy = _enemy.Get()) return enemy->IsAlive();
    if (_lastHealth) return *_lastHealth > 0;
    storage::IslandCaveStateContainer* cave = IslandCaveStateContainer();
    float value = 0;
    // Without a cave state the point reads alive as well. The value is compared only after the
    // lookup succeeded.
    return !cave || !cave->GetEntityHealthCondition(Id(), value) || value > 0;
}

void AIEnemySpawnPoint::CreateEnemy(std::function<void(AIEnemy&)> callback) {
    // Without the full enemy content package only the local enemies can be made: a type that is not local
    // becomes, for good, the local enemy of its class.
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    const session::Location* location = session::Location::Instance();
    if (gameSettings && location && !location->HasFullEnemySet() && !gameSettings->IsLocalEnemy(_type)) {
        const settings::EnemyDescriptor* descriptor = Descriptor();
        const AIEnemyType local =
            descriptor ? gameSettings->GetLocalEnemyType(descriptor->Class()) : AIEnemyType::None;
        // Without a descriptor, or without a local enemy for the class, the point keeps its type.
        if (local != AIEnemyType::None) {
            _type = local;
            // The kept record belongs to the former type; Descriptor() has to look up the new one.
            _descriptor = nullptr;
        }
    }
    // Should the enemy arrive after the point is destroyed, the reference reads empty and the
    // callback does nothing.
    Ref<AIEnemySpawnPoint> self(this);
    const Transform& transform = GetTransform();
    AIEnemy::Create(_type, transform.Position(), transform.Rotation(), false,
                    [self, callback = std::move(callback)](AIEnemy& enemy) {
                        if (!self) return;
                        // The point follows the enemy and gives it its own id before the caller's
                        // callback runs, so the callback works on an enemy already bound. The id
                        // has to be set each time, as a pooled enemy may come from another point.
                        self->SetEnemy(&enemy);
                        if (scene::EntityId* id = enemy.EntityId()) id->SetId(self->Id());
                        if (callback) callback(enemy);
                    });
}

Vector3 AIEnemySpawnPoint::GetCurrentPosition() const {
    if (const AIEnemy* enemy = _enemy.Get()) return enemy->GetTransform().Position();
    return GetTransform().Position();
}

// With a respawn time of 2 only bosses are stored, since other enemies come back by the timer;
// with 0 all are.
bool AIEnemySpawnPoint::UseStoreHealth() {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    return (gameSettings && gameSettings->RespawnEnemyTime() <= 0) || IsBoss();
}

void AIEnemySpawnPoint::StoreHealthCondition() {
    if (!UseStoreHealth()) return;
    storage::IslandCaveStateContainer* cave = IslandCaveStateContainer();
    if (!cave) return;
    // Stays 0 for a dead enemy still held, but also for a point that never had one, which the next
    // visit would read as dead. HasHealthToStore tells the two apart.
    float value = 0;
    if (AIEnemy* enemy = _enemy.Get(); enemy && enemy->IsAlive() && enemy->Health())
        value = enemy->Health()->Value();
    else if (!enemy && _lastHealth)
        value = *_lastHealth;
    cave->SetEntityHealthCondition(Id(), value);
}

void AIEnemySpawnPoint::RestoreHealthCondition() {
    storage::IslandCaveStateContainer* cave = UseStoreHealth() ? IslandCaveStateContainer() : nullptr;
    float value = 0;
    if (!cave || !cave->GetEntityHealthCondition(Id(), value)) {
        CreateEnemy();
        return;
    }
    if (value <= 0) {
        _triggered = true;
        return;
    }
    // The value is captured by copy, because the callback may run after this method has returned.
    CreateEnemy([value](AIEnemy& enemy) {
        if (session::CharacterHealth* health = enemy.Health()) health->SetValue(value);
    });
}

// With the record gone, the next restore creates a new enemy instead of reading a wounded or dead
// one.
void AIEnemySpawnPoint::ClearHealthCondition() {
    if (!UseStoreHealth()) return;
    if (storage::IslandCaveStateContainer* cave = IslandCaveStateContainer())
        cave->ClearEntityHealthCondition(Id());
}

// Copies the enemy's data only; the point does not follow the enemy until SetEnemy is called.
void AIEnemySpawnPoint::Initialize(AIEnemy& enemy) {
    _type = enemy.Type();
    if (_entityId && enemy.EntityId()) _entityId->SetId(enemy.EntityId()->Id());
    Transform& transform = GetTransform();
    // The parent is set before the pose, so the pose is applied under the new parent.
    transform.SetParent(enemy.GetTransform().Parent());
    transform.SetPositionAndRotation(enemy.GetTransform().Position(), enemy.GetTransform().Rotation());
}

void AIEnemySpawnPoint::OnEnable() {
    // The flag is never cleared, so enabling the point again does not subscribe twice and create
    // two enemies at one level load.
    if (!_autospawn || _subscribed) return;
    _subscribed = true;
    StartRoutine(AutospawnRoutine());
}

Routine AIEnemySpawnPoint::AutospawnRoutine() {
    // The level's play session may come into the scene after the level's objects woke.
    if (!session::GameSession::Instance())
        co_await WaitUntil{[] { return session::GameSession::Instance() != nullptr; }};
    Ref<AIEnemySpawnPoint> self(this);
    // The session exists here, found at once or waited for above. It keeps the handler, which
    // therefore holds a reference that reads empty once the point is gone.
    session::GameSession::Instance()->SubscribeLevelLoaded([self](const session::GameSession::Parameters&) {
        if (self) self->CreateEnemy();
    });
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::AIEnemySpawnPoint, "AIEnemySpawnPoint");
