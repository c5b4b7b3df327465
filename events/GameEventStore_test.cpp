/*
 * Tests the event store: buying products and bundles, claiming pass rewards and the completion
 * reward, and the grid, cards, offers page and pass page that show them. A fixture builds a
 * controller over a shared save from JSON text, with fakes for the clock, host, content loader and
 * store services. A purchase runs in two halves: the controller hands the fake store a reveal and
 * a closing callback, and payment, counting and giving wait until the test runs that callback
 * through CloseReveal. The save outlives the controller, so building the controller again plays
 * the next start of the game or a later run of the event. Page and card tests instantiate
 * templates from the scene bundle or from inline JSON and then read the state of the components.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "events/GameEventChestInfoScreen.h"
#include "events/GameEventScreen.h"
#include "events/GameEventScreenOffersPage.h"
#include "events/GameEventScreenPassPage.h"
#include "events/GameEventStoreProducts.h"
#include "events/GameEventsController.h"
#include "services/analytics/AnalyticsHelperTestSupport.h"
#include "settings/GameSettings.h"

#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "store/products/GrantableProducts.h"
#include "ui/alerts/IAlertsService.h"

namespace wf::events {
namespace {

using settings::GameEventScreenSectionType;
using settings::ResourceType;
using settings::RewardType;

constexpr ResourceType kCurrency = ResourceType::HalloweenHat;  // the event currency, 285

// Collects the log messages written while it lives, so a test can check exact log lines. The sink
// holds a pointer to this object, so the destructor has to remove it, and the object must stay
// where it was made.
struct Lines {
    // The message list is declared before the sink id, so it already exists when this initializer
    // registers the sink that writes to it.
    Lines() : _id(Debug::AddSink([this](const LogRecord& record) { lines.push_back(record.message); })) {}
    ~Lines() { Debug::RemoveSink(_id); }
    bool Has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::vector<std::string> lines;

private:
    int _id;
};

// A clock the test moves by hand. The default, 21 December 2026, lies one day after the date of
// the event that Event() writes, so the event is running. Emptying the optional plays a start at
// which the trusted time is not known.
struct Clock final : IGameEventsClock {
    std::optional<DateTime> now = DateTime(2026, 12, 21, 10, 0, 0, 0, DateTimeKind::Utc);
    std::optional<DateTime> TrustedNow() override { return now; }
    double RealtimeSinceStartup() override { return 100; }
    bool IsNetworkReachable() override { return true; }
};

// A host without a frame loop: delayed work and session actions are dropped, so nothing in these
// tests may depend on them happening later.
struct Host final : IGameEventsHost {
    Event<> levelLoaded;
    bool IsSessionRunning() override { return true; }
    void AddSessionAction(std::unique_ptr<session::GameSessionAction>) override {}
    void RunAfter(double, std::function<void()>) override {}
    // The condition is tried once, at the call. If it holds, the continuation runs before this
    // returns; if not, it is forgotten, so a test has to set up what is waited for beforehand.
    void RunWhen(WaitKind, std::function<bool()> condition, std::function<void()> then) override {
        if (condition()) then();
    }
    Event<>& LevelLoaded() override { return levelLoaded; }
    bool IsDevelopmentBuild() override { return false; }
    bool IsScreenOpen() override { return false; }
};

// None of the loads calls back, neither with content nor with an error. The test event can still
// start because its settings say that content is not required.
struct NoContent final : IGameEventContentLoader {
    void DownloadScene(const std::string&, const std::string&,
                       std::function<void(std::optional<std::string>)>) override {}
    void LoadViewContent(const std::string&, const std::string&,
                         std::function<void(Result<GameEventViewContent>)>) override {}
    void LoadPropsContent(const std::string&, const std::string&,
                          std::function<void(Result<GameEventPropsContent>)>) override {}
};

// Keeps the pickup requests without creating pickups or granting anything, so money found in the
// storage after a claim cannot have come from here.
struct Spawner final : store::IPickupSpawner {
    std::vector<store::PickupRequest> requests;
    void Spawn(const store::PickupRequest& request) override { requests.push_back(request); }
};

// A product that only counts its grants, standing for the kinds other subsystems make.
struct CountedProduct final : screens::IProduct {
    // The list belongs to the fake store and is held by plain pointer, so the store has to outlive
    // the products it makes. Each grant adds one entry, for example
    // "outfit:scarf@IAPStoreRestorePurchase", which shows both what was given and for which
    // placement.
    explicit CountedProduct(std::string id, std::vector<std::string>* given)
        : id(std::move(id)), given(given) {}
    int Amount() const override { return 1; }
    void Give(Transform*, const std::string& placement, bool) override {
        given->push_back(id + "@" + placement);
    }
    std::string id;
    std::vector<std::string>* given;
};

// Fake store services that record what the controller asks for. Reveals and their closing
// callbacks are added together, but closing takes away just the callback, so the reveals stay as a
// history and can still be read after they were closed.
struct Store final : IGameEventStoreServices {
    // While this is false, a building-skin reward counts as not loaded and the controller cannot
    // make its product. Tests raise it to let the skin arrive.
    bool skinsLoaded = false;
    std::vector<GameEventStorePreviewParameters> reveals;
    std::vector<std::function<void()>> closes;
    std::vector<std::string> given;  // the other kinds' grants, "id@placement"
    std::vector<std::string> contents;
    std::vector<std::string> journal;
    Spawner spawner;

    std::shared_ptr<storage::EquipmentItem> NewEquipmentItem(const std::string&) override { return nullptr; }
    std::shared_ptr<screens::IProduct> BackpackProduct(const std::string& id) override {
        return std::make_shared<CountedProduct>("bag:" + id, &given);
    }
    std::shared_ptr<screens::IProduct> OutfitProduct(const std::string& id) override {
        return std::make_shared<CountedProduct>("outfit:" + id, &given);
    }
    bool IsBuildingSkinsAvailable() override { return skinsLoaded; }
    std::shared_ptr<screens::IProduct> BuildingSkinProduct(const std::string& id) override {
        return std::make_shared<CountedProduct>("skin:" + id, &given);
    }
    // Builds a minimal template that carries just a name, enough for a test to tell whether a
    // preview was chosen.
    std::shared_ptr<const Template> BuildingSkinPreview(const std::string& id) override {
        return std::make_shared<const Template>("preview_" + id, nlohmann::json{{"name", "preview_" + id}});
    }
    Transform* player = nullptr;
    Transform* PlayerTransform() override { return player; }
    store::IPickupSpawner* PickupSpawner() override { return &spawner; }
    // The callback is kept instead of run. That opens the gap between showing a reveal and
    // committing the purchase, in which tests check that nothing has been spent or given yet.
    void ShowReveal(GameEventStorePreviewParameters parameters, std::function<void()> closed) override {
        reveals.push_back(std::move(parameters));
        closes.push_back(std::move(closed));
    }
    void OpenProductContent(const std::string& productId) override { contents.push_back(productId); }
    // One entry per journal call, the id and the number of products: "eventoffer0x3" means three
    // products were recorded under eventoffer0.
    void AddPurchase(const std::string& productId, const ProductList& products) override {
        journal.push_back(productId + "x" + std::to_string(products.size()));
    }
    bool IsEventScreenAutoOpen() override { return false; }
    // Reports the screen as closed at once, so a flow that waits for the screen can go on within
    // the same call.
    void ShowEventScreen(settings::GameEventScreenType, GameEventScreenOptions, std::function<void()>,
                         std::function<void()> closed) override {
        closed();
    }
    void ShowEventInfoScreen(const GameEventViewContent&) override {}
    void ShowChestInfoScreen(GameEventChestInfoScreenParameters) override {}
    void ShowEventEndedScreen(std::function<void()> closed) override { closed(); }
    // Closes the last reveal, as the player's tap does.
    void CloseReveal() {
        // A failed assertion leaves just this helper, not the test that called it, so the test
        // runs on after the failure is reported.
        ASSERT_FALSE(closes.empty());
        // The callback is moved out and its entry removed before it runs, because the callback may
        // open another reveal, which would add to this same vector while the entry was in use.
        auto close = std::move(closes.back());
        closes.pop_back();
        close();
    }
};

// A running event "winter" (content not required, so it starts at once) with `extra` members.
std::string Event(const std::string& extra) {
    // The extra members are pasted in before the closing brace, so a non-empty text has to begin
    // with a comma. The default conversion to money is added unless the text brings its own
    // conversion settings; otherwise the object would hold the same key twice.
    return std::string(R"({"_id": "winter", "_lockMissionId": "m_1",
        "_eventDateTime": {"_day": 20, "_month": 12}, "_startEventOffsetDateTime": {},
        "_endEventOffsetDateTime": {"_day": 20}, "_startDownloadEventContentOffsetDateTime": {"_day": -3},
        "_dropCapRefreshTime": {"_hour": 4}, "_isContentNotRequired": true,
        "_eventResources": [{"_resourceType": "HalloweenHat", "_conditions": []}])") +
           (extra.find("_eventConvertSettings") == std::string::npos
                ? R"(, "_eventConvertSettings": {"_resultType": "Money", "_convertSettings": [{"resourceType": "HalloweenHat"}]})"
                : "") +
           extra + "}";
}

// The products cover one case each: a limit of three, a single sale, two price entries of one type
// (30 and 30), a reward that has to load, two equal chests beside a resource, and an outfit with a
// bag. The chest "gift" holds 100 money and 2 gold as its set content.
constexpr const char* kProducts = R"(, "_eventProducts": [
    {"_id": "hats", "_count": 3, "_rewards": [{"_rewardType": "Resource", "_resourceType": "Wood", "_amount": 5}],
     "_prices": [{"_type": "HalloweenHat", "_amount": 50}]},
    {"_id": "once", "_count": 1, "_rewards": [{"_rewardType": "Resource", "_resourceType": "Wood", "_amount": 1}],
     "_prices": [{"_type": "HalloweenHat", "_amount": 10}]},
    {"_id": "twice_priced", "_count": 3, "_rewards": [{"_rewardType": "Resource", "_resourceType": "Wood", "_amount": 1}],
     "_prices": [{"_type": "HalloweenHat", "_amount": 30}, {"_type": "HalloweenHat", "_amount": 30}]},
    {"_id": "skin", "_count": 1, "_rewards": [{"_rewardType": "Resource", "_resourceType": "Wood", "_amount": 1},
        {"_rewardType": "BuildingSkin", "_id": "winter_house"}],
     "_prices": [{"_type": "HalloweenHat", "_amount": 10}]},
    {"_id": "chests", "_count": 3, "_rewards": [{"_rewardType": "Chest", "_id": "gift"}, {"_rewardType": "Chest", "_id": "gift"},
        {"_rewardType": "Resource", "_resourceType": "Money", "_amount": 7}],
     "_prices": [{"_type": "HalloweenHat", "_amount": 1}]},
    {"_id": "outfit", "_count": 1, "_contentCharacter": "Princess", "_rewards": [{"_rewardType": "Outfit", "_id": "hat_a"},
        {"_rewardType": "Bag", "_id": "bag_b"}], "_prices": [{"_type": "HalloweenHat", "_amount": 1}]}],
  "_eventChests": [{"_id": "gift", "_predefinedRewards": [{"_resource": "Money", "_amount": 100}, {"_resource": "Gold", "_amount": 2}]}])";

// Three kinds of limit: "once" sells a single time for good and is paid in the app, "daily" sells
// twice until the daily reset, and "free" has a count of -1, which means no limit.
constexpr const char* kBundles = R"(, "_bundles": [
    {"_id": "once", "_oneTime": true, "_purchasesCount": 1, "_iap": "eventoffer0",
     "_rewards": [{"_rewardType": "Resource", "_resourceType": "HalloweenHat", "_amount": 10},
                  {"_rewardType": "Outfit", "_id": "scarf"}, {"_rewardType": "Resource", "_resourceType": "Wood", "_amount": 4}]},
    {"_id": "daily", "_purchasesCount": 2, "_availableForVideo": true,
     "_rewards": [{"_rewardType": "Resource", "_resourceType": "HalloweenHat", "_amount": 3}]},
    {"_id": "free", "_purchasesCount": -1, "_availableForVideo": true, "_rewards": []}])";

// Holds the fakes and the controller built over them. The controller is declared last and so is
// destroyed first, while the settings, library, host, clock, content loader and store it was given
// still exist.
class GameEventStoreTest : public services::testing::AnalyticsHelperTest {
protected:
    // Starts the event "winter" with the given extra members. The save is not cleared, so a second
    // call within one test still sees what was bought or earned before; tests that loop over cases
    // use new product ids or reset the saved events.
    GameEventsController& Make(const std::string& extra) {
        // The old controller was built over the old settings, so it has to go before they are
        // replaced on the next line.
        _controller.reset();
        _settings = std::make_unique<settings::GameEventsSettings>();
        ser::FromJsonText(R"({"_isEventsEnabled": true, "_events": [)" + Event(extra) + "]}", *_settings);
        // The event names m_1 as its lock mission, so the mission is completed before the
        // controller is built and looks at the event.
        SaveOf<storage::SaveMissionMembers>().SetMissionCompleted("m_1");
        return Remake();
    }
    // A new controller over the registered save, as a new start of the game makes.
    GameEventsController& Remake() {
        // Without this, the assignment below would build the new controller while the old one was
        // still alive, and two controllers would share one save, host and store for a moment.
        _controller.reset();
        _controller =
            std::make_unique<GameEventsController>(_save, *_settings, &_library, _host, _clock, _content);
        _controller->SetStoreServices(&_store);
        return *_controller;
    }
    // The result refers to the settings that Make built, so it must not be kept across another
    // Make. An unknown id throws, which fails the test at once instead of letting it go on with
    // the wrong product.
    const settings::GameEventProduct& Product(const std::string& id) {
        for (const settings::GameEventProduct& product : _settings->GetEvent("winter")->EventProducts())
            if (product.ID() == id) return product;
        throw std::runtime_error(id);
    }
    const settings::GameEventBundleSettings& Bundle(const std::string& id) {
        for (const settings::GameEventBundleSettings& bundle : _settings->GetEvent("winter")->Bundles())
            if (bundle.ID() == id) return bundle;
        throw std::runtime_error(id);
    }
    int Held(ResourceType type) {
        return SaveOf<storage::SaveStorageMembers>().GetResource("PlayerStorage", type);
    }
    // Sets an exact amount by taking away all that is held and adding the new sum. Both steps
    // change the storage under the placement "test", so a test that records placements subscribes
    // after calling this.
    void Hold(ResourceType type, int amount) {
        auto& storage = SaveOf<storage::SaveStorageMembers>();
        storage.RemoveResource("PlayerStorage", type, storage.GetResource("PlayerStorage", type), "test");
        storage.AddResource("PlayerStorage", type, amount, "test", true);
    }
    // The record is dereferenced directly, so the save must already hold one for "winter", which
    // is the case once Make has started the event.
    storage::GameEvent& Saved() {
        return *SaveOf<storage::SavePatrolMembers>().GameEventsData().GetGameEvent("winter");
    }
    storage::GameEventsData& Data() { return SaveOf<storage::SavePatrolMembers>().GameEventsData(); }
    // True means that the reveal was opened, not that the product was paid for: the currency and
    // the purchase count change in CloseReveal.
    bool Buy(const std::string& id) {
        const settings::GameEventProduct& product = Product(id);
        return _controller->TryPurchaseProduct(product, Products(product.Rewards()));
    }
    // A reward that cannot be made yet is left out, so the list may be shorter than the rewards.
    // For "skin" before its skin has loaded, one product of two is passed on, and the controller
    // is expected to refuse the purchase.
    ProductList Products(const std::vector<settings::GameEventProductReward>& rewards) {
        ProductList products;
        for (const auto& reward : rewards)
            if (auto product = _controller->TryGetProductFromReward(reward, false))
                products.push_back(product);
        return products;
    }

    std::unique_ptr<settings::GameEventsSettings> _settings;
    GameEventsViewLibrary _library;
    Host _host;
    Clock _clock;
    NoContent _content;
    Store _store;
    std::unique_ptr<GameEventsController> _controller;
};

// ---- products ----

TEST_F(GameEventStoreTest, AProductIsPaidCountedAndGivenOnlyWhenItsRevealCloses) {
    // Three stages follow: one coin too few, enough coins with the reveal open, and the reveal
    // closed. Money, wood, the purchase count and analytics are compared at the stage where they
    // may change.
    GameEventsController& controller = Make(kProducts);
    ASSERT_EQ(controller.ActiveEventId(), "winter");
    std::vector<std::string> purchased;
    std::vector<ResourceType> short_;
    auto p = controller.EventProductPurchased.Connect(
        [&](GameEventsController&, const std::string& id) { purchased.push_back(id); });
    auto n = controller.NotEnoughResource.Connect(
        [&](GameEventsController&, ResourceType t) { short_.push_back(t); });

    // One less than the price of 50, the nearest amount that must be refused. The refusal names
    // the missing resource, opens no reveal, and still sends an analytics event, with success 0.
    Hold(kCurrency, 49);
    EXPECT_FALSE(Buy("hats"));
    ASSERT_EQ(short_.size(), 1u);
    EXPECT_EQ(static_cast<int>(short_[0]), 285);
    EXPECT_EQ(Held(kCurrency), 49);
    EXPECT_EQ(controller.GetActiveEventProductData("hats")->PurchasesCount, 0);
    EXPECT_TRUE(_store.reveals.empty());
    auto failed = Events("event_shop_buy");
    ASSERT_EQ(failed.size(), 1u);

    Hold(kCurrency, 60);
    std::vector<std::string> placements;
    const auto sub = SaveOf<storage::SaveStorageMembers>().SubscribeResourceUpdatedEvent(
        "PlayerStorage", [&](ResourceType type, int, int, const std::string& placement) {
            // The bought wood changes the same storage, so the type is checked to keep just the
            // payment. One entry in the list then proves that the price was taken in a single
            // step.
            if (type == kCurrency) placements.push_back(placement);
        });
    const int wood = Held(ResourceType::Wood);
    EXPECT_TRUE(Buy("hats"));
    ASSERT_EQ(_store.reveals.size(), 1u);
    EXPECT_EQ(Held(kCurrency), 60);  // nothing spent while the reveal shows
    EXPECT_EQ(_store.reveals[0].Resources.at(ResourceType::Wood), 5);
    _store.CloseReveal();
    EXPECT_EQ(Held(kCurrency), 10);
    EXPECT_EQ(Held(ResourceType::Wood), wood + 5);
    EXPECT_EQ(controller.GetActiveEventProductData("hats")->PurchasesCount, 1);
    EXPECT_EQ(purchased, std::vector<std::string>{"hats"});
    EXPECT_EQ(placements, std::vector<std::string>{"event_store_screen"});
    const auto bought = Events("event_shop_buy");
    ASSERT_EQ(bought.size(), 2u);
    // The event carries its parameters as JSON text inside a string field, so that text has to be
    // parsed a second time. Index 1 is the successful purchase, as the list still holds the
    // refused one at index 0.
    const nlohmann::json last = nlohmann::json::parse(bought[1]["eventParam"].get<std::string>());
    EXPECT_EQ(last["success"], 1);
    EXPECT_EQ(last["price"], 50);
    EXPECT_EQ(last["limit"], 3);
    // The amount reported is what remains after paying: 60 - 50 = 10.
    EXPECT_EQ(last["event_currency_amount"], 10);
    const nlohmann::json first = nlohmann::json::parse(failed[0]["eventParam"].get<std::string>());
    EXPECT_EQ(first["success"], 0);
    EXPECT_EQ(first["price"], 50);
    EXPECT_EQ(first["limit"], 3);
    // The handler refers to a local vector, so it is removed before that vector goes out of scope.
    SaveOf<storage::SaveStorageMembers>().UnsubscribeResourceUpdatedEvent("PlayerStorage", sub);
}

TEST_F(GameEventStoreTest, AProductSoldOnceStaysBoughtNextYearAndAProductOfThreeSellsThreeTimesARun) {
    GameEventsController& controller = Make(kProducts);
    Hold(kCurrency, 1000);
    ASSERT_TRUE(Buy("once"));
    _store.CloseReveal();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Buy("hats")) << i;
        _store.CloseReveal();
    }
    // Both limits are reached here: three of three "hats" and one of one "once". The later run
    // must lift the first and keep the second.
    EXPECT_FALSE(Buy("hats"));
    EXPECT_FALSE(Buy("once"));
    // The run ends; next year's run of the same event starts.
    controller.RemoveEvent("winter");
    // Remake destroys the controller that the local reference names, so from here on the test goes
    // through the member pointer.
    Remake();
    ASSERT_EQ(_controller->ActiveEventId(), "winter");
    EXPECT_FALSE(Buy("once"));
    EXPECT_TRUE(Buy("hats"));
    // The purchase just above opened a reveal that is not closed, so it costs nothing yet. What is
    // gone is 10 for "once" and 3 x 50 for the first run's "hats", which leaves 840.
    EXPECT_EQ(Held(kCurrency), 1000 - 10 - 150);
}

// Two entries of one type that are each covered alone used to open the reveal and take less than the sum.
TEST_F(GameEventStoreTest, PriceEntriesOfOneTypeArePaidTogetherAndASecondPressWaitsForTheReveal) {
    Make(kProducts);
    // 40 covers either entry of 30 alone but not the two together, so checking the entries one by
    // one would wrongly let this purchase through.
    Hold(kCurrency, 40);
    EXPECT_FALSE(Buy("twice_priced"));
    EXPECT_TRUE(_store.reveals.empty());
    EXPECT_EQ(Held(kCurrency), 40);

    // Exactly 30 + 30, so a purchase that pays both entries must end at zero.
    Hold(kCurrency, 60);
    ASSERT_TRUE(Buy("twice_priced"));
    EXPECT_FALSE(Buy("twice_priced"));  // pressed again before the reveal closed
    EXPECT_EQ(_store.reveals.size(), 1u);
    _store.CloseReveal();
    EXPECT_EQ(Held(kCurrency), 0);
    EXPECT_EQ(_controller->GetActiveEventProductData("twice_priced")->PurchasesCount, 1);
}

// A card pressed while its building skin still loads used to pay for the product and lock it for good.
TEST_F(GameEventStoreTest, AProductWhoseRewardIsStillLoadingIsNotSold) {
    GameEventsController& controller = Make(kProducts);
    Hold(kCurrency, 100);
    std::vector<std::size_t> announced;
    auto s = controller.EventRewardsLoaded.Connect(
        [&](GameEventsController&, const std::vector<settings::GameEventProductReward>& r) {
            announced.push_back(r.size());
        });
    // The wood can be made and the skin cannot. The whole product has to be refused, with no
    // payment, no count and no reveal, and the missing skin has to be listed as waited for.
    EXPECT_FALSE(Buy("skin"));
    EXPECT_EQ(Held(kCurrency), 100);
    EXPECT_EQ(controller.GetActiveEventProductData("skin")->PurchasesCount, 0);
    EXPECT_TRUE(_store.reveals.empty());
    ASSERT_EQ(controller.NotLoadedRewards().at(RewardType::BuildingSkin).size(), 1u);
    EXPECT_EQ(controller.NotLoadedRewards().at(RewardType::BuildingSkin)[0].ID(), "winter_house");

    // The store has to report the skins as available before the controller is told, because
    // whoever hears the announcement may ask for the product again straight away.
    _store.skinsLoaded = true;
    controller.OnBuildingSkinsLoaded();
    // One announcement with one reward: the skin was waited for once, although the purchase
    // attempt was not the only place that asked for it.
    EXPECT_EQ(announced, std::vector<std::size_t>{1});
    EXPECT_TRUE(controller.NotLoadedRewards().empty());
    ASSERT_TRUE(Buy("skin"));
    EXPECT_FALSE(_store.reveals[0].IsRewardsEnabled);
    EXPECT_EQ(_store.reveals[0].BuildingSkinTemplate, nullptr);  // the first reward decides the preview
    _store.CloseReveal();
    // Just the skin appears here, since the wood is a resource and goes to the storage instead of
    // through a counted product.
    EXPECT_EQ(_store.given, std::vector<std::string>{"skin:winter_house@event_store_screen"});
}

TEST_F(GameEventStoreTest, ACardWaitsForItsRewardsBeforeItSells) {
    GameEventsController& controller = Make(kProducts);
    Hold(kCurrency, 100);
    // A bare card whose scene references are all empty, so the loading, buying and locking rules
    // are tested apart from the views.
    auto* card = GameObject::Create("Card")->AddComponent<GameEventStoreProduct>();
    card->Initialize(Product("skin"), controller.GetActiveEventProductData("skin"), controller, nullptr);
    // Building the card asks for the skin, fails, and leaves the card loading. The same card
    // object must later recover by itself when the rewards are announced, without a second set-up.
    EXPECT_TRUE(card->IsLoading());
    card->TryPurchase();
    EXPECT_TRUE(_store.reveals.empty());
    EXPECT_EQ(Held(kCurrency), 100);

    _store.skinsLoaded = true;
    controller.OnBuildingSkinsLoaded();
    EXPECT_FALSE(card->IsLoading());
    card->TryPurchase();
    ASSERT_EQ(_store.reveals.size(), 1u);
    _store.CloseReveal();
    EXPECT_EQ(Held(kCurrency), 90);
    // The product may be bought once, so the purchase that brought the currency from 100 to 90
    // also locks the card.
    EXPECT_TRUE(card->IsLocked());
    card->TryPurchase();  // bought out
    EXPECT_EQ(_store.reveals.size(), 1u);
}

TEST_F(GameEventStoreTest, TheRevealSumsChestContentsAndPreviewsTheFirstReward) {
    GameEventsController& controller = Make(kProducts);
    Hold(kCurrency, 10);
    ASSERT_TRUE(Buy("chests"));
    const GameEventStorePreviewParameters& chests = _store.reveals.back();
    // Two chests of 100 money and a separate reward of 7 make 207, and two chests of 2 gold make
    // 4. The amounts are those of the set content, which a chest that has not been bought yet
    // gives.
    EXPECT_EQ(chests.Resources.at(ResourceType::Money), 207);
    EXPECT_EQ(chests.Resources.at(ResourceType::Gold), 4);
    EXPECT_TRUE(chests.IsPreviewEnabled);
    EXPECT_TRUE(chests.IsRewardsEnabled);
    _store.CloseReveal();

    // Asks for the preview directly, so no purchase and no reveal is involved. The bag's id is
    // listed beside the outfit's, in reward order, because the character wears both.
    const GameEventStorePreviewParameters outfit = controller.GetProductPreviewParameters(
        Product("outfit").Rewards(), settings::WardrobeCharacterType::Princess);
    EXPECT_TRUE(outfit.IsPreviewEnabled);
    EXPECT_EQ(outfit.CharacterType, settings::WardrobeCharacterType::Princess);
    EXPECT_EQ(outfit.OutfitItems, (std::vector<std::string>{"hat_a", "bag_b"}));
    EXPECT_TRUE(outfit.LootChestTemplate.empty());
}

// ---- bundles ----

TEST_F(GameEventStoreTest, BundleAvailabilityFollowsItsLimit) {
    GameEventsController& controller = Make(kBundles);
    // Passes no products, so just the counting of purchases is under test. The reveal has to be
    // closed each time, because the purchase is counted at that point.
    auto buy = [&](const std::string& id) {
        controller.TryPurchaseBundle(Bundle(id), {});
        _store.CloseReveal();
    };
    EXPECT_TRUE(controller.IsActiveEventBundleAvailable("once"));
    buy("once");
    EXPECT_FALSE(controller.IsActiveEventBundleAvailable("once"));
    buy("daily");
    EXPECT_TRUE(controller.IsActiveEventBundleAvailable("daily"));
    buy("daily");
    EXPECT_FALSE(controller.IsActiveEventBundleAvailable("daily"));
    // Five purchases in a row must not use up a bundle whose count is -1.
    for (int i = 0; i < 5; ++i) buy("free");
    EXPECT_TRUE(controller.IsActiveEventBundleAvailable("free"));
    EXPECT_FALSE(controller.IsActiveEventBundleAvailable("unknown"));

    // A new day gives "daily" its two purchases back. Removing the event and starting again does
    // the same, but must not bring back "once", whose purchase is kept beyond the run.
    Saved().ResetPerDayData();
    EXPECT_TRUE(controller.IsActiveEventBundleAvailable("daily"));
    controller.RemoveEvent("winter");
    Remake();
    EXPECT_FALSE(_controller->IsActiveEventBundleAvailable("once"));  // a later run
    EXPECT_TRUE(_controller->IsActiveEventBundleAvailable("daily"));
}

// Pins the default conversion by examples. Holding nothing still converts to 8, growth is slower
// than proportional (10 gives 264, while 3300 gives 45284), and 5000 gives no more than 3300. The
// value 264 for 10 coins is used again in the tests below.
TEST_F(GameEventStoreTest, TheConversionFormula) {
    const settings::ResourceConvertSettings convert;
    const std::pair<int, int> cases[] = {{0, 8}, {1, 34}, {10, 264}, {3300, 45284}};
    for (auto [value, expected] : cases) EXPECT_EQ(convert.GetConvertedValue(value), expected) << value;
    EXPECT_EQ(convert.GetConvertedValue(5000), convert.GetConvertedValue(3300));
}

TEST_F(GameEventStoreTest, AnUnfinishedBundleIsGivenWithoutRevealAndConvertedOnceItsEventEnded) {
    GameEventsController& controller = Make(kBundles);
    std::vector<std::string> bundles;
    auto s = controller.EventBundlePurchased.Connect(
        [&](GameEventsController&, const std::string& id) { bundles.push_back(id); });
    // Writes the pending record that a started payment leaves behind. CompletePurchaseBundle works
    // from that record, found by the in-app id, and not from the bundle's own id.
    controller.AddPurchaseBundleInfo(Bundle("once"));
    Hold(kCurrency, 0);
    const int wood = Held(ResourceType::Wood);
    // Completes the bundle without a screen: the rewards, the purchase count and the journal entry
    // come at once, while no reveal opens and no purchase event is raised. The placement passed
    // here travels with the rewards.
    controller.CompletePurchaseBundle("eventoffer0", "IAPStoreRestorePurchase");
    EXPECT_EQ(Held(kCurrency), 10);
    EXPECT_EQ(Held(ResourceType::Wood), wood + 4);
    EXPECT_EQ(_store.given, std::vector<std::string>{"outfit:scarf@IAPStoreRestorePurchase"});
    EXPECT_EQ(Saved().GetEventBundleData("once").PurchasesCount, 1);
    EXPECT_EQ(_store.journal, std::vector<std::string>{"eventoffer0x3"});
    EXPECT_TRUE(_store.reveals.empty());
    EXPECT_TRUE(bundles.empty());
    EXPECT_NE(Data().GetEventBundlePurchaseData("eventoffer0"), nullptr);  // the record stays

    // The event has ended: the currency arrives as money.
    _clock.now = DateTime(2027, 2, 1, 10, 0, 0, 0, DateTimeKind::Utc);
    controller.RemoveEvent("winter");
    Remake();
    ASSERT_FALSE(Saved().IsActive());
    ASSERT_TRUE(_controller->ActiveEventId().empty());
    const int money = Held(ResourceType::Money);
    _controller->CompletePurchaseBundle("eventoffer0", "IAPStoreRestorePurchase");
    // The bundle's 10 event coins arrive as 264 money by the default conversion. The wood is not
    // converted: it comes a second time, 4 + 4 = 8 over the test.
    EXPECT_EQ(Held(ResourceType::Money), money + 264);
    EXPECT_EQ(Held(ResourceType::Wood), wood + 8);
    EXPECT_EQ(_store.given.size(), 2u);

    _controller->CompletePurchaseBundle("eventoffer5", "IAPStoreRestorePurchase");  // no record: nothing
    EXPECT_EQ(_store.given.size(), 2u);
}

// The card drops the pending record when the payment completes, before the reveal: a game ended on the
// reveal then left nothing that said the bundle was owed.
TEST_F(GameEventStoreTest, APaidBundleWhoseRevealNeverClosedIsGivenAtTheNextStart) {
    // Follows the order of a paid purchase: the record is written, the card drops it, and the
    // purchase has to write it again before its reveal shows. What is tested is that the debt is
    // in the save whenever the game may end.
    GameEventsController& controller = Make(kBundles);
    controller.AddPurchaseBundleInfo(Bundle("once"));    // the store starts the payment
    controller.RemovePurchaseBundleInfo("eventoffer0");  // the card on the payment's completion
    // Puts the record back that the line above removed. From here until the reveal closes, the
    // bundle counts as owed and a request to drop the record has no effect.
    controller.TryPurchaseBundle(Bundle("once"), {std::make_shared<store::ResourceProduct>(kCurrency, 10)});
    ASSERT_EQ(_store.reveals.size(), 1u);
    controller.RemovePurchaseBundleInfo("eventoffer0");  // no card may drop the debt now
    Hold(kCurrency, 0);
    ASSERT_TRUE(storage::SaveSafely());

    // The game is killed on the reveal; the next start reads the save back.
    _controller.reset();
    // These callbacks belong to the controller just destroyed. A killed game would not run them
    // either, so they are thrown away, not called.
    _store.closes.clear();
    ReloadSave();
    ASSERT_NE(Data().GetEventBundlePurchaseData("eventoffer0"), nullptr);
    _clock.now.reset();  // the trusted time is not known yet: the saved record still says the event runs
    Remake();
    // No event is active without a trusted time, yet the debt is paid. It comes as 10 event coins
    // and not as money, because the saved record still has the event running.
    EXPECT_TRUE(_controller->ActiveEventId().empty());
    EXPECT_EQ(Held(kCurrency), 10);
    EXPECT_EQ(Saved().GetEventBundleData("once").PurchasesCount, 1);
    EXPECT_EQ(_store.contents, std::vector<std::string>{"eventoffer0"});
    // Giving the bundle clears the record, which is what keeps the further start below from giving
    // it again.
    EXPECT_EQ(Data().GetEventBundlePurchaseData("eventoffer0"), nullptr);
    Remake();  // given once
    EXPECT_EQ(Held(kCurrency), 10);
}

TEST_F(GameEventStoreTest, AClosedBundleRevealCommitsAndDropsThePendingRecord) {
    GameEventsController& controller = Make(kBundles);
    std::vector<std::string> bundles;
    auto s = controller.EventBundlePurchased.Connect(
        [&](GameEventsController&, const std::string& id) { bundles.push_back(id); });
    controller.AddPurchaseBundleInfo(Bundle("once"));
    Hold(kCurrency, 0);
    // The caller's product list decides what is given and recorded, not the bundle's settings: one
    // product is passed although the bundle lists three rewards, so the journal entry ends in x1.
    controller.TryPurchaseBundle(Bundle("once"), {std::make_shared<store::ResourceProduct>(kCurrency, 10)});
    EXPECT_TRUE(_store.reveals[0].IsRewardsEnabled);
    // Still zero while the reveal is open. The coins, the event, the journal entry and the removal
    // of the record all come with the close.
    EXPECT_EQ(Held(kCurrency), 0);
    _store.CloseReveal();
    EXPECT_EQ(Held(kCurrency), 10);
    EXPECT_EQ(bundles, std::vector<std::string>{"once"});
    EXPECT_EQ(_store.journal, std::vector<std::string>{"eventoffer0x1"});
    EXPECT_EQ(Data().GetEventBundlePurchaseData("eventoffer0"), nullptr);
}

TEST_F(GameEventStoreTest, TheBadgesOfProductsAndOffers) {
    // Both texts begin with a comma, so they can be joined and the event has products and offers
    // at once.
    GameEventsController& controller = Make(std::string(kProducts) + kBundles);
    Hold(kCurrency, 0);
    EXPECT_FALSE(controller.IsActiveEventNotificationActiveForSection(GameEventScreenSectionType::Products));
    controller.DisableActiveEventOfferNotification(GameEventScreenSectionType::Products);
    EXPECT_TRUE(Saved().IsProductNotificationAvailable());  // nothing affordable: the flag is kept
    // The products badge needs something the player can afford. Exactly 50 pays for "hats" and the
    // cheaper products, so the badge comes on and this time can be dismissed.
    Hold(kCurrency, 50);
    EXPECT_TRUE(controller.IsActiveEventNotificationActiveForSection(GameEventScreenSectionType::Products));
    controller.DisableActiveEventOfferNotification(GameEventScreenSectionType::Products);
    EXPECT_FALSE(controller.IsActiveEventNotificationActiveForSection(GameEventScreenSectionType::Products));

    // The offers badge is on from the start. Dismissing it lasts until the daily reset or the next
    // start of the game, and the two are tried one after the other.
    EXPECT_TRUE(controller.IsActiveEventNotificationActiveForSection(GameEventScreenSectionType::Offers));
    controller.DisableActiveEventOfferNotification(GameEventScreenSectionType::Offers);
    EXPECT_FALSE(controller.IsActiveEventNotificationActiveForSection(GameEventScreenSectionType::Offers));
    Saved().ResetPerDayData();
    EXPECT_TRUE(controller.IsActiveEventNotificationActiveForSection(GameEventScreenSectionType::Offers));
    controller.DisableActiveEventOfferNotification(GameEventScreenSectionType::Offers);
    Remake();  // the next start of the game
    EXPECT_TRUE(_controller->IsActiveEventNotificationActiveForSection(GameEventScreenSectionType::Offers));
}

// ---- the pass ----

std::string Pass(const std::string& ladder, int sets) {
    // Builds pass settings from a comma-separated list of points per level and a number of
    // identical product sets. In a set, index 0 gives 3 wood and index 1 a building skin, which
    // gives tests one reward that is ready and one that has to load.
    std::string products;
    for (int i = 0; i < sets; ++i)
        products +=
            std::string(i ? "," : "") +
            R"({"_products": [{"_rewards": [{"_rewardType": "Resource", "_resourceType": "Wood", "_amount": 3}]},
                        {"_rewards": [{"_rewardType": "BuildingSkin", "_id": "hut"}]}]})";
    return R"(, "_passSettings": {"_passLevelPoints": [)" + ladder + R"(], "_productsSets": [)" + products +
           "]}";
}

TEST_F(GameEventStoreTest, PassLevelsAndProgress) {
    // The highest level is an index from zero and is held back by the product sets: five steps of
    // points but three sets end at level 2. Without any points there is no level at all, shown as
    // -1.
    EXPECT_EQ(Make(Pass("1, 2, 3, 4, 5", 3)).GetActiveEventMaxPassLevel(), 2);
    EXPECT_EQ(Make(Pass("", 3)).GetActiveEventMaxPassLevel(), -1);
    EXPECT_EQ(_controller->GetActiveEventPassLevel(50), -1);

    GameEventsController& controller = Make(Pass("100, 150, 200, 250", 4));
    EXPECT_EQ(controller.GetActiveEventMaxPassLevel(), 3);
    struct Case {
        int points, level, into, of;
    };
    // With steps of 100, 150, 200 and 250, the levels begin at 0, 100, 250 and 450 points. So 300
    // points are level 2 with 300 - 250 = 50 of 200, and 449 is the last point before level 3. The
    // last level goes on counting: 500 is 50 of 250.
    const Case cases[] = {{0, 0, 0, 100},     {99, 0, 99, 100}, {100, 1, 0, 150}, {300, 2, 50, 200},
                          {449, 2, 199, 200}, {450, 3, 0, 250}, {500, 3, 50, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        // Made anew for each case, so a line logged for an earlier number of points cannot satisfy
        // the checks below.
        Lines log;
        EXPECT_EQ(controller.GetActiveEventPassLevel(c.points), c.level);
        EXPECT_EQ(controller.GetActiveEventPassLevelPoints(c.points), std::make_pair(c.into, c.of));
        EXPECT_TRUE(log.Has("passLevel - " + std::to_string(c.level)));
        EXPECT_TRUE(
            log.Has("passPoints: " + std::to_string(c.into) + " nextLevelPoints: " + std::to_string(c.of)));
    }
    // 120 points lie between the starts of level 1 at 100 and level 2 at 250.
    controller.AddActiveEventPassPoints(120);
    EXPECT_EQ(controller.GetActiveEventCurrentPassLevel(), 1);
}

// A pass reward that could not be made yet used to be left out while the slot was marked taken.
TEST_F(GameEventStoreTest, APassRewardIsTakenOnceAndNotWhileItsRewardLoads) {
    GameEventsController& controller = Make(Pass("100, 150", 2));
    const auto& sets = controller.GetActiveEventPassSettings()->ProductsSets();
    const settings::GameEventPassProduct& wood = sets[0].Products()[0];
    const settings::GameEventPassProduct& hut = sets[0].Products()[1];
    // The skin has not loaded, so the claim must fail without marking the slot as taken; otherwise
    // the player could not claim it later. Set 0, index 1 is the slot being claimed.
    EXPECT_FALSE(controller.TryGetActiveEventPassReward(hut, 0, 1));
    EXPECT_FALSE(controller.GetActiveEventPassData()->IsRewardTaken(0, 1));
    EXPECT_TRUE(_store.reveals.empty());

    const int held = Held(ResourceType::Wood);
    ASSERT_TRUE(controller.TryGetActiveEventPassReward(wood, 0, 0));
    // The claim opened a reveal, but the wood arrives and the slot is marked when it closes, as
    // with a product.
    EXPECT_EQ(Held(ResourceType::Wood), held);
    _store.CloseReveal();
    EXPECT_TRUE(controller.GetActiveEventPassData()->IsRewardTaken(0, 0));
    EXPECT_EQ(Held(ResourceType::Wood), held + 3);
    EXPECT_FALSE(controller.TryGetActiveEventPassReward(wood, 0, 0));  // taken already

    // Raising the flag is enough here, without telling the controller, because the claim asks for
    // the reward's product again.
    _store.skinsLoaded = true;
    ASSERT_TRUE(controller.TryGetActiveEventPassReward(hut, 0, 1));
    EXPECT_FALSE(_store.reveals.back().IsRewardsEnabled);
    _store.CloseReveal();
    EXPECT_TRUE(controller.GetActiveEventPassData()->IsRewardTaken(0, 1));
    EXPECT_EQ(_store.given, std::vector<std::string>{"skin:hut@event_store_screen"});
}

// ---- the completion reward ----

TEST_F(GameEventStoreTest, TheCompletionRewardTurnsWhatIsLeftIntoPickups) {
    // One case converts 10 coins to 264 money. The other has an empty list of conversions, where
    // the reward is 0 but the coins must still be taken.
    struct Case {
        const char* name;
        std::string extra;
        int reward;
    };
    const Case cases[] = {
        {"the default conversion", "", 264},
        {"no conversion entries",
         R"(, "_eventConvertSettings": {"_resultType": "Money", "_convertSettings": []})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The save is shared by the cases, so the saved events are cleared and the clock is set
        // back; otherwise the second case would find the event already completed.
        SaveOf<storage::SavePatrolMembers>().GameEventsData() = {};
        _clock.now = DateTime(2026, 12, 21, 10, 0, 0, 0, DateTimeKind::Utc);
        GameEventsController& controller = Make(c.extra);
        ASSERT_EQ(controller.ActiveEventId(), "winter");
        Hold(kCurrency, 10);
        // Past the event's 20-day span counted from 20 December. UpdateEvents then moves the event
        // from active to ready to complete, which the claim needs.
        _clock.now = DateTime(2027, 1, 12, 10, 0, 0, 0, DateTimeKind::Utc);
        controller.UpdateEvents();
        ASSERT_EQ(controller.EventReadyToComplete(), "winter");
        EXPECT_EQ(controller.GetCompletedEventReward(), std::make_pair(ResourceType::Money, c.reward));

        std::vector<std::string> placements;
        const auto sub = SaveOf<storage::SaveStorageMembers>().SubscribeResourceUpdatedEvent(
            "PlayerStorage", [&](ResourceType type, int, int, const std::string& placement) {
                if (type == kCurrency) placements.push_back(placement);
            });
        const int money = Held(ResourceType::Money);
        _store.spawner.requests.clear();
        // Gives the store a player's place before the claim, which also asks for pickups. In the
        // other tests the player stays null.
        _store.player = &GameObject::Create("Hero")->GetTransform();
        controller.ClaimCompletedEventReward();
        SaveOf<storage::SaveStorageMembers>().UnsubscribeResourceUpdatedEvent("PlayerStorage", sub);
        EXPECT_EQ(Held(kCurrency), 0);
        EXPECT_EQ(placements, std::vector<std::string>{"event_ended"});
        // The fake spawner grants nothing, so this money was put into the storage by the
        // controller itself. The pickup request carries the same amount, and it is made even when
        // that amount is 0.
        EXPECT_EQ(Held(ResourceType::Money), money + c.reward);
        ASSERT_EQ(_store.spawner.requests.size(), 1u);
        EXPECT_EQ(_store.spawner.requests[0].amount, c.reward);
        EXPECT_EQ(_store.spawner.requests[0].placement, "event_ended");
    }
}

// ---- the event screen's pages ----

namespace pages {

// An object of the festival's screen scene, by id, as a template of its own.
Template SceneObject(const std::string& id) {
    // Parsed once and kept for the whole run, since many tests take objects from the same bundle.
    // The search returns pointers into this value, so it must not change.
    static const nlohmann::json bundle = nlohmann::json::parse(
        wf::testing::ReadFile(wf::testing::DataRoot() / "content" / "bundles" / "game-events.json"));
    // A std::function, because the lambda has to call itself. It searches depth first and returns
    // the first match or null.
    std::function<const nlohmann::json*(const nlohmann::json&)> find =
        [&](const nlohmann::json& node) -> const nlohmann::json* {
        if (node.is_object()) {
            // Components carry ids too, so a node has to have a component list of its own to count
            // as a scene object.
            if (node.contains("components") && node.value("id", "") == id) return &node;
            for (const auto& [key, value] : node.items())
                if (const nlohmann::json* found = find(value)) return found;
        } else if (node.is_array()) {
            for (const auto& value : node)
                if (const nlohmann::json* found = find(value)) return found;
        }
        return nullptr;
    };
    const nlohmann::json* found = find(bundle["scenes"][0]);
    if (!found) throw std::runtime_error(id);
    return Template(id, *found);
}

// A 620 x 620 grid of 3 x 3 cells 10 apart with the scene's card template.
Template Grid() {
    // Three cells of 200 and two gaps of 10 make the 620. The numbers of rows and columns are not
    // set, so the component's defaults of 3 and 3 apply. The card is added as a child, which puts
    // the component that the template reference names inside the same tree.
    nlohmann::json card = SceneObject("ges-card").Root();
    nlohmann::json root = {
        {"name", "Grid"},
        {"components",
         {{{"type", "RectTransform"}, {"id", "grid-rt"}, {"fields", {{"m_SizeDelta", {620, 620}}}}},
          {{"type", "GameEventStoreProductsController"},
           {"fields",
            {{"_productTemplate", {{"$ref", "ges-card-c"}}},
             {"_productsRoot", {{"$ref", "grid-rt"}}},
             {"_productsSpace", {{"x", 10}, {"y", 10}}}}}}}},
        {"children", {card}}};
    return Template("Grid", root);
}

// Writes one product with a size in cells. Rewards are passed as comma-separated objects without
// brackets, and an empty text means one wood. The price is a single event coin, so a test holding
// 10 can buy several times.
std::string Sized(const std::string& id, int x, int y, int count = 1, const std::string& rewards = "") {
    return R"({"_id": ")" + id + R"(", "_count": )" + std::to_string(count) +
           R"(, "_storeItemSize": {"x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) +
           R"(}, "_rewards": [)" +
           (rewards.empty()
                ? std::string(R"({"_rewardType": "Resource", "_resourceType": "Wood", "_amount": 1})")
                : rewards) +
           R"(], "_prices": [{"_type": "HalloweenHat", "_amount": 1}]})";
}

}  // namespace pages

TEST(GameEventGridTest, EachProductTakesTheFirstFreeCellsWhereItFitsWhole) {
    using Place = std::optional<std::pair<int, int>>;
    struct Case {
        const char* name;
        std::vector<settings::GameEventIntPair> sizes;
        int columns, rows;
        std::vector<Place> expected;
    };
    // In the first case the 2 x 2 product takes columns 0 and 1 of rows 0 and 1, the next one (2,
    // 0), and the tall one (2, 1) and (2, 2). Now no row has three free cells, so the wide product
    // gets none, and the last still finds (0, 2). Places are column first, then row.
    const Case cases[] = {
        {"the 3 x 3 example: the 3-wide one fits nowhere",
         {{2, 2}, {1, 1}, {1, 2}, {3, 1}, {1, 1}},
         3,
         3,
         {Place({0, 0}), Place({2, 0}), Place({2, 1}), std::nullopt, Place({0, 2})}},
        {"two wide, with one free cell left in the row: the next row",
         {{1, 1}, {1, 1}, {2, 1}},
         3,
         2,
         {Place({0, 0}), Place({1, 0}), Place({0, 1})}},
        {"less than one cell takes none and leaves the cell free",
         {{0, 1}, {1, 0}, {1, 1}},
         1,
         1,
         {std::nullopt, std::nullopt, Place({0, 0})}},
        {"taller than the grid", {{1, 4}}, 3, 3, {std::nullopt}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceProducts(c.sizes, c.columns, c.rows), c.expected) << c.name;
}

TEST_F(GameEventStoreTest, TheGridSizesAndPlacesEachCardFromTheTopLeft) {
    GameEventsController& controller =
        Make(std::string(R"(, "_eventProducts": [)") + pages::Sized("p1", 2, 2) + "," +
             pages::Sized("p2", 1, 1) + "," + pages::Sized("p3", 1, 2) + "," + pages::Sized("p4", 3, 1) +
             "," + pages::Sized("p5", 1, 1) + "]");
    GameObject* grid = Instantiate(pages::Grid());
    auto* products = grid->GetComponent<GameEventStoreProductsController>();
    ASSERT_NE(products, nullptr);
    products->Initialize(controller);
    struct Expected {
        const char* id;
        Vector2 size, position;
    };
    // A cell is 200 wide and the next begins 210 further. Two cells measure 2 x 200 + 10 = 410.
    // The position is the card's centre from the top left corner, with y going down as negative:
    // p3 begins in column 2 and row 1, so x is 420 + 100 = 520 and y is -(210 + 205) = -415.
    const Expected expected[] = {{"p1", {410, 410}, {205, -205}},
                                 {"p2", {200, 200}, {520, -100}},
                                 {"p3", {200, 410}, {520, -415}},
                                 {"p5", {200, 200}, {100, -520}}};
    // A product without a place gets no card and leaves no gap in the list, so the fourth entry is
    // p5.
    ASSERT_EQ(products->Products().size(), std::size(expected)) << "p4 fits nowhere";
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& [id, card] = products->Products()[i];
        EXPECT_EQ(id, expected[i].id);
        const auto* rect = card->GetGameObject().GetComponent<RectTransform>();
        EXPECT_EQ(rect->AnchorMin(), Vector2(0, 1)) << id;
        EXPECT_NEAR(rect->SizeDelta().x, expected[i].size.x, 0.01f) << id;
        EXPECT_NEAR(rect->SizeDelta().y, expected[i].size.y, 0.01f) << id;
        EXPECT_NEAR(rect->AnchoredPosition().x, expected[i].position.x, 0.01f) << id;
        EXPECT_NEAR(rect->AnchoredPosition().y, expected[i].position.y, 0.01f) << id;
    }
}

TEST_F(GameEventStoreTest, ACardShowsWhatIsLeftAndLocksOnceBoughtOut) {
    struct Case {
        int count, bought;
        bool counter, locked;
        const char* counterText;
    };
    // The counter depends on the limit and not on what is left: a product sold once shows none,
    // while one of three still shows "0 left" when it is locked.
    const Case cases[] = {{1, 0, false, false, nullptr},
                          {1, 1, false, true, nullptr},
                          {3, 1, true, false, "2 left"},
                          {3, 3, true, true, "0 left"}};
    int n = 0;
    for (const Case& c : cases) {
        // A product of its own per case: the save keeps what the earlier ones bought.
        GameEventsController& controller = Make(std::string(R"(, "_eventProducts": [)") +
                                                pages::Sized("p" + std::to_string(++n), 1, 1, c.count) + "]");
        Hold(kCurrency, 10);
        GameObject* grid = Instantiate(pages::Grid());
        auto* products = grid->GetComponent<GameEventStoreProductsController>();
        products->Initialize(controller);
        ASSERT_EQ(products->Products().size(), 1u);
        GameEventStoreProduct* card = products->Products()[0].second;
        for (int i = 0; i < c.bought; ++i) {
            // Goes through the card instead of the controller, so the card has to update itself
            // after the reveal closes; the checks below read it without asking for an update.
            card->TryPurchase();
            _store.CloseReveal();
        }
        const std::string name = std::to_string(c.count) + " bought " + std::to_string(c.bought);
        EXPECT_EQ(card->IsCounterShown(), c.counter) << name;
        EXPECT_EQ(card->IsLocked(), c.locked) << name;
        Transform& root = card->GetTransform();
        auto child = [&](const std::string& object) -> GameObject* {
            for (std::size_t i = 0; i < root.ChildCount(); ++i)
                if (root.GetChild(i)->GetGameObject().Name() == object)
                    return &root.GetChild(i)->GetGameObject();
            return nullptr;
        };
        ASSERT_NE(child("LockState"), nullptr);
        EXPECT_EQ(child("LockState")->ActiveSelf(), c.locked) << name;
        // The lock takes the place of the bottom part, so exactly one of the two is shown.
        EXPECT_EQ(child("BottomBack")->ActiveSelf(), !c.locked) << name;
        if (c.counterText) {
            auto* counter = child("Counter")->GetComponent<services::LocalizedTextModule>();
            ASSERT_TRUE(counter->Formatter()) << name;
            // Runs the counter's formatter on a pattern of the test's own, so the number can be
            // checked without loaded translations.
            EXPECT_EQ(counter->Formatter()(services::CultureRef(), "{0} left"), c.counterText) << name;
        }
        // Destroyed at once, because the card points to the controller that the next case's Make
        // will destroy.
        GameObject::DestroyImmediate(grid);
    }
}

TEST_F(GameEventStoreTest, AChestCardHoldsItsSetContentUntilBoughtThenANewDrawEachTime) {
    // The chest has both a set content (100 money, 2 gold) and a range for drawing (exactly 1
    // wood), so the two can be told apart by their resources.
    GameEventsController& controller =
        Make(std::string(R"(, "_eventProducts": [)") +
             pages::Sized("gifts", 1, 1, 3, R"({"_rewardType": "Chest", "_id": "gift"})") +
             R"(], "_eventChests": [{"_id": "gift", "_rewardChest": {"_resources": [
        {"_resource": "Wood", "_min": 1, "_max": 1}]}, "_predefinedRewards": [{"_resource": "Money", "_amount": 100},
        {"_resource": "Gold", "_amount": 2}]}])");
    Hold(kCurrency, 10);
    GameObject* grid = Instantiate(pages::Grid());
    auto* products = grid->GetComponent<GameEventStoreProductsController>();
    products->Initialize(controller);
    GameEventStoreProduct* card = products->Products()[0].second;
    // Looks the chest up again at each call, since the card replaces the product in its list. A
    // pointer kept from before would not follow the change.
    auto chest = [&] { return dynamic_cast<const store::ChestProduct*>(card->RewardProducts().at(0).get()); };
    ASSERT_NE(chest(), nullptr);
    EXPECT_EQ(chest()->Resources(),
              (std::map<ResourceType, int>{{ResourceType::Money, 100}, {ResourceType::Gold, 2}}));
    card->TryPurchase();  // without a view of the chest there is no information screen: the card buys it
    _store.CloseReveal();
    const store::ChestProduct* first = chest();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->Resources(),
              (std::map<ResourceType, int>{{ResourceType::Money, 100}, {ResourceType::Gold, 2}}))
        << "a draw of the chest, not its set content";
    card->UpdateProductState();
    EXPECT_NE(chest(), first) << "drawn anew at every update";
}

// The text is cut at the first colon: "a:b:c" gives "a", a leading colon gives an empty text, and
// a text without a colon stays whole.
TEST(GameEventCardTextTest, TheBoostTypeStopsAtItsColonAndTheBackpackBonusIsWhite) {
    const std::pair<const char*, const char*> types[] = {
        {"Attack: more damage", "Attack"}, {"Health", "Health"}, {":leading", ""}, {"a:b:c", "a"}};
    for (auto [text, expected] : types) EXPECT_EQ(BoostTypeShortText(text), expected) << text;
    EXPECT_EQ(BackpackBonusText(20), "+<color=#ffffff>20</color>");
}

// A card picture's layouts: 1 x 1 with only the shared place, 2 x 1 with all three.
constexpr const char* kContent = R"({"name": "Content", "root": {"name": "Content",
  "components": [{"type": "RectTransform"}, {"type": "GameEventStoreProductContent",
    "fields": {"_content2DObject": {"$ref": "picture"}}}],
  "children": [
    {"name": "Layout1x1", "active": false, "components": [{"type": "RectTransform"},
      {"type": "GameEventStoreProductContentLayout", "fields": {"_contentSize": {"x": 1, "y": 1},
        "_sharedTransform": {"$ref": "shared1"}}}],
      "children": [{"name": "Shared", "components": [{"type": "RectTransform", "id": "shared1"}]}]},
    {"name": "Layout2x1", "active": false, "components": [{"type": "RectTransform"},
      {"type": "GameEventStoreProductContentLayout", "fields": {"_contentSize": {"x": 2, "y": 1},
        "_sharedTransform": {"$ref": "shared2"}, "_fullOutfitTransform": {"$ref": "full2"},
        "_partOutfitTransform": {"$ref": "part2"}}}],
      "children": [{"name": "Shared", "components": [{"type": "RectTransform", "id": "shared2"}]},
        {"name": "Full", "components": [{"type": "RectTransform", "id": "full2"}]},
        {"name": "Part", "components": [{"type": "RectTransform", "id": "part2"}]}]},
    {"name": "Picture", "active": false, "components": [{"type": "RectTransform"},
      {"type": "Image", "id": "picture"}]}]}})";

TEST(GameEventCardPictureTest, ThePictureTakesTheLayoutOfTheCardSizeAndThePlaceOfItsOutfits) {
    const std::string outfit = R"({"_rewardType": "Outfit", "_id": "hat"})";
    const std::string resource = R"({"_rewardType": "Resource", "_resourceType": "Wood", "_amount": 1})";
    struct Case {
        const char* name;
        int x, y;
        std::string rewards;
        ProductPicturePlace place;
    };
    // The card's size picks the layout first, then the number of outfits picks the place in it:
    // none shared, one part, two or more full. A place the layout does not have falls back to the
    // shared one, as 1 x 1 with one outfit shows.
    const Case cases[] = {
        {"no layout for the size: no picture", 1, 2, resource, ProductPicturePlace::None},
        {"no outfit: the icon in the shared place", 1, 1, resource, ProductPicturePlace::Shared},
        {"one outfit without a part place: the shared one", 1, 1, outfit, ProductPicturePlace::Shared},
        {"one outfit: the part-outfit place", 2, 1, outfit, ProductPicturePlace::PartOutfit},
        {"two outfits and a resource: the full-outfit place", 2, 1, outfit + "," + outfit + "," + resource,
         ProductPicturePlace::FullOutfit},
    };
    for (const Case& c : cases) {
        settings::GameEventProduct product;
        ser::FromJsonText(pages::Sized("p", c.x, c.y, 1, c.rewards), product);
        GameObject* object = Instantiate(Template::Parse(kContent, "Content"));
        auto* content = object->GetComponent<GameEventStoreProductContent>();
        // No characters, no 3D view and no container are given, so this tests the choice of the
        // place and not the posed character.
        content->Initialize(product, {}, nullptr, "icon");
        EXPECT_EQ(content->Place(), c.place) << c.name;
        // The shared place can also hold an outfit as the fallback, so the place alone does not
        // tell a flat picture; the rewards have to be compared too.
        const bool twoD = c.place == ProductPicturePlace::Shared && c.rewards == resource;
        // Child 2 is the picture object, after the two layouts in the template above.
        GameObject& picture = object->GetTransform().GetChild(2)->GetGameObject();
        EXPECT_EQ(picture.ActiveSelf(), twoD) << c.name;
        if (c.place == ProductPicturePlace::FullOutfit) {
            // The list keeps one entry per reward, duplicates included. The resource has no id and
            // so leaves an empty text at the end.
            EXPECT_EQ(content->OutfitItems(), (std::vector<std::string>{"hat", "hat", ""})) << c.name;
        }
        if (content->ActiveLayout()) {
            EXPECT_EQ(content->ActiveLayout()->ContentSize(), (settings::GameEventIntPair{c.x, c.y}))
                << c.name;
        }
        GameObject::DestroyImmediate(object);
    }
}

// A card with a 3D picture: its holder goes under the screen's shared container, the character of the
// product's kind is posed there in its outfit (made at scale 0, shown at 1 once drawn), and the holder
// goes with the card.
constexpr const char* kContent3D = R"({"name": "Content", "root": {"name": "Content",
  "components": [{"type": "RectTransform"}, {"type": "GameEventStoreProductContent",
    "fields": {"_content3DObject": {"$ref": "scene3d"}, "_characters": [{"$ref": "princess"}, {"$ref": "hero"}]}}],
  "children": [
    {"name": "Layout2x1", "active": false, "components": [{"type": "RectTransform"},
      {"type": "GameEventStoreProductContentLayout", "fields": {"_contentSize": {"x": 2, "y": 1},
        "_sharedTransform": {"$ref": "shared"}, "_partOutfitTransform": {"$ref": "part"}}}],
      "children": [{"name": "Shared", "components": [{"type": "RectTransform", "id": "shared"}]},
        {"name": "Part", "components": [{"type": "RectTransform", "id": "part",
          "fields": {"m_SizeDelta": [300, 200]}}]}]},
    {"name": "Picture3D", "active": false, "components": [{"type": "RectTransform"},
      {"type": "GameEventStoreProductContent3DScene", "id": "scene3d", "fields": {"_holder": {"$ref": "holder"}}}],
      "children": [{"id": "holder", "name": "Holder"}]},
    {"name": "PrincessCharacter", "active": false, "components": [
      {"type": "GameEventStoreProductCharacter", "id": "princess", "fields": {"_characterType": "Princess"}}]},
    {"name": "HeroCharacter", "active": false, "components": [
      {"type": "GameEventStoreProductCharacter", "id": "hero", "fields": {"_characterType": "Hero"}}]}]}})";

using GameEventCardPicture3DTest = wf::testing::EngineTest;

TEST_F(GameEventCardPicture3DTest, AnOutfitCardPosesItsCharacterUnderTheSharedContainerAndTakesItAlong) {
    settings::GameEventProduct product;
    ser::FromJsonText(pages::Sized("p", 2, 1, 1, R"({"_rewardType": "Outfit", "_id": "hat"})"), product);
    // Read into the same product as the line before: it adds the character and pose and leaves the
    // size and rewards as they were.
    ser::FromJsonText(R"({"_contentCharacter": "Hero", "_contentCharacterPose": "Wave"})", product);
    GameObject* containerObject = GameObject::Create("Objects3D");
    auto* container = containerObject->AddComponent<RectTransform>();
    GameObject* object = Instantiate(Template::Parse(kContent3D, "Content"));
    auto* content = object->GetComponent<GameEventStoreProductContent>();
    content->Initialize(product, {}, container, "icon");
    EXPECT_EQ(content->Place(), ProductPicturePlace::PartOutfit);
    ASSERT_EQ(container->GetTransform().ChildCount(), 1) << "the holder is under the shared container";
    Transform& holder = *container->GetTransform().GetChild(0);
    ASSERT_EQ(holder.ChildCount(), 1);
    GameObject& character = holder.GetChild(0)->GetGameObject();
    ASSERT_NE(character.GetComponent<GameEventStoreProductCharacter>(), nullptr);
    // The princess stands first in the template's list, so finding the hero shows that the
    // character is chosen by the product's kind and not by order.
    EXPECT_EQ(character.GetComponent<GameEventStoreProductCharacter>()->CharacterType(),
              settings::WardrobeCharacterType::Hero);
    EXPECT_TRUE(character.ActiveSelf());
    EXPECT_EQ(character.GetTransform().LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(content->OutfitItems(), std::vector<std::string>{"hat"});
    GameObject& picture = object->GetTransform().GetChild(1)->GetGameObject();
    EXPECT_TRUE(picture.ActiveSelf());
    // The picture object takes the size of the layout's part-outfit place, 300 x 200 in the
    // template.
    EXPECT_EQ(picture.GetComponent<RectTransform>()->SizeDelta(), Vector2(300, 200)) << "in the part's place";
    // The holder is no longer a child of the card, so it would stay behind in the container unless
    // the card removed it. Destruction takes effect with the frame, hence the tick before the
    // check.
    GameObject::Destroy(object);
    Engine::Tick();
    EXPECT_EQ(container->GetTransform().ChildCount(), 0) << "the holder went with the card";
}

// The card's reward lines name what it gives beyond resources: an outfit, a backpack with its bonus, a
// building skin (none for a resource or a backpack the settings do not know); a second set-up replaces
// the lines rather than adding to them.
TEST_F(GameEventStoreTest, TheRewardLinesNameWhatTheCardGivesBeyondResources) {
    // The settings are a shared instance. It is made anew before the overlay and dropped again at
    // the end, so the backpack defined here does not reach other tests.
    settings::GameSettings::DestroyInstance();
    ASSERT_NE(settings::GameSettings::Instance(), nullptr);
    settings::GameSettings::Instance()->ApplyJsonOverlay(
        R"({"_backpackSettings": {"_backpacks": [{"_id": "backpack_explorer", "_capacityBonus": 10}]}})",
        [](const ser::SerializationError& e) { ADD_FAILURE() << e.what(); });
    GameEventsController& controller = Make("");
    settings::GameEventProduct product;
    // Five rewards give three lines: the wood has none, and neither has the bag whose id is
    // missing from the backpack settings.
    ser::FromJsonText(pages::Sized("p", 2, 1, 1,
                                   R"({"_rewardType": "Outfit", "_id": "hat"},
                                      {"_rewardType": "Resource", "_resourceType": "Wood", "_amount": 1},
                                      {"_rewardType": "Bag", "_id": "backpack_explorer"},
                                      {"_rewardType": "Bag", "_id": "no_such_bag"},
                                      {"_rewardType": "BuildingSkin", "_id": "tower_skin"})"),
                      product);
    GameObject* object = Instantiate(pages::SceneObject("ges-card-rewards"));
    auto* info = object->GetComponent<GameEventStoreProductRewardsInfo>();
    ASSERT_NE(info, nullptr);
    for (int round = 0; round < 2; ++round) {
        info->Initialize(product, {}, nullptr, controller);
        // Without this tick the second round would still find the first round's backpack line in
        // the tree and count two bonuses.
        Engine::Tick();  // the lines of an earlier set-up go at the frame's end
        EXPECT_EQ(info->Lines(), (std::vector<std::string>{"Outfit", "Backpack", "BuildingSkin"})) << round;
        std::vector<std::string> bonuses;
        for (auto* line : object->GetComponentsInChildren<GameEventStoreProductBackpackInfo>(false))
            bonuses.push_back(line->Shown());
        EXPECT_EQ(bonuses, std::vector<std::string>{"+<color=#ffffff>10</color>"}) << round;
    }
    GameObject::Destroy(object);
    settings::GameSettings::DestroyInstance();
}

// "both" can be paid in the app or by video and has no limit, "video" can be paid by video alone
// and has a limit of one, and "once" is a one-time in-app bundle. In "video" just the first of the
// three rewards can become an item.
constexpr const char* kPageBundles = R"(, "_bundles": [
    {"_id": "both", "_purchasesCount": -1, "_iap": "eventoffer0", "_availableForVideo": true,
     "_isDiscountAvailable": true, "_discountValue": 30,
     "_rewards": [{"_rewardType": "Resource", "_resourceType": "HalloweenHat", "_amount": 10}]},
    {"_id": "video", "_purchasesCount": 1, "_availableForVideo": true, "_isDiscountAvailable": true,
     "_rewards": [{"_rewardType": "Resource", "_resourceType": "HalloweenHat", "_amount": 3},
                  {"_rewardType": "Resource", "_resourceType": "None", "_amount": 3}, {"_rewardType": "Pet", "_id": "cat"}]},
    {"_id": "once", "_oneTime": true, "_purchasesCount": 1, "_iap": "eventoffer1",
     "_rewards": [{"_rewardType": "Resource", "_resourceType": "Wood", "_amount": 4}]}])";

class GameEventPagesTest : public GameEventStoreTest {
protected:
    // Makes a new page from the scene at each call, over the current controller, so Make has to
    // come first. Pages from earlier calls stay alive, which lets a test compare an open page with
    // one opened later.
    GameEventScreenOffersPage& Offers() {
        GameObject* object = Instantiate(pages::SceneObject("ges-offers"));
        object->SetActive(true);
        auto* page = object->GetComponent<GameEventScreenOffersPage>();
        page->Initialize(*_controller);
        return *page;
    }
    // Returns null when the page has no card for the bundle, which tests use to show that a bundle
    // is not offered. The other uses expect a card to be there.
    static GameEventStoreBundle* Card(const GameEventScreenOffersPage& page, const std::string& id) {
        for (const auto& [bundle, card] : page.Bundles())
            if (bundle == id) return card;
        return nullptr;
    }
};

TEST_F(GameEventPagesTest, ABundleCardPaysTheWayItOffersAndBadgesThatButton) {
    Make(kPageBundles);
    GameEventScreenOffersPage& page = Offers();
    ASSERT_EQ(page.Bundles().size(), 3u);
    GameEventStoreBundle* both = Card(page, "both");
    GameEventStoreBundle* video = Card(page, "video");
    EXPECT_EQ(both->DiscountHolder(), both->IapButton())
        << "in-app and video: the badge on the in-app button";
    EXPECT_EQ(video->DiscountHolder(), video->AdButton()) << "video only: the badge on the video button";
    EXPECT_EQ(Card(page, "once")->DiscountHolder(), nullptr);
    EXPECT_FALSE(both->IsCounterShown()) << "no limit, no counter";
    EXPECT_EQ(video->Items().size(), 1u) << "a resource without a type and other kinds give nothing";

    int iapClicks = 0, videoClicks = 0;
    const EventConnection iapClicked = both->IapButton()->Button()->onClick.Connect([&] { ++iapClicks; });
    const EventConnection videoClicked =
        both->AdButton()->RewardedButton()->Button()->onClick.Connect([&] { ++videoClicks; });
    // A press on the card itself is passed on to one of its buttons. With both ways to pay, it
    // must reach the in-app button and leave the video unwatched.
    both->OnBundleClick();
    EXPECT_EQ(iapClicks, 1);
    EXPECT_EQ(videoClicks, 0) << "the in-app button goes first";
}

TEST_F(GameEventPagesTest, ABundleBoughtOutTodayShowsItsTimerUntilTheDailyRefresh) {
    GameEventsController& controller = Make(kPageBundles);
    Hold(kCurrency, 0);
    GameEventScreenOffersPage& page = Offers();
    GameEventStoreBundle* card = Card(page, "video");
    EXPECT_TRUE(card->IsCounterShown());
    EXPECT_EQ(card->CounterValue(), 1);
    // Raises the button's event by hand. The first value tells whether a ticket paid, the second
    // whether the use was completed; here a video was watched to its end.
    card->AdButton()->TicketAdUseCompleted.Invoke(false, true);
    _store.CloseReveal();
    EXPECT_EQ(Held(kCurrency), 3);
    // The single purchase of the day is used up, so the timer replaces the counter and the video
    // button goes away.
    EXPECT_TRUE(card->IsTimerShown());
    EXPECT_FALSE(card->IsCounterShown());
    EXPECT_FALSE(card->AdButton()->GetGameObject().ActiveSelf());
    Saved().ResetPerDayData();
    // The test resets the saved record directly, so the event that tells the card about it has to
    // be raised here as well.
    controller.EventPerDayDataReset.Invoke(controller);
    EXPECT_FALSE(card->IsTimerShown());
    EXPECT_EQ(card->CounterValue(), 1);
    EXPECT_TRUE(card->AdButton()->GetGameObject().ActiveSelf());

    // A video not watched to the end gives nothing.
    card->AdButton()->TicketAdUseCompleted.Invoke(false, false);
    // The callbacks are checked and not the reveals, because the reveal of the first purchase
    // stays in that list.
    EXPECT_TRUE(_store.closes.empty());
    const auto sent = Events("event_bundle_shop_buy");
    // The video that was broken off is reported too, with success 0, so there are two events for
    // one purchase.
    ASSERT_EQ(sent.size(), 2u);
    const nlohmann::json watched = nlohmann::json::parse(sent[0]["eventParam"].get<std::string>());
    const nlohmann::json skipped = nlohmann::json::parse(sent[1]["eventParam"].get<std::string>());
    EXPECT_EQ(watched["price_type"], "ads");
    EXPECT_EQ(watched["success"], 1);
    EXPECT_EQ(skipped["success"], 0);
}

TEST_F(GameEventPagesTest, ATicketPaysForTheBundleAndIsReportedAsATicket) {
    Make(kPageBundles);
    GameEventScreenOffersPage& page = Offers();
    // Both values are true: a ticket was used and the use completed. The reward takes the same way
    // as after a video, but the report names a ticket and its price of 1.
    Card(page, "video")->AdButton()->TicketAdUseCompleted.Invoke(true, true);
    ASSERT_EQ(_store.reveals.size(), 1u);
    const nlohmann::json sent = Payload("event_bundle_shop_buy");
    EXPECT_EQ(sent["price_type"], "ticket");
    EXPECT_EQ(sent["ticket_price"], 1);
    EXPECT_EQ(sent["id"], "video");
    EXPECT_EQ(sent["success"], 1);
}

TEST_F(GameEventPagesTest, AOneTimeBundleBoughtLeavesThePage) {
    GameEventsController& controller = Make(kPageBundles);
    GameEventScreenOffersPage& page = Offers();
    // The one-time card must leave the open page when the reveal closes, which brings the list
    // from three to two, and a page opened afterwards must not make it again.
    controller.TryPurchaseBundle(Bundle("once"), Card(page, "once")->Items());
    _store.CloseReveal();
    EXPECT_EQ(Card(page, "once"), nullptr);
    EXPECT_EQ(page.Bundles().size(), 2u);
    GameEventScreenOffersPage& again = Offers();
    EXPECT_EQ(Card(again, "once"), nullptr) << "not offered again";
}

TEST_F(GameEventPagesTest, AnInAppBundleIsOwedFromThePaymentUntilItIsGiven) {
    Make(kPageBundles);
    GameEventScreenOffersPage& page = Offers();
    store::PurchaseProductButtonModule* iap = Card(page, "both")->IapButton();
    struct Case {
        bool succeeded;
        bool owedAfterPayment;
    };
    // The cancelled payment comes first, so the second round also shows that a new attempt writes
    // the record again after it was dropped.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        // The button's events are raised by hand in the order a payment has: first the change to
        // purchasing, which writes the record, then the result.
        iap->StateChanged.Invoke(*iap, store::PurchaseProductButtonModule::State::Purchasing);
        ASSERT_NE(Data().GetEventBundlePurchaseData("eventoffer0"), nullptr)
            << "recorded while the store works";
        store::PurchaseProductResult result;
        result.ResultCode = c.succeeded ? store::PurchaseProductResultCode::Ok
                                        : store::PurchaseProductResultCode::UserCancelled;
        result.ProductId = "eventoffer0";
        iap->PurchaseCompleted.Invoke(*iap, result);
        EXPECT_EQ(Data().GetEventBundlePurchaseData("eventoffer0") != nullptr, c.owedAfterPayment)
            << (c.succeeded ? "paid: owed while its reveal shows" : "failed: nothing owed");
        // Events of both rounds add up in this list, so the last one belongs to the current round.
        const auto sent = Events("event_bundle_shop_buy");
        const nlohmann::json last = nlohmann::json::parse(sent.back()["eventParam"].get<std::string>());
        EXPECT_EQ(last["price_type"], "iap");
        EXPECT_EQ(last["success"], c.succeeded ? 1 : 0);
    }
    // One reveal for two attempts: the cancelled payment opened none.
    ASSERT_EQ(_store.reveals.size(), 1u);
    _store.CloseReveal();
    EXPECT_EQ(Data().GetEventBundlePurchaseData("eventoffer0"), nullptr) << "given: nothing owed";
}

// Three levels of 30, 60 and 100 points with a set for each. The last set has a free product
// without rewards and a premium one of a kind that pass buttons do not show, so slots are also
// built from products without a picture.
constexpr const char* kPass = R"(, "_passSettings": {"_passLevelPoints": [30, 60, 100], "_productsSets": [
    {"_products": [{"_rewards": [{"_rewardType": "Resource", "_resourceType": "Money", "_amount": 300}]},
                   {"_rewards": [{"_rewardType": "Resource", "_resourceType": "Gold", "_amount": 5}], "_colorScheme": "Green"}]},
    {"_products": [{"_rewards": [{"_rewardType": "Resource", "_resourceType": "Wood", "_amount": 80}]},
                   {"_rewards": [{"_rewardType": "Chest", "_id": "gift"}]}]},
    {"_products": [{"_rewards": []}, {"_rewards": [{"_rewardType": "Pet", "_id": "cat"}]}]}]})";

// Opens nothing and returns no alert. The buttons keep the key of their last message, so the tests
// can read that instead.
struct NoAlerts final : ui::IAlertsService {
    ui::IAlert* ShowAlert(const ui::AlertOptions&) override { return nullptr; }
    void CloseAlert(ui::IAlert*) override {}
    void CloseAlert(const std::optional<std::string>&) override {}
};

TEST_F(GameEventPagesTest, PassSlotsAreReachedBelowTheLevelAndLockThePremiumUntilBought) {
    NoAlerts alerts;
    struct Case {
        int points;
        bool premium;
        std::vector<bool> reached;
        // Per slot: free and premium state; whether the premium shows its lock.
        std::vector<std::pair<SlotButtonState, SlotButtonState>> states;
        bool premiumLock;
    };
    const auto L = SlotButtonState::Locked;
    const auto A = SlotButtonState::Active;
    // A slot is reached when its index is below the level: 30 points complete the first step,
    // which gives level 1 and opens slot 0 alone. Its free button is then active, while the
    // premium one stays locked until the premium pass is bought.
    const Case cases[] = {
        {0, false, {false, false, false}, {{L, L}, {L, L}, {L, L}}, true},
        {30, false, {true, false, false}, {{A, L}, {L, L}, {L, L}}, true},
        {30, true, {true, false, false}, {{A, A}, {L, L}, {L, L}}, false},
    };
    for (const Case& c : cases) {
        GameEventsController& controller = Make(kPass);
        // Both values are set in each case because the save keeps those of the case before, and
        // they are set before the page is made, as the page builds its slots from them.
        controller.GetActiveEventPassData()->SetPassPoints(c.points);
        controller.GetActiveEventPassData()->SetIsPremiumPurchased(c.premium);
        GameObject* object = Instantiate(pages::SceneObject("ges-pass"));
        object->SetActive(true);
        auto* page = object->GetComponent<GameEventScreenPassPage>();
        page->Initialize(controller);
        const std::string name = std::to_string(c.points) + (c.premium ? " premium" : "");
        ASSERT_EQ(page->Slots().size(), 3u) << name;
        for (std::size_t i = 0; i < 3; ++i) {
            const GameEventScreenPassSlot* slot = page->Slots()[i];
            // The slots are numbered from 2, so the slot at index 0 shows 2.
            EXPECT_EQ(slot->Number(), static_cast<int>(i) + 2) << name;
            EXPECT_EQ(slot->IsReached(), c.reached[i]) << name << " slot " << i;
            EXPECT_EQ(slot->Buttons()[0]->State(), c.states[i].first) << name << " slot " << i;
            EXPECT_EQ(slot->Buttons()[1]->State(), c.states[i].second) << name << " slot " << i;
            EXPECT_FALSE(slot->Buttons()[0]->IsLockActive()) << name;
            // The lock picture is checked on locked premium buttons. It depends on the premium
            // pass: in the last case slots 1 and 2 are still locked, but by level, and show no
            // picture.
            if (slot->Buttons()[1]->State() == L) {
                EXPECT_EQ(slot->Buttons()[1]->IsLockActive(), c.premiumLock) << name;
            }
        }
        GameEventScreenPassSlotButton* premium = page->Slots()[0]->Buttons()[1].Get();
        GameEventScreenPassSlotButton* ahead = page->Slots()[1]->Buttons()[1].Get();
        premium->SetAlerts(&alerts);
        ahead->SetAlerts(&alerts);
        if (premium->State() == L) {
            premium->OnPressed();
            // The message names what is missing first. On a slot that is not reached it is the
            // missions, even though the premium pass is missing too; on a reached one it is the
            // pass.
            EXPECT_EQ(premium->LastMessageKey(),
                      c.reached[0] ? "buy_season_pass_first_key" : "complete_fp_missions_key")
                << name;
        }
        // Slot 1 is not reached in any of the cases, so its message is about missions whether or
        // not the premium pass was bought.
        ahead->OnPressed();
        EXPECT_EQ(ahead->LastMessageKey(), "complete_fp_missions_key") << name;
        GameObject::DestroyImmediate(object);
    }
}

// A button has room for one picture, so just the first reward counts: gold followed by a chest
// shows the gold. A kind without a picture, or no rewards at all, gives no cell.
TEST(GameEventPassCellTest, APassButtonShowsTheFirstRewardOfItsProduct) {
    struct Case {
        const char* rewards;
        std::optional<std::string> shown;
    };
    auto describe = [](const settings::PremiumPassEntryCell& cell) {
        if (cell.Resource().IsValid())
            return ser::NameOrNumber(cell.Resource().Type()) + " " + std::to_string(cell.Resource().Count());
        // Writes out all the id fields, so a reward put into the wrong field, or into two, changes
        // the text and fails the comparison.
        return "item " + cell.InventoryItem() + " outfit " + cell.WardrobeItem() + " bag " + cell.Backpack() +
               " chest " + cell.ChestID() + " skin " + cell.BuildingSkin();
    };
    const Case cases[] = {
        {R"([{"_rewardType": "Resource", "_resourceType": "Gold", "_amount": 5}, {"_rewardType": "Chest", "_id": "x"}])",
         "Gold 5"},
        {R"([{"_rewardType": "Item", "_id": "sword"}])", "item sword outfit  bag  chest  skin "},
        {R"([{"_rewardType": "Bag", "_id": "b"}])", "item  outfit  bag b chest  skin "},
        {R"([{"_rewardType": "Outfit", "_id": "o"}])", "item  outfit o bag  chest  skin "},
        {R"([{"_rewardType": "Chest", "_id": "c"}])", "item  outfit  bag  chest c skin "},
        {R"([{"_rewardType": "BuildingSkin", "_id": "s"}])", "item  outfit  bag  chest  skin s"},
        {R"([{"_rewardType": "Pet", "_id": "cat"}])", std::nullopt},
        {"[]", std::nullopt},
    };
    for (const Case& c : cases) {
        settings::GameEventPassProduct product;
        ser::FromJsonText(std::string(R"({"_rewards": )") + c.rewards + "}", product);
        const auto cell = GameEventScreenPassSlot::GetEntryCell(product);
        // Compares whether a cell exists before the contents, so a missing or unexpected cell is
        // reported here and the check below can skip it.
        EXPECT_EQ(cell.has_value(), c.shown.has_value()) << c.rewards;
        if (cell && c.shown) {
            EXPECT_EQ(describe(*cell), *c.shown) << c.rewards;
        }
    }
}
}  // namespace
}  // namespace wf::events
