/*
 * Runs a gate between an island and a cave or arena: where it leads, when it can be walked through
 * and what passing it writes to the save. Enabling sets the lock and trigger from the boss and
 * chest state and connects the events that change them later. EnterToGate updates the save first,
 * then passes through the loot log and the interstitial by callbacks to the base gate's entry.
 * CaveGateUnlocker has a say in whether leaving starts the cooldown.
 */
#include "caves/CaveGate.h"

#include <algorithm>

#include "caves/BossChestResource.h"
#include "caves/CaveEnemySet.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/camera/GameplayCamera.h"
#include "session/location/Location.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveWorldMembers.h"

namespace wf::caves {

using session::Location;

namespace {

// True for empty text too, since all_of holds on an empty range. The unsigned char parameter
// matters: isspace is undefined for negative char values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

settings::EnemyLevelMode SessionMode() {
    const session::GameSession* gameSession = session::GameSession::Instance();
    return gameSession ? gameSession->SessionParameters().EnemyLevelMode : settings::EnemyLevelMode::Default;
}

std::string LastIslandLocation() {
    auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    return save ? save->LastIslandLocation() : std::string();
}

}  // namespace

std::string CaveGate::SceneName() {
    const Location* location = Location::Instance();
    return location ? location->LevelName() : std::string();
}

// Without settings the skip timer counts as enabled.
bool CaveGate::SkipTimerEnable() const {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    return !gameSettings || gameSettings->IsCaveSkipTimerEnable();
}

// The order of the checks decides: a forced target wins even on an exit, and only an entrance with
// _isGateAtLevel outside the intro scene asks the save for a cave.
std::string CaveGate::TargetLevel() const {
    if (_forceUseTargetLevel && !IsBlank(_targetLevel)) return _targetLevel;
    if (IsExit()) return IsBlank(_targetLevel) ? LastIslandLocation() : _targetLevel;
    const Location* location = Location::Instance();
    if (location && location->IsIntroScene()) return _targetLevel;
    if (!_isGateAtLevel) return LastIslandLocation();
    auto world = storage::SaveGroup<storage::SaveWorldMembers>();
    // The predicate lets the save pass over caves the content does not know.
    const std::string cave =
        world
            ? world->GetNextCave(_id, [](const std::string& name) { return Services().IsContentKnown(name); })
            : std::string();
    // A missing save also ends here with an empty cave, so world is not null at SetCaveGate below.
    if (IsBlank(cave)) {
        Debug::LogError("Logicat error: cave id = " + _id + ", lastIslandLocation = " + LastIslandLocation());
        return _targetLevel;
    }
    world->SetCaveGate(_id, cave);
    return cave;
}

// An overdue cooldown is cut to 0, so -3 s left reads as 0 and Opened holds; without a save the
// gate is open as well.
float CaveGate::GetTimeToUpdate() const {
    auto world = storage::SaveGroup<storage::SaveWorldMembers>();
    return world ? std::max(0.0f, world->IslandCaveTimeToUpdate()) : 0.0f;
}

void CaveGate::ResetUpdateTime() {
    if (auto world = storage::SaveGroup<storage::SaveWorldMembers>()) world->ClearIslandCaveUpdateTime();
}

void CaveGate::OnGateTimerEnd() {
    BaseGate::OnGateTimerEnd();
    Unlock();
}

void CaveGate::OnEnable() {
    if (IsExit()) {
        Location* location = Location::Instance();
        // A missing location counts as a dead boss.
        _bossWasKilled = !(location && location->IsBossAlive());
        if (!_bossWasKilled) HideTrigger();
        // A chest that is already open is handled here instead of waiting for its event. This
        // comes after HideTrigger, so an open chest shows the trigger even while the boss lives.
        if (_chestAction->IsOpened()) {
            ShowTrigger(true);
            _opened = true;
        } else {
            _chestOpened = _chestAction->Opened.Connect([this] { Open(); });
        }
    }
    if (auto missions = storage::SaveGroup<storage::SaveMissionMembers>())
        _bossKilled = missions->BossKilled.Connect([this] { OnBossKilled(); });
    if (IsExit() && !_bossWasKilled) ShowLock(true);
    BaseGate::OnEnable();
}

void CaveGate::OnDisable() {
    BaseGate::OnDisable();
    _chestOpened.Disconnect();
    _bossKilled.Disconnect();
}

void CaveGate::Start() {
    StartRoutine(WaitForHero());
}

// Looks at the boss again once the player has spawned, as the answer in OnEnable may have come too
// early. While the boss lives the lock is left to OnBossKilled.
Routine CaveGate::WaitForHero() {
    co_await Location::WaitForSpawnPlayer();
    Location* location = Location::Instance();
    if (location && location->IsBossAlive()) co_return;
    _bossWasKilled = true;
    if (IsExit()) ShowLock(false);
}

// Changes only the lock view; the trigger and _opened wait for the chest.
void CaveGate::OnBossKilled() {
    _bossWasKilled = true;
    if (IsExit()) ShowLock(false);
}

void CaveGate::Open() {
    ShowTrigger(true);
    _opened = true;
}

void CaveGate::Unlock() {
    OnCaveUnlocked.Invoke();
    ShowTrigger(true);
    _opened = true;
    ShowLock(false);
    HideTimer();
}

void CaveGate::ShowLock(bool value) {
    if (_lock) _lock->SetActive(value);
    // Without an unlock view the method ends here, so the camera does not move either.
    if (!_unlock) return;
    _unlock->SetActive(!value);
    if (value || !_isRaidGate) return;
    auto world = storage::SaveGroup<storage::SaveWorldMembers>();
    if (world && world->ArenaLevelIndex() == 0) FocusCamera();
}

void CaveGate::FocusCamera() {
    session::GameplayCamera* camera = session::GameplayCamera::Instance();
    if (!camera) return;
    Transform* gate = &GetTransform();
    if (_chestAction) {
        Ref<Transform> gateRef(gate);
        Ref<session::GameplayCamera> cameraRef(camera);
        // The gate's turn starts from the chest focus's callback. Both objects may be gone by
        // then, hence the Refs. The chest-less delay of 1.5 s equals the chest's 0.5 s delay plus
        // its 1 s focus.
        camera->FocusTarget(&_chestAction->GetTransform(), ChestFocusDelay, FocusTime, {},
                            [cameraRef, gateRef] {
                                if (cameraRef && gateRef) cameraRef->FocusTarget(gateRef.Get(), 0, FocusTime);
                            });
    } else {
        camera->FocusTarget(gate, GateOnlyFocusDelay, FocusTime);
    }
}

// All save changes here come before the loot log and the ad. In the intro scene they are skipped
// and the gate is just entered.
void CaveGate::EnterToGate(session::PlayerCharacter* player, Vector3 position, EnteredCallback entered) {
    if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
        feedbacks->InOutCave()->Play();
    Location* location = Location::Instance();
    const std::string scene = SceneName();
    const bool exit = IsExit();
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // Missing settings count as keeping the enemy state.
    const bool keepEnemyState = !gameSettings || gameSettings->StoreEnemyStateWithoutDeath();
    CaveEnemySet* enemySet = CaveEnemySet::Instance();
    if (!(location && location->IsIntroScene())) {
        auto world = storage::SaveGroup<storage::SaveWorldMembers>();
        const bool arena = location && location->IsArena();
        if (exit) {
            if (auto experience = storage::SaveGroup<storage::SaveExperienceMembers>())
                experience->IncrementCompletedCaveCount();
            if (arena) {
                // An arena is counted as completed beside the caves it is counted with.
                if (auto experience = storage::SaveGroup<storage::SaveExperienceMembers>())
                    experience->IncrementCompletedArenaCount();
                services::AnalyticsHelper::RaidCompleted(location->GetRaidDangeonContext(std::string()));
                if (world) {
                    // Each mode has its own index: a special raid takes the special one from 0 to
                    // 1 and leaves the normal one alone.
                    if (SessionMode() == settings::EnemyLevelMode::SpecialRaid)
                        world->SetSpecialArenaLevelIndex(world->SpecialArenaLevelIndex() + 1);
                    else
                        world->SetArenaLevelIndex(world->ArenaLevelIndex() + 1);
                }
            }
            if (world) world->ClearCollectCaveObjects(scene);
            if (enemySet && keepEnemyState) enemySet->ClearHealthCondition();
            if (world && gameSettings && Lists(gameSettings->FirstCaves(), scene))
                world->CompleteOneOfFirstCaves(scene);
        } else {
            // Going through a gate that is not an exit stores the enemies' health; the exit branch
            // clears it instead.
            if (enemySet && keepEnemyState) enemySet->StoreHealthCondition();
            if (arena) services::AnalyticsHelper::RaidLeave(location->GetRaidDangeonContext(std::string()));
        }
        // Unlike the completed count above, the cooldown also needs the chest opened. With an
        // unlocker beside the gate it starts only if the zone was already unlocked at load, so the
        // visit that unlocks it starts none.
        if (exit && _opened) {
            const CaveGateUnlocker* unlocker = GetGameObject().GetComponent<CaveGateUnlocker>();
            if ((!unlocker || unlocker->WasUnlocked()) && !_isRaidGate && world)
                world->IslandCaveUpdateTime();
            if (world && gameSettings && Lists(gameSettings->AllCaves(), scene))
                world->SetIsDungeonStoreResourceAvailable(true);
        }
    }
    BeginEnterToGate(player, position);
    session::ILootLogger* loot = _isRaidGate && location ? location->LootLogger() : nullptr;
    Ref<CaveGate> self(this);
    // exit and scene are captured as they were on entering, so the later steps do not read them
    // again.
    auto go_on = [self, player, position, entered = std::move(entered), exit, scene]() mutable {
        if (self) self->ContinueEnter(player, position, std::move(entered), exit, scene);
    };
    if (loot)
        loot->ShowLootLog(std::move(go_on));
    else
        go_on();
}

// The raid placement is chosen before exit is looked at, so an arena exit does not use the
// cave-out ad.
void CaveGate::ContinueEnter(session::PlayerCharacter* player, Vector3 position, EnteredCallback entered,
                             bool exit, std::string scene) {
    const char* placement = CaveInPlacement;
    if (_isRaidGate)
        placement = SessionMode() == settings::EnemyLevelMode::SpecialRaid ? SpecialArenaOutPlacement
                                                                           : ArenaOutPlacement;
    else if (exit)
        placement = CaveOutPlacement;
    Ref<CaveGate> self(this);
    Services().ShowInterstitial(placement, [self, player, position, entered = std::move(entered), exit,
                                            scene = std::move(scene)]() mutable {
        if (!self) return;
        // The qualified call reaches the base version; a plain EnterToGate would come back to this
        // class's override and repeat the save changes.
        self->BaseGate::EnterToGate(player, position, std::move(entered));
        if (!exit) return;
        if (auto world = storage::SaveGroup<storage::SaveWorldMembers>()) {
            // Frees the entrance that led to this scene: if gate-1 held Cave_1, its next
            // TargetLevel read draws anew. Only captured values are used after the base call, not
            // self.
            world->ClearCaveGate(scene);
            world->ClearDontReviveZoneResources(scene);
        }
    });
}

// ---- the unlocker ----

void CaveGateUnlocker::Awake() {
    // Without a save the flag keeps its earlier value, false by default.
    if (auto world = storage::SaveGroup<storage::SaveWorldMembers>())
        _wasUnlocked = world->GetIslandEnemySet(_zoneId).Unlocked();
    if (!_trigger) return;
    // Writes only the save and leaves _wasUnlocked as it is, because EnterToGate needs to know the
    // state from before this passage.
    _entered = _trigger->Entered.Connect([this] {
        if (_wasUnlocked) return;
        if (auto world = storage::SaveGroup<storage::SaveWorldMembers>())
            world->GetIslandEnemySet(_zoneId).SetUnlocked(true);
    });
}

}  // namespace wf::caves

WF_COMPONENT(wf::caves::CaveGate, "CaveGate");
WF_COMPONENT(wf::caves::CaveGateUnlocker, "CaveGateUnlocker");
