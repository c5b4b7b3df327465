/*
 * Runs the buy button against a real test save and the built-in settings, pressing it through
 * injected pointer input. The fixture builds a working button for one site and records the
 * shortfalls it reports. The tests then cover a refused and a paid press, a product without a
 * price, and a save replaced while the button is subscribed.
 */
#include "ui/prices/ProductBuyButton.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/system/Log.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/GameSaveTestSupport.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::ui {
namespace {

using settings::ResourceType;

class ProductBuyButtonTest : public testing::PricesTest {
protected:
    // The sample island's woodshed (4 Wood, its site's storage "Woodshed") bought from a HUD button.
    void SetUp() override {
        PricesTest::SetUp();
        button = MakeButton<NimboButton>("BuyWoodshed");
        // Kept inactive until Setup has run, because enabling subscribes to the storage of the
        // receiver id.
        button->gameObject()->SetActive(false);
        module = button->gameObject()->AddComponent<ResourceButtonModule>();
        buy = button->gameObject()->AddComponent<ProductBuyButton>();
        buy->Setup(module, "Level_1_woodshed", "Woodshed");
        module->NotEnough.Subscribe(
            [this](ResourceType type, int missing) { shortfalls.emplace_back(type, missing); });
        button->gameObject()->SetActive(true);
        // One frame lets Start run, which makes the button ask its first amount.
        Frames(1);
    }
    static int Site() {
        return storage::SaveGroup<storage::SaveStorageMembers>()->GetResource("Woodshed", ResourceType::Wood);
    }

    NimboButton* button = nullptr;
    ResourceButtonModule* module = nullptr;
    ProductBuyButton* buy = nullptr;
    std::vector<std::pair<ResourceType, int>> shortfalls;
};

TEST_F(ProductBuyButtonTest, TheButtonAsksWhatTheSiteLacksRefusesShortAndBuysTheProduct) {
    EXPECT_EQ(module->Amount(), 4);
    EXPECT_EQ(module->ResourceType(), ResourceType::Wood);
    // What the hero deposited at the site counts.
    storage::SaveGroup<storage::SaveStorageMembers>()->AddResource("Woodshed", ResourceType::Wood, 1, "test",
                                                                   true);
    // 4 asked less 1 deposited. No frame is stepped: the storage event itself refreshes the
    // button.
    EXPECT_EQ(module->Amount(), 3);

    // The player holds 1 of the 3 still asked, so the press must report 2 missing and buy nothing.
    Hold(ResourceType::Wood, 1);
    ASSERT_TRUE(PointerInjection::Press("BuyWoodshed"));
    EXPECT_EQ(shortfalls, (std::vector<std::pair<ResourceType, int>>{{ResourceType::Wood, 2}}));
    EXPECT_FALSE(storage::SaveGroup<storage::SaveProductMembers>()->IsProductPurchased("Woodshed"));

    Hold(ResourceType::Wood, 5);
    ASSERT_TRUE(PointerInjection::Press("BuyWoodshed"));
    // Only the missing 3 are paid: 5 - 3 = 2.
    EXPECT_EQ(Held(ResourceType::Wood), 2);
    EXPECT_TRUE(storage::SaveGroup<storage::SaveProductMembers>()->IsProductPurchased("Woodshed"));
    // The purchase fills the site up to the full price, beyond the 1 deposited by hand.
    EXPECT_EQ(Site(), 4);
    EXPECT_FALSE(button->GetGameObject().ActiveSelf());
}

TEST_F(ProductBuyButtonTest, AProductWithoutAOneSetPriceHidesTheButton) {
    // The capture has to exist before the frame below, in which Start reads the price and logs the
    // error.
    LogCapture log;
    GameObject* go = GameObject::Create("BuyNothing", &canvas->GetTransform());
    go->SetActive(false);
    go->AddComponent<NimboButton>();
    auto* other = go->AddComponent<ProductBuyButton>();
    other->Setup(go->AddComponent<ResourceButtonModule>(), "no_such_product", "Nowhere");
    go->SetActive(true);
    Frames(1);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_TRUE(log.Contains("the product 'no_such_product' needs a price of one resource set"));
}

// A save replaced while the button follows its site's storage: disabling lets go of the old save, and the
// new save's subscribers (whose ids start again from 1) all stay.
TEST_F(ProductBuyButtonTest, DisablingAfterASaveSwapLeavesTheNewSavesSubscribers) {
    // The fixture's button is already subscribed to the earlier save when this registers a new
    // one.
    storage::testing::RegisterGameSaveProvider();
    const auto current = storage::SaveGroup<storage::SaveStorageMembers>();
    int heard = 0;
    // Several subscribers take up the low ids of the new save, so unsubscribing there with an id
    // from the old save would remove one of them.
    for (int i = 0; i < 3; ++i)
        current->SubscribeResourceUpdatedEvent(
            "Woodshed", [&heard](ResourceType, int, int, const std::string&) { ++heard; });
    // Deactivating the object runs OnDisable, the step under test.
    button->gameObject()->SetActive(false);
    current->AddResource("Woodshed", ResourceType::Wood, 1, "test", true);
    // One change heard by three handlers; a lost subscriber would leave 2.
    EXPECT_EQ(heard, 3);
}

}  // namespace
}  // namespace wf::ui
