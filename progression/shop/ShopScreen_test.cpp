// The sell shop's faults worth guarding: a sale pays only for what really left the bag, and the screen
// closes even when no ads service is there to report the out interstitial; and, on the sample content's
// scenes, selling everything through the confirmation and the out interstitial.
#include "progression/shop/ShopScreen.h"

#include <gtest/gtest.h>

#include "app/host/ServiceFluentDescriptor.h"
#include "engine/scene/GameObject.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "services/ads/AdsService.h"
#include "services/ads/testing/PendingInterstitialAds.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::progression {
namespace {

using settings::ResourceType;

class ShopScreenTest : public screens::testing::ItemOpsTest {
protected:
    void SetUp() override {
        ItemOpsTest::SetUp();
        const nlohmann::json scene = ui::screentesting::ScreenScene("ShopScreen", "ShopScreen");
        SceneManager::SetSceneSource([scene](const std::string& name) -> std::optional<nlohmann::json> {
            if (name == "ShopScreen") return scene;
            return std::nullopt;
        });
        SetLimit(100);
    }
    void TearDown() override {
        if (_row) Object::DestroyImmediate(_row);
        ItemOpsTest::TearDown();
    }
    ShopElement* Row(int offered, float rate) {
        _row = GameObject::Create("row");
        auto* row = _row->AddComponent<ShopElement>();
        row->Initialize(ShopElementType::ResourceShop, ResourceType::Wood, offered, ResourceType::Money, rate,
                        false);
        return row;
    }
    GameObject* _row = nullptr;
};

// The row offered 40 wood at 3 Money each, but 10 of them were spent elsewhere while the screen stood
// open: the sale takes the 30 left and pays 90, not 120.
TEST_F(ShopScreenTest, ASalePaysOnlyForWhatLeftTheBag) {
    SetHeld(ResourceType::Wood, 30);
    SetHeld(ResourceType::Money, 0);
    ShopElement* row = Row(40, 3);
    int paid = -1;
    EventConnection sold = row->Sold.Connect([&](ShopElement&, int removed, int money) {
        EXPECT_EQ(removed, 30);
        paid = money;
    });
    row->Sell();
    EXPECT_EQ(paid, 90);
    EXPECT_EQ(Held(ResourceType::Wood), 0);
    EXPECT_EQ(Held(ResourceType::Money), 90);
    EXPECT_TRUE(row->IsSold());
    row->Sell();
    EXPECT_EQ(Held(ResourceType::Money), 90) << "a sold row sells nothing more";
}

// No ads service is registered: the close does not wait for an interstitial report that never comes.
TEST_F(ShopScreenTest, ClosingWithoutAnAdsServiceClosesAtOnce) {
    ShopScreen* screen = Open<ShopScreen>(ShopScreenParameters{});
    ASSERT_NE(screen, nullptr);
    Frames(30);
    screen->Close();
    screen->Close();
    EXPECT_TRUE(RunUntilClosed<ShopScreen>());
}

// Wood sells 10 for 30 Money; 47 carried make one row of 40.
class SampleShopScreenTest : public screens::testing::ItemOpsTest {
protected:
    void SetUp() override {
        ItemOpsTest::SetUp();
        UseSettingsAndScreens(
            R"({"_shopSettings": {"_resourceExchanges": [{"_type": "Wood", "_count": 10, "_price": 30}]}})");
        app::CreateService(host->ServiceContainer(), ads)
            .ExclusivelyBindTo<services::IAdsService>()
            .AsSingleton();
        // The ads door may still hold an earlier test's answer.
        services::AdsService::ResetForTests();
        SetLimit(100);
        SetHeld(ResourceType::Wood, 47);
        SetHeld(ResourceType::Money, 0);
    }
    void TearDown() override {
        ConfirmExchangeScreen::DontShowConfirmPopup = false;
        services::AdsService::ResetForTests();
        ItemOpsTest::TearDown();
    }
    std::shared_ptr<services::testing::PendingInterstitialAds> ads =
        std::make_shared<services::testing::PendingInterstitialAds>();
};

TEST_F(SampleShopScreenTest, SellingAllAsksFirstUnlessToldNotToThenClosesHalfASecondLaterThroughTheAd) {
    for (const bool dontAsk : {false, true}) {
        SCOPED_TRACE(dontAsk ? "told not to ask" : "asks");
        ConfirmExchangeScreen::DontShowConfirmPopup = dontAsk;
        SetHeld(ResourceType::Wood, 47);
        SetHeld(ResourceType::Money, 0);
        ShopScreen* screen = Open<ShopScreen>(ShopScreenParameters{});
        ASSERT_NE(screen, nullptr);
        Frames(30);
        ASSERT_EQ(screen->Elements().size(), 1u);

        screen->OnSellAllClicked();
        if (!dontAsk) {
            Frames(30);
            ConfirmExchangeScreen* confirm = ui::UIScreenLayout::FindScreen<ConfirmExchangeScreen>();
            ASSERT_NE(confirm, nullptr);
            EXPECT_EQ(Held(ResourceType::Wood), 47) << "nothing is sold before the answer";
            confirm->Answer(true);
        } else {
            EXPECT_EQ(ui::UIScreenLayout::FindScreen<ConfirmExchangeScreen>(), nullptr);
        }
        Frames(20);
        EXPECT_EQ(Held(ResourceType::Wood), 7);
        EXPECT_EQ(Held(ResourceType::Money), 120);

        // The close waits half a second after the last sale, then for the out interstitial.
        EXPECT_TRUE(ads->requests.empty());
        Frames(30);
        ASSERT_EQ(ads->requests.size(), 1u);
        EXPECT_EQ(ads->requests[0].first, "ad_interstitial_shop_screen_out");
        EXPECT_NE(ui::UIScreenLayout::FindScreen<ShopScreen>(), nullptr);
        ads->Finish();
        EXPECT_TRUE(RunUntilClosed<ShopScreen>());
    }
}

}  // namespace
}  // namespace wf::progression
