// The home level: the house's stage objects by the saved level and their animation to the next stage, the
// island house's XP label, and the upgrade screen of the sample content (its road, texts, price and
// buttons, a purchase, the last stage, and a level without a valid price, which is never sold).
#include "home/rooms/HomeLevel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/events/EventSystem.h"
#include "equipment/SampleSettingsTestSupport.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::home {
namespace {

using storage::SaveHomeMembers;

// Fixture for the tests that need no screen. They build scene objects by hand, and the objects a
// test leaves in _objects live until TearDown, so several controllers can exist at once when one
// is built per table case.
class HomeLevelTest : public equipment::testing::SampleSettingsSaveTest {
protected:
    void TearDown() override {
        // Newest first and at once, while the base fixture is still set up; the components go
        // before the save and settings they use are taken down.
        for (auto it = _objects.rbegin(); it != _objects.rend(); ++it)
            if (*it) Object::DestroyImmediate(*it);
        SampleSettingsSaveTest::TearDown();
    }

    // A controller over three stage objects, enabled (so it reads the saved level) once built.
    HomeLevelController* MakeController(std::vector<GameObject*>& stages) {
        GameObject* object = GameObject::Create("house");
        _objects.push_back(object);
        // Kept inactive while it is put together: the controller reads the saved level when
        // enabled, and enabling it before SetStages would let it work on an empty stage list.
        object->SetActive(false);
        std::vector<Ref<GameObject>> refs;
        for (int i = 0; i < 3; ++i) {
            // The stages are children of the house, so only the house itself is recorded for
            // TearDown.
            stages.push_back(GameObject::Create("stage" + std::to_string(i), &object->GetTransform()));
            refs.emplace_back(stages.back());
        }
        auto* controller = object->AddComponent<HomeLevelController>();
        controller->SetStages(refs, scene::CustomVfxType::None);
        object->SetActive(true);
        return controller;
    }

    static std::vector<bool> Shown(const std::vector<GameObject*>& stages) {
        std::vector<bool> shown;
        for (GameObject* stage : stages) shown.push_back(stage->ActiveSelf());
        return shown;
    }

    // Inside this fixture the name Home means this function and hides the component class, which
    // is why the label test has to write home::Home.
    SaveHomeMembers& Home() { return SaveOf<SaveHomeMembers>(); }
    std::vector<GameObject*> _objects;
};

// Three stages have indices 0 to 2, so a saved level of 7 shows index 2. The CanBeUpgraded check
// compares with level 0 only because the table leaves out level 1; a row for level 1, which can
// still be upgraded, would need its own expected value.
TEST_F(HomeLevelTest, TheHouseShowsTheStageOfTheSavedLevelAndTheLastOneAboveIt) {
    struct Case {
        int level;
        std::vector<bool> shown;
    } cases[] = {{0, {true, false, false}}, {2, {false, false, true}}, {7, {false, false, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The level has to be saved before the controller is made, since it is read on enabling.
        Home().SetHomeLevel(c.level);
        // A fresh vector per case, because MakeController appends to the one it is given.
        std::vector<GameObject*> stages;
        HomeLevelController* controller = MakeController(stages);
        EXPECT_EQ(Shown(stages), c.shown);
        EXPECT_EQ(controller->CanBeUpgraded(), c.level == 0);
    }
}

// The other stages shrink in 0.15 s each, the last of the array first, then go; then the new one grows in
// 0.5 s with an overshoot.
TEST_F(HomeLevelTest, AnUpgradeShrinksTheOtherStagesOneByOneThenGrowsTheNextAndStoresTheLevel) {
    std::vector<GameObject*> stages;
    HomeLevelController* controller = MakeController(stages);
    std::vector<int> raised;
    Home().HomeWasUpgraded.Subscribe([&](std::int32_t level) { raised.push_back(level); });
    controller->Upgrade();
    // No frame has run yet: the level is stored and the event raised within Upgrade itself, and
    // only the view takes time. The new stage is already active, at scale zero, waiting for the
    // shrinks to end.
    EXPECT_EQ(Home().HomeLevel(), 1);
    EXPECT_EQ(raised, std::vector<int>{1});
    EXPECT_TRUE(stages[1]->ActiveSelf());
    EXPECT_EQ(stages[1]->GetTransform().LocalScale(), Vector3::zero);
    Frames(10);  // 0.17 s: the last stage has shrunk, the first not yet
    EXPECT_LT(stages[2]->GetTransform().LocalScale().x, 0.01f);
    EXPECT_GT(stages[0]->GetTransform().LocalScale().x, 0.5f);
    EXPECT_TRUE(stages[0]->ActiveSelf()) << "deactivated only after every shrink";
    // Two shrinks and the growth take 0.15 + 0.15 + 0.5 = 0.8 s; 70 frames at 60 per second make
    // about 1.17 s, so the animation is over.
    Frames(60);
    EXPECT_EQ(Shown(stages), (std::vector<bool>{false, true, false}));
    EXPECT_NEAR(stages[1]->GetTransform().LocalScale().x, 1.0f, 1e-4f);

    // Two calls with no frame between them: the first goes from level 1 to 2, the second finds the
    // last stage and changes nothing. The reset below therefore arrives while an animation is
    // still under way.
    controller->Upgrade();
    controller->Upgrade();
    EXPECT_EQ(Home().HomeLevel(), 2) << "nothing beyond the last stage";
    controller->ResetUpgrage();
    EXPECT_EQ(Home().HomeLevel(), 0);
    EXPECT_EQ(Shown(stages), (std::vector<bool>{true, false, false})) << "at once";
    Frames(60);
    EXPECT_EQ(Shown(stages), (std::vector<bool>{true, false, false})) << "no animation left running";
}

TEST_F(HomeLevelTest, TheIslandHousesLabelShowsTheHomeXPLevelAndFollowsIt) {
    GameObject* object = GameObject::Create("house");
    _objects.push_back(object);
    object->SetActive(false);
    auto* label = object->AddComponent<Text>();
    auto* house = object->AddComponent<home::Home>();
    house->SetParts(nullptr, nullptr, label);
    object->SetActive(true);
    // Read from the save rather than assumed, so the test does not depend on the level a new save
    // starts with.
    const int first = Home().HomeXPLevel();
    EXPECT_EQ(label->GetText(), "LV " + std::to_string(first));
    Home().SetHomeXp(settings::GameSettings::Instance()->GetHomeXPForLevel(3));
    // Without a real rise in level the label check below would pass even if the house ignored the
    // event.
    ASSERT_GT(Home().HomeXPLevel(), first);
    const std::string raised = "LV " + std::to_string(Home().HomeXPLevel());
    EXPECT_EQ(label->GetText(), raised);
    object->SetActive(false);
    Home().SetHomeXp(0);
    EXPECT_EQ(label->GetText(), raised) << "a disabled house does not listen";
}

// ---- the upgrade screen of the sample content: three stages, priced 80, 5000 and 15000 ----

class HomeUpgradeScreenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        _save.Install(_data.Path());
        ServeBundledScreens();
    }
    void TearDown() override {
        _save.Uninstall();
        // A test that changes the designer settings (the price list) must not leave them to the next.
        settings::GameSettings::DestroyInstance();
        ScreenFixture::TearDown();
    }

    // The callback keeps the pointer and writes through it when the screen closes, so the caller's
    // optional must outlive the screen. Returns null if no screen turned up, hence the assertion
    // after each call.
    HomeUpgradeScreen* Open(std::optional<HomeUpgradeScreenResult>* result = nullptr) {
        HomeUpgradeScreen::Show(HomeUpgradeScreen::Input{}, [result](HomeUpgradeScreenResult answer) {
            if (result) *result = answer;
        });
        HomeUpgradeScreen* screen = nullptr;
        RunUntil([&] {
            screen = ui::UIScreenLayout::FindScreen<HomeUpgradeScreen>();
            return screen && screen->Interactable();
        });
        return screen;
    }
    // ASSERT_NE needs a function returning void, and its failure leaves only Press, not the
    // calling test.
    static void Press(ui::NimboButton* button) {
        ASSERT_NE(button, nullptr);
        BaseEventData data;
        button->OnSubmit(data);
    }
    // One string per stage: the state's name, then a space and the info key if the info line is
    // shown, as in "Locked home_upgrade_info_room_key".
    static std::vector<std::string> Road(const HomeUpgradeScreen& screen) {
        std::vector<std::string> road;
        for (const Ref<HomeUpgradeRoadLevel>& level : screen.Levels())
            road.push_back(ser::NameOrNumber(level->State()) +
                           (level->InfoShown() ? " " + level->InfoText()->Key() : std::string()));
        return road;
    }
    static SaveHomeMembers& Home() { return session::testing::TestSave::SaveOf<SaveHomeMembers>(); }
    static storage::SaveStorageMembers& Storage() {
        return session::testing::TestSave::SaveOf<storage::SaveStorageMembers>();
    }
    static int Money() { return Storage().GetResource("PlayerStorage", settings::ResourceType::Money); }

private:
    wf::testing::TempDir _data;
    session::testing::TestSave _save;
};

TEST_F(HomeUpgradeScreenTest, TheRoadShowsTheLevelAndBuyingTheNextStageMovesItOn) {
    Storage().SetMoney(100, "test");
    std::optional<HomeUpgradeScreenResult> result;
    HomeUpgradeScreen* screen = Open(&result);
    ASSERT_NE(screen, nullptr);
    // Texts and sprite names count from 1 while the saved level counts from 0, so level 0 reads
    // "1" and uses the key home_upgrade_1_name_key.
    EXPECT_EQ(screen->LevelText()->GetText(), "1");
    EXPECT_EQ(screen->LevelNameText()->Key(), "home_upgrade_1_name_key");
    EXPECT_EQ(screen->StageIcon()->GetSprite()->Name(), "HomeUpgrade_1");
    EXPECT_EQ(Road(*screen),
              (std::vector<std::string>{"Active", "Locked home_upgrade_info_room_key", "Locked"}));
    ui::ResourceButtonModule* upgrade = screen->UpgradeButton();
    EXPECT_TRUE(upgrade->GetGameObject().ActiveSelf());
    EXPECT_FALSE(screen->OkButton()->GetGameObject().ActiveSelf());
    EXPECT_EQ(upgrade->Amount(), 80);
    EXPECT_EQ(upgrade->Placement(), "home_upgrade");

    // Level 0 costs 80, so 100 becomes 20. The level, texts, price and road are all checked
    // without running a frame, so they must be updated within the press.
    Press(upgrade->Button());
    EXPECT_EQ(Home().HomeLevel(), 1);
    EXPECT_EQ(Money(), 20);
    EXPECT_EQ(screen->LevelText()->GetText(), "2");
    EXPECT_EQ(upgrade->Amount(), 5000);
    EXPECT_EQ(Road(*screen),
              (std::vector<std::string>{"Active", "Active", "Locked home_upgrade_info_room_key"}));
    Press(upgrade->Button());
    EXPECT_EQ(Home().HomeLevel(), 1) << "5000 is more than the 20 left";
    EXPECT_EQ(Money(), 20);

    screen->Close();
    // The answer comes through the Show callback, not from Close directly, so the test waits for
    // it. One purchase that went through is enough for OfferAccepted, although the later press was
    // refused.
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->OfferAccepted);
}

TEST_F(HomeUpgradeScreenTest, AtTheLastStageTheScreenOffersNoPurchaseOnlyOk) {
    // Level 5 lies beyond the last index, 2, and must look the same as level 2. Pressing OK closes
    // the screen, so the next pass opens a new one with its own empty result.
    for (int level : {2, 5}) {
        SCOPED_TRACE(level);
        Home().SetHomeLevel(level);
        std::optional<HomeUpgradeScreenResult> result;
        HomeUpgradeScreen* screen = Open(&result);
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->UpgradeButton()->GetGameObject().ActiveSelf());
        EXPECT_TRUE(screen->OkButton()->GetGameObject().ActiveSelf());
        EXPECT_EQ(screen->LevelText()->GetText(), "3");
        EXPECT_EQ(screen->LevelNameText()->Key(), "home_upgrade_3_name_key");
        EXPECT_EQ(screen->StageIcon()->GetSprite()->Name(), "HomeUpgrade_3");
        Press(screen->OkButton());
        ASSERT_TRUE(RunUntil([&] { return result.has_value(); }));
        EXPECT_FALSE(result->OfferAccepted);
    }
}

// The price list ends at level 0 here: at level 1 the button has never been given a price, and a button
// without a price in force pays nothing; the upgrade must not come for free.
TEST_F(HomeUpgradeScreenTest, ALevelWithoutAValidPriceIsNotSoldAndSaysWhy) {
    // Applied before the screen opens, as it picks its price then. The list has the single index
    // 0, so level 1 finds no entry.
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                              R"({"_homeSettings": {"_homeUpgradePrices": [80]}})");
    Home().SetHomeLevel(1);
    // 100 would cover the only listed price, 80, so a refusal here cannot be put down to lack of
    // money.
    Storage().SetMoney(100, "test");
    // Capturing has to start before Open, because the message is logged while the screen is
    // opening.
    LogCapture log;
    HomeUpgradeScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(log.Contains("no home upgrade price for home level 1"))
        << ::testing::PrintToString(log.Messages());
    ui::ResourceButtonModule* upgrade = screen->UpgradeButton();
    EXPECT_FALSE(upgrade->Button()->Interactable());
    // Calls the module directly, past the button that is not interactable, to show that the sale
    // is refused there too and not merely by the disabled button.
    upgrade->OnClick();
    EXPECT_EQ(Home().HomeLevel(), 1);
    EXPECT_EQ(Money(), 100);
    EXPECT_FALSE(screen->OfferAccepted());
}

}  // namespace
}  // namespace wf::home
