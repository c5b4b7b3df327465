#pragma once
// The kraken, boss of its own level, holding the princess captive. The hero walking into its volume
// starts a scripted loop: a wave of three enemies, then one tentacle at a random point other than the
// last; a tentacle killed in its window drops the head into reach until an eye breaks. When the health is
// gone the kraken sinks, the princess is set free and saved as escaped, a story chat plays and its close
// saves the kraken as defeated and restarts the main island.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "scene/effects/CustomVfxType.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "session/player/PlayerCharacter.h"
#include "settings/MissionTypes.h"

namespace wf {
class Animator;
class NavMeshObstacle;
}  // namespace wf
namespace wf::session {
class CameraTarget;
class CharacterHealth;
class ICameraTarget;
}  // namespace wf::session

namespace wf::missions {
struct StartWrenScreenParameters;
}

namespace wf::creatures {

class AIEnemy;
class KrakenHead;
class KrakenTentacle;

class KrakenBoss : public scene::BehaviourTrigger<session::PlayerCharacter> {
public:
    static constexpr int kWaveSize = 3;
    static constexpr float kWaveSpawnPause = 0.25f;
    static constexpr const char* kPrincessGrab = "PrincessGrab";
    static constexpr const char* kPrincessRelease = "PrincessRelease";
    static constexpr const char* kHomeLevel = "Level";

    // Where the fight stands; nothing of it is saved, so every visit starts from Waiting.
    enum class Phase { Waiting, Intro, Wave, Tentacle, HeadExposed, Dying, Release, StoryChat, Done };

    bool Alive() const;
    bool Started() const { return _started; }
    Phase CurrentPhase() const { return _phase; }
    const std::vector<Ref<AIEnemy>>& Enemies() const { return _enemies; }
    KrakenTentacle* CurrentTentacle() const { return _tentacle.Get(); }
    Transform* PreviousSpawnPoint() const { return _previousSpawnPoint.Get(); }
    session::CharacterHealth* Health() const { return _health.Get(); }
    KrakenHead* Head() const { return _krakenHead.Get(); }

    Routine StartBattle();
    Routine SpawnEnemyWave();
    void OnEnemyKilled(AIEnemy& enemy);

    // The story chat of the princess's escape, shown without delay.
    static missions::StartWrenScreenParameters Story();

    // For lairs set up in code; designers set the fields.
    void SetFight(std::vector<Ref<Transform>> tentacleSpawnPoints, session::CharacterHealth* health,
                  std::vector<settings::AIEnemyType> enemyTypes, std::vector<Ref<Transform>> spawnPoints,
                  KrakenHead* head);

    // Raised each time the fight moves on.
    Event<Phase> PhaseChanged;

protected:
    void Awake() override;
    void Start() override;
    void OnBeginInteraction(session::PlayerCharacter& hero) override;

private:
    void SetPhase(Phase phase);
    Routine MoveCamera(session::ICameraTarget* target);
    Routine ReleasePrincess();
    // Ends a fight that cannot go on (no tentacle point or no tentacle): the HUD and the way out come back.
    void AbandonFight();
    void ShowStory();
    static void OnStoryClosed();

    std::vector<Ref<Transform>> _tentacleSpawnPoints;
    Ref<session::CharacterHealth> _health;
    std::vector<settings::AIEnemyType> _enemyTypes;
    std::vector<Ref<Transform>> _spawnPoints;
    Ref<KrakenHead> _krakenHead;
    Ref<session::CameraTarget> _capturedPrincess;
    Ref<Transform> _princessSpawnPoint;
    Ref<session::CameraTarget> _cameraTarget;
    Ref<NavMeshObstacle> _obstacle;
    Ref<Animator> _tentacleWithPrincess;
    Ref<Transform> _tentacleWithPrincessReleasePoint;
    scene::CustomVfxType _enemySpawnVfx = scene::CustomVfxType::None;
    std::vector<Ref<AIEnemy>> _enemies;
    std::vector<EventConnection> _enemyConnections;
    bool _started = false;
    Ref<Transform> _previousSpawnPoint;
    // The lair's only tentacle point was reused (logged once).
    bool _reusedOnlyPoint = false;
    Ref<KrakenTentacle> _tentacle;
    Phase _phase = Phase::Waiting;

public:
    WF_SERIALIZABLE(KrakenBoss, WF_FIELD(_tentacleSpawnPoints), WF_FIELD(_health),
                    WF_FIELD(_enemyTypes, ser::EnumAsName()), WF_FIELD(_spawnPoints), WF_FIELD(_krakenHead),
                    WF_FIELD(_capturedPrincess), WF_FIELD(_princessSpawnPoint), WF_FIELD(_cameraTarget),
                    WF_FIELD(_obstacle), WF_FIELD(_tentacleWithPrincess),
                    WF_FIELD(_tentacleWithPrincessReleasePoint), WF_FIELD(_enemySpawnVfx, ser::EnumAsName()))
};

}  // namespace wf::creatures
