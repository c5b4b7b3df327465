/*
 * Turns the seconds a level was away into whole units of resources and writes them to the save.
 * DoResourceCollectorWork reads the absence, stamps the new online time and hands the seconds to
 * CommonStoragePart and then to WaterPart. Each part fetches its own settings and save groups and
 * gives up when one of them is absent. The state they share is the installed IIslandWorkers, which
 * both ask for anew on each run.
 */
#include "session/location/IslandWorkersOutput.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/system/Log.h"
#include "session/gameplay/GameplayData.h"
#include "settings/GameSettings.h"
#include "settings/ProductsSettings.h"
#include "settings/ResourceCollectorSettings.h"
#include "settings/ResourceFactoryAndMineSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveTradePortMembers.h"

namespace wf::session {

namespace {

// The static lives inside the function, so it is built on first use and does not depend on the
// order in which other files' statics are initialised.
std::shared_ptr<IIslandWorkers>& WorkersSlot() {
    static std::shared_ptr<IIslandWorkers> workers;
    return workers;
}

// Cuts toward zero, so 12.9 gives 12 and a part of a unit is never credited. The clamp comes
// before the cast because casting a double outside the int range is undefined; 1e12 becomes
// INT_MAX.
int Truncated(double value) {
    return static_cast<int>(
        std::clamp(std::trunc(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// One worker's production. An empty houseId marks a fixed collector bought as a product, whose bag
// size comes from the general worker capacity instead of a house upgrade.
struct Entry {
    std::string houseId;
    std::string storageId;
    settings::AIResourceCollectorType type;
    int amount = 0;
};

// Collects the workers, computes what each made, then splits every amount between the common
// storage and the worker's own bag by one common share.
void CommonStoragePart(const std::string& levelName, float seconds, const std::string& commonStorageName,
                       settings::UpgradeType commonStorageUpgradeType) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    auto workers = storage::SaveGroup<storage::SaveTradePortMembers>();
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    GameplayData* gameplay = GameplayData::Instance();
    if (!settings || !storages || !workers || !products || !gameplay) {
        // The caller has already stamped the new online time, so this absence is not credited on a
        // later run.
        Debug::LogError("Island workers: no settings, save or gameplay values; the time away on '" +
                        levelName + "' produces nothing.");
        return;
    }
    std::vector<Entry> entries;
    for (const auto& [houseId, link] :
         workers->GetSettlementWorkerContainer(levelName).GetEmployedResourceCollectors())
        entries.push_back({houseId, link.id, link.type});
    // The fixed collectors belong to this one level, and each works only once its holder product
    // is purchased.
    if (levelName == "Level")
        for (const settings::StaticResourceCollectorContainer& fixed : settings->StaticResourceCollectors())
            if (products->IsProductPurchased(fixed.HolderId()))
                entries.push_back({std::string(), fixed.Container().id, fixed.Container().type});

    // Each entry produces for itself: two houses of one type credit their own amounts, not each the sum.
    long long total = 0;
    // With 600 seconds away, a rate of 15 a minute gives 600 * 15 / 60 = 150. A type without a
    // rate keeps the amount 0.
    for (Entry& entry : entries) {
        const settings::AIResourceCollectorSettings* rate =
            settings->GetResourceCollectorSettings(entry.type);
        if (!rate) continue;
        entry.amount =
            std::max(0, Truncated(static_cast<double>(seconds) * rate->ResourcesPerMinute() / 60.0));
        total += entry.amount;
    }

    // The limit is written first so that the free place asked for next reflects the current
    // upgrade value.
    storages->SetResourcesLimit(
        commonStorageName, Truncated(gameplay->GetSrorageUpgradeValue(commonStorageUpgradeType).Value()));
    const int freePlace =
        std::max(0, storages->GetAvailablePlace(settings::ResourceType::Wood, commonStorageName));
    // Taking the larger of production and room keeps the share at 1 or below. Production 200 with
    // room 100 gives 100 / 200 = 0.5, and with room 500 gives 500 / 500 = 1. With no room at all
    // the method returns here, so the workers' own bags get nothing either.
    const double m = static_cast<double>(std::max<long long>(total, freePlace));
    if (m <= 0 || freePlace / m <= 0) return;
    const double share = freePlace / m;
    IIslandWorkers* island = IslandWorkersOutput::IslandWorkers();
    for (const Entry& entry : entries) {
        const float bag = entry.houseId.empty()
                              ? gameplay->WorkerBagCapacity().Value()
                              : gameplay
                                    ->GetDedicatedUpgradeValue(
                                        entry.houseId, settings::UpgradeType::DedicatedWorkerBagCapacity)
                                    .Value();
        storages->SetResourcesLimit(entry.storageId, Truncated(bag));
        const settings::ResourceType gathered =
            island ? island->GatheredResource(entry.type) : settings::ResourceType::None;
        if (gathered == settings::ResourceType::None) continue;
        // The cut fraction is not lost: the bag is offered the amount minus what went to the
        // common storage, so both parts add up to the worker's production.
        const int toCommon = Truncated(share * entry.amount);
        storages->AddResource(commonStorageName, gathered, toCommon, IslandWorkersOutput::kPlacement, false);
        if (entry.amount - toCommon > 0)
            storages->AddResource(entry.storageId, gathered, entry.amount - toCommon,
                                  IslandWorkersOutput::kPlacement, false);
    }
}

// All water workers draw on one supply, in the order of their storages, so what an earlier one
// uses is gone for the next.
void WaterPart(float seconds) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    IIslandWorkers* island = IslandWorkersOutput::IslandWorkers();
    if (!settings || !settings->WaterWorkerEnabled() || !island || !island->HasIsland()) return;
    const std::vector<std::string> waterWorkers = island->WaterWorkerStorages();
    const int wells = island->WaterWellCount();
    if (waterWorkers.empty() || wells <= 0) return;
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    auto workers = storage::SaveGroup<storage::SaveTradePortMembers>();
    if (!storages || !workers) return;

    const settings::ResourceMineSettings* well =
        settings->GetResourceMineSettings(settings::ResourceType::Water);
    const settings::AIResourceCollectorSettings* carrier =
        settings->GetResourceCollectorSettings(settings::AIResourceCollectorType::WaterCollector);
    if (!well || !carrier) return;
    // Three wells at 2 a minute over 600 seconds give 600 * 2 * 3 / 60 = 60.
    int available = Truncated(static_cast<double>(seconds) * well->ResourcesPerMinute() * wells / 60.0);
    const std::vector<settings::ResourceSet>* price =
        settings->ProductsSettings().GetProductPrice(IslandWorkersOutput::kGrowEmitterProduct, true);
    // A bed without a price is never watered for free.
    const int cost = price && !price->empty() ? price->front().Count() : INT_MAX;

    for (const std::string& worker : waterWorkers) {
        if (available < 1) break;
        // A worker may have worked through just a part of the absence, so its carrying capacity is
        // counted over its own working time.
        const float workingTime = workers->GetWorkerOfflineTime(worker, seconds);
        int usable = std::min(available, Truncated(carrier->ResourcesPerMinute() / 60.0 * workingTime));
        if (usable < 1) continue;
        // WaterNextGrowBed changes a bed, so it must stay last in the condition: it is reached
        // only when a full price of water is at hand. With 60 usable and a price of 20, two dry
        // beds leave 20. A price of zero waters nothing.
        while (cost > 0 && usable >= cost && island->WaterNextGrowBed()) {
            usable -= cost;
            available -= cost;
        }
        // The supply shrinks by the amount AddResource returns, not by the amount offered.
        if (usable > 0)
            available -=
                storages->AddResource(worker, settings::ResourceType::Water, usable, std::string(), false);
    }
}

}  // namespace

// Replaces the previous view; passing null uninstalls it.
void IslandWorkersOutput::SetIslandWorkers(std::shared_ptr<IIslandWorkers> workers) {
    WorkersSlot() = std::move(workers);
}

IIslandWorkers* IslandWorkersOutput::IslandWorkers() {
    return WorkersSlot().get();
}

void IslandWorkersOutput::DoResourceCollectorWork(const std::string& levelName,
                                                  const std::string& commonStorageName,
                                                  settings::UpgradeType commonStorageUpgradeType) {
    auto core = storage::SaveGroup<storage::SaveCoreMembers>();
    if (!core) return;
    // The time must be read before the stamp below, which would otherwise reduce it to zero.
    // Stamping before the early return also starts the record on a first visit, when there is
    // nothing to credit.
    const float seconds = core->GetIslandOnlineTime(levelName);
    core->UpdateLastIslandOnlineTime(levelName);
    if (seconds <= 0) return;
    // An empty storage name or the upgrade type PlayerPower skips the common part; the water part
    // runs either way.
    if (!commonStorageName.empty() && commonStorageUpgradeType != settings::UpgradeType::PlayerPower)
        CommonStoragePart(levelName, seconds, commonStorageName, commonStorageUpgradeType);
    WaterPart(seconds);
}

}  // namespace wf::session
