/*
 * Drives the islands map and the island info popup through their buttons and checks what they
 * show, return and write to the save. A test usually prepares the save and a configuration overlay
 * first, since the map is built from them when it opens, then opens a screen, taps and waits for
 * the result its callback stores in the fixture. Tests that open the map several times close it
 * and wait for that result before the next turn, while the save carries over from turn to turn.
 * The row arithmetic of the popup is tested as a plain function, without the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "economy/receivers/IslandReceiverRegistry.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveQuestMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"
#include "travel/IslandInfoScreen.h"
#include "travel/IslandsMapScreen.h"
#include "travel/IslandsMapTestSupport.h"
#include "travel/MapIslandItem.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::session::travel {
namespace {

using settings::ResourceType;
using testing::CountingRegistry;
using testing::IslandsMapTest;
using testing::kIslands;

// ---- islands map ----

TEST_F(IslandsMapTest, TheChartShowsEachIslandInItsStateAndTheSlotsBeyondTheListComingSoon) {
    // Level_3 is given a name and full progress before the map opens, so that a finished island
    // can be told from the locked Level_2 and from the home island, which has no progress set
    // here.
    storage::testing::Locations(Save()).GetIslandData("Level_3").SetName("Fishland");
    storage::testing::Locations(Save()).SetIslandProgressValue("Level_3", 100);
    CountingRegistry registry;
    // The registry is a local object and the installed pointer refers to it, so it is taken out
    // again right after the opening. The assertion that follows may leave the test early, and
    // would otherwise leave a dangling registry behind.
    economy::IslandReceiverRegistry::Install(&registry);
    // Capturing starts before the map opens, so that messages logged while its content is read are
    // caught too.
    LogCapture log;
    IslandsMapScreen* map = OpenMap();
    economy::IslandReceiverRegistry::Uninstall(&registry);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(log.Messages(LogType::Error).empty()) << "the screen's content reads cleanly";
    EXPECT_TRUE(log.Messages(LogType::Warning).empty());
    EXPECT_EQ(registry.recalculations, 1);
    // The set-up lists four islands, but Wild_1 is a BlackHole one and gets no item. That leaves
    // three islands for four slots, and the last slot, index 3, has none.
    ASSERT_EQ(map->SlotItems().size(), 4u);
    EXPECT_EQ(map->IslandItems().size(), 3u) << "the wild island stays off the chart";
    const auto state = [&](const std::string& id) { return map->IslandItems().at(id)->CurrentState(); };
    EXPECT_EQ(state("Level"), MapIslandItem::State::Completed)
        << "the home island always counts as completed";
    EXPECT_EQ(state("Level_2"), MapIslandItem::State::Locked) << "its mission has not started";
    EXPECT_EQ(state("Level_3"), MapIslandItem::State::Completed) << "progress 100 shows completed";
    EXPECT_FALSE(map->IslandItems().at("Level_3")->ProgressBarObject()->ActiveSelf());
    EXPECT_EQ(map->IslandItems().at("Level_3")->IslandNameText(), "Fishland");
    EXPECT_EQ(map->SlotItems()[3]->CurrentState(), MapIslandItem::State::ComingSoon);
    // The two icons come from the map's own list, Wood and Stone; the island's general resource
    // list names Wood alone and would give one.
    EXPECT_EQ(map->IslandItems().at("Level")->ResourceIcons().size(), 2u);
    ASSERT_NE(map->Ship(), nullptr);
    EXPECT_TRUE(map->Ship()->GetGameObject().ActiveSelf()) << "the ship stands at the hero's island";
    // World positions are compared, because the chart itself moves under the viewport: the island
    // is centred when its position equals that of the screen.
    const Vector3 home = map->IslandItems().at("Level")->GetTransform().Position();
    const Vector3 centre = map->GetTransform().Position();
    EXPECT_NEAR(home.x, centre.x, 0.01f) << "the chart opens on the hero's island, in the middle";
    EXPECT_NEAR(home.y, centre.y, 0.01f);
    // Starts at 1 because each slot is compared with the one before it.
    for (std::size_t i = 1; i < map->SlotItems().size(); ++i)
        EXPECT_NE(map->SlotItems()[i]->GetTransform().Position(),
                  map->SlotItems()[i - 1]->GetTransform().Position())
            << "every island stands on its own slot";
    // One counter per distinct trip price, in island order: the shared default Money once, then Map.
    const auto counters = [&] {
        std::vector<std::pair<ResourceType, int>> shown;
        for (const auto& counter : map->Counters())
            shown.emplace_back(counter->ResourceType(), counter->Count());
        return shown;
    };
    // Level and Level_3 have no price of their own and share the default Money, while Level_2
    // costs a Map. Walking the islands gives Money, Map, Money, and the repeated Money is dropped.
    // Both counts are 0 because the test puts nothing in the player's storage.
    EXPECT_EQ(counters(),
              (std::vector<std::pair<ResourceType, int>>{{ResourceType::Money, 0}, {ResourceType::Map, 0}}));
}

TEST_F(IslandsMapTest, ASpecialMapPriceShowsItsCounterOnlyWhileThePlayerHoldsOne) {
    // With this overlay Level_2 no longer has its Map price from the set-up, so no Map counter is
    // expected in either turn. Level_3 now costs a SpecialMap.
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                              R"({"_wildIslandSettings": {
        "_islandTripPriceOverrides": [{"_levelName": "Level_3", "_tripPrice": {"_type": "SpecialMap", "_count": 1}}]}})");
    // The turn without the resource must come first: what the second turn adds stays in the save.
    for (int held : {0, 2}) {
        SCOPED_TRACE(held);
        if (held)
            storage::testing::Storage(Save()).AddResource("PlayerStorage", ResourceType::SpecialMap, held,
                                                          "test");
        IslandsMapScreen* map = OpenMap();
        ASSERT_NE(map, nullptr);
        std::vector<ResourceType> types;
        for (const auto& counter : map->Counters()) types.push_back(counter->ResourceType());
        // Money shows even at a count of 0, whereas SpecialMap appears only in the turn where 2
        // are held.
        const std::vector<ResourceType> expected =
            held ? std::vector<ResourceType>{ResourceType::Money, ResourceType::SpecialMap}
                 : std::vector<ResourceType>{ResourceType::Money};
        EXPECT_EQ(types, expected);
        map->Close();
        ASSERT_TRUE(RunUntil([&] { return mapResult.has_value(); }));
    }
}

TEST_F(IslandsMapTest, AnIslandJustReachedOpensOnceWithTheChartScrollingToIt) {
    // Level_2 names this mission as its requirement, so starting it is what makes the island newly
    // open.
    storage::testing::Missions(Save()).SetMissionStateValue("Level_1_mission_8",
                                                            1);  // its mission has started, progress still 0
    IslandsMapScreen* map = OpenMap();
    ASSERT_NE(map, nullptr);
    MapIslandItem* winter = map->IslandItems().at("Level_2").Get();
    // OpenMap returns as soon as the screen is interactable, which is before the opening has
    // played. The island is therefore already listed as new and recorded in the save while its
    // item still looks locked.
    EXPECT_EQ(map->NewlyOpenedIslands(), std::vector<std::string>{"Level_2"});
    EXPECT_EQ(winter->CurrentState(), MapIslandItem::State::Locked) << "locked until the opening plays";
    EXPECT_TRUE(storage::testing::Locations(Save()).WasIslandOpenedOnMap("Level_2"))
        << "the opening plays once";
    // Taken before the wait, as the scroll happens during it; read afterwards there would be no
    // starting point to compare with.
    const Vector2 start = map->MapContent()->AnchoredPosition();
    ASSERT_TRUE(RunUntil([&] { return winter->CurrentState() == MapIslandItem::State::InPorgress; }, 300));
    EXPECT_NE(map->MapContent()->AnchoredPosition(), start) << "the chart scrolled to the island";
    EXPECT_TRUE(winter->GetGameObject().ActiveSelf()) << "the island it scrolled to is inside the viewport";
    EXPECT_EQ(winter->Island()->IsInactive(), true) << "the island's model is greyed behind its view";
    map->Close();
    ASSERT_TRUE(RunUntil([&] { return mapResult.has_value(); }));

    // The second map reads the same save, where the opening is already recorded. Nothing is listed
    // as new, and Level_2 is in its open state from the start without waiting for an animation.
    map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->NewlyOpenedIslands().empty());
    EXPECT_EQ(map->IslandItems().at("Level_2")->CurrentState(), MapIslandItem::State::InPorgress);
}

TEST_F(IslandsMapTest, AMysteryIslandStaysLockedUntilTheSaveOpensItAndThenIsTheFocusTarget) {
    // Mystery_1 has no required mission here, so its state depends on the save alone. Level_3 gets
    // one, which lets the second turn open both islands at once.
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                              R"({"_wildIslandSettings": {
        "_islandMapContainers": [
          {"_levelName": "Level", "_type": "Wood"},
          {"_levelName": "Level_3", "_type": "Fish", "_requiredMissionId": "Level_3_start"},
          {"_levelName": "Mystery_1", "_type": "Cocoa", "_islandPlaceType": "Mystery"}]}})");
    // The closed state has to be tried first, since opening the island is written to the save and
    // is not undone between turns.
    for (bool openedInSave : {false, true}) {
        SCOPED_TRACE(openedInSave ? "opened in the save" : "not opened yet");
        if (openedInSave) {
            storage::testing::Locations(Save()).MysteryIslandWasOpened("Mystery_1");
            storage::testing::Missions(Save()).SetMissionStateValue("Level_3_start",
                                                                    1);  // Level_3 opens at the same time
        }
        // The recorder belongs to the fixture and keeps its list between turns, so it is emptied
        // for the count below.
        alerts.shown.clear();
        IslandsMapScreen* map = OpenMap();
        ASSERT_NE(map, nullptr);
        if (!openedInSave) {
            EXPECT_EQ(map->IslandItems().at("Mystery_1")->CurrentState(), MapIslandItem::State::Locked);
            EXPECT_FALSE(map->MysteryIslandUnlocked());
            Tap(map->IslandItems().at("Mystery_1")->Button());
            EXPECT_EQ(alerts.shown.size(), 1u) << "a locked mystery island is not for travel";
        } else {
            EXPECT_EQ(map->MysteryIslandUnlocked(), std::optional<std::string>("Mystery_1"));
            // Both islands are reported in list order, Level_3 before Mystery_1, so the scroll
            // target checked below is not simply the first entry.
            EXPECT_EQ(map->NewlyOpenedIslands(), (std::vector<std::string>{"Level_3", "Mystery_1"}));
            EXPECT_TRUE(storage::testing::Locations(Save()).WasIslandOpenedOnMap("Mystery_1"));
            MapIslandItem* mystery = map->IslandItems().at("Mystery_1").Get();
            ASSERT_TRUE(
                RunUntil([&] { return mystery->CurrentState() == MapIslandItem::State::InPorgress; }, 300));
            // The height alone is compared. Level_3 stands on another slot, so a chart that had
            // scrolled to it would leave the mystery island off centre.
            EXPECT_NEAR(mystery->GetTransform().Position().y, map->GetTransform().Position().y, 0.01f)
                << "the chart scrolled to the mystery island, not to the other one";
        }
        map->Close();
        ASSERT_TRUE(RunUntil([&] { return mapResult.has_value(); }));
    }
}

TEST_F(IslandsMapTest, TheQuestMarkerStandsOnTheQuestsIslandUnlessAQuestRewardWaits) {
    // The quest gives its place as Winter, which is the type of Level_2 in the set-up's list and
    // not its level name. The marker is found through that type.
    app::RemoteConfigUtils::ApplyRemoteConfig(
        *settings::GameSettings::Instance(),
        R"({"_questSettings": {"_quests": [{"_id": "winter_hunt", "_locationOnMap": "Winter"}]}})");
    storage::testing::Quests(Save()).SetQuestStarted("winter_hunt", true);
    for (bool rewardWaits : {false, true}) {
        SCOPED_TRACE(rewardWaits ? "a reward waits" : "no reward waits");
        storage::testing::Quests(Save()).SetHasQuestReward(rewardWaits);
        IslandsMapScreen* map = OpenMap();
        ASSERT_NE(map, nullptr);
        // Each island is checked, not just Level_2, so a marker on a wrong island fails as well.
        // With a reward waiting, the expected value is false for all of them.
        for (const auto& [id, item] : map->IslandItems())
            EXPECT_EQ(item->QuestIndicatorActive(), !rewardWaits && id == "Level_2") << id;
        EXPECT_EQ(map->QuestIsland(), rewardWaits ? std::nullopt : std::optional<std::string>("Level_2"));
        map->Close();
        ASSERT_TRUE(RunUntil([&] { return mapResult.has_value(); }));
    }
}

TEST_F(IslandsMapTest, AwayFromHomeWithAHomeMissionTheChartOpensHereThenScrollsHome) {
    // The hero's island and the mission's island must differ, or the chart would have nowhere to
    // scroll after opening.
    storage::testing::Locations(Save()).SetCurrentLocation("Level_3");
    storage::testing::Missions(Save()).SetCurrentMission(
        "Level_1_mission_2");  // a mission of the home island's list
    IslandsMapScreen* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->MissionIsland(), std::optional<std::string>("Level"));
    const Vector3 centre = map->GetTransform().Position();
    // Checked straight after opening, before more frames run, because the chart then moves on to
    // the home island.
    EXPECT_NEAR(map->IslandItems().at("Level_3")->GetTransform().Position().y, centre.y, 0.01f)
        << "first on the island the hero is on";
    // Polls the distance between the home island and the screen's centre until it falls below
    // 0.01, so the test does not depend on the exact length of the scroll.
    ASSERT_TRUE(RunUntil(
        [&] {
            return std::abs(map->IslandItems().at("Level")->GetTransform().Position().y - centre.y) < 0.01f;
        },
        240))
        << "then on the island of the current mission";
}

TEST_F(IslandsMapTest, TapsOnTheChart) {
    struct Case {
        const char* name;
        const char* location;
        std::string tapped;  // island id, or "" for a coming-soon slot
        bool closes;
        std::string result;
        bool lockedAlert;
    };
    // An empty result with closes set means that the map closes without naming an island: the hero
    // is already on Level_3 and has nowhere to travel. Tapping home from there closes the map too,
    // but answers Level. In the two locked cases the map stays open.
    const Case cases[] = {
        {"a coming-soon slot", "Level", "", false, "", true},
        {"a locked island", "Level", "Level_2", false, "", true},
        {"the island the hero is on", "Level_3", "Level_3", true, "", false},
        {"the home island from elsewhere", "Level_3", "Level", true, "Level", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.shown.clear();
        storage::testing::Locations(Save()).SetCurrentLocation(c.location);
        IslandsMapScreen* map = OpenMap();
        ASSERT_NE(map, nullptr);
        // An empty id selects the last slot, which no island of the set-up's list fills.
        MapIslandItem* item =
            c.tapped.empty() ? map->SlotItems().back().Get() : map->IslandItems().at(c.tapped).Get();
        Tap(item->Button());
        // The outcome of the wait is deliberately not asserted: in the locked cases no result is
        // due and the wait runs to its limit. The next line compares with what the case expects.
        RunUntil([&] { return mapResult.has_value(); }, 120);
        EXPECT_EQ(mapResult.has_value(), c.closes);
        if (mapResult) {
            EXPECT_EQ(mapResult->IslandID, c.result);
        }
        EXPECT_FALSE(ui::UIScreenLayout::FindScreen<IslandInfoScreen>()) << "no trip price asked";
        if (c.lockedAlert) {
            ASSERT_EQ(alerts.shown.size(), 1u);
            EXPECT_EQ(alerts.shown[0].LocalizationKey, "island_locked_alert_key");
            EXPECT_FLOAT_EQ(alerts.shown[0].Duration, 0.8f);
        } else {
            EXPECT_TRUE(alerts.shown.empty());
        }
        // The map is still open after a locked tap and is closed here, so that the next case
        // starts without it.
        if (!mapResult) {
            map->Close();
            ASSERT_TRUE(RunUntil([&] { return mapResult.has_value(); }));
            EXPECT_FALSE(mapResult->HasIsland()) << "the close gives no island";
        }
    }
}

// An island that waits for a quest tells which one through the quest info screen instead of the locked
// alert; without that screen the tap only logs it.
TEST_F(IslandsMapTest, AnIslandWaitingForAQuestOpensTheQuestInfo) {
    // Writes down the two text keys and the quest's id as one string, or none when no quest is
    // passed. It answers false at once, so the map is not left waiting for the quest screen.
    struct RecordingQuestInfo final : IQuestInfoScreen {
        std::vector<std::string> shown;
        void ShowQuestInfo(const std::string& titleKey, const std::string& descriptionKey,
                           const std::optional<settings::QuestMissionDescriptor>& quest,
                           std::function<void(bool)> done) override {
            shown.push_back(titleKey + " " + descriptionKey + " " + (quest ? quest->Id() : "none"));
            done(false);
        }
    };
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                              R"({"_wildIslandSettings": {
        "_islandMapContainers": [
            {"_levelName": "Level", "_type": "Wood", "_resourcetypes": ["Wood"]},
            {"_levelName": "Level_2", "_type": "Winter", "_resourcetypes": ["Fish"],
             "_requiredMissionId": "keeper_island_wood"}]}})");
    // A new map is opened in each turn, and the quest screen is set on that map object, so the
    // second turn really runs without one.
    for (bool withScreen : {true, false}) {
        SCOPED_TRACE(withScreen ? "with the screen" : "without it");
        alerts.shown.clear();
        auto questInfo = std::make_shared<RecordingQuestInfo>();
        IslandsMapScreen* map = OpenMap();
        ASSERT_NE(map, nullptr);
        if (withScreen) map->SetQuestInfoScreen(questInfo);
        Tap(map->IslandItems().at("Level_2")->Button());
        // The condition is never true, so this simply uses up its limit of 5 and gives an alert
        // time to appear before the test states that there is none.
        RunUntil([] { return false; }, 5);
        // The id at the end is the island's required mission id, which shows that the requirement
        // was resolved to a quest. Without the screen the recorder was not handed over and its
        // list stays empty.
        EXPECT_EQ(questInfo->shown,
                  withScreen
                      ? std::vector<std::string>{"quest_info_screen_caption quest_info_screen_description "
                                                 "keeper_island_wood"}
                      : std::vector<std::string>{});
        EXPECT_TRUE(alerts.shown.empty()) << "no locked alert for an island that waits for a quest";
        map->Close();
        ASSERT_TRUE(RunUntil([&] { return mapResult.has_value(); }));
    }
}

TEST_F(IslandsMapTest, ATapAfterTheIslandListWasReplacedUsesTheNewList) {
    IslandsMapScreen* map = OpenMap();
    ASSERT_NE(map, nullptr);
    // A remote configuration re-applied while the map is open replaces the island records.
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), kIslands);
    // The items on the chart were made from the earlier records, so the tap has to find Level_3 in
    // the present list. The same text was applied again, which is why the price is still the
    // default 50 Money.
    Tap(map->IslandItems().at("Level_3")->Button());
    IslandInfoScreen* info = WaitInteractable<IslandInfoScreen>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Price(), settings::ResourceSet(ResourceType::Money, 50));
}

TEST_F(IslandsMapTest, ChoosingAnUnvisitedIslandPaysTheTripAndTheMapAnswersItsId) {
    // Enough for one trip at the default price: 80 held less 50 paid leaves the 30 checked at the
    // end.
    storage::testing::Storage(Save()).AddResource("PlayerStorage", ResourceType::Money, 80, "test");
    IslandsMapScreen* map = OpenMap();
    ASSERT_NE(map, nullptr);
    Tap(map->IslandItems().at("Level_3")->Button());
    IslandInfoScreen* info = WaitInteractable<IslandInfoScreen>();
    ASSERT_NE(info, nullptr);
    // The island has not been visited, so the popup offers to buy the trip and hides the free one.
    EXPECT_TRUE(info->BuyButton()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(info->GoButton()->GetGameObject().ActiveSelf());
    EXPECT_EQ(info->Price(), settings::ResourceSet(ResourceType::Money, 50));
    Tap(info->BuyButton());
    // Buying ends the popup, and the map in turn closes with the island's id. Waiting for the
    // map's result covers both steps.
    ASSERT_TRUE(RunUntil([&] { return mapResult.has_value(); }));
    EXPECT_EQ(mapResult->IslandID, "Level_3");
    EXPECT_EQ(storage::testing::Storage(Save()).GetResource("PlayerStorage", ResourceType::Money), 30);
    EXPECT_TRUE(notEnough.calls.empty());
}

TEST_F(IslandsMapTest, WithoutThePriceTheHintOpensNothingIsSpentAndTheMapStaysUnlessTheHintClosesIt) {
    // Added once, outside the loop, because neither turn may spend it: 20 must still be there
    // after the second.
    storage::testing::Storage(Save()).AddResource("PlayerStorage", ResourceType::Money, 20, "test");
    for (bool hintCloses : {false, true}) {
        SCOPED_TRACE(hintCloses ? "the hint sends the player elsewhere" : "the hint stays");
        // Emptied so that the single call expected below is the one from this turn.
        notEnough.calls.clear();
        IslandsMapScreen* map = OpenMap();
        ASSERT_NE(map, nullptr);
        Tap(map->IslandItems().at("Level_3")->Button());
        IslandInfoScreen* info = WaitInteractable<IslandInfoScreen>();
        ASSERT_NE(info, nullptr);
        Tap(info->BuyButton());
        ASSERT_EQ(notEnough.calls.size(), 1u);
        EXPECT_EQ(notEnough.calls[0].type, ResourceType::Money);
        // The hint is asked for what is lacking, not for the whole price: 50 less the 20 held is
        // 30.
        EXPECT_EQ(notEnough.calls[0].count, 30);
        EXPECT_EQ(notEnough.calls[0].source, "Island_info");
        // Plays the end of the hint flow by hand. True stands for a hint that takes the player
        // elsewhere, and then the map has to close as well.
        notEnough.lastHint(hintCloses);
        // A fixed number of frames is used because in one of the turns the map must not close, and
        // there would be no event to wait for.
        Frames(30);
        EXPECT_FALSE(ui::UIScreenLayout::FindScreen<IslandInfoScreen>());
        EXPECT_EQ(storage::testing::Storage(Save()).GetResource("PlayerStorage", ResourceType::Money), 20);
        if (hintCloses) {
            ASSERT_TRUE(mapResult.has_value());
            EXPECT_FALSE(mapResult->HasIsland());
        } else {
            EXPECT_FALSE(mapResult.has_value());
            ASSERT_NE(ui::UIScreenLayout::FindScreen<IslandsMapScreen>(), nullptr);
            // The map is looked up again rather than reached through the earlier pointer, then
            // closed so that the next turn can open a new one.
            ui::UIScreenLayout::FindScreen<IslandsMapScreen>()->Close();
            ASSERT_TRUE(RunUntil([&] { return mapResult.has_value(); }));
        }
    }
}

TEST_F(IslandsMapTest, TheBlackHoleOffersTheWildIslandAndRemembersItOnceChosen) {
    // Marked as visited so that the popup shows the free way to go; the test needs no money for
    // the trip.
    storage::testing::Locations(Save()).SetIslandWasVisitedValue("Wild_1", true);
    IslandsMapScreen* map = OpenMap();
    ASSERT_NE(map, nullptr);
    Tap(map->BlackHoleButton());
    IslandInfoScreen* info = WaitInteractable<IslandInfoScreen>();
    ASSERT_NE(info, nullptr);
    // The popup hides which island it is about until one has been chosen. The choice is saved by
    // going there, as the last check shows.
    EXPECT_TRUE(info->UnknownFlag()->GetGameObject().ActiveSelf()) << "no wild island chosen yet";
    Tap(info->GoButton());
    ASSERT_TRUE(RunUntil([&] { return mapResult.has_value(); }));
    EXPECT_EQ(mapResult->IslandID, "Wild_1");
    EXPECT_EQ(storage::testing::Locations(Save()).GetCurrentWildIslandId(), "Wild_1");
}

TEST_F(IslandsMapTest, TheBlackHoleWaitsForTheWildIslandsMissionAndForgetsACompletedChoice) {
    // Two wild islands, where the first needs no mission and the second does. With Wild_1
    // completed, Wild_2 is the one left and its mission decides.
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                              R"({"_wildIslandSettings": {
        "_islandMapContainers": [
          {"_levelName": "Level", "_type": "Wood"},
          {"_levelName": "Wild_1", "_islandPlaceType": "BlackHole"},
          {"_levelName": "Wild_2", "_islandPlaceType": "BlackHole", "_requiredMissionId": "wild_2_start"}]}})");
    // The chosen wild island was completed: it is forgotten, and the next one waits for its mission.
    storage::testing::Locations(Save()).IslandWasCompleted("Wild_1");
    // The completed island is also made the current choice, so the tap meets a stale choice that
    // it has to clear before it looks for another.
    storage::testing::Locations(Save()).SetCurrentWildIslandId("Wild_1");
    IslandsMapScreen* map = OpenMap();
    ASSERT_NE(map, nullptr);
    Tap(map->BlackHoleButton());
    // Gives the popup time to appear, so that finding none below means something.
    Frames(5);
    EXPECT_FALSE(storage::testing::Locations(Save()).IsCurrentWildIslandExist());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].LocalizationKey, "island_locked_alert_key");
    EXPECT_FALSE(ui::UIScreenLayout::FindScreen<IslandInfoScreen>());

    // Once its mission has started it is offered.
    storage::testing::Missions(Save()).SetMissionStateValue("wild_2_start", 1);
    Tap(map->BlackHoleButton());
    IslandInfoScreen* info = WaitInteractable<IslandInfoScreen>();
    ASSERT_NE(info, nullptr);
    info->Close();
    // The popup has to be gone before the map's result is examined, otherwise an answer still on
    // its way would be missed.
    ASSERT_TRUE(RunUntil([&] { return !ui::UIScreenLayout::FindScreen<IslandInfoScreen>(); }));
    EXPECT_FALSE(mapResult.has_value()) << "closing the popup keeps the map open";
}

// ---- island info ----

TEST(IslandInfoRows, ResourcesFillOneRowUpToFourThenTwoRowsOfAtMostFourteen) {
    struct Case {
        int n;
        bool unknown;
        IslandInfoScreen::Rows rows;
    };
    // An odd count puts the extra item in the first row: 5 gives 3 and 2. At 15 the first row
    // takes 8 and the second gets the 6 left up to 14. An unknown island expects 4 and 3 although
    // its list has 2 entries.
    const Case cases[] = {
        {0, false, {0, 0}},  {3, false, {3, 0}},    {4, false, {4, 0}},
        {5, false, {3, 2}},  {10, false, {5, 5}},   {14, false, {7, 7}},
        {15, false, {8, 6}}, {30, false, {15, -1}}, {2, true, {4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const IslandInfoScreen::Rows rows = IslandInfoScreen::RowsFor(c.n, c.unknown);
        // A negative second value marks a case where just the total is compared; the 15 beside it
        // is not used.
        if (c.rows.second < 0) {
            // However long the list, no more than 14 items show.
            EXPECT_EQ(rows.first + rows.second, 14);
        } else {
            EXPECT_EQ(rows, c.rows);
        }
    }
}

TEST_F(IslandsMapTest, TheInfoPopupLaysOutTheIslandsResourcesInItsRows) {
    struct Case {
        const char* name;
        int resources;
        bool wild;
        int first, second;
        IslandResourceItem::State state;
    };
    // The cases repeat some of the row arithmetic on the real popup. In the last one the island is
    // wild and none has been chosen, so 4 + 3 = 7 locked items stand there in place of its 2
    // resources.
    const Case cases[] = {
        {"ten resources", 10, false, 5, 5, IslandResourceItem::State::Default},
        {"fifteen resources", 15, false, 8, 6, IslandResourceItem::State::Default},
        {"three resources", 3, false, 3, 0, IslandResourceItem::State::Default},
        {"an unknown wild island", 2, true, 4, 3, IslandResourceItem::State::Locked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written as text: the same overlay built from initializer lists costs this file seconds to compile.
        std::string types;
        // Wood and Stone alternate, so longer lists repeat both names. Each entry still counts as
        // an item of its own: ten entries fill 5 + 5 places. The comma goes before each entry but
        // the first, which keeps the text valid JSON.
        for (int i = 0; i < c.resources; ++i)
            types += std::string(i ? ", " : "") + (i % 2 ? "\"Stone\"" : "\"Wood\"");
        const std::string overlay = std::string(R"({"_wildIslandSettings": {"_islandMapContainers": [)") +
                                    R"({"_levelName": "Island_R", "_islandPlaceType": ")" +
                                    (c.wild ? "BlackHole" : "Default") + R"(", "_resourcetypes": [)" + types +
                                    "]}]}}";
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), overlay);
        IslandInfoScreen* info = OpenInfo("Island_R");
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(Children(info->FirstRow()), c.first);
        EXPECT_EQ(Children(info->SecondRow()), c.second);
        // An empty second row is switched off as a whole, not merely left without items.
        EXPECT_EQ(info->SecondRow()->GetGameObject().ActiveSelf(), c.second > 0);
        // The popup's own list must match the two rows together, so no item is kept outside them.
        ASSERT_EQ(info->ResourceItems().size(), static_cast<std::size_t>(c.first + c.second));
        for (const auto& item : info->ResourceItems()) EXPECT_EQ(item->GetState(), c.state);
        EXPECT_TRUE(info->BuyButton()->GetGameObject().ActiveSelf()) << "never visited: the trip is bought";
        EXPECT_EQ(info->UnknownFlag()->GetGameObject().ActiveSelf(), c.wild);
        EXPECT_EQ(info->IslandFlag()->GetGameObject().ActiveSelf(), !c.wild);
        info->Close();
        ASSERT_TRUE(RunUntil([&] { return infoResult.has_value(); }));
        // Closing without choosing still delivers a result, one that says not to travel.
        EXPECT_FALSE(infoResult->GoToIsland);
    }
}

TEST_F(IslandsMapTest, AVisitedIslandGoesForFreeAndABlankPriceBuysForFree) {
    // The island has a price of one Map and the test gives the player none, so getting there shows
    // that a visited island is not charged.
    storage::testing::Locations(Save()).SetIslandWasVisitedValue("Level_2", true);
    IslandInfoScreen* info = OpenInfo("Level_2");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->GoButton()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(info->BuyButton()->GetGameObject().ActiveSelf());
    EXPECT_EQ(info->Price(), settings::ResourceSet(ResourceType::Map, 1)) << "the island's own price";
    Tap(info->GoButton());
    ASSERT_TRUE(RunUntil([&] { return infoResult.has_value(); }));
    EXPECT_TRUE(infoResult->GoToIsland);

    // Level_3 has no price of its own and takes this default. Its count of 0 is covered by an
    // empty storage, so the trip is bought without the hint for missing resources.
    app::RemoteConfigUtils::ApplyRemoteConfig(
        *settings::GameSettings::Instance(),
        R"({"_wildIslandSettings": {"_defaultIslandTripPrice": {"_type": "Money", "_count": 0}}})");
    // OpenInfo clears the earlier result, so the wait below cannot be satisfied by the answer from
    // Level_2.
    info = OpenInfo("Level_3");
    ASSERT_NE(info, nullptr);
    Tap(info->BuyButton());
    ASSERT_TRUE(RunUntil([&] { return infoResult.has_value(); }));
    EXPECT_TRUE(infoResult->GoToIsland);
    EXPECT_TRUE(notEnough.calls.empty());
}

}  // namespace
}  // namespace wf::session::travel
