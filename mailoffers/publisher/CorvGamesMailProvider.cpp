/*
 * Keeps letters in step with the back end and reports reads and claims to it afterwards.
 * Configuring turns stored models into the letters view; running starts a polling cycle and
 * follows the account, whose arrival makes a sync due and sends queued reports. A sync merges the
 * fetched letters with the stored models and replaces view and data only on a change. Reads and
 * claims mark the stored model at once, while their ids stay queued until the server call
 * succeeds. One lock keeps sync and remote reset apart, and a shared flag tells suspended
 * coroutines that the provider is gone.
 */
#include "mailoffers/publisher/CorvGamesMailProvider.h"

#include <algorithm>

#include "app/core/Exceptions.h"
#include "app/host/AppCancellationTokenSource.h"
#include "app/host/AppHost.h"
#include "app/host/ServiceContainer.h"
#include "engine/core/Time.h"
#include "engine/system/DeviceClock.h"
#include "mailoffers/publisher/PublisherMailOffersApi.h"

namespace wf::mailoffers {

namespace {

// Signals that an operation needs an account and there is none. It carries an optional log level,
// which AssertConnected fills in.
class NotConnectedException : public std::runtime_error, public app::LogLevelTagged {
public:
    NotConnectedException() : std::runtime_error("No connection to server.") {}
};

// Turns the wire format's empty text into "no value", so later code has one way to test for a
// missing title or message.
std::optional<std::string> NonEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// Creates the set on first use and returns true only if the id was not queued yet; callers use
// that to decide whether to start sending.
bool AddTo(std::optional<std::set<std::string>>& set, const std::string& id) {
    if (!set) set.emplace();
    return set->insert(id).second;
}

bool RemoveFrom(std::optional<std::set<std::string>>& set, const std::string& id) {
    if (!set) return false;
    const bool removed = set->erase(id) != 0;
    // An emptied set goes back to no value, so "nothing queued" has the same form as before the
    // first id was added.
    if (set->empty()) set.reset();
    return removed;
}

}  // namespace

// ---- models ----

CorvGamesLetterModel::CorvGamesLetterModel(const wire::LetterModel& letter) {
    Id = letter.Id;
    Hash = letter.Hash;
    Title = NonEmpty(letter.Title);
    Message = NonEmpty(letter.Description);
    TrackingPayload = letter.TrackingPayload();
    // The time of receipt is the device's time when the model is built. A sync that reuses the
    // stored model therefore keeps the first receipt time.
    ReceivedAt = DeviceClock::UtcNow();
    ExpiredAt = letter.ExpiredAt;
    IsRead = letter.Read;
    IsClaimed = letter.Claimed;
    if (!letter.Attachment.is_null()) Attachment = letter.Attachment;
}

// Appends only versions not yet listed and keeps the order: 1, 2 followed by 2, 3 gives 1, 2, 3.
void CorvGamesMailProviderConfig::AddVersions(const std::vector<int>& versions) {
    for (int version : versions)
        if (std::find(Versions.begin(), Versions.end(), version) == Versions.end())
            Versions.push_back(version);
}

// ---- the stored data ----

CorvGamesLetterModelPtr CorvGamesMailProviderData::FindLetter(const std::string& id) {
    if (!Letters) return nullptr;
    // The index is built on the first lookup and then reused. Null entries are skipped, and of two
    // models with one id the first wins, because emplace does not overwrite.
    if (!_lettersIndex) {
        _lettersIndex.emplace();
        for (const CorvGamesLetterModelPtr& model : *Letters)
            if (model) _lettersIndex->emplace(model->Id, model);
    }
    auto it = _lettersIndex->find(id);
    return it == _lettersIndex->end() ? nullptr : it->second;
}

void CorvGamesMailProviderData::SetLetters(std::vector<CorvGamesLetterModelPtr> letters) {
    Letters = std::move(letters);
    // The index points at the old models, so it must be dropped with them; the next FindLetter
    // builds it again. Code that replaces the list has to come through here or reset the index
    // itself.
    _lettersIndex.reset();
}

bool CorvGamesMailProviderData::AddDeferredRead(const std::string& id) {
    return AddTo(DeferredRead, id);
}
bool CorvGamesMailProviderData::AddDeferredClaim(const std::string& id) {
    return AddTo(DeferredClaim, id);
}
bool CorvGamesMailProviderData::RemoveDeferredRead(const std::string& id) {
    return RemoveFrom(DeferredRead, id);
}
bool CorvGamesMailProviderData::RemoveDeferredClaim(const std::string& id) {
    return RemoveFrom(DeferredClaim, id);
}

bool CorvGamesMailProviderData::ContainsExpiredLetters() const {
    if (!Letters) return false;
    // The time is read once so that all letters are measured against the same moment.
    const DateTime now = DeviceClock::UtcNow();
    return std::any_of(Letters->begin(), Letters->end(),
                       [&](const CorvGamesLetterModelPtr& model) { return model && model->IsExpired(now); });
}

void CorvGamesMailProviderData::Clear() {
    Letters.reset();
    _lettersIndex.reset();
    LastResponseHash.reset();
    DeferredRead.reset();
    DeferredClaim.reset();
}

// ---- the base ----

CorvGamesBaseMailProvider::CorvGamesBaseMailProvider(const CorvGamesMailProviderConfig& config)
    : _versions(config.Versions.empty() ? std::vector<int>{1} : config.Versions),
      _lettersFactory(config.LettersFactory),
      _userDataProvider(config.UserDataProvider),
      _autoSync(config.AutoSync),
      _autoSyncPeriod(config.AutoSyncPeriod) {}

// The flag is shared with running coroutines that hold their own copy of the pointer. They look at
// it after a wait and leave without touching members of the destroyed provider.
CorvGamesBaseMailProvider::~CorvGamesBaseMailProvider() {
    *_alive = false;
}

Task<void> CorvGamesBaseMailProvider::ConfigureAsync(IMailServiceData& serviceData, CancellationToken) {
    _logger = serviceData.Logger();
    // A shorter period is raised, not refused: one minute becomes three. No period at all is left
    // as it is and means no periodic sync.
    if (_autoSyncPeriod && *_autoSyncPeriod < std::chrono::minutes(3)) {
        Log(app::LogLevel::Warning, Id() + ": AutoSyncPeriod cannot be less than 3 minutes.");
        _autoSyncPeriod = std::chrono::minutes(3);
    }
    return CompletedTask();
}

Task<void> CorvGamesBaseMailProvider::RunAsync(CancellationToken) {
    // The cycle is started but not awaited, so RunAsync returns while it goes on. It gets the
    // application's global token instead of the caller's, since it has to outlast this call.
    RunSyncLettersCycleAsync(app::AppCancellationTokenSource::GlobalToken());
    return CompletedTask();
}

void CorvGamesBaseMailProvider::SyncLetters(float delaySeconds) {
    // Only sets the due time; the cycle does the work at its next step. A delay of zero or less
    // stores 0.0, which counts as already due.
    _nextSyncTimestamp = delaySeconds > 0 ? Time::RealtimeSinceStartup() + delaySeconds : 0.0;
}

std::optional<double> CorvGamesBaseMailProvider::GetNextSyncTimestamp() const {
    // No value means that no sync is due until SyncLetters is called. With a period of three
    // minutes the result is the current time plus 180 seconds.
    if (!_autoSync || !_autoSyncPeriod) return std::nullopt;
    return Time::RealtimeSinceStartup() + std::chrono::duration<double>(*_autoSyncPeriod).count();
}

Task<void> CorvGamesBaseMailProvider::RunSyncLettersCycleAsync(CancellationToken token) {
    // The cycle lives as long as the process; a provider that went away (a test's) ends it.
    std::shared_ptr<bool> alive = _alive;
    while (!token.IsCancellationRequested() && *alive) {
        if (_nextSyncTimestamp && *_nextSyncTimestamp <= Time::RealtimeSinceStartup()) {
            std::exception_ptr failure;
            try {
                co_await SyncLettersAsync(token);
            } catch (...) {
                failure = std::current_exception();
            }
            // Has to come before the failure is handled, because both the due time and the log
            // belong to a provider that may be gone by now.
            if (!*alive) co_return;
            if (failure) {
                // A sync that could not get the lock has not moved the due time. Left in the past,
                // it would start another attempt at each 100 ms step.
                _nextSyncTimestamp = GetNextSyncTimestamp();
                Log(app::LogLevel::Error, "Failed to sync letters.\n" + app::ExceptionText(failure));
            }
        }
        // A cancelled wait ends the cycle quietly instead of leaving an exception in a task that
        // is not awaited.
        try {
            co_await Delay(100, token);
        } catch (...) {
            co_return;
        }
    }
}

Task<LettersResultPtr> CorvGamesBaseMailProvider::SyncLettersAsync(CancellationToken token) {
    // Callers that arrive during a sync share the running task and its result. The token of such a
    // later caller has no effect on it.
    if (!_syncLetterTask || _syncLetterTask->IsCompleted()) _syncLetterTask = SyncLettersInternalAsync(token);
    return *_syncLetterTask;
}

// Swaps 0 for 1 in one atomic step, so of two callers exactly one gets through and the other gets
// the exception. Whoever succeeds must call UnlockState on each way out that leaves the provider
// alive.
void CorvGamesBaseMailProvider::LockState() {
    int expected = 0;
    if (!_sync.compare_exchange_strong(expected, 1)) throw app::InvalidOperationException("Sync in progress");
}

Task<LettersResultPtr> CorvGamesBaseMailProvider::SyncLettersInternalAsync(CancellationToken token) {
    // Stays outside the try block: if the lock is taken, the exception must leave at once and not
    // reach UnlockState, which would release the other holder's lock.
    LockState();
    std::shared_ptr<bool> alive = _alive;
    LettersResultPtr result;
    std::exception_ptr failure;
    try {
        SyncLettersStarted.Invoke(*this);
        result = co_await DoSyncLettersAsync(token);
    } catch (...) {
        failure = std::current_exception();
    }
    // Nothing below may run on a destroyed provider, not even the unlock, so waiting callers get a
    // cancellation.
    if (!*alive) throw OperationCanceledException();
    // Lock and due time are settled before the event, so a handler that calls SyncLetters sets a
    // due time that is not overwritten here.
    UnlockState();
    _nextSyncTimestamp = GetNextSyncTimestamp();
    // After a failure listeners still get a completed event, listing the letters on hand as
    // unchanged; the exception follows only after that.
    if (!result)
        result = std::make_shared<SyncLettersResult>(_letters ? _letters->Items() : std::vector<LetterPtr>{},
                                                     LetterSyncStatus::Unchanged);
    SyncLettersCompleted.Invoke(*this, result);
    if (failure) std::rethrow_exception(failure);
    co_return result;
}

// A configured factory gets the shared model and decides on the letter type; without one a
// CorvGamesLetter is built from the model.
LetterPtr CorvGamesBaseMailProvider::CreateLetter(const CorvGamesLetterModelPtr& model) const {
    if (_lettersFactory) return _lettersFactory(model);
    return std::make_shared<CorvGamesLetter>(*model);
}

// Reports failure by returning false, and an exception from the write is logged here. The sync
// ignores the result, so a failed write does not keep letters from being fetched.
Task<bool> CorvGamesBaseMailProvider::TryWriteUserDataAsync(CancellationToken token) {
    if (!_userDataProvider) {
        Log(app::LogLevel::Warning, Id() + ": There is no user data provider.");
        co_return false;
    }
    std::exception_ptr failure;
    try {
        co_await _userDataProvider->WriteAsync(Id(), token);
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (_logger) app::LogException(*_logger, Id() + ": Failed to write user data.", failure);
    co_return false;
}

Task<void> CorvGamesBaseMailProvider::DeleteUserDataAsync(CancellationToken token) {
    if (!_userDataProvider) return CompletedTask();
    return _userDataProvider->DeleteAsync(Id(), std::move(token));
}

void CorvGamesBaseMailProvider::ResetLocalState(IMailServiceData&) {
    // Puts a new empty view in place instead of clearing the old one, so whoever still holds the
    // old view keeps its letters.
    if (_letters) _letters = std::make_shared<LettersView>();
}

Task<void> CorvGamesBaseMailProvider::ResetRemoteStateAsync(CancellationToken) {
    return CompletedTask();
}

// ---- the publisher provider ----

CorvGamesMailProvider::CorvGamesMailProvider(const CorvGamesMailProviderConfig& config,
                                             std::shared_ptr<online::ICorvGamesServicesClient> client)
    : CorvGamesBaseMailProvider(config),
      _client(std::move(client)),
      _enableLocalizationFallback(config.EnableLocalizationFallback) {}

CorvGamesMailProvider::~CorvGamesMailProvider() {
    if (_client && _accountSubscription) _client->UnsubscribeAccountChanged(*_accountSubscription);
    // Stops a report task that is still waiting, such as one in its long pause before a retry.
    if (_deferredOperationsCts) _deferredOperationsCts->Cancel();
}

Task<void> CorvGamesMailProvider::ConfigureAsync(IMailServiceData& serviceData, CancellationToken token) {
    co_await CorvGamesBaseMailProvider::ConfigureAsync(serviceData, token);
    // A client given to the constructor takes precedence; the service container is asked only if
    // there was none.
    if (!_client)
        _client = app::GetRequiredService<online::ICorvGamesServicesClient>(app::AppHost::ServiceContainer());
    _data = serviceData.ResolveProviderData<CorvGamesMailProviderData>(Id(), true);
    _letters = std::make_shared<LettersView>();
    // Shows the stored letters before the first sync. Null or invalid models are passed over here
    // but remain in the stored list.
    if (_data->Letters)
        for (const CorvGamesLetterModelPtr& model : *_data->Letters)
            if (model && model->Validate(_logger.get()))
                MailServiceUtils::AddStoredLetter(
                    *_letters, model, _logger.get(),
                    [this](const CorvGamesLetterModelPtr& m) { return CreateLetter(m); });
}

Task<void> CorvGamesMailProvider::RunAsync(CancellationToken token) {
    co_await CorvGamesBaseMailProvider::RunAsync(token);
    // The subscription holds a weak pointer, so it does not keep the provider alive, and a call
    // that comes too late finds nothing to lock. The provider must be owned by a shared pointer
    // for this to work.
    std::weak_ptr<CorvGamesBaseMailProvider> weak = weak_from_this();
    _accountSubscription =
        _client->SubscribeAccountChanged([weak](std::shared_ptr<online::IAccount> account) {
            if (auto self = std::static_pointer_cast<CorvGamesMailProvider>(weak.lock()))
                self->OnAccountChanged(account);
        });
    // Handles the account that is present at the start the same way as a later change; a null
    // account takes the closed branch.
    OnAccountChanged(_client->Account());
}

void CorvGamesMailProvider::OnAccountChanged(const std::shared_ptr<online::IAccount>& account) {
    _isConnected = account != nullptr;
    if (account) {
        Log(app::LogLevel::Debug, Id() + ": Connection is open (User = " + account->UserId() + ").");
        // A new connection makes a sync due at once and sends what was queued while there was
        // none.
        SyncLetters();
        ProcessDeferredOperations(0);
    } else {
        Log(app::LogLevel::Debug, Id() + ": Connection closed.");
        SuspendSyncLettersCycle();
        CancelDeferredOperations();
    }
}

void CorvGamesMailProvider::AssertConnected(std::optional<app::LogLevel> level) const {
    if (_isConnected) return;
    NotConnectedException error;
    // The level travels with the exception. A sync passes Warning, while the remote reset passes
    // none.
    error.NT_LogLevel = level;
    throw error;
}

// The stored model is marked even without a connection. Only an id that is new in the queue starts
// sending, after 1000 ms, so reads made shortly after one another go out in one run. Unknown ids
// are ignored.
void CorvGamesMailProvider::OnLetterRead(const std::string& id) {
    if (!_data) return;
    CorvGamesLetterModelPtr model = _data->FindLetter(id);
    if (!model) return;
    model->IsRead = true;
    if (_data->AddDeferredRead(id)) ProcessDeferredOperations(1000);
}

// Works like OnLetterRead but with the claim queue; a letter that was read and claimed stands in
// both.
void CorvGamesMailProvider::OnLetterClaimed(const std::string& id) {
    if (!_data) return;
    CorvGamesLetterModelPtr model = _data->FindLetter(id);
    if (!model) return;
    model->IsClaimed = true;
    if (_data->AddDeferredClaim(id)) ProcessDeferredOperations(1000);
}

void CorvGamesMailProvider::ProcessDeferredOperations(int delay) {
    // A call can only shorten a wait in progress: during a 60000 ms pause, a call with 1000 ends
    // it at the next step once 1000 ms have passed, and a call with 0 ends it at the next step.
    if (delay < _deferredOperationsDelay) _deferredOperationsDelay = delay;
    // The running task reads the wait afresh on every step.
    if (_deferredOperationsTask && !_deferredOperationsTask->IsCompleted()) return;
    if (!_deferredOperationsCts) _deferredOperationsCts.emplace();
    // Needed because the line at the top only lowers the value, and at rest it is -1. It has to be
    // set before the task starts, since the task reads it.
    _deferredOperationsDelay = delay;
    _deferredOperationsTask = ProcessDeferredOperationsAsync(_deferredOperationsCts->Token());
}

void CorvGamesMailProvider::CancelDeferredOperations() {
    if (_deferredOperationsCts) _deferredOperationsCts->Cancel();
    // A cancelled source cannot be used again, so the next run creates a new one. Dropping the
    // task as well lets that run start even if the old one has not finished yet.
    _deferredOperationsCts.reset();
    _deferredOperationsTask.reset();
    _deferredOperationsDelay = -1;
}

Task<void> CorvGamesMailProvider::ProcessDeferredOperationsAsync(CancellationToken token) {
    std::shared_ptr<bool> alive = _alive;
    while (true) {
        // Waits in steps of 100 ms and compares with the member each time, which is how a
        // shortened delay takes effect. A delay of 0 skips the loop.
        for (int elapsed = 0; elapsed < _deferredOperationsDelay; elapsed += 100) {
            co_await Delay(100, token);
            if (!*alive) co_return;
        }
        // From here the run is sending and no longer waiting, and -1 marks that.
        _deferredOperationsDelay = -1;
        std::exception_ptr failure;
        try {
            if (!_isConnected) throw NotConnectedException();
            co_await ProcessDeferredReadAsync(token);
            co_await ProcessDeferredClaimAsync(token);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!*alive) co_return;
        if (!failure) co_return;
        // A cancelled run ends here with an exception instead of being logged as a failure and
        // tried again.
        token.ThrowIfCancellationRequested();
        Log(app::LogLevel::Warning, "Failed to process deferred operations.\n" + app::ExceptionText(failure));
        // Without another wait set, the next attempt comes after 60000 ms, or 600 steps. The ids
        // not yet confirmed are still in their sets.
        if (_deferredOperationsDelay < 0) _deferredOperationsDelay = 60000;
    }
}

namespace {
// The request is made first and awaited as a local: this compiler destroys a lambda built inside the
// co_await expression twice.
Task<void> SendLetterReport(std::shared_ptr<online::ICorvGamesServicesClient> client, std::string id,
                            bool claim, CancellationToken token) {
    const online::ICorvGamesServices* settings = &client->PublisherSettings();
    online::Connection::RequestFunction<void> send =
        [settings, id, claim](std::shared_ptr<online::nakama::Client> library,
                              std::shared_ptr<online::nakama::Session> session, CancellationToken t) {
            online::PublisherCallContext call{library, session, nullptr, settings};
            return claim ? NakamaMailExtensions::ClaimLetterAsync(call, id, t)
                         : NakamaMailExtensions::ReadLetterAsync(call, id, t);
        };
    return client->ExecuteAsync<void>(std::move(send), std::move(token));
}
}  // namespace

Task<void> CorvGamesMailProvider::ProcessDeferredReadAsync(CancellationToken token) {
    // The local pointer keeps this data object alive during the waits, even if the member is set
    // to another one.
    std::shared_ptr<CorvGamesMailProviderData> data = _data;
    while (data->DeferredRead && !data->DeferredRead->empty()) {
        // A copy, because erasing the id would destroy the set element that a reference points to.
        const std::string id = *data->DeferredRead->begin();
        Task<void> sending = SendLetterReport(_client, id, false, token);
        co_await std::move(sending);
        // Removed only after the call succeeded. If it throws, the id stays queued and is sent
        // again, so one report can reach the server more than once.
        data->RemoveDeferredRead(id);
    }
}

// Same pattern as for reads. It runs after them, so a failed read report also holds the claims
// back until the next attempt.
Task<void> CorvGamesMailProvider::ProcessDeferredClaimAsync(CancellationToken token) {
    std::shared_ptr<CorvGamesMailProviderData> data = _data;
    while (data->DeferredClaim && !data->DeferredClaim->empty()) {
        const std::string id = *data->DeferredClaim->begin();
        Task<void> sending = SendLetterReport(_client, id, true, token);
        co_await std::move(sending);
        data->RemoveDeferredClaim(id);
    }
}

Task<LettersResultPtr> CorvGamesMailProvider::DoSyncLettersAsync(CancellationToken token) {
    // Throws before anything is written or fetched if there is no account.
    AssertConnected(app::LogLevel::Warning);
    co_await TryWriteUserDataAsync(token);
    const std::vector<int> versions = Versions();
    const bool fallback = _enableLocalizationFallback;
    const online::ICorvGamesServices* settings = &_client->PublisherSettings();
    online::Connection::RequestFunction<std::shared_ptr<wire::IFetchLettersResult>> fetch =
        [versions, fallback, settings](std::shared_ptr<online::nakama::Client> client,
                                       std::shared_ptr<online::nakama::Session> session,
                                       CancellationToken t) {
            online::PublisherCallContext call{client, session, nullptr, settings};
            return NakamaMailExtensions::FetchLettersAsync(call, &versions, fallback, t);
        };
    Task<std::shared_ptr<wire::IFetchLettersResult>> fetching =
        _client->ExecuteAsync<std::shared_ptr<wire::IFetchLettersResult>>(std::move(fetch), token);
    std::shared_ptr<wire::IFetchLettersResult> answer = co_await std::move(fetching);

    auto result = std::make_shared<SyncLettersResult>();
    const std::vector<LetterPtr> current = _letters ? _letters->Items() : std::vector<LetterPtr>{};
    // The same response hash means the back end has nothing new, and merging can be skipped.
    // Expired stored letters rule the shortcut out, because unlisted ones are dropped only by the
    // full pass below.
    if (wire::HashableExtensions::HasHash(*answer) && _data->LastResponseHash == answer->Hash() &&
        !_data->ContainsExpiredLetters()) {
        result->AddLetters(current, LetterSyncStatus::Unchanged);
        co_return result;
    }
    // A stored id twice (a damaged file) keeps its first model.
    std::map<std::string, CorvGamesLetterModelPtr> stored;
    if (_data->Letters)
        for (const CorvGamesLetterModelPtr& model : *_data->Letters)
            if (model) stored.emplace(model->Id, model);
    std::map<std::string, LetterPtr> oldLetters = MailServiceUtils::CreateLettersDictionary(current);
    std::vector<CorvGamesLetterModelPtr> models;
    std::set<std::string> taken;
    auto letters = std::make_shared<LettersView>();
    for (const wire::LetterModel& letter : answer->Letters()) {
        auto found = stored.find(letter.Id);
        // With an equal hash the stored model is used again, which keeps its receipt time and the
        // read and claimed marks set on the device. Another hash gives a new model with the
        // server's values.
        if (found != stored.end() && found->second->Hash == std::optional<std::string>(letter.Hash))
            models.push_back(found->second);
        else
            models.push_back(std::make_shared<CorvGamesLetterModel>(letter));
        taken.insert(letter.Id);
    }
    // Letters the back end stopped listing stay, after the listed ones, until they expire.
    const DateTime now = DeviceClock::UtcNow();
    if (_data->Letters)
        for (const CorvGamesLetterModelPtr& model : *_data->Letters) {
            // The set of taken ids prevents a second entry for a letter that the answer lists or
            // that is stored twice.
            if (!model || taken.count(model->Id) || model->IsExpired(now)) continue;
            models.push_back(model);
            taken.insert(model->Id);
        }
    MailServiceUtils::MergeLetters<CorvGamesLetterModel>(
        models, oldLetters, *letters,
        [this](const CorvGamesLetterModelPtr& model) { return CreateLetter(model); }, *result, _logger.get());
    // Stored even if the merge finds no change, so that the next identical answer can take the
    // shortcut.
    _data->LastResponseHash = answer->Hash();
    if (result->HasChanges()) {
        // View and stored models change together, and SetLetters also drops the index, so
        // OnLetterRead finds the models behind the letters on show.
        _letters = letters;
        _data->SetLetters(models);
        for (auto& [id, removed] : oldLetters) {
            if (removed->IsRead()) _data->RemoveDeferredRead(id);
            if (removed->IsClaimed()) _data->RemoveDeferredClaim(id);
        }
    }
    // Sends what is still queued without delay, and also cuts short a retry pause that is in
    // progress.
    ProcessDeferredOperations(0);
    co_return result;
}

void CorvGamesMailProvider::ResetLocalState(IMailServiceData& serviceData) {
    CorvGamesBaseMailProvider::ResetLocalState(serviceData);
    // The old object is emptied before the data is resolved again, so a report run that still
    // holds it finds no more ids to send.
    if (_data) _data->Clear();
    _data = serviceData.ResolveProviderData<CorvGamesMailProviderData>(Id(), true);
}

namespace {
Task<void> ResetDevLetters(std::shared_ptr<online::ICorvGamesServicesClient> client,
                           CancellationToken token) {
    const online::ICorvGamesServices* settings = &client->PublisherSettings();
    return client->ExecuteAsync<void>(
        [settings](std::shared_ptr<online::nakama::Client> library,
                   std::shared_ptr<online::nakama::Session> session, CancellationToken t) {
            online::PublisherCallContext call{library, session, nullptr, settings};
            return NakamaMailExtensions::ResetDevLettersAsync(call, t);
        },
        std::move(token));
}
}  // namespace

Task<void> CorvGamesMailProvider::ResetRemoteStateAsync(CancellationToken token) {
    // Comes before the lock, so the exception for a missing account leaves nothing to release.
    AssertConnected(std::nullopt);
    LockState();
    std::vector<Task<void>> calls;
    std::exception_ptr failure;
    try {
        calls.push_back(DeleteUserDataAsync(token));
        calls.push_back(ResetDevLetters(_client, token));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        // Both requests are already under way and are awaited together, under the lock that also
        // keeps a sync from starting meanwhile.
        Task<void> both = WhenAll(std::move(calls));
        try {
            co_await both;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // Failures are collected above so that the lock is released in either case before the
    // exception goes to the caller.
    UnlockState();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace wf::mailoffers
