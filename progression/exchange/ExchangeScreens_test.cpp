// The gem exchange's row: each tap pays the rate's price for exactly one unit of the target, under the
// gem exchange's placement; a tap the bag cannot pay only shows the not-enough message. On the sample
// content's scene, the screen's gem preview follows the bag, except for moves between the player's own
// containers.
#include "progression/exchange/ExchangeScreens.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::progression {
namespace {

using settings::ResourceType;

class ExchangeRowTest : public screens::testing::ItemOpsTest {
protected:
    // The row goes before the base teardown, so it never outlives the setup that ItemOpsTest made
    // for it. The pointer is still null if a test stops before creating the object.
    void TearDown() override {
        if (_object) Object::DestroyImmediate(_object);
        ItemOpsTest::TearDown();
    }
    GameObject* _object = nullptr;
    // The row gets only a pointer to this recorder, so it is a fixture member: it lives on until
    // after TearDown has destroyed the row.
    screens::testing::RecordingAlerts alerts;
};

// With a price of 5, the bag goes from 12 Crystal to 7 and then to 2. The third tap finds 2, less
// than 5, and must leave both counts alone.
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
    // A paid tap records its price first and then the bought unit. Two paid taps give four
    // entries, and the refused third tap adds none.
    EXPECT_EQ(movements, (std::vector<Movement>{{ResourceType::Crystal, -5, "gems_exchange_screen"},
                                                {ResourceType::Ruby, 1, "gems_exchange_screen"},
                                                {ResourceType::Crystal, -5, "gems_exchange_screen"},
                                                {ResourceType::Ruby, 1, "gems_exchange_screen"}}));
}

class SampleExchangeScreenTest : public screens::testing::ItemOpsTest {
protected:
    void SetUp() override {
        ItemOpsTest::SetUp();
        UseSettingsAndScreens(R"({"_shopSettings": {"_gemsExchanges": [
            {"_typeFrom": "Crystal", "_typeTo": "Ruby", "_price": 5}]}})");
        SetLimit(100);
    }
    // A missing cell gives a readable text instead of an empty one, so a failed comparison shows
    // that the cell itself was absent.
    static std::string CrystalPreview(ExchangeScreen& screen) {
        for (const Ref<ChangePreviewElement>& cell : screen.PreviewElements())
            if (cell && cell->Type() == ResourceType::Crystal) return cell->ValueText();
        return "(no crystal cell)";
    }
};

TEST_F(SampleExchangeScreenTest, ThePreviewFollowsTheBagButNotMovesBetweenThePlayersOwnContainers) {
    SetHeld(ResourceType::Crystal, 12);
    ExchangeScreen* screen = Open<ExchangeScreen>(ExchangeScreenParameters{});
    // This check has to stop the test, because the lines below dereference the screen.
    ASSERT_NE(screen, nullptr);
    Frames(30);
    ASSERT_FALSE(screen->Rows().empty());
    EXPECT_EQ(CrystalPreview(*screen), "12");

    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    storages->AddResource("PlayerStorage", ResourceType::Crystal, 3, "container_move", true);
    EXPECT_EQ(CrystalPreview(*screen), "12") << "a move into the bag from the player's chest";
    // The preview shows the total held, not its old text plus the last change: 12 + 3 + 1 gives
    // 16, whereas adding only the pickup would give 13. So the silent move is caught up with here.
    storages->AddResource("PlayerStorage", ResourceType::Crystal, 1, "pickup", true);
    EXPECT_EQ(CrystalPreview(*screen), "16");
}

}  // namespace
}  // namespace wf::progression
