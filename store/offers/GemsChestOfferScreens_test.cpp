/*
 * Drives both offer popups through their real screens, with a save and settings installed for each
 * test. Screens open and close over several frames, so the tests pump frames until a screen is
 * found, is gone or has answered. Purchases and ad results are fed straight into the screens'
 * public handlers, with no platform dialog or video, and the outcome is read from the displayed
 * texts, the stored resources or the opener's callback.
 */
#include "store/offers/GemsChestOfferScreens.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/core/RemoteConfigUtils.h"
#include "engine/scene/GameObject.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::store {
namespace {

using settings::ResourceType;
using State = PurchaseProductButtonModule::State;

// The sample content's offer screens over a save and the built-in settings, whose gems offer "gold1"
// sells 500 gems.
class GemsChestOfferTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        save.Install(data.Path());
        // Drops any settings left in memory so that the next Instance call builds fresh ones; the
        // 40 percent sale is then applied on top and gives the tests a known figure.
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                                  R"({"_iapSettings": {"_iAPStoreGoldOfferSale": 40}})");
        ServeBundledScreens();
        timerObject = GameObject::Create("GemsTimer");
        timer = timerObject->AddComponent<scene::InternalTimer>();
        // The 90 seconds put the countdown at 01:30, well clear of running out by itself during a
        // short test.
        timer->Run(90);
    }
    void TearDown() override {
        // Lets a closing gems screen finish before the timer it refers to and the settings are
        // destroyed.
        RunUntil([] { return ui::UIScreenLayout::FindScreen<StoreGemsOfferScreen>() == nullptr; }, 60);
        if (timerObject) Object::DestroyImmediate(timerObject.Get());
        // Takes the sale override away with the instance, so later tests don't see it.
        settings::GameSettings::DestroyInstance();
        save.Uninstall();
        ScreenFixture::TearDown();
    }
    // Shows the offer with the fixture's timer and waits for the screen to turn up, as it isn't
    // there yet when Show returns. Gives null if it never comes, so callers assert on it. An empty
    // id leaves the choice to the settings.
    StoreGemsOfferScreen* OpenGems(const std::string& gemsId = std::string()) {
        StoreGemsOfferScreenParameters parameters;
        parameters.IAPStoreGemsId = gemsId;
        parameters.ActionInitiator = services::ActionInitiator::User;
        parameters.Timer = timer;
        StoreGemsOfferScreen::Show(parameters);
        StoreGemsOfferScreen* screen = nullptr;
        RunUntil(
            [&] { return (screen = ui::UIScreenLayout::FindScreen<StoreGemsOfferScreen>()) != nullptr; });
        return screen;
    }
    static bool GemsScreenGone() {
        return RunUntil([] { return ui::UIScreenLayout::FindScreen<StoreGemsOfferScreen>() == nullptr; });
    }
    static int Held(ResourceType type) {
        return storage::SaveGroup<storage::SaveStorageMembers>()->GetResource("PlayerStorage", type);
    }
    // Stands for the purchase button's answer; the product id matches the one the offer sells.
    static PurchaseProductResult Result(PurchaseProductResultCode code) {
        PurchaseProductResult result;
        result.ResultCode = code;
        result.ProductId = "gold1";
        return result;
    }

    session::testing::TestSave save;
    wf::testing::TempDir data;
    Ref<GameObject> timerObject;
    scene::InternalTimer* timer = nullptr;
};

TEST_F(GemsChestOfferTest, TheGemsOfferShowsItsAmountSaleAndTimeLeftAndClosesWhenTheTimerEnds) {
    StoreGemsOfferScreen* screen = OpenGems();
    ASSERT_NE(screen, nullptr);
    // Nothing was passed for the id or the source, so these two lines check the fallbacks in
    // OnLoaded.
    EXPECT_EQ(screen->GemsId(), "gold1") << "the settings' gems offer when none is asked for";
    EXPECT_EQ(screen->OfferSource(), "offer_traider");
    EXPECT_EQ(screen->ProductId(), "gold1");
    EXPECT_EQ(screen->AmountText(), "500");
    EXPECT_EQ(screen->SaleText(), "40%");
    ASSERT_NE(screen->Reward(), nullptr);
    EXPECT_EQ(screen->Reward()->Amount(), 500);
    // The condition is never true, so this simply lets frames pass and Update refresh the timer
    // text.
    RunUntil([] { return false; }, 3);
    EXPECT_TRUE(screen->TimerShown());
    // Just the minutes are compared, because the seconds keep running down from 30.
    EXPECT_EQ(screen->TimerText().substr(0, 3), "01:") << screen->TimerText();
    // Ends the countdown at once instead of waiting out the 90 seconds; the screen must close
    // through its subscription.
    timer->Finish(true);
    EXPECT_TRUE(GemsScreenGone());
}

TEST_F(GemsChestOfferTest, AGemsIdWithoutSettingsClosesTheScreenAtOnce) {
    StoreGemsOfferScreen* screen = OpenGems("gold3");
    ASSERT_NE(screen, nullptr);
    // The close begins inside OnLoaded, so it is already under way when the screen is first found.
    EXPECT_TRUE(screen->IsClosing());
    EXPECT_EQ(screen->Reward(), nullptr);
    EXPECT_TRUE(GemsScreenGone());
}

// The session's gems timer ending while the platform's purchase dialog is open: the screen stays until
// the purchase answers, then a paid purchase grants its gems and a cancelled one grants nothing; either
// way the screen then closes.
TEST_F(GemsChestOfferTest, TheTimerEndingDuringThePurchaseWaitsForItsEnd) {
    for (bool paid : {true, false}) {
        SCOPED_TRACE(paid);
        // The first pass finished the timer, so it has to be started again for the second.
        timer->Run(90);
        // Read anew in each pass, since the paid one has already added its 500 gems to the save.
        const int before = Held(ResourceType::Gold);
        StoreGemsOfferScreen* screen = OpenGems();
        ASSERT_NE(screen, nullptr);
        // Puts the gate into its purchase state by hand, so the timer's end on the next line has
        // to wait.
        screen->OnPurchaseStateChanged(State::Purchasing);
        timer->Finish(true);
        // Gives a close that slipped past the gate time to show itself before the screen is looked
        // for.
        RunUntil([] { return false; }, 60);
        ASSERT_EQ(ui::UIScreenLayout::FindScreen<StoreGemsOfferScreen>(), screen)
            << "the screen stays while the dialog is open";
        EXPECT_TRUE(screen->IsCloseWaitingForPurchase());
        screen->OnPurchaseCompleted(
            Result(paid ? PurchaseProductResultCode::Ok : PurchaseProductResultCode::UserCancelled));
        // Checked directly after the answer: the gems are granted inside the handler, before the
        // screen has gone.
        EXPECT_EQ(Held(ResourceType::Gold), before + (paid ? 500 : 0));
        EXPECT_TRUE(GemsScreenGone());
    }
}

TEST_F(GemsChestOfferTest, TheChestOfferShowsTheCountItsMultipleAndTheFactor) {
    struct Case {
        int count;
        int factor;
        const char* multiplied;
        // The last row has factor 0 and expects "20" and "x1". The screen multiplies by whatever
        // factor the set reports, so the set must report 1 there.
        const char* shownFactor;
    } cases[] = {{50, 3, "150", "x3"}, {50, 1, "50", "x1"}, {20, 0, "20", "x1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        std::optional<bool> earned;
        ChestOfferScreenOpener().Show(
            settings::ChestResourceSet::Create(ResourceType::Money, c.count, c.factor),
            [&](bool answer) { earned = answer; });
        ChestOfferScreen* screen = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] { return (screen = ui::UIScreenLayout::FindScreen<ChestOfferScreen>()) != nullptr; }));
        EXPECT_EQ(screen->ValueText(), std::to_string(c.count));
        EXPECT_EQ(screen->ValueFactoredText(), c.multiplied);
        EXPECT_EQ(screen->ValueFactoredTicketText(), c.multiplied);
        EXPECT_EQ(screen->FactorText(), c.shownFactor);
        EXPECT_EQ(screen->FactorTicketText(), c.shownFactor);
        ASSERT_NE(screen->Button(), nullptr);
        EXPECT_EQ(screen->Button()->AdsPlacement(), "ad_rewarded_chest_offer");
        EXPECT_EQ(screen->Button()->TicketPlacement(), "ChestOffer");
        // A plain close carries the default result, so the opener must answer false rather than
        // stay silent.
        screen->Close();
        ASSERT_TRUE(RunUntil([&] { return earned.has_value(); }));
        EXPECT_FALSE(*earned);
    }
}

TEST_F(GemsChestOfferTest, AWatchedVideoOrASpentTicketEarnsTheChestOfferAndALeftVideoDoesNot) {
    struct Case {
        bool ticket;
        bool watched;
        bool closes;
    } cases[] = {{false, true, true}, {true, false, true}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ticket << c.watched);
        std::optional<bool> earned;
        ChestOfferScreenOpener().Show(settings::ChestResourceSet::Create(ResourceType::Money, 50, 3),
                                      [&](bool answer) { earned = answer; });
        ChestOfferScreen* screen = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] { return (screen = ui::UIScreenLayout::FindScreen<ChestOfferScreen>()) != nullptr; }));
        screen->OnTicketAdUseCompleted(c.ticket, c.watched);
        // The wait is bounded, so for the third row running out without an answer is the expected
        // outcome.
        EXPECT_EQ(RunUntil([&] { return earned.has_value(); }, 60), c.closes);
        if (c.closes) {
            EXPECT_TRUE(*earned);
        } else {
            // Shows that the offer left open still works: it can be closed as usual and then
            // answers not earned.
            screen->Close();
            ASSERT_TRUE(RunUntil([&] { return earned.has_value(); }));
            EXPECT_FALSE(*earned);
        }
        // The answer may come before the screen is removed, and the next case's search must not
        // find this one's screen.
        RunUntil([] { return ui::UIScreenLayout::FindScreen<ChestOfferScreen>() == nullptr; });
    }
}

}  // namespace
}  // namespace wf::store
