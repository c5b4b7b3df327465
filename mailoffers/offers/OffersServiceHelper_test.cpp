/*
 * Checks what the set-up writes and asks for: journal entries for purchases, the conditions for a
 * sync, the user data document and the display data of an offer, and at the end the fixed offers
 * of the on-device test provider. The main fixture lays down a small game of two mission lists and
 * resets the services around each test. Results are read back from the save or from the service's
 * pending delay, so the purchase and first-load tests start the service over a scripted provider
 * but never wait for a sync.
 */
#include "mailoffers/offers/OffersServiceHelper.h"

#include <gtest/gtest.h>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "mailoffers/offers/OffersTestSupport.h"
#include "mailoffers/offers/TestOffersProvider.h"
#include "missions/IslandMissionLink.h"
#include "missions/IslandMissionsSet.h"
#include "missions/Mission.h"
#include "missions/MissionsTestSupport.h"
#include "screens/backpacks/BackpackProduct.h"
#include "storage/save/PurchasesJournal.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"
#include "storage/service/StorageService.h"
#include "store/remoteoffers/RemoteOffersManager.h"

namespace wf::mailoffers {
namespace {

using wf::testing::Finish;

// A reward that adds 10 gold to the journal entry.
struct GoldReward final : screens::IProduct {
    int Amount() const override { return 10; }
    void Give(Transform*, const std::string&, bool) override {}
    // The journalled amount is its own literal and does not read Amount(), so changing one leaves
    // the other as it is.
    void AddToPurchasesJournal(storage::PurchaseJournalProductData& data) const override {
        data.AddResource(settings::ResourceType::Gold, 10);
    }
};

class OffersSetUpTest : public missions::testing::MissionsTest {
protected:
    // Reads minMission at each call, so a test can change the member and write the file again. The
    // list lengths matter to the progress numbers: a finished Level of three missions would give
    // 4, a finished Hub of two gives 3.
    nlohmann::json Settings() const override {
        return {{"_missionSettings",
                 {{"_missions",
                   {{{"_levelName", "Level"}, {"_missions", {"L1", "L2", "L3"}}},
                    {{"_levelName", "Hub"}, {"_missions", {"H1", "H2"}}}}}}},
                {"_remoteOffersSettings", {{"_minMissionNumber", minMission}}}};
    }
    void SetUp() override {
        MissionsTest::SetUp();
        storage::StorageService::ResetForTests();
        Application::SetPersistentDataPath(_data.Path());
        OffersService::ResetForTests();
        // Clears the process-wide flag of the first sync, which the helper itself only ever sets.
        // Without this, a test that runs after the first-load test would find the one sync already
        // used up.
        OffersServiceHelper::ResetForTests();
        // Only the Level missions are written out; for H1 and H2 the tests need no more than their
        // ids in the settings.
        for (const char* id : {"L1", "L2", "L3"}) WriteActionMission("Level", id);
        // Makes Level the list that LoadMissionsForCurrentLevel works on.
        storage::testing::Locations(*Save()).SetCurrentLocation("Level");
    }
    void TearDown() override {
        // The services go before the base fixture takes down the engine they were used with.
        OffersService::ResetForTests();
        storage::StorageService::ResetForTests();
        MissionsTest::TearDown();
    }
    void StartOffers() {
        OffersServiceConfig config;
        // One provider is enough to keep the service on; with an empty list it would disable
        // itself and no sync delay could be observed.
        config.Providers = {std::make_shared<testing::ScriptedProvider>()};
        auto configure = OffersService::Instance().ConfigureAsync(config, {});
        ASSERT_TRUE(Finish(configure));
        auto run = OffersService::Instance().RunAsync(nullptr, {});
        ASSERT_TRUE(Finish(run));
    }
    void PassIntro() { storage::testing::Home(*Save()).SetIntroWasPassed(true); }

    // At 0 the minimum lets through mission number 1 and above; a test raises it to close the
    // gate.
    int minMission = 0;
};

TEST_F(OffersSetUpTest, APurchaseOfARemoteOfferIsJournalledAndAsksForASyncInThreeSeconds) {
    StartOffers();
    GoldReward reward;
    OffersServiceHelper::AddPurchase("offer12", &reward);
    const storage::PurchaseJournalProductData* entry =
        storage::testing::Core(*Save()).PurchasesJournal().FindProductData("offer12");
    ASSERT_NE(entry, nullptr);
    // The provider holds no offers here, and the user data test gets true for the same id without
    // a reward, so the flag follows from the product id and not from the service's offers or the
    // reward.
    EXPECT_TRUE(entry->IsRemoteOffer());
    EXPECT_EQ(entry->Count(), 1);
    EXPECT_TRUE(entry->LastPurchaseDate().has_value());
    EXPECT_EQ(entry->Resources().at(settings::ResourceType::Gold), 10);
    // The service keeps the delay in milliseconds: 3 s is read back as 3000. No tick has run since
    // the purchase, so the request is still pending.
    EXPECT_EQ(OffersService::Instance().SyncOffersDelay(), 3000);

    OffersServiceHelper::AddPurchase("noads");
    EXPECT_FALSE(
        storage::testing::Core(*Save()).PurchasesJournal().FindProductData("noads")->IsRemoteOffer());
}

TEST_F(OffersSetUpTest, OffersSyncOnlyAfterTheIntroWithACurrentMissionFromTheMinimumNumber) {
    EXPECT_FALSE(OffersServiceHelper::CanSync()) << "no intro, no mission";
    _manager->LoadMissionsForCurrentLevel();
    ASSERT_NE(_manager->CurrentMission(), nullptr);
    EXPECT_FALSE(OffersServiceHelper::CanSync()) << "the intro is not passed";
    PassIntro();
    // The conditions are met one after the other, which shows that each earlier refusal had its
    // own cause. Here the intro is passed, a mission is current and its number 1 is at least the
    // minimum 0.
    EXPECT_TRUE(OffersServiceHelper::CanSync());
    minMission = 2;
    // The file is written before the cached settings are dropped, so that the next access loads
    // the minimum 2. With the cache left in place, CanSync would still compare against 0.
    wf::testing::WriteFile(_resources / "GameSettings.json", Settings().dump());
    app::NimboGameSettings<>::ResetForTests();
    EXPECT_FALSE(OffersServiceHelper::CanSync()) << "the main island stands at mission 1 of at least 2";
}

TEST_F(OffersSetUpTest, TheUserDataNamesProgressCurrenciesByNameAndTheJournal) {
    EXPECT_FALSE(UserDataProvider::CreateData("x")) << "no current mission";
    // One of three Level missions is completed, so the first open one is number 2. Both Hub
    // missions are completed, so its number becomes 2 + 1 = 3.
    storage::testing::Missions(*Save()).SetMissionCompleted("L1");
    storage::testing::Missions(*Save()).SetMissionCompleted("H1");
    storage::testing::Missions(*Save()).SetMissionCompleted("H2");
    // Goes into the storage that SetResource reads. The other currencies stay at 0 and are
    // therefore left out of the player's resources.
    storage::testing::Storage(*Save()).AddResource("PlayerStorage", settings::ResourceType::Money, 25, "test",
                                                   true);
    // Creates the entry and sets the bare count without a purchase, so there is no purchase date
    // and LastDate is written as 0.
    storage::testing::Core(*Save()).PurchasesJournal().GetProductData("offer12").ForceSetCount(3);
    _manager->LoadMissionsForCurrentLevel();
    std::optional<UserDataProvider::GameDataModel> model =
        UserDataProvider::CreateData("CorvGamesOffersProvider");
    ASSERT_TRUE(model);
    std::optional<nlohmann::ordered_json> data = model->ToJson();
    // Compares the whole object, so an Id or LevelName written for a progress member would fail
    // here too.
    EXPECT_EQ((*data)["Mission"], nlohmann::ordered_json({{"Number", 2}}));
    EXPECT_EQ((*data)["MissionInHub"], nlohmann::ordered_json({{"Number", 3}})) << "all done: count + 1";
    EXPECT_EQ((*data)["CurrentMission"]["Number"], _manager->CurrentMission()->LevelNumber());
    EXPECT_EQ((*data)["CurrentMission"]["LevelName"], "Level");
    EXPECT_EQ((*data)["Player"]["Resources"], nlohmann::ordered_json({{"Money", 25}}));
    EXPECT_EQ((*data)["Purchases"]["Products"]["offer12"],
              nlohmann::ordered_json({{"LastDate", 0}, {"Count", 3}, {"IsRemoteOffer", true}}));
    // The whole document: its members in order, the two progress members with their number only, and no
    // purchase availability of the current mission without the island's missions set to ask.
    std::vector<std::string> members;
    // An ordered_json iterates in the order of insertion, so this checks the order in which the
    // document is written. A plain json object would sort its keys and put CurrentMission first.
    for (const auto& [key, value] : data->items()) members.push_back(key);
    EXPECT_EQ(members,
              (std::vector<std::string>{"Mission", "MissionInHub", "CurrentMission", "Player", "Purchases"}));
    // The two members are the Number and LevelName checked above; the size catches a further one
    // under a name not tested below.
    EXPECT_EQ((*data)["CurrentMission"].size(), 2u) << (*data)["CurrentMission"].dump();
    EXPECT_FALSE((*data)["CurrentMission"].contains("IsAvailable"));
    EXPECT_FALSE((*data)["CurrentMission"].contains("Id"));
}

// The current mission's purchase availability comes from the island's link to its site: a site in view
// is available; a site out of view is not, and it then asks for a sync once it shows (a remote-offers
// trigger on it); a mission without a link says nothing.
TEST_F(OffersSetUpTest, TheCurrentMissionsSiteTellsWhetherItsPurchaseIsAvailable) {
    _manager->LoadMissionsForCurrentLevel();
    const missions::Mission* mission = _manager->CurrentMission();
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(UserDataProvider::GetMissionTargetAvailability(*mission), std::nullopt) << "no missions set";
    auto* set = GameObject::Create("IslandMissionsSet")->AddComponent<missions::IslandMissionsSet>();
    // The link is given no mission id except through the name of its object.
    auto* link = GameObject::Create(mission->Id())->AddComponent<missions::IslandMissionLink>();
    set->MissionLinks() = {Ref<missions::IslandMissionLink>(link)};
    EXPECT_EQ(UserDataProvider::GetMissionTargetAvailability(*mission), std::nullopt) << "no site";
    GameObject* site = GameObject::Create("Site");
    site->AddComponent<economy::LimitedResourceReceiver>();
    link->InteractableObjects().emplace_back(site);
    EXPECT_EQ(UserDataProvider::GetMissionTargetAvailability(*mission), true);
    // An available site must be left alone; the trigger is added only when the answer is false.
    EXPECT_EQ(site->GetComponent<store::RemoteOffersTrigger>(), nullptr);
    site->SetActive(false);
    // Asking is not a pure read: when the site is inactive, this call also puts the trigger on it,
    // which the next expectation finds.
    EXPECT_EQ(UserDataProvider::GetMissionTargetAvailability(*mission), false);
    EXPECT_NE(site->GetComponent<store::RemoteOffersTrigger>(), nullptr)
        << "it asks for a sync once it shows";
    std::optional<nlohmann::ordered_json> data = UserDataProvider::CreateData("x")->ToJson();
    // In the document the member is called IsAvailable, while the model's field is
    // IsMissionPurchaseAvailable.
    EXPECT_EQ((*data)["CurrentMission"]["IsAvailable"], false);
}

TEST_F(OffersSetUpTest, WithoutCurrenciesThePlayerResourcesAreNull) {
    _manager->LoadMissionsForCurrentLevel();
    auto data = UserDataProvider::CreateData("x");
    ASSERT_TRUE(data);
    // Only amounts above 0 are added, so the optional map is never created and reads as null, not
    // as an empty object.
    EXPECT_TRUE(data->ToJson()["Player"]["Resources"].is_null());
}

TEST_F(OffersSetUpTest, TheFirstMissionsLoadAfterTheIntroAsksForOneSync) {
    StartOffers();
    OffersServiceHelper::OnMissionsLoaded();
    // A delay of -1 means that no sync is asked for. The refused call must not use up the one-time
    // request, or the second call below would ask for nothing.
    EXPECT_EQ(OffersService::Instance().SyncOffersDelay(), -1) << "no sync may run yet";
    PassIntro();
    _manager->LoadMissionsForCurrentLevel();
    OffersServiceHelper::OnMissionsLoaded();
    // 0 is a real request without a delay, as opposed to -1 above.
    EXPECT_EQ(OffersService::Instance().SyncOffersDelay(), 0) << "one sync asked for";
}

TEST(OfferDisplayData, MembersInAnyCaseAndTheColourByNumberOrName) {
    auto data = RemoteOfferData::FromJson(nlohmann::json{{"openonreceive", false}, {"COLOR", 3}});
    ASSERT_TRUE(data);
    // The default is true, so false proves that the lower-case member was found.
    EXPECT_FALSE(data->OpenOnReceive);
    EXPECT_STREQ(ColorName(data->Color), "Orange");
    EXPECT_EQ(RemoteOfferData::FromJson(nlohmann::json{{"Color", "jade"}})->Color, 6);
    EXPECT_FALSE(RemoteOfferData::FromJson(std::nullopt));
    // Absent data is a normal case and gives none, while a colour number outside the known ones is
    // an error and throws.
    EXPECT_THROW(RemoteOfferData::FromJson(nlohmann::json{{"Color", 42}}), std::invalid_argument);
}

class TestOffersProviderTest : public testing::OffersTest {};

TEST_F(TestOffersProviderTest, FourFixedOffersThatStayUnchangedBetweenSyncs) {
    CorvGamesOffersProviderConfig config;
    // Returns the id unchanged, so the offers need no table of store products.
    config.IapProductIdResolver = [](const std::string& id) { return id; };
    auto provider = std::make_shared<TestOffersProvider>(config);
    Start({provider});
    auto offers = OffersService::Instance().Offers();
    ASSERT_EQ(offers->Count(), 4u);
    std::vector<std::string> ids;
    for (const OfferPtr& offer : *offers) {
        ids.push_back(offer->Id());
        // DiscountValue belongs to the publisher's offer type, so the cast also proves which type
        // the provider builds.
        auto* publisher = dynamic_cast<CorvGamesOffer*>(offer.get());
        ASSERT_NE(publisher, nullptr);
        EXPECT_EQ(publisher->DiscountValue, "-100%");
        EXPECT_TRUE(offer->IsAvailable());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"offer-id-50", "offer-id-51", "offer-id-52", "offer-id-53"}));
    auto sync = OffersService::Instance().SyncOffersAsync({});
    ASSERT_TRUE(Finish(sync));
    EXPECT_FALSE(sync.Result()->HasChanges());
    // Unchanged offers are listed in the result too: four items and still no changes.
    EXPECT_EQ(sync.Result()->Items().size(), 4u);
    OffersService::Instance().ResetLocalState();
    EXPECT_EQ(OffersService::Instance().Offers()->Count(), 0u);
}

}  // namespace
}  // namespace wf::mailoffers
