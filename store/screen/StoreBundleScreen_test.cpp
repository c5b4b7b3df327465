/*
 * Opens the store's bundle and tickets screens through their static Show calls, runs frames until
 * the screen can be found in the layout, and checks its cards, its lines and the answer it gives
 * on closing. Bundles are parsed from short JSON texts, while bag capacities and tickets products
 * come from the sample settings. Show takes the bundle by pointer, so a test keeps its bundle
 * alive until the screen has answered. The answer arrives some frames after Close, so the tests
 * wait for it before they open another screen or return. The outfit icon is tested on a bare
 * object, without a screen.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "services/localization/LocalizationService.h"
#include "settings/GameSettings.h"
#include "settings/StoreSettings.h"
#include "store/screen/StoreBundles.h"
#include "store/screen/StorePopups.h"
#include "store/screen/StoreTestSupport.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::store {
namespace {

// A bundle of `lines` resource rewards, as the designer data writes one.
settings::IAPStoreBundleSettings Bundle(int lines) {
    // Amounts count up from 100, so an amount also tells which line it belongs to: in a bundle of
    // five the last line shows 104.
    std::string rewards;
    for (int i = 0; i < lines; ++i)
        rewards += std::string(i ? "," : "") +
                   R"({"RewardType": "Resource", "ResourceType": "Wood", "Amount": )" +
                   std::to_string(100 + i) + "}";
    settings::IAPStoreBundleSettings bundle;
    ser::FromJsonText(
        R"({"_bundleType": "WinterPack", "_colorType": "BundleBlue", "_rewards": [)" + rewards + "]}",
        bundle);
    return bundle;
}

// The sample content's bundle screen, opened as the session's offers open it.
class StoreBundleScreenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ServeBundledScreens();
        // The sample designer data, read afresh: a test without the content's resources may have left the
        // empty stand-in settings cached.
        settings::GameSettings::DestroyInstance();
    }
    void TearDown() override {
        // The settings are dropped again so that the next test does not inherit the sample data
        // from the cache.
        settings::GameSettings::DestroyInstance();
        ScreenFixture::TearDown();
    }
    // Only the bundle's address is passed on, so the caller's object must live until the screen
    // has answered. The result is null if the screen does not turn up in time, which is why
    // callers check it first.
    StoreBundleScreen* Open(const settings::IAPStoreBundleSettings& bundle) {
        // An answer left from an earlier opening would satisfy the later wait for a value at once.
        result.reset();
        StoreBundleScreen::Show(
            StoreBundleScreenParameters{&bundle, "mission_manager", services::ActionInitiator::Game},
            [this](PurchaseScreenResult answer) { result = answer; });
        StoreBundleScreen* screen = nullptr;
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<StoreBundleScreen>()) != nullptr; });
        return screen;
    }

    // Empty until the screen opened last has answered.
    std::optional<PurchaseScreenResult> result;
};

TEST_F(StoreBundleScreenTest, FiveRewardLinesShowTheSpacerAndFourDoNot) {
    for (int lines : {4, 5}) {
        SCOPED_TRACE(lines);
        const settings::IAPStoreBundleSettings bundle = Bundle(lines);
        StoreBundleScreen* screen = Open(bundle);
        ASSERT_NE(screen, nullptr);
        StoreScreenBundle* card = screen->Bundle();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->Lines().size(), static_cast<std::size_t>(lines));
        EXPECT_EQ(card->Lines().back()->AmountText(), std::to_string(100 + lines - 1));
        EXPECT_EQ(card->SpacerShown(), lines == 5);
        EXPECT_EQ(card->ProductId(), "winterpack");
        EXPECT_FALSE(card->TimerShown()) << "no showing of this bundle runs";
        // The card is still appearing when the screen is first found, so the test waits until it
        // takes input before closing it.
        ASSERT_TRUE(RunUntil([&] { return screen->Interactable(); }));
        screen->Close();
        // The answer is awaited inside the loop because the next round searches for a screen of
        // the same type and needs this bundle to be done with.
        ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    }
}

TEST_F(StoreBundleScreenTest, TheBackButtonAnswersNoneAndAGrantedPurchaseAnswersPurchasedOnce) {
    const settings::IAPStoreBundleSettings bundle = Bundle(2);
    StoreBundleScreen* screen = Open(bundle);
    ASSERT_NE(screen, nullptr);
    backButton->PropagateBackButtonPressed();
    EXPECT_FALSE(screen->IsClosing()) << "the back button waits until the card has appeared";
    ASSERT_TRUE(RunUntil([&] { return screen->Interactable() && !screen->IsClosing(); }));
    // The condition is never true, so this simply lets the screen run on up to the given limit.
    // Its result is ignored for that reason.
    RunUntil([] { return false; }, 30);
    backButton->PropagateBackButtonPressed();
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, PurchaseScreenResult::None);

    screen = Open(bundle);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunUntil([&] { return screen->Interactable(); }));
    // What a succeeded purchase does on the card: it grants its lines and tells the screen.
    screen->Bundle()->GiveReward();
    // The grant has already settled the answer as Purchased, and this second close must not
    // replace it with None.
    screen->Close(false);
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, PurchaseScreenResult::Purchased) << "the first close wins";
}

// A line shows what its view elements ask: the amount only when asked and above zero, the second background
// with the outline, the icon outlines with their flag, the info block above or under the line.
TEST_F(StoreBundleScreenTest, ARewardLineShowsWhatItsViewElementsAsk) {
    using E = BundleItemElements;
    const settings::IAPStoreBundleSettings bundle = Bundle(1);
    StoreBundleScreen* screen = Open(bundle);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Bundle(), nullptr);
    ASSERT_FALSE(screen->Bundle()->Lines().empty());
    // A line of a real card serves as the model for the copies below, so they come with the view
    // parts that Initialize fills or hides.
    StoreScreenBundleItem* source = screen->Bundle()->Lines().front();
    struct Case {
        E elements;
        int amount;
        const char *info0, *info1Key;
        const char* amountShown;
        bool outline, iconOutline, info, top;
        const char *info0Shown, *info1KeyShown;
    };
    const E resource = E::Default | E::Amount | E::Outline;
    // The rows pin the edge cases. An amount of 0 gives no text even when asked for, and an amount
    // of 1 gives none when not asked for. The info block appears for its flag alone, even with
    // both texts empty, and when top and bottom are both asked for, top wins.
    for (const Case& c : {
             Case{E::Default | E::Amount, 0, "", "", "", false, false, false, false, "", ""},
             Case{E::Default | E::Amount, 12, "", "", "12", false, false, false, false, "", ""},
             Case{resource, 7, "", "", "7", true, false, false, false, "", ""},
             Case{E::Default | E::Outline | E::IconOutline, 1, "", "", "", true, true, false, false, "", ""},
             Case{resource | E::BottomInfo, 2, "", "", "2", true, false, true, false, "", ""},
             Case{resource | E::BottomInfo, 1, "+5", "capacity_key", "1", true, false, true, false, "+5",
                  "capacity_key"},
             Case{resource | E::TopInfo, 1, "", "capacity_key", "1", true, false, true, true, "",
                  "capacity_key"},
             Case{resource | E::TopInfo | E::BottomInfo, 1, "a", "", "1", true, false, true, true, "a", ""},
         }) {
        SCOPED_TRACE(static_cast<int>(c.elements));
        // A fresh copy for each row keeps one row's state from leaking into the next.
        StoreScreenBundleItem* line = Instantiate(source, source->GetTransform().Parent());
        ASSERT_NE(line, nullptr);
        StoreScreenBundleItem::Config config;
        config.ViewElements = c.elements;
        config.Amount = c.amount;
        config.Info0 = c.info0;
        config.Info1Key = c.info1Key;
        line->Initialize(config);
        EXPECT_EQ(line->AmountText(), c.amountShown);
        EXPECT_EQ(line->BackOutlineShown(), c.outline);
        EXPECT_EQ(line->IconOutlineShown(), c.iconOutline);
        EXPECT_EQ(line->InfoShown(), c.info);
        // Position and texts are compared only while the block is visible; what a hidden block
        // holds is left open.
        if (c.info) {
            EXPECT_EQ(line->InfoOnTop(), c.top);
            EXPECT_EQ(line->Info0Text(), c.info0Shown);
            EXPECT_EQ(line->Info1Key(), c.info1KeyShown);
        }
    }
    screen->Close();
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
}

// A bag reward's line reads its capacity bonus over "capacity_key"; a sale shows its percent.
TEST_F(StoreBundleScreenTest, ABagLineReadsItsCapacityAndTheSaleLabelItsPercent) {
    // The bag is given by id only, so its capacity has to come from the sample settings.
    ASSERT_TRUE(settings::GameSettings::Instance());
    settings::IAPStoreBundleSettings bundle;
    ser::FromJsonText(
        R"({"_bundleType": "WinterPack", "_colorType": "BundleBlue", "_saleValue": 30, "_rewards": [)"
        R"({"RewardType": "Resource", "ResourceType": "Wood", "Amount": 100},)"
        R"({"RewardType": "Bag", "Id": "backpack_leather", "Amount": 1}]})",
        bundle);
    StoreBundleScreen* screen = Open(bundle);
    ASSERT_NE(screen, nullptr);
    StoreScreenBundle* card = screen->Bundle();
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->Lines().size(), 2u);
    const StoreScreenBundleItem* bag = card->Lines()[1];
    // The 5 is the bag's capacity bonus from the settings, not the reward's amount, which is 1.
    // The colour markup is part of the expected text.
    EXPECT_EQ(bag->Info0Text(), "+<color=#ffffff>5</color>");
    EXPECT_EQ(bag->Info1Key(), "capacity_key");
    EXPECT_FALSE(bag->InfoOnTop());
    EXPECT_FALSE(card->Lines()[0]->InfoShown()) << "a resource line has no info";
    ASSERT_NE(card->SaleLabel(), nullptr);
    EXPECT_EQ(card->SaleLabel()->PercentText(), "30%");
    screen->Close();
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));

    // Bundle writes no sale value, which makes this the case without a label.
    const settings::IAPStoreBundleSettings plain = Bundle(2);
    screen = Open(plain);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Bundle()->SaleLabel(), nullptr) << "no sale, no label";
    screen->Close();
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
}

// In the full-screen popup an outfit icon plays one of its animations after each random pause, on
// unscaled time, until it is destroyed.
TEST_F(StoreBundleScreenTest, AnOutfitIconPlaysRandomAnimationsAfterRandomPausesUntilDestroyed) {
    GameObject* object = GameObject::Create("OutfitIcon");
    object->AddComponent<Animator>();
    auto* icon = object->AddComponent<StoreScreenBundleIconOutfit>();
    // The interval's x and y are the shortest and the longest pause, here 1 and 2 seconds. "pose"
    // is kept out of the full-screen list so that the check below can tell the two sources apart.
    ser::FromJsonText(R"({"_animationTrigger": "pose", "_fullScreenAnimationTriggers": ["wave", "jump"],
                          "_fullScreenAnimationInterval": {"x": 1, "y": 2}})",
                      *icon);
    EXPECT_EQ(icon->RandomAnimationsPlayed(), 0);
    icon->ConfigureForFullScreen();
    EXPECT_TRUE(icon->FullScreen());
    // The first animation plays at once, before a frame has run; the pauses only come between
    // animations.
    EXPECT_EQ(icon->RandomAnimationsPlayed(), 1);
    EXPECT_TRUE(icon->LastTrigger() == "wave" || icon->LastTrigger() == "jump") << icon->LastTrigger();
    // 45 frames of 0.02 s make 0.9 s, just short of the shortest pause.
    for (int i = 0; i < 45; ++i) Engine::Tick(0.02f);
    EXPECT_EQ(icon->RandomAnimationsPlayed(), 1) << "the pause is at least a second";
    // 60 more frames bring the total to 2.1 s, past the longest pause, so the second animation
    // must have started whatever pause was drawn.
    for (int i = 0; i < 60; ++i) Engine::Tick(0.02f);
    EXPECT_EQ(icon->RandomAnimationsPlayed(), 2) << "and at most two";
    // A pending pause must not call into the destroyed icon.
    Object::Destroy(object);
    // 150 frames are 3 s, longer than the longest pause, so a pause still pending at the
    // destruction would run out in here. The test passes by getting through the loop.
    for (int i = 0; i < 150; ++i) Engine::Tick(0.02f);
}

// The tickets screen makes one card per tickets product from its designer group, each selling its own
// amount under the screen's placement.
TEST_F(StoreBundleScreenTest, TheTicketsScreenFillsItsGroupWithTheTicketsProducts) {
    ASSERT_TRUE(settings::GameSettings::Instance());
    const auto& tickets = settings::GameSettings::Instance()->IAPStoreSettings().Tickets();
    // With an empty list the loop over the cards would check nothing and still pass.
    ASSERT_FALSE(tickets.empty());
    // The cards read their products' names.
    testing::UseEnglishTexts({{"iap_tickets1_key", "Tickets"}});
    std::optional<StoreTicketsResult> closed;
    StoreTicketsScreen::Show(StoreTicketsParameters{"hud", services::ActionInitiator::User},
                             [&](StoreTicketsResult answer) { closed = answer; });
    StoreTicketsScreen* screen = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<StoreTicketsScreen>()) != nullptr; }));
    ASSERT_TRUE(RunUntil([&] { return screen->Interactable(); }));
    ASSERT_EQ(screen->Cards().size(), tickets.size());
    // The expected cards are read from the settings instead of being written out, so the test also
    // pins their order: card i sells product i.
    for (std::size_t i = 0; i < tickets.size(); ++i) {
        EXPECT_EQ(screen->Cards()[i]->ProductId(), tickets[i].GetProductId(nullptr));
        EXPECT_EQ(screen->Cards()[i]->RewardPlacement(), StoreTicketsScreen::kRewardPlacement);
    }
    screen->Close();
    // The callback writes to a local of this test, so the test must not return before it has run.
    ASSERT_TRUE(RunUntil([&] { return closed.has_value(); }));
    EXPECT_FALSE(closed->Purchased);
    // The English texts were set on a shared service and are removed so that later tests do not
    // see them.
    services::LocalizationService::ResetForTests();
}

}  // namespace
}  // namespace wf::store
