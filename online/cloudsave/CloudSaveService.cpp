/*
 * Turns changes of the switches and of the connection into starting and cancelling two background
 * coroutines. UpdateState is the hub: Run, the setters, the connection event and the end of a sync
 * call it, and it acts on a cycle only when that cycle's condition flips. The cycles go through
 * the same SyncGameSaveAsync and UploadGameSaveAsync as outside callers, so _inProgress guards
 * them all. A sync's result sets _uploadAllowed, which opens the periodic upload. Each cycle is
 * stopped through its own cancellation source, whose token also reaches the game's functions. Run
 * must come before any operation or switch.
 */
#include "online/cloudsave/CloudSaveService.h"

#include <typeinfo>

#include "app/core/Exceptions.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "app/host/ServiceContainer.h"
#include "app/host/TaskExtensions.h"
#include "engine/core/Time.h"
#include "engine/system/Log.h"
#include "online/client/CorvGamesServicesClient.h"
#include "online/cloudsave/CloudSaveClients.h"

namespace wf::online {

namespace {
constexpr int kFirstRetryDelayMs = 1000;
constexpr int kMaxRetryDelayMs = 600000;
// The upload cycle looks at the clock once a second, so an upload may start about a second after
// it falls due.
constexpr int kAutouploadPollMs = 1000;

// A cancelled wait or request, as opposed to an explicit check of a token.
bool IsTaskCanceled(const std::exception_ptr& error) {
    // An exception_ptr shows its type only when rethrown. The pointer must not be null, as
    // rethrow_exception has no defined behaviour for that.
    try {
        std::rethrow_exception(error);
    } catch (const TaskCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Takes the source by value: callers empty their field with std::exchange first, so this copy
// keeps the source alive during Cancel, and code run by the cancellation already finds the field
// null.
void CancelSource(std::shared_ptr<CancellationTokenSource> source) {
    if (!source) return;
    try {
        source->Cancel();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}
}  // namespace

std::string SyncGameSaveResultName(SyncGameSaveResult result) {
    switch (result) {
        case SyncGameSaveResult::Failed:
            return "Failed";
        case SyncGameSaveResult::NoData:
            return "NoData";
        case SyncGameSaveResult::InvalidData:
            return "InvalidData";
        case SyncGameSaveResult::KeepLocalSave:
            return "KeepLocalSave";
        case SyncGameSaveResult::ApplyLocalSave:
            return "ApplyLocalSave";
        case SyncGameSaveResult::ApplyCloudSave:
            return "ApplyCloudSave";
    }
    // A value outside the enum gives its number as text, so 9 gives "9".
    return std::to_string(static_cast<std::int32_t>(result));
}

CloudSaveService& CloudSaveService::Instance() {
    // Held by a shared_ptr because the coroutines call shared_from_this, which throws on an object
    // no shared_ptr owns.
    static const std::shared_ptr<CloudSaveService> instance = std::make_shared<CloudSaveService>();
    return *instance;
}

void CloudSaveService::Log(app::LogLevel level, const std::string& message) const {
    // Until Run sets the logger, messages are dropped.
    if (_logger) _logger->Log(level, message);
}

void CloudSaveService::Log(app::LogLevel level, const std::string& message,
                           const std::exception_ptr& error) const {
    if (_logger) _logger->Log(level, message + "\n" + app::ExceptionText(error));
}

void CloudSaveService::Run(std::shared_ptr<INakamaClient> client, const CloudSaveServiceConfig& config) {
    if (!client) throw app::ArgumentNullException("client");
    if (!config.UploadGameSaveFunc) throw app::ArgumentNullException("UploadGameSaveFunc");
    _uploadGameSaveFunc = config.UploadGameSaveFunc;
    if (!config.SyncGameSaveFunc) throw app::ArgumentNullException("SyncGameSaveFunc");
    _syncGameSaveFunc = config.SyncGameSaveFunc;
    _enabled = config.Enabled;
    _autouploadEnabled = config.AutouploadEnabled;
    _autosyncEnabled = config.AutosyncEnabled;
    _autouploadAfterSync = config.AutouploadAfterSync;
    // Made before the period check and the client, since the warning below and the client's
    // constructor both use it.
    _logger = app::LoggerUtils::GetLoggerWrapper(config.Loggers, false);
    _autouploadPeriod = config.AutouploadPeriod;
    // A period of 2 minutes is raised to 3 with a warning; exactly 3 passes untouched.
    if (_autouploadPeriod.TotalMinutes() < 3) {
        Log(app::LogLevel::Warning, kAutouploadPeriodTooShortMessage);
        _autouploadPeriod = TimeSpan::FromMinutes(3);
    }
    // The exact class decides: only the publisher-services client lists by storage keys.
    const INakamaClient& plain = *client;
    // typeid on a reference gives the object's dynamic type, so a class derived from
    // CorvGamesServicesClient does not match and takes the other branch.
    if (typeid(plain) == typeid(CorvGamesServicesClient)) {
        _client = std::make_shared<CGSCloudSaveClient>(
            std::dynamic_pointer_cast<ICorvGamesServicesClient>(client), config.BlockSize,
            config.CompressionMethod, config.PurgeAfterSave, config.PurgeFilter, _logger);
    } else {
        _client = std::make_shared<NakamaCloudSaveClient>(client, config.BlockSize, config.CompressionMethod,
                                                          config.PurgeAfterSave, config.PurgeFilter, _logger);
    }
    // The handler captures a plain this. A shared pointer would let the service and the client it
    // owns keep each other alive.
    _clientSubscription = _client->SubscribeConnectionStatusChanged(
        [this](bool connected) { OnConnectionStatusChanged(connected); });
    // Ready before the first state update: a client already connected starts its sync at once.
    _isReady = true;
    UpdateState();
}

// ---- switches ----

void CloudSaveService::SetEnabled(bool value) {
    AssertServiceReady();
    if (value == _enabled) return;
    // Switching off cancels both cycles through UpdateState but leaves _uploadAllowed alone, so
    // switching on again can resume periodic uploads without a new sync. An operation started by
    // an outside caller runs on its own token and goes on.
    _enabled = value;
    UpdateState();
}

void CloudSaveService::SetAutouploadEnabled(bool value) {
    AssertServiceReady();
    if (value == _autouploadEnabled) return;
    _autouploadEnabled = value;
    UpdateState();
}

void CloudSaveService::SetAutosyncEnabled(bool value) {
    AssertServiceReady();
    if (value == _autosyncEnabled) return;
    _autosyncEnabled = value;
    UpdateState();
}

std::uint64_t CloudSaveService::SubscribeConnectionStatusChanged(std::function<void(bool)> handler) {
    // Both handler lists draw from one counter starting at 1, so an id is unique across them, 0 is
    // never handed out, and an id given to the wrong unsubscribe method removes nothing.
    _connectionHandlers.emplace_back(_nextHandlerId, std::move(handler));
    return _nextHandlerId++;
}
void CloudSaveService::UnsubscribeConnectionStatusChanged(std::uint64_t id) {
    std::erase_if(_connectionHandlers, [id](const auto& entry) { return entry.first == id; });
}
std::uint64_t CloudSaveService::SubscribeSyncGameSaveCompleted(
    std::function<void(SyncGameSaveResult)> handler) {
    _syncHandlers.emplace_back(_nextHandlerId, std::move(handler));
    return _nextHandlerId++;
}
void CloudSaveService::UnsubscribeSyncGameSaveCompleted(std::uint64_t id) {
    std::erase_if(_syncHandlers, [id](const auto& entry) { return entry.first == id; });
}

// ---- checks ----

void CloudSaveService::AssertServiceReady() const {
    // Inside the coroutine operations this exception ends up in the returned task; in the setters
    // and the delete and purge methods it reaches the caller directly.
    if (!_isReady) throw app::InvalidOperationException(kCloudServiceNotReadyMessage);
}
void CloudSaveService::AssertServiceEnabled() const {
    if (!_enabled) throw app::InvalidOperationException(kCloudServiceDisabledMessage);
}
void CloudSaveService::AssertServiceConnected() const {
    if (!Connected()) throw app::InvalidOperationException(kCloudServiceNotConnectedMessage);
}
void CloudSaveService::AssertUploadAllowed() const {
    if (!_uploadAllowed) throw app::InvalidOperationException(kFirstSyncRequiredMessage);
}
void CloudSaveService::AssertNotInProgress() const {
    if (_inProgress) throw app::InvalidOperationException(kCloudServiceBusyMessage);
}

// ---- state ----

void CloudSaveService::UpdateState() {
    // The conditions are compared with their last values, so calling this again without a change
    // does nothing. The new value is stored before the cycle starts: an automatic sync that
    // finishes at once calls UpdateState from inside this very call and must not start a second
    // cycle.
    const bool connected = Connected();
    // Losing the connection leaves _uploadAllowed as it is, which lets the periodic upload return
    // on reconnection before another sync.
    if (!connected) _firstSyncComplete = false;
    const bool canAutoupload = _enabled && connected && _uploadAllowed && _autouploadEnabled;
    if (canAutoupload != _canAutoupload) {
        _canAutoupload = canAutoupload;
        if (canAutoupload)
            StartAutouploadCycle();
        else
            StopAutouploadCycle();
    }
    // Does not ask for _uploadAllowed, because a sync is what grants it.
    const bool canAutosync = _enabled && connected && _autosyncEnabled;
    if (canAutosync != _canAutosync) {
        _canAutosync = canAutosync;
        if (canAutosync)
            StartAutosyncGameSaveAsync();
        else
            StopAutosyncGameSaveAsync();
    }
}

void CloudSaveService::OnConnectionStatusChanged(bool connected) {
    // Comes before the handlers, so they find the cycles already matching the new connection
    // state.
    UpdateState();
    // Iterates over a copy, since a handler may subscribe or unsubscribe and so invalidate the
    // live vector. A handler removed meanwhile still gets this one event.
    auto handlers = _connectionHandlers;
    for (auto& [id, handler] : handlers) {
        try {
            handler(connected);
        } catch (const std::exception& e) {
            Debug::LogError(app::ExceptionText(e));
        }
    }
}

void CloudSaveService::RaiseSyncGameSaveCompleted(SyncGameSaveResult result) {
    auto handlers = _syncHandlers;
    for (auto& [id, handler] : handlers) {
        try {
            handler(result);
        } catch (...) {
            // Whatever a handler throws stops here, so later handlers still run and the sync's own
            // outcome is not replaced.
            if (_logger) _logger->Log(app::LogLevel::Error, app::ExceptionText(std::current_exception()));
        }
    }
}

// ---- sync and upload ----

Task<SyncGameSaveResult> CloudSaveService::SyncGameSaveAsync(CancellationToken token) {
    // The checks run before _inProgress is touched, so a rejected call cannot clear the flag of
    // the operation that is running. The first failing check decides the message.
    AssertServiceReady();
    AssertServiceEnabled();
    AssertServiceConnected();
    AssertNotInProgress();
    // Keeps the service alive across the awaits even if its last outside owner lets go.
    auto self = shared_from_this();
    _inProgress = true;
    // An exception from the game's function is kept here and rethrown at the end, so the closing
    // steps below run for a failed sync too.
    std::exception_ptr pending;
    bool needUpload = false;
    SyncGameSaveResult result = SyncGameSaveResult::Failed;
    Log(app::LogLevel::Information, "Start game save sync.");
    try {
        result = co_await _syncGameSaveFunc(_client, token);
        // InvalidData withdraws a permission granted earlier, while NoData, KeepLocalSave,
        // ApplyLocalSave and ApplyCloudSave grant it. If the function throws, this is skipped and
        // the permission stays as it was.
        _uploadAllowed = result == SyncGameSaveResult::Failed        ? _firstSyncComplete
                         : result == SyncGameSaveResult::InvalidData ? false
                                                                     : true;
        needUpload = result == SyncGameSaveResult::NoData || result == SyncGameSaveResult::ApplyLocalSave;
        _firstSyncComplete = true;
    } catch (...) {
        pending = std::current_exception();
        result = SyncGameSaveResult::Failed;
        if (IsTaskCanceled(pending))
            Log(app::LogLevel::Warning, "Game save sync canceled.", pending);
        else
            Log(app::LogLevel::Error, "Failed to sync game save.", pending);
    }
    if (_autouploadAfterSync && needUpload) {
        Log(app::LogLevel::Information, "Trying to upload game save after sync.");
        try {
            // Calls the game's function directly: _inProgress is still set, so UploadGameSaveAsync
            // would refuse with the busy message. A failure here is only logged and does not
            // change the sync's result.
            co_await _uploadGameSaveFunc(_client, token);
            Log(app::LogLevel::Information, "Game save successfully uploaded after sync.");
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            Log(app::LogLevel::Warning,
                IsTaskCanceled(error) ? "Uploading game save after sync canceled."
                                      : "Failed to upload game save after sync.",
                error);
        }
    }
    // Moves the next periodic upload a full period away, after a failed sync as well.
    ChangeAutouploadTimestamp(0);
    if (!pending)
        Log(app::LogLevel::Information,
            "Game save sync completed with result '" + SyncGameSaveResultName(result) + "'.");
    // Cleared before UpdateState and the handlers, so a completion handler may start an upload or
    // another sync without being told the service is busy.
    _inProgress = false;
    UpdateState();
    RaiseSyncGameSaveCompleted(result);
    // Handlers have received Failed by now; the awaiting caller gets the original exception.
    if (pending) std::rethrow_exception(pending);
    co_return result;
}

Task<SyncGameSaveResult> CloudSaveService::TrySyncGameSaveAsync(CancellationToken token) {
    try {
        co_return co_await SyncGameSaveAsync(std::move(token));
    } catch (...) {
        co_return SyncGameSaveResult::Failed;
    }
}

Task<void> CloudSaveService::UploadGameSaveAsync(CancellationToken token) {
    AssertServiceReady();
    AssertServiceEnabled();
    AssertServiceConnected();
    AssertUploadAllowed();
    AssertNotInProgress();
    auto self = shared_from_this();
    _inProgress = true;
    Log(app::LogLevel::Information, "Start uploading game save.");
    try {
        co_await _uploadGameSaveFunc(_client, token);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // Must be cleared on this path too, or later operations would be refused as busy. Unlike a
        // sync, an upload does not move _nextUploadTimestamp; the cycle does that for its own
        // uploads.
        _inProgress = false;
        if (IsTaskCanceled(error))
            Log(app::LogLevel::Warning, "Uploading game save canceled.", error);
        else
            Log(app::LogLevel::Error, "Failed to upload game save.", error);
        throw;
    }
    Log(app::LogLevel::Information, "Game save successfully uploaded.");
    _inProgress = false;
}

Task<bool> CloudSaveService::TryUploadGameSaveAsync(CancellationToken token) {
    try {
        co_await UploadGameSaveAsync(std::move(token));
        co_return true;
    } catch (...) {
        co_return false;
    }
}

Task<void> CloudSaveService::DeleteAllCloudSavesAsync(CancellationToken token) {
    // Only readiness is checked, not the enabled switch, the connection or _inProgress.
    AssertServiceReady();
    return _client->DeleteAllCloudSavesAsync(std::move(token));
}

Task<void> CloudSaveService::PurgeCloudSavesAsync(CancellationToken token) {
    AssertServiceReady();
    return _client->PurgeCloudSavesAsync(std::move(token));
}

Task<void> CloudSaveService::PurgeCloudSavesAsync(CloudSavePurgeFilter filter, CancellationToken token) {
    AssertServiceReady();
    return _client->PurgeCloudSavesAsync(std::move(filter), std::move(token));
}

// ---- cycles ----

void CloudSaveService::ChangeAutouploadTimestamp(double intervalSeconds) {
    // Written as a negation so that zero, negative values and NaN all select the configured
    // period: with 3 minutes, 0 gives now + 180 s.
    if (!(intervalSeconds > 0)) intervalSeconds = _autouploadPeriod.TotalSeconds();
    _nextUploadTimestamp = Time::RealtimeSinceStartup() + intervalSeconds;
}

void CloudSaveService::StartAutouploadCycle() {
    CancelSource(std::exchange(_autouploadCts, nullptr));
    _autouploadCts = std::make_shared<CancellationTokenSource>();
    // Set before the cycle starts, because its loop reads the timestamp at once; an old one, long
    // past after a time offline, would cause an immediate upload.
    ChangeAutouploadTimestamp(0);
    (void)app::ApplyTaskExceptionLogger(AutouploadCycleAsync(_autouploadCts->Token()), false);
}

void CloudSaveService::StopAutouploadCycle() {
    CancelSource(std::exchange(_autouploadCts, nullptr));
}

Task<void> CloudSaveService::AutouploadCycleAsync(CancellationToken token) {
    auto self = shared_from_this();
    while (true) {
        // Polls instead of sleeping for the whole period, since a sync can move the timestamp
        // while the cycle waits.
        while (_inProgress || Time::RealtimeSinceStartup() < _nextUploadTimestamp)
            co_await Delay(kAutouploadPollMs, token);
        if (token.IsCancellationRequested()) throw TaskCanceledException(token);
        try {
            co_await UploadGameSaveAsync(token);
        } catch (...) {
            // The upload logs its own failures.
        }
        // A cancelled cycle leaves without touching the shared timestamp, which may already belong
        // to a newer cycle.
        if (token.IsCancellationRequested()) co_return;
        // Counted from the end of the attempt, so a failed upload also waits a full period.
        ChangeAutouploadTimestamp(0);
    }
}

void CloudSaveService::StartAutosyncGameSaveAsync() {
    CancelSource(std::exchange(_autosyncCts, nullptr));
    // The cycle receives the source itself, not just its token, so that at its end it can tell
    // whether the field still holds its own.
    _autosyncCts = std::make_shared<CancellationTokenSource>();
    (void)AutosyncCycleAsync(_autosyncCts);
}

void CloudSaveService::StopAutosyncGameSaveAsync() {
    CancelSource(std::exchange(_autosyncCts, nullptr));
}

Task<void> CloudSaveService::AutosyncCycleAsync(std::shared_ptr<CancellationTokenSource> source) {
    auto self = shared_from_this();
    const CancellationToken token = source->Token();
    int delay = kFirstRetryDelayMs;
    while (true) {
        bool retry = false;
        try {
            const SyncGameSaveResult result = co_await SyncGameSaveAsync(token);
            // Only Failed is tried again; InvalidData counts as an answer and ends the cycle.
            retry = result == SyncGameSaveResult::Failed;
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            // The cycle's own token decides. A refusal because another operation is running, or a
            // cancellation from elsewhere, is retried.
            if (token.IsCancellationRequested()) {
                Log(app::LogLevel::Warning, "Autosync cancelled.", error);
            } else {
                Log(app::LogLevel::Warning, "Autosync failed.", error);
                retry = true;
            }
        }
        if (!retry) break;
        Log(app::LogLevel::Information, "Retry autoasync in " + std::to_string(delay / 1000) + " s.");
        try {
            co_await Delay(delay, token);
        } catch (...) {
            co_return;
        }
        // 1 s becomes 2 s, then 4 s and so on; after 512 s the doubled 1024 s exceeds the limit
        // and gives 600 s, which then repeats.
        delay = 2 * delay < kMaxRetryDelayMs ? 2 * delay : kMaxRetryDelayMs;
    }
    // The cycle is done; a newer cycle started meanwhile keeps its own source.
    if (_autosyncCts == source) CancelSource(std::exchange(_autosyncCts, nullptr));
}

// ---- host module ----

CloudSaveServiceModule::CloudSaveServiceModule(std::optional<CloudSaveServiceConfig> config,
                                               std::function<void(CloudSaveServiceConfig&)> configAction,
                                               CloudSaveService* service)
    : _config(std::move(config)),
      _configAction(std::move(configAction)),
      _service(service ? service : &CloudSaveService::Instance()) {}

void CloudSaveServiceModule::AttachToAppHostBuilder(app::IAppHostBuilder& builder) {
    // The action holds a shared pointer, so the module lives until the host runs it.
    std::shared_ptr<CloudSaveServiceModule> self = weak_from_this().lock();
    app::AddRunAction(builder, app::AppHostLayer::CommonServices,
                      app::SyncHostCallable([self](app::IAppHost& host) { self->Run(host); }),
                      kRunActionName);
}

void CloudSaveServiceModule::Run(app::IAppHost& host) {
    // Without a configuration the defaults apply, and the action must then supply both game
    // functions, since Run throws on an empty one.
    if (!_config) _config.emplace();
    if (_configAction) _configAction(*_config);
    // Looked up when the host runs, not when the module is attached, so the client has to be in
    // the container by then; otherwise the start fails.
    auto client = app::GetRequiredService<INakamaClient>(host.ServiceContainer());
    _service->Run(std::move(client), *_config);
}

namespace CloudSaveServiceModuleExtensions {
app::IAppHostBuilder& AddCloudSaveService(app::IAppHostBuilder& builder, CloudSaveServiceConfig config,
                                          std::function<void(CloudSaveServiceConfig&)> action) {
    return builder.AddModule(std::make_shared<CloudSaveServiceModule>(std::move(config), std::move(action)));
}
app::IAppHostBuilder& AddCloudSaveService(app::IAppHostBuilder& builder,
                                          std::function<void(CloudSaveServiceConfig&)> action) {
    return builder.AddModule(std::make_shared<CloudSaveServiceModule>(std::nullopt, std::move(action)));
}
app::IAppHostBuilder& AddCloudSaveService(app::IAppHostBuilder& builder, CloudSaveServiceConfig config) {
    return builder.AddModule(std::make_shared<CloudSaveServiceModule>(std::move(config), nullptr));
}
}  // namespace CloudSaveServiceModuleExtensions

}  // namespace wf::online
