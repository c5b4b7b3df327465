/*
 * Checks when an offer item may spawn, what it leaves behind when taken or untaken, and how the
 * chests spill. The fixture builds boost controllers, an item factory with one template per kind,
 * a money pick-up factory and a hero, then drives them by running frames. Much of the state under
 * test is process-wide (boost containers, the cached mission answer, the force switch), so set-up,
 * tear-down and the loops inside tests clear it before the next check. The spill plans are plain
 * calculations and are tested without the fixture.
 */
#include "offers/world/OfferResource.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "economy/resources/PickupTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Enum.h"
#include "offers/timed/OfferScreen.h"
#include "offers/timed/PlayerBoostControllers.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/analytics/AnalyticsHelperTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/OfferResource.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::offers {
namespace {

using settings::ResourceType;
using settings::UpgradeType;

// The level's offers: the boost controllers with the screen controller, an item factory with one inactive
// template per kind (a tool offer with a golden axe and a golden pickaxe model, a coin chest, a gold offer
// and a home-product chest), a money pick-up factory, and the hero's collector.
class OfferResourceTest : public ui::testing::PricesTest {
protected:
    void SetUp() override {
        PricesTest::SetUp();
        // The chances sit at the two ends of the draw from 1 to 99: 100 lets every draw through
        // and 1 lets none through, so no test here depends on luck. The empty _chestResourceSets
        // leaves _chestMoneyAmount and _chestMoneyXFactor to make the coin set, 50 with a factor
        // of 3.
        Configure(R"({"_offerSettings": {"_boostTime": 120, "_boostCooldownTime": 120, "_offerTime": 60,
            "_saveBoostActivityTime": false, "_saveBoostCooldownTime": false, "_saveActiveOfferTime": false,
            "_offersAfterMission": "", "_chestMoneyAmount": 50, "_chestMoneyXFactor": 3, "_chestResourceSets": [],
            "_offerDropChances": [{"_offerType": 0, "_chance": 100}, {"_offerType": 1, "_chance": 1}]}})");
        // Runs before the controllers are added, so that they start without boosts or offers left
        // in the process-wide containers.
        NewProcess();
        GameObject* controllers = GameObject::Create("BoostOffers");
        boosts = controllers->AddComponent<PlayerBoostController>();
        boosts->SetUseIcon(false);
        active = controllers->AddComponent<PlayerActiveBoostController>();
        screens = controllers->AddComponent<OfferScreenConroller>();

        // The factory has to exist before the first Template call, which parents the new template
        // to it.
        factory = GameObject::Create("OfferItems")->AddComponent<OfferResourceFactory>();
        tool = Template(OfferResourceType::Tool)->gameObject()->AddComponent<ToolOfferResourceAction>();
        for (UpgradeType type : {UpgradeType::Axe, UpgradeType::Pickaxe}) {
            // The axe goes in first and the pickaxe second; the test of the shown model reads the
            // containers by these indices, 0 and 1.
            GameObject* model = GameObject::Create(ser::NameOrNumber(type), &tool->GetTransform());
            ToolViewContainer container;
            container._type = type;
            container._object.Reset(model);
            tool->ViewContainers().push_back(container);
        }
        std::vector<Ref<OfferResource>> templates;
        for (OfferResourceType kind : {OfferResourceType::Tool, OfferResourceType::Chest,
                                       OfferResourceType::Gold, OfferResourceType::HomeProductChest})
            templates.emplace_back(Template(kind));
        // Template hands out the same object on each call for a kind, so the actions set on the
        // templates below reach the ones registered here.
        factory->SetTemplates(templates);
        auto* chest =
            Template(OfferResourceType::Chest)->gameObject()->AddComponent<ChestOfferResourceAction>();
        Template(OfferResourceType::Chest)->SetAction(chest);
        Template(OfferResourceType::Gold)
            ->SetAction(
                Template(OfferResourceType::Gold)->gameObject()->AddComponent<GoldOfferResourceAction>());
        Template(OfferResourceType::HomeProductChest)
            ->SetAction(Template(OfferResourceType::HomeProductChest)
                            ->gameObject()
                            ->AddComponent<HomeProductOfferResourceAction>());
        Template(OfferResourceType::Tool)->SetAction(tool);

        money = GameObject::Create("Pickups")->AddComponent<economy::ResourceFactory>();
        money->SetTemplates({economy::testing::MakePickupTemplate(ResourceType::Money)});
        hero = GameObject::Create("Hero")->AddComponent<economy::ResourceCollector>();
        // The collector's id is what makes it the hero for CanCreate: "Player" and "BoatPlayer"
        // pass, while "Worker" is refused even when forced.
        hero->SetId("Player");
    }
    void TearDown() override {
        // The switch is static and outlives the fixture; left on, it would let a later test's tool
        // offer skip the mission condition and the chance.
        storage::OfferResource::ForceCreateTool = false;
        OfferResource::ForgetOffersMission();
        NewProcess();
        PricesTest::TearDown();
    }
    // Applies only the settings named in the json and keeps the others: a later call with just
    // _offersAfterMission still runs with the tool chance of 100 from SetUp. The cached mission
    // answer must be dropped afterwards, or CanCreate would go on judging by the previous mission
    // name.
    static void Configure(const std::string& json) {
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), json);
        OfferResource::ForgetOffersMission();
    }
    static void NewProcess() {
        PlayerBoostController::ResetProcessContainers();
        PlayerActiveBoostController::ResetProcessContainers();
    }
    // Makes the template of a kind on the first call and returns that same one afterwards. The
    // object is switched off before the item component is added, so the template never becomes
    // active as an item lying in the world.
    OfferResource* Template(OfferResourceType kind) {
        auto it = _templates.find(kind);
        if (it != _templates.end()) return it->second;
        GameObject* object = GameObject::Create(ser::NameOrNumber(kind) + "Offer", &factory->GetTransform());
        object->SetActive(false);
        auto* item = object->AddComponent<OfferResource>();
        item->SetType(kind);
        _templates[kind] = item;
        return item;
    }
    // Runs 60 frames for each second. Adding 0.5 before the cast rounds to the nearest frame
    // instead of cutting off: 2.5 s gives 150.5, hence 150 frames.
    static void Seconds(float seconds) { Frames(int(seconds * 60 + 0.5f)); }
    bool ToolMayCome(bool force = false) {
        return OfferResource::CanCreate(*hero, OfferResourceType::Tool, force);
    }

    // Set in SetUp and not owned by the fixture; the components belong to their game objects.
    PlayerBoostController* boosts = nullptr;
    PlayerActiveBoostController* active = nullptr;
    OfferScreenConroller* screens = nullptr;
    OfferResourceFactory* factory = nullptr;
    ToolOfferResourceAction* tool = nullptr;
    economy::ResourceFactory* money = nullptr;
    economy::ResourceCollector* hero = nullptr;

private:
    std::map<OfferResourceType, OfferResource*> _templates;
};

// Every condition that holds a tool offer back, each alone, forced and not (the chance is 100 %).
TEST_F(OfferResourceTest, EachOfferRuleHoldsTheToolOfferBackForcedOrNotAsItSays) {
    // The two flags are the expected answers of CanCreate without and with force. They differ only
    // where force may override the rule, which is the unfinished offers mission.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool unforced;
        bool forced;
    };
    // Each arrange step breaks one rule and leaves the rest satisfied, so a wrong answer points to
    // that rule. The boost case uses the pickaxe because CanCreate is not told which tool would be
    // offered: a boost of either tool blocks it.
    const std::vector<Case> cases = {
        {"nothing holds it back", [] {}, true, true},
        {"a worker's collector", [this] { hero->SetId("Worker"); }, false, false},
        {"the boat hero", [this] { hero->SetId("BoatPlayer"); }, true, true},
        {"an offer item lies in the world",
         [] { OfferResource::Create(OfferResourceType::Chest, UpgradeType::None, {}, "test"); }, false,
         false},
        {"another tool's boost runs", [this] { boosts->Create(UpgradeType::Pickaxe, false); }, false, false},
        {"a boost cooldown runs", [this] { boosts->StartCoooldown(UpgradeType::Axe); }, false, false},
        {"a boost offer is open", [this] { active->CreateOffer(UpgradeType::Axe); }, false, false},
        {"the offers mission of the base level is not done",
         [] { Configure(R"({"_offerSettings": {"_offersAfterMission": "Level_1_mission_2"}})"); }, false,
         true},
        {"the offers mission is not one of the base level's",
         [] { Configure(R"({"_offerSettings": {"_offersAfterMission": "no_such_mission"}})"); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clean-up at the end of this loop undoes the arrangement, so arrange runs again for
        // the forced pass.
        for (bool force : {false, true}) {
            c.arrange();
            EXPECT_EQ(ToolMayCome(force), force ? c.forced : c.unforced) << (force ? "forced" : "unforced");
            // Back to nothing held back.
            hero->SetId("Player");
            // Walks a copy of the list, because destroying an item gives it back to the factory
            // and may change the factory's own list during the loop.
            for (const Ref<OfferResource>& item : std::vector<Ref<OfferResource>>(factory->ActiveProducts()))
                if (item) item->Destroy();
            boosts->RemoveAllOffers();
            // Drops the open boost offer of the case before; it would hold back the tool offer in
            // the following ones.
            PlayerActiveBoostController::ResetProcessContainers();
            Configure(R"({"_offerSettings": {"_offersAfterMission": ""}})");
        }
    }
}

TEST_F(OfferResourceTest, TheOffersMissionOnceDoneLetsTheChanceDecide) {
    Configure(R"({"_offerSettings": {"_offersAfterMission": "Level_1_mission_2"}})");
    EXPECT_FALSE(ToolMayCome());
    // The mission answer is not forgotten here, and the next check still turns true: only whether
    // the level lists the mission is cached, while its completion is looked up on each call.
    storage::SaveGroup<storage::SaveMissionMembers>()->SetMissionCompletedInternal("Level_1_mission_2");
    EXPECT_TRUE(ToolMayCome());
}

TEST_F(OfferResourceTest, TheDrawFromOneTo99MustBeBelowTheChance) {
    const struct {
        int draw, chance;
        bool succeeds;
    } cases[] = {{1, 5, true}, {4, 5, true}, {5, 5, false}, {99, 100, true}, {1, 0, false}, {1, 1, false}};
    // The comparison is strict, so a chance of 5 passes on 1, 2, 3 and 4 and fails on 5. The
    // lowest draw is 1, which is why a chance of 1 fails as surely as 0, and the highest is 99,
    // which is why 100 cannot fail.
    for (const auto& c : cases)
        EXPECT_EQ(OfferResource::DrawSucceeds(c.draw, c.chance), c.succeeds) << c.draw << " at " << c.chance;
    // A kind at 1 % never passes the draw; one without a generator never spawns by chance.
    for (int i = 0; i < 200; ++i) {
        // CanCreate only answers and spawns nothing, so the 200 rounds do not block one another
        // through the rule of one item at a time.
        ASSERT_FALSE(OfferResource::CanCreate(*hero, OfferResourceType::Gold, false));
        ASSERT_FALSE(OfferResource::CanCreate(*hero, OfferResourceType::HomeProductChest, false));
    }
    // Force skips the draw, so a kind without a drop chance can still be created on purpose.
    EXPECT_TRUE(OfferResource::CanCreate(*hero, OfferResourceType::HomeProductChest, true));
}

TEST_F(OfferResourceTest, AToolOfferShowsItsToolAndIsTheOneItemOfItsKindWhileItLies) {
    OfferResource* item =
        OfferResource::Create(OfferResourceType::Tool, UpgradeType::Pickaxe, {2, 0, 3}, "test");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(OfferResource::InstanceOf(OfferResourceType::Tool), item);
    EXPECT_FALSE(OfferResource::HasNoInstances());
    // This is the action of the spawned item, not the fixture's tool pointer, which belongs to the
    // template.
    auto* action = dynamic_cast<ToolOfferResourceAction*>(item->Action());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->UpgradeType(), UpgradeType::Pickaxe);
    EXPECT_FALSE(action->ViewContainers()[0]._object->ActiveSelf()) << "the axe";
    EXPECT_TRUE(action->ViewContainers()[1]._object->ActiveSelf()) << "the pickaxe";
    EXPECT_EQ(item->Placement(), "test");
    // The item lying there is a tool and the one asked for is a chest: the limit holds across
    // kinds, and force does not lift it.
    EXPECT_FALSE(OfferResource::CanCreate(*hero, OfferResourceType::Chest, true)) << "one item at a time";
}

// Declined or vanished untaken, the tool offer leaves the boost offer open for OfferTime, which holds the
// next tool offer back; taken, the boost starts.
TEST_F(OfferResourceTest, AnUntakenToolOfferOpensTheBoostOfferForOfferTime) {
    const struct {
        const char* name;
        float lifetime;
        float wait;
    } cases[] = {{"its lifetime ran out", 2, 2.5f}, {"removed", 2, 0}};  // the second reuses the first's copy
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set on the template before Create, since a new copy takes its lifetime from there.
        Template(OfferResourceType::Tool)->SetLifetime(c.lifetime);
        OfferResource* item = OfferResource::Create(OfferResourceType::Tool, UpgradeType::Axe, {}, "test");
        ASSERT_NE(item, nullptr);
        if (c.wait > 0) {
            // With a lifetime of 2 s and a wait of 2.5 s, this stops at 1.5 s, when the item must
            // still lie there; the further second ends at 2.5 s, after it has expired.
            Seconds(c.wait - 1);
            EXPECT_FALSE(active->HasActive(UpgradeType::Axe)) << "still lying";
            Seconds(1);
        } else {
            item->Destroy();
        }
        EXPECT_TRUE(OfferResource::HasNoInstances());
        EXPECT_TRUE(active->HasActive(UpgradeType::Axe));
        // The tolerance of 0.5 s leaves room for the time between the expiry at 2 s and this check
        // at 2.5 s.
        EXPECT_NEAR(active->GetOfferTime(UpgradeType::Axe), 60.0f, 0.5f) << "OfferTime from the return";
        EXPECT_FALSE(ToolMayCome(true));
        // Closes the offer so that the next round, and the accepted answer after the loop, begin
        // with none open; otherwise the check for an active offer could pass on an old one.
        PlayerActiveBoostController::ResetProcessContainers();
    }

    // An accepted answer starts the boost and must leave no boost offer open, the opposite of the
    // untaken cases above.
    screens->OnOfferScreenAnswered(UpgradeType::Axe, true);
    EXPECT_TRUE(boosts->HasActive(UpgradeType::Axe));
    EXPECT_FALSE(active->HasActive(UpgradeType::Axe));
}

TEST_F(OfferResourceTest, AToolOfferTakenByTheHeroGoesToTheOfferScreenWhoseDeclineLeavesTheOfferOpen) {
    OfferResource* item = OfferResource::Create(OfferResourceType::Tool, UpgradeType::Axe, {}, "test");
    ASSERT_NE(item, nullptr);
    Seconds(1);
    item->Collect(*hero);
    Seconds(1);
    // The pointer can still be read after the collect because the item goes back to the factory's
    // pool and is not deleted.
    EXPECT_TRUE(item->WasCollected());
    EXPECT_TRUE(OfferResource::HasNoInstances());
    // Without a screen manager the screen answers at once with a declined offer: one open boost offer.
    EXPECT_FALSE(screens->HasActiveOfferScreen());
    EXPECT_TRUE(active->HasActive(UpgradeType::Axe));
}

// The coin chest's spill plan: the count (times the x-factor with UseFactor), at most count / 2.5
// pickups, one every 0.03 / x-factor seconds within 0.01 .. 0.03.
TEST(ChestOfferResourceActionTest, TheCoinSpillFollowsTheSetAndTheFactor) {
    // For 40 with factor 2: 40 * 2 = 80 units, 80 / 2.5 = 32 pickups, 0.03 / 2 = 0.015 s. The
    // period follows the x-factor even without UseFactor, as the second row shows with 0.01. In
    // the last row 2 / 2.5 is cut to 0 pickups, and 0.03 / 5 = 0.006 is raised to the lower bound
    // of 0.01.
    const struct {
        int count, xFactor;
        bool useFactor;
        int amount, maxCount;
        float period;
    } cases[] = {
        {50, 3, true, 150, 60, 0.01f}, {50, 3, false, 50, 20, 0.01f}, {50, 1, true, 50, 20, 0.03f},
        {40, 2, true, 80, 32, 0.015f}, {2, 5, false, 2, 0, 0.01f},
    };
    for (const auto& c : cases) {
        const ChestSpill spill = ChestOfferResourceAction::CoinSpill(
            settings::ChestResourceSet::Create(ResourceType::Money, c.count, c.xFactor), c.useFactor);
        SCOPED_TRACE(std::to_string(c.count) + " x" + std::to_string(c.xFactor));
        EXPECT_EQ(spill.type, ResourceType::Money);
        EXPECT_EQ(spill.amount, c.amount);
        EXPECT_EQ(spill.maxCount, c.maxCount);
        EXPECT_FLOAT_EQ(spill.period, c.period);
        EXPECT_EQ(int(spill.flags), 132);
    }
}

TEST(ChestOfferResourceActionTest, TheResourceSpillIsTenOfTheLastWorkerResourceOrWood) {
    using enum settings::ResourceType;
    // The order of ResourceTypes decides, not the order of the workers: Fish wins over Stone
    // although it is listed first here. Money is not a worker resource, so alone it falls back to
    // Wood, like an empty list.
    const struct {
        std::vector<ResourceType> workers;
        ResourceType type;
    } cases[] = {{{}, Wood},
                 {{Stone}, Stone},
                 {{Fish, Stone, Money}, Fish},
                 {{Diamond, Wood}, Diamond},
                 {{Money}, Wood}};
    for (const auto& c : cases) {
        const ChestSpill spill = ChestOfferResourceAction::ResourceSpill(c.workers);
        EXPECT_EQ(spill.type, c.type) << c.workers.size();
        EXPECT_EQ(spill.amount, 10);
        EXPECT_EQ(spill.maxCount, 5);
        EXPECT_FLOAT_EQ(spill.period, 0.1f);
        EXPECT_EQ(int(spill.flags), 4);
    }
}

// The chest flies to the hero and goes back to its pool at once; its spill still drops the whole set.
TEST_F(OfferResourceTest, ATakenCoinChestSpillsItsWholeSetAfterItIsGone) {
    for (bool useFactor : {true, false}) {
        SCOPED_TRACE(useFactor ? "with the factor" : "without");
        OfferResource* chest = OfferResource::Create(OfferResourceType::Chest, UpgradeType::None, {}, "test");
        ASSERT_NE(chest, nullptr);
        // Set in both rounds, because the second may get the pooled chest of the first, whose flag
        // was true.
        dynamic_cast<ChestOfferResourceAction*>(chest->Action())->SetUseFactor(useFactor);
        Seconds(1);
        // The pickups of the first round stay in the factory's list, so the second round counts
        // only those added from this index on.
        const std::size_t before = money->ActiveProducts().size();
        chest->Collect(*hero);
        // Leaves ample time for the spill: at most 60 pickups at 0.01 s each take about 0.6 s
        // after the chest has reached the hero.
        Seconds(3);
        EXPECT_FALSE(chest->gameObject()->ActiveSelf()) << "back in its pool";
        int coins = 0;
        int pickups = 0;
        for (std::size_t i = before; i < money->ActiveProducts().size(); ++i) {
            economy::Resource* drop = money->ActiveProducts()[i].Get();
            ASSERT_NE(drop, nullptr);
            EXPECT_EQ(drop->Placement(), ChestOfferResourceAction::kPlacement);
            coins += drop->Amount();
            ++pickups;
        }
        EXPECT_EQ(coins, useFactor ? 150 : 50);
        // The count is an upper limit on pickups, not a promise, so only the sum of the amounts is
        // checked exactly.
        EXPECT_LE(pickups, useFactor ? 60 : 20);
        EXPECT_GT(pickups, 1);
    }
}

// ---- the home-product chest ----

using HomeProductChestTest = services::testing::AnalyticsHelperTest;

TEST_F(HomeProductChestTest, WithNoProductLeftTheChestGivesNothingAndStillReportsItsPickup) {
    GameObject* chest = GameObject::Create("HomeProductChest");
    auto* action = chest->AddComponent<HomeProductOfferResourceAction>();
    // Called directly, without an offer item or a collector around it, as the action alone has to
    // send the event.
    action->OnCollected();
    const auto events = Events("chest_pickup");
    // An assertion that ends the test, since the code below reads the first event.
    ASSERT_EQ(events.size(), 1u);
    bool named = false;
    // Looks through the values of all fields, so the test requires the placement to be reported
    // but not under a particular key; values that are not strings are skipped before the
    // conversion.
    for (const auto& [key, value] : events[0].items())
        named = named || (value.is_string() && value.get<std::string>() == "home_product__chest");
    EXPECT_TRUE(named) << events[0].dump();
}

}  // namespace
}  // namespace wf::offers
