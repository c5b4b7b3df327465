#pragma once
// The offers provider over the publisher's back end, and its base (shared with the on-device test
// provider). The base holds the sync cycle (every 100 ms it checks whether a sync is due: at once when the
// account arrives, then a period after every sync, also a failed one), the sync bracket with its state
// lock and events, the user-data write and offer creation; the publisher provider adds the game-server
// client, its stored data (models and the last answer's hash, kept in the offers service's state file) and
// the fetch: write the user data, fetch "/v1/offers/generate", stop when the answer's MD5 equals the last
// one, else rebuild the models and merge them into offers by id and hash.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "mailoffers/offers/OffersService.h"
#include "online/client/CorvGamesServicesClient.h"
#include "online/userdata/StorageUserDataProvider.h"

namespace wf::mailoffers {

namespace wire {
struct OfferModel;
}

class CorvGamesOfferModel final : public OfferModel {
public:
    CorvGamesOfferModel() = default;
    // From a wire offer; one without an offer type: std::invalid_argument.
    explicit CorvGamesOfferModel(const wire::OfferModel& offer);

    std::string ServerOfferId;
    int Priority = 0;
    int Version = 0;
    std::optional<std::string> FullPriceStoreId;
    std::optional<std::string> FullPriceProductId;  // not stored
    std::optional<std::string> StoreId;
    std::optional<std::string> ProductId;  // not stored
    std::optional<std::string> DiscountValue;
    std::optional<std::string> TrackingPayload;
    std::optional<nlohmann::json> Reward;

    // Fills empty product ids from the store ids through the resolver; a failing resolver is logged.
    void ResolveProductIds(const std::function<std::string(const std::string&)>& resolver,
                           app::ILogger* logger);
    bool Validate(app::ILogger* logger) const override;

    WF_SERIALIZABLE_DERIVED(CorvGamesOfferModel, OfferModel, WF_MEMBER("ServerOfferId", ServerOfferId),
                            WF_MEMBER("Priority", Priority), WF_MEMBER("Version", Version),
                            WF_MEMBER("FullPriceStoreId", FullPriceStoreId, ser::OmitNull()),
                            WF_MEMBER("StoreId", StoreId, ser::OmitNull()),
                            WF_MEMBER("DiscountValue", DiscountValue, ser::OmitNull()),
                            WF_MEMBER("TrackingPayload", TrackingPayload, ser::OmitNull()),
                            WF_MEMBER("Reward", Reward, ser::OmitNull()))
};
using CorvGamesOfferModelPtr = std::shared_ptr<CorvGamesOfferModel>;

// A publisher offer: valid with a reward and a product id.
class CorvGamesOffer : public Offer {
public:
    explicit CorvGamesOffer(const CorvGamesOfferModel& model);
    bool IsValid() const override { return Reward.has_value() && ProductId && !ProductId->empty(); }

    const std::string ServerOfferId;
    const int Priority;
    const int Version;
    const std::optional<std::string> FullPriceProductId;
    const std::optional<std::string> ProductId;
    const std::optional<std::string> DiscountValue;
    const std::optional<std::string> TrackingPayload;
    const std::optional<nlohmann::json> Reward;
    const std::optional<nlohmann::json> Data;
};

// How a typed publisher offer reads its reward or its data: the JSON library's default conversion (which
// throws on what it cannot read); a type the game reads its own way specializes it. None without JSON.
template <class T>
struct CorvGamesOfferJson {
    static std::optional<T> Read(const std::optional<nlohmann::json>& json, const CorvGamesOfferModel&) {
        if (!json) return std::nullopt;
        return json->template get<T>();
    }
};

// A publisher offer whose reward (and data, with a TData) the game reads into its own types once, when the
// offer is made; derived offers may replace what was read.
template <class TReward, class TData = void>
class CorvGamesTypedOffer : public CorvGamesOffer {
public:
    explicit CorvGamesTypedOffer(const CorvGamesOfferModel& model)
        : CorvGamesOffer(model),
          _reward(CorvGamesOfferJson<TReward>::Read(model.Reward, model)),
          _data(CorvGamesOfferJson<TData>::Read(model.Data, model)) {}

    const std::optional<TReward>& TypedReward() const { return _reward; }
    const std::optional<TData>& TypedData() const { return _data; }

protected:
    std::optional<TReward>& MutableReward() { return _reward; }
    std::optional<TData>& MutableData() { return _data; }

private:
    std::optional<TReward> _reward;
    std::optional<TData> _data;
};

template <class TReward>
class CorvGamesTypedOffer<TReward, void> : public CorvGamesOffer {
public:
    explicit CorvGamesTypedOffer(const CorvGamesOfferModel& model)
        : CorvGamesOffer(model), _reward(CorvGamesOfferJson<TReward>::Read(model.Reward, model)) {}

    const std::optional<TReward>& TypedReward() const { return _reward; }

protected:
    std::optional<TReward>& MutableReward() { return _reward; }

private:
    std::optional<TReward> _reward;
};

struct CorvGamesOffersProviderConfig {
    std::vector<int> Versions;  // each value once, in insertion order
    std::optional<std::string> Group;
    std::shared_ptr<online::IUserDataProvider> UserDataProvider;
    std::function<OfferPtr(const CorvGamesOfferModelPtr&)> OffersFactory;
    std::function<std::string(const std::string&)> IapProductIdResolver;
    std::function<bool()> CanSyncPredicate;
    bool AutoSync = true;
    std::optional<std::chrono::minutes> AutoSyncPeriod = std::chrono::minutes(10);

    void AddVersions(const std::vector<int>& versions);
};

struct CorvGamesOffersProviderData {
    std::optional<std::vector<CorvGamesOfferModelPtr>> Offers;
    std::optional<std::string> LastResponseHash;
    void Clear() {
        Offers.reset();
        LastResponseHash.reset();
    }
    WF_SERIALIZABLE(CorvGamesOffersProviderData, WF_MEMBER("Offers", Offers, ser::OmitNull()),
                    WF_MEMBER("LastResponseHash", LastResponseHash, ser::OmitNull()))
};

class CorvGamesBaseOffersProvider : public IOffersProvider,
                                    public std::enable_shared_from_this<CorvGamesBaseOffersProvider> {
public:
    explicit CorvGamesBaseOffersProvider(const CorvGamesOffersProviderConfig& config);
    ~CorvGamesBaseOffersProvider() override;

    OffersViewPtr Offers() const override { return _offers; }
    bool CanSync() const { return !_canSync || _canSync(); }
    Task<void> ConfigureAsync(IOffersServiceData& serviceData, CancellationToken token) override;
    Task<void> RunAsync(CancellationToken token) override;
    std::optional<nlohmann::json> SerializeOffer(const IOffer& offer) override;
    OfferPtr DeserializeOffer(const nlohmann::json& json) override;
    Task<SyncResultPtr> SyncOffersAsync(CancellationToken token) override;
    void ResetLocalState(IOffersServiceData& serviceData) override;
    Task<void> ResetRemoteStateAsync(CancellationToken token) override;

    // Schedules a sync at once, or `delay` seconds from now.
    void SyncOffers() { _nextSyncTimestamp = 0; }
    void SyncOffers(float delaySeconds);
    void SuspendSyncOffersCycle() { _nextSyncTimestamp.reset(); }
    std::optional<double> NextSyncTimestamp() const { return _nextSyncTimestamp; }
    std::optional<double> GetNextSyncTimestamp() const;
    const std::vector<int>& Versions() const { return _versions; }
    const std::optional<std::chrono::minutes>& AutoSyncPeriod() const { return _autoSyncPeriod; }

protected:
    virtual CorvGamesOfferModelPtr FindOfferModel(const std::string& id) const = 0;
    virtual Task<SyncResultPtr> DoSyncOffersAsync(CancellationToken token) = 0;

    OfferPtr CreateOffer(const CorvGamesOfferModelPtr& model) const;
    Task<bool> TryWriteUserDataAsync(CancellationToken token);
    Task<void> DeleteUserDataAsync(CancellationToken token);
    void LockState();
    void UnlockState() { _sync.store(0); }
    void Log(app::LogLevel level, const std::string& message) const {
        if (_logger) _logger->Log(level, message);
    }

    OffersViewPtr _offers;
    std::shared_ptr<app::ILogger> _logger;

private:
    Task<void> RunSyncOffersCycleAsync(CancellationToken token);
    Task<SyncResultPtr> SyncOffersInternalAsync(CancellationToken token);

    std::vector<int> _versions;
    std::optional<std::string> _group;
    std::function<OfferPtr(const CorvGamesOfferModelPtr&)> _offersFactory;
    std::function<std::string(const std::string&)> _iapProductIdResolver;
    std::shared_ptr<online::IUserDataProvider> _userDataProvider;
    std::function<bool()> _canSync;
    bool _autoSync;
    std::optional<std::chrono::minutes> _autoSyncPeriod;
    std::optional<double> _nextSyncTimestamp;
    std::atomic<int> _sync{0};
    std::optional<Task<SyncResultPtr>> _syncOffersTask;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    friend class CorvGamesOffersProvider;
};

class CorvGamesOffersProvider final : public CorvGamesBaseOffersProvider {
public:
    static constexpr const char* kId = "CorvGamesOffersProvider";
    // `client`: the game-server client; none takes the registered publisher-services client at configure.
    explicit CorvGamesOffersProvider(const CorvGamesOffersProviderConfig& config,
                                     std::shared_ptr<online::ICorvGamesServicesClient> client = nullptr);
    ~CorvGamesOffersProvider() override;

    std::string Id() const override { return kId; }
    Task<void> ConfigureAsync(IOffersServiceData& serviceData, CancellationToken token) override;
    Task<void> RunAsync(CancellationToken token) override;
    void ResetLocalState(IOffersServiceData& serviceData) override;
    Task<void> ResetRemoteStateAsync(CancellationToken token) override;

    bool IsConnected() const { return _isConnected; }
    void OnAccountChanged(const std::shared_ptr<online::IAccount>& account);
    const std::shared_ptr<CorvGamesOffersProviderData>& Data() const { return _data; }

protected:
    CorvGamesOfferModelPtr FindOfferModel(const std::string& id) const override;
    Task<SyncResultPtr> DoSyncOffersAsync(CancellationToken token) override;

private:
    void AssertConnected(std::optional<app::LogLevel> level) const;

    std::shared_ptr<online::ICorvGamesServicesClient> _client;
    std::shared_ptr<CorvGamesOffersProviderData> _data;
    bool _isConnected = false;
    std::optional<std::uint64_t> _accountSubscription;
};

}  // namespace wf::mailoffers
