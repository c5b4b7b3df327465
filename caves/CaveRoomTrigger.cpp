/*
 * Runs a room's one fight as routines that the hero's entry starts. Waves and boss alike go
 * through CreateEnemy, which counts a non-boss when it is requested and hooks its return to the
 * factory. The return handler lowers that count, and the routines look at it frame by frame to
 * decide when to go on. The boss stays outside the count, in a reference of its own, and is
 * watched by whether it is alive. The doors are shut before the first request and opened by the
 * same routine that shut them.
 */
#include "caves/CaveRoomTrigger.h"

#include <cmath>

#include "caves/AIEnemyPose.h"
#include "creatures/enemies/AIEnemy.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "missions/MissionsManager.h"
#include "missions/quests/TaskCardsHandler.h"
#include "scene/effects/CustomVfx.h"
#include "scene/layers/NavMeshLayer.h"
#include "session/hud/ArenaWaveCounter.h"
#include "session/location/Location.h"
#include "session/manager/GameSession.h"
#include "settings/EnemySettings.h"
#include "settings/GameSettings.h"

namespace wf::caves {

namespace {

constexpr float kPi = 3.14159265358979f;

Quaternion Facing() {
    return Quaternion::Euler(0, CaveRoomTrigger::kFacingDegrees, 0);
}

}  // namespace

// Looked up among the parents on first use and then kept. While none is found the next call
// searches again, so callers check for null.
CaveGenerator* CaveRoomTrigger::Generator() {
    if (!_generator) _generator.Reset(gameObject()->GetComponentInParent<CaveGenerator>(true));
    return _generator.Get();
}

// A boss room runs the boss routine alone, so waves set on it are not spawned. The fighter is
// stored before the routine starts, because arriving enemies step aside from him.
void CaveRoomTrigger::OnBeginInteraction(session::PlayerCharacter& player) {
    if (_triggered) return;
    _triggered = true;
    _fighter.Reset(&player);
    StartRoutine(_hasBoss ? BossRoutine() : WaveRoutine());
}

// An empty result is kept too: the optional tells "not searched yet" from "none found". Poses
// added after the first call are not picked up.
const std::vector<Ref<Transform>>& CaveRoomTrigger::GetSpawnPoints() {
    if (!_spawnPoints) {
        _spawnPoints.emplace();
        for (AIEnemyPose* pose : gameObject()->GetComponentsInChildren<AIEnemyPose>())
            _spawnPoints->emplace_back(&pose->GetTransform());
    }
    return *_spawnPoints;
}

// With nullopt the present companion list stays; an empty list clears it, and the boss then fights
// alone.
void CaveRoomTrigger::SetBoss(std::optional<std::vector<AIEnemyClass>> companions) {
    _hasBoss = true;
    if (companions) _bossCompanions = std::move(*companions);
}

// The cast holds because only BossRoutine's callback fills the reference, with an AIEnemy.
creatures::AIEnemy* CaveRoomTrigger::Boss() const {
    return static_cast<creatures::AIEnemy*>(_boss.Get());
}

bool CaveRoomTrigger::HasLiveBoss() const {
    return Boss() && Boss()->IsAlive();
}

void CaveRoomTrigger::CreateEnemy(AIEnemyClass enemyClass, const Transform& pose, Quaternion rotation,
                                  Vector3 offset, EnemyCallback result) {
    // The offset is added along the world's axes and before the snap, so a ring position off the
    // mesh is pulled back onto it. With no mesh in reach the unsnapped position stands.
    Vector3 position = pose.Position() + offset;
    NavMeshHit hit;
    if (NavMesh::SamplePosition(position, hit, kNavMeshSnapDistance, scene::NavMeshLayerMask::Walkable()))
        position = hit.position;
    const session::Location* location = session::Location::Instance();
    const settings::ArenaEmemySet* set = _enemySet  ? _enemySet
                                         : location ? location->GetArenaEnemySet()
                                                    : nullptr;
    const settings::AIEnemyType type = set ? set->GetEnemyType(enemyClass) : settings::AIEnemyType::None;
    if (type == settings::AIEnemyType::None) {
        // Not counted: a room waiting for an enemy that never comes would never open its doors.
        Debug::LogError(gameObject()->Name() + ": the arena's enemy set has no enemy of class " +
                        ser::NameOrNumber(enemyClass) + ".");
        return;
    }
    // Counted before the request, since the enemy may arrive frames later: a count raised on
    // arrival would read 0 meanwhile, and the wave would pass as beaten. The boss is left out, so
    // in a boss room HasLiveEnemies speaks of the companions alone.
    if (enemyClass != AIEnemyClass::Boss) ++_liveEnemyCount;
    // The room may be gone by the time the enemy arrives, so the callback holds a Ref and tests it
    // first.
    Ref<CaveRoomTrigger> self(this);
    creatures::AIEnemy::Create(type, position, rotation, false,
                               [self, position, result = std::move(result)](creatures::AIEnemy& enemy) {
                                   scene::CustomVfx::Create(scene::CustomVfxType::FxEnemyRespawn, position);
                                   if (self) {
                                       CaveRoomTrigger* room = self.Get();
                                       room->StepAsideFromTheFighter(enemy);
                                       creatures::AIEnemy* spawned = &enemy;
                                       room->_returns[spawned] =
                                           enemy.ReturnedToFactory.Connect([room, spawned](auto&) {
                                               room->OnEnemyReturnedToFactory(*spawned);
                                           });
                                   }
                                   if (result) result(enemy);
                               });
}

// Does nothing when no fight was started by a hero, or when his object is inactive.
void CaveRoomTrigger::StepAsideFromTheFighter(creatures::AIEnemy& enemy) {
    session::PlayerCharacter* hero = _fighter.Get();
    if (!hero || !hero->gameObject()->ActiveInHierarchy()) return;
    const NavMeshAgent* agent = hero->Agent();
    const float radius = agent ? agent->radius() : kHeroBodyRadius;
    const Vector3 before = enemy.GetTransform().Position();
    if (enemy.StepAsideFrom(hero->GetTransform().Position(), radius)) return;
    Vector3 offset = before - hero->GetTransform().Position();
    offset.y = 0;
    const NavMeshAgent* own = enemy.Agent();
    // A refused step is reported only if the bodies overlap on the ground plane, measured from
    // where the enemy came out. With two radii of 0.5 that means closer than 1.0.
    if (own && offset.Magnitude() < own->radius() + radius)
        Debug::LogWarning(enemy.gameObject()->Name() + " came out on top of the hero in " +
                          gameObject()->Name() + " and has no room to step aside.");
}

// Sorts by the enemy's own IsBoss, while CreateEnemy sorts by the requested class. The two must
// agree, or the count does not come back to 0.
void CaveRoomTrigger::OnEnemyReturnedToFactory(creatures::AIEnemy& enemy) {
    if (enemy.IsBoss()) {
        if (CaveGenerator* generator = Generator()) generator->SetIsBossKilled(true);
    } else {
        --_liveEnemyCount;
    }
    auto it = _returns.find(&enemy);
    if (it != _returns.end()) {
        // Pooled enemies come out again, so the handler is dropped at each return: one left behind
        // could lower the count twice for a single enemy. The entry leaves the map before the
        // disconnect.
        EventConnection connection = std::move(it->second);
        _returns.erase(it);
        connection.Disconnect();
    }
}

void CaveRoomTrigger::OnDestroy() {
    // Enemies can outlive the room, and their return handlers hold a plain pointer to it.
    for (auto& [enemy, connection] : _returns) connection.Disconnect();
    _returns.clear();
}

// Sends the waves one at a time. A wave that spawns nobody is passed without waiting, and with no
// waves at all the doors shut and open again at once.
Routine CaveRoomTrigger::WaveRoutine() {
    session::GameSession* session = session::GameSession::Instance();
    Ref<session::ArenaWaveCounter> counter =
        _waveCounter ? _waveCounter
                     : Ref<session::ArenaWaveCounter>(session ? session->GetArenaWaveCounter() : nullptr);
    if (CaveGenerator* generator = Generator()) generator->ToggleDoors(false);
    // Poses and waves are copied because the routine spans many frames: a SetEnemies call
    // meanwhile neither changes the running fight nor invalidates the wave being read.
    const std::vector<Ref<Transform>> poses = GetSpawnPoints();
    const std::vector<EnemyWave> waves = _enemyWaves;
    const int count = static_cast<int>(waves.size());
    const bool shown = count > 1;
    if (counter) counter->SetActive(shown);
    for (int i = 0; i < count; ++i) {
        const EnemyWave& wave = waves[static_cast<std::size_t>(i)];
        std::size_t j = 0;
        for (AIEnemyClass enemyClass : wave) {
            // Class j takes pose j. With 4 poses and 6 classes the last two classes are dropped,
            // and a pose that is gone uses up its class as well.
            if (j >= poses.size()) break;
            if (poses[j]) CreateEnemy(enemyClass, *poses[j], Facing(), Vector3{}, {});
            ++j;
        }
        if (shown && counter) counter->UpdateCounter(i + 1, count);
        while (HasLiveEnemies()) co_await NextFrame{};
    }
    if (counter) counter->SetActive(false);
    if (CaveGenerator* generator = Generator()) generator->ToggleDoors(true);
}

Routine CaveRoomTrigger::BossRoutine() {
    CaveGenerator* generator = Generator();
    if (generator) {
        generator->ToggleDoors(false);
        if (Transform* fog = generator->FogOfWar()) fog->gameObject()->SetActive(false);
    }
    const std::vector<Ref<Transform>>& poses = GetSpawnPoints();
    if (poses.empty() || !poses.front()) {
        Debug::LogError(gameObject()->Name() + ": the boss room has no enemy pose; the doors open again.");
        if (generator) generator->ToggleDoors(true);
        co_return;
    }
    Ref<CaveRoomTrigger> self(this);
    // The boss may arrive after this call returns, so the callback stores it and the loop below
    // waits for that. ToggleBossFight has no effect until the boss is stored.
    CreateEnemy(AIEnemyClass::Boss, *poses.front(), Facing(), Vector3{}, [self](creatures::AIEnemy& boss) {
        if (!self) return;
        self->_boss.Reset(&boss);
    });
    while (!_boss) co_await NextFrame{};
    ToggleBossFight(true);
    if (!_bossCompanions.empty()) _companionRoutine = StartRoutine(CompanionRoutine());
    while (HasLiveBoss()) co_await NextFrame{};
    // The companion routine may still be waiting for its ring to come back. The doors open without
    // waiting for companions that are still out.
    if (_companionRoutine.IsRunning()) StopRoutine(_companionRoutine);
    if (generator) generator->ToggleDoors(true);
    ToggleBossFight(false);
}

// Starts a new ring whenever the whole last one is back. BossRoutine launches it only with a
// non-empty companion list, which the random draw below needs.
Routine CaveRoomTrigger::CompanionRoutine() {
    const settings::GameSettings* settings = _settings ? _settings : settings::GameSettings::Instance();
    int count = settings ? settings->ArenaBossCompanionCount() : 0;
    // Remote configuration may write 0 or less: a ring of none would start again every frame.
    if (count < 1) {
        Debug::LogError("The arena boss's companion count is below 1: one companion per ring.");
        count = 1;
    }
    // With a count of 4 the step is a quarter turn, which gives the x and z offsets (3, 0), (0,
    // 3), (-3, 0) and (0, -3).
    const float step = 2 * kPi / static_cast<float>(count);
    while (HasLiveBoss()) {
        for (int k = 0; k < count && HasLiveBoss(); ++k) {
            const AIEnemyClass enemyClass = _bossCompanions[static_cast<std::size_t>(
                Random::Range(0, static_cast<int>(_bossCompanions.size())))];
            auto arrived = std::make_shared<bool>(false);
            const float angle = static_cast<float>(k) * step;
            const int before = _liveEnemyCount;
            // The boss's position is read afresh for each companion, as the boss can move while
            // the previous one is awaited. The loop condition has just confirmed that there is a
            // boss to read.
            CreateEnemy(enemyClass, Boss()->GetTransform(), Quaternion::identity,
                        Vector3{kCompanionRadius * std::cos(angle), 0, kCompanionRadius * std::sin(angle)},
                        [arrived](creatures::AIEnemy&) { *arrived = true; });
            // A companion the enemy set cannot name is never asked for, so nothing is awaited for it.
            if (_liveEnemyCount == before) continue;
            while (!*arrived) co_await NextFrame{};
        }
        while (HasLiveEnemies()) co_await NextFrame{};
        // Keeps the routine yielding when the enemy set names none of the companions: nothing is
        // awaited above in that case, and the outer loop would spin within one frame.
        co_await NextFrame{};
    }
}

// Works through the stored boss in both directions. At the end the boss is no longer alive but
// still referenced, which is how its health display is taken down.
void CaveRoomTrigger::ToggleBossFight(bool active) {
    creatures::AIEnemy* boss = Boss();
    if (!boss) return;
    session::Location* location = session::Location::Instance();
    if (location) location->SetIsOngoingRaidBossFight(active);
    session::CharacterHealth* health = boss->Health();
    if (active) {
        // The bar grows in once it is shown.
        if (health) {
            health->Controller().ShowHealthBar();
            health->Controller().GrowHealthBar();
        }
        if (location) location->StartCombatMusic();
        if (missions::TaskCardsHandler* cards = missions::TaskCardsHandler::Instance())
            cards->SetCardsVisible(false);
    } else {
        if (health) health->Controller().Deinitialize();
        if (location) location->StartLevelMusic();
        const missions::MissionsManager* missionsManager = missions::MissionsManager::Instance();
        if (missionsManager && missionsManager->HasIncompleteMissions())
            if (session::GameSession* gameSession = session::GameSession::Instance())
                gameSession->ShowTaskCard(0.5f);
        if (missions::TaskCardsHandler* cards = missions::TaskCardsHandler::Instance())
            cards->SetCardsVisible(true);
    }
}

// Puts the last b of n offsets on the rim and the others inside, their radius growing with the
// square root of the index. For n = 20, b is 8.94 rounded to 9: offsets 1 to 11 lie inside and 12
// to 20 at the full radius. For n up to 4, b is at least n - 0, so the whole set sits on the rim.
std::vector<Vector3> CaveRoomTrigger::Distribute(int count) const {
    std::vector<Vector3> offsets;
    if (count <= 0) return offsets;
    const int n = count;
    const int b = static_cast<int>(std::nearbyint(2 * std::sqrt(static_cast<double>(n))));
    for (int i = 1; i <= n; ++i) {
        double r = 1;
        // (b + 1) / 2 is an integer division: b = 9 gives 5 and leaves 15 under the root, so the
        // first offset lies at sqrt(0.5 / 15) = 0.18 of the radius.
        if (i <= n - b) r = std::sqrt(i - 0.5) / std::sqrt(static_cast<double>(n - (b + 1) / 2));
        const double radius = r * _enemyDistributionRadius;
        const double a = i * 6.2831855 / 7.486068;
        offsets.push_back(
            Vector3{static_cast<float>(std::cos(a) * radius), 0, static_cast<float>(std::sin(a) * radius)});
    }
    return offsets;
}

}  // namespace wf::caves

WF_COMPONENT(wf::caves::CaveRoomTrigger, "CaveRoomTrigger");
WF_COMPONENT(wf::caves::AIEnemyPose, "AIEnemyPose");
