// The HUD header joins the HUD manager, stacks the screens' raise requests on its canvas, hides with an
// intro level and shows the flag of the island it stands for.
#include "progression/hud/GameHudHeaderPanel.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"

namespace wf::progression {
namespace {

class GameHudHeaderPanelTest : public screens::testing::ItemOpsTest {
protected:
    void SetUp() override {
        ItemOpsTest::SetUp();
        _hud = GameObject::Create("Hud");
        _manager = _hud->AddComponent<session::GameHudManager>();
        GameObject* header = GameObject::Create("Header");
        header->SetParent(_hud);
        _canvas = header->AddComponent<Canvas>();
        _header = header->AddComponent<GameHudHeaderPanel>();
        _header->SetParts(_canvas, nullptr, nullptr, 3, 50);
    }
    void TearDown() override {
        if (_hud) Object::DestroyImmediate(_hud);
        ItemOpsTest::TearDown();
    }
    GameObject* _hud = nullptr;
    session::GameHudManager* _manager = nullptr;
    Canvas* _canvas = nullptr;
    GameHudHeaderPanel* _header = nullptr;
};

TEST_F(GameHudHeaderPanelTest, RaisesStackAndTheHeaderDropsOnlyWithTheLastWithdrawal) {
    ASSERT_EQ(_manager->Header(), _header) << "the header joins the HUD manager when it wakes";
    EXPECT_EQ(_manager->GetHeaderOnTopSorting(), 50);
    struct Step {
        bool raise;
        int sorting;
    };
    // A stray withdrawal first must not eat the next raise.
    for (const Step& step :
         {Step{false, 3}, Step{true, 50}, Step{true, 50}, Step{false, 50}, Step{false, 3}, Step{true, 50}}) {
        _manager->SetHeaderOnTop(step.raise);
        EXPECT_EQ(_canvas->SortingOrder(), step.sorting)
            << "after " << (step.raise ? "a raise" : "a withdrawal");
    }
}

TEST_F(GameHudHeaderPanelTest, AnIntroLevelHidesTheHeaderAndAGoneHeaderLeavesTheManager) {
    _manager->NewIslandWasLoaded(false, true);
    EXPECT_FALSE(_header->GetGameObject().ActiveSelf());
    _manager->NewIslandWasLoaded(false, false);
    EXPECT_TRUE(_header->GetGameObject().ActiveSelf());

    Object::DestroyImmediate(&_header->GetGameObject());
    EXPECT_EQ(_manager->Header(), nullptr);
    EXPECT_EQ(_manager->GetHeaderOnTopSorting(), session::GameHudManager::kDefaultHeaderOnTopSorting);
    _manager->SetHeaderOnTop(true);  // nothing left to call
}

TEST_F(GameHudHeaderPanelTest, ANamedLocationShowsTheMainIslandsFlagWhereverTheHeroIs) {
    storage::SaveGroup<storage::SaveLocationMembers>()->SetCurrentLocation("Level_Desert");
    EXPECT_EQ(_header->FlagIsland(), "Level_Desert");
    _header->SetLocationName("Home");
    EXPECT_EQ(_header->FlagIsland(), "Level");
}

// The main island is not in the islands list a following flag watches: the header itself redraws its flag
// when the save says the flag changed, and a header that is gone is no longer told.
TEST_F(GameHudHeaderPanelTest, TheHeaderRedrawsItsFlagWhenTheSavesFlagChanges) {
    auto location = storage::SaveGroup<storage::SaveLocationMembers>();
    location->SetCurrentLocation("Level");
    auto* flag =
        GameObject::Create("LevelFlag", &_header->GetTransform())->AddComponent<session::travel::Flag>();
    flag->SetAutoUpdate(false);
    _header->SetParts(_canvas, flag, nullptr, 3, 50);
    storage::FlagDataContainer edited = location->GetIslandFlagData("Level").Clone();
    edited.SetFlagColorType(storage::VezoderuColorType::Blue);
    location->SetIslandFlagData("Level", edited);
    EXPECT_NE(flag->FlagData().FlagColorType(), storage::VezoderuColorType::Blue) << "not before the event";
    location->FlagUpdateEvent();
    EXPECT_EQ(flag->FlagData().FlagColorType(), storage::VezoderuColorType::Blue);

    Object::DestroyImmediate(&_header->GetGameObject());
    location->FlagUpdateEvent();  // nothing left to redraw
}

}  // namespace
}  // namespace wf::progression
