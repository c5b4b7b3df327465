/*
 * Drives the location group through fresh and loaded saves and checks what the getters return,
 * what the save's JSON holds, and what reached the services and the analytics kit. Tests that need
 * islands or an intro install TestIslandSettings; the others run on the empty designer data. Many
 * calls under test store what they return, so the order of steps inside a test matters and later
 * expectations build on earlier ones. The last two tests do without the fixture, since they use
 * neither designer data nor reports.
 */
#include "storage/save/SaveLocationMembers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serialization/Serialization.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "storage/save/SaveHomeMembers.h"
#include "storage/save/SaveServicesTestSupport.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::storage {
namespace {

// Designer data with an intro, two islands of the map and one level whose positions are ignored.
class TestIslandSettings final : public IIslandSettings {
public:
    bool UseIntro() const override { return useIntro; }
    std::string GetIntroLevel(int index) const override { return index == 0 ? "Intro" : "Level"; }
    bool IsLocationIsland(const std::string& name, bool orUnderground) const override {
        if (name.empty()) return false;
        // "Level" is not in the set, so with this data a move to "Level" does not change the last
        // island. Only the listed islands and the underground do.
        return islands.contains(name) || (orUnderground && name == "UndergroundLevel");
    }
    bool HasIslandMapContainer(const std::string& levelName) const override {
        return islands.contains(levelName);
    }
    bool IgnorePositionForLevel(const std::string& level) const override { return level == "Arena"; }
    // Sets all five parts of the flag, so the JSON expected for a new record further down shows
    // the number that each of these names is written as.
    FlagDataContainer DefaultFlag() const override {
        FlagDataContainer flag;
        flag.SetFlagColorType(VezoderuColorType::Blue);
        flag.SetFlagEmblemType(VezoderuEmblemType::Emblem_46);
        flag.SetFlagPatternType(VezoderuPatternType::Pattern9);
        flag.SetFlagPatternColorType(VezoderuColorType::Texture10);
        flag.SetFlagEmblemColorType(VezoderuColorType::Black);
        return flag;
    }

    bool useIntro = false;
    std::set<std::string> islands = {"Level_Desert", "Level_Snow"};
};

class FixedSpawnPoint final : public IPlayerSpawnPoint {
public:
    // The first argument picks the case: false lets a stored position win over this one, true
    // forces this one.
    FixedSpawnPoint(bool fixed, Vector3 position) : _fixed(fixed), _position(position) {}
    bool FixedPosition() const override { return _fixed; }
    Vector3 WorldPosition() const override { return _position; }

private:
    bool _fixed;
    Vector3 _position;
};

// GoogleTest builds a new fixture object for each test, so the directory and the recorded services
// start afresh. The kit and the settings slot are static and outlive the object, so they have to
// be reset by hand.
class SaveLocationMembersTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::CorvKit::ResetForTests();
        Application::SetPersistentDataPath(_dir.Path());
    }
    void TearDown() override {
        // Null puts the empty designer data back. Without this, a later test in the same process
        // that installs nothing would still see this test's islands and intro.
        SaveLocationMembers::SetIslandSettings(nullptr);
        platform::CorvKit::ResetForTests();
        EngineTest::TearDown();
    }
    // The slot shares ownership of the same object, so a test can change useIntro or the islands
    // through the returned pointer after installing it, and the members see the change at once.
    std::shared_ptr<TestIslandSettings> InstallSettings() {
        auto settings = std::make_shared<TestIslandSettings>();
        SaveLocationMembers::SetIslandSettings(settings);
        return settings;
    }
    // The kit calls recorded so far, as "call tag-or-step".
    std::vector<std::string> KitCalls() const {
        std::vector<std::string> calls;
        const auto path = platform::CorvKit::AnalyticsFilePath();
        // A missing file counts as no calls, so a test can expect an empty list before anything
        // was reported.
        if (!std::filesystem::exists(path)) return calls;
        std::istringstream in(wf::testing::ReadFile(path));
        // The file is read as one JSON object per line, in the order of the calls.
        for (std::string line; std::getline(in, line);) {
            const auto json = nlohmann::json::parse(line);
            const auto& params = json["params"];
            // A call with a tag is shown by that tag. Otherwise the tutorial and step names are
            // joined, with empty text for a missing one: completing "Level_Desert" gives
            // "trackTutorialStep island_complete/Level_Desert".
            std::string detail = params.contains("tag") ? params["tag"].get<std::string>()
                                                        : params.value("tutorialName", std::string()) + "/" +
                                                              params.value("stepName", std::string());
            calls.push_back(json["call"].get<std::string>() + " " + detail);
        }
        return calls;
    }

    // The extra-level reports so far, as "operation location".
    std::vector<std::string> ExtraLevelReports() {
        std::vector<std::string> reports;
        // Keeps the recorded order, because the tests also check that a started report comes
        // before the completed one. Other events are dropped, so expectations need not list them.
        for (const std::string& event : _services->Events())
            if (event.starts_with("TrackExtraLevel")) reports.push_back(event);
        return reports;
    }

    wf::testing::TempDir _dir;
    testing::InstalledSaveServices _services;
};

// Installs no settings, so no cave, hub or arena counts as an island and the last island stays
// "Level" throughout.
TEST_F(SaveLocationMembersTest, LeavingAndReturningToTheMainIslandReportsTheExtraLevel) {
    testing::FreshSave save;
    EXPECT_EQ(testing::Locations(save).CurrentLocation(), "Level");  // first read fills it, reporting nothing
    EXPECT_TRUE(KitCalls().empty());
    EXPECT_TRUE(_services->Events().empty());

    testing::Locations(save).SetCurrentLocation("Cave G_Simple");
    EXPECT_EQ(ExtraLevelReports(), (std::vector<std::string>{"TrackExtraLevelStarted Cave G_Simple"}));
    EXPECT_EQ(testing::Locations(save).LastIslandLocation(), "Level");  // a cave is no island

    testing::Locations(save).SetCurrentLocation("Cave G_Simple");  // unchanged: nothing
    testing::Locations(save).SetCurrentLocation("Level");
    testing::Locations(save).SetCurrentLocation("Hub");
    testing::Locations(save).SetCurrentLocation("Arena");
    // Cave to "Level" adds only the completed report and "Level" to "Hub" only the started one.
    // "Hub" to "Arena" leaves one extra level for another and so adds both, started first. The
    // repeated move to the cave adds nothing.
    EXPECT_EQ(ExtraLevelReports(), (std::vector<std::string>{
                                       "TrackExtraLevelStarted Cave G_Simple",
                                       "TrackExtraLevelCompleted Cave G_Simple", "TrackExtraLevelStarted Hub",
                                       "TrackExtraLevelStarted Arena", "TrackExtraLevelCompleted Hub"}));
    EXPECT_EQ(testing::Locations(save).CurrentLocation(), "Arena");
}

TEST_F(SaveLocationMembersTest, AnIslandLocationBecomesTheLastIslandAndIsMarkedVisited) {
    InstallSettings();
    testing::FreshSave save;
    std::vector<std::pair<std::string, bool>> visited;
    // Subscribed before the first move, so the list holds all the visits this test causes.
    testing::Locations(save).IslandVisited.Subscribe(
        [&](const std::string& id, bool value) { visited.emplace_back(id, value); });

    testing::Locations(save).SetCurrentLocation("UndergroundLevel");
    EXPECT_EQ(testing::Locations(save).LastIslandLocation(), "UndergroundLevel");
    EXPECT_TRUE(testing::Locations(save).GetIslandWasVisitedValue(
        "Level"));  // the underground's record is the main island's

    testing::Locations(save).SetCurrentLocation("Level_Desert");
    // The cave is not an island: the current location changes, but the last island stays
    // "Level_Desert" and no visit is announced.
    testing::Locations(save).SetCurrentLocation("Cave G_Simple");
    EXPECT_EQ(testing::Locations(save).LastIslandLocation(), "Level_Desert");
    // No position is stored in this test, so both answers come from the island records. Asking
    // about "Level_Snow" creates its record, unvisited.
    EXPECT_TRUE(testing::Locations(save).LocationWasVisited("Level_Desert"));
    EXPECT_FALSE(testing::Locations(save).LocationWasVisited("Level_Snow"));
    // The event carries the name as given, so the first entry is "UndergroundLevel" although the
    // record marked is that of "Level".
    EXPECT_EQ(visited, (std::vector<std::pair<std::string, bool>>{{"UndergroundLevel", true},
                                                                  {"Level_Desert", true}}));
}

TEST_F(SaveLocationMembersTest, ANewSaveStartsOnTheFirstIntroLevelWhenTheIntroIsUsed) {
    // The flag is switched on before the first read, which is when a new save picks its location;
    // a later change would not move it.
    InstallSettings()->useIntro = true;
    testing::FreshSave save;
    EXPECT_EQ(testing::Locations(save).CurrentLocation(), "Intro");
    // The first read reports "Intro" as started because it is not "Level". Nothing is completed,
    // since there was no location before.
    EXPECT_EQ(ExtraLevelReports(), (std::vector<std::string>{"TrackExtraLevelStarted Intro"}));

    // A stored location is kept.
    testing::FreshSave loaded;
    // The loaded name is not empty, so the first read returns it and the intro is not consulted,
    // though it is still switched on.
    testing::ReadSaveJsonText(R"({"_currentLocation": "Level_Snow"})", loaded);
    EXPECT_EQ(testing::Locations(loaded).CurrentLocation(), "Level_Snow");
}

TEST_F(SaveLocationMembersTest, StoredPositionsFollowTheSpawnPointRules) {
    InstallSettings();
    testing::FreshSave save;
    testing::Locations(save).SetCurrentLocation("Level_Desert");
    const FixedSpawnPoint free(false, {1, 2, 3});
    const FixedSpawnPoint fixed(true, {7, 8, 9});

    // This read also stores (1, 2, 3) for "Level_Desert"; the next line replaces it with (4, 5,
    // 6), which then wins over the free spawn point.
    EXPECT_EQ(testing::Locations(save).GetCurrentPosition(free),
              Vector3(1, 2, 3));  // nothing stored: the spawn point's
    testing::Locations(save).SetCurrentPosition({4, 5, 6});
    EXPECT_EQ(testing::Locations(save).GetCurrentPosition(free), Vector3(4, 5, 6));
    EXPECT_EQ(testing::Locations(save).GetCurrentPosition(fixed), Vector3(7, 8, 9));
    // The fixed point did not just hide (4, 5, 6), it overwrote it.
    EXPECT_EQ(testing::Locations(save).LocationPositions().at("Level_Desert"), Vector3(7, 8, 9));

    testing::Locations(save).SetCurrentLocation("Arena");  // a level whose positions are ignored
    testing::Locations(save).SetCurrentPosition({0, 0, 1});
    // The (0, 0, 1) set just before is passed over and replaced, although the spawn point is not
    // fixed, because "Arena" is a level whose positions are ignored.
    EXPECT_EQ(testing::Locations(save).GetCurrentPosition(free), Vector3(1, 2, 3));

    const nlohmann::json document = testing::SaveJson(save);
    // The library compares whole and floating-point numbers by value, so the integers here match
    // the floats that were written.
    EXPECT_EQ(document["_locationPositions"]["Level_Desert"], (nlohmann::json{{"x", 7}, {"y", 8}, {"z", 9}}));
    testing::FreshSave reloaded;
    testing::ReadSaveJsonText(testing::SaveJsonText(save), reloaded);
    // Both stored locations, "Level_Desert" and "Arena", have to survive the round trip.
    EXPECT_EQ(testing::Locations(reloaded).LocationPositions(), testing::Locations(save).LocationPositions());
}

TEST_F(SaveLocationMembersTest, ResettingThePositionDependsOnTheIntroAndWhereThePlayerIs) {
    InstallSettings();
    testing::FreshSave save;
    testing::Locations(save).SetCurrentLocation("Level_Desert");
    // Leaves "Level_Desert" as the last island, which is where the final reset has to lead.
    testing::Locations(save).SetCurrentLocation("Cave G_Simple");
    testing::Locations(save).SetCurrentPosition({1, 1, 1});

    testing::Locations(save).ResetCurrentIslandPosition();  // intro not passed: forget the position, stay
    EXPECT_FALSE(testing::Locations(save).LocationPositions().contains("Cave G_Simple"));
    EXPECT_EQ(testing::Locations(save).CurrentLocation(), "Cave G_Simple");

    // The intro flag lives in the home group of the same save; ResetCurrentIslandPosition reads it
    // there and from now on takes its other branch.
    testing::Home(save).SetIntroWasPassed(true);
    // This name is not among the installed islands, so the last island stays "Level_Desert". Only
    // the "DistantIsland" part of the name keeps the player here.
    testing::Locations(save).SetCurrentLocation("DistantIsland_3");
    testing::Locations(save).ResetCurrentIslandPosition();
    EXPECT_EQ(testing::Locations(save).CurrentLocation(), "DistantIsland_3");
    testing::Locations(save).SetCurrentLocation("Cave G_Simple");
    testing::Locations(save).ResetCurrentIslandPosition();
    // The cave is neither a distant island nor the underground, so the reset returns the player to
    // the last island.
    EXPECT_EQ(testing::Locations(save).CurrentLocation(), "Level_Desert");
}

TEST_F(SaveLocationMembersTest, IslandRecordsAreMadeOnFirstAccessUnderTheCheckedName) {
    const auto settings = InstallSettings();
    testing::FreshSave save;
    // Held by reference so that the loop can compare addresses: the aliases must reach this very
    // record, not an equal copy.
    IslandDataContainer& main = testing::Locations(save).GetIslandData("Level");
    for (const char* alias : {"Home", "HomeShop", "UndergroundLevel", ""})
        EXPECT_EQ(&testing::Locations(save).GetIslandData(alias), &main) << alias;
    EXPECT_EQ(main.Id(), "Level");
    EXPECT_EQ(main.FlagData(), settings->DefaultFlag());

    testing::Locations(save).SetIslandProgressValue("Level_Snow", 4);
    testing::Locations(save).SetIslandCaveGiftWasDroppedValue("Level_Snow", true);
    // One record for "Level" with its four aliases and one for "Level_Snow". The two setters for
    // the snow island share a record made by the first of them.
    EXPECT_EQ(testing::Locations(save).IslandsData().size(), 2u);

    // A record read without an id gets its key; one read without a flag keeps the record's defaults.
    testing::FreshSave loaded;
    testing::ReadSaveJsonText(R"({"_islandsData": {"Level_Desert": {"_progress": 2}}})", loaded);
    EXPECT_EQ(testing::Locations(loaded).GetIslandData("Level_Desert").Id(), "Level_Desert");
    EXPECT_EQ(testing::Locations(loaded).GetIslandProgressValue("Level_Desert"), 2);
    // The designer's flag is installed here too, but it goes only to records that GetIslandData
    // creates, not to one that was loaded.
    EXPECT_EQ(testing::Locations(loaded).GetIslandFlagData("Level_Desert"), FlagDataContainer{});

    const nlohmann::json snow = testing::SaveJson(save)["_islandsData"]["Level_Snow"];
    // The flag parts are written as numbers, unlike the premium parts, which are stored by name:
    // Blue is 2, Emblem_46 is 47, Pattern9 is 8, Texture10 is 29 and Black is 5. The name is still
    // blank because nothing has asked for it through GetIslandName.
    EXPECT_EQ(snow, (nlohmann::json{{"_id", "Level_Snow"},
                                    {"_name", ""},
                                    {"_progress", 4},
                                    {"_wasVisited", false},
                                    {"_flagData",
                                     {{"_flagColorType", 2},
                                      {"_flagEmblemType", 47},
                                      {"_flagPatternType", 8},
                                      {"_flagPatternColorType", 29},
                                      {"_flagEmblemColorType", 5}}},
                                    {"_caveGiftWasDropped", true}}));
}

TEST_F(SaveLocationMembersTest, IslandNamesFallBackToDefaultsAndTheLastNameShown) {
    InstallSettings();
    testing::FreshSave save;
    EXPECT_EQ(testing::Locations(save).GetIslandName("Level"), "Wrenfall");
    EXPECT_EQ(testing::Locations(save).LastIslandName(), "Wrenfall");
    // "Level_Desert" is an island of the map, so it gets the default for such islands rather than
    // the last name, "Wrenfall".
    EXPECT_EQ(testing::Locations(save).GetIslandName("Level_Desert"), "Mystery land");
    EXPECT_EQ(testing::Locations(save).GetIslandName("Nowhere"),
              "Mystery land");  // unknown: the last name shown

    testing::Locations(save).SetIslandName("Level_Snow", "Frostholm");
    EXPECT_EQ(testing::Locations(save).GetIslandName("Level_Snow"), "Frostholm");
    // Setting the name alone does not touch the last name; the GetIslandName call above does.
    EXPECT_EQ(testing::Locations(save).LastIslandName(), "Frostholm");

    const nlohmann::json document = testing::SaveJson(save);
    EXPECT_EQ(document["LastIslandName"], "Frostholm");
    testing::FreshSave reloaded;
    // "LastIslandName" is written from a getter and not read back; the stored member is
    // "_lastIslandName", so the loaded save keeps its blank default.
    testing::ReadSaveJsonText(R"({"LastIslandName": "ignored"})", reloaded);
    EXPECT_EQ(testing::Locations(reloaded).LastIslandName(), "");
}

TEST_F(SaveLocationMembersTest, TheHubsNameIsLocalizedOnlyWhenTheTextsAreReadyAndEnabled) {
    InstallSettings();
    _services->texts = {{SaveLocationMembers::HubNameKey, "Heroes' Rest"}};
    struct Case {
        const char* name;
        bool ready, enabled;
        std::string expected;  // without a text: the last name shown
    };
    const Case cases[] = {
        {"not ready", false, true, "Wrenfall"},
        {"disabled", true, false, "Wrenfall"},
        {"ready", true, true, "Heroes' Rest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own save, because GetIslandName stores the name it picks and a
        // second call on the same hub record would not choose again.
        testing::FreshSave save;
        // Makes "Wrenfall" the last name shown, which is what the hub falls back to when its text
        // is not used.
        testing::Locations(save).GetIslandName("Level");
        _services->ready = c.ready;
        _services->enabled = c.enabled;
        EXPECT_EQ(testing::Locations(save).GetIslandName("Hub"), c.expected);
    }
    // A text that cannot be had is logged, and the name falls back as without one.
    _services->ready = true;
    _services->enabled = true;
    // With the texts ready and enabled but the key gone, the lookup throws, and GetIslandName
    // catches and logs it.
    _services->texts.clear();
    testing::FreshSave save;
    LogCapture log;
    // Blank this time, because no name has been shown in this new save and there is nothing to
    // fall back on.
    EXPECT_EQ(testing::Locations(save).GetIslandName("Hub"), "");
    EXPECT_TRUE(log.Contains("The hub's name could not be localized"));
}

TEST_F(SaveLocationMembersTest, CompletedIslandsAreRecordedOnceAndReported) {
    testing::FreshSave save;
    EXPECT_TRUE(testing::Locations(save).WasIslandCompleted("Level"));
    EXPECT_FALSE(testing::Locations(save).WasIslandCompleted("Level_Desert"));
    EXPECT_EQ(testing::Locations(save).LastCompletedIsland(), "Level");

    // "Level" counts as completed from the start but is not yet in the set, so this first call is
    // recorded and reported. The repeat and the blank id that follow are ignored.
    testing::Locations(save).IslandWasCompleted("Level");
    testing::Locations(save).IslandWasCompleted("Level");
    testing::Locations(save).IslandWasCompleted(" ");
    testing::Locations(save).IslandWasCompleted("Level_Desert");
    EXPECT_TRUE(testing::Locations(save).WasIslandCompleted("Level_Desert"));
    EXPECT_EQ(testing::Locations(save).LastCompletedIsland(), "Level_Desert");
    EXPECT_EQ(KitCalls(), (std::vector<std::string>{"trackTutorialStep island_complete/Level",
                                                    "trackTutorialStep island_complete/Level_Desert"}));

    testing::Locations(save).ClearLastCompletedIsland();
    EXPECT_EQ(testing::Locations(save).LastCompletedIsland(), "");
    const nlohmann::json document = testing::SaveJson(save);
    // Clearing is stored as null, which differs from a new save, where the member is "Level".
    EXPECT_TRUE(document["_lastCompletedIsland"].is_null());
    EXPECT_EQ(document["_completedIslands"], nlohmann::json::array({"Level", "Level_Desert"}));
}

TEST_F(SaveLocationMembersTest, ANewSaveWritesTheLocationDefaults) {
    testing::FreshSave save;
    const nlohmann::json document = testing::SaveJson(save);
    // Writing a save does not choose a location; that happens on the first CurrentLocation call,
    // so the member is still null here.
    EXPECT_TRUE(document["_currentLocation"].is_null());
    EXPECT_EQ(document["_lastIslandLocation"], "Level");
    EXPECT_EQ(document["_lastCompletedIsland"], "Level");
    EXPECT_EQ(document["_lastIslandName"], "");
    EXPECT_EQ(document["_currentWildIsland"], "");
    // Empty maps and lists are written as {} and [], not as null.
    for (const char* key : {"_locationPositions", "_locationAnalyticsSteps", "_islandsData"})
        EXPECT_EQ(document[key], nlohmann::json::object()) << key;
    for (const char* key : {"_unlockedPremiumColors", "_completedIslands", "_openedOnMapIslands"})
        EXPECT_EQ(document[key], nlohmann::json::array()) << key;
}

TEST_F(SaveLocationMembersTest, IslandSetsAndTheWildIslandIgnoreBlankIds) {
    testing::FreshSave save;
    testing::Locations(save).MysteryIslandWasOpened("m1");
    testing::Locations(save).MysteryIslandWasOpened(" ");
    testing::Locations(save).IslandWasOpenedOnMap("Level_Snow");
    testing::Locations(save).MysteryIslandWasAppeared("");
    EXPECT_TRUE(testing::Locations(save).WasMysteryIslandOpened("m1"));
    // The blank id was not inserted, so looking it up finds nothing.
    EXPECT_FALSE(testing::Locations(save).WasMysteryIslandOpened(" "));
    EXPECT_TRUE(testing::Locations(save).WasIslandOpenedOnMap("Level_Snow"));
    EXPECT_EQ(testing::SaveJson(save)["_appearedMysteryIslands"], nlohmann::json::array());

    // The setter stores the spaces as they are; only IsCurrentWildIslandExist treats a blank id as
    // no island.
    testing::Locations(save).SetCurrentWildIslandId("  ");
    EXPECT_FALSE(testing::Locations(save).IsCurrentWildIslandExist());
    testing::Locations(save).SetCurrentWildIslandId("wild_2");
    EXPECT_TRUE(testing::Locations(save).IsCurrentWildIslandExist());
    testing::Locations(save).ResetCurrentWildIsland();
    EXPECT_EQ(testing::Locations(save).GetCurrentWildIslandId(), "");
}

TEST(SavePremiumFlagsTest, UnlockedPartsAreStoredOnceByNameAndEitherNameOfAValueCounts) {
    testing::FreshSave save;
    testing::Locations(save).SetPremiumColorUnlocked(VezoderuColorType::Texture3);
    testing::Locations(save).SetPremiumColorUnlocked(VezoderuColorType::Texture3);
    testing::Locations(save).SetPremiumEmblemUnlocked(VezoderuEmblemType::Emblem_0);
    // Pattern10 and Pattern1 are two names of one value. The first call already stores it as
    // "Pattern1", the name the enum table gives for that value, and the second finds it there.
    testing::Locations(save).SetPremiumPatternUnlocked(VezoderuPatternType::Pattern10);
    testing::Locations(save).SetPremiumPatternUnlocked(VezoderuPatternType::Pattern1);

    const nlohmann::json document = testing::SaveJson(save);
    EXPECT_EQ(document["_unlockedPremiumColors"], nlohmann::json::array({"Texture3"}));
    EXPECT_EQ(document["_unlockedPremiumEmblems"], nlohmann::json::array({"Emblem_0"}));
    EXPECT_EQ(document["_unlockedPremiumPatterns"], nlohmann::json::array({"Pattern1"}));
    EXPECT_TRUE(testing::Locations(save).IsPremiumColorUnlocked(VezoderuColorType::Texture3));
    EXPECT_FALSE(testing::Locations(save).IsPremiumColorUnlocked(VezoderuColorType::Texture4));
    EXPECT_FALSE(testing::Locations(save).IsPremiumEmblemUnlocked(VezoderuEmblemType::Emblem_1));

    testing::FreshSave older;
    // Loading keeps the text as it stands, so this list holds the other name of the value.
    testing::ReadSaveJsonText(R"({"_unlockedPremiumPatterns": ["Pattern10"]})", older);
    EXPECT_TRUE(testing::Locations(older).IsPremiumPatternUnlocked(VezoderuPatternType::Pattern1));
    testing::Locations(older).SetPremiumPatternUnlocked(VezoderuPatternType::Pattern1);
    // The value was found under its other name, so nothing was added and the stored spelling was
    // not rewritten.
    EXPECT_EQ(testing::SaveJson(older)["_unlockedPremiumPatterns"], nlohmann::json::array({"Pattern10"}));
}

TEST(SaveFlagEventsTest, TheFlagEditorEventsReachTheirSubscribers) {
    testing::FreshSave save;
    std::vector<std::string> seen;
    testing::Locations(save).FlagUpdated.Subscribe([&] { seen.push_back("flag"); });
    testing::Locations(save).IslandNameUpdated.Subscribe([&] { seen.push_back("name"); });
    testing::Locations(save).VezoderuScreenWasShown.Subscribe([&] { seen.push_back("shown"); });
    // Each call raises just its own event, so the list ends with one entry per call, in call
    // order.
    testing::Locations(save).FlagUpdateEvent();
    testing::Locations(save).IslandNameUpdateEvent();
    testing::Locations(save).VezoderuScreenWasShownEvent();
    EXPECT_EQ(seen, (std::vector<std::string>{"flag", "name", "shown"}));
}

}  // namespace
}  // namespace wf::storage
