/*
 * Checks the health numbers, the change event and the on-screen bar by running real factories and
 * frames. The fixture installs a callback that records task-card calls in cards and creates the
 * fighter that the bars follow. MakeFactory has to run before MakeController, because the
 * controller asks for its bar while it is being initialized. Frame counts stand for time at 60
 * frames a second, so 30 frames are half a second.
 */
#include "creatures/core/HealthController.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "creatures/core/HealthBar.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/text/Text.h"

namespace wf::session {
namespace {

class HealthControllerTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tweening::Reset();
        HealthController::SetTaskCardsVisibility([this](bool visible) { cards.push_back(visible); });
        root = &GameObject::Create("Fighter")->GetTransform();
    }
    void TearDown() override {
        // The callback captures this and lives in a static, so it must be gone before the fixture
        // is.
        HealthController::SetTaskCardsVisibility(nullptr);
        Tweening::Reset();
        EngineTest::TearDown();
    }

    // A scene factory with one world bar per listed type, each with a main and a trailing fill and a name.
    HealthBarFactory* MakeFactory(std::vector<HealthBarType> types) {
        GameObject* host = GameObject::Create("HealthBars");
        auto* factory = host->AddComponent<HealthBarFactory>();
        std::vector<Ref<BaseHealthBar>> templates;
        for (HealthBarType type : types) {
            GameObject* object = GameObject::Create("Bar", &host->GetTransform());
            // Templates stay inactive: only the bars made from them should be seen and updated.
            object->SetActive(false);
            auto* bar = object->AddComponent<HealthBar>();
            bar->SetType(type);
            auto* main = GameObject::Create("Fill", &object->GetTransform())->AddComponent<Image>();
            auto* trailing = GameObject::Create("Trail", &object->GetTransform())->AddComponent<Image>();
            GameObject* name = GameObject::Create("Name", &object->GetTransform());
            name->AddComponent<Text>();
            bar->SetFills(main, trailing);
            bar->SetOwnerNameModule(name->AddComponent<services::LocalizedTextModule>());
            templates.emplace_back(bar);
        }
        factory->SetTemplates(std::move(templates));
        return factory;
    }

    // A controller at full health whose bar of the type follows the fighter (shown when asked).
    std::unique_ptr<HealthController> MakeController(HealthBarType type, float health, bool show = true,
                                                     const std::string& ownerName = "") {
        auto controller = std::make_unique<HealthController>();
        controller->SetHealthBarRoot(root);
        controller->SetHealthBarType(type);
        controller->SetOwnerName(ownerName);
        // Initialize comes last because it creates the bar from the root, type and owner name set
        // above.
        controller->Initialize(health, show);
        return controller;
    }

    // Records the controller's change events.
    void Track(HealthController& controller) {
        controller.HealthChanged.Subscribe([this](bool decreased) { changes.push_back(decreased); });
    }

    Transform* root = nullptr;
    // Each task-card call in order: false for hide, true for show.
    std::vector<bool> cards;
    std::vector<bool> changes;
};

TEST_F(HealthControllerTest, EveryWriteIsClampedAndReportsWhetherTheRawValueWentDown) {
    struct Case {
        float write;
        float stored;
        bool decreased;
    };
    // The rows run in order on one controller, so each starts from the health the row before it
    // stored: -20 is written at 100, the next 100 at 0, and the last 70 at 70.
    const Case cases[] = {
        {150, 100, false},  // above the maximum
        {-20, 0, true},     // negative
        {100, 100, false},  // the same value is no decrease
        {70, 70, true},    {70, 70, false},
    };
    HealthController controller;
    controller.Initialize(100, false);
    // Subscribed after Initialize so that its own event stays out of the count below.
    Track(controller);
    for (const Case& c : cases) {
        controller.SetHealth(c.write);
        EXPECT_FLOAT_EQ(controller.Health(), c.stored) << "write " << c.write;
        ASSERT_FALSE(changes.empty());
        EXPECT_EQ(changes.back(), c.decreased) << "write " << c.write;
    }
    // One event for each write, even when the stored value stays the same.
    EXPECT_EQ(changes.size(), std::size(cases));
    EXPECT_FALSE(controller.IsDead());
    controller.SetHealth(0);
    EXPECT_TRUE(controller.IsDead());
}

TEST_F(HealthControllerTest, InitializeSetsBothValuesAndReportsNoDecrease) {
    HealthController controller;
    // Subscribed before Initialize this time, to catch the event it raises.
    Track(controller);
    controller.Initialize(250, false);
    EXPECT_FLOAT_EQ(controller.Health(), 250);
    EXPECT_FLOAT_EQ(controller.InitialHealth(), 250);
    EXPECT_FLOAT_EQ(controller.NormalizedHealth(), 1);
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_EQ(controller.Bar(), nullptr);
}

TEST_F(HealthControllerTest, AHitDropsTheMainFillAtOnceAndTheTrailingFillDrainsOverHalfASecond) {
    MakeFactory({HealthBarType::Enemy});
    auto controllerOwner = MakeController(HealthBarType::Enemy, 100);
    HealthController& controller = *controllerOwner;
    BaseHealthBar* bar = controller.Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Target(), root);
    Frames(40);  // the bar's own 1 -> 1 settles
    ASSERT_FLOAT_EQ(bar->TrailingFill()->FillAmount(), 1);

    controller.SetHealth(70);
    // 70 of 100 gives 0.7; no frame has run yet, so the main fill changed inside SetHealth itself.
    EXPECT_FLOAT_EQ(bar->Value(), 0.7f);
    EXPECT_FLOAT_EQ(bar->MainFill()->FillAmount(), 0.7f);
    EXPECT_FLOAT_EQ(bar->TrailingFill()->FillAmount(), 1);

    float previous = 1;
    for (int i = 0; i < 15; ++i) {  // a quarter second: on its way, never growing
        Frames(1);
        const float trail = bar->TrailingFill()->FillAmount();
        EXPECT_LE(trail, previous);
        previous = trail;
    }
    EXPECT_GT(previous, 0.7f);
    EXPECT_LT(previous, 1.0f);
    // 15 + 16 = 31 frames, one more than the half second, so the drain has had time to end.
    Frames(16);
    EXPECT_NEAR(bar->TrailingFill()->FillAmount(), 0.7f, 1e-4f);
    EXPECT_FLOAT_EQ(bar->MainFill()->FillAmount(), 0.7f);
}

TEST_F(HealthControllerTest, ABossBarHidesTheTaskCardsAndRemovingAnyBarShowsThem) {
    MakeFactory({HealthBarType::Enemy, HealthBarType::Boss});
    auto bossOwner = MakeController(HealthBarType::Boss, 500);
    HealthController& boss = *bossOwner;
    EXPECT_EQ(cards, std::vector<bool>{false});
    boss.ShowHealthBar();  // already shown: no second bar, no second hide
    EXPECT_EQ(cards, std::vector<bool>{false});
    // Kept in a local because Deinitialize clears the controller's reference, and a check below
    // still looks at the bar.
    BaseHealthBar* bar = boss.Bar();
    boss.Deinitialize();
    EXPECT_EQ(cards, (std::vector<bool>{false, true}));
    EXPECT_EQ(boss.Bar(), nullptr);
    EXPECT_FALSE(bar->gameObject()->ActiveSelf());  // back in the pool
    // Two templates but one pooled bar: the templates do not count.
    EXPECT_EQ(HealthBarFactory::Instance()->Pool().size(), 1u);

    cards.clear();
    auto enemyOwner = MakeController(HealthBarType::Enemy, 100);
    HealthController& enemy = *enemyOwner;
    // Only the Boss type hides the cards; an enemy bar makes no call when shown.
    EXPECT_TRUE(cards.empty());
    enemy.Deinitialize();
    // The show call does not depend on the type, so it comes even though nothing was hidden.
    EXPECT_EQ(cards, std::vector<bool>{true});
    enemy.Deinitialize();  // nothing shown: nothing to show again
    EXPECT_EQ(cards, std::vector<bool>{true});
}

TEST_F(HealthControllerTest, WithoutARootOrAFactoryOrATemplateNoBarIsShownAndHealthStillWorks) {
    struct Case {
        const char* name;
        bool root;
        bool factory;
        HealthBarType type;
    };
    const Case cases[] = {
        {"no root", false, true, HealthBarType::Enemy},
        {"no factory", true, false, HealthBarType::Enemy},
        {"no template of the type", true, true, HealthBarType::Kraken},
    };
    for (const Case& c : cases) {
        // Each case needs an empty engine, or the factory of the case before could still be found.
        // The old fighter belongs to the engine state being reset, so root is made again.
        Engine::Reset();
        Engine::Init();
        root = &GameObject::Create("Fighter")->GetTransform();
        if (c.factory) MakeFactory({HealthBarType::Enemy});
        HealthController controller;
        if (c.root) controller.SetHealthBarRoot(root);
        controller.SetHealthBarType(c.type);
        controller.Initialize(100, true);
        // Initialize has already tried once; a second request has to fail as quietly.
        controller.ShowHealthBar();
        controller.SetHealth(40);
        EXPECT_EQ(controller.Bar(), nullptr) << c.name;
        EXPECT_FLOAT_EQ(controller.Health(), 40) << c.name;
    }
}

TEST_F(HealthControllerTest, TheOwnerNameIsShownExactlyWhenItsKeyIsNotEmpty) {
    MakeFactory({HealthBarType::Enemy});
    // The named key goes first, so the empty one can meet a pooled bar whose name was on before.
    for (const std::string key : {"Name_Goblin", ""}) {
        auto owner = MakeController(HealthBarType::Enemy, 100, true, key);
        HealthController& controller = *owner;
        ASSERT_NE(controller.Bar(), nullptr);
        services::LocalizedTextModule* name = controller.Bar()->OwnerName();
        EXPECT_EQ(name->gameObject()->ActiveSelf(), !key.empty()) << "key '" << key << "'";
        if (!key.empty()) {
            EXPECT_EQ(name->Key(), key);
        }
        controller.Deinitialize();
    }
}

TEST_F(HealthControllerTest, AWorldBarStartsOffScreenBehindTheOthers) {
    MakeFactory({HealthBarType::Enemy});
    auto first = MakeController(HealthBarType::Enemy, 100);
    auto second = MakeController(HealthBarType::Enemy, 100);
    Transform* bar = &second->Bar()->GetTransform();
    // No frame has run since the bar was created, so LateUpdate has not moved it yet.
    EXPECT_EQ(bar->LocalPosition(), Vector3(float(Screen::Width()), 0, 0));
    // Created last, yet at index 0: each new world bar goes to the head of its siblings, which are
    // drawn in list order.
    EXPECT_EQ(bar->GetSiblingIndex(), 0);
}

// The HUD's bar keeps the place its template has in the HUD (the boss's bar across the top) however its
// fighter moves, and shows its hits as any bar does; a world bar of the same fighter would follow it.
TEST_F(HealthControllerTest, TheHudBarStaysWhereTheHudPutsItAndShowsTheHits) {
    // Built by hand because MakeFactory makes world bars, and the class of the template is what
    // matters here.
    GameObject* host = GameObject::Create("HudBars");
    auto* factory = host->AddComponent<HealthBarFactory>();
    GameObject* object = GameObject::Create("BossBar", &host->GetTransform());
    object->SetActive(false);
    object->GetTransform().SetLocalPosition(Vector3(0, 800, 0));
    auto* templateBar = object->AddComponent<UIHealthBar>();
    templateBar->SetType(HealthBarType::Boss);
    auto* main = GameObject::Create("Fill", &object->GetTransform())->AddComponent<Image>();
    // A bar may do without a trailing fill.
    templateBar->SetFills(main, nullptr);
    factory->SetTemplates({Ref<BaseHealthBar>(templateBar)});

    auto boss = MakeController(HealthBarType::Boss, 400);
    BaseHealthBar* bar = boss->Bar();
    ASSERT_NE(dynamic_cast<UIHealthBar*>(bar), nullptr);
    // The move and the frames after it would carry a world bar along; the local position must stay
    // at the template's.
    root->SetPosition(Vector3(50, 0, 70));
    Frames(3);
    EXPECT_EQ(bar->GetTransform().LocalPosition(), Vector3(0, 800, 0));
    boss->SetHealth(100);
    // 100 / 400 = 0.25.
    EXPECT_FLOAT_EQ(bar->Value(), 0.25f);
    EXPECT_FLOAT_EQ(bar->MainFill()->FillAmount(), 0.25f);
}

TEST_F(HealthControllerTest, GrowFillsFromZeroOnUnscaledTimeAndAnyWriteStopsAShownGrow) {
    MakeFactory({HealthBarType::Boss});
    auto controllerOwner = MakeController(HealthBarType::Boss, 100);
    HealthController& controller = *controllerOwner;
    // Half health makes the grow's goal 0.5, which tells it from a fill that simply runs to 1.
    controller.SetHealth(50);
    Frames(60);
    BaseHealthBar* bar = controller.Bar();

    Time::SetTimeScale(0);  // a paused game still shows the boss bar filling
    controller.GrowHealthBar();
    EXPECT_FLOAT_EQ(bar->MainFill()->FillAmount(), 0);
    EXPECT_FLOAT_EQ(bar->TrailingFill()->FillAmount(), 0);
    Frames(60);
    EXPECT_GT(bar->MainFill()->FillAmount(), 0);
    EXPECT_LT(bar->MainFill()->FillAmount(), 0.5f);
    // After one second the grow was still under way; 60 + 61 = 121 frames take it just past two
    // seconds, where it rests at 0.5.
    Frames(61);
    EXPECT_NEAR(bar->MainFill()->FillAmount(), 0.5f, 1e-4f);
    EXPECT_NEAR(bar->TrailingFill()->FillAmount(), 0.5f, 1e-4f);
    Time::SetTimeScale(1);

    controller.ShowHealthGrow();
    Frames(30);
    EXPECT_NEAR(bar->MainFill()->FillAmount(), 0.5f, 0.05f);  // t after half a second
    EXPECT_NEAR(bar->TrailingFill()->FillAmount(), 0.25f, 0.05f);
    controller.SetHealth(80);  // the write wins over the grow
    // A second is enough for a grow left running to overwrite the fills, so 0.8 after it shows
    // that the write stopped it.
    Frames(60);
    EXPECT_FLOAT_EQ(bar->MainFill()->FillAmount(), 0.8f);
    EXPECT_NEAR(bar->TrailingFill()->FillAmount(), 0.8f, 1e-4f);
}

}  // namespace
}  // namespace wf::session
