/*
 * Drives timed game events from download through start and daily reset to ending and removal. An
 * evaluation takes trusted time, walks the configured events, requests their content, marks which
 * one is ready to start or to complete, and books the next evaluation at the nearest date
 * boundary. Arriving content, a ready session, a finished mission or a loaded level lead back into
 * the same complete-or-start step. Completing goes before starting, because a new event may not
 * begin while an ended one still waits to be removed. Callbacks handed to the host or loader can
 * outlive the controller, so they test a weak flag or a cancellation token before touching it.
 */
#include "events/GameEventsController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "economy/resources/ResourceExtensions.h"
#include "engine/core/Random.h"
#include "engine/system/Log.h"
#include "services/analytics/AnalyticsHelper.h"

#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::events {

using settings::GameEventResourceSource;
using settings::GameEventSettings;
using settings::ResourceType;

namespace {

// Reading, subscribing and unsubscribing must all use the same storage name, or resource changes
// would be missed or the subscription left behind.
constexpr const char* kPlayerStorage = "PlayerStorage";

// The result is signed: negative when `to` lies before `from`. The callers rely on this to
// recognise boundaries that have already passed.
double SecondsBetween(DateTime from, DateTime to) {
    return (to - from).TotalSeconds();
}

}  // namespace

// ---- session action ----

GameEventSessionAction::GameEventSessionAction(std::function<void(std::function<void()>)> callback,
                                               session::GameSessionActionType actionType,
                                               IGameEventsHost& routineOwner)
    : session::GameSessionAction(actionType), _callback(std::move(callback)), _routineOwner(routineOwner) {}

// Holds the action back until no screen is open, then runs the callback and hands it the function
// that completes the action. With a callback set, the action stays open until that function is
// called; without one it completes at once.
void GameEventSessionAction::Execute() {
    // The wait runs on the game manager, which outlives the level's queue and this action with it.
    std::weak_ptr<bool> alive = _alive;
    // The host is bound to a local reference so that the predicate does not reach it through
    // `this`, which may be gone while the wait is still polled.
    IGameEventsHost& host = _routineOwner;
    _routineOwner.RunWhen(
        IGameEventsHost::WaitKind::Session,
        [alive, &host] { return alive.expired() || !host.IsScreenOpen(); },
        [this, alive] {
            // An expired flag also ends the wait, so this body can run after the action is
            // destroyed and has to leave before reading any member.
            if (alive.expired()) return;
            if (_callback)
                _callback([this, alive] {
                    // The callback may keep this function for as long as a screen is shown, so the
                    // flag is tested again at the moment of completion.
                    if (!alive.expired()) SetCompleted();
                });
            else
                SetCompleted();
        });
}

// ---- construction ----

GameEventsController::GameEventsController(std::shared_ptr<storage::GameSaveData> gameData,
                                           const settings::GameEventsSettings& settings,
                                           const GameEventsViewLibrary* viewLibrary, IGameEventsHost& host,
                                           IGameEventsClock& clock, IGameEventContentLoader& content,
                                           IGameEventsMissionsManager* missionManager)
    : _save(std::move(gameData)),
      _missionsManager(missionManager),
      _data(storage::SaveGroup<storage::SavePatrolMembers>(*_save).GameEventsData()),
      _settings(settings),
      _viewLibrary(viewLibrary),
      _host(host),
      _clock(clock),
      _content(content) {
    // The returned subscription is kept because Dispose needs it to unsubscribe under the same
    // storage name.
    _resourceSubscription =
        storage::SaveGroup<storage::SaveStorageMembers>(*_save).SubscribeResourceUpdatedEvent(
            kPlayerStorage,
            [this](ResourceType type, int newAmount, int previousAmount, const std::string& placement) {
                OnResourceUpdated(type, newAmount, previousAmount, placement);
            });
    // The missions manager is optional. A completed mission may be the one that locks an event, so
    // events are evaluated again each time.
    if (_missionsManager)
        _missionCompleted =
            _missionsManager->MissionCompleted().Connect([this](const std::string&) { UpdateEvents(); });
    _levelLoaded = _host.LevelLoaded().Connect([this] { UpdateEvents(); });

    // Both notification flags are switched back on for events that already have a save record;
    // events without one are passed over.
    for (const GameEventSettings& event : GetEvents()) {
        if (storage::GameEvent* record = SavedEvent(event.ID())) {
            record->SetIsProductNotificationAvailable(true);
            record->SetIsOfferNotificationAvailable(true);
            EventNotificationsStateChanged.Invoke(*this);
        }
    }
    UpdateEvents();
    // Start-up runs before the first level's session: the waiting event starts or completes once one runs.
    _waitSessionReadyRoutine.emplace();
    // The callbacks hold their own token because the routine object itself is reset, both here
    // once the wait ends and in Dispose.
    const CancellationToken stopped = _waitSessionReadyRoutine->Token();
    _host.RunWhen(
        IGameEventsHost::WaitKind::Session,
        [this, stopped] { return stopped.IsCancellationRequested() || IsUpdateEventsStateAvailable(); },
        [this, stopped] {
            if (stopped.IsCancellationRequested()) return;
            // Cleared before going on, so Dispose later finds no routine left to cancel.
            _waitSessionReadyRoutine.reset();
            CompleteOrStartWaiting();
        });
}

// Dispose comes first, since it cancels the tokens and drops the connections. Releasing the flag
// then makes the weak copies held by pending callbacks expire, and they return without using the
// controller.
GameEventsController::~GameEventsController() {
    Dispose();
    _alive.reset();
}

void GameEventsController::Dispose() {
    // Makes a second call harmless: an owner may dispose explicitly and the destructor calls this
    // again. After an explicit Dispose the alive flag still holds, so late callbacks do run, and
    // UpdateEvents checks `_disposed` for that reason.
    if (_disposed) return;
    _disposed = true;
    _eventEndingTween.Kill();
    _eventEndingTween = Sequence();
    if (_waitSessionReadyRoutine) {
        _waitSessionReadyRoutine->Cancel();
        _waitSessionReadyRoutine.reset();
    }
    _levelLoaded.Disconnect();
    // The connection knows when the missions manager has gone, and then leaves it alone.
    _missionCompleted.Disconnect();
    if (_save)
        storage::SaveGroup<storage::SaveStorageMembers>(*_save).UnsubscribeResourceUpdatedEvent(
            kPlayerStorage, _resourceSubscription);
    // Stops scheduled evaluations: each one tests its token before doing anything else.
    _updateEventsCTS.Cancel();
    _updateEventsCTS.Dispose();
}

// ---- queries ----

const settings::GameEventSettings* GameEventsController::GetGameEventSettings(
    const std::string& eventId) const {
    // An empty id means "no event" throughout the controller, so it gives null here instead of a
    // lookup.
    return eventId.empty() ? nullptr : _settings.GetEvent(eventId);
}

// An unknown event answers false, which means it counts as needing content. The store and reward
// queries below follow the same rule.
bool GameEventsController::IsContentNotRequired(const std::string& eventId) const {
    const GameEventSettings* event = GetGameEventSettings(eventId);
    return event && event->IsContentNotRequired();
}

bool GameEventsController::IsEventStoreNotRequired(const std::string& eventId) const {
    const GameEventSettings* event = GetGameEventSettings(eventId);
    return event && event->IsEventStoreNotRequired();
}

bool GameEventsController::IsEventRewardNotRequired(const std::string& eventId) const {
    const GameEventSettings* event = GetGameEventSettings(eventId);
    return event && event->IsEventRewardNotRequired();
}

// A download entry must exist even for an event that needs no content. TryDownloadEventUIContent
// creates it, so an event cannot count as ready before that has been called for it.
bool GameEventsController::IsContentReady(const std::string& eventId) const {
    auto it = _eventsViewContentDownloadingStates.find(eventId);
    if (it == _eventsViewContentDownloadingStates.end()) return false;
    return it->second.content || IsContentNotRequired(eventId);
}

bool GameEventsController::IsEventActive() const {
    return !_activeEventId.empty() && IsContentReady(_activeEventId);
}

// Extends the last trusted time by the seconds elapsed since it was taken, so no clock query is
// needed. Synced at 12:00:00 with 100 s since startup, a call at 130 s gives 12:00:30.
DateTime GameEventsController::GetCurrentDateTime() {
    return _eventLastSyncDateTime.AddSeconds(_clock.RealtimeSinceStartup() - _eventLastSyncTime);
}

// Counts down from the duration stored by an evaluation: 600 s at the sync becomes 555 s after 45
// s. The value turns negative once the end has passed, so callers that display it must expect
// that.
TimeSpan GameEventsController::GetEventRemainingTime() {
    return TimeSpan::FromSeconds(_eventDuration - (_clock.RealtimeSinceStartup() - _eventLastSyncTime));
}

// Whole minutes, cut toward zero: 119 s left gives 1 and 59 s gives 0. Zero is also the answer
// when no trusted time is available, so it does not prove that the event is over.
int GameEventsController::GetTimeToEventEndInMinutes() {
    const std::optional<DateTime> now = _clock.TrustedNow();
    if (!now) return 0;
    return static_cast<int>(std::trunc(SecondsBetween(*now, _eventEndDateTime) / 60.0));
}

storage::GameEvent* GameEventsController::SavedEvent(const std::string& eventId) {
    return eventId.empty() ? nullptr : _data.GetGameEvent(eventId);
}

int GameEventsController::HeldEventCurrency() {
    return storage::SaveGroup<storage::SaveStorageMembers>(*_save).GetResource(
        kPlayerStorage, economy::ResourceExtensions::EventResourceType());
}

int GameEventsController::GetEventResource(ResourceType type) {
    return storage::SaveGroup<storage::SaveStorageMembers>(*_save).GetResource(kPlayerStorage, type);
}

// Works on the event waiting to complete, so it has to be called before RemoveEvent clears that
// id. With no such event, or one without convert settings, the reward is zero Money.
std::pair<ResourceType, int> GameEventsController::GetCompletedEventReward() {
    const GameEventSettings* event = GetGameEventSettings(_eventReadyToComplete);
    if (!event || !event->EventConvertSettings()) return {ResourceType::Money, 0};
    return {event->EventConvertSettings()->ResultType(), CalculateEventReward(*event)};
}

storage::GameEventDebugData* GameEventsController::GetDebugData() const {
    return _data.GetGameEventDebugData();
}

void GameEventsController::SetDebugData(std::optional<storage::GameEventDebugData> data) {
    _data.SetGameEventDebugData(std::move(data));
}

// On development builds a non-empty modified list from the debug data replaces the configured
// events; an empty or absent one falls back to the settings. The reference points into whichever
// list was chosen.
const std::vector<settings::GameEventSettings>& GameEventsController::GetEvents() const {
    if (_host.IsDevelopmentBuild()) {
        if (storage::GameEventDebugData* debug = _data.GetGameEventDebugData()) {
            const std::vector<GameEventSettings>* modified = debug->GetModifiedEvents(&_settings);
            if (modified && !modified->empty()) return *modified;
        }
    }
    return _settings.Events();
}

// ---- evaluation ----

void GameEventsController::UpdateEvents() {
    // Checked on each entry, since a wait or timer set up earlier may call back after disposal.
    if (!_settings.IsEventsEnabled() || _disposed) return;
    if (_clock.IsNetworkReachable()) {
        Evaluate(_clock.TrustedNow());
        return;
    }
    // Offline there is no evaluation at all. The wait ends when the network returns and the call
    // starts over from the top, repeating the checks.
    std::weak_ptr<bool> alive = _alive;
    _host.RunWhen(
        IGameEventsHost::WaitKind::Reachability,
        [this, alive] { return alive.expired() || _clock.IsNetworkReachable(); },
        [this, alive] {
            if (!alive.expired()) UpdateEvents();
        });
}

// Without trusted time nothing changes: the marked events, the sync pair and any pending schedule
// stay as they were.
void GameEventsController::Evaluate(std::optional<DateTime> now) {
    if (!now) return;
    const DateTime t = *now;
    // The date and the startup seconds form a pair and must be stored together, because
    // GetCurrentDateTime and GetEventRemainingTime measure elapsed time from them.
    _eventLastSyncDateTime = t;
    _eventLastSyncTime = _clock.RealtimeSinceStartup();
    // Starts at the largest value and can only shrink as events are visited, so the nearest
    // boundary wins: candidates of 7200 s and 900 s leave 900 s. The separate flag tells whether a
    // boundary was accepted.
    double interval = std::numeric_limits<double>::max();
    bool scheduled = false;
    for (const GameEventSettings& event : GetEvents()) {
        // One event whose data cannot be evaluated (a date that does not exist this year) must not keep the
        // others from running.
        try {
            EvaluateEvent(event, t, interval, scheduled);
        } catch (const std::exception& error) {
            Debug::LogError("GameEventsController: event '" + event.ID() +
                            "' cannot be evaluated: " + error.what());
        }
    }
    // A true result from completing also means an ended event is still being dealt with, so
    // starting is not tried. RemoveEvent tries the waiting event itself once the old one is gone.
    if (!TryCompleteEvent(_eventReadyToComplete)) TryStartNewEvent(_eventReadyToStart);
    if (scheduled && !_disposed) {
        // An earlier schedule stays pending: it evaluates at its own boundary, which the state it finds
        // then handles, so every boundary found leads to an evaluation.
        auto task = std::make_shared<GameEventsUpdateTask>();
        task->interval = interval;
        _updateEventsTask = task;
        const CancellationToken token = _updateEventsCTS.Token();
        // The delay is cut to whole milliseconds: 1.2345 s is scheduled as 1.234 s.
        const double milliseconds = std::trunc(interval * 1000.0);
        _host.RunAfter(milliseconds / 1000.0, [this, token, task] {
            // Tested before `this` is used, as the timer may fire after Dispose has cancelled the
            // token.
            if (token.IsCancellationRequested()) return;
            task->isCompleted = true;
            UpdateEvents();
        });
    } else {
        _updateEventsTask.reset();
    }
    // Raised after each evaluation that had a trusted time, whether or not an event changed state.
    EventsUpdated.Invoke(*this);
}

// Sorts one event into a branch: its record is active and it has ended or is running, it is inside
// its dates but not started, or it is outside them. `interval` and `scheduled` are shared by all
// events of the pass and may be updated but not reset here.
void GameEventsController::EvaluateEvent(const GameEventSettings& event, DateTime t, double& interval,
                                         bool& scheduled) {
    const std::string& id = event.ID();
    // Accepts a moment only if it is ahead, within the horizon and nearer than the best so far. At
    // 10:00 a start at 10:30 offers 1800 s, while a download date of 09:00 gives -3600 s and is
    // ignored.
    const auto boundary = [&](DateTime at) {
        const double s = SecondsBetween(t, at);
        if (s > 0 && s < kScheduleHorizonSeconds && s < interval) {
            interval = s;
            scheduled = true;
        }
    };
    storage::GameEvent* record = SavedEvent(id);
    if (record && record->IsActive()) {
        // Requested before the end check because an ended event needs its content too:
        // TryCompleteEvent refuses until the content is ready.
        TryDownloadEventUIContent(id);
        // The record says the event was started, but its dates are over. It is marked for
        // completion, and clearing the other id makes IsEventPropsAvailable stop offering its
        // props. No boundary is needed, as completion waits for content and session, not for a
        // date.
        if (!event.IsActive(t)) {
            _eventReadyToComplete = id;
            _activeEventIdWithoutConditions.clear();
            return;
        }
        TryDownloadEventPropsContent(id);
        _activeEventId = id;
        _activeEventIdWithoutConditions = id;
        _eventEndDateTime = event.GetEndEventDateTime(t);
        const double remaining = SecondsBetween(t, _eventEndDateTime);
        if (remaining < interval) {
            _eventDuration = remaining;
            if (remaining < kScheduleHorizonSeconds) {
                interval = remaining;
                scheduled = true;
            }
        }
        // The daily reset happens on the first evaluation after the saved refresh time, however
        // late that is. The new time must be stored before the distance below is computed, or that
        // distance would be negative and the next reset would not be scheduled.
        if (record->RefreshDateTime() < t) {
            record->ResetPerDayData();
            record->SetRefreshDateTime(event.GetRefreshDropDateTime(t));
            EventPerDayDataReset.Invoke(*this);
            EventNotificationsStateChanged.Invoke(*this);
        }
        const double toRefresh = SecondsBetween(t, record->RefreshDateTime());
        if (toRefresh > 0 && toRefresh < kScheduleHorizonSeconds && toRefresh < interval) {
            interval = toRefresh;
            scheduled = true;
        }
        return;
    }
    // The lock mission gates the start and the UI content, but not the props: those are downloaded
    // and offered to players who have not completed the mission yet.
    const bool unlocked =
        storage::SaveGroup<storage::SaveMissionMembers>(*_save).IsMissionCompleted(event.LockMissionId());
    if (event.IsActive(t)) {
        if (unlocked) {
            // The id and end date must be set before the download request. An event that needs no
            // content reports it loaded inside that call and can start right there, and its start
            // analytics use the end date.
            _eventReadyToStart = id;
            _eventEndDateTime = event.GetEndEventDateTime(t);
            TryDownloadEventUIContent(id);
        }
        _activeEventIdWithoutConditions = id;
        TryDownloadEventPropsContent(id);
        return;
    }
    // Before the start, content may be fetched early so that the event can begin without waiting
    // for it.
    if (event.IsReadyToDownloadContent(t)) {
        if (unlocked) TryDownloadEventUIContent(id);
        TryDownloadEventPropsContent(id);
    }
    // Both dates are offered as boundaries: the first leads to an evaluation that finds the event
    // active, the second to one that begins the downloads.
    boundary(event.GetStartEventDateTime(t));
    boundary(event.GetStartEventContentDownloadDateTime(t));
}

// Retries the two waiting ids without looking at dates again. Used when the thing that was holding
// them back, content or session, has arrived.
void GameEventsController::CompleteOrStartWaiting() {
    if (!TryCompleteEvent(_eventReadyToComplete)) TryStartNewEvent(_eventReadyToStart);
}

// True means the ending is reported, now or earlier, and the caller must not start another event.
// False means there is nothing to complete, or the session or content is not ready, and a later
// call tries again.
bool GameEventsController::TryCompleteEvent(const std::string& eventIdIn) {
    if (eventIdIn.empty() || !IsUpdateEventsStateAvailable() || !IsContentReady(eventIdIn)) return false;
    // The ending of one occurrence is reported once: later evaluations and content answers while the ended
    // screen waits find it reported and only say it is done.
    if (_completionReported == eventIdIn) return true;
    const std::string eventId = eventIdIn;  // the removal below clears the member the caller may pass
    // All figures for the analytics are gathered before the removal, which clears the id the
    // reward is calculated from and stops the record.
    const int held = HeldEventCurrency();
    const int reward = GetCompletedEventReward().second;
    const storage::GameEvent* record = SavedEvent(eventId);
    const int gained = record ? record->EventCurrencyGet() : 0;
    const int spent = record ? record->EventCurrencySpend() : 0;
    // Must be set before RemoveEvent, which clears it. Set afterwards, it would remain and
    // suppress the report of this event's next occurrence.
    _completionReported = eventId;
    // With no reward to claim the event goes away at once. Otherwise it stays marked as ready to
    // complete, which blocks new starts, until the queued action has dealt with it.
    if (IsEventRewardNotRequired(eventId))
        RemoveEvent(eventId);
    else
        QueueEndedAction();
    EventCompleted.Invoke(*this, eventId);
    // The estimated time stands in when the clock has no trusted time at this moment.
    services::AnalyticsHelper::TrackGameEventEnd(_clock.TrustedNow().value_or(GetCurrentDateTime()), eventId,
                                                 held, gained, spent, reward);
    return true;
}

void GameEventsController::RemoveEvent(const std::string& eventIdIn) {
    // Copied because callers pass `_eventReadyToComplete` itself, which the next statement
    // empties.
    const std::string eventId = eventIdIn;
    // Has to be cleared before the start attempt at the end, since TryStartNewEvent refuses while
    // it is set.
    _eventReadyToComplete.clear();
    _completionReported.clear();
    if (storage::GameEvent* record = SavedEvent(eventId)) record->Stop();
    _activeEventId.clear();
    EventRemoved.Invoke(*this, eventId);
    // A successful start runs an evaluation of its own, so one is requested here only when nothing
    // was started.
    if (!TryStartNewEvent(_eventReadyToStart)) UpdateEvents();
}

// Begins the event in the save and announces it, directly or through the queued start screen. A
// refusal leaves `_eventReadyToStart` untouched, so the next content, session or evaluation
// callback can try again.
bool GameEventsController::TryStartNewEvent(const std::string& eventIdIn) {
    if (eventIdIn.empty() || !IsUpdateEventsStateAvailable() || !_eventReadyToComplete.empty() ||
        !IsContentReady(eventIdIn))
        return false;
    // The argument is usually `_eventReadyToStart`, which is cleared below while the id is still
    // needed.
    const std::string eventId = eventIdIn;
    const GameEventSettings* event = GetGameEventSettings(eventId);
    storage::GameEvent& record = _data.AddGameEvent(eventId);
    record.SetIsActive(true);
    // A fresh pass replaces whatever the record held, so progress from an earlier occurrence does
    // not carry over. Real and displayed points begin equal, at zero if the event has no pass
    // settings.
    storage::GameEventPassData pass;
    const int startPoints =
        event && event->PassSettings() ? event->PassSettings()->PassStartLevelPoints() : 0;
    pass.SetPassPoints(startPoints);
    pass.SetUIPassPoints(startPoints);
    record.PassData() = pass;
    _activeEventId = eventId;
    services::AnalyticsHelper::TrackGameEventStart(_clock.TrustedNow().value_or(GetCurrentDateTime()),
                                                   eventId, GetTimeToEventEndInMinutes(),
                                                   HeldEventCurrency());
    // Cleared before listeners and UpdateEvents run, as both can lead back here and would
    // otherwise start the same event again.
    _eventReadyToStart.clear();
    if (IsEventStoreNotRequired(eventId))
        EventStarted.Invoke(*this, _activeEventId);
    else
        QueueStartAction();
    // The record is active now, so this pass takes the running branch and schedules the event's
    // end and daily reset.
    UpdateEvents();
    return true;
}

// EventStarted is held back until the start screen has closed, or is raised at once if that screen
// cannot open.
void GameEventsController::QueueStartAction() {
    std::weak_ptr<bool> alive = _alive;
    _host.AddSessionAction(std::make_unique<GameEventSessionAction>(
        [this, alive](std::function<void()> completed) {
            auto started = [this, alive, completed] {
                // The session action completes first and regardless of the flag; only the
                // announcement needs a living controller.
                completed();
                if (!alive.expired()) EventStarted.Invoke(*this, _activeEventId);
            };
            if (alive.expired()) {
                completed();
                return;
            }
            // The start opens the event screen with its information on top; its closing completes the
            // action. A refused opening must still let the session's later actions run.
            if (!OpenEventStartScreen(started)) started();
        },
        session::GameSessionActionType::GameEventStart, _host));
}

// The ended event stays in the save until this action runs. Every early exit calls `completed`, as
// the action would otherwise stay open.
void GameEventsController::QueueEndedAction() {
    std::weak_ptr<bool> alive = _alive;
    _host.AddSessionAction(std::make_unique<GameEventSessionAction>(
        [this, alive](std::function<void()> completed) {
            if (alive.expired()) {
                completed();
                return;
            }
            // Without the screens (or their scene) the event is still removed, so the next one can start.
            if (!_store) {
                // The event may already have been removed between queuing and running, so the id
                // is tested first.
                if (!_eventReadyToComplete.empty()) RemoveEvent(_eventReadyToComplete);
                completed();
                return;
            }
            RunOpenEventEndedScreen(completed);
        },
        session::GameSessionActionType::GameEventEnded, _host));
}

// Follows changes in player storage, ignoring resources that do not belong to the active event,
// and keeps the record's counters in step.
void GameEventsController::OnResourceUpdated(ResourceType type, int newAmount, int previousAmount,
                                             const std::string& placement) {
    if (!IsEventsEnabled() || !IsEventActive()) return;
    const std::vector<ResourceType> types = GetAllEventResources(_activeEventId);
    if (std::find(types.begin(), types.end(), type) == types.end()) return;
    storage::GameEvent* record = SavedEvent(_activeEventId);
    if (!record) return;
    if (type == economy::ResourceExtensions::EventResourceType()) {
        // Gains and spending are totalled apart for the end analytics: 50 to 80 records a gain of
        // 30, 80 to 60 a spend of 20. An unchanged amount records neither.
        if (newAmount > previousAmount)
            record->OnEventCurrencyGet(newAmount - previousAmount);
        else if (newAmount < previousAmount)
            record->OnEventCurrencySpend(previousAmount - newAmount);
    }
    // Changes made under the controller's own placement are left out of the daily count, which
    // decides the drop rate multiplier in GetEventResources.
    if (placement != Placement) {
        storage::GameEventResourceData& data = record->GetEventResourceData(type);
        data.SetCollectedResourceCountPerDay(data.CollectedResourceCountPerDay() +
                                             (newAmount - previousAmount));
    }
    // A product may have become affordable: the products badge looks again.
    if (IsActiveEventNotificationActiveForSection(settings::GameEventScreenSectionType::Products))
        EventNotificationsStateChanged.Invoke(*this);
    // Raised last, so listeners find the record's counters already updated.
    EventResourceUpdated.Invoke(*this, type, newAmount, previousAmount);
}

// ---- content ----

void GameEventsController::TryDownloadEventUIContent(const std::string& eventIdIn) {
    const std::string eventId = eventIdIn;
    // Looking the entry up creates it, and IsContentReady depends on that for events that need no
    // content.
    auto& state = _eventsViewContentDownloadingStates[eventId];
    if (IsContentNotRequired(eventId)) {
        OnUIContentLoaded(eventId);
        return;
    }
    // One request at a time, and none once content is held. Evaluations call this repeatedly, so
    // without the check each would start another download.
    if (state.downloading || state.content) return;
    state.downloading = true;
    Debug::Log("Event UI Content download starting");
    const GameEventSettings* event = GetGameEventSettings(eventId);
    std::weak_ptr<bool> alive = _alive;
    // Every outcome of the request ends here. A failure clears the downloading mark but stores no
    // content, so the next evaluation asks again. The entry is found again by id instead of
    // keeping a reference across the wait.
    const auto finish = [this, alive, eventId](IGameEventContentLoader::Result<GameEventViewContent> result) {
        if (alive.expired()) return;
        auto& done = _eventsViewContentDownloadingStates[eventId];
        done.downloading = false;
        if (result.error) {
            Debug::Log("Event UI Content download failed: " + *result.error);
            return;
        }
        Debug::Log("Event UI Content download completed");
        // The content must be stored before the call below, which tests readiness to complete or
        // start the waiting event.
        done.content = std::move(result.content);
        OnUIContentLoaded(eventId);
    };
    if (!event) {
        finish({});
        return;
    }
    const std::string key = GetEventScreenKey(eventId);
    if (key.empty()) {
        finish({});
        return;
    }
    // Two steps in order: the scene first, then the content named by the view library. A scene
    // error goes through the same ending, so the downloading mark is cleared then too.
    _content.DownloadScene(key, eventId, [this, alive, eventId, finish](std::optional<std::string> error) {
        if (alive.expired()) return;
        if (error) {
            finish({nullptr, error});
            return;
        }
        const GameEventViewSettings* view = _viewLibrary ? _viewLibrary->FindViewSettings(eventId) : nullptr;
        if (!view) {
            finish({});
            return;
        }
        view->GetUIContentAsync(_content, finish);
    });
}

void GameEventsController::OnUIContentLoaded(const std::string& eventId) {
    // Listeners hear of the content before it can trigger a start or completion, so they can
    // prepare for either.
    EventUIContentLoaded.Invoke(*this, eventId);
    CompleteOrStartWaiting();
}

// Follows the guards of the UI download, but its result does not start or complete events: props
// are an addition the event can run without.
void GameEventsController::TryDownloadEventPropsContent(const std::string& eventIdIn) {
    const std::string eventId = eventIdIn;
    auto& state = _eventsPropsContentDownloadingStates[eventId];
    if (IsContentNotRequired(eventId)) {
        EventPropsContentLoaded.Invoke(*this, eventId);
        return;
    }
    if (state.downloading || state.content) return;
    Debug::Log("Event Props Content download starting");
    state.downloading = true;
    const GameEventViewSettings* view = _viewLibrary ? _viewLibrary->FindViewSettings(eventId) : nullptr;
    // Without a library entry the state stays marked downloading: it is not asked again in this run.
    if (!view) return;
    std::weak_ptr<bool> alive = _alive;
    view->GetPropsContentAsync(
        _content, [this, alive, eventId](IGameEventContentLoader::Result<GameEventPropsContent> result) {
            if (alive.expired()) return;
            auto& done = _eventsPropsContentDownloadingStates[eventId];
            // Cleared on failure as well as success, so a failed props download is requested again
            // by a later evaluation.
            done.downloading = false;
            if (result.error) {
                Debug::Log("Event Props Content download failed: " + *result.error);
                return;
            }
            Debug::Log("Event Props Content download completed");
            done.content = std::move(result.content);
            EventPropsContentLoaded.Invoke(*this, eventId);
        });
}

// The pointer is borrowed from the download state; it is null while no event is active or its
// content has not arrived.
const GameEventViewContent* GameEventsController::GetActiveGameEventViewContent() const {
    auto it = _eventsViewContentDownloadingStates.find(_activeEventId);
    return it == _eventsViewContentDownloadingStates.end() ? nullptr : it->second.content.get();
}

std::string GameEventsController::ActiveEventMusic() const {
    const GameEventViewContent* content = GetActiveGameEventViewContent();
    return content ? content->music : std::string();
}

// Wraps the handler so that subscribers receive just the event id and need not know the controller
// type. The returned connection belongs to the caller.
EventConnection GameEventsController::OnEventStarted(std::function<void(const std::string&)> handler) {
    return EventStarted.Connect(
        [handler = std::move(handler)](GameEventsController&, const std::string& id) { handler(id); });
}

EventConnection GameEventsController::OnEventCompleted(std::function<void(const std::string&)> handler) {
    return EventCompleted.Connect(
        [handler = std::move(handler)](GameEventsController&, const std::string& id) { handler(id); });
}

// Uses the id of the event waiting to complete, so it has an answer while the ending is pending
// and gives null once RemoveEvent has cleared that id.
const GameEventViewContent* GameEventsController::GetCompletedGameEventViewContent() const {
    auto it = _eventsViewContentDownloadingStates.find(_eventReadyToComplete);
    return it == _eventsViewContentDownloadingStates.end() ? nullptr : it->second.content.get();
}

// Uses the id that ignores the lock mission, so props can be shown for an event the player cannot
// start yet.
bool GameEventsController::IsEventPropsAvailable() const {
    if (!IsEventsEnabled() || _activeEventIdWithoutConditions.empty()) return false;
    const GameEventSettings* event = GetGameEventSettings(_activeEventIdWithoutConditions);
    if (!event || !event->IsEnvironmentPropsEnabled()) return false;
    auto it = _eventsPropsContentDownloadingStates.find(_activeEventIdWithoutConditions);
    return it != _eventsPropsContentDownloadingStates.end() && it->second.content;
}

// The unchecked-looking `at` cannot fail: the availability test has just found the same entry.
const GameEventPropsContent* GameEventsController::GetActiveEventPropsContent() const {
    return IsEventPropsAvailable()
               ? _eventsPropsContentDownloadingStates.at(_activeEventIdWithoutConditions).content.get()
               : nullptr;
}

const std::vector<home::ObjectViewSkinSettings>* GameEventsController::GetObjectViewSkinSettings(
    const std::string& buildingId) const {
    const GameEventPropsContent* props = GetActiveEventPropsContent();
    if (!props) return nullptr;
    auto it = props->ObjectViewsByType().find(buildingId);
    // Points into the loaded props, so the result must not be kept longer than they are.
    return it == props->ObjectViewsByType().end() ? nullptr : &it->second._skins;
}

// ---- drops ----

std::map<GameEventResourceSource, std::vector<const settings::GameEventResource*>>
GameEventsController::EventResourcesBySource(const GameEventSettings& event) {
    // The map holds pointers to the event's own resources and is valid only while that event's
    // settings exist.
    std::map<GameEventResourceSource, std::vector<const settings::GameEventResource*>> bySource;
    for (const settings::GameEventResource& resource : event.EventResources())
        for (const settings::GameEventResourceCondition& condition : resource.Conditions())
            bySource[condition.ResourceSource()].push_back(&resource);
    return bySource;
}

// Decides whether one condition yields a drop: first its cooldown, then the rule of its source. It
// changes no saved state; the caller stamps the time on success.
bool GameEventsController::IsMatch(const settings::GameEventResourceCondition& condition,
                                   const storage::GameEventResourceConditionData& data, DateTime dateTime,
                                   float possibilityMultiplier, std::optional<ResourceType> resourceType,
                                   std::optional<settings::AIEnemyClass> enemyClass) {
    // MinValue stands for "not dropped yet" and skips the cooldown. With a last drop at 12:00:00
    // and a cooldown of 30 s, 12:00:29 is refused and 12:00:30 is allowed.
    if (data.LastSpawnResourceDateTime() != DateTime::MinValue() &&
        data.LastSpawnResourceDateTime().AddSeconds(condition.Cooldown()) > dateTime)
        return false;
    // The multiplier scales the configured chance: 0.4 with a multiplier of 0.5 wins when the
    // random value is below 0.2. A multiplier of zero stops drops for every source that draws.
    const auto draw = [&](float chance) { return Random::Value() < chance * possibilityMultiplier; };
    switch (condition.ResourceSource()) {
        case GameEventResourceSource::ResourceEmitter: {
            float chance = condition.Possibility();
            if (resourceType) {
                // The first override that lists the emitter's resource type replaces the general
                // chance. Without a type or a matching entry the general chance stands.
                for (const auto& entry : condition.OverriddenResourceTypes()) {
                    const auto& types = entry.ResourceTypes();
                    if (std::find(types.begin(), types.end(), *resourceType) != types.end()) {
                        chance = entry.Possibility();
                        break;
                    }
                }
            }
            return draw(chance);
        }
        case GameEventResourceSource::Resource: {
            // This source replaces an ordinary resource, so a drop without a type, or with one not
            // listed as replaceable, is refused before the draw.
            const auto& replaced = condition.ReplacedResourceTypes();
            if (!resourceType || std::find(replaced.begin(), replaced.end(), *resourceType) == replaced.end())
                return false;
            return draw(condition.Possibility());
        }
        case GameEventResourceSource::SpawnPoint:
            // Spawn points make no draw: after the cooldown they match every time, and the
            // multiplier has no effect on them.
            return true;
        case GameEventResourceSource::Enemy: {
            if (!enemyClass) return false;
            // The first entry naming the enemy class decides the draw, even if a later one names
            // it too. A class in no entry drops nothing.
            for (const auto& entry : condition.EnemyPossibilities()) {
                const auto& enemies = entry.Enemies();
                if (std::find(enemies.begin(), enemies.end(), *enemyClass) != enemies.end())
                    return draw(entry.Possibility());
            }
            return false;
        }
        case GameEventResourceSource::PortTrade:
        case GameEventResourceSource::Hunt:
        case GameEventResourceSource::DungeonCrate:
        case GameEventResourceSource::DungeonChest:
        case GameEventResourceSource::EnemyBoss:
            return draw(condition.Possibility());
        default:
            return false;
    }
}

// Rolls the drops of one source and returns one list element per unit. It is not a plain query:
// each success stamps cooldowns in the save, so calling it to preview drops would use them up.
std::vector<ResourceType> GameEventsController::GetEventResources(
    GameEventResourceSource source, int resourceTier, std::optional<ResourceType> linkedResourceType,
    std::optional<settings::AIEnemyClass> enemyClass) {
    if (!IsEventsEnabled() || !IsEventActive()) return {};
    // An event whose time is up waits only for its ended screen's claim: it drops nothing more, or the claim
    // would pay for candy the ended screen never counted.
    if (_activeEventId == _eventReadyToComplete) return {};
    const GameEventSettings* event = GetGameEventSettings(_activeEventId);
    storage::GameEvent* record = SavedEvent(_activeEventId);
    if (!event || !record) return {};
    const auto bySource = EventResourcesBySource(*event);
    const auto list = bySource.find(source);
    if (list == bySource.end()) return {};
    const DateTime now = GetCurrentDateTime();
    // A cooldown for the whole event, apart from the one each condition has: a recent drop from
    // any source silences them all.
    if (record->LastSpawnResourceDateTime() != DateTime::MinValue() &&
        record->LastSpawnResourceDateTime().AddSeconds(event->DropCooldown()) > now)
        return {};
    std::vector<ResourceType> result;
    for (const settings::GameEventResource* resource : list->second) {
        // Tier -1 accepts every tier.
        if (resourceTier != -1 && resourceTier != resource->Tier()) continue;
        storage::GameEventResourceData& resourceData = record->GetEventResourceData(resource->Type());
        // The multiplier depends on how much of this resource the player has collected today, so
        // the daily reset also restores the drop rate.
        const float multiplier = event->GetDropRateMultiplier(resourceData.CollectedResourceCountPerDay());
        for (const settings::GameEventResourceCondition& condition : resource->Conditions()) {
            if (condition.ResourceSource() != source) continue;
            storage::GameEventResourceConditionData& state =
                resourceData.GetEventResourceConditionData(source);
            if (!IsMatch(condition, state, now, multiplier, linkedResourceType, enemyClass)) continue;
            // Stamped as soon as the condition matches, even if the count drawn below turns out to
            // be zero.
            state.SetLastSpawnResourceDateTime(now);
            // x is the least and y the greatest count, both possible: 2 and 5 call Range(2, 6),
            // whose upper bound is taken as excluded. A y below x is raised to x, so 3 and 0 give
            // Range(3, 4).
            const int least = condition.Count().x;
            const int most = std::max(least, condition.Count().y);
            const int count = Random::Range(least, most + 1);
            result.insert(result.end(), static_cast<std::size_t>(std::max(0, count)), resource->Type());
        }
    }
    // The event-wide cooldown starts only if something dropped; an empty roll leaves the next
    // source free to try.
    if (!result.empty()) record->SetLastSpawnResourceDateTime(now);
    return result;
}

// Makes a real port trade roll, cooldown stamps included, and calls `add` once per unit dropped.
void GameEventsController::AddActiveEventRewards(const std::function<void(ResourceType)>& add) {
    for (ResourceType type : GetEventResources(GameEventResourceSource::PortTrade)) add(type);
}

void GameEventsController::RemoveInactiveEventRewards(const std::function<void(ResourceType)>& remove) {
    for (const GameEventSettings& event : _settings.Events()) {
        // With no active event the id is empty, so the resources of all configured events are
        // passed to `remove`.
        if (event.ID() == _activeEventId) continue;
        for (const settings::GameEventResource& resource : event.EventResources()) remove(resource.Type());
    }
}

std::vector<ResourceType> GameEventsController::GetAllEventResources(const std::string& eventId) const {
    std::vector<ResourceType> types;
    if (const GameEventSettings* event = GetGameEventSettings(eventId))
        for (const settings::GameEventResource& resource : event->EventResources())
            types.push_back(resource.Type());
    return types;
}

std::vector<ResourceType> GameEventsController::GetAllActiveEventResources() const {
    // After the game restarts with an event already over, no active id is set, but the event
    // waiting to complete still has resources to show or convert.
    return GetAllEventResources(!_activeEventId.empty() ? _activeEventId : _eventReadyToComplete);
}

std::optional<ResourceType> GameEventsController::GetEventResourceType(int resourceTier) const {
    if (!IsEventsEnabled() || !IsEventActive()) return std::nullopt;
    // The first resource with the tier wins, so the settings' order matters if two share one.
    if (const GameEventSettings* event = GetGameEventSettings(_activeEventId))
        for (const settings::GameEventResource& resource : event->EventResources())
            if (resource.Tier() == resourceTier) return resource.Type();
    return std::nullopt;
}

const settings::GameEventResourceCondition* GameEventsController::GetEventResourceCondition(
    int resourceTier, GameEventResourceSource source) const {
    if (!IsEventsEnabled() || !IsEventActive()) return nullptr;
    const GameEventSettings* event = GetGameEventSettings(_activeEventId);
    if (!event) return nullptr;
    for (const settings::GameEventResource& resource : event->EventResources()) {
        if (resource.Tier() != resourceTier) continue;
        for (const settings::GameEventResourceCondition& condition : resource.Conditions())
            if (condition.ResourceSource() == source) return &condition;
        // The search ends at the first resource of the tier: a condition for this source on a
        // later resource of the same tier is not considered.
        return nullptr;
    }
    return nullptr;
}

// Returns saved state, so changes through the pointer alter the event's record. Null when no event
// is active, the tier is unknown or the event has no record.
storage::GameEventResourceConditionData* GameEventsController::GetEventResourceConditionData(
    int resourceTier, GameEventResourceSource source) {
    const std::optional<ResourceType> type = GetEventResourceType(resourceTier);
    storage::GameEvent* record = SavedEvent(_activeEventId);
    if (!type || !record) return nullptr;
    return &record->GetEventResourceData(*type).GetEventResourceConditionData(source);
}

}  // namespace wf::events
