#pragma once
// The controller every playable level scene carries once (Location::Instance()). It says what kind of
// level the scene is (designer flags and tests on the scene name, whose name is the level id) and runs
// the level's start-up: on creation it points the gameplay camera at the spawn point and gives it the
// level's clear colour; on its first frame it plays the level music, rebuilds the navigation meshes
// (every agent under the location switched off meanwhile and given its flag back after), waits a frame,
// makes its scene the active one and spawns the hero at the stored position. Other parts reach the hero
// and the player's position through it.
//
// On creation it also puts back a portal stone the player found and lost (a save of a build that could
// lose it), unless the crystal portal was bought. In a battle zone that is not an intro scene it keeps the
// dungeon's bookkeeping for analytics: kills, the boss's fall, health potions and revives (also counted
// apart while a raid boss fight is on), the time inside, and the end of the visit, reported once: as a
// failure when the hero dies, otherwise as completed (the boss fell) or left when the level goes away.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"
#include "scene/registries/Zone.h"
#include "session/location/ICaveEnemies.h"
#include "session/location/LocationMusic.h"
#include "session/player/PlayerCharacter.h"
#include "settings/MissionTypes.h"
#include "ui/hud/IGameEventsState.h"

namespace wf::storage {
class SaveStorageMembers;
}
namespace wf::settings {
class ArenaEmemySet;
}

namespace wf::session {

class ILevelToolBoosts;

class Location : public app::Singleton<Location> {
public:
    static constexpr const char* kBuildNavMeshBegin = ">> Build NavMesh";
    static constexpr const char* kBuildNavMeshEnd = "<< Build NavMesh";
    static constexpr int kNavMeshTileSize = 32;
    // How far around the hero's start (world units) a fresh bake of the level's mesh is ready before its
    // first frame; the rest is baked on the frames after.
    static constexpr float kNavMeshStartReach = 16.0f;
    // The first axe lies this far ahead of the hero along the world forward axis.
    static constexpr float kFirstAxeDistance = 6.0f;
    static constexpr Color kDefaultBackgroundColor{0.2274f, 0.247f, 0.3764f, 1.0f};
    static constexpr const char* kPlayerStorage = "PlayerStorage";
    // The product, and the storage it fills, of the bought crystal portal: its owner needs no stones.
    static constexpr const char* kCrystalPortalPurchase = "CrystalPortalPurchase";
    static constexpr const char* kPortalStoneFixPlacement = "bug_fix";
    // The arena that always fights the default enemy set.
    static constexpr const char* kSimpleArena = "Cave G_Simple";

    // What the missions layer does when a level has started (the level's missions loaded, or the running
    // chain relinked on levels that are not islands) and when the level controller is switched off (the
    // current mission unlinked). The missions layer installs them; without them nothing happens.
    struct MissionsHooks {
        std::function<void(Location&)> LevelStarted;
        std::function<void()> LevelDisabled;
    };
    static void SetMissionsHooks(MissionsHooks hooks);

    // ---- the quest givers ----
    // The keeper tries for a sequence after every other giver, whatever the limit.
    static constexpr const char* kQuestKeeper = "Level_Keeper";
    // Whether the giver is among those that get quests in this location (computed on first use).
    bool IsQuestOwnerInPriority(const std::string& owner);
    const std::vector<std::string>& QuestOwnersInPriority();
    // Givers holding a sequence first (not the keeper), up to the settings' limit; then the quest
    // characters in random order whose house is paid or absent; the keeper last.
    void RecalculateQuestPriority();

    // A location exists and its hero was spawned.
    static bool WasPlayerSpawned();
    // Finishes on the first frame on which WasPlayerSpawned() is true.
    static WaitUntil WaitForSpawnPlayer();
    // The hero recomputes its bag capacity (after a backpack was granted); nothing without a hero.
    static void UpdatedPlayerBagValue();
    // The developer console's switch: levels, pick-ups and views drop their outline strokes when they start.
    static bool RemoveObjectStrokes();
    static void SetRemoveObjectStrokes(bool value);

    // The name of the scene the location's object belongs to.
    std::string LevelName() const;
    // The storage the island's workers fill.
    const std::string& CommonStorageName() const { return _commonStorageName; }
    bool IsHUB() const { return LevelName() == "Hub"; }
    // The level is the settings' raid hub; false without settings.
    bool IsRaidHub() const;
    bool IsDistantIsland() const { return LevelName().find("DistantIsland") != std::string::npos; }
    bool IsBattleZone() const { return _battleZone; }
    bool IsBossZone() const { return _bossZone; }
    bool IsIntroScene() const { return _introScene; }
    // The level's golden-tool boosts, found when the level started; none in a level without them.
    ILevelToolBoosts* LevelToolBoosts() const;
    bool IsIsland() const { return _isIsland; }
    bool IsArena() const { return _isArena; }
    bool IsHome() const { return _home; }
    // Where the princess stands on "Level" once she escaped; may be none.
    Transform* PrincessSpawnPoint() const { return _princessSpawnPoint.Get(); }
    // The level's princess: placed by the designers (the home's) or made when the level starts on "Level"
    // once she escaped; none before.
    GameObject* Princess() const { return _princess.Get(); }
    void SetPrincess(GameObject* princess) { _princess.Reset(princess); }
    // The home's exit point, given by the home's room set while the home is loaded; none elsewhere.
    Transform* HomeExitPose() const { return _homeExitPose.Get(); }
    void SetHomeExitPose(Transform* pose) { _homeExitPose.Reset(pose); }
    bool HideTutorial() const { return _hideTutorial; }
    float PlayerCameraDistance() const { return _playerCameraDistance; }
    float BoatCameraDistance() const { return _boatCameraDistance; }
    Color BackgroundColor() const { return _backgroundColor; }
    PlayerCharacter* GetPlayerCharacter() const { return _playerCharacter.Get(); }
    PlayerCharacterSpawnPoint* GetPlayerCharacterSpawnPoint() const {
        return _playerCharacterSpawnPoint.Get();
    }
    Transform* Anchor() const { return _anchor.Get(); }
    Transform* TryGetArrivalPoint() const;
    // The active zones under the location, found on the first call and kept.
    const std::vector<Ref<scene::Zone>>& Zones();

    // The save's position for this level given the spawn point (the spawn point's when it is fixed or
    // nothing is stored, which is then stored); the spawn point's own position without a save. Write
    // stores it in the save.
    Vector3 StoredPlayerCurrentPosition() const;
    void SetStoredPlayerCurrentPosition(Vector3 position);
    // The hero's position once it exists, else the stored one.
    Vector3 RealPlayerCurrentPosition() const;

    // Rebuilds every surface of the level, agents switched off meanwhile.
    void RebuildNavMesh();
    void BuildNavMesh(NavMeshSurface& surface);
    // Every renderer under the location, inactive ones too, loses its outline stroke.
    void DoRemoveObjectStrokes();
    // One of the level's music names at random (the battle-zone lists in battle zones).
    void StartLevelMusic();
    void StartCombatMusic();
    const std::vector<std::string>& GetMusic();

    // ---- enemies ----
    // The full enemy content package is on the device (asked for on creation in levels that are not
    // arenas); spawn points replace enemies that are not local while it is not.
    bool HasFullEnemySet() const { return _hasFullEnemySet; }
    // The enemy set the arena's rooms draw from: the settings' default until the level's own set could be
    // had (arenas only, with the enemy package); null without settings.
    const settings::ArenaEmemySet* GetArenaEnemySet() const { return _arenaEnemySet; }
    // Downloads the full enemy content package (the content key of the Ant enemy) in the background;
    // true when it is on the device. False without a content service.
    static Task<bool> TryDownloadEnemyPackage();

    // ---- the dungeon's bookkeeping ----
    // The enemy spawn points of the scene's cave enemy set, counted on the first call and kept; 0 without
    // one.
    int TotalEnemies();
    // In an arena: the room generator's boss not yet killed; elsewhere the cave enemy set's answer; false
    // without either.
    bool IsBossAlive();
    // The cave's kept state (its enemy set); null in levels without one.
    ICaveState* CaveState() const;
    // The arena's loot log (a component of the location's scene); null without one.
    ILootLogger* LootLogger() const;
    // Whole seconds of game time since the dungeon bookkeeping started.
    int SecondsInTheCave() const;
    int EnemiesKilled() const { return _enemiesKilled; }
    int HealthPotionUsed() const { return _healthPotionUsed; }
    int RevivesUsed() const { return _revivesUsed; }
    // Set by the cave room trigger while a raid boss fight is on.
    bool IsOngoingRaidBossFight() const { return _isOngoingRaidBossFight; }
    void SetIsOngoingRaidBossFight(bool value) { _isOngoingRaidBossFight = value; }
    // The raid analytics context of this visit: the whole visit's potions and revives without a boss name,
    // the boss fight's with one.
    std::string GetRaidDangeonContext(const std::string& bossName) const;

    // Whether a healing fountain was used on this visit of the level: later ones may ask for an ad.
    bool HealingFountainUsed() const { return _healingFountainUsed; }
    void SetHealingFountainUsed(bool used) { _healingFountainUsed = used; }
    // Raised once the start routine has spawned the hero and set up the level.
    Event<> WasLoaded;
    Event<> PlayerCharacterRevived;

    // Designer data for a location built in code (before it first wakes).
    void SetSpawnPoint(session::PlayerCharacterSpawnPoint* point) { _playerCharacterSpawnPoint.Reset(point); }
    void SetNavMeshSurfaces(std::vector<NavMeshSurface*> surfaces);
    void SetIntroScene(bool value) { _introScene = value; }
    void SetBattleZone(bool value) { _battleZone = value; }
    void SetIsArena(bool value) { _isArena = value; }
    void SetLocationMusic(LocationMusic* music) { _locationMusic.Reset(music); }
    // Where the running game events are found, asked each time; none: the game manager's. The level
    // listens to the new source at once.
    using GameEventsSource = std::function<ui::IGameEventsState*()>;
    void SetGameEventsSource(GameEventsSource source);
    void SetMusic(std::vector<std::string> music) { _music = std::move(music); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // A game event started: its own music plays at once, outside battle zones.
    void OnGameEventStarted();
    ui::IGameEventsState* GameEvents() const;
    void ListenToGameEvents();
    // Credits the island workers' output for the time the island was away.
    void DoResourceCollectorWork();
    Routine StartLevel();
    void PlayRandom(const std::vector<std::string>& names);
    void RepairPortalStones();
    static Task<void> CaveEnemySetTask(Ref<Location> location);
    static Task<void> ArenaEnemySetTask(Ref<Location> location);
    void OnPlayerStorageUpdated(settings::ResourceType type, int value, int previous);
    void StartDungeonBookkeeping();
    void OnPlayerCharacterKilled();
    void OnPlayerCharacterRevived();
    void EndDungeonVisit();
    // The first component of the location's scene that implements T; null when none does.
    template <class T>
    T* FindInScene() const;

    std::vector<Ref<NavMeshSurface>> _navMeshSurfaces;
    std::optional<std::vector<Ref<scene::Zone>>> _zones;
    Ref<session::PlayerCharacterSpawnPoint> _playerCharacterSpawnPoint;
    Ref<Transform> _princessSpawnPoint;
    Ref<GameObject> _princess;
    Ref<Transform> _homeExitPose;
    Ref<Component> _levelToolBoosts;
    Ref<Transform> _anchor;
    bool _battleZone = false;
    bool _bossZone = false;
    bool _introScene = false;
    bool _healingFountainUsed = false;
    bool _isIsland = false;
    bool _isArena = false;
    bool _home = false;
    float _playerCameraDistance = 24;
    float _boatCameraDistance = 30;
    Color _backgroundColor = kDefaultBackgroundColor;
    bool _hideTutorial = false;
    std::vector<std::string> _music;
    std::vector<std::string> _dangeonMusic;
    std::vector<std::string> _raidDangeonMusic;
    std::string _combatMusic;
    std::string _raidCombatMusic;
    std::string _commonStorageName;
    // The upgrade that sizes the common storage; PlayerPower (the unset value) keeps workers' output out of
    // it.
    settings::UpgradeType _commonStorageUpgradeType = settings::UpgradeType::PlayerPower;
    Ref<LocationMusic> _locationMusic;

    std::vector<std::string> _actualMusic;
    bool _actualMusicBuilt = false;
    Ref<PlayerCharacter> _playerCharacter;
    EventConnection _autoSaveStarted;

    const settings::ArenaEmemySet* _arenaEnemySet = nullptr;
    bool _hasFullEnemySet = false;

    std::weak_ptr<storage::SaveStorageMembers> _playerStorageSave;
    SubscriptionId _playerStorageUpdated{};
    GameEventsSource _gameEventsSource;
    EventConnection _eventStartedConnection;
    std::optional<int> _totalEnemies;
    int _enemiesKilled = 0;
    bool _isBossKilled = false;
    bool _restoredItemsTracked = false;
    int _healthPotionUsed = 0;
    int _revivesUsed = 0;
    int _healthPotionUsedForRaidBoss = 0;
    int _revivesUsedForRaidBoss = 0;
    bool _isOngoingRaidBossFight = false;
    double _caveStartTime = 0;
    // The visit's start was reported; only such a visit reports its end.
    bool _dungeonStarted = false;
    bool _isDungeonEndHandled = false;
    EventConnection _lostItemsRestored;
    EventConnection _enemyKilled;
    EventConnection _bossKilled;
    EventConnection _playerKilled;
    EventConnection _playerRevived;
    std::optional<std::vector<std::string>> _questPriority;
    EventConnection _questSequenceCompleted;
    EventConnection _prepareTutorialComplete;

public:
    WF_SERIALIZABLE(Location, WF_FIELD(_navMeshSurfaces), WF_FIELD(_playerCharacterSpawnPoint),
                    WF_FIELD(_princessSpawnPoint), WF_FIELD(_princess), WF_FIELD(_anchor),
                    WF_FIELD(_battleZone), WF_FIELD(_bossZone), WF_FIELD(_introScene), WF_FIELD(_isIsland),
                    WF_FIELD(_isArena), WF_FIELD(_home), WF_FIELD(_playerCameraDistance),
                    WF_FIELD(_boatCameraDistance), WF_FIELD(_backgroundColor), WF_FIELD(_hideTutorial),
                    WF_FIELD(_music), WF_FIELD(_dangeonMusic), WF_FIELD(_raidDangeonMusic),
                    WF_FIELD(_combatMusic), WF_FIELD(_raidCombatMusic), WF_FIELD(_commonStorageName),
                    WF_FIELD(_commonStorageUpgradeType, ser::EnumAsName()), WF_FIELD(_locationMusic))
};

}  // namespace wf::session
