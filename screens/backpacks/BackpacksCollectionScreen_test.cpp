// The backpack collection opened on its scene: each card's state and view, the bundle card following the
// store's limited offers, presses by state (popups, wearing, nothing), and the answer to the hero screen.
#include "screens/backpacks/BackpacksCollectionScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/backpacks/BackpackPopups.h"
#include "screens/backpacks/BackpackPopupsTestSupport.h"
#include "screens/hero/HeroScreen.h"
#include "settings/BackpackSettings.h"
#include "storage/save/OfferRecords.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveOfferMembers.h"

namespace wf::screens {
namespace {

using State = CollectionBackpackCard::State;

// The store and passes as a test sees them: pass states answered when the test says.
class RecordingStore final : public IBackpackStore {
public:
    void GetPassStates(const std::vector<std::string>& ids,
                       std::function<void(const PassStates&)> answered) override {
        asked = ids;
        pending = std::move(answered);
    }
    void TryOpenPassScreen(const std::string& id, std::function<void(bool)> opened) override {
        openedPasses.push_back(id);
        opened(true);
    }
    std::vector<std::string> asked;
    std::function<void(const PassStates&)> pending;
    std::vector<std::string> openedPasses;
};

class BackpacksCollectionTest : public testing::BackpackScreensTest {
protected:
    BackpacksCollectionScreen* OpenCollection() {
        BackpacksCollectionScreen::Show(
            [this](BackpackCollectionResult r) { result = r; }, false, {},
            [this](BackpacksCollectionScreen& screen) { screen.SetStore(store); });
        BackpacksCollectionScreen* screen = nullptr;
        RunUntil([&] {
            return (screen = ui::UIScreenLayout::FindScreen<BackpacksCollectionScreen>()) != nullptr;
        });
        return screen;
    }
    static storage::SaveBackpackMembers& Bags() {
        return session::testing::TestSave::SaveOf<storage::SaveBackpackMembers>();
    }
    static void SetBundleActive(bool active) {
        auto& offers = session::testing::TestSave::SaveOf<storage::SaveOfferMembers>();
        offers.AddIAPTimeLimitedOffer(settings::IAPStoreBundleType::PinkOutfitPack);
        offers.GetIAPTimeLimitedBundleData(settings::IAPStoreBundleType::PinkOutfitPack)->isActive = active;
    }

    std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>();
    std::optional<BackpackCollectionResult> result;
};

// Every backpack of the designer data gets a card in collection order with the state of its source; an
// unknown one shows the placeholder, a bonus shows "+" and the bonus, and the worn one is marked.
TEST_F(BackpacksCollectionTest, CardsTakeTheStateOfWhereTheirBackpackComesFrom) {
    Bags().MarkBackpackSeen("bag_rot", false);
    BackpacksCollectionScreen* screen = OpenCollection();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Cards().size(), 9u);
    struct Case {
        const char* id;
        State state;
        bool capacity;
        bool price;
        bool video;
    };
    const Case cases[] = {
        {"bag_home", State::Owned, false, false, false},
        {"bag_rot", State::ADsRotation, true, false, false},
        {"bag_rot2", State::Unknown, false, false, false},  // not seen, not known from the start
        {"bag_priced", State::AvailableForPurchase, false, true, false},
        {"bag_store", State::AvailableForPurchase, true, false, false},
        {"bag_pink", State::Locked, false, false, false},  // its bundle's offer is not running
        {"bag_pass", State::Locked, false, false, false},
        {"bag_mission", State::Unknown, false, false, false},
        {"bag_gift", State::Unknown, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CollectionBackpackCard* card = screen->CardOf(c.id);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->CurrentState(), c.state);
        EXPECT_EQ(card->OwnedMarkShown(), c.state == State::Owned);
        EXPECT_EQ(card->AvailabilityMaskShown(), c.state == State::Locked);
        EXPECT_EQ(card->CapacityShown(), c.capacity);
        EXPECT_EQ(card->PriceShown(), c.price);
        EXPECT_EQ(card->VideoIconShown(), c.video);
        EXPECT_EQ(card->StarsShown(),
                  c.state == State::AvailableForPurchase || c.state == State::ADsRotation);
        if (c.state == State::Unknown) {
            EXPECT_TRUE(card->IconShown());
            EXPECT_EQ(card->IconName(), "Icons/unknown_bag");
        }
    }
    EXPECT_NE(screen->CardOf("bag_store")->CapacityText().find("</color>6"), std::string::npos);
    EXPECT_EQ(screen->CardOf("bag_pass")->ConnectedPassID(), "pass_summer");
    EXPECT_EQ(screen->EquippedCard(), screen->CardOf("bag_home"));
    EXPECT_EQ(store->asked, std::vector<std::string>{"pass_summer"});
}

// A mission-locked backpack stays unknown even when seen, until its mission is completed.
TEST_F(BackpacksCollectionTest, AMissionLockedBackpackIsUnknownEvenWhenSeen) {
    Bags().MarkBackpackSeen("bag_mission", false);
    BackpacksCollectionScreen* screen = OpenCollection();
    ASSERT_NE(screen, nullptr);
    CollectionBackpackCard* card = screen->CardOf("bag_mission");
    EXPECT_EQ(card->CurrentState(), State::Unknown);
    EXPECT_EQ(card->IconName(), "Icons/unknown_bag");
    session::testing::TestSave::SaveOf<storage::SaveMissionMembers>().SetMissionCompleted("M9");
    card->RefreshView();
    EXPECT_EQ(card->CurrentState(), State::AvailableForPurchase);
}

// The bundle card flips with the store's limited offer of its bundle, and only for its bundle's type.
TEST_F(BackpacksCollectionTest, ABundleBackpackFollowsTheStoresLimitedOffers) {
    BackpacksCollectionScreen* screen = OpenCollection();
    ASSERT_NE(screen, nullptr);
    CollectionBackpackCard* card = screen->CardOf("bag_pink");
    ASSERT_EQ(card->CurrentState(), State::Locked);
    SetBundleActive(true);
    store->LimitedOffersAdded.Invoke({settings::IAPStoreBundleType::PunkOutfitPack});
    EXPECT_EQ(card->CurrentState(), State::Locked) << "another bundle's offer";
    store->LimitedOffersAdded.Invoke({settings::IAPStoreBundleType::PinkOutfitPack});
    EXPECT_EQ(card->CurrentState(), State::BundlePart);
    SetBundleActive(false);
    store->LimitedOfferRemoved.Invoke(settings::IAPStoreBundleType::PinkOutfitPack);
    EXPECT_EQ(card->CurrentState(), State::Locked);
}

// Presses open the popup of the card's state: the bundle's info with "offer_backpack_key", the purchase
// popup, the ads offer for the rotation's backpack (taking it consumes the rotation and wears it), and
// the pass's info once its state has arrived. Presses wait while a popup is open.
TEST_F(BackpacksCollectionTest, PressesOpenThePopupOfTheCardsState) {
    Bags().MarkBackpackSeen("bag_rot", false);
    BackpacksCollectionScreen* screen = OpenCollection();
    ASSERT_NE(screen, nullptr);
    screen->OnBackpackCardPressed(*screen->CardOf("bag_pink"));
    BackpackInfoScreen* info = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (info = ui::UIScreenLayout::FindScreen<BackpackInfoScreen>()) != nullptr; }));
    EXPECT_EQ(info->GetInput().DescriptionKey, "offer_backpack_key");
    screen->OnBackpackCardPressed(*screen->CardOf("bag_priced"));
    Frames(5);
    EXPECT_EQ(ui::UIScreenLayout::FindScreen<BuyBackpackScreen>(), nullptr) << "waits for the open popup";
    info->Close();
    ASSERT_TRUE(RunUntilClosed<BackpackInfoScreen>());
    EXPECT_FALSE(screen->IsChildPopupOpen());

    screen->OnBackpackCardPressed(*screen->CardOf("bag_pass"));
    Frames(5);
    EXPECT_EQ(ui::UIScreenLayout::FindScreen<BackpackInfoScreen>(), nullptr) << "no pass states yet";
    store->pending({{"pass_summer", GameEventState::Active}});
    screen->OnBackpackCardPressed(*screen->CardOf("bag_pass"));
    ASSERT_TRUE(
        RunUntil([&] { return (info = ui::UIScreenLayout::FindScreen<BackpackInfoScreen>()) != nullptr; }));
    Frames(30);
    info->GoToPass();
    ASSERT_TRUE(RunUntilClosed<BackpackInfoScreen>());
    EXPECT_EQ(store->openedPasses, std::vector<std::string>{"pass_summer"});
    EXPECT_TRUE(screen->ShouldUpdateBackpacks());

    const int earned = Bags().PlayerBackpackEarnSpace();
    screen->OnBackpackCardPressed(*screen->CardOf("bag_rot"));
    BackpackScreen* offer = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (offer = ui::UIScreenLayout::FindScreen<BackpackScreen>()) != nullptr; }));
    EXPECT_EQ(offer->GetInput().ID, "bag_rot");
    EXPECT_EQ(offer->GetInput().Places, 5);
    Frames(30);
    offer->GetBackpack();
    ASSERT_TRUE(RunUntilClosed<BackpackScreen>());
    EXPECT_TRUE(Bags().IsBackpackOwned("bag_rot"));
    EXPECT_EQ(Bags().PlayerBackpackEarnSpace(), earned + 5);
    EXPECT_EQ(*Bags().CurrentAdsOfferBackpack(), "bag_rot2");
    EXPECT_EQ(screen->CardOf("bag_rot")->CurrentState(), State::Owned);
    EXPECT_EQ(Bags().GetActivePlayerBackpack(), "bag_rot");
    EXPECT_EQ(screen->EquippedCard(), screen->CardOf("bag_rot"));
    EXPECT_FALSE(screen->WasBackpackChangeManual()) << "worn after a purchase";
}

// Wearing an owned backpack by hand is a manual change; pressing the worn card only clears its new mark;
// closing answers both flags.
TEST_F(BackpacksCollectionTest, WearingByHandIsAManualChange) {
    Bags().TryCollectBackpack("bag_store", true);
    Bags().MarkBackpackNewInCollection("bag_priced");
    BackpacksCollectionScreen* screen = OpenCollection();
    ASSERT_NE(screen, nullptr);
    CollectionBackpackCard* home = screen->CardOf("bag_home");
    screen->OnBackpackCardPressed(*home);
    EXPECT_FALSE(screen->WasBackpackChangeManual()) << "the worn card";
    CollectionBackpackCard* priced = screen->CardOf("bag_priced");
    EXPECT_TRUE(priced->IsNew());
    screen->OnBackpackCardPressed(*priced);
    EXPECT_FALSE(Bags().IsBackpackNewInCollection("bag_priced"));
    EXPECT_FALSE(priced->IsNew());
    ASSERT_TRUE(RunUntil([] { return ui::UIScreenLayout::FindScreen<BuyBackpackScreen>() != nullptr; }));
    ui::UIScreenLayout::FindScreen<BuyBackpackScreen>()->Close();
    ASSERT_TRUE(RunUntilClosed<BuyBackpackScreen>());

    screen->OnBackpackCardPressed(*screen->CardOf("bag_store"));
    EXPECT_TRUE(screen->WasBackpackChangeManual());
    EXPECT_EQ(Bags().GetActivePlayerBackpack(), "bag_store");
    EXPECT_TRUE(screen->CardOf("bag_store")->IsEquipped());
    EXPECT_FALSE(home->IsEquipped());
    screen->Close();
    ASSERT_TRUE(RunUntilClosed<BackpacksCollectionScreen>());
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->WasBackpackChangeManual);
    EXPECT_FALSE(result->ShouldUpdateBackpacks);
}

// The hero screen's active backpack card opens the collection and waits for its answer: a backpack worn
// there by hand counts as a manual change of the hero screen, and the collection is marked seen.
TEST_F(BackpacksCollectionTest, TheHeroScreenOpensTheCollectionAndTakesItsAnswer) {
    Bags().TryCollectBackpack("bag_store", true);
    Bags().MarkBackpackNewInCollection("bag_priced");
    ASSERT_TRUE(Bags().HaveNewBackpacksInCollection());
    HeroScreen* hero = Open<HeroScreen>(HeroScreen::Parameters{true});
    ASSERT_NE(hero, nullptr);
    GameObject* cardObject = GameObject::Create("active");
    BackpackCard* active = cardObject->AddComponent<BackpackCard>();
    hero->OnActiveBackpackCardPressed(*active);
    EXPECT_TRUE(hero->IsChildPopupOpen());
    BackpacksCollectionScreen* screen = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] { return (screen = ui::UIScreenLayout::FindScreen<BackpacksCollectionScreen>()) != nullptr; }));
    screen->OnBackpackCardPressed(*screen->CardOf("bag_store"));
    screen->Close();
    ASSERT_TRUE(RunUntilClosed<BackpacksCollectionScreen>());
    EXPECT_FALSE(hero->IsChildPopupOpen());
    EXPECT_TRUE(hero->WasBackpackChangeManual());
    EXPECT_FALSE(Bags().HaveNewBackpacksInCollection());
    Object::DestroyImmediate(cardObject);
}

// The sample world's own scenes from the screens bundle: the collection lays out a card per backpack, a
// press on one for sale opens the purchase popup's scene with its purchase block, and the ads offer and
// info popups show the parts their input asks for.
class SampleBackpackScenesTest : public BackpacksCollectionTest {
protected:
    void SetUp() override {
        BackpacksCollectionTest::SetUp();
        ServeBundledScreens();
    }
    static bool Active(const char* name) {
        GameObject* object = testing::BackpackScreensTest::Named(name);
        return object && object->ActiveInHierarchy();
    }
    static std::string KeyOf(const char* name) {
        GameObject* object = testing::BackpackScreensTest::Named(name);
        auto* text = object ? object->GetComponent<services::LocalizedTextModule>() : nullptr;
        return text ? text->Key() : std::string("(no text)");
    }
};

TEST_F(SampleBackpackScenesTest, TheSampleScenesOpenWithTheirPartsWired) {
    BackpacksCollectionScreen* collection = OpenCollection();
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(collection->Cards().size(), 9u);
    ASSERT_NE(collection->CardOf("bag_priced"), nullptr);
    collection->OnBackpackCardPressed(*collection->CardOf("bag_priced"));
    BuyBackpackScreen* buy = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (buy = ui::UIScreenLayout::FindScreen<BuyBackpackScreen>()) != nullptr; }));
    Settle();
    EXPECT_NE(buy->Module(), nullptr);
    EXPECT_EQ(KeyOf("Description"), BuyBackpackScreen::kNoBonusKey);
    EXPECT_FALSE(Active("Places")) << "no bonus, no places line";
    EXPECT_TRUE(Active("BuyBackpackPriceButton")) << "sold for its price";
    buy->Close();
    ASSERT_TRUE(RunUntilClosed<BuyBackpackScreen>());
    collection->Close();
    ASSERT_TRUE(RunUntilClosed<BackpacksCollectionScreen>());

    BackpackScreen* offer =
        Open<BackpackScreen>(BackpackScreenInput{"bag_rot", 5, true}, [](PurchaseScreenResult) {});
    ASSERT_NE(offer, nullptr);
    Settle();
    EXPECT_EQ(KeyOf("Description"), BackpackScreen::kDescriptionKey);
    EXPECT_TRUE(Active("BackpackGetButton"));
    EXPECT_FALSE(Active("BackpackAdButton"));
    EXPECT_TRUE(Active("Places"));
    offer->Close();
    ASSERT_TRUE(RunUntilClosed<BackpackScreen>());

    BackpackInfoScreen* info = Open<BackpackInfoScreen>(
        BackpackInfoScreenInput::WithDescription(Backpack("bag_store"), BackpacksCollectionScreen::kOfferKey),
        [](PurchaseScreenResult) {});
    ASSERT_NE(info, nullptr);
    Settle();
    EXPECT_EQ(KeyOf("Description"), BackpacksCollectionScreen::kOfferKey);
    EXPECT_FALSE(info->PurchaseBlockShown());
    EXPECT_TRUE(info->CloseButtonShown());
    info->Close();
    ASSERT_TRUE(RunUntilClosed<BackpackInfoScreen>());
}

}  // namespace
}  // namespace wf::screens
