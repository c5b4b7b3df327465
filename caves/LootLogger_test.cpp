// The arena's loot log: drops add up per type in the order they first came, equipment ids keep their
// repeats, the screen shows them under the yellow title, and the log empties only when the screen closes.
#include "caves/LootLogger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "creatures/enemies/AIEnemyTestSupport.h"
#include "economy/drops/ArenaDropController.h"
#include "economy/drops/EnemyDropControllers.h"
#include "engine/scene/GameObject.h"
#include "storage/save/EquipmentItem.h"

namespace wf::caves {
namespace {

using creatures::testing::AIEnemyTest;
using settings::ResourceType;

class RecordingLootScreen : public ILootScreen {
public:
    void Show(const LootScreenParameters& parameters, std::function<void()> closed) override {
        shown.push_back(parameters);
        close = std::move(closed);
    }
    std::vector<LootScreenParameters> shown;
    std::function<void()> close;
};

class LootLoggerTest : public AIEnemyTest {
protected:
    void SetUp() override {
        AIEnemyTest::SetUp();
        GameObject* loot = GameObject::Create("Loot");
        arena = loot->AddComponent<economy::ArenaDropController>();
        crates = loot->AddComponent<economy::ResourceEnemyDropController>();
        boss = loot->AddComponent<economy::BossEnemyDropController>();
        logger = GameObject::Create("Location")->AddComponent<LootLogger>();
        screen = std::make_shared<RecordingLootScreen>();
        logger->SetLootScreen(screen);
        Frames(1);
    }

    economy::ArenaDropController* arena = nullptr;
    economy::ResourceEnemyDropController* crates = nullptr;
    economy::BossEnemyDropController* boss = nullptr;
    LootLogger* logger = nullptr;
    std::shared_ptr<RecordingLootScreen> screen;
};

// Two chests of 10 and 15 coins show 25; an id dropped twice shows twice; the types keep the order they
// first dropped in.
TEST_F(LootLoggerTest, DropsAddUpPerTypeAndRepeatedIdsShowTwice) {
    arena->OnChestContentDropped.Invoke({"wooden_sword_new"}, {{ResourceType::Money, 10}});
    boss->OnResourcesDropped.Invoke({{ResourceType::Wood, 3}, {ResourceType::Money, 15}});
    crates->OnEquipmentDropped.Invoke("wooden_sword_new");
    EXPECT_EQ(logger->Resources(), (std::vector<std::pair<ResourceType, int>>{{ResourceType::Money, 25},
                                                                              {ResourceType::Wood, 3}}));
    EXPECT_EQ(logger->Equipment(), (std::vector<std::string>{"wooden_sword_new", "wooden_sword_new"}));

    bool done = false;
    logger->ShowLootLog([&] { done = true; });
    ASSERT_EQ(screen->shown.size(), 1u);
    const LootScreenParameters& shown = screen->shown[0];
    EXPECT_EQ(shown.Resources, logger->Resources());
    ASSERT_EQ(shown.EquipmentItems.size(), 2u);
    for (const auto& item : shown.EquipmentItems) {
        EXPECT_EQ(item->ID(), "wooden_sword_new");
        EXPECT_EQ(item->Level(), 1);
    }
    EXPECT_TRUE(shown.ShowBonusLootButton);
    EXPECT_EQ(shown.Title, LootLogger::Title());
    EXPECT_EQ(shown.Title.rfind("<color=#", 0), 0u) << shown.Title;
    EXPECT_NE(shown.Title.find("</color>"), std::string::npos);

    // Open: the totals stay; closed: they are gone and the exit goes on.
    EXPECT_FALSE(done);
    EXPECT_FALSE(logger->Resources().empty());
    screen->close();
    EXPECT_TRUE(done);
    EXPECT_TRUE(logger->Resources().empty());
    EXPECT_TRUE(logger->Equipment().empty());
}

// Nothing dropped: no screen, straight on to the exit. An id without a descriptor is left off the screen
// (but kept in the log).
TEST_F(LootLoggerTest, AnEmptyLogGoesStraightOnAndUnknownIdsAreLeftOffTheScreen) {
    bool done = false;
    logger->ShowLootLog([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(screen->shown.empty());

    crates->OnEquipmentDropped.Invoke("no_such_item");
    logger->ShowLootLog({});
    ASSERT_EQ(screen->shown.size(), 1u);
    EXPECT_TRUE(screen->shown[0].EquipmentItems.empty());
}

// Once disabled the log hears no more drops.
TEST_F(LootLoggerTest, ADisabledLogHearsNoDrops) {
    logger->SetEnabled(false);
    boss->OnResourcesDropped.Invoke({{ResourceType::Money, 5}});
    EXPECT_TRUE(logger->Resources().empty());
}

}  // namespace
}  // namespace wf::caves
