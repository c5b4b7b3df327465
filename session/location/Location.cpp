/*
 * Drives one level from load to unload. Awake prepares the camera, the HUD, the save's portal
 * stones and the enemy set; OnEnable connects save signals and credits the workers' time away;
 * Start runs StartLevel, which builds the navigation mesh, waits a frame, creates the hero and
 * then tells the missions, pets and boosts. In a battle zone that is neither an island nor the
 * intro it also opens a dungeon visit, whose counters are fed by signals and reported when the
 * hero falls or OnDisable closes the visit. Optional partners are looked up in the scene as
 * interfaces.
 */
#include "session/location/Location.h"

#include <filesystem>
#include <utility>

#include "app/core/BootstrapLogger.h"
#include "app/host/AppHost.h"
#include "app/host/TaskExtensions.h"
#include "content/game/AddressableHelper.h"
#include "content/service/AddressableService.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "scene/helpers/Helpers.h"
#include "scene/resources/ResourceCollector.h"
#include "scene/resources/ResourceEnvironment.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/camera/GameplayCamera.h"
#include "session/gameplay/GameplayData.h"
#include "session/hud/GameHudManager.h"
#include "session/location/ILevelPetOffers.h"
#include "session/location/ILevelToolBoosts.h"
#include "session/location/ILocationTime.h"
#include "session/location/IslandWorkersOutput.h"
#include "session/manager/GameManager.h"
#include "session/manager/GameSession.h"
#include "settings/EnemySettings.h"
#include "settings/GameSettings.h"
#include "storage/save/AnalyticsContexts.h"
#include "storage/save/LocationKind.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveQuestMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveWorldMembers.h"
#include "storage/service/StorageService.h"

namespace wf::session {

namespace {

// The folder, below the built-in resources and below the persistent data, of the baked level meshes.
constexpr const char* kNavMeshFolder = "NavMesh";

// Without a current bootstrap logger the line is dropped.
void LogStartup(const char* line) {
    if (const auto& logger = app::BootstrapLogger::Current()) app::Log(*logger, line);
}

// Set once the raid-island-open event was sent in this run of the application.
bool hubEnteringTracked = false;

// The hooks are static and so outlast any one level. Each of them may be empty and is tested
// before it is called.
Location::MissionsHooks& MissionsHooksSlot() {
    static Location::MissionsHooks hooks;
    return hooks;
}

}  // namespace

bool Location::WasPlayerSpawned() {
    Location* location = Instance();
    return location && location->_playerCharacter;
}

// The condition asks for the current instance on each check, so the wait holds no pointer to a
// level that may go away meanwhile.
WaitUntil Location::WaitForSpawnPlayer() {
    return WaitUntil{[] { return WasPlayerSpawned(); }};
}

void Location::UpdatedPlayerBagValue() {
    Location* location = Instance();
    if (location && location->_playerCharacter) location->_playerCharacter->UpdatePlayerBagValue();
}

bool Location::RemoveObjectStrokes() {
    return scene::ResourceEnvironment::RemoveObjectStrokes();
}

// Stores the choice without touching renderers already in the level; DoRemoveObjectStrokes does
// that, and StartLevel calls it when the choice is on.
void Location::SetRemoveObjectStrokes(bool value) {
    scene::ResourceEnvironment::SetRemoveObjectStrokes(value);
}

void Location::DoRemoveObjectStrokes() {
    std::vector<Renderer*> renderers = GetGameObject().GetComponentsInChildren<Renderer>(true);
    scene::Helpers::RemoveRendererStrokes(renderers);
}

// Walks the scene's roots in order and returns the first match, inactive objects included. T may
// be a plain interface that a component implements. Nothing is remembered, so each call searches
// again; null means that the scene has none.
template <class T>
T* Location::FindInScene() const {
    const Scene* scene = GetGameObject().GetScene();
    if (!scene) return nullptr;
    for (const auto& root : scene->Roots())
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    return nullptr;
}

// The empty check matters because LevelName is empty without a scene and would then equal an unset
// hub name.
bool Location::IsRaidHub() const {
    const settings::GameSettings* game = settings::GameSettings::NullableInstance();
    return game && !game->RaidHub().empty() && LevelName() == game->RaidHub();
}

std::string Location::LevelName() const {
    const Scene* scene = GetGameObject().GetScene();
    return scene ? scene->Name() : std::string();
}

// Collected on the first call and kept, so zones added to the level afterwards do not appear.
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

// Falls back in steps: without a spawn point it logs an error and gives the controller's own
// position, without a save the spawn point's, and otherwise the save decides with the spawn point
// at hand.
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

// A living hero object takes precedence over the saved position, which can lag behind it.
Vector3 Location::RealPlayerCurrentPosition() const {
    if (_playerCharacter) return _playerCharacter->GetTransform().Position();
    return StoredPlayerCurrentPosition();
}

// Replaces the whole list. Null entries are tolerated, since RebuildNavMesh tests each one.
void Location::SetNavMeshSurfaces(std::vector<NavMeshSurface*> surfaces) {
    _navMeshSurfaces.clear();
    for (NavMeshSurface* surface : surfaces) _navMeshSurfaces.emplace_back(surface);
}

void Location::SetMissionsHooks(MissionsHooks hooks) {
    MissionsHooksSlot() = std::move(hooks);
}

// ---- creation ----

namespace {

// The loaded level's kind as the save's offer and store records ask for it; none between levels.
std::optional<storage::LocationKind> CurrentLevelKind() {
    const Location* location = Location::Instance();
    if (!location) return std::nullopt;
    storage::LocationKind kind;
    kind.home = location->IsHome();
    kind.hub = location->IsHUB();
    kind.arena = location->IsArena();
    kind.battleZone = location->IsBattleZone();
    kind.introScene = location->IsIntroScene();
    kind.bossZone = location->IsBossZone();
    kind.island = location->IsIsland();
    return kind;
}

}  // namespace

// Camera, HUD and save are each optional here, so a level can also wake without them. The enemy
// set tasks are started but not awaited; their exceptions go to the task logger.
void Location::Awake() {
    // The query reads whichever level is loaded, so one installed for the process serves every level.
    storage::SetCurrentLocationKindQuery(&CurrentLevelKind);
    GameplayCamera* camera = GameplayCamera::Instance();
    if (camera) camera->StopSeaRollen();
    if (GameHudManager* hud = GameHudManager::Instance()) hud->NewIslandWasLoaded(_introScene, _introScene);
    if (camera) {
        if (_playerCharacterSpawnPoint) camera->MoveToPosition(_playerCharacterSpawnPoint->WorldPosition());
        if (wf::Camera* view = camera->GetCamera()) view->SetBackgroundColor(_backgroundColor);
    }
    RepairPortalStones();
    // Potions are counted in every level; only dungeons read the counts.
    if (auto save = storage::SaveGroup<storage::SaveStorageMembers>()) {
        // Kept as a weak reference so that OnDestroy unsubscribes from this very save, even if
        // another one is registered by then.
        _playerStorageSave = save;
        _playerStorageUpdated = save->SubscribeResourceUpdatedEvent(
            kPlayerStorage, [this](settings::ResourceType type, int value, int previous, const std::string&) {
                OnPlayerStorageUpdated(type, value, previous);
            });
    }
    ListenToGameEvents();
    app::ApplyTaskExceptionLogger(_isArena ? ArenaEnemySetTask(Ref<Location>(this))
                                           : CaveEnemySetTask(Ref<Location>(this)));
}

// One enemy's package stands for the full set: its name is that of the Ant type followed by
// "Enemy". Without an application host or an addressable service the answer is false and no
// download starts.
Task<bool> Location::TryDownloadEnemyPackage() {
    if (!app::AppHost::Instance() || !content::AddressableService::Instance()) co_return false;
    Task<bool> download = content::AddressableHelper::TryDownloadInBackgroundAsync(
        ser::NameOrNumber(settings::AIEnemyType::Ant) + "Enemy");
    const bool available = co_await download;
    co_return available;
}

Task<void> Location::CaveEnemySetTask(Ref<Location> location) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // The default set is in place before the download is awaited, so the level has one to use
    // meanwhile.
    location->_arenaEnemySet = gameSettings ? gameSettings->GetDefaultArenaEnemySet() : nullptr;
    Task<bool> download = TryDownloadEnemyPackage();
    const bool full = co_await download;
    // The level can be unloaded during the download, so the reference is tested again after the
    // wait.
    if (location) location->_hasFullEnemySet = full;
}

// Gives an arena its own enemy set in place of the default, but only once the package is
// available. The simple arena and an arena without a set of its own keep the default.
Task<void> Location::ArenaEnemySetTask(Ref<Location> location) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    location->_arenaEnemySet = gameSettings ? gameSettings->GetDefaultArenaEnemySet() : nullptr;
    const std::string levelName = location->LevelName();
    if (!gameSettings || levelName == kSimpleArena) co_return;
    const settings::ArenaEmemySet* own = gameSettings->GetArenaEnemySet(levelName);
    Task<bool> download = TryDownloadEnemyPackage();
    const bool full = co_await download;
    if (full && location && own) location->_arenaEnemySet = own;
}

// A save written while a stone could be lost gets the found stone back, past the bag's capacity.
void Location::RepairPortalStones() {
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!products || !farm || !storages) return;
    // Once the portal is purchased, stones absent from the bag need no replacement.
    if (products->IsProductPurchased(kCrystalPortalPurchase)) return;
    const std::pair<settings::ResourceType, bool> stones[] = {
        {settings::ResourceType::PortalStoneRed, farm->RedPortalStoneWasFound()},
        {settings::ResourceType::PortalStoneGreen, farm->GreenPortalStoneWasFound()},
        {settings::ResourceType::PortalStoneBlue, farm->BluePortalStoneWasFound()},
    };
    for (const auto& [stone, found] : stones) {
        if (!found) continue;
        // A stone counts as present in the bag or in the portal's own storage. As the added stone
        // lands in the bag, the next level's check finds it and adds no second one.
        if (storages->GetResource(kPlayerStorage, stone) > 0 ||
            storages->GetResource(kCrystalPortalPurchase, stone) > 0)
            continue;
        storages->AddResource(kPlayerStorage, stone, 1, kPortalStoneFixPlacement, true);
    }
}

// Two potions taken in one change count as one use.
void Location::OnPlayerStorageUpdated(settings::ResourceType type, int value, int previous) {
    // Only a falling count is a use: 3 to 1 counts once, while 1 to 3 is a gain and is ignored.
    if (type != settings::ResourceType::HealthPotion || value >= previous) return;
    ++_healthPotionUsed;
    // The boss count is a part of the total, not a separate sum, so both rise during the fight.
    if (_isOngoingRaidBossFight) ++_healthPotionUsedForRaidBoss;
}

void Location::OnEnable() {
    // Each auto save renews the island's online time, so if the application ends without
    // OnDisable, the time away is counted from the last auto save.
    _autoSaveStarted = storage::StorageService::Instance().AutoSaveStarted.Connect([this] {
        if (!_isIsland) return;
        if (auto save = storage::SaveGroup<storage::SaveCoreMembers>())
            save->UpdateLastIslandOnlineTime(LevelName());
    });
    // Computed once now and again whenever a quest sequence or the prepare tutorial completes.
    RecalculateQuestPriority();
    if (auto quests = storage::SaveGroup<storage::SaveQuestMembers>())
        _questSequenceCompleted = quests->SequenceCompleted.Connect([this] { RecalculateQuestPriority(); });
    if (auto missions = storage::SaveGroup<storage::SaveMissionMembers>())
        _prepareTutorialComplete =
            missions->PrepareTutorialComplete.Connect([this] { RecalculateQuestPriority(); });
    DoResourceCollectorWork();
}

void Location::OnApplicationPause(bool paused) {
    // A disabled level is passed over here; OnEnable does the work when it comes back.
    if (!paused && IsActiveAndEnabled()) DoResourceCollectorWork();
}

void Location::DoResourceCollectorWork() {
    IslandWorkersOutput::DoResourceCollectorWork(LevelName(), _commonStorageName, _commonStorageUpgradeType);
}

void Location::OnDisable() {
    _autoSaveStarted.Disconnect();
    _questSequenceCompleted.Disconnect();
    _prepareTutorialComplete.Disconnect();
    if (MissionsHooksSlot().LevelDisabled) MissionsHooksSlot().LevelDisabled();
    // From this stamp the next visit measures its time away. Islands open no dungeon visit, so
    // there is nothing further to close.
    if (_isIsland) {
        if (auto save = storage::SaveGroup<storage::SaveCoreMembers>())
            save->UpdateLastIslandOnlineTime(LevelName());
        return;
    }
    // Mirrors the condition under which StartLevel opens the bookkeeping; the two must be changed
    // together, or a visit is opened and not closed. The storage subscription and the game event
    // connection stay until OnDestroy.
    if (!_battleZone || _introScene) return;
    _lostItemsRestored.Disconnect();
    _enemyKilled.Disconnect();
    _bossKilled.Disconnect();
    _playerKilled.Disconnect();
    _playerRevived.Disconnect();
    EndDungeonVisit();
}

void Location::Start() {
    StartRoutine(StartLevel());
}

// The interface is not itself a component, so the reference is stored as Component and cast across
// to the interface here. The result is null when the level has no boosts.
ILevelToolBoosts* Location::LevelToolBoosts() const {
    return dynamic_cast<ILevelToolBoosts*>(_levelToolBoosts.Get());
}

// The order counts: the mesh is built before the hero exists, and the missions, pets and boosts
// are told after it does. There is no further wait once the hero is created, so everything from
// there to the end runs in one step.
Routine Location::StartLevel() {
    // The flag is static to the process, so returning to the hub sends no second event.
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
        // A hero without an axe finds one lying ahead of him on the world's forward axis and
        // starts with no tool selected. The intro is left out.
        if (data && data->Axe().Value() <= 0) {
            PlayerCharacter::DropToolPickup(
                settings::UpgradeType::Axe,
                _playerCharacter->GetTransform().Position() + Vector3::forward * kFirstAxeDistance);
            if (scene::ResourceCollector* collector = _playerCharacter->ResourceCollector())
                collector->SelectTool(settings::CharacterAction::None);
        }
    }
    if (MissionsHooksSlot().LevelStarted) MissionsHooksSlot().LevelStarted(*this);
    if (!_isIsland && _battleZone && !_introScene) StartDungeonBookkeeping();
    if (ILevelPetOffers* petOffers = FindInScene<ILevelPetOffers>()) petOffers->OnLevelLoaded();
    if (ILevelToolBoosts* boosts = FindInScene<ILevelToolBoosts>()) {
        // Kept so that LevelToolBoosts answers without searching the scene again.
        _levelToolBoosts.Reset(dynamic_cast<Component*>(boosts));
        boosts->OnLevelLoaded();
    }
    WasLoaded.Invoke();
    if (RemoveObjectStrokes()) DoRemoveObjectStrokes();
    // The princess of "Level" is placed by the missions' level-started hook: NPCs sit in a higher layer.
    if (GameSession* session = GameSession::Instance()) session->ShowArenaTimer(false);
}

void Location::SetGameEventsSource(GameEventsSource source) {
    _gameEventsSource = std::move(source);
    // The old connection is dropped explicitly because ListenToGameEvents assigns a new one only
    // when the new source yields a state.
    _eventStartedConnection.Disconnect();
    ListenToGameEvents();
}

ui::IGameEventsState* Location::GameEvents() const {
    // An installed source decides alone: when it returns null there is no fallback to the game
    // manager.
    if (_gameEventsSource) return _gameEventsSource();
    GameManager* manager = GameManager::Instance();
    return manager ? manager->GameEventResources() : nullptr;
}

void Location::ListenToGameEvents() {
    // A game event that starts while the player is here brings its own music, outside battle zones.
    if (ui::IGameEventsState* events = GameEvents())
        _eventStartedConnection =
            events->OnEventStarted([this](const std::string&) { OnGameEventStarted(); });
}

// An event without music of its own leaves the current track playing.
void Location::OnGameEventStarted() {
    if (_battleZone || !_locationMusic) return;
    ui::IGameEventsState* events = GameEvents();
    if (!events || !events->IsEventActive()) return;
    if (const std::string music = events->ActiveEventMusic(); !music.empty()) _locationMusic->Play(music);
}

void Location::OnDestroy() {
    _eventStartedConnection.Disconnect();
    // The save may already be gone, in which case there is nothing to unsubscribe from. While it
    // lives, its callback captures this object and must be removed.
    if (auto save = _playerStorageSave.lock())
        save->UnsubscribeResourceUpdatedEvent(kPlayerStorage, _playerStorageUpdated);
    _playerStorageSave.reset();
    _playerCharacter.Reset(nullptr);
}

// ---- the dungeon's bookkeeping ----

int Location::TotalEnemies() {
    // The first answer is kept, zero included, so all reports of one visit name the same total.
    if (!_totalEnemies) {
        const ICaveEnemySet* set = FindInScene<ICaveEnemySet>();
        _totalEnemies = set ? set->EnemySpawnPointCount() : 0;
    }
    return *_totalEnemies;
}

// An arena asks its room generator and a cave its enemy set. Where the component asked is absent,
// no boss counts as alive.
bool Location::IsBossAlive() {
    if (_isArena) {
        const ICaveGenerator* generator = FindInScene<ICaveGenerator>();
        return generator && !generator->IsBossKilled();
    }
    const ICaveEnemySet* set = FindInScene<ICaveEnemySet>();
    return set && set->IsBossAlive();
}

ICaveState* Location::CaveState() const {
    return FindInScene<ICaveState>();
}

ILootLogger* Location::LootLogger() const {
    return FindInScene<ILootLogger>();
}

int Location::SecondsInTheCave() const {
    // Whole seconds, cut toward zero: 59.9 gives 59.
    return static_cast<int>(Time::TimeSinceStart() - _caveStartTime);
}

// An empty boss name reports the potions and revives of the whole run, a given one those of the
// boss fight. Enemies killed and seconds cover the whole run in both cases. Without a registered
// save the context is empty.
std::string Location::GetRaidDangeonContext(const std::string& bossName) const {
    std::shared_ptr<storage::GameSaveData> save = storage::RegisteredSave();
    if (!save) return {};
    const bool boss = !bossName.empty();
    const GameSession* session = GameSession::Instance();
    const settings::EnemyLevelMode mode =
        session ? session->SessionParameters().EnemyLevelMode : settings::EnemyLevelMode::Default;
    const ILocationTime* locationTime = FindInScene<ILocationTime>();
    const storage::DungeonSelectionAnalyticsData selection =
        locationTime ? locationTime->DungeonSelectionData() : storage::DungeonSelectionAnalyticsData{};
    return storage::GetRaidDungeonContext(
        *save, LevelName(), mode, selection, boss ? _healthPotionUsedForRaidBoss : _healthPotionUsed,
        boss ? _revivesUsedForRaidBoss : _revivesUsed, _enemiesKilled, SecondsInTheCave(), bossName);
}

void Location::StartDungeonBookkeeping() {
    services::AnalyticsHelper::DungeonStarted(LevelName(), TotalEnemies());
    // Lets EndDungeonVisit tell a visit that began from a level that went away before its start
    // routine got this far.
    _dungeonStarted = true;
    _lostItemsRestored = services::AnalyticsHelper::LostItemsRestored.Connect([this] {
        // Several restorations in one visit are reported once.
        if (_restoredItemsTracked) return;
        _restoredItemsTracked = true;
        services::AnalyticsHelper::DungeonItemsRestored(LevelName(), TotalEnemies(), _enemiesKilled,
                                                        SecondsInTheCave());
    });
    if (auto save = storage::SaveGroup<storage::SaveMissionMembers>()) {
        _enemyKilled = save->EnemyKilled.Connect(
            [this](settings::AIEnemyType, settings::AIEnemyClass) { ++_enemiesKilled; });
        // Only the flag is set here; EndDungeonVisit turns it into a completed or a left dungeon.
        _bossKilled = save->BossKilled.Connect([this] { _isBossKilled = true; });
    }
    if (_playerCharacter) {
        _playerKilled = _playerCharacter->Killed.Connect([this] { OnPlayerCharacterKilled(); });
        _playerRevived = _playerCharacter->Revived.Connect([this] { OnPlayerCharacterRevived(); });
    }
    _caveStartTime = Time::TimeSinceStart();
}

void Location::OnPlayerCharacterRevived() {
    // Listeners are called before the counters rise, so a context they request does not yet
    // include this revive.
    PlayerCharacterRevived.Invoke();
    ++_revivesUsed;
    if (_isOngoingRaidBossFight) ++_revivesUsedForRaidBoss;
    services::AnalyticsHelper::DungeonRevive(LevelName(), TotalEnemies(), _enemiesKilled, SecondsInTheCave());
}

void Location::OnPlayerCharacterKilled() {
    // The wave the arena room's fight had reached; the first without a counter.
    const GameSession* session = GameSession::Instance();
    const ArenaWaveCounter* counter = session ? session->GetArenaWaveCounter() : nullptr;
    const int wave = counter ? counter->Wave() : 1;
    services::AnalyticsHelper::DungeonFailed(LevelName(), TotalEnemies(), _enemiesKilled, SecondsInTheCave(),
                                             wave);
    // Keeps EndDungeonVisit from reporting a second end when the level later goes away.
    _isDungeonEndHandled = true;
    if (ILocationTime* locationTime = FindInScene<ILocationTime>()) locationTime->OnLocationExit(LevelName());
}

// Closes a visit that did not end with the hero's death. A killed boss makes it a completion and
// raises the dungeon's completion rate in the save; otherwise it is reported as left.
void Location::EndDungeonVisit() {
    if (!_dungeonStarted || _isDungeonEndHandled) return;
    const int seconds = SecondsInTheCave();
    if (_isBossKilled) {
        services::AnalyticsHelper::DungeonCompleted(LevelName(), TotalEnemies(), _enemiesKilled, seconds);
        if (auto world = storage::SaveGroup<storage::SaveWorldMembers>())
            world->IncreaseDungeonCompletionRate(LevelName());
    } else {
        services::AnalyticsHelper::DungeonLeaved(LevelName(), TotalEnemies(), _enemiesKilled, seconds);
    }
    if (ILocationTime* locationTime = FindInScene<ILocationTime>()) locationTime->OnLocationExit(LevelName());
    _isDungeonEndHandled = true;
}

// ---- navigation ----

void Location::RebuildNavMesh() {
    // The previous setting is remembered and put back at the end, so warnings during the build
    // carry no stack trace while later ones are unaffected.
    const StackTraceLogType stackTrace = Debug::GetStackTraceLogType(LogType::Warning);
    Debug::SetStackTraceLogType(LogType::Warning, StackTraceLogType::None);
    std::vector<std::pair<NavMeshAgent*, bool>> agents;
    for (NavMeshAgent* agent : GetGameObject().GetComponentsInChildren<NavMeshAgent>(true)) {
        // Each agent's own state is stored next to it, so one that was off before the build stays
        // off afterwards.
        agents.emplace_back(agent, agent->IsEnabled());
        agent->SetEnabled(false);
    }
    LogStartup(kBuildNavMeshBegin);
    // A mesh baked before from the same geometry is reused: the game's data folder ships the sample
    // levels' meshes, and a level whose geometry changed keeps its new one in the persistent data folder.
    const std::filesystem::path resources = Resources::Root();
    const std::filesystem::path persistent = Application::PersistentDataPath();
    NavMeshCache cache(resources.empty() ? std::vector<std::filesystem::path>{}
                                         : std::vector<std::filesystem::path>{resources / kNavMeshFolder},
                       persistent.empty() ? std::filesystem::path() : persistent / kNavMeshFolder);
    const std::string scene = GetGameObject().GetScene() ? GetGameObject().GetScene()->Name() : std::string();
    for (const Ref<NavMeshSurface>& surface : _navMeshSurfaces)
        if (surface) {
            // The key joins scene and object name: a surface on "Floor" in the scene "Cave" uses
            // "Cave-Floor".
            surface->SetCache(&cache, scene + "-" + surface->GetGameObject().Name());
            BuildNavMesh(*surface);
            // The cache is a local of this method, so the surface must let go of the pointer
            // before it returns.
            surface->SetCache(nullptr, {});
        }
    LogStartup(kBuildNavMeshEnd);
    // Agents come back only after every surface has been handled, so none wakes while a mesh is
    // being replaced.
    for (auto& [agent, enabled] : agents) agent->SetEnabled(enabled);
    Debug::SetStackTraceLogType(LogType::Warning, stackTrace);
}

// The old data goes first, and tile size and bake start are set before the build call they apply
// to. Without a spawn point, a start left from an earlier build is cleared.
void Location::BuildNavMesh(NavMeshSurface& surface) {
    surface.RemoveData();
    surface.SetOverrideTileSize(true);
    surface.SetTileSize(kNavMeshTileSize);
    // A level baked afresh is ready around the hero's start at once and grows outward on the frames
    // after: a big level starts without waiting for its whole mesh.
    // The spawn point's own position: the save's is only asked once the level is the current one.
    if (_playerCharacterSpawnPoint)
        surface.SetBakeStart(_playerCharacterSpawnPoint->WorldPosition(), kNavMeshStartReach);
    else
        surface.ClearBakeStart();
    surface.BuildNavMesh();
}

// ---- music ----

const std::vector<std::string>& Location::GetMusic() {
    // A separate flag is used because the finished list may rightly be empty. The list is built
    // once, so an event starting later is not added to it; OnGameEventStarted plays that music
    // directly.
    if (!_actualMusicBuilt) {
        _actualMusic = _music;
        _actualMusicBuilt = true;
        // A running game event adds its own music to the level's.
        if (ui::IGameEventsState* events = GameEvents(); events && events->IsEventActive())
            if (std::string music = events->ActiveEventMusic(); !music.empty())
                _actualMusic.push_back(std::move(music));
    }
    return _actualMusic;
}

// Does nothing for an empty list or a level without a music player. Three names draw an index of
// 0, 1 or 2.
void Location::PlayRandom(const std::vector<std::string>& names) {
    if (names.empty() || !_locationMusic) return;
    // One name needs no draw; drawing anyway would shift whatever the level draws next.
    const std::size_t pick =
        names.size() == 1 ? 0 : static_cast<std::size_t>(Random::Range(0, static_cast<int>(names.size())));
    _locationMusic->Play(names[pick]);
}

void Location::StartLevelMusic() {
    // Battle zones pick from their own lists, so an event's music is not mixed in there.
    if (_battleZone)
        PlayRandom(_isArena ? _raidDangeonMusic : _dangeonMusic);
    else
        PlayRandom(GetMusic());
}

void Location::StartCombatMusic() {
    // Combat has one track per kind of level, so nothing is drawn at random.
    if (_locationMusic) _locationMusic->Play(_isArena ? _raidCombatMusic : _combatMusic);
}

}  // namespace wf::session

WF_COMPONENT(wf::session::Location, "Location");
