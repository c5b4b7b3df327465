// The opening of a chest pick-up: the lid's turn, the wait before it shrinks, the coin offer's rhythm,
// the chest's persistent id, and the save's record of an opened cave chest, made only after its rewards.
#include "caves/ChestResourceCollectAction.h"

#include <gtest/gtest.h>

#include "caves/CaveLevelTestSupport.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "caves/BossChestResource.h"
#include "caves/CaveEnemySet.h"
#include "caves/ChestOfferController.h"
#include "creatures/enemies/AIEnemyTestSupport.h"
#include "economy/drops/EnemyDropControllers.h"
#include "economy/harvest/ResourceCollector.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"
#include "settings/OfferSettings.h"
#include "storage/save/SaveArenaMembers.h"
#include "storage/save/SaveWorldMembers.h"

namespace wf::caves {
namespace {

using creatures::testing::AIEnemyTest;

// A cave chest with a lid and a body, its pick-up handing its collect to the opening, and its boss chest
// action when asked for.
struct Chest {
    GameObject* object = nullptr;
    ChestPickup* pickup = nullptr;
    ChestResourceCollectAction* opening = nullptr;
    BossChestResourceAction* boss = nullptr;
    GameObject* lid = nullptr;
    GameObject* body = nullptr;
};

class ChestTest : public AIEnemyTest {
protected:
    void SetUp() override {
        AIEnemyTest::SetUp();
        location = testing::MakeCaveLocation(false);
        GameObject::Create("Loot")->AddComponent<economy::BossEnemyDropController>();
        collector = GameObject::Create("Hero")->AddComponent<economy::ResourceCollector>();
    }

    Chest MakeChest(bool boss, bool destroy, Vector3 position = {3, 0, 4}) {
        Chest chest;
        chest.object = GameObject::Create("BossChest");
        chest.object->SetActive(false);
        chest.object->GetTransform().SetPosition(position);
        chest.body = GameObject::Create("Mesh", &chest.object->GetTransform());
        chest.lid = GameObject::Create("Cover", &chest.body->GetTransform());
        chest.pickup = chest.object->AddComponent<ChestPickup>();
        chest.opening = chest.object->AddComponent<ChestResourceCollectAction>();
        chest.opening->SetParts(chest.body, chest.lid, nullptr, nullptr);
        chest.opening->SetDestroy(destroy);
        chest.pickup->SetCustomCollectAction(chest.opening);
        if (boss) {
            chest.boss = chest.object->AddComponent<BossChestResourceAction>();
            chest.boss->SetPickup(chest.pickup);
            chest.opening->SetBossChestResourceAction(chest.boss);
        }
        chest.object->SetActive(true);
        return chest;
    }

    bool Recorded(Chest& chest) {
        return SaveOf<storage::SaveWorldMembers>().WasCaveObjectCollected(location->LevelName(),
                                                                          chest.opening->StaticObjectId());
    }

    // The lid's turn from shut; it turns about its local x axis only.
    static float LidAngle(const Chest& chest) {
        return Quaternion::Angle(Quaternion::identity, chest.lid->GetTransform().LocalRotation());
    }

    session::Location* location = nullptr;
    economy::ResourceCollector* collector = nullptr;
};

// The boss chest's reward is handed out when the lid is open; only then is the chest recorded as opened,
// so a level left (or an app killed after an autosave) while the lid turns keeps the chest closed with its
// reward inside.
TEST_F(ChestTest, ACaveChestIsRecordedOpenedOnlyAfterItsRewardWasHandedOut) {
    Chest chest = MakeChest(true, false);
    bool recordedAtReward = true;
    chest.boss->Opened.Subscribe([&] { recordedAtReward = Recorded(chest); });
    chest.pickup->SetReadyToCollect();
    chest.pickup->Collect(*collector);
    Frames(15);
    EXPECT_FALSE(chest.boss->IsOpened());
    EXPECT_FALSE(Recorded(chest)) << "not recorded while the lid turns";
    Frames(20);
    EXPECT_TRUE(chest.boss->IsOpened());
    EXPECT_FALSE(recordedAtReward) << "the reward comes first";
    EXPECT_TRUE(Recorded(chest));
}

// A collector gone before the lid is open takes no reward: the chest is not recorded as opened either, so
// the next visit finds it closed with its reward inside.
TEST_F(ChestTest, AChestWhoseCollectorIsGoneIsNotRecordedOpened) {
    Chest chest = MakeChest(true, false);
    chest.pickup->SetReadyToCollect();
    chest.pickup->Collect(*collector);
    Frames(15);
    Object::DestroyImmediate(collector->gameObject());
    Frames(40);
    EXPECT_FALSE(chest.boss->IsOpened()) << "no reward without the collector";
    EXPECT_FALSE(Recorded(chest));
}

// The lid turns to 100 degrees about its x axis in 0.5 s with an out-cubic ease.
TEST_F(ChestTest, TheLidTurnsTo100DegreesInHalfASecondOutCubic) {
    Chest chest = MakeChest(false, false);
    chest.opening->FakeCollect();
    Frames(15);  // 0.25 s: 1 - 0.5^3 of the way
    EXPECT_NEAR(LidAngle(chest), 87.5f, 1.5f);
    Frames(16);
    EXPECT_NEAR(LidAngle(chest), 100.0f, 0.01f);
}

TEST_F(ChestTest, TheShrinkWaitFollowsTheMultiplier) {
    struct Case {
        int xFactor;
        int count;
        bool useFactor;
        float seconds;
    };
    for (const Case& c : {Case{1, 10, false, 0.3f}, Case{3, 10, false, 0.1f}, Case{5, 10, false, 0.1f},
                          Case{5, 10, true, 0.5f}, Case{2, 4, true, 0.12f}}) {
        SCOPED_TRACE(::testing::Message() << c.xFactor << " x" << c.count << " " << c.useFactor);
        EXPECT_NEAR(ChestResourceCollectAction::ShrinkWait(c.xFactor, c.count, c.useFactor), c.seconds,
                    1e-5f);
    }
}

// With a multiplier of 3 and a period of 3 every third coin chest offers the screen; the forced flag
// offers it whatever the step; a multiplier of 1 never.
TEST_F(ChestTest, EveryThirdCoinChestOffersTheScreen) {
    std::vector<int> offered;
    for (int step = 1; step <= 7; ++step)
        if (ChestResourceCollectAction::ShowsChestOffer(step, 3, 3, false)) offered.push_back(step);
    EXPECT_EQ(offered, (std::vector<int>{3, 6}));
    EXPECT_TRUE(ChestResourceCollectAction::ShowsChestOffer(4, 3, 3, true));
    EXPECT_FALSE(ChestResourceCollectAction::ShowsChestOffer(3, 1, 3, true));
    EXPECT_TRUE(ChestResourceCollectAction::ShowsChestOffer(5, 2, 0, false))
        << "a period below 1 counts as 1";
}

// The chest offer screen as a coin chest sees it.
class RecordingOfferScreen : public IChestOfferScreen {
public:
    void Show(const settings::ChestResourceSet& set, std::function<void(bool)> closed) override {
        shownXFactors.push_back(set.XFactor());
        close = std::move(closed);
    }
    std::vector<int> shownXFactors;
    std::function<void(bool)> close;
};

// The chest offer action as the offers build it: a coin offer whose factor the opening sets.
class CoinOffer final : public Component, public IChestOfferAction {
public:
    void OnCollected() override { ++collected; }
    bool IsCoinsOffer() const override { return true; }
    bool UseFactor() const override { return useFactor; }
    void SetUseFactor(bool value) override { useFactor = value; }
    bool useFactor = false;
    int collected = 0;
};

// A coin chest counts its openings; on every third the screen shows and the lid waits for its answer,
// whose earned factor the chest then uses.
TEST_F(ChestTest, ACoinChestWaitsForTheOfferScreenOnEveryThirdOpening) {
    auto screen = std::make_shared<RecordingOfferScreen>();
    ChestResourceCollectAction::SetChestOfferScreen(screen);
    Chest chest = MakeChest(false, false);
    auto* offer = chest.object->AddComponent<CoinOffer>();
    auto& arena = SaveOf<storage::SaveArenaMembers>();
    arena.SetChestCollectStep(1);
    const int xFactor = arena.GetChestResourceSet().XFactor();
    for (int opening = 2; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        chest.opening->FakeCollect();
        Frames(40);
    }
    if (xFactor > 1) {
        EXPECT_EQ(screen->shownXFactors.size(), 1u);
        EXPECT_FALSE(chest.opening->IsCollectEnabled());
        EXPECT_NEAR(LidAngle(chest), 0.0f, 0.01f) << "the lid waits for the screen";
        screen->close(true);
        Frames(40);
        EXPECT_TRUE(chest.opening->IsCollectEnabled());
        EXPECT_TRUE(offer->UseFactor());
        EXPECT_NEAR(LidAngle(chest), 100.0f, 0.01f);
    } else {
        ADD_FAILURE() << "the sample chest set has no multiplier to offer";
    }
    EXPECT_EQ(arena.ChestCollectStep(), 3);
    ChestResourceCollectAction::SetChestOfferScreen(nullptr);
}

// The chest offers' timer repeats on the settings' cooldown, keeping what a frame carried past it; a
// cooldown of 0 is refused with a logged error instead of firing on every frame.
TEST_F(ChestTest, TheChestOfferTimerRepeatsOnTheCooldownAndRefusesNone) {
    struct Case {
        float cooldown;
        int createdIn300Frames;  // 5 s
    };
    for (const Case c : {Case{1.3f, 3}, Case{0.41f, 12}, Case{0.0f, 0}}) {
        SCOPED_TRACE(c.cooldown);
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            R"({"_offerSettings": {"_chestCooldownTime": )" + std::to_string(c.cooldown) + "}}");
        ASSERT_FLOAT_EQ(settings::GameSettings::Instance()->ChestCooldownTime(), c.cooldown);
        LogCapture log;
        GameObject* object = GameObject::Create("ChestOffers");
        auto* timer = object->AddComponent<ChestOfferController>();
        int created = 0;
        timer->Created.Subscribe([&] { ++created; });
        Frames(300);
        EXPECT_EQ(created, c.createdIn300Frames);
        EXPECT_EQ(log.Contains("is not above 0"), c.cooldown <= 0);
        GameObject::DestroyImmediate(object);
    }
}

// "{scene}-{squared distance from the origin}-{name}-{sibling index}"; a moved chest gets a new id.
TEST_F(ChestTest, TheChestIdNamesSceneDistanceNameAndSiblingIndex) {
    GameObject* parent = GameObject::Create("Room");
    GameObject::Create("Other", &parent->GetTransform());
    GameObject* chest = GameObject::Create("Chest", &parent->GetTransform());
    chest->GetTransform().SetPosition({1, 2, 2});
    EXPECT_EQ(ChestResourceCollectAction::MakeStaticObjectId("Cave_1", *chest), "Cave_1-9-Chest-1");
    chest->GetTransform().SetPosition({0.5f, 0, 0});
    EXPECT_EQ(ChestResourceCollectAction::MakeStaticObjectId("Cave_1", *chest), "Cave_1-0.25-Chest-1");
}

// A boss chest already opened in this cave shows open and opens the exit at once while the boss is dead;
// with the boss alive again it shows closed.
TEST_F(ChestTest, AnOpenedBossChestShowsOpenAndOpensTheExitUnlessTheBossLivesAgain) {
    for (const bool bossAlive : {false, true}) {
        SCOPED_TRACE(bossAlive);
        GameObject* setObject = GameObject::Create("CaveEnemySet");
        auto* set = setObject->AddComponent<CaveEnemySet>();
        creatures::AIEnemySpawnPoint* point = nullptr;
        GameObject* pointObject = GameObject::Create("BossPoint");
        auto* entityId = pointObject->AddComponent<scene::EntityId>();
        entityId->SetBaseId("boss");
        point = pointObject->AddComponent<creatures::AIEnemySpawnPoint>();
        point->SetEntityId(entityId);
        point->SetType(settings::AIEnemyType::Golem);
        set->SetEnemySpawnPoints({point});
        set->IslandCaveStateContainer()->SetEntityHealthCondition("boss", bossAlive ? 30.0f : 0.0f);

        Chest chest = MakeChest(true, false);
        SaveOf<storage::SaveWorldMembers>().CollectCaveObject(location->LevelName(),
                                                              chest.opening->StaticObjectId());
        chest.object->SetActive(false);
        chest.object->SetActive(true);
        EXPECT_EQ(chest.boss->IsOpened(), !bossAlive);
        EXPECT_EQ(chest.opening->IsShownOpen(), !bossAlive);
        EXPECT_NEAR(LidAngle(chest), bossAlive ? 0.0f : 100.0f, 0.01f);
        GameObject::DestroyImmediate(chest.object);
        GameObject::DestroyImmediate(setObject);
        GameObject::DestroyImmediate(pointObject);
    }
}

}  // namespace
}  // namespace wf::caves
