#pragma once
// The process-wide client of server-driven offers. It joins the offers of its providers, keeps in its
// state file ("offers-service.json", storage key "nt-offers-service", autosaved) the consumed and
// dismissed offer ids, the offer being bought and each provider's own data, forwards consume and dismiss
// to the provider that owns an offer, and runs debounced syncs reported through one bracket: one
// SyncOffersStarted and one SyncOffersCompleted per outermost sync, whoever started it. The host module
// configures and runs it on CommonServices. Main thread only.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/JsonRawDictionary.h"
#include "app/core/Logging.h"
#include "app/host/IAppHost.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "mailoffers/offers/Offers.h"
#include "storage/service/JsonFileProvider.h"

namespace wf::mailoffers {

inline constexpr const char* kOffersServiceNotReady = "Service is not ready.";
inline constexpr const char* kOffersServiceNotConfigured = "Service is not configured.";

class IOffersServiceData {
public:
    virtual ~IOffersServiceData() = default;
    virtual const std::shared_ptr<app::ILogger>& Logger() const = 0;
    // The provider's stored data: a raw entry is converted once and kept; nothing stored gives a new
    // default object when `create`, else null. An entry of another kind: app::InvalidCastException.
    template <class T>
    std::shared_ptr<T> ResolveProviderData(const std::string& id, bool create = false);

protected:
    virtual app::JsonRawDictionary& Entries() = 0;
};

class IOffersProvider {
public:
    virtual ~IOffersProvider() = default;
    virtual std::string Id() const = 0;
    // None before the provider has any; replaced (never changed in place) after a sync with changes.
    virtual OffersViewPtr Offers() const = 0;
    // Raised when the provider begins a sync, and once after each such start when it ends.
    Event<IOffersProvider&> SyncOffersStarted;
    Event<IOffersProvider&, const SyncResultPtr&> SyncOffersCompleted;
    virtual Task<void> ConfigureAsync(IOffersServiceData& serviceData, CancellationToken token) = 0;
    virtual Task<void> RunAsync(CancellationToken token) = 0;
    // A self-contained JSON form of one of its offers; none when it cannot.
    virtual std::optional<nlohmann::json> SerializeOffer(const IOffer& offer) = 0;
    virtual OfferPtr DeserializeOffer(const nlohmann::json& json) = 0;
    virtual Task<SyncResultPtr> SyncOffersAsync(CancellationToken token) = 0;
    virtual void ResetLocalState(IOffersServiceData& newData) = 0;
    virtual Task<void> ResetRemoteStateAsync(CancellationToken token) = 0;
};

// Optional second interface of a provider.
class IOffersServiceEventsHandler {
public:
    virtual ~IOffersServiceEventsHandler() = default;
    virtual void OnConsumeOffer(const std::string& id) = 0;
    // Reserved for a provider that publishes the player's choices; the service never calls these.
    virtual void OnConsumeOfferPublication(const std::string& /*id*/) {}
    virtual void OnDismissOffer(const std::string& id) = 0;
    virtual void OnDismissOfferPublication(const std::string& /*id*/) {}
    virtual void OnApplicationSuspend() {}
    // inactiveTime: the seconds the application spent in the background.
    virtual void OnApplicationResume(float inactiveTime) = 0;
};

struct OfferRawModel {
    std::string ProviderId;
    nlohmann::json OfferData;
    bool operator==(const OfferRawModel&) const = default;
    WF_SERIALIZABLE(OfferRawModel, WF_MEMBER("ProviderId", ProviderId), WF_MEMBER("OfferData", OfferData))
};

// The content of the state file.
class OffersServiceData final : public IOffersServiceData {
public:
    app::JsonRawDictionary ProvidersData;
    std::optional<OfferRawModel> OfferInPurchase;

    const std::shared_ptr<app::ILogger>& Logger() const override { return _logger; }
    void SetLogger(std::shared_ptr<app::ILogger> logger) { _logger = std::move(logger); }
    // Made on first use; a set never used is written as null.
    std::set<std::string>& ConsumedOfferIds();
    std::set<std::string>& DismissedOfferIds();
    // With an offer, the raw model is stored; with none, cleared.
    void SetOfferInPurchase(const std::string& providerId, std::optional<nlohmann::json> offer);

protected:
    app::JsonRawDictionary& Entries() override { return ProvidersData; }

private:
    std::optional<std::set<std::string>> _consumedOfferIds;
    std::optional<std::set<std::string>> _dismissedOfferIds;
    std::shared_ptr<app::ILogger> _logger;

    WF_SERIALIZABLE(OffersServiceData,
                    WF_MEMBER("ProvidersData", ProvidersData,
                              ser::Converter<app::JsonRawDictionaryConverter>()),
                    WF_MEMBER("ConsumedOfferIds", _consumedOfferIds),
                    WF_MEMBER("DismissedOfferIds", _dismissedOfferIds),
                    WF_MEMBER("OfferInPurchase", OfferInPurchase, ser::OmitNull()))
};

struct OffersServiceConfig {
    bool Enabled = true;
    std::vector<std::shared_ptr<IOffersProvider>> Providers;
    std::vector<std::shared_ptr<app::ILogger>> Loggers;
};

// Reports the application going to the background and coming back, each change once; a destroy while
// running reports a pause first.
class OffersServiceEventsHandler final : public Component {
public:
    Event<bool> ApplicationPause;
    void OnApplicationPause(bool paused) override;

protected:
    void OnDestroy() override;

private:
    bool _paused = false;
};

class OffersService {
public:
    static constexpr const char* kFileName = "offers-service.json";
    static constexpr const char* kStorageKey = "nt-offers-service";

    OffersService() = default;
    // Leaves the providers' events it listens to.
    ~OffersService();
    OffersService(const OffersService&) = delete;
    OffersService& operator=(const OffersService&) = delete;

    static OffersService& Instance();
    // A fresh instance for the next test (the old one's providers and file provider are dropped).
    static void ResetForTests();

    bool IsConfigured() const { return _workStatus > 0; }
    bool IsReady() const { return _workStatus == 2; }
    bool IsEnabled() const { return _enabled && IsReady(); }
    bool IsSyncInProgerss() const { return _syncCount.load() > 0; }
    const std::vector<std::shared_ptr<IOffersProvider>>& Providers() const { return _providers; }

    // "Service is not ready." before the run step.
    OffersViewPtr Offers();
    bool ContainsOffer(const std::string& id) { return Offers()->Contains(id); }
    OfferPtr FindOffer(const std::string& id) { return Offers()->FindOffer(id); }
    // None while disabled.
    OffersServiceData* Data() const;

    Task<void> ConfigureAsync(OffersServiceConfig& config, CancellationToken token);
    Task<void> RunAsync(app::IAppHostObject* hostObject, CancellationToken token);

    // All need the state data: "Service is not configured." without it; an empty id is
    // ArgumentNullException "id", an absent offer "offer".
    bool IsOfferConsumed(const std::string& id);
    bool IsOfferConsumed(const IOffer* offer);
    void ConsumeOffer(const std::string& id);
    void ConsumeOffer(const IOffer* offer);
    bool IsOfferDismissed(const std::string& id);
    bool IsOfferDismissed(const IOffer* offer);
    void DismissOffer(const std::string& id);
    void DismissOffer(const IOffer* offer);

    // The offer being bought; it survives a restart. "Service is not configured." before configuration.
    OfferPtr OfferInPurchase();
    void SetOfferInPurchase(const OfferPtr& offer);
    bool HasOfferInPurchase();
    void ResetOfferInPurchase();

    // Debounced: requests before the pending sync completes share it; the wait is the largest delay
    // asked for since start-up.
    void SyncOffers(float delaySeconds = 0);
    Task<SyncResultPtr> SyncOffersAsync(CancellationToken token = {});
    Task<SyncResultPtr> SyncOffersAsync(int delayMs, CancellationToken token);
    // The wait in milliseconds every later sync keeps (-1 in a new instance).
    int SyncOffersDelay() const { return _syncOffersDelay; }

    void ResetLocalState();
    Task<void> ResetRemoteStateAsync(CancellationToken token = {});
    Task<bool> TryResetRemoteStateAsync(CancellationToken token = {});

    Event<> SyncOffersStarted;
    Event<const SyncResultPtr&> SyncOffersCompleted;
    Event<const OfferPtr&> OfferConsumed;
    Event<const OfferPtr&> OfferDismissed;

private:
    void CheckReady() const;
    OffersServiceData& RequireData() const;
    std::shared_ptr<IOffersProvider> FindOffersProvider(const std::string& id) const;
    OfferPtr FindOffer(const std::string& id, std::shared_ptr<IOffersProvider>& provider) const;
    Task<SyncResultPtr> SyncOffersInternalAsync(CancellationToken token);
    Task<SyncResultPtr> SyncOffersSafelyAsync(std::shared_ptr<SyncOffersResult> accumulator,
                                              std::shared_ptr<IOffersProvider> provider,
                                              CancellationToken token);
    void StartSync(const std::string& source);
    void StopSync(const std::string& source, const SyncResultPtr& result);
    // A provider's own syncs join the service's bracket.
    void OnOffersSyncStarted(IOffersProvider& provider) { StartSync(provider.Id()); }
    void OnOffersSyncCompleted(IOffersProvider& provider, const SyncResultPtr& result) {
        StopSync(provider.Id(), result);
    }
    // The merged view is rebuilt from the providers on its next read.
    void DropOffersCache() { _offers = nullptr; }
    void OnPause(bool paused);
    void Log(app::LogLevel level, const std::string& message) const;
    void SaveData();

    bool _enabled = false;
    int _workStatus = 0;
    std::shared_ptr<storage::JsonFileProvider<OffersServiceData>> _dataProvider;
    std::vector<std::shared_ptr<IOffersProvider>> _providers;
    OffersViewPtr _offers;
    std::shared_ptr<app::ILogger> _logger;
    double _appPauseTimestamp = 0;
    OfferPtr _offerInPurchase;
    int _syncOffersDelay = -1;
    std::optional<Task<SyncResultPtr>> _syncOffersTask;
    std::vector<OfferPtr> _baseOffers;
    bool _needDropCaches = false;
    std::atomic<int> _syncCount{0};
    Ref<OffersServiceEventsHandler> _eventsHandler;
    // Per provider: its started and completed subscriptions.
    std::vector<std::pair<SubscriptionId, SubscriptionId>> _providerSubscriptions;
};

namespace OfferModelExtensions {
inline bool HasHash(const IOfferModel& model) {
    return model.GetHash() && !model.GetHash()->empty();
}
// The service holds the model's id as consumed or as dismissed; it fails as those asks do.
bool IsConsumedOrDismissed(const IOfferModel& model);
}  // namespace OfferModelExtensions

// The host module: a configure step (the callback fills the configuration, then the service configures)
// and a run step, both on CommonServices.
class OffersServiceModule final : public app::IAppHostModule,
                                  public std::enable_shared_from_this<OffersServiceModule> {
public:
    using ConfigAction = std::function<void(OffersServiceConfig&)>;
    static constexpr const char* kConfigureActionName = "Nimbo.RemoteOffers.OffersServiceModule.Configure";
    static constexpr const char* kRunActionName = "Nimbo.RemoteOffers.OffersServiceModule.RunAsync";
    OffersServiceModule(std::optional<OffersServiceConfig> config, ConfigAction action)
        : _config(std::move(config)), _configAction(std::move(action)) {}
    void AttachToAppHostBuilder(app::IAppHostBuilder& builder) override;
    std::string TypeName() const override { return "Nimbo.RemoteOffers.OffersServiceModule"; }

private:
    std::optional<OffersServiceConfig> _config;
    ConfigAction _configAction;
};

namespace OffersServiceModuleExtensions {
app::IAppHostBuilder& AddOffersService(app::IAppHostBuilder& builder, OffersServiceConfig config,
                                       OffersServiceModule::ConfigAction action);
app::IAppHostBuilder& AddOffersService(app::IAppHostBuilder& builder,
                                       OffersServiceModule::ConfigAction action);
app::IAppHostBuilder& AddOffersService(app::IAppHostBuilder& builder, OffersServiceConfig config);
}  // namespace OffersServiceModuleExtensions

template <class T>
std::shared_ptr<T> IOffersServiceData::ResolveProviderData(const std::string& id, bool create) {
    std::shared_ptr<T> value;
    if (Entries().TryResolveValue<T>(id, value)) return value;
    if (!create) return nullptr;
    value = std::make_shared<T>();
    Entries().Set(id, value);
    return value;
}

}  // namespace wf::mailoffers
