/*
 * Exercises the store's items card, ticket pack, card shine and header scaler through their public
 * calls. The fixture takes hold of the save before each test and lets go of it before the base
 * fixture tears down. The card tests put ownership or a timestamp into the save and read the
 * card's answer back. The shine and scaler tests build small object trees and step the engine by
 * hand, because their effects show only over frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UITestSupport.h"
#include "engine/system/DeviceClock.h"
#include "settings/GameSettings.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "store/products/GrantableProducts.h"
#include "store/screen/StoreProductCards.h"
#include "store/screen/StoreScreen.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::store {
namespace {

class StoreProductCardsTest : public ui::testing::PricesTest {
protected:
    void SetUp() override {
        PricesTest::SetUp();
        save = storage::GameSaveData::Instance();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can
        // dereference the save and the settings without checking them again.
        ASSERT_TRUE(save);
        ASSERT_TRUE(settings::GameSettings::Instance());
    }
    void TearDown() override {
        // Dropped before the base tears down, so that the fixture's own reference does not keep
        // the save alive past that point.
        save.reset();
        PricesTest::TearDown();
    }
    // The group is looked up on the held save at each call, so it may only be used between SetUp
    // and TearDown.
    storage::SaveStoreMembers& Store() { return storage::SaveGroup<storage::SaveStoreMembers>(*save); }

    std::shared_ptr<storage::GameSaveData> save;
};

// The items card sells the first listed item the player has none of and that the settings know; a
// purchase stamps the time and makes the card wait an hour; with nothing left to sell it stays, blank.
TEST_F(StoreProductCardsTest, TheItemsCardSellsTheFirstUnownedKnownItemThenWaitsAnHour) {
    auto& inventory = storage::SaveGroup<storage::SaveInventoryMembers>(*save);
    // With this item owned and "no_such_item" unknown to the settings, only the third id of the
    // list is left to sell.
    inventory.EnsureItemEquipped("bronze_sword", settings::ItemRarity::Common);
    auto* card = GameObject::Create("Items")->AddComponent<StoreScreenItems>();
    card->Initialize({"no_such_item", "bronze_sword", "iron_cap"}, settings::RewardType::Item, "StoreItems");
    ASSERT_TRUE(card->IsInitialized());
    EXPECT_EQ(card->ItemId(), "iron_cap") << "an unknown id and an owned item are skipped";
    EXPECT_NE(dynamic_cast<const EquipmentProduct*>(card->Reward()), nullptr);
    EXPECT_EQ(card->RewardPlacement(), "StoreItems");
    EXPECT_EQ(card->State(), ItemStoreState::Ready) << "never bought: ready at once";

    // Owning the cap before the purchase is reported leaves no candidate, so the refill that
    // follows the purchase comes up empty.
    inventory.EnsureItemEquipped("iron_cap", settings::ItemRarity::Common);
    card->OnSuccessPurchase();
    EXPECT_EQ(card->ItemId(), "") << "nothing left to sell";
    EXPECT_FALSE(card->IsInitialized());
    EXPECT_TRUE(card->GetGameObject().ActiveSelf()) << "only the first fill hides an empty card";
    EXPECT_EQ(card->State(), ItemStoreState::Timer);
    // The card reads the clock itself, and real time passes between its stamp and this check; the
    // two seconds allow for that.
    EXPECT_NEAR(card->TimeLeft(), StoreScreenItems::StorePeriodSeconds, 2.0f);
    EXPECT_LE((DeviceClock::UtcNow() - Store().LastStoreScreenItemsTime()).TotalSeconds(), 2.0);

    // The hour counts from the saved time; a time in the future or an hour past makes it ready.
    struct Case {
        double agoSeconds;
        ItemStoreState state;
    };
    // 3599 and 3600 pin the boundary: one second of the wait is left in the first case and none in
    // the second. The 0.5 case covers a fraction of a second, which the expectation floors to 0,
    // so nearly the whole period must remain.
    for (Case c : {Case{600, ItemStoreState::Timer}, Case{3599, ItemStoreState::Timer},
                   Case{3600, ItemStoreState::Ready}, Case{-120, ItemStoreState::Ready},
                   Case{0.5, ItemStoreState::Timer}}) {
        SCOPED_TRACE(c.agoSeconds);
        // The age is negated, so -120 becomes a stamp two minutes ahead of the clock.
        card->SetDateTimer(DeviceClock::UtcNow().AddSeconds(-c.agoSeconds));
        card->CheckState();
        EXPECT_EQ(card->State(), c.state);
        if (c.state == ItemStoreState::Timer) {
            EXPECT_NEAR(card->TimeLeft(), StoreScreenItems::StorePeriodSeconds - std::floor(c.agoSeconds),
                        2.0f);
        }
    }
}

TEST_F(StoreProductCardsTest, TheItemsCardHidesForPetsBagsAndWhenNothingIsLeftToSell) {
    for (settings::RewardType type : {settings::RewardType::Pet, settings::RewardType::Bag}) {
        auto* card = GameObject::Create("Items")->AddComponent<StoreScreenItems>();
        // An id is listed, yet a card of either type ends up without a product and hides on its
        // first fill.
        card->Initialize({"bronze_sword"}, type, "StoreItems");
        EXPECT_FALSE(card->IsInitialized());
        EXPECT_FALSE(card->GetGameObject().ActiveSelf());
    }
    auto* card = GameObject::Create("Items")->AddComponent<StoreScreenItems>();
    // The other way to an empty first fill: the type is right, but the only id is unknown to the
    // settings.
    card->Initialize({"no_such_item"}, settings::RewardType::Item, "StoreItems");
    EXPECT_FALSE(card->IsInitialized());
    EXPECT_FALSE(card->GetGameObject().ActiveSelf());
    EXPECT_EQ(card->State(), ItemStoreState::None) << "an empty card never checks its timer";
}

// The pets' and bags' times are their own: writing the items' kind leaves them alone.
TEST_F(StoreProductCardsTest, EachCardKindKeepsItsOwnLastPurchaseTime) {
    auto* card = GameObject::Create("Items")->AddComponent<StoreScreenItems>();
    card->Initialize({"bronze_sword"}, settings::RewardType::Item, "StoreItems");
    // Both times are read before the stamp is written, so a write that lands on the wrong kind
    // shows up as a difference below.
    const DateTime pets = Store().LastStoreScreenPetsTime();
    const DateTime bags = Store().LastStoreScreenBagsTime();
    // An offset of 42 seconds keeps the stamp distinct from a time the card might take from the
    // clock by itself.
    const DateTime stamp = DeviceClock::UtcNow().AddSeconds(-42);
    card->SetDateTimer(stamp);
    EXPECT_EQ(Store().LastStoreScreenItemsTime(), stamp);
    EXPECT_EQ(Store().LastStoreScreenPetsTime(), pets);
    EXPECT_EQ(Store().LastStoreScreenBagsTime(), bags);
    EXPECT_EQ(card->DateTimer(), stamp);
}

TEST_F(StoreProductCardsTest, TheTicketsPackGrantsItsTickets) {
    // Bound by reference, so the address handed to the pack below is that of the settings' own
    // element and not of a local copy.
    const std::vector<settings::IAPStoreCoinSettings>& tickets =
        settings::GameSettings::Instance()->IAPStoreSettings().Tickets();
    ASSERT_FALSE(tickets.empty());
    auto* pack = GameObject::Create("Pack")->AddComponent<StoreScreenTicketPack>();
    pack->Initialize(&tickets.front());
    auto* reward = dynamic_cast<const ResourceProduct*>(pack->Reward());
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->ResourceType(), settings::ResourceType::Ticket);
    // The expected amount is taken from the settings entry, so the test does not depend on how
    // many tickets the first pack is configured to give.
    EXPECT_EQ(reward->Amount(), tickets.front().GetReward(nullptr).Amount);
    // The starting balance is read first because the check is on the difference, not on an
    // absolute count.
    const int before = storage::SaveGroup<storage::SaveCoreMembers>(*save).GetTickets();
    pack->GiveReward();
    EXPECT_EQ(storage::SaveGroup<storage::SaveCoreMembers>(*save).GetTickets(), before + reward->Amount());

    auto* empty = GameObject::Create("Pack")->AddComponent<StoreScreenTicketPack>();
    empty->Initialize(nullptr);
    EXPECT_EQ(empty->Reward(), nullptr) << "a card without settings grants nothing";
}

// The rays turn at their speed on unscaled time and the glow stays between its scales; a disabled shine
// stands still.
TEST_F(StoreProductCardsTest, TheShineTurnsItsRaysAndPulsesWithinItsScalesWhileEnabled) {
    GameObject* root = GameObject::Create("Shine");
    // The tree is built while inactive, so the shine is enabled only after SetViews has given it
    // its images.
    root->SetActive(false);
    auto make = [root](const char* name) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetParent(&root->GetTransform(), false);
        return object->AddComponent<Image>();
    };
    // Creation order sets the sibling order: Back is 0, Front is 1 and Rays is 2.
    Image* back = make("Back");
    Image* front = make("Front");
    Image* rays = make("Rays");
    auto* shine = root->AddComponent<StoreScreenItemShine>();
    shine->SetViews(rays, back, front);
    root->SetActive(true);
    EXPECT_TRUE(shine->IsShining());
    // The rays were created last, at index 2; finding them at 0 shows that the shine moved them.
    EXPECT_EQ(rays->GetTransform().GetSiblingIndex(), 0) << "behind the picture";
    // Both start values lie outside the allowed scales of 0.95 to 1.05, so the first sample
    // replaces each of them.
    float lowest = 2, highest = 0;
    for (int i = 0; i < 120; ++i) {
        Engine::Tick(0.02f);
        lowest = std::min(lowest, shine->BodyScale());
        highest = std::max(highest, shine->BodyScale());
    }
    // 120 ticks of 0.02 s make 2.4 s, which at 30 a second gives 72. The tolerance of 1.5 equals
    // 0.05 s of turning, or two and a half ticks.
    EXPECT_NEAR(shine->RaysAngle(), 30 * 2.4f, 1.5f);
    EXPECT_GE(lowest, 0.95f - 1e-4f);
    EXPECT_LE(highest, 1.05f + 1e-4f);
    EXPECT_GT(highest - lowest, 0.01f) << "the glow pulses";
    shine->MoveRaysOnTop();
    EXPECT_EQ(rays->GetTransform().GetSiblingIndex(), 2);

    root->SetActive(false);
    EXPECT_FALSE(shine->IsShining());
    // Read after the root is switched off, so even a single step during the next tick would break
    // the exact comparison.
    const float angle = shine->RaysAngle();
    Engine::Tick(0.1f);
    EXPECT_EQ(shine->RaysAngle(), angle);
}

// The header grows uniformly until it covers the screen's width and reaches its top; the scaler applies the
// size a frame later and settles where the header touches the top.
TEST_F(StoreProductCardsTest, TheHeaderScalerCoversTheScreenWidthAndReachesItsTop) {
    using wf::testing::UiTest;
    // The screen's top lies 960 above its centre, from which the headers' anchored y is measured:
    // a header 160 high at 880 just touches it.
    RectTransform& screen = UiTest::MakeRect("Screen", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {1080, 1920});
    struct Case {
        Vector2 size, anchored, expected;
    };
    // In the last case the header's top is at 780 + 80 = 860, 100 short. Its height must become
    // 260, and the width follows in proportion: 1080 * 260 / 160 = 1755.
    for (Case c : {Case{{1080, 160}, {0, 880}, {1080, 160}},     // already at the top, full width
                   Case{{540, 100}, {0, 910}, {1080, 200}},      // the width needs the growth
                   Case{{1080, 160}, {0, 780}, {1755, 260}}}) {  // the top needs the growth
        SCOPED_TRACE(c.anchored.y);
        RectTransform& header =
            UiTest::MakeRect("Header", &screen.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, c.size, c.anchored);
        const Vector2 size = FullScreenHeaderScaler::CoveringSize(header, screen);
        EXPECT_NEAR(size.x, c.expected.x, 0.01f);
        EXPECT_NEAR(size.y, c.expected.y, 0.01f);
    }
    RectTransform& header =
        UiTest::MakeRect("Header", &screen.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {1080, 160}, {0, 780});
    auto* scaler = header.GetGameObject().AddComponent<FullScreenHeaderScaler>();
    scaler->SetScreenRectTransform(&screen);
    EXPECT_EQ(header.SizeDelta().y, 160) << "the size applies a frame later";
    // Several rounds are needed. The header grows around its centre, so adding the missing 100 to
    // its height lifts the top by only 50; the next rounds close 25, then 12.5, and so on.
    for (int i = 0; i < 60; ++i) Engine::Tick(0.02f);
    std::array<Vector3, 4> corners = header.WorldCorners();
    float top = corners[0].y;
    for (const Vector3& corner : corners) top = std::max(top, corner.y);
    EXPECT_NEAR(top, screen.WorldCorners()[1].y, 0.5f) << "the header reaches the screen's top";
    EXPECT_GE(header.SizeDelta().x, 1080);
}

}  // namespace
}  // namespace wf::store
