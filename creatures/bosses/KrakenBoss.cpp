/*
 * Runs the whole fight as one coroutine, StartBattle, which awaits a routine for each stage and
 * reports each change through SetPhase. Kills reach it indirectly: OnEnemyKilled empties _enemies,
 * and the wave routine polls that list. The health is shared with the head, whose eyes decide when
 * an exposure ends, while StartBattle reads it between stages. The HUD is hidden from Start on, so
 * each way out of the fight, AbandonFight or OnStoryClosed, has to show it again.
 */
#include "creatures/bosses/KrakenBoss.h"

#include <algorithm>
#include <memory>

#include "creatures/bosses/KrakenHead.h"
#include "creatures/bosses/KrakenTentacle.h"
#include "creatures/core/CharacterHealth.h"
#include "creatures/enemies/AIEnemy.h"
#include "creatures/npcs/AINPC.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "missions/tutorial/StartWrenScreen.h"
#include "scene/effects/CustomVfx.h"
#include "session/camera/CameraTarget.h"
#include "session/camera/GameplayCamera.h"
#include "session/hud/GameHudManager.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "session/manager/GameSession.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::creatures {

using settings::AINPCType;
using Side = ui::ChatMessage::Orientation;

missions::StartWrenScreenParameters KrakenBoss::Story() {
    return {0,
            {{"kraken_boss_story_1_key", AINPCType::Princess, Side::Right},
             {"kraken_boss_story_2_key", AINPCType::Player, Side::Left},
             {"kraken_boss_story_3_key", AINPCType::Princess, Side::Right},
             {"kraken_boss_story_4_key", AINPCType::Player, Side::Left},
             {"kraken_boss_story_5_key", AINPCType::Princess, Side::Right}}};
}

// Replaces the fight's own references and leaves the princess, camera and obstacle fields as they
// are. Awake sizes whichever health is assigned at that moment, so a health handed over later
// keeps its own parameters.
void KrakenBoss::SetFight(std::vector<Ref<Transform>> tentacleSpawnPoints, session::CharacterHealth* health,
                          std::vector<settings::AIEnemyType> enemyTypes,
                          std::vector<Ref<Transform>> spawnPoints, KrakenHead* head) {
    _tentacleSpawnPoints = std::move(tentacleSpawnPoints);
    _health.Reset(health);
    _enemyTypes = std::move(enemyTypes);
    _spawnPoints = std::move(spawnPoints);
    _krakenHead.Reset(head);
}

// A missing health counts as dead: StartBattle then skips the loop and goes from the intro
// straight to Dying.
bool KrakenBoss::Alive() const {
    const session::CharacterHealth* health = _health.Get();
    return health && health->Value() > 0;
}

// The field is written before the event is raised, so a listener that reads CurrentPhase sees the
// new phase. Setting the current phase again raises nothing.
void KrakenBoss::SetPhase(Phase phase) {
    if (_phase == phase) return;
    _phase = phase;
    PhaseChanged.Invoke(phase);
}

void KrakenBoss::Awake() {
    if (session::CharacterHealth* health = _health.Get()) {
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        // Without game settings the boss falls back to a health of 1.
        health->SetParameters(settings ? settings->KrakenBossHealth() : 1.0f);
    }
    // The obstacle stays off until the fight begins, then blocks until ReleasePrincess or
    // AbandonFight turns it off.
    if (NavMeshObstacle* obstacle = _obstacle.Get()) obstacle->SetEnabled(false);
}

void KrakenBoss::Start() {
    if (Animator* tentacle = _tentacleWithPrincess.Get()) tentacle->SetTrigger(kPrincessGrab);
    if (session::GameHudManager* hud = session::GameHudManager::Instance()) hud->ShowGameGroup(false, 0);
}

void KrakenBoss::AbandonFight() {
    // The fight cannot go on: the HUD hidden for it comes back, so that the player can still leave.
    if (NavMeshObstacle* obstacle = _obstacle.Get()) obstacle->SetEnabled(false);
    if (session::GameHudManager* hud = session::GameHudManager::Instance()) hud->ShowGameGroup(true, 0);
}

void KrakenBoss::OnBeginInteraction(session::PlayerCharacter&) {
    // The flag is not cleared again, so walking out of the volume and back in cannot start a
    // second StartBattle beside the first.
    if (_started) return;
    _started = true;
    StartRoutine(StartBattle());
}

Routine KrakenBoss::MoveCamera(session::ICameraTarget* target) {
    session::GameplayCamera* camera = session::GameplayCamera::Instance();
    // With no camera or no target the move ends at once, so an unassigned camera target shortens
    // the intro instead of stopping it.
    if (!camera || !target) co_return;
    // The move runs on the camera, so it goes with the camera; the fight only waits for it.
    const RoutineHandle move = camera->StartRoutine(camera->ChangeTargetRoutine(target));
    WaitWhile moving{[move] { return move.IsRunning(); }};
    co_await std::move(moving);
}

Routine KrakenBoss::StartBattle() {
    // Checked before the intro, while the obstacle is still off and no phase has been raised.
    if (std::none_of(_tentacleSpawnPoints.begin(), _tentacleSpawnPoints.end(),
                     [](const Ref<Transform>& point) { return static_cast<bool>(point); })) {
        // No tentacle, no exposed head: the fight could never be won.
        Debug::LogError("KrakenBoss '" + gameObject()->Name() + "' has no tentacle point to rise at.");
        AbandonFight();
        co_return;
    }
    SetPhase(Phase::Intro);
    co_await NextFrame{};
    if (session::CharacterHealth* health = _health.Get()) health->ShowHealthBar();
    if (NavMeshObstacle* obstacle = _obstacle.Get()) obstacle->SetEnabled(true);
    co_await MoveCamera(_capturedPrincess.Get());
    co_await WaitForSeconds{1.0f};
    co_await MoveCamera(_cameraTarget.Get());

    // The health is tested here, between passes. If it runs out while the head is exposed,
    // ShowHead finishes first and the loop ends at the next test.
    while (Alive()) {
        SetPhase(Phase::Wave);
        co_await SpawnEnemyWave();

        // Draws from the assigned points minus the last one used: with points A, B and C and B
        // used last, the draw is between A and C. On the first pass nothing has been used, so all
        // assigned points take part.
        std::vector<Transform*> candidates;
        for (const Ref<Transform>& point : _tentacleSpawnPoints)
            if (point && point.Get() != _previousSpawnPoint.Get()) candidates.push_back(point.Get());
        // The lair should hold two points at least, as the last one is left out of each draw; with only one
        // the tentacle rises there again rather than locking the fight.
        if (candidates.empty() && _previousSpawnPoint) {
            if (!_reusedOnlyPoint)
                Debug::LogError("KrakenBoss '" + gameObject()->Name() +
                                "' has one tentacle point: every tentacle rises there.");
            _reusedOnlyPoint = true;
            candidates.push_back(_previousSpawnPoint.Get());
        }
        // Reached when neither a fresh point nor the previous one is left, which the check at the
        // start cannot rule out because points may be destroyed during the fight.
        if (candidates.empty()) {
            Debug::LogError("KrakenBoss '" + gameObject()->Name() + "' has no tentacle point to rise at.");
            AbandonFight();
            co_return;
        }
        Transform* point =
            candidates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
        _previousSpawnPoint.Reset(point);
        SetPhase(Phase::Tentacle);
        KrakenTentacle* tentacle = KrakenTentacle::Create(*point);
        if (!tentacle) {
            AbandonFight();
            co_return;
        }
        _tentacle.Reset(tentacle);
        co_await tentacle->Attack(_krakenHead);
        // The tentacle may be destroyed while its attack is awaited, so it is read through
        // _tentacle and not the local pointer. One that is gone counts as not killed, and the next
        // wave follows without exposing the head.
        const bool killed = _tentacle && _tentacle->WasKilled;
        _tentacle.Reset(nullptr);
        if (killed) {
            if (KrakenHead* head = _krakenHead.Get()) {
                SetPhase(Phase::HeadExposed);
                co_await head->ShowHead(Alive());
            }
        }
        // Gives each pass at least one frame, even when the routines awaited above finish at once.
        co_await NextFrame{};
    }

    SetPhase(Phase::Dying);
    // Die returns while the head is still sinking, so the release below plays during the descent.
    if (KrakenHead* head = _krakenHead.Get()) co_await head->Die();
    SetPhase(Phase::Release);
    co_await ReleasePrincess();
    co_await WaitForSeconds{1.0f};
    ShowStory();
}

Routine KrakenBoss::ReleasePrincess() {
    if (Animator* tentacle = _tentacleWithPrincess.Get()) {
        tentacle->SetTrigger(kPrincessRelease);
        const Transform* releasePoint = _tentacleWithPrincessReleasePoint.Get();
        float t = 0;
        while (t < 1 && releasePoint) {
            // t grows by 0.5 a second, so the loop takes about two seconds. At t = 0.25 a step
            // covers a quarter of the distance still left; the last step is clamped to 1 and lands
            // exactly on the release point. Without a release point the tentacle stays where it
            // is.
            t += Time::DeltaTime() * 0.5f;
            Transform& transform = tentacle->GetTransform();
            // Each step starts where the tentacle is, so the move eases in.
            transform.SetPosition(
                Vector3::Lerp(transform.Position(), releasePoint->Position(), std::clamp(t, 0.0f, 1.0f)));
            co_await NextFrame{};
        }
    }
    co_await WaitForSeconds{0.25f};
    session::Location* location = session::Location::Instance();
    co_await MoveCamera(location ? location->GetPlayerCharacter() : nullptr);

    if (session::CameraTarget* captured = _capturedPrincess.Get()) captured->gameObject()->SetActive(false);
    const Transform* spawn = _princessSpawnPoint.Get();
    AINPC::Create(AINPCType::Princess, spawn ? spawn->Position() : GetTransform().Position(), false);
    if (NavMeshObstacle* obstacle = _obstacle.Get()) obstacle->SetEnabled(false);
    // The escape is recorded here, before the chat opens; the defeat is recorded when the chat
    // closes.
    if (auto farm = storage::SaveGroup<storage::SaveFarmMembers>()) farm->SetPrincessWasEscaped(true);
}

void KrakenBoss::ShowStory() {
    SetPhase(Phase::StoryChat);
    // The chat can outlive the boss. The weak handle guards SetPhase, which needs the object,
    // while OnStoryClosed is static and runs either way, so the HUD and the restart do not depend
    // on the boss still existing.
    std::weak_ptr<ObjectHandle> alive = Handle();
    missions::StartWrenScreen::Show(Story(), [this, alive](ui::NoValue) {
        auto handle = alive.lock();
        if (handle && handle->object) SetPhase(Phase::Done);
        OnStoryClosed();
    });
}

void KrakenBoss::OnStoryClosed() {
    session::GameManager* manager = session::GameManager::Instance();
    // The level name and the defeat flag are set before RestartLevel, so the restart already finds
    // both in place.
    if (manager) manager->SetCurrentLevelName(kHomeLevel);
    if (auto farm = storage::SaveGroup<storage::SaveFarmMembers>()) farm->SetKrackenWasDefeated(true);
    if (session::GameHudManager* hud = session::GameHudManager::Instance()) hud->ShowGameGroup(true, 0);
    if (manager)
        manager->RestartLevel(
            {settings::EnemyLevelMode::Default, ui::SplashTransition::ViewStyle::Normal, false});
}

// Enemies come one at a time: each creation is awaited, then a pause of 0.25 seconds follows. With
// no points or no types the wave is skipped and the fight goes on to the tentacle.
Routine KrakenBoss::SpawnEnemyWave() {
    if (_spawnPoints.empty() || _enemyTypes.empty()) {
        Debug::LogError("KrakenBoss '" + gameObject()->Name() + "' has no wave spawn points or enemy types.");
        co_return;
    }
    std::weak_ptr<ObjectHandle> alive = Handle();
    for (int i = 0; i < kWaveSize; ++i) {
        const Ref<Transform> point =
            _spawnPoints[static_cast<std::size_t>(Random::Range(0, static_cast<int>(_spawnPoints.size())))];
        const settings::AIEnemyType type =
            _enemyTypes[static_cast<std::size_t>(Random::Range(0, static_cast<int>(_enemyTypes.size())))];
        const Vector3 position = point ? point->Position() : GetTransform().Position();
        // Shared with the callback, so the flag stays valid even if this coroutine is gone when
        // the enemy arrives.
        auto arrived = std::make_shared<bool>(false);
        AIEnemy::Create(type, position, Quaternion::identity, true,
                        [this, alive, arrived, position](AIEnemy& enemy) {
                            *arrived = true;
                            auto handle = alive.lock();
                            // The boss may have been destroyed before the enemy arrived; its lists
                            // must not be touched then.
                            if (!handle || !handle->object) return;
                            _enemies.emplace_back(&enemy);
                            _enemyConnections.push_back(
                                enemy.Killed.Connect([this](AIEnemy& killed) { OnEnemyKilled(killed); }));
                            if (_enemySpawnVfx != scene::CustomVfxType::None)
                                scene::CustomVfx::Create(_enemySpawnVfx, position);
                        });
        WaitUntil arrival{[arrived] { return *arrived; }};
        co_await std::move(arrival);
        co_await WaitForSeconds{kWaveSpawnPause};
    }
    // An enemy killed while later ones are still spawning has already left the list, so this waits
    // for the survivors. The connections are held until then because OnEnemyKilled is what empties
    // the list.
    co_await WaitWhile{[this] { return !_enemies.empty(); }};
    _enemyConnections.clear();
}

void KrakenBoss::OnEnemyKilled(AIEnemy& enemy) {
    // Drops references to enemies already gone along with the killed one, since a leftover entry
    // would keep the wave from ending.
    std::erase_if(_enemies, [&](const Ref<AIEnemy>& listed) { return !listed || listed.Get() == &enemy; });
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::KrakenBoss, "KrakenBoss");
