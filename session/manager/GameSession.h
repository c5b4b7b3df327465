#pragma once
// The object of one play session: a copy of the built-in template "LevelCanvas" (the level's HUD canvas
// with its companions) made by the game manager before a level scene loads and moved into that scene
// once it has loaded, so it goes with the level. It holds the parameters of the load, the running state
// (from the player's first joystick move until the level stops), the enemy level index the level's
// enemies read, the level-start action queue, the resource counters and the analytics batching of the
// player's carried resources and currencies. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/TimeSpan.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "session/analytics/SessionResourceAnalytics.h"
#include "session/dailyproducts/IIslandRequirements.h"
#include "session/hud/ArenaWaveCounter.h"
#include "session/hud/IHudHints.h"
#include "session/hud/LevelResourceCountersHandler.h"
#include "session/hud/SeasonPassButtonShowingAction.h"
#include "session/manager/IAvailableQuests.h"
#include "session/manager/IBackpackResourcesScreen.h"
#include "session/manager/IHeroScreen.h"
#include "session/manager/IMysteryMapScreen.h"
#include "session/manager/ITaskCard.h"
#include "session/manager/TaskCardData.h"
#include "session/scheduler/GameSessionActionScheduler.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"
#include "storage/save/StoreRecords.h"
#include "ui/badges/ButtonWithBadge.h"
#include "ui/buttons/NimboButton.h"
#include "ui/scheduler/ElementsActionScheduler.h"
#include "ui/splash/SplashTransition.h"

namespace wf::settings {
class BattlePassSet;
class FarmPassSet;
class LevelCanvasSettings;
}  // namespace wf::settings

namespace wf::storage {
class BattlePassSeason;
class FarmPassSeason;
class GameSaveData;
}  // namespace wf::storage

namespace wf::ui {
class BundleOfferButtonModule;
class IGameEventButton;
class CanvasElementShowingAction;
class ElementActionBase;
class OfferButtonModule;
class SeasonPassButton;
}  // namespace wf::ui

namespace wf::session {

class SessionOffers;
class SessionStoragePlaySession;

class GameSession : public app::Singleton<GameSession> {
public:
    // The built-in resource the session is copied from.
    static constexpr const char* kResourceName = "LevelCanvas";
    static constexpr const char* UnknownPlacement = SessionResourceAnalytics::UnknownPlacement;
    static constexpr const char* kPlayerStorage = "PlayerStorage";
    // The level whose first joystick press the analytics count.
    static constexpr const char* kIntroJoystickLevel = "Intro_1_IslandCastle_Short";
    // Map parts are traded in for a whole map by sets of this many.
    static constexpr int MapPartsPerMap = 5;
    // The quest card pops this long after the mission card (seconds).
    static constexpr float kQuestCardShowDelay = 0.15f;
    // How long each HUD button's pop-in holds the HUD element queue when the HUD is shown (seconds).
    static constexpr float kHudButtonShowDuration = 0.15f;
    // How far the HUD's buttons move up above an active banner ad.
    static constexpr float kBannerHeight = 150;
    // The HUD element queue's orders: lower pops in first.
    static constexpr int kInventoryButtonOrder = 1;
    static constexpr int kHeroButtonOrder = 1;
    static constexpr int kStoreButtonOrder = 2;
    static constexpr int kFarmPassButtonOrder = 3;
    static constexpr int kSeasonPassButtonOrder = 4;
    static constexpr int kGemsOfferButtonOrder = 6;
    // The pass buttons fade in over this long once their season is known (seconds).
    static constexpr float kPassButtonFadeTime = 0.2f;
    // The hero button's hint waits this long before it closes the store and chest offer screens (seconds).
    static constexpr float kHeroHintScreensCloseDelay = 0.5f;
    // The hint's tapping hand sits this far below the hero button (HUD units).
    static constexpr float kHeroHintOffset = 40.0f;
    // The home shortcut pops in and out over this long, and stays this long in between (seconds).
    static constexpr float kHomeShortcutFadeTime = 0.2f;
    static constexpr float kHomeShortcutShowTime = 1.0f;
    static constexpr const char* kStoreButtonSource = "iap_store_button";
    using BattlePassAction =
        SeasonPassButtonShowingAction<storage::BattlePassSeason, settings::BattlePassSet>;
    using FarmPassAction = SeasonPassButtonShowingAction<storage::FarmPassSeason, settings::FarmPassSet>;

    // What every level load carries (copied by value).
    struct Parameters {
        settings::EnemyLevelMode EnemyLevelMode = settings::EnemyLevelMode::Default;
        // The splash of a reload.
        ui::SplashTransition::ViewStyle TransitionStyle = ui::SplashTransition::ViewStyle::Normal;
        // Load the base level "Level" instead when the requested level is not downloaded yet.
        bool GoToLevelIfNotDownloaded = false;

        friend bool operator==(const Parameters&, const Parameters&) = default;
    };
    using LevelLoadedHandler = std::function<void(const Parameters&)>;

    GameSession();
    ~GameSession() override;

    // A new copy of the built-in template at the root of the active scene. A missing or malformed
    // template, or one without a GameSession, is logged and gives null (a stray copy is destroyed).
    static GameSession* Create();

    // Called once by the game manager after the level scene loaded and the session was moved into it.
    void OnLevelLoaded(const Parameters& parameters);
    // The handler is called at once with the stored parameters when the level has loaded, else once
    // when it loads. An empty handler is ignored.
    void SubscribeLevelLoaded(LevelLoadedHandler handler);
    bool IsLevelLoaded() const { return _levelLoaded; }

    // Called once per level on the player's first joystick move.
    void RunLevel();
    // Clears the running state without any event and fades the HUD out.
    void StopLevel();
    bool IsRunning() const { return _isRunning; }
    // Raised once, when the session starts running.
    Event<> OnRunning;

    const Parameters& SessionParameters() const { return _sessionParameters; }
    void SetSessionParameters(const Parameters& parameters) { _sessionParameters = parameters; }

    // The level of the enemies of this level: the player's level minus 1. Computed on first read and at
    // every level load.
    int EnemyLevelIndex();

    // ---- the level-start action queue ----
    void AddAction(GameSessionActionScheduler::ActionPtr action);
    bool HasGameSessionActions() const;
    void LogActions() const;
    GameSessionActionScheduler* ActionScheduler() const { return _gameSessionActionScheduler.Get(); }

    // ---- the task cards ----
    // The missions layer installs the HUD's cards; the session forwards the mission's calls to the
    // mission card and raises MissionCompleted on its claim. Without an installed card the calls do
    // nothing. When the level starts running the cards pop, the quest card 0.15 s after the mission card.
    void SetMissionCard(ITaskCard* card);
    void SetQuestCard(ITaskCard* card);
    ITaskCard* MissionCard() const { return _missionCard; }
    ITaskCard* QuestCard() const { return _questCard; }
    void InitializeTaskCard(const TaskCardData& taskCardData);
    void UpdateTaskCardValue(int value);
    void UpdateQuestCardValue(int value);
    void InitializeQuestCard(const TaskCardData& data);
    void MakeQuestCardPerformed(float performDelay);
    // The card shows its reward after the delay (seconds).
    void MakeTaskCardPerformed(float performDelay);
    void HideTaskCard();
    // The mission task card shown after the delay (seconds).
    void ShowTaskCard(float delay);
    // The quest card hides after 0.15 s; the session calls it itself once the save has no current quest.
    void HideQuestCard();
    // Highlights the quest card (it pulses with the tapping hand on it); nothing without one.
    void FocusOnQuestCard();
    // The quest card's tutorial, as TryShowTaskCardTutorial of the mission card.
    void TryShowQuestCardTutorial(float& delay, float shift);
    // The claim of the mission card's reward (the player's tap on its claim button).
    void ClaimTaskCardReward();
    const std::optional<TaskCardData>& TaskCard() const;
    bool IsTaskCardPerformed() const { return _missionCard && _missionCard->IsPerformed(); }
    // Mission-start hooks.
    void OnTutorialStarted(const std::string& missionId);

    // ---- the available-quests hint ----
    // The side quests' side of the hint: a component implementing IAvailableQuests (none: no hint).
    void SetAvailableQuests(Component* quests) { _availableQuests.Reset(quests); }
    // With quests on: at a mission start, once per save, on "Level" while the princess takes part in the
    // quests and stands in the level, the camera tours the waiting givers; when the level starts running,
    // it does so when the level has no mission left and the player has no quest.
    void TryShowFirstQuestTutorial(bool onMissionStart);
    static constexpr const char* kFirstQuestGiver = "Princess";
    // The claim of the mission card's reward.
    Event<> MissionCompleted;
    // The claim of the quest card's reward.
    Event<> QuestCompleted;

    // ---- the canvas ----
    // Enables or disables the canvas and its scaler (the mine mini-game hides the session this way).
    void SetCanvasVisible(bool visible);
    // While a full-screen popup covers the game (true) nothing behind it is drawn: the gameplay camera,
    // the HUD manager's canvas and the session's canvas are off. False turns them on again and sets the
    // time scale back to 1.
    void OptimizeRenderingForFullscreenPopup(bool value);
    // The popup started closing: the optimisation is switched off when a session exists.
    static void StopOptimizeRenderingForFullscreenPopup();
    // Recomputes the layout under the transform root at once (after the resource counters rebuilt).
    void ForceRecalculateTransforms();
    void ShowArenaTimer(bool show);
    void UpdateArenaTimer(TimeSpan timeLeft);
    // The HUD's counter of an arena room's waves; none on a HUD without one.
    ArenaWaveCounter* GetArenaWaveCounter() const { return _arenaWaveCounter.Get(); }
    void SetArenaWaveCounter(ArenaWaveCounter* counter) { _arenaWaveCounter.Reset(counter); }
    LevelResourceCountersHandler* LevelResourceCounters() const {
        return _levelResourceCountersHandler.Get();
    }

    // ---- the HUD buttons ----
    // The hero button pops in once the first equipped item was collected (true when it was switched on
    // now); the store button once the store is open to the player and purchases are possible.
    bool UpdateHeroButton(float actionDuration);
    bool UpdateStoreButton(float actionDuration);
    // The pass buttons queue a step that waits for the save's active season (true when one was queued).
    bool UpdateSeasonPassButton(float actionDuration);
    bool UpdateFarmPassButton(float actionDuration);
    void ShowSeasonPassButton(storage::BattlePassSeason* season, const settings::BattlePassSet* settings);
    // The pass button's picture follows the season (its tiers bought).
    void UpdateSeasonPassButtonView(storage::BattlePassSeason* season);
    // Places the remote offer buttons after the free-or-paid button, their pop-ins `shift` apart.
    void UpdateRemoteOfferButtons(float shift);
    void HideSeasonPassButton();
    void SetSeasonPassBadge(bool active);
    void ShowFarmPassButton(storage::FarmPassSeason* season, const settings::FarmPassSet* set);
    // The farm-pass badge's state: a reward of the season to claim, or a pass mission of interest.
    static bool IsContainsSomethingNew(const storage::FarmPassSeason& season,
                                       const settings::FarmPassSet& set);
    void HideFarmPassButton();
    // Refreshes the free-or-paid offer button while the device is online (true when the save was asked).
    bool UpdateFreePaidOfferButton(float actionDuration);
    void ShowFreePaidOfferButton();
    void HideFreePaidOfferButton();
    ui::ElementsActionScheduler* ElementsActionScheduler() const;
    // The tutorial's hints on the HUD (installed by the tutorial's layer; none shows nothing).
    void SetHudHints(IHudHints* hints) { _hudHints = hints; }
    // The screen a new map piece opens, 1 s after it came (given by the screens' layer; none opens nothing).
    void SetMysteryMapScreen(std::shared_ptr<IMysteryMapScreen> screen) {
        _mysteryMapScreen = std::move(screen);
    }
    static constexpr float kMysteryMapScreenDelay = 1.0f;

    // ---- screens opened from the HUD ----
    // The hero screen the hero button opens, for the process (the screens' layer installs it; null: none).
    static void SetHeroScreen(std::shared_ptr<IHeroScreen> screen);
    // The inventory button's carried resources screen (installed by the screens' layer; none opens nothing).
    static void SetBackpackResourcesScreen(std::shared_ptr<IBackpackResourcesScreen> screen);
    // The hero button: its gamepad binding is off while the hero screen it opens is up.
    void ShowHero();
    // Opens the hero screen (with the backpacks collection when the backpack settings enable it). While it
    // covers the game nothing behind it is drawn; once it has closed, the save's new-item marks are
    // cleared and `closed` runs. Without an installed screen, it is logged and `closed` runs at once.
    void ShowHeroAction(std::function<void()> closed);
    // The store button: the store with source "iap_store_button", opened by the player.
    void ShowStore();
    // With forceHide an open store closes first; every hint hides; then, while purchases are enabled, the
    // rewarded daily product is refreshed when due and the store opens. The game is paused (time scale 0)
    // from its opening until it starts closing.
    void ShowStore(const std::string& source, storage::ActionInitiator initiator, const std::string& snapTo,
                   bool forceHide);
    // The season and farm pass buttons open their screens at once, past the level-start queue.
    void OnSeasonPassButtonClick();
    void OnFarmPassButtonClick();
    // A home item collected: the home shortcut pops in, stays a second and pops out (not restarted while
    // it shows).
    void OnNewHomeItemCountChange(bool addNew);

    // ---- session offers and the daily store products ----
    SessionOffers& Offers() { return *_offers; }
    // What the level's island still needs (the missions layer hands it in; none: no daily products).
    void SetIslandRequirements(std::shared_ptr<IIslandRequirements> island) {
        _islandRequirements = std::move(island);
    }
    void UpdateStoreScreenDailyProducts(const std::string& missionId);
    // Called by the game manager after each watched interstitial.
    void ShowNoAdsScreen(int impressionsCount);
    // The HUD's canvas groups, faded together (for watchers).
    std::vector<CanvasGroup*> CanvasGroups() const;
    // The HUD's buttons the template gives: inventory, hero, store, leaderboard, free-or-paid offer,
    // season pass and farm pass, those present in that order (for watchers).
    std::vector<ui::NimboButton*> HudButtons() const;
    // The hero button's canvas group and its layout rectangle (what a mission about equipment points the
    // camera's focus at); null when the HUD has none.
    CanvasGroup* HeroButtonCanvas() const;
    RectTransform* HeroButtonRect() const;
    // The ability attack button's canvas group and its rectangle (what the mission about the ability
    // points the camera's focus at); null when the HUD has none.
    CanvasGroup* AbilityAttackButtonCanvas() const { return _abilityAttackButtonCanvas.Get(); }
    RectTransform* AbilityAttackButtonRect() const;
    // Raised after every ability the HUD's ability button fired, with its type.
    Event<settings::AbilityAttackType> AbilityAttackUsed;

    // ---- analytics batching of the player's resources and currencies ----
    SessionResourceAnalytics& ResourceAnalytics() { return _analytics; }

    // Plain values with no reader in the game.
    int Reward = 0;
    int RewardMultiplier = 0;

    // Every HUD canvas group to that alpha, faded over `time` seconds when above 0, else at once;
    // interactable exactly when the alpha is above 0.
    void SetCanvasGroupsAlpha(float alpha);
    void SetCanvasGroupsAlpha(float alpha, float time);
    // Designer data for a session built in code (before the object first wakes).
    void Setup(Canvas* canvas, CanvasScaler* canvasScaler, RectTransform* transformRoot,
               std::vector<CanvasGroup*> canvasGroups, Text* caveTimer, GameSessionActionScheduler* scheduler,
               LevelResourceCountersHandler* counters);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Reactions to a change of the player's carried resources ("PlayerStorage").
    void OnResourceUpdated(settings::ResourceType type, int amount, int previousValue,
                           const std::string& placement);
    void MarkFirstMysteryIslandOpened();
    void AddToOfferBlockers(settings::ResourceType type, int growth);
    void MarkMonumentUpgradesAvailable(settings::ResourceType fossil, int previousValue);
    void SetIsRunning(bool value);
    // Starts the download of every designer content trigger whose mission is completed.
    void DownloadContentIfRequired();
    int ComputeEnemyLevelIndex() const;
    Routine AnalyticsSending();

    Ref<Canvas> _canvas;
    Ref<CanvasScaler> _canvasScaler;
    Ref<RectTransform> _transformRoot;
    Ref<RectTransform> _buttonsRoot;
    Ref<RectTransform> _battleButtonsRoot;
    std::vector<Ref<CanvasGroup>> _canvasGroups;
    Ref<Text> _caveTimer;
    Ref<ArenaWaveCounter> _arenaWaveCounter;
    Ref<LevelResourceCountersHandler> _levelResourceCountersHandler;
    Ref<GameSessionActionScheduler> _gameSessionActionScheduler;
    // The level HUD's IWaterWorkerTimers, found when the level has loaded; none on a level without one.
    Ref<Component> _waterWorkerTimerController;
    Ref<RectTransform> _taskCardsRoot;
    Ref<Component> _availableQuests;
    Ref<ui::ElementsActionScheduler> _elementsActionScheduler;
    Ref<ui::NimboButton> _inventoryButton;
    Ref<ui::NimboButton> _heroButton;
    Ref<CanvasGroup> _abilityAttackButtonCanvas;
    Ref<ui::NimboButton> _storeButton;
    Ref<ui::NimboButton> _leaderboardButton;
    Ref<ui::NimboButton> _freePaidButton;
    Ref<ui::NimboButton> _seasonPassButton;
    Ref<ui::SeasonPassButton> _seasonPassButtonView;
    Ref<ui::NimboButton> _farmPassButton;
    Ref<ui::ButtonWithBadgeExtended> _farmPassButtonView;
    EventConnection _farmPassBadge;
    Ref<ui::OfferButtonModule> _gemsOfferButton;
    Ref<ui::BundleOfferButtonModule> _bundleOfferButton;
    Ref<CanvasGroup> _homeFakeButton;
    Ref<GameObject> _homeEditorButton;
    Ref<GameObject> _wardrobeButton;
    // The object carrying the HUD's game-event button (ui::IGameEventButton).
    Ref<GameObject> _gameEventButton;

    std::shared_ptr<BattlePassAction> _battlePassAction;
    std::shared_ptr<FarmPassAction> _farmPassAction;
    std::shared_ptr<ui::ElementActionBase> _freePaidOfferButtonAction;
    IHudHints* _hudHints = nullptr;
    std::shared_ptr<IMysteryMapScreen> _mysteryMapScreen;
    Routine ShowMysteryMapScreen(bool mapCompleted);
    std::unique_ptr<SessionOffers> _offers;
    std::shared_ptr<IIslandRequirements> _islandRequirements;

    bool _isRunning = false;
    Parameters _sessionParameters;
    std::optional<int> _enemyLevelIndex;
    bool _levelLoaded = false;
    Event<const Parameters&> LevelLoaded;

    ITaskCard* _missionCard = nullptr;
    ITaskCard* _questCard = nullptr;
    EventConnection _missionCardConnection;
    EventConnection _questCardConnection;
    // Shows the HUD when the level starts running: its groups, then (outside intro scenes) the cards and
    // the HUD buttons whose features are open, one after another through the HUD element scheduler.
    void ShowUI();
    // Pops the installed cards; each one shown adds its pop time to the running delay.
    void ShowTaskCards(float& delay);
    // Switches the button on and queues its fade on the HUD element scheduler.
    void QueueButtonShow(ui::NimboButton& button, int order, float duration, float delay);
    // The level's HUD options (all off for a level without a record).
    settings::LevelCanvasSettings LevelOptions() const;
    ui::IGameEventButton* GameEventButton() const;
    // Binds the HUD buttons' clicks and hides the buttons until the session runs.
    void SetUpHudButtons();
    void SubscribeHud(storage::GameSaveData& save);
    void UnsubscribeHud();
    void ShowHeroButtonTutorial();
    void ShowInventory();
    void ShowLeaderboard();
    void ShowFreePaidOffer();
    EventConnection _inventoryItemConnection;
    EventConnection _storeAvailableConnection;
    EventConnection _gemsPurchaseConnection;
    EventConnection _missionCompletedConnection;
    SubscriptionId _freePaidCompletedSubscription = 0;
    bool _freePaidCompletedSubscribed = false;

    SessionResourceAnalytics _analytics;
    RoutineHandle _analyticsRoutine;
    // Installed for the save while this session's level is loaded.
    std::shared_ptr<SessionStoragePlaySession> _storagePlaySession;

    // The save whose events are subscribed while enabled (a cloud save may replace it).
    std::weak_ptr<storage::GameSaveData> _subscribedSave;
    SubscriptionId _resourceSubscription = 0;
    EventConnection _currencyConnection;
    EventConnection _tutorialConnection;
    // The intro level's first joystick press, reported once per installation.
    EventConnection _introJoystickConnection;
    EventConnection _currentQuestConnection;

public:
    WF_SERIALIZABLE(GameSession, WF_FIELD(_canvas), WF_FIELD(_canvasScaler), WF_FIELD(_transformRoot),
                    WF_FIELD(_buttonsRoot), WF_FIELD(_battleButtonsRoot), WF_FIELD(_canvasGroups),
                    WF_FIELD(_caveTimer), WF_FIELD(_arenaWaveCounter),
                    WF_FIELD(_levelResourceCountersHandler), WF_FIELD(_gameSessionActionScheduler),
                    WF_FIELD(_taskCardsRoot), WF_FIELD(_elementsActionScheduler), WF_FIELD(_inventoryButton),
                    WF_FIELD(_heroButton), WF_FIELD(_storeButton), WF_FIELD(_leaderboardButton),
                    WF_FIELD(_freePaidButton), WF_FIELD(_seasonPassButton), WF_FIELD(_seasonPassButtonView),
                    WF_FIELD(_farmPassButton), WF_FIELD(_farmPassButtonView), WF_FIELD(_gemsOfferButton),
                    WF_FIELD(_bundleOfferButton), WF_FIELD(_homeFakeButton), WF_FIELD(_homeEditorButton),
                    WF_FIELD(_wardrobeButton), WF_FIELD(_gameEventButton),
                    WF_FIELD(_abilityAttackButtonCanvas))
};

}  // namespace wf::session
