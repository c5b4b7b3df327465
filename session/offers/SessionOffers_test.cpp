/*
 * Runs the session's offer operations against a fake store and a save in a temporary directory,
 * with offer settings applied from a JSON string. The fixture builds the settings, save, scene,
 * store and session in that order, then replaces offer tracking with a list. Tests call the
 * operations directly and read the results from the tracked events, the level-start queue, the
 * save records and what the fake store recorded. Purchase screens stay open until a test runs the
 * stored close callback, so the state before and after closing can be checked separately.
 */
#include "session/offers/SessionOffers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/DeviceClock.h"
#include "engine/testing/EngineFixture.h"
#include "scene/components/InternalTimer.h"
#include "session/hud/GameHudManager.h"
#include "session/manager/GameSession.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "settings/KitConfiguration.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "ui/buttons/BundleOfferButtonModule.h"
#include "ui/prices/OfferButtonModule.h"

namespace wf::session {
namespace {

using Initiator = storage::ActionInitiator;
using Tracked = std::tuple<std::string, std::string, std::string>;

// The store as the session sees it: screens open until the test closes them.
class FakeStore final : public ISessionStore {
public:
    // Labels in opening order; entry i belongs to entry i of initiators, because Open appends to
    // both.
    std::vector<std::string> opened;
    std::vector<Initiator> initiators;
    // Holds the close callback of the latest purchase screen, and the next such screen overwrites
    // it. A test must open a screen before calling this; the argument tells whether the player
    // bought.
    PurchaseClosed closePurchase;
    // Answers for whatever product id is asked about. The timed-offer test relies on true, since
    // it expects the label "bundle offer_shown" and not "resource offer".
    bool bundleForProduct = true;
    bool noAdsEnabled = true;
    int noAdsShown = 0;
    // Answers both the active and the available query, so the fake cannot have one without the
    // other.
    bool gemsOffer = false;
    Closed storeShown, storeClosing;

    // This and the other open-screen queries say no even while a close callback is still held, so
    // no show is turned away because a screen is already up.
    bool IsResourceOfferScreenOpen() const override { return false; }
    void ShowResourceOfferScreen(const settings::IAPResourceOfferSettings&, const std::string&, Initiator i,
                                 settings::ResourceSpecialOfferColor, PurchaseClosed closed) override {
        Open("resource offer", i);
        closePurchase = std::move(closed);
    }
    bool HasBundleForProduct(const std::string&) const override { return bundleForProduct; }
    bool IsStoreBundleScreenOpen() const override { return false; }
    void ShowStoreBundleScreenForProduct(const std::string& productId, const std::string&, Initiator i,
                                         PurchaseClosed closed) override {
        Open("bundle " + productId, i);
        closePurchase = std::move(closed);
    }
    // Closes before returning, unlike the per-product screen. That is why the bundle test can
    // expect its callback count to be 1 right after the call.
    void ShowStoreBundleScreen(settings::IAPStoreBundleType, const std::string&, Initiator i,
                               Closed closed) override {
        Open("bundle type", i);
        closed();
    }
    bool IsStoreTicketsScreenOpen() const override { return false; }
    void ShowStoreTicketsScreen(const std::string&, Initiator i, Closed closed) override {
        Open("tickets", i);
        closed();
    }
    bool IsFreePaidOfferScreenOpen() const override { return false; }
    // Closes at once and adds nothing to the opened list, so a test cannot tell from that list
    // that this screen was shown. The two pass screens below behave the same way.
    void ShowFreePaidOfferScreen(storage::FreePaidSessionData&, bool, Closed closed) override { closed(); }
    bool CanFreePaidOfferAutoShow(const storage::FreePaidSessionData&) const override { return false; }
    bool IsPassScreenOpen() const override { return false; }
    void ShowPassScreen(const settings::BattlePassSet&, storage::BattlePassSeason&, Closed closed) override {
        closed();
    }
    bool IsFarmPassScreenOpen() const override { return false; }
    void ShowFarmPassScreen(const settings::FarmPassSet&, storage::FarmPassSeason&, Closed closed) override {
        closed();
    }
    bool IsNoAdsButtonEnabled() const override { return noAdsEnabled; }
    // Counted apart from the opened list, with no initiator to record.
    void ShowStoreNoAdsPackScreen() override { ++noAdsShown; }
    bool IsGemsOfferActive() const override { return gemsOffer; }
    bool IsGemsOfferAvailable() const override { return gemsOffer; }
    // The gems test expects its new timer to start from exactly this value.
    float GemsOfferSecondsLeft() const override { return 5; }
    void ShowStoreGemsOfferScreen(const std::string&, Initiator i) override { Open("gems offer", i); }
    void ShowStoreScreen(const std::string&, const std::string&, Initiator i, Closed shown,
                         Closed closing) override {
        Open("store", i);
        storeShown = std::move(shown);
        storeClosing = std::move(closing);
    }
    bool IsStoreScreenOpen() const override { return false; }
    void ForceHideStoreScreen(bool) override {}
    void ForceHideChestOfferScreen() override {}

private:
    void Open(std::string what, Initiator initiator) {
        opened.push_back(std::move(what));
        initiators.push_back(initiator);
    }
};

// Each mission isolates one rule. "m_shown" shows at its start but has no forced show, and
// "m_forced" is the reverse. "m_blocked" has both flags on, so only its blocking purchase can keep
// it quiet. "m_none" has a bundle entry whose type is None, which differs from a mission with no
// entry at all. The no-ads pack needs 3 interstitials and waits a delay of 1.
constexpr const char* kOffers = R"({"_iapSettings": {"_iapOfferConfigs": [
    {"_missionID": "m_shown", "_iapProductId": "offer_shown", "_offerTimeMinutes": 30, "_showOffer": true},
    {"_missionID": "m_forced", "_iapProductId": "offer_forced", "_offerTimeMinutes": 30, "_showOffer": false,
     "_showForceOffer": true},
    {"_missionID": "m_blocked", "_iapProductId": "offer_blocked", "_offerTimeMinutes": 30, "_showOffer": true,
     "_showForceOffer": true, "_blockingPurchases": ["vip_pack"]}],
    "_bundleOfferConfigs": [{"_missionID": "m_done", "_bundleType": "StarterPack"},
                            {"_missionID": "m_none", "_bundleType": "None"}],
    "_isNoAdsForceAfterRateApp": true, "_noAdsForceAfterInterstitialNumber": 3,
    "_isNoAdsForceAfterRateAppDelay": 1, "_gemsHudOfferEnabled": true}})";

class SessionOffersTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Drops settings left by an earlier test, so the JSON below is applied to a new instance.
        // Doing this after ApplyRemoteConfig would throw the test offers away.
        settings::GameSettings::DestroyInstance();
        _save.Install(_data.Path());
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), kOffers);
        SceneManager::SetActiveScene(SceneManager::CreateScene("Boot"));
        // Set before the session is created, so anything the session asks of the store during its
        // creation reaches the fake.
        SessionOffers::SetStore(store);
        session = GameSession::Create();
        ASSERT_NE(session, nullptr);
        // Installed once the session exists, so the list holds only what is reported from here on.
        session->Offers().SetOfferTracking(
            [this](const std::string& type, const std::string& id, const std::string& source) {
                tracked.emplace_back(type, id, source);
            });
    }
    void TearDown() override {
        // The store is set through a static function and would otherwise stay in place for the
        // next test.
        SessionOffers::SetStore(nullptr);
        _save.Uninstall();
        settings::GameSettings::DestroyInstance();
        EngineTest::TearDown();
    }

    static storage::SaveStoreMembers& Store() {
        return testing::TestSave::SaveOf<storage::SaveStoreMembers>();
    }
    static storage::SaveOfferMembers& OfferRecords() {
        return testing::TestSave::SaveOf<storage::SaveOfferMembers>();
    }
    // Adds up both scheduler lists, so a test checks that an action was queued without depending
    // on which side of the gameplay start it waits.
    std::size_t QueuedOffers(GameSessionActionType type = GameSessionActionType::ShowIapOfferAction) const {
        std::size_t count = 0;
        for (const auto& action : session->ActionScheduler()->AfterGameplayStartsActions())
            if (action->Type() == type) ++count;
        for (const auto& action : session->ActionScheduler()->BeforeGameplayStartsActions())
            if (action->Type() == type) ++count;
        return count;
    }

    // The fixture keeps its own share, so tests can change the fake's answers at any time and
    // still read its records after the session's store is removed.
    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
    GameSession* session = nullptr;
    std::vector<Tracked> tracked;
    testing::TestSave _save;

private:
    wf::testing::TempDir _data;
};

TEST_F(SessionOffersTest, AMissionsTimedOfferStartsAThirtyMinuteCountdownAndShowsOnce) {
    const DateTime start = DeviceClock::UtcNow();
    session->Offers().OnTutorialStarted("m_shown");
    EXPECT_EQ(Store().IapMissionId().value_or(""), "m_shown");
    EXPECT_EQ(Store().IapOfferType().value_or(""), "offer_shown");
    // The tolerance is a millionth of a minute, or 60 microseconds, so this holds only if the
    // device clock hardly moves between the read above and the start of the countdown.
    EXPECT_NEAR((Store().IapOfferTime() - start).TotalMinutes(), 30, 1e-6);
    EXPECT_EQ(tracked,
              (std::vector<Tracked>{{"iap_offer_forceshown", "offer_shown", "iap_timer_offer_button"}}));
    EXPECT_EQ(QueuedOffers(), 1u);

    // Starting the mission again while its countdown runs shows nothing: the offer asks for no forced show.
    session->Offers().OnTutorialStarted("m_shown");
    EXPECT_EQ(tracked.size(), 1u);
    EXPECT_EQ(QueuedOffers(), 1u);
}

TEST_F(SessionOffersTest, ARunningCountdownForceShowsItsOfferOnceAndAnExpiredOneStartsAgain) {
    session->Offers().OnTutorialStarted("m_forced");
    EXPECT_TRUE(tracked.empty()) << "the offer does not show when its countdown starts";
    EXPECT_EQ(Store().IapOfferType().value_or(""), "offer_forced");
    // The first of these two calls finds the countdown running and forces the show. The second
    // finds the offer's id already in the shown list, so one event is expected, not two.
    session->Offers().OnTutorialStarted("m_forced");
    session->Offers().OnTutorialStarted("m_forced");
    EXPECT_EQ(tracked,
              (std::vector<Tracked>{{"iap_offer_forceshown", "offer_forced", "iap_timer_offer_button"}}));
    EXPECT_EQ(OfferRecords().TimeOffersWereShown(), (std::vector<std::string>{"offer_forced"}));

    // After the countdown ran out a new one starts.
    DeviceClock::Advance(31 * 60);
    session->Offers().OnTutorialStarted("m_forced");
    EXPECT_GT((Store().IapOfferTime() - DeviceClock::UtcNow()).TotalMinutes(), 29);
}

TEST_F(SessionOffersTest, OwningABlockingPurchaseSuppressesTheCountdownAndTheShows) {
    testing::TestSave::SaveOf<storage::SaveCoreMembers>().TrackSuccessfulIAP("vip_pack");
    // Called twice because the two shows happen at different moments: the first call would start
    // the countdown and show the offer, the second would force it.
    session->Offers().OnTutorialStarted("m_blocked");
    session->Offers().OnTutorialStarted("m_blocked");
    // No value is stored at all, so neither call began a countdown.
    EXPECT_FALSE(Store().IapOfferType().has_value());
    EXPECT_TRUE(tracked.empty());
    EXPECT_EQ(QueuedOffers(), 0u);
}

// The offer's screen: a bundle always opens with the player as initiator; closing it unbought while the
// countdown runs brings the timed-offer button up; buying ends the offer.
TEST_F(SessionOffersTest, ClosingTheOfferUnboughtShowsTheTimedButtonAndBuyingEndsTheOffer) {
    GameObject* root = GameObject::Create("TimedOfferRoot");
    // Hidden first, so finding it active later proves that closing the offer raised it.
    root->SetActive(false);
    auto* button = GameObject::Create("TimedOffer")->AddComponent<ui::BundleOfferButtonModule>();
    button->Setup(nullptr, nullptr, root, nullptr, nullptr, nullptr);
    session->Offers().SetTimedOfferButton(button);
    // The countdown has to run before the screen closes, since an unbought close brings the button
    // up only while it does.
    session->Offers().OnTutorialStarted("m_shown");

    int calls = 0;
    // The overload with a callback runs the action body directly, past the queue. It is given Game
    // as initiator, yet the store must receive User.
    session->Offers().ShowIapOffer("offer_shown", "mission_manager", Initiator::Game, [&] { ++calls; });
    EXPECT_EQ(store->opened, (std::vector<std::string>{"bundle offer_shown"}));
    EXPECT_EQ(store->initiators, (std::vector<Initiator>{Initiator::User}));
    // The shown record is written when the screen opens, not when it closes.
    EXPECT_EQ(OfferRecords().TimeOffersWereShown(), (std::vector<std::string>{"offer_shown"}));
    EXPECT_EQ(calls, 0) << "the action waits for the screen";
    store->closePurchase(false);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(Store().IapOfferType().value_or(""), "offer_shown");

    session->Offers().ShowIapOffer("offer_shown", "iap_offer_button", Initiator::User, [&] { ++calls; });
    // This is the second screen's callback, stored by the call above; the first one was replaced.
    store->closePurchase(true);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Store().IapOfferType().value_or("none"), "");
}

// A completed mission with a bundle queues it while purchases are possible; its body makes the bundle
// available in the store.
TEST_F(SessionOffersTest, ACompletedMissionsBundleIsQueuedOnlyWhilePurchasesAreEnabled) {
    // The switch is static and shared by all tests. The old value is read when this object is
    // built, before the switch is changed, and put back on any exit from the test.
    struct Restore {
        bool was = settings::CorvKitApp::purchasesEnabled;
        ~Restore() { settings::CorvKitApp::purchasesEnabled = was; }
    } restore;
    settings::CorvKitApp::purchasesEnabled = false;
    session->Offers().OnTutorialCompleted("m_done");
    EXPECT_EQ(QueuedOffers(GameSessionActionType::ShowBundleOffer), 0u);
    settings::CorvKitApp::purchasesEnabled = true;
    // Two ways to have no bundle: "m_none" is configured with type None, and "m_other" is not
    // configured.
    session->Offers().OnTutorialCompleted("m_none");
    session->Offers().OnTutorialCompleted("m_other");
    EXPECT_EQ(QueuedOffers(GameSessionActionType::ShowBundleOffer), 0u) << "no bundle, no config";
    session->Offers().OnTutorialCompleted("m_done");
    EXPECT_EQ(QueuedOffers(GameSessionActionType::ShowBundleOffer), 1u);

    int calls = 0;
    // Runs the body by hand; the action queued above is still waiting and plays no part in the
    // count.
    session->Offers().ShowBundleOffer(settings::IAPStoreBundleType::StarterPack, "mission_manager",
                                      Initiator::Game, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Store().IsStoreBundleTypeAvailable(settings::IAPStoreBundleType::StarterPack));
}

// Every action body calls back exactly once, at once when it has nothing to show.
TEST_F(SessionOffersTest, EveryActionBodyCompletesAtOnceWhenNothingShows) {
    // Removes only the store, leaving the session and its offers alive, so each body has to cope
    // with a null store.
    SessionOffers::SetStore(nullptr);
    SessionOffers& offers = session->Offers();
    struct Case {
        const char* name;
        std::function<void(SessionOffers::Callback)> run;
    };
    // The tickets case passes a delay of 1 and the last two pass null for both the set and the
    // season. All of them must still call back.
    const Case cases[] = {
        {"an offer without a store",
         [&](auto cb) { offers.ShowIapOffer("offer_shown", "mission_manager", Initiator::Game, cb); }},
        {"a bundle type the store lacks",
         [&](auto cb) {
             offers.ShowBundleOffer(settings::IAPStoreBundleType::None, "mission_manager", Initiator::Game,
                                    cb);
         }},
        {"the tickets store",
         [&](auto cb) { offers.ShowStoreTicketsScreen("test", Initiator::Game, 1, cb); }},
        {"the free-or-paid offer", [&](auto cb) { offers.ShowCurrentFreePaidOffer(true, cb); }},
        {"a missing season", [&](auto cb) { offers.ShowSeasonPassScreen(nullptr, nullptr, cb); }},
        {"a missing farm season", [&](auto cb) { offers.ShowFarmPassScreen(nullptr, nullptr, cb); }},
    };
    for (const Case& c : cases) {
        int calls = 0;
        c.run([&] { ++calls; });
        // No frame runs between the call and this check, so a callback put off to a later frame
        // would fail, as would a second immediate one.
        EXPECT_EQ(calls, 1) << c.name;
    }
}

TEST_F(SessionOffersTest, TheNoAdsPackIsForcedOnceAfterTheDesignerNumberOfInterstitials) {
    // The delayed opening runs as a routine on the HUD manager, so one has to exist before the
    // first call.
    GameObject::Create("Hud")->AddComponent<GameHudManager>();
    ASSERT_NE(GameHudManager::Instance(), nullptr);
    session->ShowNoAdsScreen(2);
    // Far more frames than the delay needs, so a count still at zero means that no opening was
    // started, not that it is late.
    Frames(120);
    EXPECT_EQ(store->noAdsShown, 0) << "two interstitials are not enough";
    session->ShowNoAdsScreen(3);
    // 30 frames must fall short of the one-second delay and the 70 reached below must pass it.
    // With frames of 1/60 second that is 0.5 and about 1.17 seconds.
    Frames(30);
    EXPECT_EQ(store->noAdsShown, 0) << "it waits a second of real time";
    Frames(40);
    EXPECT_EQ(store->noAdsShown, 1);
    EXPECT_TRUE(Store().NoAdsForceAfterRateAppWasShown());
    // Four is above the threshold of three, so the count would allow another show; the flag kept
    // in the save is what stops it.
    session->ShowNoAdsScreen(4);
    Frames(120);
    EXPECT_EQ(store->noAdsShown, 1) << "never twice";
}

TEST_F(SessionOffersTest, TheGemsOfferCountsDownOnTheSessionAndAGemsPurchaseEndsIt) {
    // Switched on before SetupGemsOffer, which decides there whether the offer is on and creates
    // the countdown only if it is.
    store->gemsOffer = true;
    GameObject* container = GameObject::Create("GemsOffer");
    auto* button = container->AddComponent<ui::OfferButtonModule>();
    auto* group = container->AddComponent<CanvasGroup>();
    button->SetViews(group, container, nullptr);
    session->Offers().SetupGemsOffer(button);
    scene::InternalTimer* timer = session->Offers().GemsOfferTimer();
    ASSERT_NE(timer, nullptr);
    // Read before any frame runs, so nothing has been taken off the 5 seconds yet.
    EXPECT_FLOAT_EQ(timer->SecondsLeft(), 5);
    EXPECT_TRUE(button->IsActive());
    EXPECT_FLOAT_EQ(group->Alpha(), 0) << "hidden until the HUD fades it in";
    Frames(1);
    // The purchase is reported through the save and not by calling the offers object, so the link
    // between the two is tested as well. Only two frames run in all, far less than 5 seconds, so
    // the countdown cannot have ended by itself.
    Store().StoreGoldWasPurchased("gems_1");
    Frames(1);
    EXPECT_EQ(session->Offers().GemsOfferTimer(), nullptr);
    EXPECT_FALSE(button->IsActive()) << "the button hides with its countdown";
}

// The automatic opening of the free-or-paid screen is one queued action of its type, which knows it was
// not asked for by the player; a second request while it waits queues nothing more.
TEST_F(SessionOffersTest, TheFreePaidScreenOpensThroughOneQueuedActionOfItsType) {
    // The overload without a callback only queues; the screen does not open here.
    session->Offers().ShowFreePaidOfferScreen(true);
    session->Offers().ShowFreePaidOfferScreen(true);
    EXPECT_EQ(QueuedOffers(GameSessionActionType::ShowFreePaidOffer), 1u);
    std::shared_ptr<GameSessionAction> queued;
    for (const auto& action : session->ActionScheduler()->AfterGameplayStartsActions())
        if (action->Type() == GameSessionActionType::ShowFreePaidOffer) queued = action;
    for (const auto& action : session->ActionScheduler()->BeforeGameplayStartsActions())
        if (action->Type() == GameSessionActionType::ShowFreePaidOffer) queued = action;
    // The type value alone does not prove the class, so the cast checks that the queued action is
    // the one that carries the auto-show flag.
    const auto* shown = dynamic_cast<const ShowFreePaidScreenAction*>(queued.get());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->IsAutoShow());
    // Pins the numeric value of the enum entry, so reordering or inserting entries before it fails
    // here.
    EXPECT_EQ(static_cast<int>(shown->Type()), 16);
}

}  // namespace
}  // namespace wf::session
