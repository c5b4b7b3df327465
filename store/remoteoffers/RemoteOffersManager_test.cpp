/*
 * Exercises the offers manager against a scripted offers provider, with screens and session
 * actions kept in vectors instead of being shown or queued. The manager tests start the service
 * with a set of offers, build a HUD with a manager, call InitRemoteOffers and then play both the
 * session and the player. RunNextAction executes a waiting action, a frame later the opener
 * records a screen, and CloseScreen hands the player's answer back to the manager. The service has
 * to run before the manager is initialised, because the buttons come from its offers. The service
 * and the manager are singletons, so looping tests reset the one and destroy the other between
 * cases. The last test drives a lone button with a real 3D stage.
 */
#include "store/remoteoffers/RemoteOffersManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/core/RemoteConfigUtils.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Application.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/UITestSupport.h"
#include "mailoffers/offers/OffersTestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "settings/GameSettings.h"
#include "storage/save/OfferRecords.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/service/StorageService.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::store {
namespace {

using mailoffers::OffersService;
using mailoffers::OfferType;
using nlohmann::json;

// A remote offer as the publisher's back end sends one.
RemoteOfferPtr MakeRemoteOffer(const std::string& id, OfferType type, int priority,
                               bool openOnReceive = false, std::string hash = "h") {
    mailoffers::CorvGamesOfferModel model;
    model.Id = id;
    model.Hash = std::move(hash);
    model.Type = type;
    model.Priority = priority;
    // The product is the same for all offers made here, so the tests tell offers apart by id and
    // by the payload derived from it: offer "a" carries "payload-a".
    model.ProductId = "offer1";
    model.TrackingPayload = "payload-" + id;
    model.Reward = json{{"Resources", {{{"ResourceType", "Gold"}, {"Amount", 100}}}}};
    // With this flag set, a simple offer queues its screen as soon as the manager is initialised.
    // Without it, the offer only gets a button.
    model.Data = json{{"OpenOnReceive", openOnReceive}};
    return std::make_shared<RemoteOffer>(model);
}

// The kit's events of the name, their parameters as text.
std::vector<std::string> Events(const std::string& name) {
    std::vector<std::string> events;
    const auto path = platform::CorvKit::AnalyticsFilePath();
    // No file means that nothing has been reported yet, so the answer is an empty list and a count
    // of zero, not a read failure.
    if (!std::filesystem::exists(path)) return events;
    std::istringstream in(wf::testing::ReadFile(path));
    for (std::string line; std::getline(in, line);) {
        const json call = json::parse(line);
        // The file holds one JSON object per line. The parameters are dumped as text so that a
        // test can look for a fragment such as "payload-a" without knowing which parameter carries
        // it.
        if (call.value("name", "") == name) events.push_back(call["params"].dump());
    }
    return events;
}

// A level HUD with the manager, an anchor after one other element, and a button template; the offers
// service over a scripted provider; screens and session actions recorded instead of shown.
class RemoteOffersManagerTest : public ui::testing::PricesTest {
protected:
    void SetUp() override {
        PricesTest::SetUp();
        OffersService::ResetForTests();
        provider = std::make_shared<mailoffers::testing::ScriptedProvider>();
        GameObject* templates = GameObject::Create("Templates");
        // The root is switched off before the button goes under it, so the template is not active
        // in the scene when its component is added.
        templates->SetActive(false);
        GameObject* button = GameObject::Create("Button");
        button->GetTransform().SetParent(&templates->GetTransform());
        buttons = templates->AddComponent<RemoteOfferButtonFactory>();
        buttons->SetTemplates({Ref<RemoteOfferButton>(button->AddComponent<RemoteOfferButton>())});
    }
    void TearDown() override {
        // The service outlives a single test, so it is reset here too and does not carry this
        // test's provider and offers into the next one.
        OffersService::ResetForTests();
        PricesTest::TearDown();
    }
    void Configure(const std::string& settings) {
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), settings);
    }
    // Adds the offers to the provider first, then configures and runs the service, waiting for
    // both steps to finish. It returns void because gtest's ASSERT macros need that; a failed one
    // leaves this helper only, and the test body goes on.
    void StartService(const std::vector<RemoteOfferPtr>& offers) {
        provider->offers = std::make_shared<mailoffers::OffersView>();
        for (const RemoteOfferPtr& offer : offers) provider->offers->Add(offer);
        mailoffers::OffersServiceConfig config;
        config.Providers = {provider};
        auto configure = OffersService::Instance().ConfigureAsync(config, {});
        ASSERT_TRUE(wf::testing::Finish(configure));
        auto run = OffersService::Instance().RunAsync(nullptr, {});
        ASSERT_TRUE(wf::testing::Finish(run));
    }
    // The HUD's children are "Other" at index 0 and the anchor at index 1, so buttons placed after
    // the anchor start at index 2. The collaborators are replaced before InitRemoteOffers is
    // called, since initialising can already queue an action. Both lambdas write to the fixture's
    // vectors.
    RemoteOffersManager* MakeManager() {
        GameObject* hud = GameObject::Create("Hud");
        GameObject::Create("Other")->GetTransform().SetParent(&hud->GetTransform());
        GameObject* anchor = GameObject::Create("Anchor");
        anchor->GetTransform().SetParent(&hud->GetTransform());
        auto* manager = hud->AddComponent<RemoteOffersManager>();
        manager->SetHud(anchor->AddComponent<RectTransform>(), buttons);
        manager->SetCollaborators(
            [this](RemoteOfferScreenParameters parameters, std::function<void(bool)> closed) {
                screens.push_back({std::move(parameters), std::move(closed)});
            },
            [this](std::shared_ptr<session::GameSessionAction> action) { actions.push_back(action); });
        return manager;
    }
    // The ids come in the order the buttons were added, which is not their order on the HUD: there
    // the newest one comes first.
    std::vector<std::string> ButtonIds(const RemoteOffersManager& manager) const {
        std::vector<std::string> ids;
        for (RemoteOfferButton* button : manager.Buttons()) ids.push_back(button->OfferId());
        return ids;
    }
    // Runs the first waiting session action, as the session's queue does.
    void RunNextAction() {
        ASSERT_FALSE(actions.empty());
        // The queue keeps a running action until it completes.
        running.push_back(actions.front());
        // The action leaves the waiting list before it runs, so whatever it queues while executing
        // is the only thing a test finds in the list afterwards.
        actions.erase(actions.begin());
        running.back()->Execute();
        // The manager opens a screen from a routine, even with no delay, so a frame has to pass
        // before the screen shows up in the list.
        Frames(1);
    }
    // The open screen answers as the player left it.
    void CloseScreen(bool purchased) {
        ASSERT_FALSE(screens.empty());
        // The screen is moved out of the list before it answers. The callback runs manager code
        // that can reach the opener, and the opener appends to this same vector.
        auto screen = std::move(screens.front());
        screens.erase(screens.begin());
        screen.closed(purchased);
    }
    storage::SaveOfferMembers& Offers() { return *storage::SaveGroup<storage::SaveOfferMembers>(); }

    // What the manager handed to the opener. A test takes the screen's part with it: it calls the
    // purchase callbacks inside the parameters, then answers through "closed" whether the offer
    // was bought.
    struct OpenScreen {
        RemoteOfferScreenParameters parameters;
        std::function<void(bool)> closed;
    };
    std::shared_ptr<mailoffers::testing::ScriptedProvider> provider;
    RemoteOfferButtonFactory* buttons = nullptr;
    std::vector<OpenScreen> screens;
    std::vector<std::shared_ptr<session::GameSessionAction>> actions;
    // Actions that have been executed. The manager reaches its action through a weak handle only,
    // so this list keeps it alive; clearing the list imitates a queue that dropped it.
    std::vector<std::shared_ptr<session::GameSessionAction>> running;
};

TEST_F(RemoteOffersManagerTest, TheBestSimpleOffersTakeTheHudPlacesAndTheNewestSitsRightAfterTheAnchor) {
    // The offers are given out of order on purpose: from 5, 9 and 7, two places go to 9 and 7, and
    // one place goes to 9. The empty settings come first, before a case has written a count, so
    // that row reads the default of two places.
    struct Case {
        const char* settings;
        std::vector<int> priorities;
        std::vector<std::string> buttons;  // in the order added
    } cases[] = {
        {"{}", {5, 9, 7}, {"p9", "p7"}},
        {R"({"_remoteOffersSettings": {"_hudOffersCount": 3}})", {5, 9, 7}, {"p9", "p7", "p5"}},
        {R"({"_remoteOffersSettings": {"_hudOffersCount": 1}})", {5, 9, 7}, {"p9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        OffersService::ResetForTests();
        Configure(c.settings);
        std::vector<RemoteOfferPtr> offers;
        for (int p : c.priorities)
            offers.push_back(MakeRemoteOffer("p" + std::to_string(p), OfferType::Simple, p));
        StartService(offers);
        RemoteOffersManager* manager = MakeManager();
        manager->InitRemoteOffers();
        EXPECT_EQ(ButtonIds(*manager), c.buttons);
        // The anchor is the hud's second child: the newest button is its third, the first added the last.
        ASSERT_FALSE(manager->Buttons().empty());
        // Every new button is put right behind the anchor and pushes the earlier ones on. With two
        // buttons p7 sits at 2 and p9 at 3, which is 1 + 2; with three, p5 is at 2, p7 at 3 and p9
        // at 4.
        EXPECT_EQ(manager->Buttons().back()->GetTransform().GetSiblingIndex(), 2);
        EXPECT_EQ(manager->Buttons().front()->GetTransform().GetSiblingIndex(),
                  static_cast<int>(1 + manager->Buttons().size()));
        EXPECT_TRUE(actions.empty()) << "no offer here asks to be shown";
        // The manager is a singleton, so the old one is destroyed and given a frame to go before
        // the next case makes another.
        Object::Destroy(&manager->GetGameObject());
        Frames(1);
    }
}

TEST_F(RemoteOffersManagerTest, AnOfferThatOpensOnReceiveShowsItsScreenOnceAndKeepsItsButton) {
    StartService({MakeRemoteOffer("fresh", OfferType::Simple, 3, true)});
    RemoteOffersManager* manager = MakeManager();
    manager->InitRemoteOffers();
    EXPECT_EQ(ButtonIds(*manager), std::vector<std::string>{"fresh"});
    ASSERT_EQ(actions.size(), 1u);
    RunNextAction();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0].parameters.Offer->Id(), "fresh");
    // The recorded opener shows no real screen, so this impression event comes from the manager's
    // side of the opening.
    EXPECT_EQ(Events("gs_offer_imp").size(), 1u);
    CloseScreen(false);
    EXPECT_EQ(Offers().ShownRemoteOffers(), std::vector<std::string>{"fresh"});
    EXPECT_EQ(manager->CurrentOffer(), nullptr);

    // The next level: the button again, the screen not.
    Object::Destroy(&manager->GetGameObject());
    Frames(1);
    RemoteOffersManager* next = MakeManager();
    next->InitRemoteOffers();
    EXPECT_EQ(ButtonIds(*next), std::vector<std::string>{"fresh"});
    // The service still holds the offer with its flag set, so what keeps the screen away is state
    // that outlives the manager, such as the saved id checked above.
    EXPECT_TRUE(actions.empty());
}

// The session's queue dropped the action (the level went) while its screen was open: closing the screen
// later ends the chain and touches no freed action.
TEST_F(RemoteOffersManagerTest, AScreenClosedAfterItsActionWasDroppedEndsTheChain) {
    StartService({MakeRemoteOffer("a", OfferType::Simple, 2, true)});
    RemoteOffersManager* manager = MakeManager();
    manager->InitRemoteOffers();
    RunNextAction();
    // RunNextAction has already taken the action out of the waiting list, so this drops the
    // fixture's last reference to it. The completion then finds its weak handle expired.
    running.clear();
    CloseScreen(false);
    EXPECT_EQ(manager->CurrentOffer(), nullptr);
}

TEST_F(RemoteOffersManagerTest, AOneTimeOfferClosedUnboughtIsDismissedAndNeverAButton) {
    StartService({MakeRemoteOffer("once", OfferType::OneTime, 4)});
    RemoteOffersManager* manager = MakeManager();
    manager->InitRemoteOffers();
    EXPECT_TRUE(manager->Buttons().empty());
    // The offer was made without the open-on-receive flag, yet an action is waiting: a one-time
    // offer presents itself because of its type.
    RunNextAction();
    CloseScreen(false);
    EXPECT_EQ(provider->dismissed, std::vector<std::string>{"once"});
    EXPECT_TRUE(OffersService::Instance().IsOfferDismissed("once"));
    // A one-time offer is remembered by its dismissal, at the provider and in the service, and not
    // in the saved list of shown offers that simple offers use.
    EXPECT_TRUE(Offers().ShownRemoteOffers().empty());
}

TEST_F(RemoteOffersManagerTest, AnotherOfferAskingDuringAScreenWaitsForTheChainOrIsDropped) {
    for (int maxShows : {1, 2}) {
        SCOPED_TRACE(maxShows);
        OffersService::ResetForTests();
        screens.clear();
        actions.clear();
        Configure(R"({"_remoteOffersSettings": {"_maxShows": )" + std::to_string(maxShows) + "}}");
        StartService(
            {MakeRemoteOffer("a", OfferType::Simple, 2), MakeRemoteOffer("b", OfferType::Simple, 1)});
        RemoteOffersManager* manager = MakeManager();
        manager->InitRemoteOffers();
        bool chainDone = false;
        // The chain is started directly instead of through a session action, so that the test can
        // pass its own completion callback and see when the whole chain ends.
        manager->OpenOfferScreen(manager->Buttons()[0]->Offer(), 0, [&] { chainDone = true; });
        Frames(1);
        ASSERT_EQ(screens.size(), 1u);
        // The other offer's button is tapped while the first screen is open; the first twice.
        manager->Buttons()[1]->ShowOffer();
        // The offer on screen is not queued again. With two shows allowed only "b" waits, giving a
        // count of 1; with one show allowed the chain is already full, so "b" is dropped as well.
        manager->Buttons()[0]->ShowOffer();
        EXPECT_EQ(manager->QueuedOffers(), maxShows == 2 ? 1u : 0u);
        EXPECT_TRUE(actions.empty()) << "a running chain takes further screens itself";
        CloseScreen(false);
        if (maxShows == 1) {
            EXPECT_TRUE(chainDone);
        } else {
            EXPECT_FALSE(chainDone);
            Frames(20, 0.02f);  // 0.4 s
            EXPECT_TRUE(screens.empty()) << "the next screen waits half a second";
            // Ten more frames bring the total to 0.6 s, past the gap of 0.5 s, so the screen of
            // "b" must be open by now.
            Frames(10, 0.02f);
            ASSERT_EQ(screens.size(), 1u);
            EXPECT_EQ(screens[0].parameters.Offer->Id(), "b");
            CloseScreen(false);
            EXPECT_TRUE(chainDone);
        }
        EXPECT_EQ(manager->CurrentOffer(), nullptr);
        Object::Destroy(&manager->GetGameObject());
        Frames(1);
    }
}

TEST_F(RemoteOffersManagerTest, ASyncDuringTheChainIsAppliedOnceAfterIt) {
    StartService({MakeRemoteOffer("a", OfferType::Simple, 2)});
    RemoteOffersManager* manager = MakeManager();
    manager->InitRemoteOffers();
    // Syncs are allowed before the chain starts, so the holding back seen below is the chain's own
    // doing.
    manager->SetSyncAllowed(true);
    manager->ShowOffer(manager->Buttons()[0]->Offer());
    RunNextAction();
    ASSERT_EQ(screens.size(), 1u);
    // Two syncs while the screen is open: the second adds an offer, the third changes it.
    provider->next = std::vector<mailoffers::OfferPtr>{provider->offers->Items()[0],
                                                       MakeRemoteOffer("b", OfferType::Simple, 5)};
    ASSERT_TRUE(wf::testing::Finish(OffersService::Instance().SyncOffersAsync()));
    // The same id with another hash is a changed "b". Both results arrive during the chain, so the
    // manager has two syncs to fold into one.
    provider->next = std::vector<mailoffers::OfferPtr>{
        provider->offers->Items()[0], MakeRemoteOffer("b", OfferType::Simple, 5, false, "h2")};
    ASSERT_TRUE(wf::testing::Finish(OffersService::Instance().SyncOffersAsync()));
    EXPECT_EQ(ButtonIds(*manager), std::vector<std::string>{"a"}) << "held back while the screen is open";
    manager->SetSyncAllowed(true);
    EXPECT_EQ(ButtonIds(*manager), std::vector<std::string>{"a"}) << "allowing during the chain is ignored";
    CloseScreen(false);
    // One button for "b" after two syncs shows that they were applied together. It stands last
    // although its priority of 5 beats the 2 of "a", because the list keeps the order of adding.
    EXPECT_EQ(ButtonIds(*manager), (std::vector<std::string>{"a", "b"}));
}

TEST_F(RemoteOffersManagerTest, ABoughtOfferIsConsumedLosesItsButtonAndItsSavedSwaps) {
    StartService({MakeRemoteOffer("a", OfferType::Simple, 2), MakeRemoteOffer("b", OfferType::Simple, 1)});
    RemoteOffersManager* manager = MakeManager();
    manager->InitRemoteOffers();
    // Indexing creates the entry. Without it, the check at the end would pass even if nothing had
    // been erased.
    Offers().OffersEquipmentOverrides()["a"];
    manager->ShowOffer(manager->Buttons()[0]->Offer());
    RunNextAction();
    ASSERT_EQ(screens.size(), 1u);
    // A copy of the pointer is kept because CloseScreen removes the recorded screen, parameters
    // included.
    const RemoteOfferPtr offer = screens[0].parameters.Offer;
    // A failed try first, then a bought one.
    screens[0].parameters.PurchaseInvoked(offer);
    EXPECT_EQ(OffersService::Instance().OfferInPurchase(), offer);
    // A failure frees the service's purchase slot, which lets the same open screen start a second
    // try, and its text travels on to the analytics event.
    screens[0].parameters.PurchaseFailed(offer, "PurchaseProductResult: ProductId = 'offer1', cancelled");
    EXPECT_FALSE(OffersService::Instance().HasOfferInPurchase());
    screens[0].parameters.PurchaseInvoked(offer);
    // The answer "purchased" on closing is what triggers the consuming; no other callback reports
    // the success here.
    CloseScreen(true);

    EXPECT_EQ(provider->consumed, std::vector<std::string>{"a"});
    EXPECT_FALSE(OffersService::Instance().HasOfferInPurchase());
    EXPECT_EQ(ButtonIds(*manager), std::vector<std::string>{"b"});
    EXPECT_FALSE(Offers().OffersEquipmentOverrides().contains("a"));
    // Both tries count as clicks, but only the first one failed.
    EXPECT_EQ(Events("gs_offer_click").size(), 2u);
    const std::vector<std::string> failed = Events("gs_offer_fail");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("payload-a"), std::string::npos) << failed[0];
    EXPECT_NE(failed[0].find("cancelled"), std::string::npos) << failed[0];
}

// A removed button goes back to its factory's pool, out of the HUD's row, and the next offer's button is
// that same object named for the new offer, whose countdown end reaches the manager once.
TEST_F(RemoteOffersManagerTest, ARemovedButtonIsPooledAndReusedForTheNextOffer) {
    StartService({MakeRemoteOffer("a", OfferType::Simple, 2)});
    RemoteOffersManager* manager = MakeManager();
    manager->InitRemoteOffers();
    ASSERT_EQ(ButtonIds(*manager), std::vector<std::string>{"a"});
    RemoteOfferButton* first = manager->Buttons()[0];
    // Three children at this point: "Other", the anchor and the button. Removing the button must
    // move it to the factory's object, not just hide it, which leaves two.
    const int children = static_cast<int>(manager->GetTransform().ChildCount());
    manager->RemoveButton(first);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_EQ(first->GetTransform().Parent(), &buttons->GetTransform());
    EXPECT_EQ(static_cast<int>(manager->GetTransform().ChildCount()), children - 1);
    ASSERT_EQ(buttons->Pool().size(), 1u);

    manager->AddButton(MakeRemoteOffer("c", OfferType::Simple, 3), true);
    ASSERT_EQ(ButtonIds(*manager), std::vector<std::string>{"c"});
    RemoteOfferButton* reused = manager->Buttons()[0];
    EXPECT_EQ(reused, first);
    EXPECT_TRUE(buttons->Pool().empty());
    EXPECT_EQ(reused->GetGameObject().Name(), "RemoteOfferButton_c");
    EXPECT_EQ(reused->GetTransform().Parent(), &manager->GetTransform());
    // The handler from the button's first use has to be gone by now. If it had survived the
    // pooling, one countdown end would call the manager twice.
    EXPECT_EQ(reused->TimerEnded.HandlerCount(), 1u);
    // Raising the event by hand stands in for a countdown that ran out; the offer made here has
    // none of its own.
    reused->TimerEnded.Invoke(*reused);
    EXPECT_TRUE(manager->Buttons().empty());
}

// A button asked to show before its 3D icon's stage is ready stays invisible until the stage is, and then
// draws the icon once more.
TEST_F(RemoteOffersManagerTest, AButtonShowsOnlyOnceItsIconStageIsReady) {
    Canvas* canvas = wf::testing::UiTest::MakeCanvas("Canvas");
    GameObject* view = GameObject::Create("View", &canvas->GetTransform());
    // The view is inactive while it is built, which keeps the stage from becoming ready until the
    // test switches the view on.
    view->SetActive(false);
    GameObject* stage = GameObject::Create("Stage", &view->GetTransform());
    auto* camera = GameObject::Create("StageCamera", &stage->GetTransform())->AddComponent<Camera>();
    // A disabled camera is not drawn by the regular frame loop, so the renders counted below are
    // ones that were asked for explicitly.
    camera->SetEnabled(false);
    auto* scene = view->AddComponent<ui::UI3DScene>();
    scene->Setup(camera, GameObject::Create("Holder", &stage->GetTransform()), 64, 100, true);
    GameObject* object = GameObject::Create("Button", &canvas->GetTransform());
    object->AddComponent<RectTransform>();
    object->AddComponent<CanvasGroup>();
    auto* button = object->AddComponent<RemoteOfferButton>();
    button->SetSceneForTests(scene);
    // The canvas group must already be on the object here: BindParts looks for it there, and
    // IsShown reads its alpha.
    button->BindParts();
    button->Initialize(MakeRemoteOffer("a", OfferType::Simple, 1));
    // Hiding first sets a known invisible start, so a later IsShown can only come from the Show
    // call that follows.
    button->Hide(true);
    button->Show(0, true);
    Frames(3);
    EXPECT_FALSE(button->IsShown());
    int renders = 0;
    // PreRender is shared by all cameras, so the handler counts only the stage's own.
    const SubscriptionId counting = Camera::PreRender().Subscribe([&](Camera& rendered) {
        if (&rendered == camera) ++renders;
    });
    view->SetActive(true);
    Frames(1);
    ASSERT_TRUE(scene->IsReady());
    EXPECT_EQ(renders, 1) << "the stage's first picture";
    Frames(2);
    EXPECT_TRUE(button->IsShown());
    EXPECT_EQ(renders, 2) << "the shown button draws its icon once more";
    // The handler refers to locals of this test and the event outlives them, so it has to be
    // removed before the test returns.
    Camera::PreRender().Unsubscribe(counting);
}

}  // namespace
}  // namespace wf::store
