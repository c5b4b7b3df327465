/*
 * Checks the offers in two layers. The static rules for availability, remaining cooldown and spill
 * size are run over tables of values without a scene. The rest goes through a fixture that builds
 * working handlers, buttons and factories over the test save, enters them as the hero and
 * completes a take by calling the button's callback in place of a video or a ticket. Cooldowns
 * follow the device clock while delays and spills follow the frames, so a test moves both on
 * before it looks at what a take has left behind.
 */
#include "offers/resource/ResourceOfferHandlers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "app/save/NimboGameSaveData.h"
#include "economy/resources/PickupTestSupport.h"
#include "economy/resources/Resource.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/DeviceClock.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "settings/GameSettings.h"
#include "settings/OfferSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/testing/GameSaveTestSupport.h"
#include "storage/service/StorageService.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::offers {
namespace {

// DateTime counts in ticks of 100 ns and the clock override hands out the same unit, so seconds
// are scaled by this before they are added.
constexpr std::int64_t kTicksPerSecond = 10'000'000;

// Wood: offers of 30 then 20 more per level after 10 units gained and 60 s apart; packs of 25 then 50 more
// per level, 600 s apart.
constexpr const char* kOffers = R"({"_resourceOfferSettings": {
    "_resourceOfferEnabled": true, "_resourcePackOfferEnabled": true, "_resourcePackOfferCooldown": 600,
    "_resourcePackOfferDisabled": [], "_resourcePackOfferDisalbleTypes": [],
    "_resourceOfferCongifs": [{"_type": 1, "_resourceOfferAmount": [30, 20],
                               "_resourceOfferAvailableAfterAmount": 10, "_resourceOfferTime": 60}],
    "_resourcePackOfferCongifs": [{"_type": 1, "_resourceOfferAmount": [25, 50]}]}})";

TEST(ResourceOfferRulesTest, TheBlockerThresholdAndTheCooldownGateAnOffer) {
    // The JSON leaves the threshold out, so the config's own default of 10 applies. Both limits
    // are inclusive: 10 units pass and 9 do not, 60 s pass and 59.9 s do not. MinValue as the last
    // offer means never taken.
    settings::ResourceOfferConfig config;
    ser::FromJsonText(R"({"_type": 1, "_resourceOfferAmount": [30, 20], "_resourceOfferTime": 60})", config);
    const DateTime now(639'000'000'000'000'000, DateTimeKind::Utc);
    const struct {
        const char* name;
        int blocker;
        DateTime last;
        bool available;
    } cases[] = {
        {"nine units of the default ten", 9, DateTime::MinValue(), false},
        {"ten units, never taken", 10, DateTime::MinValue(), true},
        {"taken 59.9 s ago", 25, now.AddSeconds(-59.9), false},
        {"taken 60 s ago", 25, now.AddSeconds(-60), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResourceOfferHandler::IsOfferAvailable(&config, c.blocker, c.last, now), c.available)
            << c.name;
    // The blocker and the time would both pass here, so the missing config alone hides the offer.
    EXPECT_FALSE(ResourceOfferHandler::IsOfferAvailable(nullptr, 100, DateTime::MinValue(), now))
        << "no config, no offer";
}

// A started second counts as a whole one: 0.5 s after the take 599.5 s remain and give 600, and at
// 599.5 s the last half second gives 1. A timer set to the result therefore never ends before the
// cooldown does.
TEST(ResourcePackRulesTest, TheCrateWaitsOutTheWholeSecondsLeftOfItsCooldown) {
    const DateTime taken(639'000'000'000'000'000, DateTimeKind::Utc);
    const struct {
        double since;
        float left;
    } cases[] = {
        {0, 600}, {0.5, 600}, {599.5, 1},
        {600, 0}, {5000, 0},  {-30, 0},  // a clock set back counts as no cooldown
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ResourcePackOfferHandler::TimeToShow(taken, taken.AddSeconds(c.since), 600), c.left)
            << c.since << " s after the take";
    EXPECT_FLOAT_EQ(ResourcePackOfferHandler::TimeToShow(DateTime::MinValue(), taken, 600), 0)
        << "never taken";
}

TEST(ResourcePackRulesTest, TheSpillsPeriodAndPickupCountFollowItsAmount) {
    const struct {
        int amount;
        float period;
        int maxCount;
    } cases[] = {
        {4, 0.03f, 5}, {10, 0.03f, 6}, {19, 0.03f, 12}, {40, 0.015f, 26}, {100, 0.01f, 40}, {1000, 0.01f, 40},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(ResourcePackOfferHandler::SpillPeriod(c.amount), c.period) << c.amount;
        EXPECT_EQ(ResourcePackOfferHandler::SpillMaxCount(c.amount), c.maxCount) << c.amount;
    }
    // A resource offer uses the bare division without those bounds, so a single unit gives 0.
    EXPECT_EQ(ResourceOfferHandler::SpillMaxCount(30), 20);
    EXPECT_EQ(ResourceOfferHandler::SpillMaxCount(1), 0);
}

// The save and the designer settings above, a clock in the test's hands, the wood pick-ups and both
// buttons' factories.
class ResourceOfferTest : public ui::testing::PricesTest {
protected:
    void SetUp() override {
        PricesTest::SetUp();
        // The lambda reads the member at each call, so a change of now moves the device clock at
        // once. It captures the fixture, which is why TearDown has to clear it.
        DeviceClock::SetOverride([this] { return now; });
        Configure(kOffers);
        auto* pickups = Make("Pickups")->AddComponent<economy::ResourceFactory>();
        pickups->SetTemplates(
            {Ref<economy::Resource>(economy::testing::MakePickupTemplate(settings::ResourceType::Wood))});
        // A button's Create returns null without its factory, so both factories stand before any
        // test enters a trigger.
        auto* offerButtons = Make("OfferButtons")->AddComponent<ResourceOfferButtonFactory>();
        offerButtons->SetTemplate(Template<ResourceOfferButton>("OfferButton"));
        auto* packButtons = Make("PackButtons")->AddComponent<ResourcePackOfferButtonFactory>();
        packButtons->SetTemplate(Template<ResourcePackOfferButton>("PackButton"));
        // The hero only serves as the collector passed to the trigger callbacks, so it stays
        // inactive.
        GameObject* hero = Make("Hero");
        hero->SetActive(false);
        collector = hero->AddComponent<economy::ResourceCollector>();
    }
    void TearDown() override {
        // Some tests destroy their crates themselves; the reference is then empty and is skipped.
        for (const Ref<GameObject>& object : _objects)
            if (object) Object::DestroyImmediate(object.Get());
        DeviceClock::ClearOverride();
        PricesTest::TearDown();
    }
    static void Configure(const std::string& json) {
        // Writes into the shared settings instance, so a change stays in force until a later call
        // overwrites the same keys.
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), json);
    }
    // Looked up at each call instead of being kept, because Restart drops the loaded save.
    static storage::SaveOfferMembers& Offers() { return *storage::SaveGroup<storage::SaveOfferMembers>(); }
    GameObject* Make(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        _objects.emplace_back(object);
        return object;
    }
    template <class TButton>
    TButton* Template(const std::string& name) {
        // Switched off before the component is added, so that the template itself does not act as
        // a button in the scene.
        GameObject* object = Make(name);
        object->SetActive(false);
        return object->AddComponent<TButton>();
    }
    // An offer of wood fed by the hero's bag.
    ResourceOfferHandler* MakeOffer() {
        GameObject* bag = Make("Bag");
        bag->SetActive(false);
        auto* id = bag->AddComponent<scene::EntityId>();
        id->SetId("PlayerStorage");
        auto* storage = bag->AddComponent<economy::ResourceStorage>();
        storage->SetEntityId(id);
        // The handler is added to an inactive object so that its type and storage are set before
        // it is enabled; the storage's id must be in place by then too.
        GameObject* object = Make("WoodOffer");
        object->SetActive(false);
        auto* offer = object->AddComponent<ResourceOfferHandler>();
        offer->SetResourceType(settings::ResourceType::Wood);
        offer->SetLinkedStorage(storage);
        object->SetActive(true);
        return offer;
    }
    ResourcePackOfferHandler* MakeCrate(const std::string& crateId) {
        GameObject* object = Make("Crate");
        object->SetActive(false);
        auto* id = object->AddComponent<scene::EntityId>();
        id->SetId(crateId);
        // View and body are children of the crate, not objects from Make, so TearDown's list does
        // not hold them.
        GameObject* view = GameObject::Create("View", &object->GetTransform());
        GameObject* body = GameObject::Create("Body", &object->GetTransform());
        auto* crate = object->AddComponent<ResourcePackOfferHandler>();
        // The designer data has to be in before the object is activated, since the crate awakes
        // then.
        crate->SetUp(settings::ResourceType::Wood, id, &view->GetTransform(),
                     body->AddComponent<BoxCollider>());
        object->SetActive(true);
        return crate;
    }
    template <class THandler>
    void Enter(THandler& trigger) {
        // Stands in for a physical entry: the hero is listed as a target first, then the callback
        // runs. Each call adds another entry to the list.
        trigger.Targets.push_back(collector);
        trigger.OnBeginInteraction(*collector);
    }
    // Both clocks move on: the device's and the frames'.
    void Pass(double seconds) {
        // The device clock jumps the whole way before the first frame runs, so those frames
        // already see the final time for cooldowns.
        now += static_cast<std::int64_t>(seconds * kTicksPerSecond);
        // Short waits in frames of a sixtieth, so that spills drop one pick-up after another; long ones in
        // tenths (the frame clock takes no longer steps).
        const double dt = seconds > 2 ? 0.1 : 1.0 / 60;
        // Rounds to the nearest whole number of frames, at least one, then stretches the frame so
        // that the steps add up to the wait: 57 s become 570 frames of 0.1 s, 0.5 s become 30 of a
        // sixtieth.
        const int steps = std::max(1, static_cast<int>(seconds / dt + 0.5));
        Frames(steps, static_cast<float>(seconds / steps));
    }
    // What the pick-ups lying under the placement carry, and how many they are.
    static std::pair<int, int> Spilled(const std::string& placement) {
        // Sums everything still lying there, so a test with several takes must clear the pick-ups
        // in between or it reads the earlier ones as well.
        int amount = 0;
        int count = 0;
        for (economy::Resource* pickup : FindObjectsOfType<economy::Resource>())
            if (pickup->Placement() == placement) {
                amount += pickup->Amount();
                ++count;
            }
        return {amount, count};
    }
    // The pick-ups lying under the placement go back to their pool.
    static void PickUp(const std::string& placement) {
        for (economy::Resource* pickup : FindObjectsOfType<economy::Resource>())
            if (pickup->Placement() == placement) pickup->Destroy();
    }
    static void Restart() {
        // The order matters: the save is written first, then the storage and the loaded data are
        // forgotten, and the provider is registered again for the next load. What a test reads
        // afterwards has come through the stored save.
        app::NimboGameSaveData::Save();
        storage::StorageService::ResetForTests();
        app::NimboGameSaveData::ResetForTests();
        storage::testing::RegisterGameSaveProvider();
    }

    // Only Pass moves this, so no result depends on the real time of day.
    std::int64_t now = 639'000'000'000'000'000;
    economy::ResourceCollector* collector = nullptr;

private:
    std::vector<Ref<GameObject>> _objects;
};

TEST_F(ResourceOfferTest, NineUnitsKeepTheOfferHiddenAndOneMoreGainedShowsItToTheHeroInside) {
    // The offer must exist before any wood is held, because gains are counted through the
    // handler's linked storage.
    ResourceOfferHandler* offer = MakeOffer();
    Hold(settings::ResourceType::Wood, 9);
    Enter(*offer);
    Frames(3);
    EXPECT_EQ(offer->Button(), nullptr) << "a blocker of 9 of 10";
    // Hold sets the total held. Going from 0 to 9 counts 9, the drop to 2 counts nothing, and the
    // rise to 3 counts one more, which makes the threshold of 10.
    Hold(settings::ResourceType::Wood, 2);
    EXPECT_EQ(Offers().GetResourceOfferBlocker(settings::ResourceType::Wood), 9) << "losses never count";
    Hold(settings::ResourceType::Wood, 3);
    Frames(2);
    ASSERT_NE(offer->Button(), nullptr) << "the hero waited inside";
    EXPECT_EQ(offer->Button()->AmountText(), "+30");
    offer->OnEndInteraction(*collector);
    EXPECT_EQ(offer->Button(), nullptr);
}

// Increments 30, 20: each take grants what the button shows, 30, then 50, then 70; the button goes at a
// take and comes back once the cooldown has run out while the hero stays inside.
TEST_F(ResourceOfferTest, EachTakeGrantsTheAmountShownAndTheNextComesBackAfterTheCooldown) {
    ResourceOfferHandler* offer = MakeOffer();
    // Wood is gained this once, so the later rounds also rely on the blocker staying at its
    // threshold after a take.
    Hold(settings::ResourceType::Wood, 10);
    Enter(*offer);
    Frames(2);
    ASSERT_NE(offer->Button(), nullptr);
    offer->Button()->OnTicketAdUseCompleted(false, false);
    ASSERT_NE(offer->Button(), nullptr) << "a video closed before its end changes nothing";
    EXPECT_EQ(Offers().ResourceOffer().GetLevelIndex(settings::ResourceType::Wood), 0);

    // Past the end of the increments the last one repeats: 30, then 30 + 20 = 50, then 50 + 20 =
    // 70.
    for (const int expected : {30, 50, 70}) {
        ResourceOfferButton* button = offer->Button();
        ASSERT_NE(button, nullptr) << expected;
        EXPECT_EQ(button->AmountText(), "+" + std::to_string(expected));
        button->OnTicketAdUseCompleted(true, true);
        EXPECT_EQ(offer->Button(), nullptr) << "taken, the offer rests";
        // Two seconds cover the largest spill here: 70 units go out in at most 46 pick-ups, 0.03 s
        // apart, which is about 1.4 s.
        Pass(2);
        EXPECT_EQ(Spilled(ResourceOfferHandler::kPlacement).first, expected)
            << "the spill carries the amount shown";
        // Without this the second round would count 30 + 50 = 80.
        PickUp(ResourceOfferHandler::kPlacement);
        Pass(57);
        EXPECT_EQ(offer->Button(), nullptr) << "59 s after the take";
        // 2 + 57 + 1.5 = 60.5 s since the take, just past the cooldown of 60 s.
        Pass(1.5);
    }
    EXPECT_EQ(Offers().ResourceOffer().GetLevelIndex(settings::ResourceType::Wood), 3);
}

TEST_F(ResourceOfferTest, TheDesignerSwitchesHideCratesAsAWholeByIdOrByType) {
    const struct {
        const char* name;
        const char* json;
        bool blocked;
    } cases[] = {
        {"packs on", R"({"_resourcePackOfferEnabled": true})", false},
        {"packs off", R"({"_resourcePackOfferEnabled": false})", true},
        {"this crate off", R"({"_resourcePackOfferDisabled": ["crate_a"]})", true},
        {"another crate off", R"({"_resourcePackOfferDisabled": ["crate_b"]})", false},
        {"wood off", R"({"_resourcePackOfferDisalbleTypes": [1]})", true},
        {"stone off", R"({"_resourcePackOfferDisalbleTypes": [2]})", false},
    };
    for (const auto& c : cases) {
        // The base settings name all three pack switches, so applying them first undoes what the
        // case before changed; otherwise "packs off" would also block the cases after it.
        Configure(kOffers);
        Configure(std::string(R"({"_resourceOfferSettings": )") + c.json + "}");
        EXPECT_EQ(ResourcePackOfferHandler::BlockedRemotely(settings::GameSettings::Instance(), "crate_a",
                                                            settings::ResourceType::Wood),
                  c.blocked)
            << c.name;
    }
    // The last case left only stone switched off, which does not touch this wood crate.
    Configure(R"({"_resourceOfferSettings": {"_resourcePackOfferDisabled": ["crate_a"]}})");
    ResourcePackOfferHandler* crate = MakeCrate("crate_a");
    // Longer than the 0.1 s unblock delay and the 0.2 s the crate takes to appear, so a crate that
    // was allowed would stand by now.
    Pass(1);
    EXPECT_FALSE(crate->IsStanding());
    EXPECT_FALSE(crate->IsAvailable()) << "never offered, whatever its cooldown";
    EXPECT_FLOAT_EQ(crate->ViewBase()->LocalScale().x, 0);
}

TEST_F(ResourceOfferTest, ATakenCrateSpillsAndStaysAwayForItsCooldownAlsoAcrossARestart) {
    ResourcePackOfferHandler* crate = MakeCrate("crate_a");
    ResourcePackOfferHandler* other = MakeCrate("crate_b");
    Enter(*crate);
    EXPECT_EQ(crate->Button(), nullptr) << "the first tenth of a second after an enable offers nothing";
    // The entry made during the delay is not relied on; the hero enters again once the crate
    // stands.
    Pass(0.5);
    ASSERT_TRUE(crate->IsStanding());
    Enter(*crate);
    ResourcePackOfferButton* button = crate->Button();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->AmountText(), "+25");

    button->OnTicketAdUseCompleted(true, true);
    EXPECT_EQ(crate->Button(), nullptr);
    EXPECT_TRUE(crate->IsStanding()) << "it stands until the last pick-up is out";
    // 25 units go out in 16 pick-ups (25 / 1.5 cut down), at most 0.03 s apart, so the spill is
    // over in about half a second and the crate has had time to go.
    Pass(1);
    const auto [amount, count] = Spilled(ResourcePackOfferHandler::kPlacement);
    EXPECT_EQ(amount, 25);
    EXPECT_EQ(count, 16);
    EXPECT_FALSE(crate->IsStanding());
    EXPECT_NEAR(crate->TimeToShow(), 599, 1);
    // The take raised wood's pack level to 1: 25 + 50 = 75.
    EXPECT_EQ(other->OfferAmount(), 75) << "crates of one resource share the level";
    EXPECT_TRUE(other->IsAvailable()) << "the cooldown is the crate's own";

    Pass(300);
    EXPECT_FALSE(crate->IsStanding());
    // The old crates go before the restart, so nothing they hold in memory can pass for what the
    // save kept.
    Object::DestroyImmediate(&crate->GetGameObject());
    Object::DestroyImmediate(&other->GetGameObject());
    Restart();
    crate = MakeCrate("crate_a");
    Pass(1);
    EXPECT_FALSE(crate->IsStanding()) << "the next start keeps the crate's take";
    EXPECT_EQ(crate->OfferAmount(), 75) << "and the level of its resource";
    // 1 + 300 + 1 + 297 = 599 s since the take, one short of the cooldown. The next 3 s pass its
    // end and leave time for the crate to appear.
    Pass(297);
    EXPECT_FALSE(crate->IsStanding());
    Pass(3);
    EXPECT_TRUE(crate->IsStanding()) << "600 s after the take";
    EXPECT_TRUE(crate->IsAvailable());
}

// An offer that follows an upgrade shows the upgrade's level minus one, and a take does not move it; a
// button without a handler drops the amount where it stands.
TEST_F(ResourceOfferTest, AnUpgradesLevelSetsTheAmountAndATakeWithoutAHandlerDropsIt) {
    auto products = storage::SaveGroup<storage::SaveProductMembers>();
    // Adds levels from wherever the upgrade starts until it is at 3, which the offer reads as
    // level 2.
    const settings::UpgradeType upgrade = settings::UpgradeType::PlayerBagCapacity;
    while (products->GetLevel(upgrade) < 3) products->AddLevel(upgrade);
    ASSERT_EQ(products->GetLevel(upgrade), 3);
    ResourceOfferButton* button =
        ResourceOfferButton::Create(nullptr, settings::ResourceType::Wood, nullptr, upgrade);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->AmountText(), "+70") << "level 2: 30 + 20 + 20";
    button->OnTicketAdUseCompleted(false, true);
    EXPECT_EQ(button->AmountText(), "+70");
    // No frame has run since the take, so without a handler the amount is dropped within the call
    // itself.
    const auto [amount, count] = Spilled(ResourceOfferHandler::kPlacement);
    EXPECT_EQ(amount, 70);
    EXPECT_LE(count, economy::Resource::kMaxSetCount);
}

// A taken button hides over 0.15 s; a player with tickets to spare may tap it again meanwhile.
TEST_F(ResourceOfferTest, ASecondTicketTapWhileATakenButtonGoesGrantsNothing) {
    ResourceOfferHandler* offer = MakeOffer();
    Hold(settings::ResourceType::Wood, 10);
    Enter(*offer);
    Frames(2);
    // The pointer is kept because the handler lets go of its button at the first take, while the
    // button itself is still there for the second tap.
    ResourceOfferButton* offerButton = offer->Button();
    ASSERT_NE(offerButton, nullptr);
    offerButton->OnTicketAdUseCompleted(true, true);
    offerButton->OnTicketAdUseCompleted(true, true);
    Pass(2);
    // A second grant would show here as 30 + 50 = 80, and below as level 2.
    EXPECT_EQ(Spilled(ResourceOfferHandler::kPlacement).first, 30);
    EXPECT_EQ(Offers().ResourceOffer().GetLevelIndex(settings::ResourceType::Wood), 1);

    ResourcePackOfferHandler* crate = MakeCrate("crate_a");
    Pass(0.5);
    Enter(*crate);
    ResourcePackOfferButton* packButton = crate->Button();
    ASSERT_NE(packButton, nullptr);
    packButton->OnTicketAdUseCompleted(true, true);
    packButton->OnTicketAdUseCompleted(true, true);
    Pass(2);
    EXPECT_EQ(Spilled(ResourcePackOfferHandler::kPlacement).first, 25);
    // Packs keep their own level per resource, so the wood offer taken above does not count here.
    EXPECT_EQ(Offers().ResourcePackOffer().GetLevelIndex(settings::ResourceType::Wood), 1);
}

// Taking an offer, a resource offer or a crate's pack, reports "ads_resource_offer_was_taken" with the
// amount taken, whether it was a pack and the resource's name.
TEST_F(ResourceOfferTest, TakingAnOfferOrAPackReportsItsAmountPackFlagAndResource) {
    // Starts with no file, so that only the calls of this test are read; removing a file that does
    // not exist is not an error.
    std::filesystem::remove(platform::CorvKit::AnalyticsFilePath());
    ResourceOfferHandler* offer = MakeOffer();
    Hold(settings::ResourceType::Wood, 10);
    Enter(*offer);
    Frames(2);
    ASSERT_NE(offer->Button(), nullptr);
    offer->Button()->OnTicketAdUseCompleted(true, true);
    ResourcePackOfferHandler* crate = MakeCrate("crate_a");
    Pass(0.5);
    Enter(*crate);
    ASSERT_NE(crate->Button(), nullptr);
    crate->Button()->OnTicketAdUseCompleted(true, true);
    // The file holds one JSON call per line in the order they were made, so the offer comes before
    // the pack. Parsing with exceptions off turns a broken line into a value that is no object,
    // and it is skipped like calls of other names.
    std::vector<nlohmann::json> taken;
    std::istringstream in(wf::testing::ReadFile(platform::CorvKit::AnalyticsFilePath()));
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json call = nlohmann::json::parse(line, nullptr, false);
        if (call.is_object() && call.value("name", "") == "ads_resource_offer_was_taken")
            taken.push_back(call.value("params", nlohmann::json::object()));
    }
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0]["eventParam1"], 30);
    EXPECT_EQ(taken[0]["eventParam2"], 0) << "an offer";
    EXPECT_EQ(taken[0]["eventParam3"], "Wood");
    EXPECT_EQ(taken[1]["eventParam1"], 25);
    EXPECT_EQ(taken[1]["eventParam2"], 1) << "a pack";
    EXPECT_EQ(taken[1]["eventParam3"], "Wood");
}

}  // namespace
}  // namespace wf::offers
