/*
 * Keeps a player's offers in step with the publisher's back end. A polling cycle starts a sync
 * when its timestamp is due; the base wraps that sync in a lock and a pair of events, and the
 * publisher provider fetches the answer, compares hashes and merges it with the stored models.
 * Models are what is stored, while offers are built from them through CreateOffer, so view and
 * stored models have to change together. ConfigureAsync must come before RunAsync, as it supplies
 * the logger, client and data that the account callback and the sync use.
 */
#include "mailoffers/publisher/CorvGamesOffersProvider.h"

#include <algorithm>

#include "app/core/Exceptions.h"
#include "app/host/AppCancellationTokenSource.h"
#include "app/host/AppHost.h"
#include "app/host/ServiceContainer.h"
#include "engine/core/Time.h"
#include "engine/serialization/Serialization.h"
#include "mailoffers/publisher/PublisherMailOffersApi.h"

namespace wf::mailoffers {

namespace {

// Turns an empty wire string into an absent value, so a model holds "no value" in one form.
std::optional<std::string> NonEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}
// Treats absent and empty alike. A resolver that returns an empty product id therefore leaves the
// id open, and the next ResolveProductIds tries again.
bool Blank(const std::optional<std::string>& text) {
    return !text || text->empty();
}

// Carries no level of its own; AssertConnected sets the one its caller asked for.
class NotConnectedException : public std::runtime_error, public app::LogLevelTagged {
public:
    NotConnectedException() : std::runtime_error("No connection to server.") {}
};

// Thrown when the configured predicate refuses a sync. The level is fixed at Warning, as a refusal
// is an expected state and not an error.
class CannotSyncException : public app::InvalidOperationException, public app::LogLevelTagged {
public:
    CannotSyncException()
        : app::InvalidOperationException("Cannot perform offers synchronization in current provider state.") {
        NT_LogLevel = app::LogLevel::Warning;
    }
};

}  // namespace

// ---- models and offers ----

CorvGamesOfferModel::CorvGamesOfferModel(const wire::OfferModel& offer) {
    // The type is the one wire field that must be present. The check runs before any field is
    // filled, and since DoSyncOffersAsync builds its models before it changes stored data, a throw
    // here fails that sync and leaves the earlier offers as they were.
    if (!offer.OfferType) throw std::invalid_argument("Nullable object must have a value. (offerType)");
    // The publication id is the identity used for lookup and merging; the server's own offer id is
    // only carried along as ServerOfferId.
    Id = offer.PublicationId;
    ServerOfferId = offer.Id;
    Hash = offer.Hash;
    Type = static_cast<OfferType>(*offer.OfferType);
    Priority = offer.Priority.value_or(0);
    Version = offer.Version;
    StartTime = offer.StartAt;
    EndTime = offer.ExpireAt;
    // The names differ between the two sides: DiscountProductId fills FullPriceStoreId, and
    // ProductId fills StoreId.
    FullPriceStoreId = NonEmpty(offer.DiscountProductId);
    StoreId = NonEmpty(offer.ProductId);
    DiscountValue = NonEmpty(offer.DiscountValue);
    TrackingPayload = NonEmpty(offer.TrackingPayload);
    // A JSON null stays absent instead of becoming a stored null, which lets Validate recognise a
    // missing reward.
    if (!offer.Loot.is_null()) Reward = offer.Loot;
    if (!offer.CustomData.is_null()) Data = offer.CustomData;
}

namespace {
// Gives no value for a blank store id, without asking the resolver, and also when the resolver
// throws. The exception is logged and goes no further, so one unknown store id does not stop the
// remaining offers from being created.
std::optional<std::string> ResolveProductId(const std::function<std::string(const std::string&)>& resolver,
                                            const std::optional<std::string>& storeId, app::ILogger* logger) {
    if (Blank(storeId)) return std::nullopt;
    try {
        return resolver(*storeId);
    } catch (const std::exception& e) {
        if (logger)
            logger->Log(app::LogLevel::Error,
                        "Faield to resolve product id from store id '" + *storeId + "'.\n" + e.what());
        return std::nullopt;
    }
}
}  // namespace

// Fills only ids that are still blank. An id resolved earlier is kept, and one that failed is
// tried again each time an offer is created from this model.
void CorvGamesOfferModel::ResolveProductIds(const std::function<std::string(const std::string&)>& resolver,
                                            app::ILogger* logger) {
    if (!resolver) return;
    if (Blank(FullPriceProductId)) FullPriceProductId = ResolveProductId(resolver, FullPriceStoreId, logger);
    if (Blank(ProductId)) ProductId = ResolveProductId(resolver, StoreId, logger);
}

// One of the two ids is enough: a model with a StoreId whose ProductId could not be resolved still
// passes, so a failing resolver does not make an offer invalid. The full-price ids are not
// required. The base check runs first, and the first failure ends the validation.
bool CorvGamesOfferModel::Validate(app::ILogger* logger) const {
    if (!OfferModel::Validate(logger)) return false;
    if (!Reward) {
        if (logger) logger->Log(app::LogLevel::Error, "Offer model '" + Id + "' has no reward.");
        return false;
    }
    if (Blank(ProductId) && Blank(StoreId)) {
        if (logger) logger->Log(app::LogLevel::Error, "Offer model '" + Id + "' has no ProductId/StoreId.");
        return false;
    }
    return true;
}

// Copies the resolved product ids but not the store ids, which stay on the model. The ids must
// therefore be resolved before this runs, as CreateOffer does.
CorvGamesOffer::CorvGamesOffer(const CorvGamesOfferModel& model)
    : Offer(model.Id, model.Hash, model.Type, model.StartTime, model.EndTime),
      ServerOfferId(model.ServerOfferId),
      Priority(model.Priority),
      Version(model.Version),
      FullPriceProductId(model.FullPriceProductId),
      ProductId(model.ProductId),
      DiscountValue(model.DiscountValue),
      TrackingPayload(model.TrackingPayload),
      Reward(model.Reward),
      Data(model.Data) {}

// Adds each value once and keeps the order of first appearance: {3, 5, 3} gives {3, 5}.
void CorvGamesOffersProviderConfig::AddVersions(const std::vector<int>& versions) {
    for (int version : versions)
        if (std::find(Versions.begin(), Versions.end(), version) == Versions.end())
            Versions.push_back(version);
}

// ---- the base ----

CorvGamesBaseOffersProvider::CorvGamesBaseOffersProvider(const CorvGamesOffersProviderConfig& config)
    : _versions(config.Versions.empty() ? std::vector<int>{1} : config.Versions),
      _group(config.Group),
      _offersFactory(config.OffersFactory),
      _iapProductIdResolver(config.IapProductIdResolver),
      _userDataProvider(config.UserDataProvider),
      _canSync(config.CanSyncPredicate),
      _autoSync(config.AutoSync),
      _autoSyncPeriod(config.AutoSyncPeriod) {}

// The sync cycle holds its own reference to this flag, so it can still read it after the provider
// is gone and stop without touching a member.
CorvGamesBaseOffersProvider::~CorvGamesBaseOffersProvider() {
    *_alive = false;
}

// The logger is taken first because the warning below needs it. A period of 1 minute is raised to
// 3; exactly 3 passes without a warning, and an absent period stays absent.
Task<void> CorvGamesBaseOffersProvider::ConfigureAsync(IOffersServiceData& serviceData, CancellationToken) {
    _logger = serviceData.Logger();
    if (_autoSyncPeriod && *_autoSyncPeriod < std::chrono::minutes(3)) {
        Log(app::LogLevel::Warning, Id() + ": AutoSyncPeriod cannot be less than 3 minutes.");
        _autoSyncPeriod = std::chrono::minutes(3);
    }
    return CompletedTask();
}

// Starts the cycle and returns without waiting for it. The cycle listens to the application's
// global token and not to the caller's, so cancelling the run call does not end it.
Task<void> CorvGamesBaseOffersProvider::RunAsync(CancellationToken) {
    RunSyncOffersCycleAsync(app::AppCancellationTokenSource::GlobalToken());
    return CompletedTask();
}

// Starts nothing itself; the cycle picks the timestamp up on its next pass. With the clock at 100,
// a delay of 30 gives 130, while zero or a negative delay gives 0.0, which is already due.
void CorvGamesBaseOffersProvider::SyncOffers(float delaySeconds) {
    _nextSyncTimestamp = delaySeconds > 0 ? Time::RealtimeSinceStartup() + delaySeconds : 0.0;
}

// No value means no automatic sync: the cycle goes on polling but stays idle until something sets
// a timestamp. With a period of 10 minutes and the clock at 100 the result is 700, as the minutes
// are converted to seconds.
std::optional<double> CorvGamesBaseOffersProvider::GetNextSyncTimestamp() const {
    if (!_autoSync || !_autoSyncPeriod) return std::nullopt;
    return Time::RealtimeSinceStartup() + std::chrono::duration<double>(*_autoSyncPeriod).count();
}

// Checks every 100 ms whether the timestamp has been reached. A failed sync is logged and does not
// end the loop; cancellation or the end of the provider does.
Task<void> CorvGamesBaseOffersProvider::RunSyncOffersCycleAsync(CancellationToken token) {
    // The cycle lives as long as the process; a provider that went away (a test's) ends it.
    std::shared_ptr<bool> alive = _alive;
    while (!token.IsCancellationRequested() && *alive) {
        if (_nextSyncTimestamp && *_nextSyncTimestamp <= Time::RealtimeSinceStartup()) {
            std::exception_ptr failure;
            try {
                co_await SyncOffersAsync(token);
            } catch (...) {
                failure = std::current_exception();
            }
            // The provider may have been destroyed during the await, so the local flag is read
            // before any member is used again.
            if (!*alive) co_return;
            if (failure) {
                // A refused predicate or a held lock throws before SyncOffersInternalAsync reaches
                // its own rescheduling. Without this line the old timestamp would stay due and the
                // sync would be tried again every 100 ms.
                _nextSyncTimestamp = GetNextSyncTimestamp();
                Log(app::LogLevel::Error, "Failed to sync offers.\n" + app::ExceptionText(failure));
            }
        }
        try {
            // A cancelled delay throws, which is the normal way out at shutdown, so nothing is
            // logged.
            co_await Delay(100, token);
        } catch (...) {
            co_return;
        }
    }
}

// Callers that arrive during a sync get the running task instead of a "Sync in progress" error.
// That task keeps the token of the call that started it; a later caller's token has no effect on
// it.
Task<SyncResultPtr> CorvGamesBaseOffersProvider::SyncOffersAsync(CancellationToken token) {
    if (!_syncOffersTask || _syncOffersTask->IsCompleted()) _syncOffersTask = SyncOffersInternalAsync(token);
    return *_syncOffersTask;
}

// Moves the flag from 0 to 1 in one atomic step and throws instead of waiting when it is already
// taken. Syncs and the remote reset share it, so neither can run during the other.
void CorvGamesBaseOffersProvider::LockState() {
    int expected = 0;
    if (!_sync.compare_exchange_strong(expected, 1)) throw app::InvalidOperationException("Sync in progress");
}

// The predicate and the lock come before the bracket: if either throws, no event is raised and the
// lock is not released on behalf of its holder. Once the lock is held, SyncOffersCompleted follows
// also after a failure, and only then is the exception passed on.
Task<SyncResultPtr> CorvGamesBaseOffersProvider::SyncOffersInternalAsync(CancellationToken token) {
    if (_canSync && !_canSync()) throw CannotSyncException();
    LockState();
    SyncResultPtr result;
    std::exception_ptr failure;
    try {
        // Inside the try, so a handler that throws still leads to the unlock below.
        SyncOffersStarted.Invoke(*this);
        result = co_await DoSyncOffersAsync(token);
    } catch (...) {
        failure = std::current_exception();
    }
    // Lock and timestamp are settled before the completed event, so its handlers find the provider
    // unlocked. After a successful sync, a delay that a handler sets through SyncOffers is not
    // overwritten here.
    UnlockState();
    _nextSyncTimestamp = GetNextSyncTimestamp();
    // After a failure the handlers still get a result: the present offers, all marked Unchanged,
    // or an empty list when there is no view yet.
    if (!result)
        result = std::make_shared<SyncOffersResult>(_offers ? _offers->Items() : std::vector<OfferPtr>{},
                                                    OfferSyncStatus::Unchanged);
    SyncOffersCompleted.Invoke(*this, result);
    if (failure) std::rethrow_exception(failure);
    co_return result;
}

// An offer is saved as its model, found by id, because the offer itself lacks fields such as the
// store ids. An offer without a model is an error, not an empty value.
std::optional<nlohmann::json> CorvGamesBaseOffersProvider::SerializeOffer(const IOffer& offer) {
    CorvGamesOfferModelPtr model = FindOfferModel(offer.Id());
    if (!model)
        throw app::InvalidOperationException("Failed to find offer model with id '" + offer.Id() + "'.");
    return ser::ToJson(*model);
}

// Goes through CreateOffer, so ids still blank in the JSON are resolved and a configured factory
// is used here too.
OfferPtr CorvGamesBaseOffersProvider::DeserializeOffer(const nlohmann::json& json) {
    auto model = std::make_shared<CorvGamesOfferModel>();
    ser::FromJson(json, *model);
    return CreateOffer(model);
}

// Product ids are resolved first, because the offer copies them when it is built. This writes to
// the shared model although the method is const. A configured factory receives the model itself
// and replaces the default offer class.
OfferPtr CorvGamesBaseOffersProvider::CreateOffer(const CorvGamesOfferModelPtr& model) const {
    model->ResolveProductIds(_iapProductIdResolver, _logger.get());
    if (_offersFactory) return _offersFactory(model);
    return std::make_shared<CorvGamesOffer>(*model);
}

// Reports failure through the return value: false when no provider is configured or the write
// threw, cancellation included. A sync can thus go on to its fetch without the write.
Task<bool> CorvGamesBaseOffersProvider::TryWriteUserDataAsync(CancellationToken token) {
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

// Unlike the write, a failed delete reaches the caller. Without a user data provider there is
// nothing to delete, and the task is already complete.
Task<void> CorvGamesBaseOffersProvider::DeleteUserDataAsync(CancellationToken token) {
    if (!_userDataProvider) return CompletedTask();
    return _userDataProvider->DeleteAsync(Id(), std::move(token));
}

// Puts a new empty view in place instead of emptying the old one, so code still holding the old
// view keeps its contents. Before configuration there is no view, and none is made.
void CorvGamesBaseOffersProvider::ResetLocalState(IOffersServiceData&) {
    if (_offers) _offers = std::make_shared<OffersView>();
}

Task<void> CorvGamesBaseOffersProvider::ResetRemoteStateAsync(CancellationToken) {
    return CompletedTask();
}

// ---- the publisher provider ----

CorvGamesOffersProvider::CorvGamesOffersProvider(const CorvGamesOffersProviderConfig& config,
                                                 std::shared_ptr<online::ICorvGamesServicesClient> client)
    : CorvGamesBaseOffersProvider(config), _client(std::move(client)) {}

// The subscription exists only once RunAsync has run, hence the check for both values.
CorvGamesOffersProvider::~CorvGamesOffersProvider() {
    if (_client && _accountSubscription) _client->UnsubscribeAccountChanged(*_accountSubscription);
}

// The base runs first because it sets the logger that validation and offer creation use. Offers
// are then rebuilt from the stored models, so they are available before the first sync and without
// a connection. A model that fails validation is left out of the view but stays in the stored
// data.
Task<void> CorvGamesOffersProvider::ConfigureAsync(IOffersServiceData& serviceData, CancellationToken token) {
    co_await CorvGamesBaseOffersProvider::ConfigureAsync(serviceData, token);
    if (!_client)
        _client = app::GetRequiredService<online::ICorvGamesServicesClient>(app::AppHost::ServiceContainer());
    _data = serviceData.ResolveProviderData<CorvGamesOffersProviderData>(Id(), true);
    _offers = std::make_shared<OffersView>();
    if (_data->Offers)
        for (const CorvGamesOfferModelPtr& model : *_data->Offers)
            if (model && model->Validate(_logger.get())) _offers->Add(CreateOffer(model));
}

Task<void> CorvGamesOffersProvider::RunAsync(CancellationToken token) {
    co_await CorvGamesBaseOffersProvider::RunAsync(token);
    // The callback holds only a weak reference, so a subscription does not keep the provider
    // alive. This needs the provider to be owned by a shared_ptr; otherwise the reference is empty
    // and account changes are ignored.
    std::weak_ptr<CorvGamesBaseOffersProvider> weak = weak_from_this();
    _accountSubscription =
        _client->SubscribeAccountChanged([weak](std::shared_ptr<online::IAccount> account) {
            if (auto self = std::static_pointer_cast<CorvGamesOffersProvider>(weak.lock()))
                self->OnAccountChanged(account);
        });
    // Handles an account that is already there. It comes after subscribing, so a change between
    // the two steps is not missed.
    OnAccountChanged(_client->Account());
}

// A new account schedules a sync at once, unless syncing is refused at that moment. Losing the
// account suspends the schedule, and a sync requested by hand in that state stops at
// AssertConnected.
void CorvGamesOffersProvider::OnAccountChanged(const std::shared_ptr<online::IAccount>& account) {
    _isConnected = account != nullptr;
    if (account) {
        Log(app::LogLevel::Debug, Id() + ": Connection is open (User = " + account->UserId() + ").");
        if (CanSync()) SyncOffers();
    } else {
        Log(app::LogLevel::Debug, Id() + ": Connection closed.");
        SuspendSyncOffersCycle();
    }
}

// The caller chooses the log level of the exception: Warning for a sync, none for the remote
// reset.
void CorvGamesOffersProvider::AssertConnected(std::optional<app::LogLevel> level) const {
    if (_isConnected) return;
    NotConnectedException error;
    error.NT_LogLevel = level;
    throw error;
}

// Returns null for an unknown id and also before any data is loaded; SerializeOffer turns that
// null into an exception.
CorvGamesOfferModelPtr CorvGamesOffersProvider::FindOfferModel(const std::string& id) const {
    if (!_data || !_data->Offers) return nullptr;
    for (const CorvGamesOfferModelPtr& model : *_data->Offers)
        if (model && model->Id == id) return model;
    return nullptr;
}

Task<SyncResultPtr> CorvGamesOffersProvider::DoSyncOffersAsync(CancellationToken token) {
    AssertConnected(app::LogLevel::Warning);
    // The result is ignored on purpose: a missing or failed user data write is logged, and the
    // offers are fetched all the same.
    co_await TryWriteUserDataAsync(token);
    // The request takes copies of versions and group, so it does not depend on these locals or on
    // the provider's members while it runs.
    const std::vector<int> versions = Versions();
    const std::string group = _group.value_or("");
    const online::ICorvGamesServices* settings = &_client->PublisherSettings();
    // The request is made first and awaited as a local: this compiler destroys a lambda built inside the
    // co_await expression twice.
    online::Connection::RequestFunction<std::shared_ptr<wire::IFetchOffersResult>> fetch =
        [versions, group, settings](std::shared_ptr<online::nakama::Client> client,
                                    std::shared_ptr<online::nakama::Session> session, CancellationToken t) {
            online::PublisherCallContext call{client, session, nullptr, settings};
            return NakamaOffersExtensions::FetchOffersAsync(call, &versions, group, t);
        };
    Task<std::shared_ptr<wire::IFetchOffersResult>> fetching =
        _client->ExecuteAsync<std::shared_ptr<wire::IFetchOffersResult>>(std::move(fetch), token);
    std::shared_ptr<wire::IFetchOffersResult> answer = co_await std::move(fetching);

    auto result = std::make_shared<SyncOffersResult>();
    const std::vector<OfferPtr> current = _offers ? _offers->Items() : std::vector<OfferPtr>{};
    // An answer with the hash of the last one changes nothing: the present offers are reported as
    // Unchanged, and models and view stay untouched. An answer without a hash takes the full path
    // each time.
    if (wire::HashableExtensions::HasHash(*answer) && _data->LastResponseHash == answer->Hash()) {
        result->AddOffers(current, OfferSyncStatus::Unchanged);
        co_return result;
    }
    std::map<std::string, CorvGamesOfferModelPtr> stored;
    if (_data->Offers)
        for (const CorvGamesOfferModelPtr& model : *_data->Offers)
            if (model) stored.emplace(model->Id, model);
    std::map<std::string, OfferPtr> oldOffers = OffersServiceUtils::CreateOffersDictionary(current);
    std::vector<CorvGamesOfferModelPtr> models;
    auto offers = std::make_shared<OffersView>();
    for (const wire::OfferModel& offer : answer->Offers()) {
        auto found = stored.find(offer.PublicationId);
        // An equal hash reuses the stored model together with the product ids already resolved on
        // it. With A/h1 stored and A/h1, B/h2 in the answer, A keeps its model and B gets a new
        // one. A stored model without a hash never matches and is rebuilt.
        if (found != stored.end() && found->second->Hash == std::optional<std::string>(offer.Hash))
            models.push_back(found->second);
        else
            models.push_back(std::make_shared<CorvGamesOfferModel>(offer));
    }
    OffersServiceUtils::MergeOffers<CorvGamesOfferModel>(
        models, oldOffers, *offers,
        [this](const CorvGamesOfferModelPtr& model) { return CreateOffer(model); }, *result, _logger.get());
    // Stored only after the merge: if building or merging throws, the old hash stays, and the same
    // answer is processed again next time. It is stored also when nothing changed, so a repeat
    // takes the short way.
    _data->LastResponseHash = answer->Hash();
    // View and models are replaced together, so that SerializeOffer can find the model behind a
    // shown offer. Without changes the old view object stays in place.
    if (result->HasChanges()) {
        _offers = offers;
        _data->Offers = models;
    }
    co_return result;
}

// The data object is cleared first and then resolved again from the service. Before configuration
// there is nothing to clear.
void CorvGamesOffersProvider::ResetLocalState(IOffersServiceData& serviceData) {
    CorvGamesBaseOffersProvider::ResetLocalState(serviceData);
    if (_data) _data->Clear();
    _data = serviceData.ResolveProviderData<CorvGamesOffersProviderData>(Id(), true);
}

namespace {
// The request captures only the settings pointer, which refers into the client; library client and
// session are handed in by ExecuteAsync when it makes the call.
Task<void> ResetDevOffers(std::shared_ptr<online::ICorvGamesServicesClient> client, CancellationToken token) {
    const online::ICorvGamesServices* settings = &client->PublisherSettings();
    return client->ExecuteAsync<void>(
        [settings](std::shared_ptr<online::nakama::Client> library,
                   std::shared_ptr<online::nakama::Session> session, CancellationToken t) {
            online::PublisherCallContext call{library, session, nullptr, settings};
            return NakamaOffersExtensions::ResetDevOffersAsync(call, t);
        },
        std::move(token));
}
}  // namespace

Task<void> CorvGamesOffersProvider::ResetRemoteStateAsync(CancellationToken token) {
    AssertConnected(std::nullopt);
    // Keeps syncs out while the remote state is being deleted. Both this and the connection check
    // stand before the try, so a throw from either does not release a lock that this call does not
    // hold.
    LockState();
    std::vector<Task<void>> calls;
    std::exception_ptr failure;
    try {
        calls.push_back(DeleteUserDataAsync(token));
        calls.push_back(ResetDevOffers(_client, token));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        // Both deletions run side by side and are awaited as one, so the lock is held until the
        // combined task ends.
        Task<void> both = WhenAll(std::move(calls));
        try {
            co_await both;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // Reached on success and on failure alike; the stored exception is rethrown only after the
    // lock is free, so a failed reset does not block later syncs.
    UnlockState();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace wf::mailoffers
