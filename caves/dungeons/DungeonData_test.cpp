// The dungeons' cooldowns: the lock each visit streak gives, the streak's day rule, the exit stamp that
// dungeon selection switches, and the enemy icons with their target marks.
#include "caves/dungeons/DungeonData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "caves/dungeons/DungeonTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "settings/ArenaSettings.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveArenaMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::caves {
namespace {

class DungeonDataTest : public testing::DungeonTest {
protected:
    void SetUp() override {
        DungeonTest::SetUp();
        constexpr const char* kScreenParts = R"({
          "name": "Parts",
          "root": { "name": "Parts", "components": [
              { "type": "DungeonVisitCounter", "id": "counter" },
              { "type": "DungeonDataProvider", "fields": {
                  "_visitCounter": { "$ref": "counter" },
                  "_settingTemplates": [ { "$ref": "settingA" }, { "$ref": "random" } ],
                  "_settingsPreviewAtlas": [ "SettingA" ],
                  "_enemyPreviewAtlas": [ "Bat", "Orc" ] } },
              { "type": "LocationTime" } ],
            "children": [ { "id": "settingA", "name": "SettingA" }, { "id": "random", "name": "randomDungeon" } ] }
        })";
        parts = Instantiate(Template::Parse(kScreenParts, "Templates/Parts"));
        counter = parts->GetComponent<DungeonVisitCounter>();
        provider = parts->GetComponent<DungeonDataProvider>();
        locationTime = parts->GetComponent<LocationTime>();
        ASSERT_NE(provider, nullptr);
    }
    static storage::SaveArenaMembers& Arenas() { return *storage::SaveGroup<storage::SaveArenaMembers>(); }
    // The player enters the arena and leaves it `minutes` later.
    void Visit(const std::string& arena, double minutes = 5) {
        counter->AddVisit(arena);
        Advance(minutes * 60);
        locationTime->OnLocationExit(arena);
    }
    double LockSeconds(const std::string& arena) const {
        return (provider->GetUnblockTime(arena) - provider->GetBlockTime(arena)).TotalSeconds();
    }

    GameObject* parts = nullptr;
    DungeonVisitCounter* counter = nullptr;
    DungeonDataProvider* provider = nullptr;
    LocationTime* locationTime = nullptr;
};

// Start 600 s, increment 300 s, at most 3 steps: the lock for each streak length, with and without a
// manual list.
TEST_F(DungeonDataTest, TheLockGrowsWithTheStreak) {
    struct Case {
        const char* name;
        const char* manual;
        int maxSteps;
        int visits;
        double lock;
    };
    const Case cases[] = {{"never entered", "[]", 3, 0, 600},
                          {"first visit", "[]", 3, 1, 600},
                          {"second: one increment", "[]", 3, 2, 900},
                          {"third: two", "[]", 3, 3, 1200},
                          {"fourth: three", "[]", 3, 4, 1500},
                          {"later visits stay at three", "[]", 3, 9, 1500},
                          {"no steps: the start alone", "[]", 0, 5, 600},
                          {"second: first manual entry", "[1000, 2000]", 3, 2, 1600},
                          {"third: second entry", "[1000, 2000]", 3, 3, 2600},
                          {"later: the last entry repeats", "[1000, 2000]", 3, 7, 2600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Configure(std::string(R"({"_arenaSettings": {"_arenaSkipTimeSettings": {"_maxSteps": )") +
                  std::to_string(c.maxSteps) + R"(, "_skipTimePriceConfig": {"_manualTimeProgression": )" +
                  c.manual + "}}}}");
        const DateTime block(2026, 3, 1);
        EXPECT_EQ(
            (UnblockTimeOf(block, c.visits, settings::GameSettings::Instance()->ArenaSkipTimerSettings()) -
             block)
                .TotalSeconds(),
            c.lock);
    }
}

// An entry counts up while less than a whole day passed since the last exit, and starts again at 1 once a
// day has passed; a clock set back counts as no time.
TEST_F(DungeonDataTest, AStreakEndsAfterAWholeDay) {
    const DateTime exit(2026, 3, 1, 10, 0, 0);
    struct Case {
        const char* name;
        TimeSpan after;
        int count;
    };
    const Case cases[] = {{"23 h 59 min", TimeSpan::FromMinutes(23 * 60 + 59), 3},
                          {"exactly 24 h", TimeSpan::FromHours(24), 1},
                          {"three days", TimeSpan::FromDays(3), 1},
                          {"clock set back", TimeSpan::FromHours(-5), 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NextVisitCount(2, exit, exit + c.after), c.count);
    }
    EXPECT_EQ(NextVisitCount(0, DateTime::MinValue(), exit), 1) << "the first entry ever";
}

// Never visited, the arena is open; after the first exit it is locked for the start cooldown; a second
// entry within the day locks it for one increment more, counted from the second exit.
TEST_F(DungeonDataTest, VisitsAndExitsMakeTheLock) {
    EXPECT_LT(provider->GetUnblockTime("Arena_A"), Now()) << "never visited";
    Visit("Arena_A");
    EXPECT_EQ(Arenas().GetArenaLastVisitDate("Arena_A"), Now());
    EXPECT_EQ(LockSeconds("Arena_A"), 600);
    EXPECT_EQ((provider->GetUnblockTime("Arena_A") - Now()).TotalSeconds(), 600);

    Advance(3600);
    Visit("Arena_A");
    EXPECT_EQ(counter->GetVisitCount("Arena_A"), 2);
    EXPECT_EQ(LockSeconds("Arena_A"), 900);

    Configure(
        R"({"_arenaSettings": {"_arenaSkipTimeSettings": {"_skipTimePriceConfig": {"_manualTimeProgression": [120]}}}})");
    EXPECT_EQ(LockSeconds("Arena_A"), 720) << "start + the first manual entry";
    EXPECT_LT(provider->GetUnblockTime("Arena_B"), Now()) << "other arenas keep their own count";
}

// Dungeon selection switched off: exits keep the stored date as it was, entries still count; an island or
// a cave is never tracked.
TEST_F(DungeonDataTest, WithSelectionOffOnlyVisitsCount) {
    Visit("Arena_A");
    const DateTime stamped = Now();
    Configure(R"({"_arenaSettings": {"_isDungeonSelectionAvailable": false}})");
    Advance(3600);
    Visit("Arena_A");
    EXPECT_EQ(Arenas().GetArenaLastVisitDate("Arena_A"), stamped);
    EXPECT_EQ(counter->GetVisitCount("Arena_A"), 2);

    Configure(R"({"_arenaSettings": {"_isDungeonSelectionAvailable": true}})");
    locationTime->OnLocationExit("Cave_First_1");
    locationTime->OnLocationExit("Level");
    EXPECT_EQ(Arenas().GetArenaLastVisitDate("Cave_First_1"), DateTime::MinValue());
    EXPECT_EQ(Arenas().GetArenaLastVisitDate("Level"), DateTime::MinValue());
}

// A boss first in the set: icons and flags both skip it and stay aligned; a type without an icon is logged
// and gives an empty icon; the current mission's arena marks every icon.
TEST_F(DungeonDataTest, EnemyIconsSkipBossesAndStayAlignedWithTheirMarks) {
    Configure(R"({"_arenaSettings": {"_ememySets": [{"_name": "Arena_A", "_enemyClasses": [
        {"Class": "Boss", "Type": "Dragon"}, {"Class": "Soldier", "Type": "Orc"},
        {"Class": "Archer", "Type": "EvilMage"}, {"Class": "Swarm", "Type": "Bat"}]}]}})");
    LogCapture log;
    const std::vector<std::shared_ptr<Sprite>> icons = provider->GetPreviewsByArenaName("Arena_A");
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0]->Name(), "Orc");
    EXPECT_EQ(icons[1], nullptr);
    EXPECT_EQ(icons[2]->Name(), "Bat");
    EXPECT_TRUE(log.Contains("Not found sprite for EvilMage"));
    EXPECT_EQ(provider->GetEnemyMissionTargetState("Arena_A"), (std::vector<bool>{false, false, false}))
        << "no mission, no quest";
    EXPECT_TRUE(provider->GetPreviewsByArenaName("Arena_Z").empty());
}

// The scenery and preview names: the level's own, the random one for an unlisted level, none for an empty
// preview name or a name no template carries.
TEST_F(DungeonDataTest, SceneryAndPreviewLookups) {
    EXPECT_EQ(provider->GetSettingTemplateForArena("Arena_A")->Name(), "SettingA");
    EXPECT_EQ(provider->GetSettingTemplateForArena("Arena_Z")->Name(), "randomDungeon");
    EXPECT_EQ(provider->GetSettingTemplateForArena("Arena_B"), nullptr);
    EXPECT_EQ(provider->GetSettingTemplateForArena("Arena_C"), nullptr) << "an empty name stays empty";
    EXPECT_EQ(provider->GetPreviewSprite("Arena_A")->Name(), "SettingA");
    EXPECT_EQ(provider->GetPreviewSprite("Arena_B"), nullptr);
    EXPECT_EQ(provider->GetPreviewSprite("Arena_C"), nullptr);
}

}  // namespace
}  // namespace wf::caves
