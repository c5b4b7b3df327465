// The respawn managers of the element families.
#include "economy/spawn/RespawnManagers.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "economy/spawn/SpawnPileTestSupport.h"
#include "economy/spawn/SpawnPoints.h"
#include "engine/scene/GameObject.h"
#include "scene/registries/Zone.h"
#include "session/manager/IGameEventResources.h"
#include "settings/GameEventsSettings.h"
#include "storage/save/GameEventRecords.h"

namespace wf::economy {
namespace {

using settings::GameEventResourceSource;
using testing::SpawnPileTest;

// An events controller whose event the test starts and completes; it lays out nothing itself.
struct TestEvents final : session::IGameEventResources {
    // Decides for the whole controller whether an event runs: while false, the condition and its
    // data are handed out as null as well.
    bool active = false;
    std::string id = "festival";
    settings::GameEventResourceCondition condition;
    // A test can read the saved choice from here directly, even while the controller hands out
    // null.
    storage::GameEventResourceConditionData data;
    Event<const std::string&> started;
    Event<const std::string&> completed;

    std::vector<settings::ResourceType> GetEventResources(GameEventResourceSource, int,
                                                          std::optional<settings::ResourceType>,
                                                          std::optional<settings::AIEnemyClass>) override {
        return {};
    }
    void AddActiveEventRewards(const std::function<void(settings::ResourceType)>&) override {}
    void RemoveInactiveEventRewards(const std::function<void(settings::ResourceType)>&) override {}
    const settings::GameEventResourceCondition* GetEventResourceCondition(
        int, GameEventResourceSource) const override {
        return active ? &condition : nullptr;
    }
    storage::GameEventResourceConditionData* GetEventResourceConditionData(int,
                                                                           GameEventResourceSource) override {
        return active ? &data : nullptr;
    }
    void UpdateEvents() override {}
    bool IsEventsEnabled() const override { return true; }
    bool IsEventActive() const override { return active; }
    const std::string& ActiveEventId() const override { return id; }
    std::string ActiveEventMusic() const override { return {}; }
    EventConnection OnEventStarted(std::function<void(const std::string&)> handler) override {
        return started.Connect(std::move(handler));
    }
    EventConnection OnEventCompleted(std::function<void(const std::string&)> handler) override {
        return completed.Connect(std::move(handler));
    }
};

// The event manager over the test's zones (no level location here).
class ZonedEventManager : public GameEventResourceSpawnPointManager {
public:
    // Takes the place of the location's zones, which would be an empty list here and leave the
    // manager with nothing to update.
    std::vector<Ref<scene::Zone>> zones;

protected:
    std::vector<Ref<scene::Zone>> Zones() override { return zones; }
};

// With tier 2 the point holding tiers 1 and 2 is offered and the one holding only 3 is left out.
// The manager is asked directly for the zone's points, so the test sets up neither an event nor a
// saved record.
TEST_F(SpawnPileTest, TheEventManagerOffersOnlyThePointsOfItsTier) {
    scene::Zone* beach = MakeZone("Beach");
    auto* tierOne = MakeElement<GameEventResourceSpawnPoint>(beach, "One");
    tierOne->SetAvailableResourceTiers({1, 2});
    auto* tierThree = MakeElement<GameEventResourceSpawnPoint>(beach, "Three");
    tierThree->SetAvailableResourceTiers({3});
    auto* manager = GameObject::Create("Events")->AddComponent<GameEventResourceSpawnPointManager>();
    manager->SetResourceTier(2);
    EXPECT_EQ(manager->GetAvailableElements(*beach), std::vector<GameEventResourceSpawnPoint*>{tierOne});
}

// A level loaded before the event starts keeps its piles locked; the event's start is what chooses the
// zone's pile, and once the manager is disabled a later start no longer reaches it.
TEST_F(SpawnPileTest, TheEventManagerChoosesItsPilesWhenTheEventStartsWhileItIsEnabled) {
    scene::Zone* beach = MakeZone("Beach");
    auto* pile = MakeElement<GameEventResourceSpawnPoint>(beach, "Pile");
    // Tier 0 is what the manager has unless it is told otherwise, so this pile is among its
    // choices.
    pile->SetAvailableResourceTiers({0});
    TestEvents events;
    auto* manager = GameObject::Create("Events")->AddComponent<ZonedEventManager>();
    manager->zones = {Ref<scene::Zone>(beach)};
    // The manager was already enabled when it was added, so it has to start following these events
    // from this call on.
    manager->SetEventResources(&events);
    manager->UpdateElements(false);
    EXPECT_EQ(events.data.UpdateContainer().GetActiveElement(beach->Id()), "") << "no event: locked";

    // The flag has to be set before the signal: the manager updates inside the call and, still
    // finding no event, would stay locked and choose nothing.
    events.active = true;
    events.started.Invoke("festival");
    EXPECT_EQ(events.data.UpdateContainer().GetActiveElement(beach->Id()), pile->Id());

    // Empties the saved choice, as the pile chosen by the first start would otherwise still be in
    // the record and the last check could not hold.
    events.data = {};
    // The event stays active, so the lock cannot be the reason for the empty record; only the
    // dropped subscription can.
    manager->GetGameObject().SetActive(false);
    events.started.Invoke("festival");
    EXPECT_EQ(events.data.UpdateContainer().GetActiveElement(beach->Id()), "") << "disabled: not listening";
}

}  // namespace
}  // namespace wf::economy
