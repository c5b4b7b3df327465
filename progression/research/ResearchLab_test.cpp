// The research lab's rules (the active place, each item's state, the list's scroll limits, the missions'
// order), the tutorial popup's text, and the lab's screen on its scene of the sample content: opened with
// nothing to buy, and a purchase at the lab or elsewhere that records the blueprint, plays the celebration
// and closes the screen.
#include "progression/research/ResearchLab.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "app/core/NimboGameSettings.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "progression/research/ScreenTutorialPopup.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "settings/GameEventLog.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveProductMembers.h"

namespace wf::progression {
namespace {

using settings::ResourceType;

TEST(TutorialPopupTextTest, TheSeparatorComesOnlyBetweenTwoTexts) {
    struct Case {
        const char* title;
        const char* description;
        const char* shown;
    };
    for (const Case& c : {Case{"", "Craft here", "<b>Craft here</b>"},
                          Case{"Museum", "Craft here", "Museum\n<b>Craft here</b>"},
                          Case{"Museum", "", "Museum<b></b>"}, Case{" ", "Craft", " <b>Craft</b>"}})
        EXPECT_EQ(TutorialPopupText(c.title, c.description), c.shown) << c.title << "|" << c.description;
}

TEST(ResearchLabRulesTest, TheActivePlaceIsTheCurrentBlueprintOrTheLastBought) {
    const std::vector<LabBlueprintEntry> list{{"a", "m1"}, {"b", "m2"}, {"c", "m3"}};
    struct Case {
        std::set<std::string> bought;
        const char* mission;
        int active;
    };
    for (const Case& c : {Case{{}, "other", -1}, Case{{}, "m2", 1}, Case{{"a"}, "other", 0},
                          Case{{"a", "b"}, "m3", 2}, Case{{"a", "b", "c"}, "m1", 2},
                          // "b" is passed by: the walk goes on to the current one.
                          Case{{"a"}, "m3", 2}, Case{{"c"}, "other", 2}}) {
        auto bought = [&](const std::string& id) { return c.bought.contains(id); };
        EXPECT_EQ(ActiveBlueprintIndex(list, bought, c.mission), c.active)
            << c.mission << " " << c.bought.size();
    }
}

TEST(ResearchLabRulesTest, EachItemStateFollowsItsPlaceAgainstTheActiveOne) {
    struct Case {
        bool purchased;
        int index;
        int active;
        ItemState state;
    };
    for (const Case& c : {Case{true, 3, 0, ItemState::Purchased}, Case{false, 0, -1, ItemState::Locked},
                          Case{false, 2, 2, ItemState::Unlocked}, Case{false, 1, 2, ItemState::None},
                          Case{false, 3, 2, ItemState::Locked}})
        EXPECT_EQ(BlueprintItemState(c.purchased, c.index, c.active), c.state)
            << c.index << " vs " << c.active;
}

TEST(ResearchLabRulesTest, TheScrollStaysBetweenTheListsLowerLimitAndZero) {
    struct Case {
        int index;
        int count;
        float viewport;
        float position;
    };
    // Items of 100: a long list (10 in a 500 viewport) has its lower limit at -750.
    for (const Case& c :
         {Case{0, 10, 500, 0}, Case{1, 10, 500, 0}, Case{4, 10, 500, -300}, Case{9, 10, 500, -750},
          // A short list's lower limit lies above 0: every position is the limit.
          Case{0, 2, 1000, 550}, Case{5, 2, 1000, 550}})
        EXPECT_FLOAT_EQ(ListScrollPosition(c.index, 100, c.count, c.viewport), c.position) << c.index;
}

TEST(ResearchLabRulesTest, BlueprintMissionsOrderTheListAndOthersAreLeftOut) {
    const std::vector<LabBlueprintEntry> blueprints{{"late", "L_Blueprint_2"},
                                                    {"early", "L_Blueprint_1"},
                                                    {"again", "L_Blueprint_1"},
                                                    {"plain", "L_mission_3"}};
    EXPECT_EQ(OrderBlueprintsByMissions(blueprints,
                                        {"L_mission_1", "L_Blueprint_1", "L_mission_3", "L_Blueprint_2"}),
              (std::vector<int>{1, 0}));
    EXPECT_TRUE(OrderBlueprintsByMissions(blueprints, {"L_mission_3"}).empty());
}

// Two blueprints, the first of a product with its name, the second of one without; three prices.
constexpr const char* kSettings = R"({
  "_productsSettings": {
    "_blueprintContentDescriptors": [{"_id": "bp_a", "_icon": "Blueprints/a", "_nameKey": "bp_a_name"}],
    "_blueprintPrices": [{"_type": "Money", "_count": 10}, {"_type": "Money", "_count": 20}]}
})";

// The lab's blueprints as the world holds them: components of a scene of their own.
nlohmann::json BlueprintsScene() {
    auto blueprint = [](const char* id, const char* product, const char* unlock, const char* mission) {
        return nlohmann::json{
            {"id", std::string(id) + "-o"},
            {"name", id},
            {"components",
             {{{"type", "SettlementResearchLabBlueprint"},
               {"id", id},
               {"fields",
                {{"_productId", product}, {"_blueprintToUnlock", unlock}, {"_lockMissionId", mission}}}}}}};
    };
    return {{"name", "LabBlueprints"},
            {"objects",
             {blueprint("first", "bp_a", "bp_a", "M_Blueprint_1"),
              blueprint("second", "bp_b", "bp_b", "M_Blueprint_2"),
              blueprint("third", "bp_c", "bp_c", "M_Blueprint_3")}}};
}

class ResearchLabTest : public screens::testing::ItemOpsTest {
protected:
    void SetUp() override {
        ItemOpsTest::SetUp();
        UseSettingsAndScreens(kSettings);
        SceneManager::LoadSceneAsync("LabBlueprints", BlueprintsScene(), LoadSceneMode::Additive);
        RunUntil([] { return SceneManager::GetSceneByName("LabBlueprints") != nullptr; });
        for (const auto& root : SceneManager::GetSceneByName("LabBlueprints")->Roots())
            _blueprints.emplace_back(root->GetComponent<creatures::SettlementResearchLabBlueprint>());
    }
    void SetMission(const std::string& mission) {
        storage::SaveGroup<storage::SaveMissionMembers>()->SetCurrentMission(mission);
    }
    ResearchLabScreen* OpenLab() {
        ResearchLabScreen* screen = Open<ResearchLabScreen>(ResearchLabScreenParameters{_blueprints});
        Frames(5);
        return screen;
    }
    std::vector<ItemState> States(const ResearchLabScreen& lab) {
        std::vector<ItemState> states;
        for (const auto& item : lab.Items()) states.push_back(item ? item->ActiveState : ItemState::None);
        return states;
    }
    wf::testing::TempDir _resources;
    std::vector<Ref<creatures::SettlementResearchLabBlueprint>> _blueprints;
};

TEST_F(ResearchLabTest, NothingBoughtAndNoCurrentMissionLocksEveryItemAndChangesNothingOnAPurchase) {
    SetMission("M_mission_1");
    ResearchLabScreen* lab = OpenLab();
    ASSERT_NE(lab, nullptr);
    ASSERT_EQ(lab->Items().size(), 3u);
    EXPECT_EQ(lab->ActiveIndex(), -1);
    EXPECT_EQ(States(*lab), (std::vector<ItemState>(3, ItemState::Locked)));
    ASSERT_NE(lab->ProgressFill(), nullptr);
    EXPECT_FLOAT_EQ(lab->ProgressFill()->SizeDelta().y, -280.0f) << "minus one item height";
    storage::SaveGroup<storage::SaveProductMembers>()->PurchaseBlueprintProduct("bp_b");
    Frames(10);
    EXPECT_FALSE(lab->IsClosing());
    EXPECT_EQ(States(*lab), (std::vector<ItemState>(3, ItemState::Locked)));
}

// The current blueprint is bought at its price button: the save records it, the item turns Purchased with the
// celebration of its name, the next one stays locked, and the screen closes once the 2.6 s celebration is
// over.
TEST_F(ResearchLabTest, APurchaseRecordsTheBlueprintCelebratesItAndClosesTheScreen) {
    SetMission("M_Blueprint_1");
    SetHeld(ResourceType::Money, 15);
    ResearchLabScreen* lab = OpenLab();
    ASSERT_NE(lab, nullptr);
    ASSERT_EQ(lab->ActiveIndex(), 0);
    ResearchLabBlueprintItemView* first = lab->Items()[0].Get();
    ASSERT_EQ(first->ActiveState, ItemState::Unlocked);
    EXPECT_EQ(first->PriceButton()->Amount(), 10);
    EXPECT_EQ(first->PriceButton()->Placement(), "research_lab");
    int celebrated = -1;
    EventConnection started = lab->PurchaseAnimationStarted.Connect([&](int index) { celebrated = index; });
    struct RecordingLog final : settings::IGameEventLog {
        std::vector<std::string> entries;
        void Log(settings::GameEventType type, const std::string& id, const std::string& data) override {
            entries.push_back(ser::NameOrNumber(type) + " " + id + " " + data);
        }
    } log;
    settings::GameEventLog::SetLog(&log);
    Movements();
    first->PriceButton()->OnClick();
    settings::GameEventLog::SetLog(nullptr);
    EXPECT_EQ(log.entries, std::vector<std::string>{"BlueprintPurchase bp_a "});
    EXPECT_TRUE(storage::SaveGroup<storage::SaveProductMembers>()->IsProductBlueprintPurchased("bp_a"));
    ASSERT_FALSE(Movements().empty());
    EXPECT_EQ(Movements()[0], (Movement{ResourceType::Money, -10, "research_lab"}));
    EXPECT_EQ(celebrated, 0);
    EXPECT_EQ(first->ActiveState, ItemState::Purchased);
    ASSERT_NE(lab->Preview(), nullptr);
    EXPECT_EQ(lab->Preview()->DescriptionKey(), "bp_a_name");
    // The rays turn a whole circle every 2.4 s: half of one in 1.2 s.
    Image* rays = lab->Preview()->Rays();
    ASSERT_NE(rays, nullptr);
    Frames(6);
    const float before = rays->GetTransform().LocalEulerAngles().z;
    Frames(72);
    const float turned = std::fmod(rays->GetTransform().LocalEulerAngles().z - before + 720.0f, 360.0f);
    EXPECT_NEAR(turned, 180.0f, 3.0f);
    Frames(66);
    EXPECT_TRUE(lab->Preview()->GetGameObject().ActiveSelf()) << "the celebration lasts 2.6 s";
    EXPECT_FALSE(lab->IsClosing());
    EXPECT_TRUE(RunUntilClosed<ResearchLabScreen>());
}

// A blueprint granted elsewhere (a quest, a pick-up) while the lab is open runs the same update; the
// next blueprint, whose mission is current, becomes the one to buy at the second price.
TEST_F(ResearchLabTest, APurchaseMadeElsewhereRunsTheSameUpdateAndMovesTheActivePlace) {
    SetMission("M_Blueprint_1");
    ResearchLabScreen* lab = OpenLab();
    ASSERT_NE(lab, nullptr);
    SetMission("M_Blueprint_2");
    storage::SaveGroup<storage::SaveProductMembers>()->PurchaseBlueprintProduct("bp_a");
    EXPECT_EQ(lab->ActiveIndex(), 1);
    EXPECT_EQ(States(*lab),
              (std::vector<ItemState>{ItemState::Purchased, ItemState::Unlocked, ItemState::Locked}));
    EXPECT_FLOAT_EQ(lab->Items()[1]->PriceButton()->Amount(), 20);
    EXPECT_EQ(lab->Items()[2]->PriceButton()->Amount(), 20)
        << "a place beyond the price list pays the last price";
    EXPECT_TRUE(RunUntilClosed<ResearchLabScreen>());
}

TEST_F(ResearchLabTest, AnItemWhoseStateIsUnchangedGivesNoTween) {
    SetMission("M_Blueprint_1");
    ResearchLabScreen* lab = OpenLab();
    ASSERT_NE(lab, nullptr);
    std::optional<Sequence> tween;
    EXPECT_FALSE(lab->Items()[1]->AnimateUpdateState(0, tween));
    EXPECT_FALSE(tween.has_value());
    EXPECT_FALSE(lab->Items()[0]->AnimateUpdateState(0, tween)) << "Unlocked stays Unlocked";
    EXPECT_TRUE(lab->Items()[0]->AnimateUpdateState(-1, tween)) << "Unlocked to Locked";
    EXPECT_TRUE(tween.has_value());
}

}  // namespace
}  // namespace wf::progression
