// The backpack popups opened through the screen framework on their scenes: the ads offer popup's texts,
// buttons and answer, the purchase popup's set-up, refusal and tracking data, and the info popup's action
// block by the pass's state.
#include "screens/backpacks/BackpackPopups.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/system/Log.h"
#include "screens/backpacks/BackpackPopupsTestSupport.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/BackpackSettings.h"
#include "storage/save/SaveBackpackMembers.h"
#include "ui/input/BackButtonController.h"

namespace wf::screens {
namespace {

class BackpackPopupsTest : public testing::BackpackScreensTest {
protected:
    template <class T>
    T* OpenPopup(typename T::Parameters input, std::optional<PurchaseScreenResult>* answer) {
        return Open<T>(std::move(input), [answer](PurchaseScreenResult result) { *answer = result; });
    }
    static storage::SaveBackpackMembers& Bags() {
        return session::testing::TestSave::SaveOf<storage::SaveBackpackMembers>();
    }
    static bool Active(const char* name) {
        GameObject* object = Named(name);
        return object && object->ActiveInHierarchy();
    }
    static services::LocalizedTextModule* TextOf(const char* name) {
        GameObject* object = Named(name);
        return object ? object->GetComponent<services::LocalizedTextModule>() : nullptr;
    }
    static std::string Formatted(const char* name, const std::string& text) {
        services::LocalizedTextModule* module = TextOf(name);
        return module && module->Formatter() ? module->Formatter()(nullptr, text) : text;
    }
};

// An owned backpack reads "buy_backpack_no_skin_key"; no places hide the places line; a free popup shows
// only the get button; "backpack_screen_open" counts this backpack's openings.
TEST_F(BackpackPopupsTest, TheAdsOfferPopupShowsItsTextsAndButtonsByItsInput) {
    struct Case {
        const char* id;
        int places;
        bool free;
        const char* key;
    };
    const Case cases[] = {
        {"bag_home", 5, false, BackpackScreen::kOwnedKey},
        {"bag_rot", 0, false, BackpackScreen::kDescriptionKey},
        {"bag_rot", 10, true, BackpackScreen::kDescriptionKey},
    };
    int rotOpenings = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + std::to_string(c.places));
        std::optional<PurchaseScreenResult> answer;
        BackpackScreen* screen = OpenPopup<BackpackScreen>({c.id, c.places, c.free}, &answer);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(TextOf("description")->Key(), c.key);
        EXPECT_EQ(Active("Places"), c.places > 0);
        EXPECT_EQ(Formatted("places-line", "+{0}"), "+" + std::to_string(c.places));
        EXPECT_EQ(Active("get"), c.free);
        EXPECT_EQ(Active("Video"), !c.free);
        EXPECT_TRUE(Named("ModelRot")->ActiveSelf() == (std::string(c.id) == "bag_rot"));
        if (std::string(c.id) == "bag_rot") ++rotOpenings;
        const std::vector<std::string> opened = Events("backpack_screen_open");
        ASSERT_FALSE(opened.empty());
        if (std::string(c.id) == "bag_rot") {
            EXPECT_EQ(opened.back(),
                      R"({"eventParam1":)" + std::to_string(rotOpenings) + R"(,"eventParam2":"bag_rot"})");
        }
        screen->Close();
        ASSERT_TRUE(RunUntilClosed<BackpackScreen>());
        EXPECT_EQ(answer, PurchaseScreenResult::None);
    }
}

// A video left early takes nothing; a watched one (or a spent ticket) answers Purchased; the free get
// button does so without an ad.
TEST_F(BackpackPopupsTest, AWatchedVideoOrTheFreeButtonTakesTheBackpack) {
    std::optional<PurchaseScreenResult> answer;
    BackpackScreen* screen = OpenPopup<BackpackScreen>({"bag_rot", 5, false}, &answer);
    ASSERT_NE(screen, nullptr);
    Settle();
    auto* video = Named("Video")->GetComponent<ui::ITicketRewardedVideoButton>();
    video->TicketAdUseCompleted.Invoke(false, false);
    Frames(20);
    EXPECT_NE(ui::UIScreenLayout::FindScreen<BackpackScreen>(), nullptr);
    video->TicketAdUseCompleted.Invoke(true, true);
    ASSERT_TRUE(RunUntilClosed<BackpackScreen>());
    EXPECT_EQ(answer, PurchaseScreenResult::Purchased);

    answer.reset();
    screen = OpenPopup<BackpackScreen>({"bag_rot", 5, true}, &answer);
    Settle();
    Named("get")->GetComponent<ui::NimboButton>()->onClick.Invoke();
    ASSERT_TRUE(RunUntilClosed<BackpackScreen>());
    EXPECT_EQ(answer, PurchaseScreenResult::Purchased);
}

// The back button is held during the opening motion and closes the popup with None once it is open.
TEST_F(BackpackPopupsTest, TheBackButtonIsHeldWhileThePopupOpens) {
    std::optional<PurchaseScreenResult> answer;
    ASSERT_NE(OpenPopup<BackpackScreen>({"bag_rot", 5, false}, &answer), nullptr);
    backButton->PropagateBackButtonPressed();
    Frames(30);
    EXPECT_NE(ui::UIScreenLayout::FindScreen<BackpackScreen>(), nullptr) << "held while opening";
    backButton->PropagateBackButtonPressed();
    ASSERT_TRUE(RunUntilClosed<BackpackScreen>());
    EXPECT_EQ(answer, PurchaseScreenResult::None);
}

// A backpack not for sale is logged and answered None at once; a bonus below 1 reads
// "buy_backpack_no_bonus_key" without the places line, a bonus the places in AA notation.
TEST_F(BackpackPopupsTest, ThePurchasePopupSetsUpItsBackpackOrRefusesIt) {
    {
        LogCapture log;
        std::optional<PurchaseScreenResult> answer;
        BuyBackpackScreen::Show({Backpack("bag_gift")},
                                [&](PurchaseScreenResult result) { answer = result; });
        ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }, 30));
        EXPECT_EQ(answer, PurchaseScreenResult::None);
        EXPECT_TRUE(log.Contains("Backpack bag_gift is not set up for purchase!"));
    }
    struct Case {
        const char* id;
        const char* key;
        bool places;
        PurchaseType type;
    };
    for (const Case& c : {Case{"bag_priced", BuyBackpackScreen::kNoBonusKey, false, PurchaseType::Resource},
                          Case{"bag_store", BuyBackpackScreen::kDescriptionKey, true, PurchaseType::IAP}}) {
        SCOPED_TRACE(c.id);
        std::optional<PurchaseScreenResult> answer;
        BuyBackpackScreen* screen = OpenPopup<BuyBackpackScreen>({Backpack(c.id)}, &answer);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(TextOf("description")->Key(), c.key);
        EXPECT_EQ(TextOf("title")->Key(), Backpack(c.id)->NameKey());
        EXPECT_EQ(Active("Places"), c.places);
        if (c.places) {
            EXPECT_EQ(Formatted("places-line", "+{0}"), "+6");
        }
        EXPECT_EQ(screen->Module()->Type(), c.type);
        EXPECT_EQ(screen->Module()->PurchasePlacement(), "BackpacksCollection");
        screen->Close();
        ASSERT_TRUE(RunUntilClosed<BuyBackpackScreen>());
    }
}

// Paying the price grants the backpack and answers Purchased; the popup stores the purchase tracking data
// only when none is stored, and clears only its own.
TEST_F(BackpackPopupsTest, ThePurchasePopupGrantsThroughItsBlockAndKeepsOthersTrackingData) {
    SetHeld(settings::ResourceType::Money, 1000);
    std::optional<PurchaseScreenResult> answer;
    BuyBackpackScreen* screen = OpenPopup<BuyBackpackScreen>({Backpack("bag_priced")}, &answer);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->OwnsTrackingData());
    Settle();
    Named("Price")->GetComponent<ui::ResourceButtonModule>()->OnClick();
    ASSERT_TRUE(RunUntilClosed<BuyBackpackScreen>());
    EXPECT_EQ(answer, PurchaseScreenResult::Purchased);
    EXPECT_TRUE(Bags().IsBackpackOwned("bag_priced"));
    EXPECT_EQ(Held(settings::ResourceType::Money), 500);
    EXPECT_TRUE(services::AnalyticsHelper::TrySetPurchaseTrackingData("x", services::ActionInitiator::Game))
        << "its own record was cleared";

    // Another flow's record stays when the popup closes.
    screen = OpenPopup<BuyBackpackScreen>({Backpack("bag_store")}, &answer);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->OwnsTrackingData());
    screen->Close();
    ASSERT_TRUE(RunUntilClosed<BuyBackpackScreen>());
    EXPECT_FALSE(services::AnalyticsHelper::TrySetPurchaseTrackingData("y", services::ActionInitiator::Game));
    services::AnalyticsHelper::ResetPurchaseTrackingData();
}

// Without a pass only the close button shows; an active pass offers to go there (SearchRequested); a
// finished one sells the backpack; any other state, or a finished pass whose backpack cannot be bought,
// reads only.
TEST_F(BackpackPopupsTest, TheInfoPopupsActionFollowsThePassState) {
    using Input = BackpackInfoScreenInput;
    struct Case {
        const char* name;
        Input input;
        const char* description;
        bool block;
        bool find;
        bool close;
    };
    const Case cases[] = {
        {"bundle", Input::WithDescription(Backpack("bag_pink"), "offer_backpack_key"), "offer_backpack_key",
         false, false, true},
        {"active", Input::ForPass(Backpack("bag_pass"), "pass_summer", "Summer", GameEventState::Active),
         BackpackInfoScreen::kEventNowKey, true, true, false},
        {"finished", Input::ForPass(Backpack("bag_pass"), "pass_summer", "Summer", GameEventState::Finished),
         BackpackInfoScreen::kEventEndedKey, true, false, false},
        {"not started",
         Input::ForPass(Backpack("bag_pass"), "pass_summer", "Summer", GameEventState::NotStarted), "", false,
         false, true},
        {"finished, not for sale",
         Input::ForPass(Backpack("bag_gift"), "pass_summer", "Summer", GameEventState::Finished), "", false,
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<PurchaseScreenResult> answer;
        BackpackInfoScreen* screen = OpenPopup<BackpackInfoScreen>(c.input, &answer);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(TextOf("description")->Key(), c.description);
        EXPECT_EQ(screen->PurchaseBlockShown(), c.block);
        EXPECT_EQ(screen->FindEventButtonShown(), c.find);
        EXPECT_EQ(screen->CloseButtonShown(), c.close);
        if (!c.input.PassName.empty()) {
            EXPECT_EQ(Formatted("description", "from {0}"), "from \"Summer\"");
        }
        Settle();
        if (c.find) {
            Named("find")->GetComponent<ui::NimboButton>()->onClick.Invoke();
        } else if (c.block) {
            EXPECT_EQ(TextOf("action")->Key(), BackpackInfoScreen::kAskUnlockKey);
            SetHeld(settings::ResourceType::Money, 100);
            Named("Price")->GetComponent<ui::ResourceButtonModule>()->OnClick();
        } else {
            screen->Close();
        }
        ASSERT_TRUE(RunUntilClosed<BackpackInfoScreen>());
        EXPECT_EQ(answer, c.find    ? PurchaseScreenResult::SearchRequested
                          : c.block ? PurchaseScreenResult::Purchased
                                    : PurchaseScreenResult::None);
    }
    EXPECT_TRUE(Bags().IsBackpackOwned("bag_pass"));
}

}  // namespace
}  // namespace wf::screens
