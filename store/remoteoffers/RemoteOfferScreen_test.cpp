/*
 * Opens the remote offer screen and the bundle screen over a temporary save and sample settings,
 * then drives their popups through the public handlers instead of real store dialogs. Each screen
 * test builds its data, shows the screen, waits until the layout can find it, and then sends close
 * attempts, purchase states or purchase results to the popup. What comes back is read from the
 * closing answer, the resources held in the save and the premium flag. Tests that open several
 * screens in turn wait for the old one to leave the layout before showing the next.
 */
#include "store/remoteoffers/RemoteOfferScreen.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "app/core/RemoteConfigUtils.h"
#include "engine/serialization/Serialization.h"
#include "missions/tutorial/TutorialController.h"
#include "platform/corvkit/CorvKit.h"
#include "services/localization/InMemoryLocalizationProvider.h"
#include "services/localization/LocalizationService.h"
#include "services/localization/LocalizationServiceConfig.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "store/products/GrantableProducts.h"
#include "store/screen/StoreBundles.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::store {
namespace {

using mailoffers::OfferType;
using nlohmann::json;
using settings::ItemRarity;
using settings::ResourceType;
using State = PurchaseProductButtonModule::State;

// The added 0.1 settles the odd totals: for 5 cards (5 + 0.1) / 2 = 2.55 rounds to 3, whereas a
// plain 2.5 with ties to even would give 2. For 6 it is 3.05, so 3, and for 7 it is 3.55, so 4.
// With 4 cards the split does not apply and grid 2 stays empty.
TEST(RemoteOfferRewardGridTest, MoreThanFourCardsPutTheFirstHalfRoundedUpIntoTheSecondGrid) {
    // The grids are listed in card order, so the length of each list equals its total.
    struct Case {
        int total;
        std::vector<int> grids;
    } cases[] = {
        {1, {1}},
        {4, {1, 1, 1, 1}},
        {5, {2, 2, 2, 1, 1}},
        {6, {2, 2, 2, 1, 1, 1}},
        {7, {2, 2, 2, 2, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        // The whole row is collected before comparing, so a failure shows the full split next to
        // its total rather than a single card.
        std::vector<int> grids;
        for (int i = 0; i < c.total; ++i) grids.push_back(RemoteOfferRewardGrid(i, c.total));
        EXPECT_EQ(grids, c.grids) << c.total;
    }
}

// A finished purchase as the popup's handler receives it. The product id matches the one Offer()
// sets; a test that sells another product has to replace it.
PurchaseProductResult Result(PurchaseProductResultCode code) {
    PurchaseProductResult result;
    result.ResultCode = code;
    result.ProductId = "offer1";
    return result;
}

// The sample content's offer screen, opened as the remote offers manager opens it.
class RemoteOfferScreenTest : public ui::screentesting::ScreenFixture {
protected:
    // The save and the settings are in place before any screen is served, because the screens read
    // both. The settings singleton is dropped and fetched anew, as some tests patch it with remote
    // config and a patched instance would carry over into the next test.
    void SetUp() override {
        ScreenFixture::SetUp();
        save.Install(data.Path());
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        ServeBundledScreens();
        services::LocalizationService::ResetForTests();
        auto provider = std::make_shared<services::InMemoryLocalizationProvider>();
        // The texts are stored in mixed case on purpose of comparison: the full-screen popup must
        // show "Special offer" as "SPECIAL OFFER", while the compact one must leave "Big pack" as
        // it is.
        provider->SetLocalizedStrings("en-US", {{"remote_offer_special_key", "Special offer"},
                                                {"remote_offer_pack_key", "Mega pack"},
                                                {"mega_pack_key", "Big pack"},
                                                {"one_time_offer_key", "One-time offer"}});
        auto config = std::make_shared<services::LocalizationServiceConfig>();
        config->LanguageSettings().Add(std::make_shared<services::LanguageSettings>("en-US"));
        config->SetLocalizationProvider(provider);
        // The culture has to be the one the strings were registered under, otherwise the keys
        // would have no text to resolve to.
        config->SetCurrentCulture(&CultureInfo::GetCulture("en-US"));
        services::LocalizationService::Instance().SetConfig(config, nullptr);
        services::LocalizationService::Instance().Run();
    }
    // Undone in the reverse order of SetUp, with the base fixture last. The temporary folder is a
    // member, so it still exists while the save is being uninstalled.
    void TearDown() override {
        services::LocalizationService::ResetForTests();
        settings::GameSettings::DestroyInstance();
        save.Uninstall();
        ScreenFixture::TearDown();
    }
    // Builds an offer straight from its model. With ends set to false the end time keeps the
    // model's default, which is how a case without a countdown is made; reward and data are the
    // JSON the offer reads its loot and display wishes from.
    static RemoteOfferPtr Offer(OfferType type, json reward, json data = json::object(), bool ends = true) {
        mailoffers::CorvGamesOfferModel model;
        model.Id = "offer-a";
        model.Type = type;
        model.ProductId = "offer1";
        // The end lies 7200 seconds, two hours, after the base second.
        if (ends) model.EndTime = DateTime::FromUnixTimeSeconds(1767225600 + 7200);
        model.Reward = std::move(reward);
        model.Data = std::move(data);
        return std::make_shared<RemoteOffer>(model);
    }
    // Shows the screen and waits for it to appear; null when it does not appear within the wait,
    // so callers assert on the pointer first. The counters of invoked and failed purchases are not
    // cleared here, and a test that opens several screens resets them itself.
    RemoteOfferScreen* Open(const RemoteOfferPtr& offer) {
        // Cleared before showing, so that a later wait for an answer cannot be satisfied by the
        // previous screen's.
        result.reset();
        RemoteOfferScreenParameters parameters;
        parameters.Offer = offer;
        parameters.PurchaseInvoked = [this](const RemoteOfferPtr&) { ++invoked; };
        parameters.PurchaseFailed = [this](const RemoteOfferPtr&, const std::string& details) {
            failures.push_back(details);
        };
        RemoteOfferScreen::Show(parameters,
                                [this](RemoteOfferScreenResult answer) { result = answer.Purchased; });
        RemoteOfferScreen* screen = nullptr;
        // The lookup is assigned inside the condition, so the pointer returned is the one that
        // ended the wait.
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<RemoteOfferScreen>()) != nullptr; });
        return screen;
    }
    // Reads the amount from the current save on every call, so calls before and after a purchase
    // give its effect. Tests compare the difference, since the save may already hold some of the
    // resource.
    int Held(ResourceType type) {
        return storage::SaveGroup<storage::SaveStorageMembers>(*save.Save())
            .GetResource("PlayerStorage", type);
    }

    session::testing::TestSave save;
    wf::testing::TempDir data;
    // Empty while the screen is open; the closing answer fills it with whether the offer was
    // purchased.
    std::optional<bool> result;
    // How often a popup reported that a purchase had started.
    int invoked = 0;
    // The details text of each failed purchase, in the order reported.
    std::vector<std::string> failures;
};

// Three equipment pieces and three resources make six cards, so round(6.1 / 2) = 3 of them go into
// grid 2: exactly the equipment, because it is laid out first.
TEST_F(RemoteOfferScreenTest, EquipmentCardsComeFirstAndFillTheSecondGrid) {
    const RemoteOfferPtr offer = Offer(OfferType::Simple, {{"Resources",
                                                            {{{"ResourceType", "Gold"}, {"Amount", 100}},
                                                             {{"ResourceType", "Money"}, {"Amount", 500}},
                                                             {{"ResourceType", "Ticket"}, {"Amount", 5}}}}});
    // The equipment as the manager resolved it before the screen opened.
    offer->Loot()->EquipmentRewards = {
        {"helm_a", ItemRarity::Rare}, {"helm_b", ItemRarity::Epic}, {"cape", ItemRarity::Common}};
    // The loot must be complete by now, since the cards are made while the popup is initialised
    // during opening.
    RemoteOfferScreen* screen = Open(offer);
    ASSERT_NE(screen, nullptr);
    RemoteOfferFullScreenPopup* popup = screen->Popup();
    ASSERT_NE(popup, nullptr);
    // Cards and products run in parallel: the product at an index is what the card at that index
    // shows, which the loop below relies on.
    ASSERT_EQ(popup->RewardItems().size(), 6u);
    ASSERT_EQ(popup->Rewards().size(), 6u);
    const int amounts[] = {100, 500, 5};
    // Indexes 0 to 2 are equipment in grid 2. From 3 on come the resources in their JSON order, so
    // index 4 is compared with amounts[1], the 500 Money.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(popup->RewardItems()[i].second, i < 3 ? 2 : 1) << i;
        if (i < 3)
            EXPECT_NE(dynamic_cast<const EquipmentProduct*>(popup->Rewards()[i].get()), nullptr) << i;
        else
            EXPECT_EQ(popup->Rewards()[i]->Amount(), amounts[i - 3]) << i;
    }
    EXPECT_EQ(popup->ProductId(), "offer1");
    EXPECT_FALSE(popup->NoAdsBadgeShown());
    // Without title keys the popup says what it is in the game's words.
    EXPECT_EQ(popup->TitleUpText(), "SPECIAL OFFER");
    EXPECT_EQ(popup->TitleDownText(), "MEGA PACK");
}

// The screen keeps the tutorial layer out of the way while it sells, and gives back what it found: a
// shown layer shows again, a hidden one stays hidden.
TEST_F(RemoteOfferScreenTest, TheTutorialLayerHidesWhileTheScreenIsOpenAndComesBackAsItWas) {
    // Adding the component is enough to make it the current controller, which is where the screen
    // looks for the layer to hide.
    GameObject* layer = GameObject::Create("TutorialLayer");
    layer->AddComponent<RectTransform>();
    auto* tutorial = layer->AddComponent<missions::TutorialController>();
    ASSERT_EQ(missions::TutorialController::Current(), tutorial);
    // Both starting states are needed: a screen that simply showed the layer on closing would pass
    // the first round and fail the second.
    for (const bool visible : {true, false}) {
        tutorial->SetVisible(visible);
        RemoteOfferScreen* screen =
            Open(Offer(OfferType::Simple, {{"Resources", {{{"ResourceType", "Gold"}, {"Amount", 1}}}}}));
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(tutorial->Visible()) << "open over a layer that was visible: " << visible;
        ASSERT_NE(screen->Popup(), nullptr);
        EXPECT_TRUE(RunUntil([&] { return screen->Popup()->RewardAnimationPlayed(); }));
        // A simple offer has no last-chance view, so a single attempt closes the screen.
        screen->Popup()->CloseAttempt();
        ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
        // Checked as soon as the answer arrives, so the layer has to be restored by the time the
        // caller hears of the closing.
        EXPECT_EQ(tutorial->Visible(), visible);
    }
}

// A close attempt has two meanings here, depending on the view: from the offer it switches to the
// last chance, and from the last chance it really closes.
TEST_F(RemoteOfferScreenTest, AOneTimeOfferShowsTheLastChanceBeforeClosingUnbought) {
    RemoteOfferScreen* screen =
        Open(Offer(OfferType::OneTime, {{"Resources", {{{"ResourceType", "Gold"}, {"Amount", 1}}}}}));
    ASSERT_NE(screen, nullptr);
    RemoteOfferFullScreenPopup* popup = screen->Popup();
    ASSERT_NE(popup, nullptr);
    // The offer does have an end time, yet the one-time text takes the place of the countdown.
    EXPECT_EQ(popup->TimerText(), "One-time offer");
    popup->CloseAttempt();
    EXPECT_TRUE(popup->IsInLastChanceState());
    EXPECT_FALSE(screen->IsClosing());
    popup->ShowLastChance(false);  // "no": back to the offer
    EXPECT_FALSE(popup->IsInLastChanceState());
    // Declining the last chance does not use it up: the first attempt brings the view back and the
    // second one closes.
    popup->CloseAttempt();
    popup->CloseAttempt();  // "yes" closes from the last chance
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
}

// A close asked for while the platform's purchase dialog is open (the back button, a timer running
// out, the offer removed meanwhile) waits for the purchase: a paid purchase still grants the popup's
// rewards and the screen answers purchased; a failed one closes as asked.
TEST_F(RemoteOfferScreenTest, ACloseDuringThePurchaseWaitsForItsEnd) {
    // The same steps run with a paid and a cancelled purchase, so the differing outcomes can come
    // from the purchase result alone.
    for (bool paid : {true, false}) {
        SCOPED_TRACE(paid);
        failures.clear();
        invoked = 0;
        // The premium flag is platform state and not part of the save. It is switched off in each
        // round, otherwise the paid round would leave it on for the cancelled one.
        platform::CorvKit::SetPremium(false);
        // The gold from the paid round stays in the save, so the second round needs its own
        // starting amount.
        const int before = Held(ResourceType::Gold);
        RemoteOfferScreen* screen =
            Open(Offer(OfferType::Simple,
                       {{"Resources", {{{"ResourceType", "Gold"}, {"Amount", 250}}}}, {"NoAds", true}}));
        ASSERT_NE(screen, nullptr);
        RemoteOfferFullScreenPopup* popup = screen->Popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->NoAdsBadgeShown());
        // Stands in for the platform opening its dialog: this state starts the purchase for the
        // close gate and raises PurchaseInvoked once.
        popup->OnPurchaseStateChanged(State::Purchasing);
        EXPECT_EQ(invoked, 1);
        // Asks to close as not purchased. In the paid round the answer must still be true, so the
        // waiting request may not keep its original answer.
        screen->Close(false);
        EXPECT_TRUE(screen->IsCloseWaitingForPurchase());
        // The condition never holds, so the wait runs to its limit of 60, giving a close that
        // ignores the gate time to show itself.
        RunUntil([] { return false; }, 60);
        ASSERT_FALSE(result.has_value()) << "the screen stays while the dialog is open";
        ASSERT_EQ(ui::UIScreenLayout::FindScreen<RemoteOfferScreen>(), screen);
        // Ends the purchase and with it the wait. Paid, the 250 gold is granted and no failure is
        // recorded; cancelled, the gold stays as it was and one failure is reported.
        popup->OnPurchaseCompleted(
            Result(paid ? PurchaseProductResultCode::Ok : PurchaseProductResultCode::UserCancelled));
        ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
        EXPECT_EQ(*result, paid);
        EXPECT_EQ(Held(ResourceType::Gold), before + (paid ? 250 : 0));
        EXPECT_EQ(platform::CorvKit::IsPremium(), paid) << "the no-ads loot switches premium on";
        EXPECT_EQ(failures.size(), paid ? 0u : 1u);
        if (!paid) {
            // The failure details carry the name of the result code, which lets the receiver tell
            // a cancellation from other failures.
            EXPECT_NE(failures[0].find("UserCancelled"), std::string::npos) << failures[0];
        }
        // The answer can arrive before the screen has left the layout. Without this wait the next
        // Open could find the old, closing screen and return it.
        RunUntil([] { return ui::UIScreenLayout::FindScreen<RemoteOfferScreen>() == nullptr; });
    }
}

// The bundle screen with the full-screen popup switched on: the popup shows the bundle's rewards by the
// grid rule and sells the bundle type's product. The store manager removing the limited bundle while the
// platform's dialog is open waits for the purchase: paid, the rewards are granted and the screen answers
// purchased; cancelled, it closes as the removal asked.
TEST_F(RemoteOfferScreenTest, TheBundleFormClosesOnItsRemovalOnlyOnceThePurchaseHasEnded) {
    // Patches the settings singleton in place; TearDown drops that instance, so the setting does
    // not reach other tests.
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                              R"({"_iapSettings": {"_bundleOfferScreentType": 1}})");
    // Declared outside the loop because the popup keeps a plain pointer to the bundle and does not
    // own it: the bundle has to outlive both screens.
    settings::IAPStoreBundleSettings bundle;
    ser::FromJsonText(R"({"_bundleType": "WinterPack", "_colorType": "BundleBlue", "_rewards": [
        {"RewardType": "Resource", "ResourceType": "Wood", "Amount": 100},
        {"RewardType": "Resource", "ResourceType": "Stone", "Amount": 50},
        {"RewardType": "Resource", "ResourceType": "None", "Amount": 9},
        {"RewardType": "Resource", "ResourceType": "Money", "Amount": 700},
        {"RewardType": "Resource", "ResourceType": "Gold", "Amount": 20}]})",
                      bundle);
    for (bool paid : {true, false}) {
        SCOPED_TRACE(paid);
        // This screen answers with its own result type, so the fixture's result is not used for
        // it.
        std::optional<PurchaseScreenResult> answer;
        const int before = Held(ResourceType::Wood);
        StoreBundleScreen::Show(
            StoreBundleScreenParameters{&bundle, "mission_manager", services::ActionInitiator::Game},
            [&](PurchaseScreenResult closed) { answer = closed; });
        StoreBundleScreen* screen = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] { return (screen = ui::UIScreenLayout::FindScreen<StoreBundleScreen>()) != nullptr; }));
        EXPECT_EQ(screen->Bundle(), nullptr) << "the popup stands in place of the card";
        RemoteOfferFullScreenPopup* popup = screen->FullScreenPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->ProductId(), "winterpack");
        EXPECT_FALSE(popup->TimerZoneShown()) << "no limited showing in the save";
        EXPECT_EQ(popup->TitleUpText(), "SPECIAL OFFER") << "a bundle without caption keys";
        EXPECT_EQ(popup->TitleDownText(), "MEGA PACK");
        // A resource reward without a type makes no card, but counts in the grid rule of five.
        ASSERT_EQ(popup->Rewards().size(), 4u);
        std::vector<int> grids;
        for (const auto& [card, grid] : popup->RewardItems()) grids.push_back(grid);
        // The split is worked out over all five rewards, so indexes 0 to 2 belong to grid 2. The
        // reward without a type sits at index 2 and drops out, leaving two cards there and the
        // last two in grid 1.
        EXPECT_EQ(grids, (std::vector<int>{2, 2, 1, 1}));
        popup->OnPurchaseStateChanged(State::Purchasing);
        // The removed type has to be this bundle's own, since a popup reacts to the removal of its
        // own bundle and not to others.
        popup->OnLimitedOfferRemoved(settings::IAPStoreBundleType::WinterPack);
        RunUntil([] { return false; }, 60);
        ASSERT_FALSE(answer.has_value()) << "the screen stays while the dialog is open";
        ASSERT_EQ(ui::UIScreenLayout::FindScreen<StoreBundleScreen>(), screen);
        PurchaseProductResult result =
            Result(paid ? PurchaseProductResultCode::Ok : PurchaseProductResultCode::UserCancelled);
        // Replaces the remote offer's product id with the one this bundle sells.
        result.ProductId = "winterpack";
        popup->OnPurchaseCompleted(result);
        ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
        // A cancelled purchase answers None, the same as closing without buying, because the
        // removal is what closes the screen then.
        EXPECT_EQ(*answer, paid ? PurchaseScreenResult::Purchased : PurchaseScreenResult::None);
        EXPECT_EQ(Held(ResourceType::Wood), before + (paid ? 100 : 0));
        RunUntil([] { return ui::UIScreenLayout::FindScreen<StoreBundleScreen>() == nullptr; });
    }
}

// An offer asking for the compact popup gets it only when the compact form can show all of it: resources
// only, no ad removal; otherwise the full-screen popup sells it. The compact panel is 1360 high, 100 lower
// without a countdown and 200 higher for more than four rewards, and takes the standard height in the
// last-chance view.
TEST_F(RemoteOfferScreenTest, TheCompactPopupSellsTheResourceOffersThatAskForIt) {
    const json one = {{"ResourceType", "Gold"}, {"Amount", 1}};
    // The height is compared for compact popups alone, so the 0 in the full-screen cases is never
    // checked.
    struct Case {
        const char* what;
        json data;
        json reward;
        bool equipment;
        bool ends;
        OfferType type;
        bool compact;
        float height;
    } cases[] = {
        {"no wish", json::object(), {{"Resources", {one}}}, false, true, OfferType::Simple, false, 0},
        {"compact", {{"Compact", true}}, {{"Resources", {one}}}, false, true, OfferType::Simple, true, 1360},
        {"no end", {{"Compact", true}}, {{"Resources", {one}}}, false, false, OfferType::Simple, true, 1260},
        {"one-time",
         {{"Compact", true}},
         {{"Resources", {one}}},
         false,
         false,
         OfferType::OneTime,
         true,
         1360},
        {"five",
         {{"Compact", true}},
         {{"Resources", {one, one, one, one, one}}},
         false,
         false,
         OfferType::Simple,
         true,
         1460},
        {"no ads",
         {{"Compact", true}},
         {{"Resources", {one}}, {"NoAds", true}},
         false,
         true,
         OfferType::Simple,
         false,
         0},
        {"equipment", {{"Compact", true}}, {{"Resources", {one}}}, true, true, OfferType::Simple, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // How the heights come about: without an end 1360 - 100 = 1260, and five rewards without
        // an end 1360 - 100 + 200 = 1460. The one-time case has no end either but keeps 1360,
        // because its text fills the place of the countdown.
        const RemoteOfferPtr offer = Offer(c.type, c.reward, c.data, c.ends);
        // Equipment is put on the resolved loot directly, before opening, as the choice between
        // the two popups looks at the loot.
        if (c.equipment) offer->Loot()->EquipmentRewards = {{"helm_a", ItemRarity::Rare}};
        RemoteOfferScreen* screen = Open(offer);
        ASSERT_NE(screen, nullptr);
        RemoteOfferFullScreenPopup* popup = screen->Popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->IsCompact(), c.compact);
        if (auto* compact = dynamic_cast<RemoteOfferScreenPopup*>(popup)) {
            EXPECT_EQ(compact->Height(), c.height);
            EXPECT_EQ(popup->TitleDownText(), "Big pack") << "one title, not upper-cased";
            for (const auto& [card, grid] : popup->RewardItems())
                EXPECT_EQ(card->Elements(), RemoteOfferScreenPopup::kCompactResourceElements);
            // The last chance uses the standard height whatever the offer: the five-reward panel
            // shrinks from 1460 to 1360, the one without an end grows from 1260. Going back must
            // restore the offer's own height.
            popup->ShowLastChance(true);
            EXPECT_EQ(compact->Height(), 1360);
            popup->ShowLastChance(false);
            EXPECT_EQ(compact->Height(), c.height);
        }
        popup->ShowLastChance(false);
        // Closing through the screen does not pass through the popup's close attempt, so the
        // one-time case closes here without a last-chance step.
        screen->Close(false);
        ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
        RunUntil([] { return ui::UIScreenLayout::FindScreen<RemoteOfferScreen>() == nullptr; });
    }
}

// The compact popup buys like the full one, but tells the screen it was bought only after the journal
// and analytics, never touches the premium flag, and a tap beside its panel is a close attempt (a
// one-time offer's first one shows the last chance).
TEST_F(RemoteOfferScreenTest, TheCompactPopupClosesFromBesideItsPanelAndGrantsItsResources) {
    RemoteOfferScreen* screen =
        Open(Offer(OfferType::OneTime, {{"Resources", {{{"ResourceType", "Gold"}, {"Amount", 40}}}}},
                   {{"Compact", true}, {"LocalizationKey", "remote_offer_pack_key"}}));
    ASSERT_NE(screen, nullptr);
    auto* popup = dynamic_cast<RemoteOfferScreenPopup*>(screen->Popup());
    ASSERT_NE(popup, nullptr);
    // The tap waits until the screen accepts input, as a player's tap would have to.
    ASSERT_TRUE(RunUntil([&] { return screen->Interactable(); }));
    // The popup keeps this button private, so it is looked up by its object name; renaming the
    // object in the screen's content breaks the lookup.
    ui::NimboButton* outside = nullptr;
    for (ui::NimboButton* button : popup->GetGameObject().GetComponentsInChildren<ui::NimboButton>(true))
        if (button->GetGameObject().Name() == "RemoteOfferCompactOutside") outside = button;
    ASSERT_NE(outside, nullptr);
    outside->onClick.Invoke();
    EXPECT_TRUE(popup->IsInLastChanceState());
    EXPECT_FALSE(screen->IsClosing());
    // Returns to the offer first, so the purchase starts from the normal view.
    popup->ShowLastChance(false);
    platform::CorvKit::SetPremium(false);
    const int before = Held(ResourceType::Gold);
    popup->OnPurchaseStateChanged(State::Purchasing);
    EXPECT_EQ(invoked, 1);
    // No close was asked for this time: the successful purchase itself closes the screen and makes
    // it answer true.
    popup->OnPurchaseCompleted(Result(PurchaseProductResultCode::Ok));
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    EXPECT_EQ(Held(ResourceType::Gold), before + 40);
    EXPECT_FALSE(platform::CorvKit::IsPremium());
}

// Above an active ads banner the rewards and the price block sit 80 units higher; a premium player has no
// banner and sees them where the designer put them.
TEST_F(RemoteOfferScreenTest, TheRewardsAndThePriceSitHigherAboveAnAdsBanner) {
    // Keyed by the premium flag; each pair holds the height of the rewards first and of the price
    // block second.
    std::map<bool, std::pair<float, float>> heights;
    for (const bool premium : {false, true}) {
        SCOPED_TRACE(premium);
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                                  R"({"_isBannerEnabled": "Android"})");
        // Set before opening, because the raise is applied once while the popup is initialised;
        // changing the flag later would not move an open popup.
        platform::CorvKit::SetPremium(premium);
        RemoteOfferScreen* screen =
            Open(Offer(OfferType::Simple, {{"Resources", {{{"ResourceType", "Gold"}, {"Amount", 1}}}}}));
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->Popup(), nullptr);
        // A missing object records a failure and yields 0 instead of stopping, as a fatal
        // assertion cannot be used in a lambda that returns a value.
        auto y = [&](const char* name) {
            for (RectTransform* rect :
                 screen->Popup()->GetGameObject().GetComponentsInChildren<RectTransform>(true))
                if (rect->GetGameObject().Name() == name) return rect->AnchoredPosition().y;
            ADD_FAILURE() << name;
            return 0.0f;
        };
        heights[premium] = {y("RewardsBase"), y("PriceBlock")};
        screen->Close(false);
        ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
        RunUntil([] { return ui::UIScreenLayout::FindScreen<RemoteOfferScreen>() == nullptr; });
    }
    // The flag outlives the fixture, so it is switched off again for the tests that follow.
    platform::CorvKit::SetPremium(false);
    // Comparing the two rounds leaves the designer's own positions out of it: moving either block
    // in the content keeps the test valid as long as the raise stays 80.
    EXPECT_FLOAT_EQ(heights[false].first - heights[true].first, 80);
    EXPECT_FLOAT_EQ(heights[false].second - heights[true].second, 80);
}

}  // namespace
}  // namespace wf::store
