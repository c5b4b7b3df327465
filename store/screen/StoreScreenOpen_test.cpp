#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/save/NimboGameSaveData.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "services/localization/LocalizationService.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "store/purchase/IapSubscriptions.h"
#include "store/screen/StorePopups.h"
#include "store/screen/StoreScreen.h"
#include "store/screen/StoreTestSupport.h"
#include "store/vip/VipScreens.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::store {
namespace {

using nlohmann::json;

// The sample content's store screen over a save and the built-in settings, opened from the HUD.
class StoreScreenOpenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        save.Install(data.Path());
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        ServeBundledScreens();
        // The cards read their products' names.
        testing::UseEnglishTexts({{"iap_coins1_key", "Coins"}});
        platform::CorvKit::SetPremium(false);
        IapServiceHelper::CancelSubscription(nullptr);
    }
    void TearDown() override {
        if (StoreScreen* screen = ui::UIScreenLayout::FindScreen<StoreScreen>()) screen->Close(false);
        RunUntil([] { return ui::UIScreenLayout::FindScreen<StoreScreen>() == nullptr; }, 120);
        platform::CorvKit::SetPremium(false);
        services::LocalizationService::ResetForTests();
        settings::GameSettings::DestroyInstance();
        save.Uninstall();
        ScreenFixture::TearDown();
    }
    StoreScreen* Open() {
        result.reset();
        StoreScreen::Show(StoreScreenParameters{std::nullopt, "hud", services::ActionInitiator::User},
                          [this](StoreScreenResult answer) { result = answer; });
        StoreScreen* screen = nullptr;
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<StoreScreen>()) != nullptr; });
        return screen;
    }
    static bool Interactable(const StoreScreen& screen) {
        return screen.RootContent() && screen.RootContent()->Interactable();
    }
    // The analytics events the kit recorded since the file was last removed, as {name, params}.
    static std::vector<std::pair<std::string, json>> TrackedEvents() {
        std::vector<std::pair<std::string, json>> events;
        const auto path = platform::CorvKit::AnalyticsFilePath();
        if (!std::filesystem::exists(path)) return events;
        std::istringstream in(wf::testing::ReadFile(path));
        for (std::string line; std::getline(in, line);) {
            const json call = json::parse(line, nullptr, false);
            if (call.is_object() && call.value("call", "") == "trackEvent")
                events.emplace_back(call.value("name", ""), call.value("params", json::object()));
        }
        return events;
    }

    session::testing::TestSave save;
    wf::testing::TempDir data;
    std::optional<StoreScreenResult> result;
};

// Where the tab bar and the sections' scroll viewports sit in an opened store.
struct StorePlacement {
    float tabsY = 0;
    std::vector<float> viewportBottoms;
};

// With a banner ad showing (a player who is not premium), the tab bar sits 150 units higher and every
// section's scroll viewport 200 units higher than without one. While the store fades in (0.2 s) the back
// button is swallowed; once it is shown the back button closes it, nothing bought.
TEST_F(StoreScreenOpenTest, TheStoreMakesRoomForTheBannerAndSwallowsTheBackButtonWhileItFadesIn) {
    StorePlacement placed[2];
    for (bool banner : {false, true}) {
        SCOPED_TRACE(banner ? "banner" : "no banner");
        platform::CorvKit::SetPremium(!banner);
        ASSERT_EQ(AdsBanner::IsActive(), banner);
        StoreScreen* screen = Open();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->TabsRoot(), nullptr);
        ASSERT_NE(screen->SectionsController(), nullptr);
        StorePlacement& placement = placed[banner ? 1 : 0];
        placement.tabsY = screen->TabsRoot()->AnchoredPosition().y;
        for (StoreSectionBase* section : screen->SectionsController()->Sections())
            if (section && section->Scroll() && section->Scroll()->Viewport())
                placement.viewportBottoms.push_back(section->Scroll()->Viewport()->OffsetMin().y);
        ASSERT_FALSE(placement.viewportBottoms.empty());

        // The fade-in the store plays when it shows (the scene's load may outlast it in a test's real time,
        // so it is played again from its start).
        ASSERT_TRUE(RunUntil([&] { return Interactable(*screen); }));
        screen->ShowStoreScreen();
        ASSERT_FALSE(Interactable(*screen));
        backButton->PropagateBackButtonPressed();
        EXPECT_FALSE(screen->IsClosing()) << "swallowed during the fade-in";
        EXPECT_FALSE(result.has_value());
        ASSERT_TRUE(RunUntil([&] { return Interactable(*screen); }));
        backButton->PropagateBackButtonPressed();
        ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
        EXPECT_FALSE(result->PlayerPurchased);
        ASSERT_TRUE(RunUntil([] { return ui::UIScreenLayout::FindScreen<StoreScreen>() == nullptr; }));
    }
    EXPECT_FLOAT_EQ(placed[1].tabsY - placed[0].tabsY, StoreScreen::kBannerTabsRaise);
    EXPECT_FLOAT_EQ(StoreScreen::kBannerTabsRaise, 150.0f);
    ASSERT_EQ(placed[0].viewportBottoms.size(), placed[1].viewportBottoms.size());
    for (std::size_t i = 0; i < placed[0].viewportBottoms.size(); ++i)
        EXPECT_FLOAT_EQ(placed[1].viewportBottoms[i] - placed[0].viewportBottoms[i], 200.0f)
            << "section " << i;
}

// Opening the store reports "shop", then the store-open offer event with no offer id and the source.
TEST_F(StoreScreenOpenTest, OpeningTheStoreReportsTheShopThenTheStoreOpenOfferEvent) {
    std::filesystem::remove(platform::CorvKit::AnalyticsFilePath());
    ASSERT_NE(Open(), nullptr);
    std::vector<std::string> names;
    json offer;
    for (const auto& [name, params] : TrackedEvents()) {
        if (name != "shop" && name != "iap_offer_old") continue;
        names.push_back(name);
        if (name == "iap_offer_old") offer = params;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"shop", "iap_offer_old"}));
    EXPECT_EQ(offer.value("eventParam", ""), "iap_store_open");
    const json details = offer.contains("eventParam2") && offer["eventParam2"].is_string()
                             ? json::parse(offer["eventParam2"].get<std::string>(), nullptr, false)
                             : offer.value("eventParam2", json());
    EXPECT_EQ(details.value("offerId", "?"), "");
    EXPECT_EQ(details.value("source", ""), "hud");
}

// VIP bought in the VIP store opened from the special section closes the store, telling the player
// bought something; the VIP store closed without a purchase leaves the store open.
TEST_F(StoreScreenOpenTest, VipBoughtFromTheSpecialSectionClosesTheStoreAsPurchased) {
    StoreScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Interactable(*screen); }));
    auto* special =
        dynamic_cast<StoreSpecialSection*>(screen->SectionsController()->Section(StoreSectionType::Special));
    ASSERT_NE(special, nullptr);
    auto closeVipStore = [&](bool purchased) {
        special->OpenVipStore();
        VipStoreScreen* vip = nullptr;
        ASSERT_TRUE(
            RunUntil([&] { return (vip = ui::UIScreenLayout::FindScreen<VipStoreScreen>()) != nullptr; }));
        vip->Close(VipStoreResult{purchased});
        ASSERT_TRUE(RunUntil([] { return ui::UIScreenLayout::FindScreen<VipStoreScreen>() == nullptr; }));
    };
    closeVipStore(false);
    EXPECT_FALSE(screen->IsClosing());
    EXPECT_FALSE(result.has_value());
    closeVipStore(true);
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->PlayerPurchased);
}

// A purchase on the tickets screen grants the card's tickets under the screen's own placement and closes
// the screen (whose opener only waits for the close).
TEST_F(StoreScreenOpenTest, ABuyOnTheTicketsScreenGrantsUnderItsPlacementAndClosesIt) {
    std::optional<StoreTicketsResult> closed;
    StoreTicketsScreen::Show(StoreTicketsParameters{"hud", services::ActionInitiator::User},
                             [&](StoreTicketsResult answer) { closed = answer; });
    StoreTicketsScreen* screen = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<StoreTicketsScreen>()) != nullptr; }));
    ASSERT_TRUE(RunUntil([&] { return screen->Interactable(); }));
    ASSERT_FALSE(screen->Cards().empty());
    StoreScreenProduct* card = screen->Cards().front();
    ASSERT_NE(card->IapButton(), nullptr);
    const auto& tickets = settings::GameSettings::Instance()->IAPStoreSettings().Tickets();
    const int amount = tickets.front().GetReward(nullptr).Amount;
    std::vector<std::pair<std::int32_t, std::string>> grants;
    EventConnection currencies = storage::SaveGroup<app::NimboGameSaveData>(*save.Save())
                                     .CurrencyChanged.Connect([&](int, std::int32_t, std::int32_t delta,
                                                                  const std::string& placement) {
                                         grants.emplace_back(delta, placement);
                                     });
    RunUntil([] { return false; }, 30);
    ASSERT_FALSE(closed.has_value());
    PurchaseProductResult bought;
    bought.ResultCode = PurchaseProductResultCode::Ok;
    bought.ProductId = card->ProductId();
    card->IapButton()->PurchaseCompleted.Invoke(*card->IapButton(), bought);
    ASSERT_TRUE(RunUntil([&] { return closed.has_value(); })) << "the purchase closes the screen";
    EXPECT_EQ(grants, (std::vector<std::pair<std::int32_t, std::string>>{{amount, "IAPStoreTicketsScreen"}}));
}

// A daily card short of gems with the store open takes the player to the bank's gems; short of what the
// bank does not sell, the store stays where it is.
TEST_F(StoreScreenOpenTest, ADailyCardShortOfGemsTakesTheOpenStoreToTheBank) {
    StoreScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Interactable(*screen); }));
    StoreSectionsController* sections = screen->SectionsController();
    auto* card = GameObject::Create("DailyCard")->AddComponent<StoreScreenDailyProduct>();
    struct Case {
        settings::ResourceType missing;
        StoreSectionType shown;
    } cases[] = {{settings::ResourceType::Wood, StoreSectionType::Packs},
                 {settings::ResourceType::Gold, StoreSectionType::Bank}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.missing));
        sections->SwitchSectionTo(StoreSectionType::Packs, {}, false);
        ASSERT_EQ(sections->ActiveSection()->SectionType(), StoreSectionType::Packs);
        card->OnNotEnough(c.missing, 10);
        ASSERT_NE(sections->ActiveSection(), nullptr);
        EXPECT_EQ(sections->ActiveSection()->SectionType(), c.shown);
    }
}

// While the designer data lets no-ads block the store's tickets and no-ads is still for sale, the bank
// shows no tickets group; without the block it does.
TEST_F(StoreScreenOpenTest, TheBanksTicketsGroupHidesWhileNoAdsForSaleBlocksIt) {
    settings::GameSettings* settings = settings::GameSettings::Instance();
    for (bool block : {true, false}) {
        SCOPED_TRACE(block ? "blocked" : "not blocked");
        settings->ApplyJsonOverlay(std::string(R"({"_iapSettings": {"_isNoAdsBlockStoreTickets": )") +
                                       (block ? "true" : "false") +
                                       R"(, "_isNoAdsAvailable": true, "_storeNoAdsAvailable": true}})",
                                   [](const ser::SerializationError&) {});
        ASSERT_TRUE(StoreSectionBase::IsNoAdsAvailable(*settings));
        StoreScreen* screen = Open();
        ASSERT_NE(screen, nullptr);
        auto* bank =
            dynamic_cast<StoreBankSection*>(screen->SectionsController()->Section(StoreSectionType::Bank));
        ASSERT_NE(bank, nullptr);
        StoreBankSectionProductsGroup* tickets = bank->Group(StoreBankSectionProductsType::Tickets);
        ASSERT_NE(tickets, nullptr);
        ASSERT_NE(tickets->Root(), nullptr);
        EXPECT_EQ(tickets->Root()->GetGameObject().ActiveSelf(), !block);
        screen->Close(false);
        ASSERT_TRUE(RunUntil([] { return ui::UIScreenLayout::FindScreen<StoreScreen>() == nullptr; }));
    }
}

}  // namespace
}  // namespace wf::store
