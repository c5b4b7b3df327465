/*
 * Runs the lack-of-resource rules and the nearest-place searches against a fake island and a
 * temporary save, with no real screen, store or camera. The fixture joins a flow to a recording
 * set of outlets, and the flow's own events write into the same list of calls, so one vector
 * comparison checks both what happened and its order. The outlets answer at once, inside the call
 * that opens a screen, unless a test defers the hint answer; answers and save flags must therefore
 * be set before the flow is called. Island tests fill a missions set and compare places by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "creatures/animals/AnimalPoints.h"
#include "economy/fishing/Fishing.h"
#include "economy/harvest/EmitterVariants.h"
#include "economy/harvest/ResourceEmitter.h"
#include "economy/spawn/SpawnPoints.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "missions/IslandMissionsSet.h"
#include "missions/testing/IslandTestSupport.h"
#include "session/location/Location.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "settings/KitConfiguration.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "storage/save/SaveWorldMembers.h"
#include "travel/ShipGate.h"
#include "worldui/lack/Nearest.h"
#include "worldui/lack/NotEnoughFlow.h"
#include "worldui/triggers/ScreenTriggers.h"

namespace wf::worldui {
namespace {

using settings::ResourceType;

// Records what the flow shows and moves, and answers its screens as the test says.
class RecordingOutlets final : public INotEnoughOutlets {
public:
    // What the flow did, in order, as short strings. The fixture's event handlers and some tests'
    // callbacks append here too, so an expected list also fixes when a callback runs relative to a
    // screen or a camera move.
    std::vector<std::string> calls;
    // Keeps the last request only and is empty until the hint screen opens; a test that calls the
    // flow repeatedly must reset it to tell a new request from an old one.
    std::optional<ResourcesHintRequest> hintRequest;
    std::optional<QuestInfoRequest> questRequest;
    // Left empty, the screen closes without a choice, and the flow then raises
    // OnShowResourceSource with None, recorded as "source None".
    std::optional<HintType> hintAnswer;
    // One answer serves both the quest info and the harbour info screen, and it stays set across
    // calls until a test changes it.
    std::optional<bool> searchAnswer;
    bool session = true;
    // The negative start marks that no camera has moved yet, since FocusCamera overwrites it with
    // the seconds it is given.
    float focusSeconds = -1;

    // Set: the hint screen's answer waits in `pending` until the test gives it.
    bool deferHint = false;
    // Filled only when deferHint is set. It can outlive the flow, because the fixture holds the
    // outlets separately.
    HintDone pending;

    // The call and the request are recorded before the answer is given: done runs the rest of the
    // flow at once, so recording later would put "hint screen" behind its own consequences.
    void ShowResourcesHint(const ResourcesHintRequest& request, HintDone done) override {
        calls.push_back("hint screen");
        hintRequest = request;
        if (deferHint)
            pending = std::move(done);
        else
            done(hintAnswer);
    }
    void ShowQuestInfo(const QuestInfoRequest& request, SearchDone done) override {
        calls.push_back("quest info");
        questRequest = request;
        done(searchAnswer);
    }
    void ShowHarbourInfo(SearchDone done) override {
        calls.push_back("harbour info");
        done(searchAnswer);
    }
    // std::to_string writes six decimals, so 0.8f becomes "0.800000" and its first three
    // characters "0.8". A time of ten seconds or more would be cut to "10.".
    void ShowAlert(const std::string& key, float seconds) override {
        calls.push_back("alert " + key + " " + std::to_string(seconds).substr(0, 3));
    }
    bool HasGameSession() const override { return session; }
    void ShowStore(const std::string& source, const std::string& containerId) override {
        calls.push_back("store " + source + " " + containerId);
    }
    // Plays the whole flight at once: focused and then finished run before the call returns, so a
    // move to the tree reads "camera Tree", "focus start", "focus finished". Both are tested first
    // because calling an empty std::function throws.
    void FocusCamera(Transform& target, float seconds, Callback focused, Callback finished) override {
        calls.push_back("camera " + target.GetGameObject().Name());
        focusSeconds = seconds;
        if (focused) focused();
        if (finished) finished();
    }
    void FocusQuestCard() override { calls.push_back("quest card"); }
};

// Google Test builds a new fixture object for each test, so the outlets, the flow and the save
// folder start fresh. Static state does not, which is why SetUp resets the game settings and
// TearDown restores the purchases switch.
class NotEnoughTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::NimboGameSettings<>::ResetForTests();
        _save.Install(_folder.Path());
        outlets = std::make_shared<RecordingOutlets>();
        // The flow derives from enable_shared_from_this and needs a shared owner before it can
        // hand out a reference to itself, so it must not be built on the stack here.
        flow = std::make_shared<NotEnoughFlow>(outlets);
        // The handlers capture the fixture; TearDown drops the flow while the fixture still
        // stands, so they cannot run on a dead one.
        flow->OnShowResourceSource.Subscribe(
            [this](HintType type) { outlets->calls.push_back("source " + ser::NameOrNumber(type)); });
        flow->OnFocusStart.Subscribe([this] { outlets->calls.push_back("focus start"); });
        flow->OnFocusFinished.Subscribe([this] { outlets->calls.push_back("focus finished"); });
    }
    void TearDown() override {
        // A static switch outlives the fixture. It is restored here rather than in the test that
        // clears it, so a failed assertion cannot leave the store closed for later tests.
        settings::CorvKitApp::purchasesEnabled = true;
        flow.reset();
        _save.Uninstall();
        EngineTest::TearDown();
    }

    // The island scene with its set; distances are measured from the origin (no hero).
    missions::IslandMissionsSet* MakeIsland() {
        // "Level" is also the name that later tests give as the gate's target and as the saved
        // current location, so this scene stands for the place the player is in.
        SceneManager::SetActiveScene(SceneManager::CreateScene("Level"));
        GameObject::Create("Location")->AddComponent<session::Location>()->SetIntroScene(true);
        return GameObject::Create("IslandMissionsSet")->AddComponent<missions::IslandMissionsSet>();
    }
    // The position is set before the component is added, so the component never sits anywhere
    // else. The active state comes last: even a hidden object receives its component while still
    // active.
    template <class T>
    static T* Place(const std::string& name, Vector3 at, bool active = true) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetPosition(at);
        auto* component = object->AddComponent<T>();
        object->SetActive(active);
        return component;
    }
    // Appends to the set's emitters, so the order of calls in a test is the list order that breaks
    // ties. Zero health makes a depleted emitter and a false active flag a hidden one; either
    // keeps it out of the preferred group.
    static economy::ResourceEmitter* Emitter(missions::IslandMissionsSet& set, const std::string& name,
                                             ResourceType type, Vector3 at, float health,
                                             bool active = true) {
        auto* emitter = Place<economy::ResourceEmitter>(name, at, active);
        emitter->SetResourceType(type);
        emitter->SetHealth(health);
        set.MutableResourceEmitters().emplace_back(emitter);
        return emitter;
    }
    // Sets both saved flags. The second one matters on its own: with the store available but this
    // flag false, Scroll gets the progress alert instead of the hint screen. The purchases switch
    // and, for Money, a game session are separate conditions that this helper leaves alone.
    static void OpenStore(bool dungeonStore) {
        session::testing::TestSave::SaveOf<storage::SaveStoreMembers>().SetIsStoreAvailable(true);
        session::testing::TestSave::SaveOf<storage::SaveWorldMembers>().SetIsDungeonStoreResourceAvailable(
            dungeonStore);
    }

    // Shared with the flow, so the record can still be read after a test has dropped the flow.
    std::shared_ptr<RecordingOutlets> outlets;
    std::shared_ptr<NotEnoughFlow> flow;

private:
    // Declared before _save and therefore destroyed after it: the folder is still there when the
    // save object goes.
    wf::testing::TempDir _folder;
    session::testing::TestSave _save;
};

// A null result becomes "none", so a table can expect a missing place in the same way as a found
// one and a failure prints a readable name.
std::string NameOf(Transform* transform) {
    return transform ? transform->GetGameObject().Name() : std::string("none");
}
template <class T>
std::string NameOf(T* component) {
    return component ? component->GetGameObject().Name() : std::string("none");
}

// The scene is active but holds no missions set, so each search has to answer before it reads a
// list. Emitters and factories are asked for with true, the non-ready ones included, so that
// readiness cannot be the reason for the null.
TEST_F(NotEnoughTest, EveryNearestQueryAnswersNoneWithoutAnIslandSet) {
    SceneManager::SetActiveScene(SceneManager::CreateScene("Level"));
    EXPECT_EQ(Nearest::ResourceEmitter(ResourceType::Wood, true), nullptr);
    EXPECT_EQ(Nearest::Factory(ResourceType::WoodenPlank, true), nullptr);
    EXPECT_EQ(Nearest::Cave(), nullptr);
    EXPECT_EQ(Nearest::Lighthouse(), nullptr);
    EXPECT_EQ(Nearest::Mine(ResourceType::Stone), nullptr);
    EXPECT_EQ(Nearest::Ship(), nullptr);
    EXPECT_EQ(Nearest::LevelPortal("Level"), nullptr);
    EXPECT_EQ(Nearest::HuntPlace(ResourceType::Meat), nullptr);
    EXPECT_EQ(Nearest::FishingPlace(settings::FishResourceType::Fish2), nullptr);
    EXPECT_EQ(Nearest::Hole(), nullptr);
    EXPECT_EQ(Nearest::GateToMineMiniGame(), nullptr);
    EXPECT_EQ(Nearest::Market(), nullptr);
    EXPECT_EQ(Nearest::ResourceExchanger(), nullptr);
    EXPECT_EQ(Nearest::GemsExchanger(), nullptr);
}

// Of equal distances the earlier in the list wins; ready, active emitters are preferred, and without any
// the nearest of all of the type answers.
TEST_F(NotEnoughTest, TheNearestEmitterPrefersReadyActiveOnesAndTheEarlierOfATie) {
    missions::IslandMissionsSet* set = MakeIsland();
    Emitter(*set, "FarTree", ResourceType::Wood, Vector3(9, 0, 0), 100);
    Emitter(*set, "NearStump", ResourceType::Wood, Vector3(1, 0, 0), 0);
    // The closest object of all, at 0.5, is a rock: a search that ignored the type would return it
    // for Wood.
    Emitter(*set, "NearRock", ResourceType::Stone, Vector3(0.5f, 0, 0), 100);
    // (0, 0, 3) and (3, 0, 0) both lie exactly 3 from the origin, so only the list order can
    // decide between them.
    Emitter(*set, "TieFirst", ResourceType::Fruit, Vector3(0, 0, 3), 100);
    Emitter(*set, "TieSecond", ResourceType::Fruit, Vector3(3, 0, 0), 100);
    Emitter(*set, "HiddenBush", ResourceType::Vegetable, Vector3(2, 0, 0), 100, false);
    Emitter(*set, "FarHiddenBush", ResourceType::Vegetable, Vector3(5, 0, 0), 100, false);
    struct Case {
        ResourceType type;
        bool includeNonReady;
        const char* expected;
    } cases[] = {
        {ResourceType::Wood, false, "FarTree"},          // the stump is depleted
        {ResourceType::Wood, true, "NearStump"},         // a depleted one counts when asked
        {ResourceType::Fruit, false, "TieFirst"},        // the tie goes to the list's first
        {ResourceType::Vegetable, false, "HiddenBush"},  // only inactive ones: the nearest of them
        {ResourceType::Meat, true, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameOf(Nearest::ResourceEmitter(c.type, c.includeNonReady)), c.expected)
            << ser::NameOrNumber(c.type) << " includeNonReady " << c.includeNonReady;
}

TEST_F(NotEnoughTest, HuntFishingHolesAndTheLighthouseAnswerOnlyForWhatTheyOffer) {
    missions::IslandMissionsSet* set = MakeIsland();
    set->MutableBirdPoints().emplace_back(Place<creatures::BirdPoint>("Perch", Vector3(2, 0, 0)));
    set->MutableAnimalPoints().emplace_back(Place<creatures::AnimalPoint>("Meadow", Vector3(3, 0, 0)));
    auto* pond = Place<economy::FishingPlace>("Pond", Vector3(1, 0, 0));
    // The pond lists Fish1 as well, so the "none" expected for Fish1 comes from the search rule
    // and not from a pond that lacks it.
    pond->SetFishCollection({settings::FishResourceSet::Create(settings::FishResourceType::Fish1, 3),
                             settings::FishResourceSet::Create(settings::FishResourceType::Fish2, 1)});
    set->MutableFishingPlaces().emplace_back(pond);
    // Each hole gets its own emitter object, linked through SetEmitter. Zero health on both leaves
    // no ready hole to prefer, so distance alone decides, 1 against 4.
    for (auto [name, x, health] : {std::tuple{"HoleNear", 1.0f, 0.0f}, std::tuple{"HoleFar", 4.0f, 0.0f}}) {
        auto* hole = Place<economy::ResourceHole>(name, Vector3(x, 0, 0));
        auto* emitter = Place<economy::ResourceHoleEmitter>(std::string(name) + "Emitter", Vector3(x, 0, 0));
        emitter->GetTransform().SetParent(&hole->GetTransform());
        emitter->SetHealth(health);
        hole->SetEmitter(emitter);
        set->MutableHoles().emplace_back(hole);
    }
    // Listed while not yet full, so the first lookup shows that being listed is not enough; the
    // full flag is all that changes between the two answers.
    auto* lighthouse = missions::island_testing::MakeReceiver(Nearest::kLighthouseReceiver, "");
    set->MutableReceivers().emplace_back(lighthouse);

    EXPECT_EQ(NameOf(Nearest::HuntPlace(ResourceType::ChickenThigh)), "Perch");
    EXPECT_EQ(NameOf(Nearest::HuntPlace(ResourceType::Meat)), "Meadow");
    EXPECT_EQ(NameOf(Nearest::HuntPlace(ResourceType::Wood)), "none");
    EXPECT_EQ(NameOf(Nearest::FishingPlace(settings::FishResourceType::Fish2)), "Pond");
    EXPECT_EQ(NameOf(Nearest::FishingPlace(settings::FishResourceType::Fish1)), "none")
        << "the plain kind is never searched, even where it is caught";
    EXPECT_EQ(NameOf(Nearest::FishingPlace(std::vector<settings::FishResourceType>{})), "none");
    EXPECT_EQ(NameOf(Nearest::Hole()), "HoleNear") << "no hole is ready: the nearest of them";
    EXPECT_EQ(NameOf(Nearest::Lighthouse()), "none") << "not built yet";
    lighthouse->full = true;
    EXPECT_EQ(NameOf(Nearest::Lighthouse()), Nearest::kLighthouseReceiver);
}

// The island's screen zones as the set lists them: the nearest market (a black market is one too), the
// exchanger and the gem exchange; none on an island that lists none.
TEST_F(NotEnoughTest, MarketsAndExchangersAreTheZonesTheIslandLists) {
    missions::IslandMissionsSet* set = MakeIsland();
    // Unlike the test without a set, the set exists here but is empty: this covers the empty shop
    // list and the two triggers that were never assigned.
    EXPECT_EQ(NameOf(Nearest::Market()), "none");
    EXPECT_EQ(NameOf(Nearest::ResourceExchanger()), "none");
    EXPECT_EQ(NameOf(Nearest::GemsExchanger()), "none");
    // The farthest market is listed first, so a search that merely took the first entry would
    // answer FarMarket at 6 and fail.
    set->MutableShops().emplace_back(Place<ShopScreenTrigger>("FarMarket", Vector3(6, 0, 0)));
    set->MutableShops().emplace_back(Place<BlackMarketScreenTrigger>("BlackMarket", Vector3(-2, 0, 0)));
    set->MutableShops().emplace_back(Place<ShopScreenTrigger>("NearMarket", Vector3(0, 0, 2)));
    set->SetResourceExchanger(Place<ResourceExchangerTrigger>("Exchanger", Vector3(9, 0, 0)));
    set->SetExchangeScreenTrigger(Place<ExchangeScreenTrigger>("GemExchange", Vector3(5, 0, 0)));
    EXPECT_EQ(NameOf(Nearest::Market()), "BlackMarket") << "the earlier of the two at 2 m";
    EXPECT_EQ(NameOf(Nearest::ResourceExchanger()), "Exchanger");
    EXPECT_EQ(NameOf(Nearest::GemsExchanger()), "GemExchange");
}

// The plain reaction by resource and store state: what shows, and what the hint callback learns.
TEST_F(NotEnoughTest, ThePlainReactionTable) {
    struct Case {
        const char* name;
        ResourceType type;
        bool storeSaved;
        bool dungeonStore;
        bool session;
        std::vector<std::string> calls;
        // Empty means the callback is not called at all, as when money leads to the store or an
        // alert; false means it was called and learned that no source was shown. The ignored
        // ticket shows an alert and still reports false.
        std::optional<bool> callback;
        // Compared only when a hint request was recorded, so its value has no effect in the rows
        // that end in an alert or the store.
        bool offersStore;
    } cases[] = {
        {"money, store closed",
         ResourceType::Money,
         false,
         false,
         true,
         {"alert not_enough_money_key 0.8"},
         {},
         false},
        {"money, no session",
         ResourceType::Money,
         true,
         true,
         false,
         {"alert not_enough_money_key 0.8"},
         {},
         false},
        {"money, store open", ResourceType::Money, true, true, true, {"store not_enough coins"}, {}, false},
        {"ignored ticket",
         ResourceType::Ticket,
         true,
         true,
         true,
         {"alert not_enough_resources_key 0.8"},
         false,
         false},
        {"wood", ResourceType::Wood, false, false, true, {"hint screen", "source None"}, false, false},
        {"wood, store open",
         ResourceType::Wood,
         true,
         true,
         true,
         {"hint screen", "source None"},
         false,
         true},
        {"scroll, dungeon store closed",
         ResourceType::Scroll,
         true,
         false,
         true,
         {"alert not_enough_progress_key 0.8"},
         {},
         false},
        {"scroll, dungeon store open",
         ResourceType::Scroll,
         true,
         true,
         true,
         {"hint screen", "source None"},
         false,
         true},
    };
    for (const Case& c : cases) {
        // One flow and one save serve the whole table, so the record is emptied and the session
        // and both store flags are written again for each row; otherwise a row would inherit the
        // state of the one before.
        outlets->calls.clear();
        outlets->hintRequest.reset();
        outlets->session = c.session;
        session::testing::TestSave::SaveOf<storage::SaveStoreMembers>().SetIsStoreAvailable(c.storeSaved);
        session::testing::TestSave::SaveOf<storage::SaveWorldMembers>().SetIsDungeonStoreResourceAvailable(
            c.dungeonStore);
        std::optional<bool> learned;
        flow->Something(c.type, 5, "Woodshed", [&learned](bool shown) { learned = shown; });
        EXPECT_EQ(outlets->calls, c.calls) << c.name;
        EXPECT_EQ(learned, c.callback) << c.name;
        if (outlets->hintRequest) {
            EXPECT_EQ(outlets->hintRequest->Resource, c.type) << c.name;
            EXPECT_EQ(outlets->hintRequest->RequiredCount, 5) << c.name;
            EXPECT_EQ(outlets->hintRequest->ReceiverId, "Woodshed") << c.name;
            EXPECT_EQ(outlets->hintRequest->ShowStore, c.offersStore) << c.name;
        }
    }
}

TEST_F(NotEnoughTest, AHintAskedWithoutTheStoreNeverOffersItAndGoldGetsTheProgressAlert) {
    outlets->session = true;
    session::testing::TestSave::SaveOf<storage::SaveStoreMembers>().SetIsStoreAvailable(true);
    session::testing::TestSave::SaveOf<storage::SaveWorldMembers>().SetIsDungeonStoreResourceAvailable(true);
    // The null callback is part of the case: the screen answers at once, and the flow has to
    // finish without anyone to tell.
    flow->ShowAdvancedHint(ResourceType::Wood, 3, "Woodshed", nullptr, false);
    ASSERT_TRUE(outlets->hintRequest.has_value());
    EXPECT_FALSE(outlets->hintRequest->ShowStore) << "the store is open, but the caller did not ask for it";
    outlets->calls.clear();
    outlets->hintRequest.reset();
    // The store is still open, but with false passed there is none to offer for Gold, so the hint
    // screen is skipped. The reset just before makes the empty request below meaningful.
    flow->ShowAdvancedHint(ResourceType::Gold, 3, "Woodshed", nullptr, false);
    EXPECT_EQ(outlets->calls, std::vector<std::string>{"alert not_enough_progress_key 0.8"});
    EXPECT_FALSE(outlets->hintRequest.has_value());
}

TEST_F(NotEnoughTest, TheKitsPurchasesSwitchKeepsTheStoreFromMoney) {
    OpenStore(true);
    // The saved flags are on and the session defaults to true, so this switch alone turns the
    // "store not_enough coins" of the table above into the money alert.
    settings::CorvKitApp::purchasesEnabled = false;
    flow->Something(ResourceType::Money, 10, "Upgrade", {});
    EXPECT_EQ(outlets->calls, std::vector<std::string>{"alert not_enough_money_key 0.8"});
}

// The source chosen on the hint screen: the store raises the focus end first and opens at the bank's
// gems; a camera source flies with the designer's focus time between the start and end events; a source
// the island lacks moves nothing and the callback learns false.
TEST_F(NotEnoughTest, TheChosenSourceOpensTheStoreOrTurnsTheCamera) {
    missions::IslandMissionsSet* set = MakeIsland();
    Emitter(*set, "Tree", ResourceType::Wood, Vector3(4, 0, 3), 100);
    auto* gate = Place<session::travel::ShipGate>("GateHome", Vector3(7, 0, 0));
    gate->SetTargetLevel("Level");
    set->MutableGates().emplace_back(gate);
    OpenStore(true);
    struct Case {
        ResourceType type;
        HintType chosen;
        // The callback stands first in each row: the caller learns whether there is a source
        // before the store opens or the camera leaves.
        std::vector<std::string> calls;
        bool found;
    } cases[] = {
        {ResourceType::Gold, HintType::Store, {"callback", "focus finished", "store not_enough gems"}, true},
        {ResourceType::Wood,
         HintType::Emitter,
         {"callback", "camera Tree", "focus start", "focus finished"},
         true},
        {ResourceType::FossilArmor1,
         HintType::MiniGame,
         {"callback", "camera GateHome", "focus start", "focus finished"},
         true},
        {ResourceType::Wood, HintType::Mine, {"callback"}, false},
        {ResourceType::Wood, HintType::None, {"callback"}, false},
    };
    // Read from the settings instead of written as a number, so the test keeps holding when the
    // designer changes the time.
    const float focusTime = settings::GameSettings::Instance()->TutorialCameraFocusTime();
    for (const Case& c : cases) {
        outlets->calls.clear();
        std::optional<bool> learned;
        flow->FocusOn(c.chosen, c.type, [&](bool shown) {
            learned = shown;
            outlets->calls.push_back("callback");
        });
        EXPECT_EQ(outlets->calls, c.calls) << ser::NameOrNumber(c.chosen);
        EXPECT_EQ(learned, c.found) << ser::NameOrNumber(c.chosen);
    }
    // The last two rows move no camera, so this still holds the seconds of the MiniGame flight,
    // the last one made.
    EXPECT_FLOAT_EQ(outlets->focusSeconds, focusTime);
}

// A resource a trade-port reward brings goes to the harbour's hint before anything else, announced first:
// without the trading port bought, the quest info screen about the port's quest, with it the harbour info
// screen; a search with nothing to look at moves no camera, and the post callback closes the hint in every
// case.
TEST_F(NotEnoughTest, ATradePortRewardGoesToTheHarbourHintFirst) {
    MakeIsland();
    session::testing::TestSave::SaveOf<storage::SaveLocationMembers>().SetCurrentLocation("Level");
    // An alias of the outlets' record, so the entries of the three callbacks below fall between
    // the screens in true order.
    std::vector<std::string>& calls = outlets->calls;
    const auto pre = [&calls](bool shown) {
        calls.push_back(std::string("pre ") + (shown ? "true" : "false"));
    };
    const auto post = [&calls](bool shown) {
        calls.push_back(std::string("post ") + (shown ? "true" : "false"));
    };
    const auto plain = [&calls](bool) { calls.push_back("plain callback"); };

    // No search answer is set yet, so the quest info screen closes without a result. The hint
    // still ends with post, and the plain callback stays silent because the hint replaced the
    // plain reaction.
    flow->Something(ResourceType::Gold, 3, pre, post, "Upgrade", plain);
    EXPECT_EQ(calls, (std::vector<std::string>{"pre true", "quest info", "post true"}));
    ASSERT_TRUE(outlets->questRequest);
    EXPECT_EQ(outlets->questRequest->TitleKey, "quest_info_screen_caption_2");
    EXPECT_EQ(outlets->questRequest->DescriptionKey, "quest_info_screen_description_2");

    // A search asked on "Level" with no giver available: no camera move, and the hint still ends.
    calls.clear();
    // Stays set for the harbour call further down, which therefore also asks for a search and
    // finds no ship.
    outlets->searchAnswer = true;
    flow->Something(ResourceType::Money, 3, pre, post, "Upgrade", plain);
    EXPECT_EQ(calls, (std::vector<std::string>{"pre true", "quest info", "post true"}));

    // With the trading port bought the harbour answers; the island has no trade ship to look at.
    calls.clear();
    session::testing::TestSave::SaveOf<storage::SaveProductMembers>().PurchaseProduct("TradingPortPurchase",
                                                                                      true);
    flow->Something(ResourceType::Ticket, 3, pre, post, "Upgrade", plain);
    EXPECT_EQ(calls, (std::vector<std::string>{"pre true", "harbour info", "post true"}));

    calls.clear();
    // Neither pre nor post runs for wood: they frame a harbour or quest hint, and here the plain
    // callback reports instead.
    flow->Something(ResourceType::Wood, 3, pre, post, "Upgrade", plain);
    EXPECT_EQ(calls, (std::vector<std::string>{"hint screen", "source None", "plain callback"}))
        << "no trade-port reward and no locked factory: the plain reaction";
}

// The game wired again while a hint screen is open: the old flow is gone, and the screen's late answer
// moves nothing and calls nobody back.
TEST_F(NotEnoughTest, AnAnswerAfterTheFlowWasReplacedDoesNothing) {
    missions::IslandMissionsSet* set = MakeIsland();
    // A real target for the late answer: with the flow alive, Emitter for Wood would fly the
    // camera to this tree, so the silence checked below means the answer was dropped.
    Emitter(*set, "Tree", ResourceType::Wood, Vector3(4, 0, 3), 100);
    outlets->deferHint = true;
    bool calledBack = false;
    flow->Something(ResourceType::Wood, 2, "Woodshed", [&calledBack](bool) { calledBack = true; });
    // Stops the test here if no answer was stored, since calling an empty std::function would
    // throw.
    ASSERT_TRUE(outlets->pending);
    // The waiting answer must not own the flow, or the flow would live on inside it after this
    // reset and still act.
    flow.reset();
    // Removes the "hint screen" entry of the opening, so whatever is recorded from here on comes
    // from the late answer.
    outlets->calls.clear();
    outlets->pending(HintType::Emitter);
    EXPECT_FALSE(calledBack);
    EXPECT_TRUE(outlets->calls.empty());
}

}  // namespace
}  // namespace wf::worldui
