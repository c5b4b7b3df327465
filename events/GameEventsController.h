#pragma once
// The one object that decides, from the trusted clock, which game event runs for the player. It evaluates
// every designer event against the time, asks for the event's content ahead of its window, starts an event
// in its window once its lock mission is done and its content is ready, resets the daily drop counters,
// completes the event once its window has passed, and queues the start and ended screens on the level's
// session. It evaluates on construction, on every level load, mission completion and return from the
// background, and at the next boundary that falls within a day. World objects ask it which event
// resources to drop (session::IGameEventResources).
//
// It is a plain object on the main thread: what it needs of the game manager, the clock and the content
// service comes in through the small interfaces below, so the game's wiring (GameEventsWiring) and the
// tests each give their own.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/TimeSpan.h"
#include "engine/tween/Tween.h"
#include "events/GameEventStore.h"
#include "events/GameEventsViewLibrary.h"
#include "session/manager/IGameEventResources.h"
#include "session/scheduler/GameSessionAction.h"
#include "settings/GameEventsSettings.h"
#include "storage/save/GameEventRecords.h"

namespace wf::storage {
class GameSaveData;
}

namespace wf::events {

// The clocks and the network state the controller reads.
class IGameEventsClock {
public:
    virtual ~IGameEventsClock() = default;
    // The trusted UTC time; none when it cannot be told (the server gave no answer).
    virtual std::optional<DateTime> TrustedNow() = 0;
    // Seconds since the application started, unaffected by the game's time scale.
    virtual double RealtimeSinceStartup() = 0;
    virtual bool IsNetworkReachable() = 0;
};

// What the controller needs of the game manager and the current level session.
class IGameEventsHost {
public:
    virtual ~IGameEventsHost() = default;
    // The current level session exists and runs (the player's first move).
    virtual bool IsSessionRunning() = 0;
    // Queues the action on the current session's scheduler (dropped without a session).
    virtual void AddSessionAction(std::unique_ptr<session::GameSessionAction> action) = 0;
    // Calls `then` once `seconds` of real time have passed; pending calls end with the host.
    virtual void RunAfter(double seconds, std::function<void()> then) = 0;
    // Calls `then` once `condition` holds, checked every frame; a new wait of the same kind replaces the
    // earlier one.
    enum class WaitKind { Session, Reachability };
    virtual void RunWhen(WaitKind kind, std::function<bool()> condition, std::function<void()> then) = 0;
    // Raised after every level load.
    virtual Event<>& LevelLoaded() = 0;
    // A development build honours the save's developer override of the event dates.
    virtual bool IsDevelopmentBuild() = 0;
    // What the scheduler waits for before it shows an event screen: more than the main scene and the level
    // loaded means a screen is open.
    virtual bool IsScreenOpen() = 0;
};

// The missions manager as the controller hears it: a mission of the player has completed (the one that
// unlocks an event among them).
class IGameEventsMissionsManager {
public:
    virtual ~IGameEventsMissionsManager() = default;
    virtual Event<const std::string&>& MissionCompleted() = 0;
};

class GameEventsController;

// The delayed evaluation an evaluation scheduled: how far ahead, and whether its wait is over.
struct GameEventsUpdateTask {
    double interval = 0;
    bool isCompleted = false;
};

// What the controller knows of one event's downloadable content of one kind: the loaded content (kept for
// the run) or none, and whether a download is on its way.
template <class T>
struct GameEventContentDownloadingStateBase {
    std::shared_ptr<const T> content;
    bool downloading = false;
};
struct GameEventViewContentDownloadingState : GameEventContentDownloadingStateBase<GameEventViewContent> {};
struct GameEventPropsContentDownloadingState : GameEventContentDownloadingStateBase<GameEventPropsContent> {};

// The session action that shows an event screen when the level's scheduler reaches it (types
// GameEventStart and GameEventEnded): it waits while a screen is open, then calls back with its own
// completion.
class GameEventSessionAction final : public session::GameSessionAction {
public:
    // `routineOwner` runs the wait (the game manager, which outlives the level's queue).
    GameEventSessionAction(std::function<void(std::function<void()> completed)> callback,
                           session::GameSessionActionType actionType, IGameEventsHost& routineOwner);
    void Execute() override;

private:
    std::function<void(std::function<void()>)> _callback;
    IGameEventsHost& _routineOwner;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class GameEventsController final : public session::IGameEventResources {
public:
    // The placement of resource changes the event store makes; not counted toward the daily cap.
    static constexpr const char* Placement = "event_store_screen";
    // The placement of the completion reward.
    static constexpr const char* EventEndedPlacement = "event_ended";
    static constexpr double kScheduleHorizonSeconds = 86400;

    // The save's record is taken (made empty when missing) and the settings kept; the controller listens to
    // the player's storage, the missions manager's completions and the level loads, evaluates the events,
    // and waits for a running session to start or complete the waiting event. Without a missions manager
    // only the other triggers evaluate.
    GameEventsController(std::shared_ptr<storage::GameSaveData> gameData,
                         const settings::GameEventsSettings& settings,
                         const GameEventsViewLibrary* viewLibrary, IGameEventsHost& host,
                         IGameEventsClock& clock, IGameEventContentLoader& content,
                         IGameEventsMissionsManager* missionManager = nullptr);
    ~GameEventsController() override;
    GameEventsController(const GameEventsController&) = delete;
    GameEventsController& operator=(const GameEventsController&) = delete;

    // ---- events ----
    Event<GameEventsController&> EventsUpdated;
    Event<GameEventsController&, const std::string&> EventStarted;
    Event<GameEventsController&, const std::string&> EventCompleted;
    Event<GameEventsController&, const std::string&> EventRemoved;
    Event<GameEventsController&, settings::ResourceType, int, int> EventResourceUpdated;
    Event<GameEventsController&> EventPerDayDataReset;
    Event<GameEventsController&> EventNotificationsStateChanged;
    Event<GameEventsController&, const std::string&> EventUIContentLoaded;
    Event<GameEventsController&, const std::string&> EventPropsContentLoaded;
    // A committed product purchase and a committed bundle purchase, with their ids.
    Event<GameEventsController&, const std::string&> EventProductPurchased;
    Event<GameEventsController&, const std::string&> EventBundlePurchased;
    // The player cannot pay a product: the type that falls short.
    Event<GameEventsController&, settings::ResourceType> NotEnoughResource;
    // The building-skin rewards met while their content was not loaded, once it has loaded.
    Event<GameEventsController&, const std::vector<settings::GameEventProductReward>&> EventRewardsLoaded;

    // ---- queries ----
    bool IsEventsEnabled() const override { return _settings.IsEventsEnabled(); }
    const std::string& ActiveEventId() const override { return _activeEventId; }
    std::string ActiveEventMusic() const override;
    EventConnection OnEventStarted(std::function<void(const std::string&)> handler) override;
    EventConnection OnEventCompleted(std::function<void(const std::string&)> handler) override;
    const std::string& ActiveEventIdWithoutConditions() const { return _activeEventIdWithoutConditions; }
    DateTime EventEndDateTime() const { return _eventEndDateTime; }
    const std::string& EventReadyToStart() const { return _eventReadyToStart; }
    const std::string& EventReadyToComplete() const { return _eventReadyToComplete; }
    bool IsEventActive() const override;
    bool IsEventCompleted() const { return !_eventReadyToComplete.empty(); }
    bool IsUpdateEventsStateAvailable() { return _host.IsSessionRunning(); }
    const settings::GameEventSettings* GetGameEventSettings(const std::string& eventId) const;
    bool IsContentNotRequired(const std::string& eventId) const;
    bool IsEventStoreNotRequired(const std::string& eventId) const;
    bool IsEventRewardNotRequired(const std::string& eventId) const;
    bool IsContentReady(const std::string& eventId) const;
    // The last trusted time plus the real time since.
    DateTime GetCurrentDateTime();
    // The running event's time left (negative once its end has passed).
    TimeSpan GetEventRemainingTime();
    int GetTimeToEventEndInMinutes();
    // Seconds until the scheduled evaluation, as the last evaluation set it; none when it scheduled none.
    std::optional<double> ScheduledInterval() const {
        return _updateEventsTask ? std::optional<double>(_updateEventsTask->interval) : std::nullopt;
    }
    const GameEventsUpdateTask* UpdateEventsTask() const { return _updateEventsTask.get(); }
    // The wait for a running session after construction still runs.
    bool IsWaitingForSession() const { return _waitSessionReadyRoutine.has_value(); }
    // An ended screen waits for the event screen to close.
    bool IsEventEndingPending() const { return _eventEndingTween.IsActive(); }
    // The completion reward of the event that waits to complete: the held event resources converted.
    std::pair<settings::ResourceType, int> GetCompletedEventReward();

    // ---- lifecycle ----
    void UpdateEvents() override;
    bool TryCompleteEvent(const std::string& eventId);
    bool TryStartNewEvent(const std::string& eventId);
    void RemoveEvent(const std::string& eventId);
    // Ends the subscriptions, the wait for a session, the pending ended screen and every pending delayed
    // evaluation; the wait for the network is left to end by itself. Also run by the destructor.
    void Dispose();

    // ---- content ----
    void TryDownloadEventUIContent(const std::string& eventId);
    void TryDownloadEventPropsContent(const std::string& eventId);
    const GameEventViewContent* GetActiveGameEventViewContent() const;
    const GameEventViewContent* GetCompletedGameEventViewContent() const;
    bool IsEventPropsAvailable() const;
    const GameEventPropsContent* GetActiveEventPropsContent() const;
    // The running props' skins of a world object; null when props are not available or the object has none.
    const std::vector<home::ObjectViewSkinSettings>* GetObjectViewSkinSettings(
        const std::string& buildingId) const;

    // ---- drops ----
    std::vector<settings::ResourceType> GetEventResources(
        settings::GameEventResourceSource source, int resourceTier = -1,
        std::optional<settings::ResourceType> linkedResourceType = std::nullopt,
        std::optional<settings::AIEnemyClass> enemyClass = std::nullopt) override;
    void AddActiveEventRewards(const std::function<void(settings::ResourceType)>& add) override;
    void RemoveInactiveEventRewards(const std::function<void(settings::ResourceType)>& remove) override;
    std::vector<settings::ResourceType> GetAllEventResources(const std::string& eventId) const;
    std::vector<settings::ResourceType> GetAllActiveEventResources() const;
    // The type of the first running-event resource of the tier; none without one.
    std::optional<settings::ResourceType> GetEventResourceType(int resourceTier) const;
    const settings::GameEventResourceCondition* GetEventResourceCondition(
        int resourceTier, settings::GameEventResourceSource source) const override;
    storage::GameEventResourceConditionData* GetEventResourceConditionData(
        int resourceTier, settings::GameEventResourceSource source) override;
    int GetEventResource(settings::ResourceType type);

    // Whether one drop condition fires for a play action at `dateTime` (draws from the game's random
    // source).
    static bool IsMatch(const settings::GameEventResourceCondition& condition,
                        const storage::GameEventResourceConditionData& data, DateTime dateTime,
                        float possibilityMultiplier, std::optional<settings::ResourceType> resourceType,
                        std::optional<settings::AIEnemyClass> enemyClass);
    // The resource's list per source: each resource once per condition of that source, in order.
    static std::map<settings::GameEventResourceSource, std::vector<const settings::GameEventResource*>>
    EventResourcesBySource(const settings::GameEventSettings& event);

    // ---- the event store: products ----
    // The services the store sells and reveals through. Setting them completes the bundle purchases
    // that were paid and whose reveal never closed (the game ended on it).
    void SetStoreServices(IGameEventStoreServices* services);
    std::vector<settings::GameEventProduct> GetActiveEventProducts() const;
    // The one-time record (count 1) or the per-run record; null for a product the active event does not
    // sell.
    storage::GameEventProductData* GetActiveEventProductData(const std::string& productId);
    // Every price type is covered by what "PlayerStorage" holds, the amounts of one type summed; false for
    // an empty price list.
    bool IsEnoughResourcesForPurchaseProduct(const settings::GameEventProduct& product);
    // Opens the reveal for an affordable product that is not bought out and whose rewards are all made;
    // the price is paid, the product counted and its rewards given when the reveal closes. False when
    // nothing opened (short of the price: NotEnoughResource and the analytics event).
    bool TryPurchaseProduct(const settings::GameEventProduct& product, const ProductList& productRewards);
    // Opens the reveal of the collected rewards; the callback hears true once it closes.
    void ShowProductReveal(GameEventStorePreviewParameters parameters, std::function<void(bool)> callback);
    void OpenProductPurchaseScreen(const settings::IGameEventProduct& product,
                                   const ProductList& productRewards, std::function<void(bool)> callback);
    void ProcessNotEnoughResources(settings::ResourceType type) { NotEnoughResource.Invoke(*this, type); }
    void TrackPurchase(bool success, const settings::GameEventProduct& product);
    bool IsEventScreenAutoOpen();
    // The product of one reward entry; null for an entry that gives nothing, and for a building skin whose
    // content is not loaded (kept for EventRewardsLoaded). A chest draws its content with randomReward.
    std::shared_ptr<screens::IProduct> TryGetProductFromReward(const settings::GameEventProductReward& reward,
                                                               bool randomReward);
    // How many of the entries give a product once everything is loaded.
    static int ExpectedProductCount(const std::vector<settings::GameEventProductReward>& rewards);
    std::pair<const GameEventChestViewSettings*, const settings::GameEventRewardChest*> GetGameEventChestInfo(
        const std::string& eventId, const std::string& chestId) const;
    std::pair<const GameEventChestViewSettings*, const settings::GameEventRewardChest*>
    GetActiveGameEventChestInfo(const std::string& chestId) const {
        return GetGameEventChestInfo(_activeEventId, chestId);
    }
    void CollectProductRewardItems(const std::vector<settings::GameEventProductReward>& rewards,
                                   const ProductList& productRewards);
    GameEventStorePreviewParameters GetProductPreviewParameters(
        const std::vector<settings::GameEventProductReward>& rewards,
        settings::WardrobeCharacterType character);
    // The building skins' content loaded: the rewards waiting for it are announced, then forgotten.
    void OnBuildingSkinsLoaded();
    const std::map<settings::RewardType, std::vector<settings::GameEventProductReward>>& NotLoadedRewards()
        const {
        return _notLoadedRewards;
    }
    // A purchase waits for its reveal to close.
    bool IsPurchaseOpen() const { return _purchaseOpen; }

    // ---- the event store: bundles ----
    std::vector<settings::GameEventBundleSettings> GetActiveEventBundles() const;
    bool IsActiveEventBundleAvailable(const std::string& bundleId);
    storage::GameEventBundleData* GetActiveEventBundleData(const std::string& bundleId);
    storage::GameEventBundleData* GetActiveEventDynamicBundleData(const std::string& bundleId);
    bool IsActiveEventNotificationActive();
    bool IsActiveEventNotificationActiveForSection(settings::GameEventScreenSectionType section);
    void DisableActiveEventOfferNotification(settings::GameEventScreenSectionType section);
    void AddPurchaseBundleInfo(const settings::GameEventBundleSettings& bundle);
    // A pending record whose payment went through stays until its reveal has closed and the bundle was
    // given: removing it earlier is refused.
    void RemovePurchaseBundleInfo(const std::string& productId);
    // After a successful payment: the pending record is marked paid, the reveal opens, and its closing
    // counts the bundle, gives its rewards, records the purchase and removes the pending record.
    void TryPurchaseBundle(const settings::GameEventBundleSettings& bundle,
                           const ProductList& productRewards);
    // "event_bundle_shop_buy" for a bundle paid by `priceType` ("iap", "ads" or "ticket").
    void TrackBundlePurchase(const std::string& bundleId, const std::string& priceType, int ticketPrice,
                             bool success);
    void OpenProductPurchaseScreen(const settings::GameEventBundleSettings& bundle,
                                   const ProductList& productRewards, std::function<void(bool)> callback);
    // An unfinished purchase the store reports again: the bundle of the pending record, counted and given
    // without a reveal (an ended event's currency converted); the record stays.
    void CompletePurchaseBundle(const std::string& productId, const std::string& placement);

    // ---- the event pass ----
    const settings::GameEventPassSettings* GetActiveEventPassSettings() const;
    storage::GameEventPassData* GetActiveEventPassData();
    int GetActiveEventMaxPassLevel() const;
    int GetActiveEventPassLevel(int points) const;
    int GetActiveEventCurrentPassLevel();
    std::pair<int, int> GetActiveEventPassLevelPoints(int points) const;
    std::pair<int, int> GetActiveEventCurrentPassLevelPoints();
    void AddActiveEventPassPoints(int points);
    // Opens the reveal of a pass reward; its closing marks the slot taken and gives the rewards. False
    // when nothing opened: the slot is taken already, a reward is not loaded yet, or a reveal is open.
    bool TryGetActiveEventPassReward(const settings::GameEventPassProduct& product, int passLevel,
                                     int slotIndex);

    // ---- the event screens ----
    // The scene of the event's screen by its screen type; empty for an event without settings.
    std::string GetEventScreenKey(const std::string& eventId) const;
    // Opens the running event's screen; `callback` runs once it has closed. Refused (false, neither
    // callback runs) while an event waits for its ended screen, without a running event, or without the
    // screens.
    bool OpenEventScreen(bool isAutoOpen, bool showInfo, std::function<void()> shownCallback,
                         std::function<void()> callback);
    // The page-open analytics of a page that became the selected one.
    void OnStorePageOpened(settings::GameEventScreenSectionType section, bool autoOpen);
    void OpenEventInfoScreen();
    bool OpenEventStartScreen(std::function<void()> callback) {
        return OpenEventScreen(true, true, nullptr, std::move(callback));
    }
    // Opens the ended screen once no event screen is open (at once when none is); a new request replaces
    // a waiting one.
    void RunOpenEventEndedScreen(std::function<void()> callback);
    // Opens the ended screen at once; its closing removes the event that waited to complete.
    void OpenEventEndedScreen(std::function<void()> callback);
    // Opens the information screen of a chest product of the running event (its first chest reward);
    // its purchase button buys the product with the rewards given. False for a product without a chest
    // the running event's content shows.
    bool OpenChestInfoScreen(const settings::GameEventProduct& product, const ProductList& productRewards);
    const GameEventScreenColorSchemeData* GetEventScreenColorSchemeData(
        GameEventScreenColorScheme scheme) const {
        return _viewLibrary ? _viewLibrary->FindScreenColorData(scheme) : nullptr;
    }
    // The card colours of a product or pass product scheme; null (logged) for a scheme the designer data
    // lacks, and the card keeps its template's colours.
    const settings::GameEventProductColorSchemeData* GetEventProductColorSchemeData(
        settings::GameEventProductColorScheme scheme) const;
    const settings::GameEventPassProductColorSchemeData* GetEventPassProductColorSchemeData(
        settings::GameEventPassProductColorScheme scheme) const;
    // The sprite name of a resource's icon; empty when the designer data has none.
    std::string GetEventResourceIcon(settings::ResourceType type) const;
    // The icon a card shows for a reward entry: a resource's, a backpack's or a chest's view icon; empty
    // for other kinds or an id the data lacks.
    std::string GetRewardIcon(const settings::GameEventProductReward& reward) const;
    // From an accepted opening of an event screen until that screen has closed.
    bool IsStoreScreenActive() const { return _isStoreScreenActive; }

    // ---- the completion reward ----
    // The held amounts of the event's convert entries, each converted, summed in single precision.
    int CalculateEventReward(const settings::GameEventSettings& eventSettings);
    // Removes the ended event's resources and gives their conversion as pickups around the player.
    void ClaimCompletedEventReward();

    // The save's developer override record.
    storage::GameEventDebugData* GetDebugData() const;
    void SetDebugData(std::optional<storage::GameEventDebugData> data);

private:
    // The events evaluated: the override's in a development build with an enabled override, else the
    // designer list.
    const std::vector<settings::GameEventSettings>& GetEvents() const;
    void Evaluate(std::optional<DateTime> now);
    // One event of the evaluation; false when it failed (it is logged and the others go on).
    void EvaluateEvent(const settings::GameEventSettings& event, DateTime now, double& interval,
                       bool& scheduled);
    void CompleteOrStartWaiting();
    void OnUIContentLoaded(const std::string& eventId);
    void OnResourceUpdated(settings::ResourceType type, int newAmount, int previousAmount,
                           const std::string& placement);
    void QueueStartAction();
    void QueueEndedAction();
    storage::GameEvent* SavedEvent(const std::string& eventId);
    int HeldEventCurrency();
    ProductList MakeProducts(const std::vector<settings::GameEventProductReward>& rewards, bool randomReward);
    void CommitProductPurchase(const settings::GameEventProduct& product, const ProductList& productRewards);
    void CommitBundlePurchase(const settings::GameEventBundleSettings& bundle,
                              const ProductList& productRewards);
    void CompletePaidBundles();
    std::shared_ptr<screens::IProduct> NewResourceProduct(settings::ResourceType type, int amount);

    std::shared_ptr<storage::GameSaveData> _save;
    IGameEventsMissionsManager* _missionsManager;
    storage::GameEventsData& _data;
    const settings::GameEventsSettings& _settings;
    const GameEventsViewLibrary* _viewLibrary;
    IGameEventsHost& _host;
    IGameEventsClock& _clock;
    IGameEventContentLoader& _content;

    std::string _eventReadyToComplete;
    std::string _eventReadyToStart;
    // The ended report of this occurrence went out: a later try to complete it does not report it again.
    std::string _completionReported;
    DateTime _eventLastSyncDateTime = DateTime::MinValue();
    double _eventLastSyncTime = 0;
    double _eventDuration = 0;
    // Cancels the delayed evaluations; one for the controller's life.
    CancellationTokenSource _updateEventsCTS;
    std::shared_ptr<GameEventsUpdateTask> _updateEventsTask;
    // Stops the wait for a running session after construction; none once it has ended.
    std::optional<CancellationTokenSource> _waitSessionReadyRoutine;
    bool _disposed = false;
    std::string _activeEventId;
    std::string _activeEventIdWithoutConditions;
    DateTime _eventEndDateTime = DateTime::MinValue();
    std::map<std::string, GameEventViewContentDownloadingState> _eventsViewContentDownloadingStates;
    std::map<std::string, GameEventPropsContentDownloadingState> _eventsPropsContentDownloadingStates;
    // Ends the pending delayed evaluations and content answers with the controller.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    IGameEventStoreServices* _store = nullptr;
    bool _purchaseOpen = false;
    // The reveal's collections, kept from one reveal to the next.
    std::vector<std::shared_ptr<storage::EquipmentItem>> _productEquipmentItems;
    std::map<settings::ResourceType, int> _productResources;
    std::vector<std::string> _productWardrobeItems;
    std::vector<std::string> _productBackpacks;
    std::vector<std::string> _productBuildingSkins;
    std::map<settings::RewardType, std::vector<settings::GameEventProductReward>> _notLoadedRewards;
    bool _isStoreScreenActive = false;
    // The pending ended-screen request while an event screen is open; every new request kills it.
    Sequence _eventEndingTween;
    std::uint64_t _resourceSubscription = 0;
    EventConnection _levelLoaded;
    EventConnection _missionCompleted;
};

}  // namespace wf::events
