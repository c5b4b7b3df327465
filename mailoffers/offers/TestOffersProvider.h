#pragma once
// Offers made on the device instead of fetched, so the offer screens, offer purchases and the offers
// service run without a server. CorvGamesTestOffersProvider replaces the fetch by a model source (each
// model prepared: a GUID for a missing id, id + "_srv" for a missing server id, the content hash for a
// missing hash); TestOffersProvider yields four fixed offers ending two hours after its creation.

#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/system/DeviceClock.h"
#include "mailoffers/publisher/CorvGamesOffersProvider.h"

namespace wf::mailoffers {

class CorvGamesTestOffersProvider : public CorvGamesBaseOffersProvider {
public:
    static constexpr const char* kId = "CorvGamesTestOffersProvider";
    using CorvGamesBaseOffersProvider::CorvGamesBaseOffersProvider;

    std::string Id() const override { return kId; }
    Task<void> RunAsync(CancellationToken token) override;
    void ResetLocalState(IOffersServiceData& serviceData) override;
    int SyncCount() const { return _syncCount; }

protected:
    // The model set of the number-th request (0 for the first).
    virtual std::vector<CorvGamesOfferModelPtr> GetOfferModels(int number) = 0;
    CorvGamesOfferModelPtr FindOfferModel(const std::string& id) const override;
    Task<SyncResultPtr> DoSyncOffersAsync(CancellationToken token) override;

    static CorvGamesOfferModelPtr CreateOfferModel(std::string id, std::string storeId, std::string productId,
                                                   int priority, std::optional<DateTime> endTime,
                                                   std::string discountValue, nlohmann::json reward,
                                                   nlohmann::json data);

private:
    std::vector<CorvGamesOfferModelPtr> GetOfferModelsInternal();
    std::vector<CorvGamesOfferModelPtr> _models;
    int _syncCount = 0;
    // Seeded from the device clock: headless runs (whose clock follows the frames) repeat exactly.
    Rng _random{static_cast<int>(DeviceClock::UtcNowTicks() & 0x7fffffff)};
};

class TestOffersProvider final : public CorvGamesTestOffersProvider {
public:
    explicit TestOffersProvider(const CorvGamesOffersProviderConfig& config);

protected:
    std::vector<CorvGamesOfferModelPtr> GetOfferModels(int number) override;

private:
    DateTime _defaultEndTime;
};

}  // namespace wf::mailoffers
