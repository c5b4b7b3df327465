/*
 * Counts by subscription: Start connects handlers to the save's events, the adverts service and
 * the purchase service, and a handler with something to add goes through Count, which asks the
 * derived class for its record and changes that. The connections sit in _connections, so clearing
 * the list in OnDestroy ends the counting. The bodies of the template live here rather than in the
 * header, and the three derived classes differ only in the record they return.
 */
#include "services/analytics/IslandStepDataRecorder.h"

#include "app/host/AppHost.h"
#include "app/host/ServiceContainer.h"
#include "app/save/NimboGameSaveData.h"
#include "engine/scene/ComponentRegistration.h"
#include "services/ads/AdsService.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SavePetMembers.h"

namespace wf::services {
namespace {

using settings::ResourceType;
using storage::IslandQuestStepData;
using storage::IslandStepData;

// The resource type of the same name as the currency; None for any other value.
ResourceType ResourceOfCurrency(int currency) {
    return storage::ResourceStorageContainer::ResourceOf(static_cast<storage::Currency>(currency))
        .value_or(ResourceType::None);
}

}  // namespace

template <class T>
void BaseIslandStepDataRecorder<T>::Start() {
    // One check covers the whole block: the groups below are dereferenced without their own, so
    // they must exist whenever this one does.
    if (const auto save = storage::SaveGroup<app::NimboGameSaveData>()) {
        _connections.push_back(
            save->CurrencyChanged.Connect([this](int currency, std::int32_t, std::int32_t diff,
                                                 const std::string&) { OnCurrencyChanged(currency, diff); }));
        _connections.push_back(storage::SaveGroup<storage::SaveExperienceMembers>()->CaveCompleted.Connect(
            [this] { Count([](T& r) { ++r.completedCaveCount; }); }));
        _connections.push_back(storage::SaveGroup<storage::SaveMissionMembers>()->EnemyKilled.Connect(
            [this](settings::AIEnemyType, settings::AIEnemyClass) {
                Count([](T& r) { ++r.enemyKillCountCount; });
            }));
        _connections.push_back(storage::SaveGroup<storage::SavePetMembers>()->PetChanged.Connect(
            [this](settings::CharacterPetType pet) {
                // Taking a pet off also arrives here, as None; only a pet put on counts.
                if (pet != settings::CharacterPetType::None) Count([](T& r) { ++r.petCount; });
            }));
        _connections.push_back(
            storage::SaveGroup<storage::SaveBackpackMembers>()->PlayerCharacterBackpackChanged.Connect(
                [this](const std::string&) { Count([](T& r) { ++r.backPackCount; }); }));
    }
    // A missing host or adverts service only leaves the adverts uncounted; the other subscriptions
    // do not depend on it.
    services::IAdsService* ads = app::AppHost::Instance() ? services::AdsService::Instance().get() : nullptr;
    if (ads) {
        _connections.push_back(ads->RewardedVideoImpressionCompleted().Connect(
            [this](const IAdsImpressionResult& result) { OnRewardedVideo(result); }));
        _connections.push_back(ads->InterstitialImpressionCompleted().Connect(
            [this](const IAdsImpressionResult& result) { OnInterstitial(result); }));
    }
    if (app::IAppHost* host = app::AppHost::Instance())
        if (auto purchases = app::GetService<IPurchaseCompletions>(host->ServiceContainer()))
            _connections.push_back(purchases->ConnectPurchaseProductComplete(
                [this](const IPurchaseProductResult& result) { OnPurchaseProductComplete(&result); }));
    // The flag is static and outlives the component, so a scene started again in the same run adds
    // no session.
    if (_newSession) {
        Count([](T& r) { ++r.sessionCount; });
        _newSession = false;
    }
}

template <class T>
void BaseIslandStepDataRecorder<T>::OnDestroy() {
    // The handlers capture this, so the connections must go before the component does.
    _connections.clear();
}

template <class T>
void BaseIslandStepDataRecorder<T>::OnCurrencyChanged(int currency, int diff) {
    // Without this exit a zero change would fall into the spending branch below.
    if (diff == 0) return;
    const ResourceType type = ResourceOfCurrency(currency);
    Count([&](T& r) {
        // Both totals grow upwards: a diff of 30 adds 30 to the earned side, a diff of -50 adds 50
        // to the spent side.
        if (diff > 0)
            r.incommingCurrency[type] += diff;
        else
            r.outcommingCurrency[type] += -diff;
    });
}

template <class T>
void BaseIslandStepDataRecorder<T>::OnPurchaseProductComplete(const IPurchaseProductResult* result) {
    // The null test comes first, so the result is read only when there is one.
    if (!result || !result->IsSucceeded()) return;
    Count([&](T& r) { r.iapProductIds.push_back(result->ProductId()); });
}

template <class T>
void BaseIslandStepDataRecorder<T>::OnRewardedVideo(const IAdsImpressionResult& result) {
    if (result.IsWatched()) Count([](T& r) { ++r.rewardedVideoCount; });
}

template <class T>
void BaseIslandStepDataRecorder<T>::OnInterstitial(const IAdsImpressionResult& result) {
    if (result.IsWatched()) Count([](T& r) { ++r.interstitialCount; });
}

// The header declares both instantiations extern, so they have to be emitted here; a recorder over
// a new record type needs a line in both places.
template class BaseIslandStepDataRecorder<IslandStepData>;
template class BaseIslandStepDataRecorder<IslandQuestStepData>;

IslandStepData* IslandStepDataRecorder::GetIslandStepData() {
    const auto save = storage::SaveGroup<storage::SaveCoreMembers>();
    // The address serves a single count and is not kept, because the save may replace the record
    // in between.
    return save ? &save->IslandStepData() : nullptr;
}

IslandQuestStepData* IslandQuestStepDataRecorder::GetIslandStepData() {
    const auto save = storage::SaveGroup<storage::SaveCoreMembers>();
    return save ? &save->IslandQuestStepData() : nullptr;
}

// Same record type as the quest recorder but another member of the save: the two share the session
// flag, not the counts.
IslandQuestStepData* IslandInfoDataRecorder::GetIslandStepData() {
    const auto save = storage::SaveGroup<storage::SaveCoreMembers>();
    return save ? &save->IslandInfoData() : nullptr;
}

}  // namespace wf::services

WF_COMPONENT(wf::services::IslandStepDataRecorder, "IslandStepDataRecorder");
WF_COMPONENT(wf::services::IslandQuestStepDataRecorder, "IslandQuestStepDataRecorder");
WF_COMPONENT(wf::services::IslandInfoDataRecorder, "IslandInfoDataRecorder");
