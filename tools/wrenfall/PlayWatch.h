#pragma once
// What a player of a play file would see happen, written to the console: the HUD joystick's reports
// (press, release, direction, swipe), where the hero stands at every whole second of the run once it
// was spawned, every harvest hit with the emitter's health and every drop, every hit between fighters
// with the health left, each death and each enemy's loot, each mission started and completed with the
// experience it gave, each story bubble (speaker, side, text) and the story screen's close, and where the
// hero ends with what its bag holds and the save's mission records.
// On the very first play it also says when the hero rises up and when it can walk again.
// Hooked into the frame loop only while a play runs.

#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/AbilityEffectWatch.h"
#include "tools/wrenfall/AgentPriorityWatch.h"
#include "tools/wrenfall/ArenaWatch.h"
#include "tools/wrenfall/BackpackOfferWatch.h"
#include "tools/wrenfall/BatchWatch.h"
#include "tools/wrenfall/BoatWatch.h"
#include "tools/wrenfall/BossFeedbackWatch.h"
#include "tools/wrenfall/BuildProgressWatch.h"
#include "tools/wrenfall/ConsoleWatch.h"
#include "tools/wrenfall/FatmanWatch.h"
#ifndef WF_NO_DEV_TOOLS
#include "tools/wrenfall/DebugPanelsWatch.h"
#endif
#include "tools/wrenfall/CameraWatch.h"
#include "tools/wrenfall/DungeonWatch.h"
#include "tools/wrenfall/EffectsWatch.h"
#include "tools/wrenfall/EmojiWatch.h"
#include "tools/wrenfall/EquipmentWatch.h"
#include "tools/wrenfall/EventLogWatch.h"
#include "tools/wrenfall/EventWatch.h"
#include "tools/wrenfall/FarmPassWatch.h"
#include "tools/wrenfall/FarmWatch.h"
#include "tools/wrenfall/FighterWatch.h"
#include "tools/wrenfall/FishingWatch.h"
#include "tools/wrenfall/FogWatch.h"
#include "tools/wrenfall/FreePaidWatch.h"
#include "tools/wrenfall/GemsMineWatch.h"
#include "tools/wrenfall/GrassWatch.h"
#include "tools/wrenfall/HeaderWatch.h"
#include "tools/wrenfall/HealthBarWatch.h"
#include "tools/wrenfall/HintWatch.h"
#include "tools/wrenfall/HomeWatch.h"
#include "tools/wrenfall/HubStoreWatch.h"
#include "tools/wrenfall/HudMotionWatch.h"
#include "tools/wrenfall/HudWatch.h"
#include "tools/wrenfall/IconPopupWatch.h"
#include "tools/wrenfall/InPlayWatch.h"
#include "tools/wrenfall/IntroWatch.h"
#include "tools/wrenfall/ItemSelectorWatch.h"
#include "tools/wrenfall/KrakenWatch.h"
#include "tools/wrenfall/LevelBarWatch.h"
#include "tools/wrenfall/ListenerWatch.h"
#include "tools/wrenfall/MailWatch.h"
#include "tools/wrenfall/MapDisplayWatch.h"
#include "tools/wrenfall/MergeScreenWatch.h"
#include "tools/wrenfall/PickupZoneWatch.h"
#include "tools/wrenfall/RaidShipWatch.h"
#include "tools/wrenfall/ScreenPartsWatch.h"
#include "tools/wrenfall/WorldLabelWatch.h"
#include "tools/wrenfall/ZoneLockWatch.h"
#ifndef WF_NO_DEV_TOOLS
#include "tools/wrenfall/MineEditorWatch.h"
#endif
#include "tools/wrenfall/MineWatch.h"
#include "tools/wrenfall/MissionWatch.h"
#include "tools/wrenfall/MusicWatch.h"
#include "tools/wrenfall/NoticeWatch.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/OffersWatch.h"
#include "tools/wrenfall/PackWatch.h"
#include "tools/wrenfall/PassWatch.h"
#include "tools/wrenfall/PetWatch.h"
#include "tools/wrenfall/PopupWatch.h"
#include "tools/wrenfall/PortalWatch.h"
#include "tools/wrenfall/ProductionWatch.h"
#include "tools/wrenfall/ProgressionWatch.h"
#include "tools/wrenfall/QuestWatch.h"
#include "tools/wrenfall/RaidHubWatch.h"
#include "tools/wrenfall/ReceiverWatch.h"
#include "tools/wrenfall/RemoteOfferWatch.h"
#include "tools/wrenfall/ResearchWatch.h"
#include "tools/wrenfall/ResourceOfferWatch.h"
#include "tools/wrenfall/RespawnWatch.h"
#include "tools/wrenfall/ScreenWatch.h"
#include "tools/wrenfall/ShellWatch.h"
#include "tools/wrenfall/SkinWatch.h"
#include "tools/wrenfall/SphereRebornWatch.h"
#include "tools/wrenfall/StepWatch.h"
#include "tools/wrenfall/StorageViewWatch.h"
#include "tools/wrenfall/StoreScreenWatch.h"
#include "tools/wrenfall/StoreWatch.h"
#include "tools/wrenfall/StoryWatch.h"
#include "tools/wrenfall/TaskCardsWatch.h"
#include "tools/wrenfall/TipWatch.h"
#include "tools/wrenfall/TradePortWatch.h"
#include "tools/wrenfall/TradeWatch.h"
#include "tools/wrenfall/TraderWatch.h"
#include "tools/wrenfall/TutorialWatch.h"
#include "tools/wrenfall/VersionWatch.h"
#include "tools/wrenfall/VisitorWatch.h"
#include "tools/wrenfall/WorkerTypeWatch.h"
#include "tools/wrenfall/WorldControlWatch.h"
#include "tools/wrenfall/WorldOfferWatch.h"
#include "tools/wrenfall/ZoneWatch.h"

namespace wf::session {
class Joystick;
}

namespace wf::tools {

// A world position as the watchers print it: "(x, y, z)" in hundredths.
std::string Place(Vector3 p);

class PlayWatch {
public:
    // Looks for a new joystick after each input phase (a reload makes a new one).
    void Start();
    void Stop();
    // The HUD watcher reports in detail (the play watches "hud").
    void SetHudDetails(bool detailed) { _hud.SetDetailed(detailed); }
    // The HUD's small effects are reported (the play watches "effects").
    void SetEffects(bool watched) {
        _effects.SetEnabled(watched);
        _motion.SetEnabled(watched);
        _worldLabels.SetEnabled(watched);
        _screenParts.SetEnabled(watched);
    }
    // The hero's footsteps are reported (the play watches "steps").
    void SetSteps(bool watched) { _steps.SetEnabled(watched); }
    void SetCamera(bool watched) { _camera.SetEnabled(watched); }
    // Says where the hero stands when the play ends (or that the level has none).
    void Finish();
    ~PlayWatch() { Stop(); }
    // The store's purchase dialog, as the play's "purchase" steps answer it.
    IPlayPurchaseDialog& PurchaseDialog() { return _store; }
    // The sites of the farm plots the run has seen, for the summary of what the player has.
    const std::set<std::string>& FarmPlotSites() const { return _farms.PlotSites(); }

private:
    void Watch();
    void WatchHero();
    void WatchCameraBound(const Vector3& hero);
    void WatchEmitters(const FrameObjects& appeared);
    void WatchThrownPickups(const FrameObjects& appeared);

    int _hook = 0;
    // The objects that appeared since the last frame; the watchers that start, or that follow the level
    // only while its hero exists and start again after it was gone, look at every active object once.
    ObjectFeed _feed;
    // The components of the loaded scenes, walked once for all the watchers that follow some kinds of them.
    SceneComponents _sceneComponents;
    bool _started = false;
    bool _heroFollowed = false;
    Ref<session::Joystick> _joystick;
    std::vector<EventConnection> _connections;
    // The emitters followed, and their subscriptions (a reload makes new ones).
    std::vector<Ref<Object>> _emitters;
    std::vector<EventConnection> _emitterConnections;
    // The pick-ups that pop up or are thrown as they appear, from where they appeared until they are ready.
    struct Thrown {
        Ref<Object> pickup;
        Vector3 from;
    };
    std::vector<Thrown> _thrown;
    MissionWatch _missions;
    ConsoleWatch _console;
    EventLogWatch _eventLog;
    EventWatch _events;
    PassWatch _passes;
    FarmPassWatch _farmPass;
    ReceiverWatch _receivers;
    ProductionWatch _production;
    PopupWatch _popups;
    BuildProgressWatch _buildProgress;
    MusicWatch _music;
    HeaderWatch _header;
    RespawnWatch _respawn;
    StorageViewWatch _storageViews;
    FarmWatch _farms;
    FighterWatch _fighters;
    PackWatch _packs;
    AbilityEffectWatch _abilityEffects;
    BossFeedbackWatch _bossFeedbacks;
    FatmanWatch _fatmen;
    AgentPriorityWatch _agentPriorities;
    RaidShipWatch _raidShips;
    VisitorWatch _visitors;
    TutorialWatch _tutorial;
    StoryWatch _story;
    ScreenWatch _screens;
    InPlayWatch _inPlay;
    ProgressionWatch _progression;
    WorldControlWatch _worldControls;
    ZoneWatch _zones;
    WorkerTypeWatch _workerTypes;
    GemsMineWatch _gemsMine;
    LevelBarWatch _levelBars;
    TradePortWatch _tradePort;
    ResearchWatch _research;
    HubStoreWatch _hubStore;
    RaidHubWatch _raidHub;
    SphereRebornWatch _sphereReborn;
    ItemSelectorWatch _itemSelectors;
    DungeonWatch _dungeons;
    NoticeWatch _notices;
    HudWatch _hud;
    EffectsWatch _effects{_sceneComponents};
    HudMotionWatch _motion{_sceneComponents};
    WorldLabelWatch _worldLabels{_sceneComponents};
    ScreenPartsWatch _screenParts{_sceneComponents};
    StepWatch _steps;
    BatchWatch _batches;
    EmojiWatch _emojis;
    PickupZoneWatch _pickupZones;
    EquipmentWatch _equipment;
    FishingWatch _fishing;
    GrassWatch _grass;
    IconPopupWatch _iconPopups;
    ZoneLockWatch _zoneLocks;
    TipWatch _markers;
    HealthBarWatch _healthBars;
    BoatWatch _boats;
    QuestWatch _quests;
    ArenaWatch _arena;
    DungeonRoomWatch _dungeonRooms;
    TradeWatch _trade;
    PetWatch _pets;
    WorldOfferWatch _worldOffers;
    ResourceOfferWatch _resourceOffers;
    TraderWatch _traders;
    FogWatch _fog;
    CameraWatch _camera;
    KrakenWatch _kraken;
    HomeWatch _home;
    SkinWatch _skins;
    IntroWatch _intro;
    PortalWatch _portals;
    StoreWatch _store;
    StoreScreenWatch _storeScreens;
    FreePaidWatch _freePaid;
    HintWatch _hints;
    VersionWatch _version;
    OffersWatch _offers;
    RemoteOfferWatch _remoteOffers;
    MailWatch _mail;
    MineWatch _mine;
#ifndef WF_NO_DEV_TOOLS
    // The development tools, which a release build leaves out of the game.
    MineEditorWatch _mineEditor;
    DebugPanelsWatch _debugPanels;
#endif
    BackpackOfferWatch _backpackOffers;
    MapDisplayWatch _mapDisplays;
    ListenerWatch _listeners;
    TaskCardsWatch _taskCards;
    MergeScreenWatch _mergeScreen;
    ShellWatch _shell;
    // Whether the hero still waits for the first move to rise up, and whether it could walk, when last seen.
    bool _heroWaitsToRise = false;
    bool _heroCanWalk = true;
    // Whether the hero was rolling when last seen, and where the roll began.
    bool _heroRolling = false;
    Vector3 _rollStart{};
    // The next whole second of the run at which the hero's place is told.
    double _nextHeroReport = 0;
    // The hero whose revivals are told (a reload makes a new one), and the subscription.
    Ref<Object> _revivedHero;
    EventConnection _revivedConnection;
    // Whether the gameplay camera stood held at the edge of its bound, short of the hero, when last seen.
    bool _cameraHeld = false;
};

}  // namespace wf::tools
