#include "session/location/Location.h"

#include <utility>

#include "app/core/BootstrapLogger.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/camera/GameplayCamera.h"
#include "session/gameplay/GameplayData.h"
#include "session/manager/GameSession.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/service/StorageService.h"

namespace wf::session {

namespace {

void LogStartup(const char* line) {
    if (const auto& logger = app::BootstrapLogger::Current()) app::Log(*logger, line);
}

// Set once the raid-island-open event was sent in this run of the application.
bool hubEnteringTracked = false;

Location::MissionsHooks& MissionsHooksSlot() {
    static Location::MissionsHooks hooks;
    return hooks;
}

}  // namespace

bool Location::WasPlayerSpawned() {
    Location* location = Instance();
    return location && location->_playerCharacter;
}

WaitUntil Location::WaitForSpawnPlayer() {
    return WaitUntil{[] { return WasPlayerSpawned(); }};
}

std::string Location::LevelName() const {
    const Scene* scene = GetGameObject().GetScene();
    return scene ? scene->Name() : std::string();
}

const std::vector<Ref<scene::Zone>>& Location::Zones() {
    if (!_zones) {
        _zones.emplace();
        for (scene::Zone* zone : GetGameObject().GetComponentsInChildren<scene::Zone>(false))
            _zones->emplace_back(zone);
    }
    return *_zones;
}

Transform* Location::TryGetArrivalPoint() const {
    return _playerCharacterSpawnPoint ? _playerCharacterSpawnPoint->ArrivalPoint() : nullptr;
}

Vector3 Location::StoredPlayerCurrentPosition() const {
    const session::PlayerCharacterSpawnPoint* spawnPoint = _playerCharacterSpawnPoint.Get();
    auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    if (!spawnPoint) {
        Debug::LogError("Location '" + LevelName() + "' has no player character spawn point.");
        return GetTransform().Position();
    }
    if (!save) return spawnPoint->WorldPosition();
    return save->GetCurrentPosition(*spawnPoint);
}

void Location::SetStoredPlayerCurrentPosition(Vector3 position) {
    if (auto save = storage::SaveGroup<storage::SaveLocationMembers>()) save->SetCurrentPosition(position);
}

Vector3 Location::RealPlayerCurrentPosition() const {
    if (_playerCharacter) return _playerCharacter->GetTransform().Position();
    return StoredPlayerCurrentPosition();
}

void Location::SetNavMeshSurfaces(std::vector<NavMeshSurface*> surfaces) {
    _navMeshSurfaces.clear();
    for (NavMeshSurface* surface : surfaces) _navMeshSurfaces.emplace_back(surface);
}

void Location::SetMissionsHooks(MissionsHooks hooks) {
    MissionsHooksSlot() = std::move(hooks);
}

// ---- creation ----

void Location::Awake() {
    GameplayCamera* camera = GameplayCamera::Instance();
    if (camera) camera->StopSeaRollen();
    // Waits for the HUD manager: NewIslandWasLoaded(hideProgressBar, hideHeader = _introScene).
    if (camera) {
        if (_playerCharacterSpawnPoint) camera->MoveToPosition(_playerCharacterSpawnPoint->WorldPosition());
        if (wf::Camera* view = camera->GetCamera()) view->SetBackgroundColor(_backgroundColor);
    }
    // Waits for the portal stones: the save's found flags, to put back a lost red, green or blue stone.
    // Waits for the dungeon bookkeeping: potion counting on the "PlayerStorage" updates.
    // Waits for game events: the event music on EventStarted.
    // Waits for caves and arenas: the enemy-set task and the enemy content package.
}

void Location::OnEnable() {
    _autoSaveStarted = storage::StorageService::Instance().AutoSaveStarted.Connect([this] {
        if (!_isIsland) return;
        if (auto save = storage::SaveGroup<storage::SaveCoreMembers>())
            save->UpdateLastIslandOnlineTime(LevelName());
    });
    // Waits for quests: RecalculateQuestPriority now and on SequenceCompleted and PrepareTutorialComplete.
    // Waits for the island workers: the offline catch-up (DoResourceCollectorWork).
}

void Location::OnDisable() {
    _autoSaveStarted.Disconnect();
    if (MissionsHooksSlot().LevelDisabled) MissionsHooksSlot().LevelDisabled();
    if (_isIsland) {
        if (auto save = storage::SaveGroup<storage::SaveCoreMembers>())
            save->UpdateLastIslandOnlineTime(LevelName());
        return;
    }
    // Waits for the dungeon bookkeeping: the end of a dungeon visit reported once.
}

void Location::Start() {
    StartRoutine(StartLevel());
}

Routine Location::StartLevel() {
    if (!hubEnteringTracked && IsHUB()) {
        services::AnalyticsHelper::RaidIslandOpen();
        hubEnteringTracked = true;
    }
    StartLevelMusic();
    RebuildNavMesh();
    co_await NextFrame{};

    SceneManager::SetActiveScene(GetGameObject().GetScene());
    if (GameplayCamera* camera = GameplayCamera::Instance()) camera->StopFocusRoutine();
    _playerCharacter.Reset(PlayerCharacter::Create());

    if (!_introScene && _playerCharacter) {
        GameplayData* data = GameplayData::Instance();
        if (data && data->Axe().Value() <= 0) {
            PlayerCharacter::DropToolPickup(
                settings::UpgradeType::Axe,
                _playerCharacter->GetTransform().Position() + Vector3::forward * kFirstAxeDistance);
            // Waits for the tool controller: the collector's tool put away (SelectTool(-1)).
        }
    }
    if (MissionsHooksSlot().LevelStarted) MissionsHooksSlot().LevelStarted(*this);
    // Waits for the dungeon bookkeeping: its start in battle zones.
    // Waits for quests, pets and boosts: QuestMissionsManager.Initialize, the pet offer's and the player
    // boosts' OnLevelLoaded.
    WasLoaded.Invoke();
    // Waits for outline strokes: the developer console's RemoveObjectStrokes switch.
    // Waits for arenas: the loot logger.
    // Waits for NPCs: the princess of "Level" once she escaped.
    if (GameSession* session = GameSession::Instance()) session->ShowArenaTimer(false);
}

void Location::OnDestroy() {
    _playerCharacter.Reset(nullptr);
}

// ---- navigation ----

void Location::RebuildNavMesh() {
    const StackTraceLogType stackTrace = Debug::GetStackTraceLogType(LogType::Warning);
    Debug::SetStackTraceLogType(LogType::Warning, StackTraceLogType::None);
    std::vector<std::pair<NavMeshAgent*, bool>> agents;
    for (NavMeshAgent* agent : GetGameObject().GetComponentsInChildren<NavMeshAgent>(true)) {
        agents.emplace_back(agent, agent->IsEnabled());
        agent->SetEnabled(false);
    }
    LogStartup(kBuildNavMeshBegin);
    for (const Ref<NavMeshSurface>& surface : _navMeshSurfaces)
        if (surface) BuildNavMesh(*surface);
    LogStartup(kBuildNavMeshEnd);
    for (auto& [agent, enabled] : agents) agent->SetEnabled(enabled);
    Debug::SetStackTraceLogType(LogType::Warning, stackTrace);
}

void Location::BuildNavMesh(NavMeshSurface& surface) {
    surface.RemoveData();
    surface.SetOverrideTileSize(true);
    surface.SetTileSize(kNavMeshTileSize);
    surface.BuildNavMesh();
}

// ---- music ----

const std::vector<std::string>& Location::GetMusic() {
    if (!_actualMusicBuilt) {
        _actualMusic = _music;
        _actualMusicBuilt = true;
        // Waits for game events: the active event's own music appended.
    }
    return _actualMusic;
}

void Location::PlayRandom(const std::vector<std::string>& names) {
    if (names.empty() || !_locationMusic) return;
    _locationMusic->Play(names[static_cast<std::size_t>(Random::Range(0, static_cast<int>(names.size())))]);
}

void Location::StartLevelMusic() {
    if (_battleZone)
        PlayRandom(_isArena ? _raidDangeonMusic : _dangeonMusic);
    else
        PlayRandom(GetMusic());
}

void Location::StartCombatMusic() {
    if (_locationMusic) _locationMusic->Play(_isArena ? _raidCombatMusic : _combatMusic);
}

}  // namespace wf::session

WF_COMPONENT(wf::session::Location, "Location");
