// The gem exchange's row: each tap pays the rate's price for exactly one unit of the target, under the
// gem exchange's placement; a tap the bag cannot pay only shows the not-enough message.
#include "progression/exchange/ExchangeScreens.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "screens/itemops/ItemOpsTestSupport.h"

namespace wf::progression {
namespace {

using settings::ResourceType;

class ExchangeRowTest : public screens::testing::ItemOpsTest {
protected:
    void TearDown() override {
        if (_object) Object::DestroyImmediate(_object);
        ItemOpsTest::TearDown();
    }
    GameObject* _object = nullptr;
    screens::testing::RecordingAlerts alerts;
};

TEST_F(ExchangeRowTest, EachTapBuysOneUnitUntilTheBagCannotPay) {
    SetLimit(100);
    SetHeld(ResourceType::Crystal, 12);
    SetHeld(ResourceType::Ruby, 0);
    _object = GameObject::Create("row");
    auto* button = _object->AddComponent<ui::ResourceButtonModule>();
    auto* row = _object->AddComponent<ExchangeElement>();
    row->SetButton(button);
    row->SetAlertsService(&alerts);
    row->InitializeRate(ResourceType::Crystal, ResourceType::Ruby, 5);
    std::vector<Movement>& movements = Movements();

    button->OnClick();
    EXPECT_EQ(Held(ResourceType::Crystal), 7);
    EXPECT_EQ(Held(ResourceType::Ruby), 1);
    button->OnClick();
    EXPECT_EQ(Held(ResourceType::Crystal), 2);
    EXPECT_EQ(Held(ResourceType::Ruby), 2);
    EXPECT_TRUE(alerts.keys.empty());
    button->OnClick();
    EXPECT_EQ(Held(ResourceType::Crystal), 2) << "a tap that cannot be paid changes nothing";
    EXPECT_EQ(Held(ResourceType::Ruby), 2);
    EXPECT_EQ(alerts.keys, (std::vector<std::string>{"not_enough_resources_key"}));
    EXPECT_EQ(movements, (std::vector<Movement>{{ResourceType::Crystal, -5, "gems_exchange_screen"},
                                                {ResourceType::Ruby, 1, "gems_exchange_screen"},
                                                {ResourceType::Crystal, -5, "gems_exchange_screen"},
                                                {ResourceType::Ruby, 1, "gems_exchange_screen"}}));
}

}  // namespace
}  // namespace wf::progression
