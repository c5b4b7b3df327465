#pragma once
// The gameplay singleton that lives for the whole run: it performs the gameplay part of start-up once
// the application host has run every service layer, and loads, unloads, reloads, runs and stops the
// current level. A level is one scene fetched from remote content under the level id (the same string is
// the content key, its tag and the scene name) and loaded additively, plus one play session and one
// level factory set made before the load and moved into the scene after it, so unloading the scene
// ends both. The current level id is the save's CurrentLocation, so every level change is persisted at
// once. It also saves after purchases and counts watched interstitials for the no-ads offer.
//
// Start-up: the first scene carries a GameManager component; the start-up step awaits
// GameManager::Instance()->Init(token). Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/core/Singleton.h"
#include "content/service/IAddressableService.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "session/hud/GameHudManager.h"
#include "session/manager/GameSession.h"
#include "session/manager/IGameEventResources.h"
#include "session/manager/IMissionOffers.h"
#include "session/offers/IRemoteOffersHud.h"

namespace wf {
class Camera;
}

namespace wf::services {
class IAdsImpressionResult;
}

namespace wf::session {

class GameInputActions;
class IGameUpdateInfoScreen;
class GameManager;

// The wardrobe's controller as the game manager keeps it. The wardrobe sits above the session: its maker,
// installed by the composition root, builds the one controller during Init, which the game manager then
// keeps for the life of the process.
class IWardrobeControllerBase {
public:
    virtual ~IWardrobeControllerBase() = default;
};
class IWardrobeControllerMaker {
public:
    virtual ~IWardrobeControllerMaker() = default;
    virtual std::unique_ptr<IWardrobeControllerBase> Make() = 0;
};

// The game-events controller as the game manager keeps it: the events sit above the session, so the
// composition root hands the game manager a maker before Init, which builds the one controller after the
// wardrobe's and before the first level loads.
class IGameEventsControllerMaker {
public:
    virtual ~IGameEventsControllerMaker() = default;
    virtual std::unique_ptr<IGameEventResources> Make(GameManager& manager) = 0;
};

// The building-skins controller as the game manager keeps it: the building views sit above the session, so
// the composition root hands the game manager a maker before Init, which builds the one controller just
// before the game-events controller.
class IBuildingsViewControllerBase {
public:
    virtual ~IBuildingsViewControllerBase() = default;
};
class IBuildingsViewControllerMaker {
public:
    virtual ~IBuildingsViewControllerMaker() = default;
    virtual std::unique_ptr<IBuildingsViewControllerBase> Make(GameManager& manager) = 0;
};

// The store's part of the start-up. The subscription state, the store manager and the daily VIP gift sit
// above the session: the composition root hands the game manager the store before Init.
class IGameStore {
public:
    virtual ~IGameStore() = default;
    // First in Init: the subscription state is read, and polled from then on.
    virtual void InitSubscriptions() = 0;
    // Once the gameplay data is up: the store's mission locks, raid cooldowns and limited bundles.
    virtual void InitStoreManager() = 0;
    // After every level load: the store follows the loaded level's missions.
    virtual void OnLevelLoaded() = 0;
    // Once the first level has loaded: the daily VIP gift, when one is due.
    virtual void CheckDailyReward() = 0;
    // Raised when a subscription starts (true) or ends (false) during play.
    virtual Event<bool>& SubscriptionStateChanged() = 0;
    // The farm pass's badge flags: (has unclaimed rewards, has interesting missions).
    virtual Event<bool, bool>& FarmPassStateChanged() = 0;
    // Some farm-pass mission's reward waits to be taken now.
    virtual bool HaveInterestingFarmPassMissions() const = 0;
};

class GameManager : public app::Singleton<GameManager> {
public:
    // The base island: the fallback of every load, assumed always loadable.
    static constexpr const char* BaseLevelName = "Level";
    static constexpr const char* StartingMoneyPlacement = "starting_money";
    // The preference counting watched interstitials (read by the no-ads offer).
    static constexpr const char* InterstitialImpressionsCountKey = "InterstitialImpressionsCount";
    // Game seconds between the two saves after a purchase.
    static constexpr float PurchaseSecondSaveDelay = 10.0f;
    // The special offers the development build's cheat marks as shown, in this order.
    static constexpr const char* kDebugOfferIds[] = {
        "coneoffer",      "fishsetoffer",    "oysteroffer",     "seaoffer",        "oceanoffer",
        "marineoffer",    "cornoffer",       "funnyfarmoffer",  "hunterpack",      "builderpack",
        "planterpack",    "stalagmiteoffer", "tastyoffer",      "shinyoffer",      "jewelryoffer",
        "juicyoffer",     "poisonousoffer",  "liquidoffer",     "cocoaoffer",      "roastedcoffeeoffer",
        "caneoffer",      "sugaroffer",      "sugarsyrupoffer", "avocadooffer",    "oliveoffer",
        "berryoffer",     "jamoffer",        "sunfloweroffer",  "tomatooffer",     "chipsoffer",
        "nailoffer",      "bananaoffer",     "bamboooffer",     "blackplankoffer", "copperoffer",
        "horseshoeoffer", "freshoffer",      "popcornoffer",    "anviloffer",      "candyoffer",
        "rubberoffer",    "sauceoffer",      "rosewoodoffer",   "paintoffer",      "inkoffer",
        "seedsoffer",     "seafoodoffer",    "mustardoffer",    "ketchupoffer",    "perfumeoffer",
        "paperoffer",     "cedaroffer",      "ratatouilleoffer"};

    static constexpr const char* kEmptyLevelNameMessage = "GameManager.CurrentLevelName is null or empty.";
    static constexpr const char* kSessionLostMessage = "Current GameSession is null.";

    // Start-up log lines around the steps of Init.
    static constexpr const char* kGameplayDataInitBegin = " > GameplayData.Instance.Initialize";
    static constexpr const char* kGameplayDataInitEnd = " < GameplayData.Instance.Initialize";
    static constexpr const char* kResetIslandPositionBegin =
        " > GameplayData.Instance.ResetCurrentIslandPosition";
    static constexpr const char* kResetIslandPositionEnd =
        " < GameplayData.Instance.ResetCurrentIslandPosition";
    static constexpr const char* kLoadLevelBegin = " > LoadLevelAsync";
    static constexpr const char* kLoadLevelEnd = " < LoadLevelAsync";

    using Parameters = GameSession::Parameters;

    // Recomputes the island's purchase-based progress before a level restart; the island's missions set
    // installs it. None installed: nothing is recomputed.
    static void SetPurchaseBasedProgressHook(std::function<void()> hook);
    // Opens the story screen a level load calls for, with the loaded level scene's name; the missions
    // install it. None installed: no story is shown.
    static void SetLevelStoryHook(std::function<void(const std::string& levelSceneName)> hook);

    // Null: no wardrobe controller is built.
    static void SetWardrobeControllerMaker(std::shared_ptr<IWardrobeControllerMaker> maker);

    GameManager();
    ~GameManager() override;

    // The one wardrobe controller, built during Init; null before, or without a maker.
    IWardrobeControllerBase* WardrobeController() const { return _wardrobeController.get(); }
    // Null: no game-events controller is built.
    void SetGameEventsControllerMaker(std::shared_ptr<IGameEventsControllerMaker> maker) {
        _gameEventsMaker = std::move(maker);
    }
    // Null: no building-skins controller is built.
    void SetBuildingsViewControllerMaker(std::shared_ptr<IBuildingsViewControllerMaker> maker) {
        _buildingsViewMaker = std::move(maker);
    }
    // The one building-skins controller, built during Init; null before, or without a maker.
    IBuildingsViewControllerBase* BuildingsViewController() const { return _buildingsView.get(); }
    // Null: the game starts without the store's state (no subscription, nothing locked).
    void SetGameStore(std::shared_ptr<IGameStore> store) { _store = std::move(store); }
    IGameStore* GameStore() const { return _store.get(); }
    // The one game-events controller, built during Init; null before, or without a maker.
    IGameEventResources* GameEventResources() const { return _gameEvents.get(); }
    // The missions' offers sync requests; null: none are made.
    void SetMissionOffers(std::shared_ptr<IMissionOffers> offers) { _missionOffers = std::move(offers); }
    // The update notice every level load queues (ShowGameUpdateInfoScreenAction); none without.
    void SetGameUpdateInfoScreen(std::shared_ptr<IGameUpdateInfoScreen> screen) {
        _gameUpdateInfoScreen = std::move(screen);
    }
    const std::shared_ptr<IGameUpdateInfoScreen>& GameUpdateInfoScreen() const {
        return _gameUpdateInfoScreen;
    }
    IMissionOffers* MissionOffers() const { return _missionOffers.get(); }
    void SetRemoteOffersHud(std::shared_ptr<IRemoteOffersHudFactory> factory) {
        _remoteOffersHud = std::move(factory);
    }
    IRemoteOffersHudFactory* RemoteOffersHud() const { return _remoteOffersHud.get(); }

    // The gameplay start-up, run once. A failing step ends it with that failure.
    Task<void> Init(CancellationToken cancellationToken);
    // The level Init loads first instead of the save's, for a launch straight into a level: it is set
    // after the start-up's return to the last island, which a save past the intro makes. Empty: the save's.
    void SetStartLevel(std::string level) { _startLevel = std::move(level); }

    // Makes a new session and loads the level named by CurrentLevelName (the base level instead when
    // it is not downloaded and the parameters ask so, or when its load fails).
    Task<void> LoadLevelAsync(Parameters parameters, CancellationToken cancellationToken);
    // Unloads the current level scene, which ends its session.
    Task<void> UnloadLevelAsync();
    // Splash (unless the style is None), stop, unload, load, splash off.
    Task<void> ReloadLevelAsync(Parameters parameters, CancellationToken cancellationToken);
    // Starts a reload with the process-wide token and returns at once; callback (may be empty) runs on
    // the main thread when it has ended, succeeded or not. A failure is logged, never thrown.
    void ReloadLevel(Parameters parameters, std::function<void()> callback = {});
    // What every level change calls once it has set CurrentLevelName: saves, then reloads in the style.
    void RestartLevel(Parameters parameters);
    // After a cloud save replaced the player state: rebuilds the derived state and restarts the level.
    void ReapplyGameSaveAndRestartLevel();

    void StopLevel();
    void RunLevel();
    // Puts the HUD's settings button into its settings mode.
    void SetSettingsButtonState();

    // The store's purchase-completed handler: a success saves at once and again 10 s of game time later.
    void OnAnyPurchaseComplete(bool succeeded);
    // The ads service's interstitial-completed handler: counts each watched interstitial.
    void OnInterstitialImpressionCompleted(const services::IAdsImpressionResult& result);

    // The game's input map: made, and fully enabled with the UI and Player maps, by Init (or here, for a
    // manager built in code); null before.
    GameInputActions* InputActions() const { return _inputActions.get(); }
    GameInputActions& CreateInputActions();

    // ---- state ----
    // The save's CurrentLocation (empty without a save); set stores only a different value.
    std::string CurrentLevelName() const;
    void SetCurrentLevelName(const std::string& value);
    GameSession* CurrentSession() const { return _currentSession.Get(); }
    bool IsLevelRunning() const;
    // Whether a level scene is loaded (its handle is held).
    bool HasLevelScene() const { return _levelSceneHandle.has_value(); }
    // The loaded level scene's name; empty when none.
    std::string LevelSceneName() const;

    // The designer's HUD, else the scene's game HUD manager.
    GameHudManager* HudManager() const;
    Camera* UiCamera() const;
    // True while the UI camera draws other layers than it did when the manager woke. Setting true draws
    // nothing (every canvas hidden); false restores the mask.
    bool HideUI() const;
    void SetHideUI(bool hide);

    // Raised after every completed level load.
    Event<> OnLevelLoaded;
    // Raised during a reload when the transition splash fully covers the screen (only with a splash).
    Event<> OnTransitSplashFullCover;

    // Run-time flags, never saved.
    bool IsGetRewardTutorialWasShown = false;
    bool IsMapIslandTutorialWasShown = false;

    // Designer data for a manager built in code.
    void SetHudManager(GameHudManager* hud) { _hudManager.Reset(hud); }

protected:
    void Awake() override;
    // Going to the background replaces the local reminders.
    void OnApplicationPause(bool paused) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Task<void> LoadLevelInternalAsync(Parameters parameters, CancellationToken cancellationToken);
    Routine OnAnyPurchaseCompleteRoutine();
    void AddDebugOffers();

    Ref<GameHudManager> _hudManager;
    std::optional<content::SceneHandle> _levelSceneHandle;
    std::optional<int> _uiCullingMask;
    Ref<GameSession> _currentSession;
    EventConnection _interstitialConnection;
    EventConnection _debugOffersConnection;
    std::unique_ptr<GameInputActions> _inputActions;
    std::unique_ptr<IWardrobeControllerBase> _wardrobeController;
    std::string _startLevel;
    std::shared_ptr<IGameEventsControllerMaker> _gameEventsMaker;
    std::shared_ptr<IMissionOffers> _missionOffers;
    std::shared_ptr<IGameUpdateInfoScreen> _gameUpdateInfoScreen;
    std::shared_ptr<IRemoteOffersHudFactory> _remoteOffersHud;
    std::shared_ptr<IBuildingsViewControllerMaker> _buildingsViewMaker;
    // Before the game events, which hold its building-skin rewards back until its content has loaded.
    std::unique_ptr<IBuildingsViewControllerBase> _buildingsView;
    // Last, so that it goes first: it leaves the manager's events it listens to.
    std::unique_ptr<IGameEventResources> _gameEvents;
    std::shared_ptr<IGameStore> _store;

public:
    WF_SERIALIZABLE(GameManager, WF_FIELD(_hudManager))
};

}  // namespace wf::session
