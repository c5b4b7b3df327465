/*
 * Runs the raid hub's shop, exit warning and information screens on a temporary save and checks
 * what they leave behind. The fixture installs the save, the bundled screens and a real not-enough
 * flow whose outlets only record store requests. A test shows a screen, runs frames until it
 * accepts input, then clicks a button or raises its completion event. The results are read from
 * the saved balances and cooldown stamps, the recorded store requests or the analytics file.
 * Closing is animated, so tests wait for a screen to go before they open the next one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/system/Files.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "progression/raidhub/HeroRaidInfoScreen.h"
#include "progression/raidhub/RaidExitWarningScreen.h"
#include "progression/raidhub/RaidShopScreens.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"
#include "storage/save/SaveArenaMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "travel/TicketRewardedVideoButtonModule.h"
#include "ui/prices/ResourceButtonModule.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"
#include "worldui/lack/NotEnoughFlow.h"

namespace wf::progression {
namespace {

using settings::ResourceType;

// The store the not-enough flow would open, recorded.
class StoreOutlets final : public worldui::INotEnoughOutlets {
public:
    // One entry for each request in the order made: the source, a space and the container, such as
    // "health_potion_shop coins".
    std::vector<std::string> stores;
    // The completion callback is dropped here and in the next two methods, so a path that waits
    // for one would not go on in these tests.
    void ShowResourcesHint(const worldui::ResourcesHintRequest&, HintDone) override {}
    void ShowQuestInfo(const worldui::QuestInfoRequest&, SearchDone) override {}
    void ShowHarbourInfo(SearchDone) override {}
    void ShowAlert(const std::string&, float) override {}
    bool HasGameSession() const override { return true; }
    void ShowStore(const std::string& source, const std::string& container) override {
        stores.push_back(source + " " + container);
    }
    void FocusCamera(Transform&, float, Callback, Callback) override {}
    void FocusQuestCard() override {}
};

// The sample content's raid hub screens on a test save.
class RaidHubTest : public ui::screentesting::ScreenFixture {
protected:
    // The base fixture comes first and the flow last; TearDown undoes the steps in the opposite
    // order.
    void SetUp() override {
        ScreenFixture::SetUp();
        _save.Install(_data.Path());
        ServeBundledScreens();
        outlets = std::make_shared<StoreOutlets>();
        flow = std::make_shared<worldui::NotEnoughFlow>(outlets);
        // The flow is registered as a raw pointer. The fixture's shared pointer keeps it alive
        // until TearDown unregisters it.
        settings::NotEnough::SetFlow(flow.get());
    }
    void TearDown() override {
        // Unregistered while the flow still exists: the members are destroyed after TearDown, and
        // the static pointer would otherwise outlive them into the next test.
        settings::NotEnough::SetFlow(nullptr);
        // The settings are a shared instance, so they are destroyed to keep one test's data out of
        // the next.
        settings::GameSettings::DestroyInstance();
        _save.Uninstall();
        ScreenFixture::TearDown();
    }
    // Shows the shop and runs frames until its panel takes input, which happens when the big
    // pack's bounce completes. The result of the wait is not reported: if it runs out, the caller
    // gets whatever the last look found, and null when there was no screen.
    template <class TScreen>
    TScreen* OpenShop() {
        TScreen::Show();
        TScreen* screen = nullptr;
        RunUntil([&] {
            screen = ui::UIScreenLayout::FindScreen<TScreen>();
            return screen && screen->PanelInteractable();
        });
        return screen;
    }
    // Close starts a fade and the screen leaves the layout only later, so this runs frames until
    // it can no longer be found. False means that it was still there when the wait ended.
    template <class TScreen>
    bool Gone() {
        return RunUntil([] { return ui::UIScreenLayout::FindScreen<TScreen>() == nullptr; });
    }
    static storage::SaveStorageMembers& Storages() {
        return session::testing::TestSave::SaveOf<storage::SaveStorageMembers>();
    }
    static storage::SaveArenaMembers& Arena() {
        return session::testing::TestSave::SaveOf<storage::SaveArenaMembers>();
    }
    static int Held(ResourceType type) { return Storages().GetResource("PlayerStorage", type); }
    // Sets a balance by moving it by the difference: with 30 held, a count of 1000 adds 970 and a
    // count of 0 removes 30. An equal count goes to the removing branch with 0.
    static void Hold(ResourceType type, int count) {
        const int change = count - Held(type);
        if (change > 0)
            Storages().AddResource("PlayerStorage", type, change, "test", true);
        else
            Storages().RemoveResource("PlayerStorage", type, -change, "test");
    }
    // Raises the button's completion event directly, so no video has to play. The pair false, true
    // stands for a watched video; the ticket test raises true, false. A failed ASSERT leaves only
    // this helper, and the calling test runs on.
    static void Watch(ui::BuySomethingControl& offer) {
        auto* video =
            offer.GetGameObject().GetComponentInChildren<session::travel::TicketRewardedVideoButtonModule>();
        ASSERT_NE(video, nullptr);
        video->TicketAdUseCompleted.Invoke(false, true);
    }
    // Clicks the offer's price button as a player would, so the balance decides whether the offer
    // is bought or reports a missing resource.
    static void Pay(ui::BuySomethingControl& offer) {
        auto* price = offer.GetGameObject().GetComponentInChildren<ui::ResourceButtonModule>();
        ASSERT_NE(price, nullptr);
        price->OnClick();
    }
    // A missing child or text gives an empty string, so the comparison in the test fails instead
    // of a null pointer being followed.
    static std::string Quantity(const ui::BuySomethingControl& offer) {
        GameObject* quantity = offer.GetGameObject().FindChild("Quantity");
        return quantity && quantity->GetComponent<wf::Text>() ? quantity->GetComponent<wf::Text>()->GetText()
                                                              : "";
    }

    // Kept beside the flow so that a test can read the recorded requests after the flow has used
    // the outlets.
    std::shared_ptr<StoreOutlets> outlets;
    std::shared_ptr<worldui::NotEnoughFlow> flow;

private:
    // Declared before the save, so it is destroyed after it.
    wf::testing::TempDir _data;
    session::testing::TestSave _save;
};

// The sample designer data's packs, and the video offer's placements.
TEST_F(RaidHubTest, TheShopsOfferTheDesignersPacks) {
    struct Case {
        const char* shop;
        // Gives the offers as video, small pack, big pack; the quantities below follow the same
        // order.
        std::function<std::vector<ui::BuySomethingControl*>()> open;
        std::function<void()> close;
        std::vector<std::string> quantities;
        std::string ads, ticket;
    } cases[] = {
        {"heal",
         [this] {
             auto* s = OpenShop<RaidHealShopScreen>();
             return std::vector{s->RewardedOffer(), s->SmallPack(), s->BigPack()};
         },
         [] { ui::UIScreenLayout::FindScreen<RaidHealShopScreen>()->Close(); },
         {"x1", "x1", "x3"},
         "ad_rewarded_health_potion_shop",
         "ticket_health_potion_purchase"},
        {"shards",
         [this] {
             auto* s = OpenShop<RaidOrbsShardsShopScreen>();
             return std::vector{s->RewardedOffer(), s->SmallPack(), s->BigPack()};
         },
         [] { ui::UIScreenLayout::FindScreen<RaidOrbsShardsShopScreen>()->Close(); },
         {"x25", "x125", "x600"},
         "ad_rewarded_orbs_shards_shop",
         "ticket_orbs_shards_purchase"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shop);
        const std::vector<ui::BuySomethingControl*> offers = c.open();
        ASSERT_EQ(offers.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            ASSERT_NE(offers[i], nullptr);
            EXPECT_EQ(Quantity(*offers[i]), c.quantities[i]);
            // No offer has been used on this save yet, so none may start out locked.
            EXPECT_FALSE(offers[i]->IsCoolingDown());
        }
        auto* video = offers[0]
                          ->GetGameObject()
                          .GetComponentInChildren<session::travel::TicketRewardedVideoButtonModule>();
        ASSERT_NE(video, nullptr);
        EXPECT_EQ(video->AdsPlacement(), c.ads);
        EXPECT_EQ(video->TicketPlacement(), c.ticket);
        c.close();
        // Waits for an empty layout, not just for this shop to go, so the next case starts with no
        // other screen up.
        ASSERT_TRUE(RunUntil([] { return ui::UIScreenLayout::Screens().empty(); }));
    }
}

// The heal shop's video locks on a cooldown, its packs never; in the shards shop each offer locks alone.
TEST_F(RaidHubTest, EachShardOfferCoolsDownAloneAndThePotionPacksNever) {
    // Enough of both currencies for the purchases below, so that a refusal cannot be mistaken for
    // a cooldown.
    Hold(ResourceType::Money, 1000);
    Hold(ResourceType::Gold, 1000);
    auto* heal = OpenShop<RaidHealShopScreen>();
    ASSERT_NE(heal, nullptr);
    // Two clicks with no frame between them. The pack's cooldown is 0, so both go through: 1000 -
    // 15 - 15 leaves 970.
    Pay(*heal->SmallPack());
    Pay(*heal->SmallPack());
    EXPECT_EQ(Held(ResourceType::HealthPotion), 2) << "a potion pack can be bought again at once";
    EXPECT_EQ(Held(ResourceType::Money), 970) << "the small pack's sample price is 15 Money";
    EXPECT_FALSE(heal->SmallPack()->IsCoolingDown());
    EXPECT_FALSE(heal->RewardedOffer()->IsCoolingDown());
    Watch(*heal->RewardedOffer());
    EXPECT_TRUE(heal->RewardedOffer()->IsCoolingDown());
    EXPECT_GT(Arena().LastHealthPotionsRewardedTime(), DateTime{});
    heal->Close();
    ASSERT_TRUE(Gone<RaidHealShopScreen>());

    auto* shards = OpenShop<RaidOrbsShardsShopScreen>();
    ASSERT_NE(shards, nullptr);
    // The small shard pack costs 20 Gold in the sample data: 1000 - 20 leaves 980, and 125 shards
    // arrive.
    Pay(*shards->SmallPack());
    EXPECT_EQ(Held(ResourceType::OrbsShards), 125);
    EXPECT_EQ(Held(ResourceType::Gold), 980);
    EXPECT_TRUE(shards->SmallPack()->IsCoolingDown());
    EXPECT_FALSE(shards->BigPack()->IsCoolingDown());
    EXPECT_FALSE(shards->RewardedOffer()->IsCoolingDown());
    // Slot 0 is the video, 1 the small pack and 2 the big one. Only slot 1 may have moved from the
    // epoch, which is what an unused slot reads as.
    EXPECT_EQ(Arena().GetLastOrbsShardsRewardedTime(0), DateTime::UnixEpoch());
    EXPECT_GT(Arena().GetLastOrbsShardsRewardedTime(1), DateTime::UnixEpoch());
    EXPECT_EQ(Arena().GetLastOrbsShardsRewardedTime(2), DateTime::UnixEpoch());
    shards->Close();
    ASSERT_TRUE(Gone<RaidOrbsShardsShopScreen>());
    // The stamp is the save's: opened again, the small pack still counts down.
    shards = OpenShop<RaidOrbsShardsShopScreen>();
    ASSERT_NE(shards, nullptr);
    EXPECT_TRUE(shards->SmallPack()->IsCoolingDown());
    EXPECT_FALSE(shards->BigPack()->IsCoolingDown());
}

// A ticket instead of the video gives the pack without starting the cooldown.
TEST_F(RaidHubTest, ATicketGivesTheVideoPackWithoutACooldown) {
    auto* shards = OpenShop<RaidOrbsShardsShopScreen>();
    ASSERT_NE(shards, nullptr);
    auto* video = shards->RewardedOffer()
                      ->GetGameObject()
                      .GetComponentInChildren<session::travel::TicketRewardedVideoButtonModule>();
    ASSERT_NE(video, nullptr);
    // The completion raised here is the ticket's: the same 25 shards as for the video, but no
    // stamp is set.
    video->TicketAdUseCompleted.Invoke(true, false);
    EXPECT_EQ(Held(ResourceType::OrbsShards), 25);
    EXPECT_FALSE(shards->RewardedOffer()->IsCoolingDown());
}

// A pack the player cannot pay opens the store at the missing resource's section, from this shop.
TEST_F(RaidHubTest, APackThePlayerCannotPayOpensTheStoreAtItsSection) {
    // With both balances at zero each click below must end in NotEnoughResources, which the shop
    // passes to the flow and the flow to the recording outlets.
    Hold(ResourceType::Money, 0);
    Hold(ResourceType::Gold, 0);
    auto* heal = OpenShop<RaidHealShopScreen>();
    ASSERT_NE(heal, nullptr);
    Pay(*heal->SmallPack());
    // The shop's not-enough handler does not close the shop itself, so the test does it before
    // opening the other.
    heal->Close();
    ASSERT_TRUE(Gone<RaidHealShopScreen>());
    auto* shards = OpenShop<RaidOrbsShardsShopScreen>();
    ASSERT_NE(shards, nullptr);
    Pay(*shards->BigPack());
    // The first word is the shop's own source, the second the section for what is missing: coins
    // for Money, gems for Gold.
    EXPECT_EQ(outlets->stores,
              (std::vector<std::string>{"health_potion_shop coins", "orbs_shards_shop gems"}));
    EXPECT_EQ(Held(ResourceType::HealthPotion), 0);
    EXPECT_EQ(Held(ResourceType::OrbsShards), 0);
}

// The shop takes back and its touch blocker only once its offers have bounced in.
TEST_F(RaidHubTest, TheShopClosesByBackOrTouchOnlyOnceItTakesInput) {
    for (bool byBack : {true, false}) {
        SCOPED_TRACE(byBack ? "back" : "touch blocker");
        // Shown directly instead of through OpenShop, which would return only after the locked
        // phase that is checked here.
        RaidOrbsShardsShopScreen::Show();
        RaidOrbsShardsShopScreen* shop = nullptr;
        ASSERT_TRUE(
            RunUntil([&] { return (shop = ui::UIScreenLayout::FindScreen<RaidOrbsShardsShopScreen>()); }));
        ASSERT_FALSE(shop->PanelInteractable()) << "the offers are still bouncing in";
        // This press arrives during the bounce-in, so the shop must suppress it and stay open.
        backButton->PropagateBackButtonPressed();
        Frames(2);
        EXPECT_FALSE(shop->IsClosing());
        ASSERT_TRUE(RunUntil([&] { return shop->PanelInteractable(); }));
        if (byBack)
            backButton->PropagateBackButtonPressed();
        else
            shop->TouchBlocker()->onClick.Invoke();
        // No frame runs between the input and this check, so Close has to set its flag at once and
        // not when the fade ends.
        EXPECT_TRUE(shop->IsClosing());
        ASSERT_TRUE(Gone<RaidOrbsShardsShopScreen>());
    }
}

// Runs the warning once for each answer. Back must leave it unanswered, and each button must
// deliver a result whose IsExited matches that button.
TEST_F(RaidHubTest, TheExitWarningAnswersOnlyThroughItsButtons) {
    struct Case {
        const char* what;
        bool exit;
    } cases[] = {{"stay", false}, {"exit", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empty means no answer yet, which a plain result could not tell apart from an answer to
        // stay. The callback writes to it by reference, so the loop waits for the answer before it
        // goes out of scope.
        std::optional<RaidExitWarningResult> result;
        RaidExitWarningScreen::Show([&](RaidExitWarningResult r) { result = r; });
        RaidExitWarningScreen* screen = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            screen = ui::UIScreenLayout::FindScreen<RaidExitWarningScreen>();
            return screen && screen->PanelInteractable();
        }));
        backButton->PropagateBackButtonPressed();
        // An answer may arrive some frames after the input, so the check gives a wrong one time to
        // show up.
        Frames(30);
        EXPECT_FALSE(result.has_value()) << "back never answers";
        (c.exit ? screen->ExitButton() : screen->StayButton())->onClick.Invoke();
        ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
        EXPECT_EQ(result->IsExited, c.exit);
    }
}

// The recommended level shows as a plain number; a tap closes only once the tap-to-skip hint is up.
TEST_F(RaidHubTest, TheInformationShowsTheRecommendedLevelAndClosesByATapOnceOpen) {
    bool closed = false;
    HeroRaidInfoScreen::Show([&](ui::NoValue) { closed = true; });
    HeroRaidInfoScreen* info = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (info = ui::UIScreenLayout::FindScreen<HeroRaidInfoScreen>()); }));
    EXPECT_EQ(info->RecommendationLevel()->GetText(), "20");
    EXPECT_FALSE(info->TouchBlocker()->Interactable()) << "the parts are still appearing";
    // The blocker must still refuse taps after these frames, so it cannot open merely because the
    // screen has been found.
    Frames(60);
    EXPECT_FALSE(info->TouchBlocker()->Interactable());
    ASSERT_TRUE(RunUntil([&] { return info->TouchBlocker()->Interactable(); }, 60));
    info->TouchBlocker()->onClick.Invoke();
    // The tap must lock both the content and the blocker within the same call, so a second tap
    // cannot start another close.
    EXPECT_FALSE(info->RootContent()->Interactable());
    EXPECT_FALSE(info->TouchBlocker()->Interactable());
    info->Close();  // a second close while closing does nothing
    ASSERT_TRUE(RunUntil([&] { return closed; }));
    EXPECT_EQ(ui::UIScreenLayout::FindScreen<HeroRaidInfoScreen>(), nullptr);
}

// The shards shop reports its opening and each pack with its slot and amount; the potions report nothing.
TEST_F(RaidHubTest, TheShardsShopReportsItsOpeningAndPurchasesAndThePotionsNothing) {
    // Clears entries written earlier, so the count below covers this test alone. Removing a file
    // that does not exist is no error.
    std::filesystem::remove(platform::CorvKit::AnalyticsFilePath());
    auto* heal = OpenShop<RaidHealShopScreen>();
    ASSERT_NE(heal, nullptr);
    // A completed potion purchase, so the missing potion event below is tested against a real sale
    // and not an idle shop.
    Watch(*heal->RewardedOffer());
    heal->Close();
    ASSERT_TRUE(Gone<RaidHealShopScreen>());
    auto* shards = OpenShop<RaidOrbsShardsShopScreen>();
    ASSERT_NE(shards, nullptr);
    Watch(*shards->RewardedOffer());
    std::vector<std::string> events;
    // If no file was written the list stays empty, and the size check below reports it.
    if (std::filesystem::exists(platform::CorvKit::AnalyticsFilePath())) {
        std::istringstream in(wf::testing::ReadFile(platform::CorvKit::AnalyticsFilePath()));
        // The file holds one JSON object on each line, so every line is parsed by itself.
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json call = nlohmann::json::parse(line);
            const std::string name = call.value("name", "");
            // The filter is wider than the two expected names, so a potion event that contains one
            // of these words would be caught and break the count.
            if (name.find("trade") != std::string::npos || name.find("potion") != std::string::npos ||
                name.find("shards") != std::string::npos)
                events.push_back(name + " " + call["params"].dump());
        }
    }
    // An ASSERT and not an EXPECT, because the lines below index both entries.
    ASSERT_EQ(events.size(), 2u) << ::testing::PrintToString(events);
    // Calling rfind with position 0 matches only at the start, so the result is 0 exactly when the
    // entry begins with this name.
    EXPECT_EQ(events[0].rfind("shards_trader_open", 0), 0u) << events[0];
    EXPECT_EQ(events[1].rfind("shards_trader_buy", 0), 0u) << events[1];
    EXPECT_NE(events[1].find("shards_video_pack"), std::string::npos) << events[1];
    EXPECT_NE(events[1].find("25"), std::string::npos) << events[1];
}

}  // namespace
}  // namespace wf::progression
