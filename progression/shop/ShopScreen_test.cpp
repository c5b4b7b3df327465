// The sell shop's faults worth guarding: a sale pays only for what really left the bag, and the screen
// closes even when no ads service is there to report the out interstitial.
#include "progression/shop/ShopScreen.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "screens/itemops/ItemOpsTestSupport.h"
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

}  // namespace
}  // namespace wf::progression
