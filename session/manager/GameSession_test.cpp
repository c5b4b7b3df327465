#include "session/manager/GameSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/camera/GameplayCamera.h"
#include "session/location/Location.h"
#include "session/manager/SessionTestSupport.h"
#include "session/offers/SessionOffers.h"
#include "settings/GameSettings.h"
#include "settings/PassSettings.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/PassRecords.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"
#include "ui/badges/ButtonWithBadge.h"
#include "ui/badges/NotificationBadge.h"
#include "ui/hud/HudButtons.h"
#include "ui/hud/HudManager.h"
#include "ui/hud/UICamera.h"
#include "ui/scheduler/CanvasElementShowingAction.h"

namespace wf::session {
namespace {

using settings::ResourceType;
using ViewStyle = ui::SplashTransition::ViewStyle;
const std::string kPlayer = "PlayerStorage";

class GameSessionTest : public wf::testing::EngineTest {
protected:
    // The session reads the designer settings: each test starts from the built-in ones, whatever an
    // earlier test of the executable left made.
    void SetUp() override {
        EngineTest::SetUp();
        settings::GameSettings::DestroyInstance();
        _save.Install(_data.Path());
        SceneManager::SetActiveScene(SceneManager::CreateScene("Boot"));
    }
    void TearDown() override {
        _save.Uninstall();
        settings::GameSettings::DestroyInstance();
        EngineTest::TearDown();
    }

    // Every HUD canvas group the template gave the session (the buttons' own groups pop in apart).
    // The HUD's own groups: those of buttons and of the faces and badges inside them are the buttons'.
    static std::vector<CanvasGroup*> Groups(GameSession& session) {
        std::vector<CanvasGroup*> groups;
        for (CanvasGroup* group : session.gameObject()->GetComponentsInChildren<CanvasGroup>(true)) {
            bool inButton = false;
            for (Transform* at = &group->GetTransform(); at && !inButton; at = at->Parent())
                inButton = at->GetGameObject().GetComponent<ui::NimboButton>() != nullptr;
            if (!inButton) groups.push_back(group);
        }
        return groups;
    }
    static GameObject* Child(GameSession& session, const std::string& name) {
        for (Transform* t : session.gameObject()->GetComponentsInChildren<Transform>(true))
            if (t->GetGameObject().Name() == name) return &t->GetGameObject();
        return nullptr;
    }

    GameSession* CreateSession() {
        GameSession* session = GameSession::Create();
        EXPECT_NE(session, nullptr);
        return session;
    }

    int Held(ResourceType type) {
        return storage::testing::Storage(*_save.Save()).GetResource(kPlayer, type);
    }

    testing::TestSave _save;

private:
    wf::testing::TempDir _data;
};

TEST_F(GameSessionTest, TheBuiltInTemplateMakesAHiddenSessionWiredToTheUiCamera) {
    GameObject* uiCameraObject = GameObject::Create("UICamera");
    Camera* camera = uiCameraObject->AddComponent<Camera>();
    uiCameraObject->AddComponent<ui::UICamera>()->SetCamera(camera);

    GameSession* first = CreateSession();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GameSession::Instance(), first);
    EXPECT_NE(first->ActionScheduler(), nullptr);
    EXPECT_NE(first->LevelResourceCounters(), nullptr);
    EXPECT_EQ(first->GetComponent<Canvas>()->WorldCamera(), camera);
    const auto groups = Groups(*first);
    ASSERT_EQ(groups.size(), 6u);
    for (CanvasGroup* group : groups) {
        EXPECT_EQ(group->Alpha(), 0.0f) << group->gameObject()->Name();
        EXPECT_FALSE(group->Interactable()) << group->gameObject()->Name();
    }
    EXPECT_FALSE(first->IsLevelLoaded());
    EXPECT_FALSE(first->IsRunning());

    GameSession* second = CreateSession();
    EXPECT_NE(second, first) << "every load gets a new copy";
}

// The level brings its UI camera: the session made before it takes the camera when the level has loaded,
// so that its canvas is drawn under the screens instead of over everything.
TEST_F(GameSessionTest, AUiCameraThatCameWithTheLevelDrawsTheSessionOnceLoaded) {
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->GetComponent<Canvas>()->WorldCamera(), nullptr);
    GameObject* uiCameraObject = GameObject::Create("UICamera");
    Camera* camera = uiCameraObject->AddComponent<Camera>();
    uiCameraObject->AddComponent<ui::UICamera>()->SetCamera(camera);

    session->OnLevelLoaded({});
    EXPECT_EQ(session->GetComponent<Canvas>()->WorldCamera(), camera);
}

// A banner ad at the screen's bottom lifts the HUD's buttons above it: the buttons root's bottom edge and
// the battle buttons go 150 units up; without one they stay where the template put them.
TEST_F(GameSessionTest, AnActiveBannerAdLiftsTheHudButtonsAboveIt) {
    auto placed = [&](bool banner) {
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            banner ? R"({"_isBannerEnabled": "Android"})" : R"({"_isBannerEnabled": "None"})");
        GameSession* session = CreateSession();
        auto* buttons = Child(*session, "ButtonsRoot")->GetComponent<RectTransform>();
        auto* battle = Child(*session, "BattleButtonsRoot")->GetComponent<RectTransform>();
        return std::pair(buttons->OffsetMin().y, battle->AnchoredPosition().y);
    };
    const auto without = placed(false);
    const auto with = placed(true);
    EXPECT_FLOAT_EQ(with.first - without.first, 150);
    EXPECT_FLOAT_EQ(with.second - without.second, 150);
}

// The battle buttons share the bottom right with the HUD's side column (the raid hub shows both): the
// ability button and its charge bar stay clear of the column's rectangle, as the column lays its
// buttons out anywhere in it.
TEST_F(GameSessionTest, TheAbilityButtonAndItsChargeBarStayClearOfTheSideColumn) {
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    struct Box {
        float left, bottom, right, top;
    };
    auto box = [&](const char* name) {
        GameObject* object = Child(*session, name);
        EXPECT_NE(object, nullptr) << name;
        auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
        if (!rect) return Box{0, 0, 0, 0};
        const auto corners = rect->WorldCorners();
        return Box{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    };
    auto apart = [](const Box& a, const Box& b) {
        return a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom;
    };
    const Box column = box("SideStack");
    ASSERT_GT(column.top - column.bottom, 0);
    const Box button = box("AbilityAttackButton");
    const Box bar = box("AbilityAttackChargeBar");
    EXPECT_TRUE(apart(button, column))
        << "the button's top " << button.top << ", the column's bottom " << column.bottom;
    EXPECT_TRUE(apart(bar, column));
    EXPECT_TRUE(apart(bar, button)) << "the bar's top " << bar.top << ", the button's bottom "
                                    << button.bottom;
}

TEST_F(GameSessionTest, AMissingTemplateIsLoggedAndGivesNoSession) {
    wf::testing::TempDir empty;
    Resources::SetRoot(empty.Path());
    LogCapture log;
    EXPECT_EQ(GameSession::Create(), nullptr);
    EXPECT_TRUE(log.Contains("\"LevelCanvas\" is missing"));
}

// A full-screen popup covers the game: the gameplay camera, the HUD's canvas and the session's canvas
// draw nothing until the popup starts closing, which also lets time run again.
TEST_F(GameSessionTest, AFullScreenPopupSwitchesTheGameViewOffUntilItStartsClosing) {
    GameObject* cameraObject = GameObject::Create("GameplayCamera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<GameplayCamera>()->SetCamera(camera);
    GameObject* hudObject = GameObject::Create("Hud");
    hudObject->SetActive(false);
    auto* hudCanvas = hudObject->AddComponent<Canvas>();
    auto* hudScaler = hudObject->AddComponent<CanvasScaler>();
    hudObject->AddComponent<ui::HudManager>()->Setup(hudCanvas, hudScaler, nullptr, nullptr, nullptr,
                                                     nullptr);
    hudObject->SetActive(true);
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    Canvas* canvas = session->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);

    auto shown = [&] {
        return std::vector<bool>{camera->IsEnabled(), hudCanvas->IsEnabled(), hudScaler->IsEnabled(),
                                 canvas->IsEnabled()};
    };
    session->OptimizeRenderingForFullscreenPopup(true);
    EXPECT_EQ(shown(), std::vector<bool>(4, false));
    Time::SetTimeScale(0);
    GameSession::StopOptimizeRenderingForFullscreenPopup();
    EXPECT_EQ(shown(), std::vector<bool>(4, true));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(GameSessionTest, LevelLoadedSubscribersAreCalledExactlyOnceWithTheParameters) {
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    const GameSession::Parameters parameters{settings::EnemyLevelMode::SpecialRaid, ViewStyle::Raid, true};
    std::vector<GameSession::Parameters> early;
    std::vector<GameSession::Parameters> late;
    session->SubscribeLevelLoaded([&](const GameSession::Parameters& p) { early.push_back(p); });
    session->SubscribeLevelLoaded({});
    EXPECT_TRUE(early.empty());

    session->OnLevelLoaded(parameters);
    EXPECT_EQ(early, std::vector<GameSession::Parameters>{parameters});
    EXPECT_EQ(session->SessionParameters(), parameters);
    EXPECT_TRUE(session->ActionScheduler()->IsLevelLoaded());

    session->SubscribeLevelLoaded([&](const GameSession::Parameters& p) { late.push_back(p); });
    EXPECT_EQ(late, std::vector<GameSession::Parameters>{parameters}) << "called at once after the load";
    session->OnLevelLoaded(parameters);
    EXPECT_EQ(early.size(), 1u) << "one-shot subscribers are dropped after their call";
    EXPECT_EQ(late.size(), 1u);
}

TEST_F(GameSessionTest, TheSaveReachesTheSessionOfTheLoadedLevelOnlyWhileItLives) {
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(storage::ResourceStoragePlaySession::Current(), nullptr) << "not before its level loaded";
    session->OnLevelLoaded({});
    storage::ResourceStoragePlaySession* installed = storage::ResourceStoragePlaySession::Current();
    ASSERT_NE(installed, nullptr);
    EXPECT_TRUE(installed->HasGameSession());

    GameSession* next = CreateSession();  // a reload's new session, before the old one goes
    ASSERT_NE(next, nullptr);
    next->OnLevelLoaded({});
    Object::Destroy(session->gameObject());
    Frames(1);
    EXPECT_NE(storage::ResourceStoragePlaySession::Current(), nullptr)
        << "the old session removes only its own";
    Object::Destroy(next->gameObject());
    Frames(1);
    EXPECT_EQ(storage::ResourceStoragePlaySession::Current(), nullptr);
}

TEST_F(GameSessionTest, RunningStartsOnceAndStoppingFadesTheHudWithoutEvent) {
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    int runs = 0;
    auto running = session->OnRunning.Connect([&] { ++runs; });
    session->RunLevel();
    session->RunLevel();
    EXPECT_TRUE(session->IsRunning());
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(session->ActionScheduler()->IsGameStarted());

    // Running shows the HUD: every group opaque and live.
    for (CanvasGroup* group : Groups(*session)) {
        EXPECT_EQ(group->Alpha(), 1.0f) << group->gameObject()->Name();
        EXPECT_TRUE(group->Interactable()) << group->gameObject()->Name();
    }
    session->StopLevel();
    EXPECT_FALSE(session->IsRunning());
    EXPECT_EQ(runs, 1);
    for (CanvasGroup* group : Groups(*session)) {
        EXPECT_EQ(group->Alpha(), 0.0f);
        EXPECT_FALSE(group->Interactable());
    }
}

// The buttons start off and see-through; running pops in those whose features are open, one after
// another through the HUD element scheduler: the inventory (order 1), the hero (order 1, queued second)
// and the store (order 2); then the farm pass's and the season pass's steps (orders 3 and 4).
TEST_F(GameSessionTest, RunningPopsTheOpenHudButtonsInOneAfterAnother) {
    testing::TestSave::SaveOf<storage::SaveInventoryMembers>().CollectItem(
        std::make_shared<storage::EquipmentItem>("sword", settings::ItemRarity::Common, 1), "test", true);
    testing::TestSave::SaveOf<storage::SaveStoreMembers>().SetIsStoreAvailable(true);
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    ASSERT_NE(session->ElementsActionScheduler(), nullptr);
    std::vector<std::string> order;
    auto started =
        session->ElementsActionScheduler()->ActionStarted.Connect([&](ui::ElementActionBase& action) {
            // The season pass's step asks for its season first, and is not a plain element's fade.
            auto* showing = dynamic_cast<ui::CanvasElementShowingAction*>(&action);
            order.push_back(showing && showing->Element() ? showing->Element()->GetGameObject().Name()
                                                          : "step " + std::to_string(action.Order()));
        });
    for (const char* name : {"InventoryButton", "HeroButton", "StoreButton"}) {
        ASSERT_NE(Child(*session, name), nullptr) << name;
        EXPECT_FALSE(Child(*session, name)->ActiveSelf()) << name;
    }
    session->RunLevel();
    Frames(60);
    EXPECT_EQ(order,
              (std::vector<std::string>{"InventoryButton", "HeroButton", "StoreButton", "step 3", "step 4"}));
    for (const char* name : {"InventoryButton", "HeroButton", "StoreButton"}) {
        EXPECT_TRUE(Child(*session, name)->ActiveSelf()) << name;
        EXPECT_FLOAT_EQ(Child(*session, name)->GetComponent<CanvasGroup>()->Alpha(), 1) << name;
    }
    EXPECT_TRUE(testing::TestSave::SaveOf<storage::SaveStoreMembers>().StoreTutorialWasShown());
}

TEST_F(GameSessionTest, ClosedFeaturesKeepTheirButtonsOff) {
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    session->RunLevel();
    Frames(60);
    EXPECT_TRUE(Child(*session, "InventoryButton")->ActiveSelf());
    EXPECT_FALSE(Child(*session, "HeroButton")->ActiveSelf()) << "no equipped item collected yet";
    EXPECT_FALSE(Child(*session, "StoreButton")->ActiveSelf()) << "the store is not open yet";
}

TEST_F(GameSessionTest, MapPartsAreTradedInForWholeMaps) {
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    auto save = _save.Save();
    struct Case {
        int before;
        int gained;
        int partsAfter;
        int mapsGained;
    };
    const Case cases[] = {{3, 4, 2, 1}, {1, 2, 3, 0}, {0, 12, 2, 2}, {4, 1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.gained));
        storage::testing::Storage(*save).ClearStorage(kPlayer);
        storage::testing::Storage(*save).AddResource(kPlayer, ResourceType::SpecialMapPart, c.before, "setup",
                                                     true);
        const int maps = Held(ResourceType::SpecialMap);
        storage::testing::Storage(*save).AddResource(kPlayer, ResourceType::SpecialMapPart, c.gained,
                                                     "chest");
        EXPECT_EQ(Held(ResourceType::SpecialMapPart), c.partsAfter);
        EXPECT_EQ(Held(ResourceType::SpecialMap) - maps, c.mapsGained);
    }
}

// A whole map opens the first mystery island of the islands map that is not open yet, one per map.
TEST_F(GameSessionTest, AMapOpensTheFirstMysteryIslandNotYetOpen) {
    settings::GameSettings::Instance()->ApplyJsonOverlay(
        R"({"_wildIslandSettings": {"_islandMapContainers": [
            {"_levelName": "Level", "_islandPlaceType": "Default"},
            {"_levelName": "Mystery_A", "_islandPlaceType": "Mystery"},
            {"_levelName": "Mystery_B", "_islandPlaceType": "Mystery"}]}})",
        [](const ser::SerializationError& e) { ADD_FAILURE() << e.what(); });
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    auto save = _save.Save();
    auto& locations = testing::TestSave::SaveOf<storage::SaveLocationMembers>();
    storage::testing::Storage(*save).AddResource(kPlayer, ResourceType::SpecialMap, 1, "chest");
    EXPECT_TRUE(locations.WasMysteryIslandOpened("Mystery_A"));
    EXPECT_FALSE(locations.WasMysteryIslandOpened("Mystery_B"));
    EXPECT_FALSE(locations.WasMysteryIslandOpened("Level")) << "not a mystery island";
    storage::testing::Storage(*save).AddResource(kPlayer, ResourceType::SpecialMap, 1, "chest");
    EXPECT_TRUE(locations.WasMysteryIslandOpened("Mystery_B"));
}

// What the player gathers of a resource with a special unlock adds to its offer's blocker; moves the
// analytics ignore, losses and other resources add nothing.
TEST_F(GameSessionTest, GatheredResourcesWithASpecialUnlockAddToTheirOffersBlocker) {
    settings::GameSettings::Instance()->ApplyJsonOverlay(
        R"({"_resourceOfferSettings": {"_resourceOfferWithSpecialUnlock": ["Fish"]}})",
        [](const ser::SerializationError& e) { ADD_FAILURE() << e.what(); });
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    auto save = _save.Save();
    auto& offers = testing::TestSave::SaveOf<storage::SaveOfferMembers>();
    const std::string ignored(services::AnalyticsHelper::IgnorePlacements.front());
    storage::testing::Storage(*save).AddResource(kPlayer, ResourceType::Fish, 4, "fishing");
    storage::testing::Storage(*save).AddResource(kPlayer, ResourceType::Fish, 5, ignored, true);
    storage::testing::Storage(*save).RemoveResource(kPlayer, ResourceType::Fish, 2, "build");
    storage::testing::Storage(*save).AddResource(kPlayer, ResourceType::Wood, 7, "harvest");
    EXPECT_EQ(offers.GetResourceOfferBlocker(ResourceType::Fish), 4);
    EXPECT_EQ(offers.GetResourceOfferBlocker(ResourceType::Wood), 0);
}

// The fossil that completes the next step of a monument (the sword in the stone's blueprint asks for 2
// FossilDagger1 and 1 FossilDagger2) makes its upgrade available, once: fossils of a step already covered
// or still short of another fossil do not.
TEST_F(GameSessionTest, TheFossilThatCompletesAMonumentsNextStepMakesItsUpgradeAvailable) {
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    auto save = _save.Save();
    auto& monuments = testing::TestSave::SaveOf<storage::SavePatrolMembers>().Monuments();
    auto add = [&](ResourceType type, int count) {
        storage::testing::Storage(*save).AddResource(kPlayer, type, count, "dig");
    };
    add(ResourceType::FossilDagger1, 2);
    EXPECT_FALSE(monuments.GetMonumentUpgradeStartAvailableTime("monument_sword_in_stone"))
        << "still short of the second fossil";
    add(ResourceType::FossilDagger2, 1);
    const auto available = monuments.GetMonumentUpgradeStartAvailableTime("monument_sword_in_stone");
    ASSERT_TRUE(available) << "the last fossil of the step came in";
    add(ResourceType::FossilDagger2, 1);
    EXPECT_EQ(monuments.GetMonumentUpgradeStartAvailableTime("monument_sword_in_stone"), available)
        << "a fossil beyond the step completes nothing again";
}

TEST_F(GameSessionTest, DiamondChangesCountForTheDiamondHintWhileOneRuns) {
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    auto save = _save.Save();
    storage::testing::Storage(*save).AddResource(kPlayer, ResourceType::Diamond, 2, "chest");
    EXPECT_EQ(storage::testing::Experience(*save).TutorialCollectDiamondCounter(), 0) << "no hint running";

    storage::testing::Experience(*save).SetCollectDiamondTutorial("collect_diamonds");
    storage::testing::Storage(*save).AddResource(kPlayer, ResourceType::Diamond, 3, "chest");
    storage::testing::Storage(*save).RemoveResource(kPlayer, ResourceType::Diamond, 1, "build");
    EXPECT_EQ(storage::testing::Experience(*save).TutorialCollectDiamondCounter(), 2)
        << "a decrease counts too";
}

TEST_F(GameSessionTest, CarriedResourceAndCurrencyChangesAreBatchedAndSentEveryTwentySeconds) {
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    auto save = _save.Save();
    storage::testing::Storage(*save).AddResource(kPlayer, ResourceType::Wood, 5, "collect_drop");
    storage::testing::Storage(*save).AddResource(kPlayer, ResourceType::Wood, 3, "collect_drop");
    storage::testing::Storage(*save).AddResource("SomeStorage", ResourceType::Wood, 4,
                                                 "collect_drop");  // not the player's bag
    storage::testing::Storage(*save).SetMoney(50, "quest");

    SessionResourceAnalytics& analytics = session->ResourceAnalytics();
    const ResourceChangeCache* wood = analytics.FindCache(ResourceType::Wood);
    const ResourceChangeCache* money = analytics.FindCache(storage::Currency::Money);
    ASSERT_NE(wood, nullptr);
    ASSERT_NE(money, nullptr);
    ASSERT_EQ(wood->Cache().size(), 1u);
    EXPECT_EQ(wood->Cache()[0].Total, 8);
    EXPECT_EQ(wood->Cache()[0].Diff, 8);
    EXPECT_EQ(money->Cache().size(), 1u);

    Frames(19 * 60);
    EXPECT_EQ(wood->Cache().size(), 1u);
    Frames(60 + 2);
    EXPECT_TRUE(wood->Cache().empty()) << "sent after 20 s";
    EXPECT_TRUE(money->Cache().empty());

    storage::testing::Storage(*save).AddResource(kPlayer, ResourceType::Wood, 1, "collect_drop");
    EXPECT_EQ(wood->Cache().size(), 1u);
    session->gameObject()->SetActive(false);
    EXPECT_TRUE(wood->Cache().empty()) << "disabling sends what is cached";
    storage::testing::Storage(*save).AddResource(kPlayer, ResourceType::Wood, 1, "collect_drop");
    EXPECT_TRUE(wood->Cache().empty()) << "a disabled session follows no changes";
}

}  // namespace
}  // namespace wf::session

// ---- the HUD's buttons, hints and store ----

namespace wf::session {
namespace {

class FakeHints final : public IHudHints {
public:
    void ShowButtonHint(RectTransform& button, float offset) override {
        shownOn.push_back(&button);
        lastOffset = offset;
    }
    void HideAll() override { ++hidden; }
    std::vector<RectTransform*> shownOn;
    float lastOffset = 0;
    int hidden = 0;
};

// An initialised card: its tutorial pops it and moves the running delay on by the shift.
class InitialisedCard final : public ITaskCard {
public:
    void Initialize(const TaskCardData&, bool) override {}
    void UpdateValue(int) override {}
    void MakePerformed(float) override {}
    void ShowCard(float) override {}
    void HideCard(float) override {}
    void GetReward() override {}
    bool IsPerformed() const override { return false; }
    void TryShowTaskCardTutorial(float& delay, float shift) override { delay += shift; }
    const std::optional<TaskCardData>& Data() const override { return _data; }

private:
    std::optional<TaskCardData> _data;
};

// Only the store screen matters here; every other screen is never asked for.
class StoreScreenOnly final : public ISessionStore {
public:
    Closed shown, closing;
    bool IsResourceOfferScreenOpen() const override { return false; }
    void ShowResourceOfferScreen(const settings::IAPResourceOfferSettings&, const std::string&, Initiator,
                                 settings::ResourceSpecialOfferColor, PurchaseClosed) override {}
    bool HasBundleForProduct(const std::string&) const override { return false; }
    bool IsStoreBundleScreenOpen() const override { return false; }
    void ShowStoreBundleScreenForProduct(const std::string&, const std::string&, Initiator,
                                         PurchaseClosed) override {}
    void ShowStoreBundleScreen(settings::IAPStoreBundleType, const std::string&, Initiator, Closed) override {
    }
    bool IsStoreTicketsScreenOpen() const override { return false; }
    void ShowStoreTicketsScreen(const std::string&, Initiator, Closed) override {}
    bool IsFreePaidOfferScreenOpen() const override { return false; }
    void ShowFreePaidOfferScreen(storage::FreePaidSessionData&, bool, Closed) override {}
    bool CanFreePaidOfferAutoShow(const storage::FreePaidSessionData&) const override { return false; }
    bool IsPassScreenOpen() const override { return false; }
    void ShowPassScreen(const settings::BattlePassSet&, storage::BattlePassSeason&, Closed) override {}
    bool IsFarmPassScreenOpen() const override { return false; }
    void ShowFarmPassScreen(const settings::FarmPassSet&, storage::FarmPassSeason&, Closed) override {}
    bool IsNoAdsButtonEnabled() const override { return false; }
    void ShowStoreNoAdsPackScreen() override {}
    bool IsGemsOfferActive() const override { return false; }
    bool IsGemsOfferAvailable() const override { return false; }
    float GemsOfferSecondsLeft() const override { return 0; }
    void ShowStoreGemsOfferScreen(const std::string&, Initiator) override {}
    void ShowStoreScreen(const std::string&, const std::string& source, Initiator initiator, Closed onShown,
                         Closed onClosing) override {
        sources.push_back(source);
        initiators.push_back(initiator);
        shown = std::move(onShown);
        closing = std::move(onClosing);
    }
    bool IsStoreScreenOpen() const override { return false; }
    void ForceHideStoreScreen(bool) override {}
    void ForceHideChestOfferScreen() override {}
    std::vector<std::string> sources;
    std::vector<Initiator> initiators;
};

void CollectFirstItem() {
    testing::TestSave::SaveOf<storage::SaveInventoryMembers>().CollectItem(
        std::make_shared<storage::EquipmentItem>("sword", settings::ItemRarity::Common, 1), "test", true);
}

// The first time the hero button shows, its hint shows and the first item's step becomes 1; the next
// update shows it again for the first sword's step; later updates show no hint.
TEST_F(GameSessionTest, TheHeroButtonAndItsHintFollowTheFirstEquippedItemSteps) {
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    FakeHints hints;
    session->SetHudHints(&hints);
    session->RunLevel();
    EXPECT_FALSE(Child(*session, "HeroButton")->ActiveSelf()) << "no equipped item collected yet";
    EXPECT_TRUE(hints.shownOn.empty());

    // The collection's tutorial set both steps going (0: the hint is due).
    auto& inventory = testing::TestSave::SaveOf<storage::SaveInventoryMembers>();
    inventory.SetFirstEquippedItemTutorialStep(0);
    inventory.SetFirstSwordTutorialStep(0);
    CollectFirstItem();
    EXPECT_TRUE(Child(*session, "HeroButton")->ActiveSelf());
    ASSERT_EQ(hints.shownOn.size(), 1u);
    EXPECT_EQ(hints.shownOn[0], session->HeroButtonRect());
    EXPECT_FLOAT_EQ(hints.lastOffset, 40);
    EXPECT_EQ(inventory.FirstEquippedItemTutorialStep(), 1);
    EXPECT_EQ(inventory.FirstSwordTutorialStep(), 0);

    EXPECT_FALSE(session->UpdateHeroButton(0.15f)) << "the button is already on";
    EXPECT_EQ(hints.shownOn.size(), 2u);
    EXPECT_EQ(inventory.FirstSwordTutorialStep(), 1);
    session->UpdateHeroButton(0.15f);
    EXPECT_EQ(hints.shownOn.size(), 2u);
    session->SetHudHints(nullptr);
}

TEST_F(GameSessionTest, ALevelThatDoesNotShowItsUiKeepsEveryGroupHiddenAfterTheFirstMove) {
    testing::TestSave::SaveOf<storage::SaveLocationMembers>().SetCurrentLocation("Quiet");
    app::RemoteConfigUtils::ApplyRemoteConfig(
        *settings::GameSettings::Instance(),
        R"({"_levelSettings": {"_levelCanvasSettings": [{"_name": "Quiet", "_dontShowUI": true}]}})");
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    session->RunLevel();
    Frames(60);
    for (CanvasGroup* group : Groups(*session))
        EXPECT_EQ(group->Alpha(), 0.0f) << group->gameObject()->Name();
    EXPECT_FALSE(Child(*session, "InventoryButton")->ActiveSelf());
}

TEST_F(GameSessionTest, TheInventoryButtonWaitsForBothInitialisedCards) {
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    InitialisedCard mission, quest;
    session->SetMissionCard(&mission);
    session->SetQuestCard(&quest);
    session->RunLevel();
    ui::ElementsActionScheduler* scheduler = session->ElementsActionScheduler();
    ASSERT_NE(scheduler, nullptr);
    ASSERT_FALSE(scheduler->Actions().empty());
    auto* inventory = dynamic_cast<ui::CanvasElementShowingAction*>(scheduler->Actions().front().get());
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->Element()->GetGameObject().Name(), "InventoryButton");
    EXPECT_FLOAT_EQ(inventory->Delay(), 0.3f);
    EXPECT_FLOAT_EQ(inventory->Duration(), 0.15f);
    session->SetMissionCard(nullptr);
    session->SetQuestCard(nullptr);
}

// The store button waits for the store to open; opened later, it pops in without fade time. The store
// pauses the game from its opening until it starts closing.
TEST_F(GameSessionTest, TheStoreButtonComesWithTheStoreWhichPausesTheGameWhileOpen) {
    auto store = std::make_shared<StoreScreenOnly>();
    SessionOffers::SetStore(store);
    // The store is the process's: it goes with the test, however the test ends.
    struct Uninstall {
        ~Uninstall() { SessionOffers::SetStore(nullptr); }
    } uninstall;
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    session->RunLevel();
    Frames(30);
    EXPECT_FALSE(Child(*session, "StoreButton")->ActiveSelf());

    testing::TestSave::SaveOf<storage::SaveStoreMembers>().SetIsStoreAvailable(true);
    EXPECT_TRUE(Child(*session, "StoreButton")->ActiveSelf());
    // The store button's pop, wherever the passes' steps queue beside it.
    ui::CanvasElementShowingAction* pop = nullptr;
    for (const auto& action : session->ElementsActionScheduler()->Actions())
        if (auto* showing = dynamic_cast<ui::CanvasElementShowingAction*>(action.get()))
            if (showing->Element() && showing->Element()->GetGameObject().Name() == "StoreButton")
                pop = showing;
    ASSERT_NE(pop, nullptr);
    EXPECT_FLOAT_EQ(pop->Duration(), 0);

    Child(*session, "StoreButton")->GetComponent<ui::NimboButton>()->onClick.Invoke();
    EXPECT_EQ(store->sources, (std::vector<std::string>{"iap_store_button"}));
    EXPECT_EQ(store->initiators, (std::vector<storage::ActionInitiator>{storage::ActionInitiator::User}));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1) << "not before the screen shows";
    store->shown();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
    Frames(10);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0);
    store->closing();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
}

// A hero screen that records what it was opened with and keeps its steps for the test to run.
class RecordingHeroScreen final : public IHeroScreen {
public:
    void Show(bool showBackpacksCollection, Steps given) override {
        opened.push_back(showBackpacksCollection);
        steps = std::move(given);
    }
    std::vector<bool> opened;
    Steps steps;
};

// The hero button opens the installed hero screen; the game view is off while the screen covers it, and
// once the screen has closed the new-item marks are cleared.
TEST_F(GameSessionTest, TheHeroButtonOpensTheInstalledHeroScreen) {
    auto screen = std::make_shared<RecordingHeroScreen>();
    GameSession::SetHeroScreen(screen);
    struct Uninstall {
        ~Uninstall() { GameSession::SetHeroScreen(nullptr); }
    } uninstall;
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    session->RunLevel();
    CollectFirstItem();
    auto& inventory = testing::TestSave::SaveOf<storage::SaveInventoryMembers>();
    ASSERT_GT(inventory.NewCollectedItemsCount(), 0);
    Canvas* canvas = session->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);

    Child(*session, "HeroButton")->GetComponent<ui::NimboButton>()->onClick.Invoke();
    ASSERT_EQ(screen->opened, std::vector<bool>{true}) << "the built-in backpacks have their collection on";
    ASSERT_TRUE(screen->steps.shown && screen->steps.closing && screen->steps.closed);
    EXPECT_TRUE(canvas->IsEnabled()) << "not before the screen shows";
    screen->steps.shown();
    EXPECT_FALSE(canvas->IsEnabled());
    Time::SetTimeScale(0);
    screen->steps.closing();
    EXPECT_TRUE(canvas->IsEnabled());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    EXPECT_GT(inventory.NewCollectedItemsCount(), 0) << "the marks stay until the screen has closed";
    screen->steps.closed();
    EXPECT_EQ(inventory.NewCollectedItemsCount(), 0);

    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                              R"({"_backpackSettings": {"_isCollectionEnabled": false}})");
    Child(*session, "HeroButton")->GetComponent<ui::NimboButton>()->onClick.Invoke();
    EXPECT_EQ(screen->opened, (std::vector<bool>{true, false}));
}

// The inventory button opens the installed carried resources screen, once a press; without one it opens
// nothing.
class RecordingBackpackResourcesScreen final : public IBackpackResourcesScreen {
public:
    void Show(std::function<void(Transform*)> given) override {
        ++opened;
        closed = std::move(given);
    }
    int opened = 0;
    std::function<void(Transform*)> closed;
};

TEST_F(GameSessionTest, TheInventoryButtonOpensTheInstalledCarriedResourcesScreen) {
    auto screen = std::make_shared<RecordingBackpackResourcesScreen>();
    GameSession::SetBackpackResourcesScreen(screen);
    struct Uninstall {
        ~Uninstall() { GameSession::SetBackpackResourcesScreen(nullptr); }
    } uninstall;
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    session->RunLevel();
    auto* button = Child(*session, "InventoryButton")->GetComponent<ui::NimboButton>();
    button->onClick.Invoke();
    EXPECT_EQ(screen->opened, 1);
    ASSERT_TRUE(screen->closed);
    screen->closed(nullptr);
    GameSession::SetBackpackResourcesScreen(nullptr);
    button->onClick.Invoke();
    EXPECT_EQ(screen->opened, 1) << "nothing opens without an installed screen";
}

// Without a hero screen the button opens nothing, and the caller's callback still runs.
TEST_F(GameSessionTest, WithoutAHeroScreenTheHeroButtonOpensNothing) {
    GameSession::SetHeroScreen(nullptr);
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    session->RunLevel();
    CollectFirstItem();
    Child(*session, "HeroButton")->GetComponent<ui::NimboButton>()->onClick.Invoke();
    EXPECT_TRUE(session->GetComponent<Canvas>()->IsEnabled());
    EXPECT_GT(testing::TestSave::SaveOf<storage::SaveInventoryMembers>().NewCollectedItemsCount(), 0);
    int closed = 0;
    session->ShowHeroAction([&] { ++closed; });
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace wf::session

namespace wf::session {
namespace {

// The save's storages ask the loaded level's session where they are: a level controller makes a location,
// and a battle zone one where the tickets store does not open by itself.
TEST_F(GameSessionTest, TheSavesStoragesSeeTheLoadedLevelsLocationAndItsKind) {
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    session->OnLevelLoaded({});
    const storage::ResourceStoragePlaySession* play = storage::ResourceStoragePlaySession::Current();
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->HasLocation());
    EXPECT_FALSE(play->IsBattleZone());
    GameObject* level = GameObject::Create("Location");
    level->SetActive(false);
    Location* location = level->AddComponent<Location>();
    location->SetBattleZone(true);
    level->SetActive(true);
    EXPECT_TRUE(play->HasLocation());
    EXPECT_TRUE(play->IsBattleZone());
    location->SetBattleZone(false);
    EXPECT_FALSE(play->IsBattleZone());
}

}  // namespace
}  // namespace wf::session

namespace wf::session {
namespace {

// Screen triggers and battles fade the HUD: over the time given, or at once; a group takes touches
// whenever it shows at all.
TEST_F(GameSessionTest, TheHudGroupsFadeToTheirTargetOverTheTimeGiven) {
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    session->SetCanvasGroupsAlpha(1, 0.5f);
    const std::vector<CanvasGroup*> groups = session->CanvasGroups();
    ASSERT_FALSE(groups.empty());
    for (CanvasGroup* group : groups) EXPECT_TRUE(group->Interactable());
    Frames(15);
    for (CanvasGroup* group : groups) {
        EXPECT_GT(group->Alpha(), 0.0f);
        EXPECT_LT(group->Alpha(), 1.0f);
    }
    session->SetCanvasGroupsAlpha(0.4f, 0);
    Frames(60);
    for (CanvasGroup* group : groups) {
        EXPECT_FLOAT_EQ(group->Alpha(), 0.4f) << "a later request replaces the running fade";
        EXPECT_TRUE(group->Interactable());
    }
    session->SetCanvasGroupsAlpha(0, 0);
    for (CanvasGroup* group : groups) EXPECT_FALSE(group->Interactable());
}

// A home item collected: the home shortcut simply grows in over 0.2 s and stays whole for its second, then
// goes. The session's template with a shortcut of its own (the sample HUD has none).
TEST_F(GameSessionTest, TheHomeShortcutAppearsOverAFifthOfASecondAndStaysWhole) {
    auto asset = Resources::Load(std::string(GameSession::kResourceName));
    ASSERT_TRUE(asset);
    nlohmann::json document = nlohmann::json::parse(asset->text);
    nlohmann::json& root = document["root"];
    for (nlohmann::json& component : root["components"])
        if (component["type"] == "GameSession")
            component["fields"]["_homeFakeButton"] = {{"$ref", "home-group"}};
    root["children"].push_back(
        {{"name", "HomeShortcut"},
         {"active", false},
         {"components", {{{"type", "RectTransform"}}, {{"type", "CanvasGroup"}, {"id", "home-group"}}}}});
    GameObject* copy = Instantiate(Template::Parse(document.dump(), "LevelCanvas"));
    ASSERT_NE(copy, nullptr);
    GameSession* session = copy->GetComponent<GameSession>();
    ASSERT_NE(session, nullptr);
    GameObject* shortcut = Child(*session, "HomeShortcut");
    ASSERT_NE(shortcut, nullptr);

    session->OnNewHomeItemCountChange(true);
    ASSERT_TRUE(shortcut->ActiveSelf());
    EXPECT_EQ(shortcut->GetTransform().LocalScale().x, 0);
    // Growing in: half-way there at a tenth of a second, and once whole never shrinking back (no bounce
    // through 0 or below 1); whole by a fifth of a second.
    bool whole = false;
    for (int frame = 1; frame <= 15; ++frame) {
        Frames(1);
        const float scale = shortcut->GetTransform().LocalScale().x;
        if (frame <= 3) {
            EXPECT_LT(scale, 1) << "frame " << frame << ": not there at once";
        }
        if (whole) {
            EXPECT_GT(scale, 1 - 1e-4) << "frame " << frame << ": shrank again";
        }
        whole = whole || scale > 1 - 1e-4;
        if (frame == 13) {
            EXPECT_TRUE(whole) << "whole after 0.2 s";
        }
    }
    for (int frame = 15; frame < 54; ++frame) {
        EXPECT_NEAR(shortcut->GetTransform().LocalScale().x, 1, 1e-4) << "frame " << frame;
        EXPECT_NEAR(shortcut->GetComponent<CanvasGroup>()->Alpha(), 1, 1e-4) << "frame " << frame;
        Frames(1);
    }
    Frames(60);
    EXPECT_FALSE(shortcut->ActiveSelf()) << "gone after its second and the fade";
}

// The pass buttons' badges follow their seasons when the buttons show: the battle pass's while a reward
// of an unlocked day is not taken, the farm pass's (at once) while a paid-for stage's reward is not taken.
TEST_F(GameSessionTest, ThePassButtonsShowWithTheirSeasonsBadges) {
    GameSession* session = CreateSession();
    ASSERT_NE(session, nullptr);
    auto* seasonView = session->gameObject()->GetComponentInChildren<ui::SeasonPassButton>(true);
    ASSERT_NE(seasonView, nullptr);
    ui::ButtonWithBadgeExtended* farmView = nullptr;
    for (auto* view : session->gameObject()->GetComponentsInChildren<ui::ButtonWithBadgeExtended>(true))
        if (view->GetGameObject().Name().find("FarmPass") != std::string::npos) farmView = view;
    ASSERT_NE(farmView, nullptr);
    ASSERT_NE(farmView->Badge(), nullptr);
    farmView->Badge()->GetGameObject().SetActive(true);
    const std::vector<settings::FarmPassSet>& sets = settings::GameSettings::Instance()->FarmPasses();
    ASSERT_FALSE(sets.empty());
    const settings::FarmPassSet& set = sets.front();
    ASSERT_GT(set.PointsForReward(), 0);

    for (bool untaken : {true, false}) {
        storage::BattlePassSeason battle;
        battle.Start(DeviceClock::UtcNow());  // its first day unlocked
        if (!untaken) battle.TakeReward(0, 0);
        session->ShowSeasonPassButton(&battle, nullptr);
        EXPECT_EQ(seasonView->ShowBadge(), untaken) << untaken;

        storage::FarmPassSeason farm;
        if (untaken) farm.AddPassPoints(set.PointsForReward());
        session->ShowFarmPassButton(&farm, &set);
        ASSERT_NE(farmView->Badge()->CanvasGroup(), nullptr);
        EXPECT_EQ(farmView->Badge()->CanvasGroup()->Alpha(), untaken ? 1 : 0) << untaken << ": at once";
    }
}

}  // namespace
}  // namespace wf::session
