// A pickup carrying a relative emitter: once collected, the event's drop for picked-up resources of its
// type lies where it was and the same collector takes it at once; the festival's lanterns ring the props'
// sound of their name.

#include "events/GameEventRelativeResourceEmitter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "economy/harvest/ResourceCollector.h"
#include "economy/resources/PickupTestSupport.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/EngineFixture.h"

namespace wf::events {
namespace {

using settings::GameEventResourceSource;
using settings::ResourceType;

// Answers every ask with its list and remembers the asks.
struct Drops final : session::IGameEventResources {
    std::vector<ResourceType> answer;
    std::vector<std::pair<GameEventResourceSource, std::optional<ResourceType>>> asked;
    std::string id;

    std::vector<ResourceType> GetEventResources(GameEventResourceSource source, int,
                                                std::optional<ResourceType> linked,
                                                std::optional<settings::AIEnemyClass>) override {
        // Only the source and the linked type are kept; the number and the enemy class are
        // ignored, so no test can check them.
        asked.emplace_back(source, linked);
        return answer;
    }
    void AddActiveEventRewards(const std::function<void(ResourceType)>&) override {}
    void RemoveInactiveEventRewards(const std::function<void(ResourceType)>&) override {}
    const settings::GameEventResourceCondition* GetEventResourceCondition(
        int, GameEventResourceSource) const override {
        return nullptr;
    }
    storage::GameEventResourceConditionData* GetEventResourceConditionData(int,
                                                                           GameEventResourceSource) override {
        return nullptr;
    }
    void UpdateEvents() override {}
    bool IsEventsEnabled() const override { return true; }
    bool IsEventActive() const override { return true; }
    const std::string& ActiveEventId() const override { return id; }
    std::string ActiveEventMusic() const override { return {}; }
    EventConnection OnEventStarted(std::function<void(const std::string&)>) override { return {}; }
    EventConnection OnEventCompleted(std::function<void(const std::string&)>) override { return {}; }
};

// Gives each test a factory that knows Stone and Candy, one collector and one list of answers.
// Stone is the type that gets collected, Candy the type that the answers name.
class GameEventRelativeResourceEmitterTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* factory = GameObject::Create("Factory")->AddComponent<economy::ResourceFactory>();
        factory->SetTemplates({economy::testing::MakePickupTemplate(ResourceType::Stone, "Stone"),
                               economy::testing::MakePickupTemplate(ResourceType::Candy, "Candy")});
        collector = GameObject::Create("Collector")->AddComponent<economy::ResourceCollector>();
        // The fixed seed makes whatever is drawn from Random repeat from run to run.
        Random::InitState(7);
    }
    // A stone lying at (2, 0, 3) with the emitter, asking `drops`.
    economy::Resource* Stone() {
        economy::Resource* stone = economy::testing::MakePickupTemplate(ResourceType::Stone, "LooseStone");
        auto* emitter = stone->GetGameObject().AddComponent<GameEventRelativeResourceEmitter>();
        emitter->SetEventResources(&drops);
        stone->GetGameObject().SetActive(true);
        // This has to come after the emitter is in place: it starts to listen for Collected only
        // when Initialized fires, so a stone collected without that would ask for nothing.
        stone->InitializeDrop({2, 0, 3}, 1, scene::ResourceBehaviourType::Default, "stone_pile");
        return stone;
    }
    Drops drops;
    economy::ResourceCollector* collector = nullptr;
};

TEST_F(GameEventRelativeResourceEmitterTest, ACollectedPickupDropsTheEventsAnswerThatTheSameCollectorTakes) {
    struct Case {
        std::vector<ResourceType> answer;
    };
    // The expected amount is the length of the answer: 2 candies, 1 candy and 0 candies.
    const Case cases[] = {{{ResourceType::Candy, ResourceType::Candy}}, {{ResourceType::Candy}}, {{}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.size());
        drops.answer = c.answer;
        // The fixture lives through all three rounds. Without this the second round would find 2
        // asks where it expects 1.
        drops.asked.clear();
        economy::Resource* stone = Stone();
        // Shows that the emitter found its pickup, so that a missing ask further down can't come
        // from a failed lookup.
        ASSERT_NE(stone->GetGameObject().GetComponent<GameEventRelativeResourceEmitter>()->Pickup(), nullptr);
        stone->Collect(*collector);
        ASSERT_EQ(drops.asked.size(), 1u);
        EXPECT_EQ(drops.asked[0].first, GameEventResourceSource::Resource);
        // An optional compared with a plain value is unequal when it is empty, so this also fails
        // if no linked type was passed.
        EXPECT_EQ(drops.asked[0].second, ResourceType::Stone);
        int amount = 0;
        // Amounts are added up rather than objects counted, so two candies give 2 whether they lie
        // as one pickup of 2 or as two of 1. Inactive objects are left out.
        for (economy::Resource* pickup : FindObjectsOfType<economy::Resource>())
            if (pickup->Type() == ResourceType::Candy && pickup->GetGameObject().ActiveSelf()) {
                amount += pickup->Amount();
                // The drop carries the stone's own placement, which the emitter passes on from the
                // collected pickup.
                EXPECT_EQ(pickup->Placement(), "stone_pile");
                EXPECT_TRUE(collector->IsCollectingResource(*pickup)) << "taken by the same collector";
            }
        EXPECT_EQ(amount, static_cast<int>(c.answer.size()));
        // Lets time pass for the collection under way before the next round, because a candy still
        // active then would be added to that round's amount.
        Frames(120);
    }
}

TEST_F(GameEventRelativeResourceEmitterTest, APickupInitialisedAgainListensAgainAndADisabledOneNoLonger) {
    drops.answer = {ResourceType::Candy};
    economy::Resource* stone = Stone();
    // Stone() has initialised the pickup once already, so this is the second time that the emitter
    // subscribes to Collected. Two live handlers would make one collection ask twice.
    stone->InitializeDrop({2, 0, 3}, 1, scene::ResourceBehaviourType::Default, "stone_pile");
    stone->Collect(*collector);
    EXPECT_EQ(drops.asked.size(), 1u) << "one answer per collection after a second initialisation";
    // Disabling runs the emitter's OnDisable, which drops the Collected subscription.
    stone->GetGameObject().GetComponent<GameEventRelativeResourceEmitter>()->SetEnabled(false);
    stone->Collect(*collector);
    // Still the 1 ask of the first collection; a handler left behind would have made it 2.
    EXPECT_EQ(drops.asked.size(), 1u);
}

}  // namespace
}  // namespace wf::events
