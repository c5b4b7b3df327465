#pragma once
// The trigger volume of one room of a generated arena. The first time the hero walks in it starts the
// room's fight: a normal room shuts every corridor door, spawns its waves one after the other (one enemy
// per placement pose per wave, the counter on the HUD when there is more than one) and opens the doors
// once the last wave is back in its pool. The boss room shuts the doors, hides the fog, spawns the arena
// boss and, in hero raids, keeps ringing it with companions while it lives; the boss's return to its
// pool marks the arena boss as killed. A room fights once; walking in again starts nothing.

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "caves/CaveChunk.h"
#include "caves/CaveGenerator.h"
#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "session/hud/ArenaWaveCounter.h"
#include "session/player/PlayerCharacter.h"
#include "settings/MissionTypes.h"

namespace wf::creatures {
class AIEnemy;
}

namespace wf::caves {

class CaveRoomTrigger : public scene::BehaviourTrigger<session::PlayerCharacter> {
public:
    using EnemyCallback = std::function<void(creatures::AIEnemy&)>;
    // Room enemies stand facing this turn about the vertical axis.
    static constexpr float kFacingDegrees = 180.0f;
    // A spawn point snaps to the navigation mesh within this distance.
    static constexpr float kNavMeshSnapDistance = 10.0f;
    // Companions stand on a ring of this radius around the boss.
    static constexpr float kCompanionRadius = 3.0f;
    // The hero's body radius when it walks without a navigation agent (the agent's default).
    static constexpr float kHeroBodyRadius = 0.5f;

    void OnBeginInteraction(session::PlayerCharacter& player) override;

    // The transforms of every active enemy pose on the trigger's object or below it, found once.
    const std::vector<Ref<Transform>>& GetSpawnPoints();
    void SetEnemies(std::vector<EnemyWave> waves) { _enemyWaves = std::move(waves); }
    const std::vector<EnemyWave>& EnemyWaves() const { return _enemyWaves; }
    // Marks the boss room; companions, when given, replace the companion list.
    void SetBoss(std::optional<std::vector<AIEnemyClass>> companions);
    bool HasBoss() const { return _hasBoss; }
    const std::vector<AIEnemyClass>& BossCompanions() const { return _bossCompanions; }
    // Requests one enemy of the class from the enemy factory at the pose (snapped to the navigation
    // mesh); a non-boss is counted at once, before it arrives. One that arrives on top of the hero who
    // started the fight steps aside until they only touch, so that both see each other and fight.
    void CreateEnemy(AIEnemyClass enemyClass, const Transform& pose, Quaternion rotation, Vector3 offset,
                     EnemyCallback result);
    bool HasLiveEnemies() const { return _liveEnemyCount > 0; }
    int LiveEnemyCount() const { return _liveEnemyCount; }
    bool HasLiveBoss() const;
    creatures::AIEnemy* Boss() const;
    bool Triggered() const { return _triggered; }
    void ToggleBossFight(bool active);
    // count offsets spread over a disc of the distribution radius (sunflower spread).
    std::vector<Vector3> Distribute(int count) const;

    // The generator whose doors the fight shuts; by default the one the room's chunk was placed under.
    void SetGenerator(CaveGenerator* generator) { _generator.Reset(generator); }
    // The HUD's wave counter; by default the play session's.
    void SetWaveCounter(session::ArenaWaveCounter* counter) { _waveCounter.Reset(counter); }
    // The enemy set that names each class's enemy; by default the location's arena enemy set.
    void SetEnemySet(const settings::ArenaEmemySet* set) { _enemySet = set; }
    // The designer settings (the companion count); by default the game's.
    void SetSettings(const settings::GameSettings* settings) { _settings = settings; }

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    CaveGenerator* Generator();
    Routine WaveRoutine();
    Routine BossRoutine();
    Routine CompanionRoutine();
    void OnEnemyReturnedToFactory(creatures::AIEnemy& enemy);
    void StepAsideFromTheFighter(creatures::AIEnemy& enemy);

    float _enemyDistributionRadius = 10.0f;
    std::optional<std::vector<Ref<Transform>>> _spawnPoints;
    bool _triggered = false;
    // The hero who walked in and started the fight.
    Ref<session::PlayerCharacter> _fighter;
    std::vector<EnemyWave> _enemyWaves;
    int _liveEnemyCount = 0;
    bool _hasBoss = false;
    Ref<Component> _boss;
    std::vector<AIEnemyClass> _bossCompanions;
    Ref<CaveGenerator> _generator;
    RoutineHandle _companionRoutine;
    Ref<session::ArenaWaveCounter> _waveCounter;
    const settings::ArenaEmemySet* _enemySet = nullptr;
    const settings::GameSettings* _settings = nullptr;
    std::map<creatures::AIEnemy*, EventConnection> _returns;

public:
    WF_SERIALIZABLE(CaveRoomTrigger, WF_FIELD(_enemyDistributionRadius))
};

}  // namespace wf::caves
