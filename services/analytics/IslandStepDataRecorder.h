#pragma once
// Scene components that count, between their start and their destruction, what the player does into one
// island step record of the save: currency earned and spent, caves, kills, pet and backpack changes,
// adverts watched and in-app purchases, and one session per run of the game. The record is fetched from
// the save instance at every count, so a record replaced after it was sent is counted into from then on.
// The session flag is one per record type: the info and quest recorders share one.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "storage/save/IslandStepData.h"

namespace wf::services {

class IAdsImpressionResult;

// What the recorders read of a result of the in-app purchase service.
class IPurchaseProductResult {
public:
    virtual ~IPurchaseProductResult() = default;
    virtual bool IsSucceeded() const = 0;
    virtual const std::string& ProductId() const = 0;
};

// The in-app purchase service as the recorders hear it: the purchase module registers it in the host's
// container, since the service sits above this folder.
class IPurchaseCompletions {
public:
    virtual ~IPurchaseCompletions() = default;
    // Calls the handler with every ended purchase until the connection goes.
    [[nodiscard]] virtual EventConnection ConnectPurchaseProductComplete(
        std::function<void(const IPurchaseProductResult&)> handler) = 0;
};

template <class T>
class BaseIslandStepDataRecorder : public Component {
public:
    // A successful purchase's product id is appended; none or a failure adds nothing.
    void OnPurchaseProductComplete(const IPurchaseProductResult* result);
    // Tests only: the next recorder of this record type to start counts a session again.
    static void ResetSessionForTests() { _newSession = true; }

protected:
    // The record counted into; null without a save.
    virtual T* GetIslandStepData() = 0;
    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnCurrencyChanged(int currency, int diff);
    void OnRewardedVideo(const IAdsImpressionResult& result);
    void OnInterstitial(const IAdsImpressionResult& result);
    template <class F>
    void Count(F&& change) {
        if (T* record = GetIslandStepData()) change(*record);
    }

    static inline bool _newSession = true;
    std::vector<EventConnection> _connections;
};

// "island_step": the save's IslandStepData.
class IslandStepDataRecorder final : public BaseIslandStepDataRecorder<storage::IslandStepData> {
protected:
    storage::IslandStepData* GetIslandStepData() override;
};

// "island_quest_step": the save's IslandQuestStepData.
class IslandQuestStepDataRecorder final : public BaseIslandStepDataRecorder<storage::IslandQuestStepData> {
protected:
    storage::IslandQuestStepData* GetIslandStepData() override;
};

// "island_info": the save's IslandInfoData.
class IslandInfoDataRecorder final : public BaseIslandStepDataRecorder<storage::IslandQuestStepData> {
protected:
    storage::IslandQuestStepData* GetIslandStepData() override;
};

extern template class BaseIslandStepDataRecorder<storage::IslandStepData>;
extern template class BaseIslandStepDataRecorder<storage::IslandQuestStepData>;

}  // namespace wf::services
