/*
 * Joins the offers of several providers into one view and keeps what the player did with them:
 * consumed ids, dismissed ids and the offer in purchase. The host module drives it in order:
 * ConfigureAsync loads the state and hands it to the providers, RunAsync starts them and listens
 * for pauses, and after that syncs are accepted. A sync snapshots the offers, runs the providers
 * one after another, drops the cached view if something changed, and reports the result through
 * SyncOffersCompleted. A service that is disabled or has no providers still goes through these
 * stages, but without state data.
 */
#include "mailoffers/offers/OffersService.h"

#include "app/core/Exceptions.h"
#include "app/host/AppCancellationTokenSource.h"
#include "app/host/AppHostBuilderExtensions.h"
#include "app/host/AppHostObject.h"
#include "engine/core/Time.h"
#include "engine/system/Log.h"
#include "storage/service/StorageService.h"

namespace wf::mailoffers {

namespace {
// The static lives inside the function, so it exists from the first call on. Instance fills the
// slot and ResetForTests replaces what it holds.
std::unique_ptr<OffersService>& Slot() {
    static std::unique_ptr<OffersService> instance;
    return instance;
}

std::string BoolText(bool value) {
    return value ? "True" : "False";
}
}  // namespace

// ---- the state data ----

std::set<std::string>& OffersServiceData::ConsumedOfferIds() {
    // The set is created on first access, so even a plain lookup through this method leaves an
    // empty set in the data where there was none.
    if (!_consumedOfferIds) _consumedOfferIds.emplace();
    return *_consumedOfferIds;
}

std::set<std::string>& OffersServiceData::DismissedOfferIds() {
    if (!_dismissedOfferIds) _dismissedOfferIds.emplace();
    return *_dismissedOfferIds;
}

void OffersServiceData::SetOfferInPurchase(const std::string& providerId,
                                           std::optional<nlohmann::json> offer) {
    // Without an offer the whole record is cleared and providerId is ignored, which is why
    // ResetOfferInPurchase can pass an empty one.
    if (offer)
        OfferInPurchase = OfferRawModel{providerId, std::move(*offer)};
    else
        OfferInPurchase.reset();
}

// ---- the pause component ----

void OffersServiceEventsHandler::OnApplicationPause(bool paused) {
    // A repeated state is dropped, so subscribers see changes only.
    if (paused == _paused) return;
    _paused = paused;
    ApplicationPause.Invoke(paused);
}

void OffersServiceEventsHandler::OnDestroy() {
    // Destruction counts as a pause, unless the application is already paused and subscribers have
    // been told.
    if (_paused) return;
    _paused = true;
    ApplicationPause.Invoke(true);
}

// ---- the service ----

OffersService::~OffersService() {
    // Subscription i belongs to provider i. There may be fewer subscriptions than providers, for
    // example on a disabled service, hence both bounds. The handlers capture this service, so they
    // must be gone before it is.
    for (std::size_t i = 0; i < _providerSubscriptions.size() && i < _providers.size(); ++i) {
        _providers[i]->SyncOffersStarted.Unsubscribe(_providerSubscriptions[i].first);
        _providers[i]->SyncOffersCompleted.Unsubscribe(_providerSubscriptions[i].second);
    }
    // The component is a child of the host object and its callback also captures this service, so
    // the callback is cleared if the component still exists.
    if (OffersServiceEventsHandler* handler = _eventsHandler.Get()) handler->ApplicationPause.Clear();
}

OffersService& OffersService::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<OffersService>();
    return *slot;
}

// The new service is built before the old one is destroyed. References obtained earlier from
// Instance dangle after this call.
void OffersService::ResetForTests() {
    Slot() = std::make_unique<OffersService>();
}

void OffersService::Log(app::LogLevel level, const std::string& message) const {
    if (_logger) _logger->Log(level, message);
}

void OffersService::CheckReady() const {
    if (!IsReady()) throw app::InvalidOperationException(kOffersServiceNotReady);
}

// The data provider is created while an enabled service with providers is being configured.
// Without it this gives null, which RequireData turns into an exception.
OffersServiceData* OffersService::Data() const {
    return _dataProvider ? _dataProvider->TypedData().get() : nullptr;
}

OffersServiceData& OffersService::RequireData() const {
    OffersServiceData* data = Data();
    if (!data) throw app::InvalidOperationException(kOffersServiceNotConfigured);
    return *data;
}

// A failed save is logged and not thrown, so the caller's change stays in memory and the call
// still succeeds.
void OffersService::SaveData() {
    if (!_dataProvider) return;
    try {
        _dataProvider->Save();
    } catch (const std::exception& e) {
        Log(app::LogLevel::Error, std::string("Failed to save the offers service's state: ") + e.what());
    }
}

// The view is built on first use and kept in _offers. With one provider it is that provider's own
// collection, otherwise a joined copy in provider order. If two providers hold the same id, Add
// throws std::invalid_argument and nothing is cached, so the next call tries again.
OffersViewPtr OffersService::Offers() {
    CheckReady();
    if (_offers) return _offers;
    if (!_enabled) return _offers = OffersView::Empty();
    if (_providers.size() == 1) return _offers = _providers[0]->Offers();
    auto joined = std::make_shared<OffersView>();
    for (auto& provider : _providers)
        if (auto offers = provider->Offers())
            for (const OfferPtr& offer : *offers) joined->Add(offer);
    return _offers = joined;
}

Task<void> OffersService::ConfigureAsync(OffersServiceConfig& config, CancellationToken token) {
    _enabled = config.Enabled;
    _providers = config.Providers;
    // The logger comes before the first Log call below, since Log drops messages while there is
    // none.
    _logger = app::LoggerUtils::GetLoggerWrapper(config.Loggers, false);
    if (_providers.empty()) {
        Log(app::LogLevel::Warning, "No offer providers. Disable service.");
        _enabled = false;
    } else if (_enabled) {
        _dataProvider = std::make_shared<storage::JsonFileProvider<OffersServiceData>>(
            kFileName, storage::RuntimeMode::Disabled, storage::RuntimeMode::Disabled);
        // The state must be loaded before the loop, because each provider receives a reference to
        // it. ConsumeOffer and DismissOffer don't call SaveData themselves; the data is registered
        // with the Autosave option here.
        _dataProvider->LoadOrCreate();
        _dataProvider->TypedData()->SetLogger(_logger);
        storage::StorageService::Instance().AddDataProvider(kStorageKey, _dataProvider,
                                                            storage::DataProviderOptions::Autosave);
        for (auto& provider : _providers) {
            // A provider is configured before the service subscribes to it, so sync events raised
            // during its configuration don't reach the service.
            co_await provider->ConfigureAsync(*_dataProvider->TypedData(), token);
            const SubscriptionId started =
                provider->SyncOffersStarted.Subscribe([this](IOffersProvider& p) { OnOffersSyncStarted(p); });
            const SubscriptionId completed = provider->SyncOffersCompleted.Subscribe(
                [this](IOffersProvider& p, const SyncResultPtr& result) {
                    OnOffersSyncCompleted(p, result);
                });
            _providerSubscriptions.emplace_back(started, completed);
        }
    }
    Log(app::LogLevel::Information, "Service configured.");
    // This is reached on a disabled service too. An exception above skips it and leaves the work
    // status as it was.
    _workStatus = 1;
}

// Runs the providers in turn and moves the work status to 2, the value SyncOffersInternalAsync
// demands. If a provider throws, the status isn't reached. Without a host object the service runs,
// but gets no pause events.
Task<void> OffersService::RunAsync(app::IAppHostObject* hostObject, CancellationToken token) {
    if (_enabled) {
        for (auto& provider : _providers) co_await provider->RunAsync(token);
        if (hostObject) {
            auto* handler = app::AppHostObjectExtensions::CreateChild<OffersServiceEventsHandler>(
                *hostObject, "OffersServiceEventsHandler");
            handler->ApplicationPause.Subscribe([this](bool paused) { OnPause(paused); });
            _eventsHandler = Ref<OffersServiceEventsHandler>(handler);
        }
    }
    Log(app::LogLevel::Information, "Service started.");
    _workStatus = 2;
}

// A pause stores the time and a resume passes on the seconds in between: paused at 100.0 and
// resumed at 130.5 gives 30.5. Providers that don't implement IOffersServiceEventsHandler are
// passed over.
void OffersService::OnPause(bool paused) {
    if (!IsEnabled()) return;
    const double now = Time::RealtimeSinceStartup();
    if (paused) {
        _appPauseTimestamp = now;
        return;
    }
    for (auto& provider : _providers)
        if (auto* events = dynamic_cast<IOffersServiceEventsHandler*>(provider.get()))
            events->OnApplicationResume(static_cast<float>(now - _appPauseTimestamp));
}

std::shared_ptr<IOffersProvider> OffersService::FindOffersProvider(const std::string& id) const {
    for (auto& provider : _providers)
        if (provider->Id() == id) return provider;
    return nullptr;
}

// Asks the providers directly instead of the joined view, because the caller needs the owner as
// well. The first provider holding the id wins; if none does, both the result and owner are null.
OfferPtr OffersService::FindOffer(const std::string& id, std::shared_ptr<IOffersProvider>& owner) const {
    for (auto& provider : _providers) {
        auto offers = provider->Offers();
        if (!offers) continue;
        if (OfferPtr offer = offers->FindOffer(id)) {
            owner = provider;
            return offer;
        }
    }
    owner = nullptr;
    return nullptr;
}

// ---- consume and dismiss ----

namespace {
const std::string& CheckedId(const std::string& id) {
    if (id.empty()) throw app::ArgumentNullException("id");
    return id;
}
const IOffer& CheckedOffer(const IOffer* offer) {
    if (!offer) throw app::ArgumentNullException("offer");
    return *offer;
}
}  // namespace

// The state is required before the id is checked, so a service without state data reports that
// even for an empty id.
bool OffersService::IsOfferConsumed(const std::string& id) {
    OffersServiceData& data = RequireData();
    return data.ConsumedOfferIds().count(CheckedId(id)) != 0;
}
bool OffersService::IsOfferConsumed(const IOffer* offer) {
    // Checked here as well, so that missing state is reported ahead of a null offer.
    RequireData();
    return IsOfferConsumed(CheckedOffer(offer).Id());
}
bool OffersService::IsOfferDismissed(const std::string& id) {
    OffersServiceData& data = RequireData();
    return data.DismissedOfferIds().count(CheckedId(id)) != 0;
}
bool OffersService::IsOfferDismissed(const IOffer* offer) {
    RequireData();
    return IsOfferDismissed(CheckedOffer(offer).Id());
}

// Only an offer some provider currently holds can be consumed; an unknown id is logged and not
// recorded. Consuming the same id twice leaves one entry in the set but raises OfferConsumed
// again.
void OffersService::ConsumeOffer(const std::string& id) {
    OffersServiceData& data = RequireData();
    CheckedId(id);
    std::shared_ptr<IOffersProvider> owner;
    OfferPtr offer = FindOffer(id, owner);
    if (!offer) {
        Log(app::LogLevel::Warning, "Failed to consume offer " + id + ". Offer not found.");
        return;
    }
    // The provider goes first: if it throws, the id is not recorded and OfferConsumed is not
    // raised.
    if (auto* events = dynamic_cast<IOffersServiceEventsHandler*>(owner.get())) events->OnConsumeOffer(id);
    data.ConsumedOfferIds().insert(id);
    // The id is already in the set, so a subscriber that asks sees the offer as consumed. An
    // exception from a subscriber is logged and doesn't undo that.
    try {
        OfferConsumed.Invoke(offer);
    } catch (const std::exception& e) {
        Log(app::LogLevel::Error, e.what());
    }
}
void OffersService::ConsumeOffer(const IOffer* offer) {
    RequireData();
    ConsumeOffer(CheckedOffer(offer).Id());
}

// Follows the same steps as ConsumeOffer but with its own set and event, so one id can be both
// consumed and dismissed.
void OffersService::DismissOffer(const std::string& id) {
    OffersServiceData& data = RequireData();
    CheckedId(id);
    std::shared_ptr<IOffersProvider> owner;
    OfferPtr offer = FindOffer(id, owner);
    if (!offer) {
        Log(app::LogLevel::Warning, "Failed to dismiss offer " + id + ". Offer not found.");
        return;
    }
    if (auto* events = dynamic_cast<IOffersServiceEventsHandler*>(owner.get())) events->OnDismissOffer(id);
    data.DismissedOfferIds().insert(id);
    try {
        OfferDismissed.Invoke(offer);
    } catch (const std::exception& e) {
        Log(app::LogLevel::Error, e.what());
    }
}
void OffersService::DismissOffer(const IOffer* offer) {
    RequireData();
    DismissOffer(CheckedOffer(offer).Id());
}

// ---- the offer in purchase ----

OfferPtr OffersService::OfferInPurchase() {
    if (!IsConfigured()) throw app::InvalidOperationException(kOffersServiceNotConfigured);
    OffersServiceData* data = Data();
    if (!data) return nullptr;
    // The live offer is preferred. After a restart only the stored record is left, and the
    // provider named in it rebuilds the offer once; the result is then kept.
    if (_offerInPurchase) return _offerInPurchase;
    if (!data->OfferInPurchase) return nullptr;
    auto provider = FindOffersProvider(data->OfferInPurchase->ProviderId);
    if (!provider) return nullptr;
    try {
        _offerInPurchase = provider->DeserializeOffer(data->OfferInPurchase->OfferData);
    } catch (const std::exception& e) {
        Log(app::LogLevel::Error, std::string("Failed to resolve offer in purchase.\n") + e.what());
        // The stored record is not cleared on failure, so HasOfferInPurchase can be true while
        // this method gives null.
        return nullptr;
    }
    return _offerInPurchase;
}

void OffersService::SetOfferInPurchase(const OfferPtr& offer) {
    if (!IsConfigured()) throw app::InvalidOperationException(kOffersServiceNotConfigured);
    OffersServiceData* data = Data();
    if (!offer) {
        if (_offerInPurchase) ResetOfferInPurchase();
        return;
    }
    // On a service without state data the call does nothing, and setting the current offer again
    // doesn't write the file a second time.
    if (!data || offer == _offerInPurchase) return;
    std::shared_ptr<IOffersProvider> owner;
    if (!FindOffer(offer->Id(), owner)) throw std::invalid_argument("Offer " + offer->Id() + " not found.");
    // The lookup and the serialization both come before any change, so when either fails the
    // former offer in purchase stays in place. The owner's id is stored with the JSON because
    // OfferInPurchase needs it to choose who deserializes.
    std::optional<nlohmann::json> json = owner->SerializeOffer(*offer);
    if (!json) throw std::invalid_argument("Failed to serialize Offer " + offer->Id() + ".");
    _offerInPurchase = offer;
    data->SetOfferInPurchase(owner->Id(), std::move(json));
    SaveData();
}

bool OffersService::HasOfferInPurchase() {
    if (!IsConfigured()) throw app::InvalidOperationException(kOffersServiceNotConfigured);
    OffersServiceData* data = Data();
    // Looks at the stored record alone, without building the offer.
    return data && data->OfferInPurchase.has_value();
}

void OffersService::ResetOfferInPurchase() {
    if (!IsConfigured()) throw app::InvalidOperationException(kOffersServiceNotConfigured);
    OffersServiceData* data = Data();
    if (!data) return;
    // The live offer and the stored record go together; if the record stayed, OfferInPurchase
    // would rebuild the offer from it.
    _offerInPurchase = nullptr;
    data->SetOfferInPurchase({}, std::nullopt);
    SaveData();
}

// ---- sync ----

void OffersService::SyncOffers(float delaySeconds) {
    // Seconds become whole milliseconds, so 1.5 gives 1500; zero and negative delays give 0.
    const int delayMs = delaySeconds > 0 ? static_cast<int>(delaySeconds * 1000) : 0;
    auto task = SyncOffersAsync(delayMs, app::AppCancellationTokenSource::GlobalToken());
    // Nobody awaits this request: a failure (a sync asked before the service is ready) is only logged.
    task.ContinueWith([this](const Task<SyncResultPtr>& done) {
        if (done.IsFaulted()) {
            try {
                std::rethrow_exception(done.Exception());
            } catch (const std::exception& e) {
                Log(app::LogLevel::Warning, std::string("Offers synchronization failed: ") + e.what());
            } catch (...) {
            }
        }
    });
}

Task<SyncResultPtr> OffersService::SyncOffersAsync(CancellationToken token) {
    return SyncOffersAsync(0, std::move(token));
}

// At most one sync is in flight. A call made while one is running gets that same task, and its own
// delay and token are not used.
Task<SyncResultPtr> OffersService::SyncOffersAsync(int delayMs, CancellationToken token) {
    const int delay = std::max(delayMs, _syncOffersDelay);
    if (!_syncOffersTask || _syncOffersTask->IsCompleted()) {
        _syncOffersDelay = delay;
        _syncOffersTask = SyncOffersInternalAsync(std::move(token));
    }
    return *_syncOffersTask;
}

Task<SyncResultPtr> OffersService::SyncOffersInternalAsync(CancellationToken token) {
    // The wait goes in steps of 100 ms, so it rounds up: a delay of 250 waits three times, about
    // 300 ms.
    for (int waited = 0; waited < _syncOffersDelay; waited += 100) co_await Delay(100, token);
    // The status is checked after the wait, so a delayed sync requested early succeeds if RunAsync
    // finishes in the meantime.
    if (_workStatus != 2) throw app::InvalidOperationException(kOffersServiceNotReady);
    // A disabled service returns before StartSync, so no sync events are raised.
    if (!_enabled) co_return SyncOffersResult::Empty();
    StartSync("OffersService");
    if (_providers.size() == 1) {
        // With a single provider its own result is passed through, hence no accumulator.
        // SyncOffersSafelyAsync catches what the provider's sync throws, so one failing provider
        // neither keeps StopSync from running nor, below, stops the others.
        SyncResultPtr result = co_await SyncOffersSafelyAsync(nullptr, _providers[0], token);
        if (!result) result = SyncOffersResult::Empty();
        StopSync("OffersService", result);
        co_return result;
    }
    auto accumulator = std::make_shared<SyncOffersResult>();
    for (auto& provider : _providers) co_await SyncOffersSafelyAsync(accumulator, provider, token);
    StopSync("OffersService", accumulator);
    co_return accumulator;
}

// Returns the accumulator if one was given, otherwise the provider's own result, which may be
// null. A failure is logged and becomes a result, so the caller can't tell it from a sync without
// changes.
Task<SyncResultPtr> OffersService::SyncOffersSafelyAsync(std::shared_ptr<SyncOffersResult> accumulator,
                                                         std::shared_ptr<IOffersProvider> provider,
                                                         CancellationToken token) {
    const std::string id = provider->Id();
    Log(app::LogLevel::Information, id + ": Offers synchronization started.");
    std::exception_ptr failure;
    try {
        SyncResultPtr result = co_await provider->SyncOffersAsync(token);
        if (accumulator && result) accumulator->UnionWith(*result);
        Log(app::LogLevel::Information, id + ": Offers synchronization completed (has changes = " +
                                            BoolText(result && result->HasChanges()) + ").");
        co_return accumulator ? SyncResultPtr(accumulator) : result;
    } catch (...) {
        failure = std::current_exception();
    }
    if (_logger) app::LogException(*_logger, id + ": Failed to synchronize offers.", failure);
    if (!accumulator) accumulator = std::make_shared<SyncOffersResult>();
    // After a failure the provider's present offers are reported as Unchanged, which leaves the
    // change flag as it was.
    if (auto offers = provider->Offers()) accumulator->AddOffers(offers->Items(), OfferSyncStatus::Unchanged);
    co_return accumulator;
}

// Starts can nest, and only the one that takes the count from 0 to 1 does the work; each needs a
// matching StopSync.
void OffersService::StartSync(const std::string& source) {
    if (_syncCount.fetch_add(1) + 1 != 1) return;
    Log(app::LogLevel::Information, "Offers synchronization started by " + source + ".");
    _baseOffers.clear();
    // The list is copied, so the providers can change their collections during the sync while the
    // old offers stay available for the comparison in StopSync.
    if (IsReady())
        if (auto offers = Offers()) _baseOffers = offers->Items();
    _needDropCaches = false;
    SyncOffersStarted.Invoke();
}

void OffersService::StopSync(const std::string& source, const SyncResultPtr& result) {
    const int depth = _syncCount.fetch_sub(1) - 1;
    // Recorded before the depth check, so that changes from an inner sync count: if the inner stop
    // has changes and the outer has none, the cache is still dropped at depth 0.
    if (result && result->HasChanges()) _needDropCaches = true;
    if (depth != 0) return;
    Log(app::LogLevel::Information, "Offers synchronization completed by " + source +
                                        " (has changes = " + BoolText(result && result->HasChanges()) + ").");
    // The cache has to go before Offers() is called below, or the snapshot would be compared with
    // the old view.
    if (_needDropCaches) DropOffersCache();
    // The snapshot is taken out even when nobody listens, so the service doesn't keep removed
    // offers alive until the next sync.
    std::vector<OfferPtr> snapshot = std::move(_baseOffers);
    _baseOffers.clear();
    if (!SyncOffersCompleted.HasHandlers()) return;
    if (_providers.size() == 1) {
        SyncOffersCompleted.Invoke(result ? result : SyncResultPtr(SyncOffersResult::Empty()));
    } else {
        std::vector<OfferPtr> now;
        if (IsReady()) now = Offers()->Items();
        // With several providers, subscribers get a fresh comparison of the joined view before and
        // after, not the accumulated result.
        SyncOffersCompleted.Invoke(OffersServiceUtils::MergeOffers(snapshot, now));
    }
}

// ---- debug resets ----

void OffersService::ResetLocalState() {
    CheckReady();
    if (!_enabled) return;
    // The data in memory is dropped and the file deleted before loading, so LoadOrCreate starts
    // from new data. That object needs the logger set again, as in ConfigureAsync.
    _dataProvider->SetData(nullptr);
    _dataProvider->Delete();
    _dataProvider->LoadOrCreate();
    _dataProvider->TypedData()->SetLogger(_logger);
    DropOffersCache();
    OffersServiceData& newData = *_dataProvider->TypedData();
    // The providers were given the former data object when configured, so each must be handed the
    // new one.
    for (auto& provider : _providers) provider->ResetLocalState(newData);
    Log(app::LogLevel::Information, "Offers service local state was resetted.");
}

// A failing provider doesn't stop the rest from being reset. One failure is rethrown as it is,
// several are wrapped in an AggregateException.
Task<void> OffersService::ResetRemoteStateAsync(CancellationToken token) {
    CheckReady();
    if (!_enabled) co_return;
    Log(app::LogLevel::Information, "Offers service remote state resetting.");
    std::vector<std::exception_ptr> errors;
    for (auto& provider : _providers) {
        try {
            co_await provider->ResetRemoteStateAsync(token);
        } catch (...) {
            errors.push_back(std::current_exception());
        }
    }
    if (!errors.empty()) {
        std::exception_ptr error =
            errors.size() == 1 ? errors[0] : std::make_exception_ptr(AggregateException(errors));
        Log(app::LogLevel::Error,
            "Failed to reset offers service remote state.\n" + app::ExceptionText(error));
        std::rethrow_exception(error);
    }
    Log(app::LogLevel::Information, "Offers service remote state was sucessfully resetted.");
}

Task<bool> OffersService::TryResetRemoteStateAsync(CancellationToken token) {
    // This check is outside the try, so a service that isn't ready throws here instead of giving
    // false.
    CheckReady();
    // ResetRemoteStateAsync returns quietly when disabled, so without this line the result would
    // be true although nothing was reset.
    if (!_enabled) co_return false;
    try {
        co_await ResetRemoteStateAsync(token);
    } catch (...) {
        co_return false;
    }
    co_return true;
}

// ---- the host module ----

void OffersServiceModule::AttachToAppHostBuilder(app::IAppHostBuilder& builder) {
    // The module has to be owned by a shared_ptr for this to work, as AddOffersService arranges.
    // The configure action captures that pointer and so keeps the module alive.
    std::shared_ptr<OffersServiceModule> self = weak_from_this().lock();
    app::AddConfigureAction(builder, app::AppHostLayer::CommonServices,
                            app::AsyncHostCallable([self](app::IAppHost&, CancellationToken token) {
                                // The config stays a member because ConfigureAsync takes it by
                                // reference and can suspend; a local would be gone by then. The
                                // action runs last and can override the values passed in.
                                if (!self->_config) self->_config.emplace();
                                if (self->_configAction) self->_configAction(*self->_config);
                                return OffersService::Instance().ConfigureAsync(*self->_config,
                                                                                std::move(token));
                            }),
                            kConfigureActionName);
    app::AddRunAction(builder, app::AppHostLayer::CommonServices,
                      app::AsyncHostCallable([](app::IAppHost& host, CancellationToken token) {
                          return OffersService::Instance().RunAsync(host.HostObject(), std::move(token));
                      }),
                      kRunActionName);
}

namespace OffersServiceModuleExtensions {
app::IAppHostBuilder& AddOffersService(app::IAppHostBuilder& builder, OffersServiceConfig config,
                                       OffersServiceModule::ConfigAction action) {
    return builder.AddModule(std::make_shared<OffersServiceModule>(std::move(config), std::move(action)));
}
// With no config given, the module default-constructs one when the configure action runs, and the
// action then fills it.
app::IAppHostBuilder& AddOffersService(app::IAppHostBuilder& builder,
                                       OffersServiceModule::ConfigAction action) {
    return builder.AddModule(std::make_shared<OffersServiceModule>(std::nullopt, std::move(action)));
}
app::IAppHostBuilder& AddOffersService(app::IAppHostBuilder& builder, OffersServiceConfig config) {
    return builder.AddModule(std::make_shared<OffersServiceModule>(std::move(config), nullptr));
}
}  // namespace OffersServiceModuleExtensions

// Throws like the two queries it uses: when the service has no state data, or when the model's id
// is empty.
bool OfferModelExtensions::IsConsumedOrDismissed(const IOfferModel& model) {
    OffersService& service = OffersService::Instance();
    return service.IsOfferConsumed(model.GetId()) || service.IsOfferDismissed(model.GetId());
}

}  // namespace wf::mailoffers
