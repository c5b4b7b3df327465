/*
 * Drives the islands map, the island info popup and the flag editor through GoogleTest, and checks
 * flag and masked-image drawing directly. A shared fixture installs a save in a temporary
 * directory, applies a JSON island list to the global settings and puts recording fakes behind the
 * alert and not-enough services. Most tests then change the save or the configuration, open a
 * screen with a helper that runs frames until the screen is interactable, tap its buttons, and
 * compare the screen's result, the save and the recorded calls. The save and the settings are read
 * when a screen opens, so a test prepares both before opening it. Tests that loop over cases share
 * one save, so each pass starts from what the previous one stored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/NimboGameSaveData.h"
#include "app/core/RemoteConfigUtils.h"
#include "economy/receivers/IslandReceiverRegistry.h"
#include "economy/receivers/RegisterCounterComponents.h"
#include "engine/scene/Find.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "engine/testing/TestSupport.h"
#include "engine/ui/VertexHelper.h"
#include "session/manager/SessionTestSupport.h"
#include "session/travel/Flag.h"
#include "session/travel/IslandInfoScreen.h"
#include "session/travel/IslandsMapScreen.h"
#include "session/travel/MapIslandItem.h"
#include "session/travel/RegisterIslandsMapComponents.h"
#include "session/travel/TicketRewardedVideoButtonModule.h"
#include "session/travel/TravelAlerts.h"
#include "session/travel/VezoderuScreen.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"
#include "settings/VezoderuSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveQuestMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"
#include "ui/buttons/RegisterButtonComponents.h"
#include "ui/screens/BuiltInScreenManager.h"
#include "ui/screens/ScreenTestFixture.h"

namespace wf::session::travel {
namespace {

using settings::ResourceType;
using storage::VezoderuEmblemType;
using storage::VezoderuPatternType;

// The alerts the screens ask for.
class RecordingAlerts : public ui::IAlertsService {
public:
    // Stores the options instead of showing anything and returns null, so the code under test gets
    // no alert object. Tests read the key and duration back from `shown`.
    ui::IAlert* ShowAlert(const ui::AlertOptions& options) override {
        shown.push_back(options);
        return nullptr;
    }
    // Nothing is ever on screen here, so both closing overloads have nothing to do.
    void CloseAlert(ui::IAlert*) override {}
    void CloseAlert(const std::optional<std::string>&) override {}
    std::vector<ui::AlertOptions> shown;
};

// The island's receivers as the map sees them: it asks for the purchase-based progress on opening.
class CountingRegistry : public economy::IslandReceiverRegistry {
public:
    // The three lookups report an empty registry. Only the recalculation call is of interest, and
    // `recalculations` shows how often it was made.
    std::vector<economy::LimitedResourceReceiverBase*> EnumerateResourceReceiversByName(
        const std::string&) override {
        return {};
    }
    std::vector<economy::LimitedResourceReceiverBase*> EnumerateResourceReceiversFrom(
        const std::vector<std::string>&) override {
        return {};
    }
    economy::LimitedResourceReceiverBase* GetResourceReceiverByMask(const std::string&) override {
        return nullptr;
    }
    void RecalculatePurchaseBasedLevelProgress() override { ++recalculations; }
    int recalculations = 0;
};

// Stands in for the flow that starts when the player cannot afford something. It records what was
// missing and holds on to the callback, so a test decides when the hint ends and with which
// answer.
class RecordingNotEnough : public settings::INotEnoughFlow {
public:
    struct Call {
        ResourceType type;
        int count;
        std::string source;
    };
    void Something(ResourceType type, int count, const std::string& source, HintCallback hint) override {
        calls.push_back({type, count, source});
        // Only the newest callback is kept. A test that starts the flow twice has to answer the
        // first hint before the second replaces it.
        lastHint = std::move(hint);
    }
    std::vector<Call> calls;
    HintCallback lastHint;
};

// Home, a winter island behind a mission, a fishing island open to all, a mystery island and a wild
// island; the map has 4 slots, so with 3 map islands one slot is coming soon... plus the mystery one.
constexpr const char* kIslands = R"({"_wildIslandSettings": {
  "_defaultIslandTripPrice": {"_type": "Money", "_count": 50},
  "_islandTripPriceOverrides": [{"_levelName": "Level_2", "_tripPrice": {"_type": "Map", "_count": 1}}],
  "_islandMapContainers": [
    {"_levelName": "Level", "_type": "Wood", "_resourcetypes": ["Wood"], "_mapResourcetypes": ["Wood", "Stone"]},
    {"_levelName": "Level_2", "_type": "Winter", "_resourcetypes": ["Wood", "Stone", "Fish"],
     "_mapResourcetypes": ["Fish"], "_requiredMissionId": "Level_1_mission_8"},
    {"_levelName": "Level_3", "_type": "Fish", "_resourcetypes": [], "_mapResourcetypes": []},
    {"_levelName": "Wild_1", "_type": "Hunt", "_islandPlaceType": "BlackHole", "_resourcetypes": ["Meat"]}
  ]}})";

// Each test gets its own save, settings and recorders. The hero starts on "Level", the home
// island, with nothing in storage, so a test states any other starting point itself.
class IslandsMapTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        _save.Install(_data.Path());
        // Settings live in a process-wide instance. Destroying it first keeps configuration
        // overlays applied by an earlier test out of this one.
        settings::GameSettings::DestroyInstance();
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), kIslands);
        ui::RegisterButtonComponents();
        economy::RegisterCounterComponents();
        RegisterIslandsMapComponents();
        ServeBundledScreens();
        // The services hold plain pointers to members of this fixture, so TearDown has to clear
        // both before the fixture is destroyed.
        TravelAlerts::SetService(&alerts);
        settings::NotEnough::SetFlow(&notEnough);
        storage::testing::Locations(Save()).SetCurrentLocation("Level");
    }
    // Undoes SetUp in reverse: the service pointers go first, the base fixture last, so nothing
    // installed here outlives what it depends on.
    void TearDown() override {
        settings::NotEnough::SetFlow(nullptr);
        TravelAlerts::SetService(nullptr);
        settings::GameSettings::DestroyInstance();
        _save.Uninstall();
        ScreenFixture::TearDown();
    }

    storage::GameSaveData& Save() { return *_save.Save(); }

    // Presses a button as a tap does.
    static void Tap(ui::NimboButton* button) {
        // ASSERT_NE returns from this helper only, not from the test that called it. A null button
        // is reported as a failure and the calling test carries on.
        ASSERT_NE(button, nullptr);
        BaseEventData data;
        button->OnSubmit(data);
    }

    // Runs frames until a screen of this type exists and accepts input. It returns null when the
    // wait runs out, so callers assert on the pointer before using it.
    template <class TScreen>
    TScreen* WaitInteractable() {
        TScreen* screen = nullptr;
        // The screen is looked up again on every poll because it may not exist yet in the first
        // frames after Show.
        RunUntil([&] {
            screen = ui::UIScreenLayout::FindScreen<TScreen>();
            return screen && screen->Interactable();
        });
        // RunUntil's own answer is dropped, so the condition is tested once more. Otherwise a
        // screen that was found but never became interactable would be returned.
        return screen && screen->Interactable() ? screen : nullptr;
    }

    // Opens the map; the result lands in mapResult.
    IslandsMapScreen* OpenMap() {
        // Clearing the old result matters for tests that open the map repeatedly. A leftover value
        // would end the next wait for `mapResult` at once.
        mapResult.reset();
        IslandsMapScreen::Show(IslandsMapScreen::Input{},
                               [this](IslandsMapScreen::Result r) { mapResult = r; });
        return WaitInteractable<IslandsMapScreen>();
    }

    // Opens the popup directly, without the map, so its answer goes to `infoResult` and no map
    // logic takes part.
    IslandInfoScreen* OpenInfo(const std::string& island) {
        infoResult.reset();
        IslandInfoScreen::Show(IslandInfoScreen::Input{island},
                               [this](IslandInfoScreen::Result r) { infoResult = r; });
        return WaitInteractable<IslandInfoScreen>();
    }

    // The editor's result value is ignored. Tests wait on `editorClosed` and then read the flag
    // from the save.
    VezoderuScreen* OpenEditor(const std::string& island) {
        editorClosed = false;
        VezoderuScreen::Show(VezoderuScreen::Input{island},
                             [this](VezoderuScreen::Result) { editorClosed = true; });
        return WaitInteractable<VezoderuScreen>();
    }

    // The items of one row of the info popup.
    static int Children(RectTransform* row) {
        int count = 0;
        // The search also returns inactive and deeper items, so the test adds 1 only for an active
        // item whose direct parent is this row. Items kept but switched off therefore do not
        // count.
        for (IslandResourceItem* item :
             row->GetGameObject().GetComponentsInChildren<IslandResourceItem>(true))
            count +=
                item->GetTransform().Parent() == &row->GetTransform() && item->GetGameObject().ActiveSelf();
        return count;
    }

    // Declared before `_save` so that it is destroyed after it, and the directory outlives the
    // save that was installed in it.
    wf::testing::TempDir _data;
    session::testing::TestSave _save;
    RecordingAlerts alerts;
    RecordingNotEnough notEnough;
    // Empty means the screen has not answered yet. A value without an island means it closed
    // without a destination.
    std::optional<IslandsMapScreen::Result> mapResult;
    std::optional<IslandInfoScreen::Result> infoResult;
    bool editorClosed = false;
};

// ---- islands map ----

TEST_F(IslandsMapTest, TheChartShowsEachIslandInItsStateAndTheSlotsBeyondTheListComingSoon) {
    // Level_3 gets a custom name and full progress before the map opens, to check that the chart
    // takes both from the save.
    storage::testing::Locations(Save()).GetIslandData("Level_3").SetName("Fishland");
    storage::testing::Locations(Save()).SetIslandProgressValue("Level_3", 100);
    CountingRegistry registry;
    economy::IslandReceiverRegistry::Install(&registry);
    // Capturing starts before the map is opened, so messages logged while its content is loaded
    // are included.
    LogCapture log;
    IslandsMapScreen* map = OpenMap();
    // Uninstalling comes before the first ASSERT. A failed ASSERT leaves the test at once, and the
    // registry pointer would then refer to a destroyed local.
    economy::IslandReceiverRegistry::Uninstall(&registry);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(log.Messages(LogType::Error).empty()) << "the screen's content reads cleanly";
    EXPECT_TRUE(log.Messages(LogType::Warning).empty());
    EXPECT_EQ(registry.recalculations, 1);
    // A fatal check, because the slots are indexed below and a shorter list would be read past its
    // end.
    ASSERT_EQ(map->SlotItems().size(), 4u);
    EXPECT_EQ(map->IslandItems().size(), 3u) << "the wild island stays off the chart";
    const auto state = [&](const std::string& id) { return map->IslandItems().at(id)->CurrentState(); };
    EXPECT_EQ(state("Level"), MapIslandItem::State::Completed)
        << "the home island always counts as completed";
    EXPECT_EQ(state("Level_2"), MapIslandItem::State::Locked) << "its mission has not started";
    EXPECT_EQ(state("Level_3"), MapIslandItem::State::Completed) << "progress 100 shows completed";
    EXPECT_FALSE(map->IslandItems().at("Level_3")->ProgressBarObject()->ActiveSelf());
    EXPECT_EQ(map->IslandItems().at("Level_3")->IslandNameText(), "Fishland");
    // Three islands belong on the chart and take slots 0 to 2, which leaves index 3 of the four
    // slots without an island.
    EXPECT_EQ(map->SlotItems()[3]->CurrentState(), MapIslandItem::State::ComingSoon);
    // "Level" lists one entry in `_resourcetypes` but two in `_mapResourcetypes`, Wood and Stone.
    // Two icons show that the chart reads the second list.
    EXPECT_EQ(map->IslandItems().at("Level")->ResourceIcons().size(), 2u);
    ASSERT_NE(map->Ship(), nullptr);
    EXPECT_TRUE(map->Ship()->GetGameObject().ActiveSelf()) << "the ship stands at the hero's island";
    const Vector3 home = map->IslandItems().at("Level")->GetTransform().Position();
    const Vector3 centre = map->GetTransform().Position();
    EXPECT_NEAR(home.x, centre.x, 0.01f) << "the chart opens on the hero's island, in the middle";
    EXPECT_NEAR(home.y, centre.y, 0.01f);
    // Starts at 1 and compares each slot with the one before it, so islands stacked on one
    // position are caught for neighbouring slots.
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
    // Level and Level_3 have no override and share the Money price, while Level_2 asks for Map.
    // The vector comparison also fixes the order, and both counts are 0 because nothing was put in
    // storage.
    EXPECT_EQ(counters(),
              (std::vector<std::pair<ResourceType, int>>{{ResourceType::Money, 0}, {ResourceType::Map, 0}}));
}

TEST_F(IslandsMapTest, ASpecialMapPriceShowsItsCounterOnlyWhileThePlayerHoldsOne) {
    // The new override list replaces the old one instead of being merged with it. Level_2 loses
    // its Map price and falls back to Money, which is why Map is absent from the expected counters
    // below.
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                              R"({"_wildIslandSettings": {
        "_islandTripPriceOverrides": [{"_levelName": "Level_3", "_tripPrice": {"_type": "SpecialMap", "_count": 1}}]}})");
    // Zero has to come first: both passes use the same save, and the resource added in the second
    // pass is not taken out again.
    for (int held : {0, 2}) {
        SCOPED_TRACE(held);
        if (held)
            storage::testing::Storage(Save()).AddResource("PlayerStorage", ResourceType::SpecialMap, held,
                                                          "test");
        IslandsMapScreen* map = OpenMap();
        ASSERT_NE(map, nullptr);
        std::vector<ResourceType> types;
        for (const auto& counter : map->Counters()) types.push_back(counter->ResourceType());
        const std::vector<ResourceType> expected =
            held ? std::vector<ResourceType>{ResourceType::Money, ResourceType::SpecialMap}
                 : std::vector<ResourceType>{ResourceType::Money};
        EXPECT_EQ(types, expected);
        map->Close();
        // Waits for the map to finish closing, so the next pass opens a new one instead of finding
        // this one.
        ASSERT_TRUE(RunUntil([&] { return mapResult.has_value(); }));
    }
}

TEST_F(IslandsMapTest, AnIslandJustReachedOpensOnceWithTheChartScrollingToIt) {
    storage::testing::Missions(Save()).SetMissionStateValue("Level_1_mission_8",
                                                            1);  // its mission has started, progress still 0
    IslandsMapScreen* map = OpenMap();
    ASSERT_NE(map, nullptr);
    // A plain pointer into this opening of the map. It is not used after the close below, and the
    // second opening looks its item up afresh.
    MapIslandItem* winter = map->IslandItems().at("Level_2").Get();
    EXPECT_EQ(map->NewlyOpenedIslands(), std::vector<std::string>{"Level_2"});
    EXPECT_EQ(winter->CurrentState(), MapIslandItem::State::Locked) << "locked until the opening plays";
    // The save already carries the mark while the island is still drawn locked. The record is made
    // on opening, not at the end of the animation.
    EXPECT_TRUE(storage::testing::Locations(Save()).WasIslandOpenedOnMap("Level_2"))
        << "the opening plays once";
    // Read before any further frame runs, so it holds the position from before the scroll and can
    // show that the chart moved.
    const Vector2 start = map->MapContent()->AnchoredPosition();
    ASSERT_TRUE(RunUntil([&] { return winter->CurrentState() == MapIslandItem::State::InPorgress; }, 300));
    EXPECT_NE(map->MapContent()->AnchoredPosition(), start) << "the chart scrolled to the island";
    EXPECT_TRUE(winter->GetGameObject().ActiveSelf()) << "the island it scrolled to is inside the viewport";
    EXPECT_EQ(winter->Island()->IsInactive(), true) << "the island's model is greyed behind its view";
    map->Close();
    ASSERT_TRUE(RunUntil([&] { return mapResult.has_value(); }));

    // On the second opening the mark in the save keeps Level_2 out of the newly opened list. Its
    // state is checked without waiting, since no opening has to play first.
    map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->NewlyOpenedIslands().empty());
    EXPECT_EQ(map->IslandItems().at("Level_2")->CurrentState(), MapIslandItem::State::InPorgress);
}

TEST_F(IslandsMapTest, AMysteryIslandStaysLockedUntilTheSaveOpensItAndThenIsTheFocusTarget) {
    // This container list takes the place of the fixture's list: Level_2 and the wild island are
    // gone, and Level_3 now waits for a mission of its own.
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                              R"({"_wildIslandSettings": {
        "_islandMapContainers": [
          {"_levelName": "Level", "_type": "Wood"},
          {"_levelName": "Level_3", "_type": "Fish", "_requiredMissionId": "Level_3_start"},
          {"_levelName": "Mystery_1", "_type": "Cocoa", "_islandPlaceType": "Mystery"}]}})");
    // The closed case runs first because nothing in the loop takes back the opening that the
    // second pass writes to the save.
    for (bool openedInSave : {false, true}) {
        SCOPED_TRACE(openedInSave ? "opened in the save" : "not opened yet");
        if (openedInSave) {
            storage::testing::Locations(Save()).MysteryIslandWasOpened("Mystery_1");
            storage::testing::Missions(Save()).SetMissionStateValue("Level_3_start",
                                                                    1);  // Level_3 opens at the same time
        }
        // One recorder serves both passes, so it is emptied for the count below to cover this pass
        // alone.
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
            // Both islands count as newly opened and come in the order of the configuration. The
            // focus does not follow that order: the later entry, Mystery_1, gets it.
            EXPECT_EQ(map->NewlyOpenedIslands(), (std::vector<std::string>{"Level_3", "Mystery_1"}));
            EXPECT_TRUE(storage::testing::Locations(Save()).WasIslandOpenedOnMap("Mystery_1"));
            MapIslandItem* mystery = map->IslandItems().at("Mystery_1").Get();
            ASSERT_TRUE(
                RunUntil([&] { return mystery->CurrentState() == MapIslandItem::State::InPorgress; }, 300));
            EXPECT_NEAR(mystery->GetTransform().Position().y, map->GetTransform().Position().y, 0.01f)
                << "the chart scrolled to the mystery island, not to the other one";
        }
        map->Close();
        ASSERT_TRUE(RunUntil([&] { return mapResult.has_value(); }));
    }
}

TEST_F(IslandsMapTest, TheQuestMarkerStandsOnTheQuestsIslandUnlessAQuestRewardWaits) {
    // The quest names its place as "Winter", which is the `_type` of Level_2 and not its level
    // name. The marker is therefore expected on Level_2.
    app::RemoteConfigUtils::ApplyRemoteConfig(
        *settings::GameSettings::Instance(),
        R"({"_questSettings": {"_quests": [{"_id": "winter_hunt", "_locationOnMap": "Winter"}]}})");
    storage::testing::Quests(Save()).SetQuestStarted("winter_hunt", true);
    for (bool rewardWaits : {false, true}) {
        SCOPED_TRACE(rewardWaits ? "a reward waits" : "no reward waits");
        // The quest stays started in both passes and only this flag changes, so a difference in
        // the marker comes from the waiting reward.
        storage::testing::Quests(Save()).SetHasQuestReward(rewardWaits);
        IslandsMapScreen* map = OpenMap();
        ASSERT_NE(map, nullptr);
        // Every item is checked, not only the marked one. Without a reward the expression is true
        // for Level_2 alone, and with one it is false for all.
        for (const auto& [id, item] : map->IslandItems())
            EXPECT_EQ(item->QuestIndicatorActive(), !rewardWaits && id == "Level_2") << id;
        EXPECT_EQ(map->QuestIsland(), rewardWaits ? std::nullopt : std::optional<std::string>("Level_2"));
        map->Close();
        ASSERT_TRUE(RunUntil([&] { return mapResult.has_value(); }));
    }
}

TEST_F(IslandsMapTest, AwayFromHomeWithAHomeMissionTheChartOpensHereThenScrollsHome) {
    // Location and mission point to different islands on purpose, which lets the test tell the two
    // scroll targets apart.
    storage::testing::Locations(Save()).SetCurrentLocation("Level_3");
    storage::testing::Missions(Save()).SetCurrentMission(
        "Level_1_mission_2");  // a mission of the home island's list
    IslandsMapScreen* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->MissionIsland(), std::optional<std::string>("Level"));
    const Vector3 centre = map->GetTransform().Position();
    // Checked before more frames run. A chart that went straight to the mission's island would
    // fail here, although it would pass the wait below.
    EXPECT_NEAR(map->IslandItems().at("Level_3")->GetTransform().Position().y, centre.y, 0.01f)
        << "first on the island the hero is on";
    // The scroll runs over frames, so the position is polled until "Level" lies within 0.01 of the
    // screen's centre height. The centre itself was read once, above.
    ASSERT_TRUE(RunUntil(
        [&] {
            return std::abs(map->IslandItems().at("Level")->GetTransform().Position().y - centre.y) < 0.01f;
        },
        240))
        << "then on the island of the current mission";
}

TEST_F(IslandsMapTest, TapsOnTheChart) {
    // `closes` tells whether the tap alone ends the map, and `result` is the id it then answers
    // with. An empty `result` with `closes` set means the map closed without a trip.
    struct Case {
        const char* name;
        const char* location;
        std::string tapped;  // island id, or "" for a coming-soon slot
        bool closes;
        std::string result;
        bool lockedAlert;
    };
    // The last two cases differ only in the island tapped: on Level_3, tapping Level_3 closes with
    // no id, while tapping "Level" answers "Level". Neither goes through the info popup.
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
        // An empty id picks the last slot, which is the coming-soon one, since the three islands
        // fill the slots before it.
        MapIslandItem* item =
            c.tapped.empty() ? map->SlotItems().back().Get() : map->IslandItems().at(c.tapped).Get();
        Tap(item->Button());
        // The return value is ignored because running out is the expected outcome for taps that
        // must not close the map. The wait gives a wrong close time to appear.
        RunUntil([&] { return mapResult.has_value(); }, 120);
        EXPECT_EQ(mapResult.has_value(), c.closes);
        if (mapResult) {
            EXPECT_EQ(mapResult->IslandID, c.result);
        }
        EXPECT_FALSE(ui::UIScreenLayout::FindScreen<IslandInfoScreen>()) << "no trip price asked";
        if (c.lockedAlert) {
            // Fatal, because the next lines read element 0.
            ASSERT_EQ(alerts.shown.size(), 1u);
            EXPECT_EQ(alerts.shown[0].LocalizationKey, "island_locked_alert_key");
            EXPECT_FLOAT_EQ(alerts.shown[0].Duration, 0.8f);
        } else {
            EXPECT_TRUE(alerts.shown.empty());
        }
        // Cases whose tap left the map open close it here, so the next case starts with no map on
        // screen. This also covers what a plain close answers.
        if (!mapResult) {
            map->Close();
            ASSERT_TRUE(RunUntil([&] { return mapResult.has_value(); }));
            EXPECT_FALSE(mapResult->HasIsland()) << "the close gives no island";
        }
    }
}

TEST_F(IslandsMapTest, ATapAfterTheIslandListWasReplacedUsesTheNewList) {
    IslandsMapScreen* map = OpenMap();
    ASSERT_NE(map, nullptr);
    // A remote configuration re-applied while the map is open replaces the island records.
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), kIslands);
    // The tapped item was built from the earlier records, so the screen has to find Level_3 again
    // in the replaced list.
    Tap(map->IslandItems().at("Level_3")->Button());
    IslandInfoScreen* info = WaitInteractable<IslandInfoScreen>();
    ASSERT_NE(info, nullptr);
    // Level_3 has no price override, so the default trip price of 50 Money is expected.
    EXPECT_EQ(info->Price(), settings::ResourceSet(ResourceType::Money, 50));
}

TEST_F(IslandsMapTest, ChoosingAnUnvisitedIslandPaysTheTripAndTheMapAnswersItsId) {
    storage::testing::Storage(Save()).AddResource("PlayerStorage", ResourceType::Money, 80, "test");
    IslandsMapScreen* map = OpenMap();
    ASSERT_NE(map, nullptr);
    Tap(map->IslandItems().at("Level_3")->Button());
    IslandInfoScreen* info = WaitInteractable<IslandInfoScreen>();
    ASSERT_NE(info, nullptr);
    // Level_3 was never visited, so the popup offers the paid button and hides the free one.
    EXPECT_TRUE(info->BuyButton()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(info->GoButton()->GetGameObject().ActiveSelf());
    EXPECT_EQ(info->Price(), settings::ResourceSet(ResourceType::Money, 50));
    Tap(info->BuyButton());
    // One tap has to pass through both screens: the popup takes the payment and answers, and only
    // then does the map close with the island's id.
    ASSERT_TRUE(RunUntil([&] { return mapResult.has_value(); }));
    EXPECT_EQ(mapResult->IslandID, "Level_3");
    // 80 Money minus the price of 50 leaves 30.
    EXPECT_EQ(storage::testing::Storage(Save()).GetResource("PlayerStorage", ResourceType::Money), 30);
    EXPECT_TRUE(notEnough.calls.empty());
}

TEST_F(IslandsMapTest, WithoutThePriceTheHintOpensNothingIsSpentAndTheMapStaysUnlessTheHintClosesIt) {
    // 20 Money is less than the price of 50, and since nothing may be spent, both passes start
    // from the same 20.
    storage::testing::Storage(Save()).AddResource("PlayerStorage", ResourceType::Money, 20, "test");
    for (bool hintCloses : {false, true}) {
        SCOPED_TRACE(hintCloses ? "the hint sends the player elsewhere" : "the hint stays");
        notEnough.calls.clear();
        IslandsMapScreen* map = OpenMap();
        ASSERT_NE(map, nullptr);
        Tap(map->IslandItems().at("Level_3")->Button());
        IslandInfoScreen* info = WaitInteractable<IslandInfoScreen>();
        ASSERT_NE(info, nullptr);
        Tap(info->BuyButton());
        ASSERT_EQ(notEnough.calls.size(), 1u);
        EXPECT_EQ(notEnough.calls[0].type, ResourceType::Money);
        // The flow is told the missing amount, not the price: 50 - 20 = 30.
        EXPECT_EQ(notEnough.calls[0].count, 30);
        EXPECT_EQ(notEnough.calls[0].source, "Island_info");
        // Answers the hint in place of the player. True stands for a hint that leads elsewhere and
        // takes the map down with it, false for one that leaves the map open.
        notEnough.lastHint(hintCloses);
        // A fixed number of frames instead of a wait on a condition, because in the first pass the
        // point is that the map does not close.
        Frames(30);
        EXPECT_FALSE(ui::UIScreenLayout::FindScreen<IslandInfoScreen>());
        EXPECT_EQ(storage::testing::Storage(Save()).GetResource("PlayerStorage", ResourceType::Money), 20);
        if (hintCloses) {
            ASSERT_TRUE(mapResult.has_value());
            EXPECT_FALSE(mapResult->HasIsland());
        } else {
            EXPECT_FALSE(mapResult.has_value());
            ASSERT_NE(ui::UIScreenLayout::FindScreen<IslandsMapScreen>(), nullptr);
            ui::UIScreenLayout::FindScreen<IslandsMapScreen>()->Close();
            // The map stayed open in this pass, so it is closed by hand before the next one opens
            // its own.
            ASSERT_TRUE(RunUntil([&] { return mapResult.has_value(); }));
        }
    }
}

TEST_F(IslandsMapTest, TheBlackHoleOffersTheWildIslandAndRemembersItOnceChosen) {
    // Marking the island visited makes the popup offer the free button, so the test needs no
    // Money.
    storage::testing::Locations(Save()).SetIslandWasVisitedValue("Wild_1", true);
    IslandsMapScreen* map = OpenMap();
    ASSERT_NE(map, nullptr);
    Tap(map->BlackHoleButton());
    IslandInfoScreen* info = WaitInteractable<IslandInfoScreen>();
    ASSERT_NE(info, nullptr);
    // A visit alone does not reveal the flag. The popup shows the unknown one until the save names
    // a current wild island.
    EXPECT_TRUE(info->UnknownFlag()->GetGameObject().ActiveSelf()) << "no wild island chosen yet";
    Tap(info->GoButton());
    ASSERT_TRUE(RunUntil([&] { return mapResult.has_value(); }));
    EXPECT_EQ(mapResult->IslandID, "Wild_1");
    // The choice is written to the save as the current wild island, not only returned to the
    // caller.
    EXPECT_EQ(storage::testing::Locations(Save()).GetCurrentWildIslandId(), "Wild_1");
}

TEST_F(IslandsMapTest, TheBlackHoleWaitsForTheWildIslandsMissionAndForgetsACompletedChoice) {
    // Two wild islands are configured here: Wild_1 without a condition and Wild_2 behind a mission
    // that has not started.
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                              R"({"_wildIslandSettings": {
        "_islandMapContainers": [
          {"_levelName": "Level", "_type": "Wood"},
          {"_levelName": "Wild_1", "_islandPlaceType": "BlackHole"},
          {"_levelName": "Wild_2", "_islandPlaceType": "BlackHole", "_requiredMissionId": "wild_2_start"}]}})");
    // The chosen wild island was completed: it is forgotten, and the next one waits for its mission.
    storage::testing::Locations(Save()).IslandWasCompleted("Wild_1");
    storage::testing::Locations(Save()).SetCurrentWildIslandId("Wild_1");
    IslandsMapScreen* map = OpenMap();
    ASSERT_NE(map, nullptr);
    Tap(map->BlackHoleButton());
    // A few frames are run so that a popup opened by mistake would be there for the check below.
    Frames(5);
    // The tap cleared the completed choice from the save even though there was no other island to
    // offer.
    EXPECT_FALSE(storage::testing::Locations(Save()).IsCurrentWildIslandExist());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].LocalizationKey, "island_locked_alert_key");
    EXPECT_FALSE(ui::UIScreenLayout::FindScreen<IslandInfoScreen>());

    // Once its mission has started it is offered.
    storage::testing::Missions(Save()).SetMissionStateValue("wild_2_start", 1);
    // The same open map is tapped again. The mission state is read at the tap, so the map need not
    // be reopened for Wild_2 to become available.
    Tap(map->BlackHoleButton());
    IslandInfoScreen* info = WaitInteractable<IslandInfoScreen>();
    ASSERT_NE(info, nullptr);
    info->Close();
    ASSERT_TRUE(RunUntil([&] { return !ui::UIScreenLayout::FindScreen<IslandInfoScreen>(); }));
    EXPECT_FALSE(mapResult.has_value()) << "closing the popup keeps the map open";
}

// ---- island info ----

TEST(IslandInfoRows, ResourcesFillOneRowUpToFourThenTwoRowsOfAtMostFourteen) {
    // `unknown` overrides the count: an island not yet revealed gets a fixed layout, whatever `n`
    // is.
    struct Case {
        int n;
        bool unknown;
        IslandInfoScreen::Rows rows;
    };
    // Up to 4 items stay in one row. Beyond that the first row takes half, rounded up, and the
    // second the rest up to 14 in total: 5 gives 3 and 2, and 15 gives 8 and 14 - 8 = 6. The
    // unknown case gives 4 and 3 although `n` is 2.
    const Case cases[] = {
        {0, false, {0, 0}},  {3, false, {3, 0}},    {4, false, {4, 0}},
        {5, false, {3, 2}},  {10, false, {5, 5}},   {14, false, {7, 7}},
        {15, false, {8, 6}}, {30, false, {15, -1}}, {2, true, {4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const IslandInfoScreen::Rows rows = IslandInfoScreen::RowsFor(c.n, c.unknown);
        // A negative second number in the table marks a case where only the sum of the two rows is
        // compared, not the split between them.
        if (c.rows.second < 0) {
            // However long the list, no more than 14 items show.
            EXPECT_EQ(rows.first + rows.second, 14);
        } else {
            EXPECT_EQ(rows, c.rows);
        }
    }
}

TEST_F(IslandsMapTest, TheInfoPopupLaysOutTheIslandsResourcesInItsRows) {
    // `first` and `second` are the expected item counts of the rows. `wild` makes the island a
    // black hole one, whose resources are shown locked.
    struct Case {
        const char* name;
        int resources;
        bool wild;
        int first, second;
        IslandResourceItem::State state;
    };
    const Case cases[] = {
        {"ten resources", 10, false, 5, 5, IslandResourceItem::State::Default},
        {"fifteen resources", 15, false, 8, 6, IslandResourceItem::State::Default},
        {"three resources", 3, false, 3, 0, IslandResourceItem::State::Default},
        {"an unknown wild island", 2, true, 4, 3, IslandResourceItem::State::Locked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json types = nlohmann::json::array();
        // Alternates between two types, so ten entries hold only two distinct ones. Ten items are
        // still expected: the popup shows one per entry and does not merge duplicates.
        for (int i = 0; i < c.resources; ++i) types.push_back(i % 2 ? "Stone" : "Wood");
        // nlohmann turns a braced list of string-keyed pairs into an object. The extra brace level
        // around the container makes an array with one element, which the setting needs.
        const nlohmann::json overlay = {{"_wildIslandSettings",
                                         {{"_islandMapContainers",
                                           {{{"_levelName", "Island_R"},
                                             {"_islandPlaceType", c.wild ? "BlackHole" : "Default"},
                                             {"_resourcetypes", types}}}}}}};
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), overlay.dump());
        IslandInfoScreen* info = OpenInfo("Island_R");
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(Children(info->FirstRow()), c.first);
        EXPECT_EQ(Children(info->SecondRow()), c.second);
        // An empty second row is switched off rather than left in the layout, as with three
        // resources.
        EXPECT_EQ(info->SecondRow()->GetGameObject().ActiveSelf(), c.second > 0);
        ASSERT_EQ(info->ResourceItems().size(), static_cast<std::size_t>(c.first + c.second));
        // The state is the same for every item of the popup: locked for an unknown wild island,
        // default otherwise.
        for (const auto& item : info->ResourceItems()) EXPECT_EQ(item->GetState(), c.state);
        EXPECT_TRUE(info->BuyButton()->GetGameObject().ActiveSelf()) << "never visited: the trip is bought";
        EXPECT_EQ(info->UnknownFlag()->GetGameObject().ActiveSelf(), c.wild);
        EXPECT_EQ(info->IslandFlag()->GetGameObject().ActiveSelf(), !c.wild);
        info->Close();
        ASSERT_TRUE(RunUntil([&] { return infoResult.has_value(); }));
        // Closing the popup still delivers a result, but one that does not send the hero anywhere.
        EXPECT_FALSE(infoResult->GoToIsland);
    }
}

TEST_F(IslandsMapTest, AVisitedIslandGoesForFreeAndABlankPriceBuysForFree) {
    // Storage holds no Map, so the trip to Level_2 can succeed only if a visited island is not
    // charged.
    storage::testing::Locations(Save()).SetIslandWasVisitedValue("Level_2", true);
    IslandInfoScreen* info = OpenInfo("Level_2");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->GoButton()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(info->BuyButton()->GetGameObject().ActiveSelf());
    // The price is still set on the popup although the free button is shown, so a price alone does
    // not mean the player has to pay.
    EXPECT_EQ(info->Price(), settings::ResourceSet(ResourceType::Map, 1)) << "the island's own price";
    Tap(info->GoButton());
    ASSERT_TRUE(RunUntil([&] { return infoResult.has_value(); }));
    EXPECT_TRUE(infoResult->GoToIsland);

    app::RemoteConfigUtils::ApplyRemoteConfig(
        *settings::GameSettings::Instance(),
        R"({"_wildIslandSettings": {"_defaultIslandTripPrice": {"_type": "Money", "_count": 0}}})");
    // Level_3 was not visited, so this goes through the buy button. With a count of 0 the purchase
    // succeeds on empty storage and never reaches the not-enough flow.
    info = OpenInfo("Level_3");
    ASSERT_NE(info, nullptr);
    Tap(info->BuyButton());
    ASSERT_TRUE(RunUntil([&] { return infoResult.has_value(); }));
    EXPECT_TRUE(infoResult->GoToIsland);
    EXPECT_TRUE(notEnough.calls.empty());
}

// ---- flag editor ----

TEST_F(IslandsMapTest, TheBackButtonDiscardsTheEditsAndTheCloseButtonKeepsThem) {
    // Held by value, so it keeps the original colours while the loop changes the saved flag.
    const storage::FlagDataContainer before = storage::testing::Locations(Save()).GetIslandFlagData("Level");
    // Back comes first because it must leave the save as it was. The close button then stores the
    // edit, which would spoil the comparison for a later back pass.
    for (bool back : {true, false}) {
        SCOPED_TRACE(back ? "back" : "close");
        VezoderuScreen* editor = OpenEditor("Level");
        ASSERT_NE(editor, nullptr);
        // The active tab decides what a colour choice applies to. The button data below says only
        // Color, the same as it would on the flag colour or pattern colour tab.
        editor->TabButton(VezoderuFlagPartType::EmblemColor);
        VezoderuButtonData red;
        red.FlagPartType = VezoderuFlagPartType::Color;
        red.ColorType = storage::VezoderuColorType::Red;
        editor->FlagPartWasSelected(red);
        ASSERT_TRUE(editor->EditedFlag());
        EXPECT_EQ(editor->EditedFlag()->FlagEmblemColorType(), storage::VezoderuColorType::Red)
            << "on the emblem colour tab only the emblem colour changes";
        EXPECT_EQ(editor->EditedFlag()->FlagColorType(), before.FlagColorType());
        if (back)
            backButton->PropagateBackButtonPressed();
        else
            editor->OnCloseButtonClicked();
        ASSERT_TRUE(RunUntil([&] { return editorClosed; }));
        // Read from the save after the editor has closed, since `EditedFlag` shows the edit in
        // both cases and cannot tell them apart.
        EXPECT_EQ(storage::testing::Locations(Save()).GetIslandFlagData("Level").FlagEmblemColorType(),
                  back ? before.FlagEmblemColorType() : storage::VezoderuColorType::Red);
    }
}

TEST_F(IslandsMapTest, EachTabShowsItsPageAndColourTabsShareTheColourPage) {
    VezoderuScreen* editor = OpenEditor("Level");
    ASSERT_NE(editor, nullptr);
    // The two columns differ for EmblemColor and PatternColor: each has a tab of its own but opens
    // the Color page.
    struct Case {
        VezoderuFlagPartType tab;
        VezoderuFlagPartType page;
    };
    const Case cases[] = {
        {VezoderuFlagPartType::Color, VezoderuFlagPartType::Color},
        {VezoderuFlagPartType::Emblem, VezoderuFlagPartType::Emblem},
        {VezoderuFlagPartType::EmblemColor, VezoderuFlagPartType::Color},
        {VezoderuFlagPartType::Pattern, VezoderuFlagPartType::Pattern},
        {VezoderuFlagPartType::PatternColor, VezoderuFlagPartType::Color},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tab));
        editor->TabButton(c.tab);
        // Checks each page both ways, so a page left open from the previous tab fails just like
        // one that did not open.
        for (const auto& page : editor->Pages())
            EXPECT_EQ(page->GetGameObject().ActiveSelf(), page->TypeFlags() == c.page);
        for (const auto& tab : editor->Tabs()) EXPECT_EQ(tab->IsActiveState(), tab->TypeFlags() == c.tab);
    }
    // A choice that does not belong to the tab changes nothing.
    editor->TabButton(VezoderuFlagPartType::Color);
    // A copy of the edited flag, because comparing the live flag with itself could never show a
    // change.
    const storage::FlagDataContainer before = *editor->EditedFlag();
    VezoderuButtonData emblem;
    emblem.FlagPartType = VezoderuFlagPartType::Emblem;
    emblem.EmblemType = VezoderuEmblemType::Emblem_1;
    editor->FlagPartWasSelected(emblem);
    EXPECT_EQ(*editor->EditedFlag(), before);
}

TEST_F(IslandsMapTest, APremiumEmblemBoughtWithATicketIsStoredByNameAndSelected) {
    storage::testing::Storage(Save()).SetTickets(2, "test");
    std::vector<std::string> ticketPlacements;
    // Subscribed after the tickets were set, and limited to negative changes, so the list holds
    // the spending only, by placement.
    storage::testing::Base(Save()).CurrencyChanged.Subscribe(
        [&](int currency, std::int32_t, std::int32_t delta, const std::string& placement) {
            if (currency == static_cast<int>(storage::Currency::Ticket) && delta < 0)
                ticketPlacements.push_back(placement);
        });
    VezoderuScreen* editor = OpenEditor("Level");
    ASSERT_NE(editor, nullptr);
    editor->TabButton(VezoderuFlagPartType::Emblem);
    VezoderuButton* premium = nullptr;
    // The choices of all parts come in one list, so the part type is tested before the emblem type
    // is compared.
    for (const auto& choice : editor->Choices())
        if (choice->Data().FlagPartType == VezoderuFlagPartType::Emblem) {
            EXPECT_NE(choice->Data().EmblemType, VezoderuEmblemType::Emblem_0)
                << "the default emblem is no choice";
            if (choice->Data().EmblemType == VezoderuEmblemType::Emblem_1) premium = choice.Get();
        }
    ASSERT_NE(premium, nullptr);
    EXPECT_TRUE(premium->IsLocked());
    // While locked, the reward overlay covers the choice and its pick button is off, so it can be
    // had only through the reward module.
    EXPECT_TRUE(premium->RewardOverlay()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(premium->PickButton()->IsInteractable());

    // Raises the module's completion event by hand with both flags false, as for a video that was
    // not watched to the end.
    premium->RewardModule()->TicketAdUseCompleted.Invoke(false, false);
    EXPECT_TRUE(premium->IsLocked()) << "a video closed early unlocks nothing";

    Tap(premium->RewardModule()->TicketButton());
    // One ticket of the two is spent at the tap.
    EXPECT_EQ(storage::testing::Core(Save()).GetTickets(), 1);
    // The placement is "FlagColor" for an emblem as well, so it does not tell which part was
    // unlocked.
    EXPECT_EQ(ticketPlacements, std::vector<std::string>{"FlagColor"});
    EXPECT_TRUE(storage::testing::Locations(Save()).IsPremiumEmblemUnlocked(VezoderuEmblemType::Emblem_1));
    // Reads the saved text itself, because the format matters here: the emblem is kept as the name
    // "Emblem_1", not as a number, so renaming that value would break stored saves.
    const nlohmann::json stored = nlohmann::json::parse(storage::testing::SaveJsonText(Save()));
    EXPECT_EQ(stored["_unlockedPremiumEmblems"], nlohmann::json::array({"Emblem_1"}));
    // The unlock is in the save at once, but the selection follows some frames later, so it has to
    // be waited for.
    ASSERT_TRUE(
        RunUntil([&] { return editor->EditedFlag()->FlagEmblemType() == VezoderuEmblemType::Emblem_1; }, 60))
        << "the unlocked choice is selected once the overlay has gone";
    EXPECT_FALSE(premium->RewardOverlay()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(premium->PickButton()->IsInteractable());
    EXPECT_FALSE(premium->IsLocked());
}

TEST_F(IslandsMapTest, Pattern10IsStoredAsPattern1) {
    // Both names stand for one enum value, so code cannot tell them apart: unlocking one unlocks
    // the other, and a switch cannot have a case for each.
    static_assert(VezoderuPatternType::Pattern10 == VezoderuPatternType::Pattern1);
    storage::testing::Locations(Save()).SetPremiumPatternUnlocked(VezoderuPatternType::Pattern10);
    EXPECT_TRUE(storage::testing::Locations(Save()).IsPremiumPatternUnlocked(VezoderuPatternType::Pattern1));
    storage::FlagDataContainer flag;
    flag.SetFlagPatternType(VezoderuPatternType::Pattern10);
    // Writes the flag to text and reads it into a fresh object. Whichever of the two names is
    // written, reading it has to lead back to the shared value.
    const nlohmann::json stored = nlohmann::json::parse(ser::ToJsonText(flag));
    storage::FlagDataContainer read;
    ser::FromJsonText(stored.dump(), read);
    EXPECT_EQ(read.FlagPatternType(), VezoderuPatternType::Pattern1);
}

TEST_F(IslandsMapTest, TheTypedIslandNameIsStoredCleanAndShort) {
    struct Case {
        std::string typed, stored;
    };
    // Line breaks, tabs and control characters are dropped without leaving a space, and outer
    // spaces are trimmed. The limit of 24 counts characters, not bytes: a two-byte é plus 23
    // letters makes 25 bytes. Bytes that are not valid UTF-8 are dropped one by one, so the space
    // after the stray \xc3 survives.
    const Case cases[] = {
        {"Gull Rock", "Gull Rock"},
        {"  Gull Rock  ", "Gull Rock"},
        {"Gull\nRock\t\x01", "GullRock"},
        {std::string(200, 'a'), std::string(24, 'a')},
        {"\xc3\xa9" + std::string(30, 'b'), "\xc3\xa9" + std::string(23, 'b')},
        {"Bad\xff\xc3 byte", "Bad byte"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(VezoderuScreen::CleanIslandName(c.typed), c.stored);
    }
    // Through the screen: the name goes to the island the hero is on, whatever island the editor shows.
    storage::testing::Locations(Save()).SetCurrentLocation("Level_3");
    VezoderuScreen* editor = OpenEditor("Level");
    ASSERT_NE(editor, nullptr);
    // The end of an edit counts only after the change button started one. Without that the text is
    // ignored, as the empty stored name on the next line shows.
    editor->OnIslandNameEditEnded("ignored: editing never started");
    EXPECT_EQ(storage::testing::Locations(Save()).GetIslandData("Level_3").StoredName(), "");
    editor->OnChangeIslandNameButtonClick();
    EXPECT_TRUE(editor->IsNameInputEditable());
    // 100 letters come out as 24, so the screen applies the same cleaning as the static function.
    editor->OnIslandNameEditEnded(std::string(100, 'z'));
    EXPECT_EQ(storage::testing::Locations(Save()).GetIslandData("Level_3").StoredName(),
              std::string(24, 'z'));
    // The field is checked after two frames rather than directly after the end of the edit.
    Frames(2);
    EXPECT_FALSE(editor->IsNameInputEditable());
}

// ---- flag drawing ----

TEST_F(IslandsMapTest, AFlagFallsBackToTheDefaultsAndHidesAPatternWithoutAMask) {
    GameObject* object = GameObject::Create("Flag");
    auto* back = GameObject::Create("Back", &object->GetTransform())->AddComponent<MaskedImage>();
    auto* pattern = GameObject::Create("Pattern", &object->GetTransform())->AddComponent<MaskedImage>();
    auto* emblem = GameObject::Create("Emblem", &object->GetTransform())->AddComponent<MaskedImage>();
    auto* flagComponent = object->AddComponent<Flag>();
    // The order is back, emblem, pattern, not the order of creation above. All three have the same
    // pointer type, so swapped arguments would still compile.
    flagComponent->SetLayers(back, emblem, pattern);
    // Neither the record's pattern nor the default one has a view.
    app::RemoteConfigUtils::ApplyRemoteConfig(
        *settings::GameSettings::Instance(),
        R"({"_vezoderuSettings": {"_defaultVezoderuPatternType": "Pattern8"}})");
    storage::FlagDataContainer record;
    record.SetFlagColorType(storage::VezoderuColorType::Yellow);  // no palette entry: the default colour
    record.SetFlagPatternType(VezoderuPatternType::Pattern9);     // neither it nor its default has a view
    // The record sets no emblem, so the emblem layer is expected to come from the default in the
    // settings.
    flagComponent->Initialize(&record);
    // Yellow has no palette entry, so the back layer is expected in Green, the default colour.
    const settings::VezoderuColor* green =
        settings::GameSettings::Instance()->GetVezoderuColor(storage::VezoderuColorType::Green);
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(back->GetColor(), green->Color());
    EXPECT_FALSE(pattern->GetGameObject().ActiveSelf());
    ASSERT_NE(emblem->Mask(), nullptr) << "the default emblem's view cuts the emblem";
    EXPECT_EQ(emblem->Mask()->Name(), "Sprites/Flags/emblem_0");

    // Changing the record does not redraw the flag by itself, so Initialize is called again. It
    // also has to switch the hidden pattern layer back on.
    record.SetFlagPatternType(VezoderuPatternType::Pattern2);
    flagComponent->Initialize(&record);
    EXPECT_TRUE(pattern->GetGameObject().ActiveSelf());
    ASSERT_NE(pattern->Mask(), nullptr);
    EXPECT_EQ(pattern->Mask()->Name(), "Sprites/Flags/pattern_2");
}

TEST_F(IslandsMapTest, AFollowingFlagAndNameLabelRedrawWhenTheCurrentIslandChanges) {
    // The deferred queue is shared between tests. Clearing it here and at the end keeps leftover
    // components from running in the wrong test.
    scene::DeferredComponent::ResetForTests();
    storage::testing::Locations(Save()).SetCurrentLocation("Level_3");
    storage::testing::Locations(Save()).GetIslandFlagData("Level_3").SetFlagColorType(
        storage::VezoderuColorType::Red);
    storage::testing::Locations(Save()).GetIslandData("Level_3").SetName("Gull Rock");
    GameObject* object = GameObject::Create("HudFlag");
    auto* back = GameObject::Create("Back", &object->GetTransform())->AddComponent<MaskedImage>();
    auto* flag = object->AddComponent<Flag>();
    // Emblem and pattern layers may be null. The flag then draws its back alone, also on the later
    // redraw.
    flag->SetLayers(back, nullptr, nullptr);
    auto* label = GameObject::Create("Label")->AddComponent<Text>();
    auto* name = label->GetGameObject().AddComponent<IslandName>();
    name->SetLabel(label);
    // Runs the components' deferred start, after which both are expected to show the current
    // island's data.
    scene::DeferredComponent::InvokeDeferredEvents();
    // Dereferences the palette entry without a check, so it may be used only for colours that the
    // settings contain.
    const auto colour = [](storage::VezoderuColorType type) {
        return settings::GameSettings::Instance()->GetVezoderuColor(type)->Color();
    };
    EXPECT_EQ(back->GetColor(), colour(storage::VezoderuColorType::Red));
    EXPECT_EQ(label->GetText(), "Gull Rock");

    storage::FlagDataContainer blue;
    blue.SetFlagColorType(storage::VezoderuColorType::Blue);
    // The test stores the new flag and then raises the update event itself. The event carries no
    // data, so the component has to read the flag from the save again. The name below works the
    // same way.
    storage::testing::Locations(Save()).SetIslandFlagData("Level_3", blue);
    storage::testing::Locations(Save()).FlagUpdateEvent();
    EXPECT_EQ(back->GetColor(), colour(storage::VezoderuColorType::Blue));
    storage::testing::Locations(Save()).SetIslandName("Level_3", "Tern Rock");
    storage::testing::Locations(Save()).IslandNameUpdateEvent();
    EXPECT_EQ(label->GetText(), "Tern Rock");
    scene::DeferredComponent::ResetForTests();
}

// The mask's quad: texture coordinates 0 follow the sprite, 1 the mask, both over the sprite's outer UV
// rectangle; the colour in 8-bit channels.
class ExposedMaskedImage : public MaskedImage {
public:
    using MaskedImage::OnPopulateMesh;
};

TEST_F(IslandsMapTest, AMaskedImageSamplesItsSpriteAndItsMaskOverOneQuad) {
    // The sizes are chosen so that pixels give simple UVs: x is divided by 200 and y by 100.
    auto texture = std::make_shared<Texture2D>("atlas", 200, 100);
    auto* image = GameObject::Create("Masked")->AddComponent<ExposedMaskedImage>();
    image->GetGameObject().AddComponent<RectTransform>()->SetSizeDelta(Vector2(100, 50));
    image->SetSprite(Sprite::Create(texture, Rect(0, 0, 100, 100)));
    // Both sprites are cut from the same texture but from different parts, so mixing up the two
    // coordinate sets would show in the numbers.
    image->SetMask(Sprite::Create(texture, Rect(100, 50, 100, 50)));
    // Red lies above 1 and blue below 0 to test clamping, and green at 0.5 tests rounding, as 0.5
    // * 255 = 127.5.
    image->SetColor(Color(1.5f, 0.5f, -1.0f, 1.0f));
    VertexHelper mesh;
    image->OnPopulateMesh(mesh);
    std::vector<UIVertex> vertices;
    mesh.GetUIVertexStream(vertices);
    ASSERT_EQ(vertices.size(), 6u) << "two triangles";
    std::vector<UIVertex> corners(4);
    // The mesh keeps four corner vertices, while the stream above repeats them per triangle, which
    // makes six.
    for (int i = 0; i < 4; ++i) mesh.PopulateUIVertex(corners[static_cast<std::size_t>(i)], i);
    // Bottom-left, top-left, top-right, bottom-right.
    EXPECT_EQ(corners[0].uv0, Vector4(0, 0, 0, 0));
    // The sprite covers x 0 to 100 of 200 and y 0 to 100 of 100, so its top-right corner is at
    // 0.5, 1.
    EXPECT_EQ(corners[2].uv0, Vector4(0.5f, 1, 0, 0));
    // The mask starts at x 100 of 200 and y 50 of 100, so its bottom-left corner is at 0.5, 0.5,
    // and it reaches to 1, 1.
    EXPECT_EQ(corners[0].uv1, Vector4(0.5f, 0.5f, 0, 0));
    EXPECT_EQ(corners[2].uv1, Vector4(1, 1, 0, 0));
    EXPECT_EQ(corners[3].uv1, Vector4(1, 0.5f, 0, 0));
    EXPECT_EQ(corners[1].color, Color32(255, 128, 0, 255)) << "clamped, 127.5 rounds to the even 128";
    EXPECT_EQ(vertices[0].position, corners[0].position);
    // Corner 2 ends the first triangle and begins the second, so it appears in the stream at both
    // index 2 and index 3.
    EXPECT_EQ(vertices[2].position, corners[2].position);
    EXPECT_EQ(vertices[3].position, corners[2].position);
}

}  // namespace
}  // namespace wf::session::travel
