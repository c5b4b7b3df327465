/*
 * Runs one mail service whose work status goes from 0 to 1 in ConfigureAsync and to 2 in RunAsync;
 * the guards at the top of the public calls depend on that order. Letters() builds a view over the
 * providers and caches it, with two totals counted on demand, until DropLettersCache clears them.
 * A read or claim goes to the owning provider's hook, then the stored id set and cached total,
 * then the event. Syncs asked for here and syncs begun by a provider meet in StartSync and
 * StopSync, whose shared counter lets just the outermost pair take the snapshot, drop the caches
 * and raise the events.
 */
#include "mailoffers/mail/MailService.h"

#include <algorithm>

#include "app/core/Exceptions.h"
#include "app/host/AppCancellationTokenSource.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "storage/service/StorageService.h"

namespace wf::mailoffers {

namespace {
// Instance and ResetForTests share this slot, so a reset changes what later Instance calls return
// and ends the life of the object behind earlier references.
std::unique_ptr<MailService>& Slot() {
    static std::unique_ptr<MailService> instance;
    return instance;
}

std::string BoolText(bool value) {
    return value ? "True" : "False";
}

// Hands the argument back so that the check can sit inside another call; CheckedLetter does the
// same and turns the pointer into a reference.
const std::string& CheckedId(const std::string& id) {
    if (id.empty()) throw app::ArgumentNullException("id");
    return id;
}

const ILetter& CheckedLetter(const ILetter* letter) {
    if (!letter) throw app::ArgumentNullException("letter");
    return *letter;
}
}  // namespace

// ---- the state data ----

std::set<std::string>& MailServiceData::ReadLetterIds() {
    // A mere lookup creates the set too, so after one question about a read letter an empty set is
    // stored instead of null.
    if (!_readLettersIds) _readLettersIds.emplace();
    return *_readLettersIds;
}

std::set<std::string>& MailServiceData::ClaimedLetterIds() {
    if (!_claimedLetterIds) _claimedLetterIds.emplace();
    return *_claimedLetterIds;
}

// ---- the service ----

MailService::~MailService() {
    // Subscriptions are added in provider order, so index i means the same provider in both lists.
    // The subscription list is shorter when the service was disabled or configuring stopped
    // midway, hence the double bound. The handlers capture this, so they have to be gone before
    // the object is.
    for (std::size_t i = 0; i < _providerSubscriptions.size() && i < _providers.size(); ++i) {
        _providers[i]->SyncLettersStarted.Unsubscribe(_providerSubscriptions[i].first);
        _providers[i]->SyncLettersCompleted.Unsubscribe(_providerSubscriptions[i].second);
    }
}

MailService& MailService::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<MailService>();
    return *slot;
}

void MailService::ResetForTests() {
    Slot() = std::make_unique<MailService>();
}

void MailService::Log(app::LogLevel level, const std::string& message) const {
    // There is no logger before ConfigureAsync, so earlier messages are dropped.
    if (_logger) _logger->Log(level, message);
}

void MailService::CheckReady() const {
    if (!IsReady()) throw app::InvalidOperationException(kMailServiceNotReady);
}

// Weaker than CheckReady: reading and claiming work from status 1 on, while the letter view and
// the resets need status 2.
void MailService::CheckConfigured() const {
    if (!IsConfigured()) throw app::InvalidOperationException(kMailServiceNotConfigured);
}

// The pointer is borrowed from the file provider. ResetLocalState replaces the data behind it, so
// fetch it anew for each use instead of keeping it.
MailServiceData* MailService::Data() const {
    return _dataProvider ? _dataProvider->TypedData().get() : nullptr;
}

// The first call after a drop chooses the view: an empty one when disabled, the provider's own
// collection when there is just one, otherwise a joined copy in provider order. Later calls return
// the same object, even if a provider has replaced its collection since, until DropLettersCache
// runs.
LettersViewPtr MailService::Letters() {
    CheckReady();
    if (_letters) return _letters;
    if (!_enabled) return _letters = LettersView::Empty();
    if (_providers.size() == 1) {
        LettersViewPtr letters = _providers[0]->Letters();
        return _letters = letters ? letters : LettersView::Empty();
    }
    auto joined = std::make_shared<LettersView>();
    for (auto& provider : _providers)
        if (auto letters = provider->Letters())
            for (const LetterPtr& letter : *letters) joined->Add(letter);
    return _letters = joined;
}

int MailService::UnreadLettersCount() {
    // Asked for even when the total is cached, because this call also makes the readiness check.
    LettersViewPtr letters = Letters();
    if (!_unreadLettersCount)
        _unreadLettersCount = static_cast<int>(
            std::count_if(letters->begin(), letters->end(), [](const LetterPtr& l) { return !l->IsRead(); }));
    return *_unreadLettersCount;
}

int MailService::UnclaimedLettersCount() {
    LettersViewPtr letters = Letters();
    if (!_unclaimedLettersCount)
        _unclaimedLettersCount = static_cast<int>(std::count_if(
            letters->begin(), letters->end(), [](const LetterPtr& l) { return !l->IsClaimed(); }));
    return *_unclaimedLettersCount;
}

// The totals are derived from the view, so the three are cleared together; a total kept alone
// would describe letters that are no longer in the view.
void MailService::DropLettersCache() {
    _letters = nullptr;
    _unreadLettersCount.reset();
    _unclaimedLettersCount.reset();
}

// Without providers the service is switched off but still counts as configured, so callers get
// empty answers instead of exceptions. When it is disabled, no state file is opened and no
// provider is configured or listened to.
Task<void> MailService::ConfigureAsync(MailServiceConfig& config, CancellationToken token) {
    _enabled = config.Enabled;
    _providers = config.Providers;
    _logger = app::LoggerUtils::GetLoggerWrapper(config.Loggers, false);
    if (_providers.empty()) {
        Log(app::LogLevel::Warning, "No mail providers. Disable service.");
        _enabled = false;
    } else if (_enabled) {
        _dataProvider = std::make_shared<storage::JsonFileProvider<MailServiceData>>(
            kFileName, storage::RuntimeMode::Disabled, storage::RuntimeMode::Disabled);
        _dataProvider->LoadOrCreate();
        // The logger is not among the serialized members, so it has to be set again on each newly
        // loaded data object.
        _dataProvider->TypedData()->SetLogger(_logger);
        storage::StorageService::Instance().AddDataProvider(kStorageKey, _dataProvider,
                                                            storage::DataProviderOptions::Autosave);
        for (auto& provider : _providers) {
            // Each provider receives the loaded data before the service listens to it, so events
            // it raises while configuring do not reach StartSync or StopSync.
            co_await provider->ConfigureAsync(*_dataProvider->TypedData(), token);
            const SubscriptionId started =
                provider->SyncLettersStarted.Subscribe([this](IMailProvider& p) { StartSync(p.Id()); });
            const SubscriptionId completed = provider->SyncLettersCompleted.Subscribe(
                [this](IMailProvider& p, const LettersResultPtr& result) { StopSync(p.Id(), result); });
            _providerSubscriptions.emplace_back(started, completed);
        }
    }
    Log(app::LogLevel::Information, "Service configured.");
    // Set last: if a provider's configuration throws, the status stays 0 and CheckConfigured keeps
    // failing.
    _workStatus = 1;
}

// Providers are started one after another, and status 2 comes only after the last one. If one
// throws, the service stays at status 1 and Letters() keeps refusing.
Task<void> MailService::RunAsync(CancellationToken token) {
    if (_enabled)
        for (auto& provider : _providers) co_await provider->RunAsync(token);
    Log(app::LogLevel::Information, "Service started.");
    _workStatus = 2;
}

std::shared_ptr<IMailProvider> MailService::FindMailProvider(const std::string& id) const {
    for (auto& provider : _providers)
        if (provider->Id() == id) return provider;
    return nullptr;
}

// Asks the providers directly instead of the cached view, so it works from status 1 and sees their
// current collections. If two providers hold the same id, the first one in the list is taken as
// the owner.
LetterPtr MailService::FindLetter(const std::string& id, std::shared_ptr<IMailProvider>& owner) const {
    for (auto& provider : _providers) {
        auto letters = provider->Letters();
        if (!letters) continue;
        if (LetterPtr letter = letters->FindLetter(id)) {
            owner = provider;
            return letter;
        }
    }
    owner = nullptr;
    return nullptr;
}

// ---- read and claim ----

bool MailService::IsLetterRead(const std::string& id) {
    CheckConfigured();
    CheckedId(id);
    MailServiceData* data = Data();
    return _enabled && data && data->ReadLetterIds().count(id) != 0;
}
bool MailService::IsLetterRead(const ILetter* letter) {
    // Checked before the pointer, so an unconfigured service reports that even when the letter is
    // null.
    CheckConfigured();
    return IsLetterRead(CheckedLetter(letter).Id());
}
bool MailService::IsLetterClaimed(const std::string& id) {
    CheckConfigured();
    CheckedId(id);
    MailServiceData* data = Data();
    return _enabled && data && data->ClaimedLetterIds().count(id) != 0;
}
bool MailService::IsLetterClaimed(const ILetter* letter) {
    CheckConfigured();
    return IsLetterClaimed(CheckedLetter(letter).Id());
}

// The insert result guards the total against double counting: with a cached total of 3, the first
// read of an id makes it 2 and a second read of the same id leaves it at 2. Without a cached total
// there is nothing to adjust, since the next count starts from the letters.
bool MailService::SetLetterRead(const std::string& id) {
    MailServiceData* data = Data();
    if (!data || !data->ReadLetterIds().insert(id).second) return false;
    if (_unreadLettersCount) --*_unreadLettersCount;
    return true;
}

bool MailService::SetLetterClaimed(const std::string& id) {
    MailServiceData* data = Data();
    if (!data || !data->ClaimedLetterIds().insert(id).second) return false;
    if (_unclaimedLettersCount) --*_unclaimedLettersCount;
    return true;
}

// An unknown id is logged and ignored, not thrown. ClaimLetter follows the same steps with the
// claimed set.
void MailService::ReadLetter(const std::string& id) {
    CheckConfigured();
    CheckedId(id);
    if (!_enabled) return;
    std::shared_ptr<IMailProvider> owner;
    LetterPtr letter = FindLetter(id, owner);
    if (!letter) {
        Log(app::LogLevel::Warning, "Failed to read letter " + id + ". The letter not found.");
        return;
    }
    // The owner is told on each call, also for a letter already read; the stored id then limits
    // the LetterRead event to the first time. If the hook throws, nothing has been recorded yet.
    if (auto* events = dynamic_cast<IMailServiceEventsHandler*>(owner.get())) events->OnLetterRead(id);
    if (!SetLetterRead(id)) return;
    try {
        // The id is already stored at this point, so a standard exception from a listener is
        // logged and does not make the read itself fail.
        LetterRead.Invoke(letter);
    } catch (const std::exception& e) {
        Log(app::LogLevel::Error, e.what());
    }
}
void MailService::ReadLetter(const ILetter* letter) {
    CheckConfigured();
    ReadLetter(CheckedLetter(letter).Id());
}

void MailService::ClaimLetter(const std::string& id) {
    CheckConfigured();
    CheckedId(id);
    if (!_enabled) return;
    std::shared_ptr<IMailProvider> owner;
    LetterPtr letter = FindLetter(id, owner);
    if (!letter) {
        Log(app::LogLevel::Warning, "Failed to claim letter " + id + ". The letter not found.");
        return;
    }
    if (auto* events = dynamic_cast<IMailServiceEventsHandler*>(owner.get())) events->OnLetterClaimed(id);
    if (!SetLetterClaimed(id)) return;
    try {
        LetterClaimed.Invoke(letter);
    } catch (const std::exception& e) {
        Log(app::LogLevel::Error, e.what());
    }
}
void MailService::ClaimLetter(const ILetter* letter) {
    CheckConfigured();
    ClaimLetter(CheckedLetter(letter).Id());
}

// ---- sync ----

void MailService::SyncLetters(float delaySeconds) {
    // 1.5 seconds becomes 1500 ms; zero or a negative delay becomes 0.
    const int delayMs = delaySeconds > 0 ? static_cast<int>(delaySeconds * 1000) : 0;
    auto task = SyncLettersAsync(delayMs, app::AppCancellationTokenSource::GlobalToken());
    // Nobody awaits this request: a failure (a sync asked before the service is ready) is only logged.
    task.ContinueWith([this](const Task<LettersResultPtr>& done) {
        if (!done.IsFaulted()) return;
        try {
            // Rethrowing is how the message inside an exception_ptr is reached; anything not
            // derived from std::exception is swallowed without a log line.
            std::rethrow_exception(done.Exception());
        } catch (const std::exception& e) {
            Log(app::LogLevel::Warning, std::string("Letters synchronization failed: ") + e.what());
        } catch (...) {
        }
    });
}

Task<LettersResultPtr> MailService::SyncLettersAsync(CancellationToken token) {
    return SyncLettersAsync(0, std::move(token));
}

// While a sync is pending or running, callers get the same task, and the token of the first
// request governs it; tokens of later requests are not used.
Task<LettersResultPtr> MailService::SyncLettersAsync(int delayMs, CancellationToken token) {
    if (delayMs < _syncLettersDelay) _syncLettersDelay = delayMs;
    if (!_syncLettersTask || _syncLettersTask->IsCompleted()) {
        // Set before the coroutine is created, because its wait loop reads this field. It also
        // replaces the shorter delay that an earlier, finished request may have left.
        _syncLettersDelay = delayMs;
        _syncLettersTask = SyncLettersInternalAsync(std::move(token));
    }
    return *_syncLettersTask;
}

Task<LettersResultPtr> MailService::SyncLettersInternalAsync(CancellationToken token) {
    // Waits in steps of 100 ms and reads the delay again each time, which is how a later request
    // shortens the wait. With 1000 ms asked, and 200 ms asked after 300 ms have passed, the next
    // test is 300 < 200 and the sync begins. A delay of 250 ms takes three steps.
    for (int waited = 0; waited < _syncLettersDelay; waited += 100) co_await Delay(100, token);
    // Tested after the wait, so a request made before the run step succeeds if the service becomes
    // ready meanwhile. It also precedes StartSync, so the counter is not raised on this failure.
    if (_workStatus != 2) throw app::InvalidOperationException(kMailServiceNotReady);
    if (!_enabled) co_return SyncLettersResult::Empty();
    StartSync("MailService");
    if (_providers.size() == 1) {
        // A null accumulator asks for the provider's own result, which is passed on unmerged.
        LettersResultPtr result = co_await SyncLettersSafelyAsync(nullptr, _providers[0], token);
        if (!result) result = SyncLettersResult::Empty();
        StopSync("MailService", result);
        co_return result;
    }
    auto accumulator = std::make_shared<SyncLettersResult>();
    for (auto& provider : _providers) co_await SyncLettersSafelyAsync(accumulator, provider, token);
    StopSync("MailService", accumulator);
    co_return accumulator;
}

// Turns a provider's failure into a result, so one failing provider neither stops the others nor
// skips the caller's StopSync. With an accumulator, the result is merged into it and the caller
// ignores the return value.
Task<LettersResultPtr> MailService::SyncLettersSafelyAsync(std::shared_ptr<SyncLettersResult> accumulator,
                                                           std::shared_ptr<IMailProvider> provider,
                                                           CancellationToken token) {
    const std::string id = provider->Id();
    Log(app::LogLevel::Information, id + ": Letters synchronization started.");
    std::exception_ptr failure;
    try {
        LettersResultPtr result = co_await provider->SyncLettersAsync(token);
        if (accumulator && result) accumulator->UnionWith(*result);
        Log(app::LogLevel::Information, id + ": Letters synchronization completed (has changes = " +
                                            BoolText(result && result->HasChanges()) + ").");
        co_return result;
    } catch (...) {
        failure = std::current_exception();
    }
    if (_logger)
        app::LogException(*_logger, id + ": Failed to synchronize letters.", failure, app::LogLevel::Error);
    // After a failure the letters the provider still holds are reported as Unchanged, so they stay
    // in the result without counting as new.
    if (!accumulator) accumulator = std::make_shared<SyncLettersResult>();
    if (auto letters = provider->Letters())
        accumulator->AddLetters(letters->Items(), LetterSyncStatus::Unchanged);
    co_return accumulator;
}

// Only the step from 0 to 1 opens the bracket. A provider event raised during the service's own
// sync makes the count 2 and returns here.
void MailService::StartSync(const std::string& source) {
    if (_syncCount.fetch_add(1) + 1 != 1) return;
    Log(app::LogLevel::Information, "Letters synchronization started by " + source + ".");
    // Taken before any provider changes its letters, as the old side of the later merge. Letters()
    // throws before status 2, so an earlier sync starts from an empty list.
    _baseLetters = IsReady() ? Letters()->Items() : std::vector<LetterPtr>{};
    _needDropCaches = false;
    SyncLettersStarted.Invoke();
}

void MailService::StopSync(const std::string& source, const LettersResultPtr& result) {
    const int depth = _syncCount.fetch_sub(1) - 1;
    // Noted before the depth test, so changes from a nested sync count too: a provider closing at
    // depth 1 with changes makes the outer close at depth 0 drop the caches.
    if (result && result->HasChanges()) _needDropCaches = true;
    if (depth != 0) return;
    Log(app::LogLevel::Information, "Letters synchronization completed by " + source +
                                        " (has changes = " + BoolText(result && result->HasChanges()) + ").");
    // Comes before the merge and the event, so both see the new letters through Letters().
    if (_needDropCaches) DropLettersCache();
    // The snapshot is moved out and the field cleared before listeners run, so a listener that
    // starts another sync can store its own.
    std::vector<LetterPtr> snapshot = _baseLetters ? std::move(*_baseLetters) : std::vector<LetterPtr>{};
    _baseLetters.reset();
    if (!SyncLettersCompleted.HasHandlers()) return;
    // A sole provider's result already covers everything. With several, the closing result may
    // cover just one of them, so the change list is computed from the old and new letters.
    if (_providers.size() == 1)
        SyncLettersCompleted.Invoke(result ? result : LettersResultPtr(SyncLettersResult::Empty()));
    else
        SyncLettersCompleted.Invoke(MailServiceUtils::MergeLetters(
            snapshot, IsReady() ? Letters()->Items() : std::vector<LetterPtr>{}));
}

// ---- debug resets ----

void MailService::ResetLocalState() {
    CheckReady();
    if (!_enabled) return;
    // With the data cleared and the file deleted, LoadOrCreate has no old ids to bring back.
    _dataProvider->SetData(nullptr);
    _dataProvider->Delete();
    _dataProvider->LoadOrCreate();
    _dataProvider->TypedData()->SetLogger(_logger);
    DropLettersCache();
    // Providers were given the previous data object when configured, so each must be handed the
    // new one.
    for (auto& provider : _providers) provider->ResetLocalState(*_dataProvider->TypedData());
    Log(app::LogLevel::Information, "Mail service local state was reset.");
}

Task<void> MailService::ResetRemoteStateAsync(CancellationToken token) {
    CheckReady();
    if (!_enabled) co_return;
    Log(app::LogLevel::Information, "Mail service remote state resetting.");
    std::vector<std::exception_ptr> errors;
    // A failure is collected and the loop goes on, so each provider gets its reset attempt.
    for (auto& provider : _providers) {
        try {
            co_await provider->ResetRemoteStateAsync(token);
        } catch (...) {
            errors.push_back(std::current_exception());
        }
    }
    if (!errors.empty()) {
        // One failure is rethrown as itself; two or more are wrapped in an AggregateException.
        std::exception_ptr error =
            errors.size() == 1 ? errors[0] : std::make_exception_ptr(AggregateException(errors));
        Log(app::LogLevel::Error, "Failed to reset mail service remote state.\n" + app::ExceptionText(error));
        std::rethrow_exception(error);
    }
    Log(app::LogLevel::Information, "Mail service remote state was reset.");
}

Task<bool> MailService::TryResetRemoteStateAsync(CancellationToken token) {
    // Outside the try block, so a service that is not ready still throws; false means disabled or
    // a failed reset, whose error ResetRemoteStateAsync has already logged.
    CheckReady();
    if (!_enabled) co_return false;
    try {
        co_await ResetRemoteStateAsync(token);
    } catch (...) {
        co_return false;
    }
    co_return true;
}

// ---- the host module ----

void MailServiceModule::AttachToAppHostBuilder(app::IAppHostBuilder& builder) {
    // Needs the module to be owned by a shared_ptr, as AddMailService arranges; otherwise the
    // pointer is null. Capturing it keeps the module alive, and with it the configuration that
    // ConfigureAsync takes by reference.
    std::shared_ptr<MailServiceModule> self = weak_from_this().lock();
    app::AddConfigureAction(builder, app::AppHostLayer::CommonServices,
                            app::AsyncHostCallable([self](app::IAppHost&, CancellationToken token) {
                                // The callback edits the configuration given at registration, or a
                                // default one if none was given.
                                if (!self->_config) self->_config.emplace();
                                if (self->_configAction) self->_configAction(*self->_config);
                                return MailService::Instance().ConfigureAsync(*self->_config,
                                                                              std::move(token));
                            }),
                            kConfigureActionName);
    app::AddRunAction(builder, app::AppHostLayer::CommonServices,
                      app::AsyncHostCallable([](app::IAppHost&, CancellationToken token) {
                          return MailService::Instance().RunAsync(std::move(token));
                      }),
                      kRunActionName);
}

namespace MailServiceModuleExtensions {
app::IAppHostBuilder& AddMailService(app::IAppHostBuilder& builder, MailServiceConfig config,
                                     MailServiceModule::ConfigAction action) {
    return builder.AddModule(std::make_shared<MailServiceModule>(std::move(config), std::move(action)));
}
app::IAppHostBuilder& AddMailService(app::IAppHostBuilder& builder, MailServiceModule::ConfigAction action) {
    return builder.AddModule(std::make_shared<MailServiceModule>(std::nullopt, std::move(action)));
}
app::IAppHostBuilder& AddMailService(app::IAppHostBuilder& builder, MailServiceConfig config) {
    return builder.AddModule(std::make_shared<MailServiceModule>(std::move(config), nullptr));
}
}  // namespace MailServiceModuleExtensions

}  // namespace wf::mailoffers
