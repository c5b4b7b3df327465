// The gem mine upgrade screen on its scene of the sample content, over an island with a crystal mine: its
// two modes, a level bought, the timer's skips as the time left changes, and the whole-cycle skip handing
// the gems over at the mine but leaving them in the mine from the library.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/production/ResourceMines.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "missions/IslandMissionsSet.h"
#include "progression/tradeport/GemsMineLootScreen.h"
#include "progression/tradeport/GemsMineUpgradeScreen.h"
#include "scene/ids/EntityId.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "settings/GameEventLog.h"
#include "settings/StoreSettings.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "worldui/triggers/SettlementTriggers.h"

namespace wf::progression {
namespace {

using settings::ResourceType;
using settings::UpgradeMineType;

// Crystal: production 1, 2, 3; an 8-hour cycle, then 6 hours; storage 10, then 20. Skips cost Gold, the
// minutes skip takes an hour.
// The chest offer's windows: after A until B, after B until C, and after C for good; the store sells the
// first and the third gem bundles only.
constexpr const char* kSettings = R"({
  "_iapSettings": {
    "_gemsStoreBundleAfterMissionStart": "A", "_gemsStoreBundleToMissionStart": "B",
    "_gemsStoreBundleAfterMissionStart2": "B", "_gemsStoreBundleToMissionStart2": "C",
    "_gemsStoreBundleAfterMissionStart3": "C", "_gemsStoreBundleToMissionStart3": "",
    "_iAPStoreSettings": {"_bundles": [
      {"_bundleType": "GemsPack", "_rewards": [{"ResourceType": "Crystal", "Amount": 5},
                                               {"ResourceType": "Ruby", "Amount": 2}]},
      {"_bundleType": "GemsPack3", "_rewards": [{"ResourceType": "Crystal", "Amount": 50}]}]}
  },
  "_resourceFactoryAndMineSettings": {
    "_canSkipGemsMineTime": true,
    "_specialMineSettingsPresets": [{"_maxVersion": 1000, "_settings": [{"_resourceType": "Crystal",
      "_productionLevels": [{"_value": 1, "_price": {"_type": "Money", "_count": 0}},
                            {"_value": 2, "_price": {"_type": "Money", "_count": 50}},
                            {"_value": 3, "_price": {"_type": "Money", "_count": 90}}],
      "_speedLevels": [{"_value": 8, "_price": {"_type": "Money", "_count": 0}},
                       {"_value": 6, "_price": {"_type": "Money", "_count": 70}}],
      "_capacityLevels": [{"_value": 10, "_price": {"_type": "Money", "_count": 0}},
                          {"_value": 20, "_price": {"_type": "Money", "_count": 80}}]}]}],
    "_specialMineTimeSkipSettings": {"_mineTimeSkipPreset": [
      {"_mineType": "Crystal", "_skipMinutes": 60, "_resourceType": "Gold", "_x": 0.5, "_y": 0.5}]}
  }
})";

struct EventLog : settings::IGameEventLog {
    std::vector<std::string> entries;
    void Log(settings::GameEventType type, const std::string& id, const std::string& data) override {
        entries.push_back(ser::NameOrNumber(type) + " " + id + " " + data);
    }
};

class GemsMineScreensTest : public screens::testing::ItemOpsTest {
protected:
    void SetUp() override {
        ItemOpsTest::SetUp();
        UseSettingsAndScreens(kSettings);
        UseLocalizedTexts({{"gems_mine_level_key", "Level {0}"},
                           {"gems_mine_production_key", "{0} > {1}"},
                           {"gems_mine_speed_key", "{0} > {1}"},
                           {"gems_mine_capacity_key", "{0} > {1}"},
                           {"gems_mine_skip_time_key", "Skip {0}"},
                           {"timer_hours_one_key", "{0} hour"},
                           {"timer_min_key", "{0} min"}});
        settings::GameEventLog::SetLog(&_log);
        island = GameObject::Create("Island");
        island->SetActive(false);
        auto* missionsSet = island->AddComponent<missions::IslandMissionsSet>();
        GameObject* object = GameObject::Create("CrystalMine", &island->GetTransform());
        auto* entity = object->AddComponent<scene::EntityId>();
        entity->SetBaseId("CrystalMineStorage");
        storage = object->AddComponent<economy::ResourceStorage>();
        storage->SetEntityId(entity);
        auto* sender = object->AddComponent<economy::ResourceMine>();
        sender->SetStorage(storage);
        sender->SetResourceType(ResourceType::Crystal);
        mine = object->AddComponent<economy::SpecialResourceMine>();
        mine->SetParts(entity, sender, nullptr);
        missionsSet->MutableSpecialMines().emplace_back(mine);
        island->SetActive(true);
    }
    void TearDown() override {
        settings::GameEventLog::SetLog(nullptr);
        ItemOpsTest::TearDown();
    }

    storage::ResourceMineContainer& Record() {
        return storage::SaveGroup<storage::SaveFarmMembers>()->GetResourceMineContainer("CrystalMineStorage");
    }
    // The cycle has that many seconds left (and half a minute more, so the minute shown holds).
    void LeaveSeconds(float seconds) { Record().UpdateLastIterationTime(Record().Interval() - seconds - 30); }

    GemsMineUpgradeScreen* OpenAt(ResourceType type) {
        GemsMineUpgradeScreen* screen = Open<GemsMineUpgradeScreen>(GemsMineUpgradeScreen::Input{type});
        Frames(90);
        return screen;
    }

    GameObject* island = nullptr;
    economy::ResourceStorage* storage = nullptr;
    economy::SpecialResourceMine* mine = nullptr;
    EventLog _log;
};

TEST_F(GemsMineScreensTest, TheTwoModesDifferInPlacementTabsAndSearch) {
    struct Case {
        ResourceType input;
        const char* placement;
        bool library;
    };
    for (const Case& c : {Case{ResourceType::Crystal, "rare_gems_upgrade_screen", false},
                          Case{ResourceType::None, "library", true}}) {
        SCOPED_TRACE(c.placement);
        GemsMineUpgradeScreen* screen = OpenAt(c.input);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GemsMineUpgradeType(), ResourceType::Crystal);
        EXPECT_EQ(screen->Placement(), c.placement);
        EXPECT_EQ(screen->IsInLibrary(), c.library);
        ASSERT_FALSE(screen->Tabs().empty());
        EXPECT_EQ(screen->Tabs()[0]->GetGameObject().ActiveInHierarchy(), c.library);
        if (c.library) {
            EXPECT_TRUE(screen->Tabs()[0]->IsActiveState()) << "Crystal's tab comes first and is selected";
            EXPECT_FALSE(screen->Tabs()[1]->IsActiveState());
        }
        for (const Ref<GemsMineUpgradeView>& row : screen->Views()) EXPECT_EQ(row->Placement(), c.placement);
        EXPECT_EQ(screen->Views()[1]->DescriptionText(),
                  "<color=#f84a58>8h</color> > <color=#1bc200>6h</color>");
        screen->Close();
        ASSERT_TRUE(RunUntilClosed<GemsMineUpgradeScreen>());
    }
}

// The price is taken, the level rises, the purchase is reported and logged, and the row moves on; the
// next purchase reaches the last level, which shows MAX and the disabled button.
TEST_F(GemsMineScreensTest, BuyingALevelChargesItReportsItAndAtTheTopShowsMax) {
    SetHeld(ResourceType::Money, 200);
    GemsMineUpgradeScreen* screen = OpenAt(ResourceType::Crystal);
    ASSERT_NE(screen, nullptr);
    GemsMineUpgradeView& production = *screen->Views()[0];
    EXPECT_EQ(production.LevelText(), "Level 1");
    Movements();
    production.PriceButton()->OnClick();
    EXPECT_EQ(Held(ResourceType::Money), 150);
    ASSERT_FALSE(Movements().empty());
    EXPECT_EQ(Movements()[0], (Movement{ResourceType::Money, -50, "rare_gems_upgrade_screen"}));
    EXPECT_EQ(storage::SaveGroup<storage::SaveFarmMembers>()->SpecialMineProduction().GetLevelIndex(
                  ResourceType::Crystal),
              1);
    const std::vector<std::string> events = Events("special_mine_upgrade");
    ASSERT_EQ(events.size(), 1u);
    const nlohmann::json sent =
        nlohmann::json::parse(nlohmann::json::parse(events[0]).at("eventParam").get<std::string>());
    EXPECT_EQ(sent.at("resource_type"), "Crystal");
    EXPECT_EQ(sent.at("upgrade_type"), "Production");
    EXPECT_EQ(sent.at("upgrade_level"), 2);
    EXPECT_EQ(sent.at("price"), nlohmann::json::parse(R"({"Money": 50})"));
    EXPECT_TRUE(sent.contains("time"));
    ASSERT_EQ(_log.entries.size(), 1u);
    EXPECT_EQ(_log.entries[0], "UpgradeCrystalMine Crystal Production");
    EXPECT_EQ(production.LevelText(), "Level 2");
    EXPECT_EQ(production.PriceButton()->Amount(), 90);

    production.PriceButton()->OnClick();
    EXPECT_EQ(production.DescriptionText(), "<color=#f84a58>MAX</color>");
    EXPECT_TRUE(production.ShowsDisabledButton());
    EXPECT_FALSE(production.PriceButton()->GetGameObject().ActiveSelf());
}

// 2 h 5 min left offers both skips; 59 min only the whole cycle's; a full mine neither, with the ready
// title and a full fill.
TEST_F(GemsMineScreensTest, TheSkipsOfferedFollowTheTimeLeft) {
    struct Case {
        float secondsLeft;
        const char* text;
        bool whole, hour;
    };
    for (const Case& c :
         {Case{2 * 3600 + 5 * 60, "02:05", true, true}, Case{59 * 60, "00:59", true, false}}) {
        SCOPED_TRACE(c.text);
        Frames(5);
        LeaveSeconds(c.secondsLeft);
        GemsMineUpgradeScreen* screen = OpenAt(ResourceType::Crystal);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->TimerText(), c.text);
        EXPECT_FALSE(screen->ShowsReadyTitle());
        EXPECT_EQ(screen->IsSkipTimeVisible(), c.whole);
        EXPECT_EQ(screen->IsSkipIntervalVisible(), c.hour);
        EXPECT_EQ(screen->SkipTimeHeaderText(), "Skip 1 hour");
        screen->Close();
        ASSERT_TRUE(RunUntilClosed<GemsMineUpgradeScreen>());
    }
    storage->AddResource(ResourceType::Crystal, 10, std::nullopt, true);
    GemsMineUpgradeScreen* screen = OpenAt(ResourceType::Crystal);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->TimerText(), "00:00");
    EXPECT_TRUE(screen->ShowsReadyTitle());
    EXPECT_FLOAT_EQ(screen->TimerFill(), 1.0f);
    EXPECT_FALSE(screen->IsSkipTimeVisible());
    EXPECT_FALSE(screen->IsSkipIntervalVisible());
}

// At the mine the skip hands the mine's gems to the hero and the loot screen shows them; from the library
// they stay in the mine and the search button shows.
TEST_F(GemsMineScreensTest, TheWholeCycleSkipHandsTheGemsOverOnlyAtTheMine) {
    for (bool atMine : {true, false}) {
        SCOPED_TRACE(atMine ? "at the mine" : "from the library");
        storage->AddResource(ResourceType::Crystal, 3, std::nullopt, true);
        SetHeld(ResourceType::Gold, 5000);
        LeaveSeconds(3 * 3600);
        GemsMineUpgradeScreen* screen = OpenAt(atMine ? ResourceType::Crystal : ResourceType::None);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->IsSkipTimeVisible());
        Movements().clear();
        screen->SkipButton()->OnClick();
        // The search pops in at once from the library; the next tick hides it again once the mine has
        // started its next cycle.
        EXPECT_EQ(screen->IsSearchVisible(), !atMine);
        Frames(68);
        EXPECT_EQ(screen->TimerText(), "00:00");
        Frames(60);
        bool handedOver = false;
        for (const Movement& movement : Movements())
            if (movement.type == ResourceType::Crystal) {
                handedOver = true;
                EXPECT_EQ(movement.placement, "rare_gems_upgrade_screen");
                EXPECT_EQ(movement.change, 4) << "the three held and the cycle's one";
            }
        EXPECT_EQ(handedOver, atMine);
        EXPECT_EQ(storage->GetResource(ResourceType::Crystal), atMine ? 0 : 4);
        auto* loot = ui::UIScreenLayout::FindScreen<GemsMineLootScreen>();
        EXPECT_EQ(loot != nullptr, atMine);
        if (loot) {
            ASSERT_EQ(loot->ResourceCards().size(), 1u);
            Frames(200);
            EXPECT_EQ(loot->ResourceCards()[0]->Count(), 4);
            loot->SkipPreview();
            ASSERT_TRUE(RunUntilClosed<GemsMineLootScreen>());
        } else {
            EXPECT_NE(screen->TimerText(), "00:00");
            EXPECT_FALSE(screen->IsSearchVisible());
        }
        screen->Close();
        ASSERT_TRUE(RunUntilClosed<GemsMineUpgradeScreen>());
        storage->RemoveResource(ResourceType::Crystal, storage->GetResource(ResourceType::Crystal));
    }
}

TEST_F(GemsMineScreensTest, TheChestOfferFollowsTheMissionWindows) {
    struct Case {
        std::vector<const char*> started;
        settings::IAPStoreBundleType bundle;
    };
    const Case cases[] = {
        {{}, settings::IAPStoreBundleType::None},
        {{"A"}, settings::IAPStoreBundleType::GemsPack},
        {{"A", "B"}, settings::IAPStoreBundleType::None},  // the second window's bundle is not sold
        {{"A", "B", "C"}, settings::IAPStoreBundleType::GemsPack3},
    };
    auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
    for (const Case& c : cases) {
        for (const char* id : c.started) missions->SetMissionCompleted(id);
        const settings::IAPStoreBundleSettings* bundle = GemsMineUpgradeScreen::GetGemsPackSettings();
        EXPECT_EQ(bundle ? bundle->BundleType() : settings::IAPStoreBundleType::None, c.bundle)
            << c.started.size() << " missions started";
    }
    // With the third window open the button shows the bundle's one reward.
    GemsMineUpgradeScreen* screen = OpenAt(ResourceType::Crystal);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->ChestOfferButton()->GetGameObject().ActiveSelf());
    int indicators = 0;
    for (economy::ResourceIndicator* indicator :
         screen->ChestOfferButton()->GetGameObject().GetComponentsInChildren<economy::ResourceIndicator>())
        if (indicator->GetGameObject().ActiveSelf()) {
            ++indicators;
            EXPECT_EQ(indicator->ResourceType(), ResourceType::Crystal);
            EXPECT_EQ(indicator->Count(), 50);
        }
    EXPECT_EQ(indicators, 1);
}

// The library's button opens the screen in library mode, and a second press while it is open opens no
// second one.
TEST_F(GemsMineScreensTest, TheLibraryOpensOneScreenInLibraryMode) {
    GameObject* object = GameObject::Create("Library");
    auto* library = object->AddComponent<worldui::SettlementLibraryTrigger>();
    EXPECT_EQ(library->Type(), worldui::SettlementControlType::Library);
    library->ShowScreen(worldui::SettlementControlType::Library);
    GemsMineUpgradeScreen* screen = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<GemsMineUpgradeScreen>()); }));
    EXPECT_TRUE(screen->IsInLibrary());
    library->ShowScreen(worldui::SettlementControlType::Library);
    Frames(30);
    EXPECT_EQ(FindObjectsOfType<GemsMineUpgradeScreen>().size(), 1u);
}

// A skip button popped in while its pop-out still runs stays shown: the pop-out is finished first.
TEST_F(GemsMineScreensTest, ASkipShownDuringItsPopOutStaysShown) {
    LeaveSeconds(2 * 3600);
    GemsMineUpgradeScreen* screen = OpenAt(ResourceType::Crystal);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->IsSkipTimeVisible());
    screen->UpdateButtonsState(true, 0);
    Frames(2);
    screen->UpdateButtonsState(true, 2 * 3600);
    Frames(60);
    EXPECT_TRUE(screen->IsSkipTimeVisible());
    EXPECT_TRUE(screen->SkipButton()->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace wf::progression
