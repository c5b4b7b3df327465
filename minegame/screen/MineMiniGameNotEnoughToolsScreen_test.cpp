/*
 * Drives the tool exchange screen with designer settings from a JSON string and a row template
 * built in code, so no store or video takes part. A test opens the screen for one tool, calls the
 * callback in which a payment, a video or a pack purchase ends, and compares the amounts in
 * "PlayerStorage" with those read just before. The closing flag is checked beside them, since a
 * credit also closes the screen and a failure leaves it open.
 */
#include "minegame/screen/MineMiniGameNotEnoughToolsScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "storage/save/SaveDesignerTestSupport.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::minegame {
namespace {

using settings::ResourceType;

// The pickaxe: 10 for a video, 50 for 20 gold; the mine's pack gives 5 dynamite and 100 wood.
constexpr const char* SettingsJson = R"({"_mineMiniGameSettings": {"_toolExchangeRates": [
    {"_toolType": "MineMiniGameToolPickaxe", "_exchangeRates": [
        {"_isByReward": true, "_receivedResourceCount": 10, "_price": {"Type": "Gold", "Value": 99}},
        {"_isByReward": false, "_receivedResourceCount": 50, "_price": {"Type": "Gold", "Value": 20}}]}]},
  "_iapSettings": {"_iAPStoreSettings": {"_mineMiniGameOffer": {"_productId": "mine_tools", "_rewards": [
      {"RewardType": "Resource", "ResourceType": "MineMiniGameToolDynamite", "Amount": 5},
      {"RewardType": "Resource", "ResourceType": "Wood", "Amount": 100}]}}}})";

class MineMiniGameNotEnoughToolsTest : public storage::testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return minegame::SettingsJson; }
    // The template and the save are set before Build, which makes the rows from them. Build is
    // called directly in place of the screen's loading, so no screen manager is needed.
    MineMiniGameNotEnoughToolsScreen& Screen(ResourceType tool) {
        root = GameObject::Create("MineMiniGameNotEnoughToolsScreen");
        auto* screen = root->AddComponent<MineMiniGameNotEnoughToolsScreen>();
        GameObject* rows = GameObject::Create("Rows");
        rows->GetTransform().SetParent(&root->GetTransform());
        GameObject* row = GameObject::Create("Row");
        row->GetTransform().SetParent(&rows->GetTransform());
        screen->SetRowTemplate(row->AddComponent<MineMiniGameToolExhcangeView>(), rows);
        screen->SetSave(_save);
        screen->Build({tool});
        return *screen;
    }
    void TearDown() override {
        // root is null when a test opened no screen. One frame runs after the destroy and before
        // the base fixture goes, so work left for that frame still finds the fixture's set-up.
        if (root) GameObject::Destroy(root);
        Engine::Tick(Engine::kDefaultFrameTime);
        DesignerSaveTest::TearDown();
    }
    int Held(ResourceType type) { return Storage().GetResource("PlayerStorage", type); }
    GameObject* root = nullptr;
};

TEST_F(MineMiniGameNotEnoughToolsTest, OneRowPerRateAndAnExchangeCreditsBeforeTheScreenCloses) {
    MineMiniGameNotEnoughToolsScreen& screen = Screen(settings::ResourceType::MineMiniGameToolPickaxe);
    ASSERT_EQ(screen.Rows().size(), 2u);
    EXPECT_EQ(screen.Rows()[0]->CountText(), "x10");
    EXPECT_FALSE(screen.Rows()[0]->ShowsPrice()) << "a video row never shows its price";
    EXPECT_EQ(screen.Rows()[1]->CountText(), "x50");
    EXPECT_TRUE(screen.Rows()[1]->ShowsPrice());
    const int before = Held(ResourceType::MineMiniGameToolPickaxe);
    // Called directly, with no video or ticket: what remains to be seen is the row's own credit of
    // 10 and the close that follows it.
    screen.Rows()[0]->OnSuccess();
    EXPECT_EQ(Held(ResourceType::MineMiniGameToolPickaxe), before + 10);
    EXPECT_TRUE(screen.IsClosing());
}

TEST_F(MineMiniGameNotEnoughToolsTest, AToolWithoutRatesHasNoRowsAndAFailedPackChangesNothing) {
    // The settings list rates for the pickaxe alone, so the drill gets no row; the pack's two
    // rewards do not depend on the tool asked for.
    MineMiniGameNotEnoughToolsScreen& screen = Screen(settings::ResourceType::MineMiniGameToolDrill);
    EXPECT_TRUE(screen.Rows().empty());
    ASSERT_EQ(screen.PackRewards().size(), 2u);
    const int dynamite = Held(ResourceType::MineMiniGameToolDynamite);
    // ResultCode keeps its default, which has to count as a failure. The product id is the pack's
    // own, so a mismatch cannot be why nothing is credited.
    store::PurchaseProductResult failed;
    failed.ProductId = "mine_tools";
    screen.OnPackPurchased(failed);
    EXPECT_EQ(Held(ResourceType::MineMiniGameToolDynamite), dynamite);
    EXPECT_FALSE(screen.IsClosing());
}

TEST_F(MineMiniGameNotEnoughToolsTest, ABoughtPackCreditsEveryRewardAndCloses) {
    MineMiniGameNotEnoughToolsScreen& screen = Screen(settings::ResourceType::MineMiniGameToolDynamite);
    const int dynamite = Held(ResourceType::MineMiniGameToolDynamite);
    const int wood = Held(ResourceType::Wood);
    store::PurchaseProductResult bought;
    bought.ProductId = "mine_tools";
    bought.ResultCode = store::PurchaseProductResultCode::Ok;
    screen.OnPackPurchased(bought);
    EXPECT_EQ(Held(ResourceType::MineMiniGameToolDynamite), dynamite + 5);
    EXPECT_EQ(Held(ResourceType::Wood), wood + 100) << "a reward of no tool is credited too";
    EXPECT_TRUE(screen.IsClosing());
}

}  // namespace
}  // namespace wf::minegame
